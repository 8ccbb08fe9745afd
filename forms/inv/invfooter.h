#pragma once
// The footer of the sales voucher entry: the bill sundries with the TCS choice, the computed
// totals and the tax collected by category on "Amt Calculations", the lorry-receipt details on
// "LR Details". The boxes store nothing: leaving one runs the bill totals by its rule, and the
// totals write the header.
#include "billtotals.h"

#include <QDate>
#include <QObject>
#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;
class mygrid;
class txt;

// The list "Tax Collected Detail": the tax-summary rows of voucher `uid` in `summaryTable` by
// category name, with the taxable amount and the tax; empty for uid 0.
void fillTaxCollected(mygrid* list, const QString& summaryTable, qint64 uid);

class SalesFooter : public QObject {
    Q_OBJECT
public:
    SalesFooter(QWidget* amountPage, QWidget* lrPage, QObject* parent = nullptr);

    // The bill totals of the entry.
    std::function<void()> runTotals;
    // The lines' amount ("Total Amount").
    std::function<Decimal()> totalAmount;
    // Leaving "R/off": the LR page is shown with the focus on the transport list.
    std::function<void()> toLrPage;
    // Yes on "Update Item Detail": the line discounts are set to 0; false when that failed.
    std::function<bool()> clearLineDiscounts;
    // Leaving a typed box of the LR page changed: the bill totals run.
    void watchLrBox(txt* box);

    BillSundries sundries() const;
    // The stored sundries of a voucher; `stored` false for a new one (TCS keeps its choice).
    void setSundries(const BillSundries& s, bool stored);
    // What a run of the totals left.
    void showTotals(const BillTotals& t, int lines);
    void setLineTotals(const Decimal& pcs, const Decimal& meter, const Decimal& amt);
    // The tax summary of voucher `uid` in `summaryTable`.
    void fillTaxList(const QString& summaryTable, qint64 uid);

    // Rules of the boxes when they are left.
    void sundryLeft(txt* box);
    void onPercentLeft();
    void lessPercentLeft();
    // A box of the footer groups (Esc there ends the entry instead of moving).
    bool ownsBox(const QWidget* w) const;

    txt *sst, *onprcnt, *onamt, *forAmt, *less, *othlesspr, *othless, *tpthan, *fret, *insu, *postag, *addamt;
    txt *totless, *totadd, *lstamt, *roff, *netamt, *tcsamt;
    QComboBox* tcsyn;
    QLabel *totBales, *totPcs, *totMeter, *totAmount;
    mygrid* taxList;
    // LR details besides the entry's own boxes.
    txt *grno, *grdt, *weightpcs, *tptfret, *confno, *confdt;

private:
    QVector<txt*> m_boxes;
};
