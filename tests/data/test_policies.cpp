// Transit-insurance policies on a real company-year database: the saves of policies and lines
// with their duplicate tests and the activation, the delete guard, "Update In Sales", the
// balance of the active policy and the policy rule of each use.
#include "testdb.h"

#include "dates.h"
#include "insureg.h"
#include "numbers.h"
#include "policies.h"
#include "registry.h"

#include <QProcess>

namespace {

// Every test starts from empty policy, invoice and master tables, branch 1, the year 2024-25 and a
// fixed today, because the stored branch, the opening balance and the cut-off of the balance
// depend on them.
class PolicyTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"tinsur", "tinsul", "tslsh", "mas", "mtpt", "marea"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS refuse_it");
        ctx().branchcode = QStringLiteral("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // BalanceByHand relies on this day: a renewal or invoice dated 15/06/2024 still counts,
        // one dated the 16th does not.
        setToday(QDate(2024, 6, 15));
        clearSettings();
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS refuse_it");
        // The fixed day and the settings live in the process, not in the tables, so they are put
        // back here or the tests that run next would see them.
        setToday({});
        clearSettings();
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    // The company carries spaces on both sides on purpose, and the number is passed as given, so
    // the tests can show that addPolicy() trims what it stores and compares.
    static InsurancePolicy policy(const char* no, QDate date = QDate(2024, 5, 1), int amt = 500000)
    {
        InsurancePolicy p;
        p.date = date;
        p.policyno = QLatin1String(no);
        p.company = QStringLiteral(" NEW INDIA ");
        p.amt = amt;
        return p;
    }
};

} // namespace

TEST_F(PolicyTest, AddRefusesANumberOfAnyBranchAndWritesTheInitialLine)
{
    // The existing policy belongs to branch 2 while the session is branch 1, and the new number
    // has spaces around it. The add must still be seen as a duplicate, so the test compares
    // trimmed numbers over all branches.
    ok("insert into tinsur (uid, policyno, id_mbrnch, active) values (5, 'POL-7', 2, 1)");
    PolicyResult r = addPolicy(policy(" POL-7 "));
    EXPECT_TRUE(r.duplicate);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(one("select count(*) from tinsur"), "1");
    EXPECT_EQ(one("select count(*) from tinsul"), "0");

    r = addPolicy(policy(" POL-8 "));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The policy itself is stored inactive although its first line, read next, is active; it
    // becomes the active policy only through a line saved with active on.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', date, policyno, company, amt, id_mbrnch, id_mbook, active) from tinsur where uid = %1")
                      .arg(r.id)),
              "20240501|POL-8|NEW INDIA|500000.00|1|0|0");
    // The empty field between 1 and 0.00 is lstdate, stored as an empty string. CONCAT_WS would
    // drop a NULL and the text would be one separator short. Renewal and activation date both
    // start as the policy date.
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', date, policyno, rendate, actdate, amount, bal, active, lstdate, lstbal, lstsno) "
                                 "from tinsul where uid = %1").arg(r.id)),
              "20240501|POL-8|20240501|20240501|500000.00|0.00|1||0.00|0");
    // An empty number is taken once.
    EXPECT_TRUE(addPolicy(policy("  ")).ok);
    // Two spaces and an empty text trim to the same number, so the second add meets the first.
    EXPECT_TRUE(addPolicy(policy("")).duplicate);
}

