/*
 * Makes one sales invoice out of the challans ticked in a working set. feltChallansToInvoice
 * prepares an InvoiceBuild from the header values, the line maker and a closing step, then opens a
 * transaction in which it locks the book, reads the challans' lines and hands the build to
 * buildInvoices. The closing step adds the tax summary and runs the bill totals. The order
 * matters: line ids and marks are filled in only under the lock, so they describe the lines as
 * they stand at that moment.
 */
#include "feltchallans.h"

#include "billtotalsrun.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "invoicebuilder.h"
#include "msg.h"
#include "nextnumber.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "voucherfamily.h"

#include <QHash>
#include <cstdio>

namespace feltchallans {

QString S(const char* s) { return QString::fromLatin1(s); }

// The ids joined by commas for an SQL IN list. An empty list gives an empty text, which IN () does
// not accept, so callers must have at least one id.
QString idList(const QVector<qint64>& ids)
{
    QStringList out;
    for (qint64 id : ids) out << idText(id);
    return out.join(u',');
}

// The catalogue's length for a column, matched without regard to case; 0 means the column was not
// found, and the caller then leaves its text uncut.
int columnWidth(const QString& table, const QString& column)
{
    for (const CatField& f : Catalogue::instance().fields(table))
        if (f.name.trimmed().compare(column, Qt::CaseInsensitive) == 0) return f.len;
    return 0;
}

// The header as the screen hands it over: the party, the invoice date for the L.R., order and
// confirmation dates, one bale, the challan numbers and zero amounts (the bill totals follow).
void fillHeader(const FeltChallanBill& in, const QString& psno, InvoiceBuild* b)
{
    const QList<std::pair<const char*, QVariant>> values = {
        {"ID_MAS", in.party},   {"ID_MASBUYER", in.party}, {"ID_MASSUPPLY", in.party},
        {"CSCR", S("1")},       {"ID_MTPT", 0},            {"ID_MAGT", 0},
        {"NOBALES", QVariant::fromValue(Decimal(1))},      {"GRNO", QString()},
        {"GRDT", dtos(in.date)}, {"ORDDT", in.date},       {"CONFDT", in.date},
        {"REMARK", QString()},  {"REMARKB", QString()},    {"ORDNO", QString()},
        {"CONFNO", QString()},  {"POLICYN", QString()},    {"STATION", QString()},
        {"WEIGHTPCS", QVariant::fromValue(Decimal())},     {"TPTFRET", QVariant::fromValue(Decimal())},
        {"ISSEPLR", false},     {"ISTPTCOPY", false},      {"PSNO", psno},
    };
    for (const auto& [col, v] : values) {
        // The value is stored under the column name with a 1 added, while headerColumns takes the
        // bare name: PSNO1 in the bag belongs to column PSNO. Both entries must be kept in step
        // when a column is added.
        b->header.set(S(col) + u'1', v);
        b->headerColumns << S(col);
    }
    for (const char* col : {"AMT", "NETAMT", "LSTAMT", "ROAMT", "SST", "ONPRCNT", "ONAMT", "FOR", "FRET", "INSU", "POSTAG", "ADDAMT",
                            "LESS", "OTHLESS", "OTHLESSPR", "TPTHAN", "SCSTAMT"}) {
        b->header.set(S(col) + u'1', QVariant::fromValue(Decimal()));
        b->headerColumns << S(col);
    }
}

} // namespace feltchallans

QVector<qint64> feltTickedChallans(const QString& workingSet, QStringList* numbers)
{
    QVector<qint64> ids;
    ResultSet* r = rs(workingSet);
    // Rows count from 1, and a working set that is not open gives an empty list, the same answer
    // as one without ticks.
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        if (r->valueAt(i, QStringLiteral("tik")).toString().trimmed() != u"#") continue;
        ids << r->valueAt(i, QStringLiteral("uid")).toLongLong();
        if (numbers) *numbers << r->valueAt(i, QStringLiteral("psno")).toString().trimmed();
    }
    return ids;
}

