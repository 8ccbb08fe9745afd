/*
 * Settles each account of one schedule first in, first out and ages what stays open.
 * gatherFifoAgeing reads the accounts, the first ledger date and the ledger lines in one request,
 * puts each account's lines in reading order and passes them with the opening to due_fifo_gen,
 * which returns bill remainders and advances already aged. Bill numbers are then read for the open
 * rows alone. ageingListing takes such items, groups them through ageingAccounts, picks accounts
 * by the sign of their total and sums what it lists. The settlement itself works on unsigned
 * amounts; in the items a bill is above zero and an advance below.
 */
#include "fifoageing.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "shorttexts.h"
#include "sqltext.h"
#include <QHash>
#include <algorithm>

// Each payment in turn pays the bills from the first unpaid one on. With bills of 100 and 50 and
// payments of 120 and 60, the first payment clears the 100 and leaves 30 of the 50; the second
// clears that 30, finds no further bill and comes back as an advance of -30. The lines are not
// sorted here, so they must arrive in reading order.
QVector<AgeItem> due_fifo_gen(const AgeAccount& a, const QVector<AgeLedgerLine>& lines, const QString& openingDate,
                              const AgeingRun& run)
{
    const QString asOn = dtos(run.asOn), payUpto = dtos(run.payUpto);
    const auto item = [&](qint64 uid, const QString& bn, const QString& date, const Decimal& amt) {
        AgeItem x;
        x.id_mas = a.id;
        x.id_magt = a.id_magt;
        x.uid = uid;
        x.bn = bn.left(10);
        x.date = date;
        x.area = a.city.left(run.cityWidth);
        x.masname = a.name.left(40);
        x.amt = x.oamt = amt;
        x.crday = a.crday;
        return x;
    };
    // Which side a signed amount falls on: debits are the debtors' bills, credits the creditors'.
    const auto billSide = [&](const Decimal& amt) { return run.rcvbl ? amt.isNegative() : amt > Decimal(); };

    // The settlement runs on what is left of each entry (the line, -1 for the opening); the
    // items are made for the entries left open.
    struct Entry {
        int line;
        Decimal amt;
    };
    QVector<Entry> bills, pays;
    // The opening goes in ahead of the lines, so an opening bill is the first to be paid and an
    // opening payment the first to be used.
    if (!a.opbal.isZero()) (billSide(a.opbal) ? bills : pays).append(Entry{-1, a.opbal.abs()});
    for (int i = 0; i < lines.size(); ++i) {
        const AgeLedgerLine& l = lines[i];
        // An amount of zero is not on the bill side, so it lands among the payments, where it
        // settles nothing and yields no advance.
        const bool bill = billSide(l.amt);
        // Creditors' lines are read up to payUpto, so a bill dated after asOn can arrive and is
        // dropped here, while a payment after asOn still settles older bills. Debtors need no
        // test, as their read limit is asOn.
        if (!run.rcvbl && (bill ? l.date > asOn : l.date > payUpto)) continue;
        (bill ? bills : pays).append(Entry{i, l.amt.abs()});
    }
    // Only amt becomes what is left, negative for an advance; oamt keeps the entry's full amount
    // without its sign. The opening has no ledger row, so row stays 0 and gatherFifoAgeing leaves
    // its "Op.Bal" text alone.
    const auto open = [&](const Entry& e, const Decimal& left) {
        if (e.line < 0) {
            AgeItem x = item(-999, QStringLiteral("Op.Bal"), openingDate, a.opbal.abs());
            x.amt = left;
            return x;
        }
        const AgeLedgerLine& l = lines[e.line];
        AgeItem x = item(l.uid, l.bn, l.date, l.amt.abs());
        x.row = l.row;
        x.amt = left;
        return x;
    };

    QVector<AgeItem> advances;
    // b is the first bill not fully paid and only moves forward; the bills before it stand at
    // zero. Once it has passed the last bill, exhausted makes each later payment an advance in
    // full.
    int b = 0;
    bool exhausted = false;
    for (const Entry& p : pays) {
        if (exhausted) {
            if (!p.amt.isZero()) advances.append(open(p, -p.amt));
            continue;
        }
        Decimal r = p.amt;
        while (!r.isZero()) {
            if (b >= bills.size()) {
                exhausted = true;
                break;
            }
            // A bill equal to the payment takes the other branch, which brings both to zero and
            // moves b on.
            if (bills[b].amt > r) {
                bills[b].amt -= r;
                r = Decimal();
            } else {
                r -= bills[b].amt;
                bills[b].amt = Decimal();
                ++b;
            }
        }
        // The payment on which the bills ran out becomes an advance only for its unused part.
        if (exhausted) advances.append(open(p, -r));
    }
    QVector<AgeItem> out;
    out.reserve(bills.size() - b + advances.size());
    for (const Entry& x : bills)
        if (!x.amt.isZero()) out.append(open(x, x.amt));
    out += advances;
    for (AgeItem& x : out) ageItem(x, run);
    return out;
}

