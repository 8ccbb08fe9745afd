/*
 * Checks the SQL text made from catalogue columns and named values, and then what the server
 * stores when that text is sent. The plain tests start from a ValueBag, rows or a hand-made column
 * and compare literals and whole statements, mostly without a database. The StatementServer tests
 * run the same programs, batches, bulk copies and row updates over the connection of DbTest and
 * read the rows back. Both groups share the global context and the named result sets, so a test
 * that changes the connection number or the console handler puts it back before it ends. Many
 * server tests empty their table first, because they compare counts or a GROUP_CONCAT over all its
 * rows.
 */
#include "catalogue.h"
#include "dates.h"
#include "querybuilder.h"
#include "resultset.h"
#include "stmtprograms.h"
#include "testdb.h"
#include <QFile>

namespace {

// Builds a column description by hand, so a literal can be checked for a type, length and scale
// that no real table has to provide. Table and column name are fixed because only type, len and
// dec vary between the cases.
CatField col(char type, int len = 0, int dec = 0)
{
    CatField f;
    f.fl = QStringLiteral("t");
    f.name = QStringLiteral("c");
    f.type = QChar(type);
    f.len = len;
    f.dec = dec;
    return f;
}

// The number is read from text so that a tie such as 2.675 is exact. As a binary double it would
// lie slightly beside the tie, and the case would no longer prove that halves round away from zero
// (2.675 to 2.68, -2.675 to -2.68).
std::optional<QVariant> dec(const char* s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }
// Wraps a name, not a value: the literal is the name behind an at sign. As the name goes into the
// SQL unquoted, the cases expect "a:=1", "zav row", "1a" and the empty name to be refused, while
// "_a1" passes.
std::optional<QVariant> session(const char* name) { return QVariant::fromValue(qb::SessionValue{QString::fromLatin1(name)}); }

} // namespace

// One literal per type and kind of value.
TEST(VarCast, EveryTypeAndKind)
{
    // Absent means that no value was given at all; it reaches appendLiteral as a null pointer. A
    // null is a value that was given but is empty. In an insert both come out as the column's
    // empty literal: '' for text, 0 for numbers.
    const std::optional<QVariant> absent;
    const std::optional<QVariant> null = QVariant();
    // An empty lit stands for a refused value. It must not be confused with "''", which is the
    // valid literal of an empty text.
    struct Case { CatField f; std::optional<QVariant> v; const char* lit; };
    // Text is trimmed, then cut, then trimmed at the cut, and escaped last: "abcdefgh  xyz" in ten
    // characters leaves "abcdefgh  " and so 'abcdefgh'. Escaping before the cut could split a
    // backslash from its quote. Length counts code points, so in a column of three an emoji, two
    // UTF-16 units long, still leaves room for "xy". A date with a time of day is refused, because
    // writing the date alone would lose the time, while midnight loses nothing. "20230229" is
    // refused because 2023 has no 29 February.
    const Case cases[] = {
        // texts
        {col('C', 30), QVariant(QStringLiteral("O'Neil")), "'O\\'Neil'"},
        {col('C', 30), QVariant(QStringLiteral("ends in \\")), "'ends in \\\\'"},
        {col('C', 30), QVariant(QStringLiteral("say \"hi\"")), "'say \\\"hi\\\"'"},
        {col('C', 30), QVariant(QStringLiteral("  padded  ")), "'padded'"},
        {col('C', 10), QVariant(QStringLiteral("abcdefgh  xyz")), "'abcdefgh'"},   // cut, blank at the cut dropped
        {col('C', 4), QVariant(QStringLiteral("ab'cd")), "'ab\\'c'"},              // cut before escaping
        {col('C', 3), QVariant(QString::fromUtf8("\xF0\x9F\x98\x80xyz")), "'\xF0\x9F\x98\x80xy'"},
        {col('C', 30), absent, "''"},
        {col('C', 30), null, "''"},
        // another kind: converted when exact, else refused (empty literal)
        {col('C', 30), QVariant(5), "'5'"},
        {col('C', 30), QVariant(qlonglong(4000000000LL)), "'4000000000'"},
        {col('C', 30), dec("15.00"), "'15'"},
        {col('C', 30), dec("15.5"), ""},
        {col('C', 30), QVariant(QDate(2024, 2, 29)), ""},
        {col('C', 30), QVariant(true), ""},
        {col('G'), QVariant(12), "'12'"},
        // long text: whole and escaped
        {col('G'), QVariant(QStringLiteral("DELETE FROM zlgr WHERE bn='7'")), "'DELETE FROM zlgr WHERE bn=\\'7\\''"},
        {col('G'), absent, "''"},
        // numbers
        {col('N', 12, 2), dec("2.675"), "2.68"},
        {col('N', 12, 2), dec("-2.675"), "-2.68"},
        {col('N', 12, 3), QVariant(7), "7.000"},
        {col('N', 10, 0), dec("7.5"), "8"},
        {col('N', 12, 2), absent, "0"},
        {col('N', 12, 2), null, "0"},
        {col('N', 12, 2), QVariant(QStringLiteral(" 12.5 ")), "12.50"},
        {col('N', 12, 2), QVariant(QStringLiteral("")), "0.00"},
        {col('N', 12, 2), QVariant(QStringLiteral("12a")), ""},
        // number texts: as written when already the column's form, else read and written anew
        {col('N', 12, 2), QVariant(QStringLiteral("-12.50")), "-12.50"},
        {col('N', 12, 2), QVariant(QStringLiteral("0.00")), "0.00"},
        {col('N', 12, 2), QVariant(QStringLiteral("-0.00")), "0.00"},
        {col('N', 12, 2), QVariant(QStringLiteral("012.50")), "12.50"},
        {col('N', 12, 2), QVariant(QStringLiteral("12.505")), "12.51"},
        {col('N', 12, 2), QVariant(QStringLiteral("12.")), "12.00"},
        {col('N', 12, 2), QVariant(QStringLiteral("+3.00")), "3.00"},
        {col('N', 10, 0), QVariant(QStringLiteral("12")), "12"},
        {col('N', 10, 0), QVariant(QStringLiteral("12.00")), "12"},
        {col('N', 12, 2), QVariant(QStringLiteral("1234567890123456789.25")), "1234567890123456789.25"},
        {col('N', 12, 2), QVariant(QDate(2024, 2, 29)), ""},
        {col('N', 4, 2), dec("123456.5"), "123456.50"},    // never cut: the server refuses it
        // ids
        {col('U', 10), dec("7.6"), "8"},
        {col('U', 10), QVariant(qlonglong(4000000000LL)), "4000000000"},
        {col('U', 10), QVariant(QStringLiteral("12")), "12"},
        {col('U', 10), QVariant(QStringLiteral("A")), ""},
        {col('U', 10), QVariant(QStringLiteral("7.5")), ""},
        {col('U', 10), QVariant(QStringLiteral("007")), "7"},
        {col('U', 10), QVariant(QStringLiteral("-0")), "0"},
        {col('U', 10), QVariant(QStringLiteral("-15")), "-15"},
        {col('U', 10), absent, "0"},
        // dates
        {col('D'), QVariant(QDate(2024, 2, 29)), "'2024-02-29'"},
        {col('D'), QVariant(QDate()), "'1990-01-01'"},
        {col('D'), QVariant(QDateTime(QDate(2024, 3, 1), QTime(10, 0))), ""},
        {col('D'), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), "'2024-03-01'"},
        {col('D'), QVariant(QStringLiteral("20240229")), "'2024-02-29'"},
        {col('D'), QVariant(QStringLiteral("2024-02-29")), "'2024-02-29'"},
        {col('D'), QVariant(QStringLiteral("20230229")), ""},
        {col('D'), QVariant(5), ""},
        {col('D'), absent, "'1990-01-01'"},
        // logicals
        {col('L'), QVariant(true), "1"},
        {col('L'), QVariant(false), "0"},
        {col('L'), QVariant(2), "2"},
        {col('L'), QVariant(QStringLiteral("1")), "1"},
        {col('L'), QVariant(QStringLiteral("Y")), ""},
        {col('L'), absent, "0"},
        // a session value set earlier in the request: by its name, in an id or number column only
        {col('U', 10), session("zav_row"), "@zav_row"},
        {col('N', 12, 2), session("zav_row"), "@zav_row"},
        {col('C', 30), session("zav_row"), ""},
        {col('D'), session("zav_row"), ""},
        {col('U', 10), session("a:=1"), ""},
        {col('U', 10), session(""), ""},
        // the forms written without the general converters, beside those left to them
        {col('C', 30), QVariant(QString::fromUtf8("\xC2\xA0no-break\xC2\xA0")), "'no-break'"},
        {col('C', 8), QVariant(QStringLiteral("\"quoted\" \\ end")), "'\\\"quoted\\\"'"},
        {col('G'), QVariant(QStringLiteral(" a;b 'c' \\ ")), "'a;b \\'c\\' \\\\'"},
        {col('N', 12, 2), QVariant(qlonglong(-7)), "-7.00"},
        {col('N', 20, 9), dec("1.123456785"), "1.12345679"},
        {col('N', 12, 2), QVariant(2.675), "2.68"},
        {col('U', 10), QVariant(-3), "-3"},
        {col('D'), QVariant(QStringLiteral("20240431")), ""},
        {col('D'), QVariant(QStringLiteral("2024-04-31")), ""},
        {col('D'), QVariant(QStringLiteral("20241301")), ""},
        {col('D'), QVariant(QStringLiteral("20240100")), ""},
        {col('D'), QVariant(QStringLiteral(" 20240229 ")), "'2024-02-29'"},
        {col('D'), QVariant(QStringLiteral("2024-4-01")), ""},
        {col('D'), QVariant(QStringLiteral("2024/04/01")), ""},
        {col('D'), QVariant(QStringLiteral("09990105")), "'0999-01-05'"},
        {col('D'), QVariant(QStringLiteral("00000101")), ""},
        {col('D'), QVariant(QString::fromUtf8("\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x92\xEF\xBC\x99")), ""},
        {col('D'), QVariant(QDate(999, 1, 5)), "'0999-01-05'"},
        {col('D'), QVariant(QDate(12024, 1, 5)), "'12024-01-05'"},
        {col('D'), QVariant(QDate(9999, 12, 31)), "'9999-12-31'"},
        {col('U', 10), session("_a1"), "@_a1"},
        {col('U', 10), session("1a"), ""},
        {col('U', 10), session("zav row"), ""},
    };
    // Each case goes through both ways of making a literal, the one that returns it and the one
    // that appends it, so the two cannot drift apart.
    for (const Case& c : cases) {
        EXPECT_EQ(qb::renderLiteral(c.f, c.v).toStdString(), std::string(c.lit))
            << c.f.type.toLatin1() << c.f.len << " " << (c.v ? qPrintable(c.v->toString()) : "(absent)");
        // Added to a text, the same literal after what it held; nothing where it is refused.
        QString text = QStringLiteral("x,");
        // The result must be true exactly when a literal is expected; the first character of lit
        // is the terminator only for a refused value.
        EXPECT_EQ(qb::appendLiteral(text, c.f, c.v ? &*c.v : nullptr), *c.lit != 0);
        // After a refusal the text must still be "x," and nothing more, so a caller never finds
        // half a literal at the end of its statement.
        EXPECT_EQ(text.toStdString(), "x," + std::string(c.lit));
    }
}

