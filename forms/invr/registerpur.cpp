/*
 * Draws the purchase registers, and for the run type SALE the sales register, in up to seven
 * styles. draw picks a handler from the style number and the kind of book, checks that the needed
 * lists have a choice, and freezes the screen into a Choice. The handler builds its SQL from that
 * Choice, so that bills, lines and tax rows are selected by the same conditions, reads them into
 * memory and only then starts the page. Styles 1 and 2 write their rows and totals themselves; the
 * others hand rows with sums to writeRuns. run shows the result, while cells only draws it.
 */
#include "registerpur.h"
#include "analysisframe.h"
#include "billtotals.h"
#include "booksets.h"
#include "branchselect.h"
#include "connection.h"
#include "lbl.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "msg.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include "resultset.h"
#include "runwriter.h"
#include "taxcategories.h"
#include <QCheckBox>
#include <QHash>
#include <QSpinBox>

namespace {

// Cell style names: kText and kNum for the text and number cells of ordinary rows, kHead and
// kTotal for the label and sum cells of total rows. kTotalMeter is the meter total of style 1.
const QString kText = QStringLiteral("Str_Arn-9");
const QString kNum = QStringLiteral("No_Cell7");
const QString kHead = QStringLiteral("Str_Colh2-B");
const QString kTotal = QStringLiteral("No_Colh7-B");
const QString kTotalMeter = QStringLiteral("No_Colh2-B");
const QString kNote = QStringLiteral("* Add/less before tax is merged in taxable amount, but coloumn printed for memorandum only. ");

// Header columns that raise or lower a bill of the grey family. They go into the SQL as column
// names, so each must exist in the header table that the rule is used with.
const QStringList kGreyAdds = {"postag", "forwd", "fret", "insu", "checking", "packing", "asso", "commiti", "addamt"};
const QStringList kGreyLesses = {"sst", "tplamt", "slamt", "foldamt", "discount", "less"};

// The add and less rule, one row a case; the first row that matches wins.
struct AddLessRule {
    // The register style the row is for. Only styles 1 and 2 have rows, so another style gets no
    // columns.
    int style;
    int kind;           // 3: other purchases; 0: any other kind
    int gst;            // 1 a GST book, 0 not, -1 either
    bool notMode2;      // only outside company mode 2
    QStringList adds, lesses;
};
// Order matters, because a row of kind 0 is not checked against the book and takes kind 3 as well.
// The kind 3 rows must therefore stand before the kind 0 rows of their style. Example: style 1,
// kind 3, company mode 2 skips the first row through notMode2 and falls to the second, the grey
// columns.
const QVector<AddLessRule>& addLessRules()
{
    static const QVector<AddLessRule> rules = {
        {1, 3, -1, true, {"addtx", "cstamt", "addamt"}, {"lesstx", "less"}},
        {1, 0, -1, false, kGreyAdds, kGreyLesses},
        {2, 3, 1, false, {"addamt"}, {"less"}},
        {2, 3, 0, false, {"addtx", "cstamt", "lstamt", "addamt"}, {"lesstx", "less"}},
        {2, 0, 1, false, {}, {}},
        {2, 0, 0, false, kGreyAdds, kGreyLesses},
    };
    return rules;
}

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// The grey purchase sums of the additions summary, label and column.
const QVector<QPair<QString, QString>>& additionSums()
{
    // The order here is also the order of the extra columns that style 1 selects and reads back by
    // position, and of its summary rows. A new entry is picked up by the query, the reader and the
    // summary together.
    static const QVector<QPair<QString, QString>> rows = {
        {"Postage", "postag"}, {"Forwarding", "forwd"}, {"Freight", "fret"},   {"Insurance", "insu"},    {"Checking", "checking"},
        {"Packing", "packing"}, {"Asso.", "asso"},      {"Commiti", "commiti"}, {"Other Add", "addamt"},
    };
    return rows;
}

// The tax sums of one bill. A bill without tax rows has no entry in the hash, and value() then
// gives a default Gst, which the registers print and add up as zeros.
struct Gst {
    Decimal taxable, sgst, cgst, igst;
};

} // namespace

// Walks the rules from the top and returns the columns of the first row that passes each test.
// When none passes both lists are empty, and addLessSql then yields the rounding column alone.
AddLessColumns addLessColumns(int style, int bookKind, bool gstBook, int softMode)
{
    for (const AddLessRule& r : addLessRules()) {
        if (r.style != style) continue;
        if (r.kind == 3 && bookKind != 3) continue;
        // A gst of -1 skips this test, so the row serves GST books and others alike.
        if (r.gst >= 0 && r.gst != int(gstBook)) continue;
        if (r.notMode2 && softMode == 2) continue;
        return {r.adds, r.lesses};
    }
    return {};
}

// Builds one bracketed expression over the header columns. For adds {addamt}, lesses {less} and
// alias h it gives (IFNULL(h.`roamt`, 0) + IFNULL(h.`addamt`, 0) - IFNULL(h.`less`, 0)). Each
// column has its own IFNULL because a single NULL would turn the whole sum into NULL.
QString addLessSql(const AddLessColumns& c, const QString& alias)
{
    auto col = [&alias](const QString& name) { return QStringLiteral("IFNULL(%1.`%2`, 0)").arg(alias, name); };
    QString sql = col(QStringLiteral("roamt"));
    for (const QString& a : c.adds) sql += QStringLiteral(" + ") + col(a);
    for (const QString& l : c.lesses) sql += QStringLiteral(" - ") + col(l);
    return u'(' + sql + u')';
}

// What one run reads of the screen, taken once at its start.
struct registerpur::Choice {
    // The chosen book; its kind and GST flag decide the add and less columns, and its id the bills
    // unless `books` is filled.
    Book book;
    int style = 2;
    QDate from, to;
    qint64 party = -1;          // -1: every party
    qint64 debit = -1;          // -1: every debit account
    QString debitName;
    bool debtors = false;
    qint64 branch = -99;        // -99: every branch
    bool dayTotal = false, debitHead = false, partyOrder = false, compSr = false, fold = false, addSummary = false;
    bool autofit = false;
    // The table names that the SQL is put together from: header (alias h), lines, header2 with the
    // tax rows, and products. choice() sets them from the book's kind; styles 4 and 5 and the TDS
    // register replace them in their own copy.
    PurchaseTables tables;
    int softMode = 1;

    QVector<qint64> books;      // the registers of several books: theirs, not the chosen one
    bool debitFilters = true;   // the TDS book register names the account without filtering
    bool vatOnly = false;
    bool sales = false;         // the sales register: invoices of SLI books
    QString billAmt = QStringLiteral("billamt");   // the bill amount column of the header

    // Sales bills have one fixed pair of columns and never reach the rule table. The style is a
    // parameter, so the caller states whose rule it wants.
    AddLessColumns addLess(int forStyle) const
    {
        if (sales) return {{QStringLiteral("addamt")}, {QStringLiteral("less")}};
        return addLessColumns(forStyle, book.kind, book.gst, softMode);
    }

