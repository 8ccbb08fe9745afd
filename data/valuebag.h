#pragma once
// The working values of one statement: the caller fills a bag for that one call. Names are
// trimmed and compared without case. A name "alias.column" not held in the bag reads that
// column of the current row of the named local result set. Only `authusercode`, `branchcode`
// and `timeStmp` fall back to the working context when the bag has no value of that name.
#include "decimal.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

// A bag's key: a normal name, or a name of plain ASCII as the caller gave it, which saves making a
// lower-case copy of it; keys are compared and hashed with ASCII letters taken in lower case, by
// a plain FNV-1a, far cheaper than the default string hash for names this short, which a
// document's rows look up by the hundred.
struct ValueBagKey {
    QString name;
    static char16_t folded(QChar c) { return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + 32) : c.unicode(); }
    bool operator==(const ValueBagKey& o) const
    {
        if (name.size() != o.name.size()) return false;
        for (qsizetype i = 0; i < name.size(); ++i)
            if (folded(name[i]) != folded(o.name[i])) return false;
        return true;
    }
};
inline size_t qHash(const ValueBagKey& k, size_t seed = 0) noexcept
{
    size_t h = 1469598103934665603ULL ^ seed;
    for (const QChar c : k.name) h = (h ^ ValueBagKey::folded(c)) * 1099511628211ULL;
    return h;
}

class ValueBag {
public:
    ValueBag() = default;
    ValueBag(std::initializer_list<std::pair<QString, QVariant>> values);

    // Sets a value; a Decimal is kept as such, text literals become QString. An invalid
    // QVariant is a present value that is null.
    template <typename T>
    ValueBag& set(const QString& name, const T& v)
    {
        if constexpr (std::is_same_v<T, QVariant>) return put(name, v);
        else if constexpr (std::is_convertible_v<const T&, QString> && !std::is_arithmetic_v<T>) return put(name, QVariant(QString(v)));
        else return put(name, QVariant::fromValue(v));
    }
    ValueBag& setNull(const QString& name) { return put(name, QVariant()); }
    void remove(const QString& name);
    void clear() { m_values.clear(); }
    // Held in the bag itself (no result set, no fallback).
    bool contains(const QString& name) const;
    int size() const { return int(m_values.size()); }

    // Every column of the current row of a result set as the value `<column><suffix>`.
    bool setFromRow(const QString& cursor, const QString& suffix = QStringLiteral("1"));

    // The value of a name: the bag, then a result set's current row for "alias.column", then
    // the context for the three global names; std::nullopt when absent.
    std::optional<QVariant> lookup(const QString& name) const;
    // The same for a name already trimmed and in lower case (see normalName).
    std::optional<QVariant> lookupNormal(const QString& normalName) const;
    // The value the bag itself holds for such a name, without a copy; null when it holds none
    // (lookupNormal may still find one elsewhere).
    const QVariant* held(const QString& normalName) const
    {
        const auto it = m_values.constFind(ValueBagKey{normalName});
        return it == m_values.constEnd() ? nullptr : &*it;
    }
    // Room for `n` values, for a caller that sets that many.
    void reserve(int n) { m_values.reserve(n); }
    static QString normalName(const QString& name);

private:
    ValueBag& put(const QString& name, const QVariant& v);
    // A normal name's value from a result set's row or the context, past the bag's own values.
    static std::optional<QVariant> fallback(const QString& normalName);
    QHash<ValueBagKey, QVariant> m_values;
};
