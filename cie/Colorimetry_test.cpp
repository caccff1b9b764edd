#include "cie/Colorimetry.h"

#include "cie/ColorimetryText.h"
#include "cie/Locus.h"
#include "spectrum/SpectrumChromaticity.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

class ColorimetryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Table = new TColorimetry(BuildColorimetry(*Cie1931())); }
    static void TearDownTestSuite()
    {
        delete Table;
        Table = nullptr;
    }
    static TColorimetry* Table;
};

TColorimetry* ColorimetryTest::Table = nullptr;

// The chromaticity of a spectrum through the program's own path: 1 nm rows,
// 32-bit sums.
TChromaticity SpectrumXY(double (*intensity)(double nm, double param), double param)
{
    std::vector<TSpecPoint> rows;
    for (int nm = 360; nm <= 830; ++nm)
        rows.push_back({nm, float(intensity(nm, param))});
    const auto [x, y] = SpectrumChromaticity(*Cie1931(), rows);
    return {x, y};
}

double Planck(double nm, double kelvin)
{
    const double m = nm * 1e-9;
    return 1e-12 / (std::pow(m / 1e-6, 5) * std::expm1(1.4388e-2 / (m * kelvin)));
}

// CIE illuminant A by its defining formula: c2 = 1.435e-2 m K, T = 2848 K.
double IlluminantA(double nm, double)
{
    return 100.0 * std::pow(560.0 / nm, 5) * std::expm1(1.435e7 / (2848.0 * 560.0))
        / std::expm1(1.435e7 / (2848.0 * nm));
}

TUv Uv(TChromaticity xy)
{
    return *Uv1960FromXy(xy.X, xy.Y);
}

// A point off the locus along its normal on the 1960 scale, above it for a positive offset.
TUv OffLocus(const TCmfSamples& cmf, double kelvin, double offset)
{
    const TUv on = Uv(*PlanckianXY(cmf, kelvin));
    const TUv next = Uv(*PlanckianXY(cmf, kelvin * 1.0001));
    const double tu = next.U - on.U, tv = next.V - on.V, length = std::hypot(tu, tv);
    return {on.U + tv / length * offset, on.V - tu / length * offset};
}

double DistanceToPlanck(const TCmfSamples& cmf, double kelvin, TUv p)
{
    const TUv q = Uv(*PlanckianXY(cmf, kelvin));
    return std::hypot(q.U - p.U, q.V - p.V);
}

// The temperature of the nearest point of the Planckian locus by brute force:
// every 1 % from 900 K to 120 000 K, then a golden-section search around the
// best, each step a fresh sum of Planck's law over the table.
double NearestTemperature(const TCmfSamples& cmf, TUv p)
{
    double best = 0.0, bestD = 1e9;
    for (double t = 900.0; t < 120000.0; t *= 1.01) {
        const double d = DistanceToPlanck(cmf, t, p);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    double a = best / 1.01, b = best * 1.01;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = b - g * (b - a), x2 = a + g * (b - a);
    double f1 = DistanceToPlanck(cmf, x1, p), f2 = DistanceToPlanck(cmf, x2, p);
    while (b - a > 1e-3) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = DistanceToPlanck(cmf, x1, p);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = DistanceToPlanck(cmf, x2, p);
        }
    }
    return (a + b) / 2.0;
}

} // namespace

TEST_F(ColorimetryTest, UniformScalesOfD65AndTheirInverse)
{
    const std::optional<TUv> d65 = UvPrimeFromXy(0.31272, 0.32903);
    ASSERT_TRUE(d65);
    EXPECT_NEAR(d65->U, 0.1978, 5e-5);
    EXPECT_NEAR(d65->V, 0.4683, 5e-5);
    const TUv uv = *Uv1960FromXy(0.31272, 0.32903);
    EXPECT_DOUBLE_EQ(uv.U, d65->U);
    EXPECT_DOUBLE_EQ(uv.V, d65->V * 2.0 / 3.0);
    const TChromaticity back = *XyFromUv1960(uv);
    EXPECT_NEAR(back.X, 0.31272, 1e-12);
    EXPECT_NEAR(back.Y, 0.32903, 1e-12);
    // -2x + 12y + 3 = 0: no chromaticity has it, a typed point may.
    EXPECT_FALSE(UvPrimeFromXy(1.5, 0.0));
    EXPECT_FALSE(Uv1960FromXy(std::nan(""), 0.3));
}

