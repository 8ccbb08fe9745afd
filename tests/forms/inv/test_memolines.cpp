// The interest memo's line screens on a real company-year database, under a real memo entry:
// the entry-mode chooser, the combined line with its bill look-up, the bill and receipt lines,
// the plain-format line, the master questions and what every save hands back.
#include "testdb.h"

#include "csetup.h"
#include "dates.h"
#include "drshowadd.h"
#include "drshowaddemode.h"
#include "drshowprdadd.h"
#include "drshowprdadd_desa.h"
#include "drshowprdaddbill.h"
#include "drshowprdaddrec.h"
#include "entrycontext.h"
#include "handover.h"
#include "screens.h"
#include "txt.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Amounts are built from text, so an expected figure such as 150.50 is compared as a decimal and
// not through a binary fraction.
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
// The parts of a combined line count from 0 here, while their columns count from 1: what P(0,
// "recamt") holds is saved in recamt1.
QString P(int k, const char* col) { return drshowprdadd::part(k, col); }

// The memo: uid 1, dated 15/06/2024, party 10 (18 %, 30 credit days).
class MemoLinesTest : public DbTest {
protected:
    // Builds one stored memo and opens it the way an edit does. The order matters: settings file,
    // day and rows have to stand before the entry is loaded, because Load and valfill work on what
    // is there at that moment. Rows a test adds to tdrnl later are not in the entry's grid until
    // it is rebuilt or a line is saved.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        // Pinned to the memo's own date, so that day counts and interest come out the same
        // whenever the tests run.
        setToday(QDate(2024, 6, 15));
        // Emptied before the inserts, because the rows below use fixed ids that would collide with
        // rows already there.
        for (const char* t : {"mbook", "mas", "magt", "tdrnh", "tdrnl", "udata", "tslsh", "olgr"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A trigger left by a run that broke off would refuse the tdrnl inserts of the other
        // tests; TearDown drops it too.
        ok("DROP TRIGGER IF EXISTS refuse_it");
        ok("insert into mbook (id, book, name, type, itemlmt) values (3, 'DRM', 'DEBIT NOTE TO PARTY (MEMO)', 'O', 0)");
        ok("insert into magt (id, name) values (1, 'RAMESH')");
        ok("insert into mas (id, name, id_msch, intrate, crday, id_magt) values (10, 'AMBIKA TEX', 1, 18, 30, 1), "
           "(11, 'BHAVANI MILLS', 1, 12, 0, 1)");
        // Two rights for this user: one for the memo menu, one for editing accounts. The second
        // decides whether a changed rate or credit period may be written to the party, and one
        // test takes it away.
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'drnotedeal', 1), ('000002', 'amas', 1)");
        ok("insert into tdrnh (uid, id_mbook, id_mbrnch, slno, date, id_mas, id_magt, drtype) values (1, 3, 1, 1, '20240615', 10, 1, 0)");
        clearScreens();
        handover().menuid1 = QStringLiteral("drnotedeal");
        handover().bkcode21 = QStringLiteral("3");
        handover().bksub = QStringLiteral("SDR");
        handover().uid21 = 1;
        handover().addmode21 = false;
        entry = std::make_unique<drshowadd>();
        ASSERT_TRUE(entry->Load());
        entry->valfill();
    }
    // Runs after the test body, so the line screens, which are locals there, are already gone when
    // the entry they point to is destroyed. The settings file is closed while its temporary
    // directory still exists, since that goes only with the fixture object.
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS refuse_it");
        entry.reset();
        clearScreens();
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    // A line screen as the memo entry opens it.
    template <typename T>
    std::unique_ptr<T> line(qint64 euid = -9, int limit = 0)
    {
        HandOver& h = handover();
        h.uid21 = 1;
        h.euid21 = euid;
        h.bkcode21 = QStringLiteral("3");
        h.addmode21 = euid == -9;
        h.invItemLimit21 = limit;
        // A plain pointer: the entry has to outlive each line screen, which reports its saves back
        // to it.
        h.callFromForm1 = entry.get();
        auto s = std::make_unique<T>();
        // EXPECT and not ASSERT, because a fatal check can only stand in a function returning void
        // and this one returns the screen.
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    // Callers wrap amounts in concat() or concat_ws(), so the server returns text and trailing
    // zeros such as 181.00 can be compared. concat_ws skips NULL, so an empty field between two
    // bars proves an empty string and not a NULL.
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString lastShown() const { return responder.shown().isEmpty() ? QString() : responder.shown().last().text; }
    // The refusals of a save, in order, as `fill` leaves the screen step by step.
    template <typename T>
    void refusesInOrder(T* s, const QVector<std::pair<std::function<void()>, const char*>>& steps)
    {
        // Counted before and after, to prove that a refused save wrote no line at all.
        const QString lines = one("select count(*) from tdrnl");
        for (const auto& [fill, message] : steps) {
            fill();
            responder.clear();
            EXPECT_FALSE(s->save()) << message;
            // Guards the first() calls below, which need a non-empty list. A fatal failure here
            // leaves only this helper; the calling test goes on.
            ASSERT_FALSE(responder.shown().isEmpty()) << message;
            EXPECT_EQ(responder.shown().first().text, QLatin1String(message));
            EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Error"));
        }
        EXPECT_EQ(one("select count(*) from tdrnl"), lines);
    }
    QTemporaryDir dir;
    std::unique_ptr<drshowadd> entry;
};

} // namespace

