/*
 * Stores and deletes jet and jigger recipes and answers a few lookups about them. A save packs its
 * struct into a bag of named values and hands it to a statement program run in one transaction,
 * while the deletes issue their SQL directly. Inserts read the new key back before the transaction
 * ends, and updates return the key they were given. A refused update is followed by a count of the
 * row, which tells a deleted row from another failure. The lookups run on the connection passed
 * in; the writes use the current company's.
 */
#include "jetrecipe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "documentsave.h"
#include "numbers.h"
#include "resultset.h"
#include "stmtprograms.h"
#include "valuebag.h"

namespace {

Connection* company() { return Connection::get(ctx().compcn); }

QString dateText(const QDate& d) { return d.isValid() ? dtos(d) : QString(); }

QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

QString recipeGoneText() { return QStringLiteral("This recipe was deleted on another desktop meanwhile"); }

// One statement program in its own transaction, the reason of a failure kept. A line's program
// (`header` its recipe) runs only once that recipe's header is locked: a recipe deleted on
// another desktop takes no line.
RecipeWrite runProgram(const QString& program, const ValueBag& bag, bool readBackId, std::optional<qint64> header = std::nullopt)
{
    RecipeWrite w;
    Connection* c = company();
    if (!c) {
        w.message = QStringLiteral("no company connection");
        return w;
    }
    w.ok = c->inTransaction([&] {
        if (header && !documentLock(c, w, QStringLiteral("mjbomh"), *header, recipeGoneText())) {
            // The lock reports its reason only as text, so a deleted recipe is recognised by
            // comparing that text. Both places must keep using recipeGoneText().
            w.gone = w.message == recipeGoneText();
            return false;
        }
        const StmtResult r = runStatementProgram(program, bag, QStringLiteral("Application"));
        if (!r.ok()) {
            w.message = r.error.isEmpty() ? c->lastError() : r.error;
            return false;
        }
        // LAST_INSERT_ID() is kept per connection, so inserts from other desktops cannot change
        // it. Without a positive id the step returns false, since the caller would have no key for
        // the new row.
        if (readBackId) {
            w.id = c->scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
            if (w.id <= 0) {
                w.message = c->lastError();
                return false;
            }
        }
        return true;
    });
    // Catches a failure that left no reason inside the steps, such as a refused commit.
    if (!w.ok && w.message.isEmpty()) w.message = c->lastError();
    // The id may already have been read back when the transaction fails, and it must not reach the
    // caller as a stored row's key.
    if (!w.ok) w.id = 0;
    return w;
}

// An update refused: told as gone when the row is no longer there.
void explainRefusedUpdate(RecipeWrite& w, const QString& table, const QString& key, qint64 id)
{
    Connection* c = company();
    if (w.ok || !c) return;
    const QVariant n = c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, key, idText(id)));
    // An invalid result means the count itself failed. The first message then stays, because
    // nothing shows that the row is gone.
    if (n.isValid() && n.toLongLong() == 0) {
        w.gone = true;
        w.message = recipeRowGoneText();
    }
}

} // namespace

QString recipeRowGoneText() { return QStringLiteral("This entry is no longer stored: another user has deleted it"); }

RecipeWrite saveRecipeHeader(const RecipeHeader& h)
{
    ValueBag b;
    b.set(QStringLiteral("acut1"), num(h.acut));
    b.set(QStringLiteral("ameter1"), num(h.ameter));
    b.set(QStringLiteral("batchno1"), num(Decimal(h.batchno)));
    b.set(QStringLiteral("date1"), dateText(h.date));
    b.set(QStringLiteral("desc1"), h.desc.trimmed());
    b.set(QStringLiteral("edate1"), dateText(h.edate));
    b.set(QStringLiteral("id_mchart1"), h.chart);
    b.set(QStringLiteral("id_mclr1"), h.colour);
    b.set(QStringLiteral("id_mmarka1"), h.marka);
    b.set(QStringLiteral("id_mprd1"), h.product);
    b.set(QStringLiteral("mweight1"), num(h.mweight));
    b.set(QStringLiteral("than1"), num(h.than));
    b.set(QStringLiteral("weight1"), num(h.weight));
    // uid1 goes into the bag only for an update; a new recipe has no uid until its insert is read
    // back.
    if (h.uid <= 0) return runProgram(QStringLiteral("qry_masjbomhins"), b, true);
    b.set(QStringLiteral("uid1"), h.uid);
    RecipeWrite w = runProgram(QStringLiteral("qry_masjbomhupd"), b, false);
    if (w.ok) w.id = h.uid;
    explainRefusedUpdate(w, QStringLiteral("mjbomh"), QStringLiteral("uid"), h.uid);
    return w;
}

