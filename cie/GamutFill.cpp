// The gamut fill: the plain per-pixel formulas, with every term that depends on
// the column alone or the row alone worked out once, and on processors with a
// vector unit several pixels at a time (cie/GamutKernel.cpp). Either way the
// pixels are those of the plain formulas, bit for bit.

#include "cie/ColorStd.h"

#include "cie/Cramer.h"
#include "cie/GamutKernel.h"
#include "plot/MyPlot.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The fill's rows go to two threads in bands of this many.
constexpr int BandRows = 32;
// Below this many pixels a second thread costs more than it saves.
constexpr std::int64_t SplitPixels = 400 * 1000;

inline bool IsLocusPixel(const std::uint8_t* px)
{
    return px[0] == 10 && px[1] == 10 && px[2] == 10;
}

// The first outline column of the row from column from on, or w when there is
// none before column end.
int FindLeft(const std::uint8_t* row, int w, int from_, int end_)
{
    const std::uint8_t* end = row + 3 * std::size_t(end_);
    const std::uint8_t* from = row + 3 * std::size_t(from_);
    while (from < end) {
        const void* hit = std::memchr(from, 10, std::size_t(end - from));
        if (!hit)
            return w;
        const std::size_t c = std::size_t(static_cast<const std::uint8_t*>(hit) - row) / 3;
        if (IsLocusPixel(row + 3 * c))
            return int(c);
        from = row + 3 * (c + 1);
    }
    return w;
}

// The last outline column above 0 and before column end, or 0 when there is
// none: column 0 is never tested. Nothing lies beyond the row's first outline
// column, left.
int FindRight(const std::uint8_t* row, int w, int left, int end_)
{
    if (left >= w)
        return 0;
    const std::size_t first = std::size_t(left) + 1;
    std::size_t end = 3 * std::size_t(end_);
    while (end > 3 * first) {
        const void* hit = memrchr(row + 3 * first, 10, end - 3 * first);
        if (!hit)
            break;
        const std::size_t c = std::size_t(static_cast<const std::uint8_t*>(hit) - row) / 3;
        if (IsLocusPixel(row + 3 * c))
            return int(c);
        end = 3 * c;
    }
    return left;
}

// Half to even, as nearbyint in the default rounding mode, for 0 <= v < 2^51.
inline double RoundHalfEven(double v)
{
    constexpr double shift = 0x1p52;
    return (v + shift) - shift;
}

// One channel of ScreenRGB for m > 0. A channel clamped to zero is 0, the largest
// one is 255 whenever the largest is at most 1 (it divides by itself); only the
// rest take the root.
inline std::uint8_t FastChannel(float v, float m)
{
    if (!(v > 0.0f))
        return 0;
    if (v == m && m <= 1.0f)
        return 255;
    const double c = v > 1.0f ? 1.0 : double(v);
    return std::uint8_t(RoundHalfEven(255.0 * std::sqrt(c / double(m))));
}

class TGamutFill {
public:
    TGamutFill(const TColorStd& s, const TViewport& view, int width)
        : K_(s),
          Std_(s),
          X_(std::size_t(width)),
          OneMinusX_(std::size_t(width)),
          XR1_(std::size_t(width)),
          XG2_(std::size_t(width)),
          XB1_(std::size_t(width))
    {
        Fast_ = K_.D != 0.0f;
        for (int c = 0; c < width; ++c) {
            const float x = float(PixelToWorldX(view, c));
            const std::size_t i = std::size_t(c);
            X_[i] = x;
            OneMinusX_[i] = 1.0 - double(x);
            XR1_[i] = x * K_.R1;
            XG2_[i] = x * K_.G2;
            XB1_[i] = x * K_.B1;
        }
    }

    void SetRow(float y)
    {
        Y_ = y;
        YR2_ = y * K_.R2;
        YG1_ = y * K_.G1;
        YB2_ = y * K_.B2;
    }

    // Colours pixel c by the plain formulas; with gamutOnly a colour outside the
    // gamut leaves it as it is.
    void Paint(std::uint8_t* px, int c, bool gamutOnly) const
    {
        const std::size_t i = std::size_t(c);
        const float z = float(OneMinusX_[i] - double(Y_));
        float R, G, B;
        if (Fast_) {
            const double D = K_.D;
            R = float((XR1_[i] - YR2_ + z * K_.R3) / D);
            G = float((YG1_ - XG2_[i] - z * K_.G3) / D);
            B = float((XB1_[i] - YB2_ + z * K_.B3) / D);
        } else {
            XYZtoRGB(Std_, X_[i], Y_, z, R, G, B); // raises the division error
        }
        if (gamutOnly && !InsideGamut(R, G, B))
            return;
        const float m = std::max(std::max(R, G), B);
        std::uint8_t r, g, b;
        if (m > 0.0f && R == R && G == G && B == B) {
            r = FastChannel(R, m);
            g = FastChannel(G, m);
            b = FastChannel(B, m);
        } else {
            ScreenRGB(R, G, B, r, g, b); // raises, or gives black, as the plain formula does
        }
        px[0] = b;
        px[1] = g;
        px[2] = r;
    }

