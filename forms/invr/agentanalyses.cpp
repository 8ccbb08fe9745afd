/*
 * Builds the agent-wise and agency-wise sales tables. A statement is read row by row into RunRow
 * entries holding group keys, printed cells and amounts, and writeRuns gets them with a RunReport
 * saying how each key level is headed and totalled. agentAnalysis and agencyAnalysis check the
 * agents or agencies, then the sales books, and only then choose statement and captions by type;
 * billWise and groupSums serve both. Nothing is sorted here, so the rows reach writeRuns in the
 * order of the statement. A read that fails or brings no row returns before the writer is given
 * columns or titles.
 */
#include "agentanalyses.h"
#include "analysisframe.h"
#include "booksets.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "reportscreen.h"
#include "runwriter.h"
#include "sqltext.h"
#include "stepping.h"
#include "xmlobj.h"

namespace {

// Style of the group captions; spanning() adds the number of further cells to it.
const QString kCaption = QStringLiteral("Str_Ar-B-10");
// Style put on the first count of a row: the pieces, or the bales where a report has them. The
// style lists end with it, so the cells to its right get no entry.
const QString kWhole = QStringLiteral("No_Cell9");
// Parts the pieces of a key. A control character does not turn up in ordinary names, so "AB" + "C"
// and "A" + "BC" stay different keys and the pieces can be cut out again for the captions.
const QChar kSep = u'\x1f';

// Keeps the figure a Decimal inside the cell instead of turning it into text here.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// A party's name and city, both trimmed, joined by `sep`; the name alone without a city.
QString partyText(const QString& name, const QString& city, const QString& sep)
{
    // A city of blanks only counts as none, so no separator is left hanging after the name.
    const QString c = city.trimmed();
    return c.isEmpty() ? name.trimmed() : name.trimmed() + sep + c;
}
// spanning(5) gives "Str_Ar-B-10,5". The callers count the cells after the caption's own: billWise
// passes 5 for its six columns, groupSums 3 for its four.
QString spanning(int further) { return kCaption + u',' + QString::number(further); }

} // namespace

// Fills the writer's columns, headings and title lines and starts the page. The fields are filled
// after pg_varclear and before pg_head, so the head starts with all of them in place; callers that
// set orientation or fitting do so before calling this.
void startAgentReport(xmlobj& rep, const QVector<ReportColumn>& cols, const QString& title, const QDate& from, const QDate& to,
                      const QString& periodSuffix)
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        // Columns are numbered from 1 in colidx but from 0 in the heading lists: a first column of
        // width 200 gives {"1", "200"} here and its heading at index 0.
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = cols[i].heading;
        // Written only when given, so a column without a style leaves its slot as it is.
        if (!cols[i].style.isEmpty()) rep.colhdngs1[i] = cols[i].style;
    }
    rep.hdng = title;
    rep.hdng1 = periodText(PeriodStyle::AsOnDate, from, to) + periodSuffix;
    rep.pg_head();
}

namespace {

// The form without a suffix: the second title line is the bare period.
void startReport(xmlobj& rep, const QVector<ReportColumn>& cols, const QString& title, const QDate& from, const QDate& to)
{
    startAgentReport(rep, cols, title, from, to);
}

// The sales-book check: false, said, when there is no posted sales-invoice book or the read failed.
bool salesBooks()
{
    // Read only for the check; the books themselves are not used afterwards.
    BookSet books;
    QString why;
    if (readSalesBooks(Connection::get(ctx().compcn), &books, &why)) return true;
    // A missing book is told from a failed read by comparing the text in `why`. Both show their
    // message here, so callers just return Failed without another one.
    if (why == kNoSalesBook) msg::show({why, kNoSalesBookTitle, msg::Icon::Error});
    else msg::serverError(why);
    return false;
}

// Every row of `sql`; false, the server's words shown, when it was refused.
bool fetch(const QString& sql, const std::function<void(const RawRow&)>& row)
{
    // Reads over the current company's connection. The row callback runs once a row, while the
    // statement is being read.
    Connection* c = Connection::get(ctx().compcn);
    // Only a negative result is a failure. A statement without rows succeeds, and the callers find
    // that out from their own empty list.
    if (c && c->forEachRow(sql, row) >= 0) return true;
    msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    return false;
}

// Both days belong to the period. The column goes into the SQL as it stands, the dates as quoted
// text.
QString period(const QString& column, const QDate& from, const QDate& to)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, sqlq(dtos(from)), sqlq(dtos(to)));
}

