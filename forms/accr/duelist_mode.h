#pragma once
// "Make A Choice": the bill-wise reports. The first button opens the agency ledger for the
// agency business types, the bill-to-bill ledger for the others, chosen at the click.
#include "reportmenu.h"

class duelist_mode : public ReportMenu {
    Q_OBJECT
public:
    explicit duelist_mode(QWidget* parent = nullptr);

protected:
    QString moduleFor(const ReportButton& row) const override;
};
