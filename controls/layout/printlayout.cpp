/*
 * Reads page layouts from JSON and prints the rows of a result set with them, on a printer or into
 * a PDF. load() and loadFile() go through parse(), which yields a Layout measured in millimetres.
 * paint() then moves the result set from row to row, gets each field's texts from fieldTexts() and
 * has drawField() fit them into the field's box. A text is built by filling the column names in
 * braces and then applying the field's format. Failures travel up as an optional error text; the
 * printLayout() functions show it to the user.
 */
#include "printlayout.h"
#include "context.h"
#include "decimal.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "xltextfit.h"
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace printlayout {

// Reads the column from the current row as display text. A column the set does not have sets known
// to false and gives an empty text; known must point to a bool.
QString valueText(ResultSet* r, const QString& column, bool* known)
{
    *known = r->hasColumn(column);
    if (!*known) return {};
    const QVariant v = r->value(column);
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    // A double goes through Decimal so that it prints by the same rules as a decimal column.
    if (v.typeId() == QMetaType::Double) return Decimal::fromDouble(v.toDouble()).toString();
    if (v.typeId() == QMetaType::QDate) return isBlankDate(v.toDate()) ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

// Besides an invalid date, 31/12/1990 and 01/01/1990 count as no date, so that they print as
// nothing.
bool isBlankDate(const QDate& d) { return !d.isValid() || d == QDate(1990, 12, 31) || d == QDate(1990, 1, 1); }

// A date as dd/mm/yyyy: the server's 8-digit YYYYMMDD text too.
QString asDate(const QString& v)
{
    // Only eight characters that form a real date are rewritten: "20240305" becomes "05/03/2024",
    // "19901231" becomes empty, and "ABCD1234" is returned as it is.
    if (v.size() == 8) {
        const QDate d = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
        if (d.isValid()) return isBlankDate(d) ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return v;
}

// Replaces each {inner} by what token returns for it; a doubled brace stands for the brace itself.
// With name giving Ann, "{{{name}}}" becomes "{Ann}". Returned values are not scanned again, so
// braces inside the data print as they are.
QString expandTemplate(const QString& tmpl, const std::function<QString(const QString& inner)>& token)
{
    QString out;
    for (qsizetype i = 0; i < tmpl.size(); ++i) {
        const QChar ch = tmpl[i];
        if ((ch == u'{' || ch == u'}') && i + 1 < tmpl.size() && tmpl[i + 1] == ch) {
            out += ch;
            ++i;
            continue;
        }
        if (ch != u'{') {
            out += ch;
            continue;
        }
        const qsizetype end = tmpl.indexOf(u'}', i + 1);
        // A brace that is never closed is no token: the rest of the template is printed literally.
        if (end < 0) {
            out += tmpl.mid(i);
            break;
        }
        out += token(tmpl.mid(i + 1, end - i - 1));
        i = end;
    }
    return out;
}

namespace {

// Always returns false, so that a bool function can record the reason and leave in one statement.
// A null error is allowed.
bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

// Lays the given settings over base; a key that is absent or of the wrong JSON type keeps the base
// value.
FontDef fontOf(const QJsonObject& o, const FontDef& base)
{
    FontDef f = base;
    if (o.contains(QLatin1String("family"))) f.family = o.value(QLatin1String("family")).toString(f.family);
    f.size = o.value(QLatin1String("size")).toDouble(f.size);
    f.bold = o.value(QLatin1String("bold")).toBool(f.bold);
    f.italic = o.value(QLatin1String("italic")).toBool(f.italic);
    return f;
}

// The template filled, whether any column it names had a value, and whether it names one.
QString fill(const QString& tmpl, const std::function<QString(const QString&)>& value, bool* anyValue, bool* named = nullptr)
{
    *anyValue = false;
    if (named) *named = false;
    return expandTemplate(tmpl, [&](const QString& inner) {
        // The part before the bar is the column, the part after it a modifier: "{dob|date}" reads
        // dob and passes it through asDate().
        QString v = value(inner.section(u'|', 0, 0).trimmed());
        if (inner.section(u'|', 1).trimmed() == u"date") v = asDate(v);
        // Judged after the date conversion, so a blank date counts as no value and can drop its
        // line in fieldTexts().
        if (!v.isEmpty()) *anyValue = true;
        if (named) *named = true;
        return v;
    });
}

std::function<QString(const QString&)> rowValue(ResultSet* r)
{
    // The row is read when the function is called, not when it is made, so the caller must have
    // moved the set to the right row and must keep it open. A null set and an unknown column both
    // give an empty text.
    return [r](const QString& column) {
        bool known = false;
        return r ? valueText(r, column, &known) : QString();
    };
}

// Works on the whole filled text, not on single columns. An unknown format, or a number that
// cannot be parsed, leaves the text unchanged.
QString formatted(const QString& text, const QString& format)
{
    if (format.isEmpty()) return text;
    if (format == u"upper") return text.toUpper();
    if (format == u"lower") return text.toLower();
    if (format.startsWith(QLatin1String("number:"))) {
        // "number:2" passes 2 to Decimal::toString(); 7 is the length of the prefix.
        const std::optional<Decimal> d = Decimal::parse(text.trimmed());
        return d ? d->toString(format.mid(7).toInt()) : text;
    }
    if (format.startsWith(QLatin1String("date:"))) {
        // asDate() first brings both date forms to dd/MM/yyyy, the one form parsed here:
        // "20240305" with "date:yyyy" gives "2024".
        const QDate d = QDate::fromString(asDate(text.trimmed()), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) return isBlankDate(d) ? QString() : d.toString(format.mid(5));
        // Reached when no date could be read. Here "19901231" has already been emptied by asDate()
        // and prints nothing, while other words are kept.
        return asDate(text.trimmed()).isEmpty() ? QString() : text;
    }
    return text;
}

// An inch is 25.4 mm, so at 300 dpi a 50.8 mm width becomes 600 dots.
double mmToDots(double mm, int dpi) { return mm * dpi / 25.4; }

// The lines a field prints and the size of each, kept inside the field's box: a text field too
// wide is set smaller down to kMinTextPoints and then wrapped at the largest size whose lines
// the box holds; each line of a lines field is set smaller (and cut at the box's edge when even
// the smallest size is too wide), so that the lines below keep their places.
QList<std::pair<QString, double>> fitted(const Field& f, const QStringList& texts)
{
    // fitText() is given the box in points, 72 to the inch, so the choice of size does not depend
    // on the device's resolution.
    constexpr double kPointsPerMm = 72 / 25.4;
    const TextFace face{f.font.family, f.font.size, f.font.bold, f.font.italic};
    const double width = f.w * kPointsPerMm, height = f.h * kPointsPerMm;
    QList<std::pair<QString, double>> out;
    if (!f.lines) {
        const TextFit fit = fitText(face, texts.join(u' '), width, height);
        for (const QString& line : fit.lines) out.append({line, fit.points});
        return out;
    }
    for (const QString& t : texts) {
        const TextFit fit = fitText(face, t, width, lineHeight(face));
        // When fitText() had to wrap, its lines are discarded and the whole text stays one entry
        // at the smallest size; the clip in drawField() cuts the excess.
        out.append({t, fit.wrapped ? kMinTextPoints : fit.points});
    }
    return out;
}

} // namespace

QString layoutPath(const QString& name)
{
    // "labels\\x" or "x": a plain file name, never a path.
    QString base = name.trimmed();
    // The prefix is 7 characters long with either slash. What remains must pass
    // isSafeIdentifier(), else the path is empty, which load() reports as an unknown layout.
    if (base.startsWith(QLatin1String("labels\\"), Qt::CaseInsensitive) || base.startsWith(QLatin1String("labels/"), Qt::CaseInsensitive))
        base = base.mid(7);
    if (!isSafeIdentifier(base)) return {};
    return ctx().progFile(QStringLiteral("labels/") + base + QStringLiteral(".json"));
}

std::optional<QJsonObject> layoutObject(const QByteArray& json, QString* error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // A parse failure leaves a null document, which is not an object either, so this one test
    // covers both cases.
    if (!doc.isObject()) {
        fail(error, QStringLiteral("not a layout: %1").arg(pe.errorString()));
        return std::nullopt;
    }
    return doc.object();
}

std::optional<QByteArray> layoutBytes(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("%1 cannot be read").arg(path));
        return std::nullopt;
    }
    return f.readAll();
}

namespace {
// Declared ahead because parse() needs it for the label fields and for the report bands.
QVector<Field> fieldsOf(const QJsonArray& list, const FontDef& base, double width, double height);
}

// Builds a Layout, or gives nullopt with the reason in error. The order matters: the paper size
// supplies the defaults of the grid, and the grid cell supplies the defaults of the fields.
std::optional<Layout> parse(const QByteArray& json, QString* error)
{
    const std::optional<QJsonObject> object = layoutObject(json, error);
    if (!object) return std::nullopt;
    const QJsonObject& o = *object;
    Layout l;
    l.title = o.value(QLatin1String("title")).toString();
    const QJsonObject page = o.value(QLatin1String("page")).toObject();
    QPageSize size(QPageSize::A4);
    if (page.contains(QLatin1String("width"))) {
        // A custom page needs both measures: a missing height reads as 0 and is refused below.
        const QSizeF mm(page.value(QLatin1String("width")).toDouble(), page.value(QLatin1String("height")).toDouble());
        if (mm.width() <= 0 || mm.height() <= 0) {
            fail(error, QStringLiteral("the page has no size"));
            return std::nullopt;
        }
        // ExactMatch keeps Qt from replacing the given measures by a standard paper of nearly the
        // same size.
        size = QPageSize(mm, QPageSize::Millimeter, QStringLiteral("layout"), QPageSize::ExactMatch);
    } else {
        const QString named = page.value(QLatin1String("size")).toString(QStringLiteral("A4")).toUpper();
        if (named == u"A5") size = QPageSize(QPageSize::A5);
        else if (named == u"LETTER") size = QPageSize(QPageSize::Letter);
        else if (named != u"A4") {
            fail(error, QStringLiteral("unknown paper %1").arg(named));
            return std::nullopt;
        }
    }
    const bool landscape = page.value(QLatin1String("orientation")).toString() == u"landscape";
    l.page = QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);

    const QJsonObject g = o.value(QLatin1String("grid")).toObject();
    // Taken from the page layout because that has the orientation applied: A4 landscape gives 297
    // by 210 mm. The margins are zero, so positions count from the paper's edge.
    const QRectF paper = l.page.fullRect(QPageLayout::Millimeter);
    l.columns = g.value(QLatin1String("columns")).toInt(1);
    l.rows = g.value(QLatin1String("rows")).toInt(1);
    l.left = g.value(QLatin1String("left")).toDouble(0);
    l.top = g.value(QLatin1String("top")).toDouble(0);
    // The default is the paper right of the left offset, not divided by the columns: on A4
    // portrait with left 10 a cell is 210 - 10 = 200 mm wide.
    l.width = g.value(QLatin1String("width")).toDouble(paper.width() - l.left);
    l.height = g.value(QLatin1String("height")).toDouble(paper.height() - l.top);
    l.hgap = g.value(QLatin1String("hgap")).toDouble(0);
    l.vgap = g.value(QLatin1String("vgap")).toDouble(0);
    l.down = g.value(QLatin1String("order")).toString() == u"down";
    // Also protects paint(), which divides by rows and columns to find a label's place.
    if (l.columns < 1 || l.rows < 1 || l.width <= 0 || l.height <= 0) {
        fail(error, QStringLiteral("the label grid is empty"));
        return std::nullopt;
    }

    const FontDef base = fontOf(o.value(QLatin1String("font")).toObject(), FontDef());
    l.fields = fieldsOf(o.value(QLatin1String("fields")).toArray(), base, l.width, l.height);
    if (o.contains(QLatin1String("report"))) {
        const QJsonObject r = o.value(QLatin1String("report")).toObject();
        auto bands = std::make_shared<ReportBands>();
        bands->detailSet = r.value(QLatin1String("set")).toString().trimmed();
        bands->top = r.value(QLatin1String("top")).toDouble(10);
        bands->bottom = r.value(QLatin1String("bottom")).toDouble(10);
        const auto band = [&](const char* key, Band* b) {
            const QJsonObject bo = r.value(QLatin1String(key)).toObject();
            b->height = bo.value(QLatin1String("height")).toDouble(0);
            // The height must be set before this, as it bounds fields that give none. Band fields
            // measure against the full paper width, not a grid cell. A band missing from the JSON
            // ends with height 0 and no fields.
            b->fields = fieldsOf(bo.value(QLatin1String("fields")).toArray(), base, paper.width(), b->height);
        };
        band("header", &bands->header);
        band("detail", &bands->detail);
        band("summary", &bands->summary);
        if (bands->detailSet.isEmpty() || bands->detail.height <= 0) {
            fail(error, QStringLiteral("the report names no detail set or its detail band has no height"));
            return std::nullopt;
        }
        l.report = bands;
    }
    return l;
}

