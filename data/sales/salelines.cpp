/*
 * Deletes single voucher lines, lists the challans a bill may take, and takes them onto a bill or
 * releases them. Each change runs through one transaction helper that rolls back and logs a
 * failure. The screen can ask for refusals beforehand, but the deletion tests them again on locked
 * rows. Selecting a challan locks it, optionally copies its lines into the bill, then marks it as
 * billed; releasing undoes this through the links that selecting wrote.
 */
#include "salelines.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "querybuilder.h"
#include "registry.h"
#include "sqltext.h"
#include "tempfiles.h"

#include <QSet>
#include <QStringList>

namespace {

const QString kReport = QStringLiteral("ZAV:Report");
const QString kError2 = QStringLiteral("ZAV::Error");
const QString kError1 = QStringLiteral("ZAV:Error");

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

Connection* company() { return Connection::get(ctx().compcn); }

// The catalogue name of a table as a statement may name it (`db`.`t` or t).
QString bareTable(const QString& t)
{
    // `comp`.`tslsl` becomes tslsl. Without a dot lastIndexOf gives -1, so mid starts at 0 and
    // keeps the whole name.
    QString s = t.mid(t.lastIndexOf(u'.') + 1);
    s.remove(u'`');
    return s.trimmed();
}

// The columns of `to` that `from` has too, without the primary key and the columns in `own`
// (the caller sets them), in `to`'s order.
QStringList sharedColumns(const QString& from, const QString& to, const QStringList& own)
{
    const Catalogue& cat = Catalogue::instance();
    QSet<QString> source;
    for (const CatField& f : cat.fields(bareTable(from))) source.insert(f.name.trimmed().toLower());
    QStringList cols;
    for (const CatField& f : cat.fields(bareTable(to))) {
        const QString n = f.name.trimmed().toLower();
        // n is in lower case, so the names in own must be too. Leaving out the key lets the server
        // number the copied row instead of repeating the source's id.
        if (f.isprimary || f.autoinc || own.contains(n) || !source.contains(n)) continue;
        cols << sqlIdent(n);
    }
    return cols;
}

SalesResult refused(const QString& why) { return {false, why}; }

// Runs `work` in one transaction: a step that fails (its reason in the result, else the
// server's) takes all of it back and is logged under `what`.
SalesResult inTransaction(Connection* c, const QString& what, const std::function<SalesResult()>& work)
{
    // Kept outside the work so that its reason and statement survive the rollback.
    SalesResult r;
    if (c->inTransaction([&] { return (r = work()).ok; })) return {};
    // The work may have succeeded and the commit failed; r is then ok without a reason, and the
    // server's error is used.
    const QString text = QStringLiteral("%1: %2").arg(what, r.ok || r.error.isEmpty() ? c->lastError() : r.error);
    createlog(text);
    SalesResult out{false, text};
    out.statement = r.statement;
    return out;
}

// What the delete tests need of a line: uidBuid above 0 links it to the document it was taken
// from, recuid is the order or received line it drew its pieces from, and bill is 1 once it is
// invoiced. The other fields mean nothing while found is false.
struct LineRow {
    bool found = false;
    Decimal pcsr, pcs;
    qint64 uidBuid = 0;
    qint64 recuid = 0;
    int bill = 0;
};

LineRow readLine(const LineDelete& d, bool lock)
{
    LineRow l;
    Connection* c = company();
    if (!c || d.family.invfll.isEmpty()) return l;
    // Only these subtypes have their bill column read. The others select a constant 0 in its
    // place, so the result columns keep their positions.
    const bool sipOrPzr = d.family.subtype == u"SIP" || d.family.subtype == u"PZR" || d.family.subtype == u"PIC";
    // Consumables lines keep no issued pieces.
    const QString pcsr = d.family.consumables ? QStringLiteral("0") : QStringLiteral("IFNULL(pcsr, 0)");
    const QString sql = QStringLiteral("SELECT %1, IFNULL(uid_buid, 0), IFNULL(uid_recuid, 0), %2, IFNULL(pcs, 0) FROM %3 "
                                       "WHERE euid = %4%5")
                            .arg(pcsr, sipOrPzr ? QStringLiteral("IFNULL(bill, 0)") : QStringLiteral("0"), d.family.invfll,
                                 idText(d.euid), lock ? QStringLiteral(" FOR UPDATE") : QString());
    (void)c->forEachRow(sql, [&](const RawRow& r) {
        l.found = true;
        l.pcsr = r.decimal(0);
        l.uidBuid = r.integer(1);
        l.recuid = r.integer(2);
        l.bill = int(r.integer(3));
        l.pcs = r.decimal(4);
    });
    // A failed read looks like a missing row: found stays false, and both callers then refuse.
    return l;
}

const QString kOneItemText = QStringLiteral("At Least One item require in Voucher, If you want to delete complete Voucher. "
                                            "Please Exit and delete by F4");

// Shared by the screen's test and the deletion, so both apply the same rules; nullopt means the
// line may go. The test of found comes first, because a row that was not read has only default
// values, which would pass the other tests.
std::optional<LineRefusal> lineRefusalOf(const LineDelete& d, const LineRow& l)
{
    const QString sub = d.family.subtype;
    if (d.family.agency) {
        if (!l.found) return LineRefusal{QStringLiteral("Cant Delete, Pleasee Select any one record !!"), kError2};
        if (sub == u"PZR" && !l.pcsr.isZero()) return LineRefusal{QStringLiteral("Cant Delete, Challan Generated !!"), kError2};
        if (l.uidBuid > 0) return LineRefusal{QStringLiteral("Entry Linked From Challan/Slip/Order/G.D., Can't Delete"), kError1};
        return std::nullopt;
    }
    if (!l.found) return LineRefusal{QStringLiteral("Cant Edit, Please Select One!!"), kError2};
    if (sub == u"PZR" && !l.pcsr.isZero()) return LineRefusal{QStringLiteral("Cant Edit, Challan Generated !!"), kError2};
    if (l.uidBuid > 0) return LineRefusal{QStringLiteral("Entry Linked From Challan/Slip/Order/G.D., Can't Delete"), kError1};
    // Only the non-agency path looks at bill, and only for these two subtypes.
    if ((sub == u"SIP" || sub == u"PIC") && l.bill == 1)
        return LineRefusal{QStringLiteral("Unable to delete entry, Invoice Generated of this entry"), kError1};
    return std::nullopt;
}

} // namespace

