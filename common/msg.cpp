#include "msg.h"
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QDialog>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QKeyEvent>
#include <cstdio>

namespace msg {

namespace {
Responder* g_responder = nullptr;

QList<Answer> answersOf(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

QString answerName(Answer a)
{
    switch (a) {
    case Answer::Ok: return QStringLiteral("Ok");
    case Answer::Cancel: return QStringLiteral("Cancel");
    case Answer::Yes: return QStringLiteral("Yes");
    case Answer::No: return QStringLiteral("No");
    case Answer::Abort: return QStringLiteral("Abort");
    case Answer::Retry: return QStringLiteral("Retry");
    case Answer::Ignore: return QStringLiteral("Ignore");
    case Answer::Timeout: return QStringLiteral("Timeout");
    }
    return {};
}

// Responder switched on from the environment for a whole program run.
struct EnvResponder {
    Responder r;
    QString logPath;
    bool active = false;
    EnvResponder()
    {
        QByteArray script = qgetenv("ZAV_MSG_SCRIPT");
        logPath = QString::fromLocal8Bit(qgetenv("ZAV_MSG_LOG"));
        if (!qEnvironmentVariableIsSet("ZAV_MSG_SCRIPT")) return;
        active = true;
        const auto parts = QString::fromLocal8Bit(script).split(u',', Qt::SkipEmptyParts);
        for (const QString& p : parts) {
            for (Answer a : {Answer::Ok, Answer::Cancel, Answer::Yes, Answer::No, Answer::Abort,
                             Answer::Retry, Answer::Ignore, Answer::Timeout})
                if (answerName(a).compare(p.trimmed(), Qt::CaseInsensitive) == 0) r.push(a);
        }
    }
};

EnvResponder& envResponder()
{
    static EnvResponder e;
    return e;
}

Responder* active()
{
    if (g_responder) return g_responder;
    EnvResponder& e = envResponder();
    return e.active ? &e.r : nullptr;
}

void logShown(const Shown& s)
{
    const QString& path = envResponder().logPath;
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    QString text = s.text;
    text.replace(u'\r', u' ').replace(u'\n', QStringLiteral("\\n"));
    out << s.kind << '\t' << s.title << '\t' << text << '\t' << answerName(s.answer) << '\n';
}

QMessageBox::Icon qtIcon(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Timeout: return QMessageBox::NoButton;
    }
    return QMessageBox::NoButton;
}
} // namespace

Answer buttonAnswer(Buttons b, int position)
{
    QList<Answer> list = answersOf(b);
    if (position < 1 || position > list.size()) position = 1;
    return list[position - 1];
}

QStringList Responder::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == QLatin1String("box")) out << s.text;
    return out;
}

bool Responder::sawText(const QString& part) const
{
    for (const Shown& s : m_shown)
        if (s.text.contains(part)) return true;
    return false;
}

QStringList Responder::opened() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == QLatin1String("open")) out << s.text;
    return out;
}

QStringList Responder::printed() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == QLatin1String("print")) out << s.text;
    return out;
}

QStringList Responder::viewed() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == QLatin1String("view")) out << s.text;
    return out;
}

Answer Responder::next(const Box& box)
{
    if (m_answers.isEmpty()) return buttonAnswer(box.buttons, box.defaultButton);
    Answer a = m_answers.takeFirst();
    if (a == Answer::Timeout && box.timeoutMs <= 0) return buttonAnswer(box.buttons, box.defaultButton);
    return a;
}

void setResponder(Responder* r) { g_responder = r; }
Responder* responder() { return active(); }

