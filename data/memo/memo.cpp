/*
 * Computes, stores and removes interest memos, each one tdrnh header row with its tdrnl line rows.
 * A new memo gets its serial from the book, branch and year scope while its mbook row is locked,
 * so savers of one book take turns. Once lines are stored, the totals step locks the header, sums
 * the lines into it and copies its date and parties back to them. Lines are read through one
 * row-by-row reader that works out days and interest, and the totals step uses the same reader.
 * Multi-statement writes run in a transaction whose callback returns false to undo everything,
 * with the reason kept in variables outside the callback.
 */
#include "memo.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "repeatedtexts.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"

#include <QStringList>

namespace {

QString id(qint64 v) { return idText(v); }

QString dateText(const QByteArray& b) { return QString::fromLatin1(b).trimmed(); }
QString dateText(const RawRow& r, unsigned int col)
{
    // The byte length comes from the row, and a null column is read with length 0, so it gives
    // empty text.
    return QString::fromLatin1(r.values[col], r.values[col] ? qsizetype(r.lengths[col]) : 0).trimmed();
}

// Gives refusals one shape: `ok` stays false, and the statement travels along so that the caller
// can show what was being run.
MemoResult failure(const QString& message, const QString& statement = {})
{
    MemoResult r;
    r.message = message;
    r.title = kMemoErrorTitle;
    r.statement = statement;
    return r;
}

// Both ends of the year count as inside. The default serial, the serial check and the insert share
// this text, so they look for serials among the same memos; changing it in one place only would
// let them disagree.
QString yearScope(const MemoHeader& h, const QDate& from, const QDate& to)
{
    return QStringLiteral("id_mbook = %1 and id_mbrnch = %2 and date between %3 and %4")
        .arg(id(h.book), id(h.branch), sqlq(dtos(from)), sqlq(dtos(to)));
}

// Call this inside a transaction: the row lock lasts only until that transaction ends. Reads of
// the book's serials must come after it, or two savers could see the same highest serial.
bool lockBook(Connection* c, qint64 book)
{
    return c->exec(QStringLiteral("SELECT id FROM mbook WHERE id = %1 FOR UPDATE").arg(id(book))) >= 0;
}

} // namespace

// ---- Status ----------------------------------------------------------------------------------

MemoStatus memoStatus(const Decimal& cashrec, bool iscancel, bool isset)
{
    // The order decides when several marks are set: money received wins over canceled, and
    // canceled over setteled. Pending is what is left, and memoPendingSql has to stay equal to
    // that last case.
    if (!cashrec.isZero()) return MemoStatus::Received;
    if (iscancel) return MemoStatus::Canceled;
    if (isset) return MemoStatus::Setteled;
    return MemoStatus::Pending;
}

QString memoPendingSql(const QString& alias)
{
    // With alias `h` the columns become h.cashrec, h.iscancel and h.isset. Nulls count as 0, and
    // the outer brackets let a caller join the test to other conditions.
    const QString a = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("(ifnull(%1cashrec, 0) = 0 and ifnull(%1iscancel, 0) = 0 and ifnull(%1isset, 0) = 0)").arg(a);
}

// ---- Interest by computer ------------------------------------------------------------------

int interestDays(const MemoLineFigures& l, MemoView view)
{
    // Both end days count, hence the + 1. A bill of 1 April with 30 credit days on a memo of 30
    // June gives 90 - 30 + 1 = 61. A bill still within its credit days comes out at 0 or less,
    // which the callers raise to 0.
    switch (l.enttype) {
    case 1: return int(l.bndt.daysTo(l.memoDate)) - l.crdays + 1;
    // A receipt earns from its own date to the memo date: 21 June to 30 June gives 9 + 1 = 10
    // days. Without a receipt date it counts as received on the memo date, which gives 1 day.
    case 2: return int((l.recdate1.isValid() ? l.recdate1 : l.memoDate).daysTo(l.memoDate)) + 1;
    default:
        if (view == MemoView::Entry) return 0;
        return int(l.bndt.daysTo(l.recdate1.isValid() ? l.recdate1 : l.memoDate)) - l.crdays + 1;
    }
}

