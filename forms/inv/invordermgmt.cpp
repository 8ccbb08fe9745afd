/*
 * Puts an order or packing slip into one of three states, or takes it out again. Load() must run
 * first: it reads the hand-over, checks the book's tables and sets up the buttons either for
 * undoing the present state or for choosing a new one. press() undoes at once after a question,
 * but a new state is only noted in m_todo and waits for the date and save(). Both ways meet in
 * change(), which sends the request to changeOrderState(). The dialog can be left only after
 * m_closing is set, which Exit and a successful change do.
 */
#include "invordermgmt.h"

#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "orderstates.h"
#include "screens.h"
#include "txt.h"
#include "voucherfamily.h"
#include "dates.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOrderConfirmTitle = QStringLiteral("ZAV::Confirm");

bool askOrder(const QString& text) { return msg::confirm(text, kOrderConfirmTitle, true, msg::Icon::Warning); }

// autoDefault is switched off so that Enter in the date box does not press one of these buttons.
QPushButton* orderButton(const char* object, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(object));
    b->setAutoDefault(false);
    return b;
}

} // namespace

invordermgmt::invordermgmt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invordermgmt"));
    setWindowTitle(QStringLiteral("Order Management"));
    // No close box: "Exit" or the end of an action closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    cmdCancel = orderButton("cmdCancel", "Cancel Order", this);
    cmdSettle = orderButton("cmdSettle", "Settle Order", this);
    cmdHold = orderButton("cmdHold", "Hold the Order", this);
    contDate = new QFrame(this);
    contDate->setObjectName(QStringLiteral("contDate"));
    contDate->setFrameShape(QFrame::StyledPanel);
    date = new txt(QStringLiteral("date"), contDate, txt::Type::Date);
    date->datecheck = false;
    auto* dateLabel = new lbl(QStringLiteral("Label1"), contDate, QStringLiteral("Date"));
    lblCap = new lbl(QStringLiteral("lblCap"), contDate, QString());
    cmdSave = orderButton("cmdSave", "Save", contDate);
    cmdExit = orderButton("cmdExit", "Exit", this);

    auto* frame = new QGridLayout(contDate);
    frame->addWidget(lblCap, 0, 0, 1, 2);
    frame->addWidget(dateLabel, 1, 0);
    frame->addWidget(date, 1, 1);
    frame->addWidget(cmdSave, 2, 1);
    // Room for the date box's Setup button beside it.
    date->setFixedWidth(100);
    frame->setColumnMinimumWidth(2, txtbtn::room(date->font()) + 4);
    frame->setColumnStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdCancel, cmdSettle, cmdHold}) {
        b->setMinimumWidth(130);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(buttons);
    row->addWidget(contDate);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(cmdExit, 0, Qt::AlignRight);

    // The numbers 1, 2 and 3 are the action codes used throughout, and change() casts them to
    // OrderState, so they must stay equal to that enum's values.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { press(1); });
    connect(cmdSettle, &QPushButton::clicked, this, [this] { press(2); });
    connect(cmdHold, &QPushButton::clicked, this, [this] { press(3); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_closing = true;
        QDialog::reject();
    });
}

// False means the dialog must not be shown, and the registered factory then returns null. The
// marks are those handed over by the caller; they are not read again from the tables.
bool invordermgmt::Load()
{
    const HandOver& h = handover();
    m_invuid = h.uid21;
    m_iscanceled = h.iscancel21 == 1;
    m_issettled = h.issettle21 == 1;
    m_ishold = h.isHold21 == 1;
    const FamilyLoad f = loadVoucherFamily(h.bksub, h.bkcode21.toLongLong(), FamilyScreen::List);
    m_h = f.family.invflh;
    m_l = f.family.invfll;
    // Header and lines must be a matching pair: tpzrh with tpzrl, or topenh with topenl. When the
    // family itself failed to load, its own error is shown instead.
    if (!f.ok || !((m_h == u"tpzrh" && m_l == u"tpzrl") || (m_h == u"topenh" && m_l == u"topenl"))) {
        msg::error(f.ok ? QStringLiteral("Orders are managed on order and packing-slip books only") : f.error);
        return false;
    }
    date->setValue(today());
    // If several marks are set, the first in the order cancel, settle, hold counts. An order both
    // cancelled and on hold offers just Un Cancel.
    QPushButton* undo = m_iscanceled ? cmdCancel : m_issettled ? cmdSettle : m_ishold ? cmdHold : nullptr;
    if (undo) {
        contDate->hide();
        if (m_iscanceled) cmdCancel->setText(QStringLiteral("Un Cancel"));
        else if (m_issettled) cmdSettle->setText(QStringLiteral("Un Settle"));
        else cmdHold->setText(QStringLiteral("Release Hold"));
        for (QPushButton* b : {cmdCancel, cmdSettle, cmdHold}) b->setEnabled(b == undo);
    } else {
        // The date frame stays visible but locked until press() has chosen an action.
        contDate->setEnabled(false);
    }
    lblCap->setText(QString());
    return true;
}

