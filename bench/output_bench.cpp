// Each export type at the largest export size: render and write together, and
// the writer alone on a rendered bitmap.

#include "cie/CIERoutines.h"
#include "output/Export.h"
#include "output/ImageFile.h"
#include "scene/Render.h"
#include "scene/Scene.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int Side = MaxExportSide;

// By TImageFormat: the raster types, then the vector ones.
const char* const Names[] = {"bmp", "jpg", "wmf", "emf", "png", "svg", "pdf"};

TScene DefaultPlot()
{
    LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    return DefaultScene(Side, Side);
}

void BM_RenderSceneToFile(benchmark::State& state)
{
    const auto format = TImageFormat(state.range(0));
    const TScene scene = DefaultPlot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.") + QLatin1String(Names[state.range(0)]));
    for (auto _ : state)
        RenderSceneToFile(scene, Side, Side, format, path);
    state.SetLabel(Names[state.range(0)]);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_RenderSceneToFile)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The vector types with a fill: the fill's lossless image is most of the work.
void BM_VectorExportFullColour(benchmark::State& state)
{
    const auto format = TImageFormat(state.range(0));
    TScene scene = DefaultPlot();
    scene.Options.FullColor = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.") + QLatin1String(Names[state.range(0)]));
    for (auto _ : state)
        RenderSceneToFile(scene, Side, Side, format, path);
    state.SetLabel(Names[state.range(0)]);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_VectorExportFullColour)
    ->Arg(int(TImageFormat::Svg))
    ->Arg(int(TImageFormat::Pdf))
    ->Unit(benchmark::kMillisecond);

void BM_WriteImageFile(benchmark::State& state)
{
    const auto format = TImageFormat(state.range(0));
    TBitmap bitmap;
    CreateBitmapPlot(DefaultPlot(), bitmap);
    const QImage& picture = bitmap.Image();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.") + QLatin1String(Names[state.range(0)]));
    for (auto _ : state)
        WriteImageFile(picture, format, path);
    state.SetLabel(Names[state.range(0)]);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Side * Side * 3);
}
BENCHMARK(BM_WriteImageFile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