// Bills add interest and receipts take it off, so the plain sum over the lines is the memo's net
// interest. Combined lines give zero here even in the list view, where interestDays does count
// days for them.
Decimal interestByComputer(const MemoLineFigures& l, const Decimal& rate, MemoView view)
{
    const int n = std::max(0, interestDays(l, view));
    // Multiplied out before the one division, so that no intermediate rounding enters.
    const Decimal perYear(36000);
    if (l.enttype == 1) {
        // The discount leaves the base before interest is taken. A bill of 10000 with 5 per cent
        // discount at rate 18 over 61 days gives 9500 * 18 * 61 / 36000 = 289.75.
        const Decimal base = l.bnamt - l.bnamt * l.discper / Decimal(100);
        return (base * rate * Decimal(n)).dividedBy(perYear, 8).rounded(2);
    }
    // Only the first receipt amount bears interest: 5000 at rate 18 over 10 days gives -25.00. The
    // second and third amounts count in `received` alone.
    if (l.enttype == 2) return -(l.recamt1 * rate * Decimal(n)).dividedBy(perYear, 8).rounded(2);
    return Decimal();
}

// A memo's lines share their date, and often their bill dates and descriptions: each with the
// line before of its kind (bills and receipts take turns, and a receipt has no bill date).
struct MemoLineReader::Repeats {
    // Four kinds of four slots take numbers 0 to 15, and the line date uses slot 16 after them. A
    // further text per line needs a larger kSlots, or it would share a slot with the next kind.
    static constexpr unsigned int kKinds = 4, kSlots = 4;
    // The date of a server date text, worked out again only when the text is not the last one's.
    struct DayOfText {
        QString text;
        QDate date;
        const QDate& of(const QString& t)
        {
            // Text and date both start empty, so a blank first text matches at once and yields a
            // null date without being parsed.
            if (t != text) {
                text = t;
                date = c8tod(t);
            }
            return date;
        }
    };
    RepeatedTexts texts;
    DayOfText lineDay, billDay[kKinds], receiptDay[kKinds];
};

MemoLineReader::MemoLineReader(qint64 uid, MemoView view) : m_repeats(std::make_unique<Repeats>()), m_view(view)
{
    // take() reads these columns by position, from euid at 0 to intcal at 21. A column added or
    // moved here must be changed there too; new ones are easiest at the end.
    m_out.statement = QStringLiteral(
                          "select l.euid, l.enttype, l.bn, l.bndt, l.bnamt, l.crdays, l.recamt1, l.recamt2, l.recamt3, l.recdate1, "
                          "l.discr, l.discper, l.avgdays, l.short, l.interest, l.amt, l.desa, l.desb, l.date, m.intrate, "
                          "l.latedays1, l.intcal from tdrnl l join mas m on m.id = l.id_mas where l.uid = %1 order by l.euid")
                          .arg(id(uid));
}

// Defined here because Repeats is complete only in this file, and the unique_ptr needs the
// complete type to delete it.
MemoLineReader::~MemoLineReader() = default;

void MemoLineReader::memo(const QDate& memoDate, bool stored)
{
    m_memoDate = memoDate;
    m_stored = stored;
}

