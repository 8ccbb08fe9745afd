/*
 * Builds the register of open order lines as due, dispatched or all, grouped by agent and party or
 * by product. The gather method reads the order lines, adds up the pieces sent for each, keeps the
 * lines the mode asks for, then reads challan or colour details and turns everything into rows,
 * columns, totals and a title held in members. The run method only writes out what gather
 * prepared, so gather has to succeed first. The SQL builders share lineSource, which keeps the
 * detail queries on the same order lines as the main one.
 */
#include "rptzeroasortduedispatch.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "registry.h"
#include "runwriter.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QMap>

// One order line as read by lineSql, with text already trimmed except the raw date. The euid ties
// it to its challan and colour rows.
struct rptzeroasortduedispatch::Line {
    qint64 euid = 0, party = 0, agent = 0, product = 0;
    QString bn, bdate, productName, chart, baleno, desa, partyName, city, agentName;
    Decimal pcs, cut, price, dueDays;
    bool held = false;
};

namespace {

const QString kNumber = QStringLiteral("No_Cell9");

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

QString dueCaption(bool dispatch, bool assort)
{
    return (dispatch ? QStringLiteral("Dispatched") : QStringLiteral("Pending"))
           + (assort ? QStringLiteral(" Assortment") : QStringLiteral(" Order-Book"));
}

} // namespace

rptzeroasortduedispatch::rptzeroasortduedispatch(QWidget* parent)
    : OrderReportFrame(QStringLiteral("rptzeroasortduedispatch"),
                       dueCaption(handover().isDispatch21, handover().isAssort21), parent),
      m_dispatchOpened(handover().isDispatch21)
{
    // The opening mode only sets the default, option 2 for dispatched and 1 for due; the user can
    // still change it, and gather goes by the option.
    m_mode = addOptions(QStringLiteral("duedispall"), {QStringLiteral("Due"), QStringLiteral("Dispatch"), QStringLiteral("All")},
                        m_dispatchOpened ? 2 : 1);
    m_held = new QCheckBox(QStringLiteral("Holded Order only"), this);
    m_held->setObjectName(QStringLiteral("ishold"));
    addRow(QString(), m_held);
    m_agentParty = new QCheckBox(QStringLiteral("Agent/Party Wise Order"), this);
    m_agentParty->setObjectName(QStringLiteral("isMasOrd"));
    m_agentParty->setChecked(true);
    addRow(QString(), m_agentParty);
    m_colour = new QCheckBox(QStringLiteral("Include Color Description"), this);
    m_colour->setObjectName(QStringLiteral("withColorDes"));
    // When the screen was opened for dispatched orders or the setting is off, the box is hidden
    // and unchecked, so the colour query cannot be switched on from this screen.
    const bool colours = !m_dispatchOpened && setting(QStringLiteral("IS_CLRDES")).toBool();
    m_colour->setChecked(colours);
    m_colour->setVisible(colours);
    addRow(QString(), m_colour);
    addFilters(Party | Agent | Product | Chart);
}

// The order lines of the register: open lines of the book in the period, with their masters.
QString rptzeroasortduedispatch::lineSource() const
{
    // The filter text is joined on without a word between, so it has to be empty or start with its
    // own AND. The plain joins drop a line whose product, party or agent record is missing; only
    // the chart may be absent.
    QString where = QStringLiteral("l.date BETWEEN %1 AND %2 AND %3 AND l.iscancel = 0 AND l.issettel = 0%4")
                        .arg(fromText(), toText(), bookCondition(QStringLiteral("l")), filterConditions(QStringLiteral("l")));
    if (m_held->isChecked()) where += QStringLiteral(" AND l.ishold = 1");
    // This box does more than choose the layout: ticked, it also leaves out lines with ispartcan
    // set, so the two layouts can list different lines.
    if (m_agentParty->isChecked()) where += QStringLiteral(" AND l.ispartcan = 0");
    return QStringLiteral("tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd "
                          "JOIN mas m ON m.id = l.id_mas JOIN magt a ON a.id = l.id_magt "
                          "LEFT JOIN mchart ch ON ch.id = l.id_mchart WHERE ")
           + where;
}

