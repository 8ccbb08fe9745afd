/*
 * Places schedules on the two sides of one final statement by type letter and sign of balance, and
 * closes the sides with a result line. build() first sums the gross and net results over all
 * schedules, then fills and sorts both sides, and then follows one of two closing branches: the
 * screen returns from its own, the print runs on to the last. Debits stand on the left in the
 * trading and the profit and loss account, but on the right in the balance sheet.
 */
#include "finalacc.h"
#include <algorithm>

namespace finalacc {

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// An order of 0 sorts after 1 to 98, level with a real 99 and before 100.
int orderKey(int ord) { return ord == 0 ? 99 : ord; }

// At equal order, a schedule without an annexure mark comes before the marked ones, since an empty
// text sorts first.
bool before(const ScheduleIn& a, const ScheduleIn& b)
{
    const int oa = orderKey(a.ord), ob = orderKey(b.ord);
    if (oa != ob) return oa < ob;
    const QString ma = a.anex.trimmed(), mb = b.anex.trimmed();
    if (ma != mb) return ma < mb;
    return a.name.trimmed() < b.name.trimmed();
}

// The side a schedule stands on: -1 left, 1 right, 0 none.
int sideOf(const ScheduleIn& s, Statement st)
{
    if (s.balance.isZero()) return 0;
    // A blank type becomes a null character, which matches no statement, so the schedule is left
    // out.
    const QChar t = s.type.trimmed().isEmpty() ? QChar() : s.type.trimmed().at(0);
    switch (st) {
    case Statement::Trading:
        return t == u'C' ? (s.balance.isNegative() ? -1 : 1) : 0;
    case Statement::ProfitLoss:
        return t == u'D' ? (s.balance.isNegative() ? -1 : 1) : 0;
    case Statement::BalanceSheet:
        // The sign picks the side, not the letter: a schedule of type A with a balance of 500
        // stands left, with -500 right.
        return t == u'A' || t == u'B' ? (s.balance.isPositive() ? -1 : 1) : 0;
    }
    return 0;
}

Line lineOf(const char* label, const Decimal& amount, bool left)
{
    Line l;
    l.label = S(label);
    l.amount = amount;
    l.left = left;
    return l;
}

} // namespace

Statement statementOf(const QString& lsch)
{
    const QString c = lsch.trimmed();
    if (c == u"D") return Statement::ProfitLoss;
    if (c == u"A") return Statement::BalanceSheet;
    return Statement::Trading;
}

QString leftCode(Statement s) { return s == Statement::ProfitLoss ? S("D") : s == Statement::BalanceSheet ? S("A") : S("C"); }
QString rightCode(Statement s) { return s == Statement::ProfitLoss ? S("D") : s == Statement::BalanceSheet ? S("B") : S("C"); }

