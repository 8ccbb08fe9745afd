/*
 * Turns table rows that describe inserts and updates into SQL text, and sends that text unless the
 * caller only wants it built. The rows are gathered into one list on first use, found by
 * lower-cased name, and compiled against the catalogue into a form cached per row. An insert whose
 * columns are all in the catalogue is written straight from that form; everything else, and an
 * insert whose value does not fit, goes through StatementBuilder. The name index and the compiled
 * cache both hold addresses of list elements, so the list must not change once built.
 */
#include "stmtprograms.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "querybuilder.h"
#include "stmtparts.h"
#include "catalogue.h"
#include <QHash>
#include <QMutex>
#include <memory>
#include <cstdio>
#include <cstring>

namespace {

using PKind = StatementProgram::Kind;
// Lets the table rows below use the short name; runProgram tests the same bit and passes it to the
// builder.
constexpr unsigned EveryRow = StatementProgram::EveryRow;

// The columns of a bill-wise row, written by two programs.
#define ZAV_OLGR_COLUMNS                                                                            \
    "AMT BCOMM BN BNADLAMT BNDT CD CRNOTE CRREM DATE DESA DESB DISC DRNOTE DRREM DUEDATE "         \
    "ID_MAGT ID_MAGY ID_MAS ID_MAS2 ID_MBOOK ID_MBRNCH INTR ISNEWADJ RECAMT REMARK TAXONAMT "       \
    "TDS UID VN VNDT "

// Each row gives name, table, kind, columns, key column, name of the key's value, and flags. In
// qry_tcblinsert, AMT is filled from the value AMT1 and "ID_MAS2=SupMas21" from SupMas21. The
// column text is made of adjacent literals that the compiler joins without a separator, so each
// piece must end in a blank; otherwise the last word of one line and the first of the next become
// one column name.
const StatementProgram kPrograms[] = {
    {"qry_psetupins", "psetup", PKind::Insert,
         "AVALUE CVALUE DESC DVALUE F_MBRNCH LVALUE MAXVAL MINVAL MVAR NVALUE SETUP TYPE ",
     nullptr, nullptr, 0},
    {"qry_psetupupd", "psetup", PKind::Update,
         "DESC SETUP ",
     "MVAR", "MVAR1", 0},
    {"qry_tcblinsert", "tcbl", PKind::Insert,
         "AMT BAL BANK BANK2 BCOMM BSLNO CD CGST CHQREF CLEAR CLRDATE COMMI DATE DES3 DES4 DESA "
         "DESB DISC DVN GST GSTIN GSTINAMT HSNCODE ID_DISCAC ID_MAGT ID_MAGY ID_MAS "
         "ID_MAS2=SupMas21 ID_MBOOK ID_MBRNCH ID_MSTCAT ID_PARTYAC ID_PSTBOOK ID_TDSAC IGST "
         "IGTRNINTCS INTRS SGST TDS UID UID_BSLIP UID_PARENT UID_PSTUNQ VCHDATE VN VNDT ",
     nullptr, nullptr, 0},
    {"qry_tcblinbookins", "tcbl", PKind::Insert,
         "AMT BAL=x_BAL1 BANK=x_BANK1 CD=x_CD1 CHQREF CLEAR=x_CLEAR1 CLRDATE=x_CLRDATE1 "
         "CLRMONTH=x_CLRMONTH1 COMMI=x_COMMI1 COPY=x_COPY1 DATE DES3=x_DES31 DES4=x_DES41 "
         "DESA=x_DESA1 DESB=x_DESB1 DISC=x_DISC1 DISCAC=x_DISCAC1 DVN=x_DVN1 F_MAGT=x_F_MAGT1 "
         "F_MAS F_MBOOK F_MBRNCH INTRS=x_INTRS1 PARTYAC=x_PARTYAC1 PSTUNQ=x_PSTUNQ1 QUE=x_QUE1 "
         "TDS=x_TDS1 TDSAC=x_TDSAC1 UNQ VN=x_VN1 VNDT=x_VNDT1 ",
     nullptr, nullptr, 0},
    {"qry_tcblinsert_agt", "tcbl", PKind::Insert,
         "AMT BAL BANK BANK2 BCOMM BSLNO CD CGST CHQREF CLEAR CLRDATE COMMI DATE DES3 DES4 DESA "
         "DESB DISC DVN GST GSTIN GSTINAMT HSNCODE ID_DISCAC ID_MAGT ID_MAGY ID_MAS "
         "ID_MAS2=SupMas21 ID_MBOOK ID_MBRNCH ID_MSTCAT ID_PARTYAC ID_PSTBOOK ID_TDSAC IGST "
         "IGTRNINTCS INTRS SGST TDS UID_BSLIP UID_PARENT UID_PSTUNQ VCHDATE VN VNDT "
         "CHQAMT1=CHQAMT11 CHQDT2=chqdt21 CHQREF2=CHQREF21 CHQAMT2=CHQAMT21 CHQDT3=chqdt31 "
         "BANK3=bank31 CHQREF3=CHQREF31 CHQAMT3=CHQAMT31 CHQDT4=chqdt41 BANK4=bank41 "
         "CHQREF4=CHQREF41 CHQAMT4=CHQAMT41 CHQDT5=chqdt51 BANK5=bank51 CHQREF5=CHQREF51 "
         "CHQAMT5=CHQAMT51 ",
     nullptr, nullptr, 0},
    {"qry_zlgrinsert", "zlgr", PKind::Insert,
         "AMT BN CD CHQNAR DATE DES3 DES4 DESA DESB DISCLGR ENTIDX ID_MAS ID_MBOOK ID_MBRNCH "
         "ID_PSTBOOK UID UID_PSTUNQ VN ",
     nullptr, nullptr, 0},
    {"qry_olgrinsert", "olgr", PKind::Insert, ZAV_OLGR_COLUMNS, nullptr, nullptr, 0},
    // The same row in the place of a row it replaces: that row's id (0: a new one).
    {"qry_olgrinsertkept", "olgr", PKind::Insert, "EUID=keptEuid1 " ZAV_OLGR_COLUMNS, nullptr, nullptr, 0},
    {"qry_tjllinsert", "tjll", PKind::Insert,
         "AMT BCOMM CD COPY DATE DES3 DES4 DESA DESB DISC DVN ID_DISCAC ID_MAGT ID_MAS ID_MBOOK "
         "ID_MBRNCH ID_TDSAC IGTRNINTCS INTRS TDS UID UID_TCBL VN ",
     nullptr, nullptr, 0},
    {"qry_trnunq", "trnunq", PKind::Update,
         "NUM10LEN NUM6LEN NUM9LEN UNQ10LEN UNQ6LEN UNQ9LEN ",
     nullptr, nullptr, EveryRow},
    {"qry_zlgrdellog", "zlgrdellog", PKind::Insert,
         "ID_MBOOK=log_ID_MBOOK PROGNAME=log_PROGNAME SQLQRY=log_SQLQRY UID=log_UID "
         "ID_UADD=AuthUserCode UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_ztrnlog", "ztrnlog", PKind::Insert,
         "REMARKS TASK=task1 ID_MBOOK=log_ID_MBOOK PROGNAME UID=log_UID ID_UADD=AuthUserCode "
         "UADDTIME=timeStmp ",
     nullptr, nullptr, 0},
    {"qry_tslshins", "tslsh", PKind::Insert,
         "ADD1 ADDAMT AMT BN CASHREC CITY CSCR DATE DUEDATE EOD FNAME FOR FRET GRDT GRNO ID_DRCODE "
         "ID_MAGT ID_MAGY ID_MAS ID_MASBUYER ID_MBOOK ID_MBRNCH=branchcode ID_MPTERM ID_MSTCAT "
         "ID_MTPT INSU LESS LSTAMT METER NAME NETAMT NOBALES ONAMT ONPRCNT ORDDT ORDNO PCS POLICYN "
         "POSTAG PSNO RECNO REMARK REMARKB ROAMT SCSTAMT SLNO SST STATION TIN TPTFRET WEIGHTPCS ",
     nullptr, nullptr, 0},
    {"qry_topenhins", "topenh", PKind::Insert,
         "ADD1 ADDAMT AMT BN BNDATE BNTYPE CASHREC CDATE=x_CDATE1 CITY CONFDT CONFNO "
         "CRLMTEXTRF=xCRLMTEXTRF1 CSCR DATE DUEDATE EOD FNAME FOR FRET GRDT GRNO ID_DRCODE ID_MAGT "
         "ID_MAS ID_MASBUYER ID_MBOOK ID_MBRNCH=branchcode ID_MCONT ID_MSTCAT ID_MTPT INSU "
         "ISCANCEL ISSETTEL ISZEROSELE IS_UNITOUT LESS LIMITEXT=xLIMITEXT1 LSTAMT METER NAME "
         "NETAMT NOBALES ONAMT ONPRCNT ORDDT ORDNO PCS POLICYN POSTAG PSNO RECNO REMARK REMARKB "
         "ROAMT SCSTAMT SDATE=x_SDATE1 SLNO SST STATION TIN TPTFRET UID_BUID WEIGHTPCS ",
     nullptr, nullptr, 0},
    {"qry_tshihins", "tshih", PKind::Insert,
         "ADD1=x_ADD11 ADDAMT=x_ADDAMT1 AMT=x_AMT1 BN CASHREC=x_CASHREC1 CITY=x_CITY1 CSCR=x_CSCR1 "
         "DATE DUEDATE=x_DUEDATE1 EOD=x_EOD1 FNAME=x_FNAME1 FOR=x_FOR1 FRET=x_FRET1 GRDT=x_GRDT1 "
         "GRNO=x_GRNO1 ID_MAGT ID_MAS ID_MASBUYER ID_MBOOK ID_MBRNCH=branchcode ID_MTPT "
         "INSU=x_INSU1 LESS=x_LESS1 LSTAMT=x_LSTAMT1 METER=x_METER1 NAME=x_NAME1 NETAMT=x_NETAMT1 "
         "NOBALES=x_NOBALES1 ONAMT=x_ONAMT1 ONPRCNT=x_ONPRCNT1 ORDDT=x_ORDDT1 ORDNO=x_ORDNO1 "
         "PCS=x_PCS1 POLICYN=x_POLICYN1 POSTAG=x_POSTAG1 PSNO=x_PSNO1 RECNO=x_RECNO1 "
         "REMARK=x_REMARK1 REMARKB=x_REMARKB1 ROAMT=x_ROAMT1 SCSTAMT=x_SCSTAMT1 SLNO=x_SLNO1 "
         "SST=x_SST1 STATION=x_STATION1 TIN=x_TIN1 TPTFRET=x_TPTFRET1 UNQ=UNQ21 "
         "WEIGHTPCS=x_WEIGHTPCS1 ",
     nullptr, nullptr, 0},
    {"qry_twslhins", "twslh", PKind::Insert,
         "ADD1=x_ADD11 ADDAMT=x_ADDAMT1 AMT=x_AMT1 BN CASHREC=x_CASHREC1 CITY=x_CITY1 CRDTYPE "
         "CSCR=x_CSCR1 DATE DRCODE=x_DRCODE1 DUEDATE=x_DUEDATE1 EOD=x_EOD1 FNAME=x_FNAME1 "
         "FOR=x_FOR1 FRET=x_FRET1 GRDT=x_GRDT1 GRNO=x_GRNO1 ID_DRCODE ID_MAGT ID_MAGY ID_MAS "
         "ID_MASBUYER ID_MBOOK ID_MBRNCH=branchcode ID_MPTERM ID_MTPT INSU=x_INSU1 LESS=x_LESS1 "
         "LSTAMT=x_LSTAMT1 METER=x_METER1 NAME=x_NAME1 NETAMT=x_NETAMT1 NOBALES=x_NOBALES1 NONGST "
         "ONAMT=x_ONAMT1 ORDDT=x_ORDDT1 ORDNO=x_ORDNO1 PCS=x_PCS1 POLICYN=x_POLICYN1 "
         "POSTAG=x_POSTAG1 PSNO=x_PSNO1 RECNO=x_RECNO1 REMARK=x_REMARK1 REMARKB=x_REMARKB1 "
         "ROAMT=x_ROAMT1 SCSTAMT=x_SCSTAMT1 SLNO=x_SLNO1 SST=x_SST1 STATION=x_STATION1 TIN=x_TIN1 "
         "TPTFRET=x_TPTFRET1 WEIGHTPCS=x_WEIGHTPCS1 ",
     nullptr, nullptr, 0},
    {"qry_twslhins_ffp", "twslh", PKind::Insert,
         "ADD1=x_ADD11 ADDAMT=x_ADDAMT1 AMT BN CASHREC=x_CASHREC1 CITY=x_CITY1 CRDTYPE "
         "CSCR=x_CSCR1 DATE DRCODE=x_DRCODE1 DUEDATE=x_DUEDATE1 EOD=x_EOD1 FNAME=x_FNAME1 "
         "FOR=x_FOR1 FRET=x_FRET1 GRDT=x_GRDT1 GRNO=x_GRNO1 ID_DRCODE ID_MAGT ID_MAS ID_MASFFP "
         "ID_MBOOK ID_MBRNCH=branchcode ID_MTPT INSU=x_INSU1 LESS=x_LESS1 LSTAMT=x_LSTAMT1 "
         "METER=x_METER1 NAME=x_NAME1 NETAMT NOBALES=x_NOBALES1 ONAMT ONPRCNT=x_ONPRCNT1 "
         "ORDDT=x_ORDDT1 ORDNO=x_ORDNO1 PCS=x_PCS1 POLICYN=x_POLICYN1 POSTAG=x_POSTAG1 PSNO "
         "RECNO=x_RECNO1 REMARK REMARKB ROAMT=x_ROAMT1 SCSTAMT=x_SCSTAMT1 SLNO SST=x_SST1 "
         "STATION=x_STATION1 TIK=x_TIK1 TIN=x_TIN1 TPTFRET=x_TPTFRET1 WEIGHTPCS=x_WEIGHTPCS1 ",
     nullptr, nullptr, 0},
    {"qry_tpzrhins", "tpzrh", PKind::Insert,
         "ADD1 ADDAMT AMT BDATE BILLAMT BN CASHREC CDATE=x_CDATE1 CITY CSCR DATE DUEDATE EOD FNAME "
         "FOR FRET GRDT GRNO ID_DRCODE ID_MAGT ID_MAGY ID_MAS ID_MASBUYER ID_MBOOK "
         "ID_MBRNCH=branchcode ID_MPTERM ID_MSTCAT ID_MTPT INSU ISASSORT ISCANCEL ISSETTEL LESS "
         "LSTAMT METER NAME NETAMT NOBALES ONAMT ORDBALES ORDDT ORDNO ORDREM1 ORDREM2 ORDREM3 PCS "
         "POLICYN POSTAG PSNO RECNO REMARK REMARKB ROAMT SCSTAMT SDATE SLNO SST STATION THIRDPARTY "
         "TIN TPTFRET WEIGHTPCS ",
     nullptr, nullptr, 0},
    {"qry_tslslinsert", "tslsl", PKind::Insert,
         "AMT BALENO BALES BN CSCR CUT DATE DESA DESB FOLD FRESSEC GMETER GOODSDTL ID_MAGT ID_MAS "
         "ID_MBOOK ID_MBRNCH=branchcode ID_MCHARG ID_MCHART ID_MCLR ID_MCOMP ID_MGRP ID_MMARKA "
         "ID_MPACK ID_MPRD ID_MSTCAT ID_RECMAS IGNORECUT KGMETER LOTNO LSTAMT METER PCS PRICE "
         "PRICEON PSDT PSNO RECMAS SCSTAMT SN SPMARKA SPRATE STKEFF STRATE UID UID_BUID UID_BUNQ "
         "UID_INVUID UID_RECUID ",
     nullptr, nullptr, 0},
    {"qry_tdrnhins", "tdrnh", PKind::Insert,
         "ADD1=x_ADD11 AMT=x_AMT1 AUTOGEN CASHREC=x_CASHREC1 CBKUID CITY=x_CITY1 DATE "
         "DRTYPE=NDRTYPE1 DUEDATE=x_DUEDATE1 ID_DRCODE ID_MAGT ID_MAS ID_MBOOK "
         "ID_MBRNCH=branchcode ISCANCEL=x_ISCANCEL1 ISSET=x_ISSET1 NAME=x_NAME1 NETAMT=x_NETAMT1 "
         "REMARK=x_REMARK1 REMARKB=x_REMARKB1 ROAMT=x_ROAMT1 SLNO TIK=x_TIK1 TIN=x_TIN1 ",
     nullptr, nullptr, 0},
};

} // namespace

