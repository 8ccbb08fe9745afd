/*
 * Prints the stock ledger of one consumable product, for a single godown, for all godowns or
 * without godowns, and a stock statement with a column for each godown. A ledger run fills a query
 * from the screen, has the stock routine put its rows into a temporary result set, splits them
 * into an opening balance and the period's rows, and writes these to a report. The statement gets
 * its rows as a structure and hands them to stockStatementReport. The screens note the branch
 * setting when built and put it back before each run, since it lives in the shared context.
 */
#include "stklgrcprd.h"
#include "chemstock.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "xmlobj.h"
#include <memory>

namespace {

// Result sets are found by these names throughout the program's result set lookup, so the filling,
// reading and releasing of a set must all use the same one.
const QString kProducts = QStringLiteral("prdstklst");
const QString kGodowns = QStringLiteral("StkGdwnList");
const QString kTemp = QStringLiteral("temp");

// A free function because the base class needs the options before any member of the screen exists.
// The object name tells the three ledgers apart; the caption is the same for them.
ReportScreen::Options ledgerOptions(stklgrcprd::Ledger ledger)
{
    ReportScreen::Options o;
    o.objectName = ledger == stklgrcprd::Ledger::AllGodowns ? QStringLiteral("stklgrcprd_all")
                   : ledger == stklgrcprd::Ledger::Godown   ? QStringLiteral("stklgrcprd_gdwn")
                                                            : QStringLiteral("stklgrcprd");
    o.caption = QStringLiteral("Consumable Product Stock Ledger");
    o.printButton = false;
    return o;
}

// Fills the result set `name` and ties a list to it, showing the name column and giving back the
// id. A failed query is reported and the list is still returned, so the caller can add it to the
// screen without a test.
dropdownlst* lookup(const QString& name, const QString& sql, QWidget* parent)
{
    auto* l = new dropdownlst(name, parent);
    l->ialias = name;
    l->codevalue = QStringLiteral("id");
    l->iorder = QStringLiteral("name");
    l->codesele = true;
    l->lostwidth = 350;
    l->lostheight = 24;
    l->getwidth = 350;
    l->getheight = 240;
    l->setMinimumSize(350, 24);
    l->setMaximumWidth(350);
    l->cols = 1;
    l->colwidth = QStringLiteral("350");
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, name) < 0) msg::serverError(c ? c->lastError() : QString());
    // The list is pointed at the set only after the query has filled it.
    l->source = name;
    l->setSourcetype(2);
    return l;
}

// Searches from row 1, as result set rows are numbered from one. A missing set or an unknown id
// gives an empty name, so a heading is still printed.
QString nameIn(const QString& set, qint64 id)
{
    ResultSet* r = rs(set);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("id")).toLongLong() == id) return r->valueAt(i, QStringLiteral("name")).toString().trimmed();
    return QString();
}

QVariant cell(const Decimal& d) { return QVariant::fromValue(d); }

} // namespace

// The flag can only choose between the two godown ledgers; the one without godowns needs the
// constructor below.
stklgrcprd::stklgrcprd(bool allGodowns, QWidget* parent) : stklgrcprd(allGodowns ? Ledger::AllGodowns : Ledger::Godown, parent) {}

// m_all is also true for the ledger without godowns. That does no harm because run() leaves for
// runWithoutGodowns() before it reads m_all.
stklgrcprd::stklgrcprd(Ledger ledger, QWidget* parent)
    : ReportScreen(ledgerOptions(ledger), parent), m_ledger(ledger), m_all(ledger != Ledger::Godown), m_branchwise(ctx().rpt_branchwise),
      m_branch(ctx().rpt_branchcode)
{
    // Only products whose group has stkupd set to 1 can be chosen.
    m_product = lookup(kProducts,
                       QStringLiteral("SELECT p.name, p.id FROM mcprd p JOIN mgrp g ON g.id = p.id_mgrp WHERE g.stkupd = 1 ORDER BY p.name"), this);
    addRow(QStringLiteral("Product Name"), m_product);
    if (m_ledger == Ledger::Godown) {
        // A godown with no isfolding value counts as not folding, so it is offered. The list
        // exists in this ledger alone, and the other code tests the pointer.
        m_godown = lookup(kGodowns, QStringLiteral("SELECT name, id FROM mgdwn WHERE IFNULL(isfolding, 0) = 0 ORDER BY name"), this);
        addRow(QStringLiteral("Godown Name"), m_godown);
    }
}

// The lists' result sets outlive the widgets unless they are released by name; the godown set is
// released only if this screen made it.
stklgrcprd::~stklgrcprd()
{
    unUSE(kProducts);
    if (m_godown) unUSE(kGodowns);
}

