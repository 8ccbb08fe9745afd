// Payment reminders on the real server: the options, the gathering over two company-year
// databases built from the catalogue (the current firm first, each firm's own debtors), the
// lines of a party checked by hand, Next, and the letter workbook read back: named cells, the
// grown block, View and Print, a missing template and a firm that cannot be read.
#include "accrscreens.h"
#include "connection.h"
#include "dates.h"
#include "due_reminder.h"
#include "handover.h"
#include "mygrid.h"
#include "numbers.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include "txt.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

// Firm A is the current company's database and firm B a second one with the same tables. Each test
// starts from the same small set of bills and changes options, the firm list or a few rows. In the
// ledger a negative amount is a bill the party owes and a positive one money received.
class Reminder : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        s_a = ctx().compdatabase;
        s_b = zavtest::uniqueDbName(Q("remb"));
        s_sys = zavtest::uniqueDbName(Q("remsys"));
        Connection* c = Connection::get(ctx().compcn);
        ASSERT_EQ(c->exec(QStringLiteral("CREATE DATABASE %1; CREATE DATABASE %2").arg(sqlIdent(s_b), sqlIdent(s_sys))), 1);
        QStringList tables;
        // The tables are taken from the catalogue, not from a fixed list, so firm B has whatever
        // firm A has. At least one must be found, or the copy below would be an empty statement.
        ASSERT_GE(c->forEachRow(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1").arg(sqlq(s_a)),
                                [&](const RawRow& r) { tables << QString::fromUtf8(r.bytes(0)); }),
                  1);
        QStringList copy;
        for (const QString& t : tables) copy << QStringLiteral("CREATE TABLE %1.%2 LIKE %3.%2").arg(sqlIdent(s_b), sqlIdent(t), sqlIdent(s_a));
        ASSERT_EQ(c->exec(copy.join(u';')), 1);
    }
    static void TearDownTestSuite()
    {
        // A missing connection skips the drop, and a failed drop is ignored, so the base class
        // always gets its turn.
        if (Connection* c = Connection::get(ctx().compcn))
            (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1; DROP DATABASE IF EXISTS %2").arg(sqlIdent(s_b), sqlIdent(s_sys)));
        DbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        clearScreens();
        registerAccrScreens();
        clearSettings();
        // This has to follow clearSettings, which would remove it again.
        setSetting(Q("AGTINCSBNK"), SettingValue::yesNo(false));
        // A fixed day, the last of the financial year, keeps the tests independent of the clock.
        // TearDown takes it back with a null date.
        setToday(QDate(2025, 3, 31));
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Names schedule 1, which holds the debtors of the current firm only. Firm B keeps its
        // debtors in schedule 5, so a gathering that used this text for both firms would lose GITA
        // MILLS.
        ctx().debsch = Q(",         1");
        ctx().compname = Q("ZAV TEST MILLS");
        // The spaces are deliberate: TheLetterReadBack expects the address line without them.
        ctx().compadd1 = Q("  RING ROAD  ");
        ctx().compadd2 = Q("UDHNA");
        ctx().compcity = Q("SURAT");
        system.emplace(s_sys);
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(ctx().softcon, &why)) << why.toStdString();
        // The current firm AA stands second in the list, so its rows can come first only if the
        // gathering puts them there. Note that the placeholders are crossed: BB takes the second
        // database and AA the first.
        sys(QStringLiteral("DELETE FROM mixrpt; INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (1, 'BB', %2, '2'), (2, 'AA', %1, '1')")
                .arg(sqlq(s_a), sqlq(s_b)));
        // Each firm gets agent 1 only. A party that points to another agent, such as 99, has none.
        for (const QString& d : {sqlIdent(s_a), sqlIdent(s_b)})
            ok(QStringLiteral("DELETE FROM %1.olgr; DELETE FROM %1.mas; DELETE FROM %1.msch; DELETE FROM %1.magt; "
                              "INSERT INTO %1.magt (id, name, city) VALUES (1, 'AGENT A', 'SURAT')").arg(d));
        const QString a = sqlIdent(s_a), b = sqlIdent(s_b);
        // The current firm's debtors are of schedule 1; the second firm's of its schedule 5.
        ok(QStringLiteral("INSERT INTO %1.msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2); "
                          "INSERT INTO %1.mas (id, name, city, add1, add2, add3, disct, courier, phone1, phone2, crday, intrate, id_msch, id_magt) VALUES "
                          "(10, 'RAM TRADERS', 'SURAT', 'MAIN ROAD', 'NEAR GATE', 'BLOCK 3', 'SURAT DIST', 'DTDC', ' ph1 ', 'ph2', 0, 18, 1, 1), "
                          "(11, 'HARI SILK', 'SURAT', '', '', '', '', '', '', '', 0, 0, 1, 1), "
                          "(12, 'NO AGENT', 'SURAT', '', '', '', '', '', '', '', 0, 0, 1, 99), "
                          "(13, '=1+1', 'VAPI', '', '', '', '', '', '', '', 0, 0, 1, 1), "
                          "(14, 'KAMAL', 'VAPI', '', '', '', '', '', '', '', 0, 0, 1, 1), "
                          "(15, 'SUPPLIER', 'SURAT', '', '', '', '', '', '', '', 0, 0, 2, 1)").arg(a));
        ok(QStringLiteral("INSERT INTO %1.msch (id, name, schtype) VALUES (5, 'DEBTORS B', 1); "
                          "INSERT INTO %1.mas (id, name, city, add1, crday, intrate, id_msch, id_magt) VALUES "
                          "(110, 'RAM TRADERS', 'SURAT', 'OTHER ADDRESS', 0, 18, 5, 1), (112, 'GITA MILLS', 'NAVSARI', '', 200, 12, 5, 1)").arg(b));
        // The bill of 1000 and the receipt of 400 below share number and bill date, so they become
        // one row of 600, and the bill number gets a star.
        bw(a, 10, "20250101", "A1", "-1000", nullptr, "FIRST");
        // Posted on 1 February but carrying the bill date of 1 January. That date is what links it
        // to the bill.
        bw(a, 10, "20250201", "A1", "400", "20250101");
        // From this day to 31 March is 31 days and from the next bill's date 30, one on each side
        // of the limit tested in CreditDaysAboveDueDaysAndInterest.
        bw(a, 10, "20250228", "C31", "-10");
        bw(a, 10, "20250301", "ADV.SEC9", "-100");
        // The far-off bill date stands for none. It sorts the row last, while its days still count
        // from the posting on 10 March.
        bw(a, 10, "20250310", "NB", "-50", "99991231");
        // Dated after the reminder date of 31 March, so it must not appear in any list.
        bw(a, 10, "20250405", "LATE", "-70");
        // bw writes agent 1 into the row, but the party's own record names agent 99. That the row
        // is left out shows that the party's agent decides.
        bw(a, 12, "20250101", "X1", "-500");
        bw(a, 15, "20250101", "S1", "900");
        bw(b, 110, "20250105", "B7", "-300");
        // A receipt without a bill of its own number stays a separate row and shows in the part
        // amount column.
        bw(b, 110, "20250120", "P1", "200");
        bw(b, 112, "20250201", "G1", "-400");
    }
    // The steps of SetUp are undone before the base class runs, so neither the fixed day nor a
    // replaced screen reaches a later test.
    void TearDown() override
    {
        system.reset();
        setToday(QDate());
        clearScreens();
        DbTest::TearDown();
    }
    void sys(const QString& sql) { ASSERT_EQ(Connection::get(ctx().softcon)->exec(sql), 1) << qPrintable(sql); }
    // Without a separate bill date the posting date serves as both. The running number keeps the
    // uids distinct across both firms, and it starts anew with each test because every test has
    // its own fixture object.
    void bw(const QString& db, int party, const char* date, const char* bn, const char* amt, const char* bndt = nullptr, const char* rem = "")
    {
        ok(QStringLiteral("INSERT INTO %1.olgr (uid, id_mbook, id_mas, id_magt, date, bndt, bn, amt, drrem) VALUES (%2, 5, %3, 1, %4, %5, %6, %7, %8)")
               .arg(db, QString::number(++m_uid), QString::number(party), sqlq(QLatin1String(date)), sqlq(QLatin1String(bndt ? bndt : date)),
                    sqlq(QLatin1String(bn)), QLatin1String(amt), sqlq(QLatin1String(rem))));
    }
    // The common starting point: receivables up to 31 March 2025 and interest over 365 days, with
    // no credit days and no lower limit of days. Tests change single fields of the copy they get.
    static DueOptions options()
    {
        DueOptions o;
        o.rcvbl = true;
        o.FltrMasName = Q("MAS");
        o.date1 = o.partdate1 = QDate(2025, 3, 31);
        o.ndyear1 = 365;
        return o;
    }
    std::unique_ptr<due_remshow> open(const DueOptions& o)
    {
        // The screen takes no arguments. It picks its options up from the handover while it is
        // made, so they must be there first.
        handover().dueopts = o;
        std::unique_ptr<QDialog> d = makeScreen(Q("forms\\accr\\due_remshow"));
        auto* s = dynamic_cast<due_remshow*>(d.release());
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(s, nullptr);
        return std::unique_ptr<due_remshow>(s);
    }
    static void choose(due_remshow& s, const char* name)
    {
        // Stops at the first entry of that name. RAM TRADERS has two, and the first is the one
        // with the address MAIN ROAD.
        for (int i = 0; i < s.parties().size(); ++i)
            if (s.parties()[i].name == Q(name)) {
                s.choose(i);
                break;
            }
        // Catches a name that is not in the list, which would otherwise leave the previous party
        // chosen and its lines compared. After that showEntry builds the lines.
        ASSERT_EQ(s.currentParty().name, Q(name));
        ASSERT_TRUE(s.showEntry());
    }
    // The lines as Cmp|date|bill|bill|part|days|interest|remark; totals as name|bill|part|net.
    static QStringList lines(const QVector<DueLine>& ls)
    {
        QStringList out;
        for (const DueLine& l : ls) {
            if (l.blank) out << QString();
            else if (l.bdate.startsWith(u'-'))
                out << QStringList{l.NAME, l.bamt.toString(2), l.pamt.toString(2), l.Netdue.toString(2), l.intr.toString(2)}.join(u'|');
            else
                out << QStringList{l.compcode, l.bdate, l.bn, l.bamt.toString(2), l.pamt.toString(2), QString::number(l.days),
                                   l.intr.toString(2), l.rem}.join(u'|');
        }
        return out;
    }
    // Expects exactly one message and then clears it, so calls can follow each other and each sees
    // only what came since the last.
    void said(const char* text)
    {
        // An ASSERT guards the reads of the first message below, and the text printed on failure
        // allows for an empty list as well.
        ASSERT_EQ(responder.shown().size(), 1) << (responder.shown().isEmpty() ? "" : responder.shown()[0].text.toStdString());
        EXPECT_EQ(responder.shown()[0].text, Q(text));
        EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
        responder.clear();
    }
    static QString s_a, s_b, s_sys;
    std::optional<zavtest::SystemDatabase> system;
    int m_uid = 0;
};
QString Reminder::s_a, Reminder::s_b, Reminder::s_sys;

