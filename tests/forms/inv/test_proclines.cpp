// The process house's job-work invoice line on a real company-year database: the tax kinds by
// the invoice date, meters and amount, the charge's rate, the checks in order, the stored line
// with the invoice's totals, the item limit and a save refused by the server.
#include "testdb.h"

#include "billtotalsrun.h"
#include "dropdownlst.h"
#include "handover.h"
#include "invlines.h"
#include "invshowprocprdadd.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "txt.h"
#include "numbers.h"
#include "voucherfamily.h"
#include "voucherhosts.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// The sales entry as the line screen sees it; its totals are the real run on the stored invoice.
class ProcHost : public QObject, public LineScreenHost {
public:
    // The invoice that seed() stores; cmdcalc() totals this one.
    qint64 uid = 300;
    int calcs = 0, rebuilds = 0;
    qint64 current = 0;
    QString bookSubtype() const override { return S("SLI"); }
    int bookKind() const override { return 2; }
    QString headerBillNo() const override { return S("5"); }
    // Tests read the euid kept here to find the line just saved and to open it again for an edit.
    void setCurrentLine(qint64 euid) override { current = euid; }
    void rebuildLineGrid() override { ++rebuilds; }
    bool cmdcalc() override
    {
        // Counted before anything can fail, so calcs is the number of calls, not of successful
        // runs.
        ++calcs;
        // Book 8 is the one seed() puts in mbook; if its family does not load, the run is reported
        // as failed.
        const FamilyLoad f = loadVoucherFamily(S("SLI"), 8, FamilyScreen::Entry);
        if (!f.ok) return false;
        BillRun run;
        run.family = f.family;
        run.uid = uid;
        run.stored = false;
        return runBillTotals(run).ok;
    }
};

