// The farmatex and mercerise batch lists on the real server: stepping and the empty state, the
// list's order and filters, the searches over the snapshot, the delete with the neighbour shown
// and its failure that loses nothing, the display and its totals, Add through the real entry,
// and the batch card printed through the print routine to a PDF; the product-wise list of trade
// costing with its own order, display and routine.
#include "dropdownlst.h"
#include "finishbatchentry.h"
#include "finishbatchscreens.h"
#include "handover.h"
#include "invblchshow.h"
#include "invfershow.h"
#include "invfershow_prd.h"
#include "mygrid.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "testdb.h"
#include "txt.h"
#include "users.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Does nothing unless ZAV_SCREENSHOT_DIR is set, so an ordinary run skips the 800 ms wait. The
// grab takes the whole primary screen, not just the widget, which is why the window is raised and
// given time to paint first. The result of save() is not checked, so an unwritable folder does not
// fail a case.
void displayShot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    w->raise();
    w->activateWindow();
    QTest::qWait(800);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + u'/' + QLatin1String(name));
}

// Returns the standard output of an external tool, waiting at most 30 seconds. A program that
// cannot be started gives an empty string, which then fails the caller's contains() checks instead
// of being reported here. Standard error is not part of the result.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fixture on top of DbTest. SetUp fills the master tables that the joins of the lists need, signs
// in a user and points the program folder at a temporary one. The helpers insert batch headers
// under fixed uids and open a list as its caller would, through the handover and the screen
// registry.
class BatchList : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Emptied before the inserts below, because the cases use fixed ids and count whole
        // tables; a row left by an earlier case would collide or spoil the count.
        for (const char* t : {"tfbomh", "tfboml", "tfboms", "tbbomh", "tbboml", "tbboms", "munit", "mbrnch", "mcprd", "mproc", "mcont",
                              "mmarka", "mprd", "mas", "mfbomh", "mfboml", "unames", "udata"})
            ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS tfboml_refuse");
        ctx().branchcode = QStringLiteral("1");
        ctx().dtbegfyr = QDate(2024, 4, 1);
        ctx().dtendfyr = QDate(2025, 3, 31);
        ctx().compname = QStringLiteral("ZAV PROCESSORS");
        // The number is padded to ten characters after the comma, so 5 becomes a comma, nine
        // spaces and the digit. It matches the id_msch of the party seeded below; crdsch is built
        // the same way with 6.
        ctx().debsch = QStringLiteral(",%1").arg(5, 10);
        ctx().crdsch = QStringLiteral(",%1").arg(6, 10);
        const UserSave s = addUser(ctx().compcn, QStringLiteral("RAMESH"), QStringLiteral("pw"), false);
        // A fatal failure here makes GoogleTest skip the body of the case, though TearDown still
        // runs.
        ASSERT_TRUE(s.ok) << qPrintable(s.error);
        ctx().usercd = ctx().authusercode = s.code;
        // The delete's own authorisation is the rights suite's concern: its period is open here.
        openDeleteWindow(3600);
        ok(QStringLiteral("INSERT INTO udata (ucode, fcd, lv, und) VALUES (%1, 'procbatch', 1, 0)").arg(sqlq(s.code)));
        ok("INSERT INTO munit (id, name, utype) VALUES (1, 'FARMATEX', 2), (2, 'MERC  ', 3)");
        ok("INSERT INTO mbrnch (id, name) VALUES (1, 'MAIN')");
        ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (1, 'POPLIN', 98.5, 0.115)");
        // The first name is in lower case on purpose: the display case expects M-A in the header
        // box but m-a in the marka grid. Both rows belong to product 1.
        ok("INSERT INTO mmarka (id, name, id_mprd, acut, mweight) VALUES (1, 'm-a', 1, 105.5, 0.12), (2, 'M-B', 1, 100, 0.10)");
        ok("INSERT INTO mas (id, name, id_msch) VALUES (30, 'ASHA TEXTILES', 5)");
        ok("INSERT INTO mcprd (id, name, ptype, price) VALUES (1, 'RED', 3, 40), (2, 'SODA', 0, 9), (3, 'SALT', 4, 3)");
        // Only machines 1 and 2 exist. The display case uses machine 7 to get a line whose master
        // row is missing.
        ok("INSERT INTO mproc (id, name, ptype, id_munit) VALUES (1, 'STENTER', 3, 1), (2, 'MERC 1', 4, 2)");
        ok("INSERT INTO mcont (id, name) VALUES (1, 'RAM')");
        clearScreens();
        // The registry is emptied and refilled, because open() finds its dialogs by screen name
        // through makeScreen().
        registerFinishBatchScreens();
        // A program folder of its own with the shipped print routines.
        keepProgdir = ctx().progdir;
        ctx().progdir = prog.path();
        QDir(prog.path()).mkdir(QStringLiteral("userprg"));
        QDir(prog.path()).mkdir(QStringLiteral("tempdata"));
        QFile::setPermissions(prog.filePath(QStringLiteral("userprg")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // QFile::copy() carries over the permissions of the source file, so they are set
        // explicitly afterwards instead of depending on the source tree. Cases that rewrite a
        // routine set the same owner-only mode again.
        for (const char* f : {"fbatchcard.js", "mbatchcard.js", "fbatchcard_prd.js"}) {
            const QString to = prog.filePath(QStringLiteral("userprg/") + QLatin1String(f));
            ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_SOURCE_USERPRG "/") + QLatin1String(f), to));
            QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    // Repairs what a case may leave behind when an ASSERT ends it half way. The trigger and the
    // table renames are schema changes, which the server commits at once, so they would outlive
    // the case and break the following ones. A table is renamed back only if its _gone name is
    // found. The base TearDown comes last, since the statements above still need the connection.
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS tfboml_refuse");
        for (const char* t : {"tfbomh", "tfboml"})
            if (count(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = '%1_gone'")
                          .arg(QLatin1String(t)))
                > 0)
                ok(QStringLiteral("RENAME TABLE %1_gone TO %1").arg(QLatin1String(t)));
        // Put back while the temporary folder still exists; prog deletes it when the fixture
        // object is destroyed, which is after TearDown.
        ctx().progdir = keepProgdir;
        // Ends the delete period opened in SetUp, so that it does not reach into other suites.
        ctx().time2delauth = 0;
        DbTest::TearDown();
    }
    // A farmatex header of unit 1 (or a mercerise one of process type `type`).
    void farmatex(qint64 uid, int slno, const char* batch, const char* date, qint64 marka = 1, qint64 unit = 1, int refinish = 0)
    {
        // The fixed figures agree with each other: 10 than of 105.5 make 1055 metres, and 1055
        // times 0.12 gives the weight 126.6. The seven values go to a single arg() call as
        // strings, so they are substituted in one pass and a percent sign in a batch text could
        // not be taken for a later placeholder.
        ok(QStringLiteral("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mmarka, id_mprd, id_mas, than, acut, "
                          "ameter, mweight, weight, redyeing) VALUES (%1, %2, %3, %4, %5, 1, %6, 1, 30, 10, 105.5, 1055, 0.12, 126.6, %7)")
               .arg(QString::number(uid), QString::number(slno), sqlq(QLatin1String(batch)), sqlq(QLatin1String(date)),
                    QString::number(unit), QString::number(marka), QString::number(refinish)));
    }
    // Inserts a header with a fixed unit 2, date 10 April 2024 and marka 2, so cases differ just
    // in uid, serial, batch, process type, isuproc and the reprocess flag. The 500 metres are 5
    // than of 100. No party is stored, unlike in farmatex().
    void mercerise(qint64 uid, int slno, const char* batch, int type, int isuproc, int refinish = 0)
    {
        ok(QStringLiteral("INSERT INTO tbbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mmarka, id_mprd, than, ameter, "
                          "proctype, isuproc, redyeing) VALUES (%1, %2, %3, '20240410', 2, 1, 2, 1, 5, 500, %4, %5, %6)")
               .arg(QString::number(uid), QString::number(slno), sqlq(QLatin1String(batch)), QString::number(type),
                    QString::number(isuproc), QString::number(refinish)));
    }
    template <typename T>
    std::unique_ptr<T> open(qint64 unit, int type = 0)
    {
        // The handover must be filled before makeScreen(), because the unit and process type reach
        // the list through it and not as arguments. It is shared state: a second open() overwrites
        // it for the next list.
        HandOver& h = handover();
        h.unitcd21 = unit;
        // The padding is deliberate. The display case expects the caption to read MERC without the
        // spaces.
        h.unitname21 = unit == 1 ? QStringLiteral("FARMATEX") : QStringLiteral("  MERC  ");
        h.blchtype21 = type;
        const QString name = std::is_same_v<T, invfershow> ? QStringLiteral("invfershow") : QStringLiteral("invblchshow");
        std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\inv\\cost\\") + name);
        auto* s = dynamic_cast<T*>(d.get());
        // EXPECT and an explicit return, because ASSERT can be used only in functions returning
        // void. The caller has to test the returned pointer.
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        // Ownership is given up only after the cast has succeeded; with a wrong type the dialog is
        // still owned by d and destroyed on the early return.
        d.release();
        s->show();
        return std::unique_ptr<T>(s);
    }
    int count(const QString& sql) { return db()->scalar(sql).toInt(); }
    // Reads the text the grid displays, so the checks on cells also cover rounding and the number
    // of decimals.
    static QString cell(mygrid* g, int row, int col) { return g->model()->index(row, col).data().toString(); }
    QTemporaryDir prog;
    QString keepProgdir;
};

