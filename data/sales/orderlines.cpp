/*
 * Builds the list of order lines a challan line can be drawn on, checks the entered line, and
 * stores it with everything that hangs on it. The checks before and after the tax question work on
 * the figures the screen holds; the save then tests the pieces again on the locked order line,
 * because the list may be stale by then. A save runs as one transaction: the challan header is
 * locked, an edited line's old pieces go back to their order line, the line is written, the new
 * pieces are taken, and the detail rows, colours and bill totals follow. The first failing step
 * stops the rest and leaves its message, title and focus in the result.
 */
#include "orderlines.h"

#include "billtotalsrun.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "numbers.h"
#include "orderbook.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "voucherfamily.h"
#include <algorithm>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

bool on(const char* name) { return setting(S(name)).toBool(); }

// Can be null, so callers test it before they use it.
Connection* company() { return Connection::get(ctx().compcn); }

OrderLineCheck refuse(const char* message, OrderLineFocus focus)
{
    return {false, S(message), focus};
}

} // namespace

// Outside ORDINBALES the list holds the party's lines of this product with pieces still due, plus
// the line already drawn on, even when nothing is left on it: with pcs 100 and pcsr 100 a line
// shows only if its euid is `drawnOn`. Without that exception an edited line would not find its
// own order line in the list. `settledToo` also admits settled and cancelled lines. The date is
// cut up as yyyymmdd text, so 20240315 shows as 15/03/24. Empty when the order table cannot be
// named.
QString pendingOrderLinesSql(qint64 party, qint64 product, qint64 drawnOn, bool settledToo)
{
    const QString lines = orderTableQuiet(S("tpzrl"));
    if (lines.isEmpty()) return {};
    QString where;
    if (on("ORDINBALES")) {
        // A new line (no order line yet) gets an empty list.
        where = S("euid = %1").arg(idText(drawnOn > 0 ? drawnOn : 0));
        if (drawnOn <= 0) where += S(" AND 1 = 0");
    } else if (settledToo) {
        where = S("id_mas = %1 AND id_mprd = %2 AND (pcs - pcsr > 0 OR euid = %3)")
                    .arg(idText(party), idText(product), idText(drawnOn > 0 ? drawnOn : 0));
    } else {
        where = S("id_mas = %1 AND id_mprd = %2 AND (pcs - pcsr > 0 AND issettel = 0 AND iscancel = 0 OR euid = %3)")
                    .arg(idText(party), idText(product), idText(drawnOn > 0 ? drawnOn : 0));
    }
    // The shown numbers are made here, so the rows land in the list as they come.
    return S("SELECT bn AS no, CONCAT(SUBSTRING(date, 7, 2), '/', SUBSTRING(date, 5, 2), '/', SUBSTRING(date, 3, 2)) AS dt, "
             "baleno, LPAD(ROUND(pcs, 0), 7, ' ') AS pcs, LPAD(ROUND(pcs - pcsr, 0), 7, ' ') AS pcsdue, ' ' AS tik, "
             "desa, desb, pcsr, euid, uid, id_mprd, id_mas FROM %1 WHERE %2 ORDER BY date, euid")
        .arg(lines, where);
}

// Gives 1 when the list was read, even with no rows in it, and -1 when it was not.
int loadPendingOrderLines(const QString& cursor, qint64 party, qint64 product, qint64 drawnOn, QString* statement,
                          bool settledToo)
{
    const QString sql = pendingOrderLinesSql(party, product, drawnOn, settledToo);
    // Handed out before anything can fail, so the caller has the statement after a -1 too.
    if (statement) *statement = sql;
    Connection* c = company();
    if (sql.isEmpty() || !c) return -1;
    // A refused query leaves the named result set as it was.
    if (c->query(sql, cursor) < 0) {
        createlog(S("Pending order lines: ") + c->lastError());
        return -1;
    }
    return 1;
}

