/*
 * Enters or changes one journal line in a dialog and writes it into the work sets of the journal
 * screen that opened it, not into the database. Leaving the party box decides whether the line can
 * be saved at once or must first be set against the party's bills. In the second case
 * adjustBills() opens the bill window, takeAdjustment() sums what was chosen there, and only then
 * does saveLine() accept that party. saveLine() writes the line, replaces its bill-wise rows and
 * tells the host. After a new line the dialog stays open and proposes the amount that would
 * balance the journal; after a changed one it closes.
 */
#include "jrnlshowaddln.h"
#include "acclist.h"
#include "billdue.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "journal.h"
#include "jrnlhost.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "postrows.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include "txt.h"
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kParties = QStringLiteral("jrnlmasdisp");
const QString kDiscAcs = QStringLiteral("jrnldiscac");
const QString kTdsAcs = QStringLiteral("jrnltdsac");
const QString kAgents = QStringLiteral("jrnlagent");
const QString kZero = QStringLiteral("Amount is Zero");
// Accounts that are not the account of a cash or bank book.
const QString kAccountSql = QStringLiteral("SELECT name, id FROM mas WHERE IFNULL(id_mbook,0)=0 ORDER BY name");

bool on(const char* name) { return setting(QLatin1String(name)).toBool(); }

// A name for the line's adjustment set, unique in this process.
QString adjustmentSetName()
{
    static int serial = 0;
    // The first set of process 4711 is TMP4711_1 and the next TMP4711_2, so a dialog opened later
    // does not meet the rows of an earlier one.
    return QStringLiteral("TMP%1_%2").arg(QString::number(QCoreApplication::applicationPid()), QString::number(++serial));
}

} // namespace

