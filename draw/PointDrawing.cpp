#include "draw/PointDrawing.h"

#include "plot/PlotLayer.h"
#include "scene/Scene.h"

#include <cmath>

int CieSymbolKind(int shape, bool filled)
{
    int kind = shape;
    if (shape == 2)
        kind += 1;
    if (shape >= 3)
        kind += 2;
    if (!filled)
        kind += 1;
    if (filled && shape > 3)
        kind += 1;
    return kind;
}

namespace {

// Where the list of labels goes, in world units: a column of rows from Top
// down by Step (marker at MarkerX, text at TextX), the text's top Half above
// a row's centre; where text is taller than a step, the rows start at First
// and are spaced by the text. In the xy view top right, beside the locus;
// in the u'v' view bottom right, below the purple line, where the locus
// leaves room. The same spacing in pixels in both.
struct TLegendPlace {
    double Top, Step, Half, First, MarkerX, TextX;
};

TLegendPlace LegendPlace(TPlaneKind kind)
{
    if (kind == TPlaneKind::Cie1976uv)
        return {0.30, 0.04 * 0.6 / 0.9, 0.018 * 0.6 / 0.9, 0.30 - 0.04 * 0.6 / 0.9, 0.50, 0.52};
    return {0.89, 0.04, 0.018, 0.85, 0.55, 0.57};
}

} // namespace

void PlotCiePoint(TCanvas& canvas, const TScene& scene, const TCieData& point, int p)
{
    const TDrawingState& d = scene.Drawing;
    const TViewport v = SceneViewport(scene);
    const int k = scene.Width / 400;
    canvas.Brush.Color = d.PlotBackColor;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = d.AxisLine.Color;
    canvas.Pen.Width = k + d.AxisLine.Width;
    canvas.Pen.Style = d.AxisLine.Style;
    canvas.Font = d.PlotFont;
    canvas.Font.Size = d.PlotFont.Size * k;

    const int kind = CieSymbolKind(point.Shape, point.Filled);
    const TPlanePoint at = scene.Plane.ToWorld({point.X, point.Y});
    PlotSymbol(canvas, v, TSymbolStyle{kind, point.Size, point.Color}, at.X, at.Y);

    switch (scene.Options.LabelMode) {
    case 0: return;
    case 1: {
        // The rows' spacing follows the height and the font the width: where a
        // text is taller than the spacing (a wide, low image, or the default
        // font below 400 pixels) the rows are spaced by the text's height.
        const TLegendPlace place = LegendPlace(scene.Plane.Kind);
        const int textHeight = canvas.TextHeight(point.Label);
        int centre = 0, top = 0;
        if (textHeight <= place.Step * v.YScale) {
            centre = WorldToPixelY(v, place.Top - place.Step * p);
            top = centre - int(std::nearbyint(place.Half * v.YScale));
        } else {
            centre = WorldToPixelY(v, place.First) + (p - 1) * textHeight;
            top = centre - textHeight / 2;
        }
        PlotSymbol(canvas, v, TSymbolStyle{kind, 2, point.Color}, place.MarkerX, PixelToWorldY(v, centre));
        if (point.Label.isEmpty())
            return;
        canvas.TextOut(WorldToPixelX(v, place.TextX), top, point.Label);
        return;
    }
    default:
        if (point.Label.isEmpty())
            return;
        canvas.TextOut(WorldToPixelX(v, at.X) + 4 * point.Size, WorldToPixelY(v, at.Y) - 4 * point.Size,
                       point.Label);
        return;
    }
}
