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
#include <QMutex>
#include <QMap>
#include <QVector>
#include <algorithm>

namespace {

const QString kPostingError = QStringLiteral("Error occured during Ledger Posting");
const QString kPostingTitle = QStringLiteral("ZAV::Error");
const QString kSchemeFail = QStringLiteral("Error in Posting Ledger Discount");
const QString kSchemePartyFail = QStringLiteral("Error in Posting Ledger of Party Discount");

QString S(const char* s) { return QString::fromLatin1(s); }
bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }
qint64 acc(const char* name) { return setting(QLatin1String(name)).toInt(); }

enum class Era { PreGst, Gst, Trading, Agency };

// The party's TDS setup.
struct TdsSetup {
    bool found = false;
    QString posttype;
    qint64 tdsac = 0;
};

// A number column as digits (serials are text in some families, numbers in others).
QString digitsOf(const QString& text)
{
    const QString t = text.trimmed();
    const auto d = Decimal::parse(t);
    return d ? tin(*d) : t;
}

// The header columns a posting reads, in the order of the header's fields.
const char* const kHeaderColumns[] = {
    "uid", "id_mbook", "id_mbrnch", "id_mas", "id_drcode", "id_masffp", "id_magt", "id_magy", "id_tdsac", "id_discac", "id_metax",
    "id_maset1", "id_maset2", "bn", "slno", "psno", "date", "duedate", "remark", "crdtype", "cscr", "etdate", "bdate",
    "netamt", "billamt", "scstamt", "lstamt", "cstamt", "onamt", "bcomm", "disc", "intr", "tds", "tdstot", "etaxyn",
    "etaxamt", "etcharg", "etcharg1"};

const char* const kSumColumns[] = {"id_mstcat", "tsale", "lstamt", "sgstamt", "cgstamt", "igstamt"};

// The select list of the columns `names` of `table`, a header h or (with `zero`) a summary s:
// a column the table lacks is left out of a header, read as 0 from a summary. Worked out once
// a table and load of the catalogue.
template <size_t N>
QString selectList(const QString& table, const char* const (&names)[N], bool zero)
{
    static QMutex lock;
    static QHash<QString, QPair<int, QString>> made;
    const Catalogue& cat = Catalogue::instance();
    QMutexLocker hold(&lock);
    QPair<int, QString>& m = made[table.toLower() + (zero ? QStringLiteral(" 0") : QString())];
    if (m.first == cat.generation() && !m.second.isEmpty()) return m.second;
    QStringList cols;
    for (const char* c : names) {
        const QLatin1String n(c);
        if (!zero && cat.field(table, n)) cols << QStringLiteral("h.`%1`").arg(n);
        else if (zero) cols << (cat.field(table, n) ? QStringLiteral("s.`%1` AS zav_%1") : QStringLiteral("0 AS zav_%1")).arg(n);
    }
    m = {cat.generation(), cols.join(u',')};
    return m.second;
}

// Reads them from a row the server sent: the columns are looked for from where the last one
// was found, as they are read in the order they were asked for.
struct ServerFields {
    const RawRow& row;
    mutable unsigned int next = 0;
    // With `known`: where an earlier row of the same statement had each of kHeaderColumns, asked
    // for in that order.
    const int* known = nullptr;
    mutable size_t asked = 0;
    int at(const char* c) const
    {
        if (known && asked < std::size(kHeaderColumns) && qstrcmp(kHeaderColumns[asked], c) == 0) return known[asked++];
        for (unsigned int k = 0; k < row.count; ++k) {
            const unsigned int i = (next + k) % row.count;
            if (qstricmp(row.names[i], c) == 0) {
                next = i + 1;
                return int(i);
            }
        }
        return -1;
    }
    Decimal num(const char* c) const
    {
        const int i = at(c);
        return i < 0 ? Decimal() : row.decimal(unsigned(i));
    }
    qint64 id(const char* c) const { return num(c).toLongLong(); }
    bool present(const char* c) const
    {
        const int i = at(c);
        return i >= 0 && !row.isNull(unsigned(i));
    }
    QString txt(const char* c) const
    {
        const int i = at(c);
        if (i < 0 || row.isNull(unsigned(i))) return QString();
        const QString t = QString::fromUtf8(row.values[i], qsizetype(row.lengths[i])).trimmed();
        // A zero date is no date, as a local table holds it.
        return t == QLatin1String("0000-00-00") ? QString() : t;
    }
    QString digits(const char* c) const { return digitsOf(txt(c)); }
};

