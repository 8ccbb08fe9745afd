// Invoices made from challans: the number, header, lines, detail rows, marks, totals and posting
// land together or not at all, also while other desktops bill the same sources and book.
#include "invoicefixture.h"
#include "testdb.h"

#include <QProcess>
#include <memory>
#include <vector>

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Every trigger a test creates must be named here, since dropTriggers() works from this list
// alone.
const char* const kTriggers[] = {"invbuild_refuse_line", "invbuild_refuse_post"};

} // namespace

// The fixture holds two pending challans and one earlier invoice. Tests pass invoices to build()
// and then compare the rows written, the marks left on the sources and the messages shown.
// written() and pending() sum up both sides, so that a refusal can be checked as no change at all.
class InvoiceBuilderTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "tslsl", "tslsld", "tshih", "tshih2", "tshil", "tshild", "topenh",
                              "topenl", "topnld", "zlgr", "olgr", "zlgrdellog"})
            ok(QStringLiteral("DELETE FROM %1").arg(L(t)));
        // Must come before the inserts, as a trigger left by a broken run could refuse rows of
        // later invoices.
        dropTriggers();
        ok("INSERT INTO mas (id, name, outvw) VALUES (1,'PARTY A',1),(10,'SALES 1',0),(11,'TAX 1',0),(14,'SGST',0),(15,'CGST',0),(16,'IGST',0)");
        // Sales book 1, challan book 2 and proforma book 5; the challans below belong to book 2.
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'SLI',0,0,0),(2,'SIP',1,0,0),(5,'SHI',0,0,0)");
        ok("INSERT INTO mstcat (id, name, ftype, strate, pursal, id_mass, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'GST 5','C',5,'S',10,11,14,15,16)");
        invoiceSettings();
        ctx().authusercode = L("U1");
        // The book's highest invoice so far.
        ok("INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) VALUES (1, 1, 1, '        11', '20240510', 1)");
        // Challan 101 of two lines and 102 of one, each line with two detail rows.
        ok("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas) VALUES (101,2,1,'C1','20240505',1),(102,2,1,'C2','20240506',1)");
        ok("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, baleno, redyeing, `date`) VALUES "
           "(1002,101,2,1,7,1,10,100.125,1.1255,112.64,'B1',1,'20240505'),(1001,101,2,1,8,1,5,50,2,100,'B2',1,'20240505'),"
           "(1003,102,2,1,7,1,1,10,123456789.125,1234567891.25,'B3',1,'20240506')");
        // A column of the source's details that the invoice's details lack.
        ok("ALTER TABLE topnld ADD COLUMN IF NOT EXISTS onlyhere INT NOT NULL DEFAULT 7");
        ok("INSERT INTO topnld (eruid, uid, euid, pcs, meter, color) VALUES (1,101,1002,6,60,'RED'),(2,101,1002,4,40.125,'BLUE'),"
           "(3,101,1001,3,30,'RED'),(4,101,1001,2,20,'GREEN'),(5,102,1003,1,5,'WHITE'),(6,102,1003,0,5,'BLACK')");
        responder.clear();
    }
    void TearDown() override
    {
        dropTriggers();
        // The context is shared between tests, so the business type goes back to 0 here.
        ctx().busstype = 0;
        DbTest::TearDown();
    }
    void dropTriggers()
    {
        for (const char* t : kTriggers) ok(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(L(t)));
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(L(sql)); }
    // The sources still pending: challans and lines.
    QString pending()
    {
        // GROUP_CONCAT over no rows is NULL and would turn the whole text NULL, hence IFNULL. With
        // nothing pending the result is a lone slash between blanks.
        return text("SELECT CONCAT(IFNULL((SELECT GROUP_CONCAT(uid ORDER BY uid) FROM topenh WHERE uid_buid = 0), ''), ' / ', "
                    "IFNULL((SELECT GROUP_CONCAT(euid ORDER BY euid) FROM topenl WHERE uid_buid = 0), ''))");
    }
    // Everything an invoice writes, counted.
    QString written()
    {
        // In order: invoice headers, lines, details, tax rows, ledger rows, then proforma headers
        // and lines. The seeded invoice counts as one header.
        return text("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tslsh), (SELECT COUNT(*) FROM tslsl), (SELECT COUNT(*) FROM tslsld), "
                    "(SELECT COUNT(*) FROM tslsh2), (SELECT COUNT(*) FROM zlgr), (SELECT COUNT(*) FROM tshih), (SELECT COUNT(*) FROM tshil))");
    }
    InvoiceRunResult build(const QVector<InvoiceBuild>& run) { return buildInvoices(run); }
    // Both challans with their lines in the order 1002, 1001, 1003. An empty number leaves the
    // builder to take the next free one.
    InvoiceBuild both(const QString& number = {}, const char* subtype = "SLI")
    {
        return challanInvoice({101, 102}, {1002, 1001, 1003}, number, subtype);
    }
};

