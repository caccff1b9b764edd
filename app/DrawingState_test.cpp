/*
 * Google Test checks of the global drawing state: the start values, the option defaults, that
 * applying the default options leaves the start state unchanged, what SetPlotOptions copies, and
 * that TPlotSizeScope restores the size. The fixture resets the plot layer, start state and
 * options before and after each test, so changes to the globals do not leak between tests.
 */
#include "app/DrawingState.h"

#include "cie/ColorStd.h"
#include "options/plotoptions.h"
#include "plot/MyPlot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

// Compares the two standards byte for byte, with no tolerance.
bool SameStd(const TColorStd& a, const TColorStd& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TFont DefaultFont()
{
    TFont f;
    f.Name = "Arial";
    f.Size = 8;
    f.Bold = true;
    f.Color = 0x0000FF;
    // Charset 1 is not set by SetStartState, so matching this font relies on TFont's own default
    // Charset.
    f.Charset = 1;
    return f;
}

class DrawingState : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPlotLayer();
        SetStartState();
        SetDefault();
    }
    // Runs the same reset after each test, so the next suite or test finds the start state.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(DrawingState, StartValues)
{
    ColorStd = EBUStd;
    XAxis.Logarithmic = true;
    SetStartState();
    EXPECT_TRUE(SameStd(ColorStd, NTSCStd));
    EXPECT_FALSE(XAxis.Logarithmic);
    EXPECT_EQ(XAxis.Caption, "CIE X");
    EXPECT_EQ(YAxis.Caption, "CIE Y");
    EXPECT_EQ(XAxis.Min, 0.0);
    EXPECT_EQ(XAxis.Max, 0.8);
    EXPECT_EQ(XAxis.Step, 0.2);
    EXPECT_EQ(YAxis.Min, 0.0);
    EXPECT_EQ(YAxis.Max, 0.9);
    EXPECT_EQ(YAxis.Step, 0.3);
    EXPECT_EQ(FrameLeft, 15);
    EXPECT_EQ(FrameTop, 10);
    EXPECT_EQ(FrameRight, 90);
    EXPECT_EQ(FrameBottom, 85);
    EXPECT_TRUE(DrawFrame);
    EXPECT_EQ(AxisLine.Width, 1);
    EXPECT_EQ(AxisLine.Style, TPenStyle::Solid);
    // The start state's clRed is checked here as 0x0000FF, and clBlack as 0 below.
    EXPECT_EQ(AxisLine.Color, 0x0000FFu);
    EXPECT_EQ(PlotLine.Width, 1);
    EXPECT_EQ(PlotLine.Color, 0x0000FFu);
    EXPECT_EQ(PlotBackColor, 0u);
    EXPECT_EQ(PlotFont, DefaultFont());
    EXPECT_EQ(PrimaryMarker.Kind, 1);
    EXPECT_EQ(PrimaryMarker.Size, 2);
}

TEST_F(DrawingState, OptionDefaults)
{
    CurrentOptions = TPlotOptions{};
    SetDefault();
    const TPlotOptions& o = CurrentOptions;
    EXPECT_EQ(o.Title, "CIE 1931 Plot");
    EXPECT_EQ(o.XCaption, "CIE X");
    EXPECT_EQ(o.YCaption, "CIE Y");
    EXPECT_EQ(o.TitleColor, 0xFFFFFFu);
    EXPECT_EQ(o.AxisColor, 0x0000FFu);
    EXPECT_EQ(o.BackColor, 0u);
    EXPECT_EQ(o.PlotColor, 0x0000FFu);
    EXPECT_EQ(o.Font, DefaultFont());
    EXPECT_FALSE(o.ShowTitle);
    EXPECT_FALSE(o.HideGrid);
    EXPECT_FALSE(o.FullColor);
    EXPECT_FALSE(o.GamutOnly);
    EXPECT_EQ(o.LabelMode, 1);
}

TEST_F(DrawingState, DefaultOptionsApplyAsTheStartState)
{
    const TLineStyle axis = AxisLine, plot = PlotLine;
    const TColor back = PlotBackColor;
    const TFont font = PlotFont;
    // With the default options in CurrentOptions, applying them must change none of the start
    // values.
    SetPlotOptions();
    EXPECT_EQ(AxisLine.Color, axis.Color);
    EXPECT_EQ(PlotLine.Color, plot.Color);
    EXPECT_EQ(PlotBackColor, back);
    EXPECT_EQ(PlotFont, font);
    EXPECT_EQ(XAxis.Caption, "CIE X");
}

TEST_F(DrawingState, SetPlotOptionsCopiesColoursFontAndCaptions)
{
    CurrentOptions.AxisColor = 0x112233;
    CurrentOptions.PlotColor = 0x445566;
    CurrentOptions.BackColor = 0x778899;
    CurrentOptions.Font.Name = "Courier New";
    CurrentOptions.Font.Size = 12;
    CurrentOptions.XCaption = "x";
    CurrentOptions.YCaption = "";
    CurrentOptions.Title = "not drawn";
    // A width of 5 shows that SetPlotOptions sets the width back to 1.
    AxisLine.Width = 5;
    SetPlotOptions();
    EXPECT_EQ(AxisLine.Color, 0x112233u);
    EXPECT_EQ(AxisLine.Width, 1);
    EXPECT_EQ(AxisLine.Style, TPenStyle::Solid);
    EXPECT_EQ(PlotLine.Color, 0x445566u);
    EXPECT_EQ(PlotLine.Width, 1);
    EXPECT_EQ(PlotBackColor, 0x778899u);
    EXPECT_EQ(PlotFont.Name, "Courier New");
    EXPECT_EQ(PlotFont.Size, 12);
    EXPECT_EQ(XAxis.Caption, "x");
    EXPECT_EQ(YAxis.Caption, "");
}

TEST_F(DrawingState, PlotSizeComesBackOnEveryPath)
{
    PlotWidth = 400;
    PlotHeight = 400;
    {
        TPlotSizeScope size(2000, 1500);
        EXPECT_EQ(PlotWidth, 2000);
        EXPECT_EQ(PlotHeight, 1500);
    }
    EXPECT_EQ(PlotWidth, 400);
    try {
        // The scope's destructor runs while the exception unwinds, so 400 by 400 is back before
        // the catch.
        TPlotSizeScope size(9000, 9000);
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PlotWidth, 400);
    EXPECT_EQ(PlotHeight, 400);
}
