/*
 * Tests the blank chromaticity diagram. The outline must contain only the background and
 * LocusColor, must close on every row, and must match what the canvas draws. Pens and fonts must
 * scale with width, and the gamut triangle may appear only without a fill. The full-colour and
 * gamut-only fills are checked pixel by pixel against ChromaticityColor. A zero colour-matching
 * entry must throw, and DrawBlankOutline's painted rows must match the runs actually drawn. A
 * fixture builds each scene from the 1931 table, and helpers give polygon tests in pixel space.
 */
#include "draw/Diagram.h"

#include "base/Errors.h"
#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "draw/GamutFill.h"
#include "plot/PlotLayer.h"
#include "scene/PlotOptions.h"
#include "scene/Scene.h"
#include "tests/GamutTestUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

namespace {

// LUMICOR_SOURCE_DIR is a compile-time string joined to the path by literal concatenation.
const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

class Diagram : public ::testing::Test {
protected:
    // Each test starts from a fresh scene built on the table.
    void SetUp() override { scene = StartTestScene(CmfPath); }
    // Loads the same table again after each test.
    void TearDown() override { LoadCmfFrom(CmfPath); }
    TScene scene;
};

// Pixel coordinates in double, so crossings and distances are computed without rounding.
struct PointF {
    double x, y;
};

// The outline as the diagram maps it, in pixels.
std::vector<PointF> OutlinePixels(const TScene& scene)
{
    // Built from the observer's LocusXY by wavelength and WorldToPixel, not from LocusPixels, so
    // the tests compare the drawing with a separate path to the same points.
    std::vector<PointF> pts;
    for (const TCmfRecord& r : scene.Observer->Records()) {
        float x, y;
        scene.Observer->LocusXY(r.Wavelength, x, y);
        pts.push_back({double(WorldToPixelX(SceneViewport(scene), x)), double(WorldToPixelY(SceneViewport(scene), y))});
    }
    return pts;
}

double SegmentDistance(PointF p, PointF a, PointF b)
{
    // Projects p onto the line through a and b, clamps t to [0, 1] so the nearest point stays on
    // the segment, and uses a for a zero-length segment: p = (1, 1), a = (0, 0), b = (2, 0) gives
    // t = 0.5 and distance 1.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = dx * dx + dy * dy;
    double t = len == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Inside the closed polygon and farther than margin pixels from each edge.
bool WellInside(const std::vector<PointF>& poly, PointF p, double margin)
{
    bool inside = false;
    // j trails i, so the first pair is the last point with the first and the polygon is closed.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const PointF a = poly[i], b = poly[j];
        // A bounding-box test, widened by the margin, skips the distance for edges that are far
        // away.
        const bool near = p.x >= std::min(a.x, b.x) - margin && p.x <= std::max(a.x, b.x) + margin
            && p.y >= std::min(a.y, b.y) - margin && p.y <= std::max(a.y, b.y) + margin;
        if (near && SegmentDistance(p, a, b) <= margin)
            return false;
        // Even-odd rule on a ray to the right of p. The pair of y comparisons counts a shared
        // vertex once and never divides when a.y equals b.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The set of distinct colours, so a test can check exactly which colours were drawn.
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
    for (int side : {399, 400, 800, 1234}) {
        SCOPED_TRACE(side);
        scene.Width = side;
        scene.Height = side;
        // A background unlike LocusColor, so the set of colours shows whether anything else was
        // painted.
        scene.Drawing.PlotBackColor = RGBColor(20, 40, 60);
        TBitmap bmp(side, side);
        DrawBlankOutline(scene, bmp);
        // Exactly two colours: no blended or other pixels along the lines.
        EXPECT_EQ(Colours(bmp), (std::set<TColor>{RGBColor(20, 40, 60), LocusColor}));
        // Closed: the fill finds both ends on every row between top and bottom.
        const auto pts = OutlinePixels(scene);
        const auto [top, bottom]
            = std::minmax_element(pts.begin(), pts.end(), [](PointF a, PointF b) { return a.y < b.y; });
        // Rows strictly between the highest and lowest locus points must each hold at least two
        // outline pixels, the two ends a row fill needs.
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
    // Every square size from 200 to 399, where w / 400 is 0, plus some sizes that are not square.
    std::vector<std::pair<int, int>> sizes;
    for (int side = 200; side <= 399; ++side)
        sizes.push_back({side, side});
    for (auto size : {std::pair{257, 199}, {320, 240}, {399, 300}, {250, 390}, {150, 120}})
        sizes.push_back(size);
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        scene.Width = w;
        scene.Height = h;
        TBitmap outline(w, h);
        DrawBlankOutline(scene, outline);
        const auto poly = OutlinePixels(scene);
        const auto [top, bottom]
            = std::minmax_element(poly.begin(), poly.end(), [](PointF a, PointF b) { return a.y < b.y; });
        // Rows strictly inside the locus's vertical span, each compared with the polygon's exact
        // crossings.
        for (int y = int(top->y) + 1; y < int(bottom->y); ++y) {
            double xl = 1e9, xr = -1e9;
            for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const PointF a = poly[j], b = poly[i];
                // Half-open on y, so a vertex lying on the row is counted for one of its two edges
                // only.
                if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) {
                    const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                    xl = std::min(xl, x);
                    xr = std::max(xr, x);
                }
            }
            // The leftmost and rightmost outline pixels drawn on the row; left stays w and right
            // stays -1 when there are none, which fails the asserts below.
            int left = w, right = -1;
            for (int x = 0; x < w; ++x)
                if (PixelAt(outline, x, y) == LocusColor) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            // The drawn ends may lie at most one pixel inside the exact crossings.
            ASSERT_LE(left, xl + 1) << "row " << y;
            ASSERT_GE(right, xr - 1) << "row " << y;
        }
        // Mode 0 is the plain fill, 1 FullColor and 2 GamutOnly. Each fills two copies of the same
        // outline, one with DrawGamut and one with ReferenceDrawGamut, and the pixels must be
        // identical.
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(mode);
            scene.Options.FullColor = mode == 1;
            scene.Options.GamutOnly = mode == 2;
            TBitmap fast, plain;
            CopyPixels(outline, fast);
            CopyPixels(outline, plain);
            DrawGamut(scene, fast);
            ReferenceDrawGamut(scene, plain);
            const auto diff = FirstDifference(fast, plain);
            ASSERT_FALSE(diff) << diff->first << "," << diff->second;
        }
        // Puts the scene back to the plain mode before the next size draws its outline.
        scene.Options.FullColor = scene.Options.GamutOnly = false;
    }
}

