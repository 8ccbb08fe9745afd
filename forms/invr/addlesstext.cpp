/*
 * Turns the additions and deductions of bills into one line of text per bill. A caller puts
 * addLessColumns into its own select and hands each row to addLessAmounts, which relies on the
 * same column order. addLessTexts then reads the sundries of the bills with a non-zero total in
 * one query, groups them by bill uid and lets addLessText word each bill.
 */
#include "addlesstext.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "resultset.h"
#include <QStringList>
#include <iterator>

namespace {
// The order here, additions before deductions, is both the select order and the reading order. A
// column moved from one list to the other changes the total it counts in.
const char* const kAdditions[] = {"fret", "insu", "postag", "addamt"};
// `sst` and `for` are text columns holding amounts, read as the bill totals read them.
const char* const kDeductions[] = {"sst", "onamt", "for", "less", "othless"};
// A column's amount as its trimmed text reads; a text without blanks around it (nearly every
// one) is read from the row's bytes directly.
Decimal amountOf(const RawRow& r, unsigned i)
{
    if (r.isNull(i)) return Decimal();
    // Edges that are printable ASCII: no blank, of any kind, for trimming to take off.
    const auto plain = [](char ch) { return ch > ' ' && ch < '\x7f'; };
    const unsigned long n = r.lengths[i];
    // Only the first and last bytes are tested, and the length check keeps an empty text from
    // being indexed. " 12.50" or a text edged with non-ASCII bytes fails the test and takes the
    // trimming path below.
    if (n > 0 && plain(r.values[i][0]) && plain(r.values[i][n - 1])) return r.decimal(i);
    return Decimal::fromString(r.text(i).trimmed());
}
} // namespace

QString addLessColumns(const QString& alias)
{
    QStringList cols;
    for (const char* c : kAdditions) cols << alias + u'.' + QLatin1String(c);
    // The backquotes are needed because `for` is a reserved word in MySQL; alias "h" gives
    // h.`for`.
    for (const char* c : kDeductions) cols << alias + QStringLiteral(".`") + QLatin1String(c) + u'`';
    return cols.join(QStringLiteral(", "));
}

void addLessAmounts(const RawRow& r, int first, AddLessBill* bill)
{
    bill->additions = Decimal();
    bill->deductions = Decimal();
    int at = first;
    for (size_t i = 0; i < std::size(kAdditions); ++i) bill->additions += amountOf(r, unsigned(at++));
    for (size_t i = 0; i < std::size(kDeductions); ++i) bill->deductions += amountOf(r, unsigned(at++));
}

QString addLessText(const QVector<SundryAmount>& sundries, const Decimal& additions, const Decimal& deductions)
{
    // Each total is tested by itself, not their difference: 50 added and 50 deducted still gives a
    // text.
    if (additions.isZero() && deductions.isZero()) return {};
    QString text;
    for (const SundryAmount& s : sundries)
        text += s.heading.trimmed() + u' ' + s.rate.toString(2) + s.type.trimmed() + u' ' + s.amount.toString(2) + u',';
    // The totals are worded only when the bill has no sundry rows; otherwise they would repeat the
    // amounts already listed.
    if (!sundries.isEmpty()) return text;
    if (!additions.isZero()) text += QStringLiteral(" Total Add:") + additions.toString(2) + u',';
    if (!deductions.isZero()) text += QStringLiteral(" Total Less:") + deductions.toString(2) + u',';
    return text;
}

QString addLessSql(const Firm* f, bool challan, const QVector<qint64>& uids)
{
    const auto t = [f](const char* name) { return f ? FirmList::table(*f, QString::fromLatin1(name)) : QString::fromLatin1(name); };
    QStringList ids;
    for (qint64 u : uids) ids << QString::number(u);
    // The ids are plain numbers, so they need no quoting. The list must not be empty, as IN () is
    // a syntax error in MySQL; addLessTexts returns before that can happen. Equal sundries on
    // several lines of a bill are summed when rate and type match too: 30 and 20 become one entry
    // of 50.
    const QString in = ids.join(u',');
    // Line sundries reach their bill through the line; each group is ordered by its first line
    // (bill sundries by the bill).
    return QStringLiteral("SELECT x.uid, s.heading, BillSundType(x.ctype), x.bvalue, x.amt FROM ("
                          "SELECT l.uid, c.id_mbillsnd, c.bvalue, c.ctype, SUM(c.sndamt) AS amt, MIN(l.euid) AS rid FROM %1 c "
                          "JOIN %2 l ON l.euid = c.euid WHERE c.sndamt <> 0 AND l.uid IN (%5) GROUP BY l.uid, c.id_mbillsnd, c.bvalue, c.ctype "
                          "UNION ALL SELECT c.uid, c.id_mbillsnd, c.bvalue, c.ctype, SUM(c.sndamt), c.uid FROM %3 c "
                          "WHERE c.sndamt <> 0 AND c.uid IN (%5) GROUP BY c.uid, c.id_mbillsnd, c.bvalue, c.ctype) x "
                          "LEFT JOIN %4 s ON s.id = x.id_mbillsnd ORDER BY x.uid, s.method, s.sortorder, x.rid, x.id_mbillsnd")
        .arg(t(challan ? "topelcalc" : "tslslcalc"), t(challan ? "topenl" : "tslsl"), t(challan ? "topenhcalc" : "tslshcalc"), t("mbillsnd"), in);
}

bool addLessTexts(const Firm* f, bool challan, const QVector<AddLessBill>& bills, QHash<qint64, QString>* out, QString* why)
{
    // Cleared before anything can fail, so a false return leaves no texts from an earlier call.
    out->clear();
    QVector<qint64> uids;
    for (const AddLessBill& b : bills)
        if (!b.additions.isZero() || !b.deductions.isZero()) uids << b.uid;
    if (uids.isEmpty()) return true;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        *why = QStringLiteral("no company connection");
        return false;
    }
    // Rows are appended as they arrive, so each bill keeps the order the query sorted its sundries
    // in.
    QHash<qint64, QVector<SundryAmount>> read;
    if (c->forEachRow(addLessSql(f, challan, uids), [&read](const RawRow& r) {
            read[r.text(0).toLongLong()].append({r.text(1), r.text(2), r.decimal(3), r.decimal(4)});
        }) < 0) {
        *why = f ? firmFailure(*f, c->lastError()) : c->lastError();
        return false;
    }
    // Goes over the bills, not the rows read, so a bill without sundries gets an empty list and
    // falls back to its totals.
    for (const AddLessBill& b : bills) {
        const QString text = addLessText(read.value(b.uid), b.additions, b.deductions);
        if (!text.isEmpty()) out->insert(b.uid, text);
    }
    return true;
}