const char* const kParty = "-::- P a r t y  T o t a l -::-";
const char* const kGrand = "-::- G R A N D  T O T A L -::-";

TEST_F(Reminder, OptionsCheckTheDaysInAYearAndTheDateAndHandOver)
{
    // Set before the screen is made, as it decides that the options are for receivables; the
    // handed-over rcvbl is checked for it at the end.
    handover().rcvbl21 = true;
    std::unique_ptr<QDialog> d = makeScreen(Q("forms\\accr\\due_reminder"));
    auto* s = dynamic_cast<due_reminder*>(d.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), Q("Payment Reminder"));
    s->show();
    // Focus moves only within an active window, and the checks of the boxes run when the focus
    // leaves them.
    QApplication::setActiveWindow(s);
    // Leaves a box as a user would. The event loop runs after each move, so a check that was
    // started has finished before the messages are looked at.
    const auto leave = [&](txt* from, txt* to) {
        from->setFocus();
        QApplication::processEvents();
        to->setFocus();
        QTest::qWait(20);
    };
    txt *year = s->box(Q("ndyear")), *date = s->box(Q("date")), *above = s->box(Q("adueday"));
    // 360 is the lowest number accepted. The last value, 366, stays in the box and is the one
    // handed over further down.
    for (const auto& [days, refused] : {std::pair{359, true}, std::pair{360, false}, std::pair{366, false}}) {
        responder.clear();
        year->setValue(QVariant::fromValue(Decimal(days)));
        leave(year, above);
        if (refused) said("Enter Min 360 days in Year");
        else EXPECT_TRUE(responder.shown().isEmpty()) << days;
    }
    // One day past the end of the year in the context. The next value, 30 March, is inside it and
    // is also the date expected in the handover.
    date->setValue(QDate(2025, 4, 1));
    leave(date, above);
    said("Date is out of Financial year 01/04/2024 To 31/03/2025");
    date->setValue(QDate(2025, 3, 30));
    leave(date, above);
    EXPECT_TRUE(responder.shown().isEmpty());

    // Display Output hands its subset over and the options stay open.
    DueOptions seen;
    registerScreen(Q("forms\\accr\\due_remshow"), [&seen]() -> std::unique_ptr<QDialog> {
        seen = handover().dueopts;
        return nullptr;
    });
    s->tick(Q("intp"))->setChecked(true);
    s->tick(Q("crdays"))->setChecked(true);
    s->tick(Q("mixos"))->setChecked(true);
    above->setValue(QVariant::fromValue(Decimal(30)));
    s->display();
    EXPECT_TRUE(seen.rcvbl);
    EXPECT_EQ(seen.date1, QDate(2025, 3, 30));
    // The date goes to the shared context as well as into the options.
    EXPECT_EQ(ctx().date1, QDate(2025, 3, 30));
    EXPECT_TRUE(seen.intp1);
    EXPECT_EQ(seen.crday1, 1);
    EXPECT_EQ(seen.abdue1, 30);
    EXPECT_EQ(seen.ndyear1, 366);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(Reminder, GathersEveryFirmCurrentFirstAndShowsAPartyCheckedByHand)
{
    auto s = open(options());
    // No message, because the current firm is in the list; the opposite case has its own test.
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(s->windowTitle(), Q("Receiveable Dues"));
    // The current firm's rows first, each firm by agent, party, bill date and number; the
    // party without an agent and the creditor are out; the second firm's debtor of schedule
    // 5 is in.
    QStringList firms;
    for (const RemRow& r : s->rows()) firms << r.compcode + u' ' + r.name + u' ' + r.bn;
    // A1 appears once although two ledger rows made it, and NB comes last by its far-off bill
    // date.
    EXPECT_EQ(firms, QStringList({"AA RAM TRADERS A1", "AA RAM TRADERS C31", "AA RAM TRADERS ADV.SEC9", "AA RAM TRADERS NB",
                                  "BB GITA MILLS G1", "BB RAM TRADERS B7", "BB RAM TRADERS P1"}));
    // One entry a name, first address line and city.
    QStringList parties;
    for (const RemParty& p : s->parties()) parties << p.name + u'/' + p.add1;
    EXPECT_EQ(parties, QStringList({"GITA MILLS/", "RAM TRADERS/MAIN ROAD", "RAM TRADERS/OTHER ADDRESS"}));

    // Both firms' rows of the name are joined in order of bill date. A1 gives 600 x 18 % x 89 /
    // 365 = 26.33, and the receipt P1 earns the party -6.90. The bills add up to 600 + 300 + 10 +
    // 100 + 50 = 1060; less the 200 received, 860 is due.
    choose(*s, "RAM TRADERS");
    // Days from the posting date; interest at 18 % over 365 days; the undated row last.
    EXPECT_EQ(lines(s->lines()), QStringList({"AA|01/01/2025|A1 *|600.00|0.00|89|26.33|FIRST", "BB|05/01/2025|B7 |300.00|0.00|85|12.58|",
                                              "BB|20/01/2025|P1 |0.00|200.00|70|-6.90|", "AA|28/02/2025|C31 |10.00|0.00|31|0.15|",
                                              "AA|01/03/2025|ADV.SEC9 |100.00|0.00|30|1.48|", "AA|10/03/2025|NB |50.00|0.00|21|0.52|", "",
                                              QStringLiteral("%1|1060.00|200.00|860.00|34.16").arg(Q(kParty)), "", "",
                                              QStringLiteral("%1|1060.00|200.00|860.00|34.16").arg(Q(kGrand))}));
    // Interest is worked out in every line, but its column is missing here because intp1 is not
    // set.
    EXPECT_EQ(s->gridHeadings(), QStringList({"Party Name", "Cmp", "Date", "Bill No", "Bill Amount", "Part Amount", "Days", "Net Due",
                                              "City", "Remark", "Agent"}));
    // Six rows, an empty one, the party total, two empty ones and the grand total.
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 11);

    // Next: the other RAM entry lists the same lines; past the end the last lines stay.
    EXPECT_TRUE(s->next());
    EXPECT_EQ(s->currentParty().add1, Q("OTHER ADDRESS"));
    EXPECT_EQ(s->lines().size(), 11);
    // At the end Next refuses with a message and leaves the lines and the OUTPUT rows alone, which
    // the checks below confirm.
    EXPECT_FALSE(s->next());
    said("End of List ");
    EXPECT_EQ(s->lines().size(), 11);
    EXPECT_EQ(rs(Q("OUTPUT"))->rowCount(), 11);
}

