// The masters, one row each. A row whose screens are not built yet holds what the shared
// behaviour needs to know of it (menu id, table, "User Detail", blank-name check, duplicate form,
// delete form); its screens add their query, columns and texts when they come.
#include "masterbase.h"

#include <algorithm>
#include <tuple>

using namespace master;

// The item masters (itemdefs.cpp).
void addItemMasterRows(QVector<MasterDef>& v);

namespace {

// Each block takes one reference from row() and fills it in before the next block starts. The
// order of the blocks matters to masterDef(), which returns the first match, and the loop near the
// end needs its two recipe rows to be in the vector already.
QVector<MasterDef> buildRows()
{
    QVector<MasterDef> v;
    // Appends a row and returns a reference to the stored element. The reference holds only until
    // the next append, which may move the whole vector, so each block keeps its own `s` in its own
    // scope and none is carried over to a later one.
    auto row = [&v](const char* list, const char* menuid, const char* table) -> MasterDef& {
        // A new row starts from the defaults in MasterDef: rights checked, duplicate form Warn,
        // direct delete, hand-over field code21, Add code 0, key column id and name column name. A
        // block states just what differs, so a setting missing from it means the default applies.
        MasterDef s;
        s.list = QString::fromLatin1(list);
        // The entry screen's name is derived from the list's: "masagt" gives "masagtadd". Renaming
        // a list therefore renames the entry screen that is looked up, unless the block sets
        // `entry` itself.
        s.entry = s.list + QStringLiteral("add");
        s.menuid = QString::fromLatin1(menuid);
        s.table = QString::fromLatin1(table);
        v.append(s);
        // The element inside the vector is returned, not the local copy `s`; otherwise the
        // assignments in the blocks would be lost.
        return v.last();
    };

    {   // Accounts: duplicates are the entry screen's own question.
        MasterDef& s = row("masacc", "amas", "mas");
        s.caption = s.heading = QStringLiteral("Account Master");
        // setName() prefers this to the list name, so the rows are read into the result set
        // tmasacc while the screen is still found as masacc.
        s.listSet = QStringLiteral("tmasacc");
        // The list screen narrows this by its filters and check boxes (masacc).
        s.listQuery = QStringLiteral("SELECT name, str(id, 10, 0) AS sid, id, id_mbook, gstin FROM mas ORDER BY name");
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("300");
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.dup = DupForm::None;
        // With a merge screen the row needs no link checks: Del opens the screen named below and
        // passes it the highlighted id in mergeField.
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masacc_delmrg");
        s.mergeField = QStringLiteral("id_mas21");
    }
    {
        MasterDef& s = row("masagt", "agtmas", "magt");
        s.caption = s.heading = QStringLiteral("Sales Man/Agent Master");
        // The order of the columns counts. The first four are the ones shown and id follows as the
        // fifth, out of sight. A column added to the list must go before id, with colhdng, colwdth
        // and colnos extended to match.
        s.listQuery = QStringLiteral("SELECT name, city, comm, shrtnm, id FROM magt ORDER BY name");
        s.listTitle = QStringLiteral("AGENT NAME & CITY");
        s.colhdng = QStringLiteral("Name,City,Comm%,Shortname");
        s.colwdth = QStringLiteral("250,200,60,60");
        s.colnos = 4;
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Not Allowed");
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masagt_delmrg");
        s.mergeField = QStringLiteral("id_magt21");
        s.insProgram = QStringLiteral("qry_masagtins");
        s.updProgram = QStringLiteral("qry_masagtupd");
    }
    {
        MasterDef& s = row("masagm", "partygrp", "magm");
        s.caption = s.heading = QStringLiteral("A/c Group Master");
        // colnos stays at 1, so the list shows the name alone. The limit columns behind id are
        // there to be read from the highlighted row. blankCheck is not set either, which means a
        // blank group name is saved.
        s.listQuery = QStringLiteral(
            "SELECT name, id, islimit, crlimit, lmtvalid, limitinday, limitdays FROM magm ORDER BY name");
        s.listTitle = QStringLiteral("A/c GROUP NAME");
        s.colwdth = QStringLiteral("300");
        s.userDetail = s.audit = true;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masagm_delmrg");
        s.mergeField = QStringLiteral("id_magm21");
        s.insProgram = QStringLiteral("qry_masagmins");
        s.updProgram = QStringLiteral("qry_masagmupd");
    }
    {
        MasterDef& s = row("masagtgrp", "agtgrp", "magtgrp");
        s.caption = s.heading = QStringLiteral("Agent Group Master");
        s.listQuery = QStringLiteral("SELECT name, id FROM magtgrp ORDER BY name");
        s.listTitle = QStringLiteral("Groups of Agent");
        s.colhdng = QStringLiteral("Name");
        s.colwdth = QStringLiteral("250");
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Not allowed");
        // A group cannot be deleted while rows of magt hold its id in id_magtgrp. With three such
        // rows the message reads "This Entry Link with 3 Agent"; the leading space in the words
        // separates them from the count.
        s.links = {{QStringLiteral("magt"), QStringLiteral("id_magtgrp"), QStringLiteral(" Agent")}};
        s.insProgram = QStringLiteral("qry_masagtgrpins");
        s.updProgram = QStringLiteral("qry_masagtgrpupd");
    }
    {
        MasterDef& s = row("masagy", "agency", "magy");
        s.caption = s.heading = QStringLiteral("Agency Master");
        s.listQuery = QStringLiteral("SELECT name, agcode, shrtnm, id FROM magy ORDER BY name");
        s.listTitle = QStringLiteral("AGENCY NAME");
        s.colhdng = QStringLiteral("Name,Manual Code,Short Name");
        s.colwdth = QStringLiteral("250,100,100");
        s.colnos = 3;
        // The saves write the audit columns although the list has no "User Detail" button: the two
        // flags are independent, and the button stays off by default.
        s.audit = true;
        // The order decides which message the clerk sees, because masterLinkCheck() reports the
        // first link that has rows. With no invoices and two notes, the index is 1 and the text
        // "This Entry Link with 2 Credit/Debit Note".
        s.links = {{QStringLiteral("tslsh"), QStringLiteral("id_magy"), QStringLiteral(" Sales Invoices")},
                   {QStringLiteral("twslh"), QStringLiteral("id_magy"), QStringLiteral(" Credit/Debit Note")}};
        s.insProgram = QStringLiteral("qry_masagyins");
        s.updProgram = QStringLiteral("qry_masagyupd");
    }
    {
        // Cities refuse a duplicate name whatever its letter case.
        MasterDef& s = row("mascity", "citymas", "marea");
        s.caption = QStringLiteral("City/Area Master");
        s.heading = QStringLiteral("CITY/AREA FOR PARTIES");
        // The LEFT JOIN keeps a city whose state is not set or not found, and IFNULL then shows
        // its code as empty text. An inner join would drop such cities from the list, and they
        // could no longer be edited there.
        s.listQuery = QStringLiteral(
            "SELECT a.name, a.pin, a.disct, a.pstate, a.kms, iif(a.is_secpolicy = 1, 'Yes', 'No') AS secpolicy, "
            "a.mintptcopy, IFNULL(s.tincode, '') AS tincode, a.id FROM marea a LEFT JOIN mstates s ON s.id = a.id_mstates "
            "ORDER BY a.name");
        s.listTitle = QStringLiteral("CITI/AREA LIST");
        s.colhdng = QStringLiteral("CITY/AREA,PINCODE,DISTRIC,STATE,KMS,SEC.POLICY,MIN.TPT.COPY,STATE CODE");
        s.colwdth = QStringLiteral("180,70,120,120,50,80,90,80");
        s.colnos = 8;
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Not Allowed");
        // Refuse applies to Add and Edit alike. On an Edit the row's own id is left out of the
        // count, so saving a city under its unchanged name is not a duplicate.
        s.dup = DupForm::Refuse;
        // "Surat" and "SURAT" count as the same city. Rows without this flag compare the trimmed
        // names exactly and would accept both.
        s.dupCaseBlind = true;
        // The row names no insert or update program, which leaves the writing of a city to its
        // entry screen.
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("mascitydel_mrg");
        s.mergeField = QStringLiteral("name21");
    }
    {
        MasterDef& s = row("mastpt", "tptmas", "mtpt");
        s.caption = QStringLiteral("Transport Master");
        s.heading = QStringLiteral("TRANSPORT MASTER");
        // The flag iginins is turned into Yes or No for display; anything other than 1, NULL
        // included, shows as No. The alias ignoreins is the name under which the result set holds
        // that text.
        s.listQuery = QStringLiteral(
            "SELECT name, con_prsn, phone1, phone2, IF(iginins = 1, 'Yes', 'No') AS ignoreins, gstin, id "
            "FROM mtpt ORDER BY name");
        s.listTitle = QStringLiteral("TRANSPORTER DETAILS");
        s.colhdng = QStringLiteral("Name,Contact person,phone 1,phone 2,Ig.In Ins.,GSTIN");
        s.colwdth = QStringLiteral("210,150,100,100,70,130");
        s.colnos = 6;
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Not Allowed");
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("mastpt_delmrg");
        s.mergeField = QStringLiteral("id_mtpt21");
        s.insProgram = QStringLiteral("qry_mastptins");
        s.updProgram = QStringLiteral("qry_mastptupd");
    }
    {   // Books refuse a duplicate of any kind on Add only, check their kind after it and close
        // after every save; the entry screen writes the book itself.
        MasterDef& s = row("masbook", "bkmas", "mbook");
        s.caption = s.heading = QStringLiteral("Book Master");
        // Sorting by the alias btype orders the books by the word shown, giving BANK, CASH,
        // OTHERS, PURCHASE, SALES, and by name within each. A type letter without a WHEN of its
        // own falls under OTHERS. The raw letter is also selected, after the three shown columns,
        // for code that needs the stored value.
        s.listQuery = QStringLiteral(
            "SELECT name, CASE type WHEN 'C' THEN 'CASH' WHEN 'B' THEN 'BANK' WHEN 'S' THEN 'SALES' "
            "WHEN 'P' THEN 'PURCHASE' ELSE 'OTHERS' END AS btype, c8toc(booklock) AS lockdate, type, id, unq "
            "FROM mbook ORDER BY btype, name");
        s.listTitle = QStringLiteral("BOOKS FOR INVENTORY AND ACCOUNTS");
        s.colhdng = QStringLiteral("Name,Type,Lock Date");
        s.colwdth = QStringLiteral("250,200,100");
        s.colnos = 3;
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Book name not allowed");
        s.dup = DupForm::RefuseOnAdd;
        // This text follows the trimmed name directly, hence the leading space: a second book
        // "CASH" gives "CASH Already Exists, Duplicate Entry Not Aceptable".
        s.dupText = QStringLiteral(" Already Exists, Duplicate Entry Not Aceptable");
        s.checksAfterDuplicate = true;
        s.closeAfterAdd = true;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masbook_delmrg");
        // Two hand-over fields, separated by a comma without a space, both receive the id of the
        // highlighted book.
        s.mergeField = QStringLiteral("id21,id_mbook21");
    }
    {
        // Duplicates are refused on Add only: an edit may take another schedule's name.
        MasterDef& s = row("massch", "schmas", "msch");
        s.caption = s.heading = QStringLiteral("Schedule Master");
        // The shown columns are name and anex; type, ord, altid and id_mmsch stand behind id and
        // can be read from the current row without another query.
        s.listQuery = QStringLiteral("SELECT name, anex, id, type, ord, altid, id_mmsch FROM msch ORDER BY name");
        s.listTitle = QStringLiteral("Schedule List");
        s.colhdng = QStringLiteral("Name,Anexure");
        s.colwdth = QStringLiteral("250,70");
        s.colnos = 2;
        s.userDetail = s.audit = true;
        s.dup = DupForm::RefuseOnAdd;
        // The id of the schedule is looked for in mas.id_msch, so a schedule in use by an account
        // stops the delete before anything is written.
        s.links = {{QStringLiteral("mas"), QStringLiteral("id_msch"), QStringLiteral(" Accounts ")}};
        s.insProgram = QStringLiteral("qry_masschins");
        s.updProgram = QStringLiteral("qry_masschupd");
    }
    {
        MasterDef& s = row("masmsch", "mschmas", "mmsch");
        s.caption = s.heading = QStringLiteral("Schedule Groups of Income Tax");
        // Unlike the schedules above, this row leaves userDetail and audit at false: its list has
        // no "User Detail" and its saves write no audit columns.
        s.listQuery = QStringLiteral("SELECT name, anex, id, type, ord, altid FROM mmsch ORDER BY name");
        s.listTitle = QStringLiteral("Schedule List");
        s.colhdng = QStringLiteral("Name,Anexure");
        s.colwdth = QStringLiteral("250,70");
        s.colnos = 2;
        s.dup = DupForm::RefuseOnAdd;
        // The schedules of massch point here through id_mmsch, so a group can be deleted once no
        // schedule refers to it.
        s.links = {{QStringLiteral("msch"), QStringLiteral("id_mmsch"), QStringLiteral(" Accounts ")}};
        s.insProgram = QStringLiteral("qry_masmschins");
        s.updProgram = QStringLiteral("qry_masmschupd");
    }
    {
        MasterDef& s = row("mastax", "taxmas", "mstcat");
        s.caption = s.heading = QStringLiteral("Tax Master");
        // The table mas is joined eight times, once under its own alias for each account column of
        // the tax. They are LEFT joins so that a tax with some accounts unset is still listed,
        // with empty text in their place. Sorting by pursal first keeps taxes of the same kind
        // together.
        s.listQuery = QStringLiteral(
            "SELECT t.name, t.pursal, t.id, t.shrtname, t.strate, t.scst, t.cst, t.ftype, "
            "IFNULL(ap.name, '') AS masp, IFNULL(asl.name, '') AS mass, IFNULL(vt.name, '') AS mast, "
            "IFNULL(apr.name, '') AS maspr, IFNULL(ar.name, '') AS masr, IFNULL(sg.name, '') AS massgst, "
            "IFNULL(cg.name, '') AS mascgst, IFNULL(ig.name, '') AS masigst "
            "FROM mstcat t LEFT JOIN mas ap ON ap.id = t.id_masp LEFT JOIN mas asl ON asl.id = t.id_mass "
            "LEFT JOIN mas vt ON vt.id = t.id_mast LEFT JOIN mas apr ON apr.id = t.id_maspr "
            "LEFT JOIN mas ar ON ar.id = t.id_masr LEFT JOIN mas sg ON sg.id = t.id_massgst "
            "LEFT JOIN mas cg ON cg.id = t.id_mascgst LEFT JOIN mas ig ON ig.id = t.id_masigst "
            "ORDER BY t.pursal, t.name");
        s.listTitle = QStringLiteral("GROUP NAME");
        s.colwdth = QStringLiteral("260,40");
        s.colnos = 2;
        s.userDetail = s.audit = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        // On Add the message is shown and the tax is saved all the same; an Edit to a name already
        // in use passes without a message.
        s.dup = DupForm::WarnOnAdd;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("mastax_delmrg");
        s.mergeField = QStringLiteral("id_mstcat21");
        s.insProgram = QStringLiteral("qry_mastaxins");
        s.updProgram = QStringLiteral("qry_mastaxupd");
    }
    {   // Entry taxes whose account is gone are not listed. Add hands over -1.
        MasterDef& s = row("masetax", "etaxmas", "metax");
        s.caption = s.heading = QStringLiteral("Entry Tax Master");
        s.listQuery = QStringLiteral(
            "SELECT e.name, e.rate, m.name AS acname, e.id, e.id_mas FROM metax e JOIN mas m ON m.id = e.id_mas "
            "ORDER BY e.name");
        s.listTitle = QStringLiteral("ENTRY TAX MASTER");
        s.colhdng = QStringLiteral("Name,Rate%,A/c Linked");
        s.colwdth = QStringLiteral("200,60,200");
        s.colnos = 3;
        s.addCode = -1;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank name not allowed");
        // Replaces the default title "ZAV:Error" of the blank-name message; the double colon is
        // the only difference.
        s.blankTitle = QStringLiteral("ZAV::Error");
        // The three counts come from one query, but a single link is reported. With 0 grey, 4
        // other and 7 process purchases the clerk reads "This Entry Link with 4 Others Purchase";
        // the 7 come to light only once the 4 are gone.
        s.links = {{QStringLiteral("tpurh"), QStringLiteral("id_metax"), QStringLiteral(" Grey Purchase")},
                   {QStringLiteral("toprh"), QStringLiteral("id_metax"), QStringLiteral(" Others Purchase")},
                   {QStringLiteral("tprjh"), QStringLiteral("id_metax"), QStringLiteral(" Process Purchase")}};
        s.insProgram = QStringLiteral("qry_masetaxins");
        s.updProgram = QStringLiteral("qry_masetaxupd");
    }
    // The TDS masters: rights on tdssetup, the row handed over in id21 or idmas21, no audit.
    {
        MasterDef& s = row("mastdsnature", "tdssetup", "mtdsnt");
        s.caption = s.heading = QStringLiteral("Payment Nature for TDS");
        // An ntype of 1 shows as TDS and any other value as TCS. The raw ntype is selected again
        // behind id, since the shown text is for reading only.
        s.listQuery = QStringLiteral(
            "SELECT name, lmtbill, lmtexmpt, iif(ntype = 1, 'TDS', 'TCS') AS ntypename, id, ntype, id_mas "
            "FROM mtdsnt ORDER BY name");
        s.listTitle = QStringLiteral("Nature");
        // The last heading is a single space: the TDS/TCS column has no title, yet it still needs
        // its place so that headings, widths and colnos all come to four.
        s.colhdng = QStringLiteral("Name,Bill Limit,Exempted Limit, ");
        s.colwdth = QStringLiteral("240,100,100,40");
        s.colnos = 4;
        s.handField = QStringLiteral("id21");
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Cant Save");
        s.blankTitle = QStringLiteral("ZAV::Error");
        // No duplicate check is made for this row, so two natures may carry the same name.
        s.dup = DupForm::None;
        s.links = {{QStringLiteral("mastds"), QStringLiteral("id_mtdsnt"), QStringLiteral(" Account Masters ")}};
    }
    {
        MasterDef& s = row("mastdsmas", "tdssetup", "mastds");
        s.caption = s.heading = QStringLiteral("TDS for Party");
        // The row's id is the party's account id, not a key of mastds itself, and both joins are
        // inner: an entry whose account or nature is missing does not appear in the list.
        s.listQuery = QStringLiteral(
            "SELECT m.name, m.city, t.id_mas AS id, t.id_mtdsnt, n.name AS ntname, t.tdsrate, t.educess, "
            "t.seducess, t.autodud, t.tdsonallbn, t.posttype, t.ded_code, t.transporter "
            "FROM mastds t JOIN mas m ON m.id = t.id_mas JOIN mtdsnt n ON n.id = t.id_mtdsnt ORDER BY m.name");
        s.listTitle = QStringLiteral("Party List");
        s.colhdng = QStringLiteral("Name,City");
        s.colwdth = QStringLiteral("240,120");
        s.colnos = 2;
        s.handField = QStringLiteral("idmas21");
        // Goes with `t.id_mas AS id` in the query: the id handed over is an account id, so an Edit
        // must look it up in id_mas. Changing one without the other would read a different row or
        // none.
        s.keyColumn = QStringLiteral("id_mas");
        s.dup = DupForm::None;
        // The whole delete is left to the list's deleteOwn(), which runs after the rights check
        // and mayDelete(). Links listed here would not be checked for it.
        s.del = DeleteForm::Own;
    }
    {   // The list query is the screen's: it keeps to the working year.
        MasterDef& s = row("mastdslowerratemas", "tdssetup", "mtdlwr");
        s.caption = s.heading = QStringLiteral("TDS Lower Rate for Party");
        s.listTitle = QStringLiteral("Party List");
        s.colhdng = QStringLiteral("Name,City");
        s.colwdth = QStringLiteral("240,120");
        s.colnos = 2;
        s.handField = QStringLiteral("id21");
        s.dup = DupForm::None;
        s.del = DeleteForm::Own;
        // F4 does not press Del on this screen; the button itself stays.
        s.f4Key = false;
    }
    {   // Narrations: written by the entry screen's own statements, deleted without link checks.
        MasterDef& s = row("masnar", "narmas", "mnar");
        s.caption = QStringLiteral("Naration Master");
        s.heading = QStringLiteral("NARRATIONS");
        // With blankCheck and dup left at their defaults, the row allows a blank narration and
        // asks for no more than a warning on a duplicate.
        s.listQuery = QStringLiteral("SELECT name, id FROM mnar ORDER BY name");
        s.listTitle = QStringLiteral("NARATIONS");
        s.colwdth = QStringLiteral("300");
    }
    {
        MasterDef& s = row("masbranch", "brnchmas", "mbrnch");
        s.caption = s.heading = QStringLiteral("Branch Master");
        s.listQuery = QStringLiteral("SELECT name, id, id_under FROM mbrnch ORDER BY name");
        s.listTitle = QStringLiteral("BRANCH NAME");
        s.colwdth = QStringLiteral("300");
        s.blankCheck = true;
        s.blankName = QStringLiteral("Name cant be left blank !! Please Check");
        s.blankTitle = QStringLiteral("ZAV::Error");
        s.dup = DupForm::Refuse;
        // Entries in zlgr that carry the branch's id block its delete. The id comes second in the
        // query here and id_under after it, both beyond the single shown column.
        s.links = {{QStringLiteral("zlgr"), QStringLiteral("id_mbrnch"), QStringLiteral(" Entries  ")}};
        s.insProgram = QStringLiteral("qry_masbrnchins");
        s.updProgram = QStringLiteral("qry_masbrnchupd");
    }
    {
        MasterDef& s = row("maspayterm", "payterm", "mpterm");
        s.caption = s.heading = QStringLiteral("Payment Terms");
        s.listQuery = QStringLiteral("SELECT name, crday, cdprcnt, id FROM mpterm ORDER BY name");
        s.listTitle = QStringLiteral("Terms");
        s.colhdng = QStringLiteral("Name,Days,C.D.%");
        s.colwdth = QStringLiteral("220,70,70");
        s.colnos = 3;
        s.userDetail = s.audit = true;
        s.dup = DupForm::Refuse;
        // Del shows the notice and stops, so the row needs neither links nor a merge screen.
        s.del = DeleteForm::Notice;
        s.notice = QStringLiteral("  Pending ....... ");
        s.insProgram = QStringLiteral("qry_masptermins");
        s.updProgram = QStringLiteral("qry_masptermupd");
    }
    {   // Process charges: their screens live under bom (mascharge).
        MasterDef& s = row("mascharge", "chargmas", "mcharg");
        s.caption = s.heading = QStringLiteral("Charges Master");
        s.listSet = QStringLiteral("maschg");
        // The cast gives the rate two decimals in the list, so 12.5 appears as 12.50. It affects
        // the list alone, not the stored rate.
        s.listQuery = QStringLiteral("SELECT name, CAST(rate AS DECIMAL(12, 2)) AS rate, id FROM mcharg ORDER BY name");
        s.listTitle = QStringLiteral("Charges & Rate");
        s.colhdng = QStringLiteral("Name,Rate");
        s.colwdth = QStringLiteral("300,100");
        s.colnos = 2;
        // Each read of this list puts the focus back on it, also the re-read after the entry
        // screen closes.
        s.focusAfterLoad = true;
        s.dup = DupForm::Refuse;
        s.del = DeleteForm::Notice;
        s.notice = QStringLiteral("  Pending ....... ");
        s.insProgram = QStringLiteral("qry_maschargins");
        s.updProgram = QStringLiteral("qry_maschargupd");
    }
    {   // Jet and jigger recipes: a row is a recipe with its lines (masjigbom); %1 is its filter.
        MasterDef& s = row("masjigbom", "jbom", "mjbomh");
        s.caption = s.heading = QStringLiteral("Jet/Jiger Bill of Material");
        s.listSet = QStringLiteral("masbomh");
        // The text is not valid SQL until the screen has put a condition in place of %1. The date
        // is cut from eight characters: "20310405" gives 05, 04 and 2031, shown as 05/04/2031, and
        // an empty edate stays empty. Sorting uses the raw edate, because the shown form would
        // sort by day first. Chart and colour are optional and so LEFT joined; marka and product
        // must exist. `desc` is a reserved word and needs its backticks.
        s.listQuery = QStringLiteral(
            "SELECT p.name AS qlt, k.name AS marka, IFNULL(c.name, '') AS chart, IFNULL(l.name, '') AS colour, "
            "IF(h.edate = '', '', CONCAT(SUBSTRING(h.edate, 7, 2), '/', SUBSTRING(h.edate, 5, 2), '/', SUBSTRING(h.edate, 1, 4))) AS effdate, "
            "h.batchno AS mbatchno, h.uid AS id, h.uid, h.`date` AS rdate, h.edate, h.batchno, h.`desc` AS rdesc, h.id_mprd, "
            "h.id_mmarka, h.id_mchart, h.id_mclr, h.than, h.acut, h.ameter, h.mweight, h.weight "
            "FROM mjbomh h JOIN mmarka k ON k.id = h.id_mmarka LEFT JOIN mclr l ON l.id = h.id_mclr "
            "LEFT JOIN mchart c ON c.id = h.id_mchart JOIN mprd p ON p.id = h.id_mprd WHERE %1 "
            "ORDER BY p.name, k.name, c.name, l.name, h.edate");
        s.listTitle = QStringLiteral("Qlt Marka Colour Wise List");
        s.colhdng = QStringLiteral("Qlt/Product,Marka,Chart,Colour,Eff.Date,Master Batch No");
        s.colwdth = QStringLiteral("110,100,80,70,80,100");
        s.colnos = 6;
        s.dup = DupForm::None;
        s.del = DeleteForm::Own;
        // The query has no column called name, so the marka stands in as the row's name.
        s.nameColumn = QStringLiteral("marka");
        s.handField = QStringLiteral("uid21");
        // An Add hands over -99 in uid21 in place of a recipe's uid. The entry screen has to
        // expect this value, not the usual 0.
        s.addCode = -99;
        // The query returns uid twice, once as id for the base class and once under its own name;
        // an Edit finds the recipe by the same number in uid.
        s.keyColumn = QStringLiteral("uid");
    }
    // The farmatex and chemical recipes: a row is a recipe with its lines, shown by its key and
    // effective date.
    const QString effDate = QStringLiteral(
        "IF(h.edate = '', '', CONCAT(SUBSTRING(h.edate, 7, 2), '/', SUBSTRING(h.edate, 5, 2), '/', SUBSTRING(h.edate, 1, 4)))");
    {
        MasterDef& s = row("masfarmabom", "farmabom", "mfbomh");
        s.caption = s.heading = QStringLiteral("Farmatex Bill of Material");
        s.listSet = QStringLiteral("masbomh");
        // Here %1 is not a filter as in masjigbom. It is replaced at once by the effDate
        // expression, so the stored query is complete and can be run as it stands. Both joins are
        // inner: a recipe without its marka or product is not listed.
        s.listQuery = QStringLiteral("SELECT k.name AS marka, %1 AS effdate, h.uid AS id, h.uid, h.`date` AS rdate, h.edate, h.id_mmarka, "
                                     "h.id_mprd, h.than, h.acut, h.ameter, h.mweight, h.weight, h.qty, p.name AS qlt "
                                     "FROM mfbomh h JOIN mmarka k ON k.id = h.id_mmarka JOIN mprd p ON p.id = h.id_mprd "
                                     "ORDER BY k.name, h.edate")
                          .arg(effDate);
        s.listTitle = QStringLiteral("Marka Wise List");
        s.colhdng = QStringLiteral("Marka,Eff.Date");
        s.colwdth = QStringLiteral("150,100");
        s.colnos = 2;
        s.nameColumn = QStringLiteral("marka");
    }
    {
        MasterDef& s = row("maschembom", "chembom", "mcbomh");
        s.caption = s.heading = QStringLiteral("Chemical/Colour Bill of Material");
        s.listSet = QStringLiteral("masbomh");
        // The product name is selected as name, which is why this row can keep the default
        // nameColumn while the farmatex row cannot. The formatted date is called dispedate here,
        // not effdate, so code reading it by column name must tell the two lists apart.
        s.listQuery = QStringLiteral("SELECT p.name AS name, %1 AS dispedate, h.uid AS id, h.uid, h.`date` AS rdate, h.edate, h.id_mcprd, "
                                     "h.qty, p.name AS cprdname FROM mcbomh h JOIN mcprd p ON p.id = h.id_mcprd "
                                     "ORDER BY p.name, h.edate")
                          .arg(effDate);
        s.colhdng = QStringLiteral("Colour/Chemical,Eff.Date");
        s.colwdth = QStringLiteral("150,100");
        s.colnos = 2;
    }
    // Sets what the two recipe rows have in common, with the same values as masjigbom. A recipe
    // row added to this list gets its own delete and the uid hand-over without repeating them.
    for (const char* list : {"masfarmabom", "maschembom"}) {
        // The row is searched for by its list name because a reference kept from its block may
        // have been invalidated by a later append. The result is dereferenced directly, so each
        // name in the loop must match, letter case included, a row appended above.
        MasterDef& s = *std::find_if(v.begin(), v.end(), [&](const MasterDef& d) { return d.list == QLatin1String(list); });
        s.dup = DupForm::None;
        s.del = DeleteForm::Own;
        s.handField = QStringLiteral("uid21");
        s.addCode = -99;
        s.keyColumn = QStringLiteral("uid");
    }
    {   // Reminders of the main window's schedule lists; their screens live under util.
        MasterDef& s = row("util_scheduler", "tsch", "tschd");
        s.caption = s.heading = QStringLiteral("Time Schedule");
        // The percent signs belong to DATE_FORMAT and are no place markers to be filled in.
        // Sorting uses the stored sdate, not the formatted text: as text, 05/02 would come before
        // 31/01 of the same year. Message and id then settle the order of reminders on the same
        // day.
        s.listQuery = QStringLiteral(
            "SELECT smsg, DATE_FORMAT(sdate, '%d/%m/%Y') AS sdatetext, befored, nextd, DATE_FORMAT(edate, '%d/%m/%Y') AS edatetext, "
            "id FROM tschd ORDER BY sdate, smsg, id");
        s.listTitle = QStringLiteral("Schedules");
        s.colhdng = QStringLiteral("Message,Date,Days Before,Days After,Entry Date");
        s.colwdth = QStringLiteral("420,90,90,90,90");
        s.colnos = 5;
        // A reminder has no name, so its message takes that part: the blank check below tests
        // smsg.
        s.nameColumn = QStringLiteral("smsg");
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Message Not Allowed");
        s.dup = DupForm::None;
        s.insProgram = QStringLiteral("qry_tschdins");
        s.updProgram = QStringLiteral("qry_tschdupd");
    }
    // Gets the vector itself and may make it grow, so no reference to an earlier row may be used
    // after this call. Rows appended here come after those above, which therefore win in
    // masterDef() if a key occurs twice.
    addItemMasterRows(v);
    return v;
}

} // namespace

