// The yarn agency's order search on a real company-year database: its four searches with
// settled and cancelled orders listed, the open lines with their days, and the invoice generated
// from an order in one transaction, for the voucher entry that opened the screen.
#include "testdb.h"

#include "ag_invordsrch.h"
#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "../entrycontext.h"
#include "handover.h"
#include "mygrid.h"
#include "resultset.h"
#include "slipfromorder.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

class AgencyEntryStandIn : public QObject, public VoucherEntryHost {
public:
    QString proposedSlipNo() const override { return number; }
    QDate proposedSlipDate() const override { return QDate(2024, 5, 15); }
    void slipGenerated(qint64 uid) override { handedBack = uid; }
    qint64 handedBack = 0;
    QString number = Q("A-77");
};

class AgencyOrderSearch : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(Q("CSETUP.DBF"))));
        setEntryContext(dir.path());
        ctx().busstype = 5;
        setToday(QDate(2024, 5, 15));
        for (const char* t : {"mbook", "mas", "mtpt", "mprd", "mpterm", "tpzrh", "tpzrl", "tslsh", "tslsl"})
            ok(Q("DELETE FROM %1").arg(Q(t)));
        ok("DROP TRIGGER IF EXISTS tslsl_refuse");
        ok("INSERT INTO mbook (id, book, name, type, bktype, notpost) VALUES (3, 'SLI', 'AGENCY SALES', 'S', 1, 1), "
           "(7, 'PZR', 'ORDERS', 'O', 1, 1)");
        ok("INSERT INTO mtpt (id, name) VALUES (5, 'ROADWAYS')");
        ok("INSERT INTO mas (id, name, add1, city, rstno, station, id_mtpt, id_msch) VALUES "
           "(10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', '24AAA', 'SURAT STN', 5, 1), (11, 'BHAVANI MILLS', '', 'VAPI', '', '', 0, 1)");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'COTTON 30S')");
        ok("INSERT INTO mpterm (id, name, crday) VALUES (2, '30 DAYS', 30)");
        // Orders: uid, reference, serial, date, party, settled, cancelled.
        ok("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, bn, slno, date, bdate, id_mas, id_magt, id_magy, id_drcode, id_mpterm, "
           "id_mtpt, station, issettel, iscancel) VALUES "
           "(1, 7, 1, 'R-1', '7', '20240501', '2024-04-28', 10, 21, 22, 23, 2, 5, '', 0, 0), "
           "(2, 7, 1, 'R-2', '8', '20240502', '2024-05-01', 11, 0, 0, 0, 0, 0, 'VAPI STN', 1, 0), "
           "(3, 7, 1, 'R-3', '9', '20250405', '2025-04-05', 10, 0, 0, 0, 0, 0, '', 0, 1)");
        line(11, 1, "10", "0", "C1");
        line(12, 1, "6", "6", "C1");
        line(13, 1, "4", "0", "C1");
        line(21, 2, "20", "5", "K9");
        line(31, 3, "3", "0", "Z1");
    }
    void TearDown() override
    {
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS tslsl_refuse"));
        ctx().busstype = 1;
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    void line(int euid, int order, const char* pcs, const char* pcsr, const char* ref, const char* date = "20240501")
    {
        ok(Q("INSERT INTO tpzrl (euid, uid, bn, id_mprd, id_mgrp, id_mstcat, pcs, pcsr, cut, meter, price, fressec, cdprcnt, date) "
             "VALUES (%1, %2, '%3', 1, 4, 2, %4, %5, 50, 1000, 12.5, 'C', 1.5, '%6')")
               .arg(QString::number(euid), QString::number(order), Q(ref), Q(pcs), Q(pcsr), Q(date)));
    }
    std::unique_ptr<ag_invordsrch> open(AgencyEntryStandIn* host)
    {
        HandOver& h = handover();
        h.bkcode21 = Q("7");
        h.sipbkcode21 = Q("3");
        h.callfrominv = false;
        h.callFromForm1 = host;
        return std::make_unique<ag_invordsrch>();
    }
    std::unique_ptr<ag_invordsrch> found(AgencyEntryStandIn* host, int option, const char* text, bool any = false)
    {
        auto s = open(host);
        s->chooseOption(option);
        (any ? s->anyMatch() : s->exactMatch())->setChecked(true);
        if (option == invordsrch::PartyWise) s->partyPicker()->setSeleval(Q(text).toLongLong());
        else if (option == invordsrch::DateWise) s->searchBox()->setValue(QDate::fromString(Q(text), Q("yyyyMMdd")));
        else s->searchBox()->setText(Q(text));
        EXPECT_TRUE(s->search()) << text;
        return s;
    }
    static QString listed()
    {
        QStringList out;
        ResultSet* r = local::find(Q("tmpInvList"));
        for (int i = 1; r && i <= r->rowCount(); ++i)
            out << r->valueAt(i, Q("c1")).toString().trimmed() + r->valueAt(i, Q("c6")).toString().trimmed()
                       + r->valueAt(i, Q("c7")).toString().trimmed();
        return out.join(u',');
    }
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }

    QTemporaryDir dir;
    AgencyEntryStandIn entry;
};

} // namespace

