#include "dropdownlst.h"
#include "handover.h"
#include "masters.h"
#include "msg.h"
#include "resultset.h"
#include "rowsource.h"
#include "txt.h"
#include "sqltext.h"
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <cstdio>

namespace {

const QColor kListFocused(255, 242, 236);
constexpr int kTextHeight = 22;   // the list starts 24 pixels from the top
constexpr int kButtonWidth = 19;

// Rows with a line between the columns.
class ColumnLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QStyledItemDelegate::paint(p, o, i);
        p->save();
        p->setPen(QColor(192, 192, 192));
        p->drawLine(o.rect.topRight(), o.rect.bottomRight());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(o.fontMetrics.height() + 3);
        return s;
    }
};

QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

Decimal codeDec(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>();
    if (v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<float>()) return Decimal::fromDouble(v.toDouble());
    return Decimal::fromString(v.toString().trimmed());
}

bool isTypingKey(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = e->text();
    if (t.size() != 1) return false;
    const ushort c = t.at(0).unicode();
    return c >= 32 && c <= 122;
}

// Tab and Shift+Tab: the window would hand the focus to the next part of this control (the
// open list) before the part's key handling sees them, and the control would keep the keys.
bool isTabKey(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// ---- parts ----

namespace dropdownparts {

Text::Text(dropdownlst* owner, QWidget* parent) : QLineEdit(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("Text1"));
}

bool Text::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && m_owner->wantsShortcut(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    if (isTabKey(e)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QLineEdit::event(e);
}

void Text::keyPressEvent(QKeyEvent* e) { m_owner->textKey(e); }

void Text::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // The whole text is selected on entry, so the first key starts a new search; a click would
    // place the caret, so the selection follows the release.
    selectAll();
    m_selectOnRelease = e->reason() == Qt::MouseFocusReason;
}

void Text::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

List::List(dropdownlst* owner, QWidget* parent) : lst(QStringLiteral("List1"), parent), m_owner(owner)
{
    setItemDelegate(new ColumnLines(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    paintRows(false);
}

void List::paintRows(bool focused)
{
    QPalette p = palette();
    const QColor bg = focused ? kListFocused : QColor(Qt::white);
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::AlternateBase, bg);
    setPalette(p);
}

bool List::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && m_owner->wantsShortcut(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    if (isTabKey(e)) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return lst::event(e);
}

void List::keyPressEvent(QKeyEvent* e) { m_owner->listKey(e); }

void List::focusInEvent(QFocusEvent* e)
{
    paintRows(true);
    lst::focusInEvent(e);
}

void List::focusOutEvent(QFocusEvent* e)
{
    paintRows(false);
    lst::focusOutEvent(e);
}

} // namespace dropdownparts

// ---- the control ----

dropdownlst::dropdownlst(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    installControlHandlers();
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    m_text = new dropdownparts::Text(this, this);
    m_list = new dropdownparts::List(this, this);
    m_list->setFocusPolicy(Qt::ClickFocus);
    m_list->hide();
    m_btn = new QToolButton(this);
    m_btn->setObjectName(QStringLiteral("downbtn"));
    m_btn->setArrowType(Qt::DownArrow);
    m_btn->setFocusPolicy(Qt::NoFocus);
    m_btn->setCursor(Qt::PointingHandCursor);
    setFocusProxy(m_text);
    resize(160, 24);
    connect(m_btn, &QToolButton::clicked, this, [this] { m_text->setFocus(Qt::MouseFocusReason); });
    connect(m_list, &lst::interactiveChange, this, &dropdownlst::listRowChanged);
    connect(qApp, &QApplication::focusChanged, this, &dropdownlst::onFocusChanged);
}

dropdownlst::~dropdownlst()
{
    disconnect(qApp, &QApplication::focusChanged, this, &dropdownlst::onFocusChanged);
    // An open list stands on the window, not on the control.
    if (m_list->parentWidget() != this) delete m_list;
}

void dropdownlst::init()
{
    if (m_inited) return;
    m_inited = true;
    objload(appearanceKey(this), className());
    m_restTop = y();
    applyRest();
    initproc();
}

void dropdownlst::showEvent(QShowEvent* e)
{
    init();
    QFrame::showEvent(e);
}

void dropdownlst::hideEvent(QHideEvent* e)
{
    QFrame::hideEvent(e);
    // Open rows stand on the window: put away with the control (its page changed while a message
    // had the focus, so no leave came), they would stay drawn there. They close as Esc closes them.
    if (m_open && !m_collapsed) collapseRows();
}

void dropdownlst::initproc()
{
    if (onInitproc) onInitproc();
}

void dropdownlst::interchange()
{
    if (onInterchange) onInterchange();
}

void dropdownlst::userkeycode(int key, Qt::KeyboardModifiers shift)
{
    if (onUserkeycode) onUserkeycode(key, shift);
}

bool dropdownlst::inside(const QWidget* w) const { return w && (w == this || isAncestorOf(w) || w == m_list || m_list->isAncestorOf(w)); }

// ---- rows and codes ----

ResultSet* dropdownlst::lookupSet() const
{
    QString name = ialias.trimmed();
    if (name.isEmpty() && m_sourcetype == 2) name = source.trimmed();
    if (name.isEmpty() || !selealia(name)) return nullptr;
    return rs(name);
}

bool dropdownlst::numericCode() const
{
    ResultSet* r = lookupSet();
    if (!r) return false;
    const int i = r->columnIndex(codevalue.trimmed());
    if (i < 0) return false;
    const Kind k = r->columns()[i].kind;
    return k == Kind::Number || k == Kind::Integer;
}

QVariant dropdownlst::emptyCode() const { return numericCode() ? QVariant(qlonglong(0)) : QVariant(QString()); }

QVariant dropdownlst::codeAt(int rec) const
{
    ResultSet* r = lookupSet();
    if (!r || rec < 1 || rec > r->rowCount()) return emptyCode();
    const QVariant v = r->valueAt(rec, codevalue.trimmed());
    if (!numericCode()) return rtrim(v.toString());
    const Decimal d = codeDec(v);
    if (d == d.rounded(0)) return QVariant(d.toString(0).toLongLong());
    return QVariant::fromValue(d);
}

QString dropdownlst::displayAt(int rec) const
{
    ResultSet* r = lookupSet();
    if (!r || rec < 1 || rec > r->rowCount()) return {};
    const QString field = iorder.trimmed();
    const int col = field.isEmpty() ? 0 : r->columnIndex(field);
    if (col < 0) return {};
    return rtrim(cellText(r, col, r->valueAt(rec, r->columns()[col].name)));
}

QString dropdownlst::rememberedCode() const { return objload(codeKey(), className()).lastvalc.trimmed(); }

int dropdownlst::findCode(const QVariant& code) const
{
    ResultSet* r = lookupSet();
    if (!r || !code.isValid() || code.isNull()) return -1;
    const int n = r->rowCount();
    if (numericCode()) {
        if (code.toString().trimmed().isEmpty() && code.metaType() != QMetaType::fromType<Decimal>()) return -1;
        const Decimal want = codeDec(code);
        for (int rec = 1; rec <= n; ++rec)
            if (codeDec(codeAt(rec)) == want) return rec;
        return -1;
    }
    const QString want = rtrim(code.toString());
    for (int rec = 1; rec <= n; ++rec)
        if (codeAt(rec).toString().compare(want, Qt::CaseInsensitive) == 0) return rec;
    return -1;
}

int dropdownlst::currentRecord() const
{
    ResultSet* r = lookupSet();
    if (!r) return 0;
    const int row = m_list->currentRow();
    if (row >= 0 && row < r->rowCount()) return row + 1;
    return 0;
}

void dropdownlst::chooseNone()
{
    m_code = emptyCode();
    setCurrent(0);
    m_blank = true;
    m_text->clear();
    interchange();
}

bool dropdownlst::blank() const { return m_blank && currentRecord() == 0; }

void dropdownlst::setCurrent(int rec)
{
    m_settingRow = true;
    m_blank = false;
    if (rec >= 1) {
        m_list->setCurrentRow(rec - 1);
        if (ResultSet* r = lookupSet()) r->go(rec);
        m_list->scrollTo(m_list->currentIndex());
    } else {
        m_list->setCurrentIndex({});
    }
    m_settingRow = false;
}

void dropdownlst::setSeleval(const QVariant& code)
{
    m_code = code;
    if (!codesele) return;
    ResultSet* r = lookupSet();
    if (!r) return;
    int rec = findCode(code);
    // An empty list finds no code, the last accepted one neither: the store is not read for it.
    // An optional master is never proposed: a code no row has stands on nothing.
    if (rec < 0 && r->rowCount() > 0 && !optional) {
        // A code no row has: the code last accepted on this control, else nothing (or the first
        // row where that is the screen's default).
        const QString kept = rememberedCode();
        QVariant fallback;
        if (!kept.isEmpty()) fallback = kept;
        rec = findCode(fallback);
        if (rec < 0 && firstRowDefault) rec = 1;
    }
    // A read of the choice while the rows are open (a screen reading a column of the row that
    // the typing found) leaves the box with what was typed, so the next key searches on from it.
    const bool keepTyped = m_reading && m_open;
    if (rec >= 1) {
        m_code = codeAt(rec);
        setCurrent(rec);
        if (!keepTyped) m_text->setText(displayAt(rec));
    } else {
        m_code = emptyCode();
        setCurrent(0);
        m_blank = true;
        if (!keepTyped) m_text->clear();
    }
    interchange();
}

QVariant dropdownlst::seleval()
{
    if (m_reading) return m_code;
    if (blank()) return m_code.isValid() ? m_code : emptyCode();
    if (codesele && lookupSet()) {
        m_reading = true;
        setSeleval(codeAt(currentRecord()));
        interchange();
        m_reading = false;
    }
    return m_code;
}

void dropdownlst::listRowChanged()
{
    if (m_settingRow) return;
    m_blank = false;
    // A change by the user: its code is the chosen one.
    if (codesele && lookupSet()) m_code = codeAt(currentRecord());
    interchange();
}

ObjKey dropdownlst::codeKey() const
{
    ObjKey k = appearanceKey(this);
    if (k.isValid() && !scope.trimmed().isEmpty()) k.objhrcy = scope.trimmed().toUpper() + u'@' + k.objhrcy;   // kept whole when the key is cut to length
    return k;
}

QString dropdownlst::storedCodeText(const QVariant& code, bool numeric)
{
    if (!numeric) return code.toString();
    const Decimal d = codeDec(code);
    return d.rounded(0).toString(0).rightJustified(10, u' ');
}

void dropdownlst::setSourcetype(int kind)
{
    m_sourcetype = kind;
    if (multisele) nextfocus.clear();
    bool ok = false;
    int n = cols.toString().trimmed().toInt(&ok);
    if (!ok || n < 1) n = 1;
    QString alias = source.trimmed();
    if (kind == 3) {
        // A local query over other result sets builds the lookup result set.
        const QString into = ialias.trimmed().isEmpty() ? QStringLiteral("ddlookup_%1").arg(objectName()) : ialias.trimmed();
        if (!local::selectInto(source, into))
            std::fprintf(stderr, "lookup %s: %s\n", qPrintable(objectName()), qPrintable(local::lastError()));
        alias = into;
    } else if (kind != 2) {
        alias.clear();
    }
    // The column count first, so the rows are read once and only as far as shown.
    m_list->setListColumnCount(n);
    m_list->setRowSource(alias, fields);
    QList<int> widths;
    for (const QString& w : colwidth.split(u',', Qt::SkipEmptyParts)) widths << w.trimmed().toInt();
    m_list->setColumnWidths(widths);
    if (widths.isEmpty() && n == 1) m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    else if (n >= 1) m_list->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // The list shows the set's current row, unless nothing is chosen. Before anything was
    // assigned an optional box stands on nothing; one whose screen names no default on the code
    // last accepted here (as a new entry that assigns none), else on nothing.
    if (m_blank && !m_code.isValid() && !optional && codesele && !m_reading) {
        if (firstRowDefault) {
            m_blank = false;
        } else if (ResultSet* r = rs(alias); r && r->rowCount() > 0 && alias.compare(ialias.trimmed(), Qt::CaseInsensitive) == 0) {
            const QString kept = rememberedCode();
            if (!kept.isEmpty() && findCode(kept) >= 1) {
                setSeleval(kept);
                return;
            }
        }
    }
    if (ResultSet* r = rs(alias); r && r->rowCount() > 0 && !m_blank) {
        const int rec = r->recno() >= 1 && r->recno() <= r->rowCount() ? r->recno() : 1;
        setCurrent(rec);
    }
}

// ---- focus ----

void dropdownlst::onFocusChanged(QWidget* old, QWidget* now)
{
    const bool wasIn = inside(old), isIn = inside(now);
    if (isIn && !wasIn && txt::focusBeingReclaimed()) {
        // Only passing through on the way back to a box that refused to be left.
        m_passedThrough = true;
        return;
    }
    if (wasIn && !isIn && m_passedThrough) {
        m_passedThrough = false;
        return;
    }
    if (isIn && !wasIn) {
        if (!m_open) gotevent();
    } else if (wasIn && !isIn) {
        // Another window (a message, a menu, a master screen) takes the focus only for a while.
        if (!now || now->window() != window()) return;
        lostevent();
    }
}

void dropdownlst::gotevent()
{
    focusgained = true;
    m_open = true;
    if (invokemaster) m_keysOff = true;
    showOpenShape();
    if (!m_text->hasFocus()) m_text->setFocus(Qt::OtherFocusReason);
    m_text->selectAll();
    m_btn->setEnabled(false);
}

void dropdownlst::showOpenShape()
{
    m_collapsed = false;
    raise();
    const int w = getwidth != 0 ? getwidth : width();
    const int h = getheight != 0 ? getheight : height();
    if (w != width() || h != height()) resize(w, h);
    else layoutParts();
    m_list->show();
    m_list->setFocusPolicy(Qt::StrongFocus);
}

void dropdownlst::lostevent()
{
    if (m_busy) return;
    m_open = false;
    if (invokemaster) m_keysOff = false;
    placeList();
    if (!lookupSet()) return;
    // An optional box the clerk emptied keeps nothing, whatever row the list still stands on.
    if (optional && codesele && !blank() && m_text->text().trimmed().isEmpty()) chooseNone();
    if (!ialias.trimmed().isEmpty() && codesele && !blank()) {
        const QVariant code = codeAt(currentRecord());
        const ObjKey key = codeKey();
        ObjDim d = objload(key, className());
        d.lastvalc = storedCodeText(code, numericCode());
        objsave(key, d);
        setSeleval(code);
        m_text->setText(displayAt(currentRecord()));
    }
    applyRest();
    m_text->setEnabled(true);
    m_btn->setEnabled(true);
    if (onLeave) onLeave();
}

void dropdownlst::collapseRows()
{
    if (m_list->hasFocus()) m_text->setFocus(Qt::OtherFocusReason);
    m_collapsed = true;
    applyRest();
}

void dropdownlst::applyRest()
{
    const int w = lostwidth != 0 ? lostwidth : width();
    const int h = lostheight != 0 ? lostheight : height();
    if (w != width() || h != height()) resize(w, h);
    m_list->setVisible(lostheight >= 25);
    m_list->setFocusPolicy(Qt::ClickFocus);
    if (m_raised) {
        m_raised = false;
        move(x(), m_restTop);
    }
    layoutParts();
}

void dropdownlst::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    layoutParts();
}

