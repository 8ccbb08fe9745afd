#pragma once
// "Bill to Bill Opening Balance": the opening bills of one bill-wise account (handover().mas21)
// in the working branch, added, edited and deleted one at a time; after every change and on
// Exit their total becomes the branch opening (unless OSDATEEFF). A save or a delete and its
// posting run in one transaction. The commands are plain functions for the tests.
#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;
class clist;
class dropdownlst;
class txt;

class accbillopdue : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Add, Edit };

    explicit accbillopdue(QWidget* parent = nullptr);
    ~accbillopdue() override;

    // Reads the bills and their total; the last row is selected.
    void loadList();
    // Selecting a row fills the fields from it.
    bool chooseRow(int row);        // 0-based
    void addBill();
    void editBill();
    // False when the bill was refused (the message shown) or the server failed; nothing written.
    bool saveBill();
    void cancelBill();
    void deleteBill();
    // Posts the opening and closes.
    void exitScreen();

    Mode mode() const { return m_mode; }
    int rowCount() const;
    txt* billNoBox() const { return m_bn; }
    txt* billDateBox() const { return m_date; }
    txt* amountBox() const { return m_amt; }
    txt* cdBox() const { return m_cd; }
    dropdownlst* agentPicker() const { return m_agent; }
    QLineEdit* totalBox() const { return m_total; }
    clist* listBox() const { return m_list; }
    qint64 agentId();

    void reject() override;

private:
    void setMode(Mode m);
    void rowChanged();
    bool cdValid();

    qint64 m_account = 0;
    Mode m_mode = Mode::Browse;
    QString m_oldBn;
    QDate m_oldDate;
    clist* m_list;
    txt* m_bn;
    txt* m_date;
    txt* m_amt;
    txt* m_cd;
    dropdownlst* m_agent;
    QLineEdit* m_total;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_del;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QPushButton* m_exit;
    bool m_closing = false;
};
