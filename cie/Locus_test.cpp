/*
 * Tests the polygon test on a concave shape, the hull's removal of dents and collinear points, and
 * the spectral-locus test on the 1931 table, including its endpoints and chords.
 */
#include "cie/Locus.h"

#include "cie/CIERoutines.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(Polygon, InsideOutsideAndWithinToleranceOfAnEdge)
{
    // An L shape: the notch at the top right is outside.
    const TChromaticity l[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // (1.5, 1.0005) lies in the notch but within 1e-3 of its bottom edge, so it counts as inside,
    // while (1.5, 1.002) is beyond the tolerance. The vertex (0,0) lies on an edge and counts as
    // inside.
    const struct {
        TChromaticity p;
        bool inside;
    } cases[] = {
        {{0.5, 0.5}, true},  {{1.5, 0.5}, true},    {{0.5, 1.5}, true},    {{1.5, 1.5}, false}, {{-0.1, 0.5}, false},
        {{2.5, 0.5}, false}, {{1.5, 1.0005}, true}, {{1.5, 1.002}, false}, {{2.0, 2.0}, false}, {{0.0, 0.0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsidePolygon(l, c.p, 1e-3), c.inside) << c.p.X << ", " << c.p.Y;
    EXPECT_FALSE(InsidePolygon({}, {0, 0}, 1e-3));
}

TEST(Polygon, ConvexHullDropsTheDents)
{
    // (1,1) and (1,1.5) are inner dents and (1,0) is collinear with the bottom edge; the hull
    // keeps only the four corners, counter-clockwise from the lowest left point.
    const std::vector<TChromaticity> hull = ConvexHull({{0, 0}, {1, 1}, {2, 0}, {2, 2}, {1, 1.5}, {0, 2}, {1, 0}});
    const std::vector<std::pair<double, double>> expected{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    ASSERT_EQ(hull.size(), expected.size());
    for (std::size_t i = 0; i < hull.size(); ++i) {
        EXPECT_EQ(hull[i].X, expected[i].first) << i;
        EXPECT_EQ(hull[i].Y, expected[i].second) << i;
    }
}

TEST(SpectralLocusTest, TheLocusItselfAndWhatLiesWithinIt)
{
    const TObserver& observer = *Cie1931();
    const std::vector<TChromaticity> locus = SpectralLocus(observer);
    // There is one point per nanometre from 360 to 830 inclusive, so wavelength w is at index w -
    // 360.
    ASSERT_EQ(locus.size(), 471u);
    for (int w = 360; w <= 830; ++w) {
        const TChromaticity p = locus[std::size_t(w - 360)];
        EXPECT_TRUE(InsideSpectralLocus(observer, float(p.X), float(p.Y))) << w;
    }
    // Mixtures of two wavelengths lie on the chord between them, also where
    // the traced curve bends inward (between 380 and 400 nm).
    for (const auto& [a, b] : {std::pair{574, 611}, std::pair{380, 400}, std::pair{360, 830}, std::pair{450, 650}}) {
        const TChromaticity pa = locus[std::size_t(a - 360)], pb = locus[std::size_t(b - 360)];
        EXPECT_TRUE(InsideSpectralLocus(observer, float((pa.X + pb.X) / 2), float((pa.Y + pb.Y) / 2)))
            << a << ", " << b;
    }
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {1.0f / 3, 1.0f / 3, true}, {0.3127f, 0.3290f, true}, {0.2f, 0.05f, true},
        {0.0f, 0.0f, false},        {0.4f, 0.05f, false},     {0.7f, 0.5f, false},
        {0.0f, 0.5f, false},        {-0.2f, 0.4f, false},     {0.8f, 0.2f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsideSpectralLocus(observer, c.x, c.y), c.inside) << c.x << ", " << c.y;
}

} // namespace