namespace {

QVector<Field> fieldsOf(const QJsonArray& list, const FontDef& base, double width, double height)
{
    QVector<Field> out;
    for (const QJsonValue& v : list) {
        const QJsonObject f = v.toObject();
        Field fd;
        fd.x = f.value(QLatin1String("x")).toDouble();
        fd.y = f.value(QLatin1String("y")).toDouble();
        // Without a width the field runs to the right edge of its area: x 5 in a 60 mm cell gives
        // 55 mm. The height works the same way.
        fd.w = f.value(QLatin1String("w")).toDouble(width - fd.x);
        fd.h = f.value(QLatin1String("h")).toDouble(height - fd.y);
        // The presence of the key decides, even with an empty array; "text" is then ignored.
        fd.lines = f.contains(QLatin1String("lines"));
        if (fd.lines)
            for (const QJsonValue& t : f.value(QLatin1String("lines")).toArray()) fd.texts << t.toString();
        else
            fd.texts << f.value(QLatin1String("text")).toString();
        fd.skipEmpty = f.value(QLatin1String("skipEmpty")).toBool(false);
        fd.font = fontOf(f.value(QLatin1String("font")).toObject(), base);
        const QString align = f.value(QLatin1String("align")).toString();
        fd.align = align == u"center" ? Qt::AlignHCenter : align == u"right" ? Qt::AlignRight : Qt::AlignLeft;
        fd.format = f.value(QLatin1String("format")).toString();
        out.append(fd);
    }
    return out;
}

} // namespace

