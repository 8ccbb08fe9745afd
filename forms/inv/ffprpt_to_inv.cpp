/*
 * Bills the pending felt finish report lines of a date range, party by party, into invoices of one
 * sales book. Load takes the book and menu from the hand-over and lets filterData fill the party
 * grid and propose the number, date and item limit. run() gathers party ids from the same result
 * set that the grid shows, hands them with the boxes' values to runFeltInvoices, then reads the
 * list and the proposal afresh. The database work sits behind feltPartiesSql, feltNextNumber and
 * runFeltInvoices; this code only feeds them and shows their outcome.
 */
#include "ffprpt_to_inv.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "feltinvoices.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The local result set behind the grid. loadParties fills it, partyCount and run look it up by
// this name, and the destructor drops it.
const QString kParties = QStringLiteral("ffpmasdisp");
// Each box keeps its appearance button at its right.
constexpr int kSetupRoom = 56;

// The branch code is kept as text; one that is no number gives 0.
qint64 branch() { return ctx().branchcode.trimmed().toLongLong(); }

} // namespace

ffprpt_to_inv::ffprpt_to_inv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ffprpt_to_inv"));
    setWindowTitle(QStringLiteral("Report To Invoice Generation"));
    plainModalScreen(this);
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Report To Invoice Generation"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignHCenter);
    top->addWidget(heading);

    auto* range = new QHBoxLayout;
    fromBox = new txt(QStringLiteral("txtfromdate"), this, txt::Type::Date);
    toBox = new txt(QStringLiteral("txttodate"), this, txt::Type::Date);
    btnFilter = new QPushButton(QStringLiteral("Filter Data"), this);
    btnFilter->setObjectName(QStringLiteral("cmdfilter"));
    partyWise = new QCheckBox(QStringLiteral("Party Wise"), this);
    partyWise->setObjectName(QStringLiteral("chkpartywise"));
    range->addWidget(new QLabel(QStringLiteral("From Date"), this));
    range->addWidget(fromBox);
    range->addSpacing(kSetupRoom);
    range->addWidget(new QLabel(QStringLiteral("Up to"), this));
    range->addWidget(toBox);
    range->addSpacing(kSetupRoom);
    range->addWidget(btnFilter);
    range->addSpacing(20);
    range->addWidget(partyWise);
    range->addStretch(1);
    top->addLayout(range);

    partyGrid = new mygrid(QStringLiteral("grdparty"), this);
    top->addWidget(partyGrid, 1);

    auto* invoice = new QHBoxLayout;
    numberBox = new txt(QStringLiteral("txtinvno"), this, txt::Type::Number);
    numberBox->setDecimals(0);
    numberBox->setMaxLength(10);
    dateBox = new txt(QStringLiteral("txtinvdate"), this, txt::Type::Date);
    btnRun = new QPushButton(QStringLiteral("&Add to Invoice"), this);
    btnRun->setObjectName(QStringLiteral("cmdadd"));
    btnExit = new QPushButton(QStringLiteral("E&xit"), this);
    btnExit->setObjectName(QStringLiteral("cmdexit"));
    invoice->addWidget(new QLabel(QStringLiteral("Invoice No."), this));
    invoice->addWidget(numberBox);
    invoice->addSpacing(kSetupRoom);
    invoice->addWidget(new QLabel(QStringLiteral("Invoice Date"), this));
    invoice->addWidget(dateBox);
    invoice->addSpacing(kSetupRoom);
    invoice->addStretch(1);
    invoice->addWidget(btnRun);
    invoice->addWidget(btnExit);
    top->addLayout(invoice);
    // Buttons in a dialog are auto-default, so Enter in a date or number box could press one.
    // Switched off, Enter cannot start a run by accident.
    for (QPushButton* b : {btnFilter, btnRun, btnExit}) b->setAutoDefault(false);

    connect(btnFilter, &QPushButton::clicked, this, &ffprpt_to_inv::filterData);
    // The result is dropped: the screen stays open after a run, whether it succeeded or not.
    connect(btnRun, &QPushButton::clicked, this, [this] { run(); });
    // Esc closes the screen as Exit does.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 560);
}

ffprpt_to_inv::~ffprpt_to_inv() { local::unUSE(kParties); }

