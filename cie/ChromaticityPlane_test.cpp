// The u'v' plane against published values and its own inverse.

#include "cie/ChromaticityPlane.h"

#include <gtest/gtest.h>

#include <cmath>

// CIE 15:2004, Table T.3: the whites' u', v' to four decimals.
TEST(ChromaticityPlane, UvPrimeOfPublishedWhites)
{
    const TChromaticityPlane uv{TPlaneKind::Cie1976uv};
    const struct {
        const char* name;
        TChromaticity xy;
        double u, v;
    } cases[] = {
        {"D65", {0.31272, 0.32903}, 0.1978, 0.4683},
        {"A", {0.44758, 0.40745}, 0.2560, 0.5243},
        {"D50", {0.34567, 0.35851}, 0.2092, 0.4881},
        {"E", {1.0 / 3.0, 1.0 / 3.0}, 4.0 / 19.0, 9.0 / 19.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TPlanePoint w = uv.ToWorld(c.xy);
        EXPECT_NEAR(w.X, c.u, 0.6e-4);
        EXPECT_NEAR(w.Y, c.v, 0.6e-4);
    }
}

// Back and forth over the diagram and well beyond it; lines stay lines.
TEST(ChromaticityPlane, UvPrimeIsAProjectiveMapWithAnInverse)
{
    const TChromaticityPlane uv{TPlaneKind::Cie1976uv};
    for (double x = -0.2; x <= 1.2; x += 0.05)
        for (double y = 0.0; y <= 1.2; y += 0.05) {
            const std::optional<TPlanePoint> w = uv.WorldOf({x, y});
            ASSERT_TRUE(w) << x << "," << y;
            const std::optional<TChromaticity> back = uv.ToChromaticity(*w);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->X, x, 1e-13);
            EXPECT_NEAR(back->Y, y, 1e-13);
        }
    const TChromaticity a{0.1741, 0.005}, b{0.7347, 0.2653}; // the purple line's ends
    const TPlanePoint ua = uv.ToWorld(a), ub = uv.ToWorld(b);
    for (const double t : {0.1, 0.5, 0.9}) {
        const TPlanePoint m = uv.ToWorld({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
        EXPECT_NEAR((ub.X - ua.X) * (m.Y - ua.Y) - (ub.Y - ua.Y) * (m.X - ua.X), 0.0, 1e-15) << t;
    }
}

// Where -2x + 12y + 3 is not above zero (y <= x/6 - 1/4) no u', v' exists,
// and where 6u' - 16v' + 12 is not, no x, y: nothing infinite comes out.
TEST(ChromaticityPlane, UvPrimeBeyondItsDenominator)
{
    const TChromaticityPlane uv{TPlaneKind::Cie1976uv};
    for (const TChromaticity c : {TChromaticity{1.5, 0.0}, TChromaticity{0.0, -0.25}, TChromaticity{3.0, 0.25}}) {
        EXPECT_FALSE(uv.WorldOf(c)) << c.X << "," << c.Y;
        const TPlanePoint w = uv.ToWorld(c);
        EXPECT_TRUE(std::isfinite(w.X) && std::isfinite(w.Y));
        EXPECT_LT(w.X, -1e29);
    }
    EXPECT_FALSE(uv.ToChromaticity({2.0, 2.0}));
    EXPECT_FALSE(uv.ToChromaticity({0.0, 0.75}));
    EXPECT_TRUE(uv.ToChromaticity({0.0, 0.7499}));
    EXPECT_FALSE(uv.Separable());
}
