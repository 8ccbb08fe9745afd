// The bill-wise save of cash and bank vouchers on the real server: the voucher's bill-wise rows
// from the adjustment set, the adjustment accounts' ledger rows, the back-dated journal with its
// edit and its failure, and the narration helpers of the entry.
#include "allowanceexport.h"
#include "billdue.h"
#include "cashbillwise.h"
#include "catalogue.h"
#include "dbffile.h"
#include "dbfwrite.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QTemporaryDir>

namespace {

// Account and book ids that SetUp inserts by hand. The SQL texts and the expected rows spell the
// same numbers as literals, so an id has to change in both places.
enum : qint64 { PARTY = 1, DISCR = 21, INTR = 22, TDSAC = 26, REMAC = 27, ADJ1 = 30, ADJ2 = 31, BANKAC = 101, JBOOK = 7 };
// Book ids count separately from account ids: 1 is the bank book in id_mbook and the party in
// id_mas.
enum : qint64 { BANK = 1 };

QString Q(const char* s) { return QString::fromLatin1(s); }
// Names of the two local cursors a voucher refers to: the adjustment set as the window fills it,
// and the table that takes the allowances of old bills. SetUp, TearDown, moveBack() and receipt()
// have to agree on them.
const QString kSet = Q("TMPcbw"), kBack = Q("DIScbw");

} // namespace

// Fixture for a bill-wise save. A test fills the set with bill(), may shift the old bills'
// allowances with moveBack(), takes a voucher from receipt() that names both cursors, and then
// saves it and compares the server's rows. CashExport builds on the same path.
class CashBillWise : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "tcbl", "zlgr", "olgr", "tmas", "tjll"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS olgr_refuse");
        ok("DROP TRIGGER IF EXISTS tcbl_refuse");
        ok("INSERT INTO mas (id, name, id_mbook, code) VALUES (1,'ANAND TEXTILES',0,'A01'),(21,'DISCOUNT RECD',0,'D21'),"
           "(22,'INTEREST',0,'I22'),(26,'TDS 194C',0,'T26'),(27,'DISCOUNT REMARK',0,'R27'),(24,'SCHEME',0,'S24'),"
           "(30,'RATE DIFF',0,''),(31,'QUALITY CLAIM',0,''),(101,'HDFC BANK',1,'')");
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock) VALUES (1,'HDFC BANK','B','BNK',101,''),(7,'JOURNAL','J','J01',0,'')");
        // These options start switched off, so a test turns on just the ones it is about and no
        // value left by an earlier test takes part.
        for (const char* n : {"FIFO", "OSDATEEFF", "OSMULTIACS", "ISBKDTDISC", "DISREMPOST", "BRELIKEXP", "CBKNEGLOCK", "DVNCONTYN"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        const std::pair<const char*, qint64> accounts[] = {{"cddiscr", DISCR}, {"cddisc", DISCR}, {"cdintr", INTR}, {"cdintrp", INTR},
                                                          {"DISREMAC", REMAC}, {"cdBcomm", 24}};
        for (const auto& [n, id] : accounts) setSetting(QLatin1String(n), SettingValue::account(id));
        setSetting(Q("OLDDPATH"), SettingValue::text(QString()));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().authusercode = Q("U1");
        // The year starts on 1 April 2024, which makes a bill of 20 February 2024 an old one whose
        // allowances can be posted back to 31 March.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        // Reads the book row inserted above, so it has to come after the INSERT into mbook.
        ASSERT_TRUE(readCashBook(BANK, bank));
        // A cursor left open under either name is closed before both are made afresh.
        unUSE(kSet);
        unUSE(kBack);
        ASSERT_TRUE(creatCursor(kSet, Q("olgr")));
        ASSERT_TRUE(emptyBackTable(kBack));
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS olgr_refuse");
        ok("DROP TRIGGER IF EXISTS tcbl_refuse");
        // CashExport installs a callback that captures its fixture. It is cleared here, before the
        // fixture is destroyed, or a later export would call into a dead object.
        setAllowanceExportProgress({});
        unUSE(kSet);
        unUSE(kBack);
        DbTest::TearDown();
    }
    // A row of the set as the window leaves it.
    void bill(const char* bn, const char* bndt, int amt, int recamt, int disc = 0, int intr = 0, int tds = 0, QVariantMap more = {})
    {
        more.insert(Q("bn"), Q(bn));
        more.insert(Q("bndt"), Q(bndt));
        more.insert(Q("date"), Q(bndt));
        more.insert(Q("amt"), amt);
        more.insert(Q("recamt"), recamt);
        more.insert(Q("disc"), disc);
        more.insert(Q("intr"), intr);
        more.insert(Q("tds"), tds);
        if (!more.contains(Q("bcomm"))) more.insert(Q("bcomm"), 0);
        if (!more.contains(Q("isnewadj"))) more.insert(Q("isnewadj"), 0);
        rs(kSet)->append(more);
    }
    // amt and adjusted start equal because a bill-wise voucher whose adjusted total differs from
    // its amount is refused. A test that changes the amount later has to set both.
    CashVoucher receipt(int amt, const QDate& d = QDate(2024, 5, 10))
    {
        CashVoucher v;
        v.receipt = true;
        v.date = d;
        v.account = PARTY;
        v.amt = v.adjusted = Decimal(amt);
        v.branch = 1;
        v.dvn = 3;
        v.vn = 445;
        v.des[0] = Q("CHQ RECD");
        v.des[1] = Q("HDFC");
        v.billWise = true;
        v.idf1 = kSet;
        v.didf = kBack;
        return v;
    }
    // Yes to the old bills: the set's allowances move into the back-dated table.
    void moveBack(const QDate& voucherDate = QDate(2024, 5, 10))
    {
        ASSERT_TRUE(moveAllowancesBack(kSet, kBack, backDatePostingDate(voucherDate)));
    }
    // Returns the first column of each row as text, so the queries pack their columns into one
    // with CONCAT_WS. A failed query gives a one-entry list, which shows up as a mismatch instead
    // of passing for an empty result.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, Q("t_rows")) < 0) return {Q("query failed")};
        ResultSet* r = rs(Q("t_rows"));
        // Rows of a ResultSet count from 1, column names from 0.
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
    QStringList rows(const char* sql) { return rows(Q(sql)); }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString text(const char* sql) { return text(Q(sql)); }
    CashBook bank;
};

