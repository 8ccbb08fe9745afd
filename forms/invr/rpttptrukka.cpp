/*
 * Prints one slip list per transporter for a period and a range of slip numbers. Leaving the To
 * date proposes the lowest and highest number found; run then checks the range, reads the joined
 * slips into the work table tptdetail and copies them into RukkaSlip records. From there the
 * output choice sends them either to a text register or to generate, which lays out each
 * transporter separately. Both paths rely on the query's order by transporter name, and generate
 * also needs tptdetail still open, so run closes it only afterwards.
 */
#include "rpttptrukka.h"
#include "billrange.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "printlayout.h"
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"
#include "txt.h"
#include <QButtonGroup>
#include <QDateEdit>
#include <QPagedPaintDevice>

namespace {

// One name serves both the query's result and the per-transporter tables that generate builds,
// because the layout is run over tptdetail.
const QString kRukkaRows = QStringLiteral("tptdetail");
const QString kRukkaLayout = QStringLiteral("transportrukka");

ReportScreen::Options rukkaOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rpttptrukka");
    o.caption = QStringLiteral("Transport Rukka");
    o.emptyMessage = QStringLiteral("No Transction");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}

// The proposed range, the range condition and the sort all use this one expression, so they agree
// on what number a slip has.
QString slipNumber(const QString& column) { return leadingNumberSql(QStringLiteral("TRIM(%1)").arg(column)); }

qint64 whole(const txt* box) { return numOf(box->value()).toLongLong(); }

} // namespace

rpttptrukka::rpttptrukka(QWidget* parent) : ReportScreen(rukkaOptions(), parent)
{
    m_baleFrom = wholeNumberBox(this, "balefrom");
    m_baleTo = wholeNumberBox(this, "baleto");
    addRow(QStringLiteral("Bale From"), m_baleFrom);
    addRow(QStringLiteral("Bale To"), m_baleTo);
    m_output = addOptions(QStringLiteral("optOutput"), {QStringLiteral("Dos Print"), QStringLiteral("Report Generate")});
    // Leaving To fills the slip range; on this screen it does not test the order of the dates.
    dateRange()->setToLeaveAction([this] { fillBaleRange(); });
}

// Covers the exits of run that return before its own unUSE of the work table.
rpttptrukka::~rpttptrukka() { unUSE(kRukkaRows); }

void rpttptrukka::fillBaleRange()
{
    // COALESCE turns the NULL that MIN and MAX give for a period without slips into 0, so both
    // boxes then show 0.
    qint64 low = 0, high = 0;
    const QString sql = QStringLiteral("SELECT COALESCE(MIN(%1), 0), COALESCE(MAX(%1), 0) FROM topenh WHERE date BETWEEN %2 AND %3")
                            .arg(slipNumber(QStringLiteral("psno")), sqlq(dtos(fromDate())), sqlq(dtos(toDate())));
    // A failed read leaves the boxes as they were.
    if (!readLowHigh(sql, &low, &high)) return;
    m_baleFrom->setValue(QVariant::fromValue(Decimal(low)));
    m_baleTo->setValue(QVariant::fromValue(Decimal(high)));
}

ReportScreen::Outcome rpttptrukka::run(bool view)
{
    // Equal ends are allowed, so 5 to 5 selects a single number, and 0 to 0, as filled for an
    // empty period, also passes this test.
    if (whole(m_baleTo) < whole(m_baleFrom)) {
        msg::error(QStringLiteral("Bales From and To Range Invalid"), QStringLiteral("ZAV:Error"));
        m_baleFrom->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    // The number stands three times in the statement: %3 is replaced in the condition and again in
    // ORDER BY, which sorts by number within a transporter, so 9 comes before 10.
    const QString n = slipNumber(QStringLiteral("h.psno"));
    const QString sql =
        QStringLiteral("SELECT h.psno AS psno, h.station AS station, h.date AS date, m.name AS masname, m.rstno AS rstno, "
                       "t.name AS tptname, h.weightpcs AS weightpcs, h.id_mtpt AS id_mtpt, h.id_mas AS id_mas, h.netamt AS netamt "
                       "FROM topenh h JOIN mas m ON m.id = h.id_mas JOIN mtpt t ON t.id = h.id_mtpt "
                       "WHERE h.date BETWEEN %1 AND %2 AND %3 BETWEEN %4 AND %5 ORDER BY t.name, %3, h.uid")
            .arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())), n, QString::number(whole(m_baleFrom)),
                 QString::number(whole(m_baleTo)));
    // An outcome other than Done, such as an empty result, is handed back unchanged and nothing is
    // written.
    if (const Outcome o = queryRows(sql, kRukkaRows); o != Outcome::Done) return o;
    ResultSet* r = rs(kRukkaRows);
    QVector<RukkaSlip> slips;
    // The slips are taken in table order; generate walks the same table again and depends on slip
    // i and row i being the same record.
    for (r->first(); !r->eof(); r->skip())
        slips.append({r->integer(QStringLiteral("id_mtpt")), r->text(QStringLiteral("tptname")), r->text(QStringLiteral("psno")),
                      r->text(QStringLiteral("station")), r->text(QStringLiteral("masname")), r->text(QStringLiteral("rstno")),
                      r->num(QStringLiteral("netamt"))});
    bool done;
    // Options are numbered from 1, so 2 is "Report Generate" and anything else writes the text
    // file.
    if (option(m_output) == 2) {
        done = generate(slips, view);
    } else {
        const Context& x = ctx();
        done = writeRegister(QStringLiteral("tptrukka.txt"),
                             rukkaText({x.compname, x.compadd1, x.compadd2, x.compcity}, period(PeriodStyle::AsOnOrFromUpto), slips), view);
    }
    unUSE(kRukkaRows);
    return done ? Outcome::Done : Outcome::Failed;
}