// Accepts the name with or without ".json". Unlike layoutPath() it also checks the disk, so an
// empty result means either an unusable name or no such file.
QString formatsLayoutPath(const QString& name)
{
    QString base = name.trimmed();
    if (base.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) base.chop(5);
    if (!isSafeIdentifier(base)) return {};
    const QString path = ctx().progFile(QStringLiteral("formats/") + base + QStringLiteral(".json"));
    return QFileInfo(path).isFile() ? path : QString();
}

std::optional<Layout> loadFile(const QString& path, QString* error)
{
    const std::optional<QByteArray> bytes = layoutBytes(path, error);
    if (!bytes) return std::nullopt;
    return parse(*bytes, error);
}

std::optional<Layout> load(const QString& name, QString* error)
{
    const QString path = layoutPath(name);
    if (path.isEmpty()) {
        fail(error, QStringLiteral("no layout is called %1").arg(name));
        return std::nullopt;
    }
    if (!QFileInfo::exists(path)) {
        fail(error, QStringLiteral("the layout %1 cannot be read (%2)").arg(name, path));
        return std::nullopt;
    }
    // Collected apart from error so that the message can put the layout's name in front of the
    // reason.
    QString why;
    std::optional<Layout> l = loadFile(path, &why);
    if (!l) fail(error, QStringLiteral("the layout %1: %2").arg(name, why));
    return l;
}

