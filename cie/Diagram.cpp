#include "cie/Diagram.h"

#include "app/DrawingState.h"
#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "options/plotoptions.h"
#include "plot/MyPlot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The whole plot in one colour, straight into the rows: the same pixels as a
// rectangle whose pen and brush are both that colour, at a fraction of the cost.
void FillBackground(TBitmap& bitmap, int w, int h, TColor color)
{
    w = std::min(w, bitmap.Width());
    h = std::min(h, bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    const std::uint8_t b = std::uint8_t(BlueOf(color));
    const std::uint8_t g = std::uint8_t(GreenOf(color));
    const std::uint8_t r = std::uint8_t(RedOf(color));
    const std::size_t rowBytes = 3 * std::size_t(w);
    if (b == g && g == r) {
        for (int y = 0; y < h; ++y)
            std::memset(bitmap.ScanLine(y), b, rowBytes);
        return;
    }
    std::uint8_t* first = bitmap.ScanLine(0);
    for (std::size_t i = 0; i < rowBytes; i += 3) {
        first[i] = b;
        first[i + 1] = g;
        first[i + 2] = r;
    }
    for (int y = 1; y < h; ++y)
        std::memcpy(bitmap.ScanLine(y), first, rowBytes);
}

void PrimaryMarkerAt(TCanvas& canvas, float x, float y)
{
    const float z = float(1.0 - x - y);
    float R, G, B;
    XYZtoRGB(x, y, z, R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    PrimaryMarker.Color = RGBColor(r, g, b);
    PlotSymbol(canvas, PrimaryMarker, x, y);
}

} // namespace

void DrawBlankOutline(TBitmap& bitmap)
{
    const int w = PlotWidth;
    const int h = PlotHeight;
    TCanvas& canvas = bitmap.Canvas();

    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = PlotBackColor;
    canvas.Pen.Color = PlotBackColor;
    canvas.Pen.Width = w / 400 + AxisLine.Width;
    canvas.Pen.Style = AxisLine.Style;
    FillBackground(bitmap, w, h, PlotBackColor);

    canvas.Font = PlotFont;
    canvas.Font.Size = PlotFont.Size * w / 400;

    // The frame that the viewport draws would be background on background, so it
    // is left out: the same pixels without a second pass over most of the plot.
    canvas.Pen.Style = TPenStyle::Clear;
    canvas.Brush.Style = TBrushStyle::Clear;
    SetViewport(canvas, w, h);
    canvas.Pen.Style = AxisLine.Style;
    canvas.Brush.Style = TBrushStyle::Solid;

    // The fill finds the outline by this exact colour, so nothing else before it may use it.
    canvas.Pen.Width = w / 400 + PlotLine.Width;
    canvas.Pen.Style = PlotLine.Style;
    canvas.Pen.Color = LocusColor;
    // Each wavelength's chromaticity once; segment i joins entries i and i + 1, and
    // the purple line joins the last to the first.
    std::array<QPoint, CmfTableSize> at;
    for (std::size_t i = 0; i < at.size(); ++i) {
        float x, y;
        GetLocusXY(CmfTable[i].Wavelength, x, y);
        at[i] = QPoint(WorldToPixelX(x), WorldToPixelY(y));
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        const QPoint& to = at[(i + 1) % at.size()];
        DrawLine(canvas, at[i].x(), at[i].y(), to.x(), to.y());
    }
}

void DrawBlank(TBitmap& bitmap)
{
    DrawBlankOutline(bitmap);
    DrawGamut(bitmap);

    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = AxisLine.Color;
    DrawXAxis(canvas);
    DrawYAxis(canvas);

    canvas.MoveTo(WorldToPixelX(XAxis.Max), WorldToPixelY(YAxis.Min));
    canvas.LineTo(WorldToPixelX(XAxis.Max), WorldToPixelY(YAxis.Max));
    canvas.LineTo(WorldToPixelX(XAxis.Min), WorldToPixelY(YAxis.Max));

    if (CurrentOptions.FullColor || CurrentOptions.GamutOnly)
        return;
    canvas.Pen.Color = PlotLine.Color;
    const TColorStd& s = ColorStd;
    DrawLine(canvas, WorldToPixelX(s.BlueX), WorldToPixelY(s.BlueY), WorldToPixelX(s.GreenX),
             WorldToPixelY(s.GreenY));
    DrawLine(canvas, WorldToPixelX(s.GreenX), WorldToPixelY(s.GreenY), WorldToPixelX(s.RedX),
             WorldToPixelY(s.RedY));
    DrawLine(canvas, WorldToPixelX(s.RedX), WorldToPixelY(s.RedY), WorldToPixelX(s.BlueX),
             WorldToPixelY(s.BlueY));
    PrimaryMarkerAt(canvas, s.BlueX, s.BlueY);
    PrimaryMarkerAt(canvas, s.GreenX, s.GreenY);
    PrimaryMarkerAt(canvas, s.RedX, s.RedY);
    PrimaryMarkerAt(canvas, s.WhiteX, s.WhiteY);
}
