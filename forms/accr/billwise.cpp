/*
 * Reads rows of the outstanding table olgr and builds two reports from them, besides looking up
 * and deleting the vouchers behind them. Query rows arrive by column position, through
 * readBillwiseRow or through a BillLedgerReader that reuses the previous row's texts.
 * sortBillLedgerRows orders the ledger rows and buildBillLedger pairs bills with payments by bill
 * date and number, while buildRecon starts from the ledger lines and finds their rows by book and
 * uid. The sign of an amount is its direction, negative for debit and positive for credit. The two
 * builders work purely on what they are given; lookupVoucher and deleteBillwiseRows query the
 * server.
 */
#include "billwise.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "rights.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QPair>
#include <algorithm>
#include <iterator>
#include <numeric>
#include <type_traits>

namespace {

QString text(const RawRow& r, unsigned i) { return r.text(i); }

// Kept apart from kKinds because the caller decides whether it takes part. Without it a book of
// type O and code ADJ matches no entry and the lookup ends as UnknownKind.
const VoucherKind kAdjustment = {"O", "ADJ", -1, "tbilladj", "uid", "vn", "amt", true, "Bill to Bill Adjustment: "};
// Type O books are told apart by their code and type P books by bktype, so a P book with bktype 2
// is looked up in tprjh and one with a bktype other than 1, 2 or 3 matches nothing. Journal rows
// are found by euid, not by uid.
const VoucherKind kKinds[] = {
    {"O", "SCR", -1, "twslh", "uid", "bn", "netamt", false, "Credit Note : "},
    {"O", "PCR", -1, "tpurh", "uid", "bn", "billamt", false, "Credit Note : "},
    {"S", nullptr, -1, "tslsh", "uid", "bn", "netamt", false, "Sales Bill : "},
    {"P", nullptr, 3, "toprh", "uid", "bn", "billamt", false, "Purchase Bill : "},
    {"P", nullptr, 2, "tprjh", "uid", "bn", "billamt", false, "Purchase Bill : "},
    {"P", nullptr, 1, "tpurh", "uid", "bn", "billamt", false, "Purchase Bill : "},
    {"C", nullptr, -1, "tcbl", "uid", "vn", "amt", true, "Cash Entry : "},
    {"B", nullptr, -1, "tcbl", "uid", "vn", "amt", true, "Bank Entry : "},
    {"J", nullptr, -1, "tjll", "euid", "vn", "amt", true, "Journal Voucher : "},
};

} // namespace

QString billwiseRowColumns()
{
    // Both readers below take their values by position in this list (uid is 0, amt is 7, id_magm
    // is 19), so a column added or moved here has to be followed in both of them.
    return QStringLiteral("o.uid, o.id_mbook, o.id_mas, o.date, o.bn, o.bndt, o.vn, o.amt, o.disc, o.tds, o.intr, o.bcomm, o.drrem, "
                          "m.name, m.city, m.phone1, m.phone2, m.id_msch, m.id_magt, m.id_magm");
}

BillwiseRow readBillwiseRow(const RawRow& r) { return readBillwiseRow(r, true); }

// The text columns 13 to 16 stay in the select list even when partyTexts is false; they are just
// not turned into strings, and the positions after them do not shift.
BillwiseRow readBillwiseRow(const RawRow& r, bool partyTexts)
{
    BillwiseRow x;
    x.uid = r.integer(0);
    x.book = r.integer(1);
    x.party = r.integer(2);
    x.vn = r.integer(6);
    x.amt = r.decimal(7);
    x.disc = r.decimal(8);
    x.tds = r.decimal(9);
    x.intr = r.decimal(10);
    x.bcomm = r.decimal(11);
    x.schedule = r.integer(17);
    x.agent = r.integer(18);
    x.group = r.integer(19);
    x.date = text(r, 3).trimmed();
    x.bn = text(r, 4);
    x.bndt = text(r, 5).trimmed();
    x.drrem = text(r, 12);
    if (partyTexts) {
        x.name = text(r, 13);
        x.city = text(r, 14);
        x.phone1 = text(r, 15);
        x.phone2 = text(r, 16);
    }
    return x;
}