// The header's values, from the fields of a row.
template <typename Fields>
void readHeader(PostingHeader& h, const Fields& f)
{
    h.uid = f.id("uid");
    h.book = f.id("id_mbook");
    h.branch = f.id("id_mbrnch");
    h.party = f.id("id_mas");
    h.drcode = f.id("id_drcode");
    h.masffp = f.id("id_masffp");
    h.agent = f.id("id_magt");
    h.agency = f.id("id_magy");
    h.tdsac = f.id("id_tdsac");
    h.discac = f.id("id_discac");
    h.metax = f.id("id_metax");
    h.maset1 = f.id("id_maset1");
    h.maset2 = f.id("id_maset2");
    h.bn = f.txt("bn");
    h.slno = f.digits("slno");
    h.psno = f.txt("psno");
    h.date = f.txt("date");
    h.duedate = f.txt("duedate");
    h.remark = f.txt("remark");
    h.crdtype = f.txt("crdtype");
    h.cscr = f.txt("cscr");
    h.etdate = f.txt("etdate");
    h.bdate = f.txt("bdate");
    h.netamt = f.num("netamt");
    h.billamt = f.num("billamt");
    h.scstamt = f.num("scstamt");
    h.lstamt = f.num("lstamt");
    h.cstamt = f.num("cstamt");
    h.onamt = f.num("onamt");
    h.bcomm = f.num("bcomm");
    h.disc = f.num("disc");
    h.intr = f.num("intr");
    h.tds = f.num("tds");
    h.tdstot = f.num("tdstot");
    h.etaxyn = f.id("etaxyn") == 1;
    h.etaxamt = f.num("etaxamt");
    h.etcharg = f.num("etcharg");
    h.etcharg1 = f.num("etcharg1");
}


// The primary column of a server table (rows are read in its order).
QString primaryOf(const QString& table)
{
    const QVector<CatField> f = Catalogue::instance().fields(table.trimmed());
    return f.isEmpty() ? QStringLiteral("uid") : f.first().name;
}

// The party's TDS setup with its nature's account; `party` is an SQL expression of the account.
QString tdsSetupRead(const QString& party)
{
    return QStringLiteral("SELECT t.posttype, n.id_mas FROM mastds t LEFT JOIN mtdsnt n ON n.id=t.id_mtdsnt WHERE t.id_mas=%1 LIMIT 1")
        .arg(party);
}

class Poster {
public:
    Poster(qint64 uid, const PostingInput& in, int& qryresult) : m_uid(uid), m_in(in), m_qr(qryresult) {}
    ~Poster() { closeLoaded(); }

    // Loads (unless a re-posting run did) and positions the tables; false when the document
    // cannot be read (a failure) or `stop` when there is nothing to post.
    bool load(Era era);
    bool gstDated() const;
    void run(Era era);

private:
    Connection* db() const { return Connection::get(ctx().compcn); }
    bool read(Era era);
    bool takeDocument(Era era);
    void closeLoaded();
    void failed(const QString& why);

    PostingAccount account(qint64 id);
    bool osAllows(bool purchase) const;
    void lineStart();
    void line(qint64 account, const Decimal& amt, const QString& desa, const QString& desb = {},
              const AccountSource& source = {}, const QString& failText = {});
    // `field` ("Tax A/c") of the category, for the refusal when that account is 0.
    AccountSource categoryAccount(const PostingCategory& c, qint64 account, const char* field);
    void bill(qint64 account, const Decimal& amt, const QString& desa, qint64 agent, bool dueRule = true,
              qint64 second = 0);
    QString narr30(const QString& narr, const QString& name) const { return narr.left(30) + u' ' + name; }
    bool spread(bool purchase);
    bool spreadSums(bool purchase, ResultSet* stc, int at);
    void taxLines(const PostingCategory& c, const QString& narr, int sign);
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
    PostingHeader h;
    QVector<PostingSumRow> m_sums;
    QHash<qint64, PostingAccount> m_accounts;   // read so far
    TdsSetup m_tds;
    bool m_bookFound = false;
    bool m_ownStc = false;
    // The tax categories read with the document when the caller has no work table of them.
    std::optional<QVector<PostingCategory>> m_readCats;
    bool m_debacpost = false;
    qint64 m_bookKind = 0;
    QString m_bookCode;
    bool m_notpost = false;
    qint64 m_stcSales = 0;
    QString m_partyName;
    PostingRows w;
    QVector<PostingCategory> m_cats;
    qint64 m_lastAccount = 0;
};

void Poster::closeLoaded()
{
    if (m_ownStc) unUSE(m_in.stc);
    m_ownStc = false;
}

void Poster::failed(const QString& why)
{
    if (!why.isEmpty()) msg::show({why, msg::kError, msg::Icon::Error});
    msg::show({kPostingError, kPostingTitle, msg::Icon::Error});
    m_qr = -1;
}

