/*
 * Packs 8-bit red, green and blue into one 32-bit TColor and converts it to and from QColor.
 * RGBColor masks each channel with 0xFF, so RGBColor(300, 0, 0) keeps 300 & 0xFF = 44 as red.
 */
#pragma once
#include <QColor>
#include <cstdint>

// Colour values are laid out $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int RedOf(TColor c)
{
    return int(c & 0xFF);
}
constexpr int GreenOf(TColor c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c)
{
    return int((c >> 16) & 0xFF);
}

inline QColor ToQColor(TColor c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
inline TColor FromQColor(const QColor& q)
{
    return RGBColor(q.red(), q.green(), q.blue());
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
