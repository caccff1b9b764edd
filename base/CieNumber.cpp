#include "base/CieNumber.h"

#include "base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString CieNumberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // std::to_chars, unlike printf, writes '.' whatever the C library's locale.
    char buf[64];
    if (std::fabs(value) >= 1e6) {
        // Far from any chromaticity: the shortest text that reads back as the
        // same float, so that no digits are lost where they cannot be shown.
        const auto end = std::to_chars(buf, buf + sizeof buf, float(value)).ptr;
        return QString::fromLatin1(buf, end - buf);
    }
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6).ptr);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    if (s == "-0")
        s = "0";
    return QString::fromLatin1(s.c_str());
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

std::optional<double> ReadCieDouble(const QString& text)
{
    const TDecimal read = Read(text);
    if (!read)
        return std::nullopt;
    return read.Value;
}

QString CieNumberRefusal(const QString& text)
{
    switch (Read(text).Fault) {
    case TDecimalFault::None: return {};
    case TDecimalFault::TooLarge:
    case TDecimalFault::NotANumber: break;
    }
    // The range that is really taken: a point may lie off the diagram.
    return QStringLiteral("Enter a number from -3.4e38 to 3.4e38, such as 0.3127");
}

bool IsCieNumber(double value)
{
    return IsFloatMagnitude(value);
}
