// The whole plot off-screen, its colour fill alone, and one memset over the
// same bytes as the floor that the fill is measured against.

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "draw/Diagram.h"
#include "draw/GamutFill.h"
#include "draw/Render.h"
#include "scene/DiagramView.h"
#include "scene/Scene.h"
#include "tests/GamutTestUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

enum FillMode { Outline = 0, FullColor = 1, GamutOnly = 2 };

TScene SceneOfMode(int mode, int side, TStandardId standard)
{
    TScene scene = DefaultScene(side, side);
    scene.Observer = Cie1931();
    SelectStandard(scene, standard);
    scene.Options.FullColor = mode == FullColor;
    scene.Options.GamutOnly = mode == GamutOnly;
    return scene;
}

QString StandardLabel(TStandardId standard)
{
    return QString::fromLatin1(NamedStandard(standard)->Name);
}

void BM_MemsetBitmapBytes(benchmark::State& state)
{
    const int side = int(state.range(0));
    std::vector<unsigned char> bytes(std::size_t(side) * side * 3, 1);
    int value = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), value, bytes.size());
        value ^= 1;
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_MemsetBitmapBytes)->Arg(2200)->Unit(benchmark::kMillisecond);

// The default full-colour plot at the largest export size, against the floor
// of writing its bytes at all: the counter memsets is the render's time over
// the fastest memset of the bitmap's bytes, each iteration timing one of each,
// so that both see the same machine.
void BM_FullColourPlot2200(benchmark::State& state)
{
    const TScene scene = SceneOfMode(FullColor, 2200, TStandardId::NTSC);
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    double fastestMemset = 1e9;
    double rendering = 0.0;
    int value = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memset(bitmap.ScanLine(0), value ^= 1, std::size_t(bitmap.BytesPerLine()) * std::size_t(bitmap.Height()));
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();
        CreateBitmapPlot(scene, bitmap);
        benchmark::DoNotOptimize(bitmap.ConstScanLine(0));
        const auto t2 = std::chrono::steady_clock::now();
        fastestMemset = std::min(fastestMemset, std::chrono::duration<double>(t1 - t0).count());
        const double render = std::chrono::duration<double>(t2 - t1).count();
        rendering += render;
        state.SetIterationTime(render);
    }
    state.counters["memsets"] = rendering / double(state.iterations()) / fastestMemset;
    state.counters["memset_ms"] = fastestMemset * 1e3;
}
BENCHMARK(BM_FullColourPlot2200)->UseManualTime()->Unit(benchmark::kMillisecond);

// A point edit on the shown plot at the largest size: five points, one of them
// moved each time; memsets as above, over a bitmap of the same size.
void BM_PointRedraw2200(benchmark::State& state)
{
    TScene scene = SceneOfMode(FullColor, 2200, TStandardId::NTSC);
    const float xs[] = {0.3127f, 0.64f, 0.3f, 0.15f, 0.45f};
    const float ys[] = {0.329f, 0.33f, 0.6f, 0.06f, 0.41f};
    for (int i = 0; i < 5; ++i)
        scene.Points.Append(TCieData{xs[i], ys[i], QStringLiteral("P%1").arg(i + 1), 1, clWhite, 3, true});
    TPlotCache cache;
    TBitmap bitmap(2200, 2200);
    double fastestMemset = 1e9;
    double drawing = 0.0;
    int value = 0;
    for (auto _ : state) {
        scene.Points.List[3].X = scene.Points.List[3].X == 0.3f ? 0.35f : 0.3f;
        const auto t0 = std::chrono::steady_clock::now();
        std::memset(bitmap.ScanLine(0), value ^= 1, std::size_t(bitmap.BytesPerLine()) * std::size_t(bitmap.Height()));
        benchmark::ClobberMemory();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(cache.Plot(scene).constBits());
        const auto t2 = std::chrono::steady_clock::now();
        fastestMemset = std::min(fastestMemset, std::chrono::duration<double>(t1 - t0).count());
        const double redraw = std::chrono::duration<double>(t2 - t1).count();
        drawing += redraw;
        state.SetIterationTime(redraw);
    }
    if (cache.DiagramsDrawn() != 1)
        state.SkipWithError("the diagram was drawn again");
    state.counters["memsets"] = drawing / double(state.iterations()) / fastestMemset;
    state.counters["memset_ms"] = fastestMemset * 1e3;
}
BENCHMARK(BM_PointRedraw2200)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: side, fill mode, standard.
void BM_CreateBitmapPlot(benchmark::State& state)
{
    const int side = int(state.range(0));
    const TStandardId standard = TStandardId(state.range(2));
    const TScene scene = SceneOfMode(int(state.range(1)), side, standard);
    TBitmap bitmap;
    for (auto _ : state) {
        CreateBitmapPlot(scene, bitmap);
        benchmark::DoNotOptimize(bitmap.Image().constBits());
    }
    const char* mode = state.range(1) == FullColor ? "full colour"
        : state.range(1) == GamutOnly              ? "gamut only"
                                                   : "outline";
    state.SetLabel((QString::fromLatin1(mode) + QStringLiteral(", ") + StandardLabel(standard)).toStdString());
}
BENCHMARK(BM_CreateBitmapPlot)
    ->ArgsProduct({{399, 400, 2200}, {Outline, FullColor, GamutOnly}, {int(TStandardId::NTSC)}})
    ->ArgsProduct({{400, 2200}, {FullColor}, {int(TStandardId::Rec2020)}})
    ->Unit(benchmark::kMillisecond);

