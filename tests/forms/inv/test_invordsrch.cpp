// The order search on a real company-year database: the searches of each option, the lines
// grid, the generation for a voucher entry with its refusals, and the search-only opening.
#include "testdb.h"

#include "clist.h"
#include "csetup.h"
#include "dates.h"
#include "dropdownlst.h"
#include "entrycontext.h"
#include "handover.h"
#include "invordsrch.h"
#include "mygrid.h"
#include "resultset.h"
#include "slipfromorder.h"
#include "txt.h"
#include "voucherhosts.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

// A voucher entry as the search sees it.
class EntryStandIn : public QObject, public VoucherEntryHost {
public:
    QString proposedSlipNo() const override { return number; }
    QDate proposedSlipDate() const override { return QDate(2024, 5, 15); }
    void slipGenerated(qint64 uid) override { handedBack = uid; }
    qint64 handedBack = 0;
    QString number = Q("11");
};

class OrderSearchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(Q("CSETUP.DBF"))));
        setEntryContext(dir.path());
        setToday(QDate(2024, 5, 15));
        for (const char* t : {"mbook", "mas", "mtpt", "mprd", "mchart", "mcompi", "mpack", "tinsur", "tpzrh", "tpzrl", "topenh", "topenl"})
            ok(Q("DELETE FROM %1").arg(Q(t)));
        (void)db()->exec(Q("DROP TRIGGER IF EXISTS topenl_refuse"));
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (4, 'CH', 'CHALLANS', 'S', 1), (7, 'PZR', 'ORDERS', 'S', 1)");
        // 10 debtor, 11 creditor, 12 cash sales, 15 of another schedule.
        ok("INSERT INTO mas (id, name, city, id_msch, atype) VALUES (10, 'AMBIKA TEX', 'SURAT', 1, 0), "
           "(11, 'BHAVANI MILLS', 'BARODA', 2, 0), (12, 'CASH SALES', '', 15, 11), (15, 'FALGUNI BANK', '', 15, 0)");
        ok("INSERT INTO mprd (id, name) VALUES (1, 'QUALITY')");
        ok("INSERT INTO mchart (id, name) VALUES (6, 'CHART SIX')");
        ok("INSERT INTO mcompi (id, name) VALUES (8, 'FREE BAG')");
        ok("INSERT INTO mpack (id, name) VALUES (7, 'BALE PACK')");
        ok("INSERT INTO tinsur (uid, policyno, active) VALUES (1, 'POL-7', 1)");
        // Orders: uid, reference, serial, date, party, settled, cancelled, assortment.
        ok("INSERT INTO tpzrh (uid, id_mbook, id_mbrnch, bn, slno, date, id_mas, issettel, iscancel, isassort) VALUES "
           "(1, 7, 1, 'A-12', '7', '20240501', 10, 0, 0, 1), (2, 7, 1, '112', '8', '20240502', 11, 0, 0, 0), "
           "(3, 7, 1, 'X12%', '9', '20240503', 10, 0, 0, 0), (4, 7, 1, 'S-12', '10', '20240504', 10, 1, 0, 0), "
           "(5, 7, 1, 'C-12', '11', '20240505', 10, 0, 1, 0), (6, 7, 1, 'F-12', '12', '20240506', 10, 0, 0, 0), "
           "(7, 7, 1, 'H-12', '13', '20240507', 10, 0, 0, 0), (8, 7, 1, 'A-12', '14', '20250405', 10, 0, 0, 0), "
           "(9, 7, 1, 'A12', '15', '20240508', 10, 0, 0, 0), (10, 3, 1, 'A-12', '7', '20240509', 10, 0, 0, 0)");
        for (int uid : {1, 2, 3, 4, 5, 7, 8, 9, 10}) line(uid * 10, uid, "10", "7", "20240503");
        line(61, 6, "10", "10", "20240506");
        line(11, 1, "5", "5", "20240503");
    }
    void TearDown() override
    {
        csetupClose();
        setToday({});
        DbTest::TearDown();
    }
    void line(int euid, int order, const char* pcs, const char* pcsr, const char* date)
    {
        ok(Q("INSERT INTO tpzrl (euid, uid, id_mprd, baleno, pcs, pcsr, cut, meter, priceon, price, sprate, desa, desb, spmarka, "
             "goodsdtl, id_mchart, id_mcomp, id_mpack, date) VALUES (%1, %2, 1, 'CF%1', %3, %4, 5.5, 123.456, 'M', 12.345, 1.5, "
             "'MARKA', 'DESIGN', 'SPM', 'OTHER', 6, 8, 7, %5)")
               .arg(QString::number(euid), QString::number(order), Q(pcs), Q(pcsr), Q("'") + Q(date) + Q("'")));
    }
    std::unique_ptr<invordsrch> open(bool fromList = false)
    {
        HandOver& h = handover();
        h.bkcode21 = Q("7");
        h.sipbkcode21 = Q("4");
        h.bkSub21 = Q("SIP");
        h.callfrominv = fromList;
        h.callFromForm1 = fromList ? nullptr : &entry;
        return std::make_unique<invordsrch>();
    }
    static QString listed()
    {
        QStringList out;
        ResultSet* r = local::find(Q("tmpInvList"));
        for (int i = 1; r && i <= r->rowCount(); ++i) out << r->valueAt(i, Q("c1")).toString().trimmed();
        return out.join(u',');
    }
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString().trimmed(); }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }

    QTemporaryDir dir;
    EntryStandIn entry;
};

