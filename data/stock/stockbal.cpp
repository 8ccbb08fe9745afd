/*
 * Computes stock balances as signed sums of SQL terms, mostly for one party and product up to a
 * date. The typical path is that a balance function builds SELECT SUM texts from the shared
 * condition helpers, Acc runs them one by one through sum() and adds or subtracts the results, and
 * one failed term makes the whole balance not ok. The "All" functions instead let the server group
 * signed rows and stream them back. The unit balances at the end read preloaded local sets when
 * both are present and the server otherwise. Server reads use the connection named by
 * ctx().compcn.
 */
#include "stockbal.h"
#include "stockterms.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"

namespace stockterms {

// Gives the setting as YYYYMMDD, or an empty text when it holds no valid date; dateRange then
// leaves out the lower bound.
QString startDate(const QString& settingName)
{
    const QDate d = setting(settingName).toDate();
    return d.isValid() ? dtos(d) : QString();
}

// Both ends are inclusive. The upper bound is always written, the lower one only when `start` is
// not blank.
QString dateRange(const QString& col, const QString& start, const QString& uptodt8)
{
    QString w = QStringLiteral("%1<=%2").arg(col, sqlq(uptodt8));
    if (!start.trimmed().isEmpty()) w = QStringLiteral("%1>=%2 AND ").arg(col, sqlq(start)) + w;
    return w;
}

// Tests membership by finding the id, written five wide, inside the list text. The width matters:
// id 7 is looked for as "    7", which does not occur in "   17", while a bare "7" would.
QString inBooks(const QString& col, const QString& list)
{
    return QStringLiteral("INSTR(%1,str(%2,5,0))>0").arg(sqlq(list), col);
}

// Only 2 and 3 filter, on 0 and 1; any other value takes both kinds. The text starts with AND, so
// it has to follow a complete condition.
QString redyeFilter(const QString& col, int refin)
{
    if (refin == 2) return QStringLiteral(" AND %1=0").arg(col);
    if (refin == 3) return QStringLiteral(" AND %1=1").arg(col);
    return QString();
}

// A subquery in its own brackets, to be put straight after IN. The callers ask with inward 1 for
// rows that bring stock in and 2 for rows that take it out.
QString stageRows(int inward, int stageNo)
{
    return QStringLiteral("(SELECT id FROM mstkstag WHERE inward=%1 AND stage=%2)").arg(QString::number(inward), QString::number(stageNo));
}

// SQL has no empty IN list, so an empty set becomes FALSE: no books means no rows, not a statement
// error and not every book.
QString inIds(const QString& col, const QList<qint64>& ids)
{
    if (ids.isEmpty()) return QStringLiteral("FALSE");
    QStringList t;
    t.reserve(ids.size());
    for (qint64 id : ids) t << tin(id);
    return QStringLiteral("%1 IN (%2)").arg(col, t.join(u','));
}

// Runs a one-row SELECT into a local set and returns its first two columns by position. With a
// single column `b` stays zero, so the same code serves pieces alone and pieces with meters.
Sums sum(const QString& sql)
{
    static const QString name = QStringLiteral("stkbal_sum");
    Sums s;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, name) < 0) {
        s.ok = false;
        unUSE(name);
        return s;
    }
    if (ResultSet* r = local::find(name)) {
        if (r->rowCount() > 0) {
            r->go(1);
            const int n = int(r->columns().size());
            if (n > 0) s.a = r->num(r->columns()[0].name);
            if (n > 1) s.b = r->num(r->columns()[1].name);
        }
    }
    // The set name is shared by all calls, so it is released on this path and on the failing one
    // before the next term uses it.
    unUSE(name);
    return s;
}

} // namespace stockterms

using namespace stockterms;

namespace {

// The product and date conditions every term carries, on table alias `t` (date of `dt`).
QString prdDate(const QString& t, qint64 prd, const QString& start, const QString& upto,
                const QString& dateCol = {})
{
    // `dateCol` serves the terms whose date stands on the joined header while the product stands
    // on the line, as in the folding balance.
    return QStringLiteral("%1.id_mprd=%2 AND ").arg(t, tin(prd))
           + dateRange(dateCol.isEmpty() ? t + QStringLiteral(".`date`") : dateCol, start, upto);
}

// Two separate starting days: the folding balances count from FLSTKSTRTDT, the other balances that
// have a lower bound from STKSTRTDT.
QString stkStart() { return startDate(QStringLiteral("STKSTRTDT")); }
QString flStart() { return startDate(QStringLiteral("FLSTKSTRTDT")); }

// Signed sum of terms; a failed one makes the whole balance fail.
struct Acc {
    Decimal a, b;
    bool ok = true;
    void add(const QString& sql, int sign = 1)
    {
        const Sums s = sum(sql);
        // Once false, `ok` stays false whatever the later terms return. The sums go on but are
        // thrown away at the end.
        ok = ok && s.ok;
        if (sign > 0) { a += s.a; b += s.b; }
        else { a -= s.a; b -= s.b; }
    }
    // A failed balance is handed out as zero with ok false, so a caller must test ok before it
    // takes zero for "no stock".
    StockBal bal() const { return ok ? StockBal{a, true} : StockBal{Decimal(), false}; }
};

QString fisBooks() { return QStringLiteral("(SELECT id FROM mbook WHERE book='FIS')"); }
QString fgrBooks() { return QStringLiteral("(SELECT id FROM mbook WHERE book='FGR')"); }

} // namespace

