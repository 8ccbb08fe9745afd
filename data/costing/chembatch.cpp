/*
 * Keeps a chemical batch's header, its consumption lines (type 1) and its recorded weight in step.
 * Saving a header or line and deleting a line all end in recalcChemBatch, which copies header
 * values to the lines and writes the summed weight back. These paths, and the tally on exit, first
 * lock the header row, so two desktops working on one batch take turns. The public writers run
 * inside inOne, which turns a refusal or database error into a ChemResult; calls between them nest
 * in the same transaction.
 */
#include "chembatch.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tally.h"
#include "valuebag.h"
#include <functional>

namespace {

const BatchKind& chem() { return batchKind(BatchKindId::Chemical); }
QString hdr() { return QLatin1String(chem().header); }
QString lns() { return QLatin1String(chem().lines); }
const QString kGone = QStringLiteral("The batch is no longer there: another desktop deleted it");

// Runs work as one transaction and fills in ok and message. On false, work's own reason is used,
// or the connection's last error if it gave none. Other fields may already be partly filled then,
// so callers should look at ok first.
ChemResult inOne(Connection* c, const std::function<bool(ChemResult&, QString&)>& work)
{
    ChemResult r;
    if (!c) {
        r.message = QStringLiteral("Batch : no connection to the company");
        return r;
    }
    QString why;
    r.ok = c->inTransaction([&] { return work(r, why); });
    if (!r.ok) r.message = why.isEmpty() ? c->lastError() : why;
    return r;
}

// The header row locked, then read: its date text and compound.
bool lockHeader(Connection* c, qint64 uid, QString& date, qint64& compound, QString& why)
{
    // Tells a deleted batch from a failed query: a negative count is an error, while a query that
    // runs without giving a row leaves found false and reports kGone.
    bool found = false;
    if (c->forEachRow(QStringLiteral("SELECT `date`, id_mcprd FROM %1 WHERE uid = %2 FOR UPDATE").arg(hdr(), idText(uid)),
                      [&](const RawRow& r) {
                          found = true;
                          date = r.text(0).trimmed();
                          compound = r.integer(1);
                      })
        < 0) {
        why = c->lastError();
        return false;
    }
    if (!found) why = kGone;
    return found;
}

bool run(Connection* c, const QString& sql, QString& why)
{
    // A statement that touches no rows still succeeds here; callers to whom that matters check
    // affectedRows themselves.
    if (c->exec(sql) >= 0) return true;
    why = c->lastError();
    return false;
}

// Reads by position, so it must follow the column order of kHeaderCols.
ChemHeader headerFrom(const RawRow& r)
{
    ChemHeader h;
    h.uid = r.integer(0);
    h.date = c8tod(r.text(1).trimmed());
    h.batch = r.text(2).trimmed();
    h.serial = r.integer(3);
    h.compound = r.integer(4);
    h.weight = r.decimal(5);
    return h;
}

const QString kHeaderCols = QStringLiteral("uid, `date`, batch, slno, id_mcprd, qty");

} // namespace

std::optional<ChemHeader> readChemHeader(Connection* c, qint64 uid)
{
    std::optional<ChemHeader> h;
    // An empty result covers a missing connection, a uid not yet assigned, a failed query and a
    // deleted batch alike.
    if (!c || uid <= 0) return h;
    (void)c->forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE uid = %3").arg(kHeaderCols, hdr(), idText(uid)),
                        [&](const RawRow& r) { h = headerFrom(r); });
    return h;
}

std::optional<ChemHeader> chemProposal(Connection* c, const BatchScope& scope)
{
    std::optional<ChemHeader> h;
    // The header with the highest serial in the scope, the higher uid winning a tie; empty when
    // the scope has no batch or the read fails.
    if (!c) return h;
    (void)c->forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY slno DESC, uid DESC LIMIT 1")
                            .arg(kHeaderCols, hdr(), batchScopeCondition(chem(), scope)),
                        [&](const RawRow& r) { h = headerFrom(r); });
    return h;
}

