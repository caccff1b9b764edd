/*
 * Tests the point list's bounds, the shape-and-fill to symbol-kind table, and how PlotCiePoint
 * draws a point and its label on a bitmap. The drawing tests share a fixture that loads a test
 * scene, sizes a white bitmap and finds the bounding box of one colour's pixels. Each test clears
 * the bitmap, draws a single point and compares those boxes with the viewport's world-to-pixel
 * maps.
 */
#include "scene/CiePoints.h"

#include "base/Errors.h"
#include "draw/PointDrawing.h"
#include "plot/PlotLayer.h"
#include "scene/PlotOptions.h"
#include "scene/Scene.h"
#include "tests/PlotTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <climits>

TEST(PointList, PositionsOutsideOneToTenRaise)
{
    TCiePoints points;
    // 0, -1 and INT_MIN all fail the lower bound, while 10 is the last valid position.
    EXPECT_THROW(points.List[0], ELumicorError);
    EXPECT_THROW(points.List[-1], ELumicorError);
    EXPECT_THROW(points.List[INT_MIN], ELumicorError);
    const TCieList& constList = points.List;
    try {
        // The const overload is checked too, and with it the exact error text.
        constList[11];
        FAIL() << "no error";
    } catch (const ELumicorError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("There is no point 11: points are numbered 1 to 10"));
    }
    EXPECT_NO_THROW(points.List[10]);
}

TEST(CieSymbolKind, Table)
{
    // Shapes 1 to 3 give 1, 3, 5 filled and one more open; 4, 5 and 6 give 7, 8, 9 whether filled
    // or not.
    const int filled[] = {1, 3, 5, 7, 8, 9};
    const int open[] = {2, 4, 6, 7, 8, 9};
    for (int shape = 1; shape <= 6; ++shape) {
        EXPECT_EQ(CieSymbolKind(shape, true), filled[shape - 1]) << shape;
        EXPECT_EQ(CieSymbolKind(shape, false), open[shape - 1]) << shape;
    }
}

// ---------------------------------------------------------------- drawing

namespace {

class PointDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = StartTestScene(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        Use(400);
    }
    TScene scene;

    // A white bitmap with the program's viewport; labels sit on black.
    void Use(int side)
    {
        scene.Width = scene.Height = side;
        bmp.SetSize(side, side);
        ClearWhite(bmp);
    }

    // The bounding box (inclusive) of the pixels of one colour.
    QRect BoxOf(TColor colour, QRect within = QRect(0, 0, INT_MAX, INT_MAX))
    {
        // A default QRect is null, and uniting it with a pixel gives that pixel, so the box stays
        // null when no pixel matches.
        QRect box;
        for (int y = 0; y < bmp.Height(); ++y)
            for (int x = 0; x < bmp.Width(); ++x)
                if (within.contains(x, y) && PixelAt(bmp, x, y) == colour)
                    box = box.united(QRect(x, y, 1, 1));
        return box;
    }

    static TCieData Point(float x, float y, TColor colour, const char* label, int shape = 1, int size = 2)
    {
        TCieData d;
        d.X = x;
        d.Y = y;
        d.Color = colour;
        d.Label = QString::fromLatin1(label);
        d.Shape = std::uint8_t(shape);
        d.Size = std::uint8_t(size);
        d.Filled = true;
        return d;
    }

    TBitmap bmp{400, 400};
};

} // namespace

