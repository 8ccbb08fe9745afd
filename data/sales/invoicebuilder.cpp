/*
 * Turns a configuration into a stored invoice: header, lines, detail rows, marks on the sources
 * and a closing step, in one transaction. buildInvoices() gives each configuration its own
 * Builder; go() opens the transaction and work() runs the parts in that order. The header is
 * stored at once because its uid goes into the text of what follows; later writes wait in
 * m_pending until sendWith() sends them together and checks the marks' row counts. The line makers
 * work on LineRows in memory and take the shared columns from the catalogue. A failing part leaves
 * its reason through fail(), and go() logs it.
 */
#include "invoicebuilder.h"

#include "billtotalsrun.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "nextnumber.h"
#include "numbers.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"

#include <QHash>
#include <QSet>
#include <cstdio>

// Named: the data library is built in unity files, where helpers of other files share a scope.
namespace invoicebuilding {

QString S(const char* s) { return QString::fromLatin1(s); }

const char* const kCantSave = "Cant Save data, Some Error Occured";
const char* const kCantSaveTitle = "ZAV::Error";
// The refusals of the numbering, shown as they stand.
const char* const kRefusals[] = {"Duplicate Bill No.", "Bill No not acceptable in back date entry"};

// The columns the builder writes itself on every invoice line.
bool builderColumn(const QString& lower)
{
    // Copying these from a source line would name them twice in the insert, since lines() and
    // copiedColumns() append them or set them afterwards. The names are compared in lower case, as
    // sharedColumns() passes them.
    static const QSet<QString> own{S("uid"), S("bn"), S("date"), S("id_mbook"), S("uid_buid")};
    return own.contains(lower);
}

// The non-key catalogue columns of `target` that `source` has too, in the target's order and
// in lower case, less those `skip` refuses.
QStringList sharedColumns(const QString& source, const QString& target, const std::function<bool(const QString&)>& skip)
{
    const Catalogue& cat = Catalogue::instance();
    QStringList out;
    for (const CatField& f : cat.fields(target)) {
        const QString n = f.name.trimmed().toLower();
        // Keys and auto-increment columns stay behind, so a source row's key is not carried into
        // the target table.
        if (f.isprimary || f.autoinc || skip(n) || !cat.field(source, n)) continue;
        out << n;
    }
    return out;
}

// The line's rate as the line-item save keeps it: three decimals.
QVariant lineValue(const QString& column, const QVariant& v)
{
    // A price of 12.3456 becomes 12.346. An invalid (NULL) price passes through unchanged instead
    // of turning into 0.
    if (column == u"price" && v.isValid()) return QVariant::fromValue(Decimal::fromString(v.toString()).rounded(3));
    return v;
}

QString quoted(const QString& column) { return u'`' + column + u'`'; }

// An empty list gives an empty text, and `IN ()` is a syntax error in MySQL, so callers test for
// no ids first.
QString idList(const QVector<qint64>& ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (qint64 id : ids) out << idText(id);
    return out.join(u',');
}

// Table and column names of a configuration go into the SQL as text, so lines(), details() and
// mark() look them up here before they build a statement.
bool known(const QString& table, const QString& column) { return Catalogue::instance().field(table, column) != nullptr; }

class Builder {
public:
    // m_f refers to the family inside the builder's own copy, so m_in must stay declared before
    // m_f, and a change that `ready` makes to the family is seen by the later steps. A copied
    // Builder would still refer to the first one's family.
    explicit Builder(const InvoiceBuild& in) : m_in(in), m_f(m_in.family) {}
    // Writes the invoice; false with the failure shown. A build that had nothing to invoice
    // makes none (uid 0) and is no failure.
    bool go(InvoiceMade* made, QString* shown);

private:
    // Returns false so that a step can end with `return fail(...)`. A later call replaces the
    // earlier reason.
    bool fail(const QString& reason)
    {
        m_reason = reason;
        return false;
    }
    bool exec(const QString& sql) { return m_c->exec(sql) >= 0 || fail(m_c->lastError()); }
    // Writes wait in `m_pending` (`statements` of them) and go with the next statement.
    void defer(const QString& sql, int statements = 1)
    {
        // `statements` must equal the number of statements in `sql`: sendWith() compares the total
        // with the position of a failed statement to tell a write from a read.
        m_pending += (m_pending.isEmpty() ? QString() : S("; ")) + sql;
        m_statements += statements;
    }
    // With nothing waiting this sends nothing and succeeds, so it may be called again after a step
    // has already sent the writes.
    bool flush() { return sendWith(QString(), {}) == 1; }
    int sendWith(const QString& reads, const std::function<void(const RawRow&)>& visit);
    bool work();
    bool header();
    bool lines();
    bool details();
    bool mark(const SourceMark& m);

