/*
 * Decides whether a chromaticity lies within the spectral locus. SpectralLocus turns each observer
 * record into a point, ConvexHull wraps those points counter-clockwise, and InsidePolygon tests
 * the point against the hull with a tolerance. InsideSpectralLocus runs these three steps in that
 * order on every call and caches nothing.
 */
#include "cie/Locus.h"

#include "base/Errors.h"
#include "cie/Observer.h"

#include <algorithm>
#include <cmath>

namespace {

// A spectrum gives its chromaticity only up to the rounding of its 32-bit sums.
constexpr double LocusTolerance = 1e-5;

double Cross(TChromaticity o, TChromaticity a, TChromaticity b)
{
    // The result is positive when o, a, b turn counter-clockwise and zero when they are collinear.
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

double DistanceToSegment(TChromaticity p, TChromaticity a, TChromaticity b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

} // namespace

std::vector<TChromaticity> SpectralLocus(const TObserver& observer)
{
    std::vector<TChromaticity> locus;
    locus.reserve(observer.Records().size());
    for (const TCmfRecord& r : observer.Records()) {
        float x = 0.0f, y = 0.0f;
        try {
            LocusXYOf(r, x, y);
        } catch (const EMathError&) {
            continue;
        }
        locus.push_back({x, y});
    }
    return locus;
}

bool InsidePolygon(std::span<const TChromaticity> polygon, TChromaticity p, double tolerance)
{
    const std::size_t n = polygon.size();
    bool inside = false;
    // j trails i, so each edge runs from the previous vertex to the current one, including the
    // edge from the last vertex to the first. An empty polygon runs no edge and gives false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const TChromaticity a = polygon[j], b = polygon[i];
        // A point on or within tolerance of an edge counts as inside before the crossing rule is
        // applied.
        if (DistanceToSegment(p, a, b) <= tolerance)
            return true;
        if ((b.Y > p.Y) != (a.Y > p.Y) && p.X < a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y))
            inside = !inside;
    }
    return inside;
}

std::vector<TChromaticity> ConvexHull(std::vector<TChromaticity> points)
{
    std::sort(points.begin(), points.end(),
              [](TChromaticity a, TChromaticity b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    if (points.size() < 3)
        return points;
    // Andrew's monotone chain: the lower half, then the upper half.
    std::vector<TChromaticity> hull(2 * points.size());
    std::size_t k = 0;
    for (const TChromaticity& p : points) {
        // The loop pops while the turn is not counter-clockwise; using <= also drops collinear
        // points, such as (1,0) between (0,0) and (2,0).
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0)
            --k;
        hull[k++] = p;
    }
    // The upper half runs back from the second-to-last point; upperStart keeps it from popping the
    // finished lower half.
    for (std::size_t i = points.size() - 1, upperStart = k + 1; i-- > 0;) {
        while (k >= upperStart && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
            --k;
        hull[k++] = points[i];
    }
    // The last point pushed repeats the first one, so it is dropped.
    hull.resize(k - 1);
    return hull;
}

bool InsideSpectralLocus(const TObserver& observer, float x, float y)
{
    // The traced curve has dents of up to 1e-4 (the table's own rounding)
    // that mixtures of its wavelengths fill; its hull has none.
    const std::vector<TChromaticity> hull = ConvexHull(SpectralLocus(observer));
    return InsidePolygon(hull, TChromaticity{x, y}, LocusTolerance);
}
