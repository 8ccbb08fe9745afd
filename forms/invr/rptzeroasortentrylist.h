#pragma once
// The order entry register: every order line of the book entered in the period, by reference
// date and number, with the total of ordered pieces. Cancelled, settled and held lines count.
#include "orderreportframe.h"

class rptzeroasortentrylist : public OrderReportFrame {
    Q_OBJECT
public:
    explicit rptzeroasortentrylist(QWidget* parent = nullptr);
    QCheckBox* colourDescription() const { return m_colour; }
    QString selection() const;

protected:
    Outcome run(bool view) override;

private:
    QCheckBox* m_colour;
};
