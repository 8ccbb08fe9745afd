// The form books on a real company-year database: book generation, add, edit and delete with
// their counts, the form number of a purchase bill with its form row in one transaction, and the
// unique number within a kind against a second desktop.
#include "testdb.h"

#include "formbooks.h"

#include <QProcess>

using namespace formbooks;

namespace {

class FormBookTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mcform", "toprh"}) ok(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        ok("DROP TRIGGER IF EXISTS refuse_it");
    }
    void TearDown() override
    {
        ok("DROP TRIGGER IF EXISTS refuse_it");
        DbTest::TearDown();
    }
    QString one(const QString& sql) { return db()->scalar(sql).toString(); }
    QString numbers(bool vat47 = false)
    {
        return one(QStringLiteral("select ifnull(group_concat(formno order by euid separator ','), '') from mcform where isform47 = %1")
                       .arg(vat47 ? 1 : 0));
    }
    static Form form(const char* no, const char* book = "B1")
    {
        Form f;
        f.formno = QLatin1String(no);
        f.bookno = QLatin1String(book);
        f.recdate = QDate(2024, 5, 2);
        return f;
    }
};

} // namespace

TEST(FormBookNumbers, NumbersOfABook)
{
    EXPECT_EQ(bookNumbers("0007", 3), QStringList({"0007", "0008", "0009"}));
    EXPECT_EQ(bookNumbers("00098", 4), QStringList({"00098", "00099", "00100", "00101"}));
    EXPECT_EQ(bookNumbers("998", 5), QStringList({"998", "999", "1000", "1001", "1002"}));
    EXPECT_EQ(bookNumbers("12345678901234567899", 2), QStringList({"12345678901234567899", "12345678901234567900"}));
}

TEST_F(FormBookTest, GenerationCaseTable)
{
    const struct {
        const char* start;
        int count;
        const char* before;     // C forms present before
        QString message;        // empty: written
        const char* after;      // C forms after
    } cases[] = {
        {"0007", 3, "", {}, "0007,0008,0009"},
        {"00098", 4, "", {}, "00098,00099,00100,00101"},
        {"7A", 3, "", kNotDigits, ""},
        {"-7", 3, "", kNotDigits, ""},
        {" 7", 3, "", kNotDigits, ""},
        {"7.0", 3, "", kNotDigits, ""},
        {"0007", 0, "", kInvalidCount, ""},
        {"0007", -2, "", kInvalidCount, ""},
        {"", 3, "", kInvalidStart, ""},
        {"   ", 3, "", kInvalidStart, ""},
        {"0007", 3, "0007", kExistsGen, "0007"},
        {"0007", 3, "0009", QStringLiteral("Form No  0009  exist in generating Forms \nGenerating Process Aborted !!"), "0009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " x " + std::to_string(c.count));
        ok("delete from mcform");
        if (*c.before) ok(QStringLiteral("insert into mcform (bookno, formno, isform47) values ('OLD', '%1', 0)").arg(QLatin1String(c.before)));
        // The same number of the other kind never clashes.
        ok("insert into mcform (bookno, formno, isform47) values ('V', '0008', 1)");
        const Result r = generateBook(false, "BK-1", QDate(2024, 6, 1), QLatin1String(c.start), c.count);
        EXPECT_EQ(r.ok, c.message.isEmpty());
        EXPECT_EQ(r.error, c.message);
        EXPECT_EQ(numbers(), QLatin1String(c.after));
        EXPECT_EQ(numbers(true), "0008");
    }
    ok("delete from mcform");
    ASSERT_TRUE(generateBook(true, "BK-2", QDate(2024, 6, 1), "0007", 2).ok);
    EXPECT_EQ(one("select concat(count(*), '/', min(bookno), '/', min(recdate), '/', sum(issued + received + id_mas), '/', max(issuedt), '/', min(isform47)) "
                  "from mcform"), "2/BK-2/20240601/0//1");
}

TEST_F(FormBookTest, OneNumberPerKindAndTheCountsOfEditAndDelete)
{
    Result c12 = addForm(false, form("12"));
    ASSERT_TRUE(c12.ok) << c12.error.toStdString();
    ASSERT_TRUE(addForm(true, form("12")).ok);
    Result again = addForm(false, form(" 12 "));
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.duplicate);
    EXPECT_EQ(again.error, kExists);
    EXPECT_EQ(formCount(false, " 12"), 1);
    EXPECT_EQ(formCount(false, "12", c12.id), 0);
    EXPECT_EQ(one("select count(*) from mcform"), "2");

    // An apostrophe is stored as typed; an edit onto a taken number is refused by the index too.
    Result q = addForm(false, form("12'A", "B'2"));
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(one(QStringLiteral("select concat(formno, '|', bookno) from mcform where euid = %1").arg(q.id)), "12'A|B'2");
    Form e = form("12");
    e.euid = q.id;
    Result clash = editForm(e);
    EXPECT_TRUE(clash.duplicate);
    EXPECT_EQ(clash.error, kExists);

    // An issued VAT 47 form keeps party and date; not issued keeps neither.
    Form v = form("13");
    v.issued = true;
    v.id_mas = 44;
    v.issuedt = QDate(2024, 7, 9);
    Result v13 = addForm(true, v);
    ASSERT_TRUE(v13.ok);
    EXPECT_EQ(one(QStringLiteral("select concat(issued, id_mas, '/', issuedt, '/', received) from mcform where euid = %1").arg(v13.id)), "144/20240709/0");
    v.euid = v13.id;
    v.issued = false;
    ASSERT_TRUE(editForm(v).ok);
    EXPECT_EQ(one(QStringLiteral("select concat(issued, id_mas, '/', issuedt, '/', isform47) from mcform where euid = %1").arg(v13.id)), "00//1");

    // Received or gone meanwhile: reported, never success.
    ok(QStringLiteral("update mcform set received = 1 where euid = %1").arg(c12.id));
    Result del = deleteForm(c12.id);
    EXPECT_FALSE(del.ok);
    EXPECT_TRUE(del.gone);
    EXPECT_EQ(del.error, kGoneOnDelete);
    EXPECT_EQ(one(QStringLiteral("select count(*) from mcform where euid = %1").arg(c12.id)), "1");
    ASSERT_TRUE(deleteForm(v13.id).ok);
    EXPECT_TRUE(deleteForm(v13.id).gone);
    Result ed = editForm(v);
    EXPECT_FALSE(ed.ok);
    EXPECT_TRUE(ed.gone);
    EXPECT_EQ(ed.error, kGoneOnEdit);
}

