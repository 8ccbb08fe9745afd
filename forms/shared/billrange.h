#pragma once
// The report screens that choose sales invoices by a date range and a range of bill numbers
// over every sales book and branch ("Inv. From", "Inv. To"). Leaving the To date box proposes
// the lowest and highest bill number of the period in place of the range check; the dates
// themselves are never tested, so an inverted range selects nothing.
#include "reportscreen.h"
#include <QVector>

class txt;
class QWidget;

// A box of a whole number of up to 10 digits, starting at 0 (the ranges of bills and bales).
txt* wholeNumberBox(QWidget* parent, const char* name);
// The two numbers of the first row of `sql` (a MIN and a MAX); a refused statement is said and
// gives false.
bool readLowHigh(const QString& sql, qint64* low, qint64* high);

class BillRangeScreen : public ReportScreen {
    Q_OBJECT
public:
    explicit BillRangeScreen(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    txt* billFrom() const { return m_from; }
    txt* billTo() const { return m_to; }
    qint64 fromBill() const;
    qint64 toBill() const;
    // The lowest and highest bill number of the invoices dated within the range (0 and 0 when
    // there are none).
    void fillBillRange();

    // A bill number text read as an unsigned number: its leading digits, 0 when it has none.
    static QString billNumberSql(const QString& column);
    // The condition choosing the invoices of `alias` (tslsh) by the screen's dates and bills.
    QString invoiceCondition(const QString& alias) const;

protected:
    // Refuses an inverted bill range (the cursor goes into "Inv. From"); true when it stands.
    bool billRangeStands();

private:
    txt* m_from;
    txt* m_to;
};
