#include "chemstock.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString d8(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

// One source of ledger rows: its lines `l` (with their header `h`, book `k`, names), the
// conditions that select them and the expressions of a row. Tokens: {Q} the line's quantity,
// {QS} that of a sales line, {BK} the book code, {LAND} the landed rate, {D0} the day before the
// start, {NF} and {NF2} the conditions that leave folding godowns nameless.
struct Source {
    const char* from;
    const char* product;    // product column
    const char* godown;     // the godown the row belongs to; nullptr: any godown
    const char* where;      // further condition; nullptr: none
    bool stockFlag;         // stock lines only (stkeff = 0)
    bool branch;            // of the chosen branch in branch mode
    bool books;             // purchase bills (PUR) are skipped
    const char* cdt;
    const char* bn;
    const char* pbn;
    const char* in;
    const char* out;
    const char* remark;
    const char* rate;
    const char* inout;
    const char* godownName;
    // A row that sets the product's price: condition, price and last cost (nullptr: never).
    const char* priced = nullptr;
    const char* price = nullptr;
    const char* last = nullptr;
};

#define CHALLANS                                                                                                        \
    "topcl l LEFT JOIN mas m ON m.id = l.id_mas LEFT JOIN mgdwn g ON g.id = l.id_mgdwn{NF} "                            \
    "LEFT JOIN toprl b ON b.euid = (SELECT MIN(x.euid) FROM toprl x WHERE x.uid_cheuid = l.euid)"
#define CHALLAN_RATE "IFNULL(IF(b.sp_price <> 0, b.sp_price, b.price), 0)"
#define BATCHES "tjboml l JOIN tjbomh h ON h.uid = l.uid"
#define MOVING "IN ('PTI','OGR','POR')"

// Purchase challans at the rate of the (first) bill line made from them.
const Source kChallans{CHALLANS, "l.id_mprd", "l.id_mgdwn", nullptr, true, true, false,
                       "l.`date`", "TRIM(l.bn)", "TRIM(l.pbn)", "{Q}", "0", "IFNULL(m.name, '')", CHALLAN_RATE, "'0'",
                       "IFNULL(g.name, '')", "b.euid IS NOT NULL AND " CHALLAN_RATE " <> 0", CHALLAN_RATE, "b.price"};

const Source kBatches{BATCHES, "l.id_mcprd", "l.id_mgdwn", nullptr, false, false, false,
                      "l.`date`", "CAST(h.slno AS CHAR)", "''", "0", "l.qty", "'Cost Card'", "l.rate", "'1'", "''"};

// The godown's own consumables and godown vouchers; an opening-stock line falls on the day
// before the start and sets the price even at rate 0.
const Source kVouchers{
    "toprl l JOIN toprh h ON h.uid = l.uid LEFT JOIN mbook k ON k.id = l.id_mbook "
    "LEFT JOIN mgdwn g2 ON g2.id = h.id_mgdwn2{NF2} LEFT JOIN munit u ON u.id = h.id_munit",
    "l.id_mprd", "l.id_mgdwn", nullptr, true, true, true,
    "IF({BK} = 'POB', '{D0}', l.`date`)", "TRIM(l.bn)", "''",
    "IF({BK} IN ('PTR','POB'), {Q}, 0)", "IF({BK} " MOVING ", {Q}, 0)",
    "CASE WHEN {BK} = 'POB' THEN 'Opening Stock Feeded' "
    "WHEN {BK} = 'PTR' THEN IF(IFNULL(h.isgodown, 0) = 1, CONCAT('Inwardfrom ', IFNULL(g2.name, '')), 'Inward') "
    "WHEN {BK} " MOVING " THEN IF(IFNULL(h.isgodown, 0) = 1, IFNULL(g2.name, ''), IFNULL(u.name, '')) ELSE '' END",
    "l.price", "CASE WHEN {BK} = 'POB' THEN '.' WHEN {BK} = 'PTR' THEN '0' WHEN {BK} " MOVING " THEN '1' ELSE '' END", "''",
    "{BK} = 'POB'", "{LAND}", "l.price"};