// Overwrites all the fields of the target, so a row used before can be passed again. The reader
// keeps state between calls: rows of one party should go through one reader, in the order the
// query gives them, for the sharing of texts to pay off.
void BillLedgerReader::read(const RawRow& r, BillLedgerRow* into)
{
    BillLedgerRow& x = *into;
    x.uid = r.integer(0);
    x.book = r.integer(1);
    x.party = r.integer(2);
    x.vn = r.integer(6);
    x.amt = r.decimal(7);
    // Interest (column 10) counts against the other three: disc 50, tds 10, bcomm 5 and intr 15
    // give an adj of 50.
    x.adj = r.decimal(8) + r.decimal(9) + r.decimal(11) - r.decimal(10);
    // The party is taken from the first row only, so a reader that has served one party would
    // still report it after rows of another.
    if (!m_partyRead) {
        m_partyRead = true;
        m_party = {r.integer(17), r.integer(18), r.integer(19), text(r, 13), text(r, 14), text(r, 15), text(r, 16)};
    }
    // A date of eight digits, its number; -1 for any other text.
    const auto key8 = [](const QString& s) -> qint64 {
        // Only the form is checked, not the calendar: "20240331" gives 20240331, while an empty
        // text or one with a slash gives -1 and is later compared as text.
        if (s.size() != 8) return -1;
        qint64 v = 0;
        for (const QChar ch : s) {
            if (ch < u'0' || ch > u'9') return -1;
            v = v * 10 + (ch.unicode() - u'0');
        }
        return v;
    };
    enum class Is { Text, Date, BillNo };
    struct Field {
        unsigned col;
        QString* into;
        Is is;
        qint64* dateKey;
    };
    const Field fields[] = {{3, &x.date, Is::Date, &x.dateKey}, {4, &x.bn, Is::BillNo, nullptr}, {5, &x.bndt, Is::Date, &x.bndtKey},
                            {12, &x.drrem, Is::Text, nullptr}};
    // Each entry of fields owns the slot of m_kept with the same index, so a field added to one
    // without the other must not compile.
    static_assert(std::size(fields) == std::extent_v<decltype(m_kept)>);
    for (size_t k = 0; k < std::size(fields); ++k) {
        const Field& f = fields[k];
        Kept& kept = m_kept[k];
        // Compares the raw bytes before any decoding. NULL is tested first, since it has no bytes
        // to view and must not pass for an empty text kept from the row before.
        const bool same = kept.read && (r.values[f.col] == nullptr) == kept.null
                          && (kept.null || std::string_view(r.values[f.col], r.lengths[f.col]) == kept.bytes);
        if (!same) {
            kept.read = true;
            kept.null = r.values[f.col] == nullptr;
            kept.bytes.assign(kept.null ? "" : r.values[f.col], kept.null ? 0 : r.lengths[f.col]);
            // Dates are read trimmed.
            kept.text = f.is == Is::Date ? text(r, f.col).trimmed() : text(r, f.col);
            if (f.is == Is::Date) kept.key = key8(kept.text);
            if (f.is == Is::BillNo) {
                kept.bnKey = 0;
                kept.bnKeyed = true;
                // Packs eight characters into one number, first character highest, so that numbers
                // compare as the texts do: "AB1" becomes 0x4142310000000000. A character of U+0100
                // or above does not fit its byte and clears bnKeyed, which sends the comparison
                // back to the text.
                for (qsizetype i = 0; i < 8; ++i) {
                    const char16_t u = i < kept.text.size() ? kept.text.at(i).unicode() : 0;
                    kept.bnKeyed = kept.bnKeyed && u < 0x100;
                    kept.bnKey = kept.bnKey << 8 | (u & 0xFF);
                }
            }
        }
        *f.into = kept.text;
        if (f.dateKey) *f.dateKey = kept.key;
        if (f.is == Is::BillNo) {
            x.bnKey = kept.bnKey;
            x.bnKeyed = kept.bnKeyed;
        }
    }
}

