#include "spectrum/SpectrumPointText.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>

QString SpectrumLabel(const QString& fileName)
{
    return QFileInfo(fileName).completeBaseName();
}

TColor SpectrumPointColor(float x, float y, bool fullColor, bool gamutOnly)
{
    if (fullColor || gamutOnly)
        return clBlack;
    // Compared in double: the float nearest 0.35 lies below 0.35.
    if (double(x) < 0.35)
        return double(y) < 0.35 ? clBlue : clGreen;
    return double(y) > SpectrumGreenAbove ? clGreen : clRed;
}

QString FormatChromaticity(float v, const QString& decimalSeparator)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, 2);
    // Never shorter than "0.00", so the width of four needs no padding.
    QString text = ec == std::errc() ? QString::fromLatin1(buf, end - buf) : QString();
    return text.replace(QLatin1Char('.'), decimalSeparator);
}
