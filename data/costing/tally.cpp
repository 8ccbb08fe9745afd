/*
 * Scales a recipe to the size of a batch, sets the actual consumption beside it, and stores the
 * outcome as the batch's lines of type 4. `tallyLines` does the arithmetic without a database, in
 * two passes: first a line per recipe line, then the consumption matched onto those lines by
 * chemical. `writeTallyLines` takes such lines and replaces the stored ones in one transaction, so
 * the old lines survive if an insert is refused.
 */
#include "tally.h"
#include "connection.h"
#include "numbers.h"
#include "querybuilder.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include <algorithm>
#include <numeric>

Tally tallyLines(const QVector<TallyConsumption>& consumption, const QVector<TallyRecipeLine>& recipe,
                 const TallyPolicy& policy, const Decimal& givenFactor)
{
    Tally t;
    Decimal consumed, recipeWeight;
    for (const TallyConsumption& c : consumption) consumed += c.qty;
    for (const TallyRecipeLine& r : recipe) recipeWeight += r.qty;
    const bool byWeights = policy.factorFromWeights;
    // With 50 consumed against a recipe of 20 the factor is 2.5, and a recipe line of 8 becomes
    // 20. The factor is reported in the result; by weights, the quantities below are computed from
    // the two sums instead.
    t.factor = byWeights ? (recipeWeight == Decimal() ? Decimal() : consumed / recipeWeight) : givenFactor;
    for (const TallyRecipeLine& r : recipe) {
        TallyLine l;
        l.chemical = r.chemical;
        // One rounding of the scaled quantity: T / R is kept exact rather than rounded first.
        l.qty = byWeights ? (recipeWeight == Decimal() ? Decimal() : (r.qty * consumed).dividedBy(recipeWeight, 3))
                          : (r.qty * givenFactor).rounded(3);
        l.rate = r.rate;
        // Amounts come from the already rounded quantity, so quantity times rate on the line
        // agrees with its amount.
        l.amt = (l.qty * l.rate).rounded(2);
        l.btype = policy.btypeFromRecipe ? r.type : 0;
        l.ptype = policy.ptype;
        t.lines << l;
    }
    // The tally lines as the batch reads them back, by ascending quantity (ties in line order).
    QVector<int> byQty(t.lines.size());
    // Positions are sorted rather than the lines themselves, which keeps `t.lines` in recipe
    // order.
    std::iota(byQty.begin(), byQty.end(), 0);
    std::stable_sort(byQty.begin(), byQty.end(), [&](int a, int b) { return t.lines[a].qty < t.lines[b].qty; });
    QVector<int> used(consumption.size());
    std::iota(used.begin(), used.end(), 0);
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return consumption[a].qty < consumption[b].qty; });
    QVector<TallyLine> outside;
    for (int ci : used) {
        const TallyConsumption& c = consumption[ci];
        // The first hit in ascending order is the smallest line of that chemical. Lines are not
        // used up: a second consumption of the chemical finds the same line and overwrites its
        // figures.
        const auto hit = std::find_if(byQty.cbegin(), byQty.cend(), [&](int i) { return t.lines[i].chemical == c.chemical; });
        if (hit != byQty.cend()) {
            TallyLine& l = t.lines[*hit];
            l.rate = c.rate.rounded(2);
            // Uses the unrounded rate: a quantity of 10 at 1.256 shows a rate of 1.26 but an
            // amount of 12.56, not 12.60.
            l.amt = (l.qty * c.rate).rounded(2);
            l.aqty = c.qty.rounded(2);
            l.aamount = c.amt.rounded(2);
            l.atype = c.type;
            continue;
        }
        // `qty`, `amt` and `btype` stay 0, since the recipe asked for none of this chemical.
        TallyLine l;
        l.chemical = c.chemical;
        l.rate = c.rate.rounded(2);
        l.aqty = c.qty.rounded(2);
        l.aamount = c.amt.rounded(2);
        l.atype = c.type;
        l.ptype = policy.ptype;
        // Collected apart and appended at the end, so the recipe's lines come first.
        outside << l;
    }
    t.lines << outside;
    return t;
}

bool writeTallyLines(Connection* c, const BatchKind& kind, qint64 uid, const ValueBag& common,
                     const QVector<TallyLine>& lines, QString* error)
{
    QString why;
    const bool done = c && c->inTransaction([&] {
        // Only type 4 goes; the batch's other lines in the same table stay.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2 AND type = 4").arg(QLatin1String(kind.lines), tin(uid))) < 0) {
            why = c->lastError();
            return false;
        }
        StatementBatch batch;
        batch.joinInserts(true);
        for (const TallyLine& l : lines) {
            // A fresh copy per line keeps the values of one line out of the next.
            ValueBag bag = common;
            bag.set(QStringLiteral("UID1"), uid);
            bag.set(QStringLiteral("UID21"), uid);
            bag.set(QStringLiteral("TYPE1"), 4);
            bag.set(QStringLiteral("ID_MCPRD1"), l.chemical);
            bag.set(QStringLiteral("QTY1"), l.qty);
            bag.set(QStringLiteral("RATE1"), l.rate);
            bag.set(QStringLiteral("AMT1"), l.amt);
            bag.set(QStringLiteral("AQTY1"), l.aqty);
            bag.set(QStringLiteral("AAMOUNT1"), l.aamount);
            bag.set(QStringLiteral("ATYPE1"), l.atype);
            bag.set(QStringLiteral("BTYPE1"), l.btype);
            bag.set(QStringLiteral("PTYPE1"), l.ptype);
            bag.set(QStringLiteral("PDATE1"), QString());
            const StmtResult s = runStatementProgram(QLatin1String(kind.lineInsert), bag, kQueryBuilder);
            // Statements are queued with their outcome and error, and `send` below reports for the
            // whole batch.
            batch.add(s.sqlquery, s.qryresult, s.error);
        }
        if (batch.send(c) < 0) {
            why = batch.error().isEmpty() ? batch.refused() : batch.error();
            return false;
        }
        return true;
    });
    // The reason noted inside the transaction comes first; without one, as when a commit is
    // refused, the connection's last error is used.
    if (!done && error) *error = why.isEmpty() ? (c ? c->lastError() : QStringLiteral("no connection to the company")) : why;
    return done;
}