TEST_F(PointDrawing, ListedLabelsRowByRow)
{
    scene.Options.LabelMode = 1;
    const int textLeft = WorldToPixelX(SceneViewport(scene), 0.57);
    const int d = int(std::nearbyint(0.018 * SceneViewport(scene).YScale));
    // These are 0.89 - 0.04p for p = 1, 2 and 3.
    const double rows[] = {0.85, 0.81, 0.77};
    const TColor colour = RGBColor(0, 200, 0);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        ClearWhite(bmp); // one at a time: neighbouring rows' texts may touch
        PlotCiePoint(bmp.Canvas(), scene, Point(0.2f, 0.2f, colour, "Lbl", 1, 4), p);
        const int rowY = WorldToPixelY(SceneViewport(scene), rows[p - 1]);
        // A size-2 copy of the symbol centred on (0.55, row), smaller than the point itself.
        const QRect list = BoxOf(colour, QRect(0, 0, 400, WorldToPixelY(SceneViewport(scene), 0.6)));
        // From world y 0.6 downward lies only the point itself, since the list rows sit at 0.77
        // and above.
        const QRect own = BoxOf(colour, QRect(0, WorldToPixelY(SceneViewport(scene), 0.6), 400, 400));
        EXPECT_EQ(list.center(), QPoint(WorldToPixelX(SceneViewport(scene), 0.55), rowY));
        EXPECT_EQ(own.center(),
                  QPoint(WorldToPixelX(SceneViewport(scene), 0.2f), WorldToPixelY(SceneViewport(scene), 0.2f)));
        // Exactly what the plot layer draws for a size-2 filled circle with the same pen.
        TBitmap alone(400, 400);
        ClearWhite(alone);
        // Same pen as the real drawing, so the reference symbol's outline matches.
        alone.Canvas().Pen = bmp.Canvas().Pen;
        PlotSymbol(alone.Canvas(), SceneViewport(scene), TSymbolStyle{1, 2, colour}, 0.55, rows[p - 1]);
        QRect expected;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (PixelAt(alone, x, y) == colour)
                    expected = expected.united(QRect(x, y, 1, 1));
        EXPECT_EQ(list, expected);
        // The point itself is drawn at size 4, the list copy always at size 2.
        EXPECT_LT(list.width(), own.width());
        // The label on black, its top-left corner d above the row's centre.
        const QRect text = BoxOf(clBlack);
        EXPECT_EQ(text.topLeft(), QPoint(textLeft, rowY - d));
        // Width and height are compared with the canvas text metrics, so the black box must fill
        // the text cell exactly.
        EXPECT_EQ(text.width(), bmp.Canvas().TextWidth("Lbl"));
        EXPECT_EQ(text.height(), bmp.Canvas().TextHeight("Lbl"));
    }
}

