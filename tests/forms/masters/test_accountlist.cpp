// The account list: its filters and check boxes as one query, the panel, the GSTIN search, the
// copy, the duplicate list workbook, the GST details kept against a local service, and one
// account's sticker and envelope.
#include "delmrgscreen.h"
#include "dropdownlst.h"
#include "gsttools.h"
#include "http.h"
#include "httpstub.h"
#include "installcfg.h"
#include "masacc.h"
#include "masaccadd.h"
#include "masterfixture.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Schedules 3 debtors, 7 creditors and 20 expenses; account 0 and about thirty accounts.
class AccountList : public MasterScreens {
protected:
    // The base screens come up first, since the SQL below runs through them. Then the tables whose
    // ids and row counts the tests rely on are emptied and given a small fixed stock.
    void SetUp() override
    {
        MasterScreens::SetUp();
        for (const char* t : {"mas", "msch", "masgst", "maspay", "mcourier", "mstates", "marea"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger outlives the deletes above. A test that stops at a failed ASSERT leaves its
        // trigger behind, and from then on inserts into mas or masgst would be refused in later
        // tests too.
        ok("DROP TRIGGER IF EXISTS mas_refuse");
        ok("DROP TRIGGER IF EXISTS masgst_refuse");
        ok("INSERT INTO msch (id, NAME, TYPE, SCHTYPE) VALUES (3, 'DEBTORS', 'B', 1), (7, 'CREDITORS', 'A', 2), "
           "(20, 'EXPENSES', 'D', 5)");
        ok("INSERT INTO magt (id, NAME) VALUES (1, 'AGENT A')");
        ok("INSERT INTO magm (id, NAME) VALUES (1, 'GROUP A')");
        ok("INSERT INTO mtpt (id, NAME) VALUES (1, 'TPT A')");
        ok("INSERT INTO mcourier (id, NAME) VALUES (1, 'DTDC')");
        rebuildScheduleLists();
        // An account's EXPTYPE picks from this list counting from 1: EXPTYPE=2 shows "02 Reverse
        // Charge Liable" in the panel test, and an account that sets none shows plain "Other".
        ctx().exptypes = QStringList{"01 Other", "02 Reverse Charge Liable"};
        // From here GST requests go to the local stub, so a test decides the reply with stub.push
        // and counts the requests in stub.seen.
        gstServiceAt(dir.path(), stub.base());
        savedProgdir = ctx().progdir;
    }
    void TearDown() override
    {
        // The sticker test points progdir at a temporary directory of its own, which is already
        // deleted when this runs, so the old path must be back before the remaining teardown.
        ctx().progdir = savedProgdir;
        ok("DROP TRIGGER IF EXISTS mas_refuse");
        ok("DROP TRIGGER IF EXISTS masgst_refuse");
        gstServiceGone();
        MasterScreens::TearDown();
    }
    // One account; `more` is a list of column = value pairs.
    qint64 add(const QString& name, int sch, const QString& more = {})
    {
        // The name is quoted here, but the values in `more` go into the SQL as written, so text
        // has to bring its own quotes. With "CITY='SURAT'" the columns become NAME, ID_MSCH,CITY
        // and the last value 'SURAT'.
        QString cols = QStringLiteral("NAME, ID_MSCH"), vals = sqlq(name) + u',' + QString::number(sch);
        // A semicolon splits pairs even inside quotes, so a value can't contain one. An equals
        // sign in a value is fine, because the split is at the first one.
        for (const QString& pair : more.split(u';', Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(u'=');
            cols += u',' + pair.left(eq).trimmed();
            vals += u',' + pair.mid(eq + 1).trimmed();
        }
        return db()->insertGetId(QStringLiteral("INSERT INTO mas (%1) VALUES (%2)").arg(cols, vals));
    }
    // The 26 accounts start with A to Z in order, each a single letter and a word, so a list can
    // be written as a string of letters that shows both its members and its order. Each one
    // carries the values some filter looks for, or nearly matches: '24AXB' sits beside '24A_B' to
    // catch an underscore that works as a wildcard.
    void fill()
    {
        ok("INSERT INTO mas (id, NAME, ID_MSCH) VALUES (0, 'ACCOUNT ZERO', 3)");
        // MySQL by default gives an inserted id of 0 the next automatic number instead, so the row
        // gets its 0 through this update.
        ok("UPDATE mas SET id = 0 WHERE NAME = 'ACCOUNT ZERO'");
        add("A DEBTOR", 3, "GSTIN='24ABCDE1234F1Z5'; CITY='SURAT'; PSTATE='GUJARAT'");
        add("B DEBTOR", 3, "GSTIN='24ABCDE1234'; CITY='SURAT'");
        add("C DEBTOR", 3, "GSTIN=''; CITY='PUNE'");
        add("D CREDITOR", 7, "GSTIN='27XYZ'; ID_MAGT=1");
        add("E CREDITOR", 7, "GSTIN='27ABCDE9999F1Z5'; ID_MAGM=1");
        add("F EXPENSE", 20, "GSTIN=''");
        add("G EXPENSE", 20, "GSTIN='24A_B'");
        add("H NOSCH", 99, "GSTIN='24AXB'");
        add("I SCH0", 0, "PHONE1='12345'; PHONE2='67890'");
        add("J PHONE", 3, "PHONE1='4567'");
        add("K SMS", 3, "SMSNO=9845670000");
        add("L SPLIT", 3, "PHONE3='99945'; PHONE4=''; PHONE5='6700'");
        add("M INACTIVE", 3, "INACTIVE=1");
        add("N INACTIVE", 20, "INACTIVE=1; GSTIN='24_X'");
        add("O SGST", 20, "ATYPE=91");
        add("P CGST", 20, "ATYPE=92");
        add("Q IGST", 20, "ATYPE=93");
        add("R OTHER94", 20, "ATYPE=94");
        add("S LOCKED", 3, "`LOCK`=1");
        add("T PLOCKED", 7, "PLOCK=1");
        add("U SALARY", 20, "IS_SALARY=1");
        add("V MAHA", 7, "PSTATE='MAHARASHTRA'; CITY='PUNE'");
        add("W BOOK", 20, "ID_MBOOK=5");
        add("X PERCENT", 3, "GSTIN='24%'");
        add("Y LONGGST", 7, "GSTIN='27ABCDE1234F1Z9'");
        add("Z AGENT", 3, "ID_MAGT=1; CITY='SURAT'");
    }
    // Takes the first word of each listed name and joins them without a separator, "DZ" for D
    // CREDITOR and Z AGENT. The result rows count from 1, not 0.
    static QString names(masacc* l)
    {
        QStringList out;
        for (int i = 1; i <= l->rowCount(); ++i) out << l->rows()->valueAt(i, QStringLiteral("name")).toString().trimmed().section(u' ', 0, 0);
        return out.join(QString());
    }
    // Gives message boxes as "title:text" in the order they appeared. Views, previews and printed
    // pages are recorded under other kinds and stay out, so an empty list means no box was shown,
    // not that nothing opened.
    QStringList boxes() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown())
            if (s.kind == QLatin1String("box")) out << s.title + u':' + s.text;
        return out;
    }
    // The service's reply as one comma-separated line, so the position of a field matters. The
    // carriage return after NEAR GATE lies inside the address, and the detail is expected to come
    // out without it. The default date is day/month/year.
    static QByteArray reply(const QString& g, const char* date = "05/03/2019")
    {
        return QStringLiteral("DATA=Proprietorship,%2,Active,12 RING ROAD,NEAR GATE\r,Regular,RAM TRADERS,x,%1,RAM TEX,24,395003,Active\r")
            .arg(g, QLatin1String(date)).toUtf8();
    }
    // Turns 14 characters into a GSTIN that passes the offline check. A last character typed by
    // hand may fail it, as 24ABCDE1234F1ZX does in the GST test.
    static QString gstin(const char* first14) { return CheckErrorPoint(QString::fromLatin1(first14)); }
    QTemporaryDir dir;
    HttpStub stub;
    QString savedProgdir;
};

} // namespace

