/*
 * Tests the drawing surface's promises: the bitmap's byte layout, errors on impossible sizes,
 * where one-pixel lines put their pixels, exclusive unantialiased boxes, point-based font sizes,
 * opaque against clear text, and that a batch of lines paints what drawing them one by one paints.
 * Each test makes its own bitmap, clears it with the test utilities, draws through its canvas,
 * then compares single pixel colours or the set of pixels the utilities report as painted.
 */
#include "plot/Surface.h"
#include "tests/PlotTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

TEST(Surface, BitmapIs24BitWithPaddedRows)
{
    TBitmap bmp(5, 3);
    EXPECT_EQ(bmp.Image().format(), QImage::Format_BGR888);
    // Five pixels of three bytes make 15, and the next multiple of four is 16.
    EXPECT_EQ(bmp.BytesPerLine(), 16); // 15 bytes padded to 4
    ClearWhite(bmp);
    bmp.Canvas().SetPixel(1, 2, RGBColor(10, 20, 30));
    const std::uint8_t* row = bmp.ScanLine(2);
    // Pixel x = 1 starts at byte 1 × 3 = 3, so bytes 3, 4 and 5 hold 30, 20 and 10.
    EXPECT_EQ(row[3], 30); // blue first
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
    EXPECT_EQ(bmp.Canvas().Pixel(1, 2), RGBColor(10, 20, 30));
}

TEST(Surface, ImpossibleSizeRaisesClearError)
{
    TBitmap bmp;
    // 2,000,000 × 2,000,000 pixels of three bytes cannot be allocated; any exception derived from
    // std::exception passes.
    EXPECT_THROW(bmp.SetSize(2000000, 2000000), std::exception);
}

TEST(Surface, LineLeavesOutItsEndPoint)
{
    TBitmap bmp(20, 20);
    ClearWhite(bmp);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    c.MoveTo(2, 5);
    c.LineTo(8, 5);
    // Pixels x 2..7 on row 5; the end x = 8 is left out.
    EXPECT_EQ(Painted(bmp), Box(2, 5, 7, 5));

    ClearWhite(bmp);
    c.MoveTo(4, 4);
    c.LineTo(4, 5); // one pixel long
    // Only the start is painted, yet the pen still moves to the end.
    EXPECT_EQ(Painted(bmp), Box(4, 4, 4, 4));
    EXPECT_EQ(c.PenPos, QPoint(4, 5));
}

// Every direction: the start painted, the end not, one pixel per step along the
// longer axis, each the nearest to the ideal line, and the reverse line the same
// pixels but for its ends.
TEST(Surface, OnePixelLinesInEveryDirection)
{
    const QPoint centre(20, 20);
    const QPoint ends[] = {
        {30, 20}, {10, 20}, {20, 30}, {20, 10}, // both axes, both ways
        {30, 24}, {30, 16}, {10, 24}, {10, 16}, // x the longer
        {24, 30}, {16, 30}, {24, 10}, {16, 10}, // y the longer
        {29, 29}, {11, 11}, {29, 11}, {11, 29}, {26, 23}, {14, 17}, // diagonals and ties
    };
    TBitmap bmp(41, 41);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    const auto draw = [&](QPoint from, QPoint to) {
        ClearWhite(bmp);
        c.MoveTo(from.x(), from.y());
        c.LineTo(to.x(), to.y());
        EXPECT_EQ(c.PenPos, to);
        return Painted(bmp);
    };
    for (const QPoint end : ends) {
        SCOPED_TRACE(testing::Message() << "to " << end.x() << "," << end.y());
        const auto forward = draw(centre, end);
        const int dx = end.x() - centre.x(), dy = end.y() - centre.y();
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int n = std::max(std::abs(dx), std::abs(dy));
        // The end is skipped, so a line of n steps along its longer axis paints exactly n pixels.
        EXPECT_EQ(int(forward.size()), n);
        EXPECT_TRUE(forward.count({centre.x(), centre.y()}));
        EXPECT_FALSE(forward.count({end.x(), end.y()}));
        std::set<int> steps;
        for (auto [x, y] : forward) {
            const int along = xMajor ? x - centre.x() : y - centre.y();
            // The exact minor coordinate at this step; for end (30, 24), step 5 gives y = 20 + 4 ×
            // 5 / 10 = 22.
            const double ideal = (xMajor ? centre.y() + double(dy) * along / dx : centre.x() + double(dx) * along / dy);
            EXPECT_LE(std::fabs((xMajor ? y : x) - ideal), 0.5) << x << "," << y;
            steps.insert(std::abs(along));
        }
        // n distinct steps whose largest is n - 1 means each step 0..n-1 appears once.
        EXPECT_EQ(int(steps.size()), n);
        EXPECT_EQ(*steps.rbegin(), n - 1);

        // Drawn the other way, the end is painted and the centre is not, so swapping those two
        // should give the forward set.
        auto backward = draw(end, centre);
        backward.erase({end.x(), end.y()});
        backward.insert({centre.x(), centre.y()});
        EXPECT_EQ(backward, forward);
    }
}

TEST(Surface, OnePixelLineTiesGoToTheLowerCoordinate)
{
    TBitmap bmp(20, 20);
    ClearWhite(bmp);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    c.MoveTo(10, 10);
    c.LineTo(4, 7); // half a pixel off the grid at every odd step
    // dx = -6 and dy = -3; at steps 1, 3 and 5 the exact y is 9.5, 8.5 and 7.5, and each tie takes
    // the lower row: 9, 8 and 7.
    EXPECT_EQ(Painted(bmp), (std::set<std::pair<int, int>>{{10, 10}, {9, 9}, {8, 9}, {7, 8}, {6, 8}, {5, 7}}));
}

