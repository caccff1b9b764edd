/*
 * Tests the colour-standard functions: the published chromaticities of the display gamuts, the
 * luminance row of the matrix from RGB to XYZ, and that every named standard's white comes back as
 * R = G = B = 1. They also cover the menu names and keys, which gamuts CheckGamut accepts or
 * refuses with which message, and how a scene keeps its chosen standard and its own gamut. A
 * Cramer's-rule solver checks the matrix with no help from the code under test. Gamut takes its
 * arguments red first and stores them in TColorStd's blue-first field order.
 */
#include "cie/Standards.h"

#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Solves m * v = rhs by Cramer's rule, apart from the code under test.
std::array<double, 3> Solve(const TMatrix3& m, const std::array<double, 3>& rhs)
{
    // The determinant by cofactor expansion along the first row.
    const auto det = [](const TMatrix3& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    std::array<double, 3> v{};
    // Column c of a copy of m is replaced by rhs, and v[c] = det(a) / d. The only caller passes a
    // matrix of a gamut that CheckGamut has accepted.
    for (std::size_t c = 0; c < 3; ++c) {
        TMatrix3 a = m;
        for (std::size_t r = 0; r < 3; ++r)
            a[r][c] = rhs[r];
        v[c] = det(a) / d;
    }
    return v;
}

// The arguments come red, green, blue, white. The braces fill TColorStd's fields in the order
// blue, green, red, white.
TColorStd Gamut(float rx, float ry, float gx, float gy, float bx, float by, float wx, float wy)
{
    return TColorStd{bx, by, gx, gy, rx, ry, wx, wy};
}

} // namespace

