/*
 * Offers a menu of felt reports and builds five of them as workbooks from SQL totals. A run goes
 * through the same steps in each report: the rows are fetched into a local vector, an error or an
 * empty result ends the run, startReport resets m_rep and writes its heads, the rows and totals
 * follow, and showReport opens the result. The two summaries share summarize for their group
 * totals, while the party reports add up in their own loops. The menu finds its screens by path
 * text, so the paths in menuOptions and in registerFeltFinishReportScreens must agree.
 */
#include "fltrpts.h"
#include "connection.h"
#include "dates.h"
#include "schedules.h"
#include "decimal.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QButtonGroup>
#include <QHBoxLayout>
#include <unordered_map>
#include <vector>

namespace feltreports {

const QString kErrorTitle = QStringLiteral("ZAV::Error");

ReportMenu::Options menuOptions()
{
    // The module joined to its folder is the path a screen is registered under, so "fltrpts_sale"
    // becomes forms\invr\fltrpts_sale. Rename a screen here and in its registerScreen call
    // together, or the button no longer leads to it.
    auto b = [](const char* caption, const char* module) {
        return ReportButton{QString::fromLatin1(caption), QStringLiteral("forms\\invr\\") + QLatin1String(module), {}, {}};
    };
    ReportMenu::Options o;
    o.objectName = QStringLiteral("fltrpts");
    o.caption = QStringLiteral("Felt Finish Reports");
    o.buttons = {
        b("Felt Wise Summary", "fltrpts_feltsumm"),
        b("Party Product Wise Summary", "fltrpts_partyprd"),
        b("Discount Register", "fltrpts_discreg"),
        b("Claim Register", "fltrpts_claimreg"),
        b("Felt/Party/Product Wise Summary", "fltrpts_fltmasprd"),
        b("Party Sales with 4 year projection", "fltrpts_saleproj"),
        b("Party Sales / Purchase", "fltrpts_sale"),
        b("Party Wise Discount Summary", "fltrpts_discsum"),
    };
    return o;
}

// The summaries test no range on View (an inverted one selects nothing); the party reports
// refuse it with their own words.
ReportScreen::Options summaryOptions(const char* name, const char* caption)
{
    ReportScreen::Options o;
    o.objectName = QLatin1String(name);
    o.caption = QLatin1String(caption);
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = kErrorTitle;
    return o;
}

// Starts from the summary options and then overrides them, so the later assignment of emptyMessage
// is the one that counts. Of the reports here only fltrpts_discsum passes true for print.
ReportScreen::Options partyOptions(const char* name, const char* caption, bool print)
{
    ReportScreen::Options o = summaryOptions(name, caption);
    o.printButton = print;
    o.rangeMessage = QStringLiteral("Date range is invalid");
    o.rangeTitle = kErrorTitle;
    o.emptyMessage = QStringLiteral("No Transction");
    return o;
}

// A number box in a row of its own that keeps room around it for its Setup button.
txt* numberBox(QWidget* parent, const char* name, int digits, const Decimal& start, QWidget** row)
{
    *row = new QWidget(parent);
    // The box is a child of *row, which is why the row is made first and handed back through the
    // pointer. The caller puts the row on the screen with addRow and keeps the returned box to
    // read the number later.
    auto* box = new txt(QLatin1String(name), *row, txt::Type::Number);
    box->setDecimals(2);
    box->setNumberRule(digits, false);
    box->setValue(QVariant::fromValue(start));
    box->setFixedWidth(140);
    auto* layout = new QHBoxLayout(*row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(box);
    layout->addSpacing(txtbtn::room(box->font()));
    layout->addStretch(1);
    return box;
}

// The variant must hold a Decimal, as numberBox stores it. QVariant gives a default-made Decimal
// for a content it can't convert, with no error.
Decimal boxValue(const txt* box) { return box->value().value<Decimal>(); }

// BETWEEN takes in both end days. The dates are compared as the text dtos makes, so the column
// compared with it must hold dates in the same form.
QString between(const ReportScreen& s)
{
    return QStringLiteral("BETWEEN %1 AND %2").arg(sqlq(dtos(s.fromDate())), sqlq(dtos(s.toDate())));
}

QString text(const RawRow& r, unsigned i) { return r.text(i); }
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// The heading is a bare pointer and isn't copied here, so it must outlive the startReport call, as
// string literals do. The width counts for the summaries only, since party reports use 150 for
// every column.
struct Column {
    const char* heading;
    int width;
};

// A report's columns, headings and titles; the summaries keep the writer's page set-up
// (portrait, A4, fixed widths, rows down to the headings as titles), the party reports are
// landscape on legal paper with every column fitted from 150.
void startReport(xmlobj& rep, const std::vector<Column>& cols, const QString& title, const QString& second, bool party,
                 const QString& third = {}, const QStringList& headings2 = {})
{
    // Assigning a fresh xmlobj drops the previous report with all its cells and settings, so
    // nothing carries over from an earlier run. Callers therefore come here only once they have
    // rows to write.
    rep = xmlobj();
    rep.nocolums = int(cols.size());
    rep.colhdngrows = headings2.isEmpty() ? 1 : 2;
    if (party) {
        rep.pgorient = QStringLiteral("Landscape");
        rep.page = 5;
        rep.autofitcols = true;
    }
    // The headings below are set by index, so colhdng1 and colhdng2 must already have an entry for
    // each column by then, while colidx is appended to. The titles have to be in place before
    // pg_head, which is the last step.
    rep.pg_varclear();
    for (int i = 0; i < int(cols.size()); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(party ? 150 : cols[size_t(i)].width)});
        rep.colhdng1[i] = QLatin1String(cols[size_t(i)].heading);
        if (i < headings2.size()) rep.colhdng2[i] = headings2[i];
    }
    rep.hdng = title;
    rep.hdng1 = second;
    rep.hdng2 = third;
    rep.pg_head();
}

