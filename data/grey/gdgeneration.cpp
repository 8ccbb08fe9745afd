/*
 * Turns one received voucher into a goods despatch, with helpers that supply its starting values.
 * gdBook, proposeGd and gdSource only read, and their results fit the book, number, date, party,
 * product and purchase date of the request. generateGd tests that request before and again under a
 * lock, then works in one transaction: lock the book, lock and read the received lines, insert the
 * header, insert the lines under its uid, mark the received lines. The voucher's rows pass through
 * two named result sets, which generateGd releases at its end whatever the outcome.
 */
#include "gdgeneration.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "nextnumber.h"
#include "numbers.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "valuebag.h"

namespace {

const QString kTitle = QStringLiteral("ZAV:Error");
const QString kHeadSet = QStringLiteral("gdrechead");
const QString kLineSet = QStringLiteral("gdreclines");

Connection* company() { return Connection::get(ctx().compcn); }

GdResult refusal(const QString& text, const QString& title = kTitle) { return {false, text, title, 0}; }

// The G.D.s of the book within the year.
QString ofYear(qint64 book, const QDate& begin, const QDate& end)
{
    // Both ends count as within the year. The proposal and the duplicate test share this
    // condition, so a number is proposed and tested over the same set of despatches.
    return QStringLiteral("id_mbook = %1 AND date >= %2 AND date <= %3").arg(tin(book), sqlq(dtos(begin)), sqlq(dtos(end)));
}

// A column of the program's table that the received row lacks takes its empty value.
void fillMissing(ValueBag& bag, const QString& program, const QString& table)
{
    // An unknown program leaves the bag as it was.
    const StatementProgram* p = findStatementProgram(program);
    if (!p) return;
    const Catalogue& cat = Catalogue::instance();
    for (const auto& [column, value] : programColumns(*p)) {
        // Values already in the bag win, so this has to run after the row and the despatch's own
        // values are set.
        if (bag.contains(value)) continue;
        // A column the catalogue does not list is treated as text and gets an empty string.
        QChar type = u'C';
        for (const CatField& f : cat.fields(table))
            if (f.name.trimmed().compare(column, Qt::CaseInsensitive) == 0) type = f.type;
        if (type == u'D') bag.set(value, QDate(1990, 1, 1));
        else if (type == u'L') bag.set(value, false);
        else if (type == u'N' || type == u'U') bag.set(value, 0);
        else bag.set(value, QString());
    }
}

// The G.D. of the number within the year, with its date as day/month/year, or an empty text.
QString takenOn(Connection* c, const GdRequest& r, bool* failed)
{
    // If several despatches carry the number, the one with the lowest uid supplies the date.
    const QVariant v = c->scalar(QStringLiteral("SELECT date FROM tgdih WHERE %1 AND slno = %2 ORDER BY uid LIMIT 1")
                                     .arg(ofYear(r.book, r.begin, r.end), tin(r.number)));
    *failed = !v.isValid() && !c->lastError().isEmpty();
    // An empty return covers both a free number and a failed read, so callers must look at
    // `failed` before taking the number as free.
    if (!v.isValid()) return {};
    return dtoc(c8tod(v.toString()));
}

} // namespace

qint64 gdBook(QString* error)
{
    Connection* c = company();
    if (!c) return 0;
    const QVariant v = c->scalar(QStringLiteral("SELECT id FROM mbook WHERE book = 'PGD' ORDER BY id LIMIT 1"));
    // Without a connection the function has already returned 0 and left `error` untouched; here
    // the text is empty when the book simply does not exist.
    if (!v.isValid() && error) *error = c->lastError();
    return v.isValid() ? v.toLongLong() : 0;
}

