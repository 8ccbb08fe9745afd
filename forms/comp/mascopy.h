#pragma once
// The master copy "Master Copy": fills a new company-year database with the master tables
// (catalogue tables whose name begins with "m") and the settings registry of an existing one,
// ids included. All or nothing: every delete and insert runs in one transaction on the system
// connection, so a failure leaves the new database as it was.
#include <QDialog>
#include <QStringList>

class QProgressBar;
class lbl;
class btn;

// The tables the copy carries, in the order it copies them.
QStringList masterCopyTables();

class mascopy : public QDialog {
    Q_OBJECT
public:
    mascopy(const QString& newDbName, const QString& copyDbName, QWidget* parent = nullptr);
    // The copy; true when every table was copied and committed.
    bool run();
    bool hasRun() const { return m_ran; }
    // Tables that failed in the last run.
    const QStringList& failedTables() const { return m_failed; }
    // Statements that carried rows in the last run (50 rows each at most).
    int insertStatements() const { return m_inserts; }

    lbl* tableLabel() const { return m_table; }
    lbl* rowsLabel() const { return m_rows; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool copyTable(const QString& table);
    QString m_new, m_src;
    bool m_ran = false, m_started = false;
    QStringList m_failed;
    int m_inserts = 0;
    lbl* m_table;
    lbl* m_rows;
    QProgressBar* m_tablesBar;
    QProgressBar* m_rowsBar;
    btn* m_exit;
};
