/*
 * Turns the ticked challans of one party into a single invoice, and answers what the bill entry
 * needs beforehand: the last bill, the next number and whether a date goes back. The conversion
 * gathers the ticked ids, then in one transaction locks the book, tests the number, reads the
 * challans' lines and hands an InvoiceBuild to the invoice builder. A callback in that build works
 * out the new bill's totals through runBillTotals. The number tests must follow the lock, since
 * another session could otherwise take the number between test and write. Number lookups share one
 * scope: book, branch and financial year.
 */
#include "challan2inv.h"

#include "billtotalsrun.h"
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

#include <QHash>
#include <cstdio>

namespace challanbilling {

QString S(const char* s) { return QString::fromLatin1(s); }

const char* const kCantSave = "Cant Save data, Some Error Occured";
const char* const kBackDate = "Bill No not acceptable in back date entry";
const char* const kDuplicate = "Duplicate Bill No.";

// The WHERE condition that bounds a bill number's uniqueness. Both year ends are included, so the
// same number may occur again in another year, branch or book.
QString yearScope(qint64 book)
{
    return S("id_mbook = %1 AND id_mbrnch = %2 AND `date` BETWEEN %3 AND %4")
        .arg(idText(book), idText(ctx().branchcode.trimmed().toLongLong()), sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
}

// An empty list gives an empty string, which is not valid inside IN (), so callers must rule that
// out first.
QString idList(const QVector<qint64>& ids)
{
    QStringList out;
    for (qint64 id : ids) out << idText(id);
    return out.join(u',');
}

// 01/01/1990 counts as a blank date, just like an invalid one.
bool noDate(const QDate& d) { return !d.isValid() || d == QDate(1990, 1, 1); }

// The header as the screen hands it over, each value under its column and "1".
void fillHeader(const Challan2Inv& in, const QString& psno, InvoiceBuild* b)
{
    const QString date8 = dtos(in.date);
    // A blank GR date falls back to the bill's date, while blank order and confirmation dates go
    // in as null values. The party fills three account columns, and PSNO receives the challan
    // numbers joined by commas.
    const QList<std::pair<const char*, QVariant>> values = {
        {"ID_MAS", in.party},
        {"ID_MASBUYER", in.party},
        {"ID_MASSUPPLY", in.party},
        {"CSCR", S("1")},
        {"ID_MTPT", in.transport},
        {"ID_MAGT", in.agent},
        {"NOBALES", QVariant::fromValue(in.nobales)},
        {"GRNO", in.grno},
        {"GRDT", noDate(in.grdt) ? date8 : dtos(in.grdt)},
        {"REMARK", in.remark},
        {"REMARKB", in.remarkb},
        {"ORDNO", in.ordno},
        {"ORDDT", in.orddt.isValid() ? QVariant(in.orddt) : QVariant()},
        {"CONFNO", in.confno},
        {"CONFDT", in.confdt.isValid() ? QVariant(in.confdt) : QVariant()},
        {"POLICYN", in.policyn},
        {"WEIGHTPCS", QVariant::fromValue(in.weightpcs)},
        {"TPTFRET", QVariant::fromValue(in.tptfret)},
        {"STATION", in.station},
        {"ISSEPLR", in.isseplr},
        {"ISTPTCOPY", in.istptcopy},
        {"PSNO", psno},
        {"ONPRCNT", QVariant::fromValue(in.onprcnt)},
        {"SST", QVariant::fromValue(in.sst)},
        {"FOR", QVariant::fromValue(in.forAmt)},
        {"LESS", QVariant::fromValue(in.less)},
        {"FRET", QVariant::fromValue(in.fret)},
        {"INSU", QVariant::fromValue(in.insu)},
        {"POSTAG", QVariant::fromValue(in.postag)},
        {"ADDAMT", QVariant::fromValue(in.addamt)},
        {"OTHLESS", QVariant::fromValue(Decimal())},
        {"OTHLESSPR", QVariant::fromValue(Decimal())},
        {"AMT", QVariant::fromValue(in.amt)},
        {"LSTAMT", QVariant::fromValue(in.lstamt)},
        {"ROAMT", QVariant::fromValue(in.roamt)},
        {"NETAMT", QVariant::fromValue(in.netamt)},
        {"ONAMT", QVariant::fromValue(in.onamt)},
        {"TPTHAN", QVariant::fromValue(in.tpthan)},
        {"SCSTAMT", QVariant::fromValue(Decimal())},
    };
    for (const auto& [col, v] : values) {
        b->header.set(S(col) + u'1', v);
        b->headerColumns << S(col);
    }
}

} // namespace challanbilling

// Rows count from 1. Ids and numbers are appended together, so they stay in step and in the
// working set's order; a missing working set gives an empty list.
QVector<qint64> tickedChallans(const QString& workingSet, qint64 party, QStringList* numbers)
{
    QVector<qint64> ids;
    ResultSet* r = rs(workingSet);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        if (r->valueAt(i, QStringLiteral("tik")).toString().trimmed() != u"#") continue;
        if (r->valueAt(i, QStringLiteral("id_mas")).toLongLong() != party) continue;
        ids << r->valueAt(i, QStringLiteral("uid")).toLongLong();
        if (numbers) *numbers << r->valueAt(i, QStringLiteral("psno")).toString().trimmed();
    }
    return ids;
}

