/*
 * Makes a slip in this company from a bale order whose order book may be another company's
 * database. The order is recounted and read, then a Linker turns the ids of its masters there into
 * ids here, copying those that are missing. Only then does one transaction write the header and
 * the lines, reading the order's quantities again under lock, because linking can take long and
 * others may have issued against the order meanwhile. The linked ids are carried over to the
 * locked lines by `euid`. A refusal comes back as a message and a title in the result.
 */
#include "baleslip.h"
#include "accountrecord.h"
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
#include "resultset.h"
#include "sqltext.h"
#include "stamps.h"
#include "stmtprograms.h"
#include "tempfiles.h"
#include "voucherfamily.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Each readOld fills this one named result set; generateSlipFromBaleOrder closes it once, when the
// linking has ended.
const QString kCopyCursor = QStringLiteral("zavbalecopy");
const char* const kAlert = "ZAV:Alert";

// How a master of the order is found in this company and, when it is not, who writes its copy.
enum class Writer {
    None,        // found or 0: never copied
    Program,     // its insert program, the new id read back
    Account,     // the account record
    Stamp,       // the stamp save, which joins the group of its quality, packing and text
    ProductEntry // the product entry screen, through the caller
};

struct MasterKind {
    const char* kind;     // as the log names it
    const char* table;
    // The company's row: %1 the table, %2 ... the keys as SQL literals.
    const char* match;
    int keys;
    // The columns a copy takes from the order book's row.
    const char* columns;
    Writer writer;
    // Set for Writer::Program only, and null for the other writers, which do not read it.
    const char* program;
};

// Names match without regard to case or outer blanks; when several rows share a name, the lowest
// id is taken, so the answer is the same each time.
const char* const kByName = "SELECT id FROM %1 WHERE UPPER(TRIM(name)) = UPPER(TRIM(%2)) ORDER BY id LIMIT 1";

// The linking table, one row per kind of master.
const MasterKind kAgent = {"agent", "magt", kByName, 1,
                           "name shrtnm add1 add2 city comm email id_magtgrp id_mas phone phone2 sman smsno tik",
                           Writer::Program, "qry_masagtins"};
const MasterKind kTransporter = {"transporter", "mtpt", kByName, 1,
                                 "name con_prsn phone1 phone2 stx ecess hcess iginins istptcopy", Writer::Program,
                                 "qry_mastptins"};
const MasterKind kPack = {"pack", "mpack", kByName, 1, "name rate", Writer::Program, "qry_maspackins"};
const MasterKind kChart = {"chart", "mchart", kByName, 1, "name", Writer::Program, "qry_maschartins"};
const MasterKind kComplimentary = {"complimentary item", "mcompi", kByName, 1, "name ppcs_frm ppcs_to tpcs_frm tpcs_to",
                                   Writer::Program, "qry_mascompins"};
// The parties the voucher entry offers: active, no ship-to account, of the party schedules
// (%4) or a cash account.
const MasterKind kParty = {
    "party", "mas",
    "SELECT id FROM %1 WHERE IFNULL(shipac, 0) = 0 AND IFNULL(inactive, 0) = 0 AND UPPER(TRIM(name)) = UPPER(TRIM(%2)) "
    "AND UPPER(TRIM(city)) = UPPER(TRIM(%3)) AND (INSTR(%4, CONCAT(',', LPAD(id_msch, 10, ' '))) > 0 OR atype IN (11, 12)) "
    "ORDER BY name, id LIMIT 1",
    3,
    "name add1 add2 add3 city pin pstate station con_prsn phone1 phone2 email smsno smsno2 pan gstin gstcomp gstreverse "
    "aadhar rstno cstno ito bank badd crday intrate trdisc invdisc disct crlimit lmtvalid limitinday limitdays dayslmt "
    "outvw outofstat refphno referance refadd1 refadd2 costacs ispackdtl agtbill agtcomm lock iginins ig_sms exptype "
    "isfolding courier feltac folio_a lfno tptperc isseplr",
    Writer::Account, nullptr};
// Any account of that name and city: the ship-to of the order and a copied agent's account.
const MasterKind kAccount = {"account", "mas",
                             "SELECT id FROM %1 WHERE UPPER(TRIM(name)) = UPPER(TRIM(%2)) AND UPPER(TRIM(city)) = UPPER(TRIM(%3)) "
                             "ORDER BY id LIMIT 1",
                             2, "", Writer::None, nullptr};
