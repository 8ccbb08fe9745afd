#pragma once
// One engine for the spreadsheet imports (bank statements, bank slips, principals' sales): it
// reads a statement's rows from a cell source by the row of its layout table (signature test,
// first row, column map, amount rule, end rules, status cells), hands each row to the importing
// screen's row sink inside a server transaction of its own, and writes each row's outcome into
// its status cells. The engine knows no table: rows are stored by the sink.
#include "decimal.h"
#include "xlmodel.h"
#include <QDate>
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class XlWorkbook;

// ---- cells ----

class ImportCells {
public:
    virtual ~ImportCells() = default;
    virtual XlValue cell(int row, int col) const = 0;
};

class ImportStatus {
public:
    virtual ~ImportStatus() = default;
    virtual void write(int row, int col, const QString& text) = 0;
};

// Cells and statuses held in memory.
class ImportGrid : public ImportCells, public ImportStatus {
public:
    void set(int row, int col, const XlValue& v) { m_cells[{row, col}] = v; }
    XlValue cell(int row, int col) const override { return m_cells.value({row, col}); }
    void write(int row, int col, const QString& text) override { m_status[{row, col}] = text; }
    QString status(int row, int col) const { return m_status.value({row, col}); }
    bool hasStatus(int row) const;

private:
    QMap<QPair<int, int>, XlValue> m_cells;
    QMap<QPair<int, int>, QString> m_status;
};

// The first sheet of a statement workbook: a .xlsx takes its statuses in place (its package is
// patched on saving); any other file (an old .xls, an HTML table) stays as it is and its
// statuses go into "<name>_status.xlsx" beside it, a copy of its cells with the statuses.
class ImportWorkbook : public ImportCells, public ImportStatus {
public:
    ImportWorkbook();
    ~ImportWorkbook() override;
    // False when the file cannot be opened for writing or is no workbook of the three kinds.
    bool open(const QString& path, QString* error);
    XlValue cell(int row, int col) const override;
    void write(int row, int col, const QString& text) override;
    // Saves the statuses; `savedTo` gets the file that holds them.
    bool save(QString* savedTo, QString* error);
    bool inPlace() const { return m_inPlace; }

private:
    QString m_path;
    std::unique_ptr<XlWorkbook> m_book;
    bool m_inPlace = false;
};

// The message of a file that cannot be imported.
inline const QString kImportFileError = QStringLiteral(
    "Error Opening Excell File\nEither the Excel file is not in proper format\nor the file is Used by Another Program\n\nPlease Check!!");

// ---- the layout table ----

// A text test on the cells of a range, looked at from the top ("A1", "B1:B17"); a cell that
// holds no text fails. Texts lose their outer blanks.
struct CellTest {
    enum class How { BeginsWith, Equals, BeginsWithAnyCase, EqualsAnyCase };
    QString range;
    How how = How::BeginsWith;
    QString text;
    // The row of the first cell that passes.
    std::optional<int> matchRow(const ImportCells& cells) const;
};

struct ImportLayout {
    enum class DateKind { Text, Cell, CellOrText, MonthText };
    enum class Marker {
        DrOrEmpty,          // "DR" or an empty marker is a withdrawal
        DrExact,            // exactly "DR"
        DrAnyCase,          // "DR" in any letter case
        BeginsDrAnyCase,    // a marker that begins with "DR" in any letter case
    };
    enum class End {
        DateMarker,         // the date cell's text begins with "**"
        EmptyDate,          // the date cell is empty
        NoDate,             // the date cell is empty or holds no date
        BadDateText,        // a date text that is not empty, no marker and no valid date
        EmptyAmount,        // the amount cell is empty or 0
        ZeroNet,            // deposit minus withdrawal is 0
        EmptySerial,        // the serial number cell is empty or 0
        EmptyRow,           // every cell from the first column to `rowWidth` is empty or blank
    };
    enum class Outcome { Completed, WrongDate, WrongData };
    struct EndRule {
        End test;
        Outcome outcome;
    };
    // The status cells of a row (column numbers; 0: none).
    struct StatusCells {
        int result = 0, message = 0, extra = 0;
    };

    QString caption;
    CellTest signature;                         // an empty range: no test
    QString signatureMessage;
    // First data row: `firstRow`, or `headerOffset` rows below the row where `header` passes
    // (`firstRow` when no cell does).
    int firstRow = 1;
    std::optional<CellTest> header;
    int headerOffset = 1;
    // The column map (0: not read).
    DateKind dateKind = DateKind::Text;
    int dateCol = 0, narrationCol = 0, referenceCol = 0;
    int withdrawalCol = 0, depositCol = 0;      // two amount columns, or
    int amountCol = 0, markerCol = 0;           // one amount and its Dr/Cr marker
    Marker marker = Marker::DrExact;
    int valueDateCol = 0;
    int serialCol = 0;                          // a serial number that ends the statement
    int rowWidth = 0;                           // the columns an EmptyRow end looks at
    // A text in an amount cell counts 0; otherwise it reads as the number it begins with, its
    // thousands commas dropped (a statement's "1,23,456.50" is 123456.50, never 1).
    bool textAmountsZero = false;
    QString referenceDrops;                     // characters removed from the reference text
    // End rules, tested in order on every row before it is stored.
    QVector<EndRule> ends;
    // Rows with an empty date cell are passed over without a trace while fewer than this many
    // were met (0: none is); the count starts again at a dated row when `emptyDatesInARow`.
    int emptyDateLimit = 0;
    bool emptyDatesInARow = true;
    StatusCells status;
    std::optional<StatusCells> zeroAmountStatus;   // in place of `status` for a row marked zero
    int extraCell2 = 0;                         // the cell of the sink's second extra text
    int linkFailureCell = 0;                    // the cell of a failed link step (RowOutcome)
    // The status line's texts of the three ends.
    QString completedText = QStringLiteral("PROCESS COMPLETED");
    QString wrongDateText = QStringLiteral("PROCESS TERMINATED WRONG DATE FOUND IN IMPORT");
    QString wrongDataText = QStringLiteral("PROCESS TERMINATED WRONG DATA FOUND");
};

