/*
 * Runs a modal grid in which the pieces issued on a voucher line are numbered, counted and
 * measured, either against received pieces (despatch) or against what a unit may still issue (unit
 * challan). The rows live in the shared scratch set named by invshowgdprdadd::kScratch, which must
 * be filled before Load runs, and edits go straight into that set. Load reads the hand-over values
 * and prepares what the chosen stock is checked against. After that each edited cell passes
 * through cellChanged, which reads the row back, applies the stock's rule and stores the figures
 * the rule leaves.
 */
#include "invmtr_lotissueadd_gd.h"

#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "invshowgdprdadd.h"
#include "lineentry.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include <QKeyEvent>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString lotS(const char* s) { return QString::fromLatin1(s); }
// Looked up by name on each call rather than kept as a pointer; the result can be null, so callers
// test it first.
ResultSet* list() { return rs(invshowgdprdadd::kScratch); }

} // namespace

const QStringList& invmtr_lotissueadd_gd::fields()
{
    // The order is the grid's column order, and the column numbers used in cellChanged and
    // despatchCell depend on it: 1 is pcsno, 2 pcs, 3 meter.
    static const QStringList f{lotS("lotno"), lotS("pcsno"), lotS("pcs"), lotS("meter"), lotS("tpcount")};
    return f;
}

invmtr_lotissueadd_gd::invmtr_lotissueadd_gd(Stock stock, QWidget* parent) : QDialog(parent), m_stock(stock)
{
    setObjectName(stock == Stock::Despatch ? lotS("invmtr_lotissueadd_gd") : lotS("invmtr_lotissueadd_puc"));
    setWindowTitle(lotS("Lot/PCS No Wise Issue Detail"));
    setModal(true);
    // A close box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Taken once at construction, so the hand-over must already say whether the line is being
    // added or changed.
    m_storedLine = !handover().addmode21;
    QLabel* heading = screenHeading(windowTitle(), this);
    m_title = new QLabel(this);
    m_title->setObjectName(lotS("lblPrdMarka"));
    m_grid = new mygrid(lotS("grdPcs"), this);
    m_grid->setRowSource(invshowgdprdadd::kScratch, fields());
    m_grid->cols = 5;
    m_grid->colsheading = lotS("Lot No,Pcs No.,Pcs,Meter,TP Count");
    m_grid->colswidth = lotS("100,100,100,100,100");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    // Meter is not among the columns checked for a unit challan, so it cannot be typed there.
    if (stock == Stock::UnitChallan) m_grid->setColumnReadOnly(3);
    connect(m_grid, &mygrid::cellEdited, this, [this](int row, int col) {
        // The move back to the refused cell waits for the event loop, so it comes after the grid
        // has finished with the edit; with the dialog as context it is dropped if the dialog is
        // gone by then.
        if (!cellChanged(row, col)) QTimer::singleShot(0, this, [this, row, col] { m_grid->setCurrentCell(row, col); });
    });
    // Esc closes whichever control has the focus.
    m_grid->installEventFilter(this);
    QVBoxLayout* body = headedBody(this, heading);
    body->addWidget(m_title);
    body->addWidget(m_grid, 1);
    resize(560, 460);
}

invmtr_lotissueadd_gd::~invmtr_lotissueadd_gd()
{
    // Only a despatch opens this set, in Load, so only a despatch closes it.
    if (m_stock == Stock::Despatch) unUSE(kReceived);
}