    // Colours pixels first..last of the row.
    void PaintRun(std::uint8_t* line, int first, int last, bool gamutOnly) const;

private:
    TFillRow Terms() const
    {
        return TFillRow{
            OneMinusX_.data(), XR1_.data(), XG2_.data(), XB1_.data(), double(Y_), YR2_, YG1_, YB2_, K_.R3, K_.G3, K_.B3,
            1.0 / double(K_.D)};
    }

    TCramer K_;
    TColorStd Std_;
    bool Fast_ = true;
    std::vector<float> X_;
    std::vector<double> OneMinusX_, XR1_, XG2_, XB1_;
    float Y_ = 0.0f;
    double YR2_ = 0.0, YG1_ = 0.0, YB2_ = 0.0;
    mutable std::vector<int> Doubtful_; // the vector loop's columns for the exact formula
};

} // namespace

namespace {

void TGamutFill::PaintRun(std::uint8_t* line, int first, int last, bool gamutOnly) const
{
    const int lanes = GamutFillLanes();
    if (Fast_ && lanes > 0 && last - first + 1 >= lanes) {
        Doubtful_.clear();
        PaintRunVector(Terms(), line, first, last, gamutOnly, Doubtful_);
        for (const int c : Doubtful_)
            Paint(line + 3 * std::size_t(c), c, gamutOnly);
        return;
    }
    for (int c = first; c <= last; ++c)
        Paint(line + 3 * std::size_t(c), c, gamutOnly);
}

} // namespace

namespace {

// With reach, each row is searched for its outline within its reach alone.
void FillRows(const TScene& scene, TBitmap& bitmap, const std::vector<TRowReach>* reach)
{
    // Never past the bitmap, whatever the plot size says.
    const int w = std::min(scene.Width, bitmap.Width());
    const int h = std::min(scene.Height, bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    const bool fullColor = scene.Options.FullColor;
    const bool gamutOnly = scene.Options.GamutOnly;
    const TViewport view = SceneViewport(scene);
    std::uint8_t* const first = bitmap.ScanLine(0);
    const qsizetype stride = bitmap.BytesPerLine();

    // The rows in bands of BandRows; this call paints every parts-th band from
    // band part on.
    const auto fillBands = [&](int part, int parts) {
        TGamutFill fill(scene.Standard, view, w);
        for (int band = part; band * BandRows < h; band += parts)
            for (int row = band * BandRows; row < std::min(h, (band + 1) * BandRows); ++row) {
                std::uint8_t* line = first + stride * row;
                int from = 0, end = w;
                if (reach) {
                    const TRowReach& r = (*reach)[std::size_t(row)];
                    from = std::clamp(r.First, 0, w);
                    end = std::clamp(r.Last + 1, from, w);
                }
                const int left = FindLeft(line, w, from, end);
                if (left >= w)
                    continue; // no outline: nothing to fill
                fill.SetRow(float(PixelToWorldY(view, row)));
                const int right = FindRight(line, w, left, end);

                if (fullColor || gamutOnly)
                    fill.PaintRun(line, left, right, gamutOnly);
                if (!fullColor) {
                    // Only the outline runs at the two ends; a painted pixel is no longer outline.
                    int c = left;
                    while (c < right && IsLocusPixel(line + 3 * std::size_t(c))) {
                        fill.Paint(line + 3 * std::size_t(c), c, false);
                        ++c;
                    }
                    c = right;
                    while (c > left && IsLocusPixel(line + 3 * std::size_t(c))) {
                        fill.Paint(line + 3 * std::size_t(c), c, false);
                        --c;
                    }
                }
            }
    };

    // Each row is painted from its own pixels alone, so a second thread may
    // take every other band, interleaved so that both get a like share of the
    // diagram.
    InTwoParts((fullColor || gamutOnly) && std::int64_t(w) * h >= SplitPixels, fillBands);
}

} // namespace

void DrawGamut(const TScene& scene, TBitmap& bitmap)
{
    FillRows(scene, bitmap, nullptr);
}

void DrawGamutWithin(const TScene& scene, TBitmap& bitmap, const std::vector<TRowReach>& reach)
{
    FillRows(scene, bitmap, &reach);
}
