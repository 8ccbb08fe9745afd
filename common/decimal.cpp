#include "decimal.h"
#include <cmath>
#include <QLocale>

namespace {
using Raw = Decimal::Raw;

Raw pow10(int n)
{
    Raw r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

constexpr unsigned long long kPow10[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull};

// Divides rounding half away from zero.
Raw divRound(Raw num, Raw den)
{
    if (den == 0) return 0;
    // Most amounts fit in 64 bits, where division is far cheaper.
    constexpr Raw kSmall = Raw(1) << 62;
    if (num > -kSmall && num < kSmall && den > -kSmall && den < kSmall) {
        const long long n = static_cast<long long>(num), d = static_cast<long long>(den);
        const unsigned long long a = static_cast<unsigned long long>(n < 0 ? -n : n), b = static_cast<unsigned long long>(d < 0 ? -d : d);
        unsigned long long q = a / b;
        if ((a % b) * 2 >= b) ++q;
        return (n < 0) != (d < 0) ? -Raw(q) : Raw(q);
    }
    bool neg = (num < 0) != (den < 0);
    Raw a = num < 0 ? -num : num;
    Raw b = den < 0 ? -den : den;
    Raw q = a / b;
    Raw rem = a % b;
    if (rem * 2 >= b) ++q;
    return neg ? -q : q;
}
} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    QStringView s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    bool neg = false;
    qsizetype i = 0;
    if (s[0] == u'-' || s[0] == u'+') { neg = s[0] == u'-'; ++i; }
    Raw whole = 0, frac = 0;
    int fracDigits = 0;
    bool any = false, point = false, roundUp = false, past = false;
    for (; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == u'.') {
            if (point) return std::nullopt;
            point = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
        int d = c.unicode() - '0';
        any = true;
        if (!point) {
            whole = whole * 10 + d;
            if (whole > pow10(29)) return std::nullopt;
        } else if (fracDigits < kScale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (!past) {
            roundUp = d >= 5;
            past = true;
        }
    }
    if (!any) return std::nullopt;
    Raw raw = whole * unit() + frac * pow10(kScale - fracDigits) + (roundUp ? 1 : 0);
    return fromRaw(neg ? -raw : raw);
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v)) return Decimal();
    // Whole numbers (0 above all, half of every debit-credit pair of columns) are exact.
    if (std::fabs(v) < 9.0e15 && v == std::trunc(v)) return Decimal(static_cast<long long>(v));
    // So are amounts of two decimals (most of the rest): below 1e12 a double that is the nearest
    // to a number of cents has that number as its shortest text too.
    if (std::fabs(v) < 1.0e12) {
        const double cents = std::round(v * 100.0);
        if (cents / 100.0 == v) return fromRaw(Raw(static_cast<long long>(cents)) * (unit() / 100));
    }
    // Through the shortest round-trip text, so 2.675 stays 2.675 and is not 2.67499999...
    // The shortest text that reads back as the same double, so 2.675 stays 2.675.
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (t.contains(u'e')) t = QString::number(v, 'f', kScale);
    return fromString(t);
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= kScale || isOverflow()) return *this;
    if (decimals < 0) decimals = 0;
    const Raw step = Raw(kPow10[kScale - decimals]);
    return fromRaw(divRound(m_raw, step) * step);
}

Decimal Decimal::roundedToMultiple(long long multiple) const
{
    if (isOverflow()) return *this;
    const Raw step = Raw(multiple < 1 ? 1 : multiple) * unit();
    return fromRaw(divRound(m_raw, step) * step);
}

Decimal Decimal::truncated(int decimals) const
{
    if (decimals >= kScale || isOverflow()) return *this;
    if (decimals < 0) decimals = 0;
    Raw step = pow10(kScale - decimals);
    return fromRaw((m_raw / step) * step);
}

QString Decimal::toString(int decimals) const
{
    QString out;
    appendTo(out, decimals);
    return out;
}

