#pragma once
// The company-selection screen of the launcher: every company-year of the system database; a
// double-click signs a user in to one and starts the main program for it. The list stays open
// so that several company-years can run side by side.
#include <QWidget>

class QTableWidget;

class compslc : public QWidget {
    Q_OBJECT
public:
    explicit compslc(QWidget* parent = nullptr);
    // Reads the list again for the present company mode.
    void load();
    // Reads it again keeping the highlighted company-year: on F5 and whenever the list gets the
    // focus back, so a company made meanwhile (the company set-up) shows without a restart.
    void refresh();
    // Ctrl+F12: switches between the normal and the hidden companies.
    void toggleHidden();
    // The double-click on a row (0-based; -1 for none): connect, login, working dates,
    // parameter file, start of the main program. True when the main program was started.
    bool openRow(int row);
    // "Exit" and Esc: the backup offer, then the end of the launcher.
    void exitList();
    QTableWidget* list() const { return m_list; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void releaseCompany();
    QTableWidget* m_list = nullptr;
    bool m_ending = false;
    bool m_opening = false;     // a sign-in runs: its rows stay as they are
};

// The backup offer's rule on data.dsn: the first line whose first six characters are "SERVER"
// names the local server (the text between the first "=" and the next, trimmed, any case).
bool dsnNamesLocalServer(const QString& dsnPath);
