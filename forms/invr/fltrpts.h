#pragma once
// The felt finishing reports menu and its workbook reports: the felt-wise and party/product-wise
// summaries of the party report lines, party sales with a four-year projection, party sales or
// purchases with opening and closing balances, and the party-wise discount summary. Each reads
// its rows in one grouped statement; groups, totals and labels are built over the fetched rows.
#include "reportmenu.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class txt;

class fltrpts : public ReportMenu {
    Q_OBJECT
public:
    explicit fltrpts(QWidget* parent = nullptr);
};

// A felt report written as a workbook: its last report stays readable.
class FeltWorkbookScreen : public ReportScreen {
    Q_OBJECT
public:
    using ReportScreen::ReportScreen;
    const xmlobj& report() const { return m_rep; }

protected:
    xmlobj m_rep;
};

class fltrpts_feltsumm : public FeltWorkbookScreen {
    Q_OBJECT
public:
    explicit fltrpts_feltsumm(QWidget* parent = nullptr);
    txt* discountBox() const { return m_disc; }

protected:
    Outcome run(bool view) override;

private:
    txt* m_disc;
};

class fltrpts_partyprd : public FeltWorkbookScreen {
    Q_OBJECT
public:
    explicit fltrpts_partyprd(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;
};

class fltrpts_saleproj : public FeltWorkbookScreen {
    Q_OBJECT
public:
    explicit fltrpts_saleproj(QWidget* parent = nullptr);
    txt* amountBox() const { return m_amt; }
    txt* percentBox() const { return m_prcnt; }

protected:
    Outcome run(bool view) override;

private:
    txt* m_amt;
    txt* m_prcnt;
};

class fltrpts_sale : public FeltWorkbookScreen {
    Q_OBJECT
public:
    explicit fltrpts_sale(QWidget* parent = nullptr);
    QButtonGroup* kind() const { return m_kind; }
    // Every account with its opening and closing balance and its value of the period.
    QString selection() const;

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_kind;
};

class fltrpts_discsum : public FeltWorkbookScreen {
    Q_OBJECT
public:
    explicit fltrpts_discsum(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;
};

void registerFeltFinishReportScreens();
