// The cash and bank voucher entry on the real server, driven through its leave rules and its
// Save, as the book list opens it.
#include "accbilldue.h"
#include "accbkslc.h"
#include "accshow.h"
#include "accscreens.h"
#include "accshots.h"
#include "accshowadd.h"
#include "billdue.h"
#include "clist.h"
#include "csetup.h"
#include "dispatch.h"
#include "drilldown.h"
#include "handover.h"
#include "modal.h"
#include "screens.h"
#include "dropdownlst.h"
#include "flc.h"
#include "lookups.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "testdb.h"
#include <algorithm>
#include "txt.h"
#include "users.h"
#include "voucherhosts.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }
using zavtest::whenModal;

// The book list as the entry sees it.
class BookList : public QObject, public CashBookHost {
public:
    void voucherSaved(qint64 uid) override { saved << uid; }
    QList<qint64> saved;
};

void picture(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->resize(1180, 620);
    w->show();
    QTest::qWait(400);
    w->grab().save(dir + u'/' + Q(name) + Q(".png"));
}

} // namespace

class CashEntry : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mas", "mbook", "mstcat", "tcbl", "zlgr", "olgr", "tmas", "tchqbk", "mbrnch", "magt", "mnar"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mas (id, name, add1, city, id_mbook, bank, inactive, con_prsn) VALUES "
           "(1,'ANAND TEXTILES','RING ROAD','SURAT',0,'HDFC',0,'RAJU'),(2,'BHARAT SUPPLY','','MUMBAI',0,'',0,''),"
           "(14,'SGST AC',0,0,0,'',0,''),(15,'CGST AC','','',0,'',0,''),(16,'IGST AC','','',0,'',0,''),"
           "(101,'HDFC BANK','','',1,'',0,''),(102,'CASH','','',2,'',0,''),(103,'SBI BANK','','',3,'',0,'')");
        ok("INSERT INTO mbook (id, name, type, id_mas, booklock, gstin) VALUES (1,'HDFC BANK','B',101,'','24AAACA1234A1Z5'),"
           "(2,'CASH BOOK','C',102,'',''),(3,'SBI BANK','B',103,'','')");
        ok("INSERT INTO mstcat (id, name, strate, ftype, id_massgst, id_mascgst, id_masigst) VALUES (1,'GST 5',5,'A',14,15,16),(2,'GST 18',18,'A',14,15,16)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')");
        for (const char* n : {"FIFO", "OSDATEEFF", "DISCINCBJ", "PAYDIS_CBJ", "OSMULTIACS", "CBKNEGLOCK", "DVNCONTYN", "ISLSTWDATE", "CBKNARREF"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("cgstin"), SettingValue::text(Q("24AAACA1234A1Z5")));
        ctx().busstype = 1;
        ctx().cmpsoftmode = 1;
        ctx().branchcode = Q("1");
        ctx().authusercode = Q("U1");
        // A working year that holds both the vouchers' dates of 2024 and today, as the save
        // checks the voucher's date against it.
        ctx().dtbegfyr = QDate(std::min(2024, QDate::currentDate().year() - 1), 4, 1);
        ctx().dtendfyr = QDate(QDate::currentDate().year() + 1, 3, 31);
    }
    std::unique_ptr<accshowadd> open(qint64 book, bool receipt, bool add = true, qint64 uid = -99)
    {
        CashVoucherOpen o;
        o.bk21 = book;
        o.payrec21 = receipt;
        o.addmode21 = add;
        o.unq21 = uid;
        o.opener = &list;
        return std::make_unique<accshowadd>(o);
    }
    QString text(const char* sql) { return db()->scalar(Q(sql)).toString(); }
    static QString money(txt* t) { return t->value().value<Decimal>().toString(2); }
    BookList list;
};

TEST_F(CashEntry, CaptionsAndColoursTellReceiptFromPayment)
{
    auto r = open(1, true);
    EXPECT_EQ(r->heading->text(), Q("RECEIPT VOUCHER ADDITION in book (HDFC BANK)"));
    EXPECT_EQ(r->palette().color(QPalette::Window), QColor(220, 230, 231));
    EXPECT_EQ(r->captionText(Q("vn")), Q("Chq./DD No."));
    EXPECT_FALSE(r->isShown(Q("gst")));
    EXPECT_TRUE(r->idf1().startsWith(Q("TMP")));
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, vn) VALUES (50, 50, 2, 1, '20240510', 1, -300, 4)");
    auto p = open(2, false, false, 50);
    EXPECT_EQ(p->heading->text(), Q("PAYMENT VOUCHER MODIFICATION in book (CASH BOOK)"));
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(249, 227, 219));
    EXPECT_EQ(p->captionText(Q("vn")), Q("Voucher No."));
    EXPECT_EQ(money(p->amtBox), Q("300.00"));
    EXPECT_TRUE(p->isShown(Q("gst")));
    EXPECT_TRUE(p->isShown(Q("payRecSel")));
}

