// Posting of inventory documents on the real server: the rows of every case, re-posting,
// the documents that post nothing, and failures that must leave the old rows as they were.
#include "sqltext.h"
#include "farepl.h"
#include "nextnumber.h"
#include "postrows.h"
#include "repost.h"
#include "tdschallan.h"
#include "tablebuild.h"
#include "registry.h"
#include "resultset.h"
#include "testdb.h"
#include <QProcess>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Accounts of the fixture.
enum : qint64 {
    // The expected rows below and the INSERT into mas write these ids as plain numbers, so a value
    // changed here has to be changed in both of those as well.
    PARTY = 1, RETAC = 2, RETBILL = 3, FELT = 4, SALES1 = 10, TAX1 = 11, SALES2 = 12, TAX2 = 13, SGST = 14,
    CGST = 15, IGST = 16, DISC = 20, DISCR = 21, INTR = 22, INTRP = 23, SCHEME = 24, CHARGE = 25, TDSAC1 = 26,
    TDSNAT = 27, SUPPLIER = 30, PURCH1 = 31, DALAL = 32, CASHPUR = 40
};
// Books: id, type code, kind, not posted, Dalal/Ask Debit.
enum : qint64 { BK_SLI = 1, BK_SCR = 2, BK_PUR = 3, BK_DALAL = 4, BK_SHI = 5, BK_OFF = 6, BK_TDS = 7, BK_PCR = 8, BK_SCD = 9, BK_PDR = 11 };

QString Q(const char* s) { return QString::fromLatin1(s); }

// One document and the rows its posting must write. save() stores it, post() posts it, and
// ledger() and bills() read back texts in the form of the two lists.
struct Case {
    const char* name;
    const char* table;      // header table; its summary table is table + "2"
    qint64 book;
    const char* bk1;
    int busstype;
    // save() adds id_mas=1 unless this text contains "id_mas=", so a case for another party names
    // it here. Columns such as id_masffp do not match that test.
    const char* header;     // further header columns, "col=value, ..."
    // Written without the uid, which save() puts in front of each row; empty means that the
    // document has no summary rows.
    const char* sums;       // summary rows "(id_mstcat, tsale, lstamt, sgst, cgst, igst), ..."
    // Called after SetUp() and before the document is saved, so it can change settings or add rows
    // under the same uid.
    std::function<void(qint64 uid)> before;
    QStringList zlgr;       // id_mas:amt:cd:desa, in the order written
    QStringList olgr;       // id_mas:amt:cd:bndt:id_magt:id_mas2
};

} // namespace

class PostingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // EveryCaseWritesItsRows and the unbalanced cases call SetUp() again for each document, so
        // it has to build the whole fixture from any state the last case left.
        for (const char* t : {"mas", "mbook", "mstcat", "tslsh", "tslsh2", "tpurh", "tpurh2", "twslh", "toprl", "tpurl", "zlgr",
                              "olgr", "zlgrdellog", "mastds", "mtdsnt", "metax"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Some tests end with this trigger still in place, so it goes before the next one posts.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        // Accounts with outvw 1 can get bill-wise rows. The agents 7, 8 and 9 tell the sources
        // apart: a return to account 3 shows that account's own 8, while an invoice shows the
        // id_magt of its header, or 0, and not the party's 7.
        ok("INSERT INTO mas (id, name, outvw, id_magt) VALUES (1,'PARTY A',1,7),(2,'RETURN AC',0,0),(3,'RET BILLWISE',1,8),"
           "(4,'FELT CO',0,0),(10,'SALES 1',0,0),(11,'TAX 1',0,0),(12,'SALES 2',0,0),(13,'TAX 2',0,0),(14,'SGST AC',0,0),"
           "(15,'CGST AC',0,0),(16,'IGST AC',0,0),(20,'DISC',0,0),(21,'DISC RECD',0,0),(22,'INTR',0,0),(23,'INTR PAID',0,0),"
           "(24,'SCHEME',0,0),(25,'CHARGE ON TAX',0,0),(26,'TDS A/C',0,0),(27,'TDS PAYABLE',0,0),(30,'SUPPLIER S',1,9),"
           "(31,'PURCHASE 1',0,0),(32,'DALAL AC',0,0),(40,'CASH PURCHASE',1,0),(28,'ENTRY TAX',0,0),(29,'FREIGHT',0,0)");
        ok("INSERT INTO metax (id, id_mas, name) VALUES (1, 28, 'ET 1')");
        // Each book isolates one rule: 4 is marked retbus, 6 is marked notpost, and 7 has bktype
        // 4, the TDS-liable kind. The ids are those of the BK_ constants.
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (1,'SLI',0,0,0),(2,'SCR',0,0,0),(3,'PUR',1,0,0),"
           "(4,'SLI',0,0,1),(5,'SHI',0,0,0),(6,'SLI',0,1,0),(7,'PUR',4,0,0),(8,'PCR',1,0,0),(9,'SCD',0,0,0),"
           "(11,'PDR',1,0,0)");
        // The two categories differ in their sales and tax accounts, so a row on the wrong
        // category shows; purchase and GST accounts are shared.
        ok("INSERT INTO mstcat (id, pursal, id_mass, id_masp, id_mast, id_massgst, id_mascgst, id_masigst) VALUES "
           "(1,'S',10,31,11,14,15,16),(2,'S',12,31,13,14,15,16)");
        ok("INSERT INTO mtdsnt (id, name, ntype, id_mas) VALUES (1,'194C',1,27)");
        // Ties supplier 30 to the nature whose TDS goes to account 27. The posttype 'B' makes a
        // bill post its TDS, while the challan test gives party 1 a 'C'.
        ok("INSERT INTO mastds (id_mas, id_mtdsnt, posttype) VALUES (30,1,'B')");
        const std::pair<const char*, qint64> accounts[] = {{"cddisc", DISC}, {"cddiscr", DISCR}, {"cdintr", INTR},
                                                          {"cdintrp", INTRP}, {"cdBcomm", SCHEME}, {"CDSCSTAMT", CHARGE},
                                                          {"tdsac1", TDSAC1}};
        for (const auto& [n, id] : accounts) setSetting(QLatin1String(n), SettingValue::account(id));
        // All switches start off, so a case names in its own setup what it turns on; a value left
        // by an earlier case would change the rows.
        for (const char* n : {"FIFO", "OSDATEEFF", "GSTAPPLY", "DISCINCBJ"}) setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        // This is the work set of tax categories that loadPostingCategories() fills. It must be
        // closed after the tables are rewritten, or a posting could use categories of the previous
        // test.
        unUSE(Q("stc"));
    }
    void TearDown() override
    {
        // post() writes the business type of each case into the shared context, so it is set back
        // here.
        ctx().busstype = 0;
        unUSE(Q("stc"));
        DbTest::TearDown();
    }

    // Saves a document of `c` as uid `uid`.
    void save(const Case& c, qint64 uid)
    {
        const QString header = QLatin1String(c.header);
        // Bill number, date and branch are the same for all documents, which is why the expected
        // texts speak of 101 and 20240410.
        ok(QStringLiteral("INSERT INTO %1 SET uid=%2, id_mbook=%3, id_mbrnch=1, bn='101', `date`='20240410', %4%5")
               .arg(QLatin1String(c.table), QString::number(uid), QString::number(c.book),
                    header.contains(Q("id_mas=")) ? QString() : Q("id_mas=1, "), header));
        if (*c.sums) {
            QString rows = QLatin1String(c.sums);
            // With uid 3 the row "(1,1000,50,0,0,0)" becomes "(3,1,1000,50,0,0,0)", matching the
            // column list that starts with uid. Every opening bracket is replaced, so the text may
            // hold no bracket other than those that open a row.
            rows.replace(u'(', QStringLiteral("(%1,").arg(uid));
            ok(QStringLiteral("INSERT INTO %1 (uid, id_mstcat, tsale, lstamt, sgstamt, cgstamt, igstamt) VALUES %2")
                   .arg(QLatin1String(c.table) + u'2', rows));
        }
    }
    // Returns the result code farepl() leaves: 1 for done, -1 for failed. A document the posting
    // passes over leaves the code as it came in, so a test passes an odd start such as 7 to
    // recognise that.
    int post(const Case& c, qint64 uid, int start = 0)
    {
        PostingInput in;
        in.bk1 = QLatin1String(c.bk1);
        in.invflh = QLatin1String(c.table);
        // Felt notes have no tax summary.
        if (in.invflh != QLatin1String("twslh")) in.invflh2 = in.invflh + u'2';
        ctx().busstype = c.busstype;
        int qr = start;
        farepl(uid, in, qr);
        return qr;
    }
    QStringList ledger(qint64 uid, qint64 book)
    {
        // Sorted by euid, so the list also checks the order in which the rows were written. An
        // amount shows its sign: credits are positive, debits negative.
        return rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt, cd, desa) FROM zlgr WHERE uid=%1 AND id_mbook=%2 ORDER BY euid")
                        .arg(QString::number(uid), QString::number(book)));
    }
    QStringList bills(qint64 uid, qint64 book)
    {
        return rows(QStringLiteral("SELECT CONCAT_WS(':', id_mas, amt, cd, bndt, id_magt, id_mas2) FROM olgr "
                                   "WHERE uid=%1 AND id_mbook=%2 ORDER BY euid").arg(QString::number(uid), QString::number(book)));
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        // A failed query returns a marker instead of an empty list, since an empty list is what
        // several cases expect and would pass unnoticed.
        if (db()->query(sql, Q("t_rows")) < 0) return {QStringLiteral("query failed")};
        ResultSet* r = rs(Q("t_rows"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, r->columnNames().value(0)).toString();
        unUSE(Q("t_rows"));
        return out;
    }
    QString scalarText(const QString& sql) { return db()->scalar(sql).toString(); }
};

