/*
 * Saves, recalculates, deletes and closes one finish batch, whose header, line and summary tables
 * are named by its BatchKind row. The database work of a write runs as a lambda inside inOne,
 * which gives it one transaction and turns a false return into a FinishResult with the reason.
 * Header saves, line saves and line deletes end in recalcFinishBatch, which copies the stored
 * header's values onto the lines and rebuilds the header's totals. Work that needs the stored
 * values first locks the header row through lockStamp, so two desktops on one batch take turns.
 * finishBatchExit then derives the tally and summary from the stored lines.
 */
#include "finishbatch.h"
#include "batchsummary.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "recipecost.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tally.h"
#include "valuebag.h"
#include <functional>

namespace {

QString hdr(const BatchKind& k) { return QLatin1String(k.header); }
QString lns(const BatchKind& k) { return QLatin1String(k.lines); }
// Rounds before printing, so the SQL literal has exactly the decimals asked for: 2.5 with 3
// decimals goes out as 2.500.
QString num(const Decimal& d, int decimals) { return d.rounded(decimals).toString(decimals); }
// Trade batches: cloth lines by product, each with its own party.
bool byProduct(const BatchKind& k) { return k.id == BatchKindId::TradeFarmatex; }

// The stored header's values that every line carries.
struct Stamp {
    QString date;
    // For a kind without a party or process type column the matching fields keep their 0, so test
    // the kind's flags before writing them anywhere.
    qint64 unit = 0, party = 0, quality = 0;
    int flag = 0, processType = 0, issuedTo = 0;
    Decimal masterWeight;
};

// The column order is a contract with lockStamp, which reads by position: five fixed columns, then
// the party, then the process type pair. A new column has to be added in both places.
QString stampColumns(const BatchKind& k)
{
    QString cols = QStringLiteral("`date`, id_munit, redyeing, mqty, id_mprd");
    if (k.hasParty) cols += QStringLiteral(", id_mas");
    if (k.hasProcessType) cols += QStringLiteral(", proctype, isuproc");
    return cols;
}

// The header row locked, then read; false when it is gone.
bool lockStamp(Connection* c, const BatchKind& k, qint64 uid, Stamp& s, QString& why)
{
    bool found = false;
    // FOR UPDATE holds the row until the surrounding transaction ends, so this belongs inside
    // inOne. Outside a transaction the lock would be released at once and the values could change
    // before they are used.
    if (c->forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE uid = %3 FOR UPDATE").arg(stampColumns(k), hdr(k), idText(uid)),
                      [&](const RawRow& r) {
                          found = true;
                          s.date = r.text(0).trimmed();
                          s.unit = r.integer(1);
                          s.flag = int(r.integer(2));
                          s.masterWeight = r.decimal(3);
                          s.quality = r.integer(4);
                          // Optional columns start after the five fixed ones (0 to 4). With a
                          // party, it is column 5 and the process type pair 6 and 7; without one,
                          // the pair moves down to 5 and 6.
                          int at = 5;
                          if (k.hasParty) s.party = r.integer(at++);
                          if (k.hasProcessType) {
                              s.processType = int(r.integer(at++));
                              s.issuedTo = int(r.integer(at));
                          }
                      })
        < 0) {
        why = c->lastError();
        return false;
    }
    // The query itself succeeded here, so lastError would have nothing useful to say; the missing
    // row gets its own text.
    if (!found) why = QStringLiteral("The batch is no longer there: another desktop deleted it");
    return found;
}

// Runs a built statement program; an update must have matched its row.
bool runProgram(Connection* c, const QString& program, const ValueBag& bag, bool update, QString& why)
{
    // The program is evaluated against the bag first, and its text reaches the server only when
    // that worked. A build error therefore leaves the database untouched and comes back through
    // why.
    const StmtResult s = runStatementProgram(program, bag, kQueryBuilder);
    if (!s.ok()) {
        why = s.error;
        return false;
    }
    if (c->exec(s.sqlquery) < 0) {
        why = c->lastError();
        return false;
    }
    if (update && c->affectedRows() < 1) {
        why = QStringLiteral("The row is no longer there: another desktop deleted it");
        return false;
    }
    return true;
}

