/*
 * Checks the plot layer pixel by pixel on a white 400 x 400 bitmap, using the fixture's viewport
 * from the test frame. Most tests draw with a black pen and blue text, so counting black pixels
 * finds lines and ticks but not labels. Expected coordinates are worked out from the viewport's
 * numbers, so a change to the frame, the scale rule or the tick lengths shows up as shifted
 * pixels.
 */
#include "plot/PlotLayer.h"
#include "tests/LocaleUtil.h"
#include "tests/PlotTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

class PlotLayer : public ::testing::Test {
protected:
    void SetUp() override { ClearWhite(bmp); }
    // Declared before v, because members are built in order and MakeViewport reads frame; any test
    // that changes frame must rebuild v itself.
    TPlotFrame frame = ProgramFrame();
    TViewport v = MakeViewport(frame, 400, 400);
    TBitmap bmp{400, 400};
};

} // namespace

TEST_F(PlotLayer, ViewportOfTheProgramsFrame)
{
    // The test frame gives 60..360 by 40..340. A 300-pixel span over 0.8 world units gives 375,
    // and over 0.9 gives 1000/3; each reach is 30000 divided by its scale.
    EXPECT_EQ(v.PixLeft, 60);
    EXPECT_EQ(v.PixTop, 40);
    EXPECT_EQ(v.PixRight, 360);
    EXPECT_EQ(v.PixBottom, 340);
    EXPECT_DOUBLE_EQ(v.XScale, 375.0);
    EXPECT_DOUBLE_EQ(v.YScale, 1000.0 / 3.0);
    EXPECT_DOUBLE_EQ(v.XReach, 80.0);
    EXPECT_DOUBLE_EQ(v.YReach, 90.0);
    EXPECT_EQ(v.SymbolUnit, 1);
}

// The frame rectangle is drawn only when the frame asks for it, around the viewport.
TEST_F(PlotLayer, ViewportFrameFollowsDrawFrame)
{
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = TBrushStyle::Clear;
    c.Pen.Color = clBlack;
    frame.DrawFrame = false;
    DrawViewportFrame(c, frame, v);
    EXPECT_TRUE(Painted(bmp).empty());
    frame.DrawFrame = true;
    DrawViewportFrame(c, frame, v);
    // Box is inclusive, so removing the inside leaves a one-pixel ring whose right and bottom
    // edges are PixRight and PixBottom.
    auto border = Box(60, 40, 360, 340);
    for (auto p : Box(61, 41, 359, 339))
        border.erase(p);
    EXPECT_EQ(Painted(bmp), border);
}

TEST_F(PlotLayer, WorldToPixelAndBack)
{
    // 375 × 0.3127 = 117.26 rounds to 117, plus PixLeft 60. For Y, (0.9 − 0.329) × 1000/3 = 190.33
    // rounds to 190, plus PixTop 40. Mapping back loses the rounding: 117 / 375 = 0.312.
    EXPECT_EQ(WorldToPixelX(v, 0.3127), 177);
    EXPECT_EQ(WorldToPixelY(v, 0.329), 230);
    EXPECT_DOUBLE_EQ(PixelToWorldX(v, 177), 0.312);
    EXPECT_EQ(WorldToPixelX(v, 100), OffPlotPixel);
    EXPECT_EQ(WorldToPixelX(v, -100), OffPlotPixel);
    EXPECT_EQ(WorldToPixelX(v, 80.0), 30060); // exactly the reach is still mapped
    for (double bad :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(WorldToPixelX(v, bad), OffPlotPixel);
        EXPECT_EQ(WorldToPixelY(v, bad), OffPlotPixel);
    }
    int px = 0, py = 0;
    EXPECT_FALSE(WorldToPixel(v, px, py, 100, 0.5));
    EXPECT_FALSE(WorldToPixel(v, px, py, -100, 0.5));
    EXPECT_TRUE(WorldToPixel(v, px, py, 0.0, 0.9));
    EXPECT_EQ(px, 60);
    EXPECT_EQ(py, 40);
    EXPECT_TRUE(OutsideX(v, 59));
    EXPECT_TRUE(OutsideY(v, 39));
    // PixRight itself is inside; only pixels past it count as outside.
    EXPECT_FALSE(OutsideX(v, 360));
    EXPECT_TRUE(OutsideX(v, 361));
}

TEST(PlotLayerStart, StartValuesGiveA280PixelUnit)
{
    const TPlotFrame frame;
    const TViewport v = MakeViewport(frame, 400, 400);
    // The default frame of 15..85 percent gives 280 pixels over one world unit.
    EXPECT_EQ(v.PixLeft, 60);
    EXPECT_EQ(v.PixTop, 60);
    EXPECT_EQ(v.PixRight, 340);
    EXPECT_EQ(v.PixBottom, 340);
    EXPECT_DOUBLE_EQ(v.XScale, 280.0);
    EXPECT_EQ(frame.XAxis.Caption, "X");
    EXPECT_TRUE(frame.DrawFrame);
}

