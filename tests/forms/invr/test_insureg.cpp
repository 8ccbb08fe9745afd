// The insurance register (sales, grey purchase and the list without insurance), the L.R.
// register and the L.R. dispatch check, drawn from a real company-year database.
#include "clist.h"
#include "connection.h"
#include "daterange.h"
#include "registry.h"
#include "reportcells.h"
#include "rptinsuranceregister.h"
#include "rptlgregister.h"
#include "testdb.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Serial cells are compared as numbers through this, so a check pins the value and not how the
// cell writes it. Amounts go through n2 instead, because their checks are against two-decimal
// text.
Decimal num(const QString& cell) { return Decimal::fromString(cell); }

// Each test starts from the same two policies, three renewals and six sales invoices, adds what it
// needs, opens the register through screen() and reads the result back with rows() and balance().
// Nearly every expected figure follows from the rows inserted in SetUp, so changing an amount,
// date or policy number there moves the expectations of several tests, including those of
// LrReports below.
class InsuRegister : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder.ready());
        // The tables are emptied first because the tests count rows and add up totals; a row left
        // from the database would change both.
        for (const char* t : {"tinsur", "tinsul", "tslsh", "tslsl", "tpurh", "tpurl", "tprjh", "tprjl", "mas", "mtpt", "mprd", "mbook", "tgdil", "tgdih"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The working year is fixed to 2024-25 so that the policy's date, 01/05/2024, falls after
        // its first day. The expectations then start from the sum of 1000000 and serial 0, not
        // from the 400000 brought forward and last serial 9.
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = QStringLiteral("RAJ SILK MILLS");
        clearSettings();
        // Sum 10,00,000, brought forward 4,00,000, dated after the year's first day.
        ok("INSERT INTO tinsur (uid, policyno, company, `add`, date, amt, bal, lastsno, active) VALUES "
           "(1, 'POL-1', 'NEW INDIA', 'RING ROAD', '20240501', 1000000, 400000, 9, 1), (2, 'OLD-0', 'UNITED', '', '20230401', 5000, 0, 0, 0);"
           "INSERT INTO tinsul (euid, uid, rendate, amount) VALUES (1, 1, '20240601', 300000), (2, 1, '20240501', 999), (3, 1, '20240710', 70000);"
           "INSERT INTO mas (id, name, city) VALUES (1, 'ANIL SAREES', 'SURAT'); INSERT INTO mtpt (id, name) VALUES (1, 'VRL LOGISTICS');"
           "INSERT INTO mprd (id, name, minstk) VALUES (1, 'GREY 60', 2.5);"
           "INSERT INTO tslsh (uid, date, bn, grno, grdt, station, nobales, netamt, lstamt, policyn, id_mtpt, id_mas) VALUES "
           "(1, '20240515', '5', 'LR1', '2024-05-16', 'PUNE', 1, 100000, 10000, ' POL-1', 1, 1),"
           "(2, '20240601', '12', 'LR9', '2024-06-02', 'DELHI', 5, 200000, 20000, 'POL-1', 1, 1),"
           "(3, '20240610', '7', 'LR10', '2024-05-20', 'AGRA', 1, 50000, 5000, 'POL-1 ', 0, 99),"
           "(4, '20240612', '8', 'LR11', NULL, 'GOA', 2, 7000, 0, 'OLD-0', 1, 1),"
           "(5, '20240613', '9', '', NULL, '', 0, 3000, 0, '', 0, 1),"
           "(6, '20240614', '10', '', NULL, '', 0, 1000, 0, 'SEC-1', 0, 1);"
           "INSERT INTO tslsl (euid, uid, baleno, meter, id_mprd) VALUES (1, 1, '1', 4, 1),"
           "(2, 2, 'B5', 10, 1), (3, 2, 'B1', 10, 1), (4, 2, 'B3', 10, 1), (5, 2, 'B2', 10, 1), (6, 2, 'B4', 10, 1)");
    }
    void TearDown() override
    {
        // GREYINSVAL, SECPOLICYNO and CCITY are set by single tests and would change the figures
        // of the next one if they stayed.
        clearSettings();
        DbTest::TearDown();
    }
    // The default period, June 2024, leaves invoice 1 of 15/05 before it as an earlier declaration
    // and takes in the other five. Of the renewals, only the one of 01/06 falls inside it.
    std::unique_ptr<rptinsuranceregister> screen(QDate from = QDate(2024, 6, 1), QDate to = QDate(2024, 6, 30))
    {
        auto s = std::make_unique<rptinsuranceregister>();
        s->dateRange()->setRange(from, to);
        return s;
    }
    // The register's rows below "Sr No".
    static QVector<QStringList> rows(const rptinsuranceregister& s) { return body(s, QStringLiteral("Sr No")); }
    // The amount beside a balance label.
    static QString balance(const QVector<QStringList>& rows, const QString& label)
    {
        for (const QStringList& r : rows)
            if (r.value(1) == label) return n2(r.value(2));
        return QStringLiteral("(none)");
    }
    zavtest::ReportFolder folder;
};

} // namespace