TEST_F(Reminder, CreditDaysAboveDueDaysAndInterest)
{
    DueOptions o = options();
    // Credit days are taken into account only with this option. The other tests leave it off, so
    // GITA's 200 days play no part there.
    o.crday1 = 1;
    o.intp1 = true;
    auto s = open(o);
    // GITA's 200 credit days exceed the bill's 58 days: days 0, interest 0.
    choose(*s, "GITA MILLS");
    EXPECT_EQ(lines(s->lines()).first(), Q("BB|01/02/2025|G1 |400.00|0.00|0|0.00|"));
    // With intp1 set the Interest column appears between Remark and Agent.
    EXPECT_EQ(s->gridHeadings().mid(9), QStringList({"Remark", "Interest", "Agent"}));

    // Above 30 days: the 31-day bill is listed, the 30-day one not; the totals cover both.
    DueOptions a = options();
    a.abdue1 = 30;
    auto above = open(a);
    choose(*above, "RAM TRADERS");
    QStringList bills;
    // Blank lines and totals are dropped, which leaves the bill numbers alone to compare.
    for (const DueLine& l : above->lines())
        if (!l.blank && !l.bdate.startsWith(u'-')) bills << l.bn.trimmed();
    EXPECT_EQ(bills, QStringList({"A1 *", "B7", "P1", "C31"}));
    // The fourth line from the end is the party total, followed by two empty lines and the grand
    // total. It still holds the 100 and 50 of the two bills that are not listed.
    EXPECT_EQ(above->lines()[above->lines().size() - 4].bamt.toString(2), Q("1060.00"));
}

