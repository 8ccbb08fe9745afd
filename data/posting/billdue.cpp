/*
 * Finds a party's open bills on the server, loads them into the bill-to-bill window's set and
 * turns the adjusted set back into rows that can be stored. A bill is known by its trimmed number
 * and its date, and its open amount is the net of its olgr rows. A save reads adjustedOpenItems
 * before toBillRows, which overwrites the open amounts, and then compares them in openItemsAgree
 * inside its transaction. The rest proposes free PART numbers and opens the voucher behind a row.
 */
#include "billdue.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "drilldown.h"
#include "handover.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include <QHash>
#include <QSet>

namespace {

// The request the window on screen works for, reached through pendingBillDue; null while none
// runs. It points to the caller's object and owns nothing.
BillDueRequest* g_pending = nullptr;

const QString kOwn = QStringLiteral("billdue_own");

// Key of an item: trimmed bill number and bill date.
QString itemKey(const QString& bn, const QString& bndt) { return bn.trimmed() + u'\x1f' + bndt.trimmed(); }

// Net effect of a row on its bill.
Decimal netOf(const ResultSet* r, bool withScheme)
{
    // Each part is rounded before adding, so that the sum is exact to the paisa. Interest counts
    // against the settlement: amt 1010 with intr 10 settles 1000 of the bill, and amt 950 with
    // disc 50 also settles 1000.
    Decimal n = r->num(QStringLiteral("amt")).rounded(2) + r->num(QStringLiteral("disc")).rounded(2)
              - r->num(QStringLiteral("intr")).rounded(2) + r->num(QStringLiteral("tds")).rounded(2);
    if (withScheme) n += r->num(QStringLiteral("bcomm")).rounded(2);
    return n;
}

// The items of the set by key, as record numbers.
QHash<QString, int> itemIndex(ResultSet* set)
{
    // Record numbers start at 1, so a lookup that yields 0 means no such item. The index holds
    // only until a row is deleted, as later rows then move up.
    QHash<QString, int> at;
    for (int i = 1; i <= set->rowCount(); ++i) {
        set->go(i);
        at.insert(itemKey(set->text(QStringLiteral("bn")), set->text(QStringLiteral("bndt"))), i);
    }
    return at;
}

// Columns an own row restores into its item.
const QStringList& restoredColumns()
{
    static const QStringList c = [] {
        QStringList l{QStringLiteral("disc"), QStringLiteral("intr"), QStringLiteral("tds"), QStringLiteral("bcomm"),
                      QStringLiteral("sretadj"), QStringLiteral("crnote"), QStringLiteral("drnote"),
                      QStringLiteral("crrem"), QStringLiteral("drrem"), QStringLiteral("id_mbook"),
                      QStringLiteral("billsett")};
        for (const char* s : {"a", "b", "c", "d", "e"}) {
            const QString x = QString::fromLatin1(s);
            l << QStringLiteral("id_mas_adj") + x << QStringLiteral("adjamt") + x << QStringLiteral("adjrem") + x;
        }
        return l;
    }();
    return c;
}

} // namespace

bool runBillDue(BillDueRequest& req)
{
    req.aborted = false;
    BillDueRequest* before = g_pending;
    g_pending = &req;
    const bool shown = runScreen(kBillDueScreen);
    g_pending = before;
    return shown;
}

BillDueRequest* pendingBillDue() { return g_pending; }

QChar billSide(const Decimal& amt)
{
    // Rounding comes first, so a remainder such as 0.004 has no side instead of counting as a
    // credit.
    const Decimal a = amt.rounded(2);
    return a.isZero() ? u' ' : a.isNegative() ? u'D' : u'C';
}

Decimal paisa(const QVariant& v)
{
    // A Decimal or a double is taken as a number and anything else through its text; each ends at
    // two places, so the results can be compared exactly.
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().rounded(2);
    if (v.metaType().id() == QMetaType::Double) return Decimal::fromDouble(v.toDouble()).rounded(2);
    return Decimal::fromString(v.toString()).rounded(2);
}

QString billDueAsOn(const BillDueRequest& req)
{
    // The date is text as YYYYMMDD, which sorts like the date itself. With the setting on, bills
    // dated after the voucher, up to 31 March 2029, are offered too.
    return setting(QStringLiteral("NETOSBILL")).toBool() ? QStringLiteral("20290331") : req.date21.trimmed();
}

