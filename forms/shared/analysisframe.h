#pragma once
// The frame of the sales, purchase and agent analyses. A report of them is a ReportScreen
// (reportscreen.h: queryRows/fetchRows, the empty-result message of its Options, periodText and
// its PeriodStyle rows, the "Mix Firm" tick with its FirmList) that walks its ordered rows with
// writeRuns (controls/report/runwriter.h: nested groups, explicit total styles, the bale
// policy BaleCount), reads its books through data/reports/booksets.h (sales, credit-note and
// journal book sets; purchase tables by book kind) and its combined firms through FirmSet
// (data/reports/firmset.h; the 15-party guard and the name-and-city / name-and-cut matching of
// FirmList). Here: the analyses' empty-result messages and the formats of their cells.
#include "decimal.h"
#include "reportscreen.h"
#include <QDate>
#include <QString>

namespace analysis {

// The analyses' words for a run that selected nothing.
enum class Empty {
    Bang,           // "No Transaction !!", title "ZAV"
    NotFound,       // "No Transaction Found", title "ZAV:Error"
    Plain,          // "No Transaction", title "ZAV:Error"
};
// The screen's options with that message set.
ReportScreen::Options screenOptions(const QString& objectName, const QString& caption, Empty empty = Empty::Bang);
void setEmpty(ReportScreen::Options& o, Empty empty);

// Cells. Dates come as a QDate or as the server's 8-character text; the empty date, an
// unreadable text and the 1990-01-01 of "no date" stored rows are blank.
QString shortDate(const QDate& d);      // dd/mm/yy
QString shortDate(const QString& c8);
QString longDate(const QDate& d);       // dd/mm/yyyy
QString longDate(const QString& c8);
// "NAME, CITY"; the name alone when the city is blank (both trimmed).
QString nameCity(const QString& name, const QString& city);

} // namespace analysis
