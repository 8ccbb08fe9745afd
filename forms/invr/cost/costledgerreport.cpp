/*
 * Lays out stock ledgers in the report writer. start() sets up the page, the columns and the head,
 * and has to run before any line is written. writePieceLedger() then walks the rows once, keeping
 * a running balance beside the column totals, and closes with totalLines(). The rows must arrive
 * in ledger order, as each balance builds on the line before.
 */
#include "costledgerreport.h"
#include "analysisframe.h"
#include "dates.h"

namespace costrpt {

QString period(const QDate& from, const QDate& to)
{
    return QStringLiteral("FROM: ") + analysis::longDate(from) + QStringLiteral("  UPTO: ") + analysis::longDate(to);
}

void start(xmlobj& rep, const QStringList& headings, const QString& title, const QString& period, const QList<int>& widths,
           bool landscape)
{
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.autofitcols = true;
    rep.autofitrows = true;
    rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        // A column without its own width gets 70; colidx numbers the columns from 1 while colhdng1
        // is indexed from 0.
        rep.colidx.append({QString::number(i + 1), QString::number(widths.value(i, 70))});
        rep.colhdng1[i] = headings[i];
    }
    rep.hdng = title;
    rep.hdng1 = period;
    rep.pg_head();
}

void totalLines(xmlobj& rep, const QVector<QMap<int, QVariant>>& lines)
{
    QVariantList* rows[] = {&rep.xmlrow1, &rep.xmlrow2, &rep.xmlrow3, &rep.xmlrow4};
    // There are four row buffers to fill, so a fifth line and later ones are dropped.
    for (int k = 0; k < lines.size() && k < 4; ++k) {
        rep.clearList(*rows[k]);
        // Keys count from 1 and cells from 0: key 3 fills index 2.
        for (auto it = lines[k].cbegin(); it != lines[k].cend(); ++it) (*rows[k])[it.key() - 1] = it.value();
    }
    rep.nolnprint = int(std::min<qsizetype>(lines.size(), 4));
    rep.pg_ftline();
}

void writePieceLedger(xmlobj& rep, const std::vector<LedgerRow>& rows, const QStringList& headings, bool bnFirst,
                      const QString& title, const QString& period)
{
    start(rep, headings, title, period, {70, 70, 70, 70, 70, 70, 180});
    Decimal bal, opn, in, out;
    for (const LedgerRow& r : rows) {
        if (r.opnpcs.isZero() && r.inpcs.isZero() && r.outpcs.isZero()) continue;
        // From a balance of 10, a row with no opening, 5 in and 3 out shows 12.
        bal = bal + r.opnpcs + r.inpcs - r.outpcs;
        opn = opn + r.opnpcs;
        in = in + r.inpcs;
        out = out + r.outpcs;
        rep.writeLine({c8toc8(r.date), bnFirst ? r.bn : r.baleno, bnFirst ? r.baleno : r.bn, num(r.inpcs), num(r.outpcs), num(bal),
                       r.masname.trimmed() + QStringLiteral(", ") + r.mascity.trimmed()});
    }
    // bal now holds the closing balance, which equals opn + in - out.
    totalLines(rep, {{{1, QStringLiteral("Total")}, {3, num(opn)}, {4, num(in)}, {5, num(out)}, {6, num(bal)}}});
}

} // namespace costrpt