// Reads the document from the server in one request: its header with its book, its tax
// summary, its accounts (the party and the accounts facing it) and, for a purchase bill, the
// party's TDS setup. The rows are read as they come, into the posting's own values.
bool Poster::read(Era era)
{
    const QString hdr = m_in.invflh.trimmed();
    const QString where = QStringLiteral(" WHERE uid=%1").arg(tin(m_uid));
    // The accounts come with the header, each by a join of its own.
    QStringList ids{QStringLiteral("id_mas"), QStringLiteral("id_drcode")};
    if (Catalogue::instance().field(hdr, S("ID_MASFFP"))) ids << QStringLiteral("id_masffp");
    QString accCols, accJoins;
    for (int i = 0; i < ids.size(); ++i) {
        accCols += QStringLiteral(", a%1.id AS zav_a%1, a%1.name AS zav_n%1, a%1.outvw AS zav_o%1, a%1.id_magt AS zav_g%1").arg(i);
        accJoins += QStringLiteral(" LEFT JOIN mas a%1 ON a%1.id = h.%2").arg(QString::number(i), ids[i]);
    }
    // The tax-summary rows come with it too, one row each (a document without any is one row).
    const QString h2 = m_in.invflh2.trimmed();
    QString sumCols, sumJoin, order;
    if (!h2.isEmpty()) {
        sumCols = QStringLiteral(", s.uid AS zav_suid, ") + selectList(h2, kSumColumns, true);
        sumJoin = QStringLiteral(" LEFT JOIN %1 s ON s.uid = h.uid").arg(h2);
        order = QStringLiteral(" ORDER BY s.") + primaryOf(h2);
    }
    QStringList reads{QStringLiteral("SELECT %1, b.id AS zav_book, b.book AS zav_code, b.bktype AS zav_kind, b.notpost AS zav_notpost, "
                                     "b.retbus AS zav_retbus%2%3 FROM %4 h LEFT JOIN mbook b ON b.id = h.id_mbook%5%6 WHERE h.uid=%7%8")
                          .arg(selectList(hdr, kHeaderColumns, false), accCols, sumCols, hdr, accJoins, sumJoin, tin(m_uid), order)};
    int tdsAt = -1;
    // Only a purchase bill reads the party's TDS setup (the TDS step).
    if (era != Era::Agency && m_in.bk1.trimmed().toUpper() == QLatin1String("PUR")) {
        tdsAt = int(reads.size());
        reads << tdsSetupRead(QStringLiteral("(SELECT id_mas FROM %1%2)").arg(hdr, where));
    }
    // Without a work table of the caller's, the tax categories come in the same request.
    int catsAt = -1;
    if (!rs(m_in.stc)) {
        catsAt = int(reads.size());
        reads << QStringLiteral("SELECT id, name, id_mass, id_masp, id_mast, id_massgst, id_mascgst, id_masigst FROM mstcat ORDER BY id");
        m_readCats.emplace();
    }
    // A posting that writes its bill-wise rows afresh keeps their ids (PostingRows::billRowsRead):
    // the rows it replaces are locked and read in the same request, unless the caller did.
    int billsAt = -1;
    PostingRows::BillRows billRows;
    const QString bk = m_in.bk1.trimmed().toUpper();
    if (!m_in.billRows && !on("FIFO")
        && (bk == QLatin1String("SLI") || bk == QLatin1String("PUR") || bk == QLatin1String("PCR") || bk == QLatin1String("PDR")
            || bk == QLatin1String("POR"))) {
        billsAt = int(reads.size());
        reads << QStringLiteral("SELECT euid, %1 FROM olgr WHERE uid=%2 AND id_mbook=(SELECT id_mbook FROM %3%4) ORDER BY euid FOR UPDATE")
                     .arg(PostingRows::billKeySql(), tin(m_uid), hdr, where);
    }
    bool found = false;
    Connection* c = db();
    const auto visit = [&](const RawRow& r) {
        const int at = int(r.result);
        if (at == 0 && !sumCols.isEmpty() && !r.isNull(r.count - 7)) {
            const unsigned k = r.count - 6;
            m_sums.append({0, r.integer(k), r.decimal(k + 1), r.decimal(k + 2), r.decimal(k + 3), r.decimal(k + 4), r.decimal(k + 5)});
        }
        if (at == 0 && !found) {
            found = true;
            const ServerFields f{r};
            readHeader(h, f);
            m_bookFound = f.present("zav_book");
            m_bookCode = f.txt("zav_code").toUpper();
            m_bookKind = f.id("zav_kind");
            m_notpost = f.id("zav_notpost") == 1;
            m_debacpost = f.id("zav_retbus") == 1;
            for (int i = 0; i < ids.size(); ++i) {
                const QByteArray n = QByteArray::number(i);
                if (f.present(("zav_a" + n).constData()))
                    m_accounts.insert(f.id(("zav_a" + n).constData()), {true, f.txt(("zav_n" + n).constData()),
                                                                      f.id(("zav_o" + n).constData()) == 1, f.id(("zav_g" + n).constData())});
            }
        } else if (at == tdsAt) {
            m_tds = {true, QString::fromUtf8(r.values[0], qsizetype(r.lengths[0])).trimmed().toUpper(), r.integer(1)};
        } else if (at == catsAt) {
            PostingCategory c;
            c.id = r.integer(0);
            c.recno = int(m_readCats->size()) + 1;
            c.name = r.text(1).trimmed();
            c.sales = r.integer(2);
            c.purchase = r.integer(3);
            c.tax = r.integer(4);
            c.sgstAc = r.integer(5);
            c.cgstAc = r.integer(6);
            c.igstAc = r.integer(7);
            m_readCats->append(c);
        } else if (at == billsAt) {
            billRows.append({r.integer(0), r.text(1)});
        }
    };
    const QString text = reads.join(QStringLiteral("; "));
    const int rc = !c ? -1 : m_in.readWith ? m_in.readWith(text, visit) : c->forEachRow(text, visit);
    if (rc == 0) {
        // The caller's writes that went first were refused; the caller tells why.
        m_qr = -1;
        return false;
    }
    if (rc < 0) {
        failed(QStringLiteral("Ledger Posting : the document could not be read : ") + (c ? c->lastError() : QString()));
        return false;
    }
    if (!found) {
        failed(QStringLiteral("Ledger Posting : no document %1 in %2").arg(tin(m_uid), hdr));
        return false;
    }
    if (billsAt >= 0) w.billRowsRead(m_uid, h.book, billRows);
    return true;
}

