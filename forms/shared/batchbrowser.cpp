/*
 * Shows one batch at a time from a list held in a named result set. loadList() reads the set and
 * copies its uids to m_uids in the same order, so row i of the set is m_uids[i - 1]. m_invuid
 * names the current batch; showVoucher() turns it into the set's record pointer and has the
 * subclass draw it. Searches look only at the rows already read, while Add, Edit and Delete read
 * the list again and then choose which batch to show.
 */
#include "batchbrowser.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "txt.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNotFound = QStringLiteral("Not Found");

} // namespace

// The widgets belong to `page`, not to this struct, so a caller may copy the pointers it needs and
// let the struct go.
BatchFindBar::BatchFindBar(QWidget* page, const QString& dateName) : page(page), layout(new QHBoxLayout(page))
{
    layout->setContentsMargins(0, 4, 0, 4);   // the date box's Setup button is taller than the box
    number = new QLineEdit(page);
    number->setObjectName(QStringLiteral("srchno"));
    enterMovesOn(number);
    date = new txt(dateName, page, txt::Type::Date);
    date->setValue(QDate::currentDate());
    batch = button("btnsrchbatch", "Search Batch");
    serial = button("btnsrchslno", "Search S.No");
    byDate = button("btnsrchdate", "Search Date");
    layout->addWidget(number);
    layout->addWidget(batch);
    layout->addWidget(serial);
    layout->addWidget(date);
    // The date box's Setup button stands right of it.
    layout->addSpacing(txtbtn::room(date->font()));
    layout->addWidget(byDate);
}

QPushButton* BatchFindBar::button(const char* object, const char* caption) const
{
    auto* b = new QPushButton(QLatin1String(caption), page);
    b->setObjectName(QLatin1String(object));
    // In a dialog, Enter in a text box would otherwise press an auto-default button.
    b->setAutoDefault(false);
    return b;
}