TEST_F(PolicyTest, EditRewritesLinesOnAskOrWritesAFreshInitialLine)
{
    const qint64 uid = addPolicy(policy("POL-1")).id;
    // A second line with a renewal date of its own shows that the rewrite covers all lines of the
    // policy and not just the initial one.
    ok(QStringLiteral("insert into tinsul (uid, date, policyno, rendate, amount) values (%1, '20240501', 'POL-1', '20240701', 1000)").arg(uid));
    InsurancePolicy p = readPolicy(uid);
    p.date = QDate(2024, 4, 20);
    p.policyno = QStringLiteral("POL-1A");
    ASSERT_TRUE(updatePolicy(p, true).ok);
    // With true the lines take the new date and number, but each keeps its renewal date: the
    // initial line stays at 20240501 although the policy moved to 20/04/2024.
    EXPECT_EQ(one(QStringLiteral("select group_concat(concat(date, policyno, rendate) order by euid) from tinsul where uid = %1").arg(uid)),
              "20240420POL-1A20240501,20240420POL-1A20240701");
    p.policyno = QStringLiteral("POL-1B");
    // With false the lines keep POL-1A while the header becomes POL-1B, so the header and its
    // lines may differ in number.
    ASSERT_TRUE(updatePolicy(p, false).ok);
    EXPECT_EQ(one(QStringLiteral("select count(*) from tinsul where policyno = 'POL-1B'")), "0");

    // A policy without lines gets a fresh initial one even when no rewrite was asked for. It is
    // built from the edited header: renewal and activation on 20240420, amount 700000, active.
    ok(QStringLiteral("delete from tinsul where uid = %1").arg(uid));
    p.amt = 700000;
    ASSERT_TRUE(updatePolicy(p, false).ok);
    EXPECT_EQ(one(QStringLiteral("select concat_ws('|', date, policyno, rendate, actdate, amount, active) from tinsul where uid = %1").arg(uid)),
              "20240420|POL-1B|20240420|20240420|700000.00|1");
}

TEST_F(PolicyTest, LinesRefuseATakenRenewalDateAndActivateOverAllBranches)
{
    ok("insert into tinsur (uid, policyno, date, id_mbrnch, active) values (1, 'A', '20240401', 1, 1), (2, 'B', '20240501', 2, 0)");
    ok("insert into tinsul (euid, uid, rendate, active, id_mbrnch) values (10, 1, '20240401', 1, 1), (11, 2, '20240501', 0, 2)");
    InsuranceLine l;
    l.uid = 2;
    l.date = QDate(2024, 5, 1);
    l.policyno = QStringLiteral("B");
    l.rendate = QDate(2024, 4, 1);   // the other policy's renewal date
    l.amount = 100000;
    l.active = true;
    EXPECT_TRUE(savePolicyLine(l).duplicate);
    EXPECT_EQ(one("select count(*) from tinsul"), "2");

    l.rendate = QDate(2024, 6, 1);
    const PolicyResult r = savePolicyLine(l);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(one("select group_concat(concat(euid, ':', active) order by euid) from tinsul where active <> 0"), QString::number(r.id) + ":1");
    EXPECT_EQ(one("select group_concat(concat(uid, ':', active) order by uid) from tinsur"), "1:0,2:1");

    // Saved with N: no other row changes.
    InsuranceLine e = readPolicyLine(10);
    e.amount = 5;
    ASSERT_TRUE(savePolicyLine(e).ok);
    EXPECT_EQ(one("select group_concat(concat(uid, ':', active) order by uid) from tinsur"), "1:0,2:1");
    EXPECT_EQ(one("select concat_ws('|', amount, active) from tinsul where euid = 10"), "5.00|0");
}

// A line of a policy another desktop removed is refused and stores nothing.
TEST_F(PolicyTest, ALineOfARemovedPolicyIsRefused)
{
    InsuranceLine l;
    // SetUp emptied tinsur, so there is no policy 5. Without the refusal the line would be stored
    // with no header, and its activation would clear the flags of the other policies.
    l.uid = 5;
    l.date = QDate(2024, 5, 1);
    l.policyno = QStringLiteral("GONE");
    l.rendate = QDate(2024, 6, 1);
    l.amount = 100;
    l.active = true;
    const PolicyResult r = savePolicyLine(l);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("The record was changed or removed by another desktop"));
    EXPECT_EQ(one("select count(*) from tinsul"), "0");
}

