/*
 * Sets up the shared cost analysis screen for mercerising and adds the process type as a further
 * choice. The constructor picks the variant by `opt1` and adds the controls; filter and titleTail
 * then both read the chosen type from m_proctype, so the selection and the title agree.
 */
#include "sumblch.h"
#include <QButtonGroup>

namespace {

const QVector<CostRegisterVariant>& merceriseAnalysisVariants()
{
    // Static, so the returned reference stays valid after the call.
    static const QVector<CostRegisterVariant> v{
        {1, "Mercerise Cost Summary", 4, 0, "Mercerise Cost Summary of :"},
        {2, "Mercerise Cost Summary", 0, 0, "Summary: All Mercerise, "},
    };
    return v;
}

} // namespace

sumblch::sumblch(int opt1, QWidget* parent)
    : CostAnalysisScreen(RegisterKind::Mercerise, merceriseAnalysisVariants(), opt1, QStringLiteral("sumblch"), false, parent)
{
    // Every list stays enabled; a tick only says whether its choice filters.
    addQualityAndMarka(QStringLiteral("Select Product/Quality"), QStringLiteral("Select Marka"), false);
    // The controls are added in the order wanted on the screen.
    addOutputTicks(QStringLiteral("Only Re-Finish"));
    m_proctype = addOptions(QStringLiteral("proctype"), {QStringLiteral("Desige Pading"), QStringLiteral("Desige Washing"),
                                                         QStringLiteral("Casting Pading"), QStringLiteral("Care"),
                                                         QStringLiteral("Casting Washing")});
    addBranchChoice();
}

RegisterFilter sumblch::filter() const
{
    // The base collects the common choices first; only the process type is added.
    RegisterFilter f = CostAnalysisScreen::filter();
    f.processType = option(m_proctype);
    return f;
}

AnalysisConfig sumblch::config() const
{
    AnalysisConfig c;
    c.kind = RegisterKind::Mercerise;
    c.zeroDivisorOne = true;
    return c;
}

QString sumblch::titleTail() const
{
    // The title's name of the fifth type is spelt as the users know it.
    static const char* const names[] = {"Desige Pading", "Desige Washing", "Casting Pading", "Care", "Castiing Washing"};
    // Options count from 1 and the array from 0: type 4 reads names[3], "Care". A value outside 1
    // to 5 gives an empty name instead of reading past the array.
    const int t = option(m_proctype);
    const QString name = t >= 1 && t <= 5 ? QLatin1String(names[t - 1]) : QString();
    return variant().processPtype ? CostAnalysisScreen::titleTail() + QStringLiteral(" ,") + name : name;
}
