#include "tdspur.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "tdscalc.h"
#include <QDate>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

TdsConfirm& confirmRoutine()
{
    static TdsConfirm f;
    return f;
}

// A purchase header table with its tax summary and calculation tables, for the posting.
struct HeaderFamily {
    const char* header;
    const char* sums;
    const char* calc;
};
const HeaderFamily kFamilies[] = {
    {"tpurh", "tpurh2", "tpurhCalc"},
    {"tprjh", "tprjh2", "tprjhCalc"},
    {"toprh", "toprh2", "toprhcalc"},
};

const HeaderFamily* familyOf(const QString& table)
{
    for (const HeaderFamily& f : kFamilies)
        if (table.trimmed().compare(QLatin1String(f.header), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

QString n2(const Decimal& d) { return d.toString(2); }

// A stored bill date (8 digits, or with dashes) as a date literal; the empty date as 1990-01-01.
QString bdateLiteral(const QString& stored)
{
    int part[3] = {0, 0, 0}, digits = 0;
    for (QChar ch : stored) {
        if (!ch.isDigit()) continue;
        if (++digits > 8) break;
        int& p = part[digits <= 4 ? 0 : digits <= 6 ? 1 : 2];
        p = p * 10 + ch.digitValue();
    }
    if (digits != 8 || !QDate::isValid(part[0], part[1], part[2])) return QStringLiteral("'1990-01-01'");
    return QString::asprintf("'%04d-%02d-%02d'", part[0], part[1], part[2]);
}

Decimal numOfRow(const RawRow& r, unsigned i) { return r.decimal(i); }
QString textOfRow(const RawRow& r, unsigned i)
{
    return r.isNull(i) ? QString() : QString::fromUtf8(r.values[i], qsizetype(r.lengths[i])).trimmed();
}

struct Setup {
    bool found = false, autodud = false, onAll = false;
    TdsRates rates;
    Decimal lmtbill, lmtexmpt;
    QString posttype;
};

// One deduction to record: a bill with its base, rates and amounts.
struct Record {
    const TdsBill* bill;
    Decimal base;
    TdsRates rates;
    TdsAmounts a;
};

class TdsRun {
public:
    TdsRun(qint64 uid, const HeaderFamily& f, bool newer) : m_uid(uid), m_f(f), m_newer(newer) {}
    // False when the header cannot be read; `found` false when there is no such bill.
    bool readHeader(bool& found);
    const TdsBill& bill() const { return m_bill; }
    bool run();

private:
    Connection* db() const { return Connection::get(ctx().compcn); }
    bool fail(const QString& what);
    bool readRest();
    bool plan(bool ask);
    void olddel(const QVector<TdsBill>& bills);
    void oldchk();
    bool confirm(Record& r);
    bool write();
    QString upsertSql(const QVector<Record>& recs, int from, int count) const;

    qint64 m_uid;
    const HeaderFamily& m_f;
    bool m_newer;
    QString m_hdr;
    TdsBill m_bill;
    qint64 m_book = 0, m_party = 0;
    bool m_reverse = false;
    QString m_begdt, m_enddt;
    Setup m_setup;
    QVector<TdsCertificate> m_certs;
    QVector<TdsBill> m_bills;            // the supplier's bills of the book in the period
    QVector<Record> m_records;
    QVector<qint64> m_withdrawn;
    QSet<qint64> m_repost;               // bills whose ledger keeps a deduction they no longer carry
    bool m_post = true;                  // the bill is posted again
    int m_current = -1;                  // the bill among m_bills
    // The bill's figures as calculated for the popup and as the popup gave them back.
    bool m_answered = false;
    Record m_asked{}, m_answer{};
};

bool sameFigures(const Record& a, const Record& b)
{
    return a.base == b.base && a.rates.tds == b.rates.tds && a.rates.edu == b.rates.edu && a.rates.sec == b.rates.sec &&
           a.a.total == b.a.total;
}

bool TdsRun::fail(const QString& what)
{
    Connection* c = db();
    msg::serverError(what + (c ? QStringLiteral(" : ") + c->lastError() : QString()));
    return false;
}

bool TdsRun::readHeader(bool& found)
{
    found = false;
    m_hdr = QLatin1String(m_f.header);
    const bool hasReverse = static_cast<bool>(Catalogue::instance().field(m_hdr, S("ISREVERSE")));
    const QString sql = QStringLiteral("SELECT uid, id_mbook, id_mas, `date`, bn, bdate, billamt, lstamt, roamt, tdstot, %1 FROM %2 WHERE uid=%3")
                            .arg(hasReverse ? S("isreverse") : S("0"), m_hdr, idText(m_uid));
    Connection* c = db();
    if (!c || c->forEachRow(sql, [&](const RawRow& r) {
            found = true;
            m_bill.uid = r.integer(0);
            m_book = r.integer(1);
            m_party = r.integer(2);
            m_bill.date = textOfRow(r, 3);
            m_bill.bn = textOfRow(r, 4);
            m_bill.bdate = textOfRow(r, 5);
            m_bill.billamt = numOfRow(r, 6);
            m_bill.lstamt = numOfRow(r, 7);
            m_bill.roamt = numOfRow(r, 8);
            m_bill.tdstot = numOfRow(r, 9);
            m_reverse = r.integer(10) == 1;
        }) < 0)
        return fail(S("TDS: the bill could not be read"));
    return true;
}

// The supplier's setup, certificates and bills of the book in the period, in one request.
bool TdsRun::readRest()
{
    const QString party = idText(m_party), book = idText(m_book);
    m_setup = Setup();
    m_certs.clear();
    m_bills.clear();
    m_current = -1;
    const QStringList reads{
        QStringLiteral("SELECT t.autodud, t.tdsonallbn, t.tdsrate, t.educess, t.seducess, t.posttype, n.lmtbill, n.lmtexmpt "
                       "FROM mastds t LEFT JOIN mtdsnt n ON n.id=t.id_mtdsnt WHERE t.id_mas=%1 ORDER BY t.id LIMIT 1")
            .arg(party),
        QStringLiteral("SELECT datefrom, dateupto, lwrlmt, tdsrate, educess, seducess FROM mtdlwr WHERE id_mas=%1 ORDER BY id").arg(party),
        QStringLiteral("SELECT h.uid, h.`date`, h.bn, h.bdate, h.billamt, h.lstamt, h.roamt, h.tdstot, t.uid IS NOT NULL, "
                       "COALESCE(t.tdsch,0) FROM %1 h LEFT JOIN ttdsl t ON t.uid=h.uid AND t.id_mbook=h.id_mbook "
                       "WHERE h.id_mas=%2 AND h.id_mbook=%3 AND h.`date`>=%4 AND h.`date`<=%5 ORDER BY h.`date`, h.uid")
            .arg(m_hdr, party, book, sqlq(m_begdt), sqlq(m_bill.date))};
    Connection* c = db();
    const int rc = c ? c->forEachRow(reads.join(QStringLiteral("; ")), [&](const RawRow& r) {
        if (r.result == 0) {
            m_setup.found = true;
            m_setup.autodud = r.integer(0) == 1;
            m_setup.onAll = r.integer(1) == 1;
            m_setup.rates = {r.decimal(2), r.decimal(3), r.decimal(4)};
            m_setup.posttype = textOfRow(r, 5).toUpper();
            m_setup.lmtbill = r.decimal(6);
            m_setup.lmtexmpt = r.decimal(7);
        } else if (r.result == 1) {
            m_certs.append({textOfRow(r, 0), textOfRow(r, 1), r.decimal(2), {r.decimal(3), r.decimal(4), r.decimal(5)}});
        } else {
            TdsBill b;
            b.uid = r.integer(0);
            b.date = textOfRow(r, 1);
            b.bn = textOfRow(r, 2);
            b.bdate = textOfRow(r, 3);
            b.billamt = r.decimal(4);
            b.lstamt = r.decimal(5);
            b.roamt = r.decimal(6);
            b.tdstot = r.decimal(7);
            b.hasRow = r.integer(8) == 1;
            b.inChallan = r.integer(9) == 1;
            m_bills.append(b);
        }
    }) : -1;
    if (rc < 0) return fail(S("TDS: the supplier's TDS setup and bills could not be read"));
    for (int i = 0; i < m_bills.size(); ++i)
        if (m_bills[i].uid == m_uid) m_current = i;
    return true;
}

// Withdrawal: each free deduction goes and its bill's tdstot becomes 0; rows in a challan stay.
void TdsRun::olddel(const QVector<TdsBill>& bills)
{
    for (const TdsBill& b : bills) {
        if (!b.hasRow || b.inChallan) continue;
        m_withdrawn << b.uid;
        if (!b.tdstot.isZero()) m_repost << b.uid;
    }
}

// Recalculation of the earlier bills: a running sum of their bases stands for the yearly total.
void TdsRun::oldchk()
{
    Decimal running;
    const bool gross = setting(S("TDSONGROSS")).toBool();
    for (const TdsBill& b : std::as_const(m_bills)) {
        if (b.uid == m_uid) continue;
        const Decimal base = tdsBase(b, gross, m_reverse);
        running += base;
        if (b.inChallan) continue;
        const TdsRates rates = tdsRatesFor(m_certs, b.date, running, m_setup.rates);
        const TdsAmounts a = tdsAmounts(base, rates);
        m_records.append({&b, base, rates, a});
        if (a.total != b.tdstot) m_repost << b.uid;
    }
}

// Fills the popup's list, lets the user confirm it and takes the figures back.
bool TdsRun::confirm(Record& r)
{
    const bool recalc = m_newer && setting(S("TDSCALCEDIT")).toBool();
    ResultSet* d = makeTdsDisp();
    if (!d) return fail(S("TDS: the list of the popup could not be made"));
    const auto row = [d](const char* nm1, const Decimal& vl1, const char* nm2, const Decimal& vl2) {
        d->append({{S("nm1"), QString::fromLatin1(nm1)}, {S("vl1"), QVariant::fromValue(vl1)},
                   {S("nm2"), QString::fromLatin1(nm2)}, {S("vl2"), QVariant::fromValue(vl2)}});
    };
    if (recalc) row("", Decimal(), "Bill Amount", r.base);
    row("TDS %", r.rates.tds, "TDS Amount", r.a.tds);
    row("TDS Edu. Cess %", r.rates.edu, "TDS Edu.Cess Amount", r.a.edu);
    row("TDS Sec.Edu. Cess %", r.rates.sec, "TDS Sec.Edu.Cess Amount", r.a.sec);
    row("", Decimal(), "Total TDS Amount", r.a.total);
    d->first();
    if (confirmRoutine()) confirmRoutine()();
    d = rs(kTdsDisp);
    const int first = recalc ? 2 : 1;
    if (!d || d->rowCount() < first + 3) {
        unUSE(kTdsDisp);
        return fail(S("TDS: the popup's list was lost"));
    }
    const auto amount = [d](int row) { return numOf(d->valueAt(row, S("vl2"))); };
    r.a = {amount(first), amount(first + 1), amount(first + 2), amount(first + 3)};
    if (recalc) {
        // The amounts were worked from the base and rates shown, so those are recorded.
        const auto rate = [d](int row) { return numOf(d->valueAt(row, S("vl1"))); };
        r.base = amount(1);
        r.rates = {rate(2), rate(3), rate(4)};
    }
    unUSE(kTdsDisp);
    return true;
}

QString TdsRun::upsertSql(const QVector<Record>& recs, int from, int count) const
{
    static const char* const kKept[] = {"id_mas", "date", "bn", "bdate", "billamt", "tdsrt", "tdsamt", "tdsecess",
                                        "tdseamt", "tdshcess", "tdshamt", "tdssc", "tdssamt", "tdstot"};
    QStringList values;
    for (int i = from; i < from + count; ++i) {
        const Record& r = recs[i];
        values << QStringLiteral("(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,0,0,%14,0,0,'')")
                      .arg(idText(r.bill->uid), idText(m_book), idText(m_party), sqlq(r.bill->date), sqlq(r.bill->bn),
                           bdateLiteral(r.bill->bdate), n2(r.base), n2(r.rates.tds), n2(r.a.tds), n2(r.rates.edu), n2(r.a.edu),
                           n2(r.rates.sec), n2(r.a.sec), n2(r.a.total));
    }
    // A row a challan took meanwhile keeps what it holds.
    QStringList sets;
    for (const char* k : kKept) sets << QStringLiteral("`%1`=IF(COALESCE(tdsch,0)=0,VALUES(`%1`),`%1`)").arg(QLatin1String(k));
    return QStringLiteral("INSERT INTO ttdsl (uid,id_mbook,id_mas,`date`,bn,bdate,billamt,tdsrt,tdsamt,tdsecess,tdseamt,tdshcess,"
                          "tdshamt,tdssc,tdssamt,tdstot,tdsch,chuid,tik) VALUES %1 ON DUPLICATE KEY UPDATE %2")
        .arg(values.join(u','), sets.join(u','));
}

bool TdsRun::write()
{
    Connection* c = db();
    if (!c) return fail(S("TDS: no company connection"));
    const QString book = idText(m_book);
    bool shown = false;
    const auto refuse = [&](const char* what) {
        shown = true;
        return fail(QString::fromLatin1(what));
    };
    const bool done = c->inTransaction([&] {
        // Runs of one supplier queue on its row: each reads the supplier's bills only once the
        // runs before it are committed, so no two rewrite the same earlier bills at once.
        if (c->exec(QStringLiteral("SELECT id FROM mas WHERE id=%1 FOR UPDATE").arg(idText(m_party))) < 0)
            return refuse("TDS: the supplier could not be locked");
        if (!readRest() || !plan(false)) {
            shown = true;
            return false;
        }
        std::sort(m_records.begin(), m_records.end(), [](const Record& a, const Record& b) { return a.bill->uid < b.bill->uid; });
        if (!m_withdrawn.isEmpty()) {
            QStringList ids;
            for (qint64 u : m_withdrawn) ids << idText(u);
            const QString in = ids.join(u',');
            if (c->exec(QStringLiteral("UPDATE %1 h JOIN ttdsl t ON t.uid=h.uid AND t.id_mbook=h.id_mbook SET h.tdstot=0 "
                                       "WHERE h.id_mbook=%2 AND h.uid IN (%3) AND COALESCE(t.tdsch,0)=0; "
                                       "DELETE FROM ttdsl WHERE id_mbook=%2 AND uid IN (%3) AND COALESCE(tdsch,0)=0")
                            .arg(m_hdr, book, in)) < 0)
                return refuse("TDS: the deductions could not be withdrawn");
        }
        constexpr int kChunk = 400;
        for (int i = 0; i < m_records.size(); i += kChunk) {
            const int n = int(qMin<qsizetype>(kChunk, m_records.size() - i));
            QStringList ids;
            for (int k = i; k < i + n; ++k) ids << idText(m_records[k].bill->uid);
            // The header follows its row.
            if (c->exec(upsertSql(m_records, i, n) +
                        QStringLiteral("; UPDATE %1 h JOIN ttdsl t ON t.uid=h.uid AND t.id_mbook=h.id_mbook SET h.tdstot=t.tdstot "
                                       "WHERE h.id_mbook=%2 AND h.uid IN (%3) AND COALESCE(t.tdsch,0)=0")
                            .arg(m_hdr, book, ids.join(u','))) < 0)
                return refuse("TDS: the deduction could not be recorded");
        }
        PostingInput in;
        in.bk1 = S("PUR");
        in.invflh = m_hdr;
        in.invflh2 = QLatin1String(m_f.sums);
        in.invflhcalc = QLatin1String(m_f.calc);
        in.recreatelgr = false;
        // The bill itself first, then (for a supplier posted bill by bill) the others whose
        // deduction changed.
        QVector<qint64> bills;
        if (m_post) bills << m_uid;
        if (m_setup.posttype == QLatin1String("B")) {
            QVector<qint64> others(m_repost.cbegin(), m_repost.cend());
            std::sort(others.begin(), others.end());
            for (qint64 u : others)
                if (!bills.contains(u)) bills << u;
        }
        for (qint64 u : bills) {
            int qryresult = 0;
            farepl(u, in, qryresult);
            // The posting has shown its own messages.
            if (qryresult < 0) {
                shown = true;
                return false;
            }
        }
        return true;
    });
    if (!done && !shown) return fail(S("TDS: the deduction could not be committed"));
    return done;
}

// What the run writes, from the bills as read: the withdrawals, the recalculated earlier bills
// and the bill's own deduction. `ask` shows the popup for the bill; without it the popup's
// figures are kept while the bill's calculation is still the one the popup showed.
bool TdsRun::plan(bool ask)
{
    m_records.clear();
    m_withdrawn.clear();
    m_repost.clear();
    m_post = true;
    if (m_current < 0) {
        // A bill before the TDS period gets no deduction; one it carries is withdrawn.
        TdsBill self = m_bill;
        const TtdslState st = ttdslState(m_uid, m_book);
        if (st == TtdslState::Unknown) return false;
        self.hasRow = st != TtdslState::None;
        self.inChallan = st == TtdslState::InChallan;
        m_bills = {self};
        m_current = 0;
        olddel(m_bills);
        return true;
    }
    if (!m_setup.found || !m_setup.autodud) {
        // A supplier never set up would otherwise go without TDS unnoticed.
        if (ask && !m_setup.found) {
            Connection* c = db();
            const QString name = c ? c->scalar(QStringLiteral("SELECT name FROM mas WHERE id=%1").arg(idText(m_party))).toString().trimmed() : QString();
            msg::info(QStringLiteral("No TDS deducted: ") + name +
                      QStringLiteral(" has no TDS setting. It is made in Masters, TDS Setup, TDS - Account Master Setup"));
        }
        olddel(m_bills);
        m_post = false;
        return true;
    }
    const TdsBill& self = std::as_const(m_bills)[m_current];
    const QString start = tdsCountStart(m_certs, m_begdt, m_enddt, setting(S("TDSLMTSTRT")).toBool());
    const Decimal total = tdsYearlyTotal(m_bills, start, self.date, self.bn);
    const bool liable = tdsOverSingleBill(m_bills, m_setup.lmtbill) || m_setup.onAll || total > m_setup.lmtexmpt;
    if (!liable) {
        olddel(m_bills);
        return true;
    }
    const bool editable = setting(S("TDSEDITABLE")).toBool();
    if (!editable) oldchk();
    // A deduction a challan holds stays as it is.
    if (!self.inChallan) {
        const Decimal base = tdsBase(self, setting(S("TDSONGROSS")).toBool(), m_reverse);
        const TdsRates rates = tdsRatesFor(m_certs, self.date, total, m_setup.rates);
        Record r{&self, base, rates, tdsAmounts(base, rates)};
        if (ask) {
            m_asked = r;
            if (!confirm(r)) return false;
            m_answer = r;
            m_answered = true;
        } else if (m_answered && sameFigures(r, m_asked)) {
            r.base = m_answer.base;
            r.rates = m_answer.rates;
            r.a = m_answer.a;
        }
        m_records.append(r);
    }
    return true;
}

bool TdsRun::run()
{
    m_begdt = date8(setting(S("TDSBEGDT")).toDate());
    const QString end = date8(setting(S("TDSENDDT")).toDate());
    // No end date: certificates are not bounded by one.
    m_enddt = end.isEmpty() ? S("99991231") : end;
    // The popup waits on no lock: it shows the figures of the bills as they stand, and the
    // writing reads them again under the supplier's lock.
    if (!readRest() || !plan(true)) return false;
    return write();
}

bool runTds(qint64 uid, const QString& invflh, bool newer)
{
    if (!setting(S("TDSENABLE")).toBool()) return true;
    const HeaderFamily* f = familyOf(invflh);
    if (!f || uid <= 0) return true;
    TdsRun r(uid, *f, newer);
    bool found = false;
    if (!r.readHeader(found)) return false;
    if (!found) return true;
    if (!newer && r.bill().date >= QLatin1String("20180401")) return tdspurnew(uid, invflh);
    return r.run();
}

} // namespace

ResultSet* makeTdsDisp()
{
    return local::create(kTdsDisp, {{S("nm1"), Kind::Text, 20, 0},
                                    {S("vl1"), Kind::Number, 5, 2},
                                    {S("nm2"), Kind::Text, 25, 0},
                                    {S("vl2"), Kind::Number, 10, 2}});
}

void setTdsConfirm(TdsConfirm confirm) { confirmRoutine() = std::move(confirm); }

bool tdspur(qint64 uid, const QString& invflh) { return runTds(uid, invflh, false); }

bool tdspurnew(qint64 uid, const QString& invflh) { return runTds(uid, invflh, true); }

TtdslState ttdslState(qint64 uid, qint64 book)
{
    Connection* c = Connection::get(ctx().compcn);
    TtdslState s = TtdslState::None;
    if (!c || c->forEachRow(QStringLiteral("SELECT COALESCE(tdsch,0) FROM ttdsl WHERE uid=%1 AND id_mbook=%2 ORDER BY euid LIMIT 1")
                                .arg(idText(uid), idText(book)),
                            [&](const RawRow& r) { s = r.integer(0) == 1 ? TtdslState::InChallan : TtdslState::Deducted; }) < 0) {
        msg::serverError(QStringLiteral("TDS: the deduction of the bill could not be read : ") + (c ? c->lastError() : QString()));
        return TtdslState::Unknown;
    }
    return s;
}