TEST_F(InsuRegister, SalesRegisterByHand)
{
    // Invoices 2 and 3 are the ones that count: both carry POL-1 once the blanks around the stored
    // number are ignored. Invoices 4, 5 and 6 carry another policy number or none.
    auto s = screen();
    EXPECT_EQ(s->policyUid(), 1) << "the active policy is selected";
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = rows(*s);
    ASSERT_GE(r.size(), 11);
    // The serial carries on from the declarations before the period: invoice 1 took number 1, so
    // June starts at 2.
    EXPECT_EQ(num(r[0].value(0)), Decimal(2));
    EXPECT_EQ(r[0].mid(1, 8), (QStringList{"VRL LOGISTICS", "LR9", "02/06/24", "DELHI", "   5", "12", "01/06/2024", r[0].value(8)}));
    EXPECT_EQ(n2(r[0].value(8)), QStringLiteral("200000.00"));
    EXPECT_EQ(num(r[1].value(0)), Decimal(3));
    EXPECT_EQ(r[1].value(1), QString()) << "a missing transporter prints empty";
    EXPECT_EQ(n2(r[1].value(8)), QStringLiteral("50000.00"));
    EXPECT_EQ(r[2].value(1), QStringLiteral("Total"));
    // Bales 5 + 1 and amounts 200000 + 50000; the total row covers the period only, without
    // invoice 1.
    EXPECT_EQ(n2(r[2].value(5)), QStringLiteral("6.00"));
    EXPECT_EQ(n2(r[2].value(8)), QStringLiteral("250000.00"));
    // The sum of 1000000 less invoice 1's 100000. The renewal of 999 is dated on the policy's own
    // day and is not added, otherwise this would read 900999.
    EXPECT_EQ(balance(r, "Prev. Balance "), QStringLiteral("900000.00"));
    // Only the renewal of 01/06 is in here; the 70000 of 10/07 comes after the period.
    EXPECT_EQ(balance(r, "Insu.Renewal (+) "), QStringLiteral("300000.00"));
    EXPECT_EQ(balance(r, "Decl. Balance (-) "), QStringLiteral("250000.00"));
    // 900000 + 300000 - 250000, the three balance rows above taken together.
    EXPECT_EQ(balance(r, "Balance C/F "), QStringLiteral("950000.00"));
    EXPECT_EQ(r.last().value(3), QStringLiteral("RAJ SILK MILLS"));
    EXPECT_EQ(s->report().hdng, QStringLiteral("Insurance Sheet : Policy No. POL-1  Dated :01/05/2024"));
    EXPECT_EQ(s->report().hdng1, QStringLiteral("NEW INDIA, RING ROAD"));
    EXPECT_EQ(s->report().hdng2, QStringLiteral("FROM :01/06/2024 Upto 30/06/2024"));
    EXPECT_EQ(s->report().titleRows(), 8);
    EXPECT_EQ(s->report().pgorient, QStringLiteral("Portrait"));

    // Bale numbers: the five-line invoice prints three rows, two, two and one.
    s->baleNos->setChecked(true);
    s->partyName->setChecked(true);
    ASSERT_TRUE(s->view());
    const QVector<QStringList> b = rows(*s);
    // With both boxes ticked the party takes column 5 and the bale numbers column 6, so the
    // columns after them move to the right compared with the first run.
    EXPECT_EQ(b[0].value(5), QStringLiteral("ANIL SAREES, SURAT"));
    // The lines were stored as B5, B1, B3, B2, B4, so this also shows that the bales are sorted
    // before they are split into pairs. A full pair keeps its trailing blanks.
    EXPECT_EQ(b[0].value(6), QStringLiteral("B1, B2   "));
    for (int i : {1, 2}) EXPECT_EQ(b[i].value(0) + b[i].value(1) + b[i].value(11), QString()) << "only the bale cell";
    EXPECT_EQ(b[1].value(6), QStringLiteral("B3, B4   "));
    EXPECT_EQ(b[2].value(6), QStringLiteral("B5"));
    // Invoice 3 has no lines in tslsl at all and still gets its own row, with the serial that
    // follows invoice 2 and not one raised by the extra bale rows.
    EXPECT_EQ(num(b[3].value(0)), Decimal(3));
    // Party 99 is not in mas, so only the separator between name and city is left.
    EXPECT_EQ(b[3].value(5), QStringLiteral(", ")) << "a missing party prints empty";

    // R 0: no renewal row.
    ok("DELETE FROM tinsul WHERE euid = 1");
    s->baleNos->setChecked(false);
    s->partyName->setChecked(false);
    ASSERT_TRUE(s->view());
    EXPECT_EQ(balance(rows(*s), "Insu.Renewal (+) "), QStringLiteral("(none)"));
    EXPECT_EQ(balance(rows(*s), "Balance C/F "), QStringLiteral("650000.00"));
}

