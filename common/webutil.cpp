/*
 * Gathers web requests, downloads, unpacking, HTML printing, a look at the database service, text
 * cleaning and the start of a calculator. The functions are independent of one another but share
 * helpers: requests go through http, downloaded and unpacked files reach the disk through
 * writeWhole, and programs whose output is needed run through runFor under time limits. Addresses
 * come from installcfg and folders and paper settings from ctx(), read anew at each call. The web
 * functions block until the reply is there and answer with a text.
 */
#include "webutil.h"
#include "context.h"
#include "http.h"
#include "installcfg.h"
#include "msg.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Five minutes, for the update list alone; the other requests here pass no limit of their own.
const int kUpdateTimeoutMs = 300000;

// QSaveFile writes to a temporary file and puts it in place at commit, so after a failure
// `fileName` still holds its former content, never half of the new one.
bool writeWhole(const QString& fileName, const QByteArray& data)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// r.ok alone only tells that a reply came; a 404 can have it set, so the status is tested too.
bool successStatus(const http::Reply& r) { return r.ok && r.status >= 200 && r.status < 300; }

bool sixDigits(const QString& s)
{
    // Callers trim first, which matters because $ would also match before a final line break.
    static const QRegularExpression re(QStringLiteral("^[0-9]{6}$"));
    return re.match(s).hasMatch();
}

} // namespace

// ---------------------------------------------------------------- web requests

QString GetKms(const QString& pinFrom, const QString& pinTo)
{
    const QString from = pinFrom.trimmed(), to = pinTo.trimmed();
    if (!sixDigits(from) || !sixDigits(to)) return QStringLiteral("ERROR: PIN code must be of 6 digits");
    const QString host = installcfg::value(QStringLiteral("gst/host"));
    if (host.isEmpty()) return QStringLiteral("ERROR: GST tool service address not set");
    const QUrl url = http::buildUrl(host, QStringLiteral("api_get_city_distance_by_pincode"),
                                    {{QStringLiteral("PINCODE_FROM"), from}, {QStringLiteral("PINCODE_TO"), to}});
    http::Reply r = http::get(url);
    // A cancelled request is not sent again; only other failures get the second try.
    if (!r.ok && !r.cancelled) r = http::get(url);     // the second client
    return r.ok ? r.text() : QStringLiteral("Error in loading");
}

QString OpenWebPage(const QString& url)
{
    if (url.trimmed().isEmpty()) return QStringLiteral("No Url Found");
    const http::Reply r = http::postEmpty(QUrl(url.trimmed()));
    return r.ok ? r.text() : QString();
}

QString OpenWebPage_OLD(const QString& url)
{
    if (url.trimmed().isEmpty()) return QStringLiteral("No Url Found");
    const http::Reply r = http::get(QUrl(url.trimmed()));
    return r.ok ? r.text() : QString();
}

// The result is empty on success and failure alike, so it tells the caller nothing.
QString GetUrlFile(const QString& url, const QString& fileName)
{
    const http::Reply r = http::get(QUrl(url.trimmed()));
    if (r.ok) writeWhole(fileName, r.body);
    return QString();
}

QString GetZipfile(const QString& fileName, const QString& url)
{
    const http::Reply r = http::get(QUrl(url.trimmed()));
    // Only a success counts: the page of a 404 or 500 is no file.
    if (successStatus(r) && !r.body.isEmpty()) {
        if (!writeWhole(fileName, r.body)) return QStringLiteral("Error in content");
        return QStringLiteral("File ") + fileName + QStringLiteral(" Downloaded..");
    }
    // A 404 with the body "Not Found" gives "404 : Not Found"; a success with an empty body also
    // ends here, as "200 : ".
    return QString::number(r.status) + QStringLiteral(" : ") + r.text().left(200);
}

