#pragma once
// The report model: a report screen describes its columns and title lines and adds cells; the
// object numbers the rows, styles each cell, counts the lines of a page and records page
// breaks, and finally writes the cells as a report workbook in excel/ (opened in the user's
// spreadsheet application) or as dot-matrix text.
//
// Each report has its own object, and everything a report builds lives in it, so a report
// opened from another report's screen never disturbs the first one.
#include "cellstyles.h"
#include "decimal.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace report { class RowHeightGauge; }

// Equal texts, most often one and the same text (the cells of a report share their style
// texts): then without comparing them.
inline bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

namespace report {

// The texts the cells of reports share (row heights, styles, cell names), each kept once for the
// whole program under a number: a cell holds the numbers instead of the texts, so it is small,
// and making, copying or freeing it counts no shared text. A text is never let go, so its number
// and the text it gives stay good in every report at once, in cells kept from earlier reports
// and on any thread.
class CellTexts {
public:
    // The number of the text, kept now if it is new; 0 for the empty text.
    static quint16 number(const QString& text);
    static const QString& text(quint16 n) { return s_blocks[n >> kBlockBits].load(std::memory_order_acquire)[n & (kBlock - 1)]; }

private:
    static constexpr size_t kMost = size_t(1) << 16;
    static constexpr int kBlockBits = 8;
    static constexpr size_t kBlock = size_t(1) << kBlockBits;
    // Texts in blocks that never move, so a text's place stays while later ones are added; the
    // first block, with the empty text, is there from the start.
    static std::atomic<QString*> s_blocks[kMost / kBlock];
    static QString s_first[kBlock];
};

} // namespace report

// One cell of a report (a row of the work table `cell`). Its height, style and name are kept as
// numbers of report::CellTexts.
struct ReportCell {
    QString celldata;
    int trow = 0;           // row number
    int cell = 0;           // column number
    int mrgacross = 0;      // further columns spanned; 0: none
    int mode = 0;           // LineMode when the cell was added
    bool number = false;    // dtype: "Number" when true, else "String"
    quint16 heightNo = 0, styleNo = 0, nameNo = 0;
    // Row height in points as text; empty: none.
    const QString& rheight() const { return report::CellTexts::text(heightNo); }
    const QString& stylid() const { return report::CellTexts::text(styleNo); }
    // Cell name, "Print_Titles" on title rows.
    const QString& named() const { return report::CellTexts::text(nameNo); }
    void setRheight(const QString& t) { heightNo = report::CellTexts::number(t); }
    void setStylid(const QString& t) { styleNo = report::CellTexts::number(t); }
    void setNamed(const QString& t) { nameNo = report::CellTexts::number(t); }
    QString dtype() const { return number ? QStringLiteral("Number") : QStringLiteral("String"); }
    QString idnt() const { return number ? QStringLiteral("1") : QString(); }
};

// Width of one report column (a row of `colidx`): column number and width in points, as texts.
struct ColumnWidth {
    QString col;
    QString width;
};

// Page setup fixed when the report starts.
struct PageSetup {
    int nocols = 26;
    int pagelmt = 50;
    int FirstPage = 1;
    QString orientation;
    QString headerMargin, headerText, footerMargin, footerText;
    QString marginBottom, marginLeft, marginRight, marginTop;
    int paper = 9;
    int frozenCols = 0;     // sv
    int activeRow = 1, activeCol = 1;
    int scale = 100;
};

class xmlobj {
public:
    xmlobj();
    // A long report's cells are freed on a kept thread, not waited for.
    ~xmlobj();
    xmlobj(const xmlobj&) = default;
    xmlobj(xmlobj&&) = default;
    xmlobj& operator=(const xmlobj&) = default;
    xmlobj& operator=(xmlobj&&) = default;

    // Properties; those marked "start" are read once, by pg_varclear.
    int nocolums = 26;              // start, and pg_line / pg_ftline
    int colhdngrows = 1;
    int pagelmt = 50;               // start
    int endrow = 44;                // last row of a page, for callers that lay out their own pages; the writer never reads it
    int sh = 7;                     // extra lines of the first page
    bool pagebrk = false;
    bool printcompname = true;
    int frstpg = 1;                 // start
    QString pgorient = QStringLiteral("Portrait");   // start
    int page = 9;                   // start: paper index (9 A4, 5 legal)
    Decimal hm = Decimal::fromString(u"0.15"), fm = Decimal::fromString(u"0.15");   // start
    QString hd;                     // start: header text, already in the file's escaped form
    bool printfooter = true;        // start
    Decimal pmb = Decimal::fromString(u"0.5"), pml = Decimal::fromString(u"0.25"),
            pmr = Decimal::fromString(u"0.25"), pmt = Decimal::fromString(u"0.25");   // start
    int sv = 0;                     // start: frozen columns
    int ar = 1, ac = 1;             // start
    int scale = 100;                // start
    bool rowheight_ignore = false;
    bool ignore_pagetitle = false;
    bool autofitcols = false;
    bool autofitrows = false;
    // Rows keep their height unless a wrapping text (a narration, a long name) needs more
    // lines: then the row grows to hold it, instead of the text being cut.
    // Such a report's pages are also counted by printed height instead of by lines: a page
    // breaks where its rows fill it (the workbook's; dot-matrix text still counts lines).
    bool growrows = false;
    // Columns whose texts widen them as amounts do (a bill number), past their declared width.
    QList<int> widecols;
    bool dmp_output = false;
    QString dmp_sizes;
    QString dmp_coltype;
    bool dmp_view = false;

