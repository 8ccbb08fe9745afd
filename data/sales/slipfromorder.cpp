/*
 * Turns one trading order into a packing slip, or into a sales invoice when the loaded family is
 * the yarn agency's. generateSlipFromOrder loads the family of the target book and then works in
 * one transaction: read the order's header, save the new header, lock the order's lines, insert
 * one line per order line, raise the issued pieces. The header is saved before the dues are
 * tested, so a refusal at a later step counts on the rollback to remove it again. Order line
 * values travel by column position, so the SELECT texts, the index readers and the column lists
 * must change together.
 */
#include "slipfromorder.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "headersave.h"
#include "msg.h"
#include "numbers.h"
#include "orderbook.h"
#include "policies.h"
#include "querybuilder.h"
#include "registry.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "voucherfamily.h"

#include <QVector>

// Works on the sums over the whole order, not on single lines. Ordered 10 with 6 due gives
// Generate, and so does a sum of -2, because only zero counts as nothing due. Ordered 10 with 0
// due gives AlreadyGenerated, or AskNegative when `negative` is on. An order whose pieces sum to 0
// can never have a due, so with `negative` on it goes through without a question.
OrderDue orderDue(const Decimal& ordered, const Decimal& due, bool negative)
{
    if (!due.isZero()) return OrderDue::Generate;
    if (!negative) return OrderDue::AlreadyGenerated;
    return ordered.isZero() ? OrderDue::Generate : OrderDue::AskNegative;
}

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The order's header with its party and the party's own transporter (none: no ignore flag).
struct OrderHead {
    bool found = false;
    QString slno, bn, date, station, name, add1, city, rstno, partyStation;
    QDate bdate;
    qint64 party = 0, agent = 0, buyer = 0, transport = 0;
    bool partyIgnores = false, transportIgnores = false;
};

