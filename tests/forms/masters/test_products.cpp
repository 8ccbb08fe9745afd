// Products on a company-year database: the entry's start, its refusals and questions, the saree
// and fold rules, the group change carried into the voucher lines in one transaction, and the
// copy from another company-year.
#include "dropdownlst.h"
#include "env.h"
#include "handover.h"
#include "itemmasters.h"
#include "masprd.h"
#include "masterfixture.h"
#include "resultset.h"
#include "sqltext.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QXmlStreamReader>

namespace {

// Checks the product entry and list screens by filling their boxes, calling their save, filter and
// print methods, and reading the tables or the written files afterwards. Before each test the
// fixture empties the tables named here and turns copy mode off in the shared handover. Answers to
// questions are queued in the responder before the call that asks, and the messages are compared
// after it. Several tests compare a whole row as one joined string, so the expected text follows
// the column order of the SELECT.
const char* const kTables[] = {"mprd", "mgrp", "mcmpny", "mcont", "mstcat", "tpurl", "twsll", "tslsl",
                               "topenl", "tprjl", "tpopl", "tpzrl"};
// This order is the order of the parts in groups(), so a result such as 2|2|2|2|2|2|1 can be read
// by position. The last table, tpzrl, holds the lines that a group change leaves alone.
const char* const kLines[] = {"tpurl", "twsll", "tslsl", "topenl", "tprjl", "tpopl", "tpzrl"};

class Products : public MasterScreens {
public:
    // Hides the base class's static set-up of the same name, so that one has to be called from
    // here or it would not run.
    static void SetUpTestSuite()
    {
        envset();
        MasterScreens::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        showScreens = true;
        for (const char* t : kTables) ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The handover outlives a test, so a copy test that stopped early would otherwise leave
        // copy mode on for the next one.
        handover().copyolddata = false;
    }
    std::unique_ptr<masprdadd> product(bool add, qint64 code = 0)
    {
        return entry<masprdadd>(QStringLiteral("masprdadd"), add, code);
    }
    static QLineEdit* box(QWidget* w, const char* name) { return MasterScreens::box(w, QString::fromLatin1(name)); }
    // Gives the group ids of a product's lines, one part per line table. GROUP_CONCAT yields NULL
    // when no line matches; IFNULL turns that into '-', so a missing line stays visible in the
    // result.
    QString groups(qint64 prd)
    {
        QStringList out;
        for (const char* t : kLines)
            out << text(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(id_mgrp), '-') FROM %1 WHERE id_mprd = %2")
                            .arg(QString::fromLatin1(t), QString::number(prd)));
        return out.join(u'|');
    }
};

} // namespace

TEST_F(Products, AnEmptyTableStartsBlankAndTheNextAddStartsFromTheLastProduct)
{
    auto e = product(true);
    EXPECT_EQ(box(e.get(), "txtname")->text(), QString());
    EXPECT_EQ(box(e.get(), "txtstrppk")->text(), QStringLiteral("1"));
    EXPECT_EQ(e->findChild<QComboBox*>(QStringLiteral("cmbstkon"))->currentText(), QStringLiteral("Pcs"));
    EXPECT_TRUE(e->findChild<QRadioButton*>(QStringLiteral("optgyqlt1"))->isChecked());
    EXPECT_EQ(e->findChild<QRadioButton*>(QStringLiteral("optgyqlt1"))->text(), QStringLiteral("Fabric Sales Quality"));
    const std::pair<const char*, const char*> typed[] = {{"txtname", "POPLIN 40"}, {"txticode", "P40"}, {"txtpack", "BLUE"},
                                                         {"txtcut", "5.50"}, {"txtpriceon", "m"}, {"txtfressec", "f"}};
    for (const auto& [b, t] : typed) box(e.get(), b)->setText(QString::fromLatin1(t));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    // CONCAT_WS leaves out NULL columns, so a column that was not written shortens the string and
    // fails the comparison. M and F were typed in lower case. The last part is the user who added
    // the row.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, icode, pack, cut, priceon, fressec, strppk, gyqlt, stkon, id_uadd) FROM mprd"),
              QStringLiteral("POPLIN 40|P40|BLUE|5.50|M|F|1|1|1|") + ramesh);
    // The next product starts as a copy of this one without its name and code, which are the
    // next product's own.
    EXPECT_EQ(box(e.get(), "txtname")->text() + u'|' + box(e.get(), "txticode")->text() + u'|' + box(e.get(), "txtcut")->text(),
              QStringLiteral("||5.50"));
}