void Decimal::appendTo(QString& out, int decimals) const
{
    if (isOverflow()) {
        out += QLatin1String("Overflow");
        return;
    }
    if (decimals < 0) decimals = 0;
    if (decimals > kScale) decimals = kScale;
    Raw r = rounded(decimals).m_raw;
    const bool neg = r < 0;
    if (neg) r = -r;
    // Written from the right into a buffer: at most 31 whole digits, the point, 8 decimals and
    // the sign.
    char16_t buf[48];
    char16_t* const end = buf + 48;
    char16_t* p = end;
    // Most values fit in 64 bits, where the split into whole and decimals is far cheaper.
    unsigned __int128 whole;
    unsigned long long frac;
    if (r <= Raw(~0ull)) {
        const unsigned long long u = static_cast<unsigned long long>(r);
        whole = u / kPow10[kScale];
        frac = u % kPow10[kScale];
    } else {
        whole = static_cast<unsigned __int128>(r / unit());
        frac = static_cast<unsigned long long>(r % unit());
    }
    if (decimals > 0) {
        unsigned long long f = frac / kPow10[kScale - decimals];
        for (int k = 0; k < decimals; ++k, f /= 10) *--p = char16_t(u'0' + f % 10);
        *--p = u'.';
    }
    if (whole == 0) *--p = u'0';
    for (; whole > 0xFFFFFFFFFFFFFFFFull; whole /= 10) *--p = char16_t(u'0' + int(whole % 10));
    for (unsigned long long w = static_cast<unsigned long long>(whole); w > 0; w /= 10) *--p = char16_t(u'0' + w % 10);
    if (neg) *--p = u'-';
    out.append(reinterpret_cast<const QChar*>(p), end - p);
}