QString rptzeroasortduedispatch::lineSql() const
{
    // The sort has to begin with the names behind the group keys, agent then party or else
    // product, because groups are formed from neighbouring rows. Due days are To minus the
    // expected date: expected on the 10th with To on the 15th gives 5, and a date still ahead
    // gives a negative number.
    const QString order = m_agentParty->isChecked()
                              ? QStringLiteral("a.name, m.name, m.city, h.bdate, l.bn, l.euid")
                              : QStringLiteral("p.name, ch.name, h.bdate, l.bn, l.euid");
    // Due days count from the expected delivery date to the To date; none without one.
    return QStringLiteral("SELECT l.euid, l.id_mas, l.id_magt, l.id_mprd, l.bn, DATE_FORMAT(h.bdate, '%Y%m%d'), p.name, "
                          "ch.name, l.baleno, l.desa, l.pcs, l.cut, l.price, m.name, m.city, a.name, l.ishold, "
                          "CASE WHEN TRIM(IFNULL(l.expdeldate, '')) = '' THEN NULL "
                          "ELSE DATEDIFF(%1, STR_TO_DATE(l.expdeldate, '%Y%m%d')) END "
                          "FROM %2 ORDER BY %3")
        .arg(sqlq(gdsf(toDate())), lineSource(), order);
}

// The challan lines that count as dispatched: up to To, of the ticked masters.
QString rptzeroasortduedispatch::dispatchedSql() const
{
    // There is no lower date limit, so pieces sent before the period count against the order as
    // well. The rows come singly and are added up in gather.
    return QStringLiteral("SELECT t.uid_recuid, t.pcs FROM topenl t WHERE t.date <= %1 AND t.uid_recuid <> 0%2")
        .arg(toText(), filterConditions(QStringLiteral("t")));
}

// The challan rows of the listed lines, whatever their date and party.
QString rptzeroasortduedispatch::challanSql() const
{
    // The order by line and then euid fixes the sequence in which a line's challans appear in the
    // register.
    return QStringLiteral("SELECT t.uid_recuid, t.pcs, t.baleno, t.date FROM topenl t "
                          "WHERE t.uid_recuid IN (SELECT l.euid FROM %1) ORDER BY t.uid_recuid, t.euid")
        .arg(lineSource());
}

// The colour rows of the listed lines, less those of the challan lines made from them.
QString rptzeroasortduedispatch::colourSql() const
{
    // Challan colours come back negative, so adding up the rows of a colour gives its balance: 100
    // ordered and 40 sent leave 60. UNION ALL is needed because a plain UNION would merge equal
    // rows and falsify the sums.
    const QString lines = QStringLiteral("(SELECT l.euid FROM ") + lineSource() + u')';
    return QStringLiteral("SELECT c.euid, c.colornm, c.pcs FROM tpzrlc c WHERE c.euid IN %1 "
                          "UNION ALL SELECT t.uid_recuid, c.colornm, -c.pcs FROM topnlc c JOIN topenl t ON t.euid = c.euid "
                          "WHERE t.uid_recuid IN %1")
        .arg(lines);
}

QStringList rptzeroasortduedispatch::statements() const
{
    // The conditions repeat those in gather and have to change together with them, or this list no
    // longer matches the statements a full run executes.
    const Mode mode = Mode(option(m_mode));
    QStringList out{lineSql(), dispatchedSql()};
    if (mode != Mode::Due) out << challanSql();
    if (mode == Mode::Due && !m_agentParty->isChecked() && m_colour->isChecked()) out << colourSql();
    return out;
}

