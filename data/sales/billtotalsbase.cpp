/*
 * Carries a totals run from the locked voucher to the posted result. go() calls work() inside a
 * transaction; work() reads the voucher, collects its changes in a BillWrites and hands them to
 * writeAndPost(), which lets the posting send them in one request with its own reads. The header's
 * number, date and book are kept in members by the reading helpers or by the run's own header
 * callback. Steps report failure by returning false after fail() has noted the message, and go()
 * shows it at the end.
 */
#include "billtotalsbase.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"


namespace {

QString B(const char* s) { return QString::fromLatin1(s); }

} // namespace

namespace billrun {

// A negative index, which columnAt() gives for an absent column, and a NULL both read as empty
// text.
QString textAt(const RawRow& r, int i)
{
    return i < 0 || r.isNull(unsigned(i)) ? QString() : QString::fromUtf8(r.values[i], qsizetype(r.lengths[i]));
}

Decimal numAt(const RawRow& r, int i) { return i < 0 ? Decimal() : r.decimal(unsigned(i)); }

qint64 wholeAt(const RawRow& r, int i) { return numAt(r, i).toLongLong(); }

int columnAt(const RawRow& r, const char* name)
{
    for (unsigned i = 0; i < r.count; ++i)
        if (r.names && qstricmp(r.names[i], name) == 0) return int(i);
    return -1;
}

// With h.* the positions depend on the table, so the columns have to be found by name. A party
// missing from mas gives 0, and the row stays locked until the transaction ends.
QString lockedHeaderSql(const QString& table, qint64 uid)
{
    return B("SELECT h.*, IFNULL((SELECT m.outofstat FROM mas m WHERE m.id = h.id_mas), 0) AS party_outofstat FROM %1 h "
             "WHERE h.uid = %2 FOR UPDATE")
        .arg(table, tin(uid));
}

// billCategoryOf() reads these columns by position, so the two have to change together.
QString billCategoriesSql() { return B("SELECT id, name, strate, scst, ftype, cst FROM mstcat ORDER BY id"); }

BillCategory billCategoryOf(const RawRow& r)
{
    BillCategory b;
    b.id = wholeAt(r, 0);
    b.name = textAt(r, 1);
    b.strate = numAt(r, 2);
    b.scst = numAt(r, 3);
    b.ftype = textAt(r, 4);
    b.cst = numAt(r, 5);
    return b;
}

namespace {

// The columns a tax-summary row is written with: every non-primary column of the table, as a
// copy of a local result set writes them (the unnamed ones empty).
QStringList summaryColumns(const QString& table)
{
    // taxSummary() places its values by this order and send() names the columns by it, so both
    // have to get the same list.
    QStringList cols;
    for (const CatField& f : Catalogue::instance().fields(table))
        if (!f.isprimary) cols << f.name;
    return cols;
}

} // namespace

RowUpdates& BillWrites::updates(const QString& table, const QString& key, const WriteRefusal& refusal)
{
    // A table has one group: a second call for it gets the first one's rows, and its key and
    // refusal are not used. Finish with the returned reference before asking for another table, as
    // the append can move the groups.
    for (Group& g : m_updates)
        if (g.table == table) return g.rows;
    m_updates.append({table, RowUpdates(table, key), refusal});
    return m_updates.last().rows;
}

void BillWrites::taxSummary(const QString& table, const Voucher& v, const QList<BillCategory>& stc, const QMap<qint64, Decimal>* surcharge)
{
    // In the columns' order of summaryColumns().
    const QStringList cols = summaryColumns(table);
    const auto at = [&](const char* name) {
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    // Runs parallel to the values below, so both have to keep the same order. A column the table
    // lacks gives -1 and is skipped, as is scstamt without a surcharge map.
    const int given[] = {at("uid"), at("bn"), at("date"), at("id_mstcat"), at("tsale"), at("sgstamt"), at("cgstamt"),
                         at("igstamt"), at("lstamt"), at("id_mbook"), at("id_mbrnch"), surcharge ? at("scstamt") : -1};
    const auto n2 = [](const Decimal& d) { return d.toString(2); };
    QVector<QVariantList> rows;
    for (const BillCategory& c : taxSummaryCategories(stc)) {
        const QVariant values[] = {v.uid, v.bn, v.date8, c.id, n2(c.tamt), n2(c.sgstam), n2(c.cgstam), n2(c.igstam), n2(c.tstamt),
                                   v.book, v.branch, surcharge ? n2(surcharge->value(c.id)) : QString()};
        QVariantList row(cols.size());
        for (int i = 0; i < int(std::size(given)); ++i)
            if (given[i] >= 0) row[given[i]] = values[i];
        rows << row;
    }
    const qint64 uid = v.uid;
    Summary* s = nullptr;
    for (Summary& x : m_summaries)
        if (x.table == table) s = &x;
    if (!s) {
        m_summaries.append({table, {}, {}});
        s = &m_summaries.last();
    }
    // Noted even when there are no rows, so that send() still deletes the voucher's old summary.
    s->uids << uid;
    s->rows += rows;
}

bool BillWrites::send(QString* message, QString* title, const QString& reads, const std::function<void(const RawRow&)>* visit,
                      bool* readFailed)
{
    if (readFailed) *readFailed = false;
    // shown and sent grow in step with the batch, so the index of a refused statement finds its
    // refusal and its text.
    StatementBatch batch;
    QVector<WriteRefusal> shown;
    QStringList sent;
    const auto add = [&](const QString& sql, WriteRefusal r) {
        batch.add(sql);
        sent << sql;
        if (r.text.isEmpty()) r.text = B("Error in Qry ") + sql;
        shown.append(r);
    };
    // Nothing has been sent at this point, so a group that failed to build ends the call with no
    // write made.
    for (const Group& g : m_updates) {
        if (g.rows.failed()) {
            *message = g.rows.error();
            *title = msg::kError;
            return false;
        }
        for (const QString& sql : g.rows.statements()) add(sql, g.refusal);
    }
    for (const auto& [sql, refusal] : m_statements) add(sql, refusal);
    for (const Summary& x : m_summaries) {
        QStringList uids;
        for (qint64 u : x.uids) uids << tin(u);
        // The delete has to go ahead of the inserts, or it would remove the new rows.
        add(uids.size() == 1 ? B("DELETE FROM %1 WHERE uid = %2").arg(x.table, uids.first())
                             : B("DELETE FROM %1 WHERE uid IN (%2)").arg(x.table, uids.join(u',')),
            {});
        const QStringList cols = summaryColumns(x.table);
        // Splits a long summary: 1200 rows go as inserts of 500, 500 and 200.
        constexpr int kRows = 500;
        for (int from = 0; from < x.rows.size(); from += kRows) {
            QString sql;
            if (rowsInsertSql(x.table, cols, x.rows.mid(from, kRows), &sql) < 0) {
                *message = B("The tax summary could not be prepared");
                *title = msg::kError;
                return false;
            }
            add(sql, {B("Error in Qry Insert into ") + x.table});
        }
    }
    int refusedAt = -1;
    QString refused, error;
    if (reads.isEmpty()) {
        if (batch.send() >= 0) return true;
        refusedAt = batch.refusedAt();
        refused = batch.refused();
        error = batch.error();
    } else {
        Connection* c = Connection::get(ctx().compcn);
        const QString text = batch.text() + reads;
        if (c && c->forEachRow(text, visit ? *visit : std::function<void(const RawRow&)>([](const RawRow&) {})) >= 0) return true;
        refusedAt = c ? c->failedStatement() : -1;
        error = c ? c->lastError() : B("No company connection");
        // The reads follow the writes in one request: with 4 writes, index 0 to 3 is a refused
        // write and 4 or more a failed read. An index below 0 names no statement and is treated as
        // a failed read too.
        if (refusedAt >= batch.count() || refusedAt < 0) {
            if (readFailed) *readFailed = true;
            *message = error;
            *title = msg::kServerError;
            return false;
        }
        refused = sent.value(refusedAt);
    }
    const WriteRefusal s = shown.value(refusedAt, {B("Error in Qry ") + refused, true});
    if (s.logged) createlog(QString() + u'\n' + batch.text() + u'\n');
    *message = s.withError ? s.text + u'\n' + error : s.text;
    *title = s.title.isEmpty() ? msg::kServerError : s.title;
    return false;
}

} // namespace billrun

void RunColumns::put(const char* col, const QString& v)
{
    // The value is stored under the column's name plus 1, which is the name buildRunUpdate() gives
    // the builder.
    bag.set(B(col) + u'1', v);
    cols << B(col);
}

RunUpdate buildRunUpdate(const QString& table, RunColumns& u, const QString& keyColumn, qint64 key)
{
    u.bag.set(B("updatekey"), key);
    const Catalogue& cat = Catalogue::instance();
    StatementBuilder b(u.bag);
    // A column the table lacks is left out without an error, so one list can serve tables that
    // differ.
    for (const QString& col : u.cols)
        if (cat.field(table, col)) b.QrySetFields(col, col + u'1');
    b.WhereSetFields(B("where"), keyColumn, B("="), B("updatekey"));
    const int code = b.UpdQry(table);
    return {code, b.sqlquery(), b.error()};
}

bool BillTotalsRun::start()
{
    m_c = Connection::get(ctx().compcn);
    return m_c || fail(B("No company connection"), msg::kError);
}

BillRunResult BillTotalsRun::go()
{
    if (!wanted()) {
        m_r.ok = true;
        return m_r;
    }
    if (!start()) {
        msg::error(m_r.error, m_r.title);
        return m_r;
    }
    // These tell failures apart: ran still false means the transaction did not begin, worked true
    // with ok false means its end was refused. In both cases no step has noted a message.
    bool ran = false, worked = false;
    // Set before work() runs, because post() passes it on to the posting.
    m_ownLevel = true;
    const auto run = [&] {
        ran = true;
        return worked = work();
    };
    // The caller's level is the run's when the run ends it: a savepoint's round trip fewer.
    const bool ok = m_in.endsCaller && m_c->transactionDepth() > 0 ? run() : m_c->inTransaction(run);
    // A refused begin or commit: the server's reason. A failed step has given its own.
    if (!ok && (!ran || worked)) fail(m_c->lastError());
    for (const QString& n : scratch()) unUSE(n);
    m_r.ok = ok;
    if (!ok && !m_r.error.isEmpty()) msg::error(m_r.error, m_r.title);
    return m_r;
}

bool BillTotalsRun::fail(const QString& message, const QString& title)
{
    // Notes the message without showing it; a later call replaces an earlier one. The false lets a
    // step leave with return fail(...).
    m_r.ok = false;
    m_r.error = message;
    m_r.title = title;
    return false;
}

bool BillTotalsRun::fail(const QString& message) { return fail(message, msg::kServerError); }

bool BillTotalsRun::queryFailed(const QString& sql) { return fail(B("Error in Qry ") + sql); }

bool BillTotalsRun::read(const QString& sql, const QString& name) { return m_c->query(sql, name) >= 0 || queryFailed(sql); }

bool BillTotalsRun::readRows(const QStringList& sql, const std::function<void(const RawRow&)>& take)
{
    // The statements go as one request; the failed one's index picks its text for the message, and
    // the whole text stands in when the index matches none.
    const QString text = sql.join(B("; "));
    return m_c->forEachRow(text, take) >= 0 || queryFailed(sql.value(m_c->failedStatement(), text));
}

bool BillTotalsRun::readVoucher(const QStringList& sql, const std::function<void(const RawRow&)>& header,
                                const std::function<void(const RawRow&)>& line, QList<BillCategory>* stc)
{
    bool found = false;
    // r.result is the statement's place in sql: 0 the header, 1 the lines, 2 the categories. The
    // caller has to keep that order, and stc is touched only when a third statement returns rows.
    // Without a header row the read fails even if lines arrived.
    const bool read = readRows(sql, [&](const RawRow& r) {
        if (r.result == 1) line(r);
        else if (r.result == 2) stc->append(billrun::billCategoryOf(r));
        else if (r.result == 0 && !found) {
            found = true;
            header(r);
        }
    });
    return read && (found || fail(B("The voucher is no longer stored"), msg::kError));
}

void BillTotalsRun::keepHeader(const RawRow& r)
{
    using namespace billrun;
    // Looked up by name, which suits a header read with h.* whatever the table's column order.
    m_bn = textAt(r, columnAt(r, "bn"));
    m_date8 = textAt(r, columnAt(r, "date")).trimmed();
    m_book = wholeAt(r, columnAt(r, "id_mbook"));
}

bool BillTotalsRun::exec(const QString& sql) { return m_c->exec(sql) >= 0 || queryFailed(sql); }

bool BillTotalsRun::update(const QString& table, RunColumns& u, const QString& keyColumn, qint64 key)
{
    const RunUpdate b = buildRunUpdate(table, u, keyColumn, key);
    if (b.code < 0) return fail(b.error, msg::kError);
    return exec(b.sql);
}

ResultSet* BillTotalsRun::lockAndReadHeader(const QString& columns, const QString& name)
{
    const QString uid = tin(m_in.uid);
    // The lock has a statement of its own on the voucher row; FOR UPDATE on the join below would
    // lock the party's mas row as well.
    if (!read(B("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(m_f.invflh, uid), name)) return nullptr;
    if (!read(B("SELECT %1, IFNULL(m.outofstat, 0) AS party_outofstat FROM %2 h LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %3")
                  .arg(columns, m_f.invflh, uid),
              name))
        return nullptr;
    ResultSet* h = rs(name);
    if (!h || h->rowCount() < 1) {
        fail(B("The voucher is no longer stored"), msg::kError);
        return nullptr;
    }
    h->go(1);
    // The columns the caller passes have to include bn, date and id_mbook.
    m_bn = h->text(B("bn"));
    m_date8 = h->text(B("date")).trimmed();
    m_book = h->integer(B("id_mbook"));
    return h;
}

bool BillTotalsRun::writeAndPost(billrun::BillWrites& w, bool wanted, PostingProgram program)
{
    QString message, title;
    if (!wanted) return w.send(&message, &title) || fail(message, title);
    bool sent = false, refused = false;
    // The posting calls this with its reads, and the writes travel ahead of them. 1 means all went
    // through, -1 that a read failed, which is the posting's to report, and 0 that a write was
    // refused.
    const auto readWith = [&](const QString& reads, const std::function<void(const RawRow&)>& visit) {
        sent = true;
        bool readFailed = false;
        if (w.send(&message, &title, reads, &visit, &readFailed)) return 1;
        if (readFailed) return -1;
        refused = true;
        fail(message, title);
        return 0;
    };
    // post() clears the error when the posting fails, so the message noted in readWith has to be
    // noted again.
    if (!post(true, program, readWith)) {
        // A refusal of the writes keeps its own message; the posting has shown any other.
        if (refused) fail(message, title);
        return false;
    }
    // A posting that read nothing has sent nothing of the writes either.
    return sent || w.send(&message, &title) || fail(message, title);
}

bool BillTotalsRun::post(bool wanted, PostingProgram program) { return post(wanted, program, {}); }

bool BillTotalsRun::post(bool wanted, PostingProgram program, const PostingReader& readWith)
{
    if (!wanted) return true;
    PostingInput p;
    p.readWith = readWith;
    p.bk1 = m_f.subtype;
    p.invflh = m_f.invflh;
    p.invflh2 = m_f.invflh2;
    p.invflhcalc = m_f.invflhcalc;
    p.recreatelgr = false;
    // The posting is the last step of the run's own level: its rows go with the level's end.
    p.withinCaller = m_ownLevel;
    p.endsCaller = m_ownLevel;
    int qryresult = 0;
    (program ? program : farepl)(m_in.uid, p, qryresult);
    if (qryresult < 0) {
        // The posting has shown its own messages.
        m_r.ok = false;
        // With the error empty, go() shows no second message while the run still counts as failed.
        m_r.error.clear();
        return false;
    }
    return true;
}
