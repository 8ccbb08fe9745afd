/*
 * A line edit that holds a text, logical, date or number value and keeps its look, enabled state
 * and value rules in a stored row. init() applies the row once through initsetup(), which the menu
 * and resize mode call again after saving a change. On entry the box notes its old value and runs
 * the entry hook; on leaving, valid() either lets focusLost() save the row and run the leave hook,
 * or has reclaimFocus() bring the focus back. g_reclaiming is shared by the boxes, so one the
 * focus merely crosses skips its own steps.
 */
#include "txt.h"
#include "catalogue.h"
#include <QMetaMethod>
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "narration.h"
#include "workyear.h"
#include <QEventLoop>
#include <QFocusEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>

namespace {
// For line edits with an input mask: selects the whole text when the focus comes in, so typing
// starts at the mask's first position instead of where the caret was left. It only watches,
// returning false throughout so that the box still handles each event itself.
class FromFirstPosition : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QLineEdit*>(o);
        if (!box || box->inputMask().isEmpty()) return false;
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason) return false;
            box->selectAll();
            // A click gives the focus first and places the caret afterwards, which drops the
            // selection; the flag has it made again after the release.
            m_afterClick = why == Qt::MouseFocusReason;
        } else if (e->type() == QEvent::MouseButtonRelease && m_afterClick) {
            m_afterClick = false;
            // After the box's own release, which places the caret.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }

private:
    bool m_afterClick = false;
};

const QString kTxtEnable = QStringLiteral("Enable");
const QString kTxtDisable = QStringLiteral("Disable");
const QString kTxtForeG = QStringLiteral("Fore Colour(Focus Gained)");
const QString kTxtBackG = QStringLiteral("Back Colour(Focus Gained)");
const QString kTxtForeL = QStringLiteral("Fore Colour(Focus Lost)");
const QString kTxtBackL = QStringLiteral("Back Colour(Focus Lost)");
const QString kTxtForeD = QStringLiteral("Fore Colour(Disabled)");
const QString kTxtBackD = QStringLiteral("Back Colour(Disabled)");
const QString kTxtMove = QStringLiteral("Move");
const QString kTxtSize = QStringLiteral("Height/Width");
const QString kTxtDefault = QStringLiteral("Set as Default Value");
const QString kTxtRepeat = QStringLiteral("Repeat Last Value ");
const QString kTxtBlank = QStringLiteral("Always Blank");

const QColor kTxtPaleYellow(252, 250, 167);

bool isTxtEntry(const QString& a, const QString& b) { return isMenuEntry(a, b); }

// A box that refused to be left and is taking the focus back: the box the focus passed to in
// the meantime leaves without its own check, so two refusing boxes cannot take the focus from
// each other for ever.
QPointer<txt> g_reclaiming;

void setNormal(QPalette& p, QPalette::ColorRole role, const QColor& c)
{
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
}

// A menu or another window taking the focus for a while is no leave, and its return no entry.
bool userMove(Qt::FocusReason r) { return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason; }
} // namespace

// ---- txtbtn ----

namespace {
QFont setupFont(QFont f)
{
    f.setPointSize(std::max(7, f.pointSize() - 1));
    return f;
}
} // namespace

txtbtn::txtbtn(txt* box, QWidget* parent) : QPushButton(QStringLiteral("Setup"), parent), m_box(box)
{
    setObjectName(box->objectName() + QStringLiteral("btn"));
    // Without this a click on the button would take the focus from the box and set off its leave
    // checks.
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFont(setupFont(font()));
    connect(this, &QPushButton::clicked, box, &txt::openMenu);
}

int txtbtn::room(const QFont& boxFont)
{
    return QFontMetrics(setupFont(boxFont)).horizontalAdvance(QStringLiteral("Setup")) + 10;
}

void txtbtn::place()
{
    // A layout may have moved the box into another container.
    if (parentWidget() != m_box->parentWidget()) setParent(m_box->parentWidget());
    if (!parentWidget()) return;
    const QRect g = m_box->geometry();
    const int w = fontMetrics().horizontalAdvance(QStringLiteral("Setup")) + 10;
    // The button is the box's sibling, so both use the parent's coordinates: a box at 100,50 of 80
    // by 22 pixels puts the button at 180,49 with a height of 24.
    setGeometry(g.x() + g.width(), g.y() - 1, w, g.height() + 2);
    // isVisibleTo() also answers before the screen is shown. The call brings the button back after
    // setParent(), which hides a widget.
    setVisible(m_box->isVisibleTo(parentWidget()));
}

