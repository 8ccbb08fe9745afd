/*
 * Keeps the register of bank slips in tbslip: the texts of its list and search, the saving,
 * settling and deleting of a slip, and its transfer into the bank book and back. A slip's state is
 * derived from uid_tcbl and issettel by stateOf, and guard weighs that state, the slip lock and
 * the user's rights for a command. Saving an edit, settling, deleting, transferring and cancelling
 * test the state again in their own transaction, by row locks or in the statement's WHERE, since
 * another desktop may have changed the slip meanwhile. A contra slip is two rows with one
 * uid_parent, which slipRows addresses together.
 */
#include "bankslip.h"
#include "bookrecord.h"
#include "cashbook.h"
#include "cashvoucher.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "postrows.h"
#include "rights.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include <cstdio>

namespace bslip {

namespace {

const QString kTransferred = QStringLiteral("Entry Transfered in Bank Book ");
const QString kSettled = QStringLiteral("Entry Setteled");
const QString kGone = QStringLiteral("This slip is no longer in the register; it was deleted on another desktop");
const QString kChanged = QStringLiteral("This slip was changed on another desktop");
const QString kBankMenu = QStringLiteral("bankbk");

Connection* company() { return Connection::get(ctx().compcn); }

QString n(qint64 v) { return QString::number(v); }

// What a command does with a slip of each state.
enum class Verdict { Go, Refuse, Nothing };
struct Rule {
    Action action;
    const char* menu;           // nullptr: the register's menu id
    const char* levels;
    Verdict pending, settled, transferred;
};
// The last three columns answer for a pending, a settled and a transferred slip. Transfer takes a
// pending slip alone, so a settled one has to be unsettled first. Cancel on a pending slip is
// Nothing, which guard turns into false without a state message. Gone has no column; verdictOf
// refuses it.
const Rule kRules[] = {
    {Action::Edit, nullptr, "641", Verdict::Go, Verdict::Go, Verdict::Refuse},
    {Action::Delete, nullptr, "1", Verdict::Go, Verdict::Go, Verdict::Refuse},
    {Action::Settle, nullptr, "641", Verdict::Go, Verdict::Go, Verdict::Refuse},
    {Action::Transfer, "bankbk", "136", Verdict::Go, Verdict::Refuse, Verdict::Refuse},
    {Action::Cancel, "bankbk", "1", Verdict::Nothing, Verdict::Refuse, Verdict::Go},
};

const Rule& ruleOf(Action a)
{
    for (const Rule& r : kRules)
        if (r.action == a) return r;
    // An action without a row in kRules would be judged by the Edit row, with its rights and
    // verdicts, so a new Action needs a row of its own.
    return kRules[0];
}

Verdict verdictOf(const Rule& r, State s)
{
    switch (s) {
    case State::Pending: return r.pending;
    case State::Settled: return r.settled;
    case State::Transferred: return r.transferred;
    case State::Gone: break;
    }
    return Verdict::Refuse;
}

// A text as a LIKE pattern matching it literally: its wildcards and the escape taken as text.
QString likeLiteral(const QString& text)
{
    // "5%_a" becomes "5\%\_a", so a typed percent sign or underscore is looked for as itself. The
    // callers add their own wildcards after this step; added before it, they would be escaped too.
    QString out;
    for (QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_') out += u'\\';
        out += ch;
    }
    return out;
}
QString contains(const QString& text) { return sqlq(u'%' + likeLiteral(text.trimmed()) + u'%'); }
QString beginsWith(const QString& text) { return sqlq(likeLiteral(text.trimmed()) + u'%'); }

// Locks the slip's rows and gives the state they hold (Gone when none is left).
State lockRows(Connection* c, qint64 uid, qint64 parent, bool* failed)
{
    State s = State::Gone;
    bool any = false;
    qint64 tcbl = 0;
    int settled = 0;
    // The locks last until the transaction ends, so this must run inside one. The rows are read in
    // uid order, which has two desktops locking the same pair meet at the same row first. The
    // highest values of the group decide: a pair with uid_tcbl 0 and 57 counts as transferred.
    const int got = c->forEachRow(QStringLiteral("SELECT uid_tcbl, issettel FROM tbslip WHERE %1 ORDER BY uid FOR UPDATE").arg(slipRows(uid, parent)),
                                  [&](const RawRow& r) {
                                      any = true;
                                      tcbl = qMax(tcbl, r.integer(0));
                                      settled = qMax(settled, int(r.integer(1)));
                                  });
    // A failed read returns Gone as well, so a caller has to look at `failed` before it believes
    // the state.
    if (got < 0) {
        *failed = true;
        return s;
    }
    return any ? stateOf(tcbl, settled) : State::Gone;
}

// The result is false in every case, so a step inside a transaction can report and fail in one
// statement: `return refused(...)` makes the transaction's function return false. The server's
// reason goes to stderr, the user sees `text`.
bool refused(const QString& text, const QString& title = msg::kError)
{
    Connection* c = company();
    std::fprintf(stderr, "bank slip: %s %s\n", qPrintable(text), c ? qPrintable(c->lastError()) : "");
    msg::error(text, title);
    return false;
}

bool runChecked(Connection* c, const QString& sql)
{
    return c->exec(sql) >= 0 || refused(QStringLiteral("Error updating"));
}

qint64 insertRow(Connection* c, const QString& date8text, qint64 book)
{
    QString why;
    const qint64 id = insertSlipRow(c, date8text, book, &why);
    if (id <= 0) refused(QStringLiteral("Error Inserting Records"), msg::kServerError);
    return id;
}

// The update of one row's values; it must find its row.
bool updateRow(Connection* c, qint64 uid, ValueBag& bag)
{
    QString why;
    return updateSlipRow(c, uid, bag, &why) || refused(QStringLiteral("Error updating"));
}

ValueBag slipBag(const SlipEntry& e, qint64 parent)
{
    // The direction lives in the sign alone: 250 with credit gives 250, without it -250, whatever
    // sign the entered amount had.
    const Decimal amt = e.credit ? e.amount.abs() : -e.amount.abs();
    ValueBag b;
    // The texts are trimmed before they are cut, so leading blanks do not use up the 30 or 20
    // characters kept.
    b.set(QStringLiteral("DATE1"), date8(e.date))
        .set(QStringLiteral("ID_MAS1"), e.party)
        .set(QStringLiteral("ID_MAGT1"), e.agent)
        .set(QStringLiteral("BANK1"), e.bank.trimmed().left(30))
        .set(QStringLiteral("VN1"), e.vn)
        .set(QStringLiteral("VNDT1"), e.vndt.isValid() ? date8(e.vndt) : QString())
        .set(QStringLiteral("AMT1"), amt)
        .set(QStringLiteral("CHQREF1"), e.chqref.trimmed().left(20))
        .set(QStringLiteral("DESA1"), e.desc.trimmed().left(30))
        .set(QStringLiteral("SLIPNO1"), e.slipno)
        .set(QStringLiteral("ID_MBRNCH1"), e.branch)
        .set(QStringLiteral("TRANSFER1"), qint64(e.transfer == 2 ? 2 : 1))
        .set(QStringLiteral("UID_PARENT1"), parent);
    return b;
}

bool writeSlip(Connection* c, const SlipBook& book, const SlipEntry& e, qint64& uid)
{
    if (e.isNew()) {
        // A new slip starts as a bare row of date and book, because its uid must be known before
        // the row can name itself as uid_parent. The other values follow through the same update
        // an edit uses.
        uid = insertRow(c, date8(e.date), book.id);
        if (uid <= 0) return false;
    } else {
        bool failed = false;
        // The state is read again under the lock: a slip transferred or deleted since it was
        // opened must not be overwritten. A settled slip passes, as the Edit rule allows.
        const State now = lockRows(c, e.uid, 0, &failed);
        if (failed) return refused(QStringLiteral("Error updating"));
        if (now == State::Transferred || now == State::Gone) return refused(stateMessage(now));
        uid = e.uid;
    }
    ValueBag main = slipBag(e, uid);
    if (!updateRow(c, uid, main)) return false;
    const bool contra = isBookAccount(e.party);
    // The slip's other rows: by its former parent when the slip is a contra now (an edited
    // contra row becomes the main row), else the rows that hang on it. A parent of 0 names no
    // slip and never takes other rows with it.
    const qint64 group = contra ? (e.isNew() ? uid : e.uidParent) : uid;
    if (group > 0 && !runChecked(c, QStringLiteral("DELETE FROM tbslip WHERE uid_parent=%1 AND uid<>%2").arg(n(group), n(uid))))
        return false;
    if (!contra) return true;
    const qint64 other = contraBookOf(e.party);
    // isBookAccount goes by the account's id_mbook, contraBookOf by a book of type C or B, so the
    // first can hold where the second finds nothing. The slip cannot be mirrored then, and the
    // false return undoes what was written so far.
    if (other <= 0) return refused(QStringLiteral("Contra book not found"));
    const qint64 twin = insertRow(c, date8(e.date), other);
    if (twin <= 0) return false;
    // The twin shows the same money from the other book: a receipt of 500 here becomes -500 there,
    // with this book's account as its party. It gets the main row's uid as uid_parent, which is
    // what later settles, deletes and locks the two together. Agent, description and branch stay
    // with the main row.
    SlipEntry mirror = e;
    mirror.party = book.account;
    mirror.agent = 0;
    mirror.credit = !e.credit;
    mirror.desc.clear();
    mirror.branch = 0;
    ValueBag bag = slipBag(mirror, uid);
    return updateRow(c, twin, bag);
}

} // namespace

qint64 insertSlipRow(Connection* c, const QString& date8text, qint64 book, QString* why)
{
    ValueBag bag;
    bag.set(QStringLiteral("DATE1"), date8text).set(QStringLiteral("ID_MBOOK1"), book);
    const StmtResult s = qry_tbslipins(bag, kQueryBuilder);
    if (!s.ok()) {
        *why = s.error;
        return -1;
    }
    const qint64 id = c->insertGetId(s.sqlquery);
    if (id <= 0) *why = c->lastError();
    return id > 0 ? id : -1;
}

bool updateSlipRow(Connection* c, qint64 uid, ValueBag& bag, QString* why)
{
    // The uid is put into the caller's own bag, which therefore comes back changed.
    bag.set(QStringLiteral("uid1"), uid);
    const StmtResult s = qry_tbslipupd(bag, kQueryBuilder);
    if (!s.ok()) {
        *why = s.error;
        return false;
    }
    if (c->exec(s.sqlquery) < 0) {
        *why = c->lastError();
        return false;
    }
    // An update that finds no row is no error to the server, so a slip deleted meanwhile has to be
    // noticed by the count.
    if (c->affectedRows() < 1) {
        *why = QStringLiteral("no slip row ") + n(uid);
        return false;
    }
    return true;
}

bool readSlipBook(qint64 id, SlipBook& b)
{
    Connection* c = company();
    bool found = false;
    // `b` is filled in the row handler, so without a row of that id it keeps what it held; the
    // caller must go by the result.
    if (!c || c->forEachRow(QStringLiteral("SELECT name, id_mas, accnum, bsliplock, bopbal, shrtnm FROM mbook WHERE id=%1").arg(n(id)), [&](const RawRow& r) {
            found = true;
            b.id = id;
            b.name = QString::fromUtf8(r.bytes(0)).trimmed();
            b.account = r.integer(1);
            b.accnum = QString::fromUtf8(r.bytes(2)).trimmed();
            b.slipLock = QString::fromUtf8(r.bytes(3)).trimmed();
            b.bopbal = r.decimal(4);
            b.shrtnm = QString::fromUtf8(r.bytes(5)).trimmed();
        }) < 0)
        return false;
    return found;
}

bool slipLocked(const SlipBook& b, const QDate& date) { return date.isValid() && book::lockedBy(b.slipLock, date, true); }

QString lockMessage(const SlipBook& b)
{
    // A book without a lock date is reported with 1 April 2000.
    const QDate lock = b.slipLock.isEmpty() ? QDate(2000, 4, 1) : c8tod(b.slipLock);
    return QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(lock);
}

State stateOf(qint64 uidTcbl, int issettel)
{
    // The link to a bank book row outranks the settled mark: uid_tcbl 57 with issettel 1 is
    // Transferred, and Settled shows again once the link is cleared.
    if (uidTcbl > 0) return State::Transferred;
    return issettel == 1 ? State::Settled : State::Pending;
}

QString slipRows(qint64 uid, qint64 uidParent)
{
    // Rows (11, 10) give "uid_parent=10", the whole slip; (11, 0) gives "uid=11". A parent of 0
    // must not reach the text, since it would match every row that has no parent.
    return uidParent > 0 ? QStringLiteral("uid_parent=%1").arg(n(uidParent)) : QStringLiteral("uid=%1").arg(n(uid));
}

State storedState(qint64 uid)
{
    Connection* c = company();
    // Gone also stands for a missing connection or a failed read, so it is fit for choosing a
    // message, not for deciding on a write.
    State s = State::Gone;
    if (c)
        (void)c->forEachRow(QStringLiteral("SELECT uid_tcbl, issettel FROM tbslip WHERE uid=%1").arg(n(uid)),
                            [&](const RawRow& r) { s = stateOf(r.integer(0), int(r.integer(1))); });
    return s;
}

QString stateMessage(State s)
{
    switch (s) {
    case State::Transferred: return kTransferred;
    case State::Settled: return kSettled;
    // Pending is no ground for refusal in itself. It gets here when a caller expected another
    // state, such as unsettling a slip that is already pending, so the text speaks of a change.
    case State::Pending: return kChanged;
    case State::Gone: break;
    }
    return kGone;
}

// The order decides which message the user sees: first the state, then the lock date, then the
// rights. Nothing is tested after the lock, so cancelling a pending slip on a locked date still
// gives the lock message and otherwise ends quietly. The rights are asked against the rule's menu,
// or `menuid` when it names none.
bool guard(Action a, State s, const QDate& date, const SlipBook& b, const QString& menuid)
{
    const Rule& r = ruleOf(a);
    const Verdict v = verdictOf(r, s);
    if (v == Verdict::Refuse) {
        msg::error(stateMessage(s));
        return false;
    }
    if (slipLocked(b, date)) {
        msg::error(lockMessage(b));
        return false;
    }
    if (v == Verdict::Nothing) return false;
    return getrights(ctx().usercd, r.menu ? QLatin1String(r.menu) : menuid, QLatin1String(r.levels));
}

// ---- The list ----

QString slipOpeningSql(const SlipBook& b, const QDate& from)
{
    // The slips before `from` are summed and the book's bopbal is subtracted: slips of 500 and a
    // bopbal of 200 open at 300. COALESCE gives 0 for a book without earlier slips, where SUM
    // alone would be NULL and void the whole difference.
    return QStringLiteral("SELECT (SELECT COALESCE(SUM(amt),0) FROM tbslip WHERE id_mbook=%1 AND date<%2) - "
                          "(SELECT COALESCE(SUM(bopbal),0) FROM mbook WHERE id=%1)")
        .arg(n(b.id), sqlq(date8(from)));
}

Decimal slipOpening(const SlipBook& b, const QDate& from)
{
    Connection* c = company();
    return c ? amountOf(c->scalar(slipOpeningSql(b, from))) : Decimal();
}

namespace {

// The filters' terms on tbslip s joined with mas m; `pendingSettled`: Pending takes settled
// slips too.
QStringList filterTerms(const QDate& from, const QDate& to, const SlipFilter& f, bool pendingSettled)
{
    QStringList where{QStringLiteral("s.date BETWEEN %1 AND %2").arg(sqlq(date8(from)), sqlq(date8(to)))};
    if (f.party > 0) where << QStringLiteral("s.id_mas=%1").arg(n(f.party));
    if (!f.lf1.trimmed().isEmpty()) where << QStringLiteral("m.lfno LIKE ") + beginsWith(f.lf1);
    if (!f.lf2.trimmed().isEmpty()) where << QStringLiteral("m.folio_a LIKE ") + beginsWith(f.lf2);
    // The amount is compared with its sign, so 500 finds receipts and -500 payments.
    if (!f.amount.isZero()) where << QStringLiteral("s.amt=") + f.amount.rounded(2).toString(2);
    // The digits may stand anywhere in the number: 45 finds 45, 1450 and 4512.
    if (f.chq != 0) where << QStringLiteral("CAST(s.vn AS CHAR) LIKE ") + contains(QString::number(qAbs(f.chq)));
    if (!f.bankHas.trimmed().isEmpty()) where << QStringLiteral("TRIM(s.bank) LIKE ") + contains(f.bankHas);
    if (!f.descHas.trimmed().isEmpty()) where << QStringLiteral("s.desa LIKE ") + contains(f.descHas);
    if (f.kind == 1) where << QStringLiteral("s.amt>0");
    if (f.kind == 2) where << QStringLiteral("s.amt<0");
    // The register keeps settled slips out of Pending, while the search passes `pendingSettled`
    // and takes them in.
    if (f.state == 1) where << (pendingSettled ? QStringLiteral("s.uid_tcbl=0") : QStringLiteral("s.uid_tcbl=0 AND s.issettel=0"));
    if (f.state == 2) where << QStringLiteral("s.uid_tcbl<>0");
    return where;
}

// The columns after the shown ones, the same in the register and the search.
const char* const kRowColumns =
    "s.date, s.uid, s.uid_parent, s.uid_tcbl, s.issettel, s.id_mbook, s.id_mbrnch, s.id_mas, s.id_magt, s.vndt, s.amt, "
    "s.chqref, s.desb, s.transfer, s.clrdate, COALESCE(m.add1,'') AS add1, COALESCE(m.folio_a,'') AS folio_a, "
    "COALESCE(g.name,'') AS agtname ";

} // namespace

QString slipListSql(const SlipBook& b, const QDate& from, const QDate& to, const SlipFilter& f, const Decimal& opening)
{
    QStringList where = filterTerms(from, to, f, false);
    where.prepend(QStringLiteral("s.id_mbook=%1").arg(n(b.id)));
    // The same order serves the running balance and the listing; if they differed, the balance
    // would jump from row to row. Receipts come before payments within a slip number, and uid
    // settles ties, so the rows keep their places from one read to the next.
    const QString order = QStringLiteral("s.date, s.slipno, s.amt<=0, s.uid");
    // The window sum is worked out after the WHERE, so the balance starts at `opening` and adds
    // the rows listed. All values go into one arg() call, because that replaces the places in a
    // single pass: a filter pattern such as '%12%' would be taken for a place by a second call.
    return QStringLiteral(
               "SELECT CONCAT(SUBSTR(s.date,7,2),'/',SUBSTR(s.date,5,2),'/',SUBSTR(s.date,1,4)) AS dt, s.slipno, "
               "COALESCE(m.name,'') AS masname, COALESCE(m.city,'') AS city, COALESCE(m.lfno,'') AS lfno, s.vn, s.bank, "
               "IF(s.amt>0,s.amt,0) AS rec, IF(s.amt<0,-s.amt,0) AS pay, "
               "%1+SUM(s.amt) OVER (ORDER BY %2 ROWS UNBOUNDED PRECEDING) AS bal, "
               "IF(s.uid_tcbl>0,'Yes',IF(s.issettel=1,'Stl','')) AS tfr, s.desa, %4"
               "FROM tbslip s LEFT JOIN mas m ON m.id=s.id_mas LEFT JOIN magt g ON g.id=s.id_magt WHERE %3 ORDER BY %2")
        .arg(opening.rounded(2).toString(2), order, where.join(QStringLiteral(" AND ")), QLatin1String(kRowColumns));
}

QString slipSearchSql(const QDate& from, const QDate& to, const SlipFilter& f)
{
    const QStringList where = filterTerms(from, to, f, true);
    // The join on mas is an inner one, so a slip whose account is gone is not found here, though
    // the register lists it with a blank name. No book is asked for, which is why the book's name
    // leads the order and there is no running balance.
    return QStringLiteral(
               "SELECT CONCAT(SUBSTR(s.date,7,2),'/',SUBSTR(s.date,5,2),'/',SUBSTR(s.date,1,4)) AS dt, s.slipno, "
               "m.name AS masname, m.city, m.lfno, s.vn, s.bank, "
               "IF(s.amt>0,s.amt,0) AS rec, IF(s.amt<0,-s.amt,0) AS pay, COALESCE(k.name,'') AS bookname, "
               "IF(s.uid_tcbl>0,'Yes','') AS tfr, s.desa, %2"
               "FROM tbslip s JOIN mas m ON m.id=s.id_mas LEFT JOIN mbook k ON k.id=s.id_mbook LEFT JOIN magt g ON g.id=s.id_magt "
               "WHERE %1 ORDER BY COALESCE(k.name,''), s.date, s.slipno, s.amt DESC, s.uid")
        .arg(where.join(QStringLiteral(" AND ")), QLatin1String(kRowColumns));
}

// ---- State changes ----

namespace {

// `sql` must carry the expected state in its WHERE: no row touched means the slip is no longer as
// the caller saw it. `changed` tells that case from a server error, since inTransaction gives
// false for both. The state is then read afresh for the message, once the transaction is over.
Outcome change(qint64 uid, const QString& sql, State* now)
{
    Connection* c = company();
    if (!c) return Outcome::Failed;
    bool changed = false;
    const bool done = c->inTransaction([&] {
        if (c->exec(sql) < 0) return false;
        changed = c->affectedRows() < 1;
        return !changed;
    });
    if (done) return Outcome::Done;
    if (changed) {
        if (now) *now = storedState(uid);
        return Outcome::Changed;
    }
    std::fprintf(stderr, "bank slip: %s\n", qPrintable(c->lastError()));
    return Outcome::Failed;
}

} // namespace

Outcome setSettled(qint64 uid, qint64 uidParent, bool settle, State* now)
{
    // The WHERE asks for the opposite mark, so settling a slip that is settled already touches no
    // row and comes back as Changed, with its state in `now`.
    return change(uid,
                  QStringLiteral("UPDATE tbslip SET issettel=%1 WHERE %2 AND uid_tcbl=0 AND issettel=%3")
                      .arg(settle ? QStringLiteral("1") : QStringLiteral("0"), slipRows(uid, uidParent), settle ? QStringLiteral("0") : QStringLiteral("1")),
                  now);
}

Outcome deleteSlip(qint64 uid, qint64 uidParent, State* now)
{
    // A transferred slip is kept by uid_tcbl=0, as its bank book row would be left without its
    // slip; settled ones may go. With a parent given, both rows of a contra are deleted.
    return change(uid, QStringLiteral("DELETE FROM tbslip WHERE %1 AND uid_tcbl=0").arg(slipRows(uid, uidParent)), now);
}

// ---- The entry ----

SlipProposal proposeNext()
{
    // The proposal follows the latest slip of all books by date, then number: after slip 41 it
    // offers 42 with the same date, direction and transfer kind. With no slip yet, today's date
    // and the struct's defaults remain.
    SlipProposal p;
    p.date = QDate::currentDate();
    Connection* c = company();
    if (!c) return p;
    (void)c->forEachRow(QStringLiteral("SELECT slipno, transfer, date, amt FROM tbslip ORDER BY date DESC, slipno DESC, uid DESC LIMIT 1"),
                        [&](const RawRow& r) {
                            p.slipno = r.integer(0) + 1;
                            p.transfer = r.integer(1) == 2;
                            const QDate d = c8tod(QString::fromUtf8(r.bytes(2)).trimmed());
                            if (d.isValid()) p.date = d;
                            p.credit = r.decimal(3) > Decimal();
                        });
    return p;
}

bool loadSlip(qint64 uid, SlipEntry& e)
{
    SlipRow s;
    if (!readSlip(uid, s)) return false;
    e.uid = s.uid;
    e.uidParent = s.uidParent;
    e.date = s.date;
    e.vndt = s.vndt;
    e.slipno = s.slipno;
    e.vn = s.vn;
    // The stored sign is split into a direction and a positive amount, the reverse of what slipBag
    // does on saving: -250 is loaded as 250 without credit.
    e.credit = s.amt > Decimal();
    e.amount = s.amt.abs();
    e.bank = s.bank;
    e.desc = s.desa;
    e.chqref = s.chqref;
    e.transfer = s.transfer;
    e.party = s.party;
    e.agent = s.agent;
    e.branch = s.branch;
    return true;
}

qint64 contraBookOf(qint64 account)
{
    Connection* c = company();
    if (!c || account <= 0) return 0;
    // Where several books share the account, the lowest id is taken, so the choice is the same
    // each time. No match leaves an empty value, which becomes 0.
    return c->scalar(QStringLiteral("SELECT id FROM mbook WHERE id_mas=%1 AND LEFT(type,1) IN ('C','B') ORDER BY id LIMIT 1").arg(n(account)))
        .toLongLong();
}

bool isBookAccount(qint64 account)
{
    Connection* c = company();
    return c && account > 0 && c->scalar(QStringLiteral("SELECT id_mbook FROM mas WHERE id=%1").arg(n(account))).toLongLong() != 0;
}

SlipSaveResult saveSlip(const SlipBook& b, SlipEntry& e)
{
    SlipSaveResult r;
    Connection* c = company();
    if (!c) return r;
    if (!e.date.isValid()) {
        msg::error(QStringLiteral("Please enter the slip's date"));
        return r;
    }
    if (slipLocked(b, e.date)) {
        msg::error(lockMessage(b));
        return r;
    }
    // The duplicate test is for new slips; an edited one would find its own row and could not be
    // saved with its number unchanged.
    if (e.isNew()) {
        const qint64 same = c->scalar(QStringLiteral("SELECT COUNT(*) FROM tbslip WHERE vn=%1 AND date=%2 AND id_mas=%3 AND bank=%4")
                                          .arg(n(e.vn), sqlq(date8(e.date)), n(e.party), sqlq(e.bank.left(30))))
                                .toLongLong();
        if (same > 0) {
            msg::error(QStringLiteral("Voucher No Duplicate for this party"));
            r.focus = QStringLiteral("vn");
            return r;
        }
    }
    // The new uid is held apart and reaches `e` after the commit. Were it set earlier, a slip
    // whose insert was rolled back would no longer count as new, and the next try would look for a
    // row that does not exist.
    qint64 uid = 0;
    if (!c->inTransaction([&] { return writeSlip(c, b, e, uid); })) return r;
    e.uid = uid;
    e.uidParent = uid;
    r.ok = true;
    r.uid = uid;
    return r;
}

// ---- Transfer and cancel ----

bool readSlip(qint64 uid, SlipRow& s)
{
    Connection* c = company();
    bool found = false;
    if (!c || c->forEachRow(QStringLiteral("SELECT uid, uid_parent, uid_tcbl, issettel, date, vndt, vn, id_mas, id_magt, id_mbrnch, amt, bank, desa, slipno, "
                                           "chqref, transfer, id_mbook "
                                           "FROM tbslip WHERE uid=%1")
                                .arg(n(uid)),
                            [&](const RawRow& r) {
                                found = true;
                                s.uid = r.integer(0);
                                s.uidParent = r.integer(1);
                                s.uidTcbl = r.integer(2);
                                s.issettel = int(r.integer(3));
                                s.date = c8tod(QString::fromUtf8(r.bytes(4)).trimmed());
                                s.vndt = c8tod(QString::fromUtf8(r.bytes(5)).trimmed());
                                s.vn = r.integer(6);
                                s.party = r.integer(7);
                                s.agent = r.integer(8);
                                s.branch = r.integer(9);
                                s.amt = r.decimal(10);
                                s.bank = QString::fromUtf8(r.bytes(11)).trimmed();
                                s.desa = QString::fromUtf8(r.bytes(12)).trimmed();
                                s.slipno = r.integer(13);
                                s.chqref = QString::fromUtf8(r.bytes(14)).trimmed();
                                // Anything but 2 is read as 1, the same two values slipBag writes.
                                s.transfer = r.integer(15) == 2 ? 2 : 1;
                                s.book = r.integer(16);
                            }) < 0)
        return false;
    return found;
}

qint64 transferSlip(const SlipBook& b, const SlipRow& s, bool narrations)
{
    Connection* c = company();
    CashBook book;
    if (!c || !readCashBook(b.id, book)) return 0;
    qint64 uid = 0;
    State now = State::Pending;
    bool stale = false;
    const bool done = c->inTransaction([&] {
        bool failed = false;
        // The whole slip is locked before the voucher is written, so two desktops cannot both
        // transfer it: the second waits, then finds it Transferred and stops as stale.
        now = lockRows(c, s.uid, s.uidParent, &failed);
        if (failed) return false;
        if (now != State::Pending) {
            stale = true;
            return false;
        }
        // The main row carries its own uid as parent: the voucher names the slip by it.
        qint64 parent = s.uidParent;
        // A row without a parent is made its own first, in the same transaction, so that the
        // voucher's uidBslip has a uid_parent to match.
        if (parent <= 0) {
            if (c->exec(QStringLiteral("UPDATE tbslip SET uid_parent=uid WHERE uid=%1").arg(n(s.uid))) < 0) return false;
            parent = s.uid;
        }
        CashVoucher v;
        // The voucher takes an unsigned amount and a direction: -250 becomes 250 with `receipt`
        // false.
        v.receipt = !s.amt.isNegative();
        v.amt = s.amt.abs();
        v.date = s.date;
        v.vndt = s.vndt;
        v.vn = s.vn;
        v.account = s.party;
        v.agent = s.agent;
        v.branch = s.branch;
        v.bank = s.bank;
        v.contra = isBookAccount(s.party);
        if (narrations) {
            v.des[0] = QStringLiteral("Chq.") + QString::number(s.vn) + u' ' + s.bank.trimmed();
            v.des[1] = s.desa;
        }
        v.uidBslip = parent;
        const CashSaveResult r = saveCashVoucher(book, v);
        uid = r.uid;
        return r.ok;
    });
    // The voucher's uid is returned after the commit alone. A failure gives 0, and a message is
    // shown here for a stale slip.
    if (done) return uid;
    if (stale) msg::error(stateMessage(now));
    return 0;
}

bool cancelTransfer(const SlipBook& b, const SlipRow& s)
{
    Connection* c = company();
    CashBook book;
    if (!c || !readCashBook(b.id, book)) return false;
    qint64 uid = 0, pstunq = 0, pstbook = 0, clear = 0;
    QString date;
    bool found = false;
    // A missing bank book row is not an error: `found` stays false, the four tests below are
    // passed over and the slip is still set free.
    if (c->forEachRow(QStringLiteral("SELECT uid, uid_pstunq, id_pstbook, date, clear FROM tcbl WHERE uid=%1").arg(n(s.uidTcbl)),
                      [&](const RawRow& r) {
                          found = true;
                          uid = r.integer(0);
                          pstunq = r.integer(1);
                          pstbook = r.integer(2);
                          date = QString::fromUtf8(r.bytes(3)).trimmed();
                          clear = r.integer(4);
                      }) < 0)
        return refused(QStringLiteral("Error in Deletion, Try Again"), QStringLiteral("ZAV::Error"));
    if (found && pstunq != 0 && pstbook != 0) return refused(QStringLiteral("Autoposted Entry found, Cann't Delete"));
    if (found && pstbook == kAutoPostedBook) return refused(QStringLiteral("Auto Posted Entries "));
    if (found && book.locked(c8tod(date))) return refused(QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(book.lock));
    if (found && clear != 0) return refused(QStringLiteral("Entry Reconciled in Bank Reconciliation"));
    State now = State::Transferred;
    bool stale = false;
    QString why;
    const bool done = c->inTransaction([&] {
        bool failed = false;
        now = lockRows(c, s.uid, s.uidParent, &failed);
        if (failed) return false;
        // Transferred alone is not enough: a slip cancelled and transferred again meanwhile has
        // the same state but another voucher. If it was read with 40 and now holds 57, it is stale
        // and nothing is deleted. MAX takes the link from whichever row of the pair has it.
        const qint64 linked = c->scalar(QStringLiteral("SELECT MAX(uid_tcbl) FROM tbslip WHERE %1").arg(slipRows(s.uid, s.uidParent))).toLongLong();
        if (now != State::Transferred || linked != s.uidTcbl) {
            stale = true;
            return false;
        }
        // Deleting the voucher and clearing the link share one transaction, so a failure of either
        // leaves both as they were.
        if (found && !deleteCashVoucher(book, uid, &why)) return false;
        // The slip is freed by its own key too: a voucher that lost its link still lets it go.
        return c->exec(QStringLiteral("UPDATE tbslip SET uid_tcbl=0 WHERE %1").arg(slipRows(s.uid, s.uidParent))) >= 0;
    });
    if (!done) {
        // A slip still Transferred here hangs on another voucher; Pending is passed to get the
        // text about a change, where its true state would say that it was transferred.
        if (stale) return refused(stateMessage(now == State::Transferred ? State::Pending : now));
        std::fprintf(stderr, "bank slip cancel: %s\n", qPrintable(why));
        return refused(QStringLiteral("Error in Deletion, Try Again"), QStringLiteral("ZAV::Error"));
    }
    if (!found) msg::show({QStringLiteral("Linked bank entry not found, slip set pending"), QStringLiteral("ZAV:Alert"), msg::Icon::Information});
    return true;
}

} // namespace bslip
