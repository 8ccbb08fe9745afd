// Types 7 to 10 of the Agent Wise Sales Analysis: every agent's sales side by side over the
// firms of the firm list, the dispatch report of the taken agents' lines, and the bills of the
// agent under the cursor handed to its cover letter. Over several firms an agent is matched by
// its trimmed name and city, never by its id.
#include "agentanalyses.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "firmset.h"
#include "msg.h"
#include "repeatedtexts.h"
#include "resultset.h"
#include "rptsalesagtwise.h"
#include "runwriter.h"
#include "sqltext.h"
#include "stepping.h"
#include <QCheckBox>
#include <QHash>
#include <QMap>

namespace {

// Name under which coverNote stores its bills; it is released there once the letter is done.
const QString kBills = QStringLiteral("tmpPrdList");
const QString kCaption = QStringLiteral("Str_Ar-B-10");
const QString kWhole = QStringLiteral("No_Cell9");
// Style of the Pcs heading and of the pieces in the total lines.
const QString kPcsBold = QStringLiteral("No_Colh5-R");
// Parts name from city in a key, and in mixFirmSales also the firm code from the agent.
const QChar kSep = u'\x1f';

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// Limits a column to the context's own dates, both included. mixFirmSales and coverNote use it,
// while the dispatch report is given its dates by the caller.
QString within(const QString& column)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, sqlq(ctx().cdate1), sqlq(ctx().cdate2));
}

// A table of the current company (no firm) or of a firm's database.
QString tableOf(const Firm* f, const char* name)
{
    return f ? FirmList::table(*f, QString::fromLatin1(name)) : QString::fromLatin1(name);
}

// Puts the firm before the number, so equal numbers of two firms can be told apart: firm "AB" and
// bill " 12 " give "AB-12". The statement must call the bill table h.
QString billNumber(const Firm* f)
{
    return f ? QStringLiteral("CONCAT(%1, '-', TRIM(h.bn))").arg(sqlq(f->fcode)) : QStringLiteral("TRIM(h.bn)");
}

// A DATE column's text ("2024-04-02") as a date; the dispatch report reads three on every line,
// so the usual text is read directly, anything else by the date parser.
QDate serverDate(const RawRow& r, unsigned int i)
{
    // Null for a NULL column, which is why the pointer is tested before any character is read.
    const char* p = r.values[i];
    // Reads `n` digits from position `from`; -1 when one of them is not a digit.
    auto digits = [p](int from, int n) {
        int v = 0;
        for (int k = from; k < from + n; ++k) {
            if (p[k] < '0' || p[k] > '9') return -1;
            v = v * 10 + (p[k] - '0');
        }
        return v;
    };
    // "2024-04-02" has its dashes at 4 and 7 and gives 2024, 4 and 2 from positions 0, 5 and 8. A
    // time after the tenth character is ignored.
    if (p && r.lengths[i] >= 10 && p[4] == '-' && p[7] == '-') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        // A date that does not exist, such as "0000-00-00", comes out as an invalid QDate.
        if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
    return QDate::fromString(r.text(i).left(10), Qt::ISODate);
}

// Both parts are trimmed, so a key made from a row of any firm equals the one made from a taken
// agent. Parties are keyed the same way in the dispatch report.
QString agentKey(const QString& name, const QString& city) { return name.trimmed() + kSep + city.trimmed(); }

// "Total Bales " and its count right-aligned in 4.
QString baleLabel(const char* label, const Decimal& bales)
{
    // 7 is padded to "   7"; a count of more than four digits is printed whole, not cut.
    return QString::fromLatin1(label) + bales.toString(0).rightJustified(4, u' ');
}

} // namespace

// Fills `firms` from the firms chosen for a combined report and checks them over the company
// connection. On false the caller gives up without a message of its own.
bool rptsalesagtwise::combinedFirms(FirmList* firms)
{
    if (!mixFirmUsable()) return false;
    FirmSet set;
    QString why;
    if (!set.take(mixFirmList(), QString(), {}, &why)) {
        msg::error(why);
        return false;
    }
    if (!firms->check(Connection::get(ctx().compcn), set.firms(), &why)) {
        msg::serverError(why);
        return false;
    }
    return true;
}