TEST_F(Products, SameNameAsksSameCodeIsRefusedAndAFactorBelowOneStops)
{
    ok("INSERT INTO mprd (id, name, icode, strppk) VALUES (1, 'SATIN', 'S1', 1)");
    auto e = product(true);
    box(e.get(), "txticode")->clear();
    // The blank at the end must not hide the match: the question names SATIN without it.
    box(e.get(), "txtname")->setText(QStringLiteral("SATIN "));
    responder.push(msg::Answer::No);
    EXPECT_FALSE(e->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("SATIN Already Exists"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Duplicate Entry"));
    EXPECT_EQ(responder.shown()[0].icon, msg::Icon::Question);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd"), 1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(e->save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE name = 'SATIN'"), 2);

    // No answer scripted: the default, No.
    box(e.get(), "txtname")->setText(QStringLiteral("SILK"));
    box(e.get(), "txticode")->setText(QStringLiteral("S1"));
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("S1 Already Exists")});
    // The code is cleared first, since its clash with product 1 could stop the save before the
    // factor is looked at.
    box(e.get(), "txticode")->clear();
    box(e.get(), "txtstrppk")->setText(QStringLiteral("-5"));
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Unit Factor zero, Not Allowed")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd"), 2);

    // In an edit the code of another product is refused too.
    ok("INSERT INTO mprd (id, name, icode, strppk) VALUES (9, 'VOILE', 'V9', 1)");
    auto ed = product(false, 9);
    // S1 belongs to product 1 while product 9 is open, so the check has to look at the other rows
    // in an edit as well.
    box(ed.get(), "txticode")->setText(QStringLiteral("S1"));
    responder.clear();
    EXPECT_FALSE(ed->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("S1 Already Exists")});
}

