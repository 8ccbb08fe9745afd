// The book map of the grey and job-work engine: every subtype and kind against its tables,
// stepping function and statement programs, which must all exist.
#include "catalogue.h"
#include "greybooks.h"
#include "stepping.h"
#include "stmtprograms.h"
#include "testdb.h"
#include "voucherfamily.h"

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// The catalogue of the suite's database.
class GreyBookMap : public DbTest {};

} // namespace

// Each row is a subtype and book kind with the family expected for it. The names are checked first
// against the row and then against the registries, so a misspelt table or function fails even if
// the row repeats the mistake.
TEST_F(GreyBookMap, EverySubtypeAndKind)
{
    // An empty string means the family has no such table. PCR, PDR, PIC, PSD and the PUR book of
    // kind 2 have no second line table, and hcalc is filled for PUR, PCR and PDR alone.
    struct Case {
        const char* sub;
        int bookKind;
        bool retbus;
        const char *h, *h2, *l, *l2, *hcalc, *stepping, *lineProgram;
        int kind;       // the kind the list keeps (business type 3 outside PUR and PJR)
        // True for a PUR book with retbus set, and for PCR and PDR without it. PJR and PIC stay
        // false in rows that do set retbus, so the flag alone does not decide it.
        bool askDbAc;
    } cases[] = {
        {"PUR", 1, false, "tpurh", "tpurh2", "tpurl", "tpurll", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurlinsert", 1, false},
        {"PUR", 1, true, "tpurh", "tpurh2", "tpurl", "tpurll", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurlinsert", 1, true},
        {"PUR", 2, false, "tprjh", "tprjh2", "tprjl", "", "tprjhCalc", "GetTprjh_RecordNo", "qry_tprjlinsert", 2, false},
        {"PUR", 5, false, "tpurh", "tpurh2", "tpurl", "tpurll", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurlinsert", 5, false},
        {"PCR", 1, false, "tpurh", "tpurh2", "tpurl", "", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurlinsert", 3, true},
        {"PDR", 2, false, "tpurh", "tpurh2", "tpurl", "", "tpurhCalc", "GetTpurh_RecordNo", "qry_tpurlinsert", 3, true},
        {"PJR", 1, true, "tpurh", "tpurh2", "tpurl", "tpurll", "", "GetTpurh_RecordNo", "qry_tpurlinsert", 1, false},
        {"PJR", 2, false, "tpurh", "tpurh2", "tpurl", "tpurll", "", "GetTpurh_RecordNo", "qry_tpurlinsert", 2, false},
        {"PHR", 1, false, "tpurh", "tpurh2", "tpurl", "tpurll", "", "GetTpurh_RecordNo", "qry_tpurlinsert", 3, false},
        {"PIC", 2, true, "tpoph", "tpoph2", "tpopl", "", "", "GetTpoph_RecordNo", "qry_tpoplinsert", 3, false},
        {"PUC", 2, false, "tpuch", "tpuch2", "tpucl", "tpucll", "", "GetTpuch_RecordNo", "qry_tpuclinsert", 3, false},
        {"PSD", 1, false, "tsodh", "tsodh2", "tsodl", "", "", "GetTsodh_RecordNo", "qry_tsodlinsert", 3, false},
        {"PGU", 1, false, "tgduh", "tgduh2", "tgdul", "tgdull", "", "GetTgduh_RecordNo", "qry_tgdulinsert", 3, false},
        {"PGD", 2, false, "tgdih", "tgdih2", "tgdil", "tgdill", "", "GetTgdih_RecordNo", "qry_tgdilinsert", 3, false},
        {"POP", 1, false, "tgdih", "tgdih2", "tgdil", "tgdill", "", "GetTgdih_RecordNo", "qry_tgdilinsert", 3, false},
        {"PGR", 1, false, "tgdrh", "tgdrh2", "tgdrl", "tgdrll", "", "GetTgdrh_RecordNo", "qry_tgdrlinsert", 3, false},
    };
    for (const Case& c : cases) {
        SalesBook book;
        book.bktype = c.bookKind;
        book.retbus = c.retbus;
        // The lock date goes in as yyyymmdd text and must come out of the family as a QDate, 30
        // June 2024.
        book.booklock = QStringLiteral("20240630");
        // The 3 is the business type. PUR and PJR rows still expect the book's own kind back, as
        // with PUR kind 5 giving 5, while a PCR book of kind 1 gives 3.
        const VoucherFamily f = voucherFamily(L(c.sub), book, 3, false, FamilyScreen::List);
        const QString at = L(c.sub) + u' ' + QString::number(c.bookKind);
        EXPECT_EQ(f.invflh, L(c.h)) << at.toStdString();
        EXPECT_EQ(f.invflh2, L(c.h2)) << at.toStdString();
        EXPECT_EQ(f.invfll, L(c.l)) << at.toStdString();
        EXPECT_EQ(f.invfll2, L(c.l2)) << at.toStdString();
        EXPECT_EQ(f.invflhcalc, L(c.hcalc)) << at.toStdString();
        // No subtype in the table has either of these two, so they are checked here and not given
        // columns in the struct.
        EXPECT_TRUE(f.invflld.isEmpty() && f.invflht.isEmpty()) << at.toStdString();
        EXPECT_EQ(f.stepping, L(c.stepping)) << at.toStdString();
        EXPECT_EQ(f.lineProgram, L(c.lineProgram)) << at.toStdString();
        EXPECT_EQ(f.bktype, c.kind) << at.toStdString();
        EXPECT_EQ(f.askDbAc, c.askDbAc) << at.toStdString();
        EXPECT_EQ(f.lockDate, QDate(2024, 6, 30)) << at.toStdString();
        // Everything the map names exists: the tables in the catalogue, the function among the
        // stepping functions, both programs among the statement programs (on the same table).
        for (const QString& t : {f.invflh, f.invflh2, f.invfll, f.invfll2, f.invflhcalc})
            if (!t.isEmpty()) {
                // A table counts as existing when the catalogue lists at least one field for it.
                EXPECT_TRUE(!Catalogue::instance().fields(t).isEmpty()) << t.toStdString();
            }
        EXPECT_NE(findSteppingFunction(f.stepping), nullptr) << at.toStdString();
        const StatementProgram* hp = findStatementProgram(f.headerProgram);
        const StatementProgram* lp = findStatementProgram(f.lineProgram);
        // These two stop the test, unlike the checks above, because both pointers are dereferenced
        // next.
        ASSERT_NE(hp, nullptr) << at.toStdString();
        ASSERT_NE(lp, nullptr) << at.toStdString();
        // The header program must write the header table and the line program the line table; a
        // pair swapped or taken from another family fails here.
        EXPECT_EQ(QString::fromLatin1(hp->table), f.invflh) << at.toStdString();
        EXPECT_EQ(QString::fromLatin1(lp->table), f.invfll) << at.toStdString();
    }
}

TEST_F(GreyBookMap, EachLoadStartsAfresh)
{
    // A purchase book of the process kind opened after a goods despatch names no piece rows.
    SalesBook book;
    // Kind 2 makes the PUR family use the tprjh tables, which have no second line table. That
    // makes it the case where a leftover name would show.
    book.bktype = 2;
    VoucherFamily f = voucherFamily(L("PGD"), book, 1, false, FamilyScreen::List);
    EXPECT_EQ(f.invfll2, L("tgdill"));
    // The same variable is assigned again, so the tgdill seen above must be gone from the new
    // result.
    f = voucherFamily(L("PUR"), book, 1, false, FamilyScreen::List);
    EXPECT_TRUE(f.invfll2.isEmpty());
    EXPECT_EQ(f.invflh, L("tprjh"));
}
