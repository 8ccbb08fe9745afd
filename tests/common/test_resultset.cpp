#include "catalogue.h"
#include "resultset.h"
#include "testdb.h"
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
QVector<Column> cols()
{
    return {{QStringLiteral("code"), Kind::Text, 10, 0},
            {QStringLiteral("amt"), Kind::Number, 12, 2},
            {QStringLiteral("dt"), Kind::Date, 0, 0},
            {QStringLiteral("ok"), Kind::Logical, 0, 0},
            {QStringLiteral("id"), Kind::Integer, 0, 0}};
}
} // namespace

TEST(ResultSets, NamesIgnoreCaseAndBlanks)
{
    ASSERT_TRUE(local::create(QStringLiteral(" tmpx "), cols()));
    EXPECT_TRUE(selealia(QStringLiteral("TMPX")));
    EXPECT_EQ(local::current(), rs(QStringLiteral("tmpx")));
    EXPECT_FALSE(selealia(QStringLiteral("tmp")));
    EXPECT_EQ(local::currentSlot(), 1000);
    EXPECT_TRUE(unUSE(QStringLiteral("Tmpx")));
    EXPECT_TRUE(unUSE(QStringLiteral("Tmpx")));   // twice is harmless
    EXPECT_FALSE(rs(QStringLiteral("tmpx")));
    local::closeAll();
}

// A name with letters beyond the plain ones is found the same way, and only by its own.
TEST(ResultSets, NamesOfOtherLettersIgnoreCaseToo)
{
    ASSERT_TRUE(local::create(QString::fromUtf8(" D\xC3\xA9p\xC3\xB4t "), cols()));
    ASSERT_TRUE(local::create(QStringLiteral("depot"), cols()));
    EXPECT_EQ(rs(QString::fromUtf8("D\xC3\x89P\xC3\x94T"))->name().trimmed(), QString::fromUtf8("D\xC3\xA9p\xC3\xB4t"));
    EXPECT_EQ(rs(QStringLiteral("DEPOT"))->name(), QStringLiteral("depot"));
    EXPECT_FALSE(rs(QString::fromUtf8("D\xC3\xA9p\xC3\xB4")));
    local::closeAll();
}

TEST(ResultSets, ReplacementOrderAndCurrentRow)
{
    ResultSet* r = local::create(QStringLiteral("rows"), cols());
    ASSERT_TRUE(r);
    int slot = r->slot();
    for (const char* c : {"C", "A", "B"})
        r->append({{QStringLiteral("code"), QString::fromLatin1(c)}, {QStringLiteral("amt"), QVariant::fromValue(Decimal::fromString(u"2.675"))}});
    EXPECT_EQ(r->recno(), 3);
    r->go(1);
    EXPECT_EQ(r->text(QStringLiteral("code")), QStringLiteral("C"));   // insertion order, not sorted
    r->skip();
    EXPECT_EQ(r->text(QStringLiteral("code")), QStringLiteral("A"));
    r->deleteRow();
    EXPECT_EQ(r->text(QStringLiteral("code")), QStringLiteral("B"));    // the next row becomes current
    EXPECT_FALSE(r->skip());
    EXPECT_TRUE(r->eof());
    r->go(1);
    EXPECT_TRUE(r->setValue(QStringLiteral("dt"), QDate(2024, 3, 31)));
    EXPECT_EQ(r->date(QStringLiteral("dt")), QDate(2024, 3, 31));
    EXPECT_EQ(r->num(QStringLiteral("amt")).toString(3), QStringLiteral("2.675"));

    // A new set under the same name replaces the old one in its slot.
    ResultSet* again = local::create(QStringLiteral("ROWS"), cols());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->slot(), slot);
    EXPECT_EQ(again->rowCount(), 0);
    EXPECT_EQ(again->recno(), 0);
    local::closeAll();
}

