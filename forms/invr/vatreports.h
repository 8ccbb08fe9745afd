#pragma once
// The VAT returns: the 07-A purchase annexure with its detailed register and input-credit layout,
// the purchase summary, the 08-A sales annexure, the VAT 48 statement, the tax-category-wise
// sales and purchases, and the VAT Centre that opens them.
#include "reportmenu.h"
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class branchselect;
class dropdownlst;

class vat07a : public ReportScreen {
    Q_OBJECT
public:
    enum class Layout { Annexure, Detailed, InputCredit };
    explicit vat07a(Layout layout = Layout::Annexure, QWidget* parent = nullptr);

    QButtonGroup* goods() const { return m_goods; }
    QButtonGroup* purchaseType() const { return m_type; }
    QButtonGroup* dealers() const { return m_dealers; }      // the input-credit layout only
    QCheckBox* exempted() const { return m_exempted; }
    QCheckBox* address() const { return m_address; }          // the input-credit layout only
    branchselect* branch() const { return m_branch; }
    // The report's cells without the workbook; false, the server's refusal shown, when unread.
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    Layout m_layout;
    QButtonGroup* m_goods;
    QButtonGroup* m_type;
    QButtonGroup* m_dealers = nullptr;
    QCheckBox* m_exempted;
    QCheckBox* m_address = nullptr;
    branchselect* m_branch;
};

class vat07summ : public ReportScreen {
    Q_OBJECT
public:
    explicit vat07summ(QWidget* parent = nullptr);
    ~vat07summ() override;
    QButtonGroup* goods() const { return m_goods; }
    QCheckBox* headTick() const { return m_headTick; }
    dropdownlst* heads() const { return m_heads; }

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_goods;
    QCheckBox* m_headTick;
    dropdownlst* m_heads;
};

class vat08a : public ReportScreen {
    Q_OBJECT
public:
    explicit vat08a(QWidget* parent = nullptr);
    QButtonGroup* dealers() const { return m_dealers; }
    QCheckBox* exempted() const { return m_exempted; }
    branchselect* branch() const { return m_branch; }

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_dealers;
    QCheckBox* m_exempted;
    branchselect* m_branch;
};

class vat48 : public ReportScreen {
    Q_OBJECT
public:
    explicit vat48(QWidget* parent = nullptr);
    QCheckBox* formUsed() const { return m_formUsed; }

protected:
    Outcome run(bool view) override;

private:
    QCheckBox* m_formUsed;
};

// One screen for the purchase ("pur") and sales ("sal") run types the hand-over's option1 names.
class vatpuroutofstate : public ReportScreen {
    Q_OBJECT
public:
    explicit vatpuroutofstate(QWidget* parent = nullptr);
    ~vatpuroutofstate() override;
    bool purchases() const { return m_purchases; }
    dropdownlst* taxList() const { return m_taxList; }
    QString ticks() const;
    QCheckBox* taxTick() const { return m_taxTick; }        // purchases only
    QCheckBox* accountTick() const { return m_acTick; }     // purchases only
    dropdownlst* accounts() const { return m_accounts; }    // purchases only
    QButtonGroup* saleType() const { return m_saleType; }
    QCheckBox* summary() const { return m_summary; }

protected:
    Outcome run(bool view) override;

private:
    Outcome salesList();
    Outcome purchaseList();
    Outcome summaryOf(bool purchases);
    QString stateCondition() const;
    bool m_purchases;
    dropdownlst* m_taxList;
    QCheckBox* m_taxTick = nullptr;
    QCheckBox* m_acTick = nullptr;
    dropdownlst* m_accounts = nullptr;
    QButtonGroup* m_saleType;
    QCheckBox* m_summary;
};

ReportMenu::Options vatCentreOptions();

class vatcnt : public ReportMenu {
    Q_OBJECT
public:
    explicit vatcnt(QWidget* parent = nullptr);
};

void registerVatScreens();
