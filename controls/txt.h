#pragma once
// The data-entry text box of every screen. Beyond a line edit it keeps its look (font, colours
// with and without the focus and disabled, enabled flag, size) and its value rules (always
// blank, repeat the last value, a default value) in its row of the appearance store, changed
// from the menu of its "Setup" button; shows the focus by its colours and border; refuses a
// date outside the working financial year; opens the narration picker on F6 (when it names a
// column) and the desk calculator on Ctrl+F11.
//
// A value is text (C), logical (L), date (D) or number (N). A date box takes day/month/year and
// may stay empty; a logical box shows Y or N; a number box shows its decimals.
#include "appearance.h"
#include "decimal.h"
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <functional>

class QEventLoop;
class QTimer;
class txt;

// The box's "Setup" button: beside the box's right edge, out of the tab order; opens the menu.
// It lives in the box's own container and follows the box: moved into the container a layout
// gives the box, placed on every move and resize, shown and hidden with it.
class txtbtn : public QPushButton {
    Q_OBJECT
public:
    txtbtn(txt* box, QWidget* parent);
    void place();
    // The width the button takes beside its box; a layout that puts a control right of a box
    // leaves this much room between them.
    static int room(const QFont& boxFont);
private:
    txt* m_box;
};

// A masked box (a date's day/month/year) selects its whole text whenever it takes the focus, after
// the click when a click gave it, so that typed digits start at its first position. Without it the
// caret of an empty masked box stands past the mask and takes nothing until Home is pressed. The
// date box of txt does so by itself.
void typeFromFirstPosition(QLineEdit* box);
// Enter in a control that is no txt (a plain text box, a list of choices) moves the focus on to
// the next control, as Tab does.
void enterMovesOn(QWidget* w);

class txt : public QLineEdit, public Refreshable {
    Q_OBJECT
public:
    enum class Type { Text, Logical, Date, Number };

    explicit txt(const QString& name, QWidget* parent = nullptr, Type type = Type::Text);

    // ---- Properties that screens set ----
    bool datecheck = true;      // a date must lie within the working financial year
    QString fieldnm;            // a text column: F6 opens the narration picker
    QString tablenm;            // its table: the picker also offers its earlier texts
    QVariant oldvalue;          // the value when the box last got the focus
    bool naration_get = false;  // set after a narration pick

    // ---- Hooks ----
    std::function<void()> onGotevent;
    std::function<void()> onLostevent;
    // A screen's own rule on leaving the box: a text names the refusal, shown while the box
    // keeps the focus; an empty text lets the box go.
    std::function<QString()> refusal;

    // Creation: loads the row (a box designed disabled is stored so) and applies it. Runs by
    // itself when the box is first shown; it also adds the companions to the container.
    void init();
    // Applies the stored row: font, enabled, colours, size and the value rules.
    void initsetup();
    void refreshControl() override;
    // Shows or hides the Setup button with the box.
    void setVisible(bool visible) override;

    // The value by the box's type: QString, bool, QDate (null when empty) or Decimal.
    QVariant value() const;
    // Sets the value; a value of another kind changes the box's type (QDate: date, bool:
    // logical, a number: number, anything else: text).
    void setValue(const QVariant& v);
    Type valueType() const { return m_type; }
    QChar typeLetter() const;
    void setValueType(Type t);
    int decimals() const { return m_decimals; }
    void setDecimals(int d);
    // The number rule beyond the decimals: at most `digits` digits before the point (1 to 16)
    // and whether a minus sign may be typed. A box of amounts entered positive, say, refuses
    // "-500" and an eleventh digit as they are typed.
    void setNumberRule(int digits, bool allowSign);
    // The rule of the catalogue column `table`.`column` the box is saved into: a number box takes
    // its digits (and no more decimals than it stores), a text box its length; the sign rule
    // stays. False (nothing changed) when the catalogue has no such column.
    bool setColumnRule(const QString& table, const QString& column);
    int digits() const { return m_digits; }
    bool allowsSign() const { return m_allowSign; }
    // A date box whose text is not a date (other than empty).
    bool hasInvalidDate() const;

    // The appearance menu at the pointer, and one of its entries.
    void openMenu();
    void menuAction(const QString& entry);
    // "Height/Width": arrows resize, Enter ends.
    void resizeMode();
    bool inResizeMode() const { return m_resizing; }

    txtbtn* setupButton() const { return m_btn; }
    QTimer* moveTimer() const { return m_tmr; }
    // Secret boxes: their text is never stored, repeated or defaulted.
    bool isPasswordBox() const
    {
        return echoMode() == QLineEdit::Password || echoMode() == QLineEdit::PasswordEchoOnEdit
            || echoMode() == QLineEdit::NoEcho;
    }
    // True while a box that refused to be left takes the focus back; the controls the focus
    // passes through meanwhile run none of their entry or leave steps.
    static bool focusBeingReclaimed();

    static QString className() { return QStringLiteral("txt"); }
    // "Date is out of Financial year 01/04/2024 To 31/03/2025"
    static QString outOfYearText();

protected:
    // The class's behaviour for each event; a screen may replace one in a subclass.
    // Validation when the user leaves the box: false keeps the focus in it.
    virtual bool valid();
    // The focus-loss steps: colours, the repeated value, the saving of the row, lostevent.
    virtual void focusLost();
    // F6 and Ctrl+F11; every key then has its ordinary effect.
    virtual void keyHandling(QKeyEvent* e);
    virtual void gotevent();
    virtual void lostevent();
    // Shows `message` once the focus change is over and takes the focus back into the box; the
    // controls the focus passes through meanwhile run none of their steps.
    void reclaimFocus(const QString& message);

    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ObjDim row() const { return objload(appearanceKey(this), className()); }
    void save(const ObjDim& d) { objsave(appearanceKey(this), d); }
    void addCompanions();
    void applyType();
    void applyValueRules(const ObjDim& d);
    void storeValue(ObjDim& d, bool asDefault) const;
    void setFocusColours(bool focused);
    void pickNarration();

    Type m_type;
    int m_decimals = 2;
    int m_digits = 16;
    bool m_allowSign = true;
    bool m_inited = false;
    bool m_flat = false;
    bool m_entered = false;     // the gain steps ran and the loss steps have not
    bool m_passedThrough = false;   // the focus came in only on its way back to a refusing box
    bool m_resizing = false;
    bool m_borderNone = false;
    QEventLoop* m_loop = nullptr;
    bool m_selectOnRelease = false;
    txtbtn* m_btn = nullptr;
    QTimer* m_tmr = nullptr;
};