jrnlshowaddln::jrnlshowaddln(JournalLineHost* host, QWidget* parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("jrnlshowaddln"));
    setWindowTitle(QStringLiteral("Voucher Entry "));
    plainModalScreen(this);
    const HandOver& h = handover();
    m_new = h.addmode21;
    // 0 stands for a line that has no id yet; saveLine gives it one.
    m_lineId = m_new ? 0 : h.euid21;
    m_adjSet = adjustmentSetName();

    // Besides the visible columns, the lookup carries city, id_magt and outvw, which are later
    // read from the chosen row by name. Dropping one from the query would break partyLeft,
    // billWise or saveLine.
    m_party = entryLookup(this, QStringLiteral("lstparty"), kParties,
                          QStringLiteral("SELECT name, add1, city, crday, add2, id_msch, id, id_magt, outvw FROM mas "
                                         "WHERE IFNULL(id_mbook,0)=0 ORDER BY name"),
                          QStringLiteral("acc"), 3, QStringLiteral("280,280,150"));
    m_party->firstRowDefault = false;   // a new line proposes only the account last accepted here
    m_party->getwidth = 720;
    m_party->onLeave = [this] { partyLeft(); };
    m_city = new QLineEdit(this);
    m_city->setObjectName(QStringLiteral("txtcity"));
    m_city->setReadOnly(true);
    m_city->setFocusPolicy(Qt::NoFocus);
    m_amount = new txt(QStringLiteral("txtamt"), this, txt::Type::Number);
    m_amount->setDecimals(2);
    m_amount->setMaxLength(15);
    m_side = new QListWidget(this);
    m_side->setObjectName(QStringLiteral("lstdrcr"));
    // The order counts: isCredit and setCredit work by row number, with Debit as row 0 and Credit
    // as row 1.
    m_side->addItems({QStringLiteral("Debit"), QStringLiteral("Credit")});
    m_side->setFixedSize(110, 44);
    connect(m_side, &QListWidget::itemDoubleClicked, this, [this] { m_amount->setFocus(); });
    // Enter takes the side chosen and goes on, as Tab does; the amount keeps the focus at 0,
    // unless the clerk is leaving the window (a balanced journal proposes 0).
    enterMovesOn(m_side);
    // Works out its answer when it is called, so it may name m_exit although that button is
    // created further down. An empty answer lets the focus go.
    m_amount->refusal = [this] {
        const bool zero = m_amount->value().value<Decimal>().isZero();
        return zero && QApplication::focusWidget() != m_exit ? QStringLiteral("Amount is Zero") : QString();
    };
    auto* nars = new QVBoxLayout;
    nars->setSpacing(2);
    const char* const narNames[4] = {"txtdesa", "txtdesb", "txtdes3", "txtdes4"};
    const char* const narFields[4] = {"desa", "desb", "des3", "des4"};
    // The four boxes match the columns desa, desb, des3 and des4 in this order. The loading below
    // and saveLine rely on the same index, so the arrays must be changed together.
    for (int i = 0; i < 4; ++i) {
        m_nar[i] = new txt(QLatin1String(narNames[i]), this);
        m_nar[i]->setMaxLength(30);
        m_nar[i]->fieldnm = QLatin1String(narFields[i]);
        nars->addWidget(m_nar[i]);
    }
    nars->addWidget(new lbl(QStringLiteral("lblf6"), this, QStringLiteral("F6 for Pre-feeded Narration")));
    m_disc = shownBox(QStringLiteral("txtdisc"), this, 110);
    m_intr = shownBox(QStringLiteral("txtintr"), this, 110);
    m_tds = shownBox(QStringLiteral("txttds"), this, 110);
    m_discAc = entryLookup(this, QStringLiteral("lstdiscac"), kDiscAcs, kAccountSql, QStringLiteral("acc"));
    m_tdsAc = entryLookup(this, QStringLiteral("lsttdsac"), kTdsAcs, kAccountSql, QStringLiteral("acc"));
    m_agent = entryLookup(this, QStringLiteral("lstagent"), kAgents, QStringLiteral("SELECT name, id FROM magt ORDER BY name, id"));
    m_inv = new txt(QStringLiteral("txtinvno"), this, txt::Type::Number);
    m_inv->setDecimals(0);
    // The search starts when the box is left; there is no button for it.
    m_inv->onLostevent = [this] { searchInvoice(); };
    m_tcs = new QCheckBox(QStringLiteral("Ignore Transaction in TCS Liabilities calculation"), this);
    m_tcs->setObjectName(QStringLiteral("chkigtrnintcs"));
    auto* tcsNote = new QLabel(QStringLiteral("(In case of Discount, Sales Return and Rate Difference etc. adjustment credit in the "
                                              "party account, when check this option.)"),
                               this);
    tcsNote->setObjectName(QStringLiteral("lbltcsnote"));
    tcsNote->setWordWrap(true);
    m_save = commandButton("cmdsave", QStringLiteral("Save"), this);
    m_exit = commandButton("cmdexit", QStringLiteral("Exit"), this);
    m_adjust = commandButton("cmdadjust", QStringLiteral("&Adjust Bill To Bill"), this);
    connect(m_save, &QPushButton::clicked, this, [this] { saveLine(); });
    // Exit drops only the line on the screen. Lines saved earlier in the same dialog are already
    // in the host's sets and stay there.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_adjust, &QPushButton::clicked, this, [this] { adjustBills(); });

    auto* form = new QFormLayout;
    form->addRow(new lbl(QStringLiteral("lblparty"), this, QStringLiteral("Party")), m_party);
    form->addRow(new lbl(QStringLiteral("lblcity"), this, QStringLiteral("City")), m_city);
    auto* amt = new QHBoxLayout;
    amt->addWidget(m_amount);
    amt->addSpacing(txtbtn::room(m_amount->font()));   // the box's Setup button
    amt->addWidget(m_side);
    amt->addStretch(1);
    form->addRow(new lbl(QStringLiteral("lblamt"), this, QStringLiteral("Amount")), amt);
    form->addRow(new lbl(QStringLiteral("lblnar"), this, QStringLiteral("Naration ")), nars);
    auto* sums = new QHBoxLayout;
    for (auto [caption, box] : {std::pair{"Discount", m_disc}, std::pair{"Interest", m_intr}, std::pair{"TDS", m_tds}}) {
        sums->addWidget(new QLabel(QLatin1String(caption), this));
        sums->addWidget(box);
    }
    sums->addStretch(1);
    form->addRow(sums);
    form->addRow(new lbl(QStringLiteral("lbldiscac"), this, QStringLiteral("Discount A/c")), m_discAc);
    form->addRow(new lbl(QStringLiteral("lbltdsac"), this, QStringLiteral("TDS A/c")), m_tdsAc);
    auto* agentCap = new lbl(QStringLiteral("lblagent"), this, QStringLiteral("Agent"));
    form->addRow(agentCap, m_agent);
    auto* invCap = new lbl(QStringLiteral("lblinvno"), this, QStringLiteral("Search by INV No"));
    form->addRow(invCap, m_inv);
    form->addRow(m_tcs);
    form->addRow(tcsNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_adjust);
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);
    // The text boxes' Setup buttons beside the fields, and the party list's open width.
    form->setContentsMargins(0, 0, txtbtn::room(font()), 0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 12);
    body->addLayout(form);
    body->addLayout(buttons);
    // Finds the widest caption so that the party list's open width of 720 fits beside it. The 28
    // in the sum is the body's left and right margin of 14 each.
    int captions = 0;
    for (int r = 0; r < form->rowCount(); ++r)
        if (QLayoutItem* it = form->itemAt(r, QFormLayout::LabelRole); it && it->widget())
            captions = std::max(captions, it->widget()->sizeHint().width());
    setMinimumWidth(2 + 28 + captions + form->horizontalSpacing() + m_party->getwidth + 2);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(screenHeading(windowTitle(), this));
    main->addLayout(body);

    // Opening.
    const bool agents = on("AGTINCSBNK");
    m_agent->setVisible(agents);
    // The enabled state matters beyond the look: saveLine takes the agent from this box only when
    // it is enabled, and otherwise takes the party's own agent.
    m_agent->setEnabled(agents);
    agentCap->setVisible(agents);
    const bool search = on("SRCHMASTCBL");
    m_inv->setVisible(search);
    invCap->setVisible(search);
    // Both buttons stay closed until partyLeft has judged a party. The two account boxes are
    // opened by takeAdjustment, when there is an amount for them.
    m_save->setEnabled(false);
    m_adjust->setEnabled(false);
    m_discAc->setEnabled(false);
    m_tdsAc->setEnabled(false);
    // The discount and TDS accounts are the settings' or none; the agent may be none.
    for (dropdownlst* d : {m_discAc, m_tdsAc, m_agent}) d->optional = true;
    for (dropdownlst* d : {m_party, m_discAc, m_tdsAc, m_agent}) d->init();
    m_discAc->setSeleval(setting(QStringLiteral("cddisc")).toInt());
    m_tdsAc->setSeleval(setting(QStringLiteral("tdsac1")).toInt());
    // Fills in the balancing proposal first; for a stored line the values read below then replace
    // it.
    propose();
    setAmounts({}, {}, {});
    ResultSet* lines = m_host ? rs(m_host->linesSet()) : nullptr;
    if (!m_new && lines) {
        for (lines->first(); !lines->eof(); lines->skip()) {
            if (lines->integer(QStringLiteral("euid")) != m_lineId) continue;
            // The sign holds the side, so a stored -500 is shown as 500 with Debit chosen.
            const Decimal a = lines->num(QStringLiteral("amt"));
            // Kept so that adjustBills and saveLine can tell whether the line has been moved to
            // another account.
            m_storedAccount = lines->integer(QStringLiteral("id_mas"));
            m_party->setSeleval(m_storedAccount);
            m_amount->setValue(QVariant::fromValue(a.abs()));
            setCredit(!a.isNegative());
            setAmounts(lines->num(QStringLiteral("disc")), lines->num(QStringLiteral("intrs")), lines->num(QStringLiteral("tds")));
            const char* const cols[4] = {"desa", "desb", "des3", "des4"};
            for (int i = 0; i < 4; ++i) m_nar[i]->setValue(lines->text(QLatin1String(cols[i])).trimmed());
            m_tcs->setChecked(lines->integer(QStringLiteral("igtrnintcs")) != 0);
            // With the setting off, the discount account chosen from the settings above stays. The
            // TDS account is likewise replaced only when the line has a TDS amount.
            if (on("DISCINCBJ")) m_discAc->setSeleval(lines->integer(QStringLiteral("id_discac")));
            if (!m_tdsAmt.isZero()) m_tdsAc->setSeleval(lines->integer(QStringLiteral("id_tdsac")));
            m_agent->setSeleval(lines->integer(QStringLiteral("id_magt")));
            break;
        }
        // The party was set by code rather than by the user leaving the box, so the city and the
        // buttons are brought up to date here.
        partyLeft();
    }
}

