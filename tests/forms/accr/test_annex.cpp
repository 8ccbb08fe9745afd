// The annexure, its ledger and the group-wise annexure on the real server: the list by schedule
// and group, sorts and totals, the four prints read back from their workbooks and PDFs, the
// ledger's rows and the voucher screens it opens, and the balances after a voucher changed.
#include "accrscreens.h"
#include "annex.h"
#include "annex_grpwise.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lgr_anex.h"
#include "lookups.h"
#include "modal.h"
#include "pdfcheck.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "screenshot.h"
#include "sqltext.h"
#include "startup.h"
#include "testdb.h"
#include "trialbal.h"
#include "txt.h"
#include "workbookcells.h"
#include "xlobj.h"
#include "xmlwriter.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

const QDate kDate(2025, 3, 31);

// Schedules 1 loans (A), 2 advances (B), 3 sales (C), 4 cash (B), 5 a schedule of another type;
// groups 1 and 2. The year runs from 01/04/2024 to 31/03/2025.
class Annexure : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        ASSERT_TRUE(createLocalFiles());
        for (const char* t : {"mas", "msch", "magm", "mbook", "tmas", "zlgr", "tcbl", "yrcstk", "yrpara", "udata", "twslh"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO msch (id, name, type, altid) VALUES (1, 'UNSECURED LOANS', 'A', 0), (2, 'ADVANCES', 'B', 0), "
           "(3, 'SALES', 'C', 0), (4, 'CASH', 'B', 0), (5, 'ODD', 'X', 0)");
        ok("INSERT INTO magm (id, name) VALUES (1, 'PARTIES'), (2, 'OTHERS')");
        ok("INSERT INTO mas (id, name, city, add1, add2, add3, pan, id_msch, id_magm, id_mbook) VALUES "
           "(10, 'ANAND', 'SURAT', '12 RING ROAD', ' NEAR MARKET ', '', 'AAAPA1111A', 1, 1, 0), "
           "(11, 'BHARAT', 'MUMBAI', '', '', '', '', 1, 1, 0), (12, 'CHETAN', 'PUNE', '', '', '', '', 1, 2, 0), "
           "(13, 'DINESH', 'VAPI', '', '', '', '', 1, 2, 0), (14, 'EMPTY', '', '', '', '', '', 1, 1, 0), "
           "(15, 'ZERO', '', '', '', '', '', 1, 2, 0), (20, 'CASH A/C', '', '', '', '', '', 4, 2, 17), "
           "(21, 'LOAN B', '', '', '', '', '', 2, 2, 0), (22, 'ADV C', '', '', '', '', '', 2, 2, 0), "
           "(23, 'ODD ONE', '', '', '', '', '', 5, 2, 0), (24, 'SALES A/C', '', '', '', '', '', 3, 2, 0)");
        ok("INSERT INTO mbook (id, name, type, book, bktype, id_mas) VALUES (11, 'SALES BOOK', 'S', 'SLI', 1, 0), "
           "(12, 'CREDIT NOTE', 'O', 'SCR', 0, 0), (13, 'SUPPLIER NOTE', 'O', 'PCR', 0, 0), (14, 'CONSUMABLES', 'P', 'PUR', 3, 0), "
           "(15, 'GREY PURCHASE', 'P', 'PUR', 1, 0), (16, 'OTHER PURCHASE', 'P', 'PUR', 4, 0), (17, 'CASH BOOK', 'C', 'CBK', 0, 20), "
           "(18, 'BANK BOOK', 'B', 'BBK', 0, 0), (19, 'JOURNAL', 'J', 'J01', 0, 0), (20, 'DEPRECIATION', 'O', 'DEP', 0, 0), "
           "(21, 'YEAR CLOSING', 'O', 'FYR', 0, 0)");
        // ANAND: 1,000 at the start, 5,000 in the middle of 01/06/2024 and 3,000 at its end.
        // BHARAT's last line 03/10/2024 (180 days), CHETAN's 02/10/2024 (181 days) a debit of
        // 0.50; DINESH a debit of 1.00 from the start; ZERO back to nothing.
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (10, 1, 600), (10, 2, 400), (13, 1, -1), (15, 1, 60), (21, 1, 5), (22, 1, -300), "
           "(23, 1, 10)");
        ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, vn, entidx, amt, desa) VALUES "
           "(1, 19, 10, '20240601', 1, 1, 4000, 'LOAN TAKEN'), (2, 19, 10, '20240601', 2, 1, -2000, 'PART REPAID'), "
           "(3, 19, 11, '20241003', 3, 1, 700, 'LOAN'), (4, 19, 12, '20241002', 4, 1, -0.50, 'ROUNDING'), "
           "(5, 19, 15, '20240310', 5, 1, 40, 'LAST YEAR'), (6, 19, 15, '20240801', 6, 1, -100, 'SQUARED')");
        ok("INSERT INTO yrpara (tbdate) VALUES ('')");
        clearSettings();
        ctx().compname = Q("DEEPAK SILK MILLS");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = kDate;
        ctx().cmpsoftmode = 1;
        ctx().usercd = Q("U1");
        ctx().utypesup = 1;
        clearScreens();
        registerAccrScreens();
    }
    void TearDown() override
    {
        handover().trialTables = nullptr;
        ctx().utypesup = 0;
        clearScreens();
        clearSettings();
        DbTest::TearDown();
    }
    void buildAt(const QDate& d)
    {
        tables = std::make_unique<TrialWorkTables>();
        QString why;
        ASSERT_TRUE(tables->fill(db(), &why)) << why.toStdString();
        ASSERT_TRUE(trialbld(*tables, d));
        handover().trialTables = tables.get();
        ctx().date2 = d;
    }
    std::unique_ptr<annex> open(int schedule, const char* group = "0")
    {
        handover().asch21 = schedule;
        handover().grp21 = QLatin1String(group);
        return std::make_unique<annex>();
    }
    static QStringList listRows(const QString& set)
    {
        QStringList out;
        ResultSet* r = rs(set);
        for (int i = 1; r && i <= r->rowCount(); ++i)
            out << r->valueAt(i, Q("account")).toString().trimmed() + u'|' + r->valueAt(i, Q("city")).toString().trimmed() + u'|' +
                       r->valueAt(i, Q("dr")).toString() + u'|' + r->valueAt(i, Q("cr")).toString();
        return out;
    }
    // The printed rows from the headings on; the workbook in `file`.
    QStringList printed(const std::function<bool(QString*)>& print, QString* file = nullptr)
    {
        folder.clear();
        QString f;
        EXPECT_TRUE(print(&f));
        if (file) *file = f;
        const Sheet sh = readSheet(f);
        const int head = sh.rowOf(Q("ACCOUNT"));
        EXPECT_GT(head, 0);
        return sh.from(head);
    }
    // The PDF of the file the spreadsheet application opens (the package beside the report's
    // file, which carries the page set-up and the wrapping of texts).
    zavtest::PdfFacts pdfOf(const QString& workbook, const char* name)
    {
        const QString pdf = QFileInfo(workbook).dir().filePath(QLatin1String(name) + Q(".pdf"));
        const QString opened = report::openedFile(workbook);
        QString why;
        EXPECT_TRUE(xlConvertToPdf(QFileInfo::exists(opened) ? opened : workbook, pdf, &why)) << why.toStdString();
        zavtest::keepFirstPage(pdf, QLatin1String(name));
        return zavtest::readPdf(pdf);
    }
    zavtest::ReportFolder folder;
    std::unique_ptr<TrialWorkTables> tables;
};

