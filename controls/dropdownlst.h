#pragma once
// The lookup drop-down list with which entry and report screens pick a master row. At rest a
// one-line text box with a narrow button (or, with a taller rest size, the list shown under it);
// with the focus it grows into the text box and the list of rows. Typing searches the display
// texts from the left; leaving the control accepts the current row, whose code the screen reads
// as seleval() and which is remembered in the control's row of the appearance store, so that a
// code no row has falls back to the last one accepted here. F2 and F3 open the master behind the
// lookup (masters()); Space and F10 tick rows of a multi-select list.
//
// The screen fills the rows in the initproc hook: it loads the lookup result set, sets source,
// cols and colwidth, assigns setSourcetype() last and may then assign setSeleval().
#include "appearance.h"
#include "clist.h"
#include <QFrame>
#include <QLineEdit>
#include <QVariant>
#include <functional>

class QToolButton;
class ResultSet;
class dropdownlst;

namespace dropdownparts {
// The text box of the control: its keys go to the control first.
class Text : public QLineEdit {
    Q_OBJECT
public:
    Text(dropdownlst* owner, QWidget* parent);
    void plainKey(QKeyEvent* e) { QLineEdit::keyPressEvent(e); }
protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
private:
    dropdownlst* m_owner;
    bool m_selectOnRelease = false;
};
// The list of the control.
class List : public lst {
    Q_OBJECT
public:
    List(dropdownlst* owner, QWidget* parent);
    void plainKey(QKeyEvent* e) { lst::keyPressEvent(e); }
    void paintRows(bool focused);
protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
private:
    dropdownlst* m_owner;
};
} // namespace dropdownparts

class dropdownlst : public QFrame {
    Q_OBJECT
public:
    explicit dropdownlst(const QString& name, QWidget* parent = nullptr);
    ~dropdownlst() override;

    // ---- Properties that screens set ----
    QString ialias;             // the lookup result set
    QString codevalue;          // its code field ("id")
    QString iorder;             // its display field ("name")
    bool codesele = false;      // the control works by code
    QString source;             // row source: a result set (kind 2) or a local query (kind 3)
    QVariant cols = 1;          // list columns; not a number counts as 1
    QString colwidth;           // column widths in pixels, comma separated
    QStringList fields;         // the row source's shown fields, in order; empty: all of them
    int getwidth = 0, getheight = 0;     // size with the focus; 0 leaves it
    int lostwidth = 0, lostheight = 0;   // size at rest; a rest height below 25 hides the list
    bool invokemaster = false;  // F2 and F3 open the master
    QString invokealias;        // the kind of master (masterKind())
    QString prdcode;            // product of a rate or batch lookup
    bool multisele = false;     // multi-select list
    QString tikfile;            // its tick result set (id, tik)
    bool focusgained = false;   // set at every focus gain, cleared by screens
    QString nextfocus;
    // Where the remembered code is kept apart: a non-empty scope (an entry screen sets the
    // company-year database) joins the store key of the remembered code, so a code of one scope
    // is never proposed in another. The control's appearance row is the same for all scopes.
    QString scope;
    // The master may stay unchosen: the empty code (0 or blank) and a code no row has stand on
    // nothing (an empty box, seleval() the empty code), and a box the clerk empties stays empty.
    // A box that is not optional given a code no row has takes the code last accepted here; when
    // there is none, the list's first row while firstRowDefault holds, else nothing: the box stays
    // empty for its screen's save to ask for. A box whose screen names no default clears
    // firstRowDefault; it then also opens on the code last accepted here, or on nothing.
    bool optional = false;
    bool firstRowDefault = true;

    // ---- Hooks ----
    // Loads the rows; runs at creation, F5, after a master screen and after each tick.
    std::function<void()> onInitproc;
    // Runs after the current row changed and on every read of seleval().
    std::function<void()> onInterchange;
    // Runs after every key the text box or the list handled while the rows were open.
    std::function<void(int key, Qt::KeyboardModifiers shift)> onUserkeycode;
    // The screen's leave procedure: runs each time the control was left, after its choice was
    // taken (seleval() is the chosen row).
    std::function<void()> onLeave;
    // Runs when Enter or Tab leaves the control, before the control that takes the focus next is
    // chosen: a screen enables here what should take it (a disabled control is passed over).
    std::function<void()> onKeyLeave;

