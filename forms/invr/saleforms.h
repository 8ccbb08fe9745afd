#pragma once
// The C forms received from buyers on the sales side (yarn agency): the bills list on which the
// number and date of each form are fed, the entry of one bill, the pending and received lists
// with the quarter summary, and their menu.
#include "reportmenu.h"
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class clist;
class date;
class dropdownlst;
class txt;

// "C From No. Feeding": the sales bills under a central-sales header category (F3 feeds one).
class sale_forminv : public QDialog {
    Q_OBJECT
public:
    explicit sale_forminv(QWidget* parent = nullptr);
    ~sale_forminv() override;
    void showBills();
    // F3: the entry for the current bill, then the list again standing on the same bill.
    void feed();
    int rowCount() const;
    qint64 currentUid() const;
    bool chooseUid(qint64 uid);

    date* range() const { return m_range; }
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* parties() const { return m_parties; }
    clist* bills() const { return m_list; }

private:
    date* m_range = nullptr;
    QCheckBox* m_partyWise = nullptr;
    dropdownlst* m_parties = nullptr;
    clist* m_list = nullptr;
};

// The C form number and date of one sales bill (handover(): uid21, id_mas21).
class sale_forminvadd : public QDialog {
    Q_OBJECT
public:
    explicit sale_forminvadd(QWidget* parent = nullptr);
    // "Save": the rights, the bill, then the form log; true when the bill was written (the
    // screen then closes). A refusal keeps the screen open and the log as it was.
    bool save();

    QLineEdit* formNo() const { return m_formno; }
    txt* formDate() const { return m_date; }
    QLineEdit* billNo() const { return m_bn; }

private:
    qint64 m_uid = 0;
    QLineEdit* m_bn = nullptr;
    QLineEdit* m_formno = nullptr;
    txt* m_date = nullptr;
};

// The bills with a central-sales line still owing a C form (with the quarter summary), or
// those whose form was recorded.
class SaleFormReport : public ReportScreen {
    Q_OBJECT
public:
    SaleFormReport(bool received, QWidget* parent = nullptr);
    ~SaleFormReport() override;
    QButtonGroup* order() const { return m_order; }
    QCheckBox* partyTick() const { return m_partyTick; }
    QCheckBox* brokerTick() const { return m_brokerTick; }
    QCheckBox* agencyTick() const { return m_agencyTick; }
    dropdownlst* parties() const { return m_parties; }
    dropdownlst* brokers() const { return m_brokers; }
    dropdownlst* agencies() const { return m_agencies; }
    QCheckBox* summary() const { return m_summary; }

protected:
    Outcome run(bool view) override;

private:
    bool m_received;
    QButtonGroup* m_order;
    QCheckBox *m_partyTick, *m_brokerTick, *m_agencyTick;
    dropdownlst *m_parties, *m_brokers, *m_agencies;
    QCheckBox* m_summary = nullptr;
};

class sale_form_c_pending : public SaleFormReport {
    Q_OBJECT
public:
    explicit sale_form_c_pending(QWidget* parent = nullptr) : SaleFormReport(false, parent) {}
};
class sale_form_c_rec : public SaleFormReport {
    Q_OBJECT
public:
    explicit sale_form_c_rec(QWidget* parent = nullptr) : SaleFormReport(true, parent) {}
};

void registerSaleFormScreens();
