#include "farepl.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include <QHash>
#include <QMap>
#include <QVector>

namespace {

const QString kPostingError = QStringLiteral("Error occured during Ledger Posting");
const QString kPostingTitle = QStringLiteral("ZAV::Error");
const QString kSchemeFail = QStringLiteral("Error in Posting Ledger Discount");
const QString kSchemePartyFail = QStringLiteral("Error in Posting Ledger of Party Discount");

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
qint64 acc(const char* name) { return setting(QLatin1String(name)).toInt(); }

enum class Era { PreGst, Gst, Trading, Agency };

struct Account {
    bool found = false;
    QString name;
    bool outvw = false;
    qint64 agent = 0;
};

struct Header {
    qint64 uid = 0, book = 0, branch = 0, party = 0, drcode = 0, masffp = 0, agent = 0, tdsac = 0, discac = 0;
    qint64 metax = 0, maset1 = 0, maset2 = 0;
    QString bn, slno, psno, date, duedate, remark, crdtype, cscr, etdate, bdate;
    Decimal netamt, billamt, scstamt, lstamt, cstamt, onamt, bcomm, disc, intr, tds, tdstot;
    bool etaxyn = false;
    Decimal etaxamt, etcharg, etcharg1;
};

struct Category {
    qint64 id = 0;
    int recno = 0;
    qint64 sales = 0, purchase = 0, tax = 0, sgstAc = 0, cgstAc = 0, igstAc = 0;
    Decimal tamt, tstamt, sgst, cgst, igst;
};

// A number column as digits (serials are text in some families, numbers in others).
QString digits(const ResultSet* r, const char* col)
{
    const QVariant v = r->value(QLatin1String(col));
    if (v.metaType() == QMetaType::fromType<Decimal>()) return tin(v.value<Decimal>());
    const QString t = v.toString().trimmed();
    const auto d = Decimal::parse(t);
    return d ? tin(*d) : t;
}

// The primary column of a server table (rows are read in its order).
QString primaryOf(const QString& table)
{
    const QVector<CatField> f = Catalogue::instance().fields(table.trimmed());
    return f.isEmpty() ? QStringLiteral("uid") : f.first().name;
}

// The row of `id` in a local table, or 0: scanned when small, found by local SQL when large.
int rowOf(ResultSet* r, qint64 id)
{
    if (!r || !r->hasColumn(S("id"))) return 0;
    const int n = r->rowCount();
    if (n <= 32) {
        for (int i = 1; i <= n; ++i)
            if (r->valueAt(i, S("id")).toLongLong() == id) return i;
        return 0;
    }
    // Rows keep the order of their rowids, so the position is the count of rows before.
    const QVariant before = local::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rowid < (SELECT MIN(rowid) FROM %1 WHERE id=%2)")
                                              .arg(r->table(), tin(id)));
    const QVariant any = local::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id=%2").arg(r->table(), tin(id)));
    return any.toLongLong() > 0 ? int(before.toLongLong()) + 1 : 0;
}

class Poster {
public:
    Poster(qint64 uid, const PostingInput& in, int& qryresult) : m_uid(uid), m_in(in), m_qr(qryresult) {}
    ~Poster() { closeLoaded(); }

    // Loads (unless a re-posting run did) and positions the tables; false when the document
    // cannot be read (a failure) or `stop` when there is nothing to post.
    bool load(Era era);
    void readHeader();
    bool gstDated() const;
    void run(Era era);

private:
    Connection* db() const { return Connection::get(ctx().compcn); }
    bool loadSets(const QString& sql, const QStringList& names);
    void closeLoaded();
    void failed(const QString& why);

    Account account(qint64 id);
    bool osAllows(bool purchase) const;
    void lineStart();
    void line(qint64 account, const Decimal& amt, const QString& desa, const QString& desb = {},
              const QString& setting = {}, const QString& failText = {});
    void bill(qint64 account, const Decimal& amt, const QString& desa, qint64 agent, bool dueRule = true,
              qint64 second = 0);
    QString narr30(const QString& narr, const QString& name) const { return narr.left(30) + u' ' + name; }
    bool spread(bool purchase);
    QVector<int> sumRows() const;
    void taxLines(const Category& c, const QString& narr, int sign);
    Decimal noteGst(int sign, const QString& narr, bool post);

    void caseFelt(bool jober);
    void caseReturn(int factor, bool agency);
    void caseSale();
    void casePurchase();
    void caseTdsBook();
    void caseAgencySale();
    void tdsStep();

    qint64 m_uid;
    const PostingInput& m_in;
    int& m_qr;
    Era m_era = Era::PreGst;
    Header h;
    QStringList m_loaded;
    bool m_ownStc = false;
    bool m_debacpost = false;
    qint64 m_bookKind = 0;
    QString m_bookCode;
    bool m_notpost = false;
    qint64 m_stcSales = 0;
    QString m_partyName;
    PostingRows w;
    QVector<Category> m_cats;
    qint64 m_lastAccount = 0;
};

