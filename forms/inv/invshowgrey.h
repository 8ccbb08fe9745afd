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
class QTabWidget;
class mygrid;

class invshowgrey : public VoucherList {
    Q_OBJECT
public:
    explicit invshowgrey(QWidget* parent = nullptr);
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
    // "Edit (F3)" and "Add (F2)": the grey voucher entry on the shown voucher or a new one.
    void editVoucher();
    void addVoucher();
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

private:
    void keyTable();
    // The grey voucher entry's hand-over values, then the entry.
    void openEntry(bool add);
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

// The list at forms\inv\invshowgrey, and the two lists it serves besides (new-posting grey
// books and grey deals).
void registerInvshowgreyScreen();
