#include "sqltext.h"

QString escapeString(const QString& text)
{
    const QString t = text.trimmed();
    QString out;
    out.reserve(t.size() + 8);
    for (QChar c : t) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\'') out += QStringLiteral("\\'");
        else if (c == u'"') out += QStringLiteral("\\\"");
        else out += c;
    }
    return out;
}