// The list's actions as steps of a case.
using Step = std::function<void(FinishBatchList&)>;
// The steps click the real buttons instead of calling the methods behind them, so the wiring is
// covered too. click() does nothing on a disabled button.
const Step kFirst = [](FinishBatchList& l) { l.btnFirst->click(); };
const Step kLast = [](FinishBatchList& l) { l.btnLast->click(); };
const Step kNext = [](FinishBatchList& l) { l.btnNext->click(); };
const Step kPrev = [](FinishBatchList& l) { l.btnPrev->click(); };
const Step kEdit = [](FinishBatchList& l) { l.btnEdit->click(); };
const Step kDel = [](FinishBatchList& l) { l.btnDelete->click(); };
// The key goes to the dialog itself, whichever child has the focus.
const Step kPgUp = [](FinishBatchList& l) { QTest::keyClick(&l, Qt::Key_PageUp); };
const Step kPgDn = [](FinishBatchList& l) { QTest::keyClick(&l, Qt::Key_PageDown); };
// Add, the entry left at once without a header.
const Step kAddLeft = [](FinishBatchList& l) {
    // Has to be queued before the click: Add runs the entry modally and returns only once it is
    // closed, so the timer fires inside that inner event loop. The cast leaves a modal window of
    // another kind alone.
    QTimer::singleShot(0, [] {
        if (auto* e = qobject_cast<FinishBatchEntry*>(QApplication::activeModalWidget())) e->closeEntry();
    });
    l.btnAdd->click();
};

