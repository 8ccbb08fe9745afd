/*
 * Imports the first sheet of a workbook row by row, following a layout's columns and rules, and
 * writes the outcome of the rows back into status cells. run() finds the first data row, starts
 * the sink, hands it the rows ahead, and then lets step() take one row per turn of an event loop
 * until a rule, the sink, the sheet's end or the user stops it. A row is read, checked by the
 * sink, stored in one transaction and then marked. Marks written to an ImportWorkbook stay in
 * memory, so the caller has to call save() after the run.
 */
#include "importengine.h"
#include "connection.h"
#include "dates.h"
#include "msg.h"
#include "xlsxpatch.h"
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

// ---- cells ----

bool ImportGrid::hasStatus(int row) const
{
    // The key starts with the row, so one row can own several entries; the first one found settles
    // it.
    for (auto it = m_status.cbegin(); it != m_status.cend(); ++it)
        if (it.key().first == row) return true;
    return false;
}

ImportWorkbook::ImportWorkbook() = default;
ImportWorkbook::~ImportWorkbook() = default;

bool ImportWorkbook::open(const QString& path, QString* error)
{
    // The statuses are written back, so a file that cannot take them is refused before anything
    // is read (a file another program holds shows here too where it locks it).
    QFile probe(path);
    if (!probe.open(QIODevice::ReadWrite)) {
        if (error) *error = kImportFileError;
        return false;
    }
    probe.close();
    QString why;
    XlFileKind kind = XlFileKind::Xlsx;
    m_book = xlReadWorkbook(path, &why, &kind);
    if (!m_book || m_book->sheetCount() == 0) {
        if (error) *error = kImportFileError;
        // Dropped so that a workbook without sheets is not used: cell() then gives empty values
        // and save() returns false.
        m_book.reset();
        return false;
    }
    m_path = path;
    // Decides how save() works: an xlsx package is patched at its own path, any other kind is
    // copied to a new file.
    m_inPlace = kind == XlFileKind::Xlsx;
    return true;
}

XlValue ImportWorkbook::cell(int row, int col) const
{
    const XlSheet* s = m_book ? m_book->sheet(0) : nullptr;
    return s ? s->value(row, col) : XlValue();
}

void ImportWorkbook::write(int row, int col, const QString& text)
{
    if (XlSheet* s = m_book ? m_book->sheet(0) : nullptr) s->setValue(row, col, XlValue(text));
}

bool ImportWorkbook::save(QString* savedTo, QString* error)
{
    // Returns without filling `error`, so a caller cannot count on a text here.
    if (!m_book) return false;
    if (m_inPlace) {
        // In its own format whatever its name: the package is patched and put in place.
        if (savedTo) *savedTo = m_path;
        return m_book->package()->saveWorkbook(*m_book, m_path, error);
    }
    // A new workbook of the cells as read, with the statuses.
    const QFileInfo fi(m_path);
    // completeBaseName() cuts at the last dot only: "may.2.xls" becomes "may.2_status.xlsx" in the
    // same folder.
    const QString target = fi.dir().filePath(fi.completeBaseName() + QStringLiteral("_status.xlsx"));
    XlWorkbook copy;
    XlSheet* to = copy.addSheet(m_book->sheet(0)->name().isEmpty() ? QStringLiteral("Sheet1") : m_book->sheet(0)->name());
    // Only the values of the first sheet are carried over; formats and further sheets stay behind
    // in the source file.
    for (const auto& [at, c] : m_book->sheet(0)->cells()) to->setValue(at.first, at.second, c.value);
    if (savedTo) *savedTo = target;
    return xlWriteXlsx(copy, target, error);
}

// ---- the layout ----

namespace {

QString cellText(const XlValue& v)
{
    switch (v.kind) {
    case XlValue::Text: return v.text.trimmed();
    case XlValue::Number: return v.number.toString();
    case XlValue::Date: return dtoc(v.date);
    default: return QString();
    }
}

bool sameStart(const QString& text, const QString& start, Qt::CaseSensitivity cs) { return text.startsWith(start, cs); }

} // namespace