// The agent a sale belongs to: the party's agent with "Agent From Master", else the one the
// document (line or bill, alias `doc`) names.
QString agentOf(bool fromMaster, const QString& doc) { return fromMaster ? QStringLiteral("m.id_magt") : doc + QStringLiteral(".id_magt"); }

// The distinct bale keys of a group's lines: the whole number each bale number begins with.
QString distinctBales(const QString& column) { return QStringLiteral("COUNT(DISTINCT %1)").arg(leadingNumberSql(QStringLiteral("TRIM(%1)").arg(column))); }

// The common end of the analyses here: the rows go into the writer first, then `show` gets the
// filled writer, and its answer alone decides between Done and Failed.
AnalysisOutcome finish(xmlobj& rep, const RunReport& def, const QVector<RunRow>& rows, const std::function<bool(xmlobj&)>& show)
{
    writeRuns(rep, def, rows);
    return show(rep) ? AnalysisOutcome::Done : AnalysisOutcome::Failed;
}

// Makes a heading from the second piece of the key at `keyLevel`, so keys used with it must carry
// the caption text there: "7", separator, "ABC" with the prefix "Agent : " gives "Agent : ABC".
// Prefix and level are captured by value, as the function is called later, by writeRuns.
std::function<QVariantList(const RunRow&)> captionOf(const QString& prefix, int keyLevel)
{
    return [prefix, keyLevel](const RunRow& r) { return QVariantList{prefix + r.keys[keyLevel].section(kSep, 1, 1).trimmed()}; };
}

// ---- Bill-wise: one row a line (agents) or a bill (agencies) -----------------------------------
// Rows: group name, group's second key, party name, city, bill, date, pcs, meter, amount.
struct BillWise {
    // Read by position, so the SELECT list has to keep the order given above: texts in 0 to 5,
    // figures in 6 to 8.
    QString sql;
    QString groupCaption;       // "Agent : ", "Agency : "
    QString amountHeading;      // "Txbl Amt", "Amount"
    QString title;
    QString cityJoin;           // between the party's name and city
};

// Turns each row of the statement into one printed line under two key levels, group and party.
// Both levels are totalled, only the group is headed, and no grand total is set.
AnalysisOutcome billWise(xmlobj& rep, const BillWise& b, const QDate& from, const QDate& to, const std::function<bool(xmlobj&)>& show)
{
    QVector<RunRow> rows;
    if (!fetch(b.sql, [&](const RawRow& r) {
            RunRow row;
            // The group name stands twice because captionOf takes the second piece; the third
            // piece, a city or short name, keeps groups of the same name apart.
            row.keys = {r.text(0) + kSep + r.text(0) + kSep + r.text(1), r.text(2) + kSep + r.text(3)};
            // Compared with the row before, so it must be worked out before this one is appended.
            // The whole key list counts: a party met again under another agent has its name
            // printed again.
            const bool first = rows.isEmpty() || rows.back().keys != row.keys;
            const QString party = partyText(r.text(2), r.text(3), b.cityJoin);
            const Decimal pcs = r.decimal(6), meter = r.decimal(7), amt = r.decimal(8);
            // The party's name is printed on the first row of its block only.
            row.cells = {first ? party : QString(), r.text(4).trimmed(), analysis::longDate(r.text(5)), num(pcs), num(meter), num(amt)};
            row.styles = {QString(), QString(), QString(), kWhole};
            // The order here fixes the indexes of t.sums below: 0 pieces, 1 meters, 2 amount.
            row.amounts = {pcs, meter, amt};
            rows.append(std::move(row));
        }))
        return AnalysisOutcome::Failed;
    if (rows.isEmpty()) return AnalysisOutcome::Empty;
    startReport(rep, {{"Name", 200}, {"Bill No", 60}, {"Date", 55}, {"Pcs", 50}, {"Meter", 70}, {b.amountHeading, 80}}, b.title, from, to);
    // Three blanks stand under Name, Bill No and Date, so the sums fall under their own columns.
    auto sums = [](const RunTotals& t) {
        return QVariantList{QString(), QString(), QString(), num(t.sums.value(0)), num(t.sums.value(1)), num(t.sums.value(2))};
    };
    RunReport def;
    RunLevel group, party;
    group.heading = captionOf(b.groupCaption, 0);
    group.headingStyles = {spanning(5)};
    group.totalRow = sums;
    party.totalRow = sums;
    party.emptyRowWithinOuter = true;
    // Outermost first, matching row.keys by index: keys[0] is the group, keys[1] the party. A
    // level added here needs its key in the same place.
    def.levels = {group, party};
    return finish(rep, def, rows, show);
}