// The layout has no grouping of its own: each transporter's slips become the detail rows of one
// run over tptdetail, and the runs' pages are previewed or printed as one document.
bool rpttptrukka::generate(const QVector<RukkaSlip>& slips, bool view)
{
    QString why;
    const std::optional<printlayout::Layout> layout = printlayout::load(kRukkaLayout, &why);
    if (!layout) {
        msg::error(QStringLiteral("Cannot print reports\\transportrukka: %1").arg(why));
        return false;
    }
    ResultSet* all = rs(kRukkaRows);
    const QVector<Column> columns = all->columns();
    // Columns and rows are copied out before the loop, since each pass creates tptdetail anew with
    // a single transporter's rows.
    QVector<QVariantList> rows;
    for (all->first(); !all->eof(); all->skip()) rows.append(all->rowValues());
    const Context& x = ctx();
    printlayout::ReportValues values;
    values.set(QStringLiteral("compname"), x.compname);
    values.set(QStringLiteral("compadd1"), x.compadd1);
    values.set(QStringLiteral("compadd2"), x.compadd2);
    values.set(QStringLiteral("compcity"), x.compcity);
    values.set(QStringLiteral("datetext"), period(PeriodStyle::AsOnOrFromUpto));
    values.set(QStringLiteral("fromdate"), fromDate());
    values.set(QStringLiteral("todate"), toDate());
    values.set(QStringLiteral("balefrom"), whole(m_baleFrom));
    values.set(QStringLiteral("baleto"), whole(m_baleTo));
    QVector<printlayout::ReportPage> pages;
    // Each pass takes one stretch of neighbouring slips with the same transporter id. For ids 7,
    // 7, 7, 9 the first pass covers 0 up to 3 with 3 bales, the second 3 up to 4 with 1.
    for (int from = 0; from < slips.size();) {
        int to = from + 1;
        while (to < slips.size() && slips[to].transporterId == slips[from].transporterId) ++to;
        // The new table has the columns of the full one, so the layout finds the same fields in
        // every run.
        ResultSet* one = local::create(kRukkaRows, columns);
        if (!one) {
            msg::error(QStringLiteral("Cannot print reports\\transportrukka: %1").arg(local::lastError()));
            return false;
        }
        for (int i = from; i < to; ++i) {
            QVariantMap row;
            for (int k = 0; k < columns.size(); ++k) row.insert(columns[k].name, rows[i].value(k));
            one->append(row);
        }
        // Only these two values change between runs; the company, period and range values set
        // above the loop carry over.
        values.set(QStringLiteral("tptname"), slips[from].transporter.trimmed());
        values.set(QStringLiteral("bales"), to - from);
        const auto laid = printlayout::layoutReport(*layout, values, &why);
        if (!laid) {
            msg::error(QStringLiteral("Cannot print reports\\transportrukka: %1").arg(why));
            return false;
        }
        // Pages are gathered for all transporters first, so a failure in a later one returns
        // before anything is previewed or printed.
        pages += *laid;
        from = to;
    }
    const QString title = layout->title.isEmpty() ? QStringLiteral("Transport Rukka") : layout->title;
    const bool ok = msg::printPages(title, view, layout->page,
                                    [&pages](QPagedPaintDevice* d) { return printlayout::paintReport(pages, d); }, false);
    // Only a failed print is reported here; a preview that returns false ends the run without this
    // message.
    if (!ok && !view) msg::error(QStringLiteral("The rukka could not be printed on the default printer"));
    return ok;
}