// ---- txt ----

txt::txt(const QString& name, QWidget* parent, Type type) : QLineEdit(parent), m_type(type)
{
    setObjectName(name);
    installControlHandlers();
    applyType();
    if (parent) addCompanions();
}

void txt::addCompanions()
{
    // May be called repeatedly: an existing button ends it. Button and timer belong to the parent,
    // since a child of the box would be clipped to the box's rectangle.
    if (m_btn || !parentWidget()) return;
    m_tmr = new QTimer(parentWidget());
    m_tmr->setObjectName(objectName() + QStringLiteral("tmr"));
    m_tmr->setInterval(1);
    m_btn = new txtbtn(this, parentWidget());
    m_btn->place();
}

void txt::init()
{
    // The first show runs this; later shows must not, or initsetup() would apply the value rules
    // again and overwrite what the user typed.
    if (m_inited) return;
    m_inited = true;
    addCompanions();
    ObjDim d = row();
    // Disabled by the screen's design: stored so at every opening.
    if (testAttribute(Qt::WA_ForceDisabled)) {
        // Saved before initsetup(), which sets the enabled state from the row and would otherwise
        // enable the box again.
        d.objenable = false;
        save(d);
    }
    initsetup();
}

void txt::showEvent(QShowEvent* e)
{
    init();
    QLineEdit::showEvent(e);
    if (m_btn) m_btn->place();
}

void txt::hideEvent(QHideEvent* e)
{
    QLineEdit::hideEvent(e);
    if (m_btn) m_btn->hide();
}

void txt::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    if (m_btn) m_btn->place();
}

void txt::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    if (m_btn) m_btn->place();
}

void txt::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    // Also while the screen is not on show yet: a box hidden before it keeps its button hidden.
    if (m_btn) m_btn->place();
}

bool txt::event(QEvent* e)
{
    const bool done = QLineEdit::event(e);
    if (e->type() == QEvent::ParentChange) {
        if (m_btn) {
            // The timer belongs to the old parent and would be destroyed with it, so it follows
            // the box; the button does the same inside place().
            if (m_tmr) m_tmr->setParent(parentWidget());
            m_btn->place();
        } else if (parentWidget()) {
            addCompanions();
        }
    }
    return done;
}

void txt::refreshControl()
{
    if (m_btn) m_btn->place();
    if (m_tmr) m_tmr->stop();
}

// ---- values ----

namespace {
// What a number box lets be typed: an optional minus sign, up to `digits` digits and up to
// `decimals` decimals after a point.
QString numberPattern(int digits, int decimals, bool allowSign)
{
    const QString sign = allowSign ? QStringLiteral("-?") : QString();
    const QString whole = QStringLiteral("\\d{0,%1}").arg(digits);
    // With 3 digits, 2 decimals and a sign this gives -?\d{0,3}(\.\d{0,2})?, which takes -12.5 and
    // .5 but not 1234. Every part may be empty, so the box can be cleared.
    return decimals > 0 ? QStringLiteral("%1%2(\\.\\d{0,%3})?").arg(sign, whole, QString::number(decimals)) : sign + whole;
}
} // namespace

void txt::applyType()
{
    // Both are dropped first, since a mask or validator of the former type would limit the new
    // one. Setting a mask alters the text, so callers that must keep the value read it beforehand
    // and put it back with setValue().
    setValidator(nullptr);
    setInputMask(QString());
    switch (m_type) {
    case Type::Text:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case Type::Logical:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[YyNnTtFf]?")), this));
        setMaxLength(1);
        break;
    case Type::Date:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setInputMask(QStringLiteral("00/00/0000"));
        break;
    case Type::Number:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setValidator(new QRegularExpressionValidator(QRegularExpression(numberPattern(m_digits, m_decimals, m_allowSign)), this));
        break;
    }
}

