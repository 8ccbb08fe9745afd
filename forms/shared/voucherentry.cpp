/*
 * Forms the frame of a voucher entry dialog: a title row with Save and Exit, a tabbed header, a
 * line area and tabbed footer pages. placeWidget fills the pages and records each control and
 * caption under its lower-case name, and columnRules walks that record to give the text boxes
 * their rules. Escape goes to leaveEntry(), which asks the TypedWork watcher before exitEntry()
 * runs. The watcher is made at the first show, so controls must be in place by then, and
 * workSaved() resets it.
 */
#include "voucherentry.h"
#include "msg.h"
#include "decimal.h"
#include "numbers.h"
#include "dropdownlst.h"
#include "handover.h"
#include "keycodes.h"
#include "lbl.h"
#include "screenlook.h"
#include "context.h"
#include "txt.h"
#include "typedwork.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Caption and control pairs per grid row.
constexpr int kPairsPerRow = 3;

QWidget* gridPage(QTabWidget* tabs, const QString& objectName, const QString& caption)
{
    // The page is made without a parent; addTab hands it to the tab widget, which owns it from
    // then on.
    auto* w = new QWidget;
    w->setObjectName(objectName);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(6, 4, 0, 4);
    pairGridSpacing(g, 3);
    tabs->addTab(w, caption);
    return w;
}

} // namespace

VoucherEntry::VoucherEntry(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setModal(true);
    auto* top = new QVBoxLayout(this);
    // Narrow margins: the entries with the most controls must fit the display.
    top->setContentsMargins(6, 4, 6, 4);
    top->setSpacing(4);
    auto* titles = new QHBoxLayout;
    bookLabel = new QLabel(this);
    bookLabel->setObjectName(QStringLiteral("lblbookname"));
    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("lblheading"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    bookLabel->setFont(f);
    titles->addWidget(bookLabel);
    titles->addStretch(1);
    titles->addWidget(heading);
    titles->addStretch(1);
    btnSave = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("Save"));
    btnExit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("Exit"));
    titles->addWidget(btnSave);
    titles->addWidget(btnExit);
    top->addLayout(titles);

    headerPages = new QTabWidget(this);
    headerPages->setObjectName(QStringLiteral("headerPages"));
    headerPage = gridPage(headerPages, QStringLiteral("headerPage"), QStringLiteral("Invoice Header"));
    top->addWidget(headerPages);
    lineArea = new QWidget(this);
    lineArea->setObjectName(QStringLiteral("lineArea"));
    (new QVBoxLayout(lineArea))->setContentsMargins(0, 0, 0, 0);
    top->addWidget(lineArea, 1);
    footerPages = new QTabWidget(this);
    footerPages->setObjectName(QStringLiteral("footerPages"));
    amountPage = gridPage(footerPages, QStringLiteral("amountPage"), QStringLiteral("Amt Calculations"));
    lrPage = gridPage(footerPages, QStringLiteral("lrPage"), QStringLiteral("LR Details"));
    top->addWidget(footerPages);

    connect(btnExit, &QPushButton::clicked, this, [this] { exitClicked(); });
    m_keyFilter = new ScreenKeyFilter(this, [this](int code) { return handleKey(code); });
}

VoucherEntry::~VoucherEntry() = default;

// Copies what the entry needs out of the shared hand-over record, so that later changes to the
// record do not alter these values. A book code that is empty or not a number becomes 0.
VoucherEntry::Opening VoucherEntry::takeHandOver()
{
    const HandOver& h = handover();
    m_invuid = h.uid21;
    m_addmode = h.addmode21;
    m_contadd = h.addmode21;
    return {h.menuid1, h.bksub.trimmed().toUpper(), h.bkcode21.trimmed().toLongLong()};
}

// Names QDialog's own done(), so an override of done() in a derived entry is not entered from
// here.
void VoucherEntry::closeEntry() { QDialog::done(QDialog::Rejected); }

