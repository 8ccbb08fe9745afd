/*
 * Carries one document from opening to Exit: saving the header ends add mode and turns the line
 * controls on, and from then on lines are added, edited and deleted one at a time. The document
 * id, the current line id and the add flag are the state the steps share, with ids of 0 or less
 * standing for none. Values go out to the line screen through the shared hand-over record, and the
 * lines come back to the grid through the local result set named at construction. buildLineArea()
 * has to run before the header is stored, because the later steps use the grid and the buttons
 * without testing them.
 */
#include "headerlinesentry.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "numbers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HeaderLinesEntryBase::HeaderLinesEntryBase(const QString& name, const QString& lineSet, QWidget* parent)
    : VoucherEntry(name, parent), m_lineSet(lineSet)
{
}

HeaderLinesEntryBase::~HeaderLinesEntryBase() { dropSets(); }

// Both cmdexit() and the destructor come here and the names are kept in between, so unUSE() is
// called a second time for sets already dropped.
void HeaderLinesEntryBase::dropSets()
{
    local::unUSE(m_lineSet);
    for (const QString& n : std::as_const(m_ownSets)) local::unUSE(n);
}

// The caller works out every `failed` value while building the list, so a later condition is
// evaluated even when an earlier check fails and must not depend on that one having passed.
bool HeaderLinesEntryBase::passChecks(std::initializer_list<HeaderCheck> checks)
{
    for (const HeaderCheck& c : checks) {
        if (!c.failed) continue;
        msg::show({c.message, msg::kError, msg::Icon::Error, msg::Buttons::Ok});
        if (c.focus) c.focus->setFocus();
        return false;
    }
    return true;
}

void HeaderLinesEntryBase::takeOpening()
{
    const Opening o = takeHandOver();
    m_menuid = o.menuid;
    m_book = o.book;
    m_subtype = o.subtype;
    m_showrun = handover().showrun;
}

bool HeaderLinesEntryBase::readBook(const QString& notFound)
{
    // Stays false when there is no company connection, when the query fails and when no row has
    // the id; all three end in the same message, with the book's earlier values left in place.
    bool found = false;
    if (Connection* c = Connection::get(ctx().compcn))
        (void)c->forEachRow(QStringLiteral("select name, bktype, ifnull(itemlmt, 0) from mbook where id = %1").arg(idText(m_book)),
                            [&](const RawRow& r) {
                                m_bookName = QString::fromUtf8(r.bytes(0)).trimmed();
                                m_bktype = int(r.integer(1));
                                m_itemLimit = int(r.integer(2));
                                found = true;
                            });
    if (!found) {
        msg::error(notFound);
        return false;
    }
    bookLabel->setText(m_bookName);
    return true;
}

void HeaderLinesEntryBase::showMode(bool adding, const QString& after)
{
    heading->setText((adding ? QStringLiteral("(ADDITION)") : QStringLiteral("(MODIFICATION)")) + after);
}

void HeaderLinesEntryBase::showModeCaption(bool adding, const QString& title)
{
    bookLabel->setText(title);
    heading->setText(adding ? QStringLiteral("ADDITION MODE") : QStringLiteral("MODIFICATION MODE"));
}

HeaderLinesEntryBase::CostLabels HeaderLinesEntryBase::placeCosts(QWidget* page, const QString& prefix, const QString& totalCaption)
{
    auto figure = [&](const QString& name, const QString& caption) {
        auto* l = place(page, prefix + name, new QLabel(page), caption);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    CostLabels c;
    c.total = figure(QStringLiteral("totamt"), totalCaption);
    c.perThan = figure(QStringLiteral("perthan"), QStringLiteral("Per Than Cost"));
    c.perMeter = figure(QStringLiteral("permtr"), QStringLiteral("Per Meter Cost"));
    // Default costs are shown at once, so the labels hold figures before the entry has calculated
    // any.
    showCosts(c, {});
    return c;
}

void HeaderLinesEntryBase::showCosts(const CostLabels& labels, const UnitCosts& costs)
{
    labels.total->setText(costs.total.toString(2));
    labels.perThan->setText(costs.perThan.toString(2));
    labels.perMeter->setText(costs.perMeter.toString(2));
}

void HeaderLinesEntryBase::initLookups(std::initializer_list<dropdownlst*> lists)
{
    for (dropdownlst* d : lists) {
        d->init();
        if (d->onInitproc) d->onInitproc();
    }
}

void HeaderLinesEntryBase::buildLineArea(bool accessKeys, QWidget* frame)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // A caller that passes `frame` must have set `grid` already, since the rowChanged connection
    // below uses it; without a frame the grid is made here.
    if (!frame) {
        auto* items = new QGroupBox(QStringLiteral("Item Information"), lineArea);
        items->setObjectName(QStringLiteral("itemsPage"));
        auto* il = new QVBoxLayout(items);
        il->setContentsMargins(2, 2, 2, 2);
        grid = new mygrid(QStringLiteral("grdlines"), items);
        il->addWidget(grid);
        frame = items;
    }
    row->addWidget(frame, 1);
    m_lineButtons = addLineButtons(row, accessKeys);
    controlsPage = m_lineButtons.page;
    btnAdd = m_lineButtons.add;
    btnEdit = m_lineButtons.edit;
    btnDelete = m_lineButtons.del;
    // The cast is unchecked: lineArea has to carry a QVBoxLayout.
    static_cast<QVBoxLayout*>(lineArea->layout())->addLayout(row);
    connect(btnAdd, &QPushButton::clicked, this, &HeaderLinesEntryBase::addLine);
    connect(btnEdit, &QPushButton::clicked, this, &HeaderLinesEntryBase::editLine);
    connect(btnDelete, &QPushButton::clicked, this, &HeaderLinesEntryBase::deleteLine);
    // Grid rows count from 0 and result-set rows from 1, so grid row 0 reads record 1. The range
    // test also covers a set that is not open: lineCount() is then 0 and find() is not
    // dereferenced.
    connect(grid, &mygrid::rowChanged, this, [this](int r) {
        if (r >= 0 && r < lineCount()) m_euid = local::find(m_lineSet)->valueAt(r + 1, QStringLiteral("euid")).toLongLong();
    });
}