void invordermgmt::press(int action)
{
    // The pressed button is an undo when it belongs to a state the voucher is in: press(3) on a
    // held order asks, then calls change(3, false).
    const bool undo = (action == 1 && m_iscanceled) || (action == 2 && m_issettled) || (action == 3 && m_ishold);
    if (undo) {
        const char* text = action == 1 ? "Are you sure to Recall this Order"
                           : action == 2 ? "Are you sure to Unsettle this Order"
                                         : "Are you sure to Release Hold this Order";
        if (askOrder(QString::fromLatin1(text)) && change(action, false)) {
            m_closing = true;
            accept();
        }
        return;
    }
    // A voucher that has a state takes no new one before that is undone. Once an action is chosen,
    // pressing again does nothing, and Exit is the way to drop the choice.
    if (m_iscanceled || m_issettled || m_ishold || m_todo != 0) return;
    m_todo = action;
    for (QPushButton* b : {cmdCancel, cmdSettle, cmdHold}) b->setEnabled(false);
    (action == 1 ? cmdCancel : action == 2 ? cmdSettle : cmdHold)->setEnabled(true);
    contDate->setEnabled(true);
    lblCap->setText(QString::fromLatin1(action == 1 ? "Cancel" : action == 2 ? "Settle" : "Hold "));
    date->setFocus();
}

// Does nothing before an action is chosen. If the question is declined or the change fails, the
// dialog stays open with the action still chosen.
bool invordermgmt::save()
{
    if (m_todo == 0) return false;
    const char* text = m_todo == 1 ? "Are you sure to Cancel this Order"
                       : m_todo == 2 ? "Are you sure to Settle this Order"
                                     : "Are you sure to Hold this Order";
    if (!askOrder(QString::fromLatin1(text))) return false;
    if (!change(m_todo, true)) return false;
    m_closing = true;
    accept();
    return true;
}

// Sends one state change for header and lines, and shows the error itself, so callers only need
// the result.
bool invordermgmt::change(int action, bool set)
{
    OrderStateChange c;
    c.header = m_h;
    c.lines = m_l;
    c.uid = m_invuid;
    c.state = OrderState(action);
    c.set = set;
    c.date = date->value().toDate();
    // Only setting a state needs a valid date. An undo passes on whatever the hidden box holds,
    // which is the day Load() put there.
    if (set && !c.date.isValid()) {
        msg::error(QStringLiteral("Enter the date"));
        date->setFocus();
        return false;
    }
    QString error;
    if (changeOrderState(c, &error)) return true;
    msg::error(error, msg::kServerError);
    return false;
}

// Exit calls QDialog::reject() by its full name after setting m_closing, so it does not depend on
// this override.
void invordermgmt::reject()
{
    // Esc and the frame do not close it; "Exit" does.
    if (m_closing) QDialog::reject();
}

// The same flag guards closing by the window system; it has to be set before accept() or reject()
// is called.
void invordermgmt::closeEvent(QCloseEvent* e)
{
    if (m_closing) e->accept();
    else e->ignore();
}

void registerOrderManagementScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invordermgmt"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invordermgmt>();
        if (!s->Load()) return nullptr;
        return s;
    });
}
