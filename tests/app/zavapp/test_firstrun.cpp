#include "accbilldue.h"
#include "accshow.h"
#include "accshowadd.h"
#include "bookselect.h"
#include "bpt.h"
#include "bpt_trial.h"
#include "bpt_trialview.h"
#include "clstkfeed.h"
#include "csetup.h"
#include "dispatch.h"
#include "dropdownlst.h"
#include "duelist.h"
#include "dueshowbase.h"
#include "invshow.h"
#include "invshowadd.h"
#include "invshowgrey.h"
#include "invshowgreyadd.h"
#include "invshowpur.h"
#include "invshowpuradd.h"
#include "lbl.h"
#include "lineentry.h"
#include "menulist.h"
#include "modal.h"
#include "startup.h"
#include "tdsview.h"
#include "txt.h"
#include "users.h"
#include "yrend.h"
#include "accountrecord.h"
#include "companies.h"
#include "dues.h"
#include "connection.h"
#include "context.h"
#include "firstrun.h"
#include "gsttools.h"
#include "handlers.h"
#include "screens.h"
#include "progdir.h"
#include "resultset.h"
#include "sqltext.h"
#include "sysdb.h"
#include "testdb.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using zavtest::whenModal;
// What a clerk types into the boxes of a screen, by their names.
using Typed = QHash<QString, QString>;

// ---- A clerk at the keyboard ----

void settle() { QApplication::processEvents(); }

// The name a clerk knows the focused box by: a lookup's own for its text and its rows.
QString boxName(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<dropdownlst*>(p)) return p->objectName().toLower();
    return w ? w->objectName().toLower() : QStringLiteral("(none)");
}

// A key on whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // Keys go to the window on top, the active one as the window manager makes it.
    QWidget* top = QApplication::activeModalWidget();
    QWidget* w = QApplication::focusWidget();
    if (top && (!w || w->window() != top)) {
        QApplication::setActiveWindow(top);
        settle();
        w = QApplication::focusWidget();
        if (!w || w->window() != top) w = top;
    }
    ASSERT_NE(w, nullptr) << "nothing to type into";
    QTest::keyClick(w, key, mods);
    settle();
}

// Types into the focused box in place of what stood in it.
void type(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "nothing to type into";
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        // A lookup searches as it is typed into; a text box is emptied first.
        if (boxName(w) == w->objectName().toLower()) QTest::keyClick(e, Qt::Key_Delete);
    }
    QTest::keyClicks(w, text);
    settle();
}

// From where the focus stands, Enter after Enter as a clerk goes through a screen, each box
// named in `typed` getting its keys first (once); true when `until` has the focus. `path` holds
// the boxes passed, for the failure.
bool enterThrough(QWidget* until, const Typed& typed, QStringList* path, int steps = 60)
{
    QSet<QString> done;
    QWidget* last = nullptr;
    for (int i = 0; i < steps; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f) {
            // Back from a window it opened: the screen is the active one again, as the window
            // manager makes it.
            QApplication::setActiveWindow(until->window());
            settle();
            f = QApplication::focusWidget();
        }
        if (f == until) return true;
        if (!f) {
            *path << QStringLiteral("(no focus)");
            return false;
        }
        const QString name = boxName(f);
        *path << name;
        // A box that keeps the focus after Enter refuses what it holds, or Enter stays in it.
        if (f == last) return false;
        last = f;
        if (typed.contains(name) && !done.contains(name)) {
            done.insert(name);
            type(typed.value(name));
        }
        press(Qt::Key_Return);
    }
    return QApplication::focusWidget() == until;
}

template <typename T> T* child(QWidget* in, const char* name)
{
    T* w = in->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name << " not on " << qPrintable(in->objectName());
    return w;
}

// The button of `screen` with this caption.
QPushButton* buttonOf(QWidget* screen, const char* caption)
{
    for (QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->window() == screen && b->isVisible() && b->text().remove(u'&').trimmed().compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// A command button reached as by Tab, and Enter on it.
void pressButton(QWidget* screen, const char* caption)
{
    QPushButton* b = buttonOf(screen, caption);
    ASSERT_NE(b, nullptr) << "no " << caption << " on " << screen->metaObject()->className();
    QApplication::setActiveWindow(screen);
    b->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_Return);
}

// Leaves a screen as a clerk does, by Esc or else its Exit button; one that stays open fails
// the test and is closed, so that nothing waits for a person.
void leave(QDialog* w, const char* what)
{
    QApplication::setActiveWindow(w);
    settle();
    press(Qt::Key_Escape);
    if (w->isVisible() && buttonOf(w, "Exit")) pressButton(w, "Exit");
    if (!w->isVisible()) return;
    ADD_FAILURE() << what << " (" << w->metaObject()->className() << ") stayed open";
    w->done(QDialog::Rejected);
}

QString dmy(const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); }

