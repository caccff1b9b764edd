#pragma once
// The colour standards and the conversion of chromaticities to display colours.

#include "base/Color.h"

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

// Amounts of the standard's primaries for tristimulus X, Y, Z (Cramer's rule).
void XYZtoRGB(const TColorStd& std, float X, float Y, float Z, float& R, float& G, float& B);
bool InsideGamut(float R, float G, float B);
float Clamp(float value, float lower, float upper);
void ScreenRGB(float R, float G, float B, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