void dropdownlst::layoutParts()
{
    const int w = width(), h = height();
    m_text->setGeometry(1, 1, std::max(0, w - 20), kTextHeight);
    m_btn->setGeometry(w - 20, 1, kButtonWidth, kTextHeight);
    placeList();
    // Near the bottom of the screen the control opens upward: the bottom of the opened control
    // stands where the bottom of the closed text box stood.
    QWidget* screen = window();
    QWidget* holder = parentWidget();
    if (!m_inited || !holder || screen == this) return;
    // Not raised, the control stands where its screen or the screen's layout put it (a layout
    // may place it only after the lists were loaded).
    if (!m_raised) m_restTop = y();
    const int restTopInScreen = holder->mapTo(screen, QPoint(0, m_restTop)).y();
    if (restTopInScreen + h > screen->height()) {
        const int top = m_restTop + 24 - h;
        if (top >= 0 && top != m_restTop) {
            m_raised = true;
            move(x(), top);
        }
    } else if (m_raised) {
        m_raised = false;
        move(x(), m_restTop);
    }
    placeList();
}

void dropdownlst::placeList()
{
    QWidget* screen = window();
    const bool open = m_open && !m_collapsed && screen != this;
    // The open size, whatever a layout around the control made of its own size since.
    const int w = open && getwidth != 0 ? getwidth : width();
    const int h = open && getheight != 0 ? getheight : height();
    // The open rows stand on the window, over the frames that hold the control, which would
    // clip them; at rest they are the control's own.
    if (!open || h - 24 <= 0) {
        if (m_list->parentWidget() != this) {
            const bool shown = m_list->isVisibleTo(m_list->parentWidget());
            m_list->setParent(this);
            m_list->setVisible(shown);
        }
        if (height() - 24 > 0) m_list->setGeometry(1, 24, std::max(0, width() - 2), height() - 24);
        return;
    }
    if (m_list->parentWidget() != screen) {
        m_list->setParent(screen);
        m_list->show();
    }
    const QPoint top = mapTo(screen, QPoint(0, 0));
    QRect r(top + QPoint(1, 24), QSize(std::max(0, w - 2), h - 24));
    // Inside the window, and so inside the screen the window fits: above the box where there
    // is no room below it.
    if (r.bottom() > screen->height() - 1) r.moveBottom(top.y());
    if (r.top() < 0) r.moveTop(0);
    if (r.right() > screen->width() - 1) r.moveRight(screen->width() - 1);
    if (r.left() < 0) r.moveLeft(0);
    m_list->setGeometry(r);
    m_list->raise();
}

