#pragma once
// Everything that waits for a person: message boxes, confirmations with time-outs, wait
// notices, opening a file in its application. Tests install a scripted responder; the same
// responder is switched on for a whole program run by ZAV_MSG_SCRIPT (answers separated by
// commas: Ok, Yes, No, Cancel, Retry, Abort, Ignore, Timeout) and ZAV_MSG_LOG (a file that
// records every box shown, one line each).
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;
class QEventLoop;
class QTextDocument;
class QPoint;
class QPagedPaintDevice;
class QPageLayout;

namespace msg {

inline const QString kError = QStringLiteral("ZAV:Error");
inline const QString kConfirm = QStringLiteral("ZAV:Confirm");
inline const QString kInfo = QStringLiteral("ZAV:Information");
inline const QString kServerError = QStringLiteral("Server Error");
inline const QString kAuthorization = QStringLiteral("Authorization");
inline const QString kBackup = QStringLiteral("ZAV:Backup");

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore, Timeout };

struct Box {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 1;      // 1-based, in the order the buttons are named
    int timeoutMs = 0;          // 0: waits for an answer
};

struct Shown {
    QString kind;               // "box", "wait", "open", "view", "print"
    QString title;
    QString text;
    Icon icon = Icon::None;
    Answer answer = Answer::Ok;
};

// Shows a box and returns the answer; Answer::Timeout when the time-out ran out.
Answer show(const Box& box);

// The common forms.
void error(const QString& text, const QString& title = kError);
void info(const QString& text, const QString& title = kInfo);
void warning(const QString& text, const QString& title = kError);
void serverError(const QString& text);
// Yes/No question; `defaultNo` makes No the default. A time-out answers with `onTimeout`.
bool confirm(const QString& text, const QString& title = kConfirm, bool defaultNo = true,
             Icon icon = Icon::Question, int timeoutMs = 0, bool onTimeout = false);
// A short notice that closes itself after `ms` (a key press ends it sooner).
void waitNotice(const QString& text, int ms);

// Pop-up menu at the mouse pointer inside `screen` (Arial 9; ticked entries show
// graphics/right.bmp, the others graphics/blank.bmp). Returns the chosen entry's text, blank
// when the menu was closed without a choice. A responder answers with its next reply (text).
struct MenuEntry {
    QString text;
    bool ticked = false;
    bool separator = false;
    bool disabled = false;      // shown greyed; it cannot be chosen
};
QString popupMenu(const QList<MenuEntry>& entries, QWidget* screen);
// Font chooser starting at the given font; answers "name,size,style" (style N, B, I or BI),
// blank when cancelled. A responder answers with its next reply (text).
QString chooseFont(const QString& name, int size, bool bold, bool italic);
// Colour chooser starting at a colour value (red + 256*green + 65536*blue); answers a colour
// value, or -1 when cancelled. A responder answers with its next reply (number).
int chooseColour(int start);
// Puts the mouse pointer at `pos` in `w`'s coordinates (a responder records it).
void placePointer(QWidget* w, const QPoint& pos);
// The desk calculator inside `screen`; the controls library registers the window.
void calculator(QWidget* screen);
void setCalculatorHandler(std::function<void(QWidget*)> handler);
// A small modal box of the caller's making that answers with a text, or nothing when left
// with Esc. A responder does not show it and answers with its next reply (text; none: Esc).
std::optional<QString> askText(const QString& title, const QString& text,
                               const std::function<std::optional<QString>()>& run);

// Opens a document in its application, or starts a program, with an argument list (never a
// shell line). Returns false when nothing could be started. A failure, found at once or when the
// desktop's opener gives up, is shown naming the file and why it could not be opened.
bool openInApplication(const QString& path, const QStringList& args = {});

// Shows a text file read-only in a viewer window (printer control codes are not shown).
void viewText(const QString& path, const QString& title = {});
// Shows a text (not a file) read-only in the same viewer; a carriage return ends a line like a
// line feed. A responder records "view" with the title and the text itself.
void viewTextOf(const QString& text, const QString& title);
// Sends a file unchanged to a raw printer queue (lp -d <queue> -o raw). Returns false, with the
// reason in `error`, when the queue name is not acceptable or the file could not be sent.
bool printRaw(const QString& path, const QString& queue, QString* error = nullptr);
// Hands a printable document (a PDF) to a printer queue, the default printer when `queue` is
// empty. False, with the reason, as printRaw. A responder records "print" for both.
bool printFile(const QString& path, const QString& queue = {}, QString* error = nullptr);

