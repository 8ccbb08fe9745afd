#pragma once
// A one-sheet .xlsx written as it goes: rows and cells straight into the sheet's XML (texts
// inline, no shared-string table), the package zipped at a fast level on several threads. For large
// new sheets whose cells come in row and column order (the report workbooks), where building
// the workbook model first and writing it with libxlsxwriter costs several times as much.
// What it writes means what xlWriteXlsx writes for the same cells, formats and page set-up.
#include "xlmodel.h"
#include <QHash>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

class XlsxSheetStream {
public:
    explicit XlsxSheetStream(const QString& sheetName);

    // A cell format; its index for the cells. The same style asked for again gets its index.
    int addStyle(const XlStyle& s);
    // Column widths in characters of the standard font (0 hides the column), before the rows.
    QMap<int, double> colWidths;
    XlPageSetup page;
    std::optional<std::pair<int, int>> printTitleRows;
    std::optional<std::pair<int, int>> freeze;   // first row and column that scroll
    QList<int> rowBreaks;                        // a break above each of these rows, ascending
    QList<int> colBreaks;                        // a break left of each of these columns, ascending

    // Rows written apart from the sheet, on any thread, then added to it in their order: a
    // large sheet's rows are written in runs side by side. The same calls as the sheet's own.
    class Rows {
    public:
        Rows() = default;
        // Rows written into the room of `buffer` (its text dropped).
        explicit Rows(std::string&& buffer) : m_data(std::move(buffer)) { m_data.clear(); }
        void reserveCells(size_t cells) { m_data.reserve(std::max(m_data.capacity(), cells * 48)); }
        void startRow(int row, double height);
        void text(int col, QStringView text, int style);
        void number(int col, std::string_view digits, int style);
        void blank(int col, int style);
        void merge(int r1, int c1, int r2, int c2);
        // Packs the rows' text where they were written, so that only the packed bytes are kept;
        // no more rows after it. The text's buffer goes to `room` when given, emptied, for other
        // rows. False when it could not be packed.
        bool pack(std::string* room = nullptr);
        // Ends the rows and, when their text is small enough for a stored sheet, takes its
        // check sum where it was written; no more rows after it.
        void finishText();

    private:
        friend class XlsxSheetStream;
        void cellStart(int col, int style);
        void escaped(QStringView s);
        void endRow();
        bool empty() const { return m_data.empty() && m_packedSize == 0 && m_mergeCount == 0; }

        std::string m_data;          // the rows
        std::string m_rowRef;        // the current row's number as text
        std::vector<std::string> m_letters;
        std::vector<std::string> m_styleText;   // by style: the reference's closing quote and the style
        // The last few row heights as written: rows mostly take one of a few heights.
        struct HeightText {
            double height = -1;
            std::string text;
        };
        std::array<HeightText, 4> m_heights;
        size_t m_nextHeight = 0;   // the slot the next new height takes
        std::string m_merges;
        int m_mergeCount = 0;
        bool m_inRow = false;
        int m_minRow = 0, m_maxRow = 0, m_minCol = 0, m_maxCol = 0;
        bool m_packed = false, m_packOk = true;
        std::string m_deflated;      // once packed: a deflate stream ended on a byte boundary
        unsigned long m_crc = 0;     // of the text, once packed or finished
        bool m_crcKnown = false;     // finished with its check sum
        size_t m_packedSize = 0;     // the text's size
    };

    // Room for about this many cells, so that the sheet's text is not copied as it grows.
    void reserveCells(size_t cells) { m_rows.reserveCells(cells); }
    // Rows in rising order, their cells in rising column order. `height` 0: the standard one.
    void startRow(int row, double height) { m_rows.startRow(row, height); }
    void text(int col, QStringView text, int style) { m_rows.text(col, text, style); }   // an empty text is a formatted blank
    // A number given by its text (digits, an optional minus and decimal point).
    void number(int col, std::string_view digits, int style) { m_rows.number(col, digits, style); }
    void blank(int col, int style) { m_rows.blank(col, style); }
    // A merged range (within the rows written or to come).
    void merge(int r1, int c1, int r2, int c2) { m_rows.merge(r1, c1, r2, c2); }
    // Rows that follow those written so far.
    void add(Rows&& rows);

    // Writes the package; false with the reason in `error`.
    bool save(const QString& path, QString* error);

private:
    std::string sheetHead() const;
    std::string sheetTail() const;
    std::string stylesXml() const;
    std::string workbookXml() const;

    QString m_name;
    std::vector<XlStyle> m_styles;
    QHash<QString, int> m_styleIndex;
    Rows m_rows;                  // those written by the sheet's own calls
    std::vector<Rows> m_parts;    // those before them, in order
};
