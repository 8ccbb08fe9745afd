/*
 * Shows the chemical batches of a period as one sheet. The screen's dates and branch become a
 * ChemRegisterFilter, the lines are fetched with it, and the sheet is filled from them and shown.
 * A failed read is reported to the user and ends as Failed, while a read without lines ends as
 * Empty before any sheet is made.
 */
#include "registerchembatch.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "costregisterscreen.h"

namespace {

ReportScreen::Options chemOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("registerchembatch");
    o.caption = QStringLiteral("CHEMICAL BATCH REGISTER");
    o.printButton = false;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

} // namespace

registerchembatch::registerchembatch(QWidget* parent) : ReportScreen(chemOptions(), parent)
{
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
}

ChemRegisterFilter registerchembatch::filter() const
{
    ChemRegisterFilter f;
    f.from = fromDate();
    f.to = toDate();
    // A branch code is taken only for choice 1; otherwise f.branch keeps its default.
    if (m_branch->branch() == 1) f.branch = m_branch->getbranchcode();
    return f;
}

ReportScreen::Outcome registerchembatch::run(bool)
{
    QVector<RegisterLine> lines;
    QString why;
    if (!fetchChemRegisterLines(Connection::get(ctx().compcn), filter(), &lines, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (lines.isEmpty()) return Outcome::Empty;
    CostSheet sheet;
    sheet.headings = chemRegisterHeadings();
    sheet.widths = {60, 50, 80, 160, 80, 90, 80};
    sheet.title = QStringLiteral("Chemical Batch Resiger ");
    sheet.period = period(PeriodStyle::AsOnDate);
    fillCostWorkbook(m_rep, sheet, lines);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
