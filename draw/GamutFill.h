#pragma once
// The pixel-by-pixel gamut fill of the diagram.

#include "base/Color.h"
#include "plot/Surface.h"

#include <vector>

// The locus and purple line are drawn in this colour and no other, so the fill finds them.
constexpr TColor LocusColor = 0x0A0A0A;

struct TScene;

// Colours the inside and outline of the diagram on the bitmap's rows directly,
// with the scene's standard and fill mode: each row from its first outline
// pixel to its last (outline: the pixels that drawing the locus painted, all
// in LocusColor), or without a fill only the outline's runs at the two ends.
void DrawGamutInRows(const TScene& scene, TBitmap& bitmap, const TPaintedRows& outline);
// The outline as the pixels of LocusColor on the bitmap: for a picture whose
// outline is known only by its pixels.
TPaintedRows OutlineByColour(const TBitmap& bitmap);
// DrawGamutInRows with the outline by colour.
void DrawGamut(const TScene& scene, TBitmap& bitmap);
// The fill works on up to 8 pixels at a time where the processor can; every way
// gives the same pixels. Tests narrow it to the instruction sets whose vectors
// hold at most that many doubles (1: none) to check each way on any machine.
void LimitGamutFillLanes(int lanes);