// Runs one table of cases against both lists. Each case opens a fresh list, plays its steps and
// compares the uid shown; the current() flag, the batch box, the absence of message boxes and the
// row count must agree with it.
TEST_F(BatchList, StepsAndTheEmptyStateOnBothLists)
{
    struct Case {
        const char* name;
        bool filled;            // three batches 11, 12, 13 in list order, else none
        QVector<Step> steps;
        qint64 shown;           // 0: the empty state
    };
    // The page key case runs 11, 12, 13 and back to 12. Leaving Add without a header puts the list
    // past its end: Next stays there, Prev returns to 13, and Edit and Del have nothing to act on.
    // With no rows at all, the same empty state has to survive every button tried.
    const Case cases[] = {
        {"opens on the last", true, {}, 13},
        {"next on the last", true, {kNext}, 13},
        {"first then prev", true, {kFirst, kPrev}, 11},
        {"page keys", true, {kFirst, kPgDn, kPgDn, kPgUp}, 12},
        {"add left empty", true, {kAddLeft}, 0},
        {"next past the end", true, {kAddLeft, kNext}, 0},
        {"prev from past the end", true, {kAddLeft, kPrev}, 13},
        {"edit without a batch", true, {kAddLeft, kEdit}, 0},
        {"del without a batch", true, {kAddLeft, kDel}, 0},
        {"empty: first", false, {kFirst}, 0},
        {"empty: last", false, {kLast}, 0},
        {"empty: next", false, {kNext}, 0},
        {"empty: prev", false, {kPrev}, 0},
        {"empty: edit", false, {kEdit}, 0},
        {"empty: del", false, {kDel}, 0},
    };
    for (const bool merc : {false, true}) {
        for (const Case& c : cases) {
            // Both header tables are cleared for each case, as the same three uids are inserted
            // again.
            ok("DELETE FROM tfbomh");
            ok("DELETE FROM tbbomh");
            if (c.filled) {
                // Serial order, not uid or date order.
                if (merc) {
                    mercerise(12, 2, "M2", 1, 2);
                    mercerise(13, 3, "M3", 1, 2);
                    mercerise(11, 1, "M1", 1, 2);
                } else {
                    // The dates run against the serials. By date the list would end on F1 of 5
                    // April, so opening on uid 13 shows that the serial decides.
                    farmatex(12, 2, "F2", "20240402");
                    farmatex(13, 3, "F3", "20240401");
                    farmatex(11, 1, "F1", "20240405");
                }
            }
            // Cleared before the list is opened, so that a box raised while opening counts against
            // the case as well.
            responder.clear();
            std::unique_ptr<FinishBatchList> l;
            // An if and not a conditional expression, because the two calls return unique_ptrs of
            // unrelated types; each converts to the base pointer on assignment.
            if (merc) l = open<invblchshow>(2, 1);
            else l = open<invfershow>(1);
            ASSERT_TRUE(l);
            for (const Step& s : c.steps) s(*l);
            EXPECT_EQ(l->invuid(), c.shown) << c.name << (merc ? " mercerise" : " farmatex");
            EXPECT_EQ(l->current(), c.shown != 0) << c.name;
            if (c.shown == 0) {
                EXPECT_TRUE(l->text(QStringLiteral("batch")).isEmpty()) << c.name;
            } else {
                // The uids are the serials plus 10, so uid 13 must show M3 or F3.
                EXPECT_EQ(l->text(QStringLiteral("batch")), (merc ? QStringLiteral("M") : QStringLiteral("F")) + QString::number(c.shown - 10)) << c.name;
            }
            // Nothing asked, nothing refused: no box at all.
            EXPECT_TRUE(responder.shownOf(QStringLiteral("box")).isEmpty()) << c.name << responder.texts().join(u'|').toStdString();
            // Del in the empty state and an abandoned Add must leave the table as it was: three
            // rows for a filled case, none otherwise.
            EXPECT_EQ(count(merc ? QStringLiteral("SELECT COUNT(*) FROM tbbomh") : QStringLiteral("SELECT COUNT(*) FROM tfbomh")),
                      c.filled ? 3 : 0) << c.name;
        }
    }
}

// Two farmatex rows qualify and each other row breaks one condition, so a lost filter shows up as
// one extra uid. The mercerise part checks that a list takes only batches of the process type
// handed to it.
TEST_F(BatchList, OrderAndFilters)
{
    // Dated on the first day of the financial year, so it also proves that this bound is
    // inclusive; LASTYEAR, one day earlier, drops out. Its serial is 2, hence it comes after LATE
    // although its date is nineteen days before.
    farmatex(21, 2, "EARLY", "20240401");
    farmatex(20, 1, "LATE", "20240420");
    // Marka 0 and marka 9 both lack a master row, and either is enough to keep the batch off this
    // list. The product-wise list treats marka 0 differently.
    farmatex(22, 3, "NOMARKA", "20240421", 0);
    farmatex(23, 4, "GONEMARKA", "20240421", 9);
    farmatex(24, 5, "OTHERUNIT", "20240421", 1, 2);
    farmatex(25, 6, "LASTYEAR", "20240331");
    // One row names party 99, which is not in mas, and the other belongs to branch 2 while the
    // session is in branch 1.
    ok("INSERT INTO tfbomh (uid, slno, batch, date, id_munit, id_mbrnch, id_mmarka, id_mprd, id_mas) VALUES "
       "(26, 7, 'NOPARTY', '20240421', 1, 1, 1, 1, 99), (27, 8, 'OTHERBR', '20240421', 1, 2, 1, 1, 30)");
    auto l = open<invfershow>(1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->batches(), (QVector<qint64>{20, 21}));

    mercerise(31, 1, "T1A", 1, 2);
    mercerise(32, 2, "T2A", 2, 3);
    mercerise(33, 3, "T1B", 1, 2);
    auto one = open<invblchshow>(2, 1);
    // Opened while the first list is still alive. The checks below then also show that the new
    // handover did not change what the first one holds.
    auto two = open<invblchshow>(2, 2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->batches(), (QVector<qint64>{31, 33}));
    EXPECT_EQ(two->batches(), (QVector<qint64>{32}));
}

