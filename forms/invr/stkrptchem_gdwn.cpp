/*
 * Supplies a report menu and three reports on consumables kept in godowns: a day-by-day abstract
 * with the godowns side by side, a consumption table with a pair of columns per unit, and a
 * register of issues. Each report screen reads its rows through the stock engine or fetchRows,
 * fills an xmlobj cell by cell and ends in showReport. The menu writes the branch mode into ctx()
 * before a report opens, and the abstract and consumption screens copy it when constructed, so
 * that order matters. The abstract and the register end as Empty when there is nothing to show,
 * while the consumption table is drawn even without product lines.
 */
#include "stkrptchem_gdwn.h"
#include "analysisframe.h"
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QHash>
#include <memory>

namespace {

const QString kPath = QStringLiteral("forms\\invr\\");
const QString kProducts = QStringLiteral("prdstklst");
const QString kBooks = QStringLiteral("bkLst");
const QString kGodowns = QStringLiteral("ChGdwnList");

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// ---- the menu ----

struct MenuRow {
    const char* caption;
    const char* module;
    bool handsBranch;   // the code and name besides the mode
};

// The buttons appear in the order of these rows. The module is the screen's name without its
// folder; menuOptions() puts kPath in front, so it must match the name under which the screen is
// registered.
const MenuRow kMenuRows[] = {
    {"Stock Ledger Godown Wise", "stklgrcprd_gdwn", true},
    {"Stock Abstract Godown Wise", "stklgrcprd_gdwn_all", true},
    {"Stock Ledger All Godown Mix", "stklgrcprd_all", true},
    {"Stock Stockment All Godown Mix", "stkstmtcprd_gdwn", true},
    {"Inward Register", "registerpurchallan_gdwn", false},
    {"Outward Register", "registergdwnissue", false},
    {"Products Consumptions in Units", "stkrptchem_gdwn_cons", true},
    {"Godown Inward Stock Register", "registergdwnrec", false},
    {"Godown Issue Analysis", "rptpur_issue_ana", false},
};

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("stkrptchem_gdwn");
    o.caption = QStringLiteral("Colour / Chemical Stock Reports");
    o.flashCaption = QStringLiteral("Stock Maintainance");
    o.branchPicker = true;
    for (const MenuRow& r : kMenuRows) {
        ReportButton b{QString::fromLatin1(r.caption), kPath + QLatin1String(r.module), {}, {}};
        b.handsBranch = r.handsBranch;
        o.buttons.append(b);
    }
    return o;
}

// Offers only products whose group keeps stock. The id after the name gives products of the same
// name a fixed order.
QString productsSql()
{
    return QStringLiteral("SELECT p.id, p.name FROM mcprd p JOIN mgrp g ON g.id = p.id_mgrp WHERE g.stkupd = 1 ORDER BY p.name, p.id");
}

} // namespace

stkrptchem_gdwn::stkrptchem_gdwn(QWidget* parent) : ReportMenu(menuOptions(), parent) {}

// Mode 2 works because the abstract and consumption screens narrow to a branch only when the mode
// is 1; the branch code they also copy is then not used as a filter.
bool stkrptchem_gdwn::beforeOpen(const ReportButton&)
{
    // Whatever the picker shows, every report covers all branches.
    ctx().rpt_branchwise = 2;
    return true;
}

// ---- the stock abstract ----

stklgrcprd_gdwn_all::stklgrcprd_gdwn_all(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("stklgrcprd_gdwn_all"), QStringLiteral("Consumable Product Stock Ledger")), parent),
      m_branchwise(ctx().rpt_branchwise), m_branch(ctx().rpt_branchcode)
{
    m_product = entryLookup(this, QStringLiteral("prdstklst"), kProducts, productsSql(), {}, 1, QStringLiteral("350"));
    m_product->init();
    addRow(QStringLiteral("Product Name"), m_product);
}

