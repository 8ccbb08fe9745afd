/*
 * Lists the packing slip lines of one chart within a period, on request only those of one product
 * or one packing, and closes with the sums of pieces and meters. The constructor sets up three
 * pickers, each fed by a named result set that stays open until the screen is destroyed. A run
 * reads the choices, builds one statement, takes the heading from the first row and then writes
 * the rows one by one. Its own row set is released on the way, so only the report outlasts the
 * run.
 */
#include "rptpackingslipchtana.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "stepping.h"
#include <QCheckBox>
#include <QHBoxLayout>

namespace {

const QString kChartRows = QStringLiteral("tmpPerfCh");
// The pickers' sets, each master by name.
const char* const kPickerSets[] = {"chtlst", "prdlst", "packlst"};

ReportScreen::Options chartOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rptPackingSlipchtana");
    o.caption = QStringLiteral("Packing Slip Report Chart wise & Product Wise");
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transction");
    o.emptyTitle = QStringLiteral("ZAV::Error");
    return o;
}


} // namespace

// The chart picker stands alone because a chart is part of every run; product and packing get a
// box each that decides whether they count.
rptPackingSlipchtana::rptPackingSlipchtana(QWidget* parent) : ReportScreen(chartOptions(), parent)
{
    m_chart = picker("chtlst", QStringLiteral("mchart"));
    addRow(QStringLiteral("Chart List"), m_chart);
    // Both pickers stay enabled; a choice counts only while the box beside it is ticked.
    auto tickedRow = [this](const char* box, const QString& caption, dropdownlst* list) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* tick = new QCheckBox(caption, row);
        tick->setObjectName(QString::fromLatin1(box));
        tick->setMinimumWidth(110);
        h->addWidget(tick);
        // picker() creates the list as a child of the screen. It moves to the row here, so that
        // box and list sit in one layout and go away together.
        list->setParent(row);
        h->addWidget(list, 1);
        addRow(QString(), row);
        return tick;
    };
    m_product = picker("prdlst", QStringLiteral("mprd"));
    m_productWise = tickedRow("chkProduct", QStringLiteral("Product Wise"), m_product);
    m_packing = picker("packlst", QStringLiteral("mpack"));
    m_packingWise = tickedRow("chkPacking", QStringLiteral("Packing Wise"), m_packing);
}

rptPackingSlipchtana::~rptPackingSlipchtana()
{
    // Every name given to picker() must also stand in kPickerSets, or its result set would stay
    // open after the screen has gone.
    for (const char* set : kPickerSets) unUSE(QString::fromLatin1(set));
    unUSE(kChartRows);
}

// `name` serves both as the name of the control and as that of its result set, so it has to be
// unique among the pickers. `table` goes into the SQL as it stands and must be a plain table name
// with the columns name and id.
dropdownlst* rptPackingSlipchtana::picker(const char* name, const QString& table)
{
    auto* d = new dropdownlst(QString::fromLatin1(name), this);
    const QString set = QString::fromLatin1(name);
    d->codevalue = QStringLiteral("id");
    d->iorder = QStringLiteral("name");
    d->codesele = true;
    d->setMinimumSize(260, 24);
    // Without a connection, or when the read fails, the picker is still returned, only with no
    // source; callers need no null test.
    if (Connection* c = Connection::get(ctx().compcn);
        c && c->query(QStringLiteral("SELECT name, id FROM %1 ORDER BY name").arg(table), set) >= 0) {
        d->source = set;
        d->cols = 1;
        d->setSourcetype(2);
    }
    return d;
}

