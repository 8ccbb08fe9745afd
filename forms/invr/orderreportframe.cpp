/*
 * Gives order registers their filter rows, the matching SQL conditions, and the start of the
 * report. A screen calls addFilters once with the lookups it wants; those left out keep null
 * pointers, which the condition and title methods test before use. The conditions are text
 * fragments to be appended to a WHERE clause, and startReport fills the shared m_rep that the
 * screen then writes its rows to.
 */
#include "orderreportframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lookups.h"
#include "sqltext.h"
#include <QCheckBox>

namespace {

// A free function, since its result is an argument to the base constructor, before any member of
// the frame exists.
ReportScreen::Options frameOptions(const QString& name, const QString& caption)
{
    ReportScreen::Options o;
    o.objectName = name;
    o.caption = caption;
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// The parties: accounts of the debtor and creditor schedules, by their integer ids.
QString partySql()
{
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // first condition is not taken for a placeholder.
    return QStringLiteral("SELECT name, add1, city, id FROM mas WHERE %1 OR %2 ORDER BY name")
        .arg(schedulesCondition(ctx().debsch), schedulesCondition(ctx().crdsch));
}

} // namespace

OrderReportFrame::OrderReportFrame(const QString& name, const QString& caption, QWidget* parent)
    : ReportScreen(frameOptions(name, caption), parent), m_assort(handover().isAssort21)
{
}

// The filters value is a sum of Filter bits: Party | Product is 1 + 4 = 5 and adds two rows,
// leaving the agent, chart, group and city pointers null. The lookup names are prefixed with the
// object name, so that must be set before this runs; the constructor does so through the options.
void OrderReportFrame::addFilters(int filters)
{
    const QString prefix = objectName() + u'_';
    if (filters & Party) {
        m_party = entryLookup(this, QStringLiteral("pnmlst"), prefix + QStringLiteral("pnmlst"), partySql(),
                              QStringLiteral("acc"), 3);
        m_partyTick = addTickedLookup(QStringLiteral("isPartyWise"), QStringLiteral("Party Wise"), m_party);
    }
    if (filters & Agent) {
        m_agent = entryLookup(this, QStringLiteral("agtlist"), prefix + QStringLiteral("agtlist"),
                              QStringLiteral("SELECT name, id FROM magt ORDER BY name"));
        m_agentTick = addTickedLookup(QStringLiteral("agtwise"), QStringLiteral("Agent Wise"), m_agent);
    }
    if (filters & Product) {
        // The cut is shown with two decimals and padded on the left to five characters, so 2.5
        // becomes " 2.50" and the values line up in the list.
        m_product = entryLookup(this, QStringLiteral("prdlist"), prefix + QStringLiteral("prdlist"),
                                QStringLiteral("SELECT name, LPAD(CAST(CAST(cut AS DECIMAL(10,2)) AS CHAR), 5, ' ') AS cut, "
                                               "id FROM mprd ORDER BY name"),
                                QString(), 2);
        m_productTick = addTickedLookup(QStringLiteral("isPrdWise"), QStringLiteral("Product Wise"), m_product);
    }
    if (filters & Chart) {
        m_chart = entryLookup(this, QStringLiteral("chrtList"), prefix + QStringLiteral("chrtList"),
                              QStringLiteral("SELECT name, id FROM mchart ORDER BY name"));
        m_chartTick = addTickedLookup(QStringLiteral("is_ChartWise"), QStringLiteral("Chart Wise"), m_chart);
    }
    if (filters & ProductGroup) {
        m_group = entryLookup(this, QStringLiteral("prdgrplist"), prefix + QStringLiteral("prdgrplist"),
                              QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"));
        m_groupTick = addTickedLookup(QStringLiteral("isPrdGrpWise"), QStringLiteral("Product Group Wise"), m_group);
    }
    if (filters & City) {
        m_city = entryLookup(this, QStringLiteral("MasAreaList"), prefix + QStringLiteral("MasAreaList"),
                             QStringLiteral("SELECT name, id FROM marea ORDER BY name"));
        m_cityTick = addTickedLookup(QStringLiteral("is_cityWise"), QStringLiteral("City Wise"), m_city);
    }
}

// The product group is matched by id, but the city by its name as quoted text, because the party
// row is compared on its city column. The query must therefore join the product and party tables
// under the aliases passed here.
QString OrderReportFrame::masterConditions(const QString& productAlias, const QString& partyAlias) const
{
    QString out;
    if (m_groupTick && m_groupTick->isChecked())
        out += QStringLiteral(" AND %1.id_mgrp = %2").arg(productAlias, QString::number(lookupId(m_group)));
    if (m_cityTick && m_cityTick->isChecked())
        out += QStringLiteral(" AND %1.city = %2")
                   .arg(partyAlias, sqlq(lookupValue(m_city, QStringLiteral("name")).toString().trimmed()));
    return out;
}

OrderReportFrame::~OrderReportFrame() = default;

QString OrderReportFrame::bookWord() const
{
    return m_assort ? QStringLiteral("Assortment") : QStringLiteral("Order-Book");
}

QString OrderReportFrame::cellText(const RawRow& r, unsigned i) { return QString::fromUtf8(r.bytes(i)); }

QString OrderReportFrame::fromText() const { return sqlq(dtos(fromDate())); }
QString OrderReportFrame::toText() const { return sqlq(dtos(toDate())); }

QString OrderReportFrame::bookCondition(const QString& alias) const
{
    return alias + (m_assort ? QStringLiteral(".isassort = 1") : QStringLiteral(".isassort = 0"));
}

// Each piece begins with " AND ", so the result must follow an existing condition. With party 3
// and product 7 ticked and alias l it is " AND l.id_mas = 3 AND l.id_mprd = 7"; with nothing
// ticked it is empty. Group and city come from masterConditions instead.
QString OrderReportFrame::filterConditions(const QString& alias) const
{
    QString out;
    const auto add = [&](QCheckBox* tick, dropdownlst* list, const char* column) {
        if (tick && tick->isChecked())
            out += QStringLiteral(" AND %1.%2 = %3").arg(alias, QLatin1String(column), QString::number(lookupId(list)));
    };
    add(m_partyTick, m_party, "id_mas");
    add(m_agentTick, m_agent, "id_magt");
    add(m_productTick, m_product, "id_mprd");
    add(m_chartTick, m_chart, "id_mchart");
    return out;
}

QString OrderReportFrame::secondTitle() const
{
    QString t = period(PeriodStyle::FromToColon);
    if (m_agentTick && m_agentTick->isChecked())
        t += QStringLiteral(" For Agent :") + lookupValue(m_agent, QStringLiteral("name")).toString().trimmed();
    if (m_productTick && m_productTick->isChecked())
        t += QStringLiteral(" Quality") + lookupValue(m_product, QStringLiteral("name")).toString().trimmed() + u' '
             + lookupRowValue(m_product, QStringLiteral("cut")).toString().trimmed();
    return t;
}

// Replacing m_rep first drops the rows and settings of an earlier run. The columns and title lines
// are filled in before pg_head is called, and the column count follows from the list.
void OrderReportFrame::startReport(const QVector<Column>& columns, const QString& title, const QString& title2,
                                   bool landscape, bool autofit)
{
    m_rep = xmlobj();
    m_rep.nocolums = int(columns.size());
    m_rep.colhdngrows = 1;
    m_rep.pgorient = landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
    m_rep.autofitcols = autofit;
    m_rep.pg_varclear();
    for (int i = 0; i < columns.size(); ++i) {
        m_rep.colidx.append({QString::number(i + 1), QString::number(columns[i].width)});
        m_rep.colhdng1[i] = columns[i].heading;
    }
    m_rep.hdng = title;
    m_rep.hdng1 = title2;
    m_rep.pg_head();
}
