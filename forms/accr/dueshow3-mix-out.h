#pragma once
// The outstanding screen over several firms: the firms of the combined-report list ticked in
// a list of their own, their dues combined party by party (a party is one in all firms by its
// name and city), each bill line carrying its firm's code. The options come from the
// outstanding options (HandOver::dueopts); the firm list is read once, at opening.
#include "duestepper.h"
#include "mixdueprint.h"
#include "mixdues.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class QRadioButton;
class btn;
class dropdownlst;
class lbl;
class lst;
class mygrid;

class dueshow3_mix_out : public QDialog {
    Q_OBJECT
public:
    explicit dueshow3_mix_out(QWidget* parent = nullptr);
    ~dueshow3_mix_out() override;

    // Refresh Data: the ticked firms' dues read again, the filter list rebuilt, then Show.
    bool refreshData();
    bool showEntry();
    bool next();
    // Print: the layout of the options and the dot-matrix tick, over what the screen shows.
    DueLayout printLayout() const;
    MixPrintFacts printFacts() const;
    bool print();
    // Makes entry `row` (0-based, in list order) the chosen one.
    void choose(int row);
    // Space on the firm list: the tick of firm `row` between "#" and blank.
    void toggleFirm(int row);
    QVector<Firm> tickedFirms() const;

    const MixDueReport& report() const { return *m_report; }
    const DueStepper& stepper() const { return m_step; }
    const QVector<MixEntry>& entries() const { return m_entries; }
    MixEntry currentEntry() const;
    lst* firmList() const { return m_firms; }
    dropdownlst* filterList() const { return m_list; }
    lbl* listCaption() const { return m_listLabel; }
    lbl* nameLabel() const { return m_name; }
    mygrid* grid() const { return m_grid; }
    QCheckBox* tick(const QString& name) const;
    QRadioButton* order(const QString& name) const;
    btn* button(const QString& name) const;

    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadFirms();
    void loadFilterList();
    void bindGrid();
    void closeSets();

    DueOptions m_opts;
    std::unique_ptr<MixDueReport> m_report;
    QVector<Firm> m_allFirms;
    DueStepper m_step;
    QVector<MixEntry> m_entries;
    lst* m_firms = nullptr;
    dropdownlst* m_list = nullptr;
    lbl *m_listLabel = nullptr, *m_name = nullptr;
    mygrid* m_grid = nullptr;
    QCheckBox *m_agentFromMaster = nullptr, *m_autofit = nullptr, *m_dmp = nullptr;
    QRadioButton* m_cityOrder = nullptr;
    bool m_closed = false;
};