// The rows are built on the first call and kept until the program ends; C++ guarantees that
// concurrent first calls build them once. As the vector is const and is not changed afterwards,
// references and pointers to its rows stay valid, which masterDef() relies on.
const QVector<MasterDef>& masterDefs()
{
    static const QVector<MasterDef> rows = buildRows();
    return rows;
}

// Goes through the rows in order and compares the whole key, ignoring letter case, with the list,
// entry and menu names of each. " MASAGTADD " finds masagt, and "masagt" does not match masagtgrp.
// Menu ids need not be unique: "tdssetup" belongs to three rows and gives the first, mastdsnature,
// so the other two have to be asked for by list or entry name.
const MasterDef* masterDef(const QString& screenOrMenu)
{
    const QString key = screenOrMenu.trimmed();
    // masterDefs() returns a const reference, so the loop runs over the shared rows without
    // copying them and the address returned is that of a lasting row, not of a temporary.
    for (const MasterDef& s : masterDefs())
        if (s.list.compare(key, Qt::CaseInsensitive) == 0 || s.entry.compare(key, Qt::CaseInsensitive) == 0
            || s.menuid.compare(key, Qt::CaseInsensitive) == 0)
            return &s;
    // An unknown name is an ordinary result, so callers must test the pointer before using it.
    return nullptr;
}