// An adjustment that was made but never saved with a line goes with the dialog.
jrnlshowaddln::~jrnlshowaddln() { unUSE(m_adjSet); }

bool jrnlshowaddln::isCredit() const { return m_side->currentRow() == 1; }
void jrnlshowaddln::setCredit(bool credit) { m_side->setCurrentRow(credit ? 1 : 0); }
qint64 jrnlshowaddln::chosenParty() const { return lookupId(m_party); }

// Keeps the rounded amounts in members for saveLine and shows the same figures in the boxes. The
// sign is dropped, so -12.50 becomes 12.50; only the line's amt carries a side.
void jrnlshowaddln::setAmounts(const Decimal& disc, const Decimal& intr, const Decimal& tds)
{
    m_discAmt = disc.rounded(2).abs();
    m_intrAmt = intr.rounded(2).abs();
    m_tdsAmt = tds.rounded(2).abs();
    m_disc->setText(m_discAmt.toString(2));
    m_intr->setText(m_intrAmt.toString(2));
    m_tds->setText(m_tdsAmt.toString(2));
}

// Proposes what would even out the lines so far. Debits of 500 against credits of 300 give 200 on
// Credit; the other way round gives 200 on Debit. A balanced or empty journal gives 0 on Debit.
void jrnlshowaddln::propose()
{
    const JournalTotals t = m_host ? journalTotals(m_host->linesSet()) : JournalTotals{};
    const Decimal d = (t.credit - t.debit).abs();
    m_amount->setValue(QVariant::fromValue(d));
    setCredit(!d.isZero() && t.credit <= t.debit);
}

