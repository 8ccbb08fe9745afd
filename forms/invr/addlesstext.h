#pragma once
// The "Add/Less" text of the bill-wise sales list: a bill's sundries (its lines' and its own,
// non-zero amounts only, grouped by sundry, rate and calculation type) as "<heading> <rate><type>
// <amount>," each, or, when it has none, " Total Add:<additions>," / " Total Less:<deductions>,".
// A run reads the sundries of all its bills of one firm in one statement; invoices take the
// invoice sundry tables, challans their own.
#include "decimal.h"
#include <QHash>
#include <QString>
#include <QVector>

struct Firm;
struct RawRow;

// A bill of the run: its id in its firm and the header's additions and deductions.
struct AddLessBill {
    qint64 uid = 0;
    Decimal additions, deductions;
};
// The header columns whose sums are the additions and deductions, for addLessAmounts().
QString addLessColumns(const QString& alias);
// The two sums from the row's columns starting at `first`, in the order of addLessColumns.
void addLessAmounts(const RawRow& r, int first, AddLessBill* bill);

// One grouped sundry of a bill, as the read gives it.
struct SundryAmount {
    QString heading, type;
    Decimal rate, amount;
};
// The text of a bill; empty when its additions and deductions are both zero.
QString addLessText(const QVector<SundryAmount>& sundries, const Decimal& additions, const Decimal& deductions);

// The statement reading the sundries of `uids` (f null: the working firm's tables): bill id,
// heading, type text, rate and Σ amount, in the order of the text.
QString addLessSql(const Firm* f, bool challan, const QVector<qint64>& uids);
// The texts of the bills whose additions or deductions are not zero, by bill id. False (the
// server's words in `why`) when the read was refused.
bool addLessTexts(const Firm* f, bool challan, const QVector<AddLessBill>& bills, QHash<qint64, QString>* out, QString* why);
