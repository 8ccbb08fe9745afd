#pragma once
// The workbook outputs of the voucher print screen (output kind 2): the run that fills a working
// copy of the book's template, the header fill BILLPRINT, the debit memo and supplier debit note
// fills drnoteprint and pcrprint, and the line writers of invoices (invlinestyles.h). Every
// writer fills a CellSink: the working copy's data sheet "hdata", or a map in tests.
#include "decimal.h"
#include "xlmodel.h"
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class XlWorkbook;
namespace printroute { struct Values; }

// Where writers put cells: named cells ("NET") and addresses of the data sheet ("B55").
// A text beginning with an apostrophe is a text cell without the apostrophe; any other text is
// a text cell too, also one beginning with "=" (values are never formulas).
class CellSink {
public:
    virtual ~CellSink() = default;
    // Whether the template defines the named cell.
    virtual bool has(const QString& name) const = 0;
    // The text of a named cell, nothing when the template lacks it.
    virtual std::optional<QString> text(const QString& name) const = 0;
    void put(const QString& ref, const QVariant& value) { store(ref, cellValue(value)); }
    // A cell of the data sheet by row and column (1 = A), as put() of its address; a text, a
    // number or a whole number also without a QVariant made for it.
    void putAt(int row, int col, const QVariant& value) { storeAt(row, col, cellValue(value)); }
    void putAt(int row, int col, const QString& text) { storeAt(row, col, textValue(text)); }
    void putAt(int row, int col, const Decimal& number) { storeAt(row, col, XlValue(number)); }
    void putAt(int row, int col, int number) { storeAt(row, col, XlValue(number)); }
    static XlValue cellValue(const QVariant& value);
    static XlValue textValue(const QString& text);

protected:
    // The value is the sink's to keep: it is moved into the cell, not copied.
    virtual void store(const QString& ref, XlValue&& v) = 0;
    virtual void storeAt(int row, int col, XlValue&& v) { store(xlCellRef(row, col), std::move(v)); }
};

// The working copy: names through the workbook's names, addresses on its active sheet.
class WorkbookSink : public CellSink {
public:
    explicit WorkbookSink(XlWorkbook* wb) : m_wb(wb) {}
    bool has(const QString& name) const override;
    std::optional<QString> text(const QString& name) const override;

protected:
    void store(const QString& ref, XlValue&& v) override;
    void storeAt(int row, int col, XlValue&& v) override;

private:
    XlWorkbook* m_wb;
};

// What a MapSink was written: the data sheet's addresses ("B55", upper case letters, no "$")
// held by row and column in row order, a fill's lines appended without a search or a text of
// their own; any other key by its text. An address is found the same whether it was written by
// its text or by row and column.
class SinkCells {
public:
    bool contains(const QString& ref) const;
    XlValue value(const QString& ref) const;
    qsizetype size() const { return qsizetype(m_at.size()) + m_named.size(); }
    bool isEmpty() const { return size() == 0; }
    void insert(const QString& ref, XlValue&& v);
    void insertAt(int row, int col, XlValue&& v);
    // Every cell with its key: the named ones, then the addresses in row order.
    template <typename F> void forEach(F fn) const
    {
        for (auto it = m_named.cbegin(); it != m_named.cend(); ++it) fn(it.key(), it.value());
        for (const auto& [at, v] : m_at) fn(xlCellRef(int(at >> kColBits), int(at & kColMask)), v);
    }

private:
    static constexpr int kColBits = 16;
    static constexpr quint64 kColMask = (quint64(1) << kColBits) - 1;
    static quint64 key(int row, int col) { return quint64(row) << kColBits | quint64(col); }
    // The key of an address; nothing for a text that is not one.
    static std::optional<quint64> addressKey(const QString& ref);
    const XlValue* find(const QString& ref) const;
    std::vector<std::pair<quint64, XlValue>> m_at;   // by key, ascending
    QHash<QString, XlValue> m_named;
};

// A template in memory: the names it defines ("*": every name), the option cells' texts (a name
// or an address) and what was written (keys upper case).
class MapSink : public CellSink {
public:
    explicit MapSink(const QStringList& names = {}, const QMap<QString, QString>& options = {});
    bool has(const QString& name) const override { return m_any || m_names.contains(name.toUpper()); }
    std::optional<QString> text(const QString& name) const override;
    SinkCells cells;
    // The written cells as display texts, empty ones left out.
    QMap<QString, QString> shown() const;

protected:
    void store(const QString& ref, XlValue&& v) override;
    void storeAt(int row, int col, XlValue&& v) override;

private:
    QSet<QString> m_names;
    bool m_any = false;
    QMap<QString, QString> m_options;
};

namespace invworkbook {

// The template of a voucher: "inv-plain" for a sales invoice with "Plain Format", "scr-plain"
// for a credit note of crdtype 2, else the print file in force (its base name, see
// xlTemplateBase); empty when the stored name is a path.
QString templateFor(const printroute::Values& v, const QString& crdtype);

// The writers on the print screen's sets (PrintFlh, PrintFll, PrintFlld, mas, tpt, agt, prd,
// mpack, mstamp). `required` lists the names the writer needs before anything is written.
QStringList billRequired(const printroute::Values& v);
void BILLPRINT(CellSink& sink, const printroute::Values& v);
QStringList drnoteRequired();
void drnoteprint(CellSink& sink, const printroute::Values& v);
QStringList pcrRequired();
void pcrprint(CellSink& sink, const printroute::Values& v);

// Grows the printed sheet's block of line rows (rows reading hdata's line rows from 55) to the
// lines written there: rows inserted under its last one read the following lines, the totals
// and print area move down, and the sheet prints on as many pages as it needs with the rows
// above the block repeated. Nothing changes when the block holds every line.
void growLineBlock(XlWorkbook& wb);

// One workbook output: template, working copy, required names, fill, save, then print, show
// or print and delete by the run's mode. False only when the run must stop (no template file).
bool runWorkbook(const printroute::Values& v, const QString& writer);
// The run of any template fill: a working copy of `tpl`, its sheets "hdata" and "sheet1" and the
// required names checked (a lack skips this output, said), `fill` on "hdata", "sheet1" selected,
// saved, then shown, printed, or printed and erased by the run's mode. A missing template is
// said and stops the run only with `stopWhenMissing`.
bool runTemplate(const printroute::Values& v, const QString& tpl, const QStringList& required, bool stopWhenMissing,
                 const std::function<void(XlWorkbook*)>& fill);

// Registers BILLPRINT, drnoteprint and pcrprint with the output router.
void registerWorkbookWriters();

} // namespace invworkbook