QString GetZipAppUpd(const QString& fileName, const QString& code)
{
    const QString host = installcfg::value(QStringLiteral("update/host"));
    http::Form form;
    form.addField(QStringLiteral("code"), code.trimmed());
    const http::Reply r = http::send(form.request(http::buildUrl(host, QStringLiteral("download_pvtlst")),
                                                  kUpdateTimeoutMs));
    if (!r.ok) return QStringLiteral("Error in loading");
    if (!successStatus(r)) return QStringLiteral("Error in loading: the service answered %1").arg(r.status);
    if (!writeWhole(fileName, r.body)) return QStringLiteral("Error in content");
    return QString();
}

// ---------------------------------------------------------------- files

QString sha256File(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Reads the file block by block, so a large download is not held in memory as a whole.
    if (!h.addData(&f)) return QString();
    return QString::fromLatin1(h.result().toHex());
}

namespace {

// Why an entry may not be unpacked; empty when it may.
QString entryRefusal(zip_t* z, zip_int64_t i, const QString& name)
{
    // Backslashes are turned first so that "..\x" meets the same tests as "../x". unzip turns them
    // the same way for the names it writes, and the two must stay alike.
    const QString n = QString(name).replace(u'\\', u'/');
    if (n.isEmpty()) return QStringLiteral("an entry without a name");
    // The colon test catches drive forms such as "C:/x" and "C:x".
    if (n.startsWith(u'/') || (n.size() > 1 && n[1] == u':'))
        return QStringLiteral("the entry %1 names an absolute path").arg(name);
    // Whole path parts are compared: "a/../b" is refused, while "a..b.txt" passes.
    if (n.split(u'/').contains(QStringLiteral("..")))
        return QStringLiteral("the entry %1 leads out of the folder").arg(name);
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    // For entries made on Unix the upper 16 bits of the attributes hold the file mode; 0120777
    // there, for instance, is a link. Entries from other systems, or without readable attributes,
    // do not count as links.
    if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &opsys, &attr) == 0
        && opsys == ZIP_OPSYS_UNIX && S_ISLNK((attr >> 16) & 0xFFFF))
        return QStringLiteral("the entry %1 is a link").arg(name);
    return QString();
}

} // namespace

bool unzip(const QString& zipFile, const QString& folder, const QString& expectedSha256, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Runs before the archive is opened. An unreadable file has an empty hash, which cannot equal
    // a checksum that is not blank, so it is refused as well; a blank checksum skips the test.
    if (!expectedSha256.trimmed().isEmpty()
        && sha256File(zipFile).compare(expectedSha256.trimmed(), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("%1 does not match its checksum").arg(zipFile));
    int zerr = 0;
    zip_t* z = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &zerr);
    if (!z) return fail(QStringLiteral("%1 is not a readable ZIP file").arg(zipFile));
    const zip_int64_t count = zip_get_num_entries(z, 0);
    QStringList names;
    // This pass looks at every name before the next loop writes anything, so a bad last entry
    // still leaves the folder untouched. Joining the loops would lose that.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(z, zip_uint64_t(i), 0);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const QString why = entryRefusal(z, i, name);
        if (!why.isEmpty()) {
            zip_close(z);
            return fail(QStringLiteral("%1 refused: %2").arg(zipFile, why));
        }
        // One name is added per entry, which keeps names[i] in step with entry i in the unpacking
        // loop.
        names.append(QString(name).replace(u'\\', u'/'));
    }
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        zip_close(z);
        return fail(QStringLiteral("Cannot make the folder %1").arg(folder));
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString& name = names[int(i)];
        const QString target = dir.absoluteFilePath(name);
        // A name ending in a slash is a folder and has no content to read.
        if (name.endsWith(u'/')) {
            dir.mkpath(name);
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent folder is made
        // here too.
        dir.mkpath(QFileInfo(target).absolutePath());
        zip_file_t* zf = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!zf) {
            zip_close(z);
            return fail(QStringLiteral("Cannot read %1 in %2").arg(name, zipFile));
        }
        // The entry is gathered whole because writeWhole takes it in one piece, so the memory
        // needed grows with the largest entry.
        QByteArray data;
        char buf[65536];
        zip_int64_t got;
        while ((got = zip_fread(zf, buf, sizeof buf)) > 0) data.append(buf, qsizetype(got));
        zip_fclose(zf);
        // `got` is 0 at the entry's end and negative after a read error. Entries written before
        // the failing one stay in the folder.
        if (got < 0 || !writeWhole(target, data)) {
            zip_close(z);
            return fail(QStringLiteral("Cannot unpack %1 from %2").arg(name, zipFile));
        }
    }
    zip_discard(z);
    return true;
}

