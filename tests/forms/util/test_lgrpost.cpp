// The "Ledger Posting" screen on the real server: Start without a kind, the rights and the lock
// of another desktop refuse and delete nothing; a run of every kind over vouchers saved by their
// saves gives the very rows they had; a failing voucher stops its kind and the next kind runs;
// the missing sales are written as a report before they are posted.
#include "cashvoucher.h"
#include "catalogue.h"
#include "farepl.h"
#include "journal.h"
#include "lbl.h"
#include "lgrpost.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include "txt.h"
#include "xlobj.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Checks that reposting rebuilds the ledger exactly. The fixture sets up accounts, books, settings
// and the user's right, and its helpers store cash vouchers, a journal and invoices through the
// same saves and posting calls the program uses. A test takes the ledger as text, runs the
// screen's start() and compares the text again, so the saves themselves supply the expected rows.
// Refused starts are told from real runs by a stray ledger row that a run removes, and a trigger
// on the ledger table makes one voucher fail. These account ids are repeated as literals in the
// inserts of SetUp.
enum : qint64 { PARTY = 1, SUPPLIER = 2, SALES1 = 10, TAX1 = 11, DISC = 20, DISCR = 21, INTR = 22, INTRP = 23, COMM = 25, BANKAC = 101 };
// Ids of the mbook rows inserted in SetUp; the two must be changed together.
enum : qint64 { BANK = 1, CASH = 2, JB = 7, SLI = 10 };

QString Q(const char* s) { return QString::fromLatin1(s); }

// Each row becomes one text, so two states of the ledger compare as plain string lists. euid
// settles the order within a voucher but is not among the compared columns. CONCAT_WS leaves out
// NULL values, so a column turning from an empty text into NULL shows as a difference.
const QString kLedger = Q("SELECT CONCAT_WS(':', uid, id_mbook, id_pstbook, uid_pstunq, id_mbrnch, id_mas, date, vn, amt, cd, bn, desa, desb, "
                          "des3, des4, chqnar, disclgr, entidx) FROM zlgr ORDER BY id_mbook, uid, euid");
const QString kBills = Q("SELECT CONCAT_WS(':', uid, id_mbook, id_mas, amt, cd, bn, date, desa) FROM olgr ORDER BY id_mbook, uid, euid");

} // namespace