    // The conditions that pick the bills, shared by the bill, line and tax reads so that they
    // agree. They name the aliases h and, for debtors, s; the text is therefore valid only beside
    // from_().
    QString where() const
    {
        QString w = QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(from)), sqlq(dtos(to)));
        // With no list of books the chosen book's id is used. Book 0, meaning none chosen, matches
        // no bills.
        if (books.isEmpty()) {
            w += QStringLiteral(" AND h.id_mbook = ") + QString::number(book.id);
        } else {
            QStringList ids;
            for (qint64 id : books) ids << QString::number(id);
            w += QStringLiteral(" AND h.id_mbook IN (") + ids.join(QStringLiteral(", ")) + u')';
        }
        // Styles 1 and 2 leave out bills of no amount. A NULL amount goes too, since NULL <> 0 is
        // not true in SQL.
        if (style == 1 || style == 2) w += QStringLiteral(" AND h.") + billAmt + QStringLiteral(" <> 0");
        if (vatOnly) w += QStringLiteral(" AND h.lstamt <> 0");
        if (party >= 0) w += QStringLiteral(" AND h.id_mas = ") + QString::number(party);
        if (debit >= 0 && debitFilters) w += QStringLiteral(" AND h.id_drcode = ") + QString::number(debit);
        if (debtors) w += QStringLiteral(" AND s.schtype = 1");
        if (branch != -99) w += QStringLiteral(" AND h.id_mbrnch = ") + QString::number(branch);
        return w;
    }
    // The header with its party (bills without one are not listed) and the schedule for the
    // debtors' condition, read from the bills on: every condition but the schedule's is the
    // bills', and started from the party master the server builds a temporary table and sorts.
    QString from_() const
    {
        QString f = QStringLiteral("%1 h STRAIGHT_JOIN mas m ON m.id = h.id_mas").arg(tables.header);
        if (debtors) f += QStringLiteral(" STRAIGHT_JOIN msch s ON s.id = m.id_msch");
        return f;
    }
    // A subquery for `uid IN (...)`. It repeats the joins as well as the conditions, so a bill
    // dropped from the register for want of a party gives no lines either.
    QString billUids() const { return QStringLiteral("SELECT h.uid FROM ") + from_() + QStringLiteral(" WHERE ") + where(); }
    // The chosen bills joined to the rows of `rows` (alias `alias`), in that order: an
    // `uid IN (bills)` read starts from the rows with a temporary table and a sort per read.
    QString fromBills(const QString& rows, const QString& alias) const
    {
        // Returns everything from FROM to the end of WHERE; the caller puts its SELECT list before
        // it and its GROUP BY after it. `rows` needs a uid column. As the join is an inner one, a
        // bill without such rows is missing from the result, and readers must allow for that.
        return QStringLiteral("FROM %1 STRAIGHT_JOIN %2 %3 ON %3.uid = h.uid WHERE %4").arg(from_(), rows, alias, where());
    }
    // Party order wins over the computer serial number, which counts in style 2 only. The uid
    // comes last so that bills with the same date and number keep one fixed order from run to run.
    QString order() const
    {
        if (partyOrder) return QStringLiteral("m.name, h.date, h.bn, h.uid");
        if (compSr && style == 2) return QStringLiteral("h.slno, h.date, h.bn, h.uid");
        return QStringLiteral("h.date, h.bn, h.uid");
    }
    QString period() const
    {
        QString p = periodText(PeriodStyle::AsOnDateFromCaps, from, to);
        // The account is named here even when debitFilters is off and the bills are not narrowed
        // to it.
        if (debit >= 0) p += QStringLiteral(" of Head ") + debitName;
        return p;
    }
    // The GST split of the chosen bills, by bill.
    bool readGst(QHash<qint64, Gst>* out) const
    {
        const QString sql = QStringLiteral("SELECT h.uid, SUM(t.tsale), SUM(t.sgstamt), SUM(t.cgstamt), SUM(t.igstamt) %1 GROUP BY h.uid")
                                .arg(fromBills(tables.header2, QStringLiteral("t")));
        // Grouped by uid, so a bill comes at most once. The result is false when the read failed,
        // and the callers then give up rather than print zero taxes.
        return ReportScreen::fetchRows(sql, [out](const RawRow& r) {
            (*out)[r.integer(0)] = Gst{r.decimal(1), r.decimal(2), r.decimal(3), r.decimal(4)};
        });
    }
};

// Opened without a run type, the screen takes the one left in the handover.
registerpur::registerpur(QWidget* parent) : registerpur(handover().runType, parent) {}

// The lambda works out the run type for itself because the base class is built before m_runType is
// set; reading the member there would use it uninitialised.
registerpur::registerpur(const QString& runType, QWidget* parent)
    : ReportScreen(
          [sales = runType.trimmed().toUpper() == u"SALE"] {
              ReportScreen::Options o = sales ? analysis::screenOptions(QStringLiteral("registerSales"), QStringLiteral("SALES REGISTER"))
                                              : analysis::screenOptions(QStringLiteral("registerpur"), QStringLiteral("PURCHASE REGISTER"));
              o.printButton = false;
              return o;
          }(),
          parent),
      m_runType(runType.trimmed().toUpper())
{
    // The print button was switched off in the options, so the view button carries both words.
    viewButton()->setText(QStringLiteral("&Print/Excel"));
    // All three lists must return the same column names, since chosenBook and listedBooks read
    // them by name. The sales list therefore supplies bktype and gstrev as constant zeros; a sales
    // book is always of kind 0 and never takes the TDS path or a path by kind.
    const QString books = m_runType == u"PCR"    ? QStringLiteral("SELECT name, id, bktype, gstbook, gstrev FROM mbook WHERE book = 'PCR' ORDER BY name")
                          : m_runType == u"SALE" ? QStringLiteral("SELECT name, id, 0 AS bktype, gstbook, 0 AS gstrev FROM mbook WHERE book = 'SLI' ORDER BY name")
                                                 : QStringLiteral("SELECT name, id, bktype, gstbook, gstrev FROM mbook WHERE type = 'P' ORDER BY name");
    m_books = entryLookup(this, QStringLiteral("bkLst"), QStringLiteral("bkLst"), books);
    // Leaving the book list shows or hides the tick that depends on the kind of book.
    m_books->onLeave = [this] { bookLeft(); };
    addRow(QStringLiteral("SELECT BOOK"), m_books);

    m_style = new QSpinBox(this);
    m_style->setObjectName(QStringLiteral("regType"));
    // The spinner steps through the seven styles; a number typed outside them is answered
    // "Not Available" when the register runs.
    m_style->setRange(0, 99);
    // Set before the signal is connected. styleChanged looks up ticks that are created further
    // down, so a change reported at this point would find none of them.
    m_style->setValue(2);
    addRow(QStringLiteral("Register Type"), m_style);
    connect(m_style, &QSpinBox::valueChanged, this, [this](int v) { styleChanged(v); });

    // The ticks have no members of their own; they are found again by these object names, which
    // must match the names used in styleChanged, bookLeft, choice and draw.
    addTick(QStringLiteral("isDayTotal"), QStringLiteral("Day Total"));
    m_parties = accountLookup(this, QStringLiteral("masList"), QStringLiteral("masList"));
    addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise"), m_parties);
    m_debits = accountLookup(this, QStringLiteral("dbacList"), QStringLiteral("dbacList"));
    addTickedLookup(QStringLiteral("isDbAcWise"), QStringLiteral("Debit A/c Wise"), m_debits);
    // The book, party and account last chosen here, else none until the clerk picks one.
    for (dropdownlst* d : {m_books, m_parties, m_debits}) {
        d->firstRowDefault = false;
        d->init();
    }
    addTick(QStringLiteral("isBillDebtors"), QStringLiteral("Billed to Debtors Only (style 1,2)"));
    addTick(QStringLiteral("isdebhead"), QStringLiteral("Debit Head Print (style 1,2)"));
    addTick(QStringLiteral("is_partyorder"), QStringLiteral("Party Wise Order"));
    addTick(QStringLiteral("iscompSr"), QStringLiteral("Computer Sr.No"));
    // Starts hidden because the register opens on style 2; styleChanged shows it for styles 4 and
    // 7.
    addTick(QStringLiteral("onlyvatbills"), QStringLiteral("Only VAT Bills"))->setVisible(false);
    addTick(QStringLiteral("printFold"), QStringLiteral("Print Fold"));
    // Starts hidden; bookLeft shows it once a book of kind 1 has been left.
    addTick(QStringLiteral("ispadl"), QStringLiteral("Print Add Less Summ"))->setVisible(false);
    addTick(QStringLiteral("exlAutofit"), QStringLiteral("Autofit Excel Columns"));
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
}

registerpur::~registerpur() = default;

// The caption sits on the tick itself, so the row has no label. The screen is the parent and
// deletes the tick; the returned pointer is needed only for settings made on the spot.
QCheckBox* registerpur::addTick(const QString& name, const QString& caption)
{
    auto* t = new QCheckBox(caption, this);
    t->setObjectName(name);
    addRow(QString(), t);
    return t;
}

// Gives null for a name that no tick carries. Callers use the result at once, so a tick may be
// renamed only together with its callers.
QCheckBox* registerpur::tick(const QString& name) const { return findChild<QCheckBox*>(name); }

// Choosing style 1 ticks the autofit box, and moving on to another style leaves it ticked. The VAT
// box is only hidden, not cleared; choice() checks the style again, so a tick left behind in a
// hidden box has no effect.
void registerpur::styleChanged(int style)
{
    if (style == 1) tick(QStringLiteral("exlAutofit"))->setChecked(true);
    tick(QStringLiteral("onlyvatbills"))->setVisible(style == 4 || style == 7);
}

// As with the VAT box, hiding keeps the tick. style1 prints the summary for a grey book only,
// whatever the hidden box says.
void registerpur::bookLeft() { tick(QStringLiteral("ispadl"))->setVisible(chosenBook().kind == 1); }

// Reads the selected row of the book list afresh at each call, so the caller should keep the
// result for the length of a run, as draw does.
registerpur::Book registerpur::chosenBook() const
{
    Book b;
    b.id = lookupId(m_books);
    if (b.id == 0) return b;   // none chosen: book 0, which holds no bills
    b.name = lookupRowValue(m_books, QStringLiteral("name")).toString().trimmed();
    b.kind = int(numOf(lookupRowValue(m_books, QStringLiteral("bktype"))).toLongLong());
    b.gst = numOf(lookupRowValue(m_books, QStringLiteral("gstbook"))) == Decimal(1);
    return b;
}