// Only looked up, by oldName, so it needs no columns to copy.
const MasterKind kAgentGroup = {"agent group", "magtgrp", kByName, 1, "", Writer::None, nullptr};
// The cut is part of what a product is here: the same name with another cut does not match and
// leads to the product entry.
const MasterKind kProduct = {"product", "mprd",
                             "SELECT id FROM %1 WHERE UPPER(TRIM(name)) = UPPER(TRIM(%2)) AND cut = %3 ORDER BY id LIMIT 1", 2,
                             "", Writer::ProductEntry, nullptr};
// %2 product, %3 pack, %4 text, %5 party.
const MasterKind kStamp = {"stamp", "mstamp",
                           "SELECT id FROM %1 WHERE id_mprd = %2 AND id_mpack = %3 AND TRIM(stamp) = TRIM(%4) AND id_mas = %5 "
                           "ORDER BY id LIMIT 1",
                           4, "stamp mno frmno remark cut chart", Writer::Stamp, nullptr};

// The table and all keys go in with one arg call, so a name that holds "%2" stays as it is;
// chained calls would replace it. The case must fit the places of the template, and a count of
// keys outside 1 to 4 gives an empty statement.
QString fill(const QString& templ, const QString& table, const QStringList& k)
{
    switch (k.size()) {
    case 1: return templ.arg(table, k[0]);
    case 2: return templ.arg(table, k[0], k[1]);
    case 3: return templ.arg(table, k[0], k[1], k[2]);
    case 4: return templ.arg(table, k[0], k[1], k[2], k[3]);
    default: return {};
    }
}

// The order's header as read from the order book, with the names its ids stand for there.
struct OrderHead {
    // Stays false when the read worked but no row came, which readHead does not report as an
    // error.
    bool found = false;
    QString slno, bn, date, station, crlmtextrf, party, city, agent, transport, buyer, buyerCity;
    QDate bdate;
    // `dueBales` is the figure before linking; the transaction reads it again under lock.
    Decimal limitext, dueBales;
    // Ids of the order book's own tables. They must not be stored here, where the same number may
    // be another row; link turns them into ids of this company.
    qint64 partyOld = 0, agentOld = 0, transportOld = 0, buyerOld = 0;
};

// A line of the order with the names of its masters there, and the ids linking gives it here.
struct OrderLine {
    // The key under which the linked ids are found again when the order's lines are read under
    // lock.
    qint64 euid = 0;
    qint64 prdOld = 0, packOld = 0, chartOld = 0, compOld = 0, stampOld = 0;
    QString product, pack, chart, comp, stamp;
    Decimal cut;
    SlipLineIds ids;
};

// Finds each master by its keys in this company and copies it from the order book only when the
// search finds none. Ids come back as 0 for no master, as a positive id, or as -1 when linking
// must stop, with `error` and `title` saying why. linkHead must run before linkLine, which needs
// the party it found.
class Linker {
public:
    Linker(Connection* c, const ProductCopier& addProduct) : m_c(c), m_addProduct(addProduct) {}

    QString error, title = msg::kServerError;
    // Set from a refused account save and handed on as the `shown` of the result.
    bool shown = false;

    // The agent and the transporter come first, because a copied party stores their new ids. `out`
    // is filled only after all four have been linked, so a failure leaves it as it was.
    bool linkHead(const OrderHead& h, SlipHeader* out)
    {
        const qint64 agent = link(kAgent, {sqlq(h.agent)}, h.agentOld, h.agent);
        if (agent < 0) return false;
        const qint64 transport = link(kTransporter, {sqlq(h.transport)}, h.transportOld, h.transport);
        if (transport < 0) return false;
        // The two ids count only when the party has to be copied; a party found here keeps its own
        // agent and transporter.
        const qint64 party = link(kParty, {sqlq(h.party), sqlq(h.city), sqlq(partySchedules())}, h.partyOld, h.party,
                                  {{S("id_magt"), agent}, {S("id_mtpt"), transport}});
        if (party < 0) return false;
        // An order without a buyer gives 0 without a search. A buyer that is not found here also
        // gives 0, as kAccount has no writer, and does not stop the slip.
        const qint64 buyer = h.buyerOld == 0 ? 0 : link(kAccount, {sqlq(h.buyer), sqlq(h.buyerCity)}, h.buyerOld, h.buyer);
        if (buyer < 0) return false;
        out->party = party;
        out->agent = agent;
        out->transport = transport;
        out->buyer = buyer;
        return true;
    }