// Returns false only when the statement fails; an order that is not there returns true with
// `found` still false, and the caller must test both. The join to mas is an inner one, so an order
// whose party is missing also counts as not found, while a missing transporter only yields a flag
// of 0.
bool readHead(Connection* c, const QString& head, qint64 order, OrderHead* h)
{
    const QString sql = S("SELECT h.slno, h.bn, h.date, h.bdate, h.station, h.id_mas, h.id_magt, h.id_masbuyer, h.id_mtpt, "
                          "m.name, m.add1, m.city, m.rstno, m.station, m.iginins, IFNULL(t.iginins, 0) "
                          "FROM %1 h JOIN mas m ON m.id = h.id_mas LEFT JOIN mtpt t ON t.id = m.id_mtpt WHERE h.uid = %2")
                            .arg(head, idText(order));
    return c->forEachRow(sql, [h](const RawRow& r) {
               const auto t = [&r](unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
               h->found = true;
               h->slno = t(0);
               h->bn = t(1);
               h->date = t(2);
               h->bdate = QDate::fromString(t(3), Qt::ISODate);
               h->station = t(4);
               h->party = r.integer(5);
               h->agent = r.integer(6);
               h->buyer = r.integer(7);
               h->transport = r.integer(8);
               h->name = t(9);
               h->add1 = t(10);
               h->city = t(11);
               h->rstno = t(12);
               h->partyStation = t(13);
               h->partyIgnores = r.integer(14) == 1;
               h->transportIgnores = r.integer(15) == 1;
           }) >= 0;
}

// The position of each column is a contract: orderLineIds, orderLineEuid, orderLinePcs,
// orderLinePcsr and slipLineRow read them by index, pcs being 0 and euid 25. A new column belongs
// at the end, or each of those readers has to be renumbered.
const char* const kLineRead =
    "SELECT pcs, pcsr, meter, cut, price, sprate, invdisc, id_mprd, id_mgrp, id_mstcat, priceon, ignorecut, fullmeter, "
    "id_mstamp, fressec, desa, desb, goodsdtl, goodsdtlb, spmarka, sn, id_mchart, id_mpack, id_mcomp, baleno, euid "
    "FROM %1 WHERE uid = %2 ORDER BY euid FOR UPDATE";

// The yarn agency's invoice from an order, inside the caller's transaction: the header through
// the family's header save, one line per order line with pieces due (locked, as stored), each
// order line raised by what its invoice line took.
bool agencyInvoiceFromOrder(Connection* c, const VoucherFamily& f, const SlipFromOrder& in, const QString& head,
                            const QString& lines, SlipFromOrderResult* r)
{
    // Stores the reason and returns false, so that `return refuse(...)` both reports and fails the
    // transaction body.
    const auto refuse = [r](const QString& message, const QString& title) {
        r->message = message;
        r->title = title;
        return false;
    };
    // A party whose transporter is not in the master gives no name, address or station.
    const QString headSql =
        S("SELECT h.slno, h.bn, h.date, h.bdate, h.station, h.id_mas, h.id_magt, h.id_magy, h.id_drcode, h.id_mpterm, h.id_mtpt, "
          "IFNULL(p.crday, 0), IF(t.id IS NULL, '', m.name), IF(t.id IS NULL, '', m.add1), IF(t.id IS NULL, '', m.city), "
          "IF(t.id IS NULL, '', m.rstno), IF(t.id IS NULL, '', m.station) FROM %1 h LEFT JOIN mpterm p ON p.id = h.id_mpterm "
          "LEFT JOIN mas m ON m.id = h.id_mas LEFT JOIN mtpt t ON t.id = m.id_mtpt WHERE h.uid = %2")
            .arg(head, idText(in.order));
    bool found = false;
    HeaderSave hs;
    hs.family = f;
    hs.book = in.slipBook;
    hs.branch = in.branch;
    hs.bookKind = f.bktype;
    hs.number = in.number.trimmed();
    hs.date = in.date;
    hs.callerRecordsSlip = true;
    // Any question the header save raises is answered no, so no dialog waits for a user while the
    // transaction holds its locks.
    hs.ask = [](const QString&, const QString&) { return false; };
    qint64 party = 0;
    if (c->forEachRow(headSql, [&](const RawRow& h) {
            const auto t = [&h](unsigned i) { return QString::fromUtf8(h.bytes(i)).trimmed(); };
            found = true;
            party = h.integer(5);
            // Only the number and date of the order are used from the marks; the confirmation pair
            // is not put on the invoice header.
            const OrderMarks marks = orderMarks(t(0), t(1), t(2), QDate::fromString(t(3), Qt::ISODate));
            ValueBag& v = hs.values;
            v.set(S("ID_MAS1"), party);
            v.set(S("ID_MAGT1"), h.integer(6));
            v.set(S("ID_MAGY1"), h.integer(7));
            v.set(S("ID_DRCODE1"), h.integer(8));
            v.set(S("ID_MPTERM1"), h.integer(9));
            // The due date is the invoice date plus the payment term's credit days: 10 April with
            // 30 days gives 10 May. An order without a term joins no row, gets 0 days and is due
            // on the invoice date.
            v.set(S("DUEDATE1"), dtos(in.date.addDays(h.integer(11))));
            v.set(S("ID_MTPT1"), h.integer(10));
            // The order's own station wins; the party's is the fallback, and that is blank when
            // the party's transporter is not in the master.
            v.set(S("STATION1"), t(4).isEmpty() ? t(16) : t(4));
            v.set(S("ORDNO1"), marks.ordno);
            v.set(S("ORDDT1"), marks.orddt);
            v.set(S("NAME1"), t(12));
            v.set(S("ADD11"), t(13));
            v.set(S("CITY1"), t(14));
            v.set(S("TIN1"), t(15));
            v.set(S("NOBALES1"), 1);
        }) < 0)
        return refuse(c->lastError(), msg::kServerError);
    if (!found) return refuse(S(kNoOrderToGenerate), msg::kError);
    const HeaderSaveResult saved = saveHeader(ctx().compcn, hs);
    if (!saved.ok) return refuse(saved.message, saved.title.isEmpty() ? msg::kServerError : saved.title);
    // Needed before the lines are read, since each row carries the new uid in its first column.
    r->uid = saved.uid;

    // Same order as the values appended to `rows` below; the two lists are matched by position
    // alone.
    static const QStringList cols = S("UID ID_MPRD ID_MGRP ID_MSTCAT PCS CUT METER PRICE AMT GAMT IGNORECUT PRICEON FRESSEC DESA DESB "
                                      "GOODSDTL SPMARKA SPRATE SN ID_MCHART ID_MPACK ID_MCOMP OTHADD OTHLESS CDPRCNT BALENO PSNO DATE "
                                      "ID_MAS ID_MBRNCH ID_MBOOK UID_RECUID")
                                        .split(u' ');
    // The due is worked out by the server on the locked rows, so pieces issued by another desktop
    // before the lock are already taken off. The rows stay locked until the transaction ends,
    // which keeps a second run from drawing the same due.
    const QString lineSql = S("SELECT pcs - pcsr, id_mprd, id_mgrp, id_mstcat, cut, meter, price, ignorecut, priceon, fressec, desa, desb, "
                              "goodsdtl, spmarka, sprate, sn, id_mchart, id_mpack, id_mcomp, othadd, othless, cdprcnt, euid "
                              "FROM %1 WHERE uid = %2 ORDER BY euid FOR UPDATE")
                                .arg(lines, idText(in.order));
    QVector<QVariantList> rows;
    const QString date = dtos(in.date);
    if (c->forEachRow(lineSql, [&](const RawRow& l) {
            // Ordered 100 with 60 issued leaves 40 for the invoice line; 100 or 110 issued leaves
            // 0 or -10 and the line is skipped.
            const Decimal due = l.decimal(0);
            // Lines drawn in full (or over) meanwhile give nothing.
            if (due <= Decimal()) return;
            const auto t = [&l](unsigned i) { return QString::fromUtf8(l.bytes(i)); };
            const auto n = [&l](unsigned i, int places) { return QVariant::fromValue(l.decimal(i).rounded(places)); };
            rows.append({r->uid, l.integer(1), l.integer(2), l.integer(3), QVariant::fromValue(due.rounded(2)), n(4, 2), n(5, 3), n(6, 2),
                         QVariant::fromValue(Decimal()), QVariant::fromValue(Decimal()), l.integer(7), t(8), t(9), t(10), t(11), t(12),
                         t(13), n(14, 2), l.integer(15), l.integer(16), l.integer(17), l.integer(18), n(19, 2), n(20, 2), n(21, 2),
                         QString(), QString(), date, party, in.branch, in.slipBook, l.integer(22)});
        }) < 0)
        return refuse(c->lastError(), msg::kServerError);
    // The header is already written here; returning false takes it back, so no invoice without
    // lines remains.
    if (rows.isEmpty()) return refuse(S(kNoOrderToGenerate), msg::kError);
    QString insert;
    if (rowsInsertSql(f.invfll, cols, rows, &insert) < 0)
        return refuse(S("The invoice lines could not be written from the order's values"), msg::kServerError);
    if (c->exec(insert) < 0) return refuse(c->lastError(), msg::kServerError);
    // Has to follow the insert: it gets only the table and uid of the new voucher, and so works
    // from the stored lines, whose UID_RECUID holds the euid of the order line.
    const SalesResult raised = adjustIssuedPieces(f.invfll, r->uid, lines, +1);
    return raised.ok || refuse(raised.error, msg::kServerError);
}

} // namespace