// A re-posting run has read the document and its masters.
bool Poster::takeDocument(Era era)
{
    if (!m_in.document) return true;
    h = m_in.document->header;
    m_sums = m_in.document->sums;
    if (const auto book = m_in.books ? m_in.books->constFind(h.book) : QHash<qint64, PostingBook>::const_iterator();
        m_in.books && book != m_in.books->cend()) {
        m_bookFound = true;
        m_debacpost = book->retbus;
        m_notpost = book->notpost;
        m_bookKind = book->kind;
        m_bookCode = book->code;
    }
    // The party's TDS setup is read as a single posting reads it; only a purchase bill with TDS
    // has a use for it.
    if (era != Era::Agency && m_in.bk1.trimmed().toUpper() == QLatin1String("PUR") && !h.tdstot.isZero()) {
        Connection* c = db();
        const int rc = c ? c->forEachRow(tdsSetupRead(tin(h.party)), [&](const RawRow& row) {
            m_tds = {true, QString::fromUtf8(row.values[0], qsizetype(row.lengths[0])).trimmed().toUpper(), row.integer(1)};
        }) : -1;
        if (rc < 0) {
            failed(QStringLiteral("Ledger Posting : the party's TDS setup could not be read : ") + (c ? c->lastError() : QString()));
            return false;
        }
    }
    return true;
}

bool Poster::load(Era era)
{
    if (m_in.recreatelgr ? !takeDocument(era) : !read(era)) return false;
    if (h.uid != m_uid) {
        failed(QStringLiteral("Ledger Posting : the header table is not on document %1").arg(tin(m_uid)));
        return false;
    }
    if (!m_bookFound) {
        failed(QStringLiteral("Ledger Posting : book %1 of the document not found").arg(tin(h.book)));
        return false;
    }
    return true;
}

bool Poster::gstDated() const
{
    const QDate gst = setting(S("GSTDATE")).toDate();
    return on("GSTAPPLY") && gst.isValid() && c8tod(h.date).isValid() && c8tod(h.date) >= gst;
}

PostingAccount Poster::account(qint64 id)
{
    if (id == 0) return {};
    if (const auto it = m_accounts.constFind(id); it != m_accounts.cend()) return *it;
    PostingAccount a;
    if (m_in.accounts) {
        if (const auto it = m_in.accounts->constFind(id); it != m_in.accounts->cend()) {
            m_accounts.insert(id, *it);
            return *it;
        }
    }
    if (Connection* c = db())
        (void)c->forEachRow(QStringLiteral("SELECT name, outvw, id_magt FROM mas WHERE id=%1").arg(tin(id)), [&](const RawRow& r) {
            a = {true, QString::fromUtf8(r.values[0], qsizetype(r.lengths[0])).trimmed(), r.integer(1) == 1, r.integer(2)};
        });
    m_accounts.insert(id, a);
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
    w.set(QStringLiteral("uid1"), m_uid).set(QStringLiteral("id_mbook1"), h.book).set(QStringLiteral("id_mbrnch1"), h.branch);
    w.set(QStringLiteral("date1"), h.date).set(QStringLiteral("bn1"), h.bn).set(QStringLiteral("vn1"), leadingNumber(h.bn));
    w.set(QStringLiteral("id_pstbook1"), h.book).set(QStringLiteral("uid_pstunq1"), m_uid);
}

