/*
 * Sets up the costing register for jets and jiggers on top of CostRegisterScreen. Three lookups,
 * for chart, colour and cutting chart, each come with a tick, and a lookup narrows the filter only
 * while its tick is set. The colour list depends on the chosen chart, so it is read after the
 * chart list and again when the chart is left.
 */
#include "registerjetjig.h"
#include "dropdownlst.h"
#include <QButtonGroup>
#include <QCheckBox>

namespace {

const QVector<CostRegisterVariant>& jetVariants()
{
    static const QVector<CostRegisterVariant> v{
        {1, "Jet Wise Multiple Register", 1, 0, "Jet Wise Batch Resiger of :"},
        {2, "Jiger Wise Multiple Register", 2, 0, "Jiger Wise Batch Resiger of :"},
        {3, "All Jet Wise Multiple Register", 0, 1, "Jet Wise Batch Resiger of : All Jet"},
        {4, "All Jiger Wise Multiple Register", 0, 2, "Jiger Wise Batch Resiger of : All Jiger"},
        {5, "All Jet & Jiger Wise Multiple Register", 0, 0, "All Jet & Jiger Wise Batch Resiger "},
    };
    return v;
}

} // namespace

registerjetjig::registerjetjig(int opt1, QWidget* parent)
    : CostRegisterScreen(RegisterKind::JetJigger, jetVariants(), opt1, QStringLiteral("registerjetjig"), parent)
{
    addQualityAndMarka(QStringLiteral("Product/Quality"), QStringLiteral("Marka"));
    m_chart = lookup(QStringLiteral("chrtlst"), [] { return QStringLiteral("SELECT name, id FROM mchart ORDER BY name, id"); });
    m_chartWise = addTickedLookup(QStringLiteral("chartwise"), QStringLiteral("Chart Wise"), m_chart);
    // The query is built each time the list is read, so it takes the chart chosen at that moment:
    // with chart 7 chosen it asks for id_mchart = 7.
    m_colour = lookup(QStringLiteral("clrlst"), [this] {
        return QStringLiteral("SELECT name, id FROM mclr WHERE id_mchart = %1 ORDER BY name, id").arg(chosenId(m_chart));
    });
    m_colourWise = addTickedLookup(QStringLiteral("clrwise"), QStringLiteral("Colour No. Wise"), m_colour);
    // The cutting chart's name and its chart's; its code is the cutting chart's uid.
    m_cutChart = lookup(QStringLiteral("Cutchrtlst"),
                        [] {
                            return QStringLiteral("SELECT c.name AS name, ch.name AS chart, c.uid AS id FROM mcutchart c "
                                                  "JOIN mchart ch ON ch.id = c.id_mchart ORDER BY c.name, c.uid");
                        },
                        2);
    m_cutChartWise = addTickedLookup(QStringLiteral("cutchartwise"), QStringLiteral("Cutting Chart Wise"), m_cutChart);
    // The chart list goes first because the colour query uses the chosen chart.
    reload(m_chart);
    reload(m_colour);
    reload(m_cutChart);
    // Without this the colour list would still show the colours of the chart chosen before.
    m_chart->onLeave = [this] { reload(m_colour); };
    addOutputTicks(QStringLiteral("Only Re-Dyeing"), QStringLiteral("Only Double Dyeing"));
    // Fetched after addOutputTicks, which is given the label of this second tick.
    m_onlyDouble = onlyDoubleDyeingTick();
    m_order = addOptions(QStringLiteral("isclrord"), {QStringLiteral("Date Wise Order"), QStringLiteral("Colour No Wise Order")});
}

RegisterFilter registerjetjig::filter() const
{
    RegisterFilter f = CostRegisterScreen::filter();
    f.onlyDoubleDyeing = m_onlyDouble->isChecked();
    if (m_chartWise->isChecked()) f.chart = chosenId(m_chart);
    if (m_colourWise->isChecked()) f.colour = chosenId(m_colour);
    if (m_cutChartWise->isChecked()) f.cuttingChart = chosenId(m_cutChart);
    // Choice 1 is date order and choice 2 colour order, as added in the constructor.
    f.colourOrder = option(m_order) == 2;
    return f;
}

QString registerjetjig::titleTicks() const
{
    QString t;
    // With both ticks set the two texts follow each other, double dyeing first.
    if (m_onlyDouble->isChecked()) t += QStringLiteral(" Only Double Dyeing ");
    if (onlyRedyeing()->isChecked()) t += QStringLiteral(" Only Re-Dyeing ");
    return t;
}

QString registerjetjig::periodTail() const
{
    // The tail is a single space when no cutting chart is ticked; otherwise the name follows, as
    // in " Cutting Chart :A1".
    QString t(u' ');
    if (m_cutChartWise->isChecked()) t += QStringLiteral("Cutting Chart :") + chosenName(m_cutChart).trimmed();
    return t;
}