TEST_F(ColorimetryTest, PlanckSpectraGiveTheirOwnTemperature)
{
    for (const double kelvin : {2000.0, 2856.0, 4000.0, 6500.0, 10000.0}) {
        const TChromaticity xy = SpectrumXY(Planck, kelvin);
        const TCct cct = CctFromXy(Table->Planckian, xy.X, xy.Y);
        ASSERT_TRUE(cct.Kelvin) << kelvin;
        EXPECT_NEAR(*cct.Kelvin, kelvin, kelvin * 1e-3);
        EXPECT_LT(std::fabs(*cct.Duv), 1e-4) << kelvin;
    }
}

// Illuminant A is Planck's law with the older c2, so its temperature with
// today's is 2848 K * 1.4388 / 1.435 = 2855.5 K.
TEST_F(ColorimetryTest, IlluminantAIs2856K)
{
    const TChromaticity xy = SpectrumXY(IlluminantA, 0.0);
    EXPECT_NEAR(xy.X, 0.44758, 5e-5);
    EXPECT_NEAR(xy.Y, 0.40745, 5e-5);
    const TCct cct = CctFromXy(Table->Planckian, xy.X, xy.Y);
    ASSERT_TRUE(cct.Kelvin);
    EXPECT_NEAR(*cct.Kelvin, 2856.0, 2.0);
    EXPECT_NEAR(*cct.Kelvin, 2848.0 * 1.4388 / 1.435, 0.2);
    EXPECT_LT(std::fabs(*cct.Duv), 1e-4);
}

// D65 lies on the daylight locus, above the Planckian, hence Duv > 0. Its
// nominal 6500 K dates from c2 = 1.4380e-2 (6500 * 1.4388 / 1.438 = 6503.6 K);
// the rounded (0.3127, 0.3290) lies at 6504.35 K, Duv +0.003207 on this
// table: the brute-force search below finds the same to 0.05 K.
TEST_F(ColorimetryTest, D65ChromaticityIsAbout6504K)
{
    const TCct cct = CctFromXy(Table->Planckian, 0.3127, 0.3290);
    ASSERT_TRUE(cct.Kelvin);
    EXPECT_NEAR(*cct.Kelvin, 6504.35, 0.02);
    EXPECT_NEAR(*cct.Duv, 0.003207, 1e-6);
    EXPECT_NEAR(*cct.Kelvin, NearestTemperature(Table->Cmf, *Uv1960FromXy(0.3127, 0.3290)), 0.05);
}

// Random points within 0.05 of the locus: the table's interpolation against
// the nearest point found by brute force.
TEST_F(ColorimetryTest, AgreesWithABruteForceSearch)
{
    std::mt19937_64 random(20140101);
    std::uniform_real_distribution<double> logKelvin(std::log(1000.0), std::log(100000.0));
    std::uniform_real_distribution<double> offset(-0.049, 0.049);
    for (int i = 0; i < 60; ++i) {
        const double kelvin = std::exp(logKelvin(random));
        const double d = offset(random);
        const TUv p = OffLocus(Table->Cmf, kelvin, d);

        const double nearest = NearestTemperature(Table->Cmf, p);
        const TCct cct = CctFromUv(Table->Planckian, p);
        SCOPED_TRACE(testing::Message() << "T " << kelvin << " offset " << d);
        ASSERT_TRUE(cct.Kelvin);
        // 1 K is asked for below 10 000 K; the 0.1 % table does better.
        if (nearest < 10000.0)
            EXPECT_NEAR(*cct.Kelvin, nearest, 0.25);
        else
            EXPECT_NEAR(*cct.Kelvin, nearest, nearest * 1e-4);
        EXPECT_NEAR(*cct.Duv, d, 1e-5);
        EXPECT_NEAR(std::fabs(*cct.Duv), DistanceToPlanck(Table->Cmf, nearest, p), 1e-6);
    }
}

