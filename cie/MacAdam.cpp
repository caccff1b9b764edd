/*
 * Turns the published MacAdam table into one-step ellipses in the CIE xy plane, with semi-axes
 * divided by 1000 and angles converted to radians, and builds that list once on first use.
 * MetricOf turns an ellipse into the coefficients of its quadratic form, and EllipseOf turns such
 * a form back into an ellipse scaled to a number of steps. InterpolatedMetric blends the metrics
 * of the three nearest tabulated centres by inverse distance. MacAdamEllipseAt chains the last
 * two, and EllipsePoints samples a closed outline for drawing.
 */
#include "cie/MacAdam.h"

#include "cie/PublishedTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Columns of the calculated ellipse in the published table.
constexpr int CentreX = 0, CentreY = 1, CalculatedA = 5, CalculatedB = 6, CalculatedTheta = 7;

} // namespace

const std::vector<TXyEllipse>& MacAdamEllipses()
{
    // A function-local static is initialised once, on the first call, and the same vector is
    // returned by reference after that.
    static const std::vector<TXyEllipse> ellipses = [] {
        const TDataTable& t = PublishedTables::MacAdamEllipses();
        std::vector<TXyEllipse> out;
        for (int row = 0; row < t.Rows; ++row)
            out.push_back({{t.At(row, CentreX), t.At(row, CentreY)},
                           t.At(row, CalculatedA) / 1000.0,
                           t.At(row, CalculatedB) / 1000.0,
                           t.At(row, CalculatedTheta) * std::numbers::pi / 180.0});
        return out;
    }();
    return ellipses;
}

TXyMetric MetricOf(const TXyEllipse& e)
{
    const double c = std::cos(e.Radians), s = std::sin(e.Radians);
    // Example: A = 0.002, B = 0.001, Radians = 0 gives G11 = 250000, G12 = 0, G22 = 1000000, so a
    // point 0.002 along x has ds = 1.
    const double ia = 1.0 / (e.A * e.A), ib = 1.0 / (e.B * e.B);
    return {c * c * ia + s * s * ib, s * c * (ia - ib), s * s * ia + c * c * ib};
}

std::optional<TXyEllipse> EllipseOf(const TXyMetric& m, TChromaticity centre, double steps)
{
    // Eigenvalues of [[g11, g12], [g12, g22]]; the smaller one gives the
    // longer axis, along its eigenvector.
    const double mean = (m.G11 + m.G22) / 2.0;
    const double half = std::hypot((m.G11 - m.G22) / 2.0, m.G12);
    const double small = mean - half, large = mean + half;
    // Written as !(small > 0) so that a NaN eigenvalue is refused as well as zero or negative
    // ones; for example {1, 2, 1} gives small = -1.
    if (!(small > 0.0) || !std::isfinite(large))
        return std::nullopt;
    // The eigenvector of the smaller eigenvalue lies at angle t with
    // tan 2t = 2 g12 / (g11 - g22), on the side where the quadratic is smaller.
    double angle = 0.5 * std::atan2(2.0 * m.G12, m.G11 - m.G22) + std::numbers::pi / 2.0;
    // The angle starts in [0, pi], and fmod folds pi onto 0. For G11 = 250000, G22 = 1e6 and G12 =
    // 0, atan2 gives pi, half of that plus pi/2 is pi, and the result is 0.
    angle = std::fmod(angle, std::numbers::pi);
    return TXyEllipse{centre, steps / std::sqrt(small), steps / std::sqrt(large), angle};
}

TXyMetric InterpolatedMetric(TChromaticity xy)
{
    const std::vector<TXyEllipse>& all = MacAdamEllipses();
    std::vector<std::pair<double, std::size_t>> byDistance;
    for (std::size_t i = 0; i < all.size(); ++i)
        byDistance.push_back({std::hypot(xy.X - all[i].Centre.X, xy.Y - all[i].Centre.Y), i});
    const std::size_t n = std::min<std::size_t>(3, byDistance.size());
    std::partial_sort(byDistance.begin(), byDistance.begin() + std::ptrdiff_t(n), byDistance.end());
    // A point exactly on a centre would get an infinite weight below, so that ellipse's own metric
    // is returned instead.
    if (byDistance.front().first == 0.0)
        return MetricOf(all[byDistance.front().second]);
    TXyMetric sum;
    double weights = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double w = 1.0 / byDistance[k].first;
        const TXyMetric m = MetricOf(all[byDistance[k].second]);
        sum.G11 += w * m.G11;
        sum.G12 += w * m.G12;
        sum.G22 += w * m.G22;
        weights += w;
    }
    // Dividing by the weight sum makes the weights add to one, so each coefficient is a weighted
    // mean of its neighbours' coefficients.
    return {sum.G11 / weights, sum.G12 / weights, sum.G22 / weights};
}

std::optional<TXyEllipse> MacAdamEllipseAt(TChromaticity xy, int steps)
{
    return EllipseOf(InterpolatedMetric(xy), xy, steps);
}

std::vector<TChromaticity> EllipsePoints(const TXyEllipse& e, int count)
{
    std::vector<TChromaticity> out;
    const double c = std::cos(e.Radians), s = std::sin(e.Radians);
    for (int i = 0; i <= count; ++i) {
        // i % count sends the last pass (i == count) back to t = 0, so the final point equals the
        // first one exactly and the outline closes with count + 1 points.
        const double t = 2.0 * std::numbers::pi * (i % count) / count;
        const double u = e.A * std::cos(t), v = e.B * std::sin(t);
        // The axis-frame point (u, v) is rotated by Radians and then moved to the centre.
        out.push_back({e.Centre.X + u * c - v * s, e.Centre.Y + u * s + v * c});
    }
    return out;
}
