/*
 * Works out interest on an account's dated entries by three methods and, when given a report,
 * writes the statement as it goes; with a null report the same pass yields only the summary.
 * Negative amounts are debits and positive ones credits throughout, the opening balance included.
 * Each method adds up a debit and a credit figure as exact ratios, nets the two, and rounds only
 * the net for the summary, so row roundings never build up. The two product-wise methods sum
 * amount times days and apply the rate once to the net, while the third charges interest entry by
 * entry.
 */
#include "intmethods.h"
#include "dates.h"
#include "numbers.h"
#include "xmlobj.h"
#include <algorithm>

namespace {

using Raw = Decimal::Raw;

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// The ratio is rounded only for the cell. Running sums keep the exact value, so printed products
// may not add up to the printed total in the last place.
QVariant num(const ExactRatio& r) { return QVariant::fromValue(r.rounded(Decimal::kScale)); }
QVariant whole(int n) { return QVariant::fromValue(Decimal(n)); }

// amount x days / divisor, exactly.
ExactRatio ratio(const Decimal& amount, int days, int divisor)
{
    // `raw()` carries the decimal scale, so the divisor is multiplied by `unit()` to cancel it:
    // 10000 over 73 days with divisor 365 gives exactly 2000.
    Raw n = 0;
    if (__builtin_mul_overflow(Raw(days), amount.raw(), &n)) return ExactRatio::interest(0, Decimal(), Decimal(), 0);   // overflow
    return ExactRatio(n, Raw(divisor) * Decimal::unit());
}

// r x rate / (100 x parts): the interest of a product at a rate in per cent (parts 12: a month's).
ExactRatio charged(const ExactRatio& r, const Decimal& rate, int parts)
{
    Raw n = 0, d = 0;
    // The overflow state is tested before numerator and denominator are used, so an overflowed
    // product is passed on as overflow and not as a figure. The rate is scaled too, hence the
    // `unit()` in the denominator. A product of 2000 at 12 with parts 1 gives 2000 x 12 / 100 =
    // 240.
    if (r.isOverflow() || __builtin_mul_overflow(r.numerator(), rate.raw(), &n)
        || __builtin_mul_overflow(r.denominator(), Raw(100) * parts * Decimal::unit(), &d))
        return ExactRatio::interest(0, Decimal(), Decimal(), 0);
    return ExactRatio(n, d);
}

// Looks at the numerator alone, which is right only while denominators are positive; the divisors
// passed in, such as `nodyear`, must therefore be above zero.
int sign(const ExactRatio& r) { return r.numerator() > 0 ? 1 : r.numerator() < 0 ? -1 : 0; }
ExactRatio minus(const ExactRatio& a, const ExactRatio& b) { return a + (-b); }
ExactRatio size(const ExactRatio& r) { return sign(r) < 0 ? -r : r; }

// Counts the days after the entry date up to `to`, so an entry on the closing day gets 0 and a
// later one a negative count. Qt returns 0 when either date is invalid.
int daysTo(const QString& date8, const QDate& to) { return int(c8tod(date8).daysTo(to)); }

struct Row {
    IntEntry e;
    // Keeps the opening balance out of the sale and purchase totals, and lets `prdcmdDrCr` apply
    // its separate credit-days rule to it.
    bool opening = false;
};

// The working lists, by the 8-character date and then the description (trailing blanks aside).
void order(QVector<Row>& rows)
{
    // The sort is stable, so entries with equal date and description stay in the order they were
    // passed in.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.e.date != b.e.date) return a.e.date < b.e.date;
        return QStringView(a.e.desa).trimmed() < QStringView(b.e.desa).trimmed();
    });
}

// Turns the opening balance into an ordinary row dated on the first day of the period. Its "#"
// sorts ahead of letters and digits, which puts it before that day's entries described in words or
// numbers.
Row openingRow(const Decimal& opening, const IntParams& p)
{
    Row r;
    r.opening = true;
    r.e.date = dtos(p.from);
    r.e.amt = opening;
    r.e.desa = QStringLiteral("#");
    return r;
}