bool Poster::loadSets(const QString& sql, const QStringList& names)
{
    Connection* c = db();
    const bool ok = c && c->query(sql, names) > 0;
    // What did land is closed with the rest.
    for (const QString& n : names)
        if (local::find(n)) m_loaded << n;
    return ok;
}

void Poster::closeLoaded()
{
    for (const QString& n : m_loaded) unUSE(n);
    m_loaded.clear();
    if (m_ownStc) unUSE(m_in.stc);
    m_ownStc = false;
}

void Poster::failed(const QString& why)
{
    if (!why.isEmpty()) msg::show({why, msg::kError, msg::Icon::Error});
    msg::show({kPostingError, kPostingTitle, msg::Icon::Error});
    m_qr = -1;
}

bool Poster::load(Era era)
{
    if (!m_in.recreatelgr) {
        const QString where = QStringLiteral(" WHERE uid=%1").arg(tin(m_uid));
        const QString hdr = m_in.invflh.trimmed();
        // The accounts of the document: its party and the account facing it.
        QStringList ids{QStringLiteral("id_mas"), QStringLiteral("id_drcode")};
        if (Catalogue::instance().field(hdr, S("ID_MASFFP"))) ids << QStringLiteral("id_masffp");
        QString accSql;
        for (const QString& col : ids)
            accSql += (accSql.isEmpty() ? QString() : QStringLiteral(" UNION ")) +
                      QStringLiteral("SELECT %1 FROM %2%3").arg(col, hdr, where);
        // One request reads them all.
        QStringList reads, names;
        auto add = [&](const QString& sql, const QString& name) {
            reads << sql;
            names << name;
        };
        add(QStringLiteral("SELECT * FROM %1%2").arg(hdr, where), m_in.hdr);
        if (!m_in.invflh2.trimmed().isEmpty())
            add(QStringLiteral("SELECT * FROM %1%2 ORDER BY %3").arg(m_in.invflh2.trimmed(), where, primaryOf(m_in.invflh2)), m_in.sums);
        if (era != Era::Agency && !m_in.invflhcalc.trimmed().isEmpty())
            add(QStringLiteral("SELECT * FROM %1%2").arg(m_in.invflhcalc.trimmed(), where), m_in.calc);
        add(QStringLiteral("SELECT id, book, bktype, notpost, retbus FROM mbook ORDER BY id"), m_in.books);
        add(QStringLiteral("SELECT id, name, id_mbook, outvw, atype, id_magt FROM mas WHERE id IN (%1)").arg(accSql), m_in.accounts);
        if (!loadSets(reads.join(QStringLiteral("; ")), names)) {
            failed(QStringLiteral("Ledger Posting : the document could not be read : ") + (db() ? db()->lastError() : QString()));
            return false;
        }
        ResultSet* r = rs(m_in.hdr);
        if (!r || r->rowCount() == 0) {
            failed(QStringLiteral("Ledger Posting : no document %1 in %2").arg(tin(m_uid), hdr));
            return false;
        }
        r->go(1);
    }
    readHeader();
    if (h.uid != m_uid) {
        failed(QStringLiteral("Ledger Posting : the header table is not on document %1").arg(tin(m_uid)));
        return false;
    }
    ResultSet* b = rs(m_in.books);
    const int at = rowOf(b, h.book);
    if (!at) {
        failed(QStringLiteral("Ledger Posting : book %1 of the document not found").arg(tin(h.book)));
        return false;
    }
    b->go(at);
    m_debacpost = b->integer(S("retbus")) == 1;
    m_notpost = b->integer(S("notpost")) == 1;
    m_bookKind = b->integer(S("bktype"));
    m_bookCode = b->text(S("book")).trimmed().toUpper();
    return true;
}

void Poster::readHeader()
{
    ResultSet* r = rs(m_in.hdr);
    if (!r || r->eof()) return;
    auto id = [&](const char* c) { return qint64(r->integer(QLatin1String(c))); };
    auto num = [&](const char* c) { return r->num(QLatin1String(c)); };
    auto txt = [&](const char* c) { return r->text(QLatin1String(c)).trimmed(); };
    h.uid = id("uid");
    h.book = id("id_mbook");
    h.branch = id("id_mbrnch");
    h.party = id("id_mas");
    h.drcode = id("id_drcode");
    h.masffp = id("id_masffp");
    h.agent = id("id_magt");
    h.tdsac = id("id_tdsac");
    h.discac = id("id_discac");
    h.metax = id("id_metax");
    h.maset1 = id("id_maset1");
    h.maset2 = id("id_maset2");
    h.bn = txt("bn");
    h.slno = digits(r, "slno");
    h.psno = txt("psno");
    h.date = txt("date");
    h.duedate = txt("duedate");
    h.remark = txt("remark");
    h.crdtype = txt("crdtype");
    h.cscr = txt("cscr");
    h.etdate = txt("etdate");
    h.bdate = txt("bdate");
    h.netamt = num("netamt");
    h.billamt = num("billamt");
    h.scstamt = num("scstamt");
    h.lstamt = num("lstamt");
    h.cstamt = num("cstamt");
    h.onamt = num("onamt");
    h.bcomm = num("bcomm");
    h.disc = num("disc");
    h.intr = num("intr");
    h.tds = num("tds");
    h.tdstot = num("tdstot");
    h.etaxyn = r->integer(S("etaxyn")) == 1;
    h.etaxamt = num("etaxamt");
    h.etcharg = num("etcharg");
    h.etcharg1 = num("etcharg1");
}

