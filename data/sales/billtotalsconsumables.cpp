// The bill totals run of the consumables and godown vouchers: the header is locked, the lines,
// the party's state and the tax categories read, the totals worked out (constotals.h), and the
// lines, the tax summary, the header and the posting written in one transaction.
#include "billtotalsrun.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"

namespace {

QString C(const char* s) { return QString::fromLatin1(s); }
QString m2(const Decimal& d) { return d.toString(2); }

const QString kConsHdr = C("constot_h"), kConsLines = C("constot_l"), kConsCat = C("constot_c"), kConsSum = C("constot_s");

// One update of a row by its key, the columns the table does not have left out.
struct ConsUpdate {
    ValueBag bag;
    QStringList cols;
    void put(const char* col, const QString& v)
    {
        bag.set(C(col) + u'1', v);
        cols << C(col);
    }
    int build(const QString& table, const QString& key, qint64 id, QString* sql, QString* why)
    {
        bag.set(C("updatekey"), id);
        const Catalogue& cat = Catalogue::instance();
        StatementBuilder b(bag);
        for (const QString& col : cols)
            if (cat.field(table, col)) b.QrySetFields(col, col + u'1');
        b.WhereSetFields(C("where"), key, C("="), C("updatekey"));
        const int code = b.UpdQry(table);
        *sql = b.sqlquery();
        *why = b.error();
        return code;
    }
};

class ConsRun {
public:
    explicit ConsRun(const BillRun& in) : m_in(in), m_f(in.family), m_e(in.cons) {}
    BillRunResult go();

private:
    bool fail(const QString& message, const QString& title = msg::kServerError)
    {
        m_r.ok = false;
        m_r.error = message;
        m_r.title = title;
        return false;
    }
    bool queryFailed(const QString& sql) { return fail(C("Error in Qry ") + sql); }
    bool read(const QString& sql, const QString& name) { return m_c->query(sql, name) >= 0 || queryFailed(sql); }
    bool exec(const QString& sql) { return m_c->exec(sql) >= 0 || queryFailed(sql); }
    bool readAll();
    bool writeLines();
    bool writeSummary();
    bool writeHeader();
    bool post();
    bool is(const char* list) const { return C(list).split(u' ').contains(m_f.subtype); }

