#include "cie/AnsiBins.h"

#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class AnsiBinning : public ::testing::Test {
protected:
    void SetUp() override
    {
        cmf = CmfSamples(*Cie1931());
        quads = AnsiQuadrangles(cmf);
        ASSERT_EQ(quads.size(), 8u);
    }
    const TAnsiQuadrangle& Bin(int nominal) const
    {
        return *std::find_if(quads.begin(), quads.end(), [&](const TAnsiQuadrangle& q) { return q.Nominal == nominal; });
    }
    TCmfSamples cmf;
    std::vector<TAnsiQuadrangle> quads;
};

void ExpectNear(TChromaticity got, TChromaticity want, double tolerance, const char* what)
{
    EXPECT_NEAR(got.X, want.X, tolerance) << what;
    EXPECT_NEAR(got.Y, want.Y, tolerance) << what;
}

bool SamePoint(TChromaticity a, TChromaticity b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y) < 1e-9;
}

} // namespace

// ANSI C78.377-2017, table 1: the target Duv of each nominal CCT.
TEST_F(AnsiBinning, TargetDuvAsTabulated)
{
    const double published[] = {0.000, 0.000, 0.000, 0.001, 0.001, 0.002, 0.002, 0.003};
    for (std::size_t i = 0; i < AnsiBins().size(); ++i)
        EXPECT_DOUBLE_EQ(AnsiTargetDuv(AnsiBins()[i].TargetKelvin), published[i]) << AnsiBins()[i].Nominal;
    EXPECT_FALSE(std::signbit(AnsiTargetDuv(2725)));
}

// The centres and corners that ANSI C78.377 publishes to 4 decimals.
TEST_F(AnsiBinning, CentresAndCornersAsPublished)
{
    ExpectNear(Bin(2700).Centre, {0.4578, 0.4101}, 1e-4, "2700 centre");
    ExpectNear(Bin(6500).Centre, {0.3123, 0.3282}, 1e-4, "6500 centre");
    const struct {
        int nominal;
        TChromaticity corners[4];
    } published[] = {
        {2700, {{0.4593, 0.3944}, {0.4813, 0.4319}, {0.4562, 0.4260}, {0.4373, 0.3893}}},
        {4000, {{0.3898, 0.3716}, {0.4006, 0.4044}, {0.3736, 0.3874}, {0.3670, 0.3578}}},
        {6500, {{0.3221, 0.3261}, {0.3205, 0.3481}, {0.3028, 0.3304}, {0.3068, 0.3113}}},
    };
    for (const auto& p : published)
        for (int i = 0; i < 4; ++i)
            ExpectNear(Bin(p.nominal).Corners[std::size_t(i)], p.corners[i], 1e-4,
                       QStringLiteral("%1 corner %2").arg(p.nominal).arg(i).toUtf8().constData());
}

// Neighbours of the same target Duv whose tolerances meet share an edge; where
// the target Duv steps (3500/4000, 4500/5000, 5700/6500) or the tolerances
// overlap by 1 K (5000/5700) they do not, and are kept as they are.
TEST_F(AnsiBinning, SharedAndUnsharedEdges)
{
    const struct {
        int lower, upper;
        bool shared;
    } pairs[] = {{2700, 3000, true},  {3000, 3500, true},  {3500, 4000, false}, {4000, 4500, true},
                 {4500, 5000, false}, {5000, 5700, false}, {5700, 6500, false}};
    for (const auto& p : pairs) {
        const TAnsiQuadrangle& a = Bin(p.lower);
        const TAnsiQuadrangle& b = Bin(p.upper);
        // The lower bin's hot edge (corners 2, 3) against the upper bin's cool edge (1, 0).
        const bool shared = SamePoint(a.Corners[2], b.Corners[1]) && SamePoint(a.Corners[3], b.Corners[0]);
        EXPECT_EQ(shared, p.shared) << p.lower << "/" << p.upper;
    }
    // Where the Duv steps, the edges lie on the same isotemperature line 0.001 apart.
    const std::optional<TUv> a = Uv1960FromXy(Bin(3500).Corners[2].X, Bin(3500).Corners[2].Y);
    const std::optional<TUv> b = Uv1960FromXy(Bin(4000).Corners[1].X, Bin(4000).Corners[1].Y);
    EXPECT_NEAR(std::hypot(a->U - b->U, a->V - b->V), 0.001, 1e-6);
}

TEST_F(AnsiBinning, BinOfAChromaticity)
{
    for (const TAnsiQuadrangle& q : quads)
        EXPECT_EQ(AnsiBinOf(quads, q.Centre), q.Nominal);
    const struct {
        double kelvin, duv;
        std::optional<int> bin;
    } cases[] = {
        {2870.0, 0.0, 2700},     // on the edge 2700 and 3000 share: the lower
        {4745.5, 0.0015, 4500},  // in both 4500 (to 4746 K) and 5000 (from 4745 K)
        {5310.5, 0.002, 5000},   // in both 5000 and 5700
        {2725.0, 0.0055, 2700},  // just inside the top edge
        {2725.0, 0.0065, std::nullopt},
        {2500.0, 0.0, std::nullopt}, // below the warmest bin
        {7100.0, 0.003, std::nullopt},
        {3700.0, 0.0065, std::nullopt}, // above 3500's top, left of 4000's
    };
    for (const auto& c : cases) {
        const std::optional<TChromaticity> xy = XyFromCctDuv(cmf, c.kelvin, c.duv);
        ASSERT_TRUE(xy);
        EXPECT_EQ(AnsiBinOf(quads, *xy), c.bin) << c.kelvin << " K, Duv " << c.duv;
    }
    // The bin follows CCT and Duv: a point computed this way reads back as them.
    const std::optional<TChromaticity> p = XyFromCctDuv(cmf, 4200.0, -0.004);
    const TCct back = CctFromXy(BuildPlanckianTable(cmf), p->X, p->Y);
    EXPECT_NEAR(*back.Kelvin, 4200.0, 0.5);
    EXPECT_NEAR(*back.Duv, -0.004, 1e-6);
    EXPECT_TRUE(AnsiQuadrangles(TCmfSamples{}).empty());
}