// Copies the screen into plain values once the checks in draw have passed, so the drawing code
// need not look at the controls. Filters whose tick is off keep the defaults of Choice, -1 for
// party and account, which where() leaves out.
registerpur::Choice registerpur::choice(const Book& book) const
{
    Choice c;
    c.book = book;
    c.style = m_style->value();
    c.from = fromDate();
    c.to = toDate();
    if (tick(QStringLiteral("isPartyWise"))->isChecked()) c.party = lookupId(m_parties);
    if (tick(QStringLiteral("isDbAcWise"))->isChecked()) {
        c.debit = lookupId(m_debits);
        c.debitName = lookupRowValue(m_debits, QStringLiteral("name")).toString().trimmed();
    }
    // The debtors' condition and the VAT tick belong to the styles that offer them.
    c.debtors = (c.style == 1 || c.style == 2) && book.kind != 4 && tick(QStringLiteral("isBillDebtors"))->isChecked();
    c.vatOnly = (c.style == 4 || c.style == 7) && book.kind != 4 && tick(QStringLiteral("onlyvatbills"))->isChecked();
    // A TDS book keeps the account for its period line but is not filtered by it.
    c.debitFilters = book.kind != 4;
    // Must run before the next line, which reads the branch back from the shared context.
    m_branch->copyToReport();
    c.branch = ctx().rpt_branchwise == 1 ? ctx().rpt_branchcode : -99;
    c.dayTotal = tick(QStringLiteral("isDayTotal"))->isChecked();
    c.debitHead = tick(QStringLiteral("isdebhead"))->isChecked();
    c.partyOrder = tick(QStringLiteral("is_partyorder"))->isChecked();
    c.compSr = tick(QStringLiteral("iscompSr"))->isChecked();
    c.fold = tick(QStringLiteral("printFold"))->isChecked();
    c.addSummary = tick(QStringLiteral("ispadl"))->isChecked();
    c.autofit = tick(QStringLiteral("exlAutofit"))->isChecked();
    c.softMode = ctx().cmpsoftmode;
    // Company mode 2 keeps every style-1 register in the grey family.
    c.tables = purchaseTables(c.style == 1 && c.softMode == 2 ? 1 : book.kind);
    // This comes last because it overrides values set above: the tables, the company mode and the
    // name of the amount column.
    if (m_runType == u"SALE") {
        // Sales invoices carry their bill amount as netamt; their add and less is the header's own.
        c.sales = true;
        // Mode 1 keeps sales out of the mode 2 branches of style 1, such as its KG / METER
        // heading.
        c.softMode = 1;
        c.billAmt = QStringLiteral("netamt");
        // Given in field order: header, lines, tax rows, products.
        c.tables = {QStringLiteral("tslsh"), QStringLiteral("tslsl"), QStringLiteral("tslsh2"), QStringLiteral("mprd")};
    }
    return c;
}

// The view flag is left unnamed because both ways of running draw the same report.
ReportScreen::Outcome registerpur::run(bool)
{
    return showDrawn([this](xmlobj& rep) { return draw(rep); });
}

// Goes through the same draw as run, so checks and messages are the same, but the cells stay in
// `rep` for the caller.
bool registerpur::cells(xmlobj& rep) { return drawnCells(draw(rep)); }

// The steps are ordered: find the handler first, since it decides whether a book is needed, then
// check the lists, and take the Choice last. A refused run returns Failed after its notice, before
// anything has been read for the report.
ReportScreen::Outcome registerpur::draw(xmlobj& rep)
{
    const Book book = chosenBook();
    const int number = m_style->value();
    // The style handlers, as rows; the TDS liable book has its own register whatever the style.
    // Styles 3, 4 and 5 list the bills of several books without the chosen one.
    struct Handler {
        int style;
        // A pointer to the member function that draws the style; it is called on this object at
        // the end of draw.
        Outcome (registerpur::*draw)(const Choice&, xmlobj&);
        const char* name;
        // False lets the register run with no book chosen, as the handler finds its books in the
        // list by itself.
        bool readsBook;
    };
    static const Handler handlers[] = {
        {1, &registerpur::style1, "cmdStyle1", true},  {2, &registerpur::style2, "cmdStyle2", true},
        {3, &registerpur::style3, "cmdStyle3", false}, {4, &registerpur::style4, "cmdStyle4", false},
        {5, &registerpur::style5, "cmdStyle5", false}, {6, &registerpur::style6, "cmdStyle6", true},
        {7, &registerpur::style7, "cmdStyle7", true},
    };
    // Stays null when no row has the typed number, and that is how an unknown style is noticed
    // below.
    const char* name = nullptr;
    bool readsBook = true;
    Outcome (registerpur::*style)(const Choice&, xmlobj&) = nullptr;
    // Tested before the table, which would otherwise accept styles 3 to 7 for sales as well.
    if (m_runType == u"SALE" && number != 1 && number != 2) {
        // The sales register draws the bill and item styles only.
        msg::waitNotice(QStringLiteral("Not Available"), 1500);
        return Outcome::Failed;
    }
    // The kind of book outranks the number: a book of kind 4 gets its register even with 0 or 99
    // in the spinner.
    if (book.kind == 4) {
        name = "cmdStyle1_of_tds";
        style = &registerpur::styleTds;
    } else {
        for (const Handler& h : handlers)
            if (h.style == number) name = h.name, style = h.draw, readsBook = h.readsBook;
        if (!name) {
            msg::waitNotice(QStringLiteral("Not Available"), 1500);
            return Outcome::Failed;
        }
    }
    // A missing choice has to stop the run here. lookupId gives 0 for a list without one, and the
    // register would come out as if that were a real filter.
    if (readsBook && !chosen(m_books, QStringLiteral("Please Select Book"))) return Outcome::Failed;
    if (tick(QStringLiteral("isPartyWise"))->isChecked() && !chosen(m_parties, QStringLiteral("Please Select Party"))) return Outcome::Failed;
    if (tick(QStringLiteral("isDbAcWise"))->isChecked() && !chosen(m_debits, QStringLiteral("Please Select Debit A/c"))) return Outcome::Failed;
    return (this->*style)(choice(book), rep);
}

// ---- style 2 -------------------------------------------------------------------------------------

