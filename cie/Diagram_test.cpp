/*
 * Checks the drawing of the blank chromaticity diagram against independent recomputations: the
 * outline's colours and closure, pixel equality with a plain canvas drawing, pen and font sizes,
 * the triangle and markers, and the three fill modes. Each test sets the plot size and options
 * through globals, draws into a fresh TBitmap and reads pixels with PixelAt, mapping
 * chromaticities to pixels with WorldToPixelX and WorldToPixelY. OutlinePixels, SegmentDistance
 * and WellInside rebuild the locus polygon in pixels, so fill checks can skip pixels close to the
 * drawn line. The fixture restores the start state around every test, so globals changed in one
 * test do not reach the next.
 */
#include "cie/Diagram.h"

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "options/plotoptions.h"
#include "plot/Errors.h"
#include "plot/MyPlot.h"
#include "scene/CurrentScene.h"
#include "tests/GamutTestUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {

const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

class Diagram : public ::testing::Test {
protected:
    // The start state is loaded both before and after each test because tests write globals such
    // as PlotWidth, PlotBackColor, ColorStd and CurrentOptions and do not undo all of them.
    void SetUp() override { UseStartState(CmfPath); }
    void TearDown() override { UseStartState(CmfPath); }
};

struct PointF {
    double x, y;
};

// The outline as the diagram maps it, in pixels.
std::vector<PointF> OutlinePixels()
{
    std::vector<PointF> pts;
    // There is one point per record, in table order; callers close the polygon by pairing the last
    // point with the first.
    for (const TCmfRecord& r : CurrentScene().Observer->Records()) {
        float x, y;
        CurrentScene().Observer->LocusXY(r.Wavelength, x, y);
        pts.push_back({double(WorldToPixelX(x)), double(WorldToPixelY(y))});
    }
    return pts;
}

double SegmentDistance(PointF p, PointF a, PointF b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = dx * dx + dy * dy;
    // t is where p projects onto the line through a and b, as a fraction of the segment; a
    // zero-length segment takes t = 0, so the distance is measured to a.
    double t = len == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len;
    // Clamping keeps the nearest point on the segment: with a = (0,0), b = (2,0) and p = (3,0), t
    // = 1.5 clamps to 1 and the distance is 1, not 0.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Inside the closed polygon and farther than margin pixels from each edge.
bool WellInside(const std::vector<PointF>& poly, PointF p, double margin)
{
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PointF a = poly[i], b = poly[j];
        // The bounding box, grown by margin, is a cheap test that skips the exact distance for
        // edges too far away to matter.
        const bool near = p.x >= std::min(a.x, b.x) - margin && p.x <= std::max(a.x, b.x) + margin
            && p.y >= std::min(a.y, b.y) - margin && p.y <= std::max(a.y, b.y) + margin;
        // A point near an edge counts as outside even when it is inside, so with margin 3 a pixel
        // 2 pixels inside the outline gives false.
        if (near && SegmentDistance(p, a, b) <= margin)
            return false;
        // This is the even-odd crossing rule: inside flips at each edge that straddles p's row and
        // crosses it to the right of p. The straddle test also keeps b.y - a.y from being zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::set<TColor> Colours(TBitmap& bmp)
{
    std::set<TColor> out;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            out.insert(PixelAt(bmp, x, y));
    return out;
}

} // namespace

TEST_F(Diagram, OutlineIsDrawnInExactlyTheOutlineColour)
{
    // The sides sit just below 400, at 400 and well above it, where pen widths step with the plot
    // width.
    for (int side : {399, 400, 800, 1234}) {
        SCOPED_TRACE(side);
        PlotWidth = side;
        PlotHeight = side;
        PlotBackColor = RGBColor(20, 40, 60);
        TBitmap bmp(side, side);
        DrawBlankOutline(CurrentScene(), bmp);
        // Exactly two colours are allowed: any other value would mean blended or stray pixels.
        EXPECT_EQ(Colours(bmp), (std::set<TColor>{RGBColor(20, 40, 60), LocusColor}));
        // Closed: the fill finds both ends on every row between top and bottom.
        const auto pts = OutlinePixels();
        const auto [top, bottom]
            = std::minmax_element(pts.begin(), pts.end(), [](PointF a, PointF b) { return a.y < b.y; });
        // Only rows strictly between the topmost and bottommost outline points are checked, since
        // a closed outline must cross each of them twice.
        for (int y = int(top->y) + 1; y < int(bottom->y); ++y) {
            int n = 0;
            for (int x = 0; x < side; ++x)
                n += PixelAt(bmp, x, y) == LocusColor;
            ASSERT_GE(n, 2) << "row " << y;
        }
    }
}

// Below 400 pixels every line is one pixel wide: a row that lost one end of the
// outline would be filled from the other end only, or not at all. Every row
// inside the locus must meet it at both ends, and the fill must be the plain
// per-pixel one.
TEST_F(Diagram, EverySmallSizeMeetsTheOutlineAtBothEndsOfEachRow)
{
    // Every square size from 200 to 399 is tried, plus some non-square ones, including heights
    // below 200.
    std::vector<std::pair<int, int>> sizes;
    for (int side = 200; side <= 399; ++side)
        sizes.push_back({side, side});
    for (auto size : {std::pair{257, 199}, {320, 240}, {399, 300}, {250, 390}, {150, 120}})
        sizes.push_back(size);
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        PlotWidth = w;
        PlotHeight = h;
        TBitmap outline(w, h);
        DrawBlankOutline(CurrentScene(), outline);
        const auto poly = OutlinePixels();
        const auto [top, bottom]
            = std::minmax_element(poly.begin(), poly.end(), [](PointF a, PointF b) { return a.y < b.y; });
        for (int y = int(top->y) + 1; y < int(bottom->y); ++y) {
            double xl = 1e9, xr = -1e9;
            for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const PointF a = poly[j], b = poly[i];
                // The test is half-open on y, so a vertex shared by two edges counts once; xl and
                // xr are where the exact polygon meets the row.
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
                    const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                    xl = std::min(xl, x);
                    xr = std::max(xr, x);
                }
            }
            int left = w, right = -1;
            for (int x = 0; x < w; ++x)
                if (PixelAt(outline, x, y) == LocusColor) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            // The drawn outline must come within one pixel of both exact ends, so a thin line
            // cannot lose an end of a row to rounding.
            ASSERT_LE(left, xl + 1) << "row " << y;
            ASSERT_GE(right, xr - 1) << "row " << y;
        }
        // Modes 0, 1 and 2 are the plain outline recolouring, FullColor and GamutOnly; each mode
        // compares DrawGamut against ReferenceDrawGamut on identical copies of the outline.
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(mode);
            CurrentOptions.FullColor = mode == 1;
            CurrentOptions.GamutOnly = mode == 2;
            TBitmap fast, plain;
            CopyPixels(outline, fast);
            CopyPixels(outline, plain);
            DrawGamut(CurrentScene(), fast);
            ReferenceDrawGamut(CurrentScene(), plain);
            const auto diff = FirstDifference(fast, plain);
            ASSERT_FALSE(diff) << diff->first << "," << diff->second;
        }
        // Both options are cleared so they are not left set after the last mode.
        CurrentOptions.FullColor = CurrentOptions.GamutOnly = false;
    }
}