[[maybe_unused]] Sheet (*const kUnused)(zavtest::ReportFolder&) = takeWorkbook;

const QString kBlank(12, u' ');
QString r12(const char* s) { return QString::fromLatin1(s).rightJustified(12); }

TEST_F(Annexure, ListBySchedulesAndGroupsWithSortsAndTotals)
{
    buildAt(kDate);
    auto a = open(1);
    EXPECT_EQ(a->windowTitle(), Q("ANNEXURE"));
    EXPECT_EQ(a->asOn(), kDate);
    EXPECT_TRUE(a->scheduleWiseBox()->isChecked());
    EXPECT_FALSE(a->groupWiseBox()->isChecked());
    // Zero balances (EMPTY, ZERO) are not listed; the texts are twelve wide.
    const QStringList byName{Q("ANAND|SURAT|") + kBlank + u'|' + r12("3000.00"), Q("BHARAT|MUMBAI|") + kBlank + u'|' + r12("700.00"),
                             Q("CHETAN|PUNE|") + r12("0.50") + u'|' + kBlank, Q("DINESH|VAPI|") + r12("1.00") + u'|' + kBlank};
    EXPECT_EQ(listRows(a->listName()), byName);
    EXPECT_EQ(a->debitTotal()->text(), Q("1.50"));
    EXPECT_EQ(a->creditTotal()->text(), Q("3700.00"));
    EXPECT_EQ(rs(a->accountPicker()->ialias)->rowCount(), 4);
    zavtest::shot(a.get(), "annex.png");

    // By amount: the largest debit first, the largest credit last.
    a->sortChoice()->setCurrentIndex(annex::ByAmount);
    EXPECT_EQ(listRows(a->listName()), QStringList({byName[3], byName[2], byName[1], byName[0]}));
    a->sortChoice()->setCurrentIndex(annex::ByName);

    // Group-wise: group 1 holds ANAND and BHARAT; ticking one box clears the other.
    a->chooseGroup(1);
    a->groupWiseBox()->click();
    EXPECT_TRUE(a->groupWise());
    EXPECT_FALSE(a->scheduleWiseBox()->isChecked());
    EXPECT_EQ(listRows(a->listName()), QStringList({byName[0], byName[1]}));
    EXPECT_EQ(a->debitTotal()->text(), Q("0.00"));
    a->chooseGroup(2);
    EXPECT_EQ(listRows(a->listName()).size(), 5) << listRows(a->listName()).join(u',').toStdString();
    a->scheduleWiseBox()->click();
    EXPECT_EQ(listRows(a->listName()), byName);

    // A schedule without a balance is not offered; the handed 0 falls to the picker's row.
    a->chooseSchedule(2);
    EXPECT_EQ(listRows(a->listName()), QStringList({Q("ADV C||") + r12("300.00") + u'|' + kBlank, Q("LOAN B||") + kBlank + u'|' + r12("5.00")}));

    // F5 reads the tables again; F3 does not open a cash book's account.
    a->chooseSchedule(4);
    ASSERT_EQ(listRows(a->listName()).size(), 0) << "the cash account has no balance yet";
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mas, date, amt) VALUES (1, 1, 17, 11, '20240701', 250)");
    trialbld(*tables, kDate);
    QTest::keyClick(a->accountList()->list1(), Qt::Key_F5);
    ASSERT_EQ(listRows(a->listName()), QStringList({Q("CASH A/C||") + r12("250.00") + u'|' + kBlank}));
    bool ledgerOpened = false;
    registerScreen(Q("forms\\accr\\lgr_anex"), [&ledgerOpened]() -> std::unique_ptr<QDialog> {
        ledgerOpened = true;
        return nullptr;
    });
    responder.clear();
    a->accountList()->list1()->setCurrentRow(0);
    QTest::keyClick(a->accountList()->list1(), Qt::Key_F3);
    EXPECT_EQ(responder.texts(), QStringList{Q("Account Books Selected")});
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    EXPECT_FALSE(ledgerOpened);
}