void Poster::line(qint64 account, const Decimal& amt, const QString& desa, const QString& desb, const AccountSource& source,
                  const QString& failText)
{
    w.set(QStringLiteral("desa1"), desa).set(QStringLiteral("desb1"), desb);
    w.set(QStringLiteral("des31"), QString()).set(QStringLiteral("des41"), QString());
    w.ledger(account, amt, source, failText);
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
    w.set(QStringLiteral("bn1"), h.bn).set(QStringLiteral("bndt1"), bndt).set(QStringLiteral("duedate1"), duedate);
    w.set(QStringLiteral("desa1"), desa).set(QStringLiteral("desb1"), QString()).set(QStringLiteral("vn1"), leadingNumber(h.bn));
    w.set(QStringLiteral("vndt1"), h.date).set(QStringLiteral("remark1"), QString()).set(QStringLiteral("id_magt1"), agent);
    w.set(QStringLiteral("id_mas21"), second).set(QStringLiteral("date1"), h.date);
    // The agency trade's bill rows name the voucher's agency.
    if (m_era == Era::Agency) w.set(QStringLiteral("id_magy1"), h.agency);
    static const QString zero[] = {QStringLiteral("disc1"), QStringLiteral("bcomm1"), QStringLiteral("intr1"), QStringLiteral("tds1"),
                                   QStringLiteral("recamt1")};
    for (const QString& z : zero) w.set(z, Decimal());
    w.set(QStringLiteral("isnewadj1"), 0);
    w.bill(account, amt);
}

// Spreads the document's tax-summary rows over the categories; the remainder of the net amount
// goes with the first row. The categories' work columns in the caller's table show the spread.
// False when the categories could not be read.
bool Poster::spread(bool purchase)
{
    ResultSet* stc = m_in.categories ? nullptr : rs(m_in.stc);
    if (!stc && !m_in.categories && !m_readCats) {
        if (loadPostingCategories(m_in.stc) < 0) {
            w.fail(QStringLiteral("Ledger Posting : the tax categories could not be read"));
            return false;
        }
        m_ownStc = true;
        stc = rs(m_in.stc);
    }
    m_cats = stc ? postingCategories(m_in.stc) : m_in.categories ? *m_in.categories : *m_readCats;
    if (m_era == Era::PreGst)
        for (PostingCategory& c : m_cats) c.sgstAc = c.cgstAc = c.igstAc = 0;
    return spreadSums(purchase, stc, stc ? stc->recno() : 0);
}

// The document's tax-summary rows spread over m_cats; the work columns of `stc` (when given)
// show the spread, the table left on row `at`.
bool Poster::spreadSums(bool purchase, ResultSet* stc, int at)
{
    const bool gst = m_era != Era::PreGst;
    QHash<qint64, int> byId;
    for (int i = 0; i < m_cats.size(); ++i)
        if (!byId.contains(m_cats[i].id)) byId.insert(m_cats[i].id, i);
    Decimal s;
    for (const PostingSumRow& row : m_sums) s += row.tsale;
    Decimal r = h.netamt - (s + h.lstamt + h.scstamt);
    if (purchase) {
        r -= h.cstamt;
        if (h.etaxyn) r += h.etaxamt + h.etcharg + h.etcharg1;
        r += h.billamt - h.netamt;
    }
    bool first = true;
    for (const PostingSumRow& row : m_sums) {
        const auto it = byId.constFind(row.category);
        if (it == byId.cend()) continue;   // an unknown category leaves the posting unbalanced
        PostingCategory& c = m_cats[*it];
        c.tamt += row.tsale;
        if (first) c.tamt += r;
        first = false;
        Decimal tax = row.lstamt;
        if (gst) {
            c.sgst += row.sgst;
            c.cgst += row.cgst;
            c.igst += row.igst;
            tax -= row.sgst + row.cgst + row.igst;
        }
        c.tstamt += tax;
    }
    if (!stc) return true;
    // The work columns: each row's new values, written where they differ from what it holds.
    const bool hasTdisc = stc->hasColumn(S("tdisc"));
    for (const PostingCategory& c : m_cats) {
        stc->go(c.recno);
        const Decimal tax = c.tstamt + c.sgst + c.cgst + c.igst;
        if (stc->num(S("tamt")) != c.tamt) stc->setValue(S("tamt"), QVariant::fromValue(c.tamt));
        if (stc->num(S("tstamt")) != tax) stc->setValue(S("tstamt"), QVariant::fromValue(tax));
        if (hasTdisc && !stc->num(S("tdisc")).isZero()) stc->setValue(S("tdisc"), QVariant::fromValue(Decimal()));
    }
    stc->go(at);
    return true;
}

AccountSource Poster::categoryAccount(const PostingCategory& c, qint64 account, const char* field)
{
    if (account != 0) return {};
    QString name = c.name;
    if (m_readCats) {
    } else if (ResultSet* stc = m_in.categories ? nullptr : rs(m_in.stc);
               stc && stc->hasColumn(S("name")) && c.recno >= 1 && c.recno <= stc->rowCount())
        name = stc->valueAt(c.recno, S("name")).toString().trimmed();
    else if (Connection* d = !name.isEmpty() ? nullptr : db())
        name = d->scalar(QStringLiteral("SELECT name FROM mstcat WHERE id=%1").arg(tin(c.id))).toString().trimmed();
    return AccountSource::ofMaster(QLatin1String(field) + S(" of tax category ") + name);
}