stklgrcprd_gdwn_all::~stklgrcprd_gdwn_all() { unUSE(kProducts); }

// Draws one block per day: opening, the entries, a total, the closing stock and the sum over all
// godowns. Every godown owns six neighbouring columns starting at 6 * k, so with three godowns
// there are 18 columns and the In.qty of the third (k = 2) is at index 15. Each day's opening,
// closing and line cells must hold one entry per godown, in the order of a.godowns, because they
// are read by that index without a check.
void stockAbstractReport(xmlobj& rep, const ChemAbstract& a, const QString& product)
{
    const int g = int(a.godowns.size());
    rep.nocolums = 6 * g;
    rep.colhdngrows = 2;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pg_varclear();
    rep.pagelmt = 52;
    rep.autofitcols = true;
    static const char* const heads[] = {"Supplier", "Ch.no", "B.n.", "In.qty", "Out.Qty", "Price"};
    for (int k = 0; k < g; ++k) {
        // The godown's name goes into the first of its six cells in the upper heading row; the
        // lower row repeats the six captions for each godown.
        rep.colhdng1[6 * k] = a.godowns[k].name;
        rep.colhdngs1[6 * k] = QStringLiteral("Str_Colh1-B,5");
        for (int c = 0; c < 6; ++c) {
            rep.colidx.append({QString::number(6 * k + c + 1), QString::number(c == 0 ? 120 : 60)});
            rep.colhdng2[6 * k + c] = QString::fromLatin1(heads[c]);
        }
    }
    rep.hdng = QStringLiteral("Stock Abstract of ") + product;
    rep.pg_head();

    const QString qty = QStringLiteral("No_Cell4"), footer = QStringLiteral("Footer");
    QStringList lineStyles, footStyles;
    for (int k = 0; k < g; ++k) {
        lineStyles << QString() << QString() << QString() << qty << qty << QString();
        for (int c = 0; c < 6; ++c) footStyles << footer;
    }
    // Gives a full-width row of empty texts, so that cells can be set by index and a godown
    // without a figure keeps its columns in place.
    const auto blank = [&] {
        QVariantList l;
        for (int c = 0; c < 6 * g; ++c) l << QString();
        return l;
    };
    for (const ChemAbstractDay& d : a.days) {
        rep.writeLine({QStringLiteral("Date :") + dtoc(d.day)}, {QStringLiteral("Str_Ar-B-10,5")});
        // Running sums for this day only; declaring them inside the loop starts each day at 0.
        QVector<Decimal> in(g), out(g), closing(g);
        QVariantList line = blank();
        for (int k = 0; k < g; ++k) {
            line[6 * k] = QStringLiteral("Opening Stock");
            line[6 * k + 3] = num(d.opening[k]);
            // The opening is counted as inward, so the Total row shows all that was available. An
            // opening of 10, an inward of 5 and an outward of 3 give 15 under In.qty and 3 under
            // Out.Qty.
            in[k] = d.opening[k];
        }
        rep.writeLine(line, lineStyles);
        for (const QVector<ChemAbstractCell>& cells : d.lines) {
            line = blank();
            for (int k = 0; k < g; ++k) {
                const ChemAbstractCell& c = cells[k];
                line[6 * k] = c.remark;
                line[6 * k + 1] = c.bn;
                line[6 * k + 2] = c.pbn;
                line[6 * k + 3] = num(c.in);
                line[6 * k + 4] = num(c.out);
                line[6 * k + 5] = num(c.rate);
                in[k] += c.in;
                out[k] += c.out;
            }
            rep.writeLine(line, lineStyles);
        }
        line = blank();
        for (int k = 0; k < g; ++k) {
            line[6 * k] = QStringLiteral("Total");
            line[6 * k + 3] = num(in[k]);
            line[6 * k + 4] = num(out[k]);
        }
        rep.writeLine(line, footStyles);
        // A closing of zero or below is not stock.
        Decimal total;
        line = blank();
        for (int k = 0; k < g; ++k) {
            // The closing comes from the engine and is not derived from the sums above. Closings
            // of 12, -3 and 5 print as 12, 0 and 5, and the day's Total Stock is 17, not 14.
            const Decimal c = d.closing[k] > Decimal() ? d.closing[k] : Decimal();
            line[6 * k] = QStringLiteral("Closing Stock");
            // The closing stands in the Out.Qty column, below the day's issues, while the opening
            // stands under In.qty.
            line[6 * k + 4] = num(c);
            total += c;
        }
        rep.writeLine(line, lineStyles);
        rep.writeLine({QStringLiteral("Total Stock"), num(total)}, {QStringLiteral("Str_Ar-B-10"), QStringLiteral("No_Cell10")});
        rep.writeLine({});
    }
}