// The party must have outvw 1. When OSDATEEFF is on, the journal must also not be dated before
// OSDATE: with 1 April set there, a journal of 31 March is not bill-wise and one of 1 April is.
// The FIFO setting is not looked at here, so callers have to combine it themselves.
bool jrnlshowaddln::billWise() const
{
    if (lookupValue(m_party, QStringLiteral("outvw")).toInt() != 1) return false;
    if (on("OSDATEEFF") && m_host && m_host->journalDate() < setting(QStringLiteral("OSDATE")).toDate()) return false;
    return true;
}

void jrnlshowaddln::partyLeft()
{
    const qint64 id = chosenParty();
    // With no party chosen, the city, agent and buttons keep their state.
    if (id == 0) return;
    m_city->setText(lookupValue(m_party, QStringLiteral("city")).toString().trimmed());
    m_agent->setSeleval(lookupValue(m_party, QStringLiteral("id_magt")).toLongLong());
    const bool wise = !on("FIFO") && billWise();
    // An adjustment counts only for the party it was made for. Choosing another bill-wise party
    // closes Save, and going back to the adjusted one opens it again.
    const bool adjusted = wise && m_adjustedParty == id;
    m_save->setEnabled(!wise || adjusted);
    m_adjust->setEnabled(wise);
}

void jrnlshowaddln::searchInvoice()
{
    const qint64 bn = m_inv->value().value<Decimal>().toLongLong();
    // An empty box reads as 0, so merely passing through it searches nothing.
    if (bn == 0) return;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return;
    // Adds up each bill of a party and takes the first that is still open on the debit side, by
    // party id and then bill date. A bill of -1000 with a receipt of 900 and a discount of 100
    // comes to 0 and is passed over; without the discount it stands at -100 and is found. The
    // number is compared as text, so 123 does not match a bill written 0123.
    const QVariant party = c->scalar(
        QStringLiteral("SELECT id_mas FROM olgr WHERE TRIM(bn)=%1 GROUP BY id_mas, bn, bndt "
                       "HAVING SUM(amt+disc+bcomm+tds-intr) < 0 ORDER BY id_mas, bndt LIMIT 1")
            .arg(sqlq(QString::number(bn))));
    if (!party.isValid()) {
        msg::show({QStringLiteral("Invoice Not Found"), msg::kError, msg::Icon::Error});
        return;
    }
    // Setting the party by code is followed by an explicit partyLeft, so that the city and the
    // buttons match the party found.
    m_party->setSeleval(party.toLongLong());
    partyLeft();
}

// Needs the host, which supplies the date, the book and the name of the bill rows. The adjustment
// comes back in the set named by m_adjSet, not in the request. False means that the window could
// not be run or that it was aborted; callers do not tell the two apart.
bool jrnlshowaddln::openBillWindow()
{
    BillDueRequest req;
    req.idf1 = m_adjSet;
    req.mas21 = chosenParty();
    req.amt21 = m_amount->value().value<Decimal>();
    req.recvbl21 = isCredit();
    req.date21 = req.refdt21 = date8(m_host->journalDate());
    req.nar21 = m_nar[0]->text();
    req.addmode21 = m_new;
    // 0 for a new line, because saveLine gives the line its id only afterwards.
    req.uid21 = m_lineId;
    req.bkCode21 = m_host->journalBook();
    req.bkSub21 = QStringLiteral("J");
    req.CrsrOlgr = m_host->billsSet();
    req.aborted = false;
    if (!runBillDue(req)) return false;
    return !req.aborted;
}

