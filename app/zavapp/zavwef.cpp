/*
 * Runs the program's main window: a bar of headings with pop-up lists, two schedule lists, a
 * policy balance and the program-wide hot keys. jmenu::load() turns the menu table's rows into
 * actions; choosing one emits chosen with its menu id, which zavwef passes to runMenuId(). The
 * constructor binds the keys, builds the controls, creates the local tables and only then ties the
 * grids to them. A half-second timer then runs the one task of a single-menu run and ends the
 * program. g_main holds the current window for mainWindow() and openMainWindow().
 */
#include "zavwef.h"
#include "bizprocs.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dispatch.h"
#include "hotkeys.h"
#include "lbl.h"
#include "menulist.h"
#include "menutable.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "startup.h"
#include "workdates.h"
#include <QCloseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QMouseEvent>
#include <QApplication>
#include <QSet>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QPointer>
#include <QPainter>
#include <QListWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Set at the end of the zavwef constructor and cleared by its destructor, so it is null until a
// window is fully built.
zavwef* g_main = nullptr;

const QString kSetupHeading = QStringLiteral("Setup");
constexpr int kSetupGroup = 91;
const QString kHotKeyScreen = QStringLiteral("forms\\zavhotkey");
const QString kDeleteWindowScreen = QStringLiteral("forms\\delauthoexttime");

QString col(const char* n) { return QString::fromLatin1(n); }

// The relative widths of a schedule list, spread over the width the grid has.
QString spreadWidths(int width, int reserved)
{
    // Widths below 200 are raised to 200, so the columns keep a usable size. The split keeps the
    // 280:90:90 proportion of scheduleGrid(): width 500 with 40 reserved gives usable 460, dates
    // of 90 and a text column of 280. The text column takes what is left by subtraction, so no
    // pixel is lost to rounding: usable 461 gives 281, 90 and 90.
    const int usable = std::max(width - reserved, 200);
    const int date = usable * 90 / 460;
    return QStringLiteral("%1,%2,%3").arg(QString::number(usable - 2 * date), QString::number(date), QString::number(date));
}

// One instance is installed on both schedule grids, so the grid is taken from the watched object.
// It only adjusts the widths and returns false, which lets the grid handle the resize itself.
class GridWidths : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            if (auto* g = qobject_cast<mygrid*>(o)) {
                // The columns fill the grid up to its scroll bar.
                const int reserved = g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth();
                g->colswidth = spreadWidths(static_cast<QResizeEvent*>(e)->size().width(), reserved);
                g->my_init();
            }
        return false;
    }
};

QVector<Column> scheduleListColumns()
{
    return {{col("smsg"), Kind::Text, 150}, {col("sdate"), Kind::Date}, {col("days"), Kind::Integer}};
}

mygrid* scheduleGrid(const char* name, const QString& headings, QWidget* parent, QObject* widths)
{
    auto* g = new mygrid(QString::fromLatin1(name), parent);
    g->cols = 3;
    g->colsheading = headings;
    g->colswidth = QStringLiteral("280,90,90");
    g->setFocusPolicy(Qt::ClickFocus);
    g->setMinimumHeight(260);
    g->installEventFilter(widths);
    g->my_init();
    return g;
}

btn* windowButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new btn(QString::fromLatin1(name), parent, caption);
    b->setFocusPolicy(Qt::ClickFocus);   // the buttons take no part in the tab order
    b->setMinimumWidth(170);
    return b;
}

// Answers true only when the server itself reports 0. A missing connection, a transaction counted
// by the connection or a failed read gives false, so an unknown state is treated as an open
// transaction.
bool noOpenTransaction()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->transactionDepth() > 0) return false;
    const QVariant v = c->scalar(QStringLiteral("SELECT @@in_transaction"));
    return v.isValid() && v.toInt() == 0;
}

} // namespace

// ---- jmenu -------------------------------------------------------------------------------

namespace {

// Kept apart from Qt::UserRole, which holds the QAction of an entry.
constexpr int kSeparatorRole = Qt::UserRole + 1;

// Separator rows of a heading's list are thin lines.
class ListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        if (!i.data(kSeparatorRole).toBool()) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        p->save();
        p->setPen(o.palette.color(QPalette::Mid));
        const int y = o.rect.center().y();
        p->drawLine(o.rect.left() + 4, y, o.rect.right() - 4, y);
        p->restore();
    }
};

// The list of one heading: a pop-up below the bar; Up and Down pass over separators, Enter or a
// click runs the entry, Esc closes, Left and Right go to the neighbouring heading.
class HeadingList : public QListWidget {
public:
    std::function<void(int)> step;
    // Called from hideEvent(), so it covers each way the list can go away; the flag is true only
    // after Esc.
    std::function<void(bool byEscape)> closed;