bool Poster::gstDated() const
{
    const QDate gst = setting(S("GSTDATE")).toDate();
    return on("GSTAPPLY") && gst.isValid() && c8tod(h.date).isValid() && c8tod(h.date) >= gst;
}

Account Poster::account(qint64 id)
{
    Account a;
    if (id == 0) return a;
    ResultSet* r = rs(m_in.accounts);
    if (const int at = rowOf(r, id)) {
        a.found = true;
        a.name = r->valueAt(at, S("name")).toString().trimmed();
        a.outvw = r->valueAt(at, S("outvw")).toLongLong() == 1;
        a.agent = r->hasColumn(S("id_magt")) ? r->valueAt(at, S("id_magt")).toLongLong() : 0;
        if (r->hasColumn(S("id_magt"))) return a;
    }
    static const QString tmp = QStringLiteral("zav_pst_mas");
    if (Connection* c = db(); c && c->query(QStringLiteral("SELECT name, outvw, id_magt FROM mas WHERE id=%1").arg(tin(id)), tmp) > 0) {
        if (ResultSet* m = rs(tmp); m && m->rowCount() > 0) {
            m->go(1);
            a.found = true;
            a.name = m->text(S("name")).trimmed();
            a.outvw = m->integer(S("outvw")) == 1;
            a.agent = m->integer(S("id_magt"));
        }
    }
    unUSE(tmp);
    return a;
}

bool Poster::osAllows(bool purchase) const
{
    if (!on("OSDATEEFF")) return true;
    const QDate from = setting(purchase ? S("OSPDATE") : S("OSDATE")).toDate();
    const QDate d = c8tod(h.date);
    return !(from.isValid() && d.isValid() && d < from);
}

// The columns every row of the document shares.
void Poster::lineStart()
{
    w.set(S("uid1"), m_uid).set(S("id_mbook1"), h.book).set(S("id_mbrnch1"), h.branch).set(S("date1"), h.date);
    w.set(S("bn1"), h.bn).set(S("vn1"), billNumberValue(h.bn)).set(S("id_pstbook1"), h.book).set(S("uid_pstunq1"), m_uid);
}

void Poster::line(qint64 account, const Decimal& amt, const QString& desa, const QString& desb, const QString& setting,
                  const QString& failText)
{
    w.set(S("desa1"), desa).set(S("desb1"), desb).set(S("des31"), QString()).set(S("des41"), QString());
    w.ledger(account, amt, setting, failText);
    m_lastAccount = account;
}

void Poster::bill(qint64 account, const Decimal& amt, const QString& desa, qint64 agent, bool dueRule, qint64 second)
{
    const QDate d = c8tod(h.date);
    const QDate due = c8tod(h.duedate);
    QString bndt = h.date;
    QDate duedate = d;
    if (!dueRule) {
        duedate = due;
    } else if (due.isValid() && due != QDate(1990, 1, 1) && due != QDate(1990, 12, 31) && due != d) {
        bndt = date8(due);
        duedate = due;
    }
    w.set(S("bn1"), h.bn).set(S("bndt1"), bndt).set(S("duedate1"), duedate).set(S("desa1"), desa).set(S("desb1"), QString());
    w.set(S("vn1"), billNumberValue(h.bn)).set(S("vndt1"), h.date).set(S("remark1"), QString()).set(S("id_magt1"), agent);
    w.set(S("id_mas21"), second).set(S("date1"), h.date);
    for (const char* z : {"disc1", "bcomm1", "intr1", "tds1", "recamt1"}) w.set(QLatin1String(z), Decimal());
    w.set(S("isnewadj1"), 0);
    w.bill(account, amt);
}

