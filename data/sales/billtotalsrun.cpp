/*
 * Works out and stores the totals of sales, grey and job-work vouchers, saves the page and bales
 * of an order, and hands other families to their own runs. A single voucher goes through
 * runBillTotals(), which picks the class; its go() opens the transaction and calls work(). There
 * the header is locked and read with the lines, the figures are computed in memory, and the writes
 * are queued in one BillWrites and sent together with the posting's reads. The steps pass their
 * data through members of the run, so reading, computing, writing and posting must keep that
 * order. A list of saved vouchers goes through runStoredBillTotals() in one transaction.
 */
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
#include "repeatedtexts.h"
#include "resultset.h"
#include "sqltext.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Money is written as text with two decimals, so 5 becomes 5.00; rates and metres choose their own
// number of decimals where they are written.
QString n2(const Decimal& d) { return d.toString(2); }

using namespace billrun;

// The run of the sales families and of orders. Its steps are public because runStored() calls them
// itself for many vouchers, in place of go() and work(), to gather their reads and writes into
// shared requests.
class Run : public BillTotalsRun {
public:
    explicit Run(const BillRun& in) : BillTotalsRun(in) {}
    // For several stored runs in one transaction (runStoredBills).
    bool start() override;
    // With `categories` the mstcat rows follow the header and the lines, when the run has none.
    QStringList readSql(bool categories = false) const;
    void take(const RawRow& r, int part);
    bool afterRead();
    bool compute();
    void addWrites(BillWrites& w);
    bool post();

private:
    bool work() override;
    bool readAll();
    // Entry only.
    bool orderTransport();
    bool partyOrder(BillWrites& w);
    QStringList copyToLinesSql() const;
    bool copyToLines();
    bool posted() const;
    bool goOrder();

    BillContext m_ctx;
    // Filled from the header row in a stored run, by take(), and from the caller's boxes in an
    // entry, by afterRead().
    BillSundries m_s;
    BillOptions m_opts;
    QList<BillLine> m_lines;
    // The lines' bale, date and cess basis repeat from line to line.
    RepeatedTexts m_lineTexts;
    // Comes from the caller, from the third result of readSql(), or from a read of its own, tried
    // in that order by afterRead().
    QList<BillCategory> m_stc;
    qint64 m_branch = 0;
    // Set by the first header row. If it is still false after the read, the voucher has been
    // deleted.
    bool m_found = false;
    // Set by a category row, so an empty mstcat leaves it false and afterRead() asks once more.
    bool m_categoriesRead = false;
};

// The header and the lines in one request: one header row, two dozen lines, read straight from
// the server without a local result set made and dropped each run.
QStringList Run::readSql(bool categories) const
{
    const QString uid = tin(m_in.uid);
    // The header is locked before its lines are read, as every save of it locks it first.
    const QString header = lockedHeaderSql(m_f.invflh, m_in.uid);
    // Water cess of job work: the flag of the process charge and the rate of the marka under
    // cost-centre working, else the pack's flag and the product's rate.
    const bool cc = setting(S("COSTCENTER")).toBool();
    // Each variant ends in the same three columns, which take() reads at positions 12 to 14.
    // Stored runs and vouchers of another bktype than 2 get constants there. The left joins keep a
    // line that has no charge, marka, pack or product, its flag and rate then being 0.
    const QString cess = m_in.stored || m_f.bktype != 2 ? S("0 AS cess_flag, 0 AS cess_rt, '' AS cess_on FROM %1 l")
                         : cc ? S("IFNULL(ch.wcess, 0) AS cess_flag, IFNULL(mk.wcessrt, 0) AS cess_rt, IFNULL(mk.wcessrton, '') AS cess_on "
                                "FROM %1 l LEFT JOIN mcharg ch ON ch.id = l.id_mcharg LEFT JOIN mmarka mk ON mk.id = l.id_mmarka")
                            : S("IFNULL(pk.wcess, 0) AS cess_flag, IFNULL(pr.wcessrt, 0) AS cess_rt, IFNULL(pr.wcessrton, '') AS cess_on "
                                "FROM %1 l LEFT JOIN mpack pk ON pk.id = l.id_mpack LEFT JOIN mprd pr ON pr.id = l.id_mprd");
    // The table's %1 stands inside the cess part, so arg() is applied after the pieces are joined.
    // The columns before it are read by position in take(), and a new one must not shift them.
    const QString lines = (S("SELECT l.euid, l.amt, l.price, l.pcs, l.meter, l.tpthan, l.invdisc, l.invdiscamt, l.baleno, l.`date`, "
                             "l.id_mstcat, l.wcessamt, ") + cess + S(" WHERE l.uid = %2 ORDER BY l.euid")).arg(m_f.invfll, uid);
    QStringList out{header, lines};
    // Categories handed in by the caller spare this third statement. Without it the request has
    // exactly two results, which runStored() counts on.
    if (categories && !m_in.categories) out << billCategoriesSql();
    return out;
}