ReportScreen::Outcome registerpur::style2(const Choice& c, xmlobj& rep)
{
    // One printed bill. The pieces and meters come from the separate read of line sums, the rest
    // from the header statement.
    struct Bill {
        qint64 uid = 0, slno = 0;
        QString date, bn, name, city, gstin, debit;
        bool hasDebit = false;
        Decimal billamt, adl, pcs, meter;
    };
    const QString adl = addLessSql(c.addLess(2), QStringLiteral("h"));
    // The debit account is joined on the left, so a bill without one is still listed. All values
    // go into a single arg call, which is why %5 may stand before %1 in the text.
    const QString sql = QStringLiteral(
        "SELECT h.uid, h.slno, h.date, h.bn, m.name, m.city, m.gstin, d.name, h.%5, %1 FROM %2 "
        "LEFT JOIN mas d ON d.id = h.id_drcode WHERE %3 ORDER BY %4")
                            .arg(adl, c.from_(), c.where(), c.order(), c.billAmt);
    // The lines' sums in a read of their own, once for all the bills: joined as a grouped
    // derived table, the server ran it (and its bill selection) again for every bill.
    QHash<qint64, std::pair<Decimal, Decimal>> sums;
    if (!fetchRows(QStringLiteral("SELECT h.uid, SUM(l.pcs), SUM(l.meter) %1 GROUP BY h.uid").arg(c.fromBills(c.tables.lines, QStringLiteral("l"))),
                   [&sums](const RawRow& r) { sums.insert(r.integer(0), {r.decimal(1), r.decimal(2)}); }))
        return Outcome::Failed;
    QVector<Bill> bills;
    if (!fetchRows(sql, [&bills, &sums](const RawRow& r) {
            Bill b;
            b.uid = r.integer(0);
            b.slno = r.integer(1);
            b.date = r.text(2).trimmed();
            b.bn = r.text(3).trimmed();
            b.name = r.text(4).trimmed();
            b.city = r.text(5).trimmed();
            b.gstin = r.text(6).trimmed();
            // Tested on the joined name, since a trimmed text could not tell a missing account
            // from an empty name. Only bills with an account get the extra row under them.
            b.hasDebit = !r.isNull(7);
            b.debit = r.text(7).trimmed();
            b.billamt = r.decimal(8);
            b.adl = r.decimal(9);
            // A bill without lines has no entry and keeps its zero sums.
            const auto l = sums.constFind(b.uid);
            if (l != sums.cend()) b.pcs = l->first, b.meter = l->second;
            bills.append(std::move(b));
        }))
        return Outcome::Failed;
    // Tested before the tax read, so an empty period costs no further statement.
    if (bills.isEmpty()) return Outcome::Empty;
    QHash<qint64, Gst> gst;
    if (!c.readGst(&gst)) return Outcome::Failed;

    constexpr int kCols = 14;
    rep.pgorient = QStringLiteral("Landscape");
    rep.nocolums = kCols;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    rep.autofitcols = true;
    // Kind 5 changes two headings, BAGS for PCS and KGS for METER; the columns read are the same.
    const bool yarn = c.book.kind == 5;
    const QVector<QPair<QString, int>> heads = {
        {"SN.", 45},   {"DATE", 45},     {m_runType == u"PCR" ? "REF. NO" : "INV NO", 55}, {"PARTY", 150}, {"CITY", 80},
        {"GSTIN", 80}, {yarn ? "BAGS" : "PCS", 80}, {yarn ? "KGS" : "METER", 80}, {"TXBL AMT", 80}, {"SGST", 80},
        {"CGST", 80},  {"IGST", 80},     {"+/-", 80},      {"BILL AMT", 80}};
    for (int i = 0; i < heads.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(heads[i].second)});
        rep.colhdng1[i] = heads[i].first;
    }
    rep.hdng = c.book.name + QStringLiteral(" REGISTER");
    rep.hdng1.clear();
    rep.hdng2 = c.period();
    rep.pg_head();

    // The sums of one bill, one day or the whole register; having one type for the three lets a
    // day be added to the grand total in one step.
    struct Sums {
        Decimal pcs, meter, taxable, sgst, cgst, igst, adl, billamt;
        void add(const Sums& o)
        {
            pcs += o.pcs, meter += o.meter, taxable += o.taxable, sgst += o.sgst, cgst += o.cgst, igst += o.igst, adl += o.adl,
                billamt += o.billamt;
        }
    };
    // Six text columns and then eight numbers make up the 14 of kCols. Rows and totals split at
    // the same place.
    QStringList rowStyles;
    for (int i = 0; i < kCols; ++i) rowStyles << (i < 6 ? kText : kNum);
    QStringList totalStyles;
    for (int i = 0; i < kCols; ++i) totalStyles << (i < 6 ? kHead : kTotal);
    auto totalRow = [&](const QString& label, const Sums& s) {
        rep.writeLine({label, QString(), QString(), QString(), QString(), QString(), num(s.pcs), num(s.meter), num(s.taxable), num(s.sgst),
                       num(s.cgst), num(s.igst), num(s.adl), num(s.billamt)},
                      totalStyles);
    };
    // Rows and totals both take their figures from here, so a printed column adds up to its total.
    auto sumsOf = [&gst](const Bill& b) {
        const Gst g = gst.value(b.uid);
        return Sums{b.pcs, b.meter, g.taxable, g.sgst, g.cgst, g.igst, b.adl, b.billamt};
    };
    // Fills the cells of bill i. The first column holds the stored serial number when that tick is
    // on, else the place in the list, counted from 1.
    auto fill = [&](int i, QVariantList& line) {
        const Bill& b = bills[i];
        const Sums s = sumsOf(b);
        line = {QString::number(c.compSr ? b.slno : qint64(i + 1)), analysis::shortDate(b.date), b.bn, b.name, b.city, b.gstin,
                num(s.pcs), num(s.meter), num(s.taxable), num(s.sgst), num(s.cgst), num(s.igst), num(s.adl), num(s.billamt)};
    };
    Sums grand;
    // The bills in runs, each closed by its day total (one run without day totals).
    for (int first = 0; first < bills.size();) {
        // Finds the end of the run that starts at `first`. Dates 01, 01, 02 give the runs 0 to 2
        // and 2 to 3, the end not included. A bill is compared with its neighbour only, and
        // without day totals the single run takes all the bills.
        int end = first + 1;
        if (c.dayTotal)
            while (end < bills.size() && bills[end].date == bills[end - 1].date) ++end;
        else end = int(bills.size());
        // The run is summed before it is written, and the grand total grows by whole runs.
        Sums day;
        for (int i = first; i < end; ++i) day.add(sumsOf(bills[i]));
        grand.add(day);
        // Account rows fall between the bills, so here each row is written singly. Without them
        // the run goes out as one block.
        if (c.debitHead) {
            QVariantList line;
            for (int i = first; i < end; ++i) {
                fill(i, line);
                rep.writeLine(line, rowStyles);
                if (bills[i].hasDebit) rep.writeLine({QString(), QString(), QString(), bills[i].debit}, {kText, kText, kText, kText});
            }
        } else {
            rep.clearList(rep.xmlrow1);
            rep.xmlrows1 = rowStyles;
            // k counts from 0 within the run, hence first + k for the bill. The styles were set
            // once above and serve the whole block.
            rep.pg_lines(size_t(end - first), [&](size_t k, QVariantList& line) { fill(first + int(k), line); });
        }
        if (c.dayTotal) {
            totalRow(QStringLiteral("Day Total"), day);
            // An empty row parts two days; there is none before the grand total.
            if (end < bills.size()) rep.writeLine({});
        }
        // The next run starts where this one ended; as end is at least first + 1, the loop always
        // moves on.
        first = end;
    }
    totalRow(QStringLiteral("Total"), grand);
    return Outcome::Done;
}

// ---- style 1 -------------------------------------------------------------------------------------

