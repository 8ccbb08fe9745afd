/*
 * Compares the insert and update programs found by name with a table of expected descriptors, then
 * runs them with filled bags against the test database. Further tests take single programs whose
 * columns are blanked, renamed or left alone on an edit. Values travel in a ValueBag keyed by
 * value name, such as CITY1 for column CITY, and stored rows are read back with plain SQL. The
 * last part installs the functions that step through documents, seeds its rows once for the whole
 * suite, and calls the functions through a query whose single column is the result.
 */
#include "catalogue.h"
#include "querybuilder.h"
#include "resultset.h"
#include "stepping.h"
#include "storedfunctions.h"
#include "stmtprograms.h"
#include "testdb.h"

namespace {

// One row per program: kind, number of columns, key ("column=value name"), audit columns,
// value names other than COL1 and x_COL1, how many columns take x_COL1, and the column order
// where it is not ascending by name.
struct ProgramCase {
    const char* name;
    bool insert;
    // Audit columns are left out: a row with 6 and audit true describes a program of 8 columns.
    int count;
    // Compared letter for letter, so ID=ID1 and id=id1 are different here; null stands for a
    // program without a key, as the inserts are.
    const char* key;
    bool audit;
    // Pairs of COLUMN=value name, parted by blanks. The value name is compared without regard to
    // case.
    const char* sources;
    // Counts the columns for which qb::isEmptyOnPurpose() holds; a column also named in sources
    // isn't counted.
    int emptyOnPurpose;
    // Audit columns don't belong in this list, since they are removed before it is compared.
    const char* order;
};

// insert follows the program's kind and not its name: qry_masaccins and qry_masbooksalins end in
// ins but update by key. As a reading example, qry_topchins has 46 columns, of which 41 are empty
// on purpose and ID_MBRNCH comes from branchcode, so 4 take their value from COL1. A name may
// stand here once; a repeated one fails the size check in DescriptorsAsListed.
const ProgramCase kCases[] = {
    {"qry_topchins", true, 46, nullptr, false, "ID_MBRNCH=branchcode", 41, nullptr},
    {"qry_toprhins", true, 62, nullptr, false, "ID_MBRNCH=branchcode", 55, nullptr},
    {"qry_topclins", true, 38, nullptr, false, "UID=uid21", 36, nullptr},
    {"qry_toprlins", true, 38, nullptr, false, "UID=uid21", 36, nullptr},
    {"qry_masagmins", true, 6, nullptr, true, "", 0, nullptr},
    {"qry_masagmupd", false, 6, "id=id1", true, "", 0, nullptr},
    {"qry_masagtins", true, 23, nullptr, true, "", 0, nullptr},
    {"qry_masagtupd", false, 23, "id=id1", true, "", 0, nullptr},
    {"qry_masagtgrpins", true, 9, nullptr, true, "", 0, nullptr},
    {"qry_masagtgrpupd", false, 9, "id=id1", true, "", 0, nullptr},
    {"qry_masagyins", true, 3, nullptr, true, "", 0, nullptr},
    {"qry_masagyupd", false, 3, "id=id1", true, "", 0, nullptr},
    {"qry_masschins", true, 15, nullptr, true, "", 0, nullptr},
    {"qry_masschupd", false, 15, "id=id1", true, "", 0, nullptr},
    {"qry_masmschins", true, 13, nullptr, false, "", 0, nullptr},
    {"qry_masmschupd", false, 13, "id=id1", false, "", 0, nullptr},
    {"qry_mastaxins", true, 46, nullptr, true, "", 28, nullptr},
    {"qry_mastaxupd", false, 46, "id=id1", true, "", 28, nullptr},
    {"qry_masetaxins", true, 3, nullptr, false, "", 0, nullptr},
    {"qry_masetaxupd", false, 3, "id=id1", false, "", 0, nullptr},
    {"qry_masptermins", true, 3, nullptr, true, "", 0, nullptr},
    {"qry_masptermupd", false, 3, "id=id1", true, "", 0, nullptr},
    {"qry_mastptins", true, 16, nullptr, true, "", 0, nullptr},
    {"qry_mastptupd", false, 16, "id=id1", true, "", 0, nullptr},
    {"qry_masbrnchins", true, 2, nullptr, false, "", 0, nullptr},
    {"qry_masbrnchupd", false, 2, "id=id1", false, "", 0, nullptr},
    {"qry_masaccins", false, 111, "ID=ID1", false, "", 0, nullptr},
    {"qry_masaccinbookins", true, 75, nullptr, false, "CITY=city2 CODE=mascd ID_ASCH=sch1 ID_MSCH=sch1 NAME=name2", 0, nullptr},
    {"qry_masbookins", true, 34, nullptr, true, "", 27, nullptr},
    {"qry_masbooksalins", false, 31, "id=id1", false, "SIPFILENM=SIPFILENAME1", 0, nullptr},
    {"qry_masbookpurins", false, 20, "id=id1", false, "CHALLANSEL=CHALLANSELE1", 0, nullptr},
    {"qry_masbookothins", false, 17, "id=id1", false, "SIPFILENM=SIPFILENAME1", 0, nullptr},
    {"qry_mtdlwrinsert", true, 10, nullptr, false, "", 0, nullptr},
    {"qry_masprdins", true, 50, nullptr, true, "", 0, nullptr},
    {"qry_masprdupd", false, 50, "id=id1", true, "", 0, nullptr},
    {"qry_mascprdins", true, 20, nullptr, true, "", 0, nullptr},
    {"qry_mascprdupd", false, 20, "id=id1", true, "", 0, nullptr},
    {"qry_masgrpins", true, 6, nullptr, true, "", 0, nullptr},
    {"qry_masgrpupd", false, 6, "id=id1", true, "", 0, nullptr},
    {"qry_masmarkains", true, 9, nullptr, true, "", 0, nullptr},
    {"qry_masmarkaupd", false, 9, "id=id1", true, "", 0, nullptr},
    {"qry_masclrins", true, 4, nullptr, false, "", 0, nullptr},
    {"qry_masclrupd", false, 4, "id=id1", false, "", 0, nullptr},
    {"qry_maschartins", true, 1, nullptr, true, "", 0, nullptr},
    {"qry_maschartupd", false, 1, "id=id1", true, "", 0, nullptr},
    {"qry_maspackins", true, 5, nullptr, true, "", 0, nullptr},
    {"qry_maspackupd", false, 5, "id=id1", true, "", 0, nullptr},
    {"qry_mascompins", true, 5, nullptr, true, "", 0, nullptr},
    {"qry_mascompupd", false, 5, "id=id1", true, "", 0, nullptr},
    {"qry_mascmpins", true, 2, nullptr, true, "", 0, nullptr},
    {"qry_mascmpupd", false, 2, "id=id1", true, "", 0, nullptr},
    {"qry_mascontins", true, 7, nullptr, true, "", 0, nullptr},
    {"qry_mascontupd", false, 7, "id=id1", true, "", 0, nullptr},
    {"qry_masprocins", true, 4, nullptr, true, "", 0, nullptr},
    {"qry_masprocupd", false, 4, "ID=ID1", true, "", 0, nullptr},
    {"qry_maschargins", true, 3, nullptr, true, "", 0, nullptr},
    {"qry_maschargupd", false, 3, "id=id1", true, "", 0, nullptr},
    {"qry_masgdwnins", true, 2, nullptr, true, "", 0, nullptr},
    {"qry_masgdwnupd", false, 2, "id=id1", true, "", 0, nullptr},
    {"qry_masmstkstage_ins", true, 5, nullptr, true, "", 0, nullptr},
    {"qry_masmstkstage_upd", false, 5, "id=id1", true, "", 0, nullptr},
    {"qry_masstampins", true, 7, nullptr, false, "", 0, nullptr},
    {"qry_masstampupd", false, 7, "id=id1", false, "", 0, nullptr},
    {"qry_mascbomhins", true, 4, nullptr, false, "", 0, nullptr},
    {"qry_mascbomhupd", false, 3, "uid=uid1", false, "", 0, nullptr},
    {"qry_mascbomlins", true, 9, nullptr, false, "", 0, nullptr},
    {"qry_mascbomlupd", false, 9, "euid=euid1", false, "", 0, nullptr},
    {"qry_masfbomhins", true, 10, nullptr, false, "", 0, nullptr},
    {"qry_masfbomhupd", false, 9, "uid=uid1", false, "", 0, nullptr},
    {"qry_masfbomlins", true, 9, nullptr, false, "", 0, "AMT DATE EDATE UID ID_MCPRD PTYPE QTY RATE TYPE"},
    {"qry_masfbomlupd", false, 9, "euid=euid1", false, "", 0, "AMT DATE EDATE UID ID_MCPRD PTYPE QTY RATE TYPE"},
    {"qry_masjbomhins", true, 13, nullptr, true, "", 0, nullptr},
    {"qry_masjbomhupd", false, 13, "uid=uid1", true, "", 0, nullptr},
    {"qry_masjbomlins", true, 13, nullptr, false, "", 0, nullptr},
    {"qry_masjbomlupd", false, 13, "euid=euid1", false, "", 0, nullptr},
    {"qry_tpurhinsert", true, 59, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tsodhinsert", true, 75, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tprjhinsert", true, 63, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tpophinsert", true, 67, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tpuchinsert", true, 69, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tgduhinsert", true, 60, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tgdihinsert", true, 29, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tgdrhinsert", true, 29, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tpurlinsert", true, 46, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tsodlinsert", true, 42, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tprjlinsert", true, 40, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tpoplinsert", true, 41, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tpuclinsert", true, 48, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tgdulinsert", true, 43, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tgdilinsert", true, 37, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tgdrlinsert", true, 35, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tjcstkins", true, 15, nullptr, false, "ID_MBRNCH=branchcode", 0, nullptr},
    {"qry_tjcstklins", true, 14, nullptr, false, "", 0, nullptr},
    {"qry_tjgrptins", true, 19, nullptr, false, "", 0, nullptr},
    {"qry_tjgrptupd", false, 18, "uid=uid1", false, "", 0, nullptr},
    {"qry_tcbomhins", true, 6, nullptr, false, "ID_MBRNCH=branchcode", 1, "BATCH DATE ID_MCPRD ID_MBRNCH QTY SLNO"},
    {"qry_tcbomhupd", false, 6, "uid=uid21", false, "ID_MBRNCH=branchcode", 1, "BATCH DATE ID_MCPRD QTY SLNO ID_MBRNCH"},
    {"qry_tcbomlins", true, 14, nullptr, false, "", 0, nullptr},
    {"qry_tcbomlupd", false, 14, "euid=euid21", false, "", 0, nullptr},
    {"qry_tfbomhins", true, 19, nullptr, false, "ID_MBRNCH=branchcode", 0, "ACUT AMETER BATCH BCHFACTR DATE ID_MAS ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY MWEIGHT QTY REDYEING SLNO THAN WEIGHT ID_MBRNCH"},
    {"qry_tfbomhupd", false, 19, "uid=uid21", false, "ID_MBRNCH=branchcode", 0, "ACUT AMETER BATCH BCHFACTR DATE ID_MAS ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY MWEIGHT QTY REDYEING SLNO THAN WEIGHT ID_MBRNCH"},
    {"qry_tfbomlins", true, 27, nullptr, false, "", 0, nullptr},
    {"qry_tfbomlupd", false, 27, "euid=euid21", false, "", 0, nullptr},
    {"qry_tfbomsins", true, 20, nullptr, false, "UID=UID21 ID_MBRNCH=branchcode", 0, "AMT BAMT BATCH ID_MAS ID_MCHART ID_MCLR ID_MCONT ID_MGRP ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT METER QTY REDYEING SLNO THAN TYPE UID ID_MBRNCH"},
    {"qry_tjbomhins", true, 16, nullptr, false, "ID_MMARKA=ID_MMARKAx1 ID_MBRNCH=branchcode", 0, "ACUT AMETER BATCH DATE DDYEING ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MWEIGHT REDYEING SLNO THAN ID_MBRNCH WEIGHT"},
    {"qry_tjbomhupd", false, 16, "uid=uid21", false, "ID_MMARKA=ID_MMARKAx1 ID_MBRNCH=branchcode", 0, "ACUT AMETER BATCH DATE DDYEING ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MWEIGHT REDYEING SLNO THAN WEIGHT ID_MBRNCH"},
    {"qry_tjbomlins", true, 31, nullptr, false, "UID=UID21", 0, nullptr},
    {"qry_tjbomlupd", false, 31, "euid=euid21", false, "UID=UID21", 0, nullptr},
    {"qry_tjbomsins", true, 21, nullptr, false, "UID=UID21 ID_MBRNCH=branchcode", 0, "AMT BAMT BATCH ID_MCHART ID_MCLR ID_MCONT ID_MGRP ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT JETTHAN JIGTHAN METER QTY REDYEING SLNO THAN TYPE UID ID_MBRNCH"},
    {"qry_tbbomhins", true, 20, nullptr, false, "ID_MBRNCH=branchcode", 0, "ACUT AMETER BATCH BCHFACTR DATE ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY MWEIGHT QTY REDYEING PROCTYPE ISUPROC ID_MBRNCH SLNO THAN WEIGHT"},
    {"qry_tbbomhupd", false, 20, "uid=uid21", false, "ID_MBRNCH=branchcode", 0, "ACUT AMETER BATCH BCHFACTR DATE ID_MCHART ID_MCLR ID_MMARKA ID_MPRD ID_MUNIT MQTY MWEIGHT QTY REDYEING PROCTYPE ISUPROC ID_MBRNCH SLNO THAN WEIGHT"},
    {"qry_tbbomlins", true, 27, nullptr, false, "", 0, "AAMOUNT ACUT AMETER AMT AQTY ATYPE BTYPE DATE ID_MCHART ID_MCLR ID_MCONT ID_MCPRD ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT MWEIGHT PDATE PTYPE QTY RATE REDYEING PROCTYPE ISUPROC TYPE UID WEIGHT"},
    {"qry_tbbomlupd", false, 25, "euid=euid21", false, "", 0, nullptr},
    {"qry_tbbomsins", true, 22, nullptr, false, "UID=UID21 ID_MBRNCH=branchcode", 0, "AMT BAMT BATCH ID_MAS ID_MCHART ID_MCLR ID_MCONT ID_MGRP ID_MMARKA ID_MPRD ID_MPROC ID_MUNIT METER QTY REDYEING PROCTYPE ISUPROC SLNO THAN TYPE UID ID_MBRNCH"},
    {"qry_tprdcostupd", false, 19, "id=id1", false, "", 0, nullptr},
    {"qry_masaccsync", false, 64, "id=id1", false, "", 0, nullptr},
    {"qry_maspayins", true, 8, nullptr, false, "ID_MAS=code21", 0, nullptr},
    {"qry_masunitins", true, 7, nullptr, true, "", 0, nullptr},
    {"qry_masunitupd", false, 7, "id=id1", true, "", 0, nullptr},
};

// Keeps the order in which the program lists its columns, audit columns included, because the
// descriptor test checks that order.
QStringList columnsOf(const StatementProgram& p)
{
    QStringList out;
    for (const auto& [c, v] : programColumns(p)) out << c;
    return out;
}

// A value of the column's kind for every value name of a program.
ValueBag filledBag(const StatementProgram& p, int key)
{
    ValueBag bag;
    for (const auto& [column, value] : programColumns(p)) {
        // A column without a catalogue row gets no value here; DescriptorsAsListed reports such a
        // column, so the gap doesn't go unseen.
        const CatField* f = Catalogue::instance().field(p.table, column);
        if (!f) continue;
        switch (f->type.unicode()) {
        // A character column of length 8 is given a date text. Others get a quote and a backslash
        // to try the escaping, then the column name, all cut to the column's width so that the
        // text fits.
        case 'C': bag.set(value, f->len == 8 ? QStringLiteral("20240401") : QStringLiteral("v'\\%1").arg(column).left(f->len)); break;
        case 'G': bag.set(value, QStringLiteral("long 'text'")); break;
        case 'N': bag.set(value, Decimal::fromString(f->dec ? u"1.25" : u"3")); break;
        case 'U': bag.set(value, 3); break;
        case 'L': bag.set(value, true); break;
        case 'D': bag.set(value, QDate(2024, 4, 1)); break;
        }
    }
    // Set after the loop, so the key given by the caller replaces whatever a column with the same
    // value name received.
    if (p.keyValue) bag.set(QLatin1String(p.keyValue), key);
    // Also after the loop: audit columns were filled by kind above and need these two known values
    // for the later comparison.
    bag.set("AuthUserCode", "U7").set("timeStmp", "1700000007");
    return bag;
}

class MoreStatements : public DbTest {
protected:
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // LAST_INSERT_ID() belongs to the connection and changes with the next insert that numbers a
    // row, so it has to be read straight after the program under test.
    qlonglong lastId() { return db()->scalar("SELECT LAST_INSERT_ID()").toLongLong(); }
};

} // namespace