    const BillRun& m_in;
    const VoucherFamily& m_f;
    ConsEntry m_e;
    Connection* m_c = nullptr;
    BillRunResult m_r;
    ConsTotalsInput m_t;
    QString m_bn, m_date8;
    qint64 m_book = 0;
};

bool ConsRun::readAll()
{
    const QString uid = tin(m_in.uid);
    // The header is locked first: a second desktop's run waits for this one.
    if (!read(C("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(m_f.invflh, uid), kConsHdr)) return false;
    if (!read(C("SELECT h.*, IFNULL(m.outofstat, 0) AS party_outofstat FROM %1 h "
                "LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %2").arg(m_f.invflh, uid),
              kConsHdr))
        return false;
    ResultSet* h = rs(kConsHdr);
    if (!h || h->rowCount() < 1) return fail(C("The voucher is no longer stored"), msg::kError);
    h->go(1);
    m_bn = h->text(C("bn"));
    m_date8 = h->text(C("date")).trimmed();
    m_book = h->integer(C("id_mbook"));
    // A stored run (a recalculation of a saved voucher) takes the footer the header holds.
    if (m_in.stored) {
        const auto num = [h](const char* col) { return h->hasColumn(C(col)) ? h->num(C(col)) : Decimal(); };
        const auto id = [h](const char* col) { return h->hasColumn(C(col)) ? h->integer(C(col)) : qint64(0); };
        m_e.footer = {num("addtx"), num("lesstx"), num("discper"), num("addamt"), num("less"), num("tcsamt")};
        m_e.billAmount = num("billamt");
        m_e.transport = id("id_mtpt");
        m_e.nobales = num("nobales");
        m_e.grno = h->text(C("grno"));
        const QDate grdt = dateOf(h->value(C("grdt")));
        m_e.grdt = grdt == QDate(1990, 1, 1) ? QDate() : grdt;
        m_e.remark = h->text(C("remark"));
        m_e.remarkb = h->text(C("remarkb"));
        m_e.tptfret = num("tptfret");
        m_e.etax = id("etaxyn") == 1;
        m_e.etaxMaster = id("id_metax");
        m_e.etAccount1 = id("id_maset1");
        m_e.etAccount2 = id("id_maset2");
        m_e.etcharg = num("etcharg");
        m_e.etcharg1 = num("etcharg1");
        m_e.etdate = dateOf(h->value(C("etdate")));
        m_e.godown = id("id_mgdwn");
        m_e.godownPicked = id(m_f.subtype == u"POB" ? "id_mgdwn" : "id_mgdwn2");
        m_e.unitPicked = id("id_munit");
        m_e.transfer = id("isgodown") == 1;
    }
    m_t.subtype = m_f.subtype;
    m_t.date = m_in.date.isValid() ? m_in.date : c8tod(m_date8);
    m_t.gstDate = setting(C("GSTDATE")).toDate();
    m_t.gstApply = setting(C("GSTAPPLY")).toBool();
    m_t.outOfState = h->integer(C("party_outofstat")) == 1;
    m_t.revBook = m_e.revBook;
    m_t.footer = m_e.footer;
    m_t.billAmount = m_e.billAmount;
    m_t.etax.on = m_e.etax;
    m_t.etax.charge1 = m_e.etcharg;
    m_t.etax.charge2 = m_e.etcharg1;
    m_t.etax.roundOff = setting(C("ETAXROFF")).toBool();
    if (m_e.etax && m_e.etaxMaster > 0) {
        const QString sql = C("SELECT rate FROM metax WHERE id = %1").arg(idText(m_e.etaxMaster));
        const QVariant rate = m_c->scalar(sql);
        if (!rate.isValid() && !m_c->lastError().isEmpty()) return queryFailed(sql);
        m_t.etax.rate = Decimal::fromString(rate.toString());
    }
    const bool sale = m_f.subtype == u"SLI";
    if (!read(C("SELECT euid, amt, %1 AS adl, strate, %2 AS cstrate, id_mstcat FROM %3 WHERE uid = %4 ORDER BY euid")
                  .arg(Catalogue::instance().field(m_f.invfll, C("ADL")) ? C("adl") : C("0"), sale ? C("0") : C("cstrate"),
                       m_f.invfll, uid),
              kConsLines))
        return false;
    ResultSet* l = rs(kConsLines);
    for (int i = 1; l && i <= l->rowCount(); ++i) {
        l->go(i);
        ConsLine c;
        c.euid = l->integer(C("euid"));
        c.amt = l->num(C("amt"));
        c.adl = l->num(C("adl"));
        c.strate = l->num(C("strate"));
        c.cstrate = l->num(C("cstrate"));
        c.idMstcat = l->integer(C("id_mstcat"));
        m_t.lines.append(c);
    }
    if (!read(C("SELECT id, name, strate, scst, ftype FROM mstcat ORDER BY id"), kConsCat)) return false;
    ResultSet* c = rs(kConsCat);
    for (int i = 1; c && i <= c->rowCount(); ++i) {
        c->go(i);
        BillCategory b;
        b.id = c->integer(C("id"));
        b.name = c->text(C("name"));
        b.strate = c->num(C("strate"));
        b.scst = c->num(C("scst"));
        b.ftype = c->text(C("ftype"));
        m_t.stc.append(b);
    }
    return true;
}

bool ConsRun::writeLines()
{
    const ConsTotals& t = m_r.cons;
    const QString branch = idText(ctx().branchcode.trimmed().toLongLong());
    StatementBatch batch;
    for (const ConsLine& l : t.lines) {
        ConsUpdate u;
        u.put("ADL", m2(l.adl));
        u.put("LSTAMT", m2(l.lstamt));
        u.put("STRATE", m2(l.strate));
        u.put("CSTAMT", m2(l.cstamt));
        u.put("CSTRATE", m2(l.cstrate));
        u.put("SCSTAMT", m2(l.scstamt));
        u.put("SGSTAMT", m2(l.sgstamt));
        u.put("CGSTAMT", m2(l.cgstamt));
        u.put("IGSTAMT", m2(l.igstamt));
        u.put("ID_MBRNCH", branch);
        if (is("PTR PTI")) {
            u.put("ID_MGDWN", idText(m_e.godown));
            u.put("ISGODOWN", QString::number(m_e.transfer ? 1 : 0));
            u.put("ID_MGDWN2", idText(m_e.godownPicked));
            u.put("ID_MUNIT", idText(m_e.unitPicked));
        } else if (is("POB")) {
            u.put("ID_MGDWN", idText(m_e.godownPicked));
        }
        QString sql, why;
        const int code = u.build(m_f.invfll, C("euid"), l.euid, &sql, &why);
        batch.add(sql, code, why);
    }
    if (batch.send() < 0) {
        createlog(QString() + u'\n' + batch.text() + u'\n');
        return fail(C("Error in saveing product details"), msg::kError);
    }
    // The header's identity on every line, as the header row stores it.
    return exec(C("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET l.bn = h.bn, l.`date` = h.`date`, l.id_mbook = h.id_mbook, "
                  "l.id_mas = h.id_mas, l.id_magt = h.id_magt WHERE l.uid = %3")
                    .arg(m_f.invfll, m_f.invflh, idText(m_in.uid)));
}

bool ConsRun::writeSummary()
{
    if (!exec(C("DELETE FROM %1 WHERE uid = %2").arg(m_f.invflh2, tin(m_in.uid)))) return false;
    if (!creatCursor(kConsSum, m_f.invflh2)) return fail(C("The tax summary could not be prepared"), msg::kError);
    ResultSet* s = rs(kConsSum);
    const qint64 branch = ctx().branchcode.trimmed().toLongLong();
    const ConsTotals& t = m_r.cons;
    for (const BillCategory& c : taxSummaryCategories(t.stc))
        s->append({{C("uid"), m_in.uid},
                   {C("bn"), m_bn},
                   {C("date"), m_date8},
                   {C("id_mstcat"), c.id},
                   {C("tsale"), m2(c.tamt)},
                   {C("sgstamt"), m2(c.sgstam)},
                   {C("cgstamt"), m2(c.cgstam)},
                   {C("igstamt"), m2(c.igstam)},
                   {C("lstamt"), m2(c.tstamt)},
                   {C("scstamt"), m2(t.surcharge.value(c.id))},
                   {C("id_mbook"), m_book},
                   {C("id_mbrnch"), branch}});
    if (s->rowCount() > 0 && CursorToMysql(kConsSum, m_f.invflh2) < 0) return queryFailed(C("Insert into ") + m_f.invflh2);
    return true;
}

bool ConsRun::writeHeader()
{
    const ConsTotals& t = m_r.cons;
    const ConsFooter& f = t.footer;
    const QDate date = m_t.date;
    ConsUpdate u;
    const auto put = [&](const char* col, const QString& v) { u.put(col, v); };
    put("AMT", m2(t.lineTotal));
    put("NETAMT", m2(t.netamt));
    put("GRNO", m_e.grno.trimmed());
    put("GRDT", m_e.grdt.isValid() ? dtos(m_e.grdt) : C("19900101"));
    put("NOBALES", m_e.nobales.rounded(0).toString(0));
    put("REMARK", m_e.remark.trimmed());
    put("REMARKB", m_e.remarkb.trimmed());
    put("ID_MTPT", idText(m_e.transport));
    if (!t.challan) {
        put("ROAMT", m2(t.roff));
        put("LSTAMT", m2(t.tax));
        put("CSTAMT", m2(t.cst));
        put("ADDTX", m2(f.addtx));
        put("LESSTX", m2(f.lesstx));
        put("ADDAMT", m2(f.addamt));
        put("LESS", m2(f.less));
        put("DISCPER", m2(f.discper));
        put("TPTFRET", m_e.tptfret.rounded(0).toString(0));
    }
    if (!t.challan && m_f.subtype != u"SLI") {
        put("ETCHARG", m2(m_e.etax ? m_e.etcharg : Decimal()));
        put("ETCHARG1", m2(m_e.etax ? m_e.etcharg1 : Decimal()));
        put("ID_METAX", idText(m_e.etax ? m_e.etaxMaster : 0));
        put("ID_MASET1", idText(m_e.etax ? m_e.etAccount1 : 0));
        put("ID_MASET2", idText(m_e.etax ? m_e.etAccount2 : 0));
        put("ETAXYN", QString::number(m_e.etax ? 1 : 0));
        put("ETRATE", m2(t.etRate));
        put("ETAXAMT", m2(t.etAmount));
        put("ETDATE", dtos(m_e.etax && m_e.etdate.isValid() ? m_e.etdate : date));
        if (m_f.subtype == u"POR") put("BILLAMT", m2(t.billAmount));
        if (is("PUR POR")) put("TCSAMT", m2(f.tcsamt));
    }
    put("ID_UEDIT", ctx().authusercode);
    put("UEDITTIME", QString::number(m_e.stamp > 0 ? m_e.stamp : TIMESTAMP()));
    QString sql, why;
    if (u.build(m_f.invflh, C("uid"), m_in.uid, &sql, &why) < 0) return fail(why, msg::kError);
    return exec(sql);
}

bool ConsRun::post()
{
    if (!consPosted(m_f.subtype) || m_r.cons.lines.isEmpty()) return true;
    PostingInput p;
    p.bk1 = m_f.subtype;
    p.invflh = m_f.invflh;
    p.invflh2 = m_f.invflh2;
    p.invflhcalc = m_f.invflhcalc;
    p.recreatelgr = false;
    int qryresult = 0;
    farepl(m_in.uid, p, qryresult);
    if (qryresult < 0) {
        // The posting has shown its own messages.
        m_r.ok = false;
        m_r.error.clear();
        return false;
    }
    return true;
}

BillRunResult ConsRun::go()
{
    m_c = Connection::get(ctx().compcn);
    if (!m_c) {
        fail(C("No company connection"), msg::kError);
        msg::error(m_r.error, m_r.title);
        return m_r;
    }
    bool ran = false, worked = false;
    const bool ok = m_c->inTransaction([&] {
        ran = true;
        if (!readAll()) return worked = false;
        m_r.cons = computeConsTotals(m_t);
        return worked = writeLines() && writeSummary() && writeHeader() && post();
    });
    if (!ok && (!ran || worked)) fail(m_c->lastError());
    for (const QString& n : {kConsHdr, kConsLines, kConsCat, kConsSum}) unUSE(n);
    m_r.ok = ok;
    if (!ok && !m_r.error.isEmpty()) msg::error(m_r.error, m_r.title);
    return m_r;
}

} // namespace

BillRunResult runConsumablesTotals(const BillRun& run) { return ConsRun(run).go(); }
