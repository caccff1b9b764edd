/*
 * Turns colorimetric values into fixed-decimal text; ValueTexts formats each field of one
 * chromaticity through FixedText, so any undefined value becomes an empty text.
 */
#include "cie/ColorimetryText.h"

#include <charconv>
#include <cmath>

QString FixedText(std::optional<double> value, int decimals, const QString& decimalSeparator)
{
    if (!value || !std::isfinite(*value))
        return {};
    char buf[64];
    // to_chars writes '.' whatever the locale and never groups digits; a result too long for the
    // buffer gives an error and an empty text.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return {};
    QString text = QString::fromLatin1(buf, end - buf);
    // Drops the sign when every digit is zero: "-0.0000" has 7 characters and 5 zeros, which is 7
    // - 2, so it becomes "0.0000".
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - (decimals > 0 ? 2 : 1))
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), decimalSeparator);
}

TValueTexts ValueTexts(const TChromaticityValues& v, const QString& separator)
{
    TValueTexts t;
    t.X = FixedText(v.X, 4, separator);
    t.Y = FixedText(v.Y, 4, separator);
    // u' and v' stay empty where the denominator was zero.
    if (v.UvPrime) {
        t.U = FixedText(v.UvPrime->U, 4, separator);
        t.V = FixedText(v.UvPrime->V, 4, separator);
    }
    t.Cct = FixedText(v.Cct.Kelvin, 0, separator);
    t.Duv = FixedText(v.Cct.Duv, 4, separator);
    t.Dominant = FixedText(v.Dominant.Wavelength, 1, separator);
    t.Purity = FixedText(v.Dominant.Purity, 3, separator);
    return t;
}
