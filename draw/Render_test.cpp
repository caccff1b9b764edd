/*
 * Checks CreateBitmapPlot and RenderShownPlot, starting each test from a scene made by
 * StartTestScene with the 1931 table. Tests add points through Add, set the scene's size and
 * options, and draw into a TBitmap. They then compare sizes, the pixel format, single pixels, or
 * whole pictures against a second drawing. The sizes run from one pixel to printer size, and the
 * tests also cover the order points are drawn in, reuse of a bitmap, device pixel ratios and the
 * error for a zero size.
 */
#include "draw/Render.h"

#include "base/Errors.h"
#include "draw/Diagram.h"
#include "plot/PlotLayer.h"
#include "scene/CiePoints.h"
#include "scene/PlotOptions.h"
#include "scene/Scene.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

class Render : public ::testing::Test {
protected:
    void SetUp() override { scene = StartTestScene(CmfPath); }
    // Reloads the table from the same file after each test, so a test that changes the loaded
    // table does not pass that change to the next one.
    void TearDown() override { LoadCmfFrom(CmfPath); }
    TScene scene;

    // Sets only position, colour and size on StartCie's defaults; size is narrowed to a byte, so
    // it must lie in 0 to 255.
    void Add(float x, float y, TColor colour, int size)
    {
        TCieData p = StartCie();
        p.X = x;
        p.Y = y;
        p.Color = colour;
        p.Size = std::uint8_t(size);
        scene.Points.Append(p);
    }
};

} // namespace

TEST_F(Render, AnySizeFromOnePixelUp)
{
    Add(0.3f, 0.3f, RGBColor(0, 200, 0), 3);
    // Mode 0 is the plain diagram, 1 full colour and 2 gamut only; each mode is drawn at every
    // size, from 1x1 up to 2200x2200.
    for (int mode = 0; mode < 3; ++mode) {
        scene.Options.FullColor = mode == 1;
        scene.Options.GamutOnly = mode == 2;
        for (const auto& [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{9, 2}, std::pair{3, 3},
                                   std::pair{250, 180}, std::pair{2200, 2200}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " mode " + std::to_string(mode));
            scene.Width = w;
            scene.Height = h;
            TBitmap bmp;
            ASSERT_NO_THROW(CreateBitmapPlot(scene, bmp));
            EXPECT_EQ(bmp.Width(), w);
            EXPECT_EQ(bmp.Height(), h);
            EXPECT_EQ(bmp.Image().format(), QImage::Format_BGR888);
        }
    }
}

TEST_F(Render, EmptyListDrawsTheDiagramAlone)
{
    scene.Width = 400;
    scene.Height = 400;
    TBitmap plot, blank(400, 400);
    CreateBitmapPlot(scene, plot);
    DrawBlank(scene, blank);
    // With no points, the plot must match DrawBlank's drawing on a bitmap of the same size, pixel
    // for pixel.
    EXPECT_FALSE(FirstDifference(plot, blank));
}

TEST_F(Render, LaterPointsDrawOverEarlierOnes)
{
    Add(0.3f, 0.4f, RGBColor(0, 200, 0), 4);
    Add(0.3f, 0.4f, RGBColor(200, 0, 200), 2);
    scene.Width = 400;
    scene.Height = 400;
    TBitmap bmp;
    CreateBitmapPlot(scene, bmp);
    const int x = WorldToPixelX(SceneViewport(scene), 0.3f), y = WorldToPixelY(SceneViewport(scene), 0.4f);
    // Both points sit at one place and the size-2 magenta one is drawn second, so it holds the
    // centre pixel; three symbol units to the right, only the larger size-4 green symbol reaches.
    EXPECT_EQ(PixelAt(bmp, x, y), RGBColor(200, 0, 200));
    EXPECT_EQ(PixelAt(bmp, x + 3 * SceneViewport(scene).SymbolUnit, y), RGBColor(0, 200, 0));
}

