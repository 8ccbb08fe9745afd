#include "chemstock.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString d8(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

// One source of ledger rows: its lines `l` (with their header `h`, book `k`, names), the
// conditions that select them and the expressions of a row. Tokens: {Q} the line's quantity,
// {QS} that of a sales line, {BK} the book code, {LAND} the landed rate, {D0} an opening-stock line's date (the
// day before the start unless it keeps its own), {NF} and {NF2} the conditions that leave folding godowns nameless.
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
    const char* slno = "0";
    const char* seq = "l.euid";     // the gathering order within the source
    bool noLowerBound = false;      // read up to the end date, whatever the stock date
};

#define CHALLANS                                                                                                        \
    "topcl l LEFT JOIN mas m ON m.id = l.id_mas LEFT JOIN mgdwn g ON g.id = l.id_mgdwn{NF} "                            \
    "LEFT JOIN (SELECT x.uid_cheuid, MIN(x.euid) AS euid FROM toprl x WHERE x.uid_cheuid > 0 GROUP BY x.uid_cheuid) bx "         \
    "ON bx.uid_cheuid = l.euid LEFT JOIN toprl b ON b.euid = bx.euid"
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
    "IF({BK} = 'POB', {D0}, l.`date`)", "TRIM(l.bn)", "''",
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
    "IF({BK} = 'POB', {D0}, l.`date`)", "TRIM(l.bn)", "''",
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

// The ledger without godowns: every consumables voucher line by its book code (the purchases of
// any other book naming their party), at the rate of the GST rule, passed by date and voucher.
#define PLAIN_SEQ "LPAD(l.euid, 10, '0')"
const Source kPlainVouchers{
    "toprl l LEFT JOIN mbook k ON k.id = l.id_mbook LEFT JOIN mas m ON m.id = l.id_mas", "l.id_mprd", nullptr, nullptr, true, true, false,
    "IF({BK} = 'POB', {D0}, l.`date`)", "TRIM(l.bn)", "''", "IF({BK} " MOVING ", 0, {Q})", "IF({BK} " MOVING ", {Q}, 0)",
    "IF({BK} IN ('PTR','POB','PTI','OGR','POR'), '', IFNULL(m.name, ''))", "{RATE}", "''", "''",
    "{RATE} <> 0", "{RATE}", "{RATE}", "0", "CONCAT(l.`date`, LPAD(l.uid, 10, '0'), LPAD(l.euid, 10, '0'))"};

const Source kPlainSales{"tslsl l JOIN tslsh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook LEFT JOIN mas m ON m.id = h.id_mas",
                         "l.id_mprd", nullptr, "k.book = 'SLI' AND k.bktype = 4", false, true, false,
                         "l.`date`", "TRIM(l.psno)", "''", "0", "{Q}", "IFNULL(m.name, '')", "0", "''", "''",
                         nullptr, nullptr, nullptr, "IFNULL(CAST(NULLIF(REGEXP_SUBSTR(TRIM(l.bn), '^[0-9]+'), '') AS UNSIGNED), 0)",
                         PLAIN_SEQ};

#define PLAIN_BATCH(lines, head, cond, remark, open)                                                                   \
    Source{lines " l JOIN " head " h ON h.uid = l.uid", "l.id_mcprd", nullptr, cond, false, true, false,              \
           "l.`date`", "TRIM(h.batch)", "''", "0", "l.qty", remark, "0", "''", "''", nullptr, nullptr, nullptr,     \
           "h.slno", PLAIN_SEQ, open}
// Farmatex batches count whatever the stock date.
const Source kPlainFarmatex = PLAIN_BATCH("tfboml", "tfbomh", "l.type = 1", "'DozuzoZoz'", true);
const Source kPlainChemical = PLAIN_BATCH("tcboml", "tcbomh", "l.type = 1", "'Chemical Batch'", false);
const Source kPlainDyeing = PLAIN_BATCH("tjboml", "tjbomh", "l.type <= 2", "IF(l.type = 1, 'JET', 'JIGER')", false);
const Source kPlainMercerise = PLAIN_BATCH("tbboml", "tbbomh", "l.type = 1", "'Mercerise'", false);

