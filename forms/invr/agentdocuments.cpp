/*
 * Gathers from the company database what agent statements and commission statements are built on,
 * and answers lookups on it from memory. AgentDocuments::read loads the bills of the chosen
 * agents, then the olgr rows of the parties found there, then the whole journal vouchers those
 * rows point to. It indexes the rows by party and by bill, so later lookups run no SQL. Journal
 * questions go from a row to its voucher and on to the voucher's lines. CommissionDocuments does a
 * smaller, separate read of invoices and credit notes with amounts per commission rate. The SQL
 * builders and the row readers are tied by column position, so a changed SELECT list needs the
 * matching reader changed too.
 */
#include "agentdocuments.h"
#include "connection.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"

namespace {

// Ids 3 and 7 give "3,7". An empty list gives "0", because IN () is not valid SQL; the query still
// runs and matches just rows whose id is 0.
QString idList(const QList<qint64>& ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (qint64 id : ids) out << QString::number(id);
    return out.isEmpty() ? QStringLiteral("0") : out.join(u',');
}

// Decides whose agent counts: the one on the party's master record or the one stored on the
// document itself. The first choice names alias m, so a query using this must join mas as m.
QString agentColumn(const StatementInputs& in, const QString& doc)
{
    return in.agentFromMaster ? QStringLiteral("m.id_magt") : doc + QStringLiteral(".id_magt");
}

// "Only Opening Bal" takes bills of any date up to the period's end; their rows decide.
QString billPeriod(const StatementInputs& in, bool onlyOpening)
{
    return onlyOpening ? QStringLiteral("h.date <= %1").arg(sqlq(in.cto()))
                       : QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(in.cfrom()), sqlq(in.cto()));
}

// A negative result from forEachRow is the failure signal; a query that finds no rows is a
// success. The error pointer may be null.
bool each(Connection* c, const QString& sql, QString* error, const std::function<void(const RawRow&)>& row)
{
    if (c->forEachRow(sql, row) >= 0) return true;
    if (error) *error = c->lastError();
    return false;
}

// Texts that repeat from row to row (a party's name, a bill's number on its rows) kept once:
// a column's text equal to the last one read shares its storage.
class LastText {
public:
    // The reference points at a member that the next call may overwrite, so copy it before reading
    // another row. Only one text is remembered, so each column needs its own instance, and an
    // instance must be given the same trim value throughout, since the cached value was made with
    // it.
    const QString& of(const RawRow& r, unsigned i, bool trim)
    {
        if (r.isNull(i)) {
            m_raw = m_value = QString();
            return m_value;
        }
        // The comparison is with the untrimmed text: a trimmed value would never match a column
        // that has padding, and nothing would be shared.
        if (!sameAscii(m_raw, r.values[i], r.lengths[i])) {
            m_raw = r.text(i);
            m_value = trim ? m_raw.trimmed() : m_raw;
        }
        return m_value;
    }

private:
    static bool sameAscii(const QString& s, const char* p, unsigned long n)
    {
        // Length in bytes equals length in UTF-16 units only for plain ASCII, so this test is
        // cheap and the loop below settles the rest. A byte of 0x80 or above counts as different,
        // which sends such texts through r.text() again each time.
        if (s.isNull() || qsizetype(n) != s.size()) return false;
        const char16_t* q = reinterpret_cast<const char16_t*>(s.constData());
        for (unsigned long k = 0; k < n; ++k)
            if (q[k] != char16_t(static_cast<unsigned char>(p[k])) || static_cast<unsigned char>(p[k]) >= 0x80) return false;
        return true;
    }
    QString m_raw, m_value;
};

// Stored 8-digit dates, a few hundred of them a run: each text made once.
class DateTexts {
public:
    // Text of exactly eight digits is looked up by its number: "20240315" becomes key 20240315.
    // The largest key, 99999999, fits in 32 bits, and with the length fixed, two different texts
    // cannot share a key. Null or differently shaped values bypass the cache.
    QString of(const RawRow& r, unsigned i)
    {
        const char* p = r.values[i];
        if (!p || r.lengths[i] != 8) return r.text(i);
        quint32 key = 0;
        for (int k = 0; k < 8; ++k) {
            if (p[k] < '0' || p[k] > '9') return r.text(i);
            key = key * 10 + quint32(p[k] - '0');
        }
        auto it = m_seen.constFind(key);
        if (it == m_seen.constEnd()) it = m_seen.insert(key, r.text(i));
        return *it;
    }

private:
    QHash<quint32, QString> m_seen;
};