TEST_F(InsuRegister, OptionsOfTheFigures)
{
    // One row per option: set is applied to a fresh screen before View, and the remaining fields
    // are the first serial and three balances expected. The renewal of 300000 is the same in each
    // case, so carried is opening + 300000 - declared.
    struct Case {
        const char* name;
        std::function<void(rptinsuranceregister&)> set;
        int firstSerial;
        const char* opening;
        const char* declared;
        const char* carried;
    };
    const Case cases[] = {
        {"manual opening", [](rptinsuranceregister& s) {
             // The typed opening and serial replace the computed ones: invoice 1 is no longer
             // deducted, and numbering goes on from 20. The carried balance is 500000 + 300000 -
             // 250000.
             s.manual->setChecked(true);
             s.openingBox->setValue(QVariant::fromValue(Decimal(500000)));
             s.serialBox->setValue(QVariant::fromValue(Decimal(20)));
         }, 21, "500000.00", "250000.00", "550000.00"},
        // Taxable: the period's invoices and the earlier one (after the cut-off) less tax.
        {"taxable", [](rptinsuranceregister& s) { s.taxable->setChecked(true); }, 2, "910000.00", "225000.00", "985000.00"},
        // Grey value: meters times the grey rate of the line's product, the earlier invoice too.
        {"grey value", [](rptinsuranceregister&) { setSetting(QStringLiteral("GREYINSVAL"), SettingValue::yesNo(true)); }, 2,
         "899990.00", "250125.00", "949865.00"},
        // By L.R. date the invoice of 10/06 with its L.R. of 20/05 is an earlier document.
        {"L.R. date wise", [](rptinsuranceregister& s) { s.dateWise->button(2)->click(); }, 3, "850000.00", "200000.00", "950000.00"},
    };
    for (const Case& c : cases) {
        // Clearing inside the loop keeps GREYINSVAL of one case from reaching the next.
        clearSettings();
        auto s = screen();
        c.set(*s);
        ASSERT_TRUE(s->view()) << c.name << responder.texts().join(u'|').toStdString();
        const QVector<QStringList> r = rows(*s);
        EXPECT_EQ(num(r[0].value(0)), Decimal(c.firstSerial)) << c.name;
        EXPECT_EQ(balance(r, "Prev. Balance "), QLatin1String(c.opening)) << c.name;
        EXPECT_EQ(balance(r, "Decl. Balance (-) "), QLatin1String(c.declared)) << c.name;
        EXPECT_EQ(balance(r, "Balance C/F "), QLatin1String(c.carried)) << c.name;
    }
}