TEST_F(PolicyTest, ARefusedActivationLeavesLineAndFlags)
{
    ok("insert into tinsur (uid, policyno, date, active) values (1, 'A', '20240401', 1), (2, 'B', '20240501', 0)");
    ok("insert into tinsul (euid, uid, rendate, amount, active) values (10, 1, '20240401', 1, 1), (11, 2, '20240501', 2, 0)");
    // The refusal sits on tinsur, not on tinsul, so the line itself can be written and the save
    // fails later, when it switches the policies. That proves line and flags are one transaction.
    ok("CREATE TRIGGER refuse_it BEFORE UPDATE ON tinsur FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    InsuranceLine e = readPolicyLine(11);
    e.amount = 99;
    e.active = true;
    const PolicyResult r = savePolicyLine(e);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("refused")));
    InsuranceLine n = e;
    // An euid of 0 makes it a new line, which tests the insert after the update. It needs another
    // renewal date, or the duplicate test would refuse it before the activation is reached.
    n.euid = 0;
    n.rendate = QDate(2024, 7, 1);
    EXPECT_FALSE(savePolicyLine(n).ok);
    EXPECT_EQ(one("select group_concat(concat(euid, ':', amount, ':', active) order by euid) from tinsul"), "10:1.00:1,11:2.00:0");
    EXPECT_EQ(one("select group_concat(concat(uid, ':', active) order by uid) from tinsur"), "1:1,2:0");
}

TEST_F(PolicyTest, DeleteRefusedWhileAnInvoiceCarriesTheNumber)
{
    ok("insert into tinsur (uid, policyno) values (1, 'POL-7'), (2, 'POL-9')");
    ok("insert into tinsul (uid, rendate) values (1, '1'), (2, '2')");
    // The invoice holds the number in small letters with spaces around it and still blocks the
    // delete, so the guard compares without regard to case and outer spaces.
    ok("insert into tslsh (uid, policyn) values (1, ' pol-7 ')");
    ok("insert into topenh (uid, policyn) values (1, 'POL-9')");   // challans do not count
    EXPECT_TRUE(deletePolicy(1).inUse);
    EXPECT_EQ(one("select count(*) from tinsul where uid = 1"), "1");
    // A delete that goes through takes the policy's lines with it; the lines of policy 1 stay.
    ASSERT_TRUE(deletePolicy(2).ok);
    EXPECT_EQ(one("select group_concat(uid) from tinsur"), "1");
    EXPECT_EQ(one("select group_concat(uid) from tinsul"), "1");
    // SetUp does not clear topenh, so the test removes its own challan.
    ok("delete from topenh");
}

TEST_F(PolicyTest, UpdateInSalesCases)
{
    ok("insert into tinsur (uid, policyno, date) values (1, 'POL-5', '20240501')");
    ok("insert into marea (id, name, is_secpolicy) values (1, 'VAPI', 1), (2, 'SURAT', 0)");
    ok("insert into mas (id, name, city, iginins) values (1, 'PLAIN', 'SURAT', 0), (2, 'IGNORES', 'SURAT', 1), (3, 'SECOND', ' VAPI', 0), "
       "(4, 'BOTH', 'VAPI', 1)");
    ok("insert into mtpt (id, name, iginins) values (1, 'ROAD', 0), (2, 'RISK', 1)");
    // Invoice 1 is dated the day before the policy and keeps OLD. Invoice 2 has nothing special; 3
    // has an ignoring party, 4 an ignoring transport, 5 a city with the second policy, stored as '
    // VAPI', and 6 has both an ignoring party and transport and that city.
    ok("insert into tslsh (uid, date, id_mas, id_mtpt, policyn) values (1, '20240430', 1, 1, 'OLD'), (2, '20240501', 1, 1, ''), "
       "(3, '20240601', 2, 1, ''), (4, '20240601', 1, 2, ''), (5, '20240601', 3, 1, ''), (6, '20240601', 4, 2, '')");
    struct Case {
        const char* empty;
        const char* second;
        const char* expected;
    };
    // In the first pass invoice 6 gets SEC-1, so the city wins over the ignoring party. With both
    // settings empty there is no second policy: 5 falls back to POL-5, while 6 is now treated as
    // ignoring and left blank. The second pass runs on the rows of the first, so numbers already
    // written are replaced.
    for (const Case& c : {Case{" CARRIER RISK ", "SEC-1", "1:OLD,2:POL-5,3:CARRIER RISK,4:CARRIER RISK,5:SEC-1,6:SEC-1"},
                          Case{"", "", "1:OLD,2:POL-5,3:,4:,5:POL-5,6:"}}) {
        setSetting(QStringLiteral("EMPTYPOLINO"), SettingValue::text(QLatin1String(c.empty)));
        setSetting(QStringLiteral("SECPOLICYNO"), SettingValue::text(QLatin1String(c.second)));
        ASSERT_TRUE(updateInSales(1).ok);
        EXPECT_EQ(one("select group_concat(concat(uid, ':', policyn) order by uid) from tslsh"), QLatin1String(c.expected)) << c.empty;
    }
}

