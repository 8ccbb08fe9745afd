/*
 * Copies debtor and creditor accounts from another firm's tables into the working firm.
 * showParties reads both firms, pairs accounts by name and city, and keeps in m_rows the parties
 * that are new here or differ in some column group; fillList mirrors m_rows into the visible list,
 * row for row. copyTicked checks each ticked row again under a server lock and inside one
 * transaction, writes through the account functions and then reads the list afresh. Ids of the
 * other firm are not carried over: cities, schedules, agents and transports are looked up by name
 * here. The table kGroups drives the SQL, the comparison, the check boxes and the copying alike.
 */
#include "util_syncmaster.h"
#include "accountrecord.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "schedules.h"
#include "screenlook.h"
#include "screens.h"
#include "serverlock.h"
#include "txt.h"   // enterMovesOn
#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

const QString kTitle = QStringLiteral("Syncronize Master");
const QString kInfoTitle = QStringLiteral("ZAV:Info");
// fillList recreates the local result set under this alias, and the destructor releases it.
const QString kListAlias = QStringLiteral("syncparties");

// The columns the clerk chooses, in groups; a group with a link also carries that master's id,
// found by name among this firm's masters.
struct Group {
    // Key of the group in m_groups, in Row::differs and in chosenGroups(). It must be lower case,
    // because groupBox() lowers the name it looks up.
    const char* name;
    const char* caption;
    // Columns of mas, separated by spaces. Their order fixes their positions in the SELECT.
    const char* columns;
    const char* link = nullptr;     // the id column
    const char* linkTable = nullptr;
    // Names the linked master in messages, as in "this firm has no Agent ...".
    const char* noun = nullptr;
};
// partiesSql and readParties both walk this table in order, so a column added here is selected,
// read, compared and copied without further changes.
const Group kGroups[] = {
    {"address", "Address", "add1 add2 add3 pin disct station stdcode"},
    {"phones", "Phones and E-mail", "phone1 phone2 phone3 phone4 phone5 smsno smsno2 email con_prsn"},
    {"agent", "Agent", "agtcomm", "id_magt", "magt", "Agent"},
    {"transport", "Transport", "", "id_mtpt", "mtpt", "Transport"},
    {"tax", "Tax Details", "gstin gstdate gstcomp gstreverse pan"},
    {"credit", "Credit Terms", "crday crlimit intrate"},
};

// Skipping empty parts gives the transport group, which has only a link, an empty list instead of
// one column with no name.
QStringList columnsOf(const Group& g) { return S(g.columns).split(u' ', Qt::SkipEmptyParts); }

// A party as one firm holds it: texts as the server gives them, links as their masters' names.
struct Party {
    qint64 id = 0;
    QString name, prntname, city, schedule;
    // Keyed by column name.
    QHash<QString, QString> values;
    // Keyed by the id column, so "id_magt" leads to the agent's name.
    QHash<QString, QString> linkNames;
};

// The accounts of a firm whose tables `t` names, with their schedule's and links' names; only
// those of the debtor and creditor schedules when `partiesOnly`.
QString partiesSql(const std::function<QString(const char*)>& t, bool partiesOnly, const QString& only = {})
{
    // These five come first and are read by fixed position in readParties. IFNULL gives an empty
    // text where the left join finds no schedule.
    QStringList cols{S("m.id"), S("m.name"), S("m.prntname"), S("m.city"), S("IFNULL(s.name, '')")};
    QString joins = QStringLiteral(" LEFT JOIN %1 s ON s.id = m.id_msch").arg(t("msch"));
    // All plain columns come before all link names; readParties relies on this order.
    for (const Group& g : kGroups)
        for (const QString& c : columnsOf(g)) cols << S("m.") + c;
    int n = 0;
    for (const Group& g : kGroups) {
        if (!g.link) continue;
        // Each link gets its own alias: the agent is joined as "magt l0 ON l0.id = m.id_magt" and
        // the transport as l1. Left joins keep the accounts that have no agent or transport.
        const QString alias = S("l") + QString::number(n++);
        cols << QStringLiteral("IFNULL(%1.name, '')").arg(alias);
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.id = m.%3").arg(t(g.linkTable), alias, S(g.link));
    }
    QStringList where;
    if (partiesOnly) where << S("s.schtype IN (1, 2)");
    if (!only.isEmpty()) where << only;
    // Sorting by id last puts the lower id first among accounts with equal name and city, which
    // settles the account showParties uses for duplicates.
    return QStringLiteral("SELECT %1 FROM %2 m%3%4 ORDER BY m.name, m.city, m.id")
        .arg(cols.join(S(", ")), t("mas"), joins, where.isEmpty() ? QString() : S(" WHERE ") + where.join(S(" AND ")));
}