TEST_F(AgencyOrderSearch, TheFourSearchesListOpenOrdersSettledAndCancelledToo)
{
    struct Case {
        int option;
        bool any;
        const char* text;
        const char* found;
    } cases[] = {
        // Ref No. is the serial as a whole number, within the working year.
        {invordsrch::RefNo, false, "7", "R-1"},
        {invordsrch::RefNo, false, "007", "R-1"},
        {invordsrch::RefNo, false, "7a", ""},
        {invordsrch::RefNo, false, "9", ""},
        // Cont. No Wise: an order once per matching open line (C1 has two open, one drawn in full).
        {invordsrch::ContNo, false, " C1 ", "R-1,R-1"},
        {invordsrch::ContNo, true, "1", "R-1,R-1"},
        {invordsrch::ContNo, true, "K", "R-2Yes"},
        {invordsrch::ContNo, false, "C", ""},
        {invordsrch::PartyWise, false, "11", "R-2Yes"},
        // Date Wise knows no year end.
        {invordsrch::DateWise, false, "20250405", "R-3Yes"},
    };
    for (const Case& c : cases) {
        auto s = found(&entry, c.option, c.text, c.any);
        EXPECT_EQ(listed(), Q(c.found)) << c.option << c.text;
    }
}

TEST_F(AgencyOrderSearch, RefusalsAndTheOpenLinesWithTheirDays)
{
    auto s = open(&entry);
    EXPECT_EQ(s->objectName(), Q("ag_invordsrch"));
    EXPECT_EQ(s->option(), invordsrch::RefNo);
    EXPECT_TRUE(s->exactMatch()->isChecked());
    EXPECT_FALSE(s->search());
    EXPECT_EQ(responder.texts(), QStringList{Q("Search Text cant be blank !!")});
    // No party to choose: the picker offers debtors and creditors only.
    ok("UPDATE mas SET id_msch = 9");
    s->chooseOption(invordsrch::PartyWise);
    EXPECT_FALSE(s->search());
    EXPECT_EQ(responder.texts().last(), Q("Error in selected list"));
    EXPECT_EQ(responder.shown().last().title, Q("ZAV:Error"));

    setSetting(Q("ORDRBYSNO"), SettingValue::yesNo(true));
    EXPECT_EQ(open(&entry)->option(), invordsrch::ContNo);
    setSetting(Q("ORDRBYSNO"), SettingValue::yesNo(false));

    // The order's open lines only, the days from the line's date to today.
    ok("UPDATE tpzrl SET date = '20240228' WHERE euid = 11");
    setToday(QDate(2024, 3, 5));
    ok("UPDATE mas SET id_msch = 1");
    auto r = found(&entry, invordsrch::RefNo, "7");
    ASSERT_EQ(r->lines()->model()->rowCount(), 2);
    EXPECT_EQ(cell(r->lines(), 0, 8), Q("10.00"));
    EXPECT_EQ(cell(r->lines(), 0, 10), Q("6 Days"));
    EXPECT_EQ(cell(r->lines(), 1, 8), Q("4.00"));
}

