/*
 * Lets the user key one bank slip and hands it to saveSlip as a SlipEntry. The constructor takes
 * its orders from the shared hand-over record, builds the boxes, then fills them from proposeNext
 * for a new slip or from loadSlip for an existing one. Leaving the party list runs partyLeft,
 * which sets the contra flag and brings in the party's agent. save gathers the boxes into an
 * entry; after a good save an edit closes, while a new slip empties some boxes, tells the host and
 * waits for the next entry.
 */
#include "accbslipadd.h"
#include "acclist.h"
#include "cashbook.h"
#include "context.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include "voucherhosts.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace bslip;

namespace {

// Builds a two-line list with row 0 already chosen, so code that tests currentRow() against 1 gets
// a usable answer even when the user does not touch the list.
QListWidget* choice(const char* name, const QStringList& items, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    l->addItems(items);
    l->setFixedSize(110, 44);
    l->setCurrentRow(0);
    return l;
}

} // namespace

accbslipadd::accbslipadd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("accbslipadd"));
    setWindowTitle(QStringLiteral("Bank Statement Entry"));
    plainModalScreen(this);
    if (!csetupIsOpen()) csetupOpen(ctx().progFile(QStringLiteral("CSETUP.DBF")));
    // The hand-over record is shared and other screens write to it, so what the dialog needs later
    // is copied into members here.
    const HandOver& h = handover();
    m_add = h.addmode21;
    // A new slip has uid 0 whatever uid21 holds. Nothing changes m_uid afterwards, so several
    // saves in add mode each go to saveSlip with uid 0.
    m_uid = m_add ? 0 : h.uid21;
    m_host = h.callFromForm1;
    readSlipBook(h.bkcode21.trimmed().toLongLong(), m_book);

    dateBox = new txt(QStringLiteral("txtdate"), this, txt::Type::Date);
    slipBox = new txt(QStringLiteral("txtslipno"), this, txt::Type::Number);
    slipBox->setDecimals(0);
    slipBox->setNumberRule(10, false);
    typeList = choice("lsttype", {QStringLiteral("Clearing"), QStringLiteral("Transfer")}, this);
    // Besides the columns for display the query carries id, id_magt and id_mbook; partyLeft reads
    // the last two from the chosen row. In the ORDER BY, id<>0 is 0 for the blank row and 1 for
    // the accounts, which keeps the blank on top whatever the names are.
    partyBox = entryLookup(this, QStringLiteral("lstparty"), QStringLiteral("bslipmas"),
                           QStringLiteral("SELECT name, add1, city, id, id_magt, id_mbook FROM (SELECT '' AS name, '' AS add1, '' AS city, CAST(0 AS UNSIGNED) AS id, "
                                          "CAST(0 AS UNSIGNED) AS id_magt, CAST(0 AS UNSIGNED) AS id_mbook UNION ALL SELECT name, add1, city, id, id_magt, id_mbook FROM mas) a "
                                          "ORDER BY id<>0, name, id"), QStringLiteral("acc"), 3,
                           QStringLiteral("300,100,100"));
    partyBox->getwidth = 520;
    partyBox->lostwidth = 360;
    partyBox->setMinimumSize(360, 24);
    agentBox = entryLookup(this, QStringLiteral("lstagent"), QStringLiteral("bslipagt"), QStringLiteral("SELECT name, id FROM (SELECT '' AS name, CAST(0 AS UNSIGNED) AS id UNION ALL SELECT name, id FROM magt) a ORDER BY id<>0, name, id"),
                           {}, 1, QStringLiteral("300"));
    sideList = choice("lstdrcr", {QStringLiteral("Debit"), QStringLiteral("Credit")}, this);
    chqBox = new txt(QStringLiteral("txtchq"), this, txt::Type::Number);
    chqBox->setDecimals(0);
    chqBox->setNumberRule(7, false);
    chqDateBox = new txt(QStringLiteral("txtchqdate"), this, txt::Type::Date);
    chqDateBox->datecheck = false;
    amountBox = new txt(QStringLiteral("txtamt"), this, txt::Type::Number);
    amountBox->setDecimals(2);
    amountBox->setNumberRule(8, false);
    bankBox = new txt(QStringLiteral("txtbank"), this);
    bankBox->setMaxLength(30);
    descBox = new txt(QStringLiteral("txtdesc"), this);
    descBox->setMaxLength(30);
    nftBox = new txt(QStringLiteral("txtnft"), this);
    nftBox->setMaxLength(20);
    for (txt* b : {dateBox, slipBox, chqBox, chqDateBox, amountBox}) b->setFixedWidth(110);
    for (txt* b : {bankBox, descBox, nftBox}) b->setFixedWidth(260);
    connect(typeList, &QListWidget::itemDoubleClicked, this, [this] { partyBox->setFocus(); });
    connect(sideList, &QListWidget::itemDoubleClicked, this, [this] { amountBox->setFocus(); });
    partyBox->onLeave = [this] { partyLeft(); };
    // A slip may have no party and no agent: both lists start with an empty row of id 0.

    auto* g = new QGridLayout;
    int row = 0;
    pairGridSpacing(g, 6);
    // Pair 0 is the left caption and box of a grid row, pair 1 the right one. The row is captured
    // by reference and moves only at ++row, so Date and Slip No. land on the same line.
    auto put = [&](const QString& caption, QWidget* w, int pair = 0) {
        addPair(g, row, pair, new QLabel(caption, this), w);
        g->setAlignment(w, Qt::AlignLeft);
    };
    put(QStringLiteral("Date"), dateBox);
    put(QStringLiteral("Slip No."), slipBox, 1);
    ++row;
    put(QStringLiteral("Type"), typeList);
    ++row;
    put(QStringLiteral("Party"), partyBox);
    ++row;
    put(QStringLiteral("Agent"), agentBox);
    ++row;
    // The side list has no caption, so it goes straight into the field column, in line with the
    // boxes above and below.
    g->addWidget(sideList, row, pairFieldColumn(0), Qt::AlignLeft);
    ++row;
    put(QStringLiteral("Chq. No."), chqBox);
    put(QStringLiteral("Date"), chqDateBox, 1);
    ++row;
    put(QStringLiteral("Amount"), amountBox);
    ++row;
    put(QStringLiteral("Bank"), bankBox);
    ++row;
    put(QStringLiteral("Desc."), descBox);
    ++row;
    put(QStringLiteral("NFT NO"), nftBox);
    g->setColumnStretch(pairFieldColumn(1) + 2, 1);
    auto* saveButton = commandButton("cmdsave", QStringLiteral("Save"), this);
    auto* exitButton = commandButton("cmdexit", QStringLiteral("E&xit"), this);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(g);
    body->addLayout(buttons);
    body->addStretch(1);

    // Both lists are initialised before either branch below selects a row in them by id.
    partyBox->init();
    agentBox->init();
    if (m_add) {
        // Party, agent, amount and cheque number are left blank or zero; the proposal supplies
        // only slip number, type, date and side.
        const SlipProposal p = proposeNext();
        slipBox->setValue(QVariant::fromValue(Decimal(p.slipno)));
        typeList->setCurrentRow(p.transfer ? 1 : 0);
        dateBox->setValue(p.date);
        sideList->setCurrentRow(p.credit ? 1 : 0);
        chqBox->setValue(QVariant::fromValue(Decimal()));
        amountBox->setValue(QVariant::fromValue(Decimal()));
        chqDateBox->setValue(QDate::currentDate());
        bankBox->clear();
        descBox->clear();
        partyBox->setSeleval(0);
        agentBox->setSeleval(0);
    } else {
        SlipEntry e;
        if (loadSlip(m_uid, e)) {
            m_parent = e.uidParent;
            dateBox->setValue(e.date);
            slipBox->setValue(QVariant::fromValue(Decimal(e.slipno)));
            chqBox->setValue(QVariant::fromValue(Decimal(e.vn)));
            chqDateBox->setValue(e.vndt);
            amountBox->setValue(QVariant::fromValue(e.amount));
            sideList->setCurrentRow(e.credit ? 1 : 0);
            bankBox->setText(e.bank);
            descBox->setText(e.desc);
            nftBox->setText(e.chqref);
            // The stored type is 1 or 2 while the list rows are 0 and 1: a slip with type 2
            // selects row 1 (Transfer), and save turns row 1 back into 2.
            typeList->setCurrentRow(e.transfer == 2 ? 1 : 0);
            partyBox->setSeleval(e.party);
            agentBox->setSeleval(e.agent);
            // The flag is set directly, not through partyLeft, because that could ask the agent
            // question while the slip is still being loaded.
            m_contra = isBookAccount(e.party);
        }
    }
}

