// The SMS gateway client and the test mail against a local HTTP server.
#include "registry.h"
#include "sms.h"
#include "webfixture.h"
#include <QRegularExpression>

// Puts six accounts into the config file, all addressed to the local server. A test picks one by
// setting COMPSMSCD to the part of the section name after "sms-".
class Sms : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        clearSettings();
        // The one arg() call fills every %1 with the server's address. The password of PAGE0001
        // holds a blank and an ampersand, which would break the query if they went out unencoded.
        writeConfig(QStringLiteral(
                        "[sms-GRP00001]\nkind=GROUP_SEND\naddress=%1\nkey=0123456789abcdef0123456789abcdef\nsender=ZAVTXT\n"
                        "[sms-GRP00002]\nkind=GROUP_SEND\naddress=%1\nkey=0123456789abcdef0123456789abcdef\nsender=ZAVTWO\n"
                        "[sms-PAGE0001]\nkind=SEND_PAGE\naddress=%1\nname=9800000001\npassword=pa ss&1\nsender=ZAVPGE\n"
                        "[sms-CAMP0001]\nkind=CAMPAIGN_API\naddress=%1\nname=camp\npassword=cp\nkey=0123456789ABCD\ncampaign=77\nsender=ZAVCMP\n"
                        "[sms-JSP00001]\nkind=SEND_JSP\naddress=%1\nname=jsp\npassword=jp\nsender=ZAVJSP\n"
                        "[sms-OWN00001]\nkind=OWN_API\naddress=%1\nname=own\npassword=op\nsender=ZAVOWN\n")
                        .arg(stub.base()));
    }
    void TearDown() override
    {
        // Takes the chosen account code out of memory, so that it does not carry over into tests
        // of other fixtures.
        clearSettings();
        WebTest::TearDown();
    }
    void useCode(const QString& code) { setSetting(QStringLiteral("COMPSMSCD"), SettingValue::text(code)); }
    // The query keys of a request, in order.
    static QStringList keys(const HttpStub::Seen& s)
    {
        // The raw query is split before any decoding, so an ampersand of the message that was not
        // encoded would show up as an extra key.
        QStringList out;
        for (const QByteArray& kv : s.query.split('&')) out << QString::fromLatin1(kv.left(kv.indexOf('=')));
        return out;
    }
    // The outer blanks show which kinds trim the text; the ampersand, "#" and "%" show whether it
    // is encoded.
    const QString message = QStringLiteral("  Bill 12 & 13 #due, 50% off  ");
};

