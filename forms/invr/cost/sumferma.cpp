/*
 * Sets up the shared costing analysis screen for farmatex batches: a table of two report variants
 * goes to the base class, then the constructor adds the quality, marka, output and branch
 * controls.
 */
#include "sumferma.h"

namespace {

const QVector<CostRegisterVariant>& farmatexAnalysisVariants()
{
    // Built on the first call and kept afterwards, so the returned reference stays valid.
    static const QVector<CostRegisterVariant> v{
        {1, "Dozuzozoz Machine Wise Summary", 3, 0, "DozuzoZoz Machine :"},
        {2, "All Dozuzozoz Machine Wise Summary", 0, 0, "Summary: All Dozuzozoz Machines, "},
    };
    return v;
}

} // namespace

sumferma::sumferma(int opt1, QWidget* parent)
    : CostAnalysisScreen(RegisterKind::Farmatex, farmatexAnalysisVariants(), opt1, QStringLiteral("sumferma"), true, parent)
{
    // Every list stays enabled; a tick only says whether its choice filters.
    addQualityAndMarka(QStringLiteral("Select Product/Quality"), QStringLiteral("Select Marka"), false);
    addOutputTicks(QStringLiteral("Only Re-Finish"));
    addBranchChoice();
}