// Keeps a voucher from losing its last line. Without a connection or a line table it refuses
// nothing, and the deletion deals with those cases itself. A count that fails reads as 0 and
// therefore refuses.
std::optional<LineRefusal> lineDeleteGuard(const LineDelete& d)
{
    Connection* c = company();
    if (!c || d.family.invfll.isEmpty()) return std::nullopt;
    const qint64 n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(d.family.invfll, idText(d.uid))).toLongLong();
    if (n <= 1)
        return LineRefusal{kOneItemText, kReport, true};
    return std::nullopt;
}

// Reads without a lock, so the answer can be out of date by the time the user confirms;
// deleteSalesLine repeats the test under lock.
std::optional<LineRefusal> lineDeleteRefusal(const LineDelete& d)
{
    return lineRefusalOf(d, readLine(d, false));
}

SalesResult deleteSalesLine(const LineDelete& d)
{
    const QString what = QStringLiteral("Deletion of line %1").arg(d.euid);
    Connection* c = company();
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    const VoucherFamily& f = d.family;
    // Nothing chosen to delete counts as success, and no transaction is opened.
    if (d.uid == 0 || d.euid == 0 || f.invfll.isEmpty()) return {};
    return inTransaction(c, what, [&] {
        // The voucher's lines locked, then the refusals tested again on them: what another
        // desktop did since the screen's tests counts.
        const QVariant lines = c->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT euid FROM %1 WHERE uid = %2 FOR UPDATE) l")
                                             .arg(f.invfll, idText(d.uid)));
        // An invalid value means the count itself failed, which must not be taken for a voucher
        // with no lines.
        if (!lines.isValid()) return refused(c->lastError());
        const LineRow l = readLine(d, true);
        if (!l.found) return refused(QStringLiteral("the line is gone"));
        if (const std::optional<LineRefusal> no = lineRefusalOf(d, l)) return refused(no->message);
        // Counted under lock: when two desktops each delete one of the last two lines, the second
        // waits, then counts 1 and is refused.
        if (lines.toLongLong() <= 1) return refused(kOneItemText);

        // Stays 0 unless the order's bales must be counted again after the deletion.
        qint64 order = 0;
        // An agency invoice line gives its pieces back to the order line it was drawn from.
        if (f.agency && f.subtype == u"SLI" && l.recuid > 0 && !f.chfll.isEmpty()) {
            // The -1 gives pieces back to the order line. It shares the transaction with the
            // delete, so a later failure takes this back too.
            const SalesResult back = adjustIssuedPieces(f.chfll, l.recuid, l.pcs, -1);
            if (!back.ok) return back;
        } else if (f.subtype == u"SIP" && l.recuid > 0) {
            QString source;
            // Busstype 6 draws from tpurl whatever the bktype is. Otherwise bktype 1 draws from
            // the order book's tpzrl, and any other bktype leaves source empty, with no pieces to
            // give back.
            if (d.busstype == 6) source = QStringLiteral("tpurl");
            else if (f.bktype == 1) source = orderTable(QStringLiteral("tpzrl"));
            // Here an empty source means an unusable name, not the lack of a source. Going on
            // would delete the line and leave its pieces issued.
            if (f.bktype == 1 && d.busstype != 6 && source.isEmpty())
                return refused(QStringLiteral("the order book's database name is not usable"));
            if (!source.isEmpty()) {
                const SalesResult back = adjustIssuedPieces(source, l.recuid, l.pcs, -1);
                if (!back.ok) return back;
                // The order's uid is looked up only for lines from tpzrl and only with both
                // settings on; it is used once the line is gone.
                if (source != u"tpurl" && on("ORDINBALES") && on("PZRMULTIPLE"))
                    order = c->scalar(QStringLiteral("SELECT uid FROM %1 WHERE euid = %2").arg(source, idText(l.recuid))).toLongLong();
            }
        }

        const QString byLine = QStringLiteral(" WHERE euid = ") + idText(d.euid);
        // The line's details and colours carry the same euid, so one condition clears all the
        // tables in one request.
        QStringList steps{QStringLiteral("DELETE FROM ") + f.invfll + byLine};
        if (!f.invflld.isEmpty()) steps << QStringLiteral("DELETE FROM ") + f.invflld + byLine;
        if (const QString colours = lineColourTable(f.subtype); !colours.isEmpty()) steps << QStringLiteral("DELETE FROM ") + colours + byLine;
        if (c->exec(steps.join(QStringLiteral("; "))) < 0) return refused(c->lastError());
        // The order is recounted without the deleted line, so its lowered pieces stay.
        if (order > 0) {
            const SalesResult r = updPzrOrdbales(order);
            if (!r.ok) return r;
        }
        return SalesResult{};
    });
}

