/*
 * Builds the current user's menu by matching the menu list against the user's rights. zavmenu has
 * the list for the company's mode written to "mnu", reads the rights, adds the entries that need
 * no stored row and copies the rows that remain into kMenuTable. Menu ids join the two sides, so
 * they are matched trimmed and in lower case. The working sets are released at the end, which
 * leaves kMenuTable as the result.
 */
#include "menutable.h"
#include "connection.h"
#include "context.h"
#include "menulist.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include <QSet>
#include <cstdio>

namespace {

QString norm(const QString& id) { return id.trimmed().toLower(); }

// The user's stored rights rows as a writable local copy; a failed read counts as no rows.
ResultSet* loadUserRights()
{
    const QString fetched = QStringLiteral("udata_menu");
    ResultSet* rights = local::create(QStringLiteral("userRights"), {
        {QStringLiteral("ucode"), Kind::Text, 6, 0},
        {QStringLiteral("fcd"), Kind::Text, 20, 0},
        {QStringLiteral("lv"), Kind::Number, 1, 0},
        {QStringLiteral("und"), Kind::Integer, 10, 0},
    });
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = QStringLiteral("SELECT ucode, fcd, lv, und FROM udata WHERE ucode = %1")
                            .arg(sqlq(ctx().usercd));
    // Without a positive result userRights stays empty; zavmenu then goes on and still offers the
    // entries it adds itself.
    if (c && c->query(sql, fetched) > 0) {
        ScaGatAll(fetched, QStringLiteral("userRights"));
    } else {
        const QString why = QStringLiteral("Menu: rights of user %1 could not be read: %2")
                                .arg(ctx().usercd, c ? c->lastError() : QStringLiteral("no company connection"));
        std::fprintf(stderr, "%s\n", qPrintable(why));
        createlog(why);
    }
    unUSE(fetched);
    return rights;
}

} // namespace

void zavmenu()
{
    // Has to come first: the loop further down reads the "mnu" that either call creates.
    if (ctx().cmpsoftmode == 2)
        menulist_trade(QStringLiteral("MENU"));
    else
        menulist(QStringLiteral("MENU"));

    ResultSet* rights = loadUserRights();
    QSet<QString> held;     // menu ids of the rights rows, trimmed and lower-cased
    QHash<QString, QString> ucodeOf;
    for (rights->go(1); !rights->eof(); rights->skip()) {
        const QString id = norm(rights->text(QStringLiteral("fcd")));
        held.insert(id);
        // The first row wins when an id is stored more than once.
        if (!ucodeOf.contains(id)) ucodeOf.insert(id, rights->text(QStringLiteral("ucode")));
    }

    // Rows every user gets without a stored row; they stay local.
    QStringList added;
    if (ctx().utypesup == 1)
        added << QStringLiteral("psetup") << QStringLiteral("usetup") << QStringLiteral("cpsw")
              << QStringLiteral("userprg");
    else
        added << QStringLiteral("cpsw");
    added << QStringLiteral("hotlist");
    for (const QString& id : added) {
        // A stored right keeps its own ucode and is not doubled.
        if (held.contains(id)) continue;
        // The 91 is the `under` code of the setup entries in the menu list.
        rights->append({{QStringLiteral("ucode"), ctx().usercd}, {QStringLiteral("fcd"), id},
                        {QStringLiteral("lv"), 1}, {QStringLiteral("und"), 91}});
        held.insert(id);
        ucodeOf.insert(id, ctx().usercd);
    }

    ResultSet* table = local::create(kMenuTable, {
        {QStringLiteral("code"), Kind::Number, 4, 0},
        {QStringLiteral("under"), Kind::Number, 4, 0},
        {QStringLiteral("name"), Kind::Text, 70, 0},
        {QStringLiteral("menuid"), Kind::Text, 20, 0},
        {QStringLiteral("desc"), Kind::Text, 200, 0},
        {QStringLiteral("ucode"), Kind::Text, 6, 0},
    });
    ResultSet* mnu = rs(QStringLiteral("mnu"));
    // The list is in ascending code order; one table row per offered list row.
    for (mnu->go(1); !mnu->eof(); mnu->skip()) {
        const QString id = mnu->text(QStringLiteral("menuid")).trimmed();
        // Only group rows have `under` 0. Headings and separators pass without a right, so a
        // heading can appear with no entry beneath it.
        const bool heading = mnu->integer(QStringLiteral("under")) == 0;
        const bool separator = id == kSeparatorId;
        QString ucode;
        if (heading || separator)
            ucode = QStringLiteral(" ");
        else if (held.contains(id.toLower()))
            ucode = ucodeOf.value(id.toLower());
        else
            continue;
        // Codes are copied, not renumbered, so `under` still finds its group and dropped entries
        // leave gaps.
        table->append({
            {QStringLiteral("code"), mnu->value(QStringLiteral("code"))},
            {QStringLiteral("under"), mnu->value(QStringLiteral("under"))},
            {QStringLiteral("name"), mnu->text(QStringLiteral("name"))},
            {QStringLiteral("menuid"), mnu->text(QStringLiteral("menuid"))},
            {QStringLiteral("desc"), mnu->text(QStringLiteral("desc"))},
            {QStringLiteral("ucode"), ucode},
        });
    }
    table->go(1);
    // Released only after the loop, because mnu is read until then.
    unUSE(QStringLiteral("mnu"));
    unUSE(QStringLiteral("userRights"));
}
