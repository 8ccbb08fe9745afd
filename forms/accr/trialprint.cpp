/*
 * Lays out the trial balance in six styles and writes it through xmlobj. trialReport picks a
 * Layout by style number, loads schedules and accounts from the working tables, reads opening
 * balances and movements from the server where the style needs them, and sorts. It then passes the
 * accounts to writeSingle or writePaired, which place cells through one Writer. Balances are
 * signed throughout: credit is positive and debit negative. When the two sides differ, a
 * difference line is added to the smaller one so that the printed totals agree.
 */
#include "trialprint.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "trialbal.h"
#include "xmlobj.h"
#include <QHash>
#include <algorithm>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// One heading cell: its text and its style code ("style,n" spans n more columns).
struct Head {
    const char* text;
    const char* code;
};

// A print style as data: the page, the columns, the heading rows and how the accounts are laid
// out. Single-column styles list one account a row with `groups` debit/credit pairs (closing;
// opening and closing; opening, transactions and closing); paired styles put credits on the
// left and debits on the right.
struct Layout {
    // Must equal the entry's position in layouts() plus one, because trialReport looks it up by
    // index.
    int style;
    bool landscape;
    bool paired;
    bool grouped;          // headed and ordered by reporting schedule
    bool everyAccount;     // accounts without a balance too (their movements decide)
    int groups;            // amount pairs of single-column styles
    int nameCut, cityCut;  // 0: whole
    const char* nameStyle;
    QVector<int> widths;
    QVector<Head> row1, row2;
    // City Wise of a paired style: its own page and columns.
    bool cityLandscape;
    // Filled only where cityLandscape is true; otherwise City Wise keeps widths and row1.
    QVector<int> cityWidths;
    QVector<Head> cityRow1;
};

// Each heading row has one entry per column. A heading that spans is followed by blank entries for
// the columns it covers: a code ending in ",1" by one blank, in ",2" by two.
const QVector<Layout>& layouts()
{
    static const QVector<Layout> l = {
        {1, false, false, false, false, 1, 0, 0, "Str_Cell8", {40, 200, 100, 90, 90},
         {{"ACCOUNT NAME ", "Str_Colh2-B,1"}, {"", ""}, {"CITY", ""}, {"Dr.AMOUNT", ""}, {"Cr.Amount", ""}}, {}, false, {}, {}},
        {2, false, false, true, false, 1, 0, 0, "Str_Cell8", {40, 200, 100, 90, 90},
         {{"ACCOUNT NAME ", "Str_Colh2-B,1"}, {"", ""}, {"CITY", ""}, {"Dr.AMOUNT", ""}, {"Cr.Amount", ""}}, {}, false, {}, {}},
        {3, false, true, false, false, 1, 30, 0, "Str_Arn-9", {150, 10, 80, 10, 150, 10, 80},
         {{"ACCOUNT NAME ", ""}, {"", ""}, {"AMOUNT", ""}, {" ", ""}, {"ACCOUNT NAME ", ""}, {"", ""}, {"AMOUNT", ""}}, {}, true,
         {150, 80, 80, 10, 150, 80, 80},
         {{"ACCOUNT NAME ", ""}, {"CITY", ""}, {"AMOUNT", ""}, {" ", ""}, {"ACCOUNT NAME ", ""}, {"CITY", ""}, {"AMOUNT", ""}}},
        {4, false, true, true, false, 1, 30, 0, "Str_Arn-9", {10, 150, 80, 10, 10, 150, 80},
         {{" ", ""}, {"ACCOUNT NAME ", ""}, {"AMOUNT", ""}, {" ", ""}, {" ", ""}, {"ACCOUNT NAME ", ""}, {"AMOUNT", ""}}, {}, false, {}, {}},
        {5, true, false, true, true, 2, 0, 0, "Str_Cell8", {40, 200, 100, 90, 90, 90, 90},
         {{"PARTICULAR", "Str_Colh2-B,2"}, {"", ""}, {"", ""}, {"Opening", "Str_Colh2-B,1"}, {"", ""}, {"Closing", "Str_Colh2-B,1"}, {"", ""}},
         {{"ACCOUNT NAME ", "Str_Colh2-B,1"}, {"", ""}, {"CITY", ""}, {"Debit", ""}, {"Credit", ""}, {"Debit", ""}, {"Credit", ""}},
         false, {}, {}},
        {6, true, false, true, true, 3, 0, 10, "Str_Cell8", {15, 200, 100, 80, 80, 80, 80, 80, 80},
         {{"PARTICULAR", "Str_Colh2-B,2"}, {"", ""}, {"", ""}, {"Opening", "Str_Colh2-B,1"}, {"", ""}, {"Transactions", "Str_Colh2-B,1"},
          {"", ""}, {"Closing", "Str_Colh2-B,1"}, {"", ""}},
         {{"ACCOUNT NAME ", "Str_Colh2-B,1"}, {"", ""}, {"CITY", ""}, {"Debit", ""}, {"Credit", ""}, {"Debit", ""}, {"Credit", ""},
          {"Debit", ""}, {"Credit", ""}},
         false, {}, {}},
    };
    return l;
}