// Each search starts from the last batch, uid 43, so a miss can be told from a hit: the list must
// stay on 43 and say so in one box, while a hit moves it without any message.
TEST_F(BatchList, SearchesOverTheSnapshot)
{
    farmatex(40, 12, "B12", "20240410");
    farmatex(41, 5, "X5", "20240415");
    farmatex(42, 3, "X3", "20240415");
    farmatex(43, 20, "LAST", "20240430");
    auto l = open<invfershow>(1);
    ASSERT_TRUE(l);
    struct Case {
        const char* box;        // the search text, or a date as dd/MM/yyyy for Search Date
        // A pointer to member lets a row of the table name its button independently of the list
        // object. The loop also uses it to choose between the date box and the text box.
        QPushButton* FinishBatchList::* button;
        qint64 found;           // 0: not found, the batch shown before stays
    };
    // The batch search trims its text but respects case, so b12 misses B12. The serial search
    // reads leading digits: 12x gives 12 and finds uid 40, x12 gives no serial. Two batches are
    // dated 15 April; the one with serial 3, uid 42, comes first in the list and wins over serial
    // 5. The quoted text is compared as plain text and matches nothing.
    const Case cases[] = {{" B12 ", &FinishBatchList::btnSearchBatch, 40}, {"b12", &FinishBatchList::btnSearchBatch, 0},
                          {"12x", &FinishBatchList::btnSearchSerial, 40},  {"x12", &FinishBatchList::btnSearchSerial, 0},
                          {"15/04/2024", &FinishBatchList::btnSearchDate, 42}, {"16/04/2024", &FinishBatchList::btnSearchDate, 0},
                          {"' OR 1=1 -- ", &FinishBatchList::btnSearchBatch, 0}};
    for (const Case& c : cases) {
        l->btnLast->click();
        responder.clear();
        if (c.button == &FinishBatchList::btnSearchDate) l->srchdate->setValue(QDate::fromString(QLatin1String(c.box), QStringLiteral("dd/MM/yyyy")));
        else l->srchno->setText(QLatin1String(c.box));
        (l.get()->*c.button)->click();
        EXPECT_EQ(l->invuid(), c.found ? c.found : 43) << c.box;
        if (c.found) {
            EXPECT_TRUE(responder.texts().isEmpty()) << c.box;
        } else {
            ASSERT_EQ(responder.shown().size(), 1) << c.box;
            EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Not Found"));
            EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Error"));
            EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("LAST"));
        }
    }
}

// Walks one list of three batches down to none. First a refused question, then a delete the server
// rejects, then the three deletes that check which batch is shown next. The steps build on each
// other, so their order matters.
TEST_F(BatchList, DeleteShowsTheNeighbourAndLosesNothingOnFailure)
{
    // Gives a batch two lines and one summary row, the figures counted after the rejected delete.
    // The single arg() replaces both occurrences of the placeholder, so both lines get the same
    // uid.
    auto lines = [&](qint64 uid) {
        ok(QStringLiteral("INSERT INTO tfboml (uid, type, id_mcprd, qty, rate, amt, id_mproc, id_mcont) VALUES (%1, 1, 1, 2, 40, 80, 1, 1), "
                          "(%1, 3, 0, 10, 0, 0, 0, 0)").arg(uid));
        ok(QStringLiteral("INSERT INTO tfboms (uid, type, amt) VALUES (%1, 1, 80)").arg(uid));
    };
    for (qint64 u : {51, 52, 53}) {
        farmatex(u, int(u - 50), "D", "20240410");
        lines(u);
    }
    auto l = open<invfershow>(1);
    ASSERT_TRUE(l);
    // Goes to the batch by its serial, which is the uid minus 50, and then queues the answer. It
    // has to be waiting before the click, as the question is asked and answered inside it.
    auto del = [&](qint64 at, msg::Answer answer) {
        l->searchSerial(QString::number(at - 50));
        responder.clear();
        responder.push(answer);
        l->btnDelete->click();
    };
    // No keeps it; the question, its title and its default No.
    l->btnFirst->click();
    // No answer is queued here, so the one recorded is the default of the question.
    responder.clear();
    l->btnDelete->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Are You Sure to Delete "));
    EXPECT_EQ(responder.shown()[0].title, QStringLiteral("Confirmation"));
    EXPECT_EQ(responder.shown()[0].answer, msg::Answer::No);
    EXPECT_EQ(l->invuid(), 51);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 3);

    // A trigger refusing the lines' delete: the server's message, and header, summary and lines stay.
    ok("CREATE TRIGGER tfboml_refuse BEFORE DELETE ON tfboml FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lines are locked by audit'");
    // Header and summary rows are counted along with the lines: a delete that removed them first
    // and did not undo this after the refusal would leave 0 where 1 is expected.
    del(52, msg::Answer::Yes);
    EXPECT_TRUE(responder.sawText(QStringLiteral("lines are locked by audit"))) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(l->invuid(), 52);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh WHERE uid = 52"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfboms WHERE uid = 52"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfboml WHERE uid = 52"), 2);
    // Must go before the next delete of 52, which would otherwise be refused again.
    ok("DROP TRIGGER tfboml_refuse");

    // The middle one: the next; the last: the one before; the only one: the empty state.
    del(52, msg::Answer::Yes);
    EXPECT_EQ(l->invuid(), 53);
    // Counts cannot be negative, so a sum of 0 proves that none of the three tables kept a row of
    // the batch.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh WHERE uid = 52") + count("SELECT COUNT(*) FROM tfboms WHERE uid = 52")
                  + count("SELECT COUNT(*) FROM tfboml WHERE uid = 52"), 0);
    del(53, msg::Answer::Yes);
    EXPECT_EQ(l->invuid(), 51);
    del(51, msg::Answer::Yes);
    EXPECT_EQ(l->invuid(), 0);
    EXPECT_FALSE(l->current());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh") + count("SELECT COUNT(*) FROM tfboml") + count("SELECT COUNT(*) FROM tfboms"), 0);
}

