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
    // (nothing sent), the server refused the statement, or a keyed update matched no row.
    int qryresult = 0;
    QString sqlquery;   // the text built (and sent)
    QString error;      // why the build was refused
    bool ok() const { return qryresult >= 0; }
};

struct StatementProgram {
    enum Kind { Insert, Update };
    enum Flags : unsigned {
        EveryRow = 1,        // an update without a key: every row of the table
        ErrorUpdating = 2,   // a refusal by the server, when sent, shows "Error updating"
    };
    const char* name;
    const char* table;
    Kind kind;
    // Blank-separated columns in order; "COL" takes the value COL1, "COL=name" the value name.
    // "COL=~name" names a value no caller sets: an update then writes the column empty instead
    // of keeping its stored content.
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
    X(qry_tcblinsert) X(qry_tcblinbookins) X(qry_tcblinsert_agt) X(qry_zlgrinsert) X(qry_olgrinsert) X(qry_olgrinsertkept) \
    X(qry_tjllinsert) X(qry_trnunq) X(qry_zlgrdellog) X(qry_ztrnlog) \
    X(qry_tslshins) X(qry_topenhins) X(qry_tshihins) X(qry_twslhins) X(qry_twslhins_ffp) \
    X(qry_tpzrhins) X(qry_tslslinsert) X(qry_tdrnhins) \
    X(qry_topchins) X(qry_toprhins) X(qry_topclins) X(qry_toprlins) X(qry_masagmins) \
    X(qry_masagmupd) X(qry_masagtins) X(qry_masagtupd) X(qry_masagtgrpins) X(qry_masagtgrpupd) \
    X(qry_masagyins) X(qry_masagyupd) X(qry_masschins) X(qry_masschupd) X(qry_masmschins) \
    X(qry_masmschupd) X(qry_mastaxins) X(qry_mastaxupd) X(qry_masetaxins) X(qry_masetaxupd) \
    X(qry_masptermins) X(qry_masptermupd) X(qry_mastptins) X(qry_mastptupd) X(qry_masbrnchins) \
    X(qry_masbrnchupd) X(qry_masaccins) X(qry_masaccinbookins) X(qry_masbookins) \
    X(qry_masbooksalins) X(qry_masbookpurins) X(qry_masbookothins) X(qry_mtdlwrinsert) \
    X(qry_masprdins) X(qry_masprdupd) X(qry_mascprdins) X(qry_mascprdupd) X(qry_masgrpins) \
    X(qry_masgrpupd) X(qry_masmarkains) X(qry_masmarkaupd) X(qry_masclrins) X(qry_masclrupd) \
    X(qry_maschartins) X(qry_maschartupd) X(qry_maspackins) X(qry_maspackupd) X(qry_mascompins) \
    X(qry_mascompupd) X(qry_mascmpins) X(qry_mascmpupd) X(qry_mascontins) X(qry_mascontupd) \
    X(qry_masprocins) X(qry_masprocupd) X(qry_maschargins) X(qry_maschargupd) X(qry_masgdwnins) \
    X(qry_masgdwnupd) X(qry_masmstkstage_ins) X(qry_masmstkstage_upd) X(qry_masstampins) \
    X(qry_masstampupd) X(qry_mascbomhins) X(qry_mascbomhupd) X(qry_mascbomlins) \
    X(qry_mascbomlupd) X(qry_masfbomhins) X(qry_masfbomhupd) X(qry_masfbomlins) \
    X(qry_masfbomlupd) X(qry_masjbomhins) X(qry_masjbomhupd) X(qry_masjbomlins) \
    X(qry_masjbomlupd) X(qry_tpurhinsert) X(qry_tsodhinsert) X(qry_tprjhinsert) \
    X(qry_tpophinsert) X(qry_tpuchinsert) X(qry_tgduhinsert) X(qry_tgdihinsert) \
    X(qry_tgdrhinsert) X(qry_tpurlinsert) X(qry_tsodlinsert) X(qry_tprjlinsert) \
    X(qry_tpoplinsert) X(qry_tpuclinsert) X(qry_tgdulinsert) X(qry_tgdilinsert) \
    X(qry_tgdrlinsert) X(qry_tjcstkins) X(qry_tjcstklins) X(qry_tjgrptins) X(qry_tjgrptupd) \
    X(qry_tbslipins) X(qry_tbslipupd) \
    X(qry_tcbomhins) X(qry_tcbomhupd) X(qry_tcbomlins) X(qry_tcbomlupd) X(qry_tfbomhins) \
    X(qry_tfbomhupd) X(qry_tfbomlins) X(qry_tfbomlupd) X(qry_tfbomsins) X(qry_tjbomhins) \
    X(qry_tjbomhupd) X(qry_tjbomlins) X(qry_tjbomlupd) X(qry_tjbomsins) X(qry_tbbomhins) \
    X(qry_tbbomhupd) X(qry_tbbomlins) X(qry_tbbomlupd) X(qry_tbbomsins) X(qry_tprdcostupd) \
    X(qry_masaccsync) X(qry_maspayins) X(qry_masunitins) X(qry_masunitupd)

#define ZAV_DECLARE_PROGRAM(n) StmtResult n(const ValueBag& bag, const QString& runMode);
ZAV_STATEMENT_PROGRAMS(ZAV_DECLARE_PROGRAM)
#undef ZAV_DECLARE_PROGRAM
