/*
 * Shows and sets one user's level for each menu entry through three linked lists. loadMenu()
 * copies the menu into m_all and its groups into m_groups, chooseGroup() gathers a group's entries
 * into m_sub, chooseEntry() sets m_entry, and showLevel() reads the level from udata and selects
 * it. List rows serve directly as indexes into m_groups and m_sub, and a level is its row plus
 * one. saveChanges() writes a single entry, applyProfile() the whole user. m_filling silences the
 * list signals while code changes a list.
 */
#include "pwmurights.h"
#include "connection.h"
#include "context.h"
#include "handover.h"
#include "lbl.h"
#include "menulist.h"
#include "msg.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include "users.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

Connection* conn() { return Connection::get(ctx().compcn); }

// The queries apply LOWER(TRIM()) to the stored fcd as well, so "Abc " and "abc" count as the same
// entry.
QString rightsKey(const QString& menuid) { return menuid.trimmed().toLower(); }

} // namespace

pwmurights::pwmurights(QWidget* parent)
    : pwmurights(handover().ucode21, handover().uname21, parent)
{
}

pwmurights::pwmurights(const QString& ucode, const QString& uname, QWidget* parent)
    : QDialog(parent), m_ucode(ucode.trimmed()), m_uname(uname.trimmed())
{
    // The name is looked up only when the caller gave none; if the user is not found, the name box
    // stays empty.
    if (m_uname.isEmpty())
        if (const std::optional<UserRow> u = findUserByCode(ctx().compcn, m_ucode)) m_uname = u->name.trimmed();
    build();
    loadMenu();
}

// The order carries meaning: row plus one is the number stored in udata.lv, so "All Right" is 1,
// "No Rights" 2 and "Add/Edit" 6. Moving a name would change what the stored rights say.
QStringList pwmurights::levelNames()
{
    return {QStringLiteral("All Right"), QStringLiteral("No Rights"), QStringLiteral("Add"),
            QStringLiteral("Edit"), QStringLiteral("View"), QStringLiteral("Add/Edit")};
}