TEST_F(PostingTest, EveryCaseWritesItsRows)
{
    // Makes a setup step that turns one yes/no setting on or off and ignores the uid it is given.
    auto set = [](const char* n, bool v) { return [=](qint64) { setSetting(QLatin1String(n), SettingValue::yesNo(v)); }; };
    // The amounts follow from the header and the summary. In the invoice of two categories the
    // parts are 1000 + 50 + 2000 + 100 = 3150 against a bill of 3160, and the 10 over goes to the
    // first category's sales, giving 1010. With SGST and CGST of 25 each out of a tax of 60, the
    // tax account keeps 10. Entry tax of 20 and a charge of 5 are added to the purchase: 1000 + 25
    // = 1025.
    const Case cases[] = {
        {"A felt claim of a jobber", "twslh", BK_SCR, "SCR", 6, "id_masffp=4, netamt=500, onamt=20, crdtype='1', slno='7', psno='P9', remark='RMK'", "", {},
         {"4:500.00:C:CLM:101, PARTY A", "4:20.00:C:DIS 7 BN P9", "21:-20.00:D:DIS 7, FELT CO", "1:-500.00:D:CLM:101, FELT CO"}, {}},
        {"B felt discount voucher", "twslh", BK_SCR, "SCR", 4, "id_drcode=4, netamt=500, onamt=-20, crdtype='2', slno='7', psno='P9'", "", {},
         {"4:500.00:C:DIS 7 BN P9", "1:-20.00:D:DIS 7 BN P9", "20:20.00:C:DIS 7, PARTY A", "1:-500.00:D:CLM:101, FELT CO"}, {}},
        {"C goods return with discount and TDS", "tslsh", BK_SCR, "SCR", 1, "id_drcode=2, netamt=300, disc=5, tds=3, id_tdsac=27", "", {},
         {"2:-300.00:D:GOODS RETURN 101", "1:300.00:C:GOODS RETURN 101", "1:5.00:C:DISCOUNT A/C", "21:-5.00:D:PARTY A",
          "1:3.00:C:TDS A/CGOODS RETURN 101", "27:-3.00:D:PARTY A"}, {}},
        {"C return account keeping bills, FIFO on", "tslsh", BK_SCR, "SCR", 1, "id_drcode=3, netamt=300, bcomm=4", "", set("FIFO", true),
         {"3:-300.00:D:GOODS RETURN 101", "1:300.00:C:GOODS RETURN 101", "1:4.00:C:SCHEME A/C", "24:-4.00:D:PARTY A"},
         {"3:-300.00:D:20240410:8:0"}},
        {"SCD debit note", "tslsh", BK_SCD, "SCD", 1, "id_drcode=2, netamt=300, disc=5", "", {},
         {"2:300.00:C:DEBIT NOTE 101", "1:-300.00:D:DEBIT NOTE 101", "1:-5.00:D:DISCOUNT A/C", "20:5.00:C:PARTY A"}, {}},
        {"D invoice of two categories", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150, id_magt=5, duedate='20240410'",
         "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {},
         {"10:1010.00:C:INV.-(101) PARTY A", "11:50.00:C:TAX INV.-(101)", "12:2000.00:C:INV.-(101) PARTY A",
          "13:100.00:C:TAX INV.-(101)", "1:-3160.00:D:INV.-(101)"},
         {"1:-3160.00:D:20240410:5:0"}},
        {"D charge on tax, later due date", "tslsh", BK_SLI, "SLI", 1, "netamt=1070, lstamt=60, scstamt=10, duedate='20240510'",
         "(1,1000,60,0,0,0)", {},
         {"25:10.00:C:CHARGE ON TAX INV.-(101)", "10:1000.00:C:INV.-(101) PARTY A", "11:60.00:C:TAX INV.-(101)",
          "1:-1070.00:D:INV.-(101)"},
         {"1:-1070.00:D:20240510:0:0"}},
        {"D Dalal  Book", "tslsh", BK_DALAL, "SLI", 1, "id_drcode=32, netamt=800", "", {},
         {"32:800.00:C:INV.-(101)", "1:-800.00:D:INV.-(101)"}, {"1:-800.00:D:20240410:0:0"}},
        {"D before the outstanding date", "tslsh", BK_SLI, "SLI", 1, "netamt=1000", "(1,1000,0,0,0,0)",
         [](qint64) {
             setSetting(Q("OSDATEEFF"), SettingValue::yesNo(true));
             // The bill of 10 April lies before this date, so the ledger rows are written but the
             // party gets no bill-wise row.
             setSetting(Q("OSDATE"), SettingValue::date(QDate(2024, 5, 1)));
         },
         {"10:1000.00:C:INV.-(101) PARTY A", "1:-1000.00:D:INV.-(101)"}, {}},
        {"GST invoice, SGST and CGST", "tslsh", BK_SLI, "SLI", 1, "netamt=1060, lstamt=60", "(1,1000,60,25,25,0)", set("GSTAPPLY", true),
         {"10:1000.00:C:INV.-(101) PARTY A", "14:25.00:C:SGST INV.-(101)", "15:25.00:C:CGST INV.-(101)", "11:10.00:C:TAX INV.-(101)",
          "1:-1060.00:D:INV.-(101)"},
         {"1:-1060.00:D:20240410:0:0"}},
        {"GST invoice, IGST", "tslsh", BK_SLI, "SLI", 1, "netamt=1050, lstamt=50", "(2,1000,50,0,0,50)", set("GSTAPPLY", true),
         {"12:1000.00:C:INV.-(101) PARTY A", "16:50.00:C:IGST INV.-(101)", "1:-1050.00:D:INV.-(101)"},
         {"1:-1050.00:D:20240410:0:0"}},
        {"GST goods return", "tslsh", BK_SCR, "SCR", 1, "id_drcode=2, netamt=318, lstamt=18", "(1,300,18,9,9,0)", set("GSTAPPLY", true),
         {"2:-300.00:D:GOODS RETURN 101", "14:-9.00:D:SGST GOODS RETURN 101", "15:-9.00:D:CGST GOODS RETURN 101",
          "1:318.00:C:GOODS RETURN 101"}, {}},
        {"E purchase bill", "tpurh", BK_PUR, "PUR", 1, "id_mas=30, billamt=1050, netamt=1050, lstamt=50", "(1,1000,50,0,0,0)", {},
         {"31:-1000.00:D:INV. -(101) SUPPLIER S", "11:-50.00:D:TAX INV. -(101)", "30:1050.00:C:INV. -(101)"},
         {"30:1050.00:C:20240410:0:0"}},
        {"E purchase with entry tax", "tpurh", BK_PUR, "PUR", 1,
         "id_mas=30, billamt=1050, netamt=1050, lstamt=50, etaxyn=1, etaxamt=20, etcharg=5, id_metax=1, id_maset1=29, etdate='20240412'",
         "(1,1000,50,0,0,0)", {},
         {"31:-1025.00:D:INV. -(101) SUPPLIER S", "11:-50.00:D:TAX INV. -(101)", "30:1050.00:C:INV. -(101)",
          "28:20.00:C:INV. -(101) SUPPLIER S", "29:5.00:C:INV. -(101) SUPPLIER S"},
         {"30:1050.00:C:20240410:0:0"}},
        {"E cash purchase", "tpurh", BK_PUR, "PUR", 1, "id_mas=40, cscr='2', billamt=1000, netamt=1000", "(1,1000,0,0,0,0)", {},
         {"31:-1000.00:D:INV. -(101) CASH PURCHASE", "40:1000.00:C:INV. -(101)"}, {}},
        {"E debit note to a supplier", "tpurh", BK_PCR, "PCR", 1, "id_mas=30, id_drcode=31, slno=12, billamt=200, netamt=200", "", {},
         {"30:-200.00:D:CR. MEMO NO. 12", "31:200.00:C:CR. MEMO NO. 12 SUPPLIER S"}, {"30:-200.00:D:20240410:0:0"}},
        {"E credit note from a supplier, the bill reversed", "tpurh", BK_PDR, "PDR", 1,
         "id_mas=30, id_drcode=31, billamt=1050, netamt=1050, lstamt=50", "(1,1000,50,0,0,0)", {},
         {"31:1000.00:C:DEBIT NOTE 101 SUPPLIER S", "11:50.00:C:TAX DEBIT NOTE 101", "30:-1050.00:D:DEBIT NOTE 101"},
         {"30:-1050.00:D:20240410:0:0"}},
        {"E credit note in the GST period", "tpurh", BK_PDR, "PDR", 1, "id_mas=30, billamt=1050, netamt=1050, lstamt=50",
         "(1,1000,50,25,25,0)", set("GSTAPPLY", true),
         {"31:1000.00:C:DEBIT NOTE 101 SUPPLIER S", "14:25.00:C:SGST DEBIT NOTE 101", "15:25.00:C:CGST DEBIT NOTE 101",
          "30:-1050.00:D:DEBIT NOTE 101"},
         {"30:-1050.00:D:20240410:0:0"}},
        {"F TDS-liable book with a B supplier", "tpurh", BK_TDS, "PUR", 1, "id_mas=30, billamt=500, netamt=500, tdstot=10, bdate='20240405'", "",
         [this](qint64 uid) {
             // Another bill's consumables line of the same uid is not this bill's.
             ok(QStringLiteral("INSERT INTO tpurl (uid, id_mas2, amt) VALUES (%1, 31, 500); INSERT INTO toprl (uid, id_mas2, amt) VALUES (%1, 29, 70)").arg(uid));
         },
         {"31:-500.00:D:INV. -(101) SUPPLIER S", "30:500.00:C:INV. -(101)", "30:-10.00:D:TDS PAYABLE", "27:10.00:C:SUPPLIER S"},
         {"30:500.00:C:20240410:0:0", "30:-10.00:D:20240405:0:0"}},
        {"F TDS-liable book, a GST bill", "tpurh", BK_TDS, "PUR", 1, "id_mas=30, billamt=525, netamt=525, lstamt=25", "(1,500,25,12.5,12.5,0)",
         [this](qint64 uid) {
             // The header has no tdstot, so the two TDS rows of the case before do not appear. The
             // bill is 500 + 12.50 + 12.50 = 525, and the half rupees must survive the posting.
             setSetting(Q("GSTAPPLY"), SettingValue::yesNo(true));
             ok(QStringLiteral("INSERT INTO tpurl (uid, id_mas2, amt) VALUES (%1, 31, 500)").arg(uid));
         },
         {"31:-500.00:D:INV. -(101) SUPPLIER S", "14:-12.50:D:SGST INV. -(101) SUPPLIER S", "15:-12.50:D:CGST INV. -(101) SUPPLIER S",
          "30:525.00:C:INV. -(101)"},
         {"30:525.00:C:20240410:0:0"}},
        {"G agency credit note", "tslsh", BK_SCR, "SCR", 7, "id_drcode=30, netamt=400, bcomm=10", "", {},
         {"30:-400.00:D:CREDIT NOTE 101", "1:400.00:C:CREDIT NOTE 101", "1:10.00:C:OTHER LESS", "24:-10.00:D:PARTY A"},
         {"30:-400.00:D:20240410:9:1"}},
        {"G agency debit note", "tslsh", BK_SCD, "SCD", 7, "id_drcode=30, netamt=400, bcomm=10", "", {},
         {"30:400.00:C:DEBIT NOTE 101", "1:-400.00:D:DEBIT NOTE 101", "1:-10.00:D:OTHER LESS", "24:10.00:C:PARTY A"},
         {"30:400.00:C:20240410:9:1"}},
        {"H agency invoice, FIFO on", "tslsh", BK_SLI, "SLI", 7, "id_drcode=30, netamt=700, id_magt=5", "", set("FIFO", true),
         {"30:700.00:C:INV.-(101) PARTY A", "1:-700.00:D:INV.-(101) SUPPLIER S"}, {"1:-700.00:D:20240410:5:30"}},
    };
    qint64 uid = 0;
    for (const Case& c : cases) {
        // A new uid for each case keeps its rows apart from any other document's.
        ++uid;
        SetUp();
        // Runs after SetUp(), which would switch the settings off again, and before save(), so the
        // posting sees everything in place.
        if (c.before) c.before(uid);
        save(c, uid);
        responder.clear();
        EXPECT_EQ(post(c, uid), 1) << c.name << ": " << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(ledger(uid, c.book), c.zlgr) << c.name;
        EXPECT_EQ(bills(uid, c.book), c.olgr) << c.name;
        // Adds up all rows of the uid whatever their book, so a row posted to a wrong book, which
        // ledger() would not show, upsets the balance here.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid=%1").arg(uid)), Q("0.00")) << c.name;
    }
}

