// Books: the entry screen's pages and the kind rules of their saves, the book account of cash
// and bank books, the checks that stop a save, and the list with its lock of all books.
#include "bookrecord.h"
#include "dates.h"
#include "dropdownlst.h"
#include "masbook.h"
#include "masterfixture.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

constexpr int kCashPage = 0, kBankPage = 1, kSalesPage = 2, kPurchasePage = 3, kOtherPage = 4;

class Books : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        ok("DROP TRIGGER IF EXISTS mas_refuse_book");
        for (const char* t : {"mbook", "mas", "msch", "munit"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO msch (id, name, type) VALUES (1, 'BANK ACCOUNTS', 'B'), (2, 'CASH IN HAND', 'B')");
        ok("INSERT INTO mbrnch (id, name, id_under) VALUES (3, 'SURAT', 0)");
        ok("INSERT INTO munit (id, name) VALUES (4, 'UNIT ONE')");
        clearSettings();
        keepSup = ctx().utypesup;
        keepMode = ctx().cmpsoftmode;
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS mas_refuse_book");
        clearSettings();
        ctx().utypesup = keepSup;
        ctx().cmpsoftmode = keepMode;
        MasterScreens::TearDown();
    }
    std::unique_ptr<masbookadd> add(int page)
    {
        auto e = entry<masbookadd>(QStringLiteral("masbookadd"), true);
        e->pages()->setCurrentIndex(page);
        return e;
    }
    static QLineEdit* edit(masbookadd* e, int page, const char* column)
    {
        QWidget* w = e->control(page, QString::fromLatin1(column));
        EXPECT_NE(w, nullptr) << column;
        if (auto* b = qobject_cast<QLineEdit*>(w)) return b;
        return w ? w->findChild<QLineEdit*>() : nullptr;
    }
    static QCheckBox* tick(masbookadd* e, int page, const char* column)
    {
        return qobject_cast<QCheckBox*>(e->control(page, QString::fromLatin1(column)));
    }
    static QComboBox* choice(masbookadd* e, int page, const char* column)
    {
        return qobject_cast<QComboBox*>(e->control(page, QString::fromLatin1(column)));
    }
    static dropdownlst* lookup(masbookadd* e, int page, const char* column)
    {
        return qobject_cast<dropdownlst*>(e->control(page, QString::fromLatin1(column)));
    }
    // "col|col|..." of book `id`.
    QString row(qint64 id, const QString& cols)
    {
        return text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM mbook WHERE id = %2").arg(cols, QString::number(id)));
    }
    int keepSup = 0;
    int keepMode = 1;
};

TEST_F(Books, OtherKindsAreSortedByCaptionAndABookWithoutAKindIsAnAdjustment)
{
    auto e = add(kOtherPage);
    ResultSet* kinds = rs(QStringLiteral("booktypes"));
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->rowCount(), 46);
    EXPECT_EQ(kinds->valueAt(1, QStringLiteral("TYPE")).toString(), QStringLiteral("SHI"));
    EXPECT_EQ(kinds->valueAt(46, QStringLiteral("TYPE")).toString(), QStringLiteral("SPB"));
    ResultSet* shown = rs(QStringLiteral("booktypelst"));
    ASSERT_EQ(shown->rowCount(), 46);
    EXPECT_EQ(shown->valueAt(1, QStringLiteral("NAME")).toString(), QStringLiteral("BILL TO BILL ADJUSTMENT"));
    EXPECT_EQ(e->highlightedKind(), QStringLiteral("ADJ"));

    edit(e.get(), kOtherPage, "name")->setText(QStringLiteral("CLAIM ADJUSTMENTS"));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    const qint64 id = idOf(QStringLiteral("mbook"), QStringLiteral("CLAIM ADJUSTMENTS"));
    EXPECT_EQ(row(id, QStringLiteral("type, book, bktype, cscr, cmnl, id_mas, id_uadd")),
              QStringLiteral("O|ADJ|0|0|0|0|") + ramesh);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 0);
    e.reset();
    EXPECT_EQ(rs(QStringLiteral("booktypes")), nullptr);
}

