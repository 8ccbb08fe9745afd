// The yarn agency's voucher entry on a real company-year database: the tables and headings by
// subtype, the header checks and save, the line commands, Esc and Exit.
#include "testdb.h"

#include "ag_invshowadd.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "../entrycontext.h"
#include "handover.h"
#include "headersave.h"
#include "partychecks.h"
#include "msg.h"
#include "mygrid.h"
#include "catalogue.h"
#include "resultset.h"
#include "registry.h"
#include "salelines.h"
#include "screens.h"
#include "storedfunctions.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QApplication>
#include <QScreen>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

#define L QStringLiteral

// A voucher list that records the voucher the entry hands back.
class RecordingBrowser : public QObject, public VoucherBrowser {
public:
    qint64 invuid() const override { return m_uid; }
    void setInvuid(qint64 uid) override { m_uid = uid; }
    void valfill() override {}
    qint64 m_uid = 0;
};

class AgencyEntry : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(QStringLiteral("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().busstype = 5;
        ctx().devmode = true;   // deletions need no second user here
        // The stored functions the order lines' ages are read with, once for the suite's database.
        static bool installed = false;
        if (!installed) func();
        installed = true;
        setToday(QDate(2024, 5, 15));
        for (const char* t : {"mbook", "mas", "magt", "magy", "mstcat", "mpterm", "mtpt", "mprd", "tslsh", "tslsl", "tslsh2", "twslh",
                              "twsll", "tpzrh", "tpzrl", "udata", "zlgr", "olgr"})
            ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        for (const char* t : {"tslsh", "tslsl"}) ok(QStringLiteral("drop trigger if exists refuse_%1").arg(QLatin1String(t)));
        ok("insert into mbook (id, book, name, type, bktype, itemlmt) values (3, 'SLI', 'AGENCY SALES', 'S', 1, 0), "
           "(4, 'SLI', 'LIMITED SALES', 'S', 1, 3), (6, 'SCR', 'CREDIT BOOK', 'S', 1, 3), (7, 'SCD', 'DEBIT BOOK', 'S', 1, 0), "
           "(8, 'PZR', 'ORDER REGISTER', 'O', 1, 3)");
        ok("insert into mas (id, name, add1, city, id_msch, atype, id_magt, id_mtpt, station, outvw) values "
           "(10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 1, 0, 2, 1, 'SURAT', 1), (11, 'BHAVANI MILLS', 'GIDC', 'VAPI', 2, 0, 1, 0, '', 0)");
        ok("insert into magt (id, name) values (1, 'RAMESH'), (2, 'SURESH')");
        ok("insert into magy (id, name) values (1, 'SHREE AGENCY')");
        ok("insert into mstcat (id, name, strate, ftype) values (1, 'VAT 5%', 5, 'T')");
        ok("insert into mpterm (id, name, crday) values (1, '30 DAYS', 30)");
        ok("insert into mtpt (id, name) values (1, 'VRL LOGISTICS')");
        ok("insert into mprd (id, name) values (7, 'COTTON YARN 30S')");
        ok("insert into udata (ucode, fcd, lv) values ('000002', 'salinv', 1)");
    }
    void TearDown() override
    {
        csetupClose();
        setToday({});
        ctx().devmode = false;
        clearScreens();
        DbTest::TearDown();
    }
    // The entry as the list opens it; on a new voucher whose party is still empty the clerk's first
    // pick is AMBIKA TEX, unless `pick` is false.
    std::unique_ptr<ag_invshowadd> open(const char* sub, qint64 book, qint64 uid = -99, QObject* browser = nullptr, bool pick = true)
    {
        handover().bksub = QLatin1String(sub);
        handover().bkcode21 = QString::number(book);
        handover().menuid1 = L("salinv");
        handover().uid21 = uid;
        handover().addmode21 = uid == -99;
        handover().callFromForm1 = browser;
        auto s = std::make_unique<ag_invshowadd>();
        EXPECT_TRUE(s->Load());
        s->valfill();
        if (pick && uid == -99 && s->partyList->storedCode().toLongLong() == 0) {
            s->partyList->setSeleval(10);
            s->partyLeft();
        }
        s->billCalculation = [this] {
            ++calculations;
            return true;
        };
        return s;
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    int rows(const char* table) { return one(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
    // An invoice header with `lines` lines of 4 pieces.
    void invoice(const char* table, qint64 uid, qint64 book, int lines, const char* lineTable)
    {
        ok(QStringLiteral("insert into %1 (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas, id_drcode, id_magt, id_magy, id_mstcat, "
                          "id_mpterm) values (%2, '20240420', '7', '0', %3, 1, 10, 11, 1, 1, 1, 1)")
               .arg(QLatin1String(table), QString::number(uid), QString::number(book)));
        for (int i = 0; i < lines; ++i)
            ok(QStringLiteral("insert into %1 (uid, id_mbook, id_mprd, id_mstcat, fressec, pcs, cut, meter, price, gamt, amt, date) "
                              "values (%2, %3, 7, 1, 'E', 4, 45.36, 181.44, 150, 27216, 27216, '20240420')")
                   .arg(QLatin1String(lineTable), QString::number(uid), QString::number(book)));
    }
    void focusTo(ag_invshowadd* s, QWidget* w)
    {
        s->show();
        s->activateWindow();
        QApplication::setActiveWindow(s);
        w->setFocus();
        QApplication::processEvents();
    }
    bool focusIn(QWidget* w) const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }

    QTemporaryDir dir;
    int calculations = 0;
};

TEST_F(AgencyEntry, TablesHeadingsAndItemLimitBySubtype)
{
    struct Case {
        const char* sub;
        qint64 book;
        bool add;
        const char* heading;
        const char* bookLabel;
        const char* tables;     // invflh invflh2 invfll invflld chfll
        int itemLimit;
        const char* numberLabel;
    };
    const Case cases[] = {
        {"SLI", 4, true, "(ADDITION) SALES INVOICE", "LIMITED SALES", "tslsh tslsh2 tslsl tslsld tpzrl", 3, "Invoice No."},
        {"SCD", 7, false, "(MODIFICATION) DEBIT NOTE", "DEBIT BOOK", "twslh twslh2 twsll twsld -", 0, "Invoice No."},
        {"SCR", 6, true, "(ADDITION) CREDIT NOTE", "CREDIT BOOK", "twslh twslh2 twsll twsld -", 3, "Invoice No."},
        {"PZR", 8, true, "(ADDITION) ORDER BOOK", "ORDER", "tpzrh tpzrh2 tpzrl tpzrld -", 0, "Serial No."},
        {"SHI", 4, true, "(ADDITION) SALES INVOICE", "LIMITED SALES", "tslsh tslsh2 tslsl tslsld tpzrl", 3, "Invoice No."},
    };
    invoice("twslh", 30, 7, 1, "twsll");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        auto s = open(c.sub, c.book, c.add ? -99 : 30);
        const VoucherFamily& f = s->family();
        EXPECT_TRUE(f.agency);
        EXPECT_EQ(QStringList({f.invflh, f.invflh2, f.invfll, f.invflld, f.chfll.isEmpty() ? L("-") : f.chfll}).join(u' '),
                  QLatin1String(c.tables));
        EXPECT_EQ(f.itemLimit, c.itemLimit);
        EXPECT_EQ(s->heading->text(), QLatin1String(c.heading));
        EXPECT_EQ(s->bookLabel->text(), QLatin1String(c.bookLabel));
        EXPECT_EQ(s->captionText(L("txtbn")), QLatin1String(c.numberLabel));
        // "Select Order" only on a new invoice; orders hide the amounts and show their remarks.
        EXPECT_EQ(s->isShown(L("cmdselorder")), c.add && f.subtype == u"SLI");
        EXPECT_EQ(s->isShown(L("txtnetamt")), f.subtype != u"PZR");
        EXPECT_EQ(s->isShown(L("txtordrem1")), f.subtype == u"PZR");
        EXPECT_EQ(s->captionText(L("lstpterm")), L("Paymet Term"));
    }

    // Add (F2) stops at the book's item limit; a limit of 0 and every order take any number.
    struct Limit {
        const char* sub;
        qint64 book;
        int lines;
        bool addEnabled;
    };
    const Limit limits[] = {{"SLI", 4, 3, false}, {"SLI", 4, 2, true}, {"SLI", 3, 3, true}, {"PZR", 8, 3, true}};
    qint64 uid = 40;
    for (const Limit& l : limits) {
        SCOPED_TRACE(QStringLiteral("%1 %2 lines").arg(QLatin1String(l.sub), QString::number(l.lines)).toStdString());
        const bool order = QLatin1String(l.sub) == u"PZR";
        invoice(order ? "tpzrh" : "tslsh", ++uid, l.book, l.lines, order ? "tpzrl" : "tslsl");
        auto s = open(l.sub, l.book, uid);
        EXPECT_EQ(s->lines->lineCount(), l.lines);
        EXPECT_TRUE(s->lines->panel->isEnabled());
        EXPECT_EQ(s->lines->btnAdd->isEnabled(), l.addEnabled);
    }
}

TEST_F(AgencyEntry, HeaderChecksInOrderWriteNothing)
{
    // Empty masters: every list stands on nothing, the checks refuse one by one as each is filled.
    for (const char* t : {"mas", "magt", "magy", "mstcat"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    auto s = open("SLI", 3);
    s->dateBox->setValue(QDate(2024, 4, 15));
    struct Step {
        const char* fill;       // what the next round has
        const char* message;
        QWidget* focus;
    };
    const Step steps[] = {
        {"insert into mas (id, name, id_msch) values (10, 'AMBIKA TEX', 1)", "Error in party name please check", s->partyList},
        {"insert into mas (id, name, id_msch) values (11, 'BHAVANI MILLS', 2)", "Error in Debit A/c, please check", s->supplierList},
        {"insert into magt (id, name) values (1, 'RAMESH')", "Error in agent/sales man name please check", s->agentList},
        {"insert into magy (id, name) values (1, 'SHREE AGENCY')", "Error in Agency man name please check", s->agencyList},
        {"insert into mstcat (id, name) values (1, 'VAT 5%')", "Error in Tax/Form name please check", s->taxList},
        {"", "Blank Date Not Allowed", s->dateBox},
    };
    focusTo(s.get(), s->numberBox);
    for (const Step& st : steps) {
        SCOPED_TRACE(st.message);
        responder.clear();
        if (QLatin1String(st.message) == u"Blank Date Not Allowed") s->dateBox->setValue(QDate());
        s->cmdsave();
        QApplication::processEvents();
        EXPECT_EQ(responder.texts(), QStringList{QLatin1String(st.message)});
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().first().title, L("ZAV:Error"));
        EXPECT_TRUE(focusIn(st.focus));
        EXPECT_EQ(rows("tslsh"), 0);
        EXPECT_TRUE(s->addmode());
        if (*st.fill) ok(QLatin1String(st.fill));
        for (dropdownlst* d : {s->partyList, s->supplierList, s->agentList, s->agencyList, s->taxList}) {
            d->onInitproc();   // F5
            d->setSeleval(0);
        }
    }
    s->close();
}

TEST_F(AgencyEntry, FirstSavesByBook)
{
    // An invoice: the header as typed, its due date from the payment term, then the first line.
    auto s = open("SLI", 3);
    EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 5, 15));   // the book has no voucher yet: today
    EXPECT_TRUE(s->numberBox->text().isEmpty());                     // no number is proposed
    EXPECT_FALSE(s->footerPages->isEnabled());
    EXPECT_EQ(s->agentList->storedCode().toLongLong(), 2);           // the party's agent
    s->dateBox->setValue(QDate(2024, 4, 15));
    s->numberBox->setText(L("  A-15"));
    s->supplierList->setSeleval(11);
    focusTo(s.get(), s->numberBox);
    responder.push(msg::Answer::No);    // "Generate From Order"
    s->cmdsave();
    QApplication::processEvents();
    EXPECT_EQ(one("select concat_ws('|', date, bn, slno, duedate, id_mbrnch, id_mas, id_drcode, id_magt, id_magy, id_mstcat, "
                  "id_mpterm, id_mbook) from tslsh"),
              L("20240415|A-15|0|20240515|1|10|11|2|1|1|1|3"));
    EXPECT_EQ(rows("tslsh"), 1);
    EXPECT_EQ(s->invuid(), one("select uid from tslsh").toLongLong());
    EXPECT_FALSE(s->addmode());
    EXPECT_FALSE(s->isShown(L("cmdselorder")));
    // No: nothing opens by itself and the voucher keeps the keys; the clerk's F2 there asks for
    // a line again and reaches no master.
    ASSERT_EQ(responder.shown().size(), 1) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(responder.shown().at(0).text, L("Generate From Order"));
    EXPECT_EQ(responder.shown().at(0).title, L("ZAV:Alert"));
    EXPECT_TRUE(focusIn(s->lines->grid));
    QStringList masters;
    registerScreen(L("forms\\masters\\yarn\\ag_masprdadd"), [&masters]() -> std::unique_ptr<QDialog> {
        masters << L("product entry");
        return nullptr;
    });
    responder.clear();
    responder.push(msg::Answer::No);
    QTest::keyClick(s->lines->grid, Qt::Key_F2);
    EXPECT_TRUE(masters.isEmpty());
    ASSERT_EQ(responder.shown().size(), 2) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(responder.shown().at(0).text, L("Generate From Order"));
    EXPECT_TRUE(responder.shown().at(1).text.contains(L("yarn\\ag_invshowprdadd")));
    EXPECT_EQ(calculations, 0);
    // Its next voucher starts on the book's latest date.
    EXPECT_EQ(proposeNumber(s->family(), 3, 0).date, QDate(2024, 4, 15));

    // Saved again: the row is updated by uid and the bill calculated.
    responder.clear();
    s->numberBox->setText(L("A-16"));
    s->cmdsave();
    EXPECT_EQ(one("select concat(bn, '|', count(*)) from tslsh"), L("A-16|1"));
    EXPECT_EQ(calculations, 1);
    // A voucher deleted elsewhere meanwhile is reported, not saved over.
    ok("delete from tslsh");
    s->cmdsave();
    EXPECT_TRUE(responder.sawText(L("no longer stored")));
    EXPECT_EQ(rows("tslsh"), 0);
    s.reset();

    // Yes to "Generate From Order" opens the line entry against order dues.
    s = open("SLI", 3);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->cmdsave();
    ASSERT_GE(responder.shown().size(), 2);
    EXPECT_TRUE(responder.shown().at(1).text.contains(L("yarn\\ag_invshowprdsipadd")));
    s.reset();

    // An order: no number text, the serial as typed, its order date, then the order line screen
    // (the agency line entry, not registered here).
    s = open("PZR", 8);
    EXPECT_EQ(s->numberBox->text(), L("0"));
    s->dateBox->setValue(QDate(2024, 4, 15));
    s->numberBox->setText(L("12"));
    responder.clear();
    s->cmdsave();
    EXPECT_EQ(one("select concat_ws('|', bn, slno, bdate, date, duedate) from tpzrh"), L("|12|2024-04-15|20240415|20240515"));
    EXPECT_EQ(responder.texts(), QStringList{kNotBuilt.arg(L("forms\\inv\\agt_invshowprdadd_pzr"))});
    s.reset();
    // The next order takes the last order's party, and its date only with ISLSTWDATE on.
    ok("update tpzrh set id_mas = 11");
    s = open("PZR", 8);
    EXPECT_EQ(s->partyList->storedCode().toLongLong(), 11);
    EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 5, 15));
    s.reset();
    setSetting(L("ISLSTWDATE"), SettingValue::yesNo(true));
    s = open("PZR", 8);
    EXPECT_EQ(s->dateBox->value().toDate(), QDate(2024, 4, 15));
    s.reset();

    // A credit note: its category and due date, which its insert program leaves out.
    s = open("SCR", 6);
    s->dateBox->setValue(QDate(2024, 4, 15));
    s->numberBox->setText(L("5"));
    responder.clear();
    s->cmdsave();
    EXPECT_EQ(one("select concat_ws('|', bn, id_mstcat, duedate, id_magy) from twslh"), L("5|1|20240515|1"));
}

