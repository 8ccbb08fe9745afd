#pragma once
// The voucher search screens: the vouchers of one book in the working year found by number,
// date, lorry receipt, bale, party, agent, transporter, reference or station (invsearch), or by
// number, date, party or agent (invothsearch), handed back to the list that opened them.
#include <QDialog>
#include <QVector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clist;
class dropdownlst;

class invsearch : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Vouchers, OtherNotes };
    explicit invsearch(Kind kind = Kind::Vouchers, QWidget* parent = nullptr);
    ~invsearch() override;

    // The steps of the screen as plain functions.
    void chooseOption(int option);
    // Runs the search; false when it was refused (the message was shown).
    bool search();
    // Hands the highlighted row to the calling list; false when there is none.
    bool handOver();
    // Go: hands over and closes; before any search it says so and stays open.
    void go();
    void exitScreen();

    int option() const { return m_option; }
    QString optionCaption(int option) const;
    QLineEdit* searchBox() const { return m_box; }
    QRadioButton* anyMatch() const { return m_any; }
    QRadioButton* exactMatch() const { return m_exact; }
    QRadioButton* byLot() const { return m_byLot; }
    dropdownlst* pickList() const { return m_pick; }
    clist* results() const { return m_results; }
    // The statement of the last search (for the benchmark and the log).
    QString lastStatement() const { return m_sql; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString numberColumn(bool ruleB) const;
    QString fifthColumn(int option) const;
    void fillPickList();

    Kind m_kind;
    qint64 m_book = 0;
    QString m_sub;
    int m_nongst = 0;
    int m_bktype = 0;
    int m_option = 1;
    bool m_searched = false;
    QString m_h, m_l;
    QString m_sql;
    QVector<QRadioButton*> m_options;
    QButtonGroup* m_group;
    QLabel* m_boxLabel;
    QLineEdit* m_box;
    QRadioButton* m_any;
    QRadioButton* m_exact;
    QRadioButton* m_basic;
    QRadioButton* m_byLot;
    QLabel* m_pickLabel;
    dropdownlst* m_pick;
    clist* m_results;
    QPushButton* m_search;
    QPushButton* m_go;
    QPushButton* m_exit;
};

// The parties the searches offer: debtors, creditors and the cash sales and purchase accounts
// (name, city, id), by name.
QString searchPartiesSql();

void registerInvsearchScreens();