TEST_F(Products, AnEditKeepsTheColumnsTheScreenDoesNotShowAndSavesKindZeroAsOne)
{
    // The screen opens factor 0 and kind 0 as 1, and the save writes 1. hsncode, boxqty, srate and
    // trntype are filled so that a save which rewrote the whole row would lose them and fail
    // below.
    ok("INSERT INTO mprd (id, name, hsncode, boxqty, srate, trntype, strppk, gyqlt) VALUES (3, 'TWILL', '5208', 4, 12.5, 'X', 0, 0)");
    auto e = product(false, 3);
    EXPECT_EQ(box(e.get(), "txtstrppk")->text(), QStringLiteral("1"));
    EXPECT_TRUE(e->findChild<QRadioButton*>(QStringLiteral("optgyqlt1"))->isChecked());
    box(e.get(), "txtname")->setText(QStringLiteral("TWILL 2"));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, hsncode, boxqty, srate, trntype, strppk, gyqlt, id_uedit) FROM mprd WHERE id = 3"),
              QStringLiteral("TWILL 2|5208|4|12.500|X|1|1|") + ramesh);
    // Nothing was asked about transactions: the group stayed.
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(Products, SareeFallAndFoldRules)
{
    // The dozen meter fits 12 / pieces x cut: 12 / 4 x 1.5 = 4.5 as stored here, and 12 / 4 x 2 =
    // 6 after the change below.
    ok("INSERT INTO mprd (id, name, strppk, isfall, pcsdoz, fallcut, dozmeter) VALUES (5, 'FALL', 1, 1, 4, 1.5, 4.5)");
    auto e = product(false, 5);
    EXPECT_TRUE(box(e.get(), "txtpcsdoz")->isEnabled());
    box(e.get(), "txtfallcut")->setText(QStringLiteral("2"));
    e->dozenMeter();
    EXPECT_EQ(box(e.get(), "txtdozmeter")->text(), QStringLiteral("6.000"));
    // Pieces 0 leave the dozen meter as it was.
    box(e.get(), "txtpcsdoz")->setText(QStringLiteral("0"));
    // With 0 pieces there is nothing to divide by, so the method leaves the box alone.
    e->dozenMeter();
    EXPECT_EQ(box(e.get(), "txtdozmeter")->text(), QStringLiteral("6.000"));
    box(e.get(), "txtpcsdoz")->setText(QStringLiteral("4"));
    // Ticking saree clears and locks the fall tick and sets pieces and fall cut to 0. Taking the
    // tick away unlocks the fall tick.
    e->tick("issaree")->setChecked(true);
    EXPECT_FALSE(e->tick("isfall")->isChecked());
    EXPECT_FALSE(e->tick("isfall")->isEnabled());
    EXPECT_EQ(box(e.get(), "txtpcsdoz")->text() + u'|' + box(e.get(), "txtfallcut")->text(), QStringLiteral("0|0"));
    e->tick("issaree")->setChecked(false);
    EXPECT_TRUE(e->tick("isfall")->isEnabled());

    e->tick("islessmtr")->setChecked(true);
    EXPECT_FALSE(box(e.get(), "txtlessmtr")->isHidden());
    box(e.get(), "txtlessmtr")->setText(QStringLiteral("2.5"));
    // Unticking hides the box and also resets it to 0; otherwise the 2.5 would stay in a box that
    // the user no longer sees.
    e->tick("islessmtr")->setChecked(false);
    EXPECT_TRUE(box(e.get(), "txtlessmtr")->isHidden());
    EXPECT_EQ(box(e.get(), "txtlessmtr")->text(), QStringLiteral("0"));

    struct Letter {
        const char* box;
        const char* typed;
        bool good;
    };
    // S is a grade but not a price basis, and an empty grade is refused. A small r passes, so the
    // check takes lower case as well.
    const Letter letters[] = {{"txtfressec", "r", true}, {"txtfressec", "X", false}, {"txtfressec", "", false},
                              {"txtpriceon", "F", true}, {"txtpriceon", "S", false}, {"txtwcessrton", "K", true}};
    for (const Letter& l : letters) {
        SCOPED_TRACE(std::string(l.box) + ":" + l.typed);
        responder.clear();
        QLineEdit* b = box(e.get(), l.box);
        b->setText(QString::fromLatin1(l.typed));
        const bool good = std::string(l.box) == "txtfressec" ? e->checkGrade() : e->checkBasis(b);
        EXPECT_EQ(good, l.good);
        if (!l.good) {
            ASSERT_EQ(responder.shown().size(), 1);
            EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
            EXPECT_EQ(responder.shown()[0].text, std::string(l.box) == "txtfressec" ? QStringLiteral("F=Fress,S=Second,R=Regz,D=Deffect")
                                                                                    : QStringLiteral("P=PCS, M=METER, K=KG., F=FOLD WISE"));
        }
    }
}