RecipeWrite saveRecipeLine(const RecipeLine& l)
{
    ValueBag b;
    b.set(QStringLiteral("amt1"), num(l.amt));
    b.set(QStringLiteral("date1"), dateText(l.date));
    b.set(QStringLiteral("edate1"), dateText(l.edate));
    b.set(QStringLiteral("heat_temp1"), num(l.heatTemp));
    b.set(QStringLiteral("id_mcmpny1"), l.make);
    b.set(QStringLiteral("id_mcprd1"), l.consumable);
    b.set(QStringLiteral("mround1"), num(Decimal(l.mround)));
    b.set(QStringLiteral("ptype1"), QString::number(l.ptype));
    b.set(QStringLiteral("qty1"), num(l.qty));
    b.set(QStringLiteral("rate1"), num(l.rate));
    b.set(QStringLiteral("stage1"), num(Decimal(l.stage)));
    b.set(QStringLiteral("type1"), num(Decimal(l.type)));
    // Here uid1 is the parent recipe, needed by insert and update alike; the line's own key is
    // euid1.
    b.set(QStringLiteral("uid1"), l.uid);
    if (l.euid <= 0) return runProgram(QStringLiteral("qry_masjbomlins"), b, true, l.uid);
    b.set(QStringLiteral("euid1"), l.euid);
    RecipeWrite w = runProgram(QStringLiteral("qry_masjbomlupd"), b, false, l.uid);
    if (w.ok) w.id = l.euid;
    // When the recipe itself was gone, its message is kept. Counting the line would find 0 as well
    // and replace that message with the one for a deleted line.
    if (!w.gone) explainRefusedUpdate(w, QStringLiteral("mjboml"), QStringLiteral("euid"), l.euid);
    return w;
}

RecipeWrite deleteRecipeLine(qint64 euid)
{
    RecipeWrite w;
    Connection* c = company();
    if (!c) return w;
    bool gone = false;
    w.ok = c->inTransaction([&] {
        if (c->exec(QStringLiteral("DELETE FROM mjboml WHERE euid = %1").arg(idText(euid))) < 0) return false;
        // No row deleted means another desktop was first; this is reported as gone, apart from a
        // server error.
        gone = c->affectedRows() < 1;
        return !gone;
    });
    if (!w.ok) w.message = gone ? recipeRowGoneText() : c->lastError();
    w.gone = gone;
    w.id = w.ok ? euid : 0;
    return w;
}

RecipeWrite deleteRecipe(qint64 uid)
{
    RecipeWrite w;
    Connection* c = company();
    if (!c) return w;
    bool gone = false;
    w.ok = c->inTransaction([&] {
        if (c->exec(QStringLiteral("DELETE FROM mjboml WHERE uid = %1").arg(idText(uid))) < 0) return false;
        if (c->exec(QStringLiteral("DELETE FROM mjbomh WHERE uid = %1").arg(idText(uid))) < 0) return false;
        // The count is that of the header delete, the last statement run, so a recipe without
        // lines still deletes normally. If the header is missing, the line deletes are undone too.
        gone = c->affectedRows() < 1;
        return !gone;
    });
    if (!w.ok) w.message = gone ? recipeRowGoneText() : c->lastError();
    w.gone = gone;
    w.id = w.ok ? uid : 0;
    return w;
}

std::optional<QDate> newestSameRecipe(Connection* c, const RecipeHeader& h, qint64 exceptUid)
{
    // Recipes with the same effective date are decided by the higher uid. A failed read also gives
    // nullopt, just like no match.
    std::optional<QDate> found;
    if (!c) return found;
    (void)c->forEachRow(QStringLiteral("SELECT edate FROM mjbomh WHERE id_mprd = %1 AND id_mmarka = %2 AND id_mchart = %3 "
                                       "AND id_mclr = %4 AND uid <> %5 ORDER BY edate DESC, uid DESC LIMIT 1")
                            .arg(idText(h.product), idText(h.marka), idText(h.chart), idText(h.colour), idText(exceptUid)),
                        [&](const RawRow& r) { found = c8tod(r.text(0).trimmed()); });
    return found;
}

std::optional<BatchCloth> greyBatchCloth(Connection* c, qint64 slno)
{
    std::optional<BatchCloth> found;
    if (!c || slno == 0) return found;
    (void)c->forEachRow(QStringLiteral("SELECT COUNT(*), IFNULL(SUM(l.pcs), 0), IFNULL(SUM(l.meter), 0) FROM tjbatchl l "
                                       "JOIN tjbatch b ON b.uid = l.uid WHERE b.slno = %1")
                            .arg(tin(Decimal(slno))),
                        [&](const RawRow& r) {
                            // Sums without GROUP BY return one row even when nothing matches, so
                            // the line count decides. Two lines of 10 and 15 pieces give 25, while
                            // no lines give nullopt rather than 0 pieces.
                            if (r.integer(0) > 0) found = BatchCloth{r.decimal(1), r.decimal(2)};
                        });
    return found;
}

void fillUsedIn(const QString& set)
{
    ResultSet* r = local::find(set);
    if (!r) return;
    // Rows are numbered from 1, and each must be made current before it is read or written. The
    // set's position is therefore lost, and it ends on the first row.
    for (int i = 1; i <= r->rowCount(); ++i) {
        r->go(i);
        r->setValue(QStringLiteral("usedin"), procname(int(r->num(QStringLiteral("ptype")).toLongLong())));
    }
    if (r->rowCount() > 0) r->first();
}
