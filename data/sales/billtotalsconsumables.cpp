// The bill totals run of the consumables and godown vouchers: the header is locked, the lines,
// the party's state and the tax categories read, the totals worked out (constotals.h), and the
// lines, the tax summary, the header and the posting written in one transaction.
#include "billtotalsrun.h"
#include "billtotalsbase.h"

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

const QString kConsHdr = C("constot_h"), kConsLines = C("constot_l"), kConsSum = C("constot_s");

class ConsRun : public BillTotalsRun {
public:
    explicit ConsRun(const BillRun& in) : BillTotalsRun(in), m_e(in.cons) {}

private:
    bool work() override;
    QStringList scratch() const override { return {kConsHdr, kConsLines, kConsSum}; }
    bool readAll();
    bool writeLines();
    bool writeHeader();
    bool is(const char* list) const { return C(list).split(u' ').contains(m_f.subtype); }

    ConsEntry m_e;
    ConsTotalsInput m_t;
};

bool ConsRun::readAll()
{
    const QString uid = tin(m_in.uid);
    ResultSet* h = lockAndReadHeader(C("h.*"), kConsHdr);
    if (!h) return false;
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
    if (!readEach(C("SELECT euid, amt, %1 AS adl, strate, %2 AS cstrate, id_mstcat FROM %3 WHERE uid = %4 ORDER BY euid")
                  .arg(Catalogue::instance().field(m_f.invfll, C("ADL")) ? C("adl") : C("0"), sale ? C("0") : C("cstrate"),
                       m_f.invfll, uid),
              kConsLines, [this](ResultSet& l) {
                  ConsLine c;
                  c.euid = l.integer(C("euid"));
                  c.amt = l.num(C("amt"));
                  c.adl = l.num(C("adl"));
                  c.strate = l.num(C("strate"));
                  c.cstrate = l.num(C("cstrate"));
                  c.idMstcat = l.integer(C("id_mstcat"));
                  m_t.lines.append(c);
              }))
        return false;
    return readCategories(&m_t.stc);
}

bool ConsRun::writeLines()
{
    const ConsTotals& t = m_r.cons;
    const QString branch = idText(ctx().branchcode.trimmed().toLongLong());
    StatementBatch batch;
    for (const ConsLine& l : t.lines) {
        RunColumns u;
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
        const RunUpdate line = buildRunUpdate(m_f.invfll, u, C("euid"), l.euid);
        batch.add(line.sql, line.code, line.error);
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

bool ConsRun::writeHeader()
{
    const ConsTotals& t = m_r.cons;
    const ConsFooter& f = t.footer;
    const QDate date = m_t.date;
    RunColumns u;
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
    return update(m_f.invflh, u, C("uid"), m_in.uid);
}

bool ConsRun::work()
{
    if (!readAll()) return false;
    m_r.cons = computeConsTotals(m_t);
    return writeLines() && writeTaxSummary(m_r.cons.stc, kConsSum, &m_r.cons.surcharge) && writeHeader()
           && post(consPosted(m_f.subtype) && !m_r.cons.lines.isEmpty());
}

} // namespace

BillRunResult runConsumablesTotals(const BillRun& run) { return ConsRun(run).go(); }
