// Each export type at the largest export size: render and write together, and
// the writer alone on a rendered bitmap.

#include "app/DrawingState.h"
#include "app/Render.h"
#include "app/RenderTestUtil.h"
#include "output/Export.h"
#include "output/ImageFile.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int Side = MaxExportSide;

const char* const Names[] = {"bmp", "jpg", "wmf", "emf", "png"};

void UsePlot()
{
    UseStartState(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
}

void BM_RenderPlotToFile(benchmark::State& state)
{
    const auto format = TImageFormat(state.range(0));
    UsePlot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.") + QLatin1String(Names[state.range(0)]));
    for (auto _ : state)
        RenderPlotToFile(path, format, Side, Side);
    state.SetLabel(Names[state.range(0)]);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_RenderPlotToFile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_WriteImageFile(benchmark::State& state)
{
    const auto format = TImageFormat(state.range(0));
    UsePlot();
    TBitmap bitmap;
    {
        const TPlotSizeScope size(Side, Side);
        CreateBitmapPlot(bitmap);
    }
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
