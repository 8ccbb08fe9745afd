#pragma once
// The felt finish party report list: one report of a felt report book at a time, read-only, on
// the voucher-list shell; it steps, finds by date or number, and adds, edits and deletes
// reports through the report entry. The reports and their saves are data/sales/feltreports.
#include "fieldboard.h"
#include "voucherlist.h"

class QLabel;
class mygrid;
class txt;

class invfeltrpt : public VoucherList {
    Q_OBJECT
public:
    explicit invfeltrpt(QWidget* parent = nullptr);
    ~invfeltrpt() override;

    // Takes the menu, book and subtype, reads the book and moves to its last report.
    void Load();
    void showVoucher() override;
    // "Add (F2)", "Edit (F3)", "Del (F4)"; false when refused, answered No or failed.
    bool addReport();
    bool editReport();
    bool deleteReport();
    // The finds of the find area; false after their message when nothing matched.
    bool findByDate();
    bool findByNumber();

    QString text(const QString& field) const { return m_board.text(field); }
    mygrid* grid() const { return m_grid; }
    qint64 bookId() const { return m_book; }
    txt* findDate;
    txt* findNumber;
    QPushButton* btnFindDate;
    QPushButton* btnFindNumber;

private:
    void totals();
    bool showMatch(const QString& match, const QString& notFound);
    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    FieldBoard m_board;
    mygrid* m_grid = nullptr;
};

void registerInvfeltrptScreen();
// The list, the entry, its line window and the invoice generation; the claims and discount
// vouchers.
void registerFeltReportScreens();
