#pragma once
// Whether a chromaticity lies within the spectral locus: the curve of the
// single wavelengths of an observer's range, closed by the purple line.

#include <span>
#include <vector>

class TObserver;

struct TChromaticity {
    double X = 0.0;
    double Y = 0.0;
};

// The locus as the observer gives it, its records in order; a wavelength whose
// record sums to zero has no chromaticity and is left out.
std::vector<TChromaticity> SpectralLocus(const TObserver& observer);

// True when p lies inside the closed polygon (even-odd rule) or within
// tolerance of one of its edges.
bool InsidePolygon(std::span<const TChromaticity> polygon, TChromaticity p, double tolerance);

// The convex hull of the points, counter-clockwise.
std::vector<TChromaticity> ConvexHull(std::vector<TChromaticity> points);

// Inside the locus, or on it up to the rounding of 32-bit chromaticities: the
// chromaticity that some spectrum of non-negative intensities can have.
bool InsideSpectralLocus(const TObserver& observer, float x, float y);