BillDueLoad loadOpenItems(const BillDueRequest& req, const QString& asOn)
{
    if (!creatCursor(req.idf1, QStringLiteral("olgr"))) return BillDueLoad::NoSet;
    ResultSet* set = rs(req.idf1);
    Connection* c = Connection::get(ctx().compcn);
    if (!set || !c) return BillDueLoad::NoSet;
    const bool journal = req.bkSub21.trimmed().startsWith(u'J', Qt::CaseInsensitive);
    ResultSet* lines = journal && !req.CrsrOlgr.trimmed().isEmpty() ? rs(req.CrsrOlgr) : nullptr;

    QString leaveOut;
    // A saved voucher's own rows are left out, so amt shows what was open without it; its matches
    // come back further down. Rows flagged isnewadj 1 stay in, because the item they opened would
    // otherwise be gone.
    if (!req.addmode21)
        leaveOut += QStringLiteral(" AND NOT (uid = %1 AND id_mbook = %2 AND IFNULL(isnewadj, 0) <> 1)")
                        .arg(idText(req.uid21), idText(req.bkCode21));
    // The journal's other lines: what they adjust stands in CrsrOlgr, which counts below.
    QStringList otherLines;
    if (lines) {
        QSet<qint64> seen;
        for (int i = 1; i <= lines->rowCount(); ++i) {
            lines->go(i);
            const qint64 uid = lines->integer(QStringLiteral("uid"));
            if (lines->integer(QStringLiteral("id_mbook")) == req.bkCode21 && uid != req.uid21 && !seen.contains(uid)) {
                seen.insert(uid);
                otherLines << idText(uid);
            }
        }
        if (!otherLines.isEmpty())
            leaveOut += QStringLiteral(" AND NOT (id_mbook = %1 AND uid IN (%2))").arg(idText(req.bkCode21), otherLines.join(u','));
    }

    // One row per bill whose net is not 0; the row with the lowest euid supplies the columns that
    // cannot be summed, such as agent and due date. A bill of -1000 with a receipt of 400 and a
    // discount of 100 nets to -500.
    const QString sql = QStringLiteral(
        "SELECT o.id_mas, TRIM(o.bn) AS bn, o.bndt, g.net AS amt, o.date, o.uid, o.id_mbook, o.id_magt, o.duedate,"
        " o.id_magy, o.bnadlamt, o.taxonamt, o.billsett, o.crnote, o.drnote, o.crrem, o.drrem, o.isnewadj,"
        " o.adjrema, o.adjremb, o.adjremc, o.adjremd, o.adjreme"
        " FROM (SELECT MIN(euid) AS fe, SUM(amt + disc - intr + tds + bcomm) AS net FROM olgr"
        " WHERE id_mas = %1 AND date <= %2%3 GROUP BY bndt, TRIM(bn) HAVING net <> 0) g"
        " JOIN olgr o ON o.euid = g.fe ORDER BY o.bndt, TRIM(o.bn)")
                            .arg(idText(req.mas21), sqlq(asOn), leaveOut);
    // The rows land straight in the set: the read columns as the server sends them, the
    // adjustment columns 0, the others empty.
    static const char* const read[] = {"id_mas", "bn", "bndt", "amt", "date", "uid", "id_mbook", "id_magt", "duedate",
                                       "id_magy", "bnadlamt", "taxonamt", "billsett", "crnote", "drnote", "crrem", "drrem",
                                       "isnewadj", "adjrema", "adjremb", "adjremc", "adjremd", "adjreme"};
    static const char* const zeroed[] = {"recamt", "disc", "intr", "tds", "bcomm", "sretadj", "sretamt", "tik",
                                         "id_mas_adja", "id_mas_adjb", "id_mas_adjc", "id_mas_adjd", "id_mas_adje",
                                         "adjamta", "adjamtb", "adjamtc", "adjamtd", "adjamte"};
    QVector<int> at;
    // The column positions are matched to the SELECT by order alone, so read[] and the select list
    // must change together.
    for (const char* col : read) at << set->columnIndex(QString::fromLatin1(col));
    const int dueAt = set->columnIndex(QStringLiteral("duedate"));
    bool stored = true;
    {
        RowInserter ins(set);
        // These bindings are made once: the row callback rebinds only the read columns, so the
        // nulls and zeros carry over to every row.
        for (int i = 0; i < set->columns().size(); ++i) ins.bindNull(i);
        for (const char* col : zeroed) ins.bindText(set->columnIndex(QString::fromLatin1(col)), "0", 1);
        const int rc = c->forEachRow(sql, [&](const RawRow& row) {
            for (unsigned int i = 0; i < row.count && int(i) < at.size(); ++i) {
                // A zero date is no date.
                if (row.isNull(i) || (at[int(i)] == dueAt && row.lengths[i] > 0 && row.values[i][0] == '0')) ins.bindNull(at[int(i)]);
                else ins.bindText(at[int(i)], row.values[i], int(row.lengths[i]));
            }
            if (!ins.step()) stored = false;
        });
        if (rc < 0) return BillDueLoad::ServerFailed;
        // finish stands first so that it runs even when a step has failed.
        stored = ins.finish() && stored;
    }
    set = rs(req.idf1);
    if (!stored || !set) return BillDueLoad::NoSet;
    set->invalidate();

    // Adjustments of the journal's other lines reduce the open items.
    if (lines) {
        QHash<QString, int> at = itemIndex(set);
        if (local::selectInto(QStringLiteral("SELECT * FROM %1 WHERE id_mbook = %2 AND id_mas = %3 AND uid <> %4 ORDER BY date")
                                  .arg(lines->table(), idText(req.bkCode21), idText(req.mas21), idText(req.uid21)),
                              kOwn)) {
            ResultSet* other = rs(kOwn);
            for (int i = 1; i <= other->rowCount(); ++i) {
                other->go(i);
                const int item = at.value(itemKey(other->text(QStringLiteral("bn")), other->text(QStringLiteral("bndt"))));
                if (!item) continue;
                set->go(item);
                // amt is signed, so adding reduces it: an item at -1000 with another line's amt
                // 300 and disc 20 comes to -680. netOf leaves bcomm out here.
                set->setValue(QStringLiteral("amt"), QVariant::fromValue(set->num(QStringLiteral("amt")).rounded(2) + netOf(other, false)));
                for (const char* col : {"crnote", "drnote", "crrem", "drrem"})
                    set->setValue(QString::fromLatin1(col), other->value(QString::fromLatin1(col)));
            }
            unUSE(kOwn);
        }
        // Backwards, because deleting a row moves up those after it. Items the other lines settle
        // in full leave the list.
        for (int i = set->rowCount(); i >= 1; --i) {
            set->go(i);
            if (set->num(QStringLiteral("amt")).rounded(2).isZero()) set->deleteRow();
        }
    }

    // A saved voucher: its own adjustments.
    if (!req.addmode21) {
        bool have = false;
        if (journal) {
            // A journal's own lines come from the set CrsrOlgr, not from the server; without that
            // set nothing is restored and the load still succeeds.
            have = lines && local::selectInto(QStringLiteral("SELECT * FROM %1 WHERE uid = %2 AND id_mbook = %3 ORDER BY id_mas, date")
                                                  .arg(lines->table(), idText(req.uid21), idText(req.bkCode21)),
                                              kOwn);
        } else {
            have = c->query(QStringLiteral("SELECT * FROM olgr WHERE uid = %1 AND id_mbook = %2 ORDER BY id_mas, date, euid")
                                .arg(idText(req.uid21), idText(req.bkCode21)),
                            kOwn) >= 0;
            if (!have) return BillDueLoad::ServerFailed;
        }
        if (have) {
            ResultSet* own = rs(kOwn);
            // Built again, since the deletions above may have changed the record numbers.
            QHash<QString, int> at = itemIndex(set);
            for (int i = 1; i <= own->rowCount(); ++i) {
                own->go(i);
                const int item = at.value(itemKey(own->text(QStringLiteral("bn")), own->text(QStringLiteral("bndt"))));
                if (!item) continue;
                set->go(item);
                // Example: a bill of -1000 that this voucher settled by 600 shows amt -1000 and
                // recamt 600.
                set->setValue(QStringLiteral("recamt"), QVariant::fromValue(own->num(QStringLiteral("amt")).rounded(2)));
                for (const QString& col : restoredColumns())
                    if (own->hasColumn(col)) set->setValue(col, own->value(col));
            }
            unUSE(kOwn);
        }
    }
    set->first();
    return BillDueLoad::Ok;
}

