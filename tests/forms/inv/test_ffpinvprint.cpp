// Invoice printing of a felt finishing company: the invoices of a date and bill range, each
// printed by the print routine of userprg/ into bill.txt, with the sets the routine is handed
// made and dropped around every invoice; a refused or failing routine leaves the earlier file.
#include "daterange.h"
#include "ffp_invprint.h"
#include "resultset.h"
#include "screens.h"
#include "testdb.h"
#include "txt.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class InvoicePrinting : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The whole context is copied and put back in TearDown, because the fields changed below
        // are shared with the other tests in the program.
        saved = ctx();
        ctx().progdir = dir.path();
        ctx().compname = QStringLiteral("ZAV FELT FINISHERS");
        ctx().compadd1 = QStringLiteral("PLOT 12, GIDC ESTATE");
        ctx().compadd2.clear();
        ctx().compcity = QStringLiteral("SURAT");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        QDir(dir.path()).mkdir(QStringLiteral("userprg"));
        // The directory's rights are set outright, since mkdir leaves them to the umask of whoever
        // runs the tests, and a routine's file rights decide whether it is run.
        QFile::setPermissions(dir.filePath(QStringLiteral("userprg")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const char* t : {"mas", "mprd", "tslsh", "tslsl"}) ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(QStringLiteral("INSERT INTO mas (id, name, add1, city) VALUES (1, 'BHARAT FELTS', 'RING ROAD', 'SURAT'), (2, 'ANAND TEXTILES', 'STATION ROAD', 'VAPI')"));
        ok(QStringLiteral("INSERT INTO mprd (id, name, icode) VALUES (1, 'FELT BELT', 'FB-01'), (2, 'NEEDLE FELT', 'NF-22')"));
        // Printed in date order, then by bill number: 7 of another book comes between 5 and 9.
        ok(QStringLiteral("INSERT INTO tslsh (uid, date, bn, id_mas, netamt, id_mbook, id_mbrnch) VALUES "
                          "(11, '20240406', '9', 2, 300, 1, 1), (12, '20240405', '5', 1, 1180, 1, 1), (13, '20240406', '7', 1, 40, 2, 1), "
                          "(14, '20240406', '20', 1, 10, 1, 1)"));
        // Invoice 12 has two lines, 11 and 13 have one each, and these counts appear in the
        // probe's output. The line amounts need not add up to the header: 200 + 150 is not the
        // 1180 stored as netamt.
        ok(QStringLiteral("INSERT INTO tslsl (euid, uid, id_mprd, pcs, price, amt) VALUES "
                          "(1, 12, 1, 2, 100, 200), (2, 12, 2, 3, 50, 150), (3, 11, 2, 6, 50, 300), (4, 13, 1, 1, 40, 40)"));
    }
    void TearDown() override
    {
        ctx() = saved;
        DbTest::TearDown();
    }
    // Installs a routine under the name the printing looks for. The rights are set after closing
    // and stated in full, so the umask plays no part; `extra` adds to the owner's rights. A failed
    // ASSERT here returns from this helper only, and the calling test goes on.
    void routine(const QByteArray& text, QFileDevice::Permissions extra = {})
    {
        const QString path = dir.filePath(QStringLiteral("userprg/ffswinv1.js"));
        QFile::remove(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra);
    }
    QByteArray bill() const
    {
        QFile f(dir.filePath(QStringLiteral("bill.txt")));
        // The marker text keeps a missing bill.txt apart from one that exists but is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Dates cover all of April 2024 and bills 1 to 9, which selects three of the four invoices. A
    // test narrows or breaks the selection through the bill numbers.
    std::unique_ptr<ffp_invprint> screen(qint64 from = 1, qint64 to = 9)
    {
        auto s = std::make_unique<ffp_invprint>();
        s->dateRange()->setRange(QDate(2024, 4, 1), QDate(2024, 4, 30));
        s->billFrom()->setValue(from);
        s->billTo()->setValue(to);
        return s;
    }
    static bool anySetLeft()
    {
        // The names come from the screen class itself, so a set added to its list is checked here
        // without a change. A non-null rs() means that the set is still open.
        for (const QString& n : ffp_invprint::routineSets())
            if (rs(n)) return true;
        return false;
    }
    QTemporaryDir dir;
    Context saved;
};

// What a run hands the routine, one line an invoice.
const QByteArray kProbe =
    "var inv = sets.current('invdtl'); var h = sets.rows('PrintFlh')[0];\n"
    "var work = ['bndtl1', 'bndtl2', 'lndtl1', 'lndtl2'].map(function (n) { return sets.rows(n).length; }).join('');\n"
    "out.line(inv.uid + ' ' + h.uid + ' ' + h.bn + ' lines ' + sets.rows('PrintFll').length + ' work ' + work"
    " + ' masters ' + sets.rows('mas').length + sets.rows('prd').length + ' invoices ' + sets.rows('invdtl').length);\n";