// The document's rows of the tax-summary table. A re-posting run has put the table, ordered by
// document, on the document's first row: its rows follow from there. Otherwise every row is
// looked at.
QVector<int> Poster::sumRows() const
{
    QVector<int> rows;
    ResultSet* sums = rs(m_in.sums);
    if (!sums) return rows;
    const int n = sums->rowCount();
    const bool positioned = m_in.recreatelgr && sums->recno() >= 1 && sums->recno() <= n &&
                            qint64(sums->integer(S("uid"))) == m_uid;
    const int from = positioned ? sums->recno() : 1;
    for (int i = from; i <= n; ++i) {
        sums->go(i);
        if (qint64(sums->integer(S("uid"))) == m_uid) rows << i;
        else if (positioned) break;
    }
    sums->go(from);
    return rows;
}

// Spreads the document's tax-summary rows over the categories; the remainder of the net amount
// goes with the first row. False when the categories could not be read.
bool Poster::spread(bool purchase)
{
    ResultSet* stc = rs(m_in.stc);
    if (!stc) {
        if (loadPostingCategories(m_in.stc) < 0) {
            w.fail(QStringLiteral("Ledger Posting : the tax categories could not be read"));
            return false;
        }
        m_ownStc = true;
        stc = rs(m_in.stc);
    }
    (void)local::exec(QStringLiteral("UPDATE %1 SET tamt=0, tstamt=0, tdisc=0").arg(stc->table()));
    stc->invalidate();
    m_cats.clear();
    QHash<qint64, int> byId;
    const bool gst = m_era != Era::PreGst;
    for (int i = 1; i <= stc->rowCount(); ++i) {
        stc->go(i);
        Category c;
        c.id = stc->integer(S("id"));
        c.recno = i;
        c.sales = stc->integer(S("id_mass"));
        c.purchase = stc->integer(S("id_masp"));
        c.tax = stc->integer(S("id_mast"));
        if (gst) {
            c.sgstAc = stc->integer(S("id_massgst"));
            c.cgstAc = stc->integer(S("id_mascgst"));
            c.igstAc = stc->integer(S("id_masigst"));
        }
        if (!byId.contains(c.id)) byId.insert(c.id, int(m_cats.size()));
        m_cats.append(c);
    }
    ResultSet* sums = rs(m_in.sums);
    Decimal s;
    const QVector<int> rows = sumRows();
    for (int i : rows) {
        sums->go(i);
        s += sums->num(S("tsale"));
    }
    Decimal r = h.netamt - (s + h.lstamt + h.scstamt);
    if (purchase) {
        r -= h.cstamt;
        if (h.etaxyn) r += h.etaxamt + h.etcharg + h.etcharg1;
        r += h.billamt - h.netamt;
    }
    bool first = true;
    for (int i : rows) {
        sums->go(i);
        const auto it = byId.constFind(sums->integer(S("id_mstcat")));
        if (it == byId.cend()) continue;   // an unknown category leaves the posting unbalanced
        Category& c = m_cats[*it];
        c.tamt += sums->num(S("tsale"));
        if (first) c.tamt += r;
        first = false;
        Decimal tax = sums->num(S("lstamt"));
        if (gst) {
            const Decimal sg = sums->num(S("sgstamt")), cg = sums->num(S("cgstamt")), ig = sums->num(S("igstamt"));
            c.sgst += sg;
            c.cgst += cg;
            c.igst += ig;
            tax -= sg + cg + ig;
        }
        c.tstamt += tax;
    }
    for (const Category& c : m_cats) {
        if (c.tamt.isZero() && c.tstamt.isZero()) continue;
        stc->go(c.recno);
        stc->setValue(S("tamt"), QVariant::fromValue(c.tamt));
        stc->setValue(S("tstamt"), QVariant::fromValue(c.tstamt + c.sgst + c.cgst + c.igst));
    }
    return true;
}

// The tax lines of one category: its GST parts on their own accounts, the rest on its tax account.
void Poster::taxLines(const Category& c, const QString& narr, int sign)
{
    const struct {
        const Decimal& amt;
        qint64 ac;
        const char* label;
    } parts[] = {{c.sgst, c.sgstAc, "SGST "}, {c.cgst, c.cgstAc, "CGST "}, {c.igst, c.igstAc, "IGST "}};
    for (const auto& p : parts)
        if (!p.amt.isZero()) line(p.ac, p.amt * Decimal(sign), QLatin1String(p.label) + narr);
    if (!c.tstamt.isZero()) line(c.tax, c.tstamt * Decimal(sign), S("TAX ") + narr);
}

// The GST of a note, posted (with `post`) to its categories' accounts with `sign`; returns it.
Decimal Poster::noteGst(int sign, const QString& narr, bool post)
{
    if (m_era == Era::PreGst || m_era == Era::Agency) return Decimal();
    ResultSet* sums = rs(m_in.sums);
    if (!sums) return Decimal();
    if (!post) {
        Decimal g;
        for (int i : sumRows()) {
            sums->go(i);
            g += sums->num(S("sgstamt")) + sums->num(S("cgstamt")) + sums->num(S("igstamt"));
        }
        return g;
    }
    if (!spread(false)) return Decimal();
    Decimal g;
    for (Category c : m_cats) {
        if ((c.sgst + c.cgst + c.igst).isZero()) continue;
        g += c.sgst + c.cgst + c.igst;
        c.tstamt = Decimal();
        taxLines(c, narr, sign);
    }
    return g;
}

