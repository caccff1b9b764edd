/*
 * Checks the grammar by hand first: it tracks the sign, the digits, one decimal mark and an
 * optional exponent, and refuses anything left over. Only then does it hand the text without its
 * sign to std::from_chars. An out-of-range result is split by Magnitude into too large or zero,
 * and IsFloatMagnitude refuses values that would overflow a float. The QStringView overload
 * narrows to ASCII and calls the same parser.
 */
#include "base/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal exponent of the leading digit plus the written exponent, saturated;
// only its sign matters, to tell an overflow from an underflow.
long Magnitude(std::string_view mantissa, std::string_view exponent)
{
    long pos = 0;
    const std::size_t point = mantissa.find('.');
    const std::size_t intDigits = point == std::string_view::npos ? mantissa.size() : point;
    bool found = false;
    for (std::size_t i = 0; i < mantissa.size() && !found; ++i) {
        if (!IsDigit(mantissa[i]) || mantissa[i] == '0')
            continue;
        found = true;
        // In "12.5" the '1' at i = 0 with intDigits 2 gives pos 1; in "0.05" the '5' at i = 3 with
        // intDigits 1 gives -(3 - 1) = -2, the exponent of 5e-2.
        pos = i < intDigits ? long(intDigits - 1 - i) : -long(i - intDigits);
    }
    long e = 0;
    bool negative = false;
    for (char c : exponent) {
        if (c == '-')
            negative = true;
        else if (IsDigit(c))
            e = std::min(e * 10 + (c - '0'), 1'000'000L);
    }
    return pos + (negative ? -e : e);
}

TDecimal Refused(TDecimalFault fault)
{
    return TDecimal{0.0, fault};
}

} // namespace

bool IsFloatMagnitude(double value)
{
    // Halfway between FLT_MAX and 2^128: from here on a float rounds to infinity.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    return std::isfinite(value) && std::fabs(value) < limit;
}

TDecimal ParseDecimal(std::string_view f, TDecimalMark mark)
{
    const auto isPoint = [mark](char c) { return c == '.' || (c == ',' && mark == TDecimalMark::PointOrComma); };
    std::size_t i = 0;
    bool negative = false;
    if (i < f.size() && (f[i] == '+' || f[i] == '-'))
        negative = f[i++] == '-';
    const std::size_t start = i;
    std::size_t pointAt = std::string_view::npos;
    int digits = 0;
    for (; i < f.size(); ++i) {
        if (IsDigit(f[i]))
            ++digits;
        else if (isPoint(f[i]) && pointAt == std::string_view::npos)
            pointAt = i;
        else
            break;
    }
    if (digits == 0)
        return Refused(TDecimalFault::NotANumber);
    const std::size_t mantissaEnd = i;
    if (i < f.size() && (f[i] == 'e' || f[i] == 'E')) {
        ++i;
        if (i < f.size() && (f[i] == '+' || f[i] == '-'))
            ++i;
        const std::size_t expDigits = i;
        while (i < f.size() && IsDigit(f[i]))
            ++i;
        if (i == expDigits)
            return Refused(TDecimalFault::NotANumber);
    }
    if (i != f.size())
        return Refused(TDecimalFault::NotANumber);

    // from_chars takes '.' alone and no '+': the checked text without its sign.
    std::string number(f.substr(start));
    if (pointAt != std::string_view::npos)
        number[pointAt - start] = '.';
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // "0.00001e400" gives -5 + 400 = 395 > 0, too large; "1000e-330" gives 3 - 330 = -327 and
        // falls to zero.
        if (Magnitude(std::string_view(number).substr(0, mantissaEnd - start), f.substr(mantissaEnd)) > 0)
            return Refused(TDecimalFault::TooLarge);
        v = 0.0; // below the smallest double: zero at any precision we keep
    } else if (ec != std::errc() || ptr != number.data() + number.size()) {
        return Refused(TDecimalFault::NotANumber);
    }
    if (!IsFloatMagnitude(v))
        return Refused(TDecimalFault::TooLarge);
    // The sign is applied after from_chars, so "-0" and "-1e-400" stay negative zero.
    return TDecimal{negative ? -v : v, TDecimalFault::None};
}

TDecimal ParseDecimal(QStringView text, TDecimalMark mark)
{
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        // Refusing first means char(c.unicode()) below only ever narrows ASCII.
        if (c.unicode() >= 128)
            return Refused(TDecimalFault::NotANumber);
        ascii += char(c.unicode());
    }
    return ParseDecimal(std::string_view(ascii), mark);
}