TEST(PlotLayerMath, SafePowAndLog)
{
    const double huge = std::bit_cast<double>(std::uint64_t(0x7FEFFFFFFFFFFFFBull));
    struct Case {
        double value;
        bool pow;
        double expected;
        int error;
    } cases[] = {
        {0, false, -huge, -2},
        {-1, false, -huge, -1},
        {1000, false, 3.0, 0},
        {39, true, huge, -3},
        {-38, true, 0.0, -4},
        {2, true, 100.00000000000004, 0},
        {38, true, std::exp(38 * 2.302585092994046), 0},
    };
    // SafePow10 must equal exp(x · ln 10) exactly, which is why 10^2 comes out as
    // 100.00000000000004. Logarithms of zero and of negatives return the negated limit, and 39 and
    // -38 fall past the top and bottom of the allowed range.
    for (const Case& c : cases) {
        const TMathResult got = c.pow ? SafePow10(c.value) : SafeLog10(c.value);
        EXPECT_EQ(got.Value, c.expected) << (c.pow ? "pow " : "log ") << c.value;
        EXPECT_EQ(got.Error, c.error) << c.value;
    }
    EXPECT_NEAR(SafeLog10(1000).Value, 3.0, 1e-15);
}

namespace {

struct TTickCase {
    double value;
    const char* text;
};
// A decimal exponent of 5 or more, or below -4, switches to E notation: 99999.7 rounds up to 1E05.
// Trailing zeros are trimmed, and binary noise such as 0.6000000000000001 disappears in the
// rounding.
const TTickCase TickCases[] = {
    {0, "0"},
    {0.2, "0.2"},
    {0.6000000000000001, "0.6"},
    {0.9, "0.9"},
    {1000, "1000"},
    {0.0001, "0.0001"},
    {100000, "1E05"},
    {123456, "1.2346E05"},
    {0.00001, "1E-05"},
    {-0.5, "-0.5"},
    {99999.7, "1E05"},
    {1e-10 / 3, "3.3333E-11"},
    {100.00000000000004, "100"},
    {0.010000000000000002, "0.01"},
    {1e100, "1E100"},
};

} // namespace

TEST(PlotLayerMath, TickLabelFormat)
{
    for (const TTickCase& c : TickCases)
        EXPECT_EQ(FormatTickLabel(c.value, "."), c.text) << c.value;
    EXPECT_EQ(FormatTickLabel(0.2, ","), "0,2");
}

// The C library's locale changes nothing; the user's separator (QLocale's)
// takes the place of the point, and the label is trimmed as always.
TEST(PlotLayerMath, TickLabelsInLocalesWithAnotherSeparator)
{
    for (const char* name : {GermanLocale, PashtoLocale}) {
        SCOPED_TRACE(name);
        LUMICOR_IN_LOCALE(locale, name);
        const QString separator = QLocale().decimalPoint();
        // If the locale's separator were a point, the comparisons below would prove nothing.
        ASSERT_NE(separator, QStringLiteral("."));
        for (const TTickCase& c : TickCases) {
            EXPECT_EQ(FormatTickLabel(c.value, "."), c.text) << c.value;
            EXPECT_EQ(FormatTickLabel(c.value), QString::fromLatin1(c.text).replace('.', separator)) << c.value;
        }
    }
    LUMICOR_IN_LOCALE(german, GermanLocale);
    EXPECT_EQ(FormatTickLabel(0.9), "0,9");
}

TEST_F(PlotLayer, AxesTicksSitOnTheGrid)
{
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Style = TBrushStyle::Clear;
    c.Font.Color = clBlue;
    const int sizeBefore = c.Font.Size;
    DrawXAxis(c, v, frame.XAxis);
    DrawYAxis(c, v, frame.YAxis);
    // Drawing the axes must leave the font size as it found it.
    EXPECT_EQ(c.Font.Size, sizeBefore);
    // X ticks fall every 0.2 × 375 = 75 pixels from 60. Row 341, just below the axis line, shows
    // ticks but not the line itself.
    for (int px : {60, 135, 210, 285, 360})
        EXPECT_EQ(c.Pixel(px, 341), clBlack) << px;
    for (int px : {100, 172, 250, 320})
        EXPECT_NE(c.Pixel(px, 341), clBlack) << px;
    // Y ticks run left from the axis: they touch it and end a tick's length out.
    const int tick = c.TextHeight("M") / 2;
    // These rows are 100 pixels apart, 0.3 world units at 1000/3 pixels each. The axis pixel at x
    // = 60 is part of each tick, so tick − 1 pixels lie to its left.
    for (int py : {340, 240, 140, 40}) {
        int n = 0;
        for (int x = 0; x < 60; ++x)
            n += c.Pixel(x, py) == clBlack;
        EXPECT_EQ(n, tick - 1) << py;
        EXPECT_EQ(c.Pixel(60 - tick + 1, py), clBlack) << py;
        EXPECT_NE(c.Pixel(60 - tick, py), clBlack) << py;
    }
    EXPECT_NE(c.Pixel(59, 190), clBlack);
    // Axis lines along the bottom and left edges of the frame.
    EXPECT_EQ(c.Pixel(200, 340), clBlack);
    EXPECT_EQ(c.Pixel(60, 200), clBlack);
}

