#include "xlobj.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

// The office converter (LibreOffice headless) for PDF and the old workbook format; a file of
// its own so that the template generator, which saves workbooks, carries it too.

bool xlConvertToPdf(const QString& workbookPath, const QString& pdfPath, QString* error)
{
    return xlOfficeConvert(workbookPath, QStringLiteral("pdf"), pdfPath, error);
}

bool xlOfficeConvert(const QString& workbookPath, const QString& format, const QString& outPath,
                     QString* error, const QString& sourceSuffix)
{
    auto fail = [&](const QString& t) { if (error) *error = t; return false; };
    // One office profile per process, so that several programs can convert at the same time.
    static QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/zav-office-XXXXXX"));
    QTemporaryDir out(QDir::tempPath() + QStringLiteral("/zav-pdf-XXXXXX"));
    if (!profile.isValid() || !out.isValid())
        return fail(QStringLiteral("No temporary folder for the conversion to PDF"));
    // The converter picks its filter by the extension.
    const QString source = out.filePath(QStringLiteral("source.") + sourceSuffix);
    if (!QFile::copy(workbookPath, source))
        return fail(QStringLiteral("Cannot read %1").arg(workbookPath));
    QProcess p;
    p.setProgram(QStringLiteral("soffice"));
    p.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("--convert-to"), format,
                    QStringLiteral("--outdir"), out.path(), source});
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start();
    if (!p.waitForStarted(10000))
        return fail(QStringLiteral("The office program (soffice) cannot be started"));
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished(5000);
        return fail(QStringLiteral("The conversion to PDF did not finish"));
    }
    const QString made = out.filePath(QStringLiteral("source.") + format.section(':', 0, 0));
    if (!QFileInfo::exists(made))
        return fail(QStringLiteral("The conversion to %1 failed: %2")
                        .arg(format, QString::fromLocal8Bit(p.readAll()).trimmed()));
    QFile::remove(outPath);
    if (!QFile::copy(made, outPath))
        return fail(QStringLiteral("Cannot write %1").arg(outPath));
    return true;
}