const std::initializer_list<const Source*> kPlainSources{&kPlainVouchers, &kPlainSales, &kPlainFarmatex, &kPlainChemical, &kPlainDyeing,
                                                         &kPlainMercerise};

enum class LedgerKind { Godown, AllGodowns, Plain };

class SourceSql {
public:
    explicit SourceSql(const ChemStockQuery& q) : m_q(q)
    {
        const QString qty = L("IF(TRIM(l.priceon) IN ('M','K'), l.meter, l.pcs)");
        const bool notFolding = q.godownNames == GodownNames::NotFolding;
        // {RATE} brings {GST} and {Q}: it goes first.
        m_tokens = {{L("{RATE}"), L("IF(l.`date` >= '{GST}', l.amt + l.adl, l.amt + l.lstamt + l.adl) / IF({Q} = 0, 1, {Q})")},
                    {L("{GST}"), d8(q.gstFrom)},
                    {L("{QS}"), L("IF(TRIM(l.priceon) IN ('M','K','F'), l.meter, l.pcs)")},
                    {L("{LAND}"), L("(l.amt + l.lstamt + l.adl) / IF({Q} = 0, 1, {Q})")},
                    {L("{Q}"), qty},
                    {L("{BK}"), L("IFNULL(k.book, '')")},
                    {L("{D0}"), q.openingOnOwnDate ? L("l.`date`") : L("'") + d8(q.from.addDays(-1)) + L("'")},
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
    QString where(const Source& s, const QString& dates, bool godown, bool branch, bool product = true) const
    {
        QStringList w{dates};
        if (product) w << fill(s.product) + L(" = ") + idText(m_q.product);
        if (godown && s.godown) w << fill(s.godown) + L(" = ") + idText(m_q.godown);
        if (s.where) w << fill(s.where);
        if (s.stockFlag) w << L("IFNULL(l.stkeff, 0) = 0");
        if (branch && s.branch && m_q.branchwise) w << L("l.id_mbrnch = ") + idText(m_q.branch);
        if (s.books) w << L("IFNULL(k.book, '') <> 'PUR'");
        return w.join(L(" AND "));
    }

    QString window(const Source& s) const
    {
        if (s.noLowerBound) return QStringLiteral("l.`date` <= '%1'").arg(d8(m_q.to));
        return window();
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
               + QStringLiteral("%1 AS slno, %2 AS src, %3 AS seq FROM %4 WHERE %5")
                     .arg(fill(s.slno), QString::number(src), fill(s.seq), fill(s.from), where(s, window(s), !m_q.allGodowns, true));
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

    // The ledger without godowns: the rate of the run's last priced voucher line in the order
    // it is passed (date, voucher, line), and whether any branch has one after the end date.
    QString plainPriced() const
    {
        const Source& s = kPlainVouchers;
        return QStringLiteral("SELECT CAST(ROUND(%1, 2) AS DECIMAL(20,2)) FROM %2 WHERE %3 AND %4 ORDER BY l.`date` DESC, l.uid DESC, l.euid DESC LIMIT 1")
            .arg(fill(s.last), fill(s.from), where(s, window(), false, true), fill(s.priced));
    }
    QString plainLater() const
    {
        const Source& s = kPlainVouchers;
        return QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 AND %3)")
            .arg(fill(s.from), where(s, QStringLiteral("l.`date` > '%1'").arg(d8(m_q.to)), false, false), fill(s.priced));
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

    // Every product's rows by godown (statement): product, godown, inward, outward.
    QString groupedRows(const Source& s) const
    {
        return QStringLiteral("SELECT %1 AS pid, %2 AS gid, CAST(%3 AS DECIMAL(12,2)) AS inq, CAST(%4 AS DECIMAL(12,2)) AS outq FROM %5 WHERE %6")
            .arg(fill(s.product), fill(s.godown), fill(s.in), fill(s.out), fill(s.from), where(s, window(), false, true, false));
    }

    // Every product's priced rows, in the godowns' name order: the latest wins, ties go to the
    // row the godown ledgers pass first.
    // `only`: the products' ids as a list, empty for every product.
    QString groupedPrices(const std::initializer_list<const Source*>& sources, const QString& only) const
    {
        QStringList parts;
        int src = 0;
        for (const Source* s : sources) {
            ++src;
            if (!s->priced) continue;
            parts << QStringLiteral("SELECT %1 AS pid, %2 AS gid, l.`date` AS pdate, %3 AS price, %4 AS last, %5 AS src, l.euid AS seq FROM %6 WHERE %7 AND %8")
                         .arg(fill(s->product), fill(s->godown), fill(s->price), fill(s->last), QString::number(src), fill(s->from),
                              where(*s, window(), false, true, false), fill(s->priced))
                  + productIn(*s, only);
        }
        return QStringLiteral("SELECT x.pid, CAST(ROUND(x.price, 2) AS DECIMAL(20,2)), CAST(ROUND(x.last, 2) AS DECIMAL(20,2)) FROM ("
                              "SELECT p.*, ROW_NUMBER() OVER (PARTITION BY p.pid ORDER BY p.pdate DESC, g.name, g.id, p.src, p.seq) AS rn "
                              "FROM (%1) p JOIN mgdwn g ON g.id = p.gid AND IFNULL(g.isfolding, 0) = 0) x WHERE x.rn = 1")
            .arg(parts.join(L(" UNION ALL ")));
    }

    // The products with a priced row after the end date.
    QString groupedLater(const std::initializer_list<const Source*>& sources, const QString& only) const
    {
        QStringList parts;
        for (const Source* s : sources) {
            if (!s->priced) continue;
            parts << QStringLiteral("SELECT %1 AS pid FROM %2 WHERE %3 AND %4")
                         .arg(fill(s->product), fill(s->from), where(*s, QStringLiteral("l.`date` > '%1'").arg(d8(m_q.to)), false, false, false),
                              fill(s->priced))
                  + productIn(*s, only);
        }
        return L("SELECT DISTINCT t.pid FROM (") + parts.join(L(" UNION ALL ")) + L(") t");
    }

private:
    QString productIn(const Source& s, const QString& only) const
    {
        return only.isEmpty() ? QString() : L(" AND ") + fill(s.product) + L(" IN (") + only + u')';
    }
    const ChemStockQuery& m_q;
    QVector<std::pair<QString, QString>> m_tokens;
};

// The rows of every source into `temp`, ordered and balanced.
bool gather(Connection* c, const SourceSql& sql, const std::initializer_list<const Source*>& sources, LedgerKind kind,
            const QString& temp, ChemStockResult& r)
{
    QStringList parts;
    int src = 0;
    for (const Source* s : sources) parts << sql.rows(*s, ++src);
    const bool all = kind == LedgerKind::AllGodowns, plain = kind == LedgerKind::Plain;
    const QString keys = kind == LedgerKind::Godown ? L("s.cdt, s.`inout`, CAST(s.bn AS BINARY), s.src, s.seq") : L("s.cdt, CAST(s.bn AS BINARY), s.src, s.seq");
    // The ledger without godowns counts three decimals and numbers its sales and batches.
    const QString qty = plain ? L("DECIMAL(12,3)") : L("DECIMAL(12,2)");
    const QString columns = plain ? L("s.bn, s.slno, s.inqty, s.outqty, %1 AS balqty, s.masname, 0 AS uid, s.cdt, s.rate")
                                  : L("s.bn, s.pbn, 0 AS slno, s.inqty, s.outqty, %1 AS balqty, s.masname, 0 AS uid, s.cdt, s.rate, ") +
                                        (all ? L("s.godown, ") : QString()) + L("s.`inout`");
    const QString balance = QStringLiteral("CAST(SUM(IF(s.inqty <> 0, s.inqty, -s.outqty)) OVER (ORDER BY %1 ROWS UNBOUNDED PRECEDING) AS %2)").arg(keys, qty);
    const QString text =
        QStringLiteral("SELECT CONCAT(SUBSTR(s.cdt, 7, 2), '/', SUBSTR(s.cdt, 5, 2), '/', SUBSTR(s.cdt, 1, 4)) AS `date`, %1 FROM ("
                       "SELECT CAST(u.cdt AS CHAR(8)) AS cdt, CAST(LEFT(u.bn, 10) AS CHAR(10)) AS bn, CAST(LEFT(u.pbn, 10) AS CHAR(10)) AS pbn, "
                       "CAST(u.slno AS DECIMAL(10,0)) AS slno, CAST(u.inq AS %2) AS inqty, CAST(u.outq AS %2) AS outqty, "
                       "CAST(LEFT(u.remark, 30) AS CHAR(30)) AS masname, CAST(u.rate AS DECIMAL(10,2)) AS rate, "
                       "CAST(LEFT(u.gname, 30) AS CHAR(30)) AS godown, CAST(u.`inout` AS CHAR(1)) AS `inout`, u.src, u.seq "
                       "FROM (%3) u) s ORDER BY %4")
            .arg(columns.arg(balance), qty, parts.join(L(" UNION ALL ")), keys);
    if (c->query(text, temp) < 0) {
        r.error = c->lastError();
        return false;
    }
    ResultSet* t = rs(temp);
    r.rows = t ? t->rowCount() : 0;
    if (r.rows > 0) r.closing = numOf(t->valueAt(r.rows, L("balqty")));
    return true;
}

// The ledger without godowns keeps only the product's last cost: the run's last priced line,
// unless a later one (any branch) set it. One transaction locks the row, reads, writes once.
void writeLastCost(Connection* c, const SourceSql& sql, const ChemStockQuery& q, ChemStockResult& r)
{
    bool held = false, later = false;
    const bool ok = c->inTransaction([&] {
        r.priced = false;
        const QString read = QStringLiteral("SELECT id FROM mcprd WHERE id = %1 FOR UPDATE; %2; %3").arg(idText(q.product), sql.plainPriced(), sql.plainLater());
        if (c->forEachRow(read, [&](const RawRow& row) {
                if (row.result == 0) held = true;
                else if (row.result == 1) {
                    r.priced = true;
                    r.lastcost = row.decimal(0);
                } else later = row.integer(0) != 0;
            })
            < 0)
            return false;
        if (!r.priced || !held || later) return true;
        if (c->exec(QStringLiteral("UPDATE mcprd SET lastcost = %1 WHERE id = %2").arg(r.lastcost.toString(2), idText(q.product))) < 0) return false;
        r.priceWritten = true;
        return true;
    });
    if (!ok) {
        r.priceError = c->lastError();
        r.priceWritten = false;
    }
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

ChemStockResult build(const ChemStockQuery& q, const QString& temp, LedgerKind kind)
{
    ChemStockResult r;
    r.priceLastDate = q.priceLastDate;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.error = L("No company connection");
        return r;
    }
    const SourceSql sql(q);
    const auto& sources = kind == LedgerKind::Plain ? kPlainSources : kind == LedgerKind::AllGodowns ? kAllSources : kGodownSources;
    if (!gather(c, sql, sources, kind, temp, r)) return r;
    r.ok = true;
    if (kind == LedgerKind::Godown && q.writePrice) writeBack(c, sql, q, r);
    if (kind == LedgerKind::Plain && q.writePrice) writeLastCost(c, sql, q, r);
    return r;
}

// The products' prices from their latest priced rows over all godowns, in one transaction
// that locks the products' rows first; a product with a later priced row keeps its price.
ChemPrices writePrices(Connection* c, const SourceSql& sql, const QVector<qint64>& products)
{
    ChemPrices out;
    QHash<qint64, bool> later, wanted;
    QStringList ids;
    for (qint64 p : products) {
        ids << idText(p);
        wanted.insert(p, true);
    }
    const bool written = c->inTransaction([&] {
        out.found.clear();
        later.clear();
        out.updates = 0;
        if (ids.isEmpty()) return true;
        const QString only = ids.size() <= 50 ? ids.join(u',') : QString();
        const QString read = QStringLiteral("SELECT id FROM mcprd WHERE id IN (%1) ORDER BY id FOR UPDATE; %2; %3")
                                 .arg(ids.join(u','), sql.groupedPrices(kGodownSources, only), sql.groupedLater(kGodownSources, only));
        if (c->forEachRow(read, [&](const RawRow& r) {
                if (r.result == 1 && wanted.contains(r.integer(0))) out.found.insert(r.integer(0), {r.decimal(1), r.decimal(2)});
                else if (r.result == 2) later.insert(r.integer(0), true);
            })
            < 0)
            return false;
        for (auto it = out.found.constBegin(); it != out.found.constEnd(); ++it) {
            if (later.contains(it.key())) continue;
            if (c->exec(QStringLiteral("UPDATE mcprd SET price = %1, lastcost = %2 WHERE id = %3")
                            .arg(it->first.toString(2), it->second.toString(2), idText(it.key())))
                < 0)
                return false;
            ++out.updates;
        }
        return true;
    });
    out.ok = written;
    if (!written) {
        out.error = c->lastError();
        out.updates = 0;
    }
    return out;
}

} // namespace

ChemPrices chemStockPrices(const ChemStockQuery& q, const QVector<qint64>& products)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        ChemPrices out;
        out.error = L("No company connection");
        return out;
    }
    const SourceSql sql(q);
    return writePrices(c, sql, products);
}