TEST_F(Annexure, TheFourPrintsAsTheReaderSeesThem)
{
    ok("INSERT INTO mas (id, name, id_msch, id_magm) VALUES (25, 'ODD DEBIT', 5, 2)");
    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (25, 1, -50)");
    // A name of 60 characters prints whole: it wraps in its cell and the row grows.
    const QString longName = Q("BHARAT SYNTHETICS AND SILK MILLS PRIVATE LIMITED SURAT CITYS");
    ok(QStringLiteral("UPDATE mas SET name = %1 WHERE id = 11").arg(sqlq(longName)));
    buildAt(kDate);
    auto a = open(1);
    QString file;
    // The annexure: numbers (a zero is an empty cell), the screen's totals.
    QStringList rows = printed([&](QString* f) { return a->print(f); }, &file);
    EXPECT_EQ(rows, QStringList({Q("ACCOUNT|CITY|DEBIT|CREDIT"), Q("ANAND|SURAT||3000.00"), Q("BHARAT SYNTHETICS AND SILK MILLS PRIVATE LIMITED SURAT CITYS|MUMBAI||700.00"),
                                 Q("CHETAN|PUNE|0.50"), Q("DINESH|VAPI|1.00"), Q("Totals:|.|1.50|3700.00")}));
    zavtest::PdfFacts pdf = pdfOf(file, "annex-print");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    for (const char* t : {"ANNEXURE AS ON 31/03/2025", "Annexure of UNSECURED LOANS", "ACCOUNT", "CITY", "DEBIT", "CREDIT", "Totals:"})
        EXPECT_TRUE(pdf.text.contains(Q(t))) << t << "\n" << pdf.text.toStdString();
    EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, longName)) << pdf.text.toStdString();
    EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, Q("BHARAT MUMBAI 700.00 CITYS"))) << "the name's lines beside its figures";

    // The breakout at 180 days: 03/10/2024 is within, 02/10/2024 and a year without lines are not.
    rows = printed([&](QString* f) { return a->printBreakout(f); }, &file);
    EXPECT_EQ(rows, QStringList({Q("ACCOUNT|CITY|Within 180|More Than 180"), Q("ANAND|SURAT||3000.00"), Q("BHARAT SYNTHETICS AND SILK MILLS PRIVATE LIMITED SURAT CITYS|MUMBAI|700.00"),
                                 Q("CHETAN|PUNE||0.50"), Q("DINESH|VAPI||1.00"), Q("Totals:|.|700.00|3001.50")}));
    pdf = pdfOf(file, "annex-breakout");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    for (const char* t : {"ANNEXURE", "Annexure of UNSECURED LOANS", "Within 180", "More Than 180"})
        EXPECT_TRUE(pdf.text.contains(Q(t))) << t;
    a->daysBox()->setValue(181);
    rows = printed([&](QString* f) { return a->printBreakout(f); });
    EXPECT_EQ(rows.value(3), Q("CHETAN|PUNE|0.50"));

    // The loans register (liabilities: factor -1): a debit of 0.50 is printed, one of 1.00 is
    // not; the maximum counts at the day's end; ZERO had figures and prints; EMPTY does not.
    a->loansTick()->setChecked(true);
    rows = printed([&](QString* f) { return a->print(f); }, &file);
    EXPECT_EQ(rows, QStringList({Q("ACCOUNT|ADDRESS|CITY|PAN|OPENING|C/D|DEBIT|CREDIT|MAXIMUM|C/D|CLOSING|C/D"),
                                 Q("ANAND|12 RING ROAD NEAR MARKET|SURAT|AAAPA1111A|1000.00|Cr|2000.00|4000.00|3000.00|Cr|3000.00|Cr"),
                                 Q("BHARAT SYNTHETICS AND SILK MILLS PRIVATE LIMITED SURAT CITYS||MUMBAI|||||700.00|700.00|Cr|700.00|Cr"),
                                 Q("CHETAN||PUNE||||0.50||||0.50|Dr"),
                                 Q("ZERO||||100.00|Cr|100.00||100.00|Cr"),
                                 Q("Totals:||||1100.00|Cr|2100.50|4700.00|||3699.50|Cr")}));
    pdf = pdfOf(file, "annex-loans");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    for (const char* t : {"MAXIMUM", "CLOSING", "Annexure of UNSECURED LOANS"}) EXPECT_TRUE(pdf.text.contains(Q(t))) << t;
    a->loansTick()->setChecked(false);

    // The summary leaves out only the account whose four figures are 0.
    rows = printed([&](QString* f) { return a->printSummary(f); }, &file);
    EXPECT_EQ(rows, QStringList({Q("ACCOUNT|CITY|OPENING|C/D|DEBIT|CREDIT|CLOSING|C/D"), Q("ANAND|SURAT|1000.00|Cr|2000.00|4000.00|3000.00|Cr"),
                                 Q("BHARAT SYNTHETICS AND SILK MILLS PRIVATE LIMITED SURAT CITYS|MUMBAI||||700.00|700.00|Cr"), Q("CHETAN|PUNE|||0.50||0.50|Dr"),
                                 Q("DINESH|VAPI|1.00|Dr|||1.00|Dr"), Q("ZERO||100.00|Cr|100.00"),
                                 Q("Totals:||1099.00|Cr|2100.50|4700.00|3698.50|Cr")}));
    pdf = pdfOf(file, "annex-summary");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    // Portrait, and every column of a row on its page: the columns wider than the page are
    // scaled to its width.
    EXPECT_FALSE(pdf.landscape);
    EXPECT_EQ(pdf.pages, 1) << pdf.text.toStdString();
    for (const char* t : {"ACCOUNT", "OPENING", "CLOSING"}) EXPECT_TRUE(pdf.text.contains(Q(t))) << t << "\n" << pdf.text.toStdString();
    EXPECT_TRUE(zavtest::wordsInOrder(pdf.text, Q("ANAND SURAT 1000.00 Cr 2000.00 4000.00 3000.00 Cr")) ||
                zavtest::wordsInOrder(pdf.text, Q("ANAND SURAT 1,000.00 Cr 2,000.00 4,000.00 3,000.00 Cr")))
        << pdf.text.toStdString();

    // Assets (factor +1) keep only a credit above 1; a schedule of another type lists every
    // account with a figure.
    a->chooseSchedule(2);
    a->loansTick()->setChecked(true);
    rows = printed([&](QString* f) { return a->print(f); });
    EXPECT_EQ(rows.mid(1), QStringList({Q("LOAN B||||5.00|Cr|||5.00|Cr|5.00|Cr"), Q("Totals:||||5.00|Cr|||||5.00|Cr")}));
    a->chooseSchedule(5);
    rows = printed([&](QString* f) { return a->print(f); });
    EXPECT_EQ(rows.mid(1), QStringList({Q("ODD DEBIT||||50.00|Dr|||50.00|Dr|50.00|Dr"), Q("ODD ONE||||10.00|Cr|||10.00|Cr|10.00|Cr"),
                                        Q("Totals:||||40.00|Dr|||||40.00|Dr")}));

    // Empty: said, nothing written.
    a->loansTick()->setChecked(false);
    a->chooseSchedule(4);
    folder.clear();
    responder.clear();
    EXPECT_FALSE(a->print());
    EXPECT_FALSE(a->printBreakout());
    EXPECT_EQ(responder.texts(), QStringList({Q("No Transaction Found"), Q("No Transaction Found")}));
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    EXPECT_TRUE(folder.written().isEmpty());
}