// What the walk hands over between its steps.
struct Demo {
    msg::Responder& responder;
    Connection* c = nullptr;
    qint64 book(const char* name) const
    {
        return c->scalar(QStringLiteral("SELECT id FROM mbook WHERE name = %1").arg(sqlq(QLatin1String(name)))).toLongLong();
    }
    QString said() const { return responder.texts().join(u'|'); }
    // The first column of `sql`'s first row.
    std::string one(const QString& sql) const { return c->scalar(sql).toString().toStdString(); }
    // The ledger rows of `bookId`: whether there are any and their sum.
    // The GST rows of `bookId`: account and amount.
    std::string gst(qint64 bookId) const
    {
        return one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(n, ' ', CAST(a AS CHAR)) ORDER BY n SEPARATOR '|') FROM (SELECT TRIM(m.name) AS n, "
                                  "SUM(z.amt) AS a FROM zlgr z JOIN mas m ON m.id = z.id_mas WHERE z.id_mbook = %1 AND m.atype IN (91, 92, 93) "
                                  "GROUP BY m.id, m.name) x")
                       .arg(QString::number(bookId)));
    }
    std::string ledger(qint64 bookId) const
    {
        return one(QStringLiteral("SELECT CONCAT(COUNT(*) > 0, ':', CAST(IFNULL(SUM(amt), 0) AS CHAR)) FROM zlgr WHERE id_mbook = %1")
                       .arg(QString::number(bookId)));
    }
};

// A menu entry that opens its book selection: the book's name typed ahead and Enter to
// Continue, unless the selection goes on by itself with its only book; `list` runs on the list
// that opens, which is left by Esc, and so is the selection after it.
template <typename List> void fromBookSelection(const char* menuid, const char* bookName, std::function<void(List*)> list)
{
    bool opened = false;
    const std::function<void(List*)> onList = [&](List* l) {
        opened = true;
        list(l);
        leave(l, menuid);
    };
    // The first window is the selection, or the list when its only book went on before.
    whenModal<QDialog>([&](QDialog* w) {
        if (auto* l = qobject_cast<List*>(w)) return onList(l);
        auto* s = qobject_cast<BookSelectScreen*>(w);
        if (!s) {
            ADD_FAILURE() << menuid << " opened " << w->metaObject()->className();
            return w->reject();
        }
        whenModal<List>(onList);
        settle();
        if (s->isVisible() && !opened) {
            s->bookList()->text1()->setFocus();
            settle();
            type(QLatin1String(bookName));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        }
        if (s->isVisible()) leave(s, menuid);
    });
    runMenuId(QLatin1String(menuid));
    EXPECT_TRUE(opened) << menuid;
}

// ---- The demo year, worked through its screens ----


// Types through `screen` by Enter from where its focus stands, each box of `typed` taking its
// keys, until `button` has the focus, and presses it by Enter; false (failed, naming `what` and
// the boxes passed) when Enter does not reach it.
bool typeAndPress(QWidget* screen, QPushButton* button, const Typed& typed, const char* what, const Demo& d)
{
    QStringList path;
    const bool reached = enterThrough(button, typed, &path);
    EXPECT_TRUE(reached) << what << " (" << screen->metaObject()->className() << "): Enter went " << qPrintable(path.join(u',')) << " towards "
                         << qPrintable(button->objectName()) << "; said " << qPrintable(d.said()) << (button->isEnabled() ? "" : "; disabled");
    if (!reached) return false;
    press(Qt::Key_Return);
    return true;
}

// The same up to the screen's Save.
bool typeAndSave(QWidget* screen, const Typed& typed, const char* what, const Demo& d)
{
    QPushButton* save = buttonOf(screen, "Save");
    EXPECT_NE(save, nullptr) << what << ": no Save on " << screen->metaObject()->className();
    return save && typeAndPress(screen, save, typed, what, d);
}

// Leaves an entry by its Exit, reached by the keyboard.
void leaveEntry(VoucherEntry* e, const Demo& d)
{
    QApplication::setActiveWindow(e);
    e->btnExit->setFocus();
    settle();
    press(Qt::Key_Return);
    EXPECT_FALSE(e->isVisible()) << e->metaObject()->className() << " did not close; said " << qPrintable(d.said());
    if (e->isVisible()) e->closeEntry();
}

// A line screen: typed through and saved; the next new line it offers is left by Esc.
void lineScreen(const Typed& typed, const char* what, const Demo& d)
{
    whenModal<LineEntryBase>([typed, what, &d](LineEntryBase* line) {
        typeAndSave(line, typed, what, d);
        leave(line, what);
    });
}

