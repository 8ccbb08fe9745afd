#pragma once
// The interest memo list: one memorandum debit note of an SDR book at a time, on the voucher-list
// shell. It steps and finds memos, opens the memo entry for Add and Edit, deletes memos, hands
// them to the memo printing, and records in place what became of a memo (received in full or in
// two parts, cancelled, settled, a remark). The memo records are data/memo.
#include "fieldboard.h"
#include "memo.h"
#include "voucherlist.h"

#include <QVariantHash>

class QCheckBox;
class mygrid;
class txt;

class drshow : public VoucherList {
    Q_OBJECT
public:
    explicit drshow(QWidget* parent = nullptr);
    ~drshow() override;

    // Takes the menu id, book, subtype and mode, reads the book and shows the last memo (or, in
    // ledger-edit mode, the one handed over).
    void Load();
    void showVoucher() override;

    // "Add (F2)", "Edit (F3)", "Del (F4)"; false when refused, answered No or failed.
    bool addMemo();
    bool editMemo();
    bool deleteMemo();
    // The finds of the find page; false after their message when nothing matched.
    bool findByDate();
    bool findByNumber();
    // "Advance Search" and its keys: 1 by number, 2 by date, 3 by party.
    void openSearch(int option);
    void printMemo();
    void userDetail();
    void bulkSettle();
    // Stores one field of the receipt box from what the box shows (Enter in an amount or the
    // remark, a click on a mark). False when nothing was stored.
    bool record(MemoMark field);

    QString text(const QString& field) const { return m_board.text(field); }
    bool shown() const;
    mygrid* grid() const { return m_grid; }

    QCheckBox* plainBox;
    txt* cashBox;
    txt* recDateBox;
    QCheckBox* cancelBox;
    QCheckBox* settleBox;
    txt* paidRemBox;
    txt* part1Box;
    txt* part1DateBox;
    txt* part2Box;
    txt* part2DateBox;
    txt* findDate;
    txt* findNumber;
    QPushButton* btnFindDate;
    QPushButton* btnFindNumber;
    QPushButton* btnAdvance;
    QPushButton* btnUserDetail;
    QPushButton* btnBulk;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString head(const char* column) const;
    Decimal headNum(const char* column) const;
    bool headFlag(const char* column) const;
    void showReceipt();
    void afterRecord(MemoMark field, bool on);
    void showTotals(const MemoLines& lines, bool plain);
    bool refuseGenerated() const;
    bool showMatch(const QString& match, const QString& notFound);
    void bookHandOver() const;

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    FieldBoard m_board;
    mygrid* m_grid = nullptr;
    QVariantHash m_row;     // the shown memo's header row
};

void registerDrshowScreen();