TEST_F(InvoiceBuilderTest, OneInvoiceFromTwoChallansWithItsDetailsMarksTotalsAndPosting)
{
    const InvoiceRunResult r = build({both()});
    ASSERT_TRUE(r.ok) << qPrintable(r.error + u'\n' + responder.texts().join(u'\n'));
    // The first element is read next, so an empty list must stop the test here.
    ASSERT_EQ(r.made.size(), 1);
    const QString uid = QString::number(r.made[0].uid);
    // One more than the 11 seeded in this book.
    EXPECT_EQ(r.made[0].number, L("12"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT('[', bn, '] ', `date`, ' ', id_mas, ' ', name, ' ', nobales, ' ', amt) FROM tslsh "
                                  "WHERE uid = %1").arg(uid)),
              L("[        12] 20240520 1 PARTY A 3 1234568103.89")) << "amounts at full width";
    // Lines in the bill's order, each naming its challan line; the rate to three decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', uid_buid, CONCAT('[', bn, ']'), `date`, id_mbook, id_mprd, pcs, "
                                  "meter, price, amt, baleno) ORDER BY euid SEPARATOR ' | ') FROM tslsl WHERE uid = %1").arg(uid)),
              L("1002:[        12]:20240520:1:7:10.00:100.125:1.1260:112.64:B1 | 1001:[        12]:20240520:1:8:5.00:50.000:2.0000:100.00:B2 | "
                "1003:[        12]:20240520:1:7:1.00:10.000:123456789.1250:1234567891.25:B3"));
    // The detail rows by their bill line, in line order.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', b.uid_buid, d.pcs, d.meter, d.color, TRIM(d.bn), d.`date`) "
                                  "ORDER BY d.eruid SEPARATOR ' | ') FROM tslsld d JOIN tslsl b ON b.euid = d.euid AND b.uid = d.uid "
                                  "WHERE d.uid = %1").arg(uid)),
              L("1002:6.00:60.000:RED:12:20240520 | 1002:4.00:40.125:BLUE:12:20240520 | 1001:3.00:30.000:RED:12:20240520 | "
                "1001:2.00:20.000:GREEN:12:20240520 | 1003:1.00:5.000:WHITE:12:20240520 | 1003:0.00:5.000:BLACK:12:20240520"));
    // Each challan line names its bill line; the challans name the invoice.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', s.euid, s.bill, s.bntype, CONCAT('[', s.bn, ']')) ORDER BY s.euid) "
                                  "FROM topenl s JOIN tslsl b ON b.euid = s.uid_buid AND b.uid_buid = s.euid AND b.uid = %1").arg(uid)),
              L("1001:1:SLI:[        12],1002:1:SLI:[        12],1003:1:SLI:[        12]"));
    // Challans carry the invoice's uid, whereas their lines carry the euid of a single bill line,
    // as the join above requires.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', uid, bndate, bntype, CONCAT('[', bn, ']')) ORDER BY uid) FROM topenh "
                                  "WHERE uid_buid = %1").arg(uid)),
              L("101:20240520:SLI:[        12],102:20240520:SLI:[        12]"));
    // Totals and tax rows written, and the ledger balanced.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', lstamt, netamt) FROM tslsh WHERE uid = %1").arg(uid)),
              L("61728405.20 1296296509.00"));
    // One tax row, since all lines are in category 1. The line taxes are 5.64, 5.00 and
    // 61728394.56, each the sum of two rounded halves, which gives the 61728405.20 above. Added to
    // the amount that makes 1296296509.09, rounded to the rupee.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM tslsh2 WHERE uid = %1").arg(uid)), L("1"));
    // More than one row is asked for first, so that the zero sum below comes from entries that
    // balance.
    EXPECT_GT(text(QStringLiteral("SELECT COUNT(*) FROM zlgr WHERE uid = %1").arg(uid)).toInt(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid = %1").arg(uid)), L("0.00"));
    EXPECT_EQ(pending(), L(" / "));
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(InvoiceBuilderTest, ProformaIsWrittenAndMarkedNotPosted)
{
    // SHI sends the same sources to the tshih tables instead of the tslsh ones.
    const InvoiceRunResult r = build({both({}, "SHI")});
    ASSERT_TRUE(r.ok) << qPrintable(r.error + u'\n' + responder.texts().join(u'\n'));
    const QString uid = QString::number(r.made[0].uid);
    // The proforma book has no earlier voucher, so its numbers begin at 1 whatever the sales book
    // has reached.
    EXPECT_EQ(r.made[0].number, L("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tshil WHERE uid = %1), (SELECT COUNT(*) FROM tshild WHERE uid = %1), "
                                  "(SELECT COUNT(*) FROM tshih2 WHERE uid = %1), (SELECT amt FROM tshih WHERE uid = %1))").arg(uid)),
              L("3 6 1 1234568103.89"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(DISTINCT bntype) FROM topenl"), L("SHI"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM topenh WHERE bntype = 'SHI' AND uid_buid = %1").arg(uid)), L("2"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr"), L("0"));
    // Only the seeded invoice is there; the proforma has put nothing in the sales tables.
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsh"), L("1"));
}

TEST_F(InvoiceBuilderTest, GroupedLinesSumByProductAndCutWithoutDetails)
{
    ok("UPDATE topenl SET cut = 10, lstamt = euid - 1000");
    InvoiceBuild b = both();
    b.maker = groupedLines(L("topenl"), {L("id_mprd"), L("cut")}, {L("pcs"), L("meter"), L("amt"), L("lstamt")});
    b.detailTable.clear();
    // A grouped line stands for several challan lines, so the sources are marked with the
    // invoice's uid and not with that of a bill line.
    b.marks = challanMarks({101, 102}, {1002, 1001, 1003}, MarkValue::Invoice);
    // The step that follows the rows is replaced by one that only reports success, so the line tax
    // checked below is the plain sum from the sources.
    b.after = [](qint64) { return true; };
    const InvoiceRunResult r = build({b});
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    const QString uid = QString::number(r.made[0].uid);
    // Product 7 of challans 101 and 102 in one line, named by the first line's challan.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', id_mprd, cut, pcs, meter, amt, lstamt, price, uid_buid) ORDER BY euid "
                                  "SEPARATOR ' | ') FROM tslsl WHERE uid = %1").arg(uid)),
              L("7:10.00:11.00:110.125:1234568003.89:5.00:1.1260:101 | 8:10.00:5.00:50.000:100.00:1.00:2.0000:101"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsld"), L("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM topenl WHERE uid_buid = %1 AND bill = '1'").arg(uid)), L("3"));
}

TEST_F(InvoiceBuilderTest, RefusalsWriteNothingAndLeaveTheSourcesPending)
{
    const QString before = written();
    const struct {
        const char* what;
        const char* meanwhile;      // what another desktop did after the choice
        const char* number;
        const char* shown;
    } cases[] = {
        {"number taken", "INSERT INTO tslsh (uid, id_mbook, id_mbrnch, bn, `date`, id_mas) VALUES (2, 1, 1, '        12', '20240515', 1)", "12",
         "Duplicate Bill No."},
        {"line billed", "UPDATE topenl SET uid_buid = 999 WHERE euid = 1003", "", "Cant Save data, Some Error Occured"},
        {"challan billed", "UPDATE topenh SET uid_buid = 999 WHERE uid = 102", "", "Cant Save data, Some Error Occured"},
    };
    // Each case makes its change first, as if another desktop had saved between the choice and the
    // build, and undoes it at the end so the next case starts from the same data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ok(L(c.meanwhile));
        // Taken after the other desktop's change, so that the comparisons below see only what the
        // refused build did.
        const QString state = written(), sources = pending();
        responder.clear();
        const InvoiceRunResult r = build({both(L(c.number))});
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.made.isEmpty());
        EXPECT_EQ(r.error, L(c.shown));
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, L(c.shown));
        EXPECT_EQ(written(), state);
        EXPECT_EQ(pending(), sources);
        // A refused build must end its transaction; with autocommit still off, later statements on
        // this connection would stay uncommitted.
        EXPECT_EQ(text("SELECT @@autocommit"), L("1"));
        ok("DELETE FROM tslsh WHERE uid = 2");
        ok("UPDATE topenl SET uid_buid = 0");
        ok("UPDATE topenh SET uid_buid = 0");
    }
    // Compares with the counts from before the first case, which also shows that the undoing in
    // the loop was complete.
    EXPECT_EQ(written(), before);
}

