#include "stepping.h"
#include "catalogue.h"
#include "connection.h"
#include "msg.h"
#include <QStringList>

namespace {

using K = SteppingFunction::Key;

#define COMMON "unq2 brnch btnid InvBkCode begdate enddate"

// In the installer's order.
const SteppingFunction kFunctions[] = {
    {"GetTgdih_RecordNo", "tgdih", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTgduh_RecordNo", "tgduh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTopch_RecordNo", "topch", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTopenh_RecordNo", "topenh", K::LeadingDigits, "psno", COMMON, "id_mbook"},
    {"GetToprh_RecordNo", "toprh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetToprh_GDWN_RecordNo", "toprh", K::Column, "slno", COMMON " GdwnCode:INT:id_mgdwn", "id_mbook"},
    {"GetTpoph_RecordNo", "tpoph", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTprjh_RecordNo", "tprjh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTpuch_RecordNo", "tpuch", K::Column, "slno", COMMON " unitid:INT:id_munit autogen2:INT:autogen", "id_mbook"},
    {"GetTpurh_RecordNo", "tpurh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTsodh_RecordNo", "tsodh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTpzrh_RecordNo", "tpzrh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTshih_RecordNo", "tshih", K::LeadingDigits, "bn", COMMON, "id_mbook"},
    {"GetTslsh_RecordNo", "tslsh", K::LeadingDigits, "bn", COMMON, "id_mbook"},
    {"GetTwslh_RecordNo", "twslh", K::LeadingDigits, "bn", COMMON " mnongst:INT(1):nongst", "id_mbook"},
    {"Gettftrph_RecordNo", "tftrph", K::Column, "RPTNO", COMMON, "id_mbook"},
    {"Gettfrpt_RecordNo", "tfrpt", K::Column, "RPTNO", "unq2 brnch btnid begdate enddate InvBkCode", "id_mbook"},
    {"GetTslsh_RecordNoYarn", "tslsh", K::AsText, "bn", COMMON, "id_mbook"},
    {"Gettdrnh_RecordNo", "tdrnh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTgdrh_RecordNo", "tgdrh", K::Column, "slno", COMMON, "id_mbook"},
    {"Gettjcstk_RecordNo", "tjcstk", K::NoKey, nullptr, "unq2 brnch btnid InvBkCode StageCode:INT:id_mstage begdate enddate", "id_mbook"},
    // No screen steps over a table of its own; it runs over the grey and job returns.
    {"GetTcstkfh_RecordNo", "tgdrh", K::Column, "slno", COMMON, "id_mbook"},
    {"GetTfoldh_RecordNo", "tfoldh", K::Column, "slno", COMMON " FoldStkTyp1:INT:FoldStkTyp", "id_mbook"},
    {"GetTssodh_RecordNo", "tssodh", K::Column, "slno", COMMON, "id_mbook"},
    {"Gettysodah_RecordNo", "tysodah", K::Column, "slno", COMMON, "id_mbook"},
    {"Gettydorh_RecordNo", "tydorh", K::Column, "slno", COMMON, "id_mbook"},
    // The "book" of a dyeing batch is its dyeing unit.
    {"Gettjbomh_RecordNo", "tjbomh", K::Column, "slno", COMMON, "id_munit"},
    // Packing programmes step across branches.
    {"Gettpkprog_RecordNo", "tpkprog", K::Column, "slno", "unq2 btnid InvBkCode begdate enddate", "id_mbook"},
};

// The two of the second installer (func2), from the same template.
const SteppingFunction kSecondFunctions[] = {
    {"Gettydoish_RecordNo", "tydoish", K::Column, "slno", COMMON, "id_mbook"},
    // The challan number is text: read as the number of its leading digits ("", "A12": 0).
    {"Gettogrh_RecordNo", "togrh", K::LeadingDigits, "psno", COMMON " rectype:INT:FOLDRECTYPE", "id_mbook"},
};

#undef COMMON

struct Param {
    QString name, type, column;   // column: a filter parameter's column
};

QVector<Param> paramsOf(const SteppingFunction& f)
{
    static const QHash<QString, QString> common = {
        {QStringLiteral("unq2"), QStringLiteral("INT")},        {QStringLiteral("brnch"), QStringLiteral("INT")},
        {QStringLiteral("btnid"), QStringLiteral("VARCHAR(3)")}, {QStringLiteral("InvBkCode"), QStringLiteral("INT")},
        {QStringLiteral("begdate"), QStringLiteral("VARCHAR(8)")}, {QStringLiteral("enddate"), QStringLiteral("VARCHAR(8)")},
    };
    QVector<Param> out;
    for (const QString& w : QString::fromLatin1(f.params).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = w.split(u':');
        if (parts.size() == 3) out.push_back({parts[0], parts[1], parts[2]});
        else out.push_back({w, common.value(w), QString()});
    }
    return out;
}

QString quoted(const QString& name) { return u'`' + name + u'`'; }

// The order key of the row alias `a`. A text never goes through a plain cast: under strict
// mode a cast of "A12" to a number stops the function with an error.
QString keyOf(const SteppingFunction& f, const QString& a)
{
    if (f.key == K::NoKey) return QString();
    const QString col = a + u'.' + quoted(QLatin1String(f.keyColumn));
    K kind = f.key;
    if (kind == K::Column) {
        const CatField* cf = Catalogue::instance().field(QLatin1String(f.table), QLatin1String(f.keyColumn));
        if (cf && (cf->type == u'C' || cf->type == u'c')) kind = K::LeadingDigits;
    }
    // A number right-aligned in its column (a copied slip's, a bill's) is read past its blanks.
    return kind == K::LeadingDigits ? leadingNumberSql(QStringLiteral("TRIM(") + col + u')') : col;
}

QString positionOf(const SteppingFunction& f, const QString& a)
{
    const QString key = keyOf(f, a);
    return u'(' + a + QStringLiteral(".`date`, ") + (key.isEmpty() ? QString() : key + QStringLiteral(", ")) + a + QStringLiteral(".`uid`)");
}

QString orderOf(const SteppingFunction& f, const QString& a, bool descending)
{
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    QStringList parts{a + QStringLiteral(".`date`") + dir};
    const QString key = keyOf(f, a);
    if (!key.isEmpty()) parts << key + dir;
    parts << a + QStringLiteral(".`uid`") + dir;
    return parts.join(QStringLiteral(", "));
}

// The conditions every document of the book (`a` as a row alias) meets: branch, book and the
// filters; the range of dates comes on top for the documents that may be stepped to.
QString bookOf(const SteppingFunction& f, const QVector<Param>& params, const QString& a)
{
    QStringList c;
    for (const Param& p : params) {
        if (p.name == u"brnch") c << a + QStringLiteral(".`id_mbrnch` = brnch");
        else if (p.name == u"InvBkCode") c << a + u'.' + quoted(QLatin1String(f.bookColumn)) + QStringLiteral(" = InvBkCode");
        else if (!p.column.isEmpty()) c << a + u'.' + quoted(p.column) + QStringLiteral(" = ") + p.name;
    }
    return c.join(QStringLiteral(" AND "));
}

} // namespace

QString leadingNumberSql(const QString& textExpr)
{
    return QStringLiteral("CAST(CONCAT('0', COALESCE(REGEXP_SUBSTR(%1, '^[0-9]+'), '')) AS DECIMAL(40,0))").arg(textExpr);
}

QString valNumberSql(const QString& textExpr)
{
    // Sign, a 0 and the digits up to the first decimal (that decimal alone decides the
    // rounding), so no text ever reaches the cast that it would warn about.
    return QStringLiteral("ROUND(CAST(COALESCE(NULLIF(REGEXP_REPLACE(%1, '^([-+]?)([0-9]*([.][0-9])?).*$', '\\\\10\\\\2'), ''), '0') "
                          "AS DECIMAL(40,1)))")
        .arg(textExpr);
}

const QVector<SteppingFunction>& steppingFunctions()
{
    static const QVector<SteppingFunction> all(std::begin(kFunctions), std::end(kFunctions));
    return all;
}

const QVector<SteppingFunction>& secondSteppingFunctions()
{
    static const QVector<SteppingFunction> all(std::begin(kSecondFunctions), std::end(kSecondFunctions));
    return all;
}

const SteppingFunction* findSteppingFunction(const QString& name)
{
    for (const QVector<SteppingFunction>* list : {&steppingFunctions(), &secondSteppingFunctions()})
        for (const SteppingFunction& f : *list)
            if (name.trimmed().compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

QString steppingFunctionDefinition(const SteppingFunction& f)
{
    const QVector<Param> params = paramsOf(f);
    QStringList sig;
    for (const Param& p : params) sig << p.name + u' ' + p.type;
    const QString table = QLatin1String(f.table);
    const auto inRange = [&](const QString& a) {
        return bookOf(f, params, a) + QStringLiteral(" AND ") + a + QStringLiteral(".`date` BETWEEN begdate AND enddate");
    };
    const QString current = QStringLiteral("c.`uid` = unq2 AND ") + bookOf(f, params, QStringLiteral("c"));
    const QString d = QStringLiteral("d");

    // A scalar subquery without a row is null, so no step raises a "no data" condition. A book
    // is indexed by its date alone, so no statement orders the whole book by the number: the
    // nearest day is found on the index and kept, then the document among that day's few (a
    // day in a subquery of the same statement would not bound its index range).
    const auto ofDay = [&](bool last) {
        return QStringLiteral("    SET res = COALESCE((SELECT d.`uid` FROM %1 d WHERE %2 AND d.`date` = stepday ORDER BY %3 LIMIT 1), -99);\n")
            .arg(table, inRange(d), orderOf(f, d, last));
    };
    const auto desc = [](bool last) { return last ? QStringLiteral(" DESC") : QString(); };
    const auto end = [&](bool last) {
        return QStringLiteral("    SET stepday = (SELECT e.`date` FROM %1 e WHERE %2 ORDER BY e.`date`%3 LIMIT 1);\n")
                   .arg(table, inRange(QStringLiteral("e")), desc(last)) +
               ofDay(last);
    };
    // The next or previous document on the shown document's own day, else the first or last of
    // the nearest day after or before it.
    const auto step = [&](bool back) {
        const QString op = back ? QStringLiteral("<") : QStringLiteral(">");
        return QStringLiteral("    SET res = COALESCE((SELECT d.`uid` FROM %1 d JOIN %1 c ON %2 WHERE %3 AND d.`date` = c.`date` AND %4 %5 %6 "
                              "ORDER BY %7 LIMIT 1), -99);\n")
                   .arg(table, current, inRange(d), positionOf(f, d), op, positionOf(f, QStringLiteral("c")), orderOf(f, d, back)) +
               QStringLiteral("    IF res = -99 THEN\n    SET stepday = (SELECT e.`date` FROM %1 e JOIN %1 c ON %2 WHERE %3 AND e.`date` %4 c.`date` "
                              "ORDER BY e.`date`%5 LIMIT 1);\n")
                   .arg(table, current, inRange(QStringLiteral("e")), op, desc(back)) +
               ofDay(back) + QStringLiteral("    END IF;\n");
    };
    return QStringLiteral("CREATE DEFINER=CURRENT_USER FUNCTION `%1`(%2) RETURNS INT(10)\n").arg(QLatin1String(f.name), sig.join(QStringLiteral(", "))) +
           QStringLiteral("BEGIN\n  DECLARE res INT DEFAULT -99;\n  DECLARE stepday VARCHAR(8);\n  IF btnid = 'FST' THEN\n") + end(false) +
           QStringLiteral("  ELSEIF btnid = 'LST' THEN\n") + end(true) +
           QStringLiteral("  ELSEIF btnid = 'PRV' THEN\n") + step(true) +
           QStringLiteral("  ELSEIF btnid = 'NXT' THEN\n") + step(false) +
           QStringLiteral("  ELSE\n    SET res = unq2;\n  END IF;\n  RETURN res;\nEND");
}

QString steppingFunctionRequest(const SteppingFunction& f)
{
    return QStringLiteral("DROP FUNCTION IF EXISTS `%1`;\n").arg(QLatin1String(f.name)) + steppingFunctionDefinition(f);
}

int installSteppingFunction(Connection* c, const SteppingFunction& f)
{
    const QString request = steppingFunctionRequest(f);
    const int rc = c ? c->exec(request) : -1;
    if (rc < 0) {
        msg::error(QStringLiteral("Error:") + request);
        return rc;
    }
    return 1;
}

int installSteppingFunctions(Connection* c)
{
    for (const SteppingFunction& f : steppingFunctions()) {
        const int rc = installSteppingFunction(c, f);
        if (rc < 0) return rc;
    }
    return 1;
}
