/*
 * Keeps the opening bills of one account in one branch, switching between browsing, adding and
 * editing. The rows live in a named result set that loadList fills; the list shows them, and
 * rowChanged copies the chosen row into the boxes. Adding or editing unlocks the boxes, saveBill
 * checks them and passes the bill on for storing, and after a save or a delete the set is read
 * again instead of being patched. Leaving goes through exitScreen, which posts the opening and
 * then closes. The account is read once at construction, so the hand-over must hold it before the
 * window is built.
 */
#include "accbillopdue.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "masterbase.h"
#include "msg.h"
#include "numbers.h"
#include "opening.h"
#include "resultset.h"
#include "screenlook.h"
#include "tempfiles.h"
#include "txt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The methods find the bills by this name and share its record position, so a method must go to
// the row it needs before it reads a column.
const QString kList = QStringLiteral("tmpoutlst");
const QString kAgents = QStringLiteral("billopagt");

// Read from the context at each call; a blank or non-numeric code gives 0.
qint64 branchId() { return ctx().branchcode.trimmed().toLongLong(); }

} // namespace

accbillopdue::accbillopdue(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accbillopdue"));
    setWindowTitle(QStringLiteral("Bill to Bill Opening Balance"));
    plainModalScreen(this);
    m_account = handover().mas21.toLongLong();

    m_list = columnList(this, QStringLiteral("120,100,100,20,95,95,95"),
                        QStringLiteral("B.N.,Date,Amount,C/D,Disc,Intr,TDS"));
    m_list->setMinimumSize(660, 300);
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { rowChanged(); });

    m_bn = new txt(QStringLiteral("txtbn"), this);
    m_bn->setMaxLength(20);
    m_date = new txt(QStringLiteral("txtbndt"), this, txt::Type::Date);
    m_date->datecheck = false;     // opening bills are of earlier years
    m_amt = new txt(QStringLiteral("txtamt"), this, txt::Type::Number);
    m_amt->setDecimals(2);
    numberMask(m_amt, 8, 2);
    m_cd = new txt(QStringLiteral("txtcd"), this);
    m_cd->setMaxLength(1);
    m_cd->setFixedWidth(40);
    // A wrong side brings the focus back to this box. Browse mode is exempt, because the box is
    // disabled there and could not take the focus.
    m_cd->onLostevent = [this] {
        if (m_mode != Mode::Browse && !cdValid()) m_cd->setFocus(Qt::OtherFocusReason);
    };
    m_agent = entryLookup(this, QStringLiteral("lstagent"), kAgents, QStringLiteral("SELECT name, id FROM magt ORDER BY name, id"),
                          {}, 1, QStringLiteral("300"));
    m_agent->lostwidth = m_agent->getwidth = 320;
    m_agent->getheight = 200;
    m_agent->setMinimumSize(320, 24);

    m_total = new QLineEdit(this);
    m_total->setObjectName(QStringLiteral("txttotal"));
    m_total->setReadOnly(true);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setAlignment(Qt::AlignRight);
    m_total->setFixedWidth(120);

    auto* fields = new QGridLayout;
    int row = 0;
    auto field = [&](const char* name, const QString& caption, QWidget* w) {
        fields->addWidget(new lbl(QString::fromLatin1(name), this, caption), row, 0);
        fields->addWidget(w, row++, 1, Qt::AlignLeft);
    };
    field("lblbn", QStringLiteral("Bill No"), m_bn);
    field("lblbndt", QStringLiteral("Bill Date"), m_date);
    field("lblamt", QStringLiteral("Bill Amount"), m_amt);
    field("lblcd", QStringLiteral("C/D"), m_cd);
    field("lblagent", QStringLiteral("Agt/S.Man"), m_agent);
    fields->setColumnStretch(2, 1);

    auto button = [this](const char* name, const QString& caption, auto fn) {
        auto* b = new btn(QString::fromLatin1(name), this, caption);
        // Push buttons in a QDialog are auto-default, so without this Enter in one of the boxes
        // could press one of them.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        connect(b, &QPushButton::clicked, this, fn);
        return b;
    };
    m_add = button("cmdadd", QStringLiteral("Add (F2)"), [this] { addBill(); });
    m_edit = button("cmdedit", QStringLiteral("Edit (F3)"), [this] { editBill(); });
    m_del = button("cmddel", QStringLiteral("Del (F4)"), [this] { deleteBill(); });
    m_save = button("cmdsave", QStringLiteral("&Save"), [this] { saveBill(); });
    m_cancel = button("cmdcancel", QStringLiteral("&Cancel"), [this] { cancelBill(); });
    m_exit = button("cmdexit", QStringLiteral("E&xit"), [this] { exitScreen(); });
    // These keys do not depend on the buttons being enabled. The mode test at the top of each
    // command is what stops F4 from deleting a bill in the middle of an edit.
    const std::pair<Qt::Key, void (accbillopdue::*)()> keys[] = {
        {Qt::Key_F2, &accbillopdue::addBill}, {Qt::Key_F3, &accbillopdue::editBill}, {Qt::Key_F4, &accbillopdue::deleteBill}};
    for (const auto& [key, fn] : keys)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, fn);

    // The total stands under the amount column.
    m_total->setFixedWidth(100);
    auto* totalsLabel = new lbl(QStringLiteral("lbltotals"), this, QStringLiteral("Totals:"));
    totalsLabel->setFixedWidth(224);
    totalsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totals = new QHBoxLayout;
    totals->setSpacing(4);
    totals->addWidget(totalsLabel);
    totals->addWidget(m_total);
    totals->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_del, m_save, m_cancel, m_exit}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 12);
    body->addWidget(m_list, 1);
    body->addLayout(totals);
    body->addLayout(fields);
    body->addLayout(buttons);

    // The caption names the party.
    QLabel* heading = screenHeading(windowTitle(), this);
    qint64 agent = 0;
    // Only the caption and the proposed agent come from this query. When it fails or finds no row,
    // the plain title stays and no agent is proposed.
    Connection* c = Connection::get(ctx().compcn);
    if (c && c->query(QStringLiteral("SELECT name, add1, city, id_magt FROM mas WHERE id = %1")
                          .arg(idText(m_account)),
                      QStringLiteral("billopmas")) >= 0) {
        if (ResultSet* r = rs(QStringLiteral("billopmas")); r && r->first()) {
            setWindowTitle(QStringLiteral("BILL TO BILL OPENING BALANCE OF:  PARTY :%1,%2,%3")
                               .arg(r->text(QStringLiteral("name")).trimmed(), r->text(QStringLiteral("add1")).trimmed(),
                                    r->text(QStringLiteral("city")).trimmed()));
            agent = r->integer(QStringLiteral("id_magt"));
        }
        unUSE(QStringLiteral("billopmas"));
    }
    heading->setText(windowTitle());
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(heading);
    main->addLayout(body);

    // The boxes take their stored look now, so the browse mode's disabling is not undone when
    // they are first shown.
    for (txt* t : {m_bn, m_date, m_amt, m_cd}) t->init();
    m_agent->init();
    // The party's agent must be set before loadList, which selects the last bill and puts that
    // bill's own agent in its place when it has one.
    if (agent) m_agent->setSeleval(agent);
    setMode(Mode::Browse);
    loadList();
}

