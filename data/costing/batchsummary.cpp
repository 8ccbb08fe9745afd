/*
 * Rebuilds a batch's cost summary by reading the whole batch in one request, deleting its old rows
 * and writing new ones, all in one transaction. readText composes the request from the descriptor
 * and buildBatchSummary tells the results apart by their number, so the two must change together.
 * Consumption amounts are spread over the markas by than and inserted; the bill-of-material
 * amounts then follow as updates of those same rows. When the transaction's body returns false the
 * delete is undone too, which is how the earlier rows survive a refusal.
 */
#include "batchsummary.h"
#include "connection.h"
#include "decimal.h"
#include "numbers.h"
#include "querybuilder.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include <QHash>
#include <QVector>
#include <tuple>

// The four flags stand in the struct's order: jigger, chartColour, party, processType. A flag
// changes both the columns selected and the columns read back.
const SummaryDescriptor kJetSummary{"tjbomh", "tjboml", "tjboms", "qry_tjbomsins", true, true, false, false};
const SummaryDescriptor kFerSummary{"tfbomh", "tfboml", "tfboms", "qry_tfbomsins", false, false, true, false};
const SummaryDescriptor kBlchSummary{"tbbomh", "tbboml", "tbboms", "qry_tbbomsins", false, false, false, true};

namespace {

// Fields the descriptor does not ask for stay zero and reach the insert program as zero.
struct Head {
    QString batch;
    qint64 slno = 0, redyeing = 0, party = 0, chart = 0, colour = 0, proctype = 0, isuproc = 0;
};

// Here than is the weight of the spread, and quality is the product id taken from the marka's
// master.
struct Marka {
    qint64 marka = 0, quality = 0;
    Decimal than, meter;
};

// Filled by position from a braced list, as Marka is, so reordering the members would silently
// move values between the integer fields.
struct Group {
    int type = 1;
    qint64 group = 0, contractor = 0, process = 0, unit = 0;
    Decimal amt, qty;
};

// The texts of the lock and the reads, sent as one request.
QString readText(const SummaryDescriptor& d, qint64 uid)
{
    const QString u = tin(uid);
    const QString h = QLatin1String(d.header), l = QLatin1String(d.lines);
    // The optional columns are appended as party, chart and colour, then process type; the reader
    // counts them off in that order from column 3.
    QString headCols = QStringLiteral("h.batch, h.slno, h.redyeing");
    // An inner join, so a header whose unit is not in munit gives no row and counts as not found.
    QString headJoins = QStringLiteral(" JOIN munit u ON u.id = h.id_munit");
    if (d.party) headCols += QStringLiteral(", h.id_mas");
    // Chart and colour are optional on a batch: the ids are carried as they stand.
    if (d.chartColour) headCols += QStringLiteral(", h.id_mchart, h.id_mclr");
    if (d.processType) headCols += QStringLiteral(", h.proctype, h.isuproc");
    // Markas by their pieces, then their first line, as the entry screens order them; a group's
    // contractor, process and unit are those of its first line.
    const auto first = [](const char* col) {
        // Lines with ids 7, 7 and 9 give the list 7,7,9, and the part before the first comma is 7.
        // GROUP_CONCAT passes over NULL, so a first line without a value yields to the next one
        // that has it.
        return QStringLiteral("SUBSTRING_INDEX(GROUP_CONCAT(l.%1 ORDER BY l.euid), ',', 1)").arg(QLatin1String(col));
    };
    // The results are numbered from 0: lock, header, markas, consumption groups, bill-of-material
    // amounts. Adding or moving a statement shifts the case numbers in buildBatchSummary.
    return QStringLiteral(
               // The lock alone: a join would lock the unit's row, on which new batches' serials queue.
               "SELECT uid FROM %1 WHERE uid = %3 FOR UPDATE;"
               "SELECT %4 FROM %1 h%5 WHERE h.uid = %3;"
               "SELECT l.id_mmarka, SUM(l.qty), SUM(l.ameter), m.id_mprd FROM %2 l JOIN mmarka m ON m.id = l.id_mmarka "
               "JOIN mprd p ON p.id = m.id_mprd WHERE l.uid = %3 AND l.type = 3 GROUP BY l.id_mmarka, m.id_mprd "
               "ORDER BY SUM(l.qty), MIN(l.euid);"
               // A chemical without a group (or of one no longer in the master), a line without a
               // process or contractor: its cost still counts, under group 0 or the id it names.
               "SELECT l.type, IFNULL(c.id_mgrp, 0), SUM(l.amt), SUM(l.qty), %6, %7, %8 FROM %2 l "
               "JOIN mcprd c ON c.id = l.id_mcprd LEFT JOIN mgrp g ON g.id = c.id_mgrp "
               "WHERE l.uid = %3 AND l.type IN (%9) GROUP BY l.type, IFNULL(c.id_mgrp, 0), IFNULL(g.name, '') "
               "ORDER BY l.type, IFNULL(g.name, ''), IFNULL(c.id_mgrp, 0);"
               "SELECT IFNULL(c.id_mgrp, 0), l.atype, SUM(l.amt) FROM %2 l JOIN mcprd c ON c.id = l.id_mcprd "
               "WHERE l.uid = %3 AND l.type = 4 GROUP BY IFNULL(c.id_mgrp, 0), l.atype")
        .arg(h, l, u, headCols, headJoins, first("id_mcont"), first("id_mproc"), first("id_munit"),
             d.jigger ? QStringLiteral("1, 2") : QStringLiteral("1"));
}

} // namespace