ChemStatement chemStockStatement(const ChemStockQuery& q)
{
    ChemStatement st;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        st.error = L("No company connection");
        return st;
    }
    const SourceSql sql(q);
    const QString lo = d8(q.stockFrom), hi = d8(q.to);
    const QString moved = QStringLiteral("l.`date` >= '%1' AND l.`date` <= '%2'").arg(lo, hi);
    const QString products =
        QStringLiteral("SELECT p.id, p.name, p.price, p.lastcost FROM mcprd p JOIN mgrp g ON g.id = p.id_mgrp WHERE g.stkupd = 1 AND ("
                       "EXISTS (SELECT 1 FROM toprl l WHERE l.id_mprd = p.id AND %1) OR EXISTS (SELECT 1 FROM topcl l WHERE l.id_mprd = p.id AND %1) "
                       "OR EXISTS (SELECT 1 FROM tjboml l WHERE l.id_mcprd = p.id AND %1)) ORDER BY p.name, p.id")
            .arg(moved);
    QStringList parts;
    for (const Source* s : kGodownSources) parts << sql.groupedRows(*s);
    const QString balances = QStringLiteral("SELECT r.pid, r.gid, SUM(r.inq) - SUM(r.outq), COUNT(*) FROM (%1) r GROUP BY r.pid, r.gid")
                                 .arg(parts.join(L(" UNION ALL ")));
    const QString branch = q.branchwise ? L(" AND l.id_mbrnch = ") + idText(q.branch) : QString();
    const QString consumed =
        QStringLiteral("SELECT l.id_mprd, l.id_mgdwn, SUM(IF(TRIM(l.priceon) IN ('M','K'), l.meter, l.pcs)) FROM toprl l "
                       "JOIN toprh h ON h.uid = l.uid JOIN mbook k ON k.id = l.id_mbook JOIN munit u ON u.id = h.id_munit "
                       "WHERE k.book = 'PTI' AND IFNULL(h.isgodown, 0) = 0 AND IFNULL(l.stkeff, 0) = 0 AND %1 "
                       "AND l.`date` >= '%2'%3 GROUP BY l.id_mprd, l.id_mgdwn")
            .arg(moved, d8(q.from), branch);

    QHash<qint64, int> at;      // product id -> index in st.rows
    QHash<qint64, bool> known;  // godowns of the loop
    const auto refused = [&] {
        st.error = c->lastError();
        return st;
    };
    if (c->forEachRow(QStringLiteral("SELECT id, name FROM mgdwn WHERE IFNULL(isfolding, 0) = 0 ORDER BY name, id"), [&](const RawRow& r) {
            st.godowns.append({r.integer(0), r.text(1).trimmed()});
            known.insert(r.integer(0), true);
        }) < 0)
        return refused();
    if (c->forEachRow(products, [&](const RawRow& r) {
            ChemStatementRow row;
            row.product = r.integer(0);
            row.name = r.text(1).trimmed();
            row.rate = r.decimal(2);
            row.lastcost = r.decimal(3);
            at.insert(row.product, int(st.rows.size()));
            st.rows.append(row);
        }) < 0)
        return refused();
    // One figure per product and godown of the loop.
    const auto figure = [&](const RawRow& r, auto put) {
        const auto p = at.constFind(r.integer(0));
        if (p == at.constEnd() || !known.contains(r.integer(1))) return;
        put(st.rows[*p], r.integer(1));
    };
    if (c->forEachRow(balances, [&](const RawRow& r) {
            figure(r, [&](ChemStatementRow& row, qint64 g) {
                row.balance[g] = r.decimal(2);
                if (r.integer(3) > 0) row.moved = true;
            });
        }) < 0)
        return refused();
    if (c->forEachRow(consumed, [&](const RawRow& r) { figure(r, [&](ChemStatementRow& row, qint64 g) { row.consumption[g] = r.decimal(2); }); }) < 0)
        return refused();

    // The price write-back of the ledger runs, once per product.
    QVector<qint64> ids;
    for (const ChemStatementRow& row : st.rows) ids << row.product;
    const ChemPrices prices = writePrices(c, sql, ids);
    if (prices.ok) st.priceUpdates = prices.updates;
    else st.priceError = prices.error;

    // The rows: totals, the run's own rates (the master's without a priced row), the listed ones.
    QVector<ChemStatementRow> listed;
    for (ChemStatementRow& row : st.rows) {
        for (const ChemStatementGodown& g : st.godowns) {
            row.total += row.balance.value(g.id);
            row.consumed += row.consumption.value(g.id);
        }
        if (const auto f = prices.found.constFind(row.product); f != prices.found.constEnd()) {
            row.rate = f->first;
            row.lastcost = f->second;
        }
        row.value = (row.total * row.rate).rounded(2);
        if (!row.total.isZero() || row.moved) listed.append(row);
    }
    st.rows = listed;
    st.ok = true;
    return st;
}