TEST_F(CashEntry, GstFieldsFollowEachOther)
{
    auto s = open(1, false);
    s->gstBox->setValue(QVariant::fromValue(Decimal(180)));
    s->gstChanged();
    EXPECT_TRUE(s->isShown(Q("sgst")));
    EXPECT_EQ(s->gstinBox->text(), Q("24AAACA1234A1Z5"));   // the book's
    s->sgstBox->setValue(QVariant::fromValue(Decimal(90)));
    s->sgstLeft();
    EXPECT_EQ(money(s->cgstBox) + u' ' + money(s->igstBox) + u' ' + money(s->gstBox), Q("90.00 0.00 180.00"));
    s->igstBox->setValue(QVariant::fromValue(Decimal(180)));
    s->igstLeft();
    EXPECT_EQ(money(s->sgstBox) + u' ' + money(s->cgstBox) + u' ' + money(s->gstBox), Q("0.00 0.00 180.00"));
    s->gstinBox->setText(Q("27AAACA1234A1Z1"));
    s->gstinLeft();
    EXPECT_EQ(money(s->sgstBox) + u' ' + money(s->cgstBox) + u' ' + money(s->igstBox), Q("0.00 0.00 180.00"));
    EXPECT_EQ(lookupId(s->gstTypeList), 2);   // the 18 per cent type
    s->gstinBox->setText(Q("24AAACA1234A1Z5"));
    s->gstinLeft();
    EXPECT_EQ(money(s->sgstBox) + u' ' + money(s->cgstBox) + u' ' + money(s->igstBox), Q("90.00 90.00 0.00"));
    s->gstBox->setValue(QVariant::fromValue(Decimal()));
    s->gstChanged();
    EXPECT_FALSE(s->isShown(Q("sgst")));
    EXPECT_TRUE(s->gstinBox->text().isEmpty());
}

// Every lookup of the voucher, typed into as a clerk does: the box keeps what was typed, the
// list stands on the first row that begins with it, Enter picks the row the list stands on (a
// beginning of two rows, "RAJ", first shows them: "DEMO B" never takes DEMO BANK in silence).
TEST_F(CashEntry, TypingIntoTheLookupsNarrowsByWhatWasTyped)
{
    ok("INSERT INTO mas (id, name, city, id_mbook, inactive, outvw) VALUES (201,'OUTPUT CGST','',0,0,0),"
       "(202,'OUTPUT SGST','',0,0,0),(203,'RAJ FABRICS','SURAT',0,0,1),(204,'RAJ TEXTILES','VAPI',0,0,0)");
    ok("INSERT INTO mnar (id, name) VALUES (1, 'BEING CASH PAID'), (2, 'BEING CHEQUE RECEIVED')");
    ok("INSERT INTO magt (id, name, shrtnm) VALUES (1, 'RAMESH', 'RM'), (2, 'SURESH', 'SR')");
    auto s = open(2, false);
    s->show();
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    const struct {
        const char* what;
        dropdownlst* list;
        const char* keys;
        const char* shown;        // the box after the typing
        const char* standsOn;     // the row the list stands on
        int downs;                // arrow keys before Enter
        const char* picked;
    } cases[] = {
        {"account", s->accountList, "OUTPUT S", "OUTPUT S", "OUTPUT SGST", 0, "OUTPUT SGST"},
        {"account, lower case", s->accountList, "raj", "RAJ", "RAJ FABRICS", 0, "RAJ FABRICS"},
        {"account, the next RAJ", s->accountList, "RAJ", "RAJ", "RAJ FABRICS", 1, "RAJ TEXTILES"},
        {"discount account", s->discacList, "output c", "OUTPUT C", "OUTPUT CGST", 0, "OUTPUT CGST"},
        {"TDS account", s->tdsacList, "RAJ T", "RAJ T", "RAJ TEXTILES", 0, "RAJ TEXTILES"},
        {"narration", s->narList, "being ch", "BEING CH", "BEING CHEQUE RECEIVED", 0, "BEING CHEQUE RECEIVED"},
        {"agent", s->agentList, "sur", "SUR", "SURESH", 0, "SURESH"},
        {"GST type", s->gstTypeList, "GST 1", "GST 1", "GST 18", 0, "GST 18"},
    };
    for (const auto& c : cases) {
        // Shown and enabled whatever the settings say: the typing is under test here.
        c.list->setVisible(true);
        c.list->setEnabled(true);
        c.list->text1()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(c.list->isOpen()) << c.what;
        QTest::keyClicks(c.list->text1(), QLatin1String(c.keys));
        EXPECT_EQ(c.list->text1()->text(), QLatin1String(c.shown)) << c.what;
        EXPECT_EQ(lookupRowValue(c.list, Q("name")).toString().trimmed(), QLatin1String(c.standsOn)) << c.what;
        QWidget* keys = c.list->text1();
        for (int i = 0; i < c.downs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            keys = QApplication::focusWidget();
        }
        QTest::keyClick(keys, Qt::Key_Return);
        // What was typed begins more than one row, and none was picked yet: the rows are shown
        // to pick from, and the next Enter takes the one the list stands on.
        if (keys == c.list->text1() && QString::fromLatin1(c.keys).compare(Q("raj"), Qt::CaseInsensitive) == 0) {
            EXPECT_TRUE(c.list->isOpen()) << c.what;
            EXPECT_TRUE(c.list->List1()->hasFocus()) << c.what;
            QTest::keyClick(c.list->List1(), Qt::Key_Return);
        }
        EXPECT_FALSE(c.list->isOpen()) << c.what;
        EXPECT_EQ(lookupValue(c.list, Q("name")).toString().trimmed(), QLatin1String(c.picked)) << c.what;
        EXPECT_EQ(c.list->text1()->text().trimmed(), QLatin1String(c.picked)) << c.what;
    }
    // Nothing was said along the way but the date's own notice (leaving the date on a Sunday).
    QStringList said = responder.texts();
    said.removeAll(Q("Today is Sunday"));
    EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join(u'|'));
}

