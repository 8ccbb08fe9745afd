/*
 * Builds the VAT purchase and sales registers, summaries and statements, and the menu that opens
 * them. A screen's constructor lays out its choices; its run turns them into SQL conditions,
 * fetches the rows, leaves dealers, amounts and category sums to the vat functions, and writes the
 * result. Writing has a fixed order: startSheet once, line for the rows, line with the footer flag
 * for the totals, then showReport. A failed query ends the run before a sheet is shown. The tables
 * go in sets: toprh, toprl and toprh2 for purchases, tslsh, tslsl and tslsh2 for sales.
 */
#include "vatreports.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "formreports.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "textregister.h"
#include "vat.h"
#include <QButtonGroup>
#include <QCheckBox>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// Keeps an amount a Decimal inside the cell list, where text and amounts stand side by side,
// instead of turning it into text here.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

ReportScreen::Options options(const char* name, const char* caption, const char* emptyMessage = "No Transaction !!",
                              const char* emptyTitle = "ZAV::Error")
{
    ReportScreen::Options o;
    o.objectName = S(name);
    o.caption = S(caption);
    o.printButton = false;
    o.emptyMessage = S(emptyMessage);
    o.emptyTitle = S(emptyTitle);
    return o;
}

// The single run button of these screens reads "Print".
void printCaption(ReportScreen* s) { s->viewButton()->setText(S("&Print")); }

// The writer's settings of each report: the column count comes from its headings; `firstExtra`
// the first page's lines beyond pagelmt (its company block, blank row, titles and heading row).
struct SheetSettings {
    // The key startSheet looks for; it must equal the name passed there exactly, capitals
    // included.
    const char* report;
    bool landscape;
    int pagelmt, firstExtra, ar;
    bool autofit;
};
constexpr SheetSettings kSheets[] = {
    {"vat07a", true, 30, 8, 7, false},
    {"vat07adetail", true, 30, 8, 7, false},
    {"vat07a_01072014", true, 30, 9, 7, true},
    {"vat07summ", true, 30, 8, 7, false},
    {"vat08a", true, 30, 8, 9, false},
    {"vat48", true, 30, 8, 7, false},
    {"vatpuroutofstate", false, 52, 7, 1, false},
};

void startSheet(xmlobj& rep, const char* report, const QVector<QPair<QString, int>>& cols, const QStringList& titles)
{
    // A report name that is not in the table gets the first row's settings, those of "vat07a",
    // without any message.
    const SheetSettings* set = &kSheets[0];
    for (const SheetSettings& s : kSheets)
        if (qstrcmp(s.report, report) == 0) set = &s;
    // Orientation is set only for landscape reports; the others keep whatever xmlobj starts with.
    if (set->landscape) rep.pgorient = S("Landscape");
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pagelmt = set->pagelmt;
    rep.sh = set->firstExtra;
    rep.ar = set->ar;
    rep.ac = 1;
    rep.autofitcols = set->autofit;
    // Columns, headings and titles are filled in after this call and before pg_head, which writes
    // the heading from them.
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        // The same column is number i + 1 in colidx and index i in colhdng1.
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].second)});
        rep.colhdng1[i] = cols[i].first;
    }
    // Titles fill the heading lines from the top. A sixth title would be dropped; with fewer than
    // five the remaining lines are not touched.
    QString* lines[] = {&rep.hdng, &rep.hdng1, &rep.hdng2, &rep.hdng3, &rep.hdng4};
    for (int i = 0; i < titles.size() && i < 5; ++i) *lines[i] = titles[i];
    rep.pg_head();
}

void line(xmlobj& rep, const QVariantList& cells, bool footer = false)
{
    // The row buffer belongs to the report and is used again for each line, so it is emptied
    // first. A short row, such as the six cells of a goods line in the nine columns of VAT 48,
    // would otherwise keep the previous row's last cells.
    rep.clearList(rep.xmlrow1);
    for (int i = 0; i < cells.size(); ++i) rep.xmlrow1[i] = cells[i];
    rep.nolnprint = 1;
    // Totals go through the footer writer, other rows through the ordinary one; both take their
    // cells from xmlrow1, so it must be filled before this point.
    if (footer) rep.pg_ftline();
    else rep.pg_line();
}

// A stored date as day/month/year: the 8-digit server text or a date column's ISO text.
QString dmy(const QString& s)
{
    // A dash tells the two forms apart. "2014-07-01 00:00:00" is cut to its first ten characters
    // and read as ISO; a dashed text that is no real date, such as "0000-00-00", gives an empty
    // cell. Text without a dash goes to c8toc.
    const QString t = s.trimmed();
    if (t.contains(u'-')) {
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? dtoc(d) : QString();
    }
    return c8toc(t);
}

QString vatPeriod(const ReportScreen& s) { return s.period(PeriodStyle::AsOnDateFromCapsTo); }

QString between(const char* column, const QDate& from, const QDate& to)
{
    // Both end dates are included. The column goes into the SQL as written, so it must carry the
    // alias of the query it is meant for, as in "h.date" or "l.date".
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(QLatin1String(column), sqlq(dtos(from)), sqlq(dtos(to)));
}

// The books of a kind ("PUR", "SLI") as a condition on `column`; `posted` keeps those posted in
// accounts, `capital` -1 any, 0 other than capital goods, 1 capital goods.
QString booksOf(const char* column, const char* kind, bool posted, int capital)
{
    // booksOf("h.id_mbook", "PUR", true, 0) gives: h.id_mbook IN (SELECT id FROM mbook WHERE book
    // LIKE 'PUR%' AND notpost = 0 AND prdmfg = 0). The last % is left for LIKE, so kind matches
    // the beginning of the book.
    QString sql = QStringLiteral("%1 IN (SELECT id FROM mbook WHERE book LIKE '%2%'").arg(QLatin1String(column), QLatin1String(kind));
    if (posted) sql += S(" AND notpost = 0");
    if (capital >= 0) sql += QStringLiteral(" AND prdmfg = %1").arg(capital);
    return sql + u')';
}