// ---- keys ----

bool dropdownlst::wantsShortcut(QKeyEvent* e) const
{
    return m_keysOff && (e->key() == Qt::Key_F2 || e->key() == Qt::Key_F3) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void dropdownlst::runKey(QKeyEvent* e, const std::function<void()>& plainKey,
                         const std::function<int(int, Qt::KeyboardModifiers, bool)>& handle)
{
    m_busy = true;
    if (!lookupSet()) {
        if (e->key() == Qt::Key_Escape) e->ignore();
        else plainKey();
        m_busy = false;
        return;
    }
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier));
    QPointer<dropdownlst> self(this);
    // The focus leaves once the key's handling is over, so the row is accepted; Esc is the
    // screen's (it closes or asks).
    int move = 0;
    // Esc on the open rows only closes them (the focus and the typed text stay); with the rows
    // closed, Esc is the screen's. Any other key but leaving opens them again.
    const bool opensDifferently = getheight != 0 && getheight != lostheight;
    if (key == Qt::Key_Escape && m_open && !m_collapsed && opensDifferently) {
        e->accept();
        collapseRows();
        m_busy = false;
        return;
    }
    // A modifier alone or a command key (Alt+S saves the screen) is no typing.
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
                          || key == Qt::Key_AltGr;
    if (m_collapsed && plain && !modifier && key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab
        && key != Qt::Key_Return && key != Qt::Key_Enter)
        showOpenShape();
    if (key == Qt::Key_Escape) e->ignore();
    else move = handle(key, mods, plain);
    if (!self) return;
    m_busy = false;
    if (move != 0) moveOn(move > 0);
    if (!self) return;
    userkeycode(key, mods);
}