TEST_F(Books, MainCashOwnsItsAccount)
{
    auto e = add(kCashPage);
    edit(e.get(), kCashPage, "name")->setText(QStringLiteral("MAIN CASH"));
    edit(e.get(), kCashPage, "city")->setText(QStringLiteral("SURAT"));
    lookup(e.get(), kCashPage, "id_msch")->setSeleval(2);
    lookup(e.get(), kCashPage, "id_mbrnch")->setSeleval(3);
    // The bank page's fields and the footer's posting boxes are no cash book's.
    edit(e.get(), kBankPage, "shrtnm")->setText(QStringLiteral("SBI"));
    tick(e.get(), -1, "newposting")->setChecked(true);
    tick(e.get(), -1, "nongst")->setChecked(true);
    ASSERT_TRUE(e->save());
    EXPECT_EQ(e->result(), int(QDialog::Accepted));
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'/'));

    ASSERT_EQ(count("SELECT COUNT(*) FROM mbook"), 1);
    const qint64 id = idOf(QStringLiteral("mbook"), QStringLiteral("MAIN CASH"));
    EXPECT_EQ(row(id, QStringLiteral("type, book, city, id_msch, id_mbrnch, booklock, bsliplock, shrtnm, accnum, "
                                     "filename, rtgsfile, gstin, newposting, nongst, opbal")),
              QStringLiteral("C|CAS|SURAT|2|3||||||||0|0|0.00"));
    ASSERT_EQ(count("SELECT COUNT(*) FROM mas"), 1);
    const qint64 acc = idOf(QStringLiteral("mas"), QStringLiteral("MAIN CASH"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', id_mbook, id_msch, id_asch, opbal, code, city, gstin, id_uadd) FROM mas")),
              QStringLiteral("%1|2|2|0.00||SURAT||").arg(id));
    EXPECT_EQ(row(id, QStringLiteral("id_mas")).toLongLong(), acc);
    // Left at its start, the lock is empty: the new book takes today's vouchers.
    EXPECT_TRUE(text(QStringLiteral("SELECT booklock FROM mbook")).isEmpty());
    EXPECT_FALSE(book::bookLocked(id, today()));
}