    // Creation: loads the store row, takes the rest position and size, runs initproc. Runs by
    // itself when the control is first shown.
    void init();
    // Reading seleval: the code of the current row (it is selected again and interchange runs).
    QVariant seleval();
    // Assigning seleval: selects the row with that code; else, as `optional` and
    // `firstRowDefault` say, nothing, the remembered code or the first row.
    void setSeleval(const QVariant& code);
    // Nothing chosen: the box is empty and seleval() the empty code until a row is picked.
    void chooseNone();
    bool blank() const;
    // The code as stored, without reading the current row.
    QVariant storedCode() const { return m_code; }
    int sourcetype() const { return m_sourcetype; }
    // Applies source, the kind, cols and colwidth to the list. Kind 3 runs the local query into
    // the lookup result set.
    void setSourcetype(int kind);
    // Ticks or clears the current row (false) or all rows (true) of a multi-select list.
    void multiseleevt(bool all);
    void gotevent();
    void lostevent();

    QLineEdit* text1() const { return m_text; }
    lst* List1() const { return m_list; }
    QToolButton* downbtn() const { return m_btn; }
    bool isOpen() const { return m_open; }
    bool isBusy() const { return m_busy; }
    bool tikall() const { return m_tikall; }
    int restTop() const { return m_restTop; }
    // Current row of the lookup result set, 1-based; 0 when none.
    int currentRecord() const;
    // True while F2 and F3 are kept from the screen's own shortcuts.
    bool screenKeysOff() const { return m_keysOff; }

    static QString className() { return QStringLiteral("dropdownlst"); }
    // The remembered code as the store keeps it: a number right-aligned in 10, a text as it is.
    static QString storedCodeText(const QVariant& code, bool numeric);

protected:
    virtual void initproc();
    virtual void interchange();
    virtual void userkeycode(int key, Qt::KeyboardModifiers shift);

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class dropdownparts::Text;
    friend class dropdownparts::List;
    void textKey(QKeyEvent* e);
    void listKey(QKeyEvent* e);
    // What both boxes do around their own keys: without a lookup set a key is plain typing;
    // `handle` gets the other keys (Esc aside) and returns where the focus moves (-1, 0, 1),
    // then the screen's own key handler runs.
    void runKey(QKeyEvent* e, const std::function<void()>& plainKey,
                const std::function<int(int key, Qt::KeyboardModifiers mods, bool plain)>& handle);
    bool wantsShortcut(QKeyEvent* e) const;
    void listRowChanged();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool inside(const QWidget* w) const;

    ResultSet* lookupSet() const;
    bool numericCode() const;
    QVariant codeAt(int rec) const;
    QString displayAt(int rec) const;
    int findCode(const QVariant& code) const;
    void setCurrent(int rec);
    void typingSearch(const QString& ch);
    void openMaster(QWidget* part, bool add);
    void moveOn(bool forward);
    // The box holds a typed beginning that more than one row has, and no row's whole text.
    bool typedAmbiguous() const;
    void applyRest();
    // The open size and the rows shown; the rest shape with the focus kept (Esc on the rows).
    void showOpenShape();
    void collapseRows();
    void layoutParts();
    // The list's place: on the window while the rows are open, else inside the control.
    void placeList();
    QVariant emptyCode() const;
    // The store key under which the remembered code lives.
    ObjKey codeKey() const;
    // The code last accepted on this control on this desktop, trimmed; empty when none was.
    QString rememberedCode() const;

    dropdownparts::Text* m_text;
    dropdownparts::List* m_list;
    QToolButton* m_btn;
    QVariant m_code;
    int m_sourcetype = 0;
    int m_restTop = 0;
    bool m_raised = false;   // moved up to open above its rest place
    bool m_inited = false;
    bool m_open = false;
    bool m_collapsed = false;   // Esc closed the rows while the control kept the focus
    bool m_passedThrough = false;   // the focus came in only on its way back to a refusing box
    bool m_busy = false;
    bool m_reading = false;
    bool m_settingRow = false;
    bool m_tikall = false;
    bool m_keysOff = false;
    bool m_blank = true;    // nothing chosen (at first, by chooseNone() or a code no row has) and no row picked since
};
