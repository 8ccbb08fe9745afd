#pragma once
// The book selection family: a screen that lists the books of one kind, lets the user pick one
// (with an in-active box, an optional second list and option groups), and opens the screen that
// serves the chosen book by a rule table. A rule is a condition (every term holds) and the
// screen it opens, with hand-over values it sets; rules are tried in order and the first that
// holds decides. A rule without a screen, or no rule, opens nothing.
#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class btn;
class dropdownlst;
class lbl;

// ---- rule table ----

struct BookTerm {
    enum class Test {
        BusType,        // business type is one of `values`
        BusTypeAtMost,  // business type <= values[0]
        Menu,           // menu id is one of `texts`
        Subtype,        // subtype is one of `texts`
        BookType,       // the book's kind is one of `values`
        BookTypeAtMost, // the book's kind <= values[0]
        Kind,           // kind letter (first letter of mbook.type) is one of `texts`
        NewMethod,      // the book has the new calculation method
        OldMethod,      // it has not
        ChToInv,        // challan-to-invoice method is values[0]
        NameHas,        // the book's name holds texts[0], letter case ignored
        On,             // Yes/No setting texts[0] is on
        Off,            // it is off
        NumIs,          // number setting texts[0] equals values[0]
    };
    Test test;
    QStringList texts;
    QVector<int> values;
};

struct BookRule {
    QVector<BookTerm> when;
    QString module;                             // empty: opens nothing
    QVector<QPair<QString, QVariant>> sets;     // hand-over values set before it opens
};

// What the rules test of the chosen book and the task.
struct BookFacts {
    int busstype = 0;
    QString menuid, subtype, kind, bookName;
    int bktype = 0;
    bool newMethod = false;
    int chtoinvtyp = 0;
};

bool bookTermHolds(const BookTerm& t, const BookFacts& f);
// The first rule that holds; nullptr when none does.
const BookRule* chooseBookRule(const QVector<BookRule>& rules, const BookFacts& f);
// Sets the chosen rule's values and opens its screen (runScreen), returning its module path. A
// combination that opens nothing shows nothing and is logged; the result is then empty.
QString runBookRule(const QVector<BookRule>& rules, const BookFacts& f);

// Term makers for rule tables.
namespace bookrule {
BookTerm bus(std::initializer_list<int> types);
BookTerm busAtMost(int type);
BookTerm menu(std::initializer_list<const char*> ids);
BookTerm sub(std::initializer_list<const char*> subtypes);
BookTerm btype(std::initializer_list<int> kinds);
BookTerm btypeAtMost(int kind);
BookTerm kind(std::initializer_list<const char*> letters);
BookTerm newMethod();
BookTerm oldMethod();
BookTerm chToInv(int method);
BookTerm nameHas(const char* part);
BookTerm on(const char* setting);
BookTerm off(const char* setting);
BookTerm num(const char* setting, int value);
BookRule rule(QVector<BookTerm> when, const char* module, QVector<QPair<QString, QVariant>> sets = {});
} // namespace bookrule

// ---- screen ----

class BookSelectScreen : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString objectName;
        QString bookCursor;             // local result set of the books (name, id, ...)
        QString kindCaption = QStringLiteral("TYPE");
        bool inactiveBox = true;        // "Select In-Active Book"
        bool continueAtOnce = true;     // a single listed book continues by itself
        bool continueEnabled = false;   // Continue enabled from the start
        // The second list (godown, stage): label, result set, query; empty query: none.
        QString secondLabel, secondCursor, secondSql;
        bool secondShown = false;
        // Option groups: captions of the choices, 1-based value preselected, shown.
        struct Group {
            QString name;
            QStringList captions;
            int preselected = 1;
            bool shown = false;
        };
        QVector<Group> groups;
    };

    BookSelectScreen(const Options& options, QWidget* parent = nullptr);
    ~BookSelectScreen() override;

    // Lists the books again (the in-active box's state chooses active or in-active ones).
    void listBooks();
    // The chosen book's id; 0 when none is listed or highlighted.
    qint64 chosenBook();
    // A column of the chosen book's row in the book list.
    QVariant chosenColumn(const QString& column);
    // A number column of it (a text column read as a number); 0 when none.
    qint64 chosenNumber(const QString& column);
    // The second list's highlighted id; 0 when it is empty.
    qint64 secondChoice();
    // The value (1-based) chosen in option group `n`.
    int option(int n) const;
    // Continue: checks the book, then continueWith(id). Exit: releases fltrstr and bksubtyp.
    void cmdContinue();
    void cmdExit();

    dropdownlst* bookList() const { return m_books; }
    dropdownlst* secondList() const { return m_second; }
    QCheckBox* inactiveBox() const { return m_inactive; }
    btn* continueButton() const { return m_continue; }
    btn* exitButton() const { return m_exit; }
    QString kindCaption() const;
    // How many times a single listed book continued by itself (the dispatch was posted).
    int autoContinues() const { return m_autoContinues; }

    // Esc and the close box leave as Exit does.
    void reject() override { cmdExit(); }

protected:
    // The book list's query for active (false) or in-active (true) books.
    virtual QString bookSql(bool inactive) const = 0;
    // The chosen book passed the check: set the hand-over values and open what serves it.
    virtual void continueWith(qint64 book) = 0;
    void showEvent(QShowEvent* e) override;

private:
    void fillList(dropdownlst* d, const QString& cursor);
    Options m_opt;
    dropdownlst* m_books = nullptr;
    dropdownlst* m_second = nullptr;
    lbl* m_kind = nullptr;
    QCheckBox* m_inactive = nullptr;
    QVector<QButtonGroup*> m_groups;
    btn* m_continue = nullptr;
    btn* m_exit = nullptr;
    bool m_listed = false;
    bool m_listing = true;    // until the first listing is over
    bool m_emptyChecked = false;
    int m_listings = 0;
    int m_autoContinues = 0;
};
