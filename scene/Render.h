#pragma once
// The one drawing of a scene, shared by the screen, export, printing, the
// clipboard and the command-line tool.

#include "plot/Surface.h"

#include <QImage>

struct TScene;

// Sizes the bitmap to the scene's size, 24 bits per pixel, and draws the plot.
void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap);
// Draws the empty diagram, the overlays that the options ask for, and then
// every point, in list order.
void DrawPlot(const TScene& scene, TBitmap& bitmap);
// What DrawPlot draws after the fill: the diagram's axes, frame, triangle and
// markers (DrawOverFill), then the points. On a bitmap that holds the fill.
void DrawPlotAboveFill(const TScene& scene, TBitmap& bitmap);

// The picture that a screen shows at the scene's size: drawn at the physical
// size (the scene's size times the screen's device pixel ratio, rounded) and
// marked with that ratio, so that the screen shows it pixel for pixel. At
// ratio 1 (or an unusable one) it is the plain plot of the scene.
QImage RenderShownPlot(const TScene& scene, qreal devicePixelRatio);
