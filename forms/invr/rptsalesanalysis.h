#pragma once
// The analysis menus: "Sales Analysis" (rptsalesanalysis; for business type 5 the same menu with
// "Interest Statement" as ag_rptsalesana) and "PURCHASE ANALYSIS" (rptpuranalysis). Each is a
// table of rows on the report menu base with its flashing caption and hidden branch picker: a
// row that hands over the branch gives its screen 1 and the working branch.
#include "reportmenu.h"

// The rows of the menus, in their order (the tests read them too).
QVector<ReportButton> salesAnalysisRows(bool agency);
QVector<ReportButton> purchaseAnalysisRows();

class rptsalesanalysis : public ReportMenu {
    Q_OBJECT
public:
    explicit rptsalesanalysis(QWidget* parent = nullptr);

protected:
    rptsalesanalysis(bool agency, QWidget* parent);
};

// The menu of business type 5: the sales analyses and the interest statement of ag_intcalc.
class ag_rptsalesana : public rptsalesanalysis {
    Q_OBJECT
public:
    explicit ag_rptsalesana(QWidget* parent = nullptr);
};

class rptpuranalysis : public ReportMenu {
    Q_OBJECT
public:
    explicit rptpuranalysis(QWidget* parent = nullptr);
};

void registerAnalysisMenus();