PartNumberReads partNumberReads(qint64 party, const QString& countDate8, bool receivable, const QString& billDate8)
{
    const QString& billDate = billDate8.trimmed().isEmpty() ? countDate8 : billDate8;
    PartNumberReads r;
    // Both statements go in one call; the count looks at `countDate8`, with amt above 0 for a
    // receivable and below 0 otherwise, while the numbers in use are those of the bill date.
    r.sql = QStringLiteral("SELECT COUNT(*) FROM olgr WHERE id_mas = %1 AND date = %2 AND amt %3 0; "
                           "SELECT bn FROM olgr WHERE id_mas = %1 AND bndt = %4 AND bn LIKE 'PART%'")
                .arg(idText(party), sqlq(countDate8), receivable ? QStringLiteral(">") : QStringLiteral("<"), sqlq(billDate));
    return r;
}

void PartNumberReads::read(const RawRow& row, unsigned first)
{
    // `first` is the position of the count's result, so a caller can put its own statements ahead
    // of these two. The numbers are kept in upper case to match what number() builds.
    if (row.result == first) count = row.integer(0);
    else if (row.result == first + 1) taken.insert(row.text(0).trimmed().toUpper());
}

QString PartNumberReads::number(PartNumbering rule) const
{
    // Suffix 0 stands for the bare "PART".
    qint64 k = rule == PartNumbering::Window ? (count == 0 ? 0 : count + 1) : count;
    // With the Window rule a count of 0 tries PART, then PART2, and a count of 3 starts at PART4.
    // Otherwise the start is the count itself: 0 tries PART, then PART1, and 3 starts at PART3.
    // The loop ends because `taken` is finite.
    auto text = [](qint64 s) { return s == 0 ? QStringLiteral("PART") : QStringLiteral("PART") + QString::number(s); };
    while (taken.contains(text(k))) k = (k == 0 && rule == PartNumbering::Window) ? 2 : k + 1;
    return text(k);
}