bool isSale(const IntParams& p, const Row& r)
{
    // A book that is not in the map gives an empty type, so its entries are neither sale nor
    // purchase; they still count in the side totals and products.
    const QString t = p.bookType.value(r.e.book).trimmed().toUpper();
    return !r.opening && (t == u"SLI" || t == u"SCR");
}
bool isPurchase(const IntParams& p, const Row& r) { return !r.opening && p.bookType.value(r.e.book).trimmed().toUpper() == u"PUR"; }

// Equal sides give an empty string, so a settled account shows neither Cr nor Dr.
QString closingSide(const Decimal& credit, const Decimal& debit)
{
    return credit > debit ? QStringLiteral("Cr") : debit > credit ? QStringLiteral("Dr") : QString();
}

// The closing lines shared by the two product-wise layouts (TDS, the ledger balance, the
// average days and the per-day interest), each a label and a figure in column 3.
void closingLines(xmlobj& rep, const QString& labelStyle, const QString& figureStyle, const Decimal& interest,
                  const Decimal& debit, const Decimal& credit, const Decimal& base, const Decimal& rate, int nodyear, bool before)
{
    const QStringList st = {labelStyle, QString(), figureStyle};
    if (interest > Decimal(5000)) rep.writeLine({QStringLiteral("TDS @ 10%"), QString(), num((interest * Decimal(10)).dividedBy(Decimal(100), 0))}, st);
    if (credit > debit) rep.writeLine({QStringLiteral("CR") + QStringLiteral(" Cur. Bal in Lgr"), QString(), num(credit - debit)}, st);
    else rep.writeLine({QStringLiteral("DR") + QStringLiteral(" Cur. Bal in Lgr"), QString(), num(debit - credit)}, st);
    // One day's interest on `base` serves as the yardstick: the interest divided by it is the
    // average number of days. With interest 300 and 10 a day, the average is 30 and the last line
    // shows 300 / 30 = 10. A zero base or rate makes `perDay` zero, and both divisions are then
    // skipped and print zero.
    const Decimal perDay = ExactRatio::interest(1, rate, base, nodyear).rounded(Decimal::kScale);
    const Decimal avg = perDay.isZero() ? Decimal() : interest / perDay;
    rep.writeLine({QStringLiteral("Average Days: ") + (before ? QStringLiteral("(BEFORE)") : QString()), QString(), num(avg)}, st);
    rep.writeLine({QStringLiteral("Per Day Int."), QString(), num(avg.isZero() ? Decimal() : interest / avg)}, st);
}

// Ten per cent in whole units: interest of 5250 gives 525.
Decimal tdsOf(const Decimal& interest) { return (interest * Decimal(10)).dividedBy(Decimal(100), 0); }

} // namespace

void intTotalLine(xmlobj& rep, const QVariantList& cells)
{
    // The style list is as long as the report has columns, so the footer look spans the full width
    // even when fewer cells are passed. `nocolums` must be set before this is called.
    rep.writeLine(cells, QStringList(rep.nocolums, QStringLiteral("Footer")));
}

