// The two print-selection screens as rows of the base: the voucher print screen (also under the
// paths the sales list's print rules name) and the interest memo print screen.
#include "invprint.h"
#include "dates.h"
#include "printselect.h"
#include "screens.h"
#include "sqltext.h"

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Shared columns of both lists: the date as dd/mm/yyyy, the mark, the ids and the sort date.
const QString kDateText = QStringLiteral("CONCAT(RIGHT(h.date, 2), '/', SUBSTRING(h.date, 5, 2), '/', LEFT(h.date, 4))");

// Rounds to two decimals and pads to twelve characters, so amounts line up on the right as text:
// 1234.5 becomes five spaces and "1234.50". A NULL amount stays NULL.
QString amountText(const char* column)
{
    return QStringLiteral("LPAD(CAST(ROUND(h.%1, 2) AS DECIMAL(16, 2)), 12, ' ')").arg(QLatin1String(column));
}

// Compares dates as yyyymmdd text, where text order is calendar order, and BETWEEN includes both
// end days. The values go in through one arg call, so a "%1" inside a branch value is not replaced
// again.
QString yearFilter(const PrintListQuery& q)
{
    return QStringLiteral("h.id_mbook = %1 AND h.id_mbrnch = %2 AND h.date BETWEEN %3 AND %4")
        .arg(QString::number(q.book), sqlq(q.branch), sqlq(dtos(q.from)), sqlq(dtos(q.to)));
}

// Vouchers and memos without a party or transporter row stay listed with blank names.
QString voucherList(const PrintListQuery& q)
{
    const QString& s = q.subtype;
    // These subtypes show the serial slno as their number; the others show the last seven
    // characters of bn.
    const bool bySerial = s == u"PGD" || s == u"SDR" || s == u"PZR";
    const bool sli = s == u"SLI";
    // Pads to ten before cutting to seven from the right: 42 comes out as five spaces and "42",
    // and 12345678 keeps its last digits, "2345678". LPAD straight to seven would keep the first
    // digits instead.
    const QString serial = S("RIGHT(LPAD(TRIM(CAST(h.slno AS CHAR)), 10, ' '), 7)");
    const QString lot = s == u"PGD" || s == u"PZR" ? S("RIGHT(h.bn, 7)") : S("''");
    // For PGD the column inside the expression is swapped for 0, so each row shows a padded "0.00"
    // and netamt is not read; PZR takes its amount from amt.
    const QString amount = s == u"PGD" ? amountText("netamt").replace(S("h.netamt"), S("0"))
                           : s == u"PZR" ? amountText("amt") : amountText("netamt");
    // SDR reads no transporter: the id is fixed at -99, the name is blank and the mtpt join below
    // is left out. The three go together, as t.name without the join would make the statement
    // fail.
    const QString tpt = s == u"SDR" ? S("-99") : S("h.id_mtpt");
    QString order;
    // The casts sort numbers by value, so 10 comes before 9 in descending order, which text order
    // would reverse.
    if (s == u"PGD" || s == u"SDR") order = S("CAST(h.slno AS SIGNED) DESC, h.date DESC");
    else if (s == u"PZR") order = S("h.date DESC, CAST(h.slno AS SIGNED) DESC");
    else order = S("CAST(TRIM(h.bn) AS SIGNED) DESC, h.date DESC");
    const QString tptJoin = s == u"SDR" ? QString() : S(" LEFT JOIN mtpt t ON t.id = h.id_mtpt");
    // The order uses h.date, the stored yyyymmdd value, not the alias "date", whose dd/mm/yyyy
    // text would sort by day first; dt2sort hands the same stored value to the caller.
    return QStringLiteral(
               "SELECT %1 AS bn, %2 AS date, %3 AS netamt, %4 AS LOTNO, IFNULL(m.name, '') AS name, IFNULL(m.city, '') AS city, "
               "' ' AS tik, %5 AS tptname, IFNULL(a.name, '') AS agtname, %6 AS TPTPERC, %7 AS istptcopy, %8 AS isseplr, "
               "h.uid AS uid, h.id_mas AS id_mas, h.id_magt AS id_magt, %9 AS id_mtpt, h.date AS dt2sort "
               "FROM %10 h LEFT JOIN mas m ON m.id = h.id_mas%11 LEFT JOIN magt a ON a.id = h.id_magt "
               "WHERE %12 ORDER BY %13")
        .arg(bySerial ? serial : S("RIGHT(h.bn, 7)"), kDateText, amount, lot,
             s == u"SDR" ? S("''") : S("IFNULL(t.name, '')"), sli ? S("IFNULL(m.tptperc, 0)") : S("0"),
             sli ? S("IFNULL(h.istptcopy, 0)") : S("0"), sli ? S("IFNULL(h.isseplr, 0)") : S("0"), tpt, q.invflh, tptJoin, yearFilter(q), order);
}

