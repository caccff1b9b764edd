#pragma once
// The gamut fill exactly as its rules read, one pixel at a time through the
// plain formulas: the yardstick for the fast fill in tests and benchmarks.

#include "cie/ColorStd.h"
#include "plot/PlotLayer.h"
#include "plot/Surface.h"
#include "scene/Scene.h"

#include <cstdint>
#include <optional>

inline void ReferenceDrawGamut(const TScene& scene, TBitmap& bitmap)
{
    const int w = scene.Width;
    const int h = scene.Height;
    const TViewport view = SceneViewport(scene);
    const TPlotOptions& options = scene.Options;
    for (int row = 0; row < h; ++row) {
        std::uint8_t* line = bitmap.ScanLine(row);
        const auto isLocus = [&](int c) {
            const std::uint8_t* p = line + 3 * c;
            return p[0] == 10 && p[1] == 10 && p[2] == 10;
        };
        const auto colour = [&](int c, bool gamutTest) {
            // The chromaticity of the pixel in the scene's plane; none: left as it is.
            const std::optional<TChromaticity> at
                = scene.Plane.ToChromaticity({PixelToWorldX(view, c), PixelToWorldY(view, row)});
            if (!at)
                return;
            const float x = float(at->X), y = float(at->Y);
            const float z = float(1.0 - x - y);
            float R, G, B;
            XYZtoRGB(scene.Standard, x, y, z, R, G, B);
            if (gamutTest && !InsideGamut(R, G, B))
                return;
            std::uint8_t r, g, b;
            ScreenRGB(R, G, B, r, g, b);
            std::uint8_t* p = line + 3 * c;
            p[0] = b;
            p[1] = g;
            p[2] = r;
        };
        int left = 0;
        while (left < w && !isLocus(left))
            ++left;
        int right = w - 1;
        while (right > 0 && !isLocus(right))
            --right;
        if (options.FullColor || options.GamutOnly)
            for (int c = left; c <= right; ++c)
                colour(c, options.GamutOnly);
        if (!options.FullColor) {
            int c = left;
            while (c < right && isLocus(c))
                colour(c++, false);
            c = right;
            while (c > left && isLocus(c))
                colour(c--, false);
        }
    }
}
