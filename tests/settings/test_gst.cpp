// GSTIN checks and the GST tool service requests against a local HTTP server.
#include "context.h"
#include "gsttools.h"
#include "registry.h"
#include "webfixture.h"

// Checks GSTIN validation, period names and the reading of service replies on fixed texts, then
// runs the request functions against a local HTTP stub. For the requests the fixture stores the
// company's code and GSTIN as settings and writes a small JSON file. A request test queues the
// stub's answers first, since they are handed out in order, then calls the function and inspects
// both its result and what the stub recorded. Messages meant for the user end up in the responder.
TEST(Gstin, CaseTable)
{
    // Length comes before the prefix: 99 and 97ABC fail, while 99 followed by thirteen X passes
    // with no further test. For ordinary codes pattern, state and check character must all hold.
    struct Case {
        const char* gstin;
        const char* expected;
    } cases[] = {
        {"24ABCDE9999F1Z2", "OK:GSTIN"},       // Gujarat
        {"27AAPFU0939F1ZV", "OK:GSTIN"},       // Maharashtra
        {"29AAGCB7383J1Z4", "OK:GSTIN"},       // Karnataka
        {"01ABCDE1234F1ZE", "OK:GSTIN"},       // first state code
        {"37BBBBB0000B1ZS", "OK:GSTIN"},       // Andhra Pradesh
        {"38AAACL1234M1ZH", "OK:GSTIN"},       // Ladakh
        {"24ABCDE9999F1Z3", "Wrong GSTIN"},    // wrong check character
        {"27AAPFU0939F1ZW", "Wrong GSTIN"},
        {"24abcde9999f1z2", "Wrong GSTIN"},    // small letters
        {"24ABCDE9999F1z2", "Wrong GSTIN"},    // small z passes the pattern, not the check
        {"39ABCDE9999F1ZR", "Wrong GSTIN"},    // right check character, no such state
        {"44ABCDE9999F1Z2", "Wrong GSTIN"},
        {"00ABCDE9999F1Z2", "Wrong GSTIN"},
        {"2AABCDE9999F1Z2", "Wrong GSTIN"},    // pattern: state code not two digits
        {"24ABCD19999F1Z2", "Wrong GSTIN"},    // digit among the letters
        {"24ABCDE99A9F1Z2", "Wrong GSTIN"},    // letter among the digits
        {"24ABCDE99991F1Z", "Wrong GSTIN"},    // no letter at 12
        {"24ABCDE9999F1Y2", "Wrong GSTIN"},    // no Z at 14
        {"24ABCDE9999F*Z2", "Wrong GSTIN"},    // character outside the alphabet
        {"24ABCDE9999F1Z", "Wrong GSTIN"},     // 14 characters
        {"24ABCDE9999F1Z22", "Wrong GSTIN"},   // 16 characters
        {"99", "Wrong GSTIN"},                 // short, whatever its prefix
        {"97ABC", "Wrong GSTIN"},
        {"", "Wrong GSTIN"},
        {"99XXXXXXXXXXXXX", "OK:GSTIN"},       // special codes above 44 skip the tests
        {"97ABCDE9999F1Z9", "OK:GSTIN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateGstin(QString::fromLatin1(c.gstin)), QString::fromLatin1(c.expected)) << c.gstin;
}

TEST(Gstin, CheckCharacterAndHelpers)
{
    // The argument is the first 14 characters; the result is those in capitals plus the check
    // character. Digits count 0 to 9 and letters 10 to 35, with weights 1 and 2 in turn, and a
    // product adds its quotient and remainder by 36: the Z gives 70, so 1 + 34. The sum is 214,
    // which leaves 34 by 36, and 36 - 34 = 2.
    EXPECT_EQ(CheckErrorPoint(QStringLiteral("24abcde9999f1z")), QStringLiteral("24ABCDE9999F1Z2"));
    EXPECT_TRUE(CheckGstinPattern(QStringLiteral("24ABCDE9999F1z3")));
    // True means that a foreign character was found: the 1 among letters, the a among digits.
    // Small letters still count as letters, so AbC gives false.
    EXPECT_TRUE(CheckAlpha(QStringLiteral("ABC1")));
    EXPECT_FALSE(CheckAlpha(QStringLiteral("AbC")));
    EXPECT_TRUE(CheckNum(QStringLiteral("12a")));
    EXPECT_FALSE(CheckNum(QStringLiteral("0912")));
}

// Months count from April and years from 1 in the list. Month 9 of 2017-2018 is December 2017,
// while month 10 is January and takes the later year, 2018. Year 0 names no entry and is reckoned
// from 2000, so month 12 gives March 2001.
TEST(Gstin, PeriodOfMonthAndYear)
{
    ctx().gstyear = {QStringLiteral("2017-2018"), QStringLiteral("2018-2019")};
    EXPECT_EQ(GstPeriod(1, 1), QStringLiteral("042017"));
    EXPECT_EQ(GstPeriod(9, 1), QStringLiteral("122017"));
    EXPECT_EQ(GstPeriod(10, 1), QStringLiteral("012018"));
    EXPECT_EQ(GstPeriod(12, 0), QStringLiteral("032001"));
    EXPECT_EQ(GstPeriod(3, 2), QStringLiteral("062018"));
}

// After DATA= the legal name is the sixth field and the GSTIN the eighth; the empty seventh keeps
// its place. An error text or too few fields gives Error, and a reply without DATA= comes back
// unchanged.
TEST(Gstin, SearchReplyReading)
{
    GstSearch s = GSTSrchReturn(QStringLiteral("DATA=Proprietorship,01/07/2017,Active,Ghatak 1,Regular,RAM & CO,,24ABCDE9999F1Z2"));
    EXPECT_EQ(s.result, QStringLiteral("OK:#Proprietorship,01/07/2017,Active,Ghatak 1,Regular,RAM & CO,,24ABCDE9999F1Z2"));
    EXPECT_EQ(s.legalname1, QStringLiteral("RAM & CO"));
    EXPECT_EQ(s.gstin1, QStringLiteral("24ABCDE9999F1Z2"));
    EXPECT_EQ(GSTSrchReturn(QStringLiteral("DATA=error: not found")).result, QStringLiteral("Error"));
    EXPECT_EQ(GSTSrchReturn(QStringLiteral("DATA=a,b,c")).result, QStringLiteral("Error"));
    EXPECT_EQ(GSTSrchReturn(QStringLiteral("Service down")).result, QStringLiteral("Service down"));
}

// Thirteen fields are needed. The address joins the fourth and fifth without their carriage
// returns, the status is the thirteenth and not the third, and 05/03/2019 turns into 20190305. An
// empty date becomes eight blanks, which keeps the width. The %2 in a name must survive, as
// chained QString::arg() calls would replace it. In the case with 24=1 the second equals sign cuts
// the data to eleven fields, so it fails.
TEST(Gstin, TaxpayerReplyGivesTheSevenLinesOfDetails)
{
    struct Case {
        const char* reply;
        bool ok;
        const char* details;
    } cases[] = {
        {"DATA=Proprietorship,05/03/2019,Active,12 RING ROAD\r,NEAR GATE,Regular,RAM & CO %2,x,24ABCDE9999F1Z2,RAM TEX,24,395003,Active\r", true,
         "Legal Name:RAM & CO %2\rTrade Name:RAM TEX\rAddress:12 RING ROAD NEAR GATE\rPin Code:395003\rReg.Date:20190305\r"
         "Reg.Type:Regular\rStatus:Active\r"},
        // A further "=" ends the data; fields past the thirteenth are not read.
        {"DATA=P,1/7/2017,A,B,C,R,L,x,G,T,24,1,Y,extra=more", true,
         "Legal Name:L\rTrade Name:T\rAddress:B C\rPin Code:1\rReg.Date:20170701\rReg.Type:R\rStatus:Y\r"},
        {"DATA=P,,A,B,C,R,L,x,G,T,24,1,Y", true, "Legal Name:L\rTrade Name:T\rAddress:B C\rPin Code:1\rReg.Date:        \rReg.Type:R\rStatus:Y\r"},
        {"DATA=P,1/7/2017,A,B,C,R,L,x,G,T,24,1", false, ""},
        {"DATA=P,1/7/2017,A,B,C,R,L,x,G,T,24=1,Y", false, ""},
        {"data=P,1/7/2017,A,B,C,R,L,x,G,T,24,1,Y", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const GstTaxpayer t = parseTaxpayer(QString::fromUtf8(c.reply));
        EXPECT_EQ(t.ok, c.ok) << c.reply;
        if (t.ok) {
            EXPECT_EQ(t.detailsText(), QString::fromUtf8(c.details)) << c.reply;
        }
    }
    EXPECT_EQ(parseTaxpayer(QStringLiteral("DATA=P,1/7/2017,A,B,C,R,L,x,24abcde9999f1z2,T,24,395003\r,Y")).pin, QStringLiteral("395003"));
}

class GstRequests : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        clearSettings();
        // The ampersand, blank and hash would break a form or query if sent unencoded, so this
        // code shows whether each request encodes it properly.
        setSetting(QStringLiteral("ZAVALTID"), SettingValue::text(QStringLiteral("ALT&7 #1")));
        setSetting(QStringLiteral("CGSTIN"), SettingValue::text(QStringLiteral("24ABCDE9999F1Z2")));
        json = dir.filePath(QStringLiteral("ewb 1.json"));
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"billLists\":[]}");
    }
    void TearDown() override
    {
        clearSettings();
        WebTest::TearDown();
    }
    // The parts of a multipart body: name -> (file name, content type, data), in order.
    struct Part {
        QByteArray name, fileName, type, data;
    };
    // Splits the body at the boundary. The piece before the first boundary and the closing dashes
    // do not begin with a line break, so the loop skips them.
    static QList<Part> parts(const HttpStub::Seen& r)
    {
        QList<Part> out;
        const QByteArray ct = r.headers.value("content-type");
        EXPECT_TRUE(ct.startsWith("multipart/form-data; boundary=")) << ct.constData();
        const QByteArray boundary = "--" + ct.mid(ct.indexOf('=') + 1);
        EXPECT_TRUE(r.body.endsWith(boundary + "--\r\n"));
        QList<QByteArray> chunks;
        for (qsizetype at = 0;;) {
            const qsizetype next = r.body.indexOf(boundary, at);
            chunks.append(r.body.mid(at, next < 0 ? -1 : next - at));
            if (next < 0) break;
            at = next + boundary.size();
        }
        for (const QByteArray& chunk : chunks) {
            if (!chunk.startsWith("\r\n")) continue;
            const qsizetype h = chunk.indexOf("\r\n\r\n");
            const QByteArray head = chunk.mid(2, h - 2);
            Part p;
            // Takes the first match, so name must stand before filename in the header: the text
            // name=" also occurs inside filename=". A plain field has no filename and gives an
            // empty one.
            auto attr = [&head](const QByteArray& key) {
                const qsizetype at = head.indexOf(key + "=\"");
                if (at < 0) return QByteArray();
                const qsizetype from = at + key.size() + 2;
                return head.mid(from, head.indexOf('"', from) - from);
            };
            p.name = attr("name");
            p.fileName = attr("filename");
            const qsizetype t = head.indexOf("Content-Type: ");
            if (t >= 0) p.type = head.mid(t + 14);
            // The data starts 4 bytes after h, past the blank line, and drops the line break
            // before the next boundary: size - (h + 4) - 2.
            p.data = chunk.mid(h + 4, chunk.size() - h - 6);
            out.append(p);
        }
        return out;
    }
    QString json;
};