// Checks the derived texts of both lists against rows with hand-picked figures: header boxes, used
// lines with their totals, marka lines, the tally and its totals, then the mercerise captions and
// names.
TEST_F(BatchList, DisplayOfBatchLinesAndTotals)
{
    // The last argument sets the redyeing flag that brings up the marker; batch 61 leaves it at 0
    // so that stepping on must hide it.
    farmatex(60, 1, "f60", "20240410", 1, 1, 1);
    farmatex(61, 2, "F61", "20240411");
    // The amounts are 100, 27 and 3. The third line names machine 7, which has no master row, so
    // the expected total is 127 and not 130.
    ok("INSERT INTO tfboml (uid, type, id_mcprd, qty, rate, amt, ptype, pdate, id_mproc, id_mcont) VALUES "
       "(60, 1, 1, 2.5, 40, 100, 3, '20240412', 1, 1), (60, 1, 2, 3, 9, 27, 0, '20240413', 1, 1), "
       "(60, 1, 3, 1, 3, 3, 4, '20240413', 7, 1)");
    ok("INSERT INTO tfboml (uid, type, id_mmarka, qty, acut, ameter, mweight, weight) VALUES (60, 3, 1, 10, 105.5, 1055, 0.115, 126.6)");
    // In each tally row qty and amt hold the BOM side, aqty and aamount the batch side. The second
    // row exists only on the batch side and the third only on the BOM side, which gives
    // differences of either sign.
    ok("INSERT INTO tfboml (uid, type, id_mcprd, btype, qty, rate, amt, atype, aqty, aamount) VALUES "
       "(60, 4, 1, 1, 2, 40, 80, 1, 2.5, 100), (60, 4, 2, 0, 0, 0, 0, 1, 3, 27), (60, 4, 3, 1, 1.5, 3, 4.5, 0, 0, 0)");
    auto l = open<invfershow>(1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Dozuzozoz"));
    // The list opens on its last batch, 61, so it has to be stepped back to the one with lines.
    l->btnFirst->click();
    EXPECT_EQ(l->unitLine->text(), QStringLiteral("Dozuzozoz Batch List of : FARMATEX"));
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("F60"));
    EXPECT_EQ(l->text(QStringLiteral("markaname")), QStringLiteral("M-A"));
    EXPECT_EQ(l->text(QStringLiteral("masname")), QStringLiteral("ASHA TEXTILES"));
    EXPECT_EQ(l->text(QStringLiteral("date")), QStringLiteral("10/04/2024"));
    EXPECT_EQ(l->text(QStringLiteral("weight")), QStringLiteral("126.600"));
    // isVisibleTo() asks whether the label would show together with the dialog, so the answer does
    // not depend on the state of the window itself.
    EXPECT_TRUE(l->flagLabel->isVisibleTo(l.get()));
    EXPECT_EQ(l->flagLabel->text(), QStringLiteral("RE-FINISH"));
    // The line on a machine without a master row is neither shown nor counted.
    ASSERT_EQ(l->usedGrid->model()->rowCount(), 2);
    // Type 3 reads Farmatex, while type 0 has no name and falls back to NOT FOUND.
    EXPECT_EQ(cell(l->usedGrid, 0, 2), QStringLiteral("Farmatex"));
    EXPECT_EQ(cell(l->usedGrid, 1, 2), QStringLiteral("NOT FOUND"));
    // The three boxes belong to the first line; the second is dated 13 April.
    EXPECT_EQ(l->processDate->text(), QStringLiteral("12/04/2024"));
    EXPECT_EQ(l->machine->text(), QStringLiteral("STENTER"));
    EXPECT_EQ(l->contractor->text(), QStringLiteral("RAM"));
    EXPECT_EQ(l->pageTotal->text(), QStringLiteral("127.00"));
    EXPECT_EQ(l->batchTotal->text(), QStringLiteral("127.00"));
    // 127 divided by the 10 than of the header is 12.70; divided by its 1055 metres it is 0.1204,
    // shown as 0.12.
    EXPECT_EQ(l->batchPerThan->text(), QStringLiteral("12.70"));
    EXPECT_EQ(l->batchPerMeter->text(), QStringLiteral("0.12"));
    ASSERT_EQ(l->markaGrid->model()->rowCount(), 1);
    EXPECT_EQ(cell(l->markaGrid, 0, 0), QStringLiteral("m-a"));
    // Than with two decimals, the others with three.
    EXPECT_EQ(cell(l->markaGrid, 0, 1), QStringLiteral("10.00"));
    // The weight per metre comes from the line, 0.115, and not from the header, which has 0.12.
    EXPECT_EQ(cell(l->markaGrid, 0, 4), QStringLiteral("0.115"));
    EXPECT_EQ(cell(l->markaGrid, 0, 5), QStringLiteral("126.600"));
    // Tally: "Jet" only for type 1; differences batch minus BOM; the six totals.
    ASSERT_EQ(l->tallyGrid->model()->rowCount(), 3);
    EXPECT_EQ(cell(l->tallyGrid, 0, 2), QStringLiteral("Jet"));
    EXPECT_EQ(cell(l->tallyGrid, 1, 2), QString());
    EXPECT_EQ(cell(l->tallyGrid, 1, 6), QStringLiteral("Jet"));
    EXPECT_EQ(cell(l->tallyGrid, 2, 6), QString());
    // Column 8 is the difference in amount and column 9 that in quantity: 100 less 80 gives 20.00,
    // 0 less 4.5 gives -4.50, and 0 less 1.5 gives -1.50.
    EXPECT_EQ(cell(l->tallyGrid, 0, 8), QStringLiteral("20.00"));
    EXPECT_EQ(cell(l->tallyGrid, 2, 8), QStringLiteral("-4.50"));
    EXPECT_EQ(cell(l->tallyGrid, 2, 9), QStringLiteral("-1.50"));
    // In order: BOM quantity 2 + 0 + 1.5, BOM amount 80 + 0 + 4.5, batch quantity 2.5 + 3, batch
    // amount 100 + 27, then the differences 127 - 84.5 and 5.5 - 3.5. The number of decimals
    // depends on the position in the row, not on whether it is a quantity or an amount.
    QStringList totals;
    for (QLabel* t : l->tallyTotals) totals << t->text();
    EXPECT_EQ(totals, (QStringList{QStringLiteral("3.500"), QStringLiteral("84.50"), QStringLiteral("5.50"), QStringLiteral("127.000"),
                                   QStringLiteral("42.50"), QStringLiteral("2.00")}));
    // Stepping on hides the marker and empties the lines of a batch without any.
    l->btnNext->click();
    EXPECT_FALSE(l->flagLabel->isVisibleTo(l.get()));
    EXPECT_EQ(l->usedGrid->model()->rowCount(), 0);
    EXPECT_EQ(l->tallyTotals[0]->text(), QStringLiteral("0.000"));
    // Sets up the picture: the second page is chosen and Prev returns to batch 60, whose tally has
    // rows to show.
    l->pages->setCurrentIndex(1);
    l->btnPrev->click();
    displayShot(l.get(), "invfershow-tally-1366x768.png");

    // Mercerise: its caption, unit line, first page, issued-to names and marker.
    mercerise(70, 1, "m70", 3, 4, 1);
    // The three batches differ in isuproc: 4 is shown as Care, 5 as Casting Washing, and 6 has no
    // name and leaves the box empty. The list opens on the batch with 6.
    mercerise(71, 2, "M71", 3, 5);
    mercerise(72, 3, "M72", 3, 6);
    ok("INSERT INTO tbboml (uid, type, id_mmarka, qty, acut, ameter, mweight, weight) VALUES (71, 3, 2, 5, 100, 500, 0.1, 50)");
    ok("INSERT INTO tbboml (uid, type, id_mcprd, qty, rate, amt, ptype, pdate, id_mproc, id_mcont) VALUES "
       "(71, 1, 2, 12, 9, 108, 4, '20240411', 2, 1), (71, 1, 3, 6, 3, 18, 4, '20240411', 2, 1)");
    auto m = open<invblchshow>(2, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Mercerise"));
    EXPECT_EQ(m->pages->tabText(0), QStringLiteral("Chemical Consumption"));
    EXPECT_EQ(m->unitLine->text(), QStringLiteral("Mercerise Batch List of :MERC, Casting Pading"));
    EXPECT_EQ(m->text(QStringLiteral("isuproc")), QString());
    m->btnFirst->click();
    EXPECT_EQ(m->text(QStringLiteral("isuproc")), QStringLiteral("Care"));
    EXPECT_EQ(m->flagLabel->text(), QStringLiteral("RE-PROCESS"));
    EXPECT_TRUE(m->flagLabel->isVisibleTo(m.get()));
    m->btnNext->click();
    EXPECT_EQ(m->text(QStringLiteral("isuproc")), QStringLiteral("Casting Washing"));
    // The access keys differ between the lists: P on the mercerise list, V on the farmatex list.
    // The case on the shared key below depends on the former.
    EXPECT_EQ(m->btnPrev->text(), QStringLiteral("&Prev"));
    EXPECT_EQ(l->btnPrev->text(), QStringLiteral("Pre&v"));
    displayShot(m.get(), "invblchshow-1366x768.png");
}

// Drives the real entry dialog from inside its modal loop, then checks that the list has moved to
// the new batch. The second pass starts empty as well, because it reads the mercerise table and
// not the farmatex one.
TEST_F(BatchList, AddFromTheListShowsTheNewBatchAndEscAsks)
{
    for (const bool merc : {false, true}) {
        std::unique_ptr<FinishBatchList> l;
        if (merc) l = open<invblchshow>(2, 2);
        else l = open<invfershow>(1);
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->current());
        // Stays false if the entry never appears or if a save is refused, so a single check after
        // the click covers the whole drive.
        bool drove = false;
        QTimer::singleShot(0, [&] {
            auto* e = qobject_cast<FinishBatchEntry*>(QApplication::activeModalWidget());
            if (!e) return;
            e->dateBox->setValue(QDate(2024, 4, 10));
            e->batchBox->setText(QStringLiteral("NEW1"));
            e->qualityList->setSeleval(1);
            // The quality is set from code, so the step that runs on leaving its field is called
            // by hand before the header is saved.
            e->qualityLeft();
            // The pointer is tested because the entry may come without a party list.
            if (e->partyList) e->partyList->setSeleval(30);
            // The header has to be stored first; the marka line is entered only after that has
            // succeeded.
            if (e->cmdsave()) {
                e->newMarkaLine();
                e->markaList->setSeleval(2);
                e->markaThanBox->setValue(QVariant::fromValue(Decimal(4)));
                drove = e->saveMarkaLine();
            }
            // Outside the condition, so the entry is closed after a refused save too; otherwise
            // the click on Add would not return and the test would hang.
            e->closeEntry();
        });
        l->btnAdd->click();
        ASSERT_TRUE(drove) << responder.texts().join(u'|').toStdString();
        EXPECT_TRUE(l->current());
        EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("NEW1"));
        // The name is that of marka 2, chosen on the marka line.
        EXPECT_EQ(l->text(QStringLiteral("markaname")), QStringLiteral("M-B"));
        if (merc) {
            // Shows that the process type handed to the list travels through the entry into the
            // stored row.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tbbomh WHERE uid = %1 AND proctype = 2").arg(l->invuid())), 1);
        }

        // Esc asks, Yes by default, and closes.
        responder.clear();
        QTest::keyClick(l.get(), Qt::Key_Escape);
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.shown()[0].text, QStringLiteral("Exit This Form"));
        EXPECT_EQ(responder.shown()[0].title, QStringLiteral("ZAV:Confirm"));
        EXPECT_EQ(responder.shown()[0].answer, msg::Answer::Yes);
        EXPECT_EQ(l->result(), QDialog::Rejected);
        EXPECT_FALSE(l->isVisible());
    }
}

