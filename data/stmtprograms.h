#pragma once
// The statement programs: one declarative description per written table and kind (name,
// table, insert or update, ordered column/value-name pairs, key, flags), all rendered by the
// statement builder. A program either sends its statement on the company connection or, in
// the run mode "QueryBuilder", only builds it for a batch of the caller.
#include "valuebag.h"
#include <QString>
#include <QVector>

struct [[nodiscard]] StmtResult {
    // 1 when sent and accepted; 0 when only built; negative when the build was refused
    // (nothing sent) or the server refused the statement.
    int qryresult = 0;
    QString sqlquery;   // the text built (and sent)
    QString error;      // why the build was refused
    bool ok() const { return qryresult >= 0; }
};

struct StatementProgram {
    enum Kind { Insert, Update };
    enum Flags : unsigned { EveryRow = 1 };   // an update without a key: every row of the table
    const char* name;
    const char* table;
    Kind kind;
    // Blank-separated columns in order; "COL" takes the value COL1, "COL=name" the value name.
    const char* columns;
    const char* keyColumn;   // updates: where keyColumn = keyValue
    const char* keyValue;
    unsigned flags;
};

// The run mode that builds without sending.
inline const QString kQueryBuilder = QStringLiteral("QueryBuilder");

// Every program, in a fixed order.
const QVector<StatementProgram>& statementPrograms();
const StatementProgram* findStatementProgram(const QString& name);
// Its ordered (column, value name) pairs.
QVector<std::pair<QString, QString>> programColumns(const StatementProgram& p);

// Runs the program of that name (names compared without case).
StmtResult runStatementProgram(const QString& name, const ValueBag& bag, const QString& runMode);

#define ZAV_STATEMENT_PROGRAMS(X) \
    X(qry_psetupins) X(qry_psetupupd) \
    X(qry_tcblinsert) X(qry_tcblinbookins) X(qry_tcblinsert_agt) X(qry_zlgrinsert) X(qry_olgrinsert) \
    X(qry_tjllinsert) X(qry_trnunq) X(qry_zlgrdellog) X(qry_ztrnlog) \
    X(qry_tslshins) X(qry_topenhins) X(qry_tshihins) X(qry_twslhins) X(qry_twslhins_ffp) \
    X(qry_tpzrhins) X(qry_tslslinsert) X(qry_tdrnhins)

#define ZAV_DECLARE_PROGRAM(n) StmtResult n(const ValueBag& bag, const QString& runMode);
ZAV_STATEMENT_PROGRAMS(ZAV_DECLARE_PROGRAM)
#undef ZAV_DECLARE_PROGRAM
