#pragma once
// "Bill to Bill Ledger": a party's bills with the payments matched to each, the payments that
// match no bill, the grand total; the eight-column print.

#include "billwise.h"
#include "billwisescreen.h"
#include <QHash>
#include <QPair>

class xmlobj;

class duelist_billrecdtl : public BillwiseScreen {
    Q_OBJECT
public:
    explicit duelist_billrecdtl(QWidget* parent = nullptr);

    const QVector<BillLedgerLine>& lines() const { return m_lines; }
    // The print's rows written into `rep`.
    void buildReport(xmlobj& rep) const override;

protected:
    bool gather() override;
    bool build(qint64 party) override;
    bool lineVoucher(int row, qint64* uid, qint64* book, qint64* party) const override;

private:
    QHash<qint64, QString> m_agents, m_groups;   // names by id, read by Refresh Data
    QPair<QString, QString> m_period;            // From and To (YYYYMMDD) of Refresh Data
    QVector<BillLedgerLine> m_lines;
    // The party's rows of the last Show, and their room while they are sorted: kept for the next.
    QVector<BillLedgerRow> m_rows, m_sorted;
};