// Balance per colour: the pieces ordered less those on every challan line drawn on the order line.
// Ordered Red 50, with challan lines holding Red 20 and Blue 5, gives Red 30 and Blue -5. A 1 with
// `found` false means no colours on either side, and `cursor` is then left as it was.
int colourBalance(qint64 euid, const QString& cursor, bool* found)
{
    if (found) *found = false;
    const QString orderColours = orderTableQuiet(S("tpzrlc")), orderLines = orderTableQuiet(S("tpzrl"));
    Connection* c = company();
    if (orderColours.isEmpty() || !c) return -1;
    const QString id = idText(euid);
    // Ordered colours first in their order, then any colour only the challans have.
    const QString sql = S("SELECT colornm, SUM(p) AS pcs FROM ("
                          "SELECT c.colornm, c.pcs AS p, c.id AS k FROM %1 c JOIN %2 l ON l.euid = c.euid WHERE c.euid = %3 "
                          "UNION ALL SELECT c.colornm, -c.pcs, 1000000000000 + c.id FROM topnlc c JOIN topenl l ON l.euid = c.euid "
                          "WHERE l.uid_recuid = %3) t GROUP BY colornm ORDER BY MIN(k)")
                            .arg(orderColours, orderLines, id);
    // Read into a working set first, so the caller's rows are replaced only once there is
    // something to put there.
    const QString work = S("clrbal");
    if (c->query(sql, work) < 0) return -1;
    ResultSet* w = rs(work);
    if (w && w->rowCount() > 0) {
        if (found) *found = true;
        ResultSet* out = rs(cursor);
        if (!out) {
            if (!creatCursor(cursor, S("topnlc"))) return -1;
            out = rs(cursor);
        }
        // Empties rows of an earlier call; the result set itself is reused when it is already
        // open.
        out->zap();
        for (w->first(); !w->eof(); w->skip())
            out->append({{S("colornm"), w->text(S("colornm"))}, {S("pcs"), QVariant::fromValue(w->num(S("pcs")))}});
    }
    unUSE(work);
    return 1;
}

// The most pieces a challan line may take. The excess is a percentage of what is still open, not
// of the whole order: ordered 100, issued 40 and 10 of them this line's own leave 70, and
// ORDEXCESSVAR 10 makes that 77. A fully issued line therefore gains nothing from the excess.
Decimal allowedPieces(const Decimal& ordered, const Decimal& issued, const Decimal& ownEarlier)
{
    Decimal allowed = ordered.rounded(0) - issued + ownEarlier;
    const Decimal excess = setting(S("ORDEXCESSVAR")).toDecimal();
    if (excess > Decimal()) allowed += allowed * excess / Decimal(100);
    return allowed;
}

namespace {

// An edited line's stored pieces are still inside the issued figure of the list, so they are added
// back, but only while it stays on the same order line. On another order line the issued figure
// never held them.
Decimal ownEarlier(const OrderLine& l)
{
    return !l.addMode && l.recuid == l.oldrecuid ? l.oldpcs : Decimal();
}

// The piece limit applies only with both settings off; the screen check and the save share this
// test.
bool checksPieces() { return !on("ORDINBALES") && !on("NEG_ORDCLR"); }

} // namespace

// The first refusal wins. The piece test uses the figures read with the list, so passing it does
// not promise that the save will accept the pieces.
OrderLineCheck checkBeforeTaxQuestion(const OrderLine& l)
{
    Connection* c = company();
    if (on("ORDINBALES") && !l.addMode && l.product != l.openedProduct)
        return refuse("Product Cant' change, select as per order", OrderLineFocus::Stays);
    // A zero full meter is refused only for products whose islessmtr flag is 1.
    if (c && l.fullmeter.isZero()
        && c->scalar(S("SELECT islessmtr FROM mprd WHERE id = %1").arg(idText(l.product))).toInt() == 1)
        return refuse("Please check full meter is zero", OrderLineFocus::Stays);
    if (!l.ticked) return refuse("Please select Order/Assortment", OrderLineFocus::PendingList);
    if (checksPieces() && l.pcs > allowedPieces(l.listOrdered, l.listIssued, ownEarlier(l)))
        return refuse(kOverIssue, OrderLineFocus::Pcs);
    return {};
}