// Book 8 job invoices; invoice 300 of 10 May 2024 for party 10 (11 comes first by name).
// Products 20 (cut 1.5, meter priced) and 21 (ignores cut); charges 50 and 51; chart 60 with
// colour 61; markas 40 and 42 of product 20, 41 of product 21.
class ProcLineTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().branchcode = S("1");
        // The hand-over and the settings are shared by all windows, so both are emptied before
        // this test's values go in.
        handover() = HandOver();
        clearSettings();
        // Well before the invoice's date of 10 May 2024, so the GST kinds are offered unless a
        // test moves it.
        setSetting(S("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        setSetting(S("COSTCENTER"), SettingValue::yesNo(true));
        // With this on, the chart and colour lists are shown and required; two tests switch it
        // off.
        setSetting(S("CLRDYESTK"), SettingValue::yesNo(true));
        seed();
    }
    // Also called in the middle of a test to bring back tables a case has emptied, so it clears
    // every table it fills before inserting.
    void seed()
    {
        ok("drop trigger if exists refuse_grate");
        for (const char* t : {"mbook", "mas", "mprd", "mgrp", "mstcat", "mchart", "mclr", "mmarka", "mcharg", "tslsh", "tslsl", "tslsld"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mbook (id, book, name, type, bktype, gstbook) VALUES (8, 'INV', 'JOB INVOICE', 'S', 2, 1)");
        // AARTI MILLS sorts before AMBIKA TEX, so a window that merely took the first account
        // would show 11 instead of the invoice's party 10.
        ok("INSERT INTO mas (id, name, add1, city) VALUES (10, 'AMBIKA TEX', 'RING ROAD', 'SURAT'), (11, 'AARTI MILLS', '', 'SURAT'), "
           "(90, 'SALES A/C', '', '')");
        ok("INSERT INTO mgrp (id, name) VALUES (4, 'FINISHED')");
        // Product 21 has a cut of 9 that must not count: 10 pieces would give 90 m where the tests
        // expect the typed 12.5.
        ok("INSERT INTO mprd (id, name, cut, id_mgrp, ignorecut, priceon) VALUES (20, 'COTTON 44', 1.5, 4, 0, 'M'), "
           "(21, 'LOOSE CLOTH', 9, 4, 1, 'P')");
        // Types A, B and C are the GST kinds of the tests, F, P and T the VAT kinds. Row 7 is a
        // purchase category and must not appear in the sales line's list.
        ok("INSERT INTO mstcat (id, name, strate, pursal, ftype) VALUES (1, 'GST EXEMPT', 0, 'S', 'A'), (2, 'GST COMP', 1, 'S', 'B'), "
           "(3, 'GST 5%', 5, 'S', 'C'), (4, 'VAT FREE', 0, 'S', 'F'), (5, 'VAT PAID', 0, 'S', 'P'), (6, 'VAT 4%', 4, 'S', 'T'), "
           "(7, 'GST 5% P', 5, 'P', 'C')");
        // The ledger posting of the totals run finds its accounts.
        ok("UPDATE mstcat SET id_mass = 90, id_mast = 90, id_massgst = 90, id_mascgst = 90, id_masigst = 90, id_masc = 90, "
           "id_maso = 90, id_masp = 90, id_maspr = 90, id_masr = 90");
        ok("INSERT INTO mcharg (id, name, rate) VALUES (50, 'DYEING', 4.5), (51, 'PRINTING', 7.25)");
        ok("INSERT INTO mchart (id, name) VALUES (60, 'SHADES')");
        ok("INSERT INTO mclr (id, name, id_mchart) VALUES (61, 'RED', 60)");
        // OM sorts before SHREE although its id is higher, which separates the first marka by name
        // from the first by id.
        ok("INSERT INTO mmarka (id, name, id_mprd) VALUES (40, 'SHREE', 20), (42, 'OM', 20), (41, 'JAY', 21)");
        ok("INSERT INTO tslsh (uid, date, bn, id_mbook, id_mbrnch, id_mas) VALUES (300, '20240510', '5', 8, 1, 10)");
    }
    void TearDown() override
    {
        // Runs even when a test stops at a failed ASSERT, so the trigger cannot reach the next
        // test's saves.
        ok("drop trigger if exists refuse_grate");
        DbTest::TearDown();
    }
    // Opens the window as the voucher entry does. A negative euid means a new line, and a limit of
    // 0 means no limit.
    std::unique_ptr<invshowprocprdadd> open(qint64 euid = -9, int limit = 0)
    {
        // The constructor takes no arguments: the invoice, line, book and host reach the window
        // through the hand-over, so it is filled before the window is made.
        HandOver& h = handover();
        h.uid21 = 300;
        h.euid21 = euid;
        h.bkcode21 = S("8");
        h.bktype21 = 2;
        h.bksubtype21 = S("SLI");
        h.addmode21 = euid < 0;
        h.invItemLimit21 = limit;
        // The window calls back into the fixture's host, which therefore has to outlive it.
        h.callFromForm1 = &host;
        auto s = std::make_unique<invshowprocprdadd>();
        EXPECT_TRUE(s->Load());
        s->prepare();
        return s;
    }
    // A complete new line of product 20: 10 pieces at 20 a meter.
    void fill(invshowprocprdadd& s)
    {
        // The product goes first because leaving it sets the cut, the price basis and the marka
        // list that the later steps rely on.
        s.product()->setSeleval(20);
        s.productLeft(false);
        s.taxType()->setSeleval(3);
        s.list(S("chrglst"))->setSeleval(50);
        s.list(S("chrtlst"))->setSeleval(60);
        // The colour list belongs to a chart, so it is read again after chart 60 is chosen and
        // before colour 61 is selected.
        s.list(S("clrlst"))->onInitproc();
        s.list(S("clrlst"))->setSeleval(61);
        s.setNumber(S("pcs"), Decimal(10));
        // Typed directly, without leaving the charge, so the price is 20 and not DYEING's rate of
        // 4.5.
        s.setNumber(S("price"), Decimal(20));
        s.setText(S("baleno"), S("B-7"));
        s.setNumber(S("grate"), D("12.5"));
        // Works out 10 x 1.5 = 15 m and, priced on meters, 15 x 20 = 300.
        s.cmdAmtCal();
    }
    QString value(const QString& sql) { return db()->scalar(sql).toString(); }
    int lines() { return db()->scalar(S("SELECT COUNT(*) FROM tslsl WHERE uid = 300")).toInt(); }
    // The names in the order the list holds them, read from its cursor; a list without a cursor
    // gives none.
    QStringList names(dropdownlst* d)
    {
        QStringList out;
        if (ResultSet* r = rs(d->ialias))
            for (int i = 1; i <= r->rowCount(); ++i) out << r->valueAt(i, S("name")).toString().trimmed();
        return out;
    }

    ProcHost host;
};

} // namespace

TEST_F(ProcLineTest, RoutedAndRegistered)
{
    LineScreenCase c;
    c.subtype = S("SLI");
    c.bktype = 2;
    c.costcenter = true;
    int row = 0;
    EXPECT_EQ(lineScreenFor(c, false, &row), S("forms\\inv\\invshowprocprdadd"));
    // Registration comes before the lookup, since hasScreen() is asked about this module right
    // after.
    registerInvshowprocprdadd();
    EXPECT_TRUE(hasScreen(S("forms\\inv\\invshowprocprdadd")));
    auto s = open();
    EXPECT_EQ(s->windowTitle(), S("Item Modification Window"));
    EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint);
    // The amount is worked out by cmdAmtCal() and cannot be typed.
    EXPECT_FALSE(s->box(S("amt"))->isEnabled());
}

