// The gamut fill: the plain per-pixel formulas, with every term that depends on
// the column alone or the row alone worked out once, and on processors with a
// vector unit several pixels at a time. Either way the pixels are those of the
// plain formulas, bit for bit.

#include "cie/ColorStd.h"

#include "cie/Cramer.h"
#include "plot/MyPlot.h"
#include "scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#define LUMICOR_VECTOR_FILL 1
// GCC 12 takes the deliberately undefined lanes of some AVX-512 intrinsics for
// uninitialised data.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace {

int VectorLanesAllowed = 8;

inline bool IsLocusPixel(const std::uint8_t* px)
{
    return px[0] == 10 && px[1] == 10 && px[2] == 10;
}

// The first outline column of the row, or w when there is none.
int FindLeft(const std::uint8_t* row, int w)
{
    const std::uint8_t* end = row + 3 * std::size_t(w);
    const std::uint8_t* from = row;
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

// The last outline column above 0, or 0 when there is none: column 0 is never
// tested. Nothing lies beyond the row's first outline column, left.
int FindRight(const std::uint8_t* row, int w, int left)
{
    if (left >= w)
        return 0;
    const std::size_t first = std::size_t(left) + 1;
    std::size_t end = 3 * std::size_t(w);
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

// What the vector loops read of one row.
struct TRowTerms {
    const double* oneMinusX;
    const double* xR1;
    const double* xG2;
    const double* xB1;
    double y, yR2, yG1, yB2;
    double r3, g3, b3, invD, d;
};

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
    TRowTerms Terms() const
    {
        return TRowTerms{OneMinusX_.data(),
                         XR1_.data(),
                         XG2_.data(),
                         XB1_.data(),
                         double(Y_),
                         YR2_,
                         YG1_,
                         YB2_,
                         K_.R3,
                         K_.G3,
                         K_.B3,
                         1.0 / double(K_.D),
                         double(K_.D)};
    }

    TCramer K_;
    TColorStd Std_;
    bool Fast_ = true;
    std::vector<float> X_;
    std::vector<double> OneMinusX_, XR1_, XG2_, XB1_;
    float Y_ = 0.0f;
    double YR2_ = 0.0, YG1_ = 0.0, YB2_ = 0.0;
};

} // namespace

#ifdef LUMICOR_VECTOR_FILL

#pragma GCC push_options
#pragma GCC target("avx2")
namespace {
namespace avx2 {

using VD = __m256d;
using VF = __m128;
using VI = __m128i;
constexpr int Lanes = 4;
constexpr unsigned AllLanes = 0xF;

inline VD SetD(double v)
{
    return _mm256_set1_pd(v);
}
inline VD LoadD(const double* p)
{
    return _mm256_loadu_pd(p);
}
inline VD Add(VD a, VD b)
{
    return _mm256_add_pd(a, b);
}
inline VD Sub(VD a, VD b)
{
    return _mm256_sub_pd(a, b);
}
inline VD Mul(VD a, VD b)
{
    return _mm256_mul_pd(a, b);
}
inline VD Div(VD a, VD b)
{
    return _mm256_div_pd(a, b);
}
inline VD MaxD(VD a, VD b)
{
    return _mm256_max_pd(a, b);
}
inline VD MinD(VD a, VD b)
{
    return _mm256_min_pd(a, b);
}
inline unsigned GreaterD(VD a, VD b)
{
    return unsigned(_mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_GT_OQ)));
}
inline unsigned GreaterEqualD(VD a, VD b)
{
    return unsigned(_mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_GE_OQ)));
}
inline VF ToFloat(VD v)
{
    return _mm256_cvtpd_ps(v);
}
inline VD ToDouble(VF v)
{
    return _mm256_cvtps_pd(v);
}
inline VD SqrtD(VD v)
{
    return _mm256_sqrt_pd(v);
}
inline VI RoundD(VD v)
{
    return _mm256_cvtpd_epi32(v);
}
inline unsigned EqualF(VF a, VF b)
{
    return unsigned(_mm_movemask_ps(_mm_cmp_ps(a, b, _CMP_EQ_OQ)));
}

// Pixels blue, green, red from the channels, for the lanes in paint.
inline void StorePixels(std::uint8_t* px, VI r, VI g, VI b, unsigned paint)
{
    const VI words = _mm_or_si128(_mm_or_si128(b, _mm_slli_epi32(g, 8)), _mm_slli_epi32(r, 16));
    if (paint == AllLanes) {
        const VI packed
            = _mm_shuffle_epi8(words, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(px), packed);
        const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
        std::memcpy(px + 8, &tail, 4);
        return;
    }
    alignas(16) std::uint32_t w[Lanes];
    _mm_store_si128(reinterpret_cast<__m128i*>(w), words);
    for (int k = 0; k < Lanes; ++k)
        if (paint & (1u << k))
            std::memcpy(px + 3 * k, &w[k], 3);
}

