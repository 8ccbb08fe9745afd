#pragma once
// The report screens: the date range (or a To box with a leave action of its own), rows of
// further input (tick-guarded lookups, option buttons), "View", "Print" and "Exit". View and
// Print run one generation, told which of the two it serves: a spreadsheet report opens its
// workbook, a text register is shown read-only (View) or sent unchanged to the raw printer
// queue (Print). An inverted range and an empty selection get the report's own messages, and
// nothing is written for either.
#include "firmlist.h"
#include "msg.h"
#include "xmlobj.h"
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class btn;
class date;
class dropdownlst;
struct RawRow;

// The period of a report's title or register head, by its variant.
enum class PeriodStyle {
    AsOnOrFromUpto,     // "As on : " d for one day, otherwise "From : " d1 "  Upto : " d2
    FromUpto,           // "From : " d1 "  Upto : " d2
    FromTo,             // "From " d1 " To " d2
    AsOnDate,           // "AS ON DATE : " d for one day, otherwise "From :" d1 " Upto " d2
    AsOnDateFromCaps,   // "AS ON DATE : " d for one day, otherwise "FROM :" d1 " Upto " d2
    AsOnDateFromCapsTo, // "AS ON DATE : " d for one day, otherwise "FROM :" d1 " To " d2
    FromToColon,        // "From:" d1 " To:" d2
    FromColonUpto,      // "From :" d1 " Upto " d2
    AsOnFromToColon,    // "As on " d for one day, otherwise " From:" d1 " To: " d2
};
QString periodText(PeriodStyle style, const QDate& from, const QDate& to);

class ReportScreen : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString objectName;
        QString caption;
        bool dateRange = true;          // the date range control `date`
        bool printButton = true;        // "Print" beside "View" (text registers)
        // View and Print refuse an inverted range with this text (empty: the range is not tested
        // again; the control's own check on leaving To still holds).
        QString rangeMessage;
        QString rangeTitle = msg::kError;
        QString emptyMessage = QStringLiteral("No Transaction !!");
        QString emptyTitle = msg::kError;
    };
    explicit ReportScreen(Options options, QWidget* parent = nullptr);
    ~ReportScreen() override;

    // "View" and "Print". False when the report was refused, empty or not written.
    bool view();
    bool print();

    date* dateRange() const { return m_date; }
    QDate fromDate() const;
    QDate toDate() const;
    QString period(PeriodStyle style) const { return periodText(style, fromDate(), toDate()); }

    btn* viewButton() const { return m_view; }
    btn* printButton() const { return m_print; }
    btn* exitButton() const { return m_exit; }
    // The cells of the workbook the last run wrote (none when it wrote none).
    const std::vector<ReportCell>& lastCells() const { return m_cells; }
    // Every row of `sql` on the company connection; false (the server's message shown) when
    // the server refused it.
    static bool fetchRows(const QString& sql, const std::function<void(const RawRow&)>& row);

protected:
    enum class Outcome { Done, Empty, Failed };
    // Selects and writes the report; `view` false means the printer. Empty: nothing was
    // selected and nothing written (the base says so). Failed: the step has said why.
    virtual Outcome run(bool view) = 0;

    // A row of further input under the date range.
    void addRow(const QString& caption, QWidget* control);
    // A lookup guarded by a tick box (off at the start): ticking enables the lookup and moves the
    // focus there, clearing disables it. Not `guarded`: the lookup stays enabled, the tick only
    // says whether its choice filters.
    QCheckBox* addTickedLookup(const QString& name, const QString& caption, dropdownlst* lookup, bool guarded = true);
    // Before a run: false when `lookup` stands on no row, after `message` (title `title`) with the
    // focus put there, so that the clerk picks the row the run needs.
    static bool chosen(dropdownlst* lookup, const QString& message, const QString& title = msg::kError);
    // Option buttons in a row; the choice is 1-based, `preselected` chosen at the start.
    QButtonGroup* addOptions(const QString& name, const QStringList& captions, int preselected = 1);
    static int option(const QButtonGroup* group);
    // The "Mix Firm" tick as a row (skipped by Tab unless `tabStop`), the firm list of `mixrpt`
    // read and checked with it as the screen loads.
    QCheckBox* addMixFirm(const QString& name, const QString& caption, bool tabStop = false);
    QCheckBox* mixFirmTick() const { return m_mixTick; }
    bool mixFirmChecked() const;
    // Before a run: false, the unreadable firm named ("Server Error"), when the tick is on and
    // the list could not be read.
    bool mixFirmUsable() const;
    const FirmList& mixFirmList() const { return m_firms; }
    // A text register into its file of the program folder, then shown (view) or printed.
    static bool writeRegister(const QString& fileName, const QByteArray& text, bool view);
    // Writes the report as a workbook and opens it (xmlshow), keeping its cells.
    bool showReport(xmlobj& rep);
    // A run of a report that `draw` draws into one workbook: drawn, then shown.
    Outcome showDrawn(const std::function<Outcome(xmlobj&)>& draw);
    // The cells alone, for a caller that writes them: true when drawn; "No Transaction !!"
    // ("ZAV") when nothing was selected.
    static bool drawnCells(Outcome drawn);
    // Runs `sql` into the local result set `name`: Done with its rows there; Empty (the set
    // closed) when there are none; Failed, the server's refusal shown, when it was refused.
    static Outcome queryRows(const QString& sql, const QString& name);

private:
    bool go(bool view);
    Options m_options;
    date* m_date = nullptr;
    QFormLayout* m_rows;
    btn* m_view;
    btn* m_print = nullptr;
    btn* m_exit;
    std::vector<ReportCell> m_cells;
    QCheckBox* m_mixTick = nullptr;
    FirmList m_firms;
    QString m_firmError;
};
