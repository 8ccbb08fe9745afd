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

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

QString n2(const Decimal& d) { return d.toString(2); }

// The columns of one update, each value under the column's name with "1".
struct Columns {
    ValueBag bag;
    QStringList cols;
    void put(const char* col, const QString& v)
    {
        bag.set(S(col) + u'1', v);
        cols << S(col);
    }
};

struct Update {
    int code;   // the builder's: negative when it refused
    QString sql, error;
};

// The update of `table` setting those columns of `u` that the table has, on the row whose
// `keyColumn` is `key`.
Update built(const QString& table, Columns& u, const QString& keyColumn, qint64 key)
{
    u.bag.set(S("updatekey"), key);
    const Catalogue& cat = Catalogue::instance();
    StatementBuilder b(u.bag);
    for (const QString& col : u.cols)
        if (cat.field(table, col)) b.QrySetFields(col, col + u'1');
    b.WhereSetFields(S("where"), keyColumn, S("="), S("updatekey"));
    const int code = b.UpdQry(table);
    return {code, b.sqlquery(), b.error()};
}

class Run {
public:
    explicit Run(const BillRun& in) : m_in(in), m_f(in.family) {}
    BillRunResult go();

private:
    bool fail(const QString& message, const QString& title = msg::kServerError)
    {
        m_r.ok = false;
        m_r.error = message;
        m_r.title = title;
        return false;
    }
    bool queryFailed(const QString& sql) { return fail(S("Error in Qry ") + sql); }
    bool read(const QString& sql, const QString& name)
    {
        if (m_c->query(sql, name) < 0) return queryFailed(sql);
        return true;
    }
    bool readAll();
    bool writeLines();
    bool writeHeader();
    bool writeSummary();
    bool post();
    // Entry only.
    bool orderTransport();
    bool partyOrder();
    bool copyToLines();
    bool goOrder();
    bool update(const QString& table, Columns& u, const QString& keyColumn, qint64 key);

    const BillRun& m_in;
    const VoucherFamily& m_f;
    Connection* m_c = nullptr;
    BillRunResult m_r;
    BillContext m_ctx;
    BillSundries m_s;
    BillOptions m_opts;
    QList<BillLine> m_lines;
    QList<BillCategory> m_stc;
    QString m_bn, m_date8;
    qint64 m_book = 0, m_branch = 0;
};

const QString kSum = S("billtot_s");

// Values of a row read straight from the server, as a local result set would give them.
QString textAt(const RawRow& r, int i)
{
    return i < 0 || r.isNull(unsigned(i)) ? QString() : QString::fromUtf8(r.values[i], qsizetype(r.lengths[i]));
}

Decimal numAt(const RawRow& r, int i)
{
    if (i < 0 || r.isNull(unsigned(i))) return Decimal();
    return Decimal::fromString(QString::fromLatin1(r.values[i], qsizetype(r.lengths[i])));
}

qint64 wholeAt(const RawRow& r, int i) { return numAt(r, i).toLongLong(); }

// The column of a row by its name (case ignored), -1 when the read has none.
int columnAt(const RawRow& r, const char* name)
{
    for (unsigned i = 0; i < r.count; ++i)
        if (r.names && qstricmp(r.names[i], name) == 0) return int(i);
    return -1;
}

