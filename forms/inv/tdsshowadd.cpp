/*
 * Enters or edits one TDS challan: the header is saved first, and its lines are then added,
 * changed and deleted through a separate line screen. m_saved divides the two stages: until it is
 * set the header goes out with uid 0 and the line actions return at once. Load takes the hand-over
 * and either proposes a new header or reads the stored one. cmdsave stores the header, takes back
 * its uid and serial and opens the lines. After each visit to the line screen or deletion the grid
 * is rebuilt, and with it m_lines, the euids that tie grid rows to stored lines. Leaving a saved
 * challan calls leaveTdsChallan before the screen closes.
 */
#include "tdsshowadd.h"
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
#include "sqltext.h"
#include "tdsshow.h"
#include "txt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kLines = QStringLiteral("tdsChDetailAdd");
const QString kMenu = QStringLiteral("tdsmanage");

Connection* company() { return Connection::get(ctx().compcn); }

// An empty or invalid date becomes an empty text, which is what cmdsave tests for when it puts the
// cursor back on the date.
QString dateText(const txt* b)
{
    const QDate d = b->value().toDate();
    return d.isValid() ? dtos(d) : QString();
}

void putDate(txt* b, const QString& d8) { b->setValue(c8tod(d8.trimmed())); }

} // namespace

tdsshowadd::tdsshowadd(QWidget* parent) : VoucherEntry(QStringLiteral("tdsshowadd"), parent)
{
    headerPages->setTabText(0, QStringLiteral("Header"));
    QWidget* h = headerPage;
    // Makes a header box that serves as its own object name and field; a length of 0 leaves the
    // text without a limit set here.
    auto box = [this, h](const char* name, const QString& caption, txt::Type t = txt::Type::Text, int length = 0) {
        auto* b = place(h, QLatin1String(name), new txt(QLatin1String(name), h, t), caption);
        if (length > 0) b->setMaxLength(length);
        return b;
    };
    serialBox = box("txtslno", QStringLiteral("Serial No."), txt::Type::Number);
    serialBox->setDecimals(0);
    // Shown only: the first save gives the serial.
    serialBox->setReadOnly(true);
    // Tab passes over the serial, but it can still be clicked.
    serialBox->setFocusPolicy(Qt::ClickFocus);
    dateBox = box("txtdate", QStringLiteral("Date"), txt::Type::Date);
    challanNoBox = box("txtchallanno", QStringLiteral("Challan No"), txt::Type::Text, 10);
    challanDateBox = box("txtchdate", QStringLiteral("Challan Date"), txt::Type::Date);
    chqNoBox = box("txtchqno", QStringLiteral("Chq. No"), txt::Type::Text, 10);
    chqDateBox = box("txtchqdt", QStringLiteral("Chq Date"), txt::Type::Date);
    bsrBox = box("txtbsrcode", QStringLiteral("BSR Code"), txt::Type::Text, 10);
    bankBox = box("txtchbank", QStringLiteral("Bank Name"));
    branchBox = box("txtbranch", QStringLiteral("Branch"));
    creditDateBox = box("txtcrdate", QStringLiteral("Credit Date for Party"), txt::Type::Date);
    for (txt* d : {challanDateBox, chqDateBox}) d->datecheck = false;
    // A new challan's date is the default of its other dates.
    dateBox->onLostevent = [this] {
        // Once the header is saved, or was loaded from the tables, a change of the challan date
        // leaves the other dates as they are.
        if (m_saved) return;
        const QDate d = dateBox->value().toDate();
        for (txt* b : {challanDateBox, chqDateBox, creditDateBox}) b->setValue(d);
    };

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* lines = new QWidget(lineArea);
    auto* ll = new QVBoxLayout(lines);
    ll->setContentsMargins(0, 0, 0, 0);
    grid = new mygrid(QStringLiteral("grdlines"), lines);
    // eventFilter needs this to see the grid take the focus.
    grid->installEventFilter(this);
    ll->addWidget(grid, 1);
    auto* totals = new QHBoxLayout;
    auto total = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(lines);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
        totals->addWidget(new QLabel(caption, lines));
        totals->addWidget(l);
        return l;
    };
    totals->addStretch(1);
    m_credit = total(QStringLiteral("Credit Total"), "lblcredit");
    m_deposit = total(QStringLiteral("Deposite Total"), "lbldeposit");
    ll->addLayout(totals);
    row->addWidget(lines, 1);
    m_lineButtons = addLineButtons(row, false);
    btnAdd = m_lineButtons.add;
    btnEdit = m_lineButtons.edit;
    btnDelete = m_lineButtons.del;
    btnEdit->setText(QStringLiteral("Edit {F3)"));
    static_cast<QVBoxLayout*>(lineArea->layout())->addLayout(row);
    footerPages->hide();

    connect(btnSave, &QPushButton::clicked, this, [this] { cmdsave(); });
    connect(btnAdd, &QPushButton::clicked, this, &tdsshowadd::addLine);
    connect(btnEdit, &QPushButton::clicked, this, &tdsshowadd::editLine);
    connect(btnDelete, &QPushButton::clicked, this, &tdsshowadd::deleteLine);
    setKeyTable(lineButtonKeys(m_lineButtons));
    setTabOrder(dateBox, challanNoBox);
    // Lines belong to a stored challan's uid, so their buttons stay off until there is one.
    enableLines(false);
    resize(1280, 600);
}

