/*
 * Turns the rows a user marks in local pick lists into an SQL condition that a firm's bills must
 * meet. RegisterFilters opens the lists and shows them as buttons and labels; the marks live in
 * each list's tik column, and runNames() collects the names of the filters that narrow.
 * RunFilterRows::write() stores those names on the server under one key, match() builds the
 * condition that looks them up, and remove() deletes them, so match() has to be used between the
 * two. The arrays on both sides are indexed by the RegFilter value, which is also the row's
 * position in regFilterDefs().
 */
#include "registerfilters.h"
#include "connection.h"
#include "context.h"
#include "firmlist.h"
#include "frmselemultimas.h"
#include "handover.h"
#include "lbl.h"
#include "resultset.h"
#include "sqltext.h"
#include <QGridLayout>
#include <QLabel>

// The order of the rows must be that of the RegFilter enum: defOf(), the labels, the buttons and
// the names of a run all find a filter by its number. A new filter goes to the same place in both.
const QVector<RegFilterDef>& regFilterDefs()
{
    // The columns, conditions and orders are written for the alias t, which the constructor's
    // SELECT gives the master. The columns need a name, and a city too where the last field is
    // true, because runNames() looks them up by those names.
    static const QVector<RegFilterDef> defs = {
        {RegFilter::Parties, QStringLiteral("SelMasList2os"), QStringLiteral("mas"), QStringLiteral("t.name, t.add1, t.city"),
         QStringLiteral("t.id_msch IN (SELECT id FROM msch WHERE schtype IN (1, 2))"), QStringLiteral("t.name, t.city"),
         QStringLiteral("Account Master"), 3, QStringLiteral("250,150,150"), QStringLiteral("Selected Parties"),
         QStringLiteral("All Parties"), QStringLiteral("Parties"), QStringLiteral("tmpmas"), true},
        {RegFilter::Agents, QStringLiteral("SelAgtList2os"), QStringLiteral("magt"), QStringLiteral("t.name, t.add1, t.city"), QString(),
         QStringLiteral("t.name, t.city"), QStringLiteral("Agent Master"), 3, QStringLiteral("250,150,150"),
         QStringLiteral("Selected Agents"), QStringLiteral("All Agents"), QStringLiteral("Agents"), QStringLiteral("tmpagt"), true},
        {RegFilter::Cities, QStringLiteral("SelAraList2os"), QStringLiteral("marea"), QStringLiteral("t.name, t.disct, t.pstate"), QString(),
         QStringLiteral("t.name"), QStringLiteral("City Master"), 3, QStringLiteral("250,150,150"), QStringLiteral("Selected Citeis"),
         QStringLiteral("All Cities"), QStringLiteral("Cities"), QStringLiteral("tmpara"), false},
        {RegFilter::AccountGroups, QStringLiteral("SelAgmList2os"), QStringLiteral("magm"), QStringLiteral("t.name"), QString(),
         QStringLiteral("t.name"), QStringLiteral("Account Group Master"), 1, QStringLiteral("500"), QStringLiteral("Selected A/c Group"),
         QStringLiteral("All Groups"), QStringLiteral("A.Groups"), QStringLiteral("tmpagm"), false},
        {RegFilter::Schedules, QStringLiteral("SelSchList2os"), QStringLiteral("msch"), QStringLiteral("t.name"), QString(),
         QStringLiteral("t.name"), QStringLiteral("Schedule Master"), 1, QStringLiteral("500"), QStringLiteral("Selected Schedule"),
         QStringLiteral("All Schedules"), QStringLiteral("Schedules"), QStringLiteral("tmpsch"), false},
        {RegFilter::AgentGroups, QStringLiteral("SelAgtGrpList2os"), QStringLiteral("magtgrp"), QStringLiteral("t.name"), QString(),
         QStringLiteral("t.name"), QStringLiteral("Agent Group Master"), 1, QStringLiteral("500"), QStringLiteral("Selected Agt Groups"),
         QStringLiteral("All Agt Groups"), QStringLiteral("Agt Groups"), QStringLiteral("tmpagrp"), false},
        {RegFilter::States, QStringLiteral("SelStatesList2os"), QStringLiteral("mstates"), QStringLiteral("t.name"), QString(),
         QStringLiteral("t.name"), QStringLiteral("States Master"), 1, QStringLiteral("500"), QStringLiteral("Selected States"),
         QStringLiteral("All States"), QStringLiteral("States"), QStringLiteral("tmpstates"), false},
    };
    return defs;
}

