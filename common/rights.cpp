/*
 * Decides whether a user may act on a menu entry by matching the levels in the user's udata rows
 * against a text of accepted digits. A user who fails the match can bring in a second one through
 * runPassrights, whose rows are read the same way. The delete text asks for that second user even
 * when the first holds the level, unless devmode is on or the delete window is open. The profile
 * writers build the rows these checks read and replace them through one shared transaction.
 */
#include "rights.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "menulist.h"
#include "msg.h"
#include "passrights.h"
#include "resultset.h"
#include "sqltext.h"

#include <QSet>

namespace {

const QString kFailed = QStringLiteral("Authorization failed");

// True when the user holds, for the menu id, a row whose level digit occurs in `levels`.
// A read that fails counts as no row.
bool holdsLevel(const QString& usercode, const QString& menuid, const QString& levels)
{
    static const QString work = QStringLiteral("udata_rights");
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString sql = QStringLiteral("SELECT CAST(lv AS SIGNED) AS lv FROM udata WHERE ucode = %1 AND TRIM(fcd) = %2")
                            .arg(sqlq(usercode), sqlq(menuid));
    bool found = false;
    if (c->query(sql, work) > 0) {
        if (ResultSet* r = rs(work))
            for (r->go(1); !r->eof() && !found; r->skip()) {
                // The range keeps the match to a single digit: without it a level of 13 would be
                // found as text in "13456". Level 2 (NoRights) occurs in none of the rightslv
                // texts, so such a row grants nothing there.
                const qlonglong lv = r->integer(QStringLiteral("lv"));
                if (lv >= 1 && lv <= 9 && levels.contains(QString::number(lv))) found = true;
            }
    }
    unUSE(work);
    return found;
}

bool byAnotherUser(const QString& usercode, const QString& menuid, const QString& levels)
{
    const PassRightsResult r = runPassrights(usercode);
    if (r.NewUsr == -99) {
        msg::error(kFailed);
        return false;
    }
    // The second user needs the same level on the same entry, and the name is handed over only
    // after that check, so a refusal here leaves authusercode as it was.
    if (holdsLevel(r.Ucd1, menuid, levels)) {
        ctx().authusercode = r.Ucd1;
        return true;
    }
    msg::error(QStringLiteral("Authorization failed, try again"));
    return false;
}

} // namespace

bool getrights(const QString& usercode, const QString& menuid, const QString& levels)
{
    const QString menu = menuid.trimmed();
    if (!holdsLevel(usercode, menu, levels)) {
        msg::Box q;
        q.text = QStringLiteral("You are not authorized,\nGet Authorization ?");
        q.title = msg::kAuthorization;
        q.icon = msg::Icon::Question;
        q.buttons = msg::Buttons::YesNo;
        q.defaultButton = 2;
        if (msg::show(q) != msg::Answer::Yes) {
            msg::error(kFailed);
            return false;
        }
        return byAnotherUser(usercode, menu, levels);
    }
    // Only the exact text "1" falls under the delete rule; kMasterAdd "1,3,6" does not. The open
    // window spares the second user but gives no rights, since the user's own level was checked
    // above.
    if (levels.trimmed() == rightslv::kDelete && !ctx().devmode) {
        // Zero means closed. With an end time of 1000 the window still counts at 1000 and is reset
        // at the first check from 1001 on.
        if (ctx().time2delauth != 0 && ctx().time2delauth < TIMESTAMP()) ctx().time2delauth = 0;
        if (ctx().time2delauth == 0) return byAnotherUser(usercode, menu, levels);
    }
    ctx().authusercode = usercode;
    return true;
}

void openDeleteWindow(qint64 seconds)
{
    ctx().time2delauth = TIMESTAMP() + seconds;
}

bool mayOpen(const QString& menuid)
{
    // The setup entries change settings, users and their rights, remote access and the
    // supervisor's programs: full rights only, which also asks another user's authorisation
    // unless the delete window is open.
    static const QSet<QString> setupEntries = {QStringLiteral("psetup"), QStringLiteral("usetup"),
                                               QStringLiteral("rmtsetup"), QStringLiteral("userprg")};
    // A supervisor returns before authusercode is touched, so the name already there stays.
    if (ctx().utypesup == 1) return true;
    ctx().authusercode = ctx().usercd;
    const QString menu = menuid.trimmed();
    return getrights(ctx().usercd, menu, setupEntries.contains(menu) ? rightslv::kDelete : rightslv::kOpen);
}

AuthUserScope::AuthUserScope() : m_saved(ctx().authusercode) {}
AuthUserScope::~AuthUserScope() { ctx().authusercode = m_saved; }

namespace {

// Replaces the user's rights rows with `values` in one transaction, a few hundred rows a statement.
bool replaceRightsRows(Connection* c, const QString& usercode, const QStringList& values, QString* error)
{
    if (!c) {
        if (error) *error = QStringLiteral("no company connection");
        return false;
    }
    constexpr int rowsPerInsert = 200;
    const bool ok = c->inTransaction([&] {
        bool done = c->exec(QStringLiteral("DELETE FROM udata WHERE ucode = %1").arg(sqlq(usercode))) >= 0;
        // The old rows are already deleted in this transaction, so a failed insert must end the
        // loop and report false. 450 rows go out as 200, 200 and 50; an empty list leaves just the
        // delete.
        for (qsizetype i = 0; done && i < values.size(); i += rowsPerInsert)
            done = c->exec(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES ") + values.mid(i, rowsPerInsert).join(u','))
                   >= 0;
        return done;
    });
    if (!ok && error) *error = c->lastError();
    return ok;
}

QString rightsRow(const QString& usercode, const QString& menuid, RightsLevel level, qlonglong under)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(sqlq(usercode), sqlq(menuid), QString::number(int(level)), QString::number(under));
}

} // namespace

bool writeRightsProfile(Connection* c, const QString& usercode, RightsLevel level, QString* error)
{
    QStringList values;
    // For NoRights the list stays empty, and the replacement then removes the user's rows without
    // adding any.
    if (c && level != RightsLevel::NoRights) {
        if (ctx().cmpsoftmode == 2)
            menulist_trade(QStringLiteral("RIGHTS"));
        else
            menulist(QStringLiteral("RIGHTS"));
        if (ResultSet* r = rs(QStringLiteral("mnu")))
            for (r->go(1); !r->eof(); r->skip()) {
                const qlonglong under = r->integer(QStringLiteral("under"));
                if (under == 0) continue;
                values << rightsRow(usercode, r->text(QStringLiteral("menuid")).trimmed().toLower(), level, under);
            }
        unUSE(QStringLiteral("mnu"));
    }
    return replaceRightsRows(c, usercode, values, error);
}

bool writeAdministratorProfile(Connection* c, const QString& usercode, QString* error)
{
    // Every entry of every business type and mode of both software bases, so that a later
    // change of the company's type or switches finds the new entries open too.
    QStringList values;
    QSet<QString> seen;
    for (const QVector<MenuEntry>* rows : {&textileMenuRows(), &tradingMenuRows()})
        for (const MenuEntry& m : *rows) {
            // Duplicates are judged on the shortened, lower-case id, so entries alike in their
            // first 20 characters give one row, with the `under` of the first, textile before
            // trading.
            const QString id = QString::fromLatin1(m.menuid).left(20).trimmed().toLower();
            if (m.under == 0 || seen.contains(id)) continue;
            seen.insert(id);
            values << rightsRow(usercode, id, RightsLevel::AllRight, m.under);
        }
    return replaceRightsRows(c, usercode, values, error);
}
