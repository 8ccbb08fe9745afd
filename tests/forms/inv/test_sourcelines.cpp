// The sales line screens drawn from a source on a real company-year database: job-work lines
// against inward stock (balance counted from the challan lines, the link rule, "Rate Per"),
// felt jober lines moving a job receipt's issued pieces, and felt finish lines priced per piece.
#include "testdb.h"

#include "billtotalsrun.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invshowffpprdadd.h"
#include "invshowprdadd3.h"
#include "invshowprdadd_out_inward_stock.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "txt.h"
#include "voucherfamily.h"
#include "voucherhosts.h"

#include <QLabel>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The voucher entry as the line screens see it; its totals are the real run on the stored voucher.
class SourceHost : public QObject, public LineScreenHost {
public:
    QString sub = S("SIP");
    qint64 book = 6, uid = 200;
    bool realTotals = false;
    QString bookSubtype() const override { return sub; }
    int bookKind() const override { return 2; }
    QString headerBillNo() const override { return S("12"); }
    void setCurrentLine(qint64) override {}
    void rebuildLineGrid() override {}
    bool cmdcalc() override
    {
        if (!realTotals) return true;
        const FamilyLoad f = loadVoucherFamily(sub, book, FamilyScreen::Entry);
        if (!f.ok) return false;
        BillRun run;
        run.family = f.family;
        run.uid = uid;
        run.stored = false;   // as the entry runs it: the header copied onto the lines
        return runBillTotals(run).ok;
    }
};

} // namespace

// Books: 6 job challans linking inward lines, 7 job challans without the link, 8 job invoices,
// 9 job receipts (PJR). Party 10 (discount 2 %) sent inward 12 (10 pieces, 2 taken elsewhere,
// 3 on a challan), inward 13, and felt receipts 30 (10 pieces, 6 on challans) and 31 (5);
// party 11 has an inward 12 of its own.
class SourceLineTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = S("1");
        handover() = HandOver();
        clearSettings();
        setSetting(S("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        for (const char* t : {"mbook", "mas", "mprd", "mstcat", "mpack", "tpurl", "topenh", "topenl", "tslsh", "tslsl"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mbook (id, book, name, type, bktype, gstbook, jobchtype) VALUES (6, 'CH', 'JOB CHALLAN', 'S', 2, 1, 1), "
           "(7, 'CH', 'JOB CHALLAN B', 'S', 2, 1, 0), (8, 'INV', 'JOB INVOICE', 'S', 2, 1, 1), (9, 'PJR', 'JOB RECEIVED', 'P', 2, 1, 0)");
        ok("INSERT INTO mas (id, name, invdisc, feltac) VALUES (10, 'AMBIKA TEX', 2, 0), (11, 'BALAJI', 0, 0), (12, 'FELT A/C', 0, 1)");
        ok("INSERT INTO mprd (id, name, cut, price, priceon, id_mgrp, icode) VALUES (20, 'COTTON', 5, 9, 'M', 4, 'C1'), "
           "(21, 'SILK', 6, 8, 'P', 4, 'S1'), (22, 'FELT', 0, 450, 'P', 4, 'F1')");
        ok("INSERT INTO mstcat (id, name, strate, pursal, ftype) VALUES (1, 'GST 5%', 5, 'S', 'A'), (2, 'JOB WORK', 5, 'S', 'A')");
        ok("INSERT INTO mpack (id, name, rate) VALUES (1, 'DYEING', 4)");
        ok("INSERT INTO tpurl (euid, uid, id_mbook, baleno, id_mas2, id_mprd, pcs, pcsr, meter, cut, price) VALUES "
           "(1, 500, 9, '12', 10, 20, 10, 2, 1000, 100, 7), (2, 501, 9, '12', 11, 20, 50, 0, 5000, 100, 7), "
           "(5, 502, 9, '13', 10, 21, 8, 0, 800, 100, 6), "
           "(3, 503, 9, '30', 10, 22, 10, 6, 0, 0, 0), (4, 504, 9, '31', 10, 22, 5, 0, 0, 0, 0)");
        ok("INSERT INTO topenl (euid, uid, uid_recuid, pcs, meter) VALUES (90, 150, 1, 3, 300), (91, 150, 3, 6, 0)");
        ok("INSERT INTO topenh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (200, '20240510', '12', 6, 1, 10), "
           "(201, '20240510', '13', 7, 1, 10)");
        ok("INSERT INTO tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (300, '20240510', '5', 8, 1, 10)");
    }
    template <typename T>
    std::unique_ptr<T> open(qint64 book, qint64 uid, qint64 euid = -9, const char* sub = "SIP")
    {
        host.sub = S(sub);
        host.book = book;
        host.uid = uid;
        HandOver& h = handover();
        h.uid21 = uid;
        h.euid21 = euid;
        h.bkcode21 = QString::number(book);
        h.bktype21 = 2;
        h.bksubtype21 = host.sub;
        h.addmode21 = euid < 0;
        h.callFromForm1 = &host;
        auto s = std::make_unique<T>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    void inward(invshowprdadd_out_inward_stock& s, const char* number)
    {
        s.setText(S("baleno"), S(number));
        s.inwardLeft();
    }
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    QString pcsr() { return text(S("SELECT GROUP_CONCAT(pcsr ORDER BY euid) FROM tpurl WHERE euid IN (3, 4)")); }

    SourceHost host;
};