// Everything the list read of a party of this firm, as one text: a copy compares it with the
// party as it is stored now.
QString partyText(const Party& p)
{
    // Name, printed name, city and schedule are included although a held party's are not copied,
    // so a change to any of them also counts as a change.
    QStringList cells{p.name, p.prntname, p.city, p.schedule};
    for (const Group& g : kGroups) {
        for (const QString& col : columnsOf(g)) cells << p.values.value(col);
        if (g.link) cells << p.linkNames.value(S(g.link));
    }
    // The separator keeps neighbouring cells apart: "ab" with an empty cell must not equal "a"
    // with "b".
    return cells.join(u'\x1f');
}

// Appends to `out` and writes `why` only on failure, so rows read before an error may remain in
// `out`.
bool readParties(Connection* c, const QString& sql, QVector<Party>* out, QString* why)
{
    const int rc = c->forEachRow(sql, [out](const RawRow& r) {
        Party p;
        p.id = r.integer(0);
        p.name = r.text(1).trimmed();
        p.prntname = r.text(2).trimmed();
        p.city = r.text(3).trimmed();
        p.schedule = r.text(4).trimmed();
        // Columns 0 to 4 were read above. The counter runs on through both loops, whose order must
        // mirror partiesSql.
        unsigned k = 5;
        for (const Group& g : kGroups)
            for (const QString& col : columnsOf(g)) p.values.insert(col, r.text(k++).trimmed());
        for (const Group& g : kGroups)
            if (g.link) p.linkNames.insert(S(g.link), r.text(k++).trimmed());
        out->append(p);
    });
    if (rc < 0) *why = c->lastError();
    return rc >= 0;
}

// A master of this firm: its trimmed names (capitals when `caseBlind`) to the first id and
// name of each.
struct Names {
    QHash<QString, std::pair<qint64, QString>> byName;
    bool caseBlind = false;
    // Used for storing and for searching, so both sides agree. With caseBlind set, " Pune" and
    // "PUNE" share the key "PUNE"; caseBlind must therefore be set before the names are read.
    QString key(const QString& name) const { return caseBlind ? name.trimmed().toUpper() : name.trimmed(); }
    // Null when the name is unknown. The pointer leads into byName and holds only while that hash
    // is unchanged.
    const std::pair<qint64, QString>* find(const QString& name) const
    {
        auto it = byName.constFind(key(name));
        return it == byName.constEnd() ? nullptr : &*it;
    }
};

bool readNames(Connection* c, const QString& sql, Names* out, QString* why)
{
    const int rc = c->forEachRow(sql, [out](const RawRow& r) {
        const QString name = r.text(1).trimmed();
        // The first row wins, so the ORDER BY id in the queries makes it the lowest id.
        if (!out->byName.contains(out->key(name))) out->byName.insert(out->key(name), {r.integer(0), name});
    });
    if (rc < 0) *why = c->lastError();
    return rc >= 0;
}

// Repaints and timers go on, but clicks and keys are held back, so the user cannot start another
// action in the middle of a read or a copy.
void keepResponsive() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

