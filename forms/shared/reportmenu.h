#pragma once
// The report menus: a screen of buttons, each opening one report screen with the hand-over
// values of its row, and "Exit". A row is shown while every term of its shown-when list holds.
// The report scope (the branch choice and the filters a menu hands its screens) is cleared when
// a menu loads and comes back as it was when the opened screen and the menu close.
// A menu may carry a flashing caption (run whenever the menu shows) and a hidden branch picker
// on the working branch (branch-wise, or all branches naming it): a row marked handsBranch copies the picker's choice into the scope
// before its screen opens, and that hand-over stays for the later rows until the menu closes.
#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QGridLayout;
class QTabWidget;
class QVBoxLayout;
class branchselect;
class btn;
class flc;

// ---- the scope ----

// Saves the report scope (ctx().rpt_branchwise, rpt_branchcode, rpt_branchname, UnitFilter; the hand-over
// record's fltrstr and bksubtyp) and puts it back when it ends; `clear` empties it meanwhile.
class ReportScope {
public:
    explicit ReportScope(bool clear = false);
    ~ReportScope();
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;

private:
    int m_branchwise;
    qlonglong m_branchcode;
    int m_unitFilter;
    QString m_branchname, m_fltrstr, m_bksubtyp;
};

// ---- the button table ----

struct ReportTerm {
    enum class Test {
        HandOverIs,     // hand-over field `name` (trimmed, case ignored) is one of `values`
        HandOverIsNot,  // it is none of them
        BusType,        // the business type is one of `values`
    };
    Test test;
    QString name;
    QStringList values;
};
bool reportTermHolds(const ReportTerm& t);

struct ReportButton {
    QString caption;                            // with "&" before its access key, if any
    QString module;                             // the screen it opens
    QVector<ReportTerm> shownWhen;              // none: always shown
    QVector<QPair<QString, QVariant>> sets;     // hand-over values set before it opens
    bool handsBranch = false;                   // the branch picker's choice handed over
    QString page{};                             // its page of a paged menu
    QString group{};                            // the framed group on that page; empty: none
};

// ---- the screen ----

class ReportMenu : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString objectName;
        QString caption;
        QVector<ReportButton> buttons;
        int columns = 1;                        // buttons are laid out down and across
        QString exitCaption = QStringLiteral("E&xit");
        QString flashCaption{};                 // the flashing caption; empty: none
        bool branchPicker = false;              // the hidden, disabled branch picker
        bool branchPickerShown = false;         // the picker shown and chosen by the user instead
        int branchChoice = 1;                   // its choice: 1 the working branch, 2 all branches
        QStringList pages{};                    // tabbed pages of buttons, the first shown; none: one grid
    };
    explicit ReportMenu(Options options, QWidget* parent = nullptr);
    ~ReportMenu() override;

    // Runs a row: the menu's own step (beforeOpen), its values, its screen; the scope the menu
    // had comes back when the screen closes (or refuses to open). False when nothing opened.
    bool press(int index);
    // Shows or hides the rows by their terms.
    void refreshShown();

    btn* button(int index) const { return m_buttons.value(index); }
    btn* buttonByCaption(const QString& caption) const;
    btn* exitButton() const { return m_exit; }
    const Options& options() const { return m_options; }
    flc* flashCaption() const { return m_flash; }
    branchselect* branchPicker() const { return m_branch; }
    QTabWidget* pages() const { return m_pages; }

protected:
    // The controls of a menu above its buttons (book list, branch choice) go here.
    QVBoxLayout* body() const { return m_body; }
    // A menu's own step before a row's screen opens (its book, its branch); false stops the row.
    virtual bool beforeOpen(const ReportButton&) { return true; }
    // The screen a row opens, chosen at the press (the row's own module unless a menu decides).
    virtual QString moduleFor(const ReportButton& row) const { return row.module; }
    // The caption runs and the picker stands on the working branch again whenever the menu shows.
    void showEvent(QShowEvent* e) override;

private:
    ReportScope m_scope{true};
    Options m_options;
    QVBoxLayout* m_body;
    QVector<btn*> m_buttons;
    btn* m_exit;
    flc* m_flash = nullptr;
    branchselect* m_branch = nullptr;
    QTabWidget* m_pages = nullptr;
};
