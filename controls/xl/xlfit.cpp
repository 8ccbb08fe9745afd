// The texts of a printed sheet kept inside their boxes (see xlFitTexts in xlmodel.h).
#include "xlmodel.h"
#include "numbers.h"
#include "xltextfit.h"
#include <cmath>

namespace {

// The office program's cell keeps a little room on each side of its text, and its fonts are
// not quite ours: a text is fitted into a box somewhat narrower than the cells.
constexpr double kSidePoints = 2.5;
constexpr double kWidthShare = 0.94;
constexpr double kRowRoom = 2;          // points above and below the lines of a grown row
// A row can grow: a text much too wide for its box is wrapped at its own size rather than set
// smaller than this share of it.
constexpr double kShrinkShare = 0.7;

// The widest text a number shows in its format: its decimals, and grouped (the Indian way, which
// takes the most commas) when the format groups.
QString shownNumber(const XlCell& c)
{
    const QString f = c.style->numFormat.section(u';', 0, 0);
    if (f.isEmpty() || f.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return c.value.number.toString();
    const qsizetype point = f.indexOf(u'.');
    int decimals = 0;
    for (qsizetype i = point + 1; point >= 0 && i < f.size() && (f[i] == u'0' || f[i] == u'#'); ++i) ++decimals;
    return f.contains(u',') ? indianGrouped(c.value.number, decimals) : c.value.number.toString(decimals);
}

bool blank(const XlSheet& sh, int r, int c)
{
    const XlCell* x = sh.cellAt(r, c);
    return (!x || (x->value.isEmpty() && x->formula.isEmpty())) && !sh.mergeAt(r, c);
}

} // namespace

double xlColumnPoints(double chars)
{
    // The file keeps the width with the cell's room added (in characters of 7 pixels, at 96
    // pixels an inch); a width of 1 or less is kept as it is.
    const double stored = chars <= 1 ? chars : std::trunc((chars * 7 + 5) / 7 * 256) / 256;
    return stored * 7 * 0.75;
}

void xlFitTexts(XlSheet& sh)
{
    const std::optional<XlRange> area = sh.printRange();
    if (!area) return;
    auto colPoints = [&](int c) {
        return xlColumnPoints(sh.colWidths.contains(c) ? sh.colWidths.value(c) : kXlDefaultColChars);
    };
    for (auto& [rc, cell] : sh.cells()) {
        const auto [r, c] = rc;
        if (area->contains(r, c) && cell.value.kind == XlValue::Number && cell.style->rotation == 0) {
            // A number too wide for its box would show as "###": it is set smaller instead, down
            // to the smallest readable size.
            const XlRange* m = sh.mergeAt(r, c);
            if (m && (m->r1 != r || m->c1 != c)) continue;
            const XlRange box = m ? *m : XlRange::cell(r, c);
            double w = 0;
            for (int k = box.c1; k <= std::min(box.c2, area->c2); ++k) w += colPoints(k);
            w = (w - 2 * kSidePoints) * kWidthShare;
            const XlFont& font = cell.style->font;
            const QString shown = shownNumber(cell);
            double points = font.size;
            while (points > kMinTextPoints && textWidth(TextFace{font.name, points, font.bold, font.italic}, shown) > w) points -= 0.5;
            if (points != font.size) {
                cell.style.edit().font.size = std::max(points, kMinTextPoints);
                cell.styleChanged = true;
            }
            continue;
        }
        if (!area->contains(r, c) || cell.value.kind != XlValue::Text || cell.value.text.trimmed().isEmpty() ||
            cell.style->rotation != 0)
            continue;
        const XlRange* m = sh.mergeAt(r, c);
        if (m && (m->r1 != r || m->c1 != c)) continue;
        XlRange box = m ? *m : XlRange::cell(r, c);
        const XlRange own = box;
        if (!m && !cell.style->wrap) {
            // An unmerged text runs on into the empty cells beside it, the way it is aligned.
            const XlHAlign a = cell.style->halign;
            if (a == XlHAlign::Left || a == XlHAlign::General)
                while (box.c2 < area->c2 && blank(sh, r, box.c2 + 1)) ++box.c2;
            else if (a == XlHAlign::Right)
                while (box.c1 > area->c1 && blank(sh, r, box.c1 - 1)) --box.c1;
            else
                while (box.c1 > area->c1 && box.c2 < area->c2 && blank(sh, r, box.c1 - 1) && blank(sh, r, box.c2 + 1)) {
                    --box.c1;
                    ++box.c2;
                }
        }
        box.c2 = std::min(box.c2, area->c2);
        auto widthOf = [&](const XlRange& b) {
            double w = 0;
            for (int k = b.c1; k <= b.c2; ++k) w += colPoints(k);
            return (w - 2 * kSidePoints) * kWidthShare;
        };
        const double width = widthOf(box);
        if (width <= 0) continue;

        const XlFont& font = cell.style->font;
        const TextFace face{font.name, font.size, font.bold, font.italic};
        TextFit fit;
        if (cell.style->wrap) {
            fit.points = font.size;
            fit.lines = wrapText(face, cell.value.text, width);
            fit.height = fit.lines.size() * lineHeight(face);
        } else {
            fit = fitText(face, cell.value.text, width, 0, font.size * kShrinkShare);
            // A wrapped text stays in its own cell.
            if (fit.wrapped && !(own == box) && widthOf(own) > 0) {
                const TextFace small{font.name, fit.points, font.bold, font.italic};
                fit.lines = wrapText(small, cell.value.text, widthOf(own));
                fit.height = fit.lines.size() * lineHeight(small);
            }
        }
        if (fit.points != font.size) {
            cell.style.edit().font.size = fit.points;
            cell.styleChanged = true;
        }
        if (fit.lines.size() < 2) continue;
        if (!cell.style->wrap) {
            cell.style.edit().wrap = true;
            cell.styleChanged = true;
        }
        // The rows of the box grow (its last row) to hold the lines: the office program sizes
        // no row to the text of merged cells itself.
        const double need = fit.height + 2 * kRowRoom;
        double have = 0;
        for (int k = box.r1; k < box.r2; ++k) have += sh.rowHeights.value(k, kXlDefaultRowPoints);
        const double last = sh.rowHeights.value(box.r2, box.r1 == box.r2 ? 0 : kXlDefaultRowPoints);
        if (have + last < need) sh.rowHeights[box.r2] = std::ceil((need - have) * 4) / 4;
    }
}