ReportScreen::Outcome stklgrcprd_gdwn_all::run(bool)
{
    ChemStockQuery q;
    q.product = lookupId(m_product);
    q.from = fromDate();
    q.to = toDate();
    q.stockFrom = setting(QStringLiteral("CHEMSTKDT")).toDate();
    q.branchwise = m_branchwise == 1;
    q.branch = m_branch;
    const ChemAbstract a = chemStockAbstract(q);
    // The error is tested before the empty case, so a failed read is not mistaken for a product
    // without stock movements.
    if (!a.ok) {
        msg::serverError(a.error);
        return Outcome::Failed;
    }
    // A refused price leaves the master as it was; the abstract is still drawn.
    if (!a.priceError.isEmpty()) msg::serverError(a.priceError);
    if (a.godowns.isEmpty()) return Outcome::Empty;
    xmlobj rep;
    stockAbstractReport(rep, a, lookupValue(m_product, QStringLiteral("name")).toString().trimmed());
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the consumption in units ----

stkrptchem_gdwn_cons::stkrptchem_gdwn_cons(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("stkrptchem_gdwn_cons"), QStringLiteral("Product Consumption in Units")), parent),
      m_branchwise(ctx().rpt_branchwise), m_branch(ctx().rpt_branchcode)
{
}