TEST_F(PostingTest, GoodsReturnKeepsThePartysAdjustments)
{
    const Case c{"return", "tslsh", BK_SCR, "SCR", 1, "id_drcode=2, netamt=300", "", {}, {}, {}};
    save(c, 5);
    // The row of party 1 stands for an adjustment against bill 90 and must survive. The row of
    // account 9, which is neither the party nor the return account, is an old row of the document
    // and goes.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt, bn) VALUES (5, 2, 1, 300, '90'), (5, 2, 9, 12, '91')");
    EXPECT_EQ(post(c, 5), 1);
    EXPECT_EQ(rows(Q("SELECT CONCAT_WS(':', id_mas, bn) FROM olgr WHERE uid=5")), QStringList{Q("1:90")});
    // The posting also records its deletions: two log rows, under a program name that starts with
    // "farepl @".
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM zlgrdellog WHERE uid=5 AND progname LIKE 'farepl @%'")), Q("2"));
}

TEST_F(PostingTest, RepostingLeavesOneIdenticalSet)
{
    const Case c{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    save(c, 3);
    ASSERT_EQ(post(c, 3), 1);
    const QStringList first = ledger(3, BK_SLI) + bills(3, BK_SLI);
    ASSERT_EQ(post(c, 3), 1);
    EXPECT_EQ(ledger(3, BK_SLI) + bills(3, BK_SLI), first);
    // Five ledger rows and one bill row. Without this count two empty lists would pass as
    // identical.
    EXPECT_EQ(first.size(), 6);
}

// A document posted again gives each bill-wise row it writes again the id the row had, so the
// bill's own row stays ahead of what was stored after it; the rows a return leaves in place
// keep theirs too.
TEST_F(PostingTest, RepostingKeepsTheIdsOfTheBillWiseRowsItWritesAgain)
{
    const Case invoice{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    save(invoice, 3);
    ASSERT_EQ(post(invoice, 3), 1);
    const QString own = scalarText(Q("SELECT euid FROM olgr WHERE uid=3 AND id_mbook=1"));
    // Another document's row against the same party, bill number and bill date, stored later and
    // so with a higher euid.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt, bn, bndt) SELECT 40, 6, id_mas, 1000, bn, bndt FROM olgr WHERE uid=3 AND id_mbook=1");
    // Lists the rows of that one bill by idxkey and then euid. If the posting gave the invoice's
    // row a new euid, it would drop behind the row of document 40.
    const QString order = Q("SELECT GROUP_CONCAT(CONCAT_WS(':', o.uid, o.amt) ORDER BY o.idxkey, o.euid) FROM olgr o "
                            "JOIN olgr b ON b.uid=3 AND b.id_mbook=1 AND o.id_mas=b.id_mas AND o.bn=b.bn AND o.bndt=b.bndt");
    const QString before = scalarText(order);
    EXPECT_EQ(before, Q("3:-3160.00,40:1000.00"));
    ASSERT_EQ(post(invoice, 3), 1);
    EXPECT_EQ(scalarText(Q("SELECT euid FROM olgr WHERE uid=3 AND id_mbook=1")), own);
    EXPECT_EQ(scalarText(order), before);
    // A re-posting run, which reads the invoice's rows with its lock, keeps them as well.
    ok("UPDATE mbook SET type = 'S' WHERE id = 1");
    RepostOptions o;
    o.from8 = Q("20240401");
    o.upto8 = Q("20240430");
    // Without fresh, a document whose rows are whole is skipped, and the run would prove nothing
    // about the ids.
    o.fresh = true;
    const RepostResult run = runRepostKind(repostKind(RepostKind::Sales), o);
    EXPECT_EQ(run.posted, 1);
    EXPECT_EQ(run.failed, 0);
    EXPECT_EQ(scalarText(Q("SELECT euid FROM olgr WHERE uid=3 AND id_mbook=1")), own);
    EXPECT_EQ(scalarText(order), before);

    // A return to a bill-wise account replaces only that account's row.
    const Case note{"return", "tslsh", BK_SCR, "SCR", 1, "id_drcode=3, netamt=300", "", {}, {}, {}};
    save(note, 6);
    ASSERT_EQ(post(note, 6), 1);
    // An adjustment of the party, stored after the note was posted. The posting rewrites the row
    // of account 3 and must leave this one as it is.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt, bn) VALUES (6, 2, 1, 300, '90')");
    const QString rowsOfNote = Q("SELECT GROUP_CONCAT(CONCAT_WS(':', euid, id_mas, amt) ORDER BY euid) FROM olgr WHERE uid=6 AND id_mbook=2");
    const QString noted = scalarText(rowsOfNote);
    // One comma means two rows: that of the return account and the adjustment.
    EXPECT_EQ(noted.count(u','), 1) << qPrintable(noted);
    ASSERT_EQ(post(note, 6), 1);
    EXPECT_EQ(scalarText(rowsOfNote), noted);
}

// The re-posting run writes a bill-wise row straight into its old id; a bill number written
// escaped gets it back from the server instead, and a new bill of the document a new id.
TEST_F(PostingTest, ARepostingRunKeepsTheIdsOfBillsOfEveryNumber)
{
    const Case invoice{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    ok("UPDATE mbook SET type = 'S' WHERE id = 1");
    RepostOptions o;
    o.from8 = Q("20240401");
    o.upto8 = Q("20240430");
    o.fresh = true;
    struct Number {
        const char* bn;
        bool renumbered;   // posted again under another number
    };
    // The second number holds a quote and a backslash, which have to be escaped in SQL, so it
    // takes the other way back to its id. The third case starts as 17 and is renumbered before the
    // run.
    for (const Number& n : {Number{"17", false}, Number{"O'7\\A", false}, Number{"17", true}}) {
        SCOPED_TRACE(n.bn);
        save(invoice, 3);
        // sqlq() quotes the number; pasted in as it is, the quote in it would end the SQL text
        // early.
        ok(QStringLiteral("UPDATE tslsh SET bn = %1 WHERE uid = 3").arg(sqlq(QString::fromLatin1(n.bn))));
        ASSERT_EQ(post(invoice, 3), 1);
        const QString own = scalarText(Q("SELECT euid FROM olgr WHERE uid=3 AND id_mbook=1"));
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt, bn, bndt) SELECT 40, 6, id_mas, 1000, bn, bndt FROM olgr WHERE uid=3 AND id_mbook=1");
        // The highest id so far belongs to the row of document 40. A new id must lie above it,
        // while a kept one lies below.
        const qint64 last = scalarText(Q("SELECT MAX(euid) FROM olgr")).toLongLong();
        if (n.renumbered) ok("UPDATE tslsh SET bn = '18' WHERE uid = 3");
        const RepostResult run = runRepostKind(repostKind(RepostKind::Sales), o);
        EXPECT_EQ(run.posted, 1);
        EXPECT_EQ(run.failed, 0);
        const QString now = scalarText(Q("SELECT euid FROM olgr WHERE uid=3 AND id_mbook=1"));
        // A changed bill number makes it a different bill, so the old id is not carried over.
        if (n.renumbered) EXPECT_GT(now.toLongLong(), last);
        else EXPECT_EQ(now, own);
        // One row, so the old one was replaced and not left beside the new one, under the new
        // number too.
        EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM olgr WHERE uid=3 AND id_mbook=1")), Q("1"));
        // The next number uses uid 3 again and needs these tables empty; the book keeps its type
        // 'S'.
        for (const char* t : {"olgr", "zlgr", "tslsh", "tslsh2"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
}

// The re-posting runs beside another desktop that edits an invoice of the run: the invoices
// 1 and 2 posted, the run started with "fresh" on; `during(done, count)` is called after each
// invoice the run posted.
class RepostBesideAnEdit : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // Puts book 1 into the sales kind; without the type the run would not find the two
        // invoices.
        ok("UPDATE mbook SET type = 'S' WHERE id = 1");
        saveBoth();
    }
    void saveBoth()
    {
        for (qint64 uid : {1, 2}) {
            save(invoice, uid);
            // Fixed add and edit times, so that an edit which leaves them unchanged cannot be
            // noticed by comparing times.
            ok(QStringLiteral("UPDATE tslsh SET uaddtime = '1712730000', uedittime = '1712731000' WHERE uid = %1").arg(uid));
            ASSERT_EQ(post(invoice, uid), 1);
        }
    }
    RepostResult run(const std::function<void(int, int)>& during)
    {
        RepostOptions o;
        o.from8 = Q("20240401");
        o.upto8 = Q("20240430");
        o.fresh = true;
        // Called inside the run, between two invoices, so whatever `during` does comes after the
        // run loaded its range. Blocking in it holds up the run.
        o.progress = [&](const QString&, int done, int count, int) { during(done, count); };
        return runRepostKind(repostKind(RepostKind::Sales), o);
    }
    // The other desktop, editing invoice `uid` (`what`: "all" or "summary") after holding its
    // lock `holdMs`.
    std::unique_ptr<QProcess> edit(qint64 uid, int holdMs, const char* what = "all")
    {
        auto p = std::make_unique<QProcess>();
        // Passes the editor's error output on to the test's own, while its standard output stays
        // readable, since the tests wait for a line there.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(INVOICE_EDITOR),
                 {zavtest::dsnPath(), ctx().compdatabase, QString::number(uid), QString::number(holdMs), QLatin1String(what)});
        // The caller owns the process and has to keep the pointer until the edit is done:
        // destroying a running QProcess kills it.
        return p;
    }
    // The party's ledger and bill-wise amounts of an invoice.
    QString partyAmounts(qint64 uid)
    {
        // Gives the ledger amount, the bill-wise amount and the sum of the invoice's ledger rows,
        // such as "-3160.00 -3160.00 0.00". If the party has no row in one of the tables the whole
        // CONCAT is NULL, so a missing row cannot look like a match.
        return scalarText(QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(amt) FROM zlgr WHERE uid = %1 AND id_mbook = 1 AND id_mas = 1), ' ', "
                                         "(SELECT GROUP_CONCAT(amt) FROM olgr WHERE uid = %1 AND id_mbook = 1), ' ', "
                                         "(SELECT SUM(amt) FROM zlgr WHERE uid = %1 AND id_mbook = 1))").arg(uid));
    }
    const Case invoice{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
};

// Invoice 2 edited and posted after the run loaded it, its add and edit times as they were (a
// save in the same second): the run posts it as it is stored now, not as it loaded it.
TEST_F(RepostBesideAnEdit, AnInvoiceEditedAfterTheLoadKeepsItsNewAmounts)
{
    ASSERT_EQ(partyAmounts(2), Q("-3160.00 -3160.00 0.00"));
    // Stays -1 if the callback never started the editor and becomes -2 if the editor did not end
    // in time, which tells these apart from an exit code.
    int edited = -1;
    const RepostResult r = run([&](int done, int) {
        // After the first of the two invoices: invoice 2 is already loaded but not yet posted.
        if (done != 1) return;
        auto editor = edit(2, 0);
        edited = editor->waitForFinished(60000) ? editor->exitCode() : -2;
    });
    EXPECT_EQ(edited, 0);
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(r.failed, 0);
    // The edit doubled the bill from 3160 to 6320, so the amounts below show which version was
    // posted.
    EXPECT_EQ(scalarText(Q("SELECT CAST(netamt AS CHAR) FROM tslsh WHERE uid = 2")), Q("6320.00"));
    EXPECT_EQ(partyAmounts(2), Q("-6320.00 -6320.00 0.00"));
    EXPECT_EQ(partyAmounts(1), Q("-3160.00 -3160.00 0.00"));
}

// Invoice 2 saved by the other desktop after the run loaded it: its tax summary alone (the header
// as it was), or the whole invoice while the run waits on its lock. The run leaves the rows a
// posting of the invoice as stored now writes, not those it had.
TEST_F(RepostBesideAnEdit, AnInvoiceSavedAfterTheLoadPostsAsStoredNow)
{
    struct Edit {
        const char* name;
        const char* what;
        bool waitsForTheLock;   // the run reaches the invoice while the edit holds it
    };
    for (const Edit& e : {Edit{"summary alone", "summary", false}, Edit{"held while the run comes", "all", true}}) {
        SCOPED_TRACE(e.name);
        for (const char* t : {"tslsh", "tslsh2", "zlgr", "olgr"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        saveBoth();
        // The rows before the edit, compared at the end to make sure that the edit changes what is
        // posted.
        const QStringList had = ledger(2, BK_SLI) + bills(2, BK_SLI);
        // Kept outside the callback, because the editor that holds the lock must go on running
        // after the callback has returned to the run.
        std::unique_ptr<QProcess> editor;
        QString locked;
        const RepostResult r = run([&](int done, int) {
            if (done != 1) return;
            // The held case keeps the lock for 1500 ms, long enough for the run to reach invoice 2
            // and wait there.
            editor = edit(2, e.waitsForTheLock ? 1500 : 0, e.what);
            // The run may go on only once the editor reports its lock. Otherwise it could post
            // invoice 2 before the edit began, and the wait would not be tested.
            if (e.waitsForTheLock && editor->waitForReadyRead(60000)) locked = QString::fromUtf8(editor->readLine()).trimmed();
            if (!e.waitsForTheLock) editor->waitForFinished(60000);
        });
        ASSERT_NE(editor, nullptr);
        // waitForFinished() returns false for a process that has already ended, so the state is
        // looked at first.
        ASSERT_TRUE(editor->state() == QProcess::NotRunning || editor->waitForFinished(60000));
        EXPECT_EQ(editor->exitCode(), 0);
        EXPECT_EQ(locked, e.waitsForTheLock ? Q("locked") : QString());
        EXPECT_EQ(r.posted, 2);
        EXPECT_EQ(r.failed, 0);
        // Read before the invoice is posted once more, since that posting replaces the rows of the
        // run.
        const QStringList ran = ledger(2, BK_SLI) + bills(2, BK_SLI);
        ASSERT_EQ(post(invoice, 2), 1);
        EXPECT_EQ(ran, ledger(2, BK_SLI) + bills(2, BK_SLI));
        EXPECT_NE(ran, had);
    }
}

// The run's clean-up meets the other desktop's edit of invoice 1, which the run has posted: the
// edit holds the invoice while the clean-up removes the rows of an invoice deleted long ago.
// The run finishes, the edit is saved, and both invoices keep their rows.
TEST_F(RepostBesideAnEdit, ACleanUpBesideAnEditOfAPostedInvoiceFinishes)
{
    // There is no invoice 99, so these two rows belong to no document and give the clean-up
    // something to delete in the book of the invoice being edited.
    ok("INSERT INTO zlgr (uid, id_mbook, date, id_mas, amt) VALUES (99, 1, '20240412', 1, 5), (99, 1, '20240412', 10, -5)");
    std::unique_ptr<QProcess> editor;
    QString locked;
    const RepostResult r = run([&](int done, int count) {
        // Waits for the last invoice: both are posted by then and the clean-up comes next.
        if (done != count) return;
        editor = edit(1, 2500);
        if (editor->waitForReadyRead(60000)) locked = QString::fromUtf8(editor->readLine()).trimmed();
    });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(locked, Q("locked"));
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.posted, 2);
    ASSERT_TRUE(editor->waitForFinished(60000));
    EXPECT_EQ(editor->exitCode(), 0);
    // Invoice 1 shows the doubled amount of the edit, which was saved after the run had posted it,
    // and neither the run nor its clean-up put the old one back.
    EXPECT_EQ(partyAmounts(1), Q("-6320.00 -6320.00 0.00"));
    EXPECT_EQ(partyAmounts(2), Q("-3160.00 -3160.00 0.00"));
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM zlgr WHERE uid = 99")), Q("0"));
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
}

// The run reads each invoice under its lock as one join of its summary rows and its bill-wise
// rows, and posts it from that read: each summary row once however many bill-wise rows the
// invoice has, and an invoice moved meanwhile to a book made after the run listed its books in
// the book it is in now.
TEST_F(RepostBesideAnEdit, TheRunPostsEachInvoiceAsItsLockedReadHasIt)
{
    // A second bill-wise row for invoice 1. Joined with its two summary rows it gives four, so a
    // posting that took each joined row as a summary row would count the sales twice.
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt, bn, bndt) VALUES (1, 1, 1, 5, '7', '20240401')");
    const RepostResult r = run([&](int done, int) {
        if (done != 1) return;
        // The book is made when the run has already listed its books, so it cannot be in that list
        // when invoice 2 turns up in it.
        ok("INSERT INTO mbook (id, book, bktype, notpost, retbus, type) VALUES (12, 'SLI', 0, 0, 0, 'S')");
        ok("UPDATE tslsh SET id_mbook = 12 WHERE uid = 2");
    });
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(r.failed, 0);
    const QStringList two = ledger(1, BK_SLI) + bills(1, BK_SLI);
    // Five ledger rows and one bill row: the extra bill-wise row went with the posting and no
    // summary row was counted twice.
    EXPECT_EQ(two.size(), 6);
    ASSERT_EQ(post(invoice, 1), 1);
    EXPECT_EQ(ledger(1, BK_SLI) + bills(1, BK_SLI), two);
    const QStringList moved = ledger(2, 12) + bills(2, 12);
    EXPECT_EQ(moved.size(), 6);
    // `invoice` still names book 1, but post() passes no book to farepl(), so this posting too
    // uses the one stored in the header, 12. It must give the same rows as the run.
    ASSERT_EQ(post(invoice, 2), 1);
    EXPECT_EQ(ledger(2, 12) + bills(2, 12), moved);
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
}

TEST_F(PostingTest, DocumentsThatPostNothing)
{
    // Each document starts with an old row. Posting nothing here also means deleting nothing,
    // which the counts of 3 and 1 at the end check.
    ok("INSERT INTO zlgr (uid, id_mbook, id_mas, amt) VALUES (1, 6, 1, 9), (2, 5, 1, 9), (3, 3, 1, 9)");
    ok("INSERT INTO olgr (uid, id_mbook, id_mas, amt) VALUES (3, 3, 1, 9)");
    const Case off{"not posted", "tslsh", BK_OFF, "SLI", 1, "netamt=100", "(1,100,0,0,0,0)", {}, {}, {}};
    const Case shi{"proforma", "tslsh", BK_SHI, "SHI", 1, "netamt=100", "(1,100,0,0,0,0)", {}, {}, {}};
    const Case zero{"no bill amount", "tpurh", BK_PUR, "PUR", 1, "id_mas=30, billamt=0, netamt=100", "", {}, {}, {}};
    save(off, 1);
    save(shi, 2);
    save(zero, 3);
    // Inside a caller's transaction the first two leave no savepoint behind and change nothing.
    ASSERT_EQ(db()->begin(), 1);
    // The code stays 7: a book marked notpost and a proforma book are left before the posting sets
    // any result.
    EXPECT_EQ(post(off, 1, 7), 7);
    EXPECT_EQ(post(shi, 2, 7), 7);
    // A depth of 1 means that just the caller's transaction is open; a savepoint left behind would
    // make it deeper and the caller's commit would not end it.
    EXPECT_EQ(db()->transactionDepth(), 1);
    ASSERT_EQ(db()->commit(), 1);
    // A purchase without a bill amount does report 1, yet it writes no rows and leaves the old
    // ones alone.
    EXPECT_EQ(post(zero, 3), 1);
    // A uid of 0 stands for no document and also leaves the code as it was.
    EXPECT_EQ(post(off, 0, 7), 7);
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM zlgr")), Q("3"));
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM olgr")), Q("1"));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join(u'|').toStdString();
}

TEST_F(PostingTest, RefusedRowKeepsTheOldRows)
{
    const Case c{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    save(c, 4);
    ASSERT_EQ(post(c, 4), 1);
    const QStringList old = ledger(4, BK_SLI) + bills(4, BK_SLI);
    // The first row of the invoice goes to the sales account and passes; the second, with the tax,
    // is refused. The old rows are deleted and one new row is written by then, so only an undo can
    // bring them back.
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
       "IF NEW.desa LIKE 'TAX %' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused by trigger'; END IF");
    responder.clear();
    EXPECT_EQ(post(c, 4), -1);
    // Two messages in order: the failed statement with its text, then the general one of the
    // posting.
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].title, Q("ZAV:Error"));
    EXPECT_TRUE(responder.shown()[0].text.startsWith(Q("Error Updateing Database : Insert into zlgr (")));
    EXPECT_TRUE(responder.shown()[0].text.contains(Q("TAX INV.-(101)")));
    EXPECT_EQ(responder.shown()[1].text, Q("Error occured during Ledger Posting"));
    EXPECT_EQ(responder.shown()[1].title, Q("ZAV::Error"));
    EXPECT_EQ(ledger(4, BK_SLI) + bills(4, BK_SLI), old);

    // Inside the caller's save: its own row stays, uncommitted, in its open transaction.
    ASSERT_EQ(db()->begin(), 1);
    // A row of the caller's own, written before the posting, shows how far the undo goes.
    ok("INSERT INTO tslsh (uid, id_mbook, bn) VALUES (77, 1, 'MINE')");
    EXPECT_EQ(post(c, 4), -1);
    // The posting undoes its own work and leaves the caller's transaction open, so the caller
    // decides what becomes of the rest; the rollback below then removes the row 77.
    EXPECT_EQ(db()->transactionDepth(), 1);
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM tslsh WHERE uid=77")), Q("1"));
    db()->rollback();
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM tslsh WHERE uid=77")), Q("0"));
    EXPECT_EQ(ledger(4, BK_SLI) + bills(4, BK_SLI), old);
}