TEST_F(Reminder, ACurrentFirmMissingFromTheListAndAFirmThatCannotBeRead)
{
    // The current firm is still read, and first, but its code came from the list and is now empty.
    sys(Q("DELETE FROM mixrpt WHERE fcode = 'AA'"));
    auto s = open(options());
    said("Current Company not found in mix report list, please set in Mix Report parameters");
    ASSERT_FALSE(s->rows().isEmpty());
    EXPECT_EQ(s->rows().first().compcode, QString());
    EXPECT_EQ(s->rows().last().compcode, Q("BB"));

    // A listed firm's database gone: its message, no list; an open screen keeps what it had.
    const QString gone = zavtest::uniqueDbName(Q("remgone"));
    // The name is made up and no database is created for it, so opening this firm must fail.
    sys(QStringLiteral("INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (3, 'CC', %1, '3')").arg(sqlq(gone)));
    auto g = open(options());
    said(qPrintable(QStringLiteral("Firm CC: Unknown database '%1'").arg(gone)));
    EXPECT_TRUE(g->parties().isEmpty());
    EXPECT_FALSE(g->gathered());
    // After a failed gathering there is nothing to show: the call refuses with a message of its
    // own and does not build an empty list.
    EXPECT_FALSE(g->showEntry());
    said("Error in Outstanding Genration");
}

