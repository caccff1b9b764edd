#include "draw/Loci.h"

#include "draw/Diagram.h"
#include "draw/Render.h"
#include "scene/Scene.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class LociTest : public ::testing::Test {
protected:
    void SetUp() override { cmf = CmfSamples(*Cie1931()); }

    static TScene Scene(int side, bool planckian, bool daylight, bool wavelengths, int fill = 0)
    {
        TScene s = DefaultScene(side, side);
        s.Observer = Cie1931();
        s.Options.PlanckianLocus = planckian;
        s.Options.DaylightLocus = daylight;
        s.Options.WavelengthLabels = wavelengths;
        s.Options.FullColor = fill == 1;
        s.Options.GamutOnly = fill == 2;
        return s;
    }

    TCmfSamples cmf;
};

int ChannelDistance(TColor a, TColor b)
{
    return std::max(
        {std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

TColor DisplayColorOf(const TScene& scene, double x, double y)
{
    float R, G, B;
    XYZtoRGB(scene.Standard, float(x), float(y), float(1.0 - float(x) - float(y)), R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    return RGBColor(r, g, b);
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0.0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace

// Published chromaticities of daylight: D50, D65 and D75 at their correlated
// colour temperatures (CIE 15:2004). Those come from the tabulated spectra,
// which the locus's formula meets to 1e-4 in y.
TEST_F(LociTest, DaylightLocusPassesThroughTheDIlluminants)
{
    const struct {
        double kelvin, x, y;
    } cases[] = {{5003, 0.34567, 0.35850}, {6504, 0.31271, 0.32902}, {7504, 0.29902, 0.31485}};
    for (const auto& c : cases) {
        const std::optional<TChromaticity> p = DaylightXY(c.kelvin);
        ASSERT_TRUE(p) << c.kelvin;
        EXPECT_NEAR(p->X, c.x, 5e-5) << c.kelvin;
        EXPECT_NEAR(p->Y, c.y, 1.5e-4) << c.kelvin;
    }
    EXPECT_FALSE(DaylightXY(3999.0));
    EXPECT_FALSE(DaylightXY(25001.0));
    EXPECT_TRUE(DaylightXY(4000.0) && DaylightXY(25000.0));
}

// The ends of an isotemperature line have that temperature and its Duv by the
// CCT calculation itself: the line is the normal of the locus.
TEST_F(LociTest, IsotemperatureLinesAreNormalToTheLocus)
{
    const TPlanckianTable table = BuildPlanckianTable(cmf);
    for (const double kelvin : IsotemperatureKelvins) {
        const auto ends = IsotemperatureLine(cmf, kelvin, 0.049);
        ASSERT_TRUE(ends);
        const TCct below = CctFromXy(table, ends->first.X, ends->first.Y);
        const TCct above = CctFromXy(table, ends->second.X, ends->second.Y);
        ASSERT_TRUE(below.Kelvin && above.Kelvin) << kelvin;
        EXPECT_NEAR(*below.Kelvin, kelvin, kelvin * 2e-4);
        EXPECT_NEAR(*above.Kelvin, kelvin, kelvin * 2e-4);
        EXPECT_NEAR(*below.Duv, -0.049, 1e-5);
        EXPECT_NEAR(*above.Duv, 0.049, 1e-5);
    }
}

// The curve passes where illuminant A (2856 K, published x, y) and the
// Planckian points at other temperatures lie, in the display colour of its
// chromaticity.
TEST_F(LociTest, PlanckianCurveLiesOnItsTemperatures)
{
    const TScene scene = Scene(800, true, false, false);
    TBitmap bmp;
    CreateBitmapPlot(scene, bmp);
    const TViewport v = SceneViewport(scene);
    const std::pair<double, double> at[] = {
        {0.44757, 0.40745},
        {PlanckianXY(cmf, 1200.0)->X, PlanckianXY(cmf, 1200.0)->Y},
        {PlanckianXY(cmf, 4500.0)->X, PlanckianXY(cmf, 4500.0)->Y},
        {PlanckianXY(cmf, 20000.0)->X, PlanckianXY(cmf, 20000.0)->Y},
        {PlanckianXY(cmf, 50000.0)->X, PlanckianXY(cmf, 50000.0)->Y},
    };
    for (const auto& [x, y] : at) {
        const TColor pixel = PixelAt(bmp, WorldToPixelX(v, x), WorldToPixelY(v, y));
        EXPECT_LE(ChannelDistance(pixel, DisplayColorOf(scene, x, y)), 12) << x << ", " << y;
    }
    // Off the curve the diagram is as it was.
    TBitmap plain;
    CreateBitmapPlot(Scene(800, false, false, false), plain);
    const int x = WorldToPixelX(v, 0.45), y = WorldToPixelY(v, 0.30);
    EXPECT_EQ(PixelAt(bmp, x, y), PixelAt(plain, x, y));
}

// Drawn after the fill: in every fill mode the plot with the overlays differs
// from the plot without them only along their own lines and in their labels.
TEST_F(LociTest, OverlaysLeaveTheFillAlone)
{
    for (int fill = 0; fill < 3; ++fill) {
        SCOPED_TRACE(fill);
        TScene scene = Scene(400, true, false, false, fill);
        TBitmap with, without, labelled;
        CreateBitmapPlot(scene, with);
        labelled.SetSize(400, 400);
        DrawBlank(scene, labelled);
        const std::vector<TOverlayLabel> labels = DrawLoci(scene, labelled);
        scene.Options.PlanckianLocus = false;
        CreateBitmapPlot(scene, without);

        const TViewport v = SceneViewport(scene);
        std::vector<std::pair<QPointF, QPointF>> lines;
        auto pixel = [&](TChromaticity p) { return QPointF(WorldToPixelX(v, p.X), WorldToPixelY(v, p.Y)); };
        std::optional<TChromaticity> last;
        for (double mired = 1000.0; mired >= 0.0; mired -= 5.0) {
            const TChromaticity p = *PlanckianXY(cmf, mired > 0.0 ? 1e6 / mired : INFINITY);
            if (last)
                lines.push_back({pixel(*last), pixel(p)});
            last = p;
        }
        for (const double kelvin : IsotemperatureKelvins) {
            const auto ends = IsotemperatureLine(cmf, kelvin, IsotemperatureReach);
            lines.push_back({pixel(ends->first), pixel(ends->second)});
        }
        int changed = 0;
        for (int py = 0; py < 400; ++py)
            for (int px = 0; px < 400; ++px) {
                if (PixelAt(with, px, py) == PixelAt(without, px, py))
                    continue;
                ++changed;
                const QPointF p(px, py);
                const bool near = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
                    return DistanceToSegment(p, l.first, l.second) <= 3.0;
                });
                const bool label = std::any_of(labels.begin(), labels.end(), [&](const TOverlayLabel& l) {
                    return l.Box.adjusted(-1, -1, 1, 1).contains(p);
                });
                ASSERT_TRUE(near || label) << px << ", " << py;
            }
        EXPECT_GT(changed, 500);
    }
}

// Every label inside the frame, clear of the axes and of each other, at every
// size; drawn where they are said to be.
TEST_F(LociTest, LabelsStayInsideTheFrameAndApart)
{
    for (const int side : {1, 3, 60, 200, 400, 799, 1200}) {
        SCOPED_TRACE(side);
        const TScene scene = Scene(side, true, true, true);
        TBitmap bmp;
        bmp.SetSize(side, side);
        DrawBlank(scene, bmp);
        std::vector<TOverlayLabel> labels;
        ASSERT_NO_THROW(labels = DrawLoci(scene, bmp));
        const TViewport v = SceneViewport(scene);
        const int pen = side / 400 + 1;
        const QRectF inside(QPointF(v.PixLeft + pen, v.PixTop + pen), QPointF(v.PixRight - pen, v.PixBottom - pen));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const TOverlayLabel& l = labels[i];
            EXPECT_TRUE(inside.contains(l.Box)) << l.Text.toStdString();
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(l.Box.intersects(labels[j].Box))
                    << l.Text.toStdString() << " " << labels[j].Text.toStdString();
            int ink = 0;
            for (int y = int(l.Box.top()); y < int(l.Box.bottom()); ++y)
                for (int x = int(l.Box.left()); x < int(l.Box.right()); ++x)
                    ink += ChannelDistance(PixelAt(bmp, x, y), scene.Drawing.PlotFont.Color) <= 80;
            if (side >= 400) {
                EXPECT_GT(ink, 10) << l.Text.toStdString();
            }
        }
        if (side >= 400) {
            QStringList texts;
            for (const TOverlayLabel& l : labels)
                texts << l.Text;
            for (const char* expected : {"480", "540", "560", "600", "700", "4000 K", "6500 K", "10000 K"})
                EXPECT_TRUE(texts.contains(QLatin1String(expected))) << expected;
        }
        if (side <= 3) {
            EXPECT_TRUE(labels.empty());
        }
    }
}

// An observer from 390 nm at 5 nm steps draws the wavelength ticks and
// labels as the 1931 table does: a tick's direction comes from the locus 2 nm
// to either side, between that table's records.
TEST_F(LociTest, WavelengthTicksWithAnotherRangeAndGrid)
{
    for (const TObserverPtr& observer : {Cie1931(), Cie1931Part(390, 830, 5)}) {
        SCOPED_TRACE(observer->Name().toStdString());
        TScene scene = Scene(800, false, false, true);
        scene.Observer = observer;
        TBitmap bmp;
        bmp.SetSize(800, 800);
        DrawBlank(scene, bmp);
        std::vector<TOverlayLabel> labels;
        ASSERT_NO_THROW(labels = DrawLoci(scene, bmp));
        QStringList texts;
        for (const TOverlayLabel& l : labels)
            texts << l.Text;
        for (int nm = 460; nm <= 620; nm += 20)
            EXPECT_TRUE(texts.contains(QString::number(nm))) << nm << ": " << texts.join(' ').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("700")));
    }
}

