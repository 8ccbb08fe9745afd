#pragma once
// The main window: the menu control through which every business screen is reached, the
// user's hot keys, the to-do schedules near expiry and expired, the transit-insurance policy
// balance, the version warning, the supervisor's change of year and delete window, and the
// single-menu run.
#include <QDate>
#include <QHash>
#include <QFrame>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QAction;
class QMenu;
class QToolButton;
class btn;
class mygrid;

// The menu control: one heading per menu group of the user's menu table with its entries,
// the setup entries under "Setup", and the command that leaves the program. A heading's list
// drops below the bar and scrolls when it is taller than the room there; a heading without an
// entry the user may run is disabled. Alt or F10 opens the first heading, each heading has a
// mnemonic, Left and Right go from heading to heading.
class jmenu : public QFrame {
    Q_OBJECT
public:
    explicit jmenu(QWidget* parent = nullptr);
    ~jmenu() override;
    // Builds the headings and entries from the named local result set "MenuTable".
    void load();
    QStringList headings() const;
    // The menu ids offered under a heading, in order (separators as "dash").
    QStringList entriesOf(const QString& heading) const;
    // Chooses an entry as a click would; false when the menu does not offer it.
    bool choose(const QString& menuid);
    // Opens the list of heading `index` (from 0); false when it is disabled or there is none.
    bool openHeading(int index);
    // The list open now, or nullptr.
    QListWidget* openList() const;
    int openIndex() const { return m_open; }
    QToolButton* headingButton(int index) const;
    // Whether heading `index` shows as open (highlighted).
    bool isShownOpen(int index) const;

signals:
    void chosen(const QString& menuid);
    void exitChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Heading { QString caption; QToolButton* button; QList<QAction*> actions; };
    void closeList();
    void step(int by);
    void showOpen(QToolButton* button, bool open);
    QList<Heading> m_headings;
    QToolButton* m_exit = nullptr;
    QListWidget* m_list = nullptr;
    int m_open = -1;
    bool m_altAlone = false;
    QHash<QChar, int> m_mnemonics;
};

class zavwef : public QWidget {
    Q_OBJECT
public:
    explicit zavwef(QWidget* parent = nullptr);
    ~zavwef() override;

    // The caption of the window, also after "Change Fin.Year" (with the same ", " before the
    // build: run together, the user's name and the build could not be told apart).
    static QString caption();
    // The warning for a database version against the program's build; empty when they agree.
    static QString versionWarning(const QString& databaseVersion, const QString& buildVersion);

    QString menuid() const { return m_menuid; }
    // The refresh after every dispatch (and the first display).
    void refreshWindow();
    // "Refresh Schedule List", with today as given (tests) or the real one.
    void refreshSchedules(const QDate& today = QDate::currentDate());
    void getBalance();
    void changeFinYear();
    void deleteAuthDisable();
    // The single-menu timer's work: runs menuid, then closes and ends the program.
    void runSingleMenu();

    jmenu* menuControl() const { return m_menu; }
    QLabel* warningLabel() const { return m_warning; }
    mygrid* nearGrid() const { return m_near; }
    mygrid* expiredGrid() const { return m_expired; }
    QLineEdit* policyBox() const { return m_policy; }
    QLineEdit* balanceBox() const { return m_balance; }
    btn* changeYearButton() const { return m_changeYear; }
    btn* deleteAuthButton() const { return m_deleteAuth; }
    QTimer* exitTimer() { return &m_tmrExit; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void placeMenu();
    void runMenu(const QString& menuid);

    QString m_menuid;
    jmenu* m_menu = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_status = nullptr;
    mygrid* m_near = nullptr;
    mygrid* m_expired = nullptr;
    QLineEdit* m_policy = nullptr;
    QLineEdit* m_balance = nullptr;
    btn* m_changeYear = nullptr;
    btn* m_deleteAuth = nullptr;
    QTimer m_tmrExit;
    bool m_shown = false;
};

// The main window of the run; nullptr before it opens.
zavwef* mainWindow();
// Opens the main window of the run (start-up's last step).
void openMainWindow();
// Binds Ctrl+F1 and the signed-in user's hot keys for the whole program (not in development
// mode). An error while reading or binding stops the binding silently.
void bindHotKeys();
// Removes every program-wide binding (closeprog).
void removeHotKeys();
// What a bound hot key does: runs its menu id through the dispatcher, at once also while
// another screen is open, unless a server transaction is open: then it waits for that task.
void runBoundHotKey(const QString& menuid);

inline const QString kDatabaseNewer = QStringLiteral(
    "Your software is older version and database is already update from newer version, plz update your software");
inline const QString kDatabaseOlder = QStringLiteral(
    "Your database is older and software running in newer version, plz update your database from utilities -> verify database ");
inline const QString kTimeScheduleAlias = QStringLiteral("Timeschedule");
inline const QString kNearExpireAlias = QStringLiteral("nearExpireSch");
inline const QString kExpiredAlias = QStringLiteral("ExpiredSchList");
