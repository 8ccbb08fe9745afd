/*
 * Runs six order registers from one dialog class, with the member chosen at construction deciding
 * the filters, the sort order and the writer. A run goes through gather, which checks the input,
 * fetches the order lines with their bale numbers and keeps those of the chosen register type. One
 * writer then turns the kept lines into report rows in m_rep, which showReport displays. The
 * writers find groups by comparing neighbouring lines, so the sort order in the member table and
 * the grouping in the writers must be changed together.
 */
#include "quickagentorders.h"
#include "connection.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "msg.h"
#include "orderbalecount.h"
#include "screens.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>

namespace {

using M = quickagentorders::Member;

// One row per register. The name serves both as the dialog's object name and as the last part of
// its registered screen path, so changing it affects both.
struct MemberRow {
    M member;
    const char* name;
    const char* caption;
    const char* order;      // one firm
    const char* mixOrder;   // "Mix Firms"
};

// Each sort order ends in l.euid, which keeps the joined rows of one order line together, as
// gather needs. The quality and party summaries sort by l.price just before it, so lines of equal
// rate become neighbours and writeAgentSummary can merge them.
const MemberRow kMembers[] = {
    {M::AgentParty, "quick_agent_order", "Agent/Party Wise Order Report", "a.name, m.name, m.city, h.date, h.slno, l.euid",
     "m.name, m.city, h.date, h.slno, l.euid"},
    {M::AgentQualityParty, "quick_agent_qlt_party_order", "Agent/Quality/Party Order Report",
     "a.name, p.name, m.name, m.city, h.date, h.slno, l.euid", "m.name, p.name, m.city, h.date, h.slno, l.euid"},
    {M::AgentPartySummary, "quick_agent_order_sum", "Agent/Party Wise Order Summary",
     "a.name, m.name, m.city, h.date, h.slno, l.euid", "m.name, m.city, h.date, h.slno, l.euid"},
    {M::AgentQualityPartySum, "quick_agent_qlt_party_order_sum", "Agent/Quality/Party Order Report",
     "a.name, p.name, m.name, m.city, l.price, l.euid", "a.name, p.name, m.name, m.city, l.price, l.euid"},
    {M::AgentPartyQualitySum, "quick_agent_party_qlt_order_sum", "Agent/Quality/Party Order Report",
     "a.name, m.name, m.city, p.name, l.price, l.euid", "a.name, m.name, m.city, p.name, l.price, l.euid"},
    {M::AllQualityAgentParty, "quick_all_qlt_agent_party_order", "Quality/Agent/Party Order Report",
     "p.name, a.name, m.name, m.city, h.date, h.slno, l.euid", "p.name, a.name, m.name, m.city, h.date, h.slno, l.euid"},
};

// The returned reference points into the static table, so it stays valid for the whole run. A
// member with no row of its own falls back to the first one.
const MemberRow& rowOf(M m)
{
    for (const MemberRow& r : kMembers)
        if (r.member == m) return r;
    return kMembers[0];
}

// Hands the report the Decimal itself instead of text.
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// Besides being printed, this text is the group key for parties in writeAgentSummary.
QString partyText(const QString& name, const QString& city) { return name.trimmed() + QStringLiteral(", ") + city.trimmed(); }

const QString kText4 = QStringLiteral("Str_Cell4");
const QString kNum12 = QStringLiteral("No_Cell12");
const QString kTotal = QStringLiteral("No_Colh5-B");

// Running sums of a group: ordered, despatched and cancelled bales. The due figure is not kept,
// since the total lines derive it. The line count lets a writer leave out the total of a group
// with a single line; a group is reset by assigning a fresh Sums.
struct Sums {
    Decimal b, d, c;
    int lines = 0;
    void add(const quickagentorders::Line& l)
    {
        b += l.ordered;
        d += l.despatched;
        c += l.cancelled;
        ++lines;
    }
};

} // namespace

