/*
 * Works out a product group's cost figures in three layers: plain Decimal arithmetic, builders of
 * SQL text, and functions that run the statements and feed the arithmetic. calculateMeter ties
 * them together, taking the grey purchases and sales first, then the process bills and the pieces.
 * A database failure ends the calculation and travels in the result's ok and error fields, so
 * callers check ok before using a figure. The cost lines behind the figures can be copied into a
 * named local result set.
 */
#include "costsheet.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"

namespace costsheet {

namespace {

const Decimal kHundred(100);

// A fold of 0 means none was given and counts as 100, which leaves the cost as it is.
Decimal foldOf(const Decimal& fold) { return fold.isZero() ? kHundred : fold; }

// Gives 0 for a zero divisor, so rates without meters or pieces come out as 0 instead of failing.
Decimal ratio(const Decimal& a, const Decimal& b) { return b.isZero() ? Decimal() : a / b; }

// Empty when the setting holds no valid date; stockRange then sets no lower bound.
QString stockStart()
{
    const QDate d = setting(QStringLiteral("STKSTRTDT")).toDate();
    return d.isValid() ? dtos(d) : QString();
}

// The group's products, on line alias l.
QString ofGroup(qint64 grp)
{
    return QStringLiteral("l.id_mprd IN (SELECT id FROM mprd WHERE id_mgrp = %1)").arg(idText(grp));
}

// The column numbers are parameters because the purchase and the process statement select the same
// fields in different orders. A change to either select list needs its call changed too.
CostLine lineOf(const RawRow& r, int pcs, int meter, int price, int bn, int date, int amt)
{
    CostLine l;
    l.pcs = r.decimal(unsigned(pcs));
    l.meter = r.decimal(unsigned(meter));
    l.price = r.decimal(unsigned(price));
    l.bn = r.text(unsigned(bn)).trimmed();
    l.date = r.text(unsigned(date)).trimmed();
    l.amt = r.decimal(unsigned(amt));
    return l;
}

} // namespace

// Components adding up to 52 with a fold of 98 give 52 x 98 / 100 = 50.96.
ReadyCost readyCost(const Components& c, const Decimal& fold)
{
    ReadyCost r;
    r.cost100 = c.grey + c.interest + c.process + c.transport + c.shortage + c.sst + c.packing;
    r.fold = foldOf(fold);
    r.costfold = r.cost100 * r.fold / kHundred;
    return r;
}

// Rate 200, discount 5, dalali 2, office 1 and other 1 give D = 10 and N = 190, then 200 - 10 -
// 3.8 - 1.9 - 1.9 = 182.4. At fold 50 that is 91.2.
SalesCost salesCost(const SalesInput& in, const Decimal& fold)
{
    SalesCost s;
    // Rounded before the net is formed, so the later percentages rest on the rounded discount.
    s.discountAmount = (in.srate * in.discount / kHundred).rounded(2);
    s.net = in.srate - s.discountAmount;
    const Decimal dalali = s.net * in.dalali / kHundred;
    const Decimal office = s.net * in.office / kHundred;
    const Decimal other = s.net * in.other / kHundred;
    s.scost100 = in.srate - s.discountAmount - dalali - office - other;
    s.fold = foldOf(fold);
    s.scostfold = s.scost100 * s.fold / kHundred;
    return s;
}

// Purchases of 100 meters for 1000 and 50 meters (5 pieces) for 600, with 120 sold: the first line
// is used up and 20 meters go from the second. Left are 30 meters, 3 pieces and 360, an average
// rate of 12.
GreyFifo fifoOf(const QVector<CostLine>& purchases, const Decimal& salesMeters, const Decimal& salesAmount)
{
    GreyFifo f;
    f.salMeters = salesMeters;
    f.salAmount = salesAmount;
    f.salRate = ratio(salesAmount, salesMeters);
    Decimal toConsume = salesMeters;
    Decimal leftAmount;
    // Nothing is sorted here; the result is first in, first out just because the caller passes the
    // oldest line first.
    for (const CostLine& p : purchases) {
        f.purMeters += p.meter;
        f.purAmount += p.amt;
        f.purPieces += p.pcs;
        // Tested first, so with no sales, or negative ones, each purchase line is kept whole.
        if (!toConsume.isPositive()) {
            f.greyCost.append(p);
            leftAmount += p.amt;
        } else if (p.meter <= toConsume) {
            // A line the sales use up exactly also comes here and leaves no remainder line of 0
            // meters.
            toConsume -= p.meter;
        } else {
            // The line the sales stop in: what is left of it, its pieces and amount pro rata.
            const Decimal left = p.meter - toConsume;
            CostLine part = p;
            part.meter = left;
            // p.meter is greater than the positive toConsume in this branch, so the division
            // cannot meet a zero.
            part.pcs = p.pcs * left / p.meter;
            part.amt = p.amt * left / p.meter;
            f.greyCost.append(part);
            leftAmount += part.amt;
            toConsume = Decimal();
        }
    }
    f.balMeters = f.purMeters - salesMeters;
    // Sales beyond the purchases leave no balance; avgRate is then 0 through ratio.
    if (f.balMeters.isNegative()) f.balMeters = Decimal();
    f.avgRate = ratio(leftAmount, f.balMeters);
    return f;
}

// Both ends are inclusive. The dates are compared in YYYYMMDD form, where the order of the text is
// the order of time.
QString stockRange(const QString& col, const QString& upto8)
{
    const QString start = stockStart();
    QString w = QStringLiteral("%1 <= %2").arg(col, sqlq(upto8));
    if (!start.isEmpty()) w = QStringLiteral("%1 >= %2 AND %3").arg(col, sqlq(start), w);
    return w;
}

QString greyPurchasesSql(qint64 grp, const QString& effdate8)
{
    // fifoOf depends on this ORDER BY; euid settles the order of lines with the same date.
    return QStringLiteral("SELECT l.`date`, l.bn, l.pcs, l.meter, l.price, l.amt FROM tpurl l "
                          "JOIN mbook b ON b.id = l.id_mbook AND b.type = 'P' AND b.book = 'PUR' AND b.bktype = 1 "
                          "WHERE %1 AND %2 ORDER BY l.`date`, l.euid")
        .arg(ofGroup(grp), stockRange(QStringLiteral("l.`date`"), effdate8));
}

QString greySalesSql(qint64 grp, const QString& effdate8)
{
    // An aggregate without GROUP BY yields one row even when no line matches, and IFNULL turns its
    // NULL sums into 0.
    return QStringLiteral("SELECT IFNULL(SUM(l.meter), 0), IFNULL(SUM(l.amt), 0) FROM tslsl l "
                          "JOIN mbook b ON b.id = l.id_mbook AND b.book = 'SLI' WHERE %1 AND %2")
        .arg(ofGroup(grp), stockRange(QStringLiteral("l.`date`"), effdate8));
}

QString processLinesSql(qint64 grp, const QString& effdate8)
{
    // The party is joined with LEFT JOIN, so a bill without a matching mas row still counts
    // towards the process amount.
    return QStringLiteral("SELECT l.pcs, l.meter, l.price, l.bn, l.`date`, l.amt, IFNULL(m.name, '') AS party FROM tprjl l "
                          "JOIN mbook b ON b.id = l.id_mbook AND b.type = 'P' AND b.book = 'PUR' AND b.bktype = 2 "
                          "LEFT JOIN mas m ON m.id = l.id_mas WHERE %1 AND %2 ORDER BY l.`date`, %3, l.euid")
        .arg(ofGroup(grp), stockRange(QStringLiteral("l.`date`"), effdate8), valNumberSql(QStringLiteral("TRIM(l.bn)")));
}

QString processPiecesSql(qint64 grp, const QString& effdate8)
{
    // Grouped by product because calculateMeter adds the absolute value of each product's sum: 50
    // and -30 count as 80, not 20. The inner join drops lines whose account is missing or has
    // isfolding other than 0.
    return QStringLiteral("SELECT l.id_mprd, SUM(l.pcs) FROM tpopl l "
                          "JOIN mas a ON a.id = l.id_mas AND a.isfolding = 0 "
                          "WHERE %1 AND %2 AND l.id_mbook IN (SELECT id FROM mbook WHERE "
                          "(LEFT(type, 1) = 'P' AND bktype = 2) OR book IN ('PHR', 'PJR')) GROUP BY l.id_mprd")
        .arg(ofGroup(grp), stockRange(QStringLiteral("l.`date`"), effdate8));
}

GreyFifo prd_cost_sheet_fifo_grey(Connection* c, qint64 grp, const QString& effdate8)
{
    // Returned on failure alone, so a failed call carries no half-filled figures.
    GreyFifo bad;
    bad.ok = false;
    if (!c) {
        bad.error = QStringLiteral("no company connection");
        return bad;
    }
    QVector<CostLine> purchases;
    if (c->forEachRow(greyPurchasesSql(grp, effdate8),
                      [&](const RawRow& r) { purchases.append(lineOf(r, 2, 3, 4, 1, 0, 5)); }) < 0) {
        bad.error = c->lastError();
        return bad;
    }
    Decimal meters, amount;
    if (c->forEachRow(greySalesSql(grp, effdate8), [&](const RawRow& r) {
            meters = r.decimal(0);
            amount = r.decimal(1);
        }) < 0) {
        bad.error = c->lastError();
        return bad;
    }
    return fifoOf(purchases, meters, amount);
}

MeterCalc calculateMeter(Connection* c, qint64 grp, const QString& effdate8)
{
    MeterCalc m;
    // This also deals with a null connection: it comes back as not ok, and c is not used further
    // down.
    m.fifo = prd_cost_sheet_fifo_grey(c, grp, effdate8);
    if (!m.fifo.ok) {
        m.ok = false;
        m.error = m.fifo.error;
        return m;
    }
    m.cut = ratio(m.fifo.purMeters, m.fifo.purPieces);
    // The second statement runs only if the first succeeded, so lastError belongs to the one that
    // failed.
    if (c->forEachRow(processLinesSql(grp, effdate8), [&](const RawRow& r) {
            m.procCost.append(lineOf(r, 0, 1, 2, 3, 4, 5));
            m.processAmount += r.decimal(5);
        }) < 0
        || c->forEachRow(processPiecesSql(grp, effdate8),
                         [&](const RawRow& r) { m.stockAtProcess += r.decimal(1).abs(); }) < 0) {
        m.ok = false;
        m.error = c->lastError();
        return m;
    }
    m.pieces = m.stockAtProcess.isZero() ? Decimal(1) : m.stockAtProcess;
    // The replacement is local: m.cut keeps its 0 for the caller while the division uses 1.
    const Decimal cut = m.cut.isZero() ? Decimal(1) : m.cut;
    m.perThan = m.processAmount / m.pieces;
    // An amount of 6000 over 50 pieces is 120 per than; with a cut of 100 meters that makes 1.2
    // per meter.
    m.perMeter = m.perThan / cut;
    return m;
}

void createCostSet(const QString& name)
{
    // The order of these columns is fixed by the bind positions 0 to 5 in fillCostSet.
    local::create(name, {{QStringLiteral("pcs"), Kind::Number, 12, 2},
                         {QStringLiteral("meter"), Kind::Number, 14, 2},
                         {QStringLiteral("price"), Kind::Number, 14, 4},
                         {QStringLiteral("bn"), Kind::Text, 10, 0},
                         {QStringLiteral("date"), Kind::Text, 8, 0},
                         {QStringLiteral("amt"), Kind::Number, 14, 2}});
}

void fillCostSet(const QString& name, const QVector<CostLine>& lines)
{
    createCostSet(name);
    ResultSet* rs = local::find(name);
    // If the set cannot be found the lines are dropped without a report, as the function returns
    // nothing.
    if (!rs) return;
    RowInserter ins(rs);
    for (const CostLine& l : lines) {
        ins.bindValue(0, QVariant::fromValue(l.pcs));
        ins.bindValue(1, QVariant::fromValue(l.meter));
        ins.bindValue(2, QVariant::fromValue(l.price));
        ins.bindValue(3, l.bn);
        ins.bindValue(4, l.date);
        ins.bindValue(5, QVariant::fromValue(l.amt));
        ins.step();
    }
    ins.finish();
}

} // namespace costsheet