TEST_F(MemoLinesTest, ChooserOpensTheLineScreenForNewLinesAndClosesWithIt)
{
    QStringList opened;
    for (const char* m : {"drshowprdaddbill", "drshowprdaddrec", "drshowprdadd"}) {
        const QString path = QStringLiteral("forms\\inv\\") + QLatin1String(m);
        // The factory notes the hand-over at the moment of opening and returns no dialog, so
        // nothing modal comes up. The path is captured by value because it ends with the loop
        // pass, while the factory is called later.
        registerScreen(path, [path, &opened]() -> std::unique_ptr<QDialog> {
            opened << QStringLiteral("%1 %2 %3 %4").arg(path, QString::number(handover().euid21), handover().addmode21 ? "add" : "edit",
                                                        handover().bkcode21);
            return nullptr;
        });
    }
    struct Case {
        // A pointer to member lets one loop drive the four buttons on a fresh chooser each time.
        QPushButton* drshowaddemode::*button;
        const char* caption;
        const char* opens;
    };
    const Case cases[] = {
        {&drshowaddemode::billsButton, "Only &Bills", "forms\\inv\\drshowprdaddbill -9 add 3"},
        {&drshowaddemode::receiptsButton, "Only &Receipts", "forms\\inv\\drshowprdaddrec -9 add 3"},
        {&drshowaddemode::combinedButton, "&Combine Bill && Receipts", "forms\\inv\\drshowprdadd -9 add 3"},
        {&drshowaddemode::exitButton, "E&xit", ""},
    };
    for (const Case& c : cases) {
        opened.clear();
        handover().euid21 = 55;
        handover().addmode21 = false;
        handover().bkcode21 = QStringLiteral("3");
        drshowaddemode s;
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Entry Mode"));
        EXPECT_FALSE(s.findChildren<QLabel*>().isEmpty());
        EXPECT_EQ((s.*c.button)->text(), QLatin1String(c.caption));
        // exec() blocks in its own event loop, so the click is queued beforehand and delivered
        // once that loop runs. Without it the dialog would wait forever.
        QTimer::singleShot(0, &s, [&] { (s.*c.button)->click(); });
        const int r = s.exec();
        EXPECT_EQ(opened.join(u'|'), QLatin1String(c.opens));
        // Only Exit has an empty expectation and must end as Rejected; the three entry modes end
        // as Accepted although the factory gave back no dialog.
        EXPECT_EQ(r, *c.opens ? QDialog::Accepted : QDialog::Rejected) << c.caption;
    }
    bool headed = false;
    drshowaddemode s;
    for (QLabel* l : s.findChildren<QLabel*>()) headed |= l->text() == u"SELECT ENTRY MODE";
    EXPECT_TRUE(headed);
}

