/*
 * Builds and prints two period reports over the sales lines of the current branch: charge totals
 * book by book, and the average cost per piece of packings and expenses. Each run first puts its
 * period into the shared context, because the SQL helper and the costing heading read it from
 * there. The first report groups in SQL and prints in one pass over the sorted groups. The second
 * passes one Costing along: read fills it, the typed amounts overwrite its accounts, and write
 * only prints it. Pick lists and the feeding grid use tables named by alias, released in the
 * destructors.
 */
#include "anamchrgsum.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include "yeardates.h"
#include <QCheckBox>
#include <QHash>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// Amount over pieces, unrounded; 0 when either is 0.
Decimal averageRate(const Decimal& amt, const Decimal& pcs) { return amt.isZero() || pcs.isZero() ? Decimal() : amt / pcs; }

const QString kTotalText = QStringLiteral("Str_Colh2-B");
const QString kTotalNumber = QStringLiteral("No_Colh1-B");

ReportScreen::Options options(const char* name, const char* caption)
{
    ReportScreen::Options o = analysis::screenOptions(QLatin1String(name), S(caption), analysis::Empty::NotFound);
    // Each screen here adds its own From and To boxes, so the base's date range is switched off.
    o.dateRange = false;
    return o;
}

// The period of a run into the working context; its "From:… To:…" text.
QString takePeriod(const txt* fromBox, const txt* toBox)
{
    // Must run before any periodSql call of the same run: that helper takes no dates and reads
    // cdate1 and cdate2 as left here.
    const QDate from = boxDate(fromBox), to = boxDate(toBox);
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = periodText(PeriodStyle::FromToColon, from, to);
    return ctx().frmto;
}

QString periodSql(const QString& column)
{
    // BETWEEN takes in both end dates, so a run with From equal to To covers that one day.
    return S("%1 BETWEEN %2 AND %3").arg(column, sqlq(ctx().cdate1), sqlq(ctx().cdate2));
}

// The code goes through a number before it enters the SQL; blank or non-numeric text becomes 0.
QString branchId() { return idText(ctx().branchcode.trimmed().toLongLong()); }

void startSheet(xmlobj& rep, const std::initializer_list<std::pair<int, const char*>>& cols)
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    int i = 0;
    // Column numbers in colidx count from 1 while colhdng1 is indexed from 0, hence i + 1 in one
    // line and the increment only in the next.
    for (const auto& [width, heading] : cols) {
        rep.colidx.append({QString::number(i + 1), QString::number(width)});
        rep.colhdng1[i++] = QLatin1String(heading);
    }
}

} // namespace

// ---- the charges summary of every sales book ----

anamchrgsum::anamchrgsum(QWidget* parent) : ReportScreen(options("anamchrgsum", "All Book wise Charges Summary"), parent)
{
    m_alias = objectName() + S("Parties");
    m_from = yearDateBox(this, S("txtFrom"), today());
    addRow(S("From"), m_from);
    m_to = yearDateBox(this, S("txtTo"), today());
    addRow(S("To"), m_to);
    m_rateTick = new QCheckBox(S("Seprate Rate Wise"), this);
    m_rateTick->setObjectName(S("isRateWise"));
    addRow(QString(), m_rateTick);
    m_party = entryLookup(this, S("partyList"), m_alias, S("SELECT name, add1, city, id FROM mas ORDER BY name, id"), {}, 3,
                          S("200,150,150"));
    m_party->init();
    m_partyTick = addTickedLookup(S("isPartyWise"), S("Party Wise"), m_party);
}

anamchrgsum::~anamchrgsum() { unUSE(m_alias); }