// Writes the list text that inBooks searches: ids 7 and 12 give ",    7,   12". Padding to five
// must match the width in inBooks. Longer ids are not cut, so the fixed width holds up to 99999.
QString bookIdList(const QList<qint64>& ids)
{
    // A text without digits or blanks, in which no id can be found: an empty set selects no books.
    if (ids.isEmpty()) return QStringLiteral("ZZZZZ,");
    QString s;
    for (qint64 id : ids) s += u',' + tin(id).rightJustified(5, u' ');
    return s;
}

// The order of the three texts is part of the contract: the first is what came in, the others are
// what went out, and getGreyBal gives the signs by position.
QStringList stockterms::greyBalSql(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                                   const QString& strbkcd2)
{
    const QString st = stkStart(), party = tin(mascd1), upto = prdDate(QStringLiteral("l"), prdcd1, st, uptodt8);
    const QString in = inBooks(QStringLiteral("l.id_mbook"), strbkcd1), out = inBooks(QStringLiteral("l.id_mbook"), strbkcd2);
    return {
        QStringLiteral("SELECT SUM(l.pcs) FROM tpurl l WHERE l.id_mas2=%1 AND %2 AND %3").arg(party, in, upto),
        // A despatch with the party in either column, or in both, goes out once.
        QStringLiteral("SELECT SUM(l.pcs) FROM tgdil l WHERE (l.id_mas2=%1 OR l.id_mas=%1) AND %2 AND %3").arg(party, out, upto),
        QStringLiteral("SELECT SUM(l.pcs) FROM tgdrl l WHERE l.id_mas2=%1 AND %2 AND %3").arg(party, out, upto),
    };
}

StockBal getGreyBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                    const QString& strbkcd2)
{
    const QStringList terms = greyBalSql(mascd1, uptodt8, prdcd1, strbkcd1, strbkcd2);
    Acc acc;
    // Index 0 is added and the rest subtracted: 100 purchased, 60 despatched and 5 on returns
    // leave 35. A new inward term needs its own sign here.
    for (int i = 0; i < terms.size(); ++i) acc.add(terms[i], i == 0 ? 1 : -1);
    return acc.bal();
}

// The two book lists are accepted but not used; the books are chosen by their code and type in
// mbook. Change these terms together with jobBalRowsSql, which repeats them for all parties.
StockBal getJobBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString&, const QString&, int redye1)
{
    const QString st = stkStart(), party = tin(mascd1);
    // Only 1 selects redyeing; every other value counts as 0, so one call never mixes the two
    // kinds.
    const int r = redye1 == 1 ? 1 : 0;
    Acc acc;
    // The redyeing mark is read from the header for purchases, but from the line itself for the
    // sales below.
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpurl l JOIN mbook b ON b.id=l.id_mbook JOIN tpurh h ON h.uid=l.uid "
                           "WHERE b.book='PJR' AND h.redyeing=%1 AND l.id_mas2=%2 AND %3")
                .arg(QString::number(r), party, prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM topenl l JOIN mbook b ON b.id=l.id_mbook "
                           "WHERE b.type='S' AND b.bktype=2 AND l.redyeing=%1 AND l.id_mas=%2 AND %3")
                .arg(QString::number(r), party, prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)), -1);
    return acc.bal();
}

// Gives one signed row per line, not yet summed. The first SELECT names the columns of the union,
// hence its alias id_mas for id_mas2, which the grouping in getJobBalAll relies on.
QString jobBalRowsSql(const QString& uptodt8, int redye1)
{
    const QString st = stkStart(), r = QString::number(redye1 == 1 ? 1 : 0);
    const QString dates = dateRange(QStringLiteral("l.`date`"), st, uptodt8);
    // The same two terms as getJobBal: every unit's PJR books, every job-work sales book.
    return QStringLiteral("SELECT l.id_mas2 AS id_mas, l.id_mprd, l.pcs FROM tpurl l JOIN mbook b ON b.id=l.id_mbook JOIN tpurh h ON h.uid=l.uid "
                          "WHERE b.book='PJR' AND h.redyeing=%1 AND %2 UNION ALL "
                          "SELECT l.id_mas, l.id_mprd, -l.pcs FROM topenl l JOIN mbook b ON b.id=l.id_mbook "
                          "WHERE b.type='S' AND b.bktype=2 AND l.redyeing=%1 AND %2")
        .arg(r, dates);
}

