#pragma once
// The book map of the grey and job-work engine: by subtype (and, for purchase books, the
// book's kind) the tables that hold a book's vouchers, the stored function that steps through
// them and the statement programs that insert its headers and lines. One row a family; the
// first matching row wins. voucherFamily() reads it for the grey subtypes.
#include <QString>
#include <QVector>

struct GreyBookRow {
    const char* subtypes;   // blank-separated subtypes the row serves
    int bktype;             // PUR only: the kind the row asks for; 0 any
    // Header, tax summary, lines, piece rows, header calculation; "" where the family has none.
    const char *h, *h2, *l, *l2, *hcalc;
    const char *stepping, *headerProgram, *lineProgram;
    // The entry's tables that lines are drawn from: a process bill's challans, or the received
    // grey lines and their pieces that despatches and returns issue from.
    const char *chflh = "", *chfll = "", *chfll2 = "";
};

// The rows in the order they are tried; the last serves any other subtype.
const QVector<GreyBookRow>& greyBookRows();
// The row for `subtype` and the book's kind.
const GreyBookRow& greyBookRow(const QString& subtype, int bktype);
// The twelve subtypes of the engine.
bool isGreySubtype(const QString& subtype);
// The book's kind as the grey engine keeps it: the book's own for PUR and PJR, the business
// type for the others.
int greyBookKind(const QString& subtype, int bookKind, int busstype);
// The grey entry shows a second account: purchases and notes that ask for one, and the challans,
// job receipts and inward challans, which always carry one.
bool greyShowsSecondAccount(const QString& subtype, bool askDbAc);
// The subtype can carry a second account at all (not the despatches, returns, openings and deals).
bool greyTakesSecondAccount(const QString& subtype);