TEST_F(InvoiceBuilderTest, AFailedSecondInvoiceLosesNothingOfTheFirst)
{
    const struct {
        const char* what;
        const char* trigger;
        // Whether the posting shows a message of its own before the builder's closing one.
        bool postingMessage;
    } cases[] = {
        {"line refused", "CREATE TRIGGER invbuild_refuse_line BEFORE INSERT ON tslsl FOR EACH ROW "
                         "IF NEW.uid_buid = 1003 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF", false},
        {"posting refused", "CREATE TRIGGER invbuild_refuse_post BEFORE INSERT ON zlgr FOR EACH ROW "
                            "IF TRIM(NEW.bn) = '13' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ok(L(c.trigger));
        responder.clear();
        const InvoiceRunResult r = build({challanInvoice({101}, {1002, 1001}), challanInvoice({102}, {1003})});
        EXPECT_FALSE(r.ok);
        // Invoices are kept one by one, so the first stays saved and is reported although the run
        // as a whole has failed.
        ASSERT_EQ(r.made.size(), 1);
        EXPECT_EQ(r.error, L("Cant Save data, Some Error Occured"));
        ASSERT_FALSE(responder.shown().isEmpty());
        // The builder's message comes last, after anything the posting has shown.
        EXPECT_EQ(responder.shown().last().text, r.error);
        EXPECT_EQ(responder.shown().size() > 1, c.postingMessage) << qPrintable(responder.texts().join(u'\n'));
        const QString first = QString::number(r.made[0].uid);
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tslsl WHERE uid = %1), "
                                      "(SELECT COUNT(*) > 0 FROM zlgr WHERE uid = %1), (SELECT SUM(amt) FROM zlgr WHERE uid = %1))").arg(first)),
                  L("2 1 0.00"));
        // Nothing of the second: header, lines, details, ledger.
        EXPECT_EQ(text("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tslsh), (SELECT COUNT(*) FROM tslsl), (SELECT COUNT(*) FROM tslsld), "
                       "(SELECT COUNT(*) FROM zlgr WHERE TRIM(bn) = '13'), (SELECT COUNT(DISTINCT uid) FROM zlgr))"),
                  L("2 2 4 0 1"));
        // Only the second invoice's challan and line are free to be billed again.
        EXPECT_EQ(pending(), L("102 / 1003"));
        EXPECT_EQ(text("SELECT @@autocommit"), L("1"));
        dropTriggers();
        // Leaves only the seeded invoice 11, so the next case hands out 12 and 13 again, as the
        // posting trigger needs.
        for (const char* t : {"tslsh", "tslsl", "tslsld", "tslsh2", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1 WHERE uid <> 1").arg(L(t)));
        ok("UPDATE topenl SET uid_buid = 0");
        ok("UPDATE topenh SET uid_buid = 0");
    }
}