class LgrPost : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tcbl", "zlgr", "olgr", "zlgrdellog", "tmas", "tchqbk", "tbslip", "tjll", "tslsh",
                              "tslsh2", "tslshcalc", "tdsh", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger stays on the server when a run is broken off before TearDown, and would then
        // refuse inserts in the next one.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        // The two money accounts and their books point at each other: account 101 has id_mbook 1
        // and book 1 has id_mas 101, likewise 102 and 2. Only the party has outvw 1.
        ok("INSERT INTO mas (id, name, id_mbook, bank, outvw, city) VALUES (1,'ANAND TEXTILES',0,'',1,'SURAT'),(2,'BHARAT SUPPLY',0,'',0,''),"
           "(10,'SALES 1',0,'',0,''),(11,'TAX 1',0,'',0,''),(20,'DISCOUNT',0,'',0,''),(21,'DISCOUNT RECD',0,'',0,''),(22,'INTEREST',0,'',0,''),"
           "(23,'INTEREST PAID',0,'',0,''),(25,'BANK COMMISSION',0,'',0,''),(101,'HDFC BANK',1,'',0,''),(102,'CASH',2,'',0,'')");
        ok("INSERT INTO mbook (id, name, book, type, bktype, notpost, retbus, id_mas, booklock, gstin) VALUES "
           "(1,'HDFC BANK','BHD','B',0,0,0,101,'',''),(2,'CASH BOOK','CSH','C',0,0,0,102,'',''),(7,'JOURNAL','JRN','J',0,0,0,0,'',''),"
           "(10,'SALES','SLI','S',0,0,0,0,'','')");
        // Ties the invoices' category 1 to the sales account 10 and the tax account 11.
        ok("INSERT INTO mstcat (id, name, pursal, id_mass, id_masp, id_mast) VALUES (1,'VAT 5','S',10,10,11)");
        // The right the screen asks for: user U1, program reclgr, level 1. The first test raises
        // lv to 5 to be refused.
        ok("INSERT INTO udata (ucode, fcd, lv, und) VALUES ('U1', 'reclgr', 1, 0)");
        const std::pair<const char*, qint64> accounts[] = {{"cddisc", DISC}, {"cddiscr", DISCR}, {"cdintr", INTR}, {"cdintrp", INTRP},
                                                          {"cdcomm", COMM}, {"cshsls", 0}, {"cshpur", 0}};
        for (const auto& [n, id] : accounts) setSetting(QLatin1String(n), SettingValue::account(id));
        // Set one by one, so the rows saved do not depend on values left in the settings by
        // something else.
        for (const char* n : {"FIFO", "OSDATEEFF", "DISCINCBJ", "PAYDIS_CBJ", "OSMULTIACS", "CBKNEGLOCK", "DVNCONTYN", "GSTAPPLY"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().usercd = Q("U1");
        ctx().authusercode = Q("U1");
        ctx().devmode = true;
        // The screen takes its date range from these two; the vouchers, the journal and the
        // invoices below are dated inside it.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Reads the books just inserted, so it has to come after them.
        ASSERT_TRUE(readCashBook(BANK, bank));
        ASSERT_TRUE(readCashBook(CASH, cash));
    }
    // GoogleTest also calls this after a failed ASSERT, so the trigger goes even when a test
    // breaks off. It is dropped before the base class ends its own part, and devmode is reset
    // because the context outlives the test.
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        ctx().devmode = false;
        DbTest::TearDown();
    }
    // Gives the first column of each row as text. Rows count from 1, columns from 0. The named set
    // is released at the end so the next call can use the name again.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, Q("t_rows")) < 0) return {QStringLiteral("query failed")};
        ResultSet* r = rs(Q("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
    // Saves one voucher in the bank book and returns its uid. The number follows from the amount,
    // 1000 giving 1300, so vouchers of different amounts do not share one.
    qint64 cashVoucher(int amt, int commi, bool receipt = true)
    {
        CashVoucher v;
        v.receipt = receipt;
        v.date = QDate(2024, 5, 10);
        v.account = PARTY;
        v.amt = Decimal(amt);
        v.commi = Decimal(commi);
        v.branch = 1;
        v.vn = 300 + amt;
        v.des[0] = Q("BY CHEQUE");
        const CashSaveResult r = saveCashVoucher(bank, v);
        EXPECT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
        return r.uid;
    }
    // Saves a journal of two lines that balance, -500 for the party and 500 for the supplier, with
    // a discount of 20 on the party's line.
    void journal()
    {
        // JournalSave is given only book, date and number; the lines are left in these named
        // cursors, which must therefore exist before saveJournal and are released after it. The
        // bill cursor stays empty.
        const QString lines = Q("CrsrJrnlList"), bills = Q("CrsrOlgr");
        creatCursor(lines, Q("tjll"));
        creatCursor(bills, Q("olgr"));
        ResultSet* w = rs(lines);
        auto line = [&](qint64 id, qint64 account, int amt, int disc) {
            w->append({{Q("euid"), id}, {Q("id_mas"), account}, {Q("amt"), QVariant::fromValue(Decimal(amt))},
                       {Q("disc"), QVariant::fromValue(Decimal(disc))}, {Q("intrs"), QVariant::fromValue(Decimal())},
                       {Q("tds"), QVariant::fromValue(Decimal())}, {Q("desa"), Q("TRANSFER")}, {Q("id_mbrnch"), 1}});
        };
        line(journal::kFirstTempId, PARTY, -500, 20);
        line(journal::kFirstTempId + 1, SUPPLIER, 500, 0);
        JournalSave s;
        s.book = JB;
        s.date = QDate(2024, 6, 1);
        s.dvn = 1;
        EXPECT_EQ(saveJournal(s).result, JournalSaved::Saved) << qPrintable(responder.texts().join(u'|'));
        unUSE(lines);
        unUSE(bills);
    }
    // An invoice of the sales book, posted unless `post` is false.
    void invoice(qint64 uid, const char* bn, bool post = true)
    {
        // The net amount is the item row's 1000 plus the tax of 50.
        ok(QStringLiteral("INSERT INTO tslsh SET uid=%1, id_mbook=10, id_mbrnch=1, id_mas=1, bn='%2', `date`='20240410', netamt=1050, lstamt=50")
               .arg(QString::number(uid), QLatin1String(bn)));
        ok(QStringLiteral("INSERT INTO tslsh2 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES (%1, 1, 1000, 50, 0, 0, 0)")
               .arg(QString::number(uid)));
        // Leaving here keeps the invoice without a posting, which is the state the missing-sales
        // kind looks for.
        if (!post) return;
        PostingInput in;
        in.bk1 = Q("SLI");
        in.invflh = Q("tslsh");
        in.invflh2 = Q("tslsh2");
        // farepl reports through this reference; 1 means the invoice was posted.
        int qr = 0;
        farepl(uid, in, qr);
        EXPECT_EQ(qr, 1) << qPrintable(responder.texts().join(u'|'));
    }
    CashBook bank, cash;
};

// Walks one screen through its refusals and then a real run. After each refusal the stray row must
// still be there, which shows that the checks come before any delete.
TEST_F(LgrPost, StartRefusesWithoutAKindWithoutTheRightAndBesideAnotherRun)
{
    cashVoucher(1000, 10);
    const QStringList before = rows(kLedger);
    lgrpost s;
    EXPECT_EQ(s.windowTitle(), Q("Ledger Posting"));
    EXPECT_EQ(s.dateFrom()->value().toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(s.dateUpto()->value().toDate(), QDate(2025, 3, 31));
    EXPECT_FALSE(s.box(RepostKind::Salary)->isEnabled());
    EXPECT_FALSE(s.start());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, Q("Please Select Module(s) to Post"));
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV::Error"));
    // A refusal leaves the button usable for another try, unlike a finished run further down.
    EXPECT_TRUE(s.startButton()->isEnabled());

    // "All" ticks every kind but the missing sales; the fresh posting is no kind.
    s.allBox()->setChecked(true);
    for (const RepostKindRow& k : repostKinds())
        EXPECT_EQ(s.box(k.kind)->isChecked(), k.kind != RepostKind::MissingSales && k.kind != RepostKind::Salary) << k.box;
    EXPECT_EQ(s.freshBox()->focusPolicy(), Qt::ClickFocus);
    s.allBox()->setChecked(false);
    s.box(RepostKind::CashBank)->setChecked(true);

    // Another desktop running: refused, nothing deleted.
    const int other = Connection::openDsn(readDsn(zavtest::dsnPath()), ctx().compdatabase);
    ASSERT_GT(other, 0);
    // A timeout of 0 answers at once, and 1 means the lock was obtained. The name contains the
    // database, so it has to match the one the screen builds.
    ASSERT_EQ(Connection::get(other)->scalar(QStringLiteral("SELECT GET_LOCK('zav_%1_reclgr', 0)").arg(ctx().compdatabase)).toInt(), 1);
    // Lies in the cash/bank book and inside the date range but belongs to no voucher: a run
    // deletes it and nothing posts it again.
    ok("INSERT INTO zlgr (uid, id_mbook, date, id_mas, amt) VALUES (99999, 1, '20240601', 1, 5)");
    responder.clear();
    EXPECT_FALSE(s.start());
    EXPECT_TRUE(responder.sawText(Q("Ledger Posting is already running on another desktop")));
    EXPECT_EQ(rows(Q("SELECT COUNT(*) FROM zlgr WHERE uid=99999")), QStringList{Q("1")});
    EXPECT_TRUE(s.startButton()->isEnabled());
    // Released by the other desktop before it goes: a closed session's locks are let go by the
    // server after the close returns, so a busy server could still hold it for the next step.
    ASSERT_EQ(Connection::get(other)->scalar(QStringLiteral("SELECT RELEASE_LOCK('zav_%1_reclgr')").arg(ctx().compdatabase)).toInt(), 1);
    Connection::close(other);

    // A user without the delete right who gets no authorisation: refused.
    ok("UPDATE udata SET lv = 5");
    responder.clear();
    // Queued before start(), which asks for authorisation and takes this as the answer.
    responder.push(msg::Answer::No);
    EXPECT_FALSE(s.start());
    EXPECT_TRUE(responder.sawText(Q("You are not authorized,\nGet Authorization ?")));
    EXPECT_EQ(rows(Q("SELECT COUNT(*) FROM zlgr WHERE uid=99999")), QStringList{Q("1")});

    // With the right: the run, once; the stray row goes, the voucher's rows come back as they were.
    ok("UPDATE udata SET lv = 1");
    responder.clear();
    EXPECT_TRUE(s.start());
    EXPECT_EQ(rows(kLedger), before);
    // The finished screen cannot be started a second time; the later tests make a new one.
    EXPECT_FALSE(s.startButton()->isEnabled());
    EXPECT_EQ(s.overallLabel()->text(), Q("Completed ....."));
    EXPECT_EQ(s.postLabel()->text(), Q("Completed ....."));
    EXPECT_EQ(s.overallBar()->value(), 100);
}

// First a complete run that must change nothing, then one in which a single voucher is refused.
TEST_F(LgrPost, EveryKindRepostsTheRangeAsSavedAndAFailureStopsOnlyItsKind)
{
    std::vector<qint64> uids;
    // Amounts 1000 to 4000 with commissions 1 to 4, so rows of different vouchers cannot be
    // mistaken for each other.
    for (int i = 1; i <= 4; ++i) uids.push_back(cashVoucher(1000 * i, i));
    journal();
    invoice(1, "1");
    invoice(2, "2");
    const QStringList before = rows(kLedger), bills = rows(kBills);
    // Guards the comparisons below, which would prove little if the saves had written few rows or
    // none.
    ASSERT_GE(before.size(), 16);
    {
        lgrpost s;
        s.allBox()->setChecked(true);
        responder.clear();
        ASSERT_TRUE(s.start());
        // The run ends in words.
        EXPECT_EQ(responder.texts(), QStringList{Q("Ledger Posting Completed (5 vouchers posted)")});
        EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Information"));
        EXPECT_EQ(rows(kLedger), before);
        EXPECT_EQ(rows(kBills), bills);
        EXPECT_EQ(s.results().value(int(RepostKind::CashBank)).posted, 4);
        EXPECT_EQ(s.results().value(int(RepostKind::Journal)).posted, 1);
        EXPECT_EQ(s.results().value(int(RepostKind::Sales)).skipped, 2);
        // For the screenshot scripts: the finished run stays on the display for a while.
        if (!qEnvironmentVariable("ZAV_SCREENSHOT_DIR").isEmpty()) {
            // Waits with the event loop running, so the window is painted while the script takes
            // its picture.
            s.show();
            QTest::qWait(4000);
            s.hide();
        }
    }
    // The third cash voucher refused: the cash kind stops, the journal kind still runs.
    ok(QStringLiteral("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
                      "IF NEW.uid = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused by trigger'; END IF").arg(uids[2]));
    // Without the journal's rows, the last comparison can hold only if the journal kind really
    // posted again.
    ok("DELETE FROM zlgr WHERE id_mbook = 7");
    lgrpost s;
    s.box(RepostKind::CashBank)->setChecked(true);
    s.box(RepostKind::Journal)->setChecked(true);
    responder.clear();
    ASSERT_TRUE(s.start());
    EXPECT_FALSE(responder.shown().isEmpty());
    // Taken from the end of the list because the messages about the refused voucher come first. 3
    // posted are two cash vouchers and the journal; the one not posted is the third cash voucher,
    // and the fourth, behind the stop, is not in the figures.
    EXPECT_EQ(responder.texts().value(responder.texts().size() - 1), Q("Ledger Posting Completed with errors: 3 vouchers posted, 1 not posted"));
    const RepostResult cashRun = s.results().value(int(RepostKind::CashBank));
    EXPECT_TRUE(cashRun.stopped);
    EXPECT_EQ(cashRun.posted, 2);
    EXPECT_EQ(s.results().value(int(RepostKind::Journal)).posted, 1);
    // The third voucher keeps its old rows although writing the new ones failed, and the fourth
    // keeps its own.
    EXPECT_EQ(rows(kLedger), before);
    EXPECT_EQ(s.overallLabel()->text(), Q("Completed ....."));
    EXPECT_EQ(s.postLabel()->text(), Q("Completed ....."));
}

// Invoice 1 is posted and serves as the measure; invoice 2 has only its own tables' rows.
TEST_F(LgrPost, MissingSalesAreReportedBeforeTheyArePosted)
{
    invoice(1, "1");
    invoice(2, "2", false);
    lgrpost s;
    s.box(RepostKind::MissingSales)->setChecked(true);
    responder.clear();
    ASSERT_TRUE(s.start());
    ASSERT_FALSE(s.lastReport().isEmpty());
    ASSERT_FALSE(responder.opened().isEmpty());
    // The PDF is made beside the report, from the workbook the screen opened.
    const QString pdf = QFileInfo(s.lastReport()).dir().filePath(Q("missingsales.pdf"));
    QString why;
    ASSERT_TRUE(xlConvertToPdf(responder.opened().last(), pdf, &why)) << qPrintable(why);
    const zavtest::PdfFacts f = zavtest::readPdf(pdf);
    ASSERT_TRUE(f.ok) << qPrintable(f.error);
    const QString text = zavtest::squeezed(f.text);
    EXPECT_TRUE(text.contains(Q("Missing Sales Invoices from 01/04/2024 To 31/03/2025"))) << qPrintable(text);
    for (const char* h : {"Bill No.", "Date", "Party", "City", "Amount", "Bill Wise"}) EXPECT_TRUE(text.contains(QLatin1String(h))) << h;
    // Missing in the ledger and in the bill-wise rows: listed twice.
    EXPECT_EQ(text.count(Q("10/04/2024 ANAND TEXTILES SURAT")), 2) << qPrintable(text);
    // Invoice 2 now has as many ledger rows as invoice 1, which farepl posted directly, so the run
    // went on to post after reporting.
    EXPECT_EQ(rows(Q("SELECT COUNT(*) FROM zlgr WHERE uid = 2")), rows(Q("SELECT COUNT(*) FROM zlgr WHERE uid = 1")));

    // Nothing missing: no report.
    lgrpost again;
    again.box(RepostKind::MissingSales)->setChecked(true);
    responder.clear();
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.lastReport().isEmpty());
    EXPECT_TRUE(responder.opened().isEmpty());
}