// closing and opening are signed, credit positive. A book other than 0 marks the account of a cash
// or bank book, whose movements are read from tcbl instead of zlgr.
struct Acc {
    qint64 id = 0, schedule = 0, book = 0;
    QString name, city;
    Decimal closing, opening, debits, credits;   // debits and credits both positive
};

struct Sched {
    QString name, type;
};

// Zero becomes an invalid value, which Writer::cell skips, so zero amounts print as blanks.
QVariant amount(const Decimal& d) { return d.isZero() ? QVariant() : QVariant::fromValue(d); }
// Splits a signed balance over two columns: -250 gives debit 250 and credit 0, and 250 gives the
// reverse.
Decimal debitOf(const Decimal& bal) { return bal.isNegative() ? -bal : Decimal(); }
Decimal creditOf(const Decimal& bal) { return bal > Decimal() ? bal : Decimal(); }

// Opening, debits and credits of every account from three grouped reads.
bool readMovements(QVector<Acc>& accounts, const QDate& asOn)
{
    Connection* c = Connection::get(ctx().compcn);
    const QStringList sqls = trialMovementSqls(dtos(ctx().dtbegfyr), dtos(asOn));
    struct Move {
        // Same order as the three sums in the SQL: everything before the year's start, then debits
        // and credits since. negative keeps its minus sign.
        Decimal before, negative, positive;
    };
    QHash<qint64, Decimal> openings;
    QHash<qint64, Move> ledger, books;
    // The first read that fails stops the rest, and the accounts are left untouched.
    bool ok = c && c->forEachRow(sqls[0], [&](const RawRow& r) { openings.insert(r.integer(0), r.decimal(1)); }) >= 0 &&
              c->forEachRow(sqls[1], [&](const RawRow& r) { ledger.insert(r.integer(0), {r.decimal(1), r.decimal(2), r.decimal(3)}); }) >= 0 &&
              c->forEachRow(sqls[2], [&](const RawRow& r) { books.insert(r.integer(0), {r.decimal(1), r.decimal(2), r.decimal(3)}); }) >= 0;
    if (!ok) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    for (Acc& a : accounts) {
        // An account without a row in the hash gets zero.
        a.opening = openings.value(a.id);
        if (a.book != 0) {
            // A book's rows are the counter-account's side: a receipt is a debit of the book's account.
            const Move m = books.value(a.book);
            // The sign turns round: receipts of 500 before the start lower opening by 500, which
            // makes it 500 more in debit.
            a.opening -= m.before;
            a.debits = m.positive;
            a.credits = -m.negative;
        } else {
            // Ledger rows already carry the account's own sign, so before is added and only the
            // negative sum is turned positive.
            const Move m = ledger.value(a.id);
            a.opening += m.before;
            a.debits = -m.negative;
            a.credits = m.positive;
        }
    }
    return true;
}

// Holds references to the layout and the report, so both must outlive it. The layouts are static;
// the report belongs to the caller.
class Writer {
public:
    Writer(const Layout& l, bool city, xmlobj& out) : m_l(l), m_city(city), rep(out) {}

