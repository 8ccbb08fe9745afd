// The spreadsheet import engine: layouts read from in-memory grids, workbook files of the three
// kinds with their statuses, text amounts and two-digit years, and rows stored whole or not at
// all, each in its own transaction.
#include "connection.h"
#include "importengine.h"
#include "testdb.h"
#include "xlobj.h"
#include "xlsxpatch.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using L = ImportLayout;

// A sink that keeps what it is handed, refusing the rows it is told to.
class ListSink : public ImportRowSink {
public:
    QList<ImportRow> stored;
    std::function<std::optional<RowOutcome>(const ImportRow&)> test;
    // With no test set, nullopt lets the row go on to store(). A RowOutcome returned here refuses
    // the row, which then never reaches `stored`.
    std::optional<RowOutcome> check(const ImportRow& r) override { return test ? test(r) : std::nullopt; }
    // Never fails, so the failure text is left unnamed. The two texts put in `out` are the ones
    // the tests find again in the status cells of the row, "ok" in column 8 and "Updated" in
    // column 9.
    bool store(const ImportRow& r, RowOutcome* out, QString*) override
    {
        stored.append(r);
        out->result = QStringLiteral("ok");
        out->message = QStringLiteral("Updated");
        return true;
    }
};

// Date text in A, narration B, reference C, withdrawal D, deposit E; statuses in H, I, J.
L baseLayout()
{
    L l;
    l.caption = QStringLiteral("TEST");
    // BeginsWith lets a longer title pass as well: "TEST BANK LTD" in A1 is accepted, "OTHER BANK"
    // is not.
    l.signature = {QStringLiteral("A1"), CellTest::How::BeginsWith, QStringLiteral("TEST BANK")};
    l.signatureMessage = QStringLiteral("Given file is not TEST excel format supported by software,");
    // Rows 1 and 2 are left for the title and the headings, so the grids below put their first
    // statement row at sheet row 3.
    l.firstRow = 3;
    l.dateCol = 1, l.narrationCol = 2, l.referenceCol = 3, l.withdrawalCol = 4, l.depositCol = 5;
    // A date cell such as "** END **" is a normal finish, while an empty date or a text that is no
    // date ends the run with an outcome of its own. A grid that should end as Completed therefore
    // needs a marker row after its last entry.
    l.ends = {{L::End::DateMarker, L::Outcome::Completed}, {L::End::EmptyDate, L::Outcome::WrongDate},
              {L::End::BadDateText, L::Outcome::WrongData}};
    l.status = {8, 9, 10};
    return l;
}

// Fills the five columns that baseLayout() reads, so the two must be changed together. The
// reference comes from the row number, REF3 for row 3, and `{}` passed for an amount leaves that
// cell without a value.
void row(ImportGrid& g, int r, const XlValue& date, const char* narration, const XlValue& w, const XlValue& d)
{
    g.set(r, 1, date);
    g.set(r, 2, QString::fromLatin1(narration));
    g.set(r, 3, QStringLiteral("REF%1").arg(r));
    g.set(r, 4, w);
    g.set(r, 5, d);
}

// Adds nothing to DbTest. It gives these cases a suite name and the db() connection which the
// engine is handed.
class ImportLayouts : public DbTest {};

