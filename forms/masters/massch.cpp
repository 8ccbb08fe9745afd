/*
 * Shows account schedules in a list with their income tax schedule, writes that list as a report,
 * and edits single schedules. The list looks up the detail text for the current row, while the
 * report runs its own query and reads each column through a small function. The entry moves values
 * between combo boxes and the server's numbers: a position counted from 0 on screen is a code
 * counted from 1 in the row. Saving a new schedule and closing the entry both rebuild the schedule
 * lists before the base class goes on.
 */
#include "massch.h"
#include "connection.h"
#include "context.h"
#include "listreport.h"
#include "resultset.h"
#include "schedules.h"
#include <QComboBox>
#include <QLineEdit>

namespace {

// The order is the stored code: position plus 1 is saved as SCHTYPE1, so "Capital" at position 2
// is stored as 3. New entries belong at the end.
const QStringList kScheduleTypes = {QStringLiteral("Trade Debtors"), QStringLiteral("Trade Creditors"), QStringLiteral("Capital"),
                                    QStringLiteral("Fix Assets"), QStringLiteral("Others")};

} // namespace

massch::massch(QWidget* parent) : ScheduleListBase(*masterDef(QStringLiteral("massch")), parent)
{
    addDetail(QStringLiteral("Schedule of Income Tax"), QStringLiteral("txtmmsch"));
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print List"), [this] { printList(); });
}

// An empty list or an id of 0 skips the query and leaves the box blank.
void massch::fillDetails()
{
    const qint64 main = rowCount() > 0 ? wholeNumber(currentValue(QStringLiteral("id_mmsch"))) : 0;
    QString name;
    if (main > 0)
        if (Connection* c = Connection::get(ctx().compcn))
            name = c->scalar(QStringLiteral("SELECT name FROM mmsch WHERE id = %1").arg(QString::number(main))).toString().trimmed();
    detail(QStringLiteral("txtmmsch"))->setText(name);
}

ListReport massch::listReport()
{
    auto text = [](const char* col) {
        return [c = QString::fromLatin1(col)](ResultSet* r) { return QVariant(r->text(c).trimmed()); };
    };
    ListReport r;
    r.title = QStringLiteral("Schedule List");
    r.landscape = true;
    r.fitRows = true;
    // Each column function reads the current row of the query in printList(), so a column named
    // here must also be in that SELECT.
    r.columns = {
        {QStringLiteral("NAME"), 250, text("name")},
        {QStringLiteral("HEAD"), 200, [](ResultSet* s) { return QVariant(scheduleHeadText(s->text(QStringLiteral("type")))); }},
        {QStringLiteral("ANNEX"), 80, text("anex")},
        // The order as its whole number, 0 included (a number cell would print zero empty).
        {QStringLiteral("ORDER"), 60, [](ResultSet* s) { return QVariant(QString::number(s->integer(QStringLiteral("ord")))); }},
        {QStringLiteral("TYPE"), 120,
         [](ResultSet* s) {
             const long long t = s->integer(QStringLiteral("schtype"));
             return QVariant(t >= 1 && t <= 4 ? QStringList{QStringLiteral("Trade Debtors"), QStringLiteral("Trade Creditors"),
                                                           QStringLiteral("Capital"), QStringLiteral("Fixed Assets")}.at(int(t - 1))
                                              : QString());
         }},
        {QStringLiteral("ALT SCHEDULE"), 120, text("altlive")},
    };
    return r;
}

bool massch::printList(QString* file)
{
    // The alternate schedule's name as it is now, empty when no schedule has that id.
    const QString alias = QStringLiteral("masschprint");
    Connection* c = Connection::get(ctx().compcn);
    // The table is joined to itself for the alternate's name. The LEFT JOIN keeps schedules that
    // have no alternate, and IFNULL gives them an empty text.
    if (!c || c->query(QStringLiteral("SELECT s.name, s.type, s.anex, s.ord, s.schtype, IFNULL(a.name, '') AS altlive "
                                      "FROM msch s LEFT JOIN msch a ON a.id = s.altid AND s.altid <> 0 ORDER BY s.name"),
                       alias) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    // The writer reads the rows through the alias, so the alias is released only afterwards.
    const bool ok = writeListReport(listReport(), alias, file);
    unUSE(alias);
    return ok;
}

masschadd::masschadd(QWidget* parent)
    : ScheduleEntryBase(*masterDef(QStringLiteral("masschadd")), QStringLiteral("Schedule Master"), parent)
{
    m_schtype = choice("cmbschtype", kScheduleTypes);
    m_tds = choice("cmbtdsalert", {QStringLiteral("YES"), QStringLiteral("NO")});
    addRow(QStringLiteral("SET SECHEDULE AS"), m_schtype);
    addRow(QStringLiteral("Order In Printing"), orderField());
    addRow(QStringLiteral("TDS ALERT"), m_tds);
    fieldOrder({m_schtype, orderField(), m_tds});
}

void masschadd::clearFields()
{
    ScheduleEntryBase::clearFields();
    // Position 4 is "Others" and, on the next line, position 1 is "NO".
    m_schtype->setCurrentIndex(4);
    m_tds->setCurrentIndex(1);
}

void masschadd::fillFields(ResultSet* r)
{
    ScheduleEntryBase::fillFields(r);
    // A stored type of 0 (or one out of the list) shows "Others"; a TDS alert other than 1, "NO".
    const long long t = r->integer(QStringLiteral("schtype"));
    // A stored 3 gives position 2, "Capital"; a stored 0 or 9 gives position 4.
    m_schtype->setCurrentIndex(t >= 1 && t <= 5 ? int(t - 1) : 4);
    m_tds->setCurrentIndex(r->integer(QStringLiteral("tdsalert")) == 1 ? 0 : 1);
}

void masschadd::collect(ValueBag& bag) const
{
    ScheduleEntryBase::collect(bag);
    bag.set(QStringLiteral("SCHTYPE1"), m_schtype->currentIndex() + 1);
    bag.set(QStringLiteral("TDSALERT1"), m_tds->currentIndex() == 0 ? 1 : 2);
    // The income tax schedule's id is sent, as 0, only with a new row. An edit leaves it out of
    // the bag.
    if (addmode) bag.set(QStringLiteral("ID_MMSCH1"), 0);
}

void masschadd::afterAdd()
{
    rebuildScheduleLists();
    ScheduleEntryBase::afterAdd();
}

// QDialog ends both accept() and reject() through done(), so this one override covers either way
// out.
void masschadd::done(int result)
{
    rebuildScheduleLists();
    ScheduleEntryBase::done(result);
}
