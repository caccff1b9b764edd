#include "draw/SpectrumPlot.h"

#include "base/Errors.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// value from 400 to 700 nm, and a peak of twice that at 705 nm.
TSpectrumRef Flat(float value)
{
    std::vector<TRawPoint> rows;
    for (float nm = 400; nm <= 700; nm += 5)
        rows.push_back({nm, value});
    rows.push_back({705, 2 * value});
    return std::make_shared<const TLoadedSpectrum>(TLoadedSpectrum{QStringLiteral("f.csv"), QString(), rows});
}

TSpectrumView View(std::vector<TSpectrumCurve> curves, TSpectrumScale scale = TSpectrumScale::Peak)
{
    TSpectrumView v;
    v.Width = 600;
    v.Height = 400;
    v.Scale = scale;
    v.Observer = Cie1931();
    v.Curves = std::move(curves);
    return v;
}

QColor At(const QImage& image, double x, double y)
{
    return image.pixelColor(int(std::floor(x)), int(std::floor(y)));
}

} // namespace

// Hues of the spectrum as a screen shows them: violet-blue, green, yellow, red;
// dark at the ends, where ȳ is below a tenth of its peak.
TEST(SpectrumPlot, WavelengthColoursRunThroughTheSpectrum)
{
    const TObserver& o = *Cie1931();
    // How far the hue lies from the one named, round the circle.
    const auto off = [&](double nm, double hue) {
        const double d = std::fabs(ToQColor(WavelengthColor(o, nm)).hueF() * 360.0 - hue);
        return std::min(d, 360.0 - d);
    };
    EXPECT_LT(off(460, 235), 25); // blue
    EXPECT_LT(off(530, 125), 25); // green
    EXPECT_LT(off(580, 55), 15); // yellow
    EXPECT_LT(off(640, 0), 15); // red
    EXPECT_LT(ToQColor(WavelengthColor(o, 380)).valueF(), 0.2);
    EXPECT_LT(ToQColor(WavelengthColor(o, 760)).valueF(), 0.2);
    EXPECT_EQ(ToQColor(WavelengthColor(o, 555)).valueF(), 1.0);
    EXPECT_EQ(WavelengthColor(o, 300), clBlack);
}

// A spectrum scaled to its peak lies at half height where it is half its
// peak; the selected curve is drawn over another at the same place.
TEST(SpectrumPlot, CurvesLieWhereTheirValuesAreTheSelectedOnTop)
{
    const TSpectrumView view
        = View({{Flat(3), clRed, QStringLiteral("a"), true}, {Flat(7), clBlue, QStringLiteral("b"), false}});
    const TSpectrumFrame f = SpectrumFrameOf(view);
    EXPECT_EQ(f.Top, 1.0);
    const QImage image = SpectrumImage(view);
    ASSERT_EQ(image.size(), QSize(600, 400));
    // Off the grid lines (every 50 nm, every fifth of the axis).
    EXPECT_EQ(At(image, f.Px(560), f.Py(0.5)), QColor(Qt::red));
    EXPECT_EQ(At(image, f.Px(560), f.Py(0.25)), QColor(Qt::white));
    // Nothing of the curve beyond its rows (705 nm on).
    EXPECT_EQ(At(image, f.Px(760), f.Py(0.5)), QColor(Qt::white));
    // The colour band under the axis: green at 530 nm.
    const QColor band = At(image, f.Px(530), f.Area.bottom() + 0.4 * f.FontPixels);
    EXPECT_NEAR(band.hueF() * 360.0, 125, 25);

    // Unselected, the later curve covers the earlier.
    TSpectrumView plain = view;
    plain.Curves[0].Selected = false;
    EXPECT_EQ(At(SpectrumImage(plain), f.Px(560), f.Py(0.5)), QColor(Qt::blue));
}

// As read, the axis runs to the next 1, 2, 2.5 or 5 above the largest value.
TEST(SpectrumPlot, AbsoluteValuesSetTheAxis)
{
    struct Case {
        float Largest;
        double Top;
    };
    // The peak at 705 nm is twice the value at 550.
    for (const Case c :
         {Case{1.5f, 5.0}, Case{0.006f, 0.02}, Case{0.95f, 2.0}, Case{1.1f, 2.5}, Case{350.0f, 1000.0}}) {
        SCOPED_TRACE(c.Largest);
        const TSpectrumView view = View({{Flat(c.Largest), clRed, QString(), false}}, TSpectrumScale::Absolute);
        const TSpectrumFrame f = SpectrumFrameOf(view);
        EXPECT_DOUBLE_EQ(f.Top, c.Top);
        EXPECT_EQ(At(SpectrumImage(view), f.Px(560), f.Py(c.Largest)), QColor(Qt::red));
    }
}

TEST(SpectrumPlot, RefusesSizesItCannotDraw)
{
    for (const QSize s : {QSize(0, 10), QSize(10, -1), QSize(10001, 10)}) {
        TSpectrumView v = View({});
        v.Width = s.width();
        v.Height = s.height();
        EXPECT_THROW(SpectrumImage(v), ELumicorError);
    }
}