// Turns one row into a line, works out its days and interest and adds it to the sums. The memo
// date and `stored` must be set before, since earlier lines are not worked out again.
void MemoLineReader::take(const RawRow& r)
{
    constexpr unsigned int kKinds = Repeats::kKinds, kSlots = Repeats::kSlots;
    RepeatedTexts& texts = m_repeats->texts;
    MemoLine l;
    l.euid = r.integer(0);
    l.enttype = int(r.integer(1));
    // Types outside 0 to 3 share kind 0, which keeps the array indexes in range. A receipt (type
    // 2) starts at slot 8: bill date 8, receipt date 9, then 10 and 11 for the two descriptions.
    const unsigned int kind = l.enttype >= 0 && l.enttype < int(kKinds) ? unsigned(l.enttype) : 0u;
    const unsigned int slot = kind * kSlots;
    l.bn = r.text(2).trimmed();
    l.bndt = texts.of(r, {3}, slot, [&] { return dateText(r, 3); });
    l.bnamt = r.decimal(4);
    l.crdays = int(r.integer(5));
    l.recamt1 = r.decimal(6);
    l.received = l.recamt1 + r.decimal(7) + r.decimal(8);
    l.recdate1 = texts.of(r, {9}, slot + 1, [&] { return dateText(r, 9); });
    l.discr = r.decimal(10);
    l.discper = r.decimal(11);
    l.avgdays = r.decimal(12);
    l.shortAmt = r.decimal(13);
    l.interest = r.decimal(14);
    l.amt = r.decimal(15);
    l.desa = texts.of(r, {16}, slot + 2, [&] { return r.text(16); });
    l.desb = texts.of(r, {17}, slot + 3, [&] { return r.text(17); });
    MemoLineFigures f;
    f.enttype = l.enttype;
    // The given memo date takes precedence over the line's own, which may be out of date until the
    // totals step has copied the header's date into the lines.
    f.memoDate = m_memoDate.isValid() ? m_memoDate
                                      : m_repeats->lineDay.of(texts.of(r, {18}, kKinds * kSlots, [&] { return dateText(r, 18); }));
    f.bndt = m_repeats->billDay[kind].of(l.bndt);
    f.crdays = l.crdays;
    f.bnamt = l.bnamt;
    f.discper = l.discper;
    f.recamt1 = l.recamt1;
    f.recdate1 = m_repeats->receiptDay[kind].of(l.recdate1);
    l.days = l.enttype == 0 && m_view == MemoView::Entry ? 0 : std::max(0, interestDays(f, m_view));
    l.intcal = interestByComputer(f, r.decimal(19), m_view);
    // The override stands before the sums, so a generated memo's interest total is made of the
    // stored figures as well.
    if (m_stored) {
        l.days = int(r.integer(20));
        l.intcal = r.decimal(21).rounded(2);
    }
    m_out.billAmt += l.bnamt;
    m_out.recAmt += l.received;
    // This total adds the interest by computer, not the stored `interest` column. The totals step
    // relies on that, because it sets that column to 0 on the lines.
    m_out.interest += l.intcal;
    m_out.disc += l.discr;
    m_out.shortAmt += l.shortAmt;
    m_out.amt += l.amt;
    m_out.lines.append(std::move(l));
}

// Call it once, as the last step: the lines, sums and statement are moved out of the reader.
MemoLines MemoLineReader::finish(bool ok)
{
    m_out.ok = ok;
    return std::move(m_out);
}

MemoLines loadMemoLines(Connection* c, qint64 uid, MemoView view, const QDate& memoDate, bool stored)
{
    MemoLineReader reader(uid, view);
    if (!c) return reader.finish(false);
    reader.memo(memoDate, stored);
    // A negative count means the read failed. Lines taken before the failure stay in the result,
    // so callers must look at `ok` before using the sums.
    const int got = c->forEachRow(reader.statement(), [&](const RawRow& r) { reader.take(r); });
    return reader.finish(got >= 0);
}

// ---- Defaults ------------------------------------------------------------------------------

MemoDefaults memoDefaults(Connection* c, qint64 book, qint64 branch, const QDate& yearFrom, const QDate& yearTo)
{
    // The defaults stand when a read fails or finds nothing: serial 1, no date, no party. The
    // serial is a proposal read without a lock; insertMemoHeader settles the one that is stored.
    MemoDefaults d;
    if (!c) return d;
    MemoHeader h;
    h.book = book;
    h.branch = branch;
    const QString scope = yearScope(h, yearFrom, yearTo);
    (void)c->forEachRow(QStringLiteral("select ifnull(max(ifnull(slno, 0)), 0) from tdrnh where %1").arg(scope),
                        [&](const RawRow& r) { d.slno = r.integer(0) + 1; });
    (void)c->forEachRow(QStringLiteral("select date, id_mas from tdrnh where %1 order by date desc, ifnull(slno, 0) desc, uid desc limit 1")
                            .arg(scope),
                        [&](const RawRow& r) {
                            // The last memo is the one with the latest date; on equal dates the
                            // higher serial wins, then the higher uid.
                            d.lastDate = c8tod(dateText(r.bytes(0)));
                            d.lastParty = r.integer(1);
                        });
    return d;
}

// ---- Header save ---------------------------------------------------------------------------

bool memoSerialUsed(Connection* c, const MemoHeader& h, const QDate& yearFrom, const QDate& yearTo, QString* why)
{
    // The answer can be outdated as soon as the lock is released, so it serves to ask the user
    // early. insertMemoHeader checks again under its own lock.
    bool used = false;
    // Read under the lock that savers of the book take, so a saver that holds it has committed.
    const bool read = c->inTransaction([&] {
        if (!lockBook(c, h.book)) return false;
        const QVariant hit = c->scalar(QStringLiteral("select 1 from tdrnh where %1 and ifnull(slno, 0) = %2 limit 1")
                                           .arg(yearScope(h, yearFrom, yearTo), id(h.slno)));
        // No matching row and a failed read both give an invalid value; only the connection's
        // error text tells them apart.
        if (!hit.isValid() && !c->lastError().isEmpty()) return false;
        used = hit.isValid();
        return true;
    });
    if (!read && why) *why = c->lastError();
    return read && used;
}