bool Run::readAll()
{
    const QString uid = tin(m_in.uid);
    // One header row, two dozen lines and a handful of categories: read straight from the
    // server, without a local result set made and dropped each run.
    const QString header = S("SELECT h.*, IFNULL(m.outofstat, 0) AS party_outofstat FROM %1 h LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %2")
                               .arg(m_f.invflh, uid);
    bool found = false;
    const auto readHeader = [&](const RawRow& h) {
        if (found) return;
        found = true;
        const auto col = [&h](const char* name) { return columnAt(h, name); };
        m_bn = textAt(h, col("bn"));
        m_date8 = textAt(h, col("date")).trimmed();
        m_book = wholeAt(h, col("id_mbook"));
        m_branch = wholeAt(h, col("id_mbrnch"));
        m_ctx.party = wholeAt(h, col("id_mas"));
        m_ctx.outOfState = wholeAt(h, col("party_outofstat")) == 1;
        if (m_in.stored) {
            m_s.sst = numAt(h, col("sst"));
            m_s.onprcnt = numAt(h, col("onprcnt"));
            m_s.onamt = numAt(h, col("onamt"));
            m_s.othlesspr = numAt(h, col("othlesspr"));
            m_s.othless = numAt(h, col("othless"));
            m_s.forAmt = numAt(h, col("for"));
            m_s.less = numAt(h, col("less"));
            m_s.fret = numAt(h, col("fret"));
            m_s.insu = numAt(h, col("insu"));
            m_s.postag = numAt(h, col("postag"));
            m_s.addamt = numAt(h, col("addamt"));
            m_s.tpthan = numAt(h, col("tpthan"));
            m_s.tcsyn = int(wholeAt(h, col("tcsyn")));
            m_s.tcsamt = numAt(h, col("tcsamt"));
        }
    };
    if (m_c->forEachRow(header, readHeader) < 0) return queryFailed(header);
    if (!found) return fail(S("The voucher is no longer stored"), msg::kError);
    m_ctx.subtype = m_f.subtype;
    m_ctx.bktype = m_f.bktype;
    m_ctx.date = !m_in.stored && m_in.date.isValid() ? m_in.date : c8tod(m_date8);
    m_ctx.bn = m_bn;
    m_ctx.secondPolicy = m_in.secondPolicy;
    m_ctx.insuPerBale = m_in.insuPerBale;
    m_ctx.policyn = m_in.policyn;
    if (!m_in.stored) m_s = m_in.sundries;

    // Water cess of job work: the flag of the process charge and the rate of the marka under
    // cost-centre working, else the pack's flag and the product's rate.
    const bool cc = setting(S("COSTCENTER")).toBool();
    const QString cess = m_in.stored || m_f.bktype != 2 ? S("0 AS cess_flag, 0 AS cess_rt, '' AS cess_on FROM %1 l")
                         : cc ? S("IFNULL(ch.wcess, 0) AS cess_flag, IFNULL(mk.wcessrt, 0) AS cess_rt, IFNULL(mk.wcessrton, '') AS cess_on "
                                "FROM %1 l LEFT JOIN mcharg ch ON ch.id = l.id_mcharg LEFT JOIN mmarka mk ON mk.id = l.id_mmarka")
                            : S("IFNULL(pk.wcess, 0) AS cess_flag, IFNULL(pr.wcessrt, 0) AS cess_rt, IFNULL(pr.wcessrton, '') AS cess_on "
                                "FROM %1 l LEFT JOIN mpack pk ON pk.id = l.id_mpack LEFT JOIN mprd pr ON pr.id = l.id_mprd");
    const QString lines = (S("SELECT l.euid, l.amt, l.price, l.pcs, l.meter, l.tpthan, l.invdisc, l.invdiscamt, l.baleno, l.`date`, "
                             "l.id_mstcat, l.wcessamt, ") + cess + S(" WHERE l.uid = %2 ORDER BY l.euid")).arg(m_f.invfll, uid);
    const auto readLine = [&](const RawRow& l) {
        BillLine b;
        b.euid = wholeAt(l, 0);
        b.amt = numAt(l, 1);
        b.price = numAt(l, 2);
        b.pcs = numAt(l, 3);
        b.meter = numAt(l, 4);
        b.tpthan = numAt(l, 5);
        b.invdisc = numAt(l, 6);
        b.invdiscamt = numAt(l, 7);
        b.baleno = textAt(l, 8);
        b.date8 = textAt(l, 9).trimmed();
        b.idMstcat = wholeAt(l, 10);
        b.storedWcessamt = numAt(l, 11);
        b.cessFlag = numAt(l, 12) == Decimal(1);
        b.cessRate = numAt(l, 13);
        b.cessOn = textAt(l, 14).trimmed();
        m_lines.append(b);
    };
    if (m_c->forEachRow(lines, readLine) < 0) return queryFailed(lines);

    if (m_in.categories) {
        m_stc = *m_in.categories;
        return true;
    }
    QString why;
    const std::optional<QList<BillCategory>> read = readBillCategories(&why);
    if (!read) return queryFailed(why);
    m_stc = *read;
    return true;
}

