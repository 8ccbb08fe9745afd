#include "storedfunctions.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "stepping.h"

QString StoredFunction::request() const
{
    return QStringLiteral("DROP FUNCTION IF EXISTS `%1`;\n").arg(name) + create;
}

namespace {

const QString kDefiner = QStringLiteral("CREATE DEFINER=`root`@`localhost` FUNCTION ");

StoredFunction fn(const QString& name, const QString& rest)
{
    return StoredFunction{name, kDefiner + u'`' + name + u'`' + rest};
}

// A CASE over an integer code giving a label; every other code and null give `other`.
StoredFunction label(const QString& name, const QString& param, const QString& result, const QStringList& labels,
                     const QString& other = QStringLiteral("Error"))
{
    QString body = QStringLiteral("RETURN CASE %1").arg(param);
    for (int i = 0; i < labels.size(); ++i) body += QStringLiteral(" WHEN %1 THEN '%2'").arg(QString::number(i + 1), labels[i]);
    body += QStringLiteral(" ELSE '%1' END").arg(other);
    return fn(name, QStringLiteral("(%1 INT) RETURNS %2\n%3").arg(param, result, body));
}

// Stepping over one book and branch of a voucher table between two dates, ordered by date,
// voucher number and uid. `number` is the voucher number's expression, `extra` a further
// condition on the candidates (with its parameter in `extraParam`).
StoredFunction stepping(const QString& name, const QString& table, const QString& number, const QString& extraParam,
                        const QString& extra)
{
    const QString cand = QStringLiteral("FROM `%1` WHERE id_mbrnch = brnch AND id_mbook = InvBkCode "
                                        "AND `date` >= begdate AND `date` <= enddate%2")
                             .arg(table, extra);
    const QString key = QStringLiteral("(`date`, %1, uid)").arg(number);
    const QString current = QStringLiteral("(SELECT `date`, %1, uid FROM `%2` WHERE uid = unq2 AND id_mbook = InvBkCode AND id_mbrnch = brnch LIMIT 1)")
                                .arg(number, table);
    const QString asc = QStringLiteral("ORDER BY `date`, %1, uid").arg(number);
    const QString desc = QStringLiteral("ORDER BY `date` DESC, %1 DESC, uid DESC").arg(number);
    const QString body = QStringLiteral(
        "BEGIN\n"
        "  DECLARE r INT DEFAULT NULL;\n"
        "  IF btnid = 'FST' THEN SET r = (SELECT uid %1 %2 LIMIT 1);\n"
        "  ELSEIF btnid = 'LST' THEN SET r = (SELECT uid %1 %3 LIMIT 1);\n"
        "  ELSEIF btnid = 'PRV' THEN SET r = (SELECT uid %1 AND %4 < %5 %3 LIMIT 1);\n"
        "  ELSEIF btnid = 'NXT' THEN SET r = (SELECT uid %1 AND %4 > %5 %2 LIMIT 1);\n"
        "  ELSE RETURN unq2;\n"
        "  END IF;\n"
        "  RETURN IFNULL(r, -99);\n"
        "END")
                             .arg(cand, asc, desc, key, current);
    return fn(name, QStringLiteral("(unq2 INT, brnch INT, btnid VARCHAR(3), InvBkCode INT, begdate VARCHAR(8), enddate VARCHAR(8)%1) RETURNS INT\n%2")
                        .arg(extraParam, body));
}

} // namespace

