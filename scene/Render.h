#pragma once
// The one drawing of a scene, shared by the screen, export, printing, the
// clipboard and the command-line tool.

#include "plot/Surface.h"

struct TScene;

// Sizes the bitmap to the scene's size, 24 bits per pixel, and draws the plot.
void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap);
// Draws the empty diagram, the overlays that the options ask for, and then
// every point, in list order.
void DrawPlot(const TScene& scene, TBitmap& bitmap);