void txt::setNumberRule(int digits, bool allowSign)
{
    const QVariant keep = value();
    m_digits = std::clamp(digits, 1, 16);
    m_allowSign = allowSign;
    applyType();
    setValue(keep);
}

bool txt::setColumnRule(const QString& table, const QString& column)
{
    const CatField* f = Catalogue::instance().field(table, column);
    if (!f) return false;
    if (m_type == Type::Number && f->type == u'N') {
        const QVariant keep = value();
        // Decimals can shrink here but not grow. A column of length 10 with 2 decimals leaves 8
        // whole digits, and a box set to 3 decimals goes down to 2; one set to 0 stays at 0.
        m_decimals = std::clamp(std::min(m_decimals, f->dec), 0, 8);
        m_digits = std::clamp(f->len - f->dec, 1, 16);
        applyType();
        setValue(keep);
    } else if (m_type == Type::Text && f->type == u'C' && f->len > 0) {
        setMaxLength(f->len);
    }
    return true;
}

void txt::setValueType(Type t)
{
    if (t == m_type) return;
    const QVariant keep = value();
    m_type = t;
    applyType();
    setValue(keep);
}

void txt::setDecimals(int d)
{
    const QVariant keep = value();
    m_decimals = std::clamp(d, 0, 8);
    applyType();
    setValue(keep);
}

QChar txt::typeLetter() const
{
    switch (m_type) {
    case Type::Text: return u'C';
    case Type::Logical: return u'L';
    case Type::Date: return u'D';
    case Type::Number: return u'N';
    }
    return u'C';
}

bool txt::hasInvalidDate() const
{
    if (m_type != Type::Date) return false;
    // displayText() keeps the mask's slashes and blanks, so an empty box is told by having no
    // digits and counts as no error. A half-typed date or 31/02/2024 has digits but does not
    // parse, and that makes it invalid.
    QString digits = displayText();
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.isEmpty()) return false;
    return !QDate::fromString(displayText().trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
}

QVariant txt::value() const
{
    switch (m_type) {
    case Type::Text: return text();
    case Type::Logical: {
        const QString t = text().trimmed().toUpper();
        return t == QLatin1String("Y") || t == QLatin1String("T");
    }
    case Type::Date: {
        if (hasInvalidDate()) return QDate();
        return QDate::fromString(displayText().trimmed(), QStringLiteral("dd/MM/yyyy"));
    }
    case Type::Number: return QVariant::fromValue(Decimal::fromString(text().trimmed()));
    }
    return text();
}

void txt::setValue(const QVariant& v)
{
    const QMetaType mt = v.metaType();
    Type t = m_type;
    // The value's type can change the box's type: an int put into a text box makes it a number
    // box. A string leaves a date, logical or number box as it is and is parsed by that type's
    // rules. An invalid variant keeps the present type.
    if (v.isValid()) {
        if (mt == QMetaType::fromType<QDate>()) t = Type::Date;
        else if (mt == QMetaType::fromType<bool>()) t = Type::Logical;
        else if (mt == QMetaType::fromType<Decimal>() || mt == QMetaType::fromType<int>() || mt == QMetaType::fromType<qlonglong>()
                 || mt == QMetaType::fromType<double>() || mt == QMetaType::fromType<uint>())
            t = Type::Number;
        else if (mt == QMetaType::fromType<QString>() && m_type != Type::Text) t = m_type;   // typed text of this box
        else t = Type::Text;
    }
    if (t != m_type) {
        m_type = t;
        applyType();
    }
    switch (m_type) {
    case Type::Text: setText(v.toString()); break;
    case Type::Logical: {
        bool on = v.toBool();
        // A string is compared with Y and T because toBool() would take any text other than empty,
        // 0 or false as true, N included.
        if (mt == QMetaType::fromType<QString>()) on = QStringList{QStringLiteral("Y"), QStringLiteral("T")}.contains(v.toString().trimmed().toUpper());
        setText(on ? QStringLiteral("Y") : QStringLiteral("N"));
        break;
    }
    case Type::Date: {
        QDate d = v.toDate();
        if (mt == QMetaType::fromType<QString>()) d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
        setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        break;
    }
    case Type::Number: {
        Decimal d;
        if (mt == QMetaType::fromType<Decimal>()) d = v.value<Decimal>();
        else if (mt == QMetaType::fromType<double>()) d = Decimal::fromDouble(v.toDouble());
        else d = Decimal::fromString(v.toString().trimmed());
        setText(d.rounded(m_decimals).toString(m_decimals));
        break;
    }
    }
}