// The rows' spacing follows the image's height, their font its width. While a
// text fits between two rows the rows keep their places; where it does not,
// they are spaced by the text's height, each text centred on its symbol.
TEST_F(PointDrawing, ListedLabelsNeverOverlap)
{
    scene.Options.LabelMode = 1;
    const TColor colour = RGBColor(0, 200, 0);
    struct Case {
        int w, h;
        bool fits;
    };
    // The font grows with each full 400 pixels of width while rows follow the height, so wide
    // images such as 1234x800 do not fit and tall ones such as 800x1234 do.
    for (const Case c : {Case{400, 400, true}, Case{800, 800, true}, Case{800, 1234, true}, Case{1234, 800, false},
                         Case{2200, 1000, false}, Case{399, 399, false}, Case{200, 200, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        scene.Width = c.w;
        scene.Height = c.h;
        bmp.SetSize(c.w, c.h);
        const TViewport v = SceneViewport(scene);
        const int textLeft = WorldToPixelX(SceneViewport(scene), 0.57);
        // The column from world x 0.5 to the text's left edge holds only the list symbol; the
        // point itself at x 0.2 lies left of it.
        const QRect symbolColumn(WorldToPixelX(SceneViewport(scene), 0.5), 0,
                                 textLeft - WorldToPixelX(SceneViewport(scene), 0.5), c.h);
        QRect previous;
        for (int p = 1; p <= MaxCiePoints; ++p) {
            SCOPED_TRACE(p);
            ClearWhite(bmp);
            PlotCiePoint(bmp.Canvas(), scene, Point(0.2f, 0.2f, colour, "Lamp", 1, 1), p);
            const QRect text = BoxOf(clBlack);
            const QRect symbol = BoxOf(colour, symbolColumn);
            ASSERT_FALSE(text.isNull());
            EXPECT_EQ(text.left(), textLeft);
            if (c.fits) {
                EXPECT_EQ(text.top(),
                          WorldToPixelY(SceneViewport(scene), 0.89 - 0.04 * p) - int(std::nearbyint(0.018 * v.YScale)));
            } else if (p > 1) {
                EXPECT_EQ(text.top() - previous.top(), bmp.Canvas().TextHeight("Lamp"));
            }
            // A symbol reaching the bottom edge is clipped, which would shift its box centre, so
            // it is not checked.
            if (!symbol.isNull() && symbol.bottom() < c.h - 1) {
                EXPECT_GE(symbol.center().y(), text.top());
                EXPECT_LE(symbol.center().y(), text.bottom());
            }
            if (p > 1) {
                // Holds whether the rows fit or not: each text starts below the previous one.
                EXPECT_GT(text.top(), previous.bottom());
            }
            previous = text;
        }
    }
}

TEST_F(PointDrawing, AttachedLabelSitsFourSizesRightAndAbove)
{
    scene.Options.LabelMode = 2;
    for (int size : {1, 3, 8}) {
        SCOPED_TRACE(size);
        ClearWhite(bmp);
        PlotCiePoint(bmp.Canvas(), scene, Point(0.3f, 0.4f, RGBColor(0, 200, 0), "Attached", 2, size), 1);
        const QRect text = BoxOf(clBlack);
        // Square symbols of sizes 1, 3 and 8 put the text 4, 12 and 32 pixels right and up.
        EXPECT_EQ(text.topLeft(),
                  QPoint(WorldToPixelX(SceneViewport(scene), 0.3f) + 4 * size,
                         WorldToPixelY(SceneViewport(scene), 0.4f) - 4 * size));
    }
    // Any mode other than 0 and 1 attaches.
    scene.Options.LabelMode = 7;
    ClearWhite(bmp);
    PlotCiePoint(bmp.Canvas(), scene, Point(0.3f, 0.4f, RGBColor(0, 200, 0), "Attached", 2, 2), 1);
    // Mode 7 falls to the attached case; size 2 gives the 8-pixel offset.
    EXPECT_EQ(BoxOf(clBlack).topLeft(),
              QPoint(WorldToPixelX(SceneViewport(scene), 0.3f) + 8, WorldToPixelY(SceneViewport(scene), 0.4f) - 8));
}

TEST_F(PointDrawing, HiddenAndEmptyLabelsDrawNoText)
{
    const struct {
        int mode;
        const char* label;
    } cases[] = {{0, "Hidden"}, {1, ""}, {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        scene.Options.LabelMode = std::uint8_t(c.mode);
        ClearWhite(bmp);
        PlotCiePoint(bmp.Canvas(), scene, Point(0.3f, 0.4f, RGBColor(0, 200, 0), c.label), 1);
        EXPECT_TRUE(BoxOf(clBlack).isNull());
        EXPECT_FALSE(BoxOf(RGBColor(0, 200, 0)).isNull());
    }
}

TEST_F(PointDrawing, PointOutsideTheFrameStillWritesItsAttachedLabel)
{
    scene.Options.LabelMode = 2;
    PlotCiePoint(bmp.Canvas(), scene, Point(0.85f, 0.1f, RGBColor(0, 200, 0), "Out"), 1);
    // No pixel of the point's colour reaches the bitmap, yet the text is still written at its
    // offset.
    EXPECT_TRUE(BoxOf(RGBColor(0, 200, 0)).isNull());
    EXPECT_EQ(BoxOf(clBlack).topLeft(),
              QPoint(WorldToPixelX(SceneViewport(scene), 0.85f) + 8, WorldToPixelY(SceneViewport(scene), 0.1f) - 8));
}

TEST_F(PointDrawing, PenAndFontGrowPerFull400Pixels)
{
    struct Case {
        int width, pen, font;
    };
    // Pen is k + 1 and font 8k with k = width / 400: 399 gives k = 0 (pen 1, font 0), 800 gives k
    // = 2, and 9000 gives k = 22 (pen 23, font 176).
    for (const Case c : {Case{399, 1, 0}, Case{400, 2, 8}, Case{799, 2, 8}, Case{800, 3, 16}, Case{9000, 23, 176}}) {
        SCOPED_TRACE(c.width);
        scene.Width = c.width;
        PlotCiePoint(bmp.Canvas(), scene, Point(0.3f, 0.4f, RGBColor(0, 200, 0), "x"), 1);
        EXPECT_EQ(bmp.Canvas().Pen.Width, c.pen);
        EXPECT_EQ(bmp.Canvas().Pen.Color, clRed);
        EXPECT_EQ(bmp.Canvas().Font.Size, c.font);
        EXPECT_EQ(bmp.Canvas().Brush.Color, scene.Drawing.PlotBackColor);
    }
}

TEST_F(PointDrawing, PlusCrossAndStarIgnoreTheFill)
{
    // Their kinds are 7, 8 and 9 whether filled or not, so both drawings must give the same image.
    for (int shape : {4, 5, 6}) {
        SCOPED_TRACE(shape);
        TCieData p = Point(0.3f, 0.4f, RGBColor(0, 200, 0), "", shape, 4);
        scene.Options.LabelMode = 0;
        ClearWhite(bmp);
        PlotCiePoint(bmp.Canvas(), scene, p, 1);
        const QImage filled = bmp.Image().copy();
        p.Filled = false;
        ClearWhite(bmp);
        PlotCiePoint(bmp.Canvas(), scene, p, 1);
        EXPECT_EQ(bmp.Image(), filled);
    }
}
