#pragma once
// The yarn agency's voucher list: one book of a principal's sales invoices, credit or debit
// notes or trading orders, one voucher at a time, on the voucher-list shell. Its vouchers are
// added and edited by the agency voucher entry.
#include "decimal.h"
#include "fieldboard.h"
#include "voucherfamily.h"
#include "voucherlist.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class mygrid;
struct GridLayoutRow;

class ag_invshow : public VoucherList {
    Q_OBJECT
public:
    explicit ag_invshow(QWidget* parent = nullptr);
    ~ag_invshow() override;

    // Takes the hand-over values, the book and its family, the mode; false when the book cannot
    // be read (said why).
    bool Load();
    // Lays the screen out for the mode and subtype and shows the voucher.
    void Init();
    void showVoucher() override;

    // "Search By Date" and "Search By Inv.No": false with the message when nothing matched.
    bool findByDate();
    bool findByNumber();
    void openSearch(int option);
    bool addVoucher();
    // Edit: rights, a voucher shown, an order not fully despatched; the entry, traced around.
    bool editVoucher();
    // Delete: rights, the order and receipt checks, the question, then the voucher with all it
    // owns in one transaction; the voucher before it is shown. false when refused or failed.
    bool deleteVoucher();
    bool runCommand(const QString& object);
    QPushButton* commandButton(const QString& object) const { return m_commands.value(object); }

    QString text(const QString& field) const { return m_board.text(field); }
    bool shown(const QString& field) const { return m_board.shown(field); }
    mygrid* grid() const { return m_grid; }
    mygrid* taxGrid() const { return m_tax; }
    QString subtype() const { return m_family.subtype; }
    qint64 bookId() const { return m_book; }
    const VoucherFamily& family() const { return m_family; }
    QString headText(const char* column) const;
    Decimal headNum(const char* column) const;
    bool headFlag(const char* column) const;
    QLineEdit* findDate;
    QLineEdit* findNumber;
    QPushButton* btnAdvance;
    QPushButton* btnUpdateLr;

protected:
    QString commandMenu() const override { return m_menuid; }
    bool voucherShown() const override;

private:
    void addField(QWidget* page, const QString& name, const QString& caption);
    // The header with its names, the tax rows and the lines of the voucher shown, in one text.
    void readVoucher();
    const GridLayoutRow& lineLayout() const;
    void showLines();
    void showTotals();
    void showTaxSummary();
    void keyTable();
    // The order's pending quantity (pcs less pcsr over its lines): none when it has no lines or
    // the read failed (the failure shown).
    bool orderFullyDespatched(bool* failed) const;
    // Others' bill-wise rows on the shown invoice's party, number and date.
    bool receiptsAdjusted() const;

    QString m_menuid;
    qint64 m_book = 0;
    VoucherFamily m_family;
    FieldBoard m_board;
    QTabWidget* m_pages;
    mygrid* m_grid;
    mygrid* m_tax;
    QHash<QString, QPushButton*> m_commands;
};

void registerAgInvshowScreen();
