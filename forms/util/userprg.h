#pragma once
// "Run User Defined Programs": runs a supervisor's script file inside the program, on a script
// host (QJSEngine) that sees the working context (`ctx`), the company and system connections
// (`db`, `sysdb`), the settings (`setting`), the library procedures (`lib`) and the console
// (`consoletext`). Never a shell: a script reaches nothing the host does not hand it. Each run
// is logged with the file's name and the SHA-256 of the bytes that run. The script runs on a
// thread of its own, so the window never freezes and Esc always stops it.
#include <QDialog>
#include <QMutex>
#include <QPointer>
#include <functional>

class QJSEngine;
class QLineEdit;
class QListWidget;
class btn;
class lbl;

// One script run on a thread of its own while the window stays alive, so that Esc always stops
// it, even a script that never calls into the program.
class ScriptRun : public QObject {
public:
    enum class End { Done, Error, Interrupted };
    // `install` hands the engine what the script sees, on the engine's thread. With End::Error
    // `error` holds the file, line and message.
    End run(const QByteArray& source, const QString& fileName, const std::function<void(QJSEngine&)>& install,
            QString* error);
    bool isRunning() const { return m_running; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QMutex m_lock;                   // guards m_engine and m_stopAsked against the engine's thread
    QJSEngine* m_engine = nullptr;
    bool m_stopAsked = false;
    bool m_running = false;
};

class userprg : public QDialog {
    Q_OBJECT
public:
    explicit userprg(QWidget* parent = nullptr);
    ~userprg() override;

    // Appends a line to the console and selects it.
    void consoletext(const QString& text);
    // "File Load": the file-open box; the chosen path into the box.
    void fileLoad();
    // "Run Program": false when nothing ran or the script stopped with an error (then shown).
    bool runProgram();
    bool isRunning() const { return m_script.isRunning(); }

    QLineEdit* fileBox() const { return m_file; }
    QListWidget* console() const { return m_console; }
    btn* loadButton() const { return m_load; }
    btn* runButton() const { return m_run; }
    btn* exitButton() const { return m_exit; }

    // The screen open now, for the console handler of the lower layers.
    static userprg* current();

protected:
    void reject() override;

private:
    lbl* m_label;
    QLineEdit* m_file;
    btn* m_load;
    btn* m_run;
    btn* m_exit;
    QListWidget* m_console;
    ScriptRun m_script;
};

// Only supervisors open the screen; others are told so and get nothing.
bool mayRunUserPrograms();