ChemResult recalcChemBatch(Connection* c, qint64 uid, qint64 branch)
{
    // Works on stored rows, so callers must write their own changes first. Called from another
    // save it joins that transaction, and taking the header lock again on the same connection does
    // not wait.
    return inOne(c, [&](ChemResult& r, QString& why) {
        QString date;
        qint64 compound = 0;
        if (!lockHeader(c, uid, date, compound, why)) return false;
        // Lines of all types are updated, tally lines included. In the lines id_mprd holds the
        // compound being made, while id_mcprd is the chemical used.
        if (!run(c, QStringLiteral("UPDATE %1 SET `date` = %2, id_mprd = %3, id_mbrnch = %4 WHERE uid = %5")
                        .arg(lns(), sqlq(date), idText(compound), idText(branch), idText(uid)),
                 why))
            return false;
        // The IFNULLs make a batch without lines come out as weight and amount 0 instead of NULL.
        if (c->forEachRow(QStringLiteral("SELECT IFNULL(SUM(qty), 0), IFNULL(SUM(amt), 0) FROM %1 WHERE uid = %2 AND type = 1")
                              .arg(lns(), idText(uid)),
                          [&](const RawRow& row) {
                              r.weight = row.decimal(0);
                              r.amount = row.decimal(1);
                          })
            < 0) {
            why = c->lastError();
            return false;
        }
        // The header gets the weight to two decimals, while the result keeps the full sum: lines
        // of 2.500 and 1.254 store 3.75 and return 3.754. The amount is returned but not stored in
        // the header.
        if (!run(c, QStringLiteral("UPDATE %1 SET qty = %2 WHERE uid = %3").arg(hdr(), r.weight.rounded(2).toString(2), idText(uid)), why))
            return false;
        r.id = uid;
        return true;
    });
}

ChemResult saveChemHeader(Connection* c, const BatchScope& scope, const ChemHeader& h)
{
    // The bag is shared by the insert and the update program. The weight starts at zero whatever
    // h.weight holds, because it comes from the lines.
    ValueBag v;
    v.set(QStringLiteral("BATCH1"), h.batch.trimmed());
    v.set(QStringLiteral("DATE1"), dtos(h.date));
    v.set(QStringLiteral("ID_MCPRD1"), h.compound);
    v.set(QStringLiteral("SLNO1"), h.serial);
    v.set(QStringLiteral("QTY1"), Decimal());
    v.set(QStringLiteral("branchcode"), idText(scope.branch));
    ChemResult out = inOne(c, [&](ChemResult& r, QString& why) {
        qint64 uid = h.uid;
        // A uid of zero or less means a new batch; its serial is the one insertBatchHeader
        // reports, not the one in h.
        if (uid <= 0) {
            const BatchHeaderSave s = insertBatchHeader(c, chem(), scope, v);
            if (!s.ok) {
                why = s.message;
                return false;
            }
            uid = s.uid;
            r.serial = s.serial;
        } else {
            // The update program writes the weight too; the recalculation below puts the
            // consumed weight back before the transaction ends.
            QString date;
            qint64 compound = 0;
            // Locking also proves that the header still exists; without this the update could
            // match no row and still pass as done.
            if (!lockHeader(c, uid, date, compound, why)) return false;
            v.set(QStringLiteral("UID21"), uid);
            const StmtResult s = runStatementProgram(QLatin1String(chem().headerUpdate), v, kQueryBuilder);
            if (!s.ok()) {
                why = s.error;
                return false;
            }
            if (!run(c, s.sqlquery, why)) return false;
            r.serial = h.serial;
        }
        // Carries a changed date, compound or branch down to the existing lines in the same
        // transaction.
        const ChemResult calc = recalcChemBatch(c, uid, scope.branch);
        if (!calc.ok) {
            why = calc.message;
            return false;
        }
        r.weight = calc.weight;
        r.amount = calc.amount;
        r.id = uid;
        return true;
    });
    // A new batch that was rolled back must not hand its uid to the caller.
    if (!out.ok) out.id = 0;
    return out;
}