// One row per party and product that has any line, including those whose sum is zero, ordered by
// party and then product.
std::vector<JobBalRow> getJobBalAll(const QString& uptodt8, int redye1, bool* ok)
{
    std::vector<JobBalRow> out;
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("SELECT j.id_mas, j.id_mprd, SUM(j.pcs) FROM (%1) j GROUP BY j.id_mas, j.id_mprd ORDER BY j.id_mas, j.id_mprd")
                            .arg(jobBalRowsSql(uptodt8, redye1));
    const bool done = c && c->forEachRow(sql, [&](const RawRow& r) { out.push_back({r.integer(0), r.integer(1), r.decimal(2)}); }) >= 0;
    if (ok) *ok = done;
    // A read can break off after some rows; they are dropped so that a partial list is not
    // mistaken for a full one. `ok` tells a failure from a list that is really empty.
    if (!done) out.clear();
    return out;
}

// Takes the grey despatches to the party from any book as inward and the sales lines of the first
// book list as outward. The second list is not used.
StockBal getJobBal2(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1, const QString&)
{
    const QString st = stkStart(), party = tin(mascd1);
    Acc acc;
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tgdil l WHERE l.id_mas2=%1 AND %2")
                .arg(party, prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM topenl l WHERE l.id_mas=%1 AND %2 AND %3")
                .arg(party, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)), -1);
    return acc.bal();
}

// The lists are the other way round from getGreyBal: here the second one picks the inward
// purchases and the first one the outgoing tpucl lines. Swapping them at a call gives a wrong
// balance without an error.
StockBal getJobBal_Cost(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                        const QString& strbkcd2, qint64 markacd1)
{
    const QString st = stkStart(), party = tin(mascd1), marka = tin(markacd1);
    Acc acc;
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpurl l WHERE l.id_mas2=%1 AND l.id_mmarka=%2 AND %3 AND %4")
                .arg(party, marka, inBooks(QStringLiteral("l.id_mbook"), strbkcd2), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpucl l WHERE l.id_mas=%1 AND l.id_mmarka=%2 AND %3 AND %4")
                .arg(party, marka, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)), -1);
    return acc.bal();
}

// What was purchased for the party less what has been received on one stage row. `tinstagecd` is
// the id of an mstkstag row, not a stage number as in getStageBal.
StockBal getTransitBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                       const QString& strcsecd2, qint64 tinstagecd)
{
    const QString st = stkStart(), party = tin(mascd1);
    Acc acc;
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpurl l WHERE l.id_mas2=%1 AND %2 AND %3")
                .arg(party, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tjcstkl l WHERE l.id_mas=%1 AND l.id_mstage=%2 AND %3 AND %4")
                .arg(party, tin(tinstagecd), inBooks(QStringLiteral("l.id_mbook"), strcsecd2),
                     prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)), -1);
    return acc.bal();
}

namespace {

// Terms of the stage members; `extra` is added to every condition (marka, settled mark) and
// `cols` is what is summed.
QString stageAt(qint64 party, qint64 prd, const QString& st, const QString& upto, const QString& cse,
                const QString& rows, const QString& cols, const QString& extra)
{
    // `extra` is glued on right behind the date condition, so it must be empty or begin with "
    // AND". `rows` is a bracketed subquery from stageRows.
    return QStringLiteral("SELECT %1 FROM tjcstkl l WHERE l.id_mas=%2 AND l.id_mstage IN %3 AND %4 AND %5%6")
        .arg(cols, tin(party), rows, inBooks(QStringLiteral("l.id_mbook"), cse), prdDate(QStringLiteral("l"), prd, st, upto), extra);
}

// Counts lines by the stage their header sends them to, not by the stage on the line. The same
// line can thus be outward for one stage and inward for the next, which is how cloth passes on
// without a second entry.
QString stageNext(qint64 party, qint64 prd, const QString& st, const QString& upto, const QString& cse,
                  const QString& rows, const QString& cols, const QString& extra)
{
    return QStringLiteral("SELECT %1 FROM tjcstkl l JOIN tjcstk h ON h.uid=l.uid "
                          "WHERE h.id_mstage_out IN %2 AND h.chtype=1 AND l.id_mas=%3 AND %4 AND %5%6")
        .arg(cols, rows, tin(party), inBooks(QStringLiteral("l.id_mbook"), cse), prdDate(QStringLiteral("l"), prd, st, upto), extra);
}

// Inward rows, optionally with lines passed on from another stage, less outward rows and sales.
// With 40 in, 10 passed on, 15 out and 5 sold the balance is 30, or 20 when `withNext` is false.
StockBal stageBal(bool withNext, qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strcsecd2,
                  int n, const QString& strsalecd)
{
    const QString st = stkStart(), pcs = QStringLiteral("SUM(l.pcs)");
    Acc acc;
    acc.add(stageAt(mascd1, prdcd1, st, uptodt8, strcsecd2, stageRows(1, n), pcs, {}));
    if (withNext) acc.add(stageNext(mascd1, prdcd1, st, uptodt8, strcsecd2, stageRows(1, n), pcs, {}));
    acc.add(stageAt(mascd1, prdcd1, st, uptodt8, strcsecd2, stageRows(2, n), pcs, {}), -1);
    // Sales are subtracted whatever the stage number is. A caller that wants them at the last
    // stage only passes "ZZZZZ," for the others, as buildStageLedger does.
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM topenl l WHERE l.id_mas=%1 AND %2 AND %3")
                .arg(tin(mascd1), inBooks(QStringLiteral("l.id_mbook"), strsalecd), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)), -1);
    return acc.bal();
}

} // namespace

