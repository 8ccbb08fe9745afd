// Re-posting of cash, bank and journal vouchers on the real server: vouchers saved by their own
// saves are posted again and give the very rows their saves wrote; the skips, the agency
// variants, a failing voucher that stops the kind and keeps what it had, the end cleanup.
#include "cashvoucher.h"
#include "catalogue.h"
#include "journal.h"
#include "registry.h"
#include "repost.h"
#include "resultset.h"
#include "testdb.h"
#include <functional>

namespace {

// These are the ids of the rows SetUp() puts into mas. The expected ledger lines spell them out as
// numbers, so a change here has to be made in the inserts and in those strings as well.
enum : qint64 {
    PARTY = 1, SUPPLIER = 2, PRINCIPAL = 3, SGST = 14, CGST = 15, IGST = 16, DISC = 20, DISCR = 21, INTR = 22, INTRP = 23,
    SCHEME = 24, COMM = 25, TDSAC = 26, BANKAC = 101, CASHAC = 102, BANK2AC = 103
};
// Books, not accounts: book BANK (1) has account BANKAC (101) as its own, CASH has CASHAC and
// BANK2 has BANK2AC. The journal book has none.
enum : qint64 { BANK = 1, CASH = 2, BANK2 = 3, JB = 7 };

QString Q(const char* s) { return QString::fromLatin1(s); }
Decimal D(int v) { return Decimal(v); }

// Every column of the ledger rows but their own id, in the order they were written.
const QString kLedger = Q("SELECT CONCAT_WS(':', uid, id_mbook, id_pstbook, uid_pstunq, id_mbrnch, id_mas, date, vn, amt, cd, bn, desa, desb, "
                          "des3, des4, chqnar, disclgr, entidx) FROM zlgr ORDER BY id_mbook, uid, euid");
// The bill rows' own euid sorts the list but is not printed, since a row written anew may get
// another one.
const QString kBills = Q("SELECT CONCAT_WS(':', uid, id_mbook, id_mas, id_magy, amt, cd, bn, date, bndt, vndt, duedate, desa, isnewadj) "
                         "FROM olgr ORDER BY id_mbook, uid, euid");

} // namespace

