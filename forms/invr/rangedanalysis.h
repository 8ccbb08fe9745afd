#pragma once
// The packing-wise and product-group-wise sales analyses: one screen frame (the period, the
// report type with its bill or bale number range, the tick list of the masters the reports sum
// by, kept in mpackAliaTmp, View and Exit) and the three report shapes both draw on the run
// writer: sections of a master with a row per quality; every line of the period by master and
// quality with bales counted once in the whole report; and, for groups, month-by-month sums.
#include "decimal.h"
#include "reportscreen.h"
#include "xmlobj.h"
#include <QDate>
#include <QVector>

class QComboBox;
class dropdownlst;
class txt;

// The bill or bale number range of BILL NO WISE and BALE NO WISE.
struct NumberRange {
    enum class Kind { None, Bill, Bale };
    Kind kind = Kind::None;
    QString from, upto;     // as typed, trimmed
    // Lines whose bill (or bale) number, read by its leading digits, lies within the bounds
    // read as numbers and rounded; always true for None.
    QString condition(const QString& lineAlias) const;
    // "Bill From 9   To 10" ("Bale From ..."); empty for None.
    QString text() const;
};

namespace rangedreport {

// A master's section row: pieces, meters and the amount (or the chart) of one quality.
struct SectionRow {
    QString key;            // the section (packing or group) it belongs to
    QString quality;
    Decimal pcs, meter, amt;
    QString chart;
};
struct Section {
    QString key, name;
};

// One line of an all-quality report, in report order.
struct QualityLine {
    QString sectionKey, section;    // the packing's or group's key and name (empty: none)
    QString qualityKey, quality;
    QString bale;
    Decimal pcs, meter, amt;
};

struct SectionLayout {
    QString title;
    QString dateLine;
    QString thirdLine;              // the range line (empty: none)
    bool chart = false;             // a Chart column instead of Amount
    bool averageRate = false;       // "Avg Rt" after the grand total
};
// Sections in the order of `sections`, each with its rows; a section without rows prints nothing.
// False when the workbook could not be written.
void writeSections(xmlobj& rep, const SectionLayout& layout, const QVector<Section>& sections, const QVector<SectionRow>& rows);

struct QualityLayout {
    QString title;
    QString titleTail;              // after the date line, on the same line ("   Contractor:...")
    QString dateLine;
    QString caption;                // "Packing: ", "Group: "
    QString totalLabel;             // "Packing Total:", "Group Total:"
    bool headingForUnnamed = true;  // lines without a section name get a (blank) title row
    bool averageRate = false;       // "Avg Rt" after each total and the grand total
};
void writeQualities(xmlobj& rep, const QualityLayout& layout, const QVector<QualityLine>& lines);

// The months of the period: each first day from the From date's month to the To date's.
QVector<QDate> monthsOf(const QDate& from, const QDate& to);
// "April       2024": the month's English name, a blank and the year in ten characters.
QString monthHeading(const QDate& month);
inline constexpr int kMaxMonths = 84;      // 4 + 3 x 84 columns fill the sheet's 256

// One product's sums of one month.
struct MonthSum {
    QString groupKey, group;
    QString productKey, product;
    QDate month;
    Decimal pcs, meter, amt;
};
// The grouped read of the month sums: invoice lines of the groups by group, product and month,
// the amount with its additions and deductions; and one of its rows.
QString monthSumSql(const QDate& from, const QDate& to, const QVector<Section>& groups);
MonthSum monthSumOf(const RawRow& r);
void writeMonths(xmlobj& rep, const QString& title, const QString& dateLine, const QVector<QDate>& months,
                 const QVector<MonthSum>& sums);

// "id IN (...)" of the sections' keys read as ids.
QString idList(const QVector<Section>& sections);
// amount / meters to two decimals.
Decimal averageRate(const Decimal& amount, const Decimal& meters);

} // namespace rangedreport

class RangedSalesAnalysis : public ReportScreen {
    Q_OBJECT
public:
    ~RangedSalesAnalysis() override;

    QComboBox* reportTypeBox() const { return m_type; }
    txt* rangeFrom() const { return m_from; }
    txt* rangeUpto() const { return m_upto; }
    dropdownlst* tickList() const { return m_list; }
    // Ticks or unticks the master of `id` as Space on its row does.
    void mark(qint64 id);
    xmlobj& report() { return m_rep; }

protected:
    // `masters` selects name and id of the masters of the tick list.
    RangedSalesAnalysis(Options options, const QString& masters, const QString& listCaption, QWidget* parent);

    // The range of the chosen report type; false (said, the focus on the range boxes) when a
    // bound is blank.
    bool takeRange(NumberRange* out);
    // The ticked masters in name order, else the one under the list's cursor.
    QVector<rangedreport::Section> selectedMasters() const;
    // The period values of the run (date1, date2, cdate1, cdate2, frmto).
    void setPeriodValues() const;
    QString dateLine() const { return period(PeriodStyle::AsOnDate); }
    QString periodCondition(const QString& column) const;
    // The sales-book check of the all-quality reports; false when said.
    static bool salesBooks();
    // Runs `sql`, each row to `row`; Failed when the server refused it (said).
    static bool rows(const QString& sql, const std::function<void(const RawRow&)>& row);

    xmlobj m_rep;

private:
    void rangeTypeChanged();
    QComboBox* m_type;
    txt* m_from;
    txt* m_upto;
    dropdownlst* m_list;
};