// Changes only the caller's copy of the row; nothing is kept until that is saved. The type letter
// goes in with the one member that matches it, and the members of the other types stay as they
// were.
void txt::storeValue(ObjDim& d, bool asDefault) const
{
    const QVariant v = value();
    const QString letter = typeLetter();
    (asDefault ? d.defavalt : d.lastvalt) = letter;
    switch (m_type) {
    case Type::Text: (asDefault ? d.defavalc : d.lastvalc) = v.toString(); break;
    case Type::Logical: (asDefault ? d.defavall : d.lastvall) = v.toBool(); break;
    case Type::Date: (asDefault ? d.defavald : d.lastvald) = v.toDate(); break;
    case Type::Number: (asDefault ? d.defavaln : d.lastvaln) = v.value<Decimal>(); break;
    }
}

void txt::applyValueRules(const ObjDim& d)
{
    // A password is never kept, so no rule brings one back.
    if (isPasswordBox()) return;
    // The first rule that is set wins: blank, then repeat, then default. With none set the box
    // keeps its content.
    if (d.blankval) {
        switch (m_type) {
        case Type::Text: setText(QString()); break;
        case Type::Date: setText(QString()); break;
        case Type::Number: setValue(QVariant::fromValue(Decimal())); break;
        case Type::Logical: break;
        }
    } else if (d.repatval) {
        switch (m_type) {
        case Type::Text: setValue(d.lastvalc); break;
        case Type::Logical: setValue(d.lastvall); break;
        case Type::Date: setValue(d.lastvald.isValid() ? QVariant(d.lastvald) : QVariant(QDate())); break;
        case Type::Number: setValue(QVariant::fromValue(d.lastvaln)); break;
        }
    } else if (d.defavload) {
        switch (m_type) {
        case Type::Text: setValue(d.defavalc); break;
        case Type::Logical: setValue(d.defavall); break;
        case Type::Date: setValue(d.defavald.isValid() ? QVariant(d.defavald) : QVariant(QDate())); break;
        case Type::Number: setValue(QVariant::fromValue(d.defavaln)); break;
        }
    }
}

// ---- the stored row ----

void txt::initsetup()
{
    const ObjDim d = row();
    if (!d.fontnm.trimmed().isEmpty()) setFont(storedFont(d.fontnm, font()));
    setEnabled(d.objenable);
    QPalette p = palette();
    if (d.lbackclr != 0) setNormal(p, QPalette::Base, colourOf(d.lbackclr));
    if (d.lforeclr != 0) setNormal(p, QPalette::Text, colourOf(d.lforeclr));
    if (d.dbackclr != 0) p.setColor(QPalette::Disabled, QPalette::Base, colourOf(d.dbackclr));
    if (d.dforeclr != 0) p.setColor(QPalette::Disabled, QPalette::Text, colourOf(d.dforeclr));
    setPalette(p);
    // A 0 in either size keeps the present one: a stored 120 by 0 changes the width only.
    if (d.owidth != 0 || d.oheight != 0) resize(d.owidth != 0 ? d.owidth : width(), d.oheight != 0 ? d.oheight : height());
    applyValueRules(d);
}

void txt::setFocusColours(bool focused)
{
    const ObjDim d = row();
    QPalette p = palette();
    if (focused) {
        if (d.gforeclr != 0) setNormal(p, QPalette::Text, colourOf(d.gforeclr));
        setNormal(p, QPalette::Base, d.gbackclr != 0 ? colourOf(d.gbackclr) : kTxtPaleYellow);
    } else {
        if (d.lforeclr != 0) setNormal(p, QPalette::Text, colourOf(d.lforeclr));
        setNormal(p, QPalette::Base, d.lbackclr != 0 ? colourOf(d.lbackclr) : QColor(Qt::white));
    }
    setPalette(p);
}

QString txt::outOfYearText() { return ::outOfYearText(); }

// ---- focus ----

