#pragma once
// The chromaticity plane a diagram is drawn in: where a chromaticity (x, y)
// lies in the plot's world coordinates, and back. Every plane is a projective
// map of (x, y), so straight lines stay straight: the purple line, the gamut
// triangle and the isotemperature lines are lines in any of them. The
// CIE 1931 (x, y) plane, and the CIE 1976 UCS (u', v') plane:
// u' = 4x / (-2x + 12y + 3), v' = 9y / (-2x + 12y + 3) (CIE 15:2018, 8.1),
// back x = 9u' / (6u' - 16v' + 12), y = 4v' / (6u' - 16v' + 12).

#include "cie/Locus.h"

#include <cstdint>
#include <optional>

// A point in the plot's world coordinates.
struct TPlanePoint {
    double X = 0.0;
    double Y = 0.0;
};

enum class TPlaneKind : std::uint8_t { Cie1931xy, Cie1976uv };

struct TChromaticityPlane {
    TPlaneKind Kind = TPlaneKind::Cie1931xy;

    // Where the chromaticity lies on the plot. In the xy plane the
    // chromaticity itself, bit for bit. In the u'v' plane a chromaticity on or
    // beyond the line where the map's denominator is zero (far below the
    // diagram) lies at (-1e30, -1e30), off every plot.
    TPlanePoint ToWorld(TChromaticity c) const;
    // The same, but none where the plane has no point for the chromaticity.
    std::optional<TPlanePoint> WorldOf(TChromaticity c) const;
    // The chromaticity at a world point; none where no chromaticity lies.
    std::optional<TChromaticity> ToChromaticity(TPlanePoint world) const;
    // True when a world point's X depends on chromaticity x alone and its Y on
    // y alone, so that a fill may work out each column's and each row's terms
    // once.
    bool Separable() const;

    bool operator==(const TChromaticityPlane&) const = default;
};