// The view flag is not used, as this screen has no separate print button.
ReportScreen::Outcome stklgrcprd::run(bool)
{
    // Another screen may have changed the shared branch setting since this one was opened, so the
    // noted values go back before anything is queried.
    ctx().rpt_branchwise = m_branchwise;
    ctx().rpt_branchcode = m_branch;
    if (m_ledger == Ledger::NoGodowns) return runWithoutGodowns();
    ChemStockQuery q;
    q.product = m_product->seleval().toLongLong();
    // Zero stands for no chosen godown when the screen has no godown list.
    q.godown = m_godown ? m_godown->seleval().toLongLong() : 0;
    q.godownNames = GodownNames::NotFolding;
    q.from = fromDate();
    q.to = toDate();
    q.stockFrom = setting(QStringLiteral("CHEMSTKDT")).toDate();
    q.branchwise = m_branchwise == 1;
    q.branch = m_branch;
    // Both routines leave their rows in the set kTemp, which is read by name below and must stay
    // in place until the last line is written.
    const ChemStockResult r = m_all ? chemstklgr_all(q, kTemp) : chemstklgr_gdwn(q, kTemp);
    if (!r.ok) {
        msg::serverError(r.error);
        return Outcome::Failed;
    }
    // A refused price leaves the master as it was; the ledger is still drawn.
    if (!r.priceError.isEmpty()) msg::serverError(r.priceError);

    const QString start = dtos(q.from), end = dtos(q.to);
    ResultSet* t = rs(kTemp);
    Decimal opening;
    QVector<int> kept;
    // Each earlier row overwrites the opening, so the last one before the start wins and the rows
    // must come in date order. With a start of 20240401 and earlier balances of 10 and then 25 the
    // opening is 25; with no earlier row it is zero. Rows after the end are passed over.
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        const QString cdt = t->valueAt(i, QStringLiteral("cdt")).toString().trimmed();
        if (cdt < start) opening = numOf(t->valueAt(i, QStringLiteral("balqty")));
        else if (cdt <= end) kept << i;
    }

    static const char* const heads[] = {"DATE   ", "Challan", "Bill.No", "INWARD", "OUTWARD", "BALANCE", "RATE", "REMARK", "GODOWN"};
    static const int widths[] = {65, 60, 60, 70, 70, 70, 60, 170, 120};
    xmlobj rep;
    // The ninth heading and width, for the godown, are used only when all godowns are shown.
    rep.nocolums = m_all ? 9 : 8;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    rep.pagelmt = 52;
    rep.autofitcols = m_all;
    for (int c = 0; c < rep.nocolums; ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(widths[c])});
        rep.colhdng1[c] = QString::fromLatin1(heads[c]);
    }
    rep.hdng = QStringLiteral("Stock Ledger of ") + (m_all ? QString() : nameIn(kGodowns, q.godown));
    rep.hdng1 = QStringLiteral("Product : ") + nameIn(kProducts, q.product) + QStringLiteral(" From:") + dtoc(q.from) + QStringLiteral(" To: ") +
                dtoc(q.to);
    rep.pg_head();

    const QString num = QStringLiteral("No_Cell4");
    // Styles go by position: two cells without one, then five with the number style. The remark
    // and godown cells lie past the end of the list.
    const QStringList styles{QString(), QString(), num, num, num, num, num};
    // An opening above zero starts the inward total, any other the outward total (signed).
    Decimal in = opening > Decimal() ? opening : Decimal(), out = opening > Decimal() ? Decimal() : opening;
    // The opening stands in one quantity column by its sign and again as the balance: -5 shows as
    // -5 outward and -5 balance.
    rep.writeLine({QString(), QStringLiteral("Opening"), QString(), cell(opening > Decimal() ? opening : Decimal()),
                   cell(opening < Decimal() ? opening : Decimal()), cell(opening)},
                  styles);
    for (int i : kept) {
        // text() and num() read the current row, so the set has to be moved to the kept row first.
        // An opening of 100 with 50 in and 30 out in the period ends in totals of 150 and 30.
        t->go(i);
        const Decimal inq = t->num(QStringLiteral("inqty")), outq = t->num(QStringLiteral("outqty"));
        in += inq;
        out += outq;
        QVariantList line{t->text(QStringLiteral("date")), t->text(QStringLiteral("bn")), t->text(QStringLiteral("pbn")), cell(inq), cell(outq),
                          cell(t->num(QStringLiteral("balqty"))), cell(t->num(QStringLiteral("rate"))), t->text(QStringLiteral("masname"))};
        if (m_all) line << t->text(QStringLiteral("godown"));
        rep.writeLine(line, styles);
    }
    // The rows are in the report by now, so the temporary set can go before the report is shown.
    unUSE(kTemp);
    rep.writeLine({QStringLiteral("Total:"), QString(), QString(), cell(in), cell(out)}, styles);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// The ledger for a product as a whole. It passes the GST date to its own stock routine and no
