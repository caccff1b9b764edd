#pragma once
// The empty chromaticity diagram: background, frame, locus and purple line,
// colour fill, axes, and the gamut triangle with its markers.

#include "plot/Surface.h"

struct TScene;

void DrawBlank(const TScene& scene, TBitmap& bitmap);

// The diagram up to the fill: background, font, and the locus and purple line
// in LocusColor.
void DrawBlankOutline(const TScene& scene, TBitmap& bitmap);
