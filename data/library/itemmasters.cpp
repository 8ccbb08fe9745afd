/*
 * Helpers for the item masters: finding where a master row is used, choice lists and colour codes,
 * and two bulk writes. The choice and colour functions work on their arguments alone, while the
 * bulk writes run in a transaction on the working company's connection. Both writes report failure
 * through their result and an optional error text.
 */
#include "itemmasters.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "rights.h"
#include "numbers.h"
#include "sqltext.h"
#include <algorithm>

QVector<ItemLink> catalogueLinks(const QString& column)
{
    QVector<ItemLink> out;
    const Catalogue& cat = Catalogue::instance();
    for (const QString& table : cat.tables())
        if (const CatField* f = cat.field(table, column)) out.push_back({table, f->name.trimmed(), cat.description(table).trimmed()});
    return out;
}

// The position is taken before sorting, so it still points into the original list: "Roll", "Bale"
// comes out as Bale 2, Roll 1. Names equal but for letter case keep their list order.
QVector<PositionedChoice> sortedChoices(const QStringList& list)
{
    QVector<PositionedChoice> out;
    for (int i = 0; i < list.size(); ++i) out.push_back({list[i].trimmed(), i + 1});
    std::stable_sort(out.begin(), out.end(), [](const PositionedChoice& a, const PositionedChoice& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

// Empty parts are dropped before positions are given: in "A,,B" the B is 2. Changing that would
// shift the meaning of stored positions.
QVector<PositionedChoice> sortedChoices(const QString& commaList)
{
    return sortedChoices(commaList.split(u',', Qt::SkipEmptyParts));
}

// Each part is forced into 0 to 255, and one that is no number counts as 0: "300,-5,x" gives 255,
// 0, 0. Parts after the third are ignored.
StoredRgb colourOfCode(const QString& code)
{
    const QStringList parts = code.split(u',');
    if (parts.size() < 3) return {};
    auto part = [&](int i) { return std::clamp(parts[i].trimmed().toInt(), 0, 255); };
    return {part(0), part(1), part(2)};
}

QString colourCode(const StoredRgb& c)
{
    return QStringLiteral("%1,%2,%3").arg(QString::number(c.red), QString::number(c.green), QString::number(c.blue));
}

QString colourOrderKey(const QString& column)
{
    return QStringLiteral("COALESCE(CAST(REGEXP_SUBSTR(TRIM(%1), '^[0-9]+') AS UNSIGNED), 0)").arg(column);
}

ColourRun generateColours(qint64 chart, int from, int to, const std::function<bool(int, int)>& goOn, QString* error)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return ColourRun::Failed;
    // A range with `to` below `from` counts as 0: nothing is inserted and the run ends as Done
    // unless goOn refuses.
    const int total = std::max(0, to - from + 1);
    const QString chartLit = tin(Decimal(chart));
    bool cancelled = false;
    // Notes a refusal by goOn in `cancelled`, since a false from the transaction alone could also
    // mean a failed insert. An empty goOn lets the run continue.
    const auto going = [&](int done) { return !goOn || goOn(done, total) || (cancelled = true, false); };
    if (c->inTransaction([&] {
            // Colours 1 to 60 go in as 1-25, 26-50 and 51-60, with goOn asked at 0, 25 and 50.
            for (int done = 0; done < total; done += kColoursPerInsert) {
                if (!going(done)) return false;
                QStringList rows;
                for (int n = from + done; n < from + std::min(total, done + kColoursPerInsert); ++n)
                    rows << u'(' + sqlq(QString::number(n)) + u',' + chartLit + QStringLiteral(",'','')");
                if (c->exec(QStringLiteral("INSERT INTO mclr (NAME, ID_MCHART, SHADE, CLRCODE) VALUES ") + rows.join(u',')) < 0) return false;
            }
            // Asks once more with everything inserted but not yet committed, so a cancel at this
            // point still undoes the run.
            return going(total);
        }))
        return ColourRun::Done;
    if (cancelled) return ColourRun::Cancelled;
    if (error) *error = c->lastError();
    return ColourRun::Failed;
}

bool bulkWaterCess(const QString& table, const QString& menuid, const Decimal& perThan, const Decimal& perMeter, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The table name goes into the SQL text as it is, so just these two names are let through.
    if (table != QLatin1String("mprd") && table != QLatin1String("mmarka")) return fail(QStringLiteral("no water cess in ") + table);
    if (!getrights(ctx().usercd, menuid, rightslv::kEdit)) return fail(QStringLiteral("no right to change the water cess"));
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return fail(QStringLiteral("no company connection"));
    // Both columns test the same condition, so rate and basis stay in step. A NULL priceon does
    // not meet it and takes `perThan` with "P".
    const QString sql = QStringLiteral(
        "UPDATE %1 SET wcessrt = IF(UPPER(TRIM(priceon)) IN ('M', 'F'), %2, %3), "
        "wcessrton = IF(UPPER(TRIM(priceon)) IN ('M', 'F'), 'M', 'P')")
                            .arg(table, tn(perMeter, 12, 2), tn(perThan, 12, 2));
    return c->inTransaction([&] { return c->exec(sql) >= 0; }) || fail(c->lastError());
}
