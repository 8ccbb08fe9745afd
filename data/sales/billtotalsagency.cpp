// The bill totals run of the yarn-agency vouchers: the header is locked, the lines and the tax
// categories read, the bill worked out (agencybill.h), and the lines, the header, the tax
// summary, an invoice's bill row and the agency posting written in one transaction. An order
// takes only its remarks and the header's copy on its lines.
#include "billtotalsrun.h"
#include "billtotalsbase.h"

#include "connection.h"
#include "context.h"
#include "dates.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "querybuilder.h"
#include "resultset.h"
#include "sqltext.h"
#include "stmtprograms.h"

namespace {

QString A(const char* s) { return QString::fromLatin1(s); }
QString a2(const Decimal& d) { return d.toString(2); }

const QString kAgyHdr = A("agytot_h"), kAgyLines = A("agytot_l");
const QDate kEmptyDate(1990, 1, 1);

class AgencyRun : public BillTotalsRun {
public:
    explicit AgencyRun(const BillRun& in) : BillTotalsRun(in), m_e(in.agency), m_d(in.details) {}

private:
    bool work() override;
    QStringList scratch() const override { return {kAgyHdr, kAgyLines}; }
    bool readAll();
    bool writeLines();
    bool writeHeader();
    bool copyToLines(bool order);
    bool writeBillRow();
    bool goOrder();
    QDate date() const { return m_in.date.isValid() ? m_in.date : c8tod(m_date8); }

