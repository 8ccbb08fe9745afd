/*
 * Reads challan lines from tdsl for the deposit register, its summary and the 26Q return. Each
 * reader empties its output, builds its SQL and passes it to one helper, which runs it, hands over
 * the rows and reports failure; a range without lines is a success. The return is made of separate
 * lists, which belongs and certificateOf tie together afterwards. Callbacks read columns by
 * position, so a change to a SELECT list needs the same change in its callback.
 */
#include "tdsreports.h"
#include "connection.h"
#include "dates.h"
#include "sqltext.h"

namespace {

QString text(const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)); }

// Every row of `sql` through `row`; false with the server's message.
bool each(int cn, const QString& sql, const std::function<void(const RawRow&)>& row, QString* why)
{
    Connection* c = Connection::get(cn);
    if (!c) {
        if (why) *why = QStringLiteral("No connection to the server");
        return false;
    }
    if (c->forEachRow(sql, row) < 0) {
        if (why) *why = c->lastError();
        return false;
    }
    return true;
}

// The column name goes into the SQL as it is, so pass a literal here and no user text. Both end
// days count.
QString between(const char* column, const QDate& from, const QDate& to)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(QLatin1String(column), sqlq(dtos(from)), sqlq(dtos(to)));
}

} // namespace

bool readTdsDeposits(int cn, const QDate& from, const QDate& to, std::vector<TdsDepositLine>* out, QString* why)
{
    out->clear();
    // Settings and nature are left joins, so a line of a party without them is still listed, with
    // an empty nature. The test l.tdsamt > 0 sorts as 0 or 1, which puts lines without TDS first
    // within a challan number and date.
    const QString sql = QStringLiteral(
        "SELECT m.name, m.pan, IFNULL(n.name, ''), l.tdsrate, l.cramt, l.tdsamt, l.interest, l.penalty + l.other, l.tds, "
        "l.crdate, l.chdate, l.challanno, l.bsrcode "
        "FROM tdsl l JOIN mas m ON m.id = l.id_mas LEFT JOIN mastds s ON s.id_mas = l.id_mas "
        "LEFT JOIN mtdsnt n ON n.id = s.id_mtdsnt WHERE %1 "
        "ORDER BY l.challanno, l.date, l.tdsamt > 0, m.name, l.euid")
                            .arg(between("l.date", from, to));
    return each(cn, sql, [&](const RawRow& r) {
        TdsDepositLine l;
        l.party = text(r, 0);
        l.pan = text(r, 1);
        l.nature = text(r, 2);
        l.rate = r.decimal(3);
        l.cramt = r.decimal(4);
        l.tdsamt = r.decimal(5);
        l.interest = r.decimal(6);
        l.penaltyOther = r.decimal(7);
        l.tds = r.decimal(8);
        l.crdate = text(r, 9);
        l.chdate = text(r, 10);
        l.challanno = text(r, 11);
        l.bsrcode = text(r, 12);
        out->push_back(l);
    }, why);
}

bool readTdsDepositSummary(int cn, const QDate& from, const QDate& to, std::vector<TdsDepositSum>* out, QString* why)
{
    out->clear();
    // Grouping is by party id, so two parties of one name stay apart; MIN just picks the name and
    // PAN, which are the same throughout a group. Interest, penalty and other come off the line
    // total: 1150 with interest 100 and penalty 50 counts as 1000.
    const QString sql = QStringLiteral(
        "SELECT MIN(m.name), MIN(m.pan), l.tdsrate, SUM(l.cramt), SUM(l.tds - l.interest - l.penalty - l.other) "
        "FROM tdsl l JOIN mas m ON m.id = l.id_mas WHERE %1 "
        "GROUP BY l.id_mas, l.tdsrate ORDER BY MIN(m.name), l.id_mas, l.tdsrate")
                            .arg(between("l.date", from, to));
    return each(cn, sql, [&](const RawRow& r) {
        out->push_back({text(r, 0), text(r, 1), r.decimal(2), r.decimal(3), r.decimal(4)});
    }, why);
}

std::pair<QString, QString> Return26qData::certificateOf(const Return26qDeductee& d) const
{
    // The search stops at the party's first certificate, whatever its rate. With certificates at 1
    // and then 0.5, a line at 0.5 gets the empty pair.
    for (const Return26qCertificate& c : certificates)
        if (c.idMas == d.idMas)
            return c.rate == d.rate ? std::pair{c.lwrtype.trimmed().toUpper(), c.certno.trimmed()} : std::pair<QString, QString>{};
    return {};
}