TEST_F(CashEntry, ContraAccountChequeBookAndBalance)
{
    auto s = open(2, true);
    s->accountList->setSeleval(101);
    s->accountLeft();
    EXPECT_TRUE(s->contra());
    EXPECT_FALSE(s->contraFlash->isHidden());
    EXPECT_EQ(s->contraFlash->curstatred()->text(), Q("Contra Entry"));
    EXPECT_FALSE(s->discBox->isEnabled());
    EXPECT_FALSE(s->tdsBox->isEnabled());
    s->accountList->setSeleval(1);
    s->accountLeft();
    EXPECT_FALSE(s->contra());
    EXPECT_TRUE(s->contraFlash->isHidden());
    EXPECT_TRUE(s->discBox->isEnabled());

    ok("INSERT INTO tmas (id, id_mbrnch, opbal) VALUES (1, 1, 200)");
    ok("INSERT INTO zlgr (id_mas, id_mbrnch, date, amt) VALUES (1, 1, '20000101', 1034.50)");
    s->accountLeft();
    EXPECT_EQ(s->balanceLabel->text(), Q("     1234.50 CR"));

    auto b = open(1, false);
    ok("INSERT INTO tchqbk (uid, id_mbook, chqno, dateisu, amt, iscancel, id_mas, inactive) VALUES "
       "(5,1,517,'20240502',1500,0,2,0),(6,1,518,'20240503',10,1,2,0)");
    b->chqrefBox->setText(Q("517"));
    b->numberLeft();
    EXPECT_EQ(b->voucher().chqbk, 5);
    EXPECT_EQ(b->infoLabel->text(), Q("Chq. Issued on:02/05/24 of 1500.00 to :BHARAT SUPPLY,MUMBAI"));
    EXPECT_TRUE(responder.shown().isEmpty());
    b->vnBox->setValue(QVariant::fromValue(Decimal(518)));
    b->numberLeft();
    EXPECT_EQ(b->voucher().chqbk, 6);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown().at(0).text, Q("This Cheque is Already Canceled in Cheque Book Management"));
    EXPECT_EQ(responder.shown().at(0).title, Q("ZAV:ERror"));
}