TEST_F(AgencyEntry, AVoucherOnTheLockDateIsRefusedAsTheSalesEntryRefusesIt)
{
    ok("update mbook set booklock = '20240415' where id = 3");
    // The sales entry's own save checks on the same book and date.
    SaveCheckInput sales;
    sales.subtype = L("SLI");
    sales.party.id = 10;
    sales.date = QDate(2024, 4, 15);
    sales.lockDate = QDate(2024, 4, 15);
    sales.bookName = L("AGENCY SALES");
    const std::optional<Refusal> salesRefusal = saveTimeChecks(ctx().compcn, sales);
    ASSERT_TRUE(salesRefusal);

    auto s = open("SLI", 3);
    s->numberBox->setText(L("9"));
    s->supplierList->setSeleval(11);
    struct Case {
        QDate date;
        bool refused;
    };
    for (const Case& c : {Case{QDate(2024, 4, 14), true}, Case{QDate(2024, 4, 15), true}, Case{QDate(2024, 4, 16), false}}) {
        SCOPED_TRACE(c.date.toString().toStdString());
        s->dateBox->setValue(c.date);
        responder.clear();
        EXPECT_EQ(s->save(), !c.refused);
        EXPECT_EQ(rows("tslsh"), c.refused ? 0 : 1);
        if (!c.refused) continue;
        ASSERT_FALSE(responder.shown().isEmpty());
        const QString said = responder.shown().first().text;
        EXPECT_EQ(said, salesRefusal->message);
        // The book and where its lock is changed.
        EXPECT_TRUE(said.startsWith(L("Book is Locked upto 15/04/2024"))) << qPrintable(said);
        EXPECT_TRUE(said.contains(L("AGENCY SALES")) && said.contains(L("Book Master")) && said.contains(L("\"Entry Lock Upto\"")))
            << qPrintable(said);
        EXPECT_TRUE(s->addmode());
    }
}

