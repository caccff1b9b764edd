#pragma once
// The one drawing of a scene, shared by the screen, export, printing, the
// clipboard and the command-line tool.

#include "cie/CIERoutines.h"
#include "plot/Surface.h"
#include "scene/Scene.h"

#include <QImage>

#include <array>
#include <optional>
#include <vector>

// Sizes the bitmap to the scene's size, 24 bits per pixel, and draws the plot.
void CreateBitmapPlot(const TScene& scene, TBitmap& bitmap);
// Draws the diagram, the overlays that the options ask for, and then every
// point, in list order.
void DrawPlot(const TScene& scene, TBitmap& bitmap);
// What DrawPlot draws after the fill: the diagram's axes, frame, triangle and
// markers (DrawOverFill), the overlays, then the points. On a bitmap that
// holds the fill.
void DrawPlotAboveFill(const TScene& scene, TBitmap& bitmap);
// Everything but the points and their labels: the blank diagram and what is
// drawn over it, which a plot cache keeps.
void DrawDiagram(const TScene& scene, TBitmap& bitmap);
// The points in list order, with their labels.
void DrawPoints(const TScene& scene, TBitmap& bitmap);

// Draws plots as CreateBitmapPlot does, keeping the last diagram without its
// points and the last plot: for a plot of the same size, settings and
// observer it puts back the diagram only where the last points
// were and draws the new points.
class TPlotCache {
public:
    // The scene's plot; it stays as it is until the next call.
    const QImage& Plot(const TScene& scene);
    // How many times a diagram was drawn anew.
    int DiagramsDrawn() const { return DiagramsDrawn_; }

private:
    std::optional<TScene> Key_; // the kept diagram's scene, without points
    TBitmap Diagram_;
    TBitmap Shown_; // the last plot
    std::vector<QRect> Touched_; // boxes that hold every pixel of the last plot's points
    TPen Pen_;
    TBrush Brush_;
    TFont Font_;
    QPoint PenPos_;
    int DiagramsDrawn_ = 0;
};

// The picture that a screen shows at the scene's size: drawn at the physical
// size (the scene's size times the screen's device pixel ratio, rounded) and
// marked with that ratio, so that the screen shows it pixel for pixel. At
// ratio 1 (or an unusable one) it is the plain plot of the scene.
QImage RenderShownPlot(const TScene& scene, qreal devicePixelRatio);
// The same, drawn through the cache.
QImage RenderShownPlot(const TScene& scene, qreal devicePixelRatio, TPlotCache& cache);