void HeaderLinesEntryBase::setLineKeys(const QVector<KeyRow>& escRows) { setKeyTable(lineButtonKeys(m_lineButtons) + escRows); }

int HeaderLinesEntryBase::lineCount() const
{
    ResultSet* r = local::find(m_lineSet);
    return r ? r->rowCount() : 0;
}

void HeaderLinesEntryBase::enableLines(bool on)
{
    controlsPage->setEnabled(on);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete}) b->setEnabled(on);
}

void HeaderLinesEntryBase::headerStored(qint64 id, bool first)
{
    // The id and the add flag are set before addLine() is called, because lineAddAllowed() by
    // default wants a positive id and add mode off; in another order the first line would be
    // refused without a message.
    m_invuid = id;
    m_addmode = false;
    workSaved();
    grid->setEnabled(true);
    enableLines(true);
    if (first) {
        addLine();
        return;
    }
    resaved();
    rebuildLineGrid();
    grid->setFocus();
}

void HeaderLinesEntryBase::placeOnLine(bool lastByDefault)
{
    const int n = lineCount();
    // With the current line at 0, editLine() and deleteLine() return without acting.
    if (n == 0) {
        m_euid = 0;
        return;
    }
    ResultSet* r = local::find(m_lineSet);
    // The lines' ids in one local pass, not a read of each whole line: a list may hold thousands.
    QVector<qint64> ids;
    ids.reserve(n);
    r->forEachRow({r->columnIndex(QStringLiteral("euid"))}, [&](const QVariantList& v) { ids << v.value(0).toLongLong(); });
    int at = lastByDefault ? n - 1 : 0;
    for (int i = 0; i < ids.size(); ++i)
        if (ids[i] == m_euid) at = i;
    grid->setCurrentRow(at);
    // Set here as well, so the current line does not depend on the grid emitting rowChanged.
    m_euid = at < ids.size() ? ids[at] : 0;
}

void HeaderLinesEntryBase::openLineScreen(bool edit)
{
    HandOver& h = handover();
    h.uid21 = m_invuid;
    h.euid21 = edit ? m_euid : newLineMark();
    h.bkcode21 = QString::number(m_book);
    h.addmode21 = !edit;
    h.callFromForm1 = this;
    // Runs after the common values are written, so an entry can replace them as well as add its
    // own.
    prepareLineScreen(h, edit);
    runScreen(lineScreen(edit));
    grid->setFocus();
}

void HeaderLinesEntryBase::addLine()
{
    if (!lineAddAllowed()) return;
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return;
    openLineScreen(false);
}

void HeaderLinesEntryBase::editLine()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEdit)) return;
    if (m_invuid <= 0 || m_euid <= 0) return;
    openLineScreen(true);
}

// Rights, state and the entry's own refusal come before the question, so the user is not asked to
// confirm a delete that would then be turned down.
void HeaderLinesEntryBase::deleteLine()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return;
    if (m_invuid <= 0 || m_addmode || m_euid <= 0) return;
    if (!lineDeletable()) return;
    if (!msg::confirm(QStringLiteral("Are Sure to Delete Entry"), QStringLiteral("ZAV:Report"), true)) return;
    (void)removeLine(m_euid);
    // Done whatever removeLine() returned; it shows its own message on failure.
    rebuildLineGrid();
    grid->setFocus();
}

void HeaderLinesEntryBase::finishEntry(QWidget* stay)
{
    if (!m_contadd) {
        if (msg::confirm(QStringLiteral("Exit From Entry"), QStringLiteral("ZAV:Alert"), false)) cmdexit();
        else if (stay) stay->setFocus();
        return;
    }
    // In a run of entries, Esc does nothing until the header is stored and has a line.
    if (m_invuid <= 0 || m_addmode || storedLineCount() <= 0) return;
    if (!newEntryWanted()) return;
    m_addmode = true;
    // A negative id marks the new document: it fails the `m_invuid > 0` tests until headerStored()
    // brings the real one. valfill() comes last because it reads this state.
    m_invuid = -99;
    valfill();
}

void HeaderLinesEntryBase::cmdexit()
{
    // The order of the tests matters: dropHeaderWithoutLines() may delete, so it is reached just
    // for a stored header. After Dropped or Failed the list's current uid is left as it was, and
    // the entry closes in either case.
    if (m_invuid > 0 && !m_addmode && dropHeaderWithoutLines() == HeaderFate::Kept && keptIsCurrent())
        handover().currentUid21 = m_invuid;
    dropSets();
    closeEntry();
}