// The values as published, each the nearest float, in the field order blue, green, red, white.
TEST(Standards, DisplayGamutsHoldTheirPublishedChromaticities)
{
    struct Case {
        const TColorStd& std;
        double r[2], g[2], b[2], w[2];
    };
    const Case cases[] = {
        {Rec709Std, {0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}, {0.3127, 0.3290}},
        {DciP3Std, {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, {0.314, 0.351}},
        {DisplayP3Std, {0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, {0.3127, 0.3290}},
        {Rec2020Std, {0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, {0.3127, 0.3290}},
        {AdobeRgbStd, {0.640, 0.330}, {0.210, 0.710}, {0.150, 0.060}, {0.3127, 0.3290}},
    };
    for (const Case& c : cases) {
        // Each published decimal is narrowed to float, so EXPECT_EQ compares exactly the float
        // fields that the standards hold.
        const TColorStd expected = Gamut(float(c.r[0]), float(c.r[1]), float(c.g[0]), float(c.g[1]), float(c.b[0]),
                                         float(c.b[1]), float(c.w[0]), float(c.w[1]));
        EXPECT_EQ(c.std, expected) << c.r[0] << " " << c.g[0];
    }
}

TEST(Standards, LuminanceRowOfTheMatrix)
{
    struct Case {
        const TColorStd& std;
        double y[3];
    };
    // Row 1 of the matrix is Y, so its entries are the luminance weights of R, G and B. A
    // tolerance of 0.00005 is half a unit in the fourth decimal printed.
    const Case cases[] = {{Rec709Std, {0.2126, 0.7152, 0.0722}}, {Rec2020Std, {0.2627, 0.6780, 0.0593}}};
    for (const Case& c : cases) {
        const TMatrix3 m = RgbToXyzMatrix(c.std);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(m[1][i], c.y[i], 0.00005) << i;
    }
}

TEST(Standards, EveryWhitePointMapsToEqualRgb)
{
    for (const TNamedStandard& n : NamedStandards()) {
        SCOPED_TRACE(n.Name);
        const TColorStd& s = *n.Primaries;
        const double wx = s.WhiteX, wy = s.WhiteY;
        // The white's XYZ at Y = 1 is X = x/y and Z = (1 − x − y)/y. For the D65 white 0.3127,
        // 0.3290 this gives X ≈ 0.95046 and Z ≈ 1.08906, which must solve back to 1, 1, 1.
        const std::array<double, 3> rgb = Solve(RgbToXyzMatrix(s), {wx / wy, 1.0, (1.0 - wx - wy) / wy});
        EXPECT_NEAR(rgb[0], 1.0, 1e-9);
        EXPECT_NEAR(rgb[1], 1.0, 1e-9);
        EXPECT_NEAR(rgb[2], 1.0, 1e-9);
    }
}

TEST(Standards, MenuOrderNamesAndKeys)
{
    std::string names, keys;
    for (const TNamedStandard& n : NamedStandards()) {
        names += std::string(n.Name) + "|";
        keys += std::string(n.Key) + "|";
        // Round trips for every named standard: key to id, and id to the same primaries object.
        EXPECT_EQ(StandardOfKey(QLatin1String(n.Key)), n.Id);
        EXPECT_EQ(NamedStandard(n.Id)->Primaries, n.Primaries);
    }
    EXPECT_EQ(names, "EBU|NTSC|PAL-SECAM|SMPTE|Rec.709 / sRGB|DCI-P3|Display P3|Rec.2020|Adobe RGB|");
    EXPECT_EQ(keys, "ebu|ntsc|pal-secam|smpte|rec709|dci-p3|display-p3|rec2020|adobe-rgb|");
    EXPECT_EQ(StandardOfKey(QStringLiteral("custom")), TStandardId::Custom);
    EXPECT_FALSE(NamedStandard(TStandardId::Custom));
    // Keys are matched exactly and case-sensitively, so "Rec709" and the empty string give nullopt
    // while "rec709" is a key.
    EXPECT_FALSE(StandardOfKey(QStringLiteral("Rec709")));
    EXPECT_FALSE(StandardOfKey(QString()));
}

TEST(Standards, CheckGamutRefusesWhatCannotServe)
{
    const QString collinear = QStringLiteral("The three primaries lie on one line");
    const QString outside = QStringLiteral("The white point must lie inside the triangle of the primaries");
    // An empty error means CheckGamut must return without throwing.
    struct Case {
        const char* what;
        TColorStd gamut;
        QString error; // empty: accepted
    };
    // Swapping red and blue makes the signed area negative, yet it is accepted, because each share
    // is divided by that same signed area. Primaries outside the spectral locus are not checked.
    // The second line case lies on x + y = 0.8 in decimals, and the test expects the tiny area
    // left by float rounding to fall below the limit. Identical primaries give an area of 0. A
    // white on a side or a corner has a share of 0 for some primary.
    const Case cases[] = {
        {"red and blue swapped", Gamut(0.15f, 0.06f, 0.3f, 0.6f, 0.64f, 0.33f, 0.3127f, 0.329f), {}},
        {"primaries beyond the locus", Gamut(0.7347f, 0.2653f, 0.0f, 1.0f, 0.0001f, -0.077f, 0.32168f, 0.33767f), {}},
        {"exactly on one line", Gamut(0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.2f, 0.2f), collinear},
        {"on one line only before rounding", Gamut(0.1f, 0.7f, 0.3f, 0.5f, 0.7f, 0.1f, 0.4f, 0.4f), collinear},
        {"two primaries in one place", Gamut(0.64f, 0.33f, 0.64f, 0.33f, 0.15f, 0.06f, 0.3f, 0.3f), collinear},
        {"white outside", Gamut(0.64f, 0.33f, 0.3f, 0.6f, 0.15f, 0.06f, 0.1f, 0.6f), outside},
        {"white on a side", Gamut(0.6f, 0.2f, 0.2f, 0.6f, 0.2f, 0.2f, 0.4f, 0.4f), outside},
        {"white on a corner", Gamut(0.64f, 0.33f, 0.3f, 0.6f, 0.15f, 0.06f, 0.3f, 0.6f), outside},
        {"white at y 0", Gamut(0.6f, 0.2f, 0.2f, 0.6f, 0.1f, -0.4f, 0.3f, 0.0f),
         QStringLiteral("The white point's y must be above 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The "white at y 0" case lies inside the triangle, because blue sits at y −0.4. It
            // passes the share check and is refused only by the later test that y is above 0.
            CheckGamut(c.gamut);
            EXPECT_TRUE(c.error.isEmpty());
        } catch (const EGamutError& e) {
            // A refusal with another message, or any refusal of a case meant to be accepted, fails
            // here, since its error is compared with the expected one, empty for those cases.
            EXPECT_EQ(e.Message, c.error);
        }
    }
    // RgbToXyzMatrix runs CheckGamut first, so the near-collinear gamut throws before any share is
    // divided by its tiny area.
    EXPECT_THROW(RgbToXyzMatrix(cases[3].gamut), EGamutError);
}

TEST(Standards, SceneKeepsItsChoiceAndItsOwnGamut)
{
    // A new scene starts with NTSC, as a standard chosen from the list.
    TScene scene = DefaultScene(40, 40);
    EXPECT_EQ(scene.StandardId, TStandardId::NTSC);
    EXPECT_EQ(scene.Standard, NTSCStd);

    SelectStandard(scene, TStandardId::Rec2020);
    EXPECT_EQ(scene.StandardId, TStandardId::Rec2020);
    EXPECT_EQ(scene.Standard, Rec2020Std);

    const TCustomGamut own{QStringLiteral("Panel A"), Gamut(0.69f, 0.3f, 0.2f, 0.72f, 0.14f, 0.05f, 0.31f, 0.33f)};
    SelectCustomGamut(scene, own);
    EXPECT_EQ(scene.StandardId, TStandardId::Custom);
    EXPECT_EQ(scene.Standard, own.Primaries);

    // Refused: nothing changes.
    TCustomGamut bad = own;
    // With y still 0.33, a white at x 0.9 lies outside the primaries' triangle. The refused gamut
    // must leave both CustomGamut and Standard as they were.
    bad.Primaries.WhiteX = 0.9f;
    EXPECT_THROW(SelectCustomGamut(scene, bad), EGamutError);
    EXPECT_EQ(scene.CustomGamut, own);
    EXPECT_EQ(scene.Standard, own.Primaries);

    // Another standard and back: the own gamut was kept.
    SelectStandard(scene, TStandardId::EBU);
    EXPECT_EQ(scene.Standard, EBUStd);
    EXPECT_EQ(scene.CustomGamut, own);
    SelectStandard(scene, TStandardId::Custom);
    EXPECT_EQ(scene.Standard, own.Primaries);

    // SetStartState brings the choice back to NTSC.
    SetStartState(scene);
    EXPECT_EQ(scene.StandardId, TStandardId::NTSC);
    EXPECT_EQ(scene.Standard, NTSCStd);
}