bool Run::writeLines()
{
    StatementBatch batch;
    for (const BillLine& l : m_lines) {
        Columns u;
        const auto put = [&](const char* col, const QString& v) { u.put(col, v); };
        if (l.writeInvdisc) put("INVDISC", n2(l.invdisc));
        if (l.writeSprate) put("SPRATE", l.sprate.toString(4));
        if (l.writeInvdiscamt) put("INVDISCAMT", n2(l.invdiscamt));
        put("ADL", n2(l.adl));
        if (l.cessWritten) {
            put("WCESSRT", l.wcessrt.toString(4));
            put("WCESSAMT", n2(l.wcessamt));
            put("WCESSRTON", l.wcessrton);
        }
        put("LSTAMT", n2(l.lstamt));
        put("STRATE", n2(l.strate));
        put("SCSTAMT", n2(l.scstamt));
        put("SGSTAMT", n2(l.sgstamt));
        put("CGSTAMT", n2(l.cgstamt));
        put("IGSTAMT", n2(l.igstamt));
        const Update line = built(m_f.invfll, u, S("euid"), l.euid);
        batch.add(line.sql, line.code, line.error);
    }
    if (batch.send() < 0) return queryFailed(batch.refused() + u'\n' + batch.error());
    return true;
}

bool Run::writeHeader()
{
    const BillTotals& t = m_r.totals;
    Columns u;
    const auto put = [&](const char* col, const QString& v) { u.put(col, v); };
    put("ONPRCNT", n2(t.onprcnt));
    if (m_opts.balesFromLines) put("NOBALES", QString::number(t.nobales));
    put("PCS", n2(t.pcs));
    put("METER", t.meter.toString(3));
    put("AMT", n2(t.tamt1));
    put("OTHLESSPR", n2(m_s.othlesspr));
    put("OTHLESS", n2(m_s.othless));
    put("SCSTAMT", n2(Decimal()));
    put("NETAMT", n2(t.netamt));
    put("LSTAMT", n2(t.lstamt1));
    put("ROAMT", n2(t.roamt));
    put("SST", n2(m_s.sst));
    put("ONAMT", n2(t.onamt));
    put("TPTHAN", n2(t.tpless));
    put("FOR", n2(m_s.forAmt));
    put("FRET", n2(m_s.fret));
    put("INSU", n2(t.insu));
    put("POSTAG", n2(m_s.postag));
    put("ADDAMT", n2(m_s.addamt));
    put("LESS", n2(m_s.less));
    const Catalogue& cat = Catalogue::instance();
    if (m_in.stored && m_opts.computeTcs && !m_opts.keepStoredTcsAndCess) put("TCSAMT", n2(t.tcsamt));
    if (!m_in.stored) {
        const EntryDetails& d = m_in.details;
        const QString sub = m_f.subtype;
        const QDate date = m_ctx.date;
        const bool noLrDate = !d.grdt.isValid() || d.grdt == QDate(1990, 1, 1);
        put("ID_MTPT", QString::number(m_r.transport));
        put("STATION", m_r.station);
        put("GRNO", d.grno);
        put("GRDT", dtos(noLrDate ? date : d.grdt));
        put("REMARK", d.remark);
        put("REMARKB", d.remarkb);
        put("ORDNO", d.ordno.trimmed());
        put("ORDDT", dtos(d.orddt.isValid() ? d.orddt : date));
        put("POLICYN", d.policyn);
        put("WEIGHTPCS", d.weightpcs.toString(3));
        put("TPTFRET", n2(d.tptfret));
        if (sub == u"SLI" || sub == u"SIP" || sub == u"SHI") {
            put("CONFNO", d.confno);
            put("CONFDT", dtos(d.confdt));
        }
        if (sub == u"SIP" && m_f.bktype == 2) {
            put("IS_UNITOUT", QString::number(d.unitOut));
            put("IS_STOCK", QString::number(d.stockOnly));
        }
        if (sub == u"SCR" || sub == u"SCD") {
            put("BCOMM", n2(d.bcomm));
            put("DISC", n2(d.disc));
            put("TDS", n2(d.tds));
            put("INTR", n2(d.intr));
        }
        if (sub == u"SLI") {
            put("CASHREC", d.cashrec);
            put("RECNO", d.recno);
        }
        put("TCSAMT", n2(t.tcsamt));
        put("TCSYN", QString::number(t.tcsyn));
        if (m_f.bktype == 2 && cat.field(m_f.invflh, S("WCESSAMT"))) put("WCESSAMT", n2(t.cessTotal));
        put("ID_UEDIT", ctx().authusercode);
        put("UEDITTIME", QString::number(TIMESTAMP()));
    }
    return update(m_f.invflh, u, S("uid"), m_in.uid);
}