    // Sets up the page, columns and headings, and must run once before any cell is written.
    void start(const QDate& asOn)
    {
        // Only a layout with cityLandscape changes its page for City Wise; the widths and the
        // first heading row must then switch together.
        const bool cityPage = m_city && m_l.cityLandscape;
        m_widths = cityPage ? m_l.cityWidths : m_l.widths;
        rep.nocolums = int(m_widths.size());
        rep.pgorient = m_l.landscape || cityPage ? S("Landscape") : S("Portrait");
        rep.colhdngrows = m_l.row2.isEmpty() ? 1 : 2;
        rep.autofitcols = m_l.style == 6;
        // Names printed whole wrap and grow their rows (styles 3 and 4 cut them instead).
        rep.growrows = m_l.style == 1 || m_l.style == 2;
        rep.pg_varclear();
        rep.hdng = S("TRIAL BALANCE AS ON ") + dtoc(asOn);
        for (int i = 0; i < m_widths.size(); ++i) rep.colidx.append({QString::number(i + 1), QString::number(m_widths[i])});
        const QVector<Head>& row1 = cityPage ? m_l.cityRow1 : m_l.row1;
        for (int i = 0; i < row1.size(); ++i) {
            rep.colhdng1[i] = QLatin1String(row1[i].text);
            rep.colhdngs1[i] = QLatin1String(row1[i].code);
        }
        for (int i = 0; i < m_l.row2.size(); ++i) {
            rep.colhdng2[i] = QLatin1String(m_l.row2[i].text);
            rep.colhdngs2[i] = QLatin1String(m_l.row2[i].code);
        }
        rep.pg_head();
    }
    // One cell of the current row.
    void cell(int col, const QVariant& v, const QString& style = {}, int merge = 0)
    {
        // An invalid value writes nothing, not even its style.
        if (v.isValid()) rep.setvalue(rep.lastaddrow, col, v, style, merge);
    }
    void next() { rep.newline(); }
    // The total line: a text in the name cell (spanning `merge` more), the amounts in the
    // writer's total style, every other cell of the row in it too.
    void total(QHash<int, QVariant> cells, int nameCol, int merge)
    {
        // Steps over the columns a merged cell covers: with nameCol 1 and merge 1, the cell at 1
        // spans 1 and 2, and the next one written is 3.
        for (int c = 1; c <= rep.nocolums; ++c) {
            const int span = c == nameCol ? merge : 0;
            rep.setvalue(rep.lastaddrow, c, cells.value(c, QString()), S("Footer"), span);
            c += span;
        }
        next();
    }

    const Layout& m_l;
    bool m_city;
    QVector<int> m_widths;
    xmlobj& rep;
};

QString cut(const QString& s, int n) { return n > 0 ? s.left(n) : s; }

// Styles 1, 2, 5 and 6.
void writeSingle(Writer& w, const QVector<Acc>& accounts, const QHash<qint64, Sched>& schedules)
{
    const Layout& l = w.m_l;
    // First closing column: 4, 6 or 8 for one, two or three amount pairs, with the credit column
    // right after it.
    const int closeDr = 4 + 2 * (l.groups - 1);
    Decimal drTotal, crTotal, movedDr, movedCr;
    // The order must follow the columns from 4 on; the rows and the subtotals both use it by
    // index.
    auto amounts = [&](const Acc& a) {
        QVector<Decimal> v;
        if (l.groups >= 2) v << debitOf(a.opening) << creditOf(a.opening);
        if (l.groups == 3) v << a.debits << a.credits;
        v << debitOf(a.closing) << creditOf(a.closing);
        return v;
    };
    QVector<Decimal> sub;
    for (int i = 0; i < accounts.size(); ++i) {
        const Acc& a = accounts[i];
        // Groups are found by comparing neighbours, so the accounts must arrive sorted by
        // schedule.
        const bool first = i == 0 || accounts[i - 1].schedule != a.schedule;
        const bool last = i + 1 == accounts.size() || accounts[i + 1].schedule != a.schedule;
        if (l.grouped && first) {
            w.cell(1, schedules.value(a.schedule).name.trimmed(), S("Str_Cell3"), 1);
            w.next();
            // One running sum per amount column, started afresh for each schedule.
            sub = QVector<Decimal>(2 * l.groups);
        }
        const QVector<Decimal> v = amounts(a);
        // An account whose amounts are all zero gets no row. In the opening styles, one with a
        // zero closing balance still prints if another amount is not zero.
        const bool shown = std::any_of(v.cbegin(), v.cend(), [](const Decimal& d) { return !d.isZero(); });
        if (shown) {
            w.cell(2, a.name.trimmed(), QLatin1String(l.nameStyle));
            w.cell(3, cut(a.city.trimmed(), l.cityCut), l.style == 6 ? S("Str_Cell8") : QString());
            for (int k = 0; k < v.size(); ++k) w.cell(4 + k, amount(v[k]));
            w.next();
            // The grand totals count closing balances only; the movement totals are kept
            // separately for the three-pair style.
            drTotal += debitOf(a.closing);
            crTotal += creditOf(a.closing);
            if (l.groups == 3) {
                movedDr += a.debits;
                movedCr += a.credits;
            }
            if (l.grouped)
                for (int k = 0; k < v.size(); ++k) sub[k] += v[k];
        }
        if (l.grouped && last) {
            w.cell(2, S("Sub Total...."), S("Str_Cell3"));
            for (int k = 0; k < sub.size(); ++k) w.cell(4 + k, amount(sub[k]), S("No_Colh1-B"));
            w.next();
        }
    }
    if (drTotal != crTotal) {
        const Decimal diff = (drTotal - crTotal).abs();
        w.cell(2, S("Difference In Trial Balance"), QLatin1String(l.nameStyle));
        // The difference goes to the smaller side: debits 900 and credits 1000 put 100 in the
        // debit column, and both totals become 1000.
        w.cell(drTotal < crTotal ? closeDr : closeDr + 1, amount(diff));
        w.next();
        (drTotal < crTotal ? drTotal : crTotal) += diff;
    }
    QHash<int, QVariant> cells{{1, S("GRAND TOTAL")}, {closeDr, amount(drTotal)}, {closeDr + 1, amount(crTotal)}};
    if (l.groups == 3) {
        // Columns 6 and 7 hold the transactions in the three-pair style. Opening columns get no
        // grand total.
        cells.insert(6, amount(movedDr));
        cells.insert(7, amount(movedCr));
    }
    w.total(cells, 1, 1);
}