// Each number keeps its own date: slno goes with `date8`, bn with `bdate`. For slno 12 and bn A/7,
// ORDRBYSNO on gives order 12, confirmation A/7; off gives order A/7, confirmation 12. The braces
// fill OrderMarks by position, both numbers first and then both dates.
OrderMarks orderMarks(const QString& slno, const QString& bn, const QString& date8, const QDate& bdate)
{
    const QDate date = c8tod(date8);
    if (setting(S("ORDRBYSNO")).toBool()) return {slno, bn, date, bdate};
    return {bn, slno, bdate, date};
}

// Must run inside an open transaction, because the book's lock and the new header have to last
// until the lines are in. On failure the result always carries a title, which the caller uses to
// decide whether the failure is logged.
HeaderSaveResult saveSlipHeader(const VoucherFamily& family, const SlipFromOrder& in, const SlipHeader& h)
{
    // The header first: the book's lock queues the savers of the book, and the number is
    // tested under it.
    HeaderSave hs;
    hs.family = family;
    hs.book = in.slipBook;
    hs.branch = in.branch;
    hs.bookKind = family.bktype;
    hs.number = in.number.trimmed();
    hs.date = in.date;
    // Also serves as a marker: the comparison after the save recognises a duplicate number by this
    // very text.
    hs.dupMessage = S(kDuplicateChallan);
    hs.callerRecordsSlip = true;
    hs.ask = [](const QString&, const QString&) { return false; };
    ValueBag& v = hs.values;
    v.set(S("ID_MAS1"), h.party);
    v.set(S("ID_MAGT1"), h.agent);
    v.set(S("ID_MASBUYER1"), h.buyer);
    v.set(S("ID_MTPT1"), h.transport);
    v.set(S("STATION1"), h.station);
    v.set(S("NAME1"), h.name);
    v.set(S("ADD11"), h.add1);
    v.set(S("CITY1"), h.city);
    v.set(S("TIN1"), h.rstno);
    v.set(S("POLICYN1"), h.policy);
    v.set(S("NOBALES1"), 1);
    v.set(S("ORDNO1"), h.marks.ordno);
    v.set(S("ORDDT1"), h.marks.orddt);
    v.set(S("CONFNO1"), h.marks.confno);
    v.set(S("CONFDT1"), h.marks.confdt);
    // Without limits the two values are left out of the bag altogether rather than sent as blank
    // or zero; generateSlipFromOrder leaves them out.
    if (h.limits) {
        v.set(S("xCRLMTEXTRF1"), h.limits->first);
        v.set(S("xLIMITEXT1"), h.limits->second);
    }
    HeaderSaveResult saved = saveHeader(ctx().compcn, hs);
    // A duplicate number is the user's to correct and gets the plain error title. Other failures
    // keep the title the save gave them, and one without a title is shown as a server error.
    if (!saved.ok)
        saved.title = saved.message == hs.dupMessage ? msg::kError : saved.title.isEmpty() ? msg::kServerError : saved.title;
    return saved;
}

