#include "tempfiles.h"
#include "resultset.h"
#include "context.h"
#include "msg.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kLogFile = QStringLiteral("logdata.txt");
const QString kFormFile = QStringLiteral("formdata.txt");

// Eight characters from the clock and a random draw, so that two processes drawing in the
// same millisecond still differ.
QString drawName()
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    quint64 clock = quint64(QDateTime::currentMSecsSinceEpoch());
    quint64 rnd = QRandomGenerator::system()->generate64();
    QString name(8, u'0');
    for (int i = 0; i < 4; ++i) { name[i] = QChar(digits[clock % 36]); clock /= 36; }
    for (int i = 4; i < 8; ++i) { name[i] = QChar(digits[rnd % 36]); rnd /= 36; }
    return name;
}

// Creates folder/NAME+suffix exclusively and returns NAME; empty when the folder cannot be
// written.
QString reserve(const QString& folder, const QString& suffix)
{
    QDir().mkpath(folder);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        QString name = drawName();
        QFile f(QDir(folder).filePath(name + suffix));
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return name;
        if (!f.exists()) return {};     // not a clash: the folder cannot be written
    }
    return {};
}

QString reservePath(const QString& folder, const QString& suffix)
{
    QString name = reserve(folder, suffix);
    return name.isEmpty() ? QString() : QDir(folder).filePath(name + suffix);
}

QString tempFolder()
{
    QString t = ctx().temppath.isEmpty() ? QStringLiteral("tempdata/") : ctx().temppath;
    return QDir::isAbsolutePath(t) ? QDir::cleanPath(t) : ctx().progFile(QDir::cleanPath(t));
}

QString excelFolder() { return ctx().progFile(QStringLiteral("excel")); }

QString inProgramFolder(const QString& fileName)
{
    return QDir::isAbsolutePath(fileName) ? fileName : ctx().progFile(fileName);
}

// One write on a file opened for appending, so entries of programs that share the file do not
// interleave. Failures are silent.
void appendBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    f.write(bytes);
}

QDateTime& logClock()
{
    static QDateTime fixed;
    return fixed;
}

QByteArray datedEntry(const QString& text)
{
    const QDateTime now = logClock().isValid() ? logClock() : QDateTime::currentDateTime();
    QString stamp = now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return "\r\r\n" + (stamp + QStringLiteral(" : ") + text).toUtf8() + "\r\r\n";
}

bool hasDefaultApplication(const QString& path)
{
    QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) return true;   // nothing to ask: let the opener decide
    QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{mime.name()};
    types += mime.allAncestors();
    for (const QString& type : types) {
        QProcess p;
        p.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
        if (!p.waitForFinished(5000)) { p.kill(); p.waitForFinished(); continue; }
        if (!p.readAllStandardOutput().trimmed().isEmpty()) return true;
    }
    return false;
}

void startFailure(const QString& text) { msg::warning(text, QStringLiteral("Error")); }

} // namespace

QString TMPFILE() { return reservePath(tempFolder(), QStringLiteral(".tmp")); }
QString tmpzip() { return reservePath(tempFolder(), QStringLiteral(".zip")); }
QString tmpxls() { return reservePath(excelFolder(), QStringLiteral(".xls")); }
QString tmpxml() { return reservePath(excelFolder(), QStringLiteral(".xml")); }
QString tmphtml() { return reservePath(excelFolder(), QStringLiteral(".html")); }
QString tmphtm() { return reserve(QDir::cleanPath(ctx().progFile(QStringLiteral("."))), QStringLiteral(".HTM")); }

void createlog(const QString& text) { appendBytes(ctx().progFile(kLogFile), datedEntry(text)); }

void setLogClock(const QDateTime& moment) { logClock() = moment; }

void createText(const QString& fileName, const QString& text)
{
    appendBytes(inProgramFolder(fileName), datedEntry(text));
}

void ErrorLog(const QString& fileName, const QString& text)
{
    appendBytes(inProgramFolder(fileName), text.toUtf8() + "\r\r\n");
}

void printareaname(const QString& fileName)
{
    // A carriage-return line and a date and time line, one line per open set ("name slot"),
    // then again a carriage-return line and a date and time line.
    auto stamp = [] {
        return QByteArray("\r\r\n") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toUtf8() + "\r\n";
    };
    QByteArray trace = stamp();
    for (const auto& [slot, name] : local::openSets())
        trace += name.toUtf8() + ' ' + QByteArray::number(slot) + "\r\n";
    trace += stamp();
    appendBytes(inProgramFolder(fileName), trace);
}

void errhand(int errorNumber, const QString& message, const QString& codeLine,
             const QString& program, int lineNumber)
{
    createlog(QStringLiteral("Error number: ") + QString::number(errorNumber)
              + QStringLiteral("Error message: ") + message
              + QStringLiteral("Line of code with error: ") + codeLine
              + QStringLiteral("Line number of error: ") + QString::number(lineNumber)
              + QStringLiteral("Program with error: ") + program);
}

void createFormLog(const QString& text)
{
    // Replaced whole in one step: a reader never sees half a line.
    QSaveFile f(ctx().progFile(kFormFile));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(text.toUtf8() + "\r\n");
    f.commit();
}

QString ReadFormLog()
{
    QFile f(ctx().progFile(kFormFile));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral(" , ");
    return QString::fromUtf8(f.readAll());
}

bool runEXE(const QString& file, const QStringList& params)
{
    QFileInfo fi(file);
    QString target = file;
    bool program = false;
    if (fi.exists()) {
        program = fi.isFile() && fi.isExecutable() && fi.suffix().isEmpty();
    } else if (!file.contains(u'/') && !file.contains(u'\\')) {
        // A bare program name is looked up on the search path.
        QString found = QStandardPaths::findExecutable(file);
        if (!found.isEmpty()) { target = found; program = true; }
    }
    if (!program) {
        if (!fi.exists()) { startFailure(QStringLiteral("Bad Association")); return false; }
        if (!hasDefaultApplication(fi.absoluteFilePath())) {
            startFailure(QStringLiteral("No application association"));
            return false;
        }
    }
    // A document opens alone: its application takes no further arguments from here.
    if (!msg::openInApplication(program ? target : fi.absoluteFilePath(), program ? params : QStringList())) {
        startFailure(QStringLiteral("Failure to load application"));
        return false;
    }
    return true;
}
