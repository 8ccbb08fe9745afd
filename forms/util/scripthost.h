#pragma once
// What a user program sees: objects handed to the script engine. The engine may run on a thread
// of its own (so that a running script never freezes the window); every call from a script
// into the program is then carried to the main thread and waited for.
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QJSEngine;

class ScriptConnection : public QObject {
    Q_OBJECT
public:
    ScriptConnection(std::function<int()> handle, QObject* parent) : QObject(parent), m_handle(std::move(handle)) {}
    // 1 or negative, as the connection answers.
    Q_INVOKABLE int exec(const QString& sql);
    // Rows into the named local result set; 1 or negative.
    Q_INVOKABLE int query(const QString& sql, const QString& name);
    Q_INVOKABLE QVariant scalar(const QString& sql);
    Q_INVOKABLE QString lastError() const;

private:
    std::function<int()> m_handle;
};

class ScriptLibrary : public QObject {
    Q_OBJECT
public:
    explicit ScriptLibrary(QJSEngine* engine, std::function<void(const QString&)> console, QObject* parent);
    Q_INVOKABLE void consoletext(const QString& text);
    // A setting's value: Yes/No as true/false, numbers and amounts as their exact text, dates
    // as yyyy-MM-dd, texts trimmed; undefined for a missing name.
    Q_INVOKABLE QJSValue setting(const QString& name);
    // The rows of a local result set as objects of column values (numbers as exact text).
    Q_INVOKABLE QJSValue rows(const QString& name);
    Q_INVOKABLE QString es(const QString& text);
    Q_INVOKABLE QString sqlq(const QString& text);
    Q_INVOKABLE QString ValidateGstin(const QString& gstin);
    Q_INVOKABLE QString GstPeriod(int n, int y);
    Q_INVOKABLE QString urlencode(const QString& text);
    Q_INVOKABLE QString htmlDecode(const QString& text);
    Q_INVOKABLE QString rmSpChr(const QString& text);
    Q_INVOKABLE QString rmSpChrKeepComma(const QString& text);
    Q_INVOKABLE QString cymdtime1();
    Q_INVOKABLE void createlog(const QString& text);
    Q_INVOKABLE QString sendsms(const QString& number, const QString& text);

private:
    QJSEngine* m_engine;
    std::function<void(const QString&)> m_console;
};

// Hands the context, both connections, the settings, the library and the console to `engine`,
// from the engine's own thread; `console` is called on the main thread.
void installScriptHost(QJSEngine& engine, std::function<void(const QString&)> console);
