#pragma once
// The FIFO outstanding with ageing: every account of one schedule settled first in, first out
// from its ledger lines and opening balance, the open items with their days and ageing
// columns, and the accounts listed by the sign of their totals.
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QVector>

class Connection;

// One account of the schedule (maslst): its opening is the sum over the branches.
struct AgeAccount {
    qint64 id = 0;
    QString name, city;
    Decimal opbal;          // above zero a credit
    qint64 id_magt = 0;
    int crday = 0;
};

// One ledger line of an account (lgrlist), amount signed as on the server.
struct AgeLedgerLine {
    qint64 id_mas = 0;
    QString date;           // YYYYMMDD
    Decimal amt;
    QString bn;
    qint64 uid = 0;
    qint64 row = 0;         // the ledger row (euid); 0 for none
};

// One open item (outdata): an unpaid bill remainder above zero, an advance below zero.
struct AgeItem {
    qint64 id_mas = 0, id_magt = 0, uid = 0;
    QString bn, date, area, masname;
    Decimal amt, oamt;
    int oday = 0, crday = 0;
    Decimal ag[4];          // ag1, ag2, ag3, ago
    qint64 row = 0;         // the ledger row it comes from (euid); 0 for the opening
};

// What one run asks.
struct AgeingRun {
    bool rcvbl = true;      // debtors: bills are debits; creditors: credits
    QDate asOn;             // A: days are counted to it; creditors' bills after it are left out
    QDate payUpto;          // P (creditors): the ledger is read up to it; debtors read up to A
    int l1 = 30, l2 = 60, l3 = 90;
    int cityWidth = 20;     // the width of the city on the items
    QDate readLimit() const { return rcvbl ? asOn : payUpto; }
};

// The settlement of one account: `lines` are its ledger lines in reading order, `openingDate`
// dates its opening (YYYYMMDD). Bills first, in list order, then the advances.
QVector<AgeItem> due_fifo_gen(const AgeAccount& account, const QVector<AgeLedgerLine>& lines, const QString& openingDate,
                              const AgeingRun& run);
// Days and the ageing column of an item (the first test that holds wins).
int ageingColumn(int days, const AgeingRun& run);
void ageItem(AgeItem& item, const AgeingRun& run);

// Which accounts are listed by their total.
enum class AgeingOption { OnlyPayable, PayableAndExcess, AdvanceOnly };

// A listed account with its items (in date and bill-number order) and its sums; amounts and
// columns already multiplied by the option's sign factor.
struct AgeListed {
    QString name, city;
    QVector<AgeItem> items;
    Decimal amt, ag[4];
};
struct AgeListing {
    QVector<AgeListed> accounts;
    Decimal amt, ag[4];     // the grand totals of what is written
};
QVector<AgeListed> ageingAccounts(const QVector<AgeItem>& items);
AgeListing ageingListing(const QVector<AgeItem>& items, AgeingOption option);

// The statements of a run: the accounts of the schedule with their openings; the date of the
// first ledger line read (one row); what settling needs of the schedule's ledger lines (account,
// date, amount, voucher, row: no bill number, and in no order, so the server reads them from
// one index and sorts nothing); the bill numbers of the rows `rows` that stay open.
QString ageAccountsSql(qint64 schedule);
QString ageFirstLineSql(const AgeingRun& run);
QString ageLedgerSql(qint64 schedule, const AgeingRun& run);
QString ageBillNumbersSql(const QVector<qint64>& rows);
// Lines into reading order: lines of amount zero or more first, then date, voucher and row.
void ageReadingOrder(QVector<AgeLedgerLine>& lines);

// A run on the company connection: the open items of every account of the schedule, accounts
// by name. False with the server's words in `error`.
bool gatherFifoAgeing(Connection* c, qint64 schedule, const AgeingRun& run, QVector<AgeItem>* items, QString* error);