accbillopdue::~accbillopdue()
{
    // Covers a window that is destroyed without having gone through exitScreen, which releases the
    // set itself.
    unUSE(kList);
}

qint64 accbillopdue::agentId()
{
    return lookupId(m_agent);
}

int accbillopdue::rowCount() const
{
    ResultSet* r = rs(kList);
    return r ? r->rowCount() : 0;
}

// Called at opening and after each save or delete. It also refills the boxes through chooseRow, so
// a caller that wants them empty has to clear them afterwards.
void accbillopdue::loadList()
{
    if (readOpeningBills(m_account, branchId(), kList) < 0) {
        companyFailure();
    }
    showRows(m_list->list1(), kList, 7);
    ResultSet* r = rs(kList);
    // Adds up amt as it stands, not the absamt shown in the amount box, so bills of opposite signs
    // offset each other: 500 and -200 give 300.
    Decimal total;
    if (r->hasColumn(QStringLiteral("amt")))
        for (int i = 1; i <= r->rowCount(); ++i) {
            r->go(i);
            total += r->num(QStringLiteral("amt"));
        }
    m_total->setText(tn(total, 14, 2));
    // With no bills this passes -1, which chooseRow refuses, and the boxes are left as they were.
    chooseRow(rowCount() - 1);
}

bool accbillopdue::chooseRow(int row)
{
    if (row < 0 || row >= rowCount()) return false;
    m_list->list1()->setCurrentRow(row);
    // Called directly, so that the boxes are filled even if setting the row from code raises no
    // change signal.
    rowChanged();
    return true;
}

void accbillopdue::rowChanged()
{
    ResultSet* r = rs(kList);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return;
    // List rows count from 0 and records from 1, so list row 0 is record 1.
    r->go(row + 1);
    m_bn->setText(r->text(QStringLiteral("bn")).trimmed());
    m_date->setValue(r->date(QStringLiteral("bndt")));
    m_amt->setValue(QVariant::fromValue(r->num(QStringLiteral("absamt"))));
    m_cd->setText(r->text(QStringLiteral("cd")).trimmed());
    if (const qint64 agent = r->integer(QStringLiteral("id_magt"))) m_agent->setSeleval(agent);
}

// The two groups of widgets are switched in opposite directions. While a bill is being entered the
// list is locked as well, so the user cannot pick another row and overwrite what was typed.
void accbillopdue::setMode(Mode m)
{
    m_mode = m;
    const bool browse = m == Mode::Browse;
    for (QWidget* w : {static_cast<QWidget*>(m_bn), static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_amt),
                       static_cast<QWidget*>(m_cd), static_cast<QWidget*>(m_agent), static_cast<QWidget*>(m_save),
                       static_cast<QWidget*>(m_cancel)})
        w->setEnabled(!browse);
    for (QWidget* w : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_del),
                       static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_exit)})
        w->setEnabled(browse);
}