// The latest date wins, and the highest number as text within that date. When it returns false,
// the caller's number and date are left untouched.
bool lastBillOf(const QString& headerTable, qint64 book, QString* number, QDate* date)
{
    using namespace challanbilling;
    Connection* c = Connection::get(ctx().compcn);
    bool found = false;
    if (!c) return false;
    (void)c->forEachRow(S("SELECT TRIM(bn), `date` FROM %1 WHERE %2 ORDER BY `date` DESC, bn DESC LIMIT 1").arg(headerTable, yearScope(book)),
                        [&](const RawRow& row) {
                            found = true;
                            *number = QString::fromUtf8(row.bytes(0)).trimmed();
                            *date = c8tod(QString::fromUtf8(row.bytes(1)));
                        });
    return found;
}

// Both conditions must hold. With last bill 0120 on 10 April, 0121 dated 9 April is refused, but
// 0119 on that day, or 0121 on 10 April, passes. Numbers are compared as text, and with no earlier
// bill nothing is back-dated.
bool backDated(const QString& number, const QDate& date, const QString& lastNumber, const QDate& lastDate)
{
    return lastDate.isValid() && number.trimmed() > lastNumber.trimmed() && date < lastDate;
}

Challan2InvResult smChallan2Inv(const Challan2Inv& in, int& exeQry)
{
    using namespace challanbilling;
    Challan2InvResult out;
    QStringList numbers;
    const QVector<qint64> challans = tickedChallans(in.workingSet, in.party, &numbers);
    // Nothing ticked for this party ends quietly: exeQry is -1 and the error stays empty, with no
    // message shown.
    if (challans.isEmpty()) {
        exeQry = -1;
        return out;
    }
    Connection* c = Connection::get(ctx().compcn);
    const FamilyLoad fam = loadVoucherFamily(in.subtype, in.book, FamilyScreen::Entry);
    // Two kinds of failure: a refusal is shown to the user word for word, while a reason goes to
    // stderr and the user sees only the general save message.
    QString reason, refusal;
    InvoiceRunResult made;
    bool built = false;
    if (!c || !fam.ok) {
        reason = c ? fam.error : S("No company is open");
    } else {
        const VoucherFamily& f = fam.family;
        InvoiceBuild b;
        b.family = f;
        b.book = in.book;
        b.branch = ctx().branchcode.trimmed().toLongLong();
        b.date = in.date;
        b.number = in.number.trimmed();
        // The number was tested on the screen and is tested again below under the book's lock.
        b.ask = [](const QString&, const QString&) { return true; };
        fillHeader(in, numbers.join(u','), &b);
        b.lineTable = S("topenl");
        b.maker = copyLines(S("topenl"));
        b.detailTable = S("topnld");
        // The run is a stored one, so it takes its sundries from the header that fillHeader
        // supplied, but under the challan conversion's rules. The family is captured by reference,
        // which holds because it outlives the build.
        b.after = [&f](qint64 uid) {
            BillRun run;
            run.family = f;
            run.uid = uid;
            run.stored = true;
            run.options = BillOptions::challanConversion();
            return runBillTotals(run).ok;
        };
        const bool ok = c->inTransaction([&] {
            // Lock, then read: the number, and the challans' lines as they are now.
            if (!lockBooks(c, {in.book}, &reason)) return false;
            QString lastNo;
            QDate lastDate;
            // An accepted back date skips only this test; a duplicate number is still refused
            // below.
            if (lastBillOf(f.invflh, in.book, &lastNo, &lastDate) && !in.backDateAccepted
                && backDated(in.number, in.date, lastNo, lastDate)) {
                refusal = S(kBackDate);
                return false;
            }
            const QVariant taken = c->scalar(S("SELECT 1 FROM %1 WHERE %2 AND TRIM(bn) = %3 LIMIT 1")
                                                 .arg(f.invflh, yearScope(in.book), sqlq(in.number.trimmed())));
            if (taken.isValid()) {
                refusal = S(kDuplicate);
                return false;
            }
            QHash<qint64, int> order;
            for (int i = 0; i < challans.size(); ++i) order.insert(challans[i], i);
            QVector<QVector<qint64>> byChallan(challans.size());
            if (c->forEachRow(S("SELECT euid, uid FROM topenl WHERE uid IN (%1) ORDER BY euid").arg(idList(challans)),
                              [&](const RawRow& r) { byChallan[order.value(r.integer(1))] << r.integer(0); })
                < 0) {
                reason = c->lastError();
                return false;
            }
            for (const QVector<qint64>& lines : byChallan) b.lineIds += lines;
            b.marks = challanMarks(challans, b.lineIds, MarkValue::Invoice);
            // Set just before the builder runs, so that a failure it has already shown is not
            // reported a second time below.
            built = true;
            made = buildInvoices({b});
            return made.ok;
        });
        if (ok) {
            out.ok = true;
            out.uid = made.made.value(0).uid;
            out.number = made.made.value(0).number;
        } else if (built && !made.ok) {
            // The builder has shown its failure.
            out.error = made.error;
        } else if (reason.isEmpty() && refusal.isEmpty()) {
            // Reached when no step gave a cause, for instance when the build succeeded but the
            // transaction did not commit.
            reason = c->lastError();
        }
    }
    if (!out.ok && out.error.isEmpty()) {
        if (!refusal.isEmpty()) {
            out.error = refusal;
            msg::error(refusal, msg::kError);
        } else {
            std::fprintf(stderr, "challans to invoice: bill %s not written: %s\n", qPrintable(in.number), qPrintable(reason));
            out.error = S(kCantSave);
            msg::error(out.error, S("ZAV::Error"));
        }
    }
    // The posting's tax categories stay for the entry that generates bills from its slips.
    if (!setting(S("INVGENONSIP")).toBool()) local::unUSE(S("stc"));
    exeQry = out.ok ? 1 : -1;
    return out;
}

NextBill nextBillOf(const QString& headerTable, qint64 book)
{
    using namespace challanbilling;
    NextBill n;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        n.error = S("No company is open");
        return n;
    }
    // The aggregate returns a row even for a book without bills: the number is then 0 + 1 = 1 and
    // the empty date becomes today. With 41 as the highest number, the next is 42.
    const QString sql = S("SELECT CAST(IFNULL(MAX(CAST(TRIM(bn) AS UNSIGNED)), 0) + 1 AS SIGNED), IFNULL(MAX(`date`), ''), "
                          "(SELECT IFNULL(itemlmt, 0) FROM mbook WHERE id = %1) FROM %2 WHERE %3")
                            .arg(idText(book), headerTable, yearScope(book));
    if (c->forEachRow(sql, [&](const RawRow& row) {
            n.number = row.integer(0);
            const QDate d = c8tod(QString::fromUtf8(row.bytes(1)));
            n.date = d.isValid() ? d : today();
            n.itemLimit = int(row.integer(2));
            n.ok = true;
        }) < 0)
        n.error = c->lastError();
    return n;
}
