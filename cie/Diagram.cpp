#include "cie/Diagram.h"

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "plot/MyPlot.h"
#include "scene/Scene.h"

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

// The marker in the display colour of its own chromaticity.
void PrimaryMarkerAt(TCanvas& canvas, const TScene& scene, const TViewport& view, float x, float y)
{
    const float z = float(1.0 - x - y);
    float R, G, B;
    XYZtoRGB(scene.Standard, x, y, z, R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    TSymbolStyle marker = scene.Drawing.PrimaryMarker;
    marker.Color = RGBColor(r, g, b);
    PlotSymbol(canvas, view, marker, x, y);
}

} // namespace

void DrawBlankOutline(const TScene& scene, TBitmap& bitmap)
{
    const int w = scene.Width;
    const int h = scene.Height;
    const TDrawingState& d = scene.Drawing;
    TCanvas& canvas = bitmap.Canvas();

    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = d.PlotBackColor;
    canvas.Pen.Color = d.PlotBackColor;
    canvas.Pen.Width = w / 400 + d.AxisLine.Width;
    canvas.Pen.Style = d.AxisLine.Style;
    FillBackground(bitmap, w, h, d.PlotBackColor);

    canvas.Font = d.PlotFont;
    canvas.Font.Size = d.PlotFont.Size * w / 400;

    // The viewport's frame would be background on background, so it is left
    // out: the same pixels without a second pass over most of the plot.

    // The fill finds the outline by this exact colour, so nothing else before it may use it.
    canvas.Pen.Width = w / 400 + d.PlotLine.Width;
    canvas.Pen.Style = d.PlotLine.Style;
    canvas.Pen.Color = LocusColor;
    // Segment i joins entries i and i + 1, and the purple line joins the last to the first.
    const std::vector<QPoint> at = LocusPixels(scene);
    for (std::size_t i = 0; i < at.size(); ++i) {
        const QPoint& to = at[(i + 1) % at.size()];
        DrawLine(canvas, at[i].x(), at[i].y(), to.x(), to.y());
    }
}

std::vector<QPoint> LocusPixels(const TScene& scene)
{
    // Each wavelength's chromaticity once.
    const TViewport view = SceneViewport(scene);
    std::vector<QPoint> at(CmfTableSize);
    for (std::size_t i = 0; i < at.size(); ++i) {
        float x, y;
        GetLocusXY(CmfTable[i].Wavelength, x, y);
        at[i] = QPoint(WorldToPixelX(view, x), WorldToPixelY(view, y));
    }
    return at;
}

void DrawBlank(const TScene& scene, TBitmap& bitmap)
{
    DrawBlankOutline(scene, bitmap);
    DrawGamut(scene, bitmap);
    DrawOverFill(scene, bitmap);
}

void DrawOverFill(const TScene& scene, TBitmap& bitmap)
{
    const TViewport v = SceneViewport(scene);
    const TPlotFrame& f = scene.Frame;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = scene.Drawing.AxisLine.Color;
    DrawXAxis(canvas, v, f.XAxis);
    DrawYAxis(canvas, v, f.YAxis);

    canvas.MoveTo(WorldToPixelX(v, f.XAxis.Max), WorldToPixelY(v, f.YAxis.Min));
    canvas.LineTo(WorldToPixelX(v, f.XAxis.Max), WorldToPixelY(v, f.YAxis.Max));
    canvas.LineTo(WorldToPixelX(v, f.XAxis.Min), WorldToPixelY(v, f.YAxis.Max));

    if (scene.Options.FullColor || scene.Options.GamutOnly)
        return;
    canvas.Pen.Color = scene.Drawing.PlotLine.Color;
    const TColorStd& s = scene.Standard;
    DrawLine(canvas, WorldToPixelX(v, s.BlueX), WorldToPixelY(v, s.BlueY), WorldToPixelX(v, s.GreenX),
             WorldToPixelY(v, s.GreenY));
    DrawLine(canvas, WorldToPixelX(v, s.GreenX), WorldToPixelY(v, s.GreenY), WorldToPixelX(v, s.RedX),
             WorldToPixelY(v, s.RedY));
    DrawLine(canvas, WorldToPixelX(v, s.RedX), WorldToPixelY(v, s.RedY), WorldToPixelX(v, s.BlueX),
             WorldToPixelY(v, s.BlueY));
    PrimaryMarkerAt(canvas, scene, v, s.BlueX, s.BlueY);
    PrimaryMarkerAt(canvas, scene, v, s.GreenX, s.GreenY);
    PrimaryMarkerAt(canvas, scene, v, s.RedX, s.RedY);
    PrimaryMarkerAt(canvas, scene, v, s.WhiteX, s.WhiteY);
}
