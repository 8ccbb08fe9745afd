#pragma once
// The cancelled or settled order lines of a book entered in the period, party by party, with the
// date order management gave them.
#include "orderreportframe.h"

class rptzeroasortcancsettle : public OrderReportFrame {
    Q_OBJECT
public:
    explicit rptzeroasortcancsettle(QWidget* parent = nullptr);
    bool cancelled() const { return m_cancel; }
    QString selection() const;

protected:
    Outcome run(bool view) override;

private:
    bool m_cancel;
};
