/*
 * Runs poppler's command-line tools on a PDF and turns their printed output into facts that tests
 * can compare. Each tool goes through one helper that waits for it and hands back either its
 * output or an error text. readPdf gathers everything into one PdfFacts, and the functions that
 * look up positions work on that result without running a tool again. The text helpers need only
 * strings, and the page picture is a separate, optional step.
 */
#include "pdfcheck.h"

#include <QProcess>
#include <algorithm>
#include <QRegularExpression>

namespace zavtest {

namespace {

// Fills `out` only on success and `error` only on failure, so a caller can stop at the first false
// and pass the error on. The tool gets 10 seconds to start and 120 to finish.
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

// Leaves at the first tool that fails, with `ok` still false and `error` set; fields filled before
// that keep their values.
PdfFacts readPdf(const QString& pdf)
{
    PdfFacts f;
    QString info, fonts;
    if (!run(QStringLiteral("pdfinfo"), {pdf}, &info, &f.error)) return f;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &f.text, &f.error)) return f;
    if (!run(QStringLiteral("pdffonts"), {pdf}, &fonts, &f.error)) return f;
    QString boxes;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &boxes, &f.error)) return f;
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption);
    if (const auto m = pages.match(info); m.hasMatch()) f.pages = m.captured(1).toInt();
    if (const auto m = size.match(info); m.hasMatch()) f.landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
    // pdffonts: two heading lines, then one font a line, its name first (subset prefix removed).
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        // A subset font carries six characters and a plus before its name: "ABCDEF+DejaVuSans" has
        // the plus at index 6, and mid(7) leaves "DejaVuSans".
        if (name.size() > 7 && name[6] == u'+') name = name.mid(7);
        f.fonts << name;
    }
    // Page starts and words share one pattern so that matches come in document order; the count of
    // page starts so far is then the word's page, from 1.
    static const QRegularExpression item(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = item.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) { ++page; continue; }
        QString word = m.captured(5);
        // The ampersand is decoded last: "&amp;lt;" must end as the literal "&lt;", not be decoded
        // twice into "<".
        word.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        f.words.append({word, page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    f.ok = true;
    return f;
}

QList<double> bodyBottoms(const PdfFacts& f, double footer)
{
    // A page with no word ending above `footer` keeps 0.
    QList<double> out(f.pages, 0);
    for (const PdfFacts::Word& w : f.words)
        if (w.page >= 1 && w.page <= f.pages && w.box.bottom() < footer) out[w.page - 1] = std::max(out[w.page - 1], w.box.bottom());
    return out;
}

QList<double> topsOf(const PdfFacts& f, const QString& text)
{
    QList<double> out(f.pages, -1);
    for (const PdfFacts::Word& w : f.words)
        if (w.text == text && w.page >= 1 && w.page <= f.pages && (out[w.page - 1] < 0 || w.box.top() < out[w.page - 1]))
            out[w.page - 1] = w.box.top();
    return out;
}

QString squeezed(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

bool wordsInOrder(const QString& text, const QString& value)
{
    const QStringList words = squeezed(text).split(u' ', Qt::SkipEmptyParts);
    // `at` only moves forward, and other words may stand between. In "Total due 40 Rs", "due Rs"
    // matches at 1 and 3; "Rs due" fails, as nothing follows "Rs". An empty value is always found.
    qsizetype at = 0;
    for (const QString& w : squeezed(value).split(u' ', Qt::SkipEmptyParts)) {
        while (at < words.size() && words[at] != w) ++at;
        if (at == words.size()) return false;
        ++at;
    }
    return true;
}

void keepFirstPage(const QString& pdf, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZAV_PDF_SHOTS");
    if (dir.isEmpty()) return;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                          pdf, dir + u'/' + name});
    // Without this wait the QProcess would be destroyed on return, which kills a tool still
    // running. The result is not checked, so a missing picture fails no test.
    p.waitForFinished(60000);
}

} // namespace zavtest
