#pragma once
// The voucher-list shell: a modal browser of one book that shows one voucher at a time, steps
// through the book's vouchers of the working branch and year with the book's stepping function,
// and runs in one of three modes fixed when it loads. A list screen configures it (stepping
// function, key table) and supplies the display.
#include "keytable.h"
#include "voucherhosts.h"

#include <QDialog>
#include <QHash>
#include <QVariantList>
#include <QString>
#include <QVector>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class ScreenKeyFilter;

// ---- The lists' command tables -----------------------------------------------------------
// A command of a list as a row: its button, when it is offered, the rights and the date guard
// it passes, the hand-over values, the screen it opens (or its own work) and what the list does
// afterwards. `List` is the list screen the row's functions read.
enum class CommandWhere { Bar, Header, Find };
// Once the screen closed: nothing, show the voucher again, or go back to the voucher shown
// before and show it.
enum class CommandAfter { Nothing, Redisplay, Return };

template <class List>
struct CommandRow {
    const char* object;
    const char* caption;
    CommandWhere where;
    std::function<bool(const List&)> offered;   // empty: always
    QString rights;             // level string; empty: none
    bool guarded;               // the voucher's date must pass the list's date guard
    bool needsVoucher;
    QString module;             // the screen it opens; empty: `work` does everything
    std::function<void(const List&)> handover;
    CommandAfter after;
    std::function<bool(List&)> work;
};

// A check before a change of the shown voucher, in the order of its list: when `when` holds,
// Stop shows the message and refuses, Ask asks Yes/No (No the default; anything but Yes
// refuses; Yes passes the delete-level rights first when `rightsOnYes`), Inform shows it and
// goes on.
enum class GuardKind { Stop, Ask, Inform };

template <class List>
struct GuardRow {
    std::function<bool(const List&)> when;
    std::function<QString(const List&)> message;
    QString title;
    GuardKind kind;
    bool rightsOnYes = false;
};

// Where a list puts the buttons of its command rows that the shell does not own: Header rows
// each on a new row of `header` (column 0), Find rows through `find`, Bar rows before Exit.
struct CommandPlaces {
    QGridLayout* header = nullptr;
    std::function<void(QPushButton*)> find;
};

class VoucherList : public QDialog, public VoucherBrowser {
    Q_OBJECT
public:
    enum class Mode { Ordinary, Ledger, BillWise };

    using KeyRow = ::KeyRow;

    explicit VoucherList(const QString& name, QWidget* parent = nullptr);
    ~VoucherList() override;

    // VoucherBrowser
    qint64 invuid() const override { return m_invuid; }
    void setInvuid(qint64 uid) override { m_invuid = uid; }
    void valfill() override { showVoucher(); }

    Mode mode() const { return m_mode; }
    bool ledger() const { return m_mode == Mode::Ledger; }

    // The mode and the voucher from the hand-over record (LedgerEditMode, OlgrEditMode, uid21).
    void takeMode();
    // Moves the shown voucher with "FST", "LST", "PRV" or "NXT"; an answer of -99 (no such
    // voucher) keeps it. false when nothing was looked up (no stepping function) or the read
    // failed (logged with its statement).
    bool getuid(const QString& button);
    // Hides and disables what the mode leaves out.
    void applyMode();
    // The first row of the key table that applies acts; true when one did.
    bool handleKey(int code);

    // Runs a command row: offered, voucher shown, rights, date guard, hand-over, screen or work,
    // then the re-display its row asks. false when not offered, refused or failed.
    template <class List>
    bool runCommandRow(List& list, const CommandRow<List>& r)
    {
        return runCommandSteps(!r.offered || r.offered(list), r.needsVoucher, r.rights, r.guarded,
                               r.handover ? std::function<void()>([&] { r.handover(list); }) : std::function<void()>(),
                               r.module, r.after, r.work ? std::function<bool()>([&] { return r.work(list); }) : std::function<bool()>());
    }
    // Runs the checks in order; false at the first that refuses.
    template <class List>
    bool passGuards(const List& list, const QVector<GuardRow<List>>& rows) const
    {
        for (const GuardRow<List>& g : rows)
            if ((!g.when || g.when(list)) && !passGuard(g.kind, g.message(list), g.title, g.rightsOnYes)) return false;
        return true;
    }