TEST_F(CashBillWise, RowsWithoutEffectAreDroppedAndNewPartsStayNew)
{
    // Bill 101 receives nothing and must not reach olgr. The other two make up the receipt: 700 +
    // 300 = 1000.
    bill("101", "20240410", -600, 0);
    bill("102", "20240420", -700, 700);
    bill("PART", "20240510", 0, 300, 0, 0, 0, {{Q("isnewadj"), 1}});
    CashVoucher v = receipt(1000);
    const CashSaveResult r = saveCashVoucher(bank, v);
    ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
    // The 700 received on bill 102 is stored as amt with recamt 0 and side C. The last field is
    // the comparison uid=r.uid, so 1 means the row belongs to this voucher.
    EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS(':', bn, amt, recamt, isnewadj, cd, date, id_mbook, uid=%1) FROM olgr ORDER BY euid").arg(r.uid)),
              (QStringList{Q("102:700.00:0.00:0:C:20240510:1:1"), Q("PART:300.00:0.00:1:C:20240510:1:1")}));
    // The set is as the window returned it.
    ASSERT_EQ(rs(kSet)->rowCount(), 3);
    // The save must not write its changes back into the window's set: recamt is still 700 there,
    // although olgr holds 0.
    EXPECT_EQ(paisa(rs(kSet)->valueAt(2, Q("recamt"))), Decimal(700));
    EXPECT_EQ(text(QStringLiteral("SELECT uid_jrnl FROM tcbl WHERE uid=%1").arg(r.uid)), Q("0"));
}