TEST_F(AgencyOrderSearch, GenerationWritesTheInvoiceOfTheDuesAndDrawsTheOrderInFull)
{
    auto s = found(&entry, invordsrch::RefNo, "7");
    ASSERT_TRUE(s->generate()) << qPrintable(responder.texts().join(u'|'));
    const QString uid = text("SELECT uid FROM tslsh");
    EXPECT_EQ(entry.handedBack, uid.toLongLong());
    // The order's header values; the order number and date by ORDRBYSNO (off: bn and bdate).
    EXPECT_EQ(text("SELECT CONCAT_WS('|', TRIM(bn), date, id_mbook, id_mas, id_magt, id_magy, id_drcode, id_mpterm, duedate, "
                   "id_mtpt, station, ordno, orddt, name, add1, city, tin, nobales) FROM tslsh"),
              Q("A-77|20240515|3|10|21|22|23|2|20240614|5|SURAT STN|R-1|2024-04-28|AMBIKA TEX|RING ROAD|SURAT|24AAA|1"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS('/', pcs, cut, meter, price, amt, gamt, fressec, cdprcnt, uid_recuid, date, "
                   "id_mas, id_mbook) ORDER BY euid SEPARATOR '|') FROM tslsl"),
              Q("10.00/50.00/1000.000/12.5000/0.00/0.00/C/1.50/11/20240515/10/3|"
                "4.00/50.00/1000.000/12.5000/0.00/0.00/C/1.50/13/20240515/10/3"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpzrl WHERE uid = 1"), Q("10.00,6.00,4.00"));
    EXPECT_FALSE(s->isVisible());
    for (int option : {int(invordsrch::RefNo), int(invordsrch::PartyWise)}) {
        auto again = found(&entry, option, option == invordsrch::RefNo ? "7" : "10");
        EXPECT_EQ(listed(), Q("")) << option;
    }

    // A line of 20 with 5 supplied: 15 pieces, the order's weight per piece and weight, no amount.
    auto k = found(&entry, invordsrch::PartyWise, "11");
    ASSERT_TRUE(k->generate());
    EXPECT_EQ(text("SELECT CONCAT_WS('/', pcs, cut, meter, amt) FROM tslsl WHERE uid_recuid = 21"), Q("15.00/50.00/1000.000/0.00"));
    // The order's station, its party's transporter in the master or not.
    EXPECT_EQ(text("SELECT CONCAT_WS('|', station, name) FROM tslsh WHERE id_mas = 11"), Q("VAPI STN|"));
}

TEST_F(AgencyOrderSearch, NothingIsWrittenWhenThereIsNothingToGenerateOrALineIsRefused)
{
    // An empty grid.
    auto none = found(&entry, invordsrch::RefNo, "99");
    EXPECT_FALSE(none->generate());
    EXPECT_EQ(responder.texts().last(), Q("No Order Found to Generate "));

    // The server refuses the second line: no header, no line, no counter.
    ok("CREATE TRIGGER tslsl_refuse BEFORE INSERT ON tslsl FOR EACH ROW "
       "BEGIN IF NEW.uid_recuid = 13 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'invoice lines closed'; END IF; END");
    auto s = found(&entry, invordsrch::RefNo, "7");
    EXPECT_FALSE(s->generate());
    EXPECT_TRUE(responder.sawText(Q("invoice lines closed"))) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM tslsh), (SELECT COUNT(*) FROM tslsl))"), Q("0|0"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpzrl WHERE uid = 1"), Q("0.00,6.00,0.00"));
    EXPECT_EQ(entry.handedBack, 0);
}

TEST_F(AgencyOrderSearch, TwoDesktopsOnOneOrderDrawItsDueOnce)
{
    // Both list the order with 15 due; the first generates, the second finds nothing due left
    // (the entry named last is the one handed back to).
    AgencyEntryStandIn other;
    auto first = found(&entry, invordsrch::PartyWise, "11");
    auto second = found(&other, invordsrch::PartyWise, "11");
    ASSERT_TRUE(first->generate());
    EXPECT_FALSE(second->generate());
    EXPECT_EQ(responder.texts().last(), Q("No Order Found to Generate "));
    EXPECT_EQ(text("SELECT CONCAT(pcsr) FROM tpzrl WHERE euid = 21"), Q("20.00"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tslsh"), Q("1"));
}

// A picture of the search with an order found, when ZAV_SCREENSHOT_DIR names a folder.
TEST_F(AgencyOrderSearch, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only on request";
    auto s = found(&entry, invordsrch::ContNo, "C1");
    s->show();
    QTest::qWait(600);
    EXPECT_TRUE(s->screen()->grabWindow(0).save(out + Q("/ag_invordsrch-1366x768.png")));
}
