// The outstanding engine: first-in-first-out settlement, the gathering of bill-wise and FIFO
// dues from the server, and the lines with days, interest, ageing and totals.
#include "connection.h"
#include "dates.h"
#include "dues.h"
#include "mixdues.h"
#include "registry.h"
#include "sqltext.h"
#include "testdb.h"

namespace {

// Amounts are written as text and parsed to Decimal, so no expected value passes through binary
// floating point.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// One line of a party's account. A negative amount is a debit and a positive one a credit; which
// of them is the bill depends on the rcvbl flag of the case.
struct Ledger {
    const char* date;
    const char* bn;
    const char* amt;
};
// An item expected to stay open. In these cases cntr is 1 for an item nothing has touched and 2
// for one that was partly settled.
struct Open {
    const char* bn;
    const char* due;
    int cntr;
};

// Due and odue start equal, and the bill date is the posting date, so a case needs to state only
// date, number and amount.
OsRow ledgerRow(qint64 party, const Ledger& l)
{
    OsRow r;
    r.id_mas = party;
    r.date = r.bndt = QLatin1String(l.date);
    r.bn = QLatin1String(l.bn);
    r.due = r.odue = D(l.amt);
    return r;
}

// Each case gives one party's lines, in some cases out of date order, and compares number, open
// amount, count and order of what is left.
TEST(DueFifo, PaymentsSettleTheOldestBillsOfEachSide)
{
    struct Case {
        const char* what;
        bool rcvbl;
        QVector<Ledger> rows;
        QVector<Open> open;
    };
    // In the second case 250 clears bill 1 and 150 of bill 2; of the 80, 50 clears the rest,
    // leaving 30 on R2. In the larger-debit case the amount left would be -100 in either order:
    // 300 clears the -300 line and leaves the other untouched with count 1, while the reverse
    // order would leave count 2.
    const Case cases[] = {
        {"bills 100, 200, payment 150", true,
         {{"20240401", "1", "-100"}, {"20240402", "2", "-200"}, {"20240410", "R1", "150"}}, {{"2", "-150", 2}}},
        {"payments 250 and 80 leave an advance", true,
         {{"20240401", "1", "-100"}, {"20240402", "2", "-200"}, {"20240410", "R1", "250"}, {"20240411", "R2", "80"}},
         {{"R2", "30", 2}}},
        {"an exact payment leaves nothing", true, {{"20240401", "1", "-100"}, {"20240410", "R1", "100"}}, {}},
        {"bills only", true, {{"20240402", "2", "-200"}, {"20240401", "1", "-100"}}, {{"1", "-100", 1}, {"2", "-200", 1}}},
        {"payments only", true, {{"20240410", "R1", "50"}, {"20240409", "R0", "20"}}, {{"R0", "20", 1}, {"R1", "50", 1}}},
        {"equal date and number: the larger debit first", true,
         {{"20240401", "5", "-100"}, {"20240401", "5", "-300"}, {"20240410", "R1", "300"}}, {{"5", "-100", 1}}},
        {"equal date and number: the smaller credit first", false,
         {{"20240401", "5", "300"}, {"20240401", "5", "100"}, {"20240410", "P1", "-100"}}, {{"5", "300", 1}}},
        {"payables: a bill is a credit", false, {{"20240401", "7", "500"}, {"20240410", "P1", "-200"}}, {{"7", "300", 2}}},
        {"payables: an advance is a debit", false, {{"20240401", "7", "100"}, {"20240410", "P1", "-150"}}, {{"P1", "-50", 2}}},
    };
    for (const Case& c : cases) {
        QVector<OsRow> in;
        for (const Ledger& l : c.rows) in << ledgerRow(9, l);
        const QVector<OsRow> out = due_fifo_gen(in, c.rcvbl);
        QStringList got, want;
        // The count is part of the compared text because some cases differ from a wrong order in
        // the count alone.
        for (const OsRow& r : out) got << QStringLiteral("%1 %2 %3").arg(r.bn, r.due.toString(2), QString::number(r.cntr));
        for (const Open& o : c.open) want << QStringLiteral("%1 %2 %3").arg(QLatin1String(o.bn), D(o.due).toString(2), QString::number(o.cntr));
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(DueFifo, PartiesAreSettledApartInIdOrder)
{
    // The payment of party 3 does not touch the bill of party 2.
    const QVector<OsRow> in = {ledgerRow(3, {"20240410", "R", "100"}), ledgerRow(2, {"20240401", "1", "-100"})};
    // The amounts would cancel exactly if parties were mixed, so two rows left prove the
    // separation. The input names party 3 first and the output starts with party 2, so the result
    // is ordered by id.
    const QVector<OsRow> out = due_fifo_gen(in, true);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].id_mas, 2);
    EXPECT_EQ(out[0].due, D("-100"));
    EXPECT_EQ(out[1].id_mas, 3);
    EXPECT_EQ(out[1].odue, D("100"));
}

// ---- Lines over rows made by hand ----------------------------------------------------------------

DueOptions lineOptions()
{
    // The as-on date and the part date coincide here; tests that need them apart move partdate1.
    // The date is also the one bill() counts back from, so a bill's daysOld is the number of days
    // its line shows.
    DueOptions o;
    o.rcvbl = true;
    o.date1 = o.partdate1 = QDate(2025, 3, 31);
    o.FltrMasName = QStringLiteral("MAS");
    return o;
}

// Makes a receivable bill. The amount is given as a positive number and stored as a debit, and the
// bill number carries the age, so a bill five days old is B5. Name and city are the same for every
// call, which leaves parties differing by id unless a test changes them.
DueRow bill(qint64 party, int daysOld, const char* amt, const char* rate = "0", int crday = 0)
{
    DueRow r;
    r.id_mas = party;
    r.NAME = QStringLiteral("RAM TRADERS");
    r.city = QStringLiteral("SURAT");
    r.date = r.bndt = dtos(QDate(2025, 3, 31).addDays(-daysOld));
    r.bn = QStringLiteral("B%1").arg(daysOld);
    r.due = r.odue = -D(amt);
    r.intrate = D(rate);
    r.crday = crday;
    return r;
}

// Needs a build that has lines: first() must not be called on an empty list.
const DueLine& firstBill(const DueBuild& b) { return b.lines.first(); }

TEST(DueLines, DaysInterestAndBuckets)
{
    struct Case {
        int days;
        const char* amt;
        const char* rate;
        int year, crday, lessCrDays;
        int shownDays;
        const char* interest;
        int bucket;
    };
    // Interest is amount × rate / 100 × days / year: 10000 at 18 for 30 days of a 360-day year is
    // 150.00, and 1000 over 365 days is 14.79. Day 60 is still in the first bucket and day 61 in
    // the second. With the credit days taken off, 30 less 45 shows as 0 days and bears no
    // interest; with the option off, the 45 is ignored.
    const Case cases[] = {
        {30, "10000", "18", 360, 0, 0, 30, "150.00", 1},
        {60, "100", "0", 365, 0, 0, 60, "0.00", 1},
        {61, "100", "0", 365, 0, 0, 61, "0.00", 2},
        {91, "100", "0", 365, 0, 0, 91, "0.00", 3},
        {121, "100", "0", 365, 0, 0, 121, "0.00", 4},
        {30, "1000", "18", 365, 45, 1, 0, "0.00", 1},
        {30, "1000", "18", 365, 45, 0, 30, "14.79", 1},
    };
    for (const Case& c : cases) {
        DueOptions o = lineOptions();
        o.ndyear1 = c.year;
        o.crday1 = c.lessCrDays;
        DueBuild b;
        duegen({bill(1, c.days, c.amt, c.rate, c.crday)}, o, duePolicy(DueKind::Outstanding), nullptr, b);
        const DueLine& l = firstBill(b);
        EXPECT_EQ(l.days, c.shownDays) << c.days;
        EXPECT_EQ(l.intr.toString(2), QLatin1String(c.interest)) << c.days;
        const Decimal ag[] = {l.ag1, l.ag2, l.ag3, l.ag4};
        // All four buckets are checked, so an amount that also appeared in a second bucket would
        // fail.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(ag[k - 1], k == c.bucket ? D(c.amt) : Decimal()) << c.days << " bucket " << k;
    }
}

TEST(DueLines, InterestTotalsAddTheExactValues)
{
    DueOptions o = lineOptions();
    o.ndyear1 = 360;
    QVector<DueRow> rows;
    // One day at 12 on 1005.00 over 360 days is exactly 0.335, a value chosen to sit on the
    // rounding edge.
    for (int i = 0; i < 3; ++i) rows << bill(1, 1, "1005.00", "12");
    DueBuild b;
    duegen(rows, o, duePolicy(DueKind::Outstanding), nullptr, b);
    // Three bill lines, blank, party total, blank, blank, grand total.
    ASSERT_EQ(b.lines.size(), 8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b.lines[i].intr.toString(2), QStringLiteral("0.34"));
    EXPECT_EQ(b.lines[4].NAME, QStringLiteral("-::- P a r t y  T o t a l -::-"));
    // Three times 0.335 is 1.005, shown as 1.01. Adding the displayed 0.34 three times would give
    // 1.02, so totals must add the unrounded interest.
    EXPECT_EQ(b.lines[4].intr.toString(2), QStringLiteral("1.01"));
    EXPECT_EQ(b.lines[7].intr.toString(2), QStringLiteral("1.01"));
}

TEST(DueLines, AboveDueDaysKeepABillOutOfDetailTotalsOnly)
{
    for (const bool summary : {false, true}) {
        DueOptions o = lineOptions();
        // The limit is exclusive: the bill of exactly 30 days is left out of the detail and the
        // one of 31 days stays, for a grand total of 100. In the summary both count, giving 500.
        o.abdue1 = 30;
        o.sumonly1 = summary;
        DueBuild b;
        duegen({bill(1, 30, "400"), bill(1, 31, "100")}, o, duePolicy(DueKind::Outstanding), nullptr, b);
        const DueLine& grand = b.lines.last();
        EXPECT_EQ(grand.NAME, QStringLiteral("-::- G R A N D  T O T A L -::-"));
        EXPECT_EQ(grand.bamt, summary ? D("500") : D("100")) << summary;
        if (!summary) {
            EXPECT_EQ(b.lines.first().days, 31);
        }
    }
}

TEST(DueLines, PartiesOfOneNameAndCityInterleaveEachWithItsTotal)
{
    QVector<OsRow> os;
    // In date order party 11 falls between the two bills of party 10, and all three share one name
    // and city.
    for (const auto& [party, days] : {std::pair{10, 50}, std::pair{11, 40}, std::pair{10, 30}}) os << bill(party, days, "100");
    DueNames names;
    names.agents.insert(0, QStringLiteral("AGENT"));
    const DueOptions o = lineOptions();
    // With an empty entry and the flag set to true, the bills of both parties are taken.
    const QVector<DueRow> rows = selectDues(os, names, QStringLiteral("MAS"), {}, true, DueOrder::City);
    DueBuild b;
    duegen(rows, o, duePolicy(DueKind::Outstanding), nullptr, b);
    QStringList got;
    // A bill is labelled by its party id, a spacer by a dash, and a total, which has no party id,
    // by its amount. Party 10 therefore gets two blocks of 100 instead of one of 200.
    for (const DueLine& l : b.lines)
        got << (l.blank ? QStringLiteral("-") : l.id_mas ? QString::number(l.id_mas) : l.bamt.toString(0));
    EXPECT_EQ(got, QStringList({"10", "-", "100", "-", "11", "-", "100", "-", "10", "-", "100", "-", "-", "300"}));
    // The running number counts spacers and totals too, without gaps.
    for (int i = 0; i < b.lines.size(); ++i) EXPECT_EQ(b.lines[i].rc, i + 1);
}

TEST(DueLines, TheTotalLimitRejectsASelectionOwingMore)
{
    DueOptions o = lineOptions();
    // The limit itself stays at its default. A party owing 100 is over it, and the build comes
    // back with no lines and datafound false; one with a credit of 100 passes.
    o.is_amtwise1 = true;
    DueBuild owing, credit;
    duegen({bill(1, 5, "100")}, o, duePolicy(DueKind::Outstanding), nullptr, owing);
    EXPECT_FALSE(owing.datafound);
    EXPECT_TRUE(owing.lines.isEmpty());
    DueRow adv = bill(1, 5, "100");
    // Turning the amount positive makes the row an advance, which is listed under pamt instead of
    // bamt.
    adv.due = D("100");
    duegen({adv}, o, duePolicy(DueKind::Outstanding), nullptr, credit);
    EXPECT_TRUE(credit.datafound);
    EXPECT_EQ(credit.lines.first().pamt, D("100"));
}

TEST(DueLines, OutputFieldOrderFollowsTheMode)
{
    DueOptions o = lineOptions();
    const auto names = [](const DueOptions& x) {
        QStringList n;
        for (const Column& c : dueOutputColumns(x)) n << c.name;
        return n.join(u',');
    };
    EXPECT_EQ(names(o), QStringLiteral("NAME,bdate,bn,bamt,pamt,days,Netdue,city,rem,phone1,phone2,agtname,grpname,rc,id_mas,"
                                       "intr,ag1,ag2,ag3,ag4,sno,lfno,smsno"));
    // The options build up on the same object. Interest and ageing move their columns ahead of
    // agtname; the summary below then puts the ageing columns right after Netdue, while intr stays
    // behind phone2.
    o.intp1 = o.ageing1 = true;
    EXPECT_EQ(names(o), QStringLiteral("NAME,bdate,bn,bamt,pamt,days,Netdue,city,rem,phone1,phone2,intr,ag1,ag2,ag3,ag4,"
                                       "agtname,grpname,rc,id_mas,sno,lfno,smsno"));
    o.sumonly1 = true;
    EXPECT_EQ(names(o), QStringLiteral("sno,NAME,city,Netdue,ag1,ag2,ag3,ag4,bdate,bn,bamt,pamt,days,rem,phone1,phone2,intr,"
                                       "agtname,grpname,rc,id_mas,lfno,smsno"));
}

// ---- The combined reports' rules ------------------------------------------------------------------

QStringList billNumbers(const DueBuild& b)
{
    // Spacers are dropped but totals stay; in the combined reports a total shows dashes in place
    // of a bill number.
    QStringList out;
    for (const DueLine& l : b.lines)
        if (!l.blank) out << l.bn + u'|' + l.bamt.toString(2) + u'|' + l.pamt.toString(2);
    return out;
}

TEST(MixLines, AddLessMarksAboveTheMaximumRate)
{
    const DuePolicy& mix = duePolicy(DueKind::MultiFirm);
    struct Case {
        const char* maxRate;
        const char* taxable;
        const char* addless;
        int cntr;
        const char* shown;
    };
    // The rate is the size of the add/less against the taxable amount: 10 on 1000 is 1 %, above a
    // maximum of 0, while 15 on 1000 is 1.5 % and not above 2. The sign does not matter, as -30
    // counts as 3 %. A taxable amount of zero has no rate and is marked for any add/less.
    const Case cases[] = {
        {"0", "1000", "0", 2, "B5 *"},       // no add/less: the count's mark
        {"0", "1000", "10", 1, "B5 $"},      // 1 % above 0
        {"2", "1000", "15", 2, "B5 *"},      // 1.5 % not above 2
        {"2", "1000", "-30", 2, "B5 $"},     // -3 %: " $" for "*"
        {"2", "0", "5", 1, "B5 $"},          // no taxable amount: above any rate
    };
    for (const Case& c : cases) {
        // The maximum comes from the settings, so it has to be in place before duegen runs.
        setSetting(QStringLiteral("IGDISMAXRT"), SettingValue::number(D(c.maxRate)));
        DueRow r = bill(1, 5, "100");
        r.taxonamt = D(c.taxable);
        r.bnadlamt = D(c.addless);
        r.cntr = c.cntr;
        DueBuild b;
        duegen({r}, lineOptions(), mix, nullptr, b);
        EXPECT_EQ(b.lines.first().bn, QLatin1String(c.shown)) << c.maxRate << " " << c.addless;
    }
    // Settings are shared beyond this test, so the last maximum must not stay behind for others.
    clearSettings();
}

TEST(MixLines, AboveDueDaysListsReceivablePartsAndTheGrandLineAlways)
{
    DueRow tenDayBill = bill(1, 10, "100"), fiveDayPay = bill(1, 5, "40");
    // A positive due turns the second row into a receipt; the number B5 still comes from its age.
    fiveDayPay.due = D("40");
    struct Case {
        bool rcvbl;
        QStringList lines;
    };
    // Both rows are younger than the 30-day limit. For receivables the bill drops out while the
    // receipt of 40 is listed and totalled. For payables neither is listed and the party total
    // goes too, leaving a grand line of zero.
    const Case cases[] = {
        {true, {"B5 |0.00|40.00", "---------------|0.00|40.00", "---------------|0.00|40.00"}},
        {false, {"---------------|0.00|0.00"}},
    };
    for (const Case& c : cases) {
        DueOptions o = lineOptions();
        o.rcvbl = c.rcvbl;
        o.abdue1 = 30;
        QVector<DueRow> rows = {tenDayBill, fiveDayPay};
        // Payables have the opposite signs: the bill becomes a credit and the payment a debit.
        if (!c.rcvbl)
            for (DueRow& r : rows) r.due = -r.due;
        DueBuild b;
        duegen(rows, o, duePolicy(DueKind::MultiFirm), nullptr, b);
        EXPECT_EQ(billNumbers(b), c.lines) << c.rcvbl;
    }
}

TEST(MixLines, PartiesBreakOnNameAndCityDaysToTheAsOnDate)
{
    DueOptions o = lineOptions();
    // Ten days separate the two dates, so the 5 and 6 expected below can only be counted to date1,
    // not to the part date.
    o.partdate1 = o.date1.addDays(10);
    QVector<DueRow> rows = {bill(1, 5, "100"), bill(2, 6, "50")};   // two ids, one name and city
    rows[0].compcode = QStringLiteral("AA");
    rows[1].compcode = QStringLiteral("BB");
    // The blanks around the name must not start a new party; the expected single total of 150
    // depends on it.
    rows[1].NAME = QStringLiteral(" RAM TRADERS ");
    DueBuild b;
    duegen(rows, o, duePolicy(DueKind::MultiFirm), nullptr, b);
    QStringList got;
    for (const DueLine& l : b.lines) got << (l.blank ? QStringLiteral("-") : l.compcode + u'|' + QString::number(l.days) + u'|' + l.bamt.toString(0));
    EXPECT_EQ(got, QStringList({"AA|5|100", "BB|6|50", "-", "|0|150", "-", "-", "|0|150"}));
    // Another city is another party.
    rows[1].city = QStringLiteral("MUMBAI");
    DueBuild two;
    duegen(rows, o, duePolicy(DueKind::MultiFirm), nullptr, two);
    // Each party now takes four lines: bill, spacer, total, spacer. Two parties make eight, and
    // one more spacer and the grand total make ten.
    EXPECT_EQ(two.lines.size(), 10);
}

TEST(MixRules, DebitNotesBecomeBillsOfTheirParty)
{
    // The note comes in as a positive amount and must leave as a debit, so that it stands among
    // the bills.
    MixRow n;
    n.id_mas = 7;
    n.due = D("1180");
    n.bn = QStringLiteral("12");
    n.drrem = QStringLiteral("101,102");
    n.date = QStringLiteral("20250310");
    const MixRow out = due_drnote_gen({n}).first();
    // The number is right-aligned to five places after the prefix: "12" gets three blanks before
    // it.
    EXPECT_EQ(out.bn, QStringLiteral("DRN-   12"));
    EXPECT_EQ(out.drrem, QStringLiteral("BN:101,102"));
    EXPECT_EQ(out.due, D("-1180"));
    EXPECT_EQ(out.bndt, QStringLiteral("20250310"));
    n.drrem = QStringLiteral("1000001,1000002,1000003,1000004");
    // The remark is cut at 30 characters including "BN:", which leaves 27 for the list, so the
    // fourth number breaks off after 100.
    EXPECT_EQ(due_drnote_gen({n}).first().drrem, QStringLiteral("BN:1000001,1000002,1000003,100"));
}

TEST(MixRules, OneFirmsPaymentNeverSettlesAnothersBill)
{
    // The shared id is the point of the case: if the settlement went by id alone, the 300 would
    // reduce the bill to -200 and one row would be left. Here the local `bill` hides the helper
    // function of that name.
    MixRow pay, bill;
    pay.id_mas = bill.id_mas = 5;   // one id in both firms
    pay.compcode = QStringLiteral("AA");
    pay.due = D("300");
    pay.date = pay.bn = QStringLiteral("20250201");
    bill.compcode = QStringLiteral("BB");
    bill.due = D("-500");
    bill.date = bill.bn = QStringLiteral("20250101");
    QStringList got;
    for (const MixRow& r : due_fifo_gen_mix({pay, bill}, true)) got << r.compcode + u'|' + r.due.toString(2);
    EXPECT_EQ(got, QStringList({"AA|300.00", "BB|-500.00"}));
}

// ---- Gathered from the server ----------------------------------------------------------------------

class Dues : public DbTest {
protected:
    // Prepares one bill-wise party and two settled first in, first out. The tests add ledger rows,
    // gather them with refresh() and then read either rows() or the lines shown for one party.
    void SetUp() override
    {
        DbTest::SetUp();
        clearSettings();
        // The settings are fixed at no, so the expected rows do not depend on stored or default
        // values.
        for (const char* name : {"AGTINCSBNK", "NETOSINPRNT", "OSACCSEQNO"}) setSetting(QLatin1String(name), SettingValue::yesNo(false));
        // outvw decides where a party's dues come from: party 10 has 1 and is read bill by bill
        // from olgr, while 20 and 21 have 0 and are settled from tmas and zlgr. The agent of party
        // 21 belongs to no agent group, which matters for the AGRP filter.
        ok(QStringLiteral("DELETE FROM olgr; DELETE FROM zlgr; DELETE FROM tmas; DELETE FROM mas; DELETE FROM msch; "
                          "DELETE FROM magt; DELETE FROM magtgrp; DELETE FROM magm; "
                          "INSERT INTO msch (id, name, schtype) VALUES (1, 'DEBTORS', 1), (2, 'CREDITORS', 2); "
                          "INSERT INTO magtgrp (id, name) VALUES (1, 'NORTH'); "
                          "INSERT INTO magt (id, name, id_magtgrp) VALUES (1, 'AGENT A', 1), (2, 'AGENT LONE', 0); "
                          "INSERT INTO magm (id, name) VALUES (1, 'GROUP A'); "
                          "INSERT INTO mas (id, name, city, id_msch, id_magt, id_magm, outvw) VALUES "
                          "(10, 'RAM TRADERS', 'SURAT', 1, 1, 1, 1), (20, 'SHYAM MILLS', 'SURAT', 1, 1, 1, 0), "
                          "(21, 'LONE MILLS', 'SURAT', 1, 2, 1, 0)"));
        // An opening balance has no date of its own and takes this one.
        ctx().lgrfirstdate = QStringLiteral("20240401");
        opts = lineOptions();
    }
    // Adds one bill-wise row. The bill date is fixed whatever the posting date, and the remark is
    // "r" plus the uid, so a result tells which row its remark was taken from.
    void bw(const char* uid, const char* date, const char* bn, const char* amt, qint64 party = 10)
    {
        ok(QStringLiteral("INSERT INTO olgr (uid, id_mbook, id_mas, date, bndt, bn, amt, drrem) VALUES (%1, 5, %2, %3, %4, %5, %6, 'r%1')")
               .arg(QLatin1String(uid), QString::number(party), sqlq(QLatin1String(date)), sqlq(QStringLiteral("20250101")),
                    sqlq(QLatin1String(bn)), QLatin1String(amt)));
    }
    // Builds the lines of one party from what refresh() gathered, so it must come after that call.
    // Spacers and totals are left out, the totals being recognised by their missing party id.
    QStringList shown(DueReport& r, qint64 party)
    {
        DueEntry e;
        e.id = party;
        // Not fatal, since an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(r.show(e));
        QStringList out;
        for (const DueLine& l : r.build().lines)
            if (!l.blank && l.id_mas) out << QStringLiteral("%1|%2|%3|%4").arg(l.bn, l.bamt.toString(2), l.pamt.toString(2), l.rem);
        return out;
    }
    DueOptions opts;
};

TEST_F(Dues, ABillWithItsReceiptsIsOneRowMarkedByItsCount)
{
    // The receipts are stored first: the bill's row is still the earliest by date.
    bw("2", "20250110", " B1 ", "400");
    bw("3", "20250120", "B1", "100");
    bw("1", "20250101", "B1", "-1000");
    // This row has a number of its own and an open amount, yet only the B1 row is expected:
    // advances numbered this way are not gathered.
    bw("4", "20250105", "adv.sec 9", "-70");
    DueReport r(opts);
    ASSERT_TRUE(r.refresh());
    // The number " B1 " joins the others despite its blanks: -1000, 400 and 100 make -500 from
    // three rows.
    ASSERT_EQ(r.rows().size(), 1);
    EXPECT_EQ(r.rows()[0].due, D("-500"));
    EXPECT_EQ(r.rows()[0].cntr, 3);
    // The earliest row raised the bill: its date and remark.
    EXPECT_EQ(r.rows()[0].date, QStringLiteral("20250101"));
    EXPECT_EQ(shown(r, 10), QStringList{QStringLiteral("B1 *|500.00|0.00|r1")});

    // The receipt of 20 January now falls after the part date, so only the 400 counts and 600
    // stays open.
    opts.partdate1 = QDate(2025, 1, 15);
    DueReport early(opts);
    ASSERT_TRUE(early.refresh());
    EXPECT_EQ(shown(early, 10), QStringList{QStringLiteral("B1 *|600.00|0.00|r1")});
}

TEST_F(Dues, CreditsAreListedUpToThePartDateBillsUpToTheAsOnDate)
{
    bw("1", "20250301", "B1", "-1000");
    bw("2", "20250410", "ADV", "300");
    bw("3", "20250405", "B2", "-800");
    struct Case {
        QDate part;
        QStringList lines;
    };
    // The as-on date stays at 31 March in both cases. Moving the part date to 15 April brings in
    // the credit of 10 April, but the bill of 5 April remains out although it is older than that
    // credit.
    const Case cases[] = {{QDate(2025, 3, 31), {"B1 |1000.00|0.00|r1"}},
                          {QDate(2025, 4, 15), {"ADV |0.00|300.00|r2", "B1 |1000.00|0.00|r1"}}};
    for (const Case& c : cases) {
        opts.partdate1 = c.part;
        DueReport r(opts);
        ASSERT_TRUE(r.refresh());
        EXPECT_EQ(shown(r, 10), c.lines) << qPrintable(c.part.toString());
    }
}

TEST_F(Dues, OnlyTheAgentGroupFilterDropsBillwisePartiesWithoutAGroup)
{
    // Party 30 has the agent without an agent group, just as party 21 does, but is a bill-wise
    // party.
    ok(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_magt, outvw) VALUES (30, 'NO GROUP', 'SURAT', 1, 2, 1)"));
    bw("1", "20250301", "B1", "-100");
    bw("2", "20250301", "B2", "-200", 30);
    // Under MAS both parties are listed with group 0, even party 10 whose agent has a group; the
    // group id is filled in only under AGRP, where party 30 disappears.
    for (const char* kind : {"MAS", "AGRP"}) {
        opts.FltrMasName = QLatin1String(kind);
        DueReport r(opts);
        ASSERT_TRUE(r.refresh());
        QStringList parties;
        for (const OsRow& row : r.rows()) parties << QStringLiteral("%1:%2").arg(QString::number(row.id_mas), QString::number(row.id_magtgrp));
        // Sorted because the order of the gathered rows is not what this test checks.
        parties.sort();
        EXPECT_EQ(parties, opts.FltrMasName == QLatin1String("MAS") ? QStringList({"10:0", "30:0"}) : QStringList{"10:1"}) << kind;
    }
}

// A party without an agent, or with one no longer in the agent master, is listed under a
// blank agent by every filter that takes it.
TEST_F(Dues, PartiesWithoutAnAgentAreListedUnderABlankAgent)
{
    // Party 40 has agent 0, and party 41 points at agent 9, which is not in magt.
    ok(QStringLiteral("INSERT INTO mas (id, name, city, id_msch, id_magt, id_magm, outvw) VALUES "
                      "(40, 'NO AGENT', 'SURAT', 1, 0, 1, 1), (41, 'GONE AGENT', 'SURAT', 1, 9, 1, 1)"));
    bw("1", "20250301", "B9", "-8000", 40);
    bw("2", "20250301", "B8", "-300", 41);
    bw("3", "20250301", "B1", "-100");
    DueReport r(opts);
    ASSERT_TRUE(r.refresh());
    EXPECT_EQ(shown(r, 40), QStringList{QStringLiteral("B9 |8000.00|0.00|r1")});
    EXPECT_EQ(shown(r, 41), QStringList{QStringLiteral("B8 |300.00|0.00|r2")});
    // Only agent 1 gets a name, so an agent id that cannot be looked up has to come out as an
    // empty text.
    const DueNames names = [] {
        DueNames n;
        n.agents.insert(1, QStringLiteral("AGENT A"));
        return n;
    }();
    struct Case {
        const char* kind;
        qint64 id;
        const char* name;
        QStringList parties;
    };
    // AREA selects by the entry's name, which is the city, and the other kinds by its id. "40:" is
    // a party with a blank agent name. The agent filter takes only party 10, as neither of the
    // others has agent 1.
    const Case cases[] = {{"MAS", 40, "", {"40:"}}, {"AREA", 0, "SURAT", {"10:AGENT A", "40:", "41:"}}, {"AGM", 1, "", {"10:AGENT A", "40:", "41:"}},
                          {"AGT", 1, "", {"10:AGENT A"}}};
    for (const Case& c : cases) {
        DueEntry e;
        e.id = c.id;
        e.name = QLatin1String(c.name);
        QStringList got;
        // The flag is false here, so the entry restricts the selection.
        for (const DueRow& d : selectDues(r.rows(), names, QLatin1String(c.kind), e, false, DueOrder::Name))
            got << QStringLiteral("%1:%2").arg(QString::number(d.id_mas), d.aname);
        got.sort();
        EXPECT_EQ(got, c.parties) << c.kind;
    }
}

// A party settled first in, first out whose agent is in no agent group is listed too, under
// every filter but the agent group's.
TEST_F(Dues, AnOpenFifoOpeningAndAPartyWithoutAgentGroup)
{
    // The opening of party 20 is -700 less a receipt of 200. Both amounts of party 21 are debits,
    // so nothing settles them.
    ok(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (20, 1, -700), (21, 1, -50); "
                      "INSERT INTO zlgr (id_mas, date, amt, bn, desa) VALUES (20, '20240501', 200, '7', 'RECEIPT'), "
                      "(21, '20240501', -90, '8', 'SALE')"));
    DueReport r(opts);
    ASSERT_TRUE(r.refresh());
    // One row is left for party 20 and two for party 21, its opening and its sale.
    ASSERT_EQ(r.rows().size(), 3);
    EXPECT_EQ(shown(r, 21), QStringList({QStringLiteral("Opbal |50.00|0.00|Opening Balance"), QStringLiteral("8 |90.00|0.00|SALE")}));
    opts.FltrMasName = QStringLiteral("AGRP");
    DueReport grouped(opts);
    ASSERT_TRUE(grouped.refresh());
    // Party 21 drops out because its agent has no group; party 20 stays through agent 1.
    ASSERT_EQ(grouped.rows().size(), 1);
    const OsRow& row = grouped.rows()[0];
    EXPECT_EQ(row.id_mas, 20);
    EXPECT_EQ(row.bn, QStringLiteral("Opbal"));
    EXPECT_EQ(row.drrem, QStringLiteral("Opening Balance"));
    EXPECT_EQ(row.date, ctx().lgrfirstdate);
    EXPECT_EQ(row.due, D("-500"));
    // The opening counts as a line like any other, so together with the receipt it makes two.
    EXPECT_EQ(row.cntr, 2);
    EXPECT_EQ(shown(r, 20), QStringList{QStringLiteral("Opbal *|500.00|0.00|Opening Balance")});
}

