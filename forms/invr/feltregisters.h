#pragma once
// The felt finishing registers printed as text on a dot-matrix printer: the discount register,
// the claim register, the felt/party/product-wise sales and the sales register. Each selects
// its rows in one statement and lays them out on the text-register writer.
#include "billrange.h"
#include "reportscreen.h"

class dropdownlst;

class fltrpts_discreg : public ReportScreen {
    Q_OBJECT
public:
    explicit fltrpts_discreg(QWidget* parent = nullptr);
    // The register's rows: the discounts of receipts, discount vouchers and claims, each
    // (date, party, number, amount, narration) once, with the party's name and address.
    QString selection() const;

protected:
    Outcome run(bool view) override;
};

class fltrpts_claimreg : public ReportScreen {
    Q_OBJECT
public:
    explicit fltrpts_claimreg(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;
};

class fltrpts_fltmasprd : public ReportScreen {
    Q_OBJECT
public:
    explicit fltrpts_fltmasprd(QWidget* parent = nullptr);
    dropdownlst* feltList() const { return m_felt; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_felt;
};

class ffp_salereg : public BillRangeScreen {
    Q_OBJECT
public:
    explicit ffp_salereg(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;
};

void registerFeltRegisterScreens();