// The background written straight into the rows and the frame left out give the
// pixels that the canvas would give: a rectangle in the background colour and the
// viewport's frame in that colour over it.
TEST_F(Diagram, OutlineEqualsTheCanvasDrawing)
{
    // 1 by 1 and sizes on both sides of 400. Black takes FillBackground's single-byte path, and
    // the other colour takes its per-channel path.
    const std::tuple<int, int, TColor> cases[]
        = {{1, 1, clBlack}, {399, 400, RGBColor(20, 40, 60)}, {400, 400, clBlack}, {1234, 777, RGBColor(20, 40, 60)}};
    for (const auto& [w, h, back] : cases) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        scene.Width = w;
        scene.Height = h;
        scene.Drawing.PlotBackColor = back;
        TBitmap fast(w, h), plain(w, h);
        DrawBlankOutline(scene, fast);

        // The reference drawing: a filled rectangle, the viewport frame, then each locus segment,
        // with the last joined to the first.
        TCanvas& c = plain.Canvas();
        c.Brush.Color = c.Pen.Color = scene.Drawing.PlotBackColor;
        c.Pen.Width = w / 400 + scene.Drawing.AxisLine.Width;
        c.Rectangle(0, 0, w, h);
        DrawViewportFrame(c, scene.Frame, SceneViewport(scene));
        c.Pen.Width = w / 400 + scene.Drawing.PlotLine.Width;
        c.Pen.Color = LocusColor;
        const std::vector<TCmfRecord>& records = scene.Observer->Records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            float px, py, qx, qy;
            LocusXYOf(records[i], px, py);
            LocusXYOf(records[(i + 1) % records.size()], qx, qy);
            DrawLine(c, WorldToPixelX(SceneViewport(scene), px), WorldToPixelY(SceneViewport(scene), py),
                     WorldToPixelX(SceneViewport(scene), qx), WorldToPixelY(SceneViewport(scene), qy));
        }
        const auto diff = FirstDifference(fast, plain);
        EXPECT_FALSE(diff) << diff->first << "," << diff->second;
        // The canvas keeps solid pen and brush styles after the outline with the scene's default
        // line style.
        EXPECT_EQ(fast.Canvas().Pen.Style, TPenStyle::Solid);
        EXPECT_EQ(fast.Canvas().Brush.Style, TBrushStyle::Solid);
    }
}