// The gathering settles the ledger lines as due_fifo_gen settles the same lines read row by
// row: lines out of order, bill numbers with trailing blanks, repeated dates and remarks.
TEST_F(Dues, GatheredFifoRowsAreTheSettlementOfTheLinesRead)
{
    // Party 20 owes 700, 400 and 250, in all 1350, and pays 1500, so 150 of R3 is left as an
    // advance. Party 21 starts with 40 in credit and adds 60; that clears the first 90 and 10 of
    // the second, leaving -80.
    ok(QStringLiteral("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (20, 1, -700), (21, 1, 40); "
                      "INSERT INTO zlgr (id_mas, date, amt, bn, desa) VALUES (21, '20240601', -90, '8 ', 'SALE'), "
                      "(20, '20240510', 300, 'R2', 'RECEIPT'), (20, '20240501', -400, '5', 'SALE'), (21, '20240601', -90, '8', 'SALE'), "
                      "(20, '20240501', -250, '5 ', 'SALE'), (21, '20240520', 60, 'R', 'A LONGER RECEIPT TEXT'), "
                      "(20, '20240520', 1200, 'R3', 'RECEIPT')"));
    // Puts the compared fields into one text, so that a difference in name, dates, remark,
    // amounts, count or agent shows up.
    const auto line = [](const OsRow& r) {
        return QStringList{QString::number(r.id_mas), r.NAME, r.bn, r.date, r.bndt, r.drrem, r.due.toString(2), r.odue.toString(2),
                           QString::number(r.cntr), QString::number(r.id_magt)}
            .join(u'|');
    };
    // The ledger statement is read onto a copy of the party's master row, so the masters must be
    // loaded first to supply name and agent.
    QHash<qint64, OsRow> masters;
    ASSERT_GE(db()->forEachRow(QStringLiteral("SELECT id, name, id_magt FROM mas"), [&](const RawRow& row) {
        OsRow& m = masters[row.integer(0)];
        m.NAME = row.text(1);
        m.id_magt = row.integer(2);
    }), 1);
    QVector<OsRow> read;
    // Reads the lines with the engine's own statement, so the two sides differ only in how they
    // are settled.
    ASSERT_GE(db()->forEachRow(dueFifoSql(opts, duePolicy(DueKind::Outstanding), QStringLiteral("20,21")), [&](const RawRow& row) {
        OsRow x = masters.value(row.integer(0));
        readLedgerRow(row, x);
        read << x;
    }), 1);
    QStringList want, got;
    for (const OsRow& r : due_fifo_gen(read, true)) want << line(r);
    DueReport r(opts);
    ASSERT_TRUE(r.refresh());
    for (const OsRow& row : r.rows()) got << line(row);
    EXPECT_EQ(got, want);
    // The comparison alone would also pass for two empty lists; the size rules that out.
    EXPECT_EQ(got.size(), 2);
}

