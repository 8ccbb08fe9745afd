#pragma once
// Fixed-point amount, quantity and rate: a 128-bit count of 10^-8 units.
// Converted exactly from the server's DECIMAL text; rounding is half away from zero.
#include <QString>
#include <QMetaType>
#include <compare>
#include <optional>

class Decimal {
public:
    static constexpr int kScale = 8;
    using Raw = __int128;

    constexpr Decimal() = default;
    Decimal(int v) : m_raw(Raw(v) * unit()) {}
    Decimal(long v) : m_raw(Raw(v) * unit()) {}
    Decimal(long long v) : m_raw(Raw(v) * unit()) {}

    static constexpr Decimal fromRaw(Raw r) { Decimal d; d.m_raw = r; return d; }
    // A result outside the type (beyond about 1.7e30) is this one value instead of a wrapped
    // number: it stays so through later arithmetic and prints as "Overflow", which no
    // statement or cell takes as a number.
    static constexpr Raw kOverflowRaw = -(Raw(1) << 126) * 2;
    static constexpr Decimal overflow() { return fromRaw(kOverflowRaw); }
    bool isOverflow() const { return m_raw == kOverflowRaw; }
    // Parses "-123.456", "1e3" is not accepted; blanks around are ignored. Digits past the
    // eighth decimal are rounded half away from zero.
    static std::optional<Decimal> parse(QStringView text);
    // Lenient form: empty or bad text gives 0.
    static Decimal fromString(QStringView text) { return parse(text).value_or(Decimal()); }
    // Only for values that already are doubles (local REAL columns); rounds to 8 decimals.
    static Decimal fromDouble(double v);

    Raw raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }
    bool isPositive() const { return m_raw > 0; }

    Decimal rounded(int decimals) const;           // half away from zero
    // The nearest multiple of a whole `multiple` (1000: thousands), halves away from zero, so up
    // for the positive amounts it serves; a multiple below 1 is taken as 1.
    Decimal roundedToMultiple(long long multiple) const;
    Decimal truncated(int decimals) const;         // toward zero
    // Text with exactly `decimals` decimals (rounded), '-' for negatives, no grouping.
    QString toString(int decimals) const;
    // The same text added to the end of `out`, without a text of its own.
    void appendTo(QString& out, int decimals) const;
    // Shortest exact text: no trailing zeros, no decimal point for whole numbers.
    QString toString() const;
    double toDouble() const;
    long long toLongLong() const;                  // truncates toward zero
    // Number of digits left of the decimal point (0 for |x| < 1).
    int integerDigits() const;

    Decimal operator-() const { return isOverflow() ? *this : fromRaw(-m_raw); }
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator*(Decimal o) const;            // exact to 8 decimals, rounded
    Decimal operator/(Decimal o) const;            // to 8 decimals, rounded; x/0 gives 0
    // The quotient rounded once, straight to `decimals`: 146182.5 / 36500 to 2 decimals gives
    // 4.01, where the 8-decimal quotient (4.00499973 after dividing in two steps, say) would
    // have been rounded before. x/0 gives 0.
    Decimal dividedBy(Decimal o, int decimals) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }
    auto operator<=>(const Decimal&) const = default;
    bool operator==(const Decimal&) const = default;
    Decimal abs() const { return m_raw < 0 && !isOverflow() ? -*this : *this; }

    static constexpr Raw unit() { return Raw(100000000); }

private:
    Raw m_raw = 0;
};

// ROUND(num / den, decimals), exact; 0 when den is 0.
Decimal ratioRounded(const Decimal& num, const Decimal& den, int decimals);

// A fraction of two whole numbers kept exactly, so that a sum of rounded parts can be rounded
// once from the exact parts: three lines of 0.335 show 0.34 each and add up to 1.01.
class ExactRatio {
public:
    using Raw = Decimal::Raw;
    ExactRatio() = default;
    ExactRatio(Raw numerator, Raw denominator) : m_num(numerator), m_den(denominator ? denominator : 1) {}
    // days x rate x amount / (days in year x 100): the interest of an amount for some days at a
    // rate in per cent a year. The denominator is fixed by the days in the year.
    static ExactRatio interest(int days, const Decimal& ratePercent, const Decimal& amount, int daysInYear);

    Raw numerator() const { return m_num; }
    Raw denominator() const { return m_den; }
    bool isOverflow() const { return m_over; }
    // Half away from zero; Decimal::overflow() past the type's range.
    Decimal rounded(int decimals) const;
    ExactRatio operator-() const { ExactRatio r = *this; r.m_num = -r.m_num; return r; }
    ExactRatio& operator+=(const ExactRatio& o);
    ExactRatio operator+(const ExactRatio& o) const { ExactRatio r = *this; return r += o; }

private:
    Raw m_num = 0;
    Raw m_den = 1;
    bool m_over = false;
};

Q_DECLARE_METATYPE(Decimal)