// Lists debits and credits side by side, with products in amount x days / `nodyear`. Credit days
// are taken off afterwards from the sale and purchase totals, not row by row, so the printed days
// are the full ones.
IntSummary prdcmd1(const QVector<IntEntry>& lines, const Decimal& opening, const IntParams& p, xmlobj* rep)
{
    QVector<Row> drl, crl;
    for (const IntEntry& e : lines) {
        // Zero amounts go to neither list and so take no row.
        if (e.amt.isNegative()) drl.append({e, false});
        else if (!e.amt.isZero()) crl.append({e, false});
    }
    if (opening.isNegative()) drl.append(openingRow(opening, p));
    else if (!opening.isZero()) crl.append(openingRow(opening, p));
    order(drl);
    order(crl);

    const int extra = p.addDay ? 1 : 0;
    Decimal drTotal, crTotal, sales, purchase;
    ExactRatio drProd, crProd;
    const QString dateStyle, no9 = QStringLiteral("No_Cell9");
    // Row i pairs the i-th debit with the i-th credit purely by position; the two entries are
    // unrelated. When one list runs out, its half of the row stays blank.
    for (int i = 0; i < std::max(drl.size(), crl.size()); ++i) {
        QVariantList cells;
        QStringList styles;
        if (rep) {
            cells.resize(11);
            styles.resize(11);
        }
        for (int side = 0; side < 2; ++side) {
            const QVector<Row>& l = side == 0 ? drl : crl;
            if (i >= l.size()) continue;
            const Row& r = l[i];
            const Decimal amount = r.e.amt.abs();
            const int days = daysTo(r.e.date, p.to) + extra;
            const ExactRatio prod = ratio(amount, days, p.nodyear);
            if (side == 0) {
                drTotal += amount;
                drProd += prod;
                if (isSale(p, r)) sales += amount;
            } else {
                crTotal += amount;
                crProd += prod;
                if (isPurchase(p, r)) purchase += amount;
            }
            if (!rep) continue;
            // Debit cells start at column 0 and credit cells at column 6, leaving column 5 as a
            // gap.
            const int c = side == 0 ? 0 : 6;
            cells[c] = dtoc(c8tod(r.e.date));
            cells[c + 1] = r.opening ? QStringLiteral("#") : r.e.desa.left(10);
            cells[c + 2] = num(amount);
            cells[c + 3] = whole(days);
            styles[c + 3] = no9;
            cells[c + 4] = num(prod);
        }
        if (rep) rep->writeLine(cells, styles);
    }
    if (rep) {
        rep->writeLine({});
        intTotalLine(*rep, {QString(), QString(), num(drTotal), QString(), num(drProd), QString(), QString(), QString(), num(crTotal), QString(),
                            num(crProd)});
    }
    const QString label = QStringLiteral("Str_Ar-B-10,1"), fig = QStringLiteral("No_Cell10");
    const QStringList st = {label, QString(), fig};
    const auto sideOf = [](const ExactRatio& dr, const ExactRatio& cr) { return sign(minus(dr, cr)) > 0 ? QStringLiteral("Debit") : QStringLiteral("Credit"); };
    if (rep)
        rep->writeLine({sideOf(drProd, crProd) + QStringLiteral(" Product"), QString(), num(size(minus(drProd, crProd))), QString(), QString(), QString(),
                        QString(), QStringLiteral("Sale Amt"), num(sales)},
                       st);
    const bool debtor = p.kind == IntParams::Kind::Debtor, creditor = p.kind == IntParams::Kind::Creditor;
    // Taking `crday` off the total equals shortening each sale: 10000 for 73 days less 30 credit
    // days is 2000 - 821.92 = 1178.08, the same as 10000 x 43 / 365. The opening balance is in
    // neither total and gets no credit days. `crdayRev` is applied only inside this branch, so it
    // has no effect when `crday` is zero.
    if (p.crday != 0) {
        ExactRatio less, reverse;
        QString reverseLabel;
        if (debtor) {
            less = ratio(sales, p.crday, p.nodyear);
            reverse = ratio(purchase, p.crdayRev, p.nodyear);
            drProd += -less;
            // The opposite side is shortened by its own days. A smaller credit product moves the
            // net towards debit, which raises interest receivable or lowers interest payable.
            crProd += -reverse;
            reverseLabel = QStringLiteral("Pur.Side Add: ") + QString::number(p.crdayRev);
        } else if (creditor) {
            less = ratio(purchase, p.crday, p.nodyear);
            reverse = ratio(sales, p.crdayRev, p.nodyear);
            crProd += -less;
            drProd += -reverse;
            reverseLabel = QStringLiteral("Sal.Side Add: ") + QString::number(p.crdayRev);
        }
        if (rep) {
            const QString sideLess = QStringLiteral("Side Less ") + QString::number(p.crday);
            if (debtor || creditor) {
                rep->writeLine({sideLess, QString(), num(less)}, st);
                rep->writeLine({reverseLabel, QString(), num(reverse)}, st);
            } else {
                // For other kinds nothing is deducted; the label and a blank line take the place
                // of the two figure lines, so the layout keeps its height.
                rep->writeLine({sideLess}, st);
                rep->writeLine({});
            }
            rep->writeLine({QStringLiteral("Net ") + sideOf(drProd, crProd) + QStringLiteral(" Product "), QString(), num(size(minus(drProd, crProd)))}, st);
        }
    }
    const ExactRatio net = size(minus(drProd, crProd));
    // The products are already divided by the days in the year, so one part suffices. This is the
    // only rounding of the interest, to whole units.
    const Decimal interest = charged(net, p.rate, 1).rounded(0);
    const int cmp = sign(minus(drProd, crProd));
    // True when the net product falls on the side opposite to the usual one: credit for a debtor,
    // debit for a creditor. It only adds "(BEFORE)" to the average days label.
    const bool before = (cmp > 0 && creditor) || (cmp < 0 && debtor);

    IntSummary s;
    s.debit = drTotal;
    s.credit = crTotal;
    // The balance is stored without a sign; `cd` tells which side it is on.
    s.closing = (crTotal - drTotal).abs();
    s.cd = closingSide(crTotal, drTotal);
    s.rate = p.rate;
    s.interest = interest;
    s.payable = cmp < 0;
    s.tds = s.payable && interest >= Decimal(5000) ? tdsOf(interest) : Decimal();
    if (!rep) return s;
    rep->writeLine({cmp < 0 ? QStringLiteral("Interest Payable ") : QStringLiteral("Interest Receivable "), QString(), num(interest), QString(), QString(),
                    QString(), QString(), QStringLiteral("Pur Amt"), num(purchase)},
                   st);
    if (!p.onlyAnk) closingLines(*rep, label, fig, interest, drTotal, crTotal, debtor ? sales : purchase, p.rate, p.nodyear, before);
    return s;
}