TEST_F(SourceLineTest, InwardNumberProposesItsBalanceAndSavesBeyondIt)
{
    auto s = open<invshowprdadd_out_inward_stock>(6, 200);
    EXPECT_EQ(s->inwardCaption()->text(), S("."));
    EXPECT_EQ(lookupValue(s->taxType(), S("name")).toString(), S("JOB WORK"));
    EXPECT_EQ(s->number(S("invdisc")), Decimal(2));
    inward(*s, " 12 ");
    EXPECT_EQ(s->recuid(), 1);   // not party 11's inward 12
    EXPECT_EQ(s->number(S("pcs")), Decimal(5));
    EXPECT_EQ(s->number(S("meter")), Decimal(700));
    EXPECT_EQ(lookupId(s->product()), 20);
    EXPECT_TRUE(s->inwardCaption()->text().startsWith(S("Cl.Balance  : "))) << s->inwardCaption()->text().toStdString();
    if (const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT"); !shot.isEmpty()) {
        s->show();
        s->box(S("pcs"))->setFocus();
        QTest::qWait(300);
        s->grab().save(shot);
    }
    s->list(S("packlst"))->setSeleval(1);
    s->chargeLeft();
    // No earlier line of this product and charge: rate and discount become 0.
    EXPECT_EQ(s->number(S("price")), Decimal());
    s->setNumber(S("price"), Decimal::fromString(S("1.255")));
    s->setNumber(S("pcs"), Decimal(8));
    s->setText(S("priceon"), S("P"));
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text(S("SELECT CONCAT(uid_recuid, ' ', pcs, ' ', price, ' ', amt, ' ', TRIM(baleno), ' ', id_mpack, ' ', id_mstcat) "
                     "FROM topenl WHERE uid = 200")),
              S("1 8.00 1.2550 10.04 12 1 2"));
    // The next line starts without an inward link; the pieces taken count in the balance.
    EXPECT_EQ(s->recuid(), -99);
    inward(*s, "12");
    EXPECT_EQ(s->number(S("pcs")), Decimal(-3));
}

// The link rule: a book that links needs a found inward line unless NEG_JOBCHL; one that does
// not link saves none even after a found one.
TEST_F(SourceLineTest, InwardLinkByBookAndSetting)
{
    struct Case {
        qint64 book, uid;
        bool negative;
        const char* number;
        const char* refusal;   // or the stored link
        const char* caption;
    };
    const Case cases[] = {
        {6, 200, false, "99", "Inward No./Lot No is invalid", "Inward No Not Found"},
        {6, 200, true, "99", "0", "."},
        {7, 201, false, "12", "0", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        ok("DELETE FROM topenl WHERE uid IN (200, 201)");
        responder.clear();
        setSetting(S("NEG_JOBCHL"), SettingValue::yesNo(k.negative));
        auto s = open<invshowprdadd_out_inward_stock>(k.book, k.uid);
        s->product()->setSeleval(20);
        s->list(S("packlst"))->setSeleval(1);
        inward(*s, k.number);
        if (k.caption) {
            EXPECT_EQ(s->inwardCaption()->text(), S(k.caption));
        }
        s->setNumber(S("pcs"), Decimal(2));
        const bool saved = s->save();
        if (QByteArray(k.refusal).startsWith("Inward")) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(responder.texts().value(0), S(k.refusal));
            EXPECT_EQ(text(S("SELECT COUNT(*) FROM topenl WHERE uid = 200")), S("0"));
        } else {
            ASSERT_TRUE(saved) << responder.texts().join(u'|').toStdString();
            EXPECT_EQ(text(QStringLiteral("SELECT uid_recuid FROM topenl WHERE uid = %1").arg(k.uid)), S(k.refusal));
        }
    }
}

