#pragma once
// The colour and chemical consumption summary: the consumable products used by the jet, jigger,
// farmatex and chemical batches of a period, one row per product under its group.
#include "consumption.h"
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class branchselect;
class dropdownlst;

class sumclrcons : public ReportScreen {
    Q_OBJECT
public:
    explicit sumclrcons(QWidget* parent = nullptr);
    ~sumclrcons() override;
    branchselect* branchChoice() const { return m_branch; }
    QButtonGroup* filterType() const { return m_type; }
    dropdownlst* groupList() const { return m_group; }
    QCheckBox* selectedGroup() const { return m_groupWise; }
    QCheckBox* onlyRedyeing() const { return m_onlyRedyeing; }
    QCheckBox* autofit() const { return m_autofit; }
    ConsumptionFilter filter() const;

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_type;
    dropdownlst* m_group;
    QCheckBox* m_groupWise;
    QCheckBox* m_onlyRedyeing;
    QCheckBox* m_autofit;
    branchselect* m_branch;
    xmlobj m_rep;
};
