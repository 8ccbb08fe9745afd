#pragma once
// Companies and their financial years in the system database: the company code, the name of a
// company-year database, the insert of a new company with its first year, and the edit of a
// company. Database and table names that go into statements pass sqlIdent (sqltext.h).
#include "sqltext.h"
#include <QDate>
#include <QString>

// "COMP" and the id with at least five digits, zeros in front (12 gives COMP00012).
QString companyCode(qint64 id);
// Code, first day as YYYYMMDD, last day as YYYYMMDD and the year's id, joined.
QString yearDbName(const QString& code, const QDate& begin, const QDate& end, qint64 yearId);

struct CompanyInput {
    QString name;           // as typed; trimmed, capitals and cut to 80 on save
    QString scrname;        // display name, up to 50
    QString bkpnm;          // backup short name, letters only, up to 10
    int cmptype = 1;        // 1 Business, 2 Personal Accounts
    int softmode = 1;       // 1 Textile, 2 General-FMCG-Auto
};

// A backup short name is letters only (empty allowed).
bool isValidBackupName(const QString& bkpnm);

struct CompanyAdd {
    bool ok = false;
    qint64 id = 0;
    QString code;
    qint64 yearId = 0;
    QString dbname;
    QDate begin, end;
    QString error;          // the server's reason when a statement failed
};

// Writes the company row (listing mode `cmpmode`), its code, the first year (the financial
// year holding `today`) and the year's database name, in one transaction on `softcon`. The
// first failure rolls everything back; nothing is shown (the caller shows the error).
CompanyAdd addCompany(int softcon, const CompanyInput& in, int cmpmode, const QDate& today = QDate::currentDate());
// Changes name, type, display name and backup short name of the company `code`; its listing
// mode, base version, years and databases stay. False with the server's reason.
bool updateCompany(int softcon, const QString& code, const CompanyInput& in, QString* error = nullptr);
