#pragma once
// Condensed ledgers: the ledger summary of one account (one line a month or a day between its
// opening and closing), the balances of an account in every firm of the firm list, and the
// entries of one ledger that share their vouchers with another. Amounts are credits above 0.
#include "decimal.h"
#include "firms.h"
#include "ledgerreader.h"
#include <QHash>
#include <QString>
#include <QVector>

class Connection;

// ---- the ledger summary ----

struct SummaryGroup {
    QString key;        // YYYYMM (monthly) or YYYYMMDD (daily)
    Decimal debit;      // positive
    Decimal credit;
};

struct LedgerSummary {
    Decimal opening;    // stored opening and the rows before From, of the rows up to To
    bool anyRow = false;            // a ledger row up to To, of any date
    QVector<SummaryGroup> groups;   // From to To, in key order
};

// The stored opening, the sum before From and the count of rows up to To over all sources.
QString summaryOpeningSql(const QVector<LedgerSource>& sources, const QString& from8, const QString& to8);
// The period's groups: one grouped SELECT a source, summed again over the sources.
QString summaryGroupsSql(const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, bool daily);
bool readLedgerSummary(Connection* c, const QVector<LedgerSource>& sources, const QString& from8, const QString& to8, bool daily,
                       LedgerSummary* out, QString* error);
// "Apr 2024" of a monthly key, dd/mm/yyyy of a daily one.
QString summaryGroupText(const QString& key);
// The closing line's wording by the type of the account's schedule, with its blanks.
QString ledgerClosingCaption(const QString& scheduleType);

// ---- balances across firms ----

// A firm of the list with its company's name; list rows without a company row are left out.
struct NamedFirm {
    Firm firm;
    QString name;
};
QString namedFirmsSql();
bool readNamedFirms(Connection* sys, QVector<NamedFirm>* out, QString* error);

struct FirmBalance {
    Decimal opening, debit, credit, closing;    // debit negative, as the rows hold it
    bool any() const { return !opening.isZero() || !closing.isZero() || !debit.isZero() || !credit.isZero(); }
};

// The match key of an account between firms: trimmed name, and city unless `withCity` is off
// (letter case ignored, as the server compares texts).
QString balanceKey(const QString& name, const QString& city, bool withCity);

// What one firm's grouped statement covers.
struct BalanceQuery {
    bool withCity = true;
    QString from8, to8;
    qint64 schedule = 0;        // the accounts of this schedule of the connection's own database
    QString name, city;         // or this one account (schedule 0)
    bool book = false;          // the one account is a cash or bank book's: its book rows, sign turned
};
// One grouped SELECT over the firm's database: key name, key city, opening part, sum before
// From, debits, credits, sum up to To, by key.
QString firmBalancesSql(const Firm& f, const BalanceQuery& q);
// The balances by key of every firm, in list order; false with "Firm <fcode>: " and the
// server's text.
bool readFirmBalances(Connection* c, const QVector<Firm>& firms, const BalanceQuery& q, QVector<QHash<QString, FirmBalance>>* out,
                      QString* error);

// ---- period figures of many accounts, by account id ----

// The accounts of the connection's own database whose figures are read, From to To: those of a
// schedule (`mas.id_msch`), or the ids given.
struct FigureQuery {
    QString from8, to8;
    qint64 schedule = 0;
    QVector<qint64> accounts;
    bool lastDate = false;      // each account's latest row of the period
    bool maximum = false;       // the greatest balance at a day's end
};
struct AccountFigures {
    Decimal opening;            // `tmas` of every branch and the rows before From
    Decimal debit, credit;      // the period's, both positive
    Decimal closing;
    Decimal maximum;            // with `maximum`: the opening or a greater day-end balance
    QString lastDate;           // with `lastDate`: YYYYMMDD; empty without a row in the period
    bool any() const { return !opening.isZero() || !closing.isZero() || !debit.isZero() || !credit.isZero(); }
};
// One grouped statement a figure family, each giving id and its values.
QString figureOpeningsSql(const FigureQuery& q);    // id, opening
QString figurePeriodSql(const FigureQuery& q);      // id, debits (negative), credits, latest date
QString figureMaximaSql(const FigureQuery& q);      // id, the greatest day-end sum of the period's rows
// Every account of the query that has a `tmas` row or a row up to To; the others are all zero.
bool readAccountFigures(Connection* c, const FigureQuery& q, QHash<qint64, AccountFigures>* out, QString* error);

// An account of the report and its lines (`partybal`): for each account, each firm in list
// order whose figures are not all zero.
struct BalanceAccount {
    QString name, city;
};
struct PartyBalance {
    QString firm, name, city;
    FirmBalance b;
};
// The accounts of a schedule of the connection's own database, and its name.
bool readScheduleAccounts(Connection* c, qint64 schedule, QVector<BalanceAccount>* out, QString* scheduleName, QString* error);
// The firm list (with company rows) read over `sys`, each firm's grouped statement, the lines;
// firm names cut to `firmWidth`. False with the reason.
bool gatherPartyBalances(Connection* c, Connection* sys, const BalanceQuery& q, const QVector<BalanceAccount>& accounts, int firmWidth,
                         QVector<PartyBalance>* out, QString* error);

// ---- entries between two ledgers ----

struct PairedEntry {
    QString date;       // YYYYMMDD
    qint64 uid = 0;
    qint64 book = 0;
    Decimal amt;
    QString desa;
};
// The entries of `second` in the vouchers where `first` has a row (journal vouchers paired
// through their lines), From to To, by date and uid.
QString pairedEntriesSql(qint64 first, qint64 second, const QString& from8, const QString& to8);
bool readPairedEntries(Connection* c, qint64 first, qint64 second, const QString& from8, const QString& to8, QVector<PairedEntry>* out,
                       QString* error);
