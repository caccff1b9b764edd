// Each export type at the largest export size: render and write together, and
// the writer alone on a rendered bitmap.

#include "cie/CIERoutines.h"
#include "draw/Render.h"
#include "output/Export.h"
#include "output/ImageFile.h"
#include "scene/Scene.h"
#include "tests/ObserverTestUtil.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int Side = MaxExportSide;

// By TImageFormat: the raster types, then the vector ones.
const char* const Names[] = {"bmp", "jpg", "wmf", "emf", "png", "svg", "pdf"};

TScene DefaultPlot()
{
    TScene scene = DefaultScene(Side, Side);
    scene.Observer = Cie1931();
    return scene;
}

// The default plot, with or without the full-colour fill, rendered to a file
// of the format that the first argument names, again and again.
void RenderToFiles(benchmark::State& state, bool fullColour)
{
    const auto format = TImageFormat(state.range(0));
    TScene scene = DefaultPlot();
    scene.Options.FullColor = fullColour;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.") + QLatin1String(Names[state.range(0)]));
    for (auto _ : state)
        RenderSceneToFile(scene, Side, Side, format, path);
    state.SetLabel(Names[state.range(0)]);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

void BM_RenderSceneToFile(benchmark::State& state)
{
    RenderToFiles(state, false);
}
BENCHMARK(BM_RenderSceneToFile)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The vector types with a fill: the fill's lossless image is most of the work.
void BM_VectorExportFullColour(benchmark::State& state)
{
    RenderToFiles(state, true);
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

// The full-colour plot at the largest export size as PNG: encoded in memory
// alone (argument 0), and written to a file in the temporary folder, which
// TMPDIR chooses (argument 1: set TMPDIR=/dev/shm to leave the disk out).
void BM_PngFullColour2200(benchmark::State& state)
{
    TScene scene = DefaultPlot();
    scene.Options.FullColor = true;
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    const QImage& picture = bitmap.Image();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.png"));
    qint64 size = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            WritePng(picture, buffer);
            size = buffer.size();
        } else {
            WriteImageFile(picture, TImageFormat::Png, path);
        }
    }
    if (state.range(0) == 1)
        size = QFileInfo(path).size();
    state.SetLabel(state.range(0) == 0 ? "in memory" : "to a file");
    state.counters["file_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_PngFullColour2200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