// Serves events in `loop` until the caller's work quits it. When the work takes longer than
// `showAfterMs`, a modal progress box with `text` and a Cancel button shows. Returns false when
// the person cancelled: the caller then abandons its work. A responder shows nothing, records
// "progress", and with `cancelProgress` set ends the wait at once as a Cancel would. With
// `percent`, the box shows a bar that follows it (0 to 100, read a few times a second).
// With `status`, the box shows a status line under the text that follows it likewise.
bool waitCancellable(QEventLoop& loop, const QString& text, int showAfterMs = 700,
                     const std::function<int()>& percent = {}, const std::function<QString()>& status = {});

// Prints a rich-text document on A4 or another page, with margins in points: in print preview
// when `preview`, otherwise straight to the default printer. False when no printer was there
// or the person closed the printer box. A responder records "preview" or "printdoc" with the
// title and the document's plain text.
struct PageSetup {
    bool a4 = true;             // otherwise Letter
    bool landscape = false;
    double marginPt = 18;
};
bool printDocument(QTextDocument& doc, const QString& title, bool preview, const PageSetup& page = {});

// Painted pages (label layouts and other drawn documents). `paint` draws every page on the
// device it is given, starting a new page with newPage(), and returns the number of pages or -1
// when it failed. With `preview` the pages show in a preview inside the main window (which may
// print them); otherwise the print dialog comes first and the pages go to the printer chosen
// there. False when the person cancelled or nothing was printed. `page` is the paper the pages
// are laid out on. A responder paints them into a PDF file under tempdata/ and records
// "preview" or "printpages" with the title and that file's path as its text (a failed paint
// records it with the text empty); `failPrint` makes the print fail. With `askPrinter` false the
// pages go to the default printer without the print dialog (false when there is none).
bool printPages(const QString& title, bool preview, const QPageLayout& page,
                const std::function<int(QPagedPaintDevice*)>& paint, bool askPrinter = true);

// The file-open box: caption, confirm button text, name filter ("Programs (*.js)"), start
// folder. The chosen file's full path, or nothing when cancelled. A responder answers with its
// next reply (a path; none: cancelled) and records "file".
std::optional<QString> chooseOpenFile(const QString& caption, const QString& confirmText,
                                      const QString& filter, const QString& startDir = {});

// The folder box: the chosen folder's full path, or nothing when cancelled. A responder answers
// with its next reply (a path; none: cancelled) and records "file".
std::optional<QString> chooseFolder(const QString& caption, const QString& startDir = {});

// Scripted responder for tests and scripted program runs.
class Responder {
public:
    void push(Answer a) { m_answers.append(a); }
    void push(std::initializer_list<Answer> list) { for (Answer a : list) push(a); }
    const QList<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); m_answers.clear(); m_replies.clear(); }
    // Replies for menus, choosers and text boxes, in order; with none left each is cancelled.
    void reply(const QVariant& v) { m_replies.append(v); }
    QVariant nextReply() { return m_replies.isEmpty() ? QVariant() : m_replies.takeFirst(); }
    // Records of one kind ("menu", "font", "colour", "pointer", "calculator", "text").
    QList<Shown> shownOf(const QString& kind) const;
    // Texts of the boxes shown, in order.
    QStringList texts() const;
    bool sawText(const QString& part) const;
    // Programs and documents that would have been opened.
    QStringList opened() const;
    // Files that would have been sent to a printer queue ("print") or shown ("view").
    QStringList printed() const;
    QStringList viewed() const;
    // Makes every raw print fail, as a missing or refusing queue would.
    bool failPrint = false;
    // Makes every cancellable wait end at once as if Cancel was pressed.
    bool cancelProgress = false;
    // Lets documents and programs be opened for real (the boxes stay scripted).
    bool realOpens = false;

    // Next answer for a box; with none scripted, the box's default button.
    Answer next(const Box& box);
    void record(const Shown& s) { m_shown.append(s); }

private:
    QList<Answer> m_answers;
    QList<Shown> m_shown;
    QList<QVariant> m_replies;
};

// Installs a responder (nullptr removes it). While one is installed nothing is shown on screen.
void setResponder(Responder* r);
Responder* responder();

// Answer of a box's button by its 1-based position.
Answer buttonAnswer(Buttons b, int position);

} // namespace msg