// Every insert program's text as the general builder writes it from the same pairs, for values of
// every kind a column takes, converted, absent, null and set earlier in the request.
TEST(StatementText, ProgramsWriteWhatTheGeneralBuilderWrites)
{
    // Picks a value for a column by its type and the kind under test. The result need not be
    // writable: for kinds 1 to 4 the test only asks that both builders agree, in the refusal as
    // well as in the text.
    const auto valueFor = [](const CatField& f, int kind) -> QVariant {
        const bool text = f.type == u'C' || f.type == u'G';
        switch (kind) {
        case 0:   // the column's own kind
            // Text columns of eight characters get date digits; the others get a text with outer
            // blanks, a quote, a backslash, double quotes and accented letters, so trimming and
            // escaping are compared as well.
            if (text) return f.len == 8 ? QStringLiteral("20240401") : QString::fromUtf8(" O'Neil \\ \"x\" \xC3\xA9 tr\xC3\xA8s ");
            if (f.type == u'N') return QVariant::fromValue(Decimal::fromString(u"-1234.565"));
            if (f.type == u'D') return QDate(2024, 2, 29);
            if (f.type == u'L') return true;
            // Larger than a signed 32-bit integer can hold, so an id squeezed through an int on
            // either path would show up as a difference.
            return qlonglong(4000000000LL);
        case 1:   // another kind, converted exactly
            if (text) return 42;
            if (f.type == u'D') return QStringLiteral("20240229");
            return QStringLiteral("12");
        case 2:   // a blank text
            return QStringLiteral("   ");
        case 3:   // null
            return QVariant();
        default:  // set earlier in the same request, where a column can take it
            // Only id and number columns accept a session value. Date and logical columns get the
            // text "e" here, which is no date and no number, so the refusals are compared too.
            if (f.type == u'U' || f.type == u'N') return QVariant::fromValue(qb::SessionValue{QStringLiteral("zav_new")});
            return QStringLiteral("e");
        }
    };
    // Kinds 0 to 4 come from valueFor. Kind 5 puts nothing in the bag, which makes every column
    // fall back to its empty literal.
    for (int kind = 0; kind <= 5; ++kind)
        for (const StatementProgram& p : statementPrograms()) {
            if (p.kind != StatementProgram::Insert) continue;
            // An audit column takes the clock's second: both statements are made again when the
            // second turned between them.
            for (int attempt = 0; attempt < 3; ++attempt) {
                // Taken before either statement is built, so that the comparison after both are
                // made can tell whether the clock moved in between.
                const qint64 second = TIMESTAMP();
                ValueBag bag;
                StatementBuilder general(bag);
                for (const auto& [column, value] : programColumns(p)) {
                    // The column is handed to the general builder even when the catalogue does not
                    // know it, so a missing row would surface as a code from QryGen instead of
                    // being skipped quietly.
                    general.QrySetFields(column, value);
                    const CatField* f = Catalogue::instance().field(QLatin1String(p.table), column);
                    if (f && kind < 5) bag.set(value, valueFor(*f, kind));   // kind 5: every value absent
                }
                const int code = general.QryGen(true, QLatin1String(p.table));
                const StmtResult r = runStatementProgram(QLatin1String(p.name), bag, kQueryBuilder);
                // A turn of the second discards the attempt and builds both again with a new bag.
                // On the third attempt the statements are compared whatever the clock did, so the
                // loop ends with a comparison in every case.
                if (TIMESTAMP() != second && attempt < 2) continue;
                // Values of the columns' own kinds, and none at all, are always written.
                if (kind == 0 || kind == 5) {
                    EXPECT_EQ(code, 0) << p.name << " kind " << kind << ": " << qPrintable(general.error());
                }
                // Building without sending reports 0 for success, while a refusal keeps its
                // negative code. The general builder's code is therefore passed on only when it is
                // below zero.
                EXPECT_EQ(r.qryresult, code < 0 ? code : 0) << p.name << " kind " << kind;
                // Compared after refusals too, so the program must leave the same statement text
                // behind as the general builder does in that case.
                EXPECT_EQ(r.sqlquery.toStdString(), general.sqlquery().toStdString()) << p.name << " kind " << kind;
                // The comparison has been made, so the remaining attempts are not needed.
                break;
            }
        }
}

// By name over the real catalogue: a date for a text date column is not its text.
TEST(VarCast, ByNameOverTheCatalogue)
{
    // The names are set and asked for in different case ("date2" and "Date2", "amt1" and "AMT1")
    // and the table once with a trailing blank, so lookups must ignore both. DATE is a text column
    // of eight digits here, which is why a QDate is refused while "20240401" is written.
    ValueBag bag;
    bag.set("DATE1", QDate(2024, 4, 1)).set("date2", "20240401").set("amt1", Decimal::fromString(u"10.5"));
    EXPECT_EQ(varCast("DATE1", "zlgr", "DATE", bag), "");
    EXPECT_EQ(varCast("Date2", "zlgr ", "date", bag), "'20240401'");
    EXPECT_EQ(varCast("AMT1", "ZLGR", "AMT", bag), "10.50");
    EXPECT_EQ(varCast("AMT1", "zlgr", "NOSUCH", bag), "");
}

