/*
 * Builds three modal, grid-only dialogs that show the despatches or receipts linked to one
 * voucher's lines. A table of rows gives each dialog its module name, caption, query builder,
 * headings and widths, and registration turns each row into a screen factory. When a screen is
 * opened, the factory constructs the dialog and calls Load, which takes the line table and voucher
 * uid from the handover, runs the query and fills the grid. The handover must therefore be set
 * before the screen is opened.
 */
#include "linkviewers.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One result name serves all three viewers: Load fills it, the grid reads it and the destructor
// releases it.
const QString kRows = QStringLiteral("pzrlinkslips");

// The figures of a despatch or receipt line shared by the two grey viewers.
const char* kFigures = "c8toc(l.date) AS date, str(l.pcs, 8, 2) AS pcs, str(l.cut, 6, 2) AS cut, str(l.meter, 11, 2) AS meter, "
                        "l.baleno AS lotno";

// The link runs from the despatch to the order: topenl lines carry the order line's euid in
// uid_recuid, so an order line despatched in three parts gives three rows. A null or zero sn shows
// as N.
QString orderDespatched(const QString& lines, qint64 uid)
{
    return QStringLiteral("SELECT p.name AS product, l.baleno, c8toc(l.date) AS date, str(l.pcs, 8, 2) AS pcs, str(l.cut, 6, 2) AS cut, "
                          "str(l.meter, 11, 2) AS meter, l.fressec, l.priceon, str(l.price, 10, 3) AS rate, str(l.amt, 12, 2) AS amount, "
                          "str(l.sprate, 10, 3) AS sprate, IF(IFNULL(l.sn, 0) <> 0, 'Y', 'N') AS snet "
                          "FROM %1 o JOIN topenl l ON l.uid_recuid = o.euid JOIN mprd p ON p.id = l.id_mprd "
                          "JOIN mstcat t ON t.id = l.id_mstcat WHERE o.uid = %2 ORDER BY l.euid")
        .arg(lines, tin(uid));
}

QString gdGenerated(const QString& lines, qint64 uid)
{
    // Cost-centre working despatches to units; otherwise to parties.
    const bool units = setting(QStringLiteral("COSTCENTER")).toBool();
    // Line table, header table and name table switch together: tgdul, tgduh and munit with
    // COSTCENTER on, else tgdil, tgdih and mas. Changing one alone would join ids of different
    // tables.
    return QStringLiteral("SELECT p.name AS product, h.slno AS gdno, %1, m.name AS party FROM %2 o JOIN %3 l ON l.uid_recuid = o.euid "
                          "JOIN %4 h ON h.uid = l.uid JOIN %5 m ON m.id = l.id_mas JOIN mprd p ON p.id = l.id_mprd "
                          "WHERE o.uid = %6 ORDER BY l.euid")
        .arg(QLatin1String(kFigures), lines, units ? QStringLiteral("tgdul") : QStringLiteral("tgdil"),
             units ? QStringLiteral("tgduh") : QStringLiteral("tgdih"), units ? QStringLiteral("munit") : QStringLiteral("mas"), tin(uid));
}

// Here the link is reversed: the voucher's own line holds the receipt line's euid in uid_recuid.
// The test for > 0 keeps out lines that have no receipt behind them.
QString gdReceived(const QString& lines, qint64 uid)
{
    return QStringLiteral("SELECT p.name AS product, h.bn AS refno, %1, m.name AS party FROM %2 o JOIN tpurl l ON l.euid = o.uid_recuid AND o.uid_recuid > 0 "
                          "JOIN tpurh h ON h.uid = l.uid JOIN mas m ON m.id = l.id_mas JOIN mprd p ON p.id = l.id_mprd "
                          "WHERE o.uid = %3 ORDER BY l.euid")
        .arg(QLatin1String(kFigures), lines, tin(uid));
}

// The line table a list hands over, else the one of the viewer's vouchers.
QString linesOf(const LinkViewerRow& row)
{
    // A handed-over table name wins over the module's default. Without one, link_pgddetail matches
    // neither suffix below and reads tpurl.
    const QString handed = handover().linkfll21.trimmed();
    if (!handed.isEmpty()) return handed;
    const QString m = QString::fromLatin1(row.module);
    if (m.endsWith(u"link_pzrdetail")) return QStringLiteral("tpzrl");
    if (m.endsWith(u"link_pgdrecdtl")) return QStringLiteral("tgdil");
    return QStringLiteral("tpurl");
}

} // namespace

const QList<LinkViewerRow>& linkViewerRows()
{
    // The closing number is the column count and must agree with the headings, the widths and the
    // query's SELECT list, in the same order: 12 for the first row, 8 for the others.
    static const QList<LinkViewerRow> rows = {
        {"forms\\inv\\link_pzrdetail", "Order Despatched Details", orderDespatched,
         "Product,Bale No,Date,Pcs,Cut,Meter,F/S,P.On,Rate,Amount,Sp.Rate,S.Net", "180,90,70,70,40,70,30,30,100,90,40,40", 12},
        {"forms\\inv\\link_pgddetail", "G.D. Generated Details", gdGenerated, "Product,G.D.No.,Date,Pcs,Cut,Meter,Lot No.,Party",
         "180,90,90,70,40,70,90,200", 8},
        {"forms\\inv\\link_pgdrecdtl", "G.D. From L.R./Bills Details", gdReceived, "Product,Ref.No.,Date,Pcs,Cut,Meter,Lot No.,Party",
         "180,90,90,70,40,70,90,200", 8},
    };
    return rows;
}

linkviewer::linkviewer(const LinkViewerRow& row, QWidget* parent) : QDialog(parent), m_row(row)
{
    // The part after the last backslash, so forms\inv\link_pgddetail gives link_pgddetail.
    setObjectName(QString::fromLatin1(row.module).section(u'\\', -1));
    setWindowTitle(QString::fromLatin1(row.caption));
    setModal(true);
    // No close box: Exit or Esc closes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    ilns = new mygrid(QStringLiteral("ilns"), this);
    ilns->setMinimumSize(row.cols > 8 ? 900 : 840, 320);
    v->addWidget(ilns, 1);
    auto* h = new QHBoxLayout;
    cmdexit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    h->addStretch(1);
    h->addWidget(cmdexit);
    v->addLayout(h);
    connect(cmdexit, &QPushButton::clicked, this, &QDialog::reject);
}

linkviewer::~linkviewer() { local::unUSE(kRows); }

// False means that the query could not be run and the user has been told. A query that finds no
// rows still succeeds and opens an empty grid.
bool linkviewer::Load()
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = m_row.sql(linesOf(m_row), handover().invuid21);
    if (!c || c->query(sql, kRows) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    ilns->setRowSource(kRows);
    ilns->cols = m_row.cols;
    ilns->colsheading = QString::fromLatin1(m_row.heads);
    ilns->colswidth = QString::fromLatin1(m_row.widths);
    ilns->my_init();
    ilns->requery();
    return true;
}

void registerLinkViewers()
{
    // The factory keeps a reference to the row, which outlives this loop because the list is a
    // function static.
    for (const LinkViewerRow& row : linkViewerRows())
        registerScreen(QString::fromLatin1(row.module), [&row]() -> std::unique_ptr<QDialog> {
            auto s = std::make_unique<linkviewer>(row);
            // A failed load destroys the dialog and hands back null, so no empty viewer appears
            // after the error message.
            if (!s->Load()) return nullptr;
            return s;
        });
}