TEST_F(PolicyTest, BalanceByHand)
{
    // POL1 dated before the year: sum 5,00,000, brought forward 3,00,000.
    ok("insert into tinsur (uid, policyno, date, amt, bal, active) values (1, ' POL1 ', '20240301', 500000, 300000, 1)");
    ok("insert into tinsul (uid, rendate, amount) values (1, '20240301', 500000), (1, '20240510', 100000), (1, '20240615', 50000), "
       "(1, '20240616', 20000), (1, '', 7)");
    ok("insert into tslsh (uid, date, policyn, netamt) values (1, '20240520', 'POL1', 40000), (2, '20240615', ' POL1 ', 25000), "
       "(3, '20240201', 'POL1', 1000), (4, '20240616', 'POL1', 2000), (5, '20240520', 'POL2', 3000)");
    // Brought forward 300000, plus renewals 100000 and 50000, less invoices 40000 and 25000, makes
    // 385000. Left out are the line of the policy's own date, the line without a date, whatever is
    // dated after today, the invoice before the policy date and the one of POL2.
    const PolicyBalance b = insudtl();
    EXPECT_TRUE(b.ok);
    EXPECT_EQ(b.policynm1, "POL1");
    EXPECT_EQ(b.netbal1.toString(2), "385000.00");
    // The figure is padded to 12 characters after the comma, so "385000.00" gets three leading
    // spaces.
    EXPECT_EQ(PolicyBal(b), "POL1,   385000.00");

    // Dated after the first day of the year: the sum insured, even with a balance set; the line
    // of 01/03/2024 is now a renewal like any other.
    ok("update tinsur set date = '20240501'");
    // 500000 insured, plus renewals 500000, 100000 and 50000, less 40000 and 25000, makes 1085000.
    EXPECT_EQ(insudtl().netbal1.toString(2), "1085000.00");
    // Dated before the year: the invoice of 01/02/2024 is deducted too.
    ok("update tinsur set date = '20240101'");
    // Back to the 300000 brought forward: plus 650000 of renewals, less 65000 and the older
    // invoice of 1000, makes 884000.
    EXPECT_EQ(insudtl().netbal1.toString(2), "884000.00");

    // Of two active policies the first in text order.
    ok("delete from tinsur");
    ok("insert into tinsur (uid, policyno, date, active) values (9, '9', '20240401', 1), (10, '10', '20240401', 1)");
    // As text '10' sorts before '9', though as a number it is the larger.
    EXPECT_EQ(insudtl().policynm1, "10");
    ok("update tinsur set active = 0");
    const PolicyBalance none = insudtl();
    // No active policy is a valid answer with an empty name and a zero balance; ok turns false for
    // a failed read, as AFailedBalanceReadIsNoAnswer shows.
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(PolicyBal(none), ",        0.00");
}

TEST_F(PolicyTest, AFailedBalanceReadIsNoAnswer)
{
    ok("insert into tinsur (uid, policyno, date, active) values (1, 'P', '20240401', 1)");
    ok("alter table tinsul rename to tinsul_away");
    const PolicyBalance b = insudtl();
    // The table gets its name back before the check, so that a failing check cannot leave the
    // later tests without tinsul.
    ok("alter table tinsul_away rename to tinsul");
    EXPECT_FALSE(b.ok);
}