namespace {
const RegFilterDef& defOf(RegFilter f) { return regFilterDefs()[int(f)]; }
// Trims before comparing, as the count in marked() does, so both agree on what a marked row is.
bool isMark(const QVariant& v) { return v.toString().trimmed() == QLatin1String("#"); }
} // namespace

// ---- the run's rows -----------------------------------------------------------------------------

RunFilterRows::~RunFilterRows() { remove(); }

// Needs a connection that outlives this object or the next remove(), since the deletes go through
// it. With key 17 and two parties the insert carries the values (17, 'A', 'X') and (17, 'B', 'Y');
// a filter without city leaves the third value out.
bool RunFilterRows::write(Connection* c, const RunFilterNames& names, QString* error)
{
    // Rows of an earlier run go first, while the old connection, key and names are still here to
    // find them.
    remove();
    m_c = c;
    m_names = RunFilterNames{};
    m_names.names.resize(int(regFilterDefs().size()));
    // A key of the server's: two runs never share one, whatever the clocks say.
    const QVariant k = c->scalar(QStringLiteral("SELECT UUID_SHORT()"));
    // Without a key nothing was written; dropping the connection puts the object back to the state
    // of no run.
    if (!k.isValid() || k.toString().isEmpty()) {
        if (error) *error = c->lastError();
        m_c = nullptr;
        return false;
    }
    m_key = k.toString();
    for (const RegFilterDef& d : regFilterDefs()) {
        // value() gives an empty list for a position past the end, so a shorter set of names is
        // accepted and its absent filters write nothing.
        const auto& rows = names.names.value(int(d.filter));
        if (rows.isEmpty()) continue;
        QStringList values;
        values.reserve(rows.size());
        for (const auto& r : rows)
            values << (d.withCity ? QStringLiteral("(%1, %2, %3)").arg(m_key, sqlq(r.first.trimmed()), sqlq(r.second.trimmed()))
                                  : QStringLiteral("(%1, %2)").arg(m_key, sqlq(r.first.trimmed())));
        const QString sql = QStringLiteral("INSERT INTO %1 (SESSONID, NAME%2) VALUES %3")
                                .arg(sqlIdent(d.runTable), d.withCity ? QStringLiteral(", CITY") : QString(), values.join(u','));
        // The error text is taken before remove() sends further statements over the same
        // connection. The deletes cover the tables filled before this one, because a table is
        // recorded only after its insert succeeded.
        if (c->exec(sql) < 0) {
            if (error) *error = c->lastError();
            remove();
            return false;
        }
        // Only what was written is removed again.
        m_names.names[int(d.filter)] = rows;
    }
    return true;
}

// May be called repeatedly: without a run it returns true and sends nothing. The key and
// connection are dropped whether or not the deletes succeed, so a second call does not try them
// again.
bool RunFilterRows::remove(QString* error)
{
    if (!m_c || m_key.isEmpty()) return true;
    QStringList dels;
    for (const RegFilterDef& d : regFilterDefs())
        if (m_names.active(d.filter)) dels << QStringLiteral("DELETE FROM %1 WHERE SESSONID = %2").arg(sqlIdent(d.runTable), m_key);
    // The deletes travel as one text separated by semicolons, so exec() has to accept several
    // statements at once. A run without active filters sends nothing and counts as success.
    const bool ok = dels.isEmpty() || m_c->exec(dels.join(QStringLiteral("; "))) >= 0;
    if (!ok && error) *error = m_c->lastError();
    m_key.clear();
    m_c = nullptr;
    return ok;
}