QList<StoredFunction> valueFunctions()
{
    const QString dmy = QStringLiteral("CONCAT(RIGHT(d1, 2), '/', SUBSTRING(d1, 5, 2), '/', LEFT(d1, 4))");
    return {
        fn(QStringLiteral("c8toc"), QStringLiteral("(d1 VARCHAR(8)) RETURNS VARCHAR(10) CHARSET latin1 DETERMINISTIC\nRETURN %1").arg(dmy)),
        // Only eight digits with a month of 1 to 12 and a day of 1 to 31 are read as a date; a
        // day the month lacks (31 February) is null too, never an error of the calling statement.
        fn(QStringLiteral("c8tod"),
           QStringLiteral("(d1 VARCHAR(8)) RETURNS DATE DETERMINISTIC\n"
                          "BEGIN\n"
                          "  DECLARE EXIT HANDLER FOR SQLEXCEPTION, SQLWARNING RETURN NULL;\n"
                          "  IF d1 IS NULL OR d1 NOT REGEXP '^[0-9]{8}$' OR SUBSTRING(d1, 5, 2) NOT BETWEEN '01' AND '12'\n"
                          "     OR RIGHT(d1, 2) NOT BETWEEN '01' AND '31' THEN RETURN NULL; END IF;\n"
                          "  RETURN STR_TO_DATE(%1, '%d/%m/%Y');\n"
                          "END")
               .arg(dmy)),
        fn(QStringLiteral("iif"), QStringLiteral("(valcond INT, trures CHAR(250), falseres CHAR(250)) RETURNS CHAR(250) CHARSET latin1\n"
                                                 "RETURN IF(valcond = 1, trures, falseres)")),
        // Back to a double after the rounding, so the text has no trailing zeros; LPAD cuts a
        // longer text to its first strlen characters.
        fn(QStringLiteral("str"), QStringLiteral("(valtoconv DOUBLE, strlen INT, strdec INT) RETURNS CHAR(250) CHARSET latin1\n"
                                                 "RETURN LPAD(CAST(CAST(ROUND(valtoconv, strdec) AS DOUBLE) AS CHAR), strlen, ' ')")),
        label(QStringLiteral("BillSundMode"), QStringLiteral("cMode"), QStringLiteral("VARCHAR(10)"),
              {QStringLiteral("(-)"), QStringLiteral("(+)"), QStringLiteral("Both")}),
        label(QStringLiteral("BillSundType"), QStringLiteral("CType"), QStringLiteral("VARCHAR(17)"),
              {QStringLiteral("%"), QStringLiteral("P.Pcs,Kg"), QStringLiteral("P.Meter"), QStringLiteral("Fix Amt"),
               QStringLiteral("P.Bale"), QStringLiteral("P.TP"), QStringLiteral("Policy Add (Sec.)")}),
        label(QStringLiteral("BillSundCMethod"), QStringLiteral("CType"), QStringLiteral("VARCHAR(10)"),
              {QStringLiteral("Cumulative"), QStringLiteral("Gross")}),
        label(QStringLiteral("BillSund2Method"), QStringLiteral("CType"), QStringLiteral("VARCHAR(10)"),
              {QStringLiteral("Item"), QStringLiteral("Invoice")}),
    };
}

QList<StoredFunction> secondFunctions()
{
    return {
        stepping(QStringLiteral("Gettydoish_RecordNo"), QStringLiteral("tydoish"), QStringLiteral("slno"), QString(), QString()),
        label(QStringLiteral("StampPrnt"), QStringLiteral("PrntType"), QStringLiteral("VARCHAR(10)"),
              {QStringLiteral("GOLD"), QStringLiteral("SILVER"), QStringLiteral("KHADI"), QStringLiteral("STICKER"),
               QStringLiteral("PLAIN W/S")},
              QStringLiteral("GOLD")),
        label(QStringLiteral("MasInvType"), QStringLiteral("PrntType"), QStringLiteral("VARCHAR(19)"),
              {QStringLiteral("Regular"), QStringLiteral("SEZ with Payment"), QStringLiteral("SEZ without Payment"),
               QStringLiteral("Deemed Export")},
              QStringLiteral("Regular")),
        stepping(QStringLiteral("Gettogrh_RecordNo"), QStringLiteral("togrh"), QStringLiteral("CAST(psno AS UNSIGNED)"),
                 QStringLiteral(", rectype INT"), QStringLiteral(" AND FOLDRECTYPE = rectype")),
    };
}

bool installFunctions(const QList<StoredFunction>& list)
{
    Connection* c = Connection::get(ctx().compcn);
    for (const StoredFunction& f : list) {
        const QString text = f.request();
        if (!c || c->exec(text) < 0) {
            msg::error(QStringLiteral("Error:") + text);
            return false;
        }
    }
    return true;
}

void func()
{
    if (!installFunctions(valueFunctions())) return;
    (void)installSteppingFunctions(Connection::get(ctx().compcn));
}

void func2()
{
    (void)installFunctions(secondFunctions());
}