// The base class is built before m_member is set, so name and caption are looked up from the
// parameter.
quickagentorders::quickagentorders(Member member, QWidget* parent)
    : OrderBaleFrame(QLatin1String(rowOf(member).name), QLatin1String(rowOf(member).caption), parent), m_member(member)
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The agent lookup is made here and not through addFilters, so filterConditions and
    // secondTitle know nothing of it. That is why querySql adds the agent condition itself and
    // subtitle replaces the shared title line.
    m_agents = entryLookup(this, QStringLiteral("agtlist"), objectName() + QStringLiteral("_agtlist"),
                           QStringLiteral("SELECT name, id FROM magt ORDER BY name"));
    if (member == Member::AllQualityAgentParty) m_agentWise = addTickedLookup(QStringLiteral("isAgtWise"), QStringLiteral("Agent Wise"), m_agents);
    else addRow(QStringLiteral("Agent Name"), m_agents);
    addFilters(Party | Product);
    addMixFirms();
    // The tick can be adjusted here because addMixFirms has just created it.
    if (member == Member::AllQualityAgentParty) {
        mixFirms()->setText(QStringLiteral("&Mix Firms"));
        mixFirms()->setFocusPolicy(Qt::ClickFocus);
    }
    // The choices count from 1 in this order, and gather and titleWord test those numbers: 1
    // dispatched, 2 due, 3 all. Reordering the texts would change what each choice selects.
    m_kind = addOptions(QStringLiteral("regType"), {QStringLiteral("Dispatched"), QStringLiteral("Due"), QStringLiteral("All")}, 3);
    // The summary tick exists for this member alone, and run reads it in that member's case alone.
    if (member == Member::AllQualityAgentParty) {
        m_summary = new QCheckBox(QStringLiteral("&Summary"), this);
        m_summary->setObjectName(QStringLiteral("issummary"));
        m_summary->setFocusPolicy(Qt::ClickFocus);
        addRow(QString(), m_summary);
    }
}

// Five members have no tick and are limited to the chosen agent; the quality/agent/party register
// is limited when its tick is on.
bool quickagentorders::agentLimited() const { return !m_agentWise || m_agentWise->isChecked(); }

// Order lines of this company-year (cancelled and settled ones never), with every master, each
// outer-joined to the challan lines made from it here or in every listed firm, whatever their date.
QString quickagentorders::querySql() const
{
    // Holds whatever stands in the join as table t: the plain table name, or a bracketed union
    // over the listed firms. With an empty firm list the brackets would hold nothing and the SQL
    // would be invalid, so gather returns before the query is built in that case.
    QString challans = QStringLiteral("topenl");
    if (mixFirms()->isChecked()) {
        const QString all = firms().unionSql([](const Firm& f) {
            return QStringLiteral("SELECT uid_recuid, baleno FROM ") + FirmList::table(f, QStringLiteral("topenl"));
        });
        challans = u'(' + all + QStringLiteral(")");
    }
    // BETWEEN takes in both end dates, and the test is on the line's own date, while the sort
    // orders use the header's. The filter text carries its own leading AND, so it can follow
    // directly or be empty.
    QString where = QStringLiteral("l.date BETWEEN %1 AND %2 AND l.iscancel = 0 AND l.issettel = 0%3")
                        .arg(fromText(), toText(), filterConditions(QStringLiteral("l")));
    if (agentLimited()) where += QStringLiteral(" AND l.id_magt = ") + QString::number(lookupId(m_agents));
    const MemberRow& row = rowOf(m_member);
    // gather reads these columns by position, 0 for l.euid up to 15 for t.baleno, so both must
    // change together. The left join keeps an order line without challan lines as one row with a
    // null bale number. The other joins are inner, so a line without its mpack row drops out even
    // though no column of it is selected. The %Y%m%d pattern survives arg, which replaces numbered
    // places.
    return QStringLiteral("SELECT l.euid, l.nbales, l.nbalesc, l.price, l.desa, p.name, h.slno, h.date, h.bn, "
                          "DATE_FORMAT(h.bdate, '%Y%m%d'), m.name, m.city, m.id, a.name, a.id, t.baleno "
                          "FROM tpzrl l JOIN tpzrh h ON h.uid = l.uid JOIN mas m ON m.id = l.id_mas "
                          "JOIN magt a ON a.id = l.id_magt JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack "
                          "LEFT JOIN %1 t ON t.uid_recuid = l.euid WHERE %2 ORDER BY %3")
        .arg(challans, where, QLatin1String(mixFirms()->isChecked() ? row.mixOrder : row.order));
}

