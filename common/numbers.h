#pragma once
// Numbers as the texts of SQL statements, file names and printed columns; the amount in words
// (Indian system: lakh, crore); small text and list helpers. Rounding is half away from zero
// on the decimal value (2.675 gives 2.68). Whole numbers (ids, counts) convert to Decimal
// implicitly.
#include "decimal.h"
#include <QString>
#include <QStringList>

// ---- Numbers for SQL text and names (trimmed) --------------------------------------------
// The trimmed forms never drop digits: a number wider than the width is written whole.
QString tin(const Decimal& n);                            // whole number: ids, codes, counts
QString idText(qint64 id);                             // tin of an id held as an integer
QString trimNumInt(const Decimal& n);
QString tn(const Decimal& n, int width, int decimals);    // amounts: tn(x, 12, 2)
inline QString TN(const Decimal& n, int width, int decimals) { return tn(n, width, decimals); }
inline QString trimNum(const Decimal& n, int width, int decimals) { return tn(n, width, decimals); }
// Zero-padded on the left to the width: strz(5, 2) is "05", strz(3.5, 6, 2) "003.50".
QString strz(const Decimal& n, int width, int decimals = 0);
// Length without blanks at both ends: the test for an empty text.
int clen(const QString& s);

// ---- Numbers read from texts (bill, bale and cheque numbers, typed bounds) -------------------
// The whole number a trimmed text begins with, its leading ASCII digits (at most 18): "12A" and
// " 012" give 12, "12.6" 12, "A15" and "" 0. The posting's voucher number of a bill; its server
// twin is leadingNumberSql (data/stepping.h) over TRIM(...).
qint64 leadingNumber(const QString& text);
// The number a trimmed text begins with, sign and decimals read ("-3.5x" is -3.5), rounded
// half away from zero to a whole number: "12.6" gives 13, "12A" 12, "A15" 0. Server twin:
// valNumberSql (data/stepping.h).
qint64 valNumber(const QString& text);

// ---- Fixed-width columns of printed registers (right-aligned, exactly the width) ---------
// A number that does not fit is shown as asterisks across the width.
QString strD(const Decimal& amt, int width, int decimals);   // debit column: |negative|
QString STRC(const Decimal& amt, int width, int decimals);   // credit column: positive
QString strCD(const Decimal& amt, int width = 10, int decimals = 0);
QString strA(const Decimal& amt, int width, int decimals);
QString strQ(const Decimal& qty, int width, int decimals);
// mode "D" always writes the decimals; dash kind "CD" centres a hyphen for 0, "D" puts one
// at the right end.
QString strAD(const Decimal& amt, int width, int decimals, const QString& mode,
              const QString& dashKind);
// Any number, 0 included, right-aligned in the width: captions that give a number a width
// ("INT: " and the interest in 12 characters).
QString padNum(const Decimal& n, int width, int decimals);

// ---- Amounts as the reader sees them ---------------------------------------------------
// One renderer of a spreadsheet number format, for every output that shows a number under
// one: report workbooks and their fitted columns, the .xlsx opened for the user, dot-matrix
// columns, screen boxes. Formats: empty or "General" (the number's own digits), "@" (the
// same), "0", "0.00", "0.000", "0.0000" (fixed decimals, no grouping), "Fixed" (0.00),
// "+Fixed" (0.00 with the sign always shown), "Standard" and "#,##0.00" / "#,##0" (groups of
// three), "##,##,##0.00" / "##,##,##0" (Indian grouping: the last three digits, then pairs).
// An unknown format shows the number's own digits.
QString formatNumber(const Decimal& n, const QString& format);
// One of the formats above as read; a long column of numbers under one format reads it once.
struct NumberFormat {
    int decimals = -1;      // -1: the number's own digits
    int groupFirst = 0;     // 0: no grouping
    int groupRest = 0;
    bool sign = false;      // "+" before positive numbers
};
NumberFormat parseNumberFormat(const QString& format);
QString formatNumber(const Decimal& n, const NumberFormat& format);
// The format code a workbook package carries for one of the formats above ("Fixed" is
// "0.00"); other codes pass unchanged.
QString numberFormatCode(const QString& format);
// The Indian format with `decimals` decimals ("##,##,##0.00").
QString indianFormat(int decimals);

// Indian digit grouping (the last three digits, then pairs): 1234567 gives "12,34,567",
// -1234567.5 with 2 decimals "-12,34,567.50".
inline QString indianGrouped(const Decimal& n, int decimals = 0) { return formatNumber(n, indianFormat(decimals)); }

// Full packs with the loose pieces as three decimals: 25 in packs of 12 give 2.001.
Decimal strp(const Decimal& qty, const Decimal& pack);

// ---- Amount in words ----------------------------------------------------------------------
struct AmountWords {
    QString w1, w2, w3;     // the lines; an unneeded line is empty
    bool ok = true;         // false: the amount cannot be written (negative, or a crore of
                            // crores and more); the lines are then empty
    QString text() const;   // the lines joined by single blanks
};
// Words of an amount in rupees and paise broken into lines of at most `width`:
// 1,05,000.05 gives "ONE LAKH FIVE THOUSAND AND PAISE FIVE ONLY".
AmountWords ntw(const Decimal& amount, int width = 80);
// Breaks a text into at most three lines of at most `width`.
AmountWords brkwrd(const QString& text, int width);

// ---- Other helpers ------------------------------------------------------------------------
Decimal getRatio(const Decimal& whole, const Decimal& part);   // per cent, 2 decimals
Decimal getAmtP(const Decimal& amount, const Decimal& percent); // not rounded
// Name of a process type number in ctx().proclist; "NOT FOUND" when there is none.
QString procname(int processType);
// Items of a comma list, each trimmed.
QStringList ExpString(const QString& list);
// The part of a path after its last separator (backslash or slash).
QString filenm(const QString& path);
// Version text with every part zero-padded to four digits, so that texts compare correctly:
// "2.10" gives "0002.0010".
QString verParse(const QString& version);
