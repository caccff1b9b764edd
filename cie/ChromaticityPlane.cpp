#include "cie/ChromaticityPlane.h"

TPlanePoint TChromaticityPlane::ToWorld(TChromaticity c) const
{
    switch (Kind) {
    case TPlaneKind::Cie1931xy: return {c.X, c.Y};
    }
    return {c.X, c.Y};
}

std::optional<TChromaticity> TChromaticityPlane::ToChromaticity(TPlanePoint world) const
{
    switch (Kind) {
    case TPlaneKind::Cie1931xy: return TChromaticity{world.X, world.Y};
    }
    return std::nullopt;
}

bool TChromaticityPlane::Separable() const
{
    return Kind == TPlaneKind::Cie1931xy;
}