TEST_F(OrderSearchTest, SearchCases)
{
    struct Case {
        int option;
        bool any;
        const char* text;       // the typed text; Party Wise: the party; Date Wise: yyyyMMdd
        int negative;           // NEG_ORDCLR
        const char* found;
    } cases[] = {
        {invordsrch::RefNo, false, "A-12", 0, "A-12"},
        {invordsrch::RefNo, false, " A-12 ", 0, "A-12"},
        {invordsrch::RefNo, true, "12", 0, "A12,H-12,X12%,112,A-12"},
        {invordsrch::RefNo, true, "12%", 0, "X12%"},
        {invordsrch::RefNo, true, "A_12", 0, ""},
        {invordsrch::RefNo, true, "F-", 0, ""},
        {invordsrch::RefNo, true, "F-", 2, ""},
        {invordsrch::RefNo, true, "F-", 1, "F-12"},
        {invordsrch::ContNo, true, "7", 0, "A-12"},
        {invordsrch::ContNo, false, "7a", 0, ""},
        {invordsrch::ContNo, false, "14", 0, ""},
        {invordsrch::PartyWise, false, "11", 0, "112"},
        {invordsrch::DateWise, false, "20240502", 0, "112"},
        {invordsrch::DateWise, false, "20250405", 0, "A-12"},
    };
    for (const Case& c : cases) {
        setSetting(Q("NEG_ORDCLR"), SettingValue::number(Decimal(c.negative)));
        auto s = open();
        s->chooseOption(c.option);
        (c.any ? s->anyMatch() : s->exactMatch())->setChecked(true);
        if (c.option == invordsrch::PartyWise) s->partyPicker()->setSeleval(Q(c.text).toLongLong());
        else if (c.option == invordsrch::DateWise) s->searchBox()->setValue(QDate::fromString(Q(c.text), Q("yyyyMMdd")));
        else s->searchBox()->setText(Q(c.text));
        EXPECT_TRUE(s->search()) << c.option << c.text;
        EXPECT_EQ(listed(), Q(c.found)) << c.option << c.text << c.negative;
    }
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(false));
    // The party picker offers debtors, creditors and cash accounts.
    auto s = open();
    s->chooseOption(invordsrch::PartyWise);
    ResultSet* parties = local::find(Q("ordsrchparty"));
    ASSERT_NE(parties, nullptr);
    QStringList ids;
    for (int i = 1; i <= parties->rowCount(); ++i) ids << parties->valueAt(i, Q("id")).toString();
    EXPECT_EQ(ids, (QStringList{Q("10"), Q("11"), Q("12")}));
}

TEST_F(OrderSearchTest, RefusedSearchesAndOpening)
{
    ok("DELETE FROM mas");   // an empty party list gives no party
    auto s = open();
    EXPECT_EQ(s->searchLabel()->text(), Q("Search By Ref. No."));
    EXPECT_EQ(s->option(), int(invordsrch::RefNo));
    EXPECT_FALSE(s->partyPicker()->isEnabled());
    EXPECT_EQ(s->currentOrder(), -99);
    for (int option : {int(invordsrch::RefNo), int(invordsrch::ContNo), int(invordsrch::PartyWise)}) {
        s->chooseOption(option);
        s->searchBox()->setText(Q("  "));
        responder.clear();
        EXPECT_FALSE(s->search());
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().first().text, option == invordsrch::PartyWise ? Q("Error in selected list") : Q("Search Text cant be blank !!"));
        EXPECT_EQ(responder.shown().first().title, Q("ZAV:Error"));
    }
    s->chooseOption(invordsrch::DateWise);
    EXPECT_EQ(s->searchBox()->value().toDate(), QDate(2024, 5, 15));
    EXPECT_EQ(s->searchLabel()->text(), Q("Search by Date Wise"));
    setSetting(Q("ORDRBYSNO"), SettingValue::yesNo(true));
    auto b = open();
    EXPECT_EQ(b->option(), int(invordsrch::ContNo));
    EXPECT_EQ(b->searchLabel()->text(), Q("Search by Cont. No Wise"));
    setSetting(Q("ORDRBYSNO"), SettingValue::yesNo(false));
    // From the voucher list it only shows.
    auto l = open(true);
    EXPECT_TRUE(l->searchOnly());
    EXPECT_FALSE(l->generateButton()->isVisibleTo(l.get()));
    EXPECT_FALSE(l->generateButton()->isEnabled());
    EXPECT_FALSE(l->generate());
    EXPECT_FALSE(s->searchOnly());
}

