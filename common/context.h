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
    // Company address lines and city, derived from the settings registry.
    QString compadd1;
    QString compadd2;
    QString compcity;
    QString usercd;
    QString uname;
    int utypesup = 0;           // 1 = supervisor
    QString authusercode;       // the user in whose name the current action runs
    // End of a supervisor's delete window in local-clock seconds since 1970; 0 when closed.
    qint64 time2delauth = 0;
    QString branchcode;
    // Whole-number text of the local-clock seconds since 1970, set by a screen just before it
    // saves; the statement programs write it into the audit time columns.
    QString timeStmp;
    QDate dtbegfyr;
    QDate dtendfyr;
    int busstype = 0;
    bool devmode = false;
    // File names of the table-structure and index catalogues, relative to progdir.
    QString smdata = QStringLiteral("smdata.str");
    QString smidx = QStringLiteral("smidx.str");
    QString prjbuildver;
    // Financial year that holds today's date (getCurFynYear); the working-dates screen changes it.
    QDate begcuryrdt;
    QDate endcuryrdt;
    // Report period as server date texts (DatesFromMonth).
    QString cdate1;
    QString cdate2;
    // Process names; a process type number is a position in this comma list.
    QString proclist = QStringLiteral("Jet,Jiger,Farmatex,Mercerise,Felt,Divo Dyeing,Divo Farmatex,"
                                      "Divo Mercerise,Divo Felt,Center,Scoring,Folding,Factory Building");
    // Folder of temporary files below the program folder.
    QString temppath = QStringLiteral("tempdata/");

    // Full path of a file beside the programs.
    QString progFile(const QString& name) const;
};

Context& ctx();
