#pragma once
// What the cost-centre stock ledger reports share: the period line, the start of a report of
// 70-wide columns, total-style lines, and the seven-column piece ledger (date, two references,
// in, out, running balance, party) of the unit and lot-wise ledgers.
#include "stockledger.h"
#include "xmlobj.h"
#include <QDate>
#include <QMap>
#include <QStringList>
#include <QVariant>

namespace costrpt {

// A pieces or meters cell (0 shows empty).
inline QVariant num(const Decimal& d) { return QVariant::fromValue(d); }
// "FROM: dd/mm/yyyy  UPTO: dd/mm/yyyy".
QString period(const QDate& from, const QDate& to);
// Starts `rep` with one heading row; every column `widths` wide unless given one by one.
void start(xmlobj& rep, const QStringList& headings, const QString& title, const QString& period, const QList<int>& widths = {},
           bool landscape = true);
// Lines in the writer's total style, each of these cells by 1-based column.
void totalLines(xmlobj& rep, const QVector<QMap<int, QVariant>>& lines);

// The piece ledger: lines with no pieces left out, the running balance from 0, "Total" with the
// brought-forward total under the third heading. `bnFirst`: bn in column 2 and baleno in 3,
// otherwise the other way round.
void writePieceLedger(xmlobj& rep, const std::vector<LedgerRow>& rows, const QStringList& headings, bool bnFirst,
                      const QString& title, const QString& period);

} // namespace costrpt
