// The form book screens and the bill feeding, driven on a real company-year database: the list's
// Edit and Delete by the highlighted row, the entry's checks and pre-fills, and the feeding of a
// number onto a purchase bill from the bill list.
#include "clist.h"
#include "formbookadd.h"
#include "forminv.h"
#include "forminvadd.h"
#include "formlist.h"
#include "formlistadd.h"
#include "dropdownlst.h"
#include "invrscreens.h"
#include "msg.h"
#include "resultset.h"
#include "screens.h"
#include "testdb.h"
#include "txt.h"
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegion>
#include <QTreeView>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The whole display with the window manager's frames, as a clerk sees the screen: the picture
// shows whether anything falls off the display as well as what the screen draws.
void displayShot(QWidget* w, const QString& dir, const char* name)
{
    w->show();
    w->raise();
    w->activateWindow();
    QTest::qWait(800);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(QLatin1String(name)));
    w->hide();
}

using Screens = std::vector<std::pair<std::unique_ptr<QWidget>, const char*>>;

class FormScreens : public DbTest {
protected:
    Screens filledScreens();
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mcform", "toprh", "toprl", "mas", "mbook", "mstcat", "msch"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A user with all rights on the form management; deletions without the delete window.
        ctx().usercd = QStringLiteral("000001");
        ctx().devmode = true;
        ok("delete from udata");
        ok("insert into udata (ucode, fcd, lv, und) values ('000001', 'formmgmt', 1, 0)");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().crdsch = QStringLiteral(",         3");
        ctx().debsch = QString();
        if (!hasScreen(QStringLiteral("forms\\invr\\forminvadd"))) registerInvReportScreens();
        msg::setResponder(&answers);
        handover().isVat47 = false;
    }
    void TearDown() override
    {
        msg::setResponder(nullptr);
        ctx().devmode = false;
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    static bool enabled(formlist& l, const char* name) { return l.findChild<QPushButton*>(QLatin1String(name))->isEnabled(); }
    msg::Responder answers;
};

} // namespace

TEST_F(FormScreens, ListEnablesEditAndDeleteByTheHighlightedRow)
{
    ok("insert into mas (id, name, city) values (9, 'ZETA TEXTILES', 'DELHI')");
    ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
       "(1, 'B1', '20240502', 'A1', 1, 9, 0, '20240601', 1), (2, 'B1', '20240502', 'B2', 0, 0, 0, '', 0),"
       "(3, 'V1', '20240502', 'A1', 1, 9, 1, '20240601', 1)");
    formlist c;
    EXPECT_EQ(c.windowTitle(), "C Form No. Listing");
    c.show();
    ASSERT_EQ(c.rowCount(), 2);
    ResultSet* r = c.rows();
    EXPECT_EQ(r->valueAt(1, "recdt").toString(), "02/05/2024");
    EXPECT_EQ(r->valueAt(1, "issdt").toString(), "01/06/2024");
    EXPECT_EQ(r->valueAt(1, "pname").toString(), "ZETA TEXTILES");
    EXPECT_EQ(r->valueAt(1, "rec").toString(), "Yes");
    EXPECT_EQ(r->valueAt(2, "rec").toString(), "No");
    // The first row shown is received: neither Edit (a C form) nor Delete, by button or key.
    EXPECT_FALSE(enabled(c, "cmddel"));
    EXPECT_FALSE(enabled(c, "cmdedit"));
    QApplication::setActiveWindow(&c);
    QTest::keyClick(&c, Qt::Key_F4);
    c.deleteEntry();
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(one("select count(*) from mcform"), "3");

    ASSERT_TRUE(c.chooseRow(1));
    EXPECT_TRUE(enabled(c, "cmddel"));
    EXPECT_TRUE(enabled(c, "cmdedit"));
    answers.push(msg::Answer::No);
    c.deleteEntry();
    EXPECT_EQ(one("select count(*) from mcform"), "3");
    answers.push(msg::Answer::Yes);
    c.deleteEntry();
    EXPECT_EQ(answers.texts(), QStringList({"Are you Sure to delete Form No B2", "Are you Sure to delete Form No B2"}));
    EXPECT_EQ(answers.shown().value(0).title, "Confirm");
    EXPECT_EQ(one("select count(*) from mcform where euid = 2"), "0");
    EXPECT_EQ(c.rowCount(), 1);

    // A received VAT 47 form stays editable, never deletable.
    handover().isVat47 = true;
    formlist v;
    EXPECT_EQ(v.windowTitle(), "VAT 47 Form No. Listing");
    v.show();
    ASSERT_EQ(v.rowCount(), 1);
    EXPECT_TRUE(enabled(v, "cmdedit"));
    EXPECT_FALSE(enabled(v, "cmddel"));
}

