#pragma once
// The settings screen "SOFTWARE SETUP": the company settings of the registry of types Yes/No,
// date, text and number, one at a time. The opener reloads the registry when it closes.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class btn;
class clist;

class setup : public QDialog {
    Q_OBJECT
public:
    explicit setup(QWidget* parent = nullptr);
    ~setup() override;

    // Reads the rows again, in order of SETUP, and chooses the row of `keepId` (or the first).
    void readList(qint64 keepId = 0);
    // Shows the chosen row in the boxes.
    void showChosen();
    bool chooseMvar(const QString& mvar);
    // "Edit Parameter Value": the box of the row's type takes the input.
    void editValue();
    // "Save Parameter Value": writes the shown value of the row's type. False when the value
    // could not be read or the server refused it (the message has been shown).
    bool saveValue();
    bool editing() const { return m_editing; }

    clist* parameterList() const { return m_list; }
    QComboBox* yesNoBox() const { return m_yesno; }
    QLineEdit* dateBox() const { return m_date; }
    QLineEdit* textBox() const { return m_text; }
    QLineEdit* numberBox() const { return m_number; }
    QLineEdit* nameBox() const { return m_name; }
    QPlainTextEdit* descriptionBox() const { return m_desc; }
    btn* exitButton() const { return m_exit; }

private:
    void setEditing(bool on);
    int chosenType() const;

    clist* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_yesno = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_number = nullptr;
    QPlainTextEdit* m_desc = nullptr;
    btn* m_exit = nullptr;
    bool m_editing = false;
};

inline const QString kSetupListAlias = QStringLiteral("psetuplist");
inline const QString kSetupUpdateFailed = QStringLiteral("Error Updateing Setup: ");
// After a setting the menus follow is saved.
inline QString menusAtNextStartText()
{
    return QStringLiteral("Saved. The menus follow this setting from the next start of the program.");
}
