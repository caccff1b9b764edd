#pragma once
// The values that every drawing of the plot reads besides the options: the size
// being drawn, two line styles, the background, the font and the marker style.

#include "plot/Color.h"
#include "plot/MyPlot.h"
#include "plot/Surface.h"

struct TLineStyle {
    int Width = 0;
    TPenStyle Style = TPenStyle::Solid;
    TColor Color = 0;
};

extern int PlotWidth;
extern int PlotHeight;
extern TLineStyle AxisLine;
extern TLineStyle PlotLine;
extern TColor PlotBackColor;
extern TFont PlotFont;
extern TSymbolStyle PrimaryMarker;

// The start state that the main window's creation sets, in its order, less the
// status bar, the export filter and the table load: colour standard NTSC, axes
// and captions, drawing state, frame, font and marker.
void SetStartState();

// Copies CurrentOptions into the drawing state and the axis captions.
void SetPlotOptions();

// Saves PlotWidth and PlotHeight, sets them, and puts them back on every path.
class TPlotSizeScope {
public:
    TPlotSizeScope(int width, int height);
    ~TPlotSizeScope();
    TPlotSizeScope(const TPlotSizeScope&) = delete;
    TPlotSizeScope& operator=(const TPlotSizeScope&) = delete;

private:
    int SavedWidth_;
    int SavedHeight_;
};