TEST_F(ProcLineTest, TaxKindsByTheInvoiceDate)
{
    struct Case {
        const char* what;
        QDate gst;
        const char* kinds;
    };
    // The invoice is dated 10 May 2024. A GSTDATE of 11 May leaves it in VAT, while 10 May itself
    // already counts as GST, so the boundary day is included.
    const Case cases[] = {
        {"dated the day before GSTDATE", QDate(2024, 5, 11), "VAT 4%,VAT FREE,VAT PAID"},
        {"dated on GSTDATE", QDate(2024, 5, 10), "GST 5%,GST COMP,GST EXEMPT"},
        {"GSTDATE blank", QDate(), "GST 5%,GST COMP,GST EXEMPT"},
    };
    for (const Case& k : cases) {
        // Set before open(), because the tax list is filled while the window opens.
        setSetting(S("GSTDATE"), SettingValue::date(k.gst));
        auto s = open();
        EXPECT_EQ(names(s->taxType()).join(u','), S(k.kinds)) << k.what;
    }
}

TEST_F(ProcLineTest, MetersAndAmount)
{
    struct Case {
        const char* what;
        qint64 product;
        const char* priceOn;
        const char* typedMeter;
        const char *meter, *amount;
    };
    // Every case has 10 pieces at 20. Product 20 gives 10 x 1.5 = 15 m over the typed value, so 15
    // x 20 = 300 on meters and 10 x 20 = 200 on pieces or kilograms. Product 21 keeps 12.5 m, so
    // 250 on meters.
    const Case cases[] = {
        {"pieces x cut, whatever was typed; on meters", 20, "M", "99", "15.00", "300.00"},
        {"on pieces", 20, "P", "99", "15.00", "200.00"},
        {"on kilograms", 20, "K", "0", "15.00", "200.00"},
        {"ignoring cut keeps the typed meters", 21, "M", "12.5", "12.50", "250.00"},
        {"ignoring cut, on pieces", 21, "P", "12.5", "12.50", "200.00"},
    };
    for (const Case& k : cases) {
        // A new window for each case, so no figure carries over from the one before.
        auto s = open();
        s->product()->setSeleval(k.product);
        s->productLeft(false);
        // After productLeft(), which puts in the product's own basis and would overwrite this one.
        s->setText(S("priceon"), S(k.priceOn));
        s->setNumber(S("pcs"), Decimal(10));
        s->setNumber(S("meter"), D(k.typedMeter));
        s->setNumber(S("price"), Decimal(20));
        s->cmdAmtCal();
        EXPECT_EQ(s->number(S("meter")).toString(2), S(k.meter)) << k.what;
        EXPECT_EQ(s->number(S("amt")).toString(2), S(k.amount)) << k.what;
        EXPECT_EQ(s->box(S("cut"))->isEnabled(), k.product == 20) << k.what;
    }
    // A new line takes the product's price basis and cut; a zero cut and a wrong letter are refused.
    auto s = open();
    s->product()->setSeleval(20);
    s->productLeft(false);
    EXPECT_EQ(s->text(S("priceon")), S("M"));
    EXPECT_EQ(s->number(S("cut")), D("1.5"));
    s->setNumber(S("cut"), Decimal());
    EXPECT_EQ(s->fieldRefusal(s->box(S("cut"))), S("Zero Not Allowed"));
    s->setText(S("priceon"), S("F"));
    EXPECT_EQ(s->fieldRefusal(s->box(S("priceon"))), S("P=PCS,M=METER,K=KG."));
    // The marka list follows the product, on its first marka.
    EXPECT_EQ(names(s->list(S("markalst"))).join(u','), S("OM,SHREE"));
    // 42 is OM, first by name, though SHREE has the lower id 40.
    EXPECT_EQ(lookupId(s->list(S("markalst"))), 42);
    s->product()->setSeleval(21);
    s->productLeft(false);
    EXPECT_EQ(names(s->list(S("markalst"))).join(u','), S("JAY"));
}