// Styles 3 and 4: credits on the left, debits on the right, paired row by row.
void writePaired(Writer& w, const QVector<Acc>& credits, const QVector<Acc>& debits, const QHash<qint64, Sched>& schedules)
{
    const Layout& l = w.m_l;
    struct Entry {
        QString name, city;
        Decimal amt;
        bool heading = false;
    };
    // Flattens one side into printable lines, adding a heading line wherever the schedule changes.
    // Headings carry a zero amount, so they do not affect the totals, and debit balances are made
    // positive.
    auto side = [&](const QVector<Acc>& list) {
        QVector<Entry> out;
        for (int i = 0; i < list.size(); ++i) {
            if (l.grouped && (i == 0 || list[i - 1].schedule != list[i].schedule))
                out.append({cut(schedules.value(list[i].schedule).name.trimmed(), 30), QString(), Decimal(), true});
            out.append({cut(list[i].name.trimmed(), l.nameCut), w.m_city ? list[i].city.trimmed() : QString(), list[i].closing.abs(), false});
        }
        return out;
    };
    const QVector<Entry> left = side(credits), right = side(debits);
    // Style 3: name, city, amount at 1-3 and 5-7; style 4: name and amount at 2-3 and 6-7.
    const int nameAt[2] = {l.grouped ? 2 : 1, l.grouped ? 6 : 5};
    auto put = [&](int s, const Entry& e) {
        if (e.heading) {
            // The heading starts in the narrow column before the name and spans into it.
            w.cell(nameAt[s] - 1, e.name, S("Str_Ar-N-B-10"), 1);
            return;
        }
        w.cell(nameAt[s], e.name, QLatin1String(l.nameStyle));
        if (!l.grouped) w.cell(nameAt[s] + 1, e.city.isEmpty() ? QVariant() : QVariant(e.city), QLatin1String(l.nameStyle));
        w.cell(nameAt[s] + (l.grouped ? 1 : 2), amount(e.amt));
    };
    Decimal totals[2];
    for (const Entry& e : left) totals[0] += e.amt;
    for (const Entry& e : right) totals[1] += e.amt;
    // The sides are independent lists that merely share rows; when one runs out, its cells stay
    // blank.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        if (i < left.size()) put(0, left[i]);
        if (i < right.size()) put(1, right[i]);
        w.next();
    }
    // Leaves an empty row before the difference or the totals.
    w.next();
    if (totals[0] != totals[1]) {
        // 0 is the credit side on the left, 1 the debit side on the right.
        const int shortSide = totals[0] < totals[1] ? 0 : 1;
        const Decimal diff = (totals[0] - totals[1]).abs();
        put(shortSide, {S("Difference In Trial Balance"), QString(), diff, false});
        w.next();
        totals[shortSide] += diff;
    }
    const int amountAt[2] = {nameAt[0] + (l.grouped ? 1 : 2), nameAt[1] + (l.grouped ? 1 : 2)};
    // No column is numbered 0, so passing 0 as the name column means nothing is merged.
    w.total({{nameAt[0], S("TOTAL")}, {amountAt[0], amount(totals[0])}, {nameAt[1], S("TOTAL")}, {amountAt[1], amount(totals[1])}}, 0, 0);
}

} // namespace