TEST_F(Reminder, TheLetterReadBack)
{
    auto s = open(options());
    choose(*s, "RAM TRADERS");
    QString path;
    // With false the letter is viewed, not printed, and the path of the written workbook comes
    // back for reading.
    ASSERT_TRUE(s->letter(false, &path));
    auto wb = xlReadWorkbook(path, nullptr);
    ASSERT_TRUE(wb);
    // Cells are found by their defined names, so the template may be rearranged without touching
    // these checks.
    const auto v = [&](const char* n) { return wb->value(QLatin1String(n)); };
    EXPECT_EQ(v("date").text, Q("31/03/2025"));
    EXPECT_EQ(v("pname").text, Q("RAM TRADERS"));
    EXPECT_EQ(v("padd1").text, Q("MAIN ROAD"));
    EXPECT_EQ(v("padd3").text, Q("BLOCK 3"));
    EXPECT_EQ(v("PDISCT").text, Q("SURAT DIST"));
    EXPECT_EQ(v("COURIER").text, Q("DTDC"));
    // The two phone numbers are trimmed and joined by one space; the first is stored with spaces
    // around it.
    EXPECT_EQ(v("PPHONE").text, Q("ph1 ph2"));
    EXPECT_EQ(v("AGTNM").text, Q("AGENT A SURAT"));
    EXPECT_EQ(v("compnm").text, Q("ZAV TEST MILLS"));
    EXPECT_EQ(v("compad1").text, Q("RING ROAD"));
    // The kind matters as well as the value: the net must be a number in the workbook, not text
    // that looks like one.
    EXPECT_EQ(v("NET").kind, XlValue::Number);
    EXPECT_EQ(v("NET").number.toString(2), Q("860.00"));
    EXPECT_EQ(v("AWORD").text, ntw(Decimal(860), 80).text());
    // The comparison above would also pass if both sides were empty, so the words are checked to
    // be there.
    EXPECT_FALSE(v("AWORD").text.isEmpty());
    const auto start = wb->resolveName(Q("start"));
    ASSERT_TRUE(start);
    XlSheet* sh = start->first;
    // The block begins at the row named start. Bills fill columns 2 to 5 and receipts columns 7 to
    // 10, each side counting its rows from the top on its own.
    const int row = start->second.r1;
    const auto at = [&](int r, int c) { return sh->value(r, c).display(); };
    EXPECT_EQ(QStringList({at(row, 2), at(row, 3), at(row, 4), at(row, 5)}), QStringList({"AA-A1 *", "01/01/2025", "600", "89"}));
    EXPECT_EQ(QStringList({at(row, 7), at(row, 8), at(row, 9), at(row, 10)}), QStringList({"BB-P1 ", "20/01/2025", "200", "70"}));
    EXPECT_EQ(sh->value(row, 3).kind, XlValue::Text);
    // The fifth of five bills. The only receipt is in the first row, so the receipt side is
    // already empty in the second.
    EXPECT_EQ(at(row + 4, 2), Q("AA-NB "));
    EXPECT_TRUE(at(row + 1, 7).isEmpty());
}

