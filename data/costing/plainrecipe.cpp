/*
 * Writes and deletes two kinds of recipe that share one shape, a header row with line rows, and
 * differ only in table names, statement programs and header fields. `tablesOf` picks the names, a
 * ValueBag carries the values, and the local `inTransaction` wraps the work and fills the
 * `RecipeWrite` that the caller gets back. Writers of lines lock the header row before they touch
 * the lines and call `lockAndSum` after the change, so that the header's quantity follows its
 * lines. Deleting a recipe also starts with the header; keep that order, since a writer going the
 * other way round could deadlock with these.
 */
#include "plainrecipe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"
#include "stmtprograms.h"
#include "valuebag.h"

namespace {

// Table names go straight into SQL text; the other four name stored statement programs handed to
// `runProgram`.
struct Tables {
    QString header, lines, headerIns, headerUpd, lineIns, lineUpd;
};

Tables tablesOf(PlainRecipeKind k)
{
    if (k == PlainRecipeKind::Chemical)
        return {QStringLiteral("mcbomh"), QStringLiteral("mcboml"), QStringLiteral("qry_mascbomhins"), QStringLiteral("qry_mascbomhupd"),
                QStringLiteral("qry_mascbomlins"), QStringLiteral("qry_mascbomlupd")};
    return {QStringLiteral("mfbomh"), QStringLiteral("mfboml"), QStringLiteral("qry_masfbomhins"), QStringLiteral("qry_masfbomhupd"),
            QStringLiteral("qry_masfbomlins"), QStringLiteral("qry_masfbomlupd")};
}

Connection* company() { return Connection::get(ctx().compcn); }
// An invalid date is passed on as an empty text rather than formatted.
QString dateText(const QDate& d) { return d.isValid() ? dtos(d) : QString(); }
QVariant num(const Decimal& d) { return QVariant::fromValue(d); }

// The header locked, then its stored id checked and its quantity set to its lines' sum unless 0.
bool lockAndSum(Connection* c, const Tables& t, qint64 uid, RecipeWrite& w)
{
    bool found = false;
    // A negative result means the server refused the read; a good read without a row means the
    // recipe was deleted. Only the second sets `gone`. The lock lasts until the transaction ends,
    // so two writers of one recipe take turns.
    if (c->forEachRow(QStringLiteral("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(t.header, idText(uid)),
                      [&](const RawRow&) { found = true; })
        < 0)
        return false;
    if (!found) {
        w.gone = true;
        w.message = recipeRowGoneText();
        return false;
    }
    // Only lines of type 1 count, the type `savePlainRecipeLine` writes.
    const Decimal sum = numOf(c->scalar(QStringLiteral("SELECT IFNULL(SUM(qty), 0) FROM %1 WHERE uid = %2 AND type = 1").arg(t.lines, idText(uid))));
    if (sum.isZero()) return true;
    // Lines of 1.2346 and 2 store 3.235. Only a negative result is a failure, so an update that
    // changes nothing, because the quantity already matches, passes.
    return c->exec(QStringLiteral("UPDATE %1 SET qty = %2 WHERE uid = %3").arg(t.header, sum.rounded(3).toString(3), idText(uid))) >= 0;
}

RecipeWrite inTransaction(const std::function<bool(Connection*, RecipeWrite&)>& work)
{
    RecipeWrite w;
    Connection* c = company();
    if (!c) {
        w.message = QStringLiteral("no company connection");
        return w;
    }
    // `work` reports by its return value and may set `gone`, `message` and `id` on the way; false
    // from it makes the whole write fail.
    w.ok = c->inTransaction([&] { return work(c, w); });
    // A message set by the work wins; the server's text fills in only where the work left none.
    if (!w.ok && w.message.isEmpty()) w.message = c->lastError();
    // The work may have stored an id before a later step failed, and no such row remains, so the
    // id is withdrawn.
    if (!w.ok) w.id = 0;
    return w;
}

// Runs one stored insert or update program and puts the row's key into `w.id`; call it inside the
// transaction on `c`.
bool runProgram(Connection* c, const QString& program, const ValueBag& bag, RecipeWrite& w, bool insert, qint64 key)
{
    const StmtResult r = runStatementProgram(program, bag, QStringLiteral("Application"));
    if (!r.ok()) {
        w.message = r.error.isEmpty() ? c->lastError() : r.error;
        return false;
    }
    if (!insert) {
        // An update knows its key beforehand, and LAST_INSERT_ID() would not give it.
        w.id = key;
        return true;
    }
    // The value belongs to the connection, so it must be read on the one that did the insert and
    // before another insert there. An id of 0 counts as failure.
    w.id = c->scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    return w.id > 0;
}

} // namespace

RecipeWrite savePlainRecipeHeader(PlainRecipeKind kind, const PlainRecipeHeader& h)
{
    const Tables t = tablesOf(kind);
    ValueBag b;
    b.set(QStringLiteral("date1"), dateText(h.date));
    b.set(QStringLiteral("edate1"), dateText(h.edate));
    // The two header programs take different values: a chemical recipe names only its compound,
    // the other kind has mark, product and cloth figures.
    if (kind == PlainRecipeKind::Chemical) {
        b.set(QStringLiteral("id_mcprd1"), h.compound);
    } else {
        b.set(QStringLiteral("id_mmarka1"), h.marka);
        b.set(QStringLiteral("id_mprd1"), h.product);
        b.set(QStringLiteral("than1"), num(h.than));
        b.set(QStringLiteral("acut1"), num(h.acut));
        b.set(QStringLiteral("ameter1"), num(h.ameter));
        b.set(QStringLiteral("mweight1"), num(h.mweight));
        b.set(QStringLiteral("weight1"), num(h.weight));
    }
    // A new recipe has no lines yet and starts at 0. The bag of an update carries no qty1, since
    // the quantity of a stored recipe comes from its lines.
    if (h.uid <= 0) {
        b.set(QStringLiteral("qty1"), num(Decimal()));
        return inTransaction([&](Connection* c, RecipeWrite& w) { return runProgram(c, t.headerIns, b, w, true, 0); });
    }
    b.set(QStringLiteral("uid1"), h.uid);
    return inTransaction([&](Connection* c, RecipeWrite& w) {
        bool found = false;
        // Locking the row first tells a recipe deleted meanwhile from a refused statement, and
        // keeps it from vanishing before the update below.
        if (c->forEachRow(QStringLiteral("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(t.header, idText(h.uid)),
                          [&](const RawRow&) { found = true; })
            < 0)
            return false;
        if (!found) {
            w.gone = true;
            w.message = recipeRowGoneText();
            return false;
        }
        return runProgram(c, t.headerUpd, b, w, false, h.uid);
    });
}

RecipeWrite savePlainRecipeLine(PlainRecipeKind kind, const PlainRecipeLine& l)
{
    const Tables t = tablesOf(kind);
    ValueBag b;
    b.set(QStringLiteral("amt1"), num(l.amt));
    b.set(QStringLiteral("date1"), dateText(l.date));
    b.set(QStringLiteral("edate1"), dateText(l.edate));
    b.set(QStringLiteral("id_mcprd1"), l.consumable);
    b.set(QStringLiteral("ptype1"), QString::number(l.ptype));
    b.set(QStringLiteral("qty1"), num(l.qty));
    b.set(QStringLiteral("rate1"), num(l.rate));
    // Must stay the type that `lockAndSum` adds up, or the line would be missing from the header's
    // quantity.
    b.set(QStringLiteral("type1"), num(Decimal(1)));
    b.set(QStringLiteral("uid1"), l.uid);
    if (l.euid > 0) b.set(QStringLiteral("euid1"), l.euid);
    return inTransaction([&](Connection* c, RecipeWrite& w) {
        // The header first: a line never outlives its recipe, and the sum is read under the lock.
        RecipeWrite lock;
        bool found = false;
        if (c->forEachRow(QStringLiteral("SELECT uid FROM %1 WHERE uid = %2 FOR UPDATE").arg(t.header, idText(l.uid)),
                          [&](const RawRow&) { found = true; })
            < 0)
            return false;
        if (!found) {
            w.gone = true;
            w.message = recipeRowGoneText();
            return false;
        }
        if (l.euid > 0) {
            // A line deleted by someone else is reported as gone here, before the update program
            // runs.
            if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE euid = %2 FOR UPDATE").arg(t.lines, idText(l.euid))).toLongLong() < 1) {
                w.gone = true;
                w.message = recipeRowGoneText();
                return false;
            }
        }
        if (!runProgram(c, l.euid > 0 ? t.lineUpd : t.lineIns, b, w, l.euid <= 0, l.euid)) return false;
        // The key is kept aside while the sum is made with its own `lock` result, whose flag and
        // message are copied over only on failure.
        const qint64 id = w.id;
        // Runs after the line is written so that the sum includes it. The header is locked
        // already, and locking it again in the same transaction does not wait.
        if (!lockAndSum(c, t, l.uid, lock)) {
            w.gone = lock.gone;
            w.message = lock.message;
            return false;
        }
        w.id = id;
        return true;
    });
}

RecipeWrite deletePlainRecipeLine(PlainRecipeKind kind, qint64 uid, qint64 euid)
{
    const Tables t = tablesOf(kind);
    return inTransaction([&](Connection* c, RecipeWrite& w) {
        // This first call is there for the lock and the check that the recipe exists; its sum
        // still includes the line about to go.
        if (!lockAndSum(c, t, uid, w)) return false;
        // Both keys must match, so a line number belonging to another recipe deletes nothing and
        // is reported as gone.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE euid = %2 AND uid = %3").arg(t.lines, idText(euid), idText(uid))) < 0) return false;
        if (c->affectedRows() < 1) {
            w.gone = true;
            w.message = recipeRowGoneText();
            return false;
        }
        w.id = euid;
        // The second call sums what remains after the delete and sets the quantity from that.
        return lockAndSum(c, t, uid, w);
    });
}

RecipeWrite deletePlainRecipe(PlainRecipeKind kind, qint64 uid)
{
    const Tables t = tablesOf(kind);
    return inTransaction([&](Connection* c, RecipeWrite& w) {
        // The header goes first because its row count shows whether the recipe still existed.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(t.header, idText(uid))) < 0) return false;
        if (c->affectedRows() < 1) {
            w.gone = true;
            w.message = recipeRowGoneText();
            return false;
        }
        // A recipe without lines deletes 0 rows here, which is no failure.
        if (c->exec(QStringLiteral("DELETE FROM %1 WHERE uid = %2").arg(t.lines, idText(uid))) < 0) return false;
        w.id = uid;
        return true;
    });
}
