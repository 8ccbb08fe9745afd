#pragma once
// Program-wide key bindings: an application-wide event filter, so a bound key works while a
// modal screen is open. A key that the open screen binds itself as a shortcut stays the
// screen's (the shortcut takes the key before the filter sees it).
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <functional>

class HotKeys : public QObject {
    Q_OBJECT
public:
    static HotKeys& instance();

    void bind(const QKeySequence& key, std::function<void()> action);
    void unbind(const QKeySequence& key);
    void clear();
    bool isBound(const QKeySequence& key) const;
    int count() const { return int(m_actions.size()); }

    // The key of a key label as the hot-key table stores it ("CTRL+F1", "ALT+S", "F5",
    // "SHIFT+F2", "CTRL+A", "PGDN"); an empty sequence for a label it cannot read.
    static QKeySequence keyOfLabel(const QString& label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HotKeys() = default;
    void install();
    QHash<int, std::function<void()>> m_actions;
    bool m_installed = false;
};
