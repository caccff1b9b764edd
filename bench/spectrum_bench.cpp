#include "cie/CIERoutines.h"
#include "spectrum/SpecToCIE.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Reading, crunching and calculating a spectrometer file of 100,000 rows
// (300 to 900 nm, a header and CR LF line ends), as the dialog does it.
void BM_SpectrumFile100k(benchmark::State& state)
{
    LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));

    constexpr int rows = 100'000;
    std::string text = "Wavelength (nm),Counts\r\n";
    char line[64];
    for (int i = 0; i < rows; ++i) {
        const double w = 300.0 + 600.0 * i / (rows - 1);
        std::snprintf(line, sizeof line, "%.4f,%.6g\r\n", w, 1000.0 * std::exp(-std::pow((w - 560.0) / 80.0, 2)) + 0.5);
        text += line;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spectrum.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        state.SkipWithError("cannot write the spectrum file");
        return;
    }
    f.close();

    for (auto _ : state)
        benchmark::DoNotOptimize(SpectrumFileXY(path));
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * qint64(text.size()));
    ClearCmf();
}
BENCHMARK(BM_SpectrumFile100k)->Unit(benchmark::kMillisecond);

} // namespace