ReportScreen::Outcome registerpur::style1(const Choice& c, xmlobj& rep)
{
    // In company mode 2 the kind of book no longer decides the layout, which is why `grey` and
    // `shortDetail` are both switched off by it.
    const bool mode2 = c.softMode == 2;
    const bool grey = c.book.kind == 1 && !mode2;
    const bool shortDetail = c.book.kind == 3 && !mode2;     // its short-detail bills show `desa`
    // Goes by the table really read, not by the kind of book. It decides whether the fold and the
    // second product name are asked for, while `grey` decides whether they are printed.
    const bool greyLines = c.tables.lines == u"tpurl";
    const bool summary = c.addSummary && grey;
    // One item line. `taxable` is the line's amount plus its own additions, and `fold` is a
    // percentage that is never left at zero.
    struct Line {
        QString product;
        Decimal pcs, meter, price, taxable, fold;
    };
    // A bill with its lines gathered under it. `additions` has an entry for each of additionSums
    // when the summary is wanted, and is empty otherwise.
    struct Bill {
        qint64 uid = 0;
        QString date, bn, party, debit;
        bool hasDebit = false;
        int billtype = 0;
        Decimal billamt, adl;
        QVector<Decimal> additions;
        QVector<Line> lines;
    };
    // The constant 0 holds the place of billtype for other books, so that the additions begin at
    // column 11 in either case. The text starts with its own comma because it is glued to the add
    // and less expression.
    QString extra = shortDetail ? QStringLiteral(", h.billtype") : QStringLiteral(", 0");
    if (summary)
        for (const auto& a : additionSums()) extra += QStringLiteral(", IFNULL(h.`%1`, 0)").arg(a.second);
    const QString adl = addLessSql(c.addLess(1), QStringLiteral("h"));
    const QString sql = QStringLiteral("SELECT h.uid, h.date, h.bn, m.name, m.city, h.grno, t.name, d.name, h.%6, %1%2 FROM %3 "
                                       "LEFT JOIN mtpt t ON t.id = h.id_mtpt LEFT JOIN mas d ON d.id = h.id_drcode WHERE %4 ORDER BY %5")
                            .arg(adl, extra, c.from_(), c.where(), c.order(), c.billAmt);
    QVector<Bill> bills;
    // Holds the place of a bill, not a pointer to it, because the vector may move its bills while
    // it grows.
    QHash<qint64, int> byUid;
    if (!fetchRows(sql, [&](const RawRow& r) {
            Bill b;
            b.uid = r.integer(0);
            b.date = r.text(1).trimmed();
            b.bn = r.text(2).trimmed();
            // Party and city, then the grno and at most ten characters of the transporter's name:
            // ROADWAYS EXPRESS is cut to "ROADWAYS E".
            b.party = analysis::nameCity(r.text(3), r.text(4)) + QStringLiteral(", LR:") + r.text(5).trimmed() + u' ' +
                      r.text(6).trimmed().left(10);
            b.hasDebit = !r.isNull(7);
            b.debit = r.text(7).trimmed();
            b.billamt = r.decimal(8);
            b.adl = r.decimal(9);
            b.billtype = int(r.integer(10));
            if (summary)
                for (unsigned k = 0; k < unsigned(additionSums().size()); ++k) b.additions.append(r.decimal(11 + k));
            // Must stand before the append, while the size is still the index that this bill is
            // about to get.
            byUid.insert(b.uid, int(bills.size()));
            bills.append(std::move(b));
        }))
        return Outcome::Failed;
    if (bills.isEmpty()) return Outcome::Empty;

    // The lines of the chosen bills, in entry order.
    const QString lineSql =
        QStringLiteral("SELECT l.uid, p.name, %1, l.pcs, l.meter, l.price, IFNULL(l.amt, 0) + IFNULL(l.adl, 0), %2, %3 FROM %4 l "
                       "LEFT JOIN %5 p ON p.id = l.id_mprd%6 WHERE l.uid IN (%7) ORDER BY l.uid, l.euid")
            .arg(greyLines ? QStringLiteral("g.name") : QStringLiteral("''"), greyLines ? QStringLiteral("l.fold") : QStringLiteral("0"),
                 c.tables.lines == u"tprjl" ? QStringLiteral("''") : QStringLiteral("l.desa"), c.tables.lines, c.tables.products,
                 greyLines ? QStringLiteral(" LEFT JOIN mprd g ON g.id = l.id_mprdg") : QString(), c.billUids());
    if (!fetchRows(lineSql, [&](const RawRow& r) {
            // The lines come from a second statement, which may see a bill entered since the
            // first; a line without a known bill is skipped.
            const auto it = byUid.constFind(r.integer(0));
            if (it == byUid.constEnd()) return;
            Bill& b = bills[*it];
            Line l;
            // A short-detail bill of type 2 prints the text typed on the line. Otherwise the
            // product's name is shown, and a line without a product keeps an empty name.
            if (shortDetail && b.billtype == 2) l.product = r.text(8).trimmed();
            else if (!r.isNull(1)) {
                l.product = r.text(1).trimmed();
                // For grey books the name of the second product follows in brackets, cut to 12
                // characters.
                if (grey) l.product += QStringLiteral(" (") + r.text(2).trimmed().left(12) + u')';
            }
            l.pcs = r.decimal(3);
            l.meter = r.decimal(4);
            l.price = r.decimal(5);
            l.taxable = r.decimal(6);
            l.fold = r.decimal(7);
            // No fold entered counts as 100 percent, so the adjusted meters equal the meters: 250
            // * 100 / 100 = 250. Left at zero, they would all vanish.
            if (l.fold.isZero()) l.fold = Decimal(100);
            b.lines.append(std::move(l));
        }))
        return Outcome::Failed;
    QHash<qint64, Gst> gst;
    if (!c.readGst(&gst)) return Outcome::Failed;

    constexpr int kCols = 13;
    rep.pgorient = QStringLiteral("Landscape");
    rep.nocolums = kCols;
    // Two heading rows: the upper one has the party spread across the item columns, the lower one
    // names those columns.
    rep.colhdngrows = 2;
    rep.pg_varclear();
    rep.autofitcols = c.autofit;
    const bool yarn = c.book.kind == 5;
    const QString pcsHead = mode2 ? QStringLiteral("PCS") : yarn ? QStringLiteral("BAGS") : QStringLiteral("PCS");
    const QString meterHead = mode2 ? QStringLiteral("KG / METER") : yarn ? QStringLiteral("KGS") : QStringLiteral("METER");
    const int widths[kCols] = {45, 45, 55, 100, 50, 60, 50, 80, 50, 70, 70, 70, 110};
    for (int i = 0; i < kCols; ++i) rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
    rep.colhdng1[0] = QStringLiteral("S.N.");
    rep.colhdng1[1] = QStringLiteral("DATE");
    rep.colhdng1[2] = m_runType == u"PCR" ? QStringLiteral("REF. NO") : QStringLiteral("INV NO");
    rep.colhdng1[3] = QStringLiteral("PARTY NAME & ADDRESS");
    // The merge suffix runs the party heading over the seven columns to its right.
    rep.colhdngs1[3] = kHead + QStringLiteral(",7");
    const QStringList second = {QString(), QString(), QString(), QStringLiteral("PRODUCT"), pcsHead, meterHead, QStringLiteral("RATE"),
                                QStringLiteral("TXBL AMT"), QStringLiteral("ADD/LESS"), QStringLiteral("SGST"), QStringLiteral("CGST"),
                                QStringLiteral("IGST"), QStringLiteral("BILL AMT")};
    for (int i = 0; i < kCols; ++i) rep.colhdng2[i] = second[i];
    rep.hdng = c.book.name + QStringLiteral(" REGISTER");
    rep.hdng1.clear();
    rep.hdng2 = c.period();
    rep.pg_head();

    // Sums of a bill, a day or the register. `adjusted` holds the meters after fold, and `folded`
    // records whether a fold row went into it, so that a total can stay blank instead of showing
    // zero.
    struct Sums {
        Decimal pcs, meter, taxable, adl, sgst, cgst, igst, billamt, adjusted;
        bool folded = false;
        void add(const Sums& o)
        {
            pcs += o.pcs, meter += o.meter, taxable += o.taxable, adl += o.adl, sgst += o.sgst, cgst += o.cgst, igst += o.igst,
                billamt += o.billamt, adjusted += o.adjusted;
            folded = folded || o.folded;
        }
    };
    const QString partyStyle = QStringLiteral("Str_Cell1,9");
    const QStringList itemStyles = {kText, kText, kText, kText, QStringLiteral("No_Cell8"), QStringLiteral("No_Cell11"), kNum, kNum,
                                    kNum,  kNum,  kNum,  kNum,  kNum};
    // Totals carry their own styles: the heading's merge over columns 4 to 11 is not theirs.
    const QStringList totalStyles = {kHead, kHead, kHead, kHead, QStringLiteral("No_Colh5-B"), kTotalMeter, kHead, kTotal,
                                     kTotal, kTotal, kTotal, kTotal, kTotal};
    // The total row and, with Print Fold ticked, a second one below with the adjusted meters under
    // the meter column. That cell is blank when no fold row was written, as for books that are not
    // grey.
    auto totalRows = [&](const QString& label, const Sums& s) {
        rep.writeLine({label, QString(), QString(), QString(), num(s.pcs), num(s.meter), QString(), num(s.taxable), num(s.adl), num(s.sgst),
                       num(s.cgst), num(s.igst), num(s.billamt)},
                      totalStyles);
        if (c.fold)
            rep.writeLine({QString(), QString(), QString(), QString(), QString(), s.folded ? num(s.adjusted) : QVariant(QString())},
                          {kHead, kHead, kHead, kHead, kHead, kTotalMeter});
    };
    // `day` is emptied at each change of date, while `grand` runs to the end. Both are fed bill by
    // bill.
    Sums day, grand;
    QVector<Decimal> additions(additionSums().size());
    // There is at least one bill here, as an empty register has already returned.
    QString dayDate = bills.first().date;
    for (int i = 0; i < bills.size(); ++i) {
        const Bill& b = bills[i];
        const Gst g = gst.value(b.uid);
        if (i > 0) rep.writeLine({});
        rep.writeLine({QString::number(i + 1), analysis::shortDate(b.date), b.bn, b.party}, {kText, kText, kText, partyStyle});
        if (c.debitHead && b.hasDebit) rep.writeLine({QString(), QString(), QString(), b.debit}, {kText, kText, kText, partyStyle});
        // Starts with the figures that belong to the whole bill; pieces, meters and taxable amount
        // are zero and grow in the loop over the lines.
        Sums s{Decimal(), Decimal(), Decimal(), b.adl, g.sgst, g.cgst, g.igst, b.billamt, Decimal()};
        for (int k = 0; k < b.lines.size(); ++k) {
            const Line& l = b.lines[k];
            QVariantList cells{QString(), QString(), QString(), l.product, num(l.pcs), num(l.meter), num(l.price), num(l.taxable)};
            // The figures of the whole bill appear once, beside its first line. Repeated on each
            // line, they would seem to count several times.
            if (k == 0) cells << num(b.adl) << num(g.sgst) << num(g.cgst) << num(g.igst) << num(b.billamt);
            rep.writeLine(cells, itemStyles);
            s.pcs += l.pcs, s.meter += l.meter, s.taxable += l.taxable;
            if (c.fold && grey) {
                // 200 meters at a fold of 98 make 200 * 98 / 100 = 196 adjusted meters. They are
                // printed under the line and summed apart from the meters.
                const Decimal adjusted = l.meter * l.fold / Decimal(100);
                rep.writeLine({QString(), QString(), QString(), QStringLiteral("Fold & A.Meter"), num(l.fold), num(adjusted)}, itemStyles);
                s.adjusted += adjusted;
                s.folded = true;
            }
        }
        // The bill's own subtotal stops at the taxable amount, since the columns after it already
        // hold figures of the whole bill.
        rep.writeLine({QString(), QString(), QString(), QString(), num(s.pcs), num(s.meter), QString(), num(s.taxable)},
                      {QString(), QString(), QString(), QString(), QStringLiteral("No_Colh5-B"), kTotalMeter, QStringLiteral("No_Colh1-B"),
                       QStringLiteral("No_Colh1-B")});
        // Does nothing unless the summary was asked for, as the bill's list is then empty.
        for (int k = 0; k < b.additions.size(); ++k) additions[k] += b.additions[k];
        day.add(s);
        grand.add(s);
        const bool last = i + 1 == bills.size();
        // The day closes when the next bill has another date. `last` is tested first, which keeps
        // bills[i + 1] from being read past the end.
        if (c.dayTotal && (last || bills[i + 1].date != dayDate)) {
            totalRows(QStringLiteral("Day Total"), day);
            day = Sums();
        }
        if (!last) dayDate = bills[i + 1].date;
    }
    totalRows(QStringLiteral("Total"), grand);
    rep.writeLine({kNote}, {QStringLiteral("Str_Cell1,7")});
    // Additions that come to zero over the whole register are left out of the summary.
    if (summary)
        for (int k = 0; k < additions.size(); ++k)
            if (!additions[k].isZero()) rep.writeLine({additionSums()[k].first, QString(), QString(), QString(), num(additions[k])},
                                                      {QStringLiteral("Str_Cell1,3"), QString(), QString(), QString(), kNum});
    return Outcome::Done;
}