// Makes a cross table in memory from three reads: the units that form the columns, the products
// with their price that form the lines, and the summed issues that fill the cells. The first two
// must come before the third, whose rows are placed by looking up both ids. Any read that fails
// ends the run before a report is begun.
ReportScreen::Outcome stkrptchem_gdwn_cons::run(bool)
{
    const QDate stockFrom = setting(QStringLiteral("CHEMSTKDT")).toDate();
    const QString lo = sqlq(stockFrom.isValid() ? dtos(stockFrom) : QString()), from = sqlq(dtos(fromDate())), to = sqlq(dtos(toDate()));
    const QString branch = m_branchwise == 1 ? QStringLiteral(" AND l.id_mbrnch = ") + idText(m_branch) : QString();

    struct Unit {
        qint64 id;
        QString name;
    };
    // Quantities are keyed by unit id, so a unit without issues needs no entry and reads as 0. The
    // found flag tells a product whose sum is 0 from one that had no issue row at all.
    struct Product {
        qint64 id;
        QString name;
        Decimal rate, total;
        QHash<qint64, Decimal> qty;
        bool found = false;
    };
    QVector<Unit> units;
    QHash<qint64, int> column;   // unit id -> its place among the units, in name order
    QVector<Product> products;
    QHash<qint64, int> at;
    if (!fetchRows(QStringLiteral("SELECT id, name FROM munit ORDER BY name, id"), [&](const RawRow& r) {
            column.insert(r.integer(0), int(units.size()));
            units.append({r.integer(0), r.text(1).trimmed()});
        }))
        return Outcome::Failed;
    if (!fetchRows(QStringLiteral("SELECT p.id, p.name, p.price FROM mcprd p JOIN mgrp g ON g.id = p.id_mgrp WHERE g.stkupd = 1 "
                                  "ORDER BY p.name, p.id"),
                   [&](const RawRow& r) {
                       // Remembers the product's index and not a pointer, because append may move
                       // the vector's contents.
                       at.insert(r.integer(0), int(products.size()));
                       products.append({r.integer(0), r.text(1).trimmed(), r.decimal(2), {}, {}, false});
                   }))
        return Outcome::Failed;
    // Issues to the units of the master, from every godown, transfers left out: the period's
    // quantity, and whether any was issued since the stock date.
    const QString sql =
        QStringLiteral("SELECT l.id_mprd, h.id_munit, SUM(IF(l.`date` >= %1, IF(TRIM(l.priceon) IN ('M','K'), l.meter, l.pcs), 0)) "
                       "FROM toprl l JOIN toprh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook JOIN munit u ON u.id = h.id_munit "
                       "WHERE k.book = 'PTI' AND IFNULL(h.isgodown, 0) = 0 AND IFNULL(l.stkeff, 0) = 0 AND l.`date` >= %2 AND l.`date` <= %3%4 "
                       "GROUP BY l.id_mprd, h.id_munit")
            .arg(from, lo, to, branch);
    // The sums are not restricted by product group in the SQL, so rows of products outside the
    // stock-keeping groups arrive here and are dropped. Issues dated before the period's start but
    // on or after the stock date add 0, yet still set found, which keeps the product in the table.
    if (!fetchRows(sql, [&](const RawRow& r) {
            const auto p = at.constFind(r.integer(0));
            if (p == at.constEnd() || !column.contains(r.integer(1))) return;
            Product& row = products[*p];
            row.qty[r.integer(1)] += r.decimal(2);
            row.total += r.decimal(2);
            row.found = true;
        }))
        return Outcome::Failed;

    const int u = int(units.size());
    xmlobj rep;
    // Three leading columns, a quantity and a value for each unit, and two totals: two units give
    // 9 columns. The headings, styles, lines and footer are all built in this same order and must
    // change together.
    rep.nocolums = 5 + 2 * u;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    rep.pagelmt = 52;
    rep.autofitcols = true;
    QStringList heads{QStringLiteral("S.NO"), QStringLiteral("PARTICULAR"), QStringLiteral("PRICE")};
    for (const Unit& x : units) heads << x.name << x.name + QStringLiteral(" VAL");
    heads << QStringLiteral("TOTAL") << QStringLiteral("T.VALUE");
    for (int c = 0; c < rep.nocolums; ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(c == 1 ? 200 : 70)});
        rep.colhdng1[c] = heads[c];
    }
    rep.hdng = QStringLiteral("Product Consumption in Units");
    rep.hdng1 = period(PeriodStyle::AsOnFromToColon);
    rep.pg_head();

    const QString str = QStringLiteral("Lgr-Str_Cell2"), qty = QStringLiteral("No_Cell_b_3dec"), val = QStringLiteral("No_Cell14");
    QStringList styles{str, str, val};
    for (int k = 0; k < u; ++k) styles << qty << val;
    styles << qty << val;
    QVector<Decimal> unitQty(u), unitVal(u);
    Decimal allQty, allVal;
    int serial = 0;
    for (const Product& p : products) {
        // Leaves out products without any issue row. A product whose issues all fall before the
        // period is listed with zeros.
        if (p.total.isZero() && !p.found) continue;
        // The serial number rises only for printed products, so those left out make no gaps.
        QVariantList line{QString::number(++serial).rightJustified(5), p.name, num(p.rate)};
        Decimal value;
        for (int k = 0; k < u; ++k) {
            // The value is rounded for each unit and then added up, so the line's total agrees
            // with the values printed beside it. At a price of 1.333, one piece to each of two
            // units gives 1.33 + 1.33 = 2.66, where rounding the whole would give 2.67.
            const Decimal q = p.qty.value(units[k].id), v = (q * p.rate).rounded(2);
            line << num(q) << num(v);
            unitQty[k] += q;
            unitVal[k] += v;
            value += v;
        }
        line << num(p.total) << num(value);
        allQty += p.total;
        allVal += value;
        rep.writeLine(line, styles);
    }
    // The price column stays blank because a sum of prices has no meaning.
    QVariantList footer{QString(), QStringLiteral("Total"), QString()};
    for (int k = 0; k < u; ++k) footer << num(unitQty[k]) << num(unitVal[k]);
    footer << num(allQty) << num(allVal);
    QStringList footStyles;
    for (int c = 0; c < rep.nocolums; ++c) footStyles << QStringLiteral("Footer");
    rep.writeLine(footer, footStyles);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the godown issue register ----