TEST_F(PostingTest, UnbalancedOrAccountlessPostingWritesNothing)
{
    const struct {
        const char* name;
        const char* header;
        const char* sums;
        std::function<void()> before;
        const char* message;
    } cases[] = {
        {"a category missing from the work table", "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)",
         [] {
             // Loads the categories ahead of the posting, which then works from this set. With
             // category 2 removed from it, 2000 + 100 find no account and the ledger is out by
             // 2100.
             ASSERT_GT(loadPostingCategories(), 0);
             ResultSet* stc = rs(Q("stc"));
             stc->go(2);
             stc->deleteRow();
         },
         "Ledger Posting not balanced : Bill No. 101 differs by -2100.00"},
        {"no charge-on-tax account", "netamt=1070, lstamt=60, scstamt=10", "(1,1000,60,0,0,0)",
         // The setting named as the setup screen shows it, from its own row.
         [this] {
             // The message must show the name kept in the setup row, so that row is replaced by
             // one with a known name and account 0 and then read in again.
             ok("DELETE FROM psetup WHERE MVAR = 'CDSCSTAMT'");
             ok("INSERT INTO psetup (MVAR, `SETUP`, `TYPE`, AVALUE) VALUES ('CDSCSTAMT', 'Acc:Charge on Tax A/c', 5, 0)");
             ASSERT_TRUE(readsetup(Q("Acc:Charge on Tax A/c")));
         },
         "Ledger Posting : the account of \"Acc:Charge on Tax A/c\" in Software Setup is not set"},
        // A category without the account a part of the bill goes to: the refusal names the
        // field of the tax category to fill, not the narration of the row.
        {"a category without its tax account", "netamt=1050, lstamt=50", "(1,1000,50,0,0,0)",
         [this] { ok("UPDATE mstcat SET id_mast = 0, name = 'GST 5%' WHERE id = 1"); },
         "Ledger Posting : Tax A/c of tax category GST 5% is not set"},
        {"a category without its sales account", "netamt=1050, lstamt=50", "(2,1000,50,0,0,0)",
         [this] { ok("UPDATE mstcat SET id_mass = 0, name = 'GST 12%' WHERE id = 2"); },
         "Ledger Posting : Sales A/c of tax category GST 12% is not set"},
    };
    qint64 uid = 40;
    for (const auto& t : cases) {
        SetUp();
        t.before();
        const Case c{t.name, "tslsh", BK_SLI, "SLI", 1, t.header, t.sums, {}, {}, {}};
        save(c, ++uid);
        // An old row with amount 0. The text "1:0.00::" at the end, with cd and desa empty, shows
        // it is still there and that nothing was added.
        ok(QStringLiteral("INSERT INTO zlgr (uid, id_mbook, id_mas, amt) VALUES (%1, 1, 1, 0)").arg(uid));
        responder.clear();
        EXPECT_EQ(post(c, uid), -1) << t.name;
        // The first message names the cause, the second is the general one; each case must fail
        // for its own reason and not for an earlier one.
        EXPECT_EQ(responder.texts().value(0), QLatin1String(t.message)) << t.name;
        EXPECT_EQ(responder.texts().value(1), Q("Error occured during Ledger Posting")) << t.name;
        EXPECT_EQ(ledger(uid, BK_SLI), QStringList{Q("1:0.00::")}) << t.name;
    }
}