TEST_F(Sms, EveryKindOfAccountSendsItsRequest)
{
    // NOACCT01 has no section in the config, so its message goes to /zavsms/index.php instead. The
    // flag trimmed marks the kinds that cut the outer blanks off the message.
    struct Case {
        const char* code;
        const char* method;
        const char* path;
        QStringList keys;
        const char* messageKey;
        bool trimmed;
    } cases[] = {
        {"GRP00001", "GET", "/rest/services/sendSMS/sendGroupSms",
         {"AUTH_KEY", "message", "senderId", "routeId", "mobileNos", "smsContentType"}, "message", true},
        {"PAGE0001", "POST", "/sendsms.aspx", {"mobile", "pass", "senderid", "to", "msg"}, "msg", false},
        {"CAMP0001", "GET", "/app/smsapi/index.php",
         {"username", "password", "key", "campaign", "routeid", "type", "msg", "senderid", "contacts", "time"}, "msg", true},
        {"JSP00001", "GET", "/sendsms.jsp", {"user", "password", "senderid", "mobiles", "sms"}, "sms", false},
        {"OWN00001", "POST", "/api/sendmsg.php", {"user", "pass", "sender", "phone", "text", "priority", "stype"}, "text", false},
        {"NOACCT01", "POST", "/zavsms/index.php", {"tokan", "smsno", "msg", "zavusr"}, "msg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        stub.seen.clear();
        useCode(QString::fromLatin1(c.code));
        stub.push(200, QByteArray("ID-") + c.code);
        // The product is 9876543210, which does not fit in 32 bits, so the number must pass
        // through without being cut.
        EXPECT_EQ(sendsms(Decimal(987654321) * 10, message), QStringLiteral("ID-") + QString::fromLatin1(c.code));
        ASSERT_EQ(stub.seen.size(), 1);
        const auto& s = stub.seen[0];
        EXPECT_EQ(s.method, c.method);
        EXPECT_EQ(s.path, c.path);
        EXPECT_EQ(keys(s), c.keys);
        // The POST kinds also carry their values in the query and leave the body empty.
        EXPECT_TRUE(s.body.isEmpty());
        // The whole message arrives as one value, "&" and "#" included.
        EXPECT_EQ(s.param(QString::fromLatin1(c.messageKey)), c.trimmed ? message.trimmed() : message);
        // Looks at the query before decoding: a raw blank would end the address in the request
        // line, and a raw "#" would cut off all that follows it.
        EXPECT_FALSE(s.query.contains(' '));
        EXPECT_FALSE(s.query.contains('#'));
    }
}

TEST_F(Sms, GroupSendValuesAndBlanksAsPercent20)
{
    useCode(QStringLiteral("GRP00001"));
    sendsms(9876543210LL, QStringLiteral("a b"));
    ASSERT_EQ(stub.seen.size(), 1);
    // Fixes the order of the keys and the form of a blank, which is %20 and not "+".
    EXPECT_EQ(stub.seen[0].query, "AUTH_KEY=0123456789abcdef0123456789abcdef&message=a%20b&senderId=ZAVTXT&routeId=1"
                                  "&mobileNos=9876543210&smsContentType=english");
}

TEST_F(Sms, SharedAccountDiffersOnlyInSender)
{
    useCode(QStringLiteral("GRP00001"));
    sendsms(9876543210LL, QStringLiteral("x"));
    useCode(QStringLiteral("GRP00002"));
    sendsms(9876543210LL, QStringLiteral("x"));
    ASSERT_EQ(stub.seen.size(), 2);
    // Once the one sender is replaced by the other the queries must be equal, so the sender is
    // their only difference.
    EXPECT_EQ(QString::fromLatin1(stub.seen[0].query).replace(QStringLiteral("ZAVTXT"), QStringLiteral("ZAVTWO")),
              QString::fromLatin1(stub.seen[1].query));
}

TEST_F(Sms, CampaignTimeAndPasswordAreEncoded)
{
    useCode(QStringLiteral("PAGE0001"));
    sendsms(9876543210LL, QStringLiteral("x"));
    useCode(QStringLiteral("CAMP0001"));
    sendsms(9876543210LL, QStringLiteral("x"));
    ASSERT_EQ(stub.seen.size(), 2);
    // The raw query must hold the encoded password, and the next check decodes it back to the
    // configured one.
    EXPECT_TRUE(stub.seen[0].query.contains("pass=pa%20ss%261"));
    EXPECT_EQ(stub.seen[0].param(QStringLiteral("pass")), QStringLiteral("pa ss&1"));
    // The clock moves on, so only the shape is checked: date, blank, hours and minutes, without
    // seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                    .match(stub.seen[1].param(QStringLiteral("time"))).hasMatch());
}

TEST_F(Sms, MakersServiceGetsTokenAndScrambledCode)
{
    // None of these codes has an account section. They are eight, seven and no characters long, so
    // the scrambled code is tried at different lengths.
    for (const QString& code : {QStringLiteral("ZAV12345"), QStringLiteral("ZAV1234"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        stub.seen.clear();
        useCode(code);
        sendsms(9876543210LL, QStringLiteral("hello"));
        ASSERT_EQ(stub.seen.size(), 1);
        const auto& s = stub.seen[0];
        EXPECT_EQ(s.path, "/zavsms/index.php");
        const QString tok = s.param(QStringLiteral("tokan"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(tok).hasMatch()) << tok.toStdString();
        const QString enc = s.param(QStringLiteral("zavusr"));
        // The result is always 24 characters longer than the code: 32 for eight, 31 for seven and
        // 24 for an empty one.
        EXPECT_EQ(enc.size(), 24 + code.size());
        // Checks only that each character occurs somewhere, not its place or order.
        for (QChar ch : code) EXPECT_TRUE(enc.contains(ch));
    }
    // The token must differ from call to call, so above only its form could be compared.
    EXPECT_NE(GenerateTokan(), GenerateTokan());
    EXPECT_EQ(RandGenHex().size(), 4);
}

TEST_F(Sms, FirstClientFailingSecondAnswers)
{
    useCode(QStringLiteral("PAGE0001"));
    // The first request gets no answer, so the reply queued next belongs to the second try. That
    // one goes out as GET even though the account's kind uses POST, with an unchanged query.
    stub.pushHang();
    stub.push(200, "SECOND");
    EXPECT_EQ(sendsms(9876543210LL, QStringLiteral("x")), QStringLiteral("SECOND"));
    ASSERT_EQ(stub.seen.size(), 2);
    EXPECT_EQ(stub.seen.first().method, "POST");
    EXPECT_EQ(stub.seen.last().method, "GET");
    EXPECT_EQ(stub.seen.last().query, stub.seen.first().query);
}

TEST_F(Sms, BothTriesTimingOutGiveError)
{
    useCode(QStringLiteral("JSP00001"));
    stub.pushHang();
    stub.pushHang();
    EXPECT_EQ(sendsms(9876543210LL, QStringLiteral("x")), QStringLiteral("ERROR"));
    // Exactly two requests: after the second timeout there is no third try.
    EXPECT_EQ(stub.seen.size(), 2);
    // The caller learns of the failure from the returned text alone; no message is shown.
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(Sms, NoNumberNoAddressNoRequest)
{
    useCode(QStringLiteral("GRP00001"));
    EXPECT_EQ(sendsms(Decimal(0), QStringLiteral("x")), QStringLiteral("ERROR"));
    // A number with a fraction is refused just like zero.
    EXPECT_EQ(sendsms(Decimal::fromString(QStringLiteral("98.5")), QStringLiteral("x")), QStringLiteral("ERROR"));
    // With the config emptied and made readable by the group, even a good number must end in ERROR
    // without a request.
    writeConfig(QString(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(sendsms(9876543210LL, QStringLiteral("x")), QStringLiteral("ERROR"));
    EXPECT_TRUE(stub.seen.isEmpty());
}

TEST_F(Sms, TestMailPostsItsFixedQuery)
{
    stub.push(200, "MAILED");
    EXPECT_EQ(SendMail(), QStringLiteral("MAILED"));
    ASSERT_EQ(stub.seen.size(), 1);
    EXPECT_EQ(stub.seen[0].method, "POST");
    EXPECT_EQ(stub.seen[0].path, "/zavmail/sendmail.php");
    // The single quotes are part of the values and arrive as %27; the colon and backslashes of the
    // file path are encoded too.
    EXPECT_EQ(stub.seen[0].query, "to=a%40b.in&frm=c%40d.in&sub=%27test%27&msg=%27test%27&attach=c%3A%5Ctemp%5Ct1.pdf");
}