// Names the agent whenever the query is limited to one, including the members that have no tick.
// The cut is taken as its last five characters, the width the product lookup pads it to.
QString quickagentorders::subtitle() const
{
    QString t = period(PeriodStyle::FromToColon);
    if (agentLimited()) t += QStringLiteral(" For Agent :") + lookupValue(m_agents, QStringLiteral("name")).toString().trimmed();
    if (productWise()->isChecked())
        t += QStringLiteral(" Quality") + lookupValue(productList(), QStringLiteral("name")).toString().trimmed() + u' '
             + lookupRowValue(productList(), QStringLiteral("cut")).toString().right(5);
    return t;
}

// Must run before any row is written: it replaces m_rep, and the number of headings becomes the
// column count by which writeTotal sizes its rows.
void quickagentorders::startQuick(const QStringList& headings, bool landscape, const QString& title)
{
    m_rep = xmlobj();
    m_rep.nocolums = int(headings.size());
    m_rep.colhdngrows = 2;
    m_rep.pgorient = landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    m_rep.autofitcols = true;
    m_rep.pg_varclear();
    for (int i = 0; i < headings.size(); ++i) {
        m_rep.colidx.append({QString::number(i + 1), QStringLiteral("30")});
        m_rep.colhdng1[i] = headings[i];
    }
    m_rep.hdng = title;
    m_rep.hdng1 = subtitle();
    m_rep.pg_head();
}

// An unlabelled or labelled total line: the label in `labelCol`, the four values from `firstCol`.
void quickagentorders::writeTotal(int labelCol, const QString& label, int firstCol, const Decimal& b, const Decimal& d,
                                  const Decimal& c)
{
    // Every column gets an empty cell and style first, so the label and values can be set by
    // index. The four values need firstCol + 3 to be within the columns: 7 in an eleven-column
    // report fills 7 to 10.
    QVariantList cells;
    QStringList styles;
    for (int i = 0; i < m_rep.nocolums; ++i) {
        cells << QString();
        styles << QString();
    }
    // A negative column means a total without a label, as writeAgentSummary uses for its groups.
    if (labelCol >= 0) cells[labelCol] = label;
    // Due is derived from the sums: 10 ordered, 6 despatched and 1 cancelled give 3.
    const Decimal values[] = {b, d, c, b - d - c};
    for (int i = 0; i < 4; ++i) {
        cells[firstCol + i] = num(values[i]);
        styles[firstCol + i] = kTotal;
    }
    m_rep.writeLine(cells, styles);
}

// With footer set, the grand total goes out through xmlrow1 and pg_ftline; otherwise it is an
// ordinary total line. The footer path has no test for a missing label, so labelCol must be a real
// column there.
void quickagentorders::writeGrand(int labelCol, int firstCol, const Decimal& b, const Decimal& d, const Decimal& c,
                                  bool footer)
{
    if (!footer) {
        writeTotal(labelCol, QStringLiteral("Grand Total:"), firstCol, b, d, c);
        return;
    }
    // The row buffer is emptied first so that no cell of an earlier row shows up beside the
    // totals.
    m_rep.clearList(m_rep.xmlrow1);
    m_rep.xmlrow1[labelCol] = QStringLiteral("Grand Total:");
    const Decimal values[] = {b, d, c, b - d - c};
    for (int i = 0; i < 4; ++i) m_rep.xmlrow1[firstCol + i] = num(values[i]);
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
}