    // A copy: reads sent with the number may complete it.
    InvoiceBuild m_in;
    const VoucherFamily& m_f;
    bool m_nothing = false;     // the reads with the number found nothing to invoice
    Connection* m_c = nullptr;
    QString m_number;
    QDate m_date;
    qint64 m_uid = 0;
    QString m_reason;       // why the invoice failed, for the log
    QString m_pending;
    int m_statements = 0;
    // The marks among the waiting writes, each with its count read back, in order.
    struct Pending {
        QString table;
        qint64 rows = 0;
    };
    QVector<Pending> m_marks;
    QString m_refusal;      // a refusal of the numbering, shown as it stands
};

// Settles number and date, then stores the header through saveHeader(). With no number given,
// nextNumber() reads it together with the caller's own reads; a given number is left to
// saveHeader() to lock and test.
bool Builder::header()
{
    m_number = m_in.number.trimmed();
    m_date = m_in.date;
    HeaderSave h;
    if (m_number.isEmpty()) {
        // The number is counted within one book, one branch and the working year, both end dates
        // included.
        const QString scope = S("id_mbook = %1 AND id_mbrnch = %2 AND `date` BETWEEN %3 AND %4")
                                  .arg(idText(m_in.book), idText(m_in.branch), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
        const NextNumber n = nextNumber(m_c, {m_in.book}, m_f.invflh, numberColumn(m_f.subtype), scope, m_in.latestDate ? S("`date`") : QString(),
                                        m_in.readsWithNumber, m_in.readWithNumber);
        if (!n.ok) return fail(n.error);
        // `ready` may still change the build itself, so it runs before the header values are
        // copied into `h` below. Its false leaves m_reason empty and sets m_nothing, which go()
        // takes as a success without an invoice.
        if (m_in.ready && !m_in.ready(m_in)) {
            m_nothing = true;
            return false;
        }
        h.values = m_in.header;
        m_number = QString::number(n.number);
        if (m_in.latestDate) {
            const QDate latest = c8tod(n.latest);
            m_date = latest.isValid() ? latest : today();
        }
        // `dated` receives the copy in `h`, so what it sets reaches the stored header but not
        // m_in.header.
        if (m_in.dated) m_in.dated(n.number, m_date, h.values);
    } else {
        h.values = m_in.header;
    }
    h.family = m_f;
    h.book = m_in.book;
    h.branch = m_in.branch;
    h.bookKind = m_f.bktype;
    h.addmode = true;
    h.number = m_number;
    h.date = m_date;
    // Due as a typed invoice of the party is: the date plus the party's credit days.
    if (const auto due = h.values.lookup(S("DUEDATE1")); !due || due->toString().trimmed().isEmpty()) {
        // Reached only when the caller gave no due date or a blank one; a date already in the
        // values is kept.
        const qint64 party = h.values.lookup(S("ID_MAS1")).value_or(QVariant()).toLongLong();
        const QVariant days = m_c->scalar(S("SELECT IFNULL(crday, 0) FROM mas WHERE id = %1").arg(idText(party)));
        h.values.set(S("DUEDATE1"), invoiceDueDate(m_date, days));
    }
    h.ask = m_in.ask ? m_in.ask : [](const QString&, const QString&) { return false; };
    h.backDateAccepted = m_in.backDateAccepted;
    // The next number was read just now under the book's lock, in this transaction.
    h.numberLocked = m_in.number.trimmed().isEmpty();
    h.extraColumns = m_in.headerColumns;
    // This is the connection go() opened the transaction on, so the header is undone with the rest
    // if a later step fails.
    const HeaderSaveResult r = saveHeader(ctx().compcn, h);
    if (!r.ok) {
        // The texts must match exactly: a refusal worded differently by the header save would be
        // shown as the general save error instead.
        for (const char* refusal : kRefusals)
            if (r.message == QLatin1String(refusal)) m_refusal = r.message;
        return fail(r.message);
    }
    m_uid = r.uid;
    return true;
}

// Reads the source lines or takes the caller's rows, lets the maker turn them into invoice lines
// and queues their insert. Nothing is written here yet; an error in the insert shows only when the
// waiting text is sent.
bool Builder::lines()
{
    if (m_in.lineIds.isEmpty()) return true;
    if (!m_in.maker || !known(m_in.lineTable, m_in.lineKey)) return fail(S("The source lines of the invoice are not named"));
    // The source lines in the bill's order.
    LineRows source = m_in.sourceRows;
    // Rows handed in by the caller are matched to lineIds by count alone, so they must already
    // stand in that order.
    if (!source.columns.isEmpty() && source.rows.size() != m_in.lineIds.size()) return fail(S("A source line is no longer stored"));
    if (source.columns.isEmpty()) {
        QHash<qint64, QVariantList> byKey;
        int key = -1;
        // The server may return an IN list in any order, so the rows are gathered by key first and
        // then laid out in the order of lineIds.
        const QString read = S("SELECT * FROM %1 WHERE %2 IN (%3)").arg(m_in.lineTable, quoted(m_in.lineKey), idList(m_in.lineIds));
        if (m_c->forEachRow(read, [&](const RawRow& r) {
                if (source.columns.isEmpty()) {
                    for (unsigned i = 0; i < r.count; ++i) source.columns << QString::fromUtf8(r.names[i]).toLower();
                    key = source.column(m_in.lineKey);
                }
                if (key < 0) return;
                QVariantList row;
                row.reserve(int(r.count));
                for (unsigned i = 0; i < r.count; ++i) row << (r.isNull(i) ? QVariant() : QVariant(QString::fromUtf8(r.bytes(i))));
                byKey.insert(r.integer(unsigned(key)), row);
            })
            < 0)
            return fail(m_c->lastError());
        for (qint64 id : m_in.lineIds) {
            const auto it = byKey.constFind(id);
            // One missing source line refuses the whole invoice; a shorter bill is never made from
            // the lines that remain.
            if (it == byKey.constEnd()) return fail(S("A source line is no longer stored"));
            source.rows << *it;
        }
    }
    LineRows made;
    QString why;
    if (!m_in.maker(source, m_f.invfll, &made, &why)) return fail(why);
    // The invoice's own columns on every line; the number is written from the header below,
    // which keeps its right-aligned form.
    QStringList columns = made.columns;
    // These three names must stand in the same order as the values appended to each row below, and
    // the maker must not give them itself.
    columns << S("uid") << S("date") << S("id_mbook");
    const QString date8 = dtos(m_date);
    QVector<QVariantList> rows;
    rows.reserve(made.rows.size());
    for (QVariantList r : made.rows) {
        r << m_uid << date8 << m_in.book;
        rows << r;
    }
    QString sql;
    if (rowsInsertSql(m_f.invfll, columns, rows, &sql) < 0) return fail(S("The invoice lines could not be gathered"));
    // The lines and their number from the header go with the next statement.
    defer(sql);
    // Has to follow the insert, whose rows it updates, and precede the detail copy, which takes
    // `bn` from the lines. The caller's lineSets join the same update.
    defer(S("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4")
              .arg(m_f.invfll, m_f.invflh, (QStringList{S("l.bn = h.bn")} + m_in.lineSets).join(S(", ")), idText(m_uid)));
    return true;
}

// Queues a copy made wholly on the server: the detail rows are found by joining the new invoice
// lines to the source details through uid_buid. A detail row whose source line is not named by an
// invoice line is therefore not copied.
bool Builder::details()
{
    if (m_in.detailTable.isEmpty() || m_f.invflld.isEmpty() || m_in.lineIds.isEmpty()) return true;
    if (!known(m_in.detailTable, m_in.detailKey)) return fail(S("The detail rows of the invoice are not named"));
    // These four come from the new invoice line (`b`), not from the source detail row (`d`), so
    // they are kept out of the shared columns.
    static const QSet<QString> own{S("uid"), S("euid"), S("bn"), S("date")};
    const QStringList cols = sharedColumns(m_in.detailTable, m_f.invflld, [](const QString& n) { return own.contains(n); });
    QStringList into, from;
    for (const QString& c : cols) {
        into << quoted(c);
        from << S("d.") + quoted(c);
    }
    into << S("uid") << S("euid") << S("bn") << S("`date`");
    from << S("b.uid") << S("b.euid") << S("b.bn") << S("b.`date`");
    // Detail rows are inserted line by line, and within a line in the order of the source table's
    // primary key.
    QString order = S("b.euid");
    for (const CatField& f : Catalogue::instance().fields(m_in.detailTable))
        if (f.isprimary) order += S(", d.") + quoted(f.name.trimmed().toLower());
    defer(S("INSERT INTO %1 (%2) SELECT %3 FROM %4 d JOIN %5 b ON b.uid_buid = d.%6 WHERE b.uid = %7 ORDER BY %8")
              .arg(m_f.invflld, into.join(u','), from.join(u','), m_in.detailTable, m_f.invfll, quoted(m_in.detailKey),
                   idText(m_uid), order));
    return true;
}

// Queues the update that marks one table's sources as billed, together with the count that proves
// it met them. BillLine needs a join to the invoice lines, so a source without a line of its own
// is not updated and the count falls short.
bool Builder::mark(const SourceMark& m)
{
    if (!known(m.table, m.key)) return fail(S("The marks of the sources are not named"));
    QVector<qint64> ids;
    QSet<qint64> seen;
    // Repeated ids would raise the expected count above what the update can reach: 7, 7, 9 names
    // two rows, so two are expected.
    for (qint64 id : m.ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    if (ids.isEmpty()) return true;
    const QString uid = idText(m_uid);
    bool line = false;
    QStringList set;
    for (const auto& [column, value] : m.set) {
        if (!known(m.table, column)) return fail(S("The marks of the sources are not named"));
        QString v;
        switch (value) {
        case MarkValue::Invoice: v = uid; break;
        // Read back from the header instead of using m_number, because the header may hold the
        // number right-aligned.
        case MarkValue::Number: v = S("(SELECT %1 FROM %2 WHERE uid = %3)").arg(numberColumn(m_f.subtype), m_f.invflh, uid); break;
        case MarkValue::Date: v = sqlq(dtos(m_date)); break;
        case MarkValue::Subtype: v = sqlq(m_f.subtype); break;
        case MarkValue::One: v = S("1"); break;
        case MarkValue::BillLine:
            v = S("b.euid");
            line = true;
            break;
        }
        set << S("s.") + quoted(column.trimmed().toLower()) + S(" = ") + v;
    }
    // ROW_COUNT() speaks of the statement just before it, so nothing may come between the two.
    // Rows already billed fail the uid_buid test and are missing from the count.
    const QString join = line ? S(" JOIN %1 b ON b.uid = %2 AND b.uid_buid = s.%3").arg(m_f.invfll, uid, quoted(m.key)) : QString();
    // With the writes waiting before it; its own count read back by the server. A step that
    // reads with the marks sends them; otherwise they go now.
    defer(S("UPDATE %1 s%2 SET %3 WHERE s.%4 IN (%5) AND s.uid_buid = 0; SELECT ROW_COUNT()")
              .arg(m.table, join, set.join(S(", ")), quoted(m.key), idList(ids)),
          2);
    m_marks.append({m.table, qint64(ids.size())});
    return m_in.afterReading || flush();
}

// Sends the waiting writes and then `reads` as one text. Answers 1 on success, 0 when a write or a
// mark failed (reason kept), -1 when one of `reads` failed. The counts are compared only after the
// rows have gone to `visit`, so a step must not act on what it collected until it sees 1.
int Builder::sendWith(const QString& reads, const std::function<void(const RawRow&)>& visit)
{
    const QString sql = m_pending.isEmpty() || reads.isEmpty() ? m_pending + reads : m_pending + S("; ") + reads;
    const int writes = m_statements;
    const QVector<Pending> marks = m_marks;
    // The queue is emptied before sending, so a later flush() cannot send the same writes twice.
    m_pending.clear();
    m_statements = 0;
    m_marks.clear();
    if (sql.isEmpty()) return 1;
    // The marks' counts are the first result sets. With two marks, results 0 and 1 are counts and
    // result 2 reaches `visit` as 0.
    const unsigned own = unsigned(marks.size());
    // Starting at -1 makes a count that never arrived differ from the expected rows, so it refuses
    // the invoice too.
    QVector<qint64> marked(marks.size(), -1);
    if (m_c->forEachRow(sql, [&](const RawRow& r) {
            if (r.result < own) {
                marked[int(r.result)] = r.integer(0);
            } else if (visit) {
                RawRow read = r;
                read.result -= own;
                visit(read);
            }
        })
        < 0) {
        const int at = m_c->failedStatement();
        // Statements are counted from 0. An insert, a number update and two marks make 1 + 1 + 2 +
        // 2 = 6 writes, so position 5 is still a write and 6 is the first read. An unknown
        // position counts as a failed write.
        if (at >= 0 && at >= writes) return -1;
        fail(m_c->lastError());
        return 0;
    }
    for (int i = 0; i < marks.size(); ++i)
        // Another desktop billed a source after it was chosen: this invoice would bill it twice.
        if (marked[i] != marks[i].rows) {
            fail(S("%1 of %2 sources in %3 are still pending").arg(QString::number(marked[i]), QString::number(marks[i].rows), marks[i].table));
            return 0;
        }
    return 1;
}

// Runs inside the transaction; a false return makes go() treat the invoice as not written. The
// lines must be queued before the details and marks, which join to them.
bool Builder::work()
{
    if (!header() || !lines() || !details()) return false;
    for (const SourceMark& m : m_in.marks)
        if (!mark(m)) return false;
    // Covers a build whose marks are absent or have no ids, where no mark() has sent the lines.
    if (!m_in.afterReading && !flush()) return false;
    bool stepped = false;
    if (m_in.afterReading) {
        stepped = m_in.afterReading(m_uid, [this](const QString& reads, const std::function<void(const RawRow&)>& visit) {
            return sendWith(reads, visit);
        });
        // A step that read nothing has sent nothing of the writes either.
        if (stepped && !flush()) return false;
    } else if (m_in.after) {
        stepped = m_in.after(m_uid);
    } else {
        // Without a step of the caller's, the stored bill's totals run over the rows just written,
        // which is why the writes were flushed first.
        BillRun run;
        run.family = m_f;
        run.uid = m_uid;
        run.stored = true;
        stepped = runBillTotals(run).ok;
    }
    // The step has shown its own messages; a refused write or mark keeps its reason.
    return stepped || (m_reason.isEmpty() ? fail(S("The step after the lines failed")) : false);
}

// Fills `made` only after the transaction has succeeded. On a failure the detailed reason goes to
// stderr, while `shown` receives the text the user saw.
bool Builder::go(InvoiceMade* made, QString* shown)
{
    m_c = Connection::get(ctx().compcn);
    if (!m_c || m_f.invflh.isEmpty() || m_f.invfll.isEmpty()) {
        m_reason = S("No invoice book is open");
    } else {
        bool ran = false;
        if (m_c->inTransaction([&] {
                ran = true;
                return work();
            })) {
            made->uid = m_uid;
            made->number = m_number;
            return true;
        }
        // work() returned false just to end the transaction without writing; `made` keeps uid 0,
        // and no message is shown.
        if (m_nothing) return true;
        // When work() did not run, or ended without a reason, the connection's last error is the
        // one to log.
        if (!ran || m_reason.isEmpty()) m_reason = m_c->lastError();
    }
    std::fprintf(stderr, "invoice builder: invoice %s of book %lld not written: %s\n", qPrintable(m_number),
                 static_cast<long long>(m_in.book), qPrintable(m_reason));
    if (!m_refusal.isEmpty()) {
        msg::error(m_refusal, msg::kError);
        *shown = m_refusal;
    } else {
        msg::error(QLatin1String(kCantSave), QLatin1String(kCantSaveTitle));
        *shown = QLatin1String(kCantSave);
    }
    return false;
}

// The columns a made line copies from its source line: named in `out`, their places in the
// source returned.
QVector<int> copiedColumns(const LineRows& src, const QString& sourceTable, const QString& lineTable, LineRows* out)
{
    // `from[k]` is the source position of `out->columns[k]`. uid_buid is added last and has no
    // entry in `from`; madeLine() appends its value separately.
    QVector<int> from;
    for (const QString& c : sharedColumns(sourceTable, lineTable, builderColumn))
        if (const int i = src.column(c); i >= 0) {
            out->columns << c;
            from << i;
        }
    out->columns << S("uid_buid");
    return from;
}

// A made line: the copied columns of source row `r`, then the source it names.
QVariantList madeLine(const LineRows& out, const QVector<int>& from, const QVariantList& r, const QVariant& source)
{
    QVariantList line;
    line.reserve(from.size() + 1);
    for (int k = 0; k < from.size(); ++k) line << lineValue(out.columns[k], r[from[k]]);
    line << source;
    return line;
}

LineMaker copyMaker(const QString& sourceTable, const QString& sourceKey)
{
    return [sourceTable, sourceKey](const LineRows& src, const QString& lineTable, LineRows* out, QString* error) {
        const int key = src.column(sourceKey);
        if (key < 0) {
            *error = S("The source lines carry no ") + sourceKey;
            return false;
        }
        const QVector<int> from = copiedColumns(src, sourceTable, lineTable, out);
        for (const QVariantList& r : src.rows) out->rows << madeLine(*out, from, r, r[key]);
        return true;
    };
}

// Groups appear in the order of their first row. Quantities 2.5 for A, 1 for B and 4 for A give
// two lines, A with 6.5 and B with 1.
LineMaker groupedMaker(const QString& sourceTable, const QStringList& keys, const QStringList& sums, const QString& link)
{
    return [=](const LineRows& src, const QString& lineTable, LineRows* out, QString* error) {
        QVector<int> keyAt, sumAt;
        for (const QString& k : keys) keyAt << src.column(k);
        const int linkAt = src.column(link);
        if (keyAt.contains(-1) || linkAt < 0) {
            *error = S("The source lines carry no grouping columns");
            return false;
        }
        const QVector<int> from = copiedColumns(src, sourceTable, lineTable, out);
        // A sum column that the two tables do not share gets -1 here and is passed over below.
        for (const QString& s : sums) sumAt << int(out->columns.indexOf(s.trimmed().toLower()));
        QHash<QString, int> groupOf;
        QVector<QVector<Decimal>> totals;
        for (const QVariantList& r : src.rows) {
            QStringList k;
            for (int i : keyAt) k << r[i].toString().trimmed();
            // The separator keeps neighbouring keys apart: "1","23" and "12","3" would both read
            // "123" without it.
            const QString groupKey = k.join(QChar(0x1f));
            auto it = groupOf.constFind(groupKey);
            if (it == groupOf.constEnd()) {
                it = groupOf.insert(groupKey, int(out->rows.size()));
                out->rows << madeLine(*out, from, r, r[linkAt]);
                totals << QVector<Decimal>(sumAt.size());
            }
            for (int s = 0; s < sumAt.size(); ++s)
                if (sumAt[s] >= 0) totals[*it][s] = totals[*it][s] + Decimal::fromString(r[from[sumAt[s]]].toString());
        }
        // The totals replace the first row's values only now; that row's own amount is already in
        // them, as the loop above adds every row of the group.
        for (int g = 0; g < out->rows.size(); ++g)
            for (int s = 0; s < sumAt.size(); ++s)
                if (sumAt[s] >= 0) out->rows[g][sumAt[s]] = QVariant::fromValue(totals[g][s]);
        return true;
    };
}

} // namespace invoicebuilding

// Credit days are rounded to whole days first: 30 January with 5.4 days gives 4 February, as
// 8-character text.
QString invoiceDueDate(const QDate& date, const QVariant& creditDays) { return dtos(date.addDays(numOf(creditDays).rounded(0).toLongLong())); }

int LineRows::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant LineRows::value(int row, const QString& name) const
{
    // An absent column, a row out of range and a row that is too short all give a null value, the
    // same as a stored NULL.
    const int i = column(name);
    return i < 0 || row < 0 || row >= rows.size() || i >= rows[row].size() ? QVariant() : rows[row][i];
}

LineMaker copyLines(const QString& sourceTable, const QString& sourceKey) { return invoicebuilding::copyMaker(sourceTable, sourceKey); }

LineMaker groupedLines(const QString& sourceTable, const QStringList& keys, const QStringList& sums, const QString& link)
{
    return invoicebuilding::groupedMaker(sourceTable, keys, sums, link);
}

// A grouped line keeps a single uid_buid, so BillLine would leave the group's other challan lines
// unmatched and the invoice refused; grouped lines need MarkValue::Invoice. An empty id list is
// harmless, since mark() skips it.
QVector<SourceMark> challanMarks(const QVector<qint64>& challans, const QVector<qint64>& lines, MarkValue lineBill)
{
    const QString buid = QStringLiteral("uid_buid"), bn = QStringLiteral("bn"), bntype = QStringLiteral("bntype");
    return {{QStringLiteral("topenl"), QStringLiteral("euid"), lines,
             {{buid, lineBill}, {bn, MarkValue::Number}, {QStringLiteral("bill"), MarkValue::One}, {bntype, MarkValue::Subtype}}},
            {QStringLiteral("topenh"), QStringLiteral("uid"), challans,
             {{buid, MarkValue::Invoice}, {bn, MarkValue::Number}, {QStringLiteral("bndate"), MarkValue::Date}, {bntype, MarkValue::Subtype}}}};
}

// Invoices made before a failure stay committed and are listed in `made`, with `ok` false. Builds
// with nothing to invoice are left out, so positions in `made` need not match those in `run`.
InvoiceRunResult buildInvoices(const QVector<InvoiceBuild>& run)
{
    InvoiceRunResult r;
    for (const InvoiceBuild& in : run) {
        InvoiceMade made;
        if (!invoicebuilding::Builder(in).go(&made, &r.error)) return r;
        if (made.uid != 0) r.made << made;
    }
    r.ok = true;
    return r;
}