TEST_F(CashEntry, NextVoucherNumbersAfterASave)
{
    auto s = open(2, true);
    // The book's first receipt is proposed as 1.
    EXPECT_EQ(money(s->vnBox), Q("1.00"));
    s->accountList->setSeleval(1);
    s->accountLeft();
    s->vnBox->setValue(QVariant::fromValue(Decimal(25)));
    s->amtBox->setValue(QVariant::fromValue(Decimal(500)));
    s->amountLeft();
    // The account's remembered bank leads the narration, as in a bank book.
    EXPECT_EQ(s->desBox[0]->text(), Q("HDFC Rec.25 "));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(money(s->vnBox), Q("26.00"));
    ASSERT_EQ(list.saved.size(), 1);
    EXPECT_EQ(text("SELECT CONCAT(vn, ':', dvn, ':', amt) FROM tcbl"), Q("25:1:500.00"));
    EXPECT_EQ(money(s->dvnBox), Q("2.00"));
    EXPECT_TRUE(s->voucher().isNew());
    // A screen opened afresh counts on from the book's last receipt.
    EXPECT_EQ(money(open(2, true)->vnBox), Q("26.00"));

    auto p = open(2, false);
    EXPECT_EQ(money(p->vnBox), Q("0.00"));
    p->accountList->setSeleval(1);
    p->accountLeft();
    p->vnBox->setValue(QVariant::fromValue(Decimal(7)));
    p->amtBox->setValue(QVariant::fromValue(Decimal(100)));
    ASSERT_TRUE(p->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(money(p->vnBox), Q("0.00"));
}

// Typed from the keys: the amount and the allowances take no minus sign and at most ten digits
// before the point (the GST six, as its column), so a receipt is never stored as a payment and
// the server never refuses the row as too wide.
TEST_F(CashEntry, AmountsAreTypedPositiveAndFitTheirColumns)
{
    auto s = open(2, true);
    s->show();
    QApplication::processEvents();
    s->accountList->setSeleval(1);
    s->accountLeft();
    const auto typeInto = [](txt* box, const char* keys) {
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(keys));
        return box->text();
    };
    EXPECT_EQ(typeInto(s->amtBox, "12345678901"), Q("1234567890"));
    EXPECT_EQ(typeInto(s->amtBox, "1234567890.125"), Q("1234567890.12"));
    for (txt* box : {s->discBox, s->intrBox, s->commiBox, s->schemeBox, s->tdsBox}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(typeInto(box, "-5"), Q("5"));
        EXPECT_EQ(typeInto(box, "98765432109"), Q("9876543210"));
        box->setValue(QVariant::fromValue(Decimal()));
    }
    EXPECT_EQ(typeInto(s->amtBox, "-500"), Q("500"));
    s->vnBox->setValue(QVariant::fromValue(Decimal(3)));
    s->vnBox->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT(amt, ':', cd) FROM tcbl WHERE id_mbook = 2"), Q("500.00:C"));

    // The GST of a payment.
    auto p = open(1, false);
    p->show();
    QApplication::processEvents();
    EXPECT_EQ(typeInto(p->gstBox, "-1234567"), Q("123456"));
}

// The save's own date rules refuse on the screen too, and the date takes the focus.
TEST_F(CashEntry, ADateOutsideTheYearOrNoneIsRefusedAtTheDate)
{
    auto s = open(2, true);
    s->show();
    QApplication::processEvents();
    s->accountList->setSeleval(1);
    s->accountLeft();
    s->amtBox->setValue(QVariant::fromValue(Decimal(500)));
    const QString outside = QStringLiteral("Date is out of Financial year ") + ctx().dtbegfyr.toString(Q("dd/MM/yyyy")) + Q(" To ") +
                            ctx().dtendfyr.toString(Q("dd/MM/yyyy"));
    const std::pair<QDate, QString> cases[] = {{ctx().dtbegfyr.addDays(-1), outside}, {ctx().dtendfyr.addDays(1), outside},
                                               {QDate(), Q("Invalid Date")}};
    for (const auto& [date, said] : cases) {
        SCOPED_TRACE(said.toStdString());
        // Left with a sound date, then changed under the box's own leave rule.
        s->dateBox->setValue(ctx().dtbegfyr);
        s->amtBox->setFocus();
        QApplication::processEvents();
        responder.clear();
        s->dateBox->setValue(date);
        EXPECT_FALSE(s->save());
        EXPECT_EQ(responder.texts(), QStringList{said});
        QApplication::processEvents();
        EXPECT_TRUE(s->dateBox->hasFocus());
    }
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    s->dateBox->setValue(ctx().dtbegfyr);
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT date FROM tcbl"), ctx().dtbegfyr.toString(Q("yyyyMMdd")));
}

TEST_F(CashEntry, LastWorkingDateIsTheBranchsLastPaymentOfItsKind)
{
    setSetting(Q("ISLSTWDATE"), SettingValue::yesNo(true));
    const int y = ctx().dtbegfyr.year();
    ok(QStringLiteral("INSERT INTO tcbl (id_mbook, id_mbrnch, date, id_mas, amt) VALUES (2,1,'%1',1,-10),(2,1,'%2',1,50),(2,2,'%3',1,-5)")
           .arg(QString::number(y) + Q("0601"), QString::number(y) + Q("0701"), QString::number(y) + Q("0801")));
    auto p = open(2, false);
    EXPECT_EQ(p->dateBox->value().toDate(), QDate(y, 6, 1));
    auto r = open(2, true);
    EXPECT_EQ(r->dateBox->value().toDate(), QDate(y, 7, 1));
}

