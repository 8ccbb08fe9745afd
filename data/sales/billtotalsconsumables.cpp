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
// Amounts go into the statements as text with two decimals, so 5 is written as 5.00.
QString m2(const Decimal& d) { return d.toString(2); }

using namespace billrun;

// These are the names of local result sets, listed in scratch() so that the base class drops them
// when the run ends.
const QString kConsHdr = C("constot_h"), kConsLines = C("constot_l"), kConsSum = C("constot_s");

// The consumables run fills m_t from the server and the entry, computes m_r.cons from it, then
// queues the writes from both. The steps share these members, so readAll() must come before the
// computation, and the computation before addLines() and addHeader().
class ConsRun : public BillTotalsRun {
public:
    explicit ConsRun(const BillRun& in) : BillTotalsRun(in), m_e(in.cons) {}

private:
    bool work() override;
    QStringList scratch() const override { return {kConsHdr, kConsLines, kConsSum}; }
    bool readAll();
    void takeHeader(const RawRow& r);
    void addLines(BillWrites& w);
    void addHeader(BillWrites& w);
    // Matches the subtype against whole words of a space-separated list: is("PTR PTI") holds for
    // PTR and for PTI, but not for PT.
    bool is(const char* list) const { return C(list).split(u' ').contains(m_f.subtype); }

    // A copy, not a reference, because takeHeader() overwrites it with the stored header's values
    // in a recalculation and the caller's run must stay as it was.
    ConsEntry m_e;
    ConsTotalsInput m_t;
};

// The header read and locked, then its lines and the categories in the same request,
// straight from the server.
bool ConsRun::readAll()
{
    const QString uid = tin(m_in.uid);
    const bool sale = m_f.subtype == u"SLI";
    // The order of the three statements is the one readVoucher() expects: header, lines,
    // categories. A line is then read by column position, so a column left out is replaced by the
    // constant 0: adl where the line table has none, and cstrate for SLI.
    const QStringList sql{lockedHeaderSql(m_f.invflh, m_in.uid),
                          C("SELECT euid, amt, %1 AS adl, strate, %2 AS cstrate, id_mstcat FROM %3 WHERE uid = %4 ORDER BY euid")
                              .arg(Catalogue::instance().field(m_f.invfll, C("ADL")) ? C("adl") : C("0"), sale ? C("0") : C("cstrate"),
                                   m_f.invfll, uid),
                          billCategoriesSql()};
    bool outOfState = false;
    const auto header = [&](const RawRow& r) {
        takeHeader(r);
        outOfState = wholeAt(r, columnAt(r, "party_outofstat")) == 1;
    };
    const auto line = [&](const RawRow& r) {
        ConsLine c;
        c.euid = wholeAt(r, 0);
        c.amt = numAt(r, 1);
        c.adl = numAt(r, 2);
        c.strate = numAt(r, 3);
        c.cstrate = numAt(r, 4);
        c.idMstcat = wholeAt(r, 5);
        m_t.lines.append(c);
    };
    // False covers a failed read as well as a voucher that is gone. The code below needs the
    // header taken, since m_date8 and, in a stored run, m_e come from it.
    if (!readVoucher(sql, header, line, &m_t.stc)) return false;
    m_t.subtype = m_f.subtype;
    // A valid date given with the run wins over the stored one, and the tax rules are then chosen
    // by that date.
    m_t.date = m_in.date.isValid() ? m_in.date : c8tod(m_date8);
    m_t.gstDate = setting(C("GSTDATE")).toDate();
    m_t.gstApply = setting(C("GSTAPPLY")).toBool();
    m_t.outOfState = outOfState;
    m_t.revBook = m_e.revBook;
    m_t.footer = m_e.footer;
    m_t.billAmount = m_e.billAmount;
    m_t.etax.on = m_e.etax;
    m_t.etax.charge1 = m_e.etcharg;
    m_t.etax.charge2 = m_e.etcharg1;
    m_t.etax.roundOff = setting(C("ETAXROFF")).toBool();
    if (m_e.etax && m_e.etaxMaster > 0) {
        const QString rateSql = C("SELECT rate FROM metax WHERE id = %1").arg(idText(m_e.etaxMaster));
        const QVariant rate = m_c->scalar(rateSql);
        // An invalid value without a server error, as when no metax row has this id, does not stop
        // the run; an error text does.
        if (!rate.isValid() && !m_c->lastError().isEmpty()) return queryFailed(rateSql);
        m_t.etax.rate = Decimal::fromString(rate.toString());
    }
    return true;
}