// Runs both sides through one date-ordered list, with products in months of 30 days. Unlike
// `prdcmd1`, credit days come off each row's own days, so the printed day count is already
// reduced.
IntSummary prdcmdDrCr(const QVector<IntEntry>& lines, const Decimal& opening, const IntParams& p, xmlobj* rep)
{
    QVector<Row> drl;
    for (const IntEntry& e : lines)
        if (!e.amt.isZero()) drl.append({e, false});
    if (!opening.isZero()) drl.append(openingRow(opening, p));
    order(drl);

    const bool debtor = p.kind == IntParams::Kind::Debtor, creditor = p.kind == IntParams::Kind::Creditor;
    const int extra = p.addDay ? 1 : 0;
    Decimal drTotal, crTotal, sales, purchase;
    ExactRatio drAnk, crAnk;
    for (const Row& r : drl) {
        const Decimal amount = r.e.amt.abs();
        int days = daysTo(r.e.date, p.to) + extra;
        const bool debit = r.e.amt.isNegative();
        // The opening balance follows `lessCrOpening` alone, whatever its side or the kind of
        // account. Among the entries, only a debtor's sales on the debit side and a creditor's
        // purchases on the credit side lose credit days.
        const bool less = r.opening ? p.lessCrOpening : debit ? debtor && isSale(p, r) : creditor && isPurchase(p, r);
        if (less) days -= p.crday;
        // Days are not floored at zero: 3000 dated 20 days before the end with 30 credit days
        // gives -10 days and a product of -1000, which lowers that side's total.
        const ExactRatio ank = ratio(amount, days, 30);
        if (debit) {
            drTotal += amount;
            drAnk += ank;
            if (isSale(p, r)) sales += amount;
        } else {
            crTotal += amount;
            crAnk += ank;
            if (isPurchase(p, r)) purchase += amount;
        }
        if (!rep) continue;
        QVariantList cells = {c8toc8(r.e.date), r.opening ? QString() : r.e.bn.left(10), r.opening ? QStringLiteral("#") : r.e.desa.left(10), whole(days),
                              QString(), QString(), QString(), QString()};
        cells[debit ? 4 : 5] = num(amount);
        cells[debit ? 6 : 7] = num(ank);
        rep->writeLine(cells, {QString(), QString(), QString(), QStringLiteral("No_Cell9")});
    }
    const int cmp = sign(minus(drAnk, crAnk));
    const ExactRatio net = size(minus(drAnk, crAnk));
    // Products are in months, so the yearly rate is split by 12: 6000 for 45 days is 9000, and at
    // 12 per cent 9000 x 12 / 1200 = 90. `nodyear` plays no part in the interest here, only in the
    // average days of the closing lines.
    const Decimal interest = charged(net, p.rate, 12).rounded(0);
    const bool before = cmp > 0 ? creditor : debtor;

    IntSummary s;
    s.debit = drTotal;
    s.credit = crTotal;
    s.closing = (crTotal - drTotal).abs();
    s.cd = closingSide(crTotal, drTotal);
    s.rate = p.rate;
    s.interest = interest;
    s.payable = cmp < 0;
    s.tds = s.payable && interest >= Decimal(5000) ? tdsOf(interest) : Decimal();
    if (!rep) return s;
    rep->writeLine({});
    intTotalLine(*rep, {QString(), QString(), QString(), QString(), num(drTotal), num(crTotal), num(drAnk), num(crAnk)});
    const QString label = QStringLiteral("Str_Cell1,1");
    const QStringList st = {label};
    rep->writeLine({QStringLiteral("Net ") + (cmp > 0 ? QStringLiteral("Dr") : QStringLiteral("Cr")) + QStringLiteral(" Product"), QString(), num(net),
                    QString(), QString(), QStringLiteral("Sale Amt"), num(sales)},
                   st);
    rep->writeLine({cmp > 0 ? QStringLiteral("Interest Receivable ") : QStringLiteral("Interest Payable "), QString(), num(interest), QString(), QString(),
                    QStringLiteral("Pur Amt"), num(purchase)},
                   st);
    if (!p.onlyAnk) closingLines(*rep, label, QString(), interest, drTotal, crTotal, debtor ? drTotal : crTotal, p.rate, p.nodyear, before);
    return s;
}

