/*
 * Writes folio numbers to account rows in batches, one UPDATE for up to 400 accounts. folioSqls()
 * only returns the statements, and the two single-purpose setters run its first one; writeFolios()
 * runs the same batches in a transaction and checks each row count.
 */
#include "folio.h"
#include "connection.h"
#include "numbers.h"
#include "sqltext.h"
#include <QHash>

namespace {

constexpr int kChunk = 400;   // accounts a statement

// The range runs from `from` up to but not including `to` and must not be empty. Accounts 7 and 9
// on pages 3 and 4 give CASE id WHEN 7 THEN 3 WHEN 9 THEN 4 END; without the WHERE list, every
// other account would get NULL.
QString chunkSql(const QVector<Folio>& folios, int from, int to)
{
    QString cases, ids;
    for (int i = from; i < to; ++i) {
        const QString id = idText(folios[i].first);
        cases += QStringLiteral(" WHEN %1 THEN %2").arg(id, QString::number(folios[i].second));
        if (i > from) ids += u',';
        ids += id;
    }
    return QStringLiteral("UPDATE mas SET folio = CASE id%1 END WHERE id IN (%2)").arg(cases, ids);
}

} // namespace

QStringList folioSqls(const QVector<Folio>& folios, bool resetAll)
{
    QStringList out;
    if (resetAll) out << QStringLiteral("UPDATE mas SET folio = 0");
    for (int i = 0; i < folios.size(); i += kChunk) out << chunkSql(folios, i, std::min<int>(i + kChunk, folios.size()));
    return out;
}

bool setFolio(Connection* c, qint64 account, qint64 folio)
{
    return c && c->exec(folioSqls({{account, folio}}, false).first()) >= 0 && c->affectedRows() == 1;
}

bool resetFolios(Connection* c) { return c && c->exec(folioSqls({}, true).first()) >= 0; }

bool writeFolios(Connection* c, const QVector<Folio>& folios, bool resetAll, QString* error)
{
    if (!c) return false;
    // An account printed twice in one run keeps the page of its last heading.
    QVector<Folio> once;
    // Maps an account to its place in `once`. A repeated account would match its first WHEN and
    // also make the row count below fall short.
    QHash<qint64, int> at;
    for (const Folio& f : folios) {
        const auto it = at.constFind(f.first);
        if (it != at.cend()) {
            once[*it].second = f.second;
        } else {
            at.insert(f.first, int(once.size()));
            once << f;
        }
    }
    QString why;
    const bool ok = c->inTransaction([&] {
        // The reset must come first, or it would wipe the folios just written.
        if (resetAll && !resetFolios(c)) return false;
        for (int i = 0; i < once.size(); i += kChunk) {
            const int to = std::min<int>(i + kChunk, once.size());
            if (c->exec(chunkSql(once, i, to)) < 0) return false;
            if (c->affectedRows() != to - i) {
                why = QStringLiteral("The folio of an account could not be written: the account is no longer there");
                return false;
            }
        }
        return true;
    });
    if (!ok && error) *error = why.isEmpty() ? c->lastError() : why;
    return ok;
}
