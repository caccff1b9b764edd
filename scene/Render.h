#pragma once
// The one drawing of a scene, shared by the screen, export, printing, the
// clipboard and the command-line tool.

#include "plot/Surface.h"

struct TScene;

// Sizes the bitmap to the scene's size, 24 bits per pixel, and draws the plot.
void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap);
// Draws the empty diagram and then every point, in list order.
void DrawPlot(const TScene& scene, TBitmap& bitmap);
// What DrawPlot draws after the fill: the diagram's axes, frame, triangle and
// markers (DrawOverFill), then the points. On a bitmap that holds the fill.
void DrawPlotAboveFill(const TScene& scene, TBitmap& bitmap);