// Searches row by row and left to right, so with matches in rows 4 and 7 the answer is 4. A range
// that cannot be parsed gives the same empty result as no match.
std::optional<int> CellTest::matchRow(const ImportCells& cells) const
{
    const std::optional<XlRange> r = xlParseRange(range);
    if (!r) return std::nullopt;
    for (int row = r->r1; row <= r->r2; ++row)
        for (int col = r->c1; col <= r->c2; ++col) {
            const XlValue v = cells.cell(row, col);
            if (v.kind != XlValue::Text) continue;
            const QString t = v.text.trimmed();
            // The cell text is trimmed but the layout's `text` is not, so outer spaces in the
            // layout prevent a match. An empty `text` in a begins-with test matches the first text
            // cell.
            const bool pass = how == How::Equals ? t == text
                            : how == How::EqualsAnyCase ? t.compare(text, Qt::CaseInsensitive) == 0
                            : how == How::BeginsWith ? sameStart(t, text, Qt::CaseSensitive)
                                                     : sameStart(t.toLower(), text.toLower(), Qt::CaseSensitive);
            if (pass) return row;
        }
    return std::nullopt;
}

Decimal importTextAmount(const QString& text)
{
    // The number the text begins with: an optional sign, digits (thousands commas dropped), a
    // point and decimals; "1,23,456.50 Cr" is 123456.50.
    QString digits;
    const QString t = text.trimmed();
    qsizetype i = 0;
    // A sign counts only as the first character: "-1,250.5 DR" collects "-1250.5", while "- 500"
    // collects just the sign, because the space ends the scan.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) digits += t[i++];
    bool point = false;
    // Commas are skipped only before the point. After it, a comma or a second point ends the
    // number, so "1,250.75,30" is read as 1250.75.
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) digits += c;
        else if (c == u',' && !point) continue;
        else if (c == u'.' && !point) { point = true; digits += c; }
        else break;
    }
    return Decimal::fromString(digits);
}

// ---- the engine ----

ImportEngine::ImportEngine(const ImportLayout& layout, const ImportCells& cells, ImportStatus& status,
                           ImportRowSink& sink, Connection* db)
    : m_layout(layout), m_cells(cells), m_status(status), m_sink(sink), m_db(db)
{
}

std::optional<int> ImportEngine::firstDataRow() const
{
    // A signature that is set but not found refuses the whole sheet; one with an empty range is
    // not tested.
    if (!m_layout.signature.range.isEmpty() && !m_layout.signature.matchRow(m_cells)) return std::nullopt;
    if (!m_layout.header) return m_layout.firstRow;
    const std::optional<int> head = m_layout.header->matchRow(m_cells);
    // A header found in row 8 with an offset of 1 starts the data at row 9. A header that is not
    // found is no error: the layout's fixed first row is used.
    return head ? *head + m_layout.headerOffset : m_layout.firstRow;
}

