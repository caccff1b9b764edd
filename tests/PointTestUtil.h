#pragma once
// Points for tests that build scenes.

#include "scene/CiePoints.h"

#include <QString>

#include <cstdint>

// A point in the start style with this place, label, symbol and colour.
inline TCieData MakePoint(float x, float y, const QString& label, int shape, TColor color)
{
    TCieData p = StartCie();
    p.X = x;
    p.Y = y;
    p.Label = label;
    p.Shape = std::uint8_t(shape);
    p.Color = color;
    return p;
}

// The same with this size and fill.
inline TCieData MakePoint(float x, float y, const QString& label, int shape, TColor color, int size, bool filled)
{
    TCieData p = MakePoint(x, y, label, shape, color);
    p.Size = std::uint8_t(size);
    p.Filled = filled;
    return p;
}
