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

// The connecting account: a remote desktop's account may not name root@localhost.
const QString kDefiner = QStringLiteral("CREATE DEFINER=CURRENT_USER FUNCTION ");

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

// One stepping function of the second installer, from the one template.
StoredFunction stepping(const char* name)
{
    const SteppingFunction* f = findSteppingFunction(QLatin1String(name));
    return StoredFunction{QLatin1String(f->name), steppingFunctionDefinition(*f)};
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
        stepping("Gettydoish_RecordNo"),
        label(QStringLiteral("StampPrnt"), QStringLiteral("PrntType"), QStringLiteral("VARCHAR(10)"),
              {QStringLiteral("GOLD"), QStringLiteral("SILVER"), QStringLiteral("KHADI"), QStringLiteral("STICKER"),
               QStringLiteral("PLAIN W/S")},
              QStringLiteral("GOLD")),
        label(QStringLiteral("MasInvType"), QStringLiteral("PrntType"), QStringLiteral("VARCHAR(19)"),
              {QStringLiteral("Regular"), QStringLiteral("SEZ with Payment"), QStringLiteral("SEZ without Payment"),
               QStringLiteral("Deemed Export")},
              QStringLiteral("Regular")),
        stepping("Gettogrh_RecordNo"),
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