TEST_F(OrderSearchTest, LinesGrid)
{
    ok("UPDATE tpzrl SET date = '20240503' WHERE euid = 10");
    ok("UPDATE tpzrl SET pcsr = 4, date = '' WHERE euid = 11");
    line(12, 1, "5", "5", "20240503");
    auto s = open();
    s->searchBox()->setText(Q("A-12"));
    ASSERT_TRUE(s->search());
    EXPECT_EQ(s->currentOrder(), 1);
    mygrid* g = s->lines();
    ASSERT_EQ(g->model()->rowCount(), 3);
    const QStringList heads{Q("Product"), Q("Conf. No"), Q("Pcs"),   Q("Cut"),  Q("Meter"), Q("P.On"),
                            Q("Rate"),    Q("Sp.Rate"),  Q("Balance"), Q("Next"), Q("Remark")};
    for (int c = 0; c < heads.size(); ++c) EXPECT_EQ(g->model()->headerData(c, Qt::Horizontal).toString(), heads[c]);
    const QStringList first{Q("QUALITY"), Q("CF10"), Q("10.00"), Q("5.50"), Q("123.456"), Q("M"), Q("12.345"), Q("1.500"),
                            Q("3.00"), Q("0"), Q("12 Days")};
    for (int c = 0; c < first.size(); ++c) EXPECT_EQ(cell(g, 0, c), first[c]) << c;
    EXPECT_EQ(cell(g, 1, 8), Q("1.00"));
    EXPECT_EQ(cell(g, 1, 10), Q(""));
    EXPECT_EQ(cell(g, 2, 10), Q("Despatched"));
    const QStringList details{Q("MARKA"), Q("DESIGN"), Q("CHART SIX"), Q("FREE BAG"), Q("BALE PACK"), Q("1.500"), Q("SPM"), Q("OTHER")};
    for (int i = 0; i < details.size(); ++i) EXPECT_EQ(s->detail(i)->text(), details[i]) << i;
    // An order whose search finds nothing leaves the grid empty.
    s->searchBox()->setText(Q("NONE"));
    ASSERT_TRUE(s->search());
    EXPECT_EQ(s->currentOrder(), 0);
    EXPECT_EQ(g->model()->rowCount(), 0);
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{Q(kNoOrderToGenerate)});
}

TEST_F(OrderSearchTest, GenerationHandsTheSlipBack)
{
    auto s = open();
    s->searchBox()->setText(Q("A-12"));
    ASSERT_TRUE(s->search());
    // A refusal of the server is shown as it came and writes nothing.
    ok("CREATE TRIGGER topenl_refuse BEFORE INSERT ON topenl FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'slip lines are closed today'");
    responder.clear();
    EXPECT_FALSE(s->generate());
    ok("DROP TRIGGER topenl_refuse");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown().first().text.contains(Q("slip lines are closed today")));
    EXPECT_EQ(responder.shown().first().title, Q("Server Error"));
    EXPECT_EQ(entry.handedBack, 0);
    EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q("0"));

    responder.clear();
    ASSERT_TRUE(s->generate());
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_EQ(QString::number(entry.handedBack), text("SELECT uid FROM topenh WHERE psno = '11' AND id_mbook = 4"));
    EXPECT_EQ(text("SELECT policyn FROM topenh"), Q("POL-7"));
    EXPECT_EQ(s->result(), int(QDialog::Accepted));
}

TEST_F(OrderSearchTest, NegativeSlipOnlyWhenAccepted)
{
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(true));
    for (msg::Answer a : {msg::Answer::No, msg::Answer::Yes}) {
        auto s = open();
        s->searchBox()->setText(Q("F-12"));
        ASSERT_TRUE(s->search());
        responder.clear();
        responder.push(a);
        EXPECT_EQ(s->generate(), a == msg::Answer::Yes);
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.shown().first().text, Q(kAcceptNegative));
        EXPECT_EQ(responder.shown().first().title, Q("ZAV:Alert"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM topenh"), Q(a == msg::Answer::Yes ? "1" : "0"));
    }
    EXPECT_EQ(text("SELECT CONCAT(pcs, '/', (SELECT pcsr FROM tpzrl WHERE euid = 61)) FROM topenl"), Q("10.00/20.00"));
    setSetting(Q("NEG_ORDCLR"), SettingValue::yesNo(false));
    auto s = open();
    s->searchBox()->setText(Q("A-12"));
    ASSERT_TRUE(s->search());
    ok("UPDATE tpzrl SET pcsr = pcs WHERE uid = 1");
    entry.number = Q("12");
    // The grid still shows a due; the stored lines decide.
    responder.clear();
    EXPECT_FALSE(s->generate());
    EXPECT_EQ(responder.texts(), QStringList{Q(kSlipAlreadyGenerated)});
}

// tests/forms/inv/screenshot-ordsrch.sh: the search with an order and its lines.
TEST_F(OrderSearchTest, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only on request";
    auto s = open();
    s->anyMatch()->setChecked(true);
    s->searchBox()->setText(Q("12"));
    ASSERT_TRUE(s->search());
    s->show();
    s->move(0, 0);
    QTest::qWait(400);
    EXPECT_TRUE(s->grab().save(out + Q("/invordsrch.png")));
}

} // namespace
