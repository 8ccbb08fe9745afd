#pragma once
// The annexure: the accounts of one schedule (or one account group) with their balances from
// the opener's trial-balance tables, the ledger of a listed account, and four prints (the
// annexure, the balance breakout by age of the last entry, the loans detail register and the
// opening, debit, credit and closing summary). After each ledger visit the tables are built
// again for the annexure's date.
#include "decimal.h"
#include <QDate>
#include <QDialog>
#include <QVector>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class ResultSet;
class TrialWorkTables;
class btn;
class clist;
class dropdownlst;
class txt;
struct ListReport;

namespace annexure {

// The list's rows (id, account, city, dr, cr: 12-character texts) of a local statement giving
// id, name, city and balance, shown in `list`; the totals of the texts into the two boxes.
bool fillList(const QString& localSql, const QString& set, clist* list, QLineEdit* drBox, QLineEdit* crBox, Decimal* dr = nullptr,
              Decimal* cr = nullptr);
// The ledger of account `id` of the working table `mas`: refused with "Account Books Selected"
// for a book's account. True when the ledger ran.
bool openLedger(ResultSet* mas, qint64 id);
// The four columns "ACCOUNT", "CITY", "DEBIT ", "CREDIT" over the list set, the page set-up of
// the annexure prints and its empty-list message; the totals line "Totals:", ".", dr, cr.
ListReport plainPrint(const QString& title, const QString& subtitle, bool asNumbers, const Decimal& dr, const Decimal& cr);
// The page set-up every annexure print shares (52 lines, seven title rows).
void pageSetup(ListReport& r);

// The accounts whose own schedule is `schedule`, by name and city, and the schedule's type
// (upper case). False when the read failed (said).
struct ScheduleAccount {
    qint64 id = 0;
    QString name, address, city, pan;
};
QString scheduleAccountsSql(qint64 schedule);
bool scheduleAccounts(qint64 schedule, QVector<ScheduleAccount>* out, QString* type);
// "Print (Op., Dr., Cr., Balance) Summary" of a schedule as at `asOn`: its lines in the local
// set `set` and the report over it. False when there is nothing to print or a read failed
// (said).
bool summaryReport(qint64 schedule, const QString& scheduleName, const QDate& asOn, const QString& set, ListReport* out);

} // namespace annexure

class annex : public QDialog {
    Q_OBJECT
public:
    explicit annex(QWidget* parent = nullptr);
    ~annex() override;

    enum Sort { ByName = 0, ByAmount = 1 };

    QDate asOn() const { return m_date; }
    qint64 schedule() const { return m_asch; }
    qint64 group() const { return m_grp; }
    bool groupWise() const;
    clist* accountList() const { return m_list; }
    dropdownlst* schedulePicker() const { return m_sch; }
    dropdownlst* groupPicker() const { return m_grpPick; }
    dropdownlst* accountPicker() const { return m_acc; }
    QCheckBox* scheduleWiseBox() const { return m_schwise; }
    QCheckBox* groupWiseBox() const { return m_grpwise; }
    QComboBox* sortChoice() const { return m_sort; }
    QLineEdit* debitTotal() const { return m_drTotal; }
    QLineEdit* creditTotal() const { return m_crTotal; }
    QCheckBox* loansTick() const { return m_loans; }
    txt* daysBox() const { return m_days; }
    QString listName() const { return m_listSet; }
    TrialWorkTables* tables() const { return m_tables; }

    // The list (and the account picker) for the mode, schedule or group and sort.
    void refresh();
    // Makes the schedule or the group current (the picker follows) and refreshes.
    void chooseSchedule(qint64 id);
    void chooseGroup(qint64 id);
    void setGroupWise(bool on);
    // Double click or F3 on list row `row` (0-based).
    void openLedger(int row);
    // "Print" (the loans register with the tick), "Print Balance Breakout", "Print (Op., Dr.,
    // Cr., Balance) Summary": false when nothing was written. `file` gets the workbook.
    bool print(QString* file = nullptr);
    bool printBreakout(QString* file = nullptr);
    bool printLoans(QString* file = nullptr);
    bool printSummary(QString* file = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pickersFollow();
    QString currentName() const;
    QString subtitle() const;
    QString scheduleName() const;

    std::unique_ptr<TrialWorkTables> m_own;   // when no opener handed tables
    TrialWorkTables* m_tables = nullptr;
    qint64 m_asch = 0, m_grp = 0;
    QDate m_date;
    Decimal m_dr, m_cr;
    QString m_listSet, m_schSet, m_grpSet, m_accSet, m_printSet;
    bool m_following = false;
    clist* m_list;
    dropdownlst* m_sch;
    dropdownlst* m_grpPick;
    dropdownlst* m_acc;
    QCheckBox* m_schwise;
    QCheckBox* m_grpwise;
    QComboBox* m_sort;
    QLineEdit* m_drTotal;
    QLineEdit* m_crTotal;
    btn* m_print;
    btn* m_breakout;
    btn* m_summary;
    btn* m_loanReg;
    QCheckBox* m_loans;
    txt* m_days;
    btn* m_exit;
};
