// Dispatch messages of a sales invoice: their texts, the queueing from the list in one
// transaction, and the queue screen sending them to a local gateway.
#include "invlistfixture.h"

#include "dispatchsms.h"
#include "handover.h"
#include "http.h"
#include "httpstub.h"
#include "installcfg.h"
#include "invshow.h"
#include "mygrid.h"
#include "resultset.h"
#include "registry.h"
#include "screens.h"
#include "smssentlog.h"
#include "stepping.h"
#include "storedfunctions.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Input for the message texts. The blanks round the bill number are there to be trimmed, and the
// quality and transporter are longer than some texts allow, so the expected strings show the cuts:
// "COTTON SAREE PRINTED" comes out as "COTTON SAREE" and, in the party's text, "ABC ROADWAYS" as
// "ABC ROADWA".
DispatchFacts facts()
{
    DispatchFacts f;
    f.bn = QStringLiteral(" 11 ");
    f.netamt = Decimal::fromString(u"19152.50");
    f.nobales = Decimal(3);
    f.quality = QStringLiteral("COTTON SAREE PRINTED");
    f.grno = QStringLiteral("LR55");
    f.grdt = QStringLiteral("20240405");
    f.transporter = QStringLiteral("ABC ROADWAYS");
    f.partyName = QStringLiteral("RAM TRADERS");
    f.partyCity = QStringLiteral("AHMEDABAD");
    f.company = QStringLiteral("SHREE TEXTILES");
    return f;
}

TEST(DispatchSms, Texts)
{
    DispatchFacts f = facts();
    EXPECT_EQ(partyDispatchMessage(f, false),
              QStringLiteral("InvNo.11 of Rs.19152.50 Qlt:COTTON SAREE, Bales 3 Dispached with Lr.LR55 Dt.05/04/24 "
                             "Through:ABC ROADWA, From.SHREE TEXTILES"));
    // The agent's text names the party and city, and keeps the transporter whole where the party's
    // text cuts it to ten letters.
    EXPECT_EQ(agentDispatchMessage(f, false),
              QStringLiteral("BN.11 of Rs.19152.50 of RAM TRADERS AHMEDABAD Qlt:COTTON SAREE, Bales 3,Lr.LR55 Dt.05/04/24 "
                             "TPT:ABC ROADWAYS :SHREE TEXTILES"));
    // With the flag true the labels are followed by a blank, the amount is rounded to whole rupees
    // (19152.50 gives 19153), the date has a four-digit year and the company name is left out.
    EXPECT_TRUE(partyDispatchMessage(f, true).startsWith(QStringLiteral("InvNo. 11 of Rs. 19153 Qlt: ")));
    EXPECT_TRUE(partyDispatchMessage(f, true).contains(QStringLiteral(" Dispached with Lr. LR55 Dt. 05/04/2024 Through: ")));
    EXPECT_FALSE(partyDispatchMessage(f, true).contains(QStringLiteral("SHREE TEXTILES")));
    // An empty date and 19900101 both count as no date, and the " Dt." label must then go with it.
    // The party's text is tried in one format and the agent's in the other.
    for (const char* none : {"", "19900101"}) {
        f.grdt = QLatin1String(none);
        EXPECT_FALSE(partyDispatchMessage(f, false).contains(QStringLiteral(" Dt."))) << none;
        EXPECT_FALSE(agentDispatchMessage(f, true).contains(QStringLiteral(" Dt."))) << none;
    }
    // A 150-digit number overfills either format. The text with the flag false is cut to exactly
    // 140 characters, the other is left at its full length.
    f.grno = QString(150, u'9');
    EXPECT_EQ(partyDispatchMessage(f, false).size(), 140);
    EXPECT_GT(partyDispatchMessage(f, true).size(), 140);

    // A code gets the short format when it stands in the comma-separated list, whatever its case
    // and the blanks round the entries: ZAV02 matches " zav01 , zav02 ". An empty list matches no
    // code.
    struct Code { const char* code; const char* list; bool shortFormat; } codes[] = {
        {"ZAV01", "ZAV01,ZAV02", true}, {"ZAV02", " zav01 , zav02 ", true}, {"ZAV03", "ZAV01,ZAV02", false},
        {"ZAV01", "", false},
    };
    for (const Code& c : codes)
        EXPECT_EQ(shortSmsFormat(QLatin1String(c.code), QLatin1String(c.list)), c.shortFormat) << c.code << " in " << c.list;
    // Keeps the digits and drops the plus sign, blank and dash. Text without a digit gives zero,
    // the same value an account without a number has in its column.
    EXPECT_EQ(smsNumberOf(QStringLiteral("+91 98000-00001")).toString(0), QStringLiteral("919800000001"));
    EXPECT_TRUE(smsNumberOf(QStringLiteral("none")).isZero());
}