// ---- Challans -------------------------------------------------------------------------------

QString challanListSql(const VoucherFamily& f, qint64 bill, qint64 party, qint64 unit, const QDate& endDate, bool costCentreUnit,
                       qint64 book)
{
    // A family without a challan table has nothing to list and gets an empty statement.
    if (f.chflh.isEmpty()) return {};
    // Consumables challans are bound to one book and to dates from the start of the financial
    // year. The date is text in year, month, day order, so BETWEEN compares days correctly, and
    // 20240315 is listed as 15/03/2024.
    if (f.consumables)
        return QStringLiteral("SELECT CAST(slno AS CHAR) AS no, CONCAT(SUBSTR(date, 7, 2), '/', SUBSTR(date, 5, 2), '/', LEFT(date, 4)) AS date, "
                              "CAST(IFNULL(nobales, 0) AS DECIMAL(14,2)) AS pcs, IF(uid_buid = %1, '#', ' ') AS tik, "
                              "CAST(CAST(IFNULL(amt, 0) AS DECIMAL(16,2)) AS CHAR) AS amt, uid, IFNULL(uid_buid, 0) AS uid_buid "
                              "FROM %2 WHERE id_mbook = %3 AND ((IFNULL(uid_buid, 0) = 0 AND id_mas = %4) OR uid_buid = %1) "
                              "AND date BETWEEN %5 AND %6 ORDER BY date, slno, uid")
            .arg(idText(bill), f.chflh, idText(book), idText(party), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(endDate)));
    // The subtype is tested besides the uid, so a challan held by a bill of another subtype with
    // the same number is not ticked as this bill's.
    const QString mine = QStringLiteral("(uid_buid = %1 AND bntype = %2)").arg(idText(bill), sqlq(f.subtype));
    // Under a cost centre unit the party is matched on id_mas2 together with the unit, and
    // challans marked chonly are left out. Otherwise id_mas alone decides.
    const QString open = costCentreUnit ? QStringLiteral("(IFNULL(uid_buid, 0) = 0 AND id_mas2 = %1 AND id_munit = %2 AND IFNULL(chonly, 0) = 0)")
                                              .arg(idText(party), idText(unit))
                                        : QStringLiteral("(IFNULL(uid_buid, 0) = 0 AND id_mas = %1)").arg(idText(party));
    const QString no = costCentreUnit ? QStringLiteral("CAST(slno AS CHAR)") : QStringLiteral("TRIM(psno)");
    // One arg call fills all the markers in a single pass, so a percent sign and digit within an
    // inserted text is not taken for a marker.
    return QStringLiteral("SELECT %1 AS no, CONCAT(SUBSTR(date, 7, 2), '/', SUBSTR(date, 5, 2), '/', LEFT(date, 4)) AS date, "
                          "CAST(IFNULL(pcs, 0) AS DECIMAL(14,2)) AS pcs, IF(%2, '#', ' ') AS tik, "
                          "CAST(CAST(IFNULL(amt, 0) AS DECIMAL(16,2)) AS CHAR) AS amt, uid, IFNULL(uid_buid, 0) AS uid_buid "
                          "FROM %3 WHERE date <= %4 AND (%5 OR %2) ORDER BY date, CAST(%1 AS CHAR)")
        .arg(no, mine, f.chflh, sqlq(dtos(endDate)), open);
}

