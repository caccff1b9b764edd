#pragma once
// Vector pictures of a scene: SVG (Qt SVG's generator) and PDF (one page the
// size of the plot). The axes, ticks, texts, locus, triangle, markers and
// points are vectors where the bitmap has them; a fill is one lossless image
// beneath them. One unit of the page is one pixel of the bitmap: the SVG says
// it is 1/96 inch, the PDF page is a point (1/72 inch) per pixel.

#include "output/ImageFile.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include <functional>

struct TScene;

constexpr int PdfDpi = 72;

bool IsVectorFormat(TImageFormat format);

// Draws the scene on a painter whose units are the scene's pixels.
void DrawVectorPlot(const TScene& scene, QPainter& painter);
// The fill alone, as drawn beneath the vectors: the pixels that the fill
// painted, transparent elsewhere (background and locus, which are vectors).
// A null image when the scene has no fill.
QImage FillLayer(const TScene& scene);

void WriteSvgPlot(const TScene& scene, QIODevice& out);
void WritePdfPlot(const TScene& scene, QIODevice& out);
// SVG or PDF; raises EUnsupportedFileType for the raster formats.
void WriteVectorPlot(const TScene& scene, TImageFormat format, QIODevice& out);
// Any other picture of width x height pixels as SVG or PDF, a unit a pixel as
// the plot's: draw paints it on the painter.
void WriteVectorPicture(int width, int height, TImageFormat format, const std::function<void(QPainter&)>& draw,
                        QIODevice& out);
