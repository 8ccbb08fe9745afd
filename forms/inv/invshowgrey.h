#pragma once
// The grey and job-work voucher list: one book of grey purchases, challans, notes, job
// receipts, despatches, returns, openings, unit challans or deals, one voucher at a time, on
// the voucher-list shell. The book's table family comes from voucherFamily(); the header
// boxes, their labels, the status captions and the line layouts are the tables of the .cpp.
#include "fieldboard.h"
#include "linegrid.h"
#include "voucherfamily.h"
#include "voucherlist.h"

#include <QDate>
#include <QHash>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class mygrid;

class invshowgrey : public VoucherList {
    Q_OBJECT
public:
    // `fifoDespatch`: the list of unit despatches by the FIFO method (its own entry, grid,
    // checks and removal; lines that name no received line). `lotDespatch`: the same list for
    // despatches lot by lot (lines drawn from received lots, whose pieces a delete gives back,
    // and the meter report of a despatched line).
    explicit invshowgrey(QWidget* parent = nullptr, bool fifoDespatch = false, bool lotDespatch = false);
    bool fifoDespatch() const { return m_fifo; }
    bool lotDespatch() const { return m_lot; }
    ~invshowgrey() override;

    // Takes the hand-over values and the book, and outside the drill-down modes steps to the
    // book's last voucher.
    void Load();
    // Lays the screen out for its mode and subtype and fills it.
    void Init();
    // Fills the whole view for invuid().
    void showVoucher() override;
    // Lists the lines of the shown voucher and their totals.
    void listLines();
    void refreshTaxList();
    // Opens the voucher search on `option`; it shows what it finds in this list.
    void openSearch(int option);
    // "Add (F2)": rights, then the grey voucher entry on a new voucher (the open sets traced
    // before and after); the list then shows the voucher the entry left in currentUid21.
    bool addVoucher();
    // "Edit (F3)": the edit checks in order, then the entry on the shown voucher. false when
    // refused or answered No.
    bool editVoucher();
    // "Del (F4)": the delete checks in order, then the voucher with what it owns in one
    // transaction; the list then shows the book's voucher before it. false when refused,
    // answered No or failed (the message shown, nothing changed).
    bool deleteVoucher();
    // "Generate GD": the despatch of the shown received voucher, then its lines again.
    bool generateGd();
    // The printing screen of the shown voucher's date.
    QString printScreen() const;
    // Ctrl+F6 on unit challans: the shown challan and its lines lose their bill in one
    // transaction. false when refused or failed.
    bool unlinkChallan();
    // Ctrl+F12 on unit challans: after the delete-level rights, edits of billed challans pass
    // while the list is open; then "Edit (F3)".
    bool editBilledChallan();
    bool billedEditAllowed() const { return m_slipeditbillgen; }
    // The finds of the Find page; false after the message when nothing matched.
    bool findByDate();
    bool findByNumber();
    bool findByLot();
    // Runs the command whose button has the object name `object`.
    bool runCommand(const QString& object);
    QPushButton* commandButton(const QString& object) const { return m_commands.value(object); }
    QLineEdit* findDate = nullptr;
    QLineEdit* findNumber = nullptr;
    QLineEdit* findLot = nullptr;
    // The shown header's value of `column` (empty or 0 without a voucher).
    QString headText(const char* column) const;
    qint64 headInt(const char* column) const;
    bool costCentre() const { return m_costcenter; }
    bool jobStock3() const { return m_jst3; }
    qint64 bookId() const { return m_book; }
    int autogen() const { return m_family.autogen; }
    // The pieces of the shown voucher's lines taken by despatches.
    Decimal despatchedPieces() const;
    // The edit and delete checks that read the server.
    bool billAdjusted() const;
    bool tdsDeducted() const;
    bool tdsChallan() const;
    QString processChallans() const;
    bool linkedToLaterDocuments() const;
    bool generatedChallanBilled() const;
    // Ctrl+F10 on a job receipt: the settlement screen, then the voucher it returns to.
    void settle();
    // "Srv. Tax (F11)": the transport bill feed of the book.
    void billFeed();
    QPushButton* btnSrvTax = nullptr;

    QString text(const QString& field) const { return m_board.text(field); }
    bool shown(const QString& field) const { return m_board.shown(field); }
    bool checked(const QString& box) const;
    bool checkShown(const QString& box) const;
    mygrid* grid() const { return m_grid; }
    mygrid* taxGrid() const { return m_tax; }
    int layout() const { return m_layout; }
    const VoucherFamily& family() const { return m_family; }
    QString subtype() const { return m_subtype; }
    int bookKind() const { return m_bktype; }
    QDate lockDate() const { return m_lockdate; }
    qint64 euid() const { return m_euid; }
    const GridTotals& totals() const { return m_totals; }
    // The line grid's text at `row`, `col` (0-based).
    QString cell(int row, int col) const;

    QWidget* footerPage() const;
    QTabWidget* pages() const { return m_pages; }

protected:
    QString commandMenu() const override { return m_menuid; }
    bool voucherShown() const override;
    bool dateGuard() const override;

private:
    void keyTable();
    void buildCommands();
    void offerCommands();
    // The grey voucher entry's hand-over values, then the entry.
    bool openEntry(bool add);
    bool m_slipeditbillgen = false;
    bool m_fifo = false;
    bool m_lot = false;
    QHash<QString, QPushButton*> m_commands;
    void openLink(const QString& module);
    QString name(const char* table, qint64 id);

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    int m_bktype = 0;
    int m_crdtype = 0;
    // The settings that shape the list, read when it loads.
    bool m_costcenter = false, m_jst3 = false, m_clrdyestk = false;
    QDate m_lockdate;
    VoucherFamily m_family;
    qint64 m_euid = 0;
    int m_layout = 0;
    GridTotals m_totals;
    QHash<QString, QString> m_names;   // "table:id" -> name, for one fill
    FieldBoard m_board;
    QHash<QString, QString> m_firstCaptions;   // the captions of the boxes whose label changes
    QHash<QString, QCheckBox*> m_checks;
    QTabWidget* m_pages;
    mygrid* m_grid;
    mygrid* m_tax;
    QWidget* m_billPanel;
    QWidget* m_rptBox;
};

// The list at forms\inv\invshowgrey, and the lists it serves besides (new-posting grey
// books, grey deals, and unit despatches by the FIFO method at forms\inv\invshowgrey_pgu_fifo
// and lot by lot at forms\inv\invshowgreypgu).
void registerInvshowgreyScreen();
