#include "cie/CIERoutines.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "spectrum/SpectrumChromaticity.h"
#include "tests/ObserverTestUtil.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The benchmark's process has the user's locale, so not printf: '.' always.
std::string Number(double v, std::chars_format format, int precision)
{
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, format, precision).ptr);
}

// Reading, crunching and calculating a spectrometer file of 100,000 rows
// (300 to 900 nm, a header and CR LF line ends), as the dialog does it.
void BM_SpectrumFile100k(benchmark::State& state)
{

    constexpr int rows = 100'000;
    std::string text = "Wavelength (nm),Counts\r\n";
    for (int i = 0; i < rows; ++i) {
        const double w = 300.0 + 600.0 * i / (rows - 1);
        text += Number(w, std::chars_format::fixed, 4) + ','
            + Number(1000.0 * std::exp(-std::pow((w - 560.0) / 80.0, 2)) + 0.5, std::chars_format::general, 6) + "\r\n";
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
        benchmark::DoNotOptimize(SpectrumFileXY(Cie1931(), path));
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * qint64(text.size()));
}
BENCHMARK(BM_SpectrumFile100k)->Unit(benchmark::kMillisecond);

// A file written for the benchmark; false (and the state told) when it cannot be.
bool WriteBenchFile(benchmark::State& state, const QString& path, const std::string& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        state.SkipWithError("cannot write the spectrum file");
        return false;
    }
    return true;
}

double Lamp(double w)
{
    return 1000.0 * std::exp(-std::pow((w - 560.0) / 80.0, 2)) + 0.5;
}

// Every spectrum of the file read and calculated, as lumicor-cli xy does it.
void ReadAndCalculate(benchmark::State& state, const QString& path, std::size_t spectra)
{
    for (auto _ : state) {
        const TSpectrumSet set = ReadSpectrumSet(path);
        if (set.Spectra.size() != spectra) {
            state.SkipWithError("the file did not read as written");
            return;
        }
        for (std::size_t i = 0; i < set.Spectra.size(); ++i)
            benchmark::DoNotOptimize(SpectrumXY(Cie1931(), set, i));
    }
}

// A spectrometer's text export: a header block, the start marker and 2048
// pixels at a pitch that grows from 0.29 to 0.38 nm.
void BM_SpectrometerText2048(benchmark::State& state)
{
    std::string text = "Data from lamp_03.txt Node\r\nIntegration Time (sec): 1.000000E-1\r\n"
                       "Number of Pixels in Spectrum: 2048\r\n>>>>>Begin Spectral Data<<<<<\r\n";
    double w = 178.0;
    for (int i = 0; i < 2048; ++i) {
        text += Number(w, std::chars_format::fixed, 3) + '\t' + Number(Lamp(w), std::chars_format::fixed, 2) + "\r\n";
        w += 0.29 + 0.09 * i / 2047.0;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lamp.txt"));
    if (WriteBenchFile(state, path, text))
        ReadAndCalculate(state, path, 1);
    state.SetItemsProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_SpectrometerText2048)->Unit(benchmark::kMicrosecond);

// A CGATS file of 100 sets of 36 bands (380 to 730 nm) beside sample names
// and XYZ, each set one spectrum.
void BM_Cgats100Sets(benchmark::State& state)
{
    std::string text = "CTI3\nSPECTRAL_BANDS \"36\"\nSPECTRAL_START_NM \"380.0\"\nSPECTRAL_END_NM \"730.0\"\n"
                       "SPECTRAL_NORM \"1.0\"\nNUMBER_OF_FIELDS 40\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X XYZ_Y XYZ_Z";
    for (int b = 380; b <= 730; b += 10)
        text += " SPEC_" + std::to_string(b);
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 100\nBEGIN_DATA\n";
    for (int s = 1; s <= 100; ++s) {
        text += "P" + std::to_string(s) + " 41.2 35.8 30.1";
        for (int b = 380; b <= 730; b += 10) {
            text += ' ' + Number(Lamp(b + s) / 1000.0, std::chars_format::fixed, 5);
        }
        text += '\n';
    }
    text += "END_DATA\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("patches.ti3"));
    if (WriteBenchFile(state, path, text))
        ReadAndCalculate(state, path, 100);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Cgats100Sets)->Unit(benchmark::kMicrosecond);

} // namespace
