/*
 * Shows a result set as a multi-column list under a title and a band of headings. lst ties the
 * view to the set, row n being record n + 1; clistlist adds the font and colours kept in the
 * appearance store; clist is the frame that lays out the parts and passes column count and widths
 * down to the list. The first show runs clist::init, which lets a screen set its properties,
 * draws, and then has the list read its stored look.
 */
#include "clist.h"
#include <QSignalBlocker>
#include "msg.h"
#include "resultset.h"
#include "rowsource.h"
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

namespace {
const QString kForeIn = QStringLiteral("Fore Colour(Focus Gained)");
const QString kBackIn = QStringLiteral("Back Colour(Focus Gained)");
const QString kForeOut = QStringLiteral("Fore Colour(Focus Lost)");
const QString kBackOut = QStringLiteral("Back Colour(Focus Lost)");

// Cell padding of the list: a heading stands over its column's text.
constexpr int kColumnGap = 4;
} // namespace

// ---- lst ----

lst::lst(const QString& name, QWidget* parent) : QTreeView(parent), m_model(new RowSourceModel(this))
{
    setObjectName(name);
    installControlHandlers();
    // Has to come before the connection to selectionModel() below, because setModel gives the view
    // a new selection model.
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        // The record pointer moves before the signal goes out, so a handler of interactiveChange
        // already finds the chosen record current.
        if (ResultSet* r = rs(m_model->alias()); r && cur.isValid()) r->go(cur.row() + 1);
        emit interactiveChange();
    });
    // A click on a row that was not current thus emits interactiveChange twice, once for the
    // change of row and once for the click, so handlers must bear repeated calls.
    connect(this, &QAbstractItemView::clicked, this, [this] { emit interactiveChange(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        emit interactiveChange();
        emit doubleClickedRow(i.row());
    });
}

void lst::setRowSource(const QString& alias, const QStringList& fields)
{
    m_model->setSource(alias, fields);
    // setColumnWidths skips columns the model does not have, so the remembered widths are applied
    // again once the new source is in place.
    setColumnWidths(m_widths);
}

void lst::requery()
{
    int keep = currentRow();
    // The set's record pointer wins over the view's own row, so a screen that moved the pointer
    // sees that record selected: record 5 becomes row 4. It is read before the reload; if the set
    // has shrunk below that row, none is chosen here.
    if (ResultSet* r = rs(m_model->alias())) keep = r->recno() - 1;
    m_model->reload();
    setColumnWidths(m_widths);
    if (keep >= 0 && keep < m_model->rowCount()) setCurrentIndex(m_model->index(keep, 0));
}

void lst::setListColumnCount(int n)
{
    // The limit resets the model (the titled list sets it when first shown): the current row
    // a screen chose before stays current, and quietly, since for the screen nothing changed.
    const int keep = currentRow();
    m_model->setColumnLimit(n > 0 ? n : -1);
    setColumnWidths(m_widths);
    if (keep >= 0 && keep < m_model->rowCount() && currentRow() != keep) {
        // Blocking the selection model silences interactiveChange and leaves the record pointer
        // alone, but it also cuts off the view's own reaction to the new current row, hence the
        // explicit repaint below.
        const QSignalBlocker quiet(selectionModel());
        setCurrentIndex(m_model->index(keep, 0));
        viewport()->update();
    }
}

void lst::setColumnWidths(const QList<int>& widths)
{
    // Kept even when the model has fewer columns, for requery and the other callers to apply
    // later. A width of 80 gives a column of 84 pixels with the gap.
    m_widths = widths;
    for (int i = 0; i < m_widths.size() && i < m_model->columnCount(); ++i)
        setColumnWidth(i, m_widths[i] + kColumnGap);
}

int lst::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void lst::setCurrentRow(int row)
{
    // A row out of range is ignored; one in range also moves the record pointer and emits
    // interactiveChange when it was not yet current.
    if (row >= 0 && row < m_model->rowCount()) setCurrentIndex(m_model->index(row, 0));
}

void lst::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F11 && (e->modifiers() & Qt::ControlModifier)) {
        msg::calculator(window());
        e->accept();
        return;
    }
    QTreeView::keyPressEvent(e);
}

// ---- clistlist ----

clistlist::clistlist(QWidget* parent) : lst(QStringLiteral("list1"), parent) {}

