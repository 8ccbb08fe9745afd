/*
 * Builds the running stock ledger of one party and product at one place from a single UNION ALL of
 * movement rows. readStageBooks first fetches the book ids and stage facts, movesSql turns them
 * into the statement for the place, and buildStageLedger splits the rows into opening and listed
 * lines, sorts them and runs the balance. For transit and stage ledgers the opening comes from
 * getTransitBal or getStageBal, so the movement terms here and the terms of those functions must
 * select the same rows. The final despatch has no such function and derives its opening from its
 * own earlier rows.
 */
#include "stageledger.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include "stockbal.h"
#include "stockterms.h"
#include <QDate>
#include <algorithm>

using namespace stockterms;

namespace {

// Appends the first column of each row. False means the read was refused, which keeps an empty
// book set apart from a failed one.
bool readIds(Connection* c, const QString& sql, QList<qint64>* ids)
{
    return c->forEachRow(sql, [ids](const RawRow& r) { ids->append(r.integer(0)); }) >= 0;
}

// A selected movement with its whole reference (the opening marks read all of it).
struct Move {
    QString date, ref, baleno;
    Decimal in, out;
    int kind = 1;
    bool retgoods = false;
};

// Dates are YYYYMMDD text, so comparing the strings compares the days. A blank `a` sets no bound
// and gives way to `b`.
QString laterOf(const QString& a, const QString& b) { return a.trimmed().isEmpty() || b > a ? b : a; }

// The movement statements of the place, every one for the party and product.
QString movesSql(const StageLedgerQuery& q, const StageBooks& b, const QString& when)
{
    const QString party = tin(q.party), prd = tin(q.product);
    const QString cse = inIds(QStringLiteral("l.id_mbook"), b.cse);
    const QString own = QStringLiteral("l.id_mas=%1 AND l.id_mprd=%2 AND %3").arg(party, prd, when);
    // All the SELECTs must deliver these seven columns in this order, because buildStageLedger
    // reads them by position: date, reference, bale, in, out, kind, returned mark.
    const QString cols = QStringLiteral("l.`date`, l.bn, l.baleno, %1, %2, %3, %4");
    const auto line = [&](const QString& in, const QString& out, int kind, const QString& ret) {
        return cols.arg(in, out, QString::number(kind), ret);
    };
    QStringList parts;
    switch (q.place) {
    case StagePlace::Transit:
        parts << QStringLiteral("SELECT %1 FROM tpurl l WHERE l.id_mas2=%2 AND l.id_mprd=%3 AND %4 AND %5")
                     .arg(line(QStringLiteral("l.pcs"), QStringLiteral("0"), 1, QStringLiteral("0")), party, prd,
                          inIds(QStringLiteral("l.id_mbook"), b.purchase), when);
        // Arrival at the first stage ends the transit, so the receipts booked on that one stage
        // row go out here.
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l WHERE %2 AND l.id_mstage=%3 AND %4")
                     .arg(line(QStringLiteral("0"), QStringLiteral("l.pcs"), 2, QStringLiteral("0")), own, tin(b.firstInRow), cse);
        break;
    case StagePlace::Stage: {
        const QString in = stageRows(1, q.stageNo), out = stageRows(2, q.stageNo);
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l WHERE %2 AND %3 AND l.id_mstage IN %4")
                     .arg(line(QStringLiteral("l.pcs"), QStringLiteral("0"), 1, QStringLiteral("0")), own, cse, in);
        // A line also comes in when its header, with chtype 1, names an inward row of this stage
        // as the stage it goes out to; the line itself may carry another stage's row.
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l JOIN tjcstk h ON h.uid=l.uid WHERE %2 AND %3 AND h.chtype=1 AND h.id_mstage_out IN %4")
                     .arg(line(QStringLiteral("l.pcs"), QStringLiteral("0"), 1, QStringLiteral("0")), own, cse, in);
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l WHERE %2 AND %3 AND l.id_mstage IN %4")
                     .arg(line(QStringLiteral("0"), QStringLiteral("l.pcs"), 2, QStringLiteral("0")), own, cse, out);
        // Sales challans take cloth out at the last stage only.
        if (q.stageNo == b.lastStage)
            parts << QStringLiteral("SELECT l.`date`, l.psno, l.baleno, 0, l.pcs, 2, 0 FROM topenl l WHERE %1 AND %2")
                         .arg(own, inIds(QStringLiteral("l.id_mbook"), b.sales));
        break;
    }
    case StagePlace::FinalDespatch: {
        // References are matched as typed, letter case included.
        const QString op = QStringLiteral("LOCATE('OP', BINARY l.bn)>0");
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l WHERE %2 AND %3 AND l.id_mstage IN %4")
                     .arg(line(QStringLiteral("l.pcs"), QStringLiteral("0"), 1, QStringLiteral("l.retgoods")), own, cse, stageRows(1, 1));
        // Stage-2 inward lines count only with "OP" in the reference, and here from any book: the
        // condition on the CSE books is left out.
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l WHERE %2 AND l.id_mstage IN %3 AND %4")
                     .arg(line(QStringLiteral("l.pcs"), QStringLiteral("0"), 1, QStringLiteral("l.retgoods")), own, stageRows(1, 2), op);
        // Both cases sit in one statement under OR, so a returned line that meets both goes out
        // once; two SELECTs under UNION ALL would take it twice.
        parts << QStringLiteral("SELECT %1 FROM tjcstkl l WHERE %2 AND l.retgoods=1 AND ((%3 AND l.id_mstage IN %4) OR %5)")
                     .arg(line(QStringLiteral("0"), QStringLiteral("l.pcs"), 2, QStringLiteral("l.retgoods")), own, cse, stageRows(2, 1), op);
        parts << QStringLiteral("SELECT l.`date`, l.psno, l.baleno, 0, l.pcs, 2, 0 FROM topenl l WHERE %1 AND %2")
                     .arg(own, inIds(QStringLiteral("l.id_mbook"), b.sales));
        break;
    }
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

StageBooks readStageBooks(Connection* c)
{
    StageBooks b;
    if (!c) {
        b.error = QStringLiteral("No company connection");
        return b;
    }
    // The && chain stops at the first refused read, so lastError() still speaks of that one.
    // firstInRow keeps its 0 when the last statement finds no row.
    b.ok = readIds(c, QStringLiteral("SELECT id FROM mbook WHERE (type='P' AND bktype=1) OR book IN ('PHR','PJR') ORDER BY id"), &b.purchase)
           && readIds(c, QStringLiteral("SELECT id FROM mbook WHERE book='CSE' ORDER BY id"), &b.cse)
           && readIds(c, QStringLiteral("SELECT id FROM mbook WHERE type='S' AND bktype=2 ORDER BY id"), &b.sales)
           && c->forEachRow(QStringLiteral("SELECT MAX(stage) FROM mstkstag"), [&](const RawRow& r) { b.lastStage = int(r.integer(0)); }) >= 0
           && c->forEachRow(QStringLiteral("SELECT id FROM mstkstag WHERE stage=1 AND inward=1 ORDER BY id LIMIT 1"),
                            [&](const RawRow& r) { b.firstInRow = r.integer(0); }) >= 0;
    if (!b.ok) b.error = c->lastError();
    return b;
}

StageLedger buildStageLedger(Connection* c, const StageLedgerQuery& q)
{
    StageLedger res;
    const StageBooks b = readStageBooks(c);
    if (!b.ok) {
        res.error = b.error;
        return res;
    }
    const QString start = startDate(QStringLiteral("STKSTRTDT"));
    // The balance functions include their upto day, so they are asked for the day before From;
    // with From 20240401 that is 20240331, and the movements begin on 20240401 without overlap.
    const QString before = dtos(QDate::fromString(q.from, QStringLiteral("yyyyMMdd")).addDays(-1));
    const bool whole = q.place == StagePlace::FinalDespatch;
    // The final despatch reads from the stock start and takes its opening from the lines before
    // From; the others read the period and take the balance function's opening.
    const QString when = dateRange(QStringLiteral("l.`date`"), whole ? start : laterOf(start, q.from), q.to);
    std::vector<Move> moves;
    const int rc = c->forEachRow(movesSql(q, b, when), [&](const RawRow& r) {
        moves.push_back({r.text(0), r.text(1), r.text(2), r.decimal(3), r.decimal(4), int(r.integer(5)), r.integer(6) != 0});
    });
    if (rc < 0) {
        res.error = c->lastError();
        return res;
    }
    Decimal opening;
    if (!whole) {
        // The balance functions take book sets as fixed-width text, not as id lists, hence the
        // conversion by bookIdList.
        const QString pur = bookIdList(b.purchase), cse = bookIdList(b.cse);
        // Sales challans count at the last stage only, as in the movements.
        const QString sales = q.stageNo == b.lastStage ? bookIdList(b.sales) : QStringLiteral("ZZZZZ,");
        const StockBal bal = q.place == StagePlace::Transit ? getTransitBal(q.party, before, q.product, pur, cse, b.firstInRow)
                                                            : getStageBal(q.party, before, q.product, pur, cse, q.stageNo, sales);
        if (!bal.ok) {
            res.error = c->lastError();
            return res;
        }
        opening = bal.pcs;
    }
    std::vector<StageLedgerLine> lines;
    for (const Move& m : moves) {
        // The mark is looked for in the whole reference, before it is cut to 10 characters below;
        // an "OPB" further along would otherwise be lost.
        if (!whole && m.ref.contains(QStringLiteral("OPB"))) {
            opening += m.in;
            continue;
        }
        // These rows were read only because the final despatch starts at the stock start; they net
        // into the opening and are not listed.
        if (whole && m.date < q.from) {
            opening += m.in - m.out;
            continue;
        }
        lines.push_back({m.date, m.ref.left(10), m.baleno, m.in, m.out, {}, m.kind, m.retgoods});
    }
    // Inward sorts before outward within a day, so the balance does not dip below zero just
    // because of the listing order. Lines equal in date, kind and cut reference keep the order in
    // which they were read.
    std::stable_sort(lines.begin(), lines.end(), [](const StageLedgerLine& a, const StageLedgerLine& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.bn < b.bn;
    });
    if (!opening.isZero()) {
        StageLedgerLine o;
        o.date = q.from;
        o.bn = QStringLiteral("Op.Stock");
        o.kind = 0;
        // A negative opening is shown as a positive figure on the out side: -5 becomes out 5, and
        // the loop below turns it back into a balance of -5.
        if (opening.isPositive()) o.in = opening;
        else o.out = -opening;
        lines.insert(lines.begin(), o);
    }
    // Starts from zero because the opening is already a line of its own; seeding it here as well
    // would count it twice. With opening -5 and then 12 in, the balances are -5 and 7.
    Decimal bal;
    for (StageLedgerLine& l : lines) {
        bal += l.in - l.out;
        l.bal = bal;
    }
    res.ok = true;
    res.opening = opening;
    res.lines = std::move(lines);
    return res;
}
