// Markas: the entry's start, its warnings and letter checks, the quality kept for a marka in
// use, the list's orders and filter, and the bulk water cess over every marka.
#include "delmrgscreen.h"
#include "dropdownlst.h"
#include "masmarka.h"
#include "masterfixture.h"
#include "modal.h"
#include "screens.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Every test starts from emptied tables and the same two qualities, so the numbers 1 and 2 in the
// tests mean POPLIN and CAMBRIC. The helpers wrap the base fixture, so that a test can open an
// entry, reach a box by its plain name and read a list's order.
class Markas : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        showScreens = true;
        // A table name can't be a bound value, so it is put into the statement text. The names are
        // literals from this loop.
        for (const char* t : {"mmarka", "mprd", "tslsl", "tjboml", "mstamp"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mprd (id, name) VALUES (1, 'POPLIN'), (2, 'CAMBRIC')");
    }
    std::unique_ptr<masmarkaadd> marka(bool add, qint64 code = 0)
    {
        return entry<masmarkaadd>(QStringLiteral("masmarkaadd"), add, code);
    }
    static QLineEdit* box(QWidget* w, const char* name) { return MasterScreens::box(w, QString::fromLatin1(name)); }
    // Reads the order by choosing each row in turn, so the last row stays chosen afterwards. A
    // test that needs a certain row must choose it after this call. An empty list gives an empty
    // string.
    QString names(masmarka* l)
    {
        QStringList out;
        for (int i = 0; i < l->rowCount(); ++i) {
            l->chooseRow(i);
            out << l->currentName();
        }
        return out.join(u',');
    }
};

} // namespace

TEST_F(Markas, TwoSavesOfOneNameStoreTwoRowsTheSecondWarned)
{
    auto e = marka(true);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Marka Master"));
    box(e.get(), "txtname")->setText(QStringLiteral("RK 101"));
    e->qualityLookup()->setSeleval(2);
    box(e.get(), "txtprice")->setText(QStringLiteral("12.5"));
    // The letters are typed in lower case here and for the basis below; the stored rows must hold
    // M and F.
    box(e.get(), "txtpriceon")->setText(QStringLiteral("m"));
    box(e.get(), "txtwcessrton")->setText(QStringLiteral("f"));
    ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_TRUE(responder.texts().isEmpty());
    // The screen starts the next marka from the one just saved.
    EXPECT_EQ(box(e.get(), "txtname")->text(), QStringLiteral("RK 101"));
    EXPECT_EQ(lookupId(e->qualityLookup()), 2);
    // Nothing is retyped before this save: the fields carried over must be enough for a full
    // second row. The duplicate name brings a message but does not stop the save.
    ASSERT_TRUE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("RK 101 Already Exists")});
    EXPECT_EQ(responder.shown().value(0).title, QStringLiteral("Duplicate Entry"));
    // Both rows must agree in every compared column. The typed 12.5 comes back as 12.5000 because
    // the column keeps four decimals, and id_uadd shows who added the row.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', name, id_mprd, price, priceon, wcessrton, id_uadd) ORDER BY id) FROM mmarka"),
              QStringLiteral("RK 101/2/12.5000/M/F/%1,RK 101/2/12.5000/M/F/%1").arg(ramesh));

    // A blank name stops the save.
    box(e.get(), "txtname")->clear();
    // Drops the duplicate warning, so the next comparison sees just the blank-name message.
    responder.clear();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Blank Name Not Allowed")});
}

TEST_F(Markas, TheLettersOfPriceOnAndWaterCessBasis)
{
    auto e = marka(true);
    struct Case {
        const char* box;
        const char* typed;
        bool ok;
    };
    // The two boxes accept different letters: K is refused for price on but accepted as a water
    // cess basis. An empty price on is refused as well.
    const Case cases[] = {{"txtpriceon", "P", true},    {"txtpriceon", "M", true},    {"txtpriceon", "K", false},
                          {"txtpriceon", "", false},    {"txtwcessrton", "F", true},  {"txtwcessrton", "K", true},
                          {"txtwcessrton", "X", false}};
    for (const Case& c : cases) {
        responder.clear();
        box(e.get(), c.box)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(e->checkLetter(box(e.get(), c.box)), c.ok) << c.box << c.typed;
        // An accepted letter expects an empty string. Since value(0) of an empty message list is
        // also an empty string, one comparison covers both outcomes and catches a message shown
        // for a good letter.
        const QString want = !c.ok ? (QLatin1String(c.box) == u"txtpriceon" ? QStringLiteral("P=PCS,M=METER")
                                                                            : QStringLiteral("P=PCS, M=METER, K=KG., F=FOLD WISE"))
                                   : QString();
        EXPECT_EQ(responder.texts().value(0), want) << c.box << c.typed;
    }
}

TEST_F(Markas, AMarkaInUseKeepsItsQualityAnUnusedOneMayChangeIt)
{
    ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'USED', 1), (2, 'FREE', 1)");
    // This one row naming marka 1 is what puts it in use. Marka 2 has no such row and serves as
    // the contrast.
    ok("INSERT INTO tjboml (euid, id_mmarka) VALUES (1, 1)");
    auto used = marka(false, 1);
    EXPECT_TRUE(used->inUse());
    EXPECT_FALSE(used->qualityLookup()->isEnabled());
    auto free = marka(false, 2);
    EXPECT_FALSE(free->inUse());
    EXPECT_TRUE(free->qualityLookup()->isEnabled());
    free->qualityLookup()->setSeleval(2);
    ASSERT_TRUE(free->save());
    // The new quality must reach the row, and id_uedit, which the insert above left out, must now
    // name the user who saved.
    EXPECT_EQ(text("SELECT CONCAT_WS('/', id_mprd, id_uedit) FROM mmarka WHERE id = 2"), QStringLiteral("2/") + ramesh);
}