// A row of readSql(): result 0 the header, 1 a line, 2 a category.
void Run::take(const RawRow& r, int part)
{
    if (part == 2) {
        m_stc.append(billCategoryOf(r));
        m_categoriesRead = true;
        return;
    }
    // The indexes below follow the select list of readSql() one by one.
    if (part == 1) {
        BillLine& b = m_lines.emplaceBack();
        b.euid = wholeAt(r, 0);
        b.amt = numAt(r, 1);
        b.price = numAt(r, 2);
        b.pcs = numAt(r, 3);
        b.meter = numAt(r, 4);
        b.tpthan = numAt(r, 5);
        b.invdisc = numAt(r, 6);
        b.invdiscamt = numAt(r, 7);
        b.baleno = m_lineTexts.of(r, {8}, 0, [&] { return textAt(r, 8); });
        b.date8 = m_lineTexts.of(r, {9}, 1, [&] { return textAt(r, 9).trimmed(); });
        b.idMstcat = wholeAt(r, 10);
        b.storedWcessamt = numAt(r, 11);
        // The flag must be exactly 1; any other value means the line carries no cess by its
        // master.
        b.cessFlag = numAt(r, 12) == Decimal(1);
        b.cessRate = numAt(r, 13);
        b.cessOn = m_lineTexts.of(r, {14}, 2, [&] { return textAt(r, 14).trimmed(); });
        return;
    }
    // A second header row, or a row of a later result, is ignored, so the first header decides.
    if (part != 0 || m_found) return;
    m_found = true;
    const auto col = [&r](const char* name) { return columnAt(r, name); };
    keepHeader(r);
    m_branch = wholeAt(r, col("id_mbrnch"));
    m_ctx.party = wholeAt(r, col("id_mas"));
    m_ctx.outOfState = wholeAt(r, col("party_outofstat")) == 1;
    // A recalculation works from the sundries as saved. An entry has them from its boxes, and the
    // row still holds the figures from before this save.
    if (m_in.stored) {
        m_s.sst = numAt(r, col("sst"));
        m_s.onprcnt = numAt(r, col("onprcnt"));
        m_s.onamt = numAt(r, col("onamt"));
        m_s.othlesspr = numAt(r, col("othlesspr"));
        m_s.othless = numAt(r, col("othless"));
        m_s.forAmt = numAt(r, col("for"));
        m_s.less = numAt(r, col("less"));
        m_s.fret = numAt(r, col("fret"));
        m_s.insu = numAt(r, col("insu"));
        m_s.postag = numAt(r, col("postag"));
        m_s.addamt = numAt(r, col("addamt"));
        m_s.tpthan = numAt(r, col("tpthan"));
        m_s.tcsyn = int(wholeAt(r, col("tcsyn")));
        m_s.tcsamt = numAt(r, col("tcsamt"));
    }
}

// After the rows of readSql(): the context of the engine and the categories.
bool Run::afterRead()
{
    if (!m_found) return fail(S("The voucher is no longer stored"), msg::kError);
    m_ctx.subtype = m_f.subtype;
    m_ctx.bktype = m_f.bktype;
    // An entry's valid date wins over the row's, while a recalculation keeps the stored date even
    // if the run carries another. An entry dated 1 April over a row of 31 March is thus computed
    // for 1 April.
    m_ctx.date = !m_in.stored && m_in.date.isValid() ? m_in.date : c8tod(m_date8);
    m_ctx.bn = m_bn;
    m_ctx.secondPolicy = m_in.secondPolicy;
    m_ctx.insuPerBale = m_in.insuPerBale;
    m_ctx.policyn = m_in.policyn;
    // This comes after the rows are taken; in an entry take() has left the sundries empty.
    if (!m_in.stored) m_s = m_in.sundries;
    // The caller's list is copied into the run, so several runs can start from the same categories
    // without reading them again.
    if (m_in.categories) {
        m_stc = *m_in.categories;
        return true;
    }
    if (m_categoriesRead) return true;
    QString why;
    // Reached when the request carried no categories, as in runStored() without a caller's list.
    // The failed statement comes back in the argument and is shown as the error.
    const std::optional<QList<BillCategory>> read = readBillCategories(&why);
    if (!read) return queryFailed(why);
    m_stc = *read;
    return true;
}

