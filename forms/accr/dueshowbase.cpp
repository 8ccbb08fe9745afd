/*
 * Carries the part of the one-firm dues screens that does not depend on their layout. The filter
 * query fills FilterMas, its records become m_entries, and m_step indexes into these for
 * refreshing, choosing and stepping. A derived constructor must create m_report and the controls
 * used here before calling in, as they are used without a check.
 */
#include "dueshowbase.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include <QCheckBox>

namespace {
const QString kFilterMas = QStringLiteral("FilterMas");
} // namespace

DueShowBase::~DueShowBase() { closeSets(); }

void DueShowBase::loadFilterList(const QString& label, const QString& sql)
{
    m_listLabel->setText(label);
    m_entries.clear();
    Connection* c = Connection::get(ctx().compcn);
    // A missing connection, an empty statement and a failed query are handled alike, and the empty
    // table keeps a source for the list.
    if (!c || sql.isEmpty() || c->query(sql, kFilterMas) < 0) {
        msg::error(QStringLiteral("Error in Query ") + sql);
        local::create(kFilterMas, {{QStringLiteral("name"), Kind::Text, 100, 0}, {QStringLiteral("id"), Kind::Integer, 0, 0}});
    }
    ResultSet* r = rs(kFilterMas);
    // The statements differ in their fields, so a missing column is read as blank.
    const auto text = [r](int rec, const char* col) {
        return r->hasColumn(QLatin1String(col)) ? r->valueAt(rec, QLatin1String(col)).toString() : QString();
    };
    for (int rec = 1; r && rec <= r->rowCount(); ++rec) {
        DueEntry e;
        e.id = r->valueAt(rec, QStringLiteral("id")).toLongLong();
        e.name = text(rec, "name");
        e.city = text(rec, "city");
        e.phone = text(rec, "phone");
        e.phone2 = text(rec, "phone2");
        m_entries.append(e);
    }
    m_list->source = kFilterMas;
    // Ten party fields give 3 columns and two area fields give 2.
    m_list->cols = std::min<qsizetype>(3, r ? r->columns().size() : 1);
    m_list->colwidth = QStringLiteral("250,200,150");
    m_list->setSourcetype(2);
    m_step.reset(int(m_entries.size()));
    if (!m_entries.isEmpty()) m_list->setSeleval(m_entries.first().id);
}

DueEntry DueShowBase::currentEntry() const
{
    const int at = m_step.current();
    return at < 0 ? DueEntry() : m_entries.value(at);
}

void DueShowBase::choose(int row)
{
    m_step.choose(row);
    if (row >= 0 && row < m_entries.size()) m_list->setSeleval(m_entries[row].id);
}

bool DueShowBase::refreshData()
{
    // When gathering fails, the entry is not shown again.
    if (!m_report->refresh(m_agentFromMaster->isChecked())) return false;
    return showEntry();
}

bool DueShowBase::next()
{
    return m_step.next([this](int entry) {
        if (entry < m_entries.size()) m_list->setSeleval(m_entries[entry].id);
        // Reports success only for an entry with lines, so the stepper carries on past the others.
        return showEntry() && m_report->datafound();
    });
}

QCheckBox* DueShowBase::tick(const QString& name) const { return findChild<QCheckBox*>(name); }
btn* DueShowBase::button(const QString& name) const { return findChild<btn*>(name); }

void DueShowBase::closeSets()
{
    if (m_closed) return;
    m_closed = true;
    // The grid is detached before OUTPUT is dropped.
    m_grid->setRowSource(QString());
    for (const char* n : {"OUTPUT", "OsResult", "osagmmas", "osagtmas", "FilterMas"}) unUSE(QString::fromLatin1(n));
}

void DueShowBase::done(int r)
{
    closeSets();
    QDialog::done(r);
}