// The unnamed list is not used: purchases have no part in a stage balance.
StockBal getStageBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString&, const QString& strcsecd2,
                     int tinstageno, const QString& strsalecd)
{
    return stageBal(true, mascd1, uptodt8, prdcd1, strcsecd2, tinstageno, strsalecd);
}

std::vector<ProductBal> getStageBalAll(qint64 mascd1, const QString& uptodt8, const QString& strcsecd2,
                                       int tinstageno, const QString& strsalecd, bool* ok)
{
    // The per-product terms with the product condition dropped: one signed row set grouped by
    // product, so the sums are those of getStageBal for each product.
    const QString st = stkStart(), party = tin(mascd1), cse = inBooks(QStringLiteral("l.id_mbook"), strcsecd2);
    const QString when = dateRange(QStringLiteral("l.`date`"), st, uptodt8);
    const QString in = stageRows(1, tinstageno), out = stageRows(2, tinstageno);
    // Four row sets in the order of stageBal: inward, passed on, outward, sales. A change to a
    // term there has to be made here and in getStageMovesAll too, or the lists and the single
    // balances drift apart.
    const QString sql = QStringLiteral(
        "SELECT id_mprd, SUM(p) AS pcs FROM ("
        "SELECT l.id_mprd, l.pcs AS p FROM tjcstkl l WHERE l.id_mas=%1 AND l.id_mstage IN %2 AND %3 AND %4 "
        "UNION ALL SELECT l.id_mprd, l.pcs FROM tjcstkl l JOIN tjcstk h ON h.uid=l.uid "
        "WHERE h.id_mstage_out IN %2 AND h.chtype=1 AND l.id_mas=%1 AND %3 AND %4 "
        "UNION ALL SELECT l.id_mprd, -l.pcs FROM tjcstkl l WHERE l.id_mas=%1 AND l.id_mstage IN %5 AND %3 AND %4 "
        "UNION ALL SELECT l.id_mprd, -l.pcs FROM topenl l WHERE l.id_mas=%1 AND %6 AND %4"
        ") t GROUP BY id_mprd ORDER BY id_mprd")
        .arg(party, in, cse, when, out, inBooks(QStringLiteral("l.id_mbook"), strsalecd));
    std::vector<ProductBal> rows;
    Connection* c = Connection::get(ctx().compcn);
    const bool done = c && c->forEachRow(sql, [&](const RawRow& r) { rows.push_back({r.integer(0), r.decimal(1)}); }) >= 0;
    if (ok) *ok = done;
    if (!done) rows.clear();
    return rows;
}

// The same four row sets as getStageBalAll, but limited to a period and with pieces in and out
// kept in separate columns. Adding in less out to the balance of the day before the period gives
// the closing balance.
std::vector<ProductMoves> getStageMovesAll(qint64 mascd1, const QString& fromdt8, const QString& uptodt8,
                                           const QString& strcsecd2, int tinstageno, const QString& strsalecd, bool* ok)
{
    const QString st = stkStart();
    // Takes the later of the stock start and the period's first day, compared as YYYYMMDD text:
    // start 20240401 with from 20240101 reads from 20240401. Entries before the stock start
    // therefore stay out, as they do in the balances.
    const QString first = st.trimmed().isEmpty() || fromdt8 > st ? fromdt8 : st;
    const QString party = tin(mascd1), cse = inBooks(QStringLiteral("l.id_mbook"), strcsecd2);
    const QString when = dateRange(QStringLiteral("l.`date`"), first, uptodt8);
    const QString in = stageRows(1, tinstageno), out = stageRows(2, tinstageno);
    const QString sql = QStringLiteral(
        "SELECT id_mprd, SUM(i), SUM(o) FROM ("
        "SELECT l.id_mprd, l.pcs AS i, 0 AS o FROM tjcstkl l WHERE l.id_mas=%1 AND l.id_mstage IN %2 AND %3 AND %4 "
        "UNION ALL SELECT l.id_mprd, l.pcs, 0 FROM tjcstkl l JOIN tjcstk h ON h.uid=l.uid "
        "WHERE h.id_mstage_out IN %2 AND h.chtype=1 AND l.id_mas=%1 AND %3 AND %4 "
        "UNION ALL SELECT l.id_mprd, 0, l.pcs FROM tjcstkl l WHERE l.id_mas=%1 AND l.id_mstage IN %5 AND %3 AND %4 "
        "UNION ALL SELECT l.id_mprd, 0, l.pcs FROM topenl l WHERE l.id_mas=%1 AND %6 AND %4"
        ") t GROUP BY id_mprd ORDER BY id_mprd")
        .arg(party, in, cse, when, out, inBooks(QStringLiteral("l.id_mbook"), strsalecd));
    std::vector<ProductMoves> rows;
    Connection* c = Connection::get(ctx().compcn);
    const bool done = c && c->forEachRow(sql, [&](const RawRow& r) { rows.push_back({r.integer(0), r.decimal(1), r.decimal(2)}); }) >= 0;
    if (ok) *ok = done;
    if (!done) rows.clear();
    return rows;
}