TEST_F(GstRequests, TaxpayerSearchPostsItsForm)
{
    stub.push(200, "DATA=a,b,c,d,e,f,g,h");
    const GstReply r = SearchGSTIN(QStringLiteral("24ABCDE9999F1Z2"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.text, QStringLiteral("DATA=a,b,c,d,e,f,g,h"));
    ASSERT_EQ(stub.seen.size(), 1);
    const auto& s = stub.seen[0];
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.path, "/desktop_searchtaxpayer");
    EXPECT_EQ(s.headers.value("user-agent"), http::kUserAgent);
    const auto p = parts(s);
    ASSERT_EQ(p.size(), 5);
    // Multipart values travel as they are, so the code is expected here without percent encoding.
    const QList<QPair<QByteArray, QByteArray>> want{{"Susername", "ZavGst"}, {"ualt_code", "ALT&7 #1"},
                                                    {"SEARCH_TAXPAYER", "24ABCDE9999F1Z2"}, {"FLAG", "EWB"},
                                                    {"EXPORT", "CSV"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i].name, want[i].first);
        EXPECT_EQ(p[i].data, want[i].second);
    }
}

// The ok flag says that a reply arrived, not that its status was a success; the caller gets the
// body of a 500 as text.
TEST_F(GstRequests, ErrorStatusIsStillAReplyAndNothingIsRetried)
{
    stub.push(500, "Internal trouble");
    const GstReply r = SearchGSTIN(QStringLiteral("24ABCDE9999F1Z2"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, QStringLiteral("Internal trouble"));
    EXPECT_EQ(stub.seen.size(), 1);
}

TEST_F(GstRequests, SearchTimesOutAsAnErrorForTheCaller)
{
    stub.pushHang();
    const GstReply r = SearchGSTIN(QStringLiteral("24ABCDE9999F1Z2"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("in time"))) << r.error.toStdString();
    EXPECT_EQ(stub.seen.size(), 1);
}

// The unanswered POST uses up the first scripted answer, and the GET that follows gets the second.
// Body and query are the same text, with & as %26, blank as %20 and # as %23.
TEST_F(GstRequests, OldSearchSendsUrlEncodedFieldsThenFallsBackToAQuery)
{
    stub.pushHang();
    stub.push(200, "FOUND");
    EXPECT_EQ(SearchGSTIN_old(QStringLiteral("24ABCDE9999F1Z2")), QStringLiteral("FOUND"));
    ASSERT_EQ(stub.seen.size(), 2);
    const auto& first = stub.seen.first();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.path, "/gst_searchtaxpayer");
    EXPECT_EQ(first.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(first.body, "SEARCH_TAXPAYER=24ABCDE9999F1Z2&CALL_PLATFORM=DESKTOP&UCODE=ALT%267%20%231");
    const auto& last = stub.seen.last();
    EXPECT_EQ(last.method, "GET");
    EXPECT_EQ(last.query, "SEARCH_TAXPAYER=24ABCDE9999F1Z2&CALL_PLATFORM=DESKTOP&UCODE=ALT%267%20%231");
    EXPECT_EQ(last.param(QStringLiteral("UCODE")), QStringLiteral("ALT&7 #1"));
}

TEST_F(GstRequests, OldSearchGivesErrorWhenBothTriesFail)
{
    // More drops than the two tries are queued, because the stub answers 200 OK once its script is
    // used up and a further request would then count as found.
    for (int i = 0; i < 6; ++i) stub.pushDrop();
    EXPECT_EQ(SearchGSTIN_old(QStringLiteral("24ABCDE9999F1Z2")), QStringLiteral("ERROR"));
}

TEST_F(GstRequests, EwayJsonUploadCarriesTheFileAndTheCompany)
{
    stub.push(200, "EWB NO 1234");
    EXPECT_EQ(sendEwayJson(json), QStringLiteral("EWB NO 1234"));
    ASSERT_EQ(stub.seen.size(), 1);
    EXPECT_EQ(stub.seen[0].path, "/genrate_ewb_desktop");
    const auto p = parts(stub.seen[0]);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].name, "zavewb_file");
    // The file is sent under its bare name, without the directory.
    EXPECT_EQ(p[0].fileName, "ewb 1.json");
    EXPECT_EQ(p[0].type, "application/json");
    EXPECT_EQ(p[0].data, "{\"billLists\":[]}");
    EXPECT_EQ(p[1].name + "=" + p[1].data, "ualt_code=ALT&7 #1");
    EXPECT_EQ(p[2].name + "=" + p[2].data, "gstin=24ABCDE9999F1Z2");
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST_F(GstRequests, EwayJsonFailureIsShownAndGivesEmpty)
{
    stub.pushHang();
    EXPECT_EQ(sendEwayJson(json), QString());
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].startsWith(QStringLiteral("Internet or Connectivity error\n")));
    EXPECT_EQ(responder.shownOf(QStringLiteral("box"))[0].title, msg::kError);
    EXPECT_EQ(stub.seen.size(), 1);
}

