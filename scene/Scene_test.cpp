/*
 * Checks the scene's start state, the option defaults and how they are copied into the drawing
 * state, and that a drawing depends only on the scene it is given. The DrawingState fixture
 * applies SetStartState and then SetDefault, but not SetPlotOptions, so each test starts from what
 * those two functions write. The two Scene tests build whole scenes with DefaultScene and compare
 * drawn pixels or copies.
 */
#include "scene/Scene.h"

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "draw/Render.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool SameStd(const TColorStd& a, const TColorStd& b)
{
    // Compares two standards byte for byte.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The font that SetDefault writes, spelled out field by field; its colour is the number the tests
// expect clRed to equal.
TFont DefaultFont()
{
    TFont f;
    f.Name = "Arial";
    f.Size = 8;
    f.Bold = true;
    f.Color = 0x0000FF;
    f.Charset = 1;
    return f;
}

class DrawingState : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetStartState(scene);
        SetDefault(scene.Options);
    }
    TScene scene;
};

} // namespace

TEST_F(DrawingState, StartValues)
{
    // Both values are moved away from the start state first, so the checks show that SetStartState
    // overwrites them.
    scene.Standard = EBUStd;
    scene.Frame.XAxis.Logarithmic = true;
    SetStartState(scene);
    EXPECT_TRUE(SameStd(scene.Standard, NTSCStd));
    EXPECT_FALSE(scene.Frame.XAxis.Logarithmic);
    EXPECT_EQ(scene.Frame.XAxis.Caption, "CIE X");
    EXPECT_EQ(scene.Frame.YAxis.Caption, "CIE Y");
    EXPECT_EQ(scene.Frame.XAxis.Min, 0.0);
    EXPECT_EQ(scene.Frame.XAxis.Max, 0.8);
    EXPECT_EQ(scene.Frame.XAxis.Step, 0.2);
    EXPECT_EQ(scene.Frame.YAxis.Min, 0.0);
    EXPECT_EQ(scene.Frame.YAxis.Max, 0.9);
    EXPECT_EQ(scene.Frame.YAxis.Step, 0.3);
    EXPECT_EQ(scene.Frame.FrameLeft, 15);
    EXPECT_EQ(scene.Frame.FrameTop, 10);
    EXPECT_EQ(scene.Frame.FrameRight, 90);
    EXPECT_EQ(scene.Frame.FrameBottom, 85);
    EXPECT_TRUE(scene.Frame.DrawFrame);
    EXPECT_EQ(scene.Drawing.AxisLine.Width, 1);
    EXPECT_EQ(scene.Drawing.AxisLine.Style, TPenStyle::Solid);
    EXPECT_EQ(scene.Drawing.AxisLine.Color, 0x0000FFu);
    EXPECT_EQ(scene.Drawing.PlotLine.Width, 1);
    EXPECT_EQ(scene.Drawing.PlotLine.Color, 0x0000FFu);
    EXPECT_EQ(scene.Drawing.PlotBackColor, 0u);
    EXPECT_EQ(scene.Drawing.PlotFont, DefaultFont());
    EXPECT_EQ(scene.Drawing.PrimaryMarker.Kind, 1);
    EXPECT_EQ(scene.Drawing.PrimaryMarker.Size, 2);
}

TEST_F(DrawingState, OptionDefaults)
{
    // The record is zeroed before SetDefault, so every value checked below comes from SetDefault
    // and not from the fixture.
    scene.Options = TPlotOptions{};
    SetDefault(scene.Options);
    const TPlotOptions& o = scene.Options;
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
    const TLineStyle axis = scene.Drawing.AxisLine, plot = scene.Drawing.PlotLine;
    const TColor back = scene.Drawing.PlotBackColor;
    const TFont font = scene.Drawing.PlotFont;
    // With default options, SetPlotOptions is expected to leave the drawing state as SetStartState
    // made it, and the default observer's suffix is expected to leave "CIE X" as it is.
    SetPlotOptions(scene);
    EXPECT_EQ(scene.Drawing.AxisLine.Color, axis.Color);
    EXPECT_EQ(scene.Drawing.PlotLine.Color, plot.Color);
    EXPECT_EQ(scene.Drawing.PlotBackColor, back);
    EXPECT_EQ(scene.Drawing.PlotFont, font);
    EXPECT_EQ(scene.Frame.XAxis.Caption, "CIE X");
}