// Reads without judging: a date that cannot be used is left invalid and an amount that cannot be
// used becomes zero, and endOf() and the sink decide what that means. Optional columns are given
// as 0 when the layout has none.
ImportRow ImportEngine::readRow(int row) const
{
    const ImportLayout& l = m_layout;
    ImportRow r;
    r.row = row;
    r.dateCell = m_cells.cell(row, l.dateCol);
    const XlValue& d = r.dateCell;
    switch (l.dateKind) {
    // Text is not converted for this kind, so a date typed as text leaves the row without a valid
    // date.
    case ImportLayout::DateKind::Cell:
        if (d.kind == XlValue::Date) r.date = d.date;
        break;
    case ImportLayout::DateKind::CellOrText:
        r.date = d.kind == XlValue::Date ? d.date : ctod(cellText(d));
        break;
    case ImportLayout::DateKind::Text: r.date = ctod(cellText(d)); break;
    case ImportLayout::DateKind::MonthText: r.date = cmonthDt2Date(cellText(d)); break;
    }
    r.dateShown = d.kind == XlValue::Date ? dtoc(d.date) : cellText(d);
    if (l.valueDateCol) {
        const XlValue v = m_cells.cell(row, l.valueDateCol);
        if (v.kind == XlValue::Date) r.valueDate = v.date;
    }
    r.narration = l.narrationCol ? cellText(m_cells.cell(row, l.narrationCol)) : QString();
    // A reference that is neither text nor a number (a date the sheet made of it) is none.
    if (l.referenceCol) {
        const XlValue ref = m_cells.cell(row, l.referenceCol);
        if (ref.kind == XlValue::Text || ref.kind == XlValue::Number) r.reference = cellText(ref);
    }
    // Each character of the list is removed wherever it stands: dropping ' and - turns '00-12 into
    // 0012.
    for (const QChar c : l.referenceDrops) r.reference.remove(c);
    // Amounts at two places: a number of an old workbook comes as its binary value.
    auto amountOf = [&](int col, bool* empty) {
        const XlValue v = m_cells.cell(row, col);
        // Reported apart from the amount, because an empty cell and a written zero both give zero.
        if (empty) *empty = v.isEmpty();
        if (v.kind == XlValue::Number) return v.number.rounded(2);
        if (v.kind == XlValue::Text) return l.textAmountsZero ? Decimal() : importTextAmount(v.text).rounded(2);
        return Decimal();
    };
    if (l.amountCol) {
        // The sign is dropped and the marker alone picks the side: -500 with "DR" is a withdrawal
        // of 500, and -500 with "CR" a deposit of 500. An empty marker means a withdrawal under
        // DrOrEmpty and a deposit under the other rules.
        const Decimal a = amountOf(l.amountCol, &r.amountEmpty).abs();
        const QString m = cellText(m_cells.cell(row, l.markerCol));
        bool out = false;
        switch (l.marker) {
        case ImportLayout::Marker::DrOrEmpty: out = m.isEmpty() || m == QLatin1String("DR"); break;
        case ImportLayout::Marker::DrExact: out = m == QLatin1String("DR"); break;
        case ImportLayout::Marker::DrAnyCase: out = m.compare(QLatin1String("DR"), Qt::CaseInsensitive) == 0; break;
        case ImportLayout::Marker::BeginsDrAnyCase: out = m.startsWith(QLatin1String("DR"), Qt::CaseInsensitive); break;
        }
        (out ? r.withdrawal : r.deposit) = a;
    } else {
        // Both start as true so that a column the layout lacks counts as empty. The row's amount
        // is empty only if both sides are: an empty withdrawal beside a deposit of 500 is not.
        bool emptyW = true, emptyD = true;
        r.withdrawal = l.withdrawalCol ? amountOf(l.withdrawalCol, &emptyW) : Decimal();
        r.deposit = l.depositCol ? amountOf(l.depositCol, &emptyD) : Decimal();
        r.amountEmpty = emptyW && emptyD;
    }
    return r;
}

void ImportEngine::writeOutcome(int row, const RowOutcome& o)
{
    const ImportLayout::StatusCells& cells = o.zeroAmount && m_layout.zeroAmountStatus ? *m_layout.zeroAmountStatus : m_layout.status;
    // In the order result, message, extra: where two share a cell the later one stands.
    const std::pair<int, QString> texts[] = {{cells.result, o.result}, {cells.message, o.message},
                                             {cells.extra, o.extra}, {m_layout.extraCell2, o.extra2}};
    // Column 0 means the layout has no such cell. A null text leaves the cell as it is, whereas an
    // empty but non-null one is written.
    for (const auto& [col, text] : texts)
        if (col > 0 && !text.isNull()) m_status.write(row, col, text);
}

namespace {

ImportResult::End runEnd(ImportLayout::Outcome o)
{
    return o == ImportLayout::Outcome::Completed ? ImportResult::End::Completed
         : o == ImportLayout::Outcome::WrongDate ? ImportResult::End::WrongDate
                                                 : ImportResult::End::WrongData;
}

} // namespace

// The counter belongs to the caller, because rowsFrom() and step() walk the same rows separately
// and must not share a count.
bool ImportEngine::passedOver(const ImportRow& r, int* emptyDates) const
{
    // Rows without a date passed over, up to the layout's count.
    const ImportLayout& l = m_layout;
    if (l.emptyDateLimit <= 0) return false;
    // With a limit of 3 the first two empty dates are passed over; the third gives 3 < 3, which is
    // false, and goes on to the end rules. Unless the layout counts empty dates in a row, dated
    // rows between them do not reset the count.
    if (r.dateCell.isEmpty()) return ++*emptyDates < l.emptyDateLimit;
    if (l.emptyDatesInARow) *emptyDates = 0;
    return false;
}

