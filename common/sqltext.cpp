/*
 * Turns outside text into pieces of an SQL statement: values are escaped, names are let through
 * only by a pattern check.
 */
#include "sqltext.h"
#include <algorithm>
#include <QRegularExpression>

QString escapeString(const QString& text)
{
    const QString t = text.trimmed();
    auto special = [](QChar c) { return c == u'\\' || c == u'\'' || c == u'"'; };
    if (std::none_of(t.begin(), t.end(), special)) return t;
    QString out;
    out.reserve(t.size() + 8);
    // One pass that does not revisit its own output, so the backslash added before an apostrophe
    // is not doubled: O'Neil becomes O\'Neil.
    for (QChar c : t) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\'') out += QStringLiteral("\\'");
        else if (c == u'"') out += QStringLiteral("\\\"");
        else out += c;
    }
    return out;
}

bool isSafeIdentifier(const QString& name)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return ok.match(name).hasMatch();
}

QString sqlIdent(const QString& name)
{
    return isSafeIdentifier(name) ? u'`' + name + u'`' : QString();
}
