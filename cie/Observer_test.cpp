#include "cie/Observer.h"

#include "base/Errors.h"
#include "cie/Locus.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "spectrum/SpectrumChromaticity.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The 1931 record of a wavelength, read by its place in the published table.
const TCmfRecord& Published(int nm)
{
    return Cie1931()->Records()[std::size_t(nm - 360)];
}

} // namespace

// A table of another range and grid: its records, its range, and nothing
// between its steps or beyond its ends.
TEST(Observer, AnotherRangeAndGrid)
{
    const TObserverPtr fives = Cie1931Part(390, 830, 5);
    EXPECT_EQ(fives->First(), 390);
    EXPECT_EQ(fives->Step(), 5);
    EXPECT_EQ(fives->Last(), 830);
    EXPECT_EQ(fives->Records().size(), 89u);
    const struct {
        int nm;
        bool present;
    } lookups[] = {{385, false}, {389, false}, {390, true}, {392, false}, {395, true}, {830, true}, {835, false}};
    for (const auto& l : lookups) {
        const TCmfRecord* r = fives->At(l.nm);
        ASSERT_EQ(r != nullptr, l.present) << l.nm;
        if (r) {
            EXPECT_EQ(*r, Published(l.nm)) << l.nm;
        }
    }
    // Between records, straight between them; beyond the ends, the end's own.
    const TCmfValues v = fives->Interpolated(552.0);
    EXPECT_DOUBLE_EQ(v.YBar, 0.6 * Published(550).YBar + 0.4 * Published(555).YBar);
    EXPECT_EQ(fives->Interpolated(380.0).XBar, Published(390).XBar);
    EXPECT_EQ(fives->Interpolated(900.0).ZBar, Published(830).ZBar);

    // The locus is the observer's: from 390 nm, one point per record.
    const std::vector<TChromaticity> locus = SpectralLocus(*fives);
    ASSERT_EQ(locus.size(), 89u);
    const TCmfRecord& first = Published(390);
    const double sum = first.XBar + first.YBar + first.ZBar;
    EXPECT_NEAR(locus.front().X, first.XBar / sum, 1e-7);
    EXPECT_NEAR(locus.front().Y, first.YBar / sum, 1e-7);
    float x = 0, y = 0;
    EXPECT_THROW(fives->LocusXY(380, x, y), EMathError);
    EXPECT_THROW(fives->LocusXY(392, x, y), EMathError);

    EXPECT_THROW(TObserver(QStringLiteral("empty"), 390, 5, {}), ELumicorError);
    EXPECT_THROW(TObserver(QStringLiteral("no step"), 390, 0, {TCmfValues{}}), ELumicorError);
}

// The sums run over the observer's own records, against a brute-force sum
// over the published table: rows at 1 nm and at 5 nm, some outside the
// range, with a 1 nm and a 5 nm table from 390 nm.
TEST(Observer, SpectrumSumsOverTheObserversOwnWavelengths)
{
    const auto intensity = [](int nm) { return 1.0f + float((nm * 7) % 11) / 4.0f; };
    for (const int rowStep : {1, 5}) {
        std::vector<TSpecPoint> rows;
        for (int nm = 360; nm <= 830; nm += rowStep)
            rows.push_back({nm, intensity(nm)});
        for (const int step : {1, 5}) {
            SCOPED_TRACE(std::to_string(rowStep) + " nm rows, " + std::to_string(step) + " nm table");
            double sx = 0, sy = 0, sz = 0;
            for (int nm = 390; nm <= 830; nm += step) {
                if ((nm - 360) % rowStep != 0)
                    continue; // no row there
                const TCmfRecord& r = Published(nm);
                sx += double(intensity(nm)) * r.XBar;
                sy += double(intensity(nm)) * r.YBar;
                sz += double(intensity(nm)) * r.ZBar;
            }
            const auto [x, y] = SpectrumChromaticity(*Cie1931Part(390, 830, step), rows);
            EXPECT_NEAR(x, sx / (sx + sy + sz), 1e-6);
            EXPECT_NEAR(y, sy / (sx + sy + sz), 1e-6);
        }
    }
}

// Equal energy at every wavelength is white E, (1/3, 1/3), by the
// definition of the 1931 functions (their integrals are equal).
TEST(Observer, EqualEnergyIsWhiteE)
{
    std::vector<TSpecPoint> rows;
    for (int nm = 360; nm <= 830; ++nm)
        rows.push_back({nm, 1.0f});
    const auto [x, y] = SpectrumChromaticity(*Cie1931(), rows);
    EXPECT_NEAR(x, 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(y, 1.0 / 3.0, 1e-4);
}

// A file's rows reach the observer through every weighting: rows only below
// its range are refused by its range, the others summed where it has values.
TEST(Observer, SpectrumFilesAreWeightedWithinTheObserversRange)
{
    const TObserverPtr from390 = Cie1931Part(390, 830, 1);
    TSpectrumSet violet;
    violet.FileName = QStringLiteral("violet.csv");
    violet.Spectra.push_back({QStringLiteral("violet"), {{375.0f, 1.0f}, {380.0f, 1.0f}}});
    try {
        SpectrumXY(from390, violet, 0);
        ADD_FAILURE() << "no error";
    } catch (const ESpectrumFileError& e) {
        EXPECT_EQ(e.Detail, QStringLiteral("no data rows between 390 and 830 nm"));
    }
    // With the 1931 table the same rows give the chromaticity of their sum.
    const auto [x, y] = SpectrumXY(Cie1931(), violet, 0);
    const TCmfRecord &a = Published(375), &b = Published(380);
    const double sx = a.XBar + b.XBar, sy = a.YBar + b.YBar, sz = a.ZBar + b.ZBar;
    EXPECT_NEAR(x, sx / (sx + sy + sz), 1e-6);
    EXPECT_NEAR(y, sy / (sx + sy + sz), 1e-6);

    // No observer at all is said for the spectrum.
    try {
        SpectrumXY(nullptr, violet, 0);
        ADD_FAILURE() << "no error";
    } catch (const ESpectrumFileError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("violet.csv: no colour-matching table is loaded (cmf1931.dat): no colour to compute"));
    }
}