TEST_F(InsuRegister, GreyPurchaseRegisterReadsBothTables)
{
    // The voucher in tprjh is two days older than the one in tpurh, so the expected order J1, G1
    // holds only if the two tables are merged by date and not listed one after the other.
    ok("INSERT INTO tpurh (uid, date, bn, grno, nobales, billamt, lstamt, policyn) VALUES (1, '20240605', '3', 'G1', 2, 40000, 4000, 'POL-1');"
       "INSERT INTO tprjh (uid, date, bn, grno, nobales, billamt, lstamt, policyn) VALUES (1, '20240603', '1', 'J1', 1, 30000, 3000, 'POL-1')");
    auto s = screen();
    s->greyPurchase->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    const QVector<QStringList> r = rows(*s);
    EXPECT_EQ(r[0].value(2), QStringLiteral("J1"));
    EXPECT_EQ(num(r[0].value(0)), Decimal(1)) << "the sum and serial 0: nothing declared before";
    EXPECT_EQ(r[1].value(2), QStringLiteral("G1"));
    // 1000000 + 300000 - 70000. The sales invoices, including the earlier one, are not deducted
    // from this balance.
    EXPECT_EQ(balance(r, "Balance C/F "), QStringLiteral("1230000.00"));
}

TEST_F(InsuRegister, NonInsuranceListShowsStoredPolicies)
{
    // Invoice 6 carries SEC-1 and drops out of the list through this setting. Invoice 4 stays
    // because its policy OLD-0 is stored as inactive, and invoice 5 because it has no policy;
    // together they give 7000 + 3000.
    setSetting(QStringLiteral("SECPOLICYNO"), SettingValue::text(QStringLiteral("SEC-1")));
    auto s = screen();
    s->nonInsurance->setChecked(true);
    ASSERT_TRUE(s->view()) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(s->report().hdng, QStringLiteral("Non Insurance Invoices List"));
    EXPECT_EQ(s->report().hdng2, QStringLiteral("."));
    const QVector<QStringList> r = rows(*s);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].value(6), QStringLiteral("12/06/2024"));
    EXPECT_EQ(r[0].value(8), QStringLiteral("OLD-0"));
    EXPECT_EQ(r[1].value(8), QString());
    EXPECT_EQ(r[2].value(1), QStringLiteral("Total"));
    EXPECT_EQ(n2(r[2].value(7)), QStringLiteral("10000.00"));
}

TEST_F(InsuRegister, RefusalsWriteNothing)
{
    // The start is one day before the policy's date. Sales, non-insurance and grey purchase must
    // all be refused with the same single message.
    for (int kind = 0; kind < 3; ++kind) {
        auto s = screen(QDate(2024, 4, 30));
        s->nonInsurance->setChecked(kind == 1);
        s->greyPurchase->setChecked(kind == 2);
        responder.clear();
        EXPECT_FALSE(s->view());
        ASSERT_EQ(responder.shown().size(), 1) << kind;
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Starting Date is less than Insurance Policy Date, Please Check"));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV::Error"));
    }
    // Renewals only.
    std::unique_ptr<rptinsuranceregister> s = screen(QDate(2024, 7, 1), QDate(2024, 7, 31));
    responder.clear();
    EXPECT_FALSE(s->view());
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("No Transaction !!"));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV"));
    // A refused query.
    ok("RENAME TABLE mtpt TO mtpt_away");
    s.reset();
    s = screen();
    responder.clear();
    EXPECT_FALSE(s->view());
    ok("RENAME TABLE mtpt_away TO mtpt");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Server Error"));
    // The folder is not cleared anywhere in this test, so this one check covers all the refusals
    // above.
    EXPECT_TRUE(folder.written().isEmpty());
}

// The register screen on a 1366 x 768 display, for tests/forms/invr/screenshot.sh.
TEST_F(InsuRegister, Picture)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    auto s = screen();
    s->show();
    s->activateWindow();
    // The wait keeps the event loop running so that the window can be shown and painted before the
    // screen is grabbed.
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/insuranceregister.png"));
}

// ---- L.R. register and dispatch check ----

