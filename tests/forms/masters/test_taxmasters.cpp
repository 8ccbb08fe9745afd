// Tax categories and entry taxes: the six tax types, the mark, the accounts a category keeps,
// the columns every save writes; the entry-tax list, its link counts and its blank name.
#include "delmrgscreen.h"
#include "dropdownlst.h"
#include "lookups.h"
#include "masterfixture.h"
#include "modal.h"
#include "mastax.h"
#include "resultset.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the tax category and entry tax screens against database tables and compares three things:
// the messages shown, the state of the boxes and the rows stored. SetUp gives every test emptied
// tables and the same seven accounts, whose ids the tests use as plain numbers. Screens come from
// entry() or list(). An answer has to be pushed to the responder before the call that asks for it,
// and the responder keeps its messages until cleared, so a test clears it between steps to compare
// just the newest ones.
class TaxMasters : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        // The tests count whole tables and rely on fixed ids, so rows left by an earlier test
        // would break them. The last three tables hold the rows that link to an entry tax.
        for (const char* t : {"mas", "mstcat", "metax", "tpurh", "toprh", "tprjh"})
            ok(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Accounts of each kind the lookups offer: 0 and 1 ("Other") for VAT, 91 to 93 for GST.
        ok(QStringLiteral("INSERT INTO mas (id, name, atype) VALUES (1, 'SALES GST', 2), (2, 'VAT PAYABLE', 0), "
                          "(3, 'VAT OTHER', 1), (4, 'SGST OUT', 91), (5, 'CGST OUT', 92), (6, 'IGST OUT', 93), "
                          "(7, 'PURCHASE GST', 2)"));
    }
    // Joins several columns into one string, so a single comparison checks them all. CONCAT_WS
    // skips NULL, so a NULL column shortens the result instead of leaving an empty place: an
    // expected "0|0" also proves that zeros were stored. The name is quoted by sqlq, but cols goes
    // into the statement as it stands. Both are filled in by one arg() call, so a percent sign in
    // a name such as "GST 5%" is not taken for a place marker.
    QString row(const QString& name, const QString& cols)
    {
        return text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM mstcat WHERE name = %2").arg(cols, sqlq(name)));
    }
};

// Reads the offered names from the result set behind the box, found through its ialias, and not
// from the widget. Without a result set the list is empty, which fails the comparison instead of
// crashing the test.
QStringList lookupNames(dropdownlst* d)
{
    QStringList n;
    // Rows are numbered from 1, so the loop includes rowCount() itself.
    if (ResultSet* r = rs(d->ialias))
        for (int i = 1; i <= r->rowCount(); ++i) n << r->valueAt(i, QStringLiteral("name")).toString().trimmed();
    return n;
}

