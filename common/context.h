#pragma once
// The working context: the process-wide values every screen reads (connections, company,
// user, branch, year, version texts). Settings of the registry are not here.
#include <QDate>
#include <QString>

struct Context {
    // Folder of the programs and of the files beside them (data.dsn, smdata.str, ...).
    QString progdir;
    // Connection handles; -1 when closed.
    int compcn = -1;
    int softcon = -1;
    QString compcode;
    QString compdatabase;
    QString compname;
    QString usercd;
    QString uname;
    int utypesup = 0;           // 1 = supervisor
    QString authusercode;       // the user in whose name the current action runs
    QString branchcode;
    QDate dtbegfyr;
    QDate dtendfyr;
    int busstype = 0;
    bool devmode = false;
    // File names of the table-structure and index catalogues, relative to progdir.
    QString smdata = QStringLiteral("smdata.str");
    QString smidx = QStringLiteral("smidx.str");
    QString prjbuildver;

    // Full path of a file beside the programs.
    QString progFile(const QString& name) const;
};

Context& ctx();