// True when the books of a kind exist; false (the server's refusal shown) also when unreadable.
bool haveBooks(const char* kind, bool* failed)
{
    // One row is enough to answer, hence LIMIT 1. Callers show their own "No ... Book" message
    // only when failed is false, so a refused query does not bring up two messages.
    bool any = false;
    *failed = !ReportScreen::fetchRows(QStringLiteral("SELECT id FROM mbook WHERE book LIKE '%1%' AND notpost = 0 LIMIT 1").arg(QLatin1String(kind)),
                                             [&any](const RawRow&) { any = true; });
    return any;
}

QString join(const QStringList& where) { return where.join(S(" AND ")); }

// The return's own bills of the header `head` with its tax rows in `taxTable`.
QString vatBills(const char* head, const char* taxTable)
{
    // head is the alias of the bill header in the query being built, and taxTable must be the tax
    // table of the same side: toprh2 with purchases, tslsh2 with sales. GSTDATE is read anew at
    // each call.
    return vat::vatEraBills(QLatin1String(head), QLatin1String(taxTable), setting(S("GSTDATE")).toDate());
}

QVector<vat::Category> categoriesByName(bool* ok)
{
    // An empty list can mean no categories or a failed query, so callers must test ok before using
    // it. The id breaks ties between equal names and keeps the order the same from run to run.
    QVector<vat::Category> out;
    *ok = ReportScreen::fetchRows(S("SELECT id, name FROM mstcat ORDER BY name, id"),
                                        [&out](const RawRow& r) { out.append({r.integer(0), r.text(1).trimmed()}); });
    return out;
}

} // namespace

// ---- the 07-A family ----

vat07a::vat07a(Layout layout, QWidget* parent)
    : ReportScreen(layout == Layout::Annexure   ? options("vat07a", "Vat 7 A")
                   : layout == Layout::Detailed ? options("vat07adetail", "VAT 07-A (DETAILED REGISTER)")
                                                : options("vat07a_01072014", "VAT 07-A"),
                   parent),
      m_layout(layout)
{
    printCaption(this);
    auto* head = new lbl(S("lblhead"), this,
                         layout == Layout::Annexure ? S("VAT 07-A") : layout == Layout::Detailed ? S("VAT 07-A (DETAILED REGISTER)") : S("VAT 07-A"));
    addRow(QString(), head);
    if (layout == Layout::InputCredit) addRow(QString(), new lbl(S("lbleff"), this, S("EFF 01.07.2014")));
    // option numbers the choices from 1, and cells computes with those numbers, so the order here
    // matters. Choice 3, "ALL", exists only in the InputCredit layout.
    QStringList goods{S("Other than Cap.Goods"), S("Capital Goods")};
    if (layout == Layout::InputCredit) goods << S("ALL");
    m_goods = addOptions(S("capgoods"), goods, layout == Layout::InputCredit ? 3 : 1);
    m_type = addOptions(S("purchaseType"), {S("Within State Purchase"), S("Out Of State Purchase"), S("All Purchase")});
    // The dealer choice, and the address tick below, are created for the InputCredit layout alone;
    // cells may read them only behind a test of that layout.
    if (layout == Layout::InputCredit) m_dealers = addOptions(S("dlr_nondlr"), {S("Input Credit"), S("Non Input Credit"), S("All")});
    m_exempted = new QCheckBox(S("Include Exempted"), this);
    m_exempted->setObjectName(S("inclExempted"));
    // InputCredit starts without exempted purchases, the other two layouts with them.
    m_exempted->setChecked(layout != Layout::InputCredit);
    addRow(QString(), m_exempted);
    if (layout == Layout::InputCredit) {
        m_address = new QCheckBox(S("Address of Party"), this);
        m_address->setObjectName(S("isadd"));
        addRow(QString(), m_address);
    }
    m_branch = new branchselect(S("branchselect"), this);
    addRow(QString(), m_branch);
}