ReportScreen::Outcome anamchrgsum::run(bool)
{
    // Comes first because the WHERE list below is built from the context dates it sets.
    QString period = takePeriod(m_from, m_to);
    const bool byRate = m_rateTick->isChecked();
    QStringList where{periodSql(S("l.date")), S("l.id_mbrnch = ") + branchId()};
    if (m_partyTick->isChecked()) {
        where << S("l.id_mas = ") + idText(lookupId(m_party));
        period += u' ' + lookupValue(m_party, S("name")).toString().trimmed();
    }
    // Same groups in the same order on every run: book name and id, charge name and id, rate.
    const QString rate = byRate ? S(", l.price") : QString();
    // The rate text goes into both GROUP BY and ORDER BY, so ticking the box splits a charge into
    // one row per price. Names are not grouped on, so MIN picks the single name belonging to each
    // id. The inner joins leave out lines whose charge or book has no master row.
    const QString sql = S("SELECT MIN(b.name), l.id_mbook, MIN(c.name), SUM(l.pcs), SUM(l.amt) FROM tslsl l "
                          "JOIN mcharg c ON c.id = l.id_mcharg JOIN mbook b ON b.id = l.id_mbook WHERE %1 "
                          "GROUP BY l.id_mbook, l.id_mcharg%2 ORDER BY MIN(b.name), l.id_mbook, MIN(c.name), l.id_mcharg%2")
                            .arg(where.join(S(" AND ")), rate);
    // One printed row: a book and charge, and with the rate box ticked also one price of that
    // charge. The price itself is not fetched; within such a group, amount over pieces gives the
    // rate.
    struct Group {
        QString book;
        qint64 bookId;
        QString charge;
        Decimal pcs, amt;
    };
    QVector<Group> groups;
    if (!fetchRows(sql, [&](const RawRow& r) {
            groups.append({r.text(0).trimmed(), r.integer(1), r.text(2).trimmed(), r.decimal(3), r.decimal(4)});
        }))
        return Outcome::Failed;
    // Tells a period without lines apart from a failed query, which has already returned Failed
    // above.
    if (groups.isEmpty()) return Outcome::Empty;

    xmlobj rep;
    // Its 570 points of columns do not fit across a portrait page.
    rep.pgorient = QStringLiteral("Landscape");
    startSheet(rep, {{150, "BOOK"}, {150, "CHARGES"}, {100, "PCS"}, {70, "A.RATE"}, {100, "AMOUNT"}});
    rep.hdng = S("Charges Summary of all books ");
    rep.hdng1 = period;
    rep.pg_head();
    const QStringList totalStyles{kTotalText, kTotalText, kTotalNumber, kTotalNumber, kTotalNumber};
    Decimal bookPcs, bookAmt, pcs, amt;
    for (int i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // Books are told apart by id, not name, so two books of the same name still get separate
        // blocks. This relies on the query sorting by id_mbook straight after the name; otherwise
        // a book's rows could be scattered and totalled in pieces.
        const bool firstOfBook = i == 0 || groups[i - 1].bookId != g.bookId;
        rep.writeLine({firstOfBook ? g.book : QString(), g.charge, num(g.pcs), num(averageRate(g.amt, g.pcs)), num(g.amt)});
        bookPcs += g.pcs;
        bookAmt += g.amt;
        pcs += g.pcs;
        amt += g.amt;
        // Closes a book at its last row, found by looking one group ahead; the size test comes
        // first so the index never runs past the end. For book ids 7, 7, 9 the name is printed at
        // rows 0 and 2 and totals follow rows 1 and 2.
        if (i + 1 == groups.size() || groups[i + 1].bookId != g.bookId) {
            // The average is taken afresh from the summed figures, not from the row rates: 10
            // pieces for 100 and 30 for 600 give 700 / 40 = 17.5, not the mean of 10 and 20.
            rep.writeLine({S("Total:"), g.book, num(bookPcs), num(averageRate(bookAmt, bookPcs)), num(bookAmt)}, totalStyles);
            rep.writeLine({});
            bookPcs = bookAmt = Decimal();
        }
    }
    rep.writeLine({S("Total"), QString(), num(pcs), num(averageRate(amt, pcs)), num(amt)}, totalStyles);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// ---- the feeding window ----

namespace {
// The order is also the grid's column order: index 0 is the read-only account name, and recompute
// writes to column 4, consamt. Headings, widths and recompute must change with it.
const char* const kFeedFields[] = {"name", "opstk", "puramt", "clstk", "consamt"};
}

anamarkatrdsal_masfeed::anamarkatrdsal_masfeed(const QVector<ExpenseAmounts>& accounts, QWidget* parent) : QDialog(parent)
{
    setObjectName(S("anamarkatrdsal_masfeed"));
    setWindowTitle(S("Amount Feeding for Costing"));
    setModal(true);
    m_alias = S("anamarkatrdsalFeed");
    QVector<Column> cols{{S("name"), Kind::Text, 100, 0}};
    for (int i = 1; i < 5; ++i) cols.append({QLatin1String(kFeedFields[i]), Kind::Number, 12, 2});
    // The grid edits this local table, not the caller's vector; the caller gets the figures back
    // through amounts().
    ResultSet* r = local::create(m_alias, cols);
    for (const ExpenseAmounts& a : accounts)
        r->append({{S("name"), a.name}, {S("opstk"), num(a.opening)}, {S("puramt"), num(a.purchase)},
                   {S("clstk"), num(a.closing)}, {S("consamt"), num(a.consumption)}});
    m_grid = new mygrid(S("gridFeed"), this);
    QStringList fields;
    for (const char* f : kFeedFields) fields << QLatin1String(f);
    m_grid->setRowSource(m_alias, fields);
    m_grid->cols = 5;
    m_grid->colsheading = S("Account,Opening Stock,Purchase,Closing Stock,Consumption");
    m_grid->colswidth = S("250,140,140,140,140");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    // Starts on the opening stock of the first account, as column 0 cannot be edited.
    if (!accounts.isEmpty()) m_grid->setCurrentCell(0, 1);
    // The edited column is ignored: a change in any cell recalculates the row, so a figure typed
    // into Consumption is replaced by the formula as well.
    connect(m_grid, &mygrid::cellEdited, this, [this](int row, int) { recompute(row); });
    // Esc closes the window before the grid sees it.
    m_grid->installEventFilter(this);
    auto* body = new QVBoxLayout(this);
    body->addWidget(m_grid);
    resize(850, 420);
}

anamarkatrdsal_masfeed::~anamarkatrdsal_masfeed() { unUSE(m_alias); }

void anamarkatrdsal_masfeed::recompute(int row)
{
    // Writing the consumption below can itself be reported as an edit; the flag stops that from
    // calling back in here without end.
    if (m_setting) return;
    ResultSet* r = rs(m_alias);
    if (!r) return;
    // Grid rows count from 0 and ResultSet rows from 1, hence row + 1. Opening 500, purchase 300
    // and closing 200 give a consumption of 600.
    const Decimal cons = numOf(r->valueAt(row + 1, S("opstk"))) + numOf(r->valueAt(row + 1, S("puramt"))) - numOf(r->valueAt(row + 1, S("clstk")));
    m_setting = true;
    m_grid->rowModel()->setData(m_grid->rowModel()->index(row, 4), cons.toString(), Qt::EditRole);
    m_setting = false;
}

QVector<ExpenseAmounts> anamarkatrdsal_masfeed::amounts() const
{
    QVector<ExpenseAmounts> out;
    ResultSet* r = rs(m_alias);
    if (!r) return out;
    // Rows come back in the order the accounts went in, with id 0, so the caller has to match them
    // by position.
    for (int i = 1; i <= r->rowCount(); ++i)
        out.append({0, r->valueAt(i, S("name")).toString(), numOf(r->valueAt(i, S("opstk"))), numOf(r->valueAt(i, S("puramt"))),
                    numOf(r->valueAt(i, S("clstk"))), numOf(r->valueAt(i, S("consamt")))});
    return out;
}

bool anamarkatrdsal_masfeed::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_grid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        // Returning true keeps the key from the grid, where it could otherwise be taken as an
        // editing key.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void anamarkatrdsal_masfeed::keyPressEvent(QKeyEvent* e)
{
    // Handles Esc when the focus is not on the grid and the filter therefore does not see it.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- the average cost of the processes and the manufacturing expenses ----

anamarkatrdsal::anamarkatrdsal(QWidget* parent) : ReportScreen(options("anamarkatrdsal", "Marka & Party Wise Sales"), parent)
{
    m_alias = objectName() + S("Books");
    m_book = entryLookup(this, S("bookList"), m_alias, S("SELECT name, id FROM mbook WHERE type = 'S' ORDER BY name, id"), {}, 1, S("200"));
    m_book->init();
    addRow(S("Book"), m_book);
    m_from = yearDateBox(this, S("txtFrom"), today());
    addRow(S("From"), m_from);
    m_to = yearDateBox(this, S("txtTo"), today());
    addRow(S("To"), m_to);
    // Room between the last box's Setup button and the buttons of so short a screen.
    setMinimumHeight(sizeHint().height() + 24);
}

anamarkatrdsal::~anamarkatrdsal() { unUSE(m_alias); }

bool anamarkatrdsal::read(Costing* out) const
{
    // Maps a packing id to its position in out->packings. Positions stay valid while the vector
    // grows, where pointers into it would not.
    QHash<qint64, int> packingAt;
    if (!fetchRows(S("SELECT id, name FROM mpack ORDER BY id"), [&](const RawRow& r) {
            packingAt.insert(r.integer(0), int(out->packings.size()));
            out->packings.append({r.integer(0), r.text(1).trimmed(), {}, {}});
        }))
        return false;
    QHash<qint64, int> accountAt;
    // The ledger query below repeats this account condition; the two must stay alike, or purchases
    // are read for accounts that are not listed, or listed accounts miss theirs.
    if (!fetchRows(S("SELECT id, name FROM mas WHERE id_msch IN (SELECT id FROM msch WHERE type IN ('C', 'D')) ORDER BY id"),
                   [&](const RawRow& r) {
                       accountAt.insert(r.integer(0), int(out->accounts.size()));
                       out->accounts.append({r.integer(0), r.text(1).trimmed(), {}, {}, {}, {}});
                   }))
        return false;
    // Only the packings' pieces and amounts are reported; one row a packing is enough.
    const QString lines = S("SELECT l.id_mpack, COUNT(*), SUM(l.pcs), SUM(l.amt) FROM tslsl l JOIN mprd p ON p.id = l.id_mprd "
                            "JOIN mpack k ON k.id = l.id_mpack WHERE %1 AND l.id_mbrnch = %2 AND l.id_mbook = %3 GROUP BY l.id_mpack")
                              .arg(periodSql(S("l.date")), branchId(), idText(lookupId(m_book)));
    if (!fetchRows(lines, [&](const RawRow& r) {
            // GROUP BY returns no row at all when no line matches, so reaching this point once
            // proves the book has lines in the period.
            out->found = true;
            const auto at = packingAt.constFind(r.integer(0));
            if (at == packingAt.cend()) return;
            out->packings[*at].pcs += r.decimal(2);
            out->packings[*at].amt += r.decimal(3);
            // This total is the divisor for the process average and for the expense average in
            // write.
            out->pcs += r.decimal(2);
        }))
        return false;
    // Still a success: run turns found == false into Empty, and with no accounts there is nothing
    // to look up in the ledger.
    if (!out->found || out->accounts.isEmpty()) return true;
    // The purchases of every book and branch: the net debit of each listed account, in one read.
    const QString ledger = S("SELECT z.id_mas, SUM(z.amt) FROM zlgr z WHERE %1 AND z.id_mas IN "
                             "(SELECT id FROM mas WHERE id_msch IN (SELECT id FROM msch WHERE type IN ('C', 'D'))) GROUP BY z.id_mas")
                               .arg(periodSql(S("z.date")));
    if (!fetchRows(ledger, [&](const RawRow& r) {
            const auto at = accountAt.constFind(r.integer(0));
            const Decimal sum = r.decimal(1);
            // Debits are negative in the ledger: a sum of -1200 becomes a purchase of 1200, while
            // an account with a net credit keeps 0.
            if (at != accountAt.cend() && sum.isNegative()) out->accounts[*at].purchase = -sum;
        }))
        return false;
    // Opening and closing are still zero here, so consumption starts equal to the purchase. The
    // feeding window recalculates only rows that are edited, so untouched rows keep this value.
    for (ExpenseAmounts& a : out->accounts) a.consumption = a.opening + a.purchase - a.closing;
    return true;
}

void anamarkatrdsal::write(const Costing& c, xmlobj& rep) const
{
    startSheet(rep, {{250, "PROCESS CHARGE"}, {250, "PCS"}, {250, "PCS"}, {250, "A.RATE"}, {250, "AMOUNT"}});
    rep.autofitcols = true;
    rep.hdng = S("JOB WORK THAN AND MFG EXPENSES AVERAGE COST");
    rep.hdng1 = ctx().frmto;
    rep.pg_head();
    const QStringList totalStyles{kTotalText, kTotalText, kTotalNumber, kTotalNumber, kTotalNumber};
    Decimal amt;
    bool anyPcs = false;
    for (const Packing& p : c.packings) {
        // A packing without pieces is left out of both the rows and the amount total, so the total
        // line agrees with what is printed above it.
        if (p.pcs.isZero()) continue;
        anyPcs = true;
        rep.writeLine({p.name, QString(), num(p.pcs), num(averageRate(p.amt, p.pcs)), num(p.amt)});
        amt += p.amt;
    }
    if (anyPcs) rep.writeLine({S("Process Total"), QString(), num(c.pcs), num(averageRate(amt, c.pcs)), num(amt)}, totalStyles);
    if (c.accounts.isEmpty()) {
        rep.writeLine({S("Mfg. Expenses List not defined")});
        return;
    }
    rep.writeLine({S("Mfg. Expenses List")});
    rep.writeLine({S("Expenses Head"), S("Opening"), S("Purchase "), S("Closing"), S("Cons.Amount")},
                  {kTotalText, kTotalText, kTotalText, kTotalText, kTotalText});
    Decimal cons;
    for (const ExpenseAmounts& a : c.accounts) {
        rep.writeLine({a.name, num(a.opening), num(a.purchase), num(a.closing), num(a.consumption)});
        cons += a.consumption;
    }
    // Expenses are spread over the pieces sold, not over a quantity of their own: a consumption of
    // 6000 with 400 pieces prints a rate of 15. With zero pieces the rate prints as 0.
    rep.writeLine({S("Total"), QString(), QString(), num(averageRate(cons, c.pcs)), num(cons)}, totalStyles);
}

ReportScreen::Outcome anamarkatrdsal::run(bool)
{
    // The returned text is not needed, since write takes the heading from ctx().frmto.
    takePeriod(m_from, m_to);
    Costing c;
    if (!read(&c)) return Outcome::Failed;
    if (!c.found) return Outcome::Empty;
    if (!c.accounts.isEmpty()) {
        anamarkatrdsal_masfeed feed(c.accounts, this);
        // The result of exec is not looked at: closing with Esc also goes on to the report, with
        // the amounts as they then stand.
        feed.exec();
        // Has to be read while feed is alive, because its destructor releases the table behind the
        // amounts.
        const QVector<ExpenseAmounts> typed = feed.amounts();
        // Copies by position and only the four amounts, so the ids and names from the read are
        // kept.
        for (int i = 0; i < c.accounts.size() && i < typed.size(); ++i) {
            c.accounts[i].opening = typed[i].opening;
            c.accounts[i].purchase = typed[i].purchase;
            c.accounts[i].closing = typed[i].closing;
            c.accounts[i].consumption = typed[i].consumption;
        }
    }
    xmlobj rep;
    write(c, rep);
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

void registerMarkaCostScreens()
{
    // Registers only a factory under the screen's path; the screen, with its lookup query, is
    // built when the factory is called.
    registerScreen(S("forms\\invr\\anamchrgsum"), []() -> std::unique_ptr<QDialog> { return std::make_unique<anamchrgsum>(); });
    registerScreen(S("forms\\invr\\anamarkatrdsal"), []() -> std::unique_ptr<QDialog> { return std::make_unique<anamarkatrdsal>(); });
}