// A row's key (date, then number, both exactly) before the given one.
bool billBefore(const OutstandingRow& o, const QString& bndt, const QString& bn)
{
    if (const int c = QString::compare(o.bndt, bndt)) return c < 0;
    return QString::compare(o.bn, bn) < 0;
}

} // namespace

// Both halves of the union must supply the same 17 columns in the same order, as read() takes them
// by position. The inner join on mas leaves out bills whose party has no master record.
QString AgentDocuments::billsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool onlyOpening)
{
    const QString ids = agentIdList(agents);
    const QString period = billPeriod(in, onlyOpening);
    QString sql = QStringLiteral("SELECT %1 AS agt, h.id_mas, m.name, m.city, TRIM(h.bn) AS bn, h.date AS bndt, h.netamt, h.uid, "
                                 "h.amt, h.lstamt, h.roamt, h.wcessamt, h.date, m.trdisc, m.agtcomm, m.lfno, h.city FROM tslsh h JOIN mas m ON m.id = h.id_mas "
                                 "WHERE %1 IN (%2) AND %3")
                      .arg(agentColumn(in, QStringLiteral("h")), ids, period);
    // Opening documents have no invoice behind them, so they come from olgr, with the period not
    // applied. Their amounts are stored negative and turned round here: -500 becomes a net of 500,
    // with goods, tax, rounding and cess all 0.
    if (in.openingBalance)
        sql += QStringLiteral(" UNION ALL SELECT %1, o.id_mas, m.name, m.city, TRIM(o.bn), o.bndt, -o.amt, o.uid, 0, 0, 0, 0, o.bndt, "
                              "m.trdisc, m.agtcomm, m.lfno, m.city FROM olgr o JOIN mas m ON m.id = o.id_mas WHERE %1 IN (%2) AND o.uid = %3 AND o.amt < 0")
                   .arg(agentColumn(in, QStringLiteral("o")), ids, QString::number(kOpeningDocument));
    // id_mas after name keeps two parties of the same name apart. Grouping by party also puts
    // equal names and cities on neighbouring rows, which is what LastText profits from.
    return sql + QStringLiteral(" ORDER BY agt, name, id_mas, bndt, bn");
}

// Gives two sums per bill, first the lines with sn 1, then those with sn 0; a line with another sn
// adds to neither. A bill without lines gets no row. mas is joined because the agent column may be
// m.id_magt.
QString AgentDocuments::lineSumsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool onlyOpening)
{
    return QStringLiteral("SELECT l.uid, SUM(CASE WHEN l.sn = 1 THEN l.amt ELSE 0 END), SUM(CASE WHEN l.sn = 0 THEN l.amt ELSE 0 END) "
                          "FROM tslsh h JOIN mas m ON m.id = h.id_mas JOIN tslsl l ON l.uid = h.uid "
                          "WHERE %1 IN (%2) AND %3 GROUP BY l.uid ORDER BY l.uid")
        .arg(agentColumn(in, QStringLiteral("h")), agentIdList(agents), billPeriod(in, onlyOpening));
}

// Columns 0 to 12 are fixed. With remarks, 15 more follow in blocks of five: amounts at 13 to 17,
// accounts at 18 to 22, remarks at 23 to 27. Sorting by id_mas first is essential, because read()
// records each party as one unbroken range of rows. With agentRows, rows of parties outside the
// list come in as well when they carry one of the agents.
QString AgentDocuments::outstandingSql(const QList<qint64>& parties, const AgentReadExtras& extras, const QVector<StatementAgent>& agents)
{
    const QString remarks = extras.remarks ? QStringLiteral(", adjamta, adjamtb, adjamtc, adjamtd, adjamte, id_mas_adja, id_mas_adjb, "
                                                            "id_mas_adjc, id_mas_adjd, id_mas_adje, adjrema, adjremb, adjremc, adjremd, adjreme")
                                           : QString();
    const QString who = extras.agentRows ? QStringLiteral("id_mas IN (%1) OR id_magt IN (%2)").arg(idList(parties), agentIdList(agents))
                                         : QStringLiteral("id_mas IN (%1)").arg(idList(parties));
    return QStringLiteral("SELECT id_mas, bn, bndt, date, amt, intr, disc, tds, bcomm, id_mbook, uid, id_magt, sretadj%1 "
                          "FROM olgr WHERE %2 ORDER BY id_mas, bndt, bn, idxkey, euid")
        .arg(remarks, who);
}

