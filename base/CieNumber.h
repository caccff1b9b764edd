#pragma once
// How the point editor shows and reads a chromaticity. Both use '.' as the
// decimal point whatever the locale, so a value typed here reads the same on
// every machine.

#include <QString>

#include <optional>

// Two significant digits and at most three decimals, ties away from zero,
// written with three decimals: 0.3127 -> "0.310", 0.0456 -> "0.046". Values
// that round to 100 or more are no chromaticities; they are written with two
// significant digits in exponent form ("1.2e+02") so the text stays short.
QString CieNumberText(float value);

// The text after its leading blanks, read as ParseDecimal reads a number
// (base/Decimal.h) with '.' as the decimal point: "." or "e5" is no number,
// as in a spectrum file. A value too large for a 32-bit float is refused like
// an invalid text; one too small rounds to zero.
std::optional<float> ReadCieNumber(const QString& text);

// Why ReadCieNumber refuses a text, in words for the user: a text that is no
// number asks for a chromaticity, one too large for a 32-bit float names the
// range. Empty when the text is read.
QString CieNumberRefusal(const QString& text);

// Whether a value is one that ReadCieNumber can give: finite and short of the
// point where a 32-bit float rounds to infinity. Files that hold coordinates
// take no others.
bool IsCieNumber(double value);