// Follows one bill through look-up, recalculation, save and the cleared screen. The bill of 11200
// contains 1200 tax, which leaves 10000 taxable, and it was paid in full on 16 May.
TEST_F(MemoLinesTest, CombinedLineLooksUpItsBillAndWorksOutTheInterest)
{
    ok("insert into tslsh (uid, id_mas, bn, date, netamt, lstamt) values (1, 10, 'B7', '20240401', 11200, 1200)");
    ok("insert into olgr (id_mas, bn, bndt, amt, date, disc, intr) values (10, 'B7', '20240401', 11200, '20240516', 0, 0)");
    auto s = line<drshowprdadd>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Item Modification Window"));
    EXPECT_EQ(s->captionLabel(QStringLiteral("lblinterest"))->text(), QStringLiteral("Total Int.:"));
    // Typed with blanks around it; the look-up has to find B7 all the same.
    s->setText(QStringLiteral("bn"), QStringLiteral(" B7 "));
    s->billLookup();
    EXPECT_EQ(s->date(QStringLiteral("bndt")), QDate(2024, 4, 1));
    EXPECT_EQ(s->number(QStringLiteral("bnamt")), D("11200"));
    EXPECT_EQ(s->taxAmount(), D("1200"));
    EXPECT_EQ(s->whole(QStringLiteral("crdays")), 30);
    EXPECT_EQ(s->number(QStringLiteral("irate")), D("18"));
    EXPECT_EQ(s->number(P(0, "recamt")), D("11200"));
    EXPECT_EQ(s->date(P(0, "recdate")), QDate(2024, 5, 16));
    // The look-up does not recalculate by itself.
    EXPECT_TRUE(s->number(QStringLiteral("interest")).isZero());
    s->recalc();
    EXPECT_EQ(s->captionLabel(QStringLiteral("lblmaxdisc"))->text(), QStringLiteral("0.00 on taxable 10000.00"));
    // From 1 April to 16 May are 45 days; less 30 credit days, 15 are late. Interest runs on the
    // taxable 10000 and not on the 11200 received: 10000 x 18 % x 15 / 365 = 73.97, shown as
    // 74.00.
    EXPECT_EQ(s->whole(P(0, "latedays")), 15);
    EXPECT_EQ(s->captionLabel(P(0, "lblday"))->text(), QStringLiteral("Day.45"));
    EXPECT_EQ(s->captionLabel(P(0, "lblint"))->text(), QStringLiteral("Int. :        74.00"));
    EXPECT_EQ(s->captionLabel(QStringLiteral("lblinterest"))->text(), QStringLiteral("Interest :        74.00"));
    EXPECT_EQ(s->number(QStringLiteral("interest")), D("74"));
    EXPECT_TRUE(s->number(QStringLiteral("short")).isZero());
    s->setNumber(QStringLiteral("discper"), D("2"));
    s->recalc();
    // 2 % of the taxable 10000 is 200. The bill is paid in full, so short is 11200 - 11200 - 200 =
    // -200, and the line amount is the interest plus that: 74 - 200 = -126.
    EXPECT_EQ(s->maxDiscount(), D("200"));
    EXPECT_EQ(s->number(QStringLiteral("short")), D("-200"));
    EXPECT_EQ(s->number(QStringLiteral("amt")), D("-126"));
    // Rate 0: no interest.
    s->setNumber(QStringLiteral("irate"), {});
    s->recalc();
    EXPECT_TRUE(s->number(QStringLiteral("interest")).isZero());
    // The rate goes back to 18 and is recalculated, because the save further down expects the
    // 74.00 again.
    s->setNumber(QStringLiteral("irate"), D("18"));
    s->recalc();

    // tests/forms/inv/screenshot-memolines.sh: a picture after the recalculation.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        s->show();
        s->move(0, 0);
        QTest::qWait(400);
        s->grab().save(shot);
    }

    ASSERT_TRUE(s->save());
    EXPECT_EQ(one("select concat_ws('|', enttype, bn, bndt, bnamt, lstamt, crdays, irate, discper, max_damt, recamt1, recdate1, latedays1, "
                  "interest, short, amt) from tdrnl"),
              QStringLiteral("0|B7|20240401|11200.00|1200.00|30|18.00|2.00|200.00|11200.00|20240516|15|74.00|-200.00|-126.00"));
    // The entry stands on the saved line with its totals and grid.
    EXPECT_EQ(entry->currentLine(), one("select euid from tdrnl").toLongLong());
    // The save is also checked from the memo's side: the entry has one line in its grid, and the
    // header's amount in the database has become that line's -126.
    EXPECT_EQ(entry->lineCount(), 1);
    EXPECT_EQ(one("select concat(amt) from tdrnh where uid = 1"), QStringLiteral("-126.00"));
    // A new line: cleared, tax and maximum discount back to 0, the percentage kept.
    EXPECT_TRUE(s->text(QStringLiteral("bn")).isEmpty());
    EXPECT_TRUE(s->taxAmount().isZero());
    EXPECT_TRUE(s->maxDiscount().isZero());
    EXPECT_EQ(s->number(QStringLiteral("discper")), D("2"));
}

