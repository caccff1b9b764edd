/*
 * Benchmarks CCT and Duv lookup in the Planckian table built from the CIE 1931 observer, and the
 * cost of building that table.
 */
#include "cie/CIERoutines.h"
#include "cie/Colorimetry.h"
#include "tests/ObserverTestUtil.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// CCT and Duv of 100 000 chromaticities within 0.05 of the Planckian locus,
// 1000 K to 100 000 K, with a table built once beforehand.
void BM_CctDuv100k(benchmark::State& state)
{
    const TColorimetry c = BuildColorimetry(*Cie1931());
    const TPlanckianTable& t = c.Planckian;

    constexpr int points = 100'000;
    std::mt19937_64 random(1);
    // Entries are drawn from 1 to size − 2, so the first and last entries of the table are never
    // picked.
    std::uniform_int_distribution<std::size_t> entry(1, t.Kelvin.size() - 2);
    std::uniform_real_distribution<double> offset(-0.05, 0.05);
    std::vector<TChromaticity> xy;
    xy.reserve(points);
    // Offsets whose point XyFromUv1960 cannot convert are dropped and drawn again until there are
    // exactly 100 000 points.
    while (xy.size() < std::size_t(points)) {
        const std::size_t i = entry(random);
        // The u offset is scaled by 0.2, so u moves at most ±0.01 while v moves ±0.05.
        if (const std::optional<TChromaticity> p
            = XyFromUv1960({t.U[i] + offset(random) * 0.2, t.V[i] + offset(random)}))
            xy.push_back(*p);
    }

    for (auto _ : state) {
        double sum = 0.0;
        for (const TChromaticity& p : xy) {
            const TCct cct = CctFromXy(t, p.X, p.Y);
            // A missing Kelvin or Duv adds 0. The sum, passed to DoNotOptimize, keeps every call
            // from being removed.
            sum += cct.Kelvin.value_or(0.0) + cct.Duv.value_or(0.0);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Each iteration counts as 100 000 items.
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_CctDuv100k)->Unit(benchmark::kMillisecond);

// Building the Planckian table: once per loaded colour-matching table.
void BM_BuildColorimetry(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildColorimetry(*Cie1931()));
}
BENCHMARK(BM_BuildColorimetry)->Unit(benchmark::kMillisecond);

} // namespace