// ---- registers of several books, of TDS bills and of items ---------------------------------------

QVector<qint64> registerpur::listedBooks(int kind) const
{
    // Goes through the rows already loaded for the book list, so the books are those of this run
    // type. A kind below zero takes them all. When the result set is not there the list is empty,
    // and the callers stop with their message.
    QVector<qint64> ids;
    if (ResultSet* r = rs(QStringLiteral("bkLst")))
        r->eachRow([&] {
            if (kind < 0 || r->integer(QStringLiteral("bktype")) == kind) ids << r->integer(QStringLiteral("id"));
        });
    return ids;
}

namespace {

// Heading and total styles of the tax category summary under styles 4 and 7.
const QString kHeadB = QStringLiteral("Str_Colh1-B");
const QString kTotalB = QStringLiteral("No_Colh1-B");

// The page of a register: orientation, columns (heading and width), title and period line.
void startPage(xmlobj& rep, const QString& orient, const QVector<QPair<QString, int>>& heads, const QString& title,
               const QString& period, bool autofit)
{
    // Sets up the page and then prints its head. pg_head comes last because the title, period,
    // widths and headings must all be in place by then. The number of columns is taken from
    // `heads`, so the two cannot differ.
    rep.pgorient = orient;
    rep.nocolums = int(heads.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    rep.autofitcols = autofit;
    for (int i = 0; i < heads.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(heads[i].second)});
        rep.colhdng1[i] = heads[i].first;
    }
    rep.hdng = title;
    rep.hdng1.clear();
    rep.hdng2 = period;
    rep.pg_head();
}

// Row styles: text up to column `texts`, numbers after.
QStringList stylesOf(int cols, int texts, const QString& text, const QString& number)
{
    // For 7 columns with 5 texts it gives five text styles and two number styles.
    QStringList out;
    for (int i = 0; i < cols; ++i) out << (i < texts ? text : number);
    return out;
}

// A total row of `cols` cells: `label` in column `at` (0-based), the sums from column `first`.
QVariantList totalCells(int cols, int at, const QString& label, int first, const QVector<Decimal>& sums)
{
    // For 7 columns, label at 3, sums from 5 and one sum, cell 3 holds the label, cell 5 the sum
    // and the others stay blank. Sums that would pass the last column are dropped.
    QVariantList v;
    for (int i = 0; i < cols; ++i) v << QString();
    v[at] = label;
    for (int i = 0; i < sums.size() && first + i < cols; ++i) v[first + i] = num(sums[i]);
    return v;
}

} // namespace

// Style 3: every purchase bill of the three families, each with its debit account.
ReportScreen::Outcome registerpur::style3(const Choice& c, xmlobj& rep)
{
    // The families as constant names in one statement; a process bill of no amount is left out.
    const QString from = dtos(c.from), to = dtos(c.to);
    // One SELECT for each header table, each with its own period condition. `fam` carries the
    // table's name so that bills of different tables with the same date, number and uid still sort
    // in a fixed order.
    QStringList parts;
    for (const char* t : {"tpurh", "tprjh", "toprh"}) {
        QString part = QStringLiteral("SELECT '%1' AS fam, uid, date, bn, id_mas, id_drcode, billamt, id_mbrnch FROM %1 "
                                      "WHERE date BETWEEN %2 AND %3")
                           .arg(QLatin1String(t), sqlq(from), sqlq(to));
        if (QLatin1String(t) == QLatin1String("tprjh")) part += QStringLiteral(" AND billamt <> 0");
        parts << part;
    }
    // Always true; it lets each condition below be added with a leading AND.
    QString where = QStringLiteral("1 = 1");
    if (c.party >= 0) where += QStringLiteral(" AND h.id_mas = ") + QString::number(c.party);
    if (c.debit >= 0) where += QStringLiteral(" AND h.id_drcode = ") + QString::number(c.debit);
    if (c.branch != -99) where += QStringLiteral(" AND h.id_mbrnch = ") + QString::number(c.branch);
    const QString order = c.partyOrder ? QStringLiteral("m.name, h.date, h.bn, h.fam, h.uid") : QStringLiteral("h.date, h.bn, h.fam, h.uid");
    // Both joins are inner ones, so a bill without a party or without a debit account is not
    // listed.
    const QString sql = QStringLiteral("SELECT h.date, h.bn, m.name, m.city, h.billamt, d.name FROM (%1) h JOIN mas m ON m.id = h.id_mas "
                                       "JOIN mas d ON d.id = h.id_drcode WHERE %2 ORDER BY %3")
                            .arg(parts.join(QStringLiteral(" UNION ALL ")), where, order);
    constexpr int kCols = 7;
    const QStringList rowStyles = {kText, kText, kText, kText, kText, kNum, kText};
    QVector<RunRow> rows;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const Decimal amt = r.decimal(4);
            const QString date = r.text(0).trimmed();
            // A row for writeRuns has four parts: the level keys, the cells, their styles and the
            // sums. The date is the key that the day level breaks on, and the single sum is the
            // bill amount. The serial number is the row count before this row plus one.
            rows.append({{date},
                         {QString::number(rows.size() + 1), analysis::shortDate(date), r.text(1).trimmed(), r.text(2).trimmed(),
                          r.text(3).trimmed(), num(amt), r.text(5).trimmed()},
                         rowStyles,
                         {amt}});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    QVector<QPair<QString, int>> heads;
    for (const char* h : {"S.N.", "DATE", "INV NO", "PARTY NAME ", "PARTY CITY ", "BILL AMT", "HEAD"}) heads.append({QLatin1String(h), 45});
    startPage(rep, QStringLiteral("Landscape"), heads, QStringLiteral("All BOOK PURCHASE REGISTER"), c.period(), true);
    const QStringList totals = stylesOf(kCols, 5, kHead, kTotal);
    RunReport def;
    def.explicitTotalStyles = true;
    // Without this level the date keys are not used and only the grand total is written.
    if (c.dayTotal) {
        RunLevel day;
        day.totalRow = [](const RunTotals& t) { return totalCells(kCols, 3, QStringLiteral("Day Total"), 5, t.sums); };
        day.totalStyles = totals;
        def.levels.append(day);
    }
    def.grandTotal = [](const RunTotals& t) { return totalCells(kCols, 3, QStringLiteral("Total"), 5, t.sums); };
    def.grandTotalStyles = totals;
    writeRuns(rep, def, rows);
    return Outcome::Done;
}

ReportScreen::Outcome registerpur::style4(const Choice& c, xmlobj& rep)
{
    const QVector<qint64> books = listedBooks(3);
    if (books.isEmpty()) {
        msg::show({QStringLiteral("Other Purchase Book Not Found"), QStringLiteral("ZAV:Error"), msg::Icon::Error});
        return Outcome::Failed;
    }
    // A copy, because the handler receives the Choice as const. The tables have to be set to kind
    // 3, since this style does not need a chosen book and c.tables follows whichever one is
    // selected.
    Choice own = c;
    own.tables = purchaseTables(3);
    return categoryRegister(own, books, rep);
}

ReportScreen::Outcome registerpur::style7(const Choice& c, xmlobj& rep)
{
    // Takes books of each kind, but c.tables stays that of the chosen book: its kind picks the
    // family, and only bills kept in that header table are found.
    const QVector<qint64> books = listedBooks(-1);
    if (books.isEmpty()) {
        msg::show({QStringLiteral("Other Purchase Book Not Found"), QStringLiteral("ZAV:Error"), msg::Icon::Error});
        return Outcome::Failed;
    }
    return categoryRegister(c, books, rep);
}

