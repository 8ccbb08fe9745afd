/*
 * Sets up the mercerise costing register on top of CostRegisterScreen. The constructor hands the
 * base class the table of variants and adds the quality, marka, re-finish, process type and branch
 * inputs. The process type chosen there then goes two ways: into the filter as a number and into
 * the title as a name.
 */
#include "registerblch.h"
#include <QButtonGroup>

namespace {

const QVector<CostRegisterVariant>& merceriseVariants()
{
    static const QVector<CostRegisterVariant> v{
        {1, "Mercerise Multiple Register", 4, 0, "Mercerise Batch Resiger of :"},
        {2, "Mercerise Multiple Register", 0, 0, "All Mercerise Process Wise Batch Resiger "},
    };
    return v;
}

} // namespace

registerblch::registerblch(int opt1, QWidget* parent)
    : CostRegisterScreen(RegisterKind::Mercerise, merceriseVariants(), opt1, QStringLiteral("registerblch"), parent)
{
    addQualityAndMarka(QStringLiteral("Select Product/Quality"), QStringLiteral("Select Marka"));
    addOutputTicks(QStringLiteral("Only Re-Finish"));
    // The order here must stay that of the names in titleTail, since both go by the number of the
    // choice.
    m_proctype = addOptions(QStringLiteral("proctype"), {QStringLiteral("Desige Pading"), QStringLiteral("Desige Washing"),
                                                         QStringLiteral("Casting Pading"), QStringLiteral("Care"),
                                                         QStringLiteral("Casting Washing")});
    addBranchChoice();
}

RegisterFilter registerblch::filter() const
{
    RegisterFilter f = CostRegisterScreen::filter();
    f.processType = option(m_proctype);
    return f;
}

QString registerblch::titleTail() const
{
    if (!variant().processPtype) return {};
    // The title's name of the fifth type is spelt as the users know it.
    static const char* const names[] = {"Desige Pading", "Desige Washing", "Casting Pading", "Care", "Castiing Washing"};
    // Choices count from 1, so 3 takes names[2], "Casting Pading"; a number outside 1 to 5 adds
    // only the " ,".
    const int t = option(m_proctype);
    return CostRegisterScreen::titleTail() + QStringLiteral(" ,") + (t >= 1 && t <= 5 ? QLatin1String(names[t - 1]) : QLatin1String(""));
}

