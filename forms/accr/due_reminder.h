#pragma once
// The payment reminder: its options (as-on date in the working year, interest, credit days,
// above-due days, days in a year) and the reminder screen of the debtors of every firm of the
// combined-report list, party by party, with the reminder letter (View and Print).
#include "duestepper.h"
#include "reminder.h"
#include <QDialog>

class QCheckBox;
class btn;
class dropdownlst;
class lbl;
class mygrid;
class txt;

class due_reminder : public QDialog {
    Q_OBJECT
public:
    explicit due_reminder(QWidget* parent = nullptr);
    // The hand-over values of the controls as they stand.
    DueOptions options() const;
    // "Display Output": hands them over and opens the reminder screen; this screen stays.
    bool display();
    txt* box(const QString& name) const;
    QCheckBox* tick(const QString& name) const;

private:
    bool m_rcvbl = true;
    txt *m_date = nullptr, *m_abdue = nullptr, *m_ndyear = nullptr;
};

class due_remshow : public QDialog {
    Q_OBJECT
public:
    explicit due_remshow(QWidget* parent = nullptr);
    ~due_remshow() override;

    bool refreshData();
    bool showEntry();
    bool next();
    // The letter of the lines shown: View leaves it open, Print prints sheet1. The copy's path
    // in `path`; false when no letter was made or it was not printed.
    bool letter(bool printdirect, QString* path = nullptr);
    void choose(int row);

    const DueOptions& options() const { return m_opts; }
    const QVector<RemParty>& parties() const { return m_parties; }
    const QVector<RemRow>& rows() const { return m_rows; }
    const QVector<DueLine>& lines() const { return m_lines; }
    RemParty currentParty() const;
    bool gathered() const { return m_gathered; }
    dropdownlst* partyList() const { return m_list; }
    mygrid* grid() const { return m_grid; }
    QCheckBox* tick(const QString& name) const;
    QStringList gridHeadings() const;

    void done(int r) override;

private:
    void loadPartyList();
    void bindGrid();
    void closeSets();

    DueOptions m_opts;
    QVector<RemRow> m_rows;
    QVector<RemParty> m_parties;
    QVector<DueLine> m_lines;
    bool m_gathered = false;
    DueStepper m_step;
    dropdownlst* m_list = nullptr;
    mygrid* m_grid = nullptr;
    QCheckBox* m_agentFromMaster = nullptr;
    bool m_closed = false;
};

// Fills a copy of the workbook template `templateName` with the letter of `lines` (the rows
// gathered give the party's particulars), saves it, and shows or prints it. The copy's path,
// or empty when none was made.
QString reminderLetter(const QVector<DueLine>& lines, const QVector<RemRow>& rows, const QDate& asOn, bool printdirect,
                       bool* done = nullptr, const QString& templateName = QStringLiteral("reminder"));

void registerReminderScreens();
