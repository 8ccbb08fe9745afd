/*
 * Builds the debit note register: it reads the memos of one book over a period and draws them in
 * one of seven styles. The constructor sets up the controls, and draw() takes their state once as
 * a Choice, which then decides the SQL, the order, the titles and the layout. memoSelect() gives
 * one firm's query; its rows become Memo records, with the bill lines read separately for styles 1
 * and 7. The drawing loops make headings and totals wherever the agent or party changes from one
 * memo to the next, so they depend on the order that Choice::order() asks for. run() shows the
 * result, while cells() fills a report from the same drawing.
 */
#include "register_sdr.h"
#include "analysisframe.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "firmset.h"
#include "lookups.h"
#include "memo.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <QSpinBox>

namespace {

// These four names are handed to the lookups in the constructor and released one by one in the
// destructor, so the two places must stay in step.
const QString kBooks = QStringLiteral("bklst");
const QString kAgents = QStringLiteral("agtList");
const QString kParties = QStringLiteral("partylist");
const QString kGroups = QStringLiteral("agtgrplst");
const QString kBoldHead = QStringLiteral("Str_Ar-B-10");
const QString kLineText = QStringLiteral("Lgr-Str_Cell2");
const QString kLineNum = QStringLiteral("Lgr-No_Cell2");

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// A style code followed by the number of further columns it covers, not the last column:
// span(kBoldHead, 1, 6) gives "Str_Ar-B-10,5".
QString span(const QString& style, int first, int last) { return style + u',' + QString::number(last - first); }
// Padded on the left to five characters so that the numbers line up as text: 7 becomes four spaces
// and "7". A longer number is kept whole.
QString serial(int n) { return QString::number(n).rightJustified(5); }

// One bill line of a memo, as styles 1 and 7 print it. The amounts stay Decimal from the read to
// the totals, so no rounding of binary fractions enters the sums.
struct MemoLineRow {
    QString bn, bndt, recdate1;
    Decimal bnamt, recamt1, recamt2, recamt3, shortAmt, interest, amt, avgdays;
    qint64 latedays1 = 0;
};

// One memo as read. The uid, agent and party ids have a meaning only within their own database, so
// comparisons on them also compare db, which is empty when the run reads just this company. Some
// texts stay empty unless the style prints them.
struct Memo {
    qint64 uid = 0, agent = 0, party = 0;
    QString date, number, pname, padd1, pcity, aname, acity, paidrem, remark, remarkb, db, fcode;
    qint64 slno = 0;
    Decimal netamt, cashrec, part1, part2;
    bool iscancel = false, isset = false;
    QStringList bills;          // style 6: the bill numbers of its lines
};

} // namespace

// A memo moves as bytes, so the growing list of a long run is moved in one block.
Q_DECLARE_TYPEINFO(Memo, Q_RELOCATABLE_TYPE);

// What one run reads of the screen, taken once at its start.
struct register_sdr::Choice {
    // The defaults stand for the unfiltered run: status and sign count their option buttons from
    // 1, and 1 is "All" in both. A status of 4 is "Canceled"; a sign of 3 is "Only Credit".
    int style = 2;
    QDate from, to;
    qint64 book = 0;
    QString bookName;
    bool agent = false, party = false, group = false, mix = false, partyOrder = false;
    qint64 agentId = 0, partyId = 0, groupId = 0;
    QString agentName, agentCity, partyName, partyAdd1, partyCity, groupName;
    qint64 branch = -99;        // -99: every branch
    int status = 1, sign = 1;
    // Styles 2, 3 and 6 take the group and branch filters and, over several firms, an agent
    // with a group only.
    bool grouped() const { return style == 2 || style == 3 || style == 6; }
    // The sort columns are the aliases given in memoSelect(). The agent leads wherever draw()
    // breaks on agents, because a heading or total is made at each change between neighbours and a
    // scattered agent would get several. The uid near the end fixes the order of memos that tie on
    // date and number; in style 6 it also keeps a memo's bill lines together.
    QString order() const
    {
        switch (style) {
        case 2:
            return partyOrder ? QStringLiteral("aname, acity, pname, pcity, mdate, mslno, uid")
                              : QStringLiteral("aname, acity, mdate, mslno, pname, pcity, uid");
        case 3:
            return mix ? QStringLiteral("aname, acity, pname, pcity, mdate, mslno, uid") : QStringLiteral("aname, agt, mdate, mslno, uid");
        // Over several firms the database comes before the agent id, since style 4 keeps the same
        // agent name in two firms as two rows.
        case 4: return mix ? QStringLiteral("aname, fdb, agt, mdate, mslno, uid") : QStringLiteral("aname, agt, mdate, mslno, uid");
        case 5: return QStringLiteral("aname, agt, mdate, mslno, uid");
        case 6:
            return mix ? QStringLiteral("aname, acity, pname, pcity, mdate, mslno, fdb, uid, lineid")
                       : QStringLiteral("aname, pname, mdate, mslno, uid, lineid");
        default: return QStringLiteral("mdate, mslno, fdb, uid");
        }
    }
    QString statusWord() const
    {
        static const char* words[] = {"", "", " Receved ", " Pending ", " Canceled ", " Setteled "};
        // The index is the option number, so the first entry is a filler and "All" prints nothing:
        // 3 gives " Pending ". A number outside 1 to 5 falls back to entry 1 instead of reading
        // past the array.
        return QLatin1String(words[status >= 1 && status <= 5 ? status : 1]);
    }
    QString partyText(const QString& lead) const { return lead + partyName + u' ' + partyAdd1 + u' ' + partyCity; }
    // Styles 1, 2, 5, 7: the period and agent, or the party alone.
    QString subTitle() const
    {
        // A chosen party takes the place of both the period and the agent in this title, even when
        // the agent is ticked as well. Style 3 has its own title in draw() because it shows them
        // together.
        QString s;
        if (party) s = partyText(QStringLiteral(" Party :"));
        else {
            s = periodText(PeriodStyle::AsOnDateFromCaps, from, to) + u' ';
            if (agent) s += QStringLiteral(" Agent Wise :") + agentName;
        }
        return s + statusWord();
    }
};