TEST_F(PostingTest, NextNumberOnlyInsideATransaction)
{
    // The serials are stored as text, where '9' would sort above '41'. The 500 belongs to book 4
    // and must not count for book 1.
    ok("INSERT INTO tslsh (uid, id_mbook, slno) VALUES (1, 1, '41'), (2, 1, '9'), (3, 4, '500')");
    // The lock on the book lasts as long as the transaction. Outside one it would be gone before
    // the number is stored and two desktops could get the same, so the call is refused with an
    // error text.
    const NextNumber outside = nextNumber({BK_SLI}, Q("tslsh"), Q("slno"));
    EXPECT_FALSE(outside.ok);
    EXPECT_FALSE(outside.error.isEmpty());
    ASSERT_EQ(db()->begin(), 1);
    const NextNumber n = nextNumber({BK_SLI}, Q("tslsh"), Q("slno"));
    EXPECT_TRUE(n.ok) << n.error.toStdString();
    EXPECT_EQ(n.number, 42);   // numerically highest, not '9'
    // Two books are passed, and the extra condition narrows the search to book 4, so the answer is
    // 500 + 1.
    EXPECT_EQ(nextNumber({BK_DALAL, BK_SLI}, Q("tslsh"), Q("slno"), Q("id_mbook=4")).number, 501);
    db()->rollback();
}