// ---- the ledger ----

class AnnexLedger : public Annexure {
protected:
    std::unique_ptr<lgr_anex> ledgerOf(qint64 account, const QDate& d = kDate)
    {
        handover().mas21 = account;
        ctx().date2 = d;
        return std::make_unique<lgr_anex>();
    }
    static QStringList rowsOf(const lgr_anex& l)
    {
        QStringList out;
        ResultSet* r = rs(l.listName());
        for (int i = 1; r && i <= r->rowCount(); ++i) {
            QStringList cells;
            for (const char* c : {"date", "desa", "dr", "cr", "bal", "cd"}) cells << r->valueAt(i, Q(c)).toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(AnnexLedger, FiguresRowsAndTheirOrder)
{
    buildAt(kDate);
    // KAMAL: no opening, no earlier line; two debits of one voucher and date, and a line of 0.
    ok("INSERT INTO mas (id, name, city, add1, id_msch, id_magm) VALUES (30, 'KAMAL', 'SURAT', ' 4 MAIN ROAD ', 2, 1)");
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, vn, entidx, amt, desa, desb, des3, des4) VALUES "
       "(50, 11, 30, '20240501', 5, 1, -200, 'BILL 5', 'SECOND', 'THIRD', 'FOURTH'), (50, 11, 30, '20240501', 5, 2, -500, 'BILL 5', '', '', ''), "
       "(51, 99, 30, '20240502', 6, 1, 0, 'NOTHING', '', '', '')");
    ASSERT_TRUE(tables->fill(db()));
    auto l = ledgerOf(30);
    EXPECT_EQ(l->windowTitle(), Q("Ledger"));
    EXPECT_EQ(l->accountBox()->text(), Q("KAMAL,4 MAIN ROAD,SURAT"));
    EXPECT_EQ(l->fromBox()->text(), Q("01/04/2024"));
    EXPECT_EQ(l->toBox()->text(), Q("31/03/2025"));
    EXPECT_EQ(l->openingBox()->text(), r12("0.00") + Q(" Cr"));
    EXPECT_EQ(l->closingBox()->text(), r12("700.00") + Q(" Dr"));
    EXPECT_EQ(l->debitBox()->text(), Q("700.00"));
    EXPECT_EQ(l->creditBox()->text(), Q("0.00"));
    EXPECT_EQ(rowsOf(*l), QStringList({Q("01/05/24|BILL 5|500.00||500.00|D"), Q("01/05/24|BILL 5|200.00||700.00|D"),
                                       Q("02/05/24|NOTHING||0.00|700.00|D")}));
    // The narration and the book follow the cursor; a book not found leaves it empty.
    l->ledgerList()->list1()->setCurrentRow(1);
    EXPECT_EQ(l->narrationLine(1)->text(), Q("SECOND"));
    EXPECT_EQ(l->narrationLine(3)->text(), Q("FOURTH"));
    EXPECT_EQ(l->linkedBookBox()->text(), Q("SALES BOOK"));
    l->ledgerList()->list1()->setCurrentRow(2);
    EXPECT_EQ(l->linkedBookBox()->text(), QString());

    // ANAND: the openings of both branches; the voucher's debit runs before its credit.
    auto a = ledgerOf(10);
    EXPECT_EQ(a->openingBox()->text(), r12("1000.00") + Q(" Cr"));
    EXPECT_EQ(rowsOf(*a), QStringList({Q("01/06/24|LOAN TAKEN||4000.00|5000.00|C"), Q("01/06/24|PART REPAID|2000.00||3000.00|C")}));
    zavtest::shot(l.get(), "lgr_anex.png");
}

// Recording voucher screens: each notes what it was handed, does the user's part and closes.
struct RecordingVouchers {
    RecordingVouchers()
    {
        for (const char* m : {"forms\\inv\\invshow", "forms\\inv\\invshowpur", "forms\\inv\\invshowgrey", "forms\\acc\\accshow", "forms\\acc\\jrnlshow"}) {
            const QString module = Q(m);
            names << module;
            registerScreen(module, [this, module]() -> std::unique_ptr<QDialog> {
                const HandOver& h = handover();
                seen << QStringList{module.section(u'\\', -1), h.menuid1, h.bksub, QString::number(h.bk21), QString::number(h.NonGst1),
                                    h.LedgerEditMode ? Q("L") : Q("-"), h.OlgrEditMode ? Q("O") : Q("-"), QString::number(h.uid21),
                                    h.bkcode21}
                            .join(u'|');
                if (action) action();
                auto d = std::make_unique<QDialog>();
                QTimer::singleShot(0, d.get(), &QDialog::reject);
                return d;
            });
        }
    }
    ~RecordingVouchers()
    {
        for (const QString& m : names) registerScreen(m, nullptr);
    }
    QStringList names, seen;
    std::function<void()> action;
};

TEST_F(AnnexLedger, EachBookOpensItsVoucherScreenInLedgerMode)
{
    buildAt(kDate);
    ok("INSERT INTO mas (id, name, id_msch, id_magm) VALUES (40, 'ROUTE', 2, 1)");
    ok("INSERT INTO twslh (uid, id_mbook, nongst) VALUES (120, 12, 1)");
    // One line a book, uid ten times the book; then a line after the year's end.
    QStringList lines;
    for (int b = 11; b <= 21; ++b)
        lines << QStringLiteral("(%1, %2, 40, '202405%3', %2, 1, -1, 'B%2')").arg(QString::number(b * 10), QString::number(b), QString::number(b));
    lines << Q("(900, 19, 40, '20250405', 99, 1, -1, 'NEXT YEAR')");
    ok(Q("INSERT INTO zlgr (uid, id_mbook, id_mas, date, vn, entidx, amt, desa) VALUES ") + lines.join(u','));
    RecordingVouchers v;
    handover().LedgerEditMode = false;
    handover().OlgrEditMode = true;
    handover().NonGst1 = 0;
    handover().bk21 = 0;
    handover().bksub = Q("KEEP");
    auto l = ledgerOf(40, QDate(2025, 4, 30));
    ResultSet* r = rs(l->listName());
    ASSERT_EQ(r->rowCount(), 12);
    for (int i = 0; i < 11; ++i) l->openVoucher(i);
    EXPECT_EQ(v.seen, QStringList({Q("invshow|salinv|SLI|0|0|L|-|110|11"), Q("invshow|crdrdealer|SCR|0|1|L|-|120|12"),
                                   Q("invshowpur|incombill|PUR|0|0|L|-|140|14"), Q("invshowgrey|incombill|PUR|0|0|L|-|150|15"),
                                   Q("accshow|cashbk|KEEP|17|0|L|-|170|17"), Q("accshow|bankbk|KEEP|18|0|L|-|180|18"),
                                   Q("jrnlshow|jrnl|KEEP|19|0|L|-|190|19")}));
    // The caller's values come back when each screen closes.
    EXPECT_FALSE(handover().LedgerEditMode);
    EXPECT_TRUE(handover().OlgrEditMode);
    EXPECT_EQ(handover().bk21, 0);
    EXPECT_EQ(handover().bksub, Q("KEEP"));
    EXPECT_EQ(responder.texts(), QStringList());

    // After the year's end: listed, not opened.
    v.seen.clear();
    l->openVoucher(11);
    EXPECT_EQ(responder.texts(), QStringList{Q("Entry modification not allowed out of working financial date")});
    EXPECT_EQ(responder.shown().value(0).title, Q("ZAV:Error"));
    EXPECT_TRUE(v.seen.isEmpty());
}

TEST_F(AnnexLedger, AVoucherChangedInTheLedgerShowsInTheAnnexureAndAFailedSaveLosesNothing)
{
    buildAt(kDate);
    RecordingVouchers v;
    handover().bksub.clear();
    handover().NonGst1 = 0;
    auto a = open(1);
    ASSERT_EQ(listRows(a->listName()).value(1), Q("BHARAT|MUMBAI|") + kBlank + u'|' + r12("700.00"));
    // The journal behind BHARAT's line is changed to 900.
    v.action = [this] { ok("UPDATE zlgr SET amt=900 WHERE uid=3 AND id_mbook=19"); };
    QStringList seenInLedger;
    zavtest::whenModal<lgr_anex>([&](lgr_anex* l) {
        seenInLedger << rowsOf(*l);
        l->openVoucher(0);
        seenInLedger << rowsOf(*l);
        l->reject();
    });
    a->openLedger(1);
    EXPECT_EQ(seenInLedger, QStringList({Q("03/10/24|LOAN||700.00|700.00|C"), Q("03/10/24|LOAN||900.00|900.00|C")}));
    EXPECT_EQ(v.seen, QStringList{Q("jrnlshow|jrnl||19|0|L|-|3|19")});
    EXPECT_EQ(listRows(a->listName()).value(1), Q("BHARAT|MUMBAI|") + kBlank + u'|' + r12("900.00"));
    EXPECT_EQ(a->creditTotal()->text(), Q("3900.00"));
    EXPECT_EQ(ctx().date2, kDate);

    // A save that fails half-way leaves the server as it was, and the ledger shows it so.
    v.action = [this] {
        const bool saved = db()->inTransaction([this] {
            return db()->exec(Q("UPDATE zlgr SET amt=1 WHERE uid=3 AND id_mbook=19")) >= 0 && db()->exec(Q("INSERT INTO zlgr (no_such) VALUES (1)")) >= 0;
        });
        EXPECT_FALSE(saved);
    };
    seenInLedger.clear();
    zavtest::whenModal<lgr_anex>([&](lgr_anex* l) {
        l->openVoucher(0);
        seenInLedger << rowsOf(*l);
        l->reject();
    });
    a->openLedger(1);
    EXPECT_EQ(seenInLedger, QStringList{Q("03/10/24|LOAN||900.00|900.00|C")});
    EXPECT_EQ(numOf(db()->scalar(Q("SELECT amt FROM zlgr WHERE uid=3 AND id_mbook=19"))).toString(2), Q("900.00"));
    EXPECT_EQ(listRows(a->listName()).value(1), Q("BHARAT|MUMBAI|") + kBlank + u'|' + r12("900.00"));
}

// ---- the group-wise annexure ----

TEST_F(Annexure, GroupWiseBuildsItsOwnBalances)
{
    // The cash account: a receipt of 300 in its book and a ledger line of 50.
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mas, date, amt) VALUES (1, 1, 17, 11, '20240701', 300)");
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, vn, entidx, amt) VALUES (7, 19, 20, '20240702', 7, 1, 50)");
    // The year-closing rows of the date: left out for the sales account, kept for a loan.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, date, vn, entidx, amt) VALUES (8, 21, 24, '20250331', 8, 1, -90), "
       "(8, 21, 24, '20250330', 8, 2, 40), (8, 21, 21, '20250331', 8, 3, 20)");
    handover().asch21 = 0;
    handover().grp21.clear();
    auto g = std::make_unique<annex_grpwise>();
    EXPECT_EQ(g->windowTitle(), Q("ANNEXURE"));
    EXPECT_EQ(g->dateBox()->value().toDate(), QDate::currentDate());
    g->dateBox()->setValue(kDate);
    g->groupPicker()->setSeleval(2);
    ASSERT_TRUE(g->showList());
    EXPECT_EQ(ctx().date2, kDate);
    // DINESH has only an opening; ZERO nets to nothing.
    EXPECT_EQ(listRows(g->listName()),
              QStringList({Q("ADV C||") + r12("300.00") + u'|' + kBlank, Q("CASH A/C||") + r12("250.00") + u'|' + kBlank,
                           Q("CHETAN|PUNE|") + r12("0.50") + u'|' + kBlank, Q("DINESH|VAPI|") + r12("1.00") + u'|' + kBlank,
                           Q("LOAN B||") + kBlank + u'|' + r12("25.00"), Q("ODD ONE||") + kBlank + u'|' + r12("10.00"),
                           Q("SALES A/C||") + kBlank + u'|' + r12("40.00")}));
    EXPECT_EQ(g->debitTotal()->text(), Q("551.50"));
    EXPECT_EQ(g->creditTotal()->text(), Q("75.00"));
    zavtest::shot(g.get(), "annex_grpwise.png");
    // The cash book's account opens no ledger.
    responder.clear();
    g->openLedger(1);
    EXPECT_EQ(responder.texts(), QStringList{Q("Account Books Selected")});

    // The print keeps the list's texts.
    folder.clear();
    QString file;
    ASSERT_TRUE(g->print(&file));
    const Sheet sh = readSheet(file);
    const QStringList rows = sh.from(sh.rowOf(Q("ACCOUNT")));
    EXPECT_EQ(rows.value(1), Q("ADV C||300.00"));
    EXPECT_EQ(rows.last(), Q("Totals:|.|551.50|75.00"));
    EXPECT_EQ(g->linesExported()->text().toInt(), sh.rowOf(Q("SALES A/C")) + 1);

    // An empty group: said on Print.
    ok("INSERT INTO magm (id, name) VALUES (3, 'NOBODY')");
    g->groupPicker()->onInitproc();
    g->groupPicker()->setSeleval(3);
    g->showList();
    responder.clear();
    EXPECT_FALSE(g->print());
    EXPECT_EQ(responder.texts(), QStringList{Q("No Transaction Found")});
}

