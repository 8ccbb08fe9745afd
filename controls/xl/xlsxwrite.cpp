// A new workbook written as .xlsx with libxlsxwriter.
#include "xlmodel.h"
#include <QFile>
#include <QHash>
#include <xlsxwriter.h>
#include <algorithm>
#include <array>
#include <deque>
#include <list>
#include <vector>

namespace {

// Colours arrive with red in the lowest byte and libxlsxwriter wants red in the highest, so the
// outer bytes swap: 0x336699 gives r = 0x99, g = 0x66, b = 0x33 and returns 0x996633. Callers test
// for a negative colour first; -1 passed in here would come out as white.
lxw_color_t lxwColor(int colour)
{
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return lxw_color_t((r << 16) | (g << 8) | b);
}

// A border kind without a case of its own falls to no border.
uint8_t lxwBorder(XlBorder b)
{
    switch (b) {
    case XlBorder::Hair: return LXW_BORDER_HAIR;
    case XlBorder::Thin: return LXW_BORDER_THIN;
    case XlBorder::Medium: return LXW_BORDER_MEDIUM;
    case XlBorder::Thick: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
    }
}

// A hash over the fields that make a format; equal styles hash alike (operator== settles).
size_t styleHash(const XlStyle& s)
{
    const XlFont& f = s.font;
    // Each flag takes a bit of its own, so bold alone gives 1 and bold with wrap gives 1 + 64 =
    // 65.
    const int flags = int(f.bold) | int(f.italic) << 1 | int(f.strike) << 2 | int(f.superscript) << 3 |
                      int(f.subscript) << 4 | int(f.underline) << 5 | int(s.wrap) << 6 | int(s.shrink) << 7 |
                      int(s.diagonalUp) << 8 | int(s.diagonalDown) << 9;
    // Four bits for each side, so that the same border on the left and on the top hashes
    // differently.
    const int borders = int(s.left) | int(s.right) << 4 | int(s.top) << 8 | int(s.bottom) << 12;
    // Only fields that operator== also compares belong here: one that it ignores would give equal
    // styles different hashes, and the lookup in Formats would miss them. A field left out costs
    // no more than extra collisions.
    return qHashMulti(0, f.name, f.size, f.color, flags, borders, s.fill, s.fillPattern, s.patternColor,
                      int(s.halign), int(s.valign), s.rotation, s.indent, s.numFormat);
}

// One libxlsxwriter format per distinct style. Cells mostly repeat the style of a cell just
// written, so the last few hits are tried first, before the hash.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}
    // Looks in the recent entries, then in the hash, and creates a format only when both miss. The
    // returned format belongs to the workbook.
    lxw_format* get(const XlStyle& s, bool isDate)
    {
        // A date without a number format needs one, or it would show as a bare serial number. So a
        // date cell and a text cell of the same style get two formats, while a date with its own
        // number format shares the entry of other cells with that style.
        const bool dated = isDate && s.numFormat.isEmpty();
        for (const Entry* e : m_recent)
            if (e && e->dated == dated && e->style == s) return e->format;
        const size_t h = styleHash(s) ^ size_t(dated);
        // Different styles can share a hash, so each candidate is compared in full before it is
        // taken.
        const auto [from, to] = m_byHash.equal_range(h);
        for (auto it = from; it != to; ++it) {
            const Entry& e = m_entries[*it];
            if (e.dated == dated && e.style == s) return remember(e);
        }
        XlStyle st = s;
        if (dated) st.numFormat = QStringLiteral("dd/mm/yyyy");
        // The entry keeps the style as the cell gave it, not `st` with the date format filled in;
        // otherwise the next equal date cell would not match it and would add another format.
        m_entries.push_back({s, dated, create(st)});
        m_byHash.insert(h, m_entries.size() - 1);
        return remember(m_entries.back());
    }

private:
    struct Entry {
        XlStyle style;      // as the cell gave it
        bool dated;         // a date cell without a format of its own
        lxw_format* format;
    };
    // Puts the entry in front and drops the oldest: A, B, C, D becomes D, A, B, C by the rotation,
    // then the new entry overwrites D. get() calls it only for entries not found in m_recent, so
    // no entry stands there twice.
    lxw_format* remember(const Entry& e)
    {
        std::rotate(m_recent.rbegin(), m_recent.rbegin() + 1, m_recent.rend());
        m_recent[0] = &e;
        return e.format;
    }
    lxw_format* create(const XlStyle& st)
    {
        lxw_format* f = workbook_add_format(m_wb);
        const QByteArray font = st.font.name.toUtf8();
        format_set_font_name(f, font.constData());
        format_set_font_size(f, st.font.size);
        if (st.font.bold) format_set_bold(f);
        if (st.font.italic) format_set_italic(f);
        if (st.font.strike) format_set_font_strikeout(f);
        if (st.font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // A font has one script position, so superscript wins when both flags are set.
        if (st.font.superscript) format_set_font_script(f, LXW_FONT_SUPERSCRIPT);
        else if (st.font.subscript) format_set_font_script(f, LXW_FONT_SUBSCRIPT);
        // A negative colour means none was set, here and for the fills below, and leaves the
        // library's default.
        if (st.font.color >= 0) format_set_font_color(f, lxwColor(st.font.color));
        if (st.fill >= 0) {
            format_set_pattern(f, uint8_t(st.fillPattern));
            format_set_bg_color(f, lxwColor(st.fill));
            // A solid fill shows one colour, set as the background above; only a real pattern has
            // a second colour for its lines or dots.
            if (st.fillPattern != LXW_PATTERN_SOLID && st.patternColor >= 0) format_set_fg_color(f, lxwColor(st.patternColor));
        }
        switch (st.halign) {
        case XlHAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case XlHAlign::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
        case XlHAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        default: break;
        }
        switch (st.valign) {
        case XlVAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case XlVAlign::Centre: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        default: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
        }
        if (st.wrap) format_set_text_wrap(f);
        if (st.shrink) format_set_shrink(f);
        // The library takes angles from -90 to 90, so a rotation of 120 is written as 90.
        if (st.rotation != 0) format_set_rotation(f, int16_t(std::clamp(st.rotation, -90, 90)));
        // Limited to 15 before the narrowing cast: an indent of 260 would otherwise wrap round to
        // 4.
        if (st.indent > 0) format_set_indent(f, uint8_t(std::min(st.indent, 15)));
        if (st.left != XlBorder::None) format_set_left(f, lxwBorder(st.left));
        if (st.right != XlBorder::None) format_set_right(f, lxwBorder(st.right));
        if (st.top != XlBorder::None) format_set_top(f, lxwBorder(st.top));
        if (st.bottom != XlBorder::None) format_set_bottom(f, lxwBorder(st.bottom));
        if (st.diagonalUp || st.diagonalDown)
            format_set_diag_type(f, st.diagonalUp && st.diagonalDown ? LXW_DIAGONAL_BORDER_UP_DOWN
                                    : st.diagonalUp ? LXW_DIAGONAL_BORDER_UP
                                                    : LXW_DIAGONAL_BORDER_DOWN);
        if (!st.numFormat.isEmpty()) {
            const QByteArray nf = st.numFormat.toUtf8();
            format_set_num_format(f, nf.constData());
        }
        return f;
    }

    lxw_workbook* m_wb;
    std::deque<Entry> m_entries;            // stable addresses for m_recent
    QMultiHash<size_t, size_t> m_byHash;    // style hash -> index in m_entries
    std::array<const Entry*, 4> m_recent{};
};

// Writes one cell, its row and column counted from 1 as in the model; the library counts from 0,
// so B3 (r = 3, c = 2) goes to row 2, column 1. The library's error is handed back for the caller
// to report.
lxw_error writeCell(lxw_worksheet* ws, lxw_format* fmt, int r, int c, const XlCell& cell)
{
    const lxw_row_t row = lxw_row_t(r - 1);
    const lxw_col_t col = lxw_col_t(c - 1);
    if (!cell.formula.isEmpty()) {
        // The model holds the formula without its "=". The cell's present value goes along as the
        // formula's stored result, so that programs which do not recalculate still have something
        // to show.
        const QByteArray f = ('=' + cell.formula).toUtf8();
        switch (cell.value.kind) {
        case XlValue::Number:
            return worksheet_write_formula_num(ws, row, col, f.constData(), fmt, cell.value.number.toDouble());
        case XlValue::Date:
            return worksheet_write_formula_num(ws, row, col, f.constData(), fmt,
                                               xlDateSerial(cell.value.date).toDouble());
        // Any other kind of value is stored as the result's display text.
        default: {
            const QByteArray v = cell.value.display().toUtf8();
            return worksheet_write_formula_str(ws, row, col, f.constData(), fmt, v.constData());
        }
        }
    }
    switch (cell.value.kind) {
    case XlValue::Text:
    case XlValue::Error: {
        // Always a text, even when it begins with "=": values never become formulas.
        const QByteArray t = cell.value.text.toUtf8();
        return worksheet_write_string(ws, row, col, t.constData(), fmt);
    }
    case XlValue::Number:
        return worksheet_write_number(ws, row, col, cell.value.number.toDouble(), fmt);
    case XlValue::Date: {
        // The time is midnight; how the date looks comes from the format alone, which Formats::get
        // completes for dates.
        lxw_datetime dt{cell.value.date.year(), cell.value.date.month(), cell.value.date.day(), 0, 0, 0};
        return worksheet_write_datetime(ws, row, col, &dt, fmt);
    }
    case XlValue::Empty:
        // A cell without a value is still written, for the sake of its fill and borders.
        return worksheet_write_blank(ws, row, col, fmt);
    }
    return LXW_NO_ERROR;
}

} // namespace