int pageCount(const Layout& l, int rows)
{
    // Rounds up: 25 rows at 24 to a page give (25 + 23) / 24 = 2. No rows, or a negative count,
    // give 0.
    return rows <= 0 ? 0 : (rows + l.perPage() - 1) / l.perPage();
}

QString fillTemplate(const QString& tmpl, ResultSet* row, const QString& format)
{
    // Filled in but not used: unlike fieldTexts(), this keeps fixed words even when the columns
    // are empty.
    bool any = false;
    return formatted(fill(tmpl, rowValue(row), &any), format);
}

QStringList fieldTexts(const Field& f, ResultSet* row) { return fieldTexts(f, rowValue(row)); }

QStringList fieldTexts(const Field& f, const std::function<QString(const QString& name)>& value)
{
    // Skipped texts leave no gap: for the lines "To,", "{street}" and "{city}" with no street, the
    // city moves up to second place. "Tel: {phone}" without a phone goes as a whole, words
    // included. A field with neither lines nor skipEmpty keeps even an empty text.
    QStringList out;
    for (const QString& t : f.texts) {
        bool any = false, named = false;
        const QString text = formatted(fill(t, value, &any, &named), f.format);
        // A line of fixed words ("To,") always prints; one that names columns, only when one of
        // them has a value.
        if ((f.lines || f.skipEmpty) && ((named && !any) || text.trimmed().isEmpty())) continue;
        out << text;
    }
    return out;
}

QString applyFormat(const QString& text, const QString& format) { return formatted(text, format); }

void drawField(QPainter& p, const Field& f, const QRectF& box, const QStringList& texts)
{
    // Saved so that the clip and font set here do not carry over to the next field.
    p.save();
    p.setClipRect(box);
    double y = box.top();
    for (const auto& [t, points] : fitted(f, texts)) {
        QFont font;
        font.setFamilies(printFamilies(f.font.family));
        font.setPointSizeF(points);
        font.setBold(f.font.bold);
        font.setItalic(f.font.italic);
        p.setFont(font);
        const double lineHeight = p.fontMetrics().height();
        // A line that does not fit whole ends the field; half a dot is allowed for rounding. In a
        // box 100 dots high, lines of 33 end at 33, 66 and 99, and a fourth at 132 is left out.
        if (y + lineHeight > box.bottom() + 0.5) break;
        p.drawText(QRectF(box.left(), y, box.width(), lineHeight), int(f.align | Qt::AlignTop | Qt::TextSingleLine), t);
        y += lineHeight;
    }
    p.restore();
}