// The background written straight into the rows and the frame left out give the
// pixels that the canvas would give: a rectangle in the background colour and the
// viewport's frame in that colour over it.
TEST_F(Diagram, OutlineEqualsTheCanvasDrawing)
{
    // 1x1 is the smallest plot; 399 and 400 sit on either side of the step in pen width.
    const std::tuple<int, int, TColor> cases[]
        = {{1, 1, clBlack}, {399, 400, RGBColor(20, 40, 60)}, {400, 400, clBlack}, {1234, 777, RGBColor(20, 40, 60)}};
    for (const auto& [w, h, back] : cases) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        PlotWidth = w;
        PlotHeight = h;
        PlotBackColor = back;
        TBitmap fast(w, h), plain(w, h);
        DrawBlankOutline(CurrentScene(), fast);

        TCanvas& c = plain.Canvas();
        c.Brush.Color = c.Pen.Color = PlotBackColor;
        // The pen grows by one for each whole 400 pixels of width: at w = 1234, w / 400 is 3,
        // which is added to AxisLine.Width.
        c.Pen.Width = w / 400 + AxisLine.Width;
        c.Rectangle(0, 0, w, h);
        DrawViewportFrame(c, CurrentScene().Frame, CurrentViewport());
        c.Pen.Width = w / 400 + PlotLine.Width;
        c.Pen.Color = LocusColor;
        const std::vector<TCmfRecord>& records = CurrentScene().Observer->Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            float px, py, qx, qy;
            LocusXYOf(records[i], px, py);
            // The modulo joins the last record to the first, which draws the purple line.
            LocusXYOf(records[(i + 1) % records.size()], qx, qy);
            DrawLine(c, WorldToPixelX(px), WorldToPixelY(py), WorldToPixelX(qx), WorldToPixelY(qy));
        }
        const auto diff = FirstDifference(fast, plain);
        EXPECT_FALSE(diff) << diff->first << "," << diff->second;
        EXPECT_EQ(fast.Canvas().Pen.Style, TPenStyle::Solid);
        EXPECT_EQ(fast.Canvas().Brush.Style, TBrushStyle::Solid);
    }
}