class DispatchSmsList : public InvListTest {
protected:
    void SetUp() override
    {
        InvListTest::SetUp();
        ctx().compname = QStringLiteral("SHREE TEXTILES");
        emptyTables({"mbook", "mas", "magt", "mtpt", "tslsh", "tslsl", "tsmslog", "mprd", "mstcat"});
        // A run that stopped halfway may have left this trigger in the database, where it would
        // refuse the third queued row in the other tests.
        ok("drop trigger if exists refuse_third_sms");
        ok("insert into mbook (id, book, name, type, bktype) values (3, 'SL', 'SALES BOOK', 'S', 1)");
        // The party has two numbers and the agent one, its second being 0. One press therefore
        // queues three rows, two with the party's text and one with the agent's.
        ok("insert into mas (id, name, city, smsno, smsno2) values (7, 'RAM TRADERS', 'AHMEDABAD', 9800000001, 9800000002)");
        ok("insert into magt (id, name, smsno, smsno2) values (2, 'RAMESH', 9800000003, 0)");
        ok("insert into mtpt (id, name) values (4, 'ABC ROADWAYS')");
        ok("insert into mprd (id, name) values (1, 'COTTON SAREE')");
        ok("insert into mstcat (id, name) values (1, 'GST 5%')");
        ok("insert into tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas, id_magt, id_mtpt, netamt, nobales, grno, grdt) "
           "values (1, '20240405', '11', 3, 1, 7, 2, 4, 19152.50, 3, 'LR55', '20240405')");
        ok("insert into tslsl (uid, id_mprd, id_mstcat, pcs) values (1, 1, 1, 5)");
        // The code must not be empty, or resendSms refuses before it queues anything. The test of
        // that refusal empties it itself.
        setSetting(QStringLiteral("COMPSMSCD"), SettingValue::text(QStringLiteral("ZAV01")));
        // The queue screen is tried on its own below.
        registerScreen(QStringLiteral("forms\\util\\smssentlog"), [this]() -> std::unique_ptr<QDialog> {
            ++queueScreens;
            return nullptr;
        });
    }
    void TearDown() override
    {
        // The registered factory holds a pointer to this fixture, so it has to go before the
        // fixture does. The setting is emptied too, since it is stored outside the fixture.
        clearScreens();
        setSetting(QStringLiteral("COMPSMSCD"), SettingValue::text(QString()));
        DbTest::TearDown();
    }
    std::unique_ptr<invshow> open() { return InvListTest::open("SLI", 3, QString()); }
    // Gives the queued numbers in the order they were inserted. A failed query also ends in an
    // empty list, so the check on the query's result is what keeps an isEmpty() test from passing
    // by mistake. Result set rows count from 1.
    QStringList queued()
    {
        EXPECT_EQ(db()->query(QStringLiteral("select smsno, longmsg, datetime from tsmslog order by smsid"), QStringLiteral("q")), 1);
        QStringList out;
        ResultSet* rs = local::find(QStringLiteral("q"));
        for (int r = 1; rs && r <= rs->rowCount(); ++r) {
            rs->go(r);
            out << rs->num(QStringLiteral("smsno")).toString(0);
        }
        return out;
    }
    int queueScreens = 0;
};

TEST_F(DispatchSmsList, QueuesPartyAndAgentNumbersInOnePress)
{
    auto s = open();
    ASSERT_TRUE(s->btnResendSms->isEnabled());
    EXPECT_TRUE(s->resendSms());
    EXPECT_EQ(queued(), (QStringList{"9800000001", "9800000002", "9800000003"}));
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Process Complete, Press Ok to Open Next Screen")});
    EXPECT_EQ(queueScreens, 1);
    // The rows of one press share one timestamp, so counting distinct values gives 1 for three
    // rows.
    EXPECT_EQ(db()->scalar(QStringLiteral("select count(distinct datetime) from tsmslog")).toInt(), 1);
    EXPECT_EQ(db()->scalar(QStringLiteral("select longmsg from tsmslog where smsno = 9800000002")).toString(),
              QStringLiteral("InvNo.11 of Rs.19152.50 Qlt:COTTON SAREE, Bales 3 Dispached with Lr.LR55 Dt.05/04/24 "
                             "Through:ABC ROADWA, From.SHREE TEXTILES"));
    EXPECT_TRUE(db()->scalar(QStringLiteral("select longmsg from tsmslog where smsno = 9800000003")).toString()
                    .startsWith(QStringLiteral("BN.11 of Rs.19152.50 of RAM TRADERS AHMEDABAD")));

    // Every press queues again; a party that wants no messages gets none, its agent still does.
    ok("update mas set ig_sms = 1 where id = 7");
    // The list is read again so that the press works with the party's changed ig_sms flag. The
    // second press adds just the agent's row, making four in the queue.
    s->valfill();
    EXPECT_TRUE(s->resendSms());
    EXPECT_EQ(queued(), (QStringList{"9800000001", "9800000002", "9800000003", "9800000003"}));
    s->valfill();
    // The stub screen sends nothing, so the agent's rows have no message id yet and the list calls
    // them pending.
    EXPECT_EQ(s->text("agentsms"), QStringLiteral("Agent.SMS:Report Pending"));
}

