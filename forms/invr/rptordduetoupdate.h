#pragma once
// The orders in bales whose lines carry no ordered bales yet, with the header's ordered bales and
// the dispatched and cancelled bales of the counters, grouped by agent and party; read from the
// company's own order book.
#include "orderbaleframe.h"

class QButtonGroup;

class rptordduetoupdate : public OrderBaleFrame {
    Q_OBJECT
public:
    explicit rptordduetoupdate(QWidget* parent = nullptr);
    QButtonGroup* orderType() const { return m_type; }
    QString selection() const;

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_type;
};
