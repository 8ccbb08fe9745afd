#pragma once
// The parameter file that the sign-in screens hand to the main program: a local table file under
// tempdata/ holding exactly one record. The launcher writes it with writeParamFile(); zavapp
// reads it once with readParamFile(), which deletes it.
#include "resultset.h"
#include <QDate>
#include <QString>
#include <QVector>

struct ParamRecord {
    QString PCompCode;      // company.code
    QString PCompDb;        // years.dbname
    int pCompMode = 1;      // listing mode of the companies the sign-in showed
    int pCmpType = 1;       // 1 Business, 2 Personal
    QString pUserCd;        // unames.code
    bool pDevMode = false;  // development mode
    QDate pDtBegFyr;        // first day of the working financial year
    QDate pDtEndFyr;        // last day of the working financial year
    QString pMenuCode;      // a menu id to run on its own; blank for a normal run
};

// The record's fields, in their order.
QVector<Column> paramColumns();

// Writes the record into a new uniquely named file under tempdata/ and returns its full path
// (empty on failure, with the reason in *error).
QString writeParamFile(const ParamRecord& rec, QString* error = nullptr);
// Writes the record into the given file (replacing it).
bool writeParamFile(const QString& path, const ParamRecord& rec, QString* error = nullptr);

// Reads the record. The file must lie directly under the program folder's tempdata/, belong to
// the user running the program and hold one record; the company code and database name come
// back trimmed and upper-cased. A file under tempdata/ is deleted once it has been looked at,
// read or not. False with a message text in *error when it cannot be used.
bool readParamFile(const QString& path, ParamRecord& rec, QString* error = nullptr);

// Message for a parameter file that cannot be used.
inline const QString kParamFileUnreadable =
    QStringLiteral("Unable to Read Company and Data, Can't Start Software (2) ");
