#pragma once
// The program's one current scene, and the names that the program's design
// gives to its parts: each is a field of the current scene, not a copy. The
// drawing never reads them; the program, its dialogs and its tests do.

#include "scene/Scene.h"

TScene& CurrentScene();

extern int& PlotWidth;
extern int& PlotHeight;
extern TLineStyle& AxisLine;
extern TLineStyle& PlotLine;
extern TColor& PlotBackColor;
extern TFont& PlotFont;
extern TSymbolStyle& PrimaryMarker;
extern TPlotOptions& CurrentOptions;
extern TColorStd& ColorStd;
extern TAxis& XAxis;
extern TAxis& YAxis;
extern TCieList& CieList;
extern int& CieCount;

// The start state on the current scene (see SetStartState(TScene&)).
void SetStartState();
// The options of the current scene into its drawing state.
void SetPlotOptions();
// The option defaults into the current scene's options.
void SetDefault();

// The maps of the current scene's viewport at its size.
TViewport CurrentViewport();
int WorldToPixelX(double x);
int WorldToPixelY(double y);
double PixelToWorldX(int px);
double PixelToWorldY(int py);