// The fill alone on a diagram outline, restored before each pass; argument the
// standard. Items are the pixels painted, so that the two planes' fills,
// whose diagrams cover different areas, compare per pixel.
template <void (*Fill)(const TScene&, TBitmap&)>
void GamutFillAt2200(benchmark::State& state, TPlaneKind plane = TPlaneKind::Cie1931xy)
{
    const TStandardId standard = TStandardId(state.range(0));
    TScene scene = SceneOfMode(FullColor, 2200, standard);
    SelectDiagram(scene, plane);
    state.SetLabel((StandardLabel(standard) + (plane == TPlaneKind::Cie1976uv ? QStringLiteral(", u'v'") : QString()))
                       .toStdString());
    TBitmap outline(2200, 2200);
    DrawBlankOutline(scene, outline);
    const TColor back = scene.Drawing.PlotBackColor;
    TBitmap bitmap;
    for (auto _ : state) {
        state.PauseTiming();
        CopyPixels(outline, bitmap);
        state.ResumeTiming();
        Fill(scene, bitmap);
        benchmark::DoNotOptimize(bitmap.ConstScanLine(0));
    }
    std::int64_t painted = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            painted += PixelAt(bitmap, x, y) != back;
    state.SetItemsProcessed(std::int64_t(state.iterations()) * painted);
}

// Second argument: the widest vectors allowed, in doubles (8 AVX-512, 4 AVX2, 2 SSE4, 1 none).
void BM_DrawGamut(benchmark::State& state)
{
    LimitGamutFillLanes(int(state.range(1)));
    GamutFillAt2200<DrawGamut>(state);
    LimitGamutFillLanes(8);
}
BENCHMARK(BM_DrawGamut)
    ->ArgsProduct({{int(TStandardId::NTSC), int(TStandardId::Rec2020)}, {8}})
    ->ArgsProduct({{int(TStandardId::NTSC)}, {4, 2, 1}})
    ->Unit(benchmark::kMillisecond);

// The same fill in the CIE 1976 u'v' plane, where each pixel's x and y take
// a reciprocal and two products more.
void BM_DrawGamutUv(benchmark::State& state)
{
    LimitGamutFillLanes(int(state.range(1)));
    GamutFillAt2200<DrawGamut>(state, TPlaneKind::Cie1976uv);
    LimitGamutFillLanes(8);
}
BENCHMARK(BM_DrawGamutUv)
    ->ArgsProduct({{int(TStandardId::NTSC), int(TStandardId::Rec2020)}, {8}})
    ->ArgsProduct({{int(TStandardId::NTSC)}, {4, 2, 1}})
    ->Unit(benchmark::kMillisecond);

// The plain per-pixel formulas, for comparison.
void BM_DrawGamutPlainFormulas(benchmark::State& state)
{
    GamutFillAt2200<ReferenceDrawGamut>(state);
}
BENCHMARK(BM_DrawGamutPlainFormulas)
    ->Arg(int(TStandardId::NTSC))
    ->Arg(int(TStandardId::Rec2020))
    ->Unit(benchmark::kMillisecond);

} // namespace