// The tests compare what a voucher's own save wrote with what runRepostKind() writes for the same
// voucher. Texts from rows() are the common form for that, so snapshots before and after a run can
// be compared directly.
class RepostTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tcbl", "zlgr", "olgr", "zlgrdellog", "tmas", "tchqbk", "tbslip", "tjll"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A trigger left in the database would refuse ledger inserts in this test too.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        // id_mbook ties an account to the book it belongs to: 101, 102 and 103 are the own
        // accounts of books 1 to 3, and 0 means an ordinary account.
        ok("INSERT INTO mas (id, name, id_mbook, bank) VALUES (1,'ANAND TEXTILES',0,''),(2,'BHARAT SUPPLY',0,''),(3,'PRINCIPAL MILLS',0,''),"
           "(14,'SGST AC',0,''),(15,'CGST AC',0,''),(16,'IGST AC',0,''),(20,'DISCOUNT',0,''),(21,'DISCOUNT RECD',0,''),(22,'INTEREST',0,''),"
           "(23,'INTEREST PAID',0,''),(24,'SCHEME',0,''),(25,'BANK COMMISSION',0,''),(26,'TDS 194C',0,''),"
           "(101,'HDFC BANK',1,''),(102,'CASH',2,''),(103,'SBI BANK',3,'')");
        ok("INSERT INTO mbook (id, name, book, type, id_mas, booklock, gstin) VALUES (1,'HDFC BANK','BHD','B',101,'',''),"
           "(2,'CASH BOOK','CSH','C',102,'',''),(3,'SBI BANK','BSB','B',103,'',''),(7,'JOURNAL','JRN','J',0,'','')");
        ok("INSERT INTO mstcat (id, name, strate, id_massgst, id_mascgst, id_masigst) VALUES (1,'GST 18',18,14,15,16)");
        // The accounts for the side rows. Which one is used depends on the direction: the receipts
        // below post discount to 21 and interest to 22, the agency payment posts them to 20 and
        // 23.
        const std::pair<const char*, qint64> accounts[] = {{"cddisc", DISC}, {"cddiscr", DISCR}, {"cdintr", INTR}, {"cdintrp", INTRP},
                                                          {"cdBcomm", SCHEME}, {"cdcomm", COMM}, {"cshsls", 0}, {"cshpur", 0}};
        for (const auto& [n, id] : accounts) setSetting(QLatin1String(n), SettingValue::account(id));
        // All these options are off, so the expected rows are those of the plain posting;
        // switching one on here may change them for every test of the class.
        for (const char* n : {"FIFO", "OSDATEEFF", "DISCINCBJ", "PAYDIS_CBJ", "OSMULTIACS", "CBKNEGLOCK", "DVNCONTYN"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("cgstin"), SettingValue::text(Q("24AAACA1234A1Z5")));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().authusercode = Q("U1");
        // The year is wide enough to hold the vouchers' dates in May and June 2024 and the default
        // range of run().
        ctx().dtbegfyr = QDate(2016, 4, 1);
        ctx().dtendfyr = QDate(2030, 3, 31);
        // Read after the mbook rows and the settings are in place; save() hands these two books to
        // the cash voucher save.
        ASSERT_TRUE(readCashBook(BANK, bank));
        ASSERT_TRUE(readCashBook(CASH, cash));
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        // One test leaves the business type at 7, and tests that run after this class should not
        // start with it.
        ctx().busstype = 1;
        DbTest::TearDown();
    }
    // A plain voucher for the tests to alter. des[0] comes back as the narration of the main row,
    // the CHQ RECD in the expected lines.
    CashVoucher voucher(bool receipt, int amt, qint64 account = PARTY)
    {
        CashVoucher v;
        v.receipt = receipt;
        v.date = QDate(2024, 5, 10);
        v.account = account;
        v.amt = D(amt);
        v.branch = 1;
        v.des[0] = Q("CHQ RECD");
        v.des[1] = Q("SECOND LINE");
        return v;
    }
    qint64 save(const CashBook& book, CashVoucher v)
    {
        const CashSaveResult r = saveCashVoucher(book, v);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
        // fit only functions returning void. After a failed save the test goes on with whatever
        // uid came back.
        EXPECT_TRUE(r.ok) << qPrintable(responder.texts().join(u'|'));
        return r.uid;
    }
    // Reads the first column of each row, so a query has to join what it wants compared into one
    // text. A failed query gives a one-element list and cannot be taken for an empty table.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        if (db()->query(sql, Q("t_rows")) < 0) return {QStringLiteral("query failed")};
        ResultSet* r = rs(Q("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
    // id_mas:amt:cd:desa:entidx:chqnar of a voucher's rows.
    QStringList lines(qint64 uid, qint64 book)
    {
        // The book is part of the key: cash and bank rows carry the voucher's uid, journal rows
        // the id of the journal line, so a uid alone does not name one document.
        return rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt, cd, TRIM(desa), entidx, TRIM(chqnar)) FROM zlgr WHERE uid=%1 AND id_mbook=%2 "
                                   "ORDER BY euid").arg(QString::number(uid), QString::number(book)));
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // The default range is April 2024 to March 2025, which takes in all the vouchers saved here,
    // dated 10 May and 1 June 2024.
    RepostResult run(RepostKind kind, const char* from = "20240401", const char* upto = "20250331")
    {
        RepostOptions o;
        o.from8 = Q(from);
        o.upto8 = Q(upto);
        return runRepostKind(repostKind(kind), o);
    }
    CashBook bank, cash;
};