void Poster::run(Era era)
{
    m_era = era;
    const bool agency = era == Era::Agency;
    // Only a purchase bill reads the party's TDS setup (the TDS step).
    if (!agency && !m_in.recreatelgr && m_in.bk1.trimmed().toUpper() == QLatin1String("PUR")) {
        const QString sql = QStringLiteral("SELECT t.*, n.id_mas AS tdsac FROM mastds t LEFT JOIN mtdsnt n ON n.id=t.id_mtdsnt "
                                           "WHERE t.id_mas=%1").arg(tin(h.party));
        if (!loadSets(sql, {m_in.tds})) {
            failed(QStringLiteral("Ledger Posting : the TDS setup of the party could not be read"));
            return;
        }
    }
    if (m_notpost || m_bookCode == QLatin1String("SHI")) return;
    if (ResultSet* stc = rs(m_in.stc)) {
        for (int i = 1; i <= stc->rowCount(); ++i) {
            if (stc->valueAt(i, S("pursal")).toString().trimmed().toUpper() == QLatin1String("S")) {
                m_stcSales = stc->valueAt(i, S("id_mass")).toLongLong();
                break;
            }
        }
    }
    m_partyName = account(h.party).name;
    Connection* c = db();
    if (!c || c->begin() < 0) {
        failed(QStringLiteral("Ledger Posting : no transaction could be started"));
        return;
    }
    lineStart();
    const QString bk = m_in.bk1.trimmed().toUpper();
    const int bus = ctx().busstype;
    bool known = true;
    if (agency) {
        if (bk == QLatin1String("SCR")) caseReturn(1, true);
        else if (bk == QLatin1String("SCD")) caseReturn(-1, true);
        else if (bk == QLatin1String("SLI")) caseAgencySale();
        else known = false;
    } else if (bk == QLatin1String("SCR")) {
        if (bus == 6) caseFelt(true);
        else if (bus == 4) caseFelt(false);
        else caseReturn(1, false);
    } else if (bk == QLatin1String("SCD")) {
        caseReturn(-1, false);
    } else if (bk == QLatin1String("SLI")) {
        caseSale();
    } else if ((bk == QLatin1String("PUR") || bk == QLatin1String("PCR")) && m_bookKind <= 3) {
        casePurchase();
    } else if ((bk == QLatin1String("PUR") || bk == QLatin1String("PCR")) && m_bookKind == 4) {
        caseTdsBook();
    } else {
        known = false;
    }
    if (!known) w.fail(QStringLiteral("Ledger Posting : no posting for book subtype %1").arg(bk));
    if (!w.send()) {
        c->rollback();
        failed(QString());
        return;
    }
    // A refused commit has ended this level already: nothing is left to roll back here.
    if (c->commit() < 0) {
        failed(QStringLiteral("Ledger Posting : the transaction could not be committed : ") + c->lastError());
        return;
    }
    m_qr = 1;
}

// Cases A and B: a claim or discount note of felt finishing.
void Poster::caseFelt(bool jober)
{
    const qint64 x = jober ? h.masffp : h.drcode;
    const QString counter = account(x).name;
    w.deleteRows(m_uid, h.book, true, false, jober ? S("farepl @1") : QString());
    const bool discount = h.crdtype == QLatin1String("2");
    const QString dis = S("DIS ") + h.slno + S(" BN ") + h.psno;
    const QString desb = discount ? QString() : h.remark;
    if (!h.netamt.isZero()) {
        w.set(S("vn1"), h.slno.toLongLong());
        line(x, h.netamt, discount ? dis : S("CLM:") + h.bn + S(", ") + m_partyName, desb);
    }
    if (!h.onamt.isZero()) {
        w.set(S("entidx1"), 2);
        line(discount ? h.party : x, h.onamt, dis, desb, {}, kSchemeFail);
        const bool above = h.onamt > Decimal();
        line(acc(above ? "cddiscr" : "cddisc"), -h.onamt, S("DIS ") + h.slno + S(", ") + counter, {},
             above ? S("cddiscr") : S("cddisc"), kSchemePartyFail);
    }
    if (!h.netamt.isZero()) {
        w.set(S("entidx1"), 0).set(S("vn1"), billNumberValue(h.bn));
        line(h.party, -h.netamt, S("CLM:") + h.bn + S(", ") + counter);
    }
}