// As getStageBal, but lines passed on by a header's outgoing stage are not counted as inward.
StockBal getStageBal2(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString&, const QString& strcsecd2,
                      int tinstageno, const QString& strsalecd)
{
    return stageBal(false, mascd1, uptodt8, prdcd1, strcsecd2, tinstageno, strsalecd);
}

// Balance of one marka at a stage, in pieces and meters. Besides the stage entries it counts
// purchases from the grey books as inward, and tpucl lines and grey returns as outward.
StageCostBal getStageBal_cost(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString&,
                              const QString& strcsecd2, int tinstageno, const QString& strsalecd, qint64 markacd,
                              const QString& greystagecd)
{
    const QString st = stkStart(), party = tin(mascd1), marka = tin(markacd);
    const QString cols = QStringLiteral("SUM(l.pcs),SUM(l.meter)");
    // Goes only into the tjcstkl terms, which thereby leave out entries with cse_sett set. The
    // other tables are narrowed by marka alone.
    const QString open = QStringLiteral(" AND l.id_mmarka=%1 AND l.cse_sett=0").arg(marka);
    // Two accumulators because the result needs the meters of each side by itself. Both add with a
    // plus sign, and the pieces are netted at the end.
    Acc in, out;
    in.add(stageAt(mascd1, prdcd1, st, uptodt8, strcsecd2, stageRows(1, tinstageno), cols, open));
    in.add(QStringLiteral("SELECT %1 FROM tpurl l WHERE l.id_mas2=%2 AND l.id_mmarka=%3 AND %4 AND %5")
               .arg(cols, party, marka, inBooks(QStringLiteral("l.id_mbook"), greystagecd),
                    prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    in.add(stageNext(mascd1, prdcd1, st, uptodt8, strcsecd2, stageRows(1, tinstageno), cols, open));
    out.add(stageAt(mascd1, prdcd1, st, uptodt8, strcsecd2, stageRows(2, tinstageno), cols, open));
    out.add(QStringLiteral("SELECT %1 FROM tpucl l WHERE l.id_mas=%2 AND l.id_mmarka=%3 AND %4 AND %5")
                .arg(cols, party, marka, inBooks(QStringLiteral("l.id_mbook"), strsalecd),
                     prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    // "ZZZZZ," is the callers' word for "no grey stage": the grey returns then do not count.
    if (greystagecd != QLatin1String("ZZZZZ,"))
        out.add(QStringLiteral("SELECT %1 FROM tgdrl l WHERE l.id_mas2=%2 AND l.id_mmarka=%3 AND %4")
                    .arg(cols, party, marka, prdDate(QStringLiteral("l"), prdcd1, st, uptodt8)));
    if (!in.ok || !out.ok) return StageCostBal{Decimal(), Decimal(), Decimal(), false};
    // Pieces are returned as a balance, meters as the two totals: 50 pieces and 500 meters in
    // against 20 and 190 out give 30, 500 and 190.
    return StageCostBal{in.a - out.a, in.b, out.b, true};
}

// Challans add and despatches subtract, so a despatch of 100 followed by a challan of 60 with 2
// short gives 62 - 100 = -38. processFlowSql uses the same terms for pieces; keep the two in step.
ProcessBal getProcessBal(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                         const QString& strbkcd2, int refin)
{
    const QString st = stkStart(), party = tin(mascd1);
    // The same choice is applied to two columns: redyefin on the challans and redyeing on the
    // despatches.
    const QString fin = redyeFilter(QStringLiteral("l.redyefin"), refin);
    Acc acc;
    // Short pieces are added to the delivered ones, so a loss that has been declared does not stay
    // open in the party's balance.
    acc.add(QStringLiteral("SELECT SUM(l.pcs+l.shortpcs),SUM(l.meter+l.shortmeter) FROM tpopl l WHERE l.id_mas=%1 AND %2 AND %3%4")
                .arg(party, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8), fin));
    // A challan line that names the party in id_mas2 works against it, and with the received
    // figures recpcs and recmeter, not with pcs.
    acc.add(QStringLiteral("SELECT SUM(l.recpcs),SUM(l.recmeter) FROM tpopl l WHERE l.id_mas2=%1 AND %2 AND %3%4")
                .arg(party, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8), fin), -1);
    acc.add(QStringLiteral("SELECT SUM(l.pcs),SUM(l.meter) FROM tgdil l WHERE l.id_mas=%1 AND %2 AND %3%4")
                .arg(party, inBooks(QStringLiteral("l.id_mbook"), strbkcd2), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8),
                     redyeFilter(QStringLiteral("l.redyeing"), refin)), -1);
    if (!acc.ok) return ProcessBal{Decimal(), Decimal(), false};
    return ProcessBal{acc.a, acc.b, true};
}

// Not getProcessBal with a marka filter added: both challan terms sum plain pcs, without short
// pieces and without recpcs. A challan of 60 with 2 short counts 60 here and 62 there.
StockBal getProcessBal_cost(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                            const QString& strbkcd2, qint64 markacd1, int refin)
{
    const QString st = stkStart(), party = tin(mascd1), marka = tin(markacd1);
    const QString fin = redyeFilter(QStringLiteral("l.redyefin"), refin);
    Acc acc;
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpopl l WHERE l.id_mas=%1 AND l.id_mmarka=%2 AND %3 AND %4%5")
                .arg(party, marka, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8), fin));
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpopl l WHERE l.id_mas2=%1 AND l.id_mmarka=%2 AND %3 AND %4%5")
                .arg(party, marka, inBooks(QStringLiteral("l.id_mbook"), strbkcd1), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8), fin), -1);
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tgdil l WHERE l.id_mas=%1 AND l.id_mmarka=%2 AND %3 AND %4%5")
                .arg(party, marka, inBooks(QStringLiteral("l.id_mbook"), strbkcd2), prdDate(QStringLiteral("l"), prdcd1, st, uptodt8),
                     redyeFilter(QStringLiteral("l.redyeing"), refin)), -1);
    return acc.bal();
}

