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
ResultSet* list() { return rs(invshowgdprdadd::kScratch); }

} // namespace

const QStringList& invmtr_lotissueadd_gd::fields()
{
    static const QStringList f{lotS("lotno"), lotS("pcsno"), lotS("pcs"), lotS("meter"), lotS("tpcount")};
    return f;
}

invmtr_lotissueadd_gd::invmtr_lotissueadd_gd(QWidget* parent) : QDialog(parent)
{
    setObjectName(lotS("invmtr_lotissueadd_gd"));
    setWindowTitle(lotS("Lot/PCS No Wise Issue Detail"));
    plainModalScreen(this);
    m_storedLine = !handover().addmode21;
    m_title = screenHeading(windowTitle(), this);
    m_grid = new mygrid(lotS("grdPcs"), this);
    m_grid->setRowSource(invshowgdprdadd::kScratch, fields());
    m_grid->cols = 5;
    m_grid->colsheading = lotS("Lot No,Pcs No.,Pcs,Meter,TP Count");
    m_grid->colswidth = lotS("100,100,100,100,100");
    m_grid->my_init();
    m_grid->setEditable(true);
    m_grid->setColumnReadOnly(0);
    connect(m_grid, &mygrid::cellMoved, this, [this](int row, int) { keepRow(row + 1); });
    connect(m_grid, &mygrid::cellEdited, this, [this](int row, int col) {
        if (!cellChanged(row, col)) QTimer::singleShot(0, this, [this, row, col] { m_grid->setCurrentCell(row, col); });
    });
    QVBoxLayout* body = headedBody(this, m_title);
    body->addWidget(m_grid, 1);
    resize(560, 460);
}

invmtr_lotissueadd_gd::~invmtr_lotissueadd_gd() { unUSE(kReceived); }

bool invmtr_lotissueadd_gd::Load()
{
    const HandOver& h = handover();
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString prd = c->scalar(QStringLiteral("SELECT name FROM mprd WHERE id = %1").arg(idText(h.id_mprd21.toLongLong()))).toString().trimmed();
    const QString marka = c->scalar(QStringLiteral("SELECT name FROM mmarka WHERE id = %1").arg(idText(h.id_mmarka21.toLongLong()))).toString().trimmed();
    m_title->setText(QStringLiteral("%1   Product : %2   Marka : %3").arg(windowTitle(), prd, marka));
    // The received pieces of the reports the list draws on.
    QSet<qint64> reports;
    ResultSet* t = list();
    if (!t) return false;
    for (int i = 1; i <= t->rowCount(); ++i) reports.insert(t->valueAt(i, lotS("uid_rptuid")).toLongLong());
    if (!creatCursor(kReceived, lotS("tpurll"))) return false;
    QStringList ids;
    for (qint64 r : std::as_const(reports)) ids << idText(r);
    if (ids.isEmpty()) return true;
    ResultSet* pieces = rs(kReceived);
    const QString sql = QStringLiteral("SELECT eruid, uid_rptuid, pcsno, pcs, pcsr, meter, meterr FROM tpurll WHERE uid_rptuid IN (%1)")
                            .arg(ids.join(u','));
    if (c->forEachRow(sql, [&](const RawRow& w) {
            pieces->append({{lotS("eruid"), QVariant(w.integer(0))}, {lotS("uid_rptuid"), QVariant(w.integer(1))}, {lotS("pcsno"), QVariant::fromValue(w.decimal(2))},
                            {lotS("pcs"), QVariant::fromValue(w.decimal(3))}, {lotS("pcsr"), QVariant::fromValue(w.decimal(4))},
                            {lotS("meter"), QVariant::fromValue(w.decimal(5))}, {lotS("meterr"), QVariant::fromValue(w.decimal(6))}});
        }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    keepRow(1);
    return true;
}

IssuedPiece invmtr_lotissueadd_gd::rowAt(int recno) const
{
    IssuedPiece p;
    ResultSet* t = list();
    if (!t || recno < 1 || recno > t->rowCount()) return p;
    p.eruid = t->valueAt(recno, lotS("eruid")).toLongLong();
    p.oldEruid = t->valueAt(recno, lotS("old_eruid")).toLongLong();
    p.oldPcs = decimalOf(t->valueAt(recno, lotS("old_pcs")));
    p.oldMeter = decimalOf(t->valueAt(recno, lotS("old_meter")));
    p.rptuid = t->valueAt(recno, lotS("uid_rptuid")).toLongLong();
    p.eruidRec = t->valueAt(recno, lotS("eruid_rec")).toLongLong();
    p.pcsno = decimalOf(t->valueAt(recno, lotS("pcsno")));
    p.pcs = decimalOf(t->valueAt(recno, lotS("pcs")));
    p.meter = decimalOf(t->valueAt(recno, lotS("meter")));
    return p;
}

void invmtr_lotissueadd_gd::keepRow(int recno)
{
    m_before = rowAt(recno);
    m_beforeRow = recno;
}

bool invmtr_lotissueadd_gd::cellChanged(int row, int col)
{
    const int recno = row + 1;
    ResultSet* t = list();
    if (!t || col < 1 || col > 3) {
        keepRow(recno);
        return true;
    }
    IssuedPiece p = rowAt(recno);
    // The received piece of the row's report and number, as read when the grid opened.
    ReceivedPiece found;
    bool has = false;
    if (ResultSet* r = rs(kReceived))
        for (int i = 1; i <= r->rowCount() && !has; ++i)
            if (r->valueAt(i, lotS("uid_rptuid")).toLongLong() == p.rptuid && decimalOf(r->valueAt(i, lotS("pcsno"))) == p.pcsno) {
                found = {r->valueAt(i, lotS("eruid")).toLongLong(), decimalOf(r->valueAt(i, lotS("pcs"))), decimalOf(r->valueAt(i, lotS("meter"))),
                         decimalOf(r->valueAt(i, lotS("pcsr"))), decimalOf(r->valueAt(i, lotS("meterr")))};
                has = true;
            }
    static const IssueCell cells[] = {IssueCell::PieceNo, IssueCell::PieceNo, IssueCell::Pieces, IssueCell::Meter};
    const QString refusal = issueCell(cells[col], p, has ? &found : nullptr, m_storedLine);
    t->go(recno);
    if (!refusal.isEmpty()) {
        // The row as it was before the edit.
        const IssuedPiece& was = m_beforeRow == recno ? m_before : p;
        t->setValue(lotS("pcsno"), QVariant::fromValue(was.pcsno));
        t->setValue(lotS("pcs"), QVariant::fromValue(was.pcs));
        t->setValue(lotS("meter"), QVariant::fromValue(was.meter));
        m_grid->requery();
        msg::show({refusal, msg::kError, msg::Icon::Error});
        return false;
    }
    t->setValue(lotS("pcs"), QVariant::fromValue(p.pcs));
    t->setValue(lotS("meter"), QVariant::fromValue(p.meter));
    t->setValue(lotS("eruid_rec"), p.eruidRec);
    m_grid->requery();
    keepRow(recno);
    return true;
}

void registerInvmtrLotIssue()
{
    registerScreen(invshowgdprdadd::kLotIssue, []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invmtr_lotissueadd_gd>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