TEST_F(CashEntry, AnEditSavesUnderItsOwnUidAndCloses)
{
    ok("INSERT INTO tcbl (uid, uid_parent, id_mbook, id_mbrnch, date, id_mas, amt, cd, vn, id_uadd, uaddtime) VALUES "
       "(60, 60, 1, 1, '20240510', 1, 700, 'C', 9, 'U0', '1700000000')");
    auto s = open(1, true, false, 60);
    EXPECT_EQ(lookupId(s->accountList), 1);
    s->amtBox->setValue(QVariant::fromValue(Decimal(750)));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT_WS(':', uid, uid_parent, amt, id_uadd, id_uedit) FROM tcbl"), Q("60:60:750.00:U0:U1"));
    EXPECT_EQ(text("SELECT CONCAT(COUNT(*), ':', SUM(amt)) FROM zlgr WHERE uid=60"), Q("1:750.00"));
    EXPECT_EQ(list.saved, QList<qint64>{60});
}

TEST_F(CashEntry, PictureOfAGstPayment)
{
    auto s = open(1, false);
    s->accountList->setSeleval(2);
    s->accountLeft();
    s->vnBox->setValue(QVariant::fromValue(Decimal(517)));
    s->amtBox->setValue(QVariant::fromValue(Decimal(1180)));
    s->gstBox->setValue(QVariant::fromValue(Decimal(180)));
    s->gstChanged();
    s->gstinLeft();
    s->hsnBox->setText(Q("9971"));
    s->desBox[0]->setText(Q("BANK CHARGES"));
    EXPECT_EQ(money(s->sgstBox), Q("90.00"));
    picture(s.get(), "accshowadd-gst-payment");
}

// A new receipt on a fresh desktop stands on no account, and its save asks for one; once an
// account was accepted here, the next new receipt starts on it.
TEST_F(CashEntry, ANewReceiptStartsOnTheAccountLastAcceptedElseEmptyAndAsked)
{
    QTemporaryDir store;
    csetupClose();
    ASSERT_TRUE(objfilegen(store.filePath(Q("CSETUP.DBF"))));
    auto s = open(2, true);
    s->show();
    s->activateWindow();
    QApplication::processEvents();
    for (dropdownlst* d : {s->accountList, s->agentList, s->narList, s->tdsacList, s->discacList})
        EXPECT_TRUE(d->text1()->text().isEmpty()) << qPrintable(d->objectName());
    EXPECT_EQ(lookupId(s->accountList), 0);
    picture(s.get(), "accshowadd-fresh-receipt");
    s->amtBox->setValue(QVariant::fromValue(Decimal(500)));
    responder.clear();
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(Q("Error in A/c Name, Please Check")));
    EXPECT_EQ(text("SELECT COUNT(*) FROM tcbl"), Q("0"));
    // Accepted here: the next new receipt starts on it.
    s->accountList->setSeleval(1);
    s->accountList->text1()->setFocus(Qt::TabFocusReason);
    s->amtBox->setFocus(Qt::TabFocusReason);
    s.reset();
    auto next = open(2, true);
    next->show();
    QApplication::processEvents();
    EXPECT_EQ(lookupId(next->accountList), 1);
    EXPECT_EQ(next->accountList->text1()->text(), Q("ANAND TEXTILES"));
    next.reset();
    csetupClose();
}

