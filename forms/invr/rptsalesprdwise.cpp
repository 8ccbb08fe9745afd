/*
 * Builds one of seven sales reports over a date range, most of them for the product picked on the
 * screen. The period is first stored in the shared context, since the SQL text takes its dates
 * from there, and then the chosen type's statement is read line by line. Each line, or each folded
 * group of lines, becomes a row with group keys, printed cells and amounts to sum. The group
 * levels and total rows are described apart from the rows, and the writer combines both into the
 * report. Grouping looks only at neighbouring rows, so each statement's sort order has to agree
 * with the keys built from it.
 */
#include "rptsalesprdwise.h"
#include "agentanalyses.h"
#include "analysisframe.h"
#include "booksets.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "runwriter.h"
#include "screens.h"
#include "sqltext.h"
#include "stepping.h"
#include <QLabel>
#include <QListWidget>
#include <QSet>

namespace {

// The lookup, the searches through rs() and the release in the destructor find the product list by
// this one name, so they have to keep using the same constant.
const QString kProducts = QStringLiteral("prdlist");
const QString kCaption = QStringLiteral("Str_Ar-B-10");
const QString kWhole = QStringLiteral("No_Cell9");
// Parts the id from the printed text inside a group key. The id keeps two agents of the same name
// apart, and headings take the text after the first separator.
const QChar kSep = u'\x1f';

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// Turns a set's size into a Decimal so that a bale count can stand among a row's amounts and be
// summed with them.
Decimal count(qsizetype n) { return Decimal(qint64(n)); }

// A run of consecutive lines with one key: its first line's texts, its sums and bale keys.
struct Run {
    QString key;
    QStringList keys;       // the report's group keys
    QStringList texts;
    Decimal cut, pcs, meter, amt;
    // A set, so a bale spread over several lines of the run counts once.
    QSet<qint64> bales;
};

// Folds ordered lines into runs: `key` of a line (columns per type), the line's bale number,
// pieces, meter and amount at `at`.
struct LineCols {
    // Column positions in the SELECT that feeds fold(). They differ from one statement to the next
    // and have to be changed together with its column list.
    int bale, pcs, meter, amt, cut;
};

// Only the last run is compared, so the lines must arrive sorted by what the key holds: keys A, A,
// B, A give three runs, not two.
void fold(QVector<Run>& runs, const RawRow& r, const QString& key, const QStringList& groupKeys, const QStringList& texts, const LineCols& c)
{
    // The empty test comes first because back() may not be called on an empty vector.
    if (runs.isEmpty() || runs.back().key != key) {
        Run run;
        run.key = key;
        run.keys = groupKeys;
        run.texts = texts;
        // Taken from the first line only. That is enough because the callers put the cut, to two
        // decimals, into the key, so a new cut starts a new run.
        run.cut = r.decimal(unsigned(c.cut));
        runs.append(std::move(run));
    }
    Run& run = runs.back();
    run.pcs += r.decimal(unsigned(c.pcs));
    run.meter += r.decimal(unsigned(c.meter));
    run.amt += r.decimal(unsigned(c.amt));
    // Bale texts that valNumber() turns into the same number are one bale here. A line always adds
    // a value, so no run ends with a count of zero.
    run.bales.insert(valNumber(r.text(unsigned(c.bale))));
}

// Serves the outermost level only, as it reads keys[0]. With the prefix "Agent : " and a key made
// of an id, the separator and a name, the heading shows the prefix and the name without the id.
RunLevel captionLevel(const QString& prefix, int further)
{
    RunLevel lv;
    lv.heading = [prefix](const RunRow& r) { return QVariantList{prefix + r.keys[0].section(kSep, 1)}; };
    lv.headingStyles = {kCaption + u',' + QString::number(further)};
    return lv;
}

// Sums in the columns a total row shows: label at `labelCol`, then `sums` at their columns.
std::function<QVariantList(const RunTotals&)> totalsAt(const QString& label, int labelCol, int width, const QVector<int>& cols)
{
    // Everything is captured by value because the function is called later, when the report is
    // written. Position i of `cols` belongs to position i of a row's amounts: {3, 4, 6} puts
    // pieces in column 3, meters in 4 and the amount in 6. A negative column leaves that sum out.
    return [label, labelCol, width, cols](const RunTotals& t) {
        QVariantList cells;
        for (int i = 0; i < width; ++i) cells << QString();
        cells[labelCol] = label;
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i] >= 0) cells[cols[i]] = num(t.sums.value(i));
        return cells;
    };
}

} // namespace