// Sales of consumables books (a trading book's line names an mprd product).
const Source kSales{"tslsl l JOIN tslsh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook LEFT JOIN mas m ON m.id = h.id_mas",
                    "l.id_mprd", "l.id_mgdwn", "k.bktype = 4", false, false, false,
                    "l.`date`", "TRIM(h.bn)", "''", "0", "{QS}", "IFNULL(m.name, '')", "l.price", "'1'", "''"};

// Transfers seen from the other godown: its issue comes in here, its receipt went out from here.
const Source kTransfers{
    "toprl l JOIN toprh h ON h.uid = l.uid LEFT JOIN mbook k ON k.id = l.id_mbook LEFT JOIN mgdwn g ON g.id = l.id_mgdwn{NF}",
    "l.id_mprd", "h.id_mgdwn2", "IFNULL(h.isgodown, 0) = 1", true, true, true,
    "l.`date`", "TRIM(l.bn)", "''", "IF({BK} = 'PTI', {Q}, 0)", "IF({BK} = 'PTR', {Q}, 0)",
    "IF({BK} IN ('PTI','PTR'), IFNULL(g.name, ''), '')", "0",
    "CASE {BK} WHEN 'PTI' THEN '0' WHEN 'PTR' THEN '1' ELSE '' END", "''"};

// Over all godowns: the vouchers with process units (transfers cancel out), at the landed rate.
const Source kAllVouchers{
    "toprl l JOIN toprh h ON h.uid = l.uid LEFT JOIN mbook k ON k.id = l.id_mbook "
    "LEFT JOIN munit u ON u.id = h.id_munit LEFT JOIN mgdwn g ON g.id = l.id_mgdwn{NF}",
    "l.id_mprd", nullptr, "IFNULL(h.isgodown, 0) = 0", true, true, true,
    "IF({BK} = 'POB', '{D0}', l.`date`)", "TRIM(l.bn)", "''",
    "IF({BK} IN ('PTR','POB'), {Q}, 0)", "IF({BK} " MOVING ", {Q}, 0)",
    "CASE WHEN {BK} = 'POB' THEN 'Opening Stock Feeded' WHEN {BK} = 'PTR' THEN 'Stock Inword ' "
    "WHEN {BK} " MOVING " THEN IFNULL(u.name, '') ELSE '' END",
    "{LAND}", "''", "IFNULL(g.name, '')"};

const Source kAllBatches{BATCHES, "l.id_mcprd", nullptr, nullptr, false, false, false,
                         "l.`date`", "CAST(h.slno AS CHAR)", "''", "0", "l.qty", "'Cost Card'", "l.rate", "'1'", "''"};

const Source kAllChallans{CHALLANS, "l.id_mprd", nullptr, nullptr, true, true, false,
                          "l.`date`", "TRIM(l.bn)", "TRIM(l.pbn)", "{Q}", "0", "IFNULL(m.name, '')", CHALLAN_RATE, "'0'",
                          "IFNULL(g.name, '')"};

// The gathering order: the ties of the ledger's keys keep it.
const std::initializer_list<const Source*> kGodownSources{&kChallans, &kVouchers, &kBatches, &kSales, &kTransfers};
const std::initializer_list<const Source*> kAllSources{&kAllVouchers, &kAllBatches, &kAllChallans};

class SourceSql {
public:
    explicit SourceSql(const ChemStockQuery& q) : m_q(q)
    {
        const QString qty = L("IF(TRIM(l.priceon) IN ('M','K'), l.meter, l.pcs)");
        const bool notFolding = q.godownNames == GodownNames::NotFolding;
        m_tokens = {{L("{QS}"), L("IF(TRIM(l.priceon) IN ('M','K','F'), l.meter, l.pcs)")},
                    {L("{LAND}"), L("(l.amt + l.lstamt + l.adl) / IF({Q} = 0, 1, {Q})")},
                    {L("{Q}"), qty},
                    {L("{BK}"), L("IFNULL(k.book, '')")},
                    {L("{D0}"), d8(q.from.addDays(-1))},
                    {L("{NF}"), notFolding ? L(" AND g.isfolding = 0") : QString()},
                    {L("{NF2}"), notFolding ? L(" AND g2.isfolding = 0") : QString()}};
    }

    QString fill(const char* s) const
    {
        QString t = QString::fromLatin1(s);
        // In this order: {LAND} brings a {Q} of its own.
        for (const auto& [token, text] : m_tokens) t.replace(token, text);
        return t;
    }

