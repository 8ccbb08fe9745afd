#include "env.h"
#include "capslock.h"
#include "context.h"
#include "resultset.h"
#include "version.h"
#include <QLocale>

void basicenv()
{
    local::allclose();
    // Dates show and read as day/month/year with four-digit years wherever the locale decides.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Text comparison ignoring trailing blanks, hidden deleted rows and shared local tables
    // are how the local engine always works (text columns are declared COLLATE RTRIM).
}

void envexlpara() {}

void envset()
{
    Context& c = ctx();
    basicenv();
    envexlpara();
    CapsLock::instance().setOn(true);

    c.gstyear = {QStringLiteral("2017-2018"), QStringLiteral("2018-2019"), QStringLiteral("2019-2020"),
                 QStringLiteral("2020-2021"), QStringLiteral("2021-2022")};
    c.proclist = QStringLiteral("Jet,Jiger,Farmatex,Mercerise,Felt,Divo Dyeing,Divo Farmatex,"
                                "Divo Mercerise,Divo Felt,Center,Scoring,Folding,Factory Building");
    c.unitlist = QStringLiteral("Dyeing,Farmatex,Mercerise,Felt,Scoring,Folding,Factory Building");
    c.word_pg_size = 7;
    c.word_pg_orient = 0;
    // Function keys type nothing of their own in this toolkit; screens bind them.

    // Working context.
    c.compmodeorg = c.compmode;
    c.compcn = -1;
    c.softcon = -1;
    c.compcode.clear();
    c.scrcompnm.clear();
    c.usercd.clear();
    c.uname.clear();
    c.authusercode.clear();
    c.utypesup = 0;
    c.begcuryrdt = QDate();
    c.endcuryrdt = QDate();
    c.masterdbname.clear();
    c.mixcompcode.clear();
    c.debsch.clear();
    c.crdsch.clear();
    c.version.clear();
    c.subver.clear();
    c.defapolicyn.clear();
    c.compdatabase.clear();
    c.compname.clear();
    c.branchcode = QStringLiteral("1");
    c.dtbegfyr = QDate::currentDate();
    c.dtendfyr = QDate::currentDate();
    c.lgrfirstdate.clear();
    c.time2delauth = 0;
    c.cdfrti = c.cdlbr = c.rstcode1 = c.sctcode1 = c.drsch = c.crsch = 0;
    for (QString* s : {&c.hdng, &c.hdng1, &c.hdng2, &c.hdng3, &c.hdng4, &c.hdng5, &c.hdng6,
                       &c.colhdng, &c.colhdng3, &c.colhdng4, &c.frmto, &c.dash})
        s->clear();
    for (QStringList* l : {&c.colidx, &c.colhdng1, &c.colhdng2, &c.xmlrow1, &c.xmlrows1,
                           &c.colhdngs1, &c.colhdngs2})
        *l = QStringList{QString()};
    c.date1 = QDate::currentDate();
    c.date2 = QDate::currentDate();
    c.cdate1.clear();
    c.cdate2.clear();
    c.cname.clear();
    c.bn1.clear();
    c.bn2.clear();
    c.pg = c.ch1 = c.ch2 = c.skey = 0;
    c.bale1 = QString(10, u' ');
    c.bale2 = QString(10, u' ');
    c.fifo = c.view = c.htmlview = c.yn = false;
    for (QString* s : {&c.choice, &c.ext, &c.unq1, &c.w1, &c.w2, &c.w3, &c.dbf, &c.path,
                       &c.firms, &c.prdcode, &c.tbl_cum_bal})
        s->clear();
    c.excelnextline = QStringLiteral("&#10;");

    c.prjbuildver = VersionResource::fileVersion();

    c.arrewbuqc = QStringList{
        "BAGS,BAG", "BALE,BAL", "BILLION OF UNITS,BOU", "BOTTLES,BTL", "BOX,BOX", "BUCKLES,BKL",
        "BUNCHES,BUN", "BUNDLES,BDL", "CANS,CAN", "CARTONS,CTN", "CENTI METERS,CMS",
        "CUBIC CENTIMETERS,CCM", "CUBIC FEET,CBM", "CUBIC METERS,CBM", "DOZENS,DOZ", "DRUMS,DRM",
        "GRAMMES,GMS", "GREAT GROSS,GGK", "GROSS,GRS", "GROSS YARDS,GYD", "HUNDRED KILOMETERS,OTH",
        "HUNDRED NUMBERS/UNITS,OTH", "KILO METERS,KME", "KILOGRAMS,KGS", "KILOLITRE,KLR",
        "KILOMETRE,KME", "LITRES,OTH", "METERS,MTR", "METRIC TON,OTH", "MILILITRE,MLT",
        "MILLI LITRES,MLT", "NUMBERS,NOS", "OTHERS,OTH", "PACKS,PAC", "PAIRS,PRS", "PIECES,PCS",
        "QUINTAL,QTL", "QUINTALS,QTL", "ROLLS,ROL", "SETS,SET", "SQUARE FEET,SQF",
        "SQUARE METERS,SQM", "SQUARE YARDS,SQY", "TABLETS,TBS", "TEN GROSS,TGM",
        "TEN NUMBERS/UNITS,OTH", "THOUSAND KILOMETERS,OTH", "THOUSAND LITRES,OTH", "THOUSANDS,THD",
        "TONNES,TON", "TUBES,TUB", "UNITS,UNT", "US GALLONS,UGS", "YARDS,YDS"};
    c.exptypes = QStringList{"01 Other", "02 Reverse Charge Liable",
                             "03 Reverse Charge Liable Non Refundable", "04 Nil Rated",
                             "05 NON GST", "06 Exempted", "07 GST PAID (PUR.BILL)"};
    c.invtypes = QStringList{"01 Regular", "02 SEZ with payments", "03 SEZ without payments",
                             "04 Deemed Export", "05 Without Pay", "06 With Pay"};
    c.cpi12 = QStringLiteral("\x1bM");
    c.cpi10 = QStringLiteral("\x1bP");
}

void softver()
{
    ctx().version = QStringLiteral("Weftra GST Ready ");
    ctx().subver = ctx().prjbuildver;
}
