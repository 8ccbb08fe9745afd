#pragma once
// "SMS List": every party (or agent) that billed in the period with its SMS numbers, bills,
// bales and net amount, over the working firm or, with "Mix Firm", over the firm list, parties
// (agents) matched by name and city and their numbers taken from the first firm that holds them.
// It only lists: nothing is queued or sent.
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;

// A row of the list before it is written.
struct SmsListRow {
    QString name, city, smsno, smsno2;
    qint64 bills = 0;
    Decimal bales, amount;
};

struct SmsListRun {
    QDate from, to;
    bool byAgent = false;
    const FirmList* firms = nullptr;    // "Mix Firm": every firm of the list
};
// The one statement of a firm (or of the working firm, `f` null): a row per party or agent with
// its numbers, bills, bales and Σnetamt; over firms also the firm's place in the list.
QString smsListSql(const SmsListRun& run, const Firm* f, int place);
// The rows in name and city order; false when the server refused (its words in `why`).
bool smsListRows(const SmsListRun& run, QVector<SmsListRow>* rows, QString* why);

class rpt_sms_tmp : public ReportScreen {
    Q_OBJECT
public:
    explicit rpt_sms_tmp(QWidget* parent = nullptr);
    QButtonGroup* wiseChoice() const { return m_wise; }
    xmlobj& report() { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    QButtonGroup* m_wise;
    xmlobj m_rep;
};

void registerSmsList();