QString greyChallanListSql(const VoucherFamily& f, qint64 bill, qint64 party, qint64 book, const QDate& endDate)
{
    if (f.chflh.isEmpty()) return {};
    // No subtype is tested here: selectChallan leaves bntype unwritten on process challans when it
    // copies their lines, so such a test would miss them.
    const QString mine = QStringLiteral("uid_buid = %1").arg(idText(bill));
    return QStringLiteral("SELECT TRIM(bn) AS no, CONCAT(SUBSTR(date, 7, 2), '/', SUBSTR(date, 5, 2), '/', LEFT(date, 4)) AS date, "
                          "CAST(IFNULL(pcs, 0) AS DECIMAL(14,2)) AS pcs, IF(%1, '#', ' ') AS tik, "
                          "LPAD(CAST(CAST(IFNULL(netamt, 0) AS DECIMAL(16,2)) AS CHAR), 12, ' ') AS amt, uid, IFNULL(uid_buid, 0) AS uid_buid "
                          "FROM %2 WHERE ((IFNULL(uid_buid, 0) = 0 AND id_mas = %3) OR %1) AND id_mbook = %4 AND date <= %5 "
                          "AND IFNULL(chonly, 0) = 0 ORDER BY date, uid")
        .arg(mine, f.chflh, idText(party), idText(book), sqlq(dtos(endDate)));
}