void bkpfolderdel()
{
    QDir dir(ctx().progFile(QStringLiteral("zavbackup")));
    if (!dir.exists()) return;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (!fi.fileName().startsWith(u'.')) QFile::remove(fi.absoluteFilePath());
}

// ---------------------------------------------------------------- documents, services

void openHtmlinWrod(const QString& htmlFile, bool view)
{
    QFileInfo fi(htmlFile);
    if (!fi.exists()) return;
    QFile f(fi.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) return;
    QTextDocument doc;
    // Relative links to images resolve against this address; without the final slash the last
    // folder would be taken for a file name and dropped.
    doc.setBaseUrl(QUrl::fromLocalFile(fi.absolutePath() + u'/'));
    // The bytes are read as UTF-8, whatever character set the HTML itself declares.
    doc.setHtml(QString::fromUtf8(f.readAll()));
    msg::PageSetup page;
    page.a4 = ctx().word_pg_size == 7;      // the word processor's paper codes: 7 A4, else Letter
    page.landscape = ctx().word_pg_orient == 1;
    page.marginPt = 18;
    msg::printDocument(doc, fi.fileName(), view, page);
}

namespace {

// The code and output count only when `ran` is true; otherwise the code may still be the -1 it
// starts with.
struct Run {
    bool ran = false;       // started and ended by itself
    int code = -1;
    QString out;
};

// Blocks the caller, in the worst case for about 22 seconds: 5 to start, 15 to finish and 2 after
// the kill.
Run runFor(const QString& program, const QStringList& args)
{
    Run r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(5000)) return r;
    if (!p.waitForFinished(15000)) {
        p.kill();
        // Waits for the killed process to end, so that QProcess is not destroyed while it still
        // runs.
        p.waitForFinished(2000);
        return r;
    }
    r.ran = p.exitStatus() == QProcess::NormalExit;
    r.code = p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

QString serverScript()
{
    // The variable wins and is not tested; a wrong path shows up later as a program that did not
    // run, which checkService reports as "No".
    const QString env = qEnvironmentVariable("ZAV_SERVER_SCRIPT");
    if (!env.isEmpty()) return env;
    QDir d(ctx().progdir.isEmpty() ? QDir::currentPath() : ctx().progdir);
    // Tests the start folder and three above it: from /a/b/c/d it tries d, c, b and a.
    for (int up = 0; up < 4; ++up) {
        const QString f = d.absoluteFilePath(QStringLiteral("scripts/server"));
        if (QFileInfo(f).isExecutable()) return f;
        if (!d.cdUp()) break;
    }
    return QString();
}

} // namespace