TEST_F(SourceLineTest, RatePerLettersAndItsBlank)
{
    auto s = open<invshowprdadd_out_inward_stock>(6, 200);
    for (const char* t : {"p", "X", ","}) {
        s->setText(S("priceon"), S(t));
        EXPECT_EQ(s->ratePerRefusal(), S("Valid Data= P=Pcs,M=Meter")) << t;
    }
    for (const char* t : {"P", "M", "F", "K", ""}) {
        s->setText(S("priceon"), S(t));
        EXPECT_EQ(s->ratePerRefusal(), QString()) << t;
    }
    inward(*s, "12");
    s->list(S("packlst"))->setSeleval(1);
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.texts().value(0), S("Enter Value in Price On, Blank not allowed "));
    // K and F price on meters like M.
    s->setText(S("priceon"), S("K"));
    s->setNumber(S("price"), Decimal(2));
    s->cmdAmtCal();
    EXPECT_EQ(s->number(S("amt")), Decimal(1400));
}

TEST_F(SourceLineTest, EditedLineMovedToAnotherInwardIsAQualityChange)
{
    ok("INSERT INTO tslsl (euid, uid, uid_recuid, id_mprd, id_mstcat, id_mpack, pcs, meter, price, priceon, baleno, psno, psdt) "
       "VALUES (70, 300, 1, 20, 2, 1, 4, 400, 3, 'M', '12', 'C7', '20240502')");
    auto s = open<invshowprdadd_out_inward_stock>(8, 300, 70, "SLI");
    EXPECT_TRUE(s->box(S("psno"))->isVisible() || s->box(S("psno"))->isEnabled());
    EXPECT_EQ(s->text(S("psno")), S("C7"));
    inward(*s, "12");   // its own inward line: nothing changes
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(s->number(S("pcs")), Decimal(4));
    inward(*s, "13");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().last().text, S("Quality Changed, actept"));
    EXPECT_EQ(responder.shown().last().title, S("ZAV:Alert"));
    EXPECT_EQ(s->recuid(), 5);
    EXPECT_EQ(lookupId(s->product()), 21);
    EXPECT_EQ(s->number(S("price")), Decimal(3));   // the rate stays
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text(S("SELECT CONCAT(uid_recuid, ' ', id_mprd, ' ', pcs, ' ', TRIM(psno), ' ', psdt) FROM tslsl WHERE euid = 70")),
              S("5 21 8.00 C7 20240502"));
}