TEST_F(ImportLayouts, CaseTableOfLayouts)
{
    struct Case {
        const char* name;
        // Changes the base layout and fills an empty grid. It runs before the engine is built, so
        // the engine sees the layout as the case wants it.
        std::function<void(L&, ImportGrid&)> make;
        ImportResult::End end;
        // Sheet row numbers, not positions in the list: 3 is the first row of a plain layout.
        QList<int> storedRows;
        // Further checks on statuses or amounts. A case that needs none passes `{}`, an empty
        // function, which is tested for before the call.
        std::function<void(const ImportGrid&, const ListSink&)> more;
    };
    const QList<Case> cases = {
        {"signature mismatch: its message, nothing read",
         [](L&, ImportGrid& g) {
             g.set(1, 1, QStringLiteral("OTHER BANK"));
             // A row that would be stored under the right signature, so the empty list and the
             // missing status come from the signature alone.
             row(g, 3, QStringLiteral("01/04/2026"), "A", {}, Decimal(100));
         },
         ImportResult::End::NotStarted, {}, [](const ImportGrid& g, const ListSink&) { EXPECT_FALSE(g.hasStatus(3)); }},
        {"first row found below a marker text",
         [](L& l, ImportGrid& g) {
             // The text is looked for in B1 to B17 and found in B6, so reading begins at row 7
             // instead of firstRow, 3. Starting at row 3 would meet an empty date and end as
             // WrongDate.
             l.header = CellTest{QStringLiteral("B1:B17"), CellTest::How::Equals, QStringLiteral("Txn No.")};
             g.set(1, 1, QStringLiteral("TEST BANK LTD"));
             g.set(6, 2, QStringLiteral("Txn No."));
             row(g, 7, QStringLiteral("02/04/2026"), "A", {}, Decimal(100));
             row(g, 8, QStringLiteral("** END **"), "", {}, {});
         },
         ImportResult::End::Completed, {7}, {}},
        {"an empty amount ends it as completed",
         [](L& l, ImportGrid& g) {
             // Row 4 has a good date but neither amount, and that now ends the run as Completed.
             // Row 5 is a full row placed after it to show that nothing beyond the end is read.
             l.ends.prepend({L::End::EmptyAmount, L::Outcome::Completed});
             g.set(1, 1, QStringLiteral("TEST BANK"));
             row(g, 3, QStringLiteral("01/04/2026"), "A", {}, Decimal(100));
             row(g, 4, QStringLiteral("02/04/2026"), "B", {}, {});
             row(g, 5, QStringLiteral("03/04/2026"), "C", {}, Decimal(300));
         },
         ImportResult::End::Completed, {3}, {}},
        {"six empty dates passed over, the seventh ends it",
         [](L& l, ImportGrid& g) {
             // Rows 4 to 9 are six empty dates, one short of the limit, so row 10 is still read.
             // Rows 11 to 17 are seven, so the run ends before row 18.
             l.emptyDateLimit = 7;
             g.set(1, 1, QStringLiteral("TEST BANK"));
             row(g, 3, QStringLiteral("01/04/2026"), "A", {}, Decimal(100));
             row(g, 10, QStringLiteral("05/04/2026"), "B", Decimal(50), {});      // after six empty rows
             row(g, 18, QStringLiteral("06/04/2026"), "C", Decimal(60), {});      // after seven
         },
         ImportResult::End::WrongDate, {3, 10}, {}},
        {"a marker column sets the sign",
         [](L& l, ImportGrid& g) {
             // Column 0 switches a column off. The single amount is now read from column 4 and its
             // marker from column 5, so the last argument of row() carries the marker text here,
             // not a deposit.
             l.withdrawalCol = l.depositCol = 0;
             l.amountCol = 4;
             l.markerCol = 5;
             l.marker = L::Marker::BeginsDrAnyCase;
             g.set(1, 1, QStringLiteral("TEST BANK"));
             // "Dr." makes the 100 a withdrawal, -100. "CR" in the next row leaves 2,500.75
             // positive, and that amount is a text with a comma to cover both kinds of cell.
             row(g, 3, QStringLiteral("01/04/2026"), "A", Decimal(100), QStringLiteral("Dr."));
             row(g, 4, QStringLiteral("01/04/2026"), "B", QStringLiteral("2,500.75"), QStringLiteral("CR"));
             row(g, 5, QStringLiteral("**"), "", {}, {});
         },
         ImportResult::End::Completed, {3, 4},
         [](const ImportGrid&, const ListSink& s) {
             ASSERT_EQ(s.stored.size(), 2);
             EXPECT_EQ(s.stored[0].amount(), Decimal(-100));
             EXPECT_EQ(s.stored[1].amount(), Decimal::fromString(u"2500.75"));
         }},
        {"status cells overridden for a zero amount; a wrong date text ends it",
         [](L& l, ImportGrid& g) {
             // The result and message of a zero-amount refusal go to columns 6 and 7 instead of 8
             // and 9. Row 4 is an ordinary row and must still use 8 and 9.
             l.zeroAmountStatus = L::StatusCells{6, 7, 0};
             g.set(1, 1, QStringLiteral("TEST BANK"));
             row(g, 3, QStringLiteral("01/04/2026"), "ZERO", {}, {});
             row(g, 4, QStringLiteral("02/04/2026"), "B", {}, Decimal(10));
             // The text has the form of a date but February has no 31st, so the run ends as
             // WrongData and this row is not stored although it has an amount.
             row(g, 5, QStringLiteral("31/02/2026"), "C", {}, Decimal(10));
         },
         ImportResult::End::WrongData, {4},
         [](const ImportGrid& g, const ListSink&) {
             EXPECT_EQ(g.status(3, 6), QStringLiteral("error"));
             EXPECT_EQ(g.status(3, 7), QStringLiteral("Amount found zero"));
             EXPECT_TRUE(g.status(3, 8).isEmpty());
             EXPECT_EQ(g.status(4, 8), QStringLiteral("ok"));
             EXPECT_EQ(g.status(4, 9), QStringLiteral("Updated"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        L l = baseLayout();
        ImportGrid g;
        c.make(l, g);
        ListSink sink;
        // Refuses zero amounts in each case. The other cases have no dated row with a zero amount
        // that is meant to be stored, so only the status case depends on it.
        sink.test = [](const ImportRow& r) -> std::optional<RowOutcome> {
            if (!r.amount().isZero()) return std::nullopt;
            RowOutcome o;
            o.kind = RowOutcome::Kind::Refused;
            o.result = QStringLiteral("error");
            o.message = QStringLiteral("Amount found zero");
            // Tells this refusal apart from others, to go with the layout's zeroAmountStatus
            // cells.
            o.zeroAmount = true;
            return o;
        };
        // The same grid is passed twice, so the statuses are read back from the grid the rows came
        // from.
        ImportEngine engine(l, g, g, sink, db());
        const ImportResult res = engine.run();
        // Compared as int so that a failure prints plain numbers.
        EXPECT_EQ(int(res.end), int(c.end));
        QList<int> rows;
        for (const ImportRow& r : sink.stored) rows << r.row;
        // Compares the order as well as the rows, so a row stored twice or out of turn fails too.
        EXPECT_EQ(rows, c.storedRows);
        if (c.end == ImportResult::End::NotStarted) {
            EXPECT_EQ(res.error, l.signatureMessage);
        }
        if (c.more) c.more(g, sink);
    }
}

TEST(ImportValues, TextAmountsAndTwoDigitYears)
{
    // Commas are dropped wherever they stand, so Indian grouping works: 1,23,456.50 gives
    // 123456.50. Spaces and a trailing "Cr" are passed over, a leading minus is kept, and a text
    // without a number gives zero.
    EXPECT_EQ(importTextAmount(QStringLiteral("1,23,456.50")), Decimal::fromString(u"123456.50"));
    EXPECT_EQ(importTextAmount(QStringLiteral(" 2,500.75 Cr")), Decimal::fromString(u"2500.75"));
    EXPECT_EQ(importTextAmount(QStringLiteral("-75")), Decimal(-75));
    EXPECT_TRUE(importTextAmount(QStringLiteral("NIL")).isZero());
    L l = baseLayout();
    ImportGrid g;
    row(g, 3, QStringLiteral("05/04/24"), "A", {}, QStringLiteral("1,23,456.50"));
    ListSink sink;
    // readRow() is called without run(), so the grid needs no signature in A1 and the engine gets
    // no connection.
    const ImportRow r = ImportEngine(l, g, g, sink, nullptr).readRow(3);
    EXPECT_EQ(r.date, QDate(2024, 4, 5));
    EXPECT_EQ(r.deposit, Decimal::fromString(u"123456.50"));
    // A layout that keeps text amounts at 0.
    l.textAmountsZero = true;
    // Reads the same cell as above, which gave 123456.50, under the changed layout.
    EXPECT_TRUE(ImportEngine(l, g, g, sink, nullptr).readRow(3).deposit.isZero());
}

// ---- rows stored whole, in a transaction each ----

class ImportRows : public DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because ok() needs the connection. Dropping the tables
        // before creating them gives each test empty ones, whatever an earlier test left behind.
        DbTest::SetUp();
        ok(QStringLiteral("DROP TABLE IF EXISTS zimp; DROP TABLE IF EXISTS zimpledger; "
                          "CREATE TABLE zimp (n INT PRIMARY KEY, amt DECIMAL(12,2)); "
                          "CREATE TABLE zimpledger (n INT PRIMARY KEY, amt DECIMAL(12,2))"));
    }
    // Sorted by n, so the result can be compared with a fixed list of sheet rows.
    QList<int> rowsIn(const char* table)
    {
        QList<int> out;
        (void)db()->forEachRow(QStringLiteral("SELECT n FROM %1 ORDER BY n").arg(QLatin1String(table)),
                               [&out](const RawRow& r) { out << int(r.integer(0)); });
        return out;
    }
};

// Two statements a row; the ledger statement of the third row is refused by the server.
class TwoStepSink : public ImportRowSink {
public:
    explicit TwoStepSink(Connection* c) : db(c) {}
    Connection* db;
    // Set after construction, since the engine itself takes the sink in its constructor. While it
    // is null, stopAfter has no effect.
    ImportEngine* engine = nullptr;
    // A sheet row number, not a count: 4 stops after the second entry when entries begin at row 3.
    // Zero means never stop.
    int stopAfter = 0;
    // Opens no transaction and undoes nothing itself. When the ledger statement fails, the zimp
    // row has already been inserted, and returning false leaves it to the engine to roll both
    // back.
    bool store(const ImportRow& r, RowOutcome* out, QString* failure) override
    {
        const QString n = QString::number(r.row);
        if (db->exec(QStringLiteral("INSERT INTO zimp VALUES (%1, %2)").arg(n, r.amount().toString(2))) < 0) {
            *failure = QStringLiteral("Error Inserting Records");
            return false;
        }
        // The narration "BAD" picks a text value for a DECIMAL column, so the failure comes from
        // the server in the second statement, after the first has succeeded.
        const QString ledger = r.narration == QLatin1String("BAD") ? QStringLiteral("INSERT INTO zimpledger VALUES (%1, 'x')").arg(n)
                                                                    : QStringLiteral("INSERT INTO zimpledger VALUES (%1, %2)").arg(n, r.amount().toString(2));
        if (db->exec(ledger) < 0) {
            *failure = QStringLiteral("Error Inserting Records ledger ") + db->lastError();
            return false;
        }
        out->result = QStringLiteral("ok");
        out->message = QStringLiteral("Updated");
        // Called from inside store(), which still returns true: the current row is to be kept, and
        // the stop takes effect before the next one.
        if (stopAfter && r.row == stopAfter && engine) engine->stop();
        return true;
    }
};

TEST_F(ImportRows, ARefusedRowGoesBackWholeAndTheOthersStay)
{
    L l = baseLayout();
    ImportGrid g;
    g.set(1, 1, QStringLiteral("TEST BANK"));
    const char* narr[] = {"A", "B", "BAD", "D"};
    // Fills rows 3 to 6 with dates 01 to 04 and amounts 100 to 400. "BAD" lands in row 5, with a
    // good row after it to show that the run goes on.
    for (int i = 0; i < 4; ++i) row(g, 3 + i, QStringLiteral("0%1/04/2026").arg(i + 1), narr[i], {}, Decimal(100 * (i + 1)));
    row(g, 7, QStringLiteral("**"), "", {}, {});
    TwoStepSink sink(db());
    ImportEngine engine(l, g, g, sink, db());
    const ImportResult res = engine.run();
    EXPECT_EQ(int(res.end), int(ImportResult::End::Completed));
    // Row 5 is missing from zimp although its insert there succeeded, which shows the rollback.
    // Row 6 is present in both tables.
    EXPECT_EQ(rowsIn("zimp"), (QList<int>{3, 4, 6}));
    EXPECT_EQ(rowsIn("zimpledger"), (QList<int>{3, 4, 6}));
    EXPECT_EQ(g.status(5, 8), QStringLiteral("error"));
    EXPECT_TRUE(g.status(5, 9).startsWith(QStringLiteral("Error Inserting Records ledger "))) << g.status(5, 9).toStdString();
    // The server's own error text must reach the status cell, not just the sink's wording.
    EXPECT_TRUE(g.status(5, 9).contains(QStringLiteral("Incorrect decimal value"))) << g.status(5, 9).toStdString();
    EXPECT_EQ(g.status(6, 8), QStringLiteral("ok"));
    EXPECT_EQ(res.stored, 3);
    EXPECT_EQ(res.refused, 1);
    EXPECT_EQ(res.statusText, QStringLiteral("PROCESS COMPLETED (stored 3, refused 1)"));
    // No transaction may stay open after the run, or later statements on this connection would
    // fall into it.
    EXPECT_EQ(db()->scalar(QStringLiteral("SELECT @@in_transaction")).toInt(), 0);
}

// The progress box over an importing screen, for tests/forms/shared/screenshot.sh.
TEST_F(ImportRows, PictureOfTheProgressBox)
{
    const QString out = qEnvironmentVariable("ZAV_SCREENSHOT_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "pictures only for the screenshot script";
    // The scripted answers and the responder are taken away so that the progress box is really
    // shown.
    qunsetenv("ZAV_MSG_SCRIPT");
    msg::setResponder(nullptr);
    QDialog screen;
    screen.setWindowTitle(QStringLiteral("Import Bank Statement From Excel in: HDFC BANK"));
    auto* lay = new QVBoxLayout(&screen);
    lay->addWidget(new QLabel(QStringLiteral("Path of Excel File    /home/accounts/statements/hdfc-april.xlsx"), &screen));
    screen.resize(700, 300);
    screen.show();
    L l = baseLayout();
    ImportGrid g;
    g.set(1, 1, QStringLiteral("TEST BANK"));
    // The day is 1 + i % 9, so it stays a single digit behind the fixed "0": i = 8 gives 09 and i
    // = 9 gives 01 again. There is no marker row, which is why only the stored count is checked.
    for (int i = 0; i < 60; ++i) row(g, 3 + i, QStringLiteral("0%1/04/2026").arg(1 + i % 9), "NEFT", {}, Decimal(100 + i));
    struct Slow : TwoStepSink {
        using TwoStepSink::TwoStepSink;
        bool store(const ImportRow& r, RowOutcome* o, QString* f) override
        {
            // Sixty rows at 40 ms take at least 2.4 seconds, so the picture timer at 1.5 seconds
            // fires while the box is still up.
            QThread::msleep(40);
            return TwoStepSink::store(r, o, f);
        }
    } sink(db());
    QTimer::singleShot(1500, [out] {
        // Window 0 is the whole screen, so the picture holds the dialog and the box over it. The
        // timer can fire only if events are handled during run().
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/importprogress.png"));
    });
    EXPECT_EQ(ImportEngine(l, g, g, sink, db()).run().stored, 60);
}

TEST_F(ImportRows, StoppedAfterTheSecondRowKeepsItsRowsAndStatuses)
{
    L l = baseLayout();
    ImportGrid g;
    g.set(1, 1, QStringLiteral("TEST BANK"));
    for (int i = 0; i < 4; ++i) row(g, 3 + i, QStringLiteral("0%1/04/2026").arg(i + 1), "A", {}, Decimal(10));
    TwoStepSink sink(db());
    ImportEngine engine(l, g, g, sink, db());
    sink.engine = &engine;
    // Row 4 is the second entry; rows 5 and 6 are good rows that must stay unread.
    sink.stopAfter = 4;
    const ImportResult res = engine.run();
    EXPECT_EQ(int(res.end), int(ImportResult::End::Stopped));
    EXPECT_EQ(rowsIn("zimp"), (QList<int>{3, 4}));
    // The row in which the stop was asked for is finished completely, with its status, while row 5
    // gets none.
    EXPECT_EQ(g.status(4, 8), QStringLiteral("ok"));
    EXPECT_FALSE(g.hasStatus(5));

    // Cancel in the progress box before the first row: nothing is read.
    responder.cancelProgress = true;
    // Clears the rows 3 and 4 kept by the first run, so that the empty table at the end speaks for
    // the second run alone.
    ok(QStringLiteral("DELETE FROM zimp; DELETE FROM zimpledger"));
    ImportGrid g2;
    g2.set(1, 1, QStringLiteral("TEST BANK"));
    row(g2, 3, QStringLiteral("01/04/2026"), "A", {}, Decimal(10));
    TwoStepSink sink2(db());
    EXPECT_EQ(int(ImportEngine(l, g2, g2, sink2, db()).run().end), int(ImportResult::End::Stopped));
    EXPECT_TRUE(rowsIn("zimp").isEmpty());
}

// ---- files ----

class ImportFiles : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        keep = ctx().progdir;
        // Points the program directory at the temporary one for the length of a test. TearDown()
        // must put the old value back, as the directory is deleted together with the fixture.
        ctx().progdir = dir.path();
    }
    void TearDown() override
    {
        ctx().progdir = keep;
        DbTest::TearDown();
    }
    // A statement with a date cell, a date text and amounts, as the test layout reads it.
    QString writeXlsx(const QString& name)
    {
        XlWorkbook wb;
        XlSheet* s = wb.addSheet(QStringLiteral("Statement"));
        s->setValue(1, 1, QStringLiteral("TEST BANK"));
        // Row 3 has a real date cell and a number, row 4 a date text with a two-digit year and a
        // grouped text amount, so one file covers both ways of reading each.
        s->setValue(3, 1, QDate(2026, 4, 5));
        s->setValue(3, 2, QStringLiteral("NEFT FROM RAJ FABRICS"));
        s->setValue(3, 5, Decimal::fromString(u"1250.50"));
        s->setValue(4, 1, QStringLiteral("06/04/26"));
        s->setValue(4, 2, QStringLiteral("CHQ PAID"));
        s->setValue(4, 4, QStringLiteral("1,23,456.50"));
        s->setValue(5, 1, QStringLiteral("** END OF STATEMENT **"));
        const QString path = dir.filePath(name);
        QString why;
        EXPECT_TRUE(xlWriteXlsx(wb, path, &why)) << why.toStdString();
        return path;
    }
    static QByteArray md5(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5) : QByteArray();
    }
    // Runs the test layout (date cells or texts) over a file and saves its statuses.
    QList<ImportRow> import(const QString& path, QString* savedTo)
    {
        L l = baseLayout();
        // Needed because writeXlsx() mixes date cells with date texts, while the HTML file has
        // texts only.
        l.dateKind = L::DateKind::CellOrText;
        ImportWorkbook wb;
        QString why;
        if (!wb.open(path, &why)) {
            // A file that cannot be opened is recorded with the responder and gives an empty list,
            // on which expectStatement() then fails by its size.
            responder.record({QStringLiteral("box"), QString(), why});
            return {};
        }
        ListSink sink;
        EXPECT_EQ(int(ImportEngine(l, wb, wb, sink, db()).run().end), int(ImportResult::End::Completed));
        // Saving comes after run(), which sets the statuses. The path actually written comes back
        // in savedTo and need not be the one opened.
        EXPECT_TRUE(wb.save(savedTo, &why)) << why.toStdString();
        return sink.stored;
    }
    static void expectStatement(const QList<ImportRow>& rows)
    {
        // ASSERT_EQ needs a function returning void and leaves only this helper, which guards the
        // indexing below; the calling test goes on.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].date, QDate(2026, 4, 5));
        EXPECT_EQ(rows[0].amount(), Decimal::fromString(u"1250.50"));
        EXPECT_EQ(rows[1].date, QDate(2026, 4, 6));
        // A withdrawal counts as negative, so the text 1,23,456.50 in column 4 becomes -123456.50.
        EXPECT_EQ(rows[1].amount(), Decimal::fromString(u"-123456.50"));
    }
    QTemporaryDir dir;
    QString keep;
};

