#pragma once
// The voucher-stepping functions of the company-year database: one stored function per
// document header table that answers the id of the first, last, previous or next document of
// a book in a branch and a date range ("FST", "LST", "PRV", "NXT"), or -99 when there is none.
// All are made from one template and the table of their variants below.
#include <QString>
#include <QVector>

class Connection;

struct SteppingFunction {
    enum Key {
        Column,        // the order key as stored (a number; a text column is read as its number)
        LeadingDigits, // the whole number formed by the leading digits of a text, 0 without any
        AsText,        // a text compared character by character
        NoKey,         // the position is the date and the id alone
    };
    const char* name;
    const char* table;
    Key key;
    const char* keyColumn;    // nullptr with NoKey
    // Ordered parameters. The common ones by name: unq2 (current id), brnch (branch), btnid
    // (code), InvBkCode (book), begdate, enddate; a filter as "name:TYPE:column". Without
    // brnch the documents of every branch take part.
    const char* params;
    const char* bookColumn;   // the column InvBkCode is compared with
};

// Every stepping function of func, in the order the installer creates them.
const QVector<SteppingFunction>& steppingFunctions();
// The two of func2: Gettydoish_RecordNo and Gettogrh_RecordNo.
const QVector<SteppingFunction>& secondSteppingFunctions();
const SteppingFunction* findSteppingFunction(const QString& name);

// SQL for the whole number formed by the leading digits of a text expression, 0 without any.
// Unlike a cast of the text, it raises no warning, which strict mode turns into an error inside
// a stored function ("A12" would stop it).
QString leadingNumberSql(const QString& textExpr);
// SQL for valNumber (common/numbers.h) of a text expression: sign and decimals read, rounded half
// away from zero to a whole number, 0 without a number at its start. Callers pass TRIM(...).
QString valNumberSql(const QString& textExpr);

// The CREATE FUNCTION text of one function. The definer is the connecting account: an account
// of a remote desktop may not name another one (locally it is the server's own root account).
QString steppingFunctionDefinition(const SteppingFunction& f);
// The request that replaces it: drop if it exists, then create.
QString steppingFunctionRequest(const SteppingFunction& f);

// Replaces one function on `c`. On a refusal it shows "Error:" and the refused request and
// returns a negative number.
int installSteppingFunction(Connection* c, const SteppingFunction& f);
// Replaces every stepping function in order, one request each; stops at the first refusal
// (shown as above). 1 when all went through, negative otherwise.
int installSteppingFunctions(Connection* c);
