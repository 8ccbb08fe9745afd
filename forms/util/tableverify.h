#pragma once
// The structure check screen "CHECK DATABASE STRUCTURE": brings one company-year database in
// line with the table-structure catalogue. Manual mode (menu) waits for "Verify Databse";
// create mode (the company add screen) creates the database named `dbnm1` and runs at once;
// automatic mode runs at once on the open company database. Create and automatic mode close
// the screen when the run ends.
#include "structurecheck.h"
#include <QDialog>

class QListWidget;
class QProgressBar;
class lbl;
class btn;

// What the opener hands over.
// What a new or checked company-year database gets beside its tables: the stored functions and,
// right after the tables of a new one exist, the settings lists of its software base.
void addDatabaseHooks(StructureCheckHooks& hooks, int softmode);

struct TableVerifyInputs {
    bool createdb = false;      // create mode, with dbnm1
    QString dbnm1;
    bool autoverify = false;    // automatic mode when not in create mode
};

class tableverify : public QDialog {
    Q_OBJECT
public:
    using Inputs = TableVerifyInputs;
    // Manual mode (the menu).
    explicit tableverify(QWidget* parent = nullptr);
    explicit tableverify(const Inputs& in, QWidget* parent = nullptr);

    CheckMode mode() const { return m_mode; }
    // The run: what "Verify Databse" starts (once per opening of the screen).
    StructureCheckResult run();
    bool hasRun() const { return m_ran; }

    btn* startButton() const { return m_start; }
    btn* exitButton() const { return m_exit; }
    lbl* statusLine() const { return m_status; }
    QProgressBar* progressBar() const { return m_bar; }
    QListWidget* addList() const { return m_add; }
    QListWidget* modifyList() const { return m_modify; }
    QListWidget* deleteList() const { return m_delete; }
    StructureCheckResult lastResult() const { return m_result; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showDiff(const StructureDiff& d);
    CheckMode m_mode = CheckMode::Manual;
    QString m_dbnm1;
    bool m_ran = false;
    bool m_started = false;
    StructureCheckResult m_result;
    btn* m_start;
    btn* m_exit;
    lbl* m_status;
    QProgressBar* m_bar;
    QListWidget* m_add;
    QListWidget* m_modify;
    QListWidget* m_delete;
};

// The settings base of the company whose year database is `dbname` (company.softmode through
// years.dbname on the system connection); 1 when it cannot be read.
int softmodeOfYearDb(const QString& dbname);

// Registers the screen in manual mode under its module path "forms\util\tableverify" (menu id
// vfiles); the programs call it at start-up.
void registerTableVerifyScreen();