TEST_F(Dues, AFailedReadSaysSoAndKeepsTheLines)
{
    bw("1", "20250101", "B1", "-1000");
    DueReport r(opts);
    ASSERT_TRUE(r.refresh());
    // The lines must be built before the failing refresh, since the end of the test checks that
    // they survive it.
    ASSERT_EQ(shown(r, 10).size(), 1);

    const QString dbName = ctx().compdatabase;
    // The account is made for both host names because the server tells accounts apart by host, and
    // the connection may be seen as either. IF NOT EXISTS copes with accounts remaining from a run
    // that stopped early.
    ok(QStringLiteral("CREATE USER IF NOT EXISTS 'zavdues'@'127.0.0.1' IDENTIFIED BY 'Dues-9pw'; "
                      "CREATE USER IF NOT EXISTS 'zavdues'@'localhost' IDENTIFIED BY 'Dues-9pw'"));
    QStringList tables;
    ASSERT_GE(db()->forEachRow(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = %1 "
                                              "AND table_name <> 'olgr'").arg(sqlq(dbName)),
                               [&](const RawRow& row) { tables << QString::fromUtf8(row.bytes(0)); }),
              1);
    // Rights are given table by table, since a grant on the whole database would include olgr, the
    // one table whose reading has to fail.
    for (const QString& t : tables)
        ok(QStringLiteral("GRANT SELECT ON %1.%2 TO 'zavdues'@'127.0.0.1', 'zavdues'@'localhost'").arg(sqlIdent(dbName), sqlIdent(t)));
    DsnParams dsn = readDsn(zavtest::dsnPath());
    dsn.uid = QStringLiteral("zavdues");
    const QString pw = QStringLiteral("Dues-9pw");
    const int keep = ctx().compcn;
    const int limited = Connection::openDsn(dsn, dbName, &pw);
    ASSERT_GT(limited, 0) << qPrintable(Connection::lastOpenError());
    // The report takes its connection from the context at the time of the call, so the same report
    // object can be refreshed through the limited one.
    ctx().compcn = limited;
    const bool refreshed = r.refresh();
    // The usual connection is put back before anything is checked, because dropping the users
    // needs it and a failed check must not leave the context on a closed one.
    ctx().compcn = keep;
    Connection::close(limited);
    ok(QStringLiteral("DROP USER 'zavdues'@'127.0.0.1'; DROP USER 'zavdues'@'localhost'"));

    EXPECT_FALSE(refreshed);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    // The message carries the full statement, here for party 10, the only bill-wise party in the
    // master table.
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Error in Query ") + dueBillwiseSql(opts, duePolicy(DueKind::Outstanding), QStringLiteral("10")));
    // Rows and lines are those of the first refresh: a failed read replaces neither.
    EXPECT_EQ(r.rows().size(), 1);
    EXPECT_EQ(r.build().lines.first().bn, QStringLiteral("B1 "));
}

} // namespace
