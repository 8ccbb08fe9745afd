#pragma once
// The printed layouts of the outstanding screen: the choice of layout, and the Style 1,
// special-rate, Style 2 and summary workbooks over the shown lines (OUTPUT), each print with a
// report object of its own. Their shared steps (the begin-layout step, the titles by filter
// kind, the pair rows of bills beside parts, the party and grand totals and the pending
// debit-note lists) are here for the other outstanding prints too.
#include "dues.h"
#include <QHash>
#include <QString>
#include <functional>
#include <QVector>

class xmlobj;

enum class DueLayout { Summary, DotMatrixStyle1, SpecialRate, Style1, Style2, None };
// The first rule that fits: summary, dot-matrix Style 1, special rate, Style 1, Style 2.
DueLayout dueLayout(const DueOptions& o, bool dotMatrix);

// What a print reads of its screen.
struct DuePrintFacts {
    DueOptions opts;            // FltrMasName is the filter kind; date1 the as-on date
    DueEntry entry;             // the selected filter record
    QVector<DueLine> lines;     // OUTPUT, in report order
    bool autofit = false;       // "Autofit Excel Columns"
    bool dmpPartyTotal = false; // "DMP Print Party Total"
    QString leftMargin = QStringLiteral("0.75");   // inches, the screen's page setting
};

// One column of a layout: its heading (a line break inside the cell as "\n"), its width in
// points and the style of its body cells (empty: the writer's default for the value).
struct DueColumn {
    QString heading;
    int width = 0;
    QString style;
};

// The title lines of one print.
struct DueTitles {
    QString hdng, hdng1, hdng2;
};
DueTitles dueTitles(DueLayout layout, const DuePrintFacts& f);

// The begin-layout step: the page set-up, a new report, the columns and the page head.
void beginDueLayout(xmlobj& rep, const QVector<DueColumn>& cols, const DueTitles& t, bool autofit,
                    const QString& orientation = QStringLiteral("Portrait"), const QString& leftMargin = QStringLiteral("0.75"));

// Rows of the layouts: one cell spanning `across` columns from column 1; a total row in the
// writer's total styles (`cells` by 1-based column, `codes` their style codes, "style,merge");
// a body row of values in the columns' styles.
void dueSpanRow(xmlobj& rep, const QString& text, int across, const QString& style = QStringLiteral("Str_Ar-B-10-U"));
void dueTotalRow(xmlobj& rep, const QHash<int, QVariant>& cells, const QHash<int, QString>& codes = {});
void dueBodyRow(xmlobj& rep, const QVector<DueColumn>& cols, const QVariantList& values, const QVariant& height = {});
// A DD/MM/YYYY date as DD/MM/YY; a days cell (empty for 0).
QString dueShortDate(const QString& ddmmyyyy);
QVariant dueDaysCell(int days);

// One party's detail lines: bills and parts each in report order.
struct DueParty {
    const DueLine* first = nullptr;     // its first detail line: name, city, phones, folio
    QVector<const DueLine*> lines, bills, parts;
};
// The detail lines (not blank, not a total) grouped by party in the order of their first line;
// a party is one account, or with `byNameAndCity` one name and city (the firms' reports).
QVector<DueParty> dueParties(const QVector<DueLine>& lines, bool byNameAndCity = false);

// Pair rows: the k-th bill beside the k-th part; a side without a k-th entry is null.
struct DuePair {
    const DueLine* bill = nullptr;
    const DueLine* part = nullptr;
};
QVector<DuePair> duePairRows(const DueParty& p);

// The pending debit-note list of the selected party ("MAS") or agent ("AGT") appended at the
// next free row; nothing for other kinds, when none is pending or the read fails.
void drnotemaswise(xmlobj& rep, const DuePrintFacts& f);
void drnoteagtwise(xmlobj& rep, const DuePrintFacts& f);
// Their statement.
QString dueDrNoteSql(const DuePrintFacts& f, bool agentWise);

// The bill detail of the special-rate style: the texts of the bill's invoice lines grouped by
// product, cut, price mode and rate, joined by line breaks; empty when no invoice is found or
// the lookup fails (which is written to standard error).
QString dueBillDetail(qint64 party, const QString& bdate, const QString& bn);

// The layouts; each writes and opens its workbook. False when the output failed.
bool cmdstyle1(const DuePrintFacts& f);
bool cmdstyle_sprate(const DuePrintFacts& f);
bool cmdstyle2(const DuePrintFacts& f);
// Style 2 in a form of its own: the head rows of a party (each one cell over all columns), the
// bill number column of a line, and a remark row after a line with a remark.
struct DueStyle2Form {
    std::function<QStringList(const DueParty&, int serial)> head;
    std::function<QString(const DueLine&)> billNo;
    bool remarkRows = false;
    bool byNameAndCity = false;
};
bool dueStyle2(const DuePrintFacts& f, const DueStyle2Form& form);
bool cmdsumm(const DuePrintFacts& f);
// The layout's print; false for one this program does not print.
bool printDues(DueLayout layout, const DuePrintFacts& f);