// The rows are inserted out of date order and mixed with ones that must not count: a negative
// amount, another party's B8 and the same party's B9.
TEST_F(MemoLinesTest, LookUpFillsThePartsFromTheBillsCredits)
{
    ok("insert into olgr (id_mas, bn, bndt, amt, date, disc, intr) values "
       "(10, 'B8', '20240401', 3000, '20240525', 30, 3), (10, 'B8', '20240401', 1000, '20240510', 10, 1), "
       "(10, 'B8', '20240401', 4000, '20240601', 40, 4), (10, 'B8', '20240401', 2000, '20240520', 20, 2), "
       "(10, 'B8', '20240401', -10000, '20240401', 0, 0), (11, 'B8', '20240401', 900, '20240502', 5, 5), "
       "(10, 'B9', '20240401', 500, '20240512', 0, 0)");
    auto s = line<drshowprdadd>();
    s->setText(QStringLiteral("bn"), QStringLiteral("B8"));
    // Return in the bill number box starts the look-up here, where other tests call billLookup
    // directly.
    QTest::keyClick(s->box(QStringLiteral("bn")), Qt::Key_Return);
    // By date the credits are 1000, 2000, 3000 and 4000. There are only three parts, so the third
    // takes all that is left, 3000 + 4000 = 7000, under the date of the earlier one, 25 May.
    const std::array<std::pair<const char*, QDate>, 3> want = {{{"1000", QDate(2024, 5, 10)}, {"2000", QDate(2024, 5, 20)}, {"7000", QDate(2024, 5, 25)}}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s->number(P(k, "recamt")), D(want[k].first)) << k;
        EXPECT_EQ(s->date(P(k, "recdate")), want[k].second) << k;
    }
    // Discount and interest are summed over all four credits, including the one folded into part
    // 3: 10 + 20 + 30 + 40 = 100 and 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(s->number(QStringLiteral("discr")), D("100"));
    EXPECT_EQ(s->number(QStringLiteral("intr")), D("10"));

    // Fewer credits: a typed part 2 stays, part 3's amount is 0.
    s->setText(QStringLiteral("bn"), QStringLiteral("B9"));
    s->setNumber(P(1, "recamt"), D("300"));
    s->setDate(P(1, "recdate"), QDate(2024, 5, 15));
    s->billLookup();
    EXPECT_EQ(s->number(P(0, "recamt")), D("500"));
    EXPECT_EQ(s->number(P(1, "recamt")), D("300"));
    EXPECT_EQ(s->date(P(1, "recdate")), QDate(2024, 5, 15));
    EXPECT_TRUE(s->number(P(2, "recamt")).isZero());
}

