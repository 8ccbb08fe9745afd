/*
 * Shows a caption label whose look is kept as a row in the appearance store, and lets the user
 * change that look in place. The first show runs init, which loads the row and has initsetup put
 * it on the widget; menu actions mostly follow the same path of read row, change a field, save,
 * initsetup. A move is a small state machine on m_moving: startMove grabs mouse and keyboard,
 * mouseMoveEvent drags the label along, and stopFollowing undoes the grabs whether the place is
 * recorded (endMove) or given up. The hover look is drawn over the stored font, so m_oldbold holds
 * the weight to go back to.
 */
#include "lbl.h"
#include "msg.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

namespace {
// These texts are both what the menu shows and what menuAction compares, so changing one changes
// the entry and its command together.
const QString kCaption = QStringLiteral("Caption");
const QString kFore = QStringLiteral("Fore Colour");
const QString kBack = QStringLiteral("Back Colour");
const QString kBorder = QStringLiteral("Border");
const QString kMove = QStringLiteral("Move");

bool is(const QString& a, const QString& b) { return isMenuEntry(a, b); }
} // namespace

lbl::lbl(const QString& name, QWidget* parent, const QString& caption) : QLabel(caption, parent)
{
    setObjectName(name);
    installControlHandlers();
    setWordWrap(false);
    // Offered to the keyboard through the menu key while the pointer rests on it.
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void lbl::init()
{
    if (m_inited) return;
    m_inited = true;
    // Kept for a row that names no font: initsetup replaces this weight only when it sets a stored
    // font.
    m_oldbold = font().bold();
    ObjDim d = row();
    // Disabled by the screen's design: the row says so too.
    if (testAttribute(Qt::WA_ForceDisabled)) {
        // Qt sets WA_ForceDisabled for a widget disabled by its own call, not for one greyed
        // through its parent. The flag must reach the row before initsetup runs, because initsetup
        // enables or disables the label from the row alone.
        d.objenable = false;
        save(d);
    }
    if (!d.captiono.trimmed().isEmpty()) setText(d.captiono.trimmed());
    initsetup();
}

void lbl::initsetup()
{
    const ObjDim d = row();
    if (!d.captiono.trimmed().isEmpty()) setText(d.captiono.trimmed());
    if (!d.fontnm.trimmed().isEmpty()) {
        QFont f = storedFont(d.fontnm, font());
        m_oldbold = f.bold();
        // A font applied while the pointer is over the label has to carry the hover look too;
        // otherwise the label would look unhovered until the pointer left and came back.
        if (m_hover) {
            f.setBold(!m_oldbold);
            f.setUnderline(true);
        }
        setFont(f);
    }
    setEnabled(d.objenable);
    QPalette p = palette();
    // Zero means no stored colour, and the palette entry is then left as it stands.
    if (d.gbackclr != 0) {
        p.setColor(QPalette::Window, colourOf(d.gbackclr));
        setAutoFillBackground(true);
    }
    if (d.gforeclr != 0) {
        p.setColor(QPalette::WindowText, colourOf(d.gforeclr));
        p.setColor(QPalette::Disabled, QPalette::WindowText, colourOf(d.gforeclr).lighter(150));
    }
    setPalette(p);
    if (d.border) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
}

void lbl::refreshControl()
{
    if (!m_inited) return;
    // Goes before initsetup: ending a move may disable a label that was enabled just for the move,
    // and the row must have the last word on the enabled flag. The place reached so far is not
    // recorded.
    stopFollowing();
    initsetup();
}

void lbl::showEvent(QShowEvent* e)
{
    init();
    QLabel::showEvent(e);
}

void lbl::setHover(bool on)
{
    if (m_hover == on) return;
    m_hover = on;
    QFont f = font();
    // Hovering inverts the stored weight, so a normal label turns bold and a bold one turns
    // normal; the underline marks both.
    f.setBold(on ? !m_oldbold : m_oldbold);
    f.setUnderline(on);
    setFont(f);
    if (on) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void lbl::enterEvent(QEnterEvent* e)
{
    setHover(true);
    QLabel::enterEvent(e);
}

void lbl::leaveEvent(QEvent* e)
{
    // During a move the pointer can slip off the label for a moment; stopFollowing settles the
    // hover look afterwards.
    if (!m_moving) setHover(false);
    QLabel::leaveEvent(e);
}

void lbl::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
    if (m_moving) return;
    openMenu();
}

void lbl::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        endMove();
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

void lbl::mouseMoveEvent(QMouseEvent* e)
{
    // Works from the global position because the label shifts under the pointer, which makes its
    // own coordinates useless as a reference.
    if (m_moving && parentWidget()) {
        // The pointer stays just inside the label's top left corner.
        QPoint at = parentWidget()->mapFromGlobal(e->globalPosition().toPoint()) - QPoint(1, 1);
        move(at);
        e->accept();
        return;
    }
    QLabel::mouseMoveEvent(e);
}

void lbl::keyPressEvent(QKeyEvent* e)
{
    // Esc gives up a move where the label stands, without recording the place.
    if (m_moving && e->key() == Qt::Key_Escape) {
        stopFollowing();
        e->accept();
        return;
    }
    QLabel::keyPressEvent(e);
}

void lbl::openMenu()
{
    const ObjDim d = row();
    const QList<msg::MenuEntry> entries = {
        {kMenuFont}, {kCaption}, {{}, false, true},
        {kFore}, {kBack}, {kBorder, d.border}, {{}, false, true},
        {kMove}, {{}, false, true},
        {kMenuCalc}, {{}, false, true},
        {kMenuAllScreen}, {kMenuAllFirm}, {kMenuDefault},
    };
    const QString cmd = msg::popupMenu(entries, window());
    if (!cmd.trimmed().isEmpty()) menuAction(cmd);
}

void lbl::menuAction(const QString& entry)
{
    const QList<AppearanceColour> colours = {{kFore, &ObjDim::gforeclr, palette().color(QPalette::WindowText)},
                                             {kBack, &ObjDim::gbackclr, QColor(252, 250, 167)}};
    // Entries that the shared action reports as handled end here; the ones below are particular to
    // the label.
    if (sharedMenuAction(this, className(), entry, colours, [this] { initsetup(); })) return;
    if (is(entry, kCaption)) {
        editCaption();
    } else if (is(entry, kBorder)) {
        ObjDim d = row();
        d.border = !d.border;
        save(d);
        initsetup();
    } else if (is(entry, kMove)) {
        startMove();
    }
}

void lbl::editCaption()
{
    QString capt = text();
    // The label's font may carry the hover's underline and inverted weight at this moment, so the
    // box drops both and shows the text plain.
    QFont f = font();
    f.setBold(false);
    f.setUnderline(false);
    std::optional<QString> typed = msg::askText(QStringLiteral("Caption"), capt, [&] {
        lblcaption box(capt, f, window());
        return box.run();
    });
    // Without a typed text the caption shown before is kept and runs through the same steps below.
    if (typed) capt = *typed;
    setText(capt.trimmed());
    // A blank caption clears the label on screen but is not stored; the next initsetup brings back
    // the caption in the row.
    if (capt.trimmed().isEmpty()) return;
    ObjDim d = row();
    // The row takes 40 characters: of a caption of 45 the last 5 are cut, and initsetup then shows
    // the stored form.
    d.captiono = capt.trimmed().left(40);
    save(d);
    initsetup();
}

void lbl::startMove()
{
    // Starts the pointer near the top left corner, where mouseMoveEvent will hold it, so the label
    // does not jump at the first movement.
    msg::placePointer(this, QPoint(2, 2));
    // Qt sends no mouse or key input to a disabled widget, so the label is enabled for the move;
    // m_moveevnt remembers to disable it again.
    if (!isEnabled()) {
        setEnabled(true);
        m_moveevnt = true;
    }
    m_moving = true;
    // Tracking delivers movement with no button held, and the grabs bring the closing click and
    // Esc here wherever the pointer or the focus is.
    setMouseTracking(true);
    grabMouse(Qt::SizeAllCursor);
    grabKeyboard();
}

void lbl::stopFollowing()
{
    // Returning when no move runs lets endMove and refreshControl call this at any time.
    if (!m_moving) return;
    m_moving = false;
    setMouseTracking(false);
    releaseMouse();
    releaseKeyboard();
    // Catches up on the leave that leaveEvent ignored during the move.
    if (!underMouse()) setHover(false);
    if (m_moveevnt) {
        m_moveevnt = false;
        setEnabled(false);
    }
}

void lbl::endMove()
{
    stopFollowing();
    // The row is read afresh so that only the place changes in it; x() and y() are relative to the
    // parent widget.
    ObjDim d = row();
    d.leftpos = x();
    d.toppos = y();
    save(d);
}

btn::btn(const QString& name, QWidget* parent, const QString& caption) : QPushButton(withAccessKey(caption), parent)
{
    installControlHandlers();
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // In a dialog Qt makes push buttons auto-default, and Enter in a field could then press one of
    // them.
    setAutoDefault(false);
}

// Has to be static, as the constructor calls it before the button exists. The match is exact:
// "Exit" becomes "E&xit" (Alt+X), while "exit" comes back unchanged.
QString btn::withAccessKey(const QString& caption)
{
    static const std::pair<const char*, const char*> standard[] = {
        {"Add (F2)", "&Add (F2)"}, {"Edit (F3)", "&Edit (F3)"}, {"Del (F4)", "&Del (F4)"},
        {"Save", "&Save"},         {"Exit", "E&xit"},           {"User Detail", "&User Detail"},
    };
    for (const auto& [plain, marked] : standard)
        if (caption == QLatin1String(plain)) return QLatin1String(marked);
    return caption;
}

// With just a title bar hint the window has no close button, so the box is left by Enter or Esc.
lblcaption::lblcaption(const QString& capt, const QFont& font, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("lblcaption"));
    setWindowTitle(QStringLiteral("Caption"));
    setModal(true);
    auto* lay = new QHBoxLayout(this);
    auto* l = new QLabel(QStringLiteral("Caption"), this);
    m_txt = new QLineEdit(capt, this);
    m_txt->setObjectName(QStringLiteral("txtcapt"));
    m_txt->setFont(font);
    m_txt->setMinimumWidth(260);
    m_txt->selectAll();
    lay->addWidget(l);
    lay->addWidget(m_txt, 1);
    connect(m_txt, &QLineEdit::returnPressed, this, &QDialog::accept);
    adjustSize();
    // The size is settled before the centring below, which takes half of it off the screen's
    // centre.
    setFixedSize(sizeHint());
    if (QScreen* s = (parent ? parent->screen() : QGuiApplication::primaryScreen()))
        move(s->geometry().center() - rect().center());
}

std::optional<QString> lblcaption::run()
{
    // An emptied field comes back as an empty string, which differs from the nothing returned
    // after Esc: editCaption blanks the label for the first and keeps the caption for the second.
    if (exec() == QDialog::Accepted) return m_txt->text();
    return std::nullopt;
}
