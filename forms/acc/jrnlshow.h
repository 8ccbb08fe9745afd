#pragma once
// "Journal": the journal lines of one journal book in the working year and branch, one row a
// line; or, in ledger mode, the one journal behind a ledger row. From it journals are added,
// edited and deleted, and their bill-wise rows listed or cleared.
// Hand-over: bkcode21 (the book's id), LedgerEditMode and uid21 (ledger mode: a line id).
// The buttons check the rights of menu id jrnbvc.
#include "voucherhosts.h"
#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class clist;
class txt;

class jrnlshow : public QDialog, public VoucherBrowser {
    Q_OBJECT
public:
    explicit jrnlshow(QWidget* parent = nullptr);
    ~jrnlshow() override;

    // VoucherBrowser: the entry sets the journal the list stands on after a save.
    qint64 invuid() const override { return m_current; }
    void setInvuid(qint64 uid) override { m_current = uid; }
    void valfill() override { buildList(); }

    // Reads the list and stands on the current journal's first row (else the last row).
    void buildList();
    static QString listSql(qint64 book, qint64 branch, qint64 journal, const QDate& from, const QDate& to);

    void add();                 // "Add (F2)"
    void edit();                // "Edit (F3)"
    void del();                 // "Del (F4)"
    void userDetail();          // "User Detail"
    bool find();                // "Find" of the find page
    void print();               // "Print"
    // The workbooks; the written file's full name, empty when nothing was written.
    QString billDetail();       // "Show Bill to Bill detail of Voucher"
    void clearBills();          // "Clear Bill to Bill detail"
    QString mismatch();         // "Print Mismatch Entry"

    bool ledgerMode() const { return m_ledger; }
    qint64 current() const { return m_current; }
    int rowCount() const;
    bool chooseRow(int row);    // 0-based
    int currentRow() const;
    clist* listBox() const { return m_list; }
    txt* findDate() const { return m_findDate; }
    QPushButton* addButton() const { return m_add; }
    QTabWidget* pages() const { return m_pages; }
    QLabel* detail(const QString& name) const;

private:
    void rowChanged();
    // The book's lock refuses an edit or delete of the current journal; the refusal is shown.
    bool refusedAsLocked();
    // The journal's lines made by a cash or bank voucher refuse Edit and Del.
    bool refusedAsCashBank();

    qint64 m_book = 0;
    bool m_ledger = false;
    qint64 m_journal = 0;       // ledger mode: the journal shown (-1: none)
    qint64 m_current = 0;
    QTabWidget* m_pages;
    clist* m_list;
    txt* m_findDate;
    QPushButton* m_add;
    QWidget* m_panel;
};