// Leaving the credit days or rate box compares it with the value held from the party's master and
// offers to write a change back. Covered are both answers, the right to edit accounts, the
// differing rules for a rate of 0, and a party deleted in between.
TEST_F(MemoLinesTest, ChangedCreditDaysAndRateAskToUpdateTheMaster)
{
    // A stored combined line with a tax amount and a maximum discount.
    ok("insert into tdrnl (euid, uid, enttype, bn, bndt, bnamt, lstamt, discper, max_damt, crdays, irate, recamt1, recdate1, id_mas) "
       "values (5, 1, 0, 'B1', '20240401', 11200, 1200, 2, 200, 30, 0, 11200, '20240516', 10)");
    struct Case {
        const char* what;
        msg::Answer answer;
        bool right;
        const char* crday;
    };
    const Case cases[] = {
        {"No keeps the master", msg::Answer::No, true, "30"},
        {"Yes writes it", msg::Answer::Yes, true, "45"},
        {"Yes without the right to edit accounts", msg::Answer::Yes, false, "30"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same master and rights, since the Yes case before it may have
        // written 45.
        ok("update mas set crday = 30, intrate = 18 where id = 10");
        ok("delete from udata where fcd = 'amas'");
        if (c.right) ok("insert into udata (ucode, fcd, lv) values ('000002', 'amas', 1)");
        auto s = line<drshowprdadd>(5);
        // Before any look-up the held master days are 0, so even the stored 30 asks.
        responder.clear();
        // Answers are queued before the call that asks, because the question is put and answered
        // inside creditDaysLeft.
        responder.push(msg::Answer::No);
        s->creditDaysLeft();
        ASSERT_FALSE(responder.shown().isEmpty()) << c.what;
        EXPECT_EQ(responder.shown().first().text, QStringLiteral("Credit Days Changed, Update in Master"));
        EXPECT_EQ(responder.shown().first().title, QStringLiteral("ZAV:Alert"));
        s->setNumber(QStringLiteral("crdays"), D("45"));
        responder.clear();
        responder.push(c.answer);
        s->creditDaysLeft();
        EXPECT_EQ(one("select concat(crday) from mas where id = 10"), QLatin1String(c.crday)) << c.what;
        // The line still saves.
        EXPECT_TRUE(s->save()) << c.what;
        // The stored rate is 0, so interest stays 0.00, while the tax amount and maximum discount
        // loaded with the line must survive an edit that never looked up the bill.
        EXPECT_EQ(one("select concat_ws('|', lstamt, max_damt, interest) from tdrnl where euid = 5"), QStringLiteral("1200.00|200.00|0.00"))
            << c.what;
    }
    // After a look-up an unchanged box asks nothing.
    auto s = line<drshowprdadd>(5);
    // The last case saved 45 days and a rate of 0 on this line. No bill B1 is stored, yet the
    // look-up still brings in the party's 30 days and 18 %, so boxes and held values agree and
    // nothing is asked.
    s->billLookup();
    responder.clear();
    s->creditDaysLeft();
    s->rateLeft();
    EXPECT_TRUE(responder.shown().isEmpty());

    // A rate cleared to 0: the bill line asks nothing, the receipt line asks.
    for (bool bill : {true, false}) {
        std::unique_ptr<MemoLineScreen> l;
        if (bill) l = line<drshowprdaddbill>();
        else l = line<drshowprdaddrec>();
        // On a new line the party's rate is there without any look-up, so clearing it is a real
        // change from 18 to 0.
        EXPECT_EQ(l->number(QStringLiteral("irate")), D("18"));
        l->setNumber(QStringLiteral("irate"), {});
        responder.clear();
        responder.push(msg::Answer::No);
        l->rateLeft();
        EXPECT_EQ(lastShown(), bill ? QString() : QStringLiteral("Interest Rate Changed, Update in Master")) << bill;
    }

    // The party deleted on another desktop: Yes is refused in words, nothing is written and the
    // line keeps its old figure, so leaving the box again asks again.
    ok("insert into udata (ucode, fcd, lv) values ('000002', 'amas', 1)");
    auto gone = line<drshowprdadd>(5);
    // Looked up while the party still exists, so the held values are 30 and 18 and the typed 45
    // and 21 count as changes.
    gone->billLookup();
    ok("delete from mas where id = 10");
    const QString deleted = QStringLiteral("The party is no longer stored; it was deleted meanwhile");
    for (const auto& [box, value, question] :
         {std::tuple{"crdays", "45", "Credit Days Changed, Update in Master"}, {"irate", "21", "Interest Rate Changed, Update in Master"}}) {
        SCOPED_TRACE(box);
        gone->setNumber(QLatin1String(box), D(value));
        // The second round shows that a refused update does not make the typed figure the held
        // one: the same question and the same refusal come again.
        for (int round = 0; round < 2; ++round) {
            responder.clear();
            responder.push(msg::Answer::Yes);
            if (QLatin1String(box) == QLatin1String("crdays")) gone->creditDaysLeft();
            else gone->rateLeft();
            ASSERT_EQ(responder.shown().size(), 2) << round;
            EXPECT_EQ(responder.shown().at(0).text, QLatin1String(question)) << round;
            EXPECT_EQ(responder.shown().at(1).text, deleted) << round;
        }
    }
    // The refused update must not bring the deleted party back as a new row.
    EXPECT_EQ(one("select count(*) from mas where id = 10"), QStringLiteral("0"));
}

// Typed into the bill line: each number box takes no more digits than its column holds, and
// the bill amount and credit days take no minus sign.
TEST_F(MemoLinesTest, NumberBoxesTakeTheirColumnsDigits)
{
    auto s = line<drshowprdaddbill>();
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"bnamt", "999999999999999", "999999999999"}, {"crdays", "999999999999999", "99999"},
        {"irate", "999999999999999", "999999"},       {"discper", "999999999999999", "999999"},
        {"bnamt", "-500", "500"},                     {"crdays", "-5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        txt* b = s->box(QLatin1String(c.box));
        ASSERT_TRUE(b);
        b->setFocus();
        b->selectAll();
        // Selecting and deleting first removes what the box already shows, such as the party's 30
        // days, which would otherwise use up some of the digits allowed.
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QLatin1String(c.typed));
        // Only the whole part is compared, as a box may add decimals to what was typed.
        EXPECT_EQ(b->text().trimmed().section(u'.', 0, 0), QLatin1String(c.shown));
    }
}

