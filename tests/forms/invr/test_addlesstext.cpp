// The "Add/Less" text of the bill-wise sales list: the grouped sundries of a run's bills read in
// one statement, the totals form for bills without sundry rows, nothing for a bill whose
// additions and deductions are zero, the challans' own sundry tables, and a refused read.
#include "addlesstext.h"
#include "connection.h"
#include "context.h"
#include "firms.h"
#include "resultset.h"
#include "storedfunctions.h"
#include "testdb.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
Decimal D(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class AddLessText : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        msg::Responder quiet;
        msg::setResponder(&quiet);
        func();
        msg::setResponder(nullptr);
    }
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"mbillsnd", "tslsh", "tslsl", "tslslcalc", "tslshcalc", "topenl", "topelcalc", "topenhcalc"})
            ok(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ok(S("INSERT INTO mbillsnd (id, name, heading, method, sortorder, ctype) VALUES (1, 'FRT', 'Freight', 1, 1, 3), "
             "(2, 'DISC', 'Discount', 2, 1, 1), (3, 'PACK', 'Packing', 1, 2, 4)"));
        // Invoice 1: two lines of freight at one rate, a bill discount, a zero packing row; the
        // discount entered first. Invoice 3 has sundry rows but nothing added or deducted.
        ok(S("INSERT INTO tslsl (euid, uid) VALUES (11, 1), (12, 1), (31, 3)"));
        ok(S("INSERT INTO tslshcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (1, 2, 5, '1', 250), (1, 3, 1, '4', 0)"));
        ok(S("INSERT INTO tslslcalc (uid, euid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (1, 12, 1, 2, '3', 50), (1, 11, 1, 2, '3', 100), "
             "(3, 31, 1, 2, '3', 10)"));
        // Challan 1 (the same uid as invoice 1): its own packing.
        ok(S("INSERT INTO topenl (euid, uid) VALUES (11, 1)"));
        ok(S("INSERT INTO topenhcalc (uid, id_mbillsnd, bvalue, ctype, sndamt) VALUES (1, 3, 30, '4', 30)"));
    }
    QHash<qint64, QString> texts(bool challan, const QVector<AddLessBill>& bills)
    {
        QHash<qint64, QString> out;
        QString why;
        EXPECT_TRUE(addLessTexts(nullptr, challan, bills, &out, &why)) << why.toStdString();
        return out;
    }
};

TEST_F(AddLessText, SundriesOrTotalsByBill)
{
    const QVector<AddLessBill> bills = {{1, D("150"), D("250")}, {2, D("150"), D("250")}, {3, {}, {}}, {4, {}, D("250")}, {5, D("0.5"), {}}};
    const QHash<qint64, QString> got = texts(false, bills);
    EXPECT_EQ(got.value(1), S("Freight 2.00P.Meter 150.00,Discount 5.00% 250.00,"));
    EXPECT_EQ(got.value(2), S(" Total Add:150.00, Total Less:250.00,"));
    EXPECT_FALSE(got.contains(3)) << "zero additions and deductions, though sundry rows exist";
    EXPECT_EQ(got.value(4), S(" Total Less:250.00,"));
    EXPECT_EQ(got.value(5), S(" Total Add:0.50,"));
    EXPECT_EQ(got.size(), 4);

    // The challan reads its own tables, not the invoice of the same id.
    EXPECT_EQ(texts(true, {{1, D("30"), {}}}).value(1), S("Packing 30.00Fix Amt 30.00,"));
}

TEST_F(AddLessText, HeaderAmountsTakeTheTextColumnsAsNumbers)
{
    ok(S("INSERT INTO tslsh (uid, fret, insu, postag, addamt, sst, onamt, `for`, `less`, othless) "
         "VALUES (1, 100, 25, 0, 25, '200', 20, '', 20, 10)"));
    AddLessBill b;
    int rows = 0;
    ASSERT_GE(db()->forEachRow(S("SELECT h.uid, ") + addLessColumns(S("h")) + S(" FROM tslsh h"), [&](const RawRow& r) {
        ++rows;
        b.uid = r.text(0).toLongLong();
        addLessAmounts(r, 1, &b);
    }), 0) << db()->lastError().toStdString();
    ASSERT_EQ(rows, 1);
    EXPECT_EQ(b.additions.toString(2), S("150.00"));
    EXPECT_EQ(b.deductions.toString(2), S("250.00"));
}

TEST_F(AddLessText, RefusedReadNamesTheFirm)
{
    Firm gone;
    gone.fcode = S("F9");
    gone.compdb = S("zt_no_such_firm_db");
    QHash<qint64, QString> out;
    QString why;
    EXPECT_FALSE(addLessTexts(&gone, false, {{1, D("1"), {}}}, &out, &why));
    EXPECT_TRUE(why.startsWith(S("Firm F9: "))) << why.toStdString();
    EXPECT_TRUE(why.contains(S("zt_no_such_firm_db"))) << why.toStdString();
    EXPECT_TRUE(out.isEmpty());
    // Nothing to read: no statement, no failure.
    EXPECT_TRUE(addLessTexts(&gone, false, {{1, {}, {}}}, &out, &why));
}

} // namespace