TEST_F(ProcLineTest, ChargeSetsTheRateOfAnEditedLine)
{
    // The stored price 9.99 differs from DYEING's 4.5, and marka 40 and party 11 differ from a new
    // line's defaults, so the checks after opening show that the line's own values are loaded.
    ok("INSERT INTO tslsl (euid, uid, id_mbook, id_mprd, id_mstcat, id_mcharg, id_mmarka, id_recmas, pcs, cut, meter, priceon, "
       "price, amt, ignorecut, grate) VALUES (900, 300, 8, 20, 3, 50, 40, 11, 10, 1.5, 15, 'M', 9.99, 149.85, 0, 3.25)");
    auto s = open(900);
    EXPECT_EQ(s->number(S("price")), D("9.99"));
    EXPECT_EQ(s->number(S("grate")), D("3.25"));
    EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 11);
    EXPECT_EQ(lookupId(s->list(S("markalst"))), 40);
    s->list(S("chrglst"))->setSeleval(51);
    // Leaving the charge replaces the price and recalculates at once: 15 m x 7.25 = 108.75, with
    // no call to cmdAmtCal() here.
    s->chargeLeft();
    EXPECT_EQ(s->number(S("price")), D("7.25"));
    EXPECT_EQ(s->number(S("amt")).toString(2), S("108.75"));
}

TEST_F(ProcLineTest, ChecksInOrder)
{
    struct Case {
        const char* what;
        const char* arrange;
        bool noPieces;
        const char *text, *title;
    };
    // Listed in the order the checks run. The texts and titles are compared exactly, including the
    // trailing blank after "Tax Category" and the double colon in the title for pieces.
    const Case cases[] = {
        {"no product", "DELETE FROM mprd", false, "Error in Product name", "ZAV:Error"},
        {"no tax type", "DELETE FROM mstcat", false, "Error in Tax Category ", "ZAV:Error"},
        {"no pieces", nullptr, true, "Pcs cant be zero, Please check", "ZAV::Error"},
        {"no charge", "DELETE FROM mcharg", false, "Error in Process Charge List", "ZAV:Error"},
        {"no chart", "DELETE FROM mchart", false, "Error in Chart List", "ZAV:Error"},
        {"no colour", "DELETE FROM mclr", false, "Error in Color List", "ZAV:Error"},
        {"no marka", "DELETE FROM mmarka", false, "Error in Marka List", "ZAV:Error"},
    };
    for (const Case& k : cases) {
        // Restores the table the previous case emptied, so only one thing is wrong at a time.
        seed();
        responder.clear();
        // Before open(), so the window's lists are read from the emptied table.
        if (k.arrange) ok(QLatin1String(k.arrange));
        auto s = open();
        fill(*s);
        // After fill(), which would otherwise put the 10 pieces back.
        if (k.noPieces) s->setNumber(S("pcs"), Decimal());
        EXPECT_FALSE(s->save()) << k.what;
        // Exactly one message: the save stops at the first check that fails.
        ASSERT_EQ(responder.shown().size(), 1) << k.what;
        EXPECT_EQ(responder.shown().first().text, S(k.text)) << k.what;
        EXPECT_EQ(responder.shown().first().title, S(k.title)) << k.what;
        EXPECT_EQ(lines(), 0) << k.what;
    }
    // Each check puts the focus on its own control.
    {
        seed();
        auto s = open();
        EXPECT_FALSE(s->list(S("chrtlst"))->isHidden());
        EXPECT_FALSE(s->list(S("clrlst"))->isHidden());
        const QVector<SaveCheck> checks = s->saveChecks();
        const QVector<QWidget*> focus = {s->product(), s->taxType(), s->box(S("pcs")), s->list(S("chrglst")), s->list(S("chrtlst")),
                                         s->list(S("clrlst")), s->list(S("markalst"))};
        // Must hold before the loop, which indexes both lists by the same number.
        ASSERT_EQ(checks.size(), focus.size());
        for (int i = 0; i < focus.size(); ++i) EXPECT_EQ(checks[i].focus, focus[i]) << i;
    }
    // Without CLRDYESTK chart and colour are neither shown nor required.
    seed();
    responder.clear();
    setSetting(S("CLRDYESTK"), SettingValue::yesNo(false));
    // The chart that fill() selects no longer exists, so the save passes only if the chart check
    // is left out.
    ok("DELETE FROM mchart");
    auto s = open();
    fill(*s);
    EXPECT_TRUE(s->list(S("chrtlst"))->isHidden());
    EXPECT_TRUE(s->list(S("clrlst"))->isHidden());
    EXPECT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
}

