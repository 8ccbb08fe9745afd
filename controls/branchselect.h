#pragma once
// The branch choice of the report menus: "Branch Wise" (1) or "All Branches" (2), and a
// drop-down of the branches (result set mbrnch: name and id, by name) that starts on the
// working branch.
#include "appearance.h"
#include <QFrame>

class QButtonGroup;
class QComboBox;
class QRadioButton;

class branchselect : public QFrame, public Refreshable {
    Q_OBJECT
public:
    explicit branchselect(const QString& name, QWidget* parent = nullptr);
    ~branchselect() override;

    // Value of the option group `branch`: 1 branch-wise, 2 all branches.
    int branch() const;
    void setBranch(int value);
    // -99 for all branches, else the chosen branch's id; sets branchname either way.
    qlonglong getbranchcode();
    QString branchname;

    // Puts the drop-down back on the working branch (ctx().branchcode).
    void refreshControl() override;
    // The report menu's copy into rpt_branchwise, rpt_branchcode and rpt_branchname.
    void copyToReport();

    QComboBox* branchlist() const { return m_list; }
    QRadioButton* branchWise() const { return m_wise; }
    QRadioButton* allBranches() const { return m_all; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load();
    void choose(int index);
    QButtonGroup* m_group;
    QRadioButton* m_wise;
    QRadioButton* m_all;
    QComboBox* m_list;
};