TEST_F(PostingTest, NextNumberWaitsForNoDesktopEditingAVoucherOfTheBook)
{
    // The book's lock queues the savers; a voucher of the book held by another desktop's edit
    // must not hold up the next number.
    ok("INSERT INTO tslsh (uid, id_mbook, slno) VALUES (1, 1, '41'), (2, 1, '42')");
    // A second connection in the same process plays the other desktop; its lock is independent of
    // db().
    const int other = zavtest::openConnection(ctx().compdatabase);
    Connection* o = Connection::get(other);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->begin(), 1);
    // Locks the voucher with the highest number, the very row the next number depends on.
    ASSERT_GT(o->exec(Q("SELECT uid FROM tslsh WHERE uid=2 FOR UPDATE")), 0);
    ASSERT_EQ(db()->begin(), 1);
    // If nextNumber() did wait for that row, it would fail after two seconds here instead of
    // holding up the test for the server's usual timeout.
    ASSERT_GT(db()->exec(Q("SET SESSION innodb_lock_wait_timeout=2")), 0);
    const NextNumber n = nextNumber({BK_SLI}, Q("tslsh"), Q("slno"));
    EXPECT_TRUE(n.ok) << n.error.toStdString();
    EXPECT_EQ(n.number, 43);
    db()->rollback();
    // Ends the other transaction, and with it the row lock, before its connection is closed.
    o->rollback();
    Connection::close(other);
}

TEST_F(PostingTest, FourDesktopsSavingInOneBookGetDistinctSerials)
{
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int i = 0; i < 4; ++i) {
        savers.push_back(std::make_unique<QProcess>());
        savers.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Four processes with 250 invoices each in one book, so they compete for each number and
        // for the posting of their rows.
        savers.back()->start(QStringLiteral(POST_SAVER), {zavtest::dsnPath(), ctx().compdatabase, QString::number(BK_SLI), Q("250")});
    }
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }
    // Count, distinct count and highest number are all 1000: no number was given twice and none
    // was left out. The +0 compares the text column as numbers.
    EXPECT_EQ(scalarText(Q("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT slno), ' ', MAX(slno+0)) FROM tslsh WHERE id_mbook=1")),
              Q("1000 1000 1000"));
    // Every invoice posted once: five balanced lines and one bill row.
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM (SELECT uid FROM zlgr WHERE id_mbook=1 GROUP BY uid "
                           "HAVING SUM(amt)=0 AND COUNT(*)=5) t")), Q("1000"));
    EXPECT_EQ(scalarText(Q("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT uid)) FROM olgr WHERE id_mbook=1")), Q("1000 1000"));
}

TEST_F(PostingTest, RefusedDiscountRowsOfFeltNotesNameTheirRow)
{
    const Case c{"felt claim", "twslh", BK_SCR, "SCR", 6, "id_masffp=4, netamt=500, onamt=20, crdtype='1', slno='7', psno='P9'", "", {}, {}, {}};
    const struct {
        const char* refused;
        // The two patterns pick out one row each: "DIS 7 BN P9" has a space after the 7, "DIS 7,
        // FELT CO" a comma. The message tells which of the two discount rows failed.
        const char* message;
    } cases[] = {{"DIS 7 BN%", "Error in Posting Ledger Discount"}, {"DIS 7,%", "Error in Posting Ledger of Party Discount"}};
    save(c, 60);
    for (const auto& t : cases) {
        // MySQL allows one trigger of a name, so the one of the case before is removed first.
        ok("DROP TRIGGER IF EXISTS zlgr_refuse");
        ok(QStringLiteral("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
                          "IF NEW.desa LIKE '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF")
               .arg(QLatin1String(t.refused)));
        responder.clear();
        EXPECT_EQ(post(c, 60), -1);
        EXPECT_EQ(responder.texts(), (QStringList{QLatin1String(t.message), Q("Error occured during Ledger Posting")}));
        // The note was never posted with success, so the rows written before the refused one must
        // be gone as well.
        EXPECT_TRUE(ledger(60, BK_SCR).isEmpty());
    }
}

