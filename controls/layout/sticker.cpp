#include "sticker.h"
#include "dmp.h"
#include "resultset.h"
#include <QStringList>

namespace {

const QByteArray kReset("\x1b@");
const QByteArray kBoldOn("\x1b" "E");
const QByteArray kBoldOff("\x1b" "F");
const QByteArray kLineEnd("\r\n");

QString column(ResultSet* r, const char* name)
{
    const QString c = QString::fromLatin1(name);
    return r->hasColumn(c) ? r->value(c).toString().simplified() : QString();
}

QByteArray line(const QString& text)
{
    return text.left(kStickerWidth).toLatin1();
}

} // namespace

QByteArray stickerText(ResultSet* rows)
{
    QByteArray out;
    if (!rows || rows->rowCount() == 0) return out;
    const int keep = rows->recno();
    out += kReset;
    for (int i = 1; i <= rows->rowCount(); ++i) {
        rows->go(i);
        QList<QByteArray> lines;
        lines << kBoldOn + line(column(rows, "name")) + kBoldOff;
        for (const char* a : {"add1", "add2", "add3"})
            if (const QString t = column(rows, a); !t.isEmpty()) lines << line(t);
        const QString city = column(rows, "city"), pin = column(rows, "pin"), disct = column(rows, "disct");
        const QString place = pin.isEmpty() ? city : city.isEmpty() ? pin : city + QStringLiteral(" - ") + pin;
        if (!place.isEmpty()) lines << line(place);
        if (!disct.isEmpty() && disct.compare(city, Qt::CaseInsensitive) != 0) lines << line(QStringLiteral("DIST: ") + disct);
        if (const QString c = column(rows, "courier"); !c.isEmpty()) lines << line(QStringLiteral("COURIER: ") + c);
        // At most seven lines are written; blank lines fill the sticker.
        while (lines.size() < kStickerLines) lines << QByteArray();
        for (const QByteArray& l : lines) out += l + kLineEnd;
    }
    if (keep >= 1 && keep <= rows->rowCount()) rows->go(keep);
    return out;
}

bool sticker(bool view)
{
    ResultSet* r = local::current();
    if (!r || r->rowCount() == 0) return false;
    return report::dmpWrite(stickerText(r), view);
}