TEST_F(DispatchSmsList, RefusalsKeepNoRowOfThePress)
{
    auto s = open();
    // Emptied after the list is open, which shows that the code is looked up at the press and not
    // kept from loading.
    setSetting(QStringLiteral("COMPSMSCD"), SettingValue::text(QString()));
    EXPECT_FALSE(s->resendSms());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Your SMS Authorization Code is Empty,\r Please Check your SMS Code or "
                                                           "Purchase A SMS Code")});
    EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("ZAV:Error"));
    EXPECT_TRUE(queued().isEmpty());

    setSetting(QStringLiteral("COMPSMSCD"), SettingValue::text(QStringLiteral("ZAV01")));
    // Lets two rows in and refuses the third, so the press fails with work already done. The empty
    // queue afterwards proves that the first two inserts were rolled back, and the screen count
    // that the queue screen stays shut.
    ok("create trigger refuse_third_sms before insert on tsmslog for each row "
       "begin if (select count(*) from tsmslog) >= 2 then signal sqlstate '45000' set message_text = 'full'; end if; end");
    responder.clear();
    EXPECT_FALSE(s->resendSms());
    EXPECT_EQ(responder.texts(), (QStringList{QStringLiteral("Error Generating SMS Log"), QStringLiteral("Error in SMS Sending")}));
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_EQ(queueScreens, 0);
    ok("drop trigger refuse_third_sms");
}

TEST_F(DispatchSmsList, QueueScreenSendsAndStoresTheIds)
{
    HttpStub stub;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("services.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[sms]\nservice=%1\n").arg(stub.base()).toUtf8());
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The path must be in the environment before reload() reads the settings, and the file closed
    // before that so its text is on disk.
    qputenv("ZAV_SERVICES_FILE", path.toLocal8Bit());
    installcfg::reload();
    http::setTimeoutCap(1500);

    // An empty msgid and xExRR both mean still to be sent, while ID-OLD marks a sent row. That
    // leaves three of the four rows in the grid.
    ok("insert into tsmslog (id_mbook, uid, smstype, smsno, longmsg, datetime, msgid) values "
       "(3, 1, 1, 9800000002, 'two', '20240405100000', ''), (3, 1, 1, 9800000001, 'one', '20240405100000', 'xExRR'), "
       "(3, 1, 1, 9800000009, 'sent', '20240401100000', 'ID-OLD'), (3, 1, 1, 9800000003, 'three', '20240406100000', '')");
    stub.push(200, "ID-1");
    stub.push(200, "ID-2");
    for (int i = 0; i < 4; ++i) stub.pushDrop();   // no reply on any try: the gateway's error
    smssentlog screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("SMS PENDING TO SEND"));
    EXPECT_EQ(screen.grid()->model()->rowCount(), 3);
    // Returns the number of messages the gateway accepted. 9800000001 goes first although it was
    // inserted second, so it gets ID-1 and 9800000002 gets ID-2. The unanswered one is stored as
    // xExRR, which keeps it pending for another attempt.
    EXPECT_EQ(screen.sendToMobiles(), 2);
    EXPECT_EQ(db()->scalar(QStringLiteral("select group_concat(concat(smsno, '=', msgid) order by smsid) from tsmslog")).toString(),
              QStringLiteral("9800000002=ID-2,9800000001=ID-1,9800000009=ID-OLD,9800000003=xExRR"));
    EXPECT_EQ(screen.grid()->model()->rowCount(), 1);   // the failed one stays pending

    // These settings belong to the process and would reach later tests. The variable is removed
    // before reload(), which would otherwise read the temporary file again.
    http::setTimeoutCap(0);
    qunsetenv("ZAV_SERVICES_FILE");
    installcfg::reload();
}

} // namespace