TEST_F(CashBillWise, DiscountSplitOverAdjustmentAccounts)
{
    setSetting(Q("OSMULTIACS"), SettingValue::yesNo(true));
    // The first pair of the second bill is empty; only its second pair carries an amount.
    bill("101", "20240410", -5000, 4800, 200, 0, 0, {{Q("id_mas_adja"), ADJ1}, {Q("adjamta"), 200}});
    bill("102", "20240420", -5000, 4900, 100, 0, 0, {{Q("id_mas_adja"), 0}, {Q("adjamta"), 0}, {Q("id_mas_adjb"), ADJ2}, {Q("adjamtb"), 100}});
    CashVoucher v = receipt(9700);
    v.disc = Decimal(300);
    const CashSaveResult r = saveCashVoucher(bank, v);
    ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
    // The party gets one discount row of 300 and each adjustment account its own share. The rows
    // add up to the money received: 9700 + 300 - 200 - 100 = 9700.
    EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt, disclgr, desa, desb) FROM zlgr WHERE uid=%1 ORDER BY euid").arg(r.uid)),
              (QStringList{Q("1:9700.00:300.00:CHQ RECD:HDFC"), Q("1:300.00:300.00:DISCOUNT AND AJUSTMENT:CHQ RECD"),
                           Q("30:-200.00:0.00:ANAND TEXTILES:"), Q("31:-100.00:0.00:ANAND TEXTILES:")}));
}

TEST_F(CashBillWise, OldBillAllowancesPostInABackDatedJournal)
{
    struct Case {
        const char* name;
        bool disrempost;
        int disc, intr, tds;
        QStringList lines;          // tjll: date:id_mas:amt:cd:desa
        const char* olgr;           // the back-dated row: amt:date
    };
    // The party's journal row is discount - interest + TDS, in the third case 100 - 20 + 10 = 90,
    // and its text lists the allowances in it. With DISREMPOST on, the discount goes to the remark
    // account 27 on the voucher's own date instead of to 21 on 31 March.
    const Case cases[] = {
        {"discount into the last year", false, 100, 0, 0,
         {Q("20240331:1:100.00:C:DISCOUNT A/C"), Q("20240331:21:-100.00:D:ANAND TEXTILES")}, "100.00:20240331"},
        {"discount remark on the voucher date", true, 100, 0, 0,
         {Q("20240510:1:100.00:C:DISCOUNT A/C"), Q("20240510:27:-100.00:D:ANAND TEXTILES")}, "100.00:20240510"},
        {"three allowances", false, 100, 20, 10,
         {Q("20240331:1:90.00:C:DISCOUNT A/C INTEREST A/C TDS A/C"), Q("20240331:21:-100.00:D:ANAND TEXTILES"),
          Q("20240331:22:20.00:C:ANAND TEXTILES"), Q("20240331:26:-10.00:D:ANAND TEXTILES")}, "90.00:20240331"},
    };
    setSetting(Q("ISBKDTDISC"), SettingValue::yesNo(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"tcbl", "zlgr", "olgr", "tjll"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The set survives a save, so the bill of the previous case has to go before the next one
        // is added.
        ASSERT_TRUE(rs(kSet)->zap());
        setSetting(Q("DISREMPOST"), SettingValue::yesNo(c.disrempost));
        const int paid = 10000 - c.disc + c.intr - c.tds;
        bill("345", "20240220", -10000, paid, c.disc, c.intr, c.tds);
        moveBack();
        CashVoucher v = receipt(paid);
        // Set in each case, yet without a TDS amount no row for this account is expected.
        v.tdsac = TDSAC;
        const CashSaveResult r = saveCashVoucher(bank, v);
        ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
        // The voucher itself carries no allowance.
        EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt) FROM zlgr WHERE uid=%1 AND id_mbook=1").arg(r.uid)),
                  QStringList{QStringLiteral("1:%1.00").arg(paid)});
        EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS(':', date, id_mas, amt, cd, desa) FROM tjll WHERE uid_tcbl=%1 ORDER BY euid").arg(r.uid)),
                  c.lines);
        // uid_jrnl has to equal the smallest euid in tjll.
        const QString journal = text(QStringLiteral("SELECT uid_jrnl FROM tcbl WHERE uid=%1").arg(r.uid));
        EXPECT_EQ(journal, text("SELECT MIN(euid) FROM tjll"));
        // Checks two things at once: the journal rows share a single uid, and that uid is the one
        // the voucher links to. If the link differs, the expected text becomes "wrong uid" and the
        // comparison fails.
        EXPECT_EQ(text("SELECT COUNT(DISTINCT uid) FROM tjll"), journal == text("SELECT MIN(uid) FROM tjll") ? Q("1") : Q("wrong uid"));
        EXPECT_EQ(text("SELECT CONCAT_WS(':', dvn, vn, id_mbook, desb) FROM tjll ORDER BY euid LIMIT 1"), Q("3:0:7:CHQ RECD"));
        // Old bills get an olgr row under the journal's uid and book 7, with the net allowance and
        // the posting date of the case.
        EXPECT_EQ(rows(QStringLiteral("SELECT CONCAT_WS(':', amt, date) FROM olgr WHERE uid=%1 AND id_mbook=7").arg(journal)),
                  QStringList{QLatin1String(c.olgr)});
        // One ledger row for each journal line, and together they come to zero.
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(COUNT(*), ':', CAST(SUM(amt) AS CHAR)) FROM zlgr WHERE uid=%1 AND id_mbook=7").arg(journal)),
                  QStringLiteral("%1:0.00").arg(c.lines.size()));
    }
}

