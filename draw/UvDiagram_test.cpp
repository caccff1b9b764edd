// The CIE 1976 u'v' view: the fill exact per pixel in that plane, checked by
// brute force against the locus, and points where the u'v' formulas put them.

#include "cie/Locus.h"
#include "cie/Standards.h"
#include "draw/Diagram.h"
#include "draw/GamutFill.h"
#include "draw/Render.h"
#include "plot/PlotLayer.h"
#include "scene/DiagramView.h"
#include "scene/Scene.h"
#include "tests/GamutTestUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

TScene UvScene(int w, int h)
{
    TScene scene = StartTestScene(Cie1931Path);
    SelectDiagram(scene, TPlaneKind::Cie1976uv);
    scene.Width = w;
    scene.Height = h;
    return scene;
}

// x, y of a u'v' world point written out here (CIE 15:2018, 8.1), apart
// from the plane's code.
TChromaticity XyOfUv(double u, double v)
{
    const double d = 6.0 * u - 16.0 * v + 12.0;
    return {9.0 * u / d, 4.0 * v / d};
}

// Inside the closed polygon by the even-odd rule.
bool EvenOdd(const std::vector<TChromaticity>& poly, TChromaticity p)
{
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TChromaticity a = poly[i], b = poly[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

} // namespace

TEST(UvDiagram, SelectingTheViewSetsItsAxesAndCaptions)
{
    TScene scene = DefaultScene(400, 400);
    SelectDiagram(scene, TPlaneKind::Cie1976uv);
    EXPECT_EQ(scene.Plane.Kind, TPlaneKind::Cie1976uv);
    EXPECT_EQ(scene.Frame.XAxis.Max, 0.7);
    EXPECT_EQ(scene.Frame.YAxis.Max, 0.6);
    EXPECT_EQ(scene.Frame.XAxis.Caption, QStringLiteral("CIE u\u2032"));
    EXPECT_EQ(scene.Options.YCaption, QStringLiteral("CIE v\u2032"));
    // A caption of the user's own stays; back in xy the rest are as they started.
    scene.Options.XCaption = QStringLiteral("mine");
    SelectDiagram(scene, TPlaneKind::Cie1931xy);
    const TScene start = DefaultScene(400, 400);
    EXPECT_EQ(scene.Frame.XAxis.Caption, QStringLiteral("mine"));
    EXPECT_EQ(scene.Frame.YAxis, start.Frame.YAxis);
    EXPECT_EQ(scene.Frame.XAxis.Max, start.Frame.XAxis.Max);
    EXPECT_EQ(scene.Plane, start.Plane);
    EXPECT_EQ(DiagramOfKey(QStringLiteral("uv")), TPlaneKind::Cie1976uv);
    EXPECT_EQ(DiagramOfKey(QStringLiteral("UV")), std::nullopt);
}

// Every fill mode and standard, each width of vector and none: the fast
// fill gives the plain formulas' pixels at each pixel's u'v' chromaticity.
TEST(UvDiagram, FillIsThePlainFormulaAtEveryPixel)
{
    const std::pair<int, int> sizes[] = {{200, 200}, {399, 301}, {400, 400}, {1001, 777}};
    for (const int lanes : {8, 4, 2, 1}) {
        LimitGamutFillLanes(lanes);
        for (const auto& [w, h] : sizes)
            for (const TStandardId standard : {TStandardId::NTSC, TStandardId::Rec2020}) {
                SCOPED_TRACE(std::to_string(lanes) + " lanes, " + std::to_string(w) + "x" + std::to_string(h));
                TScene scene = UvScene(w, h);
                SelectStandard(scene, standard);
                TBitmap outline(w, h);
                DrawBlankOutline(scene, outline);
                for (int mode = 0; mode < 3; ++mode) {
                    scene.Options.FullColor = mode == 1;
                    scene.Options.GamutOnly = mode == 2;
                    TBitmap fast, plain;
                    CopyPixels(outline, fast);
                    CopyPixels(outline, plain);
                    DrawGamut(scene, fast);
                    ReferenceDrawGamut(scene, plain);
                    const auto diff = FirstDifference(fast, plain);
                    ASSERT_FALSE(diff) << "mode " << mode << " at " << diff->first << "," << diff->second;
                }
            }
    }
    LimitGamutFillLanes(8);
}

// By brute force: a pixel of the full-colour diagram is coloured exactly
// when its centre's chromaticity lies inside the spectral locus, wherever
// that does not change within two pixels (the outline's own width).
TEST(UvDiagram, APixelIsFilledExactlyWhenItsCentreIsInsideTheLocus)
{
    for (const int side : {300, 640}) {
        SCOPED_TRACE(side);
        TScene scene = UvScene(side, side);
        scene.Options.FullColor = true;
        const TColor back = RGBColor(20, 40, 60);
        scene.Drawing.PlotBackColor = back;
        TBitmap bmp(side, side);
        DrawBlankFill(scene, bmp);
        const std::vector<TChromaticity> locus = SpectralLocus(*scene.Observer);
        const TViewport view = SceneViewport(scene);
        std::vector<char> inside(std::size_t(side) * std::size_t(side));
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                inside[std::size_t(r) * std::size_t(side) + std::size_t(c)]
                    = EvenOdd(locus, XyOfUv(PixelToWorldX(view, c), PixelToWorldY(view, r)));
        const auto in = [&](int c, int r) { return inside[std::size_t(r) * std::size_t(side) + std::size_t(c)]; };
        int filled = 0, checked = 0;
        for (int r = 2; r < side - 2; ++r)
            for (int c = 2; c < side - 2; ++c) {
                const char here = in(c, r);
                bool near = false;
                for (int dr = -2; dr <= 2; ++dr)
                    for (int dc = -2; dc <= 2; ++dc)
                        near = near || in(c + dc, r + dr) != here;
                if (near)
                    continue;
                ++checked;
                const bool painted = PixelAt(bmp, c, r) != back;
                filled += painted;
                ASSERT_EQ(painted, bool(here)) << c << "," << r;
            }
        EXPECT_GT(filled, side * side / 5);
        EXPECT_GT(checked, side * side * 9 / 10);
    }
}

// A point's marker is centred where its published u', v' lies: D65 at
// (0.1978, 0.4683), illuminant A at (0.2560, 0.5243) (CIE 15:2004, T.3).
TEST(UvDiagram, PointsLandWhereTheirUvPrimeLies)
{
    const struct {
        TChromaticity xy;
        double u, v;
    } cases[] = {{{0.31272, 0.32903}, 0.1978, 0.4683}, {{0.44758, 0.40745}, 0.2560, 0.5243}};
    for (const auto& c : cases) {
        TScene scene = UvScene(1000, 1000);
        scene.Options.LabelMode = 0;
        TCieData p = StartCie();
        p.X = float(c.xy.X);
        p.Y = float(c.xy.Y);
        p.Shape = 2; // square
        p.Filled = true;
        p.Size = 3;
        p.Color = RGBColor(1, 254, 3);
        scene.Points.Append(p);
        TBitmap bmp;
        CreateBitmapPlot(scene, bmp);
        int left = bmp.Width(), right = -1, top = bmp.Height(), bottom = -1;
        for (int r = 0; r < bmp.Height(); ++r)
            for (int x = 0; x < bmp.Width(); ++x)
                if (PixelAt(bmp, x, r) == p.Color) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, r);
                    bottom = std::max(bottom, r);
                }
        ASSERT_LE(left, right);
        const TViewport view = SceneViewport(scene);
        // Four decimals published: within 0.5e-4 of a unit, under a pixel here.
        EXPECT_NEAR((left + right) / 2.0, WorldToPixelX(view, c.u), 1.0);
        EXPECT_NEAR((top + bottom) / 2.0, WorldToPixelY(view, c.v), 1.0);
    }
}
