#include "numbers.h"
#include "context.h"
#include <algorithm>

namespace {

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

// Right-aligned in exactly the width; asterisks when it does not fit.
QString fixed(const Decimal& n, int width, int decimals)
{
    QString t = n.toString(decimals);
    if (t.size() > width) return QString(width, u'*');
    return t.rightJustified(width, u' ');
}

QString blanks(int width) { return QString(qMax(width, 0), u' '); }

bool hasFraction(const Decimal& n) { return n.truncated(0) != n; }

const char* const kUnits[20] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT",
                                "NINE", "TEN", "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN",
                                "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINTEEN"};
const char* const kTens[10] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY",
                               "EIGHTY", "NINTY"};

// Words of a group value from 0 to 99; empty for 0.
QString groupWords(int v)
{
    if (v <= 0) return {};
    if (v < 20) return QString::fromLatin1(kUnits[v]);
    QString w = QString::fromLatin1(kTens[v / 10]);
    if (v % 10) w += u' ' + QString::fromLatin1(kUnits[v % 10]);
    return w;
}

} // namespace

QString tin(const Decimal& n) { return n.toString(0); }

QString idText(qint64 id) { return tin(Decimal(static_cast<long long>(id))); }

QString trimNumInt(const Decimal& n) { return n.toString(0); }

QString tn(const Decimal& n, int /*width*/, int decimals) { return n.toString(decimals); }

QString strz(const Decimal& n, int width, int decimals)
{
    QString t = n.toString(decimals);
    if (t.size() >= width) return t;
    if (t.startsWith(u'-')) return u'-' + t.mid(1).rightJustified(width - 1, u'0');
    return t.rightJustified(width, u'0');
}

namespace {

// Digits of the whole part grouped by `first` from the right, then by `rest`.
QString grouped(const QString& whole, int first, int rest)
{
    if (whole.size() <= first) return whole;
    QString out = whole.right(first);
    qsizetype left = whole.size() - first;
    while (left > 0) {
        const qsizetype take = std::min<qsizetype>(rest, left);
        out.prepend(whole.mid(left - take, take) + u',');
        left -= take;
    }
    return out;
}

} // namespace

NumberFormat parseNumberFormat(const QString& text)
{
    QString f = text.trimmed();
    NumberFormat nf;
    if (f.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0) f = QStringLiteral("0.00");
    else if (f.compare(QLatin1String("+Fixed"), Qt::CaseInsensitive) == 0) f = QStringLiteral("+0.00");
    else if (f.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0) f = QStringLiteral("#,##0.00");
    if (f.startsWith(u'+')) {
        nf.sign = true;
        f = f.mid(1);
    }
    // Digit placeholders, commas and one point only; anything else is shown as General.
    const bool placeholders = std::all_of(f.cbegin(), f.cend(), [](QChar c) { return c == u'0' || c == u'#' || c == u',' || c == u'.'; });
    if (f.isEmpty() || !placeholders || f.count(u'.') > 1) {
        nf.sign = false;
        return nf;
    }
    const qsizetype dot = f.indexOf(u'.');
    nf.decimals = dot < 0 ? 0 : int(f.size() - dot - 1);
    const QString whole = dot < 0 ? f : f.left(dot);
    const qsizetype last = whole.lastIndexOf(u',');
    if (last >= 0) {
        nf.groupFirst = int(whole.size() - last - 1);
        const qsizetype before = whole.lastIndexOf(u',', last - 1);
        nf.groupRest = before >= 0 ? int(last - before - 1) : nf.groupFirst;
        if (nf.groupFirst <= 0 || nf.groupRest <= 0) nf.groupFirst = nf.groupRest = 0;
    }
    return nf;
}

QString formatNumber(const Decimal& n, const QString& format) { return formatNumber(n, parseNumberFormat(format)); }