TEST_F(Reminder, TheBlockGrowsAndValuesStayValues)
{
    const QString a = sqlIdent(s_a);
    // HARI: three bills, five credits; a bill number cut with the firm code to 15.
    bw(a, 11, "20250101", "H-123456789012", "-100");
    bw(a, 11, "20250102", "H2", "-100");
    bw(a, 11, "20250103", "H3", "-100");
    // Five receipts against three bills: the longer side decides how far the block grows.
    for (int i = 1; i <= 5; ++i) bw(a, 11, "20250110", qPrintable(QStringLiteral("K%1").arg(i)), "10");
    bw(a, 13, "20250101", "Q1", "-5");
    // KAMAL has a receipt and no bill, for the case of a net below zero.
    bw(a, 14, "20250101", "R1", "500");
    auto s = open(options());
    choose(*s, "HARI SILK");
    QString path;
    ASSERT_TRUE(s->letter(false, &path));
    auto tpl = xlReadWorkbook(xlTemplatePath(Q("reminder")), nullptr);
    auto wb = xlReadWorkbook(path, nullptr);
    ASSERT_TRUE(tpl && wb);
    // The rows are read from the template itself, so the checks measure the growth and not a fixed
    // position.
    const int s0 = tpl->resolveName(Q("start"))->second.r1, e0 = tpl->resolveName(Q("end"))->second.r1;
    ASSERT_EQ(e0 - s0 + 1, 3);
    // Three rows are there and five are needed, so two are inserted and the name end moves down
    // with them.
    EXPECT_EQ(wb->resolveName(Q("end"))->second.r1, e0 + 2);
    XlSheet* sh = wb->resolveName(Q("start"))->first;
    // "AA-" and the first twelve characters of the bill number make up the 15 that are kept.
    EXPECT_EQ(sh->value(s0, 2).text, Q("AA-H-1234567890"));
    // The bills stop after three rows, while the receipts beside them run on to the fifth.
    EXPECT_TRUE(sh->value(s0 + 3, 2).isEmpty());
    EXPECT_EQ(sh->value(s0 + 4, 7).text, Q("AA-K5 "));
    // The inserted rows take the formats of the row above.
    EXPECT_EQ(sh->cellAt(s0 + 4, 4) ? sh->cellAt(s0 + 4, 4)->style->numFormat : QString(),
              sh->cellAt(s0 + 2, 4) ? sh->cellAt(s0 + 2, 4)->style->numFormat : QString());
    // Three bills of 100 less five receipts of 10.
    EXPECT_EQ(wb->value(Q("NET")).number.toString(2), Q("250.00"));

    // A party named "=1+1" is written as text.
    choose(*s, "=1+1");
    ASSERT_TRUE(s->letter(false, &path));
    auto eq = xlReadWorkbook(path, nullptr);
    ASSERT_TRUE(eq);
    EXPECT_EQ(eq->value(Q("pname")).kind, XlValue::Text);
    EXPECT_EQ(eq->value(Q("pname")).text, Q("=1+1"));

    // Credits beyond the bills: a net due below zero and no words.
    choose(*s, "KAMAL");
    ASSERT_TRUE(s->letter(false, &path));
    auto neg = xlReadWorkbook(path, nullptr);
    ASSERT_TRUE(neg);
    EXPECT_EQ(neg->value(Q("NET")).number.toString(2), Q("-500.00"));
    EXPECT_TRUE(neg->value(Q("AWORD")).text.isEmpty());

    // The widest amount the words reach is written out; one beyond them says why.
    choose(*s, "RAM TRADERS");
    for (const auto& [amount, words] : {std::pair{"999999999.99", true}, std::pair{"100000000000000.00", false}}) {
        // A copy is changed, so the lines of the screen stay as they were for the second round.
        QVector<DueLine> lines = s->lines();
        bool first = true;
        for (DueLine& l : lines) {
            // Totals are passed over and keep their old figures. The net still has to equal the
            // new amount, which shows that the letter adds up the bill lines itself.
            if (l.blank || l.bdate.isEmpty() || l.bdate.startsWith(u'-')) continue;
            // The whole amount goes to the first bill and the others become zero, so the net
            // equals it to the paisa.
            l.bamt = first ? Decimal::fromString(QString::fromLatin1(amount)) : Decimal();
            l.pamt = Decimal();
            first = false;
        }
        bool done = false;
        const QString big = reminderLetter(lines, s->rows(), QDate(2025, 3, 31), false, &done);
        auto wb = xlReadWorkbook(big, nullptr);
        // The workbook is written even when the words cannot be; the reason then stands in their
        // place.
        ASSERT_TRUE(wb) << amount;
        EXPECT_EQ(wb->value(Q("NET")).number.toString(2), QLatin1String(amount));
        const QString aword = wb->value(Q("AWORD")).text;
        if (words) EXPECT_EQ(aword, ntw(Decimal::fromString(QString::fromLatin1(amount)), 80).text()) << amount;
        else EXPECT_TRUE(aword.contains(Q("beyond 99,99,999 crore"))) << aword.toStdString();
        if (!words) continue;
        // As the reader sees it: the amount and the net in full, grouped the Indian way, and the
        // Rupees line whole.
        const QString pdf = QFileInfo(big).dir().filePath(Q("widest.pdf"));
        QString why;
        ASSERT_TRUE(xlConvertToPdf(big, pdf, &why)) << why.toStdString();
        const zavtest::PdfFacts f = zavtest::readPdf(pdf);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        // Hash signs are what a spreadsheet prints for a number that does not fit its column.
        EXPECT_FALSE(f.text.contains(Q("###"))) << f.text.toStdString();
        // Twice at least: once as the bill amount and once as the net.
        EXPECT_GE(f.text.count(Q("99,99,99,999.99")), 2) << f.text.toStdString();
        EXPECT_TRUE(zavtest::wordsInOrder(f.text, Q("Rupees ") + aword)) << f.text.toStdString();
    }
}