    // The lines of a source: the product, the godown (in the one-godown ledger), the stock
    // flag, the branch, the book rule and the dates `dates`.
    QString where(const Source& s, const QString& dates, bool godown, bool branch) const
    {
        QStringList w{fill(s.product) + L(" = ") + idText(m_q.product), dates};
        if (godown && s.godown) w << fill(s.godown) + L(" = ") + idText(m_q.godown);
        if (s.where) w << fill(s.where);
        if (s.stockFlag) w << L("IFNULL(l.stkeff, 0) = 0");
        if (branch && s.branch && m_q.branchwise) w << L("l.id_mbrnch = ") + idText(m_q.branch);
        if (s.books) w << L("IFNULL(k.book, '') <> 'PUR'");
        return w.join(L(" AND "));
    }

    QString window() const
    {
        return QStringLiteral("l.`date` >= '%1' AND l.`date` <= '%2'").arg(d8(m_q.stockFrom), d8(m_q.to));
    }

    QString rows(const Source& s, int src) const
    {
        return QStringLiteral("SELECT %1 AS cdt, %2 AS bn, %3 AS pbn, %4 AS inq, %5 AS outq, %6 AS remark, %7 AS rate, "
                              "%8 AS `inout`, %9 AS gname, ")
                   .arg(fill(s.cdt), fill(s.bn), fill(s.pbn), fill(s.in), fill(s.out), fill(s.remark), fill(s.rate),
                        fill(s.inout), fill(s.godownName))
               + QStringLiteral("%1 AS src, l.euid AS seq FROM %2 WHERE %3")
                     .arg(QString::number(src), fill(s.from), where(s, window(), !m_q.allGodowns, true));
    }

    // The run's priced rows after the price date, latest first; ties go to the row passed
    // first (challans before opening lines, each in date and entry order).
    QString pricedRows(const std::initializer_list<const Source*>& sources) const
    {
        QStringList parts;
        int src = 0;
        for (const Source* s : sources) {
            ++src;
            if (!s->priced) continue;
            parts << QStringLiteral("SELECT l.`date` AS pdate, %1 AS price, %2 AS last, %3 AS src, l.euid AS seq FROM %4 WHERE %5 AND %6 AND l.`date` > '%7'")
                         .arg(fill(s->price), fill(s->last), QString::number(src), fill(s->from),
                              where(*s, window(), true, true), fill(s->priced), d8(m_q.priceLastDate));
        }
        return QStringLiteral("SELECT p.pdate, CAST(ROUND(p.price, 2) AS DECIMAL(20,2)), CAST(ROUND(p.last, 2) AS DECIMAL(20,2)) "
                              "FROM (%1) p ORDER BY p.pdate DESC, p.src, p.seq LIMIT 1")
            .arg(parts.join(L(" UNION ALL ")));
    }

    // Whether the product has a priced row after the end date in any godown: the price stored
    // then is newer than this run's.
    QString laterRows(const std::initializer_list<const Source*>& sources) const
    {
        QStringList parts;
        for (const Source* s : sources) {
            if (!s->priced) continue;
            parts << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 AND %3)")
                         .arg(fill(s->from), where(*s, QStringLiteral("l.`date` > '%1'").arg(d8(m_q.to)), false, false), fill(s->priced));
        }
        return L("SELECT ") + parts.join(L(" OR "));
    }

private:
    const ChemStockQuery& m_q;
    QVector<std::pair<QString, QString>> m_tokens;
};