QString formatNumber(const Decimal& n, const NumberFormat& nf)
{
    if (nf.decimals < 0) return n.toString();
    const Decimal r = n.rounded(nf.decimals);
    QString t = r.abs().toString(nf.decimals);
    if (nf.groupFirst > 0) {
        const qsizetype dot = t.indexOf(u'.');
        t = grouped(dot < 0 ? t : t.left(dot), nf.groupFirst, nf.groupRest) + (dot < 0 ? QString() : t.mid(dot));
    }
    if (r.isNegative() && !r.isZero()) return u'-' + t;
    return nf.sign && !r.isZero() ? u'+' + t : t;
}

QString numberFormatCode(const QString& format)
{
    const QString f = format.trimmed();
    if (f.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0) return QStringLiteral("0.00");
    if (f.compare(QLatin1String("+Fixed"), Qt::CaseInsensitive) == 0) return QStringLiteral("+0.00;-0.00;0.00");
    if (f.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0) return QStringLiteral("#,##0.00");
    if (f.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return QString();
    const NumberFormat nf = parseNumberFormat(f);
    // A spreadsheet groups by threes only: the Indian grouping is spelled out by magnitude.
    if (nf.decimals >= 0 && nf.groupFirst == 3 && nf.groupRest == 2) {
        const QString d = nf.decimals > 0 ? QStringLiteral(".") + QString(nf.decimals, u'0') : QString();
        return QStringLiteral("[>=10000000]##\\,##\\,##\\,##0%1;[>=100000]##\\,##\\,##0%1;##,##0%1").arg(d);
    }
    return f;
}

QString indianFormat(int decimals)
{
    return decimals > 0 ? QStringLiteral("##,##,##0.") + QString(decimals, u'0') : QStringLiteral("##,##,##0");
}

int clen(const QString& s) { return int(trimBlanks(s).size()); }

QString strD(const Decimal& amt, int width, int decimals)
{
    return amt.isNegative() ? fixed(amt.abs(), width, decimals) : blanks(width);
}

QString STRC(const Decimal& amt, int width, int decimals)
{
    return amt > Decimal() ? fixed(amt, width, decimals) : blanks(width);
}

QString strCD(const Decimal& amt, int width, int decimals)
{
    return amt.isZero() ? blanks(width) : fixed(amt, width, decimals);
}

QString strA(const Decimal& amt, int width, int decimals)
{
    return amt.isZero() ? blanks(width) : fixed(amt, width, decimals);
}

QString strQ(const Decimal& qty, int width, int decimals)
{
    if (qty.isZero()) return blanks(width);
    return fixed(qty, width, hasFraction(qty) ? decimals : 0);
}

QString padNum(const Decimal& n, int width, int decimals) { return fixed(n, width, decimals); }

QString strAD(const Decimal& amt, int width, int decimals, const QString& mode, const QString& dashKind)
{
    QString kind = trimBlanks(dashKind).toUpper();
    if (amt.isZero()) {
        if (kind == QLatin1String("CD")) return blanks(width / 2) + u'-' + blanks(width - width / 2 - 1);
        if (kind == QLatin1String("D")) return blanks(width - 1) + u'-';
        return blanks(width);
    }
    bool decimalMode = trimBlanks(mode).toUpper() == QLatin1String("D");
    return fixed(amt, width, (hasFraction(amt) || decimalMode) ? decimals : 0);
}

Decimal strp(const Decimal& qty, const Decimal& pack)
{
    Decimal size = pack.isZero() ? Decimal(1) : pack.abs();
    if (size == Decimal(1)) return qty;
    Decimal q = qty.abs();
    Decimal full = (q / size).truncated(0);
    // Guard against the division rounding up across a whole pack.
    while (full * size > q) full -= Decimal(1);
    Decimal loose = q - full * size;
    Decimal r = full + loose / Decimal(1000);
    return qty.isNegative() ? -r : r;
}

QString AmountWords::text() const
{
    QStringList parts;
    for (const QString& w : {w1, w2, w3})
        if (!w.isEmpty()) parts << w;
    return parts.join(u' ');
}

AmountWords ntw(const Decimal& amount, int width)
{
    Decimal amt = amount.rounded(2);
    // The crores are counted in words of their own (one hundred twenty nine crore), up to
    // 99,99,999 crore: more than the widest amount column of a bill holds.
    if (amt.isNegative() || amt >= Decimal(100000000000000LL)) {
        AmountWords refused;
        refused.ok = false;
        return refused;
    }
    long long rupees = amt.truncated(0).toLongLong();
    int paise = int(((amt - amt.truncated(0)) * Decimal(100)).toLongLong());

    QStringList words;
    // The words of a number below one crore.
    const auto belowCrore = [&words](long long n) {
        const auto add = [&words](int value, const char* scale) {
            QString w = groupWords(value);
            if (w.isEmpty()) return;
            words << w;
            if (scale) words << QString::fromLatin1(scale);
        };
        add(int(n / 100000 % 100), "LAKH");
        add(int(n / 1000 % 100), "THOUSAND");
        add(int(n / 100 % 10), "HUNDRED");
        add(int(n % 100), nullptr);
    };
    if (rupees == 0) {
        words << QStringLiteral("ZERO");
    } else {
        if (rupees >= 10000000) {
            belowCrore(rupees / 10000000);
            words << QStringLiteral("CRORE");
        }
        belowCrore(rupees % 10000000);
    }
    if (paise > 0) words << QStringLiteral("AND PAISE") << groupWords(paise);
    words << QStringLiteral("ONLY");
    return brkwrd(words.join(u' '), width);
}

AmountWords brkwrd(const QString& text, int width)
{
    AmountWords r;
    QStringList lines;
    QString rest = text;
    if (width > 0) {
        while (rest.size() > width) {
            qsizetype blank = rest.lastIndexOf(u' ', width);
            if (blank < 0) {            // a run longer than the width: cut it at the width
                lines << rest.left(width);
                rest = rest.mid(width);
            } else {
                lines << rest.left(blank);
                rest = rest.mid(blank + 1);
            }
        }
    }
    lines << rest;
    if (lines.size() > 0) r.w1 = lines[0];
    if (lines.size() > 1) r.w2 = lines[1];
    if (lines.size() > 2) r.w3 = lines[2];
    return r;
}

Decimal getRatio(const Decimal& whole, const Decimal& part)
{
    if (whole.isZero()) return Decimal();
    return (part * Decimal(100) / whole).rounded(2);
}

Decimal getAmtP(const Decimal& amount, const Decimal& percent)
{
    return amount * percent / Decimal(100);
}

QString procname(int processType)
{
    QStringList names = ctx().proclist.split(u',');
    if (processType < 1 || processType > names.size()) return QStringLiteral("NOT FOUND");
    return names[processType - 1];
}

QStringList ExpString(const QString& list)
{
    QStringList items;
    if (trimBlanks(list).isEmpty()) return items;
    for (const QString& item : list.split(u','))
        items << trimBlanks(item);
    return items;
}

QString filenm(const QString& path)
{
    qsizetype sep = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return sep < 0 ? path : path.mid(sep + 1);
}

QString verParse(const QString& version)
{
    QStringList parts;
    for (const QString& p : version.split(u'.')) {
        bool ok = false;
        long long n = trimBlanks(p).toLongLong(&ok);
        parts << strz(ok && n >= 0 ? Decimal(n) : Decimal(), 4);
    }
    return parts.join(u'.');
}

qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qint64 n = 0;
    for (int i = 0; i < t.size() && i < 18 && t[i] >= u'0' && t[i] <= u'9'; ++i) n = n * 10 + (t[i].unicode() - '0');
    return n;
}

qint64 valNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
        if (++digits <= 18) whole = whole * 10 + (t[i].unicode() - '0');
    // Only the first decimal decides the rounding, half away from zero.
    if (i + 1 < t.size() && t[i] == u'.' && t[i + 1] >= u'5' && t[i + 1] <= u'9') ++whole;
    return negative ? -whole : whole;
}
