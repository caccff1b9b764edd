#pragma once
// The empty chromaticity diagram: background, frame, locus and purple line,
// colour fill, axes, and the gamut triangle with its markers.

#include "plot/Surface.h"

#include <QPoint>

#include <vector>

struct TScene;

// DrawBlankFill, then DrawOverFill.
void DrawBlank(const TScene& scene, TBitmap& bitmap);

// DrawBlankOutline then the fill, each row from the outline's pixels in it.
void DrawBlankFill(const TScene& scene, TBitmap& bitmap);

// The diagram up to the fill: background, font, and the locus and purple line
// in LocusColor. Gives the pixels the locus and purple line painted, as the
// rasteriser chose them (the fill's rows).
TPaintedRows DrawBlankOutline(const TScene& scene, TBitmap& bitmap);

// Where the locus's points land at the scene's size, one per wavelength of the
// table: the outline joins each to the next and the last to the first.
std::vector<QPoint> LocusPixels(const TScene& scene);

// The diagram's parts over the fill: axes, frame, and (without a fill) the
// gamut triangle with its markers.
void DrawOverFill(const TScene& scene, TBitmap& bitmap);