ReportScreen::Outcome rptPackingSlipchtana::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    // A value that is not a number becomes 0. The chart condition is added in any case, so no
    // chosen chart does not mean all charts.
    const qint64 chart = m_chart->seleval().toLongLong();
    const bool byProduct = m_productWise->isChecked();
    const bool byPacking = m_packingWise->isChecked();
    const qint64 product = m_product->seleval().toLongLong();
    const qint64 packing = m_packing->seleval().toLongLong();
    // All joins here are inner ones: a line is listed only if its product, packing and chart exist
    // in their masters, whether or not the packing is filtered. The period tests the line's own
    // date, while the slip header supplies the date for sorting.
    QString sql = QStringLiteral(
                      "SELECT l.baleno AS baleno, l.date AS date, p.name AS quality, l.desa AS desa, l.pcs AS pcs, "
                      "l.meter AS meter, ch.name AS chart, k.name AS packing FROM topenl l "
                      "JOIN topenh h ON h.uid = l.uid JOIN mprd p ON p.id = l.id_mprd JOIN mpack k ON k.id = l.id_mpack "
                      "JOIN mchart ch ON ch.id = l.id_mchart WHERE l.date BETWEEN %1 AND %2 AND l.id_mchart = %3")
                      .arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())), QString::number(chart));
    if (byProduct) sql += QStringLiteral(" AND l.id_mprd = ") + QString::number(product);
    if (byPacking) sql += QStringLiteral(" AND l.id_mpack = ") + QString::number(packing);
    // Lines go by slip date, then by the bale number through leadingNumberSql(), as the number is
    // held as text; l.euid keeps equal ones in a fixed order.
    sql += QStringLiteral(" ORDER BY h.date, ") + leadingNumberSql(QStringLiteral("TRIM(l.baleno)")) + QStringLiteral(", l.euid");
    // A missing connection and a failed query end in the same way; the message has the server's
    // text only if there is a connection to ask.
    if (!c || c->query(sql, kChartRows) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return Outcome::Failed;
    }
    ResultSet* r = rs(kChartRows);
    if (!r || r->rowCount() == 0) {
        unUSE(kChartRows);
        return Outcome::Empty;
    }

    r->first();
    // The first row can speak for all, because the filter allows a single chart. Packing and
    // quality are named only when their box is ticked, as otherwise they may differ from row to
    // row.
    QString second = QStringLiteral("Chart : ") + r->text(QStringLiteral("chart")).trimmed();
    if (byPacking) second += QStringLiteral(", Packing:") + r->text(QStringLiteral("packing")).trimmed();
    second += u',';
    const QString dates = period(PeriodStyle::FromUpto);
    // The condition covers the whole right side, so the dates come in both cases: "Chart :
    // A,Quality B  " and the dates with a product, "Chart : A," and the dates without.
    second += byProduct ? QStringLiteral("Quality ") + r->text(QStringLiteral("quality")).trimmed() + QStringLiteral("  ") + dates : dates;

    struct Column {
        const char* heading;
        int width;
    };
    // The order here is the order of the cells filled below, and the number of entries must agree
    // with nocolums and the loop that reads them.
    static const Column columns[] = {{"Bale No.", 60}, {"Date", 60}, {"Quality", 150}, {"Marka", 150}, {"PCs", 50}, {"Meter", 90}};
    m_rep = xmlobj();
    m_rep.nocolums = 6;
    m_rep.pgorient = QStringLiteral("Landscape");
    m_rep.pg_varclear();
    for (int i = 0; i < 6; ++i) {
        m_rep.colidx.append({QString::number(i + 1), QString::number(columns[i].width)});
        m_rep.colhdng1[i] = QLatin1String(columns[i].heading);
    }
    m_rep.hdng = QStringLiteral("Chart Wise Packing Slip Report ");
    m_rep.hdng1 = second;
    m_rep.pg_head();
    Decimal pcs, meter;
    for (r->first(); !r->eof(); r->skip()) {
        m_rep.clearList(m_rep.xmlrow1);
        m_rep.clearList(m_rep.xmlrows1);
        m_rep.xmlrow1[0] = r->text(QStringLiteral("baleno")).trimmed();
        m_rep.xmlrows1[0] = QStringLiteral("No_Cell9");
        m_rep.xmlrow1[1] = c8toc8(r->text(QStringLiteral("date")));
        m_rep.xmlrow1[2] = r->text(QStringLiteral("quality"));
        m_rep.xmlrow1[3] = r->text(QStringLiteral("desa"));
        m_rep.xmlrow1[4] = QVariant::fromValue(r->num(QStringLiteral("pcs")).rounded(2));
        m_rep.xmlrow1[5] = QVariant::fromValue(r->num(QStringLiteral("meter")).rounded(2));
        // The sums use the values before rounding: three lines of 0.333 show 0.33 each, yet close
        // with 1 and not 0.99.
        pcs += r->num(QStringLiteral("pcs"));
        meter += r->num(QStringLiteral("meter"));
        m_rep.nolnprint = 1;
        m_rep.pg_line();
    }
    unUSE(kChartRows);
    // The cells still hold the last row; without clearing, its bale number, date and quality would
    // appear beside the totals.
    m_rep.clearList(m_rep.xmlrow1);
    m_rep.xmlrow1[4] = QVariant::fromValue(pcs.rounded(2));
    m_rep.xmlrow1[5] = QVariant::fromValue(meter.rounded(2));
    m_rep.nolnprint = 1;
    m_rep.pg_ftline();
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