FeltChallanResult feltChallansToInvoice(const FeltChallanBill& in, int& exeQry)
{
    using namespace feltchallans;
    FeltChallanResult out;
    // Negative from the start, so every early return below reports failure without setting it
    // again; only the last lines change it to 1.
    exeQry = -1;
    QStringList numbers;
    const QVector<qint64> challans = feltTickedChallans(in.workingSet, &numbers);
    if (challans.isEmpty()) return out;
    if (in.party == 0) {
        out.error = S("Error in party name please check");
        msg::error(out.error, msg::kError);
        return out;
    }
    Connection* c = Connection::get(ctx().compcn);
    // The family is loaded before the connection is tested, so the one branch below handles both
    // failures and picks the logged reason by which of them occurred.
    const FamilyLoad fam = loadVoucherFamily(S("SLI"), in.book, FamilyScreen::Entry);
    if (!c || !fam.ok) {
        std::fprintf(stderr, "felt challans to invoice: %s\n", qPrintable(c ? fam.error : S("No company is open")));
        out.error = S("Cant Save data, Some Error Occured");
        msg::error(out.error, S("ZAV::Error"));
        return out;
    }
    const VoucherFamily& f = fam.family;
    InvoiceBuild b;
    b.family = f;
    b.book = in.book;
    // A branch code that is not a whole number becomes 0 here.
    b.branch = ctx().branchcode.trimmed().toLongLong();
    b.date = in.date;
    b.number = in.number.trimmed();
    // The screen asked the back-date question; the number is tested again under the book's lock.
    b.ask = [](const QString&, const QString&) { return true; };
    QString psno = numbers.join(u',');
    // The cut is by characters and may fall inside a number: "101,102,103" in a column of 10 is
    // stored as "101,102,10".
    if (const int w = columnWidth(f.invflh, S("psno")); w > 0) psno.truncate(w);
    fillHeader(in, psno, &b);
    b.lineTable = S("topenl");
    const bool grouped = setting(S("CHTOINV")).toInt() != 0;
    if (grouped) {
        // Lines that agree in product and cut become one line with pieces, metres and amounts
        // added up. No detail table is set in this case, unlike for copied lines.
        b.maker = groupedLines(S("topenl"), {S("id_mprd"), S("cut")}, {S("pcs"), S("meter"), S("amt"), S("lstamt")}, S("uid"));
    } else {
        b.maker = copyLines(S("topenl"));
        b.detailTable = S("topnld");
    }
    const QString date8 = dtos(in.date);
    const QString ids = idList(challans);
    // Captures this function's locals by reference, including the family, the date text and the id
    // list, so it may only run while this call is active. The builder reaches it inside the
    // transaction below. Returning false reports the step as failed.
    b.after = [&](qint64 uid) {
        // The challans' tax summaries by category, then the totals by the sales rules, which
        // rewrite the summary with its GST split, and the posting.
        const QString sql = S("INSERT INTO %1 (uid, bn, `date`, id_mbook, id_mbrnch, id_mstcat, tsale, lstamt) "
                              "SELECT h.uid, h.bn, %2, %3, %4, t.id_mstcat, SUM(t.tsale), SUM(t.lstamt) FROM topnh2 t "
                              "JOIN %5 h ON h.uid = %6 WHERE t.uid IN (%7) GROUP BY t.id_mstcat ORDER BY t.id_mstcat")
                                .arg(f.invflh2.isEmpty() ? S("tslsh2") : f.invflh2, sqlq(date8), idText(in.book), idText(b.branch),
                                     f.invflh, idText(uid), ids);
        // The uid and number come from a join on the new header row, so the header must already be
        // written; without it the insert would add nothing and raise no error. Two challans with
        // 100 and 250 in the same category give one row of 350.
        if (c->exec(sql) < 0) {
            std::fprintf(stderr, "felt challans to invoice: %s\n", qPrintable(c->lastError()));
            return false;
        }
        BillRun run;
        run.family = f;
        run.uid = uid;
        run.stored = true;
        run.options = BillOptions::challanConversion();
        return runBillTotals(run).ok;
    };
    InvoiceRunResult made;
    // Tells a failure before the builder was called, which has to be shown here, from a later one.
    bool built = false;
    QString reason;
    const bool ok = c->inTransaction([&] {
        // Lock, then read: the challans' lines as they are now, in the challans' order, each
        // challan's in line order.
        if (!lockBooks(c, {in.book}, &reason)) return false;
        QHash<qint64, int> order;
        for (int i = 0; i < challans.size(); ++i) order.insert(challans[i], i);
        QVector<QVector<qint64>> byChallan(challans.size());
        if (c->forEachRow(S("SELECT euid, uid FROM topenl WHERE uid IN (%1) ORDER BY euid").arg(ids),
                          [&](const RawRow& r) { byChallan[order.value(r.integer(1))] << r.integer(0); })
            < 0) {
            reason = c->lastError();
            return false;
        }
        for (const QVector<qint64>& lines : byChallan) b.lineIds += lines;
        // The marks are made from the finished line list, so this must follow the loop that fills
        // it.
        b.marks = challanMarks(challans, b.lineIds, MarkValue::Invoice);
        built = true;
        made = buildInvoices({b});
        return made.ok;
    });
    // Reached when the transaction did not start, the book was not locked or the lines were not
    // read. The exact reason goes to stderr, while the user sees the general message.
    if (!ok && !built) {
        std::fprintf(stderr, "felt challans to invoice: %s\n", qPrintable(reason.isEmpty() ? c->lastError() : reason));
        out.error = S("Cant Save data, Some Error Occured");
        msg::error(out.error, S("ZAV::Error"));
        return out;
    }
    if (!ok) {
        // The builder has shown its failure; a refused commit is shown here.
        out.error = made.error.isEmpty() ? S("Cant Save data, Some Error Occured") : made.error;
        if (made.ok) msg::error(out.error, S("ZAV::Error"));
        return out;
    }
    local::unUSE(S("stc"));
    out.ok = true;
    out.uid = made.made.value(0).uid;
    exeQry = 1;
    return out;
}
