#include "cie/Observers.h"

#include "cie/PublishedTables.h"
#include "spectrum/SpectrumChromaticity.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A spectrum from the published D65 table, or equal energy, at every
// nanometre of 360 to 830.
std::vector<TSpecPoint> D65Rows()
{
    const TDataTable& d65 = PublishedTables::D65();
    std::vector<TSpecPoint> rows;
    for (int i = 0; i < d65.Rows; ++i)
        rows.push_back({d65.Wavelength(i), float(d65.At(i, 0))});
    return rows;
}

std::vector<TSpecPoint> EqualEnergyRows()
{
    std::vector<TSpecPoint> rows;
    for (int nm = 360; nm <= 830; ++nm)
        rows.push_back({nm, 1.0f});
    return rows;
}

} // namespace

TEST(Observers, KeysNamesAndRanges)
{
    const struct {
        TObserverId id;
        const char* key;
        const char* name;
        int first;
        bool tenDegree;
    } cases[] = {
        {TObserverId::Cie1964_10, "1964-10", "CIE 1964 10°", 360, true},
        {TObserverId::Cie2015_2, "2015-2", "CIE 2015 2°", 390, false},
        {TObserverId::Cie2015_10, "2015-10", "CIE 2015 10°", 390, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObserverKey(c.id), QLatin1String(c.key));
        EXPECT_EQ(ObserverFromKey(QString::fromLatin1(c.key)), c.id);
        EXPECT_EQ(ObserverName(c.id), QString::fromUtf8(c.name));
        EXPECT_EQ(IsTenDegree(c.id), c.tenDegree);
        const TObserverPtr o = PublishedObserver(c.id);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->Name(), ObserverName(c.id));
        EXPECT_EQ(o->First(), c.first) << c.key;
        EXPECT_EQ(o->Last(), 830) << c.key;
        EXPECT_EQ(o->Step(), 1);
        // Built once and shared.
        EXPECT_EQ(PublishedObserver(c.id), o);
    }
    EXPECT_EQ(ObserverFromKey(u"1931-2"), TObserverId::Cie1931_2);
    for (const char* wrong : {"", "1931", "1964-2", "1964-10 ", "2015-10x"})
        EXPECT_FALSE(ObserverFromKey(QString::fromLatin1(wrong))) << wrong;
    // The 1931 observer is the loaded table, never a compiled-in one.
    EXPECT_EQ(ObserverOf(TObserverId::Cie1931_2, Cie1931()), Cie1931());
    EXPECT_EQ(ObserverOf(TObserverId::Cie1931_2, nullptr), nullptr);
    EXPECT_THROW(PublishedObserver(TObserverId::Cie1931_2), ELumicorError);
    EXPECT_EQ(ObserverCaptionSuffix(TObserverId::Cie1931_2), QString());
    EXPECT_EQ(ObserverCaptionSuffix(TObserverId::Cie1964_10), QStringLiteral("₁₀"));
}

// CIE 15:2018, table 1: D65 with the 1964 10° observer lies at
// (0.31382, 0.33100); the equal-energy spectrum lies at (1/3, 1/3) under
// every observer, whose functions have equal areas.
TEST(Observers, PublishedWhitePoints)
{
    const auto [x10, y10] = SpectrumChromaticity(*PublishedObserver(TObserverId::Cie1964_10), D65Rows());
    EXPECT_NEAR(x10, 0.31382, 5e-5);
    EXPECT_NEAR(y10, 0.33100, 5e-5);
    for (const TObserverId id : ObserverIds()) {
        const auto [x, y] = SpectrumChromaticity(*ObserverOf(id, Cie1931()), EqualEnergyRows());
        EXPECT_NEAR(x, 1.0 / 3.0, 1e-4) << ObserverKey(id).toStdString();
        EXPECT_NEAR(y, 1.0 / 3.0, 1e-4) << ObserverKey(id).toStdString();
    }
    // The observers differ: D65 is not where the 1931 observer puts it (0.31272, 0.32903).
    const auto [x2, y2] = SpectrumChromaticity(*Cie1931(), D65Rows());
    EXPECT_NEAR(x2, 0.31272, 5e-5);
    EXPECT_NEAR(y2, 0.32903, 5e-5);
}
