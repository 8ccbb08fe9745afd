#pragma once
// What the clerk typed on a screen since its fields were filled: Esc and Exit on typed, unsaved
// work ask "Leave without saving <name> ?"; with nothing typed (or no name yet) they close at once.
#include <QObject>
#include <QString>

class QWidget;

class TypedWork : public QObject {
    Q_OBJECT
public:
    // Watches the boxes, lists, ticks and lookups inside `screen` as they are at the call.
    explicit TypedWork(QWidget* screen);
    // The fields were filled or saved: nothing typed since.
    void reset() { m_typed = false; }
    // True when the screen may close: nothing typed, no name, or the clerk said Yes.
    bool mayLeave(const QString& name) const;

private:
    bool m_typed = false;
};
