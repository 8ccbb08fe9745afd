/*
 * Turns the lines of an open work table into a stored journal: rows in tjll, bill-wise rows in
 * olgr and ledger rows gathered in a PostingRows. Amounts are signed throughout, debit negative
 * and credit positive, and a save goes ahead only when both sides are equal. Saving and deleting
 * each run in one transaction that first locks the stored lines and then tests the book's lock
 * date, so a refusal leaves the rows as they were. Work-table lines carry temporary ids until
 * their insert gives them stored ones, and the bill-wise rows are moved to the new id at that
 * point.
 */
#include "journal.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "nextnumber.h"
#include "numbers.h"
#include "postrows.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include <QHash>
#include <QVector>
#include <cstdio>

namespace {

// Scratch table for the bill-wise rows of one line at a time; storeBills creates and closes it
// within each call.
const QString kLineBills = QStringLiteral("jrnlLineOlgr");

using Line = JournalLine;

// The columns of a tjll row that the entry writes, from the line and the header.
ValueBag lineValues(const Line& l, qint64 book, const QString& date, qint64 dvn)
{
    ValueBag b;
    b.set(QStringLiteral("id_mbook1"), book).set(QStringLiteral("id_mbrnch1"), l.branch);
    b.set(QStringLiteral("date1"), date).set(QStringLiteral("dvn1"), dvn);
    b.set(QStringLiteral("id_mas1"), l.account).set(QStringLiteral("amt1"), l.amt);
    // The sign decides the side: -500 is stored with D, 500 with C.
    b.set(QStringLiteral("cd1"), l.amt.isNegative() ? QStringLiteral("D") : QStringLiteral("C"));
    b.set(QStringLiteral("disc1"), l.disc).set(QStringLiteral("intrs1"), l.intrs).set(QStringLiteral("tds1"), l.tds);
    b.set(QStringLiteral("id_discac1"), l.discac).set(QStringLiteral("id_tdsac1"), l.tdsac);
    b.set(QStringLiteral("id_magt1"), l.agent).set(QStringLiteral("igtrnintcs1"), l.igtcs);
    b.set(QStringLiteral("desa1"), l.desa).set(QStringLiteral("desb1"), l.desb);
    b.set(QStringLiteral("des31"), l.des3).set(QStringLiteral("des41"), l.des4);
    return b;
}

QHash<qint64, QString> accountNames(Connection* c, const QVector<Line>& lines)
{
    QHash<qint64, QString> names;
    QStringList ids;
    for (const Line& l : lines) ids << tin(l.account);
    // IN () with nothing between the brackets is a syntax error in MySQL, so an empty journal
    // sends no query.
    if (ids.isEmpty()) return names;
    (void)c->forEachRow(QStringLiteral("SELECT id, name FROM mas WHERE id IN (%1)").arg(ids.join(u',')),
                        [&](const RawRow& r) { names.insert(r.integer(0), QString::fromUtf8(r.bytes(1)).trimmed()); });
    return names;
}

// The bill-wise rows of the line with work id `workId`, under its stored id, into olgr.
int storeBills(const QString& bills, qint64 workId, qint64 id, qint64 book)
{
    ResultSet* src = rs(bills);
    // Without an open bills table there is nothing to store; the caller takes only a negative
    // answer as a failure.
    if (!src) return 1;
    if (!creatCursor(kLineBills, QStringLiteral("olgr"))) return -1;
    ResultSet* dst = rs(kLineBills);
    const int keep = src->recno();
    bool ok = true;
    for (src->first(); !src->eof(); src->skip()) {
        // The bills table holds the rows of all lines together, told apart by the work id in uid.
        if (src->integer(QStringLiteral("uid")) != workId) continue;
        // The copied row still carries the work id, so uid is overwritten with the stored line's
        // id. The trailing ok keeps an earlier failure: one bad row makes the whole result false
        // even when later rows copy well.
        ok = ScaGatRec(bills, kLineBills) && dst->setValue(QStringLiteral("uid"), id)
             && dst->setValue(QStringLiteral("id_mbook"), book) && ok;
    }
    src->go(keep);
    // Rows go to the server only when all of them were copied; the scratch table is closed either
    // way, ready for the next line.
    const int r = ok ? CursorToMysql(kLineBills, QStringLiteral("olgr")) : -1;
    unUSE(kLineBills);
    return r;
}

// The ids of the books whose type begins with J. The fixed order matters: nextNumber gets this
// list to lock, and two saves that take the same locks in the same order can't block each other in
// a circle.
QVector<qint64> journalBooks(Connection* c)
{
    QVector<qint64> books;
    (void)c->forEachRow(QStringLiteral("SELECT id FROM mbook WHERE LEFT(type,1)='J' ORDER BY id"),
                        [&](const RawRow& r) { books.append(r.integer(0)); });
    return books;
}

// The earliest date of the stored lines of journal `uid`, read under their lock (FOR UPDATE);
// an invalid date when it has no lines. False when the read failed.
bool lockedJournalDate(Connection* c, qint64 uid, qint64 book, QDate* date)
{
    *date = QDate();
    // The lock lasts until the caller's transaction ends, so the date tested is still the stored
    // one when the lines are changed. Lines whose date can't be read are passed over; of lines
    // dated the 3rd and the 5th the 3rd is returned.
    const QString sql = QStringLiteral("SELECT date FROM tjll WHERE uid=%1 AND id_mbook=%2 FOR UPDATE").arg(tin(uid), tin(book));
    return c->forEachRow(sql, [&](const RawRow& r) {
               const QDate d = c8tod(QString::fromUtf8(r.bytes(0)).trimmed());
               if (d.isValid() && (!date->isValid() || d < *date)) *date = d;
           }) >= 0;
}

} // namespace