// Returns the new row's id. Callers treat 0 or less as failure: -1 means the statement could not
// be built and nothing was sent, otherwise the reason is the connection's last error.
qint64 insertProgram(Connection* c, const QString& program, const ValueBag& bag, QString& why)
{
    const StmtResult s = runStatementProgram(program, bag, kQueryBuilder);
    if (!s.ok()) {
        why = s.error;
        return -1;
    }
    const qint64 id = c->insertGetId(s.sqlquery);
    if (id <= 0) why = c->lastError();
    return id;
}

// The lambda reports failure by returning false and puts the reason in why. It also fills the
// result directly, so fields such as duplicate survive a failed transaction and reach the caller.
// recalcFinishBatch goes through here as well while a save is already inside its own inOne, so
// inTransaction is entered nested.
FinishResult inOne(Connection* c, const std::function<bool(FinishResult&, QString&)>& work)
{
    FinishResult r;
    if (!c) {
        r.message = QStringLiteral("Batch : no connection to the company");
        return r;
    }
    QString why;
    r.ok = c->inTransaction([&] { return work(r, why); });
    // An empty why means that the body gave no reason of its own, for instance because the
    // transaction itself failed; the connection's error is then the best text there is.
    if (!r.ok) r.message = why.isEmpty() ? c->lastError() : why;
    return r;
}

} // namespace

// Example: lines of than 10 and 30, meters 250 and 810, per-meter weight 0.2 and 0.3 give than 40,
// meters 1060, average cut 1060 / 40 = 26.50, per-meter weight 0.5 / 2 = 0.250 and weight 1060 *
// 0.250 = 265.000.
FinishTotals finishTotals(const QVector<FinishMarka>& lines)
{
    FinishTotals t;
    Decimal pmw;
    for (const FinishMarka& l : lines) {
        t.than += l.than;
        t.meters += l.meters;
        pmw += l.perMeterWeight;
        // Overwritten on each pass, so the last line wins. This is why the input order matters:
        // unsorted lines would still give the right sums but an arbitrary base marka.
        t.baseMarka = l.marka;
    }
    // Guards the division by than and, since a nonzero than needs at least one line, the division
    // by the line count too. The sums and the base marka above are set regardless of it.
    if (!t.than.isZero()) {
        t.acut = t.meters.dividedBy(t.than, 2);
        t.perMeterWeight = pmw.dividedBy(Decimal(int(lines.size())), 3);
        // Uses the per-meter weight already rounded to 3 decimals, so the stored weight agrees
        // with the stored meters and per-meter weight when someone multiplies them again.
        t.weight = (t.meters * t.perMeterWeight).rounded(3);
    }
    return t;
}

Decimal finishBatchWeight(const Decimal& masterWeight, const Decimal& factor) { return (masterWeight * factor).rounded(2); }

// The factor is rounded, so a typed weight need not come back exactly: 100 over a master weight of
// 30 gives 3.33, and finishBatchWeight turns that into 99.90.
std::optional<Decimal> finishFactorFromWeight(const Decimal& weight, const Decimal& masterWeight)
{
    if (masterWeight.isZero()) return std::nullopt;
    return weight.dividedBy(masterWeight, 2);
}

// The care flag matters for type 3 alone. A type outside 1 to 4, including the 0 of a header
// without one, falls to 6.
int issuedToProcess(int processType, bool care)
{
    switch (processType) {
    case 1: return 2;
    case 2: return 3;
    case 3: return care ? 4 : 5;
    case 4: return 5;
    default: return 6;
    }
}

