#pragma once
// The credit and debit note register: the notes of one book of credit notes (SCR) or debit notes
// (SCD) to parties over a period, each with the settled or pending state of the bill it was
// posted to in the bill-wise outstanding; item detail (type 1), GST summary (2) or paid and
// unpaid detail (3). One read of the headers, one of their outstanding state grouped by note,
// one of their tax rows and (type 1) one of their lines.
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class QSpinBox;
class branchselect;
class dropdownlst;

class register_scr : public ReportScreen {
    Q_OBJECT
public:
    explicit register_scr(QWidget* parent = nullptr);
    ~register_scr() override;

    QString runtype() const { return m_runtype; }
    dropdownlst* bookList() const { return m_book; }
    QSpinBox* registerType() const { return m_type; }
    QCheckBox* lfTick() const { return m_lf; }
    QCheckBox* dayTotalTick() const { return m_dayTotal; }
    QCheckBox* agentNameTick() const { return m_agentName; }
    QCheckBox* markaTick() const { return m_marka; }
    QCheckBox* packTick() const { return m_pack; }
    QCheckBox* agentTick() const { return m_agentTick; }
    dropdownlst* agentList() const { return m_agent; }
    branchselect* branchPicker() const { return m_branch; }
    QButtonGroup* status() const { return m_status; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    void typeChanged(int type);
    QString m_runtype;
    dropdownlst* m_book;
    QSpinBox* m_type;
    QCheckBox* m_lf;
    QCheckBox* m_dayTotal;
    QCheckBox* m_agentName;
    QCheckBox* m_marka;
    QCheckBox* m_pack;
    QCheckBox* m_agentTick;
    dropdownlst* m_agent;
    branchselect* m_branch;
    QButtonGroup* m_status;
    xmlobj m_rep;
};

void registerNoteRegister();
