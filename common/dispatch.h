#pragma once
// The menu dispatcher: the single door from the menu, the hot keys and the single-entry run to
// the business screens. For a menu id it tests the user's right, sets the hand-over values of
// the entry, opens the entry's screen (by module path, through the screen registry) modally,
// and afterwards commits the company connection, switches automatic commit on and refreshes
// the main window. The dispatch table is data: dispatchTable().
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One test of a screen variant's condition.
struct DispatchTerm {
    enum class Test { TypeIs, On, Off, NumIs };
    Test test;
    QString name;       // setting name for On/Off/NumIs
    qint64 value = 0;   // business type for TypeIs, the number for NumIs
};

// A screen and the condition (all terms hold) under which it is the one opened; the variants of
// a row are tried in order and the first that holds wins.
struct DispatchVariant {
    QVector<DispatchTerm> when;
    QString module;
};

// A hand-over value that a row sets.
struct DispatchGive {
    enum class Source { Fixed, MenuId, UserCode };
    QString field;
    QVariant value;
    Source source = Source::Fixed;
};

struct DispatchRow {
    // BeforeRights: opened without a rights test and without the closing step (hotlist, cpsw).
    // Setup: after the rights test, without autogen21 (psetup, usetup, userprg).
    // Table: every other entry.
    enum class Stage { BeforeRights, Setup, Table };
    QString menuid;
    Stage stage = Stage::Table;
    QVector<DispatchVariant> screens;
    QVector<DispatchGive> gives;
    bool reloadSettings = false;   // psetup: reload the registry after the screen closed
};

const QVector<DispatchRow>& dispatchTable();
// The row of a menu id (trailing blanks ignored, letter case counts); nullptr when none.
const DispatchRow* dispatchRow(const QString& menuid);
// The screen that the row opens in the current configuration; empty when no variant holds.
QString dispatchScreen(const DispatchRow& row);
// Every module path that the table names.
QStringList dispatchModules();

// Runs one menu id; returns when its screen has closed, or at once when refused.
void menurun(const QString& menuid);
// The dispatcher of companies in trading mode (software base 2): the same table, rights test,
// hand-over values and closing step; trading companies run with business type 999.
void menurun_trade(const QString& menuid);
// The one choice between the two: menurun_trade for a company in trading mode (cmpsoftmode 2),
// menurun for every other.
void runMenuId(const QString& menuid);
// Runs a setup entry of the setup menu bar: psetup, usetup, cpsw, rmtsetup, userprg.
void setupmenu(const QString& menuid);
// A hot key's menu id. While a dispatch runs the key waits: it is run once that dispatch is over.
void runhotkey(const QString& menuid);
// True while a dispatch runs.
bool dispatchRunning();
