/*
 * Shows a party's open bills with their age and balance, reports which credit limits are exceeded
 * and lets a user grant an extension against a reference. load() must run before the dialog is
 * shown, since it fills the grid, the label and the result that decides whether extending is
 * offered. extend() only marks that result in memory; the caller reads it after the dialog closes.
 * showDueList() runs these steps for a caller and skips the dialog when no limit is exceeded,
 * while the registered screen takes its party from the hand-over values.
 */
#include "invshow_due_os_disp.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fixed result set names, the same for each instance: load() fills them and the destructor
// releases them.
const QString kBills = QStringLiteral("duelistbills");
const QString kParty = QStringLiteral("duelistparty");
}

invshow_due_os_disp::invshow_due_os_disp(const DueListRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request)
{
    setObjectName(QStringLiteral("invshow_due_os_disp"));
    setWindowTitle(QStringLiteral("Party Due List"));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    limitsLabel = new QLabel(this);
    limitsLabel->setObjectName(QStringLiteral("lbllimits"));
    top->addWidget(limitsLabel);
    grid = new mygrid(QStringLiteral("grdbills"), this);
    top->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Extension Ref."), this));
    referenceBox = new txt(QStringLiteral("txtcrlmtext"), this);
    referenceBox->setMaxLength(40);
    row->addWidget(referenceBox, 1);
    row->addSpacing(txtbtn::room(referenceBox->font()));   // its Setup button
    btnExtend = new QPushButton(QStringLiteral("Extend Limit"), this);
    btnExtend->setObjectName(QStringLiteral("cmdextend"));
    // Without this, Enter in the reference box would press a button, as QDialog makes its push
    // buttons auto-default.
    btnExtend->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("cmdclose"));
    btnClose->setAutoDefault(false);
    row->addWidget(btnExtend);
    row->addWidget(btnClose);
    top->addLayout(row);
    // A refused extension leaves the dialog open, so the reference can be corrected.
    connect(btnExtend, &QPushButton::clicked, this, [this] {
        if (extend(referenceBox->text())) accept();
    });
    // Close accepts too, so the dialog's return code does not tell an extension from a plain
    // close; only `extended` in the result does.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 420);
}

invshow_due_os_disp::~invshow_due_os_disp()
{
    local::unUSE(kBills);
    local::unUSE(kParty);
}

void invshow_due_os_disp::load()
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("select id, crlimit, lmtvalid, limitinday, limitdays from mas where id = %1").arg(tin(m_request.party));
    if (c && c->query(sql, kParty) > 0)
        if (ResultSet* r = rs(kParty); r && r->first()) m_party = partyFromRow(r);
    m_bills = openBills(ctx().compcn, m_request.party, m_request.date, m_request.leaveUid, m_request.leaveBook);
    // Takes the first bill's days as the oldest age, so it relies on openBills() putting the
    // oldest bill first. No bills gives 0.
    m_age = m_bills.isEmpty() ? 0 : m_bills.first().days;
    // Gets the same date and leave values as openBills(), so that the list and the balance
    // describe the same state.
    m_balance = partyBalance(ctx().compcn, m_request.party, m_request.date, m_request.leaveUid, m_request.leaveBook);
    m_result = dueListLimits(m_party, m_age, m_balance);

    ResultSet* b = local::create(kBills, {{QStringLiteral("bn"), Kind::Text, 20, 0}, {QStringLiteral("bndt"), Kind::Text, 10, 0},
                                          {QStringLiteral("balance"), Kind::Number, 14, 2}, {QStringLiteral("days"), Kind::Integer, 6, 0}});
    for (const OpenBill& o : m_bills)
        b->append({{QStringLiteral("bn"), o.bn}, {QStringLiteral("bndt"), dtoc(o.bndt)},
                   {QStringLiteral("balance"), QVariant::fromValue(o.balance)}, {QStringLiteral("days"), o.days}});
    grid->setRowSource(kBills);
    grid->cols = 4;
    // Headings and widths go by position and must follow the field order of the result set created
    // above.
    grid->colsheading = QStringLiteral("Bill No.,Bill Date,Balance,Days");
    grid->colswidth = QStringLiteral("120,100,140,60");
    grid->my_init();

    QStringList lines;
    // The first line is present even without bills ("0 days"); with both limits exceeded the label
    // has three lines.
    lines << QStringLiteral("Oldest open bill: %1 days, balance %2").arg(QString::number(m_age), m_balance.toString(2));
    if (m_result.daysOver) lines << QStringLiteral("Credit days limit %1 exceeded").arg(QString::number(m_party.limitdays));
    if (m_result.amountOver) lines << QStringLiteral("Credit limit %1 exceeded").arg(m_party.crlimit.toString(2));
    limitsLabel->setText(lines.join(u'\n'));
    btnExtend->setEnabled(m_result.daysOver || m_result.amountOver);
}

bool invshow_due_os_disp::extend(const QString& reference)
{
    const QString ref = reference.trimmed();
    if (ref.isEmpty()) {
        msg::error(QStringLiteral("Give the reference of the extension"));
        return false;
    }
    // The delete right is checked on the menu of the calling entry, and only once a reference is
    // given.
    if (!getrights(ctx().usercd, m_request.menuid, rightslv::kDelete)) return false;
    // The exceeded flags stay set beside the extension, so the caller still sees which limit was
    // passed.
    m_result.extended = true;
    m_result.reference = ref;
    return true;
}

DueListResult showDueList(const DueListRequest& request)
{
    invshow_due_os_disp d(request);
    d.load();
    // Nothing to show or extend: the limits stand as found.
    if (!d.result().daysOver && !d.result().amountOver) return d.result();
    // The return code is ignored because the outcome is in result(), copied out before the dialog
    // is destroyed.
    d.exec();
    return d.result();
}

void registerDueListScreen()
{
    // Opened on its own: the party in id_mas21, dues up to today.
    registerScreen(QStringLiteral("forms\\inv\\invshow_due_os_disp"), []() -> std::unique_ptr<QDialog> {
        DueListRequest q;
        q.party = handover().id_mas21.toLongLong();
        q.date = today();
        q.menuid = handover().menuid1;
        auto d = std::make_unique<invshow_due_os_disp>(q);
        // Loaded here because this path bypasses showDueList(); the dialog is handed over even
        // when no limit is exceeded.
        d->load();
        return d;
    });
}