TEST_F(Products, AGroupChangeRewritesTheSixLineTablesInOneTransaction)
{
    ok("INSERT INTO mgrp (id, name) VALUES (1, 'OLD'), (2, 'NEW')");
    ok("INSERT INTO mprd (id, name, strppk, id_mgrp) VALUES (7, 'CREPE', 1, 1)");
    // One line of product 7 in each of the seven tables, all in the old group, so a rewrite that
    // is skipped or goes too far shows by its position.
    for (const char* t : kLines) ok(QStringLiteral("INSERT INTO %1 (uid, id_mprd, id_mgrp) VALUES (1, 7, 1)").arg(QString::fromLatin1(t)));

    // No: only the product changes.
    {
        auto e = product(false, 7);
        e->groupLookup()->setSeleval(2);
        responder.push(msg::Answer::No);
        ASSERT_TRUE(e->save());
        ASSERT_GE(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Product Group has been changed  \nChange in Sales/Purchase Transactions ?"));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Info"));
        EXPECT_EQ(groups(7), QStringLiteral("1|1|1|1|1|1|1"));
        EXPECT_EQ(count("SELECT id_mgrp FROM mprd WHERE id = 7"), 2);
    }
    // Group 1 has to be put back, or choosing group 2 would be no change and the question would
    // not come.
    ok("UPDATE mprd SET id_mgrp = 1 WHERE id = 7");
    // A trigger refusing the fourth rewrite: every table stays as it was.
    ok("CREATE TRIGGER topenl_refuse BEFORE UPDATE ON topenl FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'challan lines locked'");
    {
        auto e = product(false, 7);
        e->groupLookup()->setSeleval(2);
        responder.clear();
        responder.push(msg::Answer::Yes);
        EXPECT_FALSE(e->save());
        EXPECT_TRUE(responder.sawText(QStringLiteral("challan lines locked")));
        EXPECT_FALSE(responder.sawText(QStringLiteral("Updated.....")));
        // The rewrites made before the refused one are rolled back, and so is the product's own
        // row. A partial change would leave the product in one group and some of its lines in
        // another.
        EXPECT_EQ(groups(7), QStringLiteral("1|1|1|1|1|1|1"));
        EXPECT_EQ(count("SELECT id_mgrp FROM mprd WHERE id = 7"), 1);
    }
    // The last case needs updates on topenl to succeed, and this fixture's SetUp does not drop the
    // trigger.
    ok("DROP TRIGGER topenl_refuse");
    {
        auto e = product(false, 7);
        e->groupLookup()->setSeleval(2);
        responder.clear();
        responder.push(msg::Answer::Yes);
        ASSERT_TRUE(e->save());
        EXPECT_EQ(responder.texts().last(), QStringLiteral("Updated....."));
        // The order lines keep their group.
        EXPECT_EQ(groups(7), QStringLiteral("2|2|2|2|2|2|1"));
    }
}