// Use it only inside a transaction, as the FOR UPDATE locks end with it. Sorting by euid keeps the
// slip's lines in the order's sequence and makes concurrent runs ask for the rows in the same
// order.
QString lockedOrderLinesSql(const QString& orderLines, qint64 order)
{
    return S(kLineRead).arg(orderLines, idText(order));
}

// Filled by position, in the member order of SlipLineIds: prd, grp, stcat, stamp, chart, pack,
// comp.
SlipLineIds orderLineIds(const RawRow& l)
{
    return {l.integer(7), l.integer(8), l.integer(9), l.integer(13), l.integer(21), l.integer(22), l.integer(23)};
}

qint64 orderLineEuid(const RawRow& l) { return l.integer(25); }
Decimal orderLinePcs(const RawRow& l) { return l.decimal(0); }
Decimal orderLinePcsr(const RawRow& l) { return l.decimal(1); }

// The columns of a slip line, in the order slipLineRow fills them.
const QStringList& slipLineColumns()
{
    // slipLineRow fills these by position, so a column added or moved here needs the same change
    // there.
    static const QStringList cols = S("UID PCS METER CUT PRICE SPRATE INVDISC AMT ID_MPRD ID_MGRP ID_MSTCAT PRICEON IGNORECUT "
                                      "FULLMETER ID_MSTAMP FRESSEC DESA DESB GOODSDTL GOODSDTLB SPMARKA SN ID_MCHART ID_MPACK "
                                      "ID_MCOMP CONTNO UID_RECUID BALENO PSNO DATE ORDNO ORDDT CONFNO CONFDT ID_MAS ID_MBRNCH ID_MBOOK")
                                        .split(u' ');
    return cols;
}

