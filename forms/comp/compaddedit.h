#pragma once
// The add/edit company screen "ADD/EDIT COMPANY". Adding writes the company and its first
// year, creates the year's database through the structure check in create mode, makes the
// database's first supervisor, and can copy the masters of an existing company-year into it.
// Editing changes name, type, display name and backup short name only.
#include "companies.h"
#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class lbl;
class btn;
class mygrid;

// The first supervisor's name and password, asked when a company's database is created.
struct SupervisorEntry {
    QString name;
    QString password;
};
// The box that asks for them (a responder answers with two replies: name, then password).
// Nothing when it was left with Esc.
std::optional<SupervisorEntry> askFirstSupervisor(QWidget* parent);

class compaddedit : public QDialog {
    Q_OBJECT
public:
    // `addmode21` true to add; `compcode` the company to edit.
    compaddedit(bool addmode21, const QString& compcode, QWidget* parent = nullptr);

    // "Save": true when the screen closed after saving; false when it stays open (a refusal
    // has been shown) or nothing was saved.
    bool save();
    // Ctrl+F12: the hidden-company mode (ctx().compmode) up or down again.
    void toggleHidden();
    void setCopyMaster(bool on);
    // The source list's rows (every year of every normal company).
    void loadSources();

    QLineEdit* nameBox() const { return m_name; }
    QLineEdit* scrnameBox() const { return m_scrname; }
    QLineEdit* bkpnmBox() const { return m_bkpnm; }
    QComboBox* typeList() const { return m_type; }
    QComboBox* softmodeList() const { return m_softmode; }
    QCheckBox* copyBox() const { return m_copy; }
    mygrid* sourceList() const { return m_sources; }
    lbl* hiddenLabel() const { return m_hidden; }
    btn* saveButton() const { return m_save; }
    btn* exitButton() const { return m_exit; }

    // What the last add made (tests, the caller's refresh).
    const CompanyAdd& added() const { return m_added; }
    // Screens that the add opens are built here; tests replace them to run without a modal.
    std::function<void(const QString& dbname)> openStructureCheck;
    std::function<void(const QString& newDb, const QString& copyDb)> openMasterCopy;
    std::function<std::optional<SupervisorEntry>()> askSupervisor;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadCompany();
    CompanyInput input() const;
    QString sourceDb() const;

    bool m_addmode;
    QString m_compcode;
    CompanyAdd m_added;
    QLineEdit* m_name;
    QLineEdit* m_scrname;
    QLineEdit* m_bkpnm;
    QComboBox* m_type;
    QComboBox* m_softmode;
    QCheckBox* m_copy;
    mygrid* m_sources;
    lbl* m_hidden;
    btn* m_save;
    btn* m_exit;
};