// A cash receipt of 500 from the demo buyer, by the cash book's list and its entry mode.
void cashReceipt(const Demo& d)
{
    fromBookSelection<accshow>("cashbk", "CASH BOOK", [&](accshow*) {
        whenModal<accemode>([&](accemode* mode) {
            whenModal<accshowadd>([&](accshowadd* e) {
                // The buyer is kept bill by bill: the receipt goes against the invoice, the
                // amount proposed as what is left of the receipt.
                whenModal<accbilldue>([&](accbilldue* bills) {
                    EXPECT_EQ(bills->rowCount(), 1);
                    press(Qt::Key_F3);
                    EXPECT_EQ(bills->amountBox()->text().trimmed(), QStringLiteral("500.00"));
                    typeAndSave(bills, {}, "bill adjustment", d);
                    EXPECT_TRUE(bills->difference().isZero()) << qPrintable(bills->difference().toString(2));
                    leave(bills, "bill adjustment");
                });
                typeAndSave(e, {{QStringLiteral("date"), dmy(ctx().dtbegfyr.addDays(12))}, {QStringLiteral("acmaslst"), QStringLiteral("DEMO BUYER")},
                                {QStringLiteral("amt"), QStringLiteral("500")}},
                            "cash receipt", d);
                leaveEntry(e, d);
            });
            mode->receiptsButton->setFocus();
            settle();
            press(Qt::Key_Return);
            leave(mode, "entry mode");
        });
        press(Qt::Key_F2);
    });
}

// A bill of `book` as its menu entry's list adds one (F2): the header typed through to Save,
// which opens the first line; the line typed through and saved; the entry left by its Exit.
// `leaving` arms what leaving the entry opens.
template <typename List, typename Entry>
void inventoryBill(const char* menuid, const char* book, const Typed& header, const Typed& line, const Demo& d,
                   const std::function<void()>& leaving = {})
{
    fromBookSelection<List>(menuid, book, [&](List*) {
        whenModal<Entry>([&](Entry* e) {
            lineScreen(line, book, d);
            typeAndSave(e, header, book, d);
            if (leaving) leaving();
            leaveEntry(e, d);
        });
        press(Qt::Key_F2);
    });
}

// A GST sales invoice of the sales book for `party`: 10 meters of the demo quality at 100 and 5 %.
void salesInvoice(const Demo& d, const QString& party = QStringLiteral("DEMO BUYER"))
{
    inventoryBill<invshow, invshowadd>("salinv", "SALES",
                                       {{QStringLiteral("txtdate"), dmy(ctx().dtbegfyr.addDays(10))}, {QStringLiteral("lstparty"), party}},
                                       {{QStringLiteral("prditdesp"), QStringLiteral("DEMO QUALITY")}, {QStringLiteral("pcs"), QStringLiteral("1")},
                                        {QStringLiteral("cut"), QStringLiteral("10")}, {QStringLiteral("price"), QStringLiteral("100")}},
                                       d);
}

// A bill of the consumables purchase book from the demo supplier: 2 kg of the demo dye at 250
// and 5 %, billed at 525.
void consumablesPurchase(const Demo& d)
{
    inventoryBill<invshowpur, invshowpuradd>(
        "incombill", "CONSUMABLES PURCHASE",
        {{QStringLiteral("txtdate"), dmy(ctx().dtbegfyr.addDays(10))}, {QStringLiteral("lstparty"), QStringLiteral("DEMO SUPPLIER")},
         {QStringLiteral("txtrefno"), QStringLiteral("P-1")}, {QStringLiteral("txtbillamt"), QStringLiteral("525")}},
        {{QStringLiteral("prditdesp"), QStringLiteral("DEMO DYE")}, {QStringLiteral("pcs"), QStringLiteral("1")}, {QStringLiteral("meter"), QStringLiteral("2")},
         {QStringLiteral("price"), QStringLiteral("250")}},
        d);
}

// A bill of the TDS book from the demo supplier on general expenses (its Dr. A/c): 5 meters of
// the demo grey at 60 and 5 %, billed at 315; the TDS worked out on it is taken as shown.
void tdsPurchase(const Demo& d)
{
    const auto popup = [] {
        whenModal<tdsview>([](tdsview* v) {
            press(Qt::Key_Return);
            if (v->isVisible()) {
                ADD_FAILURE() << "Enter left the TDS window open";
                v->reject();
            }
        });
    };
    inventoryBill<invshowgrey, invshowgreyadd>(
        "incombill", "EXPENSES PURCHASE (TDS)",
        {{QStringLiteral("date"), dmy(ctx().dtbegfyr.addDays(10))}, {QStringLiteral("pnmlst"), QStringLiteral("DEMO SUPPLIER")},
         {QStringLiteral("invmas2"), QStringLiteral("GENERAL EXPENSES")}, {QStringLiteral("pbn"), QStringLiteral("T-1")},
         {QStringLiteral("billamt"), QStringLiteral("315")}},
        {{QStringLiteral("prditdesp"), QStringLiteral("DEMO GREY")}, {QStringLiteral("pcs"), QStringLiteral("1")}, {QStringLiteral("cut"), QStringLiteral("5")},
         {QStringLiteral("price"), QStringLiteral("60")}},
        d, popup);
}

