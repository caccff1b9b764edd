#pragma once
// The empty chromaticity diagram: background, frame, locus and purple line,
// colour fill, axes, and the gamut triangle with its markers.

#include "plot/Surface.h"

void DrawBlank(TBitmap& bitmap);
