// Statement programs of the recipe masters and of the costing batches with their cost summaries.
#include "stmtparts.h"

namespace {

using PKind = StatementProgram::Kind;
// The bit carried by the last field of a row. Among the costing rows only qry_tbbomsins sets it,
// the others hold 0, so that insert is the one statement here that departs from the default
// treatment. The constant takes its value from StatementProgram and therefore follows a change
// made there. The short name is needed because the table's initialisers stand at namespace scope,
// where a member of StatementProgram has to be qualified.
constexpr unsigned ErrorUpdating = StatementProgram::ErrorUpdating;

// Each row gives the program name, the table, the kind, the columns, the key column with its
// parameter, and the flags. An entry such as QTY=x_QTY1 takes its value from a parameter of
// another name. Inserts carry nullptr for both key fields. Header updates are keyed by uid and
// line updates by euid, because a line's UID is one of the values it writes. Adjacent literals
// join without a separator, so the blank closing each piece matters: without it "THAN " and
// "UADDTIME=timeStmp" in qry_masjbomhins would become the single entry THANUADDTIME=timeStmp.
// Updates of mcbomh and mfbomh do not list QTY, unlike their inserts.
const StatementProgram kCostingRows[] = {
    {"qry_mascbomhins", "mcbomh", PKind::Insert,
         "DATE EDATE ID_MCPRD QTY ",
     nullptr, nullptr, 0},
    {"qry_mascbomhupd", "mcbomh", PKind::Update,
         "DATE EDATE ID_MCPRD ",
     "uid", "uid1", 0},
    {"qry_mascbomlins", "mcboml", PKind::Insert,
         "AMT DATE EDATE ID_MCPRD PTYPE QTY RATE TYPE UID ",
     nullptr, nullptr, 0},
    {"qry_mascbomlupd", "mcboml", PKind::Update,
         "AMT DATE EDATE ID_MCPRD PTYPE QTY RATE TYPE UID ",
     "euid", "euid1", 0},
    {"qry_masfbomhins", "mfbomh", PKind::Insert,
         "ACUT AMETER DATE EDATE ID_MMARKA ID_MPRD MWEIGHT QTY THAN WEIGHT ",
     nullptr, nullptr, 0},
    {"qry_masfbomhupd", "mfbomh", PKind::Update,
         "ACUT AMETER DATE EDATE ID_MMARKA ID_MPRD MWEIGHT THAN WEIGHT ",
     "uid", "uid1", 0},
    {"qry_masfbomlins", "mfboml", PKind::Insert,
         "AMT DATE EDATE UID ID_MCPRD PTYPE QTY RATE TYPE ",
     nullptr, nullptr, 0},
    {"qry_masfbomlupd", "mfboml", PKind::Update,
         "AMT DATE EDATE UID ID_MCPRD PTYPE QTY RATE TYPE ",
     "euid", "euid1", 0},
    {"qry_masjbomhins", "mjbomh", PKind::Insert,
         "ACUT AMETER BATCHNO DATE DESC EDATE ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_UADD=AuthUserCode MWEIGHT THAN "
         "UADDTIME=timeStmp WEIGHT ",
     nullptr, nullptr, 0},
    {"qry_masjbomhupd", "mjbomh", PKind::Update,
         "ACUT AMETER BATCHNO DATE DESC EDATE ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_UEDIT=AuthUserCode MWEIGHT THAN "
         "UEDITTIME=timeStmp WEIGHT ",
     "uid", "uid1", 0},
    {"qry_masjbomlins", "mjboml", PKind::Insert,
         "AMT DATE EDATE HEAT_TEMP ID_MCMPNY ID_MCPRD MROUND PTYPE QTY RATE STAGE TYPE UID ",
     nullptr, nullptr, 0},
    {"qry_masjbomlupd", "mjboml", PKind::Update,
         "AMT DATE EDATE HEAT_TEMP ID_MCMPNY ID_MCPRD MROUND PTYPE QTY RATE STAGE TYPE UID ",
     "euid", "euid1", 0},
    {"qry_tcbomhins", "tcbomh", PKind::Insert,
         "BATCH DATE ID_MCPRD ID_MBRNCH=branchcode QTY=x_QTY1 SLNO ",
     nullptr, nullptr, 0},
    {"qry_tcbomhupd", "tcbomh", PKind::Update,
         "BATCH DATE ID_MCPRD QTY=x_QTY1 SLNO ID_MBRNCH=branchcode ",
     "uid", "uid21", 0},
    {"qry_tcbomlins", "tcboml", PKind::Insert,
         "AAMOUNT AMT AQTY ATYPE BTYPE DATE ID_MCPRD ID_MPRD PDATE PTYPE QTY RATE TYPE UID ",
     nullptr, nullptr, 0},
    {"qry_tcbomlupd", "tcboml", PKind::Update,
         "AAMOUNT AMT AQTY ATYPE BTYPE DATE ID_MCPRD ID_MPRD PDATE PTYPE QTY RATE TYPE UID ",
     "euid", "euid21", 0},
    {"qry_tfbomhins", "tfbomh", PKind::Insert,
         "ACUT AMETER BATCH BCHFACTR DATE ID_MAS ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY "
         "MWEIGHT QTY REDYEING SLNO THAN WEIGHT ID_MBRNCH=branchcode ",
     nullptr, nullptr, 0},
    {"qry_tfbomhupd", "tfbomh", PKind::Update,
         "ACUT AMETER BATCH BCHFACTR DATE ID_MAS ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY "
         "MWEIGHT QTY REDYEING SLNO THAN WEIGHT ID_MBRNCH=branchcode ",
     "uid", "uid21", 0},
    {"qry_tfbomlins", "tfboml", PKind::Insert,
         "AAMOUNT ACUT AMETER AMT AQTY ATYPE BTYPE DATE ID_MAS ID_MCHART ID_MCLR ID_MCONT ID_MCPRD "
         "ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT MWEIGHT PDATE PDQTY PTYPE QTY RATE REDYEING TYPE UID "
         "WEIGHT ",
     nullptr, nullptr, 0},
    {"qry_tfbomlupd", "tfboml", PKind::Update,
         "AAMOUNT ACUT AMETER AMT AQTY ATYPE BTYPE DATE ID_MAS ID_MCHART ID_MCLR ID_MCONT ID_MCPRD "
         "ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT MWEIGHT PDATE PDQTY PTYPE QTY RATE REDYEING TYPE UID "
         "WEIGHT ",
     "euid", "euid21", 0},
    {"qry_tfbomsins", "tfboms", PKind::Insert,
         "AMT BAMT BATCH ID_MAS ID_MCHART ID_MCLR ID_MCONT ID_MGRP ID_MMARKA ID_MPRD ID_MPROC "
         "ID_MUNIT METER QTY REDYEING SLNO THAN TYPE UID=UID21 ID_MBRNCH=branchcode ",
     nullptr, nullptr, 0},
    {"qry_tjbomhins", "tjbomh", PKind::Insert,
         "ACUT AMETER BATCH DATE DDYEING ID_MCHART ID_MCLR ID_MMARKA=ID_MMARKAx1 ID_MPRD ID_MUNIT "
         "MWEIGHT REDYEING SLNO THAN ID_MBRNCH=branchcode WEIGHT ",
     nullptr, nullptr, 0},
    // The header's marka is written by the recalculation that follows every header save.
    {"qry_tjbomhupd", "tjbomh", PKind::Update,
         "ACUT AMETER BATCH DATE DDYEING ID_MCHART ID_MCLR ID_MMARKA=~ID_MMARKAx1 ID_MPRD ID_MUNIT "
         "MWEIGHT REDYEING SLNO THAN WEIGHT ID_MBRNCH=branchcode ",
     "uid", "uid21", 0},
    {"qry_tjbomlins", "tjboml", PKind::Insert,
         "AAMOUNT ACUT AMETER AMT AQTY ATYPE BATCHNO BTYPE DATE DDYEING ID_MAS2 ID_MCHARG ID_MCHART "
         "ID_MCLR ID_MCONT ID_MCPRD ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT LOTNO MWEIGHT PDATE PTYPE QTY "
         "RATE REDYEING TYPE UID=UID21 UID_RECUID WEIGHT ",
     nullptr, nullptr, 0},
    {"qry_tjbomlupd", "tjboml", PKind::Update,
         "AAMOUNT ACUT AMETER AMT AQTY ATYPE BATCHNO BTYPE DATE DDYEING ID_MAS2 ID_MCHARG ID_MCHART "
         "ID_MCLR ID_MCONT ID_MCPRD ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT LOTNO MWEIGHT PDATE PTYPE QTY "
         "RATE REDYEING TYPE UID=UID21 UID_RECUID WEIGHT ",
     "euid", "euid21", 0},
    {"qry_tjbomsins", "tjboms", PKind::Insert,
         "AMT BAMT BATCH ID_MCHART ID_MCLR ID_MCONT ID_MGRP ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT "
         "JETTHAN JIGTHAN METER QTY REDYEING SLNO THAN TYPE UID=UID21 ID_MBRNCH=branchcode ",
     nullptr, nullptr, 0},
    {"qry_tbbomhins", "tbbomh", PKind::Insert,
         "ACUT AMETER BATCH BCHFACTR DATE ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY MWEIGHT "
         "QTY REDYEING PROCTYPE ISUPROC ID_MBRNCH=branchcode SLNO THAN WEIGHT ",
     nullptr, nullptr, 0},
    {"qry_tbbomhupd", "tbbomh", PKind::Update,
         "ACUT AMETER BATCH BCHFACTR DATE ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY MWEIGHT "
         "QTY REDYEING PROCTYPE ISUPROC ID_MBRNCH=branchcode SLNO THAN WEIGHT ",
     "uid", "uid21", 0},
    {"qry_tbbomlins", "tbboml", PKind::Insert,
         "AAMOUNT ACUT AMETER AMT AQTY ATYPE BTYPE DATE ID_MCHART ID_MCLR ID_MCONT ID_MCPRD ID_MMARKA "
         "ID_MPRD ID_MPROC ID_MUNIT MWEIGHT PDATE PTYPE QTY RATE REDYEING PROCTYPE ISUPROC TYPE UID "
         "WEIGHT ",
     nullptr, nullptr, 0},
    {"qry_tbbomlupd", "tbboml", PKind::Update,
         "AAMOUNT ACUT AMETER AMT AQTY ATYPE BTYPE DATE ID_MCHART ID_MCLR ID_MCONT ID_MCPRD ID_MMARKA "
         "ID_MPRD ID_MPROC ID_MUNIT MWEIGHT PDATE PTYPE QTY RATE REDYEING TYPE UID WEIGHT ",
     "euid", "euid21", 0},
    {"qry_tbbomsins", "tbboms", PKind::Insert,
         "AMT BAMT BATCH ID_MAS ID_MCHART ID_MCLR ID_MCONT ID_MGRP ID_MMARKA ID_MPRD ID_MPROC "
         "ID_MUNIT METER QTY REDYEING PROCTYPE ISUPROC SLNO THAN TYPE UID=UID21 ID_MBRNCH=branchcode ",
     nullptr, nullptr, ErrorUpdating},
    {"qry_tprdcostupd", "tprdcost", PKind::Update,
         "COST100 COSTFOLD DALALI DISCOUNT EFFDATE FOLD GREY ID_MGRP INTEREST OFFICE OTHER PACKING "
         "PROCESS SCOST100 SCOSTFOLD SHORT SRATE SST TRANSPORT ",
     "id", "id1", 0},
};

} // namespace

// The table has internal linkage, so this function is how other translation units reach it. It
// passes on the array's address with a row count that std::size takes from the array type, so a
// row added to or removed from the table is counted without another edit here. The array has
// static storage duration, which keeps a pointer to its rows valid while the program runs, and its
// rows are const, so a caller cannot adjust a program for its own use.
StatementProgramRows costingStatementPrograms() { return {kCostingRows, std::size(kCostingRows)}; }
