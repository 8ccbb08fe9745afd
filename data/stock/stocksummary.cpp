/*
 * Builds one grouped SQL statement for a stock summary and reads its rows. Each entry of the
 * source tables becomes a SELECT of the same nine columns, with its quantity placed under opening,
 * in or out; the SELECTs are stacked with UNION ALL and summed by party, quality or both. The book
 * sets are read first, because each source is limited to one of them, and a set that can't be read
 * ends the build with an empty statement and the error set. buildStockSummary then picks columns
 * by position, so the outer select list and its reader must change together.
 */
#include "stocksummary.h"
#include "booksets.h"
#include "connection.h"
#include "dates.h"
#include "numbers.h"
#include "sqltext.h"
#include "stockbal.h"
#include <QDate>
#include <QStringList>

namespace {

// Which set in Books limits a source. In and Out hold different kinds of book for each stock, as
// stockSummarySql loads them.
enum class Side { In, Out, Despatch, OpeningIssue };
// The column a source's quantity lands in. OpenOut has no column of its own: it goes to the
// opening with its sign turned. Seen carries no quantity and only marks that the party and quality
// had a movement.
enum class Goes { OpenIn, OpenOut, In, Out, Seen };
// Before the period, within it, or from the stock start to its end (who is listed).
enum class Span { Opening, Period, Listing };
// Op and NotOp test h.bn, so a source that uses them must also name its header table.
enum class Bill { Any, Op, NotOp };

// One SELECT of the union. The texts are pasted into the SQL as they stand, so columns must carry
// the alias l or h. Sources that leave meter at "0" report no meters.
struct Source {
    const char* lines;          // alias l
    const char* header;         // alias h on uid, or nullptr
    const char* partyCol;
    Side books;
    const char* redyeCol;       // the re-dyeing flag the choice tests, or nullptr
    Goes goes;
    Span span;
    Bill bill = Bill::Any;
    const char* pcs = "l.pcs";
    const char* meter = "0";
};

// The same three tables twice: before From they net into the opening, from From to To they fill in
// and out. A line dated on From itself belongs to the period alone.
const Source kGrey[] = {
    {"tpurl", nullptr, "l.id_mas2", Side::In, nullptr, Goes::OpenIn, Span::Opening},
    {"tgdil", nullptr, "l.id_mas2", Side::Out, nullptr, Goes::OpenOut, Span::Opening},
    {"tgdrl", nullptr, "l.id_mas2", Side::Out, nullptr, Goes::OpenOut, Span::Opening},
    {"tpurl", nullptr, "l.id_mas2", Side::In, nullptr, Goes::In, Span::Period},
    {"tgdil", nullptr, "l.id_mas2", Side::Out, nullptr, Goes::Out, Span::Period},
    {"tgdrl", nullptr, "l.id_mas2", Side::Out, nullptr, Goes::Out, Span::Period},
};

// The opening before the period comes from the job balance rows (added by the engine).
const Source kJob[] = {
    {"tpurl", "tpurh", "l.id_mas2", Side::In, "h.redyeing", Goes::OpenIn, Span::Period, Bill::Op},
    {"tpurl", "tpurh", "l.id_mas2", Side::In, "h.redyeing", Goes::In, Span::Period, Bill::NotOp},
    {"topenl", nullptr, "l.id_mas", Side::Out, "l.redyeing", Goes::Out, Span::Period},
    // Who is listed: any movement of the unit's books up to To, whatever its re-dyeing flag.
    {"tpurl", nullptr, "l.id_mas2", Side::In, nullptr, Goes::Seen, Span::Listing},
    {"topenl", nullptr, "l.id_mas", Side::Out, nullptr, Goes::Seen, Span::Listing},
};

// Process: the opening as getProcessBal's terms, the period's challans and despatches; the POP
// rows of the period are the last two (off the opening, or out for the all-party summary).
const Source kProcess[] = {
    {"tpopl", nullptr, "l.id_mas", Side::In, "l.redyefin", Goes::OpenIn, Span::Opening, Bill::Any, "l.pcs + l.shortpcs", "l.meter + l.shortmeter"},
    {"tpopl", nullptr, "l.id_mas2", Side::In, "l.redyefin", Goes::OpenOut, Span::Opening, Bill::Any, "l.recpcs", "l.recmeter"},
    {"tgdil", nullptr, "l.id_mas", Side::Out, "l.redyeing", Goes::OpenOut, Span::Opening, Bill::Any, "l.pcs", "l.meter"},
    {"tpopl", nullptr, "l.id_mas", Side::In, "l.redyefin", Goes::In, Span::Period, Bill::Any, "l.pcs + l.shortpcs", "l.meter + l.shortmeter"},
    {"tpopl", nullptr, "l.id_mas2", Side::In, "l.redyefin", Goes::Out, Span::Period, Bill::Any, "l.recpcs", "l.recmeter"},
    {"tgdil", nullptr, "l.id_mas", Side::Despatch, "l.redyeing", Goes::Out, Span::Period, Bill::Any, "l.pcs", "l.meter"},
    {"tpopl", nullptr, "l.id_mas", Side::In, nullptr, Goes::Seen, Span::Listing},
    {"tpopl", nullptr, "l.id_mas2", Side::In, nullptr, Goes::Seen, Span::Listing},
    {"tgdil", nullptr, "l.id_mas", Side::Out, nullptr, Goes::Seen, Span::Listing},
};
// Differs from kProcessPopOut only in the column. With an opening of 20 and 5 pieces issued in the
// period, this one gives opening 15 and out 0, the other opening 20 and out 5; the balance is 15
// either way.
const Source kProcessPopOpening = {"tgdil", nullptr, "l.id_mas", Side::OpeningIssue, "l.redyeing", Goes::OpenOut, Span::Period, Bill::Any,
                                   "l.pcs", "l.meter"};
const Source kProcessPopOut = {"tgdil", nullptr, "l.id_mas", Side::OpeningIssue, "l.redyeing", Goes::Out, Span::Period, Bill::Any,
                               "l.pcs", "l.meter"};

// Only process fills despatch and opening, so grey and job sources must keep to Side::In and
// Side::Out.
struct Books {
    BookSet in, out, despatch, opening;
    const BookSet& of(Side s) const
    {
        switch (s) {
        case Side::In: return in;
        case Side::Out: return out;
        case Side::Despatch: return despatch;
        case Side::OpeningIssue: break;
        }
        return opening;
    }
};

QString L(const char* s) { return QString::fromLatin1(s); }

// 20240401 gives 31 March 2024, the last day the job opening may include before the period's own
// sources take over.
QString dayBefore(const QString& c8) { return dtos(QDate::fromString(c8, QStringLiteral("yyyyMMdd")).addDays(-1)); }

// The quality or party the summary keeps, on the given columns.
QStringList narrowing(const SummaryQuery& q, const QString& partyCol, const QString& productCol)
{
    if (q.by == SummaryBy::Party) return {productCol + L(" = ") + idText(q.product)};
    if (q.by == SummaryBy::Quality) return {partyCol + L(" = ") + idText(q.party)};
    return {};
}

QString sourceSql(const Source& s, const SummaryQuery& q, const Books& books)
{
    QString from = L(s.lines) + L(" l");
    if (s.header) from += L(" JOIN ") + L(s.header) + L(" h ON h.uid = l.uid");
    QStringList where = narrowing(q, L(s.partyCol), L("l.id_mprd"));
    const QString d = L("l.`date`");
    // The stock start bounds the listing sources too, so a movement before it neither counts nor
    // lists its party.
    if (!q.start.trimmed().isEmpty()) where << d + L(" >= ") + sqlq(q.start);
    switch (s.span) {
    case Span::Opening: where << d + L(" < ") + sqlq(q.from); break;
    case Span::Period: where << d + L(" >= ") + sqlq(q.from) << d + L(" <= ") + sqlq(q.to); break;
    case Span::Listing: where << d + L(" <= ") + sqlq(q.to); break;
    }
    where << books.of(s.books).condition(L("l.id_mbook"));
    // Process filters only for refin 2 (flag 0) and 3 (flag 1); other values let both through. Job
    // work filters either way: redyeing 1 wants flag 1, anything else flag 0. The Seen sources
    // have no flag column and skip both.
    if (s.redyeCol && q.stock == PlainStock::Process) {
        if (q.refin == 2 || q.refin == 3) where << L(s.redyeCol) + L(" = ") + QString::number(q.refin == 3 ? 1 : 0);
    } else if (s.redyeCol) {
        where << L(s.redyeCol) + L(" = ") + QString::number(q.redyeing == 1 ? 1 : 0);
    }
    // IFNULL matters for the NotOp half: on a null bill number the comparison would be null, NOT
    // of it null as well, and the receipt would be missing from both opening and in. "op-7" counts
    // as opening, a null number as a receipt.
    const QString op = L("UPPER(LEFT(IFNULL(h.bn, ''), 2)) = 'OP'");
    if (s.bill == Bill::Op) where << op;
    if (s.bill == Bill::NotOp) where << L("NOT (") + op + u')';
    if (q.stock == PlainStock::Grey && q.branch > 0) where << L("l.id_mbrnch = ") + idText(q.branch);
    // The expression for one output column: the value where the source goes, its negative when an
    // OpenOut source meets the opening column, otherwise 0. A tgdil line of 12 pieces before From
    // gives opn -(12), inp 0, outp 0. The brackets keep the minus over a whole sum such as l.pcs +
    // l.shortpcs.
    auto put = [&](Goes g, const char* v) {
        const QString e = u'(' + L(v) + u')';
        if (s.goes == g) return e;
        if (g == Goes::OpenIn && s.goes == Goes::OpenOut) return u'-' + e;
        return L("0");
    };
    // UNION ALL matches columns by position, so this order must stay the same as in the job
    // opening SELECT written out in stockSummarySql.
    return L("SELECT ") + L(s.partyCol) + L(" AS party, l.id_mprd, ") + put(Goes::OpenIn, s.pcs) + L(" AS opn, ") + put(Goes::In, s.pcs) +
           L(" AS inp, ") + put(Goes::Out, s.pcs) + L(" AS outp, ") + put(Goes::OpenIn, s.meter) + L(" AS opnm, ") + put(Goes::In, s.meter) +
           L(" AS inm, ") + put(Goes::Out, s.meter) + L(" AS outm, ") + (s.goes == Goes::Seen ? L("1") : L("0")) + L(" AS seen FROM ") +
           from + L(" WHERE ") + where.join(L(" AND "));
}

} // namespace

