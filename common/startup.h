#pragma once
// Start-up and shutdown of the main program. The steps that belong to higher layers (the
// settings registry, the appearance store, the user's menu table, the main window) are
// handlers those layers register before start-up runs; a handler left unset is a step that
// does nothing.
#include <QString>
#include <QStringList>
#include <functional>

struct StartupHandlers {
    // Opens the appearance store (a file that exists) and prepares it; false stops the start.
    std::function<bool(const QString& path)> openAppearanceStore;
    // Loads every stored setting of the company; false stops the start.
    std::function<bool()> loadSettings;
    // Text of a setting by name (the order-book company's firm code).
    std::function<QString(const QString& name)> settingText;
    // Builds the user's menu table.
    std::function<void()> buildMenu;
    // Opens the main window.
    std::function<void()> openMainWindow;
    // Sets the main window's caption.
    std::function<void(const QString& caption)> setMainCaption;
    // Removes the program-wide key bindings of the main window.
    std::function<void()> removeKeyBindings;
    // Ends the process once the shutdown has cleaned up; by default it exits with status 0.
    std::function<void()> endProgram;
};
StartupHandlers& startupHandlers();

// The messages of the start.
inline const QString kNoParameterFile =
    QStringLiteral("Unable to Find Company and Data, Can't Start Software (1) ");
inline const QString kNoSystemConnection =
    QStringLiteral("Could not Establish Connection with Data Server Weftra ");
inline const QString kNoAppearanceStore = QStringLiteral("Create CSETUP(Components) ");
inline const QString kNoCompanyConnection =
    QStringLiteral("Could not Establish Connection with Data Server");
inline const QString kNoCompany =
    QStringLiteral("Unable to Find Company in Data Server Weftra, Can't Start Software (3) ");
inline const QString kNoUser = QStringLiteral("Unable to Find User, Can't Start Software (4) ");

// Creates error.ddd, lstslip.ddd and tbldate.ddd in the program folder where they are missing;
// an existing file is not touched.
bool createLocalFiles();

// Context of the company-setup program and the backup utility, which work on the system
// database alone (no company connection); their shutdown ends the event loop. Call after the
// QApplication is made.
void prepareSystemProgram();

// Start-up: from the parameter file named by the only argument to the opened main window.
// Shows the failure and returns false when the program cannot start; the caller then ends.
bool startup(const QStringList& args);

// Loads the company defaults: the schedule lists, the settings, the order-book company, the
// first ledger date and this company's firm code. Needs both connections. False when the
// settings could not be loaded.
bool loaddefaults();

// The shutdown: closes both connections, every local table, deletes this run's connection
// containers (and those that ended programs left behind), switches Caps Lock off in development
// mode, and ends the program through the endProgram handler.
void closeprog();
// The shutdown of the company-setup program and the backup utility: the system connection,
// every local table, this run's connection containers, Caps Lock off, then the end of the
// program (through endProgram). With `emptyTempdb` the folders of tempdb/ that no running
// program holds go too; the backup utility leaves them.
void ucloseall(bool emptyTempdb = true);
// Leaves the current company: closes the company connection and its container, sets the main
// window's caption and rebuilds the menu table. The system connection stays open.
void logout();
