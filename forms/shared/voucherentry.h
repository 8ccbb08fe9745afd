#pragma once
// The voucher-entry base: a modal screen without title bar or close box that adds or changes
// one voucher of one book. It has a header page, a line area and a footer with its pages, the
// header buttons Save and Exit, a key table that sees the keys before the controls, and named
// controls with their captions that an entry configures by tables (shown, enabled, caption).
// The key table sees Esc first; an Esc that neither it nor a control took (a lookup whose rows
// are closed passes it on) leaves as Exit does, after "Leave without saving <book> ?" when the
// clerk typed something since the entry was filled or saved. reject() does nothing: there is
// no close box, and only Exit (closeEntry) ends the entry.
#include "keytable.h"
#include "voucherhosts.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class ScreenKeyFilter;
class TypedWork;
class Decimal;
class txt;

class VoucherEntry : public QDialog, public VoucherEntryHost {
    Q_OBJECT
public:
    explicit VoucherEntry(const QString& name, QWidget* parent = nullptr);
    ~VoucherEntry() override;

    void reject() override {}
    // Ends the screen.
    void closeEntry();
    // The Exit command; an entry that must finish its voucher first replaces it.
    virtual void exitEntry() { closeEntry(); }
    // Exit once the clerk agreed to drop what was typed and not saved; false when the entry stays.
    bool leaveEntry();
    bool handleKey(int code) { return runKeyTable(m_keys, code); }

    qint64 invuid() const { return m_invuid; }
    bool addmode() const { return m_addmode; }
    bool contadd() const { return m_contadd; }

    // Named controls and their captions, as the entry placed them.
    QWidget* control(const QString& name) const { return m_controls.value(name.toLower()); }
    template <typename T> T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    QLabel* captionOf(const QString& name) const { return m_captions.value(name.toLower()); }
    QString captionText(const QString& name) const;
    // Shown and enabled together, the caption following the control's visibility.
    void showControl(const QString& name, bool shown, bool enabled);
    void showControl(const QString& name, bool on) { showControl(name, on, on); }
    void setCaption(const QString& name, const QString& caption);
    // Not hidden by the entry itself (the screen need not be on show).
    bool isShown(const QString& name) const;

    QTabWidget* headerPages;    // "Invoice Header"
    QWidget* headerPage;
    QWidget* lineArea;
    QTabWidget* footerPages;    // "Amt Calculations", "LR Details"
    QWidget* amountPage;
    QWidget* lrPage;
    QLabel* heading;            // "(ADDITION) ..." or "(MODIFICATION) ..."
    QLabel* bookLabel;
    QPushButton* btnSave;
    QPushButton* btnExit;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The entry was saved: nothing typed since.
    void workSaved();
    // The Exit button.
    virtual void exitClicked() { exitEntry(); }
    // Places `w` under `name` on `page`, with a caption label ("lbl" and the name) unless the
    // caption is empty; a wide control takes a row of its own.
    template <typename T> T* place(QWidget* page, const QString& name, T* w, const QString& caption = {}, bool wide = false)
    {
        placeWidget(page, name, w, caption, wide);
        return w;
    }
    void placeWidget(QWidget* page, const QString& name, QWidget* w, const QString& caption, bool wide);
    void setKeyTable(QVector<KeyRow> rows) { m_keys = std::move(rows); }
    // The line buttons "Add (F2)", "Edit (F3)" and "Del (F4)" (with access keys A, E and D when
    // `accessKeys`) in a box "Controls" at the end of `row`, and the key rows that press them
    // while the box and the button are enabled and no lookup keeps the keys for its master.
    struct LineButtons {
        QWidget* page = nullptr;
        QPushButton *add = nullptr, *edit = nullptr, *del = nullptr;
    };
    LineButtons addLineButtons(QHBoxLayout* row, bool accessKeys);
    static QVector<KeyRow> lineButtonKeys(const LineButtons& b);
    // False while the focus is in a lookup that opens its master by F2 and F3.
    static bool lineKeysFree();
    // What every entry is opened with (menuid1, bkcode21, bksub, uid21, addmode21): the voucher
    // and the add mode are kept here, the menu, book and subtype returned.
    struct Opening {
        QString menuid, subtype;
        qint64 book = 0;
    };
    Opening takeHandOver();
    // The question at the end of a finished voucher, "Add New Entry? (YES-New Entry) (NO-Exit)":
    // No runs Exit and answers false.
    bool newEntryWanted();
    // Every box placed under a name that is a column of `table` (the name itself or without its
    // "txt") takes that column's digits or length; the boxes named in `unsignedBoxes` refuse a
    // minus sign.
    void columnRules(const QString& table, const QStringList& unsignedBoxes = {});
    // The save's own check of the header date against the working year, whatever the box's
    // leave check let through (a date typed and Save clicked): false after the year's message,
    // with the focus in the box. An empty box is left to the entry's own check.
    bool headerDateInYear(txt* box);
    // A bill posted from its Bill Amount before it is finished: 0 is refused and a difference
    // `diff` from the net asked about; each refusal shows the box's page with the focus in it.
    bool billAmountAccepted(txt* billAmount, const Decimal& diff);

    qint64 m_invuid = -99;
    bool m_addmode = true;
    bool m_contadd = false;

private:
    QHash<QString, QWidget*> m_controls;
    QHash<QString, QLabel*> m_captions;
    QHash<QWidget*, QPoint> m_next;   // next free place of each page's grid
    QVector<KeyRow> m_keys;
    ScreenKeyFilter* m_keyFilter = nullptr;
    TypedWork* m_work = nullptr;   // watched from the first showing on
};