TEST_F(Books, EachKindStoresItsOwnRules)
{
    using Fill = std::function<void(masbookadd*)>;
    struct Case {
        const char* what;
        int page;
        Fill fill;
        const char* cols;
        const char* stored;
    } cases[] = {
        {"reverse charge", kPurchasePage,
         [](masbookadd* e) {
             choice(e, kPurchasePage, "bktype")->setCurrentIndex(0);
             tick(e, kPurchasePage, "gstrev")->setChecked(true);
         },
         "book, bktype, gstbook, gstrev, cscr, compsale", "PUR|3|1|1|1|0"},
        {"finished goods only for grey", kPurchasePage,
         [](masbookadd* e) {
             choice(e, kPurchasePage, "bktype")->setCurrentIndex(0);
             tick(e, kPurchasePage, "finpur")->setChecked(true);
             choice(e, kPurchasePage, "bktype")->setCurrentIndex(1);
         },
         "bktype, finpur", "2|0"},
        {"grey keeps finished goods", kPurchasePage,
         [](masbookadd* e) { tick(e, kPurchasePage, "finpur")->setChecked(true); }, "bktype, finpur, siptype", "1|1|1"},
        {"PJR", kOtherPage,
         [](masbookadd* e) {
             e->chooseKind(QStringLiteral("PJR"));
             choice(e, kOtherPage, "pjrtype")->setCurrentIndex(1);
         },
         "book, bktype", "PJR|2"},
        {"PCR", kOtherPage,
         [](masbookadd* e) {
             e->chooseKind(QStringLiteral("PCR"));
             choice(e, kOtherPage, "bktype")->setCurrentIndex(3);
         },
         "book, bktype", "PCR|4"},
        {"SCR", kOtherPage,
         [](masbookadd* e) {
             e->chooseKind(QStringLiteral("SCR"));
             choice(e, kOtherPage, "bktype")->setCurrentIndex(4);
         },
         "book, bktype", "SCR|5"},
        {"PDR", kOtherPage,
         [](masbookadd* e) {
             e->chooseKind(QStringLiteral("PDR"));
             choice(e, kOtherPage, "bktype")->setCurrentIndex(2);
             choice(e, kOtherPage, "siptype")->setCurrentIndex(1);
         },
         "book, bktype, siptype", "PDR|0|2"},
        {"SCD", kOtherPage,
         [](masbookadd* e) {
             e->chooseKind(QStringLiteral("SCD"));
             choice(e, kOtherPage, "bktype")->setCurrentIndex(2);
         },
         "book, bktype", "SCD|0"},
        {"other code", kOtherPage,
         [](masbookadd* e) {
             e->chooseKind(QStringLiteral("PGU"));
             choice(e, kOtherPage, "invtype")->setCurrentIndex(1);
         },
         "book, bktype, invtype, newposting", "PGU|0|2|1"},
        {"sales print styles", kSalesPage,
         [](masbookadd* e) {
             choice(e, kSalesPage, "invtype")->setCurrentIndex(1);
             choice(e, kSalesPage, "rof")->setCurrentIndex(1);
             choice(e, kSalesPage, "bktype")->setCurrentIndex(2);
             edit(e, kSalesPage, "itemlmt")->setText(QStringLiteral("25"));
             edit(e, kSalesPage, "series")->setText(QStringLiteral("GT/"));
         },
         "book, invtype, rof, bktype, itemlmt, siptype, tpttype, series, cscr, id_mas, newposting",
         "SLI|2|0|3|25|1|0|GT/|1|0|1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.clear();
        auto e = add(c.page);
        const QString name = QStringLiteral("BOOK %1").arg(++n);
        edit(e.get(), c.page, "name")->setText(name);
        tick(e.get(), -1, "newposting")->setChecked(true);
        c.fill(e.get());
        ASSERT_TRUE(e->save()) << qPrintable(responder.texts().join(u'/'));
        EXPECT_EQ(row(idOf(QStringLiteral("mbook"), name), QString::fromLatin1(c.cols)), QString::fromLatin1(c.stored));
    }
    // The finished-goods box follows the purchase kind.
    auto e = add(kPurchasePage);
    choice(e.get(), kPurchasePage, "bktype")->setCurrentIndex(2);
    EXPECT_FALSE(tick(e.get(), kPurchasePage, "finpur")->isEnabled());
    choice(e.get(), kPurchasePage, "bktype")->setCurrentIndex(0);
    EXPECT_TRUE(tick(e.get(), kPurchasePage, "finpur")->isEnabled());
    // The other-book fields shown follow the highlighted kind.
    e->chooseKind(QStringLiteral("PJR"));
    EXPECT_FALSE(choice(e.get(), kOtherPage, "pjrtype")->isHidden());
    EXPECT_TRUE(choice(e.get(), kOtherPage, "bktype")->isHidden());
    e->chooseKind(QStringLiteral("SCD"));
    EXPECT_TRUE(choice(e.get(), kOtherPage, "pjrtype")->isHidden());
    EXPECT_FALSE(choice(e.get(), kOtherPage, "siptype")->isHidden());
}

TEST_F(Books, BankAccountFollowsTheBookAndIsMadeAgainWhenGone)
{
    auto e = add(kBankPage);
    edit(e.get(), kBankPage, "name")->setText(QStringLiteral("SBI CURRENT"));
    edit(e.get(), kBankPage, "city")->setText(QStringLiteral("SURAT"));
    edit(e.get(), kBankPage, "gstin")->setText(QStringLiteral("24ABCDE9999F1Z2"));
    edit(e.get(), kBankPage, "accnum")->setText(QStringLiteral("30012345678"));
    edit(e.get(), kBankPage, "shrtnm")->setText(QStringLiteral("SBI"));
    edit(e.get(), kBankPage, "rtgsfile")->setText(QStringLiteral("layouts/rtgs sbi.json"));
    lookup(e.get(), kBankPage, "id_msch")->setSeleval(1);
    ASSERT_TRUE(e->save());
    const qint64 id = idOf(QStringLiteral("mbook"), QStringLiteral("SBI CURRENT"));
    EXPECT_EQ(row(id, QStringLiteral("type, book, shrtnm, accnum, gstin, rtgsfile, bsliplock")),
              QStringLiteral("B|BNK|SBI|30012345678|24ABCDE9999F1Z2|layouts/rtgs sbi.json|") + dtos(today()));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, gstin, id_msch, id_asch, city) FROM mas"),
              QStringLiteral("SBI CURRENT|24ABCDE9999F1Z2|1|1|SURAT"));
    ok(QStringLiteral("INSERT INTO mbook (type, book, name) VALUES ('S', 'SLI', 'SALES A')"));

    // A rename (to another book's name: an edit has no duplicate check) renames and moves the
    // account; the RTGS path left alone stays.
    auto ed = entry<masbookadd>(QStringLiteral("masbookadd"), false, id);
    EXPECT_EQ(ed->pages()->currentIndex(), kBankPage);
    EXPECT_FALSE(ed->pages()->isTabEnabled(kCashPage));
    EXPECT_EQ(edit(ed.get(), kBankPage, "rtgsfile")->text(), QStringLiteral("layouts/rtgs sbi.json"));
    edit(ed.get(), kBankPage, "name")->setText(QStringLiteral("SALES A"));
    edit(ed.get(), kBankPage, "city")->setText(QStringLiteral("VAPI"));
    lookup(ed.get(), kBankPage, "id_msch")->setSeleval(2);
    ASSERT_TRUE(ed->save());
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'/'));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, id_msch, city, id_mbook) FROM mas"), QStringLiteral("SALES A|2|VAPI|%1").arg(id));
    EXPECT_EQ(row(id, QStringLiteral("name, rtgsfile, id_uedit, uedittime <> ''")), QStringLiteral("SALES A|layouts/rtgs sbi.json|%1|1").arg(ramesh));

    // The account removed: the next save makes it again, with the book's opening balance.
    ok("DELETE FROM mas");
    ok(QStringLiteral("UPDATE mbook SET opbal = 1500 WHERE id = %1").arg(id));
    auto again = entry<masbookadd>(QStringLiteral("masbookadd"), false, id);
    ASSERT_TRUE(again->save());
    ASSERT_EQ(count("SELECT COUNT(*) FROM mas"), 1);
    EXPECT_EQ(text("SELECT CONCAT_WS('|', name, opbal, id_mbook) FROM mas"), QStringLiteral("SALES A|1500.00|%1").arg(id));
    EXPECT_EQ(row(id, QStringLiteral("id_mas")).toLongLong(), db()->scalar("SELECT id FROM mas").toLongLong());
}

