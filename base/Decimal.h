#pragma once
// The one grammar for a decimal number that a person types or a file holds:
// the point editor, the custom gamut, --point and --primaries, and the rows
// of every spectrum reader. Locale-free: the C library's locale never decides
// what a text means.
//
//   [+|-] (digits [. digits] | . digits) [(e|E) [+|-] digits]
//
// so "5", "-5", ".5", "5." and "1.5e-3" read; ".", "", "nan", "inf",
// "0x1A", "1,5" (without the comma mark) and "1e" do not. Blanks are the
// caller's: a field is trimmed before it is read. A value that would round to
// infinity as a 32-bit float (rows and coordinates are stored as floats) is
// too large; one too small for a double reads as zero.

#include <QString>
#include <QStringView>

#include <string_view>

enum class TDecimalMark {
    Point, // '.' alone
    PointOrComma, // ',' as well, where a file's separator leaves the comma free (380;1,5)
};

enum class TDecimalFault { None, NotANumber, TooLarge };

struct TDecimal {
    double Value = 0.0;
    TDecimalFault Fault = TDecimalFault::None;
    explicit operator bool() const { return Fault == TDecimalFault::None; }
};

TDecimal ParseDecimal(std::string_view text, TDecimalMark mark = TDecimalMark::Point);
// The same for text of any script: a character beyond ASCII makes it no number.
TDecimal ParseDecimal(QStringView text, TDecimalMark mark = TDecimalMark::Point);

// Finite and short of the point where a 32-bit float rounds to infinity: the
// values ParseDecimal gives.
bool IsFloatMagnitude(double value);