// A bill can have several matching rows. The order by c.id matters, because read() keeps the first
// one it meets for each uid.
QString AgentDocuments::billDiscountSql(const QList<qint64>& uids)
{
    return QStringLiteral("SELECT c.uid, c.bvalue FROM tslshcalc c JOIN mbillsnd s ON s.id = c.id_mbillsnd "
                          "WHERE s.trantype = 1 AND s.linkmasdisc = 1 AND c.uid IN (%1) ORDER BY c.uid, c.id")
        .arg(idList(uids));
}

// i is a position in m_rows, and gap separates one adjustment from the next. A row without
// adjustments gives an empty text, as does every row when read() ran without extras.remarks.
QString AgentDocuments::remark(int i, const QString& gap) const
{
    QStringList out;
    for (const Adjustment& a : m_adjustments.value(i))
        out << QStringLiteral("(") + a.amt.toString(2) + QStringLiteral(") ") + m_accountNames.value(a.account) + QStringLiteral(", ") + a.remark;
    return out.join(gap);
}

QString AgentDocuments::journalSql(const QList<qint64>& euids)
{
    return QStringLiteral("SELECT uid, euid, id_mas, amt FROM tjll WHERE uid IN (SELECT uid FROM tjll WHERE euid IN (%1)) "
                          "ORDER BY uid, euid")
        .arg(idList(euids));
}