std::optional<ImportLayout::Outcome> ImportEngine::endOf(const ImportRow& r) const
{
    const ImportLayout& l = m_layout;
    const bool noDateCell = r.dateCell.isEmpty();
    // Empty for any cell that is not text, so the marker and bad-text rules cannot fire on a real
    // date or a number.
    const QString dateText = r.dateCell.kind == XlValue::Text ? r.dateCell.text.trimmed() : QString();
    // The rules are tried in the layout's order and the first that holds gives the outcome, so
    // their order matters when a row meets several.
    for (const ImportLayout::EndRule& e : l.ends) {
        bool ends = false;
        switch (e.test) {
        case ImportLayout::End::DateMarker: ends = dateText.startsWith(QLatin1String("**")); break;
        case ImportLayout::End::EmptyDate: ends = noDateCell; break;
        // Wider than EmptyDate: a filled cell that does not yield a valid date ends the run too.
        case ImportLayout::End::NoDate: ends = !r.date.isValid(); break;
        case ImportLayout::End::BadDateText:
            ends = !dateText.isEmpty() && !dateText.startsWith(QLatin1String("**")) && !r.date.isValid();
            break;
        case ImportLayout::End::EmptyAmount: ends = r.amountEmpty || r.amount().isZero(); break;
        case ImportLayout::End::ZeroNet: ends = r.amount().isZero(); break;
        case ImportLayout::End::EmptyRow: {
            // Assumed empty until a filled cell is met; cells with only spaces count as empty. A
            // rowWidth of 0 checks no cell and ends at the first row tested.
            ends = true;
            for (int col = 1; ends && col <= l.rowWidth; ++col) {
                const XlValue v = m_cells.cell(r.row, col);
                ends = v.isEmpty() || (v.kind == XlValue::Text && v.text.trimmed().isEmpty());
            }
            break;
        }
        case ImportLayout::End::EmptySerial: {
            const XlValue serial = m_cells.cell(r.row, l.serialCol);
            // A text serial is read by its leading number, so "3." counts as 3 and the run goes
            // on; an empty or date cell ends it.
            ends = serial.kind == XlValue::Number ? serial.number.isZero()
                 : serial.kind == XlValue::Text   ? importTextAmount(serial.text).isZero()
                                                  : true;
            break;
        }
        }
        if (ends) return e.outcome;
    }
    return std::nullopt;
}

// Uses the same skip and end rules as step() but does not ask the sink, so the list may hold rows
// the run does not reach when the sink ends it or the user cancels.
QVector<ImportRow> ImportEngine::rowsFrom(int first) const
{
    QVector<ImportRow> rows;
    int emptyDates = 0;
    for (int row = first; row <= kXlMaxRow; ++row) {
        const ImportRow r = readRow(row);
        if (passedOver(r, &emptyDates)) continue;
        if (endOf(r)) break;
        rows << r;
    }
    return rows;
}