TEST(StatementText, InsertAsWritten)
{
    // Blanks around " BN " and after "zlgr  " must not reach the statement, or the quoted column
    // name would not exist. The expected text also fixes the leading blank, the backquotes and the
    // order in which the columns were given.
    ValueBag bag;
    bag.set("AMT1", Decimal::fromString(u"-1250.5")).set("bn1", "A'7");
    StatementBuilder b(bag);
    b.QrySetFields("AMT", "AMT1");
    b.QrySetFields(" BN ", "BN1");
    ASSERT_EQ(b.QryGen(true, "zlgr  "), 0);
    EXPECT_EQ(b.sqlquery().toStdString(), " Insert into zlgr (`AMT`,`BN`) values (-1250.50,'A\\'7')");
}

TEST(StatementText, UpdateAsWritten)
{
    // The bag names are in mixed case, yet all three are found. The key appears only in the
    // condition, not among the assignments, and the order of the assignments is the program's, not
    // the bag's.
    ValueBag bag{{"desc1", QStringLiteral("Help")}, {"setup1", QStringLiteral("Cmp:CAPTION")}, {"MVAR1", QStringLiteral("FIFO")}};
    const StmtResult r = qry_psetupupd(bag, kQueryBuilder);
    ASSERT_EQ(r.qryresult, 0);
    EXPECT_EQ(r.sqlquery.toStdString(), " Update psetup Set `DESC`='Help',`SETUP`='Cmp:CAPTION' where `MVAR` = 'FIFO' ");
}

TEST(StatementText, UpdatesThatAreRefused)
{
    // Four bags that separate the reasons for a refusal: a key with nothing to set, a complete
    // one, one whose key is absent and one whose key is present but null. The last two must give
    // the same code, since a condition on an empty key could hit the wrong rows.
    const ValueBag keyOnly{{"MVAR1", QStringLiteral("FIFO")}};
    const ValueBag full{{"DESC1", QStringLiteral("d")}, {"MVAR1", QStringLiteral("FIFO")}};
    const ValueBag noKey{{"DESC1", QStringLiteral("d")}};
    const ValueBag nullKey{{"DESC1", QStringLiteral("d")}, {"MVAR1", QVariant()}};
    // The bag is held by pointer, so the cases can share the four bags above, which outlive the
    // loop.
    struct Case { const char* what; const ValueBag* bag; QVector<qb::WhereEntry> where; int code; };
    const Case cases[] = {
        {"no where list", &full, {}, qb::NoCondition},
        {"empty connector", &full, {{"", "MVAR", "=", "MVAR1"}}, qb::NoCondition},
        {"empty operator", &full, {{"where", "MVAR", " ", "MVAR1"}}, qb::NoCondition},
        {"empty value name", &full, {{"where", "MVAR", "=", ""}}, qb::NoCondition},
        {"absent key value", &noKey, {{"where", "MVAR", "=", "MVAR1"}}, qb::NoKeyValue},
        {"null key value", &nullKey, {{"where", "MVAR", "=", "MVAR1"}}, qb::NoKeyValue},
        {"nothing to set", &keyOnly, {{"where", "MVAR", "=", "MVAR1"}}, qb::NothingToSet},
    };
    // Each refusal is tested on a builder of its own, because the fields and conditions collected
    // for one case would otherwise still be there for the next. An update that lost its condition
    // would change every row of the table, hence a code for each way it can go missing.
    for (const Case& c : cases) {
        StatementBuilder b(*c.bag);
        b.QrySetFields("DESC", "DESC1");
        for (const qb::WhereEntry& w : c.where) b.WhereSetFields(w.connector, w.column, w.op, w.valueName);
        // The false asks for an update; the same call with true writes an insert and needs no
        // condition.
        EXPECT_EQ(b.QryGen(false, "psetup"), c.code) << c.what;
    }
    // Without a key value the program sends nothing.
    EXPECT_EQ(qry_psetupupd(noKey, "App").qryresult, qb::NoKeyValue);
}

TEST(StatementText, UpdateLeavesOutAbsentValuesButNotPurposelyEmptyOnes)
{
    // An update differs from an insert here: an absent value is left out so that the stored
    // content stays. Only a value name that begins with x is written when absent, as the column's
    // empty literal. BN1 therefore does not appear in the text, while x_DESA1 and xDESB1 give ''.
    ValueBag bag{{"AMT1", 5}, {"id1", 3}};
    StatementBuilder b(bag);
    b.QrySetFields("AMT", "AMT1");
    b.QrySetFields("BN", "BN1");          // absent: keeps its stored content
    b.QrySetFields("DESA", "x_DESA1");    // written empty on purpose
    b.QrySetFields("DESB", "xDESB1");
    b.WhereSetFields("where", "euid", "=", "id1");
    ASSERT_EQ(b.QryGen(false, "zlgr"), 0);
    EXPECT_EQ(b.sqlquery().toStdString(), " Update zlgr Set `AMT`=5.00,`DESA`='',`DESB`='' where `euid` = 3 ");
}

TEST(StatementText, ColumnWithoutCatalogueRowFailsNamingIt)
{
    // AMT alone would be writable, but one unknown column fails the whole statement. The message
    // has to carry both table and column, so that the person reading it can find the missing row.
    ValueBag bag{{"AMT1", 1}};
    StatementBuilder b(bag);
    b.QrySetFields("AMT", "AMT1");
    b.QrySetFields("NOSUCH", "AMT1");
    EXPECT_EQ(b.QryGen(true, "zlgr"), qb::NoCatalogueRow);
    EXPECT_TRUE(b.error().contains("zlgr")) << qPrintable(b.error());
    EXPECT_TRUE(b.error().contains("NOSUCH")) << qPrintable(b.error());
    // A builder that was given no columns has its own code, distinct from that of an unknown
    // column.
    StatementBuilder empty(bag);
    EXPECT_EQ(empty.QryGen(true, "zlgr"), qb::EmptyColumn);
}

TEST(ValueBagLookup, ResultSetRowAndContextFallbacks)
{
    // A value name with a dot is read from the named result set, without regard to case, and from
    // the row the set stands on.
    ResultSet* r = local::create("tmpFlh", {{"AMT", Kind::Number, 12, 2}, {"NAME", Kind::Text, 20}});
    r->append({{"AMT", QVariant::fromValue(Decimal(1))}, {"NAME", "first"}});
    r->append({{"AMT", QVariant::fromValue(Decimal::fromString(u"2.5"))}, {"NAME", "second"}});
    // Moves to the second row, so 2.50 and 'second' prove that the current row is read and not the
    // first one.
    r->go(2);
    ValueBag bag;
    EXPECT_EQ(varCast("tmpFlh.AMT", "zlgr", "AMT", bag), "2.50");
    EXPECT_EQ(varCast("TMPFLH.name", "zlgr", "BN", bag), "'second'");
    // An unknown field and an unknown result set both give no value at all, so they are treated
    // like a name missing from the bag.
    EXPECT_FALSE(bag.lookup("tmpFlh.NOSUCH"));
    EXPECT_FALSE(bag.lookup("nosuchset.AMT"));
    unUSE("tmpFlh");

    // These three context values answer to their names only when the bag has none. The user code
    // and the stamp are written in quotes because their columns are text, the branch as a bare
    // number.
    ctx().branchcode = QStringLiteral("4");
    ctx().authusercode = QStringLiteral("SUP");
    ctx().timeStmp = QStringLiteral("1700000000");
    EXPECT_EQ(varCast("branchcode", "tslsh", "ID_MBRNCH", bag), "4");
    EXPECT_EQ(varCast("AuthUserCode", "tslsh", "ID_UADD", bag), "'SUP'");
    EXPECT_EQ(varCast("timeStmp", "tslsh", "UADDTIME", bag), "'1700000000'");
    bag.set("branchcode", 9);
    EXPECT_EQ(varCast("branchcode", "tslsh", "ID_MBRNCH", bag), "9");   // the bag wins
    EXPECT_FALSE(bag.lookup("ID_MBRNCH1"));                             // no other global falls back
    ctx().timeStmp.clear();
    // Without a stamp of the screen, the moment of the statement.
    const qlonglong now = varCast("timeStmp", "tslsh", "UADDTIME", ValueBag()).remove(u'\'').toLongLong();
    // The stamp is read a moment before the clock it is compared with, so a difference of up to
    // two seconds is allowed.
    EXPECT_LE(std::abs(now - TIMESTAMP()), 2);
}