TEST_F(PolicyTest, PolicyRuleOfEachUse)
{
    setSetting(QStringLiteral("EMPTYPOLINO"), SettingValue::text(QStringLiteral("PARTY RISK")));
    setSetting(QStringLiteral("SECPOLICYNO"), SettingValue::text(QStringLiteral("SEC-1")));
    // Builds the facts of a case from a list of members to switch on; those not named keep their
    // default, and the active policy is ACT-1 unless the case passes another.
    auto facts = [](std::initializer_list<bool PolicyFacts::*> on, const char* active = "ACT-1") {
        PolicyFacts f;
        for (bool PolicyFacts::*m : on) f.*m = true;
        f.activePolicy = QLatin1String(active);
        return f;
    };
    struct Case {
        PolicyUse use;
        PolicyFacts f;
        const char* current;
        const char* expected;
    };
    // The order of the tests differs by use. On the LR screen an ignoring fact wins even over a
    // number already there, then comes the second policy, then the current number, then the active
    // one. Entry leaves the number blank instead of writing EMPTYPOLINO and takes no notice of
    // partyNoTptCopy. Update In Sales puts the second policy before the ignoring facts, a slip
    // from a bale order puts it after them, and a slip from an order does not use it.
    const Case cases[] = {
        {PolicyUse::LrScreen, facts({&PolicyFacts::partyIgnores}), "OLD", "PARTY RISK"},
        {PolicyUse::LrScreen, facts({&PolicyFacts::bookIgnores}), "", "PARTY RISK"},
        {PolicyUse::LrScreen, facts({&PolicyFacts::transportIgnores}), "", "PARTY RISK"},
        {PolicyUse::LrScreen, facts({&PolicyFacts::partyNoTptCopy}), "", "PARTY RISK"},
        {PolicyUse::LrScreen, facts({&PolicyFacts::consigneeNoTptCopy}), "", "PARTY RISK"},
        {PolicyUse::LrScreen, facts({&PolicyFacts::ignoreTptTicked}), "X", "PARTY RISK"},
        {PolicyUse::LrScreen, facts({&PolicyFacts::citySecondary}), "", "SEC-1"},
        {PolicyUse::LrScreen, facts({}), "", "ACT-1"},
        {PolicyUse::LrScreen, facts({}), "KEPT", "KEPT"},
        {PolicyUse::LrScreen, facts({}, ""), "", ""},   // a grey voucher has no active policy
        {PolicyUse::Entry, facts({&PolicyFacts::partyIgnores}), "OLD", ""},
        {PolicyUse::Entry, facts({&PolicyFacts::partyNoTptCopy}), "", "ACT-1"},
        {PolicyUse::Entry, facts({&PolicyFacts::citySecondary}), "", "SEC-1"},
        {PolicyUse::Entry, facts({}), "KEPT", "KEPT"},
        {PolicyUse::UpdateInSales, facts({&PolicyFacts::transportIgnores}), "", "PARTY RISK"},
        {PolicyUse::UpdateInSales, facts({&PolicyFacts::partyIgnores, &PolicyFacts::citySecondary}), "", "SEC-1"},
        {PolicyUse::SlipFromOrder, facts({&PolicyFacts::partyIgnores}), "", ""},
        {PolicyUse::SlipFromOrder, facts({&PolicyFacts::citySecondary}), "", "ACT-1"},
        {PolicyUse::SlipFromBaleOrder, facts({&PolicyFacts::citySecondary}), "", "SEC-1"},
        {PolicyUse::SlipFromBaleOrder, facts({&PolicyFacts::transportIgnores, &PolicyFacts::citySecondary}), "", ""},
        {PolicyUse::SlipFromBaleOrder, facts({}), "", "ACT-1"},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_EQ(policyRule(c.use, c.f, QLatin1String(c.current)), QLatin1String(c.expected)) << "case " << i++;
    setSetting(QStringLiteral("SECPOLICYNO"), SettingValue::text(QString()));
    // With no second number set, a city that asks for one falls through to the active policy.
    EXPECT_EQ(policyRule(PolicyUse::LrScreen, facts({&PolicyFacts::citySecondary}), QString()), "ACT-1");
    setSetting(QStringLiteral("EMPTYPOLINO"), SettingValue::text(QString()));
    // An empty EMPTYPOLINO still replaces the current number: the result is blank and not OLD.
    EXPECT_EQ(policyRule(PolicyUse::LrScreen, facts({&PolicyFacts::partyIgnores}), QStringLiteral("OLD")), "");
}

TEST_F(PolicyTest, TwoDesktopsAddingOneNumberStoreOnePolicy)
{
    QList<QProcess*> desktops;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        // Separate processes have their own connections, so the adds really overlap in the server.
        // Both get the same number text and the same count of 20.
        p->start(QStringLiteral(POLICY_ADDER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("RACE-1"), QStringLiteral("20")});
        desktops << p;
    }
    QList<int> codes;
    for (QProcess* p : desktops) {
        ASSERT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
        delete p;
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, QList<int>({0, 0}));
    // Twenty rows and not forty, with no number stored twice, and both processes ended with 0:
    // losing the race for a number is a normal result for an adder.
    EXPECT_EQ(one("select count(*) from tinsur where policyno like 'RACE-1%'"), "20");
    EXPECT_EQ(one("select count(*) from (select policyno from tinsur group by policyno having count(*) > 1) d"), "0");
}