TEST_F(Products, CopyModeTakesTheProductOfAnotherCompanyYear)
{
    const QString other = ctx().compdatabase + QStringLiteral("_b");
    const QString sys = ctx().compdatabase + QStringLiteral("_s");
    const QString keepSys = ctx().sysdbname;
    // A run that stopped halfway leaves these databases behind, and CREATE DATABASE would then
    // fail. sqlIdent quotes the names, as an identifier can't be sent as a bound value.
    ok(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(other)));
    ok(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(sqlIdent(sys)));
    ok(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(other)));
    ok(QStringLiteral("CREATE DATABASE %1").arg(sqlIdent(sys)));
    ok(QStringLiteral("CREATE TABLE %1.years (dbname VARCHAR(64))").arg(sqlIdent(sys)));
    ok(QStringLiteral("INSERT INTO %1.years VALUES (%2)").arg(sqlIdent(sys), sqlq(other)));
    for (const char* t : {"mprd", "mgrp", "mcmpny", "mstcat", "mcont"})
        ok(QStringLiteral("CREATE TABLE %1.%2 LIKE %2").arg(sqlIdent(other), QString::fromLatin1(t)));
    // There: group 3 COTTON, make 4 ARVIND; here: COTTON is 8, id 4 is another make, no ARVIND.
    ok(QStringLiteral("INSERT INTO %1.mgrp (id, name) VALUES (3, 'COTTON')").arg(sqlIdent(other)));
    ok(QStringLiteral("INSERT INTO %1.mcmpny (id, name) VALUES (4, 'ARVIND')").arg(sqlIdent(other)));
    ok(QStringLiteral("INSERT INTO %1.mstcat (id, name) VALUES (6, 'GST 5')").arg(sqlIdent(other)));
    ok(QStringLiteral("INSERT INTO %1.mprd (id, name, icode, strppk, id_mgrp, id_mcmpny, id_mstcat, price) "
                      "VALUES (11, 'LINEN', 'L1', 2, 3, 4, 6, 99)").arg(sqlIdent(other)));
    ok("INSERT INTO mgrp (id, name) VALUES (8, 'COTTON')");
    ok("INSERT INTO mcmpny (id, name) VALUES (4, 'RAYMOND')");
    ok("INSERT INTO mstcat (id, name) VALUES (6, 'GST 5')");
    // The entry accepts a source database by the years table of the system database, so the
    // context has to point to the one made here. The old name goes back at the end, before the
    // databases are dropped.
    ctx().sysdbname = sys;

    struct Case {
        QString db;
        bool copied;
    };
    // The name has to match an entry of years as a whole: the third case begins with a listed name
    // and goes on with other text, and is refused like a name that is not there at all.
    const Case cases[] = {{other, true}, {QStringLiteral("nosuchdb"), false}, {other + QStringLiteral("`; DROP TABLE mprd; --"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db.toStdString());
        ok("DELETE FROM mprd");
        responder.clear();
        HandOver& h = handover();
        h.copyolddata = true;
        h.dbname1 = c.db;
        h.old_prd_id = 11;
        // -99 stands for no product made. A save replaces it with the new id, which is how the
        // caller learns it.
        h.id_mprdNew = -99;
        auto e = entry<masprdadd>(QStringLiteral("masprdadd"), true, 0, false);
        if (c.copied) {
            EXPECT_EQ(box(e.get(), "txtname")->text(), QStringLiteral("LINEN"));
            ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
            const qint64 id = handover().id_mprdNew.toLongLong();
            EXPECT_GT(id, 0);
            // Masters are matched by name: group 3 becomes 8 through COTTON, make 4 becomes 0
            // because ARVIND is not found here, and GST 5 has id 6 on both sides.
            EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', name, strppk, id_mgrp, id_mcmpny, id_mstcat, price) FROM mprd WHERE id = %1")
                               .arg(id)),
                      QStringLiteral("LINEN|2|8|0|6|99.0000"));
        } else {
            // The refusal comes while the screen opens, and it lasts: a typed name does not turn
            // the entry into an ordinary add.
            EXPECT_TRUE(responder.sawText(QStringLiteral("is not a company-year database of this system")));
            box(e.get(), "txtname")->setText(QStringLiteral("ANY"));
            EXPECT_FALSE(e->save());
            EXPECT_EQ(handover().id_mprdNew.toLongLong(), -99);
            EXPECT_EQ(count("SELECT COUNT(*) FROM mprd"), 0);
        }
    }
    // Exit without a save leaves the caller's -99.
    handover().dbname1 = other;
    handover().id_mprdNew = -99;
    { auto e = entry<masprdadd>(QStringLiteral("masprdadd"), true, 0, false); }
    EXPECT_EQ(handover().id_mprdNew.toLongLong(), -99);
    handover().copyolddata = false;
    ctx().sysdbname = keepSys;
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(other)));
    ok(QStringLiteral("DROP DATABASE %1").arg(sqlIdent(sys)));
}

// ---- The list ---------------------------------------------------------------------------------

namespace {

// Returns the text of each Data element of an XML workbook in document order. The optional styles
// and merges get one entry for the same element, so one index fits all three lists if they start
// empty. A file that can't be opened gives an empty list.
QStringList dataCells(const QString& file, QStringList* styles = nullptr, QStringList* merges = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader x(&f);
    QStringList data;
    QString style, merge;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == u"Cell") {
            // The attributes are on the Cell and the text on the Data inside it, so they are kept
            // until that Data comes. A Cell without the attribute gives an empty string, which
            // also clears the value of the cell before.
            style = x.attributes().value(QStringLiteral("ss:StyleID")).toString();
            merge = x.attributes().value(QStringLiteral("ss:MergeAcross")).toString();
        } else if (x.name() == u"Data") {
            data << x.readElementText();
            if (styles) *styles << style;
            if (merges) *merges << merge;
        }
    }
    return data;
}

} // namespace