namespace {

// Sixteen fixed columns, 0 to 15, then the optional ones, in the order headerFrom reads them. The
// query using this list must alias the header table as h and mmarka as m. IFNULL turns the name of
// an unmatched marka into an empty text.
QString headerSelect(const BatchKind& k)
{
    QString cols = QStringLiteral("h.uid, h.`date`, h.batch, h.slno, h.id_mprd, h.id_mmarka, IFNULL(m.name, ''), h.redyeing, h.than, "
                                  "h.acut, h.ameter, h.mweight, h.weight, h.mqty, h.bchfactr, h.qty");
    if (k.hasParty) cols += QStringLiteral(", h.id_mas");
    if (k.hasProcessType) cols += QStringLiteral(", h.proctype, h.isuproc");
    return cols;
}

FinishHeader headerFrom(const BatchKind& k, const RawRow& r)
{
    FinishHeader h;
    h.uid = r.integer(0);
    h.date = c8tod(r.text(1).trimmed());
    h.batch = r.text(2).trimmed();
    h.serial = r.integer(3);
    h.quality = r.integer(4);
    h.baseMarka = r.integer(5);
    h.baseMarkaName = r.text(6).trimmed();
    h.refinish = r.integer(7) != 0;
    h.than = r.decimal(8);
    h.acut = r.decimal(9);
    h.meters = r.decimal(10);
    h.perMeterWeight = r.decimal(11);
    h.weight = r.decimal(12);
    h.masterWeight = r.decimal(13);
    h.factor = r.decimal(14);
    h.batchWeight = r.decimal(15);
    // The first position after the fixed columns; it moves on past the party when the kind has
    // one, so the process type pair is found at 17 and 18 or at 16 and 17.
    int at = 16;
    if (k.hasParty) h.party = r.integer(at++);
    if (k.hasProcessType) {
        h.processType = int(r.integer(at++));
        h.issuedTo = int(r.integer(at));
    }
    return h;
}

} // namespace

// The LEFT JOIN keeps a header whose base marka is 0, as the recalculation of trade batches leaves
// it; an inner join would make such a batch look deleted. A failed query is not told apart from a
// missing batch: both give none.
std::optional<FinishHeader> readFinishHeader(Connection* c, const BatchKind& kind, qint64 uid)
{
    std::optional<FinishHeader> h;
    if (!c || uid <= 0) return h;
    (void)c->forEachRow(QStringLiteral("SELECT %1 FROM %2 h LEFT JOIN mmarka m ON m.id = h.id_mmarka WHERE h.uid = %3")
                            .arg(headerSelect(kind), hdr(kind), idText(uid)),
                        [&](const RawRow& r) { h = headerFrom(kind, r); });
    return h;
}

// Here the inner join is the filter: a header without a matching marka drops out before the
// highest serial is picked. The scope condition stands in a subselect over the header table alone,
// so its column names are not resolved against mmarka.
std::optional<FinishHeader> finishProposal(Connection* c, const BatchKind& kind, const BatchScope& scope)
{
    std::optional<FinishHeader> h;
    if (!c) return h;
    (void)c->forEachRow(QStringLiteral("SELECT %1 FROM %2 h JOIN mmarka m ON m.id = h.id_mmarka WHERE h.uid IN (SELECT uid FROM %2 WHERE %3) "
                                       "ORDER BY h.slno DESC, h.uid DESC LIMIT 1")
                            .arg(headerSelect(kind), hdr(kind), batchScopeCondition(kind, scope)),
                        [&](const RawRow& r) { h = headerFrom(kind, r); });
    return h;
}