TEST_F(FormScreens, EntryChecksInOrderAndPrefillsFromTheLastBook)
{
    handover().addmode21 = true;
    handover().euid21 = 0;
    {
        formlistadd e;
        e.show();
        EXPECT_EQ(e.windowTitle(), "C Form No :: Add");
        EXPECT_FALSE(e.issued()->isEnabled());
        EXPECT_EQ(e.bookNo()->text(), "");
        EXPECT_FALSE(e.recDate()->value().toDate().isValid());
        EXPECT_FALSE(e.save());
        EXPECT_EQ(answers.texts().value(0), "Book No is blank, Pleaes Check.....");
        EXPECT_EQ(answers.shown().value(0).title, "ZAV::Error");
        EXPECT_EQ(e.focusWidget(), e.bookNo());
        e.bookNo()->setText("BK");
        EXPECT_FALSE(e.save());
        EXPECT_EQ(answers.texts().value(1), "Form No is blank, Pleaes Check.....");
        e.formNo()->setText(" 12 ");
        e.recDate()->setValue(QDate(2024, 5, 9));
        EXPECT_TRUE(e.save());
        // Ready for the next number of the book.
        EXPECT_EQ(e.formNo()->text(), "");
        EXPECT_EQ(e.bookNo()->text(), "BK");
        e.formNo()->setText("12");
        EXPECT_FALSE(e.save());
        EXPECT_EQ(answers.texts().value(2), "Form No already exist, Pleaes Check.....");
        EXPECT_EQ(e.focusWidget(), e.formNo());
    }
    EXPECT_EQ(one("select concat(bookno, '/', recdate, '/', formno, '/', issued, received) from mcform"), "BK/20240509/12/00");

    // VAT 47 12 beside C 12; "Issued" YES opens the party and wants one.
    ok("insert into msch (id, name, schtype) values (3, 'CREDITORS', 2)");
    ok("insert into mas (id, name, city, id_msch) values (9, 'ZETA TEXTILES', 'DELHI', 3)");
    ok("insert into mcform (bookno, recdate, formno, isform47) values ('V2', '20240601', '1', 1), ('V1', '20240601', '2', 1), ('V9', '20240501', '3', 1)");
    handover().isVat47 = true;
    answers.clear();
    formlistadd v;
    v.show();
    EXPECT_EQ(v.bookNo()->text(), "V2");
    EXPECT_EQ(v.recDate()->value().toDate(), QDate(2024, 6, 1));
    EXPECT_FALSE(v.party()->isEnabled());
    v.issued()->setCurrentIndex(0);
    EXPECT_TRUE(v.party()->isEnabled());
    EXPECT_TRUE(v.issueDate()->isEnabled());
    v.formNo()->setText("12");
    v.issueDate()->setValue(QDate(2024, 7, 1));
    v.party()->setSeleval(9);
    EXPECT_TRUE(v.save()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(one("select concat(issued, '/', id_mas, '/', issuedt) from mcform where isform47 = 1 and formno = '12'"), "1/9/20240701");
}

TEST_F(FormScreens, BookGenerationAsksAndReports)
{
    formbookadd g;
    EXPECT_EQ(g.windowTitle(), "Add Book for Form C");
    g.startNo()->setText("0007");
    EXPECT_FALSE(g.generate());
    EXPECT_EQ(answers.texts().value(0), "Invalid No.of Forms");
    g.count()->setText("3");
    answers.push(msg::Answer::No);
    EXPECT_FALSE(g.generate());
    EXPECT_EQ(answers.texts().value(1), "Sure to genetrate Form no");
    EXPECT_EQ(one("select count(*) from mcform"), "0");
    answers.push(msg::Answer::Yes);
    EXPECT_TRUE(g.generate());
    EXPECT_EQ(answers.texts().value(3), "Form Generated");
    EXPECT_EQ(answers.shown().value(3).title, "Info");
    EXPECT_EQ(one("select group_concat(formno order by formno) from mcform"), "0007,0008,0009");
}

TEST_F(FormScreens, FeedingListsOutOfStatePurchasesAndFeedsTheBill)
{
    ok("insert into msch (id, name, schtype) values (3, 'CREDITORS', 2)");
    ok("insert into mas (id, name, city, id_msch, outofstat) values (1, 'ZETA TEXTILES', 'DELHI', 3, 1), (2, 'LOCAL MILLS', 'SURAT', 3, 0)");
    ok("insert into mbook (id, name, book) values (1, 'PURCHASE', 'PUR'), (2, 'GODOWN', 'PTR')");
    ok("insert into mstcat (id, name) values (5, 'CST 2%'), (6, 'VAT 5%')");
    ok("insert into toprh (uid, id_mbook, id_mas, date, bn, bdate, billamt) values "
       "(1, 1, 1, '20240510', 'Z-1', '2024-05-09', 1000), (2, 2, 1, '20240510', 'Z-2', '2024-05-09', 10),"
       "(3, 1, 2, '20240510', 'L-1', '2024-05-09', 20), (4, 1, 1, '20240601', 'Z-3', '2024-05-30', 30)");
    ok("insert into toprl (euid, uid, id_mas, id_mstcat) values (1, 4, 1, 5), (2, 3, 2, 6)");
    forminv f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "C From No. Feeding");
    EXPECT_EQ(f.rowCount(), 2);

    f.taxWise()->setChecked(true);
    EXPECT_FALSE(f.showBills());
    EXPECT_EQ(answers.texts().value(0), "No Tax Category Selected, Please Select by Space Key");
    f.taxCats()->setSeleval(5);
    f.taxCats()->multiseleevt(false);
    EXPECT_TRUE(f.showBills());
    // Every bill of a party that ever bought the category, with or without such a line.
    EXPECT_EQ(f.rowCount(), 2);
    f.taxCats()->multiseleevt(false);
    f.taxCats()->setSeleval(6);
    f.taxCats()->multiseleevt(false);
    EXPECT_TRUE(f.showBills());
    EXPECT_EQ(f.rowCount(), 0);

    f.taxWise()->setChecked(false);
    ASSERT_TRUE(f.showBills());
    ASSERT_TRUE(f.chooseUid(4));
    // A new number, Yes (the default): an issued, received form and the bill's number and date.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<forminvadd*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "ZETA TEXTILES");
        EXPECT_EQ(d->issueDate()->value().toDate(), QDate(2024, 6, 1));
        d->formNo()->setText("12'A");
        d->save();
    });
    f.feed();
    EXPECT_EQ(answers.texts().value(1), "Form No 12'A not issued, Issue and save it");
    EXPECT_EQ(one("select concat(cform, '/', cformdt) from toprh where uid = 4"), "12'A/20240601");
    EXPECT_EQ(one("select concat(bookno, '/', issued, received, '/', id_mas, '/', issuedt) from mcform"), "1/11/1/20240601");
    EXPECT_EQ(f.currentUid(), 4);

    // No leaves the bill as it was; an empty number clears number and date.
    handover().uid21 = 1;
    handover().id_mas21 = 1;
    {
        forminvadd a;
        a.formNo()->setText("88");
        answers.push(msg::Answer::No);
        EXPECT_FALSE(a.save());
        EXPECT_EQ(one("select concat(cform, '/', cformdt) from toprh where uid = 1"), "/");
    }
    handover().uid21 = 4;
    forminvadd b;
    EXPECT_EQ(b.formNo()->text(), "12'A");
    b.formNo()->setText("");
    EXPECT_TRUE(b.save());
    EXPECT_EQ(one("select concat(cform, '/', cformdt) from toprh where uid = 4"), "/");
    EXPECT_EQ(one("select count(*) from mcform"), "1");
}

