#pragma once
// How the point editor shows and reads a chromaticity. Both use '.' as the
// decimal point whatever the locale, so a value typed here reads the same on
// every machine.

#include <QString>

#include <optional>

// Up to six decimals, as lumicor-cli prints chromaticities, without trailing
// zeros: 0.3127f -> "0.3127", 0.68f -> "0.68", 1.0f -> "1". From 1e6 on, the
// shortest text that reads back as the same float ("1.5e+30").
QString CieNumberText(double value);

// The text after its leading blanks, read as ParseDecimal reads a number
// (base/Decimal.h) with '.' as the decimal point: "." or "e5" is no number,
// as in a spectrum file. A value too large for a 32-bit float is refused like
// an invalid text; one too small rounds to zero.
std::optional<float> ReadCieNumber(const QString& text);
// The same number before it is rounded to a float: a u' or v' typed, from
// which x and y are worked out.
std::optional<double> ReadCieDouble(const QString& text);

// Why ReadCieNumber refuses a text, in words for the user, naming the range
// that is taken. Empty when the text is read.
QString CieNumberRefusal(const QString& text);

// Whether a value is one that ReadCieNumber can give: finite and short of the
// point where a 32-bit float rounds to infinity. Files that hold coordinates
// take no others.
bool IsCieNumber(double value);