TEST_F(TaxMasters, TypesDecideRatesAndVatAccount)
{
    auto e = entry<mastaxadd>(QStringLiteral("mastaxadd"), true);
    // Has to stop the test here, since the next lines use the pointer.
    ASSERT_TRUE(e);
    QLineEdit* rate = box(e.get(), QStringLiteral("txtstrate"));
    QLineEdit* cess = box(e.get(), QStringLiteral("txtscst"));
    dropdownlst* vat = e->account(QStringLiteral("id_mast"));
    // A new category.
    EXPECT_EQ(e->typeBox()->currentText(), QStringLiteral("GST TAXABLE"));
    // The type is open while adding; EditKeepsTheTypeAndWritesCstAgain sees the same box closed.
    EXPECT_TRUE(e->typeBox()->isEnabled());
    EXPECT_FALSE(vat->isEnabled());
    EXPECT_TRUE(rate->isEnabled());
    EXPECT_TRUE(cess->isEnabled());
    EXPECT_EQ(e->markBox()->text(), QStringLiteral("P"));
    // "Other" accounts are offered for VAT.
    EXPECT_EQ(lookupNames(vat), (QStringList{QStringLiteral("VAT OTHER"), QStringLiteral("VAT PAYABLE")}));
    // Of the three GST accounts, just the one with atype 91 is offered here.
    EXPECT_EQ(lookupNames(e->account(QStringLiteral("id_massgst"))), QStringList{QStringLiteral("SGST OUT")});

    // vatOpen tells whether the VAT account box is enabled, not whether its account is stored: VAT
    // TAX FREE and VAT TAX PAID leave the box open, yet their rows hold 0 for id_mast.
    struct Case {
        const char* type;
        bool rates;
        bool vatOpen;
        const char* stored;     // strate|scst|ftype|id_mast|cst|cstlst|id_maso|id_masc
    } cases[] = {
        {"VAT TAXABLE", true, true, "12.50|1.00|T|3|0.00|L|0|0"},
        {"VAT TAX FREE", false, true, "0.00|0.00|F|0|0.00|L|0|0"},
        {"VAT TAX PAID", false, true, "0.00|0.00|P|0|0.00|L|0|0"},
        {"GST EXEMPTED", false, false, "0.00|0.00|A|0|0.00|L|0|0"},
        {"GST COMPOSITION", false, false, "0.00|0.00|B|0|0.00|L|0|0"},
        {"GST TAXABLE", true, false, "12.50|1.00|C|0|0.00|L|0|0"},
    };
    // One screen makes all six saves. Every pass enters the same rates and accounts under VAT
    // TAXABLE, then switches to the type under test, so a difference in the stored row comes from
    // that switch and not from the pass before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int i = e->typeBox()->findText(QString::fromLatin1(c.type));
        // findText gives -1 for a text the box does not hold; stopping here keeps that index out
        // of chooseType.
        ASSERT_GE(i, 0);
        // The rates typed before the type: a closed type zeroes them.
        e->chooseType(taxTypeIndex(QStringLiteral("T")));
        // Typed while VAT TAXABLE has the rates open, because the type of the previous pass may
        // have closed them.
        rate->setText(QStringLiteral("12.50"));
        cess->setText(QStringLiteral("1"));
        vat->setSeleval(3);
        // The GST accounts as the clerk chose them: a new category proposes none.
        for (const auto& [col, id] : {std::pair{"id_massgst", 4}, std::pair{"id_mascgst", 5}, std::pair{"id_masigst", 6}})
            e->account(QLatin1String(col))->setSeleval(id);
        // For GST EXEMPTED the rates 12.50 and 1 and the VAT account 3 are in place before this
        // call, and the row saved below reads 0.00, 0.00, A and 0. For VAT TAXABLE the type does
        // not change and all three values must survive.
        e->chooseType(i);
        EXPECT_EQ(rate->isEnabled(), c.rates);
        EXPECT_EQ(cess->isEnabled(), c.rates);
        EXPECT_EQ(vat->isEnabled(), c.vatOpen);
        box(e.get(), QStringLiteral("txtname"))->setText(QString::fromLatin1(c.type));
        ASSERT_TRUE(e->save());
        EXPECT_EQ(row(QString::fromLatin1(c.type), QStringLiteral("strate, scst, ftype, id_mast, cst, cstlst, id_maso, id_masc")),
                  QString::fromLatin1(c.stored));
    }
    // The GST accounts are saved whatever the type; the columns no screen sets stay empty.
    EXPECT_EQ(row(QStringLiteral("VAT TAX FREE"), QStringLiteral("id_massgst, id_mascgst, id_masigst, pursal, id_uadd")),
              QStringLiteral("4|5|6|P|") + ramesh);
    // Zero and the empty string are compared by value, so a column left NULL would drop its row
    // from the count. Six means that all the rows saved in the loop match.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mstcat WHERE tamt = 0 AND tstamt = 0 AND remark = '' AND sgstam = 0")), 6);
}

// The row starts with cst 2 and cstlst C, values that differ from what a save writes. Saving it
// untouched must turn them into 0.00 and L while the type and the accounts 2 and 7 stay.
TEST_F(TaxMasters, EditKeepsTheTypeAndWritesCstAgain)
{
    ok(QStringLiteral("INSERT INTO mstcat (name, ftype, pursal, strate, cst, cstlst, id_mast, id_masp) "
                      "VALUES ('OLD VAT', 'T', 'S', 4, 2, 'C', 2, 7)"));
    const qint64 id = idOf(QStringLiteral("mstcat"), QStringLiteral("OLD VAT"));
    auto e = entry<mastaxadd>(QStringLiteral("mastaxadd"), false, id);
    EXPECT_EQ(e->typeBox()->currentText(), QStringLiteral("VAT TAXABLE"));
    EXPECT_FALSE(e->typeBox()->isEnabled());
    EXPECT_EQ(e->markBox()->text(), QStringLiteral("S"));
    EXPECT_EQ(box(e.get(), QStringLiteral("txtstrate"))->text(), QStringLiteral("4.00"));
    EXPECT_EQ(lookupId(e->account(QStringLiteral("id_mast"))), 2);
    ASSERT_TRUE(e->save());
    // An edit closes the screen with Accepted, whereas an add leaves it open for the next
    // category.
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    EXPECT_EQ(row(QStringLiteral("OLD VAT"), QStringLiteral("ftype, cst, cstlst, id_mast, id_masp, id_uedit")),
              QStringLiteral("T|0.00|L|2|7|") + ramesh);
}

