#pragma once
// The pieces the stock balance members build their terms from; shared with the trading godown
// stock and the balance benchmark.
#include "decimal.h"
#include <QString>
#include <QList>
#include <QStringList>

namespace stockterms {

// A start-date setting as YYYYMMDD; empty when blank.
QString startDate(const QString& settingName);
// `col` between the start (omitted when blank) and the to-date, both inclusive, as texts.
QString dateRange(const QString& col, const QString& start, const QString& uptodt8);
// Membership of `col` (a book id) in a book-id list through the server's str function.
QString inBooks(const QString& col, const QString& list);
// The subquery of the mstkstag rows of stage number `stageNo` with stock method `inward`.
QString stageRows(int inward, int stageNo);
// `col` IN the ids (an indexed list; FALSE for none). The ids are the server's own.
QString inIds(const QString& col, const QList<qint64>& ids);
// The re-dye/re-finish filter on `col`: 2 only 0, 3 only 1, else nothing.
QString redyeFilter(const QString& col, int refin);

// The first two columns of a one-row SUM query; null reads as 0.
struct Sums {
    Decimal a, b;
    bool ok = true;
};
Sums sum(const QString& sql);

// The four SUM statements of the grey balance, in order (+, -, -, -).
QStringList greyBalSql(qint64 mascd1, const QString& uptodt8, qint64 prdcd1, const QString& strbkcd1,
                       const QString& strbkcd2);

} // namespace stockterms
