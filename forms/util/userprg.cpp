/*
 * Lets a supervisor pick a script file and run it, with the script's output listed in the dialog's
 * console. runProgram checks the user's right, reads the file once, logs the run and passes the
 * bytes to ScriptRun, which evaluates them in an engine on a worker thread. ScriptRun waits in a
 * local event loop meanwhile, so the window keeps handling events and an application-wide filter
 * can turn Esc into an interrupt. The open screen also registers itself as the target of the
 * global console handler, and gives that up when destroyed.
 */
#include "userprg.h"
#include "txt.h"
#include "context.h"
#include "lbl.h"
#include "msg.h"
#include "querybuilder.h"
#include "scripthost.h"
#include "tempfiles.h"
#include "webutil.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJSEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {
// The QPointer turns null by itself when the dialog is destroyed, so current() returns null rather
// than a stale pointer.
QPointer<userprg>& openScreen()
{
    static QPointer<userprg> p;
    return p;
}
} // namespace

userprg* userprg::current() { return openScreen().data(); }

bool mayRunUserPrograms()
{
    if (ctx().utypesup == 1) return true;
    msg::error(QStringLiteral("User Define Programs are open to supervisors only"));
    return false;
}

userprg::userprg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("userprg"));
    setWindowTitle(QStringLiteral("Run User Defined Programs"));
    // CustomizeWindowHint makes Qt honour the removal of single title bar buttons, which leaves
    // the Exit button and Esc as the ways out, both through reject().
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    setModal(true);

    m_label = new lbl(QStringLiteral("Label1"), this, QStringLiteral("Program File Name"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txtfile"));
    enterMovesOn(m_file);
    m_load = new btn(QStringLiteral("cmdload"), this, QStringLiteral("File Load"));
    m_run = new btn(QStringLiteral("cmdrun"), this, QStringLiteral("Run Program"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    m_console = new QListWidget(this);
    m_console->setObjectName(QStringLiteral("lstconsole"));
    m_console->setMinimumSize(520, 260);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_label);
    fileRow->addWidget(m_file, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_load);
    buttons->addWidget(m_run);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto* main = new QVBoxLayout(this);
    main->addLayout(fileRow);
    main->addLayout(buttons);
    main->addWidget(m_console, 1);

    connect(m_load, &QPushButton::clicked, this, [this] { fileLoad(); });
    connect(m_run, &QPushButton::clicked, this, [this] { runProgram(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    // The handler captures no screen and looks it up on each call, so text that arrives with no
    // screen open is dropped.
    openScreen() = this;
    // The bulk copy writes its record numbers here while the screen is open.
    setConsoleHandler([](const QString& t) {
        if (userprg* s = userprg::current()) s->consoletext(t);
    });
}

userprg::~userprg()
{
    // Only the screen that is still registered clears the handler; if a newer one has taken its
    // place, that one keeps receiving text.
    if (openScreen() == this) {
        openScreen() = nullptr;
        setConsoleHandler(nullptr);
    }
}

void userprg::consoletext(const QString& text)
{
    m_console->addItem(text);
    m_console->setCurrentRow(m_console->count() - 1);
    m_console->scrollToBottom();
}

void userprg::fileLoad()
{
    const auto path = msg::chooseOpenFile(QStringLiteral("Program File"), QStringLiteral("Load"),
                                          QStringLiteral("Programs (*.js);;All files (*)"), ctx().progdir);
    if (path) m_file->setText(*path);
}

bool userprg::runProgram()
{
    const QString path = m_file->text().trimmed();
    // The local event loop can deliver calls during a run, so a second start is turned away here
    // without a message.
    if (path.isEmpty() || m_script.isRunning()) return false;
    // The right is tested on each run, before the file is opened.
    if (!mayRunUserPrograms()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        msg::error(QStringLiteral("Cannot read the program file %1").arg(path));
        return false;
    }
    // The bytes read are the bytes that run and the bytes whose hash is logged.
    const QByteArray bytes = f.readAll();
    f.close();
    const QString full = QFileInfo(path).absoluteFilePath();
    createlog(QStringLiteral("User program run by %1: %2 sha256 %3")
                  .arg(ctx().usercd, full, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())));

    // Clicks are still delivered while the script runs, so both buttons stay disabled until run()
    // returns.
    m_load->setEnabled(false);
    m_run->setEnabled(false);
    QString error;
    // This call returns only when the script has ended. The lambda is called on the worker thread,
    // not on the window's thread.
    const ScriptRun::End end = m_script.run(bytes, full, [this](QJSEngine& engine) {
        installScriptHost(engine, [this](const QString& t) { consoletext(t); });
    }, &error);
    m_load->setEnabled(true);
    m_run->setEnabled(true);
    if (end == ScriptRun::End::Interrupted) {
        msg::error(QStringLiteral("Program interrupted: %1").arg(QFileInfo(full).fileName()));
        return false;
    }
    if (end == ScriptRun::End::Error) {
        msg::error(error);
        return false;
    }
    return true;
}

ScriptRun::End ScriptRun::run(const QByteArray& source, const QString& fileName,
                              const std::function<void(QJSEngine&)>& install, QString* error)
{
    QString failure;
    bool interrupted = false;
    QThread* worker = QThread::create([this, &source, &fileName, &install, &failure, &interrupted] {
        // The engine is created, used and destroyed inside the worker, since a QJSEngine belongs
        // to the thread that made it.
        QJSEngine engine;
        install(engine);
        {
            // Esc may arrive before the engine exists. Then the filter can only set m_stopAsked,
            // and this block passes the request on as soon as the engine is published.
            QMutexLocker lock(&m_lock);
            m_engine = &engine;
            if (m_stopAsked) engine.setInterrupted(true);
        }
        const QJSValue result = engine.evaluate(QString::fromUtf8(source), fileName);
        {
            // The pointer is withdrawn under the lock before the engine goes out of scope, so the
            // event filter cannot reach a destroyed engine.
            QMutexLocker lock(&m_lock);
            m_engine = nullptr;
        }
        // Interruption is tested first, so a stopped script is reported as interrupted and not as
        // a script error.
        interrupted = engine.isInterrupted();
        if (!interrupted && result.isError())
            failure = QStringLiteral("Error in %1, line %2:\n%3")
                          .arg(QFileInfo(fileName).fileName(), result.property(QStringLiteral("lineNumber")).toString(),
                               result.toString());
    });
    // No lock is needed here because the worker has not started yet.
    m_stopAsked = false;
    m_running = true;
    qApp->installEventFilter(this);     // Esc interrupts while the script runs
    QEventLoop wait;
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
    worker->start();
    wait.exec();
    // finished() is emitted just before the thread really ends, and a QThread must not be deleted
    // while running. The wait also keeps the locals captured by reference alive long enough.
    worker->wait();
    delete worker;
    qApp->removeEventFilter(this);
    m_running = false;
    if (interrupted) return End::Interrupted;
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return End::Error;
    }
    return End::Done;
}

bool ScriptRun::eventFilter(QObject* watched, QEvent* e)
{
    // The filter sits on the application, so it sees the key whichever widget has the focus.
    // Returning true keeps Esc from travelling on to the dialog.
    if (m_running && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        QMutexLocker lock(&m_lock);
        m_stopAsked = true;
        if (m_engine) m_engine->setInterrupted(true);    // safe from any thread
        return true;
    }
    return QObject::eventFilter(watched, e);
}

void userprg::reject()
{
    if (m_script.isRunning()) return;      // Esc during a run interrupts it, it does not close the screen
    QDialog::reject();
}