void txt::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // A menu closing is no entry: going on would overwrite oldvalue with what the box holds by
    // now. In resize mode focus changes do not count either.
    if (m_resizing || e->reason() == Qt::PopupFocusReason) return;
    // The focus coming back with its window is no entry, unless the box is entered for the
    // first time (the first box of a screen that opens).
    if (e->reason() == Qt::ActiveWindowFocusReason && m_entered) {
        // Back from the narration picker: that return is the gain the mark is for.
        naration_get = false;
        return;
    }
    if (g_reclaiming == this) {
        // Back after a refused leave: the box never counted as left.
        g_reclaiming = nullptr;
        selectAll();
        return;
    }
    if (g_reclaiming) {
        // The focus only passes through on its way back to a box that refused to be left: the
        // user never entered this one, so none of its entry steps run, nor its leave steps after.
        m_passedThrough = true;
        return;
    }
    selectAll();
    // The click that brought the focus still has to place the caret, so mouseReleaseEvent()
    // selects once more.
    m_selectOnRelease = e->reason() == Qt::MouseFocusReason;
    // After a pick the mark is set and oldvalue was emptied by pickNarration(); taking value()
    // here would lose that.
    if (naration_get) naration_get = false;
    else oldvalue = value();
    m_entered = true;
    m_flat = true;
    setFrame(false);
    setFocusColours(true);
    gotevent();
    // What the entry hook put in (a date into an empty date box) is typed over from the start.
    if (!inputMask().isEmpty() && hasFocus()) selectAll();
}

void txt::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!userMove(e->reason()) || m_resizing) return;
    if (m_passedThrough) {
        m_passedThrough = false;
        return;
    }
    if (g_reclaiming && g_reclaiming != this) {
        focusLost();
        return;
    }
    if (g_reclaiming == this) return;
    // valid() has already arranged the return of the focus, so the row is not saved, the leave
    // hook does not run and the box still counts as entered.
    if (!valid()) return;
    focusLost();
}

// More than a test: a refusal also sets the return of the focus going. The screen's own check
// comes first, and an empty text from it means no objection; then the date's form, then the
// working year if datecheck is set.
bool txt::valid()
{
    if (refusal) {
        const QString why = refusal();
        if (!why.isEmpty()) {
            reclaimFocus(why);
            return false;
        }
    }
    if (m_type != Type::Date) return true;
    if (hasInvalidDate()) {
        reclaimFocus(QStringLiteral("Invalid Date"));
        return false;
    }
    if (!datecheck) return true;
    const QDate d = value().toDate();
    if (!inWorkingYear(d)) {
        reclaimFocus(outOfYearText());
        return false;
    }
    return true;
}

bool txt::focusBeingReclaimed() { return !g_reclaiming.isNull(); }

void txt::reclaimFocus(const QString& message)
{
    // The message is shown once the focus change is over, never from inside it.
    g_reclaiming = this;
    // The mark is set before the timer fires, so the box just receiving the focus treats the visit
    // as passing through. The pointer covers the box being deleted while the message is up.
    QPointer<txt> self(this);
    QTimer::singleShot(0, this, [self, message] {
        if (!self) return;
        // A hidden or disabled box cannot take the focus; the mark is then dropped, or the other
        // boxes would go on treating their entries as passing through.
        if (self->isVisible() && self->isEnabled()) self->setFocus(Qt::OtherFocusReason);
        else if (g_reclaiming == self) g_reclaiming = nullptr;
        msg::error(message);
        // focusInEvent() normally clears the mark. If the box had the focus already, setFocus()
        // brought no such event and it is cleared here.
        if (self && g_reclaiming == self && self->hasFocus()) g_reclaiming = nullptr;
    });
}

void txt::focusLost()
{
    m_entered = false;
    m_flat = false;
    setFrame(true);
    setFocusColours(false);
    ObjDim d = row();
    // The row is read afresh and saved before the leave hook runs. The last value goes in only
    // under the repeat rule, and a password is left out.
    if (d.repatval && !isPasswordBox()) storeValue(d, false);
    save(d);
    lostevent();
}

void txt::gotevent()
{
    if (onGotevent) onGotevent();
}

void txt::lostevent()
{
    if (onLostevent) onLostevent();
}

// ---- keys and mouse ----