namespace {

// The five screens filled as a clerk leaves them, each with the name of its picture (an entry
// fills its fields when it is shown).
Screens FormScreens::filledScreens()
{
    ok("insert into msch (id, name, schtype) values (3, 'CREDITORS', 2)");
    ok("insert into mas (id, name, city, id_msch, outofstat) values (1, 'ZETA TEXTILES', 'DELHI', 3, 1), (2, 'OMKAR SILK MILLS', 'KOLKATA', 3, 1)");
    ok("insert into mbook (id, name, book) values (1, 'PURCHASE', 'PUR')");
    ok("insert into mstcat (id, name) values (5, 'CST 2%'), (6, 'VAT 5%')");
    ok("insert into mcform (euid, bookno, recdate, formno, issued, id_mas, isform47, issuedt, received) values "
         "(1, 'B1', '20240502', '0007', 1, 1, 0, '20240601', 1), (2, 'B1', '20240502', '0008', 0, 0, 0, '', 0),"
         "(3, 'B1', '20240502', '0009', 1, 2, 0, '20240610', 0)");
    ok("insert into toprh (uid, id_mbook, id_mas, date, bn, bdate, billamt, cform, cformdt) values "
         "(1, 1, 1, '20240510', 'Z-1', '2024-05-09', 1000, '0007', '20240601'), (2, 1, 2, '20240601', 'OM-44', '2024-05-30', 25840.5, '', '')");
    Screens out;
    out.emplace_back(std::make_unique<formlist>(), "formlist.png");
    HandOver& h = handover();
    h.addmode21 = true;
    h.euid21 = 0;
    auto e = std::make_unique<formlistadd>();
    e->show();
    e->formNo()->setText("0010");
    out.emplace_back(std::move(e), "formlistadd.png");
    h.isVat47 = true;
    auto v = std::make_unique<formlistadd>();
    v->show();
    v->formNo()->setText("12");
    v->issued()->setCurrentIndex(0);
    v->party()->setSeleval(2);
    out.emplace_back(std::move(v), "formlistadd-vat47.png");
    h.isVat47 = false;
    auto g = std::make_unique<formbookadd>();
    g->startNo()->setText("0010");
    g->count()->setText("25");
    out.emplace_back(std::move(g), "formbookadd.png");
    out.emplace_back(std::make_unique<forminv>(), "forminv.png");
    h.uid21 = 2;
    h.id_mas21 = 2;
    auto a = std::make_unique<forminvadd>();
    a->formNo()->setText("0010");
    out.emplace_back(std::move(a), "forminvadd.png");
    for (auto& [w, name] : out) w->hide();
    return out;
}

} // namespace

// Every button (a date box's Setup button too) and caption shows whole, clipped by no panel and
// covered by nothing, on a screen that fits the display; the list shows all its columns.
TEST_F(FormScreens, EveryButtonAndCaptionShowsWhole)
{
    for (auto& [w, name] : filledScreens()) {
        SCOPED_TRACE(name);
        w->show();
        QApplication::processEvents();
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
        int seen = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c))) continue;
            if (c->window() != w.get()) continue;
            ++seen;
            EXPECT_EQ(c->visibleRegion(), QRegion(c->rect())) << c->objectName().toStdString() << " is cut or covered";
        }
        EXPECT_GE(seen, 6);
        if (auto* l = qobject_cast<formlist*>(w.get())) {
            QTreeView* v = l->listBox()->list1();
            EXPECT_LE(v->header()->length(), v->viewport()->width()) << "the list hides a column";
        }
        w->hide();
    }
}

// ZAV_SCREENSHOT_DIR set, on an X display of 1366 x 768 with a window manager: pictures of the
// five screens (the VAT 47 entry besides, its party and issue date open).
TEST_F(FormScreens, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "pictures only on request";
    for (auto& [w, name] : filledScreens()) displayShot(w.get(), dir, name);
}