// With limits of 30, 60 and 90, day 30 falls in column 0, day 31 in column 1, day 90 in column 2
// and day 91 in column 3. An item dated after asOn has negative days and falls in column 0 too.
int ageingColumn(int days, const AgeingRun& run)
{
    if (days <= run.l1) return 0;
    if (days > run.l1 && days <= run.l2) return 1;
    if (days > run.l2 && days <= run.l3) return 2;
    return 3;
}

void ageItem(AgeItem& x, const AgeingRun& run)
{
    x.oday = int(c8tod(x.date).daysTo(run.asOn));
    // The columns are cleared first, so an item aged again under other limits holds its amount in
    // one column only.
    for (Decimal& d : x.ag) d = Decimal();
    x.ag[ageingColumn(x.oday, run)] = x.amt;
}

QVector<AgeListed> ageingAccounts(const QVector<AgeItem>& items)
{
    // One entry an account, by name and city; each keeps its items by date and bill number.
    QVector<AgeListed> out;
    // Items are gathered by account id, so two accounts of the same name and city stay two
    // entries.
    QHash<qint64, int> at;
    QVector<qint64> ids;
    for (const AgeItem& x : items) {
        auto it = at.constFind(x.id_mas);
        if (it == at.constEnd()) {
            it = at.insert(x.id_mas, int(out.size()));
            out.append(AgeListed{x.masname, x.area, {}, {}, {}});
            ids.append(x.id_mas);
        }
        AgeListed& l = out[*it];
        l.items.append(x);
        l.amt += x.amt;
        for (int k = 0; k < 4; ++k) l.ag[k] += x.ag[k];
    }
    // Positions are sorted rather than the entries, because ids runs parallel to out and the
    // comparison needs both.
    QVector<int> order(out.size());
    for (int i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (const int c = out[a].name.compare(out[b].name)) return c < 0;
        if (const int c = out[a].city.compare(out[b].city)) return c < 0;
        return ids[a] < ids[b];
    });
    QVector<AgeListed> sorted;
    sorted.reserve(order.size());
    for (int i : order) {
        AgeListed l = std::move(out[i]);
        // Items alike in date and bill number keep the order in which they came.
        std::stable_sort(l.items.begin(), l.items.end(), [](const AgeItem& x, const AgeItem& y) {
            if (x.date != y.date) return x.date < y.date;
            return x.bn < y.bn;
        });
        sorted.append(std::move(l));
    }
    return sorted;
}

// An account whose total is exactly zero is listed only under PayableAndExcess. Under AdvanceOnly
// the signs turn: items of -100 and 30 with a total of -70 are listed as 100 and -30 with 70.
AgeListing ageingListing(const QVector<AgeItem>& items, AgeingOption option)
{
    AgeListing out;
    const Decimal factor(option == AgeingOption::AdvanceOnly ? -1 : 1);
    for (AgeListed& l : ageingAccounts(items)) {
        const bool listed = option == AgeingOption::PayableAndExcess || (option == AgeingOption::OnlyPayable ? l.amt > Decimal() : l.amt.isNegative());
        if (!listed) continue;
        // Multiplying by one changes no value.
        if (option == AgeingOption::AdvanceOnly) {
            for (AgeItem& x : l.items) {
                x.amt = x.amt * factor;
                for (Decimal& d : x.ag) d = d * factor;
            }
            l.amt = l.amt * factor;
            for (Decimal& d : l.ag) d = d * factor;
        }
        // Added after the change of sign, so the grand totals agree with the accounts as listed.
        out.amt += l.amt;
        for (int k = 0; k < 4; ++k) out.ag[k] += l.ag[k];
        out.accounts.append(std::move(l));
    }
    return out;
}

// The opening is summed in a subquery, so an account with several tmas rows still comes once and
// one with none gets 0.
QString ageAccountsSql(qint64 schedule)
{
    return QStringLiteral("SELECT m.id, m.name, m.city, IFNULL((SELECT SUM(t.opbal) FROM tmas t WHERE t.id = m.id), 0), m.id_magt, m.crday"
                          " FROM mas m WHERE m.id_msch = %1 ORDER BY m.name, m.id")
        .arg(idText(schedule));
}

QString ageFirstLineSql(const AgeingRun& run)
{
    // The first line of the whole ledger in reading order: the lowest account's, then its
    // credits before its debits, then the earliest.
    const QString limit = sqlq(dtos(run.readLimit()));
    return QStringLiteral("SELECT z.date FROM zlgr z WHERE z.date <= %1 AND z.id_mas = (SELECT MIN(id_mas) FROM zlgr WHERE date <= %1)"
                          " ORDER BY z.amt < 0, z.date, z.uid, z.euid LIMIT 1")
        .arg(limit);
}

QString ageLedgerSql(qint64 schedule, const AgeingRun& run)
{
    return QStringLiteral("SELECT z.id_mas, z.date, z.amt, z.uid, z.euid FROM zlgr z JOIN mas m ON m.id = z.id_mas"
                          " WHERE m.id_msch = %1 AND z.date <= %2")
        .arg(idText(schedule), sqlq(dtos(run.readLimit())));
}