    explicit HeadingList(QWidget* parent) : QListWidget(parent)
    {
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        setObjectName(QStringLiteral("mnulist"));
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setMouseTracking(true);
        setItemDelegate(new ListDelegate(this));
        connect(this, &QListWidget::itemEntered, this, [this](QListWidgetItem* it) {
            if (isEntry(it)) setCurrentItem(it);
        });
    }
    // Separators carry Qt::NoItemFlags, so the enabled flag tells entries from them. Null counts
    // as no entry, which lets callers pass itemAt() or currentItem() unchecked.
    static bool isEntry(const QListWidgetItem* it) { return it && (it->flags() & Qt::ItemIsEnabled); }
    // Looks from the current row in the given direction for the next entry and stops at the ends
    // without wrapping; with none found the selection stays. by must not be 0, or the loop would
    // not advance. From row -1, moveBy(1) tests row 0 first.
    void moveBy(int by)
    {
        for (int i = currentRow() + by; i >= 0 && i < count(); i += by)
            if (isEntry(item(i))) {
                setCurrentRow(i);
                return;
            }
    }
    void trigger(QListWidgetItem* it)
    {
        if (!isEntry(it)) return;
        // Taken before hide(), and through QPointer, so that nothing is triggered if the action is
        // destroyed while the list closes. The list is hidden first so that the pop-up is gone
        // when the task starts.
        QPointer<QAction> a = it->data(Qt::UserRole).value<QAction*>();
        hide();
        if (a) a->trigger();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Up: moveBy(-1); return;
        case Qt::Key_Down: moveBy(1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: trigger(currentItem()); return;
        case Qt::Key_Escape:
            m_escape = true;
            hide();
            return;
        case Qt::Key_F10: hide(); return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The callback may hide this list in favour of the neighbour's; it is deleted with
            // deleteLater(), so it still exists when the call returns here.
            if (step) step(e->key() == Qt::Key_Left ? -1 : 1);
            return;
        default: QListWidget::keyPressEvent(e);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (viewport()->rect().contains(e->position().toPoint())) trigger(itemAt(e->position().toPoint()));
        else QListWidget::mouseReleaseEvent(e);
    }
    void hideEvent(QHideEvent* e) override
    {
        QListWidget::hideEvent(e);
        if (closed) closed(m_escape);
    }

private:
    bool m_escape = false;
};

// The caption with a mnemonic on its first letter that no earlier heading took.
QString withMnemonic(const QString& caption, QSet<QChar>& taken)
{
    QString out = caption;
    out.replace(u'&', QStringLiteral("&&"));
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out[i].toUpper();
        if (!c.isLetterOrNumber() || taken.contains(c)) continue;
        taken.insert(c);
        out.insert(i, u'&');
        return out;
    }
    return out;
}

} // namespace

jmenu::jmenu(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Jmenu"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "#Jmenu { background: #1f4e79; }"
        "#Jmenu QToolButton { color: white; background: transparent; border: none; border-bottom: 2px solid transparent;"
        " padding: 6px 12px 4px 12px; font-weight: bold; }"
        "#Jmenu QToolButton:hover, #Jmenu QToolButton:pressed, #Jmenu QToolButton[open=\"true\"] { background: #2e75b6; }"
        "#Jmenu QToolButton:focus { border-bottom: 2px solid white; }"
        "#Jmenu QToolButton:disabled { color: #9db3c8; }"));
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(4, 0, 4, 0);
    lay->setSpacing(0);
    // load() inserts the headings at index 0 and up, ahead of this stretch, which keeps Exit at
    // the right end.
    lay->addStretch(1);
    m_exit = new QToolButton(this);
    m_exit->setObjectName(QStringLiteral("mnuexit"));
    m_exit->setText(QStringLiteral("E&xit"));
    m_exit->setToolTip(QStringLiteral("Leave the program"));
    m_exit->setFocusPolicy(Qt::TabFocus);
    m_exit->installEventFilter(this);
    lay->addWidget(m_exit);
    connect(m_exit, &QToolButton::clicked, this, &jmenu::exitChosen);
    // Filtering the whole application lets the bar see Alt, F10 and the mnemonics wherever the
    // focus is in its window.
    qApp->installEventFilter(this);
}

jmenu::~jmenu()
{
    if (qApp) qApp->removeEventFilter(this);
}

