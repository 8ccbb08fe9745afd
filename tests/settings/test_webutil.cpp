// Web, file and text procedures of the shared library.
#include "context.h"
#include "webutil.h"
#include "webfixture.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <sys/stat.h>
#include <zip.h>

TEST(Texts, UrlEncodeAtEveryLength)
{
    EXPECT_EQ(urlencode(QStringLiteral("a b&c")), QStringLiteral("a%20b%26c"));
    // Letters, digits and the marks "-._~" stay as they are, while the other marks in this text
    // become "%" and two hex digits.
    EXPECT_EQ(urlencode(QStringLiteral("Az09-._~#+=/?%")), QStringLiteral("Az09-._~%23%2B%3D%2F%3F%25"));
    // The rupee sign is three bytes in UTF-8, and each byte is encoded by itself.
    EXPECT_EQ(urlencode(QStringLiteral("₹")), QStringLiteral("%E2%82%B9"));
    // Lengths just below, at and above 512 and one far beyond it, with the growing character last.
    // 511 letters and an ampersand become 511 + 3 = 514 characters, so a cut or an overrun at the
    // end would show.
    for (int len : {511, 512, 513, 2000}) {
        const QString text = QString(len - 1, u'x') + u'&';
        const QString enc = urlencode(text);
        EXPECT_EQ(enc.size(), len + 2) << len;
        EXPECT_TRUE(enc.endsWith(QStringLiteral("x%26"))) << len;
    }
}

TEST(Texts, HtmlDecodeAndCleaning)
{
    EXPECT_EQ(htmlDecode(QStringLiteral("5&#39;6")), QStringLiteral("5'6"));
    EXPECT_EQ(htmlDecode(QStringLiteral("&#65;&#10;B")), QStringLiteral("A\nB"));
    // Text without a complete numeric reference comes back unchanged, loose marks included.
    EXPECT_EQ(htmlDecode(QStringLiteral("no refs; &amp #x")), QStringLiteral("no refs; &amp #x"));
    EXPECT_EQ(htmlDecode(QStringLiteral("plain")), QStringLiteral("plain"));
    // Brackets become blanks, the ampersand becomes "and", the dot goes, and the outer blanks are
    // trimmed. Blanks inside are not joined, which is why two stand on each side of "Fine".
    EXPECT_EQ(rmSpChr(QStringLiteral(" Cotton (Fine) & Co. ")), QStringLiteral("Cotton  Fine  and Co"));
    // The double quote turns into a blank and the single quote stays; the other marks here vanish
    // without leaving a gap.
    EXPECT_EQ(rmSpChr(QStringLiteral("a,b-c/d\"e'f[g]{h}@?#$%^*+<>")), QStringLiteral("abcd e'fgh"));
    EXPECT_EQ(rmSpChrKeepComma(QStringLiteral("a,b.c")), QStringLiteral("a,bc"));
}

using WebUtil = WebTest;

TEST_F(WebUtil, DistanceLookupWithItsKeysAndOneRetry)
{
    stub.push(200, "FROM::380001##TO::395003##KM::265");
    // The second PIN code has blanks around it, and the request below shows that they are cut off
    // first.
    EXPECT_EQ(GetKms(QStringLiteral("380001"), QStringLiteral(" 395003 ")), QStringLiteral("FROM::380001##TO::395003##KM::265"));
    ASSERT_EQ(stub.seen.size(), 1);
    EXPECT_EQ(stub.seen[0].method, "GET");
    EXPECT_EQ(stub.seen[0].target, "/api_get_city_distance_by_pincode?PINCODE_FROM=380001&PINCODE_TO=395003");

    stub.seen.clear();
    // One request without an answer is made good by a second try, whose reply is returned.
    stub.pushHang();
    stub.push(200, "KM::10");
    EXPECT_EQ(GetKms(QStringLiteral("380001"), QStringLiteral("395003")), QStringLiteral("KM::10"));
    EXPECT_EQ(stub.seen.size(), 2);

    stub.seen.clear();
    // With both tries unanswered the caller gets an error text, and no third request follows.
    stub.pushHang();
    stub.pushHang();
    EXPECT_EQ(GetKms(QStringLiteral("380001"), QStringLiteral("395003")), QStringLiteral("Error in loading"));
    EXPECT_EQ(stub.seen.size(), 2);
}

