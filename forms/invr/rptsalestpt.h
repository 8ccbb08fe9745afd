#pragma once
// "TRANSPORT REPORTS": the menu of the sales side's transporter reports, the bales dispatched
// per transporter, and the lorry receipts of one transporter; each for this company or for
// every firm of the combined-report list ("Mix Firm").
#include "firms.h"
#include "reportmenu.h"
#include "reportscreen.h"
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class dropdownlst;

class rptsalestptlist : public ReportMenu {
    Q_OBJECT
public:
    explicit rptsalestptlist(QWidget* parent = nullptr);

protected:
    bool beforeOpen(const ReportButton& row) override;

private:
    struct Branch {
        int branchwise;
        qlonglong branchcode;
    };
    rptsalestptlist(Branch kept, QWidget* parent);
    Branch m_kept;
};

// What the two lists share: the firm list read once, "Mix Firm", the transporter list.
class TransportList : public ReportScreen {
    Q_OBJECT
public:
    TransportList(const char* name, const char* caption, QWidget* parent);
    ~TransportList() override;
    QCheckBox* mixFirm() const { return m_mix; }
    dropdownlst* transporters() const { return m_tpt; }

protected:
    // The firms to read, each database checked; false after "Server Error" naming the firm.
    bool firmsToRead(QVector<Firm>* out) const;

private:
    QCheckBox* m_mix;
    dropdownlst* m_tpt;
    QVector<Firm> m_firms;
    QString m_firmsError;
};

class rptsalestptwise : public TransportList {
    Q_OBJECT
public:
    explicit rptsalestptwise(QWidget* parent = nullptr);
    QButtonGroup* dataType() const { return m_type; }   // 1 sales, 2 challans
    QCheckBox* onlyIncluded() const { return m_disp; }

protected:
    Outcome run(bool view) override;

private:
    QComboBox* m_regType;
    QButtonGroup* m_type;
    QCheckBox* m_disp;
};

class rptsalestptmaswiselist : public TransportList {
    Q_OBJECT
public:
    explicit rptsalestptmaswiselist(QWidget* parent = nullptr);
    ~rptsalestptmaswiselist() override;
    QCheckBox* partyWise() const { return m_masWise; }
    dropdownlst* parties() const { return m_mas; }
    QCheckBox* proforma() const { return m_proforma; }

protected:
    Outcome run(bool view) override;

private:
    QCheckBox* m_masWise;
    dropdownlst* m_mas;
    QCheckBox* m_proforma;
};

void registerTransportReportScreens();
