#pragma once
// The felt memo report list: one memo report of a sales book at a time, read-only, on the
// voucher-list shell; it steps, finds by date or number, generates a report through the entry
// feltmem_rptgenadd, deletes one (detaching its challan lines) and writes the shown report as a
// workbook with a column of than per process. The saves are data/sales/feltmemo.
#include "fieldboard.h"
#include "voucherlist.h"

class mygrid;
class txt;
class xmlobj;

class feltmem_rptgen : public VoucherList {
    Q_OBJECT
public:
    explicit feltmem_rptgen(QWidget* parent = nullptr);
    ~feltmem_rptgen() override;

    void Load();
    void showVoucher() override;
    // "Add (F2)", "Del (F4)", "Report"; false when refused, answered No or failed.
    bool addReport();
    bool deleteReport();
    bool writeReport();
    bool findByDate();
    bool findByNumber();

    QString text(const QString& field) const { return m_board.text(field); }
    mygrid* grid() const { return m_grid; }
    const xmlobj* report() const { return m_rep.get(); }
    txt* findDate;
    txt* findNumber;
    QPushButton* btnFindDate;
    QPushButton* btnFindNumber;

private:
    void totals();
    bool showMatch(const QString& match, const QString& notFound);
    qint64 m_book = 0;
    FieldBoard m_board;
    mygrid* m_grid = nullptr;
    std::unique_ptr<xmlobj> m_rep;
};

// Fills `rep` with the workbook of memo report `report` (page set-up, titles, rows, total);
// false when its rows cannot be read.
bool buildMemoReport(qint64 report, xmlobj& rep);

void registerFeltMemoScreens();