Result build(const QVector<ScheduleIn>& schedules, const QVector<AccountIn>& accounts, Statement st, Mode mode)
{
    Result r;
    // Taken over all schedules, whichever statement is built, because the later statements carry
    // these results. C schedules of 1000 and -700 and a D schedule of -100 give gross 300 and net
    // 200.
    for (const ScheduleIn& s : schedules) {
        const QString t = s.type.trimmed().left(1);
        if (t == u"C") r.gross += s.balance;
        if (t == u"C" || t == u"D") r.net += s.balance;
    }

    // Index 0 is the left side and 1 the right, here and in `sum`.
    QVector<ScheduleIn> sides[2];
    for (const ScheduleIn& s : schedules)
        if (const int side = sideOf(s, st)) sides[side < 0 ? 0 : 1] << s;
    Decimal sum[2];
    for (int k = 0; k < 2; ++k) {
        std::stable_sort(sides[k].begin(), sides[k].end(), before);
        // The print signs an account so that a balance of its side's own kind is positive.
        const bool ownIsDebit = (k == 0) != (st == Statement::BalanceSheet);
        QVector<Row>& out = k == 0 ? r.left : r.right;
        for (const ScheduleIn& s : sides[k]) {
            Row row;
            row.id = s.id;
            row.name = mode == Mode::Print ? s.name.trimmed().left(30) : s.name.trimmed();
            row.anex = s.anex.trimmed();
            row.amount = s.balance.abs();
            sum[k] += row.amount;
            out << row;
            if (mode != Mode::Print || !row.anex.isEmpty()) continue;
            QVector<const AccountIn*> own;
            for (const AccountIn& a : accounts)
                if (a.schedule == s.id && !a.balance.isZero()) own << &a;
            std::stable_sort(own.begin(), own.end(), [](const AccountIn* a, const AccountIn* b) {
                const QString na = a->name.trimmed(), nb = b->name.trimmed();
                return na != nb ? na < nb : a->city.trimmed() < b->city.trimmed();
            });
            for (const AccountIn* a : own) {
                Row ar;
                ar.id = s.id;
                ar.name = a->name.trimmed().left(30);
                // On the left of the trading account a debit balance of -250 prints as 250, and a
                // credit of 40 among them as -40.
                ar.amount = ownIsDebit ? -a->balance : a->balance;
                ar.account = true;
                // Account rows only break down the schedule's amount, which is already in sum[k];
                // adding them too would count it twice.
                out << ar;
            }
        }
    }
    Decimal L = sum[0], R = sum[1];

    if (mode == Mode::Screen) {
        switch (st) {
        case Statement::Trading: {
            // Right less left is credits less debits, so above 0 is a profit. An exact zero still
            // shows a gross loss of 0 here, while the print shows no result line for it.
            const Decimal g = R - L;
            r.result = g.isPositive() ? lineOf("GROSS PROFIT", g, true) : lineOf("GROSS LOSS", g.abs(), false);
            r.leftTotal = r.rightTotal = std::max(L, R);
            break;
        }
        case Statement::ProfitLoss: {
            // A gross of zero is carried as a profit on the right; the print carries it as a loss
            // on the left. With gross 300 and expenses of 100, R becomes 300, the net profit is
            // 200 and both totals are 300.
            if (r.gross.isNegative()) {
                r.carried = lineOf("GROSS LOSS", r.gross.abs(), true);
                L += r.gross.abs();
            } else {
                r.carried = lineOf("GROSS PROFIT", r.gross, false);
                R += r.gross;
            }
            const Decimal n = R - L;
            r.result = n.isPositive() ? lineOf("NET PROFIT", n, true) : lineOf("NET LOSS", n.abs(), false);
            r.leftTotal = n.isPositive() ? L + n : L;
            r.rightTotal = n.isPositive() ? R : R + n.abs();
            break;
        }
        case Statement::BalanceSheet: {
            if (r.net.isPositive()) {
                r.carried = lineOf("NET PROFIT", r.net, true);
                L += r.net;
            } else if (r.net.isNegative()) {
                r.carried = lineOf("NET LOSS", r.net.abs(), false);
                R += r.net.abs();
            }
            // With the net result added, this equals the sum of all A, B, C and D balances, so a
            // line appears only when those do not cancel out. It goes to the smaller side.
            const Decimal d = L - R;
            if (!d.isZero()) r.result = lineOf("DIFFERENCE IN BALANCE SHEET", d.abs(), d.isNegative());
            r.leftTotal = r.rightTotal = std::max(L, R);
            break;
        }
        }
        return r;
    }

    // The print: the profit and loss account opens with the gross result, which counts to its
    // side; a balance sheet's difference takes the whole gap, with no net result line.
    Decimal c = L - R;
    switch (st) {
    case Statement::Trading:
        if (c.isPositive()) r.result = lineOf("GROSS LOSS", c, false);
        else if (c.isNegative()) r.result = lineOf("GROSS PROFIT", c.abs(), true);
        break;
    case Statement::ProfitLoss:
        if (r.gross.isPositive()) {
            r.carried = lineOf("GROSS PROFIT", r.gross, false);
            R += r.gross;
        } else {
            r.carried = lineOf("GROSS LOSS", r.gross.abs(), true);
            r.carried.emptyAmount = r.gross.isZero();
            L += r.gross.abs();
        }
        // Taken again because the carried gross has just changed one of the sides; the value from
        // before the switch would leave it out.
        c = L - R;
        if (c.isPositive()) r.result = lineOf("NET LOSS", c, false);
        else if (c.isNegative()) r.result = lineOf("NET PROFIT", c.abs(), true);
        break;
    case Statement::BalanceSheet:
        if (c.isPositive()) r.result = lineOf("DIFFERENCE IN BALANCE SHEET", c, false);
        else if (c.isNegative()) r.result = lineOf("DIFFERENCE IN BALANCE SHEET", c.abs(), true);
        break;
    }
    // The closing line fills the gap on the smaller side, so the larger side is the total of both.
    r.leftTotal = r.rightTotal = std::max(L, R);
    return r;
}

} // namespace finalacc
