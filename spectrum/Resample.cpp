#include "spectrum/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::size_t FewestForCurves = 6;

// Sprague's fifth-degree interpolation on equal steps (CIE 167:2005, 5.1.2.2):
// two points are added beyond each end from the six nearest, then each step
// from f[i] to f[i+1] is a quintic in its fraction t of the step, from
// f[i-2] ... f[i+3].
std::vector<double> SpragueExtended(std::span<const double> f)
{
    static constexpr std::array<std::array<double, 6>, 4> ends = {{
        {884, -1960, 3033, -2648, 1080, -180}, // f[-2] from f[0..5]
        {508, -540, 488, -367, 144, -24}, // f[-1]
        {-24, 144, -367, 488, -540, 508}, // f[n] from f[n-6..n-1]
        {-180, 1080, -2648, 3033, -1960, 884}, // f[n+1]
    }};
    const std::size_t n = f.size();
    const auto extra = [&](std::size_t row, std::size_t from) {
        double s = 0;
        for (std::size_t k = 0; k < 6; ++k)
            s += ends[row][k] * f[from + k];
        return s / 209;
    };
    std::vector<double> e;
    e.reserve(n + 4);
    e.push_back(extra(0, 0));
    e.push_back(extra(1, 0));
    e.insert(e.end(), f.begin(), f.end());
    e.push_back(extra(2, n - 6));
    e.push_back(extra(3, n - 6));
    return e;
}

// e is SpragueExtended(f); the step from f[i] to f[i + 1] at fraction t.
double SpragueAt(const std::vector<double>& e, std::size_t i, double t)
{
    const double* p = e.data() + i; // p[0] is f[i-2]
    const double a1 = (2 * p[0] - 16 * p[1] + 16 * p[3] - 2 * p[4]) / 24;
    const double a2 = (-p[0] + 16 * p[1] - 30 * p[2] + 16 * p[3] - p[4]) / 24;
    const double a3 = (-9 * p[0] + 39 * p[1] - 70 * p[2] + 66 * p[3] - 33 * p[4] + 7 * p[5]) / 24;
    const double a4 = (13 * p[0] - 64 * p[1] + 126 * p[2] - 124 * p[3] + 61 * p[4] - 12 * p[5]) / 24;
    const double a5 = (-5 * p[0] + 25 * p[1] - 50 * p[2] + 50 * p[3] - 25 * p[4] + 5 * p[5]) / 24;
    return p[2] + t * (a1 + t * (a2 + t * (a3 + t * (a4 + t * a5))));
}

// Second derivatives of the natural cubic spline through (x, f): zero at both
// ends, the tridiagonal system of continuous slopes solved by elimination.
std::vector<double> NaturalSplineCurvature(std::span<const double> x, std::span<const double> f)
{
    const std::size_t n = x.size();
    std::vector<double> m(n, 0.0), diag(n, 1.0), rhs(n, 0.0), upper(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
        const double lower = h0 / 6;
        double d = (h0 + h1) / 3;
        double r = (f[i + 1] - f[i]) / h1 - (f[i] - f[i - 1]) / h0;
        // Eliminate the row above (whose first row is the natural end, m = 0).
        const double factor = lower / diag[i - 1];
        d -= factor * upper[i - 1];
        r -= factor * rhs[i - 1];
        diag[i] = d;
        upper[i] = h1 / 6;
        rhs[i] = r;
    }
    for (std::size_t i = n - 1; i-- > 1;)
        m[i] = (rhs[i] - upper[i] * m[i + 1]) / diag[i];
    return m;
}

double SplineAt(std::span<const double> x, std::span<const double> f, const std::vector<double>& m, std::size_t i,
                double w)
{
    const double h = x[i + 1] - x[i];
    const double a = (x[i + 1] - w) / h, b = (w - x[i]) / h;
    return a * f[i] + b * f[i + 1] + ((a * a * a - a) * m[i] + (b * b * b - b) * m[i + 1]) * h * h / 6;
}

} // namespace

bool EqualSteps(std::span<const double> x)
{
    const std::size_t n = x.size();
    if (n < 2)
        return false;
    const double step = (x[n - 1] - x[0]) / double(n - 1);
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (std::fabs(x[i] - (x[0] + double(i) * step)) > 1e-4 * step)
            return false;
    return true;
}

TResampleRule ResampleRuleFor(std::span<const double> x)
{
    if (x.size() < FewestForCurves)
        return TResampleRule::Linear;
    return EqualSteps(x) ? TResampleRule::Sprague : TResampleRule::Spline;
}

TNanometreSamples ResampleTo1Nm(std::span<const double> x, std::span<const double> f, int from, int to)
{
    TNanometreSamples out;
    const std::size_t n = x.size();
    if (n < 2 || f.size() != n)
        return out;
    const double firstNm = std::max(std::ceil(x[0]), double(from));
    const double lastNm = std::min(std::floor(x[n - 1]), double(to));
    if (!(firstNm <= lastNm))
        return out;
    out.First = int(firstNm);
    out.Values.reserve(std::size_t(lastNm - firstNm) + 1);

    const TResampleRule rule = ResampleRuleFor(x);
    std::vector<double> extended, curvature;
    double step = 0;
    if (rule == TResampleRule::Sprague) {
        extended = SpragueExtended(f);
        step = (x[n - 1] - x[0]) / double(n - 1);
    } else if (rule == TResampleRule::Spline) {
        curvature = NaturalSplineCurvature(x, f);
    }

    std::size_t i = 0; // the step holding w: x[i] <= w <= x[i + 1]
    for (double w = firstNm; w <= lastNm; ++w) {
        while (i + 2 < n && x[i + 1] < w)
            ++i;
        double v;
        if (w == x[i])
            v = f[i];
        else if (w == x[i + 1])
            v = f[i + 1];
        else if (rule == TResampleRule::Sprague) {
            // On the ideal grid, so rounding in the rows does not bend the curve.
            const double pos = std::clamp((w - x[0]) / step, 0.0, double(n - 1));
            const std::size_t k = std::min(std::size_t(pos), n - 2);
            v = SpragueAt(extended, k, pos - double(k));
        } else if (rule == TResampleRule::Spline) {
            v = SplineAt(x, f, curvature, i, w);
        } else {
            v = f[i] + (f[i + 1] - f[i]) * (w - x[i]) / (x[i + 1] - x[i]);
        }
        out.Values.push_back(v);
    }
    return out;
}