// ---- Sums by group and member (types 2 and 3, agency type 2) -----------------------------------
// Rows: group id, group name, member name, pcs, meter, amount.
struct GroupSums {
    // Read by position as well: 0 to 2 are texts, 3 to 5 the sums made by the server.
    QString sql;
    QString groupCaption;
    QString memberHeading;      // "Name", "Quality"
    QString title;
    QString grandLabel;         // empty: no label
    // Kept by the agency report; agentAnalysis sets it to false for type 3.
    bool emptyBeforeGrand = true;
};

// Prints one line a member, already summed by the server, under a single key level, the group. The
// member is not part of the key, so it gets no total of its own.
AnalysisOutcome groupSums(xmlobj& rep, const GroupSums& g, const QDate& from, const QDate& to, const std::function<bool(xmlobj&)>& show)
{
    QVector<RunRow> rows;
    if (!fetch(g.sql, [&](const RawRow& r) {
            RunRow row;
            // The id keeps two groups of the same name apart, and the name behind it is what
            // captionOf prints.
            row.keys = {r.text(0) + kSep + r.text(1)};
            const Decimal pcs = r.decimal(3), meter = r.decimal(4), amt = r.decimal(5);
            row.cells = {r.text(2).trimmed(), num(pcs), num(meter), num(amt)};
            row.styles = {QString(), kWhole};
            row.amounts = {pcs, meter, amt};
            rows.append(std::move(row));
        }))
        return AnalysisOutcome::Failed;
    if (rows.isEmpty()) return AnalysisOutcome::Empty;
    startReport(rep, {{g.memberHeading, 200}, {"Pcs", 60}, {"Meter", 70}, {"Amount", 80}}, g.title, from, to);
    // Returns a total function carrying its own copy of the label: blank for the group totals,
    // grandLabel for the last line.
    auto sums = [](const QString& label) {
        return [label](const RunTotals& t) { return QVariantList{label, num(t.sums.value(0)), num(t.sums.value(1)), num(t.sums.value(2))}; };
    };
    RunReport def;
    RunLevel group;
    group.heading = captionOf(g.groupCaption, 0);
    group.headingStyles = {spanning(3)};
    group.totalRow = sums(QString());
    def.levels = {group};
    def.grandTotal = sums(g.grandLabel);
    def.emptyRowBeforeGrand = g.emptyBeforeGrand;
    return finish(rep, def, rows, show);
}

// ---- Quality rows with bales (types 5 and 12) ----------------------------------------------------
} // namespace

// Groups by quality and by cut, so one quality sold in two cuts gives two rows. Distinct bales are
// counted within one such row: a bale with lines of both cuts counts once in each. The agent
// expression serves the join and the filter alike, and `byCity` only puts the city ahead of the
// party in the order, which keeps a city's parties together for the extra level of qualityRows.
QString qualityRowsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool byCity)
{
    const QString agent = agentOf(in.agentFromMaster, QStringLiteral("l"));
    return QStringLiteral("SELECT g.id, g.name, m.id, m.name, m.city, p.name, l.cut, %1, SUM(l.pcs), SUM(l.meter), SUM(l.amt + l.adl) "
                          "FROM tslsl l JOIN mas m ON m.id = l.id_mas JOIN magt g ON g.id = %2 JOIN mprd p ON p.id = l.id_mprd "
                          "WHERE %3 AND %2 IN (%4) GROUP BY g.id, g.name, m.id, m.name, m.city, p.id, p.name, l.cut "
                          "ORDER BY g.name, g.id, %5m.name, m.id, p.name, p.id, l.cut")
        .arg(distinctBales(QStringLiteral("l.baleno")), agent, period(QStringLiteral("l.date"), in.from, in.to), agentIdList(agents),
             byCity ? QStringLiteral("m.city, ") : QString());
}