// Builds one row from the locked order line, with pieces and ids passed in separately so the
// caller can replace them. The slip's number fills both BALENO and PSNO, while the order line's
// own baleno moves to CONTNO. The order line's euid goes to UID_RECUID, the link through which its
// issued pieces are adjusted later. AMT starts at zero.
QVariantList slipLineRow(const RawRow& l, qint64 slip, const Decimal& pcs, const SlipLineIds& ids, const QString& number,
                         const QDate& date, const OrderMarks& marks, qint64 party, qint64 branch, qint64 book)
{
    const auto t = [&l](unsigned i) { return QString::fromUtf8(l.bytes(i)); };
    const auto n = [](const Decimal& d, int places) { return QVariant::fromValue(d.rounded(places)); };
    return QVariantList{slip, n(pcs, 2), n(l.decimal(2), 3), n(l.decimal(3), 2), n(l.decimal(4), 2), n(l.decimal(5), 2),
                        n(l.decimal(6), 2), QVariant::fromValue(Decimal()), ids.prd, ids.grp, ids.stcat, t(10),
                        l.integer(11), QVariant::fromValue(l.decimal(12)), ids.stamp, t(14), t(15), t(16), t(17), t(18), t(19),
                        QVariant::fromValue(l.decimal(20)), ids.chart, ids.pack, ids.comp, t(24), l.integer(25),
                        number, number, dtos(date), marks.ordno, marks.orddt, marks.confno, marks.confdt, party, branch, book};
}