TEST_F(DrawingState, SetPlotOptionsCopiesColoursFontAndCaptions)
{
    scene.Options.AxisColor = 0x112233;
    scene.Options.PlotColor = 0x445566;
    scene.Options.BackColor = 0x778899;
    scene.Options.Font.Name = "Courier New";
    scene.Options.Font.Size = 12;
    scene.Options.XCaption = "x";
    scene.Options.YCaption = "";
    // The title has no place in the drawing state, so nothing below checks it.
    scene.Options.Title = "not drawn";
    // Set away from 1 to show that SetPlotOptions resets the width instead of keeping it.
    scene.Drawing.AxisLine.Width = 5;
    SetPlotOptions(scene);
    EXPECT_EQ(scene.Drawing.AxisLine.Color, 0x112233u);
    EXPECT_EQ(scene.Drawing.AxisLine.Width, 1);
    EXPECT_EQ(scene.Drawing.AxisLine.Style, TPenStyle::Solid);
    EXPECT_EQ(scene.Drawing.PlotLine.Color, 0x445566u);
    EXPECT_EQ(scene.Drawing.PlotLine.Width, 1);
    EXPECT_EQ(scene.Drawing.PlotBackColor, 0x778899u);
    EXPECT_EQ(scene.Drawing.PlotFont.Name, "Courier New");
    EXPECT_EQ(scene.Drawing.PlotFont.Size, 12);
    EXPECT_EQ(scene.Frame.XAxis.Caption, "x");
    EXPECT_EQ(scene.Frame.YAxis.Caption, "");
}

// Drawing reads the scene it is given and nothing left behind by an earlier
// drawing: two scenes at two sizes, with two observers, give the same pixels
// in either order.
TEST(Scene, TwoScenesDrawTheSameInEitherOrder)
{
    // The first scene has the 1931 table, full-colour fill and one point, at 300 by 260.
    TScene first = DefaultScene(300, 260);
    first.Observer = Cie1931();
    first.Options.FullColor = true;
    first.Points.Append(TCieData{0.3f, 0.4f, QStringLiteral("a"), 2, clWhite, 4, true});
    TScene second = DefaultScene(517, 517);
    // A table from 390 nm, as the CIE 2015 observers have: its violet end lies elsewhere.
    second.Observer = Cie1931Part(390, 830, 1);
    second.Options.WavelengthLabels = true;
    second.Standard = EBUStd;
    second.Options.LabelMode = 2;
    second.Options.BackColor = clWhite;
    // BackColor reaches the drawing state only through SetPlotOptions, so this call is what makes
    // the white background count.
    SetPlotOptions(second);
    second.Points.Append(TCieData{0.2f, 0.6f, QStringLiteral("b"), 6, clBlue, 8, false});

    TBitmap firstAlone, secondAlone, firstAfter, secondAfter;
    // Each scene is drawn alone and again after the other, into fresh bitmaps, and each pair must
    // match.
    CreateBitmapPlot(first, firstAlone);
    CreateBitmapPlot(second, secondAlone);
    CreateBitmapPlot(second, secondAfter);
    CreateBitmapPlot(first, firstAfter);
    EXPECT_FALSE(FirstDifference(firstAlone, firstAfter));
    EXPECT_FALSE(FirstDifference(secondAlone, secondAfter));
    // The same bitmap drawn over with the other scene, back and forth.
    TBitmap reused;
    // This one bitmap switches between 517 by 517 and 300 by 260 on each call, so CreateBitmapPlot
    // resizes it every time and must draw every pixel anew.
    CreateBitmapPlot(second, reused);
    CreateBitmapPlot(first, reused);
    EXPECT_FALSE(FirstDifference(firstAlone, reused));
    CreateBitmapPlot(second, reused);
    EXPECT_FALSE(FirstDifference(secondAlone, reused));
    // The observer is what made the difference: the second scene with the
    // 1931 table draws other pixels.
    TScene second1931 = second;
    // Only the observer differs from the second scene, so a difference here shows that the
    // observer reaches the drawing.
    second1931.Observer = Cie1931();
    TBitmap other;
    CreateBitmapPlot(second1931, other);
    EXPECT_TRUE(FirstDifference(secondAlone, other));
}

// A copy at another size is the same picture description; the original keeps its size.
TEST(Scene, ACopyAtAnotherSizeLeavesTheOriginal)
{
    const TScene scene = DefaultScene(400, 400);
    const TScene big = SceneAtSize(scene, 2000, 1500);
    EXPECT_EQ(big.Width, 2000);
    EXPECT_EQ(big.Height, 1500);
    EXPECT_EQ(scene.Width, 400);
    // The options travel with the copy.
    EXPECT_EQ(big.Options.Title, scene.Options.Title);
    // At 2000 pixels wide the frame's right edge is expected at 1800, which matches FrameRight 90
    // as a share of the width: 2000 × 90 / 100.
    EXPECT_EQ(SceneViewport(big).PixRight, 1800);
}