#include "cie/GamutKernel.inc"

} // namespace avx2
} // namespace
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f")
namespace {
namespace avx512 {

using VD = __m512d;
using VF = __m256;
using VI = __m256i;
constexpr int Lanes = 8;
constexpr unsigned AllLanes = 0xFF;

inline VD SetD(double v)
{
    return _mm512_set1_pd(v);
}
inline VD LoadD(const double* p)
{
    return _mm512_loadu_pd(p);
}
inline VD Add(VD a, VD b)
{
    return _mm512_add_pd(a, b);
}
inline VD Sub(VD a, VD b)
{
    return _mm512_sub_pd(a, b);
}
inline VD Mul(VD a, VD b)
{
    return _mm512_mul_pd(a, b);
}
inline VD Div(VD a, VD b)
{
    return _mm512_div_pd(a, b);
}
inline VD MaxD(VD a, VD b)
{
    return _mm512_max_pd(a, b);
}
inline VD MinD(VD a, VD b)
{
    return _mm512_min_pd(a, b);
}
inline unsigned GreaterD(VD a, VD b)
{
    return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ);
}
inline unsigned GreaterEqualD(VD a, VD b)
{
    return _mm512_cmp_pd_mask(a, b, _CMP_GE_OQ);
}
inline VF ToFloat(VD v)
{
    return _mm512_cvtpd_ps(v);
}
inline VD ToDouble(VF v)
{
    return _mm512_cvtps_pd(v);
}
inline VD SqrtD(VD v)
{
    return _mm512_sqrt_pd(v);
}
inline VI RoundD(VD v)
{
    return _mm512_cvtpd_epi32(v);
}
inline unsigned EqualF(VF a, VF b)
{
    return unsigned(_mm256_movemask_ps(_mm256_cmp_ps(a, b, _CMP_EQ_OQ)));
}

inline void StorePixels(std::uint8_t* px, VI r, VI g, VI b, unsigned paint)
{
    const VI words = _mm256_or_si256(_mm256_or_si256(b, _mm256_slli_epi32(g, 8)), _mm256_slli_epi32(r, 16));
    if (paint == AllLanes) {
        // Each half packs its four pixels into its low twelve bytes.
        const VI packed = _mm256_shuffle_epi8(words,
                                              _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                                               0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
        const __m128i low = _mm256_castsi256_si128(packed);
        const __m128i high = _mm256_extracti128_si256(packed, 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px), low); // its last four bytes are overwritten next
        _mm_storel_epi64(reinterpret_cast<__m128i*>(px + 12), high);
        const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(high, 8));
        std::memcpy(px + 20, &tail, 4);
        return;
    }
    alignas(32) std::uint32_t w[Lanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(w), words);
    for (int k = 0; k < Lanes; ++k)
        if (paint & (1u << k))
            std::memcpy(px + 3 * k, &w[k], 3);
}

#include "cie/GamutKernel.inc"

} // namespace avx512
} // namespace
#pragma GCC pop_options

#endif

namespace {

void TGamutFill::PaintRun(std::uint8_t* line, int first, int last, bool gamutOnly) const
{
#ifdef LUMICOR_VECTOR_FILL
    static const bool hasAvx512 = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));
    static const bool hasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    if (Fast_) {
        if (hasAvx512 && VectorLanesAllowed >= avx512::Lanes)
            first = avx512::PaintRun(Terms(), *this, line, first, last, gamutOnly);
        if (hasAvx2 && VectorLanesAllowed >= avx2::Lanes)
            first = avx2::PaintRun(Terms(), *this, line, first, last, gamutOnly);
    }
#endif
    for (int c = first; c <= last; ++c)
        Paint(line + 3 * std::size_t(c), c, gamutOnly);
}

} // namespace

void LimitGamutFillLanes(int lanes)
{
    VectorLanesAllowed = lanes;
}

void DrawGamut(const TScene& scene, TBitmap& bitmap)
{
    // Never past the bitmap, whatever the plot size says.
    const int w = std::min(scene.Width, bitmap.Width());
    const int h = std::min(scene.Height, bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    const bool fullColor = scene.Options.FullColor;
    const bool gamutOnly = scene.Options.GamutOnly;
    const TViewport view = SceneViewport(scene);
    TGamutFill fill(scene.Standard, view, w);

    for (int row = 0; row < h; ++row) {
        std::uint8_t* line = bitmap.ScanLine(row);
        fill.SetRow(float(PixelToWorldY(view, row)));
        const int left = FindLeft(line, w);
        const int right = FindRight(line, w, left);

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
}
