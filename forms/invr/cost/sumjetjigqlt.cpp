/*
 * Sets up the costing analysis for jet and jigger batches, adding chart, colour and double-dyeing
 * choices to the shared screen. The constructor builds the controls; the overrides read the ticks
 * when they are called, so one tick can act on the row filter, the extra columns and the title
 * together. The colour list depends on the chart list and is reloaded from it.
 */
#include "sumjetjigqlt.h"
#include "dropdownlst.h"
#include <QCheckBox>

namespace {

const QVector<CostRegisterVariant>& jetAnalysisVariants()
{
    static const QVector<CostRegisterVariant> v{
        {1, "Jet Wise Summary", 1, 0, "Jet :", "Select Process"},
        {2, "Jiger Wise Summary", 2, 0, "Jiger :", "Select Process"},
        {3, "All Jet Wise Summary", 0, 1, "Summary: All Jet, "},
        {4, "All Jiger Wise Summary", 0, 2, "Summary: All Jigers, "},
        {5, "All Jet & Jiger Wise Summary", 0, 0, "Summary: All Jet & Jigers, "},
    };
    return v;
}

} // namespace

sumjetjigqlt::sumjetjigqlt(int opt1, QWidget* parent)
    : CostAnalysisScreen(RegisterKind::JetJigger, jetAnalysisVariants(), opt1, QStringLiteral("sumjetjigqlt"), true, parent)
{
    // Every list stays enabled; a tick only says whether its choice filters.
    addQualityAndMarka(QStringLiteral("Select Product/Quality"), QStringLiteral("Select Marka"), false);
    m_chart = lookup(QStringLiteral("chrtlst"), [] { return QStringLiteral("SELECT name, id FROM mchart ORDER BY name, id"); });
    m_chart->setToolTip(QStringLiteral("Select Chart"));
    m_chartWise = addTickedLookup(QStringLiteral("chartwise"), QStringLiteral("Chart Wise"), m_chart, false);
    // The query text is made anew at each call of the lambda, so it carries the chart chosen at
    // that moment.
    m_colour = lookup(QStringLiteral("clrlst"), [this] {
        return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name, id").arg(chosenId(m_chart));
    });
    m_colour->setToolTip(QStringLiteral("Select Colour"));
    m_colourWise = addTickedLookup(QStringLiteral("clrwise"), QStringLiteral("Colour No. Wise"), m_colour, false);
    // The chart list comes first because the colour query needs the id of the chosen chart.
    reload(m_chart);
    reload(m_colour);
    m_chart->onLeave = [this] { reload(m_colour); };
    addOutputTicks(QStringLiteral("Only Re-Dyeing"), QStringLiteral("Only Double Dyeing"));
    m_onlyDouble = onlyDoubleDyeingTick();
    addBranchChoice();
}

RegisterFilter sumjetjigqlt::filter() const
{
    // Chart and colour narrow the rows only when ticked; a choice in an unticked list leaves the
    // field as the base filter set it.
    RegisterFilter f = CostAnalysisScreen::filter();
    f.onlyDoubleDyeing = m_onlyDouble->isChecked();
    if (m_chartWise->isChecked()) f.chart = chosenId(m_chart);
    if (m_colourWise->isChecked()) f.colour = chosenId(m_colour);
    return f;
}

AnalysisConfig sumjetjigqlt::config() const
{
    AnalysisConfig c;
    c.kind = RegisterKind::JetJigger;
    c.chartColumn = m_chartWise->isChecked();
    c.colourColumn = m_colourWise->isChecked();
    return c;
}

AnalysisGrouping sumjetjigqlt::grouping() const
{
    AnalysisGrouping g;
    g.perProcess = variant().processPtype != 0;
    g.perDoubleDyeing = m_onlyDouble->isChecked();
    return g;
}

QString sumjetjigqlt::titleTicks() const
{
    return CostAnalysisScreen::titleTicks() + named(QStringLiteral(", Chart:"), m_chartWise, m_chart) +
           named(QStringLiteral(", Colour:"), m_colourWise, m_colour);
}