QString Decimal::toString() const
{
    QString s = toString(kScale);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

double Decimal::toDouble() const
{
    if (isOverflow()) return std::nan("");
    // Below 2^53 the count and the unit are exact doubles, and their quotient is rounded once,
    // to the double nearest the exact value: what reading the text gives, without the text.
    constexpr Raw exact = Raw(1) << 53;
    if (m_raw > -exact && m_raw < exact) return double(static_cast<long long>(m_raw)) / double(unit());
    return toString().toDouble();
}

long long Decimal::toLongLong() const
{
    return isOverflow() ? 0 : static_cast<long long>(m_raw / unit());
}

int Decimal::integerDigits() const
{
    if (isOverflow()) return 31;
    Raw w = m_raw < 0 ? -m_raw : m_raw;
    w /= unit();
    int n = 0;
    while (w > 0) { ++n; w /= 10; }
    return n;
}

namespace {
// r, or the overflow value when a step left the type.
Decimal checked(bool overflowed, Raw r) { return overflowed || r == Decimal::kOverflowRaw ? Decimal::overflow() : Decimal::fromRaw(r); }
} // namespace

Decimal Decimal::operator+(Decimal o) const
{
    if (isOverflow() || o.isOverflow()) return overflow();
    Raw r;
    const bool over = __builtin_add_overflow(m_raw, o.m_raw, &r);
    return checked(over, r);
}

Decimal Decimal::operator-(Decimal o) const
{
    if (isOverflow() || o.isOverflow()) return overflow();
    Raw r;
    const bool over = __builtin_sub_overflow(m_raw, o.m_raw, &r);
    return checked(over, r);
}

Decimal Decimal::operator*(Decimal o) const
{
    if (isOverflow() || o.isOverflow()) return overflow();
    // On the magnitudes, a = ah*U + al and b = bh*U + bl:
    // a*b/U = ah*bh*U + ah*bl + al*bh + al*bl/U, each step checked.
    const bool neg = (m_raw < 0) != (o.m_raw < 0);
    const Raw a = m_raw < 0 ? -m_raw : m_raw, b = o.m_raw < 0 ? -o.m_raw : o.m_raw;
    const Raw ah = a / unit(), al = a % unit(), bh = b / unit(), bl = b % unit();
    Raw hh, hhU, hl, lh, r;
    bool over = __builtin_mul_overflow(ah, bh, &hh);
    over = over || __builtin_mul_overflow(hh, unit(), &hhU);
    over = over || __builtin_mul_overflow(ah, bl, &hl);
    over = over || __builtin_mul_overflow(al, bh, &lh);
    over = over || __builtin_add_overflow(hhU, hl, &r);
    over = over || __builtin_add_overflow(r, lh, &r);
    over = over || __builtin_add_overflow(r, divRound(al * bl, unit()), &r);
    if (over) return overflow();
    return fromRaw(neg ? -r : r);
}

Decimal Decimal::operator/(Decimal o) const
{
    if (isOverflow() || o.isOverflow()) return overflow();
    if (o.m_raw == 0) return Decimal();
    // By a whole number (a percentage's 100, a year's days), of a numerator the scaling below
    // takes the whole 8 decimals: the quotient of the raw numerator by the whole number is the
    // same, rounded alike, and mostly in 64 bits.
    const Raw kScaledWhole = Raw(10000000000000000ll) * Raw(1000000);   // 10^22
    constexpr Raw kSmall = Raw(1) << 62;
    if (o.m_raw > -kSmall && o.m_raw < kSmall && m_raw > -kScaledWhole && m_raw < kScaledWhole) {
        const long long den = static_cast<long long>(o.m_raw), u = static_cast<long long>(unit());
        if (den % u == 0) return fromRaw(divRound(m_raw, den / u));
    }
    // Scale the numerator as far as it safely goes, then bring the quotient to 8 decimals.
    Raw num = m_raw;
    int shift = 0;
    Raw limit = pow10(29);
    while (shift < kScale && (num < 0 ? -num : num) < limit) { num *= 10; ++shift; }
    Raw q = divRound(num * 1, o.m_raw);
    // q is the quotient scaled by 10^shift; we need 10^8.
    Raw r;
    const bool over = __builtin_mul_overflow(q, pow10(kScale - shift), &r);
    return checked(over, r);
}

Decimal Decimal::dividedBy(Decimal o, int decimals) const
{
    if (isOverflow() || o.isOverflow()) return overflow();
    if (o.m_raw == 0) return Decimal();
    if (decimals >= kScale) return *this / o;
    if (decimals < 0) decimals = 0;
    // m_raw / o.m_raw is the quotient itself; scaled by 10^decimals it counts the units kept.
    Raw num;
    if (__builtin_mul_overflow(m_raw, pow10(decimals), &num)) return (*this / o).rounded(decimals);
    Raw r;
    const bool over = __builtin_mul_overflow(divRound(num, o.m_raw), pow10(kScale - decimals), &r);
    return checked(over, r);
}

Decimal ratioRounded(const Decimal& num, const Decimal& den, int decimals)
{
    if (den.isZero() || num.isOverflow() || den.isOverflow()) return Decimal();
    if (decimals < 0) decimals = 0;
    if (decimals > Decimal::kScale) decimals = Decimal::kScale;
    Raw n;
    if (__builtin_mul_overflow(num.raw(), pow10(decimals), &n)) return Decimal::overflow();
    return Decimal::fromRaw(divRound(n, den.raw()) * pow10(Decimal::kScale - decimals));
}

ExactRatio ExactRatio::interest(int days, const Decimal& ratePercent, const Decimal& amount, int daysInYear)
{
    // Both factors are counts of 10^-8 units: the denominator carries the two scales.
    const Raw den = Raw(daysInYear) * 100 * Decimal::unit() * Decimal::unit();
    Raw num;
    ExactRatio r;
    if (ratePercent.isOverflow() || amount.isOverflow() || daysInYear == 0
        || __builtin_mul_overflow(Raw(days) * ratePercent.raw(), amount.raw(), &num)) {
        r.m_over = true;
        return r;
    }
    return ExactRatio(num, den);
}

Decimal ExactRatio::rounded(int decimals) const
{
    if (m_over) return Decimal::overflow();
    if (decimals < 0) decimals = 0;
    if (decimals > Decimal::kScale) decimals = Decimal::kScale;
    Raw n, r;
    if (__builtin_mul_overflow(m_num, pow10(decimals), &n)) return Decimal::overflow();
    if (__builtin_mul_overflow(divRound(n, m_den), pow10(Decimal::kScale - decimals), &r)) return Decimal::overflow();
    return Decimal::fromRaw(r);
}

ExactRatio& ExactRatio::operator+=(const ExactRatio& o)
{
    m_over = m_over || o.m_over;
    if (m_over) return *this;
    if (o.m_num == 0) return *this;
    if (m_num == 0) {
        m_num = o.m_num;
        m_den = o.m_den;
        return *this;
    }
    if (m_den == o.m_den) {
        m_over = __builtin_add_overflow(m_num, o.m_num, &m_num);
        return *this;
    }
    Raw a = 0, b = 0, d = 1;
    m_over = __builtin_mul_overflow(m_num, o.m_den, &a) || __builtin_mul_overflow(o.m_num, m_den, &b)
        || __builtin_mul_overflow(m_den, o.m_den, &d) || __builtin_add_overflow(a, b, &m_num);
    m_den = d;
    return *this;
}