namespace {
// For two keyed dates the numeric order equals the text order, so the mix of keyed and unkeyed
// dates in one sort still follows a single order.
int dateOrder(qint64 ka, qint64 kb, const QString& a, const QString& b)
{
    return ka >= 0 && kb >= 0 ? (ka > kb) - (ka < kb) : QString::compare(a, b);
}
} // namespace

int compareBillDates(const BillLedgerRow& a, const BillLedgerRow& b) { return dateOrder(a.bndtKey, b.bndtKey, a.bndt, b.bndt); }

int compareBillNumbers(const BillLedgerRow& a, const BillLedgerRow& b)
{
    // Unequal keys settle the order. Equal ones do not prove equal numbers, as "INV00010" and
    // "INV00010A" share their first eight characters, so those go on to the text.
    if (a.bnKeyed && b.bnKeyed && a.bnKey != b.bnKey) return a.bnKey < b.bnKey ? -1 : 1;
    // A bill's payments share its number's text.
    if (a.bn.constData() == b.bn.constData() && a.bn.size() == b.bn.size()) return 0;
    return QString::compare(a.bn, b.bn);
}

void sortBillLedgerRows(QVector<BillLedgerRow>* rows, QVector<BillLedgerRow>* room)
{
    QVector<BillLedgerRow>& mine = *rows;
    // A strict "comes before" over places in the rows: the first of posting date, bill number and
    // bill date that differs decides, and full ties are left to the stable sort.
    const auto before = [&](int a, int b) {
        const BillLedgerRow &x = mine[a], &y = mine[b];
        if (const int c = dateOrder(x.dateKey, y.dateKey, x.date, y.date); c != 0) return c < 0;
        if (const int c = compareBillNumbers(x, y); c != 0) return c < 0;
        return compareBillDates(x, y) < 0;
    };
    // The rows' places sorted, then the rows moved once.
    QVector<int> order(mine.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    room->clear();
    room->reserve(mine.size());
    // Moving empties the source rows, which is safe only because order holds every place exactly
    // once and nothing reads mine again before the swap.
    for (int i : order) room->append(std::move(mine[i]));
    mine.swap(*room);
}

// Ids stand in debsch at a fixed width of ten after a comma. Schedule 12 is searched as a comma,
// eight blanks and "12", so it cannot be found inside the entry of 112 or 120.
bool debtorSchedule(qint64 schedule) { return ctx().debsch.contains(u',' + idText(schedule).rightJustified(10, u' ')); }

QVector<VoucherKind> voucherKinds(bool adjustments)
{
    QVector<VoucherKind> out;
    if (adjustments) out << kAdjustment;
    for (const VoucherKind& k : kKinds) out << k;
    return out;
}

// Works in two steps: the book's row in mbook picks a VoucherKind, and that kind names the table
// and columns of the second query. The outcome starts as Failed, so the early returns on a missing
// connection or a failed query need not set it.
VoucherLookup lookupVoucher(Connection* c, qint64 uid, qint64 book, bool adjustments)
{
    VoucherLookup out;
    if (!c) return out;
    QString type, code;
    int bktype = 0;
    bool bookFound = false;
    if (c->forEachRow(QStringLiteral("SELECT type, book, bktype FROM mbook WHERE id = %1").arg(idText(book)), [&](const RawRow& r) {
            type = text(r, 0).trimmed().left(1).toUpper();
            code = text(r, 1).trimmed().toUpper();
            bktype = int(r.integer(2));
            bookFound = true;
        }) < 0) {
        out.text = c->lastError();
        return out;
    }
    const VoucherKind* kind = nullptr;
    // kind points into this list, so the list has to live until the function ends.
    const QVector<VoucherKind> kinds = voucherKinds(adjustments);
    for (const VoucherKind& k : kinds) {
        // A book absent from mbook matches no kind and is reported as UnknownKind, not as a
        // missing voucher.
        if (!bookFound || type != QLatin1String(k.type)) continue;
        if (k.code && code != QLatin1String(k.code)) continue;
        if (k.bktype >= 0 && bktype != k.bktype) continue;
        kind = &k;
        break;
    }
    if (!kind) {
        out.outcome = VoucherLookup::Outcome::UnknownKind;
        return out;
    }
    // Table and column names come from the constant kinds above, and the two values are numeric
    // ids.
    const QString sql = QStringLiteral("SELECT %1, date, %2 FROM %3 WHERE %4 = %5 AND id_mbook = %6 LIMIT 1")
                            .arg(QLatin1String(kind->number), QLatin1String(kind->amount), QLatin1String(kind->table),
                                 QLatin1String(kind->key), idText(uid), idText(book));
    bool found = false;
    if (c->forEachRow(sql, [&](const RawRow& r) {
            // Numbers held in a numeric column are read as a decimal and formatted by tin; bill
            // numbers are free text and only trimmed.
            const QString number = kind->wholeNumber ? tin(r.decimal(0)) : text(r, 0).trimmed();
            out.text = QStringLiteral("%1 No : %2, Date :%3, Amount :%4\n")
                           .arg(QLatin1String(kind->text), number, c8toc(text(r, 1).trimmed()), r.decimal(2).toString(2));
            found = true;
        }) < 0) {
        out.text = c->lastError();
        return out;
    }
    out.outcome = found ? VoucherLookup::Outcome::Found : VoucherLookup::Outcome::NotFound;
    return out;
}

DeleteOutcome deleteBillwiseRows(const BillwiseDelete& what)
{
    DeleteOutcome out;
    // A refusal by rights returns with ok false and an empty error, which is how a caller tells it
    // from a server failure.
    if (ctx().utypesup != 1 && !getrights(ctx().usercd, QStringLiteral("payrec"), rightslv::kDelete)) return out;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        out.error = QStringLiteral("no company connection");
        return out;
    }
    QString where = QStringLiteral("id_mas = %1").arg(idText(what.party));
    // uid 0 switches to the period form, so a caller that means a single voucher must not pass 0:
    // it would select the party's payments between the two dates instead.
    if (what.uid != 0)
        where += QStringLiteral(" AND uid = %1 AND id_mbook = %2").arg(idText(what.uid), idText(what.book));
    else
        where += QStringLiteral(" AND amt > 0 AND uid <> %1 AND date BETWEEN %2 AND %3").arg(idText(kOpeningUid), sqlq(what.from8), sqlq(what.to8));
    struct Voucher {
        qint64 uid, book;
        int rows;
    };
    QVector<Voucher> vouchers;
    const bool done = c->inTransaction([&] {
        // The list lives outside the body because the log needs it afterwards; clearing it here
        // keeps the counts right if the body runs more than once.
        vouchers.clear();
        // Lock, then count: the rows of each voucher as they stand now.
        if (c->forEachRow(QStringLiteral("SELECT uid, id_mbook FROM olgr WHERE %1 ORDER BY uid, id_mbook FOR UPDATE").arg(where),
                          [&](const RawRow& r) {
                              const qint64 uid = r.integer(0), book = r.integer(1);
                              // Comparing with the last entry alone is enough because the query
                              // orders by uid and book, which brings the rows of one voucher
                              // together.
                              if (vouchers.isEmpty() || vouchers.last().uid != uid || vouchers.last().book != book)
                                  vouchers.append({uid, book, 0});
                              ++vouchers.last().rows;
                          }) < 0)
            return false;
        for (const Voucher& v : vouchers) {
            // Repeats the original condition, so a period delete removes just the voucher's rows
            // that were locked and counted, not its rows outside the period. All values are filled
            // in by one arg call, so where is not scanned again for place markers.
            if (c->exec(QStringLiteral("DELETE FROM olgr WHERE %1 AND uid = %2 AND id_mbook = %3").arg(where, idText(v.uid), idText(v.book))) < 0)
                return false;
            // A count that differs from the locked one fails the whole delete. The server reports
            // no error in that case, hence the text supplied further down.
            if (c->affectedRows() != v.rows) return false;
        }
        return true;
    });
    if (!done) {
        out.error = c->lastError().isEmpty() ? QStringLiteral("The outstanding rows changed while they were deleted") : c->lastError();
        return out;
    }
    // Logged only after the transaction has succeeded, so a failed delete leaves no log line.
    for (const Voucher& v : vouchers) {
        out.rows += v.rows;
        createlog(QStringLiteral("Bill-wise rows deleted: party %1, uid %2, book %3, %4 rows")
                      .arg(idText(what.party), idText(v.uid), idText(v.book), QString::number(v.rows)));
    }
    out.ok = true;
    return out;
}