GdProposal proposeGd(qint64 book, const QDate& begin, const QDate& end, const QDate& today)
{
    GdProposal p;
    Connection* c = company();
    if (!c) return p;
    bool found = false;
    const int rows = c->forEachRow(QStringLiteral("SELECT MAX(slno), MAX(date), COUNT(*) FROM tgdih WHERE %1").arg(ofYear(book, begin, end)),
                                   [&](const RawRow& row) {
                                       // An aggregate without GROUP BY returns a row even over no
                                       // despatches, so the count, not the arrival of a row, shows
                                       // whether there are any.
                                       if (row.integer(2) == 0) return;
                                       found = true;
                                       // The two maxima are independent: despatches 40 of 9 May
                                       // and 41 of 3 May propose number 42 with the date 9 May.
                                       p.number = row.integer(0) + 1;
                                       p.date = c8tod(QString::fromUtf8(row.bytes(1)));
                                   });
    if (rows < 0) {
        p.error = c->lastError();
        return p;
    }
    if (!found) {
        p.number = 1;
        p.date = today;
    }
    p.ok = true;
    return p;
}

GdSource gdSource(const QString& lineTable, qint64 received)
{
    GdSource s;
    Connection* c = company();
    if (!c) return s;
    // The lowest euid decides which line counts as the first. When there is no line, `ok` stays
    // false with an empty error, which sets that case apart from a failed read.
    const int rows = c->forEachRow(QStringLiteral("SELECT IFNULL(id_mas, 0), IFNULL(id_mprd, 0), date FROM %1 WHERE uid = %2 ORDER BY euid LIMIT 1")
                                       .arg(lineTable, tin(received)),
                                   [&](const RawRow& row) {
                                       s.ok = true;
                                       s.party = row.integer(0);
                                       s.product = row.integer(1);
                                       s.purchaseDate = c8tod(QString::fromUtf8(row.bytes(2)));
                                   });
    if (rows < 0) {
        s.ok = false;
        s.error = c->lastError();
    }
    return s;
}

