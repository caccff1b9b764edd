#pragma once
// How big the plot image is for a given window. The rule works on the area
// that the window gives the image (below the menu, above the status bar), so
// the window manager's frame and the bars' own heights drop out.

#include <QSize>

constexpr int StartPlotSide = 400;

// The image side for an area of the given size, where startArea is the area
// that holds the 400 x 400 image: 400 while the area is no higher than at the
// start, else 400 plus the smaller of the two surpluses over startArea.
int PlotImageSide(QSize area, QSize startArea);

// The largest area worth having when the area may be at most maxHeight high:
// that height, and the width that makes both surpluses equal, so the image
// reaches both limits at once. Never smaller than startArea.
QSize LargestPlotArea(int maxHeight, QSize startArea);
