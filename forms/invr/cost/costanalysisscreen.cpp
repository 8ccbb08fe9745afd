/*
 * Runs the grouped cost analyses on top of the costing register screen. run() takes the inherited
 * filter, lets config() and grouping() decide the kind, layout and grouping, fetches the rows and
 * passes the finished lines to fillCostWorkbook(). A derived screen changes its analysis by
 * overriding those two methods; the fetch uses the kind in config(), not the one given to the
 * constructor.
 */
#include "costanalysisscreen.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include <QCheckBox>

CostAnalysisScreen::CostAnalysisScreen(RegisterKind kind, const QVector<CostRegisterVariant>& variants, int opt1,
                                       const QString& objectName, bool branchLine, QWidget* parent)
    : CostRegisterScreen(kind, variants, opt1, objectName, parent), m_branchLine(branchLine)
{
}

QString CostAnalysisScreen::branchLine() const
{
    // A screen built with the flag but without addBranchChoice() also gets an empty line.
    if (!m_branchLine || !branchChoice()) return {};
    if (branchChoice()->branch() != 1) return QStringLiteral(" All Branch : ");
    // The returned code is dropped here; branchname is read only after this call, so keep the
    // order.
    branchChoice()->getbranchcode();
    return QStringLiteral(" Branch : ") + branchChoice()->branchname;
}

AnalysisConfig CostAnalysisScreen::config() const
{
    AnalysisConfig c;
    c.kind = RegisterKind::Farmatex;
    return c;
}

AnalysisGrouping CostAnalysisScreen::grouping() const
{
    AnalysisGrouping g;
    g.perProcess = true;
    return g;
}

QString CostAnalysisScreen::named(const QString& caption, QCheckBox* tick, dropdownlst* list)
{
    // An absent or cleared tick gives an empty string, so callers can join the parts without
    // testing them.
    return tick && tick->isChecked() ? caption + chosenName(list).trimmed() : QString();
}

QString CostAnalysisScreen::titleTicks() const
{
    return named(QStringLiteral(", Qlt:"), qualityWise(), qualityList()) + named(QStringLiteral(", Marka:"), markaWise(), markaList());
}

CostAnalysisScreen::Outcome CostAnalysisScreen::run(bool)
{
    const RegisterFilter f = filter();
    const AnalysisConfig c = config();
    QVector<AnalysisRow> rows;
    QString why;
    if (!fetchAnalysisRows(Connection::get(ctx().compcn), c.kind, f, grouping(), &rows, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (rows.isEmpty()) return Outcome::Empty;
    CostSheet sheet;
    sheet.headings = analysisHeadings(c);
    sheet.widths = analysisWidths(c);
    sheet.title = title();
    sheet.subtitle = branchLine();
    sheet.period = period(PeriodStyle::AsOnDate);
    sheet.autofit = autofit() && autofit()->isChecked();
    // With 0, fillCostWorkbook() leaves the writer's own page limit in place.
    sheet.pageLines = c.kind == RegisterKind::JetJigger ? 0 : 31;
    fillCostWorkbook(m_sheet, sheet, analysisLines(c, rows, f.onlyRedyeing));
    return showReport(m_sheet) ? Outcome::Done : Outcome::Failed;
}
