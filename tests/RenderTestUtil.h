#pragma once
// Set-up and pixel helpers for tests and benchmarks of the whole plot.

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "plot/PlotLayer.h"
#include "plot/Surface.h"
#include "scene/CiePoints.h"
#include "scene/Scene.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

// A scene as right after start-up, with the table loaded: start drawing
// state, option defaults, empty point list, NTSC, no size.
inline TScene StartTestScene(const QString& cmfPath)
{
    TScene scene;
    SetStartState(scene);
    SetDefault(scene.Options);
    scene.Observer = LoadCmfFrom(cmfPath);
    return scene;
}

inline TColor PixelAt(TBitmap& bmp, int x, int y)
{
    const std::uint8_t* p = bmp.Image().constScanLine(y) + 3 * x;
    return RGBColor(p[2], p[1], p[0]);
}

// The display colour that the plain formulas give the chromaticity of pixel (c, row).
inline TColor ChromaticityColor(const TScene& scene, int c, int row)
{
    const TViewport view = SceneViewport(scene);
    const float x = float(PixelToWorldX(view, c));
    const float y = float(PixelToWorldY(view, row));
    float R, G, B;
    XYZtoRGB(scene.Standard, x, y, float(1.0 - x - y), R, G, B);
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