FinishResult recalcFinishBatch(Connection* c, const BatchKind& kind, qint64 uid, const Decimal& factor, qint64 branch)
{
    return inOne(c, [&](FinishResult& r, QString& why) {
        Stamp s;
        // The lock comes before the lines are touched or read, so the totals written below belong
        // to the same state as the stamp, and a second recalculation of this batch waits for this
        // one.
        if (!lockStamp(c, kind, uid, s, why)) return false;
        // These values go to lines of every type, since the UPDATE filters by uid alone. Whatever
        // date, unit or flag a line was inserted with is replaced here by what the header has
        // stored.
        QString set = QStringLiteral("`date` = %1, id_munit = %2, redyeing = %3, id_mbrnch = %4")
                          .arg(sqlq(s.date), idText(s.unit), QString::number(s.flag), idText(branch));
        // Trade lines are left out because each has its own party; stamping the header's would
        // overwrite them.
        if (kind.hasParty && !byProduct(kind)) set += QStringLiteral(", id_mas = %1").arg(idText(s.party));
        if (kind.hasProcessType)
            set += QStringLiteral(", proctype = %1, isuproc = %2").arg(QString::number(s.processType), QString::number(s.issuedTo));
        if (c->exec(QStringLiteral("UPDATE %1 SET %2 WHERE uid = %3").arg(lns(kind), set, idText(uid))) < 0) {
            why = c->lastError();
            return false;
        }
        QVector<FinishMarka> lines;
        // Ascending pieces, then euid, is the order finishTotals relies on for the base marka. For
        // trade batches the first column is the product, so the marka field of the totals carries
        // a product id from here on.
        if (c->forEachRow(QStringLiteral("SELECT %3, qty, ameter, mweight FROM %1 WHERE uid = %2 AND type = 3 ORDER BY qty, euid")
                              .arg(lns(kind), idText(uid), byProduct(kind) ? QStringLiteral("id_mprd") : QStringLiteral("id_mmarka")),
                          [&](const RawRow& row) { lines.push_back({row.integer(0), row.decimal(1), row.decimal(2), row.decimal(3)}); })
            < 0) {
            why = c->lastError();
            return false;
        }
        r.totals = finishTotals(lines);
        if (byProduct(kind)) {
            // The product of the line with most pieces; without lines the header keeps its own.
            // Master weight, factor and batch weight are the header's as its Save wrote them.
            const FinishTotals& t = r.totals;
            QString set = QStringLiteral("than = %1, acut = %2, ameter = %3, mweight = %4, weight = %5, id_mmarka = 0")
                              .arg(num(t.than, 2), num(t.acut, 2), num(t.meters, 3), num(t.perMeterWeight, 3), num(t.weight, 3));
            // A header saved with another product gets its product replaced here as soon as the
            // batch has cloth lines; the lines decide, not the screen.
            if (t.baseMarka > 0) set += QStringLiteral(", id_mprd = %1").arg(idText(t.baseMarka));
            if (c->exec(QStringLiteral("UPDATE %1 SET %2 WHERE uid = %3").arg(hdr(kind), set, idText(uid))) < 0) {
                why = c->lastError();
                return false;
            }
            // The factor argument plays no part for trade batches, so the two weights are read
            // back from the row to give the caller what is really stored.
            if (c->forEachRow(QStringLiteral("SELECT mqty, qty FROM %1 WHERE uid = %2").arg(hdr(kind), idText(uid)), [&](const RawRow& row) {
                    r.masterWeight = row.decimal(0);
                    r.batchWeight = row.decimal(1);
                }) < 0) {
                why = c->lastError();
                return false;
            }
            r.id = uid;
            return true;
        }
        // Read with the marka lines, the master weight counts only while there are some.
        r.masterWeight = lines.isEmpty() ? Decimal() : s.masterWeight;
        // Computed from the factor as passed in, while the header stores that factor with 3
        // decimals. Without marka lines the master weight is 0, and so is the batch weight.
        r.batchWeight = finishBatchWeight(r.masterWeight, factor);
        const FinishTotals& t = r.totals;
        if (c->exec(QStringLiteral("UPDATE %1 SET than = %2, acut = %3, ameter = %4, mweight = %5, weight = %6, id_mmarka = %7, "
                                   "mqty = %8, bchfactr = %9, qty = %10 WHERE uid = %11")
                        .arg(hdr(kind), num(t.than, 2), num(t.acut, 2), num(t.meters, 3), num(t.perMeterWeight, 3), num(t.weight, 3),
                             idText(t.baseMarka), num(r.masterWeight, 2), num(factor, 3), num(r.batchWeight, 3), idText(uid)))
            < 0) {
            why = c->lastError();
            return false;
        }
        r.id = uid;
        return true;
    });
}