bool jrnlshowaddln::adjustBills()
{
    if (m_amount->value().value<Decimal>().isZero()) {
        msg::show({kZero, msg::kError, msg::Icon::Error});
        return false;
    }
    const bool wise = billWise();
    // The window opens for a bill-wise party, except when FIFO is on and the line keeps its stored
    // account. With FIFO on and stored account 12, party 12 goes straight to Save while party 15
    // gets the window. A party that is not bill-wise needs no adjustment, so Save is simply
    // opened.
    if (!((!on("FIFO") && wise) || (chosenParty() != m_storedAccount && wise))) {
        m_save->setEnabled(true);
        m_save->setFocus();
        return true;
    }
    if (!openBillWindow()) {
        // Giving up the window closes Save, even if an earlier adjustment had opened it.
        m_save->setEnabled(false);
        return false;
    }
    takeAdjustment();
    return true;
}

void jrnlshowaddln::takeAdjustment()
{
    ResultSet* set = rs(m_adjSet);
    Decimal disc, intr, tds;
    if (set) {
        const QString date = date8(m_host->journalDate());
        // Stamps the journal's date on each adjustment row while summing discount, interest and
        // TDS. Without a set the three sums are 0.
        for (set->first(); !set->eof(); set->skip()) {
            set->setValue(QStringLiteral("date"), date);
            disc += paisa(set->value(QStringLiteral("disc")));
            intr += paisa(set->value(QStringLiteral("intr")));
            tds += paisa(set->value(QStringLiteral("tds")));
        }
    }
    setAmounts(disc, intr, tds);
    // This is the mark that partyLeft and saveLine compare with the chosen party; setting it is
    // what allows a bill-wise line to be saved.
    m_adjustedParty = chosenParty();
    m_save->setEnabled(true);
    // An account is asked for only when its amount is not 0, and for the discount only with
    // DISCINCBJ on. The focus then goes to the first box that opened, or to Save if neither did.
    m_discAc->setEnabled(!m_discAmt.isZero() && on("DISCINCBJ"));
    m_tdsAc->setEnabled(!m_tdsAmt.isZero());
    if (m_discAc->isEnabled()) m_discAc->setFocus();
    else if (m_tdsAc->isEnabled()) m_tdsAc->setFocus();
    else m_save->setFocus();
}

