#include "cie/MacAdam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

double Quadratic(const TXyMetric& m, TChromaticity centre, TChromaticity p)
{
    const double dx = p.X - centre.X, dy = p.Y - centre.Y;
    return m.G11 * dx * dx + 2.0 * m.G12 * dx * dy + m.G22 * dy * dy;
}

// Angles of an axis are the same modulo pi.
double AxisAngleDifference(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), std::numbers::pi);
    return std::min(d, std::numbers::pi - d);
}

} // namespace

// Wyszecki & Stiles, Table 2(5.4.1), calculated columns: the first and the
// last of the 25, and the largest.
TEST(MacAdam, TheTwentyFiveEllipses)
{
    const std::vector<TXyEllipse>& all = MacAdamEllipses();
    ASSERT_EQ(all.size(), 25u);
    EXPECT_DOUBLE_EQ(all[0].Centre.X, 0.160);
    EXPECT_DOUBLE_EQ(all[0].Centre.Y, 0.057);
    EXPECT_DOUBLE_EQ(all[0].A, 0.94e-3);
    EXPECT_DOUBLE_EQ(all[0].B, 0.30e-3);
    EXPECT_NEAR(all[0].Radians, 62.3 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_DOUBLE_EQ(all[3].A, 9.09e-3);
    for (const TXyEllipse& e : all)
        EXPECT_GE(e.A, e.B);
}

// The metric of each ellipse gives the ellipse back at one step, at n steps
// n times its axes; every point drawn round it lies at ds = n (brute force).
TEST(MacAdam, MetricAndEllipseAreInverses)
{
    for (const TXyEllipse& e : MacAdamEllipses()) {
        const TXyMetric m = MetricOf(e);
        for (const int steps : {1, 3, 10}) {
            const std::optional<TXyEllipse> back = EllipseOf(m, e.Centre, steps);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->A, steps * e.A, 1e-12 * steps);
            EXPECT_NEAR(back->B, steps * e.B, 1e-12 * steps);
            EXPECT_LT(AxisAngleDifference(back->Radians, e.Radians), 1e-9);
            const std::vector<TChromaticity> points = EllipsePoints(*back, 36);
            ASSERT_EQ(points.size(), 37u);
            EXPECT_EQ(points.front().X, points.back().X);
            for (const TChromaticity p : points)
                EXPECT_NEAR(Quadratic(m, e.Centre, p), steps * steps, 1e-9 * steps * steps);
        }
    }
    EXPECT_FALSE(EllipseOf({1.0, 2.0, 1.0}, {0.3, 0.3}, 3)); // not positive definite
    EXPECT_FALSE(EllipseOf({}, {0.3, 0.3}, 3));
}

// At a centre the ellipse is the table's; near one it tends to it; between
// centres each coefficient lies within its neighbours' (weights sum to one).
TEST(MacAdam, EllipseAroundAnyPoint)
{
    const std::vector<TXyEllipse>& all = MacAdamEllipses();
    const TXyEllipse& e = all[10];
    const std::optional<TXyEllipse> at = MacAdamEllipseAt(e.Centre, 3);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->A, 3 * e.A, 1e-12);
    EXPECT_NEAR(at->B, 3 * e.B, 1e-12);
    const std::optional<TXyEllipse> near = MacAdamEllipseAt({e.Centre.X + 1e-9, e.Centre.Y}, 3);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->A, 3 * e.A, 1e-6);

    // D65 and a warm white: metrics of all 25 bound the interpolation.
    for (const TChromaticity p : {TChromaticity{0.3127, 0.3290}, TChromaticity{0.4578, 0.4101}}) {
        const TXyMetric m = InterpolatedMetric(p);
        double lo11 = INFINITY, hi11 = -INFINITY, lo22 = INFINITY, hi22 = -INFINITY;
        for (const TXyEllipse& each : all) {
            const TXyMetric g = MetricOf(each);
            lo11 = std::min(lo11, g.G11), hi11 = std::max(hi11, g.G11);
            lo22 = std::min(lo22, g.G22), hi22 = std::max(hi22, g.G22);
        }
        EXPECT_GT(m.G11, lo11);
        EXPECT_LT(m.G11, hi11);
        EXPECT_GT(m.G22, lo22);
        EXPECT_LT(m.G22, hi22);
        const std::optional<TXyEllipse> three = MacAdamEllipseAt(p, 3);
        ASSERT_TRUE(three);
        // A 3-step ellipse near white is a few thousandths across (ANSI's
        // and IEC's LED tolerances are of this size).
        EXPECT_GT(three->A, 0.002);
        EXPECT_LT(three->A, 0.02);
        EXPECT_LT(three->B, three->A);
    }
}
