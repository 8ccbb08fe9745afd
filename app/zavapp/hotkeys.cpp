/*
 * Runs bound actions from an event filter on the whole application. bind() and eventFilter() both
 * reduce a key and its modifiers to one combined integer, and a press finds its action only if the
 * two agree. keyOfLabel() turns stored label text into a sequence that bind() accepts.
 */
#include "hotkeys.h"
#include <QApplication>
#include <QKeyEvent>

// Created on first use and never deleted, so no destructor runs for it at exit, after the
// QApplication has gone.
HotKeys& HotKeys::instance()
{
    static HotKeys* h = new HotKeys;
    return *h;
}

void HotKeys::install()
{
    // Without a QApplication the flag stays false, so a later bind() tries again.
    if (m_installed || !qApp) return;
    qApp->installEventFilter(this);
    m_installed = true;
}

void HotKeys::bind(const QKeySequence& key, std::function<void()> action)
{
    if (key.isEmpty()) return;
    install();
    // Only the first chord of a sequence counts, and binding the same key again replaces its
    // earlier action.
    m_actions.insert(key[0].toCombined(), std::move(action));
}

void HotKeys::unbind(const QKeySequence& key)
{
    if (!key.isEmpty()) m_actions.remove(key[0].toCombined());
}

void HotKeys::clear()
{
    m_actions.clear();
}

bool HotKeys::isBound(const QKeySequence& key) const
{
    return !key.isEmpty() && m_actions.contains(key[0].toCombined());
}

QKeySequence HotKeys::keyOfLabel(const QString& label)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("CTRL"), QStringLiteral("Ctrl")}, {QStringLiteral("ALT"), QStringLiteral("Alt")},
        {QStringLiteral("SHIFT"), QStringLiteral("Shift")}, {QStringLiteral("PGDN"), QStringLiteral("PgDown")},
        {QStringLiteral("PGUP"), QStringLiteral("PgUp")}, {QStringLiteral("DEL"), QStringLiteral("Del")},
        {QStringLiteral("INS"), QStringLiteral("Ins")}, {QStringLiteral("HOME"), QStringLiteral("Home")},
        {QStringLiteral("END"), QStringLiteral("End")}, {QStringLiteral("ESC"), QStringLiteral("Esc")},
        {QStringLiteral("TAB"), QStringLiteral("Tab")}, {QStringLiteral("BACKSPACE"), QStringLiteral("Backspace")},
        {QStringLiteral("ENTER"), QStringLiteral("Return")}, {QStringLiteral("SPACEBAR"), QStringLiteral("Space")},
        {QStringLiteral("LEFTARROW"), QStringLiteral("Left")}, {QStringLiteral("RIGHTARROW"), QStringLiteral("Right")},
        {QStringLiteral("UPARROW"), QStringLiteral("Up")}, {QStringLiteral("DNARROW"), QStringLiteral("Down")},
    };
    const QStringList parts = label.trimmed().toUpper().split(u'+', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    QStringList out;
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        const bool modifier = p == u"CTRL" || p == u"ALT" || p == u"SHIFT";
        // Every part but the last must be a modifier, and the last must not be one: "CTRL+F1"
        // passes, while "CTRL" alone and "F1+CTRL" give an empty sequence.
        if (modifier != (i < parts.size() - 1)) return {};
        // Named keys come first, then a single letter or digit, then F1 to F12; "F13" is refused.
        if (names.contains(p)) out << names.value(p);
        else if (p.size() == 1 && p[0].isLetterOrNumber()) out << p;
        else if (p.startsWith(u'F') && p.mid(1).toInt() >= 1 && p.mid(1).toInt() <= 12) out << p;
        else return {};
    }
    const QKeySequence seq = QKeySequence::fromString(out.join(u'+'), QKeySequence::PortableText);
    return seq.count() == 1 && seq[0].key() != Qt::Key_unknown ? seq : QKeySequence();
}

bool HotKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses also reach objects that are not widgets, such as window handles; those pass
    // through untouched.
    if (event->type() != QEvent::KeyPress || m_actions.isEmpty() || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    // Dropping the keypad flag lets a 5 on the numeric pad match a binding for 5, since labels
    // never carry that flag.
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    const int combined = QKeyCombination(mods, Qt::Key(ke->key())).toCombined();
    const auto it = m_actions.constFind(combined);
    if (it == m_actions.constEnd()) return QObject::eventFilter(watched, event);
    // A copy: the action may change the bindings.
    const std::function<void()> action = *it;
    // A key bound to an empty function does nothing but is still consumed.
    if (action) action();
    return true;
}