// Prints one label per row from firstRow on and returns the number of pages, 0 when there is
// nothing to print, or -1 with the reason in error.
int paint(const Layout& l, ResultSet* rows, int firstRow, QPagedPaintDevice* device, QString* error)
{
    if (!rows) {
        fail(error, QStringLiteral("no rows to print"));
        return -1;
    }
    // Set before the painter begins, because a page layout changed during painting does not affect
    // the page already started.
    if (!device->setPageLayout(l.page)) {
        fail(error, QStringLiteral("the paper of the layout is refused"));
        return -1;
    }
    const int keep = rows->recno();
    // A start below 1 counts as 1. With 50 rows and a start at 41 the total is 10; a start past
    // the end gives no pages and returns before the device is opened.
    const int from = qMax(1, firstRow), total = rows->rowCount() - from + 1;
    const int pages = pageCount(l, total);
    if (pages == 0) return 0;
    QPainter p;
    if (!p.begin(device)) {
        fail(error, QStringLiteral("the printer cannot be drawn on"));
        return -1;
    }
    const int dpi = device->logicalDpiX();
    auto dots = [dpi](double mm) { return mmToDots(mm, dpi); };
    for (int i = 0; i < total; ++i) {
        const int onPage = i % l.perPage();
        // Beginning the painter already opened the first page, so the first label must not ask for
        // another.
        if (i > 0 && onPage == 0) device->newPage();
        // With 3 columns and 8 rows, place 9 on the page is column 0, row 3 when filling across,
        // and column 1, row 1 when filling down.
        const int col = l.down ? onPage / l.rows : onPage % l.columns;
        const int row = l.down ? onPage % l.rows : onPage / l.columns;
        // With left 5, width 60 and gap 3, column 2 starts at 5 + 2 * 63 = 131 mm.
        const double cellX = l.left + col * (l.width + l.hgap), cellY = l.top + row * (l.height + l.vgap);
        // Must come before fieldTexts(), which reads the set's current row.
        rows->go(from + i);
        for (const Field& f : l.fields) {
            const QStringList texts = fieldTexts(f, rows);
            if (texts.isEmpty()) continue;
            drawField(p, f, QRectF(dots(cellX + f.x), dots(cellY + f.y), dots(f.w), dots(f.h)), texts);
        }
    }
    p.end();
    // Puts the caller's current row back, provided the set stood on a row when printing began.
    if (keep >= 1 && keep <= rows->rowCount()) rows->go(keep);
    return pages;
}

bool writePdf(const Layout& l, const QString& alias, int firstRow, const QString& pdfPath, QString* error)
{
    ResultSet* r = rs(alias);
    if (!r) return fail(error, QStringLiteral("the rows %1 are not open").arg(alias));
    QPdfWriter pdf(pdfPath);
    pdf.setTitle(l.title);
    // Must precede paint(), which takes the device's dpi to turn millimetres into dots.
    pdf.setResolution(300);
    // Zero pages count as success; only -1 is a failure.
    return paint(l, r, firstRow, &pdf, error) >= 0;
}

bool printLayout(const QString& name, const QString& alias, bool preview, int firstRow)
{
    QString why;
    const std::optional<Layout> l = load(name, &why);
    if (!l) {
        msg::error(QStringLiteral("Cannot print %1: %2").arg(name, why));
        return false;
    }
    return printLayout(*l, name, alias, preview, firstRow);
}

bool printLayout(const Layout& l, const QString& name, const QString& alias, bool preview, int firstRow)
{
    ResultSet* r = rs(alias);
    if (!r) {
        msg::error(QStringLiteral("Cannot print %1: the rows %2 are not open").arg(name, alias));
        return false;
    }
    // Written by paint() inside the callback and shown after printPages() has returned; the result
    // is whatever printPages() reported.
    QString paintWhy;
    const bool done = msg::printPages(l.title.isEmpty() ? name : l.title, preview, l.page,
                                      [&](QPagedPaintDevice* d) { return paint(l, r, firstRow, d, &paintWhy); });
    if (!paintWhy.isEmpty()) msg::error(QStringLiteral("Cannot print %1: %2").arg(name, paintWhy));
    return done;
}

} // namespace printlayout