QString stockSummarySql(Connection* c, const SummaryQuery& q, QString* error)
{
    const bool grey = q.stock == PlainStock::Grey, process = q.stock == PlainStock::Process;
    Books b;
    BookKind inKind = grey ? (q.allQualityBooks ? BookKind::GreyInwardAll : BookKind::GreyInward) : BookKind::JobInward;
    BookKind outKind = grey ? (q.allQualityBooks ? BookKind::GreyOutwardAll : BookKind::GreyOutward) : BookKind::JobOutward;
    if (process) {
        inKind = BookKind::ProcessChallans;
        outKind = BookKind::ProcessIssues;
        if (!readBookSet(c, BookKind::ProcessDespatches, &b.despatch, error) || !readBookSet(c, BookKind::ProcessOpenings, &b.opening, error))
            return {};
    }
    if (!readBookSet(c, inKind, &b.in, error, q.unit) || !readBookSet(c, outKind, &b.out, error, q.unit)) return {};

    QStringList parts;
    if (grey) {
        for (const Source& s : kGrey) parts << sourceSql(s, q, b);
    } else if (process) {
        for (const Source& s : kProcess) parts << sourceSql(s, q, b);
        parts << sourceSql(q.allQualityBooks ? kProcessPopOut : kProcessPopOpening, q, b);
    } else {
        QStringList w = narrowing(q, L("j.id_mas"), L("j.id_mprd"));
        // The balance rows go straight into the opening with seen 0. A party that has only such a
        // balance, and no movement in the unit's books up to To, is therefore not listed.
        parts << L("SELECT j.id_mas AS party, j.id_mprd, j.pcs AS opn, 0 AS inp, 0 AS outp, 0 AS opnm, 0 AS inm, 0 AS outm, 0 AS seen FROM (") +
                     jobBalRowsSql(dayBefore(q.from), q.redyeing) + L(") j") + (w.isEmpty() ? QString() : L(" WHERE ") + w.join(L(" AND ")));
        for (const Source& s : kJob) parts << sourceSql(s, q, b);
    }
    // Each grouping yields five leading columns, with 0 or empty text for the side it leaves out,
    // so the sums start at index 5 whichever is chosen.
    QString cols = L("s.party, m.name, m.city, ");
    QString group = L("s.party, m.name, m.city");
    // The binary collation sorts by character code, capitals before small letters. The id comes
    // last so that parties of the same name and city keep a fixed order.
    QString order = L("m.name COLLATE utf8mb4_bin, m.city COLLATE utf8mb4_bin, s.party");
    switch (q.by) {
    case SummaryBy::Party: cols += L("0, ''"); break;
    case SummaryBy::Quality:
        cols = L("0, '', '', s.id_mprd, q.name");
        group = L("s.id_mprd, q.name");
        order = L("q.name COLLATE utf8mb4_bin, s.id_mprd");
        break;
    case SummaryBy::PartyQuality:
        cols += L("s.id_mprd, q.name");
        group += L(", s.id_mprd, q.name");
        order += L(", q.name COLLATE utf8mb4_bin, s.id_mprd");
        break;
    }
    // These conditions need the joined party and quality rows, so they sit outside the union. A
    // party whose folding flag is null is kept.
    QStringList keep;
    if (q.noFolding) keep << L("IFNULL(m.isfolding, 0) = 0");
    if (process && q.group > 0) keep << L("q.id_mgrp = ") + idText(q.group);
    // UNION ALL is needed because a plain UNION merges equal rows: two lines of 10 pieces for one
    // party and quality would count as 10, not 20. HAVING drops job and process groups without a
    // Seen row; grey has no such sources and lists each group found.
    return L("SELECT ") + cols + L(", SUM(s.opn), SUM(s.inp), SUM(s.outp), SUM(s.opnm), SUM(s.inm), SUM(s.outm) FROM (") +
           parts.join(L(" UNION ALL ")) + L(") s JOIN mas m ON m.id = s.party JOIN mprd q ON q.id = s.id_mprd") +
           (keep.isEmpty() ? QString() : L(" WHERE ") + keep.join(L(" AND "))) + L(" GROUP BY ") + group +
           (grey ? QString() : L(" HAVING SUM(s.seen) > 0")) + L(" ORDER BY ") + order;
}

SummaryResult buildStockSummary(Connection* c, const SummaryQuery& q)
{
    SummaryResult res;
    if (!c) {
        res.error = L("No company connection");
        return res;
    }
    const QString sql = stockSummarySql(c, q, &res.error);
    // The reason is already in res.error, and ok is still false.
    if (sql.isEmpty()) return res;
    const int rc = c->forEachRow(sql, [&](const RawRow& r) {
        SummaryRow row;
        row.party = r.integer(0);
        row.masname = r.text(1);
        row.mascity = r.text(2);
        row.product = r.integer(3);
        row.prdname = r.text(4);
        row.opn = r.decimal(5);
        row.in = r.decimal(6);
        row.out = r.decimal(7);
        row.opnm = r.decimal(8);
        row.inm = r.decimal(9);
        row.outm = r.decimal(10);
        res.rows.push_back(std::move(row));
    });
    if (rc < 0) {
        // Rows read before the failure are dropped, so the caller doesn't get a partial list.
        res.rows.clear();
        res.error = c->lastError();
        return res;
    }
    res.ok = true;
    return res;
}
