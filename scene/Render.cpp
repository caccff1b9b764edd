/*
 * Draws a scene into a bitmap in a fixed order: the fill first, then the diagram's lines, the loci
 * and the points over it, then a flush of the canvas. CreateBitmapPlot sizes the bitmap before
 * drawing. RenderShownPlot draws a copy of the scene resized for the screen's pixel density.
 */
#include "scene/Render.h"

#include "cie/ColorStd.h"
#include "cie/Diagram.h"
#include "cie/Loci.h"
#include "scene/Scene.h"

#include <cmath>

void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap)
{
    // Every pixel is drawn anew, so a bitmap that has the size already keeps its memory.
    if (bitmap.Width() != scene.Width || bitmap.Height() != scene.Height || scene.Width <= 0 || scene.Height <= 0)
        bitmap.SetSize(scene.Width, scene.Height);
    DrawPlot(scene, bitmap);
}

void DrawPlot(const TScene& scene, TBitmap& bitmap)
{
    DrawUndivided([&] {
        DrawBlankFill(scene, bitmap);
        DrawPlotAboveFill(scene, bitmap);
        bitmap.Canvas().Flush();
    });
}

void DrawPlotAboveFill(const TScene& scene, TBitmap& bitmap)
{
    DrawOverFill(scene, bitmap);
    // The loci come after DrawOverFill and before the points, so the points stay on top of them.
    DrawLoci(scene, bitmap);
    // The list counts from 1 to Count, and p goes to PlotCiePoint as the point's number.
    for (int p = 1; p <= scene.Points.Count; ++p)
        PlotCiePoint(bitmap.Canvas(), scene, scene.Points.List[p], p);
}

QImage RenderShownPlot(const TScene& scene, qreal devicePixelRatio)
{
    // A ratio that is NaN, infinite, zero or negative falls back to 1.
    const qreal ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    TBitmap bitmap;
    if (ratio == 1.0) {
        CreateBitmapPlot(scene, bitmap);
        return bitmap.Image();
    }
    // For example, a 301 by 200 scene at ratio 1.25 is drawn at 376 by 250 pixels, because 376.25
    // rounds to 376.
    const int width = int(std::lround(scene.Width * ratio));
    const int height = int(std::lround(scene.Height * ratio));
    CreateBitmapPlot(SceneAtSize(scene, width, height), bitmap);
    QImage image = bitmap.Image();
    image.setDevicePixelRatio(ratio);
    return image;
}