// ---------------------------------------------------------------- on the server

class StatementServer : public DbTest {
protected:
    // A value of the right kind for every column a program writes.
    static ValueBag filledBag(const StatementProgram& p, int seed)
    {
        // Filling every column with its own kind means that a failure in a server test points at
        // the program or the table, not at a refused value. Columns without a catalogue row are
        // passed over here; the test that runs all programs asserts separately that there are
        // none.
        ValueBag bag;
        for (const auto& [column, value] : programColumns(p)) {
            const CatField* f = Catalogue::instance().field(p.table, column);
            if (!f) continue;
            switch (f->type.unicode()) {
            // The quote in "v'7" makes each text go through escaping on its way to the server. The
            // text is cut to the column here already, so very short columns get just its
            // beginning.
            case 'C': bag.set(value, f->len == 8 ? QStringLiteral("20240401") : QStringLiteral("v'%1").arg(seed).left(f->len)); break;
            case 'G': bag.set(value, QStringLiteral("text \\ with 'quotes'")); break;
            // A column without decimals gets 3 and the others 1.25, so no rounding is involved.
            // The test of all programs counts on that 3 when it looks at the table updated without
            // a key.
            case 'N': bag.set(value, Decimal::fromString(f->dec ? u"1.25" : u"3")); break;
            case 'U': bag.set(value, seed); break;
            case 'L': bag.set(value, true); break;
            case 'D': bag.set(value, QDate(2024, 4, 1)); break;
            }
        }
        // The key is set last, so that it wins if its value name is also one of the columns filled
        // above. A text key becomes "M7" for seed 7, any other key the seed itself.
        if (p.keyValue) {
            const CatField* k = Catalogue::instance().field(p.table, QLatin1String(p.keyColumn));
            if (k && k->type == u'C') bag.set(QLatin1String(p.keyValue), QStringLiteral("M%1").arg(seed));
            else bag.set(QLatin1String(p.keyValue), seed);
        }
        return bag;
    }
    // The argument is joined to the statement as it stands, so a caller can add a condition after
    // the table name, as in count("olgr WHERE UID = 8").
    qlonglong count(const QString& table) { return db()->scalar("SELECT COUNT(*) FROM " + table).toLongLong(); }
};

TEST_F(StatementServer, EveryProgramIsAcceptedAndItsColumnsAreCatalogued)
{
    // This is the row the setting updates look for, since seed 7 gives the text key "M7". An
    // update that matches no row counts as a failure, so it has to exist beforehand.
    ok("INSERT INTO psetup (MVAR, TYPE) VALUES ('M7', 1)");
    // Two rows, so that the update without a key can be seen to reach more than one: both must
    // hold 3 at the end of the test.
    ok("INSERT INTO trnunq (NUM6LEN) VALUES (1), (2)");
    for (const StatementProgram& p : statementPrograms()) {
        SCOPED_TRACE(p.name);
        for (const auto& [column, value] : programColumns(p)) {
            // Asserted before the program runs, because filledBag skips such a column and would
            // hide the gap.
            const CatField* f = Catalogue::instance().field(p.table, column);
            ASSERT_NE(f, nullptr) << p.table << "." << qPrintable(column);
            EXPECT_TRUE(QStringLiteral("CNULGD").contains(f->type)) << qPrintable(column);
        }
        // A keyed update needs its row.
        if (p.kind == StatementProgram::Update && p.keyColumn && QLatin1String(p.keyColumn).compare(QLatin1String("MVAR")) != 0) {
            // The other rows go first: a unique key over the filled columns would meet the row an
            // insert program wrote with the same values.
            ok(QStringLiteral("DELETE FROM %1 WHERE %2 <> 7").arg(p.table, p.keyColumn));
            // Row 7 may still be there from an earlier program on the same table. IGNORE then
            // keeps it instead of failing, and also lets the server fill columns that have no
            // default.
            ok(QStringLiteral("INSERT IGNORE INTO %1 (%2) VALUES (7)").arg(p.table, p.keyColumn));
        }
        const StmtResult r = runStatementProgram(p.name, filledBag(p, 7), "App");
        // A statement that was sent and succeeded reports 1, unlike the 0 for one that was only
        // built.
        ASSERT_EQ(r.qryresult, 1) << qPrintable(r.sqlquery) << " " << qPrintable(r.error);
        if (p.kind == StatementProgram::Insert) {
            // Read straight after the insert on the same connection, because the server keeps this
            // id per connection and a later insert would replace it.
            qlonglong id = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
            // The check relies on the catalogue listing a table's key first; the assertion after
            // it stops the test where that does not hold.
            const CatField key = Catalogue::instance().fields(p.table).first();
            ASSERT_TRUE(key.isprimary);
            // A program that writes its own key (the line programs' EUID) gave the row that id.
            for (const auto& [column, value] : programColumns(p))
                if (column.compare(key.name, Qt::CaseInsensitive) == 0) id = 7;
            // Looks the row up by the id it should have received. Where the program wrote its own
            // key the server generated none, so LAST_INSERT_ID() would still hold an older number
            // and the seed is used instead.
            EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(p.table, key.name).arg(id)).toInt(), 1);
        }
    }
    // The update without a key changed every row.
    EXPECT_EQ(db()->scalar("SELECT COUNT(*) FROM trnunq WHERE NUM6LEN = 3").toInt(), 2);
}

TEST_F(StatementServer, InsertedValuesComeBackAsGiven)
{
    // Covers the whole way out and back: 2.675 is rounded to 2.68 before it is sent, and quote,
    // backslash and double quotes have to survive the escaping and the server's reading of it.
    ValueBag bag;
    bag.set("ID_MAS1", 12).set("AMT1", Decimal::fromString(u"2.675")).set("DATE1", "20240105").set("DESA1", "O'Neil \\ \"x\"")
        .set("VN1", 44).set("UID1", 99).set("ID_MBRNCH1", 2);
    const StmtResult r = qry_zlgrinsert(bag, "Application");
    ASSERT_EQ(r.qryresult, 1) << qPrintable(r.error);
    const qlonglong id = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
    // The rows of the query land in a result set under the name "back", which rs() then finds. A
    // result of zero or less means it failed.
    ASSERT_GT(db()->query(QStringLiteral("SELECT * FROM zlgr WHERE euid = %1").arg(id), "back"), 0);
    ResultSet* back = rs("back");
    ASSERT_EQ(back->rowCount(), 1);
    back->go(1);
    EXPECT_EQ(back->num("AMT"), Decimal::fromString(u"2.68"));
    EXPECT_EQ(back->text("DATE"), "20240105");
    EXPECT_EQ(back->text("DESA"), "O'Neil \\ \"x\"");
    EXPECT_EQ(back->text("BN"), "");        // not set: empty text
    EXPECT_EQ(back->integer("ID_MAS"), 12);
    unUSE("back");

    // A long text keeps every character.
    ValueBag log{{"log_SQLQRY", QStringLiteral("DELETE FROM zlgr WHERE uid=5 AND bn='A\\1'")}, {"log_UID", 5}};
    // The text contains quotes and a backslash of its own. If the backslash were not doubled, the
    // server would read \1 as a plain 1 and the stored statement would differ.
    ASSERT_EQ(qry_zlgrdellog(log, "App").qryresult, 1);
    EXPECT_EQ(db()->scalar("SELECT SQLQRY FROM zlgrdellog WHERE UID = 5").toString(), "DELETE FROM zlgr WHERE uid=5 AND bn='A\\1'");
}