// The bill-by-bill adjustment of the entry through the real bill-to-bill window.
class CashAdjustment : public CashEntry {
protected:
    void SetUp() override
    {
        CashEntry::SetUp();
        registerAccScreens();
        ok("UPDATE mas SET outvw=1 WHERE id=1");
        ok("INSERT INTO mas (id, name, id_mbook, inactive) VALUES (21,'DISCOUNT RECD',0,0)");
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock) VALUES (7,'JOURNAL','J','J01',0,'')");
        ok("DELETE FROM tjll");
        for (const char* n : {"B2BNARDESA", "ISBKDTDISC", "DISREMPOST", "DISCINB2BW", "BRELIKEXP"})
            setSetting(QLatin1String(n), SettingValue::yesNo(false));
        setSetting(Q("cddiscr"), SettingValue::account(21));
        setSetting(Q("OLDDPATH"), SettingValue::text(QString()));
        ok("INSERT INTO olgr (uid, id_mbook, id_mas, date, bn, bndt, amt, cd) VALUES "
           "(71, 11, 1, '20240220', '101', '20240220', -5000, 'D'), (72, 11, 1, '20240420', '102', '20240420', -10000, 'D')");
    }
    void TearDown() override
    {
        clearScreens();
        CashEntry::TearDown();
    }
    using CashEntry::text;
    QString text(const QString& sql) { return db()->scalar(sql).toString(); }
    // A new receipt of party 1 on `date` for `amount`, its account left.
    std::unique_ptr<accshowadd> receipt(const char* amount, const QDate& date = QDate(2024, 5, 10))
    {
        auto s = open(1, true);
        s->dateBox->setValue(date);
        s->accountList->setSeleval(1);
        s->accountLeft();
        s->amtBox->setValue(QVariant::fromValue(Decimal::fromString(Q(amount))));
        return s;
    }
    // The window adjusts `amount` with `discount` against bill `bn`.
    static void adjustInWindow(const char* bn, const char* amount, const char* discount)
    {
        whenModal<accbilldue>([bn, amount, discount](accbilldue* w) {
            int row = -1;
            for (int i = 0; i < w->rowCount(); ++i)
                if (acctest::cell(w->listBox(), i, 0) == Q(bn)) row = i;
            // A step that fails leaves the window with F10, so the test never waits on it.
            if (!w->chooseRow(row)) {
                ADD_FAILURE() << "no bill " << bn;
                return w->abortWindow();
            }
            w->editItem();
            w->amountBox()->setValue(QVariant::fromValue(Decimal::fromString(Q(amount))));
            w->sideBox()->setValue(Q("C"));
            w->discountBox()->setValue(QVariant::fromValue(Decimal::fromString(Q(discount))));
            if (!w->saveItem() || !w->exitWindow()) {
                ADD_FAILURE() << "not adjusted: " << qPrintable(w->differenceBox()->text());
                w->abortWindow();
            }
        });
    }
};

TEST_F(CashAdjustment, TheWindowsAllowancesFillTheVoucher)
{
    setSetting(Q("B2BNARDESA"), SettingValue::yesNo(true));
    auto s = receipt("9800");
    EXPECT_TRUE(s->adjustButton->isEnabled());
    EXPECT_FALSE(s->btnSave->isEnabled());
    adjustInWindow("102", "9800", "200");
    ASSERT_TRUE(s->adjustBillToBill()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(s->desBox[0]->text(), Q(" Bn:102 Dis:2.00%"));
    EXPECT_EQ(money(s->discBox), Q("200.00"));
    EXPECT_FALSE(s->discBox->isEnabled());
    EXPECT_TRUE(s->btnSave->isEnabled());
    // A changed amount must be adjusted again.
    s->amtBox->setValue(QVariant::fromValue(Decimal(9700)));
    EXPECT_FALSE(s->save());
    EXPECT_TRUE(responder.sawText(Q("Please Adjust Bill To Bill First")));
    s->amtBox->setValue(QVariant::fromValue(Decimal(9800)));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(text("SELECT CONCAT_WS(':', disc, desa) FROM tcbl"), Q("200.00:Bn:102 Dis:2.00%"));
    EXPECT_EQ(text("SELECT CONCAT_WS(':', bn, amt, disc, isnewadj) FROM olgr WHERE uid<>72 AND uid<>71"), Q("102:9800.00:200.00:0"));

    // An edit of the same account keeps its narration and appends the new discount text.
    const qint64 uid = list.saved.value(0);
    ok(QStringLiteral("UPDATE tcbl SET desa='BY CHQ 445', desb=' Bn:102 dis:2.00%' WHERE uid=%1").arg(uid));
    auto e = open(1, true, false, uid);
    e->amtBox->setValue(QVariant::fromValue(Decimal(9900)));
    adjustInWindow("102", "9900", "100");
    ASSERT_TRUE(e->adjustBillToBill()) << qPrintable(responder.texts().join(u'|'));
    EXPECT_EQ(e->desBox[0]->text(), Q("BY CHQ 445 Dis:1.00%"));
    EXPECT_EQ(e->desBox[1]->text(), Q("Bn:102 dis:2.00%"));
}

TEST_F(CashAdjustment, NewPartsOfADayAndTheRefusals)
{
    auto z = receipt("0");
    EXPECT_FALSE(z->adjustBillToBill());
    EXPECT_EQ(responder.texts(), QStringList{Q("Amount zero not acceptable")});
    for (const char* part : {"PART", "PART1", "PART2"}) {
        SCOPED_TRACE(part);
        auto s = receipt("250");
        ASSERT_TRUE(s->createNewPart());
        EXPECT_FALSE(s->adjustButton->isEnabled());
        EXPECT_TRUE(s->btnSave->isEnabled());
        ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
        EXPECT_EQ(text("SELECT CONCAT_WS(':', bn, amt, isnewadj) FROM olgr ORDER BY euid DESC LIMIT 1"), Q(part) + Q(":250.00:1"));
    }
    // A part the party already has on the day is never proposed again.
    ok("UPDATE olgr SET date='20240509' WHERE bn='PART1'");
    auto again = receipt("100");
    ASSERT_TRUE(again->createNewPart());
    EXPECT_EQ(rs(again->idf1())->valueAt(1, Q("bn")).toString().trimmed(), Q("PART3"));
    responder.clear();
    EXPECT_FALSE(again->createNewPart());
    EXPECT_EQ(responder.texts(), QStringList{Q("Amount Already Adjusted, Plz open Adjust Bill to Bill")});
}

TEST_F(CashAdjustment, OldBillAllowancesMoveIntoTheBackDatedJournal)
{
    setSetting(Q("ISBKDTDISC"), SettingValue::yesNo(true));
    auto s = receipt("4900");
    adjustInWindow("101", "4900", "100");
    responder.push(msg::Answer::Yes);
    ASSERT_TRUE(s->adjustBillToBill());
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().text, Q("Old Dated Bill found in receipt, Post in :31/03/2024"));
    EXPECT_EQ(responder.shown().last().title, Q("Zav:Alert"));
    EXPECT_EQ(money(s->discBox), Q("0.00"));
    ASSERT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
    const qint64 uid = list.saved.value(0);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(':', disc, uid_jrnl>0) FROM tcbl WHERE uid=%1").arg(uid)), Q("0.00:1"));
    EXPECT_EQ(text("SELECT GROUP_CONCAT(CONCAT_WS(':', date, id_mas, amt) ORDER BY euid) FROM tjll"), Q("20240331:1:100.00,20240331:21:-100.00"));
    // No: the allowances stay on the voucher.
    ok("DELETE FROM tjll");
    ok("DELETE FROM olgr WHERE uid NOT IN (71, 72)");
    auto n = receipt("4900");
    adjustInWindow("101", "4900", "100");
    responder.push(msg::Answer::No);
    ASSERT_TRUE(n->adjustBillToBill());
    EXPECT_EQ(money(n->discBox), Q("100.00"));
}