tdsshowadd::~tdsshowadd() { local::unUSE(kLines); }

// Returns false without a connection or when the challan to edit is not found; the registered
// function then gives no screen at all.
bool tdsshowadd::Load()
{
    // Comes first because the next line decides between a new and a stored challan from m_addmode
    // and m_invuid.
    takeHandOver();
    // Edit mode without a usable uid is treated as a new challan.
    const bool isNew = m_addmode || m_invuid <= 0;
    Connection* c = company();
    if (!c) return false;
    heading->setText(isNew ? QStringLiteral("TDS Challan : ADD Mode") : QStringLiteral("TDS Challan : EDIT Mode"));
    if (isNew) {
        m_invuid = 0;
        qint64 highest = 0;
        QString latest;
        (void)c->forEachRow(QStringLiteral("SELECT MAX(slno), MAX(`date`) FROM tdsh WHERE `date` BETWEEN %1 AND %2")
                                .arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr))),
                            [&](const RawRow& r) {
                                highest = r.integer(0);
                                latest = QString::fromUtf8(r.bytes(1)).trimmed();
                            });
        // Proposes the next serial of the working year: a highest serial of 14 gives 15. It is
        // shown for now, and cmdsave replaces it with the serial that comes back from the save.
        m_slno = highest + 1;
        // A new challan starts on the latest challan date of the working year, or on today's date
        // when the year has none.
        const QDate proposed = latest.isEmpty() ? QDate::currentDate() : c8tod(latest);
        serialBox->setValue(QVariant::fromValue(Decimal(m_slno)));
        dateBox->setValue(proposed);
        for (txt* b : {challanNoBox, chqNoBox, bsrBox, bankBox, branchBox}) b->clear();
        for (txt* b : {challanDateBox, chqDateBox}) b->setValue(QDate());
        creditDateBox->setValue(proposed);
    } else {
        bool found = false;
        (void)c->forEachRow(QStringLiteral("SELECT slno, `date`, challanno, chdate, chqno, chqdt, bsrcode, chbank, branch FROM tdsh WHERE uid = %1")
                                .arg(idText(m_invuid)),
                            [&](const RawRow& r) {
                                auto s = [&](unsigned i) { return QString::fromUtf8(r.bytes(i)).trimmed(); };
                                found = true;
                                m_slno = r.integer(0);
                                serialBox->setValue(QVariant::fromValue(Decimal(m_slno)));
                                putDate(dateBox, s(1));
                                challanNoBox->setText(s(2));
                                putDate(challanDateBox, s(3));
                                chqNoBox->setText(s(4));
                                putDate(chqDateBox, s(5));
                                bsrBox->setText(s(6));
                                bankBox->setText(s(7));
                                branchBox->setText(s(8));
                                // The header query has no credit date of its own, so the challan
                                // date fills the box.
                                putDate(creditDateBox, s(1));
                            });
        if (!found) {
            msg::error(QStringLiteral("Challan not found"));
            return false;
        }
        // From here on header() passes the uid, so a save goes to this challan and not to a new
        // one.
        m_saved = true;
    }
    // The line screen is given this copy and not the box itself, so a changed credit date counts
    // from the next save of the header.
    m_creditDate = dateText(creditDateBox);
    rebuildLineGrid();
    // A stored challan also opens with its line buttons off. Saving the header turns them on, as
    // does moving into a grid that has lines.
    enableLines(false);
    dateBox->setFocus();
    return true;
}

TdsChallanHeader tdsshowadd::header() const
{
    TdsChallanHeader h;
    // A uid of 0 stands for a challan not yet stored.
    h.uid = m_saved ? m_invuid : 0;
    h.slno = m_slno;
    h.date = dateText(dateBox);
    h.challanno = challanNoBox->text().trimmed();
    h.chdate = dateText(challanDateBox);
    h.chqno = chqNoBox->text().trimmed();
    h.chqdt = dateText(chqDateBox);
    h.bsrcode = bsrBox->text().trimmed();
    h.chbank = bankBox->text().trimmed();
    h.branch = branchBox->text().trimmed();
    return h;
}