    // The product and the pack are linked before the stamp, whose search and copy both use their
    // new ids.
    bool linkLine(qint64 party, qint64 stcat, OrderLine& l)
    {
        SlipLineIds& ids = l.ids;
        ids.stcat = stcat;
        if ((ids.pack = named(kPack, l.pack, l.packOld)) < 0) return false;
        if ((ids.chart = named(kChart, l.chart, l.chartOld)) < 0) return false;
        if ((ids.comp = named(kComplimentary, l.comp, l.compOld)) < 0) return false;
        // Lines often share a product. One already linked is taken from here, so it is not
        // searched for again and the entry screen does not come up twice for it.
        ids.prd = m_products.value(l.prdOld, 0);
        if (ids.prd == 0 && (ids.prd = link(kProduct, {sqlq(l.product), tn(l.cut, 12, 2)}, l.prdOld, l.product)) < 0) return false;
        m_products.insert(l.prdOld, ids.prd);
        // The group is read from this company's product row, as the product may be filed under
        // another group in the order book.
        const QVariant grp = m_c->scalar(S("SELECT id_mgrp FROM mprd WHERE id = %1").arg(idText(ids.prd)));
        // No value and no error text means no row or no group, and the line goes on with group 0.
        if (!grp.isValid() && !m_c->lastError().isEmpty()) return fail(m_c->lastError());
        ids.grp = grp.toLongLong();
        if (l.stamp.trimmed().isEmpty()) {
            ids.stamp = 0;
            return true;
        }
        // The party is one of the keys, so the same stamp text of another party does not match and
        // a stamp is saved for this one.
        ids.stamp = link(kStamp, {idText(ids.prd), idText(ids.pack), sqlq(l.stamp), idText(party)}, l.stampOld, l.stamp,
                         {{S("id_mprd"), ids.prd}, {S("id_mpack"), ids.pack}, {S("id_mas"), party}});
        return ids.stamp >= 0;
    }

private:
    // Always false, so a bool method can return it directly; where an id is wanted, `fail(...) ? 0
    // : -1` comes out as -1.
    bool fail(const QString& why, const QString& t = msg::kServerError)
    {
        error = why;
        title = t;
        return false;
    }

    // A master named on a line: 0 when the line has none.
    qint64 named(const MasterKind& k, const QString& name, qint64 oldId)
    {
        return name.trimmed().isEmpty() ? 0 : link(k, {sqlq(name)}, oldId, name);
    }

    // The kParty search looks in this text for a comma and the schedule id padded to 10
    // characters, so id 42 is sought as a comma, eight blanks and 42. The lists in the context
    // must be written in that form.
    static QString partySchedules()
    {
        return setting(S("ONLYDEBINSAL")).toBool() ? ctx().debsch : ctx().debsch + ctx().crdsch;
    }

    // The company's row of kind `k` found by `keys`, else a copy of row `oldId` of the order
    // book with `linked` in place of its own ids; -1 when linking stops.
    qint64 link(const MasterKind& k, const QStringList& keys, qint64 oldId, const QString& name, const QVariantMap& linked = {})
    {
        const QString sql = fill(QLatin1String(k.match), QLatin1String(k.table), keys);
        const QVariant found = m_c->scalar(sql);
        if (found.isValid()) return found.toLongLong();
        // No value and no error text is a search that found nothing; only then may the master be
        // copied. After a failed search a copy could double a master that is there.
        if (!m_c->lastError().isEmpty()) return fail(m_c->lastError()) ? 0 : -1;
        if (k.writer == Writer::None) return 0;
        const qint64 id = copy(k, oldId, linked);
        if (id > 0)
            createlog(S("Order book %1 copied: %2 (id %3 there, %4 here)")
                          .arg(QLatin1String(k.kind), name.trimmed(), idText(oldId), idText(id)));
        // Anything but a positive id becomes -1, since 0 would tell the caller that there is
        // simply no such master.
        return id > 0 ? id : -1;
    }