// Steps before writing: the checks, the order book, the bales of each line and the register type.
ReportScreen::Outcome quickagentorders::gather(QVector<Line>* kept)
{
    kept->clear();
    if (lookupId(m_agents) == 0) {
        msg::error(QStringLiteral("Please Select Agent"));
        m_agents->setFocus();
        return Outcome::Failed;
    }
    if (!firmsUsable()) return Outcome::Failed;
    if (mixFirms()->isChecked() && firms().isEmpty()) return Outcome::Empty;

    // One order line at a time: its rows follow each other, their bale numbers counted once.
    QVector<Line> lines;
    QStringList balenos;
    // Completes the last collected line from the bale numbers gathered so far, then empties the
    // list for the next one. It does nothing before the first line exists.
    const auto close = [&] {
        if (lines.isEmpty()) return;
        Line& l = lines.last();
        const OrderLineBales b = orderLineBales(l.ordered, l.cancelled, balenos);
        l.despatched = b.despatched;
        l.due = b.due;
        balenos.clear();
    };
    bool any = false;
    if (!fetchRows(querySql(), [&](const RawRow& r) {
            any = true;
            const qint64 euid = r.integer(0);
            // The id is compared with the last line alone, which is enough because the query keeps
            // rows of one order line together. Rows with ids 7, 7, 9 give two lines: close runs
            // with both bale numbers of 7 before 9 is appended. The text and amounts are taken
            // from the first row, since the joined rows differ in the bale number.
            if (lines.isEmpty() || lines.last().euid != euid) {
                close();
                Line l;
                l.euid = euid;
                l.ordered = r.decimal(1);
                l.cancelled = r.decimal(2);
                l.price = r.decimal(3);
                l.desa = cellText(r, 4).trimmed();
                l.product = cellText(r, 5).trimmed();
                l.slno = cellText(r, 6).trimmed();
                l.date = cellText(r, 7);
                l.bn = cellText(r, 8).trimmed();
                l.bdate = cellText(r, 9);
                l.party_name = cellText(r, 10).trimmed();
                l.city = cellText(r, 11).trimmed();
                l.party = r.integer(12);
                l.agent_name = cellText(r, 13).trimmed();
                l.agent = r.integer(14);
                lines.append(std::move(l));
            }
            // A null comes from the left join and means no challan line, so it must not be counted
            // as a bale.
            if (!r.isNull(15)) balenos << cellText(r, 15);
        }))
        return Outcome::Failed;
    // No further id change follows the last line, so it is closed here; otherwise its despatched
    // and due figures would stay unset.
    close();
    if (!any) return Outcome::Empty;

    const int kind = option(m_kind);
    // Dispatched means nothing is left due, so a due of zero or below qualifies. A line with 10
    // ordered, 6 despatched and due 4 is listed under Due, not under Dispatched.
    for (const Line& l : lines)
        if (kind == 3 || (kind == 1 && !(l.due > Decimal())) || (kind == 2 && l.due > Decimal())) kept->append(l);
    // Orders were found but none of the chosen type. The message is given here, so the result is
    // Failed, as with a missing agent, and not Empty.
    if (kept->isEmpty()) {
        msg::error(QStringLiteral("No Transaction found"));
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// m_rep is left alone until gather succeeds, so a stopped run keeps the previous report.
ReportScreen::Outcome quickagentorders::run(bool)
{
    QVector<Line> kept;
    if (const Outcome o = gather(&kept); o != Outcome::Done) return o;

    switch (m_member) {
    case Member::AgentParty:
    case Member::AgentPartySummary: writeAgentParty(kept); break;
    case Member::AgentQualityParty: writeQualityParty(kept); break;
    case Member::AgentQualityPartySum: writeAgentSummary(kept, true); break;
    case Member::AgentPartyQualitySum: writeAgentSummary(kept, false); break;
    case Member::AllQualityAgentParty:
        if (m_summary->isChecked()) writeAllSummary(kept);
        else writeAllRegister(kept);
        break;
    }
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

namespace {

// All, the third choice, adds no word to the title.
QString titleWord(int kind)
{
    return kind == 1 ? QStringLiteral("Despatched ") : kind == 2 ? QStringLiteral("Due ") : QString();
}

} // namespace

void quickagentorders::writeAgentParty(const QVector<Line>& lines)
{
    startQuick({"Party", "Conf No.", "Date", "Offer No", "Date", "Quality", "Rate", "Bales", "Despatched", "Canceled", "Due"},
               true, titleWord(option(m_kind)) + QStringLiteral(" Agent/Party Order-Book Register"));
    Sums party, agent, grand;
    // Each line looks at its neighbours: a change from the previous one prints the group's name, a
    // change to the next one closes the group. For parties 3, 3, 5 the name appears on the first
    // and third lines, and party 3 closes after the second.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const Line* prev = i > 0 ? &lines[i - 1] : nullptr;
        const Line* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        // The cells and the styles are parallel lists of eleven, one entry per heading. The
        // confirmation number is padded to seven characters, so "42" gets five leading spaces.
        m_rep.writeLine({!prev || prev->party != l.party ? partyText(l.party_name, l.city) : QString(),
                         l.slno.rightJustified(7, u' '), c8toc8(l.date), l.bn, c8toc8(l.bdate), l.product, num(l.price),
                         num(l.ordered), num(l.despatched), num(l.cancelled), num(l.due)},
                        {kText4, kNum12, kText4, kText4, kText4, kText4, kNum12, kNum12, kNum12, kNum12, kNum12});
        party.add(l);
        agent.add(l);
        grand.add(l);
        // A group of two or more lines gets its total; every group an empty row after it.
        if (!next || next->party != l.party) {
            // The label goes under Quality (5) and the sums under Bales to Due (7 to 10), so a new
            // column before these means moving both numbers.
            if (party.lines >= 2) writeTotal(5, QStringLiteral("Party Total:"), 7, party.b, party.d, party.c);
            m_rep.writeLine({});
            party = Sums();
        }
        // The agent is tested after the party, so where both end on one line the party's total
        // comes out first.
        if (!next || next->agent != l.agent) {
            if (agent.lines >= 2) writeTotal(5, QStringLiteral("Agent Total:"), 7, agent.b, agent.d, agent.c);
            m_rep.writeLine({});
            agent = Sums();
        }
    }
    writeGrand(4, 7, grand.b, grand.d, grand.c, true);
}

void quickagentorders::writeQualityParty(const QVector<Line>& lines)
{
    startQuick({"Quality", "Party", "Conf No.", "Date", "Offer No", "Date", "Rate", "Bales", "Despatched", "Canceled", "Due"},
               true, titleWord(option(m_kind)) + QStringLiteral(" Agent/Party Order-Book Register"));
    Sums party, quality, grand;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const Line* prev = i > 0 ? &lines[i - 1] : nullptr;
        const Line* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        m_rep.writeLine({!prev || prev->product != l.product ? l.product : QString(),
                         !prev || prev->party != l.party ? partyText(l.party_name, l.city) : QString(),
                         l.slno.rightJustified(7, u' '), c8toc8(l.date), l.bn, c8toc8(l.bdate), num(l.price),
                         num(l.ordered), num(l.despatched), num(l.cancelled), num(l.due)},
                        {kText4, kText4, kText4, kText4, kText4, kText4, kNum12, kNum12, kNum12, kNum12, kNum12});
        party.add(l);
        quality.add(l);
        grand.add(l);
        // Each group closes on its own key only.
        if (!next || next->party != l.party) {
            // Unlike in writeAgentParty, the empty row belongs to the total, so a single-line
            // group leaves no gap. The sums are reset either way; otherwise a single line would
            // leak into the next group's total.
            if (party.lines >= 2) {
                writeTotal(5, QStringLiteral("Party Total:"), 7, party.b, party.d, party.c);
                m_rep.writeLine({});
            }
            party = Sums();
        }
        if (!next || next->product != l.product) {
            if (quality.lines >= 2) {
                writeTotal(5, QStringLiteral("Quality Total:"), 7, quality.b, quality.d, quality.c);
                m_rep.writeLine({});
            }
            quality = Sums();
        }
    }
    writeGrand(4, 7, grand.b, grand.d, grand.c, true);
}

// Summary rows: runs of order lines of one agent, product, party (name and city, cut to the
// widths of the summary table) and rate.
void quickagentorders::writeAgentSummary(const QVector<Line>& lines, bool qualityFirst)
{
    struct Row {
        QString agent, product, party, city;
        Decimal price;
        Sums s;
    };
    QVector<Row> rows;
    for (const Line& l : lines) {
        // The names are cut before they are compared, so two names that agree in their first 40
        // characters (50 for party and city) count as the same.
        Row key{l.agent_name.left(40), l.product.left(40), l.party_name.left(50), l.city.left(50), l.price, {}};
        // A line joins the last row when all five values match. Two lines at rate 120 followed by
        // one at 125, with the rest equal, make two rows. Equal lines that are not neighbours stay
        // apart, so the result depends on the query's sort order.
        if (rows.isEmpty() || rows.last().agent != key.agent || rows.last().product != key.product
            || rows.last().party != key.party || rows.last().city != key.city || rows.last().price != key.price)
            rows.append(key);
        rows.last().s.add(l);
    }
    QStringList heads = qualityFirst ? QStringList{"Quality", "Party"} : QStringList{"Party", "Quality"};
    heads << QStringLiteral("Rate") << QStringLiteral("Bales") << QStringLiteral("Despatched") << QStringLiteral("Canceled")
          << QStringLiteral("Due");
    startQuick(heads, false, titleWord(option(m_kind)) + QStringLiteral(" Agent/Party Order-Book Register"));
    const QString t1 = QStringLiteral("Str_Cell1"), n1 = QStringLiteral("No_Cell1");
    Sums group, grand;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Row* prev = i > 0 ? &rows[i - 1] : nullptr;
        const Row* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        const QString party = partyText(r.party, r.city);
        const bool newQuality = !prev || prev->product != r.product;
        const bool newParty = !prev || partyText(prev->party, prev->city) != party;
        const QString q = newQuality ? r.product : QString(), p = newParty ? party : QString();
        m_rep.writeLine({qualityFirst ? q : p, qualityFirst ? p : q, num(r.price), num(r.s.b), num(r.s.d), num(r.s.c),
                         num(r.s.b - r.s.d - r.s.c)},
                        {t1, t1, n1, n1, n1, n1, n1});
        // Added field by field because Sums::add takes an order line. The count here is of summary
        // rows, not order lines: one row merged from five lines still counts as one.
        group.b += r.s.b;
        group.d += r.s.d;
        group.c += r.s.c;
        ++group.lines;
        grand.b += r.s.b;
        grand.d += r.s.d;
        grand.c += r.s.c;
        // With quality first, every quality gets a total and an empty row. With party first, a
        // total needs two rows or more, and a party with a single row gets an empty row in its
        // place.
        if (qualityFirst) {
            if (!next || next->product != r.product) {
                writeTotal(-1, {}, 3, group.b, group.d, group.c);
                m_rep.writeLine({});
                group = Sums();
            }
        } else if (!next || partyText(next->party, next->city) != party) {
            if (group.lines >= 2) writeTotal(-1, {}, 3, group.b, group.d, group.c);
            else m_rep.writeLine({});
            group = Sums();
        }
    }
    writeGrand(2, 3, grand.b, grand.d, grand.c, true);
}

