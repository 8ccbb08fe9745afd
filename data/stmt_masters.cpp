// Statement programs of the masters: accounts, agents, books, schedules, taxes, transporters,
// branches and TDS certificates, then products and stock masters. Masters with an audit trail
// write the adding or editing user and the time stamp themselves.
#include "stmtparts.h"

namespace {

using PKind = StatementProgram::Kind;

// The kind field, not the name, decides the statement: qry_masaccins, qry_masbooksalins,
// qry_masbookpurins and qry_masbookothins end in "ins" but are updates and need their key pair. In
// audited pairs the insert lists ID_UADD and UADDTIME, the update ID_UEDIT and UEDITTIME, so an
// edit does not overwrite who added the row. One parameter may feed two columns: sch1 fills
// ID_ASCH and ID_MSCH in qry_masaccinbookins. The three book updates write the same table with
// different column sets, so a new mbook column must be added to each one that should save it. Keep
// the blank ending each literal, as the pieces are joined directly.
const StatementProgram kMasterRows[] = {
    {"qry_masagmins", "magm", PKind::Insert,
         "CRLIMIT ID_UADD=AuthUserCode ISLIMIT LIMITDAYS LIMITINDAY LMTVALID NAME UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masagmupd", "magm", PKind::Update,
         "CRLIMIT ID_UEDIT=AuthUserCode ISLIMIT LIMITDAYS LIMITINDAY LMTVALID NAME UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masagtins", "magt", PKind::Insert,
         "ADD1 ADD2 ADD3 CITY COMM CON_PRSN DISCT EMAIL ID_MAGTGRP ID_MAS ID_UADD=AuthUserCode "
         "LOCKSALES NAME PAN PHONE PHONE2 PIN PSTATE SHRTNM SMAN SMSNO SMSNO2 TIK TRDISC "
         "UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masagtupd", "magt", PKind::Update,
         "ADD1 ADD2 ADD3 CITY COMM CON_PRSN DISCT EMAIL ID_MAGTGRP ID_MAS ID_UEDIT=AuthUserCode "
         "LOCKSALES NAME PAN PHONE PHONE2 PIN PSTATE SHRTNM SMAN SMSNO SMSNO2 TIK TRDISC "
         "UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masagtgrpins", "magtgrp", PKind::Insert,
         "ADD1 ADD2 CITY COMM ID_UADD=AuthUserCode NAME PAN PHONE PHONE2 SHRTNM UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masagtgrpupd", "magtgrp", PKind::Update,
         "ADD1 ADD2 CITY COMM ID_UEDIT=AuthUserCode NAME PAN PHONE PHONE2 SHRTNM UEDITTIME=timeStmp ",
     "id", "id1", 0},
    // The agency master keeps the audit pair as every master does.
    {"qry_masagyins", "magy", PKind::Insert,
         "AGCODE ID_UADD=AuthUserCode NAME SHRTNM UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masagyupd", "magy", PKind::Update,
         "AGCODE ID_UEDIT=AuthUserCode NAME SHRTNM UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masschins", "msch", PKind::Insert,
         "ALTID ALTNAME ANEX CLBAL ID_MMSCH ID_UADD=AuthUserCode NAME ORD SCHTYPE SUBTYPE TBAL1 TBAL2 "
         "TBAL3 TDSALERT TIK TYPE UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masschupd", "msch", PKind::Update,
         "ALTID ALTNAME ANEX CLBAL ID_MMSCH ID_UEDIT=AuthUserCode NAME ORD SCHTYPE SUBTYPE TBAL1 "
         "TBAL2 TBAL3 TDSALERT TIK TYPE UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masmschins", "mmsch", PKind::Insert,
         "ALTID ALTNAME ANEX CLBAL NAME ORD SCHTYPE SUBTYPE TBAL1 TBAL2 TBAL3 TIK TYPE ",
     nullptr, nullptr, 0},
    {"qry_masmschupd", "mmsch", PKind::Update,
         "ALTID ALTNAME ANEX CLBAL NAME ORD SCHTYPE SUBTYPE TBAL1 TBAL2 TBAL3 TIK TYPE ",
     "id", "id1", 0},
    {"qry_mastaxins", "mstcat", PKind::Insert,
         "APPCLST=x_APPCLST1 CESSAC=x_CESSAC1 CLSTOCK=x_CLSTOCK1 CST CSTAMT=x_CSTAMT1 CSTLST "
         "ECESS=x_ECESS1 EXDAC=x_EXDAC1 EXDRATE=x_EXDRATE1 FTYPE GPPER=x_GPPER1 ID_MASC ID_MASCGST "
         "ID_MASIGST ID_MASO ID_MASP ID_MASPR ID_MASR ID_MASS ID_MASSGST ID_MAST ID_UADD=AuthUserCode "
         "NAME OPSTOCK=x_OPSTOCK1 OTEXP=x_OTEXP1 PURC=x_PURC1 PURCR=x_PURCR1 PURSAL REMARK=x_REMARK1 "
         "ROF=x_ROF1 SALE=x_SALE1 SALER=x_SALER1 SCST SCSTAMT=x_SCSTAMT1 SHRTNAME STRATE "
         "SURCH=x_SURCH1 SURCHAC=x_SURCHAC1 TADDLESS=x_TADDLESS1 TAMT=x_TAMT1 TCESSAMT=x_TCESSAMT1 "
         "TDISC=x_TDISC1 TEXDAMT=x_TEXDAMT1 TSCST=x_TSCST1 TSTAMT=x_TSTAMT1 TSTAMTON=x_TSTAMTON1 "
         "TSURCHAMT=x_TSURCHAMT1 UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_mastaxupd", "mstcat", PKind::Update,
         "APPCLST=x_APPCLST1 CESSAC=x_CESSAC1 CLSTOCK=x_CLSTOCK1 CST CSTAMT=x_CSTAMT1 CSTLST "
         "ECESS=x_ECESS1 EXDAC=x_EXDAC1 EXDRATE=x_EXDRATE1 FTYPE GPPER=x_GPPER1 ID_MASC ID_MASCGST "
         "ID_MASIGST ID_MASO ID_MASP ID_MASPR ID_MASR ID_MASS ID_MASSGST ID_MAST "
         "ID_UEDIT=AuthUserCode NAME OPSTOCK=x_OPSTOCK1 OTEXP=x_OTEXP1 PURC=x_PURC1 PURCR=x_PURCR1 "
         "PURSAL REMARK=x_REMARK1 ROF=x_ROF1 SALE=x_SALE1 SALER=x_SALER1 SCST SCSTAMT=x_SCSTAMT1 "
         "SHRTNAME STRATE SURCH=x_SURCH1 SURCHAC=x_SURCHAC1 TADDLESS=x_TADDLESS1 TAMT=x_TAMT1 "
         "TCESSAMT=x_TCESSAMT1 TDISC=x_TDISC1 TEXDAMT=x_TEXDAMT1 TSCST=x_TSCST1 TSTAMT=x_TSTAMT1 "
         "TSTAMTON=x_TSTAMTON1 TSURCHAMT=x_TSURCHAMT1 UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masetaxins", "metax", PKind::Insert,
         "ID_MAS NAME RATE ",
     nullptr, nullptr, 0},
    {"qry_masetaxupd", "metax", PKind::Update,
         "ID_MAS NAME RATE ",
     "id", "id1", 0},
    {"qry_masptermins", "mpterm", PKind::Insert,
         "CDPRCNT CRDAY ID_UADD=AuthUserCode NAME UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masptermupd", "mpterm", PKind::Update,
         "CDPRCNT CRDAY ID_UEDIT=AuthUserCode NAME UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_mastptins", "mtpt", PKind::Insert,
         "ADD1 ADD2 ADD3 CITY CON_PRSN ECESS GSTIN HCESS ID_UADD=AuthUserCode IGININS ISINCDISP "
         "ISTPTCOPY NAME PHONE1 PHONE2 STX TPTMODE UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_mastptupd", "mtpt", PKind::Update,
         "ADD1 ADD2 ADD3 CITY CON_PRSN ECESS GSTIN HCESS ID_UEDIT=AuthUserCode IGININS ISINCDISP "
         "ISTPTCOPY NAME PHONE1 PHONE2 STX TPTMODE UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masbrnchins", "mbrnch", PKind::Insert,
         "ID_UNDER NAME ",
     nullptr, nullptr, 0},
    {"qry_masbrnchupd", "mbrnch", PKind::Update,
         "ID_UNDER NAME ",
     "id", "id1", 0},
    // The account screen's fill of its skeleton row and every account edit. Its columns that a
    // caller does not supply (depreciation rates, ledger folio, ...) keep what is stored.
    {"qry_masaccins", "mas", PKind::Update,
         "AADHAR ADD1 ADD2 ADD3 AGTBILL AGTCOMM ATYPE BADD BANK BRANCH CITY CLBAL CON_PRSN COSTACS "
         "COURIER CRDAY CRLIMIT CSTNO DAYSLMT DEPAMOUNT DEPRT DEPRT1 DISCT DLNO1 DTFIRST ECOMM EMAIL "
         "EXPTYPE FELTAC FOLIO FOLIO_A GSTCOMP GSTDATE GSTIN GSTREVERSE ID ID_ASCH ID_MAGM ID_MAGT "
         "ID_MCMPNY ID_MCOURIER ID_MSCH ID_MTPT IFSC IGININS IGLGRPRN IGNORETPT IG_SMS INACTIVE "
         "INC_PR_DAY INTRATE INVDISC INVTYPE ISFOLDING ISMILLAC ISPACKDTL ISSEPLR IS_SALARY ITO KMS "
         "LASTORDNO LFNO LIMITDAYS LIMITINDAY LMTVALID LOCK LOCKINC NAME OTHNO OUTOFSTAT OUTVW PAN "
         "PCONTR PFX PHONE1 PHONE2 PHONE3 PHONE4 PHONE5 PIN PLOCK PRNTNAME PSTATE REFADD1 REFADD2 "
         "REFERANCE REFPHNO RSTNO SADD1 SADD2 SADD3 SCITY SDISCT SHIPAC SMSNO SMSNO2 SPHONE1 SPHONE2 "
         "SPIN STATION STDCODE TAMT TDSJOB TDSJOBDATE TDSJOBLWR TIK TOURN_PR TPTPERC TRANS TRDISC "
         "VATDEALER ",
     "ID", "ID1", 0},
    {"qry_masaccinbookins", "mas", PKind::Insert,
         "ADD1 ADD2 ADD3 AGTBILL ATYPE BADD BANK CITY=city2 CLBAL CODE=mascd CON_PRSN COSTACS COURIER "
         "CRDAY CRLIMIT CSTNO DAYSLMT DEPAMOUNT DEPRT DEPRT1 DISCT DLNO1 DTFIRST EMAIL FELTAC FOLIO "
         "FOLIO_A F_ASCH GSTIN ID_ASCH=sch1 ID_MAGM ID_MAGT ID_MBOOK ID_MCMPNY ID_MPTERM ID_MSCH=sch1 "
         "ID_MTPT IGININS IG_SMS INTRATE ISFOLDING ISPACKDTL ISSEPLR IS_SALARY ITO LASTORDNO LFNO "
         "LIMITDAYS LIMITINDAY LMTVALID LOCK NAME=name2 OLDCODE OPBAL OUTOFSTAT OUTVW PAN PCONTR PFX "
         "PHONE1 PHONE2 PIN PSTATE REFADD1 REFADD2 REFERANCE REFPHNO RSTNO SMSNO STATION TAMT TIK "
         "TPTPERC TRANS VATDEALER ",
     nullptr, nullptr, 0},
    {"qry_masbookins", "mbook", PKind::Insert,
         "BKTYPE=x_BKTYPE1 BOOK CHPSNO=x_CHPSNO1 CHTOINVTYP CITY=x_CITY1 CMNL=x_CMNL1 CSCR=x_CSCR1 "
         "DUPCHL FILENAME=x_FILENAME1 HTMLOUTPUT ID_MAS=x_ID_MAS1 ID_MBRNCH=x_ID_MBRNCH1 "
         "ID_MSCH=x_ID_MSCH1 ID_UADD=AuthUserCode IGININS=x_IGININS1 INACTIVE INVRATE=x_INVRATE1 "
         "INVTYPE=x_INVTYPE1 ITEMLMT=x_ITEMLMT1 L_VN=x_L_VN1 NAME NOTPOST=x_NOTPOST1 OPBAL=x_OPBAL1 "
         "PAGELN=x_PAGELN1 PRDMFG=x_PRDMFG1 RETBUS=x_RETBUS1 ROF=x_ROF1 SERIES=x_SERIES1 "
         "SHRTNM=x_SHRTNM1 TAMTA=x_TAMTA1 TAMTB=x_TAMTB1 TIK=x_TIK1 TITLE=x_TITLE1 TYPE "
         "UADDTIME=timeStmp UNQ=x_UNQ1 ",
     nullptr, nullptr, 0},
    {"qry_masbooksalins", "mbook", PKind::Update,
         "BKTYPE BOOKLOCK CHALLANSEL CHTOINVTYP COLORSTOCK COMPSALE CSCR DUPCHL FILENAME GSTBOOK "
         "HTMLOUTPUT HTMLSLIP ID_MAS IGININS INACTIVE INVPRINTNO INVTYPE ISOPEN ITEMLMT MAILFORMAT "
         "NAME NEWPOSTING NONGST NOTPOST RETBUS ROF SERIES SIPFILENM=SIPFILENAME1 SIPTYPE TPTFILENM "
         "TPTTYPE ",
     "id", "id1", 0},
    {"qry_masbookpurins", "mbook", PKind::Update,
         "BKTYPE BOOKLOCK CHALLANSEL=CHALLANSELE1 COMPSALE CSCR FINPUR GSTBOOK GSTREV INACTIVE "
         "ISMAKEASK NAME NEWPOSTING NONGST NOTPOST OTHMACHNM PRDMFG RETBUS SERIES SIPFILENM SIPTYPE ",
     "id", "id1", 0},
    {"qry_masbookothins", "mbook", PKind::Update,
         "BKTYPE BOOK BOOKLOCK CMNL CSCR FILENAME HTMLOUTPUT IGININS INACTIVE INVTYPE MAILFORMAT NAME "
         "NEWPOSTING NONGST SERIES SIPFILENM=SIPFILENAME1 SIPTYPE ",
     "id", "id1", 0},
    {"qry_mtdlwrinsert", "mtdlwr", PKind::Insert,
         "CERTNO DATEFROM DATEUPTO EDUCESS ID_MAS ID_MTDSNT LWRLMT LWRTYPE SEDUCESS TDSRATE ",
     nullptr, nullptr, 0},
    // Refresh of an account from the same party of the master company: its addresses, contacts,
    // tax numbers, bank, credit and limit details. The caller hands the current company's own
    // links (agent, group, transporter, schedules); balances, folios, depreciation and the
    // links to this company's other masters are this company's own and are not written.
    {"qry_masaccsync", "mas", PKind::Update,
         "AADHAR ADD1 ADD2 ADD3 ATYPE BADD BANK BRANCH CON_PRSN CRDAY CRLIMIT CSTNO DISCT DLNO1 ECOMM "
         "EMAIL GSTCOMP GSTDATE GSTIN GSTREVERSE ID_ASCH ID_MAGM ID_MAGT ID_MSCH ID_MTPT IFSC INTRATE "
         "ITO KMS LIMITDAYS LIMITINDAY LMTVALID OTHNO PAN PHONE1 PHONE2 PHONE3 PHONE4 PHONE5 PIN "
         "PRNTNAME PSTATE REFADD1 REFADD2 REFERANCE REFPHNO RSTNO SADD1 SADD2 SADD3 SCITY SDISCT "
         "SMSNO SMSNO2 SPHONE1 SPHONE2 SPIN STATION STDCODE TDSJOB TDSJOBDATE TDSJOBLWR TRDISC "
         "VATDEALER ",
     "id", "id1", 0},
    // The payroll row of a salary account, keyed to the account by ID_MAS.
    {"qry_maspayins", "maspay", PKind::Insert,
         "BASIC ID_MAS=code21 IS_ESI IS_PF LEAVEPAY PFTAX=PfTax1 RESIGNED SUNDAY ",
     nullptr, nullptr, 0},
    {"qry_masprdins", "mprd", PKind::Insert,
         "ACUT BOXCAPTION BOXQTY BXNM BXPK COMM CUT DOZMETER EWBUQC FALLCUT FRESSEC GREYDESC GYQLT "
         "HSNCODE ICODE ID_MCMPNY ID_MCONT ID_MGRP ID_MSTCAT ID_UADD=AuthUserCode IGNORECUT ISBATCH "
         "ISFALL ISLESSMTR ISSAREE LESSMTR LOCATION MINSTK MRP MWEIGHT NAME ORDFCTR PACK PCSDOZ PRATE "
         "PRICE PRICEON PURON QTY SALEON SRATE STKON STRPNM STRPPK TAMT TIK TRNTYPE UADDTIME=timeStmp "
         "UNITQTY VATPRICE WCESSRT WCESSRTON ",
     nullptr, nullptr, 0},
    {"qry_masprdupd", "mprd", PKind::Update,
         "ACUT BOXCAPTION BOXQTY BXNM BXPK COMM CUT DOZMETER EWBUQC FALLCUT FRESSEC GREYDESC GYQLT "
         "HSNCODE ICODE ID_MCMPNY ID_MCONT ID_MGRP ID_MSTCAT ID_UEDIT=AuthUserCode IGNORECUT ISBATCH "
         "ISFALL ISLESSMTR ISSAREE LESSMTR LOCATION MINSTK MRP MWEIGHT NAME ORDFCTR PACK PCSDOZ PRATE "
         "PRICE PRICEON PURON QTY SALEON SRATE STKON STRPNM STRPPK TAMT TIK TRNTYPE "
         "UEDITTIME=timeStmp UNITQTY VATPRICE WCESSRT WCESSRTON ",
     "id", "id1", 0},
    {"qry_mascprdins", "mcprd", PKind::Insert,
         "COMMDES COMMLIST COST_PCSKG HSNCODE ICODE ID_MCMPNY ID_MGRP ID_MSTCAT ID_UADD=AuthUserCode "
         "MINSTK NAME OLDCODE PACK PRICE PRICEON PTYPE PURPOSE QTY STRPPK TAMT TIK UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_mascprdupd", "mcprd", PKind::Update,
         "COMMDES COMMLIST COST_PCSKG HSNCODE ICODE ID_MCMPNY ID_MGRP ID_MSTCAT ID_UEDIT=AuthUserCode "
         "MINSTK NAME OLDCODE PACK PRICE PRICEON PTYPE PURPOSE QTY STRPPK TAMT TIK UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masgrpins", "mgrp", PKind::Insert,
         "HSNCODE ID_UADD=AuthUserCode NAME SDESC SHORTAGE SHRTNM STKUPD UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masgrpupd", "mgrp", PKind::Update,
         "HSNCODE ID_UEDIT=AuthUserCode NAME SDESC SHORTAGE SHRTNM STKUPD UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masmarkains", "mmarka", PKind::Insert,
         "ACUT GRATE ID_MPRD ID_UADD=AuthUserCode MWEIGHT NAME PRICE PRICEON UADDTIME=timeStmp "
         "WCESSRT WCESSRTON ",
     nullptr, nullptr, 0},
    {"qry_masmarkaupd", "mmarka", PKind::Update,
         "ACUT GRATE ID_MPRD ID_UEDIT=AuthUserCode MWEIGHT NAME PRICE PRICEON UEDITTIME=timeStmp "
         "WCESSRT WCESSRTON ",
     "id", "id1", 0},
    {"qry_masclrins", "mclr", PKind::Insert,
         "CLRCODE ID_MCHART NAME SHADE ",
     nullptr, nullptr, 0},
    {"qry_masclrupd", "mclr", PKind::Update,
         "CLRCODE ID_MCHART NAME SHADE ",
     "id", "id1", 0},
    {"qry_maschartins", "mchart", PKind::Insert,
         "ID_UADD=AuthUserCode NAME UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_maschartupd", "mchart", PKind::Update,
         "ID_UEDIT=AuthUserCode NAME UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_maspackins", "mpack", PKind::Insert,
         "ARATE ID_UADD=AuthUserCode JOBGRP NAME RATE UADDTIME=timeStmp WCESS ",
     nullptr, nullptr, 0},
    {"qry_maspackupd", "mpack", PKind::Update,
         "ARATE ID_UEDIT=AuthUserCode JOBGRP NAME RATE UEDITTIME=timeStmp WCESS ",
     "id", "id1", 0},
    {"qry_mascompins", "mcompi", PKind::Insert,
         "ID_UADD=AuthUserCode NAME PPCS_FRM PPCS_TO TPCS_FRM TPCS_TO UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_mascompupd", "mcompi", PKind::Update,
         "ID_UEDIT=AuthUserCode NAME PPCS_FRM PPCS_TO TPCS_FRM TPCS_TO UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_mascmpins", "mcmpny", PKind::Insert,
         "ID_UADD=AuthUserCode ININV NAME UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_mascmpupd", "mcmpny", PKind::Update,
         "ID_UEDIT=AuthUserCode ININV NAME UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_mascontins", "mcont", PKind::Insert,
         "ADD1 ADD2 CITY ID_UADD=AuthUserCode NAME PHONE PHONE2 SHRTNM UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_mascontupd", "mcont", PKind::Update,
         "ADD1 ADD2 CITY ID_UEDIT=AuthUserCode NAME PHONE PHONE2 SHRTNM UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masprocins", "mproc", PKind::Insert,
         "ID_MUNIT ID_UADD=AuthUserCode NAME NO PTYPE UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masprocupd", "mproc", PKind::Update,
         "ID_MUNIT ID_UEDIT=AuthUserCode NAME NO PTYPE UEDITTIME=timeStmp ",
     "ID", "ID1", 0},
    {"qry_masunitins", "munit", PKind::Insert,
         "CARDPRNSTYLE FILENAME ID_UADD=AuthUserCode ISUNITREG NAME PRNTYPE UADDTIME=timeStmp UNITCH "
         "UTYPE ",
     nullptr, nullptr, 0},
    {"qry_masunitupd", "munit", PKind::Update,
         "CARDPRNSTYLE FILENAME ID_UEDIT=AuthUserCode ISUNITREG NAME PRNTYPE UEDITTIME=timeStmp UNITCH "
         "UTYPE ",
     "id", "id1", 0},
    {"qry_maschargins", "mcharg", PKind::Insert,
         "ID_UADD=AuthUserCode NAME RATE UADDTIME=timeStmp WCESS ",
     nullptr, nullptr, 0},
    {"qry_maschargupd", "mcharg", PKind::Update,
         "ID_UEDIT=AuthUserCode NAME RATE UEDITTIME=timeStmp WCESS ",
     "id", "id1", 0},
    {"qry_masgdwnins", "mgdwn", PKind::Insert,
         "ID_UADD=AuthUserCode ISFOLDING NAME UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masgdwnupd", "mgdwn", PKind::Update,
         "ID_UEDIT=AuthUserCode ISFOLDING NAME UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masmstkstage_ins", "mstkstag", PKind::Insert,
         "ID_UADD=AuthUserCode INWARD ISBATCHWISE NAME STAGE STNAME UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_masmstkstage_upd", "mstkstag", PKind::Update,
         "ID_UEDIT=AuthUserCode INWARD ISBATCHWISE NAME STAGE STNAME UEDITTIME=timeStmp ",
     "id", "id1", 0},
    {"qry_masstampins", "mstamp", PKind::Insert,
         "FRMNO ID_MAS ID_MPACK ID_MPRD MNO REMARK STAMP ",
     nullptr, nullptr, 0},
    {"qry_masstampupd", "mstamp", PKind::Update,
         "FRMNO ID_MAS ID_MPACK ID_MPRD MNO REMARK STAMP ",
     "id", "id1", 0},
    // The reminders of the main window's schedule lists.
    {"qry_tschdins", "tschd", PKind::Insert,
         "BEFORED EDATE NEXTD SDATE SMSG ",
     nullptr, nullptr, 0},
    {"qry_tschdupd", "tschd", PKind::Update,
         "BEFORED EDATE NEXTD SDATE SMSG ",
     "id", "id1", 0},
};

} // namespace

// Hands out the master rows in table order as an address and a count. std::size works here because
// kMasterRows is still an array at this point; it would not compile on a plain pointer, so the
// count cannot silently become wrong if the declaration changes. The rows stay in static storage
// and are not built anew for a call, so repeated calls refer to the same programs. Since the table
// itself is hidden in the unnamed namespace, a program added to it becomes reachable through this
// function alone.
StatementProgramRows masterStatementPrograms() { return {kMasterRows, std::size(kMasterRows)}; }