TEST_F(Markas, TheListInBothOrdersWithItsQualityFilter)
{
    // D points to quality 0, which has no row in mprd, so the list must not lose a marka whose
    // quality can't be found.
    ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (1, 'B', 1), (2, 'A', 1), (3, 'C', 2), (4, 'D', 0)");
    auto l = list<masmarka>(QStringLiteral("masmarka"));
    EXPECT_EQ(names(l.get()), QStringLiteral("A,B,C,D"));
    l->chooseRow(0);
    EXPECT_EQ(l->panelText().section(u'|', 0, 1), QStringLiteral("A|POPLIN"));
    l->setQualityOrder(true);
    EXPECT_TRUE(l->orderButton(true)->isChecked());
    // A marka without a quality is listed with an empty one, first.
    EXPECT_EQ(names(l.get()), QStringLiteral("D,C,A,B"));
    // Ticking the filter and choosing the quality come first, then applyFilter makes the list
    // follow them. The quality order is still on, and within POPLIN it sorts by marka name, giving
    // A,B.
    l->qualityFilter()->setChecked(true);
    l->qualityLookup()->setSeleval(1);
    l->applyFilter();
    EXPECT_EQ(names(l.get()), QStringLiteral("A,B"));
}

TEST_F(Markas, TheBulkWaterCessReachesEveryMarkaAndLeavesTheAuditAlone)
{
    // One marka for each price on letter. The edit user X and edit time 5 are planted marks: if
    // the bulk update touched the audit columns, they would change.
    ok("INSERT INTO mmarka (id, name, id_mprd, priceon, id_uedit, uedittime) VALUES (1, 'F1', 1, 'F', 'X', '5'), "
       "(2, 'K1', 2, 'K', 'X', '5'), (3, 'M1', 2, 'M', 'X', '5'), (4, 'P1', 1, 'P', 'X', '5')");
    auto l = list<masmarka>(QStringLiteral("masmarka"));
    l->qualityFilter()->setChecked(true);
    l->qualityLookup()->setSeleval(1);
    l->applyFilter();
    // The filter leaves F1 and P1 on view. The final check still expects new rates on K1 and M1,
    // which proves that the bulk update does not follow the filter.
    ASSERT_EQ(l->rowCount(), 2);
    l->cessPanel().tick->setChecked(true);
    EXPECT_FALSE(l->cessPanel().box->isHidden());
    l->cessPanel().perThan->setText(QStringLiteral("4"));
    l->cessPanel().perMeter->setText(QStringLiteral("0.3"));
    // The process asks twice. Yes and then No must end it with false and with the rates still
    // zero.
    responder.push({msg::Answer::Yes, msg::Answer::No});
    EXPECT_FALSE(l->bulkWaterCess());
    EXPECT_EQ(responder.shown().value(1).title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mmarka WHERE wcessrt <> 0"), 0);
    responder.clear();
    responder.push({msg::Answer::Yes, msg::Answer::Yes});
    ASSERT_TRUE(l->bulkWaterCess());
    EXPECT_EQ(responder.texts(), (QStringList{"This Process Can't Undo",
                                              "Rates will update as per value entered in price on in Marka Master, Continue ",
                                              "Marka master updated"}));
    // The price on letter picks the rate and the basis. P and K take the per-than 4 with basis P;
    // M and F take the per-metre 0.3 with basis M. K1 thus reads 4.00, P, then the untouched X and
    // 5.
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT(name, '=', wcessrt + 0, wcessrton, id_uedit, uedittime) ORDER BY id) FROM mmarka"),
              QStringLiteral("F1=0.30MX5,K1=4.00PX5,M1=0.30MX5,P1=4.00PX5"));
}

TEST_F(Markas, DelOpensTheMarkaDeleteScreenAndTheTradingEntryIsOutsideTheSystem)
{
    ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (7, 'ONLY', 1)");
    auto l = list<masmarka>(QStringLiteral("masmarka"));
    // Cleared first, so that the 7 checked below can come only from deleteEntry.
    handover().id_mmarka21 = 0;
    QString opened;
    // The callback must be in place before deleteEntry, which opens the screen itself. It notes
    // the screen and its record, then leaves through the exit button without deleting.
    zavtest::whenModal<DelMergeScreen>([&](DelMergeScreen* d) {
        opened = d->objectName() + u' ' + d->shownRecord();
        d->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    });
    l->deleteEntry();
    EXPECT_EQ(opened, QStringLiteral("masmarka_trad_delmerge ONLY POPLIN"));
    EXPECT_EQ(handover().id_mmarka21.toLongLong(), 7);
    responder.clear();
    // The trading entry must be refused with a message and a false result, not ignored silently.
    EXPECT_FALSE(runScreen(QStringLiteral("forms\\masters\\masmarka_trad_add")));
    EXPECT_TRUE(responder.texts().value(0).contains(QStringLiteral("not part of this system"))) << qPrintable(responder.texts().join(u'|'));
}