// Vouchers of every shape saved by the save, then the book re-posted: the same rows, keys and
// narrations alike, and each voucher's rows sum to its book row.
TEST_F(RepostTest, CashAndBankVouchersGetTheRowsOfTheirSave)
{
    // fill alters a receipt of 1000 from voucher(); want lists the rows by hand, so that a mistake
    // shared by the save and the re-posting is still noticed.
    struct Case {
        const char* name;
        bool bankBook;
        std::function<void(CashVoucher&)> fill;
        QStringList want;   // empty: the rows are only compared with the save's
    };
    // In the want lists entidx is 0 on the main row and 2 on the side rows, and the rows add up to
    // the voucher: 990 + 10 for the commission, -1000 - 180 for the payment with tax. With
    // interest, -18 + 9 + 9 and -100 + 100 cancel out and 1000 remains.
    const Case cases[] = {
        {"receipt with bank commission", true, [](CashVoucher& v) { v.commi = D(10); v.vn = 123456; },
         {Q("1:990.00:C:CHQ RECD:0:Chq.123456"), Q("25:10.00:C:ANAND TEXTILES:2:Chq.123456")}},
        {"payment with IGST", true,
         [](CashVoucher& v) { v.receipt = false; v.amt = D(1180); v.gst = D(180); v.igst = D(180); v.gstType = 1; v.hsncode = Q("9971"); },
         {Q("1:-1000.00:D:CHQ RECD:0:"), Q("16:-180.00:D:ANAND TEXTILES:2:")}},
        {"interest with GST halves", true,
         [](CashVoucher& v) { v.intr = D(100); v.gst = D(18); v.sgst = D(9); v.cgst = D(9); v.gstType = 1; v.hsncode = Q("9971"); },
         {Q("1:1000.00:C:CHQ RECD:0:"), Q("1:-18.00:D:GST ON INTEREST:2:"), Q("14:9.00:C:ANAND TEXTILES:2:"),
          Q("15:9.00:C:ANAND TEXTILES:2:"), Q("1:-100.00:D:INTEREST A/C:2:"), Q("22:100.00:C:ANAND TEXTILES:2:")}},
        {"cash receipt", false, [](CashVoucher& v) { v.vn = 55; v.bank = Q(" UNION BANK "); v.disc = D(20); },
         {Q("1:1000.00:C:CHQ RECD:0:UNION BANK Rec.55"), Q("1:20.00:C:DISCOUNT A/C:2:UNION BANK Rec.55"),
          Q("21:-20.00:D:ANAND TEXTILES:2:UNION BANK Rec.55")}},
        {"cash payment", false, [](CashVoucher& v) { v.receipt = false; v.vn = 56; v.chqref = Q("UTR9"); v.tds = D(10); v.tdsac = TDSAC; },
         {Q("1:-1000.00:D:CHQ RECD:0:REF.UTR9 V.no.56"), Q("1:-10.00:D:TDS 194C: Ref.No.56:2:REF.UTR9 V.no.56"),
          Q("26:10.00:C:ANAND TEXTILES:2:REF.UTR9 V.no.56")}},
        {"receipt of another book's own account", true, [](CashVoucher& v) { v.account = BANK2AC; },
         {Q("103:1000.00:C:CHQ RECD:0:")}},
        {"contra", false, [](CashVoucher& v) { v.account = BANKAC; v.contra = true; }, {}},
    };
    // Filled in the order of cases, so that saved[i] belongs to cases[i] in the loop at the end.
    std::vector<std::pair<qint64, qint64>> saved;
    for (const Case& c : cases) {
        CashVoucher v = voucher(true, 1000);
        c.fill(v);
        saved.push_back({save(c.bankBook ? bank : cash, v), c.bankBook ? BANK : CASH});
    }
    // A voucher to the own account of book 1 gets no rows from the re-posting.
    const qint64 own = save(cash, voucher(false, 300, BANKAC));
    // The save did write rows for this voucher. They are deleted before the snapshot because the
    // re-posting will not write them again, and the ledger could not match otherwise.
    ASSERT_FALSE(lines(own, CASH).isEmpty());
    ok("DELETE FROM zlgr WHERE uid=" + QString::number(own));
    const QStringList before = rows(kLedger), bills = rows(kBills);
    ASSERT_FALSE(before.isEmpty());
    // From here on a message can only come from the re-posting, which is expected to show none.
    responder.clear();

    const RepostResult r = run(RepostKind::CashBank);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.stopped);
    // Eight vouchers were saved. Six get rows; the contra and the payment to account 101 end up
    // without any, and one voucher is counted as skipped. The case of account 103, the own account
    // of book 3, is posted like any other.
    EXPECT_EQ(r.posted, 6);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(rows(kLedger), before);
    EXPECT_EQ(rows(kBills), bills);
    EXPECT_TRUE(lines(own, CASH).isEmpty());
    EXPECT_TRUE(lines(saved.back().first, CASH).isEmpty());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (!cases[i].want.isEmpty()) {
            EXPECT_EQ(lines(saved[i].first, saved[i].second), cases[i].want);
        }
        // The last case is the contra, which has no ledger rows: SUM over nothing is NULL, hence
        // IFNULL and the expected 0.00. The others are compared with the signed amount in tcbl,
        // -1180.00 for the payment with tax.
        EXPECT_EQ(text(QStringLiteral("SELECT CAST(IFNULL(SUM(amt),0) AS CHAR) FROM zlgr WHERE uid=%1").arg(saved[i].first)),
                  i + 1 == std::size(cases) ? Q("0.00") : text(QStringLiteral("SELECT CAST(amt AS CHAR) FROM tcbl WHERE uid=%1").arg(saved[i].first)));
    }
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
}