// Pieces in folding over all parties: folding entries of type 1 and challans to folding parties
// come in; type 2 entries, redyeing despatches and grey returns go out. The book lists are not
// used, since the FIS books are looked up by code.
StockBal getFoldBal(const QString& uptodt8, qint64 prodcd1, const QString&, const QString&)
{
    const QString st = flStart();
    Acc acc;
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tfoldl l JOIN tfoldh h ON h.uid=l.uid "
                           "WHERE h.foldstktyp=1 AND h.id_mbook IN %1 AND %2")
                .arg(fisBooks(), prdDate(QStringLiteral("l"), prodcd1, st, uptodt8)));
    // Here the party is a group: any mas row marked isfolding counts as a receiver, so challans
    // reach the folding stock without a separate folding entry.
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tpopl l WHERE l.id_mas2 IN (SELECT id FROM mas WHERE isfolding=1) AND %1")
                .arg(prdDate(QStringLiteral("l"), prodcd1, st, uptodt8)));
    acc.add(QStringLiteral("SELECT SUM(h.pcs) FROM tfoldh h WHERE h.foldstktyp=2 AND h.is_op=0 AND h.id_mbook IN %1 AND %2")
                .arg(fisBooks(), prdDate(QStringLiteral("h"), prodcd1, st, uptodt8)), -1);
    // The further pieces of a type 2 entry stand in tfoldh2, with the product on the row and the
    // date on the header. They are summed apart from the header's own pieces, because joining both
    // in one sum would repeat h.pcs for each row.
    acc.add(QStringLiteral("SELECT SUM(s.pcs) FROM tfoldh2 s JOIN tfoldh h ON h.uid=s.uid "
                           "WHERE h.foldstktyp=2 AND h.is_op=0 AND h.id_mbook IN %1 AND %2")
                .arg(fisBooks(), prdDate(QStringLiteral("s"), prodcd1, st, uptodt8, QStringLiteral("h.`date`"))), -1);
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tgdil l JOIN tgdih h ON h.uid=l.uid WHERE h.redyeing=1 AND %1")
                .arg(prdDate(QStringLiteral("l"), prodcd1, st, uptodt8, QStringLiteral("h.`date`"))), -1);
    // Grey returns are taken from every book, with no condition on the header but its date.
    acc.add(QStringLiteral("SELECT SUM(l.pcs) FROM tgdrl l JOIN tgdrh h ON h.uid=l.uid WHERE %1")
                .arg(prdDate(QStringLiteral("l"), prodcd1, st, uptodt8, QStringLiteral("h.`date`"))), -1);
    return acc.bal();
}

