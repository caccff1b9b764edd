// A plot document of ten points written and read back, as Save and Open do
// it (the file included), and the comparison that marks unsaved changes after
// every command.

#include "document/PlotDocument.h"
#include "scene/CiePoints.h"
#include "scene/Scene.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

TScene FullPlot()
{
    TScene s = DefaultScene(0, 0);
    for (int i = 0; i < MaxCiePoints; ++i) {
        TCieData p = StartCie();
        p.X = 0.1f + 0.05f * float(i);
        p.Y = 0.2f + 0.04f * float(i);
        p.Label = QStringLiteral("Lamp %1").arg(i);
        s.Points.Append(p);
    }
    return s;
}

void BM_DocumentSaveAndOpen(benchmark::State& state)
{
    const TScene scene = FullPlot();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plot.lumicor"));
    for (auto _ : state) {
        WriteDocumentFile(path, scene, 800, 600);
        benchmark::DoNotOptimize(ReadDocumentFile(path));
    }
}
BENCHMARK(BM_DocumentSaveAndOpen)->Unit(benchmark::kMicrosecond);

void BM_UnsavedChangesCheck(benchmark::State& state)
{
    const TScene scene = FullPlot();
    const QJsonObject saved = DocumentObject(scene, 800, 600);
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentObject(scene, 800, 600) != saved);
}
BENCHMARK(BM_UnsavedChangesCheck)->Unit(benchmark::kMicrosecond);

} // namespace