void dropdownlst::textKey(QKeyEvent* e)
{
    runKey(e, [&] { m_text->plainKey(e); }, [&](int key, Qt::KeyboardModifiers mods, bool plain) {
        if (key == Qt::Key_Up && plain) {
            const int rec = currentRecord();
            if (rec > 1) {
                setCurrent(rec - 1);
                m_code = codeAt(rec - 1);
            }
            interchange();
            m_list->setFocus(Qt::OtherFocusReason);
        } else if (key == Qt::Key_Down && plain) {
            m_list->setFocus(Qt::OtherFocusReason);
            ResultSet* r = lookupSet();
            const int rec = currentRecord();
            if (r && rec < r->rowCount()) {
                setCurrent(rec + 1);
                m_code = codeAt(rec + 1);
                interchange();
            }
        } else if (key == Qt::Key_F5) {
            initproc();
        } else if ((key == Qt::Key_F2 || key == Qt::Key_F3) && plain) {
            openMaster(m_text, key == Qt::Key_F2);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // What was typed names more than one row: the rows are shown to pick from, never
            // the first of them taken in silence.
            if (!typedAmbiguous()) return 1;
            if (m_collapsed || !m_list->isVisible()) showOpenShape();
            m_list->setFocus(Qt::OtherFocusReason);
        } else if (key == Qt::Key_Tab && plain) {
            return 1;
        } else if (key == Qt::Key_Backtab) {
            return -1;
        } else if (isTypingKey(e)) {
            typingSearch(e->text());
        } else if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
            // An Alt key that no access key took is the screen's, never a letter typed into the
            // box (Ctrl+Alt stays typing: AltGr characters arrive so).
            e->ignore();
        } else {
            m_text->plainKey(e);
        }
        return 0;
    });
}

