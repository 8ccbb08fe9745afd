#pragma once
// What the one-firm outstanding screens (dueshow3 and its members, the agency's ag_dueshow)
// share: the options and the gathered rows, the filter entries over FilterMas and the step
// through them, Refresh Data and Next, and the result sets they drop on closing. Each screen
// lays out its own controls and shows an entry in its own way.
#include "duestepper.h"
#include "dues.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class btn;
class dropdownlst;
class lbl;
class mygrid;

class DueShowBase : public QDialog {
    Q_OBJECT
public:
    ~DueShowBase() override;

    // Refresh Data: gathers the rows again, then Show.
    bool refreshData();
    // Show: the lines of the current entry (of every entry in filter group summary).
    virtual bool showEntry() = 0;
    // Next: the following entry that has lines; false at the end of the list.
    bool next();
    // Makes entry `row` (0-based, in list order) the chosen one.
    void choose(int row);

    const DueOptions& options() const { return m_opts; }
    const DueReport& report() const { return *m_report; }
    const DueStepper& stepper() const { return m_step; }
    DueEntry currentEntry() const;
    dropdownlst* filterList() const { return m_list; }
    lbl* listCaption() const { return m_listLabel; }
    mygrid* grid() const { return m_grid; }
    QCheckBox* tick(const QString& name) const;
    btn* button(const QString& name) const;

    void done(int r) override;

protected:
    explicit DueShowBase(QWidget* parent) : QDialog(parent) {}
    // Fills FilterMas with the rows of `sql` (an empty one with a name and an id when it
    // fails), the entries from them, and makes the first entry current; `label` heads the list.
    void loadFilterList(const QString& label, const QString& sql);
    void closeSets();

    DueOptions m_opts;
    std::unique_ptr<DueReport> m_report;
    DueStepper m_step;
    QVector<DueEntry> m_entries;
    dropdownlst* m_list = nullptr;
    lbl* m_listLabel = nullptr;
    mygrid* m_grid = nullptr;
    QCheckBox *m_agentFromMaster = nullptr, *m_autofit = nullptr;

private:
    bool m_closed = false;
};