TEST_F(Diagram, PensAndFontFollowThePlotWidth)
{
    struct Case {
        int width, pen, font;
    };
    // The pen is w / 400 plus the line width and the font is PlotFont.Size * w / 400 in integers:
    // 400 gives 1 + 1 = 2 and 8, 800 gives 3 and 16, and 399 gives 0 + 1 = 1 and 3192 / 400 = 7.
    for (const Case c : {Case{400, 2, 8}, Case{800, 3, 16}, Case{399, 1, 7}}) {
        SCOPED_TRACE(c.width);
        scene.Width = c.width;
        scene.Height = c.width;
        TBitmap bmp(c.width, c.width);
        DrawBlank(scene, bmp);
        EXPECT_EQ(bmp.Canvas().Pen.Width, c.pen);
        EXPECT_EQ(bmp.Canvas().Font.Size, c.font);
        EXPECT_TRUE(bmp.Canvas().Font.Bold);
        EXPECT_EQ(bmp.Canvas().Font.Color, clRed);
        // The right edge of the frame, halfway down, is as wide as the pen.
        const int row = (SceneViewport(scene).PixTop + SceneViewport(scene).PixBottom) / 2;
        int n = 0;
        for (int x = SceneViewport(scene).PixRight - 8; x <= SceneViewport(scene).PixRight + 8; ++x)
            n += PixelAt(bmp, x, row) == clRed;
        EXPECT_EQ(n, c.pen);
    }
}

TEST_F(Diagram, TriangleAndMarkersOnlyWithoutAFill)
{
    scene.Width = 400;
    scene.Height = 400;
    // No fill gives this colour, so its presence in the set shows only the triangle.
    scene.Drawing.PlotLine.Color = RGBColor(128, 128, 128); // a colour that no fill can give
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        scene.Options.FullColor = mode == 1;
        scene.Options.GamutOnly = mode == 2;
        TBitmap bmp(400, 400);
        DrawBlank(scene, bmp);
        // The set holds the colour once or not at all: present in plain mode, absent in both fill
        // modes.
        EXPECT_EQ(Colours(bmp).count(scene.Drawing.PlotLine.Color), mode == 0 ? 1u : 0u);
        if (mode == 0) {
            // The midpoint of the green-to-red side. The check below looks two pixels up and down
            // to allow for rounding of the line.
            const int x = (WorldToPixelX(SceneViewport(scene), NTSCStd.GreenX)
                           + WorldToPixelX(SceneViewport(scene), NTSCStd.RedX))
                / 2;
            const int y = (WorldToPixelY(SceneViewport(scene), NTSCStd.GreenY)
                           + WorldToPixelY(SceneViewport(scene), NTSCStd.RedY))
                / 2;
            int n = 0;
            for (int dy = -2; dy <= 2; ++dy)
                n += PixelAt(bmp, x, y + dy) == scene.Drawing.PlotLine.Color;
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
    // Four standards, each with its own primaries and white point.
    for (const NamedStd s : {NamedStd{"NTSC", NTSCStd}, NamedStd{"PAL-SECAM", PalSecamStd}, NamedStd{"SMPTE", SMPTEStd},
                             NamedStd{"EBU", EBUStd}}) {
        SCOPED_TRACE(s.name);
        scene.Standard = s.std;
        scene.Width = 400;
        scene.Height = 400;
        TBitmap bmp(400, 400);
        DrawBlank(scene, bmp);
        const auto at = [&](float x, float y) {
            return PixelAt(bmp, WorldToPixelX(SceneViewport(scene), x), WorldToPixelY(SceneViewport(scene), y));
        };
        // The centre pixel of each primary's marker is expected in the fixed colour given for it.
        EXPECT_EQ(at(s.std.RedX, s.std.RedY), 0x0000FFu);
        EXPECT_EQ(at(s.std.GreenX, s.std.GreenY), 0x00FF00u);
        EXPECT_EQ(at(s.std.BlueX, s.std.BlueY), 0xFF0000u);
        float R, G, B;
        // The white marker's expected colour, computed the same way PrimaryMarkerAt computes it.
        XYZtoRGB(s.std, s.std.WhiteX, s.std.WhiteY, float(1.0 - s.std.WhiteX - s.std.WhiteY), R, G, B);
        std::uint8_t r, g, b;
        ScreenRGB(R, G, B, r, g, b);
        EXPECT_EQ(at(s.std.WhiteX, s.std.WhiteY), RGBColor(r, g, b));
        // The white point is expected to show its display colour, not plain white.
        EXPECT_NE(at(s.std.WhiteX, s.std.WhiteY), clWhite);
        EXPECT_EQ(scene.Drawing.PrimaryMarker.Color, clBlack); // drawing colours a copy; the scene stays as it was
    }
    scene.Standard = NTSCStd;
    scene.Width = 400;
    scene.Height = 400;
    TBitmap bmp(400, 400);
    // The pixel at one fixed chromaticity is pinned to an exact colour, so any change in the
    // conversion or the marker shows up here.
    DrawBlank(scene, bmp);
    EXPECT_EQ(PixelAt(bmp, WorldToPixelX(SceneViewport(scene), 0.3101), WorldToPixelY(SceneViewport(scene), 0.3162)),
              RGBColor(203, 194, 255));
}

TEST_F(Diagram, FullColourPaintsEveryPixelWellInsideInItsOwnColour)
{
    scene.Options.FullColor = true;
    for (const auto& [w, h] : {std::pair{400, 400}, std::pair{613, 521}}) {
        SCOPED_TRACE(w);
        scene.Width = w;
        scene.Height = h;
        TBitmap bmp(w, h);
        DrawBlank(scene, bmp);
        const auto outline = OutlinePixels(scene);
        int checked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (WellInside(outline, {double(x), double(y)}, 3.0)) {
                    ASSERT_EQ(PixelAt(bmp, x, y), ChromaticityColor(scene, x, y)) << x << "," << y;
                    ++checked;
                }
        // At least a tenth of the image must be checked, so a mostly empty interior cannot pass.
        EXPECT_GT(checked, w * h / 10);
    }
}

TEST_F(Diagram, GamutOnlyKeepsTheBackgroundOutsideTheTriangle)
{
    scene.Options.GamutOnly = true;
    scene.Drawing.PlotBackColor = RGBColor(30, 60, 90);
    scene.Width = 400;
    scene.Height = 400;
    TBitmap bmp(400, 400);
    DrawBlank(scene, bmp);
    const auto outline = OutlinePixels(scene);
    int inGamut = 0, outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            // Only pixels well inside the locus are sorted into inside and outside the gamut.
            if (!WellInside(outline, {double(x), double(y)}, 3.0))
                continue;
            const float fx = float(PixelToWorldX(SceneViewport(scene), x)),
                        fy = float(PixelToWorldY(SceneViewport(scene), y));
            float R, G, B;
            // The expected split comes from the pixel's world point through XYZtoRGB and
            // InsideGamut.
            XYZtoRGB(scene.Standard, fx, fy, float(1.0 - fx - fy), R, G, B);
            if (InsideGamut(R, G, B)) {
                ASSERT_EQ(PixelAt(bmp, x, y), ChromaticityColor(scene, x, y)) << x << "," << y;
                ++inGamut;
            } else {
                ASSERT_EQ(PixelAt(bmp, x, y), scene.Drawing.PlotBackColor) << x << "," << y;
                ++outside;
            }
        }
    // Both regions must be large, so neither test passes vacuously.
    EXPECT_GT(inGamut, 1000);
    EXPECT_GT(outside, 1000);
}

