/*
 * Writes the rows of a bill-wise listing into a report object the caller owns: the page head once,
 * then bill rows, with a total row closing a party. Bill and total rows go through the same
 * six-cell row buffer, so the cell positions must agree with the headings.
 */
#include "billwisesheet.h"
#include "dates.h"
#include "resultset.h"
#include "xmlobj.h"

namespace billwise {

void head(xmlobj& rep)
{
    const char* const heads[] = {"Party Name", "City", "Bill Date", "Bill No.", "Amount", "D/C"};
    const int widths[] = {200, 100, 70, 70, 70, 30};
    for (int i = 0; i < 6; ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = QLatin1String(heads[i]);
    }
    rep.pg_head();
}

QString side(const Decimal& amount)
{
    // Zero is not negative, so it counts as "C".
    return amount.isNegative() ? QStringLiteral("D") : QStringLiteral("C");
}

void line(xmlobj& rep, ResultSet* rows, bool firstOfParty, const Decimal& amount, const QString& mark)
{
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[0] = firstOfParty ? rows->text(QStringLiteral("name")).trimmed() : QString();
    rep.xmlrow1[1] = firstOfParty ? rows->text(QStringLiteral("city")).trimmed() : QString();
    rep.xmlrow1[2] = c8toc8(rows->text(QStringLiteral("bndt")));
    rep.xmlrow1[3] = rows->text(QStringLiteral("bn")).trimmed();
    rep.xmlrow1[4] = QVariant::fromValue(amount.abs());
    rep.xmlrow1[5] = side(amount) + mark;
    rep.nolnprint = 1;
    rep.pg_line();
}

void total(xmlobj& rep, const Decimal& amount)
{
    // The buffer may still hold the last bill; uncleared, its date and number would show in the
    // total row.
    rep.clearList(rep.xmlrow1);
    rep.xmlrow1[4] = QVariant::fromValue(amount.abs());
    rep.xmlrow1[5] = side(amount);
    rep.nolnprint = 1;
    rep.pg_ftline();
}

} // namespace billwise