    // The buttons of a command table: the shell's own (Add, Edit, Delete, Print) take the row's
    // caption, the others are made where `places` says; each click runs `run` with the row's
    // object name, but Delete's when `connectDelete` is false (the list connects it itself).
    template <class List>
    QHash<QString, QPushButton*> buildCommandButtons(const QVector<CommandRow<List>>& rows, const CommandPlaces& places,
                                                     const std::function<void(const QString&)>& run, bool connectDelete = true)
    {
        QHash<QString, QPushButton*> out;
        for (const CommandRow<List>& r : rows) {
            const QString object = QLatin1String(r.object);
            out.insert(object, commandButton(object, QString::fromUtf8(r.caption), r.where, places, run,
                                             connectDelete || object != u"btnDelete"));
        }
        return out;
    }
    // Shows and enables each row's button by its `offered` (the shell's Add, Edit and Delete
    // keep what the mode gave them; so does Print unless `offerPrint`).
    template <class List>
    void offerCommandRows(const List& list, const QVector<CommandRow<List>>& rows, const QHash<QString, QPushButton*>& buttons,
                          bool offerPrint = true)
    {
        for (const CommandRow<List>& r : rows) {
            QPushButton* b = buttons.value(QLatin1String(r.object));
            if (!b || b == btnAdd || b == btnEdit || b == btnDelete || (b == btnPrint && !offerPrint)) continue;
            setOffered(b, !r.offered || r.offered(list));
        }
    }
    // The row of `object`, run unless its button is disabled; false when there is none.
    template <class List>
    bool runCommandObject(List& list, const QVector<CommandRow<List>>& rows, const QHash<QString, QPushButton*>& buttons,
                          const QString& object)
    {
        for (const CommandRow<List>& r : rows) {
            if (object != QLatin1String(r.object)) continue;
            if (!buttonLive(buttons.value(object))) return false;
            return runCommandRow(list, r);
        }
        return false;
    }

    // Buttons of the shell, by caption.
    QPushButton* btnFirst;
    QPushButton* btnPrev;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnPrint;
    QPushButton* btnExit;
    QWidget* findPage;      // the list's find boxes live here
    QWidget* commandBar;    // the buttons above

protected:
    // What the command runner asks of the list: the menu id its rights are read for, whether a
    // voucher is shown, and the date guard of a guarded command (which shows its own refusal).
    virtual QString commandMenu() const { return {}; }
    virtual bool voucherShown() const { return m_invuid > 0; }
    virtual bool dateGuard() const { return true; }
    bool runCommandSteps(bool offered, bool needsVoucher, const QString& rights, bool guarded, const std::function<void()>& handover,
                         const QString& module, CommandAfter after, const std::function<bool()>& work);
    bool passGuard(GuardKind kind, const QString& text, const QString& title, bool rightsOnYes) const;
    // Shows the first voucher of `book` and the working branch whose row of `table` matches
    // `match` (first in `order` when given); false after `refuse(notFound)` when none does (or
    // the read failed).
    bool showFirstOf(const QString& table, qint64 book, const QString& match, const QString& notFound,
                     const std::function<void(const QString&)>& refuse, const QString& order = {});
    // The same with typed values bound to the `?` of `match` (never pasted into the statement).
    bool showFirstOfBound(const QString& table, qint64 book, const QString& match, const QVariantList& values,
                          const QString& notFound, const std::function<void(const QString&)>& refuse);
    // The checks of a purchase-side voucher that read the server: bill-wise rows of `party`
    // under other books and uids against the voucher's own bill (count and sum both not 0), its
    // TDS rows, and a TDS challan made of its first TDS row.
    bool billAdjustedElsewhere(qint64 party, qint64 book) const;
    bool tdsDeducted(qint64 book) const;
    bool tdsChallanMade(qint64 book) const;
    // The leading number of a typed text as a statement figure: "007" is 7, "12A" 12, no digits 0.
    static QString numberValue(const QString& typed);
    // The box is emptied each time it gets the focus.
    void clearOnFocus(QLineEdit* box);
    // The navigation and Exit captions with their access keys, as the lists show them.
    void setNavigationCaptions();
    // A "Find" button right of `box` in its layout (a row or a grid) that runs `find`.
    QPushButton* addFindButton(QLineEdit* box, const QString& object, const std::function<void()>& find);

