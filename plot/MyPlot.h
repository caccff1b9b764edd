#pragma once
// The plot layer: one process-wide two-dimensional plot description (axes,
// frame, viewport), world-to-pixel maps, axis drawing, symbols and rotated text.

#include "plot/Color.h"
#include "plot/Surface.h"

#include <QString>

#include <optional>

struct TAxis {
    bool Logarithmic = false;
    double Min = 0.0;
    double Max = 1.0;
    double Step = 0.2;
    QString Caption;
};

struct TSymbolStyle {
    int Kind = 0;
    int Size = 0;
    TColor Color = clBlack;
};

constexpr int OffPlotPixel = 30000;

// Plot description.
extern TAxis XAxis;
extern TAxis YAxis;
extern int FrameLeft;
extern int FrameTop;
extern int FrameRight;
extern int FrameBottom;
extern bool DrawFrame;
extern int LastMathError;

// Viewport, derived by SetViewport.
extern int ImageWidth;
extern int ImageHeight;
extern int SymbolUnit;
extern int PixLeft;
extern int PixTop;
extern int PixRight;
extern int PixBottom;
extern double XScale;
extern double YScale;
extern double XReach;
extern double YReach;

// Puts every value above back to its start value.
void ResetPlotLayer();

void SetViewport(TCanvas& canvas, int width, int height);
int WorldToPixelX(double x);
int WorldToPixelY(double y);
double PixelToWorldX(int px);
double PixelToWorldY(int py);
bool OutsideX(int px);
bool OutsideY(int py);
bool WorldToPixel(int& px, int& py, double x, double y);

double SafePow10(double x);
double SafeLog10(double x);

// General format, 5 significant digits, at least 2 exponent digits.
QString FormatTickLabel(double value, const QString& decimalSeparator);
// The same with the user's decimal separator.
QString FormatTickLabel(double value);

void DrawXAxis(TCanvas& canvas);
void DrawYAxis(TCanvas& canvas);

void DrawSymbol(TCanvas& canvas, int x, int y, int kind, int size);
void PlotSymbol(TCanvas& canvas, const TSymbolStyle& style, double x, double y);
void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2);

// A copy of the font turned by the escapement (tenths of a degree), or none
// when the font has no face to turn.
std::optional<TFont> CreateRotatedFont(const TFont& font, int escapement, int quality);
// Text turned counter-clockwise by angle degrees about its unturned top-left corner.
void TextOutRotated(TCanvas& canvas, int x, int y, int angle, const QString& text);