bool Run::writeSummary()
{
    const QString del = S("DELETE FROM %1 WHERE uid = %2").arg(m_f.invflh2, tin(m_in.uid));
    if (m_c->exec(del) < 0) return queryFailed(del);
    if (!creatCursor(kSum, m_f.invflh2)) return fail(S("The tax summary could not be prepared"), msg::kError);
    ResultSet* s = rs(kSum);
    for (const BillCategory& c : taxSummaryCategories(m_stc))
        s->append({{S("uid"), m_in.uid},
                   {S("bn"), m_bn},
                   {S("date"), m_date8},
                   {S("id_mstcat"), c.id},
                   {S("tsale"), n2(c.tamt)},
                   {S("sgstamt"), n2(c.sgstam)},
                   {S("cgstamt"), n2(c.cgstam)},
                   {S("igstamt"), n2(c.igstam)},
                   {S("lstamt"), n2(c.tstamt)},
                   {S("id_mbook"), m_book},
                   {S("id_mbrnch"), m_branch}});
    // The copy rolls its own savepoint back, so the server's text is in the log only.
    if (CursorToMysql(kSum, m_f.invflh2) < 0) return queryFailed(S("Insert into ") + m_f.invflh2);
    return true;
}

bool Run::post()
{
    const QString& sub = m_f.subtype;
    if (sub != u"SLI" && sub != u"SCR" && sub != u"SCD") return true;
    PostingInput p;
    p.bk1 = sub;
    p.invflh = m_f.invflh;
    p.invflh2 = m_f.invflh2;
    p.invflhcalc = m_f.invflhcalc;
    p.recreatelgr = false;
    int qryresult = 0;
    farepl(m_in.uid, p, qryresult);
    // The posting has shown its own message.
    if (qryresult < 0) {
        m_r.ok = false;
        m_r.error.clear();
        return false;
    }
    return true;
}

bool Run::update(const QString& table, Columns& u, const QString& keyColumn, qint64 key)
{
    const Update b = built(table, u, keyColumn, key);
    if (b.code < 0) return fail(b.error, msg::kError);
    if (m_c->exec(b.sql) < 0) return queryFailed(b.sql);
    return true;
}

// A challan drawn on the party's orders takes the transport and station of the orders its
// lines came from, the last line deciding; any other voucher keeps the LR page's.
bool Run::orderTransport()
{
    m_r.transport = m_in.details.transport;
    m_r.station = m_in.details.station;
    if (m_f.subtype != u"SIP" || m_f.bktype != 1 || !setting(S("CHZRLSELECT")).toBool() || !m_in.details.orderSelect
        || setting(S("PZRMULTIPLE")).toBool())
        return true;
    const QString sql = S("SELECT oh.id_mtpt, oh.station FROM %1 l JOIN tpzrl ol ON ol.euid = l.uid_recuid "
                          "JOIN tpzrh oh ON oh.uid = ol.uid WHERE l.uid = %2 ORDER BY l.euid")
                            .arg(m_f.invfll, tin(m_in.uid));
    const QString name = S("billtot_o");
    if (!read(sql, name)) return false;
    if (ResultSet* o = rs(name); o && o->rowCount() > 0) {
        o->go(o->rowCount());
        m_r.transportFromOrders = true;
        m_r.transport = o->integer(S("id_mtpt"));
        m_r.station = o->text(S("station")).trimmed();
    }
    unUSE(name);
    return true;
}

// The party keeps the last order number and date, unless orders are picked on challans.
bool Run::partyOrder()
{
    if (setting(S("CHZRLSELECT")).toBool() || m_ctx.party <= 0) return true;
    Columns u;
    u.put("ORDNO", m_in.details.ordno.trimmed());
    u.put("ORDDT", dtos(m_in.details.orddt));
    return update(S("mas"), u, S("id"), m_ctx.party);
}