// A set made again under its name keeps the emptied table only for the very same columns: a
// column of another kind or width gets a table declared anew, and names alike but for case
// each keep a column of their own.
TEST(ResultSets, ASetMadeAgainHasItsOwnColumns)
{
    const auto typeOfCode = [](const QVector<Column>& c, const QVariant& v) {
        ResultSet* r = local::create(QStringLiteral("remade"), c);
        EXPECT_TRUE(r);
        if (!r) return QString();
        r->append({{QStringLiteral("code"), v}});
        return local::scalar(QStringLiteral("SELECT typeof(code) || ':' || code FROM remade")).toString();
    };
    const QVector<Column> text{{QStringLiteral("code"), Kind::Text, 10, 0}};
    const QVector<Column> whole{{QStringLiteral("code"), Kind::Integer, 0, 0}};
    const QVector<Column> number{{QStringLiteral("code"), Kind::Number, 12, 2}};
    EXPECT_EQ(typeOfCode(text, QStringLiteral("7")), QStringLiteral("text:7"));
    EXPECT_EQ(typeOfCode(whole, 7), QStringLiteral("integer:7"));
    EXPECT_EQ(typeOfCode(whole, 8), QStringLiteral("integer:8"));
    EXPECT_EQ(typeOfCode(number, QVariant::fromValue(Decimal::fromString(u"2.5"))), QStringLiteral("real:2.5"));
    EXPECT_EQ(typeOfCode(text, QStringLiteral("07")), QStringLiteral("text:07"));

    ResultSet* alike = local::create(QStringLiteral("alike"), {{QStringLiteral("Code"), Kind::Text, 10, 0},
                                                               {QStringLiteral("amt"), Kind::Number, 12, 2},
                                                               {QStringLiteral("CODE"), Kind::Text, 10, 0}});
    ASSERT_TRUE(alike);
    EXPECT_EQ(alike->columnNames(), (QStringList{"Code", "amt", "CODE_2"}));
    EXPECT_EQ(alike->rowCount(), 0);
    local::closeAll();
}

// A new set's rows are counted from its table once anything wrote local rows, however it wrote
// them: local SQL through the engine's own handle included.
TEST(ResultSets, ANewSetCountsRowsWrittenStraightIntoItsTable)
{
    ResultSet* r = local::create(QStringLiteral("straight"), cols());
    ASSERT_TRUE(r);
    QSqlQuery q(local::db());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO straight (code, id) VALUES ('A', 1), ('B', 2)")));
    EXPECT_EQ(r->rowCount(), 2);
    r->go(2);
    EXPECT_EQ(r->text(QStringLiteral("code")), QStringLiteral("B"));
    ResultSet* untouched = local::create(QStringLiteral("untouched"), cols());
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->rowCount(), 0);
    local::closeAll();
}

// A set emptied in its table reads as empty until a local row is written anywhere, and then
// reads the rows written into it, by whatever way they came.
TEST(ResultSets, AnEmptiedSetReadsTheRowsWrittenIntoItAfter)
{
    ResultSet* r = local::create(QStringLiteral("emptied"), cols());
    ASSERT_TRUE(r);
    const auto codes = [&] {
        QStringList out;
        EXPECT_TRUE(r->forEachRow({0}, [&](const QVariantList& v) { out << v[0].toString(); }));
        return out;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"append", [&] { r->append({{QStringLiteral("code"), QStringLiteral("A")}}); }},
        {"local SQL", [&] { EXPECT_GE(local::exec(QStringLiteral("INSERT INTO emptied (code) VALUES ('A')")), 0); }},
        {"the engine's handle", [&] {
             EXPECT_TRUE(QSqlQuery(local::db()).exec(QStringLiteral("INSERT INTO emptied (code) VALUES ('A')")));
             r->invalidate();
         }},
    };
    for (const auto& [way, write] : ways) {
        SCOPED_TRACE(way);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(r->zap());
            EXPECT_TRUE(codes().isEmpty());
            EXPECT_EQ(r->rowCount(), 0);
            write();
            EXPECT_EQ(codes(), QStringList{QStringLiteral("A")});
            EXPECT_EQ(r->rowCount(), 1);
        }
    }
    local::closeAll();
}