// Prints the card three times: with the shipped routine, with one that tries to use the database,
// and with none. The PDF is read back with the command line tools pdfinfo and pdftotext, which
// must be installed.
TEST_F(BatchList, PrintsTheBatchCardToPdfAndARoutineGetsNoConnection)
{
    farmatex(80, 4, "card7", "20240410");
    ok("INSERT INTO tfboml (uid, type, id_mcprd, qty, rate, amt, ptype, pdate, id_mproc, id_mcont) VALUES "
       "(80, 1, 1, 2.5, 40, 100, 3, '20240412', 1, 1)");
    // The line uses marka 2 while the header has marka 1, so M-B on the card must come from the
    // line.
    ok("INSERT INTO tfboml (uid, type, id_mmarka, qty, acut, ameter, mweight, weight) VALUES (80, 3, 2, 10, 105.5, 1055, 0.12, 126.6)");
    auto l = open<invfershow>(1);
    ASSERT_TRUE(l);
    responder.clear();
    l->btnPrint->click();
    const QList<msg::Shown> previews = responder.shownOf(QStringLiteral("preview"));
    ASSERT_EQ(previews.size(), 1) << responder.texts().join(u'|').toStdString();
    // The text recorded for a preview is the path of the PDF.
    const QString pdf = previews[0].text;
    ASSERT_TRUE(QFile::exists(pdf));
    // The line break in the pattern matters: without it, 10 or more pages would match as well.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // The final dash sends the text to standard output, which is where run() reads it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* part : {"FARMATEX BATCH CARD", "CARD7", "ASHA TEXTILES", "POPLIN", "M-B", "RED", "100.00", "ZAV PROCESSORS"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();

    // A routine that reaches for the connection fails by name and changes nothing.
    const QString path = prog.filePath(QStringLiteral("userprg/fbatchcard.js"));
    QFile::remove(path);
    {
        // The inner block closes the file, and so writes it out, before the permissions are set
        // and the routine is run.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("db.exec('DELETE FROM tfbomh'); out.line('deleted');\n");
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    responder.clear();
    l->btnPrint->click();
    EXPECT_TRUE(responder.shownOf(QStringLiteral("preview")).isEmpty());
    EXPECT_TRUE(responder.sawText(QStringLiteral("no connection"))) << responder.texts().join(u'|').toStdString();
    // The batch is still there, so the routine's DELETE never reached the server.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 1);
    EXPECT_EQ(l->invuid(), 80);

    // A missing routine is named.
    QFile::remove(path);
    responder.clear();
    l->btnPrint->click();
    // The whole list of messages is compared, so a second box or a preview beside this one would
    // fail the case.
    EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Print program not found: fbatchcard.js")});
}

// Renaming a table makes its reads fail on the real server. The two halves differ in what is lost:
// without the lines the header is still shown, without the headers there is nothing to stand on.
TEST_F(BatchList, FailedReadsShowTheServersMessage)
{
    farmatex(90, 1, "R1", "20240410");
    farmatex(91, 2, "R2", "20240411");
    // The lines cannot be read: the server's reason, the header still shown.
    ok("RENAME TABLE tfboml TO tfboml_gone");
    responder.clear();
    auto l = open<invfershow>(1);
    ASSERT_TRUE(l);
    EXPECT_TRUE(responder.sawText(QStringLiteral("tfboml"))) << responder.texts().join(u'|').toStdString();
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("R2"));
    // Put back before the second half, so that the header table is the only one missing there.
    ok("RENAME TABLE tfboml_gone TO tfboml");
    // The list cannot be read: the reason, and the empty state rather than a stale batch.
    ok("RENAME TABLE tfbomh TO tfbomh_gone");
    responder.clear();
    auto e = open<invfershow>(1);
    ASSERT_TRUE(e);
    EXPECT_TRUE(responder.sawText(QStringLiteral("tfbomh"))) << responder.texts().join(u'|').toStdString();
    EXPECT_FALSE(e->current());
    ok("RENAME TABLE tfbomh_gone TO tfbomh");
}

