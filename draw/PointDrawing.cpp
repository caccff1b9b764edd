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
        const int textHeight = canvas.TextHeight(point.Label);
        int centre = 0, top = 0;
        if (textHeight <= 0.04 * v.YScale) {
            centre = WorldToPixelY(v, 0.89 - 0.04 * p);
            top = centre - int(std::nearbyint(0.018 * v.YScale));
        } else {
            centre = WorldToPixelY(v, 0.85) + (p - 1) * textHeight;
            top = centre - textHeight / 2;
        }
        PlotSymbol(canvas, v, TSymbolStyle{kind, 2, point.Color}, 0.55, PixelToWorldY(v, centre));
        if (point.Label.isEmpty())
            return;
        canvas.TextOut(WorldToPixelX(v, 0.57), top, point.Label);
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