// Case C (goods return, `factor` 1) and its reverse, the debit note (-1); with `agency` the
// notes between an agency's supplier and customer.
void Poster::caseReturn(int factor, bool agency)
{
    const Decimal f(factor);
    const QString narr = agency ? (factor > 0 ? S("CREDIT NOTE ") : S("DEBIT NOTE ")) + h.bn
                                : (factor > 0 ? S("GOODS RETURN ") : S("DEBIT NOTE ")) + h.bn;
    const QString place = agency ? QString() : S("farepl @3");
    const qint64 x = h.drcode;
    const Account xa = account(x);
    const Decimal n = h.netamt;
    w.deleteRows(m_uid, h.book, true, false, place);
    if (!xa.outvw) w.deleteRows(m_uid, h.book, false, true, place, QStringLiteral(" AND id_mas<>%1").arg(tin(h.party)));
    if (!agency) w.set(S("entidx1"), 0);
    const Decimal gst = noteGst(-factor, narr, false);
    line(x, -(n - gst) * f, narr);
    if (!gst.isZero()) noteGst(-factor, narr, true);
    if (xa.outvw && (agency || osAllows(false))) {
        w.deleteRows(m_uid, h.book, false, true, place, QStringLiteral(" AND id_mas=%1").arg(tin(x)));
        bill(x, -n * f, narr, xa.agent, !agency, agency ? h.party : 0);
    }
    lineStart();
    if (!n.isZero()) line(h.party, n * f, narr);
    const qint64 before = n.isZero() ? x : h.party;
    if (!agency) w.set(S("entidx1"), 2);
    const bool up = n > Decimal();
    if (!h.bcomm.isZero()) {
        const Decimal a = (up ? h.bcomm.abs() : -h.bcomm.abs()) * f;
        line(before, a, agency ? S("OTHER LESS") : S("SCHEME A/C"), narr, {}, kSchemeFail);
        line(acc("cdBcomm"), -a, m_partyName, narr, S("cdBcomm"), kSchemePartyFail);
    }
    if (!h.disc.isZero()) {
        const Decimal a = (up ? h.disc.abs() : -h.disc.abs()) * f;
        w.set(S("bn1"), QString());
        line(h.party, a, S("DISCOUNT A/C"), narr);
        if (agency && on("DISCINCBJ")) line(h.discac, -a, m_partyName, {}, {});
        else line(acc(-a < Decimal() ? "cddiscr" : "cddisc"), -a, m_partyName, {}, -a < Decimal() ? S("cddiscr") : S("cddisc"));
    }
    if (!h.intr.isZero()) {
        const Decimal a = (n < Decimal() ? h.intr : -h.intr) * f;
        w.set(S("bn1"), QString());
        line(h.party, a, S("INTEREST A/C"), narr);
        line(acc(-a > Decimal() ? "cdintr" : "cdintrp"), -a, m_partyName, narr, -a > Decimal() ? S("cdintr") : S("cdintrp"));
    }
    if (!h.tds.isZero()) {
        // The TDS account's line is the first line's counterpart, so the pair always balances.
        const Decimal a = (n >= Decimal() ? h.tds : -h.tds) * f;
        w.set(S("bn1"), QString());
        line(h.party, a, account(acc("tdsac1")).name + narr);
        line(h.tdsac, -a, m_partyName, narr);
    }
}

// Case D: a sales invoice.
void Poster::caseSale()
{
    const QString narr = S("INV.-(") + h.bn + u')';
    w.deleteRows(m_uid, h.book, true, true);
    const int bus = ctx().busstype;
    if (m_debacpost || bus == 4) {
        line(bus == 4 ? m_stcSales : h.drcode, h.netamt, narr);
    } else {
        if (!spread(false)) return;
        if (!h.scstamt.isZero()) line(acc("CDSCSTAMT"), h.scstamt, S("CHARGE ON TAX ") + narr, {}, S("CDSCSTAMT"));
        for (const Category& c : m_cats) {
            if (!c.tamt.isZero()) line(c.sales, c.tamt, narr30(narr, m_partyName));
            taxLines(c, narr, 1);
        }
    }
    if (h.netamt.isZero()) return;
    line(h.party, -h.netamt, narr);
    if (!on("FIFO") && account(h.party).outvw && osAllows(false)) bill(h.party, -h.netamt, narr, h.agent);
}