TEST_F(Books, RefusalsWriteNothing)
{
    ok("INSERT INTO mbook (type, book, name) VALUES ('S', 'SLI', 'SALES A')");
    auto expectOnly = [this](const QString& text, const QString& title) {
        ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'/'));
        EXPECT_EQ(responder.shown()[0].text, text);
        EXPECT_EQ(responder.shown()[0].title, title);
        EXPECT_EQ(count("SELECT COUNT(*) FROM mbook"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 0);
        responder.clear();
    };
    {
        auto e = add(kCashPage);
        edit(e.get(), kCashPage, "name")->setText(QStringLiteral("   "));
        EXPECT_FALSE(e->save());
        expectOnly(QStringLiteral("Blank Book name not allowed"), QStringLiteral("ZAV:Error"));
    }
    for (int page : {kCashPage, kBankPage, kSalesPage, kPurchasePage, kOtherPage}) {
        SCOPED_TRACE(page);
        auto e = add(page);
        edit(e.get(), page, "name")->setText(QStringLiteral("SALES A "));
        EXPECT_FALSE(e->save());
        EXPECT_EQ(e->result(), 0);
        expectOnly(QStringLiteral("SALES A Already Exists, Duplicate Entry Not Aceptable"), QStringLiteral("Duplicate Entry"));
    }
    {
        auto e = add(kBankPage);
        edit(e.get(), kBankPage, "name")->setText(QStringLiteral("HDFC"));
        edit(e.get(), kBankPage, "gstin")->setText(QStringLiteral("24ABCDE9999F1Z3"));
        EXPECT_FALSE(e->save());
        expectOnly(QStringLiteral("OFFLINE VALIDATION: Error in GSTIN"), QStringLiteral("ZAV:Error"));
    }
    setSetting(QStringLiteral("COSTCENTER"), SettingValue::yesNo(true));
    {
        auto e = add(kSalesPage);
        EXPECT_FALSE(lookup(e.get(), kSalesPage, "id_mas")->isHidden());
        edit(e.get(), kSalesPage, "name")->setText(QStringLiteral("UNIT SALES"));
        EXPECT_FALSE(e->save());
        expectOnly(QStringLiteral("Please Select A Unit"), QStringLiteral("ZAV:Error"));
        // With a unit the sales book keeps it in id_mas, and owns no account.
        lookup(e.get(), kSalesPage, "id_mas")->setSeleval(4);
        ASSERT_TRUE(e->save());
        EXPECT_EQ(row(idOf(QStringLiteral("mbook"), QStringLiteral("UNIT SALES")), QStringLiteral("id_mas")), QStringLiteral("4"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 0);
    }
}

