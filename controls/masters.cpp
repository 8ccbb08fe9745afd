/*
 * Turns the kind of master named by a lookup into a menu id and an entry screen, checks the user's
 * rights under that id, and runs the screen. masters() drives it from the shared hand-over record:
 * masterKind picks the row of the table, mayOpenMaster asks for the right, masterModule builds the
 * registered path. An empty menu id or an empty screen name in that row is how a kind says that
 * nothing opens.
 */
#include "masters.h"
#include "context.h"
#include "handover.h"
#include "msg.h"
#include "registry.h"
#include "rights.h"
#include "screens.h"
#include <cstdio>

bool isNewCode(const QVariant& code21)
{
    // A code that is missing, null or not a number is not the add mark. The comparison goes
    // through text, so -99 as an integer, as a double or as " -99 " all match.
    if (!code21.isValid() || code21.isNull()) return false;
    bool ok = false;
    const double v = code21.toString().trimmed().toDouble(&ok);
    return ok && v == -99;
}

namespace {
bool tradingMode() { return ctx().cmpsoftmode == 2; }
} // namespace

MasterKind masterKind(const QString& kindIn)
{
    const QString kind = kindIn.trimmed().toLower();
    auto is = [&](const char* k) { return kind == QLatin1String(k); };
    // Outside trading mode the screen stays empty while the menu id is still given, so the kind is
    // known but opens nothing.
    if (is("ratemas")) return {QStringLiteral("ratemas"), tradingMode() ? QStringLiteral("masprice_genadd") : QString()};
    if (is("bchmas")) return {QStringLiteral("bchmas"), tradingMode() ? QStringLiteral("masbatch_genadd") : QString()};
    if (is("grp")) return {QStringLiteral("pgrpmas"), QStringLiteral("masfomadd")};
    if (is("acc")) return {QStringLiteral("amas"), QStringLiteral("masaccadd")};
    if (is("cprd")) return {QStringLiteral("cprdmas"), QStringLiteral("masconsprdadd")};
    if (is("prd")) {
        // Trading mode is tested first, so busstype 5 counts only outside it: cmpsoftmode 2 with
        // busstype 5 gives masprd_genadd.
        if (tradingMode()) return {QStringLiteral("prdmas"), QStringLiteral("masprd_genadd")};
        if (ctx().busstype == 5) return {QStringLiteral("prdmas"), QStringLiteral("ag_masprdadd")};
        return {QStringLiteral("prdmas"), QStringLiteral("masprdadd")};
    }
    if (is("mmarka"))
        return {QStringLiteral("markamas"),
                setting(QStringLiteral("costcenter")).toBool() ? QStringLiteral("masmarkaadd") : QStringLiteral("masmarka_trad_add")};
    if (is("agm")) return {QStringLiteral("partygrp"), QStringLiteral("masagmadd")};
    if (is("agt")) return {QStringLiteral("agtmas"), QStringLiteral("masagtadd")};
    if (is("tax")) return {QStringLiteral("taxmas"), QStringLiteral("mastaxadd")};
    if (is("book")) return {QStringLiteral("bkmas"), QStringLiteral("masbookadd")};
    if (is("nar")) return {QStringLiteral("narmas"), QStringLiteral("masnaradd")};
    if (is("tpt")) return {QStringLiteral("tptmas"), QStringLiteral("mastptadd")};
    if (is("sch")) return {QStringLiteral("schmas"), QStringLiteral("masschadd")};
    if (is("cmp")) return {QStringLiteral("cmpmas"), QStringLiteral("mascmpadd")};
    if (is("city")) return {QStringLiteral("citymas"), QStringLiteral("mascityadd")};
    if (is("chartmas")) return {QStringLiteral("chartmas"), QStringLiteral("maschartadd")};
    if (is("packmas")) return {QStringLiteral("packmas"), QStringLiteral("maspackadd")};
    if (is("stampmas"))
        return {QStringLiteral("stampmas"), setting(QStringLiteral("STAMPNEW")).toBool()
                                                ? QStringLiteral("masstampmarka_add_single")
                                                : QStringLiteral("masstampadd_single")};
    if (is("compmas")) return {QStringLiteral("compmas"), QStringLiteral("mascompiadd")};
    // The empty row marks an unknown kind; callers test menuid for it.
    return {};
}

QString masterModule(const QString& screen)
{
    const QString name = screen.trimmed();
    // A screen of another area, named by its whole module path.
    if (name.contains(u'\\')) return name;
    // The prefix is matched with its letter case: "ag_masprdadd" becomes
    // forms\masters\yarn\ag_masprdadd, and "masaccadd" becomes forms\masters\masaccadd.
    if (name.startsWith(QLatin1String("ag_"))) return QStringLiteral("forms\\masters\\yarn\\") + name;
    return QStringLiteral("forms\\masters\\") + name;
}

bool mayOpenMaster(const MasterKind& kind, bool add)
{
    // The test for an empty menu id comes first, so the rights are not asked for a kind that is
    // not known.
    return !kind.menuid.isEmpty() && getrights(ctx().usercd, kind.menuid, add ? rightslv::kMasterAdd : rightslv::kMasterEdit);
}

bool masters()
{
    // A reference, not a copy: the copyolddata change below has to land in the shared record.
    HandOver& h = handover();
    const MasterKind k = masterKind(h.invkalias);
    if (k.menuid.isEmpty()) {
        // Some placements name kinds that have no master screen ("mas", "stc"): F2 and F3 do nothing there.
        std::fprintf(stderr, "lookup kind '%s' opens no master screen\n", qPrintable(h.invkalias.trimmed()));
        return false;
    }
    // The authoriser of this master's save must not become the authoriser of the caller's save.
    AuthUserScope keepAuthoriser;
    // Asked before the test for an empty screen, so ratemas outside trading mode still goes
    // through the rights check. The scope above is already in place here and ends on whichever
    // return is taken.
    if (!mayOpenMaster(k, h.addmode)) return false;
    if (k.screen.isEmpty()) return false;
    // These two product screens start with copyolddata cleared; for other screens the flag stays
    // as the caller left it.
    if (k.screen == QLatin1String("masprd_genadd") || k.screen == QLatin1String("masprdadd")) h.copyolddata = false;
    return runScreen(masterModule(k.screen));
}