// Case E: a purchase bill or a debit note to a supplier.
void Poster::casePurchase()
{
    const bool pcr = m_in.bk1.trimmed().toUpper() == QLatin1String("PCR");
    const QString narr = pcr ? S("CR. MEMO NO. ") + h.slno : S("INV. -(") + h.bn + u')';
    const Decimal pf(pcr ? -1 : 1), af(pcr ? 1 : -1);
    const Decimal b = h.billamt;
    if (b.isZero()) return;
    w.deleteRows(m_uid, h.book, true, true, S("farepl @5"));
    const bool bills = !on("FIFO") && account(h.party).outvw && osAllows(true);
    if (m_debacpost || pcr) {
        line(h.party, b * pf, narr);
        const Decimal gst = pcr ? noteGst(1, narr, false) : Decimal();
        line(h.drcode, (b - gst) * af, narr30(narr, m_partyName));
        if (!gst.isZero()) noteGst(1, narr, true);
        lineStart();
        if (bills) bill(h.party, b * pf, narr, 0);
    } else {
        if (!spread(true)) return;
        if (!h.scstamt.isZero()) line(acc("CDSCSTAMT"), -h.scstamt, S("CHARGE ON TAX ") + narr, {}, S("CDSCSTAMT"));
        for (const Category& c : m_cats) {
            if (!c.tamt.isZero()) line(c.purchase, -c.tamt, narr30(narr, m_partyName));
            taxLines(c, narr, -1);
        }
        // A cash purchase's party is the cash-purchase account: its line balances the bill,
        // and the cash book shows the bill itself, so it keeps no bill row.
        line(h.party, b, narr);
        if (h.cscr != QLatin1String("2") && bills) bill(h.party, b, narr, 0);
        lineStart();
    }
    if (!pcr && h.etaxyn) {
        w.set(S("entidx1"), 2);
        const qint64 etaxAc = h.metax ? db()->scalar(QStringLiteral("SELECT id_mas FROM metax WHERE id=%1").arg(tin(h.metax))).toLongLong() : 0;
        const QString n30 = narr30(narr, m_partyName);
        w.set(S("date1"), h.etdate);
        if (m_debacpost) {
            const QString des3 = S("(+)") + tn(h.etcharg1, 14, 2);
            if (!h.etaxamt.isZero()) {
                w.set(S("des31"), des3);
                w.set(S("desa1"), n30).set(S("desb1"), S("Entry Tax:") + tn(h.etaxamt, 14, 2) + S(" (+)") + tn(h.etcharg, 14, 2));
                w.ledger(acc("cdenttax"), -h.etaxamt, S("cdenttax"));
            }
            const Decimal frt = h.etcharg + h.etcharg1;
            if (!frt.isZero()) {
                w.set(S("desb1"), S("Freight on E.Tax: ") + tn(-frt, 14, 2)).set(S("des31"), des3);
                w.ledger(acc("cdFrtEntTax"), -frt, S("cdFrtEntTax"));
            }
        }
        if (!h.etaxamt.isZero()) line(etaxAc, h.etaxamt, n30);
        if (!h.etcharg.isZero()) w.ledger(h.maset1, h.etcharg);
        if (!h.etcharg1.isZero()) w.ledger(h.maset2, h.etcharg1);
        w.set(S("date1"), h.date);
    }
    if (!pcr) tdsStep();
}

// Case F: a bill of a TDS-liable book.
void Poster::caseTdsBook()
{
    const QString narr = S("INV. -(") + h.bn + u')';
    if (h.billamt.isZero()) return;
    w.deleteRows(m_uid, h.book, true, true);
    static const QString lines = QStringLiteral("zav_pst_lines");
    if (db()->query(QStringLiteral("SELECT id_mas2, amt FROM toprl WHERE uid=%1 ORDER BY euid").arg(tin(m_uid)), lines) < 0) {
        w.fail(QStringLiteral("Ledger Posting : the lines of the bill could not be read : ") + db()->lastError());
        return;
    }
    if (ResultSet* l = rs(lines)) {
        for (int i = 1; i <= l->rowCount(); ++i) {
            l->go(i);
            if (!l->num(S("amt")).isZero()) line(l->integer(S("id_mas2")), -l->num(S("amt")), narr30(narr, m_partyName));
        }
    }
    unUSE(lines);
    w.set(S("entidx1"), 0);
    line(h.party, h.netamt, narr);
    if (!on("FIFO") && account(h.party).outvw && osAllows(true)) bill(h.party, h.netamt, narr, 0);
    lineStart();
    w.set(S("entidx1"), 2);
    tdsStep();
}

void Poster::tdsStep()
{
    if (m_in.bk1.trimmed().toUpper() != QLatin1String("PUR") || h.tdstot.isZero()) return;
    ResultSet* t = rs(m_in.tds);
    int at = 0;
    for (int i = 1; t && i <= t->rowCount(); ++i)
        if (qint64(t->valueAt(i, S("id_mas")).toLongLong()) == h.party) { at = i; break; }
    if (!at || t->valueAt(at, S("posttype")).toString().trimmed().toUpper() != QLatin1String("B")) return;
    tdspost(w, h.tdstot, h.party, h.date, h.bn, c8tod(h.bdate), true, m_uid, h.book, t->valueAt(at, S("tdsac")).toLongLong());
}

