/*
 * Saves, recalculates and removes cloth stock entries, whose headers sit in tjcstk and whose lines
 * sit in tjcstkl. The writes share one shape: a lambda runs inside the document transaction, stops
 * at the first step that returns false and leaves its reason in the CseResult. An edited header
 * and a deleted line both end in calcIn, which works the totals out from the lines and copies
 * header values back onto them, so the two tables agree at commit. The proposal, Ref. No. and line
 * count readers run outside a transaction, so a save repeats under a row lock whatever must still
 * hold. Book, branch, stage and working year together bound the serials.
 */
#include "clothstock.h"
#include "documentsave.h"
#include "catalogue.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "nextnumber.h"
#include "numbers.h"
#include "querybuilder.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include "voucherfamily.h"
#include "voucherremoval.h"

#include <QSqlError>
#include <cstdio>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Null when there is no connection for the company, so callers test it before use or hand it to
// refNoUsed, which does.
Connection* company() { return Connection::get(ctx().compcn); }

// Ordered as cost-centre with batches, cost-centre without, then plain. The three lists of a row
// run in parallel: the nth field has the nth heading and the nth width, so a column is added to
// all three at once. The field names are the column aliases that cseLinesSql selects.
const CseGridLayout kLayouts[] = {
    {true, true, "product,marka,lotno,pcs,cut,meter,than,party", "Product,Marka,LOT No,Pcs,Cut,Meter,Than,Party",
     "180,180,200,80,80,90,90,90"},
    {true, false, "product,marka,lotno,pcs,cut,meter,party", "Product,Marka,LOT No,Pcs,Cut,Meter,Party", "180,180,200,80,80,90,90"},
    {false, false, "product,lotno,pcs,cut,meter", "Product,LOT No,Pcs,Cut,Meter", "180,200,80,80,90"},
};

CseResult transaction(const std::function<bool(Connection*, CseResult&)>& work) { return documentTransaction(work); }

// With oneRow the statement has to hit exactly one row, else the text about another desktop is the
// failure. Without it (-1) the row count is left open, as for an update of the lines of an entry
// that may have none.
bool step(Connection* c, CseResult& r, const QString& sql, bool oneRow = false)
{
    return documentStep(c, r, sql, oneRow ? 1 : -1, S("The entry was changed or removed on another desktop"));
}

// Returns false so that a transaction lambda can return the call itself and end there. The refused
// flag separates these worded refusals from server errors, which set only the message.
bool refuse(CseResult& r, const QString& text, const QString& title = S("ZAV:Error"))
{
    r.message = text;
    r.title = title;
    r.refused = true;
    return false;
}

bool lockHeader(Connection* c, CseResult& r, qint64 uid)
{
    return documentLock(c, r, S("tjcstk"), uid, S("The entry was removed on another desktop"));
}