namespace {

// A new trade batch's first cloth line: its product and party, the header's than as pieces, cut
// and per-meter weight from the product master.
bool insertFirstProductLine(Connection* c, const BatchKind& kind, qint64 uid, const FinishHeader& h, qint64 unit, QString& why)
{
    Decimal cut, pmw;
    bool found = false;
    if (c->forEachRow(QStringLiteral("SELECT acut, mweight FROM mprd WHERE id = %1").arg(idText(h.quality)), [&](const RawRow& r) {
            found = true;
            cut = r.decimal(0);
            pmw = r.decimal(1);
        }) < 0) {
        why = c->lastError();
        return false;
    }
    if (!found) {
        why = QStringLiteral("The product is no longer there: another desktop deleted it");
        return false;
    }
    // The header's than is taken as the pieces of this one line, with the master's cut and weight,
    // not the cut and per-meter weight typed in the header. The recalculation that follows then
    // brings the header in line with it.
    const ClothBase b = clothBase(h.than, cut, pmw);
    ValueBag v;
    v.set(QStringLiteral("UID1"), uid);
    v.set(QStringLiteral("TYPE1"), 3);
    v.set(QStringLiteral("DATE1"), dtos(h.date));
    v.set(QStringLiteral("ID_MUNIT1"), unit);
    v.set(QStringLiteral("REDYEING1"), h.refinish ? 1 : 0);
    v.set(QStringLiteral("ID_MPRD1"), h.quality);
    v.set(QStringLiteral("ID_MAS1"), h.party);
    v.set(QStringLiteral("QTY1"), h.than);
    v.set(QStringLiteral("ACUT1"), cut);
    v.set(QStringLiteral("AMETER1"), b.meters);
    v.set(QStringLiteral("MWEIGHT1"), pmw);
    v.set(QStringLiteral("WEIGHT1"), b.weight);
    v.set(QStringLiteral("PDATE1"), QString());
    return insertProgram(c, QLatin1String(kind.lineInsert), v, why) > 0;
}

} // namespace

// The bag is filled before the transaction starts; UID21 is added later and for an update only,
// because a new header has no uid yet. The totals put in here are provisional: the recalculation
// at the end replaces them with those of the lines.
FinishResult saveFinishHeader(Connection* c, const BatchKind& kind, const BatchScope& scope, const FinishHeader& h)
{
    ValueBag v;
    v.set(QStringLiteral("DATE1"), dtos(h.date));
    v.set(QStringLiteral("BATCH1"), h.batch.trimmed());
    v.set(QStringLiteral("SLNO1"), h.serial);
    v.set(QStringLiteral("ID_MPRD1"), h.quality);
    if (kind.hasParty) v.set(QStringLiteral("ID_MAS1"), h.party);
    v.set(QStringLiteral("ID_MUNIT1"), scope.unit);
    v.set(QStringLiteral("ID_MMARKA1"), h.baseMarka);
    v.set(QStringLiteral("ID_MCHART1"), 0);
    v.set(QStringLiteral("ID_MCLR1"), 0);
    v.set(QStringLiteral("REDYEING1"), h.refinish ? 1 : 0);
    v.set(QStringLiteral("THAN1"), h.than);
    v.set(QStringLiteral("ACUT1"), h.acut);
    v.set(QStringLiteral("AMETER1"), h.meters);
    v.set(QStringLiteral("MWEIGHT1"), h.perMeterWeight);
    v.set(QStringLiteral("WEIGHT1"), h.weight);
    v.set(QStringLiteral("MQTY1"), h.masterWeight);
    v.set(QStringLiteral("BCHFACTR1"), h.factor);
    v.set(QStringLiteral("QTY1"), h.batchWeight);
    if (kind.hasProcessType) {
        v.set(QStringLiteral("PROCTYPE1"), scope.processType);
        v.set(QStringLiteral("ISUPROC1"), h.issuedTo);
    }
    v.set(QStringLiteral("branchcode"), idText(scope.branch));
    FinishResult out = inOne(c, [&](FinishResult& r, QString& why) {
        qint64 uid = h.uid;
        if (uid <= 0) {
            const BatchHeaderSave s = insertBatchHeader(c, kind, scope, v);
            if (!s.ok) {
                // A refused batch number is flagged separately from the message, so that the
                // caller can tell it from a server error.
                r.duplicate = s.duplicate;
                why = s.message;
                return false;
            }
            uid = s.uid;
            r.serial = s.serial;
            // Has to come before the recalculation, otherwise the new trade batch would be
            // totalled without its first line and the header's than would be written as 0.
            if (byProduct(kind) && !insertFirstProductLine(c, kind, uid, h, scope.unit, why)) return false;
        } else {
            v.set(QStringLiteral("UID21"), uid);
            if (!runProgram(c, QLatin1String(kind.headerUpdate), v, true, why)) return false;
            r.serial = h.serial;
        }
        // Runs within this transaction, so a failure here also takes back the header and the first
        // line. It works from the header just written, which is why the bag must be stored first.
        const FinishResult calc = recalcFinishBatch(c, kind, uid, h.factor, scope.branch);
        if (!calc.ok) {
            why = calc.message;
            return false;
        }
        r.totals = calc.totals;
        r.masterWeight = calc.masterWeight;
        r.batchWeight = calc.batchWeight;
        r.id = uid;
        return true;
    });
    // The id is set as the body's last step, so it can be filled even though the transaction then
    // failed; a caller must not go on with the uid of a header that was rolled back.
    if (!out.ok) out.id = 0;
    return out;
}