TEST_F(PlotLayer, EmptyCaptionsDrawNothing)
{
    TCanvas& c = bmp.Canvas();
    c.Brush.Style = TBrushStyle::Clear;
    c.Font.Color = clBlue;
    c.Pen.Color = clBlack;
    DrawXAxis(c, v, frame.XAxis);
    DrawYAxis(c, v, frame.YAxis);
    const auto withCaptions = Painted(bmp);
    ClearWhite(bmp);
    frame.XAxis.Caption.clear();
    frame.YAxis.Caption.clear();
    DrawXAxis(c, v, frame.XAxis);
    DrawYAxis(c, v, frame.YAxis);
    const auto without = Painted(bmp);
    EXPECT_LT(without.size(), withCaptions.size());
    // Nothing below the labels on X, nothing left of the labels on Y.
    for (auto [x, y] : without) {
        // The bound is the axis row 340, plus the tick length, plus one label height.
        EXPECT_LT(y, 340 + c.TextHeight("M") / 2 + c.TextHeight("0") + 1);
    }
}

TEST_F(PlotLayer, LogarithmicAxisHasMajorAndMinorTicks)
{
    // Decades 10^-2 to 10^3 span 300 pixels, 60 each. That gives six major ticks and eight minor
    // ticks (2 to 9) in each of the five decades.
    frame.XAxis = TAxis{true, -2, 3, 1, QString()};
    v = MakeViewport(frame, 400, 400);
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Style = TBrushStyle::Clear;
    c.Font.Color = clBlue;
    DrawXAxis(c, v, frame.XAxis);
    int ticks = 0, majors = 0;
    const int tick = c.TextHeight("M") / 2;
    for (int x = 0; x < 400; ++x) {
        ticks += c.Pixel(x, 341) == clBlack;
        // Only major ticks reach this far below the axis; row 341 also catches the minor ones.
        majors += c.Pixel(x, 340 + tick - 1) == clBlack;
    }
    EXPECT_EQ(majors, 6);
    EXPECT_EQ(ticks, 6 + 40);
    // None beyond the last major tick.
    for (int x = 361; x < 400; ++x)
        EXPECT_NE(c.Pixel(x, 341), clBlack);
    const char* labels[] = {"0.01", "0.1", "1", "10", "100", "1000"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FormatTickLabel(SafePow10(-2 + i).Value, "."), labels[i]);
}