QString checkService()
{
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (!systemctl.isEmpty()) {
        const auto out = runFor(systemctl, {QStringLiteral("list-units"), QStringLiteral("--type=service"),
                                            QStringLiteral("--all"), QStringLiteral("--no-legend"),
                                            QStringLiteral("--plain")});
        // When systemctl is there but cannot list units, control falls through to the server
        // script.
        if (out.ran && out.code == 0) {
            // UNIT LOAD ACTIVE SUB DESCRIPTION; the last service that matches wins.
            QString found;
            for (const QString& line : out.out.split(u'\n', Qt::SkipEmptyParts)) {
                // "mysql.service loaded active running MySQL Server" gives "Running,OK";
                // "mysql.service not-found inactive dead mysql.service" gives "Stopped,not-found".
                // simplified() folds the column padding so the fields keep their positions.
                const QStringList f = line.simplified().split(u' ');
                if (f.size() < 4) continue;
                const QString desc = f.mid(4).join(u' ');
                auto isDb = [](const QString& s) {
                    return s.startsWith(QStringLiteral("mysql"), Qt::CaseInsensitive)
                           || s.startsWith(QStringLiteral("mariadb"), Qt::CaseInsensitive);
                };
                if (!isDb(f[0]) && !isDb(desc)) continue;
                found = (f[3] == QLatin1String("running") ? QStringLiteral("Running") : QStringLiteral("Stopped"))
                        + u',' + (f[1] == QLatin1String("loaded") ? QStringLiteral("OK") : f[1]);
            }
            // A list that could be read is final: without a match the answer is "No" and the
            // script is not asked.
            return found.isEmpty() ? QStringLiteral("No") : found;
        }
    }
    const QString script = serverScript();
    if (script.isEmpty()) return QStringLiteral("No");
    const auto out = runFor(script, {QStringLiteral("status")});
    if (!out.ran) return QStringLiteral("No");
    if (out.code == 0 && out.out.contains(QStringLiteral("running"))) return QStringLiteral("Running,OK");
    return QStringLiteral("Stopped,OK");
}

// ---------------------------------------------------------------- texts

QString urlencode(const QString& text)
{
    // Encodes "/", "&" and "=" as well, so pass a single value, not a whole address.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString htmlDecode(const QString& text)
{
    if (!text.contains(u'&')) return text;
    // Names such as &amp; and hexadecimal references do not match and stay as they are.
    static const QRegularExpression ref(QStringLiteral("&#([0-9]{1,3});"));
    QString out;
    qsizetype last = 0;
    auto it = ref.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        // &#65; becomes "A". Replaced text is not scanned again, so "&#38;#65;" ends as "&#65;".
        out += QChar(char16_t(m.captured(1).toInt()));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

namespace {
// "A&B (P) Ltd.," becomes "AandB  P  Ltd", with a final comma when keepComma is set. Trimming
// comes first, so a closing bracket at the end leaves a blank behind.
QString cleaned(const QString& text, bool keepComma)
{
    QString s = text.trimmed();
    QString out;
    out.reserve(s.size());
    // The comma is in this list too, so the keepComma test has to come before the lookup.
    static const QString gone = QStringLiteral("-.,/><+*%^$#@?[]{}");
    for (QChar c : s) {
        if (c == u'\\' || c == u'"' || c == u'(' || c == u')') out += u' ';
        else if (c == u'&') out += QStringLiteral("and");
        else if (c == u',' && keepComma) out += c;
        else if (gone.contains(c)) continue;
        else out += c;
    }
    return out;
}
} // namespace

QString rmSpChr(const QString& text) { return cleaned(text, false); }
QString rmSpChrKeepComma(const QString& text) { return cleaned(text, true); }

// ---------------------------------------------------------------- programs

void runcalc()
{
    // The order is the preference: the first of these found on the path is started.
    static const char* const known[] = {"gnome-calculator", "kcalc", "qalculate-qt", "qalculate-gtk",
                                        "galculator", "mate-calc", "xcalc"};
    QString program;
    for (const char* name : known) {
        program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) break;
    }
    QString text;
    if (program.isEmpty()) text = QStringLiteral("No application association");
    else if (!msg::openInApplication(program, {})) text = QStringLiteral("Failure to load application");
    if (text.isEmpty()) return;
    msg::Box b;
    b.text = text;
    b.title = QStringLiteral("Error");
    b.icon = msg::Icon::Warning;
    msg::show(b);
}