// The header row: its number, date and book, and for a stored run (a recalculation of a saved
// voucher) the footer it holds.
void ConsRun::takeHeader(const RawRow& r)
{
    keepHeader(r);
    // For a new entry the header gives just its identity, and the footer and the other boxes stay
    // as the caller filled them.
    if (!m_in.stored) return;
    const auto num = [&r](const char* col) { return numAt(r, columnAt(r, col)); };
    const auto id = [&r](const char* col) { return wholeAt(r, columnAt(r, col)); };
    const auto text = [&r](const char* col) { return textAt(r, columnAt(r, col)); };
    m_e.footer = {num("addtx"), num("lesstx"), num("discper"), num("addamt"), num("less"), num("tcsamt")};
    m_e.billAmount = num("billamt");
    m_e.transport = id("id_mtpt");
    m_e.nobales = num("nobales");
    m_e.grno = text("grno");
    const QDate grdt = dateOf(text("grdt"));
    // The date 1990-01-01 is the stored form of no date. addHeader() writes 19900101 for an
    // invalid date, so an empty date comes back empty after a recalculation.
    m_e.grdt = grdt == QDate(1990, 1, 1) ? QDate() : grdt;
    m_e.remark = text("remark");
    m_e.remarkb = text("remarkb");
    m_e.tptfret = num("tptfret");
    m_e.etax = id("etaxyn") == 1;
    m_e.etaxMaster = id("id_metax");
    m_e.etAccount1 = id("id_maset1");
    m_e.etAccount2 = id("id_maset2");
    m_e.etcharg = num("etcharg");
    m_e.etcharg1 = num("etcharg1");
    m_e.etdate = dateOf(text("etdate"));
    m_e.godown = id("id_mgdwn");
    // POB keeps the picked godown in id_mgdwn, the others in id_mgdwn2. addLines() writes
    // godownPicked back by the same split, so the two must change together.
    m_e.godownPicked = id(m_f.subtype == u"POB" ? "id_mgdwn" : "id_mgdwn2");
    m_e.unitPicked = id("id_munit");
    m_e.transfer = id("isgodown") == 1;
}

// The lines' shares and taxes, the header's identity on every line (as the header row stores
// it) and the tax summary, added to `w`.
void ConsRun::addLines(BillWrites& w)
{
    const ConsTotals& t = m_r.cons;
    const QString branch = idText(ctx().branchcode.trimmed().toLongLong());
    const bool transfer = is("PTR PTI"), opening = is("POB");
    // A refusal here shows the fixed text without the server's own, and the whole request goes to
    // the log first.
    RowUpdates& lines = w.updates(m_f.invfll, C("euid"), {C("Error in saveing product details"), false, msg::kError, true});
    QVector<RowUpdates::Value> u;
    for (const ConsLine& l : t.lines) {
        // Emptied for each line, or a line would also carry the columns of the lines before it.
        u.clear();
        const auto put = [&](const QString& col, const QString& v) { u.append({col, v}); };
        const auto figure = [&](const QString& col, const Decimal& v) { u.append({col, v, 2}); };
        figure(QStringLiteral("ADL"), l.adl);
        figure(QStringLiteral("LSTAMT"), l.lstamt);
        figure(QStringLiteral("STRATE"), l.strate);
        figure(QStringLiteral("CSTAMT"), l.cstamt);
        figure(QStringLiteral("CSTRATE"), l.cstrate);
        figure(QStringLiteral("SCSTAMT"), l.scstamt);
        figure(QStringLiteral("SGSTAMT"), l.sgstamt);
        figure(QStringLiteral("CGSTAMT"), l.cgstamt);
        figure(QStringLiteral("IGSTAMT"), l.igstamt);
        put(QStringLiteral("ID_MBRNCH"), branch);
        // A transfer stores both godowns, the unit and the transfer flag on its lines, an opening
        // voucher just the picked godown. Lines of other subtypes keep the godown columns they
        // hold.
        if (transfer) {
            put(QStringLiteral("ID_MGDWN"), idText(m_e.godown));
            put(QStringLiteral("ISGODOWN"), QString::number(m_e.transfer ? 1 : 0));
            put(QStringLiteral("ID_MGDWN2"), idText(m_e.godownPicked));
            put(QStringLiteral("ID_MUNIT"), idText(m_e.unitPicked));
        } else if (opening) {
            put(QStringLiteral("ID_MGDWN"), idText(m_e.godownPicked));
        }
        lines.addValues(l.euid, u);
    }
    // BillWrites sends its statements after the row updates. The values are copied inside the
    // server from the header row, not from m_bn and its fellows, which keeps a number's exact
    // stored form.
    w.statement(C("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET l.bn = h.bn, l.`date` = h.`date`, l.id_mbook = h.id_mbook, "
                  "l.id_mas = h.id_mas, l.id_magt = h.id_magt WHERE l.uid = %3")
                    .arg(m_f.invfll, m_f.invflh, idText(m_in.uid)),
                {});
    // The number, date and book were kept by keepHeader() during the read. The surcharge per
    // category is passed along because this kind of voucher stores it in the summary.
    w.taxSummary(m_f.invflh2, {m_in.uid, m_bn, m_date8, m_book, ctx().branchcode.trimmed().toLongLong()}, t.stc, &t.surcharge);
}

