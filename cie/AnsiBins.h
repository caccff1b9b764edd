#pragma once
// The ANSI C78.377 chromaticity quadrangles of solid-state lighting, computed
// from the CIE 1931 2° observer: each nominal CCT's bin is its target CCT
// ± a tolerance by its target Duv ± 0.006, the corners found on the
// isotemperature lines of the two bounding temperatures.

#include "cie/Colorimetry.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

struct TAnsiBin {
    int Nominal = 0; // K
    double TargetKelvin = 0.0;
    double ToleranceKelvin = 0.0;
};

// The eight bins, 2700 to 6500 K, in rising order.
std::span<const TAnsiBin> AnsiBins();

// Half the height of every quadrangle, in Duv.
constexpr double AnsiDuvTolerance = 0.006;

// The target Duv at a target CCT, 57700 / T^2 - 44.6 / T + 0.0085
// (ANSI C78.377-2017), rounded to 3 decimals as the standard tabulates it.
double AnsiTargetDuv(double kelvin);

struct TAnsiQuadrangle {
    int Nominal = 0;
    TChromaticity Centre; // at the target CCT and Duv
    // (T - tol, Duv - 0.006), (T - tol, Duv + 0.006), (T + tol, Duv + 0.006),
    // (T + tol, Duv - 0.006): round the edge, the isotemperature edges first
    // and third.
    std::array<TChromaticity, 4> Corners;
};

// The quadrangles of the 1931 observer's samples; empty for an empty table.
std::vector<TAnsiQuadrangle> AnsiQuadrangles(const TCmfSamples& cie1931);

// The nominal CCT of the quadrangle that holds a 1931 chromaticity (its edge
// included); the lower one where two overlap (4500/5000 and 5000/5700 by
// 1 K). None outside them all.
std::optional<int> AnsiBinOf(std::span<const TAnsiQuadrangle> quadrangles, TChromaticity xy);