    // The order book's row `oldId` of kind `k` in the result set kCopyCursor.
    bool readOld(const MasterKind& k, qint64 oldId)
    {
        QStringList cols;
        for (const QString& col : QString::fromLatin1(k.columns).split(u' ')) cols << sqlIdent(col);
        const QString table = orderTable(QLatin1String(k.table));
        if (table.isEmpty()) return fail(S("order book database"));
        if (m_c->query(S("SELECT %1 FROM %2 WHERE id = %3").arg(cols.join(S(", ")), table, idText(oldId)), kCopyCursor) < 0)
            return fail(m_c->lastError());
        ResultSet* r = rs(kCopyCursor);
        // The order was read earlier and without a lock, so the row may have been deleted since.
        if (!r || r->rowCount() == 0 || !r->first())
            return fail(S("The %1 %2 of the order is no longer in the order book").arg(QLatin1String(k.kind), idText(oldId)), msg::kError);
        return true;
    }

    // Writes the copy through the kind's own writer and returns its id here. `linked` is taken by
    // value because an agent's group and account are added to it.
    qint64 copy(const MasterKind& k, qint64 oldId, QVariantMap linked)
    {
        if (k.writer == Writer::ProductEntry) {
            // Without a function from the caller, -99 stands in and counts as cancelled, like any
            // id of 0 or less. No row of the order book is read for a product; the function gets
            // its id and the database name.
            const qint64 id = m_addProduct ? m_addProduct(oldId, ctx().masterdbname.trimmed()) : -99;
            if (id <= 0) return fail(S(kProductCopyCanceled), msg::kError) ? 0 : -1;
            return id;
        }
        if (!readOld(k, oldId)) return -1;
        ResultSet* r = rs(kCopyCursor);
        if (&k == &kAgent) {
            // The agent's group and account by name here: no id of the order book is stored.
            linked.insert(S("id_magtgrp"), oldName(kAgentGroup, r->integer(S("id_magtgrp")), false));
            linked.insert(S("id_mas"), oldName(kAccount, r->integer(S("id_mas")), true));
            r = rs(kCopyCursor);
            // oldName answers 0 both for a master not found and for a failed read; only `error`
            // tells them apart. Not found is accepted and stored as 0.
            if (!error.isEmpty()) return -1;
        }
        const QString now = QString::number(TIMESTAMP());
        qint64 id = 0;
        switch (k.writer) {
        case Writer::Program: {
            ValueBag bag;
            if (!bag.setFromRow(kCopyCursor)) return fail(S("The copy of the %1 could not be read").arg(QLatin1String(k.kind))) ? 0 : -1;
            // The linked ids go in after the row, under the upper-case name with a 1 added:
            // `id_mas` is set as ID_MAS1.
            for (auto it = linked.cbegin(); it != linked.cend(); ++it) bag.set(it.key().toUpper() + u'1', it.value());
            bag.set(S("timeStmp"), now);
            const StmtResult built = runStatementProgram(QLatin1String(k.program), bag, kQueryBuilder);
            if (!built.ok()) return fail(built.error) ? 0 : -1;
            // The callback is true only when the insert gave a new id, so a copy without one
            // counts as failed.
            if (!m_c->inTransaction([&] { return (id = m_c->insertGetId(built.sqlquery)) > 0; })) return fail(m_c->lastError()) ? 0 : -1;
            return id;
        }
        case Writer::Account: {
            AccountEntry e;
            // Only columns that hold a value are handed on; the others are left to the account
            // save.
            for (const QString& col : QString::fromLatin1(k.columns).split(u' '))
                if (const QVariant v = r->value(col); v.isValid()) e.values.insert(col, v);
            const QString city = r->text(S("city")).trimmed();
            for (auto it = linked.cbegin(); it != linked.cend(); ++it) e.values.insert(it.key(), it.value());
            // The schedule is not taken from the order book's row. The copy goes under this
            // company's first schedule of `schtype` 1, or 0 when there is none.
            const qint64 debtors = m_c->scalar(S("SELECT id FROM msch WHERE schtype = 1 ORDER BY id LIMIT 1")).toLongLong();
            e.values.insert(S("id_msch"), debtors);
            e.values.insert(S("id_magm"), 0);
            // The city is linked by its name; 0 when no area here has it.
            e.cityId = m_c->scalar(S("SELECT id FROM marea WHERE TRIM(name) = %1 ORDER BY id LIMIT 1").arg(sqlq(city))).toLongLong();
            const AccountSaveResult saved = account::save(e);
            shown = !saved.ok;
            if (!saved.ok) return fail(saved.error) ? 0 : -1;
            return saved.id;
        }
        case Writer::Stamp: {
            stamps::Values v;
            v.stamp = r->text(S("stamp")).trimmed();
            v.mno = r->text(S("mno")).trimmed();
            v.frmno = r->text(S("frmno")).trimmed();
            v.chart = r->text(S("chart")).trimmed();
            v.cut = r->num(S("cut"));
            // Product, pack and party come from the linked ids; kStamp does not even read those
            // columns from the order book's row.
            v.prd = linked.value(S("id_mprd")).toLongLong();
            v.pack = linked.value(S("id_mpack")).toLongLong();
            const stamps::Result saved = stamps::saveOne(v, linked.value(S("id_mas")).toLongLong(), r->text(S("remark")).trimmed(), 0);
            if (!saved.ok) return fail(saved.error) ? 0 : -1;
            return saved.id;
        }
        default: return -1;
        }
    }