TEST_F(ProcLineTest, SaveWritesTheLineAndTheTotals)
{
    auto s = open();
    // A new line stands on the invoice's party, not the first account by name.
    EXPECT_EQ(lookupId(s->list(S("invRECmas"))), 10);
    fill(*s);
    // Party 11 and marka 40 are both different from the defaults 10 and 42, so the stored row
    // shows the user's choice and not the preset one.
    s->list(S("invRECmas"))->setSeleval(11);
    s->list(S("markalst"))->setSeleval(40);
    ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    // The group 4 was never entered in the window; it is the product's own group.
    EXPECT_EQ(value(S("SELECT CONCAT_WS(' ', id_mbook, id_mbrnch, id_mprd, id_mgrp, id_mstcat, id_recmas, id_mcharg, id_mchart, "
                      "id_mclr, id_mmarka, pcs, cut, meter, ignorecut, priceon, price, amt, TRIM(baleno), grate) FROM tslsl WHERE uid = 300")),
              S("8 1 20 4 3 11 50 60 61 40 10.00 1.50 15.000 0 M 20.0000 300.00 B-7 12.50"));
    // The totals were run in the save: the header carries the line's amount.
    EXPECT_EQ(host.calcs, 1);
    // Tax category 3 charges 5%: 300 x 0.05 = 15, so the net amount is 315.
    EXPECT_EQ(value(S("SELECT CONCAT_WS(' ', pcs, meter, amt, netamt, lstamt) FROM tslsh WHERE uid = 300")),
              S("10.00 15.000 300.00 315.00 15.00"));
    EXPECT_EQ(host.current, db()->scalar(S("SELECT euid FROM tslsl WHERE uid = 300")).toLongLong());
    // The next line keeps the grey rate and the lists, and clears the figures.
    EXPECT_FALSE(s->result() == QDialog::Accepted);
    // Kept on purpose for the next line, unlike the figures below, so a user entering several
    // lines types the grey rate once.
    EXPECT_EQ(s->number(S("grate")), D("12.5"));
    for (const char* n : {"pcs", "cut", "meter", "price", "amt"}) EXPECT_TRUE(s->number(S(n)).isZero()) << n;
    EXPECT_EQ(lookupId(s->list(S("chrglst"))), 50);

    // An edit with CLRDYESTK off keeps the stored chart and colour; a new line stores none.
    setSetting(S("CLRDYESTK"), SettingValue::yesNo(false));
    // Copied now, because the next new line's save overwrites host.current.
    const qint64 first = host.current;
    auto e = open(first);
    // 4 pieces x 1.5 = 6 m, and 6 x 20 = 120.
    e->setNumber(S("pcs"), Decimal(4));
    e->cmdAmtCal();
    ASSERT_TRUE(e->save()) << responder.texts().join(u'|').toStdString();
    // Saving an edit closes the window, whereas saving a new line left it open for the next.
    EXPECT_EQ(e->result(), QDialog::Accepted);
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS(' ', id_mchart, id_mclr, pcs, meter, amt) FROM tslsl WHERE euid = %1").arg(first)),
              S("60 61 4.00 6.000 120.00"));
    auto n = open();
    fill(*n);
    ASSERT_TRUE(n->save()) << responder.texts().join(u'|').toStdString();
    // fill() did select chart 60 and colour 61, yet zeros are stored because the setting is off.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT_WS(' ', id_mchart, id_mclr) FROM tslsl WHERE uid = 300 AND euid <> %1").arg(first)),
              S("0 0"));
    // The edited line and the new one together: 4 + 10 pieces, 6 + 15 m, 120 + 300.
    EXPECT_EQ(value(S("SELECT CONCAT_WS(' ', pcs, meter, amt) FROM tslsh WHERE uid = 300")), S("14.00 21.000 420.00"));
}

