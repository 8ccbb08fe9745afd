// Builds a workbook template (.xlsx) from its description (JSON) at build time:
//   xltplgen description.json template.xlsx
// Description:
//   { "active": "sheet1",   (a sheet with "hidden": true is a data sheet, left out of the PDF)
//     "names": { "compname": "hdata!$B$1" },
//     "sheets": [ { "name": "hdata",
//                   "cells": [ { "ref": "A1", "value": "Company" },
//                              { "ref": "B5", "formula": "SUM(B2:B4)", "bold": true },
//                              { "range": "A1:C3", "border": "thin" } ],
//                   "merges": ["A1:C1"], "widths": { "A": 12 }, "heights": { "1": 30 },
//                   "titles": "$1:$3", "breaks": [40], "freeze": "A4",
//                   "print": "A1:F30",   (the print area; "A:D" prints down to the last filled
//                                         row; without it, every cell the sheet lays out)
//                   "page": { "paper": 9, "orientation": 1, "margins": [0.25, 0.25, 0.5, 0.5],
//                             "footer": "&CPage &P",
//                             "fit": [1, 1] },   (scaled to 1 page across, 1 down; 0: any)
//                   "logo": { "ref": "A1", "width": 160, "height": 48,
//                             "colour": "#1F4E79", "text": "ZAV" } } ] }
// Cell keys besides ref/range/value/formula: font, size, bold, italic, colour, fill,
// halign (left/centre/right), valign (top/centre/bottom), wrap, rotation, border
// (hair/thin/medium/thick), numformat.
#include "xlmodel.h"
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cstdio>

namespace {

// Packs the colour with red in the lowest byte: "#1F4E79" is 31, 78, 121, so 31 + 256 * 78 + 65536
// * 121 = 7949855. Text that QColor cannot read gives -1, which no real colour can, since the
// parts are never negative. Any alpha is dropped.
int colourOf(const QString& text)
{
    const QColor c(text);
    return c.isValid() ? c.red() + 256 * c.green() + 65536 * c.blue() : -1;
}

// Words are matched exactly, in lower case. Any other word gives None, so "none" in a later entry
// can take lines off again.
XlBorder borderOf(const QString& s)
{
    if (s == "hair") return XlBorder::Hair;
    if (s == "thin") return XlBorder::Thin;
    if (s == "medium") return XlBorder::Medium;
    if (s == "thick") return XlBorder::Thick;
    return XlBorder::None;
}

// Touches only what the entry has a key for and leaves the rest of the style as it was passed in.
// An entry with just "bold" therefore keeps a border or fill the style already has.
void applyStyle(XlStyle& st, const QJsonObject& o)
{
    if (o.contains("font")) st.font.name = o["font"].toString();
    if (o.contains("size")) st.font.size = o["size"].toDouble();
    if (o.contains("bold")) st.font.bold = o["bold"].toBool();
    if (o.contains("italic")) st.font.italic = o["italic"].toBool();
    if (o.contains("colour")) st.font.color = colourOf(o["colour"].toString());
    if (o.contains("fill")) st.fill = colourOf(o["fill"].toString());
    if (o.contains("halign")) {
        const QString a = o["halign"].toString();
        // An unknown word falls back to General here and to Bottom for valign below; neither is
        // reported as an error.
        st.halign = a == "left" ? XlHAlign::Left : a == "centre" ? XlHAlign::Centre
                  : a == "right" ? XlHAlign::Right : XlHAlign::General;
    }
    if (o.contains("valign")) {
        const QString a = o["valign"].toString();
        st.valign = a == "top" ? XlVAlign::Top : a == "centre" ? XlVAlign::Centre : XlVAlign::Bottom;
    }
    if (o.contains("wrap")) st.wrap = o["wrap"].toBool();
    if (o.contains("rotation")) st.rotation = o["rotation"].toInt();
    // One word sets all four sides; a description has no key for a single side.
    if (o.contains("border")) st.left = st.right = st.top = st.bottom = borderOf(o["border"].toString());
    if (o.contains("numformat")) st.numFormat = o["numformat"].toString();
}

// Draws the logo in memory and returns it as PNG bytes. Needs the QGuiApplication that main()
// makes first, because drawing text uses the font system.
QByteArray logoPng(const QJsonObject& o)
{
    const int w = o["width"].toInt(160), h = o["height"].toInt(48);
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c(o["colour"].toString("#1F4E79"));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    // Inset by 2 pixels on each side, so the default 160 by 48 image holds a box of 156 by 44 with
    // a white rim.
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 8, 8);
    if (o.contains("text")) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setBold(true);
        // Half the image height in whole pixels: 48 gives letters of 24. The width is not looked
        // at, so a long text needs a wider logo.
        f.setPixelSize(h / 2);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(img.rect(), Qt::AlignCenter, o["text"].toString());
    }
    // The painter has to let go of the image before it is saved below.
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