// The insurance register's figures.
TEST(InsuranceFigures, OpeningRuleOfThePolicyDate)
{
    const QDate y(2024, 4, 1);
    const struct {
        QDate policy;
        bool declaredBeforeYear;
        int bal;
        int balance, serial;
    } cases[] = {
        {QDate(2024, 4, 1), false, 400000, 400000, 7},   // dated on the year's first day: brought forward
        {QDate(2023, 9, 1), false, 0, 1000000, 7},       // before it with nothing brought forward: the sum
        {QDate(2024, 5, 1), false, 400000, 1000000, 0},  // after it, nothing declared before it: the sum, serial 0
        {QDate(2024, 5, 1), true, 400000, 400000, 7},    // a document before the year's first day
    };
    for (const auto& c : cases) {
        // The sum insured is 1000000 and the last serial 7 throughout. The balance brought forward
        // counts if the policy is dated on or before the year's first day or something was
        // declared before that day; a zero balance gives way to the sum, but the serial stays 7.
        const PolicyOpening o = policyOpening(c.policy, y, c.declaredBeforeYear, Decimal(1000000), Decimal(c.bal), 7);
        EXPECT_EQ(o.balance, Decimal(c.balance)) << c.policy.toString().toStdString();
        EXPECT_EQ(o.serial, c.serial) << c.policy.toString().toStdString();
    }
}

TEST(InsuranceFigures, DeclaredValueByCutOff)
{
    // The calls pass a bill of 900, tax of 100 and grey value of 200. Sales declare 900 + 200 =
    // 1100, or 1000 once the tax is taken off. A grey purchase leaves out the grey value: 900, or
    // 800 less tax. K itself still counts as before the change, so 30/11/2018 gives the whole
    // value and 01/12/2018 the reduced one.
    const struct {
        InsuKind kind;
        QDate date;
        bool ofPeriod, taxable, oldRevise;
        int value;
    } cases[] = {
        {InsuKind::Sales, QDate(2018, 12, 1), false, false, false, 1100},        // not taxable: the bill total and grey value
        {InsuKind::Sales, QDate(2018, 12, 1), false, true, false, 1000},         // after K: less tax
        {InsuKind::Sales, QDate(2018, 11, 30), false, true, false, 1100},        // on K, earlier: whole
        {InsuKind::Sales, QDate(2018, 11, 30), true, true, false, 1000},         // of the period whatever its date
        {InsuKind::Sales, QDate(2018, 6, 1), false, true, true, 1000},           // "Old Revise": K is 01/01/2018
        {InsuKind::GreyPurchase, QDate(2018, 11, 30), true, true, false, 900},   // grey purchase: K for the period too, no grey value
        {InsuKind::GreyPurchase, QDate(2018, 12, 1), true, true, false, 800},
    };
    for (const auto& c : cases)
        EXPECT_EQ(declaredValue(c.kind, Decimal(900), Decimal(100), c.date, c.ofPeriod, c.taxable, declarationCutoff(c.oldRevise), Decimal(200)),
                  Decimal(c.value))
            << c.date.toString().toStdString() << c.ofPeriod << c.taxable;
}

TEST(InsuranceFigures, BaleNumbersTwoToARow)
{
    // The numbers are trimmed, and a row followed by another ends with four spaces, while the last
    // row has none. An odd count leaves the last number alone.
    EXPECT_EQ(baleRows({" 1 ", "2", "345678", "4", "5"}), (QStringList{"1, 2    ", "345678, 4    ", "5"}));
    // The second number of the row comes out as LONGB, whereas 345678 in first place above keeps
    // its six characters.
    EXPECT_EQ(baleRows({"A", "LONGBALE"}), QStringList{"A, LONGB"});
    EXPECT_TRUE(baleRows({}).isEmpty());
}