TEST_F(Products, TheListFiltersByGroupAndKindAndListsProductsWithoutMasters)
{
    ok("INSERT INTO mgrp (id, name) VALUES (1, 'SHIRTING'), (2, 'SUITING')");
    // A has kind 0 and LONE has neither group nor make; both have to be listed while no filter is
    // on.
    ok("INSERT INTO mprd (id, name, id_mgrp, gyqlt, cut) VALUES (1, 'A', 1, 0, 0), (2, 'B', 1, 2, 0), (3, 'C', 2, 1, 0), "
       "(4, 'D', 1, 1, 5.5), (5, 'LONE', 0, 3, 0)");
    auto l = list<masprd>(QStringLiteral("masprd"));
    auto names = [&] {
        QStringList out;
        for (int i = 1; i <= l->rowCount(); ++i) out << l->rows()->valueAt(i, QStringLiteral("name")).toString().trimmed();
        return out.join(u',');
    };
    EXPECT_EQ(names(), QStringLiteral("A,B,C,D,LONE"));
    ASSERT_TRUE(l->chooseId(5));
    const QStringList panel = l->panelText().split(u'|');
    EXPECT_EQ(panel[0], QStringLiteral("LONE"));
    EXPECT_EQ(panel[1] + panel[2], QString());          // make and group
    EXPECT_EQ(panel[21], QStringLiteral("YARN"));
    l->groupFilter()->setChecked(true);
    l->groupLookup()->setSeleval(1);
    // Both filters hold at once: of A, B and D in group 1, kind 1 keeps A and D. The 0 stored for
    // A counts as kind 1, as in the entry screen; C has kind 1 but another group.
    l->kindFilter()->setChecked(true);
    l->kindButton(1)->setChecked(true);
    l->applyFilter();
    EXPECT_EQ(names(), QStringLiteral("A,D"));
    l->groupFilter()->setChecked(false);
    l->kindButton(2)->setChecked(true);
    l->applyFilter();
    EXPECT_EQ(names(), QStringLiteral("B"));

    // The product list workbook: a cut behind the name only where there is one.
    l->kindFilter()->setChecked(false);
    l->applyFilter();
    QString file;
    ASSERT_TRUE(l->printList(&file));
    const QStringList data = dataCells(file);
    const int head = int(data.indexOf(QStringLiteral("NAME")));
    ASSERT_GE(head, 0) << qPrintable(data.join(u'|'));
    EXPECT_EQ(data.mid(head, 4), (QStringList{"NAME", "GROUP", "PRICE ON", "PRICE"}));
    EXPECT_TRUE(data.contains(QStringLiteral("A")));
    EXPECT_TRUE(data.contains(QStringLiteral("D 5.50")));
}

TEST_F(Products, TheBulkWaterCessGivesMeterAndFoldTheMeterRateAndTheRestTheThanRate)
{
    ok("INSERT INTO mprd (id, name, priceon) VALUES (1, 'M1', 'M'), (2, 'F1', 'F'), (3, 'K1', 'K'), (4, 'P1', 'P'), (5, 'E1', '')");
    auto l = list<masprd>(QStringLiteral("masprd"));
    l->cessTick()->setChecked(true);
    EXPECT_FALSE(l->cessBox()->isHidden());
    l->cessPerThan()->setText(QStringLiteral("3.5"));
    l->cessPerMeter()->setText(QStringLiteral("0.25"));
    responder.push({msg::Answer::Yes, msg::Answer::No});
    EXPECT_FALSE(l->bulkWaterCess());
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE wcessrt <> 0"), 0);
    responder.clear();
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    ASSERT_TRUE(l->bulkWaterCess()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(responder.texts(), (QStringList{"This Process Can't Undo",
                                              "Rates will update as per value entered in price on in Product Master, Continue ",
                                              "Product master updated"}));
    // The basis is written with the rate: M for the meter and fold products, P for the rest, also
    // for the one whose price basis is empty.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(name, '=', wcessrt + 0, wcessrton) ORDER BY id) FROM mprd"),
              QStringLiteral("M1=0.25M,F1=0.25M,K1=3.50P,P1=3.50P,E1=3.50P"));

    // Without the edit right nothing changes.
    grant(ramesh, QStringLiteral("prdmas"), 5);
    // Rates go back to 0, so a write would show. The call below goes past the screen to the
    // function itself, which has to check the right on its own.
    ok("UPDATE mprd SET wcessrt = 0");
    responder.clear();
    QString why;
    EXPECT_FALSE(bulkWaterCess(QStringLiteral("mprd"), QStringLiteral("prdmas"), Decimal(1), Decimal(2), &why));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mprd WHERE wcessrt <> 0"), 0);
}