// Finished stock after folding, in pieces and meters. -99 for pack or chart means no filter; any
// other value, 0 included, is compared as an id.
FoldFinBal getFoldFinBal(const QString& uptodt8, qint64 prodcd1, qint64 packcd1, int onlyfgr, qint64 chartcd)
{
    // `cols` still holds a %1 for the table alias. It has to be filled before it goes into a
    // statement, because text inserted by a multi-argument arg() is not scanned for markers again.
    const QString st = flStart(), cols = QStringLiteral("SUM(%1.pcs),SUM(%1.meter)");
    auto filters = [&](const QString& t) {
        QString f;
        if (packcd1 != -99) f += QStringLiteral(" AND %1.id_mpack=%2").arg(t, tin(packcd1));
        if (chartcd != -99) f += QStringLiteral(" AND %1.id_mchart=%2").arg(t, tin(chartcd));
        return f;
    };
    // The lambdas differ in where the figures come from: this one sums the lines of type 2
    // entries, `entries` the headers themselves and `receipts` the togrl lines of the FGR books.
    // Product, date, pack and chart are tested on the same table that is summed.
    auto lines = [&](const QString& where) {
        return QStringLiteral("SELECT %1 FROM tfoldl l JOIN tfoldh h ON h.uid=l.uid WHERE h.foldstktyp=2 AND %2 "
                              "AND h.id_mbook IN %3 AND %4%5")
            .arg(cols.arg(QStringLiteral("l")), where, fisBooks(), prdDate(QStringLiteral("l"), prodcd1, st, uptodt8), filters(QStringLiteral("l")));
    };
    auto entries = [&](const QString& where) {
        return QStringLiteral("SELECT %1 FROM tfoldh h WHERE h.foldstktyp=2 AND %2 AND h.id_mbook IN %3 AND %4%5")
            .arg(cols.arg(QStringLiteral("h")), where, fisBooks(), prdDate(QStringLiteral("h"), prodcd1, st, uptodt8), filters(QStringLiteral("h")));
    };
    auto receipts = [&](const QString& where) {
        return QStringLiteral("SELECT %1 FROM togrl l JOIN togrh h ON h.uid=l.uid WHERE h.id_mbook IN %2 AND %3 AND %4%5")
            .arg(cols.arg(QStringLiteral("l")), fgrBooks(), where, prdDate(QStringLiteral("l"), prodcd1, st, uptodt8), filters(QStringLiteral("l")));
    };
    Acc acc;
    // Two separate stocks: with 1, receipts of type 0 or 1 less the entries marked sretisu;
    // otherwise the folded lines less old stock issued, SLI sales and receipts of type 2. The
    // receipt types split at 2, so no receipt counts in both.
    if (onlyfgr == 1) {
        acc.add(receipts(QStringLiteral("h.foldrectype<=1")));
        acc.add(entries(QStringLiteral("h.sretisu=1")), -1);
    } else {
        // Opening and ordinary entries are two terms with the same sign; together they take is_op
        // 1 and 0 and no other value.
        acc.add(lines(QStringLiteral("h.is_op=1")));
        acc.add(lines(QStringLiteral("h.is_op=0")));
        acc.add(entries(QStringLiteral("h.oldstkissu=1")), -1);
        acc.add(QStringLiteral("SELECT %1 FROM topenl l JOIN topenh h ON h.uid=l.uid JOIN mbook b ON b.id=h.id_mbook "
                               "WHERE b.bktype=1 AND b.book='SLI' AND %2%3")
                    .arg(cols.arg(QStringLiteral("l")), prdDate(QStringLiteral("l"), prodcd1, st, uptodt8), filters(QStringLiteral("l"))), -1);
        acc.add(receipts(QStringLiteral("h.foldrectype=2")), -1);
    }
    if (!acc.ok) return FoldFinBal{Decimal(), Decimal(), false};
    return FoldFinBal{acc.a, acc.b, true};
}