class LrReports : public InsuRegister {
protected:
    void SetUp() override
    {
        // This has to run first: it empties mas, mbook and the voucher tables and clears the
        // settings, so anything stored before it would be lost.
        InsuRegister::SetUp();
        setSetting(QStringLiteral("CCITY"), SettingValue::text(QStringLiteral("SURAT")));
        // Each voucher tests one rule for June. Voucher 3 is left out through its book, PUR with
        // type 2; voucher 4 was received in July but has an L.R. of June; voucher 2 is the
        // reverse, received in June with an L.R. of 30/05.
        ok("INSERT INTO mbook (id, book, bktype) VALUES (1, 'PUR', 1), (2, 'PJR', 0), (3, 'PUR', 2), (4, 'SLI', 1), (5, 'SLI', 2);"
           "INSERT INTO mas (id, name) VALUES (2, 'BHARAT MILLS');"
           "INSERT INTO tpurh (uid, id_mbook, date, id_mas, id_mas2, id_mtpt, station, grno, grdt, nobales, weightpcs, tptfret, tptbill, tptbndt, tptpamt, tptpdt) VALUES "
           "(1, 1, '20240605', 1, 2, 1, 'BHIWANDI', 'L1', '2024-06-04', 3, 120.5, 800, 'T1', '1990-01-01', 500, '2024-06-20'),"
           "(2, 2, '20240606', 2, 9, 0, 'ICHAL', 'L2', '2024-05-30', 1, 0, 0, '', NULL, 0, NULL),"
           "(3, 3, '20240607', 1, 1, 1, 'X', 'L3', '2024-06-07', 1, 0, 0, '', NULL, 0, NULL),"
           "(4, 1, '20240701', 1, 1, 1, 'Y', 'L4', '2024-06-10', 1, 0, 0, '', NULL, 0, NULL);"
           // Voucher 1: six lines; a G.D. on its sixth line does not count, one on its second does.
           "INSERT INTO tpurl (euid, uid, baleno) VALUES (11, 1, 'A1'), (12, 1, 'A2'), (13, 1, 'A3'), (14, 1, 'A4'), (15, 1, 'A5'), (16, 1, 'A6'), (21, 2, 'P1');"
           "INSERT INTO tgdih (uid, slno) VALUES (1, 42), (2, 7), (3, 0);"
           "INSERT INTO tgdil (euid, uid, uid_recuid) VALUES (1, 2, 16), (2, 1, 12), (3, 3, 21)");
    }
    static QVector<QStringList> lrRows(const rptlgregister& s) { return body(s, QStringLiteral("Date")); }
};

TEST_F(LrReports, RegisterColumnsAndPaymentFilter)
{
    rptlgregister s;
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    QVector<QStringList> r = lrRows(s);
    ASSERT_EQ(r.size(), 3) << "two vouchers and the closing line";
    // The G.D. on the sixth line has the lower number, 7, and the lower euid, so a lookup over all
    // six lines could print 7 in place of 42. SURAT comes from the CCITY setting, not from the
    // voucher.
    EXPECT_EQ(r[0].mid(0, 10), (QStringList{"05/06/24", "ANIL SAREES", "BHARAT MILLS", "BHIWANDI", "SURAT", "A1", "   42", "VRL LOGISTICS", "L1", "04/06/24"}));
    EXPECT_EQ(n2(r[0].value(11)), QStringLiteral("120.50"));
    EXPECT_EQ(r[0].value(15), QStringLiteral("01/01/90")) << "the empty-date value shows";
    EXPECT_EQ(r[0].value(18), QStringLiteral("20/06/24"));
    // The second party is id 9, which mas does not have, so its cell is empty while the voucher
    // stays listed.
    EXPECT_EQ(r[1].mid(0, 7), (QStringList{"06/06/24", "BHARAT MILLS", "", "ICHAL", "SURAT", "P1", ""})) << "serial 0 leaves GD.No empty";
    EXPECT_EQ(r[1].value(12), QString()) << "zero freight is empty";
    EXPECT_EQ(r[1].value(15), QString()) << "a date never stored is empty";
    EXPECT_EQ(s.report().hdng, QStringLiteral("L.R. Register ( RECEIVED DATE )"));
    EXPECT_EQ(s.report().hdng1, QStringLiteral("From : 01/06/2024  Upto : 30/06/2024"));
    EXPECT_EQ(s.report().pgorient, QStringLiteral("Landscape"));

    // In typ, 1 goes by received date and 2 by L.R. date; in paid, 1 takes all, 2 the paid and 3
    // the unpaid. The last case swaps L2 for L4, because their two dates lie on opposite sides of
    // the month's limits.
    const struct {
        int typ, paid;
        QStringList grnos;
    } cases[] = {{1, 2, {"L1"}}, {1, 3, {"L2"}}, {2, 1, {"L1", "L4"}}};
    for (const auto& c : cases) {
        s.typ->button(c.typ)->click();
        s.optTyp2->button(c.paid)->click();
        ASSERT_TRUE(s.view());
        QStringList got;
        r = lrRows(s);
        // The loop stops one row early to leave out the closing line; column 8 holds the L.R.
        // number.
        for (int i = 0; i + 1 < r.size(); ++i) got << r[i].value(8);
        EXPECT_EQ(got, c.grnos) << c.typ << c.paid;
    }
    EXPECT_EQ(s.report().hdng, QStringLiteral("L.R. Register ( L.R.DATE WISE )"));

    s.typ->button(1)->click();
    s.dateRange()->setRange(QDate(2024, 8, 1), QDate(2024, 8, 31));
    responder.clear();
    EXPECT_FALSE(s.view());
    EXPECT_EQ(responder.texts(), QStringList{"No Transaction !! "});
}