void txt::keyPressEvent(QKeyEvent* e)
{
    if (m_resizing) {
        e->accept();
        return;
    }
    QPointer<txt> self(this);
    keyHandling(e);
    // keyHandling() may open the narration picker or the calculator, and the box can be gone when
    // it returns.
    if (!self) return;
    // Enter moves on as Tab does (the box is checked on leaving it), unless the screen gave
    // Enter a meaning of its own by taking returnPressed.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad modifier is not tested, so the keypad's Enter moves on too. Without the signal
    // test a screen that listens to returnPressed would not hear it, as this path skips
    // QLineEdit's handling.
    if (enter && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        && !isSignalConnected(QMetaMethod::fromSignal(&QLineEdit::returnPressed))) {
        e->accept();
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void txt::keyHandling(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !fieldnm.trimmed().isEmpty())
        pickNarration();
    else if (e->key() == Qt::Key_F11 && (e->modifiers() & Qt::ControlModifier))
        msg::calculator(window());
}

void txt::pickNarration()
{
    NarationVars& v = narationVars();
    // The picker gets its field and table through the shared narrationVars(), so they are set
    // before it runs, and the former choice is cleared.
    v.fldnm21 = fieldnm.trimmed();
    v.tablenm21 = tablenm.trimmed();
    v.Nar_sele.clear();
    QPointer<txt> self(this);
    const QString got = runNaration();
    if (!self || got.trimmed().isEmpty()) return;
    setValue(got);
    // Emptied rather than set to the picked text, so the box's value differs from oldvalue.
    // naration_get keeps the next focus gain from overwriting it.
    oldvalue = QString();
    naration_get = true;
    // The picker hands the focus back to the box: that is the gain the mark is for.
    if (hasFocus()) naration_get = false;
}

void txt::mousePressEvent(QMouseEvent* e)
{
    if (m_resizing) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
    if (m_btn) m_btn->place();
    if (m_tmr) m_tmr->stop();
    ObjDim d = row();
    d.leftpos = x();
    d.toppos = y();
    save(d);
}

void txt::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_resizing) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

