#pragma once
// The master screens. Every master is one MasterDef row (masterdefs.cpp) plus a thin list
// subclass of MasterListBase and a thin entry subclass of MasterEntryBase:
//
//   - the row names the list and entry screens, menu id, table, list query and columns, rights,
//     "User Detail", the blank-name text, the duplicate form, the after-add rule, the hand-over
//     field, the delete form (ordered link checks, a delete-and-merge screen, or a notice) and
//     the insert and update statement programs;
//   - the list subclass adds only its panels and extra buttons (rowChanged(), addCommand(),
//     side()) and may refuse an edit or a delete (mayEdit(), mayDelete());
//   - the entry subclass lays out its fields (addRow()), and fills clearFields(), fillFields(),
//     collect() and the name accessors; ownChecks() and afterAdd() where the master has them.
//
// The base does the rest the same way for every master: F2/F3/F4 as shortcuts (so program-wide
// hot keys leave them alone and a focused lookup that opens masters keeps F2/F3), the rights
// check per button, the hand-over (handover(): code21, addmode, frmmaster), the list re-read,
// the duplicate check as one server query on the trimmed names, one transaction per save and
// per delete with the server's refusal shown and the fields kept, and "User Detail".
// Commands are plain functions, so tests drive them without the widgets.
#include "handover.h"
#include "txt.h"   // enterMovesOn
#include "stmtprograms.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>

class Connection;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ResultSet;
class TypedWork;
class clist;
class dropdownlst;

namespace master {

enum class ListKind {
    Clist,      // titled list
    Lookup,     // an always-open lookup list with typing search (account and product lists)
};
enum class DupForm {
    None,
    Warn,           // shows " Already Exists" and saves
    Refuse,         // shows it and stops
    WarnOnAdd,      // warns on Add only
    RefuseOnAdd,    // refuses on Add only
};
enum class DeleteForm {
    Direct,         // question, link checks in order, delete
    MergeScreen,    // the master's delete-and-merge screen
    Notice,         // a notice only; nothing is deleted
    Own,            // the list's own deleteOwn()
};

// One link check of a direct delete: rows of `table` whose `column` holds the row's id stop
// the delete with "This Entry Link with <count><words>".
struct Link {
    QString table;
    QString column;
    QString words;
};

inline const QString kDuplicateTitle = QStringLiteral("Duplicate Entry");
inline const QString kAlreadyExists = QStringLiteral(" Already Exists");
inline const QString kDeleteQuestion = QStringLiteral("Are You Sure to Delete ");
inline const QString kConfirmTitle = QStringLiteral("Confirmation");
inline const QString kLinkText = QStringLiteral("This Entry Link with ");
inline const QString kDeletionAborted = QStringLiteral("Deletion Aborted");
// A row another desktop deleted before this one's delete.
inline const QString kRowGone = QStringLiteral("This entry is no longer stored: another desktop deleted it");
inline const QString kInfoTitle = QStringLiteral("ZAV:Info");
inline const QString kErrorTitle = QStringLiteral("ZAV:Error");

} // namespace master

struct MasterDef {
    QString list;               // list screen; also the name of its result set unless listSet names one
    QString listSet;
    QString entry;              // entry screen, registered at forms\masters\<entry>
    QString menuid;
    QString table;
    QString caption;            // window title of the list
    QString heading;            // heading band of the list
    QString listQuery;          // the shown columns first, then id (and any panel columns)
    master::ListKind listKind = master::ListKind::Clist;
    QString listTitle;
    QString colhdng;            // comma-separated headings
    QString colwdth;            // comma-separated widths
    int colnos = 1;
    bool rights = true;         // Add, Edit and Del check getrights
    bool userDetail = false;    // the list has "User Detail"
    bool audit = false;         // its saves write the audit columns
    bool blankCheck = false;    // a blank name stops the save with blankName; otherwise it is saved
    QString blankName;
    QString blankTitle = master::kErrorTitle;
    master::DupForm dup = master::DupForm::Warn;
    bool dupCaseBlind = false;  // only where a master says so
    QString dupText = master::kAlreadyExists;   // shown after the trimmed name
    bool checksAfterDuplicate = false;  // the entry's own checks run after the duplicate check
    bool closeAfterAdd = false; // the entry screen closes after every save, Add included
    bool editFromList = true;   // `frmmaster` an Edit of the list hands over
    bool focusAfterLoad = false;    // every read of the list gives it the focus
    QString handField = QStringLiteral("code21");   // the hand-over field of the row
    QVariant addCode = 0;       // what an Add of the list hands over in it
    QString keyColumn = QStringLiteral("id");       // the column an Edit reads the row by
    bool f4Key = true;          // F4 presses "Del (F4)"
    master::DeleteForm del = master::DeleteForm::Direct;
    QVector<master::Link> links;    // Direct: checked in this order
    QString mergeScreen;        // MergeScreen: its name under forms\masters
    QString mergeField;         // MergeScreen: the hand-over fields (comma-separated) that get the row's id
    QString notice;             // Notice: its text
    QString insProgram;         // statement programs; empty: the entry screen writes itself
    QString updProgram;
    QString nameColumn = QStringLiteral("name");
};