TEST_F(CashBillWise, AnEditReplacesItsJournal)
{
    setSetting(Q("ISBKDTDISC"), SettingValue::yesNo(true));
    bill("345", "20240220", -10000, 9900, 100);
    moveBack();
    CashVoucher v = receipt(9900);
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    const QString first = text("SELECT uid_jrnl FROM tcbl");
    // Edited with a new adjustment: 50 on the old bill.
    ASSERT_TRUE(rs(kSet)->zap());
    bill("345", "20240220", -10000, 9950, 50);
    moveBack();
    v.amt = v.adjusted = Decimal(9950);
    // The save learns which journal to replace from this field, which a loaded voucher would bring
    // along.
    v.uidJrnl = first.toLongLong();
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    const QString second = text("SELECT uid_jrnl FROM tcbl");
    EXPECT_NE(first, second);
    // Both rows carry the new uid, so nothing of the first journal with its 100 is left. Appending
    // instead of replacing would show four rows.
    EXPECT_EQ(rows("SELECT CONCAT_WS(':', uid, amt) FROM tjll ORDER BY euid"), (QStringList{second + Q(":50.00"), second + Q(":-50.00")}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM zlgr WHERE id_mbook=7"), Q("2"));
    EXPECT_EQ(rows("SELECT CONCAT_WS(':', uid, amt) FROM olgr WHERE id_mbook=7"), QStringList{second + Q(":50.00")});
    // No allowance this time: the journal goes and the voucher links none.
    ASSERT_TRUE(rs(kSet)->zap());
    bill("345", "20240220", -10000, 10000);
    // moveBack() is not called this time, so the 50 of the previous round would still be in the
    // table and be posted again.
    ASSERT_TRUE(emptyBackTable(kBack));
    v.amt = v.adjusted = Decimal(10000);
    v.uidJrnl = second.toLongLong();
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ':', (SELECT COUNT(*) FROM zlgr WHERE id_mbook=7), ':', (SELECT uid_jrnl FROM tcbl)) FROM tjll"),
              Q("0:0:0"));
}