// The header's number, date, book, party and agent on every line and its details, taken from
// the header row itself so that its stored form (a padded number) is kept.
bool Run::copyToLines()
{
    const bool order = m_f.subtype == u"PZR";
    const QString branch = idText(ctx().branchcode.trimmed().toLongLong());
    QStringList set{S("l.bn = h.bn"), S("l.`date` = h.`date`"), S("l.id_mbook = h.id_mbook"), S("l.id_mas = h.id_mas"),
                    S("l.id_magt = h.id_magt")};
    if (order) set << S("l.id_mbrnch = ") + branch << S("l.isassort = h.isassort");
    if (m_f.subtype == u"SIP") {
        // The slip number right-aligned in five places (longer numbers whole).
        const QString slip = S("LPAD(TRIM(h.psno), GREATEST(5, CHAR_LENGTH(TRIM(h.psno))), ' ')");
        set << S("l.psno = ") + slip << S("l.psdt = h.`date`") << S("l.is_stock = h.is_stock");
        if (m_f.bktype == 1) set << S("l.baleno = ") + slip;
    }
    const QString lines = S("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4")
                              .arg(m_f.invfll, m_f.invflh, set.join(S(", ")), idText(m_in.uid));
    if (m_c->exec(lines) < 0) return queryFailed(lines);
    if (order || m_f.invflld.isEmpty()) return true;
    const QString details = S("UPDATE %1 d JOIN %2 h ON h.uid = d.uid SET d.bn = h.bn, d.`date` = h.`date`, d.id_mas = h.id_mas, "
                              "d.id_mbrnch = %3 WHERE d.uid = %4")
                                .arg(m_f.invflld, m_f.invflh, branch, idText(m_in.uid));
    if (m_c->exec(details) < 0) return queryFailed(details);
    return true;
}

