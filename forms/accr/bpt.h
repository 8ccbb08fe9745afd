#pragma once
// The final accounts on screen: the trading account, the profit and loss account or the balance
// sheet of the opener's working tables, two-sided, with the carried and result lines, a rebuild
// for another date or statement, the annexure of a schedule and the print.
#include "finalacc.h"
#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class TrialWorkTables;
class btn;
class clist;
class lbl;
class txt;
class xmlobj;

class bpt : public QDialog {
    Q_OBJECT
public:
    explicit bpt(QWidget* parent = nullptr);
    ~bpt() override;

    // One half of a carried or result line.
    struct Half {
        QLabel* label;
        QLineEdit* box;
    };

    finalacc::Statement statement() const { return finalacc::statementOf(m_lsch); }
    QDate asOn() const { return m_ason; }
    lbl* heading() const { return m_hd; }
    txt* dateBox() const { return m_date; }
    QComboBox* statementChoice() const { return m_statement; }
    QComboBox* paperChoice() const { return m_paper; }
    clist* leftList() const { return m_left; }
    clist* rightList() const { return m_right; }
    QString leftSet() const { return m_leftSet; }
    QString rightSet() const { return m_rightSet; }
    QLineEdit* leftTotal() const { return m_ltot; }
    QLineEdit* rightTotal() const { return m_rtot; }
    // [0] left half, [1] right half.
    const Half* carriedLine() const { return m_gpdiff; }
    const Half* resultLine() const { return m_diff; }

    // On opening, after a rebuild and after the annexure.
    void refresh();
    // Both lists, their totals and lines read again from the tables (F5).
    void readLists();
    // "Rebuild Trial Balance": false when the build failed (said); the screen then stays as it was.
    bool rebuild();
    // F3 or a double-click on row `row` (0-based) of a list.
    void openAnnexure(bool leftSide, int row);
    // "Print": false when the output failed (said); `file` gets the workbook's name.
    bool print(QString* file = nullptr);
    // The cells of the print in a fresh `rep`, not yet written.
    void printReport(xmlobj& rep) const;

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void readIn(QVector<finalacc::ScheduleIn>* schedules, QVector<finalacc::AccountIn>* accounts) const;
    void showLine(Half* line, const finalacc::Line& l);
    QString headingText() const;

    TrialWorkTables* m_tables;
    QString m_lsch, m_rsch;
    QDate m_ason;
    QString m_leftSet, m_rightSet;
    bool m_leaving = false;
    lbl* m_hd;
    txt* m_date;
    QComboBox* m_statement;
    QComboBox* m_paper;
    clist* m_left;
    clist* m_right;
    QLineEdit* m_ltot;
    QLineEdit* m_rtot;
    Half m_gpdiff[2];
    Half m_diff[2];
    btn* m_rebuild;
    btn* m_print;
    btn* m_exit;
};
