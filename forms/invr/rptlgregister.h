#pragma once
// "L.R.Register": the lorry receipts of goods received on grey purchase, proforma-inward and
// party-job-received vouchers with the transporter's bill and its payment; and "L.R. Dispatch
// Check": each trading sales invoice's L.R. with the bale numbers that went out on it.
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;

class rptlgregister : public ReportScreen {
    Q_OBJECT
public:
    explicit rptlgregister(QWidget* parent = nullptr);
    QButtonGroup* typ;          // 1 received date, 2 L.R. date
    QButtonGroup* optTyp2;      // 1 all, 2 paid, 3 unpaid
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    xmlobj m_rep;
};

class rptlrcheck : public ReportScreen {
    Q_OBJECT
public:
    explicit rptlrcheck(QWidget* parent = nullptr);
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    xmlobj m_rep;
};
