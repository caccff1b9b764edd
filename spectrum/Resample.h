#pragma once
// A spectrum sampled coarser than 1 nm brought onto the whole nanometres
// between its first and last rows before it is weighted, as CIE 15:2018
// (7.2.1.1) and CIE 167:2005 recommend: the colour-matching functions are
// smooth at 1 nm but not at 10 or 20 nm, so summing coarse rows against them
// errs by far more than interpolating the spectrum does.

#include <span>
#include <vector>

enum class TResampleRule {
    Sprague, // equal steps, at least 6 rows: CIE 167:2005
    Spline, // uneven steps, at least 6 rows: natural cubic spline
    Linear, // 2 to 5 rows
};

// Steps count as equal when every row lies within 1e-4 of a step of first +
// i * step: rounding of the file's text or of a float, not a different grid.
bool EqualSteps(std::span<const double> wavelengths);

// wavelengths ascending and distinct, at least two of them.
TResampleRule ResampleRuleFor(std::span<const double> wavelengths);

// Values at First, First + 1 ... nm: every whole nanometre from the first row
// to the last, never beyond them, nor beyond from ... to.
struct TNanometreSamples {
    int First = 0;
    std::vector<double> Values;
};

// wavelengths ascending and distinct, at least two, as many as values.
TNanometreSamples ResampleTo1Nm(std::span<const double> wavelengths, std::span<const double> values, int from,
                                int to);