TEST_F(Reminder, ViewTwiceMakesTwoCopiesAndPrintHandsOnePdf)
{
    auto s = open(options());
    choose(*s, "RAM TRADERS");
    QString first, second;
    ASSERT_TRUE(s->letter(false, &first));
    QFile f1(first);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    // The bytes are kept before the second View, which must neither reuse nor rewrite the first
    // copy, as the user may still have it open.
    const QByteArray before = f1.readAll();
    f1.close();
    ASSERT_TRUE(s->letter(false, &second));
    EXPECT_NE(first, second);
    QFile again(first);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), before);
    EXPECT_EQ(responder.opened().size(), 2);

    ASSERT_TRUE(s->letter(true));
    // Printing hands over one PDF and not the workbook, so the page is checked through its text.
    ASSERT_EQ(responder.printed().size(), 1);
    const zavtest::PdfFacts pdf = zavtest::readPdf(responder.printed().first());
    ASSERT_TRUE(pdf.ok) << qPrintable(pdf.error);
    EXPECT_EQ(pdf.pages, 1);
    for (const char* want : {"ZAV TEST MILLS", "RAM TRADERS", "MAIN ROAD", "Phone : ph1 ph2", "AA-A1 *", "860.00", "Agent : AGENT A SURAT"})
        EXPECT_TRUE(pdf.text.contains(QLatin1String(want))) << want << '\n' << qPrintable(pdf.text);
    // The Rupees line holds the amount's words whole.
    EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, Q("Rupees ") + ntw(Decimal(860), 80).text())) << qPrintable(pdf.text);
    // hdata is not printed.
    EXPECT_FALSE(pdf.text.contains(Q("The letter's values")));
}

