#include "scene/Render.h"

#include "cie/ColorStd.h"
#include "cie/Diagram.h"
#include "scene/Scene.h"

void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap)
{
    // Every pixel is drawn anew, so a bitmap that has the size already keeps its memory.
    if (bitmap.Width() != scene.Width || bitmap.Height() != scene.Height || scene.Width <= 0 || scene.Height <= 0)
        bitmap.SetSize(scene.Width, scene.Height);
    DrawPlot(scene, bitmap);
}

void DrawPlot(const TScene& scene, TBitmap& bitmap)
{
    DrawBlankOutline(scene, bitmap);
    DrawGamut(scene, bitmap);
    DrawPlotAboveFill(scene, bitmap);
}

void DrawPlotAboveFill(const TScene& scene, TBitmap& bitmap)
{
    DrawOverFill(scene, bitmap);
    for (int p = 1; p <= scene.Points.Count; ++p)
        PlotCiePoint(bitmap.Canvas(), scene, scene.Points.List[p], p);
}