void quickagentorders::writeAllRegister(const QVector<Line>& lines)
{
    startQuick({"Quality", "Agent", "Party", "Conf No.", "Date", "Offer No", "Date", "Stamp", "Rate", "Bales", "Despatched",
                "Canceled", "Due"},
               true, titleWord(option(m_kind)) + QStringLiteral(" Quality/Agent/Party Order-Book Register"));
    Sums party, quality, grand;
    // Agent names are blanked while they repeat, but agents get no total here. The Quality, Agent
    // and Stamp columns push the bale figures to 9 to 12, hence the different column numbers from
    // the other registers.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const Line* prev = i > 0 ? &lines[i - 1] : nullptr;
        const Line* next = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
        m_rep.writeLine({!prev || prev->product != l.product ? l.product : QString(),
                         !prev || prev->agent_name != l.agent_name ? l.agent_name : QString(),
                         !prev || prev->party != l.party ? partyText(l.party_name, l.city) : QString(),
                         l.slno.rightJustified(7, u' '), c8toc8(l.date), l.bn, c8toc8(l.bdate), l.desa, num(l.price),
                         num(l.ordered), num(l.despatched), num(l.cancelled), num(l.due)},
                        {kText4, kText4, kText4, kText4, kText4, kText4, kText4, kText4, kNum12, kNum12, kNum12, kNum12, kNum12});
        party.add(l);
        quality.add(l);
        grand.add(l);
        if (!next || next->party != l.party) {
            if (party.lines >= 2) {
                writeTotal(6, QStringLiteral("Party Total:"), 9, party.b, party.d, party.c);
                m_rep.writeLine({});
            }
            party = Sums();
        }
        if (!next || next->product != l.product) {
            if (quality.lines >= 2) {
                writeTotal(6, QStringLiteral("Quality Total:"), 9, quality.b, quality.d, quality.c);
                m_rep.writeLine({});
            }
            quality = Sums();
        }
    }
    writeGrand(2, 9, grand.b, grand.d, grand.c, true);
}