bool Run::readAll()
{
    // The result number of a row is the position of its statement: 0 header, 1 lines, 2
    // categories. afterRead() runs once all rows are in, and is skipped when the read failed.
    return readRows(readSql(true), [&](const RawRow& r) { take(r, int(r.result)); }) && afterRead();
}

bool Run::compute()
{
    // The per-line results come back in m_lines itself: addWrites() takes the shares, taxes and
    // write flags from there, though take() has set none of them.
    m_r.totals = computeBillTotals(m_ctx, m_s, m_lines, m_stc, BillSettings::fromCompany(), m_opts);
    // An error of the computation ends the run here, before anything has been queued for writing.
    return m_r.totals.ok || fail(m_r.totals.error, msg::kError);
}

// The lines, the header and the tax summary of the run, added to `w`.
void Run::addWrites(BillWrites& w)
{
    using Values = QList<QPair<QString, QVariant>>;
    // With no text of its own, a refusal shows the statement followed by the server's message.
    RowUpdates& lines = w.updates(m_f.invfll, S("euid"), {QString(), true});
    // The names as literals: a line's dozen names are not made anew for each line, nor the list.
    QVector<RowUpdates::Value> line;
    // Thirteen is the most a line can have: three optional discount and rate columns, the share,
    // three of cess and six of tax.
    line.reserve(13);
    for (const BillLine& l : m_lines) {
        line.clear();
        const auto put = [&](const QString& col, const Decimal& v, int decimals = 2) { line.append({col, v, decimals}); };
        // Each of these columns is written when the computation has flagged it. Otherwise it stays
        // out of the line's update and the stored value remains.
        if (l.writeInvdisc) put(QStringLiteral("INVDISC"), l.invdisc);
        if (l.writeSprate) put(QStringLiteral("SPRATE"), l.sprate, 4);
        if (l.writeInvdiscamt) put(QStringLiteral("INVDISCAMT"), l.invdiscamt);
        put(QStringLiteral("ADL"), l.adl);
        // The three cess columns go together, so a rate is not stored without its amount and
        // basis. The rate keeps four decimals.
        if (l.cessWritten) {
            put(QStringLiteral("WCESSRT"), l.wcessrt, 4);
            put(QStringLiteral("WCESSAMT"), l.wcessamt);
            line.append({QStringLiteral("WCESSRTON"), l.wcessrton});
        }
        put(QStringLiteral("LSTAMT"), l.lstamt);
        put(QStringLiteral("STRATE"), l.strate);
        put(QStringLiteral("SCSTAMT"), l.scstamt);
        put(QStringLiteral("SGSTAMT"), l.sgstamt);
        put(QStringLiteral("CGSTAMT"), l.cgstamt);
        put(QStringLiteral("IGSTAMT"), l.igstamt);
        lines.addValues(l.euid, line);
    }

    const BillTotals& t = m_r.totals;
    Values u;
    const auto put = [&](const char* col, const QString& v) { u.append({S(col), v}); };
    // Figures taken from t were worked out by the computation, those from m_s are stored as they
    // were given or read.
    put("ONPRCNT", n2(t.onprcnt));
    // Unless the options take the bales from the lines, the header's own count is left as it is.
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
    // A recalculation replaces the stored TCS when it is asked to compute it and not to keep it.
    // An entry writes the same column further down, so a run sets it once at most.
    if (m_in.stored && m_opts.computeTcs && !m_opts.keepStoredTcsAndCess) put("TCSAMT", n2(t.tcsamt));
    // A recalculation has no entry page behind it, so transport, remarks, order data and the edit
    // stamp of the stored voucher are not touched.
    if (!m_in.stored) {
        const EntryDetails& d = m_in.details;
        const QString sub = m_f.subtype;
        const QDate date = m_ctx.date;
        // Both an invalid date and 1990-01-01 count as no LR date, and the voucher's date is
        // stored instead.
        const bool noLrDate = !d.grdt.isValid() || d.grdt == QDate(1990, 1, 1);
        // Transport and station are those settled by orderTransport(), not the page's directly, so
        // that step must have run before the writes are built.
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
        // The column is asked of the catalogue first, as an update naming a column the table does
        // not have would be refused.
        if (m_f.bktype == 2 && cat.field(m_f.invflh, S("WCESSAMT"))) put("WCESSAMT", n2(t.cessTotal));
        put("ID_UEDIT", ctx().authusercode);
        put("UEDITTIME", QString::number(TIMESTAMP()));
    }
    w.updates(m_f.invflh, S("uid"), {}).add(m_in.uid, u);

    // The branch is the one the header row holds, which take() read, not the branch now at work.
    w.taxSummary(m_f.invflh2, {m_in.uid, m_bn, m_date8, m_book, m_branch}, m_stc);
}

