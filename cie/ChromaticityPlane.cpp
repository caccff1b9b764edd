#include "cie/ChromaticityPlane.h"

#include <cmath>

namespace {

// Where ToWorld puts a chromaticity that has no point in the plane.
constexpr TPlanePoint Nowhere{-1e30, -1e30};

// CIE 15:2018, 8.1: u' = 4x / (-2x + 12y + 3), v' = 9y / (-2x + 12y + 3).
// The denominator is zero on a line far below the diagram (y = x/6 - 1/4);
// on and beyond it no point of the u'v' plane corresponds.
std::optional<TPlanePoint> UvPrime(TChromaticity c)
{
    const double d = -2.0 * c.X + 12.0 * c.Y + 3.0;
    const double u = 4.0 * c.X / d, v = 9.0 * c.Y / d;
    if (!(d > 0.0) || !std::isfinite(u) || !std::isfinite(v))
        return std::nullopt;
    return TPlanePoint{u, v};
}

// x = 9u' / (6u' - 16v' + 12), y = 4v' / (6u' - 16v' + 12), by one
// reciprocal: the gamut fill works out every pixel so, a division fewer.
std::optional<TChromaticity> FromUvPrime(TPlanePoint w)
{
    const double d = 6.0 * w.X - 16.0 * w.Y + 12.0;
    if (!(d > 0.0))
        return std::nullopt;
    const double r = 1.0 / d;
    const double x = 9.0 * w.X * r, y = 4.0 * w.Y * r;
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return TChromaticity{x, y};
}

} // namespace

TPlanePoint TChromaticityPlane::ToWorld(TChromaticity c) const
{
    switch (Kind) {
    case TPlaneKind::Cie1931xy: return {c.X, c.Y};
    case TPlaneKind::Cie1976uv: return UvPrime(c).value_or(Nowhere);
    }
    return {c.X, c.Y};
}

std::optional<TPlanePoint> TChromaticityPlane::WorldOf(TChromaticity c) const
{
    switch (Kind) {
    case TPlaneKind::Cie1931xy: return TPlanePoint{c.X, c.Y};
    case TPlaneKind::Cie1976uv: return UvPrime(c);
    }
    return std::nullopt;
}

std::optional<TChromaticity> TChromaticityPlane::ToChromaticity(TPlanePoint world) const
{
    switch (Kind) {
    case TPlaneKind::Cie1931xy: return TChromaticity{world.X, world.Y};
    case TPlaneKind::Cie1976uv: return FromUvPrime(world);
    }
    return std::nullopt;
}

bool TChromaticityPlane::Separable() const
{
    return Kind == TPlaneKind::Cie1931xy;
}