void accbillopdue::addBill()
{
    if (m_mode != Mode::Browse) return;
    // The mode comes first, because a disabled box cannot take the focus. C/D and the agent are
    // not cleared, so the new bill starts with those of the bill last shown.
    setMode(Mode::Add);
    m_bn->clear();
    m_date->setValue(QDate());
    m_amt->setValue(QVariant::fromValue(Decimal()));
    m_bn->setFocus(Qt::OtherFocusReason);
}

void accbillopdue::editBill()
{
    if (m_mode != Mode::Browse || m_list->list1()->currentRow() < 0 || rowCount() == 0) return;
    ResultSet* r = rs(kList);
    r->go(m_list->list1()->currentRow() + 1);
    // Number and date together tell saveOpeningBill which bill is replaced. They are taken from
    // the record before the boxes open, since the user may change both.
    m_oldBn = r->text(QStringLiteral("bn")).trimmed();
    m_oldDate = r->date(QStringLiteral("bndt"));
    setMode(Mode::Edit);
    m_bn->setFocus(Qt::OtherFocusReason);
}

// The comparison is exact after trimming: a blank or a small c is refused, with the message shown
// here. Moving the focus is left to the caller.
bool accbillopdue::cdValid()
{
    const QString cd = m_cd->text().trimmed();
    if (cd == u"C" || cd == u"D") return true;
    msg::error(QStringLiteral("Only C or D Allowed,C=Credit,D=Debit"));
    return false;
}

// Checks side, date and amount in that order and stops at the first failure with the focus on the
// box concerned. A refusal or a server failure keeps the mode and the typed values, so the user
// can correct them and save again.
bool accbillopdue::saveBill()
{
    if (m_mode == Mode::Browse) return false;
    if (!cdValid()) {
        m_cd->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Credit is stored positive and debit negative: 250 with D becomes -250, with C it stays 250.
    const Decimal sign = Decimal(m_cd->text().trimmed() == u"D" ? -1 : 1);
    const Decimal amount = m_amt->value().value<Decimal>() * sign;
    // An unreadable date is turned into a null one, so it is refused by the same test as a blank
    // date.
    const QDate date = m_date->hasInvalidDate() ? QDate() : m_date->value().toDate();
    if (!date.isValid()) {
        msg::error(QStringLiteral("Blank Date not allowed"));
        m_date->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (amount.isZero()) {
        msg::error(QStringLiteral("Zero Amount Cant Save"), QStringLiteral("ZAV::Error"));
        m_amt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const OpeningBill bill{m_bn->text().trimmed(), date, date, amount, agentId()};
    // Stays empty for a new bill; a value here marks the save as a replacement.
    std::optional<ReplacedBill> old;
    if (m_mode == Mode::Edit) old = ReplacedBill{m_oldBn, m_oldDate};
    const OpeningResult r = saveOpeningBill(m_account, branchId(), bill, old);
    if (!r.ok) {
        serverFailure(r.error);
        return false;
    }
    const Mode was = m_mode;
    loadList();
    // Must follow loadList, which has just filled the boxes from the last row. In Add mode they
    // are emptied again and the mode stays, ready for the next bill; after an edit the window goes
    // back to browsing.
    if (was == Mode::Add) {
        m_bn->clear();
        m_date->setValue(QDate());
        m_amt->setValue(QVariant::fromValue(Decimal()));
        m_bn->setFocus(Qt::OtherFocusReason);
    } else {
        cancelBill();
    }
    return true;
}

void accbillopdue::cancelBill()
{
    // Enables the list first, as it could not take the focus while disabled.
    setMode(Mode::Browse);
    m_list->list1()->setFocus(Qt::OtherFocusReason);
}

void accbillopdue::deleteBill()
{
    if (m_mode != Mode::Browse || rowCount() == 0 || m_list->list1()->currentRow() < 0) return;
    if (!msg::confirm(QStringLiteral("Are you sure to delete"), msg::kError, true)) return;
    ResultSet* r = rs(kList);
    r->go(m_list->list1()->currentRow() + 1);
    const OpeningResult res = deleteOpeningBill(m_account, branchId(), r->text(QStringLiteral("bn")).trimmed(),
                                                r->date(QStringLiteral("bndt")));
    if (!res.ok) serverFailure(res.error);
    // The list is read again even after a failed delete, so it shows what is stored. loadList
    // selects the last row; the next call moves to the first, or does nothing when no bill is
    // left.
    loadList();
    chooseRow(0);
    m_list->list1()->setFocus(Qt::OtherFocusReason);
}

void accbillopdue::exitScreen()
{
    if (m_mode != Mode::Browse || m_closing) return;
    // Stops a second call, for instance while a failure message is open, from posting again.
    m_closing = true;
    const OpeningResult r = postOpening(m_account, branchId());
    if (!r.ok) serverFailure(r.error);
    unUSE(kList);
    // The base version is named on purpose: this class's own reject() leads back here and would
    // end at the m_closing test without closing.
    QDialog::reject();
}

// QDialog also sends the title bar's close button here, so during Add or Edit that does not close
// the window either.
void accbillopdue::reject()
{
    // Esc leaves as Exit does, and only while browsing.
    exitScreen();
}