Answer show(const Box& box)
{
    if (box.icon == Icon::Error || box.title == kServerError)
        std::fprintf(stderr, "%s: %s\n", qPrintable(box.title), qPrintable(box.text));
    if (Responder* r = active()) {
        Answer a = r->next(box);
        Shown s{QStringLiteral("box"), box.title, box.text, box.icon, a};
        r->record(s);
        logShown(s);
        return a;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return buttonAnswer(box.buttons, box.defaultButton);

    QMessageBox mb(qtIcon(box.icon), box.title, box.text);
    const QList<Answer> list = answersOf(box.buttons);
    QAbstractButton* def = nullptr;
    for (int i = 0; i < list.size(); ++i) {
        QAbstractButton* b = mb.addButton(qtButton(list[i]));
        if (i + 1 == box.defaultButton) def = b;
    }
    if (auto* pb = qobject_cast<QPushButton*>(def)) mb.setDefaultButton(pb);
    bool timedOut = false;
    if (box.timeoutMs > 0) {
        QTimer::singleShot(box.timeoutMs, &mb, [&] { timedOut = true; mb.done(QMessageBox::NoButton); });
    }
    mb.exec();
    if (timedOut) return Answer::Timeout;
    QAbstractButton* clicked = mb.clickedButton();
    for (Answer a : list)
        if (clicked && mb.standardButton(clicked) == qtButton(a)) return a;
    return list.contains(Answer::Cancel) ? Answer::Cancel : (list.contains(Answer::No) ? Answer::No : list.first());
}

void error(const QString& text, const QString& title)
{
    show({text, title, Icon::Error, Buttons::Ok, 1, 0});
}

void info(const QString& text, const QString& title)
{
    show({text, title, Icon::Information, Buttons::Ok, 1, 0});
}

void warning(const QString& text, const QString& title)
{
    show({text, title, Icon::Warning, Buttons::Ok, 1, 0});
}

void serverError(const QString& text)
{
    show({text, kServerError, Icon::Error, Buttons::Ok, 1, 0});
}

bool confirm(const QString& text, const QString& title, bool defaultNo, Icon icon, int timeoutMs, bool onTimeout)
{
    Answer a = show({text, title, icon, Buttons::YesNo, defaultNo ? 2 : 1, timeoutMs});
    if (a == Answer::Timeout) return onTimeout;
    return a == Answer::Yes;
}

void waitNotice(const QString& text, int ms)
{
    if (Responder* r = active()) {
        Shown s{QStringLiteral("wait"), QString(), text, Icon::None, Answer::Ok};
        r->record(s);
        logShown(s);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QDialog d(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    auto* lay = new QVBoxLayout(&d);
    auto* label = new QLabel(text, &d);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(16);
    lay->addWidget(label);
    QTimer::singleShot(ms, &d, &QDialog::accept);
    d.exec();
}

bool openInApplication(const QString& path, const QStringList& args)
{
    if (Responder* r = active()) {
        Shown s{QStringLiteral("open"), QString(), path, Icon::None, Answer::Ok};
        r->record(s);
        logShown(s);
        return true;
    }
    QFileInfo fi(path);
    if (fi.isExecutable() && !fi.isDir() && fi.suffix().isEmpty())
        return QProcess::startDetached(fi.absoluteFilePath(), args);
    if (!args.isEmpty()) return QProcess::startDetached(path, args);
    QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return QProcess::startDetached(opener, {fi.absoluteFilePath()});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

void viewText(const QString& path, const QString& title)
{
    if (Responder* r = active()) {
        Shown s{QStringLiteral("view"), title, path, Icon::None, Answer::Ok};
        r->record(s);
        logShown(s);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error(QStringLiteral("Cannot open %1").arg(path));
        return;
    }
    // Printer text: drop ESC and the byte behind it and the other control bytes; a form feed
    // becomes an empty line so pages stay apart.
    const QByteArray raw = f.readAll();
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const uchar c = uchar(raw[i]);
        if (c == 27) { ++i; continue; }
        if (c == 12) { text += u'\n'; continue; }
        if (c == '\r') continue;
        if (c < 32 && c != '\n' && c != '\t') continue;
        text += QChar(c);
    }
    QDialog d;
    d.setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    auto* lay = new QVBoxLayout(&d);
    auto* view = new QPlainTextEdit(&d);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
    lay->addWidget(view);
    d.resize(900, 640);
    d.exec();
}

bool printRaw(const QString& path, const QString& queue, QString* errorText)
{
    auto fail = [&](const QString& why) {
        if (errorText) *errorText = why;
        return false;
    };
    // The queue name goes to lp as an argument of its own; refuse anything that could read as
    // an option or carries blanks.
    static const QRegularExpression queueRe(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@:/-]*$"));
    if (queue.trimmed().isEmpty()) return fail(QStringLiteral("No printer queue is set"));
    if (!queueRe.match(queue.trimmed()).hasMatch())
        return fail(QStringLiteral("Printer queue name not acceptable: %1").arg(queue));
    if (Responder* r = active()) {
        Shown s{QStringLiteral("print"), queue.trimmed(), path, Icon::None,
                r->failPrint ? Answer::Abort : Answer::Ok};
        r->record(s);
        logShown(s);
        if (r->failPrint) return fail(QStringLiteral("Printer queue %1 refused the job").arg(queue.trimmed()));
        return true;
    }
    if (!QFileInfo::exists(path)) return fail(QStringLiteral("File not found: %1").arg(path));
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return fail(QStringLiteral("The print command lp is not installed"));
    QProcess p;
    p.start(lp, {QStringLiteral("-d"), queue.trimmed(), QStringLiteral("-o"), QStringLiteral("raw"),
                 QFileInfo(path).absoluteFilePath()});
    if (!p.waitForStarted(10000)) return fail(QStringLiteral("The print command lp could not be started"));
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(2000);
        return fail(QStringLiteral("The print command lp did not finish"));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return fail(why.isEmpty() ? QStringLiteral("Printer queue %1 refused the job").arg(queue.trimmed()) : why);
    }
    return true;
}

} // namespace msg