ChemResult saveChemLine(Connection* c, qint64 uid, const ChemLine& l, qint64 branch)
{
    return inOne(c, [&](ChemResult& r, QString& why) {
        QString date;
        qint64 compound = 0;
        // The date and compound put on the line come from the locked header, not from the caller,
        // so they are those stored at this moment.
        if (!lockHeader(c, uid, date, compound, why)) return false;
        ValueBag v;
        v.set(QStringLiteral("UID1"), uid);
        v.set(QStringLiteral("TYPE1"), 1);
        v.set(QStringLiteral("ID_MCPRD1"), l.chemical);
        v.set(QStringLiteral("PTYPE1"), l.ptype);
        v.set(QStringLiteral("QTY1"), l.qty);
        v.set(QStringLiteral("RATE1"), l.rate);
        // The amount is worked out here from quantity and rate: 1.2 at 10.33 is 12.396, stored as
        // 12.40.
        v.set(QStringLiteral("AMT1"), (l.qty * l.rate).rounded(2));
        v.set(QStringLiteral("PDATE1"), dtos(l.processDate));
        v.set(QStringLiteral("ID_MPRD1"), compound);
        v.set(QStringLiteral("DATE1"), date);
        for (const char* k : {"AQTY1", "AAMOUNT1"}) v.set(QLatin1String(k), Decimal());
        for (const char* k : {"ATYPE1", "BTYPE1"}) v.set(QLatin1String(k), 0);
        qint64 euid = l.euid;
        if (euid > 0) {
            // Keyed by the batch too: a line id of another batch matches nothing.
            if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE euid = %2 AND uid = %3 AND type = 1 FOR UPDATE")
                              .arg(lns(), idText(euid), idText(uid)))
                    .toInt()
                != 1) {
                why = QStringLiteral("The line is no longer there: another desktop deleted it");
                return false;
            }
            v.set(QStringLiteral("EUID21"), euid);
            const StmtResult s = runStatementProgram(QLatin1String(chem().lineUpdate), v, kQueryBuilder);
            if (!s.ok()) {
                why = s.error;
                return false;
            }
            if (!run(c, s.sqlquery, why)) return false;
        } else {
            const StmtResult s = runStatementProgram(QLatin1String(chem().lineInsert), v, kQueryBuilder);
            if (!s.ok()) {
                why = s.error;
                return false;
            }
            // A new line's id is needed for the result, hence insertGetId in place of run.
            euid = c->insertGetId(s.sqlquery);
            if (euid <= 0) {
                why = c->lastError();
                return false;
            }
        }
        // The process date belongs to the batch as a whole: the date of the line saved last
        // replaces that of its other consumption lines.
        if (!run(c, QStringLiteral("UPDATE %1 SET pdate = %2, id_mprd = %3 WHERE uid = %4 AND type = 1")
                        .arg(lns(), sqlq(dtos(l.processDate)), idText(compound), idText(uid)),
                 why))
            return false;
        const ChemResult calc = recalcChemBatch(c, uid, branch);
        if (!calc.ok) {
            why = calc.message;
            return false;
        }
        // Copying calc also copies its id, which is the batch's uid, so the line's id has to be
        // set afterwards.
        r = calc;
        r.id = euid;
        return true;
    });
}

ChemResult deleteChemLine(Connection* c, qint64 uid, qint64 euid, qint64 branch)
{
    return inOne(c, [&](ChemResult& r, QString& why) {
        QString date;
        qint64 compound = 0;
        if (!lockHeader(c, uid, date, compound, why)) return false;
        if (!run(c, QStringLiteral("DELETE FROM %1 WHERE euid = %2 AND uid = %3 AND type = 1").arg(lns(), idText(euid), idText(uid)), why))
            return false;
        // Must be read before the recalculation sends further statements. Zero means the line was
        // already gone or belongs to another batch.
        if (c->affectedRows() != 1) {
            why = QStringLiteral("The line is no longer there: another desktop deleted it");
            return false;
        }
        const ChemResult calc = recalcChemBatch(c, uid, branch);
        if (!calc.ok) {
            why = calc.message;
            return false;
        }
        // The id returned is the batch's uid here, unlike after saving a line.
        r = calc;
        return true;
    });
}

int chemConsumptionLines(Connection* c, qint64 uid)
{
    if (!c) return -1;
    // A result of -1 means the count could not be read, which callers must not take for 0, a batch
    // with no consumption.
    int n = -1;
    if (c->forEachRow(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2 AND type = 1").arg(lns(), idText(uid)),
                      [&](const RawRow& r) { n = int(r.integer(0)); })
        < 0)
        return -1;
    return n;
}