TEST_F(ProcLineTest, ItemLimit)
{
    // Four lines put in directly, so the one saved through the window is the fifth and reaches the
    // limit of 5.
    for (int i = 0; i < 4; ++i)
        ok(QStringLiteral("INSERT INTO tslsl (uid, id_mbook, id_mprd, pcs, amt) VALUES (300, 8, 20, 1, 0)"));
    {
        auto s = open(-9, 5);
        fill(*s);
        // The line that reaches the limit is still stored; the message only informs, and the
        // window then closes as accepted.
        ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
        EXPECT_EQ(lines(), 5);
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown().first().text, S("Invoice Item Limit is Over"));
        EXPECT_EQ(responder.shown().first().title, S("ZAV::Info"));
        EXPECT_EQ(s->result(), QDialog::Accepted);
    }
    responder.clear();
    auto s = open(-9, 0);
    for (int i = 0; i < 2; ++i) {
        // Filled again each time, since a save clears the figures.
        fill(*s);
        ASSERT_TRUE(s->save()) << responder.texts().join(u'|').toStdString();
    }
    // The five from before and two more, with no message and the window still open: 0 sets no
    // limit.
    EXPECT_EQ(lines(), 7);
    EXPECT_TRUE(responder.shown().isEmpty());
    EXPECT_NE(s->result(), QDialog::Accepted);
}

TEST_F(ProcLineTest, RefusedGreyRateLosesNothing)
{
    ok("INSERT INTO tslsl (euid, uid, id_mbook, id_mprd, id_mstcat, pcs, amt) VALUES (800, 300, 8, 20, 3, 1, 50)");
    host.calcs = 0;
    // Run once by hand so that the header holds real totals to compare with after the refused
    // save.
    ASSERT_TRUE(host.cmdcalc());
    const QString before = value(S("SELECT CONCAT_WS(' ', amt, netamt) FROM tslsh WHERE uid = 300"));
    // Fires only on an update that changes grate. The new line's insert gets through and the save
    // fails at a later step, which is the case where a row could be left behind.
    ok("CREATE TRIGGER refuse_grate BEFORE UPDATE ON tslsl FOR EACH ROW "
       "IF NEW.grate <> OLD.grate THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'grey rates are closed'; END IF");
    auto s = open();
    fill(*s);
    EXPECT_FALSE(s->save());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(responder.shown().first().text.contains(S("grey rates are closed"))) << responder.shown().first().text.toStdString();
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(value(S("SELECT CONCAT_WS(' ', amt, netamt) FROM tslsh WHERE uid = 300")), before);
    // The window keeps what was typed.
    EXPECT_EQ(s->number(S("pcs")), Decimal(10));
    EXPECT_EQ(s->number(S("grate")), D("12.5"));
    // Still marked as a new line, so another try inserts it and does not look for a row that was
    // rolled back.
    EXPECT_EQ(s->euid(), -9);
}

TEST_F(ProcLineTest, Screenshot)
{
    const QString shot = qEnvironmentVariable("ZAV_SCREENSHOT");
    // Runs only on request: without a target path it is skipped before any window is opened.
    if (shot.isEmpty()) GTEST_SKIP() << "ZAV_SCREENSHOT not set";
    auto s = open();
    fill(*s);
    s->show();
    s->box(S("pcs"))->setFocus();
    // Keeps the event loop running so the window is painted before it is captured.
    QTest::qWait(800);
    // On a real display the whole screen, the window manager's frame included.
    if (QGuiApplication::platformName() == u"xcb") QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    else s->grab().save(shot);
}