void dropdownlst::listKey(QKeyEvent* e)
{
    runKey(e, [&] { m_list->plainKey(e); }, [&](int key, Qt::KeyboardModifiers mods, bool plain) {
        if (key == Qt::Key_F5) {
            initproc();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int rec = currentRecord();
            m_text->setText(displayAt(rec));
            if (codesele) m_code = codeAt(rec);
            return 1;
        } else if (key == Qt::Key_Tab && plain) {
            return 1;
        } else if (key == Qt::Key_Backtab) {
            return -1;
        } else if (key == Qt::Key_F10 && multisele && !tikfile.trimmed().isEmpty()) {
            multiseleevt(true);
        } else if (key == Qt::Key_Space && plain && multisele && !tikfile.trimmed().isEmpty()) {
            multiseleevt(false);
        } else if ((key == Qt::Key_F2 || key == Qt::Key_F3) && plain) {
            openMaster(m_list, key == Qt::Key_F2);
        } else if (key == Qt::Key_F11 && (mods & Qt::ControlModifier)) {
            msg::calculator(window());
        } else {
            m_list->plainKey(e);
        }
        return 0;
    });
}

void dropdownlst::typingSearch(const QString& ch)
{
    // The text left of the caret (a selection is replaced by the key) and the typed character.
    const int left = m_text->hasSelectedText() ? m_text->selectionStart() : m_text->cursorPosition();
    const QString search = (m_text->text().left(left) + ch).toUpper();
    m_text->insert(ch.toUpper());
    ResultSet* r = lookupSet();
    if (!r) return;
    const int n = r->rowCount();
    for (int rec = 1; rec <= n; ++rec) {
        if (displayAt(rec).toUpper().startsWith(search)) {
            setCurrent(rec);
            interchange();
            return;
        }
    }
}