void ConsRun::addHeader(BillWrites& w)
{
    const ConsTotals& t = m_r.cons;
    const ConsFooter& f = t.footer;
    const QDate date = m_t.date;
    QList<QPair<QString, QVariant>> u;
    const auto put = [&](const char* col, const QString& v) { u.append({C(col), v}); };
    put("AMT", m2(t.lineTotal));
    put("NETAMT", m2(t.netamt));
    put("GRNO", m_e.grno.trimmed());
    put("GRDT", m_e.grdt.isValid() ? dtos(m_e.grdt) : C("19900101"));
    // Bales are stored as a whole number, so 2.4 is written as 2.
    put("NOBALES", m_e.nobales.rounded(0).toString(0));
    put("REMARK", m_e.remark.trimmed());
    put("REMARKB", m_e.remarkb.trimmed());
    put("ID_MTPT", idText(m_e.transport));
    // A challan leaves the money columns out of the update altogether, so whatever its header row
    // holds in them is untouched.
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
    // With entry tax off, the charges, accounts and flag are written as zero rather than skipped,
    // so that unticking it clears what an earlier save stored.
    if (!t.challan && m_f.subtype != u"SLI") {
        put("ETCHARG", m2(m_e.etax ? m_e.etcharg : Decimal()));
        put("ETCHARG1", m2(m_e.etax ? m_e.etcharg1 : Decimal()));
        put("ID_METAX", idText(m_e.etax ? m_e.etaxMaster : 0));
        put("ID_MASET1", idText(m_e.etax ? m_e.etAccount1 : 0));
        put("ID_MASET2", idText(m_e.etax ? m_e.etAccount2 : 0));
        put("ETAXYN", QString::number(m_e.etax ? 1 : 0));
        put("ETRATE", m2(t.etRate));
        put("ETAXAMT", m2(t.etAmount));
        // Without entry tax, or without a valid date for it, the column gets the voucher's own
        // date.
        put("ETDATE", dtos(m_e.etax && m_e.etdate.isValid() ? m_e.etdate : date));
        if (m_f.subtype == u"POR") put("BILLAMT", m2(t.billAmount));
        if (is("PUR POR")) put("TCSAMT", m2(f.tcsamt));
    }
    put("ID_UEDIT", ctx().authusercode);
    // A positive stamp from the caller is stored as given; otherwise the current time is taken.
    put("UEDITTIME", QString::number(m_e.stamp > 0 ? m_e.stamp : TIMESTAMP()));
    w.updates(m_f.invflh, C("uid"), {}).add(m_in.uid, u);
}

bool ConsRun::work()
{
    if (!readAll()) return false;
    m_r.cons = computeConsTotals(m_t);
    // Lines, header and tax summary in one request, with the posting's reads.
    BillWrites w;
    addLines(w);
    addHeader(w);
    // The posting needs a subtype that is posted and at least one line. Without either, the writes
    // are still sent and the run ends with them.
    return writeAndPost(w, consPosted(m_f.subtype) && !m_r.cons.lines.isEmpty());
}

} // namespace

// The run keeps a reference to the caller's object, which is enough here as the temporary ends
// with this statement and the result is returned by value.
BillRunResult runConsumablesTotals(const BillRun& run) { return ConsRun(run).go(); }
