#include "cie/ColorStd.h"

#include "app/DrawingState.h"
#include "options/plotoptions.h"
#include "plot/Errors.h"
#include "plot/MyPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

const TColorStd NTSCStd{0.14f, 0.08f, 0.21f, 0.71f, 0.67f, 0.33f, 0.3101f, 0.3162f};
const TColorStd PalSecamStd{0.15f, 0.06f, 0.29f, 0.60f, 0.64f, 0.33f, 0.3127f, 0.3291f};
const TColorStd SMPTEStd{0.155f, 0.07f, 0.31f, 0.595f, 0.63f, 0.34f, 0.3127f, 0.3291f};
const TColorStd EBUStd{0.15f, 0.06f, 0.30f, 0.60f, 0.64f, 0.33f, 0.3127f, 0.329f};

// Never all zero, so a conversion before the start state still divides by a real determinant.
TColorStd ColorStd = NTSCStd;

namespace {

// The cofactors of Cramer's rule for one standard. Each is a difference of two
// products of floats, formed in double exactly as the plain formula forms it.
struct TCramer {
    double R1, R2, R3; // R = (X*R1 - Y*R2 + Z*R3) / D
    double G1, G2, G3; // G = (Y*G1 - X*G2 - Z*G3) / D
    double B1, B2, B3; // B = (X*B1 - Y*B2 + Z*B3) / D
    float D;

    explicit TCramer(const TColorStd& s)
    {
        const float xR = s.RedX, yR = s.RedY, xG = s.GreenX, yG = s.GreenY;
        const float xB = s.BlueX, yB = s.BlueY;
        const float zR = float(1.0 - xR - yR);
        const float zG = float(1.0 - xG - yG);
        const float zB = float(1.0 - xB - yB);
        D = float(double(xR) * yG * zB - double(xG) * yR * zB - double(xR) * yB * zG
                  + double(xB) * yR * zG + double(xG) * yB * zR - double(xB) * yG * zR);
        R1 = double(yG) * zB - double(yB) * zG;
        R2 = double(xG) * zB - double(xB) * zG;
        R3 = double(xG) * yB - double(xB) * yG;
        G1 = double(xR) * zB - double(xB) * zR;
        G2 = double(yR) * zB - double(yB) * zR;
        G3 = double(xR) * yB - double(xB) * yR;
        B1 = double(yR) * zG - double(yG) * zR;
        B2 = double(xR) * zG - double(xG) * zR;
        B3 = double(xR) * yG - double(xG) * yR;
    }
};

std::uint8_t ScreenChannel(float c, float m)
{
    const double q = CheckedDivide(c, m);
    if (std::isnan(q))
        throw EInvalidOp();
    if (q == 0.0) // the power of 0 is 0
        return 0;
    // The square root is the correctly rounded power 0.5.
    return std::uint8_t(std::nearbyint(255.0 * std::sqrt(q)));
}

} // namespace

void XYZtoRGB(const TColorStd& s, float X, float Y, float Z, float& R, float& G, float& B)
{
    const TCramer k(s);
    R = float(CheckedDivide(X * k.R1 - Y * k.R2 + Z * k.R3, k.D));
    G = float(CheckedDivide(Y * k.G1 - X * k.G2 - Z * k.G3, k.D));
    B = float(CheckedDivide(X * k.B1 - Y * k.B2 + Z * k.B3, k.D));
}

void XYZtoRGB(float X, float Y, float Z, float& R, float& G, float& B)
{
    XYZtoRGB(ColorStd, X, Y, Z, R, G, B);
}

bool InsideGamut(float R, float G, float B) { return R >= 0.0f && G >= 0.0f && B >= 0.0f; }

float Clamp(float value, float lower, float upper)
{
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
    const float m = std::max(std::max(R, G), B);
    r = ScreenChannel(cR, m);
    g = ScreenChannel(cG, m);
    b = ScreenChannel(cB, m);
}

// ---------------------------------------------------------------- the fill

namespace {

inline bool IsLocusPixel(const std::uint8_t* px) { return px[0] == 10 && px[1] == 10 && px[2] == 10; }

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
        if (c < first)
            break;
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

bool VectorFillAllowed = true;

#if defined(__x86_64__) && defined(__GNUC__)
#define LUMICOR_AVX2_FILL 1
bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has && VectorFillAllowed;
}
#endif

