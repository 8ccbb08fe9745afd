// "L.R.  Details" on a real company-year database: the header table of each book subtype, the
// columns each subtype's save writes, the shown dates, the policy rule on entering the box,
// Esc, and the station box.
#include "testdb.h"

#include "entrycontext.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "registry.h"
#include "screens.h"
#include "tboxgrid.h"
#include "txt.h"
#include "updatelr.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One mbook row with the header table its vouchers live in. PUR stands twice, id 7 with type 1 in
// tpurh and id 8 with type 2 in tprjh, so the subtype alone does not settle the table.
struct Book {
    int id;
    const char* sub;
    int bktype;
    const char* table;
};
// The tests open books by these ids (1 SLI, 2 SIP, 6 PZR, 7 PUR), so renumbering a row means
// changing those calls as well.
const Book kBooks[] = {
    {1, "SLI", 1, "tslsh"},  {2, "SIP", 1, "topenh"}, {3, "SHI", 1, "tshih"},  {4, "SCR", 1, "twslh"},  {5, "SCD", 1, "twslh"},
    {6, "PZR", 1, "tpzrh"},  {7, "PUR", 1, "tpurh"},  {8, "PUR", 2, "tprjh"},  {9, "PJR", 1, "tpurh"},  {10, "PHR", 1, "tpurh"},
    {11, "PCR", 1, "tpurh"}, {12, "PDR", 1, "tpurh"}, {13, "PSD", 1, "tsodh"}, {14, "PIC", 1, "tpoph"}, {15, "PUC", 1, "tpuch"},
    {16, "PGU", 1, "tgduh"}, {17, "PGD", 1, "tgdih"}, {18, "POP", 1, "tgdih"}, {19, "PGR", 1, "tgdrh"},
};