TEST_F(ImportFiles, AnXlsxTakesItsStatusesInPlace)
{
    const QString path = writeXlsx(QStringLiteral("stmt.xlsx"));
    QString savedTo;
    expectStatement(import(path, &savedTo));
    EXPECT_EQ(savedTo, path);
    QString why;
    // Read again from disk, so the checks cover what was saved and not just the workbook in
    // memory.
    auto back = xlReadWorkbook(path, &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_TRUE(back->sheet(0)->value(3, 8) == XlValue(QStringLiteral("ok")));
    EXPECT_TRUE(back->sheet(0)->value(4, 9) == XlValue(QStringLiteral("Updated")));
    EXPECT_TRUE(back->sheet(0)->value(3, 1) == XlValue(QDate(2026, 4, 5))) << "the statement's own cells stay";
}

TEST_F(ImportFiles, OldAndHtmlWorkbooksStayAndTheirStatusesGoBesideThem)
{
    // An old-format workbook, made by the office program from the same statement.
    const QString xlsx = writeXlsx(QStringLiteral("source.xlsx"));
    const QString xls = dir.filePath(QStringLiteral("biff.xls"));
    QString why;
    // The conversion needs the office program; without its output the rest has no file to read,
    // hence the ASSERT.
    ASSERT_TRUE(xlOfficeConvert(xlsx, QStringLiteral("xls"), xls, &why)) << why.toStdString();
    // Taken before the import, to compare with the file after the statuses are saved.
    const QByteArray before = md5(xls);
    QString savedTo;
    expectStatement(import(xls, &savedTo));
    EXPECT_EQ(md5(xls), before) << "the bank's file stays byte for byte";
    // The status file takes the base name with "_status" added and is an .xlsx whatever the source
    // was: biff.xls gives biff_status.xlsx.
    EXPECT_EQ(savedTo, dir.filePath(QStringLiteral("biff_status.xlsx")));
    auto status = xlReadWorkbook(savedTo, &why);
    ASSERT_TRUE(status) << why.toStdString();
    EXPECT_TRUE(status->sheet(0)->value(3, 8) == XlValue(QStringLiteral("ok")));
    // The status workbook carries the statement's cells too, not just the status columns.
    EXPECT_TRUE(status->sheet(0)->value(3, 2) == XlValue(QStringLiteral("NEFT FROM RAJ FABRICS")));

    // An HTML table saved as ".xls", as banks export it.
    const QString html = dir.filePath(QStringLiteral("web.xls"));
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The table follows the layout's columns: signature in row 1, headings in row 2, entries from
    // row 3. Empty cells keep the deposit in the fifth column, and the "**" row ends the run as
    // Completed.
    f.write("<html><body><table>"
            "<tr><td>TEST BANK</td></tr><tr><td>Date</td><td>Narration</td></tr>"
            "<tr><td>05/04/26</td><td>NEFT FROM RAJ FABRICS</td><td>R1</td><td></td><td>1,250.50</td></tr>"
            "<tr><td>06/04/26</td><td>CHQ PAID</td><td>R2</td><td>1,23,456.50</td><td></td></tr>"
            "<tr><td>** END **</td></tr></table></body></html>");
    // Closed before the import so that the whole text is on disk when the file is read.
    f.close();
    expectStatement(import(html, &savedTo));
    EXPECT_EQ(savedTo, dir.filePath(QStringLiteral("web_status.xlsx")));

    // Plain text is no workbook.
    const QString text = dir.filePath(QStringLiteral("notes.xls"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // The name ends in .xls and the text begins with the expected signature, so the refusal rests
    // on the content not being a workbook.
    t.write("TEST BANK\n05/04/26,100\n");
    t.close();
    ImportWorkbook wb;
    EXPECT_FALSE(wb.open(text, &why));
    EXPECT_EQ(why, kImportFileError);
    EXPECT_TRUE(why.startsWith(QStringLiteral("Error Opening Excell File")));
    EXPECT_FALSE(wb.open(dir.filePath(QStringLiteral("missing.xlsx")), &why));
}

} // namespace