// A row as a map by lower-case column name reads the same whether the rows are held in memory
// or in the table, on every row and on none.
TEST(ResultSets, RowMapsByLowerCaseNames)
{
    const QVector<Column> c{{QStringLiteral("Code"), Kind::Text, 10, 0}, {QStringLiteral("AMT"), Kind::Number, 12, 2},
                            {QStringLiteral("id"), Kind::Integer, 0, 0}};
    const auto maps = [](ResultSet* r) {
        QStringList out;
        for (int i = 1; i <= r->rowCount() + 1; ++i) {
            r->go(i);   // past the last: no current row
            const QVariantMap m = r->rowMap();
            out << QStringList(m.keys()).join(u',') + u'=' + m.value(QStringLiteral("code")).toString() + u'|'
                       + numOf(m.value(QStringLiteral("amt"))).toString(2) + u'|' + m.value(QStringLiteral("id")).toString();
        }
        return out;
    };
    for (int pass = 0; pass < 2; ++pass) {
        ResultSet* r = local::create(QStringLiteral("mapped"), c);
        ASSERT_TRUE(r);
        {
            ServerRows in(r);
            for (int i = 1; i <= 2; ++i) {
                in.text(0, QStringLiteral("C%1").arg(i));
                in.number(1, Decimal(i * 10));
                in.number(2, qint64(i));
                in.step();
            }
            ASSERT_TRUE(in.finish());
        }
        const QStringList expected{"amt,code,id=C1|10.00|1", "amt,code,id=C2|20.00|2", "amt,code,id=|0.00|"};
        EXPECT_EQ(maps(r), expected) << "held, pass " << pass;
        ASSERT_TRUE(r->materialize());
        r->invalidate();
        EXPECT_EQ(maps(r), expected) << "in the table, pass " << pass;
    }
    local::closeAll();
}

// The one-pass walk makes every row current in the set's order, with the values a row-by-row
// read gives (a deleted row left out), and puts the record pointer back.
TEST(ResultSets, EachRowWalksTheRowsAsGoAndValueRead)
{
    ResultSet* r = local::create(QStringLiteral("walk"), cols());
    ASSERT_TRUE(r);
    for (int i = 1; i <= 5; ++i)
        r->append({{QStringLiteral("code"), QStringLiteral("R%1").arg(i)},
                   {QStringLiteral("amt"), QVariant::fromValue(Decimal::fromString(QString::number(i) + QStringLiteral(".25")))},
                   {QStringLiteral("dt"), QDate(2024, 4, i)}});
    r->go(2);
    r->deleteRow();
    QStringList stepped;
    for (r->first(); !r->eof(); r->skip())
        stepped << QString::number(r->recno()) + r->text(QStringLiteral("code")) + r->num(QStringLiteral("amt")).toString(2) +
                       r->date(QStringLiteral("dt")).toString(Qt::ISODate);
    r->go(3);
    QStringList walked;
    EXPECT_TRUE(r->eachRow([&] {
        walked << QString::number(r->recno()) + r->text(QStringLiteral(" CODE")) + r->num(QStringLiteral("Amt")).toString(2) +
                      r->date(QStringLiteral("dt")).toString(Qt::ISODate);
    }));
    EXPECT_EQ(walked.join(u','), stepped.join(u','));
    EXPECT_EQ(walked.size(), 4);
    EXPECT_EQ(r->recno(), 3);
    EXPECT_EQ(r->text(QStringLiteral("code")), QStringLiteral("R4"));
    EXPECT_EQ(r->columnIndex(QStringLiteral("nosuch")), -1);
    local::closeAll();
}

// A set opened again under a closed set's name starts empty, with its own columns, whether or
// not the columns are the same; reading another row leaves the current row as it was.
TEST(ResultSets, ReopenedNamesStartEmptyAndOtherRowsReadAside)
{
    for (int round = 0; round < 2; ++round) {
        ResultSet* r = local::create(QStringLiteral("again"), cols());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rowCount(), 0);
        r->append({{QStringLiteral("code"), QStringLiteral("A")}, {QStringLiteral("id"), 1}});
        r->append({{QStringLiteral("code"), QStringLiteral("B")}, {QStringLiteral("id"), 2}});
        r->go(1);
        EXPECT_EQ(r->valueAt(2, QStringLiteral("code")).toString(), QStringLiteral("B"));
        EXPECT_EQ(r->recno(), 1);
        EXPECT_EQ(r->text(QStringLiteral("code")), QStringLiteral("A"));
        unUSE(QStringLiteral("again"));
    }
    ResultSet* other = local::create(QStringLiteral("again"), {{QStringLiteral("x"), Kind::Integer, 0, 0}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->rowCount(), 0);
    EXPECT_EQ(other->columnNames(), QStringList{QStringLiteral("x")});
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM again")).toInt(), 0);
    local::closeAll();
    EXPECT_FALSE(local::scalar(QStringLiteral("SELECT COUNT(*) FROM again")).isValid());
}

