#include "scene/Render.h"

#include "cie/Diagram.h"
#include "cie/Loci.h"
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
    DrawBlank(scene, bitmap);
    DrawLoci(scene, bitmap);
    for (int p = 1; p <= scene.Points.Count; ++p)
        PlotCiePoint(bitmap.Canvas(), scene, scene.Points.List[p], p);
}