TEST_F(Render, ReusedBitmapGivesTheSamePlot)
{
    Add(0.3f, 0.4f, RGBColor(0, 200, 0), 4);
    scene.Options.FullColor = true;
    scene.Width = 300;
    scene.Height = 300;
    TBitmap fresh, reused;
    // Drawing at 500x200 first forces the next call to resize; the second pair redraws at the same
    // size after turning off FullColor, so any pixel left from the full-colour plot would show up.
    CreateBitmapPlot(SceneAtSize(scene, 500, 200), reused);
    CreateBitmapPlot(scene, reused); // new size
    CreateBitmapPlot(scene, fresh);
    EXPECT_FALSE(FirstDifference(fresh, reused));
    scene.Options.FullColor = false;
    CreateBitmapPlot(scene, fresh);
    CreateBitmapPlot(scene, reused); // same size, drawn over the full-colour plot
    EXPECT_FALSE(FirstDifference(fresh, reused));
}

TEST_F(Render, PrinterSize)
{
    Add(0.3f, 0.4f, RGBColor(0, 200, 0), 4);
    scene.Options.FullColor = true;
    scene.Width = 9000;
    scene.Height = 9000;
    TBitmap bmp;
    CreateBitmapPlot(scene, bmp);
    ASSERT_EQ(bmp.Width(), 9000);
    // Here k = 9000 / 400 = 22, so PlotCiePoint leaves a pen of 22 + 1 = 23 pixels and a font of 8
    // * 22.
    EXPECT_EQ(SceneViewport(scene).SymbolUnit, 36);
    EXPECT_EQ(bmp.Canvas().Pen.Width, 23);
    EXPECT_EQ(bmp.Canvas().Font.Size, 8 * 22);
    // The right edge of the frame is 23 pixels wide.
    int n = 0;
    // Counts the red pixels in a 61-pixel window across the frame's right edge, on the middle row,
    // which should hold exactly the frame's 23-pixel line.
    for (int x = SceneViewport(scene).PixRight - 30; x <= SceneViewport(scene).PixRight + 30; ++x)
        n += PixelAt(bmp, x, 4500) == clRed;
    EXPECT_EQ(n, 23);
    EXPECT_EQ(PixelAt(bmp, WorldToPixelX(SceneViewport(scene), 0.3f), WorldToPixelY(SceneViewport(scene), 0.4f)),
              RGBColor(0, 200, 0));
    EXPECT_EQ(
        PixelAt(bmp, WorldToPixelX(SceneViewport(scene), 0.25), WorldToPixelY(SceneViewport(scene), 0.6)),
        ChromaticityColor(scene, WorldToPixelX(SceneViewport(scene), 0.25), WorldToPixelY(SceneViewport(scene), 0.6)));
}

// On a screen with more pixels than logical ones the plot is drawn at the
// physical size and marked with the ratio, so it is shown pixel for pixel.
TEST_F(Render, ShownPlotIsDrawnAtThePhysicalSize)
{
    Add(0.3f, 0.4f, RGBColor(0, 200, 0), 4);
    scene.Width = 401;
    scene.Height = 300;
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    struct Case {
        qreal ratio;
        QSize size;
        qreal marked;
    };
    // For example, 401 * 1.5 = 601.5 rounds half away from zero to 602, and 401 * 1.25 = 501.25
    // gives 501. A ratio of 0 or NaN falls back to 1 and leaves the mark at 1.
    for (const Case c : {Case{1.0, {401, 300}, 1.0}, Case{2.0, {802, 600}, 2.0}, Case{1.5, {602, 450}, 1.5},
                         Case{1.25, {501, 375}, 1.25}, Case{0.0, {401, 300}, 1.0}, Case{nan, {401, 300}, 1.0}}) {
        SCOPED_TRACE(c.ratio);
        QImage shown = RenderShownPlot(scene, c.ratio);
        EXPECT_EQ(shown.size(), c.size);
        EXPECT_EQ(shown.devicePixelRatio(), c.marked);
        TBitmap plain;
        CreateBitmapPlot(SceneAtSize(scene, c.size.width(), c.size.height()), plain);
        // With the mark cleared, the shown picture must equal a plain plot drawn at the expected
        // physical size.
        shown.setDevicePixelRatio(1.0);
        EXPECT_TRUE(shown == plain.Image());
    }
}

TEST_F(Render, NoSizeRaisesAClearError)
{
    scene.Width = 0;
    scene.Height = 0;
    TBitmap bmp;
    EXPECT_THROW(CreateBitmapPlot(scene, bmp), ELumicorError);
}