TEST_F(ColorimetryTest, NoTemperatureOutsideItsRange)
{
    const TCmfSamples& cmf = Table->Cmf;
    const struct {
        const char* what;
        TUv p;
        bool kelvin, duv;
    } cases[] = {
        {"0.049 above", OffLocus(cmf, 3000.0, 0.049), true, true},
        {"0.049 below", OffLocus(cmf, 3000.0, -0.049), true, true},
        {"0.051 above", OffLocus(cmf, 3000.0, 0.051), false, true},
        {"0.051 below", OffLocus(cmf, 3000.0, -0.051), false, true},
        {"900 K", Uv(*PlanckianXY(cmf, 900.0)), false, false},
        {"150 000 K", Uv(*PlanckianXY(cmf, 150000.0)), false, false},
        {"infinity", Uv(*PlanckianXY(cmf, INFINITY)), false, false},
        {"not a number", {std::nan(""), 0.3}, false, false},
    };
    for (const auto& c : cases) {
        const TCct cct = CctFromUv(Table->Planckian, c.p);
        EXPECT_EQ(cct.Kelvin.has_value(), c.kelvin) << c.what;
        EXPECT_EQ(cct.Duv.has_value(), c.duv) << c.what;
    }
    // Beyond 0.05 Duv is still told, so the user sees why there is no CCT.
    EXPECT_NEAR(*CctFromUv(Table->Planckian, OffLocus(cmf, 3000.0, 0.051)).Duv, 0.051, 1e-5);
    EXPECT_NEAR(*CctFromUv(Table->Planckian, OffLocus(cmf, 3000.0, -0.051)).Duv, -0.051, 1e-5);

    // A table that was never loaded gives nothing, and raises nothing.
    const TColorimetry empty
        = BuildColorimetry(TObserver(QStringLiteral("none"), 360, 1, std::vector<TCmfValues>(471)));
    const TChromaticityValues v = DescribeChromaticity(empty, 0.3127, 0.329, TWhitePoint::E);
    EXPECT_FALSE(v.Cct.Kelvin);
    EXPECT_FALSE(v.Cct.Duv);
    EXPECT_FALSE(v.Dominant.Wavelength);
    EXPECT_TRUE(v.UvPrime);
}

TEST_F(ColorimetryTest, NarrowBandsGiveTheirOwnWavelength)
{
    for (const int nm : {450, 500, 520, 550, 600, 650}) {
        std::vector<TSpecPoint> rows{{nm, 1.0f}};
        const auto [x, y] = SpectrumChromaticity(*Cie1931(), rows);
        for (const TWhitePoint white : {TWhitePoint::E, TWhitePoint::D65}) {
            const TDominant d = DominantWavelength(Table->Locus, WhitePointXY(white), {x, y});
            ASSERT_TRUE(d.Wavelength) << nm;
            EXPECT_NEAR(*d.Wavelength, nm, 0.01);
            EXPECT_NEAR(*d.Purity, 1.0, 1e-5) << nm;
        }
    }
}