QString chemStockCaption(const Decimal& balance, const QDate& date)
{
    return QStringLiteral("Stock :") + balance.toString(3).rightJustified(15, u' ') + u' ' + date.toString(QStringLiteral("dd/MM/yy"));
}

ChemStockResult chemstklgr_gdwn(const ChemStockQuery& q, const QString& temp)
{
    ChemStockQuery one = q;
    one.allGodowns = false;
    return build(one, temp, LedgerKind::Godown);
}

ChemStockResult chemstklgr_all(const ChemStockQuery& q, const QString& temp)
{
    ChemStockQuery all = q;
    all.allGodowns = true;
    all.writePrice = false;
    return build(all, temp, LedgerKind::AllGodowns);
}

ChemStockResult chemstklgr(const ChemStockQuery& q, const QString& temp)
{
    ChemStockQuery plain = q;
    plain.allGodowns = true;    // no godown condition
    return build(plain, temp, LedgerKind::Plain);
}

namespace {

struct AbstractMove {
    QString remark, bn, pbn;
    Decimal qty, rate;
};

struct GodownDay {
    Decimal opening, closing;
    QVector<AbstractMove> ins, outs;
};

// One godown's ledger sliced: the days it moved, and its balance at the end of every day it has rows.
struct GodownSlices {
    QMap<QString, GodownDay> moved;                 // by YYYYMMDD
    QVector<std::pair<QString, Decimal>> ends;      // ascending

