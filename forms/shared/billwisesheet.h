#pragma once
// The bill-wise listing that journal and sales-note lists give of a voucher's adjusted bills:
// party, city, bill date, bill number, amount and its side, one row a bill, a total row a party.
#include "decimal.h"
#include <QString>

class ResultSet;
class xmlobj;

namespace billwise {

// Sets the six column headings and widths and writes the page head.
void head(xmlobj& rep);
// "D" for a debit (negative) amount, "C" for a credit.
QString side(const Decimal& amount);
// The bill of the current row of `rows` (name, city, bndt, bn); the party's name and city only
// on its first bill. `mark` follows the side.
void line(xmlobj& rep, ResultSet* rows, bool firstOfParty, const Decimal& amount, const QString& mark = {});
// A party's total row in the footer style.
void total(xmlobj& rep, const Decimal& amount);

} // namespace billwise
