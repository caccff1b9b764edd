#pragma once
// MacAdam's (1942) ellipses of just-noticeable chromaticity difference in the
// CIE 1931 (x, y) plane, and the n-step ellipse around any chromaticity.

#include "cie/Locus.h"

#include <optional>
#include <vector>

// An ellipse in (x, y): centre, semi-axes and the angle of A from the x axis.
struct TXyEllipse {
    TChromaticity Centre;
    double A = 0.0;
    double B = 0.0;
    double Radians = 0.0;
};

// The colour-difference metric ds^2 = G11 dx^2 + 2 G12 dx dy + G22 dy^2 at a
// chromaticity, one step being ds = 1 (MacAdam 1942; Wyszecki & Stiles,
// 5.4.1).
struct TXyMetric {
    double G11 = 0.0;
    double G12 = 0.0;
    double G22 = 0.0;
};

// The steps the overlay and a point's ellipse may be drawn at.
constexpr int MinMacAdamSteps = 1;
constexpr int MaxMacAdamSteps = 10;

// The 25 ellipses at one step, from the calculated columns of the published
// table (semi-axes / 1000, angle in degrees).
const std::vector<TXyEllipse>& MacAdamEllipses();

// g11 = cos^2 t / a^2 + sin^2 t / b^2, g12 = sin t cos t (1 / a^2 - 1 / b^2),
// g22 = sin^2 t / a^2 + cos^2 t / b^2.
TXyMetric MetricOf(const TXyEllipse& oneStep);
// The ellipse ds = steps around the centre: the semi-axes are steps / sqrt
// of the metric's eigenvalues. None for a metric that is not positive definite.
std::optional<TXyEllipse> EllipseOf(const TXyMetric& metric, TChromaticity centre, double steps);

// The metric at a chromaticity: g11, 2 g12 and g22 of the three nearest
// ellipses' centres weighted by the inverse of the distance to each (the
// ellipse's own where the point is a centre).
TXyMetric InterpolatedMetric(TChromaticity xy);
// The n-step ellipse around a chromaticity from the interpolated metric.
std::optional<TXyEllipse> MacAdamEllipseAt(TChromaticity xy, int steps);

// Points round an ellipse, the first repeated at the end, count of them apart.
std::vector<TChromaticity> EllipsePoints(const TXyEllipse& e, int count);