// Every master row, and one by its list screen, entry screen or menu id (nullptr: none).
const QVector<MasterDef>& masterDefs();
const MasterDef* masterDef(const QString& screenOrMenu);

// ---- Steps of the shared behaviour, for screens that are not list or entry screens ----------

// Rows of the master table other than `exceptId` whose trimmed name equals the trimmed `name`
// (exactly, or letter case ignored when the row says so); -1 when the server refused.
int masterDuplicateCount(const MasterDef& def, const QString& name, qint64 exceptId);
// The duplicate check of a save: shows the trimmed name followed by " Already Exists" when
// another row has it. False when the save must stop (refuse form, or the server refused).
bool masterDuplicateCheck(const MasterDef& def, const QString& name, bool addmode, qint64 editedId,
                          QWidget* focusBack = nullptr);
// Counts of every link of the row in one query, in the row's order; empty when refused.
struct LinkHit {
    bool ok = false;
    int index = -1;             // first link with rows; -1: none
    qint64 count = 0;
};
LinkHit masterLinkCheck(const MasterDef& def, qint64 id);
// The two lines of "User Detail" for row `id` of `table`, at the local moment `now`.
QString userDetailText(const QString& table, qint64 id, const QDateTime& now, bool* ok = nullptr,
                       const QString& keyColumn = QStringLiteral("id"));
// Runs `work` in one transaction on the company connection. When it fails (its text in `why`,
// or the connection's error) everything is rolled back and the server's text shown and logged.
bool inOneTransaction(const std::function<bool(Connection*, QString* why)>& work);

// Letters become capitals as they are typed.
void upperCaseBox(QLineEdit* box);
// Admits only a number of at most `digits` whole digits and `decimals` decimals ("999.99").
void numberMask(QLineEdit* box, int digits, int decimals);


// ---- The list screen ------------------------------------------------------------------------
class MasterListBase : public QDialog {
    Q_OBJECT
public:
    explicit MasterListBase(const MasterDef& def, QWidget* parent = nullptr);
    ~MasterListBase() override;

    const MasterDef& def() const { return m_def; }
    // The list's result set.
    QString setName() const { return m_def.listSet.isEmpty() ? m_def.list : m_def.listSet; }
    // Runs the list query again. With `rememberRow`, the highlighted id stays highlighted.
    void refreshList();
    bool rememberRow = true;
    ResultSet* rows() const;
    int rowCount() const;
    // The highlighted row's id (0 on an empty list) and trimmed name.
    qint64 currentId() const;
    QString currentName() const;
    QVariant currentValue(const QString& column) const;
    Decimal currentNumber(const QString& column) const;   // 0 on an empty list
    bool chooseId(qint64 id);
    bool chooseRow(int row);    // 0-based

    // The commands.
    void addEntry();
    void editEntry();
    void deleteEntry();
    void userDetail(const QDateTime& now = QDateTime::currentDateTime());

    clist* listBox() const { return m_clist; }
    dropdownlst* lookupBox() const { return m_lookup; }
    QPushButton* button(const QString& name) const;
    // A field of the detail panel by its object name.
    QLineEdit* detail(const QString& name) const;

protected:
    // A read-only field of the detail panel beside the list (txt<name> gets the label lbl<name>).
    QLineEdit* addDetail(const QString& caption, const QString& name);
    // A control of the subclass's own on the next row of the detail panel.
    void addDetailRow(const QString& caption, QWidget* field);
    // Runs whenever the highlighted row changes.
    virtual void rowChanged() {}
    // False stops the command (after the rights check); the subclass has said why.
    virtual bool mayEdit() { return true; }
    virtual bool mayDelete() { return true; }
    // The query the list is read by: the row's, or one the subclass narrows by its filters.
    virtual QString listQuery() const { return m_def.listQuery; }
    // Hand-over fields beyond the row's own, set just before the entry screen opens.
    virtual void handOverMore(bool /*add*/) {}
    // After the entry screen has closed and the list was read again.
    virtual void entryClosed() {}
    // DeleteForm::Own: the whole delete, rights checked and mayDelete() passed.
    virtual void deleteOwn() {}
    // After a direct delete was committed and the list read again.
    virtual void deleted() {}
    // The entry screen Add and Edit open: the row's, or one the subclass picks by the company;
    // a name with a backslash is a whole module path (a list outside forms/masters).
    virtual QString entryScreen() const { return m_def.entry; }
    // The row "User Detail" tells of: the highlighted one, or one of the subclass (below 0: none).
    virtual qint64 userDetailId() const { return currentId(); }
    // The list as wide as every column of its row, for a row too wide for the list's usual width.
    void fitListToColumns();
    // A button of the subclass, placed above "Exit".
    QPushButton* addCommand(const QString& name, const QString& caption, std::function<void()> fn);
    // Lays the command buttons out in rows of `columns` (after the last addCommand()), for a
    // screen whose panel leaves no room for a column of them.
    void commandsInRows(int columns);
    // The area beside the list, for panels.
    QVBoxLayout* side() const { return m_side; }
    void showEvent(QShowEvent* e) override;

private:
    void openEntry(bool add);
    void deleteDirect();
    void deleteByScreen();
    void deleteNotice();
    void backToList();
    void focusList();
    bool rightsFor(const QString& levels);
    int currentRow() const;