SummaryBuild buildBatchSummary(Connection* c, const SummaryDescriptor& d, qint64 uid)
{
    SummaryBuild r;
    if (!c) {
        r.error = QStringLiteral("Batch summary : no connection to the company");
        return r;
    }
    QString why;
    // The locals live inside the body; what leaves it is the row count in r and the reason in why.
    const bool done = c->inTransaction([&] {
        bool haveHead = false;
        Head head;
        QVector<Marka> markas;
        QVector<Group> groups;
        QVector<std::tuple<qint64, int, Decimal>> boms;   // group, atype, amount
        const int read = c->forEachRow(readText(d, uid), [&](const RawRow& row) {
            // Result 0 is the row of the lock and is dropped by the default case.
            switch (row.result) {
            case 1: {
                haveHead = true;
                head.batch = row.text(0);
                head.slno = row.integer(1);
                head.redyeing = row.integer(2);
                unsigned int i = 3;
                if (d.party) head.party = row.integer(i++);
                if (d.chartColour) {
                    head.chart = row.integer(i++);
                    head.colour = row.integer(i++);
                }
                if (d.processType) {
                    head.proctype = row.integer(i++);
                    head.isuproc = row.integer(i++);
                }
                break;
            }
            // The product is selected last but stored second, hence column 3 before columns 1 and
            // 2.
            case 2: markas.push_back({row.integer(0), row.integer(3), row.decimal(1), row.decimal(2)}); break;
            case 3:
                groups.push_back({int(row.integer(0)), row.integer(1), row.integer(4), row.integer(5), row.integer(6),
                                  row.decimal(2), row.decimal(3)});
                break;
            case 4: boms.push_back({row.integer(0), int(row.integer(1)), row.decimal(2)}); break;
            default: break;
            }
        });
        if (read < 0) {
            why = c->lastError();
            return false;
        }
        const QString summary = QLatin1String(d.summary);
        // Deleted before the checks below, so a batch that consumed nothing ends with no rows,
        // while a refusal brings them back.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(summary, tin(uid))) < 0) {
            why = c->lastError();
            return false;
        }
        Decimal total;
        // A line whose marka or product is not in its master was left out by the joins, so the
        // remaining markas carry the whole cost.
        for (const Marka& m : markas) total += m.than;
        // Nothing consumed: nothing to summarise. Consumption with no header or no pieces to
        // spread it by cannot be summarised, and that is told, the earlier rows kept.
        if (groups.isEmpty()) return true;
        if (!haveHead) {
            why = QStringLiteral("Batch summary : the batch is not found, no summary written");
            return false;
        }
        // The total is the divisor of both spreads, so zero has to stop here.
        if (total == Decimal()) {
            why = QStringLiteral("Batch summary : the batch's markas have no than to spread the cost over, no summary written");
            return false;
        }

        StatementBatch batch;
        batch.joinInserts(true);
        ValueBag bag;
        bag.set(QStringLiteral("UID21"), uid);
        bag.set(QStringLiteral("BATCH1"), head.batch);
        bag.set(QStringLiteral("SLNO1"), head.slno);
        bag.set(QStringLiteral("REDYEING1"), head.redyeing);
        bag.set(QStringLiteral("ID_MAS1"), head.party);
        bag.set(QStringLiteral("ID_MCHART1"), head.chart);
        bag.set(QStringLiteral("ID_MCLR1"), head.colour);
        bag.set(QStringLiteral("PROCTYPE1"), head.proctype);
        bag.set(QStringLiteral("ISUPROC1"), head.isuproc);
        // These two and BAMT1 are the same zero for all rows; BAMT1 is replaced by the updates
        // further down where a matching amount exists.
        bag.set(QStringLiteral("JETTHAN1"), 0);
        bag.set(QStringLiteral("JIGTHAN1"), 0);
        bag.set(QStringLiteral("BAMT1"), Decimal());
        // Used as a set of the type, group and marka combinations that have a row.
        QHash<QString, bool> written;
        const auto key = [](int type, qint64 group, qint64 marka) {
            return QStringLiteral("%1/%2/%3").arg(QString::number(type), QString::number(group), QString::number(marka));
        };
        const QString program = QLatin1String(d.insertProgram);
        for (const Group& g : groups) {
            bag.set(QStringLiteral("TYPE1"), g.type);
            bag.set(QStringLiteral("ID_MGRP1"), g.group);
            bag.set(QStringLiteral("ID_MCONT1"), g.contractor);
            bag.set(QStringLiteral("ID_MPROC1"), g.process);
            bag.set(QStringLiteral("ID_MUNIT1"), g.unit);
            // The group's whole quantity goes on each of its marka rows; the amounts alone are
            // spread.
            bag.set(QStringLiteral("QTY1"), g.qty);
            // An amount of 90.00 over markas of 2 and 4 than, total 6, gives 90 x 2 / 6 = 30.00
            // and 60.00. Shares are rounded one by one: 100.00 over three markas of 1 than gives
            // 33.33 each.
            for (const Marka& m : markas) {
                bag.set(QStringLiteral("ID_MMARKA1"), m.marka);
                bag.set(QStringLiteral("ID_MPRD1"), m.quality);
                bag.set(QStringLiteral("THAN1"), m.than);
                bag.set(QStringLiteral("METER1"), m.meter);
                // Multiplied first, divided once, rounded once.
                bag.set(QStringLiteral("AMT1"), (g.amt * m.than).dividedBy(total, 2));
                const StmtResult s = runStatementProgram(program, bag, kQueryBuilder);
                // The program's error travels with its statement, and the outcome is judged once,
                // at the send.
                batch.add(s.sqlquery, s.qryresult, s.error);
                written.insert(key(g.type, g.group, m.marka), true);
                ++r.rows;
            }
        }
        // The bill-of-material amounts reach only the rows just written; a tally line matched to
        // no consumption (atype 0) or of a group not consumed has no row.
        for (const auto& [group, atype, amount] : boms)
            for (const Marka& m : markas) {
                // The tally line's atype is compared with the consumption type of the row, so an
                // amount of atype 2 finds no row in a kind that reads type 1 alone.
                if (!written.contains(key(atype, group, m.marka))) continue;
                batch.add(QStringLiteral("UPDATE %1 SET bamt = %2 WHERE uid = %3 AND id_mmarka = %4 AND id_mgrp = %5 AND type = %6")
                              .arg(summary, tn((amount * m.than).dividedBy(total, 2), 20, 2), tin(uid), tin(m.marka), tin(group),
                                   QString::number(atype)));
            }
        // The inserts were added ahead of the updates; an update sent before its row existed would
        // match nothing.
        if (batch.send(c) < 0) {
            why = batch.error().isEmpty() ? batch.refused() : batch.error();
            return false;
        }
        return true;
    });
    if (!done) {
        r.error = why.isEmpty() ? c->lastError() : why;
        // Rows were counted while the statements were being collected, so a failed send would
        // otherwise report rows that are not there.
        r.rows = 0;
        return r;
    }
    r.ok = true;
    return r;
}

SummaryBuild jetsumupdate(Connection* c, qint64 uid) { return buildBatchSummary(c, kJetSummary, uid); }
SummaryBuild fersumupdate(Connection* c, qint64 uid) { return buildBatchSummary(c, kFerSummary, uid); }
SummaryBuild blchsumupdate(Connection* c, qint64 uid) { return buildBatchSummary(c, kBlchSummary, uid); }
