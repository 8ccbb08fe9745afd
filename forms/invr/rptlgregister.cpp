/*
 * Draws two lorry receipt reports, one over inward vouchers and one over sales invoices. Each
 * run() takes the company connection, builds its SQL from the period and options, fills its m_rep
 * sheet and passes it to showReport. The register writes each row as it arrives from a single
 * joined query, while the dispatch check first gathers invoices and their bale numbers in memory
 * and then prints them. Both return Empty before any sheet is shown when nothing matches, and
 * Failed after a message when the connection or query fails.
 */
#include "rptlgregister.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <map>

namespace {

ReportScreen::Options lrOptions(const char* name, const char* caption, const char* empty)
{
    // Both reports share these options and differ only in name, caption and the message for an
    // empty result.
    ReportScreen::Options o;
    o.objectName = QLatin1String(name);
    o.caption = QLatin1String(caption);
    o.printButton = false;
    o.emptyMessage = QLatin1String(empty);
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// An invalid date, such as one read from a null or blank column, becomes an empty cell.
QString ddmmyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }
QDate isoDate(const QByteArray& b) { return QDate::fromString(QString::fromLatin1(b), Qt::ISODate); }
// A zero amount is an empty cell.
QVariant amount(const Decimal& d) { return d.isZero() ? QVariant() : QVariant::fromValue(d); }
// Used for columns compared as YYYY-MM-DD; the voucher's own date column is compared with the dtos
// text instead, so the two forms must not be swapped.
QString isoText(const QDate& d) { return sqlq(d.toString(QStringLiteral("yyyy-MM-dd"))); }

// The callers also come here without a connection, so the null test has to stay before
// lastError().
void failed(Connection* c) { msg::serverError(c ? c->lastError() : QStringLiteral("No connection to the company database")); }

} // namespace

rptlgregister::rptlgregister(QWidget* parent)
    : ReportScreen(lrOptions("rptlgregister", "L.R.Register", "No Transaction !! "), parent)
{
    // The last argument is the option chosen at first. run() tests options by their number from 1,
    // so the order of these texts is part of the logic.
    typ = addOptions(QStringLiteral("typ"), {QStringLiteral("Received Date Wise"), QStringLiteral("L.R. Date Wise")}, 1);
    optTyp2 = addOptions(QStringLiteral("optTyp2"), {QStringLiteral("All"), QStringLiteral("Paid"), QStringLiteral("Unpaid")}, 1);
}

