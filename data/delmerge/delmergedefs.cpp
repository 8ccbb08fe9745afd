// The masters that are deleted and merged through the engine, one descriptor each. A new
// master is one more row: its table, its reference rule and whatever of the rest it needs.
#include "delmerge.h"

namespace delmerge {

namespace {

QVector<Def> buildDefs()
{
    QVector<Def> v;
    auto row = [&v](const char* key, const char* table) -> Def& {
        Def s;
        s.key = QString::fromLatin1(key);
        s.table = QString::fromLatin1(table);
        v.append(s);
        return v.last();
    };
    const auto L = [](const char* s) { return QString::fromLatin1(s); };

    {   // Accounts. A unit challan's ID_MAS names a process unit on rows received in a unit;
        // a book's id_mas names an account only for cash and bank books (a unit for sales books
        // of a cost-centre company). An opening bill takes the survivor's agent.
        Def& s = row("account", "mas");
        s.nameHolds = {L("MAS"), L("DRCODE")};
        s.named = {{L("tcbl"), L("ID_DISCAC")}, {L("tcbl"), L("ID_TDSAC")}, {L("tcbl"), L("ID_PARTYAC")},
                   {L("tjll"), L("ID_DISCAC")}, {L("tjll"), L("ID_TDSAC")}};
        s.rows = {{L("tpuch"), L("ID_MAS"), L("UNITCH"), {L("0")}},
                  {L("tpucl"), L("ID_MAS"), L("UNITCH"), {L("0")}},
                  {L("mbook"), L("ID_MAS"), L("TYPE"), {L("C"), L("B")}}};
        s.sides = {{L("olgr"), L("ID_MBOOK"), {L("999999999")}, L("ID_MAGT"), L("ID_MAGT")}};
        s.satellites = {{L("masgst"), L("id"), SatelliteKind::GoesWith},
                        {L("maspay"), L("ID_MAS"), SatelliteKind::GoesWith},
                        {L("mastds"), L("ID_MAS"), SatelliteKind::MovesWhenNone}};
        s.balances = {L("tmas"), L("id"), L("ID_MBRNCH"), L("OPBAL"), L("OPBAL")};
        s.refuseColumn = L("ID_MBOOK");
        s.refuseText = L("Can't edit financial books");
    }
    row("agent", "magt").nameIs = L("id_magt");
    row("partygroup", "magm").nameIs = L("id_magm");
    row("transporter", "mtpt").nameIs = L("id_mtpt");
    {
        Def& s = row("taxcategory", "mstcat");
        s.nameIs = L("id_mstcat");
        s.sameColumns = {L("PURSAL"), L("FTYPE")};
        s.sameText = L("Tax Category can be merged only in a Tax Category of the same Pur/Sale and Tax Type");
    }
    {   // Books. A cash or bank book owns its account and goes with it; such books are never merged.
        Def& s = row("book", "mbook");
        s.nameIs = L("id_mbook");
        s.named = {{L("tcbl"), L("ID_PSTBOOK")}, {L("zlgr"), L("ID_PSTBOOK")}};
        s.owned = {L("mas"), L("ID_MBOOK"), L("TYPE"), {L("C"), L("B")}, L("account")};
        s.sameColumns = {L("TYPE"), L("BOOK")};
        s.sameText = L("Book can be merged only in a Book of the same Type and Code");
        s.noMergeColumn = L("TYPE");
        s.noMergeValues = {L("C"), L("B")};
        s.noMergeText = L("Cash and Bank Books can't be merged");
    }
    {   // Item masters. Lines of consumable purchases and chemical batches name their consumable
        // in id_mprd: those columns belong to the consumables, never to the products.
        const QVector<NamedColumn> consumableLines = {
            {L("toprl"), L("ID_MPRD")}, {L("topcl"), L("ID_MPRD")}, {L("tcboml"), L("ID_MPRD")}};
        // Sales lines name a consumable in the consumables sales books (kinds 4 and 6).
        const QString consumableBooks = L("id_mbook IN (SELECT id FROM mbook WHERE bktype IN (4, 6))");
        Def& p = row("product", "mprd");
        p.nameIs = L("id_mprd");
        p.named = {{L("tpurl"), L("ID_MPRDG")}};
        p.wheres = {{L("tslsl"), L("ID_MPRD"), L("NOT ") + consumableBooks}};
        p.notNamed = consumableLines;
        Def& c = row("consumable", "mcprd");
        c.nameIs = L("id_mcprd");
        c.named = consumableLines;
        c.named << NamedColumn{L("tslsl"), L("ID_MPRD")};
        c.wheres = {{L("tslsl"), L("ID_MPRD"), consumableBooks}};
    }
    row("packing", "mpack").nameIs = L("id_mpack");
    {   // Lines name a marka together with its quality, and a colour together with its chart:
        // a merge that changed one without the other would leave the lines disagreeing.
        Def& m = row("marka", "mmarka");
        m.nameIs = L("id_mmarka");
        m.sameColumns = {L("ID_MPRD")};
        m.sameText = L("Marka can be merged only in a Marka of the same Quality");
        row("chart", "mchart").nameIs = L("id_mchart");
        Def& c = row("colour", "mclr");
        c.nameIs = L("id_mclr");
        c.sameColumns = {L("ID_MCHART")};
        c.sameText = L("Colour can be merged only in a Colour of the same Chart");
    }
    return v;
}

} // namespace

const QVector<Def>& defs()
{
    static const QVector<Def> v = buildDefs();
    return v;
}

const Def* def(const QString& key)
{
    for (const Def& s : defs())
        if (s.key.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

} // namespace delmerge