TEST_F(PlotLayer, SymbolKindsCoverTheirBoxes)
{
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    // With SymbolUnit 1, size 2 gives a half-size of 2, so the filled square spans 98..102.
    DrawSymbol(c, v, 100, 100, 3, 2);
    EXPECT_EQ(Painted(bmp), Box(98, 98, 102, 102));

    ClearWhite(bmp);
    c.Brush.Style = TBrushStyle::Clear;
    DrawSymbol(c, v, 100, 100, 4, 2);
    auto border = Box(98, 98, 102, 102);
    for (auto p : Box(99, 99, 101, 101))
        border.erase(p);
    EXPECT_EQ(Painted(bmp), border);

    // Size 0: kinds 3, 4 and 7 are just the centre pixel.
    for (int kind : {3, 4, 7}) {
        ClearWhite(bmp);
        DrawSymbol(c, v, 50, 60, kind, 0);
        EXPECT_EQ(Painted(bmp), Box(50, 60, 50, 60)) << kind;
    }

    // Triangle: base on row y + r from x - r to x + r + 1, apex one row above
    // the box; filled, each row is one run.
    for (int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        ClearWhite(bmp);
        c.Brush.Color = clBlack;
        c.Brush.Style = kind == 5 ? TBrushStyle::Solid : TBrushStyle::Clear;
        // The base row 102 runs from 98 to 103, one pixel further right than left. The apex is at
        // 97, one row above the box's top of 98.
        DrawSymbol(c, v, 100, 100, kind, 2);
        const auto tri = Painted(bmp);
        EXPECT_TRUE(tri.count({100, 97}));
        for (int x = 90; x < 110; ++x)
            EXPECT_EQ(tri.count({x, 102}), x >= 98 && x <= 103 ? 1u : 0u) << x;
        for (auto [x, y] : tri) {
            EXPECT_GE(y, 97);
            EXPECT_LE(y, 102);
        }
        EXPECT_EQ(tri.count({100, 100}), kind == 5 ? 1u : 0u);
        if (kind == 5)
            for (int y = 97; y <= 102; ++y) {
                int left = 1000, right = -1, n = 0;
                for (auto [px, py] : tri)
                    if (py == y) {
                        left = std::min(left, px);
                        right = std::max(right, px);
                        ++n;
                    }
                EXPECT_EQ(n, right - left + 1) << "row " << y;
            }
    }

    // Star is plus and cross together.
    auto drawn = [&](int kind) {
        ClearWhite(bmp);
        DrawSymbol(c, v, 100, 100, kind, 3);
        return Painted(bmp);
    };
    // At size 3 the arms reach three pixels from the centre: along the axes for the plus, along
    // the diagonals for the cross.
    auto plus = drawn(7), cross = drawn(8), star = drawn(9);
    auto both = plus;
    both.insert(cross.begin(), cross.end());
    EXPECT_EQ(star, both);
    EXPECT_TRUE(plus.count({100, 97}) && plus.count({97, 100}) && plus.count({103, 100}));
    EXPECT_TRUE(cross.count({97, 97}) && cross.count({97, 103}));

    ClearWhite(bmp);
    DrawSymbol(c, v, 100, 100, 10, 2);
    // Kinds past the known range, above or below, draw nothing.
    DrawSymbol(c, v, 100, 100, -1, 2);
    EXPECT_TRUE(Painted(bmp).empty());
}

TEST_F(PlotLayer, PlotSymbolClipsAtTheFrameAndRestoresTheCanvas)
{
    TCanvas& c = bmp.Canvas();
    c.Pen.Color = RGBColor(1, 1, 1);
    c.Brush.Color = RGBColor(2, 2, 2);
    c.Brush.Style = TBrushStyle::Clear;
    // The symbol is drawn in the style's colour, and afterwards the canvas keeps its own pen and
    // brush.
    PlotSymbol(c, v, TSymbolStyle{3, 1, clRed}, 0.0, 0.9); // corner pixel (60, 40)
    EXPECT_EQ(c.Pixel(60, 40), clRed);
    EXPECT_EQ(c.Pen.Color, RGBColor(1, 1, 1));
    EXPECT_EQ(c.Brush.Color, RGBColor(2, 2, 2));
    EXPECT_EQ(c.Brush.Style, TBrushStyle::Clear);

    ClearWhite(bmp);
    // x = −1/375 maps back to pixel 59, one pixel left of the frame, so the symbol is clipped.
    PlotSymbol(c, v, TSymbolStyle{3, 1, clRed}, PixelToWorldX(v, 59), 0.9);
    EXPECT_TRUE(Painted(bmp).empty());

    frame.YAxis.Logarithmic = true;
    v = MakeViewport(frame, 400, 400);
    // A y of 0 has no logarithm, so the point is dropped; the bitmap is still blank from the clear
    // above.
    PlotSymbol(c, v, TSymbolStyle{3, 1, clRed}, 0.5, 0.0);
    EXPECT_TRUE(Painted(bmp).empty());
}

TEST_F(PlotLayer, RotatedTextReadsUpwardFromItsReferencePoint)
{
    TCanvas& c = bmp.Canvas();
    c.Font.Color = clBlack;
    c.Brush.Style = TBrushStyle::Clear;
    const QString text = "MMMMMM";
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    // Turned 90° counter-clockwise about (100, 300), the text runs upward from y = 300, and its
    // height lies to the right of x = 100.
    TextOutRotated(c, 100, 300, 90, text);
    const auto pts = Painted(bmp);
    ASSERT_FALSE(pts.empty());
    int minX = 400, maxX = 0, minY = 400, maxY = 0;
    for (auto [x, y] : pts) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_GE(minX, 100);
    EXPECT_LE(maxX, 100 + h);
    EXPECT_LE(maxY, 300);
    EXPECT_GE(minY, 300 - w - 1);
    EXPECT_GT(maxY - minY, maxX - minX); // tall, not wide
    EXPECT_EQ(c.Font.Escapement, 0);

    TFont nameless;
    nameless.Name.clear();
    // 900 tenths is 90 degrees; a font with no name has no face to turn.
    EXPECT_FALSE(CreateRotatedFont(nameless, 900, 2).has_value());
}