TEST_F(Diagram, PensAndFontFollowThePlotWidth)
{
    struct Case {
        int width, pen, font;
    };
    // The expected pens step by one at each 400 pixels, so 399, 400 and 800 give 1, 2 and 3. The
    // expected font sizes fit the width divided by 50 in whole numbers, so 399 gives 7.
    for (const Case c : {Case{400, 2, 8}, Case{800, 3, 16}, Case{399, 1, 7}}) {
        SCOPED_TRACE(c.width);
        PlotWidth = c.width;
        PlotHeight = c.width;
        TBitmap bmp(c.width, c.width);
        DrawBlank(CurrentScene(), bmp);
        EXPECT_EQ(bmp.Canvas().Pen.Width, c.pen);
        EXPECT_EQ(bmp.Canvas().Font.Size, c.font);
        EXPECT_TRUE(bmp.Canvas().Font.Bold);
        EXPECT_EQ(bmp.Canvas().Font.Color, clRed);
        // The right edge of the frame, halfway down, is as wide as the pen.
        const int row = (CurrentViewport().PixTop + CurrentViewport().PixBottom) / 2;
        int n = 0;
        // The scan covers 8 pixels on either side of the frame's right edge on the middle row; the
        // red pixels counted there must equal the pen width.
        for (int x = CurrentViewport().PixRight - 8; x <= CurrentViewport().PixRight + 8; ++x)
            n += PixelAt(bmp, x, row) == clRed;
        EXPECT_EQ(n, c.pen);
    }
}

TEST_F(Diagram, TriangleAndMarkersOnlyWithoutAFill)
{
    PlotWidth = 400;
    PlotHeight = 400;
    PlotLine.Color = RGBColor(128, 128, 128); // a colour that no fill can give
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        CurrentOptions.FullColor = mode == 1;
        CurrentOptions.GamutOnly = mode == 2;
        TBitmap bmp(400, 400);
        DrawBlank(CurrentScene(), bmp);
        // The grey appears only in mode 0, where the triangle is drawn; with either fill it must
        // be absent.
        EXPECT_EQ(Colours(bmp).count(PlotLine.Color), mode == 0 ? 1u : 0u);
        if (mode == 0) {
            // This is the midpoint of the triangle's green-to-red side; five rows around it are
            // searched because the drawn line need not pass through that exact pixel.
            const int x = (WorldToPixelX(NTSCStd.GreenX) + WorldToPixelX(NTSCStd.RedX)) / 2;
            const int y = (WorldToPixelY(NTSCStd.GreenY) + WorldToPixelY(NTSCStd.RedY)) / 2;
            int n = 0;
            for (int dy = -2; dy <= 2; ++dy)
                n += PixelAt(bmp, x, y + dy) == PlotLine.Color;
            EXPECT_GT(n, 0);
        }
    }
}

TEST_F(Diagram, MarkersShowTheirOwnDisplayColour)
{
    struct NamedStd {
        const char* name;
        const TColorStd& std;
    };
    for (const NamedStd s : {NamedStd{"NTSC", NTSCStd}, NamedStd{"PAL-SECAM", PalSecamStd}, NamedStd{"SMPTE", SMPTEStd},
                             NamedStd{"EBU", EBUStd}}) {
        SCOPED_TRACE(s.name);
        ColorStd = s.std;
        PlotWidth = 400;
        PlotHeight = 400;
        TBitmap bmp(400, 400);
        DrawBlank(CurrentScene(), bmp);
        const auto at = [&](float x, float y) { return PixelAt(bmp, WorldToPixelX(x), WorldToPixelY(y)); };
        // Each primary's marker is expected in a fixed colour at that primary's pixel.
        EXPECT_EQ(at(s.std.RedX, s.std.RedY), 0x0000FFu);
        EXPECT_EQ(at(s.std.GreenX, s.std.GreenY), 0x00FF00u);
        EXPECT_EQ(at(s.std.BlueX, s.std.BlueY), 0xFF0000u);
        float R, G, B;
        // The white point's expected colour comes from the standard's own conversion, with z = 1 -
        // x - y, passed through ScreenRGB.
        XYZtoRGB(s.std, s.std.WhiteX, s.std.WhiteY, float(1.0 - s.std.WhiteX - s.std.WhiteY), R, G, B);
        std::uint8_t r, g, b;
        ScreenRGB(R, G, B, r, g, b);
        EXPECT_EQ(at(s.std.WhiteX, s.std.WhiteY), RGBColor(r, g, b));
        // The white marker shows the display colour of the standard's white, not plain white.
        EXPECT_NE(at(s.std.WhiteX, s.std.WhiteY), clWhite);
        EXPECT_EQ(PrimaryMarker.Color, clBlack); // drawing colours a copy; the scene stays as it was
    }
    // The standard goes back to NTSC for a last check of one fixed pixel value.
    ColorStd = NTSCStd;
    PlotWidth = 400;
    PlotHeight = 400;
    TBitmap bmp(400, 400);
    DrawBlank(CurrentScene(), bmp);
    EXPECT_EQ(PixelAt(bmp, WorldToPixelX(0.3101), WorldToPixelY(0.3162)), RGBColor(203, 194, 255));
}