void clistlist::init()
{
    // Runs once, from clist::init or from the first show, whichever comes first.
    if (m_inited) return;
    m_inited = true;
    initsetup();
}

void clistlist::showEvent(QShowEvent* e)
{
    init();
    lst::showEvent(e);
}

void clistlist::applyColours(const ObjDim& d, bool focused)
{
    QPalette p = palette();
    // A stored colour of 0 means none was chosen, and the defaults below apply.
    const int fore = focused ? d.gforeclr : d.lforeclr;
    const int back = focused ? d.gbackclr : d.lbackclr;
    const QColor bg = back != 0 ? colourOf(back) : (focused ? QColor(236, 235, 210) : QColor(Qt::white));
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::AlternateBase, bg);
    // Both branches set the text colour, because the palette being changed may still hold the
    // colour of the other focus state.
    if (fore != 0) p.setColor(QPalette::Text, colourOf(fore));
    else p.setColor(QPalette::Text, QPalette().color(QPalette::Text));
    setPalette(p);
}

void clistlist::initsetup()
{
    // Read from the store each time rather than cached, so a look copied to this control from
    // another one is picked up.
    const ObjDim d = row();
    if (!d.fontnm.trimmed().isEmpty()) setFont(storedFont(d.fontnm, font()));
    applyColours(d, false);
}

void clistlist::refreshControl()
{
    // Before init there is no look to renew, and reading the row here would create one in the
    // store for a list not yet in use.
    if (!m_inited) return;
    initsetup();
    // initsetup leaves the colours of the lost focus, so a list that has the focus needs its own
    // ones put back.
    if (hasFocus()) applyColours(row(), true);
}

void clistlist::focusInEvent(QFocusEvent* e)
{
    const ObjDim d = row();
    if (!d.fontnm.trimmed().isEmpty()) setFont(storedFont(d.fontnm, font()));
    applyColours(d, true);
    lst::focusInEvent(e);
}

void clistlist::focusOutEvent(QFocusEvent* e)
{
    // The list keeps its look while its own menu or a chooser is up.
    if (e->reason() != Qt::PopupFocusReason) initsetup();
    lst::focusOutEvent(e);
}

void clistlist::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
    openMenu();
}

void clistlist::openMenu()
{
    const QList<msg::MenuEntry> entries = {
        {kMenuFont}, {{}, false, true},
        {kForeIn}, {kBackIn}, {kForeOut}, {kBackOut}, {{}, false, true},
        {kMenuCalc}, {{}, false, true},
        {kMenuAllScreen}, {kMenuAllFirm}, {kMenuDefault},
    };
    const QString cmd = msg::popupMenu(entries, window());
    if (!cmd.trimmed().isEmpty()) menuAction(cmd);
}

void clistlist::menuAction(const QString& entry)
{
    const QColor text = palette().color(QPalette::Text);
    // Each entry names the field of the row it edits; sharedMenuAction reads and writes that field
    // through the member pointer.
    const QList<AppearanceColour> colours = {
        {kForeIn, &ObjDim::gforeclr, text},
        {kBackIn, &ObjDim::gbackclr, QColor(252, 250, 167)},
        {kForeOut, &ObjDim::lforeclr, text},
        {kBackOut, &ObjDim::lbackclr, QColor(Qt::white)},
    };
    sharedMenuAction(this, className(), entry, colours, [this] {
        initsetup();
        if (hasFocus()) applyColours(row(), true);
    });
}

// ---- clist ----

clist::clist(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    installControlHandlers();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_title1 = new QLabel(this);
    m_title1->setObjectName(QStringLiteral("Label1"));
    QFont tf = m_title1->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 1);
    m_title1->setFont(tf);
    m_title1->setIndent(4);
    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("strip"));
    m_strip->setAutoFillBackground(true);
    QPalette sp = m_strip->palette();
    sp.setColor(QPalette::Window, sp.color(QPalette::Button).darker(108));
    m_strip->setPalette(sp);
    m_strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_list = new clistlist(this);
    // Focus given to the frame goes to the list, which handles keys and focus colours.
    setFocusProxy(m_list);
}

void clist::setTitle(const QString& t)
{
    // Only the text changes at once; whether room is kept for the title is settled in objdraw.
    m_title = t;
    m_title1->setText(t);
}

void clist::setColhdng(const QString& h)
{
    m_colhdng = h;
    applyHeadings();
}