// The one rule for what reaches the ledger, used by work() for a single voucher and by post() for
// a list.
bool Run::posted() const
{
    const QString& sub = m_f.subtype;
    return sub == u"SLI" || sub == u"SCR" || sub == u"SCD";
}

// The name hides the base class's versions, so the call has to be qualified or it would not find
// the one with an argument.
bool Run::post() { return BillTotalsRun::post(posted()); }

// A challan drawn on the party's orders takes the transport and station of the orders its
// lines came from, the last line deciding; any other voucher keeps the LR page's.
bool Run::orderTransport()
{
    // The page's values are set first, so that each early way out, and an empty read, leaves them
    // in force.
    m_r.transport = m_in.details.transport;
    m_r.station = m_in.details.station;
    // The orders decide when all of these hold: an SIP of bktype 1, CHZRLSELECT on, orders
    // selected in the entry, and PZRMULTIPLE off.
    if (m_f.subtype != u"SIP" || m_f.bktype != 1 || !setting(S("CHZRLSELECT")).toBool() || !m_in.details.orderSelect
        || setting(S("PZRMULTIPLE")).toBool())
        return true;
    // A line leads to its order line by uid_recuid and from there to the order's header. The sort
    // by euid matters, as the last row is the one used.
    const QString sql = S("SELECT oh.id_mtpt, oh.station FROM %1 l JOIN tpzrl ol ON ol.euid = l.uid_recuid "
                          "JOIN tpzrh oh ON oh.uid = ol.uid WHERE l.uid = %2 ORDER BY l.euid")
                            .arg(m_f.invfll, tin(m_in.uid));
    const QString name = S("billtot_o");
    if (!read(sql, name)) return false;
    if (ResultSet* o = rs(name); o && o->rowCount() > 0) {
        // The last row wins: with a first line from an order of transport 7 and a last line from
        // one of transport 9, the voucher gets 9.
        o->go(o->rowCount());
        m_r.transportFromOrders = true;
        m_r.transport = o->integer(S("id_mtpt"));
        m_r.station = o->text(S("station")).trimmed();
    }
    // Dropped by hand, because this class lists nothing in scratch().
    unUSE(name);
    return true;
}

// The party keeps the last order number and date, unless orders are picked on challans.
bool Run::partyOrder(BillWrites& w)
{
    // With no party there is no row to update, and that is not a failure.
    if (setting(S("CHZRLSELECT")).toBool() || m_ctx.party <= 0) return true;
    RunColumns u;
    u.put("ORDNO", m_in.details.ordno.trimmed());
    u.put("ORDDT", dtos(m_in.details.orddt));
    const RunUpdate b = buildRunUpdate(S("mas"), u, S("id"), m_ctx.party);
    // A negative code means the builder refused to make the statement. The run then fails before
    // its request is sent.
    if (b.code < 0) return fail(b.error, msg::kError);
    // Queued rather than run, so the party's row changes in the same transaction as the voucher
    // and is undone with it.
    w.statement(b.sql, {});
    return true;
}

// The header's number, date, book, party and agent on every line and its details, taken from
// the header row itself so that its stored form (a padded number) is kept.
QStringList Run::copyToLinesSql() const
{
    const bool order = m_f.subtype == u"PZR";
    const QString branch = idText(ctx().branchcode.trimmed().toLongLong());
    QStringList set{S("l.bn = h.bn"), S("l.`date` = h.`date`"), S("l.id_mbook = h.id_mbook"), S("l.id_mas = h.id_mas"),
                    S("l.id_magt = h.id_magt")};
    // An order's lines also take the current branch and the assortment flag; the statements for
    // slips and details below do not concern it.
    if (order) set << S("l.id_mbrnch = ") + branch << S("l.isassort = h.isassort");
    if (m_f.subtype == u"SIP") {
        // The slip number right-aligned in five places (longer numbers whole).
        const QString slip = S("LPAD(TRIM(h.psno), GREATEST(5, CHAR_LENGTH(TRIM(h.psno))), ' ')");
        // LPAD cuts a text longer than the given length, which GREATEST prevents: 42 becomes three
        // spaces and 42, while 123456 has length six and stays whole.
        set << S("l.psno = ") + slip << S("l.psdt = h.`date`") << S("l.is_stock = h.is_stock");
        // For bktype 1 the slip number also serves as the bale number of every line.
        if (m_f.bktype == 1) set << S("l.baleno = ") + slip;
    }
    QStringList out{S("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4")
                        .arg(m_f.invfll, m_f.invflh, set.join(S(", ")), idText(m_in.uid))};
    // An order, or a family without a detail table, is done with the one statement on its lines.
    if (order || m_f.invflld.isEmpty()) return out;
    out << S("UPDATE %1 d JOIN %2 h ON h.uid = d.uid SET d.bn = h.bn, d.`date` = h.`date`, d.id_mas = h.id_mas, "
             "d.id_mbrnch = %3 WHERE d.uid = %4")
               .arg(m_f.invflld, m_f.invflh, branch, idText(m_in.uid));
    return out;
}