BatchBrowser::BatchBrowser(const QString& name, BatchBrowserConfig config, QWidget* parent)
    : VoucherList(name, parent), m_config(std::move(config))
{
    // Kept from the moment of opening, because the hand-over is shared and another screen may
    // change it; openEntry() writes it back before each entry.
    m_unit = handover().unitcd21;
    // The shell's buttons with this family's captions and access keys, in its order.
    auto* bar = static_cast<QHBoxLayout*>(commandBar->layout());
    const std::pair<QPushButton*, QString> order[] = {
        {btnExit, QStringLiteral("E&xit")},      {btnAdd, QStringLiteral("&Add (F2)")}, {btnEdit, QStringLiteral("&Edit (F3)")},
        {btnDelete, QStringLiteral("&Del (F4)")}, {btnNext, QStringLiteral("&Next")},   {btnPrev, m_config.prevCaption},
        {btnFirst, QStringLiteral("&First")},    {btnLast, QStringLiteral("&Last")},    {btnPrint, QStringLiteral("&Print")}};
    for (const auto& [b, caption] : order) {
        // Taking a button out and adding it again puts it last, so after the loop the bar follows
        // the order of the array.
        bar->removeWidget(b);
        bar->addWidget(b);
        b->setText(caption);
    }
    // Exit closes without the question Esc asks.
    disconnect(btnExit, nullptr, this, nullptr);
    // done() is called directly because reject() is overridden to do nothing.
    connect(btnExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { addBatch(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { editBatch(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteBatch(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { printBatch(); });

    const BatchFindBar find(findPage, QStringLiteral("SRCHDATE"));
    srchno = find.number;
    srchdate = find.date;
    btnSearchBatch = find.batch;
    btnSearchSerial = find.serial;
    btnSearchDate = find.byDate;
    find.layout->addStretch(1);
    connect(btnSearchBatch, &QPushButton::clicked, this, [this] { searchBatch(srchno->text()); });
    connect(btnSearchSerial, &QPushButton::clicked, this, [this] { searchSerial(srchno->text()); });
    connect(btnSearchDate, &QPushButton::clicked, this, [this] { searchDate(srchdate->value().toDate()); });

    setKeyTable({
        {keycode::Esc, {}, [this] { askExit(); }},
        {keycode::F2, {}, [this] { addBatch(); }},
        {keycode::F3, {}, [this] { editBatch(); }},
        {keycode::F4, {}, [this] { deleteBatch(); }},
        {keycode::PgUp, {}, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, {}, [this] { step(QStringLiteral("NXT")); }},
    });
}

// The set is registered under its name and does not go away with this object, so it is released
// here.
BatchBrowser::~BatchBrowser() { local::unUSE(m_config.listSet); }

bool BatchBrowser::loadList()
{
    // Cleared before the query, so a failed read leaves an empty list and not the uids of the last
    // one.
    m_uids.clear();
    const QString sql = listSql();
    Connection* c = Connection::get(ctx().compcn);
    bool ok = true;
    if (!c || c->query(sql, m_config.listSet) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("No connection to the company"));
        // Drops the set of that name as well, so that no rows from an earlier read can be shown
        // after the failure.
        local::unUSE(m_config.listSet);
        ok = false;
    } else if (ResultSet* r = local::find(m_config.listSet)) {
        for (int i = 1; i <= r->rowCount(); ++i) m_uids << r->valueAt(i, QStringLiteral("uid")).toLongLong();
    }
    // Runs after a failure too, giving the shell the empty order in place of the old uids.
    setSteppingOrder(m_uids, true);
    return ok;
}

// The list has to be read first, since "LST" picks the last batch of the stepping order that
// loadList() sets.
void BatchBrowser::Load()
{
    loadList();
    m_invuid = 0;
    getuid(QStringLiteral("LST"));
    showVoucher();
}

bool BatchBrowser::current() const { return m_invuid > 0 && m_uids.contains(m_invuid); }

void BatchBrowser::showVoucher()
{
    ResultSet* r = local::find(m_config.listSet);
    const qsizetype at = m_uids.indexOf(m_invuid);
    // Positions count from 0 and rows from 1: the uid at index 4 is row 5. A uid that is not in
    // the list gives -1 and leads to the empty state.
    const bool any = r && at >= 0 && r->go(int(at) + 1);
    if (!any) {
        m_invuid = 0;
        // Past the last row, so that whatever reads the current row, such as the print routine,
        // does not find a batch that is not on screen.
        if (r) r->go(r->rowCount() + 1);
    }
    showBatch(any);
}

// Takes the first match from the top of the list, so with duplicates a repeated search stays on
// the same batch.
bool BatchBrowser::findFirst(const std::function<bool(ResultSet*, int)>& match)
{
    ResultSet* r = local::find(m_config.listSet);
    for (int i = 1; r && i <= r->rowCount(); ++i) {
        if (!match(r, i)) continue;
        m_invuid = m_uids.value(i - 1);
        showVoucher();
        return true;
    }
    // The batch shown before stays: its uid was never moved.
    showVoucher();
    msg::error(kNotFound, msg::kError);
    return false;
}

// The whole batch number must match, case included; only blanks at the ends are ignored. An empty
// text finds the first batch without a number.
bool BatchBrowser::searchBatch(const QString& text)
{
    const QString wanted = text.trimmed();
    return findFirst([&](ResultSet* r, int i) { return r->valueAt(i, QStringLiteral("batch")).toString().trimmed() == wanted; });
}

// Compared as numbers, so leading zeros make no difference.
bool BatchBrowser::searchSerial(const QString& text)
{
    const Decimal wanted(leadingNumber(text));
    return findFirst([&](ResultSet* r, int i) { return numOf(r->valueAt(i, QStringLiteral("slno"))) == wanted; });
}

bool BatchBrowser::searchDate(const QDate& date)
{
    const QString wanted = dtos(date);
    return findFirst([&](ResultSet* r, int i) { return r->valueAt(i, QStringLiteral("date")).toString().trimmed() == wanted; });
}

// A uid of -99 asks for a new batch. The hand-over must be complete before runScreen(), and the
// list's own values come last so they can add to the common ones. The true returned says that the
// entry was opened, not that anything was saved.
bool BatchBrowser::openEntry(qint64 uid)
{
    HandOver& h = handover();
    h.unitcd21 = m_unit;
    h.uid21 = uid;
    h.addmode21 = uid == -99;
    if (m_config.handover) m_config.handover();
    runScreen(m_config.entryModule);
    loadList();
    // The entry leaves the batch it worked on in uid21; none left (-99, or a discarded batch)
    // is the empty state.
    m_invuid = handover().uid21;
    showVoucher();
    return true;
}

bool BatchBrowser::addBatch()
{
    if (!getrights(ctx().usercd, m_config.menu, rightslv::kAdd)) return false;
    return openEntry(-99);
}

bool BatchBrowser::editBatch()
{
    if (!getrights(ctx().usercd, m_config.menu, rightslv::kEdit)) return false;
    if (!current()) return false;
    return openEntry(m_invuid);
}

bool BatchBrowser::deleteBatch()
{
    if (!getrights(ctx().usercd, m_config.menu, rightslv::kDelete)) return false;
    if (!current()) return false;
    const qint64 uid = m_invuid;
    const qsizetype at = m_uids.indexOf(uid);
    // Worked out before the delete, while the uid still has a place in the list. With 10, 20, 30,
    // deleting 20 shows 30 and deleting 30 shows 20; deleting the only batch gives 0, the empty
    // state.
    const qint64 after = !m_config.neighbourAfterDelete ? 0 : at + 1 < m_uids.size() ? m_uids[at + 1] : (at > 0 ? m_uids[at - 1] : 0);
    if (!msg::confirm(QStringLiteral("Are You Sure to Delete "), QStringLiteral("Confirmation"), true)) {
        showVoucher();
        return false;
    }
    QString why;
    // A list configured without a delete routine ends here too, with the general message.
    if (!m_config.remove || !m_config.remove(uid, &why)) {
        msg::error(why.isEmpty() ? QStringLiteral("The batch was not deleted") : why, msg::kError);
        loadList();
        // The same batch is shown again if the fresh list still has it; otherwise showVoucher()
        // falls back to the empty state.
        m_invuid = uid;
        showVoucher();
        return false;
    }
    loadList();
    m_invuid = after;
    showVoucher();
    return true;
}

void BatchBrowser::printBatch()
{
    // The routine reads the list at its record pointer, the shown batch (or past the end).
    if (m_config.print) m_config.print();
}

void BatchBrowser::askExit()
{
    if (msg::confirm(QStringLiteral("Exit This Form"), msg::kConfirm, false)) done(QDialog::Rejected);
}