ReportScreen::Outcome rptlgregister::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        failed(c);
        return Outcome::Failed;
    }
    const bool lrDate = option(typ) == 2;
    QString where = lrDate ? QStringLiteral("h.grdt BETWEEN %1 AND %2").arg(isoText(fromDate()), isoText(toDate()))
                           : QStringLiteral("h.date BETWEEN %1 AND %2").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    // Paid means a payment amount other than zero. A null amount counts as zero and so falls under
    // Unpaid; option 1 adds no condition.
    if (option(optTyp2) == 2) where += QStringLiteral(" AND IFNULL(h.tptpamt, 0) <> 0");
    else if (option(optTyp2) == 3) where += QStringLiteral(" AND IFNULL(h.tptpamt, 0) = 0");
    // The book tests stand in brackets of their own, so that the period and payment conditions
    // bind to all three kinds of book and not just to the last.
    const QString vouchers = QStringLiteral("SELECT h.uid FROM tpurh h JOIN mbook b ON b.id = h.id_mbook WHERE "
                                            "((b.book = 'PUR' AND b.bktype = 1) OR b.book LIKE 'PHR%' OR b.book LIKE 'PJR%') AND ") + where;
    // The first line of each voucher gives the bale; the first G.D. line sent on one of its first
    // five lines gives the G.D. serial. One query for the whole register, in entry order.
    const QString sql = QStringLiteral(
        "WITH sel AS (%1), fl AS (SELECT l.uid AS uid, l.euid AS euid, l.baleno AS baleno, "
        "ROW_NUMBER() OVER (PARTITION BY l.uid ORDER BY l.euid) AS rn FROM tpurl l JOIN sel ON sel.uid = l.uid), "
        "gd AS (SELECT fl.uid AS uid, MIN(g.euid) AS geuid FROM fl JOIN tgdil g ON g.uid_recuid = fl.euid WHERE fl.rn <= 5 GROUP BY fl.uid) "
        "SELECT h.date, IFNULL(m1.name, ''), IFNULL(m2.name, ''), h.station, IFNULL(f1.baleno, ''), IFNULL(gh.slno, 0), IFNULL(t.name, ''), "
        "h.grno, h.grdt, h.nobales, h.weightpcs, h.tptfret, h.tptrecno, h.tptbill, h.tptbndt, h.tptramt, h.tptbamt, h.tptpdt, h.tptpamt "
        "FROM tpurh h JOIN sel ON sel.uid = h.uid LEFT JOIN mas m1 ON m1.id = h.id_mas LEFT JOIN mas m2 ON m2.id = h.id_mas2 "
        "LEFT JOIN mtpt t ON t.id = h.id_mtpt LEFT JOIN fl f1 ON f1.uid = h.uid AND f1.rn = 1 LEFT JOIN gd ON gd.uid = h.uid "
        "LEFT JOIN tgdil g2 ON g2.euid = gd.geuid LEFT JOIN tgdih gh ON gh.uid = g2.uid ORDER BY h.uid").arg(vouchers);

    xmlobj& rep = m_rep;
    // The order here must match the cells given to writeLine below: heading, width and style are
    // paired with the values by position alone.
    const struct {
        const char* heading;
        int width;
        const char* style;
    } cols[] = {{"Date", 38, "Str_Arn-10"},      {"Consignor", 80, "Str_Arn-10"},   {"Consignee", 80, "Str_Arn-10"},
                {"From", 45, "Str_Arn-10"},      {"To", 45, "Str_Arn-10"},          {"Baleno", 40, "Str_Arn-10"},
                {"GD.No", 45, "Str_Arn-10"},     {"Transport", 70, "Str_Arn-10"},   {"L.R.No.", 45, "Str_Arn-10"},
                {"L.R. Date", 38, "Str_Arn-10"}, {"Pcs", 35, "No_Cell9"},           {"Weight", 40, "No_Cell12"},
                {"Freight", 40, "No_Cell12"},    {"Rec. No", 40, "Str_Arn-10"},     {"Tpt Bill No", 40, "Str_Arn-10"},
                {"Bill Date", 38, "Str_Arn-10"}, {"Rec Amt", 40, "No_Cell12"},      {"Bill Amt", 45, "No_Cell12"},
                {"Pay Date", 38, "Str_Arn-10"},  {"Pay Amt", 45, "No_Cell12"}};
    QStringList styles;
    for (const auto& col : cols) styles << QLatin1String(col.style);
    // The "To" column does not come from the voucher: the company's city from the settings is
    // repeated on each line.
    const QString city = setting(QStringLiteral("CCITY")).toText().trimmed();
    bool started = false;
    // Headings are written on the first row rather than before the query, so a result without rows
    // leaves started false and run() can answer Empty.
    auto start = [&] {
        rep.nocolums = 20;
        rep.colhdngrows = 1;
        rep.pgorient = QStringLiteral("Landscape");
        rep.autofitcols = true;
        rep.pg_varclear();
        for (int i = 0; i < 20; ++i) {
            rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
            rep.colhdng1[i] = QLatin1String(cols[i].heading);
        }
        rep.hdng = QStringLiteral("L.R. Register ") + (lrDate ? QStringLiteral("( L.R.DATE WISE )") : QStringLiteral("( RECEIVED DATE )"));
        rep.hdng1 = period(PeriodStyle::FromUpto);
        rep.pg_head();
        started = true;
    };
    if (c->forEachRow(sql, [&](const RawRow& r) {
            if (!started) start();
            auto text = [&](int i) { return QString::fromUtf8(r.bytes(i)); };
            const qint64 slno = r.integer(5);
            // The voucher date is YYYYMMDD text and goes through c8tod; the other dates arrive as
            // YYYY-MM-DD and go through isoDate. A G.D. serial of 0 means none was found and stays
            // blank, while 42 is padded to five places as "   42".
            rep.writeLine({ddmmyy(c8tod(text(0).trimmed())), text(1), text(2), text(3), city, text(4),
                           slno == 0 ? QString() : QString::number(slno).rightJustified(5), text(6), text(7), ddmmyy(isoDate(r.bytes(8))),
                           amount(r.decimal(9)), amount(r.decimal(10)), amount(r.decimal(11)), text(12), text(13),
                           ddmmyy(isoDate(r.bytes(14))), amount(r.decimal(15)), amount(r.decimal(16)), ddmmyy(isoDate(r.bytes(17))),
                           amount(r.decimal(18))},
                          styles);
        }) < 0) {
        failed(c);
        return Outcome::Failed;
    }
    if (!started) return Outcome::Empty;
    // The line buffer is emptied before the closing line, so that the last voucher's cells are not
    // carried into it.
    rep.clearList(rep.xmlrow1);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

