#pragma once
// The outstanding screen of a yarn-agency firm: the dues of one filter entry at a time from the
// rows gathered at opening (bill by bill and first in, first out, under the agency's policy:
// no part-upto date, nothing left out, every row totalled), the step to the next entry with
// dues, and its own printed styles.
#include "duestepper.h"
#include "dueprint.h"
#include "dues.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class btn;
class dropdownlst;
class lbl;
class mygrid;

class ag_dueshow : public QDialog {
    Q_OBJECT
public:
    explicit ag_dueshow(QWidget* parent = nullptr);
    ~ag_dueshow() override;

    static QString filterSql(const QString& kind, bool rcvbl);

    bool refreshData();
    bool showEntry();
    bool next();
    bool print();
    DuePrintFacts printFacts() const;
    void choose(int row);

    const DueOptions& options() const { return m_opts; }
    const DueReport& report() const { return *m_report; }
    DueEntry currentEntry() const;
    dropdownlst* filterList() const { return m_list; }
    lbl* listCaption() const { return m_listLabel; }
    mygrid* grid() const { return m_grid; }
    QCheckBox* tick(const QString& name) const;
    btn* button(const QString& name) const;
    // The grid's headings of the mode.
    QStringList gridHeadings() const;

    void done(int r) override;

private:
    void loadFilterList();
    void bindGrid();
    void closeSets();

    DueOptions m_opts;
    std::unique_ptr<DueReport> m_report;
    DueStepper m_step;
    QVector<DueEntry> m_entries;
    dropdownlst* m_list = nullptr;
    lbl* m_listLabel = nullptr;
    mygrid* m_grid = nullptr;
    QCheckBox *m_agentFromMaster = nullptr, *m_autofit = nullptr;
    bool m_closed = false;
};

// The agency's prints over its lines: the summary, Style 1 (parts on the left, bills on the
// right, the due on the right) and Style 2 (with the remarks in brackets).
bool ag_cmdstyle1(const DuePrintFacts& f);
bool ag_cmdstyle2(const DuePrintFacts& f);
bool ag_print(const DuePrintFacts& f);
