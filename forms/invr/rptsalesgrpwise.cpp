/*
 * Reports invoice lines by product group in three styles, and registers this screen together with
 * the packing one. run() sets the period values and picks the method by style. Each method checks
 * its input, reads rows through the base class, fills a layout and lets a rangedreport writer put
 * them into m_rep before showReport. No rows ends as Empty; bad input, a failed read or a failed
 * display ends as Failed.
 */
#include "rptsalesgrpwise.h"
#include "analysisframe.h"
#include "connection.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "rptsalespackingwise.h"
#include "screens.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QDialog>

using rangedreport::idList;

rptsalesgrpwise::rptsalesgrpwise(QWidget* parent)
    : RangedSalesAnalysis(analysis::screenOptions(QStringLiteral("rptsalesgrpwise"), QStringLiteral("Product Grop Wise Sales Analysis")),
                          QStringLiteral("SELECT name, id FROM mgrp"), QStringLiteral("Select Group"), parent)
{
    m_rep.sh = 8;
    m_style = addOptions(QStringLiteral("optstyle"), {QStringLiteral("Style 1"), QStringLiteral("Style 2"), QStringLiteral("Monthly Sum")}, 1);
}

ReportScreen::Outcome rptsalesgrpwise::run(bool)
{
    setPeriodValues();
    // Options are numbered in the order of their captions, so 2 is Style 2 and 3 is Monthly Sum;
    // any other value falls back to Style 1.
    switch (option(m_style)) {
    case 2: return cmdRegister2();
    case 3: return cmdMonthSum();
    default: return cmdRegister();
    }
}

// Style 1: the selected groups' sections, with the average rate of the whole.
ReportScreen::Outcome rptsalesgrpwise::cmdRegister()
{
    // The range is taken first: if it is not accepted, the groups are not even read. Returning on
    // an empty selection also keeps an empty IN () out of the SQL.
    NumberRange range;
    if (!takeRange(&range)) return Outcome::Failed;
    const QVector<rangedreport::Section> groups = selectedMasters();
    if (groups.isEmpty()) return Outcome::Empty;
    // Grouping by g.id keeps two groups of the same name apart, while grouping by p.name adds up
    // products of one group that share a name. The inner joins leave out lines whose product or
    // group has no master.
    const QString sql = QStringLiteral("SELECT g.id, p.name, SUM(l.pcs), SUM(l.meter), SUM(l.amt) FROM tslsl l "
                                       "JOIN mprd p ON p.id = l.id_mprd JOIN mgrp g ON g.id = p.id_mgrp "
                                       "WHERE %1 AND p.id_mgrp IN (%2) AND %3 GROUP BY g.id, p.name ORDER BY g.name, g.id, p.name")
                            .arg(periodCondition(QStringLiteral("l.date")), idList(groups), range.condition(QStringLiteral("l")));
    QVector<rangedreport::SectionRow> rows;
    // The call needs "this->" because the local vector rows hides the base method of that name.
    // The group id goes in as text, the key that ties a row to its section; the last field, the
    // chart, stays empty.
    if (!this->rows(sql, [&](const RawRow& r) {
            rows.append({r.text(0).trimmed(), r.text(1).trimmed(), r.decimal(2), r.decimal(3), r.decimal(4), QString()});
        }))
        return Outcome::Failed;
    if (rows.isEmpty()) return Outcome::Empty;
    rangedreport::SectionLayout layout;
    layout.title = QStringLiteral("Product Group Wise Sales Analysis");
    layout.dateLine = dateLine();
    layout.thirdLine = range.text();
    layout.averageRate = true;
    rangedreport::writeSections(m_rep, layout, groups, rows);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Style 2: every line of the period by group and product, with the bales.
ReportScreen::Outcome rptsalesgrpwise::cmdRegister2()
{
    if (!salesBooks()) return Outcome::Failed;
    // The left join keeps products without a group, under an empty name that sorts first. Ids
    // stand next to names in the ordering, so two groups or products with equal names do not
    // interleave, and euid settles the order of lines within a product.
    const QString sql = QStringLiteral("SELECT p.id_mgrp, IFNULL(g.name, ''), p.id, p.name, l.baleno, l.pcs, l.meter, l.amt FROM tslsl l "
                                       "JOIN mprd p ON p.id = l.id_mprd LEFT JOIN mgrp g ON g.id = p.id_mgrp WHERE %1 "
                                       "ORDER BY IFNULL(g.name, ''), p.id_mgrp, p.name, p.id, l.euid")
                            .arg(periodCondition(QStringLiteral("l.date")));
    QVector<rangedreport::QualityLine> lines;
    // Id and name are both handed over for group and product: the id tells sections apart, the
    // name is for printing.
    if (!this->rows(sql, [&](const RawRow& r) {
            lines.append({r.text(0), r.text(1).trimmed(), r.text(2), r.text(3).trimmed(), r.text(4), r.decimal(5), r.decimal(6), r.decimal(7)});
        }))
        return Outcome::Failed;
    if (lines.isEmpty()) return Outcome::Empty;
    rangedreport::QualityLayout layout;
    layout.title = QStringLiteral("All Quality Group Wise Sales ");
    layout.dateLine = dateLine();
    layout.caption = QStringLiteral("Group: ");
    layout.totalLabel = QStringLiteral("Group Total:");
    layout.averageRate = true;
    rangedreport::writeQualities(m_rep, layout, lines);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Monthly Sum: the selected groups' products month by month over the period.
ReportScreen::Outcome rptsalesgrpwise::cmdMonthSum()
{
    // One column is needed for each month of the period. By the stated limit, April to March over
    // seven years makes 84 months and passes, while one month more is refused.
    const QVector<QDate> months = rangedreport::monthsOf(fromDate(), toDate());
    // More months than the sheet has columns for are refused before anything is read.
    if (months.size() > rangedreport::kMaxMonths) {
        msg::error(QStringLiteral("Period too long for Monthly Sum, at most 84 months"), QStringLiteral("ZAV::Error"));
        return Outcome::Failed;
    }
    if (!salesBooks()) return Outcome::Failed;
    const QVector<rangedreport::Section> groups = selectedMasters();
    // An empty month list is treated like an empty selection and ends before the query is built.
    if (groups.isEmpty() || months.isEmpty()) return Outcome::Empty;
    QVector<rangedreport::MonthSum> sums;
    if (!this->rows(rangedreport::monthSumSql(fromDate(), toDate(), groups), [&](const RawRow& r) { sums.append(rangedreport::monthSumOf(r)); }))
        return Outcome::Failed;
    if (sums.isEmpty()) return Outcome::Empty;
    // The months are passed besides the sums, since the sums hold only what the query returned and
    // a month without sales would otherwise be unknown to the writer.
    rangedreport::writeMonths(m_rep, QStringLiteral("All Quality Group Wise Sales "), dateLine(), months, sums);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

// Registers both ranged analysis screens, which is why the packing header is included here. Each
// dialog goes straight into a unique_ptr<QDialog>, so the caller owns it.
void registerRangedAnalysisScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rptsalespackingwise"), [] { return std::unique_ptr<QDialog>(new rptsalespackingwise); });
    registerScreen(QStringLiteral("forms\\invr\\rptsalesgrpwise"), [] { return std::unique_ptr<QDialog>(new rptsalesgrpwise); });
}