// Everything that is not type 3 is stored as a consumption line. The factor and the header values
// come from h, but the recalculation stamps the lines with the header as stored, so stale screen
// values for date or flag do not last.
FinishResult saveFinishLine(Connection* c, const BatchKind& kind, const FinishHeader& h, const FinishLine& l, qint64 branch)
{
    ValueBag v;
    v.set(QStringLiteral("UID1"), h.uid);
    v.set(QStringLiteral("TYPE1"), l.type);
    v.set(QStringLiteral("DATE1"), dtos(h.date));
    if (kind.hasParty) v.set(QStringLiteral("ID_MAS1"), h.party);
    v.set(QStringLiteral("REDYEING1"), h.refinish ? 1 : 0);
    v.set(QStringLiteral("PDATE1"), QString());
    if (l.type == 3) {
        const ClothBase b = clothBase(l.than, l.acut, l.perMeterWeight);
        v.set(QStringLiteral("ID_MMARKA1"), l.marka);
        if (byProduct(kind)) {
            v.set(QStringLiteral("ID_MPRD1"), l.product);
            // The line's own party goes in after the header's, because the recalculation leaves
            // the party of trade lines alone and would not correct it.
            v.set(QStringLiteral("ID_MAS1"), l.party);
        }
        v.set(QStringLiteral("QTY1"), l.than);
        v.set(QStringLiteral("ACUT1"), l.acut);
        v.set(QStringLiteral("AMETER1"), b.meters);
        v.set(QStringLiteral("MWEIGHT1"), l.perMeterWeight);
        v.set(QStringLiteral("WEIGHT1"), b.weight);
    } else {
        v.set(QStringLiteral("ID_MCPRD1"), l.chemical);
        v.set(QStringLiteral("PTYPE1"), l.ptype);
        v.set(QStringLiteral("QTY1"), l.qty);
        v.set(QStringLiteral("RATE1"), l.rate);
        // Worked out here from quantity and rate, so the line has no amount of its own to disagree
        // with: 2.4 * 12.33 = 29.592 is stored as 29.59.
        v.set(QStringLiteral("AMT1"), (l.qty * l.rate).rounded(2));
        if (byProduct(kind)) v.set(QStringLiteral("PDQTY1"), l.pdqty);
        v.set(QStringLiteral("ID_MPROC1"), l.process);
        v.set(QStringLiteral("ID_MCONT1"), l.contractor);
        v.set(QStringLiteral("PDATE1"), dtos(l.processDate));
        v.set(QStringLiteral("ID_MPRD1"), h.quality);
        v.set(QStringLiteral("ID_MUNIT1"), 0);
    }
    return inOne(c, [&](FinishResult& r, QString& why) {
        Stamp s;
        if (!lockStamp(c, kind, h.uid, s, why)) return false;
        // Replaces the 0 set above with the unit read under the lock, which is not known while the
        // bag is being filled.
        if (l.type == 1) v.set(QStringLiteral("ID_MUNIT1"), s.unit);
        qint64 euid = l.euid;
        if (euid > 0) {
            v.set(QStringLiteral("EUID21"), euid);
            // Keyed by the batch too: a line id of another batch matches nothing.
            if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE euid = %2 AND uid = %3 FOR UPDATE")
                              .arg(lns(kind), idText(euid), idText(h.uid)))
                    .toInt()
                != 1) {
                why = QStringLiteral("The line is no longer there: another desktop deleted it");
                return false;
            }
            if (!runProgram(c, QLatin1String(kind.lineUpdate), v, true, why)) return false;
        } else {
            euid = insertProgram(c, QLatin1String(kind.lineInsert), v, why);
            if (euid <= 0) return false;
        }
        const FinishResult calc = recalcFinishBatch(c, kind, h.uid, h.factor, branch);
        if (!calc.ok) {
            why = calc.message;
            return false;
        }
        // Copies the totals and weights together with calc's ok and id. The id is then changed
        // from the batch's uid to the line's euid, and inOne sets ok anew from the outcome of the
        // whole transaction.
        r = calc;
        r.id = euid;
        return true;
    });
}