// A clerk's receipt by Enter alone: from the voucher number through the account, the amount and
// the boxes after it to the Save button, whatever boxes the settings show.
// A cash receipt and a bank payment are typed through by Enter alone, the check box of the TCS
// calculation included, up to Save (tests/forms/acc/screenshot-enter.sh: its picture).
TEST_F(CashEntry, EnterGoesFromTheVoucherNumberToSave)
{
    for (const auto& [book, receipt] : {std::pair{qint64(2), true}, std::pair{qint64(1), false}})
        for (bool search : {false, true}) {
            SCOPED_TRACE(search ? "with Search by INV No" : "without it");
            SCOPED_TRACE(receipt ? "cash receipt" : "bank payment");
            setSetting(Q("SRCHMASTCBL"), SettingValue::yesNo(search));
            auto s = open(book, receipt);
            s->resize(1180, 620);
            s->show();
            QApplication::setActiveWindow(s.get());
            s->vnBox->setFocus();
            QApplication::processEvents();
            QStringList path;
            bool accountRowsShown = false;
            for (int i = 0; i < 30 && QApplication::focusWidget() != s->btnSave; ++i) {
                QWidget* w = QApplication::focusWidget();
                ASSERT_NE(w, nullptr);
                path << w->objectName();
                // Arriving in the account by Enter shows its rows.
                if (w == s->accountList->text1()) accountRowsShown = s->accountList->List1()->isVisible();
                QTest::keyClick(w, Qt::Key_Return);
                QApplication::processEvents();
            }
            EXPECT_EQ(QApplication::focusWidget(), s->btnSave) << qPrintable(path.join(u','));
            EXPECT_TRUE(accountRowsShown) << qPrintable(path.join(u','));
            if (receipt) {
                EXPECT_TRUE(path.contains(Q("IGTRNINTCS")) || !s->tcsIgnoreBox->isVisible()) << qPrintable(path.join(u','));
            }
            if (receipt && !search) picture(s.get(), "accshowadd-enter-save");
        }
}