bool Run::copyToLines()
{
    // Run one by one, stopping at the first refusal. Orders use this; other entries queue the same
    // statements in their BillWrites.
    for (const QString& sql : copyToLinesSql())
        if (m_c->exec(sql) < 0) return queryFailed(sql);
    return true;
}

// An order: its bales are its lines' bales; the LR page and the edit stamp go to the header.
bool Run::goOrder()
{
    const QString uid = tin(m_in.uid);
    const QVariant stored = m_c->scalar(S("SELECT COUNT(*) FROM %1 WHERE uid = %2").arg(m_f.invflh, uid));
    // An update that matches no row is no error to the server, so a deleted order has to be
    // noticed by this count.
    if (stored.toLongLong() < 1) return fail(S("The voucher is no longer stored"), msg::kError);
    // SUM over no lines is null, and IFNULL makes it 0 for an order that has none.
    const QString sum = S("SELECT IFNULL(SUM(nbales), 0) FROM %1 WHERE uid = %2").arg(m_f.invfll, uid);
    const QVariant bales = m_c->scalar(sum);
    if (!bales.isValid() && !m_c->lastError().isEmpty()) return queryFailed(sum);
    // The sum may arrive as a Decimal or as another number type. A Decimal is taken unchanged;
    // anything else is read as a whole number.
    m_r.ordbales = bales.metaType() == QMetaType::fromType<Decimal>() ? bales.value<Decimal>() : Decimal(bales.toLongLong());
    const EntryDetails& d = m_in.details;
    RunColumns u;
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
    // On failure the result carries this short text as its error, in place of any other the step
    // has put there.
    if (!update(m_f.invflh, u, S("uid"), m_in.uid)) {
        m_r.error = S("Error Updating Sql");
        m_r.title = msg::kError;
        return false;
    }
    // The copy comes after the header's update, because it reads the header row.
    return copyToLines();
}

bool Run::start()
{
    if (!BillTotalsRun::start()) return false;
    // Options given with the run win. Otherwise an entry and a recalculation each have their own
    // defaults. runStored() must call start() itself for this, as it does not pass through go().
    m_opts = m_in.options ? *m_in.options : !m_in.stored ? BillOptions::entry() : BillOptions::recalculation();
    return true;
}

bool Run::work()
{
    const bool entry = !m_in.stored;
    // An order has a path of its own and no totals, so asking to recalculate a stored one is an
    // error.
    if (m_f.subtype == u"PZR") return entry ? goOrder() : fail(S("An order has no bill totals"), msg::kError);
    // Each step needs the one before it and the chain stops at the first failure. orderTransport()
    // belongs here as well, since addWrites() stores what it finds.
    if (!(readAll() && compute() && (!entry || orderTransport()))) return false;
    // Lines, header, tax summary and an entry's copies in one request, with the posting's reads.
    BillWrites w;
    addWrites(w);
    if (entry) {
        if (!partyOrder(w)) return false;
        // The copies join the lines to the header, and being statements they are sent after the
        // header's update. They therefore see the new values.
        for (const QString& sql : copyToLinesSql()) w.statement(sql, {});
    }
    // Nothing has been written up to here; this call sends the request and, for a posted subtype,
    // posts the voucher.
    return writeAndPost(w, posted());
}