// Returns three statements in the order readMovements expects: openings, ledger and books. In
// moves, %1 is the start date and %2 the date column. Rows before the start go into the first sum,
// later ones up to asOn8 into the second or third by sign, and rows after asOn8 are left out.
QStringList trialMovementSqls(const QString& begin8, const QString& asOn8)
{
    const QString moves = S("SUM(IF(%2<%1, amt, 0)), SUM(IF(%2>=%1 AND amt<0, amt, 0)), SUM(IF(%2>=%1 AND amt>0, amt, 0))");
    return {S("SELECT id, SUM(opbal) FROM tmas GROUP BY id"),
            S("SELECT id_mas, %1 FROM zlgr WHERE date<=%2 GROUP BY id_mas").arg(moves.arg(sqlq(begin8), S("date")), sqlq(asOn8)),
            S("SELECT id_mbook, %1 FROM tcbl WHERE date<=%2 GROUP BY id_mbook").arg(moves.arg(sqlq(begin8), S("date")), sqlq(asOn8))};
}

// Fills rep but does not show it. Returns false for an unknown style, missing working tables or a
// failed movement read, each before anything is written to rep.
bool trialReport(TrialWorkTables& tables, int style, bool cityWise, const QDate& asOn, xmlobj& rep)
{
    if (style < 1 || style > int(layouts().size())) return false;
    const Layout& l = layouts()[style - 1];
    ResultSet* mas = tables.mas();
    ResultSet* msch = tables.msch();
    if (!mas || !msch) return false;

    QHash<qint64, Sched> schedules;
    msch->forEachRow({msch->columnIndex(S("id")), msch->columnIndex(S("name")), msch->columnIndex(S("type"))},
                     [&](const QVariantList& v) { schedules.insert(v[0].toLongLong(), {v[1].toString(), v[2].toString().trimmed()}); });
    QVector<Acc> accounts;
    mas->forEachRow({mas->columnIndex(S("id")), mas->columnIndex(S("id_asch")), mas->columnIndex(S("id_mbook")), mas->columnIndex(S("name")),
                     mas->columnIndex(S("city")), mas->columnIndex(S("clbal"))},
                    [&](const QVariantList& v) {
                        Acc a;
                        a.id = v[0].toLongLong();
                        a.schedule = v[1].toLongLong();
                        a.book = v[2].toLongLong();
                        a.name = v[3].toString();
                        a.city = v[4].toString();
                        // Rounded before the zero test, so a balance of 0.004 counts as none.
                        a.closing = numOf(v[5]).rounded(2);
                        if (l.everyAccount || !a.closing.isZero()) accounts << a;
                    });
    // Must follow the load, because it fills in the accounts already collected.
    if (l.everyAccount && !readMovements(accounts, asOn)) return false;

    const bool city = cityWise;
    // The id settles equal names, which keeps the order the same from one print to the next.
    auto byName = [](const Acc& a, const Acc& b) {
        const int n = QString::compare(a.name.trimmed(), b.name.trimmed());
        return n != 0 ? n < 0 : a.id < b.id;
    };
    // Single-column styles put the schedule type first; paired styles start from the schedule
    // name. The id is compared after the name so that two schedules with the same name do not mix,
    // since the writers start a new group whenever the id changes. City Wise then orders by city
    // within the schedule.
    auto bySchedule = [&](const Acc& a, const Acc& b) {
        const Sched& x = schedules[a.schedule];
        const Sched& y = schedules[b.schedule];
        if (!l.paired && x.type != y.type) return x.type < y.type;
        if (x.name.trimmed() != y.name.trimmed()) return x.name.trimmed() < y.name.trimmed();
        if (a.schedule != b.schedule) return a.schedule < b.schedule;
        if (city && a.city.trimmed() != b.city.trimmed()) return a.city.trimmed() < b.city.trimmed();
        return byName(a, b);
    };
    Writer w(l, cityWise, rep);
    w.start(asOn);
    if (l.paired) {
        QVector<Acc> credits, debits;
        // Paired styles have already dropped zero balances, so everything not above zero here is a
        // debit.
        for (const Acc& a : accounts) (a.closing > Decimal() ? credits : debits) << a;
        for (QVector<Acc>* side : {&credits, &debits}) {
            if (l.grouped) std::stable_sort(side->begin(), side->end(), bySchedule);
            else std::stable_sort(side->begin(), side->end(), byName);
        }
        writePaired(w, credits, debits, schedules);
    } else {
        if (l.grouped) std::stable_sort(accounts.begin(), accounts.end(), bySchedule);
        else std::stable_sort(accounts.begin(), accounts.end(), byName);
        writeSingle(w, accounts, schedules);
    }
    return true;
}

// file, when given, receives the report's name even if showing it failed; it is left unchanged
// when the report could not be built.
bool printTrialBalance(TrialWorkTables& tables, int style, bool cityWise, const QDate& asOn, QString* file)
{
    xmlobj rep;
    if (!trialReport(tables, style, cityWise, asOn, rep)) return false;
    const bool shown = rep.xmlshow();
    if (file) *file = rep.XMLNAME;
    return shown;
}