TEST(Surface, OnePixelLineWithFarOffEndsPaintsOnlyTheBitmap)
{
    TBitmap bmp(20, 20);
    ClearWhite(bmp);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    // The ends lie 4,000,000,000 apart in x, beyond the range of int, yet the part on the bitmap
    // must be placed as for the exact line.
    c.MoveTo(-2000000000, -1000000000);
    c.LineTo(2000000000, 1000000000);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 20; ++x)
        expected.insert({x, x / 2}); // y = x / 2, ties to the lower row
    EXPECT_EQ(Painted(bmp), expected);
}

TEST(Surface, BoxesAreExclusiveAtRightAndBottomAndNotAntialiased)
{
    TBitmap bmp(30, 30);
    ClearWhite(bmp);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = RGBColor(1, 2, 3);
    c.Brush.Color = RGBColor(1, 2, 3);
    c.Rectangle(5, 6, 15, 12);
    // Right 15 and bottom 12 are exclusive, so columns 5..14 and rows 6..11 are painted.
    EXPECT_EQ(Painted(bmp), Box(5, 6, 14, 11));

    ClearWhite(bmp);
    // Pen and brush share one colour, so any other colour in the painted set would be blending;
    // box 5..16 allows pixels 5..15.
    c.Ellipse(5, 5, 16, 16);
    const auto pts = Painted(bmp);
    for (auto [x, y] : pts) {
        EXPECT_GE(x, 5);
        EXPECT_LE(x, 15);
        EXPECT_GE(y, 5);
        EXPECT_LE(y, 15);
        EXPECT_EQ(c.Pixel(x, y), RGBColor(1, 2, 3)) << "antialiased at " << x << "," << y;
    }
    EXPECT_TRUE(pts.count({10, 5}) && pts.count({5, 10}) && pts.count({15, 10}) && pts.count({10, 15}));
}

TEST(Surface, FontSizesArePointsAt96Dpi)
{
    // 8 × 96 / 72 = 10.67 rounds to 11, 16 points gives 21.33 and so 21, and 12 points gives
    // exactly 16.
    EXPECT_EQ(FontPixelHeight(8), 11);
    EXPECT_EQ(FontPixelHeight(16), 21);
    EXPECT_EQ(FontPixelHeight(12), 16);
    TBitmap bmp(10, 10);
    TCanvas& c = bmp.Canvas();
    c.Font.Size = 8;
    const int h8 = c.TextHeight("M");
    c.Font.Size = 16;
    const int h16 = c.TextHeight("M");
    EXPECT_GT(h16, h8);
    EXPECT_GT(c.TextWidth("MMMM"), c.TextWidth("M"));
}

TEST(Surface, OpaqueTextFillsBehindGlyphsTransparentDoesNot)
{
    TBitmap bmp(80, 30);
    ClearWhite(bmp);
    TCanvas& c = bmp.Canvas();
    c.Font.Color = clBlack;
    c.Brush.Color = clRed;
    c.Brush.Style = TBrushStyle::Solid;
    c.TextOut(2, 2, "ii");
    EXPECT_EQ(c.Pixel(3, 3), clRed); // top-left of the text cell: background, not glyph
    ClearWhite(bmp);
    // With a clear brush only the glyphs are drawn, so the same pixel keeps the white it was
    // cleared to.
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut(2, 2, "ii");
    EXPECT_EQ(c.Pixel(3, 3), clWhite);
}

// Many lines at once paint what each line alone paints, whatever the pen:
// wide solid ones are stroked together, the others one by one.
TEST(Surface, LinesPaintWhatEachLinePaintsAlone)
{
    // A fixed seed draws the same lines on every run.
    std::srand(11);
    // From -20 to size + 19, so some ends fall off the bitmap on either side.
    const auto coordinate = [](int size) { return std::rand() % (size + 40) - 20; }; // some off the bitmap
    for (const TPenStyle style : {TPenStyle::Solid, TPenStyle::Dash}) {
        for (const int width : {1, 2, 3, 6, 11}) {
            SCOPED_TRACE(std::to_string(width) + (style == TPenStyle::Solid ? " solid" : " dashed"));
            std::vector<QLine> lines;
            QPoint at(50, 40);
            for (int i = 0; i < 300; ++i) {
                // Short steps like a traced curve, long jumps, and lines of no length.
                const QPoint to = i % 50 == 0 ? QPoint(coordinate(160), coordinate(120))
                    : i % 7 == 0              ? at
                                              : at + QPoint(std::rand() % 9 - 4, std::rand() % 9 - 4);
                lines.emplace_back(at, to);
                at = to;
            }
            TBitmap together(160, 120), apart(160, 120);
            for (TBitmap* bmp : {&together, &apart}) {
                ClearWhite(*bmp);
                bmp->Canvas().Pen = TPen{RGBColor(10, 10, 10), width, style};
            }
            together.Canvas().Lines(lines);
            for (const QLine& l : lines) {
                apart.Canvas().MoveTo(l.x1(), l.y1());
                apart.Canvas().LineTo(l.x2(), l.y2());
            }
            EXPECT_EQ(Painted(together), Painted(apart));
            // Lines must leave the pen at the last line's end, as the last LineTo does.
            EXPECT_EQ(together.Canvas().PenPos, apart.Canvas().PenPos);
        }
    }
}