int fifoOpeningDays(const IntParams& p)
{
    // Both end days count, so 1 to 30 April is 30 days. With 45 credit days the result is 0 and
    // not -15, so an opening balance never earns negative interest from this count.
    int days = int(p.from.daysTo(p.to)) + 1;
    if (p.crday != 0 && p.lessCrOpening) days -= p.crday;
    return std::max(0, days);
}

// Charges every entry for its own days up to the closing date, without matching receipts to bills.
// Entries are taken in the order given, unsorted, and the opening balance uses the `openingDays`
// passed in as they stand.
IntSummary fifocmd1(const QVector<IntEntry>& lines, const Decimal& opening, int openingDays, const IntParams& p, xmlobj* rep)
{
    const bool debtor = p.kind == IntParams::Kind::Debtor, creditor = p.kind == IntParams::Kind::Creditor;
    const int extra = p.addDay ? 1 : 0;
    Decimal drTotal, crTotal;
    ExactRatio drInt, crInt;
    // Credits fill columns 2 and 5, debits 3 and 6, for amount and interest. Without a report it
    // does nothing, so the callers below need no check.
    const auto line = [&](const QString& date, const QString& text, const Decimal& amt, bool credit, int days, const ExactRatio& in) {
        if (!rep) return;
        QVariantList cells = {date, text, QString(), QString(), whole(days), QString(), QString()};
        cells[credit ? 2 : 3] = num(amt.abs());
        cells[credit ? 5 : 6] = num(in);
        rep->writeLine(cells);
    };
    if (!opening.isZero()) {
        const bool credit = opening > Decimal();
        const ExactRatio in = ExactRatio::interest(openingDays, p.rate, opening.abs(), p.nodyear);
        if (credit) {
            crTotal += opening;
            crInt += in;
        } else {
            drTotal += opening.abs();
            drInt += in;
        }
        line(dtoc(p.from), QStringLiteral("Opening Balance"), opening, credit, openingDays, in);
    }
    for (const IntEntry& e : lines) {
        int days = daysTo(e.date, p.to);
        const bool credit = e.amt > Decimal();
        // Only a creditor's credits and a debtor's debits have their days adjusted, both for
        // credit days and for the extra day. The result may be negative, and then reduces that
        // side's interest.
        if (credit ? creditor : debtor) days = days - p.crday + extra;
        const ExactRatio in = ExactRatio::interest(days, p.rate, e.amt.abs(), p.nodyear);
        if (credit) {
            crTotal += e.amt;
            crInt += in;
        } else {
            drTotal += e.amt.abs();
            drInt += in;
        }
        line(dtoc(c8tod(e.date)), e.desa, e.amt, credit, days, in);
    }
    // Credit minus debit here, the reverse of the product-wise methods, so a positive net means
    // interest payable.
    const ExactRatio netRatio = minus(crInt, drInt);
    const bool payable = sign(netRatio) > 0;
    // Rounded to the full decimal scale, not to whole units as in the product-wise methods.
    const Decimal net = size(netRatio).rounded(Decimal::kScale);
    IntSummary s;
    s.debit = drTotal;
    s.credit = crTotal;
    s.closing = (crTotal - drTotal).abs();
    s.cd = closingSide(crTotal, drTotal);
    s.rate = p.rate;
    s.interest = net;
    s.payable = payable;
    if (!rep) return s;

    intTotalLine(*rep, {QString(), QStringLiteral("T O T A L"), num(crTotal), num(drTotal), QStringLiteral("    "), num(crInt), num(drInt)});
    // The closing balance is printed in the column of the smaller side, as the figure that evens
    // the two: credits of 500 against debits of 300 put "200.00 Cr" under the debits.
    const QString closingText = padNum(s.closing, 10, 2) + u' ';
    if (crTotal > drTotal) intTotalLine(*rep, {QString(), QStringLiteral("Closing Balance"), QString(), closingText + QStringLiteral("Cr")});
    else if (drTotal > crTotal) intTotalLine(*rep, {QString(), QStringLiteral("Closing Balance"), closingText + QStringLiteral("Dr")});
    else intTotalLine(*rep, {QString(), QStringLiteral("Closing Balance")});
    rep->writeLine({QString(), QStringLiteral("Closing Balance    "), num(s.closing)});
    rep->writeLine({QString(), payable ? QStringLiteral("Interest Payable") : QStringLiteral("Interest Receivable"), num(net)});
    // Credit is positive here, so payable interest is added and receivable interest subtracted. A
    // credit balance of 1000 becomes 1050 with 50 payable or 950 with 50 receivable; a debit
    // balance of 1000 with 50 receivable is -1050, printed as 1050.
    const Decimal total = (crTotal - drTotal) + (payable ? net : -net);
    rep->writeLine({QString(), QStringLiteral("Total"), num(total.abs())});
    // The average is measured against the full total of the side that bears the net interest,
    // opening balance included. If that total or the rate is zero, `perDay` is zero and the
    // average stays zero instead of dividing by it.
    const Decimal base = payable ? crTotal : drTotal;
    const Decimal perDay = ExactRatio::interest(1, p.rate, base, p.nodyear).rounded(Decimal::kScale);
    const Decimal avg = perDay.isZero() ? Decimal() : net / perDay;
    rep->writeLine({QString(), QStringLiteral("A.Days ") + padNum(avg, 6, 2).trimmed() + QStringLiteral(" P.Day Int.") + padNum(perDay, 9, 2).trimmed()});
    return s;
}