// The watcher is made only once: hiding the entry and showing it again keeps the knowledge of what
// was typed.
void VoucherEntry::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The entry filled itself before it was shown: that is no typing.
    if (!m_work) m_work = new TypedWork(this);
}

void VoucherEntry::keyPressEvent(QKeyEvent* e)
{
    // Escape is taken before QDialog sees it, because QDialog would close at once without the
    // question about unsaved work.
    if (e->matches(QKeySequence::Cancel)) {
        (void)leaveEntry();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The question names the text of bookLabel, and with an empty label the entry leaves unasked.
// Before the first show there is no watcher, and it leaves unasked too.
bool VoucherEntry::leaveEntry()
{
    if (m_work && !m_work->mayLeave(bookLabel->text())) return false;
    exitEntry();
    return true;
}

void VoucherEntry::workSaved()
{
    if (m_work) m_work->reset();
}

// A No leaves through exitEntry() directly, without the question of leaveEntry(). A caller that
// gets false must not go on to prepare a new entry.
bool VoucherEntry::newEntryWanted()
{
    if (msg::confirm(QStringLiteral("Add New Entry? (YES-New Entry) (NO-Exit)"), QStringLiteral("ZAV:Alert"), false)) return true;
    exitEntry();
    return false;
}

// Fills the grid of a page from left to right, three pairs to a row. After two plain controls the
// next place is (2, 0); a third plain one fills the row and moves on to (0, 1), while a wide one
// leaves that place empty, takes the whole of row 1 and moves on to (0, 2). The page must have a
// QGridLayout, as the cast is not checked.
void VoucherEntry::placeWidget(QWidget* page, const QString& name, QWidget* w, const QString& caption, bool wide)
{
    auto* g = static_cast<QGridLayout*>(page->layout());
    // A reference into the map, so the steps below are kept for the next call. A page not seen
    // before starts at (0, 0).
    QPoint& at = m_next[page];   // x: pair column, y: row
    if (wide && at.x() != 0) at = QPoint(0, at.y() + 1);
    w->setObjectName(name);
    QLabel* cap = nullptr;
    if (!caption.isEmpty()) {
        cap = new QLabel(caption, page);
        cap->setObjectName(QStringLiteral("lbl") + name);
        // Holds the caption at its first width, so a shorter text from setCaption does not narrow
        // the column.
        cap->setMinimumWidth(cap->sizeHint().width());
        m_captions.insert(name.toLower(), cap);
    }
    addPair(g, at.y(), at.x(), cap, w, wide ? kPairsPerRow : 1);
    g->setColumnStretch(pairFieldColumn(at.x()), 1);
    m_controls.insert(name.toLower(), w);
    at.rx() += wide ? kPairsPerRow : 1;
    if (at.x() >= kPairsPerRow) at = QPoint(0, at.y() + 1);
}

QString VoucherEntry::captionText(const QString& name) const
{
    QLabel* l = captionOf(name);
    return l ? l->text() : QString();
}

void VoucherEntry::showControl(const QString& name, bool shown, bool enabled)
{
    if (QWidget* w = control(name)) {
        w->setVisible(shown);
        w->setEnabled(enabled);
    }
    if (QLabel* l = captionOf(name)) l->setVisible(shown);
}

void VoucherEntry::setCaption(const QString& name, const QString& caption)
{
    if (QLabel* l = captionOf(name)) l->setText(caption);
}

bool VoucherEntry::isShown(const QString& name) const
{
    QWidget* w = control(name);
    // isHidden() asks only about the control itself. isVisible() would also be false for a control
    // on a tab page that is not in front, or before the entry is shown.
    return w && !w->isHidden();
}

VoucherEntry::LineButtons VoucherEntry::addLineButtons(QHBoxLayout* row, bool accessKeys)
{
    LineButtons b;
    auto* box = new QGroupBox(QStringLiteral("Controls"), lineArea);
    box->setObjectName(QStringLiteral("Controls"));
    b.page = box;
    auto* cl = new QVBoxLayout(box);
    const QString amp = accessKeys ? QStringLiteral("&") : QString();
    b.add = new QPushButton(amp + QStringLiteral("Add (F2)"), box);
    b.edit = new QPushButton(amp + QStringLiteral("Edit (F3)"), box);
    b.del = new QPushButton(amp + QStringLiteral("Del (F4)"), box);
    for (QPushButton* p : {b.add, b.edit, b.del}) {
        // An auto-default button in a dialog can be pressed by Enter typed in another box, which
        // would add or delete a line unasked.
        p->setAutoDefault(false);
        cl->addWidget(p);
    }
    cl->addStretch(1);
    row->addWidget(box);
    return b;
}

// Climbs from the focused widget to the nearest dropdownlst around it, since the focus may be on a
// part inside the lookup. That lookup decides whether the keys are free; without one they are.
bool VoucherEntry::lineKeysFree()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* d = qobject_cast<dropdownlst*>(w)) return !d->screenKeysOff();
    return true;
}

