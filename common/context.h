#pragma once
// The working context: the process-wide values every screen reads (connections, company,
// user, branch, year, version texts). Settings of the registry are not here.
#include <QDate>
#include <QString>
#include <QStringList>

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
    // Branch choice of a report menu, copied just before it opens a report screen:
    // 1 branch-wise (queries keep to rpt_branchcode), 2 all branches (code -99).
    int rpt_branchwise = 1;
    qlonglong rpt_branchcode = 0;
    QString rpt_branchname;
    // The unit a job-work stock report keeps to (0 the first unit, 1 the second), handed by a menu.
    int UnitFilter = 0;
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

    // ---- Start-up and the run (set from the parameter record and the system database) -------
    QString sysdbname = QStringLiteral("ZAVWEFTRA_1_1");   // the system database
    QString menu2run;           // a menu id to run on its own; blank for a normal run
    int compmode = 1;           // listing mode of the companies of this run (1 normal, 2 hidden)
    int compmodeorg = 1;        // compmode as it was when the environment was set up
    int cmptype = 1;            // company type: 1 Business, 2 Personal
    int cmpsoftmode = 1;        // software base: 1 Textile, 2 General-FMCG-Auto (trading mode)
    QString scrcompnm;          // the company's display name
    // Full paths of the connection containers of the system and the company connection.
    QString zavdbname;
    QString cmpdbname;
    QString version;            // "Weftra GST Ready "
    QString subver;             // the build version
    QString csetup = QStringLiteral("CSETUP.DBF");          // the appearance store's file
    // Defaults of the company (loaddefaults).
    QString debsch;             // debtor schedules: a comma and the id right-aligned in 10, each
    QString crdsch;             // creditor schedules, the same form
    QString masterdbname;       // company-year database that holds the order book
    QString mixcompcode;        // this company's firm code in the combined-report list
    QString lgrfirstdate;       // first ledger date as server date text; empty for an empty ledger
    QString defapolicyn;        // the active transit-insurance policy

    // ---- Working values that report and entry screens share ---------------------------------
    qint64 cdfrti = 0, cdlbr = 0, rstcode1 = 0, sctcode1 = 0, drsch = 0, crsch = 0;
    QString hdng, hdng1, hdng2, hdng3, hdng4, hdng5, hdng6;
    QString colhdng, colhdng3, colhdng4, frmto, dash;
    QStringList colidx{QString()}, colhdng1{QString()}, colhdng2{QString()};
    QStringList xmlrow1{QString()}, xmlrows1{QString()}, colhdngs1{QString()}, colhdngs2{QString()};
    QDate date1 = QDate::currentDate();     // report period
    QDate date2 = QDate::currentDate();
    QString cname, bn1, bn2;
    int pg = 0, ch1 = 0, ch2 = 0, skey = 0;
    QString bale1 = QString(10, u' ');
    QString bale2 = QString(10, u' ');
    bool fifo = false, view = false, htmlview = false, yn = false;
    QString choice, ext, unq1, w1, w2, w3, dbf, path, firms, prdcode, tbl_cum_bal;
    QString excelnextline = QStringLiteral("&#10;");        // line break inside a spreadsheet cell
    QString cpi12 = QStringLiteral("\x1bM");               // ESC/P 12 characters per inch
    QString cpi10 = QStringLiteral("\x1bP");               // ESC/P 10 characters per inch
    int word_pg_size = 7;       // A4 in the word processor's numbering
    int word_pg_orient = 0;     // portrait

    // ---- Fixed lists (filled by envset) -----------------------------------------------------
    QStringList gstyear;        // GST years the GST tools offer
    QString unitlist;           // kinds of process unit, a comma list
    QStringList arrewbuqc;      // e-way bill units: "NAME,UQC"
    QStringList exptypes;       // expense types of an account, entry n for number n
    QStringList invtypes;       // party invoice types, entry n for number n

    // Full path of a file beside the programs.
    QString progFile(const QString& name) const;
};

Context& ctx();
