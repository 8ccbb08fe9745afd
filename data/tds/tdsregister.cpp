/*
 * Lists the TDS deductions of chosen parties, totals them per party and rate, and turns a list
 * into challans. List and totals share one filter over ttdsl, so they cover the same dates,
 * parties and pending state, though the list also drops parties that lack settings or a nature.
 * The generator works from the listed rows as the caller hands them back, without reading them
 * again, and leaves it to tdsTake to claim them on the server.
 */
#include "tdsregister.h"
#include "connection.h"
#include "dates.h"
#include "tdsclaim.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>
#include <array>
#include <QMap>
#include <QStringList>

namespace {

QString str(const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)); }

bool fail(QString* why, const QString& text)
{
    if (why) *why = text;
    return false;
}

// The list must not be empty: IN () is not valid SQL, which is why both reads return before they
// build a statement for no parties.
QString idList(const QList<qint64>& ids)
{
    QStringList out;
    for (qint64 id : ids) out << idText(id);
    return out.join(u',');
}

// The filter shared by the register and its summary.
QString deductionFilter(bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties)
{
    // Dates are stored as YYYYMMDD text, so BETWEEN follows calendar order and takes in both end
    // days. A statement using this filter must give ttdsl the alias t.
    return QStringLiteral("t.date BETWEEN %1 AND %2 AND t.id_mas IN (%3)%4")
        .arg(sqlq(dtos(from)), sqlq(dtos(to)), idList(parties), pending ? QStringLiteral(" AND t.tdsch = 0") : QString());
}

} // namespace

QString tdsRegisterSql(bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties)
{
    return QStringLiteral(
        "SELECT t.euid, t.id_mas, n.id, t.date, t.bn, t.billamt, t.tdsrt, t.tdsamt, t.tdssc, t.tdssamt, t.tdsecess, t.tdseamt, "
        "t.tdshcess, t.tdshamt, t.tdstot, t.tdsch, m.name, m.city, m.pan, n.name "
        "FROM ttdsl t JOIN mas m ON m.id = t.id_mas JOIN mastds s ON s.id_mas = t.id_mas JOIN mtdsnt n ON n.id = s.id_mtdsnt "
        "WHERE %1 ORDER BY n.id, m.name, m.id, t.date, t.bn, t.euid")
        .arg(deductionFilter(pending, from, to, parties));
}

bool readTdsRegister(int cn, bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties,
                     std::vector<TdsRegisterRow>* out, QString* why)
{
    out->clear();
    if (parties.isEmpty()) return true;
    Connection* c = Connection::get(cn);
    if (!c) return fail(why, QStringLiteral("No connection to the server"));
    const int rc = c->forEachRow(tdsRegisterSql(pending, from, to, parties), [&](const RawRow& r) {
        TdsRegisterRow t;
        t.euid = r.integer(0);
        t.idMas = r.integer(1);
        t.natureId = r.integer(2);
        t.date = str(r, 3);
        t.bn = str(r, 4);
        // The pointers stand in the order of SELECT columns 5 to 14, billamt first and tdstot
        // last; a column added in between needs the same place here.
        Decimal* amounts[] = {&t.billamt, &t.tdsrt, &t.tdsamt, &t.tdssc, &t.tdssamt, &t.tdsecess, &t.tdseamt, &t.tdshcess, &t.tdshamt, &t.tdstot};
        for (unsigned i = 0; i < 10; ++i) *amounts[i] = r.decimal(5 + i);
        t.held = r.integer(15) != 0;
        t.party = str(r, 16);
        t.city = str(r, 17);
        t.pan = str(r, 18);
        t.nature = str(r, 19);
        out->push_back(t);
    });
    return rc >= 0 || fail(why, c->lastError());
}