// Works on the descriptors and the catalogue alone, without the database fixture.
TEST(MoreStatementPrograms, DescriptorsAsListed)
{
    QSet<QString> seen;
    for (const ProgramCase& c : kCases) {
        SCOPED_TRACE(c.name);
        seen << QString::fromLatin1(c.name);
        const StatementProgram* p = findStatementProgram(c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind == StatementProgram::Insert, c.insert);
        QStringList cols = columnsOf(*p);
        const QStringList audit = c.insert ? QStringList{"ID_UADD", "UADDTIME"} : QStringList{"ID_UEDIT", "UEDITTIME"};
        // Checks presence and absence together. For an insert with audit true, ID_UADD and
        // UADDTIME must be there and the UEDIT pair must not; with audit false none of the four
        // may appear.
        for (const char* a : {"ID_UADD", "UADDTIME", "ID_UEDIT", "UEDITTIME"})
            EXPECT_EQ(cols.contains(a), c.audit && audit.contains(a)) << qPrintable(a);
        // From here on cols is without audit columns; count and order in the table are meant that
        // way.
        for (const QString& a : audit) cols.removeAll(a);
        EXPECT_EQ(cols.size(), c.count);
        if (c.order) {
            EXPECT_EQ(cols.join(u' '), QString::fromLatin1(c.order));
        } else {
            // This check takes the full column list again, audit columns included. The comparison
            // runs on upper-case Latin-1 bytes, so the underscore comes after the letters and no
            // locale can move it.
            QStringList sorted = columnsOf(*p);
            std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toUpper().toLatin1() < b.toUpper().toLatin1(); });
            EXPECT_EQ(columnsOf(*p), sorted);
        }
        // Value names: COL1 unless the row says otherwise; audit from the user and the stamp.
        QHash<QString, QString> special;
        // UID=uid21 is split into the column UID and the value name uid21; an empty text gives no
        // entries.
        for (const QString& w : QString::fromLatin1(c.sources).split(u' ', Qt::SkipEmptyParts))
            special.insert(w.section(u'=', 0, 0), w.section(u'=', 1));
        int prefixed = 0;
        // The order of the tests matters: audit columns first, then the names given in sources,
        // then the columns left empty, and the rest must be COL1. In qry_tjbomhins this makes
        // ID_MMARKA expect ID_MMARKAx1 before the COL1 rule is reached.
        for (const auto& [column, value] : programColumns(*p)) {
            if (column == u"ID_UADD" || column == u"ID_UEDIT") EXPECT_EQ(value, "AuthUserCode");
            else if (column == u"UADDTIME" || column == u"UEDITTIME") EXPECT_EQ(value, "timeStmp");
            else if (special.contains(column)) EXPECT_EQ(value.compare(special.value(column), Qt::CaseInsensitive), 0) << qPrintable(column);
            else if (qb::isEmptyOnPurpose(column, value)) ++prefixed;
            else EXPECT_EQ(value.compare(column + u'1', Qt::CaseInsensitive), 0) << qPrintable(column) << " " << qPrintable(value);
        }
        EXPECT_EQ(prefixed, c.emptyOnPurpose);
        if (c.key) EXPECT_EQ(QStringLiteral("%1=%2").arg(QLatin1String(p->keyColumn), QLatin1String(p->keyValue)), QString::fromLatin1(c.key));
        else EXPECT_EQ(p->keyColumn, nullptr);
        // Every column has a catalogue row of a type the builder renders.
        for (const auto& [column, value] : programColumns(*p)) {
            const CatField* f = Catalogue::instance().field(p->table, column);
            // The assertion has to stop the test, because the type is read through this pointer
            // next.
            ASSERT_NE(f, nullptr) << p->table << "." << qPrintable(column);
            // These are the six kinds filledBag() has a value for; another kind would go into the
            // server test without one.
            EXPECT_TRUE(QStringLiteral("CNULDG").contains(f->type)) << qPrintable(column);
        }
    }
    // A set drops repeats, so this fails when a name is listed twice.
    EXPECT_EQ(seen.size(), int(std::size(kCases)));
}

