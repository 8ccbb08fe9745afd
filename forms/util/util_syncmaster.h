#pragma once
// "Syncronize Master": the debtors and creditors (accounts of the debtor and creditor
// schedules) of another firm of the firm list that this firm lacks or holds with other details,
// matched by trimmed name and city (as this firm's city master spells it) as the account entry's
// duplicate question matches them. The clerk ticks the rows and the groups of columns to copy;
// the copy runs in one transaction through the account record (a party this firm holds changes
// in the chosen columns only), the city, schedule, agent and transport found by name among this
// firm's masters. A new party whose city or schedule this firm lacks is not copied; an agent or
// transport this firm lacks is left empty. Both are reported, never made.
#include "firmlist.h"
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QProgressBar;
class btn;
class clist;
class lbl;

class util_syncmaster : public QDialog {
    Q_OBJECT
public:
    explicit util_syncmaster(QWidget* parent = nullptr);
    ~util_syncmaster() override;

    // A party of the other firm listed for the copy.
    struct Row {
        QString name, city, schedule;
        qint64 targetId = 0;            // this firm's party of that name and city; 0: new
        qint64 cityId = 0;              // this firm's city of that name; 0: none
        qint64 scheduleId = 0;          // this firm's party schedule of that name (new parties)
        QStringList differs;            // names of the groups whose values differ (changed parties)
        QStringList missing;            // what this firm lacks for it: "City X", "Agent Y"
        bool blocked = false;           // new, and its city or schedule is missing here
        bool ticked = false;
        QHash<QString, QString> values; // the other firm's values by column, links as this firm's ids
        QHash<QString, QString> lacking; // link column -> the master's name this firm lacks
        QString heldText;               // this firm's party as the list read it (changed parties)
    };

    // The firms offered: every firm of the list but this company-year.
    const QVector<Firm>& firms() const { return m_firms; }
    bool chooseFirm(const QString& fcode);
    // "Show": reads both firms and lists the parties to copy. False when a read failed (said).
    bool showParties();
    int rowCount() const { return int(m_rows.size()); }
    const Row& row(int i) const { return m_rows.at(i); }
    void setTicked(int row, bool on);
    // Space on the list: the current row's tick turned over.
    void toggleCurrent();
    void tickAll();
    // The groups of columns the clerk chooses: "address", "phones", "agent", "transport", "tax",
    // "credit".
    QCheckBox* groupBox(const QString& name) const;
    // "Copy": the ticked rows in one transaction, then the list read again. A new party this
    // firm holds by now, and a party changed since the list was read, are reported and left as
    // they are. False when nothing was written.
    bool copyTicked();
    // What the last copy left out or left empty, one line each.
    const QStringList& lastReport() const { return m_report; }

    clist* list() const { return m_list; }
    QProgressBar* progress() const { return m_progress; }

protected:
    // Exit is the only way out: Esc leaves the ticks where they are.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    QStringList chosenGroups() const;

    QVector<Firm> m_firms;
    QString m_firmError;
    QVector<Row> m_rows;
    QStringList m_report;
    QComboBox* m_firm;
    QHash<QString, QCheckBox*> m_groups;
    clist* m_list;
    QProgressBar* m_progress;
    lbl* m_status;
};

// Registers the screen at forms\util\util_syncmaster.
void registerSyncMasterScreen();
