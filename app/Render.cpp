#include "app/Render.h"

#include "app/DrawingState.h"
#include "cie/Diagram.h"
#include "points/ciedata.h"

void CreateBitmapPlot(TBitmap& bitmap)
{
    // Every pixel is drawn anew, so a bitmap that has the size already keeps its memory.
    if (bitmap.Width() != PlotWidth || bitmap.Height() != PlotHeight || PlotWidth <= 0 || PlotHeight <= 0)
        bitmap.SetSize(PlotWidth, PlotHeight);
    DrawPlot(bitmap);
}

void DrawPlot(TBitmap& bitmap)
{
    DrawBlank(bitmap);
    for (int p = 1; p <= CieCount; ++p)
        PlotCiePoint(bitmap.Canvas(), CieList[p], p);
}