// The outstanding of one side as its menu entry shows it: the parties and their dues.
QString outstanding(const char* menuid, const Demo& d)
{
    QStringList got;
    bool shown = false;
    whenModal<duelist>([&](duelist* options) {
        whenModal<DueShowBase>([&](DueShowBase* report) {
            shown = true;
            for (const OsRow& row : report->report().rows()) got << QStringLiteral("%1 %2").arg(row.NAME.trimmed(), row.due.toString(2));
            leave(report, menuid);
        });
        // From the as-on date by Enter, through the ticks and the toggles, to Show.
        options->box(QStringLiteral("txtdate1"))->setFocus();
        settle();
        if (QPushButton* show = child<QPushButton>(options, "cmdshow"))
            typeAndPress(options, show, {{QStringLiteral("txtdate1"), dmy(ctx().dtendfyr)}, {QStringLiteral("txtpartdate1"), dmy(ctx().dtendfyr)}}, menuid, d);
        leave(options, menuid);
    });
    runMenuId(QLatin1String(menuid));
    EXPECT_TRUE(shown) << menuid << "; said " << qPrintable(d.said());
    got.sort();
    return got.join(u'|');
}

// The trial balance or a final statement as its menu entry builds it on the year's last day:
// Build (the closing stock feed continued as it stands), then `view` on the screen it opens.
template <typename View> void buildAndView(const char* menuid, std::function<void(View*)> view, const Demo& d)
{
    bool viewed = false;
    whenModal<bpt_trial>([&](bpt_trial* front) {
        whenModal<clstkfeed>([&](clstkfeed* feed) {
            whenModal<View>([&](View* v) {
                viewed = true;
                view(v);
                leave(v, menuid);
            });
            feed->continueButton()->setFocus();
            settle();
            press(Qt::Key_Return);
        });
        // From the as-on date by Enter, through the style or the statement, to Build.
        front->asOnBox()->setFocus();
        settle();
        if (QPushButton* build = buttonOf(front, "Build")) typeAndPress(front, build, {{QStringLiteral("txtdate"), dmy(ctx().dtendfyr)}}, menuid, d);
        else ADD_FAILURE() << "no Build on " << menuid;
        leave(front, menuid);
    });
    runMenuId(QLatin1String(menuid));
    EXPECT_TRUE(viewed) << menuid << "; said " << qPrintable(d.said());
}

// The year-end posting of the demo year, on its last day.
void yearEnd(Demo& d)
{
    bool opened = false;
    whenModal<yrend>([&](yrend* y) {
        opened = true;
        y->asOn()->setFocus();
        settle();
        type(dmy(ctx().dtendfyr));
        press(Qt::Key_Return);
        QWidget* post = child<QPushButton>(y, "cmdPost");
        EXPECT_EQ(QApplication::focusWidget(), post) << "Enter in As On went to " << qPrintable(boxName(QApplication::focusWidget()));
        if (post) post->setFocus();
        d.responder.push(msg::Answer::Yes);   // "Are You Sure to Post Closing Entries"
        press(Qt::Key_Return);
        leave(y, "year end");
    });
    runMenuId(QStringLiteral("yend"));
    EXPECT_TRUE(opened) << "yend; said " << qPrintable(d.said());
}

