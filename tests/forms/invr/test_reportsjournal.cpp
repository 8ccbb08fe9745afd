// A journal saved and re-posted by a program that holds the whole reports library, as the main
// program does: the types of the reports and of the journal share no name, so the journal's
// lines are built and grown with their own layout. The program runs under valgrind, which
// fails it on any write outside a block.
#include "catalogue.h"
#include "journal.h"
#include "registry.h"
#include "repost.h"
#include "resultset.h"
#include "testdb.h"
#include <valgrind/valgrind.h>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
constexpr qint64 kBook = 7;
constexpr int kLines = 40;

} // namespace

class ReportsProgramJournal : public DbTest {
protected:
    // The suite's own set-up and tear-down (a company-year taken from the pool and brought back
    // to the template) are not what this program watches, and the string routines they run read
    // in 16-byte steps a little past the end of a block, which the checker reports: only the
    // journal's save and re-posting are watched.
    static void SetUpTestSuite()
    {
        VALGRIND_DISABLE_ERROR_REPORTING;
        DbTest::SetUpTestSuite();
        VALGRIND_ENABLE_ERROR_REPORTING;
    }
    static void TearDownTestSuite()
    {
        VALGRIND_DISABLE_ERROR_REPORTING;
        DbTest::TearDownTestSuite();
        VALGRIND_ENABLE_ERROR_REPORTING;
    }
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "tjll", "zlgr", "olgr", "zlgrdellog"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        QStringList accounts;
        for (int i = 1; i <= kLines; ++i) accounts << QStringLiteral("(%1,'ACCOUNT %1',%2)").arg(QString::number(i), i % 2 ? Q("1") : Q("0"));
        ok(QStringLiteral("INSERT INTO mas (id, name, outvw) VALUES %1,(90,'DISCOUNT',0),(91,'DISCOUNT RECD',0)").arg(accounts.join(u',')));
        ok("INSERT INTO mbook (id, book, type, name) VALUES (7,'JRN','J','JOURNAL')");
        setSetting(Q("cddisc"), SettingValue::account(90));
        setSetting(Q("cddiscr"), SettingValue::account(91));
        for (const char* n : {"DISCINCBJ", "PAYDIS_CBJ", "FIFO", "OSDATEEFF"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        ctx().branchcode = Q("1");
        ctx().authusercode = Q("U1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, Q("t_rows")) < 0) return {Q("query failed")};
        ResultSet* r = rs(Q("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
};

// Forty lines with narrations, discounts and bill-wise rows: what the save wrote is the lines as
// given, and a re-posting of the year writes the very same rows again.
TEST_F(ReportsProgramJournal, FortyLinesSavedAndRepostedAsWritten)
{
    const QString lines = Q("CrsrJrnlList"), bills = Q("CrsrOlgr");
    ASSERT_TRUE(creatCursor(lines, Q("tjll")));
    ASSERT_TRUE(creatCursor(bills, Q("olgr")));
    QStringList given;
    for (int i = 1; i <= kLines; ++i) {
        // Pairs of one amount, debit then credit; every fifth debit with a discount.
        const int amt = (i + 1) / 2 * 125;
        const Decimal signedAmt = Decimal(i % 2 ? -amt : amt);
        const Decimal disc = i % 10 == 1 ? Decimal(5) : Decimal();
        const QString narration = QStringLiteral("LINE %1 OF THE MONTH END TRANSFER").arg(i);
        const qint64 id = journal::kFirstTempId + i - 1;
        rs(lines)->append({{Q("euid"), id}, {Q("id_mas"), i}, {Q("amt"), QVariant::fromValue(signedAmt)}, {Q("disc"), QVariant::fromValue(disc)},
                           {Q("intrs"), QVariant::fromValue(Decimal())}, {Q("tds"), QVariant::fromValue(Decimal())}, {Q("desa"), narration},
                           {Q("desb"), QStringLiteral("SECOND %1").arg(i)}, {Q("id_mbrnch"), 1}});
        if (i % 2)
            rs(bills)->append({{Q("uid"), id}, {Q("id_mas"), i}, {Q("bn"), QStringLiteral("B%1").arg(i)}, {Q("bndt"), Q("20240501")},
                               {Q("date"), Q("20240510")}, {Q("amt"), QVariant::fromValue(signedAmt)}, {Q("id_mbrnch"), 1}});
        given << QStringLiteral("%1:%2:%3:%4").arg(QString::number(i), signedAmt.toString(2), disc.toString(2), narration);
    }
    JournalSave s;
    s.book = kBook;
    s.date = QDate(2024, 5, 10);
    s.dvn = 1;
    const JournalSaved saved = saveJournal(s);
    ASSERT_EQ(saved.result, JournalSaved::Saved) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(rows(Q("SELECT CONCAT_WS(':', id_mas, amt, disc, TRIM(desa)) FROM tjll ORDER BY euid")), given);
    EXPECT_EQ(rows(Q("SELECT COUNT(*) FROM tjll WHERE uid = ") + QString::number(saved.uid)), QStringList{QString::number(kLines)});

    const QString ledger = Q("SELECT CONCAT_WS(':', z.uid = t.euid, t.id_mas, z.id_mas, z.amt, z.cd, TRIM(z.desa), TRIM(z.desb), z.entidx, z.vn, z.date) "
                             "FROM zlgr z JOIN tjll t ON t.euid = z.uid AND t.id_mbook = z.id_mbook ORDER BY z.uid, z.euid");
    const QString billRows = Q("SELECT CONCAT_WS(':', o.uid = t.euid, o.id_mas, o.bn, o.bndt, o.amt, o.cd) FROM olgr o "
                               "JOIN tjll t ON t.euid = o.uid AND t.id_mbook = o.id_mbook ORDER BY o.euid");
    const QStringList wroteLedger = rows(ledger), wroteBills = rows(billRows);
    // Each line's own row, and the discounts' pairs of the four discounted lines.
    EXPECT_EQ(wroteLedger.size(), kLines + 8);
    EXPECT_EQ(wroteBills.size(), kLines / 2);
    EXPECT_TRUE(wroteLedger.contains(Q("1:1:1:-125.00:D:LINE 1 OF THE MONTH END TRANSFER:SECOND 1:0:1:20240510"))) << qPrintable(wroteLedger.join(u'\n'));

    RepostOptions o;
    o.from8 = Q("20240401");
    o.upto8 = Q("20250331");
    const RepostResult r = runRepostKind(repostKind(RepostKind::Journal), o);
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(rows(ledger), wroteLedger);
    EXPECT_EQ(rows(billRows), wroteBills);
    EXPECT_TRUE(responder.texts().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    unUSE(lines);
    unUSE(bills);
}
