/*
 * Draws the overall costing sheet for a date range and an optional branch. run() fetches the
 * figures into m_figures, describes a sheet of fourteen columns with two heading rows, and lets
 * overallLines() and fillCostWorkbook() produce the content. The headings, their codes and the
 * widths are matched by position, so they have to change together.
 */
#include "overallcost.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"

namespace {

ReportScreen::Options overallOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("overallcost");
    o.caption = QStringLiteral("Overall Costing");
    o.printButton = false;
    return o;
}

} // namespace

overallcost::overallcost(QWidget* parent) : ReportScreen(overallOptions(), parent)
{
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
}

ReportScreen::Outcome overallcost::run(bool)
{
    // Stays without a value unless branch() is 1, so that no single branch is asked for.
    std::optional<qint64> branch;
    if (m_branch->branch() == 1) branch = m_branch->getbranchcode();
    QString why;
    // An empty period still draws the report; a refused statement draws nothing.
    if (!fetchOverallFigures(Connection::get(ctx().compcn), fromDate(), toDate(), branch, &m_figures, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    CostSheet sheet;
    sheet.headings = QStringList{QString(), QString(), QStringLiteral("Dyeing"), QString(), QString(), QStringLiteral("Dozuzozoz"),
                                 QString(), QString(), QStringLiteral("Felt"), QString(), QString(), QStringLiteral("Mercerise"),
                                 QString(), QString()};
    // The code goes on the four captions in columns 3, 6, 9 and 12, each followed by two blank
    // headings.
    const QString merged = QStringLiteral("Str_Colh1-B,2");
    sheet.headingCodes = QStringList{QString(), QString(), merged, QString(), QString(), merged, QString(), QString(), merged,
                                     QString(), QString(), merged, QString(), QString()};
    sheet.headings2 = QStringList{QStringLiteral("Head"), QStringLiteral("Total")};
    // Two leading columns and four groups of three make 2 + 4 * 3 = 14, the number of headings and
    // widths.
    for (int i = 0; i < 4; ++i) sheet.headings2 << QStringLiteral("Amount") << QStringLiteral("Than") << QStringLiteral("Per.Than");
    sheet.widths = QVector<int>(14, 90);
    sheet.title = QStringLiteral("Over All Costing");
    sheet.period = period(PeriodStyle::AsOnDate);
    sheet.autofit = true;
    sheet.pageLines = 31;
    fillCostWorkbook(m_rep, sheet, overallLines(m_figures));
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