// Joins its conditions with AND. Schedule, account group, city, agent and agent group are demanded
// even when no filter is active, so a bill lacking one of those master rows is left out of every
// run; an active filter only adds a test inside the matching EXISTS.
QString RunFilterRows::match(const Firm& firm, const QString& bill, const QString& party) const
{
    // The run tables lie in the database of the connection that wrote them, while the masters are
    // those of the given firm, so the run tables are named with their database.
    const QString own = m_c ? sqlIdent(m_c->database()) : QString();
    auto t = [&firm](const char* table) { return FirmList::table(firm, QString::fromLatin1(table)); };
    // A run row of `filter` whose name is `name` (and city `city`).
    auto among = [&](RegFilter f, const QString& name, const QString& city = QString()) {
        // The name and city passed in are SQL expressions such as s.name, put into the text
        // unquoted, and never values. They are trimmed in the query because write() stored trimmed
        // names.
        const RegFilterDef& d = defOf(f);
        QString s = QStringLiteral("EXISTS (SELECT 1 FROM %1.%2 f WHERE f.SESSONID = %3 AND f.NAME = TRIM(%4)")
                        .arg(own, sqlIdent(d.runTable), m_key, name);
        if (d.withCity) s += QStringLiteral(" AND f.CITY = TRIM(%1)").arg(city);
        return s + u')';
    };
    // The key is tested too, since remove() leaves the names in place: after it no filter may
    // refer to a key that is gone.
    auto active = [this](RegFilter f) { return !m_key.isEmpty() && m_names.active(f); };

    QStringList all;
    all << QStringLiteral("EXISTS (SELECT 1 FROM %1 s WHERE s.id = %2.id_msch%3)")
               .arg(t("msch"), party, active(RegFilter::Schedules) ? QStringLiteral(" AND ") + among(RegFilter::Schedules, QStringLiteral("s.name")) : QString());
    all << QStringLiteral("EXISTS (SELECT 1 FROM %1 g WHERE g.id = %2.id_magm%3)")
               .arg(t("magm"), party,
                    active(RegFilter::AccountGroups) ? QStringLiteral(" AND ") + among(RegFilter::AccountGroups, QStringLiteral("g.name")) : QString());
    // Marked cities and marked states widen each other: with city A and state B marked, a party
    // passes if it is in city A or anywhere in state B. The other filters are joined by AND.
    QStringList places;
    if (active(RegFilter::Cities)) places << among(RegFilter::Cities, QStringLiteral("r.name"));
    if (active(RegFilter::States))
        places << QStringLiteral("EXISTS (SELECT 1 FROM %1 st WHERE st.id = r.id_mstates AND %2)")
                      .arg(t("mstates"), among(RegFilter::States, QStringLiteral("st.name")));
    // The party holds its city as text, so the city master is found by trimmed name instead of by
    // id. The brackets around the places keep their OR from loosening the name test before it.
    all << QStringLiteral("EXISTS (SELECT 1 FROM %1 r WHERE TRIM(r.name) = TRIM(%2.city)%3)")
               .arg(t("marea"), party, places.isEmpty() ? QString() : QStringLiteral(" AND (") + places.join(QStringLiteral(" OR ")) + u')');
    if (active(RegFilter::Parties)) all << among(RegFilter::Parties, party + QStringLiteral(".name"), party + QStringLiteral(".city"));
    // The agent comes from the bill, not from the party. Agents and agent groups must both hold
    // when both are active, unlike cities and states.
    QString agent = QStringLiteral("EXISTS (SELECT 1 FROM %1 a WHERE a.id = %2.id_magt AND EXISTS (SELECT 1 FROM %3 ag WHERE ag.id = a.id_magtgrp%4)%5)")
                        .arg(t("magt"), bill, t("magtgrp"),
                             active(RegFilter::AgentGroups) ? QStringLiteral(" AND ") + among(RegFilter::AgentGroups, QStringLiteral("ag.name")) : QString(),
                             active(RegFilter::Agents) ? QStringLiteral(" AND ") + among(RegFilter::Agents, QStringLiteral("a.name"), QStringLiteral("a.city"))
                                                       : QString());
    all << agent;
    return all.join(QStringLiteral(" AND "));
}

// ---- the box ------------------------------------------------------------------------------------

RegisterFilters::RegisterFilters(QWidget* parent) : QGroupBox(QStringLiteral("Filters"), parent)
{
    setObjectName(QStringLiteral("fraFilters"));
    auto* grid = new QGridLayout(this);
    Connection* c = Connection::get(ctx().compcn);
    int row = 0;
    for (const RegFilterDef& d : regFilterDefs()) {
        bool own = false;
        // A list that is already open is used as it stands, marks included, and is not read again;
        // own stays false so that the destructor leaves it open.
        if (!rs(d.list)) {
            own = true;
            // Each row starts with a blank tik, that is unmarked. For the states the text is in
            // effect SELECT t.name, ' ' AS tik, t.id AS id FROM mstates t ORDER BY t.name.
            const QString sql = QStringLiteral("SELECT %1, ' ' AS tik, t.id AS id FROM %2 t%3 ORDER BY %4")
                                    .arg(d.columns, sqlIdent(d.table), d.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + d.where, d.order);
            // The first failure's words are kept for loaded(), and the box is still built in full.
            // A list that failed to open is not noted as owned.
            if (!c || c->query(sql, d.list) < 0) {
                if (m_error.isEmpty()) m_error = c ? c->lastError() : QStringLiteral("no company connection");
                own = false;
            }
        }
        // Added for every filter, failed ones included, so that positions here keep matching
        // regFilterDefs().
        m_own << own;
        auto* b = new btn(QStringLiteral("cmd") + d.list, this, d.button);
        auto* l = new lbl(QStringLiteral("lbl") + d.list, this, d.allLabel);
        const RegFilter f = d.filter;
        connect(b, &QPushButton::clicked, this, [this, f] { pick(f); });
        grid->addWidget(b, row, 0);
        grid->addWidget(l, row, 1);
        ++row;
        m_buttons << b;
        m_labels << l;
    }
    m_reset = new btn(QStringLiteral("cmdResetFilter"), this, QStringLiteral("Reset Filter"));
    connect(m_reset, &QPushButton::clicked, this, &RegisterFilters::reset);
    grid->addWidget(m_reset, row, 0, 1, 2);
    // Runs after the loop because refreshLabel() reaches into m_labels by filter number. Lists
    // kept from before may already have marks to show.
    for (const RegFilterDef& d : regFilterDefs()) refreshLabel(d.filter);
}