TEST_F(AgencyEntry, ANewVouchersPartyStartsEmpty)
{
    // An account chosen on an earlier voucher is remembered by the list: a new voucher still
    // starts with no party, and so with no agent or transporter of one.
    auto first = open("SLI", 3);
    ASSERT_EQ(first->partyList->storedCode().toLongLong(), 10);
    first->partyList->lostevent();
    first.reset();
    auto s = open("SLI", 3, -99, nullptr, false);
    for (dropdownlst* d : {s->partyList, s->agentList, s->transportList}) {
        SCOPED_TRACE(d->objectName().toStdString());
        EXPECT_EQ(d->storedCode().toLongLong(), 0);
        EXPECT_TRUE(d->text1()->text().trimmed().isEmpty()) << qPrintable(d->text1()->text());
    }
    // Saved so, it is refused for the party.
    s->supplierList->setSeleval(11);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts(), QStringList{L("Error in party name please check")});
    // Chosen, it brings its agent and transporter.
    s->partyList->setSeleval(11);
    s->partyLeft();
    EXPECT_EQ(s->agentList->storedCode().toLongLong(), 1);
}

TEST_F(AgencyEntry, LeavingThePartyList)
{
    // A new voucher always takes the party's agent, transporter and station.
    auto s = open("SLI", 3);
    EXPECT_EQ(s->partyList->storedCode().toLongLong(), 10);
    s->partyLeft();
    EXPECT_EQ(s->stationBox->text(), L("SURAT"));
    EXPECT_EQ(s->transportList->storedCode().toLongLong(), 1);
    EXPECT_TRUE(s->billWise());
    s->partyList->setSeleval(11);
    s->partyLeft();
    EXPECT_EQ(s->agentList->storedCode().toLongLong(), 1);
    EXPECT_EQ(s->stationBox->text(), QString());
    EXPECT_FALSE(s->billWise());
    s.reset();

    // A stored voucher keeps its own unless the party changes; an empty station is filled.
    invoice("tslsh", 40, 3, 1, "tslsl");
    ok("update tslsh set id_magt = 1, station = 'NAVSARI' where uid = 40");
    s = open("SLI", 3, 40);
    EXPECT_EQ(s->stationBox->text(), L("NAVSARI"));
    s->partyLeft();
    EXPECT_EQ(s->agentList->storedCode().toLongLong(), 1);
    EXPECT_EQ(s->stationBox->text(), L("NAVSARI"));
    s->stationBox->clear();
    s->partyLeft();
    EXPECT_EQ(s->stationBox->text(), L("SURAT"));
    EXPECT_EQ(s->agentList->storedCode().toLongLong(), 1);
    ok("insert into mtpt (id, name) values (2, 'GATI')");
    ok("update mas set station = 'VAPI', id_magt = 2, id_mtpt = 2 where id = 11");
    s->partyList->onInitproc();
    s->transportList->onInitproc();
    s->partyList->setSeleval(11);
    s->partyLeft();
    EXPECT_EQ(s->stationBox->text(), L("VAPI"));
    EXPECT_EQ(s->agentList->storedCode().toLongLong(), 2);
    EXPECT_EQ(s->transportList->storedCode().toLongLong(), 2);
}