registergdwnissue::registergdwnissue(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("registergdwnissue"), QStringLiteral("GODOWN WISE ISSUE REGISTER")), parent)
{
    m_book = entryLookup(this, QStringLiteral("bkLst"), kBooks, QStringLiteral("SELECT id, name FROM mbook WHERE book = 'PTI' ORDER BY name, id"), {},
                         1, QStringLiteral("250"));
    // Starts with the first book and, below, the first godown chosen, so the screen can be run
    // without picking either.
    chooseFirst(m_book);
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_godown = entryLookup(this, QStringLiteral("ChGdwnList"), kGodowns, QStringLiteral("SELECT id, name FROM mgdwn ORDER BY name, id"), {}, 1,
                           QStringLiteral("250"));
    chooseFirst(m_godown);
    addRow(QStringLiteral("SELECT GODOWN"), m_godown);
    m_all = new QCheckBox(QStringLiteral("All Godown"), this);
    m_all->setObjectName(QStringLiteral("isallgodown"));
    addRow({}, m_all);
}

registergdwnissue::~registergdwnissue()
{
    unUSE(kBooks);
    unUSE(kGodowns);
}

void registergdwnissue::showEvent(QShowEvent* e)
{
    // The book list is read again whenever the screen shows, keeping the choice where it stands.
    const qint64 keep = lookupId(m_book);
    // The choice was saved above because this reload fills the book set anew.
    if (m_book->onInitproc) m_book->onInitproc();
    ResultSet* r = rs(kBooks);
    bool still = false;
    // Stops at the first match. If the result set is missing or the book is no longer in it, still
    // stays false and the first book is chosen.
    for (int i = 1; r && i <= r->rowCount() && !still; ++i) still = r->valueAt(i, QStringLiteral("id")).toLongLong() == keep;
    if (still) m_book->setSeleval(keep);
    else chooseFirst(m_book);
    // The base class handles the event last, when the book choice is already settled.
    ReportScreen::showEvent(e);
}

ReportScreen::Outcome registergdwnissue::run(bool) { return cmdChallan(); }