// XYZtoRGB and ScreenRGB for the pixels of one fill, with every term that depends
// on the column alone or the row alone worked out once. The results are those of
// the plain formulas, bit for bit: the same roundings in the same order.
class TGamutFill {
public:
    TGamutFill(const TColorStd& s, int width)
        : K_(s), Std_(s), X_(std::size_t(width)), OneMinusX_(std::size_t(width)),
          XR1_(std::size_t(width)), XG2_(std::size_t(width)), XB1_(std::size_t(width))
    {
        Fast_ = K_.D != 0.0f;
        for (int c = 0; c < width; ++c) {
            const float x = float(PixelToWorldX(c));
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

    // Colours pixel c; with gamutOnly a colour outside the gamut leaves it as it is.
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
    void PaintRun(std::uint8_t* line, int first, int last, bool gamutOnly) const
    {
#ifdef LUMICOR_AVX2_FILL
        if (Fast_ && HasAvx2())
            first = PaintRunAvx2(line, first, last, gamutOnly);
#endif
        for (int c = first; c <= last; ++c)
            Paint(line + 3 * std::size_t(c), c, gamutOnly);
    }

private:
#ifdef LUMICOR_AVX2_FILL
    // Four pixels at a time, every lane through the plain formulas; gives back
    // the first column it left to the caller.
    __attribute__((target("avx2"))) int PaintRunAvx2(std::uint8_t* line, int first, int last,
                                                     bool gamutOnly) const;
#endif

    TCramer K_;
    TColorStd Std_;
    bool Fast_ = true;
    std::vector<float> X_;
    std::vector<double> OneMinusX_, XR1_, XG2_, XB1_;
    float Y_ = 0.0f;
    double YR2_ = 0.0, YG1_ = 0.0, YB2_ = 0.0;
};

#ifdef LUMICOR_AVX2_FILL
__attribute__((target("avx2"))) inline __m256d RoundToFloat(__m256d v)
{
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(v));
}

// 255 * (clamped v / m) to the power 0.5, to nearest, halves to even.
__attribute__((target("avx2"))) inline __m128i ScreenChannels(__m256d v, __m256d m)
{
    const __m256d clamped = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(1.0));
    return _mm256_cvtpd_epi32(_mm256_mul_pd(_mm256_set1_pd(255.0), _mm256_sqrt_pd(_mm256_div_pd(clamped, m))));
}

__attribute__((target("avx2"))) int TGamutFill::PaintRunAvx2(std::uint8_t* line, int first,
                                                             int last, bool gamutOnly) const
{
    const __m256d y = _mm256_set1_pd(double(Y_));
    const __m256d yR2 = _mm256_set1_pd(YR2_);
    const __m256d yG1 = _mm256_set1_pd(YG1_);
    const __m256d yB2 = _mm256_set1_pd(YB2_);
    const __m256d r3 = _mm256_set1_pd(K_.R3);
    const __m256d g3 = _mm256_set1_pd(K_.G3);
    const __m256d b3 = _mm256_set1_pd(K_.B3);
    const __m256d d = _mm256_set1_pd(double(K_.D));
    const __m256d zero = _mm256_setzero_pd();

    int c = first;
    for (; c + 3 <= last; c += 4) {
        const std::size_t i = std::size_t(c);
        const __m256d z = RoundToFloat(_mm256_sub_pd(_mm256_loadu_pd(&OneMinusX_[i]), y));
        const __m256d nR = _mm256_add_pd(_mm256_sub_pd(_mm256_loadu_pd(&XR1_[i]), yR2), _mm256_mul_pd(z, r3));
        const __m256d nG = _mm256_sub_pd(_mm256_sub_pd(yG1, _mm256_loadu_pd(&XG2_[i])), _mm256_mul_pd(z, g3));
        const __m256d nB = _mm256_add_pd(_mm256_sub_pd(_mm256_loadu_pd(&XB1_[i]), yB2), _mm256_mul_pd(z, b3));
        const __m256d R = RoundToFloat(_mm256_div_pd(nR, d));
        const __m256d G = RoundToFloat(_mm256_div_pd(nG, d));
        const __m256d B = RoundToFloat(_mm256_div_pd(nB, d));
        const __m256d m = _mm256_max_pd(_mm256_max_pd(R, G), B);

        // A largest amount of zero or less, or no number at all, takes the plain
        // path, which raises or gives black just as the formula does.
        const __m256d usable = _mm256_and_pd(_mm256_cmp_pd(m, zero, _CMP_GT_OQ),
                                             _mm256_and_pd(_mm256_cmp_pd(R, G, _CMP_ORD_Q),
                                                           _mm256_cmp_pd(B, B, _CMP_ORD_Q)));
        if (_mm256_movemask_pd(usable) != 0xF) {
            for (int k = 0; k < 4; ++k)
                Paint(line + 3 * std::size_t(c + k), c + k, gamutOnly);
            continue;
        }
        alignas(16) std::int32_t r[4], g[4], b[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(r), ScreenChannels(R, m));
        _mm_store_si128(reinterpret_cast<__m128i*>(g), ScreenChannels(G, m));
        _mm_store_si128(reinterpret_cast<__m128i*>(b), ScreenChannels(B, m));
        int paint = 0xF;
        if (gamutOnly) {
            const __m256d inside = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(R, zero, _CMP_GE_OQ),
                                                               _mm256_cmp_pd(G, zero, _CMP_GE_OQ)),
                                                 _mm256_cmp_pd(B, zero, _CMP_GE_OQ));
            paint = _mm256_movemask_pd(inside);
        }
        std::uint8_t* px = line + 3 * i;
        for (int k = 0; k < 4; ++k, px += 3) {
            if (paint & (1 << k)) {
                px[0] = std::uint8_t(b[k]);
                px[1] = std::uint8_t(g[k]);
                px[2] = std::uint8_t(r[k]);
            }
        }
    }
    return c;
}
#endif

} // namespace

void AllowVectorGamutFill(bool allow) { VectorFillAllowed = allow; }

void DrawGamut(TBitmap& bitmap)
{
    // Never past the bitmap, whatever the plot size says.
    const int w = std::min(PlotWidth, bitmap.Width());
    const int h = std::min(PlotHeight, bitmap.Height());
    if (w <= 0 || h <= 0)
        return;
    const bool fullColor = CurrentOptions.FullColor;
    const bool gamutOnly = CurrentOptions.GamutOnly;
    TGamutFill fill(ColorStd, w);

    for (int row = 0; row < h; ++row) {
        std::uint8_t* line = bitmap.ScanLine(row);
        fill.SetRow(float(PixelToWorldY(row)));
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