// The order of the addOptions() entries matters: their positions from 1 are what choice() stores,
// and statusWord() and memoSelect() compare against those numbers. A new entry placed in the
// middle would shift the meaning of the later ones.
register_sdr::register_sdr(QWidget* parent)
    : ReportScreen(analysis::screenOptions(QStringLiteral("register_sdr"), QStringLiteral("Debit Note to Party (Register)")), parent)
{
    m_book = voucherEntryLookup(this, QStringLiteral("bkLst"), kBooks, QStringLiteral("SELECT name, id FROM mbook WHERE book = 'SDR' ORDER BY name, id"),
                                {}, 1, QStringLiteral("250"));
    m_book->init();
    addRow(QStringLiteral("SELECT BOOK"), m_book);
    m_type = new QSpinBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    // A number outside the seven styles runs nothing.
    m_type->setRange(0, 99);
    m_type->setValue(2);
    addRow(QStringLiteral("Register Type"), m_type);
    m_agent = entryLookup(this, QStringLiteral("agtList"), kAgents, QStringLiteral("SELECT name, id, city FROM magt ORDER BY name, id"), {}, 1,
                          QStringLiteral("220"));
    m_agent->init();
    m_agentTick = addTickedLookup(QStringLiteral("isAgentWise"), QStringLiteral("Agent Wise "), m_agent);
    m_party = entryLookup(this, QStringLiteral("partylist"), kParties, QStringLiteral("SELECT name, id, add1, city FROM mas ORDER BY name, id"),
                          {}, 1, QStringLiteral("220"));
    m_party->init();
    m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise"), m_party);
    m_group = entryLookup(this, QStringLiteral("agtgrplst"), kGroups, QStringLiteral("SELECT name, id FROM magtgrp ORDER BY name, id"), {}, 1,
                          QStringLiteral("220"));
    m_group->init();
    m_groupTick = addTickedLookup(QStringLiteral("isAgtGrp"), QStringLiteral("Agent Group Wise "), m_group);
    addMixFirm(QStringLiteral("mixfirm"), QStringLiteral("&Mix Company"));
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
    m_status = addOptions(QStringLiteral("filter"), {QStringLiteral("All"), QStringLiteral("Received"), QStringLiteral("Pending"),
                                                     QStringLiteral("Canceled"), QStringLiteral("Setteled")});
    m_sign = addOptions(QStringLiteral("onlydrcr"), {QStringLiteral("All"), QStringLiteral("Only Debit"), QStringLiteral("Only Credit")});
    m_order = addOptions(QStringLiteral("sortOrder"), {QStringLiteral("Date Wise Order"), QStringLiteral("Party Wise Order")});
}

register_sdr::~register_sdr()
{
    unUSE(kBooks);
    unUSE(kAgents);
    unUSE(kParties);
    unUSE(kGroups);
}

// Filters that the style does not use keep their defaults even if they are ticked on the screen,
// so memoSelect() and the titles can go by the Choice alone without asking again which style
// allows what.
register_sdr::Choice register_sdr::choice() const
{
    Choice c;
    c.style = m_type->value();
    c.from = fromDate();
    c.to = toDate();
    c.book = lookupId(m_book);
    c.bookName = lookupValue(m_book, QStringLiteral("name")).toString().trimmed();
    c.mix = mixFirmChecked();
    // Style 4 lists agents as a whole, so the agent and party ticks are passed over. For the other
    // styles both the id and the names are kept: the id serves a run on this company, the names a
    // run over several firms.
    if (c.style != 4) {
        if ((c.agent = m_agentTick->isChecked())) {
            c.agentId = lookupId(m_agent);
            c.agentName = lookupRowValue(m_agent, QStringLiteral("name")).toString().trimmed();
            c.agentCity = lookupRowValue(m_agent, QStringLiteral("city")).toString().trimmed();
        }
        if ((c.party = m_partyTick->isChecked())) {
            c.partyId = lookupId(m_party);
            c.partyName = lookupRowValue(m_party, QStringLiteral("name")).toString().trimmed();
            c.partyAdd1 = lookupRowValue(m_party, QStringLiteral("add1")).toString().trimmed();
            c.partyCity = lookupRowValue(m_party, QStringLiteral("city")).toString().trimmed();
        }
    }
    // The assignment inside the condition is meant: group is set from the tick only for styles 2,
    // 3 and 6 and stays false for the rest, where the query has no group table to filter on.
    if (c.grouped() && (c.group = m_groupTick->isChecked())) {
        c.groupId = lookupId(m_group);
        c.groupName = lookupRowValue(m_group, QStringLiteral("name")).toString().trimmed();
    }
    // The picker has to copy its state to the shared context before the two rpt_ fields are read,
    // or the branch of an earlier choice would be used. Over several firms no branch filter is
    // taken, as a branch id is matched by number and not by name.
    if (c.grouped() && !c.mix) {
        m_branch->copyToReport();
        if (ctx().rpt_branchwise == 1) c.branch = ctx().rpt_branchcode;
    }
    c.status = option(m_status);
    c.sign = option(m_sign);
    c.partyOrder = option(m_order) == 2;
    return c;
}