FinishResult deleteFinishLine(Connection* c, const BatchKind& kind, qint64 uid, qint64 euid, const Decimal& factor, qint64 branch)
{
    return inOne(c, [&](FinishResult& r, QString& why) {
        Stamp s;
        if (!lockStamp(c, kind, uid, s, why)) return false;
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE euid = %2 AND uid = %3").arg(lns(kind), idText(euid), idText(uid))) < 0) {
            why = c->lastError();
            return false;
        }
        // The uid in the condition keeps a line of another batch from being deleted; such an euid
        // counts as gone. Unlike a line save, the result's id is the batch's uid, as the
        // recalculation set it.
        if (c->affectedRows() != 1) {
            why = QStringLiteral("The line is no longer there: another desktop deleted it");
            return false;
        }
        const FinishResult calc = recalcFinishBatch(c, kind, uid, factor, branch);
        if (!calc.ok) {
            why = calc.message;
            return false;
        }
        r = calc;
        return true;
    });
}

// Reads without a lock, so the counts are a snapshot. Check ok before using them: after a failed
// read both are 0, just as for a batch without lines.
FinishExitState finishExitState(Connection* c, const BatchKind& kind, qint64 uid)
{
    FinishExitState s;
    if (!c) return s;
    // In MySQL a comparison is 1 or 0, so the sums count the lines of each type in a single pass
    // over the batch.
    if (c->forEachRow(QStringLiteral("SELECT SUM(type = 3), SUM(type = 1) FROM %1 WHERE uid = %2").arg(lns(kind), idText(uid)),
                      [&](const RawRow& r) {
                          s.markaLines = int(r.integer(0));
                          s.consumptionLines = int(r.integer(1));
                      })
        < 0) {
        s.message = c->lastError();
        return s;
    }
    s.ok = true;
    return s;
}

// Does not check that anything was deleted, so discarding a batch that is already gone succeeds;
// deleteFinishBatch is the one that insists on the header.
FinishResult discardFinishBatch(Connection* c, const BatchKind& kind, qint64 uid)
{
    return inOne(c, [&](FinishResult& r, QString& why) {
        const QString u = idText(uid);
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %4; DELETE FROM %2 WHERE uid = %4; DELETE FROM %3 WHERE uid = %4")
                        .arg(hdr(kind), lns(kind), QLatin1String(kind.summary), u))
            < 0) {
            why = c->lastError();
            return false;
        }
        r.id = uid;
        return true;
    });
}