TEST_F(Annexure, TheGroupBuildLeavesTheCallersTransactionOpenAndAFailedReadListsNothing)
{
    TrialWorkTables t;
    ASSERT_TRUE(t.fill(db()));
    // Work of the caller's open transaction is neither committed nor ended by the build.
    ASSERT_GE(db()->begin(), 0);
    ok("INSERT INTO magm (id, name) VALUES (9, 'UNSAVED')");
    ASSERT_TRUE(grpbalbld(t, kDate, 1));
    EXPECT_EQ(numOf(local::scalar(QStringLiteral("SELECT clbal FROM %1 WHERE id=10").arg(t.mas()->table()))).toString(2), Q("3000.00"));
    db()->rollback();
    EXPECT_FALSE(db()->scalar(Q("SELECT id FROM magm WHERE id=9")).isValid());

    // The ledger cannot be read: the server's text is shown and every balance is zero.
    ok("RENAME TABLE zlgr TO zlgr_away");
    responder.clear();
    QString why;
    EXPECT_FALSE(grpbalbld(t, kDate, 1, &why));
    ok("RENAME TABLE zlgr_away TO zlgr");
    EXPECT_TRUE(why.contains(Q("zlgr"))) << why.toStdString();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, Q("Server Error"));
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE clbal<>0").arg(t.mas()->table())).toInt(), 0);
}