    // The id here of the master that row `oldId` of the order book's `k` names (by name, and by
    // city for an account); 0 when none here has it. Errors stop the linking through `error`.
    qint64 oldName(const MasterKind& k, qint64 oldId, bool withCity)
    {
        if (oldId == 0) return 0;
        const QString table = orderTable(QLatin1String(k.table));
        QString name, city;
        bool any = false;
        // An empty text stands in for the city when it is not wanted, so the row has two columns
        // in both cases and the visitor can read the second.
        const QString sql = S("SELECT name, %1 FROM %2 WHERE id = %3").arg(withCity ? S("city") : S("''"), table, idText(oldId));
        if (table.isEmpty() || m_c->forEachRow(sql, [&](const RawRow& row) {
                any = true;
                name = QString::fromUtf8(row.bytes(0));
                city = QString::fromUtf8(row.bytes(1));
            }) < 0) {
            fail(m_c->lastError());
            return 0;
        }
        // A row that is gone from the order book is no error here, unlike in readOld: the agent is
        // then copied without that link.
        if (!any) return 0;
        const QVariant found = m_c->scalar(fill(QLatin1String(k.match), QLatin1String(k.table),
                                                withCity ? QStringList{sqlq(name), sqlq(city)} : QStringList{sqlq(name)}));
        // The failure is only noted in `error`, and 0 is returned; copy tests `error` after its
        // calls.
        if (!found.isValid() && !m_c->lastError().isEmpty()) fail(m_c->lastError());
        return found.toLongLong();
    }

    Connection* m_c;
    ProductCopier m_addProduct;
    QHash<qint64, qint64> m_products;   // order book's product -> this company's, as linked
};