// Reads both facts from the hidden columns of the chosen party row: a nonzero id_mbook makes the
// slip a contra, and id_magt is the agent kept in the account master.
void accbslipadd::partyLeft()
{
    m_contra = lookupValue(partyBox, QStringLiteral("id_mbook")).toLongLong() != 0;
    const qint64 agent = lookupRowValue(partyBox, QStringLiteral("id_magt")).toLongLong();
    // A new slip takes the party's agent without asking, even when it is 0, which selects the
    // blank row.
    if (m_add) {
        agentBox->setSeleval(agent);
        return;
    }
    // An edited slip may hold an agent of its own, so it is replaced only after a Yes. With agent
    // 4 on the slip and 7 in the master the question appears, and any answer but Yes keeps 4; when
    // both are equal nothing is asked.
    if (lookupId(agentBox) != agent &&
        msg::show({QStringLiteral("Agent Name is Change in A/c Master, Update in Slip"), msg::kError, msg::Icon::Question, msg::Buttons::YesNo, 1}) ==
            msg::Answer::Yes)
        agentBox->setSeleval(agent);
}

bool accbslipadd::save()
{
    SlipEntry e;
    e.uid = m_uid;
    e.uidParent = m_parent;
    e.date = dateBox->value().toDate();
    e.slipno = amountOf(slipBox->value()).toLongLong();
    e.transfer = typeList->currentRow() == 1 ? 2 : 1;
    // The blank first row gives id 0 here, for the party and for the agent alike, and that is a
    // valid entry.
    e.party = lookupId(partyBox);
    e.agent = lookupId(agentBox);
    e.credit = sideList->currentRow() == 1;
    e.vn = amountOf(chqBox->value()).toLongLong();
    e.vndt = chqDateBox->value().toDate();
    e.amount = amountOf(amountBox->value());
    e.bank = bankBox->text();
    e.desc = descBox->text();
    e.chqref = nftBox->text();
    e.branch = ctx().branchcode.trimmed().toLongLong();
    const SlipSaveResult r = saveSlip(m_book, e);
    // A refused save leaves the dialog open with the typed values intact. Only a refusal that
    // names the vn field moves the focus, to the cheque number.
    if (!r.ok) {
        if (r.focus == u"vn") chqBox->setFocus();
        return false;
    }
    if (!m_add) {
        accept();
        return true;
    }
    // Only the cheque number, bank and amount are emptied. Date, slip number, type, party and side
    // stay, ready for the next instrument of the same slip.
    chqBox->setValue(QVariant::fromValue(Decimal()));
    bankBox->clear();
    amountBox->setValue(QVariant::fromValue(Decimal()));
    partyBox->setFocus();
    // The host is held through a QPointer, which turns null if the object is destroyed, and the
    // test also skips a caller that is no BankSlipHost.
    if (auto* host = handedOn<BankSlipHost>(m_host)) host->slipSaved(r.uid);
    return true;
}

void registerAccbslipaddScreen()
{
    // The factory builds a new dialog for each call, and its constructor reads the hand-over
    // record, so a caller has to fill that record before running the screen.
    registerScreen(QStringLiteral("forms\\acc\\accbslipadd"), []() -> std::unique_ptr<QDialog> { return std::make_unique<accbslipadd>(); });
}