// The business types with rows of their own: the discount voucher of type 4, the pending
// interest of yarn agency (one bill-wise row however often it runs) and the balanced rows of
// fabric agency.
TEST_F(RepostTest, BusinessTypesPostTheirOwnRowsAndStayWhole)
{
    // Set before the save, because the save and the re-posting both post by the current business
    // type.
    ctx().busstype = 4;
    CashVoucher v4 = voucher(true, 1000);
    v4.disc = D(20);
    v4.discvn = 9;
    v4.discnar = Q("BILL 5 ");
    const qint64 u4 = save(bank, v4);
    const QStringList rows4 = lines(u4, BANK);
    // An ASSERT, since the next checks index rows 1 and 2 of the list.
    ASSERT_EQ(rows4.size(), 3);
    EXPECT_TRUE(rows4[1].startsWith(Q("1:20.00:C:DIS 9 BN BILL 5:2"))) << qPrintable(rows4[1]);
    EXPECT_TRUE(rows4[2].startsWith(Q("21:-20.00:D:DIS 9"))) << qPrintable(rows4[2]);
    QStringList before = rows(kLedger);
    run(RepostKind::CashBank);
    EXPECT_EQ(rows(kLedger), before);

    // A run takes all the vouchers in its range and posts them by the business type now set. The
    // type 4 voucher would get rows of type 5 and be counted in posted, so it goes first.
    ok("DELETE FROM tcbl");
    ok("DELETE FROM zlgr");
    ctx().busstype = 5;
    CashVoucher v5 = voucher(true, 1000);
    // Under this type the scheme amount goes to the interest account 22 and not to the scheme
    // account 24, and it also leaves a bill-wise row of -50.00.
    v5.scheme = D(50);
    const qint64 u5 = save(bank, v5);
    const QStringList want5{Q("1:1000.00:C:CHQ RECD:0:"), Q("1:-50.00:D:PENDING INTEREST A/C:2:"), Q("22:50.00:C:ANAND TEXTILES:2:")};
    EXPECT_EQ(lines(u5, BANK), want5);
    const QString due = QStringLiteral("%1:1:1:0:-50.00:D:INT.DUE:20240510:20240510:20240510:2024-05-10:PENDING INTEREST:1").arg(u5);
    EXPECT_EQ(rows(kBills), QStringList{due});
    // The second pass starts from rows that the re-posting itself wrote, not from those of the
    // save.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(run(RepostKind::CashBank).posted, 1);
        EXPECT_EQ(lines(u5, BANK), want5);
        EXPECT_EQ(rows(kBills), QStringList{due}) << "pass " << pass;
    }

    ok("DELETE FROM tcbl");
    ok("DELETE FROM zlgr");
    // The type 5 voucher left a bill-wise row, so olgr has to be emptied as well this time.
    ok("DELETE FROM olgr");
    ctx().busstype = 7;
    CashVoucher v7 = voucher(false, 1000);
    // Five deductions of 5 on a payment of 1000. Four of them post a pair that cancels out; the
    // commission has a single row of -5.00, which with the -995.00 of the main row makes -1000.00.
    for (Decimal* d : {&v7.scheme, &v7.disc, &v7.intr, &v7.tds, &v7.commi}) *d = D(5);
    v7.tdsac = TDSAC;
    const qint64 u7 = save(bank, v7);
    // The second account is written into the stored voucher after the save. Its name becomes the
    // narration of the main row, so the rows are compared with a list written by hand and not with
    // those of the save.
    ok(QStringLiteral("UPDATE tcbl SET id_mas2=%1 WHERE uid=%2").arg(QString::number(PRINCIPAL), QString::number(u7)));
    const RepostResult r7 = run(RepostKind::CashBank);
    EXPECT_EQ(r7.posted, 1);
    EXPECT_EQ(lines(u7, BANK), (QStringList{Q("1:-995.00:D:PRINCIPAL MILLS:0:"), Q("1:-5.00:D:OTHER LESS A/C:0:"), Q("24:5.00:C:ANAND TEXTILES:0:"),
                                            Q("1:-5.00:D:DISCOUNT A/C:0:"), Q("20:5.00:C:ANAND TEXTILES:0:"), Q("1:5.00:C:INTEREST A/C:0:"),
                                            Q("23:-5.00:D:ANAND TEXTILES:0:"), Q("1:-5.00:D:Tds/G.R.:0:"), Q("26:5.00:C:ANAND TEXTILES:0:"),
                                            Q("25:-5.00:D:ANAND TEXTILES:0:")}));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid=%1").arg(u7)), Q("-1000.00"));
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
}