// ---- Type 7 -------------------------------------------------------------------------------------
ReportScreen::Outcome rptsalesagtwise::mixFirmSales()
{
    // The firm list afresh; the screen's own stays as it was loaded.
    FirmList firms;
    QString why;
    // The firm list is read over the softcon connection, the firms' agents and bills over the
    // company's.
    Connection* sys = Connection::get(ctx().softcon);
    if (!sys || !firms.load(sys, &why)) {
        // `why` is still empty when there was no connection to ask, so a text of its own is shown.
        msg::serverError(why.isEmpty() ? QStringLiteral("The firm list cannot be read") : why);
        return Outcome::Failed;
    }
    // The statements below are built by joining one SELECT a firm, so at least one firm is needed.
    if (firms.isEmpty()) {
        msg::error(kNoFirm);
        return Outcome::Failed;
    }
    Connection* c = Connection::get(ctx().compcn);
    // The entries: one an agent name and city over every firm, its PANs joined.
    struct Entry {
        QString name, city;
        QStringList pans;
    };
    // Keeps the agents in the order read, by name and city, which is also the order printed.
    QVector<Entry> entries;
    // Holds the place in `entries`, not a pointer, because the vector may move its items as it
    // grows.
    QMap<QString, int> at;
    // The order names the aliases n, c and p because it applies to the joined result of all firms.
    const QString agents = firms.unionSql([](const Firm& f) {
        return QStringLiteral("SELECT DISTINCT TRIM(g.name) AS n, TRIM(g.city) AS c, TRIM(g.pan) AS p FROM %1 g").arg(FirmList::table(f, QStringLiteral("magt")));
    }) + QStringLiteral(" ORDER BY n, c, p");
    if (c->forEachRow(agents, [&](const RawRow& r) {
            const QString key = agentKey(r.text(0), r.text(1));
            auto it = at.find(key);
            if (it == at.end()) {
                it = at.insert(key, int(entries.size()));
                entries.append({r.text(0).trimmed(), r.text(1).trimmed(), {}});
            }
            const QString pan = r.text(2).trimmed();
            // An agent entered in several firms has each different PAN listed once; blank ones are
            // left out.
            if (!pan.isEmpty() && !entries[*it].pans.contains(pan)) entries[*it].pans << pan;
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    // Per firm and agent the bills' sales without tax and rounding.
    const bool fromMaster = m_fromMaster->isChecked();
    // Key: firm code, separator, then the agent key, so one agent has a separate amount for each
    // firm.
    QMap<QString, Decimal> amounts;     // fcode, sep, agent key
    const QString sales = firms.unionSql([&](const Firm& f) {
        // The party table is needed only when the agent comes from the party's master record.
        const QString party = fromMaster ? QStringLiteral("JOIN %1 m ON m.id = h.id_mas ").arg(FirmList::table(f, QStringLiteral("mas"))) : QString();
        // Grouped by the trimmed name and city, so agents with different ids but the same name and
        // city add up to one figure in a firm.
        return QStringLiteral("SELECT %1 AS f, TRIM(g.name) AS n, TRIM(g.city) AS c, SUM(h.netamt - h.lstamt - h.roamt) AS s "
                              "FROM %2 h %3JOIN %4 g ON g.id = %5 WHERE %6 GROUP BY TRIM(g.name), TRIM(g.city)")
            .arg(sqlq(f.fcode), FirmList::table(f, QStringLiteral("tslsh")), party, FirmList::table(f, QStringLiteral("magt")),
                 fromMaster ? QStringLiteral("m.id_magt") : QStringLiteral("h.id_magt"), within(QStringLiteral("h.date")));
    });
    // Adds rather than sets: a new key starts at zero, and rows that end in the same key are
    // summed.
    if (c->forEachRow(sales, [&](const RawRow& r) { amounts[r.text(0) + kSep + agentKey(r.text(1), r.text(2))] += r.decimal(3); }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }

    const int n = int(firms.firms().size());
    // Three fixed columns, one a firm, then the total: two firms make six columns. The cells of
    // each line below must follow the same layout.
    QVector<ReportColumn> cols{{QStringLiteral("Agent"), 150}, {QStringLiteral("City"), 150}, {QStringLiteral("PAN"), 150}};
    for (const Firm& f : firms.firms()) cols.append({f.fcode, 150});
    cols.append({QStringLiteral("Total Sales"), 150});
    startAgentReport(m_rep, cols, QStringLiteral("All Agent Mix Firms Sales "), fromDate(), toDate());
    QVector<Decimal> grand(n);
    // Writes one line through the writer's row buffers. They are cleared first, so no cell of the
    // line before stays behind, and cells beyond the buffer's size are dropped.
    auto line = [this](const QVariantList& cells, bool total) {
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.clearList(m_rep.xmlrows1);
        for (int i = 0; i < cells.size() && i < m_rep.xmlrow1.size(); ++i) m_rep.xmlrow1[i] = cells[i];
        m_rep.nolnprint = 1;
        if (total) m_rep.pg_ftline();
        else m_rep.pg_line();
    };
    for (const Entry& e : entries) {
        QVariantList cells{e.name, e.city, e.pans.join(u'/')};
        Decimal sum;
        for (int i = 0; i < n; ++i) {
            // An agent without bills in a firm gives zero here, and the lookup adds no entry.
            const Decimal a = amounts.value(firms.firms()[i].fcode + kSep + agentKey(e.name, e.city));
            // Added before the test for a zero sum below, so the firm totals also hold the agents
            // that are not printed.
            grand[i] += a;
            sum += a;
            cells << num(a);
        }
        cells << num(sum);
        // An agent whose firms come to zero together gets no line, also when amounts of 100 and
        // -100 cancel out.
        if (!sum.isZero()) line(cells, false);
    }
    m_rep.newline();
    QVariantList totals{QStringLiteral("GRAND TOTAL"), QString(), QString()};
    Decimal all;
    // The last figure is the sum of the firm totals, so it agrees with the columns to its left.
    for (const Decimal& g : grand) {
        totals << num(g);
        all += g;
    }
    totals << num(all);
    line(totals, true);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// ---- Type 8 -------------------------------------------------------------------------------------
AnalysisOutcome agentDispatchReport(xmlobj& rep, const QVector<StatementAgent>& agents, const FirmList* firms, const QDate& from,
                                    const QDate& to)
{
    // Builds the SELECT for one firm's tables, or with null for the current company's. Both forms
    // give the same columns in the same order, as the joining of the firms and the reading by
    // position below require.
    const auto select = [&](const Firm* f) {
        QString agentFilter;
        if (f) {
            QStringList pairs;
            // Each agent's match is bracketed, so that OR joins whole matches and not parts of
            // them.
            for (const StatementAgent& a : agents) pairs << u'(' + FirmList::partyMatch(QStringLiteral("g"), a.name, a.city) + u')';
            agentFilter = pairs.join(QStringLiteral(" OR "));
        } else {
            // In the current company the ids are its own, so they can filter directly.
            agentFilter = QStringLiteral("l.id_magt IN (%1)").arg(agentIdList(agents));
        }
        // The row callback reads columns 0 to 25 by number, so a new one belongs at the end. pid,
        // bnno, fcode, lbn and euid serve the ordering only. The agent filter is bracketed as a
        // whole; without that the date limit would bind to the first of the OR matches alone.
        return QStringLiteral(
                   "SELECT g.name AS gname, g.city AS gcity, m.name AS mname, m.city AS mcity, p.name AS pname, p.cut AS pcut, "
                   "p.id AS pid, l.baleno AS baleno, %1 AS bn, l.date AS ldate, l.price AS price, l.pcs AS pcs, l.cut AS lcut, "
                   "l.meter AS meter, k.name AS packing, l.amt AS amt, h.netamt AS netamt, l.desa AS desa, h.grno AS grno, "
                   "h.grdt AS grdt, t.name AS tpt, h.station AS station, h.ordno AS ordno, h.orddt AS orddt, h.confno AS confno, "
                   "h.confdt AS confdt, %2 AS bnno, %3 AS fcode, TRIM(l.bn) AS lbn, l.euid AS euid "
                   "FROM %4 l JOIN %5 h ON h.uid = l.uid JOIN %6 p ON p.id = l.id_mprd JOIN %7 k ON k.id = l.id_mpack "
                   "JOIN %8 t ON t.id = h.id_mtpt JOIN %9 g ON g.id = h.id_magt JOIN %10 m ON m.id = h.id_mas "
                   "WHERE %11 AND (%12)")
            .arg(billNumber(f), leadingNumberSql(QStringLiteral("TRIM(h.bn)")), f ? sqlq(f->fcode) : QStringLiteral("''"),
                 tableOf(f, "tslsl"), tableOf(f, "tslsh"), tableOf(f, "mprd"), tableOf(f, "mpack"), tableOf(f, "mtpt"), tableOf(f, "magt"),
                 tableOf(f, "mas"), QStringLiteral("l.date BETWEEN %1 AND %2").arg(sqlq(dtos(from)), sqlq(dtos(to))), agentFilter);
    };
    const bool mix = firms != nullptr;
    QString sql;
    // Over several firms a party's lines run by date, bill number and firm; in the current company
    // they run by quality and cut first, then by date.
    if (mix) sql = firms->unionSql([&](const Firm& f) { return select(&f); }) + QStringLiteral(" ORDER BY mname, mcity, ldate, bnno, fcode, pname, euid");
    else sql = select(nullptr) + QStringLiteral(" ORDER BY mname, mcity, pname, pcut, pid, ldate, lbn, euid");

    // The agent's key is kept beside the row because the statement orders by party, and the rows
    // are put together by agent after the read.
    struct Line {
        QString agent;
        RunRow row;
    };
    QVector<Line> lines;
    // Five empty entries bring the style to the sixth cell, the pieces.
    const QStringList lineStyles{QString(), QString(), QString(), QString(), QString(), kWhole};
    // The number passed to same.of is different for each text made: 0 to 9 for the single ones, 10
    // plus the column for trimmed texts (17 to 34), and 40 for the raw bale number. A new text
    // needs a free number.
    RepeatedTexts same;
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            Line ln;
            ln.agent = same.of(r, {0, 1}, 0, [&] { return agentKey(r.text(0), r.text(1)); });
            RunRow& row = ln.row;
            const QString quality = same.of(r, {4}, 1, [&] { return r.text(4).trimmed(); });
            // Agent, party, then quality with its cut. The cut is written with two decimals, so
            // 5.5 and 5.50 make one block while another cut starts a new one.
            row.keys = {ln.agent, same.of(r, {2, 3}, 2, [&] { return agentKey(r.text(2), r.text(3)); }),
                        same.of(r, {4, 5}, 3, [&] { return quality + kSep + r.decimal(5).toString(2); })};
            const Decimal pcs = r.decimal(11), meter = r.decimal(13), amt = r.decimal(15);
            const auto trimmed = [&](unsigned int i) { return same.of(r, {i}, 10 + i, [&] { return r.text(i).trimmed(); }); };
            row.cells = {quality,
                         trimmed(7),
                         same.of(r, {8}, 4, [&] { return r.text(8); }),
                         same.of(r, {9}, 5, [&] { return analysis::shortDate(r.text(9)); }),
                         num(r.decimal(10)),
                         num(pcs),
                         num(r.decimal(12)),
                         num(meter),
                         trimmed(14),
                         num(amt),
                         num(r.decimal(16)),
                         same.of(r, {17}, 6, [&] { return QStringLiteral("Marka: ") + r.text(17).trimmed(); }),
                         trimmed(18),
                         same.of(r, {19}, 7, [&] { return analysis::shortDate(serverDate(r, 19)); }),
                         trimmed(20),
                         trimmed(21),
                         trimmed(22),
                         same.of(r, {23}, 8, [&] { return analysis::longDate(serverDate(r, 23)); }),
                         trimmed(24),
                         same.of(r, {25}, 9, [&] { return analysis::longDate(serverDate(r, 25)); })};
            row.styles = lineStyles;
            row.amounts = {pcs, meter, amt};
            // The bale number as stored, for the count of bales; the printed cell has it trimmed.
            row.bale = same.of(r, {7}, 40, [&] { return r.text(7); });
            lines.append(std::move(ln));
        }) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return AnalysisOutcome::Failed;
    }
    // Leaves before the writer is touched, as the other analyses do.
    if (lines.isEmpty()) return AnalysisOutcome::Empty;
    // Grouped by the bill's agent, in the taken agents' order.
    QHash<QString, QVector<int>> byAgent;
    // Indexes are added in reading order, so within an agent the statement's order is kept.
    for (int i = 0; i < lines.size(); ++i) byAgent[lines[i].agent].append(i);
    QVector<RunRow> rows;
    rows.reserve(lines.size());
    // The rows are moved out, so `agents` must not hold the same name and city twice: the second
    // pass would append rows already emptied. dispatchReport removes such doubles beforehand.
    // Lines whose bill names an agent outside the list are not printed.
    for (const StatementAgent& a : agents)
        for (int i : byAgent.value(agentKey(a.name, a.city))) rows.append(std::move(lines[i].row));

    rep.pgorient = QStringLiteral("Landscape");
    rep.pagelmt = 33;
    QVector<ReportColumn> cols;
    for (const char* h : {"Quality", "Bale No", "Bill No", "Date", "Rate", "Pcs", "Cut", "Meter", "Packing", "Qlt.Amt", "Inv.Amt", "Marka",
                          "L.R.No", "LR Date", "Transport", "Station", "Conf.No.", "Conf.Dt", "Order No.", "Order Dt"})
        cols.append({QString::fromLatin1(h), 40});
    // Index 5 is Pcs, the same place as in lineStyles and totalStyles.
    cols[5].style = kPcsBold;
    startAgentReport(rep, cols, QStringLiteral("Agent/Party/Product/Bill Wise Sales Analysis"), from, to);

    // One blank for each of the 20 columns; the total functions start from a copy of it.
    const QVariantList blankTotal(20, QString());
    auto totals = [&blankTotal](const char* label) {
        // Called by writeRuns, so it holds its own copies. The label with the bales goes into the
        // first cell; pieces, meters and amount go to cells 5, 7 and 9, under their headings.
        return [label, blankTotal](const RunTotals& t) {
            QVariantList cells = blankTotal;
            cells[0] = baleLabel(label, t.bales);
            cells[5] = num(t.sums.value(0));
            cells[7] = num(t.sums.value(1));
            cells[9] = num(t.sums.value(2));
            return cells;
        };
    };
    QStringList totalStyles;
    for (int i = 0; i < 20; ++i) totalStyles << QString();
    totalStyles[5] = kPcsBold;
    // Works for agents and parties alike, as both keys are made by agentKey: piece 0 the name,
    // piece 1 the city.
    auto caption = [](const char* prefix, int level) {
        return [prefix, level](const RunRow& r) {
            const QStringList k = r.keys[level].split(kSep);
            return QVariantList{QString::fromLatin1(prefix) + analysis::nameCity(k.value(0), k.value(1))};
        };
    };
    RunReport def;
    RunLevel agentLevel, party, quality;
    agentLevel.heading = caption("Agent: ", 0);
    agentLevel.headingStyles = {kCaption + QStringLiteral(",6")};
    agentLevel.totalRow = totals("Total Bales ");
    agentLevel.totalStyles = totalStyles;
    party.heading = caption("Party: ", 1);
    party.headingStyles = agentLevel.headingStyles;
    party.totalRow = totals("Party.Tot.Bales ");
    party.totalStyles = totalStyles;
    party.emptyRowAfter = false;
    // The quality level has no heading, because each line already shows its quality in the first
    // cell.
    quality.totalRow = totals("Qlt.Tot.Bales ");
    quality.totalStyles = totalStyles;
    quality.emptyRowAfter = false;
    def.levels = {agentLevel, party, quality};
    // Bales are counted from RunRow::bale and come back in t.bales; they are not among the
    // amounts.
    def.bales = BaleCount::ChangesInBlock;
    def.explicitTotalStyles = true;
    def.grandTotal = totals("Grand Total ");
    def.grandTotalStyles = totalStyles;
    // Only fills the writer; showing it is left to the caller.
    writeRuns(rep, def, rows);
    return AnalysisOutcome::Done;
}

ReportScreen::Outcome rptsalesagtwise::dispatchReport()
{
    const StatementInputs in = inputs();
    // The taken agents, one an agent name and city: the report groups by them.
    QVector<StatementAgent> agents;
    {
        // Keys already taken. The first agent of a name and city stays, in the order of the
        // choice, which keeps agentDispatchReport from visiting a group twice.
        QStringList seen;
        for (const StatementAgent& a : takenAgents(in, AgentRule::MarkedOrCursor)) {
            const QString key = agentKey(a.name, a.city);
            if (!seen.contains(key)) {
                seen << key;
                agents << a;
            }
        }
    }
    if (agents.isEmpty()) return Outcome::Empty;
    const bool mix = mixFirmChecked();
    QString why;
    // Checked for several firms only, where each agent adds a condition to the SELECT of each
    // firm.
    if (mix && !FirmList::withinLimit(int(agents.size()), QStringLiteral("agent"), &why)) {
        msg::show({why, QStringLiteral("ZAV:Error"), msg::Icon::Error});
        return Outcome::Failed;
    }
    FirmList firms;
    if (mix && !combinedFirms(&firms)) return Outcome::Failed;

    // A null list makes the report read the current company's tables.
    switch (agentDispatchReport(m_rep, agents, mix ? &firms : nullptr, fromDate(), toDate())) {
    case AnalysisOutcome::Done: return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
    case AnalysisOutcome::Empty: return Outcome::Empty;
    default: return Outcome::Failed;
    }
}

// ---- Types 9 and 10 -----------------------------------------------------------------------------
ReportScreen::Outcome rptsalesagtwise::coverNote(bool second)
{
    // Writes the letter for one agent, the one under the cursor; marked agents play no part.
    // `second` chooses the other letter, which also needs a quality for each bill.
    const StatementInputs in = inputs();
    const QVector<StatementAgent> taken = takenAgents(in, AgentRule::Cursor);
    if (taken.isEmpty()) return Outcome::Empty;
    const StatementAgent agent = taken.first();
    const bool mix = mixFirmChecked();
    FirmList firms;
    if (mix && !combinedFirms(&firms)) return Outcome::Failed;
    const auto select = [&](const Firm* f) {
        // Takes the text of the bill's first line by euid. LIMIT 1 is needed because a subquery
        // used as a column may give one value only; a bill without lines gets NULL.
        const QString quality =
            second ? QStringLiteral(", (SELECT s.desa FROM %1 s WHERE s.uid = h.uid ORDER BY s.euid LIMIT 1) AS QLT").arg(tableOf(f, "tslsl"))
                   : QString();
        // The agent is matched by name and city in the current company too, not by id. bnno and
        // fcode are there for the ordering added below.
        return QStringLiteral("SELECT h.grno AS grno, h.grdt AS grdt, tp.name AS tptname, m.name AS masname, m.city AS mascity, "
                              "h.station AS station, h.ordno AS ordno, h.orddt AS orddt, h.confno AS confno, h.confdt AS confdt, "
                              "g.name AS agtname, g.city AS agtcity, h.uid AS uid, %1 AS bn, h.date AS date, h.amt AS amt, "
                              "h.id_mas AS id_mas, h.netamt AS netamt, h.nobales AS nobales, %2 AS bnno, %3 AS fcode%4 "
                              "FROM %5 h JOIN %6 tp ON tp.id = h.id_mtpt JOIN %7 g ON g.id = h.id_magt JOIN %8 m ON m.id = h.id_mas "
                              "WHERE %9 AND %10")
            .arg(billNumber(f), leadingNumberSql(QStringLiteral("TRIM(h.bn)")), f ? sqlq(f->fcode) : QStringLiteral("''"), quality,
                 tableOf(f, "tslsh"), tableOf(f, "mtpt"), tableOf(f, "magt"), tableOf(f, "mas"), within(QStringLiteral("h.date")),
                 FirmList::partyMatch(QStringLiteral("g"), agent.name, agent.city));
    };
    QString sql = mix ? firms.unionSql([&](const Firm& f) { return select(&f); }) : select(nullptr);
    // Bills of one date by their number read as a number, then (over several firms) the firm.
    sql += QStringLiteral(" ORDER BY date, bnno, fcode, uid");
    const Outcome read = queryRows(sql, kBills);
    // A read that is not Done is passed on as it is, with no letter started.
    if (read != Outcome::Done) return read;
    // m_letter outlives the call, so it is reset first and nothing of an earlier letter remains in
    // it.
    m_letter = CoverLetterInput{};
    m_letter.name = agent.name;
    m_letter.add1 = agent.add1;
    m_letter.add2 = agent.add2;
    m_letter.city = agent.city;
    m_letter.id = agent.id;
    m_letter.date1 = ctx().date1;
    m_letter.frmto = ctx().frmto;
    // The second letter is always viewed; the first goes without a view only when direct printing
    // is ticked. The context gets the same answer on the next line, before the letter is made.
    m_letter.view = second || !m_printDirect->isChecked();
    ctx().htmlview = m_letter.view;
    // Taken while the result is still open; it is released only after the letter, whether that
    // succeeded or not.
    m_letter.bills = coverBills(kBills);
    const bool ok = second ? agent_cover_letter2(m_letter) : agent_cover_letter(m_letter);
    unUSE(kBills);
    return ok ? Outcome::Done : Outcome::Failed;
}