FinishResult deleteFinishBatch(Connection* c, const BatchKind& kind, qint64 uid)
{
    return inOne(c, [&](FinishResult& r, QString& why) {
        const QString u = idText(uid);
        // Sent alone, not joined with the other deletes, so that affectedRows speaks of the
        // header. If it is gone, the lines and summary are left as they are.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(hdr(kind), u)) < 0) {
            why = c->lastError();
            return false;
        }
        if (c->affectedRows() != 1) {
            why = QStringLiteral("The batch is no longer there: another desktop deleted it");
            return false;
        }
        for (const QString& t : {QString(QLatin1String(kind.summary)), lns(kind)}) {
            if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(t, u)) < 0) {
                why = c->lastError();
                return false;
            }
        }
        r.id = uid;
        return true;
    });
}

FinishResult finishBatchExit(Connection* c, const BatchKind& kind, qint64 uid, const Decimal& factor)
{
    return inOne(c, [&](FinishResult& r, QString& why) {
        Stamp s;
        if (!lockStamp(c, kind, uid, s, why)) return false;
        qint64 base = 0;
        // The same order as in the recalculation, with the last row winning, so the marka used for
        // the recipes is the one with most pieces.
        if (c->forEachRow(QStringLiteral("SELECT id_mmarka FROM %1 WHERE uid = %2 AND type = 3 ORDER BY qty, euid").arg(lns(kind), idText(uid)),
                          [&](const RawRow& row) { base = row.integer(0); })
            < 0) {
            why = c->lastError();
            return false;
        }
        QVector<TallyConsumption> used;
        if (c->forEachRow(QStringLiteral("SELECT id_mcprd, qty, rate, amt, type FROM %1 WHERE uid = %2 AND type = 1 ORDER BY euid")
                              .arg(lns(kind), idText(uid)),
                          [&](const RawRow& row) {
                              used.push_back({row.integer(0), row.decimal(1), row.decimal(2), row.decimal(3), int(row.integer(4))});
                          })
            < 0) {
            why = c->lastError();
            return false;
        }
        // Refused before anything is written, so the earlier tally and summary stay in place.
        if (base == 0 || used.isEmpty()) {
            why = QStringLiteral("The batch has no marka or no consumption lines");
            return false;
        }
        QVector<TallyRecipeLine> recipe;
        // More than one recipe can match the base marka and date; the lines of all of them go into
        // the tally, recipe by recipe in uid order.
        if (c->forEachRow(QStringLiteral("SELECT l.id_mcprd, l.qty, l.rate, l.type FROM %1 h JOIN %2 l ON l.uid = h.uid "
                                         "WHERE h.%3 = %4 AND h.edate >= %5 ORDER BY h.uid, l.euid")
                              .arg(QLatin1String(kind.recipeHeader), QLatin1String(kind.recipeLines), QLatin1String(kind.recipeKey),
                                   idText(base), sqlq(s.date)),
                          [&](const RawRow& row) {
                              recipe.push_back({row.integer(0), row.decimal(1), row.decimal(2), int(row.integer(3))});
                          })
            < 0) {
            why = c->lastError();
            return false;
        }
        const Tally t = tallyLines(used, recipe, kind.tally, factor);
        // Filled from the locked header, not from the caller, so the tally lines carry the same
        // date, unit and party as the stored batch.
        ValueBag common;
        common.set(QStringLiteral("DATE1"), s.date);
        common.set(QStringLiteral("ID_MUNIT1"), s.unit);
        common.set(QStringLiteral("ID_MPRD1"), s.quality);
        common.set(QStringLiteral("ID_MMARKA1"), base);
        common.set(QStringLiteral("REDYEING1"), s.flag);
        if (kind.hasParty) common.set(QStringLiteral("ID_MAS1"), s.party);
        if (kind.hasProcessType) {
            common.set(QStringLiteral("PROCTYPE1"), s.processType);
            common.set(QStringLiteral("ISUPROC1"), s.issuedTo);
        }
        if (!writeTallyLines(c, kind, uid, common, t.lines, &why)) return false;
        // A kind without a summary builder ends with its tally. With one, the summary is built
        // after the tally is written, and a failure returns false so that both are taken back
        // together.
        if (kind.summaryBuilder) {
            const SummaryBuild b = buildBatchSummary(c, *kind.summaryBuilder, uid);
            if (!b.ok) {
                why = b.error;
                return false;
            }
        }
        r.id = uid;
        return true;
    });
}