// Fills the workbook sheet by sheet and stops at the first bad cell reference or print area, with
// the reason in `error`. The workbook is then half built, and main() leaves without writing it.
bool build(const QJsonObject& d, XlWorkbook& wb, QString& error)
{
    for (const QJsonValue& sv : d["sheets"].toArray()) {
        const QJsonObject so = sv.toObject();
        XlSheet* sh = wb.addSheet(so["name"].toString());
        sh->hidden = so["hidden"].toBool();
        for (const QJsonValue& cv : so["cells"].toArray()) {
            const QJsonObject co = cv.toObject();
            // "ref" wins when an entry has both keys. An entry with only "range" is for
            // formatting: its value or formula is not read.
            const QString where = co.contains("ref") ? co["ref"].toString() : co["range"].toString();
            auto r = xlParseRange(where);
            if (!r) { error = QStringLiteral("bad cell reference \"%1\"").arg(where); return false; }
            if (co.contains("ref")) {
                // A formula wins over a value in the same entry. Either goes to the top left cell
                // of the reference only.
                if (co.contains("formula")) sh->setFormula(r->r1, r->c1, co["formula"].toString());
                else if (co["value"].isDouble())
                    sh->setValue(r->r1, r->c1, XlValue(Decimal::fromString(QString::number(co["value"].toDouble(), 'g', 15))));
                else if (co.contains("value")) sh->setValue(r->r1, r->c1, XlValue(co["value"].toString()));
            }
            // Runs for "ref" and "range" entries alike and in the order of the list, so where two
            // entries set the same key on a cell the later one wins.
            sh->formatRange(*r, [&](XlStyle& st) { applyStyle(st, co); });
        }
        // A merge that cannot be read is passed over, as are "titles" and "freeze" below. Only
        // cell references and the print area stop the build.
        for (const QJsonValue& m : so["merges"].toArray())
            if (auto r = xlParseRange(m.toString())) sh->merge(*r);
        const QJsonObject widths = so["widths"].toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sh->colWidths[xlColNumber(it.key())] = it.value().toDouble();
        const QJsonObject heights = so["heights"].toObject();
        for (auto it = heights.begin(); it != heights.end(); ++it)
            sh->rowHeights[it.key().toInt()] = it.value().toDouble();
        // Only the rows of the reference are kept: "$1:$3" gives the pair 1, 3.
        if (auto t = xlParseRange(so["titles"].toString())) sh->printTitleRows = std::make_pair(t->r1, t->r2);
        for (const QJsonValue& b : so["breaks"].toArray()) sh->rowBreaks.append(b.toInt());
        // Kept as row and column of the top left cell: "A4" gives 4, 1.
        if (auto f = xlParseRange(so["freeze"].toString())) sh->freeze = std::make_pair(f->r1, f->c1);
        const QJsonObject page = so["page"].toObject();
        if (page.contains("paper")) sh->page.paper = page["paper"].toInt();
        if (page.contains("orientation")) sh->page.orientation = page["orientation"].toInt();
        // The order is left, right, top, bottom. With any number of entries but four, the margins
        // the sheet started with stay.
        const QJsonArray m = page["margins"].toArray();
        if (m.size() == 4) {
            sh->page.left = m[0].toDouble(); sh->page.right = m[1].toDouble();
            sh->page.top = m[2].toDouble(); sh->page.bottom = m[3].toDouble();
        }
        // Both numbers are needed to turn fitting on; otherwise page.fit is left alone.
        const QJsonArray fit = page["fit"].toArray();
        if (fit.size() == 2) {
            sh->page.fit = true;
            sh->page.fitWide = fit[0].toInt();
            sh->page.fitTall = fit[1].toInt();
        }
        // A printed sheet prints its page: the named area, else every cell it lays out.
        if (so.contains("print")) {
            // Also applies to a hidden sheet that names an area.
            sh->printArea = xlParseRange(so["print"].toString());
            if (!sh->printArea) { error = QStringLiteral("bad print area \"%1\"").arg(so["print"].toString()); return false; }
        } else if (!sh->hidden) {
            // Starts at A1 and only grows, so empty rows and columns before the first cell are
            // printed too. Cells B3 and D5 with a merge E5:F5 give A1:F5; a sheet with nothing on
            // it gives A1 alone.
            XlRange used{1, 1, 1, 1};
            for (const auto& [rc, c] : sh->cells()) { used.r2 = std::max(used.r2, rc.first); used.c2 = std::max(used.c2, rc.second); }
            // A merge can reach further than the last cell that is stored, so its far corner
            // counts as well.
            for (const XlRange& m : sh->merges) { used.r2 = std::max(used.r2, m.r2); used.c2 = std::max(used.c2, m.c2); }
            sh->printArea = used;
        }
        // "header" is read in the same way as "footer"; a missing key sets an empty text.
        sh->page.headerText = page["header"].toString();
        sh->page.footerText = page["footer"].toString();
        if (so.contains("logo")) {
            const QJsonObject lo = so["logo"].toObject();
            auto r = xlParseRange(lo["ref"].toString("A1"));
            XlPicture pic;
            // A logo whose reference cannot be read goes to row 1, column 1, the same place as one
            // without a reference.
            pic.row = r ? r->r1 : 1;
            pic.col = r ? r->c1 : 1;
            pic.png = logoPng(lo);
            sh->pictures.append(pic);
        }
    }
    // Done after the loop, when the sheets that names and "active" refer to have all been added.
    const QJsonObject names = d["names"].toObject();
    for (auto it = names.begin(); it != names.end(); ++it)
        wb.defineName(it.key(), it.value().toString());
    if (d.contains("active")) wb.activate(d["active"].toString());
    return true;
}

} // namespace

// Exits with 2 for wrong arguments, 1 when reading, parsing, building or writing fails, and 0 once
// the template is written, so that a build step can stop on failure.
int main(int argc, char** argv)
{
    // Has to be set before the application object, which picks its platform plugin when it is
    // made. "offscreen" lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: xltplgen description.json template.xlsx\n");
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "xltplgen: cannot read %s\n", argv[1]);
        return 1;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (doc.isNull()) {
        std::fprintf(stderr, "xltplgen: %s: %s\n", argv[1], qPrintable(pe.errorString()));
        return 1;
    }
    XlWorkbook wb;
    QString error;
    if (!build(doc.object(), wb, error)) {
        std::fprintf(stderr, "xltplgen: %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    // Comes after build(), when the cells and names that formulas use are in place, and before
    // writing.
    wb.calculate();
    if (!xlWriteXlsx(wb, QString::fromLocal8Bit(argv[2]), &error)) {
        std::fprintf(stderr, "xltplgen: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