// Each call first empties the object, so nothing from an earlier run remains. After a false return
// the object may be partly filled and should not be used. The steps build on one another: bills
// and returns decide the parties, parties decide the olgr rows, and those rows decide the
// vouchers.
bool AgentDocuments::read(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, QString* error, bool onlyOpening,
                          const AgentReadExtras& extras)
{
    *this = AgentDocuments();
    if (!c) {
        if (error) *error = QStringLiteral("no company connection");
        return false;
    }
    if (!readBookSet(c, BookKind::SalesInvoices, &m_sales, error) || !readBookSet(c, BookKind::CreditNotes, &m_credits, error) ||
        !readBookSet(c, BookKind::Journals, &m_journals, error))
        return false;
    // No sales book at all is a valid, empty result and not an error.
    if (m_sales.isEmpty()) return true;
    // A setting that is missing, zero or not a number converts to 0 and is skipped; otherwise
    // journal lines with account 0 would pass as discount lines.
    for (const char* name : {"cddisc", "cddiscr"})
        if (const qint64 id = setting(QString::fromLatin1(name)).toInt()) m_discAccounts.insert(id);
    for (const char* name : {"cdintr", "cdintrp"})
        if (const qint64 id = setting(QString::fromLatin1(name)).toInt()) m_intrAccounts.insert(id);

    QSet<qint64> partySet;
    QList<qint64> parties;
    DateTexts dates;
    LastText name, city, bn;
    if (!each(c, billsSql(in, agents, onlyOpening), error, [&](const RawRow& r) {
            AgentBill b;
            b.agent = r.integer(0);
            b.party = r.integer(1);
            b.name = name.of(r, 2, false);
            b.city = city.of(r, 3, false);
            b.bn = r.text(4).trimmed();
            b.bndt = dates.of(r, 5);
            b.net = r.decimal(6);
            b.uid = r.integer(7);
            b.goods = r.decimal(8);
            b.tax = r.decimal(9);
            b.rounding = r.decimal(10);
            b.cess = r.decimal(11);
            b.date = r.text(12);
            b.partyTrdisc = r.decimal(13);
            b.partyComm = r.decimal(14);
            b.lfno = r.text(15).trimmed();
            b.billCity = r.text(16);
            // The set makes each party enter the list once, however many bills it has; the first
            // bill's name is the one kept.
            if (!partySet.contains(b.party)) {
                partySet.insert(b.party);
                parties << b.party;
                m_partyNames.insert(b.party, b.name);
            }
            // std::move is only a cast here and the contents move inside append, so b.agent can
            // still be read for the key.
            m_bills[b.agent].append(std::move(b));
            ++m_billCount;
        }))
        return false;
    // Without a single bill the read ends here, and neither returns nor olgr rows are fetched,
    // whatever extras asks for.
    if (parties.isEmpty()) return true;
    if (extras.billDiscounts) {
        QList<qint64> uids;
        for (const QVector<AgentBill>& list : std::as_const(m_bills))
            for (const AgentBill& b : list) uids << b.uid;
        std::sort(uids.begin(), uids.end());
        if (!each(c, billDiscountSql(uids), error, [&](const RawRow& r) {
                // The first row per uid wins, which by the query's order is the one with the
                // lowest tslshcalc id.
                if (!m_billDiscount.contains(r.integer(0))) m_billDiscount.insert(r.integer(0), r.decimal(1));
            }))
            return false;
    }
    // Returns have to be read before the olgr query: a party that has a return but no bill is
    // added to the list here, and its rows would otherwise be missed.
    if (extras.returns) {
        if (!readReturnDocuments(c, in, agents, error)) return false;
        for (const ReturnDocument& d : std::as_const(m_returns))
            if (!partySet.contains(d.party)) {
                partySet.insert(d.party);
                parties << d.party;
                m_partyNames.insert(d.party, d.name);
            }
    }
    if (!each(c, lineSumsSql(in, agents, onlyOpening), error, [&](const RawRow& r) { m_lineSums.insert(r.integer(0), {r.decimal(1), r.decimal(2)}); }))
        return false;
    std::sort(parties.begin(), parties.end());
    QSet<qint64> adjustmentAccounts;
    if (!each(c, outstandingSql(parties, extras, agents), error, [&](const RawRow& r) {
            OutstandingRow o;
            o.party = r.integer(0);
            o.bn = bn.of(r, 1, true);
            o.bndt = dates.of(r, 2);
            o.date = dates.of(r, 3);
            o.amt = r.decimal(4);
            o.intr = r.decimal(5);
            o.disc = r.decimal(6);
            o.tds = r.decimal(7);
            o.bcomm = r.decimal(8);
            o.book = r.integer(9);
            o.uid = r.integer(10);
            o.agent = r.integer(11);
            o.sretadj = r.decimal(12);
            if (extras.remarks)
                for (unsigned k = 0; k < 5; ++k) {
                    // The five slots sit in three parallel blocks: slot k = 2 reads columns 15, 20
                    // and 25. A zero amount marks the slot as unused, and its account and remark
                    // are dropped with it.
                    const Decimal amt = r.decimal(13 + k);
                    if (amt.isZero()) continue;
                    const qint64 account = r.integer(18 + k);
                    adjustmentAccounts.insert(account);
                    // The key is the index this row is about to get, so the append to m_rows must
                    // come after this loop.
                    m_adjustments[int(m_rows.size())].append({amt, account, r.text(23 + k)});
                }
            m_rows.append(std::move(o));
        }))
        return false;
    QList<qint64> euids;
    m_byBill.resize(size_t(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const OutstandingRow& o = m_rows[i];
        // Ranges are half open. If party 12 fills rows 0 to 2, its entry starts as {0, 1} and
        // grows to {0, 3}. This holds only because the query returns a party's rows together.
        auto range = m_partyRange.find(o.party);
        if (range == m_partyRange.end()) m_partyRange.insert(o.party, {i, i + 1});
        else range->second = i + 1;
        m_byBill[size_t(i)] = i;
        // Several rows can share a book and uid; the earliest in query order stands for the
        // document.
        if (!m_firstOfDocument.contains(qMakePair(o.book, o.uid))) m_firstOfDocument.insert(qMakePair(o.book, o.uid), i);
        // On a journal row, uid holds the id of the journal line (tjll.euid), not of the voucher,
        // which is why it is looked up as such below.
        if (m_journals.contains(o.book)) euids << o.uid;
    }
    // The database sorts by its own collation, which may differ from billBefore, and the binary
    // search in billRows needs exactly billBefore's order. Only the index m_byBill is rearranged,
    // each party within its own range, so positions in m_rows stay valid. The sort is stable to
    // keep the rows of one bill in their stored order.
    for (const QPair<int, int>& range : std::as_const(m_partyRange))
        std::stable_sort(m_byBill.begin() + range.first, m_byBill.begin() + range.second,
                         [this](int a, int b) { return billBefore(m_rows[a], m_rows[b].bndt, m_rows[b].bn); });
    if (extras.agentRows) {
        QList<qint64> others;
        // Rows of a party are adjacent, so comparing with the last id added is enough to avoid
        // duplicates.
        for (const OutstandingRow& o : std::as_const(m_rows))
            if (!m_partyNames.contains(o.party) && (others.isEmpty() || others.back() != o.party)) others << o.party;
        if (!others.isEmpty() && !each(c, QStringLiteral("SELECT id, name FROM mas WHERE id IN (%1)").arg(idList(others)), error,
                                       [&](const RawRow& r) { m_partyNames.insert(r.integer(0), r.text(1)); }))
            return false;
    }
    if (!adjustmentAccounts.isEmpty()) {
        QList<qint64> ids(adjustmentAccounts.begin(), adjustmentAccounts.end());
        std::sort(ids.begin(), ids.end());
        if (!each(c, QStringLiteral("SELECT id, name FROM mas WHERE id IN (%1)").arg(idList(ids)), error,
                  [&](const RawRow& r) { m_accountNames.insert(r.integer(0), r.text(1).trimmed()); }))
            return false;
    }
    if (euids.isEmpty()) return true;
    std::sort(euids.begin(), euids.end());
    euids.erase(std::unique(euids.begin(), euids.end()), euids.end());
    // Lines arrive by voucher and then euid, and that order decides which line discount() finds
    // first. Every line is mapped to its voucher, not just those that were asked for.
    return each(c, journalSql(euids), error, [&](const RawRow& r) {
        AgentJournalLine l;
        l.voucher = r.integer(0);
        l.euid = r.integer(1);
        l.account = r.integer(2);
        l.amt = r.decimal(3);
        m_voucherOf.insert(l.euid, l.voucher);
        m_vouchers[l.voucher].append(l);
    });
}

// Returns positions in m_rows, in stored order, for one bill of one party. The span points into
// m_byBill and is valid only until the next read(). The number is trimmed to match the stored
// ones, while the date must match exactly. An unknown party or bill gives an empty span.
std::span<const int> AgentDocuments::billRows(qint64 party, const QString& bn, const QString& bndt) const
{
    const auto range = m_partyRange.constFind(party);
    if (range == m_partyRange.constEnd()) return {};
    const QString key = bn.trimmed();
    const auto from = m_byBill.begin() + range->first, to = m_byBill.begin() + range->second;
    // The search target is the captured date and number; the 0 is a placeholder that the
    // comparison ignores.
    const auto first = std::lower_bound(from, to, 0, [&](int a, int) { return billBefore(m_rows[a], bndt, key); });
    auto last = first;
    while (last != to && m_rows[*last].bndt == bndt && m_rows[*last].bn == key) ++last;
    // With a party range of {4, 9} and matches at positions 6 and 7, the span starts at offset 6
    // and has length 2.
    return {m_byBill.data() + (first - m_byBill.begin()), size_t(last - first)};
}

// An agent without bills gets a shared empty list, so the returned reference is valid in that case
// too.
const QVector<AgentBill>& AgentDocuments::bills(qint64 agent) const
{
    static const QVector<AgentBill> none;
    const auto it = m_bills.constFind(agent);
    return it == m_bills.constEnd() ? none : *it;
}

// The pointers lead into m_rows and dangle once read() runs again. The order is that of the olgr
// query, not the one used by billRows.
QVector<const OutstandingRow*> AgentDocuments::partyRows(qint64 party) const
{
    QVector<const OutstandingRow*> out;
    const auto range = m_partyRange.value(party, {0, 0});
    for (int i = range.first; i < range.second; ++i) out.append(&m_rows[i]);
    return out;
}

bool AgentDocuments::isDiscount(qint64 voucher) const
{
    for (const AgentJournalLine& l : m_vouchers.value(voucher))
        if (m_discAccounts.contains(l.account)) return true;
    return false;
}

// Takes the first line on a discount account and drops its sign, so -120 and 120 both give 120.
// Further discount lines in the voucher are not added. A voucher without such a line, or an
// unknown one, gives zero.
Decimal AgentDocuments::discount(qint64 voucher) const
{
    for (const AgentJournalLine& l : m_vouchers.value(voucher))
        if (m_discAccounts.contains(l.account)) return l.amt < Decimal() ? -l.amt : l.amt;
    return {};
}

// Joins two sources into one list: credit notes from books coded SCR, and purchases from PUR books
// of bktype 1 whose party belongs to a scheme of schtype 1. Both halves must keep the same 14
// columns. The agent of the document and the agent of the party's master record are both returned,
// leaving the choice to the caller.
QString AgentDocuments::returnsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, const QList<qint64>& parties)
{
    // A document qualifies by its party or by its own agent. The brackets keep the period applied
    // to both cases, since AND binds tighter than OR.
    const auto who = [&](const char* d) {
        const QString t = QString::fromLatin1(d);
        return QStringLiteral("(%1.id_mas IN (%2) OR %1.id_magt IN (%3)) AND %1.date BETWEEN %4 AND %5")
            .arg(t, idList(parties), agentIdList(agents), sqlq(in.cfrom()), sqlq(in.cto()));
    };
    return QStringLiteral("SELECT 1 AS kind, w.uid, w.id_mas, w.id_magt, w.id_mbook, w.uid, m.name, m.city, TRIM(w.bn), w.date, w.netamt, "
                          "w.lstamt, w.roamt, m.id_magt FROM twslh w JOIN mas m ON m.id = w.id_mas JOIN mbook b ON b.id = w.id_mbook "
                          "WHERE b.book = 'SCR' AND %1 UNION ALL SELECT 2, p.uid, p.id_mas, p.id_magt, p.id_mbook, p.uid, m.name, m.city, "
                          "TRIM(p.bn), p.date, p.netamt, p.lstamt, p.roamt, m.id_magt FROM tpurh p JOIN mas m ON m.id = p.id_mas "
                          "JOIN msch s ON s.id = m.id_msch JOIN mbook b ON b.id = p.id_mbook WHERE b.book = 'PUR' AND b.bktype = 1 "
                          "AND s.schtype = 1 AND %2 ORDER BY 1, 2, 5")
        .arg(who("w"), who("p"));
}