ReportScreen::Outcome vat07a::run(bool)
{
    // cells fills the sheet without showing it, and this method alone shows it. No Outcome::Empty
    // is returned here: a period without purchases still gives a sheet, with headings and a zero
    // total.
    xmlobj rep;
    if (!cells(rep)) return Outcome::Failed;
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

bool vat07a::cells(xmlobj& rep)
{
    const int goods = option(m_goods), type = option(m_type);
    const bool exempt = m_exempted->isChecked();
    const bool credit = m_layout == Layout::InputCredit;
    // booksOf wants -1 for any book, 0 for other goods and 1 for capital goods. Choice 1 becomes
    // 0, choice 2 becomes 1, and choice 3, "ALL", becomes -1.
    const int capital = goods == 3 ? -1 : goods - 1;
    // The conditions every layout shares. They are joined with AND, so an added one can only
    // narrow the selection; the aliases h and m are those of the grouped statement below.
    QStringList where{between("h.date", fromDate(), toDate()), booksOf("h.id_mbook", "PUR", true, capital), vatBills("h", "toprh2")};
    // The detailed register honours its branch picker as the annexure does.
    if (m_branch->branch() == 1) where << S("h.id_mbrnch = ") + QString::number(m_branch->getbranchcode());
    // Annexure and Detailed judge the state by the party: choice 1 gives outofstat = 0, choice 2
    // gives outofstat = 1, choice 3 adds nothing. Without the exempted tick a bill with no tax in
    // its header is already left out by the query.
    if (!credit) {
        if (!exempt) where << S("h.lstamt <> 0");
        if (type < 3) where << QStringLiteral("m.outofstat = %1").arg(type - 1);
    } else if (type < 3) {
        where << QStringLiteral("EXISTS (SELECT 1 FROM toprl l JOIN mstcat k ON k.id = l.id_mstcat WHERE l.uid = h.uid AND %1 AND k.cstlst %2 'C')")
                     .arg(between("l.date", fromDate(), toDate()), type == 1 ? S("<>") : S("="));
        // InputCredit judges the state by the tax categories of the bill's lines: choice 2 needs a
        // line whose cstlst is 'C', choice 1 a line with another value. The header tax and dealer
        // conditions are added for within-state purchases only; for the other choices the exempted
        // tick works through amountsOf alone.
        if (type == 1) {
            if (!exempt) where << S("h.lstamt <> 0");
            const int dealers = option(m_dealers);
            if (dealers < 3) where << QStringLiteral("m.vatdealer = %1").arg(dealers == 1 ? 1 : 0);
        }
    }
    // The vouchers stay in a list of their own, in the order of the statement, because the sums
    // are keyed by uid and do not carry that order.
    struct Voucher {
        qint64 uid;
        QString date, bn, bdate;
        vat::Party party;
    };
    QVector<Voucher> vouchers;
    TaxCategorySums sums;
    // One grouped statement: the vouchers, their dealers and their exempt and other sums.
    if (!fetchRows(vat::groupedDocumentsSql(S("h.uid, h.date, h.bn, h.bdate, h.name, h.city, h.tin, m.name, m.city, m.rstno, m.atype"), S("toprh"),
                                            S("toprh2"), join(where), S("h.date, h.id_mas, h.uid")),
                   [&vouchers, &sums](const RawRow& r) {
                       // Columns 0 to 10 are the ones named in the call above, and 11 to 14 are
                       // the sums groupedDocumentsSql puts after them. A column added to the list
                       // moves the sums, and the indexes passed to addKinds must move with it.
                       vat::Party p;
                       p.typedName = r.text(4);
                       p.typedCity = r.text(5);
                       p.typedTin = r.text(6);
                       p.name = r.text(7);
                       p.city = r.text(8);
                       p.rstno = r.text(9);
                       p.atype = int(r.integer(10));
                       vouchers.append({r.integer(0), r.text(1), r.text(2), r.text(3), p});
                       vat::addKinds(sums, r.integer(0), r.decimal(11), r.decimal(12), r.decimal(13), r.decimal(14));
                   }))
        return false;

    struct Row {
        vat::DealerRow dealer;
        QString date, bn, bdate;
    };
    QVector<Row> rows;
    for (const Voucher& v : vouchers) {
        // The sums were gathered in full; only here does the exempted tick decide what counts for
        // a voucher.
        const vat::Amounts a = vat::amountsOf(sums, v.uid, exempt);
        // A voucher with nothing taxable under the chosen options is left out of the dealer
        // totals, but the detailed register still lists it.
        if (a.taxable.isZero() && m_layout != Layout::Detailed) continue;
        // InputCredit forms the dealer's text by its own rule, which also takes the address tick;
        // the other layouts name the dealer as a cash purchase may require.
        const vat::Dealer d = credit ? vat::inputCreditDealerOf(v.party, m_address->isChecked()) : vat::dealerOf(v.party, vat::kCashPurchase);
        rows.append({{d, a.taxable, a.tax}, v.date, v.bn, v.bdate});
    }
    if (m_layout == Layout::Detailed) {
        // Dates are compared as stored text, which follows the calendar for 8-digit dates:
        // "20140630" comes before "20140701". Bill numbers are text as well, so "10" comes before
        // "9". Being stable, the sort leaves equal pairs in the order of the statement.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.date != b.date ? a.date < b.date : a.bn < b.bn; });
    } else {
        // The annexures print a line for each group from groupDealers rather than for each bill,
        // so the dates and the bill number of these rows stay empty.
        QVector<vat::DealerRow> dealers;
        for (const Row& r : rows) dealers.append(r.dealer);
        rows.clear();
        for (const vat::DealerRow& d : vat::groupDealers(dealers)) rows.append({d, {}, {}, {}});
    }

    const QString typeWord = type == 1 ? S("WITHIN STATE") : type == 2 ? S("OUT OF STATE") : S("REGISTER");
    const QString second = S("PURCHASE ") + typeWord + (goods == 2 ? S(" ( CAPITAL GOODS)") : QString());
    Decimal value, tax;
    // Adding up the finished rows, after the zero vouchers are dropped and the dealers grouped,
    // makes the totals agree with the lines printed.
    for (const Row& r : rows) {
        value += r.dealer.taxable;
        tax += r.dealer.tax;
    }
    int n = 0;
    if (m_layout == Layout::Annexure) {
        startSheet(rep, "vat07a", {{S("SR.No."), 30}, {S("Name of Selling Dealer"), 160}, {S("Registration No. (TIN)"), 100}, {S("Purchase Value"), 100}, {S("VAT Paid"), 100}},
                   {S("VAT FORM 07-A"), second, vatPeriod(*this)});
        for (const Row& r : rows) line(rep, {QString::number(++n), r.dealer.dealer.text, r.dealer.dealer.tin, num(r.dealer.taxable), num(r.dealer.tax)});
        line(rep, {QString(), S("TOTAL"), QString(), num(value), num(tax)}, true);
    } else if (m_layout == Layout::Detailed) {
        startSheet(rep, "vat07adetail", {{S("SR.No."), 30}, {S("Rec. Date"), 60}, {S("Bill No."), 60}, {S("B.Date"), 60}, {S("Name of Selling Dealer"), 160},
                         {S("Registration No. (TIN)"), 80}, {S("Purchase Value"), 80}, {S("VAT Paid"), 80}},
                   {S("VAT FORM 07-A (DETAILED REGISTER)"), second, vatPeriod(*this)});
        // The receipt date is 8-digit text and goes straight to c8toc, while the bill date may be
        // stored in either form and needs dmy. The serial number is counted here, after the sort.
        for (const Row& r : rows)
            line(rep, {QString::number(++n), c8toc(r.date.trimmed()), r.bn.trimmed(), dmy(r.bdate), r.dealer.dealer.text, r.dealer.dealer.tin,
                       num(r.dealer.taxable), num(r.dealer.tax)});
        line(rep, {QString(), S("TOTAL"), QString(), QString(), QString(), QString(), num(value), num(tax)}, true);
    } else {
        const QString word = type == 1 ? S("within the state") : type == 2 ? S("outside the state") : S("including outside the state");
        QString l2, l3;
        // With goods 1 and type 2 the second title reads "Particulars of purchases outside the
        // state" and the third stays empty. For "ALL" the sentence is too long for one title, so
        // the state words move to the third.
        if (goods == 1) l2 = S("Particulars of purchases ") + word;
        else if (goods == 2) l2 = S("PURCHASES ") + word + S(" ( CAPITAL GOODS)");
        else {
            l2 = S("Particulars of purchases including capital goods made ");
            l3 = word;
        }
        // Input credit is a matter of within-state purchases, the only ones the dealer choice was
        // applied to. The words are added to l3, which already holds "within the state" when goods
        // is "ALL" and is empty otherwise.
        if (type == 1) {
            const int dealers = option(m_dealers);
            l3 += S(" against VAT invoice on which Input Tax Credit ") +
                  (dealers == 1 ? S(" allowed") : dealers == 2 ? S(" not allowed") : S(" allowed and not allowed"));
        }
        startSheet(rep, "vat07a_01072014", {{S("SR.No."), 30}, {S("Registration No. (TIN)"), 100}, {S("Name of Selling Dealer"), 160}, {S("Purchase Value"), 100},
                         {type == 1 ? S("VAT Paid") : S("TAX Paid"), 100}},
                   {S("VAT FORM 07-A"), l2, l3, vatPeriod(*this)});
        // This layout has the registration number before the dealer's name, the reverse of the
        // annexure; cells, headings and the total line must keep the same order.
        for (const Row& r : rows) line(rep, {QString::number(++n), r.dealer.dealer.tin, r.dealer.dealer.text, num(r.dealer.taxable), num(r.dealer.tax)});
        line(rep, {QString(), S("TOTAL"), QString(), num(value), num(tax)}, true);
    }
    return true;
}

// ---- the purchase summary ----

namespace {
// Table names shared by the code that opens a list and the destructor that releases it. vat07summ
// uses the first, vatpuroutofstate the other three.
const QString kHeads = QStringLiteral("vatsummheads");
const QString kTaxTicks = QStringLiteral("vattaxtik");
const QString kTaxList = QStringLiteral("vattaxlist");
const QString kAccounts = QStringLiteral("vataccounts");
} // namespace

vat07summ::vat07summ(QWidget* parent) : ReportScreen(options("vat07summ", "VAT PURCHASE SUMMARY"), parent)
{
    printCaption(this);
    addRow(QString(), new lbl(S("lblhead"), this, S("VAT 07 (SUMMARY)")));
    m_goods = addOptions(S("capgoods"), {S("Other than Cap.Goods"), S("Capital Goods")});
    m_heads = entryLookup(this, S("booklist"), kHeads, S("SELECT id, name FROM mas ORDER BY name, id"), {}, 1, S("260"));
    m_heads->init();
    m_headTick = addTickedLookup(S("isBookWise"), S("Selected Dr. Head"), m_heads);
}

vat07summ::~vat07summ() { unUSE(kHeads); }

ReportScreen::Outcome vat07summ::run(bool)
{
    // There is no "ALL" here, so goods - 1 is either 0 for other goods or 1 for capital goods.
    const int goods = option(m_goods);
    QStringList where{between("h.date", fromDate(), toDate()), booksOf("h.id_mbook", "PUR", true, goods - 1), vatBills("h", "toprh2")};
    QString head;
    if (m_headTick->isChecked()) {
        where << S("h.id_drcode = ") + QString::number(lookupId(m_heads));
        head = S("of book ") + lookupValue(m_heads, S("name")).toString().trimmed();
    }
    // The bill list copies the conditions as they stand, so it must be built after the account
    // condition is added. The tax rows and the lines are then read for the same bills as the
    // add/less amounts.
    const QString bills = S("SELECT h.uid FROM toprh h WHERE ") + join(where);
    // Collects the results of the three statements below, which run in turn and stop at the first
    // failure. A bill's add/less is addamt - less + roamt: 100 added, 30 off and 0.50 rounding
    // give 70.50. Tax rows arrive summed by bill and category; line adjustments are added by
    // category alone.
    vat::PurchaseSummary summary;
    bool ok = true;
    // The category list supplies the names for the printed lines and is handed to summary.lines.
    // It is read first, so a failure here spares the three larger statements.
    const QVector<vat::Category> byName = categoriesByName(&ok);
    if (!ok) return Outcome::Failed;
    // Three grouped statements: the bills' add/less, their tax rows and their lines' adjustments.
    if (!fetchRows(S("SELECT h.uid, h.addamt - h.less + h.roamt FROM toprh h WHERE ") + join(where),
                   [&summary](const RawRow& r) { summary.setBillAddLess(r.integer(0), r.decimal(1)); }) ||
        !fetchRows(QStringLiteral("SELECT uid, id_mstcat, SUM(tsale), SUM(lstamt) FROM toprh2 WHERE uid IN (%1) GROUP BY uid, id_mstcat").arg(bills),
                   [&summary](const RawRow& r) { summary.addTaxRow(r.integer(0), r.integer(1), r.decimal(2), r.decimal(3)); }) ||
        !fetchRows(QStringLiteral("SELECT uid, id_mstcat, SUM(adl) FROM toprl WHERE uid IN (%1) GROUP BY uid, id_mstcat").arg(bills),
                   [&summary](const RawRow& r) { summary.addLineAdjustment(r.integer(1), r.decimal(2)); }))
        return Outcome::Failed;

    xmlobj rep;
    const QString second = goods == 2 ? S("PURCHASE ( CAPITAL GOODS)") + head : S("PURCHASE ") + head;
    startSheet(rep, "vat07summ", {{S("CATEGORY"), 200}, {S("VALUE"), 100}, {S("TAX"), 100}, {S("ADD/LESS"), 100}}, {S("VAT FORM 07 (SUMMARY)"), second, vatPeriod(*this)});
    Decimal value, tax, addless;
    // The totals are taken from the lines as they are printed, so the footer cannot differ from
    // the column above it.
    for (const vat::CategoryLine& l : summary.lines(byName)) {
        line(rep, {l.name, num(l.value), num(l.tax), num(l.addless)});
        value += l.value;
        tax += l.tax;
        addless += l.addless;
    }
    line(rep, {S("TOTAL"), num(value), num(tax), num(addless)}, true);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the 08-A sales annexure ----

vat08a::vat08a(QWidget* parent) : ReportScreen(options("vat08a", "VAT 08 - A", "No Transaction !! "), parent)
{
    printCaption(this);
    addRow(QString(), new lbl(S("lblhead"), this, S("VAT 08 - A")));
    addRow(QString(), new lbl(S("lblsub"), this, S("Sales Within State")));
    m_dealers = addOptions(S("vatdlr"), {S("Vat Dealers"), S("Other Than Vat Dealers"), S("All Dealers")});
    m_exempted = new QCheckBox(S("Include Exempted"), this);
    m_exempted->setObjectName(S("inclExempted"));
    m_exempted->setChecked(true);
    addRow(QString(), m_exempted);
    m_branch = new branchselect(S("branchselect"), this);
    addRow(QString(), m_branch);
}

ReportScreen::Outcome vat08a::run(bool)
{
    // Sales need no split by goods, so capital is -1 and posted books beginning with SLI pass
    // whatever their prdmfg.
    QStringList where{between("h.date", fromDate(), toDate()), booksOf("h.id_mbook", "SLI", true, -1), vatBills("h", "tslsh2")};
    if (m_branch->branch() == 1) where << S("h.id_mbrnch = ") + QString::number(m_branch->getbranchcode());
    struct Invoice {
        qint64 uid;
        vat::Party party;
    };
    QVector<Invoice> invoices;
    TaxCategorySums sums;
    if (!fetchRows(vat::groupedDocumentsSql(S("h.uid, h.name, h.city, h.tin, m.name, m.city, m.rstno, m.atype"), S("tslsh"), S("tslsh2"), join(where),
                                            S("h.date, h.id_mas, h.uid")),
                   [&invoices, &sums](const RawRow& r) {
                       // Columns 0 to 7 are the ones named in the call; the four sums follow as 8
                       // to 11. They stand three places earlier than in vat07a because date, bill
                       // number and bill date are not fetched here.
                       vat::Party p;
                       p.typedName = r.text(1);
                       p.typedCity = r.text(2);
                       p.typedTin = r.text(3);
                       p.name = r.text(4);
                       p.city = r.text(5);
                       p.rstno = r.text(6);
                       p.atype = int(r.integer(7));
                       invoices.append({r.integer(0), p});
                       vat::addKinds(sums, r.integer(0), r.decimal(8), r.decimal(9), r.decimal(10), r.decimal(11));
                   }))
        return Outcome::Failed;
    // Tested before the dealer choice and the zero amounts are applied. If those drop every
    // invoice, the sheet is still shown with a zero total.
    if (invoices.isEmpty()) return Outcome::Empty;
    const int choice = option(m_dealers);
    QVector<vat::DealerRow> rows;
    for (const Invoice& i : invoices) {
        // What makes a party a VAT dealer here is a registration number that is not blank, as
        // choiceTin returns it, and not a flag of the account.
        const bool dealer = !vat::choiceTin(i.party).trimmed().isEmpty();
        // Choice 1 drops parties without a number, choice 2 those with one, and choice 3 drops
        // none.
        if ((choice == 1 && !dealer) || (choice == 2 && dealer)) continue;
        const vat::Amounts a = vat::amountsOf(sums, i.uid, m_exempted->isChecked());
        // An invoice that is wholly exempt has nothing left once the tick is off, and would only
        // add an empty dealer line.
        if (a.taxable.isZero()) continue;
        rows.append({vat::dealerOf(i.party, vat::kCashSales, true), a.taxable, a.tax});
    }
    // From here a row is a dealer group, no longer an invoice, so the serial numbers below count
    // dealer lines.
    rows = vat::groupDealers(rows);
    xmlobj rep;
    // Indexed by choice - 1, so the order must be that of the options in the constructor; the
    // empty last text leaves the title as it is for all dealers.
    static const char* tails[] = {" to VAT Dealers", " to Non-VAT Dealers", ""};
    startSheet(rep, "vat08a", {{S("SR.No."), 30}, {S("Name of Purchasing Dealer"), 160}, {S("Registration No. (TIN)"), 100}, {S("Sales Value"), 100}, {S("VAT Amount"), 100}},
               {S("VAT FORM 08 (PART-I)"), S("[See Rule 19 & 19(A)] Sale within State against VAT Invoice") + S(tails[choice - 1]), vatPeriod(*this)});
    Decimal value, tax;
    int n = 0;
    for (const vat::DealerRow& r : rows) {
        line(rep, {QString::number(++n), r.dealer.text, r.dealer.tin, num(r.taxable), num(r.tax)});
        value += r.taxable;
        tax += r.tax;
    }
    line(rep, {QString(), S("TOTAL"), QString(), num(value), num(tax)}, true);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the VAT 48 statement ----

vat48::vat48(QWidget* parent) : ReportScreen(options("vat48", "VAT 48"), parent)
{
    printCaption(this);
    addRow(QString(), new lbl(S("lblhead"), this, S("VAT 48 Statement")));
    m_formUsed = new QCheckBox(S("Only Form Used"), this);
    m_formUsed->setObjectName(S("formUsed"));
    m_formUsed->setChecked(true);
    addRow(QString(), m_formUsed);
}

ReportScreen::Outcome vat48::run(bool)
{
    // Unlike the other purchase reports this one also takes books that are not posted. Capital
    // goods are left out, and the party must be out of state.
    QStringList where{between("h.date", fromDate(), toDate()), booksOf("h.id_mbook", "PUR", false, 0), S("m.outofstat = 1")};
    // Blank text fails the test, and so does NULL, because a comparison with NULL is not true in
    // SQL.
    if (m_formUsed->isChecked()) where << S("TRIM(h.stform) <> ''");
    // Both statements below share this text, so the goods are looked up for the very bills that
    // were listed. A new condition belongs in where, not in one of the two.
    const QString from = S("FROM toprh h JOIN mas m ON m.id = h.id_mas WHERE ") + join(where);
    struct Bill {
        qint64 uid;
        QString name, city, tin, bn, date, form;
        Decimal amount;
    };
    QVector<Bill> bills;
    if (!fetchRows(S("SELECT h.uid, m.name, m.city, m.rstno, h.bn, h.date, h.stform, h.billamt ") + from + S(" ORDER BY h.date, m.name, h.uid"),
                   [&bills](const RawRow& r) {
                       bills.append({r.integer(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.decimal(7)});
                   }))
        return Outcome::Failed;
    // Leaving here also saves the goods statement when there are no bills.
    if (bills.isEmpty()) return Outcome::Empty;
    // The goods of every bill in one statement, each group once a bill, by name.
    QHash<qint64, QStringList> goods;
    if (!fetchRows(S("SELECT DISTINCT l.uid, g.name FROM toprl l JOIN mgrp g ON g.id = l.id_mgrp WHERE l.uid IN (SELECT h.uid ") + from +
                       S(") ORDER BY l.uid, g.name"),
                   [&goods](const RawRow& r) { goods[r.integer(0)].append(r.text(1).trimmed()); }))
        return Outcome::Failed;
    xmlobj rep;
    startSheet(rep, "vat48", {{S("NAME OF SUPPLIER"), 150}, {S("ADDRESS"), 100}, {S("TIN"), 60}, {S("INVOICE NO."), 60}, {S("DATE"), 60},
                     {S("NAME OF GOODS"), 140}, {S("VALUE"), 60}, {S("USED FORM VAT-47"), 60}, {S("STATUS FOR THE FORM"), 60}},
               {S("VAT FORM 48"), S("Statement of used Form VAT-47"), vatPeriod(*this)});
    // A supplier's name wraps and grows its row; the TIN and the invoice number keep to one line
    // and widen their columns to the longest.
    rep.growrows = true;
    // Columns counted from 1: 3 is the TIN and 4 the invoice number. Moving a column in the list
    // above means changing these.
    rep.widecols = {3, 4};
    Decimal total;
    for (const Bill& b : bills) {
        // A bill whose lines have no matching goods group is not in the hash and gets an empty
        // list.
        const QStringList names = goods.value(b.uid);
        // value(0) gives empty text for an empty list, where names[0] would read past its end. The
        // last column is left blank on purpose of the layout: it has a heading but no data.
        line(rep, {report::textCut(b.name, 28), b.city, b.tin.left(11), b.bn, c8toc(b.date.trimmed()), names.value(0), num(b.amount), b.form, QString()});
        // Further goods each take a row of their own with only the goods cell filled: three groups
        // print three rows. The amount stands on the first, so a reader adding up the column meets
        // it once.
        for (int i = 1; i < names.size(); ++i) line(rep, {QString(), QString(), QString(), QString(), QString(), names[i]});
        total += b.amount;
    }
    line(rep, {QString(), S("TOTAL"), QString(), QString(), QString(), QString(), num(total), QString(), QString()}, true);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- tax-category-wise sales and purchases ----

namespace {
// The menu hands "pur" or "sal" in option1. Spaces and capitals do not matter, and anything other
// than "pur", an empty text included, means sales.
bool purchaseRun() { return handover().option1.trimmed().compare(S("pur"), Qt::CaseInsensitive) == 0; }
} // namespace

vatpuroutofstate::vatpuroutofstate(QWidget* parent)
    : ReportScreen(options("vatpuroutofstate", purchaseRun() ? "Tax Category Wise Purchase" : "Tax Category Wise Sales", "No Transaction !! ", "ZAV"),
                   parent),
      m_purchases(purchaseRun())
{
    // Both the sales and the purchase form start on the whole span from dtbegfyr to dtendfyr; the
    // user may narrow it.
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    m_taxList = taxTickList(this, S("taxList"), kTaxTicks, kTaxList, 260);
    m_taxList->init();
    // The two ticks and the account list exist only on the purchase form. purchaseList is the one
    // report that reads them, and run reaches it only when m_purchases is set.
    if (m_purchases) {
        m_taxTick = new QCheckBox(S("Select Tax Category"), this);
        m_taxTick->setObjectName(S("isTaxCatWise"));
        addRow(QString(), m_taxTick);
    }
    addRow(S("Tax Category"), m_taxList);
    if (m_purchases) {
        m_acTick = new QCheckBox(S("Select Debit A/c"), this);
        m_acTick->setObjectName(S("isDrAcWise"));
        addRow(QString(), m_acTick);
        m_accounts = entryLookup(this, S("masList"), kAccounts, S("SELECT id, name, city FROM mas ORDER BY name, id"), {}, 2, S("220,100"));
        m_accounts->init();
        addRow(S("Debit A/c"), m_accounts);
        // The two choices exclude each other; each enables only its own list.
        const auto pair = [](QCheckBox* own, dropdownlst* list, QCheckBox* other) {
            QObject::connect(own, &QCheckBox::toggled, list, [own, list, other](bool on) {
                list->setEnabled(on);
                // Unticking stops here. Ticking one box unticks the other, whose own handler then
                // disables its list and returns at this line, so the two handlers do not keep
                // calling each other.
                if (!on) return;
                other->setChecked(false);
                list->setFocus();
                (void)own;
            });
        };
        pair(m_taxTick, m_taxList, m_acTick);
        pair(m_acTick, m_accounts, m_taxTick);
        // The account tick starts off and has sent no signal yet, so its list is disabled by hand.
        m_accounts->setEnabled(false);
        // Must follow both pair calls: the tick sends toggled, and only the connected handler
        // enables the category list.
        m_taxTick->setChecked(true);
    }
    m_saleType = addOptions(S("saleType"), {S("Within State"), S("Out of State"), S("All")});
    m_summary = new QCheckBox(S("Tax Wise Summary Only"), this);
    m_summary->setObjectName(S("isSummary"));
    addRow(QString(), m_summary);
}

vatpuroutofstate::~vatpuroutofstate()
{
    unUSE(kTaxList);
    unUSE(kTaxTicks);
    unUSE(kAccounts);
}

QString vatpuroutofstate::ticks() const { return kTaxTicks; }

QString vatpuroutofstate::stateCondition() const
{
    // Choice 1 gives " AND m.outofstat = 0", choice 2 the same with 1, and choice 3 nothing. The
    // text brings its own AND, so it goes after a finished condition, and the query must join mas
    // as m.
    const int t = option(m_saleType);
    return t == 3 ? QString() : QStringLiteral(" AND m.outofstat = %1").arg(t - 1);
}

ReportScreen::Outcome vatpuroutofstate::run(bool)
{
    // The summary comes before the choice of list and needs only the ticked categories, so the
    // debit account is not consulted for it.
    if (m_summary->isChecked()) return summaryOf(m_purchases);
    return m_purchases ? purchaseList() : salesList();
}

namespace {

// The ticked categories; none: the message, the focus to the list.
QStringList tickedOrSay(dropdownlst* list)
{
    // Callers must end their run on an empty list, because the ids go into an SQL IN list that may
    // not be empty.
    const QStringList ids = tickedIds(kTaxTicks);
    if (ids.isEmpty()) {
        msg::error(S("No Tax Cat. Selected, Please Select One"));
        list->setFocus();
    }
    return ids;
}

} // namespace

ReportScreen::Outcome vatpuroutofstate::salesList()
{
    bool failed = false;
    // The books are checked before the ticks, so a company without a sales book hears of that and
    // not of a missing category.
    if (!haveBooks("SLI", &failed)) {
        if (!failed) msg::error(S("No Sales Book"));
        return Outcome::Failed;
    }
    const QStringList ids = tickedOrSay(m_taxList);
    if (ids.isEmpty()) return Outcome::Failed;
    QString names;
    if (!fetchRows(QStringLiteral("SELECT name FROM mstcat WHERE id IN (%1) ORDER BY name, id").arg(ids.join(u',')),
                   [&names](const RawRow& r) { names += r.text(0).trimmed() + u','; }))
        return Outcome::Failed;
    // The category is tested on the party: an invoice is listed when its party has a line in a
    // ticked category, whichever invoice or date that line belongs to. The amount is the invoice's
    // full netamt. Passing the four parts in one arg call matters, since a % inside an inserted
    // part is then not taken for a place to fill.
    const QString sql = QStringLiteral("SELECT h.date, h.bn, m.name, m.city, h.netamt FROM tslsh h JOIN mas m ON m.id = h.id_mas WHERE %1 AND %2 "
                                       "AND h.id_mas IN (SELECT DISTINCT id_mas FROM tslsl WHERE id_mstcat IN (%3))%4 ORDER BY h.date, h.bn, h.uid")
                            .arg(between("h.date", fromDate(), toDate()), booksOf("h.id_mbook", "SLI", true, -1), ids.join(u','), stateCondition());
    QVector<QVariantList> rows;
    Decimal total;
    if (!fetchRows(sql, [&rows, &total](const RawRow& r) {
            rows.append({c8toc(r.text(0).trimmed()), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), num(r.decimal(4))});
            // Added up in the same pass that stores the rows, so the footer covers just the bills
            // listed.
            total += r.decimal(4);
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    const int t = option(m_saleType);
    const QString title = (t == 1 ? S("Within State Sales") : t == 2 ? S("Out of State Sales") : S("Sales ")) + S(" (") + names + u')';
    xmlobj rep;
    startSheet(rep, "vatpuroutofstate", {{S("Date"), 55}, {S("Bill No"), 60}, {S("Party"), 220}, {S("City"), 100}, {S("Bill Amount"), 70}},
               {title, period(PeriodStyle::FromToColon)});
    for (const QVariantList& r : rows) line(rep, r);
    line(rep, {S("Total"), QString(), QString(), QString(), num(total)}, true);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome vatpuroutofstate::purchaseList()
{
    // The list is always of out-of-state parties; the state choice on the screen is read by the
    // sales list and the summaries only.
    QStringList where{between("h.date", fromDate(), toDate()), booksOf("h.id_mbook", "PUR", true, -1), S("m.outofstat = 1")};
    QString title = S("Out of State Other Purchases");
    // The tax tick is looked at first and the account tick only without it. The boxes exclude each
    // other, yet both can be off once the user unticks the active one; the last branch refuses
    // that case.
    if (m_taxTick->isChecked()) {
        const QStringList ids = tickedOrSay(m_taxList);
        if (ids.isEmpty()) return Outcome::Failed;
        where << QStringLiteral("h.id_mas IN (SELECT DISTINCT id_mas FROM toprl WHERE id_mstcat IN (%1))").arg(ids.join(u','));
        title += S(" (Tax Cat. Wise)");
    } else if (m_acTick->isChecked()) {
        where << S("h.id_drcode = ") + QString::number(lookupId(m_accounts));
        title += S(" of Head : ") + lookupValue(m_accounts, S("name")).toString().trimmed();
    } else {
        msg::error(S("Select any one of the Options : Tax Wise / A/c Wise"));
        m_taxList->setFocus();
        return Outcome::Failed;
    }
    QVector<QVariantList> rows;
    Decimal bills, taxes;
    if (!fetchRows(S("SELECT m.name, m.city, h.date, h.bdate, h.bn, h.billamt, h.lstamt FROM toprh h JOIN mas m ON m.id = h.id_mas WHERE ") + join(where) +
                       S(" ORDER BY h.bdate, h.bn, h.uid"),
                   [&](const RawRow& r) {
                       // The receipt date and the bill date are stored differently, hence c8toc
                       // for one and dmy for the other. The rows are ordered by the bill date, the
                       // fourth column, not by the receipt date.
                       rows.append({r.text(0).trimmed(), r.text(1).trimmed(), c8toc(r.text(2).trimmed()), dmy(r.text(3)), r.text(4).trimmed(),
                                    num(r.decimal(5)), num(r.decimal(6))});
                       bills += r.decimal(5);
                       taxes += r.decimal(6);
                   }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    xmlobj rep;
    startSheet(rep, "vatpuroutofstate", {{S("Party"), 180}, {S("City"), 90}, {S("Rec.Date"), 55}, {S("Bill Date"), 55}, {S("Bill No"), 60}, {S("Bill Amount"), 70}, {S("Tax"), 70}},
               {title, period(PeriodStyle::FromToColon)});
    for (const QVariantList& r : rows) line(rep, r);
    line(rep, {S("Total"), QString(), QString(), QString(), QString(), num(bills), num(taxes)}, true);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome vatpuroutofstate::summaryOf(bool purchases)
{
    // One method serves both sides; the book kind here and the tables below must be chosen by the
    // same flag, or the documents would be sought in the wrong books.
    const char* kind = purchases ? "PUR" : "SLI";
    bool failed = false;
    if (!haveBooks(kind, &failed)) {
        if (!failed) msg::error(purchases ? S("No Purchase Book") : S("No Sales Book"));
        return Outcome::Failed;
    }
    const QStringList ids = tickedOrSay(m_taxList);
    if (ids.isEmpty()) return Outcome::Failed;
    const QString head = purchases ? S("toprh") : S("tslsh"), lines = purchases ? S("toprl") : S("tslsl");
    // Picks the documents that have at least one line in a ticked category; date and book are
    // tested on that line, not on the header. Both statements below use it as a subquery and so
    // cover the same documents.
    const QString docs = QStringLiteral("SELECT h.uid FROM %1 h JOIN mas m ON m.id = h.id_mas WHERE EXISTS (SELECT 1 FROM %2 l WHERE l.uid = h.uid AND %3 AND %4 "
                                        "AND l.id_mstcat IN (%5))%6")
                             .arg(head, lines, between("l.date", fromDate(), toDate()), booksOf("l.id_mbook", kind, true, -1), ids.join(u','), stateCondition());
    QHash<qint64, Decimal> net;
    // Holds a part for each document and category with its summed amount and tax. The lines of a
    // picked document are read whatever their category, so unticked ones arrive too; that is why
    // the ticked set goes to categorySummary along with the parts.
    QVector<vat::DocumentPart> parts;
    bool ok = true;
    const QVector<vat::Category> byName = categoriesByName(&ok);
    if (!ok || !fetchRows(QStringLiteral("SELECT uid, netamt FROM %1 WHERE uid IN (%2)").arg(head, docs),
                          [&net](const RawRow& r) { net.insert(r.integer(0), r.decimal(1)); }) ||
        !fetchRows(QStringLiteral("SELECT uid, id_mstcat, SUM(amt), SUM(lstamt) FROM %1 WHERE uid IN (%2) GROUP BY uid, id_mstcat").arg(lines, docs),
                   [&parts](const RawRow& r) { parts.append({r.integer(0), r.integer(1), r.decimal(2), r.decimal(3)}); }))
        return Outcome::Failed;
    // The ticks come as text while the parts carry numbers, so the ids are converted before the
    // two can be compared.
    QSet<qint64> ticked;
    for (const QString& id : ids) ticked.insert(id.toLongLong());
    const int t = option(m_saleType);
    const QString title = purchases ? (t == 1 ? S("Within State Prucase Summary") : t == 2 ? S("Out of State Purchase Summary") : S("Purchase Summary"))
                                    : (t == 1 ? S("Within State Sales Summary") : t == 2 ? S("Out of State Sales Summary") : S("Sales Summary"));
    xmlobj rep;
    startSheet(rep, "vatpuroutofstate", {{S("Tax Category"), 200}, {purchases ? S("Purchase Value") : S("Sales Value"), 100}, {S("Tax"), 100}},
               {title, period(PeriodStyle::FromToColon)});
    Decimal value, tax;
    // categorySummary gets each document's net amount besides its parts, so it can set the lines
    // against the whole document. The totals add up the lines it returns.
    for (const vat::CategoryLine& l : vat::categorySummary(parts, net, byName, ticked)) {
        line(rep, {l.name, num(l.value), num(l.tax)});
        value += l.value;
        tax += l.tax;
    }
    line(rep, {S("Total"), num(value), num(tax)}, true);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the VAT Centre ----

ReportMenu::Options vatCentreOptions()
{
    const auto row = [](const char* caption, const char* module, const char* option1 = nullptr) {
        ReportButton b{S(caption), S("forms\\invr\\") + QLatin1String(module), {}, {}};
        // Only rows that name a value set option1. Through it "vatpuroutofstate" serves two
        // buttons: "pur" opens it for purchases and "sal" for sales.
        if (option1) b.sets = {{S("option1"), S(option1)}};
        return b;
    };
    ReportMenu::Options o;
    o.objectName = S("vatcnt");
    o.caption = S("Vat Reports");
    o.flashCaption = S("VAT Centre");
    o.buttons = {
        row("VAT 07 A", "vat07a"),
        row("VAT 08 A", "vat08a"),
        row("Out of State Other Purchase Tax Category Wise", "vatpuroutofstate", "pur"),
        row("VAT 48", "vat48"),
        row("Tax Category Wise Sales", "vatpuroutofstate", "sal"),
        row("C form Request Purchase List", "vatcformrequestform", "pur"),
        row("Vat Purchase Summary", "vat07summ"),
        row("VAT 07 A DETAILED REGISTER", "vat07adetail"),
        row("VAT 07 A eff- 01/04/2014", "vat07a_01072014"),
        row("VAT 07 A DETAILED REGISTER (TAX WISE)", "vat07adetail_taxwise"),
        row("Vat Sales Summary", "vat08summ"),
    };
    return o;
}

vatcnt::vatcnt(QWidget* parent) : ReportMenu(vatCentreOptions(), parent) {}

void registerVatScreens()
{
    const auto at = [](const char* name, std::function<QDialog*()> make) {
        // The maker is captured by value because it is called later, when the screen is opened and
        // at has long returned. The unique_ptr gives the new dialog to whoever asked for it.
        registerScreen(S("forms\\invr\\") + QLatin1String(name), [make] { return std::unique_ptr<QDialog>(make()); });
    };
    // Three screen names share the class vat07a and differ only in the layout given to the
    // constructor. The names must match the modules in the menu rows, or a button would not find
    // its screen.
    at("vat07a", [] { return new vat07a(vat07a::Layout::Annexure); });
    at("vat07adetail", [] { return new vat07a(vat07a::Layout::Detailed); });
    at("vat07a_01072014", [] { return new vat07a(vat07a::Layout::InputCredit); });
    at("vat07summ", [] { return new vat07summ; });
    at("vat08a", [] { return new vat08a; });
    at("vat48", [] { return new vat48; });
    // The screen is made at opening and not at registration, so its constructor sees the option1
    // of the button just pressed.
    at("vatpuroutofstate", [] { return new vatpuroutofstate; });
    at("vatcnt", [] { return new vatcnt; });
}