TEST_F(Products, ThePriceListsLeaveOutXGroupsAndPriceZeroAndPrintTwoUp)
{
    auto l = list<masprd>(QStringLiteral("masprd"));
    responder.clear();
    EXPECT_FALSE(l->priceListHtml());
    EXPECT_FALSE(l->priceListExcel());
    EXPECT_EQ(responder.texts(), (QStringList{"No transaction to print", "No transaction to print"}));

    // XTRA begins with X and still has to be printed, so the rule that drops X OLD can't rest on
    // the first letter alone.
    ok("INSERT INTO mgrp (id, name) VALUES (1, 'COTTON'), (2, 'X OLD'), (3, 'XTRA')");
    // Three products must drop out, each for its own reason: ZERO has no price, GONE is in X OLD
    // and NOGROUP has no group. The ampersand in A & B tests the escaping in the page.
    ok("INSERT INTO mprd (id, name, id_mgrp, price, cut, priceon) VALUES (1, 'A & B', 1, 10, 5.5, 'M'), (2, 'ZERO', 1, 0, 0, 'P'), "
       "(3, 'GONE', 2, 20, 0, 'P'), (4, 'C', 1, 30, 0, 'P'), (5, 'E', 3, 40, 0, 'K'), (6, 'NOGROUP', 0, 50, 0, 'P')");
    QString html;
    ASSERT_TRUE(l->priceListHtml(&html));
    EXPECT_TRUE(html.contains(QStringLiteral("/excel/")));
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>\r")));
    EXPECT_TRUE(page.contains(QStringLiteral("A &amp; B")));
    EXPECT_FALSE(page.contains(QStringLiteral("A & B")));
    EXPECT_TRUE(page.contains(QStringLiteral("Price List")));
    // The page ends its lines with a carriage return alone, so a line feed anywhere in it fails
    // too.
    for (const char* gone : {"ZERO", "GONE", "NOGROUP", "\n"}) EXPECT_FALSE(page.contains(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(responder.opened().contains(html));

    QString file;
    ASSERT_TRUE(l->priceListExcel(&file));
    QStringList styles, merges;
    const QStringList data = dataCells(file, &styles, &merges);
    // This finds the P.PER that closes the left half of the headings. Four headings of the right
    // half follow, so the body starts at head + 5.
    const int head = int(data.indexOf(QStringLiteral("P.PER")));
    ASSERT_GE(head, 0) << qPrintable(data.join(u'|'));
    // COTTON: A & B and C on one line; XTRA: E alone, its right half empty.
    const QStringList body = data.mid(head + 5);
    // Each group takes one heading cell, and each printed line eight cells, four a product: 1 + 8
    // for COTTON and 1 + 8 for XTRA.
    ASSERT_EQ(body.size(), 1 + 8 + 1 + 8) << qPrintable(body.join(u'|'));
    EXPECT_EQ(body[0], QStringLiteral("COTTON"));
    EXPECT_EQ(styles[head + 5], QStringLiteral("Lgr-Str_Head1"));
    // MergeAcross counts the cells added to the first one, so 7 spans all eight columns.
    EXPECT_EQ(merges[head + 5], QStringLiteral("7"));
    EXPECT_EQ(body[1], QStringLiteral("A & B"));
    EXPECT_EQ(styles[head + 6], QStringLiteral("Lgr-Str_Cell4"));
    EXPECT_EQ(styles[head + 7], QStringLiteral("Lgr-No_Cell4"));
    EXPECT_EQ(body[5], QStringLiteral("C"));
    EXPECT_EQ(body[9], QStringLiteral("XTRA"));
    EXPECT_EQ(body[10], QStringLiteral("E"));
    EXPECT_EQ(body.mid(14).join(QString()), QString());
}
