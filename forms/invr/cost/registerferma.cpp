/*
 * Sets up the farmatex costing register entirely through CostRegisterScreen: it supplies the kind,
 * two variants and the inputs, and overrides nothing, so filter and titles are those of the base
 * class.
 */
#include "registerferma.h"

namespace {

const QVector<CostRegisterVariant>& farmatexVariants()
{
    static const QVector<CostRegisterVariant> v{
        {1, "Farmatex Wise Multiple Register", 3, 0, "DozuzoZoz  Wise Batch Resiger of :"},
        {2, "All Farmatex Wise Multiple Register", 0, 0, "All DozuzoZoz Machines Wise Batch Resiger "},
    };
    return v;
}

} // namespace

registerferma::registerferma(int opt1, QWidget* parent)
    : CostRegisterScreen(RegisterKind::Farmatex, farmatexVariants(), opt1, QStringLiteral("registerferma"), parent)
{
    addQualityAndMarka(QStringLiteral("Select Product/Quality"), QStringLiteral("Select Marka"));
    addOutputTicks(QStringLiteral("Only Re-Finish"));
    addBranchChoice();
}