// The position in this list is the report type less one, so the order has to match the cases in
// write().
QStringList rptsalesprdwise::typeCaptions()
{
    return {QStringLiteral("Quality /Agent / Party / Bill Wise"),
            QStringLiteral("Quality/ Agent / Party Wise"),
            QStringLiteral("Quality/ Agent Wise"),
            QStringLiteral("Quality/Agent/Party  Wise "),
            QStringLiteral("All Quality Sales"),
            QStringLiteral("All Quality/Packing Wise Sales"),
            QStringLiteral("All Quality/Packing Wise Sales Register")};
}

rptsalesprdwise::rptsalesprdwise(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("rptsalesprdwise"), QStringLiteral("Agent Wise Sales Analysis")), parent)
{
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 51;
    addRow(QString(), new QLabel(QStringLiteral("Select Product"), this));
    // The cut is fetched as text of six characters, so 5.5 arrives as "  5.50" and the figures
    // line up in the list.
    m_quality = entryLookup(this, kProducts, kProducts,
                            QStringLiteral("SELECT id, name, LPAD(CAST(ROUND(cut, 2) AS DECIMAL(10, 2)), 6, ' ') AS cut FROM mprd ORDER BY name, id"),
                            {}, 2, QStringLiteral("300,80"));
    m_quality->init();
    // Starts with the first product by name, so the screen opens with a quality chosen unless the
    // list is empty. Records count from 1.
    if (ResultSet* p = rs(kProducts); p && p->rowCount() > 0) m_quality->setSeleval(p->valueAt(1, QStringLiteral("id")));
    addRow(QString(), m_quality);

    m_type = new QListWidget(this);
    m_type->setObjectName(QStringLiteral("regType"));
    m_type->addItems(typeCaptions());
    m_type->setMinimumHeight(140);
    m_type->setCurrentRow(0);
    addRow(QStringLiteral("Report Type"), m_type);
}

rptsalesprdwise::~rptsalesprdwise() { unUSE(kProducts); }

// Returns 0 when no type is chosen. A list can have a current row that is not selected, so both
// are tested.
int rptsalesprdwise::reportType() const
{
    const int row = m_type->currentRow();
    return row >= 0 && m_type->currentItem() && m_type->currentItem()->isSelected() ? row + 1 : 0;
}

// A type outside the list clears the current row as well as the selection, after which
// reportType() gives 0 and run() refuses to print.
void rptsalesprdwise::setReportType(int type)
{
    if (type < 1 || type > m_type->count()) {
        m_type->setCurrentRow(-1);
        m_type->clearSelection();
        return;
    }
    m_type->setCurrentRow(type - 1);
}

qint64 rptsalesprdwise::qualityId() const { return lookupId(m_quality); }

// Finds the selected product again in the list and joins its name and cut, as in "ABC -   5.50".
// The result is empty if the list is not open or does not hold the id.
QString rptsalesprdwise::qualityHeading() const
{
    const qint64 id = qualityId();
    if (ResultSet* p = rs(kProducts))
        for (int rec = 1; rec <= p->rowCount(); ++rec)
            if (p->valueAt(rec, QStringLiteral("id")).toLongLong() == id) {
                const QString cut = numOf(p->valueAt(rec, QStringLiteral("cut"))).toString(2).rightJustified(6, u' ');
                return p->valueAt(rec, QStringLiteral("name")).toString().trimmed() + QStringLiteral(" - ") + cut;
            }
    return QString();
}