// Each program with a filled bag: the server takes the statement and, for a master with an
// audit trail, the row carries the user and the stamp.
TEST_F(MoreStatements, EveryDescriptorIsAcceptedWithAFilledBag)
{
    for (const ProgramCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const StatementProgram* p = findStatementProgram(c.name);
        ASSERT_NE(p, nullptr);
        // The table's first catalogue field is taken as its key column, for seeding as well as for
        // reading back.
        const QString key = Catalogue::instance().fields(p->table).first().name;
        qlonglong id = 0;
        // An update needs a row to hit. The table is emptied and given one with just key 7, the
        // number filledBag() puts in the key value.
        if (!c.insert) {
            ok(QStringLiteral("DELETE FROM %1").arg(p->table));
            ok(QStringLiteral("INSERT INTO %1 (`%2`) VALUES (7)").arg(p->table, key));
            id = 7;
        }
        const StmtResult r = runStatementProgram(c.name, filledBag(*p, 7), "App");
        ASSERT_EQ(r.qryresult, 1) << qPrintable(r.sqlquery) << " " << qPrintable(r.error);
        if (c.insert) {
            id = lastId();
            // The number the server last gave is no use for these programs; filledBag() fills
            // number columns with 3, and that becomes the key.
            if (columnsOf(*p).contains("EUID")) id = 3;   // the line programs write their key from x_EUID1
        }
        ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE `%2` = %3").arg(p->table, key).arg(id)), "1");
        if (c.audit) {
            // CONCAT() yields NULL when either field is NULL, so a missing user or stamp fails the
            // comparison too.
            const QString who = c.insert ? "CONCAT(ID_UADD, '|', UADDTIME)" : "CONCAT(ID_UEDIT, '|', UEDITTIME)";
            EXPECT_EQ(one(QStringLiteral("SELECT %1 FROM %2 WHERE `%3` = %4").arg(who, p->table, key).arg(id)), "U7|1700000007");
        }
        if (!c.insert) {
            // The update wrote the bag's values: some text column of the program holds its value.
            for (const auto& [column, value] : programColumns(*p)) {
                const CatField* f = Catalogue::instance().field(p->table, column);
                // Passed over are columns whose stored value wouldn't be the sample text: other
                // kinds, date texts, audit columns and those blanked on purpose. One match is
                // enough, so the loop ends there; a program without such a column isn't checked
                // further.
                if (f->type != u'C' || f->len == 8 || column.startsWith("ID_U") || column.startsWith("UEDIT") || qb::isEmptyOnPurpose(column, value)) continue;
                EXPECT_EQ(one(QStringLiteral("SELECT `%1` FROM %2 WHERE `%3` = 7").arg(column, p->table, key)),
                          QStringLiteral("v'\\%1").arg(column).left(f->len)) << qPrintable(column);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- fixes and edge cases

TEST_F(MoreStatements, AccountEditKeepsWhatTheScreenDoesNotSupply)
{
    // The book's account, name and city as typed: escaped once by the builder, stored as typed.
    ValueBag book{{"name2", QStringLiteral("O'Neil \\ \"Bros\"")}, {"city2", QStringLiteral("Surat")}, {"sch1", 9},
                  {"ID_MBOOK1", 4}, {"DEPRT1", 15}, {"FOLIO1", 12}, {"OPBAL1", -250}};
    // sch1 feeds both ID_MSCH and ID_ASCH, so 9 is expected twice. mascd isn't in the bag, and
    // CODE ends up empty.
    ASSERT_EQ(qry_masaccinbookins(book, "App").qryresult, 1);
    const qlonglong id = lastId();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(NAME, '|', CITY, '|', CODE, '|', ID_MSCH, '|', ID_ASCH, '|', ID_MBOOK, '|', OPBAL) FROM mas WHERE id = %1").arg(id)),
              "O'Neil \\ \"Bros\"|Surat||9|9|4|-250.00");

    // The account screen's edit: no DEPRT1, FOLIO1 or the other columns it never shows.
    ValueBag edit{{"ID1", id}, {"NAME1", QStringLiteral("Neil's Textiles")}, {"CITY1", QStringLiteral("Ahmedabad")}, {"CRDAY1", 30}};
    // An update in spite of its name's ending; it finds the row by ID1.
    const StmtResult r = qry_masaccins(edit, "App");
    ASSERT_EQ(r.qryresult, 1) << qPrintable(r.error);
    // A column whose value is absent from the bag is left out of the statement rather than written
    // as empty. That is what keeps DEPRT at 15.00 and FOLIO at 12 when the edit doesn't supply
    // them.
    EXPECT_FALSE(r.sqlquery.contains("DEPRT")) << qPrintable(r.sqlquery);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(ID, '|', NAME, '|', CITY, '|', CRDAY, '|', DEPRT, '|', FOLIO, '|', ID_MSCH) FROM mas WHERE id = %1").arg(id)),
              QStringLiteral("%1|Neil's Textiles|Ahmedabad|30|15.00|12|9").arg(id));
}

TEST_F(MoreStatements, MasterSynchronisationAndPayrollRow)
{
    ok("INSERT INTO mas (id, NAME, CITY, FOLIO, ID_MAGT, ADD1) VALUES (41, 'Ram Traders', 'Surat', 3, 5, 'old')");
    ValueBag sync{{"id1", 41}, {"ADD11", QStringLiteral("Ring Road")}, {"GSTIN1", QStringLiteral("24AAAAA0000A1Z5")}, {"ID_MAGT1", 5},
                  {"NAME1", QStringLiteral("RAM TRADERS")}, {"FOLIO1", 99}};
    // NAME1 and FOLIO1 are in the bag but the program doesn't write those columns: the name keeps
    // its small letters and the folio stays 3 instead of 99. ADD11 is column ADD1 with the usual 1
    // added.
    ASSERT_EQ(qry_masaccsync(sync, "App").qryresult, 1);
    EXPECT_EQ(one("SELECT CONCAT(NAME, '|', ADD1, '|', GSTIN, '|', ID_MAGT, '|', FOLIO) FROM mas WHERE id = 41"),
              "Ram Traders|Ring Road|24AAAAA0000A1Z5|5|3");

    // ID_MAS is fed from code21, and the yes/no values arrive in the row as 1 and 0.
    ValueBag pay{{"code21", 41}, {"basic1", QVariant::fromValue(Decimal::fromString(u"12000"))}, {"is_pf1", true}, {"is_esi1", false},
                 {"sunday1", true}, {"resigned1", false}, {"leavepay1", 2}, {"PfTax1", 200}};
    ASSERT_EQ(qry_maspayins(pay, "App").qryresult, 1);
    // MAX() lets the fields stand beside COUNT(*) in a single row; with the count at 1 they are
    // that row's own values.
    EXPECT_EQ(one("SELECT CONCAT(COUNT(*), '|', MAX(BASIC), '|', MAX(IS_PF), '|', MAX(IS_ESI), '|', MAX(SUNDAY), '|', MAX(PFTAX)) FROM maspay WHERE ID_MAS = 41"),
              "1|12000.00|1|0|1|200.00");
}

TEST_F(MoreStatements, TaxCategoryAndBookColumnsThatStayEmpty)
{
    ok("INSERT INTO mstcat (id, NAME, SALE, STRATE) VALUES (3, 'GST 5', 77, 5)");
    // Two kinds of missing value meet here. SALE is empty on purpose and is written as 0 over the
    // 77, although the bag doesn't mention it; STRATE is merely not supplied and keeps 5.00.
    // x_NOSUCH1 matches no column and is passed over.
    ASSERT_EQ(qry_mastaxupd(ValueBag{{"id1", 3}, {"NAME1", QStringLiteral("GST 5%")}, {"x_NOSUCH1", 1}}, "App").qryresult, 1);
    EXPECT_EQ(one("SELECT CONCAT(NAME, '|', SALE, '|', STRATE) FROM mstcat WHERE id = 3"), "GST 5%|0|5.00");

    // COMPSALE1 is true in the bag, yet the row must end with 0, because the insert blanks that
    // column whatever it is given.
    ASSERT_EQ(qry_masbookins(ValueBag{{"TYPE1", QStringLiteral("S")}, {"BOOK1", QStringLiteral("SLI")}, {"NAME1", QStringLiteral("Sales")},
                                      {"CSCR1", QStringLiteral("A")}, {"COMPSALE1", true}}, "App").qryresult, 1);
    const qlonglong id = lastId();
    // The sales part of a book is a second step: an update of the row just inserted, which
    // replaces NAME and sets CSCR to 1. TYPE S and BOOK SLI read together as SSLI.
    ASSERT_EQ(qry_masbooksalins(ValueBag{{"id1", id}, {"CSCR1", 1}, {"NAME1", QStringLiteral("Sales 2")}}, "App").qryresult, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(TYPE, BOOK, '|', NAME, '|', CSCR, '|', COMPSALE) FROM mbook WHERE id = %1").arg(id)), "SSLI|Sales 2|1|0");
}

TEST_F(MoreStatements, PurchaseAndGreyDocuments)
{
    // Set before the programs run, as they take ID_MBRNCH from the working branch.
    ctx().branchcode = QStringLiteral("2");
    // A skeleton header: book 0 and an empty date until the screen's own update.
    ASSERT_EQ(qry_toprhins(ValueBag{{"BN1", QStringLiteral("P/1")}, {"ID_MBOOK1", 5}, {"DATE1", QStringLiteral("20240401")}, {"ID_MGDWN1", 3}}, "App").qryresult, 1);
    const qlonglong uid = lastId();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(BN, '|', ID_MBOOK, '|', DATE, '|', ID_MBRNCH, '|', ID_MGDWN) FROM toprh WHERE uid = %1").arg(uid)), "P/1|0||2|3");
    // Two lines, both writing EUID 0: the server numbers each.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(qry_toprlins(ValueBag{{"uid21", uid}, {"ID_MPROC1", 4}, {"EUID1", 99}}, "App").qryresult, 1);
    // EUID1 is 99 in the bag but isn't used; for a 0 in an auto-increment column MySQL hands out
    // the next number. The result 2, 1, 4 means two different ids, the smallest above 0, and the
    // ID_MPROC that was given.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(COUNT(DISTINCT euid), '|', MIN(euid) > 0, '|', MAX(ID_MPROC)) FROM toprl WHERE UID = %1").arg(uid)), "2|1|4");

    // The working branch wins in the voucher engine; a stock-stage line keeps its own.
    ASSERT_EQ(qry_tpurhinsert(ValueBag{{"ID_MBRNCH1", 9}, {"BN1", QStringLiteral("G1")}}, "App").qryresult, 1);
    // ID_MBRNCH is fed from branchcode here, so 2 is stored and the bag's 9 has no effect. The
    // tjcstkl program below has no such exception and takes ID_MBRNCH1.
    EXPECT_EQ(one(QStringLiteral("SELECT ID_MBRNCH FROM tpurh WHERE uid = %1").arg(lastId())), "2");
    ASSERT_EQ(qry_tjcstklins(ValueBag{{"ID_MBRNCH1", 9}}, "App").qryresult, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT ID_MBRNCH FROM tjcstkl WHERE euid = %1").arg(lastId())), "9");

    // An edit of a meter report keeps its link to the invoice.
    ASSERT_EQ(qry_tjgrptins(ValueBag{{"RPTNO1", 4}, {"UID_INVUID1", 0}, {"METER1", 100}}, "App").qryresult, 1);
    const qlonglong rpt = lastId();
    ok(QStringLiteral("UPDATE tjgrpt SET UID_INVUID = 55 WHERE uid = %1").arg(rpt));
    // The update has 18 columns to the insert's 19. UID_INVUID is the one left out, so the 0 in
    // the bag doesn't overwrite the 55 set by hand.
    ASSERT_EQ(qry_tjgrptupd(ValueBag{{"uid1", rpt}, {"METER1", 120}, {"UID_INVUID1", 0}}, "App").qryresult, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(METER, '|', UID_INVUID) FROM tjgrpt WHERE uid = %1").arg(rpt)), "120.00|55");
}

TEST_F(MoreStatements, CostingBatches)
{
    ctx().branchcode = QStringLiteral("1");
    // The chemical batch quantity is the lines' total, written by the screen: 0 on every header save.
    ASSERT_EQ(qry_tcbomhins(ValueBag{{"BATCH1", QStringLiteral("C1")}, {"QTY1", 9}}, "App").qryresult, 1);
    const qlonglong c = lastId();
    // Gives the row a quantity of 5 first; otherwise the 0 after the update could be the insert's
    // own.
    ok(QStringLiteral("UPDATE tcbomh SET QTY = 5 WHERE uid = %1").arg(c));
    ASSERT_EQ(qry_tcbomhupd(ValueBag{{"uid21", c}, {"BATCH1", QStringLiteral("C2")}, {"QTY1", 9}}, "App").qryresult, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(BATCH, '|', QTY) FROM tcbomh WHERE uid = %1").arg(c)), "C2|0.00");

    // The dyeing batch marka comes from the recalculation: 0 on every header save.
    ok("INSERT INTO tjbomh (uid, ID_MMARKA, BATCH) VALUES (8, 6, 'J1')");
    // The column is fed from ID_MMARKAx1. The bag offers ID_MMARKA1 with 6, which isn't read, so
    // the stored 6 turns to 0.
    ASSERT_EQ(qry_tjbomhupd(ValueBag{{"uid21", 8}, {"BATCH1", QStringLiteral("J2")}, {"ID_MMARKA1", 6}}, "App").qryresult, 1);
    EXPECT_EQ(one("SELECT CONCAT(BATCH, '|', ID_MMARKA) FROM tjbomh WHERE uid = 8"), "J2|0");

    // A mercerise line edit keeps its process type; the header edit rewrites it.
    ASSERT_EQ(qry_tbbomlins(ValueBag{{"UID1", 3}, {"PROCTYPE1", 3}, {"ISUPROC1", 4}, {"QTY1", 2}}, "App").qryresult, 1);
    const qlonglong line = lastId();
    // The line update lists 25 columns where the insert lists 27. PROCTYPE and ISUPROC are left
    // out, so 3 and 4 survive while QTY goes from 2 to 4.
    ASSERT_EQ(qry_tbbomlupd(ValueBag{{"euid21", line}, {"UID1", 3}, {"PROCTYPE1", 5}, {"ISUPROC1", 6}, {"QTY1", 4}}, "App").qryresult, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(PROCTYPE, '|', ISUPROC, '|', QTY) FROM tbboml WHERE euid = %1").arg(line)), "3|4|4.000");
    ASSERT_EQ(qry_tbbomhins(ValueBag{{"PROCTYPE1", 3}, {"ISUPROC1", 4}}, "App").qryresult, 1);
    const qlonglong head = lastId();
    // The header update lists both columns, so 3 and 4 become 5 and 6; the branch is the 1 set at
    // the start.
    ASSERT_EQ(qry_tbbomhupd(ValueBag{{"uid21", head}, {"PROCTYPE1", 5}, {"ISUPROC1", 6}}, "App").qryresult, 1);
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(PROCTYPE, '|', ISUPROC, '|', ID_MBRNCH) FROM tbbomh WHERE uid = %1").arg(head)), "5|6|1");

    // A refused summary row says so when the program sends it, and only then.
    const ValueBag tooWide{{"UID21", 3}, {"QTY1", QVariant::fromValue(Decimal::fromString(u"1000000000000000"))}};
    // Emptied before the call, so the list afterwards holds just what this program showed.
    responder.clear();
    // The quantity is too wide for its column. The statement can still be built, as the batch
    // below shows, so the refusal comes from the server.
    EXPECT_LT(qry_tbbomsins(tooWide, "App").qryresult, 0);
    EXPECT_EQ(responder.texts(), QStringList{"Error updating"});
    responder.clear();
    StatementBatch batch;
    // With kQueryBuilder the program hands back the statement without sending it. The refusal then
    // comes up in batch.send(), which returns a negative result and shows no message.
    const StmtResult built = qry_tbbomsins(tooWide, kQueryBuilder);
    ASSERT_TRUE(batch.add(built.sqlquery, built.qryresult));
    EXPECT_LT(batch.send(), 0);
    EXPECT_TRUE(responder.texts().isEmpty());
    // Other programs stay silent on a refusal.
    EXPECT_LT(qry_tfbomsins(tooWide, "App").qryresult, 0);
    EXPECT_TRUE(responder.texts().isEmpty());
}

// ---------------------------------------------------------------- voucher stepping

class Stepping : public DbTest {
protected:
    // The tests add no documents of their own, so one set of rows, seeded before the first of
    // them, serves the whole suite.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_EQ(installSteppingFunctions(c), 1);
        // Ids are out of step with dates and numbers, so that sorting by uid alone would give
        // wrong answers: uid 10 is the last of its book and uid 110 comes after 111. Documents 14
        // and 17 lie outside the year, 15 belongs to another book and 16 to another branch.
        const char* rows[] = {
            // Book 5, branch 1; in the year: 11, 12 and 13 on one date (12 and 13 with one
            // serial number), then 10 with a smaller number on a later date.
            "INSERT INTO tpurh (uid, ID_MBRNCH, ID_MBOOK, DATE, SLNO) VALUES (11,1,5,'20240410',1), (12,1,5,'20240410',2),"
            " (13,1,5,'20240410',2), (10,1,5,'20240415',0), (14,1,5,'20240301',9), (17,1,5,'20250401',1),"
            " (15,1,6,'20240420',1), (16,2,5,'20240420',1), (20,1,8,'20240601',1)",
            "INSERT INTO tslsh (uid, ID_MBRNCH, ID_MBOOK, DATE, BN) VALUES (40,1,3,'20240501','A12'), (41,1,3,'20240501','B7'),"
            " (42,1,3,'20240501','9'), (43,1,3,'20240501','10')",
            "INSERT INTO topenh (uid, ID_MBRNCH, ID_MBOOK, DATE, PSNO) VALUES (50,1,3,'20240501','9'), (51,1,3,'20240501','10')",
            "INSERT INTO twslh (uid, ID_MBRNCH, ID_MBOOK, DATE, BN, NONGST) VALUES (60,1,3,'20240501','1',0), (61,1,3,'20240501','2',1),"
            " (62,1,3,'20240501','3',0)",
            "INSERT INTO toprh (uid, ID_MBRNCH, ID_MBOOK, DATE, SLNO, ID_MGDWN) VALUES (70,1,3,'20240501',1,1), (71,1,3,'20240501',2,2),"
            " (72,1,3,'20240501',3,1)",
            "INSERT INTO tpuch (uid, ID_MBRNCH, ID_MBOOK, DATE, SLNO, ID_MUNIT, AUTOGEN) VALUES (80,1,3,'20240501',1,4,0),"
            " (81,1,3,'20240501',2,4,1), (82,1,3,'20240501',3,4,0), (83,1,3,'20240501',4,5,0)",
            "INSERT INTO tjcstk (uid, ID_MBRNCH, ID_MBOOK, DATE, SLNO, ID_MSTAGE) VALUES (91,1,3,'20240501',1,1), (90,1,3,'20240501',2,1),"
            " (92,1,3,'20240502',3,2)",
            "INSERT INTO tjbomh (uid, ID_MBRNCH, DATE, SLNO, ID_MUNIT) VALUES (100,1,'20240501',1,6), (101,1,'20240501',2,7),"
            " (102,1,'20240501',3,6)",
            "INSERT INTO tfrpt (uid, id_mbrnch, id_mbook, `date`, RPTNO) VALUES (110,1,3,'20240501',2), (111,1,3,'20240501',1)",
            "INSERT INTO tpkprog (uid, id_mbrnch, id_mbook, `date`, slno) VALUES (120,1,3,'20240501',1), (121,2,3,'20240501',2)",
            "INSERT INTO tgdrh (uid, ID_MBRNCH, ID_MBOOK, DATE, SLNO) VALUES (130,1,3,'20240501',1), (131,1,3,'20240501',2)",
            "INSERT INTO tdrnh (uid, ID_MBRNCH, ID_MBOOK, DATE, SLNO) VALUES (140,1,3,'20240501','10'), (141,1,3,'20240501','9')",
            "INSERT INTO tfoldh (uid, id_mbrnch, id_mbook, `date`, slno, FoldStkTyp) VALUES (150,1,3,'20240501',1,1), (151,1,3,'20240501',2,2)",
        };
        // 1 stands for success and not for a row count; the first statement inserts nine rows.
        for (const char* r : rows) ASSERT_EQ(c->exec(QLatin1String(r)), 1) << r;
    }
    // -1000 marks a query that failed. It must stay apart from -99, which the functions return
    // when there is no document to go to.
    int step(const QString& call)
    {
        // As the screens ask: one query whose only column is the result.
        if (db()->query(QStringLiteral("SELECT %1 AS uid").arg(call), "stepuid") < 0) return -1000;
        ResultSet* r = rs("stepuid");
        r->go(1);
        const int v = int(r->integer("uid"));
        // Closed before returning, so the next call can use the same alias.
        unUSE("stepuid");
        return v;
    }
};

// Adjacent string literals are joined, so YEAR drops the two range dates into a call. The
// functions take them at different places, hence a piece of text and not a fixed ending.
#define YEAR "'20240401', '20250331'"

// For branch 1 in the year, book 5 reads 11, 12, 13, 10: by date first, then number, then uid. A
// step past either end gives -99. From document 14, before the range, NXT enters at 11; from 17,
// after it, PRV enters at 10. An unknown or NULL code returns the current document.
TEST_F(Stepping, CaseTable)
{
    struct Case { const char* call; int uid; };
    // The order of bill numbers depends on the function. GetTslsh_RecordNo counts A12 and B7 as 0
    // and goes 40, 41, 42, 43; GetTslsh_RecordNoYarn compares texts, where 10 precedes 9 and
    // digits precede letters, and goes 43, 42, 40, 41. Gettjcstk_RecordNo ignores the serial
    // number: 90 comes before 91 though its number is higher.
    const Case cases[] = {
        // The family over one book.
        {"GetTpurh_RecordNo(-99, 1, 'FST', 5, " YEAR ")", 11},
        {"GetTpurh_RecordNo(-99, 1, 'LST', 5, " YEAR ")", 10},
        {"GetTpurh_RecordNo(11, 1, 'NXT', 5, " YEAR ")", 12},
        {"GetTpurh_RecordNo(12, 1, 'NXT', 5, " YEAR ")", 13},   // equal date and number: by id
        {"GetTpurh_RecordNo(13, 1, 'NXT', 5, " YEAR ")", 10},   // the date before the number
        {"GetTpurh_RecordNo(10, 1, 'NXT', 5, " YEAR ")", -99},
        {"GetTpurh_RecordNo(10, 1, 'PRV', 5, " YEAR ")", 13},
        {"GetTpurh_RecordNo(13, 1, 'PRV', 5, " YEAR ")", 12},
        {"GetTpurh_RecordNo(12, 1, 'PRV', 5, " YEAR ")", 11},
        {"GetTpurh_RecordNo(11, 1, 'PRV', 5, " YEAR ")", -99},
        {"GetTpurh_RecordNo(14, 1, 'NXT', 5, " YEAR ")", 11},   // current before the range
        {"GetTpurh_RecordNo(14, 1, 'PRV', 5, " YEAR ")", -99},
        {"GetTpurh_RecordNo(17, 1, 'PRV', 5, " YEAR ")", 10},   // current after the range
        {"GetTpurh_RecordNo(17, 1, 'NXT', 5, " YEAR ")", -99},
        {"GetTpurh_RecordNo(15, 1, 'NXT', 5, " YEAR ")", -99},  // a document of another book
        {"GetTpurh_RecordNo(15, 1, 'PRV', 5, " YEAR ")", -99},
        {"GetTpurh_RecordNo(16, 1, 'PRV', 5, " YEAR ")", -99},  // of another branch
        {"GetTpurh_RecordNo(-99, 1, 'NXT', 5, " YEAR ")", -99},
        {"GetTpurh_RecordNo(-99, 2, 'FST', 5, " YEAR ")", 16},
        {"GetTpurh_RecordNo(12, 1, 'XYZ', 5, " YEAR ")", 12},   // an unknown code
        {"GetTpurh_RecordNo(12, 1, NULL, 5, " YEAR ")", 12},
        {"GetTpurh_RecordNo(-99, 1, 'FST', 7, " YEAR ")", -99}, // an empty book
        {"GetTpurh_RecordNo(-99, 1, 'LST', 7, " YEAR ")", -99},
        {"GetTpurh_RecordNo(11, 1, 'PRV', 7, " YEAR ")", -99},
        {"GetTpurh_RecordNo(11, 1, 'NXT', 7, " YEAR ")", -99},
        {"GetTpurh_RecordNo(-99, 1, 'FST', 8, " YEAR ")", 20},  // one document
        {"GetTpurh_RecordNo(-99, 1, 'LST', 8, " YEAR ")", 20},
        {"GetTpurh_RecordNo(20, 1, 'PRV', 8, " YEAR ")", -99},
        {"GetTpurh_RecordNo(20, 1, 'NXT', 8, " YEAR ")", -99},
        // Bill numbers by their leading digits (A12 and B7 count 0, by id), read without errors.
        {"GetTslsh_RecordNo(-99, 1, 'FST', 3, " YEAR ")", 40},
        {"GetTslsh_RecordNo(40, 1, 'NXT', 3, " YEAR ")", 41},
        {"GetTslsh_RecordNo(41, 1, 'NXT', 3, " YEAR ")", 42},
        {"GetTslsh_RecordNo(42, 1, 'NXT', 3, " YEAR ")", 43},
        {"GetTslsh_RecordNo(42, 1, 'PRV', 3, " YEAR ")", 41},
        // ... and as texts.
        {"GetTslsh_RecordNoYarn(-99, 1, 'FST', 3, " YEAR ")", 43},
        {"GetTslsh_RecordNoYarn(43, 1, 'NXT', 3, " YEAR ")", 42},
        {"GetTslsh_RecordNoYarn(42, 1, 'NXT', 3, " YEAR ")", 40},
        {"GetTslsh_RecordNoYarn(-99, 1, 'LST', 3, " YEAR ")", 41},
        {"GetTopenh_RecordNo(-99, 1, 'FST', 3, " YEAR ")", 50},
        {"GetTopenh_RecordNo(50, 1, 'NXT', 3, " YEAR ")", 51},
        {"Gettdrnh_RecordNo(-99, 1, 'FST', 3, " YEAR ")", 141},   // a serial number held as text
        // The variants and their filters.
        {"GetTwslh_RecordNo(60, 1, 'NXT', 3, " YEAR ", 0)", 62},
        {"GetTwslh_RecordNo(-99, 1, 'FST', 3, " YEAR ", 1)", 61},
        {"GetTwslh_RecordNo(61, 1, 'NXT', 3, " YEAR ", 1)", -99},
        {"GetTwslh_RecordNo(62, 1, 'PRV', 3, " YEAR ", 1)", -99},
        {"GetToprh_GDWN_RecordNo(70, 1, 'NXT', 3, " YEAR ", 1)", 72},
        {"GetToprh_RecordNo(70, 1, 'NXT', 3, " YEAR ")", 71},
        {"GetTpuch_RecordNo(80, 1, 'NXT', 3, " YEAR ", 4, 0)", 82},
        {"GetTpuch_RecordNo(-99, 1, 'LST', 3, " YEAR ", 4, 0)", 82},
        {"GetTpuch_RecordNo(-99, 1, 'FST', 3, " YEAR ", 4, 1)", 81},
        {"GetTpuch_RecordNo(81, 1, 'NXT', 3, " YEAR ", 4, 1)", -99},
        {"Gettjcstk_RecordNo(90, 1, 'PRV', 3, 1, " YEAR ")", -99},  // date and id only: 90 before 91
        {"Gettjcstk_RecordNo(90, 1, 'NXT', 3, 1, " YEAR ")", 91},
        {"Gettjcstk_RecordNo(-99, 1, 'FST', 3, 2, " YEAR ")", 92},
        {"Gettjbomh_RecordNo(100, 1, 'NXT', 6, " YEAR ")", 102},
        {"Gettjbomh_RecordNo(-99, 1, 'FST', 7, " YEAR ")", 101},
        {"Gettfrpt_RecordNo(-99, 1, 'FST', " YEAR ", 3)", 111},
        {"Gettfrpt_RecordNo(111, 1, 'NXT', " YEAR ", 3)", 110},
        {"Gettpkprog_RecordNo(120, 'NXT', 3, " YEAR ")", 121},       // across branches
        {"GetTcstkfh_RecordNo(130, 1, 'NXT', 3, " YEAR ")", 131},
        {"GetTfoldh_RecordNo(-99, 1, 'FST', 3, " YEAR ", 2)", 151},
    };
    for (const Case& c : cases) EXPECT_EQ(step(QString::fromLatin1(c.call)), c.uid) << c.call;
    EXPECT_TRUE(responder.texts().isEmpty());
}

// Every stepping function of both installers runs on the catalogue's own tables, each step.
TEST_F(Stepping, EveryFunctionRunsOnTheCatalogueTables)
{
    // The functions from SetUpTestSuite() are already there, so this run also has to replace them.
    ASSERT_EQ(installSteppingFunctions(db()), 1);
    func2();
    QVector<SteppingFunction> all = steppingFunctions();
    all += secondSteppingFunctions();
    for (const SteppingFunction& f : all) {
        // The parameter list is read from the server, as the functions differ in number and order
        // of arguments. Position 0 is the return value and is left out.
        ASSERT_GT(db()->query(QStringLiteral("SELECT PARAMETER_NAME, DATA_TYPE FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = "
                                             "DATABASE() AND SPECIFIC_NAME = '%1' AND ORDINAL_POSITION > 0 ORDER BY ORDINAL_POSITION")
                                  .arg(QLatin1String(f.name)),
                              "fparams"),
                  0);
        for (const char* btn : {"FST", "LST", "PRV", "NXT"}) {
            QStringList args;
            ResultSet* p = rs("fparams");
            // go(1) returns to the first parameter for each code; step() works under another
            // alias, so this list stays open meanwhile.
            for (p->go(1); !p->eof(); p->skip()) {
                const QString name = p->text("PARAMETER_NAME").toLower();
                // Arguments are chosen by parameter name: the code, the two dates, and 1 for the
                // rest, such as branch and book. For GetTpurh_RecordNo and FST this gives 1, 1,
                // 'FST', 1 and the two dates.
                if (name == "btnid") args << QStringLiteral("'%1'").arg(QLatin1String(btn));
                else if (name == "begdate") args << "'20240401'";
                else if (name == "enddate") args << "'20250331'";
                else args << "1";
            }
            const QString call = QStringLiteral("%1(%2)").arg(QLatin1String(f.name), args.join(", "));
            // Just the failure of the query counts; with these arguments -99 is as good an answer
            // as a document.
            EXPECT_NE(step(call), -1000) << qPrintable(call) << " " << qPrintable(db()->lastError());
        }
    }
    // 28 from steppingFunctions() and 2 from the second list.
    EXPECT_EQ(all.size(), 30);
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(Stepping, InstalledUnderTheDefinerAndReplacedOnEveryRun)
{
    // DEFINER = CURRENT_USER() narrows the count to functions created under the account this
    // connection runs as.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() "
                                         "AND ROUTINE_TYPE = 'FUNCTION' AND DEFINER = CURRENT_USER()");
    EXPECT_EQ(db()->scalar(count).toInt(), 28);
    EXPECT_EQ(steppingFunctions().size(), 28);
    // A second run over existing functions must leave the number at 28 and the functions working,
    // as the step to document 10 shows.
    ASSERT_EQ(installSteppingFunctions(db()), 1);
    EXPECT_EQ(db()->scalar(count).toInt(), 28);
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(step("GetTpurh_RecordNo(-99, 1, 'LST', 5, " YEAR ")"), 10);

    // A refused request is shown whole and stops the run.
    EXPECT_LT(installSteppingFunctions(nullptr), 0);
    // Without a connection the first DROP already fails. One message means the run ended there
    // rather than going on to report one for each function.
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts().first().startsWith("Error:DROP FUNCTION IF EXISTS `GetTgdih_RecordNo`;"));
}
