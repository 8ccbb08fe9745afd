#include "numbase.h"
#include <QRandomGenerator>
#include <cmath>

namespace {

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return 0;
}

// Value of a binary text as a double, so that wide bit fields do not overflow.
double binWhole(const QString& s)
{
    QString t = s.trimmed();
    double v = 0;
    for (qsizetype k = 0; k < t.size(); ++k)
        if (t[t.size() - 1 - k] == u'1') v += std::ldexp(1.0, int(k));
    return v;
}

// Binary digits of a whole number held in a double.
QString wholeBinary(double w)
{
    QString digits;
    do {
        double half = std::floor(w / 2);
        digits.prepend(w - 2 * half >= 1 ? u'1' : u'0');
        w = half;
    } while (w >= 1);
    return digits;
}

} // namespace

QString dec2basx(quint64 ntempnum, int nnewbase)
{
    if (nnewbase < 2 || nnewbase > 16) return {};
    QString digits;
    do {
        int d = int(ntempnum % quint64(nnewbase));
        digits.prepend(QChar(d < 10 ? u'0' + d : u'a' + d - 10));
        ntempnum /= quint64(nnewbase);
    } while (ntempnum > 0);
    return digits;
}

quint64 bin2dec(const QString& pbinnum)
{
    QString t = pbinnum.trimmed();
    quint64 v = 0;
    for (qsizetype k = 0; k < t.size() && k < 64; ++k)
        if (t[t.size() - 1 - k] == u'1') v |= quint64(1) << k;
    return v;
}

double bin2dec2(const QString& pbinnum)
{
    QString t = pbinnum.trimmed();
    double v = 0;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == u'1') v += std::ldexp(1.0, -int(i + 1));
    return v;
}

quint64 hex2dec(const QString& hexnum)
{
    QString t = hexnum;
    if (hexnum.trimmed().size() < 4) t = t.rightJustified(4, u'0');
    quint64 v = 0;
    for (QChar c : t) v = v * 16 + quint64(hexValue(c));
    return v;
}

QString dec2bin(double ndecimal, int nwordsize)
{
    const int limit = nwordsize == 8 ? 22 : 51;
    QString digits;
    double v = ndecimal;
    for (int counter = 0; v != 0 && counter <= limit; ++counter) {
        v *= 2;
        if (v >= 1) {
            digits += u'1';
            v -= std::floor(v);
        } else {
            digits += u'0';
        }
    }
    return digits;
}

QString float2bin(double nvalue, int nwordsize)
{
    const bool single = nwordsize == 8;
    const int width = single ? 32 : 64;
    const int expBits = single ? 8 : 11;
    const int bias = single ? 127 : 1023;
    // Zero has no exponent in the search below; it is the all-zero pattern.
    if (nvalue == 0 || !std::isfinite(nvalue)) return QString(width, u'0');

    QString sign = nvalue > 0 ? QStringLiteral("0") : QStringLiteral("1");
    double v = std::fabs(nvalue);
    double w = std::floor(v);
    double f = v - w;

    QString frac;
    if (w > 1) frac = (wholeBinary(w) + dec2bin(f, nwordsize)).mid(1);
    else frac = dec2bin(f, nwordsize);

    int e = 0;
    for (int k = 0; k <= 1100; ++k) {
        int cand[2] = {k, -k};
        bool found = false;
        for (int c : cand) {
            double q = std::ldexp(v, -c);
            if (q >= 1 && q < 2) { e = c; found = true; break; }
        }
        if (found) break;
    }
    if (w < 1) frac = frac.mid(-e);

    int field = qMax(e + bias, 0);
    QString expField = dec2basx(quint64(field), 2).rightJustified(expBits, u'0');
    QString bits = sign + expField + frac;
    return bits.size() >= width ? bits.left(width) : bits.leftJustified(width, u'0');
}

double bin2float(const QString& cbinnum, int nwordsize)
{
    bool single = nwordsize == 0 ? cbinnum.size() == 32 : nwordsize == 8;
    const int expBits = single ? 8 : 11;
    const int bias = single ? 127 : 1023;
    double sign = cbinnum.startsWith(u'1') ? -1 : 1;
    QString field = cbinnum.mid(1, expBits);
    QString frac = cbinnum.mid(1 + expBits);
    int e = int(binWhole(field)) - bias;
    double value;
    if (e < 0) {
        value = bin2dec2(QString(-e - 1, u'0') + u'1' + frac);
    } else {
        // A whole part wider than the stored fraction bits continues with zero bits.
        if (frac.size() < e) frac = frac.leftJustified(e, u'0');
        value = binWhole(u'1' + frac.left(e)) + bin2dec2(frac.mid(e));
    }
    return value * sign;
}

QString bin2hex(const QString& cbinstring)
{
    QString out;
    for (qsizetype i = 0; i < cbinstring.size(); i += 4)
        out += dec2basx(bin2dec(cbinstring.mid(i, 4)), 16);
    return out;
}

QString hex2bin(const QString& chexstring)
{
    QString out;
    for (QChar c : chexstring)
        out += dec2basx(quint64(hexValue(c)), 2).rightJustified(4, u'0');
    return out;
}

QString RandGenHex4()
{
    QString t;
    do {
        t = dec2basx(QRandomGenerator::global()->bounded(100u), 16);
    } while (t.size() != 2);
    return t;
}