// Saves the header and moves on to the lines. A date that headerDateInYear turns down, or a failed
// save, returns false with m_saved and the uid unchanged, so the user can correct the header and
// save again.
bool tdsshowadd::cmdsave()
{
    if (!headerDateInYear(dateBox)) return false;
    TdsChallanHeader h = header();
    if (!saveTdsChallanHeader(h)) {
        if (h.date.isEmpty()) dateBox->setFocus();
        return false;
    }
    m_creditDate = dateText(creditDateBox);
    // Read before m_saved is set, since it decides what happens after the save.
    const bool first = !m_saved;
    m_saved = true;
    // The uid and serial are taken back from the header record after the save, because a new
    // challan went in with uid 0.
    m_invuid = h.uid;
    m_slno = h.slno;
    m_addmode = false;
    serialBox->setValue(QVariant::fromValue(Decimal(m_slno)));
    enableLines(true);
    if (first) {
        // The first save goes straight to entering a line; a later one refreshes the grid and puts
        // the cursor there.
        openLineScreen(false);
    } else {
        rebuildLineGrid();
        enableLines(true);
        grid->setFocus();
    }
    return true;
}

// The buttons are switched along with their page, and addLine asks btnAdd itself whether adding is
// allowed.
void tdsshowadd::enableLines(bool on)
{
    m_lineButtons.page->setEnabled(on);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete}) b->setEnabled(on);
}

void tdsshowadd::rebuildLineGrid()
{
    // Taken before the grid is refilled, so that the cursor can return to the same row.
    const int at = grid->currentRow();
    const TdsLinesShown shown = showTdsChallanLines(grid, kLines, m_saved ? m_invuid : 0, false);
    // Must be replaced at every refill: the edit and delete actions look up the line's euid here
    // by grid row.
    m_lines = shown.euids;
    m_credit->setText(shown.credit.toString(2));
    m_deposit->setText(shown.deposit.toString(2));
    // Keeps the row within the new list. After deleting the last of four lines, row 3 becomes row
    // 2; with no current row, -1 becomes 0.
    if (!m_lines.isEmpty()) grid->setCurrentRow(std::clamp(at, 0, int(m_lines.size()) - 1));
}

QString tdsshowadd::creditTotal() const { return m_credit->text(); }
QString tdsshowadd::depositTotal() const { return m_deposit->text(); }

// Hands the challan, the line and the credit date to the line screen, then refreshes this one. An
// euid of 0 goes with adding, and the whole hand-over must be filled before runScreen.
void tdsshowadd::openLineScreen(bool edit)
{
    HandOver& h = handover();
    h.uid21 = m_invuid;
    h.euid21 = edit ? m_lines.value(grid->currentRow()) : 0;
    h.crDt21 = m_creditDate;
    h.addmode = !edit;
    h.callFromForm1 = this;
    runScreen(QStringLiteral("forms\\inv\\tdsshowlnadd"));
    (void)copyTdsHeaderToLines(m_invuid);
    // Follows both the line screen and the copying of the header, so the grid and totals show the
    // lines as they stand after the two.
    rebuildLineGrid();
    grid->setFocus();
}

void tdsshowadd::addLine()
{
    if (!m_saved || !btnAdd->isEnabled()) return;
    if (!getrights(ctx().usercd, kMenu, rightslv::kAdd)) return;
    openLineScreen(false);
}

void tdsshowadd::editLine()
{
    const int r = grid->currentRow();
    // Without a selected row that has an euid in m_lines there is nothing to edit.
    if (!m_saved || r < 0 || r >= m_lines.size()) return;
    if (!getrights(ctx().usercd, kMenu, rightslv::kEdit)) return;
    openLineScreen(true);
}

void tdsshowadd::deleteLine()
{
    const int r = grid->currentRow();
    if (!m_saved || r < 0 || r >= m_lines.size()) return;
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return;
    // The question comes after the right is checked, so a user without it is not asked.
    if (!msg::confirm(QStringLiteral("Are you sure to delete this entry"), QStringLiteral("ZAV:Error"), true)) return;
    (void)deleteTdsChallanLine(m_lines[r]);
    // Runs whatever the delete returned, so the grid shows the lines that are really stored.
    rebuildLineGrid();
    grid->setFocus();
}

// The ledger step belongs to leaving and not to each save, so it runs once after the header and
// lines are done. A challan that was never saved skips it.
void tdsshowadd::exitEntry()
{
    msg::waitNotice(QStringLiteral("Please Wait Posting Data in Ledger"), 300);
    if (m_saved) (void)leaveTdsChallan(m_invuid);
    local::unUSE(kLines);
    closeEntry();
}

// Looks at the event without consuming it; the base class still gets each one.
bool tdsshowadd::eventFilter(QObject* watched, QEvent* event)
{
    // Moving into a grid that shows a line enables the line buttons.
    if (watched == grid && event->type() == QEvent::FocusIn && !m_lines.isEmpty()) enableLines(true);
    return VoucherEntry::eventFilter(watched, event);
}

void registerTdsshowaddScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\tdsshowadd"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<tdsshowadd>();
        // A failed Load drops the screen before it is shown and returns null in its place.
        if (!s->Load()) return nullptr;
        return s;
    });
}