// The demo company of a first run, worked as a newcomer would in the first hour, by the
// keyboard through the screens the menu opens and without a master made by hand: a GST sales
// invoice, a cash receipt, a GST bill of the consumables purchase book and one of the TDS book
// are each posted with balanced ledger rows; the outstanding lists the buyer and the supplier;
// the trial balance and the balance sheet agree; the year-end posting runs.
// The first run's own test runs it on the company it made (one company name: the two cannot run
// apart at the same time).
void demoYearThroughItsScreens(const FirstRun& first, msg::Responder& responder)
{
    Context& x = ctx();
    const int h = zavtest::openConnection();
    Connection* c = Connection::get(h);
    // Whatever fails, the context is the suite's again.
    struct Restore {
        Context& x;
        Context keep;
        int h;
        ~Restore()
        {
            csetupClose();
            Connection::close(h);
            x = keep;
        }
    } restore{x, x, h};
    ASSERT_TRUE(c);
    ASSERT_GE(c->exec(QStringLiteral("USE `%1`").arg(first.dbname)), 0);
    x.compcn = h;
    x.compdatabase = first.dbname;
    ASSERT_GT(c->query(QStringLiteral("SELECT dtbegfyr, dtendfyr FROM `%1`.years WHERE dbname = %2").arg(x.sysdbname, sqlq(first.dbname)),
                       QStringLiteral("demoyear")),
              0);
    x.dtbegfyr = rs(QStringLiteral("demoyear"))->date(QStringLiteral("dtbegfyr"));
    x.dtendfyr = rs(QStringLiteral("demoyear"))->date(QStringLiteral("dtendfyr"));
    unUSE(QStringLiteral("demoyear"));
    // As the start of the program leaves it for the supervisor.
    registerZavappHandlers();
    ASSERT_TRUE(csetupOpen(x.progFile(x.csetup)));
    ASSERT_TRUE(loaddefaults());
    x.branchcode = QStringLiteral("1");
    x.busstype = 1;
    x.cmpsoftmode = 1;
    // The first supervisor, as the first run's sign-in makes it where there is none.
    QString code = c->scalar(QStringLiteral("SELECT code FROM unames WHERE supervisor = 1 ORDER BY code LIMIT 1")).toString().trimmed();
    if (code.isEmpty()) {
        const UserSave supervisor = addFirstSupervisor(h, QStringLiteral("ADMIN"), QStringLiteral("demo"));
        ASSERT_TRUE(supervisor.ok) << qPrintable(supervisor.error);
        code = supervisor.code;
    }
    x.utypesup = 1;
    x.usercd = x.authusercode = code;
    handover() = HandOver();

    Demo d{responder, c};
    // No window opens that the walk does not await: one would wait for a person.
    zavtest::noModal(240000);
    auto id = [&](const char* name) { return c->scalar(QStringLiteral("SELECT id FROM mas WHERE name = %1").arg(sqlq(QLatin1String(name)))).toLongLong(); };
    const qint64 buyer = id("DEMO BUYER");
    {
        SCOPED_TRACE("sales invoice");
        salesInvoice(d);
        EXPECT_EQ(d.ledger(d.book("SALES")), "1:0.00") << qPrintable(d.said());
        EXPECT_EQ(d.one(QStringLiteral("SELECT CONCAT(COUNT(*), ':', CAST(SUM(netamt) AS CHAR)) FROM tslsh WHERE id_mas = %1").arg(QString::number(buyer))),
                  "1:1050.00");
        // The buyer is of the company's own state.
        EXPECT_EQ(d.gst(d.book("SALES")), "OUTPUT CGST 25.00|OUTPUT SGST 25.00");
    }
    {
        SCOPED_TRACE("cash receipt");
        cashReceipt(d);
        // The party credited; the book's own side is the cash book's row.
        EXPECT_EQ(d.one(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM zlgr WHERE id_mbook = %1 AND id_mas = %2")
                            .arg(QString::number(d.book("CASH BOOK")), QString::number(buyer))),
                  "500.00");
        EXPECT_EQ(d.one(QStringLiteral("SELECT CAST(SUM(amt) AS CHAR) FROM tcbl")), "500.00");
    }
    {
        SCOPED_TRACE("consumables purchase");
        consumablesPurchase(d);
        EXPECT_EQ(d.ledger(d.book("CONSUMABLES PURCHASE")), "1:0.00") << qPrintable(d.said());
    }
    {
        SCOPED_TRACE("TDS purchase");
        tdsPurchase(d);
        const qint64 tdsBook = d.book("EXPENSES PURCHASE (TDS)");
        EXPECT_EQ(d.ledger(tdsBook), "1:0.00") << qPrintable(d.said());
        // The supplier credited with the bill, the header's Dr. A/c debited with its line and
        // the input GST with 5 %.
        EXPECT_EQ(d.one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TRIM(m.name), ' ', CAST(z.amt AS CHAR)) ORDER BY m.name, z.amt SEPARATOR '|') "
                                       "FROM zlgr z JOIN mas m ON m.id = z.id_mas WHERE z.id_mbook = %1")
                            .arg(QString::number(tdsBook))),
                  "DEMO SUPPLIER -3.00|DEMO SUPPLIER 315.00|GENERAL EXPENSES -300.00|INPUT CGST -7.50|INPUT SGST -7.50|TDS PAYABLE 3.00");
        EXPECT_EQ(d.one(QStringLiteral("SELECT CONCAT(COUNT(*), ':', CAST(SUM(tdstot) AS CHAR)) FROM ttdsl WHERE id_mbook = %1").arg(QString::number(tdsBook))),
                  "1:3.00");
    }

    // The outstanding lists the buyer's bill less the receipt against it, and the supplier's two.
    EXPECT_EQ(outstanding("rdue", d).toStdString(), "DEMO BUYER -550.00");
    EXPECT_EQ(outstanding("pdue", d).toStdString(), "DEMO SUPPLIER 312.00|DEMO SUPPLIER 525.00");

    // A party made with a GSTIN of another state is out of the company's state, one of Gujarat
    // in it; the first's invoice is charged IGST.
    {
        SCOPED_TRACE("a party of another state");
        const qint64 debtors = c->scalar(QStringLiteral("SELECT id_msch FROM mas WHERE id = %1").arg(QString::number(buyer))).toLongLong();
        auto party = [&](const char* name, const char* first14, const char* city) {
            AccountEntry e;
            e.values = {{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("id_msch"), debtors},
                        {QStringLiteral("gstin"), CheckErrorPoint(QLatin1String(first14))}, {QStringLiteral("city"), QLatin1String(city)},
                        {QStringLiteral("id_magt"), c->scalar(QStringLiteral("SELECT id FROM magt LIMIT 1"))},
                        {QStringLiteral("id_mtpt"), c->scalar(QStringLiteral("SELECT id FROM mtpt LIMIT 1"))}};
            e.cityId = c->scalar(QStringLiteral("SELECT id FROM marea WHERE name = %1").arg(sqlq(QLatin1String(city)))).toLongLong();
            const AccountSaveResult r = account::save(e);
            EXPECT_TRUE(r.ok) << qPrintable(d.said());
            return d.one(QStringLiteral("SELECT CAST(outofstat AS SIGNED) FROM mas WHERE id = %1").arg(QString::number(r.id)));
        };
        EXPECT_EQ(party("AHMEDABAD BUYER", "24AABCA3333D1Z", "AHMEDABAD"), "0");
        EXPECT_EQ(party("MUMBAI BUYER", "27AABCM4444E1Z", "MUMBAI"), "1");
        const std::string before = d.gst(d.book("SALES"));
        salesInvoice(d, QStringLiteral("MUMBAI BUYER"));
        EXPECT_EQ(d.gst(d.book("SALES")), "OUTPUT CGST 25.00|OUTPUT IGST 50.00|OUTPUT SGST 25.00") << "before: " << before;
    }

    // The trial balance agrees, and so do both sides of the balance sheet.
    buildAndView<bpt_trialview>("tbal", [](bpt_trialview* v) {
        EXPECT_EQ(v->debitTotal()->text(), v->creditTotal()->text());
        EXPECT_NE(v->debitTotal()->text().trimmed(), QString());
    }, d);
    buildAndView<bpt>("bs", [](bpt* v) {
        EXPECT_EQ(v->leftTotal()->text(), v->rightTotal()->text());
        EXPECT_NE(v->leftTotal()->text().trimmed(), QString());
    }, d);

    // The year-end posting of the demo year, from its seeded Setup.
    yearEnd(d);
    EXPECT_EQ(d.one(QStringLiteral("SELECT CONCAT(COUNT(*) > 0, ':', CAST(SUM(z.amt) AS CHAR)) FROM zlgr z JOIN mbook b ON b.id = z.id_mbook "
                                   "WHERE b.book IN ('FYR', 'FAP')")),
              "1:0.00")
        << qPrintable(d.said());
    // The trial balance of the closing day still shows the year before its closing, and agrees.
    buildAndView<bpt_trialview>("tbal", [](bpt_trialview* v) {
        EXPECT_EQ(v->debitTotal()->text(), v->creditTotal()->text());
        EXPECT_NE(v->debitTotal()->text().trimmed(), QString());
    }, d);
}

} // namespace