TEST_F(InvoicePrinting, TheRoutineRunsOncePerInvoiceOnItsSets)
{
    routine(kProbe);
    auto s = screen();
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    // Each line is one call of the routine. The first reads: invoice 12 in the run's set and in
    // the header set, bill 5, two lines, the four work sets empty, 2 accounts and 2 products
    // (written side by side as 22), and 3 invoices in the run. The order 12, 13, 11 is by date,
    // then by bill number.
    EXPECT_EQ(bill(), QByteArray("12 12 5 lines 2 work 0000 masters 22 invoices 3\r\n"
                                 "13 13 7 lines 1 work 0000 masters 22 invoices 3\r\n"
                                 "11 11 9 lines 1 work 0000 masters 22 invoices 3\r\n"));
    EXPECT_EQ(responder.viewed(), QStringList{dir.filePath(QStringLiteral("bill.txt"))});
    EXPECT_FALSE(anySetLeft()) << "the work sets, the masters and the invoice sets are closed";
}

TEST_F(InvoicePrinting, TheShippedRoutinePrintsEachInvoice)
{
    // The real routine is copied from the source tree into the temporary userprg directory, so it
    // runs through the same path and rights checks as the test's own scripts.
    QFile shipped(QStringLiteral(ZAV_SOURCE_USERPRG "/ffswinv1.js"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    routine(shipped.readAll());
    auto s = screen();
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QByteArray out = bill();
    EXPECT_EQ(out.count('\f'), 3) << "one page an invoice";
    EXPECT_EQ(out.count("ZAV FELT FINISHERS"), 3);
    // Each page ends with a form feed, so splitting yields the three pages in print order and an
    // empty piece after the last. Page 0 is bill 5 and page 2 is bill 9.
    const QList<QByteArray> pages = out.split('\f');
    EXPECT_TRUE(pages[0].contains("Bill No : 5 ") && pages[0].contains("Date : 05/04/2024"));
    EXPECT_TRUE(pages[0].contains("BHARAT FELTS") && pages[0].contains("RING ROAD"));
    // The blanks are part of the check: code, name, pieces, price and amount have to stand in
    // their fixed columns.
    EXPECT_TRUE(pages[0].contains("FB-01      FELT BELT                        2.00       100.00         200.00"))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Bill Amount          1180.00"));
    EXPECT_TRUE(pages[2].contains("ANAND TEXTILES") && pages[2].contains("NF-22"));
}

TEST_F(InvoicePrinting, RefusedAndFailingRoutinesLeaveTheEarlierBill)
{
    routine(kProbe);
    // A good run comes first so that there is a bill to lose. Without it the comparison below
    // would say nothing about what a failed run leaves behind.
    ASSERT_TRUE(screen()->view());
    const QByteArray earlier = bill();
    struct Case {
        const char* what;
        QByteArray source;
        QFileDevice::Permissions extra;
        const char* message;
    } cases[] = {
        {"writable by others", kProbe, QFileDevice::WriteOther | QFileDevice::ReadOther, "Print program ffswinv1.js is refused"},
        {"fails at the second invoice",
         "if (sets.current('invdtl').uid == 13) throw new Error('paper out'); out.line('printed');", {}, "paper out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        responder.clear();
        routine(c.source, c.extra);
        // The screen is a temporary that is destroyed at the end of this statement. In the second
        // case the script has already written a line for invoice 12 when it throws at 13, the
        // second in print order, and that partial output must not replace the earlier bill.
        EXPECT_FALSE(screen()->view());
        EXPECT_TRUE(responder.sawText(QLatin1String(c.message))) << responder.texts().join(u'|').toStdString();
        EXPECT_TRUE(responder.viewed().isEmpty());
        EXPECT_EQ(bill(), earlier);
        EXPECT_FALSE(anySetLeft());
    }
    responder.clear();
    // A missing routine has a message of its own, different from that of a refused one.
    QFile::remove(dir.filePath(QStringLiteral("userprg/ffswinv1.js")));
    EXPECT_FALSE(screen()->view());
    EXPECT_TRUE(responder.sawText(QStringLiteral("Print program not found: ffswinv1.js")));
}

TEST_F(InvoicePrinting, RefusesAnInvertedBillRangeAndAnEmptySelection)
{
    routine(kProbe);
    struct Case {
        qint64 from, to;
        const char* text;
        const char* title;
    } cases[] = {{9, 5, "Bills From and To Range Invalid", "ZAV:Error"}, {30, 40, "No Transction", "ZAV::Error"}};
    for (const Case& c : cases) {
        responder.clear();
        EXPECT_FALSE(screen(c.from, c.to)->print());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QLatin1String(c.text));
        EXPECT_EQ(responder.shown()[0].title, QLatin1String(c.title));
        // No run has succeeded in this test, so the file must not exist at all: a refused
        // selection may not leave even an empty bill.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bill.txt"))));
        EXPECT_FALSE(anySetLeft());
    }
}

} // namespace