// ---- the bill-to-bill ledger ----

int billDays(const QString& bndt8, const QString& paid8)
{
    const QDate bill = c8tod(bndt8.trimmed()), paid = c8tod(paid8.trimmed());
    if (!bill.isValid() || !paid.isValid()) return 0;
    // Both ends count: a bill of 20240401 paid on 20240410 gives 9 + 1 = 10 days, and one paid the
    // same day gives 1. A payment dated the day before the bill gives 0, the same as an unreadable
    // date.
    return int(std::clamp<qint64>(bill.daysTo(paid) + 1, -999, 9999));
}

QVector<BillLedgerLine> buildBillLedger(const QVector<BillLedgerRow>& rows, bool receivable)
{
    using K = BillLedgerLine::Kind;
    QVector<BillLedgerLine> out;
    // A line a row and a few a bill at most: room made once.
    out.reserve(rows.size() * 2 + 8);
    // Receivable bills are debits (negative) and payable bills credits (positive). A nonzero row
    // of the other sign is a payment; a zero amount is neither and gets no line.
    const auto isBill = [receivable](const BillLedgerRow& r) { return receivable ? r.amt.isNegative() : r.amt > Decimal(); };
    QVector<int> payments;
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].amt.isZero() && !isBill(rows[i])) payments << i;
    // The payments by bill (date, then number), each bill's in the rows' order: a bill's are
    // found by one search.
    const auto billOrder = [](const BillLedgerRow& a, const BillLedgerRow& b) {
        const int c = compareBillDates(a, b);
        return c != 0 ? c : compareBillNumbers(a, b);
    };
    const auto byBill = [&](int a, int b) { return billOrder(rows[a], rows[b]) < 0; };
    // A second list, because payments must keep the order of the rows for the unmatched lines at
    // the end.
    QVector<int> paymentsOf = payments;
    std::stable_sort(paymentsOf.begin(), paymentsOf.end(), byBill);
    QVector<bool> used(rows.size(), false);
    // A payment in its own direction: the amount positive, its adjustments turned with it.
    const auto pay = [&rows](int i, BillLedgerLine& l) {
        // For a payable party a payment of -900 with adj -100 comes out as 900 and 100, so the
        // sums below can add amounts for both directions alike.
        const BillLedgerRow& p = rows[i];
        const Decimal& adj = p.adj;
        l.uid = p.uid;
        l.id_mbook = p.book;
        l.id_mas = p.party;
        l.pdate = c8toc(p.date);
        l.pbn = QString::number(p.vn).rightJustified(10, u' ');
        l.pamt = p.amt.abs();
        l.padj = p.amt.isNegative() ? -adj : adj;
    };
    // The reference returned holds only until the next call, which may move the lines in memory.
    // That is why the bill line is reached again through its index at.
    const auto line = [&out](K kind) -> BillLedgerLine& {
        BillLedgerLine& l = out.emplaceBack();
        l.kind = kind;
        return l;
    };
    Decimal bills, settledAll, unmatched;
    for (const BillLedgerRow& b : rows) {
        if (!isBill(b)) continue;
        const int at = int(out.size());
        BillLedgerLine& l = line(K::Bill);
        l.uid = b.uid;
        l.id_mbook = b.book;
        l.id_mas = b.party;
        l.bn = b.bn;
        l.bamt = b.amt.abs();
        l.rem = b.drrem;
        // A bill number starting with "On", leading blanks aside, shows the posting date instead
        // of the bill date.
        l.bdate = c8toc(QStringView(b.bn).trimmed().startsWith(u"On") ? b.date : b.bndt);
        Decimal settled;
        bool first = true;
        // The two searches bound the payments whose bill date and number equal this bill's. They
        // rely on paymentsOf being sorted by the same billOrder.
        const auto from = std::partition_point(paymentsOf.cbegin(), paymentsOf.cend(), [&](int p) { return billOrder(rows[p], b) < 0; });
        const auto to = std::partition_point(from, paymentsOf.cend(), [&](int p) { return billOrder(rows[p], b) <= 0; });
        for (auto it = from; it != to; ++it) {
            const int p = *it;
            // The first payment shares the bill's own line; later ones get lines of their own
            // below it.
            BillLedgerLine& target = first ? out[at] : line(K::Payment);
            pay(p, target);
            target.rdays = billDays(b.bndt, rows[p].date);
            if (first) out[at].paid = true;
            first = false;
            used[p] = true;
            settled += target.pamt + target.padj;
        }
        // A bill of 1000 with payments of 600 and of 300 plus 50 discount has 950 settled and 50
        // due. Without payments the whole amount stays due.
        out[at].Netdue = out[at].bamt - settled;
        bills += out[at].bamt;
        settledAll += settled;
        // The total includes the adjustments, so it can exceed the sum of the payment amounts
        // above it.
        if (!settled.isZero()) {
            line(K::Blank);
            BillLedgerLine& t = line(K::Total);
            t.pbn = QStringLiteral("TOTAL ");
            t.pamt = settled;
            line(K::Blank);
            line(K::Blank);
        }
    }
    for (int p : payments) {
        if (used[p]) continue;
        BillLedgerLine& l = line(K::Unmatched);
        pay(p, l);
        // Adjustments of an unmatched payment are dropped, and its amount alone counts, as a
        // negative amount due.
        l.padj = Decimal();
        l.bn = rows[p].bn;
        l.Netdue = -l.pamt;
        unmatched += l.pamt;
    }
    line(K::Blank);
    BillLedgerLine& g = line(K::Grand);
    g.bamt = bills;
    g.pbn = QStringLiteral("GRAND TOTAL ");
    // Settled amounts carry adjustments, unmatched ones do not, so the grand Netdue equals the sum
    // of the Netdue column.
    g.pamt = settledAll + unmatched;
    g.Netdue = g.bamt - g.pamt;
    line(K::Blank);
    line(K::Blank);
    return out;
}