    const AgencyBillEntry& m_e;
    const EntryDetails& m_d;
    QList<AgencyLine> m_lines;
    QList<BillCategory> m_stc;
    qint64 m_party = 0, m_agent = 0;
};

bool AgencyRun::readAll()
{
    ResultSet* h = lockAndReadHeader(A("h.uid, h.bn, h.`date`, h.id_mbook, h.id_mas, h.id_magt"), kAgyHdr);
    if (!h) return false;
    m_party = h->integer(A("id_mas"));
    m_agent = h->integer(A("id_magt"));
    if (!readEach(A("SELECT euid, pcs, meter, gamt, othadd, amt, adl, lstamt, id_mstcat FROM %1 WHERE uid = %2 ORDER BY euid")
                      .arg(m_f.invfll, tin(m_in.uid)),
                  kAgyLines, [this](ResultSet& l) {
                      AgencyLine a;
                      a.euid = l.integer(A("euid"));
                      a.pcs = l.num(A("pcs"));
                      a.meter = l.num(A("meter"));
                      a.gamt = l.num(A("gamt"));
                      a.othadd = l.num(A("othadd"));
                      a.amt = l.num(A("amt"));
                      a.adl = l.num(A("adl"));
                      a.lstamt = l.num(A("lstamt"));
                      a.idMstcat = l.integer(A("id_mstcat"));
                      m_lines.append(a);
                  }))
        return false;
    if (m_in.categories) {
        m_stc = *m_in.categories;
        return true;
    }
    return readCategories(&m_stc);
}

bool AgencyRun::writeLines()
{
    StatementBatch batch;
    for (const AgencyLine& l : m_lines) {
        RunColumns u;
        u.put("LSTAMT", a2(l.lstamt));
        u.put("STRATE", a2(l.strate));
        u.put("ID_MSTCAT", idText(l.idMstcat));
        u.put("SCSTAMT", a2(l.scstamt));
        const RunUpdate line = buildRunUpdate(m_f.invfll, u, A("euid"), l.euid);
        batch.add(line.sql, line.code, line.error);
    }
    if (batch.send() < 0) return queryFailed(batch.refused() + u'\n' + batch.error());
    return true;
}

bool AgencyRun::writeHeader()
{
    const AgencyBill& b = m_r.agency;
    if (m_e.storedTax) {
        // The header's own choices (transport, remarks) stay as they were written.
        RunColumns u;
        u.put("NOBALES", QString::number(b.nobales));
        u.put("PCS", a2(b.pcs));
        u.put("METER", b.meter.toString(3));
        u.put("AMT", a2(b.goods));
        u.put("SCSTAMT", a2(Decimal()));
        u.put("NETAMT", a2(b.netamt));
        u.put("LSTAMT", a2(b.tax));
        u.put("ROAMT", a2(b.roamt));
        u.put("ADDAMT", a2(b.addamt));
        u.put("LESS", a2(m_e.otherLess));
        return update(m_f.invflh, u, A("uid"), m_in.uid);
    }
    // No L.R. date typed: the empty server date, which prints blank (not the voucher's date).
    const QDate grdt = m_d.grdt.isValid() ? m_d.grdt : kEmptyDate;
    RunColumns u;
    const auto put = [&](const char* col, const QString& v) { u.put(col, v); };
    put("ID_MTPT", idText(m_d.transport));
    put("ONPRCNT", a2(Decimal()));
    put("NOBALES", QString::number(b.nobales));
    put("GRNO", m_d.grno.trimmed());
    put("GRDT", dtos(grdt));
    put("REMARK", m_d.remark.trimmed());
    put("REMARKB", m_d.remarkb.trimmed());
    put("ORDNO", m_d.ordno.trimmed());
    put("ORDDT", dtos(m_d.orddt.isValid() ? m_d.orddt : kEmptyDate));
    put("POLICYN", QString());
    put("WEIGHTPCS", Decimal().toString(3));
    put("TPTFRET", a2(m_d.tptfret));
    put("PCS", a2(b.pcs));
    put("METER", b.meter.toString(3));
    put("STATION", m_d.station.trimmed());
    put("AMT", a2(b.goods));
    put("SCSTAMT", a2(Decimal()));
    put("NETAMT", a2(b.netamt));
    put("LSTAMT", a2(b.tax));
    put("ROAMT", a2(b.roamt));
    put("ADDAMT", a2(b.addamt));
    put("LESS", a2(m_e.otherLess));
    if (m_f.subtype == u"SCR" || m_f.subtype == u"SCD") {
        put("BCOMM", a2(m_d.bcomm));
        put("DISC", a2(m_d.disc));
        put("TDS", a2(m_d.tds));
        put("INTR", a2(m_d.intr));
    }
    return update(m_f.invflh, u, A("uid"), m_in.uid);
}

// The header's number, date, book, party and agent on every line, as the header row stores
// them; an order's lines also take its number as bale number and the working branch.
bool AgencyRun::copyToLines(bool order)
{
    QStringList set{A("l.bn = h.bn"), A("l.`date` = h.`date`"), A("l.id_mbook = h.id_mbook"), A("l.id_mas = h.id_mas"),
                    A("l.id_magt = h.id_magt")};
    if (order) set << A("l.baleno = h.bn") << A("l.id_mbrnch = ") + idText(ctx().branchcode.trimmed().toLongLong());
    return exec(A("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4")
                    .arg(m_f.invfll, m_f.invflh, set.join(A(", ")), idText(m_in.uid)));
}

// An invoice's own bill-wise row: minus the net, the supplier as second party.
bool AgencyRun::writeBillRow()
{
    if (!exec(A("DELETE FROM olgr WHERE uid = %1 AND id_mbook = %2").arg(idText(m_in.uid), idText(m_book)))) return false;
    const Decimal amt = -m_r.agency.netamt;
    if (amt.isZero()) return true;
    ValueBag v;
    const auto set = [&v](const char* name, const QVariant& value) { v.set(QLatin1String(name), value); };
    set("uid1", m_in.uid);
    set("id_mbook1", m_book);
    set("amt1", a2(amt));
    set("cd1", amt.isPositive() ? A("C") : A("D"));
    set("bn1", m_bn.trimmed());
    set("bndt1", m_date8);
    set("date1", m_date8);
    set("vndt1", m_date8);
    set("duedate1", m_e.dueDate.isValid() ? m_e.dueDate : date());
    set("id_mas1", m_party);
    set("id_mas21", m_e.supplier);
    set("id_magt1", m_agent);
    set("id_magy1", m_e.agency);
    set("id_mbrnch1", ctx().branchcode.trimmed().toLongLong());
    for (const char* zero : {"vn1", "bcomm1", "disc1", "intr1", "tds1", "recamt1", "isnewadj1"}) set(zero, 0);
    for (const char* empty : {"desa1", "desb1", "remark1"}) set(empty, QString());
    const StmtResult s = qry_olgrinsert(v, kQueryBuilder);
    if (!s.ok()) return fail(s.error, msg::kError);
    return exec(s.sqlquery);
}

bool AgencyRun::goOrder()
{
    if (!lockAndReadHeader(A("h.uid, h.bn, h.`date`, h.id_mbook"), kAgyHdr)) return false;
    RunColumns u;
    u.put("REMARK", m_d.remark.trimmed());
    u.put("REMARKB", m_d.remarkb.trimmed());
    u.put("ID_MTPT", idText(m_d.transport));
    u.put("STATION", m_d.station.trimmed());
    u.put("ORDREM1", m_d.ordrem1.trimmed());
    u.put("ORDREM2", m_d.ordrem2.trimmed());
    u.put("ORDREM3", m_d.ordrem3.trimmed());
    if (!update(m_f.invflh, u, A("uid"), m_in.uid)) return fail(A("Error Updating Sql"), msg::kError);
    return copyToLines(true);
}

bool AgencyRun::work()
{
    if (m_f.subtype == u"PZR") return goOrder();
    if (!readAll()) return false;
    m_r.agency = m_e.storedTax ? computeStoredAgencyBill(m_lines, m_stc, m_e.additions, m_e.otherLess)
                               : computeAgencyBill(m_lines, m_e.category, m_stc, m_e.otherLess);
    if (!((m_e.storedTax || writeLines()) && writeHeader() && writeTaxSummary(m_stc) && copyToLines(false))) return false;
    if (m_f.subtype == u"SLI" && !writeBillRow()) return false;
    return post(true, farepl_agt);
}

} // namespace

BillRunResult runAgencyTotals(const BillRun& run) { return AgencyRun(run).go(); }