// Returns the column names of voucherList except istptcopy and isseplr, with fixed values where a
// memo has none: -99 for the transporter id, a blank transporter name and 0 for TPTPERC.
QString memoList(const PrintListQuery& q)
{
    // A memo counts as pending only while all three fields are 0; a NULL in one of them also drops
    // the row.
    const QString pending = q.onlyPending ? S(" AND h.cashrec = 0 AND h.iscancel = 0 AND h.isset = 0") : QString();
    return QStringLiteral(
               "SELECT LPAD(TRIM(CAST(h.slno AS CHAR)), 7, ' ') AS bn, %1 AS date, %2 AS netamt, IFNULL(m.name, '') AS name, "
               "IFNULL(m.city, '') AS city, ' ' AS tik, 'Dr.Note' AS LOTNO, h.uid AS uid, h.id_mas AS id_mas, "
               "h.id_magt AS id_magt, -99 AS id_mtpt, IFNULL(a.name, '') AS agtname, h.date AS dt2sort, '' AS tptname, "
               "0 AS TPTPERC FROM %3 h LEFT JOIN mas m ON m.id = h.id_mas LEFT JOIN magt a ON a.id = h.id_magt "
               "WHERE %4%5 ORDER BY h.slno DESC, h.date DESC")
        .arg(kDateText, amountText("netamt"), q.invflh, yearFilter(q), pending);
}

// The three texts are matched to PrintHeads by position, so their order matters; here only the
// second ends in a Transport column.
PrintHeads voucherHeads(const QString& s)
{
    if (s == u"PGD")
        return {S("G.D. No,Date,Lot No,Party,City, Sel."), S("G.D. No,Date,Lot No,Party,City, Sel.,Transport"),
                S("G.D. No,Date,Lot No,Party,City, Sel.")};
    if (s == u"SIP")
        return {S("Slip.No,Date,B.N.,Party,City, Sel."), S("Slip.No,Date,B.N.,Party,City, Sel.,Transport"),
                S("Slip.No,Date,B.N.,Party,City, Sel.")};
    const QString number = S("Inv.No,Date,Amount,Party,City, Sel.");
    if (s == u"PZR") return {number, S("Offer.No,Date,Ref. No,Party,City, Sel.,Transport"), number};
    return {number, S("Inv.No,Date,Amount,Party,City, Sel.,Transport"), number};
}

// The subtype is ignored; the parameter is there so that the function fits the same slot of
// PrintScreenDef as voucherHeads.
PrintHeads memoHeads(const QString&)
{
    return {S("Dr.No,Date,Amount,Party,City, Sel."), S("Inv.No,Date,Amount,Party,City, Sel."),
            S("Inv.No,Date,Amount,Party,City, Sel.")};
}

// Gives back null when Load fails, and the half-built dialog is destroyed on the way out;
// otherwise the caller owns the dialog.
std::unique_ptr<QDialog> open(const PrintScreenDef& def)
{
    auto s = std::make_unique<PrintSelect>(def);
    if (!s->Load()) return nullptr;
    return s;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference handed to each dialog
// stays valid.
const PrintScreenDef& invprintDef()
{
    static const PrintScreenDef d{S("Invoice Printing (1)"),
                                  {S("Orignal"), S("Agent Copy"), S("Office Copy"), S("Transport Copy"), S("Duplicate Copy")},
                                  voucherList, voucherHeads, false, false};
    return d;
}

const PrintScreenDef& invdrprintDef()
{
    static const PrintScreenDef d{S("Debit Note Printing"),
                                  {S("Orignal"), S("Duplicate"), S("Third Copy"), S("Fourth Copy"), S("Fifth Copy")},
                                  memoList, memoHeads, true, true};
    return d;
}

void registerPrintScreens()
{
    // The sales list's print rules name three more paths, the consumables list one; they are the
    // same screen.
    for (const char* m : {"forms\\inv\\invprint", "forms\\inv\\invprint_gst", "forms\\inv\\invprint_mode", "forms\\inv\\invprint_sip",
                          "forms\\inv\\invprint_gst_trade"})
        registerScreen(QLatin1String(m), [] { return open(invprintDef()); });
    registerScreen(S("forms\\inv\\invdrprint"), [] { return open(invdrprintDef()); });
}