// The view flag makes no difference here. The context dates must be set before write() is called,
// because its period condition is built from cdate1 and cdate2.
ReportScreen::Outcome rptsalesprdwise::run(bool)
{
    const QDate from = fromDate(), to = toDate();
    ctx().date1 = from;
    ctx().date2 = to;
    ctx().cdate1 = dtos(from);
    ctx().cdate2 = dtos(to);
    ctx().frmto = QStringLiteral("From :%1 Upto %2").arg(dtoc(from), dtoc(to));
    const int type = reportType();
    // Catches the 0 that reportType() gives when nothing is selected, before the database is asked
    // for anything.
    if (type < 1 || type > 7) {
        msg::show({QStringLiteral("Invalid Choice"), QString(), msg::Icon::None});
        return Outcome::Failed;
    }
    return write(type);
}

ReportScreen::Outcome rptsalesprdwise::write(int type)
{
    // The sales-book check of every type, also of those without a book filter.
    BookSet books;
    QString why;
    if (!readSalesBooks(Connection::get(ctx().compcn), &books, &why)) {
        // The two failures are told apart by the text in `why`: a missing sales book gets its own
        // message and title, anything else is shown as a server error.
        if (why == kNoSalesBook) msg::show({why, kNoSalesBookTitle, msg::Icon::Error});
        else msg::serverError(why);
        return Outcome::Failed;
    }
    const QDate from = fromDate(), to = toDate();
    // BETWEEN includes both ends, so bills of the first and the last day are in the report.
    const QString period = QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(ctx().cdate1), sqlq(ctx().cdate2));
    const QString quality = QStringLiteral("l.id_mprd = ") + tin(qualityId());
    // Used by types 1 and 3 only. Types 4 and 5 limit the books through the join below, and types
    // 2, 6 and 7 read lines of all books.
    const QString salesBooks = books.condition(QStringLiteral("l.id_mbook"));
    // An inner join, so a line whose book is of another type drops out of the result altogether.
    const QString kinds = QStringLiteral("JOIN mbook b ON b.id = l.id_mbook AND (b.bktype <= 3 OR b.bktype = 5) ");
    const QString heading = qualityHeading();
    const QString nl = ctx().excelnextline;

    // Rows are gathered before the report is started, so that an empty period can be answered
    // without writing a page.
    QVector<RunRow> rows;
    RunReport def;
    QVector<ReportColumn> cols;
    QString title, suffix;
    bool read = true;
    // Keeps the result of the read in `read`. A failed case still runs on through its layout code
    // and is stopped by the test after the switch.
    auto fetch = [&](const QString& sql, const std::function<void(const RawRow&)>& row) { read = fetchRows(sql, row); };

    switch (type) {
    case 1: {
        // Sorting by name and then id keeps the lines of one agent or party together even when two
        // share a name.
        fetch(QStringLiteral("SELECT g.id, g.name, m.id, m.name, m.city, l.bn, l.date, l.pcs, l.meter, l.desa, l.amt FROM tslsl l "
                             "JOIN mas m ON m.id = l.id_mas JOIN magt g ON g.id = l.id_magt WHERE %1 AND %2 AND %3 "
                             "ORDER BY g.name, g.id, m.name, m.id, l.date, l.bn, l.euid")
                  .arg(period, quality, salesBooks),
              [&](const RawRow& r) {
                  RunRow row;
                  row.keys = {r.text(0) + kSep + r.text(1).trimmed(), r.text(2)};
                  // The party's name is printed on its first line only. Both keys are compared, so
                  // a party that bought through two agents is named again under the second.
                  const bool first = rows.isEmpty() || rows.back().keys != row.keys;
                  const Decimal pcs = r.decimal(7), meter = r.decimal(8), amt = r.decimal(10);
                  row.cells = {first ? r.text(3).trimmed() + u' ' + r.text(4).trimmed() : QString(), r.text(5).trimmed(),
                               analysis::longDate(r.text(6)), num(pcs), num(meter), r.text(9).trimmed(), num(amt)};
                  // The styles go by position: the blanks hold the places of the first three cells
                  // so that kWhole falls on the pieces.
                  row.styles = {QString(), QString(), QString(), kWhole};
                  // This order is what the column lists of the total rows refer to, so the two
                  // must change together.
                  row.amounts = {pcs, meter, amt};
                  rows.append(std::move(row));
              });
        m_rep.autofitcols = true;
        title = QStringLiteral("Quality / Agent / Party / Bill Wise Sales Analysis");
        suffix = QStringLiteral(" Quality/Product : ") + heading;
        cols = {{"Name", 200}, {"Bill No", 60}, {"Date", 55}, {"Pcs", 50}, {"Meter", 70}, {"Stamp", 80}, {"Amount", 80}};
        // Levels run from outer to inner in the order of row.keys. The party level has no heading
        // because the party's first line already carries the name.
        RunLevel agent = captionLevel(QStringLiteral("Agent : "), 3), party;
        agent.totalRow = totalsAt(QStringLiteral("AGENT TOTAL"), 0, 7, {3, 4, 6});
        party.totalRow = totalsAt(QStringLiteral("Party Total"), 0, 7, {3, 4, 6});
        party.emptyRowWithinOuter = true;
        def.levels = {agent, party};
        break;
    }
    case 2: {
        // The server does the summing here. The cut is part of the grouping, so a party that took
        // two cuts of the quality gets two rows.
        fetch(QStringLiteral("SELECT g.id, g.name, m.name, SUM(l.pcs), SUM(l.meter), SUM(l.amt) FROM tslsl l JOIN mas m ON m.id = l.id_mas "
                             "JOIN magt g ON g.id = l.id_magt WHERE %1 AND %2 GROUP BY g.id, g.name, m.id, m.name, l.id_mprd, l.cut "
                             "ORDER BY g.name, g.id, m.name, m.id, l.cut")
                  .arg(period, quality),
              [&](const RawRow& r) {
                  RunRow row;
                  row.keys = {r.text(0) + kSep + r.text(1).trimmed()};
                  const Decimal pcs = r.decimal(3), meter = r.decimal(4), amt = r.decimal(5);
                  row.cells = {r.text(2).trimmed(), num(pcs), num(meter), num(amt)};
                  row.styles = {QString(), kWhole};
                  row.amounts = {pcs, meter, amt};
                  rows.append(std::move(row));
              });
        title = QStringLiteral("Quality/ Agent / Party Wise Sales Analysis");
        suffix = QStringLiteral(" Quality/Product :") + heading;
        cols = {{"Name", 200}, {"Pcs", 60}, {"Meter", 70}, {"Amount", 80}};
        RunLevel agent = captionLevel(QStringLiteral("Agent : "), 3);
        agent.totalRow = totalsAt(QStringLiteral("Agent Total"), 0, 4, {1, 2, 3});
        def.levels = {agent};
        def.grandTotal = totalsAt(QStringLiteral("GRAND TOTAL"), 0, 4, {1, 2, 3});
        def.emptyRowBeforeGrand = true;
        break;
    }
    case 3: {
        // One row per agent and cut. The rows get no keys and the report no levels, which leaves
        // the closing total as its only sum.
        fetch(QStringLiteral("SELECT g.name, l.cut, SUM(l.pcs), SUM(l.meter), SUM(l.amt) FROM tslsl l JOIN mprd p ON p.id = l.id_mprd "
                             "JOIN magt g ON g.id = l.id_magt WHERE %1 AND %2 AND %3 GROUP BY p.id, p.name, g.id, g.name, l.cut "
                             "ORDER BY g.name, g.id, p.name, l.cut")
                  .arg(period, quality, salesBooks),
              [&](const RawRow& r) {
                  RunRow row;
                  const Decimal pcs = r.decimal(2), meter = r.decimal(3), amt = r.decimal(4);
                  row.cells = {r.text(0).trimmed(), num(r.decimal(1)), num(pcs), num(meter), num(amt)};
                  row.amounts = {pcs, meter, amt};
                  rows.append(std::move(row));
              });
        title = QStringLiteral("Quality / Agent Wise Sales Analysis");
        suffix = QStringLiteral(" Quality/Product : ") + heading;
        cols = {{"Agent", 200}, {"Cut", 40}, {"Pcs", 60}, {"Meter", 70}, {"Amount", 80}};
        def.grandTotal = totalsAt(QStringLiteral("Total"), 0, 5, {2, 3, 4});
        break;
    }
    case 4:
    case 5: {
        // Runs of consecutive lines of one cut: an agent's party (type 4) or a quality (type 5).
        QVector<Run> runs;
        const bool byParty = type == 4;
        // Single lines are read instead of sums, because different bales are counted while
        // folding. The sort ends with the cut and the line's own id, so lines of one cut stay next
        // to each other.
        const QString sql =
            byParty ? QStringLiteral("SELECT g.id, g.name, m.id, m.name, m.city, p.name, l.cut, l.baleno, l.pcs, l.meter, l.amt FROM tslsl l %1"
                                     "JOIN mas m ON m.id = l.id_mas JOIN mprd p ON p.id = l.id_mprd JOIN magt g ON g.id = l.id_magt "
                                     "WHERE %2 AND %3 ORDER BY g.name, g.id, m.name, m.id, p.name, l.cut, l.euid")
                          .arg(kinds, period, quality)
                    : QStringLiteral("SELECT p.id, p.name, l.cut, l.baleno, l.pcs, l.meter, l.amt FROM tslsl l %1"
                                     "JOIN mprd p ON p.id = l.id_mprd WHERE %2 ORDER BY p.name, p.id, l.cut, l.euid")
                          .arg(kinds, period);
        fetch(sql, [&](const RawRow& r) {
            if (byParty) {
                const QString agent = r.text(0) + kSep + r.text(1).trimmed();
                // The city is part of the party's key text because the party heading prints
                // everything behind the id.
                const QString party = r.text(2) + kSep + analysis::nameCity(r.text(3), r.text(4));
                // The product is left out of the key because the statement reads a single one. The
                // last list gives the positions of bale, pieces, meters, amount and cut in this
                // SELECT: the cut is column 6 and the bale number column 7.
                fold(runs, r, agent + kSep + party + kSep + r.decimal(6).toString(2), {agent, party}, {r.text(5).trimmed()}, {7, 8, 9, 10, 6});
            } else {
                // All products are read here, so the product id leads the key. There are no group
                // keys, as type 5 prints one flat list.
                fold(runs, r, r.text(0) + kSep + r.decimal(2).toString(2), {}, {r.text(1).trimmed()}, {3, 4, 5, 6, 2});
            }
        });
        for (const Run& run : runs) {
            RunRow row;
            row.keys = run.keys;
            const Decimal bales = count(run.bales.size());
            if (byParty) {
                // The first cell stays blank because the party's name stands in the heading above
                // its rows.
                row.cells = {QString(), run.texts[0], num(bales), num(run.cut), num(run.pcs), num(run.meter), num(run.amt)};
                row.styles = {QString(), QString(), kWhole};
            } else {
                row.cells = {run.texts[0], num(bales), num(run.cut), num(run.pcs), num(run.meter), num(run.amt)};
                row.styles = {QString(), QString(), kWhole};
            }
            // Bales come first among the amounts, so in type 4 {2, 4, 5, 6} places bales, pieces,
            // meters and amount and passes over the cut in column 3. The bale totals add up the
            // rows: a bale with lines in two cuts counts once in each.
            row.amounts = {bales, run.pcs, run.meter, run.amt};
            rows.append(std::move(row));
        }
        const QString pcsBags = QStringLiteral("Pcs/") + nl + QStringLiteral("Bags");
        const QString meterKgs = QStringLiteral("Meter/") + nl + QStringLiteral("Kgs.");
        if (byParty) {
            title = QStringLiteral("Quality/Agent / Party cut Wise Sales Analysis");
            suffix = QStringLiteral(" Quality/Product : ") + heading;
            cols = {{"Party", 50}, {"Quality", 120}, {"Bales", 60}, {"Cut", 60}, {pcsBags, 60}, {meterKgs, 80}, {"Amount", 80}};
            RunLevel agent = captionLevel(QStringLiteral("Agent : "), 3);
            agent.totalRow = totalsAt(QStringLiteral("AGENT TOTAL"), 1, 7, {2, 4, 5, 6});
            RunLevel party;
            // Written out here because captionLevel() reads keys[0], while the party is the second
            // key.
            party.heading = [](const RunRow& r) { return QVariantList{r.keys[1].section(kSep, 1)}; };
            party.headingStyles = agent.headingStyles;
            party.totalRow = totalsAt(QStringLiteral("Party Total"), 1, 7, {2, 4, 5, 6});
            party.emptyRowAfter = false;
            def.levels = {agent, party};
            def.grandTotal = totalsAt(QStringLiteral("GRAND TOTAL"), 0, 7, {2, 4, 5, 6});
        } else {
            title = QStringLiteral("All Quality Sales");
            cols = {{"Quality", 120}, {"Bales", 60}, {"Cut", 60}, {pcsBags, 60}, {meterKgs, 80}, {"Amount", 80}};
            def.grandTotal = totalsAt(QStringLiteral("GRAND TOTAL"), 0, 6, {1, 3, 4, 5});
        }
        def.emptyRowBeforeGrand = true;
        break;
    }
    case 6: {
        QVector<Run> runs;
        // No product condition: the report covers all products sold in the period, each split by
        // packing and cut.
        fetch(QStringLiteral("SELECT p.id, p.name, k.name, l.cut, l.baleno, l.pcs, l.meter, l.amt FROM tslsl l JOIN mprd p ON p.id = l.id_mprd "
                             "JOIN mpack k ON k.id = l.id_mpack WHERE %1 ORDER BY p.name, p.id, k.name, l.cut, l.euid")
                  .arg(period),
              [&](const RawRow& r) {
                  const QString q = r.text(0) + kSep + r.text(1).trimmed();
                  // The packing goes into the key by name, matching the sort, so two packings of
                  // the same name and cut under one product make one row.
                  fold(runs, r, q + kSep + r.text(2).trimmed() + kSep + r.decimal(3).toString(2), {q}, {r.text(2).trimmed()}, {4, 5, 6, 7, 3});
              });
        for (const Run& run : runs) {
            RunRow row;
            row.keys = run.keys;
            const Decimal bales = count(run.bales.size());
            row.cells = {run.texts[0], num(bales), num(run.cut), num(run.pcs), num(run.meter), num(run.amt)};
            row.styles = {QString(), QString(), kWhole};
            row.amounts = {bales, run.pcs, run.meter, run.amt};
            rows.append(std::move(row));
        }
        title = QStringLiteral("All Quality Sales");
        cols = {{"Packing", 120}, {"Bales", 60}, {"Cut", 60}, {"Pcs", 60}, {"Meter", 80}, {"Amount", 80}};
        RunLevel q = captionLevel(QStringLiteral("Quality/Product: "), 3);
        q.totalRow = totalsAt(QStringLiteral("Quality Total"), 0, 6, {1, 3, 4, 5});
        q.emptyRowAtEnd = true;
        def.levels = {q};
        def.grandTotal = totalsAt(QStringLiteral("GRAND TOTAL"), 0, 6, {1, 3, 4, 5});
        def.emptyRowBeforeGrand = true;
        break;
    }
    case 7: {
        // Here each sales line is a row of its own, with no folding. Within a day the lines go by
        // the number in the bale text, so bale 9 comes before bale 10, which plain text order
        // would reverse.
        fetch(QStringLiteral("SELECT p.id, p.name, k.id, k.name, l.date, l.baleno, l.cut, l.pcs, l.meter, l.amt FROM tslsl l "
                             "JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack WHERE %1 "
                             "ORDER BY p.name, p.id, k.name, k.id, l.date, %2, l.euid")
                  .arg(period, valNumberSql(QStringLiteral("TRIM(l.baleno)"))),
              [&](const RawRow& r) {
                  RunRow row;
                  // The packing's id is the inner key. Its level needs no heading, as the packing
                  // name is printed on each row.
                  row.keys = {r.text(0) + kSep + r.text(1).trimmed(), r.text(2)};
                  const Decimal pcs = r.decimal(7), meter = r.decimal(8), amt = r.decimal(9);
                  row.cells = {r.text(3).trimmed(), analysis::shortDate(r.text(4)), r.text(5).trimmed(), num(r.decimal(6)), num(pcs),
                               num(meter), num(amt)};
                  row.styles = {QString(), QString(), kWhole};
                  row.amounts = {pcs, meter, amt};
                  // Passed as the number rather than the typed text, so that bale numbers are told
                  // apart in the same way as in fold().
                  row.bale = QString::number(valNumber(r.text(5)));
                  rows.append(std::move(row));
              });
        title = QStringLiteral("All Quality Packing Wise Sales Register");
        cols = {{"Packing", 120}, {"Date", 60}, {"Bale No.", 60}, {"Cut", 60}, {"Pcs", 60}, {"Meter", 80}, {"Amount", 80}};
        // The bale count stands under "Bale No.", before the sums.
        auto totals = [](const QString& label) {
            // The bale count comes from the writer's own tally, not from the sums, because the
            // rows of this type carry only pieces, meters and amount.
            return [label](const RunTotals& t) {
                return QVariantList{label, QString(), num(t.bales), QString(), num(t.sums.value(0)), num(t.sums.value(1)), num(t.sums.value(2))};
            };
        };
        RunLevel q = captionLevel(QStringLiteral("Quality/Product: "), 3);
        q.totalRow = totals(QStringLiteral("Quality Total"));
        q.emptyRowAtEnd = true;
        RunLevel pack;
        pack.totalRow = totals(QStringLiteral("Packing Total"));
        pack.emptyRowAtEnd = true;
        def.levels = {q, pack};
        def.bales = BaleCount::FirstInReport;
        def.grandTotal = totals(QStringLiteral("GRAND TOTAL"));
        def.emptyRowBeforeGrand = true;
        break;
    }
    // run() lets only 1 to 7 through. This keeps any other value from reaching the writer without
    // columns or a title.
    default: return Outcome::Failed;
    }
    // Tested before the empty check, since a failed read can also leave no rows and would then
    // pass for a period without sales.
    if (!read) return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    // The order matters: the title, period and columns are set up first, then the rows are
    // written, and only then is the report shown.
    startAgentReport(m_rep, cols, title, from, to, suffix);
    writeRuns(m_rep, def, rows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerQualityAnalysisScreen()
{
    // Registers a function that makes a new screen on each call and hands its ownership to the
    // caller. The backslashes are part of the name the screen is registered under.
    registerScreen(QStringLiteral("forms\\invr\\rptsalesprdwise"), [] { return std::unique_ptr<QDialog>(new rptsalesprdwise); });
}
