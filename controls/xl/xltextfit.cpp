#include "xltextfit.h"
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace {

// Measured a hundred times larger, so that the hinting of small sizes does not count.
constexpr double kScale = 100;

QFont fontOf(const TextFace& f)
{
    QFont font;
    font.setFamilies(printFamilies(f.family));
    font.setPixelSize(std::max(1, int(std::lround(f.points * kScale))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

TextFace at(TextFace f, double points)
{
    f.points = points;
    return f;
}

} // namespace

QStringList printFamilies(const QString& family)
{
    // A name the system only stands in for ("Arial" for Liberation Sans) is taken as the family
    // that stands in: with a list of families the first one that exists would win.
    static QHash<QString, QString> actual;
    auto it = actual.find(family);
    if (it == actual.end()) it = actual.insert(family, QFontInfo(QFont(family)).family());
    return {*it, QStringLiteral("Lohit Gujarati"), QStringLiteral("Lohit Devanagari")};
}

double textWidth(const TextFace& f, const QString& text)
{
    const QFontMetricsF fm(fontOf(f));
    double w = 0;
    for (const QString& line : text.split(u'\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w / kScale;
}

double lineHeight(const TextFace& f) { return QFontMetricsF(fontOf(f)).lineSpacing() / kScale; }

QStringList wrapText(const TextFace& f, const QString& text, double width)
{
    QStringList out;
    const QFont font = fontOf(f);
    for (const QString& para : text.split(u'\n')) {
        if (para.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(para, font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * kScale);
            out << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return out;
}

TextFit fitText(const TextFace& f, const QString& text, double width, double height, double smallest)
{
    smallest = std::max(smallest, kMinTextPoints);
    TextFit fit;
    fit.points = f.points;
    fit.lines = text.split(u'\n');
    fit.height = fit.lines.size() * lineHeight(f);
    const double need = textWidth(f, text);
    if (need <= width || width <= 0) return fit;

    // One line, smaller: from the size that the widths' ratio gives, in half points.
    for (double s = std::floor(f.points * width / need * 2) / 2; s >= smallest; s -= 0.5)
        if (textWidth(at(f, s), text) <= width) {
            fit.points = s;
            fit.height = fit.lines.size() * lineHeight(at(f, s));
            return fit;
        }

    // Broken at its words: at its own size where the box grows, else at the largest size whose
    // lines the box holds.
    fit.wrapped = true;
    double s = f.points;
    if (height > 0)
        while (s - 0.5 >= kMinTextPoints &&
               wrapText(at(f, s), text, width).size() * lineHeight(at(f, s)) > height)
            s -= 0.5;
    fit.points = s;
    fit.lines = wrapText(at(f, s), text, width);
    fit.height = fit.lines.size() * lineHeight(at(f, s));
    return fit;
}