ChemResult discardChemBatch(Connection* c, qint64 uid)
{
    return inOne(c, [&](ChemResult& r, QString& why) {
        const QString u = idText(uid);
        // Removes the header and lines of all types without checking that anything was there, so
        // discarding an absent batch succeeds. deleteChemBatch reports that case instead.
        if (!run(c, QStringLiteral("DELETE FROM %1 WHERE uid = %3; DELETE FROM %2 WHERE uid = %3").arg(hdr(), lns(), u), why)) return false;
        r.id = uid;
        return true;
    });
}

ChemResult deleteChemBatch(Connection* c, qint64 uid)
{
    return inOne(c, [&](ChemResult& r, QString& why) {
        const QString u = idText(uid);
        // The header goes first: deleting it takes the same row lock the saves wait on, and its
        // affected count shows whether the batch was still there. That count has to be read before
        // the lines are deleted.
        if (!run(c, QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(hdr(), u), why)) return false;
        if (c->affectedRows() != 1) {
            why = kGone;
            return false;
        }
        if (!run(c, QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(lns(), u), why)) return false;
        r.id = uid;
        return true;
    });
}

ChemResult chemBatchExit(Connection* c, qint64 uid)
{
    // Matches the batch's consumption against the compound's recipes and writes the resulting
    // tally lines, all under the header lock, so the lines read cannot be changed meanwhile by a
    // save that waits on it.
    return inOne(c, [&](ChemResult& r, QString& why) {
        QString date;
        qint64 compound = 0;
        if (!lockHeader(c, uid, date, compound, why)) return false;
        QVector<TallyConsumption> used;
        if (c->forEachRow(QStringLiteral("SELECT id_mcprd, qty, rate, amt, type FROM %1 WHERE uid = %2 AND type = 1 ORDER BY euid")
                              .arg(lns(), idText(uid)),
                          [&](const RawRow& row) {
                              used.push_back({row.integer(0), row.decimal(1), row.decimal(2), row.decimal(3), int(row.integer(4))});
                          })
            < 0) {
            why = c->lastError();
            return false;
        }
        // Refused before any recipe is read, so nothing has been written at this point.
        if (used.isEmpty()) {
            why = QStringLiteral("The batch has no consumption lines");
            return false;
        }
        // Every recipe of the compound effective on or after the batch date counts, all together.
        QVector<TallyRecipeLine> recipe;
        const BatchKind& k = chem();
        // For a batch dated the 10th, recipes dated the 10th and the 15th count and one of the 9th
        // does not. The ordering gives tallyLines the recipe lines in a fixed sequence.
        if (c->forEachRow(QStringLiteral("SELECT l.id_mcprd, l.qty, l.rate, l.type FROM %1 h JOIN %2 l ON l.uid = h.uid "
                                         "WHERE h.%3 = %4 AND h.edate >= %5 ORDER BY h.uid, l.euid")
                              .arg(QLatin1String(k.recipeHeader), QLatin1String(k.recipeLines), QLatin1String(k.recipeKey),
                                   idText(compound), sqlq(date)),
                          [&](const RawRow& row) {
                              recipe.push_back({row.integer(0), row.decimal(1), row.decimal(2), int(row.integer(3))});
                          })
            < 0) {
            why = c->lastError();
            return false;
        }
        // An empty recipe is not refused; the consumption is tallied against no recipe lines.
        const Tally t = tallyLines(used, recipe, k.tally);
        ValueBag common;
        // The header's date and compound, the same values recalcChemBatch keeps on the batch's
        // lines.
        common.set(QStringLiteral("DATE1"), date);
        common.set(QStringLiteral("ID_MPRD1"), compound);
        if (!writeTallyLines(c, k, uid, common, t.lines, &why)) return false;
        // The totals come from the lines already read; the header's stored weight is left as it
        // is.
        for (const TallyConsumption& u : used) {
            r.weight += u.qty;
            r.amount += u.amt;
        }
        r.id = uid;
        return true;
    });
}