namespace {

// Serves types 5 and 12. With `byCity` a city level stands between agent and party; the printed
// columns are the same in both forms.
AnalysisOutcome qualityRows(xmlobj& rep, const StatementInputs& in, const QVector<StatementAgent>& agents, bool byCity,
                            const std::function<bool(xmlobj&)>& show)
{
    const QString sql = qualityRowsSql(in, agents, byCity);
    QVector<RunRow> rows;
    if (!fetch(sql, [&](const RawRow& r) {
            RunRow row;
            // Ids lead both keys, so equal names do not run together; name and city follow for the
            // headings.
            const QString agentKey = r.text(0) + kSep + r.text(1);
            const QString partyKey = r.text(2) + kSep + r.text(3) + kSep + r.text(4);
            // The city's key starts with the separator, so it is not empty even for a party
            // without a city. The heading drops that character again with mid(1).
            if (byCity) row.keys = {agentKey, QString(kSep) + r.text(4).trimmed(), partyKey};
            else row.keys = {agentKey, partyKey};
            const Decimal bales = r.decimal(7), pcs = r.decimal(8), meter = r.decimal(9), amt = r.decimal(10);
            // The first cell stays empty, since the party's name is printed as a heading. The
            // statement gives the cut in 6 and the bales in 7, while the report prints bales
            // before cut.
            row.cells = {QString(), r.text(5).trimmed(), num(bales), num(r.decimal(6)), num(pcs), num(meter), num(amt)};
            row.styles = {QString(), QString(), kWhole};
            row.amounts = {bales, pcs, meter, amt};
            rows.append(std::move(row));
        }))
        return AnalysisOutcome::Failed;
    if (rows.isEmpty()) return AnalysisOutcome::Empty;
    startReport(rep, {{"Party", 50}, {"Quality", 120}, {"Bales", 60}, {"Cut", 60}, {"Pcs", 60}, {"Meter", 80}, {"Amount", 80}},
                byCity ? QStringLiteral("Agent /City / Party / Quality Wise Sales Analysis")
                       : QStringLiteral("Agent / Party / Quality Wise Sales Analysis"),
                in.from, in.to);
    // Makes the total functions of all levels. Four sums go to cells 2, 4, 5 and 6, the cut stays
    // blank, and the label goes to cell `col`: 1 for the level totals, 0 for the grand total. The
    // label pointer may be captured as it is because string literals live as long as the program.
    auto totals = [](const char* label, int col) {
        return [label, col](const RunTotals& t) {
            QVariantList cells{QString(), QString(), num(t.sums.value(0)), QString(), num(t.sums.value(1)), num(t.sums.value(2)),
                               num(t.sums.value(3))};
            cells[col] = QString::fromLatin1(label);
            return cells;
        };
    };
    // What the agent, city and party levels share; only heading and label differ.
    auto level = [&](std::function<QVariantList(const RunRow&)> heading, const char* total) {
        RunLevel lv;
        lv.heading = std::move(heading);
        lv.headingStyles = {spanning(3)};
        lv.totalRow = totals(total, 1);
        lv.emptyRowAtEnd = true;
        return lv;
    };
    RunReport def;
    // Index of the party key, which moves from 1 to 2 when the city key stands before it.
    const int party = byCity ? 2 : 1;
    RunLevel agentLevel = level(captionOf(QStringLiteral("Agent : "), 0), "AGENT TOTAL");
    RunLevel partyLevel = level(
        [party](const RunRow& r) {
            // Pieces of the party key: 0 the id, 1 the name, 2 the city.
            const QStringList k = r.keys[party].split(kSep);
            return QVariantList{analysis::nameCity(k.value(1), k.value(2))};
        },
        "Party Total");
    if (byCity) {
        // The city already heads the level above, so the party is headed by its name alone.
        partyLevel.heading = [](const RunRow& r) { return QVariantList{r.keys[2].section(kSep, 1, 1).trimmed()}; };
        RunLevel city = level([](const RunRow& r) { return QVariantList{r.keys[1].mid(1)}; }, "City Total");
        def.levels = {agentLevel, city, partyLevel};
    } else {
        def.levels = {agentLevel, partyLevel};
    }
    def.grandTotal = totals("GRAND TOTAL", 0);
    def.emptyRowBeforeGrand = true;
    return finish(rep, def, rows, show);
}

// ---- Type 6: every agent's sales -----------------------------------------------------------------
AnalysisOutcome allAgents(xmlobj& rep, const StatementInputs& in, const std::function<bool(xmlobj&)>& show)
{
    // A bill's bales once, its lines summed; a bill without lines is left out by the join.
    const QString sql = QStringLiteral(
                            "SELECT g.name, g.city, SUM(b.nobales), SUM(b.pcs), SUM(b.meter), SUM(b.amt) FROM "
                            "(SELECT %1 AS agent, h.nobales AS nobales, SUM(l.pcs) AS pcs, SUM(l.meter) AS meter, SUM(l.amt + l.adl) AS amt "
                            "FROM tslsh h JOIN tslsl l ON l.uid = h.uid JOIN mas m ON m.id = h.id_mas WHERE %2 "
                            "GROUP BY h.uid, h.nobales, %1) b JOIN magt g ON g.id = b.agent "
                            "GROUP BY g.id, g.name, g.city ORDER BY g.name, g.id")
                            .arg(agentOf(in.agentFromMaster, QStringLiteral("h")), period(QStringLiteral("h.date"), in.from, in.to));
    QVector<RunRow> rows;
    if (!fetch(sql, [&](const RawRow& r) {
            RunRow row;
            // The bales come from the bill's header, taken once a bill: a bill of 3 bales with 4
            // lines adds 3, where a plain join would add 12. The other figures are sums of the
            // lines.
            const Decimal bales = r.decimal(2), pcs = r.decimal(3), meter = r.decimal(4), amt = r.decimal(5);
            row.cells = {r.text(0).trimmed(), r.text(1).trimmed(), num(bales), num(pcs), num(meter), num(amt)};
            row.styles = {QString(), QString(), kWhole};
            row.amounts = {bales, pcs, meter, amt};
            rows.append(std::move(row));
        }))
        return AnalysisOutcome::Failed;
    if (rows.isEmpty()) return AnalysisOutcome::Empty;
    startReport(rep, {{"Agent", 150}, {"City", 100}, {"Bales", 40}, {"Pcs", 80}, {"Meter", 80}, {"Sales Amt", 80}},
                QStringLiteral("All Agent Sales "), in.from, in.to);
    // Without levels or row keys this is a plain list, closed by one total line.
    RunReport def;
    def.grandTotal = [](const RunTotals& t) {
        return QVariantList{QStringLiteral("GRAND TOTAL"), QString(), num(t.sums.value(0)), num(t.sums.value(1)), num(t.sums.value(2)),
                            num(t.sums.value(3))};
    };
    def.emptyRowBeforeGrand = true;
    return finish(rep, def, rows, show);
}

// ---- Type 11: invoices with their lines ----------------------------------------------------------
AnalysisOutcome invoiceLines(xmlobj& rep, const StatementInputs& in, const QVector<StatementAgent>& agents,
                             const std::function<bool(xmlobj&)>& show)
{
    // The invoices and their lines in one read; an invoice without lines comes once, its line
    // columns empty.
    const QString agent = agentOf(in.agentFromMaster, QStringLiteral("h"));
    // The bracketed join ties each line to its quality before the LEFT JOIN, so an invoice without
    // lines still gives a row. Column 7 is the invoice's own amount, repeated on each of its
    // lines; column 14, the line's id, is null only when there is no line.
    const QString sql = QStringLiteral(
                            "SELECT g.name, g.city, m.name, m.city, h.uid, h.bn, h.date, h.netamt - h.lstamt - h.roamt, "
                            "p.name, p.cut, l.pcs, l.meter, l.price, l.amt + l.adl, l.euid "
                            "FROM tslsh h JOIN mas m ON m.id = h.id_mas JOIN magt g ON g.id = %1 "
                            "LEFT JOIN (tslsl l JOIN mprd p ON p.id = l.id_mprd) ON l.uid = h.uid "
                            "WHERE %2 AND %1 IN (%3) ORDER BY g.name, m.name, h.date, h.bn, h.uid, l.euid")
                            .arg(agent, period(QStringLiteral("h.date"), in.from, in.to), agentIdList(agents));
    QVector<RunRow> rows;
    // Invoice of the row before; -1 stands for none yet, which makes the first row start an
    // invoice.
    qint64 uid = -1;
    // Appends an empty row under the keys of the last one, so the gap still belongs to that
    // party's block. It reads rows.back() and must not be called on an empty list.
    auto blank = [&rows] {
        RunRow gap;
        gap.keys = rows.back().keys;
        rows.append(std::move(gap));
    };
    if (!fetch(sql, [&](const RawRow& r) {
            RunRow row;
            row.keys = {r.text(0) + kSep + r.text(0) + kSep + r.text(1), r.text(2) + kSep + r.text(3)};
            // Works because h.uid is in the order, which keeps the lines of one invoice next to
            // each other.
            const bool invoice = r.integer(4) != uid;
            QVariantList line{QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()};
            Decimal pcs, meter, txbl;
            // For an invoice without lines the quality cells stay empty and its pieces and meters
            // count as zero.
            if (!r.isNull(14)) {
                pcs = r.decimal(10);
                meter = r.decimal(11);
                // Name and cut share a cell, the cut with two decimals: "ABC 5.50".
                line[3] = r.text(8).trimmed() + u' ' + r.decimal(9).toString(2);
                line[4] = num(pcs);
                line[5] = num(meter);
                line[6] = num(r.decimal(12));
                line[7] = num(r.decimal(13));
            }
            if (invoice) {
                const bool firstOfParty = rows.isEmpty() || rows.back().keys != row.keys;
                // The gap goes in before the new invoice's first row, and not above the very first
                // invoice.
                if (!rows.isEmpty()) blank();
                uid = r.integer(4);
                // Set on the invoice's first row only, so the totals take it once: an invoice of
                // 1000 with three lines adds 1000, 0 and 0.
                txbl = r.decimal(7);
                line[0] = firstOfParty ? partyText(r.text(2), r.text(3), QStringLiteral(",")) : QString();
                line[1] = r.text(5).trimmed();
                line[2] = analysis::longDate(r.text(6));
                line[8] = num(txbl);
            }
            row.cells = line;
            row.amounts = {pcs, meter, txbl};
            rows.append(std::move(row));
        }))
        return AnalysisOutcome::Failed;
    if (rows.isEmpty()) return AnalysisOutcome::Empty;
    // Closes the last invoice with a gap like the others. It stands after the test for no rows
    // because blank() needs a last row.
    blank();
    rep.pgorient = QStringLiteral("Landscape");
    rep.autofitcols = true;
    startReport(rep,
                {{"Name", 200}, {"Bill No", 60}, {"Date", 55}, {"Quality", 100}, {"Pcs", 70}, {"Meter", 80}, {"Rate", 80}, {"Qlt Amt", 80},
                 {"Txbl Amt", 80}},
                QStringLiteral("Agent / Party / Bill / Quality Wise Sales Analysis"), in.from, in.to);
    // Rate and Qlt Amt stay blank in the totals; the third sum, the invoices' own amounts, goes to
    // the last column.
    auto totals = [](const QString& label) {
        return [label](const RunTotals& t) {
            return QVariantList{label, QString(), QString(), QString(), num(t.sums.value(0)), num(t.sums.value(1)), QString(), QString(),
                                num(t.sums.value(2))};
        };
    };
    RunReport def;
    RunLevel agentLevel, party;
    agentLevel.heading = captionOf(QStringLiteral("Agent : "), 0);
    agentLevel.headingStyles = {spanning(5)};
    agentLevel.totalRow = totals(QStringLiteral("Agent Total"));
    party.totalRow = totals(QString());
    party.emptyRowWithinOuter = true;
    def.levels = {agentLevel, party};
    def.grandTotal = totals(QStringLiteral("Grand Total"));
    return finish(rep, def, rows, show);
}

} // namespace