// The reason why an entry of this date can't be touched in the book, or an empty string when it
// can. The lock day itself is locked: with a lock on the 10th, an entry of the 10th is refused and
// one of the 11th passes.
QString journalLockRefusal(qint64 book, const QDate& date)
{
    // As the cash and bank books: a lock on or before 1 April 2000 locks nothing.
    static const QDate noLock(2000, 4, 1);
    Connection* c = Connection::get(ctx().compcn);
    if (!c || !date.isValid()) return {};
    const QDate lock = c8tod(c->scalar(QStringLiteral("SELECT booklock FROM mbook WHERE id=%1").arg(tin(book))).toString().trimmed());
    if (!lock.isValid() || lock <= noLock || date > lock) return {};
    return QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(lock);
}

// Copies every row, zero amounts included, because saveJournal deletes a stored line whose amount
// has become zero. The table's current row is put back afterwards, so a grid showing it doesn't
// move.
QVector<JournalLine> readJournalLines(ResultSet* set)
{
    QVector<JournalLine> out;
    const int keep = set->recno();
    for (set->first(); !set->eof(); set->skip()) {
        JournalLine l;
        l.id = set->integer(QStringLiteral("euid"));
        l.account = set->integer(QStringLiteral("id_mas"));
        l.amt = set->num(QStringLiteral("amt")).rounded(2);
        // Discount, interest and TDS are kept as magnitudes; postJournalLine takes their direction
        // from the sign of amt.
        l.disc = set->num(QStringLiteral("disc")).rounded(2).abs();
        l.intrs = set->num(QStringLiteral("intrs")).rounded(2).abs();
        l.tds = set->num(QStringLiteral("tds")).rounded(2).abs();
        l.discac = set->integer(QStringLiteral("id_discac"));
        l.tdsac = set->integer(QStringLiteral("id_tdsac"));
        l.agent = set->integer(QStringLiteral("id_magt"));
        l.branch = set->integer(QStringLiteral("id_mbrnch"));
        l.igtcs = set->integer(QStringLiteral("igtrnintcs")) != 0;
        l.desa = set->text(QStringLiteral("desa"));
        l.desb = set->text(QStringLiteral("desb"));
        l.des3 = set->text(QStringLiteral("des3"));
        l.des4 = set->text(QStringLiteral("des4"));
        out.append(l);
    }
    set->go(keep);
    return out;
}