// Call it after read(): the parties come from the loaded bills, and the notes step uses the loaded
// rows and the credit note books. With notes set, it also fetches the net amount of each credit
// note that has a positive olgr row.
bool AgentDocuments::readReturns(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, bool notes, QString* error)
{
    if (!readReturnDocuments(c, in, agents, error)) return false;
    if (!notes) return true;
    QList<qint64> uids;
    for (const OutstandingRow& o : std::as_const(m_rows))
        if (m_credits.contains(o.book) && o.amt > Decimal()) uids << o.uid;
    if (uids.isEmpty()) return true;
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    return each(c, QStringLiteral("SELECT uid, netamt FROM twslh WHERE uid IN (%1) ORDER BY uid, id_mbook").arg(idList(uids)), error,
                [&](const RawRow& r) {
                    // A uid may occur in more than one book; the query's order makes the lowest
                    // book id win.
                    if (!m_noteNet.contains(r.integer(0))) m_noteNet.insert(r.integer(0), r.decimal(1));
                });
}

// Also run from read() when returns are requested, so the earlier results are cleared first to
// keep a second call from doubling them. Besides the returns it fills the book codes and
// m_sliCoded, which keepOpenAtStart depends on.
bool AgentDocuments::readReturnDocuments(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, QString* error)
{
    m_returns.clear();
    m_noteNet.clear();
    m_greyPurchases = BookSet();
    m_sliCoded = BookSet();
    // A null notpost counts as 0, so such a PUR book of bktype 1 is still included in
    // m_greyPurchases.
    if (!each(c, QStringLiteral("SELECT id, book, IFNULL(notpost, 0), bktype FROM mbook ORDER BY id"), error, [&](const RawRow& r) {
            const QString code = r.text(1);
            m_bookCodes.insert(r.integer(0), code.trimmed());
            if (code == QLatin1String("SLI")) m_sliCoded.ids << r.integer(0);
            if (code == QLatin1String("PUR") && r.integer(3) == 1 && r.integer(2) == 0) m_greyPurchases.ids << r.integer(0);
        }))
        return false;
    QList<qint64> parties;
    for (const QVector<AgentBill>& list : std::as_const(m_bills))
        for (const AgentBill& b : list) parties << b.party;
    std::sort(parties.begin(), parties.end());
    parties.erase(std::unique(parties.begin(), parties.end()), parties.end());
    return each(c, returnsSql(in, agents, parties), error, [&](const RawRow& r) {
            ReturnDocument d;
            d.party = r.integer(2);
            d.agent = r.integer(3);
            d.book = r.integer(4);
            d.uid = r.integer(5);
            d.name = r.text(6);
            d.city = r.text(7);
            d.bn = r.text(8);
            d.date = r.text(9);
            d.net = r.decimal(10);
            d.tax = r.decimal(11);
            d.rounding = r.decimal(12);
            d.partyAgent = r.integer(13);
            m_returns.append(std::move(d));
        });
}

