#include "bankimport.h"
#include "billdue.h"
#include "cashvoucher.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "nextnumber.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "workyear.h"
#include <cstdio>

namespace {

Connection* company() { return Connection::get(ctx().compcn); }

int widthOf(const char* column, int fallback)
{
    const CatField* f = Catalogue::instance().field(QStringLiteral("tcbl"), QLatin1String(column));
    return f && f->len > 0 ? f->len : fallback;
}

QString trimmedEnd(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

QString numberKey(qint64 vn, const Decimal& amt) { return QString::number(vn) + u'|' + amt.toString(2); }
QString textKey(const QString& text, const Decimal& amt, const QDate& d)
{
    return trimmedEnd(text) + u'|' + amt.toString(2) + u'|' + date8(d);
}

QString pieceOf(const QString& narration, int n) { return narration.mid(30 * n, 30); }

// The session value that holds the uid of the book row just stored, for its ledger rows.
const QString kNewRow = QStringLiteral("zav_bankrow");

} // namespace

QString KnownEntries::Entry::said() const { return dtoc(date) + QStringLiteral(", ") + who; }

bool KnownEntries::read(const QString& sql, QString* error, const QSet<qint64>& skip, unsigned result,
                        const std::function<void(const RawRow&)>& other)
{
    m_entries.clear();
    m_byNumber.clear();
    m_byText.clear();
    Connection* c = company();
    if (!c) {
        if (error) *error = QStringLiteral("no company connection");
        return false;
    }
    const int n = c->forEachRow(sql, [&](const RawRow& r) {
        if (r.result != result) {
            if (other) other(r);
            return;
        }
        if (!skip.isEmpty() && skip.contains(r.integer(7))) return;
        Entry e;
        e.date = c8tod(QString::fromUtf8(r.bytes(0)).trimmed());
        e.vn = r.integer(1);
        e.amt = r.decimal(2);
        e.text = QString::fromUtf8(r.bytes(3));
        e.who = QString::fromUtf8(r.bytes(4)).trimmed() + u' ' + QString::fromUtf8(r.bytes(5)).trimmed() + u' ' +
                QString::fromUtf8(r.bytes(6)).trimmed();
        m_entries.append(e);
        index(int(m_entries.size()) - 1);
    });
    if (n < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    return true;
}

void KnownEntries::index(int at)
{
    const Entry& e = m_entries[at];
    m_byNumber[numberKey(e.vn, e.amt)].append(at);
    m_byText[textKey(e.text, e.amt, e.date)].append(at);
}

void KnownEntries::append(const KnownEntries& later)
{
    for (const Entry& e : later.m_entries) {
        m_entries.append(e);
        index(int(m_entries.size()) - 1);
    }
}

const KnownEntries::Entry* KnownEntries::byNumber(qint64 vn, const Decimal& amt, const QDate& onOrAfter) const
{
    for (int at : m_byNumber.value(numberKey(vn, amt)))
        if (m_entries[at].date >= onOrAfter) return &m_entries[at];
    return nullptr;
}

const KnownEntries::Entry* KnownEntries::byText(const QString& text, const Decimal& amt, const QDate& date) const
{
    const QVector<int> hits = m_byText.value(textKey(text, amt, date));
    return hits.isEmpty() ? nullptr : &m_entries[hits.first()];
}

qint64 statementChequeNumber(const QString& reference)
{
    const QString t = reference.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t.at(i).isDigit()) ++i;
    // More than eleven digits is above 99,999,999,999 whatever they are.
    QString digits = t.left(i);
    while (digits.startsWith(u'0')) digits.remove(0, 1);
    if (digits.isEmpty() || digits.size() > 11) return 0;
    return digits.toLongLong();
}

BankImport::BankImport(const CashBook& book, qint64 account, const BankImportRules& rules)
    : m_book(book), m_account(account), m_rules(rules), m_refWidth(widthOf("chqref", 30))
{
}

bool BankImport::readEntries(QString* error)
{
    m_zeros = 0;
    m_entries = KnownEntries();
    m_entriesRead = false;
    m_days = KnownEntries();
    m_daysRead.clear();
    return readParty(error);
}

bool BankImport::entriesFrom(const QDate& from, QString* error)
{
    // Read already: every entry (for a row without a date), or those from a date up to this one.
    if (m_entriesRead && (!m_entriesFrom.isValid() || (from.isValid() && from >= m_entriesFrom))) return true;
    QString range;
    if (from.isValid()) range = QStringLiteral(" AND t.date>=") + sqlq(date8(from));
    if (m_entriesRead) range += QStringLiteral(" AND t.date<") + sqlq(date8(m_entriesFrom));
    KnownEntries earlier;
    if (!readEntries(earlier, range, error)) return false;
    earlier.append(m_entries);
    m_entries = std::move(earlier);
    m_entriesFrom = from;
    m_entriesRead = true;
    return true;
}

void BankImport::expect(const QVector<BankStatementRow>& rows)
{
    m_daysAhead.clear();
    QSet<QDate> seen;
    for (const BankStatementRow& r : rows)
        if (!r.amount.isZero() && knownByDay(r) && !m_book.locked(r.date) && entryDateRefusal(r.date).isEmpty() && !seen.contains(r.date)) {
            seen.insert(r.date);
            m_daysAhead << r.date;
        }
}

bool BankImport::entriesOf(const QDate& d, QString* error)
{
    if (m_daysRead.contains(d)) return true;
    QVector<QDate> days{d};
    for (const QDate& ahead : std::as_const(m_daysAhead))
        if (ahead != d && !m_daysRead.contains(ahead)) days << ahead;
    QStringList texts;
    for (const QDate& day : days) texts << sqlq(date8(day));
    KnownEntries read;
    if (!readEntries(read, (days.size() == 1 ? QStringLiteral(" AND t.date=") : QStringLiteral(" AND t.date IN (")) + texts.join(u',') +
                               (days.size() == 1 ? QString() : QStringLiteral(")")),
                     error))
        return false;
    m_days.append(read);
    for (const QDate& day : days) m_daysRead.insert(day);
    return true;
}

QString BankImport::entriesSql(const QString& alsoWhere, bool who) const
{
    // The book's rows by its date index, then their accounts: with the statistics of a book that
    // was empty the server went from the account to every row of the party, a scan a row.
    const QString text = m_rules.byNarration ? QStringLiteral("desa") : QStringLiteral("chqref");
    if (!who)
        return QStringLiteral("SELECT t.date, t.vn, t.amt, t.%1, '', '', '', t.uid FROM tcbl t FORCE INDEX (tcbl_book_date) WHERE t.id_mbook=%2%3")
            .arg(text, tin(m_book.id), alsoWhere);
    return QStringLiteral("SELECT t.date, t.vn, t.amt, t.%1, m.name, m.add1, m.city, t.uid FROM tcbl t FORCE INDEX (tcbl_book_date) "
                          "STRAIGHT_JOIN mas m ON m.id=t.id_mas WHERE t.id_mbook=%2%3 ORDER BY t.date, t.vn, t.amt")
        .arg(text, tin(m_book.id), alsoWhere);
}

bool BankImport::readEntries(KnownEntries& into, const QString& alsoWhere, QString* error) const
{
    return into.read(entriesSql(alsoWhere), error, m_stored);
}

// Whether the account is kept bill by bill, and its agent, for the bill-wise row of its entries.
bool BankImport::readParty(QString* error)
{
    Connection* c = company();
    if (!c) {
        if (error) *error = QStringLiteral("no company connection");
        return false;
    }
    m_billWise = false;
    m_agent = 0;
    if (c->forEachRow(QStringLiteral("SELECT COALESCE(outvw,0), COALESCE(id_magt,0) FROM mas WHERE id=%1").arg(tin(m_account)),
                      [this](const RawRow& r) {
                          m_billWise = r.integer(0) == 1;
                          m_agent = r.integer(1);
                      }) < 0) {
        if (error) *error = c->lastError();
        return false;
    }
    return true;
}

qint64 BankImport::knownByNumber(const BankStatementRow& r) const
{
    // A receipt with a cheque number of up to six digits is known by its number (in the layouts
    // that know entries by narration, a payment too); any other row by its text and date.
    const qint64 chq = statementChequeNumber(r.reference);
    return chq != 0 && chq <= 999999 && (m_rules.byNarration || r.amount > Decimal()) ? chq : 0;
}

const KnownEntries::Entry* BankImport::alreadyIn(const KnownEntries& entries, const BankStatementRow& r) const
{
    if (const qint64 chq = knownByNumber(r)) return entries.byNumber(chq, r.amount, r.date);
    return entries.byText(knownText(r), r.amount, r.date);
}

QString BankImport::knownText(const BankStatementRow& r) const
{
    // By text on the same date: the reference as the column keeps it (a longer one is cut, so
    // it is known again), or the narration's first piece.
    return m_rules.byNarration ? pieceOf(r.narration, 0) : r.reference.left(m_refWidth);
}

QString BankImport::refusal(const KnownEntries& entries, const BankStatementRow& r) const
{
    const KnownEntries::Entry* e = alreadyIn(entries, r);
    if (!e) return QString();
    const qint64 chq = statementChequeNumber(r.reference);
    const bool entered = (chq != 0 && chq <= 999999 && r.amount > Decimal()) || m_rules.byNarration;
    return (entered ? QStringLiteral("Entry already entered ") : QStringLiteral("Entry already imported ")) + e->said();
}

BankImport::Check BankImport::check(const BankStatementRow& r)
{
    Check c;
    if (r.amount.isZero()) {
        c.kind = ++m_zeros > 5 ? Check::TooManyZeros : Check::ZeroAmount;
        c.message = QStringLiteral("Amount found zero");
        return c;
    }
    // A statement that runs over the year's end gives only its own year's rows to this year's books.
    if (const QString why = entryDateRefusal(r.date); !why.isEmpty()) {
        c.kind = Check::Refused;
        c.message = why;
        return c;
    }
    if (m_book.locked(r.date)) {
        c.kind = Check::Refused;
        c.message = QStringLiteral("Entry date is locked , Locked Entries upto ") + dtoc(m_book.lock);
        return c;
    }
    // A row with a cheque number can meet an entry of any later day; one known by its text only
    // an entry of its own day, so its test does not grow with the book.
    const bool byDay = knownByDay(r);
    if (QString why; !(byDay ? entriesOf(r.date, &why) : entriesFrom(r.date, &why))) {
        c.kind = Check::Refused;
        c.message = QStringLiteral("Error reading the book's entries : ") + why;
        return c;
    }
    c.message = refusal(byDay ? m_days : m_entries, r);
    if (!c.message.isEmpty()) c.kind = Check::Refused;
    return c;
}

QString BankImport::chequeNarration(const BankStatementRow& r) const
{
    if (!m_rules.chequeNarration) return QString();
    const qint64 chq = statementChequeNumber(r.reference);
    QString s;
    if (r.amount.isNegative()) s += m_book.shrtnm + u' ';
    if (!r.reference.isEmpty()) s += QStringLiteral("REF.") + r.reference + u' ';
    if (chq != 0) s += QStringLiteral("Chq.") + QString::number(chq) + u' ';
    return s;
}

bool BankImport::store(const BankStatementRow& r, qint64* uid, Step* failedAt, QString* failure)
{
    Connection* c = company();
    auto fail = [&](Step step, const QString& text, const QString& why) {
        *failedAt = step;
        *failure = text;
        std::fprintf(stderr, "bank import: %s%s\n", qPrintable(text), qPrintable(why));
        return false;
    };
    const bool receipt = r.amount > Decimal();
    CashVoucher v;
    v.receipt = receipt;
    v.date = r.date;
    v.account = m_account;
    v.branch = ctx().branchcode.trimmed().toLongLong();
    v.vn = statementChequeNumber(r.reference);
    v.amt = r.amount.abs();
    v.chqref = r.reference.left(m_refWidth);
    for (int i = 0; i < 3; ++i) v.des[i] = pieceOf(r.narration, i);
    v.bank = receipt ? QString() : m_book.shrtnm;
    v.clear = m_rules.cleared;
    v.clrdate = r.valueDate.isValid() ? r.valueDate : r.date;
    const bool continuous = m_rules.continuousDvn && setting(QStringLiteral("DVNCONTYN")).toBool();
    const NumberStatements number =
        nextNumberStatements(c, {m_book.id}, QStringLiteral("tcbl"), QStringLiteral("dvn"), cashDvnCondition(m_book.id, r.date, continuous));
    if (!number.ok) return fail(Step::Row, QStringLiteral("Error Inserting Records"), QStringLiteral(" : ") + number.error);
    // A party kept bill by bill gets the row a voucher saved by hand gets for an amount not
    // adjusted against its bills: one new part of the whole amount.
    const bool billWise = m_billWise && !setting(QStringLiteral("FIFO")).toBool() &&
                          !(setting(QStringLiteral("OSDATEEFF")).toBool() && r.date < setting(QStringLiteral("OSDATE")).toDate());
    const QString day = date8(r.date);
    PartNumberReads part = billWise ? partNumberReads(m_account, day, receipt) : PartNumberReads();
    // The book is locked from here, and in the same round trip the day number is read, the row
    // tested again and, for a bill-wise party, its part numbers read: a row another desktop
    // stored since the run began is known again, so one statement imported twice at once is
    // stored once. Only the entries that could match are read (by the book's date index), so a
    // run's cost does not grow with its rows.
    {
        KnownEntries now;
        QString why;
        NextNumber n;
        const qint64 chq = knownByNumber(r);
        const QString others = chq ? QStringLiteral(" AND t.amt=%1 AND t.vn=%2 AND t.date>=%3").arg(r.amount.toString(2), tin(chq), sqlq(day))
                                   // The server's comparison ignores case and trailing blanks: it
                                   // reads a few rows more, never fewer, and the test is made here.
                                   : QStringLiteral(" AND t.amt=%1 AND t.date=%2 AND t.%3=%4")
                                         .arg(r.amount.toString(2), sqlq(day), m_rules.byNarration ? QStringLiteral("desa") : QStringLiteral("chqref"),
                                              sqlq(knownText(r)));
        // The test reads no accounts: they name the entry of a refusal, read again then.
        QString sql = number.sql + QStringLiteral("; ") + entriesSql(others, false);
        if (billWise) sql += QStringLiteral("; ") + part.sql;
        if (!now.read(sql, &why, m_stored, number.result + 1,
                      [&](const RawRow& row) {
                          if (row.result == number.result) numberOfRow(row, n);
                          else part.read(row, number.result + 2);
                      }) || !n.ok)
            return fail(Step::Row, QStringLiteral("Error Inserting Records"), QStringLiteral(" : ") + why);
        v.dvn = n.number;
        if (alreadyIn(now, r)) {
            // Under the same lock: the entries in their order, with their accounts.
            if (!now.read(entriesSql(others), &why, m_stored))
                return fail(Step::Row, QStringLiteral("Error Inserting Records"), QStringLiteral(" : ") + why);
            const QString known = refusal(now, r);
            if (!known.isEmpty()) return fail(Step::Row, known, QString());
        }
    }
    ValueBag bag = cashBookRowBag(m_book, v);
    bag.set(QStringLiteral("CD1"), QString());
    const StmtResult insert = qry_tcblinsert(bag, kQueryBuilder);
    if (!insert.ok()) return fail(Step::Row, QStringLiteral("Error Inserting Records"), QStringLiteral(" : ") + insert.error);
    // The row, its uid_parent, its uid read back and its ledger rows go with the commit in one
    // round trip. The uid is the server's: the session value the read sets names it in the
    // ledger rows, and it is set only when the update linked the row, else it is NULL, which the
    // ledger's uid (never NULL) refuses, so nothing of the row is committed.
    PostingRows p;
    p.quiet();
    // By place in the request: the row, its link and its read, then the ledger row.
    enum { RowAt, LinkAt, ReadAt, LedgerAt };
    p.statement(insert.sqlquery);
    p.statement(QStringLiteral("UPDATE tcbl SET uid_parent=uid WHERE uid=LAST_INSERT_ID()"));
    p.statement(QStringLiteral("SELECT @%1 := (SELECT uid FROM tcbl WHERE uid=LAST_INSERT_ID() AND uid_parent=uid)").arg(kNewRow));
    cashLedgerValues(p, m_book, v, 0);
    p.set(QStringLiteral("uid1"), QVariant::fromValue(qb::SessionValue{kNewRow}));
    p.set(QStringLiteral("chqnar1"), chequeNarration(r))
        .set(QStringLiteral("desa1"), v.des[0])
        .set(QStringLiteral("desb1"), v.des[1])
        .set(QStringLiteral("des31"), v.des[2])
        .set(QStringLiteral("des41"), QString())
        .set(QStringLiteral("entidx1"), qint64(0))
        .set(QStringLiteral("disclgr1"), Decimal());
    p.ledger(m_account, r.amount);
    p.expectBalance(0, m_book.id, r.amount);
    p.endsLevel();
    const QString billFailure = QStringLiteral("Error updating Bill to Bill Entry");
    if (billWise) {
        // Sent with the ledger row: the new part, its other columns blank or 0 as a saved
        // adjustment leaves them.
        p.set(QStringLiteral("bn1"), part.number(PartNumbering::Voucher))
            .set(QStringLiteral("bndt1"), day)
            .set(QStringLiteral("desa1"), QString())
            .set(QStringLiteral("desb1"), QString())
            .set(QStringLiteral("vn1"), qint64(0))
            .set(QStringLiteral("id_magt1"), m_agent)
            .set(QStringLiteral("isnewadj1"), 1);
        p.bill(m_account, r.amount, billFailure);
    }
    qint64 id = 0;
    if (!p.send([&id](const RawRow& row) { id = row.integer(0); })) {
        const int at = p.refusedAt();
        if (at == RowAt) return fail(Step::Row, QStringLiteral("Error Inserting Records"), QStringLiteral(" : ") + c->lastError());
        if (at == LinkAt || at == ReadAt)
            return fail(Step::Link, QStringLiteral("Error Inserting Records "), QStringLiteral(": ") + c->lastError());
        if (at == LedgerAt && id <= 0)
            return fail(Step::Link, QStringLiteral("Error Inserting Records "), QStringLiteral(": the row's uid_parent was not set"));
        if (p.message() == billFailure) return fail(Step::Ledger, billFailure, QString());
        return fail(Step::Ledger, QStringLiteral("Error Inserting Records ledger "), QStringLiteral(": ") + p.message());
    }
    *uid = id;
    m_stored.insert(id);
    return true;
}