// An order: its bales are its lines' bales; the LR page and the edit stamp go to the header.
bool Run::goOrder()
{
    const QString uid = tin(m_in.uid);
    const QVariant stored = m_c->scalar(S("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(m_f.invflh, uid));
    if (stored.toLongLong() < 1) return fail(S("The voucher is no longer stored"), msg::kError);
    const QString sum = S("SELECT IFNULL(SUM(nbales), 0) FROM %1 WHERE uid = %2").arg(m_f.invfll, uid);
    const QVariant bales = m_c->scalar(sum);
    if (!bales.isValid() && !m_c->lastError().isEmpty()) return queryFailed(sum);
    m_r.ordbales = bales.metaType() == QMetaType::fromType<Decimal>() ? bales.value<Decimal>() : Decimal(bales.toLongLong());
    const EntryDetails& d = m_in.details;
    Columns u;
    u.put("REMARK", d.remark);
    u.put("REMARKB", d.remarkb);
    u.put("ID_MTPT", QString::number(d.transport));
    u.put("STATION", d.station);
    u.put("ORDREM1", d.ordrem1);
    u.put("ORDREM2", d.ordrem2);
    u.put("ORDREM3", d.ordrem3);
    u.put("ORDBALES", n2(m_r.ordbales));
    u.put("ID_UEDIT", ctx().authusercode);
    u.put("UEDITTIME", QString::number(TIMESTAMP()));
    if (!update(m_f.invflh, u, S("uid"), m_in.uid)) {
        m_r.error = S("Error Updating Sql");
        m_r.title = msg::kError;
        return false;
    }
    return copyToLines();
}

BillRunResult Run::go()
{
    m_c = Connection::get(ctx().compcn);
    if (!m_c) {
        fail(S("No company connection"), msg::kError);
        return m_r;
    }
    const bool entry = !m_in.stored;
    m_opts = m_in.options ? *m_in.options : entry ? BillOptions::entry() : BillOptions::recalculation();
    const auto work = [&] {
        if (m_f.subtype == u"PZR") return entry ? goOrder() : fail(S("An order has no bill totals"), msg::kError);
        if (!readAll()) return false;
        m_r.totals = computeBillTotals(m_ctx, m_s, m_lines, m_stc, BillSettings::fromCompany(), m_opts);
        if (!m_r.totals.ok) return fail(m_r.totals.error, msg::kError);
        return writeLines() && (!entry || orderTransport()) && writeHeader() && writeSummary()
               && (!entry || (partyOrder() && copyToLines())) && post();
    };
    bool ran = false, worked = false;
    const bool ok = m_c->inTransaction([&] {
        ran = true;
        return worked = work();
    });
    // A refused begin or commit: the server's reason. A failed step has given its own.
    if (!ok && (!ran || worked)) fail(m_c->lastError());
    unUSE(kSum);
    m_r.ok = ok;
    if (!ok && !m_r.error.isEmpty()) msg::error(m_r.error, m_r.title);
    return m_r;
}


// ---- Grey and job-work vouchers -------------------------------------------------------------

const QString kGreyHdr = S("greytot_h"), kGreyLines = S("greytot_l"), kGreyCat = S("greytot_c"), kGreySum = S("greytot_s");

// One run of a grey or job-work voucher. The lines are read once; everything the run writes,
// and the posting, is one transaction (a savepoint in a caller's).
class GreyRun {
public:
    explicit GreyRun(const BillRun& in) : m_in(in), m_f(in.family), m_e(in.grey), m_rule(greyRule(in.family.subtype)) {}
    BillRunResult go();

private:
    bool fail(const QString& message, const QString& title = msg::kServerError)
    {
        m_r.ok = false;
        m_r.error = message;
        m_r.title = title;
        return false;
    }
    bool queryFailed(const QString& sql) { return fail(S("Error in Qry ") + sql); }
    bool read(const QString& sql, const QString& name)
    {
        if (m_c->query(sql, name) < 0) return queryFailed(sql);
        return true;
    }
    bool exec(const QString& sql) { return m_c->exec(sql) >= 0 || queryFailed(sql); }
    bool update(Columns& u)
    {
        const Update b = built(m_f.invflh, u, S("uid"), m_in.uid);
        if (b.code < 0) return fail(b.error, msg::kError);
        return exec(b.sql);
    }
    bool work();
    bool readAll();
    bool writeLines();
    bool writeSummary();
    bool writeHeader();
    bool copyToLines();
    bool post();
    bool is(const char* list) const { return S(list).split(u' ').contains(m_f.subtype); }

    const BillRun& m_in;
    const VoucherFamily& m_f;
    const GreyEntry& m_e;
    const GreyRule& m_rule;
    Connection* m_c = nullptr;
    BillRunResult m_r;
    GreyTotalsInput m_t;
    QString m_bn, m_date8;
    qint64 m_book = 0;
};

bool GreyRun::readAll()
{
    const QString uid = tin(m_in.uid);
    // The header is locked before anything is read: a second desktop's run waits for this one.
    if (!read(S("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(m_f.invflh, uid), kGreyHdr)) return false;
    if (!read(S("SELECT h.bn, h.`date`, h.id_mbook, IFNULL(m.outofstat, 0) AS party_outofstat FROM %1 h "
                "LEFT JOIN mas m ON m.id = h.id_mas WHERE h.uid = %2").arg(m_f.invflh, uid),
              kGreyHdr))
        return false;
    ResultSet* h = rs(kGreyHdr);
    if (!h || h->rowCount() < 1) return fail(S("The voucher is no longer stored"), msg::kError);
    h->go(1);
    m_bn = h->text(S("bn"));
    m_date8 = h->text(S("date")).trimmed();
    m_book = h->integer(S("id_mbook"));
    m_t.subtype = m_f.subtype;
    m_t.footer = m_e.footer;
    m_t.billAmount = m_e.billAmount;
    m_t.date = m_in.date.isValid() ? m_in.date : c8tod(m_date8);
    m_t.gstDate = setting(S("GSTDATE")).toDate();
    m_t.outOfState = h->integer(S("party_outofstat")) == 1;
    // PIC and PUC lines keep the share they hold; the movement group's lines carry no tax.
    const bool bill = m_rule.group == GreyGroup::Bill;
    const bool adl = bill && Catalogue::instance().field(m_f.invfll, S("ADL"));
    if (!read(S("SELECT euid, amt, pcs, %1 AS adl, %2 AS id_mstcat FROM %3 WHERE uid = %4 ORDER BY euid")
                  .arg(adl ? S("adl") : S("0"), bill ? S("id_mstcat") : S("0"), m_f.invfll, uid),
              kGreyLines))
        return false;
    ResultSet* l = rs(kGreyLines);
    for (int i = 1; l && i <= l->rowCount(); ++i) {
        l->go(i);
        GreyLine g;
        g.euid = l->integer(S("euid"));
        g.amt = l->num(S("amt"));
        g.pcs = l->num(S("pcs"));
        g.adl = l->num(S("adl"));
        g.idMstcat = l->integer(S("id_mstcat"));
        m_t.lines.append(g);
    }
    if (m_rule.group != GreyGroup::Bill) return true;
    if (!read(S("SELECT id, name, strate, scst, ftype FROM mstcat ORDER BY id"), kGreyCat)) return false;
    ResultSet* c = rs(kGreyCat);
    for (int i = 1; c && i <= c->rowCount(); ++i) {
        c->go(i);
        BillCategory b;
        b.id = c->integer(S("id"));
        b.name = c->text(S("name"));
        b.strate = c->num(S("strate"));
        b.scst = c->num(S("scst"));
        b.ftype = c->text(S("ftype"));
        m_t.stc.append(b);
    }
    return true;
}

bool GreyRun::writeLines()
{
    StatementBatch batch;
    for (const GreyLine& l : m_r.grey.lines) {
        Columns u;
        if (m_rule.spread) u.put("ADL", n2(l.adl));
        u.put("LSTAMT", n2(l.lstamt));
        u.put("STRATE", n2(l.strate));
        u.put("SGSTAMT", n2(l.sgstamt));
        u.put("CGSTAMT", n2(l.cgstamt));
        u.put("IGSTAMT", n2(l.igstamt));
        u.put("SCSTAMT", n2(l.scstamt));
        const Update line = built(m_f.invfll, u, S("euid"), l.euid);
        batch.add(line.sql, line.code, line.error);
    }
    if (batch.send() < 0) return queryFailed(batch.refused() + u'\n' + batch.error());
    return true;
}

bool GreyRun::writeSummary()
{
    if (!exec(S("DELETE FROM %1 WHERE uid = %2").arg(m_f.invflh2, tin(m_in.uid)))) return false;
    if (!creatCursor(kGreySum, m_f.invflh2)) return fail(S("The tax summary could not be prepared"), msg::kError);
    ResultSet* s = rs(kGreySum);
    const qint64 branch = ctx().branchcode.trimmed().toLongLong();
    for (const BillCategory& c : taxSummaryCategories(m_r.grey.stc))
        s->append({{S("uid"), m_in.uid},
                   {S("bn"), m_bn},
                   {S("date"), m_date8},
                   {S("id_mstcat"), c.id},
                   {S("tsale"), n2(c.tamt)},
                   {S("sgstamt"), n2(c.sgstam)},
                   {S("cgstamt"), n2(c.cgstam)},
                   {S("igstamt"), n2(c.igstam)},
                   {S("lstamt"), n2(c.tstamt)},
                   {S("id_mbook"), m_book},
                   {S("id_mbrnch"), branch}});
    // The copy rolls its own savepoint back, so the server's text is in the log only.
    if (s->rowCount() > 0 && CursorToMysql(kGreySum, m_f.invflh2) < 0) return queryFailed(S("Insert into ") + m_f.invflh2);
    return true;
}

bool GreyRun::writeHeader()
{
    const GreyTotals& t = m_r.grey;
    Columns u;
    const auto put = [&](const char* col, const QString& v) { u.put(col, v); };
    put("PCS", n2(t.pcs));
    put("AMT", n2(t.lineTotal));
    put("ID_MTPT", QString::number(m_e.transport));
    put("NOBALES", m_e.nobales.rounded(0).toString(0));
    put("GRNO", m_e.grno.trimmed());
    put("GRDT", m_e.grdt.isValid() ? dtos(m_e.grdt) : S("19900101"));
    put("STATION", m_e.station.trimmed());
    if (m_e.vehicle) put("VEHNO", m_e.vehno.trimmed());
    put("REMARK", m_e.remark.trimmed());
    put("REMARKB", m_e.remarkb.trimmed());
    if (m_rule.freight) put("TPTFRET", m_e.tptfret.rounded(0).toString(0));
    if (m_rule.group == GreyGroup::Bill) {
        const GreyFooter& f = t.footer;
        const std::pair<const char*, Decimal> amounts[] = {
            {"SST", f.sst}, {"TPLAMT", f.tplamt}, {"SLAMT", f.slamt}, {"FOLDAMT", f.foldamt}, {"DISCOUNT", f.discount},
            {"LESS", f.less}, {"POSTAG", f.postag}, {"FORWD", f.forwd}, {"FRET", f.fret}, {"INSU", f.insu},
            {"CHECKING", f.checking}, {"PACKING", f.packing}, {"ASSO", f.asso}, {"COMMITI", f.commiti},
            {"ADDAMT", f.addamt}, {"TCSAMT", f.tcsamt}, {"LSTAMT", t.tax}, {"ROAMT", t.roff}, {"NETAMT", t.netamt}};
        for (const auto& [col, v] : amounts) put(col, n2(v));
        if (m_rule.percents) {
            put("DISCPER", n2(f.discper));
            put("FOLDPER", n2(f.foldper));
        }
        if (m_rule.billFromNet) put("BILLAMT", n2(t.netamt));
    }
    if (m_e.audit) {
        put("ID_UEDIT", ctx().authusercode);
        put("UEDITTIME", QString::number(TIMESTAMP()));
    }
    return update(u);
}

// The header's identity on every line, taken from the header row so that its stored form is
// kept; the entry's boxes add what the header row does not say.
bool GreyRun::copyToLines()
{
    const Catalogue& cat = Catalogue::instance();
    QStringList set{S("l.bn = h.bn"), S("l.`date` = h.`date`"), S("l.id_mbook = h.id_mbook"), S("l.id_mas = h.id_mas"),
                    S("l.id_mbrnch = ") + idText(ctx().branchcode.trimmed().toLongLong())};
    for (const QString& col : S(m_rule.lineCopy).split(u' ', Qt::SkipEmptyParts)) set << S("l.%1 = h.%1").arg(col);
    const auto value = [&](const char* col, const QString& v) {
        if (cat.field(m_f.invfll, S(col))) set << S("l.%1 = %2").arg(S(col).toLower(), v);
    };
    const QString redye = QString::number(m_e.redyeing ? 1 : 0);
    const bool unitChallan = m_f.subtype == u"PUC" || (m_f.subtype == u"PIC" && m_e.costcenter && m_e.unitch);
    if (unitChallan) {
        value("ID_MUNIT", idText(m_e.unit));
        value("UNITCH", QString::number(m_e.unitch ? 1 : 0));
        value("ID_MAS2", idText(m_e.second));
        if (m_f.subtype == u"PIC") value("REDYEFIN", redye);
        if (m_f.subtype == u"PUC") {
            value("ID_RECMAS", idText(m_e.recFrom));
            // The serial right-aligned in five places (a longer one whole).
            value("PSNO", S("LPAD(TRIM(CAST(h.slno AS CHAR)), GREATEST(5, CHAR_LENGTH(TRIM(CAST(h.slno AS CHAR)))), ' ')"));
            value("PSDT", S("h.`date`"));
        }
    } else if (m_f.subtype == u"PIC") {
        set << S("l.id_mas2 = h.id_mas2") << S("l.chonly = h.chonly");
        value("REDYEFIN", redye);
    } else if (m_f.subtype == u"PGU") {
        // A unit despatch's unit is its party.
        value("ID_MUNIT", S("h.id_mas"));
        if (m_e.stampAgent) value("ID_MAGT", S("h.id_magt"));
    } else if (m_f.subtype == u"PGD") {
        value("REDYEING", redye);
        value("FIFOSTOCK", QString::number(m_e.withoutLot ? 1 : 0));
    }
    return exec(S("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4")
                    .arg(m_f.invfll, m_f.invflh, set.join(S(", ")), idText(m_in.uid)));
}

bool GreyRun::post()
{
    if (!m_rule.posted || m_r.grey.lines.isEmpty()) return true;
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

bool GreyRun::work()
{
    if (!readAll()) return false;
    m_r.grey = computeGreyTotals(m_t);
    if (m_rule.group == GreyGroup::Bill && !(writeLines() && writeSummary())) return false;
    return writeHeader() && copyToLines() && post();
}

BillRunResult GreyRun::go()
{
    m_r.ok = true;
    if (m_rule.group == GreyGroup::None) return m_r;
    m_c = Connection::get(ctx().compcn);
    if (!m_c) {
        fail(S("No company connection"), msg::kError);
        msg::error(m_r.error, m_r.title);
        return m_r;
    }
    bool ran = false, worked = false;
    const bool ok = m_c->inTransaction([&] {
        ran = true;
        return worked = work();
    });
    if (!ok && (!ran || worked)) fail(m_c->lastError());
    for (const QString& n : {kGreyHdr, kGreyLines, kGreyCat, kGreySum}) unUSE(n);
    m_r.ok = ok;
    if (!ok && !m_r.error.isEmpty()) msg::error(m_r.error, m_r.title);
    return m_r;
}

} // namespace

BillRunResult runBillTotals(const BillRun& run)
{
    if (run.family.consumables && (run.family.subtype != u"SLI" || run.consumablesEntry)) return runConsumablesTotals(run);
    if (isGreyFamily(run.family)) return GreyRun(run).go();
    return Run(run).go();
}

std::optional<QList<BillCategory>> readBillCategories(QString* failedSql)
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = S("SELECT id, name, strate, scst, ftype FROM mstcat ORDER BY id");
    QList<BillCategory> rows;
    const auto readCategory = [&](const RawRow& r) {
        BillCategory b;
        b.id = wholeAt(r, 0);
        b.name = textAt(r, 1);
        b.strate = numAt(r, 2);
        b.scst = numAt(r, 3);
        b.ftype = textAt(r, 4);
        rows.append(b);
    };
    if (!c || c->forEachRow(sql, readCategory) < 0) {
        if (failedSql) *failedSql = sql;
        return std::nullopt;
    }
    return rows;
}