// Keeps only the bills that still had a balance before start. If a bill's earlier rows settle as
// -1000 and 400, the sum is -600 and it stays; with -1000 and 1000 it goes. Opening documents
// always stay. readReturnDocuments must have run before, because with m_sliCoded empty no other
// bill would be kept. start is compared as text and so must have the form of the stored dates.
void AgentDocuments::keepOpenAtStart(const QString& start)
{
    QSet<qint64> open;
    // A bill's rows lie together in its party's ordered range, in their stored order.
    for (size_t k = 0; k < m_byBill.size();) {
        const OutstandingRow& first = m_rows[m_byBill[k]];
        const OutstandingRow* head = nullptr;
        Decimal sum;
        // The inner loop begins on the row that set the key, so it always advances at least once
        // and the outer loop ends.
        for (; k < m_byBill.size(); ++k) {
            const OutstandingRow& o = m_rows[m_byBill[k]];
            if (o.party != first.party || o.bndt != first.bndt || o.bn != first.bn) break;
            // Rows of one bill are not sorted by date, so a later row is passed over and the scan
            // goes on.
            if (o.date >= start) continue;
            if (!head) head = &o;
            sum += o.settles();
        }
        if (head && !sum.isZero() && m_sliCoded.contains(head->book)) open.insert(head->uid);
    }
    for (QVector<AgentBill>& list : m_bills)
        list.erase(std::remove_if(list.begin(), list.end(), [&](const AgentBill& b) { return b.uid == kOpeningDocument ? false : !open.contains(b.uid); }),
                   list.end());
}

