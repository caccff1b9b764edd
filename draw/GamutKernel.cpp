// The vector loop of the gamut fill. Highway compiles this file once for each
// instruction set (foreach_target.h includes it again for each); every lane
// gives what the exact scalar formula gives, and a lane that a check does not
// clear is handed back to it.
//
// The amounts R, G, B: the three divisions by the determinant D are products
// with 1 / D, nudged up and down by 2^-40; when both round to one float, the
// quotient does too, being within a few units in the last place of the product.
//
// The channel, 255 * (clamped v / m) to the power 0.5 rounded half to even in
// double: worked out in float as sqrt(clamped v * (65025 / m)), whose three
// roundings leave it within 2 units in the last place (3.1e-5 at 255) of the
// true value. Farther than 1e-4 from a half, it rounds to the same byte as the
// double formula; nearer, the lane is doubtful.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "draw/GamutKernel.cpp"
#include <hwy/foreach_target.h> // must come before highway.h
#include <hwy/highway.h>

#include "draw/GamutFill.h"
#include "draw/GamutKernel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

HWY_BEFORE_NAMESPACE();
namespace lumicor_fill {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// One lane is no vector: the exact formula does it alone.
int Lanes()
{
    return 0;
}

int DoubleLanes()
{
    return 1;
}

void PaintRun(const TFillRow&, std::uint8_t*, int, int, bool, std::vector<int>&)
{
}
#else
// Floats fill whole vectors; the doubles before them come in two halves.
int Lanes()
{
    return int(hn::Lanes(hn::ScalableTag<float>()));
}

int DoubleLanes()
{
    return int(hn::Lanes(hn::ScalableTag<double>()));
}

void PaintRun(const TFillRow& t, std::uint8_t* line, int first, int last, bool gamutOnly, std::vector<int>& doubtful)
{
    const hn::ScalableTag<float> df;
    const hn::Half<decltype(df)> dh;
    const hn::Rebind<double, decltype(dh)> dd;
    const hn::RebindToUnsigned<decltype(df)> du;
    const hn::Rebind<std::uint8_t, decltype(df)> d8;
    using VD = hn::Vec<decltype(dd)>;
    using VF = hn::Vec<decltype(df)>;
    using MF = hn::Mask<decltype(df)>;
    const int lanes = int(hn::Lanes(df));
    const std::size_t half = hn::Lanes(dd);

    const VD y = hn::Set(dd, t.Y);
    const VD yR2 = hn::Set(dd, t.YR2);
    const VD yG1 = hn::Set(dd, t.YG1);
    const VD yB2 = hn::Set(dd, t.YB2);
    const VD r3 = hn::Set(dd, t.R3);
    const VD g3 = hn::Set(dd, t.G3);
    const VD b3 = hn::Set(dd, t.B3);
    const VD invD = hn::Set(dd, t.InvD);
    const VD r1 = hn::Set(dd, t.R1);
    const VD r2 = hn::Set(dd, t.R2);
    const VD g1 = hn::Set(dd, t.G1);
    const VD g2 = hn::Set(dd, t.G2);
    const VD b1 = hn::Set(dd, t.B1);
    const VD b2 = hn::Set(dd, t.B2);
    const VD v16 = hn::Set(dd, t.V16);
    const VD v4 = hn::Set(dd, t.V4);
    const VD oneD = hn::Set(dd, 1.0);
    const VD twelve = hn::Set(dd, 12.0);
    const VD down = hn::Set(dd, 1.0 - 0x1p-40);
    const VD up = hn::Set(dd, 1.0 + 0x1p-40);
    const VF zero = hn::Zero(df);
    const VF one = hn::Set(df, 1.0f);
    const VF squareFull = hn::Set(df, 65025.0f); // 255 squared
    const VF tiny = hn::Set(df, 1e-30f);
    const VF clear = hn::Set(df, 0.5f - 1e-4f);
    // Added to a value of 0 to 256, 2^23 rounds it to a whole number, half to
    // even, which then stands in the low bits.
    const VF bias = hn::Set(df, 0x1p23f);

    // R, G and B of the columns from i on, in double as the plain formula has them.
    struct TNumerators {
        VD R, G, B;
    };
    const auto toFloat = [&](VD v) { return hn::PromoteTo(dd, hn::DemoteTo(dh, v)); };
    const auto numerators = [&](std::size_t i) {
        if (t.U9) {
            // x and y of the u'v' plane's pixels, then the plain formulas' sums.
            const VD r = hn::Div(oneD, hn::Add(hn::Sub(hn::LoadU(dd, t.U6 + i), v16), twelve));
            const VD x = toFloat(hn::Mul(hn::LoadU(dd, t.U9 + i), r));
            const VD yv = toFloat(hn::Mul(v4, r));
            const VD z = toFloat(hn::Sub(hn::Sub(oneD, x), yv));
            return TNumerators{hn::Add(hn::Sub(hn::Mul(x, r1), hn::Mul(yv, r2)), hn::Mul(z, r3)),
                               hn::Sub(hn::Sub(hn::Mul(yv, g1), hn::Mul(x, g2)), hn::Mul(z, g3)),
                               hn::Add(hn::Sub(hn::Mul(x, b1), hn::Mul(yv, b2)), hn::Mul(z, b3))};
        }
        const VD z = toFloat(hn::Sub(hn::LoadU(dd, t.OneMinusX + i), y));
        return TNumerators{hn::Add(hn::Sub(hn::LoadU(dd, t.XR1 + i), yR2), hn::Mul(z, r3)),
                           hn::Sub(hn::Sub(yG1, hn::LoadU(dd, t.XG2 + i)), hn::Mul(z, g3)),
                           hn::Add(hn::Sub(hn::LoadU(dd, t.XB1 + i), yB2), hn::Mul(z, b3))};
    };
    const auto amount = [&](VD low, VD high, MF& fine) {
        const VD rl = hn::Mul(low, invD);
        const VD rh = hn::Mul(high, invD);
        const VF lo = hn::Combine(df, hn::DemoteTo(dh, hn::Mul(rh, down)), hn::DemoteTo(dh, hn::Mul(rl, down)));
        const VF hi = hn::Combine(df, hn::DemoteTo(dh, hn::Mul(rh, up)), hn::DemoteTo(dh, hn::Mul(rl, up)));
        fine = hn::And(fine, hn::Eq(lo, hi));
        return lo;
    };
    // The channel plus 2^23; dist is how far the channel lies from the whole number it rounds to.
    const auto channel = [&](VF v, VF inv, VF& dist) {
        const VF c = hn::Min(hn::Max(v, zero), one);
        const VF exact = hn::Sqrt(hn::Mul(c, inv));
        const VF biased = hn::Add(exact, bias);
        dist = hn::Abs(hn::Sub(exact, hn::Sub(biased, bias)));
        return biased;
    };
    const auto toBytes = [&](VF biased) { return hn::TruncateTo(d8, hn::BitCast(du, biased)); };
    const auto fromBytes = [&](hn::Vec<decltype(d8)> v) {
        return hn::Add(hn::ConvertTo(df, hn::BitCast(hn::RebindToSigned<decltype(du)>(), hn::PromoteTo(du, v))), bias);
    };

    for (int c = first;; c = std::min(c + lanes, last - lanes + 1)) {
        const std::size_t i = std::size_t(c);
        std::uint8_t* px = line + 3 * i;
        const TNumerators low = numerators(i);
        const TNumerators high = numerators(i + half);
        MF fine = hn::FirstN(df, std::size_t(lanes));
        const VF R = amount(low.R, high.R, fine);
        const VF G = amount(low.G, high.G, fine);
        const VF B = amount(low.B, high.B, fine);
        const VF m = hn::Max(hn::Max(R, G), B);
        // A largest amount of zero or less is the exact formula's to raise or to
        // paint black; one far below any real colour's (at least a third) would
        // make 65025 / m infinite.
        fine = hn::And(fine, hn::Gt(m, tiny));
        const VF inv = hn::Div(squareFull, m);
        VF distR, distG, distB;
        VF red = channel(R, inv, distR);
        VF green = channel(G, inv, distG);
        VF blue = channel(B, inv, distB);
        fine = hn::And(fine, hn::Lt(hn::Max(hn::Max(distR, distG), distB), clear));
        if (gamutOnly) {
            // Only lanes inside the gamut and beyond doubt change their pixel.
            const MF paint = hn::And(fine, hn::And(hn::And(hn::Ge(R, zero), hn::Ge(G, zero)), hn::Ge(B, zero)));
            hn::Vec<decltype(d8)> oldBlue, oldGreen, oldRed;
            hn::LoadInterleaved3(d8, px, oldBlue, oldGreen, oldRed);
            red = hn::IfThenElse(paint, red, fromBytes(oldRed));
            green = hn::IfThenElse(paint, green, fromBytes(oldGreen));
            blue = hn::IfThenElse(paint, blue, fromBytes(oldBlue));
        }
        hn::StoreInterleaved3(toBytes(blue), toBytes(green), toBytes(red), d8, px);
        if (!hn::AllTrue(df, fine)) {
            std::uint8_t bits[64] = {};
            hn::StoreMaskBits(df, hn::Not(fine), bits);
            for (int k = 0; k < lanes; ++k)
                if (bits[k / 8] >> (k % 8) & 1)
                    doubtful.push_back(c + k);
        }
        // The last step may overlap the one before: painting a pixel twice gives it the same colour.
        if (c + lanes - 1 >= last)
            break;
    }
}
#endif

} // namespace HWY_NAMESPACE
} // namespace lumicor_fill
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace lumicor_fill {
HWY_EXPORT(Lanes);
HWY_EXPORT(DoubleLanes);
HWY_EXPORT(PaintRun);

namespace {
bool VectorsAllowed = true;
} // namespace
} // namespace lumicor_fill

int GamutFillLanes()
{
    return lumicor_fill::VectorsAllowed ? HWY_DYNAMIC_DISPATCH(lumicor_fill::Lanes)() : 0;
}

void PaintRunVector(const TFillRow& row, std::uint8_t* line, int first, int last, bool gamutOnly,
                    std::vector<int>& doubtful)
{
    HWY_DYNAMIC_DISPATCH(lumicor_fill::PaintRun)(row, line, first, last, gamutOnly, doubtful);
}

void LimitGamutFillLanes(int lanes)
{
    // Every instruction set whose vectors hold at most that many doubles.
    hwy::SetSupportedTargetsForTest(0);
    std::int64_t allowed = 0;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        if (HWY_DYNAMIC_DISPATCH(lumicor_fill::DoubleLanes)() <= lanes)
            allowed |= target;
    }
    lumicor_fill::VectorsAllowed = lanes > 1 && allowed != 0;
    hwy::SetSupportedTargetsForTest(allowed);
}
#endif
