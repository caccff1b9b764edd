/*
 * Holds the primaries and white points of the colour standards and turns tristimulus values into
 * display colours. XYZtoRGB solves for the amounts of a standard's three primaries with the
 * coefficients and determinant of TCramer. InsideGamut tests those amounts for sign. ScreenRGB
 * scales them by the largest amount and takes square roots to give 8-bit channels.
 */
#include "cie/ColorStd.h"

#include "base/Errors.h"
#include "cie/Cramer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Each standard lists blue x, y, then green, red and the white, in the field order of TColorStd.
const TColorStd NTSCStd{0.14f, 0.08f, 0.21f, 0.71f, 0.67f, 0.33f, 0.3101f, 0.3162f};
const TColorStd PalSecamStd{0.15f, 0.06f, 0.29f, 0.60f, 0.64f, 0.33f, 0.3127f, 0.3291f};
const TColorStd SMPTEStd{0.155f, 0.07f, 0.31f, 0.595f, 0.63f, 0.34f, 0.3127f, 0.3291f};
const TColorStd EBUStd{0.15f, 0.06f, 0.30f, 0.60f, 0.64f, 0.33f, 0.3127f, 0.329f};
const TColorStd Rec709Std{0.150f, 0.060f, 0.300f, 0.600f, 0.640f, 0.330f, 0.3127f, 0.3290f};
const TColorStd DciP3Std{0.150f, 0.060f, 0.265f, 0.690f, 0.680f, 0.320f, 0.314f, 0.351f};
const TColorStd DisplayP3Std{0.150f, 0.060f, 0.265f, 0.690f, 0.680f, 0.320f, 0.3127f, 0.3290f};
const TColorStd Rec2020Std{0.131f, 0.046f, 0.170f, 0.797f, 0.708f, 0.292f, 0.3127f, 0.3290f};
const TColorStd AdobeRgbStd{0.150f, 0.060f, 0.210f, 0.710f, 0.640f, 0.330f, 0.3127f, 0.3290f};

namespace {

std::uint8_t ScreenChannel(float c, float m)
{
    const double q = CheckedDivide(c, m);
    if (std::isnan(q))
        throw EInvalidOp();
    // Also catches -0.0, which a negative largest amount over a clamped 0 yields.
    if (q == 0.0) // the power of 0 is 0
        return 0;
    // The square root is the correctly rounded power 0.5.
    return std::uint8_t(std::nearbyint(255.0 * std::sqrt(q)));
}

} // namespace

void XYZtoRGB(const TColorStd& s, float X, float Y, float Z, float& R, float& G, float& B)
{
    const TCramer k(s);
    // Primaries on one line make D zero, and the division raises instead of giving infinities.
    R = float(CheckedDivide(X * k.R1 - Y * k.R2 + Z * k.R3, k.D));
    G = float(CheckedDivide(Y * k.G1 - X * k.G2 - Z * k.G3, k.D));
    B = float(CheckedDivide(X * k.B1 - Y * k.B2 + Z * k.B3, k.D));
}

// -0.0 passes because it compares equal to zero.
bool InsideGamut(float R, float G, float B)
{
    return R >= 0.0f && G >= 0.0f && B >= 0.0f;
}

float Clamp(float value, float lower, float upper)
{
    // Lower is tested first, so with lower above upper every value below lower comes back as
    // lower.
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

void ScreenRGB(float R, float G, float B, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b)
{
    const float cR = Clamp(R, 0.0f, 1.0f);
    const float cG = Clamp(G, 0.0f, 1.0f);
    const float cB = Clamp(B, 0.0f, 1.0f);
    // The largest unclamped amount: each clamped value is at most this when it is positive, so
    // every quotient lies in [0, 1] and no channel exceeds 255. Example (2, -0.5, -0.5): 1 / 2 =
    // 0.5, 255 * sqrt(0.5) = 180.3, giving (180, 0, 0).
    const float m = std::max(std::max(R, G), B);
    r = ScreenChannel(cR, m);
    g = ScreenChannel(cG, m);
    b = ScreenChannel(cB, m);
}