// Adds up all interest lines with their signs, unlike discount(): 50 and -20 give 30.
Decimal AgentDocuments::interest(qint64 voucher) const
{
    Decimal sum;
    for (const AgentJournalLine& l : m_vouchers.value(voucher))
        if (m_intrAccounts.contains(l.account)) sum += l.amt;
    return sum;
}

namespace {

// Builds keys such as "1/12/345". The kind is needed because an invoice and a credit note may
// share book and uid numbers, and the slashes keep 1, 12 apart from 11, 2.
QString groupKey(int kind, qint64 book, qint64 uid) { return QString::number(kind) + u'/' + QString::number(book) + u'/' + QString::number(uid); }

QString billsWhere(const StatementInputs& in, const QVector<StatementAgent>& agents, const QString& doc)
{
    return QStringLiteral("%1 IN (%2) AND %3.date BETWEEN %4 AND %5")
        .arg(agentColumn(in, doc), agentIdList(agents), doc, sqlq(in.cfrom()), sqlq(in.cto()));
}

} // namespace

// Invoices are kind 1 and carry their full net with goods, tax and rounding beside it. Credit
// notes are kind 2 and carry a negative net without tax and rounding: 1180 with 180 tax and no
// rounding becomes -1000. Sorting by kind puts a party's invoices ahead of its notes.
QString CommissionDocuments::documentsSql(const StatementInputs& in, const QVector<StatementAgent>& agents, bool everyNote)
{
    // Either text ends where a condition must follow, so the agent and period condition can be
    // placed directly after it.
    const QString notes = everyNote ? QStringLiteral("WHERE") : QStringLiteral("JOIN mbook b ON b.id = w.id_mbook WHERE b.book = 'SCR' AND");
    return QStringLiteral("SELECT %1 AS agt, h.id_mas, m.name, m.city, 1 AS kind, TRIM(h.bn) AS bn, h.date, h.id_mbook, h.uid, h.amt, h.lstamt, "
                          "h.roamt, h.netamt, m.trdisc, m.invdisc, m.agtcomm FROM tslsh h JOIN mas m ON m.id = h.id_mas WHERE %2 "
                          "UNION ALL SELECT %3, w.id_mas, m.name, m.city, 2, TRIM(w.bn), w.date, w.id_mbook, w.uid, 0, 0, 0, "
                          "-(w.netamt - w.lstamt - w.roamt), m.trdisc, m.invdisc, m.agtcomm FROM twslh w JOIN mas m ON m.id = w.id_mas "
                          "%5 %4 ORDER BY agt, name, id_mas, kind, date, bn")
        .arg(agentColumn(in, QStringLiteral("h")), billsWhere(in, agents, QStringLiteral("h")), agentColumn(in, QStringLiteral("w")),
             billsWhere(in, agents, QStringLiteral("w")), notes);
}

