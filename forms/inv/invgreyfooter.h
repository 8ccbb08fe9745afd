#pragma once
// "Amt Calculations" of the grey and job-work voucher entry: the bill's deductions and
// additions with the fold and discount percentages (the block shown for purchases, challans
// and notes), TCS, the computed tax, round-off, net amount and bill difference, the line
// totals and the tax collected by category. The boxes store nothing: leaving a changed one runs
// the entry's calculation, which writes the header.
#include "greytotals.h"

#include <QObject>
#include <functional>

class QLabel;
class QWidget;
class mygrid;
class txt;

class GreyAmountPage : public QObject {
    Q_OBJECT
public:
    GreyAmountPage(QWidget* page, QObject* parent = nullptr);

    // The entry's calculation.
    std::function<void()> runTotals;
    // Leaving "TCS": the transport page with the focus on the transporter list.
    std::function<void()> toLrPage;

    // The block of amounts (purchases, challans and notes) and "Bill Diff." shown or hidden.
    void applySubtype(bool block, bool billDiff);
    GreyFooter footer() const;
    // A new voucher: every amount 0 (the percentages too for a purchase); R/off keeps its value.
    void clearForNew(bool percents);
    // A stored voucher: its amounts (the percentages for a purchase), the tax and net amount,
    // the bill difference and the totals of less and add; R/off 0 until the first calculation.
    void showStored(const GreyFooter& f, bool percents, const Decimal& lstamt, const Decimal& netamt, const Decimal& billamt);
    // What a calculation left: the derived fold and discount, tax, R/off, net and difference.
    void showTotals(const GreyTotals& t);
    void setLineTotals(int bales, const Decimal& pcs, const Decimal& meter, const Decimal& amt);
    // "Bill Diff." as last shown, when the subtype shows it (else 0).
    Decimal billDiff() const { return m_billDiffShown ? m_billDiff : Decimal(); }
    // The tax summary rows of voucher `uid` in `summaryTable`; none for 0.
    void fillTaxList(const QString& summaryTable, qint64 uid);

    QWidget* purdtl;
    txt *sst, *tplamt, *slamt, *foldper, *foldamt, *discper, *discount, *less;
    txt *postag, *forwd, *fret, *insu, *checking, *packing, *asso, *commiti, *addamt, *tcsamt;
    txt *totless, *totadd, *lstamt, *roff, *netamt, *bnd;
    QLabel *bndCaption, *totBales, *totPcs, *totMeter, *totAmount;
    mygrid* taxList;

private:
    void showBillDiff(const Decimal& d);
    Decimal m_billDiff;
    bool m_billDiffShown = false;
};
