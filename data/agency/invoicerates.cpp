#include "invoicerates.h"

#include "connection.h"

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
    return r >= 0 || refused(c, error);
}

bool ensureInvoiceRates(Connection* c, InvoiceRates* out, QString* error)
{
    std::optional<InvoiceRates> got;
    if (!readInvoiceRates(c, &got, error)) return false;
    if (!got) {
        if (c->exec(rq("INSERT INTO mtainv (cart, tpt, insu) VALUES (0, 0, 0)")) < 0) return refused(c, error);
        if (!readInvoiceRates(c, &got, error)) return false;
    }
    *out = got.value_or(InvoiceRates{});
    return true;
}

bool saveInvoiceRates(Connection* c, const InvoiceRates& v, QString* error)
{
    if (!c) return refused(c, error);
    const QString sql = rq("UPDATE mtainv SET cart = %1, insu = %2, tpt = %3")
                            .arg(v.cart.rounded(2).toString(2), v.insu.rounded(7).toString(7), v.tpt.rounded(2).toString(2));
    const bool done = c->inTransaction([&] { return c->exec(sql) >= 0; });
    return done || refused(c, error);
}