// The list is put together on the first call and stays in place until the program ends. Callers
// may keep pointers to its elements, as findStatementProgram and compiled do, which is why it is
// handed out as const only.
const QVector<StatementProgram>& statementPrograms()
{
    static const QVector<StatementProgram> all = [] {
        // Only the descriptors are copied. Their names and column texts are still pointers, so the
        // strings behind them must live as long as the list.
        QVector<StatementProgram> v(std::begin(kPrograms), std::end(kPrograms));
        // The order counts when a name occurs twice: findStatementProgram keeps the first, so a
        // row of this file wins over one from the parts, and a master over a document or costing
        // row.
        for (const StatementProgramRows& part : {masterStatementPrograms(), documentStatementPrograms(), costingStatementPrograms()})
            v.append(QVector<StatementProgram>(part.rows, part.rows + part.count));
        return v;
    }();
    return all;
}

// Gives null for a name that no descriptor has, so callers must test the result. The name is
// trimmed and lower-cased first: " QRY_TrnUnq " finds qry_trnunq.
const StatementProgram* findStatementProgram(const QString& name)
{
    static const QHash<QString, const StatementProgram*> byName = [] {
        QHash<QString, const StatementProgram*> h;
        // Iterating by const reference keeps the addresses those of the shared list; pointers to
        // copies would dangle after the loop.
        for (const StatementProgram& p : statementPrograms()) {
            // The descriptor's name is lower-cased but not trimmed, whereas the name searched for
            // is both. A descriptor name with a blank at either end could therefore not be found.
            const QString n = QString::fromLatin1(p.name).toLower();
            // A later descriptor of the same name is passed over silently and cannot be reached by
            // name.
            if (!h.contains(n)) h.insert(n, &p);
        }
        return h;
    }();
    return byName.value(name.trimmed().toLower());
}

