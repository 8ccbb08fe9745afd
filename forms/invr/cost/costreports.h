#pragma once
// The Cost Reports menu: three pages of buttons, each opening one costing register or analysis,
// most with the report type (opt1) of their row for that one call.
#include "reportmenu.h"

class costreports : public ReportMenu {
    Q_OBJECT
public:
    explicit costreports(QWidget* parent = nullptr);

protected:
    // A row that sets no report type hands over none: an earlier row's is gone.
    bool beforeOpen(const ReportButton& row) override;
};