void jmenu::load()
{
    // The open list refers to the actions deleted below, so it is closed first.
    closeList();
    for (const Heading& h : m_headings) {
        h.button->deleteLater();
        qDeleteAll(h.actions);
    }
    m_headings.clear();
    m_mnemonics.clear();
    ResultSet* t = rs(kMenuTable);
    if (!t) return;
    struct Row { int code; int under; QString name; QString menuid; QString desc; };
    QVector<Row> rows;
    for (t->go(1); !t->eof(); t->skip())
        rows.append({int(t->integer(col("code"))), int(t->integer(col("under"))), t->text(col("name")).trimmed(),
                     t->text(col("menuid")).trimmed(), t->text(col("desc")).trimmed()});
    // Sorting by code sets the order of headings and entries; rows with the same code keep their
    // table order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.code < b.code; });

    QSet<QChar> mnemonics = {u'X'};   // E&xit
    auto* lay = static_cast<QHBoxLayout*>(layout());
    auto addHeading = [&](const QString& caption, int group) {
        Heading h{caption, new QToolButton(this), {}};
        int runnable = 0;
        for (const Row& r : rows) {
            // The second test matters for a heading with code 0: without it the top-level rows,
            // whose under is also 0, would appear as its entries.
            if (r.under != group || r.under == 0) continue;
            // A separator only between entries: none first, last or right after another (the
            // entries between two may all be left out of the user's menu).
            if (r.menuid == kSeparatorId && (h.actions.isEmpty() || h.actions.last()->isSeparator())) continue;
            auto* a = new QAction(r.menuid == kSeparatorId ? QString() : r.name, this);
            if (r.menuid == kSeparatorId) {
                a->setSeparator(true);
            } else {
                ++runnable;
                a->setData(r.menuid);
                a->setToolTip(r.desc);
                a->setStatusTip(r.desc);
                const QString id = r.menuid;
                connect(a, &QAction::triggered, this, [this, id] { emit chosen(id); });
            }
            h.actions.append(a);
        }
        while (!h.actions.isEmpty() && h.actions.last()->isSeparator()) delete h.actions.takeLast();
        const int index = int(m_headings.size());
        h.button->setObjectName(QStringLiteral("mnuhead_") + QString::number(group));
        const QString text = withMnemonic(caption, mnemonics);
        h.button->setText(text);
        // Finds the marked character in the text: in "R&&&D" the first two ampersands are each
        // followed by another one, so the match is the third, and D is stored with this heading's
        // index.
        const int amp = int(text.indexOf(QRegularExpression(QStringLiteral("&[^&]"))));
        if (amp >= 0) m_mnemonics.insert(text[amp + 1].toUpper(), index);
        h.button->setFocusPolicy(Qt::TabFocus);
        // Separators are no entries: a heading of separators alone has nothing to open.
        h.button->setEnabled(runnable > 0);
        h.button->installEventFilter(this);
        connect(h.button, &QToolButton::pressed, this, [this, index] { openHeading(index); });
        lay->insertWidget(index, h.button);
        m_headings.append(h);
    };
    for (const Row& r : rows)
        if (r.under == 0) addHeading(r.name, r.code);
    bool setup = false;
    for (const Row& r : rows) setup = setup || r.under == kSetupGroup;
    // Setup comes after the headings of the table and only if some row lies under group 91; its
    // caption is fixed in the code and not read from a row.
    if (setup) addHeading(kSetupHeading, kSetupGroup);
}

QStringList jmenu::headings() const
{
    QStringList out;
    for (const Heading& h : m_headings) out << h.caption;
    return out;
}

QStringList jmenu::entriesOf(const QString& heading) const
{
    QStringList out;
    for (const Heading& h : m_headings)
        if (h.caption == heading)
            for (QAction* a : h.actions) out << (a->isSeparator() ? kSeparatorId : a->data().toString());
    return out;
}

// Triggers the same action as a click in the list, so the id goes out through chosen. The first
// match wins, and returning at once keeps the loops from going on over headings that a handler may
// have reloaded. False means that the loaded menu has no such entry.
bool jmenu::choose(const QString& menuid)
{
    for (const Heading& h : m_headings)
        for (QAction* a : h.actions)
            if (!a->isSeparator() && a->data().toString() == menuid.trimmed()) {
                a->trigger();
                return true;
            }
    return false;
}

QToolButton* jmenu::headingButton(int index) const
{
    return index >= 0 && index < m_headings.size() ? m_headings[index].button : nullptr;
}

QListWidget* jmenu::openList() const { return m_list; }

