#pragma once
// The felt finish party report list: one report of a felt report book at a time, read-only, on
// the header list base; it steps, finds by date or number, and adds, edits and deletes
// reports through the report entry. The reports and their saves are data/sales/feltreports.
#include "headerlist.h"

class QLabel;
class mygrid;
class txt;

class invfeltrpt : public HeaderListBase {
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

    qint64 bookId() const { return m_book; }
    txt* findDate;
    txt* findNumber;
    QPushButton* btnFindDate;
    QPushButton* btnFindNumber;

protected:
    QString entryModule() const override { return QStringLiteral("forms\\inv\\invfeltrptadd"); }
    void entryOpening(HandOver& h, bool add) override;

private:
    void totals();
};

void registerInvfeltrptScreen();
// The list, the entry, its line window and the invoice generation; the claims and discount
// vouchers.
void registerFeltReportScreens();