TEST_F(CashBillWise, ARefusedBackDatedBatchLeavesNothingAndTheRetryWritesOnce)
{
    setSetting(Q("ISBKDTDISC"), SettingValue::yesNo(true));
    // Refuses the rows of the journal book alone. The voucher's own bill rows pass, so the failure
    // comes in the middle of the save, with earlier writes to take back.
    ok("CREATE TRIGGER olgr_refuse BEFORE INSERT ON olgr FOR EACH ROW BEGIN "
       "IF NEW.id_mbook = 7 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    bill("345", "20240220", -10000, 9900, 100);
    moveBack();
    CashVoucher v = receipt(9900);
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(responder.texts(), (QStringList{Q("Error updating Back Date Bill to Bill Entry"), Q("Error occured during Ledger Posting")}));
    // One sum over four tables: it is 0 just when each of them is empty.
    EXPECT_EQ(text("SELECT (SELECT COUNT(*) FROM tcbl)+(SELECT COUNT(*) FROM tjll)+(SELECT COUNT(*) FROM zlgr)+(SELECT COUNT(*) FROM olgr)"), Q("0"));
    // The allowance has to stay in the local table after the failure, because the retry below
    // saves without moving it again.
    EXPECT_EQ(rs(kBack)->rowCount(), 1);
    EXPECT_EQ(paisa(rs(kBack)->valueAt(1, Q("disc"))), Decimal(100));
    ok("DROP TRIGGER olgr_refuse");
    responder.clear();
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    // The retry leaves one voucher and one journal uid with two rows: the party and the discount
    // account.
    EXPECT_EQ(text("SELECT CONCAT((SELECT COUNT(*) FROM tcbl), ':', COUNT(DISTINCT uid), ':', COUNT(*)) FROM tjll"), Q("1:1:2"));
    // One row for the bill paid by the voucher and one for the allowance in the journal.
    EXPECT_EQ(text("SELECT COUNT(*) FROM olgr"), Q("2"));
}

TEST_F(CashBillWise, WithoutAJ01BookTheSaveIsRefused)
{
    setSetting(Q("ISBKDTDISC"), SettingValue::yesNo(true));
    // The journal book goes after SetUp has read the bank book, so the save finds the gap itself.
    // The voucher must not be stored without its allowance journal.
    ok("DELETE FROM mbook WHERE id=7");
    bill("345", "20240220", -10000, 9900, 100);
    moveBack();
    CashVoucher v = receipt(9900);
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    EXPECT_EQ(responder.texts(), (QStringList{kNoJournalBook, Q("Error occured during Ledger Posting")}));
    EXPECT_EQ(text("SELECT (SELECT COUNT(*) FROM tcbl)+(SELECT COUNT(*) FROM zlgr)+(SELECT COUNT(*) FROM olgr)"), Q("0"));
}

// The older installation's files, made here with shapelib: a journal row of another date, the
// ledger file with fields of its own, and bill 345 of the party and of another.
class CashExport : public CashBillWise {
protected:
    void SetUp() override
    {
        // The base comes first: it empties the tables and switches off BRELIKEXP and OLDDPATH,
        // which are set for the export below.
        CashBillWise::SetUp();
        ASSERT_TRUE(dir.isValid());
        const std::vector<DbfField> journal{{"FIRM", 'C', 2, 0}, {"BK", 'N', 3, 0}, {"UNQ", 'N', 8, 0}, {"DATE", 'D', 8, 0},
                                           {"VN", 'N', 6, 0},   {"CODE", 'C', 6, 0}, {"DES", 'C', 40, 0}, {"TC", 'C', 1, 0},
                                           {"AMT", 'N', 12, 2}, {"PRSN", 'N', 10, 0}};
        // This row shows how numbering goes on: its unq 7 makes the exported rows 8 and 9. They
        // get vn 1 although this row has vn 4, as it is dated a day earlier than they are.
        writeDbf(file("mjl"), journal, {{Q("01"), Q("3"), Q("7"), Q("20240330"), Q("4"), Q("X09"), Q("OLD"), Q("C"), Q("5.00"), Q("0")}});
        writeDbf(file("mlgr"), {{"CODE", 'C', 6, 0}, {"DATE", 'D', 8, 0}, {"AMT", 'N', 12, 2}, {"TC", 'C', 1, 0}, {"VN", 'N', 6, 0}, {"CHQ", 'C', 10, 0}},
                 {});
        // Both rows have the same bill number and date, with the other party's first. A search by
        // number and date alone would write the discount into the wrong row.
        writeDbf(file("msls"), {{"VN", 'N', 6, 0}, {"DATE", 'D', 8, 0}, {"CODE", 'C', 6, 0}, {"DISCOUNT", 'N', 10, 2}},
                 {{Q("345"), Q("20240220"), Q("B02"), Q("0.00")}, {Q("345"), Q("20240220"), Q("A01"), Q("0.00")}});
        setSetting(Q("ISBKDTDISC"), SettingValue::yesNo(true));
        setSetting(Q("BRELIKEXP"), SettingValue::yesNo(true));
        setSetting(Q("OLDDPATH"), SettingValue::text(dir.path()));
        setSetting(Q("OLDFCODE"), SettingValue::text(Q("01")));
        // The bill's open amount in olgr and the openings in tmas and mas start at the same
        // -10000, so the export has to lower all three together.
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, id_mbrnch, bn, bndt, date, amt, cd) VALUES (999999999, 999999999, 1, 1, '345', '20240220', '20240401', -10000, 'D')");
        ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (1, 1, -10000)");
        ok("UPDATE mas SET opbal=-10000 WHERE id=1");
        setAllowanceExportProgress([this](const QString& t) { progress << t; });
    }
    // The file names start with 01, the value stored as OLDFCODE below the folder in OLDDPATH.
    QString file(const char* name) const { return dir.path() + Q("/01") + Q(name) + Q(".dbf"); }
    // "code:amt:tc:vn:unq:date:prsn" of the journal file's rows.
    QStringList journal(const char* name = "mjl")
    {
        const std::optional<DbfTable> t = readDbf(file(name));
        if (!t) return {Q("unreadable")};
        QStringList out;
        for (int r = 0; r < t->rows.size(); ++r) {
            QStringList cells;
            for (const char* f : {"code", "amt", "tc", "vn", "unq", "date", "prsn"})
                if (t->field(Q(f)) >= 0) cells << t->text(r, Q(f));
            out << cells.join(u':');
        }
        return out;
    }
    QByteArray bytes(const char* name)
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QStringList progress;
};