// One firm's memos (this company's, unqualified, for none): over several firms the book, agent,
// party and group are matched by name (and city) in each firm's own masters.
QString register_sdr::memoSelect(const Choice& c, const Firm* firm) const
{
    const auto t = [firm](const char* table) { return firm ? FirmList::table(*firm, QLatin1String(table)) : QLatin1String(table); };
    // With a firm given, styles 2, 3 and 6 need an agent on the memo. Elsewhere the left join
    // keeps a memo without an agent, whose name then reads as empty.
    const bool strict = firm && c.grouped();
    QString from = QStringLiteral("%1 h JOIN %2 m ON m.id = h.id_mas %3 %4 a ON a.id = h.id_magt")
                       .arg(t("tdrnh"), t("mas"), strict ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"), t("magt"));
    // Only style 2 on this company keeps memos whose agent has no group. The inner join used
    // otherwise drops them, and with them the memos without an agent, even though the agent itself
    // was left joined.
    if (c.grouped())
        from += QStringLiteral(" %1 %2 g ON g.id = a.id_magtgrp")
                    .arg(c.style == 2 && !firm ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN"), t("magtgrp"));
    // Book ids differ between firms, so the book is found by its trimmed name here, and the plain
    // id test below is added only when there is no firm.
    if (firm) from += QStringLiteral(" JOIN %1 b ON b.id = h.id_mbook AND TRIM(b.name) = %2").arg(t("mbook"), sqlq(c.bookName));
    // Style 6 gets one row for each bill line, which draw() folds back into one memo. A memo
    // without lines gives no row here and so does not appear in that style.
    if (c.style == 6) from += QStringLiteral(" JOIN %1 l ON l.uid = h.uid").arg(t("tdrnl"));

    // BETWEEN takes in both end dates, so a run from one day to the same day gives that day's
    // memos.
    QStringList where = {QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(c.from)), sqlq(dtos(c.to)))};
    if (!firm) where << QStringLiteral("h.id_mbook = ") + QString::number(c.book);
    // The city is compared along with the name because two agents may share a name. In this
    // company's own tables the id settles it.
    if (c.agent)
        where << (firm ? QStringLiteral("TRIM(a.name) = %1 AND TRIM(a.city) = %2").arg(sqlq(c.agentName), sqlq(c.agentCity))
                       : QStringLiteral("h.id_magt = ") + QString::number(c.agentId));
    if (c.party)
        where << (firm ? FirmList::partyMatch(QStringLiteral("m"), c.partyName, c.partyCity) : QStringLiteral("h.id_mas = ") + QString::number(c.partyId));
    if (c.group) where << (firm ? QStringLiteral("TRIM(g.name) = ") + sqlq(c.groupName) : QStringLiteral("g.id = ") + QString::number(c.groupId));
    if (c.branch != -99) where << QStringLiteral("h.id_mbrnch = ") + QString::number(c.branch);
    // A cashrec of NULL counts as zero, so such a memo is not received. Status 1 adds no
    // condition.
    switch (c.status) {
    case 2: where << QStringLiteral("IFNULL(h.cashrec, 0) <> 0"); break;
    case 3: where << memoPendingSql(QStringLiteral("h")); break;
    case 4: where << QStringLiteral("h.iscancel = 1"); break;
    case 5: where << QStringLiteral("h.isset = 1"); break;
    default: break;
    }
    // The sign is tested on amt, while the printed and summed figure is netamt. A memo with an amt
    // of zero shows only under "All".
    if (c.sign == 2) where << QStringLiteral("h.amt > 0");
    else if (c.sign == 3) where << QStringLiteral("h.amt < 0");

    // draw() reads these columns by position, from uid at 0 to bn at 21, so a new column belongs
    // at the end or the numbers there must move too. The last one, lineid, serves only the
    // sorting. Styles other than 6 fill bn and lineid with constants to keep the same shape. The
    // texts go in through one arg() call, which fills all places in a single pass, so a percent
    // sign followed by a digit in a name is not taken for a place.
    return QStringLiteral("SELECT h.uid, h.date AS mdate, h.slno AS mslno, h.netamt, h.cashrec, h.part1amt, h.part2amt, h.iscancel, h.isset, "
                          "h.paidrem, h.remark, h.remarkb, m.name AS pname, m.add1 AS padd1, m.city AS pcity, IFNULL(a.name, '') AS aname, "
                          "IFNULL(a.city, '') AS acity, IFNULL(a.id, 0) AS agt, h.id_mas AS pty, %1 AS fdb, %2 AS fcode, %3 AS bn, %4 AS lineid "
                          "FROM %5 WHERE %6")
        .arg(sqlq(firm ? firm->compdb : QString()), sqlq(firm ? firm->fcode : QString()),
             c.style == 6 ? QStringLiteral("l.bn") : QStringLiteral("''"), c.style == 6 ? QStringLiteral("l.euid") : QStringLiteral("0"), from,
             where.join(QStringLiteral(" AND ")));
}

