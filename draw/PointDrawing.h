#pragma once
// The points of a scene on its plot: symbol and label.

#include "plot/Surface.h"
#include "scene/CiePoints.h"

struct TScene;

// The plot layer's symbol kind for a point's shape and fill.
int CieSymbolKind(int shape, bool filled);
// Draws one point (symbol and label) at list position p of the scene.
void PlotCiePoint(TCanvas& canvas, const TScene& scene, const TCieData& point, int p);