// An empty text means there is nothing to ask: the category's rate is 5, no category is chosen, or
// it could not be read.
QString taxTypeQuestion(qint64 taxCategory)
{
    Connection* c = company();
    if (!c || taxCategory <= 0) return {};
    const QString cursor = S("taxq");
    if (c->query(S("SELECT name, strate FROM mstcat WHERE id = %1").arg(idText(taxCategory)), cursor) < 0) return {};
    ResultSet* r = rs(cursor);
    QString q;
    if (r && r->rowCount() > 0 && r->num(S("strate")) != Decimal(5))
        q = S("5% tax type is not selected, Accept this ") + r->text(S("name")).trimmed();
    unUSE(cursor);
    return q;
}

// The order of the tests decides which field gets the focus when several are wrong. An id of 0 or
// less counts as not chosen.
OrderLineCheck checkAfterTaxQuestion(const OrderLine& l)
{
    if (l.product <= 0) return refuse("Error in Product name", OrderLineFocus::Product);
    if (l.chart <= 0) return refuse("Error in Chart name", OrderLineFocus::Chart);
    if (l.packing <= 0) return refuse("Error in Packing name", OrderLineFocus::Packing);
    if (l.comp <= 0) return refuse("Error in Complimentry Item", OrderLineFocus::Comp);
    if (l.taxCategory <= 0) return refuse("Error in Tax Category ", OrderLineFocus::TaxType);
    if (l.pcs.isZero()) return refuse("Zero Pcs not allowed", OrderLineFocus::Pcs);
    if (l.amt.isZero()) return refuse("Zero amount not allowed", OrderLineFocus::Meter);
    return {};
}

// Turns a refusal from the order book into the message, title and field the screen needs.
OrderLineSaveResult moveOrderLinePieces(const QString& orderLines, qint64 orderLine, const Decimal& pieces, int sign,
                                        bool checked, bool picked)
{
    OrderLineSaveResult out;
    // The edited line's earlier pieces are back on their order line already, so the stored
    // issued pieces hold no share of this line.
    IssueFits fits;
    // Only a take is tested; giving pieces back (sign -1) passes no test, so it cannot be refused
    // as an over-issue.
    if (checked && sign > 0) fits = [pieces](const Decimal& pcs, const Decimal& pcsr) { return pieces <= allowedPieces(pcs, pcsr, Decimal()); };
    const SalesResult r = adjustIssuedPieces(orderLines, orderLine, pieces, sign, fits, S(kOverIssue));
    if (r.ok) {
        out.ok = true;
        return out;
    }
    // The picked order line may have been deleted, or issued from by another desktop, since
    // the list was read: the stored line decides.
    out.title = msg::kServerError;
    out.error = r.error;
    // The pick list gets the focus only when the vanished line is the picked one. When the old
    // order line of a moved challan line is gone, the order book's own message stays, as picking
    // again would not bring it back.
    if (r.refusal == IssueRefusal::Gone && picked) {
        out.error = S(kOrderLineGone);
        out.title = msg::kError;
        out.focus = OrderLineFocus::PendingList;
    } else if (r.refusal == IssueRefusal::OverIssue) {
        out.title = msg::kError;
        out.focus = OrderLineFocus::Pcs;
    }
    return out;
}

namespace {

// One object serves one save. It keeps references to the line and the totals function, so it must
// not outlive the call that made it.
class Save {
public:
    Save(const OrderLine& l, const std::function<bool()>& totals) : m_l(l), m_totals(totals) {}
    OrderLineSaveResult go();

private:
    // Returns false in every case, so a step can record its failure and leave in one statement.
    bool fail(const QString& why, const QString& title = msg::kServerError, OrderLineFocus focus = OrderLineFocus::Stays)
    {
        m_r.ok = false;
        m_r.error = why;
        m_r.title = title;
        m_r.focus = focus;
        return false;
    }
    // Reads the connection's last error, so it has to come before any further statement on that
    // connection.
    bool refused(const QString& sql) { return fail(S("Error Query Execution ") + sql + u'\n' + m_c->lastError()); }
    bool run(const QString& sql) { return m_c->exec(sql) > 0 || refused(sql); }
    bool writeLine();
    bool moveIssued(qint64 orderLine, const Decimal& pieces, int sign, bool checked = false);
    bool takePicked();
    bool baleIssue();
    bool details();
    bool colours();
    bool billTotals();
    bool steps();