TEST_F(CashExport, AllowancesOfOldBillsGoToTheOlderInstallation)
{
    bill("345", "20240220", -10000, 9900, 100);
    moveBack();
    CashVoucher v = receipt(9900);
    const CashSaveResult r = saveCashVoucher(bank, v);
    ASSERT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
    const QString uid = QString::number(r.uid);
    // The old row stays first and unchanged. The two new ones carry the voucher's uid in prsn.
    EXPECT_EQ(journal(), (QStringList{Q("X09:5.00:C:4:7:20240330:0"), Q("A01:100.00:C:1:8:20240331:") + uid,
                                      Q("D21:-100.00:D:1:9:20240331:") + uid}));
    EXPECT_EQ(journal("mlgr"), (QStringList{Q("A01:100.00:C:1:20240331"), Q("D21:-100.00:D:1:20240331")}));
    const std::optional<DbfTable> bills = readDbf(file("msls"));
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->text(0, Q("discount")) + u' ' + bills->text(1, Q("discount")), Q("0.00 100.00"));
    // An allowance of 100 moves each of the three openings from -10000 to -9900.
    EXPECT_EQ(text("SELECT CONCAT_WS(':', (SELECT amt FROM olgr WHERE uid=999999999), (SELECT opbal FROM tmas), opbal) FROM mas WHERE id=1"),
              Q("-9900.00:-9900.00:-9900.00"));
    // The export takes the place of the back-dated journal: no tjll rows, no bill row under book 7
    // and no link in the voucher.
    EXPECT_EQ(text("SELECT CONCAT((SELECT COUNT(*) FROM tjll), ':', (SELECT COUNT(*) FROM olgr WHERE id_mbook=7), ':', uid_jrnl) FROM tcbl"),
              Q("0:0:0"));
    EXPECT_EQ(progress, (QStringList{Q("Export Started.."), Q("Export Started.. Discount"), Q("Export Completed")}));

    // Saved again (an edit), nothing is exported twice and the openings are lowered once.
    progress.clear();
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(progress, QStringList{kAlreadyExported});
    EXPECT_EQ(journal().size(), 3);
    EXPECT_EQ(text("SELECT CAST(opbal AS CHAR) FROM mas WHERE id=1"), Q("-9900.00"));
}