TEST(ResultSets, BareaGivesFirstFreeSlot)
{
    local::closeAll();
    for (const char* n : {"s1", "s2", "s3"}) ASSERT_TRUE(local::create(QString::fromLatin1(n), cols()));
    EXPECT_EQ(barea(), 4);
    EXPECT_EQ(local::currentSlot(), 4);
    unUSE(QStringLiteral("s2"));
    EXPECT_EQ(barea(), 2);
    local::closeAll();
}

TEST(ResultSets, LocalSqlAndCopyByName)
{
    ResultSet* a = local::create(QStringLiteral("src"), cols());
    a->append({{QStringLiteral("code"), QStringLiteral("X  ")}, {QStringLiteral("id"), 7}, {QStringLiteral("ok"), true},
               {QStringLiteral("dt"), QDate(2023, 4, 1)}});
    a->append({{QStringLiteral("code"), QStringLiteral("Y")}, {QStringLiteral("id"), 8}});
    ResultSet* sel = local::selectInto(QStringLiteral("SELECT code, id, dt FROM src WHERE code = 'X'"), QStringLiteral("sel"));
    ASSERT_TRUE(sel);
    ASSERT_EQ(sel->rowCount(), 1);
    EXPECT_EQ(sel->integer(QStringLiteral("id")), 7);
    EXPECT_EQ(sel->value(QStringLiteral("dt")).metaType().id(), QMetaType::QDate);

    // The destination decides the columns; missing ones are skipped.
    ResultSet* d = local::create(QStringLiteral("dst"), {{QStringLiteral("id"), Kind::Integer, 0, 0},
                                                         {QStringLiteral("other"), Kind::Text, 5, 0},
                                                         {QStringLiteral("dt"), Kind::Date, 0, 0}});
    a->go(1);
    EXPECT_TRUE(ScaGatRec(QStringLiteral("src"), QStringLiteral("dst")));
    EXPECT_EQ(d->integer(QStringLiteral("id")), 7);
    EXPECT_EQ(d->date(QStringLiteral("dt")), QDate(2023, 4, 1));
    EXPECT_TRUE(ScaGatAll(QStringLiteral("src"), QStringLiteral("dst")));
    EXPECT_EQ(d->rowCount(), 3);
    EXPECT_TRUE(a->eof());
    local::closeAll();
}

TEST(ResultSets, ServerTextIsStoredAsTheEngineWouldConvertIt)
{
    // Each text goes in once through the bulk inserter and once as a text literal the engine
    // converts by the column's affinity: value and storage class must agree.
    const QVector<Column> c{{QStringLiteral("amt"), Kind::Number, 20, 2}, {QStringLiteral("id"), Kind::Integer, 0, 0}};
    const char* numbers[] = {"0",     "-0.00",  "1234.56", "-1234.56", "0.1",     "2.675",  "999999999999999", "12345678901234.5678",
                             "1e5",   "5.",     " 12.5",   "abc",      "",        ".",      "-0.0000001",      "100.10",
                             "0.005", "7.3333", "+3",      "1.5E-3",   "3.14159265358979323846"};
    const char* wholes[] = {"0", "-17", "9223372036854775807", "99999999999999999999", "12.0", "1.5", "007", "x", "", "-"};
    ResultSet* bulk = local::create(QStringLiteral("bulkin"), c);
    ResultSet* lit = local::create(QStringLiteral("litin"), c);
    ASSERT_TRUE(bulk && lit);
    const int n = int(std::max(std::size(numbers), std::size(wholes)));
    {
        RowInserter ins(bulk);
        for (int i = 0; i < n; ++i) {
            const char* a = i < int(std::size(numbers)) ? numbers[i] : "0";
            const char* w = i < int(std::size(wholes)) ? wholes[i] : "0";
            ins.bindText(0, a, int(qstrlen(a)));
            ins.bindText(1, w, int(qstrlen(w)));
            ASSERT_TRUE(ins.step());
        }
        ASSERT_TRUE(ins.finish());
    }
    for (int i = 0; i < n; ++i) {
        const char* a = i < int(std::size(numbers)) ? numbers[i] : "0";
        const char* w = i < int(std::size(wholes)) ? wholes[i] : "0";
        ASSERT_GT(local::exec(QStringLiteral("INSERT INTO litin VALUES ('%1', '%2')").arg(QLatin1String(a), QLatin1String(w))), 0);
    }
    ResultSet* diff = local::selectInto(
        QStringLiteral("SELECT b.rowid AS r FROM bulkin b JOIN litin l ON l.rowid=b.rowid WHERE NOT (b.amt IS l.amt AND "
                       "typeof(b.amt)=typeof(l.amt) AND b.id IS l.id AND typeof(b.id)=typeof(l.id))"),
        QStringLiteral("bulkdiff"));
    ASSERT_TRUE(diff);
    for (int i = 1; i <= diff->rowCount(); ++i) {
        const int row = int(diff->valueAt(i, QStringLiteral("r")).toLongLong()) - 1;
        ADD_FAILURE() << "stored otherwise: " << (row < int(std::size(numbers)) ? numbers[row] : "0") << " / "
                      << (row < int(std::size(wholes)) ? wholes[row] : "0");
    }
    local::closeAll();
}