// A category posts only through the accounts of its side and type: none is proposed, an edit shows
// what is stored, and a box the clerk empties saves none.
TEST_F(TaxMasters, AccountsNobodyChoseStayEmpty)
{
    // One column order serves the three comparisons, so position five is always the VAT account.
    const QString cols = QStringLiteral("id_masp, id_mass, id_maspr, id_masr, id_mast");
    auto e = entry<mastaxadd>(QStringLiteral("mastaxadd"), true);
    // VAT TAXABLE opens the VAT account box, so the empty account found there is not merely that
    // of a closed box.
    e->chooseType(taxTypeIndex(QStringLiteral("T")));
    for (const char* col : {"id_masp", "id_mass", "id_maspr", "id_masr", "id_mast"}) {
        // The id and the shown text are checked apart, since a name on show without an id, or the
        // reverse, would mislead the clerk.
        EXPECT_EQ(lookupId(e->account(QLatin1String(col))), 0) << col;
        EXPECT_TRUE(e->account(QLatin1String(col))->text1()->text().isEmpty()) << col;
    }
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("NEW VAT"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(row(QStringLiteral("NEW VAT"), cols), QStringLiteral("0|0|0|0|0"));

    ok(QStringLiteral("INSERT INTO mstcat (name, ftype, pursal, id_mast, id_masp) VALUES ('OLD VAT', 'T', 'P', 2, 7)"));
    auto edit = entry<mastaxadd>(QStringLiteral("mastaxadd"), false, idOf(QStringLiteral("mstcat"), QStringLiteral("OLD VAT")));
    EXPECT_EQ(lookupId(edit->account(QStringLiteral("id_masp"))), 7);
    EXPECT_EQ(lookupId(edit->account(QStringLiteral("id_mass"))), 0);
    // Empties the VAT account, stored as 2, and leaves the purchase account alone. The saved row
    // must therefore keep 7 in first place and have 0 in the last.
    edit->account(QStringLiteral("id_mast"))->chooseNone();
    ASSERT_TRUE(edit->save());
    EXPECT_EQ(row(QStringLiteral("OLD VAT"), cols), QStringLiteral("7|0|0|0|0"));
}

// Runs one add screen through four saves: mark X is refused, S is stored, a repeated name is
// stored with a warning, and a blank name is refused.
TEST_F(TaxMasters, MarkTakesOnlyPOrSAndDuplicateOnlyWarns)
{
    auto e = entry<mastaxadd>(QStringLiteral("mastaxadd"), true);
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("GST 5%"));
    e->markBox()->setText(QStringLiteral("X"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("P=Purchase,S=Sales")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
    // The refusal must come before anything is written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mstcat")), 0);

    // Leaving the box with a wrong mark keeps the focus there.
    e->show();
    // A widget has the keyboard focus only in the active window, so without this the focus checks
    // below could not succeed.
    QApplication::setActiveWindow(e.get());
    e->markBox()->setFocus();
    QApplication::processEvents();
    responder.clear();
    box(e.get(), QStringLiteral("txtshrtname"))->setFocus();
    // Gives the event loop time to finish what leaving the box set off before the message and the
    // focus are checked.
    QTest::qWait(20);
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("P=Purchase,S=Sales")});
    EXPECT_TRUE(e->markBox()->hasFocus());

    responder.clear();
    e->markBox()->setText(QStringLiteral("S"));
    ASSERT_TRUE(e->save());
    // The screen stayed open after the save, so the name is entered again, this time with a
    // trailing blank. The mark is not set again, and the count of two rows with S below shows that
    // it outlives a save.
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("GST 5% "));
    ASSERT_TRUE(e->save());
    // The warning repeats the name as typed, trailing blank included, and the second row is stored
    // all the same.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("GST 5% Already Exists")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mstcat WHERE name = 'GST 5%' AND pursal = 'S'")), 2);
    // A blank description.
    responder.clear();
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("  "));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Blank Name Not Allowed")});
    e->hide();
}

