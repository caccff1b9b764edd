/*
 * Checks that ScaledRows filters, sorts, deduplicates and scales a spectrum as each scale asks. It
 * also checks that ValueAt interpolates only inside the rows, and that SpectrumViewOf takes only
 * the points that have a spectrum. Spectrum builds a shared spectrum from rows, with a fixed file
 * name and an empty name.
 */
#include "scene/SpectrumView.h"

#include "scene/PlotModel.h"
#include "tests/ObserverTestUtil.h"
#include "tests/PointTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TSpectrumRef Spectrum(std::vector<TRawPoint> rows)
{
    return std::make_shared<const TLoadedSpectrum>(
        TLoadedSpectrum{QStringLiteral("f.csv"), QString(), std::move(rows)});
}

// Lets a braced list of points stand where a vector is expected.
std::vector<QPointF> Points(std::initializer_list<QPointF> p)
{
    return p;
}

} // namespace

TEST(SpectrumView, ScalesEachSpectrumAsChosen)
{
    // Downwards, with a repeated wavelength and rows outside 360..830.
    const TSpectrumRef s = Spectrum({{900, 50}, {570, 4}, {560, 3}, {550, 2}, {550, 7}, {350, 80}});
    struct Case {
        TSpectrumScale Scale;
        std::vector<QPointF> Expected;
    };
    // After filtering to 360..830 and keeping the first 550 row, the rows are 550→2, 560→3 and
    // 570→4: Peak divides by 4, At560 by 3, and Absolute leaves them as they are.
    const Case cases[] = {
        {TSpectrumScale::Absolute, Points({{550, 2}, {560, 3}, {570, 4}})},
        {TSpectrumScale::Peak, Points({{550, 0.5}, {560, 0.75}, {570, 1}})},
        {TSpectrumScale::At560, Points({{550, 2.0 / 3}, {560, 1}, {570, 4.0 / 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Scale));
        const std::vector<QPointF> got = ScaledRows(*s, c.Scale, 360, 830);
        ASSERT_EQ(got.size(), c.Expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x(), c.Expected[i].x());
            EXPECT_DOUBLE_EQ(got[i].y(), c.Expected[i].y());
        }
    }
    // 560 nm between rows: straight between them (at 5 nm steps, (4 + 6) / 2).
    const std::vector<QPointF> between = ScaledRows(*Spectrum({{555, 4}, {565, 6}}), TSpectrumScale::At560, 360, 830);
    // 560 nm lies halfway between the rows, so the divisor is 5: 4 / 5 = 0.8 and 6 / 5 = 1.2.
    ASSERT_EQ(between.size(), 2u);
    EXPECT_DOUBLE_EQ(between[0].y(), 0.8);
    EXPECT_DOUBLE_EQ(between[1].y(), 1.2);
}

TEST(SpectrumView, NothingToDivideByDrawsNothing)
{
    // All values are zero, so the peak is 0.
    EXPECT_TRUE(ScaledRows(*Spectrum({{500, 0}, {600, 0}}), TSpectrumScale::Peak, 360, 830).empty());
    // All values are negative, so the peak stays at its starting value of 0.
    EXPECT_TRUE(ScaledRows(*Spectrum({{500, -1}, {600, -2}}), TSpectrumScale::Peak, 360, 830).empty());
    // No row reaches 560 nm, so ValueAt gives none.
    EXPECT_TRUE(ScaledRows(*Spectrum({{400, 1}, {500, 2}}), TSpectrumScale::At560, 360, 830).empty());
    // 560 nm is a row, but its value is 0.
    EXPECT_TRUE(ScaledRows(*Spectrum({{550, 1}, {560, 0}}), TSpectrumScale::At560, 360, 830).empty());
    // Both rows fall outside 360..830, so no rows are left.
    EXPECT_TRUE(ScaledRows(*Spectrum({{300, 1}, {900, 2}}), TSpectrumScale::Absolute, 360, 830).empty());
    // Absolute draws what was read, zeros too.
    EXPECT_EQ(ScaledRows(*Spectrum({{500, 0}}), TSpectrumScale::Absolute, 360, 830).size(), 1u);
}

TEST(SpectrumView, ValueAtGoesStraightBetweenRowsAndNotBeyond)
{
    const std::vector<QPointF> rows = Points({{500, 1}, {510, 3}, {530, 2}});
    EXPECT_EQ(ValueAt(rows, 500), 1.0);
    EXPECT_EQ(ValueAt(rows, 505), 2.0);
    // 520 lies between 510→3 and 530→2: 3 + (2 − 3) × 10 / 20 = 2.5.
    EXPECT_EQ(ValueAt(rows, 520), 2.5);
    EXPECT_EQ(ValueAt(rows, 530), 2.0);
    // Just outside either end gives none rather than the end value.
    EXPECT_FALSE(ValueAt(rows, 499.9));
    EXPECT_FALSE(ValueAt(rows, 530.1));
    // An empty vector has no row to match.
    EXPECT_FALSE(ValueAt({}, 500));
}

// The points that came from spectra, in the list's order and colours; typed ones have no curve.
TEST(SpectrumView, TakesThePointsWithASpectrum)
{
    TPlotModel m = StartModel(400, 400);
    m.Scene.Observer = Cie1931();
    const TSpectrumRef a = Spectrum({{500, 1}});
    const TSpectrumRef b = Spectrum({{600, 1}});
    AppendPoint(m, MakePoint(0.3f, 0.3f, QStringLiteral("a"), 1, clBlue), a);
    // The typed point is appended without a spectrum, so it gets no curve.
    AppendPoint(m, MakePoint(0.3f, 0.3f, QStringLiteral("typed"), 1, clRed));
    AppendPoint(m, MakePoint(0.3f, 0.3f, QStringLiteral("b"), 1, clGreen), b);
    // Current counts from 1, so 3 selects b.
    m.Selection.Current = 3;
    const TSpectrumView v = SpectrumViewOf(m, 300, 200, TSpectrumScale::At560);
    EXPECT_EQ(v.Width, 300);
    EXPECT_EQ(v.Height, 200);
    EXPECT_EQ(v.Scale, TSpectrumScale::At560);
    EXPECT_EQ(v.First, 360);
    EXPECT_EQ(v.Last, 830);
    // Only a and b appear, in list order and with their points' colours.
    const std::vector<TSpectrumCurve> expected{{a, clBlue, QStringLiteral("a"), false},
                                               {b, clGreen, QStringLiteral("b"), true}};
    EXPECT_EQ(v.Curves, expected);

    // Another observer's range is the axis's.
    m.Scene.Observer = MakeObserver(std::vector<TCmfValues>(81, TCmfValues{1, 1, 1}), 380, 5);
    const TSpectrumView other = SpectrumViewOf(m, 300, 200, TSpectrumScale::Peak);
    // 81 rows from 380 nm in 5 nm steps end at 380 + 80 × 5 = 780.
    EXPECT_EQ(other.First, 380);
    EXPECT_EQ(other.Last, 780);
}
