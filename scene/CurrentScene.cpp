/*
 * Holds the program's single scene and gives its fields global reference names; the functions
 * without arguments forward to the overloads that take a scene, passing this one.
 */
#include "scene/CurrentScene.h"

namespace {

TScene TheScene;

} // namespace

TScene& CurrentScene()
{
    return TheScene;
}

// Bound at compile time, so they are valid before any start-up code runs.
int& PlotWidth = TheScene.Width;
int& PlotHeight = TheScene.Height;
TLineStyle& AxisLine = TheScene.Drawing.AxisLine;
TLineStyle& PlotLine = TheScene.Drawing.PlotLine;
TColor& PlotBackColor = TheScene.Drawing.PlotBackColor;
TFont& PlotFont = TheScene.Drawing.PlotFont;
TSymbolStyle& PrimaryMarker = TheScene.Drawing.PrimaryMarker;
TPlotOptions& CurrentOptions = TheScene.Options;
TColorStd& ColorStd = TheScene.Standard;
TAxis& XAxis = TheScene.Frame.XAxis;
TAxis& YAxis = TheScene.Frame.YAxis;
TCieList& CieList = TheScene.Points.List;
int& CieCount = TheScene.Points.Count;

void SetStartState()
{
    SetStartState(CurrentScene());
}

void SetPlotOptions()
{
    SetPlotOptions(CurrentScene());
}

void SetDefault()
{
    // Only the options are touched; SetPlotOptions is what carries them into the drawing state.
    SetDefault(TheScene.Options);
}

// Built from the scene on each call, so a change to PlotWidth or PlotHeight shows in the next map.
TViewport CurrentViewport()
{
    return SceneViewport(CurrentScene());
}

int WorldToPixelX(double x)
{
    return WorldToPixelX(CurrentViewport(), x);
}

int WorldToPixelY(double y)
{
    return WorldToPixelY(CurrentViewport(), y);
}

double PixelToWorldX(int px)
{
    return PixelToWorldX(CurrentViewport(), px);
}

double PixelToWorldY(int py)
{
    return PixelToWorldY(CurrentViewport(), py);
}
