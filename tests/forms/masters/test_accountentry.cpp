// The account entry screen: save checks, duplicate questions, the GSTIN leave against a local
// service, the allow-changes box, the reload after an add and a refused save.
#include "dropdownlst.h"
#include "gsttools.h"
#include "http.h"
#include "httpstub.h"
#include "installcfg.h"
#include "itemfields.h"
#include "lookups.h"
#include "csetup.h"
#include "masaccadd.h"
#include "screenfit.h"
#include "masterfixture.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Schedules 3 debtors, 7 creditors, 20 and 22 of head D, 21 fixed assets; states 24 (the
// company's) and 27; cities SURAT (24), PUNE (27) and AHMEDABAD (no state).
class AccountEntry : public MasterScreens {
protected:
    void SetUp() override
    {
        MasterScreens::SetUp();
        // The remembered codes of the lists live in an appearance store of the test's own.
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        ctx().exptypes = QStringList{"01 Other", "02 Reverse Charge Liable", "03 Reverse Charge Liable Non Refundable",
                                     "04 Nil Rated", "05 NON GST", "06 Exempted", "07 GST PAID (PUR.BILL)"};
        ctx().invtypes = QStringList{"01 Regular", "02 SEZ with payments", "03 SEZ without payments", "04 Deemed Export",
                                     "05 Without Pay", "06 With Pay"};
        for (const char* t : {"mas", "msch", "masgst", "maspay", "marea", "mstates", "mcourier"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS masgst_refuse");
        ok("INSERT INTO msch (id, NAME, TYPE, SCHTYPE) VALUES (3, 'DEBTORS', 'B', 1), (7, 'CREDITORS', 'A', 2), "
           "(20, 'EXPENSES', 'D', 5), (22, 'FREIGHT', 'D', 5), (21, 'FIXED', 'B', 4)");
        ok("INSERT INTO magm (id, NAME) VALUES (1, 'GROUP A')");
        ok("INSERT INTO magt (id, NAME) VALUES (1, 'AGENT A')");
        ok("INSERT INTO mtpt (id, NAME) VALUES (1, 'TPT A')");
        ok("INSERT INTO mcourier (id, NAME) VALUES (1, 'DTDC')");
        ok("INSERT INTO mstates (id, NAME, TINCODE) VALUES (1, 'GUJARAT', '24'), (2, 'MAHARASHTRA', '27')");
        ok("INSERT INTO marea (id, NAME, DISCT, PIN, KMS, ID_MSTATES) VALUES (1, 'SURAT', 'SURAT', '395003', 10, 1), "
           "(2, 'PUNE', 'PUNE', '411001', 300, 2), (3, 'AHMEDABAD', 'AHMEDABAD', '380001', 250, 0)");
        rebuildScheduleLists();
        clearSettings();
        setSetting("cmpstate", SettingValue::text("24"));
        // The GST tool service is a local stub.
        gstServiceAt(dir.path(), stub.base());
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS masgst_refuse");
        gstServiceGone();
        clearSettings();
        csetupClose();
        MasterScreens::TearDown();
    }
    // The screen as an opener leaves the hand-over record, shown (so its lists are read) and loaded.
    std::unique_ptr<masaccadd> open(bool add, qint64 code = 0, bool fromList = true)
    {
        HandOver& h = handover();
        h.code21 = add ? (fromList ? 0 : -99) : code;
        h.addmode = add;
        h.frmmaster = fromList;
        std::unique_ptr<masaccadd> s = build<masaccadd>(QStringLiteral("masaccadd"));
        if (s) s->show();
        return s;
    }
    static void set(QWidget* s, const QString& box, const QString& value) { MasterScreens::box(s, box)->setText(value); }
    static void choose(dropdownlst* d, qint64 id)
    {
        d->setSeleval(id);
        d->focusgained = true;
    }
    // A party of the creditors' schedule with every list visited.
    static void creditor(masaccadd* s, const QString& name)
    {
        set(s, QStringLiteral("txtname"), name);
        choose(s->schedules(), 7);
        choose(s->groups(), 1);
        choose(s->agents(), 1);
        choose(s->transports(), 1);
        choose(s->cities(), 1);
        s->cityLeft();
    }
    static bool focusIn(QWidget* screen, QWidget* w)
    {
        QWidget* f = screen->focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // A valid GSTIN of the first 14 characters.
    static QString gstin(const char* first14) { return CheckErrorPoint(QString::fromLatin1(first14)); }
    // The same with a wrong check character.
    static QString badGstin(const char* first14)
    {
        const QString g = gstin(first14);
        return g.left(14) + (g.endsWith(u'A') ? u'B' : u'A');
    }
    // The taxpayer reply of the service, with `fields` comma-separated fields.
    static QByteArray reply(const QString& g, const QString& pin = QStringLiteral("395003"))
    {
        return QStringLiteral("DATA=Proprietorship,05/03/2019,Active,12 RING ROAD,NEAR GATE\r,Regular,RAM TRADERS,x,%1,RAM TEX,24,%2,Active\r")
            .arg(g, pin).toUtf8();
    }
    QStringList boxes() const
    {
        QStringList out;
        for (const msg::Shown& s : responder.shown())
            if (s.kind == QLatin1String("box")) out << s.title + u':' + s.text;
        return out;
    }
    QTemporaryDir dir;
    HttpStub stub;
};

TEST_F(AccountEntry, EachSaveCheckStopsWithNothingWrittenAndTheFocusOnItsBox)
{
    struct Case {
        const char* what;
        std::function<void(masaccadd*)> fill;
        const char* message;
        const char* focus;      // object name of the box that gets the focus
    } cases[] = {
        {"blank name", [](masaccadd* s) { creditor(s, QStringLiteral("   ")); }, "Blank Name Not Allowed", "txtname"},
        {"schedule list not visited",
         [](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             s->schedules()->focusgained = false;
         },
         "Sechdule not selected, please select a schedule", "lstsch"},
        {"group list not visited",
         [](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             s->groups()->focusgained = false;
         },
         "A/c Group not selected, please select a A/c Group", "lstagm"},
        {"agent list not visited",
         [](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             s->agents()->focusgained = false;
         },
         "Agent not selected, please select a Agent", "lstagt"},
        {"a creditor without the transport list",
         [](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             s->transports()->focusgained = false;
         },
         "Transport not selected, please select a Transport", "lsttpt"},
        {"a party's invalid GSTIN",
         [](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             s->gstinBox()->setText(badGstin("24ABCDE1234F1Z"));
         },
         "OFFLINE VALIDATION: Error in GSTIN", "txtgstin"},
        // The transport list filled again after the entry opened, without the typed name.
        {"a transport typed that the list does not hold",
         [this](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             ok("DELETE FROM mtpt");
             if (s->transports()->onInitproc) s->transports()->onInitproc();
             s->transports()->text1()->setText(QStringLiteral("SEL"));
         },
         "Transport not selected, please select a Transport", "lsttpt"},
        // A city typed that the city master lacks is never dropped in silence.
        {"a city typed that the list does not hold",
         [](masaccadd* s) {
             creditor(s, QStringLiteral("RAM"));
             s->cities()->text1()->setText(QStringLiteral("NAGPUR"));
         },
         "City NAGPUR is not in the City Master: choose one of the list, or add it by F2", "lstcity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.clear();
        auto s = open(true);
        ASSERT_TRUE(s);
        c.fill(s.get());
        EXPECT_FALSE(s->save());
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("ZAV:Error:") + QString::fromLatin1(c.message)});
        EXPECT_TRUE(focusIn(s.get(), s->findChild<QWidget*>(QString::fromLatin1(c.focus))));
        EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 0);
        EXPECT_TRUE(s->isVisible());
    }
    ok("INSERT IGNORE INTO mtpt (id, NAME) VALUES (1, 'TPT A')");

    // A non-party's invalid GSTIN is stored; the same creditor in edit mode saves without visits.
    {
        auto s = open(true);
        set(s.get(), QStringLiteral("txtname"), QStringLiteral("RENT"));
        choose(s->schedules(), 20);
        s->gstinBox()->setText(QStringLiteral("NOT A GSTIN"));
        EXPECT_TRUE(s->save());
        EXPECT_EQ(text("SELECT gstin FROM mas WHERE name = 'RENT'"), "NOT A GSTIN");
    }
    ok("INSERT INTO mas (id, NAME, ID_MSCH, CITY) VALUES (50, 'SUPPLIER', 7, 'SURAT')");
    responder.clear();
    auto s = open(false, 50);
    ASSERT_TRUE(s->allowChanges(QStringLiteral("Y")));
    set(s.get(), QStringLiteral("txtadd1"), QStringLiteral("MARKET YARD"));
    EXPECT_TRUE(s->save());
    EXPECT_EQ(boxes(), QStringList());
    // The agent it stores none of stays none: the edit changes no field nobody touched.
    EXPECT_EQ(text("SELECT CONCAT(add1, '|', id_asch, '|', id_magt, '|', id_uedit) FROM mas WHERE id = 50"),
              QStringLiteral("MARKET YARD|7|0|") + ramesh);
    EXPECT_EQ(handover().code21.toLongLong(), 50);
    EXPECT_EQ(s->result(), QDialog::Accepted);
}

TEST_F(AccountEntry, ANewAccountsListsShowOnlyWhatIsChosen)
{
    // An agent chosen on an earlier account is remembered by its list, and the list has rows:
    // neither is shown on a new account until a row is chosen.
    ok("INSERT INTO magt (id, NAME) VALUES (2, 'MOHAN AGENT')");
    {
        auto first = open(true);
        ASSERT_TRUE(first);
        creditor(first.get(), QStringLiteral("FIRST"));
        choose(first->agents(), 2);
        ASSERT_TRUE(first->save());
    }
    auto s = open(true);
    ASSERT_TRUE(s);
    set(s.get(), QStringLiteral("txtname"), QStringLiteral("RAM"));
    choose(s->schedules(), 7);
    choose(s->cities(), 1);
    s->cityLeft();
    for (dropdownlst* d : {s->groups(), s->agents(), s->transports()}) {
        SCOPED_TRACE(d->objectName().toStdString());
        EXPECT_TRUE(d->text1()->text().trimmed().isEmpty()) << qPrintable(d->text1()->text());
        EXPECT_EQ(d->storedCode().toLongLong(), 0);
    }
    // Not chosen: the save asks for it; chosen: the box shows it and the save takes it.
    s->groups()->focusgained = true;
    s->transports()->focusgained = true;
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Agent not selected, please select a Agent")));
    choose(s->agents(), 1);
    EXPECT_EQ(s->agents()->text1()->text().trimmed(), QStringLiteral("AGENT A"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text("SELECT id_magt FROM mas WHERE name = 'RAM'"), QStringLiteral("1"));
}

TEST_F(AccountEntry, DuplicateQuestionsCompareTheStoredValuesAndNoWritesNothing)
{
    auto addFreight = [this](qint64 sch, qint64 city, const QString& g, std::initializer_list<msg::Answer> answers) {
        responder.clear();
        responder.push(answers);
        auto s = open(true);
        set(s.get(), QStringLiteral("txtname"), QStringLiteral(" LORRY HIRE "));
        choose(s->schedules(), sch);
        choose(s->cities(), city);
        s->cityLeft();
        s->gstinBox()->setText(g);
        return s->save();
    };
    const QString g = gstin("24ABCDE1234F1Z");
    ASSERT_TRUE(addFreight(20, 1, QString(), {}));
    EXPECT_EQ(boxes(), QStringList());
    // Head D stores no city: another city picked still meets the first account.
    EXPECT_FALSE(addFreight(22, 2, QString(), {msg::Answer::No}));
    EXPECT_EQ(boxes(), QStringList{"Duplicate Entry:LORRY HIRE  Already Exists"});
    EXPECT_EQ(responder.shown().value(0).icon, msg::Icon::Question);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 1);
    ASSERT_TRUE(addFreight(22, 2, g, {msg::Answer::Yes}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 2);
    // The GSTIN now belongs to an account; the first by name is named.
    ok("UPDATE mas SET city = 'SURAT', gstin = IF(id_msch = 20, " + sqlq(g) + ", '') WHERE name = 'LORRY HIRE'");
    ok("INSERT INTO mas (NAME, ID_MSCH, CITY, GSTIN) VALUES ('ZED', 21, 'PUNE', " + sqlq(g) + ")");
    EXPECT_FALSE(addFreight(21, 2, g, {msg::Answer::No}));
    EXPECT_EQ(boxes(), QStringList{"Duplicate Entry:GSTIN:" + g + " already exists with a/c LORRY HIRE SURAT"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 3);
    // An edit asks only about other accounts with its GSTIN.
    const qint64 zed = idOf("mas", "ZED");
    ok("UPDATE mas SET gstin = '' WHERE name = 'LORRY HIRE'");
    responder.clear();
    auto s = open(false, zed);
    s->allowChanges(QStringLiteral("y"));
    EXPECT_TRUE(s->save());
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(AccountEntry, LeavingTheGstinBoxChecksOfflineFetchesOnceAndFillsTheCity)
{
    const QString g = gstin("24ABCDE1234F1Z");
    auto s = open(true);
    QLineEdit* pan = box(s.get(), QStringLiteral("txtpan"));
    // Empty and invalid GSTINs: the offline message, no request; an empty one empties PAN, a
    // refused one leaves PAN as it was and keeps the focus in its box.
    s->show();
    s->activateWindow();
    QApplication::processEvents();
    for (const auto& [typed, expectedPan] : {std::pair{QString(), QString()}, std::pair{badGstin("24ABCDE1234F1Z"), QStringLiteral("OLD")}}) {
        responder.clear();
        pan->setText(QStringLiteral("OLD"));
        s->gstinBox()->setText(typed);
        s->gstinLeft();
        QApplication::processEvents();
        EXPECT_EQ(boxes(), QStringList{"ZAV:Error:OFFLINE VALIDATION: Error in GSTIN"});
        EXPECT_EQ(pan->text(), expectedPan);
        EXPECT_FALSE(s->gstFetched());
        if (!typed.isEmpty()) {
            EXPECT_TRUE(focusIn(s.get(), s->gstinBox()));
        }
    }
    EXPECT_TRUE(stub.seen.isEmpty());

    // Replies that change nothing and show nothing: a time-out, 12 fields, another GSTIN.
    QByteArray twelve = reply(g);
    twelve.truncate(twelve.lastIndexOf(','));
    stub.pushHang();
    stub.push(200, twelve);
    stub.push(200, reply(gstin("24ZZZZZ1234F1Z")));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        responder.clear();
        s->gstinBox()->setText(g);
        s->gstinLeft();
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_TRUE(responder.shownOf(QStringLiteral("view")).isEmpty());
        EXPECT_FALSE(s->gstFetched());
        EXPECT_EQ(s->gstDetails(), QString());
        EXPECT_EQ(box(s.get(), QStringLiteral("txtcity"))->text(), QString());
    }
    ASSERT_EQ(stub.seen.size(), 3);

    // A found taxpayer: one request, the seven lines, the viewer, and the city of its PIN.
    stub.push(200, reply(g));
    responder.clear();
    s->gstinBox()->setText(g);
    s->gstinLeft();
    ASSERT_EQ(stub.seen.size(), 4);
    EXPECT_TRUE(stub.seen.last().body.contains("name=\"SEARCH_TAXPAYER\"\r\n\r\n" + g.toUtf8()));
    const QString details = QStringLiteral("Legal Name:RAM TRADERS\rTrade Name:RAM TEX\rAddress:12 RING ROAD NEAR GATE\r"
                                           "Pin Code:395003\rReg.Date:20190305\rReg.Type:Regular\rStatus:Active\r");
    EXPECT_TRUE(s->gstFetched());
    EXPECT_EQ(s->gstDetails(), details);
    const QList<msg::Shown> viewed = responder.shownOf(QStringLiteral("view"));
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_EQ(viewed[0].text, details);
    EXPECT_EQ(viewed[0].title, kGstDetailTitle);
    EXPECT_TRUE(focusIn(s.get(), box(s.get(), QStringLiteral("txtadd1"))));
    EXPECT_EQ(boxes(), QStringList());
    QStringList shown;
    for (const char* b : {"txtcity", "txtdisct", "txtpin", "txtkms", "txtstation", "txtpstate", "txtpan"})
        shown << box(s.get(), QString::fromLatin1(b))->text();
    EXPECT_EQ(shown.join(u'|'), "SURAT|SURAT|395003|10|SURAT|GUJARAT|ABCDE1234F");
    EXPECT_FALSE(s->findChild<QCheckBox*>(QStringLiteral("chkoutofstat"))->isChecked());
    // The fetched details are stored with the account.
    creditor(s.get(), QStringLiteral("RAM TRADERS"));
    ASSERT_TRUE(s->save());
    EXPECT_EQ(text("SELECT g.gstdata FROM masgst g JOIN mas m ON m.id = g.id WHERE m.name = 'RAM TRADERS'"), details.chopped(1));
    EXPECT_FALSE(s->gstFetched());

    // In edit mode the GSTIN's state goes to a city without one at once, and the city stays; the
    // service's GSTIN, equal but for case, takes the place of the typed one.
    ok("INSERT INTO mas (id, NAME, ID_MSCH, CITY) VALUES (60, 'PUNE PARTY', 3, 'AHMEDABAD')");
    auto e = open(false, 60);
    e->allowChanges(QStringLiteral("Y"));
    const QString g27 = gstin("27ABCDE1234F1Z");
    stub.push(200, reply(g27.toLower()));
    e->gstinBox()->setText(g27);
    e->gstinLeft();
    EXPECT_EQ(e->gstinBox()->text(), g27.toLower());
    EXPECT_EQ(box(e.get(), QStringLiteral("txtcity"))->text(), "AHMEDABAD");
    EXPECT_EQ(text("SELECT CONCAT(id_mstates) FROM marea WHERE id = 3"), "2");
    EXPECT_EQ(box(e.get(), QStringLiteral("txtpstate"))->text(), "MAHARASHTRA");
    EXPECT_TRUE(e->findChild<QCheckBox*>(QStringLiteral("chkoutofstat"))->isChecked());
}

// Without the company's own GSTIN there is no state to be out of: a party of another state is
// stored in state, and the entry says what is missing and where it is set.
TEST_F(AccountEntry, WithoutTheCompanysGstinNoPartyIsOutOfStateAndTheEntrySaysSo)
{
    const struct {
        const char* own;
        const char* warned;
        const char* outofstat;
    } cases[] = {{"", "ZAV:Error:The company's GSTIN is not set, so no party is marked out of state: set GSTIN OF COMPANY in Setup, Software Setup", "0"},
                 {"24", nullptr, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.own);
        ok("DELETE FROM mas");
        setSetting("cmpstate", SettingValue::text(QString::fromLatin1(c.own)));
        responder.clear();
        auto s = open(true);
        creditor(s.get(), QStringLiteral("PUNE TRADERS"));
        choose(s->cities(), 2);
        s->cityLeft();
        s->gstinBox()->setText(gstin("27ABCDE1234F1Z"));
        ASSERT_TRUE(s->save());
        EXPECT_EQ(boxes(), c.warned ? QStringList{QString::fromLatin1(c.warned)} : QStringList());
        EXPECT_EQ(text("SELECT CONCAT(TRIM(city), ':', CAST(outofstat AS SIGNED)) FROM mas WHERE name = 'PUNE TRADERS'"),
                  QStringLiteral("PUNE:") + QLatin1String(c.outofstat));
    }
}

// Enter in "Account" fills an empty print name and moves on to it, as Tab does; Enter there moves
// on again. A print name already typed stays.
TEST_F(AccountEntry, EnterInTheAccountBoxFillsThePrintNameAndMovesOn)
{
    auto s = open(true);
    QApplication::setActiveWindow(s.get());
    QLineEdit* name = box(s.get(), QStringLiteral("txtname"));
    QLineEdit* print = box(s.get(), QStringLiteral("txtprntname"));
    name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(name, QStringLiteral("RAM TRADERS"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(print->text(), QStringLiteral("RAM TRADERS"));
    EXPECT_TRUE(print->hasFocus());
    QTest::keyClick(print, Qt::Key_Return);
    EXPECT_FALSE(print->hasFocus());
    EXPECT_FALSE(name->hasFocus());
    print->setText(QStringLiteral("RAM TRADERS (SURAT)"));
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(print->text(), QStringLiteral("RAM TRADERS (SURAT)"));
    EXPECT_TRUE(print->hasFocus());
}

TEST_F(AccountEntry, AllowChangesStationMessageAndSalaryBoxes)
{
    ok("INSERT INTO mas (id, NAME, ID_MSCH, CITY, STATION, ATYPE, OUTVW, EXPTYPE, IS_SALARY, ID_MCOURIER) "
       "VALUES (70, 'CLERK', 20, '', 'XYZ', 11, 0, 3, 1, 1)");
    ok("INSERT INTO maspay (ID_MAS, BASIC, LEAVEPAY, SUNDAY, IS_PF) VALUES (70, 12000, 2, 1, 1)");
    auto s = open(false, 70);
    EXPECT_EQ(boxes(), QStringList{"ZAV:Error:Station:XYZ Not Found in City Master"});
    EXPECT_TRUE(s->allowBox()->isVisible());
    EXPECT_EQ(s->allowBox()->text(), "Y");
    EXPECT_FALSE(s->fields()->isEnabled());
    EXPECT_TRUE(focusIn(s.get(), s->allowBox()));
    // The stored values as shown: tax kind 11 is "Other", outstanding method 0 is "Fifo".
    EXPECT_TRUE(s->findChild<QRadioButton*>(QStringLiteral("optatype1"))->isChecked());
    EXPECT_TRUE(s->findChild<QRadioButton*>(QStringLiteral("optoutvw2"))->isChecked());
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cmbexptype"))->currentText(), "03 Reverse Charge Liable Non Refundable");
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cmbinvtype"))->currentText(), "01 Regular");
    EXPECT_EQ(s->findChild<QComboBox*>(QStringLiteral("cmbid_mcourier"))->currentText(), "DTDC");
    EXPECT_EQ(box(s.get(), QStringLiteral("txtbasic"))->text(), "12000.00");
    EXPECT_FALSE(box(s.get(), QStringLiteral("txtbasic"))->isReadOnly());

    responder.clear();
    EXPECT_FALSE(s->allowChanges(QStringLiteral("x")));
    EXPECT_EQ(boxes(), QStringList{"ZAV:Error:Enter Yes/No, Yes=Allow Changes No=No Change and Exit"});
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->allowChanges(QStringLiteral("n")));
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->result(), QDialog::Rejected);
    EXPECT_EQ(text("SELECT CONCAT(atype, IFNULL(id_uedit, '')) FROM mas WHERE id = 70"), "11");

    s = open(false, 70);
    ASSERT_TRUE(s->allowChanges(QStringLiteral("y")));
    EXPECT_FALSE(s->allowBox()->isVisible());
    EXPECT_TRUE(s->fields()->isEnabled());
    // Unticking "Salary A/c" clears and locks the salary and leave; the save drops the row.
    s->findChild<QCheckBox*>(QStringLiteral("chkis_salary"))->setChecked(false);
    EXPECT_EQ(box(s.get(), QStringLiteral("txtbasic"))->text(), "0.00");
    EXPECT_TRUE(box(s.get(), QStringLiteral("txtleavepay"))->isReadOnly());
    EXPECT_FALSE(s->findChild<QCheckBox*>(QStringLiteral("chksunday"))->isEnabled());
    ASSERT_TRUE(s->save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM maspay"), 0);
    EXPECT_EQ(text("SELECT CONCAT(atype, '|', outvw, '|', exptype, '|', invtype, '|', station, '|', id_mcourier) FROM mas WHERE id = 70"),
              "1|0|3|1|XYZ|1");

    // Esc is "Exit": nothing is written.
    auto a = open(true);
    set(a.get(), QStringLiteral("txtname"), QStringLiteral("LEFT"));
    QTest::keyClick(box(a.get(), QStringLiteral("txtname")), Qt::Key_Escape);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->result(), QDialog::Rejected);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas WHERE name = 'LEFT'"), 0);
}

TEST_F(AccountEntry, AnAddFromTheListReloadsAndFromALookupClosesWithTheNewId)
{
    const QString g = gstin("24ABCDE1234F1Z");
    auto s = open(true);
    stub.push(200, reply(g));
    s->gstinBox()->setText(g);
    s->gstinLeft();
    creditor(s.get(), QStringLiteral("FIRST"));
    // Leaving the list remembers the debtors' schedule in it.
    choose(s->schedules(), 3);
    s->schedules()->lostevent();
    ASSERT_TRUE(s->save());
    const qint64 first = idOf("mas", "FIRST");
    EXPECT_EQ(handover().code21.toLongLong(), first);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->gstDetails(), QString());
    EXPECT_FALSE(s->gstFetched());
    EXPECT_EQ(box(s.get(), QStringLiteral("txtname"))->text(), QString());
    EXPECT_EQ(s->gstinBox()->text(), QString());
    for (dropdownlst* d : {s->schedules(), s->groups(), s->agents(), s->transports()}) EXPECT_FALSE(d->focusgained) << qPrintable(d->objectName());
    // The lists keep the values last chosen.
    EXPECT_EQ(lookupId(s->schedules()), 3);
    set(s.get(), QStringLiteral("txtname"), QStringLiteral("SECOND"));
    EXPECT_FALSE(s->save());

    auto l = open(true, 0, false);
    creditor(l.get(), QStringLiteral("THIRD"));
    ASSERT_TRUE(l->save());
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(l->result(), QDialog::Accepted);
    EXPECT_EQ(handover().code21.toLongLong(), idOf("mas", "THIRD"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM masgst"), 1);
}

TEST_F(AccountEntry, ARefusedGstDetailsInsertWritesNoAccountAndKeepsTheFields)
{
    ok("CREATE TRIGGER masgst_refuse BEFORE INSERT ON masgst FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no details'");
    const QString g = gstin("24ABCDE1234F1Z");
    auto s = open(true);
    stub.push(200, reply(g));
    s->gstinBox()->setText(g);
    s->gstinLeft();
    creditor(s.get(), QStringLiteral("RAM TRADERS"));
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(boxes(), QStringList{"Server Error:no details"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM mas"), 0);
    EXPECT_EQ(box(s.get(), QStringLiteral("txtname"))->text(), "RAM TRADERS");
    EXPECT_EQ(s->gstinBox()->text(), g);
    EXPECT_TRUE(s->gstFetched());
    EXPECT_EQ(box(s.get(), QStringLiteral("txtcity"))->text(), "SURAT");
    EXPECT_EQ(handover().code21.toLongLong(), 0);
}

} // namespace

namespace {

TEST_F(AccountEntry, AFullyFilledPartyInEditModeOnScreen)
{
    const QString g = gstin("24ABCDE1234F1Z");
    ok("INSERT INTO mas (id, NAME, PRNTNAME, ID_MSCH, ID_MAGM, ID_MAGT, ID_MTPT, ADD1, ADD2, ADD3, CITY, DISCT, PIN, PSTATE, KMS, "
       "STATION, STDCODE, PHONE1, PHONE2, PHONE3, SMSNO, SMSNO2, EMAIL, CON_PRSN, REFPHNO, REFADD1, OTHNO, SADD1, SADD2, SCITY, "
       "SDISCT, SPIN, SPHONE1, COURIER, ID_MCOURIER, BANK, BADD, IFSC, BRANCH, CRDAY, CRLIMIT, LMTVALID, LIMITINDAY, LIMITDAYS, "
       "OUTVW, INTRATE, AGTCOMM, TRDISC, INVDISC, INC_PR_DAY, TOURN_PR, GSTIN, GSTDATE, PAN, AADHAR, ITO, RSTNO, CSTNO, "
       "TDSJOB, TDSJOBLWR, TDSJOBDATE, EXPTYPE, INVTYPE, ATYPE, LFNO, FOLIO_A, `LOCK`, AGTBILL, IG_SMS, COSTACS) VALUES "
       "(80, 'RAM TEXTILES', 'RAM TEXTILES PVT LTD', 3, 1, 1, 1, '12 RING ROAD', 'NEAR KAPAD MARKET', 'Opp. Gate 4', 'SURAT', "
       "'SURAT', '395003', 'GUJARAT', 10, 'SURAT', '0261', '2345678', '2345679', '98250 11111', 9825011111, 9825022222, "
       "'ram@textiles.in', 'RAMESH SHAH', '0261-999999', 'RING ROAD BRANCH', 'IEC 0512345678', 'GODOWN 7', 'SACHIN GIDC', "
       "'PUNE', 'PUNE', '411001', '020-555555', 'BY HAND', 1, 'STATE BANK OF INDIA', '30123456789', 'SBIN0001234', 'RING ROAD', "
       "45, 500000, 1, 1, 90, 1, 18, 2.5, 1, 0.5, 30, 1.25, " + sqlq(g) + ", '20190305', 'ABCDE1234F', '1234 5678 9012', "
       "'WARD 3(1)', '24190101234', '24690101234', 2, 1, '20240401', 1, 1, 1, 'L/12', 'F/7', 0, 1, 0, 3)");
    ok("INSERT INTO masgst (id, GSTDATA) VALUES (80, 'Legal Name:RAM TEXTILES')");
    ctx().devmode = false;  // as a user sees it: no appearance buttons
    auto s = open(false, 80);
    ASSERT_TRUE(s->allowChanges(QStringLiteral("Y")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
    EXPECT_EQ(s->schedules()->text1()->text(), "DEBTORS");
    EXPECT_EQ(s->cities()->text1()->text(), "SURAT");
    EXPECT_EQ(s->secondCities()->text1()->text(), "PUNE");
    EXPECT_EQ(s->gstDetails(), "Legal Name:RAM TEXTILES");
    // Everything shows: no control reaches past the screen, or past the panels where they
    // scroll (a display of 800 keeps room for a task bar, which the panels do not fit).
    auto* scroll = s->findChild<ScreenScroll*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* panels = scroll->widget();
    for (QWidget* w : s->findChildren<QWidget*>())
        if (w->isVisible() && !w->inherits("QToolButton") && w->parentWidget() && w->window() == s.get() && w != panels
            && (!scroll->isAncestorOf(w) || panels->isAncestorOf(w))) {   // not the scroll area's own parts
            QWidget* within = panels->isAncestorOf(w) ? panels : s.get();
            EXPECT_TRUE(within->rect().contains(QRect(w->mapTo(within, QPoint(0, 0)), w->size()))) << qPrintable(w->objectName());
            if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->parentWidget()->inherits("dropdownlst")) {
                EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->width() - 6) << qPrintable(w->objectName());
            }
        }
    EXPECT_LE(s->width(), 1280 + (scroll->scrolls() ? s->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0));
    EXPECT_LE(s->height(), 800);
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QTest::qWait(300);
        EXPECT_TRUE(s->grab().save(dir + QStringLiteral("/account-entry.png")));
    }
}

} // namespace

namespace {

TEST_F(AccountEntry, F2InAnAccountLookupAddsAndTheLookupSelectsTheNewAccount)
{
    ok("INSERT INTO mas (id, NAME, ID_MSCH) VALUES (90, 'AAA OLD', 3)");
    QDialog host;
    host.setObjectName(QStringLiteral("hostscreen"));
    host.resize(500, 300);
    dropdownlst* d = entryLookup(&host, QStringLiteral("lstparty"), QStringLiteral("lkpparty"),
                                 QStringLiteral("SELECT name, id FROM mas ORDER BY name"), QStringLiteral("acc"));
    auto* sink = new QLineEdit(&host);
    sink->setObjectName(QStringLiteral("sink"));
    sink->move(300, 10);
    host.show();
    host.activateWindow();
    QApplication::processEvents();
    d->setSeleval(90);
    d->text1()->setFocus(Qt::TabFocusReason);
    bool ran = false;
    zavtest::whenModal<masaccadd>([&ran](masaccadd* s) {
        ran = true;
        creditor(s, QStringLiteral("ZZ NEW PARTY"));
        s->save();
    });
    QTest::keyClick(d->text1(), Qt::Key_F2);
    EXPECT_TRUE(ran);
    const qint64 added = idOf("mas", "ZZ NEW PARTY");
    ASSERT_GT(added, 0);
    EXPECT_EQ(d->storedCode().toLongLong(), added);
    EXPECT_EQ(d->text1()->text(), "ZZ NEW PARTY");
}

// A lookup's rows come id first: its list shows the columns after the id, at their widths,
// whichever way round the query names them.
TEST_F(AccountEntry, LookupListShowsTheColumnsAfterTheId)
{
    ok("INSERT INTO mas (id, NAME, CITY, ID_MSCH) VALUES (91, 'AAA FIRST', 'SURAT', 3)");
    QDialog host;
    struct Case {
        const char* sql;
        int cols;
        QStringList shown;
    };
    const Case cases[] = {
        {"SELECT id, name, city FROM mas WHERE id = 91", 2, {"AAA FIRST", "SURAT"}},
        {"SELECT id, name FROM mas WHERE id = 91", 1, {"AAA FIRST"}},
        {"SELECT name, id FROM mas WHERE id = 91", 2, {"AAA FIRST", "91"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        dropdownlst* d = entryLookup(&host, QStringLiteral("lst%1").arg(n), QStringLiteral("lkpcols%1").arg(n), QString::fromLatin1(c.sql), {},
                                     c.cols, QStringLiteral("200,100"));
        ++n;
        d->init();
        d->setSeleval(91);
        QAbstractItemModel* m = d->List1()->model();
        ASSERT_EQ(m->rowCount(), 1) << c.sql;
        QStringList shown;
        for (int col = 0; col < m->columnCount(); ++col) shown << m->index(0, col).data().toString().trimmed();
        EXPECT_EQ(shown, c.shown) << c.sql;
        EXPECT_EQ(d->seleval().toString().trimmed(), "91") << c.sql;
    }
}

} // namespace

namespace {
// An agent and a transport found by typing their first letters and Enter, as a clerk picks them,
// are taken by the save.
TEST_F(AccountEntry, ListsPickedByTypeAheadAndEnterAreTakenAtSave)
{
    auto s = open(true);
    ASSERT_TRUE(s);
    s->show();
    QApplication::setActiveWindow(s.get());
    set(s.get(), QStringLiteral("txtname"), QStringLiteral("RAM"));
    choose(s->schedules(), 7);
    choose(s->groups(), 1);
    choose(s->cities(), 1);
    s->cityLeft();
    for (dropdownlst* d : {s->agents(), s->transports()}) {
        d->text1()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(d->text1(), d == s->agents() ? QStringLiteral("AGE") : QStringLiteral("TP"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    responder.clear();
    EXPECT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT(id_magt, '|', id_mtpt) FROM mas WHERE name = 'RAM'"), QStringLiteral("1|1"));
}
} // namespace