// Several stored runs of the sales families: every header and every line read in one request,
// every write in one more, then the postings, all in one transaction.
BillRunResult runStored(const QList<BillRun>& runs)
{
    // Held by pointer because a run cannot be copied or moved. Each keeps a reference to its
    // element of the list, which therefore has to outlive them.
    std::vector<std::unique_ptr<Run>> all;
    for (const BillRun& r : runs) all.push_back(std::make_unique<Run>(r));
    BillRunResult failed;
    // The first failure is the one shown.
    const auto fails = [&](Run& r) {
        failed = r.result();
        return false;
    };
    // Asked for directly, since the transaction is opened before any run has started and has a
    // connection of its own.
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        failed.error = S("No company connection");
        failed.title = msg::kError;
        msg::error(failed.error, failed.title);
        return failed;
    }
    const auto work = [&] {
        QStringList reads;
        for (auto& r : all) {
            if (!r->start()) return fails(*r);
            // Called without categories, so each run adds exactly two statements and a row's
            // result number tells its owner. Result 5 belongs to run 5 / 2 = 2 and, as 5 % 2 = 1,
            // is one of its lines. A third statement here would break that.
            reads << r->readSql();
        }
        // Each run reads two results: its header and its lines.
        if (c->forEachRow(reads.join(S("; ")), [&](const RawRow& row) { all[row.result / 2]->take(row, int(row.result % 2)); }) < 0) {
            // The index of the refused statement picks its text out of the list; an index outside
            // the list shows the whole request.
            failed.error = S("Error in Qry ") + reads.value(c->failedStatement(), reads.join(S("; ")));
            failed.title = msg::kServerError;
            return false;
        }
        BillWrites w;
        // Every run is computed before the request goes out, so an error in the last voucher stops
        // the work before the first one's update is sent.
        for (auto& r : all) {
            if (!r->afterRead() || !r->compute()) return fails(*r);
            r->addWrites(w);
        }
        QString message, title;
        if (!w.send(&message, &title)) {
            failed.error = message;
            failed.title = title;
            return false;
        }
        // The postings follow one by one after the writes have been accepted, and one that fails
        // ends the transaction for the whole list.
        for (auto& r : all)
            if (!r->post()) return fails(*r);
        return true;
    };
    bool ran = false, worked = false;
    const bool ok = c->inTransaction([&] {
        ran = true;
        return worked = work();
    });
    // The two flags tell where it failed. If the work never ran, or ran and succeeded, the fault
    // lies in opening or closing the transaction, and the connection has the message. Otherwise
    // the work has already set its own, which must not be overwritten.
    if (!ok && (!ran || worked)) {
        failed.error = c->lastError();
        failed.title = msg::kServerError;
    }
    if (!ok) {
        failed.ok = false;
        // An empty error means there is no text to show here, as after a posting, which shows its
        // own messages.
        if (!failed.error.isEmpty()) msg::error(failed.error, failed.title);
        return failed;
    }
    // The last run's figures stand for the list. The test keeps back() from being called on an
    // empty vector.
    BillRunResult last = all.empty() ? BillRunResult() : all.back()->result();
    last.ok = true;
    return last;
}

// ---- Grey and job-work vouchers -------------------------------------------------------------

// One run of a grey or job-work voucher. The header is locked and read with its lines (and the
// categories of a bill) in one request; the lines, header, tax summary and the header's identity
// on the lines go in one more, with the posting's reads; all in one transaction (a savepoint in
// a caller's).
class GreyRun : public BillTotalsRun {
public:
    explicit GreyRun(const BillRun& in) : BillTotalsRun(in), m_e(in.grey), m_rule(greyRule(in.family.subtype)) {}

private:
    // A subtype whose rule has no group succeeds at once, without a transaction or a read.
    bool wanted() const override { return m_rule.group != GreyGroup::None; }
    bool work() override;
    bool readAll();
    void addLines(BillWrites& w);
    void addHeader(BillWrites& w);
    QString copyToLinesSql() const;

    // A reference into the caller's run, which must live as long as this object.
    const GreyEntry& m_e;
    const GreyRule& m_rule;
    GreyTotalsInput m_t;
};

bool GreyRun::readAll()
{
    // PIC and PUC lines keep the share they hold; the movement group's lines carry no tax.
    const bool bill = m_rule.group == GreyGroup::Bill;
    const bool adl = bill && Catalogue::instance().field(m_f.invfll, S("ADL"));
    // Columns that do not apply are read as 0, so that the five positions used by the line reader
    // hold for every group. The header comes first because its lock must be held before the lines
    // are read.
    QStringList sql{lockedHeaderSql(m_f.invflh, m_in.uid),
                    S("SELECT euid, amt, pcs, %1 AS adl, %2 AS id_mstcat FROM %3 WHERE uid = %4 ORDER BY euid")
                        .arg(adl ? S("adl") : S("0"), bill ? S("id_mstcat") : S("0"), m_f.invfll, tin(m_in.uid))};
    // Without this third statement the categories stay empty, which suits the groups that write no
    // tax.
    if (bill) sql << billCategoriesSql();
    const auto header = [&](const RawRow& r) {
        keepHeader(r);
        m_t.outOfState = wholeAt(r, columnAt(r, "party_outofstat")) == 1;
    };
    const auto line = [&](const RawRow& r) {
        GreyLine g;
        g.euid = wholeAt(r, 0);
        g.amt = numAt(r, 1);
        g.pcs = numAt(r, 2);
        g.adl = numAt(r, 3);
        g.idMstcat = wholeAt(r, 4);
        m_t.lines.append(g);
    };
    if (!readVoucher(sql, header, line, &m_t.stc)) return false;
    m_t.subtype = m_f.subtype;
    // The footer is the caller's, and no amount is taken from the header row for it.
    m_t.footer = m_e.footer;
    m_t.billAmount = m_e.billAmount;
    // A valid date given with the run goes before the stored one.
    m_t.date = m_in.date.isValid() ? m_in.date : c8tod(m_date8);
    m_t.gstDate = setting(S("GSTDATE")).toDate();
    return true;
}

