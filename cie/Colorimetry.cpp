#include "cie/Colorimetry.h"

#include "cie/Locus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Neighbouring table temperatures differ by this ratio: fine enough that the
// interpolation errs by well under 0.1 K below 10 000 K.
constexpr double TableRatio = 1.001;
// Below this |Duv| the triangular solution is the better one (Ohno 2014).
constexpr double TriangularBelow = 0.002;

bool Finite(double v)
{
    return std::isfinite(v);
}

double Distance2(const TPlanckianTable& t, std::size_t i, TUv p)
{
    const double du = t.U[i] - p.U;
    const double dv = t.V[i] - p.V;
    return du * du + dv * dv;
}

// The entry nearest to p: the nearest of every 256th entry, then of every
// 16th around it, then of all around that. The distance along the locus has
// one minimum for a point near it, and the nearest sample of such a function
// lies within one spacing of its minimum.
std::size_t NearestEntry(const TPlanckianTable& t, TUv p)
{
    std::size_t lo = 0, hi = t.Kelvin.size() - 1, best = 0;
    for (const std::size_t stride : {std::size_t(256), std::size_t(16), std::size_t(1)}) {
        double bestD = std::numeric_limits<double>::infinity();
        for (std::size_t i = lo;; i = std::min(i + stride, hi)) {
            const double d = Distance2(t, i, p);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
            if (i == hi)
                break;
        }
        lo = best > stride ? best - stride : 0;
        hi = std::min(best + stride, hi);
    }
    return best;
}

} // namespace

std::optional<TUv> UvPrimeFromXy(double x, double y)
{
    const double d = -2.0 * x + 12.0 * y + 3.0;
    if (d == 0.0 || !Finite(d))
        return std::nullopt;
    const TUv uv{4.0 * x / d, 9.0 * y / d};
    if (!Finite(uv.U) || !Finite(uv.V))
        return std::nullopt;
    return uv;
}

std::optional<TUv> Uv1960FromXy(double x, double y)
{
    const std::optional<TUv> p = UvPrimeFromXy(x, y);
    if (!p)
        return std::nullopt;
    return TUv{p->U, p->V * 2.0 / 3.0};
}

std::optional<TChromaticity> XyFromUv1960(TUv uv)
{
    const double d = 2.0 * uv.U - 8.0 * uv.V + 4.0;
    if (d == 0.0 || !Finite(d))
        return std::nullopt;
    return TChromaticity{3.0 * uv.U / d, 2.0 * uv.V / d};
}

TCmfSamples CmfSamples(const TObserver& observer)
{
    TCmfSamples s;
    for (const TCmfRecord& r : observer.Records()) {
        s.Wavelength.push_back(r.Wavelength);
        s.XBar.push_back(r.XBar);
        s.YBar.push_back(r.YBar);
        s.ZBar.push_back(r.ZBar);
    }
    return s;
}

namespace {

// What Planck's law needs of each sample, worked out once for many temperatures.
struct TPlanckTerms {
    std::vector<double> Power5; // lambda^-5, lambda in micrometres
    std::vector<double> Power4; // lambda^-4
    std::vector<double> C2Over; // c2 / lambda, lambda in metres
};

TPlanckTerms PlanckTerms(const TCmfSamples& cmf)
{
    TPlanckTerms terms;
    for (const double nm : cmf.Wavelength) {
        const double um = nm * 1e-3;
        terms.Power4.push_back(1.0 / (um * um * um * um));
        terms.Power5.push_back(terms.Power4.back() / um);
        terms.C2Over.push_back(PlanckC2 / (nm * 1e-9));
    }
    return terms;
}

// Also compiled for AVX2: plain SSE code slows down many times over in a
// process whose start-up left the upper halves of the vector registers in use
// (as QGuiApplication's does); the same operations in the newer encoding do not.
// No fused multiply-adds either way, so both give the same sums.
__attribute__((target_clones("avx2", "default"))) std::optional<TChromaticity>
PlanckianXY(const TCmfSamples& cmf, const TPlanckTerms& terms, double kelvin)
{
    double X = 0.0, Y = 0.0, Z = 0.0;
    const bool infinite = std::isinf(kelvin);
    for (std::size_t i = 0; i < cmf.Wavelength.size(); ++i) {
        // c1 and the unit of lambda drop out of the chromaticity.
        const double m = infinite ? terms.Power4[i] : terms.Power5[i] / std::expm1(terms.C2Over[i] / kelvin);
        X += m * cmf.XBar[i];
        Y += m * cmf.YBar[i];
        Z += m * cmf.ZBar[i];
    }
    const double s = X + Y + Z;
    if (!(s > 0.0) || !Finite(s))
        return std::nullopt;
    return TChromaticity{X / s, Y / s};
}

} // namespace