// ---- the ledger against its bill-wise rows ----

QString ReconFacts::journalKey(qint64 book, const Decimal& amt) { return idText(book) + u'|' + amt.rounded(2).toString(2); }

QVector<ReconLine> buildRecon(const ReconFacts& f)
{
    QVector<ReconLine> out;
    // rcno numbers the lines from 1 in the order they are added. As in the bill ledger, the
    // reference lasts only until the next line is added.
    const auto line = [&out, &f](int extra) -> ReconLine& {
        out.append(ReconLine());
        out.last().rcno = int(out.size());
        out.last().olgrextra = extra;
        out.last().id_mas = f.party;
        return out.last();
    };
    // The rows of each voucher (book and uid), in the rows' order.
    QHash<QString, QVector<int>> byVoucher;
    for (int i = 0; i < f.rows.size(); ++i) byVoucher[idText(f.rows[i].book) + u'|' + idText(f.rows[i].uid)] << i;
    QVector<bool> used(f.rows.size(), false);
    for (const ReconLedgerLine& g : f.ledger) {
        const int at = int(out.size());
        ReconLine& l = line(0);
        l.uid = g.uid;
        l.id_mbook = g.book;
        l.date = c8toc8(g.date);
        l.dt = g.date;
        l.dramt = g.amt.isNegative() ? -g.amt : Decimal();
        l.cramt = g.amt.isNegative() ? Decimal() : g.amt;
        l.bal = g.balance.abs();
        l.balcd = g.balance.isNegative() ? QStringLiteral("D") : QStringLiteral("C");
        l.desa = g.desa;
        qint64 uid = g.uid;
        // A journal ledger line is traced by book and amount instead of by its own uid; when no
        // journal line fits, -1 leads to the "**" mark below.
        if (f.journalBooks.value(g.book)) uid = f.journalLines.value(ReconFacts::journalKey(g.book, g.amt), -1);
        const QVector<int> mine = uid < 0 ? QVector<int>() : byVoucher.value(idText(g.book) + u'|' + idText(uid));
        if (mine.isEmpty()) {
            // "**" marks a ledger line that has no bill-wise row at all.
            out[at].diff = QStringLiteral("**");
        } else {
            Decimal total, amt, disc, tds, intr, bcomm;
            for (int i : mine) {
                const BillwiseRow& r = f.rows[i];
                total += r.settles();
                amt += r.amt;
                disc += r.disc;
                tds += r.tds;
                intr += r.intr;
                bcomm += r.bcomm;
            }
            const Decimal want = g.amt.abs();
            // A ledger line may stand for just one part of the rows, such as the discount, so a
            // match of any single column's sum, sign aside, counts as agreement.
            const bool partMatches = amt.abs() == want || disc.abs() == want || tds.abs() == want || intr.abs() == want || bcomm.abs() == want;
            // A ledger amount of -1000 against rows settling -900 is marked "+/-" with a
            // difference of -100. Rows that settle to zero in total are not marked.
            if (total != g.amt && !partMatches && !total.isZero()) {
                out[at].diff = QStringLiteral("+/-");
                out[at].olgdiff = g.amt - total;
            }
            bool first = true;
            for (int i : mine) {
                const BillwiseRow& r = f.rows[i];
                // The first row goes beside the ledger line itself; further rows get lines that
                // repeat only its uid, book and date, so ledger amounts are not shown twice.
                ReconLine* t = &out[at];
                if (!first) {
                    t = &line(0);
                    t->uid = g.uid;
                    t->id_mbook = g.book;
                    t->date = c8toc8(g.date);
                }
                first = false;
                t->olgbndt = c8toc8(r.bndt);
                t->olgbn = r.bn;
                t->olgamt = r.settles().abs();
                t->olgcd = r.amt.isZero() ? QString() : r.amt.isNegative() ? QStringLiteral("D") : QStringLiteral("C");
                used[i] = true;
            }
        }
        line(9);
    }
    QVector<int> extras;
    // What no ledger line claimed is listed as extra, but only from from8 on. The text comparison
    // works because both dates are YYYYMMDD.
    for (int i = 0; i < f.rows.size(); ++i)
        if (!used[i] && f.rows[i].date >= f.from8) extras << i;
    if (!extras.isEmpty()) {
        line(9);
        line(9);
        line(9).desa = QStringLiteral("Extra Entries in Outstanding");
        for (int k = 0; k < 3; ++k) line(9);
        for (int i : extras) {
            const BillwiseRow& r = f.rows[i];
            ReconLine& l = line(1);
            l.desa = f.bookNames.value(r.book);
            l.uid = r.uid;
            l.id_mbook = r.book;
            l.date = c8toc8(r.date);
            l.olgbndt = c8toc8(r.bndt);
            l.olgbn = r.bn;
            l.olgamt = (r.amt + r.disc + r.tds - r.intr).abs();
            l.olgcd = r.amt.isZero() ? QString() : r.amt.isNegative() ? QStringLiteral("D") : QStringLiteral("C");
        }
    }
    return out;
}