// A period's sales are posted from tables loaded once: a document whose rows are whole is left
// alone, one with rows missing is posted again, and "fresh" posts all; every set is the one a
// single posting writes.
TEST_F(PostingTest, RepostingAPurchaseBillKeepsItsTdsRows)
{
    // The grey-purchase kind finds its books by this type.
    ok("UPDATE mbook SET type = 'P' WHERE id = 3");
    const Case c{"purchase with TDS", "tpurh", BK_PUR, "PUR", 1,
                 "id_mas=30, billamt=1050, netamt=1050, lstamt=50, tdstot=10, bdate='20240405'", "(1,1000,50,0,0,0)", {}, {}, {}};
    save(c, 4);
    ASSERT_EQ(post(c, 4), 1);
    const QStringList posted = ledger(4, BK_PUR) + bills(4, BK_PUR);
    // Five ledger rows, among them the supplier's debit and the payable's credit of 10 for TDS,
    // and two bill-wise rows: the bill and its TDS.
    ASSERT_EQ(posted.size(), 7);
    EXPECT_TRUE(posted.contains(Q("27:10.00:C:SUPPLIER S"))) << posted.join(u'|').toStdString();
    // The TDS row in olgr is dated with the header's bdate, 5 April, while the bill's own row
    // carries the document date.
    EXPECT_TRUE(posted.contains(Q("30:-10.00:D:20240405:0:0"))) << posted.join(u'|').toStdString();

    const RepostResult r = repostInventory(RepostKind::GreyPurchase, Q("20240410"), Q("20240410"));
    EXPECT_TRUE(r.ok);
    // The bill counts as posted although its rows were whole, so the run really wrote them again,
    // TDS included.
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(ledger(4, BK_PUR) + bills(4, BK_PUR), posted);
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(PostingTest, ABillNumberOfElevenDigitsPostsItsValue)
{
    // A company-year made before the ledger's number was widened gets it from the structure check.
    for (const char* t : {"zlgr", "olgr"}) {
        // Narrows the column to the old width first: ten digits hold at most 9999999999, less than
        // the bill number used below.
        ok(QStringLiteral("ALTER TABLE %1 MODIFY COLUMN VN DECIMAL(10,0)").arg(QLatin1String(t)));
        // checkTblStru() asks before it alters the table, so the answer must be waiting when it is
        // called.
        responder.push(msg::Answer::Yes);
        checkTblStru(QLatin1String(t));
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CONCAT(NUMERIC_PRECISION,',',NUMERIC_SCALE) FROM INFORMATION_SCHEMA.COLUMNS "
                                            "WHERE TABLE_SCHEMA=DATABASE() AND TABLE_NAME='%1' AND COLUMN_NAME='VN'")
                                 .arg(QLatin1String(t))),
                  Q("18,0"))
            << t;
    }
    const Case c{"supplier's bill", "tpurh", BK_PUR, "PUR", 1, "id_mas=30, billamt=1050, netamt=1050, lstamt=50", "(1,1000,50,0,0,0)",
                 {}, {}, {}};
    save(c, 6);
    ok("UPDATE tpurh SET bn='12345678901' WHERE uid=6");
    responder.clear();
    ASSERT_EQ(post(c, 6), 1) << responder.texts().join(u'|').toStdString();
    // The number is checked both as a value and as text, since vn has to hold all eleven digits.
    EXPECT_EQ(rows(Q("SELECT CONCAT_WS(':', id_mas, CAST(vn AS CHAR), bn) FROM zlgr WHERE uid=6 AND id_mas=30")),
              QStringList{Q("30:12345678901:12345678901")});
    EXPECT_EQ(rows(Q("SELECT CONCAT_WS(':', id_mas, CAST(vn AS CHAR), bn) FROM olgr WHERE uid=6")), QStringList{Q("30:12345678901:12345678901")});
}

