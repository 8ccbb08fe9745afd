#pragma once
// "Bill to Bill and Ledger Balance Reconcilation": the debtors or creditors keeping bill-wise
// outstanding whose ledger balance on a date differs from the total of their bill-wise rows,
// and the sales invoices that have no ledger line or no bill-wise row for their party. Reads
// only.
#include "decimal.h"
#include <QDate>
#include <QDialog>
#include <QVector>

class QCheckBox;
class QRadioButton;
class btn;
class dropdownlst;
class txt;

class balrecon : public QDialog {
    Q_OBJECT
public:
    explicit balrecon(QWidget* parent = nullptr);
    ~balrecon() override;

    txt* asOnBox() const { return m_ason; }
    QRadioButton* debtors() const { return m_debtors; }
    QRadioButton* creditors() const { return m_creditors; }
    QCheckBox* agentWise() const { return m_agentWise; }
    dropdownlst* agentList() const { return m_agents; }

    // The three reports; false when nothing was written (a failed read has been shown).
    bool viewBalances(QString* file = nullptr);
    bool viewMissingInLedger(QString* file = nullptr);
    bool viewMissingInOutstanding(QString* file = nullptr);
    void exitScreen();

    // The accounts of schedule type `schtype` (and agent, -1 for all) whose two balances on the
    // date differ, in name order. False with the server's reason.
    struct Row {
        QString name, city, add2;
        Decimal ledger, bills;
    };
    static bool outOfBalance(const QDate& asOn, int schtype, qint64 agent, QVector<Row>* rows, QString* error);
    // The reads, for the benchmark's bare run of the same server work; `agent` -1 for all.
    static QString balancesSql(const QString& asOn8, int schtype, qint64 agent);
    static QString missingInLedgerSql();
    static QString missingInOutstandingSql();

protected:
    void reject() override;

private:
    void refresh();
    void agentTicked(bool on);
    bool missing(const QString& sql, const QString& title, QString* file);

    txt* m_ason;
    QRadioButton* m_debtors;
    QRadioButton* m_creditors;
    QCheckBox* m_agentWise;
    dropdownlst* m_agents;
    btn* m_view;
    btn* m_inLedger;
    btn* m_inOutstanding;
    btn* m_exit;
    bool m_leaving = false;
};