ReportScreen::Outcome register_sdr::run(bool)
{
    // The flag for viewing is not looked at: either way the report is drawn first and then handed
    // to showDrawn().
    return showDrawn([this](xmlobj& rep) { return draw(rep); });
}

// Draws into the caller's report without going through showDrawn(), and reduces the outcome to a
// yes or no.
bool register_sdr::cells(xmlobj& rep) { return drawnCells(draw(rep)); }

// Works in a fixed sequence: check the style, read the memos, read their bill lines if needed, set
// up the page, then run the loop of the style. A failed read or an empty result returns before the
// page is set up, so rep is still untouched then.
ReportScreen::Outcome register_sdr::draw(xmlobj& rep)
{
    const int style = m_type->value();
    if (style < 1 || style > 7) return Outcome::Failed;
    // Style 6 always reads one agent's memos.
    if (style == 6 && !m_agentTick->isChecked()) m_agentTick->setChecked(true);
    // Taken after the tick above, so that style 6 carries the agent id and name as well as the
    // flag.
    const Choice c = choice();

    QVector<Memo> memos;
    // Turns one row into a memo. In style 6 the rows of a memo arrive one after another, so
    // looking at the last memo is enough: rows for uid 5 with bills 101 and 102 give one Memo with
    // two bills, and netamt is taken once instead of twice. The database is compared too because
    // two firms can use the same uid.
    const auto take = [&](const RawRow& r) {
        const qint64 uid = r.integer(0);
        const QString db = r.text(19);
        if (style == 6 && !memos.isEmpty() && memos.last().uid == uid && memos.last().db == db) {
            memos.last().bills << r.text(21).trimmed();
            return;
        }
        Memo m;
        m.uid = uid;
        m.date = r.text(1).trimmed();
        m.slno = r.integer(2);
        m.netamt = r.decimal(3);
        m.cashrec = r.decimal(4);
        m.part1 = r.decimal(5);
        m.part2 = r.decimal(6);
        m.iscancel = r.integer(7) == 1;
        m.isset = r.integer(8) == 1;
        // Only the texts the style shows are taken from a row.
        if (style == 1) m.paidrem = r.text(9).trimmed();
        if (style == 7) {
            m.remark = r.text(10).trimmed();
            m.remarkb = r.text(11).trimmed();
        }
        m.pname = r.text(12).trimmed();
        if (style == 1 || style == 7) m.padd1 = r.text(13).trimmed();
        m.pcity = r.text(14).trimmed();
        m.aname = r.text(15).trimmed();
        m.acity = r.text(16).trimmed();
        m.agent = r.integer(17);
        m.party = r.integer(18);
        m.db = db;
        m.fcode = r.text(20);
        if (style == 6) m.bills << r.text(21).trimmed();
        // Over several firms the number carries the firm's code, since each firm counts its own
        // memos: code "A" and number 12 give "A/12" in style 2 and "A-12" in styles 1, 3, 4 and 7.
        // Styles 5 and 6 keep the padded bare number even then.
        const QString bare = QString::number(m.slno);
        if (!c.mix || style == 5 || style == 6) m.number = bare.rightJustified(style == 6 ? 6 : 5);
        else m.number = m.fcode + (style == 2 ? u'/' : u'-') + bare;
        memos.append(std::move(m));
    };
    Connection* conn = Connection::get(ctx().compcn);
    if (c.mix) {
        if (!mixFirmUsable()) return Outcome::Failed;
        FirmSet firms;
        QString why;
        // take() and forEachRow() share the one error text, and the second is not tried when the
        // first fails. Each firm gets its own select, but the order is passed once for the rows of
        // the whole set.
        if (!firms.take(mixFirmList(), QString(), {}, &why)
            || !firms.forEachRow(conn, [&](const Firm& f) { return memoSelect(c, &f); }, take, &why, c.order())) {
            msg::error(why, QStringLiteral("ZAV::Error"));
            return Outcome::Failed;
        }
    } else if (!fetchRows(QStringLiteral("SELECT * FROM (%1) u ORDER BY %2").arg(memoSelect(c, nullptr), c.order()), take)) {
        return Outcome::Failed;
    }
    // From here on there is at least one memo, which the loops below may count on.
    if (memos.isEmpty()) return Outcome::Empty;

    // The bill lines of styles 1 and 7, one read a database, in line order.
    QHash<QString, QVector<MemoLineRow>> lines;
    if (style == 1 || style == 7) {
        // The uids are collected by database because each one has its own line table. A database
        // enters the map only together with a uid, so the IN list is never empty. The empty key is
        // this company, whose table needs no prefix.
        QHash<QString, QStringList> uids;
        for (const Memo& m : memos) uids[m.db] << QString::number(m.uid);
        for (auto it = uids.cbegin(); it != uids.cend(); ++it) {
            const QString table = it.key().isEmpty() ? QStringLiteral("tdrnl") : sqlIdent(it.key()) + QStringLiteral(".tdrnl");
            const QString db = it.key();
            if (!fetchRows(QStringLiteral("SELECT uid, bn, bndt, bnamt, recamt1, recamt2, recamt3, recdate1, latedays1, short, interest, amt, "
                                          "avgdays FROM %1 WHERE uid IN (%2) ORDER BY uid, euid")
                               .arg(table, it.value().join(u',')),
                           [&](const RawRow& r) {
                               MemoLineRow l;
                               l.bn = r.text(1).trimmed();
                               l.bndt = r.text(2).trimmed();
                               l.bnamt = r.decimal(3);
                               l.recamt1 = r.decimal(4);
                               l.recamt2 = r.decimal(5);
                               l.recamt3 = r.decimal(6);
                               l.recdate1 = r.text(7).trimmed();
                               l.latedays1 = r.integer(8);
                               l.shortAmt = r.decimal(9);
                               l.interest = r.decimal(10);
                               l.amt = r.decimal(11);
                               l.avgdays = r.decimal(12);
                               // The separator between database and uid keeps joined keys apart:
                               // without it "d1" with 23 and "d12" with 3 would both read "d123".
                               // The lookup by memo further down builds the key in the same way.
                               lines[db + u'\x1f' + QString::number(r.integer(0))].append(std::move(l));
                           }))
                return Outcome::Failed;
        }
    }

    // The page shape of a style. widths and heads must each have cols entries, because the loop
    // that fills the report indexes both up to cols.
    struct Layout {
        int cols, lines;
        bool landscape, autofit;
        QVector<int> widths;
        QStringList heads;
    };
    static const QHash<int, Layout> layouts = {
        {1, {14, 33, true, true, QVector<int>(14, 45),
             {"S.NO", "BILL.NO", "DATE", "BILL AMT", "REC.AMT", "DATE", "DAYS LATE", "SHORT", "INTEREST", "AMOUNT", "DEBIT NOTE",
              "ADJ.AMOUNT", "CANCEL/SET.", "REMARK"}}},
        {2, {7, 48, false, false, {40, 45, 45, 170, 100, 65, 65}, {"S.NO", "DATE", "DR.NO", "PARTY", "CITY", "AMOUNT", "RECEVED"}}},
        {3, {4, 48, false, false, {40, 170, 120, 100}, {"S.NO", "PARTY", "CITY", "AMOUNT"}}},
        {4, {4, 48, false, false, {40, 170, 120, 100}, {"S.NO", "AGENT", "CITY", "AMOUNT"}}},
        {5, {5, 48, false, false, {100, 100, 100, 100, 45}, {"S.NO", "DATE", "DR.NO", "AMOUNT", "RECEVED"}}},
        {6, {4, 48, false, false, {50, 70, 70, 300}, {"S.NO", "DATE", "AMOUNT", "BILL NOS"}}},
        {7, {10, 33, false, true, QVector<int>(10, 45),
             {"S.NO", "BILL.NO", "DATE", "BILL AMT", "REC.AMT", "DATE", "DAYS", "SHORT", "INTEREST", "AMOUNT"}}},
    };
    // The hash is const, so this subscript returns a copy and inserts nothing; the reference keeps
    // that copy alive to the end of the function. The style was checked to lie within 1 to 7, so
    // its entry is found.
    const Layout& lay = layouts[style];
    rep.pgorient = lay.landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    rep.pagelmt = lay.lines;
    rep.nocolums = lay.cols;
    rep.colhdngrows = 1;
    rep.pg_varclear();
    rep.autofitcols = lay.autofit;
    for (int i = 0; i < lay.cols; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(lay.widths[i])});
        rep.colhdng1[i] = lay.heads[i];
    }
    // Starts from the common title and is replaced for styles 3, 4 and 6. Style 3 names agent and
    // party side by side, style 4 has neither, and style 6 leaves out the period because its main
    // heading carries the dates.
    QString subTitle = c.subTitle();
    if (style == 3) {
        subTitle = periodText(PeriodStyle::AsOnDateFromCaps, c.from, c.to) + u' ';
        if (c.agent) subTitle += QStringLiteral(" Agent Wise :") + c.agentName;
        if (c.party) subTitle += c.partyText(QStringLiteral(" Party : "));
        subTitle += c.statusWord();
    } else if (style == 4) {
        subTitle = periodText(PeriodStyle::AsOnDateFromCaps, c.from, c.to) + c.statusWord();
    } else if (style == 6) {
        subTitle = QStringLiteral(" Agent Wise :") + c.agentName + (c.party ? c.partyText(QStringLiteral(" Party : ")) : QString()) + c.statusWord();
    }
    switch (style) {
    case 1: rep.hdng = c.bookName + QStringLiteral(" REGISTER"); break;
    case 3:
    case 4: rep.hdng = c.bookName + QStringLiteral(" SUMMARY "); break;
    case 6: rep.hdng = c.bookName + QStringLiteral(" OF FROM :") + c8toc(dtos(c.from)) + QStringLiteral(" Upto ") + c8toc(dtos(c.to)); break;
    default: rep.hdng = c.bookName + QStringLiteral(" REGISTER"); break;
    }
    rep.hdng1.clear();
    rep.hdng2 = subTitle;
    rep.pg_head();

    // A bold total row (the writer's footer line); a group's total has an empty row after it.
    const auto total = [&rep](const QVector<QPair<int, QVariant>>& cells, bool grandRow = true) {
        // The cells come with column numbers counted from 1, so {11, grand} lands at index 10. The
        // row is emptied first, or values of the last line written through the same buffer would
        // show beside the total.
        rep.clearList(rep.xmlrow1);
        for (const auto& cell : cells) rep.xmlrow1[cell.first - 1] = cell.second;
        rep.nolnprint = 1;
        rep.pg_ftline();
        if (!grandRow) rep.writeLine({});
    };
    const auto received = [](const Memo& m) { return m.cashrec.isZero() ? QString() : QStringLiteral("Yes"); };
    const QString date2 = QStringLiteral("Str_Cell1");
    Decimal grand;
    // Summed ahead from the memos themselves, so each style ends on the same figure however it
    // groups them, and a canceled memo counts like the others.
    for (const Memo& m : memos) grand += m.netamt;

    if (style == 1 || style == 7) {
        // Each memo becomes a block: its own row, the agent row unless the run is for one agent,
        // its bill lines, the totals and remark in style 7, and an empty row. The serial number
        // counts memos, not lines.
        int n = 0;
        for (const Memo& m : memos) {
            QString party = m.pname;
            if (style == 1) {
                if (!m.pcity.isEmpty()) party += QStringLiteral(", ") + m.pcity;
                if (!m.padd1.isEmpty()) party += QStringLiteral(", ") + m.padd1;
            } else {
                if (!m.padd1.isEmpty()) party += QStringLiteral(", ") + m.padd1;
                if (!m.pcity.isEmpty()) party += QStringLiteral(", ") + m.pcity;
            }
            QVariantList row = {serial(++n), analysis::shortDate(m.date), m.number, party};
            QStringList styles = {QString(), QString(), QString(), span(date2, 4, 9)};
            // The six empty cells pass over columns 5 to 10, which belong to the bill lines, so
            // that netamt falls in column 11. Column 12 shows the cash received if there is some
            // and otherwise the two parts together: cashrec 0 with parts 300 and 200 prints 500. A
            // memo both canceled and settled reads as canceled.
            if (style == 1) {
                row << QString() << QString() << QString() << QString() << QString() << QString() << num(m.netamt)
                    << num(m.cashrec.isZero() ? m.part1 + m.part2 : m.cashrec)
                    << (m.iscancel ? QStringLiteral("Canceld") : m.isset ? QStringLiteral("Setteled") : QString()) << m.paidrem;
            }
            rep.writeLine(row, styles);
            if (!c.agent)
                rep.writeLine({QString(), QString(), QString(), QStringLiteral("Agent:") + m.aname},
                              {QString(), QString(), QString(), span(date2, 4, style == 1 ? 7 : 9)});
            // A memo without bill lines gets an empty list, so its block has no line rows and both
            // sums stay zero.
            const QVector<MemoLineRow> own = lines.value(m.db + u'\x1f' + QString::number(m.uid));
            Decimal billSum, recSum;
            for (const MemoLineRow& l : own) {
                const QVariantList cells = {QString(), l.bn, analysis::shortDate(l.bndt), num(l.bnamt), num(l.recamt1), analysis::shortDate(l.recdate1),
                                            l.latedays1 ? QString::number(l.latedays1) : QString(), num(l.shortAmt), num(l.interest), num(l.amt)};
                if (style == 1) rep.writeLine(cells);
                else rep.writeLine(cells, {kLineText, kLineText, kLineText, kLineNum, kLineNum, kLineText, kLineText, kLineNum, kLineNum, kLineNum});
                billSum += l.bnamt;
                // All three receipts of a line go into the sum, while its row shows the first:
                // receipts of 100 and 50 print 100 in the row and add 150. The two sums are
                // printed in style 7 only.
                recSum += l.recamt1 + l.recamt2 + l.recamt3;
            }
            if (style == 7) {
                const QString h = QStringLiteral("Str_Colh1-B"), nb = QStringLiteral("No_Colh1-B");
                // The average days are read from the memo's first line, and left blank if it has
                // none. The amount at the end is the memo's netamt, not a sum over the lines.
                rep.writeLine({QString(), QStringLiteral("Total"), QString(), num(billSum), num(recSum), QString(), QStringLiteral("Avg.D"),
                               own.isEmpty() ? QVariant(QString()) : num(own.first().avgdays), QString(), num(m.netamt)},
                              {h, h, h, nb, nb, h, h, nb, h, nb});
                rep.writeLine({QString(), (m.remark + u' ' + m.remarkb).trimmed()}, {QString(), span(kLineText, 2, 10)});
            }
            rep.writeLine({});
        }
        total(style == 1 ? QVector<QPair<int, QVariant>>{{1, QStringLiteral("Total")}, {11, num(grand)}}
                         : QVector<QPair<int, QVariant>>{{1, QStringLiteral("Total")}, {10, num(grand)}});
        return Outcome::Done;
    }

    if (style == 2 || style == 5) {
        // Style 2 holds agents of the same name and city as one, even from different firms; style
        // 5 goes by id within a database. With no memo before, the answer is no, which opens the
        // first heading.
        const auto sameAgent = [style](const Memo* a, const Memo& b) {
            return a && (style == 2 ? a->aname == b.aname && a->acity == b.acity : a->agent == b.agent && a->db == b.db);
        };
        const auto sameParty = [](const Memo* a, const Memo& b) { return a && a->party == b.party && a->db == b.db; };
        // The cells counted ahead, so that the table is not moved as it grows: a line a memo, a
        // heading, total and empty line an agent, a heading and a total a party (style 5), and
        // the grand total.
        size_t lines = size_t(memos.size()) + 1;
        // This count must follow the writing loop below, so a line added there needs adding here.
        // In style 2, three memos under two agents take 3 + 1 + 2 * 3 = 10 lines, or 70 cells in
        // seven columns. In style 5, two memos of two parties under one agent take 2 + 1 + 3 + 4 =
        // 10 lines, or 50 cells.
        for (int i = 0; i < memos.size(); ++i) {
            const Memo* prev = i ? &memos[i - 1] : nullptr;
            if (!sameAgent(prev, memos[i])) lines += 3;
            if (style == 5 && (!sameAgent(prev, memos[i]) || !sameParty(prev, memos[i]))) lines += 2;
        }
        rep.cell.reserve(rep.cell.size() + lines * size_t(lay.cols));
        // The back half of the table's storage is mapped beside the writing of the front half.
        const CellsMappedAside mapped(rep.cell, rep.cell.size() + (rep.cell.capacity() - rep.cell.size()) / 2);
        // A memo's line is set in place in the line buffer; the other lines are written whole,
        // and the buffer's style codes emptied again after them.
        rep.clearList(rep.xmlrow1);
        rep.clearList(rep.xmlrows1);
        QVariantList& row = rep.xmlrow1;
        // Memos of one day follow one another: their date's text is made once.
        QString date, dateText;
        int n = 0;
        Decimal agentSum, partySum;
        for (int i = 0; i < memos.size(); ++i) {
            const Memo& m = memos[i];
            const Memo* prev = i ? &memos[i - 1] : nullptr;
            const Memo* next = i + 1 < memos.size() ? &memos[i + 1] : nullptr;
            if (!sameAgent(prev, m)) {
                rep.writeLine({QStringLiteral("Agent : ") + m.aname}, {span(kBoldHead, 1, style == 2 ? 6 : 5)});
                rep.clearList(rep.xmlrows1);
            }
            // A new agent opens a new party heading even when the party is the same as before,
            // because the party's sum was closed and reset at the end of the last agent.
            if (style == 5 && (!sameParty(prev, m) || !sameAgent(prev, m))) {
                rep.writeLine({QStringLiteral("Party: ") + m.pname + u',' + m.pcity}, {span(kBoldHead, 1, 5)});
                rep.clearList(rep.xmlrows1);
            }
            // The kept text is only a saving: in an order where dates alternate it is made again
            // at each change and stays right.
            if (!sameText(m.date, date)) {
                date = m.date;
                dateText = analysis::shortDate(m.date);
            }
            // Each column of the layout is set, seven in style 2 and five in style 5, so nothing
            // that an agent total left in this shared row can show through.
            int k = 0;
            row[k++].setValue(serial(++n));
            row[k++].setValue(dateText);
            row[k++].setValue(m.number);
            if (style == 2) {
                row[k++].setValue(m.pname);
                row[k++].setValue(m.pcity);
            }
            row[k++].setValue(m.netamt);
            row[k++].setValue(received(m));
            rep.nolnprint = 1;
            rep.pg_line();
            agentSum += m.netamt;
            partySum += m.netamt;
            // Being true for the last memo, this also guards the test below, which looks at the
            // next memo only when there is one. The party total is written before the agent total:
            // memos of 100 and 50 for one party and 30 for the next give 150, 30 and then 180 for
            // the agent.
            const bool agentEnds = !next || !sameAgent(&m, *next);
            if (style == 5 && (agentEnds || !sameParty(&m, *next))) {
                rep.writeLine({QString(), QString(), QStringLiteral("Party Total"), num(partySum)},
                              {QString(), QString(), QString(), QStringLiteral("No_Colh2-B")});
                rep.clearList(rep.xmlrows1);
                partySum = Decimal();
            }
            if (agentEnds) {
                total(style == 2 ? QVector<QPair<int, QVariant>>{{4, QStringLiteral("Agent Total")}, {6, num(agentSum)}}
                                 : QVector<QPair<int, QVariant>>{{3, QStringLiteral("Agent Total")}, {4, num(agentSum)}},
                      false);
                agentSum = Decimal();
            }
        }
        total(style == 2 ? QVector<QPair<int, QVariant>>{{1, QStringLiteral("Total Due")}, {7, num(grand)}}
                         : QVector<QPair<int, QVariant>>{{2, QStringLiteral("Total")}, {5, num(grand)}});
        return Outcome::Done;
    }

    if (style == 3 || style == 4) {
        // The memos summed by group in the order their first memo came.
        struct Group {
            // key tells the rows apart and agentKey tells where the agent's heading and total go
            // in style 3. name and city are the agent's in style 4 and the party's in style 3.
            QString key, agentKey, name, city, aname;
            Decimal sum;
        };
        QVector<Group> groups;
        // Maps a key to its position in groups. Positions stay valid when the vector grows, which
        // pointers to its elements would not.
        QHash<QString, int> at;
        for (const Memo& m : memos) {
            // Over several firms style 3 joins agents by name and city and parties by partyKey(),
            // as ids do not match between firms. Style 4 keeps database and id, so an agent found
            // in two firms makes two rows there.
            const QString agentKey = c.mix ? m.aname + u'\x1f' + m.acity : m.db + u'\x1f' + QString::number(m.agent);
            QString key;
            if (style == 4) key = m.db + u'\x1f' + QString::number(m.agent);
            else key = agentKey + u'\x1f' + (c.mix ? FirmList::partyKey(m.pname, m.pcity) : QString::number(m.party));
            auto it = at.constFind(key);
            if (it == at.constEnd()) {
                // The size before the append is the index the new group gets, so the insert has to
                // come first.
                it = at.insert(key, int(groups.size()));
                groups.append({key, agentKey, style == 4 ? m.aname : m.pname, style == 4 ? m.acity : m.pcity, m.aname, Decimal()});
            }
            groups[*it].sum += m.netamt;
        }
        if (style == 4) {
            int n = 0;
            for (const Group& g : groups) rep.writeLine({serial(++n), g.name, g.city, num(g.sum)});
        } else {
            // A group's agent's rows follow one another: the memos came ordered by agent.
            Decimal agentSum;
            int n = 0;
            for (int i = 0; i < groups.size(); ++i) {
                const Group& g = groups[i];
                if (!i || groups[i - 1].agentKey != g.agentKey) {
                    rep.writeLine({QStringLiteral("Agent : ") + g.aname}, {span(kBoldHead, 1, 4)});
                    // Parties are numbered from 1 again under each agent, unlike style 4, which
                    // numbers straight through.
                    n = 0;
                }
                rep.writeLine({serial(++n), g.name, g.city, num(g.sum)});
                agentSum += g.sum;
                // The test for the last group comes first, so the one after it is not read at the
                // end of the list.
                if (i + 1 == groups.size() || groups[i + 1].agentKey != g.agentKey) {
                    total({{2, QStringLiteral("Agent Total")}, {4, num(agentSum)}}, false);
                    agentSum = Decimal();
                }
            }
        }
        total({{1, QStringLiteral("Total")}, {4, num(grand)}});
        return Outcome::Done;
    }

    // Style 6: one row a memo with its bill numbers, party by party.
    Decimal partySum;
    for (int i = 0; i < memos.size(); ++i) {
        const Memo& m = memos[i];
        // Parties are compared by name and city instead of id, so the memos of one party in
        // several firms come under one heading and one total.
        const auto sameParty = [](const Memo* a, const Memo& b) { return a && a->pname == b.pname && a->pcity == b.pcity; };
        if (!sameParty(i ? &memos[i - 1] : nullptr, m))
            rep.writeLine({QStringLiteral("Party : ") + m.pname + u',' + m.pcity}, {span(kBoldHead, 1, 4)});
        QString bills;
        // Each number is followed by a comma and a space, the last one too: bills 101 and 102
        // print as "101, 102, ".
        for (const QString& b : m.bills) bills += b + QStringLiteral(", ");
        // The first column holds the memo's own number here, not a running count as in the other
        // styles.
        rep.writeLine({m.number, analysis::longDate(m.date), num(m.netamt), bills});
        partySum += m.netamt;
        if (i + 1 == memos.size() || !sameParty(&m, memos[i + 1])) {
            total({{2, QStringLiteral("Party Total")}, {3, num(partySum)}}, false);
            partySum = Decimal();
        }
    }
    total({{1, QStringLiteral("Total")}, {3, num(grand)}});
    return Outcome::Done;
}

void registerMemoRegister()
{
    // The factory makes a new screen on each call and hands its ownership to the caller.
    registerScreen(QStringLiteral("forms\\invr\\register_sdr"), [] { return std::unique_ptr<QDialog>(new register_sdr); });
}