// The book and menu id are copied out of the hand-over, which other screens share and rewrite.
// Book and dates must be set before filterData, because both the party query and the number
// proposal depend on them.
void ffprpt_to_inv::Load()
{
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    m_book = h.bkcode21.trimmed().toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();
    fromBox->setValue(today());
    toBox->setValue(today());
    // The number, date and item limit are read at once, so a run never starts from a number 0.
    filterData();
}

void ffprpt_to_inv::filterData()
{
    loadParties();
    getinvno();
}

// 0 also when the set does not exist, as after a load without a connection.
int ffprpt_to_inv::partyCount() const
{
    ResultSet* r = local::find(kParties);
    return r ? r->rowCount() : 0;
}

// Refills the party set for the dates in the boxes. When the query fails, the error is shown and
// the old set is dropped, so parties of an earlier range cannot be billed by mistake.
void ffprpt_to_inv::loadParties()
{
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = feltPartiesSql(m_book, branch(), fromBox->value().toDate(), toBox->value().toDate());
    if (!c || c->query(sql, kParties) < 0) {
        if (c) msg::serverError(c->lastError());
        local::unUSE(kParties);
        // The same query with no rows gives the grid an empty set that still has the columns it
        // binds to. The SQL must therefore end where a LIMIT may follow.
        if (c) (void)c->query(sql + QStringLiteral(" LIMIT 0"), kParties);
    }
    // The id is not shown, yet the query must deliver it: run reads it from the set by row.
    partyGrid->setRowSource(kParties, {QStringLiteral("name"), QStringLiteral("add1"), QStringLiteral("city")});
    partyGrid->cols = 3;
    partyGrid->colsheading = QStringLiteral("Name,Address,City");
    partyGrid->colswidth = QStringLiteral("230,320,200");
    partyGrid->my_init();
    // No party is chosen until the user picks one.
    partyGrid->setCurrentIndex(QModelIndex());
}

// On failure the number, date and item limit keep their earlier values; before a first success the
// limit is 0.
void ffprpt_to_inv::getinvno()
{
    const FeltNumber n = feltNextNumber(m_book, branch());
    if (!n.ok) {
        msg::serverError(n.error);
        return;
    }
    m_itemLimit = n.itemLimit;
    numberBox->setValue(QVariant::fromValue(Decimal(n.number)));
    dateBox->setValue(n.date);
}

// Without the right to add on this menu nothing is billed and the boxes stay as they are.
bool ffprpt_to_inv::run()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    FeltRun r;
    r.book = m_book;
    r.branch = branch();
    r.itemLimit = m_itemLimit;
    // Taken from the box and not from the proposal, so a number the user typed over counts. The
    // item limit is still the one read with the last proposal.
    r.number = numOf(numberBox->value()).toString(0);
    r.date = dateBox->value().toDate();
    ResultSet* parties = local::find(kParties);
    const int n = parties ? parties->rowCount() : 0;
    if (partyWise->isChecked()) {
        // Grid rows count from 0 and set rows from 1: the third line is row 2 and is read with
        // valueAt(3). With no row chosen the party list stays empty, and the run is still called
        // and answers for that itself.
        const int at = partyGrid->currentIndex().isValid() ? partyGrid->currentRow() : -1;
        if (at >= 0 && at < n) r.parties << parties->valueAt(at + 1, QStringLiteral("id")).toLongLong();
    } else {
        for (int i = 1; i <= n; ++i) r.parties << parties->valueAt(i, QStringLiteral("id")).toLongLong();
    }
    // Lets the run put an invoice's number and date into the boxes. It captures this screen, so it
    // may be called only while the screen exists.
    r.shown = [this](qint64 number, const QDate& date) {
        numberBox->setValue(QVariant::fromValue(Decimal(number)));
        dateBox->setValue(date);
    };
    const FeltRunResult done = runFeltInvoices(r);
    // Read again after a failed run too: parties are billed one after another, so some may already
    // have left the list.
    loadParties();
    // The next run proposes the book's next number, never the one just used.
    getinvno();
    return done.ok;
}

void registerFfprptToInvScreen()
{
    // Load runs before the screen is handed over, so it opens with its list and proposal in place.
    registerScreen(QStringLiteral("forms\\inv\\ffprpt_to_inv"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<ffprpt_to_inv>();
        s->Load();
        return s;
    });
}