// A bill's line shares and taxes and its tax summary.
void GreyRun::addLines(BillWrites& w)
{
    RowUpdates& lines = w.updates(m_f.invfll, S("euid"), {QString(), true});
    QVector<RowUpdates::Value> u;
    for (const GreyLine& l : m_r.grey.lines) {
        u.clear();
        const auto put = [&](const QString& col, const Decimal& v) { u.append({col, v, 2}); };
        // Where the rule does not spread a share, the column is left out and the line keeps the
        // one it has.
        if (m_rule.spread) put(QStringLiteral("ADL"), l.adl);
        put(QStringLiteral("LSTAMT"), l.lstamt);
        put(QStringLiteral("STRATE"), l.strate);
        put(QStringLiteral("SGSTAMT"), l.sgstamt);
        put(QStringLiteral("CGSTAMT"), l.cgstamt);
        put(QStringLiteral("IGSTAMT"), l.igstamt);
        put(QStringLiteral("SCSTAMT"), l.scstamt);
        lines.addValues(l.euid, u);
    }
    // The summary is made from the categories returned with the totals, not from those read into
    // m_t.
    w.taxSummary(m_f.invflh2, {m_in.uid, m_bn, m_date8, m_book, ctx().branchcode.trimmed().toLongLong()}, m_r.grey.stc);
}

void GreyRun::addHeader(BillWrites& w)
{
    const GreyTotals& t = m_r.grey;
    QList<QPair<QString, QVariant>> u;
    const auto put = [&](const char* col, const QString& v) { u.append({S(col), v}); };
    // The columns are gathered first and queued once; both ways out of the method end with this
    // call.
    const auto done = [&] { w.updates(m_f.invflh, S("uid"), {}).add(m_in.uid, u); };
    // Such an entry stores its two remarks and nothing else, so the amounts and the edit stamp in
    // the header row stay as they are.
    if (m_e.remarksOnly) {
        put("REMARK", m_e.remark.trimmed());
        put("REMARKB", m_e.remarkb.trimmed());
        return done();
    }
    put("PCS", n2(t.pcs));
    put("AMT", n2(t.lineTotal));
    put("ID_MTPT", QString::number(m_e.transport));
    put("NOBALES", m_e.nobales.rounded(0).toString(0));
    put("GRNO", m_e.grno.trimmed());
    // No LR date is stored as 19900101, unlike in the sales run, which puts the voucher's date
    // there.
    put("GRDT", m_e.grdt.isValid() ? dtos(m_e.grdt) : S("19900101"));
    put("STATION", m_e.station.trimmed());
    if (m_e.vehicle) put("VEHNO", m_e.vehno.trimmed());
    put("REMARK", m_e.remark.trimmed());
    put("REMARKB", m_e.remarkb.trimmed());
    if (m_rule.freight) put("TPTFRET", m_e.tptfret.rounded(0).toString(0));
    // Vouchers of the other groups carry no bill, so the money columns of their headers are left
    // alone.
    if (m_rule.group == GreyGroup::Bill) {
        const GreyFooter& f = t.footer;
        // The footer amounts are those returned with the totals, and tax, rounding and net come
        // from the totals themselves.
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
        // Under this rule the bill amount is stored equal to the net, instead of being left as it
        // stands.
        if (m_rule.billFromNet) put("BILLAMT", n2(t.netamt));
    }
    if (m_e.audit) {
        put("ID_UEDIT", ctx().authusercode);
        put("UEDITTIME", QString::number(TIMESTAMP()));
    }
    done();
}

