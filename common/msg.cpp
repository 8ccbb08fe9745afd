/*
 * Puts each request for a person's attention (boxes, menus, choosers, viewers, printing, waits)
 * through one pattern. The function first asks active() for a responder; if there is one, the
 * request is recorded, usually logged to a file as well, and answered from the script without a
 * window. Otherwise the real Qt dialog or an external program runs, and where a QApplication is
 * needed but absent the call gives its cancelled, failed or default result. The responder set by
 * setResponder() comes before the one built from the environment, and both share the log path read
 * from the environment. Code added here should ask active() before it touches a widget, a printer
 * or a process.
 */
#include "msg.h"
#include <QApplication>
#include <QDesktopServices>
#include <QDebug>
#include <QDir>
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
#include <QEventLoop>
#include <QFileDialog>
#include <QMainWindow>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTextDocument>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QColorDialog>
#include <QCursor>
#include <QFontDialog>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QBitmap>
#include <QHash>
#include <QScreen>
#include "context.h"
#include "tempfiles.h"
#include <cstdio>

namespace msg {

namespace {
// Borrowed pointer, never deleted here: whoever installs a responder keeps it alive until another
// one or nullptr is set.
Responder* g_responder = nullptr;

// The order of each list is the order of the button positions: show() and buttonAnswer() both
// count from it, so for YesNoCancel position 2 is No. Reordering a list changes which button a
// caller's defaultButton means.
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

// Serves both directions: EnvResponder compares script words with these names and logShown()
// writes them, so an answer copied from a log can be used in a script.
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
    // True as soon as ZAV_MSG_SCRIPT exists, even when it is empty. An empty script therefore
    // still keeps all boxes off the screen and gives each one its default button.
    bool active = false;
    EnvResponder()
    {
        QByteArray script = qgetenv("ZAV_MSG_SCRIPT");
        // Read before the early return below, so that a responder installed by setResponder() is
        // logged too when only ZAV_MSG_LOG is set.
        logPath = QString::fromLocal8Bit(qgetenv("ZAV_MSG_LOG"));
        if (!qEnvironmentVariableIsSet("ZAV_MSG_SCRIPT")) return;
        active = true;
        // "Yes, no,,maybe" queues Yes and No: blanks and case do not matter, empty parts are
        // skipped and a word that is no answer name is dropped without a message. Only answers for
        // boxes come from here; menus, choosers and text boxes find no reply queued and count as
        // cancelled.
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
    // Built at the first call and kept for the whole run, so the two variables are read once and
    // must be set before the first box, menu or print.
    static EnvResponder e;
    return e;
}

// Returns null when the program is to talk to a real person. The installed responder hides the
// environment's one, whose queued answers stay untouched meanwhile.
Responder* active()
{
    if (g_responder) return g_responder;
    EnvResponder& e = envResponder();
    return e.active ? &e.r : nullptr;
}

// Appends one tab-separated line: kind, title, text, answer. The file is opened and closed for
// each record, so earlier lines are already written if the program stops; a file that cannot be
// opened is passed over without a message.
void logShown(const Shown& s)
{
    const QString& path = envResponder().logPath;
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    // Keeps a record on one line: a carriage return becomes a blank and a line feed the two
    // characters backslash and n, so "a", CR, LF, "b" is logged as a, blank, \n, b.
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
    // No list of answersOf() holds Timeout, so show() never adds a button for it; the case only
    // completes the switch.
    case Answer::Timeout: return QMessageBox::NoButton;
    }
    return QMessageBox::NoButton;
}
} // namespace

// A position outside the list counts as 1, so the result is a button the box really has: for
// YesNo, 2 gives No, while 0 and 3 give Yes.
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

// Looks through records of every kind, not only boxes, so a printed path or a menu line can match
// as well. The comparison is case-sensitive.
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

// Answers are used up in the order they were pushed, and only by boxes. The answer is not compared
// with the box's buttons: a queued Yes is returned even for a box that has only Ok, so a script
// must match the sequence of boxes exactly.
Answer Responder::next(const Box& box)
{
    if (m_answers.isEmpty()) return buttonAnswer(box.buttons, box.defaultButton);
    Answer a = m_answers.takeFirst();
    // A box without a time-out cannot run out, so a scripted Timeout gives its default button
    // here. The Timeout has already been taken from the queue and does not wait for a later box.
    if (a == Answer::Timeout && box.timeoutMs <= 0) return buttonAnswer(box.buttons, box.defaultButton);
    return a;
}