// Adds the ledger rows of one line: the line itself, then a pair of opposite rows for each of
// discount, interest and TDS that isn't zero. Each pair sums to zero, so the extras never disturb
// the journal's balance. Nothing is sent here; the rows wait in p for the caller's send.
void postJournalLine(PostingRows& p, const JournalLine& l, qint64 id, qint64 book, const QString& date, qint64 dvn, const QString& name)
{
    // These values are common to all rows of the line and are set again for each line, since p is
    // shared by the whole journal.
    p.set(QStringLiteral("id_mbook1"), book).set(QStringLiteral("id_mbrnch1"), l.branch).set(QStringLiteral("date1"), date);
    p.set(QStringLiteral("vn1"), dvn).set(QStringLiteral("uid1"), id).set(QStringLiteral("uid_pstunq1"), id);
    p.set(QStringLiteral("id_pstbook1"), book).set(QStringLiteral("bn1"), QString()).set(QStringLiteral("chqnar1"), QString());
    p.set(QStringLiteral("disclgr1"), Decimal());
    // Sets what differs from row to row, then adds the row. The narrations must be set each time,
    // empty ones too, or the previous row's text would carry over.
    auto row = [&](qint64 account, const Decimal& amt, const QString& a, const QString& b, const QString& c, const QString& d,
                   int entidx, const QString& setting = {}) {
        p.set(QStringLiteral("desa1"), a).set(QStringLiteral("desb1"), b).set(QStringLiteral("des31"), c).set(QStringLiteral("des41"), d);
        p.set(QStringLiteral("entidx1"), entidx);
        p.ledger(account, amt, setting);
    };
    const bool credit = !l.amt.isNegative();
    row(l.account, l.amt, l.desa, l.desb, l.des3, l.des4, 0);
    if (!l.disc.isZero()) {
        // A discount goes the same way as the line: a credit of 1000 with discount 50 gives the
        // party another +50 and the discount account -50.
        const Decimal party = credit ? l.disc : -l.disc;
        row(l.account, party, QStringLiteral("DISCOUNT A/C"), l.desa, l.desb, l.des3, 2);
        // The line's own discount account counts only when one of the two settings is on and an
        // account is given; otherwise the account comes from cddiscr for a debit line and cddisc
        // for a credit line.
        const bool own = (setting(QStringLiteral("DISCINCBJ")).toBool() || setting(QStringLiteral("PAYDIS_CBJ")).toBool()) && l.discac != 0;
        const QString which = party.isNegative() ? QStringLiteral("cddiscr") : QStringLiteral("cddisc");
        row(own ? l.discac : setting(which).toInt(), -party, name, {}, {}, {}, 2, own ? QString() : which);
    }
    if (!l.intrs.isZero()) {
        // Interest goes against the line, the reverse of discount: a credit of 1000 with interest
        // 30 gives the party -30 and the interest account +30. The setting is chosen by the
        // party's sign, here cdintr.
        const Decimal party = credit ? -l.intrs : l.intrs;
        row(l.account, party, QStringLiteral("INTEREST A/C"), l.desa, l.desb, l.des3, 2);
        const QString which = party.isNegative() ? QStringLiteral("cdintr") : QStringLiteral("cdintrp");
        row(setting(which).toInt(), -party, name, {}, {}, {}, 2, which);
    }
    if (!l.tds.isZero()) {
        // TDS follows the line's sign as discount does, but its account is taken from the line,
        // with no setting to fall back on.
        const Decimal party = credit ? l.tds : -l.tds;
        row(l.account, party, QStringLiteral("T.D.S. vide V.N. ") + QString::number(dvn), {}, {}, {}, 2);
        row(l.tdsac, -party, name, {}, {}, {}, 2);
    }
}

JournalTotals journalTotals(const QString& lines)
{
    JournalTotals t;
    ResultSet* set = rs(lines);
    if (!set) return t;
    const int keep = set->recno();
    for (set->first(); !set->eof(); set->skip()) {
        // Rounded just as readJournalLines does, so the totals compared are those of the amounts
        // stored. Both totals come out positive: -500, 300 and 200 give debit 500 and credit 500.
        const Decimal a = set->num(QStringLiteral("amt")).rounded(2);
        if (a.isNegative()) t.debit -= a;
        else t.credit += a;
    }
    set->go(keep);
    return t;
}

// The next free number of the date across all journal books, 1 on a date without journals and -1
// on failure. Nothing is locked, so another desktop may take the number first; saveJournal tests
// it again under lock.
qint64 proposedJournalNumber(const QDate& date)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return -1;
    const QVariant v = c->scalar(QStringLiteral("SELECT CAST(COALESCE(MAX(dvn),0)+1 AS SIGNED) FROM tjll WHERE date=%1").arg(sqlq(date8(date))));
    return v.isValid() ? v.toLongLong() : -1;
}

