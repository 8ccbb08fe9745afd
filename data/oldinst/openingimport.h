#pragma once
// The import of one account's opening balance and opening bills from the data files of the
// older accounting installation: its accounts (mas.dbf) and agents (magent.dbf) in the master
// folder, its sales bills (msls.dbf), receipts (rcptab.dbf) and ledger amounts (mlgr.dbf) in
// the voucher folder. The master folder is BRELIKMASPATH, a folder separator and BRELIKMASCODE,
// the voucher folder OLDDPATH, a separator and OLDFCODE; each file name follows its folder's
// text directly ("C:\BR\M01" gives "C:/BR/M01mas.dbf"). A backslash in a setting is a folder
// separator.
#include "opening.h"
#include <QDate>
#include <QString>

// The five files, by the settings.
struct OldInstallFiles {
    QString mas, magent, msls, rcptab, mlgr;
};
OldInstallFiles oldInstallFiles();
// A file of a folder given by a path setting and a firm-code setting. An existing file whose
// name differs only in letter case (as the older installation's folders often hold) is taken.
QString oldInstallFile(const QString& pathSetting, const QString& codeSetting, const QString& file);

inline const QString kOldDataMissing = QStringLiteral("Please Check Data path & Data File");

// What the import of one account would write.
struct OpeningImportPlan {
    QVector<OpeningBill> bills;         // the due bills (debits) first, then the receipts (credits)
    std::optional<Decimal> opening;     // the old ledger's opening; none when mas.dbf lacks the code
};

// Works out the import of the account whose old code is `oldCode` as on `asOn`; agents are
// matched through magent.dbf's names to magt. Nothing (with kOldDataMissing or the reason in
// `error`) when a file is missing or unreadable.
std::optional<OpeningImportPlan> planOpeningImport(const OldInstallFiles& files, const QString& oldCode,
                                                   const QDate& asOn, QString* error = nullptr);

// The import of `account` (its mas.code) into `branch`: plans it and writes it in one
// transaction (replaceOpenings). Failures leave the openings as they were; `error` tells why
// (kOldDataMissing for the files).
OpeningResult importOpening(qint64 account, qint64 branch, const QDate& asOn);