void setResponder(Responder* r) { g_responder = r; }
// May differ from what setResponder() was last given: after nullptr it is still the environment's
// responder when that one is switched on.
Responder* responder() { return active(); }

QList<Shown> Responder::shownOf(const QString& kind) const
{
    QList<Shown> out;
    for (const Shown& s : m_shown)
        if (s.kind == kind) out << s;
    return out;
}

namespace {
// For requests that have no button to report: the record carries the answer Ok whatever the reply
// turns out to be. The callers take the reply afterwards, so the record shows what was asked, not
// what was chosen.
void recordOther(Responder* r, const QString& kind, const QString& title, const QString& text)
{
    Shown s{kind, title, text, Icon::None, Answer::Ok};
    r->record(s);
    logShown(s);
}

// A menu picture; its top left pixel's colour is the transparent one.
QIcon menuPicture(const QString& file)
{
    // Keyed by file name and kept for the run. A picture that could not be loaded is kept as an
    // empty icon too, so the disk is not tried again each time a menu opens.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return *it;
    QPixmap p(ctx().progFile(QStringLiteral("graphics/") + file));
    // A missing file gives a null pixmap, which has no pixel at 0,0 to read the key colour from.
    if (!p.isNull()) {
        QColor key = p.toImage().pixelColor(0, 0);
        p.setMask(p.createMaskFromColor(key, Qt::MaskInColor));
    }
    return *cache.insert(file, QIcon(p));
}

// The handler lives in a function-local static, so it exists by the time anyone registers, even
// from a static initialiser in another source file.
std::function<void(QWidget*)>& calculatorHandler()
{
    static std::function<void(QWidget*)> h;
    return h;
}
} // namespace

QString popupMenu(const QList<MenuEntry>& entries, QWidget* screen)
{
    if (Responder* r = active()) {
        QStringList lines;
        // One line per entry: "-" for a separator, otherwise the text with its marks in front, so
        // a ticked and greyed "Sort" is recorded as "* (disabled) Sort". The marks belong to the
        // record only; a reply names the bare text.
        for (const MenuEntry& e : entries)
            lines << (e.separator ? QStringLiteral("-")
                                  : (e.ticked ? QStringLiteral("* ") : QString()) + (e.disabled ? QStringLiteral("(disabled) ") : QString()) + e.text);
        recordOther(r, QStringLiteral("menu"), screen ? screen->objectName() : QString(), lines.join(u'\n'));
        const QString reply = r->nextReply().toString();
        // A greyed entry cannot be chosen: the menu closes without a choice.
        for (const MenuEntry& e : entries)
            if (e.disabled && !e.separator && e.text.trimmed().compare(reply.trimmed(), Qt::CaseInsensitive) == 0) return {};
        // Returned as scripted, without checking that the menu has such an entry. With no reply
        // left it is empty, the same as a menu closed without a choice.
        return reply;
    }
    // Widgets need a QApplication; under a plain QCoreApplication, as in a console run, the menu
    // counts as closed without a choice. The same test guards the other dialogs below.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    QMenu menu(screen);
    QFont f(QStringLiteral("Arial"), 9);
    menu.setFont(f);
    const QIcon right = menuPicture(QStringLiteral("right.bmp"));
    const QIcon blank = menuPicture(QStringLiteral("blank.bmp"));
    for (const MenuEntry& e : entries) {
        if (e.separator) menu.addSeparator();
        else menu.addAction(e.ticked ? right : blank, e.text)->setEnabled(!e.disabled);
    }
    // Placed for a box 34 average characters wide and 10 lines high that stays inside the
    // screen: moved left and up as far as needed.
    QFontMetrics fm(f);
    const int boxW = 34 * fm.averageCharWidth();
    const int boxH = 10 * fm.height();
    QPoint pos = QCursor::pos();
    // With a screen given, the menu is kept within that widget's top-level window rather than
    // within the monitor.
    QRect area = screen ? screen->window()->frameGeometry()
                        : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect());
    if (area.isValid()) {
        // With a right edge of 1279 and characters 6 wide, boxW is 204: a pointer at 1200 would
        // reach 1404, so x becomes 1279 - 204 = 1075. The max keeps the left edge in view when the
        // area is narrower than the box. The line below does the same for the height.
        if (pos.x() + boxW > area.right()) pos.setX(std::max(area.left(), area.right() - boxW));
        if (pos.y() + boxH > area.bottom()) pos.setY(std::max(area.top(), area.bottom() - boxH));
    }
    QAction* chosen = menu.exec(pos);
    // The caller gets the text and no index, so entries with the same text cannot be told apart.
    return chosen ? chosen->text() : QString();
}