TEST_F(FormBookTest, FeedingABillWritesFormAndBillTogether)
{
    ok("insert into toprh (uid, id_mas, cform, cformdt, stform) values (7, 31, 'OLD', '20240401', 'V-OLD')");
    const QString bill = "select concat(cform, '|', cformdt, '|', stform) from toprh where uid = 7";

    // A new number, Yes: an issued, received form of book 1 and the bill's number and date.
    Result r = feedBill(false, 7, 31, " 12'A ", QDate(2024, 8, 3), true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(one(bill), "12'A|20240803|V-OLD");
    EXPECT_EQ(one("select concat(bookno, '/', recdate, '/', formno, '/', issued, received, '/', id_mas, '/', isform47, '/', issuedt) from mcform"),
              "1/20240803/12'A/11/31/0/20240803");
    // An existing number: the bill only.
    ASSERT_TRUE(feedBill(true, 7, 31, "47-1", QDate(2024, 8, 3), false).ok);
    EXPECT_EQ(one(bill), "12'A|20240803|47-1");
    EXPECT_EQ(one("select count(*) from mcform"), "1");
    // An empty number clears the number and, for C forms, its date.
    ASSERT_TRUE(feedBill(false, 7, 31, "  ", QDate(2024, 8, 3), true).ok);
    EXPECT_EQ(one(bill), "||47-1");
    EXPECT_EQ(one("select count(*) from mcform"), "1");

    // A refused insert (the number is taken): the message of the books, the bill as it was.
    Result dup = feedBill(false, 7, 31, "12'A", QDate(2024, 8, 4), true);
    EXPECT_FALSE(dup.ok);
    EXPECT_EQ(dup.error, kInsertRefused);
    EXPECT_EQ(one(bill), "||47-1");

    // A refused bill update: its message, no new form row, the bill as before.
    ok("CREATE TRIGGER refuse_it BEFORE UPDATE ON toprh FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bill is locked'");
    Result locked = feedBill(false, 7, 31, "99", QDate(2024, 8, 4), true);
    EXPECT_FALSE(locked.ok);
    EXPECT_TRUE(locked.error.contains("bill is locked")) << locked.error.toStdString();
    EXPECT_EQ(one("select count(*) from mcform"), "1");
    EXPECT_EQ(one(bill), "||47-1");
    ok("DROP TRIGGER refuse_it");

    // A bill deleted meanwhile: reported, the new form not kept.
    Result gone = feedBill(false, 8, 31, "100", QDate(2024, 8, 4), true);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.error, kBillGone);
    EXPECT_EQ(one("select count(*) from mcform"), "1");
}

TEST_F(FormBookTest, TwoDesktopsAddingOneNumberStoreOneForm)
{
    QList<QProcess*> desktops;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->start(QStringLiteral(FORM_ADDER), {zavtest::dsnPath(), ctx().compdatabase, QStringLiteral("12")});
        desktops << p;
    }
    QList<int> codes;
    for (QProcess* p : desktops) {
        EXPECT_TRUE(p->waitForFinished(60000));
        codes << p->exitCode();
        delete p;
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, QList<int>({0, 4}));
    EXPECT_EQ(one("select count(*) from mcform where formno = '12' and isform47 = 0"), "1");
}