QString proposePartNumber(qint64 party, const QString& countDate8, bool receivable, PartNumbering rule, const QString& set,
                          const QString& billDate8)
{
    PartNumberReads reads = partNumberReads(party, countDate8, receivable, billDate8);
    if (Connection* c = Connection::get(ctx().compcn)) {
        const int n = c->forEachRow(reads.sql, [&reads](const RawRow& row) { reads.read(row, 0); });
        // A failed read drops even what had arrived, so the proposal then rests on the set alone.
        if (n < 0) reads = PartNumberReads();
    }
    if (ResultSet* s = set.isEmpty() ? nullptr : rs(set)) {
        for (int i = 1; i <= s->rowCount(); ++i) {
            s->go(i);
            reads.taken.insert(s->text(QStringLiteral("bn")).trimmed().toUpper());
        }
    }
    return reads.number(rule);
}

QHash<QString, Decimal> adjustedOpenItems(const QString& set)
{
    QHash<QString, Decimal> shown;
    ResultSet* r = rs(set);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        r->go(i);
        // A new reference stands at 0: there is nothing stored to agree with.
        const Decimal open = paisa(r->value(QStringLiteral("amt")));
        if (open.isZero()) continue;
        bool adjusts = false;
        for (const char* col : {"recamt", "disc", "intr", "tds", "bcomm"})
            adjusts = adjusts || !paisa(r->value(QLatin1String(col))).isZero();
        if (adjusts) shown.insert(itemKey(r->text(QStringLiteral("bn")), r->text(QStringLiteral("bndt"))), open);
    }
    return shown;
}

bool openItemsAgree(Connection* c, qint64 party, qint64 uid, qint64 book, const QHash<QString, Decimal>& shown, bool& agree)
{
    agree = true;
    if (shown.isEmpty()) return true;
    // Locks the party before the sums are read, so two saves that pass here for the same party
    // take turns. Nothing is locked when the set adjusts no stored item.
    if (c->exec(QStringLiteral("SELECT id FROM mas WHERE id = %1 FOR UPDATE").arg(idText(party))) < 0) return false;
    QHash<QString, Decimal> now;
    const QString sql = QStringLiteral("SELECT TRIM(bn), bndt, SUM(amt + disc - intr + tds + bcomm) FROM olgr WHERE id_mas = %1"
                                       " AND NOT (uid = %2 AND id_mbook = %3 AND IFNULL(isnewadj, 0) <> 1) GROUP BY bndt, TRIM(bn)")
                            .arg(idText(party), idText(uid), idText(book));
    if (c->forEachRow(sql, [&](const RawRow& row) { now.insert(itemKey(row.text(0), row.text(1)), row.decimal(2).rounded(2)); }) < 0)
        return false;
    // A bill no longer on the server gives 0 here, which differs from the shown amount, since
    // adjustedOpenItems never keeps a 0. The return value tells only whether the server answered;
    // the result is in `agree`.
    for (auto it = shown.constBegin(); it != shown.constEnd(); ++it)
        if (now.value(it.key()) != it.value()) agree = false;
    return true;
}