// Escape is consumed here and does not reach the grid. Rejecting rolls nothing back: values
// already accepted stay in the scratch set.
bool invmtr_lotissueadd_gd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool invmtr_lotissueadd_gd::Load()
{
    const HandOver& h = handover();
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString prd = c->scalar(QStringLiteral("SELECT name FROM mprd WHERE id = %1").arg(idText(h.id_mprd21.toLongLong()))).toString().trimmed();
    const QString marka = c->scalar(QStringLiteral("SELECT name FROM mmarka WHERE id = %1").arg(idText(h.id_mmarka21.toLongLong()))).toString().trimmed();
    m_title->setText(prd + QStringLiteral(" , ") + marka);
    ResultSet* t = list();
    if (!t) return false;
    // A unit challan reads no received pieces ahead; it only gathers the keys that unitIssueLeave
    // gets at each edit.
    if (m_stock == Stock::UnitChallan) {
        m_where.product = h.id_mprd21.toLongLong();
        m_where.marka = h.id_mmarka21.toLongLong();
        m_where.party = h.id_mas21.toLongLong();
        m_where.unit = h.id_munit21;
        m_where.date = h.date21;
        // No line is named while adding, and a negative number counts as none: when changing,
        // euid21 of -99 gives 0 and 512 gives 512.
        m_where.leaveOutLine = h.addmode21 ? 0 : std::max<qint64>(0, h.euid21);
        return true;
    }
    // The received pieces of the reports the list draws on.
    QSet<qint64> reports;
    // Set rows count from 1. A set of numbers keeps each report once, so rows of reports 7, 7 and
    // 9 ask the server for two.
    for (int i = 1; i <= t->rowCount(); ++i) reports.insert(t->valueAt(i, lotS("uid_rptuid")).toLongLong());
    if (!creatCursor(kReceived, lotS("tpurll"))) return false;
    QStringList ids;
    for (qint64 r : std::as_const(reports)) ids << idText(r);
    // An empty IN () is not valid SQL. The received set is already created at this point, so later
    // look-ups simply find no piece.
    if (ids.isEmpty()) return true;
    ResultSet* pieces = rs(kReceived);
    const QString sql = QStringLiteral("SELECT eruid, uid_rptuid, pcsno, pcs, pcsr, meter, meterr FROM tpurll WHERE uid_rptuid IN (%1)")
                            .arg(ids.join(u','));
    // The column numbers follow the SELECT list, so a change to one needs the other; a negative
    // result means the query failed.
    if (c->forEachRow(sql, [&](const RawRow& w) {
            pieces->append({{lotS("eruid"), QVariant(w.integer(0))}, {lotS("uid_rptuid"), QVariant(w.integer(1))}, {lotS("pcsno"), QVariant::fromValue(w.decimal(2))},
                            {lotS("pcs"), QVariant::fromValue(w.decimal(3))}, {lotS("pcsr"), QVariant::fromValue(w.decimal(4))},
                            {lotS("meter"), QVariant::fromValue(w.decimal(5))}, {lotS("meterr"), QVariant::fromValue(w.decimal(6))}});
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    return true;
}

// Takes a row number from 1; a missing set or a number out of range gives a default piece. The
// old_pcs and old_meter columns are optional and keep their defaults when the set lacks them.
IssuedPiece invmtr_lotissueadd_gd::rowAt(int recno) const
{
    IssuedPiece p;
    ResultSet* t = list();
    if (!t || recno < 1 || recno > t->rowCount()) return p;
    const auto has = [t](const char* col) { return t->hasColumn(lotS(col)); };
    p.eruid = t->valueAt(recno, lotS("eruid")).toLongLong();
    p.oldEruid = t->valueAt(recno, lotS("old_eruid")).toLongLong();
    if (has("old_pcs")) p.oldPcs = decimalOf(t->valueAt(recno, lotS("old_pcs")));
    if (has("old_meter")) p.oldMeter = decimalOf(t->valueAt(recno, lotS("old_meter")));
    p.rptuid = t->valueAt(recno, lotS("uid_rptuid")).toLongLong();
    p.eruidRec = t->valueAt(recno, lotS("eruid_rec")).toLongLong();
    p.pcsno = decimalOf(t->valueAt(recno, lotS("pcsno")));
    p.pcs = decimalOf(t->valueAt(recno, lotS("pcs")));
    p.meter = decimalOf(t->valueAt(recno, lotS("meter")));
    p.lotno = t->valueAt(recno, lotS("lotno")).toString().trimmed();
    return p;
}

QString invmtr_lotissueadd_gd::despatchCell(int col, IssuedPiece& p) const
{
    // The received piece of the row's report and number, as read when the grid opened.
    ReceivedPiece found;
    bool has = false;
    if (ResultSet* r = rs(kReceived))
        for (int i = 1; i <= r->rowCount() && !has; ++i)
            if (r->valueAt(i, lotS("uid_rptuid")).toLongLong() == p.rptuid && decimalOf(r->valueAt(i, lotS("pcsno"))) == p.pcsno) {
                // These values follow the member order of ReceivedPiece, not the query's: both
                // issue figures first, then pcsr and meterr.
                found = {r->valueAt(i, lotS("eruid")).toLongLong(), decimalOf(r->valueAt(i, lotS("pcs"))), decimalOf(r->valueAt(i, lotS("meter"))),
                         decimalOf(r->valueAt(i, lotS("pcsr"))), decimalOf(r->valueAt(i, lotS("meterr")))};
                has = true;
            }
    // Indexed by grid column. Entry 0 is only a filler, since cellChanged lets through columns 1
    // to 3 alone.
    static const IssueCell cells[] = {IssueCell::PieceNo, IssueCell::PieceNo, IssueCell::Pieces, IssueCell::Meter};
    return issueCell(cells[col], p, has ? &found : nullptr, m_storedLine);
}

// The typed value is already in the set when this runs, as the row is read back from there. True
// means accepted, which includes columns that have no check; false sends the cursor back to the
// cell.
bool invmtr_lotissueadd_gd::cellChanged(int row, int col)
{
    const int recno = row + 1;
    ResultSet* t = list();
    // The despatch grid checks Pcs No., Pcs and Meter; the unit challan grid Pcs No. and Pcs.
    const int last = m_stock == Stock::Despatch ? 3 : 2;
    if (!t || col < 1 || col > last) return true;
    IssuedPiece p = rowAt(recno);
    // One piece, one row: a second row of it would be counted on the piece's balance again.
    QVector<IssuedPiece> rows;
    for (int i = 1; i <= t->rowCount(); ++i) rows << rowAt(i);
    // The duplicate test comes first and, when it hits, neither stock rule runs. It takes the row
    // from 0, matching the list: grid row 2 is record 3 and rows[2].
    const QString refusal = pieceInAnotherRow(rows, p, row) >= 0 ? QString::fromLatin1(kPieceInAnotherRow)
                            : m_stock == Stock::Despatch       ? despatchCell(col, p)
                                                               : unitIssueLeave(Connection::get(ctx().compcn), m_where, p);
    // setValue names no row and writes to the current one, so the set must stand on the edited
    // record before the figures are stored.
    t->go(recno);
    if (!refusal.isEmpty()) {
        // The value typed stays; the opening window's re-check catches a row left so.
        msg::show({refusal, msg::kError, msg::Icon::Error});
        return false;
    }
    // The rule receives the piece by reference and may change its figures, so pieces and meters
    // are both written back whichever cell was edited, and the requery shows them.
    t->setValue(lotS("pcs"), QVariant::fromValue(p.pcs));
    t->setValue(lotS("meter"), QVariant::fromValue(p.meter));
    if (m_stock == Stock::Despatch) t->setValue(lotS("eruid_rec"), p.eruidRec);
    m_grid->requery();
    return true;
}

void registerInvmtrLotIssue()
{
    // Load runs before the dialog is handed out; when it fails the dialog is destroyed and the
    // caller gets null.
    registerScreen(invshowgdprdadd::kLotIssue, []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invmtr_lotissueadd_gd>();
        if (!s->Load()) return nullptr;
        return s;
    });
    registerScreen(invmtr_lotissueadd_gd::kUnitChallan, []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invmtr_lotissueadd_gd>(invmtr_lotissueadd_gd::Stock::UnitChallan);
        if (!s->Load()) return nullptr;
        return s;
    });
}