// The cash book of the agency business types, from the menu: Payment Receipt opens the book
// selection, the cash book its list, and a receipt against an agency bill saved through the
// list's entry posts balanced with its bill row; the ledger's drill opens the list on it.
class AgencyCashBook : public CashAdjustment {
protected:
    void SetUp() override
    {
        CashAdjustment::SetUp();
        for (const char* t : {"unames", "udata"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("INSERT INTO mbook (id, name, type, book, id_mas, booklock) VALUES (11,'AGENCY SALES','S','SLI',0,'')");
        ok("UPDATE mbook SET book='CBK' WHERE id=2");
        const UserSave u = addUser(ctx().compcn, Q("RAMESH"), Q("pw"), false);
        ASSERT_TRUE(u.ok) << qPrintable(u.error);
        ctx().usercd = ctx().authusercode = u.code;
        m_sup = ctx().utypesup;
        ctx().utypesup = 0;
        setSetting(Q("CBKALLTRNS"), SettingValue::yesNo(true));
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'cashbk', 1, 0)").arg(sqlq(u.code)));
    }
    void TearDown() override
    {
        handover().LedgerEditMode = false;
        ctx().busstype = 1;
        ctx().utypesup = m_sup;
        CashAdjustment::TearDown();
    }
    int m_sup = 0;
    // Payment Receipt > the cash book > Add > Receipts: 9,800 of party 1 adjusted against bill
    // 102 with 200 of discount; what the list showed after the save.
    QString receiptThroughTheMenu()
    {
        QString seen;
        whenModal<accbkslc>([this, &seen](accbkslc* select) {
            select->bookList()->setSeleval(2);
            whenModal<accshow>([this, &seen](accshow* list) {
                seen = list->windowTitle();
                whenModal<accemode>([this](accemode* mode) {
                    whenModal<accshowadd>([this](accshowadd* s) {
                        s->dateBox->setValue(QDate(2024, 5, 10));
                        s->accountList->setSeleval(1);
                        s->accountLeft();
                        s->amtBox->setValue(QVariant::fromValue(Decimal(9800)));
                        adjustInWindow("102", "9800", "200");
                        EXPECT_TRUE(s->adjustBillToBill()) << qPrintable(responder.texts().join(u'|'));
                        EXPECT_TRUE(s->save()) << qPrintable(responder.texts().join(u'|'));
                        s->closeEntry();
                    });
                    mode->receiptsButton->click();
                    mode->reject();
                });
                list->add();
                seen += QStringLiteral("|%1 rows").arg(list->rowCount());
                if (list->rowCount() > 0) seen += u'|' + amountOf(list->value(Q("amt"))).toString(2);
                list->reject();
            });
            select->cmdContinue();
            select->cmdExit();
        });
        menurun(Q("cashbk"));
        return seen;
    }
};

TEST_F(AgencyCashBook, AReceiptThroughTheMenuPostsWithItsBillRowAndTheLedgerOpensIt)
{
    for (int type : {7, 5}) {
        SCOPED_TRACE(type);
        ok("DELETE FROM tcbl");
        ok("DELETE FROM zlgr");
        ok("DELETE FROM olgr WHERE uid NOT IN (71, 72)");
        ctx().busstype = type;
        responder.clear();
        EXPECT_EQ(receiptThroughTheMenu(), Q("Payment Receipts|1 rows|9800.00"));
        EXPECT_FALSE(responder.sawText(kNotBuilt.arg(Q("forms\\acc\\agt_accshow")))) << qPrintable(responder.texts().join(u'|'));
        const qint64 uid = db()->scalar(Q("SELECT uid FROM tcbl WHERE id_mbook=2 AND amt=9800")).toLongLong();
        ASSERT_GT(uid, 0);
        // Balanced against the book's row (the party's receipt and discount, the discount
        // account's side), and the bill's row takes the amount and the discount.
        EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', id_mas, amt) ORDER BY euid) FROM zlgr WHERE uid=%1").arg(uid)),
                  Q("1:9800.00,1:200.00,21:-200.00"));
        EXPECT_EQ(text(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE uid=%1").arg(uid)),
                  text(QStringLiteral("SELECT CAST(amt AS CHAR) FROM tcbl WHERE uid=%1").arg(uid)));
        EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS(':', bn, id_mas, amt, disc) FROM olgr WHERE uid=%1").arg(uid)), Q("102:1:9800.00:200.00"));

        // The ledger's row opens the book's list on that voucher alone.
        QString opened;
        whenModal<accshow>([&opened](accshow* list) {
            opened = QStringLiteral("%1|%2|%3").arg(list->windowTitle(), QString::number(list->rowCount()),
                                                    list->value(Q("uid")).toString());
            list->reject();
        });
        EXPECT_EQ(drillDown(ledgerDrill(), uid, 2, Q("20240510")), DrillOutcome::Opened);
        EXPECT_EQ(opened, QStringLiteral("Payment Receipts|1|%1").arg(uid));
    }
    // Without the book's right the drill opens nothing.
    ok("DELETE FROM udata");
    responder.push(msg::Answer::No);
    const qint64 uid = db()->scalar(Q("SELECT uid FROM tcbl WHERE id_mbook=2")).toLongLong();
    zavtest::noModal(300);
    EXPECT_EQ(drillDown(ledgerDrill(), uid, 2, Q("20240510")), DrillOutcome::NoRights);
}
