/*
 * Defines the shared drawing globals and sets them up. SetStartState puts the colour standard,
 * axes, frame, line styles, font and marker into their starting values, and SetPlotOptions then
 * copies CurrentOptions over the colours, font and captions. TPlotSizeScope lends PlotWidth and
 * PlotHeight a size for the life of the scope.
 */
#include "app/DrawingState.h"

#include "cie/ColorStd.h"
#include "options/plotoptions.h"

int PlotWidth = 0;
int PlotHeight = 0;
TLineStyle AxisLine;
TLineStyle PlotLine;
TColor PlotBackColor = 0;
TFont PlotFont;
TSymbolStyle PrimaryMarker;

void SetStartState()
{
    ColorStd = NTSCStd;

    XAxis.Logarithmic = false;
    XAxis.Caption = QStringLiteral("CIE X");
    YAxis.Logarithmic = false;
    YAxis.Caption = QStringLiteral("CIE Y");

    AxisLine = TLineStyle{1, TPenStyle::Solid, clRed};
    // Both line styles start as the same one-pixel solid red line.
    PlotLine = AxisLine;
    PlotBackColor = clBlack;

    FrameLeft = 15;
    FrameTop = 10;
    FrameRight = 90;
    FrameBottom = 85;
    DrawFrame = true;

    XAxis.Min = 0.0;
    XAxis.Max = 0.8;
    XAxis.Step = 0.2;
    YAxis.Min = 0.0;
    YAxis.Max = 0.9;
    YAxis.Step = 0.3;

    // The font is reset to its defaults first, so any field not set below, such as Charset, comes
    // from TFont itself.
    PlotFont = TFont{};
    PlotFont.Name = QStringLiteral("Arial");
    PlotFont.Size = 8;
    PlotFont.Bold = true;
    PlotFont.Color = clRed;

    PrimaryMarker.Kind = 1;
    PrimaryMarker.Size = 2;
}

void SetPlotOptions()
{
    // Width and style are always reset to 1 and Solid, so a width changed elsewhere does not
    // survive this call.
    AxisLine = TLineStyle{1, TPenStyle::Solid, CurrentOptions.AxisColor};
    PlotLine = TLineStyle{1, TPenStyle::Solid, CurrentOptions.PlotColor};
    PlotBackColor = CurrentOptions.BackColor;
    PlotFont = CurrentOptions.Font;
    XAxis.Caption = CurrentOptions.XCaption;
    YAxis.Caption = CurrentOptions.YCaption;
}

TPlotSizeScope::TPlotSizeScope(int width, int height)
    : SavedWidth_(PlotWidth), SavedHeight_(PlotHeight)
{
    PlotWidth = width;
    PlotHeight = height;
}

TPlotSizeScope::~TPlotSizeScope()
{
    PlotWidth = SavedWidth_;
    PlotHeight = SavedHeight_;
}