// Halfway from the white point to the locus or to the purple line is purity
// 0.5; on the purple side the white point lies between the colour and the
// locus at the complementary wavelength.
TEST_F(ColorimetryTest, PurityAndTheComplementaryWavelength)
{
    const TLocusSamples& locus = Table->Locus;
    const TChromaticity e = WhitePointXY(TWhitePoint::E);
    const TChromaticity at520 = locus.Xy[520 - 360];
    const TDominant half = DominantWavelength(locus, e, {(e.X + at520.X) / 2, (e.Y + at520.Y) / 2});
    EXPECT_NEAR(*half.Wavelength, 520.0, 1e-6);
    EXPECT_NEAR(*half.Purity, 0.5, 1e-9);

    const TChromaticity purple{(locus.Xy.front().X + locus.Xy.back().X) / 2,
                               (locus.Xy.front().Y + locus.Xy.back().Y) / 2};
    for (const double along : {1.0, 0.5}) {
        const TChromaticity c{e.X + along * (purple.X - e.X), e.Y + along * (purple.Y - e.Y)};
        const TDominant d = DominantWavelength(locus, e, c);
        ASSERT_TRUE(d.Wavelength) << along;
        EXPECT_LT(*d.Wavelength, -490.0);
        EXPECT_GT(*d.Wavelength, -570.0);
        EXPECT_NEAR(*d.Purity, along, 1e-9);
        // The complementary colour, interpolated as the function does, lies on the far side of E.
        const double lambda = -*d.Wavelength;
        const std::size_t i = std::size_t(lambda) - 360;
        const double s = lambda - std::floor(lambda);
        const TChromaticity q{locus.Xy[i].X + s * (locus.Xy[i + 1].X - locus.Xy[i].X),
                              locus.Xy[i].Y + s * (locus.Xy[i + 1].Y - locus.Xy[i].Y)};
        const double cross = (q.X - e.X) * (c.Y - e.Y) - (q.Y - e.Y) * (c.X - e.X);
        const double dot = (q.X - e.X) * (c.X - e.X) + (q.Y - e.Y) * (c.Y - e.Y);
        EXPECT_NEAR(cross, 0.0, 1e-12);
        EXPECT_LT(dot, 0.0);
    }

    // The white point itself has no wavelength and no purity to speak of.
    const TDominant white = DominantWavelength(locus, e, e);
    EXPECT_FALSE(white.Wavelength);
    EXPECT_EQ(white.Purity, 0.0);
    // The same colour seen from D65 and from E.
    const TDominant fromD65 = DominantWavelength(locus, WhitePointXY(TWhitePoint::D65), {0.4, 0.3});
    const TDominant fromE = DominantWavelength(locus, e, {0.4, 0.3});
    EXPECT_NE(*fromD65.Wavelength, *fromE.Wavelength);
    EXPECT_NE(*fromD65.Purity, *fromE.Purity);
}

