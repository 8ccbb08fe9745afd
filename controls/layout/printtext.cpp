#include "printtext.h"
#include "decimal.h"
#include "printlayout.h"
#include "printroute.h"
#include "resultset.h"
#include <QJsonArray>
#include <QJsonObject>

namespace printtext {

namespace {

bool fail(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

QStringList lines(const QJsonValue& v)
{
    QStringList out;
    for (const QJsonValue& l : v.toArray()) out << l.toString();
    return out;
}

Section sectionOf(const QJsonObject& o)
{
    Section s;
    s.header = lines(o.value(QLatin1String("header")));
    const QJsonValue band = o.value(QLatin1String("band"));
    s.band = band.isObject() ? lines(band.toObject().value(QLatin1String("lines"))) : lines(band);
    s.footer = lines(o.value(QLatin1String("footer")));
    return s;
}

QString runValue(const printroute::Values& v, const QString& name)
{
    const QString n = name.toLower();
    if (n == u"printfll") return v.printFll;
    if (n == u"nocopies") return QString::number(v.NoCopies);
    if (n == u"copycount") return QString::number(v.CopyCount);
    if (n == u"dosorigdup") return v.DosOrigDup;
    if (n == u"speratelr1") return QString::number(v.speratelr1);
    if (n == u"per_inc1") return v.per_inc1.toString();
    if (n == u"htmlview") return v.HTMLView ? QStringLiteral("1") : QStringLiteral("0");
    if (n == u"bnsufix") return v.bnsufix;
    if (n == u"baleno21") return v.baleno21;
    return {};
}

// Width, alignment and decimals of a "[l|r|c]W[.D]" format; false for another format.
bool sized(const QString& f, QChar* align, int* width, int* decimals)
{
    QString s = f;
    *align = u'l';
    if (!s.isEmpty() && (s[0] == u'l' || s[0] == u'r' || s[0] == u'c')) {
        *align = s[0];
        s = s.mid(1);
    }
    const QString w = s.section(u'.', 0, 0), d = s.section(u'.', 1);
    bool okw = true, okd = true;
    *width = w.isEmpty() ? 0 : w.toInt(&okw);
    *decimals = d.isEmpty() ? -1 : d.toInt(&okd);
    return okw && okd && (!w.isEmpty() || !d.isEmpty()) && !s.isEmpty();
}

QString formatted(QString text, const QString& format)
{
    if (format.isEmpty()) return text;
    if (format == u"date") return printlayout::asDate(text);
    if (format == u"upper") return text.toUpper();
    QChar align;
    int width = 0, decimals = -1;
    if (!sized(format, &align, &width, &decimals)) return text;
    if (decimals >= 0) {
        const std::optional<Decimal> d = Decimal::parse(text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed());
        if (d) text = d->toString(decimals);
    }
    if (width <= 0) return text;
    if (text.size() > width) return text.left(width);
    if (align == u'r') return text.rightJustified(width);
    if (align == u'c') {
        const int left = int(width - text.size()) / 2;
        return QString(left, u' ') + text.leftJustified(width - left);
    }
    return text.leftJustified(width);
}

QString escaped(const QString& s) { return s.toHtmlEscaped(); }

struct Filler {
    const TextLayout& layout;
    const printroute::Values& values;
    bool html;

    QString token(const QString& inner, ResultSet* band) const
    {
        const QString name = inner.section(u'|', 0, 0).trimmed();
        const QString format = inner.section(u'|', 1).trimmed();
        if (name.startsWith(u'#')) return html ? QString() : layout.codes.value(name.mid(1).toLower());
        QString v;
        if (name.startsWith(u'$')) {
            v = runValue(values, name.mid(1));
        } else {
            ResultSet* set = band;
            QString column = name;
            if (name.contains(u'.')) {
                set = rs(name.section(u'.', 0, 0));
                column = name.section(u'.', 1);
            } else if (!set) {
                set = rs(QStringLiteral("PrintFlh"));
            }
            bool known = false;
            if (set && !set->eof()) v = printlayout::valueText(set, column, &known);
        }
        v = formatted(v, format);
        return html ? escaped(v) : v;
    }

    QString line(const QString& tmpl, ResultSet* band) const
    {
        return printlayout::expandTemplate(tmpl, [&](const QString& inner) { return token(inner, band); });
    }
};

} // namespace

std::optional<TextLayout> parse(const QByteArray& json, QString* error)
{
    const std::optional<QJsonObject> object = printlayout::layoutObject(json, error);
    if (!object) return std::nullopt;
    const QJsonObject& o = *object;
    TextLayout l;
    const QJsonObject codes = o.value(QLatin1String("codes")).toObject();
    for (auto it = codes.begin(); it != codes.end(); ++it) l.codes.insert(it.key().toLower(), it.value().toString());
    const QJsonValue band = o.value(QLatin1String("band"));
    if (band.isObject() && band.toObject().contains(QLatin1String("set")))
        l.bandSet = band.toObject().value(QLatin1String("set")).toString(l.bandSet);
    l.text = sectionOf(o);
    l.html = sectionOf(o.value(QLatin1String("html")).toObject());
    return l;
}

std::optional<TextLayout> loadNamed(const QString& name, QString* error)
{
    const QString path = printlayout::formatsLayoutPath(name);
    if (path.isEmpty()) {
        fail(error, QStringLiteral("no text layout is called %1").arg(name));
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = printlayout::layoutBytes(path, error);
    if (!bytes) return std::nullopt;
    return parse(*bytes, error);
}

QString render(const TextLayout& l, const printroute::Values& v, bool html)
{
    const Filler fill{l, v, html};
    const Section& s = html ? l.html : l.text;
    const QString eol = html ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString out;
    for (const QString& t : s.header) out += fill.line(t, nullptr) + eol;
    if (ResultSet* band = rs(l.bandSet); band && !s.band.isEmpty()) {
        const int keep = band->recno();
        for (int r = 1; r <= band->rowCount(); ++r) {
            band->go(r);
            for (const QString& t : s.band) out += fill.line(t, band) + eol;
        }
        band->go(keep);
    }
    for (const QString& t : s.footer) out += fill.line(t, nullptr) + eol;
    return out;
}

} // namespace printtext