    Decimal through(const QString& day) const
    {
        auto it = std::upper_bound(ends.cbegin(), ends.cend(), day, [](const QString& d, const auto& e) { return d < e.first; });
        return it == ends.cbegin() ? Decimal() : std::prev(it)->second;
    }
};

GodownSlices slice(ResultSet* t, const QString& first)
{
    GodownSlices g;
    QString cur;
    GodownDay day;
    Decimal balance;
    const auto flush = [&] {
        if (cur.isEmpty()) return;
        g.ends.append({cur, day.closing});
        if (cur >= first && (!day.ins.isEmpty() || !day.outs.isEmpty())) g.moved.insert(cur, day);
    };
    for (int i = 1; t && i <= t->rowCount(); ++i) {
        t->go(i);
        const QString cdt = t->text(L("cdt")).trimmed();
        if (cdt != cur) {
            flush();
            cur = cdt;
            day = GodownDay{};
            day.opening = balance;
        }
        const Decimal in = t->num(L("inqty")), out = t->num(L("outqty"));
        // An opening-stock line counts into the opening of its own day, never as a movement.
        if (t->text(L("inout")).trimmed() == QLatin1String(".")) day.opening += in;
        else if (!in.isZero()) day.ins.append({t->text(L("masname")).trimmed(), t->text(L("bn")).trimmed(), t->text(L("pbn")).trimmed(), in, t->num(L("rate"))});
        else if (!out.isZero()) day.outs.append({t->text(L("masname")).trimmed(), QString(), QString(), out, Decimal()});
        balance = t->num(L("balqty"));
        day.closing = balance;
    }
    flush();
    return g;
}

} // namespace

