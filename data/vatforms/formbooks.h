#pragma once
// The declaration form books (mcform): C forms and VAT 47 forms, one row per number within a
// kind, and the form numbers stored on purchase bills (toprh). Every writer of the books goes
// through here: the unique index of kind and number refuses a second row even when two desktops
// write the same number at once, and the refusal comes back as the screens' own message.
#include <QDate>
#include <QString>
#include <QStringList>

namespace formbooks {

inline const QString kExists = QStringLiteral("Form No already exist, Pleaes Check.....");
inline const QString kExistsGen = QStringLiteral("Form No already Exist, Please Check");
inline const QString kInvalidCount = QStringLiteral("Invalid No.of Forms");
inline const QString kInvalidStart = QStringLiteral("Invalid Form no");
inline const QString kNotDigits = QStringLiteral("Form No should be in Numbers only");
inline const QString kInsertRefused = QStringLiteral("Error inserting form master");
inline const QString kGoneOnEdit = QStringLiteral("Form No not found, it was deleted on another desktop");
inline const QString kGoneOnDelete = QStringLiteral("Form No was received or deleted on another desktop, not deleted");
inline const QString kBillGone = QStringLiteral("Bill not found, it was deleted on another desktop");

// "Form No  0009  exist in generating Forms " + line break + "Generating Process Aborted !!".
QString clashText(const QString& number);

struct Form {
    qint64 euid = 0;
    QString bookno;
    QDate recdate;
    QString formno;
    bool issued = false;
    qint64 id_mas = 0;
    QDate issuedt;
    bool received = false;
};

struct Result {
    bool ok = false;
    bool duplicate = false;     // the number is taken within the kind
    bool gone = false;          // the row (or bill) to change is no longer there as expected
    qint64 id = 0;              // euid of a new row
    QString error;              // the message to show when !ok
};

// 8-character YYYYMMDD text of a date; empty text for the empty date.
QString d8(const QDate& d);
// SQL showing an 8-character date column as day/month/year; empty for none.
QString shownDateSql(const QString& column);

// Rows of the kind with the trimmed number, other than `exceptEuid`; -1 when the server refused.
int formCount(bool vat47, const QString& formno, qint64 exceptEuid = 0);

// The first three checks of a book generation, in order; the message of the first that fails,
// empty when all pass. Digits only: ^[0-9]+$.
QString bookCheck(const QString& start, int count);
// The numbers of a book: each the previous plus one, zero-padded to the starting length; a
// number that outgrows it takes the digits it needs (998 x 5: 998, 999, 1000, 1001, 1002).
QStringList bookNumbers(const QString& start, int count);
// Writes the whole book in one transaction. Every number is tested first: the starting number
// taken gives kExistsGen, a later one the clash text, and nothing is written.
Result generateBook(bool vat47, const QString& bookno, const QDate& recdate, const QString& start, int count);

// Adds one form (received 0; not issued: id_mas 0 and no issue date).
Result addForm(bool vat47, const Form& f);
// Changes number, book, receipt date and issue marks of the row by euid (received and kind stay).
Result editForm(const Form& f);
// Deletes the row by euid while it is not received.
Result deleteForm(qint64 euid);

// The form number of one purchase bill. With `createForm` a form row of the kind is inserted
// first (book "1", received and issued on `issueDate` to the bill's party); both steps run in one
// transaction and a refusal of either leaves the books and the bill as they were. An empty
// number clears the bill's number (and for C forms its date).
Result feedBill(bool vat47, qint64 uid, qint64 idMas, const QString& number, const QDate& issueDate, bool createForm);

// The marks of the books rebuilt from the numbers on the purchase bills, each in one
// transaction of two statements (the kind's marks cleared, then set from the bills); a refusal
// leaves the marks as they were and comes back as the server's message.
// C forms: a form is issued and received exactly when a bill carries its number; where several
// bills carry one number, the latest by (date, uid) gives the party and the issue date.
Result updateCForms();
// VAT 47 forms: received exactly when a bill of the party to whom the form was issued carries
// its number; the issue marks stay.
Result updateVat47Forms();

} // namespace formbooks