TEST_F(StatementServer, RunModes)
{
    // The count is taken before anything runs, and all later checks are relative to it, so rows
    // already in the table do not matter.
    const qlonglong before = count("tdrnh");
    // In build mode the result is 0 and the text is handed back, but the table must not change.
    const StmtResult built = qry_tdrnhins(ValueBag{{"ID_MAS1", 1}}, kQueryBuilder);
    EXPECT_EQ(built.qryresult, 0);
    EXPECT_TRUE(built.sqlquery.startsWith(" Insert into tdrnh ("));
    EXPECT_EQ(count("tdrnh"), before);
    // "Applicatioin" and, below it, "APP" both send their statement, so running does not depend on
    // one exact spelling of the mode.
    EXPECT_EQ(qry_tdrnhins(ValueBag{{"ID_MAS1", 1}}, "Applicatioin").qryresult, 1);
    EXPECT_EQ(qry_tdrnhins(ValueBag{{"ID_MAS1", 1}}, "APP").qryresult, 1);
    EXPECT_EQ(count("tdrnh"), before + 2);
}

TEST_F(StatementServer, PrefixedValuesGoInEmptyUnlessSet)
{
    // This program reads PSNO from x_PSNO1, so the text under PSNO1 is not used. AMT comes out as
    // 0.00 although AMT1 holds 50, for the same reason: a plain name does not stand in for a
    // prefixed one.
    ValueBag bag{{"ID_MAS1", 3}, {"PSNO1", QStringLiteral("not this")}, {"AMT1", 50}};
    ASSERT_EQ(qry_twslhins(bag, "App").qryresult, 1);
    qlonglong id = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(PSNO, '|', AMT) FROM twslh WHERE uid = %1").arg(id)).toString(), "|0.00");
    // Once the prefixed name itself is in the bag, its value is written like that of any other
    // column.
    bag.set("x_PSNO1", "INV/9");
    ASSERT_EQ(qry_twslhins(bag, "App").qryresult, 1);
    id = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT PSNO FROM twslh WHERE uid = %1").arg(id)).toString(), "INV/9");
}

TEST_F(StatementServer, SettingUpdateTouchesOnlyCaptionAndHelp)
{
    // Fills every column that the update must leave alone with something recognisable, so a column
    // reset by mistake shows in the comparison at the end.
    ValueBag ins{{"MVAR1", QStringLiteral("GSTDATE")}, {"SETUP1", QStringLiteral(".GST:GST DATE")}, {"DESC1", QStringLiteral("old")},
                 {"TYPE1", 2}, {"DVALUE1", QStringLiteral("20170701")}, {"CVALUE1", QStringLiteral("keep")}};
    ASSERT_EQ(qry_psetupins(ins, "App").qryresult, 1);
    // SETUP1 is not in the bag, so the caption keeps its stored text. The key is given in small
    // letters and still matches GSTDATE, as the server compares this column without regard to
    // case.
    ASSERT_EQ(qry_psetupupd(ValueBag{{"mvar1", QStringLiteral("gstdate")}, {"desc1", QStringLiteral("new help")}}, "App").qryresult, 1);
    EXPECT_EQ(db()->scalar("SELECT CONCAT(`SETUP`,'|',`DESC`,'|',`TYPE`,'|',DVALUE,'|',CVALUE) FROM psetup WHERE MVAR='GSTDATE'").toString(),
              ".GST:GST DATE|new help|2|20170701|keep");
}

TEST_F(StatementServer, NumberWiderThanItsColumnIsRefused)
{
    // ENTIDX holds two digits.
    const StmtResult r = qry_zlgrinsert(ValueBag{{"ENTIDX1", 12345}}, "App");
    // The literal is not shortened to fit the column, so it is the server that refuses the row. A
    // wrong number stored silently would be worse than a failed insert.
    EXPECT_LT(r.qryresult, 0);
    // The statement is returned even though it failed, which lets the caller show what was sent.
    EXPECT_TRUE(r.sqlquery.contains("12345"));
}

TEST_F(StatementServer, BatchStopsAtItsFailingStatement)
{
    // The check below lists every UID of the table, so older rows would spoil it.
    ok("DELETE FROM olgr");
    StatementBatch batch;
    for (int i = 1; i <= 4; ++i) {
        // The value 1e15 can be written as a literal, so building succeeds for all four statements
        // and the failure comes only when the server runs the third.
        ValueBag bag{{"UID1", i}, {"AMT1", i}, {"TDS1", i == 3 ? 1e15 : 0.0}};   // the third is too wide
        const StmtResult r = qry_olgrinsert(bag, kQueryBuilder);
        // The build result goes in with the text, so the batch learns of a statement that could
        // not be built.
        ASSERT_TRUE(batch.add(r.sqlquery, r.qryresult));
    }
    EXPECT_LT(batch.send(), 0);
    // Without a transaction the statements before the failing one stay.
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(UID ORDER BY UID) FROM olgr").toString(), "1,2");

    // One statement that could not be built spoils the whole batch: here the update has no key
    // value. Sending must then fail before anything reaches the server, which is why the good
    // insert of UID 8 leaves no row either.
    StatementBatch spoilt;
    ASSERT_TRUE(spoilt.add(qry_olgrinsert(ValueBag{{"UID1", 8}}, kQueryBuilder).sqlquery));
    const StmtResult bad = qry_psetupupd(ValueBag{{"DESC1", QStringLiteral("x")}}, kQueryBuilder);
    EXPECT_FALSE(spoilt.add(bad.sqlquery, bad.qryresult));
    EXPECT_LT(spoilt.send(), 0);
    EXPECT_EQ(count("olgr WHERE UID = 8"), 0);
}

TEST_F(StatementServer, BulkCopyKeepsDatesIdsAndOrder)
{
    // Emptied because both comparisons below read the whole table.
    ok("DELETE FROM tjll");
    // The set differs from the table on purpose: its names are in small letters and notintable has
    // no column there, so the copy must match names without regard to case and pass over what the
    // table lacks.
    ResultSet* r = local::create("tmpjl", {{"euid", Kind::Integer}, {"uid", Kind::Integer}, {"date", Kind::Text, 8},
                                           {"amt", Kind::Number, 14, 2}, {"desa", Kind::Text, 100}, {"notintable", Kind::Text, 5},
                                           {"igtrnintcs", Kind::Logical}});
    // The ids are out of order (31, 12, 20), so the first copy proves that they are kept and the
    // second that they are not used for the order.
    r->append({{"euid", 31}, {"uid", 7}, {"date", "20240105"}, {"amt", QVariant::fromValue(Decimal::fromString(u"-10.25"))}, {"desa", "Cash's"}, {"igtrnintcs", true}});
    r->append({{"euid", 12}, {"uid", 7}, {"date", "20240229"}, {"amt", QVariant::fromValue(Decimal::fromString(u"10.25"))}, {"desa", "b"}});
    // The fields left unset must arrive as the empty values of their columns: 0.00, an empty text
    // and 0 for the logical.
    r->append({{"euid", 20}, {"uid", 7}, {"date", "20240301"}});
    ASSERT_EQ(CursorToMysqlWithId("tmpjl", "tjll "), 1);
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(CONCAT(euid,':',date,':',amt,':',desa,':',IGTRNINTCS) ORDER BY euid) FROM tjll").toString(),
              "12:20240229:10.25:b:0,20:20240301:0.00::0,31:20240105:-10.25:Cash's:1");

    // Without ids the server numbers the rows, in the result set's order.
    ok("DELETE FROM tjll");
    // The set still has its euid field, but this form leaves it out and the server numbers the
    // rows.
    ASSERT_EQ(CursorToMysql("tmpjl", "tjll"), 1);
    // MySQL reports the first generated id for an insert of several rows. Here the last row's id
    // is expected, so callers can rely on the copy leaving that one behind.
    const qlonglong last = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(date ORDER BY euid) FROM tjll").toString(), "20240105,20240229,20240301");
    EXPECT_EQ(db()->scalar("SELECT MAX(euid) FROM tjll").toLongLong(), last);

    // The record numbers go to the console when asked.
    QStringList lines;
    // The handler writes into a local list by reference, so it has to be removed before the test
    // ends; a later message would otherwise write to a list that is gone.
    setConsoleHandler([&](const QString& l) { lines << l; });
    ok("DELETE FROM tjll");
    ASSERT_EQ(CursorToMysqlWithId("tmpjl", "tjll", true), 1);
    setConsoleHandler({});
    // One line for each row, with the record number right-aligned behind blanks, in the order of
    // the set.
    EXPECT_EQ(lines, QStringList({"         1", "         2", "         3"}));
    unUSE("tmpjl");
}

