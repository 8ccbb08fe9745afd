/*
 * Summarises colour and chemical consumption for a period, optionally for one branch or one group.
 * The constructor builds the choices, filter turns them into a ConsumptionFilter, and run passes
 * that to fetchConsumptionLines and lays the returned lines out as a cost sheet. The data comes
 * from the shared fetch and fill functions; this class supplies only the choices, headings and
 * titles.
 */
#include "sumclrcons.h"
#include "branchselect.h"
#include "connection.h"
#include "context.h"
#include "costregisterscreen.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "resultset.h"
#include <QCheckBox>

namespace {

ReportScreen::Options consumptionOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("sumclrcons");
    o.caption = QStringLiteral("Colour Consumption Summary");
    o.printButton = false;
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// Makes the box but does not place it; the caller still has to add it to a row.
QCheckBox* tick(QWidget* parent, const QString& name, const QString& caption)
{
    auto* t = new QCheckBox(caption, parent);
    t->setObjectName(name);
    return t;
}

} // namespace

sumclrcons::sumclrcons(QWidget* parent) : ReportScreen(consumptionOptions(), parent)
{
    m_branch = new branchselect(QStringLiteral("branchselect"), this);
    addRow(QString(), m_branch);
    m_type = addOptions(QStringLiteral("filtertype"), {QStringLiteral("All"), QStringLiteral("Jet"), QStringLiteral("Jiger"),
                                                       QStringLiteral("Jet && Jiger"), QStringLiteral("DozuzoZoz"),
                                                       QStringLiteral("Chemicals")});
    // The 1 is the zero-based position of id in this SELECT.
    m_group = entryLookup(this, QStringLiteral("grplst"), QStringLiteral("grplst"),
                          QStringLiteral("SELECT name, id FROM mgrp ORDER BY name, id"), QString(), 1);
    m_group->setToolTip(QStringLiteral("Group Wise"));
    m_groupWise = addTickedLookup(QStringLiteral("grpwise"), QStringLiteral("Seleced Group"), m_group, false);
    // The list has to be set up and filled before its first row can be chosen, so these three
    // calls keep this order.
    m_group->init();
    m_group->onInitproc();
    chooseFirst(m_group);
    m_onlyRedyeing = tick(this, QStringLiteral("onlyredyeing"), QStringLiteral("Only Re-Dyeing/Re-Finish"));
    addRow(QString(), m_onlyRedyeing);
    m_autofit = tick(this, QStringLiteral("autofit"), QStringLiteral("Autofit Excel Columns"));
    m_autofit->setChecked(true);
    addRow(QString(), m_autofit);
}

// Releases the grplst work area the group list was opened under; the name must match the one given
// to entryLookup.
sumclrcons::~sumclrcons() { unUSE(QStringLiteral("grplst")); }

ConsumptionFilter sumclrcons::filter() const
{
    ConsumptionFilter f;
    f.from = fromDate();
    f.to = toDate();
    f.filterType = option(m_type);
    if (m_branch->branch() == 1) f.branch = m_branch->getbranchcode();
    // The list always stands on a group after construction, so the tick alone decides whether that
    // group narrows the result.
    if (m_groupWise->isChecked()) f.group = lookupId(m_group);
    f.onlyRedyeing = m_onlyRedyeing->isChecked();
    return f;
}

ReportScreen::Outcome sumclrcons::run(bool)
{
    // Taken once, so the lines fetched and the branch named in the subtitle rest on the same
    // choices.
    const ConsumptionFilter f = filter();
    QVector<RegisterLine> lines;
    QString why;
    if (!fetchConsumptionLines(Connection::get(ctx().compcn), f, &lines, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (lines.isEmpty()) return Outcome::Empty;
    CostSheet sheet;
    sheet.headings = consumptionHeadings();
    // One width per column, in the order of consumptionHeadings.
    sheet.widths = {120, 180, 80, 80, 90};
    sheet.title = QStringLiteral("Colour/Chemical Consumption Summary");
    // The filter decides the wording, not the picker: with no branch set there, the sheet says all
    // branches.
    sheet.subtitle = f.branch ? QStringLiteral(" Branch : ") + m_branch->branchname : QStringLiteral(" All Branch : ");
    sheet.period = period(PeriodStyle::AsOnDate);
    sheet.autofit = m_autofit->isChecked();
    sheet.portrait = true;
    fillCostWorkbook(m_rep, sheet, lines);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