// Checks that need no lock come first, then the transaction. Inside it a failure is only noted, in
// why, locked or changed, and is shown after the transaction has ended, so that no row stays
// locked while a message waits for the user.
JournalSaved saveJournal(const JournalSave& s)
{
    JournalSaved out;
    ResultSet* set = rs(s.lines);
    Connection* c = Connection::get(ctx().compcn);
    if (!set || !c) {
        msg::show({QStringLiteral("The journal's lines are not open"), journal::kTitle, msg::Icon::Error});
        return out;
    }
    const JournalTotals t = journalTotals(s.lines);
    // A journal with nothing on either side is no error: the caller gets Nothing without a
    // message, and stored lines are left alone.
    if (t.debit.isZero() && t.credit.isZero()) {
        out.result = JournalSaved::Nothing;
        return out;
    }
    if (t.debit != t.credit) {
        msg::show({journal::kMismatch, journal::kTitle, msg::Icon::Error});
        return out;
    }
    const QVector<Line> lines = readJournalLines(set);
    for (const Line& l : lines) {
        // Ids from kTempFloor upwards belong to work-table lines not yet stored, so a stored id in
        // that range could be confused with one of them.
        if (s.stored.contains(l.id) && l.id >= journal::kTempFloor) {
            msg::show({QStringLiteral("Journal line id %1 is 900000000 or more, it can't be saved as a stored line").arg(l.id),
                       journal::kTitle, msg::Icon::Error});
            return out;
        }
    }
    const QString date = date8(s.date);
    const QHash<qint64, QString> names = accountNames(c, lines);

    // A step that fails keeps its reason (and statement) for the message; a refused begin or
    // commit gives the server's.
    QString why, failedSql, locked;
    bool refused = false, changed = false;
    // Returns false so that a step can record its reason and leave the transaction in one
    // statement.
    const auto fail = [&](const QString& reason, const QString& sql) {
        why = reason;
        failedSql = sql;
        refused = true;
        return false;
    };
    qint64 dvn = s.dvn;
    qint64 uid = s.uid;
    const bool saved = c->inTransaction([&] {
        if (s.uid != 0) {
            // Another desktop may have saved this journal since it was opened: its lines are
            // locked and must still be the ones this save started from.
            QHash<qint64, Decimal> now;
            const QString lock = QStringLiteral("SELECT euid, amt FROM tjll WHERE uid=%1 AND id_mbook=%2 FOR UPDATE").arg(tin(s.uid), tin(s.book));
            if (c->forEachRow(lock, [&](const RawRow& r) { now.insert(r.integer(0), r.decimal(1).rounded(2)); }) < 0)
                return fail(c->lastError(), lock);
            // Compares line ids with amounts, so a line added, removed or given another amount
            // elsewhere stops the save. The amounts in s.stored must be rounded to 2 places too,
            // or equal ones would differ.
            if (now != s.stored) {
                changed = true;
                return false;
            }
            // A journal stored inside the lock stays as it is, whatever date it is moved to.
            QDate was;
            if (!lockedJournalDate(c, s.uid, s.book, &was)) return fail(c->lastError(), {});
            locked = journalLockRefusal(s.book, was);
            if (!locked.isEmpty()) return false;
        }
        // The new date is tested as well as the stored one, so a journal can be moved neither out
        // of the locked period nor into it.
        locked = journalLockRefusal(s.book, s.date);
        if (!locked.isEmpty()) return false;
        if (s.uid == 0) {
            // The number runs across the journal books: all of them are locked, in id order.
            const NextNumber n = nextNumber(journalBooks(c), QStringLiteral("tjll"), QStringLiteral("dvn"),
                                            QStringLiteral("date=") + sqlq(date));
            if (!n.ok) return fail(n.error, {});
            // The number the user saw is kept if it is still free on this date. If 7 was proposed
            // and another desktop has saved 7 meanwhile, the next number is used instead. This
            // must follow nextNumber, whose locks hold other saves back.
            const QString taken = QStringLiteral("SELECT COUNT(*) FROM tjll WHERE date=%1 AND dvn=%2").arg(sqlq(date), tin(dvn));
            const QVariant v = dvn > 0 ? c->scalar(taken) : QVariant(0);
            if (!v.isValid()) return fail(c->lastError(), taken);
            if (dvn <= 0 || v.toLongLong() > 0) dvn = n.number;
        }

        const StatementProgram* ins = findStatementProgram(QStringLiteral("qry_tjllinsert"));
        PostingRows post;
        // A line's own row has no counter row: a debit of 500 is met only by the credits of other
        // lines, so the ledger can balance only over the journal as a whole.
        post.balanceAsOne(0, s.book);
        for (const Line& l : lines) {
            const bool stored = s.stored.contains(l.id);
            const QString rowsOf = QStringLiteral(" WHERE uid=%1 AND id_mbook=%2");
            // A zero amount means the line is gone: a new one is never written, a stored one is
            // deleted with its bill-wise and ledger rows.
            if (l.amt.isZero()) {
                if (!stored) continue;
                const QString del = QStringLiteral("DELETE FROM olgr%1;DELETE FROM tjll WHERE euid=%2 AND id_mbook=%3;DELETE FROM zlgr%1")
                                        .arg(rowsOf.arg(tin(l.id), tin(s.book)), tin(l.id), tin(s.book));
                if (c->exec(del) < 0) return fail(c->lastError(), del);
                continue;
            }
            ValueBag bag = lineValues(l, s.book, date, dvn);
            qint64 id = l.id;
            if (!stored) {
                bag.set(QStringLiteral("uid1"), uid).set(QStringLiteral("vn1"), 0).set(QStringLiteral("bcomm1"), Decimal());
                const StmtResult r = qry_tjllinsert(bag, kQueryBuilder);
                if (!r.ok()) return fail(r.error, r.sqlquery);
                id = c->insertGetId(r.sqlquery);
                if (id < 0) return fail(c->lastError(), r.sqlquery);
                if (id >= journal::kTempFloor)
                    return fail(QStringLiteral("Journal line id %1 is 900000000 or more, no further lines can be saved").arg(id), {});
                // A new journal takes the id of its first stored line as its uid. If that line
                // gets 51, it is updated to uid 51 and the following lines are inserted with 51
                // directly.
                if (uid == 0) {
                    uid = id;
                    const QString own = QStringLiteral("UPDATE tjll SET uid=%1 WHERE euid=%1").arg(tin(id));
                    if (c->exec(own) < 0) return fail(c->lastError(), own);
                }
            } else {
                bag.set(QStringLiteral("euid1"), id);
                StatementBuilder b(bag);
                // The update takes its columns from the insert statement, so both write the same
                // set. The five skipped columns have no value in the bag on an edit and must stay
                // as stored; UID_TCBL, for one, is what journalFromCashBank reads.
                for (const auto& [column, value] : programColumns(*ins)) {
                    const QString col = column.toUpper();
                    if (col == u"UID" || col == u"VN" || col == u"BCOMM" || col == u"COPY" || col == u"UID_TCBL") continue;
                    b.QrySetFields(column, value);
                }
                b.WhereSetFields(QStringLiteral("where"), QStringLiteral("euid"), QStringLiteral("="), QStringLiteral("euid1"));
                if (b.UpdQry(QStringLiteral("tjll")) < 0) return fail(b.error(), {});
                if (c->exec(b.sqlquery()) < 0) return fail(c->lastError(), b.sqlquery());
                if (c->affectedRows() != 1)
                    return fail(QStringLiteral("The journal line %1 is no longer stored; it was deleted on another desktop").arg(id), {});
                // The old rows must go before the new ones are written, or the line would stand
                // twice in the bills and the ledger.
                const QString del = QStringLiteral("DELETE FROM olgr%1;DELETE FROM zlgr%1").arg(rowsOf.arg(tin(id), tin(s.book)));
                if (c->exec(del) < 0) return fail(c->lastError(), del);
            }
            // The bills are looked up by the work id and written under the stored id; the two
            // differ only for a new line.
            if (storeBills(s.bills, l.id, id, s.book) < 0) return fail(c->lastError(), {});
            postJournalLine(post, l, id, s.book, date, dvn, names.value(l.account));
        }
        if (uid == 0) return fail(QStringLiteral("The journal has no line to store"), {});
        const QString now = QString::number(TIMESTAMP());
        const bool added = s.uid == 0;
        // Runs after the loop because a new journal has no uid before its first insert. All lines
        // get the same stamps: a new journal the current user as adder, an edited one its former
        // adder and the current user as editor.
        const QString audit = QStringLiteral("UPDATE tjll SET id_uadd=%1, uaddtime=%2, id_uedit=%3, uedittime=%4 WHERE uid=%5 AND id_mbook=%6")
                                  .arg(sqlq(added ? ctx().authusercode : s.addUser), sqlq(added ? now : s.addTime),
                                       sqlq(added ? QString() : ctx().authusercode), sqlq(added ? QString() : now), tin(uid), tin(s.book));
        if (c->exec(audit) < 0) return fail(c->lastError(), audit);
        // Sent last, once every line has its stored id. The empty reason keeps the server's last
        // error out of the message, so only the posting failure is shown.
        return post.send() || fail({}, {});
    });
    if (!saved && !locked.isEmpty()) {
        msg::error(locked);
        return out;
    }
    if (!saved && changed) {
        std::fprintf(stderr, "journal: %s\n", qPrintable(journal::kChangedElsewhere));
        msg::show({journal::kChangedElsewhere, journal::kTitle, msg::Icon::Error});
        return out;
    }
    if (!saved) {
        if (!refused) why = c->lastError();
        const QString text = failedSql.isEmpty() ? why : why + QStringLiteral("\n") + failedSql;
        if (!text.isEmpty()) std::fprintf(stderr, "journal: %s\n", qPrintable(text));
        if (!text.isEmpty()) msg::show({QStringLiteral("Error Updateing Database :") + text, msg::kError, msg::Icon::Error});
        msg::show({journal::kPostingFailed, journal::kTitle, msg::Icon::Error});
        // Refused is set only on this path; a locked date or a change made elsewhere returns the
        // result at its initial value.
        out.result = JournalSaved::Refused;
        return out;
    }
    out.result = JournalSaved::Saved;
    out.uid = uid;
    // The number may differ from the one passed in, so the caller should show this one.
    out.dvn = dvn;
    return out;
}