    // The book's stepping function and, for note books, the series it must match (-1: none);
    // for a process unit's challans the unit and the auto-generated flag (unit -1: none).
    void setStepping(const QString& function, qint64 bookId, int series = -1, qint64 unit = -1, int autogen = 0);
    // The same with the function's filter values (a stage, say) in the order it names its
    // filters. A known function takes its arguments in the order it declares them.
    void setStepping(const QString& function, qint64 bookId, const QVector<qint64>& filters);
    // Steps over `uids` in their order instead of a stepping function, for vouchers no stepping
    // function fits (a list read by the screen). First and Last on an empty list show none;
    // Prev and Next do nothing while the voucher shown is not in it.
    void setSteppingOrder(QVector<qint64> uids);
    // With `pastEnd`, a voucher not in the list is the position past its end: Prev goes to the
    // last voucher from there, Next stays there.
    void setSteppingOrder(QVector<qint64> uids, bool pastEnd);
    void setKeyTable(QVector<KeyRow> rows) { m_keys = std::move(rows); }
    // The bar of a list whose Add, Edit and Delete are its own work: the shell's buttons in the
    // order and with the captions "Add (F2)", "Edit (F3)", "Del (F4)", "First (Home)", "Last
    // (End)", "Prev (PgUp)", "Next (PgDwn)", "Exit"; the three run `add`, `edit` and `del`, as F2,
    // F3 and F4 do; PgUp and PgDn step.
    void ownCommandBar(const std::function<void()>& add, const std::function<void()>& edit, const std::function<void()>& del);
    // Reads and shows the voucher invuid(); the list implements it.
    virtual void showVoucher() = 0;
    // Steps with `button` and shows the voucher.
    void step(const QString& button);
    // Shows `uid`, the voucher an entry handed back; when that is no voucher of the book (the
    // entry saved none, or left a fresh one unsaved), the book's last instead.
    void showOrLast(qint64 uid);
    // A read of the list into the local result set `name`, or of one value: a failure stays
    // quiet on screen and is logged with its statement.
    bool read(const QString& sql, const QString& name) const;
    // Several reads in one text, each landing in its set of `names`, in order. When the text
    // fails, each is read alone as above, so those that work still land; false when any failed.
    bool read(const QStringList& sqls, const QStringList& names) const;
    QString one(const QString& sql) const;
    // Opens the voucher search of `book` and `subtype` with `option` preselected; the search
    // answers this list and comes back to the shown voucher. `series` is a note book's series
    // (-1: none handed over).
    void openVoucherSearch(qint64 book, const QString& subtype, int option, int series = -1);

    // Opened, the list takes its place in the screen's room, clear of the title bar above it.
    void showEvent(QShowEvent* e) override;

    qint64 m_invuid = -99;
    Mode m_mode = Mode::Ordinary;
    // A stepping answer of -99 becomes the voucher shown (the empty card) instead of keeping it.
    bool m_noneAnswerShown = false;

private:
    static void setOffered(QPushButton* b, bool on);
    static bool buttonLive(QPushButton* b);   // none, or enabled
    QPushButton* commandButton(const QString& object, const QString& caption, CommandWhere where, const CommandPlaces& places,
                               const std::function<void(const QString&)>& run, bool connect);
    QString m_function;
    qint64 m_bookId = 0;
    QVector<qint64> m_filters;
    bool m_ordered = false;
    bool m_pastEnd = false;
    bool m_placed = false;
    QVector<qint64> m_order;
    QVector<KeyRow> m_keys;
    ScreenKeyFilter* m_keyFilter = nullptr;
    QObject* m_clearOnFocus = nullptr;
};