ChemAbstract chemStockAbstract(const ChemStockQuery& query)
{
    ChemAbstract a;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        a.error = L("No company connection");
        return a;
    }
    ChemStockQuery q = query;
    if (q.stockFrom.isValid() && q.from < q.stockFrom) q.from = q.stockFrom;
    a.first = q.from;
    q.allGodowns = false;
    q.writePrice = false;
    q.openingOnOwnDate = true;
    q.godownNames = GodownNames::NotFolding;
    if (c->forEachRow(L("SELECT id, name FROM mgdwn WHERE IFNULL(isfolding, 0) = 0 ORDER BY name, id"),
                      [&](const RawRow& r) { a.godowns.append({r.integer(0), r.text(1).trimmed()}); }) < 0) {
        a.error = c->lastError();
        return a;
    }
    const QString temp = L("stkabstract_temp");
    const QString first = d8(q.from);
    QVector<GodownSlices> slices;
    QSet<QString> days;
    for (const ChemStatementGodown& g : a.godowns) {
        q.godown = g.id;
        const ChemStockResult r = build(q, temp, LedgerKind::Godown);
        if (!r.ok) {
            unUSE(temp);
            a.error = r.error;
            return a;
        }
        slices.append(slice(rs(temp), first));
        for (auto it = slices.last().moved.constBegin(); it != slices.last().moved.constEnd(); ++it) days.insert(it.key());
    }
    unUSE(temp);

    QStringList ordered(days.cbegin(), days.cend());
    ordered.sort();
    const int n = int(a.godowns.size());
    for (const QString& d : ordered) {
        ChemAbstractDay day;
        day.day = c8tod(d);
        day.opening.resize(n);
        day.closing.resize(n);
        for (int g = 0; g < n; ++g) {
            const auto m = slices[g].moved.constFind(d);
            if (m == slices[g].moved.constEnd()) {
                day.opening[g] = day.closing[g] = slices[g].through(d);
                if (!day.opening[g].isZero() && day.lines.isEmpty()) day.lines.append(QVector<ChemAbstractCell>(n));
                continue;
            }
            day.opening[g] = m->opening;
            day.closing[g] = m->closing;
            const int k = int(std::max(m->ins.size(), m->outs.size()));
            while (day.lines.size() < k) day.lines.append(QVector<ChemAbstractCell>(n));
            for (int i = 0; i < m->ins.size(); ++i) {
                ChemAbstractCell& cell = day.lines[i][g];
                cell.remark = m->ins[i].remark;
                cell.bn = m->ins[i].bn;
                cell.pbn = m->ins[i].pbn;
                cell.in = m->ins[i].qty;
                cell.rate = m->ins[i].rate;
            }
            for (int i = 0; i < m->outs.size(); ++i) {
                ChemAbstractCell& cell = day.lines[i][g];
                if (cell.remark.isEmpty()) cell.remark = m->outs[i].remark;
                cell.out = m->outs[i].qty;
            }
        }
        a.days.append(day);
    }

    // The ledger runs' price write-back, made once for the span.
    const ChemPrices p = chemStockPrices(q, {q.product});
    if (!p.ok) a.priceError = p.error;
    a.ok = true;
    return a;
}