TEST_F(GstRequests, CancelledWaitAbandonsTheUpload)
{
    // The stub stays silent, so the wait can end through the cancelled progress display and not
    // through a reply.
    responder.cancelProgress = true;
    stub.pushHang();
    EXPECT_EQ(sendEwayJson(json), QString());
    EXPECT_EQ(responder.shownOf(QStringLiteral("progress")).size(), 1);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Cancelled")));
}

TEST_F(GstRequests, EwayPrintAndGstr2aFiles)
{
    stub.push(200, "%PDF");
    const GstReply pdf = sendEwayJsonPDF(json);
    ASSERT_TRUE(pdf.ok);
    EXPECT_EQ(pdf.text, QStringLiteral("%PDF"));
    EXPECT_EQ(stub.seen[0].path, "/export_ewb_print");
    auto p = parts(stub.seen[0]);
    ASSERT_EQ(p.size(), 4);
    // The print request sends na in place of the stored code, while the GSTIN still comes from the
    // settings.
    EXPECT_EQ(p[1].name + "=" + p[1].data, "ualt_code=na");
    EXPECT_EQ(p[2].name + "=" + p[2].data, "export_mode=IMAGE");
    EXPECT_EQ(p[3].name + "=" + p[3].data, "gstin=24ABCDE9999F1Z2");

    const QString zip = dir.filePath(QStringLiteral("2a.zip"));
    QFile z(zip);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write("PK\x03\x04");
    // Closing flushes the buffered bytes to disk before the upload reads the file by its path.
    z.close();
    stub.push(200, "READ");
    EXPECT_EQ(sendGst2Afile(zip).text, QStringLiteral("READ"));
    EXPECT_EQ(stub.seen[1].path, "/gst2a/read");
    p = parts(stub.seen[1]);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].name + "=" + p[0].data, "username=u2a");
    EXPECT_EQ(p[1].name, "gst2afile");
    EXPECT_EQ(p[1].fileName, "2a.zip");
    EXPECT_EQ(p[1].type, "application/zip");
    EXPECT_EQ(p[2].name + "=" + p[2].data, "password=p&2a#");
}

TEST_F(GstRequests, MissingFileIsAFailureWithoutARequest)
{
    const GstReply r = sendEwayJsonPDF(dir.filePath(QStringLiteral("none.json")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(stub.seen.isEmpty());
}

// The file gets read permission for others. The search then fails before anything is sent, and the
// recorded refusal must not quote the password held in the file.
TEST_F(GstRequests, ServicesFileOpenToOthersIsNotUsed)
{
    writeConfig({}, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const GstReply r = SearchGSTIN(QStringLiteral("24ABCDE9999F1Z2"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(stub.seen.isEmpty());
    EXPECT_FALSE(installcfg::refusal().isEmpty());
    EXPECT_FALSE(installcfg::refusal().contains(QStringLiteral("p&2a#")));
}
