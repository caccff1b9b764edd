#pragma once
// The colour standards, the conversion of chromaticities to display colours,
// and the pixel-by-pixel gamut fill.

#include "plot/Color.h"
#include "plot/Surface.h"

#include <cstdint>
#include <vector>

struct TColorStd {
    float BlueX, BlueY, GreenX, GreenY, RedX, RedY, WhiteX, WhiteY;
    bool operator==(const TColorStd&) const = default;
};

extern const TColorStd NTSCStd;
extern const TColorStd PalSecamStd;
extern const TColorStd SMPTEStd;
extern const TColorStd EBUStd;
// Today's display gamuts, stored like the television ones.
extern const TColorStd Rec709Std; // also sRGB
extern const TColorStd DciP3Std;
extern const TColorStd DisplayP3Std;
extern const TColorStd Rec2020Std;
extern const TColorStd AdobeRgbStd;

// The locus and purple line are drawn in this colour and no other, so the fill finds them.
constexpr TColor LocusColor = 0x0A0A0A;

// Amounts of the standard's primaries for tristimulus X, Y, Z (Cramer's rule).
void XYZtoRGB(const TColorStd& std, float X, float Y, float Z, float& R, float& G, float& B);
bool InsideGamut(float R, float G, float B);
float Clamp(float value, float lower, float upper);
void ScreenRGB(float R, float G, float B, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);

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