// Writes a totals line from the first column on. Cells left off the end stay empty and cells
// beyond the width of the row are dropped.
void totalLine(xmlobj& rep, const QVariantList& cells)
{
    // The buffer has to be cleared first because fltrpts_sale sets its rows directly in xmlrow1.
    // Its totals line gives eight cells of ten, so without this the closing balance and its mark
    // from the last party would stand in the totals.
    rep.clearList(rep.xmlrow1);
    for (int i = 0; i < cells.size() && i < rep.xmlrow1.size(); ++i) rep.xmlrow1[i] = cells[i];
    rep.nolnprint = 1;
    rep.pg_ftline();
}

void emptyLine(xmlobj& rep) { rep.writeLine({}); }

// "Less Disc 6.50%": the percentage with two decimals, fewer when it would pass five characters.
QString lessDisc(const Decimal& percent)
{
    // For 6.5 the first try, "6.50", has four characters and is kept. For 100 the try "100.00" has
    // six, so "100.0" with five is taken. A number still too long without decimals is used as it
    // is.
    QString p;
    for (int d = 2; d >= 0; --d) {
        p = percent.toString(d);
        if (p.size() <= 5) break;
    }
    return QStringLiteral("Less Disc ") + p + u'%';
}

QString periodOf(const ReportScreen& s) { return s.period(PeriodStyle::AsOnOrFromUpto); }

// The rows of a summary, those of one group (felt or party) adjacent: `line` writes a row, told
// whether it opens its group; `end` gets the group's than and amount after its last row. Gives
// the than and amount of all rows.
template <typename Row, typename Line, typename End>
std::pair<Decimal, Decimal> summarize(const std::vector<Row>& rows, Line line, End end)
{
    // A group is found by comparing a row with its neighbours, so a group whose rows aren't
    // adjacent would get several totals. With groups 7, 7, 9 `line` is told true, false, true, and
    // `end` runs after the second and the third row. No rows give two zero totals and no calls.
    Decimal groupPcs, groupAmt, pcs, amt;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        line(row, i == 0 || rows[i - 1].group != row.group);
        groupPcs += row.pcs;
        groupAmt += row.amt;
        pcs += row.pcs;
        amt += row.amt;
        if (i + 1 == rows.size() || rows[i + 1].group != row.group) {
            end(groupPcs, groupAmt);
            // Only the group sums start again from zero; pcs and amt run on to become the grand
            // total.
            groupPcs = groupAmt = Decimal();
        }
    }
    return {pcs, amt};
}

} // namespace feltreports