// Refuses an unknown or disabled heading before closing anything, so a failed call leaves the open
// list and m_open as they are; step() relies on that.
bool jmenu::openHeading(int index)
{
    if (index < 0 || index >= m_headings.size() || !m_headings[index].button->isEnabled()) return false;
    closeList();
    const Heading& h = m_headings[index];
    auto* list = new HeadingList(this);
    int content = 2 * list->frameWidth();
    for (QAction* a : h.actions) {
        auto* it = new QListWidgetItem(a->text(), list);
        if (a->isSeparator()) {
            it->setFlags(Qt::NoItemFlags);
            it->setData(kSeparatorRole, true);
            it->setSizeHint(QSize(10, 7));
        } else {
            it->setData(Qt::UserRole, QVariant::fromValue(a));
            it->setToolTip(a->toolTip());
        }
        content += list->sizeHintForRow(list->count() - 1);
    }
    // Below the heading, never over the bar: a list taller than the room there scrolls.
    const QPoint below = h.button->mapToGlobal(QPoint(0, h.button->height()));
    const QScreen* screen = h.button->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // QRect::bottom() is the last pixel row inside the area, hence the + 1: bottom 799 and a list
    // starting at 60 leave 740 pixels. At least 60 are kept when the window sits low on the
    // screen.
    const int room = std::max(area.bottom() - below.y() + 1, 60);
    const int height = std::min(content, room);
    const int bar = content > height ? list->verticalScrollBar()->sizeHint().width() : 0;
    const int width = std::max(list->sizeHintForColumn(0) + 2 * list->frameWidth() + bar + 12, h.button->width());
    // Shifts the list left when it would pass the screen's right edge: with area.right() 1279 and
    // width 200 the left edge is at most 1080, so the list covers 1080 to 1279.
    list->setGeometry(std::min(below.x(), area.right() - width + 1), below.y(), width, height);
    list->step = [this](int by) { step(by); };
    QToolButton* button = h.button;
    list->closed = [this, list, button](bool byEscape) {
        // A list that is no longer the current one must not reset the state of its successor.
        if (m_list != list) return;
        m_list = nullptr;
        m_open = -1;
        showOpen(button, false);
        if (byEscape) button->setFocus(Qt::ShortcutFocusReason);
        // Deferred, because this runs inside the list's own hideEvent().
        list->deleteLater();
    };
    m_list = list;
    m_open = index;
    showOpen(button, true);
    list->show();
    list->setFocus(Qt::PopupFocusReason);
    // Showing or focusing the list may already have made a row current; starting from -1 puts the
    // selection on the first entry.
    list->setCurrentRow(-1);
    list->moveBy(1);
    return true;
}

