#pragma once
// What a user program sees: objects handed to the script engine. The engine may run on a thread
// of its own (so that a running script never freezes the window); every call from a script
// into the program is then carried to the main thread and waited for.
#include <QJSValue>
#include <QMutex>
#include <QStringList>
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

// The working context alone (`ctx`), as user programs see it.
void installContext(QJSEngine& engine);

// ---- print routines ----
// A print routine is a script of the program's userprg/ folder that prints one document: it is
// handed the context (`ctx`), named local result sets to read (`sets.rows(name)`, as `rows`
// reads them) and one text output (`out.write(text)`, `out.line(text)` ends with CR LF). It
// gets no connection (`db` and `sysdb` fail with their message), no file and no process.

class PrintSets : public QObject {
    Q_OBJECT
public:
    PrintSets(QJSEngine* engine, QStringList names, QObject* parent) : QObject(parent), m_engine(engine), m_names(std::move(names)) {}
    Q_INVOKABLE QJSValue rows(const QString& name);
    // The row at the set's record pointer (the document to print), undefined at its end.
    Q_INVOKABLE QJSValue current(const QString& name);

private:
    bool handed(const QString& name);
    QJSEngine* m_engine;
    QStringList m_names;
};

class PrintOutput : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void write(const QString& text);
    Q_INVOKABLE void line(const QString& text = {});
    QByteArray bytes() const;

private:
    mutable QMutex m_lock;
    QByteArray m_bytes;
};

// The folder of the print routines: userprg/ in the program folder.
QString printRoutineFolder();
// Runs routine `name` (a file of that folder; ".js" is added when missing) on a thread of its
// own (Esc stops it), handing it `sets`. Its output is added to `out` only when it ended without
// error. A missing routine ("Print program not found: "), one that other users can change, and
// one that fails are named in a message, and false comes back.
bool runPrintRoutine(const QString& name, const QStringList& sets, QByteArray* out);
// The same, its output written whole as the file `outputPath`; a failing routine keeps the file
// as it was.
bool runPrintRoutineToFile(const QString& name, const QStringList& sets, const QString& outputPath);
