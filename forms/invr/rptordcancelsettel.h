#pragma once
// The cancelled or settled orders in bales: each order's ordered bales, the distinct bale
// numbers dispatched against it up to the To date (of this firm or every listed firm) and those
// left, with the date of cancelling or settling, grouped by agent and party.
#include "orderbaleframe.h"

class QButtonGroup;

class rptordcancelsettel : public OrderBaleFrame {
    Q_OBJECT
public:
    explicit rptordcancelsettel(QWidget* parent = nullptr);
    QButtonGroup* registerType() const { return m_kind; }
    QString lineSql() const;
    QString challanSql() const;

protected:
    Outcome run(bool view) override;

private:
    QString lineSource() const;
    QButtonGroup* m_kind;
};