// A voucher that cannot be posted stops the kind: the vouchers before it are posted, it and the
// ones after it keep their rows, and rows no voucher owns are left for a later run; a complete
// run removes them.
TEST_F(RepostTest, AFailedVoucherStopsTheKindAndLosesNothing)
{
    std::vector<qint64> uids;
    for (int i = 1; i <= 5; ++i) {
        // Amounts of 100 to 500 with discounts of 1 to 5, so that rows of one voucher cannot pass
        // for those of another.
        CashVoucher v = voucher(true, 100 * i);
        v.disc = D(i);
        uids.push_back(save(bank, v));
    }
    // A ledger row in book 1 and inside the range whose uid has no voucher in tcbl: the end
    // cleanup would remove it, but must not after a stopped run.
    ok("INSERT INTO zlgr (uid, id_mbook, date, id_mas, amt) VALUES (99999, 1, '20240601', 1, 5)");
    const QStringList before = rows(kLedger);
    // The third voucher's rows are refused; the others are posted anew (new row ids).
    ok(QStringLiteral("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
                      "IF NEW.uid = %1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused by trigger'; END IF").arg(uids[2]));
    // kLedger leaves out euid and so looks the same whether a voucher was posted anew or not
    // touched. The lowest euid of each uid tells the two apart.
    const QString ids = Q("SELECT CONCAT(uid, ':', MIN(euid)) FROM zlgr GROUP BY uid ORDER BY uid");
    const QStringList idsBefore = rows(ids);
    RepostResult r = run(RepostKind::CashBank);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(r.failed, 1);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(rows(kLedger), before);
    const QStringList idsAfter = rows(ids);
    ASSERT_EQ(idsAfter.size(), idsBefore.size());
    // New ids are expected for the first two vouchers only. The refused one, the two after it and
    // the ownerless row, which sorts last with uid 99999, keep theirs.
    for (int i = 0; i < idsAfter.size(); ++i) EXPECT_EQ(idsAfter[i] != idsBefore[i], i < 2) << qPrintable(idsAfter[i]);

    // A voucher whose tax category is gone fails with a message and keeps its rows.
    ok("DROP TRIGGER zlgr_refuse");
    CashVoucher g = voucher(false, 1180);
    g.gst = D(180);
    g.igst = D(180);
    g.gstType = 1;
    g.hsncode = Q("9971");
    const qint64 gu = save(bank, g);
    // mstcat has no category 77, so the accounts for the 180 of IGST cannot be found when the
    // voucher is posted again.
    ok(QStringLiteral("UPDATE tcbl SET id_mstcat=77 WHERE uid=%1").arg(gu));
    const QStringList gstRows = lines(gu, BANK);
    responder.clear();
    r = run(RepostKind::CashBank);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(lines(gu, BANK), gstRows);
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("not set"))) << qPrintable(responder.shown()[0].text);

    // With category 1 back, the five receipts and this payment all go through, hence posted is 6.
    // The run is now complete and the ownerless row is removed.
    ok(QStringLiteral("UPDATE tcbl SET id_mstcat=1 WHERE uid=%1").arg(gu));
    responder.clear();
    r = run(RepostKind::CashBank);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.posted, 6);
    EXPECT_EQ(text(Q("SELECT COUNT(*) FROM zlgr WHERE uid=99999")), Q("0"));
    // A range after its upto date selects and removes nothing.
    const QStringList all = rows(kLedger);
    r = run(RepostKind::CashBank, "20250101", "20240101");
    EXPECT_EQ(r.documents, 0);
    EXPECT_EQ(rows(kLedger), all);
}