TEST_F(InvoiceBuilderTest, OtherDesktopsBillOnceAndNumberWithoutGaps)
{
    // Challans 1000 up, each with its one line (euid ten times the challan).
    ok("SET SESSION max_recursive_iterations = 100000");
    // A thousand challans, 1000 to 1999, made by the server in one statement.
    ok("INSERT INTO topenh (uid, id_mbook, id_mbrnch, psno, `date`, id_mas) WITH RECURSIVE s(n) AS (SELECT 1000 UNION ALL "
       "SELECT n + 1 FROM s WHERE n < 1999) SELECT n, 2, 1, n, '20240505', 1 FROM s");
    ok("INSERT INTO topenl (euid, uid, id_mbook, id_mas, id_mprd, id_mstcat, pcs, meter, price, amt, `date`) WITH RECURSIVE s(n) AS "
       "(SELECT 1000 UNION ALL SELECT n + 1 FROM s WHERE n < 1999) SELECT n * 10, n, 2, 1, 7, 1, 1, 10, 10.125, 101.25, '20240505' FROM s");
    // Starts a separate program for each desktop, so that each has its own connection and the
    // locking between them is real. It is given the first challan and how many to bill. If a check
    // ends the test early, the QProcess destructor kills a program still running.
    const auto start = [](const QString& first, const QString& count) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(INVOICE_MAKER), {zavtest::dsnPath(), ctx().compdatabase, first, count});
        return p;
    };
    // Two desktops billing one challan: one invoice, the other refused with nothing written.
    {
        std::vector<std::unique_ptr<QProcess>> two;
        for (int i = 0; i < 2; ++i) two.push_back(start(L("1000"), L("1")));
        int codes = 0;
        for (auto& p : two) {
            ASSERT_TRUE(p->waitForFinished(60000));
            // Both exit codes are put into one number: 1 or 10 means that one desktop succeeded
            // and the other was refused. 0 would mean the challan was billed twice, and 11 that
            // neither got through.
            codes = codes * 10 + p->exitCode();
        }
        EXPECT_TRUE(codes == 1 || codes == 10) << codes;
        // Two headers are the seeded one and the new one. The challan line must name the single
        // bill line, and the newest header must be the one that line belongs to.
        EXPECT_EQ(text("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM tslsh), (SELECT COUNT(*) FROM tslsl), "
                       "(SELECT GROUP_CONCAT(DISTINCT uid_buid) FROM topenl WHERE euid = 10000), (SELECT MAX(uid) FROM tslsh))"),
                  text("SELECT CONCAT_WS(' ', 2, 1, (SELECT euid FROM tslsl), (SELECT uid FROM tslsl))"));
    }
    // Four desktops making 250 invoices each in one book.
    std::vector<std::unique_ptr<QProcess>> four;
    // The ranges begin at 1001, 1251, 1501 and 1751 and do not overlap, so the desktops compete
    // for bill numbers and not for challans. The last takes 249, which ends at 1999, since challan
    // 1000 is already billed.
    for (int i = 0; i < 4; ++i) four.push_back(start(QString::number(1001 + 250 * i), QString::number(i == 3 ? 249 : 250)));
    for (auto& p : four) {
        ASSERT_TRUE(p->waitForFinished(280000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // The seeded invoice, the one from the race and 999 from the four desktops make 1001. As many
    // distinct numbers between 11 and 1011 leave no room for a gap or a duplicate.
    EXPECT_EQ(text("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT TRIM(bn)), MIN(CAST(bn AS UNSIGNED)), MAX(CAST(bn AS UNSIGNED))) "
                   "FROM tslsh WHERE id_mbook = 1"),
              L("1001 1001 11 1011"));
    // One less than the headers, because the seeded invoice was inserted directly and never
    // posted.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT uid) FROM zlgr"), L("1000"));
    // Balance is checked voucher by voucher, since a total over the whole ledger could hide two
    // errors that cancel out.
    EXPECT_EQ(text("SELECT COUNT(*) FROM (SELECT uid FROM zlgr GROUP BY uid HAVING SUM(amt) <> 0) x"), L("0"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh WHERE uid >= 1000 AND uid_buid = 0"), L("0"));
}