// Closing an owned list discards its marks; lists that were open before the box keep theirs.
RegisterFilters::~RegisterFilters()
{
    for (int i = 0; i < m_own.size(); ++i)
        if (m_own[i]) unUSE(regFilterDefs()[i].list);
}

bool RegisterFilters::loaded(QString* error) const
{
    if (m_error.isEmpty()) return true;
    if (error) *error = m_error;
    return false;
}

void RegisterFilters::pick(RegFilter f)
{
    const RegFilterDef& d = defOf(f);
    HandOver& h = handover();
    // The window gets its list and layout through the shared hand-over, so these fields are filled
    // before it is constructed.
    h.MasAliaName = d.list;
    h.Cols = d.cols;
    h.ColWdths = d.widths;
    h.Title2Disp = d.title;
    {
        frmselemultimas w(this);
        w.exec();
    }
    // Counted afresh from the list, however the window was closed.
    refreshLabel(f);
}

void RegisterFilters::reset()
{
    for (const RegFilterDef& d : regFilterDefs()) {
        // The update goes straight to the local table, so the result set is invalidated
        // afterwards. The comma keeps both steps under the one if; a list that is not open is
        // skipped.
        if (ResultSet* r = rs(d.list)) (void)local::exec(QStringLiteral("UPDATE %1 SET tik = ' '").arg(r->table())), r->invalidate();
        refreshLabel(d.filter);
    }
}

int RegisterFilters::marked(RegFilter f) const
{
    const ResultSet* r = rs(defOf(f).list);
    if (!r) return 0;
    return local::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRIM(tik) = '#'").arg(r->table())).toInt();
}

// Marking everything is the same as marking nothing: of 40 rows, 3 marked narrow the run, 0 or 40
// do not.
bool RegisterFilters::active(RegFilter f) const
{
    const ResultSet* r = rs(defOf(f).list);
    if (!r) return false;
    const int m = marked(f);
    return m > 0 && m < r->rowCount();
}

// Shows the count of marks, not whether the filter narrows: with all 40 parties marked it reads
// "Parties (40)" although active() is false.
void RegisterFilters::refreshLabel(RegFilter f)
{
    const RegFilterDef& d = defOf(f);
    const int m = marked(f);
    m_labels[int(f)]->setText(m > 0 ? QStringLiteral("%1 (%2)").arg(d.word, QString::number(m)) : d.allLabel);
}

RunFilterNames RegisterFilters::runNames() const
{
    RunFilterNames out;
    // Every filter gets a slot; an inactive one stays empty, which write() and match() take as no
    // restriction.
    out.names.resize(count());
    for (const RegFilterDef& d : regFilterDefs()) {
        if (!active(d.filter)) continue;
        ResultSet* r = rs(d.list);
        // active() was true, so the list is open here. Filters without a city ask for column -1,
        // and the loop below still reads a third value, so forEachRow() must supply one for it.
        const QVector<int> cols = {r->columnIndex(QStringLiteral("tik")), r->columnIndex(QStringLiteral("name")),
                                   d.withCity ? r->columnIndex(QStringLiteral("city")) : -1};
        auto& names = out.names[int(d.filter)];
        r->forEachRow(cols, [&names](const QVariantList& v) {
            if (isMark(v[0])) names.append({v[1].toString().trimmed(), v[2].toString().trimmed()});
        });
    }
    return out;
}