// Built again for another group and date, after a trial balance turned an account's side: the
// table ends as a fresh build leaves it (BHARAT's balance back to nothing, LOAN B back home).
TEST_F(Annexure, TheGroupBuildAgainEndsAsAFreshOne)
{
    ok("UPDATE msch SET altid=1 WHERE id=2");
    TrialWorkTables again, fresh;
    ASSERT_TRUE(again.fill(db()));
    ASSERT_TRUE(fresh.fill(db()));
    const auto at = [](const TrialWorkTables& t, const char* col, int id) {
        return local::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id=%3").arg(QLatin1String(col), t.masName(), QString::number(id)));
    };
    ASSERT_TRUE(trialbld(again, kDate));
    ASSERT_EQ(at(again, "id_asch", 21).toInt(), 1);
    ASSERT_TRUE(grpbalbld(again, kDate, 1));
    ASSERT_EQ(numOf(at(again, "clbal", 11)).toString(2), Q("700.00"));
    const QDate earlier(2024, 6, 30);
    ASSERT_TRUE(grpbalbld(again, earlier, 2));
    ASSERT_TRUE(grpbalbld(fresh, earlier, 2));
    const auto rows = [](const TrialWorkTables& t) {
        QStringList out;
        const ResultSet* m = t.mas();
        for (int recno = 1; recno <= m->rowCount(); ++recno)
            out << QStringLiteral("%1:%2:%3").arg(m->valueAt(recno, Q("id")).toString(), numOf(m->valueAt(recno, Q("clbal"))).toString(2),
                                                  m->valueAt(recno, Q("id_asch")).toString());
        return out;
    };
    EXPECT_EQ(rows(again), rows(fresh));
    EXPECT_EQ(numOf(at(again, "clbal", 11)).toString(2), Q("0.00"));
    EXPECT_EQ(at(again, "id_asch", 21).toInt(), 2);
}