// For 2500 rows this gives three statements, of 1000, 1000 and 500 ids.
QString ageBillNumbersSql(const QVector<qint64>& rows)
{
    // A statement a thousand rows, all in one text.
    constexpr int chunk = 1000;
    QStringList out;
    for (int at = 0; at < rows.size(); at += chunk) {
        QStringList ids;
        for (int i = at; i < std::min<int>(int(rows.size()), at + chunk); ++i) ids << QString::number(rows[i]);
        out << QStringLiteral("SELECT euid, bn FROM zlgr WHERE euid IN (%1)").arg(ids.join(u','));
    }
    return out.join(QStringLiteral(";\n"));
}

// The date order within a side decides which bill is paid first. Voucher and row break ties, so
// the settlement does not depend on the order in which the server returned the lines.
void ageReadingOrder(QVector<AgeLedgerLine>& lines)
{
    const auto before = [](const AgeLedgerLine& a, const AgeLedgerLine& b) {
        if (a.amt.isNegative() != b.amt.isNegative()) return b.amt.isNegative();
        if (const int c = a.date.compare(b.date)) return c < 0;
        if (a.uid != b.uid) return a.uid < b.uid;
        return a.row < b.row;
    };
    // Lines read in strictly rising order, without two of one rank, are left as they are.
    const bool rising = std::adjacent_find(lines.cbegin(), lines.cend(), [&](const AgeLedgerLine& a, const AgeLedgerLine& b) {
        return !before(a, b);
    }) == lines.cend();
    if (!rising) std::sort(lines.begin(), lines.end(), before);
}

// items is written only on success, so the caller's earlier items stand after a failure. It must
// not be null; error may be.
bool gatherFifoAgeing(Connection* c, qint64 schedule, const AgeingRun& run, QVector<AgeItem>* items, QString* error)
{
    const auto fail = [&] {
        if (error) *error = c ? c->lastError() : QStringLiteral("No connection to the company database");
        return false;
    };
    if (!c) return fail();
    QVector<AgeAccount> accounts;
    QString first;
    // Each account's lines beside it, found by a compact index of the ids.
    QHash<qint64, int> accountAt;
    QVector<QVector<AgeLedgerLine>> lines;
    ShortTexts texts;
    const QString sql = QStringList{ageAccountsSql(schedule), ageFirstLineSql(run), ageLedgerSql(schedule, run)}.join(QStringLiteral(";\n"));
    if (c->forEachRow(sql, [&](const RawRow& r) {
            // Results are numbered in statement order: 0 the accounts, 1 the first date, 2 the
            // ledger lines. The accounts have to come first, because each ledger line finds its
            // place through accountAt.
            if (r.result == 0) {
                AgeAccount a;
                a.id = r.integer(0);
                a.name = r.text(1);
                a.city = r.text(2);
                a.opbal = r.decimal(3);
                a.id_magt = r.integer(4);
                a.crday = int(r.integer(5));
                accountAt.insert(a.id, int(accounts.size()));
                accounts.append(a);
            } else if (r.result == 1) {
                first = r.text(0);
            } else {
                const auto at = accountAt.constFind(r.integer(0));
                if (at == accountAt.constEnd()) return;
                // Sized at the first ledger line, when the accounts are complete; the resize after
                // the request serves a schedule without any line.
                if (lines.isEmpty()) lines.resize(accounts.size());
                AgeLedgerLine l;
                l.id_mas = r.integer(0);
                l.date = texts(r, 1);
                l.amt = r.decimal(2);
                l.uid = r.integer(3);
                l.row = r.integer(4);
                lines[*at].append(std::move(l));
            }
        }) < 0)
        return fail();
    // The openings are dated 1 April of the year of the first line read; with no line at all,
    // of the working year.
    const QDate firstDate = c8tod(first);
    const QDate yearStart = firstDate.isValid() ? ctod(getWrkYear(firstDate).begyrdt)
                            : ctx().dtbegfyr.isValid() ? ctx().dtbegfyr : ctod(getWrkYear(run.asOn).begyrdt);
    const QString openingDate = dtos(yearStart);
    QVector<AgeItem> out;
    lines.resize(accounts.size());
    for (int k = 0; k < accounts.size(); ++k) {
        ageReadingOrder(lines[k]);
        for (AgeItem& x : due_fifo_gen(accounts[k], lines[k], openingDate, run)) out.append(std::move(x));
    }
    // The bill numbers of the items left open, read by their rows.
    QVector<qint64> rows;
    for (const AgeItem& x : out)
        if (x.row > 0) rows << x.row;
    if (!rows.isEmpty()) {
        QHash<qint64, QString> bn;
        bn.reserve(rows.size());
        if (c->forEachRow(ageBillNumbersSql(rows), [&](const RawRow& r) { bn.insert(r.integer(0), texts(r, 1).left(10)); }) < 0) return fail();
        // The ledger request reads no bill number, so these items had an empty one until now; it
        // stays empty when the answer does not hold the row.
        for (AgeItem& x : out)
            if (x.row > 0) x.bn = bn.value(x.row);
    }
    *items = std::move(out);
    return true;
}