QString chooseFont(const QString& name, int size, bool bold, bool italic)
{
    // The same "name,size,style" form as the result, for example "Arial,9,BI" for bold italic;
    // this is what a responder records as the starting font.
    QString start = QStringLiteral("%1,%2,%3").arg(name, QString::number(size),
                             bold ? (italic ? QStringLiteral("BI") : QStringLiteral("B")) : (italic ? QStringLiteral("I") : QStringLiteral("N")));
    if (Responder* r = active()) {
        recordOther(r, QStringLiteral("font"), QString(), start);
        return r->nextReply().toString();
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    // QFont wants a point size above zero, so 0 or a negative size starts the chooser at 9.
    QFont f(name, size > 0 ? size : 9);
    f.setBold(bold);
    f.setItalic(italic);
    bool ok = false;
    QFont got = QFontDialog::getFont(&ok, f, QApplication::activeWindow());
    if (!ok) return {};
    const bool b = got.bold(), i = got.italic();
    // pointSize() is -1 for a font whose size was set in pixels; 9 is answered then, so the middle
    // part is always a usable size.
    return QStringLiteral("%1,%2,%3").arg(got.family(), QString::number(got.pointSize() > 0 ? got.pointSize() : 9),
             b ? (i ? QStringLiteral("BI") : QStringLiteral("B")) : (i ? QStringLiteral("I") : QStringLiteral("N")));
}

int chooseColour(int start)
{
    if (Responder* r = active()) {
        recordOther(r, QStringLiteral("colour"), QString(), QString::number(start));
        QVariant v = r->nextReply();
        // An absent reply must become -1 and not 0, because 0 is the colour black.
        return v.isValid() ? v.toInt() : -1;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    // Red is the lowest byte: 33023 is 255 + 256*128, so it opens at red 255, green 128, blue 0,
    // and the return line below packs it back to 33023. Valid colours lie between 0 and 16777215,
    // which leaves -1 free to mean cancelled.
    QColor c = QColorDialog::getColor(QColor(start & 0xff, (start >> 8) & 0xff, (start >> 16) & 0xff),
                                      QApplication::activeWindow());
    if (!c.isValid()) return -1;
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

void placePointer(QWidget* w, const QPoint& pos)
{
    if (Responder* r = active()) {
        recordOther(r, QStringLiteral("pointer"), w ? w->objectName() : QString(),
                    QStringLiteral("%1,%2").arg(QString::number(pos.x()), QString::number(pos.y())));
        return;
    }
    // Without a widget there are no coordinates to map from, so the pointer stays where it is.
    if (w) QCursor::setPos(w->mapToGlobal(pos));
}

void calculator(QWidget* screen)
{
    if (Responder* r = active()) {
        recordOther(r, QStringLiteral("calculator"), screen ? screen->objectName() : QString(), QString());
        return;
    }
    // Does nothing until a handler is registered. Registering again replaces the handler, and an
    // empty function takes it away.
    if (calculatorHandler()) calculatorHandler()(screen);
}

void setCalculatorHandler(std::function<void(QWidget*)> handler) { calculatorHandler() = std::move(handler); }

std::optional<QString> askText(const QString& title, const QString& text,
                               const std::function<std::optional<QString>()>& run)
{
    if (Responder* r = active()) {
        recordOther(r, QStringLiteral("text"), title, text);
        QVariant v = r->nextReply();
        // An invalid reply means left with Esc, while a scripted empty string is a real, empty
        // answer. Callers must keep the two apart, as nullopt and "".
        if (!v.isValid()) return std::nullopt;
        return v.toString();
    }
    // run builds and executes the caller's own box, so it is called only here, when a person can
    // answer it; an empty function counts as Esc.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !run) return std::nullopt;
    return run();
}

Answer show(const Box& box)
{
    // Errors also go to standard error, before it is decided who answers, so they leave a trace in
    // scripted runs and in programs without a screen.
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
        // defaultButton counts from 1 and i from 0. For a position outside the list no button is
        // marked here, and the choice of a default is left to Qt.
        if (i + 1 == box.defaultButton) def = b;
    }
    if (auto* pb = qobject_cast<QPushButton*>(def)) mb.setDefaultButton(pb);
    bool timedOut = false;
    if (box.timeoutMs > 0) {
        // The box is the timer's context object, so a timer still pending when the person answers
        // first is dropped together with the box. done() alone would look like a box closed
        // without a button, which is why the flag is set before it.
        QTimer::singleShot(box.timeoutMs, &mb, [&] { timedOut = true; mb.done(QMessageBox::NoButton); });
    }
    mb.exec();
    if (timedOut) return Answer::Timeout;
    QAbstractButton* clicked = mb.clickedButton();
    for (Answer a : list)
        if (clicked && mb.standardButton(clicked) == qtButton(a)) return a;
    // Reached when the box was closed without one of its buttons. The most refusing answer is
    // taken: Cancel if offered, else No, else the first, so YesNo gives No and AbortRetryIgnore
    // gives Abort.
    return list.contains(Answer::Cancel) ? Answer::Cancel : (list.contains(Answer::No) ? Answer::No : list.first());
}

void error(const QString& text, const QString& title)
{
    // The last two values are the default button (the first) and no time-out, so the call returns
    // only after the person has answered; the answer is dropped, as there is only one. info(),
    // warning() and serverError() work alike.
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

// Only Yes gives true; any other answer but a time-out is a no. Under a responder with nothing
// scripted the default button answers, so a question with defaultNo set comes back false.
bool confirm(const QString& text, const QString& title, bool defaultNo, Icon icon, int timeoutMs, bool onTimeout)
{
    Answer a = show({text, title, icon, Buttons::YesNo, defaultNo ? 2 : 1, timeoutMs});
    if (a == Answer::Timeout) return onTimeout;
    return a == Answer::Yes;
}

void waitNotice(const QString& text, int ms)
{
    // A scripted run does not wait: the notice is recorded and the call returns at once, whatever
    // ms is.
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
    // exec() serves events while the notice is up, so timers and other handlers of the program may
    // run before this call returns.
    d.exec();
}

namespace {

// Always returns false, so that callers can write "started || openFailed(...)" and get the message
// and the result in one expression.
bool openFailed(const QString& path, const QString& why)
{
    error(QStringLiteral("%1 was written, but it could not be opened: %2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

// The one line said when no program of the desktop opens the file at `path`.
QString noProgramText(const QString& path)
{
    return QStringLiteral("No program on this desktop opens this file; it is kept at %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

bool openInApplication(const QString& path, const QStringList& args)
{
    // With realOpens set the call goes on to the real start and nothing is recorded as "open", but
    // error() still goes through the responder, so a failure is recorded as a "box".
    if (Responder* r = active(); r && !r->realOpens) {
        Shown s{QStringLiteral("open"), QString(), path, Icon::None, Answer::Ok};
        r->record(s);
        logShown(s);
        return true;
    }
    QFileInfo fi(path);
    // An executable file without a suffix is taken for a program. A document that merely has its
    // execute bit set, such as a PDF on a mounted share, has a suffix and goes on to the desktop's
    // opener.
    if (fi.isExecutable() && !fi.isDir() && fi.suffix().isEmpty())
        return QProcess::startDetached(fi.absoluteFilePath(), args) || openFailed(path, QStringLiteral("the program could not be started"));
    // Arguments make it a program start whatever the file looks like. This stands before the test
    // for existence because path may be a bare command name, which is looked up in PATH and need
    // not exist as a file here.
    if (!args.isEmpty()) return QProcess::startDetached(path, args) || openFailed(path, QStringLiteral("the program could not be started"));
    if (!fi.exists()) return openFailed(path, QStringLiteral("the file is not there"));
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()))) return true;
        error(noProgramText(path));
        return false;
    }
    // The desktop's opener returns once the application has the file; its failure comes later,
    // so it is watched without waiting for it.
    auto* p = new QProcess(qApp);
    // Joins standard error to standard output so that readAll() in the handler below finds the
    // opener's complaint in either.
    p->setProcessChannelMode(QProcess::MergedChannels);
    // The path is captured by copy because the handler runs after this function has returned. The
    // process object belongs to the application and is deleted by the handler itself.
    QObject::connect(p, &QProcess::finished, p, [p, path](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            // The opener's own words go to the log; the clerk is told in one line.
            const QString said = QString::fromLocal8Bit(p->readAll()).trimmed();
            if (!said.isEmpty()) qWarning().noquote() << "desktop opener:" << said;
            // 3 and 4: the opener found no program for the file, or the one it found failed.
            if (status == QProcess::NormalExit && (code == 3 || code == 4))
                error(noProgramText(path));
            else
                openFailed(path, QStringLiteral("the desktop's opener ended with code %1").arg(code));
        }
        p->deleteLater();
    });
    p->start(opener, {fi.absoluteFilePath()});
    // Blocks for up to five seconds, but only until the opener is running, not until it ends.
    if (!p->waitForStarted(5000)) {
        const QString why = p->errorString();
        // The reason is read before the object goes, and the handler is cut off so that the same
        // failure is not shown a second time.
        p->disconnect();
        p->deleteLater();
        return openFailed(path, why);
    }
    // True says only that the opener was started; if it fails later, the handler above shows the
    // message and the caller hears nothing of it.
    return true;
}

namespace {

void textViewer(const QString& text, const QString& title)
{
    QDialog d;
    d.setWindowTitle(title);
    auto* lay = new QVBoxLayout(&d);
    auto* view = new QPlainTextEdit(&d);
    view->setReadOnly(true);
    // Without wrapping and in a fixed-width font, the columns of a printed report stay aligned.
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setPlainText(text);
    lay->addWidget(view);
    d.resize(900, 640);
    d.exec();
}

} // namespace

void viewText(const QString& path, const QString& title)
{
    // Comes before the file is opened, so a scripted run records the path even if no such file
    // exists.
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
        // Unsigned, so that bytes from 128 up do not turn negative and fall under the test for
        // control bytes; they become the Latin-1 characters of the same number.
        const uchar c = uchar(raw[i]);
        // Must stand before the general test for control bytes, which would drop the ESC and leave
        // the byte behind it in the text: ESC, E, A, form feed, B becomes A, line end, B. An ESC
        // as the last byte simply ends the loop.
        if (c == 27) { ++i; continue; }
        if (c == 12) { text += u'\n'; continue; }
        if (c == '\r') continue;
        if (c < 32 && c != '\n' && c != '\t') continue;
        text += QChar(c);
    }
    textViewer(text, title.isEmpty() ? QFileInfo(path).fileName() : title);
}

void viewTextOf(const QString& text, const QString& title)
{
    if (Responder* r = active()) {
        Shown s{QStringLiteral("view"), title, text, Icon::None, Answer::Ok};
        r->record(s);
        logShown(s);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QString lines = text;
    // The pair CR LF is replaced first; the other way round each such line end would become two.
    // "a\r\nb\rc" gives the three lines a, b and c.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    textViewer(lines, title);
}

namespace {

// lp with the document, raw or not; an empty queue is the default printer.
bool sendToPrinter(const QString& path, const QString& queue, bool raw, QString* errorText)
{
    auto fail = [&](const QString& why) {
        // The reason is optional: callers that pass no string get only the false.
        if (errorText) *errorText = why;
        return false;
    };
    // The queue name goes to lp as an argument of its own; refuse anything that could read as
    // an option or carries blanks.
    static const QRegularExpression queueRe(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@:/-]*$"));
    const QString q = queue.trimmed();
    // Raw data suits one kind of printer, so a raw job must name its queue; printFile() may leave
    // it empty and then gets no -d argument.
    if (raw && q.isEmpty()) return fail(QStringLiteral("No printer queue is set"));
    if (!q.isEmpty() && !queueRe.match(q).hasMatch())
        return fail(QStringLiteral("Printer queue name not acceptable: %1").arg(queue));
    const QString refused = q.isEmpty() ? QStringLiteral("The default printer refused the job")
                                        : QStringLiteral("Printer queue %1 refused the job").arg(q);
    // Stands after the checks of the queue name, so scripted runs get the same refusals and a
    // refused name is not recorded, but before those of the file and of lp, which need not exist
    // then.
    if (Responder* r = active()) {
        Shown s{QStringLiteral("print"), q, path, Icon::None, r->failPrint ? Answer::Abort : Answer::Ok};
        r->record(s);
        logShown(s);
        if (r->failPrint) return fail(refused);
        return true;
    }
    if (!QFileInfo::exists(path)) return fail(QStringLiteral("File not found: %1").arg(path));
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) return fail(QStringLiteral("The print command lp is not installed"));
    QStringList args;
    if (!q.isEmpty()) args << QStringLiteral("-d") << q;
    if (raw) args << QStringLiteral("-o") << QStringLiteral("raw");
    // The absolute path begins with a slash, so a file whose name starts with a dash is not read
    // as an option. A raw job ends up as: lp -d label-2 -o raw /path/file.
    args << QFileInfo(path).absoluteFilePath();
    QProcess p;
    p.start(lp, args);
    if (!p.waitForStarted(10000)) return fail(QStringLiteral("The print command lp could not be started"));
    // Blocks the calling thread without serving events, for up to a minute. A job still unfinished
    // then is killed and given two seconds to end.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(2000);
        return fail(QStringLiteral("The print command lp did not finish"));
    }
    // Exit code 0 means that lp took the job, not that paper came out. On failure lp's own words
    // are preferred to the general refusal, since they name the cause.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return fail(why.isEmpty() ? refused : why);
    }
    return true;
}

} // namespace

bool printRaw(const QString& path, const QString& queue, QString* errorText)
{
    return sendToPrinter(path, queue, true, errorText);
}

bool printFile(const QString& path, const QString& queue, QString* errorText)
{
    return sendToPrinter(path, queue, false, errorText);
}

// ---------------------------------------------------------------- waits, documents, files

bool waitCancellable(QEventLoop& loop, const QString& text, int showAfterMs, const std::function<int()>& percent,
                     const std::function<QString()>& status)
{
    if (Responder* r = active()) {
        Shown s{QStringLiteral("progress"), QString(), text, Icon::None,
                r->cancelProgress ? Answer::Cancel : Answer::Ok};
        r->record(s);
        logShown(s);
        // Leaves without entering the loop, so nothing of the caller's work that depends on events
        // has run; the caller has to clean up as after a real Cancel.
        if (r->cancelProgress) return false;
        // quit() ends the loop with 0, and any other code counts as cancelled. The work must
        // finish from an event served in this loop, because a quit() before exec() has no effect.
        return loop.exec() == 0;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return loop.exec() == 0;
    // The range 0 to 0 makes the bar a moving busy sign; it becomes a real scale below when
    // percent is given.
    QProgressDialog box(text, QStringLiteral("Cancel"), 0, 0);
    box.setWindowTitle(kInfo);
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    // With both switched off, reaching 100 neither resets nor closes the box; it stays until the
    // work quits the loop.
    box.setAutoReset(false);
    box.setAutoClose(false);
    box.hide();
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &box, [&box] { box.show(); });
    // Code 1 is what sets a Cancel apart from the caller's own quit(), which gives 0.
    QObject::connect(&box, &QProgressDialog::canceled, &loop, [&loop] { loop.exit(1); });
    QTimer bar;
    if (percent) box.setRange(0, 100);
    if (percent || status) {
        // The functions and the text are captured by reference, which holds because the timer
        // lives only as long as this call. They run in the calling thread between other events, so
        // they should be quick.
        QObject::connect(&bar, &QTimer::timeout, &box, [&box, &percent, &status, &text] {
            // Keeps a rough estimate within the scale: 130 shows as 100 and -5 as 0.
            if (percent) box.setValue(qBound(0, percent(), 100));
            if (status) box.setLabelText(text + u'\n' + status());
        });
        bar.start(200);
    }
    later.start(showAfterMs);
    const int rc = loop.exec();
    later.stop();
    box.hide();
    return rc == 0;
}

bool printDocument(QTextDocument& doc, const QString& title, bool preview, const PageSetup& page)
{
    if (Responder* r = active()) {
        Shown s{preview ? QStringLiteral("preview") : QStringLiteral("printdoc"), title,
                doc.toPlainText(), Icon::None, r->failPrint ? Answer::Abort : Answer::Ok};
        r->record(s);
        logShown(s);
        return !r->failPrint;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageSize(QPageSize(page.a4 ? QPageSize::A4 : QPageSize::Letter));
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(page.marginPt, page.marginPt, page.marginPt, page.marginPt),
                           QPageLayout::Point);
    if (preview) {
        QPrintPreviewDialog box(&printer);
        box.setWindowTitle(title);
        // The preview asks for painting again when its settings change, so the document may be
        // printed into it several times.
        QObject::connect(&box, &QPrintPreviewDialog::paintRequested, &box,
                         [&doc](QPrinter* p) { doc.print(p); });
        return box.exec() == QDialog::Accepted;
    }
    // Tested before printing, since without a default printer there is nothing to send the pages
    // to.
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    doc.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

namespace {

// The program's main window, where previews show; the active window without one.
QWidget* previewParent()
{
    // The first visible main window wins. The result may be null, when no window is active either,
    // and the callers must allow for that.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return QApplication::activeWindow();
}

} // namespace

bool printPages(const QString& title, bool preview, const QPageLayout& page,
                const std::function<int(QPagedPaintDevice*)>& paint, bool askPrinter)
{
    if (Responder* r = active()) {
        QString file = TMPFILE();
        // Stays -1 when no temporary file could be had, which then counts as a failed paint. A
        // result of 0 pages is not a failure.
        int pages = -1;
        if (!file.isEmpty()) {
            // The writer lives only in this block: its destructor completes the PDF, so the file
            // is whole before its path is recorded.
            QPdfWriter pdf(file);
            pdf.setTitle(title);
            // 300 dots per inch here, while the printer below has its own resolution, so paint
            // must take its scale from the device it is given.
            pdf.setResolution(300);
            pdf.setPageLayout(page);
            pages = paint(&pdf);
        }
        if (pages < 0) file.clear();
        Shown s{preview ? QStringLiteral("preview") : QStringLiteral("printpages"), title, file, Icon::None,
                r->failPrint || pages < 0 ? Answer::Abort : Answer::Ok};
        r->record(s);
        logShown(s);
        return !r->failPrint && pages >= 0;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(page);
    bool painted = true;
    if (preview) {
        QPrintPreviewDialog box(&printer, previewParent());
        box.setWindowTitle(title);
        if (QWidget* main = previewParent()) box.setGeometry(main->geometry());
        // paint can be called more than once, for the first view and again later, so it must start
        // from the beginning each time; the outcome of the latest call counts.
        QObject::connect(&box, &QPrintPreviewDialog::paintRequested, &box,
                         [&paint, &painted](QPrinter* p) { painted = paint(p) >= 0; });
        return box.exec() == QDialog::Accepted && painted;
    }
    if (!askPrinter) {
        if (QPrinterInfo::defaultPrinter().isNull()) return false;
    } else {
        // The dialog writes the person's choices into printer itself, which is why painting comes
        // only after it was accepted.
        QPrintDialog dialog(&printer, previewParent());
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    // The printer's state is asked after painting, as an error shows only once pages have been
    // sent.
    return paint(&printer) >= 0 && printer.printerState() != QPrinter::Error;
}

namespace {

// A scripted reply for a file or folder box: the path, or nothing when there is none.
std::optional<QString> scriptedPath(Responder* r, const QString& caption)
{
    const QVariant v = r->nextReply();
    // Recorded before the test for a cancel, so a cancelled box leaves a record too, with an empty
    // text.
    Shown s{QStringLiteral("file"), caption, v.toString(), Icon::None, Answer::Ok};
    r->record(s);
    logShown(s);
    // An empty path counts as cancelled, unlike in askText(), where an empty string is an answer.
    if (!v.isValid() || v.toString().isEmpty()) return std::nullopt;
    return v.toString();
}

} // namespace

std::optional<QString> chooseFolder(const QString& caption, const QString& startDir)
{
    if (Responder* r = active()) return scriptedPath(r, caption);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QFileDialog box(nullptr, caption, startDir);
    box.setFileMode(QFileDialog::Directory);
    box.setOption(QFileDialog::ShowDirsOnly, true);
    // An accepted box with nothing selected is treated as cancelled, which also protects first()
    // below from an empty list.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    return QFileInfo(box.selectedFiles().first()).absoluteFilePath();
}

std::optional<QString> chooseOpenFile(const QString& caption, const QString& confirmText,
                                      const QString& filter, const QString& startDir)
{
    if (Responder* r = active()) return scriptedPath(r, caption);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QFileDialog box(nullptr, caption, startDir, filter);
    // The box accepts only a file that exists, so a typed name that is not there does not come
    // back to the caller.
    box.setFileMode(QFileDialog::ExistingFile);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setLabelText(QFileDialog::Accept, confirmText);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    return QFileInfo(box.selectedFiles().first()).absoluteFilePath();
}

} // namespace msg
