#pragma once
// Helpers for pixel tests of the drawing surface and the plot layer.

#include "plot/PlotLayer.h"
#include "plot/Surface.h"

#include <set>
#include <utility>

// The program's own frame and axes.
inline TPlotFrame ProgramFrame()
{
    TPlotFrame f;
    f.FrameLeft = 15;
    f.FrameTop = 10;
    f.FrameRight = 90;
    f.FrameBottom = 85;
    f.XAxis = TAxis{false, 0.0, 0.8, 0.2, QStringLiteral("CIE X")};
    f.YAxis = TAxis{false, 0.0, 0.9, 0.3, QStringLiteral("CIE Y")};
    return f;
}

// A white bitmap of the given size.
inline void ClearWhite(TBitmap& bmp)
{
    TCanvas& c = bmp.Canvas();
    c.Pen.Style = TPenStyle::Clear;
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = clWhite;
    c.Rectangle(0, 0, bmp.Width() + 1, bmp.Height() + 1);
    c.Pen.Style = TPenStyle::Solid;
}

// Every pixel that is not white.
inline std::set<std::pair<int, int>> Painted(TBitmap& bmp)
{
    std::set<std::pair<int, int>> out;
    const QImage& img = bmp.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                out.insert({x, y});
    return out;
}

inline std::set<std::pair<int, int>> Box(int l, int t, int r, int b) // inclusive
{
    std::set<std::pair<int, int>> out;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            out.insert({x, y});
    return out;
}