// Puts a challan on a bill. The order matters: lock and test, copy the lines, mark the header and
// lines, then let the caller's within work on the result. A failure at any step takes back all the
// earlier ones.
SalesResult selectChallan(const ChallanPick& p)
{
    const VoucherFamily& f = p.family;
    const QString what = QStringLiteral("Selection of challan %1 for bill %2").arg(QString::number(p.challan), QString::number(p.bill));
    if (f.chflh.isEmpty() || f.chfll.isEmpty()) return {};
    Connection* c = company();
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    return inTransaction(c, what, [&] {
        const QString ch = idText(p.challan), bill = idText(p.bill);

        // -1 means that no header row came back, 0 that the challan is free, and a higher value is
        // the bill that holds it.
        qint64 holder = -1;
        QList<qint64> lines;
        if (c->forEachRow(QStringLiteral("SELECT IFNULL(uid_buid, 0) FROM %1 WHERE uid = %2 FOR UPDATE; "
                                         "SELECT euid FROM %3 WHERE uid = %2 ORDER BY euid FOR UPDATE")
                              .arg(f.chflh, ch, f.chfll),
                          [&](const RawRow& r) {
                              if (r.result == 0) holder = r.integer(0);
                              else lines << r.integer(0);
                          })
            < 0)
            return refused(c->lastError());
        const bool grey = isGreyFamily(f) || f.consumables;
        // Process and consumables challans: the bill's number goes to pbn (bn is the party's
        // challan number), and only mark mode writes the bill's subtype.
        const QString marks = grey ? QStringLiteral("pbn = %1, uid_buid = %2%3")
                                         .arg(sqlq(p.billNo.trimmed()), bill,
                                              p.copyLines ? QString() : QStringLiteral(", bntype = ") + sqlq(f.subtype))
                                   : QStringLiteral("bn = %1, bntype = %2, uid_buid = %3").arg(sqlq(p.billNo.trimmed()), sqlq(f.subtype), bill);
        // The WHERE repeats the test for a free challan, so the update itself cannot take one from
        // another bill.
        const QString markHeader = QStringLiteral("UPDATE %1 SET %2, bndate = %3 WHERE uid = %4 AND IFNULL(uid_buid, 0) = 0")
                                       .arg(f.chflh, marks, sqlq(dtos(p.billDate)), ch);
        const auto refusedAt = [](const QString& why, const QString& statement) {
            SalesResult r = refused(why);
            r.statement = statement;
            return r;
        };
        if (holder < 0) return refusedAt(QStringLiteral("the challan is gone"), markHeader);
        if (holder != 0) return refusedAt(QStringLiteral("the challan is billed already (bill %1)").arg(holder), markHeader);

        // A challan without lines skips the copy but is still marked as billed.
        if (p.copyLines && !lines.isEmpty()) {
            // A consumables copy names the challan line it came from.
            const QStringList cols = sharedColumns(f.chfll, f.invfll, {QStringLiteral("uid"), QStringLiteral("uid_buid"), QStringLiteral("uid_cheuid")});
            const QString cheuid = f.consumables ? QStringLiteral(", uid_cheuid") : QString();
            const bool details = !p.costCentreUnit && !f.chfld.isEmpty() && !f.invflld.isEmpty();
            const QStringList dcols = details ? sharedColumns(f.chfld, f.invflld, {QStringLiteral("uid"), QStringLiteral("euid")}) : QStringList();
            const QString lineCols = cols.join(QStringLiteral(", "));
            const QString detailCols = dcols.join(QStringLiteral(", "));
            StatementBatch batch;
            for (qint64 e : lines) {
                const QString eu = idText(e);
                batch.add(QStringLiteral("INSERT INTO %1 (%2, uid, uid_buid%7) SELECT %2, %3, %4%8 FROM %5 WHERE euid = %6")
                              .arg(f.invfll, lineCols, bill, ch, f.chfll, eu, cheuid, cheuid.isEmpty() ? QString() : QStringLiteral(", euid")));
                // The details follow their line: LAST_INSERT_ID() is the line just inserted.
                if (details)
                    batch.add(QStringLiteral("INSERT INTO %1 (%2, uid, euid) SELECT %2, %3, LAST_INSERT_ID() FROM %4 WHERE euid = %5 ORDER BY eruid")
                                  .arg(f.invflld, detailCols, bill, f.chfld, eu));
            }
            if (batch.send() < 0) return refusedAt(batch.error(), batch.refused());
        }

        if (c->exec(markHeader) < 0) return refusedAt(c->lastError(), markHeader);
        // A header that matched does change, as its uid_buid goes from 0 or null to the bill, so
        // one row is expected. Any other count means the challan was not free.
        if (c->affectedRows() != 1) return refusedAt(QStringLiteral("the challan is billed already"), markHeader);
        // Marked after the copy: a marked column that both line tables have would otherwise carry
        // its mark into the bill's lines.
        const QString markLines = QStringLiteral("UPDATE %1 SET %2, bill = '1' WHERE uid = %3").arg(f.chfll, marks, ch);
        if (c->exec(markLines) < 0) return refusedAt(c->lastError(), markLines);
        // Runs inside the transaction, so it can still refuse and have the copy and the marks
        // taken back.
        if (p.within && !p.within()) return refusedAt(QStringLiteral("the bill's totals were refused"), markLines);
        return SalesResult{};
    });
}

// Undoes selectChallan. In copy mode the copied lines are removed first; in mark mode the bill's
// own lines are left alone and only the challan is released.
SalesResult unselectChallan(const ChallanPick& p)
{
    const VoucherFamily& f = p.family;
    const QString what = QStringLiteral("Release of challan %1 from bill %2").arg(QString::number(p.challan), QString::number(p.bill));
    if (f.chflh.isEmpty() || f.chfll.isEmpty()) return {};
    Connection* c = company();
    if (!c) return {false, what + QStringLiteral(": no company connection")};
    return inTransaction(c, what, [&] {
        if (p.copyLines) {
            // Both ids are needed: the bill may hold lines from other challans or typed by hand.
            const QString taken = QStringLiteral("uid = %1 AND uid_buid = %2").arg(idText(p.bill), idText(p.challan));
            QStringList steps;
            // The details must go before the lines, since the subquery finds them through lines
            // that still exist.
            if (!f.invflld.isEmpty())
                steps << QStringLiteral("DELETE FROM %1 WHERE euid IN (SELECT euid FROM %2 WHERE %3)").arg(f.invflld, f.invfll, taken);
            steps << QStringLiteral("DELETE FROM %1 WHERE %2").arg(f.invfll, taken);
            if (c->exec(steps.join(QStringLiteral("; "))) < 0) return refused(c->lastError());
        }
        const SalesResult released = releaseBilledChallans(f, p.bill, p.challan);
        if (!released.ok) return released;
        if (p.within && !p.within()) return refused(QStringLiteral("the bill's totals were refused"));
        return SalesResult{};
    });
}