ReportScreen::Outcome registerpur::categoryRegister(const Choice& chosen, const QVector<qint64>& books, xmlobj& rep)
{
    // Filling `books` in the copy makes where(), and with it each statement below, select by the
    // list in place of the single chosen book.
    Choice c = chosen;
    c.books = books;
    const bool other = c.tables.header == u"toprh";
    // Style 7 over the grey or process family: before tax what the net amount holds beyond the
    // taxable value and taxes, with the entry tax where the family keeps it; after tax the
    // rounding. The other-purchase family keeps its columns of additions before and after tax.
    const bool netRule = c.style == 7 && !other;
    const bool entryTax = c.tables.header == u"tpurh";
    QString before, after;
    if (netRule) {
        // Only part of the sum: the taxable value is taken off later, from the tax rows. Net and
        // bill amount 1050 with a tax of 50 give 1000 here; a taxable value of 980 then leaves 20
        // as the addition before tax.
        before = QStringLiteral("IFNULL(h.netamt, 0) - (IFNULL(h.lstamt, 0) + IFNULL(h.scstamt, 0) + IFNULL(h.cstamt, 0) + IFNULL(h.roamt, 0))"
                                " + (IFNULL(h.billamt, 0) - IFNULL(h.netamt, 0))");
        if (entryTax)
            before += QStringLiteral(" + IF(h.etaxyn = 1, IFNULL(h.etaxamt, 0) + IFNULL(h.etcharg, 0) + IFNULL(h.etcharg1, 0), 0)");
        after = QStringLiteral("IFNULL(h.roamt, 0)");
    } else {
        // This family stores its additions in columns of their own, so nothing is taken off later.
        before = QStringLiteral("IFNULL(h.addtx, 0) - IFNULL(h.lesstx, 0) + IFNULL(h.cstamt, 0)");
        after = QStringLiteral("IFNULL(h.addamt, 0) - IFNULL(h.`less`, 0) + IFNULL(h.roamt, 0)");
    }
    // One listed bill, filled by position from the statement below. `before` is still without the
    // taxable value when netRule holds.
    struct Bill {
        qint64 uid = 0;
        QString date, bn, name, city, tin;
        Decimal amt, before, tax, after, billamt;
    };
    const QString sql = QStringLiteral("SELECT h.uid, h.date, h.bn, m.name, m.city, m.rstno, h.amt, %1, h.lstamt, %2, h.billamt FROM %3 "
                                       "WHERE %4 ORDER BY %5")
                            .arg(before, after, c.from_(), c.where(), c.order());
    QVector<Bill> bills;
    if (!fetchRows(sql, [&bills](const RawRow& r) {
            bills.append({r.integer(0), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(), r.text(4).trimmed(),
                          r.text(5).trimmed(), r.decimal(6), r.decimal(7), r.decimal(8), r.decimal(9), r.decimal(10)});
        }))
        return Outcome::Failed;
    if (bills.isEmpty()) return Outcome::Empty;
    // The tax rows of the listed bills by category of the master, with the additions of their
    // lines of the same category: one grouped statement.
    struct Part {
        qint64 category;
        QString name;
        Decimal tsale, tax, adl;
    };
    QHash<qint64, QVector<Part>> parts;
    // The additions of the lines are summed by bill and category before they are joined, and MAX
    // then picks that one value. With two tax rows of one category and additions of 30, SUM would
    // count 60, while MAX keeps 30. The lowest tax row id puts a bill's categories in the order
    // they were entered.
    const QString taxSql =
        QStringLiteral("SELECT t.uid, t.id_mstcat, k.name, SUM(t.tsale), SUM(t.lstamt), IFNULL(MAX(l.adl), 0), MIN(t.id) AS seen FROM %1 t "
                       "JOIN mstcat k ON k.id = t.id_mstcat LEFT JOIN (SELECT uid, id_mstcat, SUM(adl) AS adl FROM %2 WHERE uid IN (%3) "
                       "GROUP BY uid, id_mstcat) l ON l.uid = t.uid AND l.id_mstcat = t.id_mstcat WHERE t.uid IN (%3) "
                       "GROUP BY t.uid, t.id_mstcat, k.name ORDER BY t.uid, seen")
            .arg(c.tables.header2, c.tables.lines, c.billUids());
    if (!fetchRows(taxSql, [&parts](const RawRow& r) {
            parts[r.integer(0)].append({r.integer(1), r.text(2).trimmed(), r.decimal(3), r.decimal(4), r.decimal(5)});
        }))
        return Outcome::Failed;

    constexpr int kCols = 11;
    // The tax column is headed GST or TAX by the first day of the period, so a period that spans
    // the change has the older heading.
    const QVector<QPair<QString, int>> heads = {
        {"SN.", 35},   {"DATE", 45},  {m_runType == u"PCR" ? "REF. NO" : "INV NO", 55}, {"PARTY", 150}, {"CITY", 60},
        {"TIN", 65},   {"AMOUNT", 65}, {"(+/-)", 65}, {isGstEra(c.from) ? "GST" : "TAX", 65}, {"(+/-)", 65}, {"BILL AMT", 65}};
    startPage(rep, QStringLiteral("Landscape"), heads, QStringLiteral("PURCHASE REGISTER OF OTHER PURCHASE BOOKS"), c.period(), c.autofit);
    const QStringList rowStyles = stylesOf(kCols, 6, kText, kNum);
    // Gathers the tax of the listed bills by category while the rows are made; it is printed below
    // the register.
    TaxCategorySums categories;
    QVector<RunRow> rows;
    for (const Bill& b : bills) {
        Decimal before = b.before;
        for (const Part& p : parts.value(b.uid)) {
            // The category's base is its taxable value with the additions of its lines. A bill
            // without tax rows adds nothing here.
            categories.add(p.category, p.name, p.tsale + p.adl, p.tax);
            // Completes the calculation begun in the SQL, one category at a time. The corrected
            // value goes into both the cell and the sums.
            if (netRule) before -= p.tsale;
        }
        rows.append({{b.date},
                     {QString::number(rows.size() + 1), analysis::shortDate(b.date), b.bn, b.name, b.city, b.tin, num(b.amt), num(before),
                      num(b.tax), num(b.after), num(b.billamt)},
                     rowStyles,
                     {b.amt, before, b.tax, b.after, b.billamt}});
    }
    const QStringList totals = stylesOf(kCols, 6, kHead, kTotal);
    RunReport def;
    def.explicitTotalStyles = true;
    // Day totals break on the date that each row carries as its key.
    if (c.dayTotal) {
        RunLevel day;
        day.totalRow = [](const RunTotals& t) { return totalCells(kCols, 0, QStringLiteral("Day Total"), 6, t.sums); };
        day.totalStyles = totals;
        def.levels.append(day);
    }
    def.grandTotal = [](const RunTotals& t) { return totalCells(kCols, 0, QStringLiteral("Total"), 6, t.sums); };
    def.grandTotalStyles = totals;
    writeRuns(rep, def, rows);
    rep.writeLine({});
    const TaxCategorySums::Summary summary = categories.purchaseSummary();
    // Two blank cells in front move the summary to begin in the third column.
    auto at3 = [](const QVariantList& cells) { return QVariantList{QString(), QString()} + cells; };
    rep.writeLine(at3(summary.heading), {QString(), QString(), kHeadB, kHeadB, kHeadB, kHeadB});
    for (const QVariantList& r : summary.rows) rep.writeLine(at3(r), {QString(), QString(), kText, kText, kNum, kNum});
    rep.writeLine(at3(summary.total), {QString(), QString(), kHeadB, kHeadB, kTotalB, kTotalB});
    return Outcome::Done;
}