MemoResult insertMemoHeader(Connection* c, const MemoHeader& h)
{
    if (!c) return failure(QStringLiteral("No connection to the server"));
    MemoResult r;
    // `statement` follows the step being run, so a failure reports the one that stopped it.
    // `refusal` holds reasons that are not server errors and is preferred over the connection's
    // text.
    QString statement, refusal;
    const bool saved = c->inTransaction([&] {
        if (!lockBook(c, h.book)) return false;
        // Lock, then read: a saver of the book that went first has committed its serial.
        qint64 slno = h.slno;
        {
            // A caller that gives no year counts in the company-year: a taken serial is never
            // stored unasked.
            const bool given = h.yearFrom.isValid();
            // Only `yearFrom` is tested, so a caller that sets it must set `yearTo` as well.
            const QString scope = yearScope(h, given ? h.yearFrom : ctx().dtbegfyr, given ? h.yearTo : ctx().dtendfyr);
            // One value is read with two meanings. An untouched proposal asks for the next serial:
            // proposed 12 with 14 as the highest now stored gives 15. A typed serial asks how many
            // memos already have it.
            statement = h.proposed > 0 && slno == h.proposed
                            ? QStringLiteral("select cast(ifnull(max(ifnull(slno, 0)), 0) + 1 as signed) from tdrnh where %1").arg(scope)
                            : QStringLiteral("select count(*) from tdrnh where %1 and ifnull(slno, 0) = %2").arg(scope, id(slno));
            const QVariant got = c->scalar(statement);
            if (!got.isValid()) return false;
            if (h.proposed > 0 && slno == h.proposed) slno = got.toLongLong();
            else if (got.toLongLong() > 0 && !h.serialConfirmed) {
                // The flag lets the caller ask the user and save again with `serialConfirmed`. It
                // is copied into the failure result below, because `r` itself is returned only on
                // success.
                r.serialTaken = true;
                refusal = kMemoSerialTaken;
                return false;
            }
        }
        ValueBag bag;
        bag.set(QStringLiteral("DATE1"), dtos(h.date));
        bag.set(QStringLiteral("ID_MAS1"), h.party);
        bag.set(QStringLiteral("ID_MAGT1"), h.agent);
        bag.set(QStringLiteral("ID_DRCODE1"), h.drcode);
        bag.set(QStringLiteral("ID_MBOOK1"), h.book);
        bag.set(QStringLiteral("branchcode"), id(h.branch));
        bag.set(QStringLiteral("SLNO1"), slno);
        bag.set(QStringLiteral("NDRTYPE1"), h.drtype);
        bag.set(QStringLiteral("AUTOGEN1"), 0);
        bag.set(QStringLiteral("CBKUID1"), 0);
        const StmtResult built = qry_tdrnhins(bag, kQueryBuilder);
        if (!built.ok()) {
            refusal = built.error;
            return false;
        }
        statement = built.sqlquery;
        const qint64 uid = c->insertGetId(built.sqlquery);
        if (uid <= 0) return false;
        // The adding user and time are written by a second statement in the same transaction, so a
        // header without them is never left behind.
        statement = QStringLiteral("update tdrnh set id_uadd = %1, uaddtime = %2 where uid = %3")
                        .arg(sqlq(h.user), sqlq(QString::number(TIMESTAMP())), id(uid));
        if (c->exec(statement) < 0 || c->affectedRows() != 1) return false;
        r.uid = uid;
        r.slno = slno;
        return true;
    });
    if (!saved) {
        MemoResult f = failure(!refusal.isEmpty()             ? refusal
                               : c->lastError().isEmpty() ? QStringLiteral("The memo was not stored")
                                                          : c->lastError(),
                               statement);
        f.serialTaken = r.serialTaken;
        return f;
    }
    r.ok = true;
    return r;
}