// The tax lines of one category: its GST parts on their own accounts, the rest on its tax account.
void Poster::taxLines(const PostingCategory& c, const QString& narr, int sign)
{
    const struct {
        const Decimal& amt;
        qint64 ac;
        const char* label;
        const char* field;   // as the tax category master names it
    } parts[] = {{c.sgst, c.sgstAc, "SGST ", "SGST A/C"}, {c.cgst, c.cgstAc, "CGST ", "CGST A/C"}, {c.igst, c.igstAc, "IGST ", "IGST A/C"}};
    for (const auto& p : parts)
        if (!p.amt.isZero()) line(p.ac, p.amt * Decimal(sign), QLatin1String(p.label) + narr, {}, categoryAccount(c, p.ac, p.field));
    if (!c.tstamt.isZero()) line(c.tax, c.tstamt * Decimal(sign), S("TAX ") + narr, {}, categoryAccount(c, c.tax, "Tax A/c"));
}

// The GST of a note, posted (with `post`) to its categories' accounts with `sign`; returns it.
Decimal Poster::noteGst(int sign, const QString& narr, bool post)
{
    if (m_era == Era::PreGst || m_era == Era::Agency) return Decimal();
    if (!post) {
        Decimal g;
        for (const PostingSumRow& row : m_sums) g += row.sgst + row.cgst + row.igst;
        return g;
    }
    if (!spread(false)) return Decimal();
    Decimal g;
    for (PostingCategory c : m_cats) {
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
    if (m_notpost || m_bookCode == QLatin1String("SHI")) return;
    if (m_in.categories) {
        for (const PostingCategory& c : *m_in.categories) {
            if (c.sale) {
                m_stcSales = c.sales;
                break;
            }
        }
    } else if (ResultSet* stc = rs(m_in.stc)) {
        for (int i = 1; i <= stc->rowCount(); ++i) {
            if (stc->valueAt(i, S("pursal")).toString().trimmed().toUpper() == QLatin1String("S")) {
                m_stcSales = stc->valueAt(i, S("id_mass")).toLongLong();
                break;
            }
        }
    }
    m_partyName = account(h.party).name;
    Connection* c = db();
    bool began = false, sent = false;
    // The posting's own level, or the caller's that it ends, goes with the rows in one text.
    const bool joins = m_in.withinCaller && c && c->transactionDepth() > 0;
    const auto work = [&] {
        began = true;
        if (!joins || m_in.endsCaller) w.endsLevel();
        if (m_in.billRows) w.billRowsRead(m_uid, h.book, *m_in.billRows);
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
        } else if ((bk == QLatin1String("PUR") || bk == QLatin1String("PCR") || bk == QLatin1String("PDR")) && m_bookKind <= 3) {
            casePurchase();
        } else if (bk == QLatin1String("POR")) {
            // A consumables purchase return posts as a goods return to the supplier.
            casePurchase();
        } else if ((bk == QLatin1String("PUR") || bk == QLatin1String("PCR")) && m_bookKind == 4) {
            caseTdsBook();
        } else {
            known = false;
        }
        if (!known) w.fail(QStringLiteral("Ledger Posting : no posting for book subtype %1").arg(bk));
        sent = w.send();
        return sent;
    };
    const bool posted = c && (joins ? work() : c->inTransaction(work));
    if (!posted) {
        // A refused send has shown its message.
        if (!began) failed(QStringLiteral("Ledger Posting : no transaction could be started"));
        else if (sent) failed(QStringLiteral("Ledger Posting : the transaction could not be committed : ") + c->lastError());
        else failed(QString());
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
    // The claim's own rows and the discount's carry the discount voucher's number.
    w.set(S("vn1"), h.slno.toLongLong());
    if (!h.netamt.isZero()) {
        line(x, h.netamt, discount ? dis : S("CLM:") + h.bn + S(", ") + m_partyName, desb);
    }
    if (!h.onamt.isZero()) {
        w.set(S("entidx1"), 2);
        line(discount ? h.party : x, h.onamt, dis, desb, {}, kSchemeFail);
        const bool above = h.onamt > Decimal();
        // Named after the account the discount was credited to: the party of a discount voucher.
        line(acc(above ? "cddiscr" : "cddisc"), -h.onamt, S("DIS ") + h.slno + S(", ") + (discount ? m_partyName : counter), {},
             above ? S("cddiscr") : S("cddisc"), kSchemePartyFail);
    }
    if (!h.netamt.isZero()) {
        w.set(S("entidx1"), 0).set(S("vn1"), leadingNumber(h.bn));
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
    const PostingAccount xa = account(x);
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
        for (const PostingCategory& c : m_cats) {
            if (!c.tamt.isZero()) line(c.sales, c.tamt, narr30(narr, m_partyName), {}, categoryAccount(c, c.sales, "Sales A/c"));
            taxLines(c, narr, 1);
        }
    }
    if (h.netamt.isZero()) return;
    line(h.party, -h.netamt, narr);
    if (!on("FIFO") && account(h.party).outvw && osAllows(false)) bill(h.party, -h.netamt, narr, h.agent);
}

// Case E: a purchase bill or a debit note to a supplier; a credit note from a supplier (PDR)
// is the purchase bill reversed.
void Poster::casePurchase()
{
    const QString bk = m_in.bk1.trimmed().toUpper();
    const bool pcr = bk == QLatin1String("PCR") || bk == QLatin1String("POR");
    const bool pdr = bk == QLatin1String("PDR");
    const QString narr = pcr ? S("CR. MEMO NO. ") + h.slno : pdr ? S("DEBIT NOTE ") + h.bn : S("INV. -(") + h.bn + u')';
    const Decimal pf(pcr || pdr ? -1 : 1), af(pcr || pdr ? 1 : -1);
    const Decimal b = h.billamt;
    if (b.isZero()) return;
    w.deleteRows(m_uid, h.book, true, true, S("farepl @5"));
    const bool bills = !on("FIFO") && account(h.party).outvw && osAllows(true);
    if (m_debacpost || pcr) {
        line(h.party, b * pf, narr);
        const Decimal gst = pcr || pdr ? noteGst(1, narr, false) : Decimal();
        line(h.drcode, (b - gst) * af, narr30(narr, m_partyName));
        if (!gst.isZero()) noteGst(1, narr, true);
        lineStart();
        if (bills) bill(h.party, b * pf, narr, 0);
    } else {
        if (!spread(true)) return;
        if (!h.scstamt.isZero()) line(acc("CDSCSTAMT"), h.scstamt * af, S("CHARGE ON TAX ") + narr, {}, S("CDSCSTAMT"));
        for (const PostingCategory& c : m_cats) {
            if (!c.tamt.isZero())
                line(c.purchase, c.tamt * af, narr30(narr, m_partyName), {}, categoryAccount(c, c.purchase, "Purchase A/c"));
            taxLines(c, narr, pdr ? 1 : -1);
        }
        // A cash purchase's party is the cash-purchase account: its line balances the bill,
        // and the cash book shows the bill itself, so it keeps no bill row.
        line(h.party, b * pf, narr);
        if (h.cscr != QLatin1String("2") && bills) bill(h.party, b * pf, narr, 0);
        lineStart();
    }
    if (!pcr && !pdr && h.etaxyn) {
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
    if (!pcr && !pdr) tdsStep();
}

// Case F: a bill of a TDS-liable book.
void Poster::caseTdsBook()
{
    const QString narr = S("INV. -(") + h.bn + u')';
    if (h.billamt.isZero()) return;
    w.deleteRows(m_uid, h.book, true, true);
    static const QString lines = QStringLiteral("zav_pst_lines");
    // The lines live beside the header the entry wrote them with (tpurh's in tpurl, toprh's in
    // toprl): another table's lines of the same uid belong to another bill.
    const QString hdr = m_in.invflh.trimmed().toLower();
    const QString lineTable = hdr.endsWith(u'h') ? hdr.chopped(1) + u'l' : QStringLiteral("toprl");
    if (db()->query(QStringLiteral("SELECT id_mas2, amt FROM %1 WHERE uid=%2 ORDER BY euid").arg(lineTable, tin(m_uid)), lines) < 0) {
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
    // The GST of the lines on its input accounts: the party's net holds it.
    noteGst(-1, narr30(narr, m_partyName), true);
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
    if (!m_tds.found || m_tds.posttype != QLatin1String("B")) return;
    tdspost(w, h.tdstot, h.party, h.date, h.bn, dateOf(h.bdate), true, m_uid, h.book, m_tds.tdsac);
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
    return tdspost(w, tdsamt, partyac, tdsdt, bn21, bdate21, billbybill, tdsuid21, tdsinvbook1, tdsac, tdsName, partyName);
}

namespace {
// The columns every row of one deduction shares.
void tdsRowStart(PostingRows& w, const QString& tdsdt, const QString& bn21, qint64 tdsuid21, qint64 tdsinvbook1)
{
    w.set(QStringLiteral("bn1"), bn21).set(QStringLiteral("date1"), tdsdt).set(QStringLiteral("uid1"), tdsuid21);
    w.set(QStringLiteral("uid_pstunq1"), tdsuid21).set(QStringLiteral("id_mbook1"), tdsinvbook1).set(QStringLiteral("id_pstbook1"), tdsinvbook1);
    w.set(QStringLiteral("id_mbrnch1"), ctx().branchcode.toLongLong()).set(QStringLiteral("vn1"), leadingNumber(bn21));
    w.set(QStringLiteral("des31"), QString()).set(QStringLiteral("des41"), QString());
}
} // namespace

bool tdspost(PostingRows& w, const Decimal& tdsamt, qint64 partyac, const QString& tdsdt, const QString& bn21,
             const QDate& bdate21, bool billbybill, qint64 tdsuid21, qint64 tdsinvbook1, qint64 tdsac, const QString& tdsName,
             const QString& partyName, bool billRow)
{
    if (billbybill && tdsac == 0) {
        w.fail(QStringLiteral("Ledger Posting : the TDS nature of %1 has no TDS account").arg(partyName));
        return false;
    }
    const Decimal t = tdsamt.abs();
    tdsRowStart(w, tdsdt, bn21, tdsuid21, tdsinvbook1);
    w.set(QStringLiteral("desa1"), tdsName).set(QStringLiteral("desb1"), QStringLiteral("Inv.No. :") + bn21.trimmed());
    w.ledger(partyac, -t);
    if (billbybill) {
        w.set(QStringLiteral("desa1"), partyName);
        w.ledger(tdsac, t);
    }
    if (billRow && !setting(QStringLiteral("FIFO")).toBool()) tdspostBill(w, tdsamt, partyac, tdsdt, bn21, bdate21, tdsuid21, tdsinvbook1);
    return !w.failed();
}

void tdspostBill(PostingRows& w, const Decimal& tdsamt, qint64 partyac, const QString& tdsdt, const QString& bn21,
                 const QDate& bdate21, qint64 tdsuid21, qint64 tdsinvbook1)
{
    tdsRowStart(w, tdsdt, bn21, tdsuid21, tdsinvbook1);
    w.set(QStringLiteral("bndt1"), date8(bdate21)).set(QStringLiteral("duedate1"), bdate21).set(QStringLiteral("vndt1"), tdsdt);
    w.set(QStringLiteral("desa1"), QString()).set(QStringLiteral("desb1"), QString()).set(QStringLiteral("remark1"), QString());
    for (const char* z : {"disc1", "intr1", "tds1", "bcomm1", "recamt1"}) w.set(QLatin1String(z), Decimal());
    w.set(QStringLiteral("isnewadj1"), 0);
    w.bill(partyac, -tdsamt.abs());
}

int loadPostingCategories(const QString& name)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return -1;
    return c->query(QStringLiteral("SELECT id, pursal, id_mass, id_masp, id_mast, id_massgst, id_mascgst, id_masigst, "
                                   "tamt, tstamt, tdisc FROM mstcat ORDER BY id"),
                    name);
}

QString PostingDocument::columns(const QString& header, const QString& sums)
{
    QString cols = selectList(header, kHeaderColumns, false);
    if (!sums.isEmpty()) cols += QStringLiteral(", s.`%1` AS zav_sid, ").arg(primaryOf(sums)) + selectList(sums, kSumColumns, true);
    return cols;
}

void PostingDocument::clear()
{
    header = {};
    sums.clear();
    found = false;
}

void PostingDocument::add(const RawRow& row)
{
    if (m_at.isEmpty() || m_width != row.count) {
        m_at.clear();
        for (const char* c : kHeaderColumns) m_at.append(ServerFields{row}.at(c));
        m_at.append(ServerFields{row}.at("zav_sid"));
        m_width = row.count;
    }
    if (!found) readHeader(header, ServerFields{row, 0, m_at.constData()});
    found = true;
    const int at = m_at.last();
    if (at < 0 || row.isNull(unsigned(at))) return;
    const unsigned k = unsigned(at);
    const qint64 id = row.integer(k);
    // A row joined with each bill-wise row comes once a bill: kept once, in the order of ids.
    const auto it = std::lower_bound(sums.begin(), sums.end(), id, [](const PostingSumRow& r, qint64 v) { return r.id < v; });
    if (it != sums.end() && it->id == id) return;
    sums.insert(it, {id, row.integer(k + 1), row.decimal(k + 2), row.decimal(k + 3), row.decimal(k + 4), row.decimal(k + 5),
                     row.decimal(k + 6)});
}

QVector<PostingCategory> postingCategories(const QString& name)
{
    QVector<PostingCategory> out;
    ResultSet* stc = rs(name);
    if (!stc) return out;
    const bool named = stc->hasColumn(QStringLiteral("name"));
    const int at = stc->recno();
    for (int i = 1; i <= stc->rowCount(); ++i) {
        stc->go(i);
        PostingCategory c;
        c.id = stc->integer(QStringLiteral("id"));
        c.recno = i;
        if (named) c.name = stc->text(QStringLiteral("name")).trimmed();
        c.sale = stc->text(QStringLiteral("pursal")).trimmed().toUpper() == QLatin1String("S");
        c.sales = stc->integer(QStringLiteral("id_mass"));
        c.purchase = stc->integer(QStringLiteral("id_masp"));
        c.tax = stc->integer(QStringLiteral("id_mast"));
        c.sgstAc = stc->integer(QStringLiteral("id_massgst"));
        c.cgstAc = stc->integer(QStringLiteral("id_mascgst"));
        c.igstAc = stc->integer(QStringLiteral("id_masigst"));
        out.append(c);
    }
    stc->go(at);
    return out;
}