TEST_F(Reminder, ATemplateWithoutAnOptionalNameAndAMissingTemplate)
{
    auto s = open(options());
    choose(*s, "RAM TRADERS");
    auto tpl = xlReadWorkbook(xlTemplatePath(Q("reminder")), nullptr);
    ASSERT_TRUE(tpl);
    // Only the name is removed, not its cell. The letter must skip the missing name without a
    // message and fill in the rest.
    tpl->names.remove(Q("padd3"));
    // The letter takes a template by its base name, so the variant has to lie in the same folder
    // as the real one. The process id keeps runs at the same time from sharing the file.
    const QString variant = QFileInfo(xlTemplatePath(Q("reminder"))).dir().filePath(Q("reminder_nopadd3_%1.xlsx").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(tpl->save(variant));
    bool done = false;
    const QString path = reminderLetter(s->lines(), s->rows(), QDate(2025, 3, 31), false, &done, QFileInfo(variant).completeBaseName());
    // Removed before the checks, so that a failing one cannot leave it among the templates.
    QFile::remove(variant);
    EXPECT_TRUE(done);
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'\n'));
    auto wb = xlReadWorkbook(path, nullptr);
    ASSERT_TRUE(wb);
    EXPECT_FALSE(wb->resolveName(Q("padd3")));
    EXPECT_EQ(wb->value(Q("pname")).text, Q("RAM TRADERS"));
    EXPECT_EQ(wb->value(Q("NET")).number.toString(2), Q("860.00"));

    // The flag still holds true from the letter before, so the next check shows that a failure
    // sets it back.
    EXPECT_TRUE(reminderLetter(s->lines(), s->rows(), QDate(2025, 3, 31), false, &done, Q("reminder_none")).isEmpty());
    EXPECT_FALSE(done);
    EXPECT_EQ(responder.texts(), QStringList{Q("Printing File doesnot exist")});
}

} // namespace

namespace {

// The screen with a party, shown for real (tests/forms/accr/screenshot-reminder.sh).
TEST_F(Reminder, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    // Without a folder the test simply ends and counts as passed.
    if (dir.isEmpty()) return;
    DueOptions o = options();
    o.intp1 = true;
    auto s = open(o);
    choose(*s, "RAM TRADERS");
    s->resize(1366, 768);
    s->move(0, 0);
    s->show();
    QTest::qWait(500);
    s->grab().save(dir + QStringLiteral("/due_remshow.png"));
    // The options screen reads this while it is made, as in the options test.
    handover().rcvbl21 = true;
    std::unique_ptr<QDialog> d = makeScreen(Q("forms\\accr\\due_reminder"));
    d->move(0, 0);
    d->show();
    QTest::qWait(400);
    d->grab().save(dir + QStringLiteral("/due_reminder.png"));
    // The letter's first page as the print step gets it.
    ASSERT_TRUE(s->letter(true));
    ASSERT_EQ(responder.printed().size(), 1);
    // QFile::copy does not overwrite, so a letter from an earlier run would otherwise stay.
    QFile::remove(dir + QStringLiteral("/reminder-letter.pdf"));
    QFile::copy(responder.printed().first(), dir + QStringLiteral("/reminder-letter.pdf"));
}

} // namespace
