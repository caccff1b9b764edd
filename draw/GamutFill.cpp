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

// The plain formulas of one pixel, with the products of x and y by the
// cofactors formed beforehand.
struct TPixelTerms {
    float X, Y;
    double OneMinusX, XR1, XG2, XB1;
    double YR2, YG1, YB2;
};

class TGamutFill {
public:
    TGamutFill(const TColorStd& s, const TChromaticityPlane& plane, const TViewport& view, int width)
        : K_(s),
          Std_(s),
          Uv_(plane.Kind == TPlaneKind::Cie1976uv),
          View_(view)
    {
        Fast_ = K_.D != 0.0f;
        const std::size_t n = std::size_t(width);
        if (Uv_) {
            // x = 9u' / (6u' - 16v' + 12), y = 4v' / (6u' - 16v' + 12), as
            // the plane has them (cie/ChromaticityPlane.cpp); the column's
            // parts once.
            U9_.resize(n);
            U6_.resize(n);
            for (int c = 0; c < width; ++c) {
                const double u = PixelToWorldX(view, c);
                U9_[std::size_t(c)] = 9.0 * u;
                U6_[std::size_t(c)] = 6.0 * u;
            }
            return;
        }
        X_.resize(n);
        OneMinusX_.resize(n);
        XR1_.resize(n);
        XG2_.resize(n);
        XB1_.resize(n);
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

    void SetRow(const TChromaticityPlane& plane, int row)
    {
        if (Uv_) {
            const double v = PixelToWorldY(View_, row);
            V16_ = 16.0 * v;
            V4_ = 4.0 * v;
            return;
        }
        const float y = float(RowY(plane, View_, row));
        Y_ = y;
        YR2_ = y * K_.R2;
        YG1_ = y * K_.G1;
        YB2_ = y * K_.B2;
    }

    // Colours pixel c by the plain formulas; with gamutOnly a colour outside the
    // gamut leaves it as it is, and so does a pixel without a chromaticity.
    void Paint(std::uint8_t* px, int c, bool gamutOnly) const
    {
        const std::size_t i = std::size_t(c);
        if (!Uv_) {
            PaintTerms(px, TPixelTerms{X_[i], Y_, OneMinusX_[i], XR1_[i], XG2_[i], XB1_[i], YR2_, YG1_, YB2_},
                       gamutOnly);
            return;
        }
        const double d = U6_[i] - V16_ + 12.0;
        if (!(d > 0.0))
            return;
        const double r = 1.0 / d;
        const float x = float(U9_[i] * r), y = float(V4_ * r);
        PaintTerms(px, TPixelTerms{x, y, 1.0 - double(x), x * K_.R1, x * K_.G2, x * K_.B1, y * K_.R2, y * K_.G1,
                                   y * K_.B2},
                   gamutOnly);
    }

    // Colours pixels first..last of the row.
    void PaintRun(std::uint8_t* line, int first, int last, bool gamutOnly) const;

private:
    void PaintTerms(std::uint8_t* px, const TPixelTerms& t, bool gamutOnly) const
    {
        const float z = float(t.OneMinusX - double(t.Y));
        float R, G, B;
        if (Fast_) {
            const double D = K_.D;
            R = float((t.XR1 - t.YR2 + z * K_.R3) / D);
            G = float((t.YG1 - t.XG2 - z * K_.G3) / D);
            B = float((t.XB1 - t.YB2 + z * K_.B3) / D);
        } else {
            XYZtoRGB(Std_, t.X, t.Y, z, R, G, B); // raises the division error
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

    // The vector loop may take the run: in the u'v' plane only where every
    // pixel of it has a chromaticity, which holds at both ends since the
    // denominator is linear along a row.
    bool VectorRun(int first, int last) const
    {
        if (!Fast_)
            return false;
        if (!Uv_)
            return true;
        return U6_[std::size_t(first)] - V16_ + 12.0 > 0.0 && U6_[std::size_t(last)] - V16_ + 12.0 > 0.0;
    }

    TFillRow Terms() const
    {
        TFillRow t{};
        if (Uv_) {
            t.U9 = U9_.data();
            t.U6 = U6_.data();
            t.V16 = V16_;
            t.V4 = V4_;
        } else {
            t.OneMinusX = OneMinusX_.data();
            t.XR1 = XR1_.data();
            t.XG2 = XG2_.data();
            t.XB1 = XB1_.data();
            t.Y = double(Y_);
            t.YR2 = YR2_;
            t.YG1 = YG1_;
            t.YB2 = YB2_;
        }
        t.R1 = K_.R1;
        t.R2 = K_.R2;
        t.R3 = K_.R3;
        t.G1 = K_.G1;
        t.G2 = K_.G2;
        t.G3 = K_.G3;
        t.B1 = K_.B1;
        t.B2 = K_.B2;
        t.B3 = K_.B3;
        t.InvD = 1.0 / double(K_.D);
        return t;
    }

    TCramer K_;
    TColorStd Std_;
    bool Fast_ = true;
    bool Uv_ = false;
    TViewport View_;
    // The xy plane: each column's terms, and the row's.
    std::vector<float> X_;
    std::vector<double> OneMinusX_, XR1_, XG2_, XB1_;
    float Y_ = 0.0f;
    double YR2_ = 0.0, YG1_ = 0.0, YB2_ = 0.0;
    // The u'v' plane: 9u' and 6u' of each column, 16v' and 4v' of the row.
    std::vector<double> U9_, U6_;
    double V16_ = 0.0, V4_ = 0.0;
    mutable std::vector<int> Doubtful_; // the vector loop's columns for the exact formula
};

} // namespace

namespace {

void TGamutFill::PaintRun(std::uint8_t* line, int first, int last, bool gamutOnly) const
{
    const int lanes = GamutFillLanes();
    if (lanes > 0 && last - first + 1 >= lanes && VectorRun(first, last)) {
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
                fill.SetRow(scene.Plane, row);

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