bool ImportEngine::step()
{
    const ImportLayout& l = m_layout;
    const int row = m_row;
    const ImportRow r = readRow(row);
    m_result.lastRow = row;
    // The three-argument arg() replaces in a single pass, so a "%1" inside the sheet's reference
    // text is left alone.
    m_line = QStringLiteral("Row %1: %2 %3").arg(QString::number(row), r.dateShown, r.reference);
    if (m_shown) m_shown(m_line);

    if (passedOver(r, &m_emptyDates)) {
        ++m_row;
        return true;
    }
    // The ending row gets no status and enters neither count.
    if (const std::optional<ImportLayout::Outcome> end = endOf(r)) {
        m_result.end = runEnd(*end);
        return false;
    }

    RowOutcome out;
    QString linkFailure;    // written after the result, which may share its cell
    // A row the sink answers for here is not stored; the outcome it returns is written and counted
    // as it stands.
    if (const std::optional<RowOutcome> refused = m_sink.check(r)) {
        out = *refused;
    } else {
        QString failure;
        const bool stored = m_db->inTransaction([&] { return m_sink.store(r, &out, &failure); });
        if (!stored) {
            // The row is stored whole or not at all: the failing step says why in its cells.
            const QString why = failure.isEmpty() ? m_db->lastError() : failure;
            // Read before `out` is cleared on the next line, otherwise the sink's choice of cell
            // would be lost. The clearing keeps texts set by the undone store out of the sheet.
            const RowOutcome::FailureCell at = out.failureCell;
            out = RowOutcome();
            out.kind = RowOutcome::Kind::Refused;
            out.result = QStringLiteral("error");
            if (at == RowOutcome::FailureCell::Extra) out.extra = why;
            else if (at == RowOutcome::FailureCell::Link && l.linkFailureCell > 0) linkFailure = why;
            else out.message = why;
        }
    }
    // A Passed row leaves its status cells untouched and is counted as neither stored nor refused.
    if (out.kind != RowOutcome::Kind::Passed) writeOutcome(row, out);
    if (!linkFailure.isNull()) m_status.write(row, l.linkFailureCell, linkFailure);
    if (out.kind == RowOutcome::Kind::Stored) ++m_result.stored;
    if (out.kind == RowOutcome::Kind::Refused || out.kind == RowOutcome::Kind::EndsRun) ++m_result.refused;
    ++m_row;
    // Tested after the writing and counting, so the row that ends the run still carries its status
    // and counts as refused.
    if (out.kind == RowOutcome::Kind::EndsRun) {
        m_result.end = runEnd(out.endAs);
        return false;
    }
    // Reaching the sheet's last row without an end rule closes the run as WrongDate, not as
    // completed.
    if (m_row > kXlMaxRow) {
        m_result.end = ImportResult::End::WrongDate;
        return false;
    }
    return true;
}

ImportResult ImportEngine::run()
{
    m_result = ImportResult();
    // Looked for before the sink begins, so a sheet of the wrong layout returns its message
    // without the sink having started.
    const std::optional<int> first = firstDataRow();
    if (!first) {
        m_result.error = m_layout.signatureMessage;
        return m_result;
    }
    QString why;
    if (!m_sink.begin(&why)) {
        m_result.error = why;
        return m_result;
    }
    // The sink sees the coming rows before the first one is stored.
    m_sink.ahead(rowsFrom(*first));
    m_row = *first;
    m_emptyDates = 0;
    m_stopAsked = false;
    // The default for a run cut short; step() replaces it when a rule, the sink or the sheet's end
    // closes the run.
    m_result.end = ImportResult::End::Stopped;

    // One row a turn of the event loop, so the progress box follows and its Cancel (or Esc)
    // takes effect between two rows, never inside one.
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    bool running = true;
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        // Keeps a timeout that arrives after the end from reading another row.
        if (!running) return;
        // A run that is asked to stop ends as stopped after its current row.
        if (!step() || m_stopAsked) {
            running = false;
            loop.quit();
        }
    });
    turn.start();
    const bool finished = msg::waitCancellable(loop, QStringLiteral("Importing ") + m_layout.caption, 300, {},
                                               [this] { return m_line; });
    // Cleared and stopped before the result is put together, so no further row can change the
    // counts.
    running = false;
    turn.stop();
    // A cancelled wait overrides whatever end the last row had set.
    if (!finished) m_result.end = ImportResult::End::Stopped;

    const QString closing = m_result.end == ImportResult::End::Completed ? m_layout.completedText
                          : m_result.end == ImportResult::End::WrongDate ? m_layout.wrongDateText
                          : m_result.end == ImportResult::End::WrongData ? m_layout.wrongDataText
                                                                          : QStringLiteral("PROCESS STOPPED");
    // Gives, for example, "PROCESS STOPPED (stored 12, refused 3)".
    m_result.statusText = QStringLiteral("%1 (stored %2, refused %3)")
                              .arg(closing, QString::number(m_result.stored), QString::number(m_result.refused));
    return m_result;
}
