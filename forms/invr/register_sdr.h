#pragma once
// The interest memo register: the memos of one SDR book over a period in one of seven styles
// (memos with their bill lines, a list by agent, sums by party and agent, sums by agent, memos by
// agent and party, bill numbers by party for one agent, memos with bill totals), over this
// company or the firms of mixrpt. The memos come in one statement (a UNION ALL of the firms,
// ordered as a whole); the bill lines of styles 1 and 7 in one read a database. The register
// computes nothing of a memo's own: it selects, groups, totals and lays out.
#include "decimal.h"
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class QSpinBox;
class branchselect;
class dropdownlst;
class xmlobj;

class register_sdr : public ReportScreen {
    Q_OBJECT
public:
    explicit register_sdr(QWidget* parent = nullptr);
    ~register_sdr() override;

    dropdownlst* bookList() const { return m_book; }
    QSpinBox* regType() const { return m_type; }
    QCheckBox* agentTick() const { return m_agentTick; }
    dropdownlst* agentList() const { return m_agent; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* groupTick() const { return m_groupTick; }
    dropdownlst* groupList() const { return m_group; }
    QCheckBox* mixTick() const { return mixFirmTick(); }
    branchselect* branchPicker() const { return m_branch; }
    QButtonGroup* statusFilter() const { return m_status; }
    QButtonGroup* signFilter() const { return m_sign; }
    QButtonGroup* sortOrder() const { return m_order; }
    // The register drawn into `rep` without writing the workbook: false when the run was refused
    // or found nothing (said as View says it).
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    struct Choice;
    Choice choice() const;
    QString memoSelect(const Choice& c, const Firm* firm) const;
    Outcome draw(xmlobj& rep);
    dropdownlst* m_book;
    QSpinBox* m_type;
    QCheckBox* m_agentTick;
    dropdownlst* m_agent;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_groupTick;
    dropdownlst* m_group;
    branchselect* m_branch;
    QButtonGroup* m_status;
    QButtonGroup* m_sign;
    QButtonGroup* m_order;
};

void registerMemoRegister();
