#pragma once
// The two drawing steps shared by the screen, export, printing and clipboard.

#include "plot/Surface.h"

// Sizes the bitmap to PlotWidth x PlotHeight, 24 bits per pixel, and draws the plot.
void CreateBitmapPlot(TBitmap& bitmap);
// Draws the empty diagram and then every point, in list order.
void DrawPlot(TBitmap& bitmap);