MemoResult updateMemoHeader(Connection* c, const MemoHeader& h)
{
    if (!c) return failure(QStringLiteral("No connection to the server"));
    // The values go in with one arg() call, so a % sign in a name or address is not taken for a
    // later placeholder. Texts are cut before quoting, so the cut cannot split an escape.
    const QString sql =
        QStringLiteral("update tdrnh set date = %1, id_mas = %2, id_mbook = %3, id_magt = %4, name = %5, add1 = %6, city = %7, "
                       "tin = %8, slno = %9, id_uedit = %10, uedittime = %11 where uid = %12")
            .arg(sqlq(dtos(h.date)), id(h.party), id(h.book), id(h.agent), sqlq(h.name.left(100)), sqlq(h.add1.left(100)),
                 sqlq(h.city.left(40)), sqlq(h.tin.trimmed().left(15)), id(h.slno), sqlq(h.user), sqlq(QString::number(TIMESTAMP())),
                 id(h.uid));
    bool gone = false;
    const bool saved = c->inTransaction([&] {
        if (c->exec(sql) < 0) return false;
        // Any count other than one undoes the update and is reported as a memo that is gone,
        // separately from a server error.
        gone = c->affectedRows() != 1;
        return !gone;
    });
    if (!saved) return failure(gone ? QStringLiteral("The memo is no longer stored") : c->lastError(), sql);
    MemoResult r;
    r.ok = true;
    r.uid = h.uid;
    return r;
}

// ---- Totals step ---------------------------------------------------------------------------

MemoTotals runMemoTotals(Connection* c, const MemoTotalsInput& in)
{
    // On failure the amounts may already be filled although the writes were undone; only `ok` says
    // that they are stored.
    MemoTotals t;
    t.title = kMemoErrorTitle;
    if (!c) {
        t.message = QStringLiteral("No connection to the server");
        return t;
    }
    const QString u = id(in.uid);
    // Set when a step failed with a message of its own; otherwise the step's statement names it.
    auto queryFailed = [&](const QString& sql) {
        t.statement = sql;
        t.message = kQryError + sql;
        return false;
    };
    const bool done = c->inTransaction([&] {
        // The header first: lock, then read, so that no other save of this memo runs between.
        const QString head = QStringLiteral("select date, id_mbook, id_mas, id_magt from tdrnh where uid = %1 for update").arg(u);
        QString date;
        qint64 book = 0, party = 0, agent = 0;
        bool found = false;
        // A read that finds no header is no error to the server, so `found` is checked besides the
        // row count.
        if (c->forEachRow(head, [&](const RawRow& r) {
                date = dateText(r.bytes(0));
                book = r.integer(1);
                party = r.integer(2);
                agent = r.integer(3);
                found = true;
            }) < 0
            || !found)
            return queryFailed(head);
        const QString sums = QStringLiteral("select ifnull(sum(amt), 0) from tdrnl where uid = %1").arg(u);
        Decimal total;
        if (c->forEachRow(sums, [&](const RawRow& r) { total = r.decimal(0); }) < 0) return queryFailed(sums);
        // The round-off is net less amount: 1234.56 gives net 1235 and round-off 0.44, while
        // 1234.30 gives 1234 and -0.30. Amount plus round-off therefore equals the net.
        t.amt = total.rounded(2);
        t.netamt = t.amt.rounded(0);
        t.roamt = t.netamt - t.amt;
        const QString upd = QStringLiteral("update tdrnh set remark = %1, remarkb = %2, amt = %3, netamt = %4, roamt = %5 where uid = %6")
                                .arg(sqlq(in.remark.left(30)), sqlq(in.remarkb.left(30)), t.amt.toString(2), t.netamt.toString(2),
                                     t.roamt.toString(2), u);
        if (c->exec(upd) < 0 || c->affectedRows() != 1) {
            t.statement = upd;
            t.message = kNarationError;
            createlog(QStringLiteral("Dr.Note : ") + kNarationError + upd);
            return false;
        }
        const QString copy = QStringLiteral("update tdrnl set date = %1, id_mbook = %2, id_mas = %3, id_magt = %4 where uid = %5")
                                 .arg(sqlq(date), id(book), id(party), id(agent), u);
        if (c->exec(copy) < 0) return queryFailed(copy);
        if (!in.separate) return true;

        const QString figures = QStringLiteral("select ifnull(sum(bnamt), 0), ifnull(sum(recamt1), 0), ifnull(sum(discr), 0), "
                                               "ifnull(sum(enttype = 0), 0), ifnull(max(euid), 0) from tdrnl where uid = %1")
                                    .arg(u);
        Decimal bills, received, disc;
        qint64 combined = 0, last = 0;
        if (c->forEachRow(figures, [&](const RawRow& r) {
                bills = r.decimal(0);
                received = r.decimal(1);
                disc = r.decimal(2);
                combined = r.integer(3);
                last = r.integer(4);
            }) < 0)
            return queryFailed(figures);
        // A memo with a combined line, or with no line at all, keeps the plain totals written
        // above.
        if (combined > 0 || last == 0) return true;
        // The interest of the lines as they stand now, the line just saved included.
        const MemoLines lines = loadMemoLines(c, in.uid, MemoView::Entry, c8tod(date));
        if (!lines.ok) return queryFailed(lines.statement);
        const Decimal shortAmt = bills - received;
        // Bills 10000 less receipts 6000 leave 4000 short; with interest 264.75 and discounts 100
        // this makes 4164.75, stored as 4165. The rounding is in the line itself, so the header
        // needs no round-off.
        const Decimal amount = (shortAmt + lines.interest - disc).rounded(0);
        // All lines are cleared first and the last one is then filled; the other order would wipe
        // the result. Bill, receipt and discount columns stay untouched, so a later run starts
        // from the same figures instead of adding to its own.
        const QString regroup =
            QStringLiteral("update tdrnl set short = 0, interest = 0, amt = 0 where uid = %1; "
                           "update tdrnl set short = %2, interest = %3, amt = %4 where euid = %5 and uid = %1")
                .arg(u, shortAmt.toString(2), lines.interest.toString(2), amount.toString(2), id(last));
        if (c->exec(regroup) < 0) return queryFailed(regroup);
        // The header follows the final line amounts: whole rupees, so nothing is left to round.
        t.amt = t.netamt = amount;
        t.roamt = Decimal();
        const QString header = QStringLiteral("update tdrnh set amt = %1, netamt = %1, roamt = 0 where uid = %2").arg(amount.toString(2), u);
        if (c->exec(header) < 0) return queryFailed(header);
        return true;
    });
    if (!done) {
        // A failure without its own message, such as one in the transaction itself, takes the
        // connection's error text.
        if (t.message.isEmpty()) t.message = c->lastError();
        return t;
    }
    t.ok = true;
    t.uid = in.uid;
    t.title.clear();
    return t;
}

