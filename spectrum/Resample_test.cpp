#include "spectrum/Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<double> Grid(std::initializer_list<double> x)
{
    return x;
}

} // namespace

// Every rule passes through the rows, reproduces a straight line, and gives
// the whole nanometres from the first row to the last and no further.
TEST(Resample, RowsAndLinesAreKeptWithinTheRowsOnly)
{
    const struct {
        const char* what;
        std::vector<double> x;
        TResampleRule rule;
        int first, last;
    } cases[] = {
        {"equal steps", Grid({380, 390, 400, 410, 420, 430, 440}), TResampleRule::Sprague, 380, 440},
        {"equal steps, rounded", Grid({380, 383.33333, 386.66667, 390, 393.33333, 396.66667}),
         TResampleRule::Sprague, 380, 396},
        {"uneven steps", Grid({380.5, 382, 384, 386, 391, 396, 401}), TResampleRule::Spline, 381, 401},
        {"3.33 nm to two decimals", Grid({380, 383.33, 386.67, 390, 393.33, 396.67}), TResampleRule::Spline, 380,
         396},
        {"five rows", Grid({400, 420, 440, 460, 480}), TResampleRule::Linear, 400, 480},
        {"two rows", Grid({400.5, 409.5}), TResampleRule::Linear, 401, 409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResampleRuleFor(c.x), c.rule);
        std::vector<double> line;
        for (const double w : c.x)
            line.push_back(3.0 - 0.01 * w);
        const TNanometreSamples s = ResampleTo1Nm(c.x, line, 0, 2000);
        EXPECT_EQ(s.First, c.first);
        ASSERT_EQ(s.Values.size(), std::size_t(c.last - c.first + 1));
        for (std::size_t k = 0; k < s.Values.size(); ++k)
            // Rounded rows on the ideal grid: 3e-6 nm of rounding times the slope.
            EXPECT_NEAR(s.Values[k], 3.0 - 0.01 * (s.First + int(k)), 1e-7) << s.First + int(k);
        // Clipped to a range narrower than the rows.
        const TNanometreSamples clipped = ResampleTo1Nm(c.x, line, c.first + 1, c.last - 1);
        EXPECT_EQ(clipped.First, c.first + 1);
        EXPECT_EQ(clipped.Values.size(), s.Values.size() - 2);
    }
}

// Sprague's interior steps reproduce a cubic; its end steps, by CIE 167's
// added points, need not. Curved data pass through every row.
TEST(Resample, SpragueIsExactForACubicInsideAndPassesThroughTheRows)
{
    std::vector<double> x, f;
    for (int w = 380; w <= 780; w += 10) {
        x.push_back(w);
        f.push_back(std::pow((w - 500.0) / 100.0, 3));
    }
    const TNanometreSamples s = ResampleTo1Nm(x, f, 360, 830);
    ASSERT_EQ(s.First, 380);
    for (std::size_t k = 0; k < s.Values.size(); ++k) {
        const int w = s.First + int(k);
        if (w % 10 == 0 || (w > 400 && w < 760)) {
            EXPECT_NEAR(s.Values[k], std::pow((w - 500.0) / 100.0, 3), 1e-12) << w;
        }
    }
}

// The natural spline bends smoothly through uneven rows of a smooth curve.
TEST(Resample, SplineFollowsASmoothCurveOnUnevenSteps)
{
    std::vector<double> x, f;
    for (double w = 400; w <= 700; w += (w < 500 ? 4 : 7)) {
        x.push_back(w);
        f.push_back(std::sin(w / 40.0));
    }
    ASSERT_EQ(ResampleRuleFor(x), TResampleRule::Spline);
    const TNanometreSamples s = ResampleTo1Nm(x, f, 360, 830);
    for (std::size_t k = 0; k < s.Values.size(); ++k) {
        const double w = s.First + double(k);
        if (w > 420 && w < 650) { // the natural ends are straight where the sine is not (the last row is 696)
            EXPECT_NEAR(s.Values[k], std::sin(w / 40.0), 5e-6) << w;
        }
    }
}
