#pragma once
// The missing-number check of the numbered series (orders, bills, slips, batches): a report
// screen with the date range, a numeric range and, where a member offers them, its books or
// units; "View" writes the numbers of the range that no document of the period uses, so many a
// row. One class serves every member; a member is a row of data.
#include "gaps.h"
#include "reportscreen.h"
#include <QDate>
#include <QStringList>
#include <functional>

class QButtonGroup;
class dropdownlst;
class txt;

struct MissingMember {
    QString module;             // the screen's module path
    QString objectName;
    QString caption = QStringLiteral("Missing Report");
    // The books or units offered (a query of id and name; empty: none) and their label.
    QString choiceSql;
    QString choiceLabel;
    // What is numbered, from the period and the chosen book or unit (0 when none is offered).
    std::function<NumberSeries(const QDate& from, const QDate& to, qint64 choice)> series;
    QString heading = QStringLiteral("No");
    int perRow = 4;
    int width = 80;
    QString style = QStringLiteral("No_Cell9");
    int digits = 6;             // of the range boxes; "Inv. Upto" starts at the largest number
    QString fromLabel = QStringLiteral("Inv. From");
    QString toLabel = QStringLiteral("Inv. Upto");
    QString title;              // first title line; the second is the period
    bool titleNamesChoice = false;  // the chosen book's or unit's name (trimmed) and ")" end the title
    PeriodStyle period = PeriodStyle::FromUpto;
    bool landscape = false;
    QString rangeMessage = QStringLiteral("Enter Proper Range");
    QString rangeTitle = QStringLiteral("ZAV::Error");
    QString noneMessage = QStringLiteral("No Missing found for the given range");
    QString noneTitle = QStringLiteral("ZAV::Info");
    // Without the date range the series is the working financial year's, and the title has no
    // period line.
    bool dateRange = true;
    // Refused before the range when no book or unit is chosen (empty: no such refusal).
    QString choiceMessage;
    // The smallest and largest number of the chosen book or unit (one row of two), proposed as
    // the range each time the list is left: 0 when there is none, 1 for a number 0.
    std::function<QString(qint64 choice)> proposal;
    // Instead of `proposal`: the smallest and largest leading number of the series over the
    // working financial year.
    bool proposeYearRange = false;
    // The chosen book's or unit's name in brackets as the second title line.
    bool choiceOnSecondLine = false;
    // Source options (values 1, 2, ...; the first chosen at the start) deciding what is
    // numbered through `sourcedSeries`; empty: none.
    QStringList sources;
    QString sourceName;         // the option group's object name
    std::function<NumberSeries(const QDate& from, const QDate& to, qint64 choice, int source)> sourcedSeries;
};

class MissingNumbers : public ReportScreen {
    Q_OBJECT
public:
    explicit MissingNumbers(MissingMember member, QWidget* parent = nullptr);

    txt* fromBox() const { return m_from; }
    txt* toBox() const { return m_to; }
    dropdownlst* choiceList() const { return m_choice; }
    // The chosen source option (0 when none is offered) and its choice.
    int source() const;
    void chooseSource(int value);
    // The rows the last View wrote (numbers, perRow a row).
    const QVector<QVector<qint64>>& lastRows() const { return m_rows; }
    // Puts the chosen book's or unit's range into the bounds (the list's leave action).
    void proposeRange();

protected:
    Outcome run(bool view) override;

private:
    NumberSeries seriesOf(const QDate& from, const QDate& to, qint64 choice) const;

    MissingMember m_member;
    QButtonGroup* m_source = nullptr;
    txt* m_from;
    txt* m_to;
    dropdownlst* m_choice = nullptr;
    QVector<QVector<qint64>> m_rows;
};

// Registers each member's screen under its module path.
void registerMissingMembers(const QVector<MissingMember>& members);
