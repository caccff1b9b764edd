#pragma once
// Where the printed plot goes on the page, in printer device pixels.

#include <QRect>

struct TPrintLayout {
    int Side = 0; // the printable width in portrait, the printable height in landscape
    int S = 0; // the plot's side: Side - Side div 10
    int M = 0; // the margin left and above it: S div 20
    QRect Target() const { return QRect(M, M, S, S); }
};

constexpr TPrintLayout PrintLayout(int printableWidth, int printableHeight, bool landscape)
{
    TPrintLayout l;
    l.Side = landscape ? printableHeight : printableWidth;
    l.S = l.Side - l.Side / 10;
    l.M = l.S / 20;
    return l;
}
