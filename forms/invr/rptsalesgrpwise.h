#pragma once
// "Product Grop Wise Sales Analysis": invoice lines by product group and quality: the ticked
// groups' sections (Style 1), every line of the period with its bales (Style 2) and the ticked
// groups month by month (Monthly Sum).
#include "rangedanalysis.h"

class QButtonGroup;

class rptsalesgrpwise : public RangedSalesAnalysis {
    Q_OBJECT
public:
    explicit rptsalesgrpwise(QWidget* parent = nullptr);

    QButtonGroup* styleChoice() const { return m_style; }

protected:
    Outcome run(bool view) override;

private:
    Outcome cmdRegister();
    Outcome cmdRegister2();
    Outcome cmdMonthSum();

    QButtonGroup* m_style;
};

void registerRangedAnalysisScreens();
