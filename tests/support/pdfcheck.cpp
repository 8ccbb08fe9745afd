#include "pdfcheck.h"

#include <QProcess>
#include <QRegularExpression>

namespace zavtest {

namespace {

bool run(const QString& program, const QStringList& args, QString* out, QString* error)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        *error = program + QStringLiteral(" cannot be started (scripts/setup installs poppler-utils)");
        return false;
    }
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = program + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

} // namespace

PdfFacts readPdf(const QString& pdf)
{
    PdfFacts f;
    QString info, fonts;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, &info, &f.error)) return f;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &f.text, &f.error)) return f;
    if (!run(QStringLiteral("pdffonts"), {pdf}, &fonts, &f.error)) return f;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption);
    if (const auto m = pages.match(info); m.hasMatch()) f.pages = m.captured(1).toInt();
    if (const auto m = size.match(info); m.hasMatch()) f.landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
    // pdffonts: two heading lines, then one font a line, its name first (subset prefix removed).
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name.size() > 7 && name[6] == u'+') name = name.mid(7);
        f.fonts << name;
    }
    f.ok = true;
    return f;
}

} // namespace zavtest