// The report starts only after gather has returned Done, so an empty or failed selection leaves
// through the first line. The rows are released once they are written.
ReportScreen::Outcome rptzeroasortduedispatch::run(bool)
{
    if (const Outcome o = gather(); o != Outcome::Done) return o;
    startReport(m_cols, m_title, secondTitle(), true, true);
    writeRuns(m_rep, m_def, m_rows);
    m_rows.clear();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome rptzeroasortduedispatch::gather()
{
    // Results of an earlier run are dropped first, since the rows and the definition are members.
    m_rows.clear();
    m_def = RunReport();
    // The option number is cast straight to Mode, so the enum values have to follow the order of
    // the buttons.
    const Mode mode = Mode(option(m_mode));
    const bool agentParty = m_agentParty->isChecked();
    // Colour balances belong to the product layout in Due mode alone, even if the box is ticked.
    const bool colours = mode == Mode::Due && !agentParty && m_colour->isChecked();
    m_challans.clear();
    m_colours.clear();

    QVector<Line> lines;
    // The indexes follow the select list of lineSql; a column added there in the middle shifts
    // every later one here.
    if (!fetchRows(lineSql(), [&lines](const RawRow& r) {
            Line l;
            l.euid = r.integer(0);
            l.party = r.integer(1);
            l.agent = r.integer(2);
            l.product = r.integer(3);
            l.bn = cellText(r, 4).trimmed();
            l.bdate = cellText(r, 5);
            l.productName = cellText(r, 6).trimmed();
            l.chart = cellText(r, 7).trimmed();
            l.baleno = cellText(r, 8).trimmed();
            l.desa = cellText(r, 9).trimmed();
            l.pcs = r.decimal(10);
            l.cut = r.decimal(11);
            l.price = r.decimal(12);
            l.partyName = cellText(r, 13).trimmed();
            l.city = cellText(r, 14).trimmed();
            l.agentName = cellText(r, 15).trimmed();
            l.held = r.integer(16) == 1;
            l.dueDays = r.decimal(17);
            lines.append(std::move(l));
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;

    // Each listed line starts with zero, so the map doubles as the list of wanted ids: challan
    // rows of other orders are not found and are skipped.
    QHash<qint64, Decimal> dispatched;
    dispatched.reserve(lines.size());
    for (const Line& l : lines) dispatched.insert(l.euid, Decimal());
    if (!fetchRows(dispatchedSql(), [&dispatched](const RawRow& r) {
            auto it = dispatched.find(r.integer(0));
            if (it != dispatched.end()) *it += r.decimal(1);
        }))
        return Outcome::Failed;

    // These are pointers into lines, which must not grow or be reordered from here on.
    QVector<const Line*> kept;
    for (const Line& l : lines) {
        const Decimal sent = dispatched.value(l.euid);
        // With 100 ordered, 60 sent keeps the line as due, while 100 or more sent drops it.
        // Dispatch keeps a line with any sent total other than zero, and All keeps everything.
        if ((mode == Mode::Due && l.pcs > sent) || (mode == Mode::Dispatch && !sent.isZero()) || mode == Mode::All)
            kept.append(&l);
    }
    if (kept.isEmpty()) return Outcome::Empty;

    // Due needs only the sums, so the single challans are read for the other two modes.
    if (mode != Mode::Due
        && !fetchRows(challanSql(), [this](const RawRow& r) {
               m_challans[r.integer(0)].append({r.decimal(1), cellText(r, 2).trimmed(), cellText(r, 3)});
           }))
        return Outcome::Failed;
    if (colours) {
        QHash<qint64, QMap<QString, Decimal>> balances;
        Connection* c = Connection::get(ctx().compcn);
        // A colour read that fails leaves the colour rows out; the register goes on.
        const bool read = c && c->forEachRow(colourSql(), [&balances](const RawRow& r) {
            // Trailing blanks are cut before the name becomes a key, so "RED" and "RED " share one
            // balance.
            QString name = cellText(r, 1);
            while (name.endsWith(u' ')) name.chop(1);
            balances[r.integer(0)][name] += r.decimal(2);
        }) >= 0;
        if (read)
            for (auto it = balances.cbegin(); it != balances.cend(); ++it) {
                // The map delivers the colours sorted by name, and each adds a piece such as "RED
                // = 60 | ", with the balance rounded to a whole number. A colour whose balance is
                // zero is printed too.
                QString t;
                for (auto c2 = it->cbegin(); c2 != it->cend(); ++c2)
                    t += c2.key().trimmed() + QStringLiteral(" = ") + c2.value().rounded(0).toString(0) + QStringLiteral(" | ");
                m_colours.insert(it.key(), t);
            }
    }

    // The columns by layout and mode; the challan cells follow the order cells.
    const bool due = mode == Mode::Due;
    // The product layout has an extra Chart column, so everything after Product sits one place
    // further right: Order is column 6 in the agent layout and 7 here, counted from 0.
    QStringList headings = agentParty ? QStringList{"SrNo", "Ref.No", "Date", "Product", "Conf.No", "Stamp", "Order", "Cut", "Rate"}
                                      : QStringList{"SrNo", "Ref.No", "Date", "Product", "Chart", "Conf.No", "Stamp", "Order",
                                                    "Cut", "Rate"};
    const int firstChallan = int(headings.size());     // 0-based column of "Due"/"Sent"
    if (due) headings << QStringLiteral("Due") << QStringLiteral("Due Days");
    else headings << QStringLiteral("Sent") << QStringLiteral("Bale No") << QStringLiteral("Date");
    // In the agent layout the group headings name agent and party, so these columns would only
    // repeat them.
    if (!agentParty) headings << QStringLiteral("Party") << QStringLiteral("Agent");
    m_cols.clear();
    for (const QString& h : headings) m_cols.append({h, 60});

    QStringList styles(headings.size());
    const int orderCol = agentParty ? 6 : 7;
    // The numeric cells are the serial number, the ordered pieces, the rate two columns further
    // on, and the due or sent pieces.
    for (int i : {0, orderCol, orderCol + 2, firstChallan}) styles[i] = kNumber;
    if (due || (!agentParty && mode == Mode::All)) styles[firstChallan + 1] = kNumber;
    // Rows for a second and later challan have blank order cells, so only the challan columns take
    // over their styles.
    QStringList challanStyles(headings.size());
    for (int i = firstChallan; i < firstChallan + (due ? 2 : 3); ++i) challanStyles[i] = styles[i];

    // Amounts of a row: lines, ordered pieces, due or sent pieces.
    QVector<RunRow>& rows = m_rows;
    rows.reserve(kept.size());
    int serial = 0;
    for (const Line* l : kept) {
        // The keys stand in the order of the report levels: index 0 is the outer group, and the
        // party heading looks up index 1.
        const QStringList keys = agentParty ? QStringList{QString::number(l->agent), QString::number(l->party)}
                                            : QStringList{QString::number(l->product)};
        QVariantList cells;
        cells.reserve(headings.size());
        // The serial number runs over the order lines through all groups; extra challan and colour
        // rows do not advance it.
        cells << num(Decimal(++serial));
        cells << (agentParty ? l->bn + u' ' + (l->held ? QStringLiteral("(Hold)") : QString()) : l->bn);
        cells << c8toc(l->bdate) << l->productName;
        if (!agentParty) cells << l->chart;
        cells << l->baleno << l->desa << num(l->pcs) << num(l->cut) << num(l->price);
        const QString party = l->partyName + QStringLiteral(", ") + l->city;
        const QVector<Challan> challans = due ? QVector<Challan>() : m_challans.value(l->euid);
        Decimal third;
        if (due) {
            // Above zero for every row here, since Due kept only lines with more ordered than
            // sent: 100 less 60 gives 40.
            third = l->pcs - dispatched.value(l->euid);
            cells << num(third) << num(l->dueDays);
        } else if (!challans.isEmpty()) {
            // The first challan shares the row of its order line; the others follow in rows of
            // their own.
            third = challans[0].pcs;
            cells << num(third) << challans[0].baleno << c8toc(challans[0].date);
        } else {
            // Three blanks hold the places of the challan cells, so that party and agent stay
            // under their headings.
            cells << QString() << QString() << QString();
        }
        if (!agentParty) cells << party << l->agentName;
        rows.append({keys, cells, styles, {Decimal(1), l->pcs, third}});
        // These rows carry zero for the line count and the ordered pieces, so an order is counted
        // once. For 100 ordered and sent as 60 and 30 the amounts are 1, 100, 60 and 0, 0, 30,
        // which add up to 1, 100, 90.
        for (int i = 1; i < challans.size(); ++i) {
            QVariantList more;
            for (int k = 0; k < firstChallan; ++k) more << QString();
            more << num(challans[i].pcs) << challans[i].baleno << c8toc(challans[i].date);
            rows.append({keys, more, challanStyles, {Decimal(), Decimal(), challans[i].pcs}});
        }
        if (colours) {
            const QString t = m_colours.value(l->euid);
            if (!t.isEmpty()) {
                // The colour text starts in the fourth cell, under Product, and the row has no
                // amounts, so it does not affect the totals.
                QVariantList more{QString(), QString(), QString(), t};
                rows.append({keys, more, {QString(), QString(), QString(), QStringLiteral("Str_Cell8,8")}, {}});
            }
        }
    }

    // Totals: the line count in column 1, the ordered and the due or sent pieces.
    const int ncols = int(headings.size());
    // The three sums are the row amounts in their order. Everything is captured by value because
    // the totals are worked out in run, after gather and its local variables are gone.
    const auto totalCells = [ncols, orderCol, firstChallan](const RunTotals& t, bool count) {
        QVariantList cells;
        for (int i = 0; i < ncols; ++i) cells << QString();
        if (count) cells[0] = num(t.sums.value(0));
        cells[orderCol] = num(t.sums.value(1));
        cells[firstChallan] = num(t.sums.value(2));
        return cells;
    };
    RunReport& def = m_def;
    // The grand total leaves the line count out; the group totals show it.
    def.grandTotal = [totalCells](const RunTotals& t) { return totalCells(t, false); };
    RunLevel group;
    group.totalRow = [totalCells](const RunTotals& t) { return totalCells(t, true); };
    if (agentParty) {
        // Headings are looked up by id, the same text that serves as the row key, and the maps are
        // copied into the functions that outlive this method.
        QHash<QString, QString> agentHeads, partyHeads;
        for (const Line* l : kept) {
            agentHeads.insert(QString::number(l->agent), QStringLiteral("Agent:") + l->agentName);
            partyHeads.insert(QString::number(l->party), QStringLiteral("Party:") + l->partyName + u',' + l->city);
        }
        // Both levels start as copies of group and so share its total row.
        RunLevel agent = group, party = group;
        agent.heading = [agentHeads](const RunRow& r) { return QVariantList{agentHeads.value(r.keys.value(0))}; };
        agent.headingStyles = {QStringLiteral("Str_Ar-B-10,8")};
        // A party is told by its id alone: its lines under two agents in a row make one group.
        party.heading = [partyHeads](const RunRow& r) { return QVariantList{partyHeads.value(r.keys.value(1))}; };
        party.headingStyles = agent.headingStyles;
        party.nested = false;
        def.levels = {agent, party};
        // Lists the party, level 1, ahead of the agent, level 0.
        def.closingOrder = {1, 0};
    } else {
        // The product layout has no group heading, since each row names its product; only the
        // total row marks the end of a group.
        def.levels = {group};
    }

    // The title follows the mode chosen for this run, whereas the window caption was fixed when
    // the screen opened.
    const QString modeWord = mode == Mode::Due ? QStringLiteral("Pending")
                             : mode == Mode::Dispatch ? QStringLiteral("Dispatch")
                                                      : QStringLiteral("all");
    m_title = modeWord + (assortment() ? QStringLiteral(" Assortment") : QStringLiteral(" Order-Book")) + QStringLiteral(" Register");
    return Outcome::Done;
}
