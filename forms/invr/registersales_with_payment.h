#pragma once
// The collection book: the trading sales bills of a period over one or several firms, party by
// party or in bill order, each bill with its qualities, sundries, tax and net amount beside every
// payment and adjustment recorded against it in the bill-wise outstanding, each party block with
// its totals, due and amount-weighted average days of payment. Bills and lines of the marked
// firms come in one UNION ALL; a firm's payments, sundries, tax and credits in one grouped read
// each, joined here. The filter box's run rows are removed when the run ends.
#include "decimal.h"
#include "reportscreen.h"
#include <QDate>
#include <QVector>

class QButtonGroup;
class RegisterFilters;
class dropdownlst;
class lbl;
class xmlobj;

// The average days of payment of a block: (Σ N·(E − b + 1) − Σ a·(E − p + 1)) ÷ Σ N over the bills
// with receipts, rounded to a whole number half away from zero; 0 when no bill had receipts.
struct PaymentDays {
    Decimal billSum, receiptSum, netSum;
    // A bill of net `net` dated `billDate`, with its receipts (amount, date); E is `periodEnd`.
    void addBill(const Decimal& net, const QDate& billDate, const QVector<QPair<Decimal, QDate>>& receipts, const QDate& periodEnd);
    Decimal average() const;
    void add(const PaymentDays& o);
};

class registersales_with_payment : public ReportScreen {
    Q_OBJECT
public:
    explicit registersales_with_payment(QWidget* parent = nullptr);
    ~registersales_with_payment() override;

    QButtonGroup* order() const { return m_order; }
    RegisterFilters* filters() const { return m_filters; }
    lbl* statusLine() const { return m_status; }
    dropdownlst* firmList() const { return m_firmPick; }
    // The firm list (MixDBList) rebuilt: the current company alone, or with "Mix Firm" every row of
    // mixrpt and the current company when it is not there; every row marked.
    void rebuildFirms();
    // Marks or unmarks a firm of the list by its code (the Space key on its row does the same).
    void markFirm(const QString& fcode, bool marked);
    // The register's cells drawn into `rep` without writing the workbook: false when the run was
    // refused or found nothing (said as View says it).
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    Outcome draw(xmlobj& rep);
    QButtonGroup* m_order;
    RegisterFilters* m_filters;
    dropdownlst* m_firmPick;
    lbl* m_status;
};