TEST_F(WebUtil, PinCodesMustBeDigits)
{
    // A letter, an extra query key, too few digits and no text at all. The check comes before the
    // request, so the server sees nothing.
    for (const char* pin : {"38000A", "380001&x=1", "3800", ""})
        EXPECT_TRUE(GetKms(QString::fromLatin1(pin), QStringLiteral("395003")).contains(QStringLiteral("ERROR"))) << pin;
    EXPECT_TRUE(stub.seen.isEmpty());
}

TEST_F(WebUtil, DownloadsAndTheirResults)
{
    const QString file = dir.filePath(QStringLiteral("got.zip"));
    // Status 200 with an empty body is not a download: the result gives the status and the empty
    // body, and no file is made.
    stub.push(200, "");
    EXPECT_EQ(GetZipfile(file, stub.base() + QStringLiteral("/f.zip")), QStringLiteral("200 : "));
    EXPECT_FALSE(QFile::exists(file));
    stub.push(200, "PKDATA");
    EXPECT_EQ(GetZipfile(file, stub.base() + QStringLiteral("/f.zip")),
              QStringLiteral("File ") + file + QStringLiteral(" Downloaded.."));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "PKDATA");
    f.close();
    // An error page is no file: nothing written, the status shown.
    for (int status : {404, 500}) {
        stub.push(status, "<html>Not here</html>");
        // Each status gets a file name of its own, because got.zip already exists and could not
        // show that nothing was written.
        const QString other = dir.filePath(QStringLiteral("err%1.zip").arg(status));
        EXPECT_EQ(GetZipfile(other, stub.base() + QStringLiteral("/f.zip")), QStringLiteral("%1 : <html>Not here</html>").arg(status));
        EXPECT_FALSE(QFile::exists(other));
    }

    // A blank address is answered at once, without a request.
    EXPECT_EQ(OpenWebPage(QStringLiteral("  ")), QStringLiteral("No Url Found"));
    stub.push(200, "PAGE");
    EXPECT_EQ(OpenWebPage(stub.base() + QStringLiteral("/p")), QStringLiteral("PAGE"));
    EXPECT_EQ(stub.seen.last().method, "POST");
    EXPECT_TRUE(stub.seen.last().body.isEmpty());

    const QString into = dir.filePath(QStringLiteral("page.txt"));
    // Three dropped connections are queued, so up to three tries would all fail. The result is
    // then empty and no file is left behind.
    stub.pushDrop();
    stub.pushDrop();
    stub.pushDrop();
    EXPECT_EQ(GetUrlFile(stub.base() + QStringLiteral("/x"), into), QString());
    EXPECT_FALSE(QFile::exists(into));
}

TEST_F(WebUtil, UpdateListIsAMultipartCodeField)
{
    const QString file = dir.filePath(QStringLiteral("upd.lst"));
    stub.push(200, "LIST");
    // Here an empty text means success, unlike GetZipfile(), which returns a sentence. The code
    // loses its outer blanks but keeps the inner one.
    EXPECT_EQ(GetZipAppUpd(file, QStringLiteral("  C0DE 1 ")), QString());
    ASSERT_EQ(stub.seen.size(), 1);
    const auto& s = stub.seen[0];
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.path, "/download_pvtlst");
    EXPECT_EQ(s.headers.value("user-agent"), http::kUserAgent);
    EXPECT_EQ(s.headers.value("content-length").toInt(), s.body.size());
    // In a multipart body an empty line parts the header of a field from its value, so this proves
    // both the field's name and the trimmed code.
    EXPECT_TRUE(s.body.contains("name=\"code\"\r\n\r\nC0DE 1\r\n"));
    // A single unanswered request already gives the error text, where GetKms() above got over one.
    stub.pushHang();
    EXPECT_EQ(GetZipAppUpd(file, QStringLiteral("C")), QStringLiteral("Error in loading"));
    const QString missing = dir.filePath(QStringLiteral("upd404.lst"));
    stub.push(404, "no such page");
    EXPECT_EQ(GetZipAppUpd(missing, QStringLiteral("C")), QStringLiteral("Error in loading: the service answered 404"));
    EXPECT_FALSE(QFile::exists(missing));
}