bool dropdownlst::typedAmbiguous() const
{
    ResultSet* r = lookupSet();
    const QString typed = m_text->text().trimmed().toUpper();
    if (!r || typed.isEmpty() || (getheight != 0 && getheight < 25)) return false;
    if (displayAt(currentRecord()).trimmed().toUpper() == typed) return false;
    int matches = 0;
    for (int rec = 1; rec <= r->rowCount() && matches < 2; ++rec)
        if (displayAt(rec).toUpper().startsWith(typed)) ++matches;
    return matches > 1;
}

void dropdownlst::moveOn(bool forward)
{
    m_list->setFocusPolicy(Qt::ClickFocus);
    if (onKeyLeave) {
        QPointer<dropdownlst> self(this);
        onKeyLeave();
        if (!self) return;
    }
    QWidget* screen = window();
    QWidget* w = this;
    for (int guard = 0; guard < 2000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this) break;
        if (inside(w) || w->window() != screen) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
    // Nothing else takes the focus: the row is accepted where the control stands.
    lostevent();
}

void dropdownlst::openMaster(QWidget* part, bool add)
{
    if (!invokemaster || !codesele || invokealias.trimmed().isEmpty()) return;
    HandOver& h = handover();
    const QString kind = invokealias.trimmed().toLower();
    h.invkalias = invokealias;
    if (kind == QLatin1String("stampmas") || kind == QLatin1String("stamplst")) {
        QWidget* screen = window();
        h.mas21 = screen->property("partycode");
        auto* prd = screen->findChild<dropdownlst*>(QStringLiteral("prditdesp"));
        auto* pack = screen->findChild<dropdownlst*>(QStringLiteral("packlst"));
        h.prd21 = prd ? prd->seleval() : QVariant();
        h.pack21 = pack ? pack->seleval() : QVariant();
    }
    if (kind == QLatin1String("ratemas") || kind == QLatin1String("bchmas")) h.PrdId1 = prdcode;
    h.prdcode21 = prdcode;
    h.frmmaster = false;
    h.code21 = add ? QVariant(-99) : seleval();
    h.addmode = add;
    QPointer<dropdownlst> self(this);
    QPointer<QWidget> back(part);
    masters();
    if (!self) return;
    if (back) back->setFocus(Qt::OtherFocusReason);
    initproc();
    if (!isNewCode(h.code21)) setSeleval(h.code21);
}