void clist::setColwdth(const QString& w)
{
    m_colwdth = w;
    m_list->setColumnWidths(widths());
}

void clist::setColnos(int n)
{
    // Neither this nor setColwdth rebuilds the headings. That happens in setColhdng, which objdraw
    // calls.
    m_colnos = n;
    m_list->setListColumnCount(n);
}

QList<int> clist::widths() const
{
    QList<int> out;
    // "80, 120" gives 80 and 120. Empty parts are dropped, so the widths after them move one
    // column to the left, and a part that is no number counts as 0.
    for (const QString& s : m_colwdth.split(u',', Qt::SkipEmptyParts))
        out << s.trimmed().toInt();
    return out;
}

int clist::columnsWidth() const
{
    // With widths of 80 and 120 the result is 30 + 84 + 124 = 238.
    int w = 30;
    for (int c : widths()) w += c + kColumnGap;
    return w;
}

void clist::init()
{
    if (m_inited) return;
    m_inited = true;
    // The hooks are virtual and so cannot be run from the constructor, where a derived screen's
    // versions are not yet in force. initobj comes first because objdraw uses what it sets;
    // initproc finds the layout done.
    initobj();
    objdraw();
    initproc();
    m_list->init();
}

void clist::showEvent(QShowEvent* e)
{
    init();
    QFrame::showEvent(e);
}

void clist::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Resizes before init are skipped, as the screen has not set its properties yet; init draws at
    // the size reached by then.
    if (m_inited) objdraw();
}

void clist::objdraw()
{
    const int W = width(), H = height();
    const bool titled = !m_title.trimmed().isEmpty();
    if (titled) {
        // Title, band and list are stacked without overlap: the band takes 23 to 47 and the list
        // starts at 47. At a height of 200 the list is 150 high and ends 3 pixels above the
        // bottom.
        m_strip->setGeometry(2, 23, W - 4, 24);
        m_list->setGeometry(2, 47, W - 4, H - 50);
        m_title1->setGeometry(2, 2, W - 3, 20);
        m_title1->setText(m_title);
        m_title1->show();
    } else {
        m_strip->setGeometry(2, 1, W - 4, 24);
        m_list->setGeometry(2, 25, W - 4, H - 27);
        m_title1->hide();
    }
    // Count, widths, headings, in this order: widths only reach columns that exist, and the
    // headings are placed from both.
    m_list->setListColumnCount(m_colnos);
    m_list->setColumnWidths(widths());
    setColhdng(m_colhdng);
}

QString clist::proper(const QString& s)
{
    QString out = s.toLower();
    bool start = true;
    // Only a blank starts a new word, so "p.o. no" becomes "P.o. No".
    for (QChar& c : out) {
        if (c == u' ') start = true;
        else if (start) {
            c = c.toUpper();
            start = false;
        }
    }
    return out;
}

void clist::applyHeadings()
{
    // Rebuilt on every assignment, so a screen may set the headings in any order.
    qDeleteAll(m_heads);
    m_heads.clear();
    // Without headings of its own the list uses its title, also split at commas.
    const QString h = m_colhdng.trimmed().isEmpty() ? m_title : m_colhdng;
    if (m_colnos <= 0 || h.trimmed().isEmpty()) return;
    const QStringList texts = h.split(u',');
    const QList<int> w = widths();
    const bool titled = !m_title.trimmed().isEmpty();
    int sum = 0;
    // The column count rules: a column without a text gets an empty label, and surplus texts are
    // dropped.
    for (int k = 1; k <= m_colnos; ++k) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("obj%1").arg(k));
        l->setText(proper(k <= texts.size() ? texts[k - 1].trimmed() : QString()));
        QFont f = l->font();
        f.setBold(true);
        f.setUnderline(true);
        l->setFont(f);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAutoFillBackground(false);
        l->adjustSize();
        // The 4 must agree with kColumnGap for headings to stay over their columns. Widths of 80
        // and 120 put the labels at 6 and 90, a third one at 214; the columns themselves start at
        // 0, 84 and 208 inside the list.
        l->move(4 * k + 2 + sum, titled ? 28 : 5);
        // A child added to a frame that is already visible stays hidden until it is shown. Being
        // newer than the band, the label lies on top of it.
        l->show();
        m_heads << l;
        sum += k - 1 < w.size() ? w[k - 1] : 0;
    }
}