void pwmurights::build()
{
    setObjectName(QStringLiteral("pwmurights"));
    setWindowTitle(QStringLiteral("SECURITY SETTING FOR USER"));
    plainModalScreen(this);
    fillScreen(this);

    m_nameBox = new QLineEdit(m_uname.toUpper(), this);
    m_nameBox->setObjectName(QStringLiteral("txtname"));
    m_nameBox->setReadOnly(true);
    m_nameBox->setMinimumWidth(220);

    auto makeList = [this](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlternatingRowColors(true);
        return l;
    };
    m_groupList = makeList("lstmain");
    m_entryList = makeList("lstsub");
    m_levelList = makeList("lstlevel");
    m_levelList->addItems(levelNames());
    m_groupList->setMinimumWidth(220);
    m_entryList->setMinimumWidth(340);
    m_levelList->setMinimumWidth(160);
    // Room for the six levels, the frame above and below and 4 pixels to spare. The items must be
    // added before this, as sizeHintForRow(0) is -1 for an empty list.
    m_levelList->setMaximumHeight(m_levelList->sizeHintForRow(0) * 6 + 2 * m_levelList->frameWidth() + 4);

    m_save = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("&Save Changes"));
    m_save->setEnabled(false);
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));

    auto titled = [this](const char* name, const QString& caption, QWidget* w) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        box->addWidget(new lbl(QString::fromLatin1(name), this, caption));
        box->addWidget(w, 1);
        return box;
    };
    auto* levelCol = titled("lbllevel", QStringLiteral("Security Level"), m_levelList);
    // titled() gave the list a stretch of 1; it is taken back so that spare height goes to the end
    // of the column.
    levelCol->setStretch(1, 0);
    levelCol->addSpacing(8);
    levelCol->addWidget(m_save);
    levelCol->addSpacing(16);

    auto* profiles = new QGroupBox(QStringLiteral("Profiles"), this);
    profiles->setObjectName(QStringLiteral("grpprofiles"));
    auto* pl = new QVBoxLayout(profiles);
    // Names and levels pair up by position, so both arrays must keep the same order: index 3 joins
    // cmdaddedit with AddEdit. The doubled ampersand shows as one, because a single one would mark
    // an access key.
    const std::pair<const char*, const char*> names[] = {
        {"cmdadmin", "All Menus Administrator Profile"}, {"cmdnorights", "No Rights"},
        {"cmdaddonly", "Only Add Mode Profile"}, {"cmdaddedit", "Only Add  && Edit Mode Profile"},
        {"cmdview", "Only View Mode Profile"}};
    const RightsLevel levels[] = {RightsLevel::AllRight, RightsLevel::NoRights, RightsLevel::Add,
                                  RightsLevel::AddEdit, RightsLevel::View};
    for (int i = 0; i < 5; ++i) {
        auto* b = new btn(QString::fromLatin1(names[i].first), profiles, QString::fromLatin1(names[i].second));
        b->setMinimumWidth(230);
        pl->addWidget(b);
        const RightsLevel lv = levels[i];
        connect(b, &QPushButton::clicked, this, [this, lv] { applyProfile(lv); });
    }
    levelCol->addWidget(profiles);
    levelCol->addSpacing(8);
    levelCol->addWidget(exit);
    levelCol->addStretch(1);

    auto* userRow = new QHBoxLayout;
    userRow->addWidget(new lbl(QStringLiteral("lblname"), this, QStringLiteral("User Name")));
    userRow->addWidget(m_nameBox);
    userRow->addStretch(1);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(16);
    lists->addLayout(titled("lblmain", QStringLiteral("Main Options"), m_groupList), 2);
    lists->addLayout(titled("lblsub", QStringLiteral("Sub Menu"), m_entryList), 3);
    lists->addLayout(levelCol, 0);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    body->addLayout(userRow);
    body->addLayout(lists, 1);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("SECURITY SETTING FOR USER"), this));
    main->addLayout(body, 1);

    connect(m_groupList, &QListWidget::currentRowChanged, this, [this](int r) { if (!m_filling) chooseGroup(r); });
    connect(m_entryList, &QListWidget::currentRowChanged, this, [this](int r) { if (!m_filling) chooseEntry(r); });
    // Save becomes available once a level is picked for a real entry; selections made by
    // showLevel() are silenced and do not count.
    connect(m_levelList, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_filling) m_save->setEnabled(m_entry >= 0);
    });
    connect(m_levelList, &QListWidget::itemDoubleClicked, this, [this] { saveChanges(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveChanges(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void pwmurights::loadMenu()
{
    if (ctx().cmpsoftmode == 2)
        menulist_trade(QStringLiteral("RIGHTS"));
    else
        menulist(QStringLiteral("RIGHTS"));
    // The menu is copied so that the set "mnu" can be released at once and choosing a group needs
    // no further read.
    m_all.clear();
    if (ResultSet* r = rs(QStringLiteral("mnu"))) {
        for (r->go(1); !r->eof(); r->skip())
            m_all.append({int(r->integer(QStringLiteral("code"))), int(r->integer(QStringLiteral("under"))),
                          r->text(QStringLiteral("name")).trimmed(), r->text(QStringLiteral("menuid")).trimmed()});
    }
    unUSE(QStringLiteral("mnu"));
    m_groups.clear();
    for (const Entry& e : m_all)
        if (e.under == 0) m_groups.append(e);
    // Groups are listed by caption without regard to case, and equal captions keep their menu
    // order. The entries inside a group are not sorted.
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const Entry& a, const Entry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    m_filling = true;
    m_groupList->clear();
    for (const Entry& g : m_groups) m_groupList->addItem(g.name);
    m_filling = false;
    if (!m_groups.isEmpty()) {
        m_groupList->setCurrentRow(0);
        // Called directly as well, since no signal is sent if row 0 is already the current one.
        // Running twice is harmless because chooseGroup() rebuilds everything it sets.
        chooseGroup(0);
    } else {
        m_entryList->setEnabled(false);
    }
}

void pwmurights::chooseGroup(int index)
{
    m_group = index;
    // Separators are kept in m_sub too, so that a list row and its index in m_sub stay equal. The
    // test for under != 0 keeps the groups themselves out should a group have code 0.
    m_sub.clear();
    if (index >= 0 && index < m_groups.size())
        for (const Entry& e : m_all)
            if (e.under == m_groups[index].code && e.under != 0) m_sub.append(e);
    m_filling = true;
    m_entryList->clear();
    for (const Entry& e : m_sub) {
        if (e.menuid != QLatin1String("dash")) {
            m_entryList->addItem(e.name);
            continue;
        }
        // A separator keeps its place in the list but cannot be chosen.
        auto* line = new QListWidgetItem(QString(24, QChar(0x2500)), m_entryList);
        line->setFlags(Qt::NoItemFlags);
    }
    m_filling = false;
    m_entryList->setEnabled(true);
    // Dropped before a row is chosen, because the old index referred to the previous group's
    // entries.
    m_entry = -1;
    if (!m_sub.isEmpty()) {
        m_entryList->setCurrentRow(0);
        chooseEntry(0);
    } else {
        showLevel();
    }
}

// m_entry becomes -1 for an index outside m_sub or for a separator; showLevel() then selects no
// level and saveChanges() does nothing.
void pwmurights::chooseEntry(int index)
{
    m_entry = index >= 0 && index < m_sub.size() && m_sub[index].menuid != QLatin1String("dash") ? index : -1;
    showLevel();
}

// Returns the stored level, 0 when there is none, or -1 when the connection is missing or the read
// failed. The value comes back empty in both of the last cases, so lastError() tells "no row" from
// "failed". If an entry has several rows, the one with the lowest id counts.
int pwmurights::storedLevel(const QString& menuid) const
{
    Connection* c = conn();
    if (!c) return -1;
    const QVariant v = c->scalar(
        QStringLiteral("SELECT CAST(lv AS SIGNED) FROM udata WHERE ucode = %1 AND LOWER(TRIM(fcd)) = %2 ORDER BY id LIMIT 1")
            .arg(sqlq(m_ucode), sqlq(rightsKey(menuid))));
    if (!v.isValid() || v.isNull()) return c->lastError().isEmpty() ? 0 : -1;
    return v.toInt();
}

void pwmurights::showLevel()
{
    // "No Rights" is what shows for an entry with no row, a failed read or a number outside 1 to
    // 6. A stored 4 selects row 3, "Edit".
    int level = 2;
    if (m_entry >= 0) {
        const int stored = storedLevel(m_sub[m_entry].menuid);
        if (stored >= 1 && stored <= 6) level = stored;
    }
    m_filling = true;
    m_levelList->setCurrentRow(m_entry >= 0 ? level - 1 : -1);
    m_filling = false;
    // The level on show is the starting point, not a change, so there is nothing to save until
    // another one is picked.
    m_save->setEnabled(false);
}

int pwmurights::shownLevel() const
{
    return m_levelList->currentRow() + 1;
}

// Leaves m_filling alone, unlike showLevel(), so the new row counts as a user's pick and makes
// Save available when an entry is chosen.
void pwmurights::chooseLevel(int level)
{
    m_levelList->setCurrentRow(level - 1);
}

bool pwmurights::saveChanges()
{
    if (m_entry < 0 || m_levelList->currentRow() < 0) return false;
    const Entry& e = m_sub[m_entry];
    const QString fcd = rightsKey(e.menuid);
    const int level = m_levelList->currentRow() + 1;
    Connection* c = conn();
    // Read again at the moment of saving, because the presence of a row decides the statement.
    // With none, level 3 is inserted; with 3 stored, level 5 updates the row and level 2 deletes
    // it. A failed read stops here, as it could not tell an insert from an update.
    const int stored = storedLevel(e.menuid);
    if (!c || stored < 0) {
        if (c) msg::serverError(c->lastError());
        return false;
    }
    // Matches the key as storedLevel() does, so an update or delete reaches all rows of the entry,
    // duplicates included. It is joined on after arg() has run, so a "%1" inside a value is not
    // filled by mistake.
    const QString who = QStringLiteral("ucode = %1 AND LOWER(TRIM(fcd)) = %2").arg(sqlq(m_ucode), sqlq(fcd));
    QString sql;
    if (stored == 0)
        // Written for every level, "No Rights" too: the entry then shows in the user's menu.
        sql = QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, %2, %3, %4)")
                  .arg(sqlq(m_ucode), sqlq(fcd), QString::number(level), QString::number(e.under));
    else if (level == int(RightsLevel::NoRights))
        sql = QStringLiteral("DELETE FROM udata WHERE ") + who;
    else
        sql = QStringLiteral("UPDATE udata SET lv = %1, und = %2 WHERE ").arg(QString::number(level), QString::number(e.under)) + who;
    const bool ok = c->exec(sql) >= 0;
    if (!ok) msg::serverError(c->lastError());
    m_save->setEnabled(false);
    return ok;
}

// Takes effect at once, without the Save button. A level picked but not yet saved is discarded,
// because showLevel() reads the stored one again. On failure the reason comes back through why and
// the lists stay as they were.
bool pwmurights::applyProfile(RightsLevel level)
{
    QString why;
    if (!writeRightsProfile(conn(), m_ucode, level, &why)) {
        msg::serverError(why);
        return false;
    }
    // The entry on show takes its new level at once.
    showLevel();
    return true;
}