std::optional<TChromaticity> PlanckianXY(const TCmfSamples& cmf, double kelvin)
{
    return PlanckianXY(cmf, PlanckTerms(cmf), kelvin);
}

TPlanckianTable BuildPlanckianTable(const TCmfSamples& cmf)
{
    TPlanckianTable t;
    const double first = CctLowest / (TableRatio * TableRatio);
    const double step = std::log(TableRatio);
    const int n = int(std::ceil(std::log(CctHighest / first) / step)) + 3;
    t.Kelvin.reserve(std::size_t(n));
    t.U.reserve(std::size_t(n));
    t.V.reserve(std::size_t(n));
    const TPlanckTerms terms = PlanckTerms(cmf);
    for (int i = 0; i < n; ++i) {
        const double kelvin = first * std::exp(i * step);
        const std::optional<TChromaticity> xy = PlanckianXY(cmf, terms, kelvin);
        if (!xy)
            return {};
        const std::optional<TUv> uv = Uv1960FromXy(xy->X, xy->Y);
        if (!uv)
            return {};
        t.Kelvin.push_back(kelvin);
        t.U.push_back(uv->U);
        t.V.push_back(uv->V);
    }
    return t;
}

TCct CctFromUv(const TPlanckianTable& t, TUv p)
{
    if (t.Kelvin.size() < 3 || !Finite(p.U) || !Finite(p.V))
        return {};
    const std::size_t m = NearestEntry(t, p);
    if (m == 0 || m + 1 == t.Kelvin.size())
        return {};

    const double t0 = t.Kelvin[m - 1], t1 = t.Kelvin[m], t2 = t.Kelvin[m + 1];
    const double d0 = std::sqrt(Distance2(t, m - 1, p));
    const double d1 = std::sqrt(Distance2(t, m, p));
    const double d2 = std::sqrt(Distance2(t, m + 1, p));

    // Triangular: p projected onto the chord from m-1 to m+1 of length l,
    // at a distance x from m-1.
    const double du = t.U[m + 1] - t.U[m - 1];
    const double dv = t.V[m + 1] - t.V[m - 1];
    const double l = std::hypot(du, dv);
    const double x = (d0 * d0 - d2 * d2 + l * l) / (2.0 * l);
    double kelvin = t0 + (t2 - t0) * x / l;
    double duv = std::sqrt(std::max(0.0, d0 * d0 - x * x));
    // Temperature rises towards smaller u, so above the locus is to the right
    // of the direction of rising temperature.
    const double uAt = t.U[m - 1] + du * x / l;
    const double vAt = t.V[m - 1] + dv * x / l;
    const double side = du * (p.V - vAt) - dv * (p.U - uAt);
    const double sign = side > 0.0 ? -1.0 : 1.0;

    if (duv >= TriangularBelow) {
        // Parabolic: the parabola through (T, d) of the three entries, its
        // vertex in T measured from entry m (Ohno's equations, shifted so
        // that T^2 loses no digits).
        const double h0 = t0 - t1, h2 = t2 - t1;
        const double s0 = (d0 - d1) / h0, s2 = (d2 - d1) / h2;
        const double a = (s0 - s2) / (h0 - h2);
        const double b = s0 - a * h0;
        if (a > 0.0) {
            kelvin = t1 - b / (2.0 * a);
            duv = d1 - b * b / (4.0 * a);
        }
    }

    TCct result;
    if (!Finite(kelvin) || kelvin < CctLowest || kelvin > CctHighest)
        return result;
    result.Duv = sign * duv;
    if (duv <= DuvLimit)
        result.Kelvin = kelvin;
    return result;
}