TEST_F(PostingTest, PeriodRepostingPostsTheRangeFromLoadedTables)
{
    ok("UPDATE mbook SET type = 'S' WHERE id IN (1, 6)");
    const Case c{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    for (qint64 uid : {1, 2, 3}) save(c, uid);
    // Moves the third invoice out of April, so that it may be neither counted nor posted.
    ok("UPDATE tslsh SET `date` = '20240601' WHERE uid = 3");
    ASSERT_EQ(post(c, 1), 1);
    // What one posting of this invoice writes. The invoices have the same content, so the list
    // serves for each of them.
    const QStringList single = ledger(1, BK_SLI) + bills(1, BK_SLI);
    ASSERT_EQ(single.size(), 6);

    RepostResult r = repostInventory(RepostKind::Sales, Q("20240401"), Q("20240430"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.documents, 2);
    // Invoice 1 was posted above and its rows are whole, so it is skipped; invoice 2 has none yet
    // and is posted.
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(ledger(2, BK_SLI) + bills(2, BK_SLI), single);
    EXPECT_TRUE(ledger(3, BK_SLI).isEmpty());

    // Takes two of the five ledger rows away. The run must notice the gap and write the set again,
    // not just add to it.
    ok("DELETE FROM zlgr WHERE uid = 1 AND desa LIKE 'TAX %'");
    r = repostInventory(RepostKind::Sales, Q("20240401"), Q("20240430"));
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(ledger(1, BK_SLI) + bills(1, BK_SLI), single);

    // The last argument is the switch for posting whole documents again.
    r = repostInventory(RepostKind::Sales, Q("20240401"), Q("20240430"), true);
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(ledger(1, BK_SLI) + bills(1, BK_SLI), single);
    EXPECT_EQ(ledger(2, BK_SLI) + bills(2, BK_SLI), single);
    // Two invoices of five rows each. More would mean that the old rows stayed beside the new
    // ones.
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM zlgr")), Q("10"));
    // The run has to close the sets it loaded: a later posting that found them open would work
    // from old data.
    for (const char* set : {"stc", "invflh", "invflh2", "tmpflhbk", "TmpFlhMas"}) EXPECT_FALSE(rs(Q(set))) << set;
    EXPECT_TRUE(responder.shown().isEmpty());
}

// A challan posts, per challan-wise supplier, each line's TDS less interest as a debit with its
// bill-wise row, their sum and the interest to the nature's TDS account, the interest in one sum
// to the interest account, and the contra pair of a contra line; posting again replaces the
// rows, and a refused row keeps the old ones.
TEST_F(PostingTest, TdsChallanPostsItsSuppliersInterestAndContraLines)
{
    // SetUp() does not clear the challan tables, so the test does.
    for (const char* t : {"tdsh", "tdsl"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    ok("INSERT INTO mbook (id, book, bktype, notpost, retbus) VALUES (10, 'TDS', 0, 0, 0)");
    // Party 1 is taken challan-wise, so its TDS is posted by the challan; supplier 30 keeps its
    // 'B' and appears in the contra line alone.
    ok("INSERT INTO mastds (id_mas, id_mtdsnt, posttype) VALUES (1, 1, 'C')");
    ok("INSERT INTO tdsh (uid, slno, `date`) VALUES (5, 7, '20240615')");
    // The first line is 110 with 10 interest, the second 55 with 5 penalty, so 100 and 50 are left
    // as TDS. The third is a contra of 1000 between the supplier and account 31.
    ok("INSERT INTO tdsl (uid, id_mas, tds, interest, penalty, other, iscontradr, id_masdr, cramt, conrem) VALUES "
       "(5, 1, 110, 10, 0, 0, 0, 0, 0, ''), (5, 1, 55, 0, 5, 0, 0, 0, 0, ''), (5, 30, 0, 0, 0, 0, 1, 31, 1000, '')");
    // The nature's account gets 100 + 50 = 150 and the interest and penalty of 10 + 5 = 15 as
    // separate rows, and the interest account bears the 15. The contra pair cancels itself, so all
    // seven rows add up to zero.
    const QStringList want{"1:-100.00:D:TDS PAYABLE:0", "1:-50.00:D:TDS PAYABLE:0", "30:1000.00:C:TDS: PURCHASE 1:7",
                           "31:-1000.00:D:TDS: SUPPLIER S:7", "27:150.00:C:PARTY A:7", "27:15.00:C:Interest & Penalties:7",
                           "23:-15.00:D:Interest & Penalty on TDS:7"};
    const QString zlgr = Q("SELECT CONCAT_WS(':', id_mas, amt, cd, desa, vn) FROM zlgr WHERE uid = 5 AND id_mbook = 10 "
                           "AND bn = 'TDS:7' AND `date` = '20240615' ORDER BY euid");
    const QString olgr = Q("SELECT CONCAT_WS(':', id_mas, amt, cd, bn, bndt) FROM olgr WHERE uid = 5 AND id_mbook = 10 ORDER BY euid");
    ASSERT_TRUE(tdspost2(5));
    EXPECT_EQ(rows(zlgr), want);
    // Each TDS line has a bill-wise row of its own under the challan's number; the contra line has
    // none.
    EXPECT_EQ(rows(olgr), (QStringList{"1:-100.00:D:TDS:7:20240615", "1:-50.00:D:TDS:7:20240615"}));
    EXPECT_EQ(scalarText(Q("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid = 5")), Q("0.00"));

    // The run of a period deletes the book's rows of the range and posts its challans again.
    ok("INSERT INTO zlgr (uid, id_mbook, `date`, id_mas, amt) VALUES (99, 10, '20240610', 1, 5)");
    const RepostResult r = repostInventory(RepostKind::TdsChallans, Q("20240601"), Q("20240630"));
    // The row of the unknown challan 99 lies in the range and is deleted, and the one stored
    // challan brings the book back to seven rows.
    EXPECT_EQ(r.posted, 1);
    EXPECT_EQ(rows(zlgr), want);
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM zlgr WHERE id_mbook = 10")), Q("7"));

    // Refuses the interest rows, which come after five others, so the old rows are already
    // replaced when the failure happens.
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
       "IF NEW.desa LIKE 'Interest%' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused by trigger'; END IF");
    responder.clear();
    EXPECT_FALSE(tdspost2(5));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_TRUE(responder.shown()[0].text.startsWith(Q("Error Updateing Database :")));
    EXPECT_EQ(rows(zlgr), want);
}

// The sales kind over a range: a document that fails stops the kind with the documents before
// it posted and the rest keeping their rows, nothing of the range removed; broker books are left
// alone; a document saved after the kind read the range posts
// as it is stored.
TEST_F(PostingTest, TheSalesKindStopsAtAFailedInvoiceAndLosesNothing)
{
    // The broker book 4 and book 6, which does not post, get the sales type as well, so that
    // leaving them out or cleaning them up is the run's own decision.
    ok("UPDATE mbook SET type = 'S' WHERE id IN (1, 4, 6)");
    const Case c{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    for (qint64 uid : {1, 2, 3, 4, 5}) {
        save(c, uid);
        ASSERT_EQ(post(c, uid), 1);
    }
    const Case broker{"broker", "tslsh", BK_DALAL, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    save(broker, 6);
    // Rows 77 and 78 have no document, one in the book that does not post and one in book 1. The
    // broker invoice 6 is not posted but gets a row by hand, which the run has to leave alone.
    ok("INSERT INTO zlgr (uid, id_mbook, `date`, id_mas, amt) VALUES (6, 4, '20240410', 1, 7), (77, 6, '20240410', 1, 9), "
       "(78, 1, '20240410', 1, 5)");
    // The euid is part of the text, so a row deleted and written again with the same values still
    // counts as changed.
    const QString all = Q("SELECT CONCAT_WS(':', euid, uid, id_mbook, id_mas, amt, desa) FROM zlgr ORDER BY euid");
    const QStringList before = rows(all);
    ok("CREATE TRIGGER zlgr_refuse BEFORE INSERT ON zlgr FOR EACH ROW "
       "IF NEW.uid = 3 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused by trigger'; END IF");
    RepostOptions o;
    o.from8 = Q("20240401");
    o.upto8 = Q("20240430");
    o.fresh = true;
    RepostResult r = runRepostKind(repostKind(RepostKind::Sales), o);
    EXPECT_TRUE(r.stopped);
    // Invoices 1 and 2 stay posted, 3 fails, and 4 and 5 are not tried.
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(r.failed, 1);
    ASSERT_FALSE(responder.shown().isEmpty());
    // Documents 1 and 2 have new rows (the same values), the rest are untouched.
    const QStringList after = rows(all);
    // The count is unchanged, which also says that the rows 77 and 78 are still there: a stopped
    // run does not reach the clean-up.
    EXPECT_EQ(after.size(), before.size());
    for (const QString& row : before) {
        const qint64 uid = row.section(u':', 1, 1).toLongLong(), book = row.section(u':', 2, 2).toLongLong();
        // A row must be found unchanged unless it belongs to invoice 1 or 2 in book 1; those have
        // new ids, so their old texts must be missing.
        EXPECT_EQ(after.contains(row), !(book == BK_SLI && (uid == 1 || uid == 2))) << qPrintable(row);
    }

    // Without the failure: the range's rows no document owns go (in books that do not post too),
    // broker books keep theirs.
    ok("DROP TRIGGER zlgr_refuse");
    const QStringList single = ledger(1, BK_SLI);
    // Document 2 saved again after the kind read the range: posted as stored.
    o.progress = [&](const QString&, int done, int, int) {
        // Raises the second sale and the bill by 1000 each, so the invoice still balances; posting
        // a mix of the old and new figures would not.
        if (done == 1) ok("UPDATE tslsh2 SET tsale = 3000 WHERE uid = 2 AND id_mstcat = 2; "
                          "UPDATE tslsh SET netamt = 4160, uedittime = 'again' WHERE uid = 2");
    };
    responder.clear();
    r = runRepostKind(repostKind(RepostKind::Sales), o);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.posted, 5);
    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(scalarText(Q("SELECT COUNT(*) FROM zlgr WHERE uid IN (77, 78)")), Q("0"));
    EXPECT_EQ(rows(Q("SELECT CONCAT_WS(':', uid, id_mbook, amt) FROM zlgr WHERE uid = 6")), QStringList{Q("6:4:7.00")});
    EXPECT_EQ(ledger(5, BK_SLI), single);
    const QStringList saved = ledger(2, BK_SLI);
    // First that the change had an effect, then that a single posting gives the same rows as the
    // run did.
    EXPECT_NE(saved, single);
    ASSERT_EQ(post(c, 2), 1);
    EXPECT_EQ(ledger(2, BK_SLI), saved);
}

// Invoices without ledger rows or without bill-wise rows are listed, once per part, and posted;
// a second run finds none.
TEST_F(PostingTest, MissingSalesAreListedPerPartAndPosted)
{
    ok("UPDATE mbook SET type = 'S' WHERE id IN (1, 6)");
    const Case c{"invoice", "tslsh", BK_SLI, "SLI", 1, "netamt=3160, lstamt=150", "(1,1000,50,0,0,0),(2,2000,100,0,0,0)", {}, {}, {}};
    for (qint64 uid : {1, 2, 3}) save(c, uid);
    ASSERT_EQ(post(c, 1), 1);
    ASSERT_EQ(post(c, 3), 1);
    const QStringList whole = ledger(1, BK_SLI) + bills(1, BK_SLI);
    // Invoice 3 now lacks just its bill-wise row, and invoice 2 was never posted and lacks both
    // parts.
    ok("DELETE FROM olgr WHERE uid = 3");
    QStringList listed;
    RepostOptions o;
    o.from8 = Q("20240401");
    o.upto8 = Q("20240430");
    o.missingFound = [&](const QVector<MissingSale>& found) {
        for (const MissingSale& m : found)
            listed << QStringLiteral("%1:%2:%3:%4:%5").arg(QString::number(m.uid), m.part, m.partyName, m.netamt.toString(2),
                                                            m.billWise ? Q("Yes") : Q("No"));
    };
    const RepostResult r = runRepostKind(repostKind(RepostKind::MissingSales), o);
    // The ledger part is listed first and then the bill-wise part, so invoice 2 appears twice and
    // invoice 3 once; invoice 1 is whole and not listed.
    EXPECT_EQ(listed, (QStringList{Q("2:Zlgr:PARTY A:3160.00:Yes"), Q("2:Olgr:PARTY A:3160.00:Yes"), Q("3:Olgr:PARTY A:3160.00:Yes")}));
    // Counts the listed entries, not the invoices: invoice 2 is posted once for each part it
    // lacked. The check below shows that it has one set of rows all the same.
    EXPECT_EQ(r.posted, 3);
    for (qint64 uid : {1, 2, 3}) EXPECT_EQ(ledger(uid, BK_SLI) + bills(uid, BK_SLI), whole) << uid;
    listed.clear();
    EXPECT_EQ(runRepostKind(repostKind(RepostKind::MissingSales), o).documents, 0);
    EXPECT_TRUE(listed.isEmpty());
}