// Prev and Print share the access key P on this list. Qt treats such a key as ambiguous: it moves
// the focus from one button to the other without clicking either.
TEST_F(BatchList, SharedAccessKeyOfTheMerceriseListClicksNeither)
{
    mercerise(95, 1, "P1", 1, 2);
    mercerise(96, 2, "P2", 1, 2);
    auto m = open<invblchshow>(2, 1);
    ASSERT_TRUE(m);
    m->activateWindow();
    // Access keys work only in the active window, so the case stops here if the window cannot be
    // activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m.get()));
    responder.clear();
    QTest::keyClick(m.get(), Qt::Key_P, Qt::AltModifier);
    // Either button may get the focus first. If it is not Prev it has to be Print, which the next
    // line confirms; the second press must then leave it for the other.
    QPushButton* first = m->btnPrev->hasFocus() ? m->btnPrev : m->btnPrint;
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClick(m.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_TRUE(m->btnPrev->hasFocus() || m->btnPrint->hasFocus());
    // A click on Prev would have moved the list to 95, and one on Print would have left an entry
    // with the responder.
    EXPECT_EQ(m->invuid(), 96);
    EXPECT_TRUE(responder.shown().isEmpty()) << responder.texts().join(u'|').toStdString();
    // Page Up still steps back.
    QTest::keyClick(m.get(), Qt::Key_PageUp);
    EXPECT_EQ(m->invuid(), 95);
}

} // namespace