using namespace feltreports;

fltrpts::fltrpts(QWidget* parent) : ReportMenu(menuOptions(), parent) { setWindowFlag(Qt::WindowCloseButtonHint, false); }

// ---- felt-wise summary ----

fltrpts_feltsumm::fltrpts_feltsumm(QWidget* parent) : FeltWorkbookScreen(summaryOptions("fltrpts_feltsumm", "Felt Wise Summary"), parent)
{
    QWidget* row;
    // The discount starts at 6.5 percent and can be changed before each run. It is used only in
    // the discount lines and isn't part of the statement.
    m_disc = numberBox(this, "discper", 3, Decimal::fromString(u"6.5"), &row);
    addRow(QStringLiteral("Discount %"), row);
}

ReportScreen::Outcome fltrpts_feltsumm::run(bool)
{
    struct Row {
        // Groups are told apart by id and not by name, so two accounts of the same name keep
        // separate totals.
        qint64 group;   // the felt account
        QString name;
        Decimal price, pcs, amt;
    };
    // Gives one row for each felt and rate. MIN(m.name) only makes the name usable in a grouped
    // statement, since all rows of one id have the same name. Ordering by id after the name keeps
    // the rows of a felt together even when two felts share a name, which summarize relies on.
    const QString sql = QStringLiteral("SELECT l.id_masfelt, MIN(m.name), l.price, SUM(l.pcs), SUM(l.amt) FROM tftrpt l "
                                       "JOIN mas m ON m.id = l.id_masfelt WHERE l.date %1 GROUP BY l.id_masfelt, l.price "
                                       "ORDER BY MIN(m.name), l.id_masfelt, l.price")
                            .arg(between(*this));
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) { rows.push_back({r.integer(0), text(r, 1), r.decimal(2), r.decimal(3), r.decimal(4)}); }))
        return Outcome::Failed;
    // This return and the failed one above come before startReport, so the workbook of an earlier
    // run stays in m_rep.
    if (rows.empty()) return Outcome::Empty;

    const Decimal percent = boxValue(m_disc);
    startReport(m_rep, {{"NAME OF FELT", 200}, {"THAN", 100}, {"RATE", 100}, {"AMOUNT", 100}}, QStringLiteral("Felt Wise Summary"),
                period(PeriodStyle::FromTo), false);
    // The felt's discount is whole rupees; the grand total's is not rounded.
    auto discountRows = [this, &percent](const QString& first, const Decimal& pcs, const Decimal& amt, bool whole) {
        // An amount of 1250 at 6.5 percent gives 81.25, which becomes 81 for a felt and leaves
        // 1169 net. Two such felts show 81 each, but the grand total works on 2500 and shows
        // 162.5, so it needn't equal the sum of the felts' discounts.
        const Decimal disc = whole ? (amt * percent).dividedBy(Decimal(100), 0) : amt * percent / Decimal(100);
        totalLine(m_rep, {first, num(pcs), QString(), num(amt)});
        totalLine(m_rep, {lessDisc(percent), QString(), QString(), num(disc)});
        totalLine(m_rep, {QStringLiteral("Net Amt"), QString(), QString(), num(amt - disc)});
        emptyLine(m_rep);
    };
    // The felt's name is printed on its first rate only. The pair that comes back holds the sums
    // over all felts, which the grand total then uses.
    const auto [pcs, amt] = summarize(
        rows, [this](const Row& row, bool first) { m_rep.writeLine({first ? row.name : QString(), num(row.pcs), num(row.price), num(row.amt)}); },
        [&discountRows](const Decimal& feltPcs, const Decimal& feltAmt) { discountRows(QStringLiteral("Total"), feltPcs, feltAmt, true); });
    discountRows(QStringLiteral("Grand Total"), pcs, amt, false);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- party/product-wise summary ----

