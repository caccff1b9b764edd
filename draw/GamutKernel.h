#pragma once
// The vector loop of the gamut fill, written once with Highway and compiled
// for every instruction set it knows (SSE4, AVX2, AVX-512; NEON and SVE on
// other machines); the processor's best is chosen when the program runs.

#include <cstdint>
#include <vector>

// What the loop reads of one row: the terms of each column and of the row.
struct TFillRow {
    const double* OneMinusX; // 1 - x of each column
    const double* XR1; // x * R1
    const double* XG2;
    const double* XB1;
    double Y, YR2, YG1, YB2;
    double R3, G3, B3;
    double InvD; // 1 / D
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
