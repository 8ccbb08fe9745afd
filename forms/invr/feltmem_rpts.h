#pragma once
// The felt memo reports menu: the inward, stock and monthly stock registers, the challan
// registers and the charge summaries of the felt memo side.
#include "reportmenu.h"
#include "reportscreen.h"
#include "xmlobj.h"

#include <QHash>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class dropdownlst;

class feltmem_rpts : public ReportMenu {
    Q_OBJECT
public:
    explicit feltmem_rpts(QWidget* parent = nullptr);
};

// "Party Wise Inward Register": the inward lines of the PHR and PJR books with the pieces
// dispatched on challans made from them (whenever dated), due, dispatched or all.
class feltmem_inward : public ReportScreen {
    Q_OBJECT
public:
    explicit feltmem_inward(QWidget* parent = nullptr);
    QButtonGroup* options() const { return m_options; }
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* party() const { return m_party; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_options;
    QCheckBox* m_partyWise;
    dropdownlst* m_party;
    xmlobj m_rep;
};

// "Stock Register": each inward line of the grey purchase, PHR and PJR books with the challan
// lines made from it up to the range's end.
class feltmem_in_out_stk : public ReportScreen {
    Q_OBJECT
public:
    explicit feltmem_in_out_stk(QWidget* parent = nullptr);
    // Its two statements: the inward lines of the range, and the challan lines made from them up
    // to the range's end, the books of the inward lines read first (none when that read failed).
    QStringList selections() const;
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* party() const { return m_party; }
    // The register drawn into `rep` without writing the workbook: false when the run failed or
    // found nothing (the clerk told).
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    Outcome draw(xmlobj& rep);
    QCheckBox* m_partyWise;
    dropdownlst* m_party;
};

// "Stock Summary": opening, inward, outward and balance pieces month by month.
class feltmem_stk_sum : public ReportScreen {
    Q_OBJECT
public:
    explicit feltmem_stk_sum(QWidget* parent = nullptr);

protected:
    Outcome run(bool view) override;

private:
    xmlobj m_rep;
};

struct StockMonth {
    QString label;      // "Apr - 2023"
    Decimal opening, inward, outward, balance;
};
// The month walk from `from`: each month's period from the later of `from` and its first day to
// its last day, while it starts on or before `to`; `inward` and `outward` by "YYYYMM". A month
// with a zero opening and no movement gets no row.
QVector<StockMonth> stockMonths(const QDate& from, const QDate& to, const Decimal& opening, const QHash<QString, Decimal>& inward,
                                const QHash<QString, Decimal>& outward);

// "Charge Wise Summary" and "Party Wise Charge Summary": the challan lines' pieces and amounts
// (stock-only lines never) by process charge and bill rate, or by party with one column per pack.
class FeltChargeSummary : public ReportScreen {
    Q_OBJECT
public:
    FeltChargeSummary(const char* name, const char* caption, bool partyWise, QWidget* parent = nullptr);
    QCheckBox* allBooks() const { return m_allBooks; }
    dropdownlst* book() const { return m_book; }
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* party() const { return m_party; }
    QCheckBox* chargeWise() const { return m_chargeWise; }
    dropdownlst* charge() const { return m_charge; }

protected:
    Outcome run(bool view) override;
    // The lines' filter of the screen's choices.
    QString filter() const;
    // The book's name and the separator before the period, with a single book.
    QString bookPrefix(const char* separator) const;

    QCheckBox* m_allBooks;
    dropdownlst* m_book;
    QCheckBox* m_partyWise = nullptr;
    dropdownlst* m_party = nullptr;
    QCheckBox* m_chargeWise = nullptr;
    dropdownlst* m_charge = nullptr;
    bool m_byParty;
    xmlobj m_rep;
};

class feltmem_challansumm : public FeltChargeSummary {
    Q_OBJECT
public:
    explicit feltmem_challansumm(QWidget* parent = nullptr) : FeltChargeSummary("feltmem_challansumm", "Charge Wise Summary", false, parent) {}
};

class feltmem_challansumm_mas_wise : public FeltChargeSummary {
    Q_OBJECT
public:
    explicit feltmem_challansumm_mas_wise(QWidget* parent = nullptr)
        : FeltChargeSummary("feltmem_challansumm_mas_wise", "Party Wise Charge Summary", true, parent) {}
};

// A challan line of the two challan registers as fetched.
struct MemoChallanLine {
    qint64 uid = 0, party = 0, pack = 0;
    QString date, psno, name, address, product, process;
    Decimal pcs, cut, price;
    QString inward, inwardDate, bn, bndate;
};
// The thirteen cells of a register row; the challan's own cells only on its first row.
QVariantList memoChallanCells(const MemoChallanLine& l, bool first);

// "SALES CHALLAN REGISTER" of pending or billed challans, or their pieces by process.
class feltmem_saleschallan : public ReportScreen {
    Q_OBJECT
public:
    explicit feltmem_saleschallan(QWidget* parent = nullptr);
    QComboBox* type() const { return m_type; }
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* party() const { return m_party; }
    QCheckBox* summaryOnly() const { return m_summary; }
    QCheckBox* stockOnly() const { return m_stock; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    QComboBox* m_type;
    QCheckBox* m_partyWise;
    dropdownlst* m_party;
    QCheckBox* m_summary;
    QCheckBox* m_stock;
    xmlobj m_rep;
};

// The challan register: filtered by party, charge, book, stock marking and billing, with
// sub-totals per day or per party.
class feltmem_challan : public ReportScreen {
    Q_OBJECT
public:
    explicit feltmem_challan(QWidget* parent = nullptr);
    QCheckBox* partyWise() const { return m_partyWise; }
    dropdownlst* party() const { return m_party; }
    QCheckBox* chargeWise() const { return m_chargeWise; }
    dropdownlst* charge() const { return m_charge; }
    QCheckBox* bookWise() const { return m_bookWise; }
    dropdownlst* book() const { return m_book; }
    QCheckBox* stockOnly() const { return m_stock; }
    QCheckBox* partyOrder() const { return m_partyOrder; }
    QCheckBox* pendingOnly() const { return m_pending; }

protected:
    Outcome run(bool view) override;

private:
    QCheckBox *m_partyWise, *m_chargeWise, *m_bookWise, *m_stock, *m_partyOrder, *m_pending;
    dropdownlst *m_party, *m_charge, *m_book;
    xmlobj m_rep;
};

void registerFeltMemoReportScreens();
