#pragma once
// The sales voucher list: one book of sales invoices, challans, performa challans, notes or
// orders, one voucher at a time, on the voucher-list shell.
#include "fieldboard.h"
#include "voucherfamily.h"
#include "voucherlist.h"

#include <QDate>
#include <QHash>
#include <source_location>

class QLabel;
class QPushButton;
class QTabWidget;
class QLineEdit;
class mygrid;
struct GridLayoutRow;

class invshow : public VoucherList {
    Q_OBJECT
public:
    explicit invshow(QWidget* parent = nullptr);
    ~invshow() override;

    // The steps of opening, as plain functions: Load takes the hand-over values and the book,
    // Init lays the screen out for the subtype and shows the voucher.
    void Load();
    void Init();
    void showVoucher() override;
    void refreshGrid();
    void lineChange();
    void refreshTaxSummary();
    // Opens the voucher search on `option`; it shows what it finds in this list.
    void openSearch(int option);
    // Ctrl+F12: the shown challan and its lines lose their billing link together; false when
    // refused (rights, lock date, year) or when the update failed (nothing changed).
    bool releaseBillingLink();
    // Ctrl+F3 (setting UTILSHRTKEY): the shown voucher's totals worked out again from its stored
    // lines and sundries and, for invoices and notes, posted again. Needs the Edit right and a
    // date the voucher may be changed on; false when refused or failed (the message shown).
    bool recalculate();
    // "Re-send SMS": queues the dispatch messages of the shown invoice to its party and agent in
    // one transaction and opens the queue screen; false when refused or nothing was kept.
    bool resendSms();
    QPushButton* btnResendSms;
    // "Del (F4)": the checks, then the voucher with all it owns in one transaction; the list
    // then shows the book's voucher before it. false when refused, answered No or failed.
    bool deleteVoucher();
    // "Edit (F3)": the checks, the audit entries before and after, the entry on the voucher.
    // false when refused or answered No.
    bool editVoucher();
    // "Add (F2)": the entry for a new voucher; the list then shows what it saved.
    bool addVoucher();
    // Runs the list command whose button has the object name `object` (see the command table):
    // offered, rights, checks, hand-over values, the screen or work, the re-display. false
    // when not offered, refused or failed.
    bool runCommand(const QString& object);
    QPushButton* commandButton(const QString& object) const;
    // The printing screen of the shown voucher's book and date.
    QString printScreen() const;
    // Finds in the list's own book by the boxes of the Find page; false with the message when
    // nothing matched.
    bool findByDate();
    bool findByNumber();
    bool findByBale();
    // Shows the first voucher of this book and branch whose row of `table` matches `match`;
    // false after `notFound` when none does.
    bool showFirstMatch(const QString& table, const QString& match, const QString& notFound);
    // "Copy": the shown packing slip under the next number, in one transaction.
    bool copySlip();
    // "Bill To Bill": the bill-wise rows of the shown voucher as a workbook; its file name.
    QString billToBill();
    bool lineInfoOpen() const { return m_lineInfo; }
    // An audit entry of task `task` for the shown voucher, naming the place that writes it.
    bool audit(const QString& task, const std::source_location& where = std::source_location::current());

    // Values of the screen by field name, for the commands and for tests.
    QString text(const QString& field) const;
    bool shown(const QString& field) const;
    QLabel* field(const QString& name) const;
    mygrid* grid() const { return m_grid; }
    mygrid* taxGrid() const { return m_tax; }
    int layout() const { return m_layout; }   // the line grid's layout, 1 to 7 (4a is 41)

    QString subtype() const { return m_subtype; }
    // The shown header's value of `column` (empty without a voucher).
    QString headText(const char* column) const;
    bool headFlag(const char* column) const;   // a logical or 0/1 column of the header is 1
    qint64 bookId() const { return m_book; }
    int bookKind() const { return m_bktype; }
    bool asksDebitAccount() const { return m_askDbAc; }
    int series() const { return m_nongst; }
    const QString& menuId() const { return m_menuid; }
    QString headerTable() const { return m_h; }
    qint64 euid() const { return m_euid; }
    qint64 unitId() const { return m_unitId; }   // cost-centre working: the book's unit
    int unitType() const { return m_unitType; }
    QLineEdit* findNumber;
    QLineEdit* findBale;
    QLineEdit* findDate;

protected:
    QString commandMenu() const override;
    bool voucherShown() const override;
    bool dateGuard() const override;

private:
    void put(const QString& name, const QString& value);
    void setShown(const QString& name, bool on);
    void addField(QWidget* page, const QString& name, const QString& caption);
    void smsStatusLines();
    // The statements of a showing: the names the header points at in one row (a consignee and
    // a debit account when the list shows them), the message log, the tax summary, the lines.
    QString lookupSql(bool consignee, bool debitAccount) const;
    QString smsSql() const;
    QString taxSql() const;
    void showTax();
    // The line grid's layout for this list and the shown voucher's kind.
    const GridLayoutRow& chooseLayout();
    QString linesSql(const GridLayoutRow& lay) const;
    void showLines(const GridLayoutRow& lay);
    void keyTable();
    // The Edit checks of a voucher dated `date`: after the lock date, inside the working year.
    bool modifiable(const QDate& date) const;
    // The bill-wise rows of the shown invoice against its net amount: true when they show an
    // adjustment or payment (`noRowsCount`: also when there are none and the net is not 0).
    bool billAdjusted(bool noRowsCount) const;
    // A job-work challan sent to the second unit whose inward voucher has pieces taken: refused
    // with the message.
    bool unitCrossChallan() const;
    // The shown header's value of `column` (empty without a voucher).

    void buildCommands();
    void offerCommands();
    bool updateLr();
    bool srchByOrdNo();
    bool updDesp();
    bool ordSrch();
    bool toggleLineInfo();
    bool m_lineInfo = false;
    bool m_rateUpdShown = false;
    QHash<QString, QPushButton*> m_commands;
    QString m_menuid, m_subtype, m_bk1;
    qint64 m_book = 0;
    int m_bktype = 0;
    int m_nongst = 0;
    int m_crdtype = 0;
    bool m_askDbAc = false;
    QDate m_lockdate;
    VoucherFamily m_family;
    qint64 m_euid = 0;
    qint64 m_unitId = 0;
    int m_unitType = 0;
    int m_layout = 0;
    QString m_massmsno, m_agtsmsno;
    QString m_h, m_h2, m_l, m_ld;
    FieldBoard m_board;
    QTabWidget* m_pages;
    mygrid* m_grid;
    mygrid* m_tax;
};

// The list and the search screens it opens.
void registerInvshowScreen();