// Has to agree with the cases of the switch in agentAnalysis: a type let through here without a
// case there ends as Failed.
bool isAgentAnalysis(int type) { return type == 1 || type == 2 || type == 3 || type == 5 || type == 6 || type == 11 || type == 12; }

// Settles the agents by the type's rule, refuses or checks the books, then hands over to the
// builder of the type. The agent a line counts for follows in.agentFromMaster in all of them.
AnalysisOutcome agentAnalysis(int type, xmlobj& rep, const StatementInputs& in, const std::function<bool(xmlobj&)>& show)
{
    // Types 2, 3, 5 and 12 take marked agents only, 1 and 11 may fall back to the agent under the
    // cursor, and 6 covers all agents.
    AgentRule rule = AgentRule::Marked;
    if (type == 1 || type == 11) rule = AgentRule::MarkedOrCursor;
    if (type == 6) rule = AgentRule::All;
    const QVector<StatementAgent> agents = takenAgents(in, rule);
    // Only the strict rule refuses an empty choice, and it does so before the server is asked
    // about the books.
    if (rule == AgentRule::Marked && agents.isEmpty()) {
        showRefusal(analysisRefusal());
        return AnalysisOutcome::Refused;
    }
    if (!salesBooks()) return AnalysisOutcome::Failed;
    const QString lineAgent = agentOf(in.agentFromMaster, QStringLiteral("l"));
    // Common tail of types 1 to 3: %1 the agent expression, %2 a further join or nothing, %3 the
    // period, %4 the agent ids. The blank after that join is part of the inserted text, so WHERE
    // follows without one.
    const QString lines = QStringLiteral("FROM tslsl l JOIN mas m ON m.id = l.id_mas JOIN magt g ON g.id = %1 %2WHERE %3 AND %1 IN (%4) ");
    const QString linePeriod = period(QStringLiteral("l.date"), in.from, in.to);
    const QString ids = agentIdList(agents);
    switch (type) {
    case 1: {
        BillWise b;
        b.sql = QStringLiteral("SELECT g.name, g.city, m.name, m.city, l.bn, l.date, l.pcs, l.meter, l.amt + l.adl ")
                + lines.arg(lineAgent, QString(), linePeriod, ids) + QStringLiteral("ORDER BY g.name, m.name, l.date, l.bn, l.euid");
        b.groupCaption = QStringLiteral("Agent : ");
        b.amountHeading = QStringLiteral("Txbl Amt");
        b.title = QStringLiteral("Agent / Party / Bill Wise Sales Analysis");
        b.cityJoin = QStringLiteral(", ");
        return billWise(rep, b, in.from, in.to, show);
    }
    case 2:
    case 3: {
        GroupSums g;
        // Type 2 sums by party, whose table the shared tail already joins; type 3 sums by quality
        // and has to bring in its own join.
        const bool party = type == 2;
        const QString member = party ? QStringLiteral("m") : QStringLiteral("p");
        // Each piece has its arguments filled in before the pieces are joined, so %1 can mean the
        // member's alias in the outer pieces and the agent expression in the middle one.
        g.sql = QStringLiteral("SELECT g.id, g.name, %1.name, SUM(l.pcs), SUM(l.meter), SUM(l.amt + l.adl) ").arg(member)
                + lines.arg(lineAgent, party ? QString() : QStringLiteral("JOIN mprd p ON p.id = l.id_mprd "), linePeriod, ids)
                + QStringLiteral("GROUP BY g.id, g.name, %1.id, %1.name ORDER BY g.name, g.id, %1.name, %1.id").arg(member);
        g.groupCaption = QStringLiteral("Agent : ");
        g.memberHeading = party ? QStringLiteral("Name") : QStringLiteral("Quality");
        g.title = party ? QStringLiteral("Agent / Party Wise Sales Analysis") : QStringLiteral("Agent / Quality Wise Sales Analysis");
        g.grandLabel = party ? QString() : QStringLiteral("Grand Total");
        g.emptyBeforeGrand = party;
        return groupSums(rep, g, in.from, in.to, show);
    }
    case 5: return qualityRows(rep, in, agents, false, show);
    case 12: return qualityRows(rep, in, agents, true, show);
    case 6: return allAgents(rep, in, show);
    case 11: return invoiceLines(rep, in, agents, show);
    default: break;
    }
    return AnalysisOutcome::Failed;
}