    const OrderLine& m_l;
    const std::function<bool()>& m_totals;
    Connection* m_c = nullptr;
    OrderLineSaveResult m_r;
    // The stored line's id: the inserted one for a new line, else the edited line's. The later
    // steps write under it.
    qint64 m_euid = 0;
    qint64 m_order = 0;         // the picked order line's order header
    QString m_ordno, m_orddt, m_contno;
    QString m_lines;            // the order lines' table
};

bool Save::moveIssued(qint64 orderLine, const Decimal& pieces, int sign, bool checked)
{
    const OrderLineSaveResult r = moveOrderLinePieces(m_lines, orderLine, pieces, sign, checked, orderLine == m_l.recuid);
    return r.ok || fail(r.error, r.title, r.focus);
}

// Must follow the return of the old pieces in steps(), since the stored figures are tested with no
// allowance for this line's own share.
bool Save::takePicked() { return moveIssued(m_l.recuid, m_l.pcs, +1, checksPieces()); }

// Fills the row that steps() inserted or is editing, with the order's number, date and contract
// copied from the picked line's order. If the picked order line is gone the read finds nothing and
// that is no failure here; takePicked() then refuses it and the transaction undoes this update.
bool Save::writeLine()
{
    const QString head = orderTableQuiet(S("tpzrh"));
    const QString sql = S("SELECT h.bn, h.bdate, l.baleno, l.uid FROM %1 h JOIN %2 l ON l.uid = h.uid WHERE l.euid = %3")
                            .arg(head, m_lines, idText(m_l.recuid));
    if (m_c->forEachRow(sql, [&](const RawRow& r) {
            m_ordno = QString::fromUtf8(r.bytes(0));
            m_orddt = QString::fromUtf8(r.bytes(1)).trimmed();
            m_contno = QString::fromUtf8(r.bytes(2));
            m_order = r.integer(3);
        }) < 0)
        return refused(sql);
    // The group is taken from the product master, not from the entered line; 0 when there is none.
    const QVariant group = m_c->scalar(S("SELECT id_mgrp FROM mprd WHERE id = %1").arg(idText(m_l.product)));

    ValueBag bag;
    QStringList cols;
    // Each value goes in under its column name with a 1 added, and the loop below pairs the two
    // again. A column put here is updated without any further change.
    const auto put = [&](const char* col, const QVariant& v) {
        bag.set(S(col) + u'1', v);
        cols << S(col);
    };
    // Passes the number as text with fixed decimals, so it never goes through a binary double.
    const auto num = [](const Decimal& d, int decimals) { return QVariant(d.rounded(decimals).toString(decimals)); };
    put("ID_MPRD", m_l.product);
    put("ID_MGRP", group.isValid() ? group.toLongLong() : 0);
    put("ID_MSTCAT", m_l.taxCategory);
    put("AMT", num(m_l.amt, 2));
    put("CUT", num(m_l.cut, 2));
    put("PCS", num(m_l.pcs, 2));
    put("METER", num(m_l.meter, 3));
    put("FULLMETER", num(m_l.fullmeter, 2));
    put("IGNORECUT", m_l.ignorecut ? 1 : 0);
    put("PRICEON", m_l.priceon);
    put("FRESSEC", m_l.fressec);
    put("PRICE", num(m_l.price, 3));
    put("SPRATE", num(m_l.sprate, 2));
    put("NETPRICE", num(m_l.netprice, 4));
    put("INVDISC", num(m_l.invdisc, 2));
    put("INVDISCAMT", num(m_l.invdiscamt, 2));
    put("TPTHAN", num(m_l.tpthan, 2));
    put("DESA", m_l.desa);
    put("DESB", m_l.desb);
    put("GOODSDTL", m_l.goodsdtl);
    put("GOODSDTLB", m_l.goodsdtlb);
    put("SPMARKA", m_l.spmarka);
    put("SN", m_l.supernet ? 1 : 0);
    put("ID_MCHART", m_l.chart);
    put("ID_MPACK", m_l.packing);
    put("ID_MCOMP", m_l.comp);
    put("ID_MCONT", m_l.foldCont);
    put("ID_MSTAMP", m_l.stamp);
    // With no fold given the column is left out of the update and keeps its stored value.
    if (m_l.fold) put("FOLD", num(*m_l.fold, 2));
    put("ID_MBRNCH", m_l.branch);
    put("ID_MBOOK", m_l.book);
    // The bale number is the challan number's value, without blanks.
    put("BALENO", tin(Decimal::fromString(m_l.challanNo.trimmed()).truncated(0)));
    put("UID_RECUID", m_l.recuid);
    put("CONTNO", m_contno);
    put("ORDNO", m_ordno);
    // The order's reference date is a date column.
    const QDate od = QDate::fromString(m_orddt, Qt::ISODate);
    // An empty or unreadable reference date is stored as 1 January 1990.
    put("ORDDT", od.isValid() ? od : QDate(1990, 1, 1));
    bag.set(S("lineeuid"), m_euid);
    StatementBuilder b(bag);
    for (const QString& c : cols) b.QrySetFields(c, c + u'1');
    b.WhereSetFields(S("where"), S("euid"), S("="), S("lineeuid"));
    if (b.UpdQry(S("topenl")) < 0) return fail(b.error());
    if (!run(b.sqlquery())) return false;
    if (m_c->affectedRows() < 1) return fail(S("The line is no longer stored"), msg::kError);
    return true;
}

// Records once per company and order that this challan was issued from it. Further lines of the
// same challan, or saving a line again, meet the NOT EXISTS and add no row. Needs the order header
// that writeLine() reads, so it runs after it.
bool Save::baleIssue()
{
    if (!on("ORDINBALES") || !on("PZRMULTIPLE") || m_order <= 0) return true;
    const QString fcode = sqlq(ctx().mixcompcode.trimmed());
    const QString issues = orderTableQuiet(S("tpzrhr"));
    // All the values go into one arg() call, which replaces the markers in a single pass: a
    // percent sign inside the quoted company code or bale number is not taken for a marker.
    return run(S("INSERT INTO %1 (fcode, uid, uid_issue, baleno) SELECT %2, %3, %4, %5 FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE fcode = %2 AND uid_issue = %4 AND uid = %3)")
                   .arg(issues, fcode, idText(m_order), idText(m_l.uid),
                        sqlq(tin(Decimal::fromString(m_l.challanNo.trimmed()).truncated(0)))));
}

// Replaces the line's detail rows as a whole: the stored ones are deleted, then the entered ones
// written, so rows removed on screen vanish too.
bool Save::details()
{
    const QString where = S("uid = %1 AND euid = %2").arg(idText(m_l.uid), idText(m_euid));
    if (!run(S("DELETE FROM topnld WHERE ") + where)) return false;
    const QString cursor = S("orderline_dtl");
    if (!creatCursor(cursor, S("topnld"))) return fail(S("The detail rows could not be prepared"));
    ResultSet* d = rs(cursor);
    for (const OrderLineDetail& r : m_l.details) {
        // A row needs both pieces and meters; 5 pieces with 0 meters are not stored.
        if (r.pcs.isZero() || r.meter.isZero()) continue;
        QVariantMap row{{S("uid"), m_l.uid}, {S("euid"), m_euid}, {S("pcs"), QVariant::fromValue(r.pcs.rounded(2))},
                        {S("meter"), QVariant::fromValue(r.meter.rounded(3))}};
        // Bundle rows carry pieces and meters only; colour, cut and design are left unset.
        if (!m_l.bundleRows) {
            row.insert(S("color"), r.colour);
            row.insert(S("cut"), QVariant::fromValue(r.cut.rounded(2)));
            row.insert(S("designno"), r.design);
        }
        d->append(row);
    }
    const bool written = CursorToMysql(cursor, S("topnld")) >= 0;
    unUSE(cursor);
    return written || fail(S("Error Query Execution topnld\n") + m_c->lastError());
}

// Replaces the colour rows in the same way as details(). With IS_CLRDES off the stored rows are
// not touched.
bool Save::colours()
{
    if (!on("IS_CLRDES")) return true;
    ResultSet* c = rs(m_l.colourCursor);
    const QString table = lineColourTable(S("SIP"));
    if (!run(S("DELETE FROM %1 WHERE uid = %2 AND euid = %3").arg(table, idText(m_l.uid), idText(m_euid)))) return false;
    // With no colour list open the line ends up without colours, as the old rows are deleted by
    // now.
    if (!c) return true;
    const QString cursor = S("orderline_clr");
    if (!creatCursor(cursor, table)) return fail(S("The colour rows could not be prepared"));
    ResultSet* out = rs(cursor);
    for (c->first(); !c->eof(); c->skip()) {
        const Decimal p = c->num(S("pcs"));
        if (p.isZero()) continue;
        out->append({{S("uid"), m_l.uid}, {S("euid"), m_euid}, {S("colornm"), c->text(S("colornm"))}, {S("pcs"), QVariant::fromValue(p)}});
    }
    const bool written = CursorToMysql(cursor, table) >= 0;
    unUSE(cursor);
    return written || fail(S("Error Query Execution ") + table + u'\n' + m_c->lastError());
}

bool Save::billTotals()
{
    // A caller's function replaces the standard run. When it fails the message stays empty, so
    // go() logs nothing, but the transaction is still undone.
    if (m_totals) return m_totals() || fail({});
    const FamilyLoad f = loadVoucherFamily(S("SIP"), m_l.book, FamilyScreen::Entry);
    if (!f.ok) return fail(f.error);
    BillRun run;
    run.family = f.family;
    run.uid = m_l.uid;
    const BillRunResult r = runBillTotals(run);
    return r.ok || fail(r.error, r.title);
}

// The save's work inside its transaction; a failing step has set its message.
bool Save::steps()
{
    // The challan locked first: a line never goes under a challan another desktop removed.
    if (!m_c->scalar(S("SELECT uid FROM topenh WHERE uid = %1 FOR UPDATE").arg(idText(m_l.uid))).isValid())
        return m_c->lastError().isEmpty() ? fail(S("The challan was removed on another desktop"), msg::kError)
                                          : refused(S("SELECT uid FROM topenh"));
    if (m_l.addMode) {
        // Only the challan's id goes in at first; writeLine() fills the rest, so new and edited
        // lines share one update.
        const QString ins = S("INSERT INTO topenl (uid) VALUES (%1)").arg(idText(m_l.uid));
        m_euid = m_c->insertGetId(ins);
        if (m_euid <= 0) return refused(ins);
    } else {
        m_euid = m_l.euid;
        // The old pieces go back before the new ones are taken, also when the order line is the
        // same. Ordered 100, issued 100 with 30 of them this line's, changed to 25: issued drops
        // to 70, 30 are allowed, 25 fit, and issued ends at 95.
        if (m_l.oldrecuid > 0 && !moveIssued(m_l.oldrecuid, m_l.oldpcs, -1)) return false;
    }
    // Each step runs only if the one before succeeded. The totals come last because the bill must
    // be added up from the line as now stored.
    return writeLine() && takePicked() && baleIssue() && details() && colours() && billTotals();
}

OrderLineSaveResult Save::go()
{
    m_c = company();
    m_lines = orderTable(S("tpzrl"));
    if (!m_c || m_lines.isEmpty()) {
        m_r.error = S("No company connection or order book database");
        m_r.title = msg::kServerError;
        return m_r;
    }
    // Tells a step's own failure from a begin or commit the server refused, as both end the
    // transaction call with false.
    bool stepFailed = false;
    const bool done = m_c->inTransaction([&] {
        stepFailed = !steps();
        return !stepFailed;
    });
    if (!done) {
        // A refused begin or commit gives the server's reason; a failed step has given its own.
        if (!stepFailed) fail(m_c->lastError());
        if (!m_r.error.isEmpty()) createlog(m_r.error);
        m_r.ok = false;
        return m_r;
    }
    // The colour rows are on the server now.
    if (on("IS_CLRDES"))
        if (ResultSet* c = rs(m_l.colourCursor)) c->zap();
    m_r.ok = true;
    // Gives the caller the id of a newly inserted line; after a failure it is not set.
    m_r.euid = m_euid;
    return m_r;
}

} // namespace

OrderLineSaveResult saveOrderLine(const OrderLine& line, const std::function<bool()>& totals)
{
    return Save(line, totals).go();
}