TEST_F(MemoLinesTest, CombinedPartDatesAndSaveChecks)
{
    auto s = line<drshowprdadd>();
    s->setDate(P(0, "recdate"), QDate(2024, 5, 10));
    txt* second = s->box(P(1, "recdate"));
    s->setDate(P(1, "recdate"), QDate(2024, 5, 9));
    EXPECT_EQ(second->refusal(), QStringLiteral("Second Part Receive date must be higher from first part date"));
    // The same day is accepted: with part 1 on 10 May, 9 May is refused and 10 May passes,
    // although the message speaks of a higher date.
    s->setDate(P(1, "recdate"), QDate(2024, 5, 10));
    EXPECT_TRUE(second->refusal().isEmpty());
    s->setDate(P(2, "recdate"), QDate(2024, 5, 1));
    EXPECT_EQ(s->box(P(2, "recdate"))->refusal(), QStringLiteral("Third Part Receive date must be higher from Second part date"));

    // A fresh screen, as the first one holds part dates. The bill date is blanked so that the last
    // step can reach its check. Part 1 needs a date even with no amount; part 2 needs one once it
    // has an amount, here 500; the untouched part 3 is not asked about.
    auto c = line<drshowprdadd>();
    c->setDate(QStringLiteral("bndt"), {});
    refusesInOrder(c.get(), {
        {[] {}, "Receipt date blank not allowed"},
        {[&] { c->setDate(P(0, "recdate"), QDate(2024, 5, 10)); c->setNumber(P(1, "recamt"), D("500")); }, "Receipt date blank not allowed"},
        {[&] { c->setDate(P(1, "recdate"), QDate(2024, 5, 12)); }, "Bill No. Blank Not Allowed"},
        {[&] { c->setText(QStringLiteral("bn"), QStringLiteral("B1")); }, "Bill Date Blank Not Allowed"},
    });
    // A bill amount of 0 is accepted.
    c->setDate(QStringLiteral("bndt"), QDate(2024, 4, 1));
    EXPECT_TRUE(c->save());
}