TEST_F(AccountList, FiltersAndCheckBoxesNarrowTheListInOneQuery)
{
    fill();
    auto l = list<masacc>(QStringLiteral("masacc"));
    const QString all = QStringLiteral("ABCDEFGHIJKLOPQRSTUVWXYZ");
    EXPECT_EQ(names(l.get()), all);
    EXPECT_EQ(l->rows()->name(), QStringLiteral("tmasacc"));
    // sid is the id padded with blanks on the left to ten characters, so that it sorts as text in
    // the order of the numbers.
    EXPECT_EQ(l->rows()->valueAt(1, QStringLiteral("sid")).toString(), QStringLiteral("%1").arg(l->rows()->valueAt(1, QStringLiteral("id")).toString(), 10));

    // A filter is a flag together with its value, and each case sets both where there is a value.
    // Several flags narrow together: schedule 3 alone would list many debtors, with SURAT added it
    // leaves A, B and Z.
    struct Case {
        const char* what;
        std::function<void(AccountFilter&)> set;
        const char* listed;
    } cases[] = {
        {"schedule", [](AccountFilter& f) { f.is_schwise = true; f.schid = 7; }, "DETVY"},
        {"agent", [](AccountFilter& f) { f.is_agtwise = true; f.agtid = 1; }, "DZ"},
        {"group", [](AccountFilter& f) { f.is_agmwise = true; f.agmid = 1; }, "E"},
        {"city, trimmed", [](AccountFilter& f) { f.is_citywise = true; f.cityid = QStringLiteral(" SURAT "); }, "ABZ"},
        {"state", [](AccountFilter& f) { f.is_state = true; f.stateid = QStringLiteral("MAHARASHTRA"); }, "V"},
        {"tax type 1 adds nothing", [](AccountFilter& f) { f.is_taxtype = true; f.taxtype = 1; }, "ABCDEFGHIJKLOPQRSTUVWXYZ"},
        {"tax type 2", [](AccountFilter& f) { f.is_taxtype = true; f.taxtype = 2; }, "O"},
        {"tax type 4", [](AccountFilter& f) { f.is_taxtype = true; f.taxtype = 4; }, "Q"},
        {"empty GSTIN part lists all", [](AccountFilter& f) { f.is_gstno = true; f.gstno = QStringLiteral("  "); }, "ABCDEFGHIJKLOPQRSTUVWXYZ"},
        {"GSTIN part", [](AccountFilter& f) { f.is_gstno = true; f.gstno = QStringLiteral("abcde"); }, "ABEY"},
        {"underscore is itself", [](AccountFilter& f) { f.is_gstno = true; f.gstno = QStringLiteral("_"); }, "G"},
        {"percent is itself", [](AccountFilter& f) { f.is_gstno = true; f.gstno = QStringLiteral("%"); }, "X"},
        {"phone across numbers", [](AccountFilter& f) { f.is_mobno = true; f.mobno = QStringLiteral("4567"); }, "IJKL"},
        {"empty phone adds nothing", [](AccountFilter& f) { f.is_mobno = true; f.mobno = QStringLiteral(" "); }, "ABCDEFGHIJKLOPQRSTUVWXYZ"},
        {"locked", [](AccountFilter& f) { f.is_slock = true; }, "S"},
        {"purchase locked", [](AccountFilter& f) { f.is_plock = true; }, "T"},
        {"salary", [](AccountFilter& f) { f.is_salary = true; }, "U"},
        {"debtors and creditors without a full GSTIN", [](AccountFilter& f) { f.is_blankgst = true; }, "BCDJKLSTVXZ"},
        {"two flags", [](AccountFilter& f) { f.is_schwise = true; f.schid = 3; f.is_citywise = true; f.cityid = QStringLiteral("SURAT"); }, "ABZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the flags of earlier cases would still be set and narrow this one as
        // well.
        l->filter().reset();
        c.set(l->filter());
        l->refreshList();
        EXPECT_EQ(names(l.get()), QString::fromLatin1(c.listed));
    }
    // The check boxes read the list at once and stay through the filter buttons.
    l->resetFilter();
    // The tick swaps the list for the inactive accounts rather than adding them to the active
    // ones.
    l->inactiveTick()->setChecked(true);
    EXPECT_EQ(names(l.get()), QStringLiteral("MN"));
    l->inactiveTick()->setChecked(false);
    l->nullTick()->setChecked(true);
    EXPECT_EQ(names(l.get()), QStringLiteral("HI"));
    l->resetFilter();
    EXPECT_EQ(names(l.get()), QStringLiteral("HI"));
    l->nullTick()->setChecked(false);

    // The filter screen: leaving it gives the unfiltered list; OK sets the ticked rows' flags.
    l->filter().is_schwise = true;
    // Schedule 7 narrows the list first, so that a return to the full list shows that leaving the
    // screen dropped the filter.
    l->filter().schid = 7;
    l->refreshList();
    // The handler is set before the call that opens the screen, because filterList doesn't return
    // until the screen has closed.
    zavtest::whenModal<masacc_filter>([](masacc_filter* f) { f->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click(); });
    l->filterList();
    EXPECT_EQ(names(l.get()), all);
    zavtest::whenModal<masacc_filter>([](masacc_filter* f) {
        f->row(QStringLiteral("chkagtwise"))->setChecked(true);
        // Agent 1 is on D and Z. Neither has a phone number, so if the unticked phone text below
        // were used, the list would come out empty.
        f->lookup(QStringLiteral("lstagt"))->setSeleval(1);
        f->phonePart()->setText(QStringLiteral("4567"));   // not ticked: no filter
        f->row(QStringLiteral("chktaxtype"))->setChecked(false);
        f->findChild<QPushButton*>(QStringLiteral("cmdok"))->click();
    });
    l->filterList();
    EXPECT_EQ(names(l.get()), QStringLiteral("DZ"));

    // The GSTIN search runs over the listed accounts only.
    responder.clear();
    l->gstinSearch()->setText(QStringLiteral("27X"));
    // 27X is part of D's 27XYZ, and D is in the filtered list. Both the current row and the panel
    // have to follow the search.
    l->searchGstin(QStringLiteral("27X"));
    EXPECT_EQ(l->currentName(), QStringLiteral("D CREDITOR"));
    EXPECT_EQ(l->shown(QStringLiteral("txtname")), QStringLiteral("D CREDITOR"));
    // This is A's full GSTIN. A exists but has no agent and so isn't listed, which makes the
    // search fail and leaves the current row where it was.
    l->searchGstin(QStringLiteral("24ABCDE1234F1Z5"));
    EXPECT_EQ(boxes(), QStringList{"ZAV:Error:GSTIN Not Found"});
    EXPECT_EQ(l->currentName(), QStringLiteral("D CREDITOR"));
    l->resetFilter();
    // The blanks are trimmed and the match may lie anywhere in the number. Y's GSTIN ends in 1Z9,
    // so A is the one account that fits.
    l->searchGstin(QStringLiteral(" 1234F1Z5 "));
    EXPECT_EQ(l->currentName(), QStringLiteral("A DEBTOR"));
}

// The list's keys work as it opens, before any click: F2 opens the entry with its Account box
// focused, and typed keys land there.
TEST_F(AccountList, F2AtOnceOpensTheEntryWithItsAccountBoxFocused)
{
    fill();
    // Set before the list is made, since keyboard focus needs a window that is really on screen.
    showScreens = true;
    auto l = list<masacc>(QStringLiteral("masacc"));
    l->activateWindow();
    QApplication::setActiveWindow(l.get());
    // Activation and focus arrive as events, so they are processed before the focus widget is
    // read.
    QApplication::processEvents();
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(l->isAncestorOf(at)) << qPrintable(at->objectName());
    bool opened = false;
    QString focused, typed;
    zavtest::whenModal<masaccadd>([&](masaccadd* e) {
        opened = true;
        QApplication::setActiveWindow(e);
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        focused = f ? f->objectName() : QString();
        // The keys go to whatever holds the focus, not to txtname by name. The text read from
        // txtname afterwards therefore proves where typing lands.
        if (f) QTest::keyClicks(f, "NEW PARTY");
        if (auto* name = e->findChild<QLineEdit*>(QStringLiteral("txtname"))) typed = name->text();
        e->done(QDialog::Rejected);   // closed as it is, past the question on typed work
    });
    // F2 goes to the widget that had the focus on opening. The call returns after the entry has
    // closed, so the captured values are complete below.
    QTest::keyClick(at, Qt::Key_F2);
    EXPECT_TRUE(opened);
    EXPECT_EQ(focused, QStringLiteral("txtname"));
    EXPECT_EQ(typed, QStringLiteral("NEW PARTY"));
}

TEST_F(AccountList, ThePanelShowsTheAccountAndItsSalaryTerms)
{
    // Chosen so that the panel has to translate: CRLIMIT 1500.5 shows as 1500.50, GSTDATE 20190401
    // as 01/04/2019, OUTVW 1 as Bill-To-Bill and ATYPE 94 as Other.
    const qint64 sal = add("ANIL", 20, "IS_SALARY=1; ID_MAGT=1; ID_MCOURIER=1; COURIER='OWN'; ATYPE=94; CRLIMIT=1500.5; "
                                       "GSTDATE='20190401'; OUTVW=1; LMTVALID=1; EXPTYPE=2; ECOMM=1; `LOCK`=1; KMS=12");
    // Schedule 77 doesn't exist and there is no maspay row, yet the account must be listed, with a
    // blank schedule and a basic pay of 0.00.
    add("BABU", 77, "ATYPE=92; OUTVW=0");
    ok(QStringLiteral("INSERT INTO maspay (ID_MAS, BASIC, LEAVEPAY, PFTAX, SUNDAY, IS_PF) VALUES (%1, 12000, 1.5, 200, 1, 1)")
           .arg(QString::number(sal)));
    // The label checks use isVisible, which is false for any child of a window that isn't shown.
    showScreens = true;
    auto l = list<masacc>(QStringLiteral("masacc"));
    ASSERT_EQ(l->rowCount(), 2);
    QStringList shown;
    for (const char* b : {"txtname", "txtagtname", "txtschname", "txtcouriername", "txtcourier", "txtatype", "txtcrlimit",
                          "txtgstdate", "txtoutvw", "txtlmtvalid", "txtexptype", "txtkms", "txtbasic", "txtleavepay", "txtpftax"})
        shown << l->shown(QString::fromLatin1(b));
    EXPECT_EQ(shown.join(u'|'), QStringLiteral("ANIL|AGENT A|EXPENSES|DTDC|OWN|Other|1500.50|01/04/2019|Bill-To-Bill|Yes|"
                                               "02 Reverse Charge Liable|12|12000.00|1.50|200.00"));
    EXPECT_TRUE(l->ticked(QStringLiteral("chklock")) && l->ticked(QStringLiteral("chkis_salary")) && l->ticked(QStringLiteral("chksunday"))
                && l->ticked(QStringLiteral("chkis_pf")));
    EXPECT_FALSE(l->ticked(QStringLiteral("chkis_esi")));
    EXPECT_TRUE(l->findChild<QLabel*>(QStringLiteral("lblecomm"))->isVisible());
    // The next account: no schedule, no salary.
    l->chooseRow(1);
    // chooseRow counts from 0, unlike the result rows, so row 1 is BABU. What ANIL filled in must
    // be gone, which is why the same boxes are read again.
    shown.clear();
    for (const char* b : {"txtname", "txtagtname", "txtschname", "txtatype", "txtoutvw", "txtlmtvalid", "txtexptype", "txtbasic"})
        shown << l->shown(QString::fromLatin1(b));
    EXPECT_EQ(shown.join(u'|'), QStringLiteral("BABU|||CGST A/c|Fifo||Other|0.00"));
    EXPECT_FALSE(l->ticked(QStringLiteral("chksunday")) || l->ticked(QStringLiteral("chklock")));
    EXPECT_FALSE(l->findChild<QLabel*>(QStringLiteral("lblecomm"))->isVisible());

    // Esc leaves the screen open.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(l.get(), &esc);
    EXPECT_TRUE(l->isVisible());

    // Del hands the account over; an empty list opens nothing.
    QString merger;
    zavtest::whenModal<DelMergeScreen>([&](DelMergeScreen* d) {
        merger = d->objectName();
        d->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    });
    l->deleteEntry();
    EXPECT_EQ(merger, QStringLiteral("masacc_delmrg"));
    // The current account reaches the merge screen through the shared handover, not as an
    // argument.
    EXPECT_EQ(handover().id_mas21.toLongLong(), idOf("mas", "BABU"));
    l->inactiveTick()->setChecked(true);
    ASSERT_EQ(l->rowCount(), 0);
    // A marker that is no account's id. If it is unchanged after deleteEntry, the call stopped
    // before it wrote to the handover.
    handover().id_mas21 = -5;
    l->deleteEntry();
    EXPECT_EQ(handover().id_mas21.toLongLong(), -5);
}

TEST_F(AccountList, CopyMakesANewAccountOfTheCopiersAndTwoCopiesAreDuplicates)
{
    // The trailing blanks are deliberate: the copy must be called ABC_Copy, without a gap. The
    // columns are a mix of those a copy clears and those it keeps.
    const qint64 abc = add("ABC  ", 3, "CITY='SURAT'; OPBAL=100; CLBAL=250; INACTIVE=0; CASHSP=1; ORDNO='7'; ORDDT='20240101'; "
                                      "ID_UADD='X1'; UADDTIME='5'; ID_UEDIT='X2'; UEDITTIME='6'; ADD1='1 ROAD'; CRLIMIT=900");
    add("BOOK CASH", 20, "ID_MBOOK=4");
    auto l = list<masacc>(QStringLiteral("masacc"));
    ASSERT_TRUE(l->chooseId(abc));
    // Answers are queued before the call that asks, because the question comes up and is answered
    // inside it.
    responder.push(msg::Answer::No);
    l->copyAccount();
    EXPECT_EQ(boxes(), QStringList{"ZAV:Alert:Generate Duplicate A/c"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 2);

    QString file;
    responder.clear();
    // ABC and BOOK CASH have different names, so there is no group yet and a box is shown instead
    // of a workbook.
    EXPECT_FALSE(l->duplicateList(&file));
    EXPECT_EQ(boxes(), QStringList{"ZAV:Error:No Duplicate Found, 'Duplicate Filter:Name+City'"});

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(l->chooseId(abc));
        responder.push(msg::Answer::Yes);
        l->copyAccount();
    }
    // Balances, CASHSP, order number and date and the last edit are cleared, and the entry stamp
    // becomes that of the copying user. Address, credit limit and city come over unchanged. Both
    // copies have to match.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas WHERE name = 'ABC_Copy' AND opbal = 0 AND clbal = 0 AND cashsp = 0 AND ordno = '' "
                    "AND orddt = '' AND id_uadd = " + sqlq(ramesh) + " AND uaddtime <> '5' AND id_uedit = '' AND uedittime = '' "
                    "AND add1 = '1 ROAD' AND crlimit = 900 AND city = 'SURAT' AND inactive = 0"), 2);
    EXPECT_EQ(l->currentName(), QStringLiteral("ABC"));     // the first account, not the copy
    // A copy from the inactive list is inactive.
    ok(QStringLiteral("UPDATE mas SET inactive = 1 WHERE id = %1").arg(abc));
    // The tick reads the list again, and ABC is now the sole inactive account, so it is current
    // without being chosen.
    l->inactiveTick()->setChecked(true);
    responder.push(msg::Answer::Yes);
    l->copyAccount();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas WHERE name = 'ABC_Copy' AND inactive = 1"), 1);
    // Back to four accounts, ABC, BOOK CASH and two copies, which the count after the refused
    // insert depends on.
    ok("DELETE FROM mas WHERE name = 'ABC_Copy' AND inactive = 1");
    ok(QStringLiteral("UPDATE mas SET inactive = 0 WHERE id = %1").arg(abc));
    l->inactiveTick()->setChecked(false);

    // A book's account: Edit and Copy refuse it.
    ASSERT_TRUE(l->chooseId(idOf("mas", "BOOK CASH")));
    // No answer is queued for either call: the refusal for an account with an ID_MBOOK comes in
    // place of the question, not after it.
    responder.clear();
    l->editEntry();
    l->copyAccount();
    EXPECT_EQ(boxes(), (QStringList{"ZAV:Error:Can't edit financial books", "ZAV:Error:Can't edit financial books"}));

    // A refused insert is shown and changes nothing.
    ok("CREATE TRIGGER mas_refuse BEFORE INSERT ON mas FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no copies'");
    ASSERT_TRUE(l->chooseId(abc));
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->copyAccount();
    // The first box is the copy question, the second the server's error.
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[1].title, msg::kServerError);
    EXPECT_TRUE(responder.shown()[1].text.contains(QStringLiteral("no copies")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 4);
    // The trigger has to go before the next accounts are added, or they would be refused as well.
    ok("DROP TRIGGER mas_refuse");

    // Names that differ in case or trailing blanks are one group; the book account counts.
    add("abc_copy ", 20, "CITY='SURAT '");
    // The same name but another city, so it must not be counted in the SURAT group.
    add("ABC_COPY", 20, "CITY='PUNE'");
    add("BOOK CASH", 3, "ID_MBOOK=9");
    responder.clear();
    ASSERT_TRUE(l->duplicateList(&file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    QXmlStreamReader x(xml);
    QStringList data;
    QString titles;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        // Reading the element's text also moves past its end, so the loop goes on with the next
        // cell and `data` holds the cells in sheet order.
        if (x.name() == u"Data") data << x.readElementText();
        else if (x.name() == u"NamedRange" && x.attributes().value(QStringLiteral("ss:Name")) == u"Print_Titles")
            titles = x.attributes().value(QStringLiteral("ss:RefersTo")).toString();
    }
    EXPECT_TRUE(data.contains(QStringLiteral("Duplicate Account List on NAME+CITY")));
    const qsizetype head = data.indexOf(QStringLiteral("PARTY"));
    ASSERT_GE(head, 0);
    // Four headings are followed by the first group's name, address and city, so its count is at
    // head + 7 and the next group starts at head + 8. The count is 3: the two copies and "abc_copy
    // " in "SURAT ".
    EXPECT_EQ(data.mid(head, 7), (QStringList{"PARTY", "ADDRESS", "CITY", "DUP.A/Cs", "ABC_Copy", "1 ROAD", "SURAT"}))
        << qPrintable(data.join(u'|'));
    EXPECT_EQ(data.value(head + 7).toDouble(), 3.0);
    EXPECT_EQ(data.value(head + 8), QStringLiteral("BOOK CASH"));
    EXPECT_EQ(data.count(QStringLiteral("ABC_COPY")), 0);
    // The first six rows are set as print titles and repeat on each printed page.
    EXPECT_TRUE(titles.endsWith(QStringLiteral("R1:R6"))) << qPrintable(titles);
    EXPECT_TRUE(xml.contains("Portrait"));
}

TEST_F(AccountList, GstDetailShowsAKeptDetailOrFetchesAndKeepsItWithTheEditRight)
{
    const QString g = gstin("24ABCDE1234F1Z");
    const qint64 kept = add("KEPT", 3, "GSTIN=" + sqlq(g));
    const qint64 fresh = add("NEW", 3, "GSTIN=" + sqlq(g));
    const qint64 bad = add("WRONG", 3, "GSTIN='24ABCDE1234F1ZX'");
    // The detail is kept under the account's id, and the GSTIN is changed afterwards, so it can be
    // found by the id but not by the number.
    ok(QStringLiteral("INSERT INTO masgst (id, gstdata) VALUES (%1, 'Legal Name:OLD\r')").arg(kept));
    ok(QStringLiteral("UPDATE mas SET gstin = '27AAAAA0000A1Z5' WHERE id = %1").arg(kept));
    auto l = list<masacc>(QStringLiteral("masacc"));
    // Gives "-" when nothing was viewed, because an empty text is a real result: the last step
    // below opens a view with nothing in it.
    auto viewed = [&] {
        const QList<msg::Shown> v = responder.shownOf(QStringLiteral("view"));
        return v.isEmpty() ? QStringLiteral("-") : v.last().text;
    };
    // Kept: shown without a request, though the GSTIN changed since.
    ASSERT_TRUE(l->chooseId(kept));
    l->gstDetail();
    EXPECT_EQ(viewed(), QStringLiteral("Legal Name:OLD\r"));
    EXPECT_TRUE(stub.seen.isEmpty());
    // An invalid GSTIN stops before the service.
    ASSERT_TRUE(l->chooseId(bad));
    responder.clear();
    l->gstDetail();
    EXPECT_EQ(boxes(), QStringList{"ZAV:Error:OFFLINE VALIDATION: Error in GSTIN"});
    EXPECT_EQ(viewed(), QStringLiteral("-"));
    // A user who may only view: asked, No shows the detail and keeps nothing; the next time
    // it is fetched again, with a date that is no date.
    grant(ramesh, QStringLiteral("amas"), 5);
    ASSERT_TRUE(l->chooseId(fresh));
    // The reply has to be queued before gstDetail makes its request.
    stub.push(200, reply(g));
    responder.clear();
    responder.push(msg::Answer::No);
    l->gstDetail();
    ASSERT_EQ(stub.seen.size(), 1);
    EXPECT_TRUE(responder.sawText(QStringLiteral("Get Authorization ?")));
    // The reply's fields in a new order, each line ended by a carriage return. 05/03/2019 becomes
    // 20190305, and the two address parts are joined by a blank.
    EXPECT_EQ(viewed(), QStringLiteral("Legal Name:RAM TRADERS\rTrade Name:RAM TEX\rAddress:12 RING ROAD NEAR GATE\r"
                                       "Pin Code:395003\rReg.Date:20190305\rReg.Type:Regular\rStatus:Active\r"));
    EXPECT_EQ(handover().code21.toLongLong(), fresh);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM masgst WHERE id = %1").arg(fresh)), 0);
    // With the edit right the detail is kept.
    grant(ramesh, QStringLiteral("amas"), 1);
    // This date isn't in day/month/year form, so the detail shows eight blanks, as wide as a real
    // date. The request goes out again because the answer No kept nothing.
    stub.push(200, reply(g, "2019-03-05"));
    responder.clear();
    l->gstDetail();
    ASSERT_EQ(stub.seen.size(), 2);
    EXPECT_TRUE(viewed().contains(QStringLiteral("\rReg.Date:        \r")));
    EXPECT_TRUE(text(QStringLiteral("SELECT gstdata FROM masgst WHERE id = %1").arg(fresh)).contains(QStringLiteral("Reg.Date:        \r")));
    EXPECT_EQ(boxes(), QStringList());
    // A refused insert is shown; the detail shows all the same.
    ok(QStringLiteral("DELETE FROM masgst WHERE id = %1").arg(fresh));
    // The kept row is deleted first, since gstDetail would otherwise show it without a request and
    // never come to the insert.
    ok("CREATE TRIGGER masgst_refuse BEFORE INSERT ON masgst FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'not kept'");
    stub.push(200, reply(g));
    responder.clear();
    l->gstDetail();
    EXPECT_TRUE(viewed().startsWith(QStringLiteral("Legal Name:RAM TRADERS\r")));
    EXPECT_EQ(boxes(), QStringList{"Server Error:not kept"});
    // The one row left is that of KEPT.
    EXPECT_EQ(count("SELECT COUNT(*) FROM masgst"), 1);
    ok("DROP TRIGGER masgst_refuse");
    // No reply: an empty detail, nothing kept, nothing said.
    stub.push(200, QByteArray("NO DATA"));
    responder.clear();
    l->gstDetail();
    // An empty text and not "-": the view did open.
    EXPECT_EQ(viewed(), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM masgst"), 1);
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(AccountList, OneAccountsStickerAndEnvelope)
{
    QTemporaryDir prog;
    // Labels are read from here and dmpout.prn is written here, so the test leaves the real
    // program directory alone. TearDown puts the path back.
    ctx().progdir = prog.path();
    ASSERT_TRUE(QDir().mkpath(prog.filePath(QStringLiteral("labels"))));
    ASSERT_TRUE(QFile::copy(savedProgdir + QStringLiteral("/labels/masenv.json"), prog.filePath(QStringLiteral("labels/masenv.json"))));
    add("RAM TEX", 3, "ADD1='12 RING ROAD'; ADD2=''; ADD3='NEAR GATE'; CITY='SURAT'; DISCT='SURAT'; PIN='395003'; COURIER='OWN'; "
                      "ID_MCOURIER=1; ID_MAGT=1");
    auto l = list<masacc>(QStringLiteral("masacc"));
    ASSERT_TRUE(QDir().mkpath(prog.filePath(QStringLiteral("tempdata"))));
    EXPECT_FALSE(l->printSticker());    // no printer queue: the bytes stay in dmpout.prn
    QFile prn(prog.filePath(QStringLiteral("dmpout.prn")));
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    // ESC @ resets the printer, ESC E and ESC F turn bold on and off around the name. The literals
    // are split because E and F are hex digits and would be read as part of \x1b. The empty ADD2
    // leaves no blank line, and the courier is the mcourier name, not the account's own COURIER
    // text.
    EXPECT_EQ(prn.readAll(), QByteArray("\x1b@\x1b" "ERAM TEX\x1b" "F\r\n12 RING ROAD\r\nNEAR GATE\r\nSURAT - 395003\r\nCOURIER: DTDC\r\n"
                                        "\r\n\r\n\r\n\r\n"));
    responder.clear();
    // With no answer queued the envelope goes to the preview, as for Yes. The No queued further
    // down sends it to the printer.
    EXPECT_TRUE(l->printEnvelope());
    ASSERT_EQ(responder.shownOf(QStringLiteral("preview")).size(), 1);
    EXPECT_EQ(boxes(), QStringList{"ZAV:Alert:Yes=View, No=Print"});
    responder.clear();
    responder.push(msg::Answer::No);
    EXPECT_TRUE(l->printEnvelope());
    ASSERT_EQ(responder.shownOf(QStringLiteral("printpages")).size(), 1);
    EXPECT_FALSE(responder.shownOf(QStringLiteral("printpages"))[0].text.isEmpty());
}

TEST_F(AccountList, AFilteredListWithItsPanelOnScreen)
{
    ok("INSERT INTO msch (id, NAME, TYPE, SCHTYPE) VALUES (8, 'SUNDRY DEBTORS (TRADING)', 'B', 1)");
    // Odd numbers are in SURAT and every third one is in schedule 8. The filter on SURAT and agent
    // 1 therefore lists 20 of these and RAM TEXTILES. The zero in front, as in PARTY 01, keeps
    // text order equal to number order.
    for (int i = 1; i <= 40; ++i)
        add(QStringLiteral("PARTY %1 TEXTILES").arg(i, 2, 10, QChar(u'0')), i % 3 == 0 ? 8 : 7,
            QStringLiteral("CITY='%1'; ID_MAGT=1").arg(i % 2 ? QStringLiteral("SURAT") : QStringLiteral("PUNE")));
    const qint64 ram = add("RAM TEXTILES", 8,
                           "PRNTNAME='RAM TEXTILES PVT LTD'; ID_MAGM=1; ID_MAGT=1; ID_MTPT=1; ADD1='12 RING ROAD'; "
                           "ADD2='NEAR KAPAD MARKET'; ADD3='Opp. Gate 4'; CITY='SURAT'; DISCT='SURAT'; PIN='395003'; "
                           "PSTATE='GUJARAT'; KMS=10; STATION='SURAT'; STDCODE='0261'; PHONE1='2345678'; PHONE2='2345679'; "
                           "SMSNO=9825011111; EMAIL='ram@textiles.in'; CON_PRSN='RAMESH SHAH'; REFPHNO='0261-999999'; "
                           "ID_MCOURIER=1; COURIER='BY HAND'; BANK='STATE BANK OF INDIA'; BADD='30123456789'; IFSC='SBIN0001234'; "
                           "BRANCH='RING ROAD'; CRDAY=45; CRLIMIT=500000; LMTVALID=1; OUTVW=1; INTRATE=18; AGTCOMM=2.5; "
                           "GSTIN='24ABCDE1234F1Z5'; GSTDATE='20190305'; PAN='ABCDE1234F'; AADHAR='1234 5678 9012'; "
                           "ATYPE=1; LFNO='L/12'; FOLIO_A='F/7'; AGTBILL=1; ECOMM=1; OUTOFSTAT=0; GSTCOMP=0; COSTACS=1");
    ctx().devmode = false;
    showScreens = true;
    auto l = list<masacc>(QStringLiteral("masacc"));
    l->filter().is_citywise = true;
    l->filter().cityid = QStringLiteral("SURAT");
    l->filter().is_agtwise = true;
    l->filter().agtid = 1;
    l->refreshList();
    ASSERT_TRUE(l->chooseId(ram));
    // Positions and sizes are final once the window is exposed, so the checks below wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.get()));
    EXPECT_EQ(l->shown(QStringLiteral("txtschname")), QStringLiteral("SUNDRY DEBTORS (TRADING)"));
    const QRect area = l->rect();
    for (QWidget* w : l->findChildren<QWidget*>()) {
        // Tool buttons are left out, and so are children that are windows of their own, such as
        // popups. Every other visible widget must lie wholly inside the list, measured in the
        // list's coordinates.
        if (w->isVisible() && w->window() == l.get() && !w->inherits("QToolButton")) {
            EXPECT_TRUE(area.contains(QRect(w->mapTo(l.get(), QPoint(0, 0)), w->size()))) << qPrintable(w->objectName());
        }
    }
    EXPECT_LE(l->width(), 1280);
    EXPECT_LE(l->height(), 800);
    // A picture is saved when this variable is set, otherwise the test ends here. The name `dir`
    // hides the fixture's temporary directory in this test.
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(l->grab().save(dir + QStringLiteral("/account-list.png")));
    }
}
