#pragma once
// The due and dispatched bale register: each order line of the period with its ordered,
// dispatched, cancelled and due bales worked out from the challan lines made from it (of this
// firm, or with "Mix Firms" of every listed firm), grouped by agent and party, with the packing
// and sales details of every dispatched bale on request.
#include "firmlist.h"
#include "orderreportframe.h"

class QButtonGroup;

class rptordduedispatch : public OrderReportFrame {
    Q_OBJECT
public:
    enum class Kind { Dispatched = 1, Due = 2, All = 3 };
    explicit rptordduedispatch(QWidget* parent = nullptr);

    QCheckBox* mixFirms() const { return m_mix; }
    QButtonGroup* registerType() const { return m_kind; }
    QCheckBox* despatchDetail() const { return m_detail; }
    // The firm list read when the screen loaded (and why it could not be, if so).
    const FirmList& firms() const { return m_firms; }
    QString lineSql() const;
    QString challanSql() const;

protected:
    Outcome run(bool view) override;

private:
    QString lineSource() const;
    QCheckBox* m_mix;
    QButtonGroup* m_kind;
    QCheckBox* m_detail;
    FirmList m_firms;
    QString m_firmError;
};