    MasterDef m_def;
    clist* m_clist = nullptr;
    dropdownlst* m_lookup = nullptr;
    QVBoxLayout* m_side = nullptr;
    QGridLayout* m_details = nullptr;
    QVBoxLayout* m_buttons = nullptr;
    QPushButton* m_exit = nullptr;
    bool m_shown = false;
};

// ---- The entry screen -----------------------------------------------------------------------
class MasterEntryBase : public QDialog {
    Q_OBJECT
public:
    explicit MasterEntryBase(const MasterDef& def, QWidget* parent = nullptr);

    const MasterDef& def() const { return m_def; }
    // Copies of the hand-over values, taken when the screen was built.
    QVariant code21;
    bool addmode = true;
    bool frmmaster = false;
    qint64 editedId() const;

    // Empties the fields (Add) or fills them from the row (Edit). Runs by itself when first shown.
    virtual void load();
    // The save: blank name, own checks, time stamp, duplicates, insert or update in one
    // transaction, then the after-add rule. False when nothing was written. A master whose save
    // runs in steps of its own (the account entry) replaces it whole.
    virtual bool save();
    // The bound fields' values by lower-case column: texts as typed, numbers as Decimal, ticks
    // as bool, lists as the stored number.
    QVariantMap fieldValues() const;
    // Esc and Exit: on typed, unsaved work the clerk is asked first.
    void reject() override;

protected:
    void setHeading(const QString& text);
    // One caption and its control on a new row of the field grid (a null caption spans both).
    void addRow(const QString& caption, QWidget* field, const QString& labelName = {});
    // A control without a caption of its own, under the controls of the rows above.
    void addField(QWidget* field);
    QGridLayout* grid() const { return m_grid; }

    // Controls bound to columns: the defaults below fill, empty and read them, and the name box
    // is the one bound to the row's name column. Object names: txt<column>, chk<column>,
    // cmb<column>, in lower case.
    QLineEdit* textField(const QString& column, int maxLength, bool upper = true);
    // A number with a mask of `digits` whole digits and `decimals` decimals; empty shows 0.
    QLineEdit* numberField(const QString& column, int digits, int decimals);
    QCheckBox* checkField(const QString& column, const QString& caption);
    // A list of choices stored as a number: the first item is `firstValue`, the next one more;
    // a stored number outside the list shows the first item.
    QComboBox* choiceField(const QString& column, const QStringList& items, int firstValue = 1);

    // Add mode and before an Edit fills them: texts empty, numbers 0, boxes unticked, lists at
    // their first item.
    virtual void clearFields();
    virtual void fillFields(ResultSet* row);
    virtual QString typedName() const;
    virtual QWidget* nameBox() const;
    virtual void clearName();
    // The values the statement program takes, named after the columns with "1" behind.
    virtual void collect(ValueBag& bag) const;
    // Checks of the master's own; false stops the save (the message has been shown).
    virtual bool ownChecks() { return true; }
    // Writes the row (inside the save's transaction). By default the row's programs.
    virtual StmtResult write(const ValueBag& bag);
    // After a saved Add that keeps the screen open: the name emptied and focused.
    virtual void afterAdd();
    // Right after the save's commit, before the screen closes or starts the next row.
    virtual void saved() {}
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Bound {
        QString column;
        QWidget* widget;
        char kind;          // 't' text, 'n' number, 'c' check, 'l' list
        int decimals = 0;   // numbers
        int first = 1;      // lists
    };
    const Bound* nameBinding() const;
    QVector<Bound> m_bound;
    MasterDef m_def;
    QGridLayout* m_grid = nullptr;
    class QLabel* m_heading = nullptr;
    TypedWork* m_work = nullptr;
    bool m_loaded = false;
};