// Case H: an invoice of the agency trade.
void Poster::caseAgencySale()
{
    const QString narr = S("INV.-(") + h.bn + u')';
    const QString supplier = account(h.drcode).name;
    w.deleteRows(m_uid, h.book, true, true);
    line(h.drcode, h.netamt, narr30(narr, m_partyName));
    if (h.netamt.isZero()) return;
    line(h.party, -h.netamt, narr30(narr, supplier));
    bill(h.party, -h.netamt, narr, h.agent, false, h.drcode);
}

void post(qint64 uid, const PostingInput& in, int& qryresult, Era era, bool handOff)
{
    if (uid == 0) return;
    Poster p(uid, in, qryresult);
    if (!p.load(era)) return;
    if (handOff) {
        if (ctx().cmpsoftmode == 2) era = Era::Trading;
        else if (p.gstDated()) era = Era::Gst;
    }
    p.run(era);
}

} // namespace

void farepl(qint64 uid, const PostingInput& in, int& qryresult)
{
    if (ctx().cmpsoftmode != 2 && ctx().busstype == 7) {
        farepl_agt(uid, in, qryresult);
        return;
    }
    post(uid, in, qryresult, Era::PreGst, true);
}

void fareplgst(qint64 uid, const PostingInput& in, int& qryresult) { post(uid, in, qryresult, Era::Gst, false); }

void gen_fareplgst(qint64 uid, const PostingInput& in, int& qryresult) { post(uid, in, qryresult, Era::Trading, false); }

void farepl_agt(qint64 uid, const PostingInput& in, int& qryresult) { post(uid, in, qryresult, Era::Agency, false); }

bool tdspost(PostingRows& w, const Decimal& tdsamt, qint64 partyac, const QString& tdsdt, const QString& bn21,
             const QDate& bdate21, bool billbybill, qint64 tdsuid21, qint64 tdsinvbook1, qint64 tdsac)
{
    Connection* c = Connection::get(ctx().compcn);
    QString tdsName, partyName;
    static const QString names = QStringLiteral("zav_pst_tdsnames");
    if (c && c->query(QStringLiteral("SELECT id, name FROM mas WHERE id IN (%1,%2)").arg(tin(tdsac), tin(partyac)), names) > 0) {
        if (ResultSet* r = rs(names)) {
            for (int i = 1; i <= r->rowCount(); ++i) {
                r->go(i);
                if (r->integer(QStringLiteral("id")) == tdsac) tdsName = r->text(QStringLiteral("name")).trimmed();
                if (r->integer(QStringLiteral("id")) == partyac) partyName = r->text(QStringLiteral("name")).trimmed();
            }
        }
    }
    unUSE(names);
    if (billbybill && tdsac == 0) {
        w.fail(QStringLiteral("Ledger Posting : the TDS nature of %1 has no TDS account").arg(partyName));
        return false;
    }
    const Decimal t = tdsamt.abs();
    const QString bn = bn21.trimmed();
    const QString branch = ctx().branchcode;
    w.set(QStringLiteral("bn1"), bn21).set(QStringLiteral("date1"), tdsdt).set(QStringLiteral("uid1"), tdsuid21);
    w.set(QStringLiteral("uid_pstunq1"), tdsuid21).set(QStringLiteral("id_mbook1"), tdsinvbook1).set(QStringLiteral("id_pstbook1"), tdsinvbook1);
    w.set(QStringLiteral("id_mbrnch1"), branch.toLongLong()).set(QStringLiteral("vn1"), billNumberValue(bn21));
    w.set(QStringLiteral("des31"), QString()).set(QStringLiteral("des41"), QString());
    w.set(QStringLiteral("desa1"), tdsName).set(QStringLiteral("desb1"), QStringLiteral("Inv.No. :") + bn);
    w.ledger(partyac, -t);
    if (billbybill) {
        w.set(QStringLiteral("desa1"), partyName);
        w.ledger(tdsac, t);
    }
    if (!setting(QStringLiteral("FIFO")).toBool()) {
        w.set(QStringLiteral("bndt1"), date8(bdate21)).set(QStringLiteral("duedate1"), bdate21).set(QStringLiteral("vndt1"), tdsdt);
        w.set(QStringLiteral("desa1"), QString()).set(QStringLiteral("desb1"), QString()).set(QStringLiteral("remark1"), QString());
        for (const char* z : {"disc1", "intr1", "tds1", "bcomm1", "recamt1"}) w.set(QLatin1String(z), Decimal());
        w.set(QStringLiteral("isnewadj1"), 0);
        w.bill(partyac, -t);
    }
    return !w.failed();
}

int loadPostingCategories(const QString& name)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return -1;
    return c->query(QStringLiteral("SELECT id, pursal, id_mass, id_masp, id_mast, id_massgst, id_mascgst, id_masigst, "
                                   "tamt, tstamt, tdisc FROM mstcat ORDER BY id"),
                    name);
}