TCct CctFromXy(const TPlanckianTable& table, double x, double y)
{
    const std::optional<TUv> uv = Uv1960FromXy(x, y);
    if (!uv)
        return {};
    return CctFromUv(table, *uv);
}

std::optional<TChromaticity> XyFromCctDuv(const TCmfSamples& cmf, double kelvin, double duv)
{
    const TPlanckTerms terms = PlanckTerms(cmf);
    const std::optional<TChromaticity> on = PlanckianXY(cmf, terms, kelvin);
    const std::optional<TChromaticity> next = PlanckianXY(cmf, terms, kelvin * 1.0001);
    if (!on || !next)
        return std::nullopt;
    const std::optional<TUv> a = Uv1960FromXy(on->X, on->Y), b = Uv1960FromXy(next->X, next->Y);
    if (!a || !b)
        return std::nullopt;
    const double tu = b->U - a->U, tv = b->V - a->V, length = std::hypot(tu, tv);
    if (length == 0.0)
        return std::nullopt;
    // Temperature rises towards smaller u: the normal (tv, -tu) points up, to positive Duv.
    const double nu = tv / length * duv, nv = -tu / length * duv;
    return XyFromUv1960({a->U + nu, a->V + nv});
}

TChromaticity WhitePointXY(TWhitePoint white)
{
    switch (white) {
    case TWhitePoint::D65: return {0.31272, 0.32903};
    case TWhitePoint::E: break;
    }
    return {1.0 / 3.0, 1.0 / 3.0};
}

TLocusSamples LocusSamples(const TObserver& observer)
{
    TLocusSamples locus;
    for (const TCmfRecord& r : observer.Records()) {
        const double s = r.XBar + r.YBar + r.ZBar;
        if (!(s > 0.0))
            continue;
        locus.Wavelength.push_back(r.Wavelength);
        locus.Xy.push_back({r.XBar / s, r.YBar / s});
    }
    return locus;
}

namespace {

struct THit {
    double Along = std::numeric_limits<double>::infinity(); // in units of the direction
    double Wavelength = 0.0;
    TChromaticity At;
    bool Purple = false;
};

// Where the ray from o along d first crosses the segment a-b, as t >= 0 of
// o + t d and s in [0, 1] of a + s (b - a).
bool RayMeetsSegment(TChromaticity o, TChromaticity d, TChromaticity a, TChromaticity b, double& t, double& s)
{
    const double ex = b.X - a.X, ey = b.Y - a.Y;
    const double den = d.X * ey - d.Y * ex;
    if (den == 0.0)
        return false;
    const double wx = a.X - o.X, wy = a.Y - o.Y;
    t = (wx * ey - wy * ex) / den;
    s = (wx * d.Y - wy * d.X) / den;
    // The ends of neighbouring segments meet: a ray through a sample hits both.
    constexpr double slack = 1e-12;
    return t >= 0.0 && s >= -slack && s <= 1.0 + slack;
}

// The first crossing of the ray with the locus and, when purple is asked
// for, with the purple line joining its ends.
THit FirstCrossing(const TLocusSamples& locus, TChromaticity o, TChromaticity d, bool purple)
{
    THit hit;
    const std::size_t n = locus.Xy.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double t, s;
        if (RayMeetsSegment(o, d, locus.Xy[i], locus.Xy[i + 1], t, s) && t < hit.Along) {
            s = std::clamp(s, 0.0, 1.0);
            hit.Along = t;
            hit.Wavelength = locus.Wavelength[i] + s * (locus.Wavelength[i + 1] - locus.Wavelength[i]);
            hit.At = {o.X + t * d.X, o.Y + t * d.Y};
            hit.Purple = false;
        }
    }
    double t, s;
    if (purple && n >= 2 && RayMeetsSegment(o, d, locus.Xy[n - 1], locus.Xy[0], t, s) && t < hit.Along) {
        hit.Along = t;
        hit.At = {o.X + t * d.X, o.Y + t * d.Y};
        hit.Purple = true;
    }
    return hit;
}

