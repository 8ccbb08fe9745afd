#pragma once
// Small pieces the book report screens share.
#include "decimal.h"
#include "reportscreen.h"
#include <QString>
#include <QVariant>

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class ReportScreen;
class btn;
class dropdownlst;
class mygrid;
class txt;
class xmlobj;

namespace accr {

// The options of a report screen whose one button writes a workbook ("Print") and whose empty
// selection answers "No Transaction Found" under `emptyTitle`.
ReportScreen::Options workbookScreen(const char* objectName, const char* caption, const char* emptyTitle);
// A lookup by code over the result set `alias` (its code field `id`, shown field `name`), of
// `width` at rest and `openWidth` x `openHeight` with the focus.
dropdownlst* codeLookup(const QString& alias, QWidget* parent, int width, int openWidth, int openHeight);
// An amount for a report cell: a zero is an empty cell.
inline QVariant amount(const Decimal& d) { return d.isZero() ? QVariant() : QVariant::fromValue(d); }
// The number box "Last Page No." (0 at the start).
txt* lastPageBox(QWidget* parent);
int lastPage(const txt* box);
// The box without caption that counts the report's rows while it is written.
QLineEdit* rowCountBox(QWidget* parent);
// "From: dd/mm/yyyy To: dd/mm/yyyy".
QString fromTo(const ReportScreen& s);
// The type letter of a book (first letter of mbook.type, upper case) and its trimmed name.
bool bookFacts(qint64 book, QChar* letter, QString* name);

// ---- the daily balance screens ----
// The row "Date From", "Date Upto" and "Re-Load".
QHBoxLayout* balanceDates(QWidget* parent, txt** from, txt** to, btn** reload);
// The page "Book View" with the list's grid, added to `into`.
mygrid* bookViewPage(QWidget* parent, QVBoxLayout* into, int cols, const QString& headings, const QString& widths);
// "Print" and "Exit", centred.
QHBoxLayout* printAndExit(QWidget* parent, btn** print, btn** exit);
// A right-aligned box the screen fills.
QLineEdit* shownAmountBox(const char* name, QWidget* parent);
// The as-on date of a trial balance build inside the working year; else the year's message and
// the focus in the box.
bool dateInYear(txt* box);
// The print's settings and page head: portrait, the six title rows repeated on every page,
// margins of 1, 48 lines a page, the columns of `width`.
void balancePrintHead(xmlobj& rep, const QStringList& headings, int width, const QString& title);

} // namespace accr
