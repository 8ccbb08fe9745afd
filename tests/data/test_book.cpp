// The book record's rules that the voucher screens and the seeding rely on: the lock of a book,
// the lock of all books, the journal book, the stored form of file paths, and a save whose
// book account is refused.
#include "bookrecord.h"
#include "seed.h"
#include "testdb.h"
#include <QDir>

namespace {

// Each test starts from empty mbook and mas tables and a fixed user code, calls the book functions
// and reads the outcome back from the server through one().
class BookRecord : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A run stopped before TearDown can leave this trigger in the database, where it would
        // refuse every insert into mas and make the next CREATE TRIGGER of that name fail.
        ok("DROP TRIGGER IF EXISTS mas_refuse_book");
        for (const char* t : {"mbook", "mas"}) ok(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().authusercode = QStringLiteral("U1");
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after an ASSERT has ended the test body, so the trigger is
        // dropped on that path too.
        ok("DROP TRIGGER IF EXISTS mas_refuse_book");
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
};

TEST_F(BookRecord, LockCountsTheLockDayAndTheOlderVariantOnlyAfterApril2000)
{
    // after2000 selects the variant that ignores locks up to and including 1 April 2000: 20000401
    // leaves 1 March 2000 open, 20000402 locks it. An empty lock and one of eight spaces both mean
    // no lock.
    struct Case {
        const char* lock;
        QDate date;
        bool after2000;
        bool locked;
    } cases[] = {
        {"", QDate(2024, 5, 10), false, false},
        {"        ", QDate(1990, 1, 1), false, false},
        {"20240510", QDate(2024, 5, 10), false, true},
        {"20240510", QDate(2024, 5, 9), false, true},
        {"20240510", QDate(2024, 5, 11), false, false},
        {"19990331", QDate(1999, 3, 1), false, true},
        {"19990331", QDate(1999, 3, 1), true, false},
        {"20000401", QDate(2000, 3, 1), true, false},
        {"20000402", QDate(2000, 3, 1), true, true},
        {"20240510", QDate(2024, 5, 10), true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book::lockedBy(QString::fromLatin1(c.lock), c.date, c.after2000), c.locked)
            << c.lock << ' ' << qPrintable(c.date.toString(Qt::ISODate)) << ' ' << c.after2000;

    // One book with a lock and one without, so the equal values after lockAllBooks show that the
    // new date replaces an older lock as well as a blank.
    ok("INSERT INTO mbook (id, type, book, name, booklock) VALUES (5, 'S', 'SLI', 'SALES', '20240510'), "
       "(6, 'C', 'CAS', 'CASH', '')");
    EXPECT_TRUE(book::bookLocked(5, QDate(2024, 5, 10)));
    EXPECT_FALSE(book::bookLocked(5, QDate(2024, 5, 11)));
    EXPECT_FALSE(book::bookLocked(6, QDate(2000, 1, 1)));
    EXPECT_FALSE(book::bookLocked(99, QDate(2000, 1, 1)));   // no such book

    ASSERT_TRUE(book::lockAllBooks(db(), QDate(2025, 1, 31)));
    EXPECT_EQ(one("SELECT GROUP_CONCAT(booklock ORDER BY id) FROM mbook"), QStringLiteral("20250131,20250131"));
    // An invalid QDate unlocks: booklock becomes an empty string in both rows.
    ASSERT_TRUE(book::lockAllBooks(db(), QDate()));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mbook WHERE booklock = ''"), QStringLiteral("2"));
}

TEST_F(BookRecord, SeedingAddsOneJournalBookWhenThereIsNone)
{
    EXPECT_EQ(book::journalBook(), 0);
    ASSERT_TRUE(seedMasters().ok());
    // The second run must add nothing. A second journal book would show in the GROUP_CONCAT below
    // as another entry after a comma.
    ASSERT_TRUE(seedMasters().ok());
    EXPECT_EQ(one("SELECT GROUP_CONCAT(CONCAT(type, '|', book, '|', name)) FROM mbook"), QStringLiteral("J|J01|JOURNAL"));
    EXPECT_EQ(book::journalBook(), db()->scalar("SELECT id FROM mbook").toLongLong());
    EXPECT_EQ(book::kindWord(u'J'), QStringLiteral("OTHERS"));

    // A company that has a journal book of its own gets none.
    ok("DELETE FROM mbook");
    ok("INSERT INTO mbook (type, book, name) VALUES ('J', 'J01', 'GENERAL JOURNAL')");
    ASSERT_TRUE(seedMasters().ok());
    EXPECT_EQ(one("SELECT COUNT(*) FROM mbook"), QStringLiteral("1"));
}

TEST_F(BookRecord, FilePathsBelowTheProgramFolderAreStoredRelative)
{
    const QString keep = ctx().progdir;
    // The context outlives this function, so the real folder is put back at the end. The checks in
    // between are EXPECTs, which do not leave the function when they fail.
    ctx().progdir = QStringLiteral("/opt/zav");
    EXPECT_EQ(book::storedPath(QStringLiteral("/opt/zav/layouts/cheque.xlsx")), QStringLiteral("layouts/cheque.xlsx"));
    EXPECT_EQ(book::storedPath(QStringLiteral(" /opt/zav/./userprg/../userprg/inv.js ")), QStringLiteral("userprg/inv.js"));
    EXPECT_EQ(book::storedPath(QStringLiteral("/srv/share/rtgs.json")), QStringLiteral("/srv/share/rtgs.json"));
    // "/opt/zav" begins this path as text but not as a folder, so a plain prefix test would cut it
    // wrongly.
    EXPECT_EQ(book::storedPath(QStringLiteral("/opt/zavother/a.json")), QStringLiteral("/opt/zavother/a.json"));
    // A path that is already relative stays as it is, so storing a stored path again changes
    // nothing.
    EXPECT_EQ(book::storedPath(QStringLiteral("layouts/a.json")), QStringLiteral("layouts/a.json"));
    EXPECT_EQ(book::storedPath(QStringLiteral("  ")), QString());
    ctx().progdir = keep;
}

TEST_F(BookRecord, RefusedAccountLeavesNoBookAndNoAccount)
{
    // The save of a bank book also inserts an account in mas, and that insert is what fails here.
    // The trigger's text must reach the caller in r.error.
    ok("CREATE TRIGGER mas_refuse_book BEFORE INSERT ON mas FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'no accounts today'");
    book::BookEntry e;
    e.type = u'B';
    e.name = QStringLiteral("HDFC BANK");
    e.values.insert(QStringLiteral("gstin"), QStringLiteral("24AAACH2702H1Z0"));
    const book::BookSaveResult r = book::save(e);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("no accounts today"))) << qPrintable(r.error);
    EXPECT_EQ(one("SELECT COUNT(*) FROM mbook"), QStringLiteral("0"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM mas"), QStringLiteral("0"));
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.shown().last().title, QStringLiteral("Server Error"));

    // An edit of a book that is gone writes nothing.
    ok("DROP TRIGGER mas_refuse_book");
    // The trigger is gone by now, so this refusal comes from the missing book 77 and not from the
    // account.
    e.id = 77;
    EXPECT_FALSE(book::save(e).ok);
    EXPECT_EQ(one("SELECT COUNT(*) FROM mas"), QStringLiteral("0"));
}

} // namespace