// The rows of every source into `temp`, ordered and balanced.
bool gather(Connection* c, const SourceSql& sql, const std::initializer_list<const Source*>& sources, bool all,
            const QString& temp, ChemStockResult& r)
{
    QStringList parts;
    int src = 0;
    for (const Source* s : sources) parts << sql.rows(*s, ++src);
    const QString keys = all ? L("s.cdt, CAST(s.bn AS BINARY), s.src, s.seq") : L("s.cdt, s.`inout`, CAST(s.bn AS BINARY), s.src, s.seq");
    const QString text =
        QStringLiteral("SELECT CONCAT(SUBSTR(s.cdt, 7, 2), '/', SUBSTR(s.cdt, 5, 2), '/', SUBSTR(s.cdt, 1, 4)) AS `date`, s.bn, s.pbn, "
                       "0 AS slno, s.inqty, s.outqty, "
                       "CAST(SUM(IF(s.inqty <> 0, s.inqty, -s.outqty)) OVER (ORDER BY %1 ROWS UNBOUNDED PRECEDING) AS DECIMAL(12,2)) AS balqty, "
                       "s.masname, 0 AS uid, s.cdt, s.rate, %2s.`inout` FROM ("
                       "SELECT CAST(u.cdt AS CHAR(8)) AS cdt, CAST(LEFT(u.bn, 10) AS CHAR(10)) AS bn, CAST(LEFT(u.pbn, 10) AS CHAR(10)) AS pbn, "
                       "CAST(u.inq AS DECIMAL(12,2)) AS inqty, CAST(u.outq AS DECIMAL(12,2)) AS outqty, "
                       "CAST(LEFT(u.remark, 30) AS CHAR(30)) AS masname, CAST(u.rate AS DECIMAL(10,2)) AS rate, "
                       "CAST(LEFT(u.gname, 30) AS CHAR(30)) AS godown, CAST(u.`inout` AS CHAR(1)) AS `inout`, u.src, u.seq "
                       "FROM (%3) u) s ORDER BY %1")
            .arg(keys, all ? L("s.godown, ") : QString(), parts.join(L(" UNION ALL ")));
    if (c->query(text, temp) < 0) {
        r.error = c->lastError();
        return false;
    }
    ResultSet* t = rs(temp);
    r.rows = t ? t->rowCount() : 0;
    if (r.rows > 0) r.closing = numOf(t->valueAt(r.rows, L("balqty")));
    return true;
}

// The product's price from the run's latest priced row, unless a later one in any godown set
// it: one transaction locks the product's row, reads, and writes once.
void writeBack(Connection* c, const SourceSql& sql, const ChemStockQuery& q, ChemStockResult& r)
{
    bool held = false, later = false;
    QString pdate;
    const bool ok = c->inTransaction([&] {
        const QString read = QStringLiteral("SELECT id FROM mcprd WHERE id = %1 FOR UPDATE; %2; %3")
                                 .arg(idText(q.product), sql.pricedRows(kGodownSources), sql.laterRows(kGodownSources));
        if (c->forEachRow(read, [&](const RawRow& row) {
                if (row.result == 0) held = true;
                else if (row.result == 1) {
                    r.priced = true;
                    pdate = row.text(0);
                    r.price = row.decimal(1);
                    r.lastcost = row.decimal(2);
                } else later = row.integer(0) != 0;
            })
            < 0)
            return false;
        if (!r.priced || !held || later) return true;
        if (c->exec(QStringLiteral("UPDATE mcprd SET price = %1, lastcost = %2 WHERE id = %3")
                        .arg(r.price.toString(2), r.lastcost.toString(2), idText(q.product)))
            < 0)
            return false;
        r.priceWritten = true;
        return true;
    });
    if (!ok) {
        r.priceError = c->lastError();
        r.priceWritten = false;
        return;
    }
    if (r.priced) r.priceLastDate = c8tod(pdate);
}

ChemStockResult build(const ChemStockQuery& q, const QString& temp)
{
    ChemStockResult r;
    r.priceLastDate = q.priceLastDate;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.error = L("No company connection");
        return r;
    }
    const SourceSql sql(q);
    if (!gather(c, sql, q.allGodowns ? kAllSources : kGodownSources, q.allGodowns, temp, r)) return r;
    r.ok = true;
    if (!q.allGodowns && q.writePrice) writeBack(c, sql, q, r);
    return r;
}

} // namespace

QString chemStockCaption(const Decimal& balance, const QDate& date)
{
    return QStringLiteral("Stock :") + balance.toString(3).rightJustified(15, u' ') + u' ' + date.toString(QStringLiteral("dd/MM/yy"));
}

ChemStockResult chemstklgr_gdwn(const ChemStockQuery& q, const QString& temp)
{
    ChemStockQuery one = q;
    one.allGodowns = false;
    return build(one, temp);
}

ChemStockResult chemstklgr_all(const ChemStockQuery& q, const QString& temp)
{
    ChemStockQuery all = q;
    all.allGodowns = true;
    all.writePrice = false;
    return build(all, temp);
}