// "For Pur/Sale" takes one letter and moves on: what is typed next lands in the next box.
TEST_F(TaxMasters, AMarkTypedMovesOnToTheNextBox)
{
    // The test types real keys and follows the focus, which needs a visible window.
    showScreens = true;
    auto e = entry<mastaxadd>(QStringLiteral("mastaxadd"), true);
    QApplication::setActiveWindow(e.get());
    e->markBox()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A new category already has P in the box; with the text selected, the key replaces it instead
    // of being added to it.
    e->markBox()->selectAll();
    QTest::keyClick(e->markBox(), 's');
    EXPECT_EQ(e->markBox()->text(), QStringLiteral("S"));
    EXPECT_FALSE(e->markBox()->hasFocus());
    // Sent to whichever widget now has the focus. Had the focus stayed on the mark, this key could
    // have changed it, so an unchanged S proves the move.
    QTest::keyClick(QApplication::focusWidget(), 'p');
    EXPECT_EQ(e->markBox()->text(), QStringLiteral("S"));
    // A wrong letter stays for the box's own refusal.
    e->markBox()->setFocus(Qt::TabFocusReason);
    e->markBox()->selectAll();
    QTest::keyClick(e->markBox(), 'x');
    EXPECT_TRUE(e->markBox()->hasFocus());
    // Puts a valid mark back so that hiding the screen does not leave the box with a wrong one.
    e->markBox()->setText(QStringLiteral("P"));
    e->hide();
}

// Tab leaves "Purchase A/c" for "Sales A/c", and the keys typed next are Sales A/c's.
TEST_F(TaxMasters, TabMovesFromOneAccountToTheNextWithTheKeys)
{
    showScreens = true;
    auto e = entry<mastaxadd>(QStringLiteral("mastaxadd"), true);
    QApplication::setActiveWindow(e.get());
    dropdownlst* purchase = e->account(QStringLiteral("id_masp"));
    dropdownlst* sales = e->account(QStringLiteral("id_mass"));
    purchase->text1()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(purchase->text1(), 'p');
    // The key goes to the text part of the box, which is where the typing happens, and has to
    // close one list and open the next.
    QTest::keyClick(purchase->text1(), Qt::Key_Tab);
    EXPECT_TRUE(sales->text1()->hasFocus());
    EXPECT_FALSE(purchase->isOpen());
    EXPECT_TRUE(sales->isOpen());
    // Goes to the focused widget rather than to the sales box by name, so the test also proves
    // where the keys land. The s finds SALES GST, id 1, while the purchase box keeps id 7 from the
    // p typed before.
    QTest::keyClick(QApplication::focusWidget(), 's');
    EXPECT_EQ(lookupId(sales), 1);
    EXPECT_EQ(lookupId(purchase), 7);
    EXPECT_EQ(purchase->text1()->text(), QStringLiteral("PURCHASE GST"));
    e->hide();
}

TEST_F(TaxMasters, ListOrdersByMarkAndShowsTheAccountsAndHandsDeleteOn)
{
    // The rows are inserted against the expected order: P comes before S, and within P the names
    // sort, so B PUR and Z PUR precede A SALE.
    ok(QStringLiteral("INSERT INTO mstcat (name, pursal, ftype, strate, id_masp, id_mass, id_massgst) VALUES "
                      "('A SALE', 'S', 'C', 5, 0, 1, 4), ('Z PUR', 'P', 'A', 0, 7, 0, 0), ('B PUR', 'P', 'C', 18, 7, 0, 0)"));
    auto l = list<mastax>(QStringLiteral("mastax"));
    ASSERT_EQ(l->rowCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        l->chooseRow(i);
        names << l->currentName();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("B PUR"), QStringLiteral("Z PUR"), QStringLiteral("A SALE")}));
    l->chooseRow(2);
    EXPECT_EQ(l->detail(QStringLiteral("txtmass"))->text(), QStringLiteral("SALES GST"));
    EXPECT_EQ(l->detail(QStringLiteral("txtmassgst"))->text(), QStringLiteral("SGST OUT"));
    // The sale has 0 for its purchase account, which shows as an empty box.
    EXPECT_EQ(l->detail(QStringLiteral("txtmasp"))->text(), QString());
    EXPECT_EQ(l->detail(QStringLiteral("txtstrate"))->text(), QStringLiteral("5.00"));
    EXPECT_EQ(l->typeBox()->currentText(), QStringLiteral("GST TAXABLE"));
    // Del hands the category to its delete-and-merge screen.
    const qint64 id = idOf(QStringLiteral("mstcat"), QStringLiteral("A SALE"));
    // Reset first, so that the id read afterwards can only have been set by deleteEntry.
    handover().id_mstcat21 = 0;
    QString merger;
    // Registered before deleteEntry, because a modal screen holds that call until it closes. The
    // callback notes which screen opened and leaves by its exit button, so no category is lost.
    zavtest::whenModal<DelMergeScreen>([&](DelMergeScreen* d) {
        merger = d->objectName();
        d->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    });
    l->deleteEntry();
    EXPECT_EQ(handover().id_mstcat21.toLongLong(), id);
    EXPECT_EQ(merger, QStringLiteral("mastax_delmrg"));
    EXPECT_EQ(l->rowCount(), 3);
}

