#pragma once
// The felt memo report entry: a new report's date, number and debtor party on the voucher-entry
// base. Save creates the report with every free challan line of that day and book attached and
// closes; Exit removes a report left without lines (stock-only lines are never attached).
#include "voucherentry.h"

class QLabel;
class dropdownlst;
class mygrid;
class txt;

class feltmem_rptgenadd : public VoucherEntry {
    Q_OBJECT
public:
    explicit feltmem_rptgenadd(QWidget* parent = nullptr);
    ~feltmem_rptgenadd() override;

    // The hand-over values, the book's name and the proposals; false when the book is gone.
    bool Load();
    // "Save": false when refused (said why) or failed.
    bool cmdsave();
    // "Exit": a saved report without lines is deleted, one with lines becomes the list's.
    void cmdexit();
    void exitEntry() override { cmdexit(); }

    // VoucherEntryHost: no slips here.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    qint64 book() const { return m_book; }
    txt* dateBox;
    txt* numberBox;
    dropdownlst* partyList;
    mygrid* grid;
    QLabel* countLabel;
    QLabel* pcsLabel;
    QLabel* amountLabel;

private:
    void reload();
    qint64 branch() const;
    qint64 m_book = 0;
    bool m_showrun = false;
};

void registerFeltmemRptgenaddScreen();
