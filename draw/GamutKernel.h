#pragma once
// The vector loop of the gamut fill, written once with Highway and compiled
// for every instruction set it knows (SSE4, AVX2, AVX-512; NEON and SVE on
// other machines); the processor's best is chosen when the program runs.

#include <cstdint>
#include <vector>

// What the loop reads of one row: in the xy plane the terms of each column
// and of the row; in the u'v' plane (U9 set) 9u' and 6u' of each column and
// 16v', 4v' of the row, from which each pixel's x and y are worked out as the
// plane does it: r = 1 / (6u' - 16v' + 12), x = 9u' r, y = 4v' r, each
// rounded to a float. The loop is given only runs where 6u' - 16v' + 12 > 0.
struct TFillRow {
    const double* OneMinusX = nullptr; // 1 - x of each column
    const double* XR1 = nullptr; // x * R1
    const double* XG2 = nullptr;
    const double* XB1 = nullptr;
    double Y = 0.0, YR2 = 0.0, YG1 = 0.0, YB2 = 0.0;
    const double* U9 = nullptr;
    const double* U6 = nullptr;
    double V16 = 0.0, V4 = 0.0;
    double R1 = 0.0, R2 = 0.0, R3 = 0.0;
    double G1 = 0.0, G2 = 0.0, G3 = 0.0;
    double B1 = 0.0, B2 = 0.0, B3 = 0.0;
    double InvD = 0.0; // 1 / D
};

// Pixels that one step of the loop paints; 0 while the tests turn vectors off.
int GamutFillLanes();

// Colours columns first..last, at least GamutFillLanes() of them, by the
// plain formulas; with gamutOnly a colour outside the gamut leaves its pixel
// as it is. A column whose colour the loop cannot vouch for, bit for bit, is
// left as it is and appended to doubtful (perhaps twice), for the exact
// formula to paint.
void PaintRunVector(const TFillRow& row, std::uint8_t* line, int first, int last, bool gamutOnly,
                    std::vector<int>& doubtful);