// ---- Entry taxes ------------------------------------------------------------------------------

TEST_F(TaxMasters, EntryTaxListDeleteAndSave)
{
    // ET GONE points at account 99, which is not in mas.
    ok(QStringLiteral("INSERT INTO metax (id, name, rate, id_mas) VALUES (1, 'ET 1', 1, 2), (2, 'ET GONE', 2, 99), (3, 'ET 3', 3, 3)"));
    ok(QStringLiteral("INSERT INTO tpurh (id_metax) VALUES (1)"));
    // Entry 1 has links in two tables, yet the refusal expected below names just the single row of
    // tpurh.
    ok(QStringLiteral("INSERT INTO tprjh (id_metax) VALUES (1), (1)"));
    ok(QStringLiteral("INSERT INTO toprh (id_metax) VALUES (3), (3)"));
    auto l = list(QStringLiteral("masetax"));
    // The one whose account is gone is not listed.
    EXPECT_EQ(l->rowCount(), 2);
    // A failed choice leaves the current row where it was, so the next check reads the account of
    // ET 1.
    EXPECT_FALSE(l->chooseId(2));
    EXPECT_EQ(l->currentValue(QStringLiteral("acname")).toString().trimmed(), QStringLiteral("VAT PAYABLE"));
    struct Case {
        qint64 id;
        const char* stopped;
    } cases[] = {{1, "This Entry Link with 1 Grey Purchase"}, {3, "This Entry Link with 2 Others Purchase"}};
    for (const Case& c : cases) {
        responder.clear();
        ASSERT_TRUE(l->chooseId(c.id));
        responder.push(msg::Answer::Yes);
        l->deleteEntry();
        // The first message is the question answered with Yes and the second is the refusal. The
        // size is asserted because the next line reads index 1.
        ASSERT_EQ(responder.shown().size(), 2);
        EXPECT_EQ(responder.shown()[1].text, QString::fromLatin1(c.stopped));
    }
    // With its two links gone, entry 3 can be deleted by the same steps that were refused above.
    ok(QStringLiteral("DELETE FROM toprh"));
    responder.clear();
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(l->chooseId(3));
    l->deleteEntry();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM metax WHERE id = 3")), 0);

    // Add hands over -1.
    handover().code21 = 0;
    // Closes the add screen as soon as it opens; otherwise addEntry would wait for it.
    zavtest::whenModal<QDialog>([](QDialog* d) { d->reject(); });
    l->addEntry();
    EXPECT_EQ(handover().code21.toInt(), -1);

    responder.clear();
    auto e = entry<masetaxadd>(QStringLiteral("masetaxadd"), true);
    EXPECT_FALSE(e->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Add/Edit Entry Tax Master"));
    // Both the name and the account are missing here, and the name is reported first.
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Blank name not allowed")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    responder.clear();
    box(e.get(), QStringLiteral("txtname"))->setText(QStringLiteral("ET 1"));
    box(e.get(), QStringLiteral("txtrate"))->setText(QStringLiteral("2.5"));
    // Opened afresh, the account is none until chosen, and the save asks for it.
    EXPECT_EQ(lookupId(e->accountBox()), 0);
    EXPECT_FALSE(e->save());
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Select Tax A/c")});
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    // ET 1 and ET GONE are left after the delete, so the refused save added nothing. The typed
    // name also stays, which spares the clerk from entering it again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM metax")), 2);
    EXPECT_EQ(box(e.get(), QStringLiteral("txtname"))->text(), QStringLiteral("ET 1"));
    responder.clear();
    e->accountBox()->setSeleval(6);
    ASSERT_TRUE(e->save());
    // As with categories, a repeated name warns but does not stop the save.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("ET 1 Already Exists")});
    // Two rows are now called ET 1, so the highest id picks the new one: 2.5 is stored as 2.500
    // with account 6, where the old row has rate 1 and account 2.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', rate, id_mas) FROM metax WHERE name = 'ET 1' ORDER BY id DESC LIMIT 1")),
              QStringLiteral("2.500|6"));
    EXPECT_TRUE(box(e.get(), QStringLiteral("txtname"))->text().isEmpty());
    // The emptied name and the result 0 show that the add left the screen open for another entry.
    EXPECT_EQ(e->result(), 0);
}

} // namespace