namespace {
// A ZIP file of entries (name, data); a name starting with "@" is stored as a link.
void makeZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // zip_source_buffer() does not copy its data, and libzip reads it only in zip_close(). The
    // list keeps the bytes alive until then; when it grows, the QByteArray objects move but their
    // data stays in place.
    QList<QByteArray> keep;
    for (const auto& e : entries) {
        const bool link = e.first.startsWith('@');
        keep.append(e.second);
        zip_source_t* src = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t i = zip_file_add(z, (link ? e.first.mid(1) : e.first).constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.first.constData();
        // The upper 16 bits of the attributes hold the Unix file mode. With the link type set
        // there, the data of the entry is the target of the link.
        if (link) zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    // The archive is written to disk only now, so it can be unpacked only after this has
    // succeeded.
    ASSERT_EQ(zip_close(z), 0);
}
} // namespace

TEST_F(WebUtil, UnzipRefusesEntriesLeavingTheFolder)
{
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString good = dir.filePath(QStringLiteral("good.zip"));
    // A plain archive with a subfolder must still unpack, so that refusing everything would not
    // pass this test.
    makeZip(good, {{"a.txt", "A"}, {"sub/b.txt", "B"}});
    QString why;
    // No checksum is given here, and the unpacking goes ahead without one.
    EXPECT_TRUE(unzip(good, out, {}, &why)) << why.toStdString();
    QFile b(out + QStringLiteral("/sub/b.txt"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), "B");

    // Each entry tries to leave the folder in another way. "sub/../../evil.txt" goes one level
    // down and two up, so it ends beside the target folder, just as "../evil.txt" does.
    struct Bad {
        const char* name;
        QByteArray entry;
    } bad[] = {{"dots", "../evil.txt"}, {"inner dots", "sub/../../evil.txt"}, {"absolute", "/tmp/evil.txt"},
               {"drive", "C:/evil.txt"}, {"backslash dots", "..\\evil.txt"}, {"link", "@link"}};
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        const QString zip = dir.filePath(QStringLiteral("bad.zip"));
        // Each case has its own folder, so a first.txt from another case cannot affect the check
        // below.
        const QString into = dir.filePath(QStringLiteral("bad-") + QString::fromLatin1(c.name).replace(u' ', u'_'));
        // The harmless entry comes first. Unpacking that checked each name only when it reached it
        // would already have written first.txt, so its absence shows that all names are checked
        // beforehand.
        makeZip(zip, {{"first.txt", "1"}, {c.entry, "/etc/passwd"}});
        EXPECT_FALSE(unzip(zip, into, {}, &why));
        EXPECT_TRUE(why.contains(QStringLiteral("refused"))) << why.toStdString();
        EXPECT_FALSE(QFile::exists(into + QStringLiteral("/first.txt")));   // nothing unpacked
        // This is where the entries with "../" would land, one level above the target folder.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.txt"))));
    }
}

TEST_F(WebUtil, UnzipForRunningNeedsTheChecksum)
{
    const QString zip = dir.filePath(QStringLiteral("upd.zip"));
    makeZip(zip, {{"prog.js", "consoletext('x')"}});
    const QString sum = sha256File(zip);
    // SHA-256 has 32 bytes, written as two hex digits each.
    EXPECT_EQ(sum.size(), 64);
    QString why;
    // A sum of the right length that does not match must stop the unpacking before prog.js is
    // written.
    EXPECT_FALSE(unzip(zip, dir.filePath(QStringLiteral("u1")), QString(64, u'0'), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("checksum")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("u1/prog.js"))));
    // The same sum in capitals is accepted, so hex digits are compared without case.
    EXPECT_TRUE(unzip(zip, dir.filePath(QStringLiteral("u2")), sum.toUpper(), &why));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("u2/prog.js"))));
}

TEST_F(WebUtil, BackupFolderLosesOnlyItsPlainFiles)
{
    // The program folder is shared by the whole process, so it is pointed at the test folder only
    // for this test and put back at the end.
    const QString keep = ctx().progdir;
    ctx().progdir = dir.path();
    QDir(dir.path()).mkpath(QStringLiteral("zavbackup/sub"));
    // Two plain files that must go, and two that must stay: one whose name starts with a dot and
    // one in a subfolder.
    for (const char* n : {"zavbackup/a.sql", "zavbackup/b.zip", "zavbackup/.keep", "zavbackup/sub/c.sql"}) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bkpfolderdel();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("zavbackup/a.sql"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("zavbackup/b.zip"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("zavbackup/.keep"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("zavbackup/sub/c.sql"))));
    ctx().progdir = keep;
}