// A set filled again, in place, holds only its new rows, rows made from an earlier one included;
// rows still being read when the set is emptied stay as they were to the end of that read.
TEST(ResultSets, ASetFilledAgainHoldsOnlyItsNewRows)
{
    const QVector<Column> c{{QStringLiteral("t"), Kind::Text, 40, 0}, {QStringLiteral("amt"), Kind::Number, 12, 2}};
    const auto fill = [&](const QStringList& texts, int copies) {
        ResultSet* set = local::reuse(QStringLiteral("again"), c);
        ServerRows out(set);
        for (int i = 0; i < texts.size(); ++i) {
            out.text(0, texts[i]);
            out.number(1, Decimal(i + 1));
            out.step();
        }
        // Rows made from the first: the last of them with a text of its own.
        for (int k = 0; k < copies; ++k) {
            out.startAs(0);
            if (k == copies - 1) out.text(0, QStringLiteral("own"));
            out.step();
        }
        EXPECT_TRUE(out.finish());
        return set;
    };
    const auto cells = [](ResultSet* set) {
        QStringList out;
        EXPECT_TRUE(set->forEachRow({0, 1}, [&](const QVariantList& v) { out << v[0].toString() + u'|' + numOf(v[1]).toString(2); }));
        return out;
    };
    ResultSet* set = fill({QStringLiteral("a first and longer text"), QStringLiteral("second")}, 2);
    EXPECT_EQ(cells(set), (QStringList{"a first and longer text|1.00", "second|2.00", "a first and longer text|1.00", "own|1.00"}));
    set = fill({QStringLiteral("new")}, 2);
    EXPECT_EQ(cells(set), (QStringList{"new|1.00", "new|1.00", "own|1.00"}));
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT COUNT(*) FROM again WHERE t = 'new'")).toLongLong(), 2);
    set = fill({QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3")}, 0);
    // Emptied and filled again while its rows are listed: the listing reads the rows it began with.
    QStringList listed;
    bool refilled = false;
    ASSERT_TRUE(set->forEachRow({0}, [&](const QVariantList& v) {
        listed << v[0].toString();
        if (!refilled) {
            refilled = true;
            fill({QStringLiteral("y1"), QStringLiteral("y2"), QStringLiteral("y3")}, 0);
        }
    }));
    EXPECT_EQ(listed, (QStringList{"x1", "x2", "x3"}));
    EXPECT_EQ(cells(rs(QStringLiteral("again"))), (QStringList{"y1|1.00", "y2|2.00", "y3|3.00"}));
    local::closeAll();
}

// Rows and cells copied from another set's rows in memory read as they did there, after that
// set is emptied, filled again or dropped, and when the copy goes into its table; a NULL,
// another kind or a set whose rows are in its table already copy nothing.
TEST(ResultSets, CellsCopiedFromAnotherSetOutliveIt)
{
    const QVector<Column> c{{QStringLiteral("t"), Kind::Text, 40, 0}, {QStringLiteral("amt"), Kind::Number, 12, 2},
                            {QStringLiteral("n"), Kind::Integer, 0, 0}};
    const auto fillSource = [&](const QString& text) {
        ResultSet* src = local::reuse(QStringLiteral("source"), c);
        ServerRows in(src);
        in.text(0, text);
        in.text(1, "12.50", 5);
        in.text(2, "7", 1);
        in.step();
        in.null(0);
        in.step();
        EXPECT_TRUE(in.finish());
        return src;
    };
    ResultSet* src = fillSource(QStringLiteral("a text of the source"));
    ResultSet* out = local::create(QStringLiteral("copied"), c);
    {
        ServerRows rows(out);
        EXPECT_TRUE(rows.startFrom(*src, 0));
        rows.step();
        EXPECT_FALSE(rows.copy(0, *src, 1, 0));      // NULL
        EXPECT_FALSE(rows.copy(0, *src, 0, 1));      // a number into a text
        EXPECT_FALSE(rows.copy(0, *src, 5, 0));      // no such row
        EXPECT_TRUE(rows.copy(1, *src, 0, 1));
        EXPECT_TRUE(rows.copy(2, *src, 0, 2));
        rows.step();
        EXPECT_TRUE(rows.finish());
    }
    const auto cells = [&] {
        QStringList got;
        EXPECT_TRUE(out->forEachRow({0, 1, 2}, [&](const QVariantList& v) {
            got << (v[0].isNull() ? QStringLiteral("null") : v[0].toString()) + u'|' + numOf(v[1]).toString(2) + u'|' + v[2].toString();
        }));
        return got;
    };
    const QStringList expected{"a text of the source|12.50|7", "null|12.50|7"};
    fillSource(QStringLiteral("another text, written over the first one's room"));
    EXPECT_EQ(cells(), expected);
    unUSE(QStringLiteral("source"));
    EXPECT_EQ(cells(), expected);
    ASSERT_TRUE(out->materialize());
    EXPECT_EQ(local::scalar(QStringLiteral("SELECT t FROM copied WHERE n = 7")).toString(), QStringLiteral("a text of the source"));
    // Rows in a table are no rows in memory; other columns are no rows of these.
    ServerRows again(local::create(QStringLiteral("again"), c));
    EXPECT_FALSE(again.copy(0, *out, 0, 0));
    EXPECT_FALSE(again.startFrom(*out, 0));
    ResultSet* other = local::create(QStringLiteral("other"), {c[1], c[0]});
    {
        ServerRows in(other);
        in.text(0, "1", 1);
        in.text(1, "x", 1);
        in.step();
    }
    EXPECT_FALSE(again.startFrom(*other, 0));
    local::closeAll();
}

// Rows written many at once read and are stored the same whether their set holds them in memory
// or in its table; held rows keep numbers, whole numbers and nulls in memory, and a value no cell
// keeps (a text, a number of too many digits) sends them into the table, every row written.
TEST(ResultSets, RowsWrittenAtOnceAreTheSameHeldOrInTheTable)
{
    const QVector<Column> c{{QStringLiteral("t"), Kind::Text, 10, 0}, {QStringLiteral("amt"), Kind::Number, 12, 2},
                            {QStringLiteral("n"), Kind::Integer, 0, 0}, {QStringLiteral("ok"), Kind::Logical, 0, 0}};
    const auto amount = [](const char* text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); };
    struct Case {
        const char* what;
        QVector<int> cols;
        QVariantList values;
        bool staysHeld;
    };
    const Case cases[] = {
        {"an amount, a whole number and a logical", {1, 2, 3}, {amount("-1234.56"), 42, true}, true},
        {"amounts of every scale", {1}, {amount("0.00000001")}, true},
        {"nulls", {1, 2, 3}, {QVariant(), QVariant(), QVariant()}, true},
        {"an amount given as text, a whole number as a number", {1, 2}, {QStringLiteral("12.50"), 7.0}, true},
        {"an amount of more digits than a cell keeps", {1, 2}, {amount("12345678901234.5678"), 1}, false},
        {"a text", {0, 1}, {QStringLiteral("new"), amount("3")}, false},
    };
    const auto stored = [](const char* set) {
        return local::scalar(QStringLiteral("SELECT group_concat(quote(t) || '/' || quote(amt) || '/' || typeof(amt) || '/' || quote(n) "
                                            "|| '/' || quote(ok), ';') FROM %1")
                                 .arg(QLatin1String(set)))
            .toString();
    };
    const auto read = [&](ResultSet* set) {
        QStringList out;
        EXPECT_TRUE(set->forEachRow({0, 1, 2, 3}, [&](const QVariantList& v) {
            QStringList cells;
            for (int i = 0; i < v.size(); ++i)
                cells << (v[i].isNull() ? QStringLiteral("null") : i == 1 ? numOf(v[i]).toString(8) : v[i].toString());
            out << cells.join(u'|');
        }));
        return out;
    };
    const auto fill = [&](const char* name) {
        ResultSet* set = local::create(QLatin1String(name), c);
        ServerRows in(set);
        for (const char* amt : {"10.5", "20", "30.25"}) {
            in.text(0, "old", 3);
            in.text(1, amt, int(qstrlen(amt)));
            in.text(2, "5", 1);
            in.text(3, "0", 1);
            in.step();
        }
        EXPECT_TRUE(in.finish());
        return set;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ResultSet* held = fill("heldrows");
        ResultSet* table = fill("tablerows");
        ASSERT_TRUE(table->materialize());
        ASSERT_TRUE(held->held());
        const QVector<std::pair<int, QVariantList>> rows{{1, k.values}, {3, k.values}};
        EXPECT_TRUE(held->writeRows(k.cols, rows));
        EXPECT_TRUE(table->writeRows(k.cols, rows));
        EXPECT_EQ(held->held(), k.staysHeld);
        EXPECT_EQ(read(held), read(table));
        EXPECT_EQ(stored("heldrows"), stored("tablerows"));
        EXPECT_NE(read(held)[0], read(held)[1]);
    }
    // A row that is not there or values that do not match the columns write nothing.
    ResultSet* set = fill("heldrows");
    const QStringList before = read(set);
    const QVariantList one{amount("1")};
    EXPECT_FALSE(set->writeRows({1}, {{1, one}, {4, one}}));
    EXPECT_FALSE(set->writeRows({1, 2}, {{1, one}}));
    EXPECT_EQ(read(set), before);
    local::closeAll();
}

TEST(ResultSets, LocalTableFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lstslip.ddd"));
    ASSERT_TRUE(local::createTableFile(path, {{QStringLiteral("psno"), Kind::Number, 10, 0}, {QStringLiteral("psdt"), Kind::Date, 0, 0}}));
    ResultSet* t = local::useTable(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), QStringLiteral("lstslip"));
    t->append({{QStringLiteral("psno"), 41}, {QStringLiteral("psdt"), QDate(2024, 5, 6)}});
    EXPECT_TRUE(seledbf(path));
    EXPECT_TRUE(unUSE(QStringLiteral("lstslip")));
    // The row is in the file, with its kinds, when it is opened again.
    t = local::useTable(path, QStringLiteral("slip"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_EQ(t->num(QStringLiteral("psno")).toString(0), QStringLiteral("41"));
    EXPECT_EQ(t->date(QStringLiteral("psdt")), QDate(2024, 5, 6));
    local::closeAll();
}

class CreatCursorTest : public DbTest {};

TEST_F(CreatCursorTest, CatalogueColumnsAndFailures)
{
    ASSERT_TRUE(creatCursor(QStringLiteral("ver"), QStringLiteral("VERSION")));
    ResultSet* r = rs(QStringLiteral("ver"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->columnNames(), (QStringList{QStringLiteral("id"), QStringLiteral("version")}));
    EXPECT_EQ(r->columns()[0].kind, Kind::Integer);
    EXPECT_EQ(r->columns()[1].kind, Kind::Text);
    EXPECT_EQ(r->columns()[1].len, 20);
    EXPECT_FALSE(creatCursor(QStringLiteral("x"), QStringLiteral("nosuchtable")));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Invalid Str Fl parameter")));
    EXPECT_FALSE(creatCursor(QString(), QStringLiteral("version")));
    EXPECT_TRUE(responder.sawText(QStringLiteral("Invalid Parameter At PROCEDURE creatCursor")));
}

TEST(ResultSets, FileLockHoldsTheFileUntilFlush)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tbldate.ddd"));
    ASSERT_TRUE(local::createTableFile(path, {{QStringLiteral("date1"), Kind::Text, 8, 0}}));
    ASSERT_TRUE(local::useTable(path));
    EXPECT_FALSE(filelock());   // false once the lock is held
    auto otherDesktop = [&] {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_desktop"));
        other.setDatabaseName(path);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        bool ok = other.open() && QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (ok) QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
        return ok;
    };
    bool lockedOut = !otherDesktop();
    QSqlDatabase::removeDatabase(QStringLiteral("other_desktop"));
    EXPECT_TRUE(lockedOut);
    // The holder itself writes while it holds the lock, and the row stays after the release.
    ASSERT_GT(rs(QStringLiteral("tbldate"))->append({{QStringLiteral("date1"), QStringLiteral("20240401")}}), 0);
    FLUSH();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT date1 FROM tbldate")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("20240401"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    bool free = otherDesktop();
    QSqlDatabase::removeDatabase(QStringLiteral("other_desktop"));
    EXPECT_TRUE(free);
    local::closeAll();
}

// A number or whole number read by column index gives the same from rows held in memory as from
// the set's table: plain decimals, decimals past the set's scale, exponent texts, whole numbers,
// logicals, numbers in text columns, nulls, and no current row.
TEST(ResultSets, NumbersByIndexReadAlikeHeldAndInTheTable)
{
    const QVector<Column> c{{QStringLiteral("amt"), Kind::Number, 14, 2}, {QStringLiteral("qty"), Kind::Number, 20, 10},
                            {QStringLiteral("id"), Kind::Integer, 0, 0},  {QStringLiteral("ok"), Kind::Logical, 0, 0},
                            {QStringLiteral("code"), Kind::Text, 10, 0}};
    const std::vector<std::vector<const char*>> rows{{"12.50", "-0.125", "7", "1", "42"},
                                                     {"1e3", "123456.123456789", "-3", "0", "x"},
                                                     {"-7.99", "0.00000001", "9007199254740993", "1", "2.5"},
                                                     {nullptr, nullptr, nullptr, nullptr, nullptr}};
    const auto read = [&](ResultSet* r) {
        QStringList out;
        for (int i = 1; i <= r->rowCount() + 1; ++i) {
            r->go(i);
            QStringList v;
            for (int col = 0; col < c.size(); ++col) v << r->num(col).toString(10) << QString::number(r->integer(col));
            v << r->num(QStringLiteral("QTY")).toString(10) << QString::number(r->integer(QStringLiteral("id")));
            out << v.join(u' ');
        }
        return out;
    };
    ResultSet* r = local::create(QStringLiteral("numbers"), c);
    ASSERT_TRUE(r);
    {
        ServerRows in(r);
        for (const auto& row : rows) {
            for (int col = 0; col < c.size(); ++col)
                in.text(col, row[size_t(col)], row[size_t(col)] ? int(std::strlen(row[size_t(col)])) : 0);
            in.step();
        }
        ASSERT_TRUE(in.finish());
    }
    ASSERT_TRUE(r->held());
    const QStringList held = read(r);
    ASSERT_TRUE(r->materialize());
    r->invalidate();
    EXPECT_EQ(held, read(r));
    ASSERT_EQ(held.size(), 5);
    // A set flag reads 1 as a number, as it does as a whole number.
    EXPECT_EQ(held[0], QStringLiteral("12.50000000 12 -0.12500000 0 7.00000000 7 1.00000000 1 42.00000000 42 -0.12500000 7"));
    EXPECT_EQ(held[1], QStringLiteral("1000.00000000 1000 123456.12345679 123456 -3.00000000 -3 0.00000000 0 0.00000000 0 "
                                      "123456.12345679 -3"));
    EXPECT_TRUE(held[2].startsWith(QStringLiteral("-7.99000000 -7 0.00000001 0 9007199254740993.00000000 9007199254740993 ")));
    local::closeAll();
}

// A number read from any value a set holds: a flag counts 1 when set, as its column stores it.
TEST(NumOf, ReadsEveryKindOfValue)
{
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(true), "1"}, {QVariant(false), "0"}, {QVariant(7), "7"}, {QVariant(QStringLiteral(" 12.50")), "12.5"},
        {QVariant(), "0"},     {QVariant::fromValue(Decimal::fromString(QStringLiteral("-3.25"))), "-3.25"}};
    for (const auto& [v, want] : cases) EXPECT_EQ(numOf(v).toString(), QLatin1String(want)) << v.toString().toStdString();
}
