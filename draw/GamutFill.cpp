// The gamut fill: the plain per-pixel formulas, with every term that depends on
// the column alone or the row alone worked out once, and on processors with a
// vector unit several pixels at a time (draw/GamutKernel.cpp). Either way the
// pixels are those of the plain formulas, bit for bit.

#include "cie/ColorStd.h"
#include "draw/GamutFill.h"

#include "base/Errors.h"
#include "cie/Cramer.h"
#include "draw/GamutKernel.h"
#include "plot/PlotLayer.h"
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

// The chromaticity x of a column and y of a row, in a plane where each
// depends on its own world coordinate alone (the xy plane: the world point).
double ColumnX(const TChromaticityPlane& plane, const TViewport& view, int c)
{
    const std::optional<TChromaticity> at = plane.ToChromaticity({PixelToWorldX(view, c), 0.0});
    return at ? at->X : NAN;
}

double RowY(const TChromaticityPlane& plane, const TViewport& view, int row)
{
    const std::optional<TChromaticity> at = plane.ToChromaticity({0.0, PixelToWorldY(view, row)});
    return at ? at->Y : NAN;
}

class TGamutFill {
public:
    TGamutFill(const TColorStd& s, const TChromaticityPlane& plane, const TViewport& view, int width)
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
            const float x = float(ColumnX(plane, view, c));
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

// Each row's inside runs from its first outline pixel to its last, as the
// outline's painted rows give them.
void FillRows(const TScene& scene, TBitmap& bitmap, const TPaintedRows& outline)
{
    // Never past the bitmap, whatever the plot size says.
    const int w = std::min(scene.Width, bitmap.Width());
    const int h = std::min({scene.Height, bitmap.Height(), outline.Height()});
    if (w <= 0 || h <= 0)
        return;
    const bool fullColor = scene.Options.FullColor;
    const bool gamutOnly = scene.Options.GamutOnly;
    const TViewport view = SceneViewport(scene);
    // Each column's and each row's terms once: a plane that mixes x and y
    // needs a fill of its own.
    if (!scene.Plane.Separable())
        throw ELumicorError(QStringLiteral("The fill cannot draw this chromaticity plane"));
    std::uint8_t* const first = bitmap.ScanLine(0);
    const qsizetype stride = bitmap.BytesPerLine();

    // The rows in bands of BandRows; this call paints every parts-th band from
    // band part on.
    const auto fillBands = [&](int part, int parts) {
        TGamutFill fill(scene.Standard, scene.Plane, view, w);
        for (int band = part; band * BandRows < h; band += parts)
            for (int row = band * BandRows; row < std::min(h, (band + 1) * BandRows); ++row) {
                const std::span<const TSpan> runs = outline.Row(row);
                // Only what lies on the bitmap.
                const int left = runs.empty() ? w : std::max(runs.front().First, 0);
                const int right = runs.empty() ? -1 : std::min(runs.back().Last, w - 1);
                if (left > right)
                    continue; // no outline: nothing to fill
                std::uint8_t* line = first + stride * row;
                fill.SetRow(float(RowY(scene.Plane, view, row)));

                if (fullColor || gamutOnly)
                    fill.PaintRun(line, left, right, gamutOnly);
                if (!fullColor) {
                    // Only the outline runs at the two ends, up to a pixel that
                    // is painted already (by the run above, or from the other end).
                    const auto unpainted = [&](int c) { return IsLocusPixel(line + 3 * std::size_t(c)); };
                    int c = left;
                    while (c < right && c <= runs.front().Last && unpainted(c)) {
                        fill.Paint(line + 3 * std::size_t(c), c, false);
                        ++c;
                    }
                    c = right;
                    while (c > left && c >= runs.back().First && unpainted(c)) {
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

TPaintedRows OutlineByColour(const TBitmap& bitmap)
{
    std::vector<std::size_t> starts;
    std::vector<TSpan> spans;
    for (int y = 0; y < bitmap.Height(); ++y) {
        starts.push_back(spans.size());
        const std::uint8_t* line = bitmap.ConstScanLine(y);
        for (int c = 0; c < bitmap.Width(); ++c) {
            if (!IsLocusPixel(line + 3 * std::size_t(c)))
                continue;
            const int from = c;
            while (c + 1 < bitmap.Width() && IsLocusPixel(line + 3 * std::size_t(c + 1)))
                ++c;
            spans.push_back({from, c});
        }
    }
    starts.push_back(spans.size());
    return TPaintedRows(std::move(starts), std::move(spans));
}

void DrawGamut(const TScene& scene, TBitmap& bitmap)
{
    FillRows(scene, bitmap, OutlineByColour(bitmap));
}

void DrawGamutInRows(const TScene& scene, TBitmap& bitmap, const TPaintedRows& outline)
{
    FillRows(scene, bitmap, outline);
}