TEST_F(AgencyEntry, RefusedInsertLosesNothing)
{
    ok("create trigger refuse_tslsh before insert on tslsh for each row signal sqlstate '45000' set message_text = 'Book closed here'");
    auto s = open("SLI", 3);
    s->numberBox->setText(L("9"));
    s->cmdsave();
    EXPECT_TRUE(responder.sawText(L("Book closed here")));
    EXPECT_EQ(rows("tslsh"), 0);
    EXPECT_TRUE(s->addmode());
    EXPECT_LE(s->invuid(), 0);
    EXPECT_TRUE(s->isShown(L("cmdselorder")));
    EXPECT_EQ(one("select @@autocommit"), L("1"));
}

TEST_F(AgencyEntry, LineDeletion)
{
    const auto choose = [](ag_invshowadd* s, int row) {
        s->lines->grid->setCurrentRow(row);
        s->lines->rowChanged();
    };
    // The only line stays, whatever the answer.
    invoice("tslsh", 50, 3, 1, "tslsl");
    auto s = open("SLI", 3, 50);
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_TRUE(responder.texts().value(0).startsWith(L("At Least One item require in Voucher, If you want to delete complete Voucher.")));
    EXPECT_EQ(responder.shown().value(0).title, L("ZAV:Report"));
    EXPECT_EQ(rows("tslsl"), 1);
    EXPECT_EQ(calculations, 0);
    s.reset();

    // An order line drawn on already.
    invoice("tpzrh", 60, 8, 2, "tpzrl");
    ok("update tpzrl set pcsr = 5 where uid = 60 order by euid limit 1");
    s = open("PZR", 8, 60);
    choose(s.get(), 0);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_EQ(responder.texts(), (QStringList{L("Are Sure to Delete Entry"), L("Cant Delete, Challan Generated !!")}));
    EXPECT_EQ(responder.shown().last().title, L("ZAV::Error"));
    EXPECT_EQ(rows("tpzrl"), 2);
    // The deletion tests its line again under its lock: a line drawn on since the screen's
    // checks stays.
    const qint64 drawn = one("select max(euid) from tpzrl").toLongLong();
    ok(QStringLiteral("update tpzrl set pcsr = 1 where euid = %1").arg(drawn));
    const SalesResult late = deleteSalesLine({s->family(), 60, drawn, 5});
    EXPECT_FALSE(late.ok);
    EXPECT_TRUE(late.error.contains(L("Cant Delete, Challan Generated !!")));
    EXPECT_EQ(rows("tpzrl"), 2);
    s.reset();

    // An invoice of two lines: one taken over by another document, one of 4 pieces drawn from an
    // order line of 10 pieces all taken.
    ok("delete from tslsh");
    ok("delete from tslsl");
    invoice("tslsh", 70, 3, 2, "tslsl");
    const qint64 orderLine = one("select min(euid) from tpzrl").toLongLong();
    ok(QStringLiteral("update tpzrl set pcs = 10, pcsr = 10 where euid = %1").arg(orderLine));
    const qint64 first = one("select min(euid) from tslsl").toLongLong();
    ok(QStringLiteral("update tslsl set uid_buid = 99 where euid = %1").arg(first));
    ok(QStringLiteral("update tslsl set uid_recuid = %1 where euid <> %2").arg(QString::number(orderLine), QString::number(first)));
    s = open("SLI", 3, 70);
    choose(s.get(), 0);
    EXPECT_TRUE(s->lines->btnDelete->isEnabled());
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_EQ(responder.texts().value(1), L("Entry Linked From Challan/Slip/Order/G.D., Can't Delete"));
    EXPECT_EQ(responder.shown().value(1).title, L("ZAV:Error"));
    EXPECT_EQ(rows("tslsl"), 2);

    // A trigger refusing the deletion: the order line keeps its pieces, the line stays.
    ok("create trigger refuse_tslsl before delete on tslsl for each row signal sqlstate '45000' set message_text = 'kept'");
    const QString pcsr = QStringLiteral("select cast(cast(pcsr as decimal(10,2)) as char) from tpzrl where euid = %1").arg(orderLine);
    choose(s.get(), 1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_TRUE(responder.sawText(L("kept")));
    EXPECT_EQ(one(pcsr), L("10.00"));
    EXPECT_EQ(rows("tslsl"), 2);
    ok("drop trigger refuse_tslsl");

    // Then the pieces go back and the line goes; the bill is calculated again.
    calculations = 0;
    choose(s.get(), 1);
    responder.clear();
    responder.push(msg::Answer::Yes);
    s->lines->deleteLine();
    EXPECT_EQ(responder.texts(), QStringList{L("Are Sure to Delete Entry")});
    EXPECT_EQ(one(pcsr), L("6.00"));
    EXPECT_EQ(rows("tslsl"), 1);
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(s->lines->lineCount(), 1);
}

TEST_F(AgencyEntry, EscAndExit)
{
    // Esc from the header into the footer, by subtype.
    invoice("twslh", 30, 7, 2, "twsll");
    auto d = open("SCD", 7, 30);
    focusTo(d.get(), d->dateBox);
    QTest::keyClick(d->dateBox, Qt::Key_Escape);
    EXPECT_TRUE(focusIn(d->remarkBox));
    EXPECT_EQ(d->footerPages->currentWidget(), d->lrPage);
    for (QWidget* w : std::initializer_list<QWidget*>{d->transportList, d->balesBox, d->grdtBox, d->grnoBox}) EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(d->remarkbBox->isEnabled());
    // In the footer of a voucher opened by Edit: "Exit From Entry", No stays.
    responder.push(msg::Answer::No);
    QTest::keyClick(d->remarkBox, Qt::Key_Escape);
    EXPECT_EQ(responder.texts(), QStringList{L("Exit From Entry")});
    EXPECT_EQ(responder.shown().first().title, L("ZAV:Alert"));
    EXPECT_TRUE(d->isVisible());
    // Exit from a note with lines runs its bill-to-bill step.
    int billToBill = 0;
    d->billToBill = [&billToBill] { ++billToBill; };
    d->cmdexit();
    EXPECT_EQ(billToBill, 1);
    EXPECT_FALSE(d->isVisible());
    d.reset();

    invoice("tslsh", 40, 3, 1, "tslsl");
    auto i = open("SLI", 3, 40);
    focusTo(i.get(), i->numberBox);
    QTest::keyClick(i->numberBox, Qt::Key_Escape);
    EXPECT_TRUE(focusIn(i->othlessBox));
    i->close();
    i.reset();
    invoice("tpzrh", 41, 8, 1, "tpzrl");
    auto o = open("PZR", 8, 41);
    focusTo(o.get(), o->numberBox);
    QTest::keyClick(o->numberBox, Qt::Key_Escape);
    EXPECT_TRUE(focusIn(o->transportList));
    EXPECT_EQ(o->footerPages->currentWidget(), o->lrPage);
    o->close();
    o.reset();

    // A saved new voucher with a line offers the next one: Yes gives a new, empty voucher.
    RecordingBrowser browser;
    auto s = open("SLI", 3, -99, &browser);
    s->numberBox->setText(L("21"));
    responder.clear();
    responder.push(msg::Answer::No);    // "Generate From Order"
    s->cmdsave();
    const qint64 first = s->invuid();
    ok(QStringLiteral("insert into tslsl (uid, id_mbook, id_mprd, id_mstcat, pcs, amt) values (%1, 3, 7, 1, 2, 100)").arg(first));
    s->rebuildLineGrid();
    focusTo(s.get(), s->othlessBox);
    responder.clear();
    responder.push(msg::Answer::Yes);
    QTest::keyClick(s->othlessBox, Qt::Key_Escape);
    EXPECT_EQ(responder.texts(), QStringList{L("Add New Entry? (YES-New Entry) (NO-Exit)")});
    EXPECT_TRUE(s->addmode());
    EXPECT_LE(s->invuid(), 0);
    EXPECT_TRUE(s->numberBox->text().isEmpty());
    EXPECT_EQ(s->heading->text(), L("(ADDITION) SALES INVOICE"));
    EXPECT_EQ(s->lines->lineCount(), 0);
    EXPECT_TRUE(s->isShown(L("cmdselorder")));
    EXPECT_EQ(s->partyList->storedCode().toLongLong(), 0);   // its party is the clerk's to choose
    s->partyList->setSeleval(10);
    s->partyLeft();

    // Exit on a saved voucher without lines: its header goes; the trace is written.
    s->numberBox->setText(L("22"));
    responder.clear();
    responder.push(msg::Answer::No);
    s->cmdsave();
    EXPECT_EQ(rows("tslsh"), 3);
    s->btnExit->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(one("select group_concat(trim(bn) order by uid) from tslsh"), L("7,21"));
    EXPECT_TRUE(QFile::exists(dir.filePath(L("invshowadd.txt"))));
    EXPECT_EQ(browser.m_uid, 0);
    s.reset();

    // Exit on a voucher with lines hands it back to the list.
    s = open("SLI", 3, first, &browser);
    s->cmdexit();
    EXPECT_EQ(browser.m_uid, first);
    EXPECT_EQ(handover().currentUid21, first);
    EXPECT_EQ(rows("tslsh"), 2);
}

TEST_F(AgencyEntry, InvoiceGeneratedFromAnOrder)
{
    // The order search as the entry sees it: it writes an invoice with a line from the entry's
    // date and number and reports it.
    QString book, slipBook, proposed;
    registerScreen(L("forms\\inv\\yarn\\ag_invordsrch"), [&]() -> std::unique_ptr<QDialog> {
        book = handover().bkcode21;
        slipBook = handover().sipbkcode21;
        auto* host = handedOn<VoucherEntryHost>(handover().callFromForm1);
        if (!host) return nullptr;
        proposed = host->proposedSlipNo() + u' ' + dtos(host->proposedSlipDate());
        ok("insert into tslsh (uid, date, bn, slno, id_mbook, id_mbrnch, id_mas, id_magt) values (90, '20240416', '31', '0', 3, 1, 11, 1)");
        ok("insert into tslsl (uid, id_mbook, id_mprd, id_mstcat, pcs, amt, uid_recuid) values (90, 3, 7, 1, 4, 100, 5)");
        host->slipGenerated(90);
        return nullptr;
    });
    auto s = open("SLI", 3);
    s->dateBox->setValue(QDate(2024, 4, 16));
    s->numberBox->setText(L("31"));
    s->supplierList->setSeleval(11);
    s->selectOrder();
    EXPECT_EQ(book, L("8"));
    EXPECT_EQ(slipBook, L("3"));
    EXPECT_EQ(proposed, L("31 20240416"));
    EXPECT_EQ(s->invuid(), 90);
    EXPECT_FALSE(s->addmode());
    EXPECT_TRUE(s->autoSlipGenerated());
    // Saved at once with the screen's values over the generated ones, and calculated.
    EXPECT_EQ(one("select concat_ws('|', id_mas, id_drcode, id_magy, id_mstcat, duedate) from tslsh where uid = 90"),
              L("11|11|1|1|20240516"));
    EXPECT_EQ(calculations, 1);
    EXPECT_TRUE(s->footerPages->isEnabled());
    EXPECT_EQ(s->lines->lineCount(), 1);
    EXPECT_FALSE(s->isShown(L("cmdselorder")));
    EXPECT_EQ(s->heading->text(), L("(ADDITION) SALES INVOICE"));
}

TEST_F(AgencyEntry, InvoiceWithLinesOnShow)
{
    invoice("tslsh", 40, 3, 3, "tslsl");
    ok("update tslsh set netamt = 1234567, lstamt = 58789, roamt = 0.2 where uid = 40");
    ok("insert into tslsh2 (uid, id_mstcat, tsale, lstamt) values (40, 1, 81648, 4082.40)");
    auto s = open("SLI", 3, 40);
    EXPECT_EQ(s->netamtBox->text(), L("12,34,567"));
    EXPECT_EQ(s->totPcs->text(), L("12.00"));
    EXPECT_EQ(s->totAmount->text(), L("81648.00"));
    EXPECT_EQ(s->lines->grid->colsheading.split(u',').value(7).trimmed(), L("Net Value"));
    s->resize(1366, 740);
    s->show();
    QApplication::processEvents();
    // tests/forms/inv/screenshot-aginvshowadd.sh: a picture of the invoice.
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    if (!shot.isEmpty()) {
        s->move(0, 0);
        s->activateWindow();
        QTest::qWait(800);
        // The whole display: the entry as the desktop shows it.
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    }
    s->close();
}

} // namespace