// Splits the column text into pairs in the order written. "BANK=x_BANK1 CHQREF" gives (BANK,
// x_BANK1) and (CHQREF, CHQREF1).
QVector<std::pair<QString, QString>> programColumns(const StatementProgram& p)
{
    QVector<std::pair<QString, QString>> out;
    // Skipping empty parts lets the text end in a blank, or hold several in a row, without
    // producing a column with no name.
    const QStringList words = QString::fromLatin1(p.columns).split(u' ', Qt::SkipEmptyParts);
    for (const QString& w : words) {
        // The first "=" divides the word. At least one character must follow it, because the test
        // for "~" below reads the character at eq + 1. The "~" is dropped from the value name;
        // runProgram looks for it in the raw text instead.
        const int eq = w.indexOf(u'=');
        if (eq < 0) out.push_back({w, w + u'1'});
        else out.push_back({w.left(eq), w.mid(w.at(eq + 1) == u'~' ? eq + 2 : eq + 1)});
    }
    return out;
}

namespace {

// A program as the builder needs it, worked out once for each load of the catalogue: its
// pairs and, for an insert whose columns the catalogue all knows, the statement's start with
// each column's catalogue row and value name, so a row is only its values' literals.
struct CompiledProgram {
    // The catalogue load that the field pointers were taken from; compiled() rebuilds the entry
    // when the catalogue reports another number.
    int generation = -1;
    QVector<std::pair<QString, QString>> columns;
    // True only for an insert with at least one column, all of them found in the catalogue. While
    // it is false, head, fields and keys may be partly filled and must not be used.
    bool direct = false;
    QString head;
    // Runs parallel to keys: the same index gives a column's catalogue row and the name of its
    // value, in the order of the columns in head.
    QVector<const CatField*> fields;
    QVector<QString> keys;
};

// The cache is keyed by the descriptor's address, so p must be an element of the lasting list and
// not a temporary copy. The result is shared: a caller still working with an entry keeps it alive
// when another thread replaces it after a catalogue load.
std::shared_ptr<const CompiledProgram> compiled(const StatementProgram& p)
{
    static QMutex lock;
    static QHash<const StatementProgram*, std::shared_ptr<const CompiledProgram>> cache;
    const Catalogue& cat = Catalogue::instance();
    // Held until the new entry is stored, so two threads do not compile the same program at once,
    // and the slot reference stays valid because nobody else can insert into the hash meanwhile.
    QMutexLocker hold(&lock);
    std::shared_ptr<const CompiledProgram>& slot = cache[&p];
    if (slot && slot->generation == cat.generation()) return slot;
    auto c = std::make_shared<CompiledProgram>();
    c->generation = cat.generation();
    c->columns = programColumns(p);
    // Updates, and inserts without columns, keep direct false and are left to the builder.
    if (p.kind == PKind::Insert && !c->columns.isEmpty()) {
        const QString table = QString::fromLatin1(p.table).trimmed();
        QStringList names;
        c->direct = true;
        for (const auto& [column, value] : c->columns) {
            // A blank or unknown column gives null, and a single one is enough to send the whole
            // program to the builder.
            const CatField* f = column.trimmed().isEmpty() ? nullptr : cat.field(table, column);
            if (!f) {
                c->direct = false;
                break;
            }
            c->fields << f;
            // The value name is normalised once here, so that directInsert can look it up for each
            // row without doing it again.
            c->keys << ValueBag::normalName(value);
            names << u'`' + column.trimmed() + u'`';
        }
        // For qry_psetupins this begins " Insert into psetup (`AVALUE`,`CVALUE`," and ends with ")
        // values (", ready for the literals.
        c->head = QStringLiteral(" Insert into ") + table + QStringLiteral(" (") + names.join(u',') + QStringLiteral(") values (");
    }
    slot = c;
    return slot;
}

// The insert of a compiled program; false when a value does not fit its column (the builder
// then says why).
bool directInsert(const CompiledProgram& c, const ValueBag& bag, QString* sql)
{
    // Every literal is written straight into the one text, sized for the usual values.
    QString out;
    // Allows 12 characters for each literal with its comma, plus 64 to spare: the 12 columns of
    // qry_psetupins reserve 208 beyond the head. It is only an estimate; longer values make the
    // string grow.
    out.reserve(c.head.size() + c.fields.size() * 12 + 64);
    out += c.head;
    for (qsizetype i = 0; i < c.fields.size(); ++i) {
        if (i) out += u',';
        // The bag's own value is read in place; only another source's is copied.
        const QVariant* value = bag.held(c.keys[i]);
        // Declared outside the test below because value may point into it until the literal has
        // been written.
        std::optional<QVariant> other;
        // When the bag has no value under this name at all, value stays null and appendLiteral is
        // called with that.
        if (!value && (other = bag.lookupNormal(c.keys[i]))) value = &*other;
        // Leaves before *sql is assigned, so a refused row does not hand the caller half a
        // statement.
        if (!qb::appendLiteral(out, *c.fields[i], value)) return false;
    }
    out += u')';
    *sql = std::move(out);
    return true;
}

// Builds the statement, then stops in the build-only mode or sends it on the company connection. p
// must not be null; both kinds of caller check that first.
StmtResult runProgram(const StatementProgram* p, const ValueBag& bag, const QString& runMode)
{
    StmtResult r;
    // An update writes a value that no caller sets as empty, like the x_ names.
    ValueBag withEmpties;
    const ValueBag* values = &bag;
    // The bag is copied only for updates that carry the "=~" mark; other programs read the
    // caller's bag directly.
    if (p->kind == PKind::Update && std::strstr(p->columns, "=~")) {
        withEmpties = bag;
        for (const QString& w : QString::fromLatin1(p->columns).split(u' ', Qt::SkipEmptyParts)) {
            const int mark = w.indexOf(QStringLiteral("=~"));
            // In "COL=~name" the mark is at 3 and the value name starts at 5. Only a name the
            // caller's bag cannot supply is set to null, so a value that was given is still
            // written.
            if (mark > 0 && !bag.lookup(w.mid(mark + 2))) withEmpties.setNull(w.mid(mark + 2));
        }
        values = &withEmpties;
    }
    const std::shared_ptr<const CompiledProgram> cp = compiled(*p);
    // When the direct way fails on a value, the builder goes over the same pairs again and its
    // result code and error text are the ones reported.
    if (!cp->direct || !directInsert(*cp, *values, &r.sqlquery)) {
        StatementBuilder b(*values);
        for (const auto& [column, value] : cp->columns) b.QrySetFields(column, value);
        // For qry_psetupupd this makes the condition on MVAR with the value MVAR1. An update
        // without a key column gets no condition here and relies on the EveryRow flag passed to
        // QryGen.
        if (p->kind == PKind::Update && p->keyColumn)
            b.WhereSetFields(QStringLiteral("where"), QLatin1String(p->keyColumn), QStringLiteral("="), QLatin1String(p->keyValue));
        const int code = b.QryGen(p->kind == PKind::Insert, QLatin1String(p->table), (p->flags & EveryRow) != 0);
        // Copied before the code is tested, so a refused build also returns whatever text the
        // builder holds.
        r.sqlquery = b.sqlquery();
        if (code < 0) {
            r.qryresult = code;
            r.error = b.error();
            return r;
        }
    }
    // Compared exactly, case included; any other mode sends the statement. The result stays 0
    // here, and no connection is needed, while a refused build has already returned its negative
    // code.
    if (runMode == kQueryBuilder) return r;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        r.qryresult = -1;
        r.error = QStringLiteral("no company connection");
        return r;
    }
    // The row count below is checked only for updates with a key column, so qry_trnunq, which has
    // none, counts as a success even when it touches no row.
    r.qryresult = c->exec(r.sqlquery);
    // A keyed update that matches no row changed nothing: a failure, not a success.
    if (r.qryresult >= 0 && p->kind == PKind::Update && p->keyColumn && c->affectedRows() < 1) {
        r.qryresult = -1;
        // For qry_psetupupd this reads "update of psetup: no row with that MVAR".
        r.error = QStringLiteral("update of %1: no row with that %2").arg(QLatin1String(p->table), QLatin1String(p->keyColumn));
        std::fprintf(stderr, "statement builder: %s\n", qPrintable(r.error));
        if (p->flags & StatementProgram::ErrorUpdating) msg::show({QStringLiteral("Error updating"), msg::kError});
    } else if (r.qryresult < 0) {
        // Here the server itself refused, so the text comes from the connection and, unlike the
        // case above, is not written to stderr.
        r.error = c->lastError();
        if (p->flags & StatementProgram::ErrorUpdating) msg::show({QStringLiteral("Error updating"), msg::kError});
    }
    return r;
}

} // namespace