// Prints a row for each challan line, with the challan's own details on its first row only. Both
// dates of the period are included, and the chosen book always applies; the godown restricts the
// rows only while "All Godown" is clear.
ReportScreen::Outcome registergdwnissue::cmdChallan()
{
    const bool all = m_all->isChecked();
    const qint64 godown = lookupId(m_godown);
    QString where = QStringLiteral("h.id_mbook = %1 AND h.`date` >= %2 AND h.`date` <= %3")
                        .arg(idText(lookupId(m_book)), sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    if (!all) where += QStringLiteral(" AND h.id_mgdwn = ") + idText(godown);
    // A receiver that is neither a known unit nor a known godown is shown empty.
    const QString sql = QStringLiteral(
                            "SELECT h.uid, h.slno, h.`date`, IF(IFNULL(h.isgodown, 0) = 0, IFNULL(u.name, ''), IFNULL(g2.name, '')), "
                            "IFNULL(p.name, ''), l.pcs, l.cut, l.meter, IFNULL(g.name, '') "
                            "FROM toprh h JOIN toprl l ON l.uid = h.uid LEFT JOIN mcprd p ON p.id = l.id_mprd "
                            "LEFT JOIN munit u ON u.id = h.id_munit LEFT JOIN mgdwn g2 ON g2.id = h.id_mgdwn2 LEFT JOIN mgdwn g ON g.id = h.id_mgdwn "
                            "WHERE %1 ORDER BY h.`date`, h.slno, h.uid, l.euid")
                            .arg(where);
    // Runs parallel to lines and holds each row's voucher id. Grouping below compares neighbours
    // only, so it depends on the query keeping a voucher's rows together; sorting by uid after
    // date and number separates two vouchers that share both.
    QVector<qint64> uids;
    QVector<QVariantList> lines;
    if (!fetchRows(sql, [&](const RawRow& r) {
            uids << r.integer(0);
            // The first cell is left empty for the serial number, which is known only once rows
            // are compared.
            lines.append({QString(), QString::number(r.integer(1)).rightJustified(6), strctoc(r.text(2)), r.text(3).trimmed(), r.text(4).trimmed(),
                          num(r.decimal(5)), num(r.decimal(6)), num(r.decimal(7)), r.text(8).trimmed()});
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    // The ninth column, the issuing godown, is needed only when all godowns are mixed; otherwise
    // the title names the one chosen.
    rep.nocolums = all ? 9 : 8;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    rep.pagelmt = 51;
    rep.autofitcols = true;
    static const char* const heads[] = {"S.NO", "CHALLAN NO", "DATE", "RECEIVER", "QUALITY", "PCS", "UNIT", "WEIGHT", "ISSUEING GODOWN"};
    for (int c = 0; c < rep.nocolums; ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(c == 3 || c == 4 || c == 8 ? 160 : 60)});
        rep.colhdng1[c] = QString::fromLatin1(heads[c]);
    }
    rep.hdng = all ? QStringLiteral("Outward Register All Godown")
                   : QStringLiteral("Outward Register Of ") + lookupValue(m_godown, QStringLiteral("name")).toString().trimmed();
    rep.hdng1 = period(PeriodStyle::AsOnDate);
    rep.pg_head();
    int serial = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QVariantList c = lines[i];
        // The first row is tested on its own, as it has no predecessor to compare with. Voucher
        // ids 7, 7, 9 give serial 1, a blank and serial 2; the repeated row also loses its number,
        // date, receiver and issuing godown but keeps product and quantities.
        if (!i || uids[i - 1] != uids[i]) c[0] = QString::number(++serial).rightJustified(5);
        else
            for (int k : {1, 2, 3, 8}) c[k] = QString();
        // Has to follow the blanking above, which still addresses the cell at index 8.
        if (!all) c.removeLast();
        rep.writeLine(c);
    }
    QStringList footStyles;
    for (int c = 0; c < rep.nocolums; ++c) footStyles << QStringLiteral("Footer");
    // Closes the table with a footer row that carries no figures; this register adds up no column.
    rep.writeLine({}, footStyles);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// The keys are put together from kPath just as the menu does it, so the folder has to be changed
// in one place only.
void registerGodownChemicalScreens()
{
    registerScreen(kPath + QStringLiteral("stkrptchem_gdwn"), [] { return std::unique_ptr<QDialog>(new stkrptchem_gdwn); });
    registerScreen(kPath + QStringLiteral("stklgrcprd_gdwn_all"), [] { return std::unique_ptr<QDialog>(new stklgrcprd_gdwn_all); });
    registerScreen(kPath + QStringLiteral("stkrptchem_gdwn_cons"), [] { return std::unique_ptr<QDialog>(new stkrptchem_gdwn_cons); });
    registerScreen(kPath + QStringLiteral("registergdwnissue"), [] { return std::unique_ptr<QDialog>(new registergdwnissue); });
}
