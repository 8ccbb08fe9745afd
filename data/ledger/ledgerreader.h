#pragma once
// The ledger reader of the ledger reports: the ledger rows (`zlgr`) of some accounts of one or
// several company-year databases for a period, with the stored opening, the opening at the
// From date, the period's rows in one ordered read, each with its running balance worked out as
// it comes, the totals and the closing balance. Amounts are credits above 0.
#include "decimal.h"
#include <QHash>
#include <QString>
#include <QVector>

class Connection;
struct Firm;

// The accounts of one database whose rows the ledger gathers.
struct LedgerSource {
    QString database;           // empty: the connection's own database
    QString fcode;              // when set, each row's first narration line reads "<fcode>-..."
    QVector<qint64> accounts;
    bool storedOpening = true;  // its accounts' `mas.opbal` count in the stored opening
    bool branchOpenings = false; // the stored opening is `tmas.opbal` of every branch instead
};

// The order of a ledger's rows and of their running balance: by line (date, vn, entidx, uid,
// amount) or by amount within a voucher (date, vn, amount, the row's own id).
enum class LedgerOrder { ByLine, ByAmount };

struct LedgerLine {
    int source = 0;             // index of its LedgerSource
    QString date;               // YYYYMMDD
    qint64 vn = 0;
    int entidx = 0;
    qint64 uid = 0;
    qint64 euid = 0;            // the row's own id
    Decimal amt;
    Decimal balance;            // running balance after this row, in the order of the rows
    qint64 account = 0, book = 0;
    QString desa, desb, des3, des4, chqnar, bn, cd;
    Decimal disclgr;
};

struct Ledger {
    Decimal storedOpening;
    Decimal opening;            // at From
    Decimal debit, credit;      // the period's totals, both positive
    Decimal closing;
    QVector<LedgerLine> lines;  // in the read's LedgerOrder
    Decimal debitWithOpening() const { return opening.isNegative() ? debit - opening : debit; }
    Decimal creditWithOpening() const { return opening > Decimal() ? credit + opening : credit; }
};

// `db`.`table` of a source (the bare name for the connection's own database), and its accounts
// as an id list for IN (an id no table holds when there is none).
QString sourceTable(const LedgerSource& s, const QString& name);
QString accountIdList(const QVector<qint64>& ids);

// Reads the ledger of `sources` from `from8` to `to8` (YYYYMMDD texts compared as text) over
// `c`. False with the server's text; `out` is then left as it was.
bool readLedger(Connection* c, const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, Ledger* out,
                QString* error, LedgerOrder order = LedgerOrder::ByLine);

// Its statements, for the benchmark's bare run of the same server work.
QString ledgerOpeningSql(const QVector<LedgerSource>& sources, const QString& from8);
QString ledgerRowsSql(const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, LedgerOrder order = LedgerOrder::ByLine);
QStringList contraSqls(const QVector<qint64>& accounts, const QString& from8, const QString& to8);

// The sum of the ledger rows of `account` dated up to `upto8`, over `c`, rows also meeting
// `extraWhere` (SQL over zlgr's columns, built by the caller from checked values) when given.
// False (and 0) when the server refused it.
Decimal ledgerSumUpTo(Connection* c, qint64 account, const QString& upto8, const QString& extraWhere = {}, bool* ok = nullptr);

// Mix Firm: the accounts of each firm whose trimmed name and city equal `name` and `city`, one
// source a firm in list order, each database's ledger checked readable too. False with
// "Firm <fcode>: " and the server's text.
bool matchFirmAccounts(Connection* c, const QVector<Firm>& firms, const QString& name, const QString& city,
                       QVector<LedgerSource>* out, QString* error);

// The contra account's name of each line of the connection's own database, by its book's rule:
// one join a voucher kind over the rows of `accounts` in the period. `ledgerAccount` is the
// account whose ledger it is; 0: each line's own account (the lines of several ledgers). Lines of other sources, `ownSource` aside, get an empty name.
bool contraAccounts(Connection* c, qint64 ledgerAccount, int ownSource, const QVector<qint64>& accounts, const QString& from8,
                    const QString& to8, const QVector<LedgerLine>& lines, QVector<QString>* names, QString* error);

// Of `accounts`, those that have a credit or a debit among their rows dated up to `upto8`: one
// grouped query.
bool accountsWithEntries(Connection* c, const QVector<qint64>& accounts, const QString& upto8, QSet<qint64>* out, QString* error);

// The ledgers of a run of accounts of the connection's own database (the ledger print): one
// grouped statement for the rows before From (a row without a date among them), one for the
// period's rows ordered by account, date, vn, entidx, uid and amount. Rows after To are never
// read; a From after To leaves every row up to To before From.
struct LedgerPage {
    QHash<qint64, Decimal> before;                 // the sum of the rows before From, by account
    QHash<qint64, QVector<LedgerLine>> lines;      // the period's rows, by account (balance unset)
};
QString ledgerPageBeforeSql(const QVector<qint64>& accounts, const QString& from8, const QString& to8);
QString ledgerPageRowsSql(const QVector<qint64>& accounts, const QString& from8, const QString& to8);
bool readLedgerPage(Connection* c, const QVector<qint64>& accounts, const QString& from8, const QString& to8, LedgerPage* out,
                    QString* error);