namespace {

// The entry with its own calculation and bill-to-bill step, and a bill-to-bill window that
// records what it was asked and leaves the adjustment `adjust` in its set.
class AgencyBillEntry : public AgencyEntry {
protected:
    void SetUp() override
    {
        AgencyEntry::SetUp();
        ok("drop trigger if exists refuse_olgr");
        ok("drop trigger if exists refuse_zlgr");
        ok("insert into mstcat (id, name, strate, cst, scst, ftype) values (2, 'CST 2%', 0, 2, 0, 'T')");
        ok("insert into mas (id, name, id_msch) values (20, 'DISCOUNT PAID', 2), (21, 'DISCOUNT RECEIVED', 2)");
        setSetting(L("cddisc"), SettingValue::account(20));
        setSetting(L("cddiscr"), SettingValue::account(21));
        for (const char* n : {"FIFO", "OSDATEEFF"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        registerScreen(L("forms\\acc\\accbilldue"), [this]() -> std::unique_ptr<QDialog> {
            BillDueRequest* q = pendingBillDue();
            if (!q) return nullptr;
            ++windows;
            asked = *q;
            if (!adjust.isEmpty()) {
                EXPECT_TRUE(creatCursor(q->idf1, L("olgr")));
                for (const QVariantMap& row : adjust) rs(q->idf1)->append(row);
            }
            auto d = std::make_unique<QDialog>();
            QTimer::singleShot(0, d.get(), &QDialog::accept);
            return d;
        });
    }
    void TearDown() override
    {
        ok("drop trigger if exists refuse_olgr");
        ok("drop trigger if exists refuse_zlgr");
        AgencyEntry::TearDown();
    }
    std::unique_ptr<ag_invshowadd> openOwn(const char* sub, qint64 book, qint64 uid)
    {
        auto s = open(sub, book, uid);
        ag_invshowadd* e = s.get();
        s->billCalculation = [this, e] {
            ++calculations;
            return e->calculate();
        };
        return s;
    }
    // The party's bill 101 of 800.00, open.
    void openBill()
    {
        ok("insert into olgr (uid, id_mbook, id_mas, bn, bndt, `date`, amt, cd) values (90, 3, 10, '101', '20240301', '20240301', -800, 'D')");
    }
    QVariantMap setOff(int recamt, int disc)
    {
        return {{L("bn"), L("101")}, {L("bndt"), L("20240301")}, {L("amt"), -800}, {L("recamt"), recamt}, {L("disc"), disc},
                {L("isnewadj"), 1}};
    }

    int windows = 0;
    BillDueRequest asked;
    QList<QVariantMap> adjust;
};

TEST_F(AgencyBillEntry, AnotherFormAndSaveTaxEveryLineAtTheNewRate)
{
    invoice("tslsh", 40, 3, 2, "tslsl");
    ok("update tslsl set othadd = 25 where uid = 40 order by euid limit 1");
    auto s = openOwn("SLI", 3, 40);
    s->othaddBox->setValue(QVariant::fromValue(Decimal(99)));
    s->taxList->setSeleval(2);
    s->cmdsave();
    ASSERT_EQ(calculations, 1);
    EXPECT_EQ(one("select group_concat(concat_ws(',', lstamt, strate, id_mstcat) order by euid) from tslsl"),
              L("544.82,2.00,2,544.32,2.00,2"));
    EXPECT_EQ(one("select concat_ws(',', id_mstcat, amt, lstamt, addamt, roamt, netamt) from tslsh"), L("2,54432.00,1089.14,25.00,-0.14,55546.00"));
    // The footer shows what was written; a typed "Other Add" is replaced.
    EXPECT_EQ(s->othaddBox->value().value<Decimal>(), Decimal(25));
    EXPECT_EQ(s->lstamtBox->value().value<Decimal>(), Decimal::fromString(u"1089.14"));
    EXPECT_EQ(s->roffBox->value().value<Decimal>(), Decimal::fromString(u"-0.14"));
    EXPECT_EQ(s->netamtBox->text(), L("55,546"));
    ASSERT_TRUE(s->taxCollected->model());
    EXPECT_EQ(s->taxCollected->model()->rowCount(), 1);
    EXPECT_EQ(s->taxCollected->model()->index(0, 0).data().toString().trimmed(), L("CST 2%"));
    // The posting and the invoice's bill row: the supplier as second party.
    EXPECT_EQ(one("select group_concat(concat_ws(',', id_mas, amt) order by id_mas) from zlgr where uid = 40"), L("10,-55546.00,11,55546.00"));
    EXPECT_EQ(one("select group_concat(concat_ws(',', id_mas, id_mas2, amt, id_magy) order by id_mas) from olgr where uid = 40"),
              L("10,11,-55546.00,1"));
}

TEST_F(AgencyBillEntry, LeavingAFooterBoxCalculatesAsItsRuleSays)
{
    invoice("tslsh", 40, 3, 1, "tslsl");
    auto s = openOwn("SLI", 3, 40);
    s->footerPages->setEnabled(true);
    struct Leave {
        txt* box;
        const char* typed;      // "": left untouched
        int calculations;
    };
    const Leave leaves[] = {
        {s->othlessBox, "", 0},        {s->othlessBox, "0.25", 1}, {s->grnoBox, "", 0},   {s->grnoBox, "LR-9", 1},
        {s->remarkBox, "", 0},         {s->remarkBox, "FRAGILE", 1}, {s->freightBox, "", 0}, {s->freightBox, "120", 1},
    };
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.box->objectName().toStdString() + " " + l.typed);
        s->footerPages->setCurrentWidget(l.box->parentWidget());
        focusTo(s.get(), l.box);
        if (*l.typed) {
            l.box->selectAll();
            QTest::keyClicks(l.box, QLatin1String(l.typed));
        }
        calculations = 0;
        s->numberBox->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(calculations, l.calculations);
    }
    EXPECT_EQ(one("select concat_ws('|', less, grno, remark, tptfret) from tslsh where uid = 40"), L("0.25|LR-9|FRAGILE|120.00"));
    // Leaving "Through" always calculates.
    calculations = 0;
    s->transportList->onLeave();
    EXPECT_EQ(calculations, 1);
    s->close();
}

TEST_F(AgencyBillEntry, TheBillToBillWindowOpensForANoteWithANetOfABillWiseParty)
{
    invoice("twslh", 30, 7, 1, "twsll");
    ok("update twslh set netamt = 500, bn = '7' where uid = 30");
    // Refusals: a net of 0, FIFO working, a party without bill-wise outstanding.
    struct Case {
        const char* sql;
        bool fifo;
    };
    const Case none[] = {{"update twslh set netamt = 0", false}, {"", true}, {"update twslh set id_mas = 11", false}};
    for (const Case& c : none) {
        SCOPED_TRACE(c.sql);
        ok("update twslh set netamt = 500, id_mas = 10");
        if (*c.sql) ok(QLatin1String(c.sql));
        setSetting(L("FIFO"), SettingValue::yesNo(c.fifo));
        auto s = openOwn("SCD", 7, 30);
        s->billtobill();
        EXPECT_EQ(windows, 0);
        EXPECT_EQ(calculations, 0);
    }
    setSetting(L("FIFO"), SettingValue::yesNo(false));
    ok("update twslh set netamt = 500, id_mas = 10");
    // The notes of the agency skip the sales notes' OSDATE test.
    setSetting(L("OSDATEEFF"), SettingValue::yesNo(true));
    setSetting(L("OSDATE"), SettingValue::date(QDate(2024, 4, 30)));
    auto s = openOwn("SCD", 7, 30);
    s->billtobill();
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(asked.amt21, Decimal(-500));
    EXPECT_EQ(asked.nar21, L("Debit Note 7"));
    EXPECT_EQ(asked.date21, L("99991231"));
    EXPECT_EQ(asked.mas21, 10);
    EXPECT_FALSE(asked.addmode21);
    EXPECT_EQ(asked.bkSub21, L("SCD"));
}

TEST_F(AgencyBillEntry, AStoredAdjustmentIsKeptWhileNoWindowSumsItAgain)
{
    invoice("twslh", 30, 6, 1, "twsll");
    ok("update twslh set disc = 50 where uid = 30");
    setSetting(L("FIFO"), SettingValue::yesNo(true));
    auto s = openOwn("SCR", 6, 30);
    EXPECT_EQ(s->adjustment().disc, Decimal(50));
    s->cmdsave();
    ASSERT_EQ(calculations, 1);
    EXPECT_EQ(one("select concat(disc) from twslh where uid = 30"), L("50.00"));
    EXPECT_EQ(one("select count(*) from zlgr where uid = 30 and desa = 'DISCOUNT A/C'"), L("1"));
    s->cmdexit();
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(one("select concat(disc) from twslh where uid = 30"), L("50.00"));
}

TEST_F(AgencyBillEntry, TheAdjustmentAndItsCalculationLandTogetherOrNotAtAll)
{
    invoice("twslh", 30, 7, 1, "twsll");
    ok("update twslh set netamt = 500, bn = '7' where uid = 30");
    openBill();
    auto s = openOwn("SCD", 7, 30);
    adjust = {setOff(450, 50)};
    s->billtobill();
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(calculations, 0);     // the step runs the calculation itself, inside its transaction
    const QString noteRows = L("select group_concat(concat_ws(',', bn, amt, disc, cd, id_mas, id_mas2) order by bn) from olgr "
                               "where uid = 30 and id_mbook = 7");
    EXPECT_EQ(one(noteRows), L("101,450.00,50.00,C,10,11"));
    EXPECT_EQ(one("select concat_ws(',', disc, netamt) from twslh where uid = 30"), L("50.00,28577.00"));
    EXPECT_EQ(one("select count(*) from zlgr where uid = 30 and desa = 'DISCOUNT A/C'"), L("1"));
    EXPECT_EQ(s->adjustment().disc, Decimal(50));
    EXPECT_EQ(s->netamtBox->text(), L("28,577"));

    // A refused bill row, and a refused posting: all of it as before, with the message.
    const QString before = one("select concat_ws('|', (select group_concat(concat_ws(',', bn, amt, disc) order by bn) from olgr where uid = 30), "
                               "(select concat_ws(',', disc, netamt) from twslh where uid = 30), "
                               "(select group_concat(concat_ws(',', id_mas, amt, desa) order by euid) from zlgr where uid = 30))");
    struct Refusal {
        const char* trigger;
        const char* message;
    };
    const Refusal refusals[] = {
        {"create trigger refuse_olgr before insert on olgr for each row signal sqlstate '45000' set message_text = 'refused'",
         "Error updating Bill to Bill Entry"},
        {"create trigger refuse_zlgr before insert on zlgr for each row signal sqlstate '45000' set message_text = 'refused'",
         "Error occured during Ledger Posting"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        ok(QLatin1String(r.trigger));
        adjust = {setOff(300, 20)};
        responder.clear();
        s->billtobill();
        ASSERT_TRUE(responder.sawText(QLatin1String(r.message))) << qPrintable(responder.texts().join(u'\n'));
        for (const msg::Shown& m : responder.shown())
            if (m.text == QLatin1String(r.message)) {
                EXPECT_EQ(m.title, L("ZAV::Error"));
            }
        EXPECT_EQ(one("select concat_ws('|', (select group_concat(concat_ws(',', bn, amt, disc) order by bn) from olgr where uid = 30), "
                      "(select concat_ws(',', disc, netamt) from twslh where uid = 30), "
                      "(select group_concat(concat_ws(',', id_mas, amt, desa) order by euid) from zlgr where uid = 30))"),
                  before);
        EXPECT_EQ(s->adjustment().disc, Decimal(50));
        EXPECT_EQ(one("select @@autocommit"), L("1"));
        ok("drop trigger if exists refuse_olgr");
        ok("drop trigger if exists refuse_zlgr");
    }
}

} // namespace