// The entries of a book, branch and stage in the working year.
QString scope(qint64 book, qint64 branch, qint64 stage)
{
    // The same condition bounds both the serial proposed on the screen and the one taken at save,
    // so the two count the same entries. Both ends of the working year are included.
    return S("id_mbook = %1 AND id_mbrnch = %2 AND id_mstage = %3 AND `date` BETWEEN %4 AND %5")
        .arg(idText(book), idText(branch), idText(stage), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

// A typed text goes to the server as a bound value, on the connection's own session (so inside
// its open transaction).
QVariant boundScalar(Connection* c, const QString& sql, const QVariantList& values, QString* error)
{
    // The result is invalid both when no row matches and when the statement fails; only the text
    // in error tells the two apart, so callers look at it as well.
    QSqlQuery q(c->db());
    if (!q.prepare(sql)) {
        *error = q.lastError().text();
        return {};
    }
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// Runs inside the caller's transaction: lock the header, read the lines, write the totals, then
// copy the header onto the lines. The lock comes first so that the totals written belong to the
// lines just read. It needs a stored uid and takes stage and branch from the caller, not from the
// header row.
bool calcIn(Connection* c, CseResult& r, qint64 uid, qint64 stage, qint64 branch, const CseContext& cx)
{
    if (!lockHeader(c, r, uid)) return false;
    QStringList lots;
    Decimal pcs, meter;
    // The indexes follow the column order of cseLinesSql: 2 is lotno, 9 is npcs and 10 is nmeter.
    // The unrounded npcs and nmeter are summed rather than the display columns, where pcs is cast
    // to whole numbers. A new column put before them shifts all three. The rows arrive by euid,
    // the order the bale count depends on.
    if (c->forEachRow(cseLinesSql(uid, cx.costcenter), [&](const RawRow& row) {
            lots << QString::fromUtf8(row.bytes(2)).trimmed();
            pcs += Decimal::fromString(QString::fromUtf8(row.bytes(9)));
            meter += Decimal::fromString(QString::fromUtf8(row.bytes(10)));
        }) < 0) {
        r.message = c->lastError();
        return false;
    }
    // Pieces and meters are formatted to two decimals here, after summing, so rounding happens
    // once on the total and not on each line.
    if (!step(c, r,
              S("UPDATE tjcstk SET nobales = %2, pcs = %3, meter = %4 WHERE uid = %1")
                  .arg(idText(uid), QString::number(cseBales(lots)), tn(pcs, 12, 2), tn(meter, 14, 2)),
              true))
        return false;
    // With cost-centre working each line has a party of its own, which the header's must not
    // overwrite; a batch-wise stage keeps the line's party too.
    const bool party = !cx.costcenter && !cx.batchwise;
    r.id = uid;
    // One joined update reaches the lines through the header's uid, so they take the values the
    // header holds now, including those an edit wrote earlier in the same transaction. An entry
    // without lines updates nothing, which is why no row count is asked for.
    return step(c, r,
                S("UPDATE tjcstkl l JOIN tjcstk h ON h.uid = l.uid SET l.bn = h.bn, l.`date` = h.`date`, l.retgoods = h.retgoods, "
                  "l.id_mbook = h.id_mbook, l.id_mstage = %2, l.id_mbrnch = %3%4 WHERE l.uid = %1")
                    .arg(idText(uid), idText(stage), idText(branch), party ? S(", l.id_mas = h.id_mas") : QString()));
}

} // namespace

const CseGridLayout& cseGridLayout(bool costcenter, bool batchwise)
{
    // batchwise matters only with cost-centre working: (false, true) and (false, false) both give
    // the plain layout.
    for (const CseGridLayout& g : kLayouts)
        if (g.costcenter == costcenter && (!costcenter || g.batchwise == batchwise)) return g;
    return kLayouts[2];
}

// Columns are the commas plus one: "product,lotno,pcs,cut,meter" has four commas and gives 5.
int cseGridColumns(const CseGridLayout& g) { return int(QString::fromLatin1(g.fields).count(u',')) + 1; }

QString cseLinesSql(qint64 uid, bool costcenter)
{
    // With cost-centre working, batch "B7" and bale 12 read as "B7-12". This text is also what
    // calcIn compares to count bales.
    const QString lot = costcenter ? S("CONCAT(TRIM(l.batchno), '-', l.baleno)") : S("TRIM(l.baleno)");
    // The inner joins drop a line whose marka or party is not in its master; the left joins keep
    // it and show an empty name. As calcIn reads through this statement, its totals cover the
    // listed lines only.
    const QString joins = costcenter ? S("JOIN mmarka m ON m.id = l.id_mmarka JOIN mas a ON a.id = l.id_mas")
                                     : S("LEFT JOIN mmarka m ON m.id = l.id_mmarka LEFT JOIN mas a ON a.id = l.id_mas");
    return S("SELECT IFNULL(p.name, '') AS product, IFNULL(m.name, '') AS marka, %2 AS lotno, "
             "CAST(CAST(l.pcs AS DECIMAL(14,0)) AS CHAR) AS pcs, CAST(CAST(l.cut AS DECIMAL(12,2)) AS CHAR) AS cut, "
             "CAST(CAST(l.meter AS DECIMAL(16,2)) AS CHAR) AS meter, CAST(CAST(l.than AS DECIMAL(12,2)) AS CHAR) AS than, "
             "IFNULL(a.name, '') AS party, l.euid, l.pcs AS npcs, l.meter AS nmeter "
             "FROM tjcstkl l LEFT JOIN mprd p ON p.id = l.id_mprd %3 WHERE l.uid = %1 ORDER BY l.euid")
        .arg(idText(uid), lot, joins);
}

int cseBales(const QStringList& lots)
{
    if (lots.isEmpty()) return 0;
    // Only neighbours are compared, so the line order counts: lots A, A, B, A give 3, as the last
    // A starts a new bale. Lots are trimmed first, so trailing blanks do not start one.
    int bales = 1;
    for (int i = 1; i < lots.size(); ++i)
        if (lots[i].trimmed() != lots[i - 1].trimmed()) ++bales;
    return bales;
}

// Reads without a lock, so the serial is only a suggestion that saveCseHeader can take again.
// Without a connection the result is serial 1, today and no party.
CseProposal cseProposal(qint64 book, qint64 branch, qint64 stage, bool lastDate)
{
    CseProposal p;
    p.date = today();
    Connection* c = company();
    if (!c) return p;
    const QString where = scope(book, branch, stage);
    p.slno = c->scalar(S("SELECT CAST(IFNULL(MAX(slno), 0) + 1 AS SIGNED) FROM tjcstk WHERE ") + where).toLongLong();
    // A failed read converts to 0 and is proposed as 1, the same as an empty book.
    if (p.slno <= 0) p.slno = 1;
    (void)c->forEachRow(S("SELECT `date`, id_mas FROM tjcstk WHERE %1 ORDER BY `date` DESC, slno DESC LIMIT 1").arg(where),
                        [&](const RawRow& r) {
                            // The party is carried over whatever lastDate says; only the date
                            // depends on it. A stored date that does not parse leaves today.
                            if (lastDate) {
                                const QDate d = c8tod(QString::fromUtf8(r.bytes(0)).trimmed());
                                if (d.isValid()) p.date = d;
                            }
                            p.party = r.integer(1);
                        });
    return p;
}

QString cseNextStageRefusal(bool dispatched, qint64 nextStage, int stageInward, int nextInward)
{
    // Not despatched means no next stage is wanted, so nothing is tested. Otherwise an inward
    // stage (1) accepts a next stage of 2 and refuses another 1.
    if (!dispatched) return {};
    if (nextStage <= 0 || nextInward == stageInward) return S("Next Stage is not proper");
    return {};
}

namespace {

// Another entry of the party, branch and stage in the working year with this trimmed Ref. No.
bool refNoUsed(Connection* c, qint64 party, qint64 branch, qint64 stage, const QString& ref, qint64 exceptUid, QString* error)
{
    // An empty Ref. No. is never a duplicate, so many entries may go without one. exceptUid keeps
    // an entry from matching itself; 0 excludes none. The test spans all books of the party,
    // branch and stage, as the book is not in the condition.
    if (ref.isEmpty() || !c) return false;
    const QVariant hit = boundScalar(c,
                                     S("SELECT 1 FROM tjcstk WHERE id_mas = ? AND id_mbrnch = ? AND id_mstage = ? AND `date` BETWEEN ? AND ? "
                                       "AND TRIM(bn) = ? AND uid <> ? LIMIT 1"),
                                     {party, branch, stage, dtos(ctx().dtbegfyr), dtos(ctx().dtendfyr), ref, exceptUid}, error);
    return hit.isValid();
}

const QString kRefNoUsed = S("Please Check, This Bill No Already Exist\nWant to Continue..");

} // namespace

bool cseRefNoUsed(qint64 party, qint64 branch, qint64 stage, const QString& bn, qint64 exceptUid)
{
    QString error;
    const bool used = refNoUsed(company(), party, branch, stage, bn.trimmed(), exceptUid, &error);
    if (!error.isEmpty()) std::fprintf(stderr, "cloth stock entries: Ref. No. test failed: %s\n", qPrintable(error));
    return used;
}

// Searches within one book, unlike the duplicate test, and takes no party. When several entries
// carry the number, the earliest date wins, then the lowest uid.
qint64 cseFindRefNo(qint64 book, qint64 branch, qint64 stage, const QString& bn)
{
    Connection* c = company();
    if (!c) return 0;
    QString error;
    const QVariant uid = boundScalar(c,
                                     S("SELECT uid FROM tjcstk WHERE id_mbook = ? AND id_mbrnch = ? AND id_mstage = ? AND `date` BETWEEN ? AND ? "
                                       "AND TRIM(bn) = ? ORDER BY `date`, uid LIMIT 1"),
                                     {book, branch, stage, dtos(ctx().dtbegfyr), dtos(ctx().dtendfyr), bn.trimmed()}, &error);
    if (!error.isEmpty()) std::fprintf(stderr, "cloth stock entries: Ref. No. search failed: %s\n", qPrintable(error));
    return uid.isValid() ? uid.toLongLong() : 0;
}

// Checks that need no lock come first, so a plain mistake is refused before a transaction opens.
// Inside it a new entry locks the party, repeats the Ref. No. test, takes its serial and is
// inserted; a stored one only has its header locked. Both then go through the same update of the
// header columns.
CseResult saveCseHeader(const CseHeader& h, const CseContext& cx)
{
    const auto refused = [](const QString& text) {
        CseResult r;
        refuse(r, text);
        return r;
    };
    if (h.party <= 0) return refused(S("Error in party name please check"));
    if (!h.date.isValid()) return refused(S("Blank Date Not Allowed"));
    Connection* c0 = company();
    if (!c0) return refused(S("No company is open"));
    if (h.dispatched) {
        const auto method = [&](qint64 stage) {
            return c0->scalar(S("SELECT CAST(inward AS SIGNED) FROM mstkstag WHERE id = %1").arg(idText(stage))).toString().toInt();
        };
        const int own = method(h.stage);
        // -1 stands for no stage chosen; the refusal then comes from nextStage itself.
        const int next = h.nextStage > 0 ? method(h.nextStage) : -1;
        const QString why = cseNextStageRefusal(true, h.nextStage, own, next);
        if (!why.isEmpty()) return refused(why);
    }
    // The duplicate test compares what is stored, so a Ref. No. the column would cut is refused.
    const QString ref = h.bn.trimmed();
    if (const CatField* f = Catalogue::instance().field(S("tjcstk"), S("bn")); f && ref.size() > f->len)
        return refused(S("Ref. No. is longer than %1 characters").arg(f->len));
    const bool first = h.uid <= 0;
    if (first && cseRefNoUsed(h.party, h.branch, h.stage, ref)) return refused(kRefNoUsed);

    return transaction([&](Connection* c, CseResult& r) {
        qint64 uid = h.uid;
        qint64 slno = h.slno;
        // The bag feeds both the insert program and the update below, so a value is set once under
        // the name each expects. Texts are trimmed here, as the Ref. No. test compares trimmed
        // text.
        ValueBag bag;
        bag.set(S("branchcode"), tin(Decimal(h.branch)));
        bag.set(S("DATE1"), dtos(h.date));
        bag.set(S("BN1"), h.bn.trimmed());
        bag.set(S("ID_MAS1"), h.party);
        bag.set(S("ID_MBOOK1"), h.book);
        bag.set(S("BDATE1"), h.bdate.isValid() ? dtos(h.bdate) : QString());
        bag.set(S("ID_MSTAGE1"), h.stage);
        bag.set(S("RETGOODS1"), h.retgoods ? 1 : 0);
        bag.set(S("ID_MSTAGE_OUT1"), h.dispatched ? h.nextStage : qint64(0));
        bag.set(S("CHTYPE1"), h.dispatched ? 1 : 2);
        bag.set(S("REMARK1"), h.remark.trimmed());
        bag.set(S("REMARKB1"), h.remarkb.trimmed());
        bag.set(S("user"), h.user);
        bag.set(S("stamp"), QString::number(TIMESTAMP()));
        if (first) {
            // Savers of one party queue on its row, so the Ref. No. read now counts every
            // entry stored before.
            if (!c->scalar(S("SELECT id FROM mas WHERE id = %1 FOR UPDATE").arg(idText(h.party))).isValid()) {
                r.message = c->lastError().isEmpty() ? S("The party is no longer stored; it was deleted meanwhile") : c->lastError();
                return false;
            }
            QString error;
            if (refNoUsed(c, h.party, h.branch, h.stage, ref, 0, &error)) return refuse(r, kRefNoUsed);
            if (!error.isEmpty()) {
                r.message = error;
                return false;
            }
            // A serial the user typed is kept; a proposal or a missing one is replaced. If two
            // desktops both propose 12, the first stores 12 and the second, waiting on the book
            // row, gets 13.
            if (h.slnoProposed || slno <= 0) {
                // Savers of one book queue on its row: a proposal becomes the next serial then.
                const NextNumber n = nextNumber(c, {h.book}, S("tjcstk"), S("slno"), scope(h.book, h.branch, h.stage));
                if (!n.ok) {
                    r.message = n.error;
                    return false;
                }
                slno = n.number;
            }
            bag.set(S("SLNO1"), slno);
            const StmtResult built = qry_tjcstkins(bag, kQueryBuilder);
            if (!built.ok()) {
                r.message = built.error;
                return false;
            }
            uid = c->insertGetId(built.sqlquery);
            if (uid <= 0) {
                std::fprintf(stderr, "cloth stock entry: header insert refused: %s\n", qPrintable(c->lastError()));
                return refuse(r, S("Unable to Inseret Header Data   "), S("ZAV::Error"));
            }
        } else if (!lockHeader(c, r, uid)) {
            return false;
        }
        // Set for both paths: an edit has not put its serial in the bag yet, and a new entry may
        // have been given another than the one shown.
        bag.set(S("SLNO1"), slno);
        bag.set(S("voucheruid"), uid);
        r.id = uid;
        r.slno = slno;
        StatementBuilder b(bag);
        // Each column takes the bag value of its own name with 1 added, so BN is written from BN1.
        // A column added here needs such a value in the bag.
        for (const char* col : {"DATE", "BN", "ID_MAS", "ID_MBOOK", "BDATE", "ID_MSTAGE", "RETGOODS", "ID_MSTAGE_OUT", "CHTYPE", "SLNO",
                                "REMARK", "REMARKB"})
            b.QrySetFields(S(col), S(col) + u'1');
        // A new entry fills the added-by pair and an edit the edited-by pair, so an edit leaves
        // the record of who created the entry.
        b.QrySetFields(first ? S("ID_UADD") : S("ID_UEDIT"), S("user"));
        b.QrySetFields(first ? S("UADDTIME") : S("UEDITTIME"), S("stamp"));
        b.WhereSetFields(S("where"), S("uid"), S("="), S("voucheruid"));
        if (b.UpdQry(S("tjcstk")) < 0) {
            r.message = b.error();
            return false;
        }
        if (!step(c, r, b.sqlquery(), true)) return false;
        // A new header has no lines yet, so there is nothing to total or copy. An edit may have
        // changed the date, Ref. No., book or party, and the lines need the new values before the
        // commit.
        return first || calcIn(c, r, uid, h.stage, h.branch, cx);
    });
}

CseResult cseCalc(qint64 uid, qint64 stage, qint64 branch, const CseContext& cx)
{
    return transaction([&](Connection* c, CseResult& r) { return calcIn(c, r, uid, stage, branch, cx); });
}

// The header is locked before the line goes, so another desktop's calculation cannot run between
// the deletion and the new totals. The line is matched by euid and uid together, so a line of
// another entry is not touched.
CseResult deleteCseLine(qint64 uid, qint64 euid, qint64 stage, qint64 branch, const CseContext& cx)
{
    return transaction([&](Connection* c, CseResult& r) {
        if (!lockHeader(c, r, uid)) return false;
        return step(c, r, S("DELETE FROM tjcstkl WHERE euid = %1 AND uid = %2").arg(idText(euid), idText(uid)), true)
               && calcIn(c, r, uid, stage, branch, cx);
    });
}

// Kept apart from 0, the -1 stops a failed count from reading as an empty entry.
qint64 cseLineCount(qint64 uid)
{
    Connection* c = company();
    if (!c) return -1;
    const QVariant v = c->scalar(S("SELECT COUNT(*) FROM tjcstkl WHERE uid = %1").arg(idText(uid)));
    return v.isValid() ? v.toLongLong() : -1;
}

CseResult dropCseWithoutLines(qint64 uid)
{
    return transaction([&](Connection* c, CseResult& r) {
        // Test and deletion are one statement, so there is no gap between a count and the delete.
        // An entry that has lines, or is already gone, matches nothing and still succeeds.
        if (!step(c, r, S("DELETE FROM tjcstk WHERE uid = %1 AND NOT EXISTS (SELECT 1 FROM tjcstkl WHERE uid = %1)").arg(idText(uid))))
            return false;
        // Here id is a flag, 1 for deleted and 0 for kept, not the uid as in the other results.
        r.id = c->affectedRows() > 0 ? 1 : 0;
        return true;
    });
}

// Opens no transaction of its own; the work is handed to removeVoucher once the CSE family of the
// book has loaded. The outcome is copied over with refused left false, so a failure reads as a
// plain message.
CseResult deleteCseEntry(qint64 uid, qint64 book, const QString& menuid)
{
    CseResult r;
    const FamilyLoad fam = loadVoucherFamily(S("CSE"), book, FamilyScreen::List);
    if (!fam.ok) {
        r.message = fam.error;
        return r;
    }
    const SalesResult done = removeVoucher(fam.family, uid, book, menuid.trimmed() + S(" invshowgrey_cse"));
    r.ok = done.ok;
    r.message = done.error;
    r.id = uid;
    return r;
}
