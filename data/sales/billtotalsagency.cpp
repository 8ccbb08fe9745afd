// The bill totals run of the yarn-agency vouchers: the header is locked and read with the lines
// and the tax categories in one request, the bill worked out (agencybill.h), and the lines, the
// header, the tax summary and an invoice's bill row written in one more with the posting's
// reads, then the agency posting, in one transaction. An order takes only its remarks and the
// header's copy on its lines.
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

const QString kAgyHdr = A("agytot_h");
const QDate kEmptyDate(1990, 1, 1);

class AgencyRun : public BillTotalsRun {
public:
    explicit AgencyRun(const BillRun& in) : BillTotalsRun(in), m_e(in.agency), m_d(in.details) {}

private:
    bool work() override;
    QStringList scratch() const override { return {kAgyHdr}; }
    bool readAll();
    void addLines(billrun::BillWrites& w);
    void addHeader(billrun::BillWrites& w);
    QString copyToLinesSql(bool order) const;
    bool addBillRow(billrun::BillWrites& w);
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
    using namespace billrun;
    const QString uid = tin(m_in.uid);
    QStringList sql{A("SELECT uid, bn, `date`, id_mbook, id_mas, id_magt FROM %1 WHERE uid = %2 FOR UPDATE").arg(m_f.invflh, uid),
                    A("SELECT euid, pcs, meter, gamt, othadd, amt, adl, lstamt, id_mstcat FROM %1 WHERE uid = %2 ORDER BY euid")
                        .arg(m_f.invfll, uid)};
    if (m_in.categories) m_stc = *m_in.categories;
    else sql << billCategoriesSql();
    const auto header = [&](const RawRow& r) {
        m_bn = textAt(r, 1);
        m_date8 = textAt(r, 2).trimmed();
        m_book = wholeAt(r, 3);
        m_party = wholeAt(r, 4);
        m_agent = wholeAt(r, 5);
    };
    const auto line = [&](const RawRow& r) {
        AgencyLine a;
        a.euid = wholeAt(r, 0);
        a.pcs = numAt(r, 1);
        a.meter = numAt(r, 2);
        a.gamt = numAt(r, 3);
        a.othadd = numAt(r, 4);
        a.amt = numAt(r, 5);
        a.adl = numAt(r, 6);
        a.lstamt = numAt(r, 7);
        a.idMstcat = wholeAt(r, 8);
        m_lines.append(a);
    };
    return readVoucher(sql, header, line, &m_stc);
}

void AgencyRun::addLines(billrun::BillWrites& w)
{
    RowUpdates& rows = w.updates(m_f.invfll, A("euid"), {QString(), true});
    for (const AgencyLine& l : m_lines)
        rows.addValues(l.euid, {{A("LSTAMT"), l.lstamt, 2}, {A("STRATE"), l.strate, 2}, {A("ID_MSTCAT"), idText(l.idMstcat)},
                                {A("SCSTAMT"), l.scstamt, 2}});
}

void AgencyRun::addHeader(billrun::BillWrites& w)
{
    const AgencyBill& b = m_r.agency;
    QList<QPair<QString, QVariant>> u;
    const auto put = [&](const char* col, const QString& v) { u.append({A(col), v}); };
    // With the lines' own tax the header's own choices (transport, remarks) stay as they were
    // written: it takes only its totals.
    if (!m_e.storedTax) {
        // No L.R. date typed: the empty server date, which prints blank (not the voucher's date).
        const QDate grdt = m_d.grdt.isValid() ? m_d.grdt : kEmptyDate;
        put("ID_MTPT", idText(m_d.transport));
        put("ONPRCNT", a2(Decimal()));
        put("GRNO", m_d.grno.trimmed());
        put("GRDT", dtos(grdt));
        put("REMARK", m_d.remark.trimmed());
        put("REMARKB", m_d.remarkb.trimmed());
        put("ORDNO", m_d.ordno.trimmed());
        put("ORDDT", dtos(m_d.orddt.isValid() ? m_d.orddt : kEmptyDate));
        put("POLICYN", QString());
        put("WEIGHTPCS", Decimal().toString(3));
        put("TPTFRET", a2(m_d.tptfret));
        put("STATION", m_d.station.trimmed());
        if (m_f.subtype == u"SCR" || m_f.subtype == u"SCD") {
            put("BCOMM", a2(m_d.bcomm));
            put("DISC", a2(m_d.disc));
            put("TDS", a2(m_d.tds));
            put("INTR", a2(m_d.intr));
        }
    }
    put("NOBALES", QString::number(b.nobales));
    put("PCS", a2(b.pcs));
    put("METER", b.meter.toString(3));
    put("AMT", a2(b.goods));
    put("SCSTAMT", a2(Decimal()));
    put("NETAMT", a2(b.netamt));
    put("LSTAMT", a2(b.tax));
    put("ROAMT", a2(b.roamt));
    put("ADDAMT", a2(b.addamt));
    put("LESS", a2(m_e.otherLess));
    w.updates(m_f.invflh, A("uid"), {}).add(m_in.uid, u);
}

// The header's number, date, book, party and agent on every line, as the header row stores
// them; an order's lines also take its number as bale number and the working branch.
QString AgencyRun::copyToLinesSql(bool order) const
{
    QStringList set{A("l.bn = h.bn"), A("l.`date` = h.`date`"), A("l.id_mbook = h.id_mbook"), A("l.id_mas = h.id_mas"),
                    A("l.id_magt = h.id_magt")};
    if (order) set << A("l.baleno = h.bn") << A("l.id_mbrnch = ") + idText(ctx().branchcode.trimmed().toLongLong());
    return A("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4").arg(m_f.invfll, m_f.invflh, set.join(A(", ")), idText(m_in.uid));
}

// An invoice's own bill-wise row: minus the net, the supplier as second party.
bool AgencyRun::addBillRow(billrun::BillWrites& w)
{
    w.statement(A("DELETE FROM olgr WHERE uid = %1 AND id_mbook = %2").arg(idText(m_in.uid), idText(m_book)), {});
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
    w.statement(s.sqlquery, {});
    return true;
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
    return exec(copyToLinesSql(true));
}

bool AgencyRun::work()
{
    if (m_f.subtype == u"PZR") return goOrder();
    if (!readAll()) return false;
    m_r.agency = m_e.storedTax ? computeStoredAgencyBill(m_lines, m_stc, m_e.additions, m_e.otherLess)
                               : computeAgencyBill(m_lines, m_e.category, m_stc, m_e.otherLess);
    // Lines, header, the header's copy on the lines, an invoice's bill row and the tax summary in
    // one request, with the posting's reads.
    billrun::BillWrites w;
    if (!m_e.storedTax) addLines(w);
    addHeader(w);
    w.statement(copyToLinesSql(false), {});
    if (m_f.subtype == u"SLI" && !addBillRow(w)) return false;
    w.taxSummary(m_f.invflh2, {m_in.uid, m_bn, m_date8, m_book, ctx().branchcode.trimmed().toLongLong()}, m_stc);
    return writeAndPost(w, true, farepl_agt);
}

} // namespace

BillRunResult runAgencyTotals(const BillRun& run) { return AgencyRun(run).go(); }
