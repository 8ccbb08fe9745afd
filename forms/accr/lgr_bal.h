#pragma once
// The balances of accounts across the firms of the firm list: the chooser "Select Mode", the
// schedule-wise report (every account of a schedule) and the single-account report (a cash or
// bank book's account summed from its book rows). Accounts match between firms by name and
// city, or by name alone.
#include "reportmenu.h"
#include "reportscreen.h"

class QCheckBox;
class dropdownlst;

class lgr_bal_mode : public ReportMenu {
    Q_OBJECT
public:
    explicit lgr_bal_mode(QWidget* parent = nullptr);
};

class MixFirmBalances : public ReportScreen {
    Q_OBJECT
public:
    MixFirmBalances(bool single, QWidget* parent = nullptr);
    ~MixFirmBalances() override;

    dropdownlst* list() const { return m_list; }
    QCheckBox* withCityTick() const { return m_withCity; }
    void refreshList();

protected:
    Outcome run(bool view) override;

private:
    bool m_single;
    dropdownlst* m_list;
    QCheckBox* m_withCity;
};

class lgr_bal : public MixFirmBalances {
    Q_OBJECT
public:
    explicit lgr_bal(QWidget* parent = nullptr) : MixFirmBalances(false, parent) {}
};

class lgr_bal_single : public MixFirmBalances {
    Q_OBJECT
public:
    explicit lgr_bal_single(QWidget* parent = nullptr) : MixFirmBalances(true, parent) {}
};
