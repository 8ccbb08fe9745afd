// "Meter Report Adjustment" on a real company-year database: what it offers and ticks, the
// figures after a tick, the save with its credit note, and the refusal without a credit-note book.
#include "testdb.h"

#include "clist.h"
#include "entrycontext.h"
#include "handover.h"
#include "invmtrrptadd.h"
#include "registry.h"
#include "screens.h"
#include "txt.h"

#include <QCheckBox>
#include <QAbstractItemModel>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class MeterAdjustmentScreen : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setEntryContext({});
        for (const char* t : {"mas", "mbook", "mstcat", "mprd", "tslsh", "tslsl", "tjgrpt", "tslshr", "twslh", "twslh2", "twsll", "zlgr", "olgr"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name, outvw) VALUES (10, 'PARTY A', 1), (2, 'RETURN AC', 0), (11, 'SALES', 0), (12, 'TAX', 0)");
        ok("INSERT INTO mbook (id, book, bktype, notpost) VALUES (1, 'SLI', 2, 0), (5, 'SCR', 0, 0)");
        ok("INSERT INTO mstcat (id, pursal, id_mass, id_mast, id_masr) VALUES (1, 'S', 11, 12, 2)");
        ok("INSERT INTO mprd (id, name, issaree, priceon) VALUES (1, 'POPLIN', 0, 'P')");
        ok("INSERT INTO tslsh (uid, bn, date, id_mas, id_mbook, id_mbrnch, uid_invuid) VALUES (1, 'B-5', '20240410', 10, 1, 1, 0), "
           "(2, 'B-6', '20240409', 10, 1, 1, 1), (3, 'B-7', '20240408', 10, 1, 1, 9), (4, 'B-8', '20240420', 10, 1, 1, 0)");
        ok("INSERT INTO tslsl (euid, uid, id_mprd, id_mas, id_mstcat, date, pcs, meter, uid_invuid) VALUES "
           "(1, 1, 1, 10, 1, '20240410', 90, 900, 0), (2, 2, 1, 10, 1, '20240409', 5, 50, 1), (3, 3, 1, 10, 1, '20240408', 1, 10, 9), "
           "(4, 4, 1, 10, 1, '20240420', 1, 10, 0)");
        ok("INSERT INTO tjgrpt (uid, rptno, date, id_mas, id_mprd, pcs, meter, rate, uid_invuid) VALUES "
           "(7, 1, '20240401', 10, 1, 10, 300, 12, 0), (8, 2, '20240402', 10, 1, 30, 700, 14, 0), (9, 3, '20240402', 10, 1, 3, 30, 12, 9)");
        setSetting(S("FIFO"), SettingValue::yesNo(false));
        handover().uid21 = 1;
        registerInvmtrrptadd();
    }
    std::unique_ptr<invmtrrptadd> open()
    {
        std::unique_ptr<QDialog> d = makeScreen(S("forms\\inv\\invmtrrptadd"));
        return std::unique_ptr<invmtrrptadd>(qobject_cast<invmtrrptadd*>(d.release()));
    }
    static QString value(invmtrrptadd& s, const char* box) { return s.box(box)->value().value<Decimal>().toString(2); }
};

TEST_F(MeterAdjustmentScreen, OffersTicksAndFigures)
{
    auto s = open();
    ASSERT_TRUE(s);
    // Free and own invoices up to the invoice's date, oldest first; another adjustment's and a
    // later one are not offered. The own one starts ticked.
    EXPECT_EQ(s->findChild<txt*>(S("txtbn"))->value().toString(), S("B-5"));
    EXPECT_EQ(s->findChild<txt*>(S("txtparty"))->value().toString(), S("PARTY A"));
    ASSERT_EQ(s->invoices()->list1()->model()->rowCount(), 2);
    ASSERT_EQ(s->reports()->list1()->model()->rowCount(), 2);
    EXPECT_EQ(s->figures().amount.toString(2), S("0.00"));
    s->box("txtsortagert")->setValue(QVariant::fromValue(Decimal(0)));
    s->box("txtrate")->setValue(QVariant::fromValue(Decimal(0)));
    s->toggleInvoice(1);   // B-5, 900 m: with B-6 950 m ticked
    s->toggleReport(0);
    s->toggleReport(1);    // 10 than at 12 and 30 at 14: 1000 m
    EXPECT_EQ(value(*s, "txtmeteri"), S("950.00"));
    EXPECT_EQ(value(*s, "txtmeterr"), S("1000.00"));
    EXPECT_EQ(value(*s, "txtavgrate"), S("13.50"));
    EXPECT_EQ(value(*s, "txttotthan"), S("40.00"));
    // Rate 0 takes the first listed report's: 50 m short at 12.
    EXPECT_EQ(value(*s, "txtnetmeter"), S("50.00"));
    EXPECT_EQ(value(*s, "txtamt"), S("600.00"));
    EXPECT_EQ(value(*s, "txtcrno"), S("1.00"));
    const QString shots = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        s->resize(1000, 620);
        s->show();
        s->grab().save(shots + S("/invmtrrptadd.png"));
    }
    ASSERT_TRUE(s->save());
    EXPECT_EQ(db()->scalar(S("SELECT CONCAT_WS('|', TRIM(bn), netamt, psno) FROM twslh")).toString(), S("1|600.00|B-5"));
    EXPECT_EQ(db()->scalar(S("SELECT COUNT(*) FROM tslsh WHERE uid_invuid = 1")).toInt(), 2);
    EXPECT_EQ(responder.shown().last().text, S("Process Completed"));
    // Opened again: the stored figures and the note's number; unticking both reports zeroes the
    // information boxes.
    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(value(*again, "txtamt"), S("600.00"));
    EXPECT_EQ(value(*again, "txtcrno"), S("1.00"));
    again->toggleReport(0);
    again->toggleReport(1);
    EXPECT_EQ(value(*again, "txttotthan"), S("0.00"));
    EXPECT_EQ(value(*again, "txtavgrate"), S("0.00"));
    // Yes to leaving without reports changes nothing.
    responder.push(msg::Answer::Yes);
    EXPECT_FALSE(again->save());
    EXPECT_EQ(db()->scalar(S("SELECT COUNT(*) FROM twslh")).toInt(), 1);
}

TEST_F(MeterAdjustmentScreen, NoCreditNoteBook)
{
    ok("DELETE FROM mbook WHERE book = 'SCR'");
    EXPECT_FALSE(open());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, S("No Credit Note book found in book master "));
    EXPECT_EQ(responder.shown().last().title, S("ZAV::Error"));
}

} // namespace