TEST_F(Books, RefusedBookAccountLeavesNoBookAndKeepsTheFields)
{
    ok("CREATE TRIGGER mas_refuse_book BEFORE INSERT ON mas FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'accounts are closed'");
    auto e = add(kBankPage);
    edit(e.get(), kBankPage, "name")->setText(QStringLiteral("HDFC BANK"));
    edit(e.get(), kBankPage, "accnum")->setText(QStringLiteral("501002"));
    EXPECT_FALSE(e->save());
    EXPECT_EQ(e->result(), 0);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    EXPECT_TRUE(responder.shown()[0].text.contains(QStringLiteral("accounts are closed")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mbook"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 0);
    EXPECT_EQ(edit(e.get(), kBankPage, "name")->text(), QStringLiteral("HDFC BANK"));
    EXPECT_EQ(edit(e.get(), kBankPage, "accnum")->text(), QStringLiteral("501002"));
}

TEST_F(Books, OtherBookEditChangesItsCodeAndJournalEditWritesOnlyTheAudit)
{
    ok("INSERT INTO mbook (id, type, book, name, bktype, siptype, sipfilenm) VALUES "
       "(20, 'O', 'PCR', 'DEBIT NOTES', 4, 2, 'layouts/dn.xlsx'), (21, 'J', 'J01', 'JOURNAL', 0, 0, '')");
    auto e = entry<masbookadd>(QStringLiteral("masbookadd"), false, 20);
    EXPECT_EQ(e->pages()->currentIndex(), kOtherPage);
    EXPECT_EQ(e->highlightedKind(), QStringLiteral("PCR"));
    EXPECT_EQ(choice(e.get(), kOtherPage, "bktype")->currentData().toInt(), 4);
    EXPECT_EQ(choice(e.get(), kOtherPage, "siptype")->currentData().toInt(), 2);
    ASSERT_TRUE(e->chooseKind(QStringLiteral("SCR")));
    ASSERT_TRUE(e->save());
    EXPECT_EQ(row(20, QStringLiteral("type, book, bktype, siptype, sipfilenm")), QStringLiteral("O|SCR|4|2|layouts/dn.xlsx"));

    auto j = entry<masbookadd>(QStringLiteral("masbookadd"), false, 21);
    EXPECT_TRUE(edit(j.get(), kCashPage, "name")->text().isEmpty());
    EXPECT_FALSE(j->save());
    EXPECT_EQ(responder.texts().value(0), QStringLiteral("Blank Book name not allowed"));
    edit(j.get(), j->pages()->currentIndex(), "name")->setText(QStringLiteral("RENAMED"));
    ASSERT_TRUE(j->save());
    EXPECT_EQ(row(21, QStringLiteral("type, book, name, id_uedit")), QStringLiteral("J|J01|JOURNAL|") + ramesh);
}

// ---- The list -----------------------------------------------------------------------------------

TEST_F(Books, ListGroupsTheKindsAndLocksEveryBook)
{
    ok("INSERT INTO mbook (id, type, book, name, booklock) VALUES (1, 'S', 'SLI', 'SALES A', '20240630'), "
       "(2, 'C', 'CAS', 'MAIN CASH', ''), (3, 'B', 'BNK', 'SBI', '20240101'), (4, 'P', 'PUR', 'GREY PURCHASE', ''), "
       "(5, 'O', 'PCR', 'DEBIT NOTES', ''), (6, 'J', 'J01', 'JOURNAL', '')");
    ctx().utypesup = 0;
    auto plain = list<masbook>(QStringLiteral("masbook"));
    EXPECT_EQ(plain->lockPanel(), nullptr);
    plain.reset();

    ctx().utypesup = 1;
    auto l = list<masbook>(QStringLiteral("masbook"));
    ResultSet* r = l->rows();
    ASSERT_EQ(r->rowCount(), 6);
    QStringList shown;
    for (int i = 1; i <= r->rowCount(); ++i)
        shown << QStringLiteral("%1:%2:%3").arg(r->valueAt(i, QStringLiteral("name")).toString().trimmed(),
                                              r->valueAt(i, QStringLiteral("btype")).toString(),
                                              r->valueAt(i, QStringLiteral("lockdate")).toString());
    // No lock shows only the separators.
    EXPECT_EQ(shown, (QStringList{"SBI:BANK:01/01/2024", "MAIN CASH:CASH://", "DEBIT NOTES:OTHERS://", "JOURNAL:OTHERS://",
                                  "GREY PURCHASE:PURCHASE://", "SALES A:SALES:30/06/2024"}));

    ASSERT_NE(l->lockPanel(), nullptr);
    EXPECT_EQ(l->lockDate()->value().toDate(), today());
    l->lockDate()->setValue(QDate(2025, 3, 31));
    responder.push(msg::Answer::No);
    l->lockBooks();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("This Process Update All books and Can't Undo"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Alert"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mbook WHERE booklock = '20250331'"), 0);
    responder.push(msg::Answer::Yes);
    l->lockBooks();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mbook WHERE booklock = '20250331'"), 6);
    EXPECT_EQ(l->rows()->valueAt(4, QStringLiteral("lockdate")).toString(), QStringLiteral("31/03/2025"));
    l->lockDate()->setValue(QDate());
    responder.push(msg::Answer::Yes);
    l->lockBooks();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mbook WHERE booklock = ''"), 6);

    // Del hands the book to its delete-and-merge screen in both of its values.
    static qint64 handed[2];
    handed[0] = handed[1] = 0;
    registerScreen(QStringLiteral("forms\\masters\\masbook_delmrg"), [] {
        handed[0] = handover().id21.toLongLong();
        handed[1] = handover().id_mbook21.toLongLong();
        return std::unique_ptr<QDialog>();
    });
    ASSERT_TRUE(l->chooseId(5));
    l->deleteEntry();
    EXPECT_EQ(handed[0], 5);
    EXPECT_EQ(handed[1], 5);
}

TEST_F(Books, GeneralTradingModeOpensItsOwnEntryScreen)
{
    ok("INSERT INTO mbook (id, type, book, name) VALUES (1, 'S', 'SLI', 'SALES A')");
    auto l = list<masbook>(QStringLiteral("masbook"));
    for (int mode : {1, 2}) {
        ctx().cmpsoftmode = mode;
        for (bool add : {true, false}) {
            QString opened;
            zavtest::whenModal<QDialog>([&opened](QDialog* d) {
                opened = d->objectName() + (qobject_cast<masbookadd_gen*>(d) ? QStringLiteral("+gen") : QString());
                d->reject();
            });
            if (add) l->addEntry();
            else l->editEntry();
            EXPECT_EQ(opened, mode == 2 ? QStringLiteral("masbookadd_gen+gen") : QStringLiteral("masbookadd")) << mode << add;
            EXPECT_EQ(handover().code21.toLongLong(), add ? 0 : 1);
        }
    }
}

TEST_F(Books, EnterOnALookupMovesToTheFieldAfterIt)
{
    setSetting(QStringLiteral("COSTCENTER"), SettingValue::yesNo(true));
    auto e = add(kCashPage);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    e->activateWindow();
    struct Case {
        int page;
        const char* from;
        const char* to;
    } cases[] = {{kCashPage, "id_msch", "lstid_mbrnch_c"}, {kBankPage, "id_msch", "lstid_mbrnch_b"}, {kSalesPage, "id_mas", "cmdsave"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        e->pages()->setCurrentIndex(c.page);
        dropdownlst* from = lookup(e.get(), c.page, c.from);
        from->text1()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from->text1(), Qt::Key_Return);
        QWidget* target = e->findChild<QWidget*>(QString::fromLatin1(c.to));
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([target] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == target || target->isAncestorOf(f));
        }, 2000));
    }
}