// Ticks point out of the locus in the axis colour; the canvas is handed back
// as it was, so the points' labels keep their opaque background.
TEST_F(LociTest, TicksOutsideTheLocusAndTheCanvasAsItWas)
{
    TScene scene = Scene(800, false, false, true);
    TBitmap bmp;
    bmp.SetSize(800, 800);
    DrawBlank(scene, bmp);
    TCanvas& c = bmp.Canvas();
    const TPen pen = c.Pen;
    const TBrush brush = c.Brush;
    const TFont font = c.Font;
    DrawLoci(scene, bmp);
    EXPECT_EQ(c.Pen.Color, pen.Color);
    EXPECT_EQ(c.Pen.Width, pen.Width);
    EXPECT_EQ(c.Brush.Style, brush.Style);
    EXPECT_EQ(c.Brush.Color, brush.Color);
    EXPECT_EQ(c.Font, font);

    // Across the locus at 550 nm, on the side away from the white point, sits
    // the tick; on the other side nothing.
    const TViewport v = SceneViewport(scene);
    auto pixel = [&](int nm) {
        float x, y;
        scene.Observer->LocusXY(nm, x, y);
        return QPointF(WorldToPixelX(v, x), WorldToPixelY(v, y));
    };
    const QPointF at = pixel(550), along = pixel(555) - pixel(545);
    QPointF out = QPointF(along.y(), -along.x()) / std::hypot(along.x(), along.y());
    const QPointF white(WorldToPixelX(v, 1.0 / 3), WorldToPixelY(v, 1.0 / 3));
    if (QPointF::dotProduct(out, at - white) < 0.0)
        out = -out;
    int outside = 0, inside = 0;
    for (int d = 3; d <= 10; ++d) {
        const QPointF o = at + out * d, i = at - out * d;
        outside += PixelAt(bmp, int(std::lround(o.x())), int(std::lround(o.y()))) == scene.Drawing.AxisLine.Color;
        inside += PixelAt(bmp, int(std::lround(i.x())), int(std::lround(i.y()))) == scene.Drawing.AxisLine.Color;
    }
    EXPECT_GE(outside, 5);
    EXPECT_EQ(inside, 0);
}

// The points come after the overlays.
TEST_F(LociTest, PointsAreDrawnOverTheLoci)
{
    TScene scene = Scene(400, true, true, true);
    const TChromaticity p = *PlanckianXY(cmf, 4500.0);
    scene.Points.Append(TCieData{float(p.X), float(p.Y), QStringLiteral("L"), 1, RGBColor(1, 200, 3), 3, true});
    TBitmap bmp;
    CreateBitmapPlot(scene, bmp);
    const TViewport v = SceneViewport(scene);
    EXPECT_EQ(PixelAt(bmp, WorldToPixelX(v, p.X), WorldToPixelY(v, p.Y)), RGBColor(1, 200, 3));
}
