#pragma once
// The point list: up to ten chromaticity points in order of addition.

#include "base/Color.h"
#include "plot/Surface.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

constexpr int MaxCiePoints = 10;

struct TCieData {
    float X = 0.0f;
    float Y = 0.0f;
    QString Label;
    std::uint8_t Shape = 1; // 1 Circle, 2 Square, 3 Triangle, 4 Plus, 5 Cross, 6 Star
    TColor Color = 0;
    std::uint8_t Size = 1; // 1..8
    bool Filled = false;
    bool operator==(const TCieData&) const = default;
};

// Positions 1..MaxCiePoints; any other position raises ELumicorError.
class TCieList {
public:
    TCieData& operator[](int position);
    const TCieData& operator[](int position) const;
    bool operator==(const TCieList&) const = default;

private:
    std::array<TCieData, MaxCiePoints> Items_{};
};

// The points of a plot: the first Count positions of List are in use.
struct TCiePoints {
    TCieList List;
    int Count = 0;

    bool Full() const { return Count >= MaxCiePoints; }
    // Raises ELumicorError when the list already holds MaxCiePoints points.
    void Append(const TCieData& point);
    // marks[i] tells whether point i (1..Count) goes; marks[0] is not read.
    void RemoveMarked(const std::vector<bool>& marks);
    bool operator==(const TCiePoints&) const = default;
};

struct TScene;

// The start values of the next point to add (0.31, 0.68, "Sample", circle, red, 2, filled).
TCieData StartCie();