// ---- What became of a memo ------------------------------------------------------------------

MemoResult recordMemoReceipt(Connection* c, qint64 uid, const MemoReceipt& r)
{
    // Each choice below keeps the columns in step with memoStatus: storing money clears both
    // marks, and setting a mark clears the money received and the other mark. Taking a mark off
    // clears that mark alone.
    const QString amt = r.amount.rounded(0).toString(2);
    const QString date = sqlq(r.date.isValid() ? dtos(r.date) : QString());
    const bool some = !r.amount.isZero();
    QString set;
    switch (r.field) {
    case MemoMark::Total:
        set = some ? QStringLiteral("cashrec = %1, recdate = %2, isset = 0, iscancel = 0").arg(amt, date)
                   : QStringLiteral("cashrec = 0, recdate = ''");
        break;
    case MemoMark::Canceled:
        set = r.marked ? QStringLiteral("cashrec = 0, recdate = '', isset = 0, iscancel = 1") : QStringLiteral("iscancel = 0");
        break;
    case MemoMark::Setteled:
        set = r.marked ? QStringLiteral("cashrec = 0, recdate = '', isset = 1, iscancel = 0") : QStringLiteral("isset = 0");
        break;
    case MemoMark::FirstPart:
        // The first part leaves `cashrec` alone, so a memo with only this part stored still counts
        // as pending.
        set = some ? QStringLiteral("part1amt = %1, part1dt = %2, isset = 0, iscancel = 0").arg(amt, date)
                   : QStringLiteral("part1amt = 0, part1dt = ''");
        break;
    case MemoMark::SecondPart:
        // The second part completes the receipt: 3000 on screen and 2000 now store 5000 in
        // `cashrec`, dated with this part. Clearing it empties `cashrec` too, while the first
        // part's own columns stay.
        set = some ? QStringLiteral("part2amt = %1, part2dt = %2, cashrec = %3, recdate = %2, isset = 0, iscancel = 0")
                         .arg(amt, date, (r.firstPart.rounded(0) + r.amount.rounded(0)).toString(2))
                   : QStringLiteral("part2amt = 0, part2dt = '', recdate = '', cashrec = 0");
        break;
    case MemoMark::Remark: set = QStringLiteral("paidrem = %1").arg(sqlq(r.remark.trimmed().left(75))); break;
    }
    // Set text and uid are filled in by one call, so a remark containing %2 is stored as typed.
    const QString sql = QStringLiteral("update tdrnh set %1 where uid = %2").arg(set, id(uid));
    if (!c) return failure(QStringLiteral("No server connection"), sql);
    if (c->exec(sql) < 0) return failure(c->lastError(), sql);
    if (c->affectedRows() != 1) return failure(QStringLiteral("The memo is no longer stored"), sql);
    MemoResult ok;
    ok.ok = true;
    ok.uid = uid;
    return ok;
}