TEST_F(StatementServer, BulkCopyOfNothingSucceedsAndOfUnknownsFails)
{
    local::create("tmpempty", {{"amt", Kind::Number, 14, 2}});
    EXPECT_EQ(CursorToMysql("tmpempty", "olgr"), 1);
    // The connection number is shared by all tests in the process, so it is kept here and put back
    // right after the one check that needs it changed.
    const int keep = ctx().compcn;
    ctx().compcn = -1;   // nothing is sent, so no connection is needed
    EXPECT_EQ(CursorToMysql("tmpempty", "olgr"), 1);
    ctx().compcn = keep;
    // An unknown result set is a failure, not an empty copy.
    EXPECT_LT(CursorToMysql("nosuchset", "olgr"), 0);
    // The set has no rows, yet the unknown table still fails. The table therefore has to be
    // checked before the early success for an empty set.
    EXPECT_LT(CursorToMysql("tmpempty", "nosuchtable"), 0);
    unUSE("tmpempty");
}

TEST_F(StatementServer, ReportSelectFile)
{
    // The select goes to a file named after the table, in the program's folder, so the blank after
    // "trnunq " must not end up in the file name.
    SelCursor("trnunq ");
    QFile f(ctx().progFile("trnunq_rpt.qry"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Each column gets an alias with the table's name in front, which keeps equal column names
    // apart when a report joins several tables.
    EXPECT_TRUE(text.startsWith(" select trnunq.`id` as trnunq_id,trnunq.`NUM10LEN` as trnunq_NUM10LEN,")) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(" from trnunq "));
    f.remove();
}

TEST_F(StatementServer, BulkCopyOfManyRowsIsAllOrNothing)
{
    // Needed because the counts and the neighbour check below cover the whole table.
    ok("DELETE FROM zlgr");
    ResultSet* r = local::create("tmpmany", {{"UID", Kind::Integer}, {"AMT", Kind::Number, 14, 2}, {"ENTIDX", Kind::Integer}});
    // Enough rows that the copy has to hold its order and its last id over a long run, not just
    // within a handful of rows.
    for (int i = 1; i <= 1201; ++i) r->append({{"UID", i}, {"AMT", QVariant::fromValue(Decimal(i))}});
    ASSERT_EQ(CursorToMysql("tmpmany", "zlgr"), 1);
    EXPECT_EQ(count("zlgr"), 1201);
    const qlonglong last = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
    // The last generated id must belong to the last row of the set, UID 1201, and not to the first
    // row of some statement.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT UID FROM zlgr WHERE euid = %1").arg(last)).toInt(), 1201);
    // Joins each row to the one with the next id and counts pairs whose UIDs do not follow each
    // other. Zero means that the ids were given out in the order of the set.
    EXPECT_EQ(db()->scalar("SELECT COUNT(*) FROM zlgr a JOIN zlgr b ON b.euid = a.euid + 1 WHERE b.UID <> a.UID + 1").toInt(), 0);

    // One bad row (ENTIDX holds two digits) and nothing of the copy stays.
    ok("DELETE FROM zlgr");
    // Row 700 lies well inside the set, so hundreds of good rows come before the bad one and would
    // remain if the copy were not undone as a whole.
    r->go(700);
    r->setValue("ENTIDX", 12345);
    EXPECT_LT(CursorToMysql("tmpmany", "zlgr"), 0);
    // Unlike a StatementBatch, which leaves the statements before the failing one in place, this
    // copy takes everything back.
    EXPECT_EQ(count("zlgr"), 0);
    unUSE("tmpmany");
}

TEST_F(StatementServer, RowsInMemoryGoInTypedInStatementsOf500)
{
    ok("DELETE FROM zlgr");
    // With 500 rows to a statement, 1001 rows make three: 500, 500 and 1. The last one checks that
    // a single remaining row is not lost.
    QVector<QVariantList> rows;
    // The product is rounded only when it is written: row 1 gives 1.005 and so 1.01, row 2 gives
    // 2.010 and so 2.01.
    for (int i = 1; i <= 1001; ++i) rows.push_back({i, QVariant::fromValue(Decimal::fromString(u"1.005") * Decimal(i))});
    QString sql;
    ASSERT_EQ(rowsInsertSql("zlgr", {"uid", "AMT"}, rows, &sql), 1);
    // The column was given as "uid" but is written as `UID`, so the text takes the catalogue's
    // spelling.
    EXPECT_EQ(sql.count(QStringLiteral("Insert into zlgr (`UID`,`AMT`) values")), 3);
    EXPECT_TRUE(sql.startsWith(" Insert into zlgr (`UID`,`AMT`) values (1,1.01),(2,2.01),")) << qPrintable(sql.left(80));
    // The three statements are sent as one text inside a transaction opened by the caller, since
    // the function only makes the text and sends nothing itself.
    ASSERT_EQ(db()->begin(), 1);
    ASSERT_EQ(db()->exec(sql), 1);
    ASSERT_EQ(db()->commit(), 1);
    EXPECT_EQ(count("zlgr"), 1001);
    // The columns not named keep their defaults.
    EXPECT_EQ(db()->scalar("SELECT COUNT(*) FROM zlgr WHERE ENTIDX = 0").toInt(), 1001);

    // A value that does not fit, or a column the table lacks: no text at all.
    rows[700] = {"x7", 1};
    // "x7" is no number for the id column. It stands in row 701, inside the second statement, so
    // the first statement was complete by then and still must not be returned.
    EXPECT_LT(rowsInsertSql("zlgr", {"uid", "AMT"}, rows, &sql), 0);
    // The string held the good text of the call before, so this also proves that it is cleared on
    // failure.
    EXPECT_TRUE(sql.isEmpty());
    EXPECT_LT(rowsInsertSql("zlgr", {"uid", "nosuchcolumn"}, {{1, 2}}, &sql), 0);
    // No rows is a success with an empty text, so a caller must not take an empty text alone for
    // an error.
    EXPECT_EQ(rowsInsertSql("zlgr", {"uid"}, {}, &sql), 1);
    EXPECT_TRUE(sql.isEmpty());
}

// A value in rows written together is the literal one statement writes: a number rounded to its
// column's decimals, a text cut to its column (by characters as the server counts them), blanks
// dropped, quotes and backslashes escaped; a long text is not cut.
TEST(StatementText, LiteralsOfRowsInMemory)
{
    // Takes UTF-16 text and returns a plain QVariant, since these cases have no need to tell an
    // absent value from a null one.
    const auto dec = [](const char16_t* s) { return QVariant::fromValue(Decimal::fromString(QStringView(s))); };
    struct Case {
        const char* table;
        const char* column;
        QVariant value;
        QString literal;
    };
    // The id 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold; it would come
    // back ending in 2 if it took that route. CD holds one character, so an emoji fits whole
    // although QString stores it as two units, and the "b" after it is dropped.
    const Case cases[] = {
        {"tjll", "AMT", dec(u"2.675"), QStringLiteral("2.68")},
        {"tjll", "AMT", dec(u"-10.255"), QStringLiteral("-10.26")},
        {"tjll", "AMT", 5, QStringLiteral("5.00")},
        {"tjll", "AMT", QVariant(), QStringLiteral("0")},
        {"tjll", "VN", dec(u"12.5"), QStringLiteral("13")},
        {"tjll", "VN", qlonglong(-3), QStringLiteral("-3")},
        {"tjll", "UID", qlonglong(9007199254740993), QStringLiteral("9007199254740993")},
        {"tjll", "IGTRNINTCS", 1, QStringLiteral("1")},
        {"tjll", "DESA", QStringLiteral(R"(Cash's "best" \ cloth)"), QStringLiteral(R"('Cash\'s \"best\" \\ cloth')")},
        {"tjll", "DESA", QStringLiteral("  padded  "), QStringLiteral("'padded'")},
        {"tjll", "DESA", QString(), QStringLiteral("''")},
        {"tjll", "CD", QStringLiteral("XY"), QStringLiteral("'X'")},
        {"tjll", "CD", QString::fromUtf8("\xF0\x9F\x98\x80" "b"), QString::fromUtf8("'\xF0\x9F\x98\x80'")},
        {"tsmslog", "LONGMSG", QStringLiteral(R"(  a 'long' \ text  )"), QStringLiteral(R"('a \'long\' \\ text')")},
    };
    for (const Case& c : cases) {
        QString sql;
        // One row with one column, so the text ends with the literal in parentheses and can be
        // compared without knowing the rest of the statement.
        ASSERT_EQ(rowsInsertSql(QLatin1String(c.table), {QLatin1String(c.column)}, {{c.value}}, &sql), 1) << c.column;
        EXPECT_TRUE(sql.endsWith(u'(' + c.literal + u')')) << qPrintable(sql);
    }
}

TEST_F(StatementServer, RowUpdatesStoreWhatOneUpdateARowWould)
{
    ok("DELETE FROM tslsl");
    // Each row starts with its own number in amt and price, so a value that lands in the wrong row
    // or a column touched by mistake is visible afterwards.
    ok("INSERT INTO tslsl (euid, uid, amt, price, wcessrton) VALUES (1,9,1,1,''),(2,9,2,2,''),(3,9,3,3,''),(4,9,4,4,'')");
    // Collects changes by the key euid. Rows that set the same columns are written as one joined
    // update; a row alone with its set of columns gets a plain one.
    RowUpdates u("tslsl", "euid");
    // Row 1 again overlays its price; row 3 sets other columns; a column the table lacks is left out.
    ASSERT_TRUE(u.add(1, {{"amt", "1.5"}, {"price", "2.1234"}, {"nosuchcolumn", "x"}}));
    ASSERT_TRUE(u.add(2, {{"amt", QVariant::fromValue(Decimal::fromString(u"-3"))}, {"price", 4}}));
    ASSERT_TRUE(u.add(3, {{"wcessrton", "M"}}));
    // Comes after other rows have been added, so the overlay has to find row 1 again. It replaces
    // price 2.1234 with 9 and keeps amt 1.5.
    ASSERT_TRUE(u.add(1, {{"price", "9"}}));
    ASSERT_TRUE(u.add(4, {{"amt", "0"}, {"price", "12.5"}}));
    const QStringList sql = u.statements();
    // Rows 1, 2 and 4 set amt and price and share the first statement. Row 3 sets only wcessrton
    // and makes the second.
    ASSERT_EQ(sql.size(), 2);
    EXPECT_TRUE(sql[0].contains(QStringLiteral(" JOIN ("))) << qPrintable(sql[0]);
    EXPECT_EQ(sql[1], QStringLiteral("UPDATE tslsl SET `wcessrton`='M' WHERE `euid` = 3"));
    ok(sql.join(QStringLiteral("; ")));
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, amt, price, wcessrton) ORDER BY euid) FROM tslsl").toString(),
              "1:1.50:9.0000:,2:-3.00:4.0000:,3:3.00:3.0000:M,4:0.00:12.5000:");

    // A value that does not fit its column spoils them all.
    EXPECT_FALSE(u.add(5, {{"amt", "x7"}}));
    // The failure is remembered: the four good rows added earlier are still held back, so a caller
    // cannot send part of a set of changes.
    EXPECT_TRUE(u.failed());
    EXPECT_TRUE(u.statements().isEmpty());
}

