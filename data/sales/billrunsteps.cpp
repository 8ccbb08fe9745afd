/*
 * Gives a bill-totals run its steps as a chain of bools: a step that fails leaves its message and
 * title in m_r and returns false, so the caller's work can stop there and pass the false on.
 * connect has to come first, because reads, writes and transact use m_c without testing it.
 * transact then runs the work and turns its outcome into the result. Inside that work lockedHeader
 * goes before writeSummary, which copies the number, date and book it kept into each summary row.
 */
#include "billrunsteps.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"

namespace billrun {

namespace {
QString S(const char* s) { return QString::fromLatin1(s); }
} // namespace

void Columns::put(const char* col, const QString& v)
{
    bag.set(S(col) + u'1', v);
    cols << S(col);
}

Update built(const QString& table, Columns& u, const QString& keyColumn, qint64 key)
{
    // The key's name has no "1" at its end, so it cannot overwrite a value stored by put, whose
    // names all end in "1".
    u.bag.set(S("updatekey"), key);
    const Catalogue& cat = Catalogue::instance();
    StatementBuilder b(u.bag);
    // A column the table lacks is skipped without an error, so one set of columns can serve tables
    // of different layouts.
    for (const QString& col : u.cols)
        if (cat.field(table, col)) b.QrySetFields(col, col + u'1');
    b.WhereSetFields(S("where"), keyColumn, S("="), S("updatekey"));
    const int code = b.UpdQry(table);
    return {code, b.sqlquery(), b.error()};
}

bool Steps::fail(const QString& message, const QString& title)
{
    m_r.ok = false;
    m_r.error = message;
    m_r.title = title;
    return false;
}

bool Steps::queryFailed(const QString& sql) { return fail(S("Error in Qry ") + sql); }

// Only a negative result is a failure; a query that finds no rows still returns true, and callers
// test the row count themselves.
bool Steps::read(const QString& sql, const QString& name) { return m_c->query(sql, name) >= 0 || queryFailed(sql); }

bool Steps::exec(const QString& sql) { return m_c->exec(sql) >= 0 || queryFailed(sql); }

bool Steps::update(const QString& table, Columns& u, const QString& keyColumn, qint64 key)
{
    const Update b = built(table, u, keyColumn, key);
    if (b.code < 0) return fail(b.error, msg::kError);
    return exec(b.sql);
}

// Matches whole words, case included: with the list "A BC", subtype "BC" is found but "B" and "bc"
// are not.
bool Steps::is(const char* list) const { return S(list).split(u' ').contains(m_f.subtype); }

// A refusal by the builder is not reported here; its code and error travel with the statement into
// the batch.
void Steps::addLine(StatementBatch& batch, Columns& u, qint64 euid) const
{
    const Update line = built(m_f.invfll, u, S("euid"), euid);
    batch.add(line.sql, line.code, line.error);
}

bool Steps::sendLines(StatementBatch& batch)
{
    if (batch.send() < 0) return queryFailed(batch.refused() + u'\n' + batch.error());
    return true;
}

// Call it inside transact's work, as the row lock lasts only until the transaction ends. `columns`
// must include bn, date and id_mbook, which are read below, and may use the aliases h and m.
ResultSet* Steps::lockedHeader(const QString& name, const QString& columns)
{
    const QString uid = tin(m_in.uid);
    // The header is locked before anything is read: a second desktop's run waits for this one.
    if (!read(S("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(m_f.invflh, uid), name)) return nullptr;
    if (!read(S("SELECT %1, IFNULL(m.outofstat, 0) AS party_outofstat FROM %2 h "
                "LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %3").arg(columns, m_f.invflh, uid),
              name))
        return nullptr;
    ResultSet* h = rs(name);
    if (!h || h->rowCount() < 1) {
        fail(S("The voucher is no longer stored"), msg::kError);
        return nullptr;
    }
    h->go(1);
    m_bn = h->text(S("bn"));
    m_date8 = h->text(S("date")).trimmed();
    m_book = h->integer(S("id_mbook"));
    return h;
}

bool Steps::readCategories(const QString& name, QList<BillCategory>& into)
{
    // Rows are appended to `into` without clearing it, so pass an empty list.
    if (!read(S("SELECT id, name, strate, scst, ftype FROM mstcat ORDER BY id"), name)) return false;
    ResultSet* c = rs(name);
    for (int i = 1; c && i <= c->rowCount(); ++i) {
        c->go(i);
        BillCategory b;
        b.id = c->integer(S("id"));
        b.name = c->text(S("name"));
        b.strate = c->num(S("strate"));
        b.scst = c->num(S("scst"));
        b.ftype = c->text(S("ftype"));
        into.append(b);
    }
    return true;
}

bool Steps::writeSummary(const QString& name, const QList<BillCategory>& stc, qint64 branch,
                         const std::function<void(const BillCategory&, QVariantMap&)>& more)
{
    // The old rows go first, even when no category follows: a bill left without tax categories
    // ends with no summary rows and still succeeds.
    if (!exec(S("DELETE FROM %1 WHERE uid = %2").arg(m_f.invflh2, tin(m_in.uid)))) return false;
    if (!creatCursor(name, m_f.invflh2)) return fail(S("The tax summary could not be prepared"), msg::kError);
    ResultSet* s = rs(name);
    const auto n2 = [](const Decimal& d) { return d.toString(2); };
    for (const BillCategory& c : taxSummaryCategories(stc)) {
        QVariantMap row{{S("uid"), m_in.uid},
                        {S("bn"), m_bn},
                        {S("date"), m_date8},
                        {S("id_mstcat"), c.id},
                        {S("tsale"), n2(c.tamt)},
                        {S("sgstamt"), n2(c.sgstam)},
                        {S("cgstamt"), n2(c.cgstam)},
                        {S("igstamt"), n2(c.igstam)},
                        {S("lstamt"), n2(c.tstamt)},
                        {S("id_mbook"), m_book},
                        {S("id_mbrnch"), branch}};
        // Runs after the shared columns are set, so it can also replace one of them.
        if (more) more(c, row);
        s->append(row);
    }
    // The copy rolls its own savepoint back, so the server's text is in the log only.
    if (s->rowCount() > 0 && CursorToMysql(name, m_f.invflh2) < 0) return queryFailed(S("Insert into ") + m_f.invflh2);
    return true;
}

bool Steps::post()
{
    PostingInput p;
    p.bk1 = m_f.subtype;
    p.invflh = m_f.invflh;
    p.invflh2 = m_f.invflh2;
    p.invflhcalc = m_f.invflhcalc;
    p.recreatelgr = false;
    int qryresult = 0;
    farepl(m_in.uid, p, qryresult);
    if (qryresult < 0) {
        m_r.ok = false;
        // The emptied error keeps transact from showing a second message, while the false still
        // fails the run.
        m_r.error.clear();
        return false;
    }
    return true;
}

bool Steps::connect(bool show)
{
    m_c = Connection::get(ctx().compcn);
    if (m_c) return true;
    fail(S("No company connection"), msg::kError);
    if (show) msg::error(m_r.error, m_r.title);
    return false;
}

BillRunResult Steps::transact(const std::function<bool()>& work, std::initializer_list<QString> scratch)
{
    bool ran = false, worked = false;
    const bool ok = m_c->inTransaction([&] {
        ran = true;
        // `worked` tells a failed step from a refused commit: if the work returned true and `ok`
        // is still false, the commit failed and the connection's error is used; if it returned
        // false, the step's own message stays.
        return worked = work();
    });
    // A refused begin or commit: the server's reason. A failed step has given its own.
    if (!ok && (!ran || worked)) fail(m_c->lastError());
    for (const QString& n : scratch) unUSE(n);
    m_r.ok = ok;
    if (!ok && !m_r.error.isEmpty()) msg::error(m_r.error, m_r.title);
    return m_r;
}

} // namespace billrun