TEST_F(Diagram, LocusEndsShowTheirOwnColoursWithoutAFill)
{
    scene.Width = 400;
    scene.Height = 400;
    TBitmap bmp(400, 400);
    DrawBlank(scene, bmp);
    // The left end of the row through y = 0.5 is recoloured from its chromaticity.
    const int y = WorldToPixelY(SceneViewport(scene), 0.5);
    // Starts past the y axis so that the axis line and its caption are not taken for the locus.
    int x = SceneViewport(scene).PixLeft + 3; // beyond the axis and its caption
    while (x < 400 && PixelAt(bmp, x, y) == scene.Drawing.PlotBackColor)
        ++x;
    // Requires an outline pixel in the left half before its colour is compared.
    ASSERT_LT(x, 200);
    EXPECT_EQ(PixelAt(bmp, x, y), ChromaticityColor(scene, x, y));
}

TEST_F(Diagram, ZeroColourMatchingEntryStopsTheDrawing)
{
    std::vector<TCmfValues> values = Cie1931Values();
    // One table entry set to all zeros, at index 100.
    values[100] = {};
    scene.Observer = MakeObserver(values);
    scene.Width = 100;
    scene.Height = 100;
    TBitmap bmp(100, 100);
    // The whole drawing must throw EInvalidOp rather than draw.
    EXPECT_THROW(DrawBlank(scene, bmp), EInvalidOp);
}

// gtest uses this to print TSpan values as [First, Last] in failure messages.
static void PrintTo(const TSpan& s, std::ostream* os)
{
    *os << "[" << s.First << ", " << s.Last << "]";
}