bool Return26qData::belongs(Return26qStyle style, const Return26qChallan& c, const Return26qDeductee& d)
{
    // Style 2 challans are read with an empty nature while the deductees keep theirs, so comparing
    // natures makes sense in style 1 only.
    return c.uid == d.uid && (style == Return26qStyle::Style2 || c.nature == d.nature);
}

bool readReturn26q(int cn, Return26qStyle style, const QDate& from, const QDate& to, bool includeZero,
                   const QDate& yearBegin, const QDate& yearEnd, Return26qData* out, QString* why)
{
    *out = {};
    const bool one = style == Return26qStyle::Style1;
    // Style 1 needs the party's nature and may leave out lines of no TDS; style 2 takes every
    // line of a party with TDS settings.
    QString from_ = QStringLiteral("FROM tdsl l JOIN mas m ON m.id = l.id_mas JOIN mastds s ON s.id_mas = l.id_mas ")
                    + (one ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN ")) + QStringLiteral("mtdsnt n ON n.id = s.id_mtdsnt WHERE ")
                    + between("l.crdate", from, to);
    // The challan and the deductee statement both use this text, so a line left out here is
    // missing from totals and details alike. Lines of negative tds pass.
    if (one && !includeZero) from_ += QStringLiteral(" AND l.tds <> 0");
    // A challan row is one challan's lines (style 1: of one nature), so two challans of one
    // number and date stay apart; its order is that of its first line by date and party.
    const QString nature = one ? QStringLiteral("IFNULL(n.name, '')") : QStringLiteral("''");
    // Challan 7 with lines of 100 and 200 in one nature and 50 in another gives rows of 300 and 50
    // in style 1, and one row of 350 in style 2.
    const QString challans = QStringLiteral(
        "SELECT l.uid, %1, SUM(l.tdsamt), SUM(l.surcharge), SUM(l.cess), SUM(l.interest), SUM(l.penalty), SUM(l.other), "
        "MIN(l.chqno), MIN(l.bsrcode), l.chdate, l.challanno %2 "
        "GROUP BY l.challanno, l.chdate, %1, l.uid ORDER BY MIN(l.date), MIN(m.name), l.uid")
                                 .arg(nature, from_);
    const QString deductees = QStringLiteral(
        "SELECT l.uid, l.id_mas, IFNULL(n.name, ''), s.ded_code, m.pan, m.name, m.add1, m.add2, m.city, m.pin, m.pstate, "
        "l.crdate, l.cramt, l.tdsrate, l.tdsamt, l.surcharge, l.cess %1 ORDER BY l.date, m.name, l.euid")
                                  .arg(from_);
    // A certificate must lie wholly within the year to count. Id order matters, as certificateOf
    // takes the first one it meets for a party.
    const QString certificates = QStringLiteral(
        "SELECT id_mas, tdsrate, lwrtype, certno FROM mtdlwr WHERE datefrom >= %1 AND dateupto <= %2 ORDER BY id")
                                     .arg(sqlq(dtos(yearBegin)), sqlq(dtos(yearEnd)));
    // The reads run in turn and stop at the first that fails, so out may be partly filled when the
    // result is false.
    return each(cn, challans, [&](const RawRow& r) {
               Return26qChallan c;
               c.uid = r.integer(0);
               c.nature = text(r, 1);
               c.tdsamt = r.decimal(2);
               c.surcharge = r.decimal(3);
               c.cess = r.decimal(4);
               c.interest = r.decimal(5);
               c.penalty = r.decimal(6);
               c.other = r.decimal(7);
               c.chqno = text(r, 8);
               c.bsrcode = text(r, 9);
               c.chdate = text(r, 10);
               c.challanno = text(r, 11);
               out->challans.push_back(c);
           }, why)
        && each(cn, deductees, [&](const RawRow& r) {
               Return26qDeductee d;
               d.uid = r.integer(0);
               d.idMas = r.integer(1);
               d.nature = text(r, 2);
               d.dedCode = int(r.integer(3));
               d.pan = text(r, 4);
               d.name = text(r, 5);
               d.add1 = text(r, 6);
               d.add2 = text(r, 7);
               d.city = text(r, 8);
               d.pin = text(r, 9);
               d.state = text(r, 10);
               d.crdate = text(r, 11);
               d.cramt = r.decimal(12);
               d.rate = r.decimal(13);
               d.tdsamt = r.decimal(14);
               d.surcharge = r.decimal(15);
               d.cess = r.decimal(16);
               out->deductees.push_back(d);
           }, why)
        && each(cn, certificates, [&](const RawRow& r) {
               out->certificates.push_back({r.integer(0), r.decimal(1), text(r, 2), text(r, 3)});
           }, why);
}
