/*
 * Builds a menu of transport reports and runs two of them: bales summed per transporter, and the
 * lorry receipts of one transporter, optionally for one party. Both lists sit on a shared base
 * that reads the firm list once at construction and checks it again on each mixed run. Each run
 * turns the form's choices into SQL, collects the rows in memory, then writes a portrait sheet
 * with a grand total. Firms are matched by trimmed names, since the ids of one database mean
 * nothing in another. A failed query ends the run before any sheet is started.
 */
#include "rptsalestpt.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "firmlist.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMap>
#include <QSet>

namespace {

// The same names are given to entryLookup and later to unUSE in the destructors, so each pair must
// stay in step.
const QString kTransporters = QStringLiteral("TptListSale");
const QString kParties = QStringLiteral("MasList");

ReportMenu::Options menuOptions()
{
    ReportMenu::Options o;
    o.objectName = QStringLiteral("rptsalestptlist");
    o.caption = QStringLiteral("TRANSPORT REPORTS");
    const auto b = [](const char* caption, const char* module) { return ReportButton{QString::fromLatin1(caption), QString::fromLatin1(module), {}, {}}; };
    o.buttons = {b("Transport/Party wise L.R. No Dispatch LIst", "forms\\invr\\rptsalestptmaswiselist"),
                 b("Transport wise total bale dispatch", "forms\\invr\\rptsalestptwise")};
    // Appended between the fixed buttons, so the job work report stays last whether or not the
    // setting is on.
    if (setting(QStringLiteral("SALCHTOUNIT")).toBool()) o.buttons.append(b("Transport Inward/Outward Report", "forms\\invr\\rptsalestptwise_unitwise"));
    o.buttons.append(b("Transport Inward/Outward Report (JobWork)", "forms\\invr\\rptsalestptwise_job_desp"));
    o.exitCaption = QStringLiteral("Exit");
    return o;
}

ReportScreen::Options listOptions(const char* name, const char* caption)
{
    ReportScreen::Options o;
    o.objectName = QString::fromLatin1(name);
    o.caption = QString::fromLatin1(caption);
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// A null firm stands for the current company and leaves the table name bare; otherwise FirmList
// names the table for that firm's database.
QString tableOf(const Firm* f, const QString& table) { return f ? FirmList::table(*f, table) : table; }

// The portrait sheet of both lists, headed by the company lines.
void startSheet(xmlobj& rep, const QStringList& headings, const QVector<int>& widths, const QString& title, const QString& period)
{
    // Headings and widths run in parallel: the loop counts widths and indexes headings, so
    // headings must not be shorter. Column numbers in colidx start at 1 while colhdng1 starts at
    // 0, so the first column is "1" in one and slot 0 in the other. The columns are filled between
    // pg_varclear and pg_head.
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    for (int i = 0; i < widths.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = headings[i];
    }
    rep.hdng = title;
    rep.hdng1 = period;
    rep.pg_head();
}

} // namespace

// ---- the menu ----

rptsalestptlist::rptsalestptlist(QWidget* parent) : rptsalestptlist(Branch{ctx().rpt_branchwise, ctx().rpt_branchcode}, parent) {}

// The branch hand-over is taken before the menu base clears the report scope.
rptsalestptlist::rptsalestptlist(Branch kept, QWidget* parent) : ReportMenu(menuOptions(), parent), m_kept(kept) {}

// Puts the branch scope saved at construction back into the shared context before each report
// opens, because the menu base has cleared it by then. No button is held back.
bool rptsalestptlist::beforeOpen(const ReportButton&)
{
    ctx().rpt_branchwise = m_kept.branchwise;
    ctx().rpt_branchcode = m_kept.branchcode;
    return true;
}

// ---- the lists ----

TransportList::TransportList(const char* name, const char* caption, QWidget* parent) : ReportScreen(listOptions(name, caption), parent)
{
    m_mix = new QCheckBox(QStringLiteral("Mix Firm"), this);
    m_mix->setObjectName(QStringLiteral("isMixFirm"));
    addRow(QString(), m_mix);
    m_tpt = entryLookup(this, QStringLiteral("TptList"), kTransporters, QStringLiteral("SELECT name, id FROM mtpt ORDER BY name"));
    m_tpt->init();
    addRow(QStringLiteral("Select Transport"), m_tpt);
    // The combined-report list, read once.
    Connection* sys = Connection::get(ctx().softcon);
    // A failure here is only stored, so the screen still opens and works for the single company;
    // firmsToRead shows the text when a mixed run needs the list. The connection's own error is
    // used only if readFirms gave none.
    if (!sys) m_firmsError = QStringLiteral("No connection to the system database");
    else if (!readFirms(sys, &m_firms, &m_firmsError) && m_firmsError.isEmpty()) m_firmsError = sys->lastError();
}

TransportList::~TransportList() { unUSE(kTransporters); }

// The first error found wins: the one stored by the constructor, then the one from the check, then
// a fixed text if the check failed silently. The output vector is written only on success. Callers
// have already tested the company connection for null.
bool TransportList::firmsToRead(QVector<Firm>* out) const
{
    QString why = m_firmsError;
    FirmList list;
    if (why.isEmpty() && !list.check(Connection::get(ctx().compcn), m_firms, &why) && why.isEmpty()) why = QStringLiteral("Firm list unreadable");
    if (!why.isEmpty()) {
        msg::serverError(why);
        return false;
    }
    *out = list.firms();
    return true;
}

rptsalestptwise::rptsalestptwise(QWidget* parent) : TransportList("rptsalestptwise", "Transport Wise Total Bales Dispatch", parent)
{
    m_regType = new QComboBox(this);
    m_regType->setObjectName(QStringLiteral("regType"));
    m_regType->addItem(QStringLiteral("All Transport Wise Bales Dispatch Summary"));
    addRow(QStringLiteral("Report Type"), m_regType);
    // Choices count from 1, so run tests for 2 to pick the challan data.
    m_type = addOptions(QStringLiteral("datatype"), {QStringLiteral("Sales Data"), QStringLiteral("Challan Data")}, 1);
    m_disp = new QCheckBox(QStringLiteral("Only Included in Dispatch"), this);
    m_disp->setObjectName(QStringLiteral("isdisp"));
    addRow(QString(), m_disp);
}

// Asks each database for sums per transporter name and merges them here. If one firm gives 10
// bales for a name and another gives 5, one line of 15 is printed.
ReportScreen::Outcome rptsalestptwise::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    // The name set: every transporter of this company's master (the list's choice does not narrow it).
    QMap<QString, QString> names;   // trimmed name -> the name shown
    // Names that differ only in outer spaces share one key, and the first in name order supplies
    // the text shown. A negative result from forEachRow means the query failed.
    if (c->forEachRow(QStringLiteral("SELECT name FROM mtpt ORDER BY name"), [&](const RawRow& r) {
            const QString n = QString::fromUtf8(r.bytes(0));
            if (!names.contains(n.trimmed())) names.insert(n.trimmed(), n);
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    // Either table is read through the same query, so both need date, nobales and id_mtpt.
    const QString header = option(m_type) == 2 ? QStringLiteral("topenh") : QStringLiteral("tslsh");
    // Each database's transporter ids are its own master's.
    const auto sqlOf = [&](const Firm* f) {
        // The inner join drops bills without a matching transporter. The dispatch tick is tested
        // against the master of the firm being read, so a transporter can count in one firm and
        // not in another.
        return QStringLiteral("SELECT TRIM(t.name), SUM(h.nobales) FROM %1 h JOIN %2 t ON t.id = h.id_mtpt WHERE h.date BETWEEN %3 AND %4%5 "
                              "GROUP BY TRIM(t.name)")
            .arg(tableOf(f, header), tableOf(f, QStringLiteral("mtpt")), sqlq(dtos(fromDate())), sqlq(dtos(toDate())),
                 m_disp->isChecked() ? QStringLiteral(" AND t.isincdisp = 1") : QString());
    };
    // The map is walked in key order, which gives the printed lines their name order without a
    // sort.
    QMap<QString, Decimal> bales;
    bool any = false;
    // A transporter found only in another firm's master is left out of both the lines and the
    // total. The flag records that a row was accepted, so a sum of zero still prints a line.
    const auto add = [&](const QString& name, const Decimal& n) {
        if (!names.contains(name)) return;
        bales[name] += n;
        any = true;
    };
    if (mixFirm()->isChecked()) {
        QVector<Firm> firms;
        if (!firmsToRead(&firms)) return Outcome::Failed;
        // One unreadable firm fails the whole run, so a partial sum is never shown as the total.
        for (const Firm& f : firms)
            if (c->forEachRow(sqlOf(&f), [&](const RawRow& r) { add(QString::fromUtf8(r.bytes(0)), r.decimal(1)); }) < 0) {
                msg::serverError(firmFailure(f, c->lastError()));
                return Outcome::Failed;
            }
    } else if (c->forEachRow(sqlOf(nullptr), [&](const RawRow& r) { add(QString::fromUtf8(r.bytes(0)), r.decimal(1)); }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (!any) return Outcome::Empty;
    xmlobj rep;
    startSheet(rep, {QStringLiteral("Transport"), QStringLiteral("Bales")}, {200, 60}, QStringLiteral("Transport Wise Bale Dispatch"),
               period(PeriodStyle::AsOnDate));
    Decimal total;
    for (auto it = bales.cbegin(); it != bales.cend(); ++it) {
        rep.writeLine({names.value(it.key()), QVariant::fromValue(it.value())}, {QString(), QStringLiteral("No_Cell9")});
        total += it.value();
    }
    // The total row reuses the sheet's row buffer, so it is cleared first; slots 0 and 1 are the
    // two columns.
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = QStringLiteral("Grand Total");
    rep.xmlrow1[1] = QVariant::fromValue(total);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

rptsalestptmaswiselist::rptsalestptmaswiselist(QWidget* parent)
    : TransportList("rptsalestptmaswiselist", "Transport/Party Wise L.R. Dispatch List", parent)
{
    // Four columns are selected but three widths given: name, add1 and city, with id last. The
    // lookup must exist before addTickedLookup ties it to the tick box below.
    m_mas = entryLookup(this, QStringLiteral("MasList"), kParties,
                        QStringLiteral("SELECT name, add1, city, id FROM mas WHERE %1 ORDER BY name").arg(schedulesCondition(ctx().debsch)), {}, 3,
                        QStringLiteral("200,150,100"));
    m_mas->init();
    m_masWise = addTickedLookup(QStringLiteral("ismaswise"), QStringLiteral("Party Wise"), m_mas);
    m_proforma = new QCheckBox(QStringLiteral("Performa Challan"), this);
    m_proforma->setObjectName(QStringLiteral("isperforma"));
    addRow(QString(), m_proforma);
}

// Releases only the party list; the base destructor runs next and releases the transporters.
rptsalestptmaswiselist::~rptsalestptmaswiselist() { unUSE(kParties); }

// Turns the chosen ids into names from this company's masters, then searches by those names, so
// the same query shape serves one company or many.
ReportScreen::Outcome rptsalestptmaswiselist::run(bool)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return Outcome::Failed;
    QString tptName, partyName, partyCity, partyText;
    // An id without a row is no error: the name stays empty and the list query then looks for a
    // blank transporter name.
    if (c->forEachRow(QStringLiteral("SELECT name FROM mtpt WHERE id = %1").arg(idText(lookupId(transporters()))),
                      [&](const RawRow& r) { tptName = QString::fromUtf8(r.bytes(0)).trimmed(); })
        < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    const bool partyWise = m_masWise->isChecked();
    // The party is read only when the box is ticked; otherwise its heading text stays empty. An
    // empty address still keeps its comma, as in "Name,,City".
    if (partyWise
        && c->forEachRow(QStringLiteral("SELECT name, add1, city FROM mas WHERE id = %1").arg(idText(lookupId(m_mas))), [&](const RawRow& r) {
               partyName = QString::fromUtf8(r.bytes(0)).trimmed();
               partyCity = QString::fromUtf8(r.bytes(2)).trimmed();
               partyText = QStringList{partyName, QString::fromUtf8(r.bytes(1)).trimmed(), partyCity}.join(u',');
           }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    const QString header = m_proforma->isChecked() ? QStringLiteral("tshih") : QStringLiteral("tslsh");
    // Transporter and party are found by name (and city) in each database's own masters.
    const auto select = [&](const Firm* f) {
        // The aliases give the outer query of a mixed run plain column names, and their order is
        // the order in which the rows are read by position below.
        QString sql = QStringLiteral("SELECT h.station AS station, h.grno AS grno, h.grdt AS grdt, h.nobales AS nobales, h.bn AS bn FROM %1 h "
                                     "JOIN %2 t ON t.id = h.id_mtpt")
                          .arg(tableOf(f, header), tableOf(f, QStringLiteral("mtpt")));
        if (partyWise) sql += QStringLiteral(" JOIN %1 m ON m.id = h.id_mas").arg(tableOf(f, QStringLiteral("mas")));
        // Each fragment fills its own placeholders before it is joined on, so a name containing
        // "%1" is not mistaken for a placeholder by a later step.
        sql += QStringLiteral(" WHERE h.date BETWEEN %1 AND %2 AND TRIM(t.name) = %3").arg(sqlq(dtos(fromDate())), sqlq(dtos(toDate())), sqlq(tptName));
        if (partyWise) sql += QStringLiteral(" AND TRIM(m.name) = %1 AND TRIM(m.city) = %2").arg(sqlq(partyName), sqlq(partyCity));
        return sql;
    };
    QString sql;
    if (mixFirm()->isChecked()) {
        QVector<Firm> firms;
        if (!firmsToRead(&firms)) return Outcome::Failed;
        // With no firms the union would be empty and the SQL invalid.
        if (firms.isEmpty()) return Outcome::Empty;
        QStringList parts;
        for (const Firm& f : firms) parts << select(&f);
        // UNION ALL keeps receipts that look identical in two firms. Sorting happens outside the
        // union, so the firms' receipts interleave by date and number instead of printing firm
        // after firm.
        sql = QStringLiteral("SELECT station, grno, grdt, nobales, bn FROM (%1) v ORDER BY grdt, grno").arg(parts.join(QStringLiteral(" UNION ALL ")));
    } else {
        sql = select(nullptr) + QStringLiteral(" ORDER BY h.grdt, h.grno");
    }
    struct Row {
        QString station, grno;
        QDate grdt;
        Decimal nobales;
        QString bn;
    };
    QVector<Row> rows;
    // A missing or unreadable date becomes an invalid QDate, which is printed as a blank cell.
    if (c->forEachRow(sql, [&](const RawRow& r) {
            rows.append({QString::fromUtf8(r.bytes(0)), QString::fromUtf8(r.bytes(1)), QDate::fromString(QString::fromLatin1(r.bytes(2)), Qt::ISODate),
                         r.decimal(3), QString::fromUtf8(r.bytes(4))});
        }) < 0) {
        msg::serverError(c->lastError());
        return Outcome::Failed;
    }
    if (rows.isEmpty()) return Outcome::Empty;
    xmlobj rep;
    startSheet(rep, {QStringLiteral("Station"), QStringLiteral("L.R. No"), QStringLiteral("LR date"), QStringLiteral("No Bales"), QStringLiteral("Invoice No")},
               {200, 100, 100, 40, 60}, QStringLiteral("Transport wise Bale Dispatch List"),
               QStringLiteral("Tpt:") + tptName + QStringLiteral(", ") + period(PeriodStyle::AsOnDate) + u' ' + partyText);
    Decimal total;
    for (const Row& r : rows) {
        // Bales are printed without decimals, while the total adds the full stored values rather
        // than the printed texts.
        rep.writeLine({r.station, r.grno, r.grdt.isValid() ? dtoc(r.grdt) : QString(), r.nobales.toString(0), r.bn});
        total += r.nobales;
    }
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = QStringLiteral("Grand Total");
    // Slot 3 is the No Bales column, counted from 0.
    rep.xmlrow1[3] = QVariant::fromValue(total);
    rep.nolnprint = 1;
    rep.pg_ftline();
    return showReport(rep) ? Outcome::Done : Outcome::Failed;
}

// The names must equal the module strings of the menu buttons, backslashes included. Each factory
// call builds a new screen, owned by the caller.
void registerTransportReportScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\rptsalestptlist"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsalestptlist>(); });
    registerScreen(QStringLiteral("forms\\invr\\rptsalestptwise"), []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsalestptwise>(); });
    registerScreen(QStringLiteral("forms\\invr\\rptsalestptmaswiselist"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<rptsalestptmaswiselist>(); });
}