GdResult generateGd(const GdRequest& r)
{
    if (!r.date.isValid() || r.date < r.purchaseDate) return refusal(QStringLiteral("Backward G.D Date can't allowed"));
    // The limit itself is allowed: for a purchase on 1 January 2023, 1 May (120 days) passes and 2
    // May (121) is refused. The purchase day itself passes the test above.
    if (r.purchaseDate.daysTo(r.date) > 120) return refusal(QStringLiteral("G.D Date is over 120 days from purchase date"));
    // The G.D. is the chosen party's: it is never written for none.
    if (r.party <= 0) return refusal(QStringLiteral("Error in party name please check"));
    Connection* c = company();
    if (!c) return refusal(QStringLiteral("no company connection"), QStringLiteral("ZAV::Error"));
    bool failed = false;
    const auto taken = [&](const QString& on) {
        return refusal(QStringLiteral("G.D. %1 already generated on %2").arg(QString::number(r.number), on));
    };
    // This early test answers the common case without opening a transaction; it holds no lock, so
    // it cannot replace the one made inside.
    if (const QString on = takenOn(c, r, &failed); !on.isEmpty()) return taken(on);
    if (failed) return refusal(c->lastError(), QStringLiteral("ZAV::Error"));

    GdResult out;
    const bool done = c->inTransaction([&] {
        // Returning false from the transaction's body gives the work up, while `out` carries the
        // reason past it to the caller.
        const auto server = [&](const QString& why) {
            out = refusal(why, QStringLiteral("ZAV::Error"));
            return false;
        };
        // The book is locked, so the number is tested again under the lock.
        QString error;
        if (!lockBooks(c, {r.book}, &error)) return server(error);
        if (const QString on = takenOn(c, r, &failed); !on.isEmpty()) {
            out = taken(on);
            return false;
        }
        if (failed) return server(c->lastError());
        // The received lines as they stand now: another desktop may have despatched them.
        const QString lines = QStringLiteral("SELECT * FROM %1 WHERE uid = %2 ORDER BY euid FOR UPDATE").arg(r.lineTable, tin(r.received));
        if (c->query(lines, kLineSet) < 0) return server(c->lastError());
        ResultSet* ls = rs(kLineSet);
        Decimal issued;
        for (int i = 1; ls && i <= ls->rowCount(); ++i) {
            ls->go(i);
            issued += ls->num(QStringLiteral("pcsr"));
        }
        // One despatched piece on any line is enough to refuse: lines with pcsr 0 and 5 add up to
        // 5. A voucher generated here is normally stopped by this test the second time, because
        // its pcsr was set to pcs.
        if (issued != Decimal()) {
            out = refusal(QStringLiteral("G.D. Already Generated"), QStringLiteral("ZAV::Error"));
            return false;
        }
        if (c->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(r.headerTable, tin(r.received)), kHeadSet) < 0)
            return server(c->lastError());
        ResultSet* hs = rs(kHeadSet);
        if (!hs || hs->rowCount() == 0) return server(QStringLiteral("The received voucher is no longer stored"));
        hs->go(1);

        ValueBag head;
        // The received row goes in first, then the despatch's own values, then the fillers.
        // Setting the row later could overwrite values chosen for the new despatch.
        head.setFromRow(kHeadSet);
        head.set(QStringLiteral("branchcode"), hs->integer(QStringLiteral("id_mbrnch")));
        head.set(QStringLiteral("id_mbook1"), r.book);
        head.set(QStringLiteral("slno1"), r.number);
        head.set(QStringLiteral("date1"), dtos(r.date));
        head.set(QStringLiteral("id_mas1"), r.party);
        head.set(QStringLiteral("bn1"), QString());
        head.set(QStringLiteral("bdate1"), QString());
        fillMissing(head, QStringLiteral("qry_tgdihinsert"), QStringLiteral("tgdih"));
        const StmtResult h = runStatementProgram(QStringLiteral("qry_tgdihinsert"), head, kQueryBuilder);
        if (!h.ok()) return server(h.error);
        // The header must be stored before the lines are built, because each line carries this new
        // uid.
        const qint64 uid = c->insertGetId(h.sqlquery);
        if (uid <= 0) return server(c->lastError());

        StatementBatch batch;
        for (int i = 1; ls && i <= ls->rowCount(); ++i) {
            ls->go(i);
            ValueBag line;
            line.setFromRow(kLineSet);
            line.set(QStringLiteral("branchcode"), ls->integer(QStringLiteral("id_mbrnch")));
            line.set(QStringLiteral("id_mbook1"), r.book);
            line.set(QStringLiteral("id_mprd1"), r.product);
            line.set(QStringLiteral("date1"), dtos(r.date));
            line.set(QStringLiteral("id_mas1"), r.party);
            // Ties the despatch line to the received line it was copied from, by that line's euid.
            line.set(QStringLiteral("uid_recuid1"), ls->integer(QStringLiteral("euid")));
            line.set(QStringLiteral("uid1"), uid);
            fillMissing(line, QStringLiteral("qry_tgdilinsert"), QStringLiteral("tgdil"));
            const StmtResult l = runStatementProgram(QStringLiteral("qry_tgdilinsert"), line, kQueryBuilder);
            // Statements are only gathered here; they go to the server together after the loop,
            // and a refusal there undoes the header as well.
            batch.add(l.sqlquery, l.qryresult, l.error);
        }
        if (batch.send() < 0) return server(batch.error());
        // Comes last, once the copies are stored. A line of 12 pieces ends with pcsr 12 and so has
        // no balance left. It covers the same uid as the locked read above.
        if (c->exec(QStringLiteral("UPDATE %1 SET pcsr = pcs WHERE uid = %2").arg(r.lineTable, tin(r.received))) < 0)
            return server(c->lastError());
        out = {true, QString(), QString(), uid};
        return true;
    });
    local::unUSE(kHeadSet);
    local::unUSE(kLineSet);
    // `out` is set to success before the transaction ends, so a failure at that point would
    // otherwise be reported as a stored despatch.
    if (!done && out.ok) return refusal(c->lastError(), QStringLiteral("ZAV::Error"));
    // Covers a transaction that failed without the body giving a reason; a refusal made inside
    // keeps its own text.
    if (!done && out.message.isEmpty()) out = refusal(c->lastError(), QStringLiteral("ZAV::Error"));
    return out;
}