// The header's identity on every line, taken from the header row so that its stored form is
// kept; the entry's boxes add what the header row does not say.
QString GreyRun::copyToLinesSql() const
{
    const Catalogue& cat = Catalogue::instance();
    QStringList set{S("l.bn = h.bn"), S("l.`date` = h.`date`"), S("l.id_mbook = h.id_mbook"), S("l.id_mas = h.id_mas"),
                    S("l.id_mbrnch = ") + idText(ctx().branchcode.trimmed().toLongLong())};
    // The rule's extra columns have the same name in both tables, so a list of two names adds two
    // assignments. Empty parts are skipped, since an empty list would otherwise add one without a
    // column name.
    for (const QString& col : S(m_rule.lineCopy).split(u' ', Qt::SkipEmptyParts)) set << S("l.%1 = h.%1").arg(col);
    const auto value = [&](const char* col, const QString& v) {
        // A column the line table does not have is passed over, so one list of values serves
        // tables of different layouts. What goes through here is SQL text: a number or an
        // expression on the header row.
        if (cat.field(m_f.invfll, S(col))) set << S("l.%1 = %2").arg(S(col).toLower(), v);
    };
    const QString redye = QString::number(m_e.redyeing ? 1 : 0);
    // PUC counts as a unit challan in every case, PIC when both cost-centre working and the unit
    // tick are on.
    const bool unitChallan = m_f.subtype == u"PUC" || (m_f.subtype == u"PIC" && m_e.costcenter && m_e.unitch);
    if (unitChallan) {
        value("ID_MUNIT", idText(m_e.unit));
        value("UNITCH", QString::number(m_e.unitch ? 1 : 0));
        value("ID_MAS2", idText(m_e.second));
        if (m_f.subtype == u"PIC") value("REDYEFIN", redye);
        // A PUC also stores its serial as the slip number, padded in the same way: 42 becomes
        // three spaces and 42. The slip date is the header's date.
        if (m_f.subtype == u"PUC") {
            value("ID_RECMAS", idText(m_e.recFrom));
            // The serial right-aligned in five places (a longer one whole).
            value("PSNO", S("LPAD(TRIM(CAST(h.slno AS CHAR)), GREATEST(5, CHAR_LENGTH(TRIM(CAST(h.slno AS CHAR)))), ' ')"));
            value("PSDT", S("h.`date`"));
        }
    } else if (m_f.subtype == u"PIC") {
        // An ordinary PIC takes its second party from the header row, where a unit challan takes
        // it from the entry.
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
    return S("UPDATE %1 l JOIN %2 h ON h.uid = l.uid SET %3 WHERE l.uid = %4")
        .arg(m_f.invfll, m_f.invflh, set.join(S(", ")), idText(m_in.uid));
}

bool GreyRun::work()
{
    if (!readAll()) return false;
    m_r.grey = computeGreyTotals(m_t);
    BillWrites w;
    // The movement group skips the line figures and the tax summary, but its header and the copy
    // to its lines are still written.
    if (m_rule.group == GreyGroup::Bill) addLines(w);
    addHeader(w);
    // Sent after the header's update, so the lines receive the header as it has just been stored.
    w.statement(copyToLinesSql(), {});
    // A voucher without lines is written but not posted, whatever its rule says.
    return writeAndPost(w, m_rule.posted && !m_r.grey.lines.isEmpty());
}

} // namespace

BillRunResult runBillTotals(const BillRun& run)
{
    // The order of the tests matters. An SLI of a consumables family is taken here just when the
    // entry is marked as consumables; otherwise it falls through to the tests below and can end in
    // the sales run.
    if (run.family.consumables && (run.family.subtype != u"SLI" || run.consumablesEntry)) return runConsumablesTotals(run);
    if (isGreyFamily(run.family)) return GreyRun(run).go();
    if (run.family.agency) return runAgencyTotals(run);
    return Run(run).go();
}

BillRunResult runStoredBillTotals(const QList<BillRun>& runs)
{
    // The shared requests suit stored runs of the sales kind alone. One entry, order, grey or
    // consumables voucher in the list sends all of it the slower way below.
    const bool plain = std::all_of(runs.cbegin(), runs.cend(), [](const BillRun& r) {
        return r.stored && !r.family.consumables && !isGreyFamily(r.family) && r.family.subtype != u"PZR";
    });
    if (plain) return runStored(runs);
    Connection* c = Connection::get(ctx().compcn);
    BillRunResult last;
    // Each run opens its own level inside this transaction, a savepoint, so the first one to fail
    // takes back those already finished before it.
    const bool ok = c && c->inTransaction([&] {
        for (const BillRun& r : runs)
            if (!(last = runBillTotals(r)).ok) return false;
        return true;
    });
    // Set from the transaction, because the last run may have succeeded while the commit failed
    // or, without a connection, none has run at all.
    last.ok = ok;
    return last;
}

// An empty optional means the read failed, while a table without categories gives an empty list;
// callers have to tell the two apart. The statement is handed back on failure if the caller passed
// a place for it.
std::optional<QList<BillCategory>> readBillCategories(QString* failedSql)
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = billCategoriesSql();
    QList<BillCategory> rows;
    const auto readCategory = [&](const RawRow& r) { rows.append(billCategoryOf(r)); };
    // A missing connection is reported like a refused statement, with the same text handed back.
    if (!c || c->forEachRow(sql, readCategory) < 0) {
        if (failedSql) *failedSql = sql;
        return std::nullopt;
    }
    return rows;
}