// Within this of each other in x and y two locus points are one: the
// table's own precision, five decimals of chromaticity.
constexpr double SamePoint = 1e-5;

bool Near(TChromaticity a, TChromaticity b)
{
    return std::fabs(a.X - b.X) <= SamePoint && std::fabs(a.Y - b.Y) <= SamePoint;
}

// From about 699 to 830 nm the locus is one point (0.73469, 0.26531): a line
// from the white through it meets the locus there, or passes it by rounding
// to reach the purple line. Either way its dominant wavelength is the first
// of that point, the shortest. The same at the violet end, where the locus
// moves but slowly. None when p is at neither end.
std::optional<double> LocusEndAt(const TLocusSamples& locus, TChromaticity p)
{
    const std::size_t n = locus.Xy.size();
    if (Near(p, locus.Xy[n - 1])) {
        std::size_t i = n - 1;
        while (i > 0 && Near(locus.Xy[i - 1], locus.Xy[n - 1]))
            --i;
        return locus.Wavelength[i];
    }
    if (Near(p, locus.Xy[0])) {
        std::size_t i = 0;
        while (i + 1 < n && Near(locus.Xy[i + 1], locus.Xy[0]))
            ++i;
        return locus.Wavelength[i];
    }
    return std::nullopt;
}

} // namespace

TDominant DominantWavelength(const TLocusSamples& locus, TChromaticity white, TChromaticity colour)
{
    TDominant result;
    if (!Finite(colour.X) || !Finite(colour.Y) || locus.Xy.size() < 2)
        return result;
    const TChromaticity d{colour.X - white.X, colour.Y - white.Y};
    const double length = std::hypot(d.X, d.Y);
    if (length == 0.0) {
        result.Purity = 0.0;
        return result;
    }
    const THit hit = FirstCrossing(locus, white, d, true);
    if (!Finite(hit.Along) || hit.Along == 0.0)
        return result;
    result.Purity = 1.0 / hit.Along; // the colour lies at t = 1
    if (const std::optional<double> end = LocusEndAt(locus, hit.At)) {
        result.Wavelength = *end;
        return result;
    }
    if (!hit.Purple) {
        result.Wavelength = hit.Wavelength;
        return result;
    }
    const THit back = FirstCrossing(locus, white, {-d.X, -d.Y}, false);
    if (Finite(back.Along))
        result.Wavelength = -back.Wavelength;
    return result;
}

TColorimetry BuildColorimetry(const TObserver& observer)
{
    TColorimetry c;
    c.Cmf = CmfSamples(observer);
    c.Planckian = BuildPlanckianTable(c.Cmf);
    c.Locus = LocusSamples(observer);
    return c;
}

TChromaticityValues DescribeChromaticity(const TColorimetry& c, double x, double y, TWhitePoint white)
{
    TChromaticityValues v;
    v.X = x;
    v.Y = y;
    v.UvPrime = UvPrimeFromXy(x, y);
    if (v.UvPrime)
        v.Cct = CctFromUv(c.Planckian, TUv{v.UvPrime->U, v.UvPrime->V * 2.0 / 3.0});
    // Within the rounding of a spectrum's 32-bit sums, as InsideSpectralLocus.
    constexpr double locusTolerance = 1e-5;
    if (!c.Locus.Xy.empty() && !InsidePolygon(c.Locus.Xy, TChromaticity{x, y}, locusTolerance)) {
        v.OutsideLocus = true;
        return v;
    }
    v.Dominant = DominantWavelength(c.Locus, WhitePointXY(white), TChromaticity{x, y});
    // So close to the white that the direction is noise: about 1e-4 in x and
    // y, the precision of published white points.
    if (v.Dominant.Purity && *v.Dominant.Purity < LeastPurity)
        v.Dominant = {};
    return v;
}