TEST_F(Diagram, FullColourPaintsEveryPixelWellInsideInItsOwnColour)
{
    // FullColor stays set for both sizes; the fixture's teardown restores the start state.
    CurrentOptions.FullColor = true;
    for (const auto& [w, h] : {std::pair{400, 400}, std::pair{613, 521}}) {
        SCOPED_TRACE(w);
        PlotWidth = w;
        PlotHeight = h;
        TBitmap bmp(w, h);
        DrawBlank(CurrentScene(), bmp);
        const auto outline = OutlinePixels();
        int checked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (WellInside(outline, {double(x), double(y)}, 3.0)) {
                    ASSERT_EQ(PixelAt(bmp, x, y), ChromaticityColor(CurrentScene(), x, y)) << x << "," << y;
                    ++checked;
                }
        // More than a tenth of the plot must have been checked, so an empty or shrunken fill
        // cannot pass.
        EXPECT_GT(checked, w * h / 10);
    }
}

TEST_F(Diagram, GamutOnlyKeepsTheBackgroundOutsideTheTriangle)
{
    CurrentOptions.GamutOnly = true;
    PlotBackColor = RGBColor(30, 60, 90);
    PlotWidth = 400;
    PlotHeight = 400;
    TBitmap bmp(400, 400);
    DrawBlank(CurrentScene(), bmp);
    const auto outline = OutlinePixels();
    int inGamut = 0, outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (!WellInside(outline, {double(x), double(y)}, 3.0))
                continue;
            // Each pixel is classed independently: its chromaticity is converted under the current
            // standard and tested against the gamut.
            const float fx = float(PixelToWorldX(x)), fy = float(PixelToWorldY(y));
            float R, G, B;
            XYZtoRGB(ColorStd, fx, fy, float(1.0 - fx - fy), R, G, B);
            if (InsideGamut(R, G, B)) {
                ASSERT_EQ(PixelAt(bmp, x, y), ChromaticityColor(CurrentScene(), x, y)) << x << "," << y;
                ++inGamut;
            } else {
                ASSERT_EQ(PixelAt(bmp, x, y), PlotBackColor) << x << "," << y;
                ++outside;
            }
        }
    // Both counts must exceed 1000, so both branches of the check are exercised.
    EXPECT_GT(inGamut, 1000);
    EXPECT_GT(outside, 1000);
}

TEST_F(Diagram, LocusEndsShowTheirOwnColoursWithoutAFill)
{
    PlotWidth = 400;
    PlotHeight = 400;
    TBitmap bmp(400, 400);
    DrawBlank(CurrentScene(), bmp);
    // The left end of the row through y = 0.5 is recoloured from its chromaticity.
    const int y = WorldToPixelY(0.5);
    // The scan stops at the first pixel that is not background, which is the locus at the left end
    // of that row.
    int x = CurrentViewport().PixLeft + 3; // beyond the axis and its caption
    while (x < 400 && PixelAt(bmp, x, y) == PlotBackColor)
        ++x;
    // The hit must lie in the left half, so the scan found the locus and not something farther
    // right.
    ASSERT_LT(x, 200);
    EXPECT_EQ(PixelAt(bmp, x, y), ChromaticityColor(CurrentScene(), x, y));
}

TEST_F(Diagram, ZeroColourMatchingEntryStopsTheDrawing)
{
    std::vector<TCmfValues> values = Cie1931Values();
    // Entry 100 is zeroed. A record that sums to zero has no chromaticity, and the drawing is
    // expected to throw EInvalidOp on it, whereas SpectralLocus leaves such a record out.
    values[100] = {};
    CurrentScene().Observer = MakeObserver(values);
    PlotWidth = 100;
    PlotHeight = 100;
    TBitmap bmp(100, 100);
    EXPECT_THROW(DrawBlank(CurrentScene(), bmp), EInvalidOp);
}
