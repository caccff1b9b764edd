/*
 * Both rules grow the image by the smaller surplus over startArea: for 1000 x 600 against 426 x
 * 488, the side is 400 + min(574, 112) = 512.
 */
#include "plot/SizeRule.h"

#include <algorithm>

int PlotImageSide(QSize area, QSize startArea)
{
    if (area.height() <= startArea.height())
        return StartPlotSide;
    return StartPlotSide + std::min(area.width() - startArea.width(), area.height() - startArea.height());
}

QSize LargestPlotArea(int maxHeight, QSize startArea)
{
    const int height = std::max(maxHeight, startArea.height());
    return {height - startArea.height() + startArea.width(), height};
}