TEST_F(LrReports, DispatchCheckBlocks)
{
    rptlrcheck s;
    s.dateRange()->setRange(QDate(2024, 6, 1), QDate(2024, 6, 30));
    responder.clear();
    // The base data gives the invoices no book, so June has invoices and the report still finds
    // none.
    EXPECT_FALSE(s.view()) << "no trading sales book's invoice yet";
    EXPECT_EQ(responder.texts(), QStringList{"No Transction !!"});

    // Invoices 2 and 3 move to the SLI book of type 1, and invoice 4 to the one of type 2, which
    // keeps it out although it is dated in June. The second B1 makes nine lines with eight
    // different bales.
    ok("UPDATE tslsh SET id_mbook = 4 WHERE uid IN (2, 3); UPDATE tslsh SET id_mbook = 5 WHERE uid = 4;"
       "INSERT INTO tslsl (euid, uid, baleno) VALUES (7, 2, 'B6'), (8, 2, 'B7'), (9, 2, 'B8'), (10, 2, 'B1')");
    ASSERT_TRUE(s.view()) << responder.texts().join(u'|').toStdString();
    QVector<QStringList> r = body(s, QStringLiteral("BALES"));
    // Each row's texts up to its last non-empty cell.
    for (QStringList& row : r)
        while (!row.isEmpty() && row.last().isEmpty()) row.removeLast();
    // Five rows for LR9 (date, L.R., two of bales, one blank) and four for LR10 (date, L.R., the
    // empty bale line, the closing line). No blank row follows the last invoice.
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0], (QStringList{"DATE : 01/06/2024", "", "GODOWN : DELHI"}));
    // The 5 is the invoice's stored number of bales, not a count of its lines.
    EXPECT_EQ(r[1], QStringList{"L.R. No : LR9 X 5"});
    EXPECT_EQ(r[2], (QStringList{"B1", "B2", "B3", "B4", "B5", "B6", "B7"})) << "eight distinct bales: seven and one";
    EXPECT_EQ(r[3], QStringList{"B8"});
    EXPECT_EQ(r[4], QStringList{});
    EXPECT_EQ(r[5].value(0), QStringLiteral("DATE : 10/06/2024"));
    EXPECT_EQ(r[6], QStringList{"L.R. No : LR10 X 1"});
    EXPECT_EQ(r[7], QStringList{}) << "no lines: one empty bale line";
    // With the empty cells cut off, a blank separator and an empty bale line look the same, so the
    // cell styles tell which row is which.
    EXPECT_EQ(cellStyle(s, s.report().lastaddrow - 1, 1), QStringLiteral("Str_Colh2-B")) << "the closing line";
    EXPECT_EQ(cellStyle(s, s.report().lastaddrow - 2, 1), QStringLiteral("Str_Cell1")) << "the last invoice's empty bale line";
    EXPECT_EQ(s.report().hdng, QStringLiteral("Bale Dispatch Detail of L.R."));
}
