#pragma once
// Set-up and pixel helpers for tests and benchmarks of the whole plot.

#include "app/DrawingState.h"
#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "options/plotoptions.h"
#include "plot/MyPlot.h"
#include "plot/Surface.h"
#include "points/ciedata.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

// The state right after start-up: table loaded, start drawing state, option
// defaults, empty point list, NTSC.
inline void UseStartState(const QString& cmfPath)
{
    ResetPlotLayer();
    LoadCmfFrom(cmfPath);
    SetStartState();
    SetDefault();
    ResetCieData();
}

inline TColor PixelAt(TBitmap& bmp, int x, int y)
{
    const std::uint8_t* p = bmp.Image().constScanLine(y) + 3 * x;
    return RGBColor(p[2], p[1], p[0]);
}

// The display colour that the plain formulas give the chromaticity of pixel (c, row).
inline TColor ChromaticityColor(int c, int row)
{
    const float x = float(PixelToWorldX(c));
    const float y = float(PixelToWorldY(row));
    float R, G, B;
    XYZtoRGB(x, y, float(1.0 - x - y), R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    return RGBColor(r, g, b);
}

inline void CopyPixels(TBitmap& from, TBitmap& to)
{
    from.Image();
    if (to.Width() != from.Width() || to.Height() != from.Height())
        to.SetSize(from.Width(), from.Height());
    for (int y = 0; y < from.Height(); ++y)
        std::memcpy(to.ScanLine(y), from.ConstScanLine(y), 3 * std::size_t(from.Width()));
}

// The first pixel where the two differ, if any.
inline std::optional<std::pair<int, int>> FirstDifference(TBitmap& a, TBitmap& b)
{
    a.Image();
    b.Image();
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ConstScanLine(y), b.ConstScanLine(y), 3 * std::size_t(a.Width())) != 0)
            for (int x = 0; x < a.Width(); ++x)
                if (PixelAt(a, x, y) != PixelAt(b, x, y))
                    return std::make_pair(x, y);
    return std::nullopt;
}