TEST_F(Annexure, GroupWisePrintsEveryAccountOfALargeGroup)
{
    const int n = 6000;
    ok("INSERT INTO magm (id, name) VALUES (3, 'MANY')");
    for (int from = 0; from < n; from += 1000) {
        QStringList mas, op;
        for (int i = from; i < from + 1000; ++i) {
            mas << QStringLiteral("(%1, 'PARTY %2', 'CITY', 2, 3, 0)").arg(QString::number(1000 + i), QString::number(i).rightJustified(5, u'0'));
            op << QStringLiteral("(%1, 1, %2)").arg(QString::number(1000 + i), i % 2 ? Q("-1") : Q("2"));
        }
        ok(Q("INSERT INTO mas (id, name, city, id_msch, id_magm, id_mbook) VALUES ") + mas.join(u','));
        ok(Q("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES ") + op.join(u','));
    }
    auto g = std::make_unique<annex_grpwise>();
    g->dateBox()->setValue(kDate);
    g->groupPicker()->setSeleval(3);
    ASSERT_TRUE(g->showList());
    ASSERT_EQ(rs(g->listName())->rowCount(), n);
    folder.clear();
    QString file;
    ASSERT_TRUE(g->print(&file));
    const Sheet sh = readSheet(file);
    const QStringList rows = sh.from(sh.rowOf(Q("ACCOUNT")));
    ASSERT_EQ(rows.size(), n + 2);
    EXPECT_EQ(rows.value(n), Q("PARTY 05999|CITY|1.00"));
    EXPECT_EQ(rows.last(), Q("Totals:|.|3000.00|6000.00"));
    EXPECT_EQ(g->linesExported()->text().toInt(), sh.rowOf(Q("PARTY 05999")) + 1);
    const zavtest::PdfFacts pdf = pdfOf(file, "annex-grpwise-6000");
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_GE(pdf.pages, n / 52);
    EXPECT_TRUE(pdf.text.contains(Q("PARTY 05999")));
    EXPECT_TRUE(pdf.text.contains(Q("Annexure of MANY")));
}

} // namespace
