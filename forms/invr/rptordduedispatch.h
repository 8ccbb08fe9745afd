#pragma once
// The due and dispatched bale register: each order line of the period with its ordered,
// dispatched, cancelled and due bales worked out from the challan lines made from it (of this
// firm, or with "Mix Firms" of every listed firm), grouped by agent and party, with the packing
// and sales details of every dispatched bale on request.
#include "orderbaleframe.h"

class QButtonGroup;

class rptordduedispatch : public OrderBaleFrame {
    Q_OBJECT
public:
    enum class Kind { Dispatched = 1, Due = 2, All = 3 };
    explicit rptordduedispatch(QWidget* parent = nullptr);

    QButtonGroup* registerType() const { return m_kind; }
    QCheckBox* despatchDetail() const { return m_detail; }
    QString lineSql() const;
    QString challanSql() const;
    // Reads the lines and their challans and builds the rows, writing nothing (run writes them).
    Outcome gather();
    const QVector<RunRow>& rows() const { return m_rows; }

protected:
    Outcome run(bool view) override;

private:
    QString lineSource() const;
    QButtonGroup* m_kind;
    QCheckBox* m_detail;
    QVector<RunRow> m_rows;
    Decimal m_allB, m_allD, m_allC;
};