    // Working values shared with the screen while the report is built.
    int lastaddrow = 1;
    int nolns = 1;
    int nocols = 26;
    int LineMode = 0;
    QString hdng, hdng1, hdng2, hdng3, hdng4, hdng5, hdng6;
    QVector<ColumnWidth> colidx;
    QStringList colhdng1, colhdng2, colhdng3, colhdng4;
    QStringList colhdngs1, colhdngs2, colhdngs3, colhdngs4;
    QVariantList xmlrow1, xmlrow2, xmlrow3, xmlrow4, xmlrow5;
    QStringList xmlrows1, xmlrows2, xmlrows3, xmlrows4, xmlrows5;
    int nolnprint = 0;
    QStringList colbrklist;         // recorded column breaks (`colbrk`), at most 256 stored
    int colbrkno = 0;
    QStringList rowbrklist;         // recorded row breaks (`rowbrk`), at most 1026 stored
    int rowbrkno = 0;
    int FirstPage = 1;
    QString XMLNAME;                // full name of the written workbook file
    PageSetup setup;

    // Told of every page break, recorded or not (a full page in newline(), rowbrk(), newpgbrk()),
    // once for one and the same row: a report that numbers its own pages counts them here.
    std::function<void(int row)> onPageBreak;

    // The work tables.
    std::vector<ReportCell> cell;
    std::vector<report::StyleRow> styles;

    // Starts a report: empty work tables, the built-in styles, working values reset, the page
    // setup fixed from the properties.
    void pg_varclear();
    // Adds one cell. Row, column and merge count may be numbers or texts of digits. A left-out
    // (invalid) height becomes "13"; a number gets two decimals; a text stays as given.
    void setvalue(const QVariant& row, const QVariant& col, const QVariant& value,
                  const QString& style = {}, const QVariant& merge = {},
                  const QVariant& height = {}, const QString& name = {});
    // The same for a plain cell at a known row and column: its kind's style, the default height.
    void setcell(int row, int col, const QVariant& value);
    void newline();
    // Whether fewer than `lines` plain lines are left on the page: by printed height when the
    // report grows its rows, else by the line count against pagelmt.
    bool pageNearlyFull(int lines) const;
    // With `pagebrk` on, records a page break after `row` and starts the line count again.
    // Either way the page handler hears of it.
    void rowbrk(int row);
    void newpgbrk(int row);
    void custrowbrk(int row) { newpgbrk(row); }
    void colbrk(int col);
    void pg_head();
    // The rows every printed page repeats and the frozen rows: the title and heading rows
    // written before the first body row. Title cells are those named titleName(): pg_head names
    // its own, and a report names the cells of heading rows it writes itself (setvalue's name);
    // the first row given any other cell starts the body.
    int titleRows() const { return m_bodyRow > 0 ? m_bodyRow - 1 : lastaddrow - 1; }
    // The name that makes a cell a title cell ("Print_Titles").
    static const QString& titleName();
    void pg_line();
    // `count` lines of one row each, as pg_line writes xmlrow1 under the codes of xmlrows1:
    // fill(i, line) puts the values of line i into `line`, which starts as a copy of xmlrow1
    // (itself left as it was) and keeps what the last fill on its thread left in it. A long
    // run is made on a few threads at once, so fill may only read what the lines share; a
    // report with a page handler gets its lines one by one. A line `blank` tells of is a row left
    // without cells, and its fill is not called. A line `codes` tells of takes the codes of
    // xmlrows2 to xmlrows5 (codes(i) 1 to 4) rather than those of xmlrows1 (0).
    void pg_lines(size_t count, const std::function<void(size_t i, QVariantList& line)>& fill,
                  const std::function<bool(size_t i)>& blank = {}, const std::function<int(size_t i)>& codes = {});
    void pg_ftline();
    // One line of these cells (and style codes) at the next row, the other columns empty.
    void writeLine(const QVariantList& cells, const QStringList& styles = {});
    // The same line written straight from the lists: xmlrow1 and xmlrows1 are left as they were.
    void addLine(const QVariantList& cells, const QStringList& styles);
    // Sets every element of a value or style list to the empty text (nocolums of them).
    void clearList(QVariantList& list) const;
    void clearList(QStringList& list) const;
    // Finishes the report: the workbook written and opened, or the dot-matrix text shown or
    // printed. Returns false when the output failed (the user has been told).
    bool xmlshow();
    // The same, the cells handed to `kept` afterwards instead of dropped (a caller that keeps
    // the report's cells need not copy them).
    bool xmlshow(std::vector<ReportCell>* kept);

