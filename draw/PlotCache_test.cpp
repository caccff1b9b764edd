/*
 * Checks that TPlotCache yields the same pixels as a plot drawn from scratch with
 * CreateBitmapPlot, and counts through DiagramsDrawn how often it redraws the diagram under the
 * points. ExpectSameAsFresh is the comparison every test relies on. The first test walks a fixed
 * series of scene changes, the second compares RenderShownPlot with and without a cache at several
 * pixel ratios, and the third makes random point edits from fixed seeds. Each test makes its own
 * cache, so its count starts at zero.
 */
#include "draw/Render.h"

#include "base/Errors.h"
#include "cie/CIERoutines.h"
#include "scene/Scene.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

TCieData Point(float x, float y, const char* label, TColor color)
{
    // By the field order used in the random edits below, these points have shape 1 and size 3.
    return TCieData{x, y, QString::fromLatin1(label), 1, color, 3, true};
}

// The cache's plot of the scene and a fresh one agree pixel for pixel.
void ExpectSameAsFresh(TPlotCache& cache, const TScene& scene, const std::string& what)
{
    const QImage cached = cache.Plot(scene);
    TBitmap fresh;
    CreateBitmapPlot(scene, fresh);
    // The sizes are compared first, so the pixel loop never reads past the fresh image.
    ASSERT_EQ(cached.size(), fresh.Image().size()) << what;
    for (int y = 0; y < cached.height(); ++y)
        for (int x = 0; x < cached.width(); ++x)
            ASSERT_EQ(cached.pixel(x, y), fresh.Image().pixel(x, y)) << what << " at " << x << "," << y;
}

} // namespace

// Edits of the points reuse the kept diagram; any other change, and a new
// colour-matching table, draw it anew; every plot is the plain drawing's.
TEST(PlotCache, DrawsWhatCreateBitmapPlotDrawsAndKeepsTheDiagramWhileOnlyPointsChange)
{
    TScene scene = DefaultScene(400, 300);
    scene.Observer = Cie1931();
    scene.Options.FullColor = true;
    TPlotCache cache;
    struct TStep {
        const char* What;
        std::function<void(TScene&)> Change;
        int Diagrams;
    };
    // Diagrams is the running total after each step. Point edits keep it at 1, while changing the
    // label mode raises it to 2, so the label mode counts as part of the diagram.
    const TStep steps[] = {
        {"no points", [](TScene&) {}, 1},
        {"three points listed",
         [](TScene& s) {
             s.Points.Append(Point(0.3127f, 0.329f, "D65", clWhite));
             s.Points.Append(Point(0.64f, 0.33f, "R", RGBColor(255, 0, 0)));
             s.Points.Append(Point(0.2f, 0.7f, "G", RGBColor(0, 200, 0)));
         },
         1},
        {"a point moved and relabelled",
         [](TScene& s) {
             s.Points.List[2].X = 0.5f;
             s.Points.List[2].Label = QStringLiteral("moved");
         },
         1},
        {"a point removed",
         [](TScene& s) {
             // Marks are indexed like List, from 1, as in the random edits, so slot 0 is unused
             // and this removes the first listed point.
             s.Points.RemoveMarked({false, true, false, false});
         },
         1},
        {"labels attached", [](TScene& s) { s.Options.LabelMode = 2; }, 2},
        {"gamut only",
         [](TScene& s) {
             s.Options.FullColor = false;
             s.Options.GamutOnly = true;
         },
         3},
        {"another size", [](TScene& s) { s = SceneAtSize(s, 401, 300); }, 4},
        {"another standard", [](TScene& s) { SelectStandard(s, TStandardId::Rec2020); }, 5},
        {"nothing changed", [](TScene&) {}, 5},
        {"another table",
         [](TScene& s) {
             std::vector<TCmfValues> values = Cie1931Values();
             values[200].XBar *= 1.5;
             // Scaling one record gives a new observer, so the diagram is redrawn.
             s.Observer = MakeObserver(values);
         },
         6},
        {"the 1931 table again, from its file once more", [](TScene& s) { s.Observer = LoadCmfFrom(Cie1931Path); }, 7},
    };
    // Loading the 1931 table from its file after the altered one moves the count from 6 to 7.
    for (const TStep& step : steps) {
        step.Change(scene);
        ExpectSameAsFresh(cache, scene, step.What);
        EXPECT_EQ(cache.DiagramsDrawn(), step.Diagrams) << step.What;
    }

    // A diagram that cannot be drawn raises and is not kept.
    std::vector<TCmfValues> values = Cie1931Values();
    // A zeroed record makes the drawing fail.
    values[100] = {};
    scene.Observer = MakeObserver(values);
    EXPECT_THROW(cache.Plot(scene), EInvalidOp);
    scene.Observer = Cie1931();
    // Matching a fresh plot here shows that the failed diagram was not kept.
    ExpectSameAsFresh(cache, scene, "after the failure");
    // No observer at all is said in words.
    scene.Observer = nullptr;
    // The exact message is checked, so the catch must see ELumicorError and not some other
    // exception.
    try {
        cache.Plot(scene);
        ADD_FAILURE() << "no error";
    } catch (const ELumicorError& e) {
        EXPECT_EQ(e.Message,
                  QStringLiteral("No colour-matching table is loaded (cmf1931.dat): the diagram cannot be drawn"));
    }
}