// A column given again in the middle of a row's columns, its literal longer or shorter than
// before: the row's other values stay with their columns, in a joined update and in a plain one.
TEST_F(StatementServer, RowUpdatesOverlayAColumnAmongOthers)
{
    ok("DELETE FROM tslsl");
    ok("INSERT INTO tslsl (euid, uid, amt, price, pcs, wcessrton) VALUES (1,9,1,1,1,''),(2,9,2,2,2,''),(3,9,3,3,3,'')");
    RowUpdates u("tslsl", "euid");
    // Rows 1 and 2 set the same four columns and go into the join, while row 3 with two columns
    // becomes the plain update. The overlays below then hit both forms.
    ASSERT_TRUE(u.add(1, {{"amt", "1.5"}, {"price", "2"}, {"pcs", "7"}, {"wcessrton", "A"}}));
    ASSERT_TRUE(u.add(2, {{"amt", "2.5"}, {"price", "3"}, {"pcs", "8"}, {"wcessrton", "B"}}));
    ASSERT_TRUE(u.add(3, {{"pcs", "1"}, {"wcessrton", "C"}}));
    // Price grows from 2.0000 to 12345.6789 and amt changes from 1.50 to 0.00, given in the
    // opposite order to the first call. Were positions kept from the old literals, pcs or
    // wcessrton would be read from the wrong place.
    ASSERT_TRUE(u.add(1, {{"price", "12345.6789"}, {"amt", "0"}}));
    ASSERT_TRUE(u.add(2, {{"price", "1"}}));
    // The same for the plain form: 1.00 becomes 123456.00 directly in front of wcessrton, which
    // must still be 'C'.
    ASSERT_TRUE(u.add(3, {{"pcs", "123456"}}));
    const QStringList sql = u.statements();
    ASSERT_EQ(sql.size(), 2);
    EXPECT_EQ(sql[1], QStringLiteral("UPDATE tslsl SET `pcs`=123456.00,`wcessrton`='C' WHERE `euid` = 3"));
    ok(sql.join(QStringLiteral("; ")));
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, amt, price, pcs, wcessrton) ORDER BY euid) FROM tslsl").toString(),
              "1:0.00:12345.6789:7.00:A,2:2.50:1.0000:8.00:B,3:3.00:3.0000:123456.00:C");
}

// A number given with its text's decimals is stored as that text would be: straight where the
// column keeps those decimals, else through the text (another scale, a text column, overflow).
TEST_F(StatementServer, RowUpdatesTakeNumbersAsTheirText)
{
    // Chosen to make the first rounding visible: a tie at the second decimal, a number with more
    // decimals than any column here keeps, and a small negative one that rounds to zero and must
    // lose its sign.
    const Decimal d1 = Decimal::fromString(u"1.005"), d2 = Decimal::fromString(u"12.345678"), d3 = Decimal::fromString(u"-0.001");
    RowUpdates asNumbers("tslsl", "euid"), asTexts("tslsl", "euid");
    // The third member is the number of decimals the text would have. 12.345678 with two is 12.35,
    // so price with its four decimals gets 12.3500 and not 12.3457. With one decimal it is "12.3",
    // which the one-character column wcessrton cuts to '1'.
    ASSERT_TRUE(asNumbers.addValues(1, {{"amt", d1, 2}, {"price", d2, 2}, {"wcessrton", d2, 1}, {"pcs", d3, 2}, {"meter", d2, 0}}));
    ASSERT_TRUE(asTexts.add(1, {{"amt", d1.toString(2)}, {"price", d2.toString(2)}, {"wcessrton", d2.toString(1)}, {"pcs", d3.toString(2)},
                                {"meter", d2.toString(0)}}));
    EXPECT_EQ(asNumbers.statements(), asTexts.statements());
    EXPECT_EQ(asNumbers.statements().value(0),
              QStringLiteral("UPDATE tslsl SET `amt`=1.01,`price`=12.3500,`wcessrton`='1',`pcs`=0.00,`meter`=12.000 WHERE `euid` = 1"));
    // An overflowed number has no text that could be stored, so the row is refused instead of
    // being written as zero.
    RowUpdates over("tslsl", "euid");
    EXPECT_FALSE(over.addValues(1, {{"amt", Decimal::overflow(), 2}}));
}

TEST(DevelopmentDump, OnlyInDevelopmentMode)
{
    const QString path = ctx().progFile("x1.qry");
    // A file left by an earlier run would make the first check fail although nothing was written.
    QFile::remove(path);
    const ValueBag bag{{"msgresult", QStringLiteral("select 1")}};
    ctx().devmode = false;
    genqry(bag);
    EXPECT_FALSE(QFile::exists(path));
    ctx().devmode = true;
    // In development mode but without a msgresult value: no file may appear, not even an empty
    // one.
    genqry(ValueBag());          // no value: nothing written
    EXPECT_FALSE(QFile::exists(path));
    genqry(bag);
    // Switched off before the assertions, so that one of them ending the test early does not leave
    // the mode on for the tests that follow.
    ctx().devmode = false;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("select 1"));
    f.remove();
}

