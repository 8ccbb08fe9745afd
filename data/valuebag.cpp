#include "valuebag.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "resultset.h"

namespace {

// A name of printable ASCII is its own key; any other is made normal first.
ValueBagKey key(const QString& name)
{
    for (const QChar c : name)
        if (c.unicode() > 0x7f || c.unicode() <= u' ') return {ValueBag::normalName(name)};
    return {name};
}

} // namespace

QString ValueBag::normalName(const QString& name)
{
    // Most names come trimmed, of ASCII letters, digits and underscores: lowered in one pass,
    // and handed back shared when already lower case (a document's rows set hundreds a save).
    const qsizetype n = name.size();
    bool lower = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= u'A' && c <= u'Z') lower = false;
        else if (c > 0x7f || c <= u' ') return name.trimmed().toLower();
    }
    if (lower) return name;
    QString out(n, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name.at(i).unicode();
        to[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return out;
}

ValueBag::ValueBag(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [n, v] : values) put(n, v);
}

ValueBag& ValueBag::put(const QString& name, const QVariant& v)
{
    m_values.insert(key(name), v);
    return *this;
}

void ValueBag::remove(const QString& name) { m_values.remove(key(name)); }

bool ValueBag::contains(const QString& name) const { return m_values.contains(key(name)); }

bool ValueBag::setFromRow(const QString& cursor, const QString& suffix)
{
    ResultSet* r = rs(cursor);
    if (!r || r->eof()) return false;
    const QVector<Column>& cols = r->columns();
    for (int i = 0; i < cols.size(); ++i) put(cols[i].name + suffix, r->value(i));
    return true;
}

std::optional<QVariant> ValueBag::lookup(const QString& name) const
{
    const ValueBagKey k = key(name);
    if (k.name.isEmpty()) return std::nullopt;
    if (auto it = m_values.constFind(k); it != m_values.constEnd()) return *it;
    return fallback(normalName(k.name));
}

std::optional<QVariant> ValueBag::lookupNormal(const QString& k) const
{
    if (k.isEmpty()) return std::nullopt;
    auto it = m_values.constFind(ValueBagKey{k});
    if (it != m_values.constEnd()) return *it;
    return fallback(k);
}

std::optional<QVariant> ValueBag::fallback(const QString& k)
{
    const int dot = k.indexOf(u'.');
    if (dot > 0) {
        ResultSet* r = rs(k.left(dot));
        if (!r || r->eof() || r->recno() < 1) return std::nullopt;
        const int col = r->columnIndex(k.mid(dot + 1));
        if (col < 0) return std::nullopt;
        return r->value(col);
    }

    if (k == QLatin1String("authusercode")) return QVariant(ctx().authusercode);
    if (k == QLatin1String("branchcode")) {
        // The branch is an id: hand it on as a number so that id columns take it.
        bool ok = false;
        const qlonglong id = ctx().branchcode.trimmed().toLongLong(&ok);
        return ok ? QVariant(id) : QVariant(ctx().branchcode);
    }
    if (k == QLatin1String("timestmp"))
        return QVariant(ctx().timeStmp.trimmed().isEmpty() ? tin(Decimal(static_cast<long long>(TIMESTAMP()))) : ctx().timeStmp);
    return std::nullopt;
}