// An unknown name builds and sends nothing: the result is -1 with the trimmed name in the error,
// also written to stderr.
StmtResult runStatementProgram(const QString& name, const ValueBag& bag, const QString& runMode)
{
    const StatementProgram* p = findStatementProgram(name);
    if (p) return runProgram(p, bag, runMode);
    StmtResult r;
    r.qryresult = -1;
    r.error = QStringLiteral("no statement program %1").arg(name.trimmed());
    std::fprintf(stderr, "statement builder: %s\n", qPrintable(r.error));
    return r;
}

// Each program of its own name is found once.
#define ZAV_DEFINE_PROGRAM(n)                                                                            \
    StmtResult n(const ValueBag& bag, const QString& runMode)                                           \
    {                                                                                                    \
        static const StatementProgram* const p = findStatementProgram(QStringLiteral(#n));              \
        return p ? runProgram(p, bag, runMode) : runStatementProgram(QStringLiteral(#n), bag, runMode); \
    }
// Defines one function for each name in the list, which looks its descriptor up on the first call
// and keeps the answer. A listed name without a descriptor still compiles; its calls then go to
// runStatementProgram, which reports the missing name. A new program therefore needs both a
// descriptor row and an entry in the list to be called this way.
ZAV_STATEMENT_PROGRAMS(ZAV_DEFINE_PROGRAM)
#undef ZAV_DEFINE_PROGRAM