// Copies the model sheet by sheet into a libxlsxwriter book, then adds the defined names and
// closes it, which is when the file gets written. After the book exists, errors are gathered in
// `problem` instead of returning at once, so that every path reaches workbook_close, which also
// frees the book.
bool xlWriteXlsx(XlWorkbook& wb, const QString& path, QString* error)
{
    // Returns false so that callers can write `return fail(...)`; `error` may be null.
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    // A workbook file needs at least one sheet. The sheet is added to the caller's own model and
    // stays there afterwards.
    if (wb.sheetCount() == 0)
        wb.addSheet(QStringLiteral("Sheet1"));
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book)
        return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    Formats formats(book);
    // Holds the reason for failing; while it is empty, all has gone well.
    QString problem;
    std::list<std::vector<lxw_row_t>> breakLists;
    std::list<std::vector<lxw_col_t>> colBreakLists;

    for (int i = 0; i < wb.sheetCount(); ++i) {
        XlSheet* sh = wb.sheet(i);
        const QByteArray name = sh->name().toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(book, name.constData());
        // The library refuses names that are too long, repeated or contain forbidden characters.
        // No sheet means nothing to fill, so the loop ends here, whereas a bad cell further down
        // lets it go on.
        if (!ws) {
            problem = QStringLiteral("Bad sheet name \"%1\"").arg(sh->name());
            break;
        }
        // The active sheet is shown even when it is marked hidden, since Excel cannot open on a
        // hidden sheet.
        if (i == wb.activeIndex())
            worksheet_activate(ws);
        else if (sh->hidden)
            worksheet_hide(ws);

        // A width of 0 or less hides the column but passes the default width, so that the column
        // has a usable size when someone unhides it.
        for (auto it = sh->colWidths.cbegin(); it != sh->colWidths.cend(); ++it) {
            lxw_row_col_options opt{};
            opt.hidden = it.value() <= 0 ? 1 : 0;
            worksheet_set_column_opt(ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1),
                                     it.value() <= 0 ? LXW_DEF_COL_WIDTH : it.value(), nullptr, &opt);
        }
        for (auto it = sh->rowHeights.cbegin(); it != sh->rowHeights.cend(); ++it)
            worksheet_set_row(ws, lxw_row_t(it.key() - 1), it.value(), nullptr);

        // Merged ranges first (they write their format into every cell), then the values.
        for (const XlRange& m : sh->merges) {
            const XlCell* first = sh->cellAt(m.r1, m.c1);
            // The top left cell's style serves the whole range, borders included; without such a
            // cell it is the default style.
            XlStyle st = first ? *first->style : XlStyle();
            const bool isDate = first && first->value.kind == XlValue::Date;
            worksheet_merge_range(ws, lxw_row_t(m.r1 - 1), lxw_col_t(m.c1 - 1), lxw_row_t(m.r2 - 1),
                                  lxw_col_t(m.c2 - 1), "", formats.get(st, isDate));
        }
        // The merges by row, so that a sheet of many merged rows is not searched whole per cell.
        QHash<int, QVector<const XlRange*>> mergesByRow;
        // A merge over rows 2 to 4 is entered under each of the three rows. The entries point into
        // sh->merges, which must not change while they are in use.
        for (const XlRange& m : sh->merges)
            for (int r = m.r1; r <= m.r2; ++r) mergesByRow[r].append(&m);
        const auto mergeAt = [&mergesByRow](int r, int c) -> const XlRange* {
            const auto row = mergesByRow.constFind(r);
            if (row != mergesByRow.constEnd())
                for (const XlRange* m : *row)
                    if (m->contains(r, c)) return m;
            return nullptr;
        };
        for (const auto& [rc, cell] : sh->cells()) {
            const XlRange* m = mergeAt(rc.first, rc.second);
            // Only the top left cell of a merge holds its value. For B2:C3, cell (2, 2) goes on,
            // while (2, 3), (3, 2) and (3, 3) are passed over, keeping the blanks that the merge
            // wrote.
            if (m && !(m->r1 == rc.first && m->c1 == rc.second))
                continue;       // hidden by the merge
            // The merge has already written this cell as a formatted blank.
            if (m && cell.value.isEmpty() && cell.formula.isEmpty())
                continue;
            lxw_format* fmt = formats.get(*cell.style, cell.value.kind == XlValue::Date);
            lxw_error e = writeCell(ws, fmt, rc.first, rc.second, cell);
            // The first failing cell is the one reported; later ones do not replace it.
            if (e != LXW_NO_ERROR && problem.isEmpty())
                problem = QStringLiteral("Cell %1 of sheet %2: %3")
                              .arg(XlRange::cell(rc.first, rc.second).address(), sh->name(),
                                   QString::fromUtf8(lxw_strerror(e)));
        }

        const XlPageSetup& pg = sh->page;
        worksheet_set_paper(ws, uint8_t(pg.paper));
        if (pg.orientation == 2) worksheet_set_landscape(ws);
        else worksheet_set_portrait(ws);
        worksheet_set_margins(ws, pg.left, pg.right, pg.top, pg.bottom);
        // The header's distance from the edge is passed together with its text, so it has no
        // effect without a header; the same goes for the footer.
        if (!pg.headerText.isEmpty()) {
            lxw_header_footer_options o{};
            o.margin = pg.header;
            const QByteArray h = pg.headerText.toUtf8();
            worksheet_set_header_opt(ws, h.constData(), &o);
        }
        if (!pg.footerText.isEmpty()) {
            lxw_header_footer_options o{};
            o.margin = pg.footer;
            const QByteArray f = pg.footerText.toUtf8();
            worksheet_set_footer_opt(ws, f.constData(), &o);
        }
        if (pg.firstPage > 0) worksheet_set_start_page(ws, uint16_t(pg.firstPage));
        // The library ignores a scale outside 10 to 400, so 5 is written as 10 and 500 as 400.
        if (pg.scale != 100) worksheet_set_print_scale(ws, uint16_t(std::clamp(pg.scale, 10, 400)));
        if (pg.centreH) worksheet_center_horizontally(ws);
        if (pg.centreV) worksheet_center_vertically(ws);
        // Must come after the scale: in the library, setting a scale turns fitting to pages off,
        // and this call turns it on again.
        if (pg.fit) worksheet_fit_to_pages(ws, uint16_t(pg.fitWide), uint16_t(pg.fitTall));
        // Whole columns stay whole columns: the print area of a template follows its filled rows.
        if (const auto& pa = sh->printArea)
            worksheet_print_area(ws, lxw_row_t(pa->r1 - 1), lxw_col_t(pa->c1 - 1), lxw_row_t(pa->r2 - 1),
                                 lxw_col_t(pa->c2 - 1));
        if (sh->printTitleRows)
            worksheet_repeat_rows(ws, lxw_row_t(sh->printTitleRows->first - 1),
                                  lxw_row_t(sh->printTitleRows->second - 1));
        // A sheet has either frozen or split panes, and frozen ones win. The pair names the first
        // row and column that scroll, so (2, 1) keeps row 1 in place and no column.
        if (sh->freeze)
            worksheet_freeze_panes(ws, lxw_row_t(sh->freeze->first - 1), lxw_col_t(sh->freeze->second - 1));
        else if (sh->split)
            worksheet_split_panes(ws, (sh->split->first - 1) * LXW_DEF_ROW_HEIGHT,
                                  (sh->split->second - 1) * LXW_DEF_COL_WIDTH);
        // The library's list ends at the first 0. A break at row 1 would itself become 0 and cut
        // the list short, so it is dropped: 1, 21, 41 becomes 20, 40, 0.
        if (!sh->rowBreaks.isEmpty()) {
            std::vector<lxw_row_t> rows;
            for (int r : sh->rowBreaks)
                if (r > 1) rows.push_back(lxw_row_t(r - 1));
            rows.push_back(0);
            breakLists.push_back(std::move(rows));   // kept alive until the workbook is closed
            worksheet_set_h_pagebreaks(ws, breakLists.back().data());
        }
        // The same for columns, with its own list because the library's column type differs.
        if (!sh->colBreaks.isEmpty()) {
            std::vector<lxw_col_t> cols;
            for (int c : sh->colBreaks)
                if (c > 1) cols.push_back(lxw_col_t(c - 1));
            cols.push_back(0);
            colBreakLists.push_back(std::move(cols));
            worksheet_set_v_pagebreaks(ws, colBreakLists.back().data());
        }
        for (const XlPicture& p : sh->pictures) {
            lxw_image_options o{};
            o.x_offset = p.xOffset;
            o.y_offset = p.yOffset;
            o.x_scale = p.xScale;
            o.y_scale = p.yScale;
            worksheet_insert_image_buffer_opt(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1),
                                              reinterpret_cast<const unsigned char*>(p.png.constData()),
                                              size_t(p.png.size()), &o);
        }
    }

    // Names are skipped after a problem, as the file will be removed anyway.
    if (problem.isEmpty())
        for (auto it = wb.names.cbegin(); it != wb.names.cend(); ++it) {
            QString target = it.value();
            // The library expects a formula, so Sheet1!$A$1 becomes =Sheet1!$A$1.
            if (!target.startsWith('='))
                target.prepend('=');
            const QByteArray n = it.key().toUtf8(), t = target.toUtf8();
            if (workbook_define_name(book, n.constData(), t.constData()) != LXW_NO_ERROR)
                problem = QStringLiteral("Bad name \"%1\"").arg(it.key());
        }

    lxw_error closed = workbook_close(book);
    // Closing has written a file in spite of the problem, so it is removed here; removing it
    // before the close would leave an incomplete workbook behind. A problem found earlier is
    // reported in preference to an error from the close. A file that stood at this path before the
    // call is lost too.
    if (!problem.isEmpty()) {
        QFile::remove(path);
        return fail(problem);
    }
    if (closed != LXW_NO_ERROR)
        return fail(QStringLiteral("Cannot write the workbook %1: %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(closed))));
    return true;
}
