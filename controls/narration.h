#pragma once
// The narration picker that F6 opens from a narration or remark box: one list, ordered by name,
// of the names of all accounts, agents and standard narrations and, when the box names its
// table, the texts already entered in its column. The user takes an entry, or types a new
// narration that is added to the standard narrations; the text goes back to the box.
#include <QDialog>

class dropdownlst;
class btn;
class QLineEdit;

// Values the text box sets just before it opens the picker, and the picker's answer.
struct NarationVars {
    QString fldnm21;            // the column whose earlier texts are offered
    QString tablenm21;          // the table that holds it; blank: no earlier texts
    QString Nar_sele;           // the chosen or added text; blank: nothing chosen
};
NarationVars& narationVars();

class naration : public QDialog {
    Q_OBJECT
public:
    explicit naration(QWidget* parent = nullptr);
    ~naration() override;

    QString fldnm, tablenm;
    bool istrtable = false;

    // "Exit and Set Narration (F6)": the list's current name.
    void cmdSetExit();
    // "Add to Narration Master and Set Narration (F8)": adds the typed text to mnar.
    void cmdAddExit();

    dropdownlst* srchlist() const { return m_list; }
    QLineEdit* newNar() const { return m_new; }
    // The local query text that fills the list (tests and traces).
    QString listQuery() const;

private:
    void load();
    dropdownlst* m_list = nullptr;
    QLineEdit* m_new = nullptr;
};

// Opens the picker modally over the active screen and returns Nar_sele.
QString runNaration();