bool copyBillSet(const QString& source, const QString& copy)
{
    unUSE(copy);
    if (!creatCursor(copy, QStringLiteral("olgr"))) return false;
    ResultSet* src = rs(source);
    return !src || src->rowCount() == 0 || ScaGatAll(source, copy);
}

bool toBillRows(const QString& setName, EmptyRowRule rule, const BillRowStamp& stamp)
{
    ResultSet* set = rs(setName);
    if (!set) return false;
    for (int i = set->rowCount(); i >= 1; --i) {
        set->go(i);
        const Decimal rec = set->num(QStringLiteral("recamt")).rounded(2);
        const Decimal disc = set->num(QStringLiteral("disc")).rounded(2), intr = set->num(QStringLiteral("intr")).rounded(2),
                      tds = set->num(QStringLiteral("tds")).rounded(2), scheme = set->num(QStringLiteral("bcomm")).rounded(2);
        // The Journal rule also drops a row that carries only a scheme: with rec 0 and bcomm 50 it
        // goes, while CashBank keeps it.
        const bool none = (rule == EmptyRowRule::Journal && (rec + disc + intr + tds).isZero())
                       || (rec + disc - intr + tds + scheme).isZero();
        if (none) set->deleteRow();
    }
    // Values a row never had become 0 or blank, as the server's rows have them.
    QStringList fill;
    for (const Column& col : set->columns()) {
        if (col.kind == Kind::Date || col.kind == Kind::DateTime) continue;
        const bool text = col.kind == Kind::Text;
        fill << QStringLiteral("\"%1\" = IFNULL(\"%1\", %2)").arg(col.name, text ? QStringLiteral("''") : QStringLiteral("0"));
    }
    if (!fill.isEmpty() && local::exec(QStringLiteral("UPDATE %1 SET %2").arg(set->table(), fill.join(u','))) < 0) return false;
    set->invalidate();
    for (int i = 1; i <= set->rowCount(); ++i) {
        set->go(i);
        const Decimal rec = set->num(QStringLiteral("recamt")).rounded(2);
        // Must come before amt is overwritten, as it needs the open amount: a row that settles an
        // existing bill is no new reference, while one with amt 0 keeps its flag.
        if (!set->num(QStringLiteral("amt")).rounded(2).isZero() && !rec.isZero()) set->setValue(QStringLiteral("isnewadj"), 0);
        // From here amt is what gets stored: open -1000 with recamt 600 becomes amt 600, recamt 0,
        // side C.
        set->setValue(QStringLiteral("amt"), QVariant::fromValue(rec));
        set->setValue(QStringLiteral("recamt"), 0);
        set->setValue(QStringLiteral("uid"), stamp.uid);
        set->setValue(QStringLiteral("id_mbook"), stamp.book);
        set->setValue(QStringLiteral("date"), stamp.date8);
        set->setValue(QStringLiteral("id_magt"), stamp.agent);
        set->setValue(QStringLiteral("id_mas"), stamp.party);
        set->setValue(QStringLiteral("id_mbrnch"), stamp.branch);
        set->setValue(QStringLiteral("cd"), rec.isNegative() ? QStringLiteral("D") : QStringLiteral("C"));
    }
    set->first();
    return true;
}

std::optional<DrillRoute> drillRoute(const QString& type, const QString& book, int bktype, bool newPosting, int busstype)
{
    DrillFacts f;
    f.type = type;
    f.code = book;
    f.bktype = bktype;
    f.newPosting = newPosting;
    f.busstype = busstype;
    // No matching route gives nullopt, so the caller must test the result before using the menu
    // id.
    const std::optional<DrillChoice> c = chooseDrill(billWiseDrill(), f);
    if (!c) return std::nullopt;
    return DrillRoute{c->menuid1, c->bksub, c->module, (c->gives & kGiveNonGst) != 0, (c->gives & kGiveNote) != 0};
}

bool openSourceVoucher(qint64 uid, qint64 book)
{
    return drillDown(billWiseDrill(), uid, book, {}) == DrillOutcome::Opened;
}
