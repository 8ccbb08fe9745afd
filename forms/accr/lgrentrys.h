#pragma once
// Entries between two ledgers: the rows of the second account in the vouchers where the first
// account has a row too, journal vouchers paired through their lines.
#include "reportscreen.h"

class dropdownlst;

class lgrentrys : public ReportScreen {
    Q_OBJECT
public:
    explicit lgrentrys(QWidget* parent = nullptr);
    ~lgrentrys() override;

    dropdownlst* firstList() const { return m_first; }
    dropdownlst* secondList() const { return m_second; }

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_first;
    dropdownlst* m_second;
};