// godown, and prints a serial number where the other ledgers print a bill number.
ReportScreen::Outcome stklgrcprd::runWithoutGodowns()
{
    ChemStockQuery q;
    q.product = m_product->seleval().toLongLong();
    q.from = fromDate();
    q.to = toDate();
    q.stockFrom = setting(QStringLiteral("CHEMSTKDT")).toDate();
    q.gstFrom = setting(QStringLiteral("GSTDATE")).toDate();
    q.branchwise = m_branchwise == 1;
    q.branch = m_branch;
    const ChemStockResult r = chemstklgr(q, kTemp);
    if (!r.ok) {
        msg::serverError(r.error);
        return Outcome::Failed;
    }
    if (!r.priceError.isEmpty()) msg::serverError(r.priceError);

    const QString start = dtos(q.from), end = dtos(q.to);
    ResultSet* t = rs(kTemp);
    Decimal opening;
    QVector<int> kept;
    // Depends on date order as in run(): the balance of the last row before the period becomes the
    // opening.
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        const QString cdt = t->valueAt(i, QStringLiteral("cdt")).toString().trimmed();
        if (cdt < start) opening = numOf(t->valueAt(i, QStringLiteral("balqty")));
        else if (cdt <= end) kept << i;
    }

    // Headings and widths are matched by index and must both hold at least nocolums entries.
    static const char* const heads[] = {"DATE   ", "Ref./Batch", "SLNO", "INWARD", "OUTWARD", "BALANCE", "RATE", "REMARK"};
    static const int widths[] = {65, 65, 55, 50, 50, 50, 50, 105};
    xmlobj rep;
    rep.nocolums = 8;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    rep.pagelmt = 52;
    for (int c = 0; c < rep.nocolums; ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(widths[c])});
        rep.colhdng1[c] = QString::fromLatin1(heads[c]);
    }
    rep.hdng = QStringLiteral("Stock Ledger");
    rep.hdng1 = QStringLiteral("Product : ") + nameIn(kProducts, q.product) + QStringLiteral(" From:") + dtoc(q.from) + QStringLiteral(" To: ") +
                dtoc(q.to);
    rep.pg_head();

    const QString num = QStringLiteral("No_Cell4");
    const QStringList styles{QString(), QString(), num, num, num, num, num};
    const Decimal zero;
    rep.writeLine({QString(), QStringLiteral("Opening"), QString(), cell(opening > zero ? opening : zero), cell(opening < zero ? opening : zero),
                   cell(opening)},
                  styles);
    // The totals are the period's alone.
    Decimal in, out;
    // Unlike in run(), the opening stays out of the totals: an opening of 100 and 50 received in
    // the period give an inward total of 50.
    for (int i : kept) {
        t->go(i);
        const Decimal inq = t->num(QStringLiteral("inqty")), outq = t->num(QStringLiteral("outqty"));
        in += inq;
        out += outq;
        // The serial number is sent as text padded to seven characters, so 12 gets five spaces
        // before it and the digits line up on the right.
        rep.writeLine({t->text(QStringLiteral("date")), t->text(QStringLiteral("bn")), t->num(QStringLiteral("slno")).toString(0).rightJustified(7),
                       cell(inq), cell(outq), cell(t->num(QStringLiteral("balqty"))), cell(t->num(QStringLiteral("rate"))),
                       t->text(QStringLiteral("masname"))},
                      styles);
    }
    unUSE(kTemp);
    rep.writeLine({QStringLiteral("Total:"), QString(), QString(), cell(in), cell(out)}, styles);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Writes the statement into a report the caller owns and shows. Two leading columns, one for each