SlipFromOrderResult generateSlipFromOrder(const SlipFromOrder& in)
{
    SlipFromOrderResult r;
    // The default for failures before the transaction and for a failed begin or commit; refuse
    // overwrites it with the title of its own case.
    r.title = msg::kServerError;
    Connection* c = Connection::get(ctx().compcn);
    const QString head = orderTable(S("tpzrh")), lines = orderTable(S("tpzrl"));
    if (!c || head.isEmpty() || lines.isEmpty()) {
        r.message = S("No company connection or order book database");
        return r;
    }
    const FamilyLoad family = loadVoucherFamily(in.family, in.slipBook, FamilyScreen::Entry);
    if (!family.ok) {
        r.message = family.error;
        return r;
    }
    // The loaded family's mark decides this, not the subtype asked for. This path skips lines with
    // nothing due, so acceptNegative plays no part in it.
    if (family.family.agency) {
        bool written = false;
        const bool done = c->inTransaction([&] { return written = agencyInvoiceFromOrder(c, family.family, in, head, lines, &r); });
        if (!done) {
            // `written` tells two failures apart. If the body failed, its own message stands, and
            // the connection's error fills in only when there is none. If the body succeeded, the
            // commit failed, and the connection's error is the reason.
            if (!written && r.message.isEmpty()) r.message = c->lastError();
            if (written) r.message = c->lastError();
            // The uid was set before the rollback and names a header that no longer exists.
            r.uid = 0;
            if (r.title == msg::kServerError) createlog(S("invoice from order %1: %2").arg(idText(in.order), r.message));
            return r;
        }
        r.ok = true;
        r.title.clear();
        return r;
    }
    const QString number = in.number.trimmed();
    // Stays false when the transaction fails outside the body, at begin or commit; the message
    // then comes from the connection.
    bool refused = false;
    const auto refuse = [&](const QString& message, const QString& title) {
        r.message = message;
        r.title = title;
        refused = true;
        return false;
    };
    const bool done = c->inTransaction([&] {
        OrderHead h;
        if (!readHead(c, head, in.order, &h)) return refuse(c->lastError(), msg::kServerError);
        if (!h.found) return refuse(S(kNoOrderToGenerate), msg::kError);
        PolicyFacts facts;
        // Both flags are true only for a stored 1; an order whose party has no transporter reads
        // as not ignoring.
        facts.partyIgnores = h.partyIgnores;
        facts.transportIgnores = h.transportIgnores;
        facts.activePolicy = in.activePolicy;
        SlipHeader sh;
        sh.party = h.party;
        sh.agent = h.agent;
        sh.buyer = h.buyer;
        sh.transport = h.transport;
        // The station written on the order goes before the one in the party's master record.
        sh.station = h.station.isEmpty() ? h.partyStation : h.station;
        sh.name = h.name;
        sh.add1 = h.add1;
        sh.city = h.city;
        sh.rstno = h.rstno;
        sh.policy = policyRule(PolicyUse::SlipFromOrder, facts, QString());
        sh.marks = orderMarks(h.slno, h.bn, h.date, h.bdate);
        const OrderMarks& marks = sh.marks;
        const HeaderSaveResult saved = saveSlipHeader(family.family, in, sh);
        if (!saved.ok) return refuse(saved.message, saved.title);
        r.uid = saved.uid;

        // The order's lines, locked: their dues as stored now decide.
        QVector<QVariantList> rows;
        // Summed over all lines, for the orderDue verdict after the read.
        Decimal ordered, due;
        if (c->forEachRow(lockedOrderLinesSql(lines, in.order), [&](const RawRow& l) {
                // Ordered 10 with 4 issued puts 6 on the slip, 10 with 10 issued puts 10, and 10
                // with 12 issued puts -2.
                const Decimal pcs = orderLinePcs(l), left = pcs - orderLinePcsr(l);
                ordered += pcs;
                due += left;
                // Nothing due: the line's whole pieces; a negative due as it stands.
                rows.append(slipLineRow(l, r.uid, left.isZero() ? pcs : left, orderLineIds(l), number, in.date, marks, h.party,
                                        in.branch, in.slipBook));
            }) < 0)
            return refuse(c->lastError(), msg::kServerError);
        if (rows.isEmpty()) return refuse(S(kNoOrderToGenerate), msg::kError);
        // Tested only now because the dues count once the lines are locked; a value read earlier
        // could have been used up by another desktop.
        const OrderDue verdict = orderDue(ordered, due, setting(S("NEG_ORDCLR")).toBool());
        // Nobody can be asked inside the transaction, so an unaccepted AskNegative ends with the
        // same refusal. The caller asks beforehand and sets acceptNegative. Accepting it for a
        // line of 10 with 10 issued raises the issued pieces to 20 and leaves a due of -10.
        if (verdict == OrderDue::AlreadyGenerated || (verdict == OrderDue::AskNegative && !in.acceptNegative))
            return refuse(S(kSlipAlreadyGenerated), msg::kError);

        QString insert;
        if (rowsInsertSql(S("topenl"), slipLineColumns(), rows, &insert) < 0)
            return refuse(S("The slip lines could not be written from the order's values"), msg::kServerError);
        if (c->exec(insert) < 0) return refuse(c->lastError(), msg::kServerError);
        // In the same transaction as the insert, so a slip line and the raised pcsr of its order
        // line are stored together or not at all.
        const SalesResult raised = adjustIssuedPieces(S("topenl"), r.uid, lines, +1);
        if (!raised.ok) return refuse(raised.error, msg::kServerError);
        return true;
    });
    if (!done) {
        if (!refused) r.message = c->lastError();
        r.uid = 0;
        // Only server failures are logged; refusals the user can act on, such as a duplicate
        // number, are just returned.
        if (r.title == msg::kServerError) createlog(S("slip from order %1: %2").arg(idText(in.order), r.message));
        return r;
    }
    // After the commit, so the last slip on record is never one that was rolled back.
    recordLastSlip(number, in.date);
    r.ok = true;
    r.title.clear();
    return r;
}