// A value of another kind: exact conversions are written, others refuse the whole statement.
TEST_F(StatementServer, ValuesOfAnotherKindAreConvertedExactlyOrRefused)
{
    ValueBag bag;
    // Each value has another type than its column: text for the amount and the id, a number for
    // the text column BN. All can be converted without loss, so the row is written as if the types
    // had matched.
    bag.set("AMT1", "1250.5").set("BN1", 4711).set("ID_MAS1", "12").set("DATE1", "20240105");
    ASSERT_EQ(qry_zlgrinsert(bag, "App").qryresult, 1);
    const qlonglong id = db()->scalar("SELECT LAST_INSERT_ID()").toLongLong();
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT CONCAT(AMT, '|', BN, '|', ID_MAS) FROM zlgr WHERE euid = %1").arg(id)).toString(),
              "1250.50|4711|12");

    const qlonglong before = count("zlgr");
    struct Case { const char* column; QVariant value; };
    // A decimal comma, a letter for an id and a date for a text column. None has one exact reading
    // in its column, so they are refused instead of being stored as 12, 0 or some date format.
    const Case refused[] = {{"AMT1", QStringLiteral("12,50")}, {"ID_MAS1", QStringLiteral("A")}, {"BN1", QDate(2024, 1, 5)}};
    for (const Case& c : refused) {
        // Works on a copy of the good bag, so exactly one value is wrong in each case.
        ValueBag b = bag;
        b.set(c.column, c.value);
        const StmtResult r = qry_zlgrinsert(b, "App");
        EXPECT_EQ(r.qryresult, qb::WrongKind) << c.column;
        EXPECT_TRUE(r.error.contains("zlgr")) << qPrintable(r.error);
        // The value names here are the column name with a 1 behind it; dropping that last
        // character gives the column the message has to name, AMT for AMT1.
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.column).chopped(1))) << qPrintable(r.error);
    }
    EXPECT_EQ(count("zlgr"), before);
}

// A numeric text key is the number; other text is no key; a key that matches no row fails.
TEST_F(StatementServer, TextKeysAreConvertedAndUpdatesOfNoRowFail)
{
    // The second row, 16, is there to show that the update of 15 stays within its condition.
    ok("INSERT INTO magy (id, NAME) VALUES (15, 'OLD')");
    ok("INSERT INTO magy (id, NAME) VALUES (16, 'OTHER')");
    ASSERT_EQ(qry_masagyupd(ValueBag{{"id1", QStringLiteral("15")}, {"NAME1", QStringLiteral("NEW")}}, "App").qryresult, 1);
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(NAME ORDER BY id) FROM magy WHERE id IN (15, 16)").toString(), "NEW,OTHER");
    // The same values again: the row matched, so this is no failure.
    EXPECT_EQ(qry_masagyupd(ValueBag{{"id1", 15}, {"NAME1", QStringLiteral("NEW")}}, "App").qryresult, 1);
    // A key that is no number is treated like a missing one and nothing is sent. Quoted into the
    // condition, MySQL would compare it as 0 instead of failing.
    EXPECT_EQ(qry_masagyupd(ValueBag{{"id1", QStringLiteral("A")}, {"NAME1", QStringLiteral("X")}}, "App").qryresult, qb::NoKeyValue);
    // MySQL normally counts only rows whose content changed, so the success of the repeated update
    // above and the failure here together show that a matched row is told apart from one that does
    // not exist.
    EXPECT_LT(qry_masagyupd(ValueBag{{"id1", 999999}, {"NAME1", QStringLiteral("X")}}, "App").qryresult, 0);
    const StmtResult missing = qry_psetupupd(ValueBag{{"MVAR1", QStringLiteral("NOSUCHSETTING")}, {"DESC1", QStringLiteral("d")}}, "App");
    EXPECT_LT(missing.qryresult, 0);
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_EQ(db()->scalar("SELECT GROUP_CONCAT(NAME ORDER BY id) FROM magy WHERE id IN (15, 16)").toString(), "NEW,OTHER");
}

// Columns whose catalogue type once differed from their table's description take values of the
// described kind in every program that writes them, rendered as that kind.
TEST(VarCast, ProgramsTakeTheDescribedKindOfEveryAuditedColumn)
{
    // The literal is what both the programs and the bare catalogue column must produce for the
    // value.
    struct Case { const char* table; const char* column; QVariant value; const char* literal; };
    const Case cases[] = {
        {"mas", "ATYPE", 91, "91"},
        {"mas", "DISCT", QStringLiteral("SURAT"), "'SURAT'"},
        {"mas", "SDISCT", QStringLiteral("VALSAD"), "'VALSAD'"},
        {"mas", "COURIER", QStringLiteral("BY HAND"), "'BY HAND'"},
        {"mas", "LMTVALID", true, "1"},
        {"mas", "EXPTYPE", 2, "2"},
        {"mas", "INVTYPE", 3, "3"},
        {"mas", "SHIPAC", true, "1"},
        {"mas", "FOLIO", 120, "120"},
        {"mas", "TDSJOB", QVariant::fromValue(Decimal::fromString(u"1.5")), "1.50"},
        {"mas", "TDSJOBLWR", QVariant::fromValue(Decimal::fromString(u"999.99")), "999.99"},
        {"magt", "DISCT", QStringLiteral("SURAT"), "'SURAT'"},
        {"mtpt", "TPTMODE", 2, "2"},
        {"msch", "SCHTYPE", 1, "1"},
        {"mmsch", "SCHTYPE", 2, "2"},
        {"mstcat", "CSTLST", QStringLiteral("L"), "'L'"},
        {"mcprd", "STRPPK", 12, "12"},
        {"mcprd", "PTYPE", 13, "13"},
        {"mproc", "PTYPE", 4, "4"},
        {"mstkstag", "STAGE", 3, "3"},
        {"mpack", "JOBGRP", 7, "7"},
        {"tdrnh", "CASHREC", QVariant::fromValue(Decimal::fromString(u"1250.5")), "1250.50"},
        {"mjbomh", "BATCHNO", 15, "15"},
        {"mjboml", "STAGE", 120, "120"},
        {"tcboml", "ATYPE", 1, "1"},
        {"tprdcost", "SST", QVariant::fromValue(Decimal::fromString(u"2.25")), "2.25"},
    };
    for (const Case& c : cases) {
        // Only counted for the message at the end; zero is allowed, since some of these columns
        // may have no program.
        int programs = 0;
        for (const StatementProgram& p : statementPrograms()) {
            if (QLatin1String(p.table) != QLatin1String(c.table)) continue;
            for (const auto& [column, value] : programColumns(p)) {
                if (column.compare(QLatin1String(c.column), Qt::CaseInsensitive) != 0) continue;
                ValueBag bag;
                // Only the column under test and, if there is one, the key are given. An insert
                // fills the rest with empty literals and an update leaves them out, so a failure
                // points at this column.
                bag.set(value, c.value);
                if (p.keyValue) bag.set(QLatin1String(p.keyValue), 7);
                const StmtResult r = runStatementProgram(p.name, bag, kQueryBuilder);
                EXPECT_EQ(r.qryresult, 0) << p.name << " " << c.column << ": " << qPrintable(r.error);
                // An update puts column and literal side by side, so both are checked together. In
                // an insert they stand in separate lists, so only the column name is looked for
                // and the literal is left to the check after the loops.
                EXPECT_TRUE(r.sqlquery.contains(QStringLiteral("`%1`").arg(column) + (p.kind == StatementProgram::Update ? u'=' + QLatin1String(c.literal) : QString())))
                    << p.name << " " << qPrintable(r.sqlquery.left(300));
                ++programs;
            }
        }
        // A column no program writes is still typed as described.
        const CatField* f = Catalogue::instance().field(QLatin1String(c.table), QLatin1String(c.column));
        // Ends the test at the first missing catalogue row, because the next line uses the
        // pointer.
        ASSERT_NE(f, nullptr) << c.table << "." << c.column;
        EXPECT_EQ(qb::renderLiteral(*f, c.value), QLatin1String(c.literal)) << c.table << "." << c.column << " (" << programs << " programs)";
    }
}