// The trade-costing list: by date then serial, a batch without marka listed, factor and batch
// weight, cloth lines by product (one without a product row hidden), the per-drum weight, no tally,
// its routine read afresh at each press, and the delete of header, summary rows and lines.
TEST_F(BatchList, ProductWiseListOfTradeCosting)
{
    // Date and serial disagree: serial 5 is dated 1 April and serial 4 is dated 2 April. The
    // expected order 90, 91 therefore holds only if the date comes first. Marka 0 does not exclude
    // a batch here.
    farmatex(90, 5, "t5", "20240401", 0);
    farmatex(91, 4, "t4", "20240402", 0);
    farmatex(92, 6, "t6", "20240402", 0, 2);   // another unit
    // Chosen for the totals below: the amount 2000 over 50 than gives 40.00, and over 5000 metres
    // 0.40.
    ok("UPDATE tfbomh SET bchfactr = 1.25, qty = 250.5, than = 50, ameter = 5000 WHERE uid = 90");
    ok("INSERT INTO mprd (id, name, acut, mweight) VALUES (2, 'SATIN', 100, 0.1)");
    // Product 77 has no master row, so two of the three cloth lines are expected in the grid.
    ok("INSERT INTO tfboml (uid, type, id_mprd, id_mas, qty, acut, ameter, mweight, weight) VALUES "
       "(90, 3, 2, 30, 30, 100, 3000, 0.1, 300), (90, 3, 1, 30, 20, 98.5, 1970, 0.115, 226.55), (90, 3, 77, 30, 5, 1, 5, 1, 5)");
    ok("INSERT INTO tfboml (uid, type, id_mcprd, pdqty, qty, rate, amt, ptype, pdate, id_mproc, id_mcont) VALUES "
       "(90, 1, 1, 12.5, 50, 40, 2000, 3, '20240402', 1, 1)");
    ok("INSERT INTO tfboms (uid, type, amt) VALUES (90, 1, 2000)");

    // Filled by hand, as open() knows only the two other lists. Here d keeps ownership of the
    // dialog and l is merely a typed view of it.
    HandOver& h = handover();
    h.unitcd21 = 1;
    h.unitname21 = QStringLiteral("FARMATEX");
    std::unique_ptr<QDialog> d = makeScreen(QStringLiteral("forms\\inv\\cost_new\\invfershow_prd"));
    auto* l = dynamic_cast<invfershow_prd*>(d.get());
    ASSERT_NE(l, nullptr);
    l->show();
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Dozuzozoz"));
    EXPECT_EQ(l->batches(), (QVector<qint64>{90, 91}));
    // Opens on the last by date.
    EXPECT_EQ(l->invuid(), 91);
    EXPECT_EQ(l->btnPrev->text(), QStringLiteral("&Prev"));
    // This list builds no tally grid, so the pointer stays null; with a single page left, the tab
    // bar is hidden too.
    EXPECT_EQ(l->tallyGrid, nullptr);
    EXPECT_EQ(l->pages->count(), 1);
    EXPECT_FALSE(l->pages->tabBar()->isVisibleTo(l));
    for (QLabel* v : {l->pageTotal, l->pagePerThan, l->pagePerMeter}) EXPECT_FALSE(v->isVisibleTo(l));
    for (QLabel* v : {l->processDate, l->machine, l->contractor}) EXPECT_TRUE(v->isVisibleTo(l));
    l->btnFirst->click();
    EXPECT_EQ(l->text(QStringLiteral("batch")), QStringLiteral("T5"));
    EXPECT_EQ(l->text(QStringLiteral("bchfactr")), QStringLiteral("1.250"));
    EXPECT_EQ(l->text(QStringLiteral("qty")), QStringLiteral("250.500"));
    EXPECT_EQ(l->text(QStringLiteral("masname")), QString());   // no party box
    EXPECT_EQ(l->text(QStringLiteral("markaname")), QString());
    ASSERT_EQ(l->markaGrid->model()->rowCount(), 2);
    EXPECT_EQ(cell(l->markaGrid, 0, 0), QStringLiteral("SATIN"));
    EXPECT_EQ(cell(l->markaGrid, 1, 0), QStringLiteral("POPLIN"));
    ASSERT_EQ(l->usedGrid->model()->rowCount(), 1);
    EXPECT_EQ(l->usedGrid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("P.Drum Weight"));
    // The per-drum weight is pdqty, 12.5, and stands in front of the quantity, 50.
    EXPECT_EQ(cell(l->usedGrid, 0, 1), QStringLiteral("12.500"));
    EXPECT_EQ(cell(l->usedGrid, 0, 2), QStringLiteral("50.000"));
    EXPECT_EQ(l->contractor->text(), QStringLiteral("RAM"));
    EXPECT_EQ(l->batchTotal->text(), QStringLiteral("2000.00"));
    EXPECT_EQ(l->batchPerThan->text(), QStringLiteral("40.00"));
    EXPECT_EQ(l->batchPerMeter->text(), QStringLiteral("0.40"));
    displayShot(l, "invfershow_prd-1366x768.png");

    // Print, then the routine edited between two presses: the second shows the new text.
    auto printed = [&] {
        responder.clear();
        l->btnPrint->click();
        const QList<msg::Shown> previews = responder.shownOf(QStringLiteral("preview"));
        EXPECT_EQ(previews.size(), 1) << responder.texts().join(u'|').toStdString();
        // The lambda returns a string, so ASSERT is not available; the empty result makes the
        // caller's checks fail instead of reading a missing entry.
        if (previews.size() != 1) return QString();
        EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {previews[0].text}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), previews[0].text, QStringLiteral("-")});
    };
    const QString first = printed();
    // The party appears on the card although the form has no box for it.
    for (const char* part : {"FARMATEX BATCH CARD", "T5", "ASHA TEXTILES", "SATIN", "12.500", "2000.00", "Batch Factor : 1.250"})
        EXPECT_TRUE(first.contains(QLatin1String(part))) << part << "\n" << first.toStdString();
    const QString path = prog.filePath(QStringLiteral("userprg/fbatchcard_prd.js"));
    QFile::remove(path);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The doubled backslash puts an escape into the script, where it becomes a form feed that
        // ends the page. The batch is printed as stored, t5 in lower case, while the form shows
        // T5.
        f.write("out.line('REVISED CARD ' + sets.current('trnjobh').batch); out.write('\\f');\n");
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString second = printed();
    EXPECT_TRUE(second.contains(QStringLiteral("REVISED CARD t5"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("FARMATEX BATCH CARD")));

    // Delete: header, summary rows and lines of the batch, the next one shown.
    responder.clear();
    responder.push(msg::Answer::Yes);
    l->btnDelete->click();
    EXPECT_EQ(l->invuid(), 91);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh WHERE uid = 90") + count("SELECT COUNT(*) FROM tfboms WHERE uid = 90")
                  + count("SELECT COUNT(*) FROM tfboml WHERE uid = 90"), 0);
    // The other batch of this unit and the one of unit 2 are left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tfbomh"), 2);
}