TEST(PlotCache, ShownPlotIsThePlainOneAtEveryRatio)
{
    TScene scene = DefaultScene(300, 250);
    scene.Observer = Cie1931();
    scene.Points.Append(Point(0.45f, 0.41f, "Lamp", RGBColor(255, 255, 0)));
    TPlotCache cache;
    // 1.5 appears twice, and the repeat reuses the kept diagram, so three ratios give three
    // diagrams.
    for (const qreal ratio : {1.0, 1.5, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage cached = RenderShownPlot(scene, ratio, cache);
        const QImage plain = RenderShownPlot(scene, ratio);
        EXPECT_EQ(cached, plain);
        EXPECT_EQ(cached.devicePixelRatio(), plain.devicePixelRatio());
    }
    EXPECT_EQ(cache.DiagramsDrawn(), 3);
}

namespace {

// Points of every shape, size and label mode, moved, relabelled, added and
// removed at random, some at the plot's edges and beyond; the label mode
// changes every 20 steps.
void RandomPointEdits(unsigned seed, int width, int height, int steps)
{
    std::mt19937 rng(seed);
    // Coordinates run from -0.1 to 1.1, so some points land on the plot's edges or beyond them.
    const auto coordinate = [&] { return float(std::uniform_real_distribution<double>(-0.1, 1.1)(rng)); };
    const char* labels[] = {"", "A", "Lamp 2", "gjpqy WWW", "a much longer label that runs on"};
    TScene scene = DefaultScene(width, height);
    scene.Observer = Cie1931();
    TPlotCache cache;
    for (int step = 0; step < steps; ++step) {
        const int what = int(rng() % 6);
        if (what == 0 && !scene.Points.Full()) {
            scene.Points.Append(TCieData{coordinate(), coordinate(), QString::fromLatin1(labels[rng() % 5]),
                                         std::uint8_t(1 + rng() % 6), TColor(rng() & 0xFFFFFF),
                                         std::uint8_t(1 + rng() % 8), rng() % 2 == 0});
        } else if (what == 1 && scene.Points.Count > 0) {
            // Count + 1 entries, because slot 0 is unused.
            std::vector<bool> marks(std::size_t(scene.Points.Count) + 1, false);
            marks[1 + rng() % std::size_t(scene.Points.Count)] = true;
            scene.Points.RemoveMarked(marks);
        } else if (scene.Points.Count > 0) {
            TCieData& p = scene.Points.List[1 + int(rng() % std::size_t(scene.Points.Count))];
            p.X = coordinate();
            p.Y = coordinate();
            p.Label = QString::fromLatin1(labels[rng() % 5]);
            p.Shape = std::uint8_t(1 + rng() % 6);
            p.Size = std::uint8_t(1 + rng() % 8);
        }
        // The label mode cycles 0, 1, 2, and each change forces a redraw.
        if (step % 20 == 19)
            scene.Options.LabelMode = std::uint8_t((scene.Options.LabelMode + 1) % 3);
        ExpectSameAsFresh(cache, scene, "step " + std::to_string(step));
        // Stopping at the first failure keeps one mismatch from being reported again at every
        // later step.
        if (::testing::Test::HasFailure())
            return;
    }
    // With 60 steps the mode changes at steps 19, 39 and 59, giving 1 + 3 = 4 diagrams. With 20
    // steps it changes once, giving 2.
    EXPECT_EQ(cache.DiagramsDrawn(), 1 + steps / 20); // the first, and one for each label mode
}

} // namespace

// Where the last points were, the diagram comes back exactly.
TEST(PlotCache, RandomPointEditsLeaveNothingBehind)
{
    // Two seeds at two sizes, the larger with fewer steps.
    RandomPointEdits(5, 500, 420, 60);
    RandomPointEdits(6, 1300, 900, 20);
}