// At its own white a colour has no direction to speak of: equal energy
// came out at -568.0 nm against E, D65 at -504.0 nm against itself, each
// with purity 0.0000. A step of about 1e-4 beyond the white's precision
// has both again.
TEST_F(ColorimetryTest, NoDominantWavelengthAtTheWhitePoint)
{
    const TChromaticity equalEnergy = SpectrumXY([](double, double) { return 1.0; }, 0.0);
    const struct {
        const char* what;
        TChromaticity xy;
        TWhitePoint white;
        bool shown;
    } cases[] = {
        {"equal energy against E", equalEnergy, TWhitePoint::E, false},
        {"D65 against itself", {0.31272, 0.32903}, TWhitePoint::D65, false},
        {"D65 as its 1 nm table sums, 0.312727 0.329024", {0.312727, 0.329024}, TWhitePoint::D65, false},
        {"2e-4 from E", {1.0 / 3.0 + 2e-4, 1.0 / 3.0}, TWhitePoint::E, true},
        {"D65 against E", {0.31272, 0.32903}, TWhitePoint::E, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TChromaticityValues v = DescribeChromaticity(*Table, c.xy.X, c.xy.Y, c.white);
        EXPECT_EQ(bool(v.Dominant.Wavelength), c.shown);
        EXPECT_EQ(bool(v.Dominant.Purity), c.shown);
        if (c.shown) {
            EXPECT_GT(*v.Dominant.Purity, LeastPurity);
        }
        const TValueTexts t = ValueTexts(v, QStringLiteral("."));
        EXPECT_EQ(t.Dominant.isEmpty(), !c.shown);
        EXPECT_EQ(t.Purity.isEmpty(), !c.shown);
    }
}

// Beyond the locus no light exists: no dominant wavelength and no purity
// (the ray from the white gave purity 4.5 at (1.5, 0.2)); on and just inside
// it both are given.
TEST_F(ColorimetryTest, OutsideTheLocusNoDominantWavelength)
{
    const TChromaticity e = WhitePointXY(TWhitePoint::E);
    const TChromaticity at520 = Table->Locus.Xy[520 - 360];
    const auto along = [&](double t) { return TChromaticity{e.X + t * (at520.X - e.X), e.Y + t * (at520.Y - e.Y)}; };
    const struct {
        const char* what;
        TChromaticity xy;
        bool outside;
    } cases[] = {
        {"far right", {1.5, 0.2}, true},
        {"below the purple line", {0.4, 0.1}, true},
        {"negative", {-0.1, 0.5}, true},
        {"5 % beyond 520 nm", along(1.05), true},
        {"on 520 nm", along(1.0), false},
        {"just inside 520 nm", along(0.999), false},
        {"the white", {0.3127, 0.329}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TChromaticityValues v = DescribeChromaticity(*Table, c.xy.X, c.xy.Y, TWhitePoint::E);
        EXPECT_EQ(v.OutsideLocus, c.outside);
        EXPECT_EQ(bool(v.Dominant.Purity), !c.outside);
        EXPECT_EQ(v.OutsideLocus, !InsideSpectralLocus(*Cie1931(), float(c.xy.X), float(c.xy.Y)));
        if (!c.outside) {
            EXPECT_LE(*v.Dominant.Purity, 1.0 + 1e-6);
        }
    }
}

// From about 699 nm on the locus is one point: light there is on the locus,
// purity 1, at its first wavelength, not a complementary -493.9 nm.
TEST_F(ColorimetryTest, TheRedEndOfTheLocusIsOnePoint)
{
    for (const int nm : {698, 699, 700, 705, 720, 760, 790, 830}) {
        const std::vector<TSpecPoint> rows{{nm, 1.0f}};
        const auto [x, y] = SpectrumChromaticity(*Cie1931(), rows);
        for (const TWhitePoint white : {TWhitePoint::E, TWhitePoint::D65}) {
            SCOPED_TRACE(testing::Message() << nm << " nm, white " << int(white));
            const TChromaticityValues v = DescribeChromaticity(*Table, x, y, white);
            ASSERT_TRUE(v.Dominant.Wavelength);
            const double expected = nm == 698 ? 698.0 : 699.0; // 698 nm lies off the end point
            EXPECT_NEAR(*v.Dominant.Wavelength, expected, 0.01);
            EXPECT_NEAR(*v.Dominant.Purity, 1.0, 1e-5);
        }
    }
    // The violet end moves: 360 and 361 nm keep their own wavelengths.
    for (const int nm : {360, 361}) {
        const std::vector<TSpecPoint> rows{{nm, 1.0f}};
        const auto [x, y] = SpectrumChromaticity(*Cie1931(), rows);
        const TChromaticityValues v = DescribeChromaticity(*Table, x, y, TWhitePoint::D65);
        ASSERT_TRUE(v.Dominant.Wavelength);
        EXPECT_NEAR(*v.Dominant.Wavelength, nm, 0.01);
    }
}

TEST(ColorimetryText, FixedDecimalsWithoutGroupingOrANegativeZero)
{
    const struct {
        std::optional<double> value;
        int decimals;
        const char* separator;
        const char* text;
    } cases[] = {
        {0.31272, 4, ".", "0.3127"}, {6504.348, 0, ",", "6504"},   {12345.678, 1, ",", "12345,7"},
        {-495.04, 1, ".", "-495.0"}, {-0.00001, 4, ".", "0.0000"}, {-0.4, 0, ".", "0"},
        {-10.0, 0, ".", "-10"},      {std::nullopt, 2, ".", ""},   {std::nan(""), 2, ".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedText(c.value, c.decimals, QString::fromLatin1(c.separator)), QString::fromLatin1(c.text))
            << c.text;
}