TEST_F(WebUtil, HtmlLetterGoesToPreviewOrPrinter)
{
    const QString html = dir.filePath(QStringLiteral("letter.html"));
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><p>Dear Sir,</p><p>Kindly remit.</p></body></html>");
    f.close();
    // A file that does not exist is passed over without a message or a preview.
    openHtmlinWrod(dir.filePath(QStringLiteral("none.html")), true);
    EXPECT_TRUE(responder.shown().isEmpty());
    // The flag chooses the way out: true opens the preview, false goes to the printer, and both
    // are recorded in this order.
    openHtmlinWrod(html, true);
    openHtmlinWrod(html, false);
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].kind, QStringLiteral("preview"));
    EXPECT_EQ(responder.shown()[1].kind, QStringLiteral("printdoc"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("Kindly remit.")));
}

TEST(Service, DatabaseServiceStateFromTheServiceManagerOrTheServerScript)
{
    // A service manager of our own making comes first on the path, so the answer does not
    // depend on whether this machine runs one.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front of the old path, so the systemctl written below is found before one
    // of the machine.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    struct Case { const char* listing; int code; const char* want; };
    // The state comes from the line that names mariadb or mysql. A listing that was answered but
    // has no such line gives "No", while exit code 1 means no answer and sends the question to the
    // server script.
    const Case cases[] = {
        {"cron.service loaded active running Regular background program\n"
         "mariadb.service loaded active running MariaDB 10.11 database server", 0, "Running,OK"},
        {"mysql.service loaded inactive dead MySQL server", 0, "Stopped,OK"},
        {"cron.service loaded active running Regular background program", 0, "No"},
        // A service manager that does not answer: the private server's script does.
        {"", 1, "Running,OK"},
    };
    for (const Case& c : cases) {
        QFile stub(bin.filePath(QStringLiteral("systemctl")));
        ASSERT_TRUE(stub.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The listing becomes the format text of printf between single quotes, so it may hold
        // neither a "%" nor a single quote.
        stub.write(QByteArray("#!/bin/sh\nprintf '") + c.listing + "\\n'\nexit " + QByteArray::number(c.code) + "\n");
        // Closing writes out the whole script before checkService() runs it.
        stub.close();
        stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(checkService(), QString::fromLatin1(c.want)) << c.listing;
    }
    QFile::remove(bin.filePath(QStringLiteral("systemctl")));
    // No service manager and no server script: no service.
    qputenv("PATH", QFile::encodeName(bin.path()));
    qputenv("ZAV_SERVER_SCRIPT", "/nonexistent/server");
    EXPECT_EQ(checkService(), QStringLiteral("No"));
    qunsetenv("ZAV_SERVER_SCRIPT");
    // The path belongs to the whole process, so later tests need the old one back.
    qputenv("PATH", path);
}

TEST(Calculator, DesktopCalculatorStartsOrSaysWhy)
{
    msg::Responder r;
    msg::setResponder(&r);
    const QByteArray path = qgetenv("PATH");
    runcalc();
    // Whether a calculator is installed depends on the machine, so the first run is judged only if
    // one was opened; then there must be no message.
    if (!r.opened().isEmpty()) {
        EXPECT_TRUE(r.texts().isEmpty());
    }
    // The first run may have left a message, and the count below must be that of the second run
    // alone.
    r.clear();
    // With no folder to search, no calculator can be found, so this run has to end in the message
    // on any machine.
    qputenv("PATH", "/nonexistent");
    runcalc();
    qputenv("PATH", path);
    // Path and responder are put back before the checks, because a failing ASSERT leaves the test
    // at once and r is gone after that.
    msg::setResponder(nullptr);
    ASSERT_EQ(r.texts().size(), 1);
    EXPECT_EQ(r.texts()[0], QStringLiteral("No application association"));
    EXPECT_EQ(r.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(r.shown()[0].icon, msg::Icon::Warning);
}