bool deleteJournal(qint64 uid, qint64 book, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    // Bill-wise and ledger rows are keyed by the id of their line, not by the journal's uid, so
    // they are found through tjll.
    const QString lines = QStringLiteral("(id_mbook, uid) IN (SELECT id_mbook, euid FROM tjll WHERE uid=%1 AND id_mbook=%2)")
                              .arg(tin(uid), tin(book));
    // tjll is deleted last: the first two deletes look up their lines in it and would match
    // nothing once it was emptied.
    const QString sql = QStringLiteral("DELETE FROM olgr WHERE %1;DELETE FROM zlgr WHERE %1;DELETE FROM tjll WHERE uid=%2 AND id_mbook=%3")
                            .arg(lines, tin(uid), tin(book));
    QString locked;
    const bool done = c->inTransaction([&] {
        QDate date;
        if (!lockedJournalDate(c, uid, book, &date)) return false;
        locked = journalLockRefusal(book, date);
        // A journal without lines has no valid date, so no lock applies and the delete succeeds
        // with nothing to remove.
        return locked.isEmpty() && c->exec(sql) >= 0;
    });
    if (done) return true;
    // The lock's reason goes before the server's error, since a refusal by date is no database
    // failure.
    if (error) *error = locked.isEmpty() ? c->lastError() : locked;
    return false;
}

// Removes the bill-wise rows of all lines of the journal and returns how many there were, or -1 on
// failure; the lines and their ledger rows stay.
qint64 clearJournalBills(qint64 uid, qint64 book)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return -1;
    const QString sql = QStringLiteral("DELETE FROM olgr WHERE id_mbook=%2 AND uid IN (SELECT euid FROM tjll WHERE uid=%1)").arg(tin(uid), tin(book));
    if (c->exec(sql) < 0) return -1;
    return c->affectedRows();
}

bool journalFromCashBank(qint64 uid)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    // One line with a uid_tcbl is enough; NULL counts as 0, meaning no such link.
    return c->scalar(QStringLiteral("SELECT COUNT(*) FROM tjll WHERE uid=%1 AND IFNULL(uid_tcbl,0)<>0").arg(tin(uid))).toLongLong() > 0;
}