void jmenu::showOpen(QToolButton* button, bool open)
{
    // The open heading keeps its highlight while its list shows, and loses it when it closes.
    button->setDown(false);
    button->setProperty("open", open);
    // A style sheet selector on a dynamic property, such as [open="true"], is not evaluated again
    // when the property changes; unpolishing and polishing the button brings that about.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

bool jmenu::isShownOpen(int index) const
{
    return index >= 0 && index < m_headings.size() && m_headings[index].button->property("open").toBool();
}

// Hiding does the rest: hideEvent() calls closed, which clears m_list and m_open, drops the
// highlight and schedules the list for deletion. m_list is null again once hide() returns.
void jmenu::closeList()
{
    if (m_list) m_list->hide();
}

void jmenu::step(int by)
{
    const int n = int(m_headings.size());
    if (m_open < 0) return;
    for (int i = 1; i <= n; ++i) {
        // Adding n before the second % turns a negative remainder into an index: with 4 headings,
        // 0 open and by -1, the first try is (-1 + 4) % 4 = 3. Disabled headings are passed over,
        // and at i == n the turn is back at the open heading, which opens anew.
        const int next = ((m_open + by * i) % n + n) % n;
        if (openHeading(next)) return;
    }
}

// Sees the keys of the whole application and keeps back those it handles. m_altAlone carries state
// from the press of Alt to its release: Alt pressed and released by itself opens the first heading
// that can open, while another key in between, as in Alt+F4, clears it.
bool jmenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return QFrame::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    auto* ke = static_cast<QKeyEvent*>(event);
    // Only keys of the main window itself, with no screen or list open above it.
    if (!w || w->window() != window() || !isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        m_altAlone = false;
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyRelease) {
        if (ke->key() == Qt::Key_Alt && m_altAlone && !ke->isAutoRepeat()) {
            m_altAlone = false;
            for (int i = 0; i < m_headings.size(); ++i)
                if (openHeading(i)) return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    if (ke->key() == Qt::Key_Alt) {
        if (!ke->isAutoRepeat()) m_altAlone = ke->modifiers() == Qt::AltModifier;
        return QFrame::eventFilter(watched, event);
    }
    m_altAlone = false;
    // A heading's mnemonic, also when the desktop has not made this window the active one.
    if (ke->modifiers() == Qt::AltModifier && ke->key() >= Qt::Key_0 && ke->key() <= Qt::Key_Z) {
        // Qt's codes for digits and letters in this range equal the capital characters, so they
        // match the upper-case keys of m_mnemonics. For a disabled heading openHeading() fails and
        // the key goes on to the code below.
        const auto it = m_mnemonics.constFind(QChar(ke->key()).toUpper());
        if (it != m_mnemonics.constEnd() && openHeading(*it)) return true;
    }
    if (ke->key() == Qt::Key_F10 && ke->modifiers() == Qt::NoModifier) {
        for (int i = 0; i < m_headings.size(); ++i)
            if (openHeading(i)) return true;
        return true;
    }
    // Keys on a focused heading.
    for (int i = 0; i < m_headings.size(); ++i) {
        if (w != m_headings[i].button) continue;
        switch (ke->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            m_open = -1;
            for (int k = 1; k <= m_headings.size(); ++k) {
                const int n = int(m_headings.size());
                // Moves the focus only and opens nothing. The index wraps as in step(): from
                // heading 0 of 5, Left tries 4, then 3, until an enabled one is found.
                const int next = ((i + (ke->key() == Qt::Key_Left ? -k : k)) % n + n) % n;
                if (m_headings[next].button->isEnabled()) {
                    m_headings[next].button->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openHeading(i);
            return true;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---- zavwef ------------------------------------------------------------------------------

zavwef::zavwef(QWidget* parent) : QWidget(parent)
{
    Context& c = ctx();
    // 1. The menu id of a single-menu run.
    m_menuid = c.menu2run.trimmed();
    // 2. The program-wide keys.
    bindHotKeys();
    // 3. Maximised, with a minimise button and no maximise button; the close box does nothing.
    setObjectName(QStringLiteral("zavwef"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    build();
    // 4. The schedule table, empty, and the two lists empty until asked for.
    local::create(kTimeScheduleAlias, {{col("smsg"), Kind::Text, 150}, {col("ID"), Kind::Number, 12, 0},
                                       {col("sdate"), Kind::Date}, {col("nextd"), Kind::Number, 3, 0},
                                       {col("BEFORED"), Kind::Number, 3, 0}});
    local::create(kNearExpireAlias, scheduleListColumns());
    local::create(kExpiredAlias, scheduleListColumns());
    m_near->setRowSource(kNearExpireAlias, {col("smsg"), col("sdate"), col("days")});
    m_expired->setRowSource(kExpiredAlias, {col("smsg"), col("sdate"), col("days")});
    // 5. The supervisor's buttons.
    const bool supervisor = c.devmode || c.utypesup == 1;
    m_changeYear->setVisible(supervisor);
    m_changeYear->setEnabled(supervisor);
    m_deleteAuth->setVisible(supervisor);
    m_deleteAuth->setEnabled(supervisor);
    // 6. A single-menu run shows no menu.
    m_menu->load();
    m_menu->setVisible(m_menuid.isEmpty());
    // 7. The caption.
    setWindowTitle(caption());
    m_status->setText(windowTitle());

    // The timer starts in every run; without a menu id runSingleMenu() returns at once. The delay
    // lets the constructor finish and the event loop start before a task runs.
    m_tmrExit.setInterval(500);
    m_tmrExit.setSingleShot(true);
    connect(&m_tmrExit, &QTimer::timeout, this, [this] { runSingleMenu(); });
    m_tmrExit.start();
    g_main = this;
}

zavwef::~zavwef()
{
    if (g_main == this) g_main = nullptr;
    for (const QString& a : {kTimeScheduleAlias, kNearExpireAlias, kExpiredAlias}) unUSE(a);
}

// The window gets no layout of its own: m_menu and m_content are placed by placeMenu(), and just
// the inside of m_content is laid out here. The constructor must call this before it uses the
// grids, the menu, the buttons or m_status.
void zavwef::build()
{
    auto* widths = new GridWidths(this);
    m_menu = new jmenu(this);
    connect(m_menu, &jmenu::chosen, this, [this](const QString& id) { runMenu(id); });
    connect(m_menu, &jmenu::exitChosen, this, [] { closeprog(); });

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_warning = new QLabel(m_content);
    m_warning->setObjectName(QStringLiteral("lblwarning"));
    m_warning->setWordWrap(true);
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setStyleSheet(QStringLiteral(
        "QLabel { color: #9c0006; background: #ffeb9c; border: 1px solid #d6b656; padding: 6px; font-weight: bold; }"));
    m_warning->hide();

    auto* nearTitle = new lbl(QStringLiteral("lblnear"), m_content, QStringLiteral("To do Schedules Near Expiry"));
    auto* expiredTitle = new lbl(QStringLiteral("lblexpired"), m_content, QStringLiteral("To do Schedules Expired"));
    m_near = scheduleGrid("grdnear", QStringLiteral("Schedules Near Expire,Date,Days Pending"), m_content, widths);
    m_expired = scheduleGrid("grdexpired", QStringLiteral("Schedules Expired,Date,Days"), m_content, widths);
    auto* refresh = windowButton("cmdrefresh", QStringLiteral("Refresh Schedule &List"), m_content);
    connect(refresh, &QPushButton::clicked, this, [this] { refreshSchedules(); });

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(24);
    lists->setVerticalSpacing(4);
    lists->addWidget(nearTitle, 0, 0);
    lists->addWidget(expiredTitle, 0, 1);
    lists->addWidget(m_near, 1, 0);
    lists->addWidget(m_expired, 1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->addWidget(refresh);
    refreshRow->addStretch(1);

    auto* policy = new QGroupBox(QStringLiteral("Transit Insurance"), m_content);
    policy->setObjectName(QStringLiteral("grppolicy"));
    m_policy = new QLineEdit(policy);
    m_policy->setObjectName(QStringLiteral("txtpolicy"));
    m_policy->setReadOnly(true);
    m_policy->setFocusPolicy(Qt::ClickFocus);
    m_policy->setMinimumWidth(180);
    m_balance = new QLineEdit(QStringLiteral("0.00"), policy);
    m_balance->setObjectName(QStringLiteral("txtbalance"));
    m_balance->setReadOnly(true);
    m_balance->setFocusPolicy(Qt::ClickFocus);
    m_balance->setAlignment(Qt::AlignRight);
    m_balance->setMinimumWidth(130);
    auto* getBal = windowButton("cmdgetbal", QStringLiteral("Get Balance"), policy);
    connect(getBal, &QPushButton::clicked, this, [this] { getBalance(); });
    auto* pl = new QHBoxLayout(policy);
    pl->setSpacing(10);
    pl->addWidget(new lbl(QStringLiteral("lblpolicy"), policy, QStringLiteral("Policy No.")));
    pl->addWidget(m_policy);
    pl->addSpacing(12);
    pl->addWidget(new lbl(QStringLiteral("lblbalance"), policy, QStringLiteral("Balance")));
    pl->addWidget(m_balance);
    pl->addSpacing(12);
    pl->addWidget(getBal);

    m_changeYear = windowButton("cmdchangeyear", QStringLiteral("Change Fin.Year"), m_content);
    m_deleteAuth = windowButton("cmddelauth", QStringLiteral("Delete Auth. Disable"), m_content);
    connect(m_changeYear, &QPushButton::clicked, this, [this] { changeFinYear(); });
    connect(m_deleteAuth, &QPushButton::clicked, this, [this] { deleteAuthDisable(); });
    auto* lower = new QHBoxLayout;
    lower->setSpacing(16);
    lower->addWidget(policy);
    lower->addStretch(1);
    lower->addWidget(m_changeYear, 0, Qt::AlignBottom);
    lower->addWidget(m_deleteAuth, 0, Qt::AlignBottom);

    m_status = new QLabel(m_content);
    m_status->setObjectName(QStringLiteral("lblstatus"));
    m_status->setStyleSheet(QStringLiteral("QLabel { color: #404040; border-top: 1px solid #c0c0c0; padding: 4px; }"));

    auto* lay = new QVBoxLayout(m_content);
    lay->setContentsMargins(20, 14, 20, 0);
    lay->setSpacing(12);
    lay->addWidget(m_warning);
    lay->addLayout(lists, 1);
    lay->addLayout(refreshRow);
    lay->addSpacing(6);
    lay->addLayout(lower);
    lay->addSpacing(6);
    lay->addWidget(m_status);
}

// Reads the context on each call, so the title must be set again after the year changes, as
// changeFinYear() does. With scrcompnm "Demo", setting "G1" and compcode "01" it starts "ZAV:Demo
// G1-01, ".
QString zavwef::caption()
{
    const Context& c = ctx();
    return QStringLiteral("ZAV:") + c.scrcompnm.trimmed() + u' ' + setting(QStringLiteral("CGSTIN")).toText().trimmed()
        + u'-' + c.compcode + QStringLiteral(", ") + dtoc(c.dtbegfyr) + u' ' + dtoc(c.dtendfyr) + u'('
        + c.uname.trimmed() + QStringLiteral("), ") + c.subver;
}

// The two parsed texts are compared as strings, character by character, so their order rests on
// the form verParse() returns. Equal versions give an empty string, which refreshWindow() takes as
// no warning.
QString zavwef::versionWarning(const QString& databaseVersion, const QString& buildVersion)
{
    const QString db = verParse(databaseVersion.trimmed());
    const QString build = verParse(buildVersion.trimmed());
    if (db > build) return kDatabaseNewer;
    if (db < build) return kDatabaseOlder;
    return {};
}

void zavwef::placeMenu()
{
    // isVisible() is false until the window itself shows, so an earlier resize gives the content
    // the full height; the first showEvent() places both again through refreshWindow(). With a bar
    // 34 high, the content starts at 34 and loses 34 in height. A hidden bar leaves no gap.
    const int h = m_menu->isVisible() ? m_menu->sizeHint().height() : 0;
    // The menu control is as wide as the window plus 2.
    m_menu->setGeometry(-1, 0, width() + 2, m_menu->sizeHint().height());
    m_content->setGeometry(0, h, width(), height() - h);
}

void zavwef::refreshWindow()
{
    placeMenu();
    // Hidden first, so that each early return below, such as for a missing connection or a version
    // that could not be read, leaves no stale warning.
    m_warning->hide();
    if (ctx().compcn <= 0) return;
    Connection* c = Connection::get(ctx().compcn);
    const QVariant v = c ? c->scalar(QStringLiteral("SELECT version FROM version ORDER BY id LIMIT 1")) : QVariant();
    if (!v.isValid() || v.isNull()) return;
    const QString warning = versionWarning(v.toString(), ctx().prjbuildver);
    if (warning.isEmpty()) return;
    m_warning->setText(warning);
    m_warning->show();
}

// Fetches the whole schedule table, keeps a local copy and derives both lists from that copy. If
// the fetch fails, the copy and both lists stay as they were.
void zavwef::refreshSchedules(const QDate& today)
{
    if (ctx().compcn <= 0) return;
    Connection* c = Connection::get(ctx().compcn);
    const QString fetched = QStringLiteral("zavtschd");
    if (!c || c->query(QStringLiteral("SELECT smsg, id, sdate, nextd, befored FROM tschd ORDER BY id"), fetched) < 0) {
        unUSE(fetched);
        return;
    }
    ResultSet* src = rs(fetched);
    ResultSet* table = rs(kTimeScheduleAlias);
    if (!table) table = local::create(kTimeScheduleAlias, {{col("smsg"), Kind::Text, 150}, {col("ID"), Kind::Number, 12, 0},
                                                          {col("sdate"), Kind::Date}, {col("nextd"), Kind::Number, 3, 0},
                                                          {col("BEFORED"), Kind::Number, 3, 0}});
    table->zap();
    for (src->go(1); !src->eof(); src->skip())
        table->append({{col("smsg"), src->text(col("smsg"))}, {col("ID"), src->value(col("id"))},
                       {col("sdate"), src->date(col("sdate"))}, {col("nextd"), src->value(col("nextd"))},
                       {col("BEFORED"), src->value(col("befored"))}});
    unUSE(fetched);

    struct Item { QString smsg; QDate sdate; qint64 days; };
    QVector<Item> nearItems, expiredItems;
    for (table->go(1); !table->eof(); table->skip()) {
        const QDate d = table->date(col("sdate"));
        if (!d.isValid()) continue;
        const QString text = table->text(col("smsg")).trimmed();
        const qint64 before = table->integer(col("BEFORED"));
        const qint64 after = table->integer(col("nextd"));
        // Near runs from BEFORED days ahead up to and including the date, expired from the day
        // after through nextd days later, so no schedule is in both. With a date on the 10th,
        // BEFORED 5 and nextd 3, it is near from the 5th (5 days) to the 10th (0 days) and expired
        // from the 11th (1 day) to the 13th (3 days). A nextd of 0 keeps it out of the expired
        // list.
        if (d.addDays(-before) <= today && today <= d) nearItems.append({text, d, today.daysTo(d)});
        if (d < today && today <= d.addDays(after)) expiredItems.append({text, d, d.daysTo(today)});
    }
    auto order = [](const Item& a, const Item& b) { return a.sdate != b.sdate ? a.sdate < b.sdate : a.smsg < b.smsg; };
    std::stable_sort(nearItems.begin(), nearItems.end(), order);
    std::stable_sort(expiredItems.begin(), expiredItems.end(), order);
    auto fill = [](const QString& alias, const QVector<Item>& items) {
        ResultSet* r = local::create(alias, scheduleListColumns());
        for (const Item& i : items)
            r->append({{col("smsg"), i.smsg}, {col("sdate"), i.sdate}, {col("days"), i.days}});
        r->go(1);
    };
    fill(kNearExpireAlias, nearItems);
    fill(kExpiredAlias, expiredItems);
    // fill() has created both lists anew under their aliases, so the grids are bound again before
    // they requery.
    m_near->setRowSource(kNearExpireAlias, {col("smsg"), col("sdate"), col("days")});
    m_expired->setRowSource(kExpiredAlias, {col("smsg"), col("sdate"), col("days")});
    m_near->requery();
    m_expired->requery();
}

void zavwef::getBalance()
{
    if (ctx().compcn <= 0) return;
    // A failed read is no "no active policy": the boxes keep what they showed (the routine logged it).
    const PolicyBalance b = policyBalance();
    if (!b.ok) return;
    const QString text = PolicyBal(b);
    // Split at the first comma only: "P1,1,500.00" gives policy "P1" and balance "1,500.00".
    // Without a comma the index is -1, and left(-1) and mid(0) both return the whole text, so both
    // boxes show it.
    const qsizetype comma = text.indexOf(u',');
    m_policy->setText(text.left(comma));
    m_balance->setText(text.mid(comma + 1));
}

void zavwef::changeFinYear()
{
    runWorkdates();
    setWindowTitle(caption());
    m_status->setText(windowTitle());
    m_near->setFocus();
}

void zavwef::deleteAuthDisable()
{
    runScreen(kDeleteWindowScreen);
    m_near->setFocus();
}

void zavwef::runMenu(const QString& menuid)
{
    runMenuId(menuid);
}

void zavwef::runSingleMenu()
{
    m_tmrExit.stop();
    if (m_menuid.isEmpty()) return;
    // The window is hidden and the program ended only after runMenuId() has returned.
    runMenuId(m_menuid);
    hide();
    closeprog();
}

void zavwef::closeEvent(QCloseEvent* e)
{
    // Not closable by its close box: the menu's Exit leaves the program.
    e->ignore();
}

void zavwef::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeMenu();
}

void zavwef::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        refreshWindow();
    }
}

// ---- The window of the run and the program-wide keys -------------------------------------

zavwef* mainWindow()
{
    return g_main;
}

void openMainWindow()
{
    // The constructor stores the new window in g_main, so the result of new is not kept here. A
    // second call shows the existing window again.
    if (!g_main) new zavwef();
    zavwef* w = g_main;
    // Without a window manager "maximised" means nothing: take the screen's area as well.
    if (QScreen* s = QGuiApplication::primaryScreen()) w->setGeometry(s->availableGeometry());
    w->showMaximized();
}

void runBoundHotKey(const QString& menuid)
{
    const QString id = menuid.trimmed();
    if (id.isEmpty()) return;
    // Inside another task the key runs on top of its screen, unless that task holds a server
    // transaction open: the dispatcher's closing commit would end it half done.
    if (dispatchRunning() && noOpenTransaction())
        runMenuId(id);
    else
        runhotkey(id);
}

void bindHotKeys()
{
    const Context& c = ctx();
    HotKeys& keys = HotKeys::instance();
    if (c.devmode) return;
    // Bound before the query, so it stays available even if the user's own keys cannot be read. In
    // development mode this function binds nothing at all.
    keys.bind(QKeySequence(Qt::CTRL | Qt::Key_F1), [] { runScreen(kHotKeyScreen); });
    Connection* conn = Connection::get(c.compcn);
    const QString alias = QStringLiteral("zavhotkeys");
    if (!conn || conn->query(QStringLiteral("SELECT keylabel, fcd FROM muhotlist WHERE code = %1 AND TRIM(keylabel) <> '' "
                                            "ORDER BY id")
                                 .arg(sqlq(c.usercd)),
                             alias) < 0) {
        unUSE(alias);
        return;
    }
    ResultSet* r = rs(alias);
    for (r->go(1); !r->eof(); r->skip()) {
        const QKeySequence key = HotKeys::keyOfLabel(r->text(col("keylabel")));
        if (key.isEmpty()) break;   // keys bound so far stay bound
        // Copied into the handler by value, because the result set is released below while the key
        // stays bound.
        const QString id = r->text(col("fcd")).trimmed();
        keys.bind(key, [id] { runBoundHotKey(id); });
    }
    unUSE(alias);
}

void removeHotKeys()
{
    HotKeys::instance().clear();
}