    static QString colno(int col);
    static QString rgen(int left = 0, int top = 0, int right = 0, int bottom = 0);

    // Splits a style code ("Str_Colh2-B,2") into style name and merge count.
    static void splitStyleCode(const QString& code, QString* style, int* merge);
    // The text of a number cell: four decimals, more when the value carries more.
    static QString numberText(const Decimal& d);
    // Removes the styles that no cell names (the finishing step does this before writing).
    void pruneStyles();

private:
    void recordRowBreak(int row);
    void notePageBreak(int row);
    int m_lastBreakRow = 0;     // the row of the last page break the handler heard of
    int m_bodyRow = 0;          // the first body row; 0 while only titles are written
    void noteCell(int row, const QString& name);
    // Pages counted by printed height (growrows, workbook output): points used on the page and
    // the height of the title rows that every later page repeats.
    bool byHeight() const { return growrows && !dmp_output; }
    double m_pageUsed = 0;
    double m_titleHeight = 0;
    void pageStarts() { m_pageUsed = m_titleHeight; }
    std::shared_ptr<report::RowHeightGauge> m_gauge;
    // setvalue() once row, column, merge count and height are known.
    void addCell(int row, int col, const QVariant& value, const QString& style, int merge, const QString& height,
                 const QString& name);
    // A cell of a line at `row`, in the style numbered for its kind, the default height and no
    // name; it reads only the report's settings, so lines may be made at once.
    ReportCell makeCell(int row, int col, const QVariant& value, quint16 numberStyle, quint16 textStyle, int merge) const;
    // A cell's text; true for a number cell.
    static bool cellText(const QVariant& value, QString* data);
    // The same, an amount's text shared with the column's last one when equal.
    bool textOf(int col, const QVariant& value, QString* data);
    // The cell of a text already made, in its style (numbers of report::CellTexts).
    ReportCell cellOf(int row, int col, QString data, bool number, quint16 style, int merge, quint16 height, quint16 name) const;
    // The text of the last amount written in each column: amounts repeat down a column (pieces,
    // cuts, rates), and a repeated one shares the text instead of writing it again.
    struct NumberText {
        Decimal value;
        QString text;
        bool number = false;
        bool known = false;
    };
    std::vector<NumberText> m_numberTexts;
    // A line's style code split once: the codes rarely change from one line to the next.
    struct StyleCode {
        QString code, style;
        quint16 numberStyle = 0, textStyle = 0;     // the style of a number cell and of a text cell
        int merge = 0;
        bool known = false;
    };
    // By line and column of pg_line's and pg_ftline's lines, the last two codes of each place:
    // grouped reports alternate between the codes of their lines and of their totals.
    struct StyleSlot {
        StyleCode codes[2];
        int older = 0;
    };
    std::vector<StyleSlot> m_styleCodes;
    const StyleCode& styleCode(size_t slot, const QString& code);
    // A cell of a line at the current row, in its code's style and the default height.
    void addLineCell(int col, const QVariant& value, const StyleCode& code);
    // The cell table's storage mapped ahead of its use, up to m_prefaultEnd.
    const ReportCell* m_prefaultBase = nullptr;
    const char* m_prefaultEnd = nullptr;
    void prefaultCells();
};

namespace report {
class AsideWork;
}

// Cells no longer needed, taken from `cells` (left empty): a long report's cells take a while
// to free, so they are freed on a kept thread, waited for when this object ends.
class CellsFreedAside {
public:
    explicit CellsFreedAside(std::vector<ReportCell>& cells);
    ~CellsFreedAside();
    CellsFreedAside(const CellsFreedAside&) = delete;
    CellsFreedAside& operator=(const CellsFreedAside&) = delete;

private:
    std::shared_ptr<report::AsideWork> m_freed;
};

// The storage of a large cell table from cell `from` to its capacity, mapped on a thread of its
// own while the caller fills the cells before it (mapping the pages costs more than making the
// cells); joined when this object ends. The caller reserves the storage first.
class CellsMappedAside {
public:
    CellsMappedAside(const std::vector<ReportCell>& cells, size_t from);
    ~CellsMappedAside();
    CellsMappedAside(const CellsMappedAside&) = delete;
    CellsMappedAside& operator=(const CellsMappedAside&) = delete;

private:
    std::thread m_thread;
};