// Gives each test a freshly filled set of master rows and an entry context in a temporary
// directory. The voucher rows themselves are inserted by each test.
class LrScreenTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The setup file has to exist before the entry context is pointed at its directory; a
        // failure here ends SetUp and the test body does not run.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // The save stamps this code on the voucher, and it is read back below as id_uedit_lr.
        ctx().authusercode = QStringLiteral("000002");
        // The rows below use fixed ids, and the station list and row count are compared exactly,
        // so nothing may remain in these tables.
        for (const char* t : {"mbook", "mas", "mtpt", "marea", "tinsur", "tslsh", "topenh", "tpzrh", "tpurh"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        QStringList rows;
        // %1 is used twice, as id and inside the name: book 3 becomes (3, 'SHI', 'BOOK 3', 1, 0).
        for (const Book& b : kBooks) rows << QStringLiteral("(%1, '%2', 'BOOK %1', %3, 0)").arg(QString::number(b.id), QLatin1String(b.sub), QString::number(b.bktype));
        ok(QStringLiteral("insert into mbook (id, book, name, bktype, iginins) values ") + rows.join(u','));
        // Transporter 2 has iginins set and is picked at the end of the policy test; transporter 1
        // is the neutral one.
        ok("insert into mtpt (id, name, iginins) values (1, 'ROAD LINES', 0), (2, 'OWN RISK CARRIERS', 1)");
        ok("insert into marea (id, name, is_secpolicy) values (1, 'VAPI', 1), (2, 'SURAT', 0)");
        // Party 2 ignores insurance. Party 3 is told apart by its city: VAPI is flagged
        // is_secpolicy in marea, while SURAT is not.
        ok("insert into mas (id, name, city, iginins, ignoretpt) values (1, 'PLAIN', 'SURAT', 0, 0), (2, 'IGNORES', 'SURAT', 1, 0), "
           "(3, 'SECOND', 'VAPI', 0, 0)");
        // The blanks around the number are deliberate: the policy box is expected to show ACT-1
        // without them.
        ok("insert into tinsur (uid, policyno, active) values (1, ' ACT-1 ', 1)");
        setSetting(QStringLiteral("EMPTYPOLINO"), SettingValue::text(QStringLiteral("PARTY RISK")));
    }
    void TearDown() override
    {
        // The setup file is closed here, before the temporary directory goes away with the fixture
        // object. Dropping the screens keeps a registration made in one test out of the next.
        csetupClose();
        clearScreens();
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // The screen takes its book, subtype and voucher from the handover, so all three are set
    // before it is built. The voucher row must already be stored. A failed load is reported, but
    // the screen is still returned, and it is not shown here.
    std::unique_ptr<updatelr> open(int book, const char* sub, qint64 uid = 1)
    {
        handover().bkcode21 = QString::number(book);
        handover().bksub = QLatin1String(sub);
        handover().lrinvuid21 = uid;
        auto s = std::make_unique<updatelr>();
        EXPECT_TRUE(s->load());
        return s;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LrScreenTest, HeaderTableOfEachSubtype)
{
    // The type is printed on failure because the two PUR books have the same subtype.
    for (const Book& b : kBooks) EXPECT_EQ(lrHeaderTable(QLatin1String(b.sub), b.id), QLatin1String(b.table)) << b.sub << " " << b.bktype;
}

TEST_F(LrScreenTest, EachSubtypeWritesItsColumns)
{
    ok("insert into tslsh (uid, date, id_mas, id_mtpt) values (1, '20240610', 1, 1)");
    ok("insert into topenh (uid, date, id_mas, id_mtpt) values (1, '20240610', 1, 1)");
    ok("insert into tpzrh (uid, date, id_mas, id_mtpt) values (1, '20240610', 1, 1)");
    ok("insert into tpurh (uid, date, id_mas, id_mtpt) values (1, '20240610', 1, 1)");
    // The columns are a piece of SQL select list, joined with bars by concat_ws. That function
    // skips nulls, so a column left null shortens the result and fails the comparison.
    struct Case {
        int book;
        const char* sub;
        const char* table;
        const char* columns;
        const char* expected;
    };
    // The edit time differs on each run, so only its being filled is checked: ulrtime <> '' gives
    // 1, the fourth value in the SLI and SIP rows.
    const Case cases[] = {
        {1, "SLI", "tslsh", "confno, ignoretpt, id_uedit_lr, ulrtime <> '', igcourier, portno, shipbn, shipbndt",
         "REF|1|000002|1|1|PORT|SB-1|20240620"},
        {2, "SIP", "topenh", "confno, ignoretpt, id_uedit_lr, ulrtime <> ''", "REF|1|000002|1"},
        {6, "PZR", "tpzrh", "ignoretpt, grno", "1|LR-1"},
        {7, "PUR", "tpurh", "grno, vehno", "LR-1|GJ05"},
    };
    for (const Case& c : cases) {
        // The same boxes are filled for each subtype; only the columns read back differ.
        auto s = open(c.book, c.sub);
        s->grnoBox->setText(QStringLiteral("LR-1"));
        s->vehnoBox->setText(QStringLiteral("GJ05"));
        s->confnoBox->setText(QStringLiteral(" REF "));
        s->ignoreTptBox->setChecked(true);
        s->ignoreCourierBox->setChecked(true);
        s->portBox->setText(QStringLiteral("PORT"));
        s->shipbnBox->setText(QStringLiteral("SB-1"));
        s->shipbndtBox->setValue(QDate(2024, 6, 20));
        EXPECT_TRUE(s->save()) << c.sub;
        EXPECT_EQ(one(QStringLiteral("select concat_ws('|', %1) from %2 where uid = 1").arg(QLatin1String(c.columns), QLatin1String(c.table))),
                  QLatin1String(c.expected))
            << c.sub;
    }
    // All four saves used uid 1, each in its own table. This shows that the later ones left the
    // sales invoice's row alone.
    EXPECT_EQ(one("select concat_ws('|', confno, id_uedit_lr) from tslsh where uid = 1"), "REF|000002");
}

TEST_F(LrScreenTest, DatesBalesAndTexts)
{
    ok("insert into tslsh (uid, date, id_mas, id_mtpt, grdt, orddt, confdt, nobales, station) "
       "values (1, '20240610', 1, 1, '1990-01-01', NULL, '2023-02-01', 2, 'SURAT')");
    // These rows only feed the station list: BARODA must come out trimmed, the blank one left out
    // and the rest sorted.
    ok("insert into tslsh (uid, date, station) values (2, '20240101', ' BARODA '), (3, '20240101', 'AHMEDABAD'), (4, '20240101', '')");
    auto s = open(1, "SLI");
    EXPECT_EQ(s->grdtBox->value().toDate(), QDate(2024, 6, 10));   // the empty date shows the voucher's
    EXPECT_FALSE(s->orddtBox->value().toDate().isValid());          // null shows blank
    EXPECT_EQ(s->confdtBox->value().toDate(), QDate(2023, 2, 1));
    EXPECT_EQ(s->stationBox->getsetvalue(), "SURAT");
    EXPECT_EQ(s->stationBox->listed(), QStringList({"AHMEDABAD", "BARODA", "SURAT"}));
    // 2.5 bales are stored as 3, so a half goes up; rounding to the even number would give 2.
    s->balesBox->setValue(QVariant::fromValue(Decimal::fromString(u"2.5")));
    // The outer blanks are dropped, while the quote and the backslash must reach the column
    // unchanged, which fails if the text is not escaped for SQL.
    s->remarkBox->setText(QStringLiteral("  it's a \\ test "));
    // NAVSARI is not among the listed stations, so a new name must be accepted and stored.
    s->stationBox->setGetsetvalue(QStringLiteral("NAVSARI"));
    ASSERT_TRUE(s->save());
    // The voucher's date shown for the empty grdt is now really stored, whereas the blank orddt,
    // null before, is stored as the empty date 1990-01-01.
    EXPECT_EQ(one("select concat_ws('|', grdt, orddt, confdt, nobales, remark, station) from tslsh where uid = 1"),
              "2024-06-10|1990-01-01|2023-02-01|3|it's a \\ test|NAVSARI");
}

TEST_F(LrScreenTest, PolicyRuleOnEnteringTheBox)
{
    // The three invoices differ by party: 2 ignores insurance and has an old number, 1 is plain, 3
    // is in the secondary policy's city.
    ok("insert into tslsh (uid, date, id_mas, id_mtpt, policyn) values (1, '20240610', 2, 1, 'OLD'), (2, '20240610', 1, 1, ''), "
       "(3, '20240610', 3, 1, '')");
    ok("insert into tpurh (uid, date, id_mas, id_mtpt, policyn) values (1, '20240610', 1, 1, ''), (2, '20240610', 3, 1, '')");
    // A party that ignores insurance: the no-policy text replaces the stored number.
    auto s = open(1, "SLI", 1);
    s->policyEntered();
    EXPECT_EQ(s->policyBox->text(), "PARTY RISK");
    // An empty box of a sales invoice: the active policy; of a city of the secondary policy: that.
    auto plain = open(1, "SLI", 2);
    plain->policyEntered();
    EXPECT_EQ(plain->policyBox->text(), "ACT-1");
    setSetting(QStringLiteral("SECPOLICYNO"), SettingValue::text(QStringLiteral("SEC-9")));
    auto second = open(1, "SLI", 3);
    second->policyEntered();
    EXPECT_EQ(second->policyBox->text(), "SEC-9");
    // A grey voucher never gets the active policy.
    auto grey = open(7, "PUR", 1);
    grey->policyEntered();
    EXPECT_EQ(grey->policyBox->text(), "");
    // The secondary policy does reach a purchase voucher: party 3's city decides, not the book.
    auto greySecond = open(7, "PUR", 2);
    greySecond->policyEntered();
    EXPECT_EQ(greySecond->policyBox->text(), "SEC-9");
    // Cleared so that the steps below run without a secondary policy.
    setSetting(QStringLiteral("SECPOLICYNO"), SettingValue::text(QString()));

    // Ticking "Ignore TPT Copy" and leaving it gives the no-policy text; unticking the default.
    plain->ignoreTptBox->setChecked(true);
    // The box already holds ACT-1 here, so leaving the ticked check box replaces a filled number,
    // not just an empty one.
    plain->checkLeft(plain->ignoreTptBox);
    EXPECT_EQ(plain->policyBox->text(), "PARTY RISK");
    plain->ignoreTptBox->setChecked(false);
    plain->checkLeft(plain->ignoreTptBox);
    EXPECT_EQ(plain->policyBox->text(), "ACT-1");
    // A transporter that ignores insurance.
    plain->tptList->setSeleval(2);
    // Transporter 2 alone brings the no-policy text: the party is still the plain one and the tick
    // is off.
    plain->policyEntered();
    EXPECT_EQ(plain->policyBox->text(), "PARTY RISK");
}

// Typed through the keys, each box takes no more than its column; bales and freight take no
// sign. A save over an invoice deleted meanwhile, or one the server refuses, says so, keeps
// the screen open and writes nothing.
TEST_F(LrScreenTest, BoxesTakeTheirColumnsAndFailedSavesStayOpen)
{
    ok("insert into tslsh (uid, date, id_mas, id_mtpt, grno, nobales) values (1, '20240610', 1, 1, 'LR-0', 2)");
    auto s = open(1, "SLI");
    s->show();
    QApplication::setActiveWindow(s.get());
    // Events are processed after the focus change so that whatever the box does on entry is over
    // before its text is selected and deleted; the keys then start from an empty box.
    const auto typed = [](txt* b, const QString& keys) {
        b->setFocus();
        QApplication::processEvents();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, keys);
        return b->text().trimmed();
    };
    // Longer than each numeric limit tested: 8 digits for bales, 12 for freight, 9 for weight.
    const QString fifteen(15, u'9');
    // The order matters, since the last text typed in each box is what the final save stores:
    // bales and freight end at 500, the grno at thirty letters.
    struct Case {
        txt* box;
        QString keys, shown;
    } cases[] = {
        {s->balesBox, fifteen, QString(8, u'9')},    {s->balesBox, QStringLiteral("-500"), QStringLiteral("500")},
        {s->freightBox, fifteen, QString(12, u'9')}, {s->freightBox, QStringLiteral("-500"), QStringLiteral("500")},
        {s->weightBox, fifteen, QString(9, u'9')},   {s->grnoBox, QString(40, u'L'), QString(30, u'L')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.keys.toStdString());
        EXPECT_EQ(typed(c.box, c.keys), c.shown);
    }
    // Taken after the typing but before a save, so it holds the stored values, not the typed ones.
    const QString before = one("select concat_ws('|', grno, nobales, tptfret, weightpcs) from tslsh where uid = 1");

    // Makes the server itself refuse the update with a known text, which must then turn up in the
    // message shown.
    ok("create trigger refuse_lr before update on tslsh for each row signal sqlstate '45000' set message_text = 'books are closed'");
    responder.clear();
    EXPECT_FALSE(s->save());
    // Dropped before the assertions, because a fatal one would leave the trigger behind to refuse
    // later updates.
    ok("drop trigger refuse_lr");
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown().last().text.contains(QStringLiteral("books are closed"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(one("select concat_ws('|', grno, nobales, tptfret, weightpcs) from tslsh where uid = 1"), before);

    ok("delete from tslsh where uid = 1");
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("The voucher is no longer stored")});
    EXPECT_TRUE(s->isVisible());
    // The save must not put the deleted voucher back as a new row.
    EXPECT_EQ(one("select count(*) from tslsh"), "0");

    // Stored again, the save closes the screen and the row holds what was typed.
    ok("insert into tslsh (uid, date, id_mas, id_mtpt) values (1, '20240610', 1, 1)");
    // The same screen is used for the third attempt, so the typed values must have outlived both
    // failed saves.
    EXPECT_TRUE(s->save());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(one("select concat_ws('|', grno, nobales, tptfret) from tslsh where uid = 1"), QString(30, u'L') + QStringLiteral("|500|500.00"));
}

TEST_F(LrScreenTest, EscWritesNothingAndTheScreenIsRegistered)
{
    ok("insert into tslsh (uid, date, id_mas, id_mtpt, grno) values (1, '20240610', 1, 1, 'LR-0')");
    auto s = open(1, "SLI");
    EXPECT_EQ(s->windowTitle(), "L.R.  Details");
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    s->grnoBox->setText(QStringLiteral("CHANGED"));
    s->show();
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(one("select grno from tslsh where uid = 1"), "LR-0");

    registerUpdateLrScreen();
    EXPECT_TRUE(hasScreen(QStringLiteral("forms\\inv\\updatelr")));
    // No book has id 999 or subtype XYZ, so the registered maker must return null instead of a
    // screen.
    handover().bksub = QStringLiteral("XYZ");
    handover().bkcode21 = QStringLiteral("999");
    EXPECT_EQ(makeScreen(QStringLiteral("forms\\inv\\updatelr")), nullptr);
}

// tests/forms/inv/screenshot-insurance.sh: a picture of the screen over a sales invoice.
TEST_F(LrScreenTest, Picture)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only on request";
    ok("insert into tslsh (uid, date, id_mas, id_mtpt, grno, grdt, nobales, station, vehno, remark, policyn, weightpcs, tptfret, confno) "
       "values (1, '20240610', 1, 1, 'LR-4471', '2024-06-11', 4, 'SURAT', 'GJ05AB1234', 'HANDLE WITH CARE', 'ACT-1', 212.5, 850, 'PO/77')");
    ok("update tslsh set orddt = '1990-01-01', confdt = '2024-06-01' where uid = 1");
    auto s = open(1, "SLI");
    s->show();
    s->move(0, 0);
    // Gives the window time to be laid out and painted before it is grabbed.
    QTest::qWait(400);
    EXPECT_TRUE(s->grab().save(dir + QStringLiteral("/updatelr.png")));
}