util_syncmaster::util_syncmaster(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("util_syncmaster"));
    setWindowTitle(kTitle);
    plainModalScreen(this);

    m_firm = new QComboBox(this);
    m_firm->setObjectName(S("cmbfirm"));
    m_firm->setMinimumWidth(360);
    enterMovesOn(m_firm);
    auto* showBtn = new btn(S("cmdshow"), this, S("&Show"));
    connect(showBtn, &QPushButton::clicked, this, [this] { showParties(); });

    auto* groups = new QHBoxLayout;
    groups->setSpacing(12);
    groups->addWidget(new lbl(S("lblgroups"), this, S("Columns to copy")));
    for (const Group& g : kGroups) {
        auto* box = new QCheckBox(S(g.caption), this);
        box->setObjectName(S("chk") + S(g.name));
        box->setChecked(true);
        enterMovesOn(box);
        m_groups.insert(S(g.name), box);
        groups->addWidget(box);
    }
    groups->addStretch(1);

    m_list = new clist(S("lstparties"), this);
    m_list->setTitle(S("Parties of the other firm (Space ticks)"));
    m_list->setColnos(6);
    // The headings and widths follow the column order of the result set built in fillList.
    m_list->setColhdng(S("#,Name,City,Schedule,Status,Not in this firm"));
    m_list->setColwdth(S("24,250,120,170,330,290"));
    // The list would otherwise take the Space key itself; eventFilter turns it into a tick.
    m_list->list1()->installEventFilter(this);
    connect(m_list->list1(), &lst::doubleClickedRow, this, [this](int) { toggleCurrent(); });

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(S("progress"));
    // A range of 0 to 0 would make Qt show a busy indicator, so an idle bar uses 0 to 1.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status = new lbl(S("lblstatus"), this, QString());

    auto* tickBtn = new btn(S("cmdtickall"), this, S("&Tick All"));
    auto* copyBtn = new btn(S("cmdcopy"), this, S("&Copy"));
    auto* exitBtn = new btn(S("cmdexit"), this, S("E&xit"));
    connect(tickBtn, &QPushButton::clicked, this, [this] { tickAll(); });
    connect(copyBtn, &QPushButton::clicked, this, [this] { copyTicked(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (btn* b : {showBtn, tickBtn, copyBtn, exitBtn}) b->setMinimumWidth(110);

    auto* firmRow = new QHBoxLayout;
    firmRow->setSpacing(12);
    firmRow->addWidget(new lbl(S("lblfirm"), this, S("Copy from firm")));
    firmRow->addWidget(m_firm);
    firmRow->addWidget(showBtn);
    firmRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(tickBtn);
    buttons->addWidget(copyBtn);
    buttons->addWidget(exitBtn);

    QVBoxLayout* body = headedBody(this, screenHeading(S("Synchronise Debtors and Creditors from another Firm"), this));
    body->addLayout(firmRow);
    body->addLayout(groups);
    body->addWidget(m_list, 1);
    body->addWidget(m_progress);
    body->addLayout(buttons);
    resize(1240, 640);

    FirmList list;
    // A failure is only remembered here; showParties reports it when the clerk asks for the list.
    Connection* sys = Connection::get(ctx().softcon);
    if (!sys) m_firmError = S("No connection to the system database");
    else if (!list.load(sys, &m_firmError) && m_firmError.isEmpty()) m_firmError = S("The firm list cannot be read");
    // The working firm is recognised by its database name and left out, so it cannot be copied
    // onto itself.
    for (const Firm& f : list.firms())
        if (f.compdb.compare(ctx().compdatabase.trimmed(), Qt::CaseInsensitive) != 0) m_firms.append(f);
    // The box is filled in the order of m_firms, so its current index is also the index into
    // m_firms.
    for (const Firm& f : m_firms) m_firm->addItem(QStringLiteral("%1  (%2)").arg(f.fcode, f.compdb));
    fillList();
    m_firm->setFocus(Qt::OtherFocusReason);
}

util_syncmaster::~util_syncmaster() { unUSE(kListAlias); }

bool util_syncmaster::chooseFirm(const QString& fcode)
{
    // An unknown code returns false and leaves the selection as it was.
    for (int i = 0; i < m_firms.size(); ++i)
        if (m_firms[i].fcode.compare(fcode.trimmed(), Qt::CaseInsensitive) == 0) {
            m_firm->setCurrentIndex(i);
            return true;
        }
    return false;
}

QCheckBox* util_syncmaster::groupBox(const QString& name) const { return m_groups.value(name.toLower()); }

QStringList util_syncmaster::chosenGroups() const
{
    QStringList out;
    for (const Group& g : kGroups)
        if (m_groups.value(S(g.name))->isChecked()) out << S(g.name);
    return out;
}

bool util_syncmaster::showParties()
{
    // Emptied before any check, so a failed read does not leave the previous firm's parties on
    // screen ready to be copied.
    m_rows.clear();
    fillList();
    if (!m_firmError.isEmpty()) {
        msg::serverError(m_firmError);
        return false;
    }
    const int at = m_firm->currentIndex();
    // The index is -1 when the box is empty.
    if (at < 0 || at >= m_firms.size()) {
        msg::info(S("The firm list has no other firm to copy from"), kInfoTitle);
        return false;
    }
    const Firm firm = m_firms[at];
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        msg::serverError(S("no company connection"));
        return false;
    }
    // The account record tells parties by this firm's schedule lists.
    rebuildScheduleLists();
    m_status->setText(S("Reading the parties..."));
    // Lets the status text appear before the queries block the window.
    keepResponsive();
    QVector<Party> theirs, ours;
    Names cities, schedules;
    QHash<QString, Names> links;
    cities.caseBlind = true;   // as the city master refuses a name in any letter case
    QString why;
    // The chain stops at the first failed read, and `why` then holds that read's error. Our own
    // accounts are read under every schedule, so a name and city held here under some other
    // schedule still counts as present and is not offered as new.
    bool read = readParties(c, partiesSql([&firm](const char* t) { return FirmList::table(firm, S(t)); }, true), &theirs, &why)
        && readParties(c, partiesSql([](const char* t) { return S(t); }, false), &ours, &why)
        && readNames(c, S("SELECT id, name FROM marea ORDER BY id"), &cities, &why)
        && readNames(c, S("SELECT id, name FROM msch WHERE schtype IN (1, 2) ORDER BY id"), &schedules, &why);
    for (const Group& g : kGroups)
        if (read && g.link)
            read = readNames(c, QStringLiteral("SELECT id, name FROM %1 ORDER BY id").arg(S(g.linkTable)), &links[S(g.link)], &why);
    m_status->clear();
    if (!read) {
        msg::serverError(firmFailure(firm, why));
        return false;
    }

    // Maps a name and city to the position in `ours`; the first account wins where several share
    // the key.
    QHash<QString, int> here;
    for (int i = 0; i < ours.size(); ++i)
        if (!here.contains(FirmList::partyKey(ours[i].name, ours[i].city))) here.insert(FirmList::partyKey(ours[i].name, ours[i].city), i);
    m_progress->setRange(0, std::max<int>(1, int(theirs.size())));
    int done = 0;
    QSet<QString> listed;
    for (const Party& o : theirs) {
        // Counted before the skips below, so the bar reaches its end even when many parties are
        // left out.
        m_progress->setValue(++done);
        if (done % 200 == 0) keepResponsive();
        Row r;
        r.name = o.name;
        r.schedule = o.schedule;
        // The party is matched as it would be stored here: with this firm's spelling of its city.
        const auto* city = cities.find(o.city);
        // If the other firm writes "PUNE" and this one "Pune", the row carries "Pune" and its id
        // here. An unknown city keeps the other firm's text, with id 0.
        r.city = city ? city->second : o.city;
        r.cityId = city ? city->first : 0;
        r.values.insert(S("city"), r.city);
        const QString key = FirmList::partyKey(r.name, r.city);
        // A name and city the other firm holds twice is copied once, as its first account.
        if (listed.contains(key)) continue;
        listed.insert(key);
        const auto mine = here.constFind(key);
        const Party* ownParty = mine == here.constEnd() ? nullptr : &ours[*mine];
        // Only a new party needs its city in this firm's master. An empty city is allowed, and a
        // held party keeps the city it has.
        if (!city && !ownParty && !o.city.isEmpty()) {
            r.missing << S("City ") + o.city;
            r.blocked = true;
        }
        if (ownParty) {
            // A targetId other than 0 marks a party held here. heldText lets copyTicked notice
            // changes made after this read.
            r.targetId = ownParty->id;
            r.heldText = partyText(*ownParty);
            for (const Group& g : kGroups) {
                // Links are compared by name because ids belong to one firm: the same agent may be
                // 4 there and 9 here.
                bool differs = g.link && o.linkNames.value(S(g.link)) != ownParty->linkNames.value(S(g.link));
                for (const QString& col : columnsOf(g)) differs = differs || o.values.value(col) != ownParty->values.value(col);
                if (differs) r.differs << S(g.name);
            }
            // A held party with no differing group needs no copy and is not listed.
            if (r.differs.isEmpty()) continue;
        } else if (const auto* sch = schedules.find(o.schedule)) {
            // A new account needs a schedule of this firm. Without a match by name the row is
            // blocked: it stays visible, but copyTicked refuses it.
            r.scheduleId = sch->first;
        } else {
            r.missing << S("Schedule ") + o.schedule;
            r.blocked = true;
        }
        r.values.insert(S("name"), o.name);
        r.values.insert(S("prntname"), o.prntname);
        r.values.insert(S("id_msch"), QString::number(r.scheduleId));
        for (const Group& g : kGroups) {
            for (const QString& col : columnsOf(g)) r.values.insert(col, o.values.value(col));
            if (!g.link) continue;
            const QString name = o.linkNames.value(S(g.link));
            // An empty name means the other firm has no link set, so 0 is the right value and
            // nothing counts as lacking.
            const auto* found = name.isEmpty() ? nullptr : links[S(g.link)].find(name);
            r.values.insert(S(g.link), QString::number(found ? found->first : 0));
            // Unlike a missing city or schedule, a missing agent or transport does not block the
            // row; the link is stored as 0 and reported. For a held party this matters only if the
            // group would be copied.
            if (!name.isEmpty() && !found && (!ownParty || r.differs.contains(S(g.name)))) {
                r.lacking.insert(S(g.link), name);
                r.missing << S(g.noun) + u' ' + name;
            }
        }
        m_rows.append(r);
    }
    fillList();
    m_status->setText(QStringLiteral("%1 parties to copy").arg(m_rows.size()));
    if (!m_rows.isEmpty()) m_list->list1()->setFocus(Qt::OtherFocusReason);
    return true;
}

void util_syncmaster::fillList()
{
    // Taken before the result set is recreated, so the cursor can be put back afterwards.
    const int current = m_list->list1()->currentRow();
    ResultSet* r = local::create(kListAlias, {{S("tik"), Kind::Text, 1}, {S("name"), Kind::Text, 100}, {S("city"), Kind::Text, 40},
                                              {S("sch"), Kind::Text, 60}, {S("status"), Kind::Text, 120},
                                              {S("missing"), Kind::Text, 200}});
    // One list row for each entry of m_rows, in the same order. setTicked and toggleCurrent use
    // the list's row number as an index on that ground.
    for (const Row& row : m_rows) {
        QStringList groups;
        for (const Group& g : kGroups)
            if (row.differs.contains(S(g.name))) groups << S(g.caption);
        // A held party shows its groups, for example "Changed: Address, Credit Terms".
        const QString status = row.targetId == 0 ? S("New") : S("Changed: ") + groups.join(S(", "));
        r->append({{S("tik"), row.ticked ? S("#") : QString()}, {S("name"), row.name}, {S("city"), row.city},
                   {S("sch"), row.schedule}, {S("status"), status}, {S("missing"), row.missing.join(S(", "))}});
    }
    m_list->list1()->setRowSource(kListAlias);
    m_list->list1()->requery();
    // With 5 rows, an old position of 7 becomes 4 and -1 becomes 0. An empty list is skipped
    // because clamp needs a lower bound no greater than the upper one.
    if (!m_rows.isEmpty()) m_list->list1()->setCurrentRow(std::clamp(current, 0, int(m_rows.size()) - 1));
}

void util_syncmaster::setTicked(int row, bool on)
{
    if (row < 0 || row >= m_rows.size()) return;
    m_rows[row].ticked = on;
    fillList();
    m_list->list1()->setCurrentRow(row);
}

void util_syncmaster::toggleCurrent()
{
    const int row = m_list->list1()->currentRow();
    if (row >= 0 && row < m_rows.size()) setTicked(row, !m_rows[row].ticked);
}

void util_syncmaster::tickAll()
{
    // Blocked rows are ticked as well; copyTicked passes over them and says why in the report.
    for (Row& r : m_rows) r.ticked = true;
    fillList();
}

bool util_syncmaster::copyTicked()
{
    // These pointers lead into m_rows, which must stay unchanged until the last row is done.
    // showParties, which empties it, is called only after that.
    QVector<const Row*> ticked;
    for (const Row& r : m_rows)
        if (r.ticked) ticked << &r;
    if (ticked.isEmpty()) {
        msg::info(S("Tick the parties to copy"), kInfoTitle);
        return false;
    }
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        msg::serverError(S("no company connection"));
        return false;
    }
    // Read once, so one choice of groups applies to the whole copy.
    const QStringList chosen = chosenGroups();
    QStringList report;
    QString failedAt;
    int copied = 0, done = 0;
    // New parties are tested by name and city inside the transaction; copies into this firm
    // queue here, so two desktops never both find a party missing and both add it.
    auto adding = std::make_unique<ServerLock>(c, QStringLiteral("zav_%1_syncparties").arg(c->database()), 60);
    // The lock is named after the company database, so copies into different firms do not wait for
    // each other.
    if (!adding->held()) {
        msg::error(S("Another desktop is copying parties into this firm, try again when it has finished"));
        return false;
    }
    m_progress->setRange(0, int(ticked.size()));
    // Inside the lambda, `continue` passes over one party with a line in the report, while `return
    // false` gives up the whole batch.
    const bool ok = c->inTransaction([&] {
        for (const Row* r : ticked) {
            m_progress->setValue(++done);
            keepResponsive();
            const QString who = r->city.isEmpty() ? r->name : r->name + S(", ") + r->city;
            if (r->blocked) {
                report << QStringLiteral("%1: not copied, this firm has no %2").arg(who, r->missing.join(S(", ")));
                continue;
            }
            // The party as this firm stores it now, which the list may no longer show.
            if (r->targetId == 0) {
                const qint64 there = account::idOfNameAndCity(r->name, r->city);
                // A negative result is a failed lookup. failedAt stays empty, so the connection's
                // own error is shown below.
                if (there < 0) return false;
                if (there > 0) {
                    report << QStringLiteral("%1: already in this firm, not copied").arg(who);
                    continue;
                }
            } else {
                QVector<Party> now;
                QString why;
                // FOR UPDATE holds the row until the transaction ends, so the party cannot change
                // between the comparison and the update.
                if (c->exec(QStringLiteral("SELECT id FROM mas WHERE id = %1 FOR UPDATE").arg(r->targetId)) < 0 ||
                    !readParties(c, partiesSql([](const char* t) { return S(t); }, false, QStringLiteral("m.id = %1").arg(r->targetId)),
                                 &now, &why))
                    return false;
                // No row means the party has been deleted since the list was read, which is
                // reported like a change.
                if (now.isEmpty() || partyText(now.first()) != r->heldText) {
                    report << QStringLiteral("%1: changed on another desktop since the list was read, not copied").arg(who);
                    continue;
                }
            }
            AccountEntry e;
            e.id = r->targetId;
            e.cityId = r->cityId;
            // Only a new party takes its name, printed name, city and schedule from the other
            // firm; a held one keeps its own.
            if (e.id == 0)
                for (const char* col : {"name", "prntname", "city", "id_msch"}) e.values.insert(S(col), r->values.value(S(col)));
            for (const Group& g : kGroups) {
                // A new party takes each chosen group, a held one only those chosen groups that
                // differ.
                if (!chosen.contains(S(g.name)) || (e.id > 0 && !r->differs.contains(S(g.name)))) continue;
                for (const QString& col : columnsOf(g)) e.values.insert(col, r->values.value(col));
                if (!g.link) continue;
                e.values.insert(S(g.link), r->values.value(S(g.link)));
                // The link was stored as 0 just above, so the clerk is told which name to add by
                // hand.
                if (r->lacking.contains(S(g.link)))
                    report << QStringLiteral("%1: this firm has no %2 %3, left empty").arg(who, S(g.noun), r->lacking.value(S(g.link)));
            }
            // Happens when a held party differs only in groups the clerk has unticked, say Tax
            // Details alone. It is neither written nor counted.
            if (e.values.isEmpty()) continue;
            // A party this firm holds changes in the chosen columns only; the account record
            // says why it refused one.
            if (!(e.id > 0 ? account::updateColumns(e.id, e.values) : account::save(e)).ok) {
                // Naming the party separates a refusal by the account record from a server error,
                // which leaves failedAt empty.
                failedAt = who;
                return false;
            }
            ++copied;
        }
        return true;
    });
    // Released once the transaction is over and before any message box, so other desktops do not
    // wait for this clerk to answer it.
    adding.reset();
    m_progress->setValue(0);
    if (!ok) {
        // The lines gathered so far describe a copy that did not take place.
        m_report.clear();
        msg::error(failedAt.isEmpty() ? c->lastError() : failedAt + S(": refused, nothing was copied"));
        return false;
    }
    m_report = report;
    QString text = QStringLiteral("%1 parties copied").arg(copied);
    if (!report.isEmpty()) text += S("\n") + report.join(u'\n');
    msg::info(text, kInfoTitle);
    // Builds the rows anew, which clears the ticks and drops the parties that now agree. Skipped
    // ones reappear with their current state.
    showParties();
    // False also when the copy went through but each ticked party was passed over.
    return copied > 0;
}

void util_syncmaster::keyPressEvent(QKeyEvent* e)
{
    // Accepting the key here keeps QDialog from closing the screen on Esc, so ticks are not lost
    // by accident.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool util_syncmaster::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->list1() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only a plain Space ticks; with a modifier the key goes on to the list as usual.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            toggleCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerSyncMasterScreen()
{
    registerScreen(S("forms\\util\\util_syncmaster"), [] { return std::unique_ptr<QDialog>(new util_syncmaster); });
}