// One statement row as its layout reads it.
struct ImportRow {
    int row = 0;
    XlValue dateCell;
    QDate date;             // empty when the cell gives none
    QString dateShown;      // the cell's text, or dd/mm/yyyy of a date cell
    QDate valueDate;
    QString narration, reference;
    Decimal withdrawal, deposit;
    bool amountEmpty = false;
    Decimal amount() const { return deposit - withdrawal; }
};

// What a row sink makes of a row: the texts of its status cells and whether it was stored.
struct RowOutcome {
    enum class Kind {
        Stored,
        Refused,            // nothing stored; its texts say why
        Passed,             // nothing stored and nothing written into its cells
        EndsRun,            // refused, and the run ends as `endAs`
    };
    Kind kind = Kind::Stored;
    QString result, message, extra, extra2;
    bool zeroAmount = false;                    // its texts go to the layout's zero-amount cells
    // Where a failed store writes its step's text beside "error": the message cell, the extra
    // cell, or the layout's cell of a failed link step.
    enum class FailureCell { Message, Extra, Link };
    FailureCell failureCell = FailureCell::Message;
    ImportLayout::Outcome endAs = ImportLayout::Outcome::WrongData;
};

class ImportRowSink {
public:
    virtual ~ImportRowSink() = default;
    // Once before the first row; false ends the run before any row with `error`.
    virtual bool begin(QString* error) { (void)error; return true; }
    // After begin: the rows the run would reach, as far as its end rules tell before any row is
    // stored (a row's outcome may end it sooner), for reads a sink sends once for them all.
    virtual void ahead(const QVector<ImportRow>& rows) { (void)rows; }
    // The tests of a row before anything is written; an outcome ends the row there.
    virtual std::optional<RowOutcome> check(const ImportRow& row) { (void)row; return std::nullopt; }
    // The row's statements, inside a transaction of its own. False rolls them all back: the
    // engine writes "error" and `*failure` (the failing step's text) into the row's cells.
    virtual bool store(const ImportRow& row, RowOutcome* out, QString* failure) = 0;
};

struct ImportResult {
    enum class End { Completed, WrongDate, WrongData, Stopped, NotStarted };
    End end = End::NotStarted;
    int stored = 0, refused = 0;
    int lastRow = 0;
    QString error;          // NotStarted: the signature message or the sink's reason
    QString statusText;     // the closing status line with the counts
};

class ImportEngine {
public:
    ImportEngine(const ImportLayout& layout, const ImportCells& cells, ImportStatus& status, ImportRowSink& sink,
                 Connection* db);
    // Reads the rows under a progress box that shows the status line; Cancel or Esc there
    // stops after the current row. Nothing is shown by the engine when it ends.
    ImportResult run();
    // Asks the run to stop after the row being stored.
    void stop() { m_stopAsked = true; }
    // Called with the status line of each row as it is read (a screen's own status line).
    void onRow(std::function<void(const QString&)> shown) { m_shown = std::move(shown); }
    // The row a layout reads at `row`.
    ImportRow readRow(int row) const;
    // The first data row, or nothing when the signature test fails.
    std::optional<int> firstDataRow() const;

private:
    bool step();            // one row; false when the run has ended
    // A row without a date passed over, `emptyDates` counting them as the layout says.
    bool passedOver(const ImportRow& r, int* emptyDates) const;
    // The end a row's end rules give, if any.
    std::optional<ImportLayout::Outcome> endOf(const ImportRow& r) const;
    // The rows from `first` up to the first that ends the run by its end rules.
    QVector<ImportRow> rowsFrom(int first) const;
    void writeOutcome(int row, const RowOutcome& o);
    const ImportLayout& m_layout;
    const ImportCells& m_cells;
    ImportStatus& m_status;
    ImportRowSink& m_sink;
    Connection* m_db;
    ImportResult m_result;
    int m_row = 0;
    int m_emptyDates = 0;
    bool m_stopAsked = false;
    QString m_line;
    std::function<void(const QString&)> m_shown;
};

// A text amount: the number the text begins with, thousands commas dropped; 0 for none.
Decimal importTextAmount(const QString& text);