QVector<KeyRow> VoucherEntry::lineButtonKeys(const LineButtons& b)
{
    // The test runs at each key press, not when the table is built, so disabling the page or a
    // button later also stops its key.
    auto usable = [page = b.page](QPushButton* p) { return [page, p] { return lineKeysFree() && page->isEnabled() && p->isEnabled(); }; };
    return {
        {keycode::F2, usable(b.add), [p = b.add] { p->click(); }},
        {keycode::F3, usable(b.edit), [p = b.edit] { p->click(); }},
        {keycode::F4, usable(b.del), [p = b.del] { p->click(); }},
    };
}

void VoucherEntry::columnRules(const QString& table, const QStringList& unsignedBoxes)
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        auto* b = qobject_cast<txt*>(it.value());
        if (!b) continue;
        const QString& name = it.key();
        // The column is looked up by the full control name first and then without the prefix:
        // "txtqty" is tried as "txtqty" and then as "qty".
        if (!b->setColumnRule(table, name) && name.startsWith(u"txt")) b->setColumnRule(table, name.mid(3));
        if (unsignedBoxes.contains(name, Qt::CaseInsensitive)) b->setNumberRule(b->digits(), false);
    }
}

bool VoucherEntry::headerDateInYear(txt* box)
{
    const QDate d = box->value().toDate();
    // Both ends of the financial year are accepted. An empty date passes, so a box that must be
    // filled needs a test of its own.
    if (d.isNull() || (d >= ctx().dtbegfyr && d <= ctx().dtendfyr)) return true;
    msg::error(txt::outOfYearText());
    box->setFocus();
    return false;
}

bool VoucherEntry::billAmountAccepted(txt* billAmount, const Decimal& diff)
{
    const auto toBillAmount = [&] {
        // A tab widget keeps its pages in an inner stack, so a page's grandparent is the tab
        // widget. Each such page on the way up is brought to the front, as a box on a hidden page
        // could not show the focus.
        for (QWidget* w = billAmount->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                pages->setCurrentWidget(w);
        billAmount->setFocus();
        billAmount->selectAll();
    };
    // Zero is refused before the difference is looked at, so a Yes to the question below can never
    // let a zero bill through.
    if (billAmount->value().value<Decimal>().isZero()) {
        msg::error(QStringLiteral("Bill Amount can not be Zero, the bill is posted from it"));
        toBillAmount();
        return false;
    }
    if (diff.isZero()) return true;
    msg::Box q{QStringLiteral("Bill Amount differs from the Net Amount by %1, post the bill from the Bill Amount ?").arg(indianGrouped(diff, 2)),
               QStringLiteral("ZAV:Alert"), msg::Icon::Question, msg::Buttons::YesNo, 2};
    if (msg::show(q) == msg::Answer::Yes) return true;
    toBillAmount();
    return false;
}