namespace {

// A text literal of local SQL.
QString lq(const QString& s)
{
    // Doubling the quote keeps it inside the literal: A'B becomes 'A''B'.
    QString t = s;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// Pieces and meters of the rows of a local set that pass `where`, summed exactly.
Sums localSum(const QString& set, const QString& where)
{
    Sums s;
    ResultSet* src = local::find(set);
    // A set that is not loaded is a failure, not a zero; otherwise missing data would look like an
    // empty unit.
    if (!src) {
        s.ok = false;
        return s;
    }
    static const QString name = QStringLiteral("stkbal_unit");
    ResultSet* r = local::selectInto(QStringLiteral("SELECT pcs, meter FROM %1 WHERE %2").arg(src->table(), where), name);
    if (!r) {
        s.ok = false;
        return s;
    }
    // The rows are added one by one in Decimal and not with SUM in the local SQL, which is what
    // keeps the result exact.
    for (r->first(); !r->eof(); r->skip()) {
        s.a += r->num(QStringLiteral("pcs"));
        s.b += r->num(QStringLiteral("meter"));
    }
    unUSE(name);
    return s;
}

// The three sums of the unit members: A own challans of the unit, B challans returned by the
// unit, C despatches to the unit.
struct UnitTerms {
    Sums a, b, c;
    bool ok() const { return a.ok && b.ok && c.ok; }
};

// The same read from the server (on the caller's connection, so inside its transaction): the
// unit challan and despatch lines of the unit and product themselves. `more` names the colour
// and chart when asked.
UnitTerms serverUnitTerms(qint64 unit, const QString& upto, qint64 prd, qint64 marka, qint64 color, qint64 chart, bool byColour,
                          const QString& books)
{
    // The text of codes is searched for the book's own code. The length test is needed because
    // instr() finds an empty text at position 1, which would let a book without a code into every
    // list.
    const QString bookIn = QStringLiteral("length(trim(b.book))>0 AND instr(%1, trim(b.book))>0").arg(sqlq(books));
    // The date is strictly below `upto`, unlike dateRange: with 20240601 the last day counted is
    // 20240531. There is also no lower bound, so the stock start plays no part in the unit
    // balances.
    QString common = QStringLiteral("l.id_mprd=%1 AND l.id_mmarka=%2 AND l.`date`<%3").arg(tin(prd), tin(marka), sqlq(upto));
    if (byColour) common += QStringLiteral(" AND l.id_mclr=%1 AND l.id_mchart=%2").arg(tin(color), tin(chart));
    const auto lines = [&](const char* table, const QString& where) {
        // SUM over no rows is NULL in SQL; COALESCE turns that into zero for a unit without lines.
        return sum(QStringLiteral("SELECT COALESCE(SUM(l.pcs),0), COALESCE(SUM(l.meter),0) FROM %1 l JOIN mbook b ON b.id=l.id_mbook "
                                  "WHERE %2 AND %3")
                       .arg(QLatin1String(table), where, common));
    };
    UnitTerms t;
    // The same table is read twice in different roles: here the unit is in id_munit, below it is
    // the party in id_mas and the line must carry unitch=1.
    t.a = lines("tpucl", QStringLiteral("%1 AND l.id_munit=%2").arg(bookIn, tin(unit)));
    t.b = lines("tpucl", QStringLiteral("%1 AND l.id_mas=%2 AND l.unitch=1").arg(bookIn, tin(unit)));
    t.c = lines("tgdul", QStringLiteral("trim(b.book)='PGU' AND l.id_mas=%1").arg(tin(unit)));
    return t;
}

// The re-posting run hands its preloaded sets; any other caller is answered from the server.
bool preloaded() { return local::find(QStringLiteral("tpucl")) && local::find(QStringLiteral("tgdul")); }

// The local counterpart of serverUnitTerms, on the f_ columns of the loaded sets. Conditions and
// the strict date must stay the same in both, since the caller cannot tell which one answered.
UnitTerms unitTerms(qint64 unit, const QString& upto, qint64 prd, qint64 marka, const QString& more,
                    const QString& books)
{
    // `more` follows the date directly, so it is either empty or begins with " AND".
    const QString common = QStringLiteral("f_mprd=%1 AND f_mmarka=%2 AND date<%3%4").arg(tin(prd), tin(marka), lq(upto), more);
    // A book code belongs to the text when it occurs in it; an empty code belongs nowhere.
    auto bookIn = [](const QString& list) {
        return QStringLiteral("length(trim(f_mbook))>0 AND instr(%1, trim(f_mbook))>0").arg(lq(list));
    };
    UnitTerms t;
    t.a = localSum(QStringLiteral("tpucl"), QStringLiteral("%1 AND f_munit=%2 AND %3").arg(bookIn(books), tin(unit), common));
    t.b = localSum(QStringLiteral("tpucl"), QStringLiteral("%1 AND f_mas=%2 AND unitch=1 AND %3").arg(bookIn(books), tin(unit), common));
    t.c = localSum(QStringLiteral("tgdul"), QStringLiteral("%1 AND f_mas=%2 AND %3").arg(bookIn(QStringLiteral("PGU")), tin(unit), common));
    return t;
}

} // namespace

// Balance of one colour and chart at a unit, as own challans less returned challans less
// despatches to it. With A 30, B 10 and C 50 the result is -30.
UnitBal getUnitProcessBal(qint64 unitcd1, const QString& uptodt8, qint64 prdcd1, qint64 chart1, qint64 f_mmarka1,
                          qint64 color1, const QString& strbkcd1)
{
    const UnitTerms t = preloaded() ? unitTerms(unitcd1, uptodt8, prdcd1, f_mmarka1,
                                                QStringLiteral(" AND f_mclr=%1 AND f_mchart=%2").arg(tin(color1), tin(chart1)), strbkcd1)
                                    : serverUnitTerms(unitcd1, uptodt8, prdcd1, f_mmarka1, color1, chart1, true, strbkcd1);
    if (!t.ok()) return UnitBal{Decimal(), Decimal(), false};
    return UnitBal{t.a.a - t.b.a - t.c.a, t.a.b - t.b.b - t.c.b, true};
}

// The sign is the reverse of getUnitProcessBal: B plus C less A, so the same 30, 10 and 50 give
// +30. It also covers all colours and charts of the product and marka, so the two results cannot
// be exchanged or added as they are.
UnitBal getUnitProcessBalPrd(qint64 unitcd1, const QString& uptodt8, qint64 prdcd1, qint64 f_mmarka1,
                             const QString& strbkcd1)
{
    // The zeros for colour and chart are only fillers: with `byColour` false they never reach the
    // statement.
    const UnitTerms t = preloaded() ? unitTerms(unitcd1, uptodt8, prdcd1, f_mmarka1, QString(), strbkcd1)
                                    : serverUnitTerms(unitcd1, uptodt8, prdcd1, f_mmarka1, 0, 0, false, strbkcd1);
    if (!t.ok()) return UnitBal{Decimal(), Decimal(), false};
    return UnitBal{t.b.a + t.c.a - t.a.a, t.b.b + t.c.b - t.a.b, true};
}
