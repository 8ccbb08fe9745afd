#pragma once
// Conversions between numbers and texts of their digits in base 2 and base 16, and between
// numbers and the bit texts of the IEEE 754 single (32 bits) and double (64 bits) layouts.
// These work on digit characters, not machine words; they are a technical tool and never
// carry amounts. Readers count every character that is no digit as a 0 digit.
#include <QString>

// Digits of a whole number of 0 or more in a base from 2 to 16 ("a" to "f" above 9).
QString dec2basx(quint64 ntempnum, int nnewbase);
// Whole number of a binary text.
quint64 bin2dec(const QString& pbinnum);
// Fraction of the binary digits after the point: "01" gives 0.25.
double bin2dec2(const QString& pbinnum);
// Number of a hexadecimal text (either case); a text shorter than four characters is filled
// with "0" on the left first.
quint64 hex2dec(const QString& hexnum);
// Binary digits after the point of a fraction from 0 up to 1: at most 23 digits for word size
// 8, 52 otherwise.
QString dec2bin(double ndecimal, int nwordsize = 16);
// Bit text of a number: 32 characters for word size 8, else 64. 0 gives all zero digits.
QString float2bin(double nvalue, int nwordsize = 16);
// Number of a bit text; without a word size a text of 32 characters is single, else double.
double bin2float(const QString& cbinnum, int nwordsize = 0);
QString bin2hex(const QString& cbinstring);
QString hex2bin(const QString& chexstring);
// Two random hexadecimal digits, from 10 to 63.
QString RandGenHex4();
