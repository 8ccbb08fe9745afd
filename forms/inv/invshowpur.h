#pragma once
// The consumables and godown voucher list: one book of consumables purchase bills, purchase
// challans, purchase returns, godown receipts, issues, returns and opening stock, or of a
// consumables sales book, one voucher at a time, on the voucher-list shell. The subtype fixes
// the table family (voucherFamily), the captions, which boxes show and the stepping rule; the
// commands and their checks are the tables of invshowpurcmds.cpp.
#include "fieldboard.h"
#include "linegrid.h"
#include "voucherfamily.h"
#include "voucherlist.h"

#include <QDate>
#include <QHash>

class QLineEdit;
class QTabWidget;
class mygrid;

class invshowpur : public VoucherList {
    Q_OBJECT
public:
    explicit invshowpur(QWidget* parent = nullptr);
    ~invshowpur() override;

    // Takes the hand-over values, the book and the godown; outside the one-voucher modes steps
    // to the book's last voucher.
    void Load();
    // Lays the screen out for its mode and subtype and shows the voucher.
    void Init();
    void showVoucher() override;
    void listLines();
    void refreshTaxSummary();
    void openSearch(int option);

    // "Add (F2)", "Edit (F3)", "Del (F4)": rights, the checks in their order, then the entry or
    // the removal (one transaction). false when refused, answered No or failed.
    bool addVoucher();
    bool editVoucher();
    bool deleteVoucher();
    bool runCommand(const QString& object);
    // F11: the transport bill feed of the shown voucher, in every mode.
    bool billFeed();
    QPushButton* commandButton(const QString& object) const { return m_commands.value(object); }
    // The finds of the find page; false after the message when nothing matched.
    bool findByDate();
    bool findByNumber();

    QString text(const QString& field) const { return m_board.text(field); }
    bool shown(const QString& field) const { return m_board.shown(field); }
    QString caption(const QString& field) const;
    mygrid* grid() const { return m_grid; }
    mygrid* taxGrid() const { return m_tax; }
    int layout() const { return m_layout; }   // the line grid: 1 description, 2 sales of kind 4, 3 the others
    const GridTotals& totals() const { return m_totals; }
    QWidget* purchaseBox() const { return m_purBox; }
    QWidget* reverseBox() const { return m_revBox; }
    QWidget* footerPage() const;

    const VoucherFamily& family() const { return m_family; }
    QString subtype() const { return m_subtype; }
    QString commandMenuId() const;
    qint64 bookId() const { return m_book; }
    qint64 godown() const { return m_gdwn; }
    int bookKind() const { return m_bktype; }
    QDate lockDate() const { return m_lockdate; }
    bool asksDebitAccount() const { return m_askDbAc; }
    bool reverseCharge() const { return m_reverse; }
    // The shown header's value of `column` (empty or 0 without a voucher).
    QString headText(const char* column) const;
    qint64 headInt(const char* column) const;
    bool billAdjusted() const { return billAdjustedElsewhere(headInt("id_mas"), m_book); }
    bool tdsRows() const { return tdsDeducted(m_book); }
    bool tdsChallan() const { return tdsChallanMade(m_book); }
    QLineEdit* findDate = nullptr;
    QLineEdit* findNumber = nullptr;

protected:
    QString commandMenu() const override { return m_menuid; }
    bool voucherShown() const override;
    bool dateGuard() const override;

private:
    void keyTable();
    void buildCommands();
    void offerCommands();
    void putAmounts(const char* prefix);
    QString nameOf(const char* table, qint64 id);

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    qint64 m_gdwn = 0;
    int m_bktype = 0;
    int m_billtype = 1;
    bool m_askDbAc = false;
    bool m_reverse = false;
    QDate m_lockdate;
    VoucherFamily m_family;
    int m_layout = 3;
    GridTotals m_totals;
    Decimal m_sgst, m_cgst, m_igst;
    QHash<QString, QPushButton*> m_commands;
    FieldBoard m_board;
    QTabWidget* m_pages;
    mygrid* m_grid;
    mygrid* m_tax;
    QWidget* m_purBox;
    QWidget* m_revBox;
    QWidget* m_etaxBox;
    QWidget* m_transport;
};

// The list at forms\inv\invshowpur; supplier notes of consumables books open on the notice that
// the function is not part of this system.
void registerInvshowpurScreen();
