#pragma once
// "L.R Reports": the menu of the lorry-receipt reports, and the two service-tax registers of
// transporters' bills on grey, job-work and consumables vouchers, one engine configured by the
// differences of the two (date basis, cess rates, the freight test, the filter, order, rounding).
#include "decimal.h"
#include "reportmenu.h"
#include "reportscreen.h"
#include <QDate>
#include <QVector>

class Connection;
class QButtonGroup;
class QCheckBox;
class QLabel;
class dropdownlst;
class txt;

class rptlr : public ReportMenu {
    Q_OBJECT
public:
    explicit rptlr(QWidget* parent = nullptr);

protected:
    QString moduleFor(const ReportButton& row) const override;
};

// One voucher of the selection over tpurh and toprh.
struct SrvTaxVoucher {
    bool consumables = false;       // from toprh
    QString date;                   // voucher date, YYYYMMDD
    qint64 slno = 0;
    QString bn, bdate;
    qint64 id_mtpt = 0;
    QString tptname;
    Decimal stx, ecess, hcess;
    Decimal nobales;
    QString station, grno;
    QDate grdt;
    QString tptbill;
    QDate tptbndt, tptpdt;
    Decimal tptramt, tptdisc, tptbamt, weightpcs;
    QString item;
};

// The taxes of one voucher: each product rounded to 2 decimals before it is used further.
struct SrvTax {
    Decimal net, tax, cess, total, ecess, hcess;
};
SrvTax srvTaxOf(const SrvTaxVoucher& v, const Decimal& cessRate);

class SrvTaxRegister : public ReportScreen {
    Q_OBJECT
public:
    // false: "Service Tax Register " (rptsrvtaxreg1); true: transporter-wise (rptsrvtaxreg).
    explicit SrvTaxRegister(bool transporterWise, QWidget* parent = nullptr);
    ~SrvTaxRegister() override;

    QButtonGroup* basis() const { return m_basis; }     // 1 paid / L.R. date, 2 unpaid / pay date
    QCheckBox* summaryTick() const { return m_summary; }
    txt* cessBox() const { return m_cess; }
    QCheckBox* filterTick() const { return m_filterTick; }
    dropdownlst* transporterList() const { return m_tpt; }
    QLabel* basisLabel() const { return m_basisLabel; }
    // The selection of a run, as the server gives it (for the benchmark).
    QString selectionSql(bool summary) const;
    // The cells View shows, drawn without the workbook (for the benchmark); false when the
    // run failed (said so) or found nothing.
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    Outcome draw(Connection* c, xmlobj& rep);
    // The transporter-wise detail, straight from the selection's rows.
    Outcome transporterLines(Connection* c, xmlobj& rep);
    bool m_tw;
    QButtonGroup* m_basis;
    QCheckBox* m_summary;
    txt* m_cess = nullptr;
    QCheckBox* m_filterTick = nullptr;
    dropdownlst* m_tpt = nullptr;
    QLabel* m_basisLabel = nullptr;
};

class rptsrvtaxreg1 : public SrvTaxRegister {
    Q_OBJECT
public:
    explicit rptsrvtaxreg1(QWidget* parent = nullptr) : SrvTaxRegister(false, parent) {}
};

class rptsrvtaxreg : public SrvTaxRegister {
    Q_OBJECT
public:
    explicit rptsrvtaxreg(QWidget* parent = nullptr) : SrvTaxRegister(true, parent) {}
};

void registerLrReportScreens();