bool readHead(Connection* c, qint64 order, OrderHead* h, QString* error)
{
    // Party, agent and transporter are inner joins, so an order that lacks one of them in the
    // order book reads as not found. Only the buyer may be missing. The `mas` table serves twice,
    // as the party and as the buyer.
    const QString sql = S("SELECT h.slno, h.bn, h.date, h.bdate, h.station, h.crlmtextrf, h.limitext, "
                          "IFNULL(h.ordbales, 0) - IFNULL(h.ordb_rec, 0) - IFNULL(h.ordb_can, 0), h.id_mas, m.name, m.city, "
                          "h.id_magt, a.name, h.id_mtpt, t.name, h.id_masbuyer, IFNULL(b.name, ''), IFNULL(b.city, '') "
                          "FROM %1 h JOIN %2 m ON m.id = h.id_mas JOIN %3 a ON a.id = h.id_magt JOIN %4 t ON t.id = h.id_mtpt "
                          "LEFT JOIN %2 b ON b.id = h.id_masbuyer WHERE h.uid = %5")
                            .arg(orderTableQuiet(S("tpzrh")), orderTableQuiet(S("mas")), orderTableQuiet(S("magt")),
                                 orderTableQuiet(S("mtpt")), idText(order));
    const int read = c->forEachRow(sql, [h](const RawRow& r) {
        const auto t = [&r](unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
        h->found = true;
        h->slno = t(0);
        h->bn = t(1);
        h->date = t(2);
        h->bdate = QDate::fromString(t(3), Qt::ISODate);
        h->station = t(4);
        h->crlmtextrf = t(5);
        h->limitext = r.decimal(6);
        h->dueBales = r.decimal(7);
        h->partyOld = r.integer(8);
        h->party = t(9);
        h->city = t(10);
        h->agentOld = r.integer(11);
        h->agent = t(12);
        h->transportOld = r.integer(13);
        h->transport = t(14);
        h->buyerOld = r.integer(15);
        h->buyer = t(16);
        h->buyerCity = t(17);
    });
    if (read < 0) *error = c->lastError();
    return read >= 0;
}

// An empty `marked` takes every line of the order. The lines are appended to `out`, which is not
// cleared first.
bool readLines(Connection* c, qint64 order, const QList<qint64>& marked, QVector<OrderLine>* out, QString* error)
{
    QString only;
    if (!marked.isEmpty()) {
        QStringList ids;
        for (qint64 e : marked) ids << idText(e);
        only = S(" AND l.euid IN (%1)").arg(ids.join(u','));
    }
    // A line whose product is gone from the order book drops out. A missing pack, chart,
    // complimentary item or stamp only gives an empty name, which linkLine turns into id 0.
    const QString sql = S("SELECT l.euid, l.id_mprd, p.name, p.cut, l.id_mpack, IFNULL(pk.name, ''), l.id_mchart, "
                          "IFNULL(ch.name, ''), l.id_mcomp, IFNULL(cm.name, ''), l.id_mstamp, IFNULL(st.stamp, '') "
                          "FROM %1 l JOIN %2 p ON p.id = l.id_mprd LEFT JOIN %3 pk ON pk.id = l.id_mpack "
                          "LEFT JOIN %4 ch ON ch.id = l.id_mchart LEFT JOIN %5 cm ON cm.id = l.id_mcomp "
                          "LEFT JOIN %6 st ON st.id = l.id_mstamp WHERE l.uid = %7%8 ORDER BY l.euid")
                            .arg(orderTableQuiet(S("tpzrl")), orderTableQuiet(S("mprd")), orderTableQuiet(S("mpack")),
                                 orderTableQuiet(S("mchart")), orderTableQuiet(S("mcompi")), orderTableQuiet(S("mstamp")),
                                 idText(order), only);
    const int read = c->forEachRow(sql, [out](const RawRow& r) {
        const auto t = [&r](unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
        OrderLine l;
        l.euid = r.integer(0);
        l.prdOld = r.integer(1);
        l.product = t(2);
        l.cut = r.decimal(3);
        l.packOld = r.integer(4);
        l.pack = t(5);
        l.chartOld = r.integer(6);
        l.chart = t(7);
        l.compOld = r.integer(8);
        l.comp = t(9);
        l.stampOld = r.integer(10);
        l.stamp = t(11);
        out->append(l);
    });
    if (read < 0) *error = c->lastError();
    return read >= 0;
}

QString negativeOrder(const Decimal& due) { return S(kNegativeOrder) + due.rounded(0).toString(0); }

} // namespace

// A blank master database name means that the company keeps its own order book.
bool orderBookIsOwn()
{
    const QString book = ctx().masterdbname.trimmed();
    return book.isEmpty() || book.compare(ctx().compdatabase.trimmed(), Qt::CaseInsensitive) == 0;
}

SlipFromOrderResult generateSlipFromBaleOrder(const BaleSlipRequest& in)
{
    SlipFromOrderResult r;
    // Preset so that a failure inside the transaction that sets no title counts as a server error;
    // success empties it at the end.
    r.title = msg::kServerError;
    const auto refuse = [&r](const QString& message, const QString& title) {
        r.message = message;
        r.title = title;
        return r;
    };
    // Orders of another company's book may be used only when PZRMULTIPLE is on.
    if (!orderBookIsOwn() && !setting(S("PZRMULTIPLE")).toBool()) return refuse(S(kOtherFirmNeedsMultiple), msg::kError);
    Connection* c = Connection::get(ctx().compcn);
    const QString head = orderTable(S("tpzrh")), lines = orderTable(S("tpzrl"));
    if (!c || head.isEmpty() || lines.isEmpty()) {
        r.shown = c != nullptr;   // orderTable showed why the name cannot be used
        return refuse(S("No company connection or order book database"), msg::kServerError);
    }
    const FamilyLoad family = loadVoucherFamily(S("SIP"), in.slip.slipBook, FamilyScreen::Entry);
    if (!family.ok) return refuse(family.error, msg::kServerError);
    const qint64 order = in.slip.order;
    const bool negative = setting(S("NEG_ORDCLR")).toBool();

    // The order as it stands, its counters recounted first.
    SalesResult recount = updPzrOrdbales(order);
    if (!recount.ok) return refuse(recount.error, msg::kServerError);
    OrderHead h;
    QString why;
    if (!readHead(c, order, &h, &why)) return refuse(why, msg::kServerError);
    if (!h.found) return refuse(S(kNoOrderToGenerate), msg::kError);
    // An early check that spares an order with nothing due the linking, which may copy masters or
    // open the product entry. The check under lock below is the one that decides.
    if (!negative && h.dueBales <= Decimal()) return refuse(negativeOrder(h.dueBales), S(kAlert));
    QVector<OrderLine> orderLines;
    if (!readLines(c, order, in.marked, &orderLines, &why)) return refuse(why, msg::kServerError);
    // Also the answer when none of the marked lines belongs to this order.
    if (orderLines.isEmpty()) return refuse(S(kNoOrderToGenerate), msg::kError);

    // Linking: the masters copied stay when it stops.
    const qint64 stcat = c->scalar(S("SELECT id FROM mstcat WHERE pursal = 'S' ORDER BY id LIMIT 1")).toLongLong();
    Linker link(c, in.addProduct);
    SlipHeader sh;
    bool linked = link.linkHead(h, &sh);
    QHash<qint64, SlipLineIds> idsOf;
    // Ends at the first line that cannot be linked; the ids collected by then are not used, as the
    // function returns below.
    for (int i = 0; linked && i < orderLines.size(); ++i) {
        linked = link.linkLine(sh.party, stcat, orderLines[i]);
        idsOf.insert(orderLines[i].euid, orderLines[i].ids);
    }
    // Comes before the test of `linked`, so the result set is closed after a failure too.
    local::unUSE(kCopyCursor);
    if (!linked) {
        r.shown = link.shown;
        // Only server errors go to the log; a cancelled product or a vanished master is just told
        // to the user.
        if (link.title == msg::kServerError) createlog(S("slip from bale order %1: %2").arg(idText(order), link.error));
        return refuse(link.error, link.title);
    }

    const QString number = in.slip.number.trimmed();
    // Tells a refusal already worded by `stop` from a transaction that failed by itself, whose
    // text is taken from the connection afterwards.
    bool refused = false;
    const auto stop = [&](const QString& message, const QString& title) {
        r.message = message;
        r.title = title;
        refused = true;
        return false;
    };
    // Needed beside `done`: when nothing is due, the callback answers true to keep the recount,
    // yet no slip was made.
    bool written = false;
    const bool done = c->inTransaction([&] {
        // Counted again, because the first recount was before the linking and the order may have
        // changed since.
        recount = updPzrOrdbales(order);
        if (!recount.ok) return stop(recount.error, msg::kServerError);
        // The header row locked: its due bales as stored now decide.
        const QVariant due = c->scalar(S("SELECT IFNULL(ordbales, 0) - IFNULL(ordb_rec, 0) - IFNULL(ordb_can, 0) FROM %1 "
                                         "WHERE uid = %2 FOR UPDATE").arg(head, idText(order)));
        // No value without an error text means that the order was deleted after it was first read.
        if (!due.isValid()) return c->lastError().isEmpty() ? stop(S(kNoOrderToGenerate), msg::kError) : stop(c->lastError(), msg::kServerError);
        const Decimal dueBales = numOf(due);
        if (!negative && dueBales <= Decimal()) {
            // The recount is kept; nothing else is written.
            r.message = negativeOrder(dueBales);
            r.title = S(kAlert);
            return true;
        }

        // The party and its own transporter as this company holds them.
        bool partyIgnores = false, transportIgnores = false, secondary = false, found = false;
        QString partyStation;
        // MAX over the areas of that name makes a city secondary as soon as one of its rows is
        // marked so, and keeps the party to a single row. A city without an area counts as not
        // secondary.
        const QString partySql = S("SELECT m.name, m.add1, m.city, m.rstno, m.station, m.iginins, IFNULL(t.iginins, 0), "
                                   "IFNULL((SELECT MAX(a.is_secpolicy) FROM marea a WHERE TRIM(a.name) = TRIM(m.city)), 0) "
                                   "FROM mas m LEFT JOIN mtpt t ON t.id = m.id_mtpt WHERE m.id = %1")
                                     .arg(idText(sh.party));
        if (c->forEachRow(partySql, [&](const RawRow& p) {
                const auto t = [&p](unsigned i) { return QString::fromUtf8(p.bytes(i)).trimmed(); };
                found = true;
                sh.name = t(0);
                sh.add1 = t(1);
                sh.city = t(2);
                sh.rstno = t(3);
                partyStation = t(4);
                partyIgnores = p.integer(5) == 1;
                transportIgnores = p.integer(6) == 1;
                secondary = p.integer(7) == 1;
            }) < 0)
            return stop(c->lastError(), msg::kServerError);
        if (!found) return stop(S(kNoOrderToGenerate), msg::kError);
        PolicyFacts facts;
        facts.partyIgnores = partyIgnores;
        facts.transportIgnores = transportIgnores;
        facts.citySecondary = secondary;
        facts.activePolicy = in.slip.activePolicy;
        sh.policy = policyRule(PolicyUse::SlipFromBaleOrder, facts, QString());
        // The station written on the order goes before the party's own.
        sh.station = h.station.isEmpty() ? partyStation : h.station;
        sh.marks = orderMarks(h.slno, h.bn, h.date, h.bdate);
        sh.limits = std::make_pair(h.crlmtextrf, h.limitext);
        // The header is saved before the lines, since every line row carries its `uid`.
        const HeaderSaveResult saved = saveSlipHeader(family.family, in.slip, sh);
        if (!saved.ok) return stop(saved.message, saved.title);
        r.uid = saved.uid;

        // The order's lines, locked; those linked go, with their dues as stored now.
        QVector<QVariantList> rows;
        if (c->forEachRow(lockedOrderLinesSql(lines, order), [&](const RawRow& l) {
                const auto ids = idsOf.constFind(orderLineEuid(l));
                // Lines that were not marked, or were added to the order after it was read, have
                // no linked ids and are passed over.
                if (ids == idsOf.cend()) return;
                // Takes the pieces still open, or the full pieces when none are: 100 with 30
                // issued gives 70, and 100 with 100 issued gives 100.
                const Decimal pcs = orderLinePcs(l), left = pcs - orderLinePcsr(l);
                rows.append(slipLineRow(l, r.uid, left > Decimal() ? left : pcs, *ids, number, in.slip.date, sh.marks, sh.party,
                                        in.slip.branch, in.slip.slipBook));
            }) < 0)
            return stop(c->lastError(), msg::kServerError);
        // Linked lines deleted in the meantime can leave nothing to write; answering false gives
        // up the header as well, so no slip without lines remains.
        if (rows.isEmpty()) return stop(S(kNoOrderToGenerate), msg::kError);
        QString insert;
        if (rowsInsertSql(S("topenl"), slipLineColumns(), rows, &insert) < 0)
            return stop(S("The slip lines could not be written from the order's values"), msg::kServerError);
        if (c->exec(insert) < 0) return stop(c->lastError(), msg::kServerError);
        // Works from the slip rows in `topenl`, so it must follow their insert. It raises the
        // issued pieces of the order's lines within the same transaction.
        const SalesResult raised = adjustIssuedPieces(S("topenl"), r.uid, lines, +1);
        if (!raised.ok) return stop(raised.error, msg::kServerError);
        // Brings the order's counters in line with the pieces just raised, so the next slip from
        // this order meets the new due bales.
        recount = updPzrOrdbales(order);
        if (!recount.ok) return stop(recount.error, msg::kServerError);
        written = true;
        return true;
    });
    if (!done || !written) {
        if (!done && !refused) r.message = c->lastError();
        // The header save may have set an id for a slip that was not kept, so the caller must not
        // see it.
        r.uid = 0;
        if (r.title == msg::kServerError) createlog(S("slip from bale order %1: %2").arg(idText(order), r.message));
        return r;
    }
    // Only after the transaction has succeeded, so the number of a slip that was given up is not
    // remembered as the last one.
    recordLastSlip(number, in.slip.date);
    r.ok = true;
    r.title.clear();
    return r;
}