namespace {

// Each row's runs of LocusColor, found by looking at every pixel: what the
// fill used to search the bitmap for.
std::vector<std::vector<TSpan>> RunsOfOutlineColour(const TBitmap& bmp)
{
    // One list of runs per bitmap row. Rows without outline stay empty.
    std::vector<std::vector<TSpan>> rows(std::size_t(bmp.Height()));
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            // Reads the three raw bytes of each pixel from the scanline instead of calling
            // PixelAt.
            const std::uint8_t* p = bmp.ConstScanLine(y) + 3 * x;
            if (p[0] != 10 || p[1] != 10 || p[2] != 10)
                continue;
            std::vector<TSpan>& runs = rows[std::size_t(y)];
            // A pixel next to the current run extends it; any gap starts a new run.
            if (!runs.empty() && runs.back().Last == x - 1)
                runs.back().Last = x;
            else
                runs.push_back({x, x});
        }
    return rows;
}

} // namespace

// The fill's rows come from the rasterised outline: the same runs as the
// outline's pixels on the drawn diagram, for thin and wide, solid and dashed pens.
TEST_F(Diagram, OutlineRowsAreTheRunsOfTheDrawnOutline)
{
    // Sizes 1 to 11 for the smallest images, 200 to 420 in steps of 9, and sizes around the
    // multiples of 400 where the pen widens. Dashed styles and a 4-pixel pen, solid and dotted,
    // are also covered.
    struct Case {
        int Size, Width;
        TPenStyle Style;
    };
    std::vector<Case> cases;
    for (int size = 1; size < 12; ++size)
        cases.push_back({size, 1, TPenStyle::Solid});
    for (int size = 200; size <= 420; size += 9)
        cases.push_back({size, 1, TPenStyle::Solid});
    for (int size : {399, 400, 401, 799, 800, 1201, 2200})
        cases.push_back({size, 1, TPenStyle::Solid});
    for (int size : {250, 397, 640, 1300})
        for (TPenStyle style : {TPenStyle::Dash, TPenStyle::DashDotDot})
            cases.push_back({size, 1, style});
    cases.push_back({600, 4, TPenStyle::Solid});
    cases.push_back({600, 4, TPenStyle::Dot});
    for (const Case& c : cases) {
        // Height is size * 7 / 8 + 1, so the plot is not square: 400 gives 351, and size 1 gives
        // 1.
        TScene plot = DefaultScene(c.Size, c.Size * 7 / 8 + 1);
        // Shares the fixture's observer, so only size and pen change between cases.
        plot.Observer = scene.Observer;
        plot.Drawing.PlotLine.Width = c.Width;
        plot.Drawing.PlotLine.Style = c.Style;
        TBitmap bmp(plot.Width, plot.Height);
        const TPaintedRows rows = DrawBlankOutline(plot, bmp);
        const std::vector<std::vector<TSpan>> expected = RunsOfOutlineColour(bmp);
        // One row of spans for each bitmap row, so Row(y) is valid for every y.
        ASSERT_EQ(rows.Height(), bmp.Height()) << c.Size;
        int outlined = 0;
        for (int y = 0; y < bmp.Height(); ++y) {
            const std::span<const TSpan> got = rows.Row(y);
            // The spans must equal the drawn runs exactly, in order, with nothing extra and
            // nothing missing.
            EXPECT_EQ(std::vector<TSpan>(got.begin(), got.end()), expected[std::size_t(y)])
                << "size " << c.Size << " pen " << c.Width << " style " << int(c.Style) << " row " << y;
            outlined += !got.empty();
        }
        // From size 200 up, more than half the rows must cross the outline, so empty rows cannot
        // make the comparison pass.
        if (c.Size >= 200) {
            EXPECT_GT(outlined, plot.Height / 2) << c.Size;
        }
    }
}

// In the xy plane a chromaticity is its own world point, both ways.
TEST(ChromaticityPlane, XyMapsEachChromaticityToItselfAndBack)
{
    // A plane built with no arguments, which this test holds to be the xy plane.
    const TChromaticityPlane plane;
    // Includes points outside the locus and the origin. The comparisons are exact, not
    // approximate.
    for (const TChromaticity c : {TChromaticity{0.3127, 0.329}, TChromaticity{0.1741, 0.005}, TChromaticity{-0.25, 1.5},
                                  TChromaticity{0.0, 0.0}}) {
        const TPlanePoint w = plane.ToWorld(c);
        EXPECT_EQ(w.X, c.X);
        EXPECT_EQ(w.Y, c.Y);
        const std::optional<TChromaticity> back = plane.ToChromaticity(w);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->X, c.X);
        EXPECT_EQ(back->Y, c.Y);
    }
    // The xy plane must also report itself as separable.
    EXPECT_TRUE(plane.Separable());
}