// Splits each document's line amounts by the commission rate of the product, negated for credit
// notes so that they reduce the rate's total. The kinds 1 and 2 must agree with documentsSql,
// because groups() finds its entries by them. Notes are taken from SCR books only, even when the
// documents were read with everyNote.
QString CommissionDocuments::groupsSql(const StatementInputs& in, const QVector<StatementAgent>& agents)
{
    return QStringLiteral("SELECT 1 AS kind, h.id_mbook, h.uid, p.comm, SUM(l.amt + l.adl) FROM tslsh h JOIN mas m ON m.id = h.id_mas "
                          "JOIN tslsl l ON l.uid = h.uid AND l.id_mbook = h.id_mbook JOIN mprd p ON p.id = l.id_mprd WHERE %1 "
                          "GROUP BY h.id_mbook, h.uid, p.comm UNION ALL SELECT 2, w.id_mbook, w.uid, p.comm, -SUM(l.amt + l.adl) "
                          "FROM twslh w JOIN mas m ON m.id = w.id_mas JOIN mbook b ON b.id = w.id_mbook "
                          "JOIN twsll l ON l.uid = w.uid AND l.id_mbook = w.id_mbook JOIN mprd p ON p.id = l.id_mprd "
                          "WHERE b.book = 'SCR' AND %2 GROUP BY w.id_mbook, w.uid, p.comm ORDER BY 1, 2, 3, 4")
        .arg(billsWhere(in, agents, QStringLiteral("h")), billsWhere(in, agents, QStringLiteral("w")));
}

bool CommissionDocuments::read(Connection* c, const StatementInputs& in, const QVector<StatementAgent>& agents, QString* error, bool everyNote)
{
    *this = CommissionDocuments();
    if (!c) {
        if (error) *error = QStringLiteral("no company connection");
        return false;
    }
    if (!readBookSet(c, BookKind::SalesInvoices, &m_sales, error)) return false;
    if (m_sales.isEmpty()) return true;
    if (!each(c, documentsSql(in, agents, everyNote), error, [&](const RawRow& r) {
            CommissionDocument d;
            d.agent = r.integer(0);
            d.party = r.integer(1);
            d.name = r.text(2);
            d.city = r.text(3);
            d.kind = int(r.integer(4));
            d.bn = r.text(5).trimmed();
            d.date = r.text(6);
            d.book = r.integer(7);
            d.uid = r.integer(8);
            d.goods = r.decimal(9);
            d.tax = r.decimal(10);
            d.rounding = r.decimal(11);
            d.net = r.decimal(12);
            d.partyTrdisc = r.decimal(13);
            d.partyInvdisc = r.decimal(14);
            d.partyComm = r.decimal(15);
            m_docs[d.agent].append(std::move(d));
        }))
        return false;
    // The rate groups are needed only for a quality-wise statement; otherwise groups() returns an
    // empty list for every document.
    if (!in.qualityWise || m_docs.isEmpty()) return true;
    return each(c, groupsSql(in, agents), error, [&](const RawRow& r) {
        m_groups[groupKey(int(r.integer(0)), r.integer(1), r.integer(2))].append({r.decimal(3), r.decimal(4)});
    });
}

QVector<RateGroup> CommissionDocuments::groups(const CommissionDocument& d) const { return m_groups.value(groupKey(d.kind, d.book, d.uid)); }

// Tells whether a row belongs to a discount voucher, and hands out the voucher's discount only
// once. If three rows belong to a voucher with a discount of 300, the first call gives 300 and the
// other two give 0, all returning true. The caller owns taken and must pass the same set for all
// rows that are totalled together.
bool AgentDocuments::discountOnce(const OutstandingRow& o, QSet<qint64>& taken, Decimal& discount) const
{
    discount = Decimal();
    if (!journalBooks().contains(o.book)) return false;
    // A journal row's uid is a line id, so it is first turned into its voucher; 0 means none was
    // found.
    const qint64 voucher = voucherOfLine(o.uid);
    if (!voucher || !isDiscount(voucher)) return false;
    if (!taken.contains(voucher)) {
        taken.insert(voucher);
        discount = this->discount(voucher);
    }
    return true;
}