// of the g godowns and five closing ones make 7 + g, so three godowns give ten columns.
void stockStatementReport(xmlobj& rep, const ChemStatement& st, const QDate& from, const QDate& to)
{
    const int g = int(st.godowns.size());
    rep.nocolums = 7 + g;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Landscape");
    rep.pg_varclear();
    rep.pagelmt = 52;
    rep.autofitcols = true;
    QStringList heads{QStringLiteral("S.NO"), QStringLiteral("PARTICULAR")};
    for (const ChemStatementGodown& d : st.godowns) heads << d.name;
    heads << QStringLiteral("BALANCE") << QStringLiteral("GST PAID &#10;RATE") << QStringLiteral("VALUE") << QStringLiteral("BILL RATE")
          << QStringLiteral("CONS. QTY");
    // heads is read up to nocolums, so a column added to one must be added to the other.
    for (int c = 0; c < rep.nocolums; ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(c == 1 ? 200 : 70)});
        rep.colhdng1[c] = heads[c];
    }
    rep.hdng = QStringLiteral("Stock Statement");
    rep.hdng1 = periodText(PeriodStyle::AsOnFromToColon, from, to);
    rep.pg_head();

    QStringList styles{QStringLiteral("Lgr-Str_Cell2"), QStringLiteral("Lgr-Str_Cell2")};
    // Runs to g inclusive, so the balance column shares the style of the godown columns before it.
    // The four columns after it take the other number style.
    for (int c = 0; c <= g; ++c) styles << QStringLiteral("No_Cell_b_3dec");
    for (int c = 0; c < 4; ++c) styles << QStringLiteral("No_Cell14");
    QVector<Decimal> columns(g);
    Decimal value, consumed;
    int serial = 0;
    for (const ChemStatementRow& row : st.rows) {
        QVariantList line{QString::number(++serial).rightJustified(5), row.name};
        for (int k = 0; k < g; ++k) {
            // A godown with no entry for this product gives a default value, so the line keeps a
            // cell for it and the later columns stay under their headings.
            const Decimal b = row.balance.value(st.godowns[k].id);
            columns[k] += b;
            line << cell(b);
        }
        line << cell(row.total) << cell(row.rate) << cell(row.value) << cell(row.lastcost) << cell(row.consumed);
        value += row.value;
        consumed += row.consumed;
        rep.writeLine(line, styles);
    }
    // The total balance is summed from the godown totals, not from the rows' own totals: columns
    // of 40 and 60 give 100. The two rate columns stay blank because a sum of rates means nothing.
    QVariantList footer{QString(), QStringLiteral("Total")};
    Decimal all;
    for (const Decimal& b : columns) {
        footer << cell(b);
        all += b;
    }
    footer << cell(all) << QString() << cell(value) << QString() << cell(consumed);
    rep.writeLine(footer, styles);
}

// The options are built by a lambda run on the spot, because the base needs them before the body
// starts. No product or godown list is added; the period is the only choice made here.
stkstmtcprd_gdwn::stkstmtcprd_gdwn(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o;
              o.objectName = QStringLiteral("stkstmtcprd_gdwn");
              o.caption = QStringLiteral("Consumable Product Stock Statement");
              o.printButton = false;
              return o;
          }(),
          parent),
      m_branchwise(ctx().rpt_branchwise), m_branch(ctx().rpt_branchcode)
{
}

// The statement comes back as a structure, so no temporary result set has to be released
// afterwards.
ReportScreen::Outcome stkstmtcprd_gdwn::run(bool)
{
    ctx().rpt_branchwise = m_branchwise;
    ctx().rpt_branchcode = m_branch;
    ChemStockQuery q;
    q.from = fromDate();
    q.to = toDate();
    q.stockFrom = setting(QStringLiteral("CHEMSTKDT")).toDate();
    q.branchwise = m_branchwise == 1;
    q.branch = m_branch;
    q.godownNames = GodownNames::NotFolding;
    const ChemStatement st = chemStockStatement(q);
    if (!st.ok) {
        msg::serverError(st.error);
        return Outcome::Failed;
    }
    // A price error is only reported; the statement is still printed, while a failed query above
    // ends the run.
    if (!st.priceError.isEmpty()) msg::serverError(st.priceError);

    xmlobj rep;
    stockStatementReport(rep, st, q.from, q.to);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Ties each screen's path to a function that builds a new dialog at each call and hands its
// ownership to the caller. The keys contain single backslashes and must match what the callers ask
// for exactly. For the ledger, false opens the one for a single godown and true the one for all.
void registerConsumableStockScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\stkstmtcprd_gdwn"), [] { return std::unique_ptr<QDialog>(new stkstmtcprd_gdwn); });
    registerScreen(QStringLiteral("forms\\invr\\stklgrcprd_gdwn"), [] { return std::unique_ptr<QDialog>(new stklgrcprd(false)); });
    registerScreen(QStringLiteral("forms\\invr\\stklgrcprd_all"), [] { return std::unique_ptr<QDialog>(new stklgrcprd(true)); });
    registerScreen(QStringLiteral("forms\\invr\\stklgrcprd"), [] { return std::unique_ptr<QDialog>(new stklgrcprd(stklgrcprd::Ledger::NoGodowns)); });
}