// ---- On screen (with ZAV_SCREENSHOT_DIR set, saved as pictures) -------------------------------

TEST_F(Books, SalesPageAndBookListOnScreen)
{
    ok("INSERT INTO mbook (type, book, name, booklock) VALUES ('S', 'SLI', 'SALES A', '20240630'), "
       "('C', 'CAS', 'MAIN CASH', ''), ('B', 'BNK', 'STATE BANK OF INDIA', '20240101'), "
       "('P', 'PUR', 'GREY PURCHASE', ''), ('O', 'PCR', 'DEBIT NOTES', ''), ('J', 'J01', 'JOURNAL', '')");
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    ctx().utypesup = 1;
    auto e = add(kSalesPage);
    e->resize(1180, 720);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e.get()));
    e->pages()->setCurrentIndex(kSalesPage);
    edit(e.get(), kSalesPage, "name")->setText(QStringLiteral("SALES GST"));
    edit(e.get(), kSalesPage, "series")->setText(QStringLiteral("GT/"));
    EXPECT_TRUE(lookup(e.get(), kSalesPage, "id_mas")->isHidden());
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(e->grab().save(dir + QStringLiteral("/book-entry-sales.png")));
        e->pages()->setCurrentIndex(kBankPage);
        QTest::qWait(200);
        EXPECT_TRUE(e->grab().save(dir + QStringLiteral("/book-entry-bank.png")));
    }
    e->close();

    auto l = list<masbook>(QStringLiteral("masbook"));
    l->resize(1000, 560);
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    EXPECT_EQ(l->rowCount(), 6);
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(l->grab().save(dir + QStringLiteral("/book-list.png")));
    }
}

} // namespace
