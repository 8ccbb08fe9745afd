// The item masters, one row each: contractors, product groups, makes, process units,
// processes, consumable products, packings, complimentary items, godowns, cloth stock stages,
// colour charts and colour numbers.
#include "itemmasters.h"
#include "masterbase.h"

using namespace master;

namespace {

// The uses of a contractor or a unit: every catalogue table that names one.
QVector<Link> catalogueUses(const char* column)
{
    // The blank put before the words matches the blank that the literals passed to `link` below
    // already begin with, so both sources give link texts of one shape. The column is the same for
    // the whole list; the table and the words come from the catalogue entry.
    QVector<Link> out;
    for (const ItemLink& l : catalogueLinks(QString::fromLatin1(column))) out.push_back({l.table, l.column, u' ' + l.words});
    return out;
}

// Builds one use by hand for masters whose uses are listed in their own block. The words are taken
// as they stand, outer blanks included, and the three literals are read as Latin-1, so a character
// outside that set would be garbled.
Link link(const char* table, const char* column, const char* words)
{
    return {QString::fromLatin1(table), QString::fromLatin1(column), QString::fromLatin1(words)};
}

} // namespace

// Appends one row per master to `v`, keeping what it already holds. Each block starts its row with
// the common settings and then fills in through the returned reference what is particular to the
// master; a field that a block leaves alone keeps the default of MasterDef.
void addItemMasterRows(QVector<MasterDef>& v)
{
    // The returned reference points into the vector, and the next append may move the elements. It
    // is therefore valid only until `row` is called again, which is why each master has a block of
    // its own and `s` ends with it.
    auto row = [&v](const char* list, const char* menuid, const char* table, const char* program) -> MasterDef& {
        MasterDef s;
        s.list = QString::fromLatin1(list);
        // The entry's name is derived from the list's: "mascont" gives "mascontadd". Renaming a
        // list renames its entry too.
        s.entry = s.list + QStringLiteral("add");
        s.menuid = QString::fromLatin1(menuid);
        s.table = QString::fromLatin1(table);
        // Both are on unless a block switches them off: the yarn agency's products clear the
        // first, colour numbers clear both.
        s.userDetail = s.audit = true;
        // Program names come from the fourth argument, not from the list or the table: "masfom" on
        // table mgrp passes "masgrp" and gets qry_masgrpins and qry_masgrpupd. A wrong argument
        // compiles and shows up only when the program is called by name.
        s.insProgram = QStringLiteral("qry_%1ins").arg(QLatin1String(program));
        s.updProgram = QStringLiteral("qry_%1upd").arg(QLatin1String(program));
        v.append(s);
        return v.last();
    };

    {
        MasterDef& s = row("mascont", "contract", "mcont", "mascont");
        s.caption = s.heading = QStringLiteral("Contracter Master");
        // The displayed columns come first, in the order of the headings and widths, and the id
        // follows under the name `id`. A column added in front of it shifts the display, so
        // headings, widths and `colnos` must change with it.
        s.listQuery = QStringLiteral("SELECT name, city, shrtnm, id FROM mcont ORDER BY name");
        s.listTitle = QStringLiteral("Contracter NAME & CITY");
        s.colhdng = QStringLiteral("Name,City,Shortname");
        s.colwdth = QStringLiteral("250,200,120");
        // Counts the leading columns of the query that have a heading and a width: here name, city
        // and shrtnm, but not id.
        s.colnos = 3;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Not Allowed");
        // The uses are looked up by column name, so a table added to the catalogue with an
        // id_mcont column is covered without a change here.
        s.links = catalogueUses("id_mcont");
    }
    {
        MasterDef& s = row("masfom", "pgrpmas", "mgrp", "masgrp");
        s.caption = s.heading = QStringLiteral("Groups");
        s.listQuery = QStringLiteral("SELECT name, shrtnm, hsncode, sdesc, id FROM mgrp ORDER BY name");
        s.listTitle = QStringLiteral("PRODUCT GROUP");
        s.colhdng = QStringLiteral("NAME,SHORTNAME,HSN/SERVICE CODE,DESC IN GST");
        s.colwdth = QStringLiteral("250,80,150,100");
        s.colnos = 4;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank name not allowed");
        s.blankTitle = QStringLiteral("ZAV::Error");
        // A group that only consumables use is refused too, rather than silently kept.
        s.links = {link("mprd", "id_mgrp", " Products"), link("mcprd", "id_mgrp", " Consumable Products")};
    }
    {
        MasterDef& s = row("mascmp", "cmpmas", "mcmpny", "mascmp");
        s.caption = s.heading = QStringLiteral("Makes");
        // Reduces the flag to '1' or '0': any value other than 0, such as -1, gives '1', and a
        // NULL gives '0' because its comparison is not true.
        s.listQuery = QStringLiteral("SELECT name, IF(ininv <> 0, '1', '0') AS ininv, id FROM mcmpny ORDER BY name");
        s.listTitle = QStringLiteral("Makes");
        s.colwdth = QStringLiteral("300,50");
        s.colnos = 2;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank name not allowed");
        s.blankTitle = QStringLiteral("ZAV::Error");
        s.links = {link("mprd", "id_mcmpny", " Model Masters ")};
    }
    {
        MasterDef& s = row("masunit", "unitmas", "munit", "masunit");
        s.caption = s.heading = QStringLiteral("Unit Master");
        s.listQuery = QStringLiteral("SELECT name, id FROM munit ORDER BY name");
        s.listTitle = QStringLiteral("Units");
        s.colhdng = QStringLiteral("Name");
        s.colwdth = QStringLiteral("300");
        s.focusAfterLoad = true;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank name not allowed");
        s.blankTitle = QStringLiteral("ZAV::Error");
        s.dup = DupForm::Refuse;
        s.links = catalogueUses("id_munit");
    }
    {
        MasterDef& s = row("masproc", "processmas", "mproc", "masproc");
        s.caption = s.heading = QStringLiteral("Process Names Master");
        // Sorted by unit first, although the process name is the first column, so the processes of
        // a unit stand together. The inner join lists a process only when its unit exists.
        s.listQuery = QStringLiteral(
            "SELECT p.name, u.name AS unitname, p.id, p.ptype FROM mproc p JOIN munit u ON u.id = p.id_munit "
            "ORDER BY u.name, p.name");
        // The Lookup rows of this function set no list title and no headings, only widths and a
        // column count.
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("200,220");
        s.colnos = 2;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        s.links = {link("tjboml", "id_mproc", " Jet/Jiger Batches"), link("tfboml", "id_mproc", " Dozuzozoz Batches")};
    }
    {   // The list's query carries the filters (masconsprd); the product code test is the entry's.
        MasterDef& s = row("masconsprd", "cprdmas", "mcprd", "mascprd");
        s.caption = s.heading = QStringLiteral("Consumables Product Master");
        // Left joins keep a product that has no group or make in the list; IFNULL then gives an
        // empty text in place of NULL.
        s.listQuery = QStringLiteral(
            "SELECT c.name, c.hsncode, c.id, c.icode, c.pack, c.strppk, c.minstk, c.price, c.priceon, c.id_mstcat, "
            "IFNULL(g.name, '') AS grpname, IFNULL(m.name, '') AS cmpname FROM mcprd c LEFT JOIN mgrp g ON g.id = c.id_mgrp "
            "LEFT JOIN mcmpny m ON m.id = c.id_mcmpny ORDER BY c.name");
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("300,120");
        s.colnos = 2;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        s.dup = DupForm::None;
        // A row with this delete form names its merge screen and that screen's field, and gives no
        // links. Neither name follows a fixed pattern (compare id21, id_mpack21 and id_mclr1 in
        // the other rows), so both have to be spelled out.
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masconsprd_delmrg");
        s.mergeField = QStringLiteral("id21");
    }
    {   // Products: the list narrows its query by its filters (masprd); the entry asks about a
        // same name and refuses a same product code itself.
        MasterDef& s = row("masprd", "prdmas", "mprd", "masprd");
        s.caption = s.heading = QStringLiteral("Product Master");
        // `scut` is the cut as text, padded on the left to at least five characters: 5.5 becomes "
        // 5.50". GREATEST raises the width for longer texts, because LPAD would otherwise shorten
        // them: 1234.5 stays "1,234.50" at eight characters. The plain number is still selected as
        // p.cut.
        s.listQuery = QStringLiteral(
            "SELECT p.name, LPAD(FORMAT(p.cut, 2), GREATEST(5, CHAR_LENGTH(FORMAT(p.cut, 2))), ' ') AS scut, "
            "p.id, p.acut, p.boxcaption, p.boxqty, p.bxnm, p.bxpk, p.comm, p.cut, p.dozmeter, "
            "p.ewbuqc, p.fallcut, p.fressec, p.greydesc, p.gyqlt, p.hsncode, p.icode, p.id_mcmpny, "
            "p.id_mcont, p.id_mgrp, p.id_mstcat, p.ignorecut, p.isbatch, p.isfall, p.islessmtr, "
            "p.issaree, p.lessmtr, p.location, p.minstk, p.mrp, p.mweight, p.ordfctr, p.pack, "
            "p.pcsdoz, p.prate, p.price, p.priceon, p.puron, p.qty, p.saleon, p.srate, p.stkon, "
            "p.strpnm, p.strppk, p.tamt, p.tik, p.trntype, p.unitqty, p.vatprice, p.wcessrt, "
            "p.wcessrton, p.id_uadd, p.uaddtime, p.id_uedit, p.uedittime, "
            "IFNULL(g.name, '') AS grpname, IFNULL(m.name, '') AS cmpname, IFNULL(c.name, '') AS contname, IFNULL(t.name, '') AS stcname "
            "FROM mprd p LEFT JOIN mgrp g ON g.id = p.id_mgrp LEFT JOIN mcmpny m ON m.id = p.id_mcmpny "
            "LEFT JOIN mcont c ON c.id = p.id_mcont LEFT JOIN mstcat t ON t.id = p.id_mstcat ORDER BY p.name, p.pack");
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("300,120");
        s.colnos = 2;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        s.dup = DupForm::None;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masprd_delmrg");
        s.mergeField = QStringLiteral("id21");
    }
    {   // The yarn agency's products: name, make, group and two prices; the entry writes the rest
        // as fixed values. A product that markas or voucher lines name stays.
        MasterDef& s = row("ag_masprd", "prdmas", "mprd", "masprd");
        // Shares menu id, table and insert/update programs with masprd; the list and entry names
        // differ. A change to qry_masprdins or qry_masprdupd therefore affects both product
        // masters.
        s.caption = s.heading = QStringLiteral("Product Master");
        s.listQuery = QStringLiteral(
            "SELECT p.name, p.id, p.vatprice, p.price, IFNULL(m.name, '') AS cmpname, IFNULL(g.name, '') AS grpname "
            "FROM mprd p LEFT JOIN mcmpny m ON m.id = p.id_mcmpny LEFT JOIN mgrp g ON g.id = p.id_mgrp ORDER BY p.name, p.id");
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("300,120");
        s.colnos = 2;
        s.userDetail = false;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        // The group question comes after the same-name warning.
        s.checksAfterDuplicate = true;
        // Unlike masprd, this row names no merge screen and lists the uses itself. A new table
        // that refers to products by id_mprd has to be added here by hand.
        s.links = {link("mmarka", "id_mprd", " Marka "), link("tslsl", "id_mprd", " Invoice Lines "),
                   link("twsll", "id_mprd", " Credit/Debit Note Lines "), link("tpzrl", "id_mprd", " Order Lines "),
                   link("topenl", "id_mprd", " Challan Lines "), link("tpurl", "id_mprd", " Purchase Lines "),
                   link("tprjl", "id_mprd", " Process Lines "), link("tpopl", "id_mprd", " Process Challan Lines "),
                   link("toprl", "id_mprd", " Consumable Purchase Lines ")};
    }
    {
        MasterDef& s = row("maspack", "packmas", "mpack", "maspack");
        s.caption = s.heading = QStringLiteral("Pack / Size Master");
        s.listQuery = QStringLiteral("SELECT name, rate, arate, jobgrp, id FROM mpack ORDER BY name");
        s.listTitle = QStringLiteral("Pack & Rate");
        s.colhdng = QStringLiteral("Name,Rate,Rate2,Group");
        s.colwdth = QStringLiteral("200,100,100,40");
        s.colnos = 4;
        s.dup = DupForm::Refuse;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("maspack_delmrg");
        s.mergeField = QStringLiteral("id_mpack21");
    }
    {
        MasterDef& s = row("mascompi", "compmas", "mcompi", "mascomp");
        s.caption = s.heading = QStringLiteral("Complimentry Master");
        s.listQuery = QStringLiteral("SELECT name, tpcs_frm, tpcs_to, ppcs_frm, ppcs_to, id FROM mcompi ORDER BY name");
        s.listTitle = QStringLiteral("Complimentry Item");
        s.colhdng = QStringLiteral("Name,Than From,Than To, Pcs From,Pcs To");
        s.colwdth = QStringLiteral("300,100,100,100,100");
        s.colnos = 5;
        s.dup = DupForm::Refuse;
        // The referring column is id_mcomp in all three tables, without the final "i" of the table
        // name mcompi.
        s.links = {link("twsll", "id_mcomp", " Credit/Debit Notes"), link("topenl", "id_mcomp", " Challans Bills"),
                   link("tslsl", "id_mcomp", " Sales Bills")};
    }
    {
        MasterDef& s = row("masgdwn", "gdwnmas", "mgdwn", "masgdwn");
        s.caption = QStringLiteral("Godown Master");
        // A godown is a folding one for any value other than 0; 0 and NULL both read as
        // 'Chemical/Other Godown'.
        s.listQuery = QStringLiteral(
            "SELECT name, IF(isfolding <> 0, 'Folding Godown', 'Chemical/Other Godown') AS kind, id FROM mgdwn ORDER BY name");
        s.listTitle = QStringLiteral("Godowns");
        s.colwdth = QStringLiteral("300,200");
        s.colnos = 2;
        s.links = {link("toprl", "id_mgdwn", " Purchase Bills "), link("topcl", "id_mgdwn", " Purchase Challan")};
    }
    {
        // The program argument ends in an underscore, which stays in the names:
        // qry_masmstkstage_ins and qry_masmstkstage_upd.
        MasterDef& s = row("mascstkstage", "cstkstage", "mstkstag", "masmstkstage_");
        s.caption = QStringLiteral("Cloth Stock Stage Master");
        // Only the value 2 reads as 'Outward'; every other value, NULL included, shows as
        // 'Inward'.
        s.listQuery = QStringLiteral(
            "SELECT name, stname, stage, IF(inward = 2, 'Outward', 'Inward') AS inorout, id FROM mstkstag ORDER BY name");
        s.listTitle = QStringLiteral("Stages");
        s.colhdng = QStringLiteral("Name,Unit,Seq.of Stage,In/Out");
        s.colwdth = QStringLiteral("300,100,100,100");
        s.colnos = 4;
        s.links = {link("tjcstk", "id_mstage", " Stock Entries "), link("tjcstkl", "id_mstage", " Stock Entries")};
    }
    {
        MasterDef& s = row("maschart", "chartmas", "mchart", "maschart");
        s.caption = s.heading = QStringLiteral("Chart Master");
        s.listQuery = QStringLiteral("SELECT name, id FROM mchart ORDER BY name");
        s.listTitle = QStringLiteral("Chart");
        s.colhdng = QStringLiteral("Name");
        s.colwdth = QStringLiteral("300");
        s.dup = DupForm::Refuse;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("maschart_del_mrg");
        s.mergeField = QStringLiteral("id_mchart21");
    }
    {   // Colour numbers keep no audit trail; their same-name test is per chart (the entry's own).
        MasterDef& s = row("mascolor", "colourno", "mclr", "masclr");
        s.caption = s.heading = QStringLiteral("Colour No. of Chart");
        // The sort expression for c.name is put in at %1, and c.id settles ties so that the order
        // is stable. Colours are listed only when their chart exists.
        s.listQuery = QStringLiteral(
            "SELECT c.name, c.shade, h.name AS chartname, c.id, c.clrcode, c.id_mchart FROM mclr c "
            "JOIN mchart h ON h.id = c.id_mchart ORDER BY %1, c.id").arg(colourOrderKey(QStringLiteral("c.name")));
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("120,150,200");
        s.colnos = 3;
        s.userDetail = s.audit = false;
        // No other master in this function switches this off.
        s.editFromList = false;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        s.dup = DupForm::None;
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("mascolor_delmrg");
        s.mergeField = QStringLiteral("id_mclr1");
    }
    {   // Markas of cost-centre companies; the list's query carries its filter and order (masmarka).
        MasterDef& s = row("masmarka", "markamas", "mmarka", "masmarka");
        s.caption = s.heading = QStringLiteral("Marka Master");
        // prdname in the ORDER BY is the selected alias, so a marka without a product sorts by the
        // empty text, ahead of those of the same name that have one.
        s.listQuery = QStringLiteral(
            "SELECT m.name, IFNULL(p.name, '') AS prdname, m.id, m.id_mprd, m.acut, m.price, m.priceon, m.mweight, m.wcessrt, "
            "m.wcessrton, m.grate FROM mmarka m LEFT JOIN mprd p ON p.id = m.id_mprd ORDER BY m.name, prdname, m.id");
        s.listKind = ListKind::Lookup;
        s.colwdth = QStringLiteral("250,250");
        s.colnos = 2;
        s.blankCheck = true;
        s.blankName = QStringLiteral("Blank Name Not Allowed");
        s.del = DeleteForm::MergeScreen;
        s.mergeScreen = QStringLiteral("masmarka_trad_delmerge");
        s.mergeField = QStringLiteral("id_mmarka21");
    }
    {   // Stamp groups, one line each (its `id` is the group); the stamp screens write themselves.
        MasterDef& s = row("masstamp", "stampmas", "mstamp", "masstamp");
        // Removes the program names that `row` has just derived, since no insert or update program
        // is to be called for stamps.
        s.insProgram.clear();
        s.updProgram.clear();
        s.caption = s.heading = QStringLiteral("Stamp Master");
        s.listQuery = QStringLiteral(
            "SELECT CONCAT(TRIM(p.name), ' ', LPAD(FORMAT(p.cut, 2), GREATEST(5, CHAR_LENGTH(FORMAT(p.cut, 2))), ' ')) AS quality, "
            "s.stamp, s.mno, s.frmno, s.cut, IFNULL(k.name, '') AS packname, s.chart, s.remark, s.id AS stampid, s.id_mprd, s.id_mpack, "
            "s.uid AS id FROM (SELECT uid, MIN(id) AS first FROM mstamp s0 WHERE EXISTS (SELECT 1 FROM mprd p0 WHERE p0.id = s0.id_mprd) "
            "GROUP BY uid) g JOIN mstamp s ON s.id = g.first JOIN mprd p ON p.id = s.id_mprd LEFT JOIN mpack k ON k.id = s.id_mpack "
            "ORDER BY p.name, s.stamp, s.uid");
        s.listTitle = QStringLiteral("Quality Wise Stamp Master List");
        s.colhdng = QStringLiteral("Quality,Stamp,Mill No.,Farma No.,Cut,Pack,Chart");
        s.colwdth = QStringLiteral("200,150,80,80,50,100,80");
        // The first seven selected columns have headings and widths; remark and the ids after them
        // are carried without either.
        s.colnos = 7;
        s.del = DeleteForm::Own;
    }
}