fltrpts_partyprd::fltrpts_partyprd(QWidget* parent)
    : FeltWorkbookScreen(summaryOptions("fltrpts_partyprd", "Party/Product Wise Summary"), parent)
{
}

ReportScreen::Outcome fltrpts_partyprd::run(bool)
{
    struct Row {
        qint64 group;   // the party
        QString name, product;
        Decimal price, pcs, amt;
    };
    // The product id is part of the grouping, so two products with the same name stay on separate
    // rows. Both joins are inner joins: a line whose party or product has no master record is
    // missing from the rows and so from the totals as well.
    const QString sql = QStringLiteral("SELECT l.id_mas, MIN(m.name), MIN(p.name), l.price, SUM(l.pcs), SUM(l.amt) FROM tftrpt l "
                                       "JOIN mas m ON m.id = l.id_mas JOIN mprd p ON p.id = l.id_mprd WHERE l.date %1 "
                                       "GROUP BY l.id_mas, l.id_mprd, l.price ORDER BY MIN(m.name), l.id_mas, MIN(p.name), l.id_mprd, l.price")
                            .arg(between(*this));
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) {
            rows.push_back({r.integer(0), text(r, 1), text(r, 2), r.decimal(3), r.decimal(4), r.decimal(5)});
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    startReport(m_rep, {{"NAME OF PARTY", 150}, {"PRODUCT", 100}, {"THAN", 80}, {"RATE", 80}, {"AMOUNT", 100}},
                QStringLiteral("Party/Product Wise Summary"), period(PeriodStyle::FromTo), false);
    const auto [pcs, amt] = summarize(
        rows,
        [this](const Row& row, bool first) {
            m_rep.writeLine({first ? row.name : QString(), row.product, num(row.pcs), num(row.price), num(row.amt)});
        },
        [this](const Decimal& partyPcs, const Decimal& partyAmt) {
            totalLine(m_rep, {QStringLiteral("Total"), QString(), num(partyPcs), QString(), num(partyAmt)});
            emptyLine(m_rep);
        });
    totalLine(m_rep, {QStringLiteral("Grand Total"), QString(), num(pcs), QString(), num(amt)});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- party sales with a four-year projection ----

fltrpts_saleproj::fltrpts_saleproj(QWidget* parent)
    : FeltWorkbookScreen(partyOptions("fltrpts_saleproj", "Party Sales with 4 year projection", false), parent)
{
    QWidget *amount, *percent;
    m_amt = numberBox(this, "amt", 9, Decimal(), &amount);
    m_prcnt = numberBox(this, "prcnt", 2, Decimal(), &percent);
    addRow(QStringLiteral("Amount"), amount);
    addRow(QStringLiteral("% Incr. per year"), percent);
}

ReportScreen::Outcome fltrpts_saleproj::run(bool)
{
    struct Row {
        QString name, add1, rstno, pan;
        Decimal sales;
    };
    // Rounding comes first so that the statement and the second title use the same whole figure.
    // The box starts at zero, which lists every party whose net sales aren't negative.
    const Decimal limit = boxValue(m_amt).rounded(0);
    const Decimal percent = boxValue(m_prcnt);
    // The limit is tested in HAVING, on the party's sum for the whole period and not on single
    // bills. The names are joined only to the parties that pass it.
    const QString sql = QStringLiteral("SELECT m.name, m.add1, m.rstno, m.pan, s.sales FROM (SELECT id_mas, SUM(netamt - lstamt - roamt) AS sales "
                                       "FROM tslsh WHERE date %1 GROUP BY id_mas HAVING SUM(netamt - lstamt - roamt) >= %2) s "
                                       "JOIN mas m ON m.id = s.id_mas ORDER BY m.name, m.add1, m.id")
                            .arg(between(*this), limit.toString(0));
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) { rows.push_back({text(r, 0), text(r, 1), text(r, 2), text(r, 3), r.decimal(4)}); }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    const int y = toDate().year();
    // Year k is named by its two calendar years. With To in 2024, label(0) is "2023-2024" for the
    // sales column and label(4) is "2027-2028" for the last projection.
    auto label = [y](int k) { return QStringLiteral("%1-%2").arg(QString::number(y + k - 1), QString::number(y + k)); };
    // The second row of headings matches the two lines written for each party below: the address
    // stands under the name and m.pan under m.rstno. The year labels fall under the value columns.
    startReport(m_rep,
                {{"DEBIT PARTY", 150}, {"TAN", 150}, {"SALES VALUE", 150}, {"APPX. AMOUNT", 150}, {"APPX. AMOUNT", 150},
                 {"APPX. AMOUNT", 150}, {"APPX. AMOUNT", 150}},
                QStringLiteral("PARTY SALES WITH 4 YEAR PROJECTION"),
                QStringLiteral("Parties with sales more than %1 projection of 4 year with incriment of %2")
                    .arg(limit.toString(0), percent.toString(2)),
                true, QStringLiteral("Sales of period :") + periodOf(*this),
                {QStringLiteral("ADDRESS"), QString(), label(0), label(1), label(2), label(3), label(4)});
    // Each year adds its increase, both rounded to thousands.
    auto thousands = [](const Decimal& v) { return v.roundedToMultiple(1000); };
    // Entry 0 sums the sales and entries 1 to 4 the four projected years, in the order of the
    // printed columns.
    Decimal totals[5];
    for (const Row& row : rows) {
        Decimal p[4];
        // The first year rounds sales and increase together, so later years start from full
        // thousands and round the increase alone. Sales of 100000 at 12 percent give 112000, then
        // 13440 is rounded to 13000 for 125000, then 140000, then 157000. A small party can stand
        // still: 4000 at 5 percent stays 4000, because an increase of 200 rounds to nothing.
        p[0] = thousands(row.sales + row.sales * percent / Decimal(100));
        for (int k = 1; k < 4; ++k) p[k] = p[k - 1] + thousands(p[k - 1] * percent / Decimal(100));
        m_rep.writeLine({row.name.left(30), row.rstno.left(15), num(row.sales), num(p[0]), num(p[1]), num(p[2]), num(p[3])});
        m_rep.writeLine({row.add1.left(30), row.pan.left(15)});
        // The totals add the figures as printed, so the projected columns add up exactly.
        totals[0] += row.sales;
        for (int k = 0; k < 4; ++k) totals[k + 1] += p[k];
    }
    totalLine(m_rep, {QStringLiteral("Totals"), QString(), num(totals[0]), num(totals[1]), num(totals[2]), num(totals[3]), num(totals[4])});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- party sales or purchases with balances ----

fltrpts_sale::fltrpts_sale(QWidget* parent) : FeltWorkbookScreen(partyOptions("fltrpts_sale", "Party Sales/Purchase", false), parent)
{
    m_kind = addOptions(QStringLiteral("IsSales"), {QStringLiteral("Sales"), QStringLiteral("Purchase")}, 1);
}

// The left joins keep accounts without ledger entries or bills. A missing ledger sum counts as
// zero, but v.value stays null so that run can tell no bills from bills adding up to zero. With an
// opbal of 500, entries of -200 before From and 50 inside the period, the opening is 300 and the
// closing 350.
QString fltrpts_sale::selection() const
{
    const bool sales = option(m_kind) != 2;
    const QString from = sqlq(dtos(fromDate()));
    // The ledger up to To read once: the part before From is the opening's conditional sum.
    return QStringLiteral("SELECT m.name, m.add1, m.rstno, m.pan, m.id_msch, m.opbal + COALESCE(l.before_from, 0), "
                          "m.opbal + COALESCE(l.upto, 0), v.value FROM mas m "
                          "LEFT JOIN (SELECT id_mas, SUM(CASE WHEN date < %1 THEN amt ELSE 0 END) AS before_from, SUM(amt) AS upto "
                          "FROM zlgr WHERE date <= %2 GROUP BY id_mas) l ON l.id_mas = m.id "
                          "LEFT JOIN (SELECT id_mas, SUM(%3) AS value FROM %4 WHERE date %5 GROUP BY id_mas) v ON v.id_mas = m.id "
                          "ORDER BY m.name, m.add1, m.id")
        .arg(from, sqlq(dtos(toDate())), sales ? QStringLiteral("netamt") : QStringLiteral("billamt"),
             sales ? QStringLiteral("tslsh") : QStringLiteral("toprh"), between(*this));
}

ReportScreen::Outcome fltrpts_sale::run(bool)
{
    struct Row {
        QString name, add1, rstno, pan;
        Decimal opening, closing;
        bool hasValue;
        Decimal value;
    };
    // Only debtors with a balance and parties with a value are listed: the others are passed
    // over as they come, before their texts are made. The schedules are few, each looked up once.
    std::vector<Row> rows;
    // Set for every row read, even one passed over below. Empty therefore means that the statement
    // gave no accounts, not that none of them qualified.
    bool any = false;
    std::unordered_map<qint64, bool> debtor;
    if (!fetchRows(selection(), [&](const RawRow& r) {
            any = true;
            const qint64 sch = r.integer(4);
            const Decimal opening = r.decimal(5), closing = r.decimal(6), value = r.decimal(7);
            // A party with a value is listed whatever its schedule and balances are. Without one
            // it needs a balance at either end of the period and a debtor schedule.
            if (value.isZero()) {
                if (opening.isZero() && closing.isZero()) return;
                // The answer is kept for each schedule id, including a negative one, so
                // isDebtorSch isn't called again for every account of the same schedule.
                auto known = debtor.find(sch);
                if (known == debtor.end()) known = debtor.emplace(sch, isDebtorSch(sch)).first;
                if (!known->second) return;
            }
            rows.push_back({text(r, 0).left(30), text(r, 1).left(30), text(r, 2).left(15), text(r, 3).left(15), opening, closing,
                            !r.isNull(7), value});
        }))
        return Outcome::Failed;
    if (!any) return Outcome::Empty;

    const QString word = option(m_kind) == 2 ? QStringLiteral("Purchase") : QStringLiteral("Sales");
    startReport(m_rep,
                {{"S.NO", 150}, {"DEBIT PARTY", 150}, {"ADDRESS", 150}, {"TAN", 150}, {"PAN", 150}, {"OP.BAL", 150}, {"", 150},
                 {option(m_kind) == 2 ? "PURCHASE VALUE" : "SALES VALUE", 150}, {"CL.BAL", 150}, {"", 150}},
                QStringLiteral("PARTY ") + word, word + QStringLiteral("of period :") + periodOf(*this), true);
    // One line a row through the line buffer: its cells are set in place (a variant holding a
    // text or an amount takes the next one without being made again), the style codes stay empty.
    const QString blank, dr = QStringLiteral("Dr"), cr = QStringLiteral("Cr");
    // Balances are signed: below zero is Dr, above zero is Cr, and zero gets no mark. An opening
    // of -1250 prints as 1250 with Dr beside it. The result refers to one of the three strings
    // above, which must live as long as the loop.
    auto side = [&](const Decimal& d) -> const QString& { return d.isZero() ? blank : d.isNegative() ? dr : cr; };
    // Room for ten cells a row and some to spare, so that the cell list needn't grow again and
    // again on a long report. It has no effect on what is written.
    m_rep.cell.reserve(m_rep.cell.size() + rows.size() * 10 + 64);
    m_rep.clearList(m_rep.xmlrows1);
    m_rep.clearList(m_rep.xmlrow1);
    // A reference to the writer's own buffer, not a copy. It isn't cleared between rows, so the
    // loop must set all ten cells for every party.
    QVariantList& line = m_rep.xmlrow1;
    Decimal total;
    qint64 serial = 0;
    for (const Row& row : rows) {
        line[0].setValue(Decimal(++serial));
        line[1].setValue(row.name);
        line[2].setValue(row.add1);
        line[3].setValue(row.rstno);
        line[4].setValue(row.pan);
        line[5].setValue(row.opening.abs());
        line[6].setValue(side(row.opening));
        // The blank is needed when there is no value, as otherwise the figure of the previous
        // party would still be in the cell.
        if (row.hasValue) line[7].setValue(row.value);
        else line[7].setValue(blank);
        line[8].setValue(row.closing.abs());
        line[9].setValue(side(row.closing));
        m_rep.nolnprint = 1;
        m_rep.pg_line();
        total += row.value;
    }
    // Only the value column is totalled; the balances have no total.
    totalLine(m_rep, {QStringLiteral("Totals"), QString(), QString(), QString(), QString(), QString(), QString(), num(total)});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- party-wise discount summary ----

fltrpts_discsum::fltrpts_discsum(QWidget* parent) : FeltWorkbookScreen(partyOptions("fltrpts_discsum", "Party Wise Disc. Summary", true), parent)
{
}

ReportScreen::Outcome fltrpts_discsum::run(bool)
{
    struct Row {
        QString name, add1;
        Decimal disc;
    };
    // This local hides the screen's own period() inside run, which is why the title goes through
    // periodOf. The one arg call fills every %1 in the statement. UNION without ALL drops equal
    // rows, so two discounts of 100 to one party on one day add 100 and not 200.
    const QString period = between(*this);
    // A discount of one party on one day with one amount counts once, whichever books hold it.
    const QString sql = QStringLiteral("SELECT MIN(m.name), MIN(m.add1), SUM(u.amt) FROM ("
                                       "SELECT disc AS amt, date AS date, id_mas AS party FROM tcbl WHERE disc <> 0 AND date %1 "
                                       "UNION SELECT onamt, date, id_mas FROM twslh WHERE crdtype = '2' AND onamt <> 0 AND date %1 "
                                       "UNION SELECT onamt, date, id_drcode FROM twslh WHERE crdtype = '1' AND onamt <> 0 AND date %1"
                                       ") u JOIN mas m ON m.id = u.party GROUP BY m.id ORDER BY MIN(m.name), MIN(m.add1), m.id")
                            .arg(period);
    std::vector<Row> rows;
    if (!fetchRows(sql, [&rows](const RawRow& r) { rows.push_back({text(r, 0), text(r, 1), r.decimal(2)}); })) return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    startReport(m_rep, {{"S.NO", 150}, {"PARTY", 150}, {"ADDRESS", 150}, {"DISCOUNT GIVEN", 150}},
                QStringLiteral("PARTY WISE DISCOUNT SUMMARY"), periodOf(*this), true);
    Decimal total;
    qint64 serial = 0;
    for (const Row& row : rows) {
        m_rep.writeLine({num(Decimal(++serial)), row.name.left(30), row.add1.left(30), num(row.disc)});
        total += row.disc;
    }
    totalLine(m_rep, {QStringLiteral("Totals"), QString(), QString(), num(total)});
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Only stores a factory for each path; a screen is built when its factory is called, and the
// caller owns it. The discount, claim and felt/party/product entries of the menu aren't among the
// paths registered here.
void registerFeltFinishReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\fltrpts"), [] { return std::unique_ptr<QDialog>(new fltrpts); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_feltsumm"), [] { return std::unique_ptr<QDialog>(new fltrpts_feltsumm); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_partyprd"), [] { return std::unique_ptr<QDialog>(new fltrpts_partyprd); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_saleproj"), [] { return std::unique_ptr<QDialog>(new fltrpts_saleproj); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_sale"), [] { return std::unique_ptr<QDialog>(new fltrpts_sale); });
    registerScreen(QStringLiteral("forms\\invr\\fltrpts_discsum"), [] { return std::unique_ptr<QDialog>(new fltrpts_discsum); });
}
