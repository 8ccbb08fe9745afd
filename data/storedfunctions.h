#pragma once
// The installers of the server's stored functions in the company-year database of
// ctx().compcn. Each function goes as one request of two statements (drop if it exists, then
// create with the connecting account as definer); a refused request shows "Error:" with its
// whole text and ends that installer.
#include <QString>
#include <QStringList>

struct StoredFunction {
    QString name;
    QString create;     // the CREATE DEFINER statement
    // The request that installs it: the drop and the creation in one text.
    QString request() const;
};

// The value functions in the order func installs them: c8toc, c8tod, iif, str and the four
// bill-sundry labels.
QList<StoredFunction> valueFunctions();
// The functions of func2: Gettydoish_RecordNo, StampPrnt, MasInvType, Gettogrh_RecordNo.
QList<StoredFunction> secondFunctions();

// Installs a list in order; false after the first refused request (shown, later ones not sent).
bool installFunctions(const QList<StoredFunction>& list);

// func: the value functions, then the voucher-stepping functions (stepping.h); a refused
// request ends it.
void func();
// func2: the four functions of the second installer.
void func2();