TEST_F(MemoLinesTest, BillLineShowsItsInterestAndKeepsWhatItDoesNotWrite)
{
    ok("insert into tslsh (uid, id_mas, bn, date, netamt, lstamt) values (1, 10, 'B5', '20240426', 10000, 0)");
    auto s = line<drshowprdaddbill>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Item Modification Window (Only Bills)"));
    s->setText(QStringLiteral("bn"), QStringLiteral("B5"));
    s->setDate(QStringLiteral("bndt"), QDate(2024, 4, 27));
    s->billLookup();
    EXPECT_TRUE(s->number(QStringLiteral("bnamt")).isZero());   // a day off: not found
    EXPECT_EQ(s->whole(QStringLiteral("crdays")), 30);           // the master values still taken
    // Unlike the combined line, which accepts a bill amount of 0, this line refuses it.
    refusesInOrder(s.get(), {{[] {}, "Bill Amount Zero Not Allowed"}});
    s->setDate(QStringLiteral("bndt"), QDate(2024, 4, 26));
    // With the day corrected to the bill's own, Return in the date box repeats the look-up, and
    // this time it finds the amount.
    QTest::keyClick(s->box(QStringLiteral("bndt")), Qt::Key_Return);
    EXPECT_EQ(s->number(QStringLiteral("bnamt")), D("10000"));
    s->setNumber(QStringLiteral("discper"), D("2"));
    s->setNumber(QStringLiteral("interest"), D("90"));
    s->recalc();
    EXPECT_EQ(s->number(QStringLiteral("discr")), D("200"));
    // Due on 26 May, the bill is 20 days late on 15 June. Interest runs on the amount less
    // discount: (10000 - 200) x 18 % x 20 / 365 = 96.66. The label only proposes that figure; the
    // typed 90 stays in its box and is what gets saved.
    EXPECT_EQ(s->captionLabel(QStringLiteral("lblinterest"))->text(), QStringLiteral("Interest : ") + QStringLiteral("       96.66"));
    EXPECT_EQ(s->number(QStringLiteral("interest")), D("90"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(one("select concat_ws('|', enttype, bn, bndt, bnamt, crdays, irate, discper, discr, interest) from tdrnl"),
              QStringLiteral("1|B5|20240426|10000.00|30|18.00|2.00|200.000|90.00"));

    // Edited, the columns it does not write keep theirs.
    ok("insert into tdrnl (euid, uid, enttype, bn, bndt, bnamt, crdays, lstamt, max_damt, fcode, avgdays, id_mas) values "
       "(9, 1, 1, 'B6', '20240501', 5000, 30, 5, 7, 'FX', 3, 10)");
    auto e = line<drshowprdaddbill>(9);
    EXPECT_EQ(e->text(QStringLiteral("bn")), QStringLiteral("B6"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(one("select concat_ws('|', lstamt, max_damt, fcode, avgdays) from tdrnl where euid = 9"), QStringLiteral("5.00|7.00|FX|3.00"));
    EXPECT_EQ(e->result(), QDialog::Accepted);   // edit mode closes after its save
}

// No bill and no credit days enter here: the days run from the receipt itself to 15 June.
TEST_F(MemoLinesTest, ReceiptLineCountsItsDaysToTheMemo)
{
    auto s = line<drshowprdaddrec>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Item Modification Window ( Only Received)"));
    EXPECT_EQ(s->captionLabel(QStringLiteral("lblint"))->text(), QStringLiteral("Int. :"));
    refusesInOrder(s.get(), {
        {[] {}, "Received Amount Zero not allowed"},
        {[&] { s->setNumber(QStringLiteral("recamt1"), D("4000")); }, "Received Date Blank Not Allowed"},
    });
    s->setDate(QStringLiteral("recdate1"), QDate(2024, 5, 26));
    // A typed day count does not last: recalc overwrites the 3 with the 20 days from 26 May to 15
    // June. Interest is then 4000 x 18 % x 20 / 365 = 39.45.
    s->setNumber(QStringLiteral("latedays1"), D("3"));
    s->recalc();
    EXPECT_EQ(s->whole(QStringLiteral("latedays1")), 20);
    EXPECT_EQ(s->captionLabel(QStringLiteral("lblint"))->text(), QStringLiteral("Int. : ") + QStringLiteral("       39.45"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(one("select concat_ws('|', enttype, bn, bnamt, recamt1, recdate1, latedays1, irate, lstamt, max_damt, fcode, avgdays) from tdrnl"),
              QStringLiteral("2||0.00|4000.00|20240526|20|18.00|0.00|0.00||0.00"));
}

// Either description line is enough: desb alone passes here, desa alone further down. The amount
// is stored in short as well as in amt.
TEST_F(MemoLinesTest, PlainLineAndTheItemLimit)
{
    ok("insert into tdrnl (uid, enttype, desa, amt, id_mas) values (1, 0, 'FIRST', 10, 10), (1, 0, 'SECOND', 20, 10)");
    // The two lines were written behind the entry's back, after it was loaded; the rebuild brings
    // its grid up to date before the limit comes into play.
    entry->rebuildLineGrid();
    // With a limit of 3 and two lines stored, the next save fills the memo: the user is told so
    // and the screen closes, although it was opened for new lines.
    auto s = line<drshowprdadd_desa>(-9, 3);
    refusesInOrder(s.get(), {{[] {}, "Description Blank Not Allowed"}, {[&] { s->setText(QStringLiteral("desb"), QStringLiteral("FREIGHT")); }, "Amount Zero Not Allowed"}});
    s->setNumber(QStringLiteral("amt"), D("150.50"));
    responder.clear();
    ASSERT_TRUE(s->save());
    EXPECT_EQ(one("select concat_ws('|', enttype, desa, desb, short, amt, interest) from tdrnl order by euid desc limit 1"),
              QStringLiteral("0||FREIGHT|150.50|150.50|0.00"));
    EXPECT_EQ(lastShown(), QStringLiteral("Invoice Item Limit is Over"));
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("ZAV::Info"));
    EXPECT_EQ(s->result(), QDialog::Accepted);
    EXPECT_EQ(entry->lineCount(), 3);
    // The net amount is rounded to a whole figure: 10 + 20 + 150.50 = 180.50 becomes 181.00.
    EXPECT_EQ(one("select concat(netamt) from tdrnh where uid = 1"), QStringLiteral("181.00"));

    // Without a limit the screen stays for the next line.
    auto more = line<drshowprdadd_desa>();
    more->setText(QStringLiteral("desa"), QStringLiteral("CHARGES"));
    more->setNumber(QStringLiteral("amt"), D("5"));
    ASSERT_TRUE(more->save());
    EXPECT_NE(more->result(), QDialog::Accepted);
    EXPECT_TRUE(more->text(QStringLiteral("desa")).isEmpty());
}

TEST_F(MemoLinesTest, RefusedInsertLeavesNoLineAndTheTotalsAsBefore)
{
    ok("insert into tdrnl (uid, enttype, desa, amt, id_mas) values (1, 0, 'FIRST', 10, 10)");
    auto s = line<drshowprdadd_desa>();
    s->setText(QStringLiteral("desa"), QStringLiteral("FIRST"));
    s->setNumber(QStringLiteral("amt"), D("1"));
    // A good save comes first, so the header holds a real total to compare with after the refused
    // one.
    ASSERT_TRUE(s->save());
    const QString amt = one("select concat(amt) from tdrnh where uid = 1");
    // Makes the server itself refuse the next insert, after the screen's own checks have passed,
    // which is the failure this test needs.
    ok("CREATE TRIGGER refuse_it BEFORE INSERT ON tdrnl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'line refused'");
    s->setText(QStringLiteral("desa"), QStringLiteral("LOST?"));
    s->setNumber(QStringLiteral("amt"), D("99"));
    responder.clear();
    EXPECT_FALSE(s->save());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Server Error"));
    EXPECT_EQ(one("select count(*) from tdrnl"), QStringLiteral("2"));
    EXPECT_EQ(one("select concat(amt) from tdrnh where uid = 1"), amt);
    // The typed line stays in the boxes after the failure, unlike after a good save, which clears
    // them, so the user can try again without retyping.
    EXPECT_EQ(s->text(QStringLiteral("desa")), QStringLiteral("LOST?"));
    EXPECT_EQ(s->number(QStringLiteral("amt")), D("99"));
}