bool readTdsRegisterSummary(int cn, bool pending, const QDate& from, const QDate& to, const QList<qint64>& parties,
                            const QDate& certFrom, const QDate& certTo, std::vector<TdsRegisterSum>* out, QString* why)
{
    out->clear();
    if (parties.isEmpty()) return true;
    Connection* c = Connection::get(cn);
    if (!c) return fail(why, QStringLiteral("No connection to the server"));
    // A party whose bills were deducted at 1 and at 2 gets two rows. There is no join to mastds,
    // so parties without settings stay in the totals.
    const QString sums = QStringLiteral(
        "SELECT t.id_mas, t.tdsrt, SUM(t.billamt), SUM(t.tdsamt), SUM(t.tdssamt), SUM(t.tdseamt), SUM(t.tdshamt), SUM(t.tdstot) "
        "FROM ttdsl t WHERE %1 GROUP BY t.id_mas, t.tdsrt ORDER BY t.id_mas, t.tdsrt")
                             .arg(deductionFilter(pending, from, to, parties));
    if (c->forEachRow(sums, [&](const RawRow& r) {
            TdsRegisterSum s;
            s.idMas = r.integer(0);
            s.tdsrt = r.decimal(1);
            Decimal* amounts[] = {&s.billamt, &s.tdsamt, &s.tdssamt, &s.tdseamt, &s.tdshamt, &s.tdstot};
            for (unsigned i = 0; i < 6; ++i) *amounts[i] = r.decimal(2 + i);
            out->push_back(s);
        }) < 0)
        return fail(why, c->lastError());
    if (out->empty()) return true;
    // The party's master rates and its first certificate of the TDS period.
    QHash<qint64, std::array<Decimal, 3>> settings;
    QHash<qint64, Decimal> certificates;
    const bool read =
        c->forEachRow(QStringLiteral("SELECT id_mas, tdsrate, educess, seducess FROM mastds ORDER BY id"),
                      [&](const RawRow& r) {
                          // Rows come in id order and the first one of a party is kept; a later
                          // duplicate does not replace it.
                          if (!settings.contains(r.integer(0))) settings.insert(r.integer(0), {r.decimal(1), r.decimal(2), r.decimal(3)});
                      }) >= 0
        && c->forEachRow(QStringLiteral("SELECT id_mas, tdsrate FROM mtdlwr WHERE datefrom >= %1 AND dateupto <= %2 ORDER BY id")
                             .arg(sqlq(dtos(certFrom)), sqlq(dtos(certTo))),
                         [&](const RawRow& r) {
                             if (!certificates.contains(r.integer(0))) certificates.insert(r.integer(0), r.decimal(1));
                         }) >= 0;
    if (!read) return fail(why, c->lastError());
    for (TdsRegisterSum& s : *out) {
        if (auto it = settings.constFind(s.idMas); it != settings.constEnd()) {
            // The flags tell a party without settings or a certificate from one whose rate is
            // zero.
            s.hasSettings = true;
            s.masterRate = (*it)[0];
            s.educess = (*it)[1];
            s.seducess = (*it)[2];
        }
        if (auto it = certificates.constFind(s.idMas); it != certificates.constEnd()) {
            s.hasCertificate = true;
            s.certificateRate = *it;
        }
    }
    return true;
}

bool generateTdsChallans(int cn, const std::vector<TdsRegisterRow>& rows, const QDate& to, TdsGeneration* out, QString* why)
{
    *out = {};
    Connection* c = Connection::get(cn);
    if (!c) return fail(why, QStringLiteral("No connection to the server"));
    // Pending rows only, by nature then party in ascending id; each party's rows keep the
    // register's order, so its first is the earliest by date and bill number.
    QMap<qint64, QMap<qint64, QList<const TdsRegisterRow*>>> byNature;
    for (const TdsRegisterRow& r : rows)
        if (!r.held) byNature[r.natureId][r.idMas].append(&r);
    if (byNature.isEmpty()) return true;
    const QString day = sqlq(dtos(to));
    // Filled inside the transaction and copied to out after it succeeds, so a rollback leaves the
    // caller with no ids of challans that do not exist.
    TdsGeneration made;
    QString reason;
    const bool done = c->inTransaction([&] {
        for (auto nature = byNature.cbegin(); nature != byNature.cend(); ++nature) {
            // Asked for again for each nature, after the previous header is in tdsh, so the
            // numbers follow on: with 41 as the last serial, two natures get 42 and 43.
            const NextNumber serial = tdsChallanSerial(c);
            if (!serial.ok) return fail(&reason, serial.error);
            const qint64 header = c->insertGetId(
                QStringLiteral("INSERT INTO tdsh (slno, date, challanno, chdate, chqno, chqdt, bsrcode, chbank, branch) "
                               "VALUES (%1, %2, '', %2, '', %2, '', '', '')")
                    .arg(idText(serial.number), day));
            if (header <= 0) return fail(&reason, c->lastError());
            made.headers << header;
            made.serials << serial.number;
            for (auto party = nature->cbegin(); party != nature->cend(); ++party) {
                Decimal credit, tds;
                QVector<qint64> euids;
                for (const TdsRegisterRow* r : *party) {
                    credit += r->billamt;
                    tds += r->tdsamt;
                    euids << r->euid;
                }
                // Bills of 50000 and 30000 with TDS of 1000 and 600 give one line of 80000.00 and
                // 1600.00. The rate is that of the party's first row, also when later rows carry
                // another.
                const qint64 line = c->insertGetId(
                    QStringLiteral("INSERT INTO tdsl (uid, cramt, crdate, tdsamt, surcharge, cess, interest, penalty, other, tds, "
                                   "tdsrate, remark, id_mas, id_masdr, iscontradr, conrem) "
                                   "VALUES (%1, %2, %3, %4, 0, 0, 0, 0, 0, %4, %5, '', %6, 0, 0, '')")
                        .arg(idText(header), tn(credit, 12, 2), day, tn(tds, 12, 2), tn(party->first()->tdsrt, 9, 4),
                             idText(party.key())));
                if (line <= 0) return fail(&reason, c->lastError());
                // The claim needs the id of the line, so it comes after the insert; when it fails,
                // returning false undoes the headers and lines made so far.
                if (!tdsTake(c, euids, line, &reason)) return false;
                ++made.lines;
            }
        }
        return true;
    });
    // The reason is empty when the steps went through but the transaction itself failed; the
    // connection's error is given then.
    if (!done) return fail(why, reason.isEmpty() ? c->lastError() : reason);
    *out = made;
    return true;
}