TEST_F(CashExport, AFailedSaveLeavesTheFilesAsTheyWere)
{
    // lgrok = 1 marks the ledger as posted, so the refusal comes late, when the files are already
    // written. The check for "Export Completed" below proves that this point was reached.
    ok("CREATE TRIGGER tcbl_refuse BEFORE UPDATE ON tcbl FOR EACH ROW BEGIN "
       "IF NEW.lgrok = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    const QByteArray before[3] = {bytes("mjl"), bytes("mlgr"), bytes("msls")};
    bill("345", "20240220", -10000, 9900, 100);
    moveBack();
    CashVoucher v = receipt(9900);
    EXPECT_FALSE(saveCashVoucher(bank, v).ok);
    // Without this check the test would also pass if the export had never started.
    EXPECT_TRUE(progress.contains(Q("Export Completed")));
    EXPECT_EQ(bytes("mjl"), before[0]);
    EXPECT_EQ(bytes("mlgr"), before[1]);
    EXPECT_EQ(bytes("msls"), before[2]);
    EXPECT_EQ(text("SELECT CONCAT_WS(':', (SELECT amt FROM olgr WHERE uid=999999999), opbal) FROM mas WHERE id=1"), Q("-10000.00:-10000.00"));
    // The retry exports once.
    ok("DROP TRIGGER tcbl_refuse");
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    // The old row and the two of one export. Rows left by the failed attempt would make it five.
    EXPECT_EQ(journal().size(), 3);
}

TEST_F(CashExport, InterestTdsAndSchemeRowsBalanceTheJournal)
{
    ok("UPDATE mas SET code='S24' WHERE id=24");
    // The money fits the bill: 10000 + 20 - 10 - 100 = 9910.
    bill("345", "20240220", -10000, 9910, 0, 20, 10, {{Q("bcomm"), 100}});
    moveBack();
    CashVoucher v = receipt(9910);
    v.tdsac = TDSAC;
    ASSERT_TRUE(saveCashVoucher(bank, v).ok) << qPrintable(responder.texts().join(u'|'));
    const QString uid = QString::number(v.uid);
    // mid(1) drops the row written by SetUp, and section() keeps code, amount and side of the
    // others.
    QStringList rows = journal().mid(1);
    for (QString& row : rows) row = row.section(u':', 0, 2);
    // R = 20 - 10 - 100: the party row +90, interest +20, TDS -10, scheme -100.
    EXPECT_EQ(rows, (QStringList{Q("A01:90.00:C"), Q("I22:20.00:C"), Q("T26:-10.00:D"), Q("S24:-100.00:D")}));
    EXPECT_EQ(text("SELECT CAST(opbal AS CHAR) FROM mas WHERE id=1"), Q("-9910.00"));
}

TEST(CashNarration, BillTextFillsFourLinesAndAnEditAppendsTheDiscount)
{
    QString lines[4] = {Q("CHQ 445"), QString(), QString(), QString()};
    fillNarration(lines, Q(" Bn:101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119 Dis:2.00%"));
    EXPECT_EQ(lines[0], Q("CHQ 445 Bn:101, 102, 103, 104,"));
    EXPECT_EQ(lines[1], Q(" 105, 106, 107, 108, 109, 110,"));
    EXPECT_EQ(lines[3], Q(" 117, 118, 119 Dis:2.00%").left(30));
    for (const QString& l : lines) EXPECT_LE(l.size(), 30);
    QString edit[4] = {Q("BY CHQ NO 445 OF HDFC BANK"), Q("Bn:101 dis:1.00%"), Q("AGAINST BILLS "), QString()};
    appendDiscountText(edit, Q("Dis:2.00%"));
    EXPECT_EQ(edit[2], Q("AGAINST BILLS Dis:2.00%"));
    EXPECT_EQ(edit[0], Q("BY CHQ NO 445 OF HDFC BANK"));
    EXPECT_EQ(edit[1], Q("Bn:101 dis:1.00%"));
    EXPECT_EQ(discountText(Decimal(200), Decimal(10000)), Q("Dis:2.00%"));
    EXPECT_TRUE(discountText(Decimal(), Decimal(10000)).isEmpty());
}
