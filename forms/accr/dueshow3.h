#pragma once
// The outstanding screen: the dues of one filter entry at a time (a party, agent, area,
// account group, schedule or agent group) from the rows gathered once at opening, the step to
// the next entry with dues, and the prints. The options come from the outstanding options
// (HandOver::dueopts) when the screen is built.
#include "dueprint.h"
#include "duestepper.h"
#include "dues.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class btn;
class dropdownlst;
class lbl;
class mygrid;

class dueshow3 : public QDialog {
    Q_OBJECT
public:
    explicit dueshow3(QWidget* parent = nullptr);
    ~dueshow3() override;

    // The filter list of a kind: its label and its statement (ordered by name).
    static QString listLabel(const QString& kind);
    static QString filterSql(const QString& kind, bool rcvbl);

    // Refresh Data: gathers the rows again, then Show.
    bool refreshData();
    // Show: the lines of the current entry (of every entry in filter group summary).
    bool showEntry();
    // Next: the following entry that has lines; false at the end of the list.
    bool next();
    // Print: the layout of the options and check boxes.
    DueLayout printLayout() const;
    bool print();
    DuePrintFacts printFacts() const;
    // Makes entry `row` (0-based, in list order) the chosen one.
    void choose(int row);

    const DueOptions& options() const { return m_opts; }
    const DueReport& report() const { return *m_report; }
    const DueStepper& stepper() const { return m_step; }
    DueEntry currentEntry() const;
    dropdownlst* filterList() const { return m_list; }
    lbl* listCaption() const { return m_listLabel; }
    lbl* phoneLabel() const { return m_phone; }
    mygrid* grid() const { return m_grid; }
    QCheckBox* tick(const QString& name) const;
    btn* button(const QString& name) const;

    void done(int r) override;

protected:
    // A member of the family whose gathering follows the policy of `kind`.
    dueshow3(QWidget* parent, DueKind kind, const QString& name);

private:
    void loadFilterList();
    void bindGrid();
    void closeSets();

    DueOptions m_opts;
    std::unique_ptr<DueReport> m_report;
    DueStepper m_step;
    QVector<DueEntry> m_entries;
    dropdownlst* m_list = nullptr;
    lbl *m_listLabel = nullptr, *m_phone = nullptr;
    mygrid* m_grid = nullptr;
    QCheckBox *m_agentFromMaster = nullptr, *m_nameOrder = nullptr, *m_autofit = nullptr, *m_dmp = nullptr,
              *m_dmpPartyTotal = nullptr;
    bool m_closed = false;
};

// The outstanding screen whose gathering adds this firm's pending debit notes ("Dr Note in Bill
// List" without "Mix Firm Outstanding").
class dueshow3_drnote : public dueshow3 {
    Q_OBJECT
public:
    explicit dueshow3_drnote(QWidget* parent = nullptr);
};