bool jrnlshowaddln::saveLine()
{
    // Rounded before the test, so 0.004 counts as zero and is refused.
    const Decimal amount = m_amount->value().value<Decimal>().rounded(2).abs();
    if (amount.isZero()) {
        msg::show({kZero, msg::kError, msg::Icon::Error});
        return false;
    }
    ResultSet* lines = m_host ? rs(m_host->linesSet()) : nullptr;
    ResultSet* bills = m_host ? rs(m_host->billsSet()) : nullptr;
    const qint64 party = chosenParty();
    if (!lines || !bills || party == 0) return false;
    // Judged again at saving, because the state of the buttons dates from the last time the party
    // was looked at.
    const bool wise = !on("FIFO") && billWise();
    if (wise && m_adjustedParty != party) {
        // A bill-wise party is saved only after its adjustment.
        m_save->setEnabled(false);
        return false;
    }
    // Turns amount and side into the one signed figure: 250 on Debit is stored as -250 with cd D,
    // 250 on Credit as 250 with cd C.
    const Decimal signedAmt = isCredit() ? amount : -amount;
    // An account is stored only together with its amount; otherwise the id is 0, whatever the box
    // shows.
    const qint64 tdsAc = m_tdsAmt.isZero() ? 0 : lookupId(m_tdsAc);
    const qint64 discAc = !m_discAmt.isZero() && on("DISCINCBJ") ? lookupId(m_discAc) : 0;
    const qint64 book = m_host->journalBook();
    const qint64 agent = m_agent->isEnabled() ? lookupId(m_agent) : lookupValue(m_party, QStringLiteral("id_magt")).toLongLong();
    const qint64 branch = ctx().branchcode.trimmed().toLongLong();
    const QString date = date8(m_host->journalDate());

    qint64 id = m_lineId;
    if (m_new || id == 0) {
        qint64 top = 0;
        // A new line gets a temporary id, so that its bill rows can point to it before the journal
        // is stored. The first takes kFirstTempId; once the highest id has reached kTempFloor, the
        // next is that id plus 1. Stored ids below the floor do not affect the count.
        for (lines->first(); !lines->eof(); lines->skip()) top = qMax(top, lines->integer(QStringLiteral("euid")));
        id = top >= journal::kTempFloor ? top + 1 : journal::kFirstTempId;
        lines->append({{QStringLiteral("uid"), m_host->journalUid()}, {QStringLiteral("euid"), id}});
    } else {
        bool found = false;
        // The loop stops without skipping once the line is found, because the values below go into
        // the row the set stands on.
        for (lines->first(); !lines->eof() && !found; ) {
            if (lines->integer(QStringLiteral("euid")) == id) found = true;
            else lines->skip();
        }
        if (!found) return false;
    }
    const QVariantMap values = {
        {QStringLiteral("date"), date}, {QStringLiteral("dvn"), m_host->journalNumber()}, {QStringLiteral("id_mbook"), book}, {QStringLiteral("id_mas"), party},
        {QStringLiteral("amt"), QVariant::fromValue(signedAmt)}, {QStringLiteral("cd"), signedAmt.isNegative() ? QStringLiteral("D") : QStringLiteral("C")},
        {QStringLiteral("disc"), QVariant::fromValue(m_discAmt)}, {QStringLiteral("intrs"), QVariant::fromValue(m_intrAmt)},
        {QStringLiteral("tds"), QVariant::fromValue(m_tdsAmt)}, {QStringLiteral("desa"), m_nar[0]->text()},
        {QStringLiteral("desb"), m_nar[1]->text()}, {QStringLiteral("des3"), m_nar[2]->text()}, {QStringLiteral("des4"), m_nar[3]->text()},
        {QStringLiteral("id_discac"), discAc}, {QStringLiteral("id_tdsac"), tdsAc}, {QStringLiteral("id_mbrnch"), branch},
        {QStringLiteral("id_magt"), agent}, {QStringLiteral("igtrnintcs"), m_tcs->isChecked() ? 1 : 0}};
    // Writes to the current row, which is the one just appended or just found. Nothing may move
    // the set between that step and this loop.
    for (auto it = values.cbegin(); it != values.cend(); ++it) lines->setValue(it.key(), it.value());

    // The line's former bill-wise rows go when a new adjustment replaces them, and when the
    // line's party changed without one (they would name the former party).
    const bool replace = wise || (m_storedAccount != 0 && party != m_storedAccount);
    if (replace) {
        // Skips only past rows that are kept, since after deleteRow the set already stands on the
        // following one. The book is compared as well as the uid, the same pair that links bill
        // rows to their line when a journal is read.
        for (bills->first(); !bills->eof();) {
            if (bills->integer(QStringLiteral("uid")) == id && bills->integer(QStringLiteral("id_mbook")) == book) bills->deleteRow();
            else bills->skip();
        }
    }
    if (wise && rs(m_adjSet)) {
        BillRowStamp stamp;
        // The line's id becomes the uid of its bill rows, for a new line the temporary id given
        // above.
        stamp.uid = id;
        stamp.book = book;
        stamp.branch = branch;
        stamp.agent = agent;
        stamp.party = party;
        stamp.date8 = date;
        // The set is first turned into bill rows in place and only then copied to the host's set;
        // if the first step fails, nothing is copied. The former rows are already gone by now, so
        // the line does not end up with both.
        if (!toBillRows(m_adjSet, EmptyRowRule::Journal, stamp) || !ScaGatAll(m_adjSet, m_host->billsSet())) {
            msg::show({QStringLiteral("The bill-wise rows of the line could not be kept"), msg::kError, msg::Icon::Error});
            return false;
        }
        // Released so that the next line entered in this dialog does not pick up these rows.
        unUSE(m_adjSet);
    }
    // Called once the line and its bill rows are in place, because the journal screen rebuilds its
    // list and totals from them in this call.
    m_host->lineSaved();
    if (!m_new) {
        accept();
        return true;
    }
    // The next line: the new difference, the narration, agent, flag and accounts kept. The focus
    // leaves the saved amount first: a save by its access key leaves it there, and the next
    // proposal may be 0, which the amount refuses on leaving.
    m_party->setFocus();
    // The next save gives a fresh id, and even the same party has to be adjusted again for the
    // next line.
    m_lineId = 0;
    m_storedAccount = 0;
    m_adjustedParty = 0;
    // The saved line now counts in the totals: after a single debit of 500, the proposal is 500 on
    // Credit.
    propose();
    setAmounts({}, {}, {});
    // Closed until partyLeft has judged the party of the next line.
    m_save->setEnabled(false);
    return true;
}