// Style 5: the other-purchase bills of parties with a PAN, one row a party's bill number and
// bill date, party by party.
ReportScreen::Outcome registerpur::style5(const Choice& chosen, xmlobj& rep)
{
    const QVector<qint64> books = listedBooks(3);
    if (books.isEmpty()) {
        msg::show({QStringLiteral("Other Purchase Book Not Found"), QStringLiteral("ZAV:Error"), msg::Icon::Error});
        return Outcome::Failed;
    }
    // As in the other registers of several books, the copy replaces the chosen book by the list
    // and fixes the table family to match it.
    Choice c = chosen;
    c.books = books;
    c.tables = purchaseTables(3);
    // The merged row takes the earliest date of its documents.
    const QString sql = QStringLiteral("SELECT h.id_mas, MIN(h.date) AS first, h.bn, m.name, m.city, m.pan, SUM(h.billamt) FROM %1 "
                                       "WHERE %2 AND TRIM(IFNULL(m.pan, '')) <> '' GROUP BY h.id_mas, h.bdate, h.bn, m.name, m.city, m.pan "
                                       "ORDER BY m.name, m.city, first, h.bn, h.id_mas")
                            .arg(c.from_(), c.where());
    constexpr int kCols = 7;
    const QStringList rowStyles = stylesOf(kCols, 6, kText, kNum);
    QVector<RunRow> rows;
    if (!fetchRows(sql, [&](const RawRow& r) {
            // The sum over the documents merged into this row: two of 400 and 600 with the same
            // party, bill number and bill date print as one row of 1000.
            const Decimal amt = r.decimal(6);
            // The party's id is the key, not the name, so two parties of the same name that follow
            // each other still get a total each.
            rows.append({{r.text(0)},
                         {QString::number(rows.size() + 1), analysis::shortDate(r.text(1).trimmed()), r.text(2).trimmed(),
                          r.text(3).trimmed(), r.text(4).trimmed(), r.text(5).trimmed(), num(amt)},
                         rowStyles,
                         {amt}});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    startPage(rep, QStringLiteral("Portrait"),
              {{"SN.", 35}, {"DATE", 45}, {"INV NO", 55}, {"PARTY", 150}, {"CITY", 60}, {"PAN", 65}, {"AMOUNT", 65}},
              QStringLiteral("PURCHASE REGISTER for TDS BILLS"), c.period(), c.autofit);
    const QStringList totals = stylesOf(kCols, 6, kHead, kTotal);
    RunReport def;
    def.explicitTotalStyles = true;
    // Party totals are part of this style and do not depend on a tick.
    RunLevel party;
    party.totalRow = [](const RunTotals& t) { return totalCells(kCols, 3, QStringLiteral("Party Total"), 6, t.sums); };
    party.totalStyles = totals;
    def.levels.append(party);
    def.grandTotal = [](const RunTotals& t) { return totalCells(kCols, 0, QStringLiteral("Total"), 6, t.sums); };
    def.grandTotalStyles = totals;
    writeRuns(rep, def, rows);
    rep.writeLine({});
    return Outcome::Done;
}

// The register of a TDS liable book: each bill with the debit accounts of its lines.
ReportScreen::Outcome registerpur::styleTds(const Choice& chosen, xmlobj& rep)
{
    // The copy is changed before any SQL is built, so the bill and line statements both see the
    // new style and tables.
    Choice c = chosen;
    c.style = 0;    // whatever style was chosen: no bill left out for its amount
    c.tables = purchaseTables(3);
    // A bill and, under it, the debit accounts of its lines with their amounts.
    struct Bill {
        qint64 uid = 0;
        QString date, bn, party;
        Decimal billamt, amt;
        QVector<QPair<QString, Decimal>> lines;
    };
    const QString sql = QStringLiteral("SELECT h.uid, h.date, h.bn, m.name, m.city, h.billamt, h.amt FROM %1 WHERE %2 ORDER BY %3")
                            .arg(c.from_(), c.where(), c.order());
    QVector<Bill> bills;
    QHash<qint64, int> byUid;
    if (!fetchRows(sql, [&](const RawRow& r) {
            byUid.insert(r.integer(0), int(bills.size()));
            bills.append({r.integer(0), r.text(1).trimmed(), r.text(2).trimmed(), analysis::nameCity(r.text(3), r.text(4)), r.decimal(5),
                          r.decimal(6), {}});
        }))
        return Outcome::Failed;
    if (bills.isEmpty()) return Outcome::Empty;
    // A line whose account is not in the master keeps its row, with an empty name, because of the
    // left join.
    const QString lineSql = QStringLiteral("SELECT l.uid, d.name, l.amt FROM toprl l LEFT JOIN mas d ON d.id = l.id_mas2 "
                                           "WHERE l.uid IN (%1) ORDER BY l.uid, l.euid")
                                .arg(c.billUids());
    if (!fetchRows(lineSql, [&](const RawRow& r) {
            const auto it = byUid.constFind(r.integer(0));
            if (it != byUid.constEnd()) bills[*it].lines.append({r.text(1).trimmed(), r.decimal(2)});
        }))
        return Outcome::Failed;
    constexpr int kCols = 7;
    startPage(rep, QStringLiteral("Portrait"),
              {{"S.N.", 45}, {"DATE", 50}, {"REF. NO", 50}, {"PARTY NAME /DR ACCOUNT ", 150}, {"DR AMOUNT", 70}, {"TDS ON ", 70},
               {"CR AMOUNT", 70}},
              c.book.name + QStringLiteral(" REGISTER"), c.period(), c.autofit);
    const QStringList rowStyles = stylesOf(kCols, 4, kText, kNum);
    QVector<RunRow> rows;
    // Counts bills only; the size of `rows` cannot serve, as it also includes account rows and
    // blank ones.
    int n = 0;
    for (const Bill& b : bills) {
        // The sums start at the fifth column. The bill row passes zero for the first of them, as
        // that column is fed by the account rows alone. No key is needed, since this register has
        // no levels below the grand total.
        rows.append({{}, {QString::number(++n), b.date, b.bn, b.party, QString(), num(b.billamt), num(b.amt)}, rowStyles,
                     {Decimal(), b.billamt, b.amt}});
        for (const auto& l : b.lines)
            rows.append({{}, {QString(), QString(), QString(), l.first, num(l.second)}, rowStyles, {l.second}});
        // An empty row sets each bill apart from the next.
        rows.append(RunRow{});
    }
    RunReport def;
    def.explicitTotalStyles = true;
    def.grandTotal = [](const RunTotals& t) { return totalCells(kCols, 2, QStringLiteral("Total"), 4, t.sums); };
    def.grandTotalStyles = stylesOf(kCols, 4, kHead, kTotal);
    writeRuns(rep, def, rows);
    return Outcome::Done;
}

// Style 6: every item line of the chosen book's bills whose product is known.
ReportScreen::Outcome registerpur::style6(const Choice& c, xmlobj& rep)
{
    // Decided by the last day of the period: the register shows the GSTIN when it ends in the GST
    // era, else the older registration number. The heading below follows the same flag.
    const bool gstin = isGstEra(c.to);
    const QString sql = QStringLiteral("SELECT h.uid, h.date, h.bn, m.name, m.city, %1, l.baleno, p.name, l.pcs, l.meter, l.amt, h.lstamt, "
                                       "h.billamt, h.netamt FROM %2 JOIN %3 l ON l.uid = h.uid JOIN %4 p ON p.id = l.id_mprd "
                                       "WHERE %5 ORDER BY %6, l.euid")
                            .arg(gstin ? QStringLiteral("m.gstin") : QStringLiteral("m.rstno"), c.from_(), c.tables.lines,
                                 c.tables.products, c.where(), c.order());
    constexpr int kCols = 13;
    const QStringList rowStyles = stylesOf(kCols, 7, kText, kNum);
    QVector<RunRow> rows;
    // The uid of the bill last written. Each order() ends with h.uid and the lines follow by euid,
    // so the lines of one bill are adjacent and comparing with the previous uid is enough.
    qint64 last = -1;
    if (!fetchRows(sql, [&](const RawRow& r) {
            const qint64 uid = r.integer(0);
            const Decimal pcs = r.decimal(8), meter = r.decimal(9), amt = r.decimal(10);
            QVariantList cells = {QString(), QString(), QString(), QString(), QString(), r.text(6).trimmed(), r.text(7).trimmed(),
                                  num(pcs), num(meter), num(amt), QString(), QString(), QString()};
            // Tax and bill amount start at zero and are filled on the bill's first line only. A
            // bill of 1050 with three lines thus adds 1050 to the total, not 3150.
            QVector<Decimal> sums = {pcs, meter, amt, Decimal(), Decimal()};
            if (uid != last) {
                const Decimal tax = r.decimal(11), billamt = r.decimal(12), netamt = r.decimal(13);
                cells[0] = analysis::shortDate(r.text(1).trimmed());
                cells[1] = r.text(2).trimmed();
                cells[2] = r.text(3).trimmed();
                cells[3] = r.text(4).trimmed();
                cells[4] = r.text(5).trimmed();
                cells[10] = num(tax);
                cells[11] = num(billamt);
                // Shown only when the two amounts differ: a bill amount of 1000 against a net
                // amount of 1010 prints -10.
                if (billamt != netamt) cells[12] = num(billamt - netamt);
                sums[3] = tax;
                sums[4] = billamt;
                last = uid;
            }
            rows.append({{}, cells, rowStyles, sums});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    // The headings for bale or challan and for the quantity depend on the kind; the columns read
    // do not.
    const int kind = c.book.kind;
    QVector<QPair<QString, int>> heads;
    for (const QString& h : {QStringLiteral("DATE"), QStringLiteral("INV NO"), QStringLiteral("PARTY"), QStringLiteral("CITY"),
                             gstin ? QStringLiteral("GSTIN") : QStringLiteral("TIN"),
                             kind == 1 ? QStringLiteral("BALE NO") : QStringLiteral("CHALLAN NO"), QStringLiteral("ITEM"),
                             QStringLiteral("PCS"), kind == 1 || kind == 2 ? QStringLiteral("METER") : QStringLiteral("KG/WT/LTR"),
                             QStringLiteral("AMOUNT"), QStringLiteral("GST"), QStringLiteral("BILL AMT"), QStringLiteral("DIFF")})
        heads.append({h, 60});
    startPage(rep, QStringLiteral("Landscape"), heads, QStringLiteral("PURCHASE REGISTER OF ") + c.book.name, c.period(), true);
    RunReport def;
    def.explicitTotalStyles = true;
    // Five sums from the eighth column on cover pieces to bill amount. DIFF is the thirteenth
    // column and has no total.
    def.grandTotal = [](const RunTotals& t) { return totalCells(kCols, 0, QStringLiteral("Total"), 7, t.sums); };
    def.grandTotalStyles = stylesOf(kCols, 7, kHead, kTotal);
    writeRuns(rep, def, rows);
    return Outcome::Done;
}
