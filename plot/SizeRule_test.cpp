#include "plot/SizeRule.h"

#include <gtest/gtest.h>

// The examples are given as outer window sizes with 426 x 488 at the start.
TEST(SizeRule, ImageSideFollowsTheSmallerSurplus)
{
    struct Case {
        const char* name;
        QSize window;
        int side;
    } cases[] = {
        {"start", QSize(426, 488), 400},
        {"wide but not higher", QSize(1000, 488), 400},
        {"restored low", QSize(900, 450), 400},
        {"height surplus smaller", QSize(1000, 600), 512},
        {"width surplus smaller", QSize(500, 900), 474},
        {"largest on 1040", QSize(978, 1040), 952},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlotImageSide(c.window, QSize(426, 488)), c.side) << c.name;
}

TEST(SizeRule, LargestAreaReachesBothLimitsAtOnce)
{
    EXPECT_EQ(LargestPlotArea(1040, QSize(426, 488)), QSize(978, 1040));
    EXPECT_EQ(LargestPlotArea(300, QSize(426, 488)), QSize(426, 488)); // never below the start
}
