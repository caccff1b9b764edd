#pragma once
// The empty chromaticity diagram: background, frame, locus and purple line,
// colour fill, axes, and the gamut triangle with its markers.

#include "plot/Surface.h"

#include <QPoint>

#include <vector>

struct TScene;

// DrawBlankFill, then DrawOverFill.
void DrawBlank(const TScene& scene, TBitmap& bitmap);

// DrawBlankOutline then DrawGamut, with the fill's search for each row's
// outline kept to where the locus can reach.
void DrawBlankFill(const TScene& scene, TBitmap& bitmap);

// The diagram up to the fill: background, font, and the locus and purple line
// in LocusColor.
void DrawBlankOutline(const TScene& scene, TBitmap& bitmap);

// Where the locus's points land at the scene's size, one per wavelength of the
// table: the outline joins each to the next and the last to the first.
std::vector<QPoint> LocusPixels(const TScene& scene);

// The diagram's parts over the fill: axes, frame, and (without a fill) the
// gamut triangle with its markers.
void DrawOverFill(const TScene& scene, TBitmap& bitmap);
