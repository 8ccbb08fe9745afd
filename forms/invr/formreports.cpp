/*
 * Produces the register and pending sheets for C and VAT 47 forms, and the menus that lead to
 * them. A report's run() builds one SQL statement, gathers its rows through fetchRows and then
 * lays them out in an xmlobj for showReport; with no rows it ends as Empty before a sheet is
 * shown. The C form pending list also relies on a work set of tax categories, which the tick list
 * fills and tickedIds() reads back. The management menu hands the form kind to the screens it
 * opens and carries out the two update commands itself.
 */
#include "formreports.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "dropdownlst.h"
#include "formbooks.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>

namespace {

const QString kPath = QStringLiteral("forms\\invr\\");
const QString kCTicks = QStringLiteral("rptformctaxcats");

Connection* company() { return Connection::get(ctx().compcn); }

// A bill date as the purchase headers keep it (ISO text, or the 8-character form) as dd/mm/yyyy.
QString billDate(const QString& text)
{
    const QString t = text.trimmed();
    // Ten characters cover the ISO date without a time part: "2024-04-05 10:30:00" becomes
    // 05/04/2024.
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    return iso.isValid() ? analysis::longDate(iso) : analysis::longDate(t);
}

// SQL showing a bill date (ISO text, or the 8-character form) as dd/mm/yyyy; empty for none.
QString billDateSql(const QString& column)
{
    // A dash in fifth place marks ISO text. "2024-04-05" is cut into 05, 04 and 2024 and joined
    // with slashes; other text is left to shownDateSql.
    return QStringLiteral("IF(LOCATE('-', %1) = 5, CONCAT(SUBSTR(%1, 9, 2), '/', SUBSTR(%1, 6, 2), '/', LEFT(%1, 4)), %2)")
        .arg(column, formbooks::shownDateSql(column));
}

struct SheetCol {
    const char* heading;
    int width;
};

void startSheet(xmlobj& rep, const QVector<SheetCol>& cols, const QString& orient = QStringLiteral("Portrait"))
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pgorient = orient;
    rep.pg_varclear();
    // colidx numbers the columns from 1, while colhdng1 is indexed from 0.
    for (int i = 0; i < cols.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = QLatin1String(cols[i].heading);
    }
}

// Holds empty strings rather than invalid variants, one for each column of a footer line.
QVariantList emptyCells(int n)
{
    QVariantList v;
    for (int i = 0; i < n; ++i) v << QString();
    return v;
}

} // namespace

// Queries the categories into the result set `ticks` and returns a multi-select list bound to it
// through tikfile. The caller owns the set's name and must release it with unUSE, as FormPending's
// destructor does.
dropdownlst* taxTickList(QWidget* parent, const QString& name, const QString& ticks, const QString& alias, int width)
{
    Connection* c = company();
    // Each category starts with a blank in `tik`, so nothing is ticked at first.
    if (!c || c->query(QStringLiteral("SELECT name AS name, ' ' AS tik, id AS id FROM mstcat ORDER BY id"), ticks) < 0)
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    auto* d = new dropdownlst(name, parent);
    d->ialias = alias;
    d->codevalue = QStringLiteral("id");
    d->iorder = QStringLiteral("name");
    d->codesele = true;
    d->multisele = true;
    d->tikfile = ticks;
    d->lostheight = 130;
    d->setMinimumSize(width + 40, 130);
    // The captures are copies, so the handler does not depend on this function's arguments still
    // being alive.
    d->onInitproc = [d, ticks, width] {
        d->source = QStringLiteral("SELECT name AS name, tik AS tik, id AS id FROM %1 ORDER BY name").arg(ticks);
        // Name and mark are the two visible columns; `id` comes third in the source and is used as
        // the code value.
        d->cols = 2;
        d->colwidth = QStringLiteral("%1,30").arg(width);
        d->setSourcetype(3);
    };
    return d;
}

