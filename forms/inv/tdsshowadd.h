#pragma once
// The TDS challan entry: the challan's header (tdsh), its lines with the two totals and the
// line buttons, on the voucher-entry base. Leaving posts the challan to the ledgers, or removes
// one saved without lines (leaveTdsChallan). Hand-over: uid21 (0 for a new challan), addmode21.
#include "tdschallans.h"
#include "voucherentry.h"

#include <QDate>
#include <QVector>

class QLabel;
class mygrid;
class txt;

class tdsshowadd : public VoucherEntry {
    Q_OBJECT
public:
    explicit tdsshowadd(QWidget* parent = nullptr);
    ~tdsshowadd() override;

    // Takes the hand-over and fills the screen: a new challan's proposed serial and date, or
    // the challan's own header.
    bool Load();
    bool cmdsave();
    void exitEntry() override;

    // VoucherEntryHost: no order search or slip reaches a challan.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    void addLine();
    void editLine();
    void deleteLine();
    // Reads the lines again (the line screen calls it after each save).
    void rebuildLineGrid();
    void enableLines(bool on);

    qint64 challan() const { return m_invuid; }
    int lineCount() const { return int(m_lines.size()); }
    QString creditTotal() const;
    QString depositTotal() const;

    txt* serialBox;
    txt* dateBox;
    txt* challanNoBox;
    txt* challanDateBox;
    txt* chqNoBox;
    txt* chqDateBox;
    txt* bsrBox;
    txt* bankBox;
    txt* branchBox;
    txt* creditDateBox;
    mygrid* grid;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLineScreen(bool edit);
    TdsChallanHeader header() const;

    LineButtons m_lineButtons;
    QLabel* m_credit = nullptr;
    QLabel* m_deposit = nullptr;
    QVector<qint64> m_lines;
    QString m_creditDate;   // the default credit date of new lines, year-month-day
    qint64 m_slno = 0;
    bool m_saved = false;   // the challan is in tdsh
};

void registerTdsshowaddScreen();
