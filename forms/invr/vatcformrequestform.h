#pragma once
// "Vat: C Form Request Purchase List": the purchase bills of posting books with a line in a
// ticked tax category, one row a bill, in the columns of a request for C forms; optionally of
// one debit account only.
#include "reportscreen.h"

class QCheckBox;
class dropdownlst;

class vatcformrequestform : public ReportScreen {
    Q_OBJECT
public:
    explicit vatcformrequestform(QWidget* parent = nullptr);
    ~vatcformrequestform() override;

    dropdownlst* taxCats() const { return m_taxCats; }
    QCheckBox* debitTick() const { return m_debitTick; }
    dropdownlst* accounts() const { return m_accounts; }
    // The tick table of the categories (name, id, tik in id order).
    static QString tickTable();

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_taxCats;
    QCheckBox* m_debitTick;
    dropdownlst* m_accounts;
};

void registerVatCFormRequest();
