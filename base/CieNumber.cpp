#include "base/CieNumber.h"

#include "base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Adds one to the last digit of a string of decimal digits; "99" -> "100".
std::string IncrementDigits(std::string digits)
{
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[std::size_t(i)] == '9')
        digits[std::size_t(i--)] = '0';
    if (i < 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[std::size_t(i)];
    return digits;
}

// The first `keep` significant digits of the exact value, rounded half away
// from zero. `mantissa` holds the exact significant digits, the first being
// the 10^exponent place.
std::string RoundToDigits(const std::string& mantissa, int keep)
{
    if (keep <= 0)
        return (keep == 0 && mantissa[0] >= '5') ? "1" : "0";
    std::string kept = mantissa.substr(0, std::size_t(keep));
    if (std::size_t(keep) < mantissa.size() && mantissa[std::size_t(keep)] >= '5')
        kept = IncrementDigits(kept);
    return kept;
}

} // namespace

QString CieNumberText(float value)
{
    const double v = value;
    if (!std::isfinite(v))
        return QString::number(v);
    const double a = std::fabs(v);

    // Exact digits: a float above 2^-12 has no more than 40 decimals, and
    // anything smaller shows as zero whatever its later digits are.
    // std::to_chars, unlike printf, writes '.' whatever the C library's locale.
    char buf[128];
    const std::string text(buf, std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 70).ptr);
    const std::size_t ePos = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, ePos - 2);
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    QString out;
    const int decimals = std::min(1 - exponent, 3);
    std::string digits; // the rounded value times 10^decimals
    if (decimals >= 0)
        digits = RoundToDigits(mantissa, exponent + decimals + 1);
    const bool fixed = decimals >= 0 && digits.size() <= std::size_t(decimals) + 2;
    if (fixed) {
        if (digits.size() <= std::size_t(decimals))
            digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
        std::string s = digits.substr(0, digits.size() - std::size_t(decimals)) + '.'
            + digits.substr(digits.size() - std::size_t(decimals));
        s.append(std::size_t(3 - decimals), '0');
        out = QString::fromLatin1(s.c_str());
        const bool zero = digits.find_first_not_of('0') == std::string::npos;
        if (v < 0 && !zero)
            out.prepend(QLatin1Char('-'));
        return out;
    }

    std::string two = RoundToDigits(mantissa, 2);
    int e = exponent;
    if (two.size() > 2) { // 9.96e2 -> 1.0e3
        two = "10";
        ++e;
    }
    const std::string exponentDigits = std::to_string(std::abs(e));
    const std::string tail
        = std::string("e") + (e < 0 ? '-' : '+') + std::string(exponentDigits.size() < 2 ? 1 : 0, '0') + exponentDigits;
    out = QString::fromLatin1((std::string(1, two[0]) + '.' + two[1] + tail).c_str());
    if (v < 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

// Leading blanks are skipped, as a field that is typed over may start with
// some; a trailing one is refused, since --point's "0.3,0.3 " cannot hold it.
TDecimal Read(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return ParseDecimal(QStringView(text).sliced(i));
}

} // namespace

std::optional<float> ReadCieNumber(const QString& text)
{
    const TDecimal read = Read(text);
    if (!read)
        return std::nullopt;
    return float(read.Value);
}

QString CieNumberRefusal(const QString& text)
{
    switch (Read(text).Fault) {
    case TDecimalFault::None: return {};
    case TDecimalFault::TooLarge: return QStringLiteral("Enter a number between -3.4e38 and 3.4e38");
    case TDecimalFault::NotANumber: break;
    }
    return QStringLiteral("Enter a number between 0 and 1");
}

bool IsCieNumber(double value)
{
    return IsFloatMagnitude(value);
}
