#pragma once
// The empty chromaticity diagram: background, frame, locus and purple line,
// colour fill, axes, and the gamut triangle with its markers.

#include "plot/Surface.h"

void DrawBlank(TBitmap& bitmap);

// The diagram up to the fill: background, font, viewport, and the locus and
// purple line in LocusColor.
void DrawBlankOutline(TBitmap& bitmap);