// Collects the ids of rows whose mark is "#". A missing result set gives an empty list, the same
// as no ticks.
QStringList tickedIds(const QString& ticks)
{
    QStringList ids;
    ResultSet* t = rs(ticks);
    // Result set rows count from 1. Each id passes through a number, so what later goes into the
    // SQL list cannot be free text.
    for (int i = 1; t && i <= t->rowCount(); ++i)
        if (t->valueAt(i, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#"))
            ids << idText(t->valueAt(i, QStringLiteral("id")).toString().trimmed().toLongLong());
    return ids;
}

// ---- the register ----

FormRegister::FormRegister(bool vat47, QWidget* parent)
    : ReportScreen(
          [vat47] {
              // Built from the constructor's argument, because the base class is initialised
              // before m_vat47 has its value.
              ReportScreen::Options o;
              o.objectName = vat47 ? QStringLiteral("rptform47register") : QStringLiteral("rptformcregister");
              o.caption = vat47 ? QStringLiteral("Form 47 Register") : QStringLiteral("C Form Register");
              o.printButton = false;
              o.emptyMessage = QStringLiteral("No Transaction !!");
              o.emptyTitle = QStringLiteral("ZAV::Error");
              return o;
          }(),
          parent),
      m_vat47(vat47)
{
    // The order of the captions fixes the choice numbers that registerCells() tests: 1 all, 2
    // used, 3 in hand.
    m_choice = addOptions(QStringLiteral("optforms"), {QStringLiteral("All Forms"), QStringLiteral("Used Forms"), QStringLiteral("In Hand Forms")});
}

ReportScreen::Outcome FormRegister::run(bool)
{
    xmlobj rep;
    bool empty = false;
    // The flag separates a query that found nothing from one that failed, as registerCells()
    // returns false for both.
    if (!registerCells(rep, m_vat47, option(m_choice), fromDate(), toDate(), &empty)) return empty ? Outcome::Empty : Outcome::Failed;
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// Runs in two passes: the query rows are first reduced to lists of cells, then the sheet is set up
// and filled. An empty result therefore leaves the sheet untouched. `which` must be 1 to 3, since
// it also picks the heading from an array.
bool FormRegister::registerCells(xmlobj& rep, bool vat47, int which, const QDate& from, const QDate& to, bool* empty)
{
    *empty = false;
    // The dates matter for used forms alone; the other two choices list forms of any date.
    const bool used = which == 2;
    const QString d1 = sqlq(dtos(from)), d2 = sqlq(dtos(to));
    const QString number = vat47 ? QStringLiteral("h.stform") : QStringLiteral("h.cform");
    QString forms = QStringLiteral("f.isform47 = %1").arg(vat47 ? 1 : 0);
    if (used) forms += QStringLiteral(" AND f.issued = 1");
    if (which == 3) forms += QStringLiteral(" AND f.issued = 0");
    // A used VAT 47 form must pass two tests: its own issue date in the range here, and a bill
    // dated in the range in the join below.
    if (used && vat47) forms += QStringLiteral(" AND f.issuedt BETWEEN %1 AND %2").arg(d1, d2);
    // Used forms: only bills in the range, and a form with none of them gives no row. Otherwise
    // a form without a party stands alone and one with a party lists every bill of its number.
    // The bills' trimmed numbers are one keyed work table (GROUP BY keeps the server from
    // merging it back into a join on TRIM() of both sides, which no key serves).
    const QString carried = QStringLiteral("(SELECT h.uid, TRIM(%1) AS no, h.date, h.bn, h.bdate, h.cformdt, h.billamt FROM toprh h "
                                           "WHERE TRIM(IFNULL(%1, '')) <> ''%2 GROUP BY h.uid) h")
                                .arg(number, used ? QStringLiteral(" AND h.date BETWEEN %1 AND %2").arg(d1, d2) : QString());
    const QString bills = used ? QStringLiteral("JOIN %1 ON h.no = TRIM(f.formno)").arg(carried)
                               : QStringLiteral("LEFT JOIN %1 ON f.id_mas <> 0 AND h.no = TRIM(f.formno)").arg(carried);
    // The product of the bill's first line (lowest line id) that is a consumable product.
    const QString particular = vat47 ? QStringLiteral("''")
                                     : QStringLiteral("IFNULL((SELECT p.name FROM toprl l JOIN mcprd p ON p.id = l.id_mprd "
                                                      "WHERE l.uid = h.uid ORDER BY l.euid LIMIT 1), '')");
    // f.euid before the bill columns keeps the rows of one form together. The row reader depends
    // on this, as it compares each form with the one just before it.
    const QString order = vat47 ? QStringLiteral("f.issuedt, f.formno, f.euid, h.date, h.bn, h.uid")
                                  : QStringLiteral("f.formno, f.euid, h.date, h.bn, h.uid");
    // The reader below goes by position: 0 form id, 1 to 3 receipt date, book and form number, 4
    // to 6 party id, name and TIN, 7 to 11 bill id, number, date, C form date and amount, 12 issue
    // date, 13 particular. A column added in the middle shifts all later indexes.
    const QString sql = QStringLiteral(
        "SELECT f.euid, %5, TRIM(IFNULL(f.bookno, '')), TRIM(IFNULL(f.formno, '')), f.id_mas, TRIM(IFNULL(m.name, '')), "
        "TRIM(IFNULL(m.rstno, '')), h.uid, TRIM(IFNULL(h.bn, '')), %6, %7, IFNULL(h.billamt, 0), "
        "%8, TRIM(%1) FROM mcform f LEFT JOIN mas m ON m.id = f.id_mas %2 WHERE %3 ORDER BY %4")
                            .arg(particular, bills, forms, order, formbooks::shownDateSql(QStringLiteral("IFNULL(f.recdate, '')")),
                                 billDateSql(QStringLiteral("IFNULL(h.bdate, '')")), formbooks::shownDateSql(QStringLiteral("IFNULL(h.cformdt, '')")),
                                 formbooks::shownDateSql(QStringLiteral("IFNULL(f.issuedt, '')")));

    // `cells` may be shorter than the sheet is wide: a form without a party has three cells, and
    // the rest is padded when the lines are made.
    struct Row {
        qint64 euid;
        QVariantList cells;
        Decimal amount;
        bool bill;
    };
    std::vector<Row> rows;
    qint64 lastForm = 0;
    // A failed query returns false with *empty still false, which run() reports as Failed.
    if (!fetchRows(sql, [&](const RawRow& r) {
            const qint64 euid = r.integer(0);
            // The bill id is null when the LEFT JOIN found no bill for the form.
            const bool hasBill = !r.isNull(7);
            const bool party = r.integer(4) != 0;
            // A form that names a party but has no matching bill gives no line at all. Leaving
            // before lastForm is set keeps it out of the comparison with the next form.
            if (party && !hasBill) return;
            QVariantList cells;
            // Columns 1 to 3 on a form's first row only (every row of used forms).
            if (used || euid != lastForm) cells << r.text(1) << r.text(2) << r.text(3);
            else cells << QString() << QString() << QString();
            // With three bills on form 7 in the full listing, the first line shows receipt date,
            // book and number, and the next two leave those cells blank.
            lastForm = euid;
            // Such a form stands with its three cells and a zero amount, so it does not change the
            // total.
            if (!party) {
                rows.push_back({euid, cells, Decimal(), false});
                return;
            }
            cells << r.text(5) << r.text(6) << r.text(8) << r.text(9);
            // The issue date of a VAT 47 form comes from the form itself, that of a C form from
            // the bill. With the seven cells before it this makes 8 columns for VAT 47; the C form
            // adds amount and particular for 10.
            if (vat47) {
                cells << r.text(12);
            } else {
                cells << r.text(10) << QVariant::fromValue(r.decimal(11)) << r.text(13);
            }
            rows.push_back({euid, cells, r.decimal(11), true});
        }))
        return false;
    if (rows.empty()) {
        *empty = true;
        return false;
    }

    const QVector<SheetCol> cols =
        vat47 ? QVector<SheetCol>{{"Rec.Date", 60}, {"Book No", 80}, {"Form No", 90}, {"Party Name", 120}, {"TIN", 80}, {"Bill No", 60},
                                  {"Bill Date", 60}, {"Issue Date", 60}}
                : QVector<SheetCol>{{"Rec.Date", 60}, {"Book No", 80}, {"Form No", 90}, {"Party Name", 120}, {"TIN", 80}, {"Bill No", 60},
                                  {"Bill Date", 60}, {"Issue Date", 60}, {"Bill Amount", 60}, {"Particular", 60}};
    // The VAT 47 sheet's widths pass a portrait page's: printed a little smaller, on one page.
    if (vat47) rep.scale = 85;
    startSheet(rep, cols);
    rep.autofitcols = !vat47;
    static const char* const kinds[] = {"(All)", "(Used)", "(In Hand)"};
    rep.hdng = (vat47 ? QStringLiteral("Form 47 Register ") : QStringLiteral("C Form Register ")) + QLatin1String(kinds[which - 1]);
    if (used) rep.hdng += QStringLiteral(" From :") + dtoc(from) + QStringLiteral(" To ") + dtoc(to);
    rep.hdng1.clear();
    rep.pg_head();
    Decimal total;
    // Summed here in one pass, because the lines below are made on several threads and must not
    // share a running total.
    for (const Row& r : rows) total += r.amount;
    // A long register's lines are made on a few threads at once; each reads only its own row.
    rep.clearList(rep.xmlrow1);
    rep.clearList(rep.xmlrows1);
    const int width = rep.nocolums;
    // Rows are found by index, so the order of the query holds whichever thread makes a line.
    // Missing cells are filled with empty strings up to the sheet's width.
    rep.pg_lines(rows.size(), [&rows, width](size_t i, QVariantList& line) {
        const QVariantList& c = rows[i].cells;
        for (int k = 0; k < width; ++k) line[k] = k < c.size() ? c[k] : QVariant(QString());
    });
    QVariantList foot = emptyCells(rep.nocolums);
    // Index 8 is the ninth column, Bill Amount. The VAT 47 sheet has eight columns, so writing
    // there would run past its end.
    if (!vat47) foot[8] = QVariant::fromValue(total);
    rep.writeLine(foot, QStringList(rep.nocolums, QStringLiteral("Footer")));
    return true;
}

// ---- the pending lists ----

FormPending::FormPending(bool vat47, QWidget* parent)
    : ReportScreen(
          [vat47] {
              ReportScreen::Options o;
              o.objectName = vat47 ? QStringLiteral("rptform47pending") : QStringLiteral("rptformcissuepending");
              o.caption = vat47 ? QStringLiteral("Pending to Receive Form 47") : QStringLiteral("Pending to Issue C Form");
              o.printButton = false;
              o.emptyMessage = vat47 ? QStringLiteral("No Transaction/Pending Form !! ") : QStringLiteral("No Transaction !! ");
              o.emptyTitle = QStringLiteral("ZAV");
              return o;
          }(),
          parent),
      m_vat47(vat47)
{
    dateRange()->setRange(ctx().dtbegfyr, ctx().dtendfyr);
    // The VAT 47 list has no category or order choice; run() uses those two controls in its C form
    // branch alone.
    if (m_vat47) return;
    m_taxCats = taxTickList(this, QStringLiteral("lsttaxcat"), kCTicks, QStringLiteral("rptformctaxlkp"));
    addRow(QStringLiteral("Tax Category"), m_taxCats);
    m_order = addOptions(QStringLiteral("optorder"), {QStringLiteral("Party Wise"), QStringLiteral("Date Wise")});
}

FormPending::~FormPending()
{
    // The VAT 47 screen never made these result sets, so it has none to release.
    if (!m_vat47)
        for (const QString& s : {kCTicks, QStringLiteral("rptformctaxlkp")}) unUSE(s);
}

QString FormPending::tickTable() const { return m_vat47 ? QString() : kCTicks; }

// The two kinds ask opposite questions: VAT 47 lists forms issued but not yet received, while the
// C form lists bills that carry no form number yet. Both put the party id, name and city first in
// the cells or the comparison, so one layout loop serves them.
ReportScreen::Outcome FormPending::run(bool)
{
    const QString d1 = sqlq(dtos(fromDate())), d2 = sqlq(dtos(toDate()));
    QString sql;
    // Stays true for VAT 47, whose query is sorted by party name.
    bool partyWise = true;
    if (m_vat47) {
        sql = QStringLiteral("SELECT f.id_mas, TRIM(IFNULL(m.name, '')), TRIM(IFNULL(m.city, '')), TRIM(f.formno), f.issuedt "
                             "FROM mcform f LEFT JOIN mas m ON m.id = f.id_mas WHERE f.isform47 = 1 AND f.issued = 1 AND f.received = 0 "
                             "AND f.issuedt BETWEEN %1 AND %2 ORDER BY m.name, f.formno, f.euid")
                  .arg(d1, d2);
    } else {
        const QStringList ids = tickedIds(kCTicks);
        // Stops before the query is built, since an empty IN () list is not valid in MySQL.
        if (ids.isEmpty()) {
            msg::error(QStringLiteral("No Tax Cat. Selected, Please Select One"), QStringLiteral("ZAV::Error"));
            m_taxCats->setFocus(Qt::OtherFocusReason);
            return Outcome::Failed;
        }
        partyWise = option(m_order) == 1;
        // A bill qualifies when it stands in a book starting with PUR, its party is marked out of
        // state, its C form number is blank and at least one line has a ticked category. EXISTS
        // keeps a bill with several such lines to a single row.
        sql = QStringLiteral("SELECT h.id_mas, TRIM(m.name), TRIM(IFNULL(m.city, '')), h.date, h.bdate, TRIM(h.bn), IFNULL(h.billamt, 0) "
                             "FROM toprh h JOIN mas m ON m.id = h.id_mas JOIN mbook b ON b.id = h.id_mbook "
                             "WHERE b.book LIKE 'PUR%' AND h.date BETWEEN %1 AND %2 AND TRIM(IFNULL(h.cform, '')) = '' AND m.outofstat = 1 "
                             "AND EXISTS (SELECT 1 FROM toprl l WHERE l.uid = h.uid AND l.id_mstcat IN (%3)) ORDER BY %4")
                  .arg(d1, d2, ids.join(u','),
                       partyWise ? QStringLiteral("m.name, h.bdate, h.bn, h.uid") : QStringLiteral("h.bdate, h.bn, m.name, h.uid"));
    }
    struct Row {
        qint64 party;
        QVariantList cells;
    };
    std::vector<Row> rows;
    if (!fetchRows(sql, [&](const RawRow& r) {
            // Name and city lead in both queries; after them the positions differ. VAT 47 ends
            // with 4 cells and the C form with 6, matching the column lists given to startSheet
            // below.
            QVariantList cells{r.text(1), r.text(2)};
            if (m_vat47) cells << r.text(3) << analysis::longDate(r.text(4));
            else cells << analysis::longDate(r.text(3)) << billDate(r.text(4)) << r.text(5) << QVariant::fromValue(r.decimal(6));
            rows.push_back({r.integer(0), cells});
        }))
        return Outcome::Failed;
    if (rows.empty()) return Outcome::Empty;

    xmlobj rep;
    if (m_vat47) startSheet(rep, {{"Party", 200}, {"City", 100}, {"Form No", 100}, {"Issue Date", 60}});
    else startSheet(rep, {{"Party", 180}, {"City", 90}, {"Rec.Date", 55}, {"Bill Date", 55}, {"Bill No", 60}, {"Bill Amount", 70}});
    rep.hdng = m_vat47 ? QStringLiteral("Party Wise Form 47 Pending to Receive ") : QStringLiteral("Party Wise C Form Pending to Issue ");
    rep.hdng1 = period(PeriodStyle::FromToColon);
    rep.pg_head();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Two blank lines part one party from the next, judged by id: parties 5, 5, 9 give a gap
        // before the third row. The test on i keeps the first row from looking back before the
        // start.
        if (partyWise && i > 0 && rows[i].party != rows[i - 1].party) {
            rep.newline();
            rep.newline();
        }
        rep.writeLine(rows[i].cells);
    }
    // The footer closes the sheet without a total.
    rep.writeLine(emptyCells(rep.nocolums), QStringList(rep.nocolums, QStringLiteral("Footer")));
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the menus ----

namespace {

ReportMenu::Options reportsMenu(bool vat47)
{
    ReportMenu::Options o;
    o.objectName = vat47 ? QStringLiteral("rptform47") : QStringLiteral("rptformc");
    o.caption = vat47 ? QStringLiteral("Form 47 Reports") : QStringLiteral("C Form Reports");
    o.exitCaption = QStringLiteral("Exit");
    if (vat47)
        o.buttons = {{QStringLiteral("Form 47 Register"), kPath + QStringLiteral("rptform47register"), {}, {}},
                     {QStringLiteral("Pending to Receive Form 47"), kPath + QStringLiteral("rptform47pending"), {}, {}}};
    else
        o.buttons = {{QStringLiteral("C Form Register"), kPath + QStringLiteral("rptformcregister"), {}, {}},
                     {QStringLiteral("Pending to Issue C Form"), kPath + QStringLiteral("rptformcissuepending"), {}, {}}};
    return o;
}

// These captions also act as keys: beforeOpen() recognises the update buttons by them, so the menu
// and the test must share the same constants.
const QString kCUpdate = QStringLiteral("C Form Update");
const QString kVatUpdate = QStringLiteral("VAT 47 Form Update");

ReportMenu::Options manageMenu()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("formmnage");
    o.caption = QStringLiteral("C Form Management");
    o.exitCaption = QStringLiteral("Exit");
    o.columns = 2;
    // Names the handover value a button sets before its screen opens; that screen reads it as
    // isVat47. This is how one path, such as forminv, serves both kinds.
    auto kind = [](bool vat47) { return QVector<QPair<QString, QVariant>>{{QStringLiteral("isVat47"), vat47}}; };
    // The two update rows have no screen path, because beforeOpen() does their work and returns
    // false.
    o.buttons = {
        {QStringLiteral("C From No Feeding in Invoice"), kPath + QStringLiteral("forminv"), {}, kind(false)},
        {QStringLiteral("VAT 47 From No Feeding in Invoice"), kPath + QStringLiteral("forminv"), {}, kind(true)},
        {QStringLiteral("C Form Feed"), kPath + QStringLiteral("formlist"), {}, kind(false)},
        {QStringLiteral("VAT 47 Form Feed"), kPath + QStringLiteral("formlist"), {}, kind(true)},
        {kCUpdate, QString(), {}, {}},
        {kVatUpdate, QString(), {}, {}},
        {QStringLiteral("C Form Reports"), kPath + QStringLiteral("rptformc"), {}, {}},
        {QStringLiteral("VAT 47 Reports"), kPath + QStringLiteral("rptform47"), {}, {}},
    };
    return o;
}

} // namespace

formmnage::formmnage(QWidget* parent) : ReportMenu(manageMenu(), parent) {}

// Returning false tells the menu not to open a screen. The update rows return false whether or not
// the update succeeded, as they have nothing to open.
bool formmnage::beforeOpen(const ReportButton& row)
{
    if (row.caption == kCUpdate) {
        updateForms(false);
        return false;
    }
    if (row.caption == kVatUpdate) {
        updateForms(true);
        return false;
    }
    return true;
}

// Asks for confirmation first and then checks the edit right, both before any data is changed. The
// result is true just when the update ran through; a refusal, a missing right and a failed update
// all give false.
bool formmnage::updateForms(bool vat47)
{
    if (!msg::confirm(QStringLiteral("Are you sure to Update !"), QStringLiteral("ZAV::Confirm"), true)) return false;
    if (!getrights(ctx().usercd, QStringLiteral("formmgmt"), rightslv::kEdit)) return false;
    const formbooks::Result r = vat47 ? formbooks::updateVat47Forms() : formbooks::updateCForms();
    if (!r.ok) {
        msg::serverError(r.error);
        return false;
    }
    msg::waitNotice(QStringLiteral("Updation Completed ...... "), 1500);
    return true;
}

// The paths must match those in the menu button rows, since the menus open their screens by these
// names.
void registerFormReportScreens()
{
    registerScreen(kPath + QStringLiteral("rptformcregister"), [] { return std::unique_ptr<QDialog>(new rptformcregister); });
    registerScreen(kPath + QStringLiteral("rptform47register"), [] { return std::unique_ptr<QDialog>(new rptform47register); });
    registerScreen(kPath + QStringLiteral("rptformcissuepending"), [] { return std::unique_ptr<QDialog>(new rptformcissuepending); });
    registerScreen(kPath + QStringLiteral("rptform47pending"), [] { return std::unique_ptr<QDialog>(new rptform47pending); });
    // One ReportMenu class serves both report menus; the flag is fixed in each factory, so these
    // two do not depend on the handover.
    registerScreen(kPath + QStringLiteral("rptformc"), [] { return std::unique_ptr<QDialog>(new ReportMenu(reportsMenu(false))); });
    registerScreen(kPath + QStringLiteral("rptform47"), [] { return std::unique_ptr<QDialog>(new ReportMenu(reportsMenu(true))); });
    registerScreen(kPath + QStringLiteral("formmnage"), [] { return std::unique_ptr<QDialog>(new formmnage); });
}
