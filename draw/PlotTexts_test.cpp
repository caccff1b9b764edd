// The texts of a plot where the reader can see them: the title, the axes'
// texts at every export shape, the overlay and point labels. Each check looks
// at the pixels a text changes, found by drawing the plot with and without it.

#include "draw/Render.h"

#include "plot/PlotLayer.h"
#include "scene/PlotOptions.h"
#include "scene/Scene.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

QImage Rendered(const TScene& scene)
{
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    return bitmap.Image().copy();
}

// The box of every pixel that differs between two pictures of one size.
std::optional<QRect> ChangedBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box.isNull() ? std::nullopt : std::optional<QRect>(box);
}

class PlotTexts : public ::testing::Test {
protected:
    void SetUp() override { scene = StartTestScene(CmfPath); }
    TScene scene;
};

} // namespace

// Title -> Show draws the title centred above the frame in its colour, for
// short and long titles, on narrow and wide plots; hidden, nothing moves.
TEST_F(PlotTexts, ShownTitleSitsTopCentreInItsColour)
{
    struct Case {
        int W, H;
        const char* Title;
    };
    for (const Case c : {Case{400, 400, "CIE 1931 Plot"}, Case{1200, 400, "Lamp survey"}, Case{200, 600, "W"},
                         Case{200, 200, "A title far too long for a plot this narrow to hold on one line"}}) {
        SCOPED_TRACE(c.Title);
        TScene plain = SceneAtSize(scene, c.W, c.H);
        plain.Options.Title = QString::fromUtf8(c.Title);
        plain.Options.TitleColor = 0x00C0FF;
        TScene titled = plain;
        titled.Options.ShowTitle = true;
        const QImage without = Rendered(plain);
        EXPECT_EQ(without, Rendered(SceneAtSize(scene, c.W, c.H))) << "a hidden title draws nothing";
        const QImage with = Rendered(titled);
        const std::optional<QRect> box = ChangedBox(without, with);
        ASSERT_TRUE(box);
        const TViewport v = SceneViewport(titled);
        EXPECT_LT(box->bottom(), v.PixTop) << "above the frame";
        EXPECT_GE(box->left(), 0);
        EXPECT_LT(box->right(), c.W - 1);
        EXPECT_LE(std::abs(box->left() + box->right() - (c.W - 1)), 3) << "centred";
        // Small letters are all smoothed edge: the closest pixel comes near the colour.
        int nearest = 3 * 255;
        for (int y = box->top(); y <= box->bottom(); ++y)
            for (int x = box->left(); x <= box->right(); ++x) {
                const QRgb p = with.pixel(x, y);
                nearest = std::min(nearest, std::abs(qRed(p) - 0xFF) + std::abs(qGreen(p) - 0xC0) + qBlue(p));
            }
        EXPECT_LT(nearest, c.W >= 400 ? 1 : 160);
    }
}