// ---- multi-select ----

void dropdownlst::multiseleevt(bool all)
{
    ResultSet* look = lookupSet();
    ResultSet* tik = rs(tikfile.trimmed());
    if (!look || !tik || !look->hasColumn(QStringLiteral("tik")) || !tik->hasColumn(QStringLiteral("tik"))) return;
    auto idText = [](const QVariant& v) {
        if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString(0);
        return rtrim(v.toString());
    };
    QSet<QString> ids;
    QString mark;
    const int keepRow = m_list->currentRow();
    if (!all) {
        const int rec = currentRecord();
        if (rec < 1) return;
        ids << idText(look->valueAt(rec, QStringLiteral("id")));
        mark = look->valueAt(rec, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#") ? QStringLiteral(" ")
                                                                                                      : QStringLiteral("#");
    } else {
        const bool was = m_tikall;
        m_tikall = !m_tikall;
        for (int rec = 1; rec <= look->rowCount(); ++rec) ids << idText(look->valueAt(rec, QStringLiteral("id")));
        mark = was ? QStringLiteral(" ") : QStringLiteral("#");
    }
    const int keepTik = tik->recno();
    for (int rec = 1; rec <= tik->rowCount(); ++rec) {
        tik->go(rec);
        if (ids.contains(idText(tik->value(QStringLiteral("id"))))) tik->setValue(QStringLiteral("tik"), mark);
    }
    tik->go(keepTik);
    initproc();
    // The rebuilt rows keep the place of the cursor.
    if (ResultSet* r = lookupSet(); r && keepRow >= 0 && keepRow < r->rowCount()) setCurrent(keepRow + 1);
}
