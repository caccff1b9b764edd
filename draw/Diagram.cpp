#include "draw/Diagram.h"

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "draw/GamutFill.h"
#include "plot/PlotLayer.h"
#include "scene/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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
    std::uint8_t* const first = bitmap.ScanLine(0);
    const std::size_t stride = std::size_t(bitmap.BytesPerLine());
    if (b == g && g == r) {
        if (w == bitmap.Width()) // the rows' padding too: one pass over all of it
            std::memset(first, b, stride * std::size_t(h));
        else
            for (int y = 0; y < h; ++y)
                std::memset(first + stride * std::size_t(y), b, rowBytes);
        return;
    }
    for (std::size_t i = 0; i < rowBytes; i += 3) {
        first[i] = b;
        first[i + 1] = g;
        first[i + 2] = r;
    }
    for (int y = 1; y < h; ++y)
        std::memcpy(first + stride * std::size_t(y), first, rowBytes);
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
    const TPlanePoint at = scene.Plane.ToWorld({x, y});
    PlotSymbol(canvas, view, marker, at.X, at.Y);
}

// The background and the locus with its purple line; gives the pixels of the outline.
TPaintedRows DrawOutline(const TScene& scene, TBitmap& bitmap)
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

    // The fill tells the outline's pixels it has not painted yet by this exact
    // colour, so nothing else before it may use it.
    canvas.Pen.Width = w / 400 + d.PlotLine.Width;
    canvas.Pen.Style = d.PlotLine.Style;
    canvas.Pen.Color = LocusColor;
    // Segment i joins entries i and i + 1, and the purple line joins the last to the first.
    const std::vector<QPoint> at = LocusPixels(scene);
    std::vector<QLine> segments;
    segments.reserve(at.size());
    for (std::size_t i = 0; i < at.size(); ++i)
        segments.emplace_back(at[i], at[(i + 1) % at.size()]);
    TPaintedRows outline;
    canvas.Lines(segments, &outline);
    return outline;
}

// The title, when shown: centred above the frame in the axis captions' size
// and the title colour, cut with "…" where the image is too narrow for it.
void DrawTitle(const TScene& scene, TCanvas& canvas, const TViewport& v)
{
    if (!scene.Options.ShowTitle || scene.Options.Title.isEmpty())
        return;
    const TFont font = canvas.Font;
    const TBrush brush = canvas.Brush;
    const int size = scene.Drawing.PlotFont.Size * scene.Width / 400;
    canvas.Font = scene.Drawing.PlotFont;
    canvas.Font.Size = size + int(std::nearbyint(size * 0.2));
    // The font grows with the width: on a wide, low plot it shrinks to the band's height.
    while (canvas.Font.Size > 1 && canvas.TextHeight(scene.Options.Title) > v.PixTop)
        --canvas.Font.Size;
    canvas.Font.Color = scene.Options.TitleColor;
    canvas.Brush.Style = TBrushStyle::Clear;
    const int margin = std::max(1, scene.Width / 100);
    const QString text = ElideText(canvas, scene.Options.Title, scene.Width - 2 * margin);
    if (!text.isEmpty()) {
        const int h = canvas.TextHeight(text);
        canvas.TextOut((scene.Width - canvas.TextWidth(text)) / 2, std::max(0, (v.PixTop - h) / 2), text);
    }
    canvas.Font = font;
    canvas.Brush = brush;
}

} // namespace

TPaintedRows DrawBlankOutline(const TScene& scene, TBitmap& bitmap)
{
    return DrawOutline(scene, bitmap);
}

std::vector<QPoint> LocusPixels(const TScene& scene)
{
    // Each wavelength's chromaticity once, in the observer's order.
    const std::vector<TCmfRecord>& records = RequireObserver(scene.Observer).Records();
    const TViewport view = SceneViewport(scene);
    std::vector<QPoint> at(records.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        float x, y;
        LocusXYOf(records[i], x, y);
        at[i] = ChromaticityPixel(scene, view, {x, y});
    }
    return at;
}

void DrawBlank(const TScene& scene, TBitmap& bitmap)
{
    DrawBlankFill(scene, bitmap);
    DrawOverFill(scene, bitmap);
}

void DrawBlankFill(const TScene& scene, TBitmap& bitmap)
{
    const TPaintedRows outline = DrawOutline(scene, bitmap);
    // A background in the outline's colour is outline everywhere.
    if (scene.Drawing.PlotBackColor == LocusColor)
        DrawGamut(scene, bitmap);
    else
        DrawGamutInRows(scene, bitmap, outline);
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
    DrawTitle(scene, canvas, v);

    if (scene.Options.FullColor || scene.Options.GamutOnly)
        return;
    canvas.Pen.Color = scene.Drawing.PlotLine.Color;
    const TColorStd& s = scene.Standard;
    const QPoint blue = ChromaticityPixel(scene, v, {s.BlueX, s.BlueY});
    const QPoint green = ChromaticityPixel(scene, v, {s.GreenX, s.GreenY});
    const QPoint red = ChromaticityPixel(scene, v, {s.RedX, s.RedY});
    DrawLine(canvas, blue.x(), blue.y(), green.x(), green.y());
    DrawLine(canvas, green.x(), green.y(), red.x(), red.y());
    DrawLine(canvas, red.x(), red.y(), blue.x(), blue.y());
    PrimaryMarkerAt(canvas, scene, v, s.BlueX, s.BlueY);
    PrimaryMarkerAt(canvas, scene, v, s.GreenX, s.GreenY);
    PrimaryMarkerAt(canvas, scene, v, s.RedX, s.RedY);
    PrimaryMarkerAt(canvas, scene, v, s.WhiteX, s.WhiteY);
}