// A journal re-posted keeps each line's rows under the line's own id, so a later edit of the
// journal replaces them instead of posting the line twice.
TEST_F(RepostTest, JournalLinesKeepTheirIds)
{
    // saveJournal() is handed the book, date and number but no lines; those stand in the cursor of
    // this name, which takes its columns from tjll.
    const QString lines = Q("CrsrJrnlList"), bills = Q("CrsrOlgr");
    creatCursor(lines, Q("tjll"));
    creatCursor(bills, Q("olgr"));
    ResultSet* w = rs(lines);
    auto line = [&](qint64 id, qint64 account, int amt, int disc) {
        // Decimal is not a type QVariant knows by itself, so it goes in through fromValue. The
        // unused amounts are set to zero explicitly.
        w->append({{Q("euid"), id}, {Q("id_mas"), account}, {Q("amt"), QVariant::fromValue(D(amt))}, {Q("disc"), QVariant::fromValue(D(disc))},
                   {Q("intrs"), QVariant::fromValue(Decimal())}, {Q("tds"), QVariant::fromValue(Decimal())}, {Q("desa"), Q("BY TRANSFER")},
                   {Q("id_mbrnch"), 1}});
    };
    // New lines get temporary ids, which the save replaces by real ones. The two amounts, -500 and
    // 500, balance the journal; the discount of 20 adds a pair of rows that cancels out.
    line(journal::kFirstTempId, PARTY, -500, 20);
    line(journal::kFirstTempId + 1, SUPPLIER, 500, 0);
    JournalSave s;
    s.book = JB;
    s.date = QDate(2024, 6, 1);
    s.dvn = 4;
    const JournalSaved saved = saveJournal(s);
    ASSERT_EQ(saved.result, JournalSaved::Saved) << qPrintable(responder.texts().join(u'|'));
    // The inner join drops ledger rows whose uid is not the id of a journal line, so rows posted
    // under any other id would be missing from the result.
    const QString journalRows = QStringLiteral("SELECT CONCAT_WS(':', z.id_mas, z.amt, TRIM(z.desa), z.entidx, z.uid = t.euid, z.vn) FROM zlgr z "
                                               "JOIN tjll t ON t.euid = z.uid AND t.id_mbook = z.id_mbook ORDER BY z.euid");
    const QStringList want{Q("1:-500.00:BY TRANSFER:0:1:4"), Q("1:-20.00:DISCOUNT A/C:2:1:4"), Q("21:20.00:ANAND TEXTILES:2:1:4"),
                           Q("2:500.00:BY TRANSFER:0:1:4")};
    EXPECT_EQ(rows(journalRows), want);
    const QStringList before = rows(kLedger);
    // Inserted after the snapshot, so the comparison below holds only if the run removes this
    // ownerless row of book 7.
    ok("INSERT INTO zlgr (uid, id_mbook, date, id_mas, amt) VALUES (88888, 7, '20240601', 1, 5)");
    const RepostResult r = run(RepostKind::Journal);
    // The count is of journals, not of lines: the two lines make one.
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(rows(kLedger), before);

    // The journal edited after the re-posting: its rows are replaced, not doubled.
    QHash<qint64, Decimal> stored;
    // The cursor still holds the lines as they were entered. It is emptied and loaded from tjll,
    // so that the second save sees the ids the lines were stored under.
    w->zap();
    ASSERT_GE(db()->query(QStringLiteral("SELECT * FROM tjll WHERE uid=%1 ORDER BY euid").arg(saved.uid), Q("jb")), 0);
    ASSERT_TRUE(ScaGatAll(Q("jb"), lines));
    unUSE(Q("jb"));
    // The stored amount of each line, by its id, is passed along with the edit.
    for (w->first(); !w->eof(); w->skip()) stored.insert(w->integer(Q("euid")), w->num(Q("amt")).rounded(2));
    // With the uid set the same structure now means an edit of the saved journal and not a new
    // one.
    s.uid = saved.uid;
    s.stored = stored;
    ASSERT_EQ(saveJournal(s).result, JournalSaved::Saved) << qPrintable(responder.texts().join(u'|'));
    // The same four rows; had the edit posted the lines a second time, there would be eight.
    EXPECT_EQ(rows(journalRows), want);
    unUSE(lines);
    unUSE(bills);
}