// A first run on a new installation: its own system database and program folder.
TEST(FirstRun, PreparesOneCompanyYearOnceWithEverythingItNeeds)
{
    TempProgDir dir;
    msg::Responder responder;
    msg::setResponder(&responder);
    const QString keepSys = ctx().sysdbname;
    ctx().sysdbname = zavtest::uniqueDbName(QStringLiteral("firstrun_sys"));
    const QString cityDb = zavtest::uniqueDbName(QStringLiteral("firstrun_city"));
    setCityDatabaseName(cityDb);
    {
        // The system database made first, only to keep its year ids apart.
        const int admin = zavtest::openConnection();
        QString why;
        ASSERT_TRUE(ensureSystemDatabase(admin, &why)) << qPrintable(why);
        ASSERT_TRUE(zavtest::spreadYearIds(Connection::get(admin), ctx().sysdbname));
        Connection::close(admin);
    }

    const FirstRun first = prepareFirstRun(false);
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    const int h = zavtest::openConnection();
    Connection* c = Connection::get(h);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT GROUP_CONCAT(code) FROM `%1`.company").arg(ctx().sysdbname)).toString(),
              QStringLiteral("COMP00001"));
    EXPECT_TRUE(first.dbname.startsWith(QStringLiteral("COMP00001")));
    const QString db = sqlq(first.dbname.toLower());
    // Every catalogue table, the stored functions and the seeded settings.
    EXPECT_GT(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1").arg(db)).toInt(), 100);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=%1 AND ROUTINE_NAME='c8toc'").arg(db)).toInt(), 1);
    const int settings = c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt();
    EXPECT_GT(settings, 250);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("CSETUP.DBF"))));
    // The post-office directory the city entry searches, empty.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=%1 AND TABLE_NAME='citydata'")
                            .arg(sqlq(cityDb.toLower())))
                  .toInt(),
              1);

    // The demo company is ready to post: schedules, GST from 01/07/2017 and applied, GST
    // categories of each rate for both sides with their accounts, an agent, a transport, the
    // books of every kind the menus open, two parties and a quality.
    auto one = [&](const char* sql) {
        return c->scalar(QString::fromLatin1(sql).replace(QStringLiteral("DB."), QStringLiteral("`%1`.").arg(first.dbname)));
    };
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.msch").toInt(), 15);
    // The company's own GSTIN, of Gujarat; the cities with their states; the supplier's TDS
    // setting; the year end's trading and profit and loss accounts under their heads.
    const QString own = one("SELECT TRIM(cvalue) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'CGSTIN'").toString();
    EXPECT_EQ(ValidateGstin(own), QStringLiteral("OK:GSTIN"));
    EXPECT_TRUE(own.startsWith(QLatin1String("24"))) << qPrintable(own);
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(a.name), ':', s.tincode) ORDER BY a.name) FROM DB.marea a JOIN DB.mstates s ON s.id = a.id_mstates")
                  .toString(),
              QStringLiteral("AHMEDABAD:24,DELHI:07,MUMBAI:27,SURAT:24"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(m.name), ':', t.autodud, ':', TRIM(n.name), ':', TRIM(a.name))) FROM DB.mastds t "
                  "JOIN DB.mas m ON m.id = t.id_mas JOIN DB.mtdsnt n ON n.id = t.id_mtdsnt AND n.ntype = 1 JOIN DB.mas a ON a.id = n.id_mas")
                  .toString(),
              QStringLiteral("DEMO SUPPLIER:1:194C CONTRACTORS:TDS PAYABLE"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(m.name), ':', s.type) ORDER BY m.name) FROM DB.yrpara y JOIN DB.mas m ON m.id IN (y.trdac, y.pnlac) "
                  "JOIN DB.msch s ON s.id = m.id_msch")
                  .toString(),
              QStringLiteral("PROFIT & LOSS A/C:D,TRADING A/C:C"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.msch WHERE schtype IN (1, 2, 3)").toInt(), 3);
    EXPECT_EQ(one("SELECT dvalue FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTDATE'").toString().trimmed(), QStringLiteral("20170701"));
    EXPECT_EQ(one("SELECT CAST(lvalue AS SIGNED) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'").toInt(), 1);
    // Each GST setting is described as itself.
    EXPECT_EQ(one("SELECT TRIM(`desc`) FROM DB.psetup WHERE UPPER(TRIM(mvar)) = 'GSTAPPLY'").toString(),
              QStringLiteral("GST WORKED OUT AND POSTED BY THE SOFTWARE FROM THE GST EFFETIVE DATE"));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(pursal), ROUND(strate)) ORDER BY pursal, strate) FROM DB.mstcat WHERE TRIM(ftype) = 'C'")
                  .toString(),
              QStringLiteral("P5,P12,P18,S5,S12,S18"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mstcat t JOIN DB.mas s ON s.id = t.id_massgst JOIN DB.mas g ON g.id = t.id_mascgst "
                  "JOIN DB.mas i ON i.id = t.id_masigst WHERE s.atype = 91 AND g.atype = 92 AND i.atype = 93 "
                  "AND (t.id_mass > 0 OR t.id_masp > 0)")
                  .toInt(),
              6);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.magt WHERE TRIM(name) = 'DIRECT'").toInt(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mtpt WHERE TRIM(name) = 'SELF'").toInt(), 1);
    for (const char* kind : {"SLI", "PUR", "PGD", "CSE", "PZR", "SDR", "TDS", "CBK", "BBK", "J01"})
        EXPECT_GE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mbook WHERE TRIM(book) = %2").arg(first.dbname, sqlq(QLatin1String(kind)))).toInt(), 1)
            << kind;
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mbook b JOIN DB.mas a ON a.id = b.id_mas AND a.id_mbook = b.id WHERE TRIM(b.type) IN ('C', 'B')").toInt(), 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mas WHERE id_mbook <> 0").toInt(), 2);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mas m JOIN DB.msch s ON s.id = m.id_msch WHERE s.schtype IN (1, 2) AND m.id_magt > 0 AND m.id_mtpt > 0")
                  .toInt(),
              2);
    // Each quality carries the tax category of the side whose lines take it.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(TRIM(p.name), ':', t.pursal, ':', TRIM(p.priceon)) ORDER BY p.name) FROM DB.mprd p "
                  "JOIN DB.mstcat t ON t.id = p.id_mstcat")
                  .toString(),
              QStringLiteral("DEMO GREY:P:M,DEMO QUALITY:S:M"));
    // Books say what they are for; the parties are kept bill by bill.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(TRIM(name) ORDER BY bktype) FROM DB.mbook WHERE TRIM(book) = 'PUR'").toString(),
              QStringLiteral("GREY PURCHASE,CONSUMABLES PURCHASE,EXPENSES PURCHASE (TDS)"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mas m JOIN DB.msch s ON s.id = m.id_msch WHERE s.schtype IN (1, 2) AND m.outvw = 1").toInt(), 2);
    // What the demo year's own year end needs: the posting accounts of Software Setup, the
    // closing stock line, the closing books and the year-end Setup.
    EXPECT_EQ(one("SELECT GROUP_CONCAT(UPPER(TRIM(p.mvar)) ORDER BY UPPER(TRIM(p.mvar))) FROM DB.psetup p JOIN DB.mas m ON m.id = p.avalue "
                  "WHERE UPPER(TRIM(p.mvar)) IN ('CDINVE', 'ROFFAC', 'CDDEPRI')")
                  .toString(),
              QStringLiteral("CDDEPRI,CDINVE,ROFFAC"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.yrcstk y JOIN DB.mas o ON o.id = y.id_maso JOIN DB.mas k ON k.id = y.id_masc").toInt(), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.yrpara y JOIN DB.mas t ON t.id = y.trdac JOIN DB.mas p ON p.id = y.pnlac "
                  "JOIN DB.mas k ON k.id = y.capid WHERE y.capratio = 100")
                  .toInt(),
              1);
    for (const char* kind : {"FYR", "FAP", "DEP"})
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mbook WHERE TRIM(book) = %2").arg(first.dbname, sqlq(QLatin1String(kind)))).toInt(), 1)
            << kind;
    // The purchase book's lines are consumables: one with a purchase tax category.
    EXPECT_EQ(one("SELECT COUNT(*) FROM DB.mcprd p JOIN DB.mstcat t ON t.id = p.id_mstcat AND t.pursal = 'P'").toInt(), 1);
    const int masters = one("SELECT (SELECT COUNT(*) FROM DB.mas) + (SELECT COUNT(*) FROM DB.mbook) + (SELECT COUNT(*) FROM DB.mstcat)").toInt();
    {
        SCOPED_TRACE("the demo year");
        demoYearThroughItsScreens(first, responder);
    }

    // A second run finds what is there and adds nothing.
    const FirstRun again = prepareFirstRun(false);
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(again.dbname, first.dbname);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.company").arg(ctx().sysdbname)).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);
    // (but for the two parties the walk made)
    EXPECT_EQ(one("SELECT (SELECT COUNT(*) FROM DB.mas) + (SELECT COUNT(*) FROM DB.mbook) + (SELECT COUNT(*) FROM DB.mstcat)").toInt(), masters + 2);

    // A company made by the company screens' own procedure gets none of the demo masters.
    CompanyInput other;
    other.name = other.scrname = QStringLiteral("OTHER TEXTILES");
    other.bkpnm = QStringLiteral("OTHER");
    const int sys = zavtest::openConnection();
    ASSERT_GT(Connection::get(sys)->exec(QStringLiteral("USE `%1`").arg(ctx().sysdbname)), 0);
    const CompanyAdd added = addCompany(sys, other, 1);
    Connection::close(sys);
    ASSERT_TRUE(added.ok) << qPrintable(added.error);
    const QString otherDb = added.dbname;
    ASSERT_FALSE(otherDb.isEmpty());
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.msch").arg(otherDb)).toInt(), 0);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.mstcat").arg(otherDb)).toInt(), 0);
    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(otherDb));

    // A company whose database has gone gets it built again.
    ASSERT_GT(c->exec(QStringLiteral("DROP DATABASE `%1`").arg(first.dbname)), 0);
    const FirstRun rebuilt = prepareFirstRun(false);
    ASSERT_TRUE(rebuilt.ok) << qPrintable(rebuilt.error);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.psetup").arg(first.dbname)).toInt(), settings);

    (void)c->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`; DROP DATABASE IF EXISTS `%2`; DROP DATABASE IF EXISTS `%3`")
                      .arg(first.dbname, ctx().sysdbname, cityDb));
    setCityDatabaseName({});
    Connection::close(h);
    ctx().sysdbname = keepSys;
    msg::setResponder(nullptr);
}

// The screens the main program's own menu entries open are all registered at start-up.
TEST(ZavappScreens, SetupAndUtilityEntriesOpenTheirScreens)
{
    clearScreens();
    registerZavappHandlers();
    for (const char* module : {"forms\\util\\tableverify", "forms\\setup", "forms\\pwmsetup", "forms\\pwmaddedit",
                               "forms\\remoteadd", "forms\\userprg", "forms\\util\\softpara"})
        EXPECT_TRUE(hasScreen(QString::fromLatin1(module))) << module;
}


// Every screen the dispatcher opens by a menu id and the system builds has a way in: its id
// stands in the textile or the trading menu list, under the business type and switches that
// show it, or it is one of the screens opened by their id alone, which no menu or screen names.
TEST(ZavappScreens, EveryBuiltScreenOfTheDispatcherIsReachedFromAMenu)
{
    clearScreens();
    registerZavappHandlers();
    QSet<QString> listed;
    for (const auto* list : {&textileMenuRows(), &tradingMenuRows()})
        for (const MenuEntry& m : *list) listed.insert(QString::fromLatin1(m.menuid));
    const QSet<QString> byIdAlone = {QStringLiteral("masacclistupd"), QStringLiteral("recpaycnt")};
    QStringList unreached;
    for (const DispatchRow& r : dispatchTable()) {
        if (listed.contains(r.menuid) || byIdAlone.contains(r.menuid)) continue;
        bool built = false;
        for (const DispatchVariant& v : r.screens) built = built || hasScreen(v.module);
        if (built) unreached << r.menuid;
    }
    EXPECT_EQ(unreached, QStringList());
}