rptlrcheck::rptlrcheck(QWidget* parent) : ReportScreen(lrOptions("rptlrcheck", "L.R. Dispatch Check", "No Transction !!"), parent) {}

ReportScreen::Outcome rptlrcheck::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        failed(c);
        return Outcome::Failed;
    }
    // This condition is put into both statements below, so the bale rows are chosen by the same
    // invoices, book type and dates as the headers.
    const QString invoices = QStringLiteral("h.id_mbook IN (SELECT id FROM mbook WHERE book LIKE 'SLI%' AND bktype = 1) AND h.date BETWEEN %1 AND %2")
                                 .arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    struct Invoice {
        qint64 uid;
        QDate date;
        QString station, grno;
        qint64 bales;
        QStringList balenos;
    };
    std::vector<Invoice> list;
    // Maps an invoice uid to its index in list. An index stays right when the vector grows and
    // moves its elements; a pointer would not.
    std::map<qint64, size_t> at;
    // Two statements go out in one call. DISTINCT reduces a bale number repeated on several lines
    // of an invoice to one entry.
    const QString sql = QStringLiteral("SELECT h.uid, h.date, h.station, h.grno, h.nobales FROM tslsh h WHERE %1 ORDER BY h.date, h.bn, h.uid; "
                                       "SELECT DISTINCT l.uid, l.baleno FROM tslsl l JOIN tslsh h ON h.uid = l.uid WHERE %1 ORDER BY l.uid, l.baleno")
                            .arg(invoices);
    if (c->forEachRow(sql, [&](const RawRow& r) {
            // Result 0 holds the invoices and comes first, so the map is complete when the bale
            // rows arrive. A bale row whose invoice is not in the map is passed over.
            if (r.result == 0) {
                at[r.integer(0)] = list.size();
                list.push_back({r.integer(0), c8tod(QString::fromUtf8(r.bytes(1)).trimmed()), QString::fromUtf8(r.bytes(2)).trimmed(),
                                QString::fromUtf8(r.bytes(3)).trimmed(), r.integer(4), {}});
            } else if (auto it = at.find(r.integer(0)); it != at.end()) {
                list[it->second].balenos << QString::fromUtf8(r.bytes(1));
            }
        }) < 0) {
        failed(c);
        return Outcome::Failed;
    }
    if (list.empty()) return Outcome::Empty;

    xmlobj& rep = m_rep;
    rep.nocolums = 7;
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.autofitcols = false;
    rep.pg_varclear();
    for (int i = 0; i < 7; ++i) rep.colidx.append({QString::number(i + 1), QStringLiteral("60")});
    rep.colhdng1[0] = QStringLiteral("BALES");
    rep.colhdngs1[0] = QStringLiteral("Str_Colh2-B,6");
    rep.hdng = QStringLiteral("Bale Dispatch Detail of L.R.");
    rep.hdng1 = period(PeriodStyle::FromUpto);
    rep.pg_head();
    const QString bold = QStringLiteral("Str_Ar-B-10");
    for (size_t k = 0; k < list.size(); ++k) {
        const Invoice& inv = list[k];
        rep.writeLine({QStringLiteral("DATE : ") + dtoc(inv.date), QVariant(), QStringLiteral("GODOWN : ") + inv.station},
                      {bold + QStringLiteral(",1"), QString(), bold + QStringLiteral(",3")});
        rep.writeLine({QStringLiteral("L.R. No : ") + inv.grno + QStringLiteral(" X ") + QString::number(inv.bales)}, {bold + QStringLiteral(",5")});
        int i = 0;
        // The body runs at least once, so an invoice without bale numbers still gets one blank
        // line. Nine bales give a line of seven and a line of two.
        do {
            QVariantList cells;
            for (int n = 0; n < 7 && i < inv.balenos.size(); ++n) cells << inv.balenos[i++];
            rep.writeLine(cells);
        } while (i < inv.balenos.size());
        // A blank line parts two invoices; none follows the last one.
        if (k + 1 < list.size()) rep.newline();
    }
    rep.clearList(rep.xmlrow1);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}