TEST_F(SourceLineTest, FeltJoberLineMovesTheReceiptsIssuedPieces)
{
    auto s = open<invshowprdadd3>(6, 200);
    s->box(S("baleno"))->setText(S("30"));
    s->inwardLeft();
    EXPECT_EQ(s->source(), 3);
    EXPECT_EQ(s->number(S("pcs")), Decimal(4));
    EXPECT_EQ(lookupId(s->product()), 22);
    s->list(S("packlst"))->setSeleval(1);
    s->chargeLeft();
    EXPECT_EQ(s->number(S("amt")), Decimal(16));
    // A new line has no tax type until the clerk chooses one (the list's first row is never taken
    // for it).
    EXPECT_EQ(lookupId(s->taxType()), 0);
    s->taxType()->setSeleval(1);
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(pcsr(), S("10.00,0.00"));
    const qint64 line = text(S("SELECT MAX(euid) FROM topenl WHERE uid = 200")).toLongLong();

    // Exhausted now: refused twice over.
    s->box(S("baleno"))->setText(S("30"));
    s->inwardLeft();
    EXPECT_EQ(responder.shown().last().text, S("Inward No Not Found !!"));
    EXPECT_EQ(responder.shown().last().title, S("ZAV"));
    s->setNumber(S("pcs"), Decimal(1));
    EXPECT_FALSE(s->save());
    EXPECT_EQ(responder.shown().last().text, S("Inward No./Lot No is invalid"));

    // 4 -> 3 on the same receipt, then moved to receipt 31.
    auto e = open<invshowprdadd3>(6, 200, line);
    e->setNumber(S("pcs"), Decimal(3));
    ASSERT_TRUE(e->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(pcsr(), S("9.00,0.00"));
    auto m = open<invshowprdadd3>(6, 200, line);
    m->box(S("baleno"))->setText(S("31"));
    m->inwardLeft();
    EXPECT_EQ(responder.shown().last().text, S("Quality Changed, actept"));
    EXPECT_EQ(m->number(S("pcs")), Decimal(5));
    m->setNumber(S("pcs"), Decimal(2));
    ASSERT_TRUE(m->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(pcsr(), S("6.00,2.00"));
}

TEST_F(SourceLineTest, FeltJoberSaveOnAVanishedReceiptLosesNothing)
{
    auto s = open<invshowprdadd3>(6, 200);
    s->box(S("baleno"))->setText(S("31"));
    s->inwardLeft();
    s->list(S("packlst"))->setSeleval(1);
    ok("DELETE FROM tpurl WHERE euid = 4");
    EXPECT_FALSE(s->save());
    EXPECT_EQ(text(S("SELECT COUNT(*) FROM topenl WHERE uid = 200")), S("0"));
    EXPECT_EQ(db()->transactionDepth(), 0);
}

TEST_F(SourceLineTest, FeltFinishLinePricedPerPieceCarriesTheVouchersParty)
{
    host.realTotals = true;
    auto s = open<invshowffpprdadd>(6, 200);
    s->list(S("maslst"))->setSeleval(11);
    s->list(S("feltlist"))->setSeleval(12);
    s->product()->setSeleval(22);
    s->productLeft();
    EXPECT_EQ(s->number(S("price")), Decimal(450));
    struct Case {
        int pcs, rate;
        const char* refusal;
    };
    for (const Case& k : {Case{0, 450, "Than zero not allowed"}, Case{3, 0, "Zero Rate not allowed"}}) {
        s->setNumber(S("pcs"), Decimal(k.pcs));
        s->setNumber(S("price"), Decimal(k.rate));
        EXPECT_FALSE(s->save());
        EXPECT_EQ(responder.shown().last().text, S(k.refusal));
    }
    s->setText(S("lotno"), S("R1"));
    s->setNumber(S("pcs"), Decimal(3));
    s->setNumber(S("price"), Decimal(450));
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(text(S("SELECT CONCAT(amt, ' ', IFNULL(TRIM(priceon), ''), '|', id_mas, ' ', id_recmas, ' ', TRIM(lotno)) FROM topenl WHERE uid = 200")),
              S("1350.00 |10 12 R1"));
    // The next line keeps the numbers typed.
    EXPECT_EQ(s->text(S("lotno")), S("R1"));
    EXPECT_EQ(s->number(S("pcs")), Decimal());
}

// GST categories made but no GST date: the felt jober line's refusal says why the tax list is
// empty, as the other line screens do, and nothing is stored.
TEST_F(SourceLineTest, TaxCategoryRefusalNamesTheMissingGstDate)
{
    setSetting(S("GSTDATE"), SettingValue::date(QDate()));
    const auto refused = [this](LineEntryBase& s) {
        s.list(S("packlst"))->setSeleval(1);
        s.taxType()->onInitproc();
        responder.clear();
        EXPECT_FALSE(s.save());
        EXPECT_TRUE(responder.texts().value(0).startsWith(S("GST effective date is not set"))) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(text(S("SELECT COUNT(*) FROM topenl WHERE uid = 200")), S("0"));
    };
    auto felt = open<invshowprdadd3>(6, 200);
    felt->box(S("baleno"))->setText(S("30"));
    felt->inwardLeft();
    refused(*felt);
}