// ---- Removal -------------------------------------------------------------------------------

qint64 memoLineCount(Connection* c, qint64 uid)
{
    if (!c || uid <= 0) return 0;
    // A failed read gives 0 as well, so this count alone does not prove that a memo is empty.
    return c->scalar(QStringLiteral("select count(*) from tdrnl where uid = %1").arg(id(uid))).toLongLong();
}

MemoResult deleteMemoLine(Connection* c, qint64 uid, qint64 euid, bool* onlyLine)
{
    if (onlyLine) *onlyLine = false;
    if (!c) return failure(QStringLiteral("No connection to the server"));
    bool only = false, gone = false;
    const QString del = QStringLiteral("delete from tdrnl where euid = %1 and uid = %2").arg(id(euid), id(uid));
    const bool deleted = c->inTransaction([&] {
        // Holding the header makes deletions from the same memo wait for each other. Without it
        // two of them could each count two lines and together remove both.
        if (c->exec(QStringLiteral("select uid from tdrnh where uid = %1 for update").arg(id(uid))) < 0) return false;
        const QVariant n = c->scalar(QStringLiteral("select count(*) from tdrnl where uid = %1").arg(id(uid)));
        if (!n.isValid()) return false;
        if (n.toLongLong() <= 1) {
            only = true;
            return false;
        }
        if (c->exec(del) < 0) return false;
        // Also set when the line exists but belongs to another memo, since the delete asks for
        // both ids.
        gone = c->affectedRows() != 1;
        return !gone;
    });
    if (onlyLine) *onlyLine = only;
    if (!deleted)
        return failure(only   ? QStringLiteral("The memo's only line is not deleted")
                       : gone ? QStringLiteral("The line is no longer stored")
                              : c->lastError(),
                       del);
    MemoResult r;
    r.ok = true;
    r.uid = uid;
    return r;
}

bool deleteMemo(Connection* c, qint64 uid, QString* why)
{
    if (!c) return false;
    bool gone = false;
    const bool deleted = c->inTransaction([&] {
        if (c->exec(QStringLiteral("delete from tdrnl where uid = %1").arg(id(uid))) < 0) return false;
        if (c->exec(QStringLiteral("delete from tdrnh where uid = %1").arg(id(uid))) < 0) return false;
        // The header's count decides: if it was already gone, the deletion of the lines is undone
        // with it.
        gone = c->affectedRows() != 1;
        return !gone;
    });
    if (!deleted && why) *why = gone ? QStringLiteral("The memo is no longer stored") : c->lastError();
    return deleted;
}

bool dropMemoWithoutLines(Connection* c, qint64 uid, QString* why)
{
    if (!c) return false;
    const bool done = c->inTransaction([&] {
        const QVariant held = c->scalar(QStringLiteral("select uid from tdrnh where uid = %1 for update").arg(id(uid)));
        // A memo that is already gone counts as success; only an error text makes this a failure.
        if (!held.isValid()) return c->lastError().isEmpty();   // already gone
        const QVariant n = c->scalar(QStringLiteral("select count(*) from tdrnl where uid = %1").arg(id(uid)));
        if (!n.isValid()) return false;
        // The header stays locked between count and deletion, and a memo with lines is left as it
        // is. deleteMemo runs inside this transaction, so its work is kept only if this one
        // commits.
        return n.toLongLong() > 0 || deleteMemo(c, uid, why);
    });
    // A message from deleteMemo is kept. Pass `why` empty, because text already in it would hide
    // the connection's error.
    if (!done && why && why->isEmpty()) *why = c->lastError();
    return done;
}
