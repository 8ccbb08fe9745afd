#pragma once
// The trial balance on screen, over the opener's working tables: schedule by schedule or
// account by account (by name or by city), the totals summed back from the listed amounts, the
// difference when they disagree, a search of the accounts, a rebuild for another date and the
// annexure of a schedule.
#include "decimal.h"
#include <QDate>
#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class TrialWorkTables;
class btn;
class clist;
class dropdownlst;
class lbl;
class txt;

// The rows of a local statement giving id, name, a second text and a balance, as the list
// result set `set` (id, account, city, dr, cr) with the amounts as texts of `width` (at most 18),
// blank on the other side; `dr` and `cr` get the sums of those texts, `rowOf` each id's row
// (0-based). False when the local engine failed (said).
bool trialAmountRows(const QString& localSql, const QString& set, Decimal* dr, Decimal* cr, QHash<qint64, int>* rowOf = nullptr,
                     int width = 18);

class bpt_trialview : public QDialog {
    Q_OBJECT
public:
    enum Style { ScheduleWise = 0, NameWise = 1, CityNameWise = 2 };

    explicit bpt_trialview(QWidget* parent = nullptr);
    ~bpt_trialview() override;

    QDate asOn() const { return m_ason; }
    int style() const;
    clist* balanceList() const { return m_list; }
    QComboBox* styleChoice() const { return m_style; }
    QLineEdit* debitTotal() const { return m_drTotal; }
    QLineEdit* creditTotal() const { return m_crTotal; }
    lbl* differenceLabel() const { return m_diffLabel; }
    QLineEdit* debitDifference() const { return m_drDiff; }
    QLineEdit* creditDifference() const { return m_crDiff; }
    btn* showDifferenceButton() const { return m_showDiff; }
    dropdownlst* accountSearch() const { return m_search; }
    txt* dateBox() const { return m_date; }
    btn* rebuildButton() const { return m_rebuild; }
    QLabel* timeLabel() const { return m_time; }
    // The list's result set (id, account, city, dr, cr).
    QString listName() const { return m_listSet; }

    // The whole screen from the tables: the date box, "Schedule Wise", the list, the search.
    void refresh();
    // The list of the chosen style read again (F5, a change of style).
    bool fillList();
    // "Rebuild Trial Balance": false when the build failed (said); the screen then stays as it was.
    bool rebuild();
    // A double-click on list row `row` (0-based): in "Schedule Wise" the annexure of its schedule.
    void openAnnexure(int row);
    void showDifference();
    // The search's account chosen: its row in a name style.
    void followSearch();

    // The local statement of a style's rows over `tables` (for the benchmark's bare run).
    static QString styleSql(const TrialWorkTables& tables, int style);

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showTotals(const Decimal& dr, const Decimal& cr);
    void followList();

    TrialWorkTables* m_tables;
    QDate m_ason;
    QString m_listSet, m_searchSet;
    QHash<qint64, int> m_rowOf;   // account or schedule id -> list row
    bool m_following = false;
    bool m_leaving = false;
    clist* m_list;
    QComboBox* m_style;
    QLineEdit* m_drTotal;
    QLineEdit* m_crTotal;
    lbl* m_diffLabel;
    QLineEdit* m_drDiff;
    QLineEdit* m_crDiff;
    btn* m_showDiff;
    dropdownlst* m_search;
    txt* m_date;
    btn* m_rebuild;
    QLabel* m_time;
    btn* m_exit;
};
