/*
 * Reads, creates and updates the charge rates in `mtainv`, reporting failures as false with a text
 * in `error`. ensureInvoiceRates takes a named lock before it opens its transaction and reads
 * again inside it, so an insert happens just when no row is there; saveInvoiceRates updates and
 * does not insert.
 */
#include "invoicerates.h"

#include "connection.h"
#include "serverlock.h"

namespace {

QString rq(const char* s) { return QString::fromLatin1(s); }

bool refused(Connection* c, QString* error)
{
    if (error) *error = c ? c->lastError() : rq("No company connection");
    return false;
}

} // namespace

bool readInvoiceRates(Connection* c, std::optional<InvoiceRates>* out, QString* error)
{
    out->reset();
    if (!c) return refused(c, error);
    const int r = c->forEachRow(rq("SELECT cart, tpt, insu FROM mtainv ORDER BY id LIMIT 1"), [out](const RawRow& row) {
        *out = InvoiceRates{row.decimal(0), row.decimal(1), row.decimal(2)};
    });
    // A negative result is a refused read; zero rows is a success that leaves `out` empty, which
    // is how ensureInvoiceRates knows that it must insert.
    return r >= 0 || refused(c, error);
}

bool ensureInvoiceRates(Connection* c, InvoiceRates* out, QString* error)
{
    if (!c) return refused(c, error);
    // An empty table has no row to lock: desktops opening the screen at once queue on a named
    // lock of the database, held past the commit, so the second one sees the first one's row.
    const ServerLock lock(c, QStringLiteral("zav_%1_mtainv").arg(c->database()));
    if (!lock.held()) {
        if (error) *error = c->lastError().isEmpty() ? rq("The invoice parameters are being made on another desktop") : c->lastError();
        return false;
    }
    std::optional<InvoiceRates> got;
    const bool done = c->inTransaction([&] {
        if (!readInvoiceRates(c, &got, error)) return false;
        if (got) return true;
        if (c->exec(rq("INSERT INTO mtainv (cart, tpt, insu) VALUES (0, 0, 0)")) < 0) return refused(c, error);
        return readInvoiceRates(c, &got, error);
    });
    if (!done) {
        // Refusals inside the transaction have already set their text; an empty one is filled from
        // the connection.
        if (error && error->isEmpty()) *error = c->lastError();
        return false;
    }
    *out = got.value_or(InvoiceRates{});
    return true;
}

bool saveInvoiceRates(Connection* c, const InvoiceRates& v, QString* error)
{
    if (!c) return refused(c, error);
    const QString sql = rq("UPDATE mtainv SET cart = %1, insu = %2, tpt = %3")
                            .arg(v.cart.rounded(2).toString(2), v.insu.rounded(7).toString(7), v.tpt.rounded(2).toString(2));
    bool none = false;
    const bool done = c->inTransaction([&] {
        if (c->exec(sql) < 0) return false;
        none = c->affectedRows() < 1;
        return !none;
    });
    if (done) return true;
    // `none` separates an update that touched no row, which has its own message, from a refused
    // statement or transaction, told with the server's reason.
    if (!none) return refused(c, error);
    if (error) *error = rq("The invoice parameters are no longer stored: nothing was saved");
    return false;
}
