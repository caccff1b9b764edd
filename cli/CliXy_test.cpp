/*
 * Checks the cells of xy. The header names all eleven columns; D65's chromaticity is checked
 * against white E and against itself, undefined values leave empty cells, and a negative value
 * that rounds to zero prints without a sign. Fields passes one chromaticity both as x, y and as
 * the 1931 point.
 */
#include "cli/CliXy.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

namespace {

class CliXy : public ::testing::Test {
protected:
    void SetUp() override { colorimetry = BuildColorimetry(*Cie1931()); }
    QStringList Fields(const QString& name, double x, double y, TWhitePoint white = TWhitePoint::E) const
    {
        return XyAllCells(name, {x, y}, {x, y}, MakeXyAllContext(*Cie1931(), TObserverId::Cie1931_2, white));
    }
    TColorimetry colorimetry;
};

} // namespace

TEST_F(CliXy, RowsHoldEveryNumberWithItsDecimals)
{
    EXPECT_EQ(TTableWriter(TTableFormat::Tsv, XyColumns(true), true).Begin(),
              "file\tx\ty\tu'\tv'\tcct_K\tduv\tdominant_nm\tpurity\tobserver\tansi_bin\n");
    // u' = 4 * 0.3127 / 6.3226, v' = 9 * 0.329 / 6.3226; CCT and Duv as the
    // colorimetry tests derive them.
    const QStringList d65 = Fields("d65", 0.3127, 0.329);
    ASSERT_EQ(d65.size(), 11);
    // 4 × 0.3127 = 1.2508 and 9 × 0.329 = 2.961; over 6.3226 they give 0.197830 and 0.468320.
    EXPECT_EQ(d65.mid(0, 7),
              (QStringList{"d65", "0.312700", "0.329000", "0.197830", "0.468320", "6504.3", "0.00321"}));
    // The wavelength and purity are checked against DominantWavelength itself rather than fixed
    // numbers.
    const TDominant fromE = DominantWavelength(colorimetry.Locus, WhitePointXY(TWhitePoint::E), {0.3127, 0.329});
    EXPECT_EQ(d65[7], QString::number(*fromE.Wavelength, 'f', 1));
    EXPECT_EQ(d65[8], QString::number(*fromE.Purity, 'f', 4));
    // The observer key of the 1931 2° observer, and the nominal CCT of the bin holding D65.
    EXPECT_EQ(d65.mid(9), (QStringList{"1931-2", "6500"}));
    // Seen from itself, D65 has neither wavelength nor purity.
    const QStringList self = Fields("d65", 0.31272, 0.32903, TWhitePoint::D65);
    EXPECT_EQ(self[7], "");
    EXPECT_EQ(self[8], "");
    // 1/3 is rounded to six decimals: 0.333333.
    EXPECT_EQ(XyCells("p", 0.3, 1.0 / 3.0), (QStringList{"p", "0.300000", "0.333333"}));
}

TEST_F(CliXy, UndefinedValuesLeaveTheirFieldEmpty)
{
    // Far above the Planckian locus: no CCT, but its Duv.
    const QStringList green = Fields("g", 0.2, 0.7);
    ASSERT_EQ(green.size(), 11);
    EXPECT_EQ(green[5], "");
    EXPECT_GT(green[6].toDouble(), 0.05);
    // -2x + 12y + 3 = 0: no u'v', hence no CCT or Duv either.
    const QStringList odd = Fields("o", 1.5, 0.0);
    ASSERT_EQ(odd.size(), 11);
    EXPECT_EQ(odd.mid(3, 4), (QStringList{"", "", "", ""}));
}

TEST_F(CliXy, AValueThatRoundsToZeroHasNoSign)
{
    // A point 1e-7 below the 3000 K Planckian point in 1960 uv has a tiny negative Duv. Printed
    // with five decimals, it must read 0.00000, not -0.00000.
    const TUv on = *Uv1960FromXy(PlanckianXY(colorimetry.Cmf, 3000.0)->X, PlanckianXY(colorimetry.Cmf, 3000.0)->Y);
    const TChromaticity below = *XyFromUv1960({on.U, on.V - 1e-7});
    ASSERT_LT(*CctFromXy(colorimetry.Planckian, below.X, below.Y).Duv, 0.0);
    EXPECT_EQ(Fields("p", below.X, below.Y)[6], "0.00000");
}