void txt::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (m_flat && !m_borderNone) {
        QPainter p(this);
        p.setPen(QColor(96, 96, 96));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---- the appearance menu ----

void txt::openMenu()
{
    const ObjDim d = row();
    const bool pw = isPasswordBox();
    const msg::MenuEntry sep{{}, false, true};
    const QList<msg::MenuEntry> entries = {
        {kMenuFont}, sep,
        {kTxtEnable, d.objenable}, {kTxtDisable, !d.objenable}, sep,
        {kTxtForeG}, {kTxtBackG}, {kTxtForeL}, {kTxtBackL}, {kTxtForeD}, {kTxtBackD}, sep,
        {kTxtMove}, {kTxtSize}, sep,
        {kTxtDefault, d.defavload, false, pw}, {kTxtRepeat, d.repatval, false, pw}, {kTxtBlank, d.blankval, false, pw}, sep,
        {kMenuCalc}, sep,
        {kMenuAllScreen}, {kMenuAllFirm}, {kMenuDefault},
    };
    const QString cmd = msg::popupMenu(entries, window());
    if (!cmd.trimmed().isEmpty()) menuAction(cmd);
}

void txt::menuAction(const QString& entry)
{
    const QList<AppearanceColour> colours = {
        {kTxtForeG, &ObjDim::gforeclr, palette().color(QPalette::Active, QPalette::Text)},
        {kTxtBackG, &ObjDim::gbackclr, kTxtPaleYellow},
        {kTxtForeL, &ObjDim::lforeclr, palette().color(QPalette::Active, QPalette::Text)},
        {kTxtBackL, &ObjDim::lbackclr, QColor(Qt::white)},
        {kTxtForeD, &ObjDim::dforeclr, palette().color(QPalette::Disabled, QPalette::Text)},
        {kTxtBackD, &ObjDim::dbackclr, QColor(Qt::white)},
    };
    if (sharedMenuAction(this, className(), entry, colours, [this] { initsetup(); })) return;
    if (isTxtEntry(entry, kTxtEnable) || isTxtEntry(entry, kTxtDisable)) {
        ObjDim d = row();
        d.objenable = isTxtEntry(entry, kTxtEnable);
        save(d);
        initsetup();
        return;
    }
    if (isTxtEntry(entry, kTxtMove)) return;
    if (isTxtEntry(entry, kTxtSize)) {
        resizeMode();
        return;
    }
    if (isTxtEntry(entry, kTxtDefault) || isTxtEntry(entry, kTxtRepeat) || isTxtEntry(entry, kTxtBlank)) {
        // The default and repeat entries would write the password into the stored row, so the
        // whole group is refused.
        if (isPasswordBox()) return;
        ObjDim d = row();
        if (isTxtEntry(entry, kTxtDefault)) {
            d.defavload = !d.defavload;
            storeValue(d, true);
        } else if (isTxtEntry(entry, kTxtRepeat)) {
            d.repatval = !d.repatval;
            // Stores what the box holds now, even when the rule goes off. Done before initsetup(),
            // which with the rule on would otherwise bring back an older value.
            storeValue(d, false);
        } else {
            d.blankval = !d.blankval;
        }
        save(d);
        initsetup();
    }
}

// ---- resize mode ----

void txt::resizeMode()
{
    QWidget* screen = window();
    const QPoint at = mapTo(screen, QPoint(0, 0));
    msg::placePointer(screen, QPoint(at.x() + at.x() / 2, at.y() + at.y() / 2));
    const bool hadFrame = hasFrame();
    const bool wasEnabled = isEnabled();
    // Keys and focus need an enabled box, so a disabled one is enabled for the time being;
    // read-only keeps the keys from changing its text.
    setEnabled(true);
    setReadOnly(true);
    setFocus(Qt::OtherFocusReason);
    // Set after the focus is taken, so that this entry still runs normally; from here focus
    // changes, keys and clicks no longer have their usual effect.
    m_resizing = true;
    QEventLoop loop;
    QTimer blink;
    blink.setInterval(100);
    connect(&blink, &QTimer::timeout, this, [this] {
        m_borderNone = !m_borderNone;
        setFrame(!m_borderNone);
        update();
    });
    // The box filters its own events: a filter runs before event(), so eventFilter() gets the
    // arrows first, and the Enter that quits the loop.
    installEventFilter(this);
    m_loop = &loop;
    grabKeyboard();
    blink.start();
    loop.exec();
    blink.stop();
    releaseKeyboard();
    removeEventFilter(this);
    m_loop = nullptr;
    m_resizing = false;
    // The blink may have stopped while the border was off.
    m_borderNone = false;
    ObjDim d = row();
    d.owidth = std::min(width(), 999);
    d.oheight = std::min(height(), 999);
    save(d);
    initsetup();
    setFrame(hadFrame);
    setEnabled(wasEnabled);
    setReadOnly(false);
    update();
}

bool txt::eventFilter(QObject* o, QEvent* e)
{
    if (o == this && m_resizing && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Right: resize(width() + 1, height()); break;
        case Qt::Key_Down: resize(width(), height() + 1); break;
        // Left stops at a width of 4 and Up at a height of 5, so the box cannot shrink to nothing.
        case Qt::Key_Left: if (width() > 4) resize(width() - 1, height()); break;
        case Qt::Key_Up: if (height() > 5) resize(width(), height() - 1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_loop) m_loop->quit();
            break;
        default: break;
        }
        if (m_btn) m_btn->place();
        return true;
    }
    if (o == this && m_resizing && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
                                    || e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::ShortcutOverride)) {
        // Accepting it claims the key for the box, so Qt sends it on as a key press instead of
        // firing a shortcut.
        if (e->type() == QEvent::ShortcutOverride) e->accept();
        return true;
    }
    return QLineEdit::eventFilter(o, e);
}

void typeFromFirstPosition(QLineEdit* box)
{
    box->installEventFilter(new FromFirstPosition(box));
}

namespace {
// Turns Enter into a Tab press sent to the same widget, which moves the focus on. Modifiers are
// not looked at, so Shift+Enter goes forward too. The Tab meets this filter again but, not being
// Enter, goes through.
class EnterMovesOn : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(o, &tab);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

void enterMovesOn(QWidget* w)
{
    w->installEventFilter(new EnterMovesOn(w));
}