// Sums by product, agent and party name; parties of one name from two cities share a row, which
// shows the city of the first such line.
void quickagentorders::writeAllSummary(const QVector<Line>& lines)
{
    struct Row {
        QString product, agent, party, city;
        Sums s;
    };
    QVector<Row> rows;
    for (const Line& l : lines) {
        // The query sorts this member by product, agent and party name first, so lines with the
        // same three names are neighbours and comparing with the last row is enough.
        if (rows.isEmpty() || rows.last().product != l.product || rows.last().agent != l.agent_name
            || rows.last().party != l.party_name)
            rows.append({l.product, l.agent_name, l.party_name, l.city, {}});
        rows.last().s.add(l);
    }
    startQuick({"Quality", "Agent", "Party", "Bales", "Despatched", "Canceled", "Due"}, true,
               titleWord(option(m_kind)) + QStringLiteral(" Quality/Agent/Party Order-Book Register"));
    Sums agent, quality, grand;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Row* prev = i > 0 ? &rows[i - 1] : nullptr;
        const Row* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
        m_rep.writeLine({!prev || prev->product != r.product ? r.product : QString(),
                         !prev || prev->agent != r.agent ? r.agent : QString(), partyText(r.party, r.city), num(r.s.b),
                         num(r.s.d), num(r.s.c), num(r.s.b - r.s.d - r.s.c)},
                        {kText4, kText4, kText4, kNum12, kNum12, kNum12, kNum12});
        // One row feeds all three levels. The line counts are left at zero, because the totals
        // below are written for every group, even one of a single row.
        for (Sums* s : {&agent, &quality, &grand}) {
            s->b += r.s.b;
            s->d += r.s.d;
            s->c += r.s.c;
        }
        if (!next || next->agent != r.agent) {
            writeTotal(1, QStringLiteral("Agent Total:"), 3, agent.b, agent.d, agent.c);
            m_rep.writeLine({});
            agent = Sums();
        }
        // Comes after the agent's test, so the last agent's total stands above the quality total.
        if (!next || next->product != r.product) {
            writeTotal(0, QStringLiteral("Quality Total:"), 3, quality.b, quality.d, quality.c);
            m_rep.writeLine({});
            quality = Sums();
        }
    }
    // The grand total is written here as an ordinary line and not through the footer, unlike in
    // the other writers.
    writeGrand(0, 3, grand.b, grand.d, grand.c, false);
}

// Registers a factory for each table row, so a dialog is built when its screen is asked for, and
// the caller owns it. The paths take the form forms\invr\quick_agent_order. The member is copied
// into the lambda, which runs after this loop has ended.
void registerQuickAgentOrderScreens()
{
    for (const MemberRow& r : kMembers) {
        const M m = r.member;
        registerScreen(QStringLiteral("forms\\invr\\") + QLatin1String(r.name),
                       [m] { return std::unique_ptr<QDialog>(new quickagentorders(m)); });
    }
}