// 12345.00 of sales gives 12345 × 0.75 / 100 = 92.5875, rounded to 92.59.
Decimal agencyCommission(const Decimal& sales) { return (sales * kAgencyCommissionRate / Decimal(100)).rounded(2); }

// Types 1 and 2 read the bill headers of the chosen agencies; type 3 takes every agency with sales
// in the period and leaves the choice aside.
AnalysisOutcome agencyAnalysis(int type, xmlobj& rep, const AgencyInputs& in, const std::function<bool(xmlobj&)>& show)
{
    QVector<qint64> agencies = in.marked;
    // Only type 1 falls back to the agency under the cursor; an id of 0 means there is none.
    if (type == 1 && agencies.isEmpty() && in.cursorAgency) agencies = {in.cursorAgency};
    if (type == 2 && agencies.isEmpty()) {
        msg::show({QStringLiteral("No Agency Selected "), QStringLiteral("ZAV::Error"), msg::Icon::Error});
        return AnalysisOutcome::Refused;
    }
    if (!salesBooks()) return AnalysisOutcome::Failed;
    QStringList idList;
    for (qint64 id : agencies) idList << QString::number(id);
    // IN () with nothing inside is not valid SQL, so an empty choice becomes the single id 0.
    const QString ids = idList.isEmpty() ? QStringLiteral("0") : idList.join(u',');
    // Shared by types 1 and 2, whose figures are the header's own, net amount included, not sums
    // of lines.
    const QString bills = QStringLiteral("FROM tslsh h JOIN mas m ON m.id = h.id_mas JOIN magy y ON y.id = h.id_magy WHERE %1 AND h.id_magy IN (%2) ")
                              .arg(period(QStringLiteral("h.date"), in.from, in.to), ids);
    if (type == 1) {
        BillWise b;
        // The short name takes the place the city has for agents, as the second key of the group.
        b.sql = QStringLiteral("SELECT y.name, y.shrtnm, m.name, m.city, h.bn, h.date, h.pcs, h.meter, h.netamt ") + bills
                + QStringLiteral("ORDER BY y.name, m.name, h.date, h.bn, h.uid");
        b.groupCaption = QStringLiteral("Agency : ");
        b.amountHeading = QStringLiteral("Amount");
        b.title = QStringLiteral("Agency / Party / Bill Wise Sales Analysis");
        b.cityJoin = QStringLiteral(",");
        return billWise(rep, b, in.from, in.to, show);
    }
    // The grand total's label and the empty row before it keep their defaults here.
    if (type == 2) {
        GroupSums g;
        g.sql = QStringLiteral("SELECT y.id, y.name, m.name, SUM(h.pcs), SUM(h.meter), SUM(h.netamt) ") + bills
                + QStringLiteral("GROUP BY y.id, y.name, m.id, m.name ORDER BY y.name, y.id, m.name, m.id");
        g.groupCaption = QStringLiteral("Agency : ");
        g.memberHeading = QStringLiteral("Name");
        g.title = QStringLiteral("Agency / Party Wise Sales Analysis");
        return groupSums(rep, g, in.from, in.to, show);
    }
    if (type != 3) return AnalysisOutcome::Failed;
    // Sales are the lines' amounts without l.adl, which the agent reports add, and the period goes
    // by the line's date. Bales are counted once an agency over all its bills.
    const QString sql = QStringLiteral(
                            "SELECT y.name, y.shrtnm, %1, SUM(l.amt) FROM tslsl l JOIN tslsh h ON h.uid = l.uid "
                            "JOIN magy y ON y.id = h.id_magy WHERE %2 GROUP BY y.id, y.name, y.shrtnm ORDER BY y.name, y.id")
                            .arg(distinctBales(QStringLiteral("l.baleno")), period(QStringLiteral("l.date"), in.from, in.to));
    QVector<RunRow> rows;
    if (!fetch(sql, [&](const RawRow& r) {
            RunRow row;
            const Decimal bales = r.decimal(2), sales = r.decimal(3), comm = agencyCommission(sales);
            row.cells = {r.text(0).trimmed(), r.text(1).trimmed(), num(bales), num(sales), num(kAgencyCommissionRate), num(comm)};
            row.styles = {QString(), QString(), kWhole};
            // The commission is added up as rounded on each row, so the total agrees with the
            // printed figures.
            row.amounts = {bales, sales, comm};
            rows.append(std::move(row));
        }))
        return AnalysisOutcome::Failed;
    if (rows.isEmpty()) return AnalysisOutcome::Empty;
    startReport(rep, {{"Agency", 150}, {"ShortCode", 100}, {"Bales", 40}, {"Sales Amt", 80}, {"Comm%", 40}, {"Commission", 80}},
                QStringLiteral("All Agency Sales"), in.from, in.to);
    RunReport def;
    // Comm% stays blank, as a sum of rates would say nothing.
    def.grandTotal = [](const RunTotals& t) {
        return QVariantList{QStringLiteral("GRAND TOTAL"), QString(), num(t.sums.value(0)), num(t.sums.value(1)), QString(),
                            num(t.sums.value(2))};
    };
    def.emptyRowBeforeGrand = true;
    return finish(rep, def, rows, show);
}
