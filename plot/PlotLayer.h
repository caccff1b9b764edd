#pragma once
// The plot layer: a two-dimensional plot description (axes, frame), the
// viewport it gives at a size, world-to-pixel maps, axis drawing, symbols and
// rotated text. Everything here works on values passed in.

#include "base/Color.h"
#include "plot/Surface.h"

#include <QString>

#include <optional>

struct TAxis {
    bool Logarithmic = false;
    double Min = 0.0;
    double Max = 1.0;
    double Step = 0.2;
    QString Caption;
    bool operator==(const TAxis&) const = default;
};

struct TSymbolStyle {
    int Kind = 0;
    int Size = 0;
    TColor Color = clBlack;
    bool operator==(const TSymbolStyle&) const = default;
};

constexpr int OffPlotPixel = 30000;

// The plot description: axes, and the frame in percent of the image.
struct TPlotFrame {
    TAxis XAxis{false, 0.0, 1.0, 0.2, QStringLiteral("X")};
    TAxis YAxis{false, 0.0, 1.0, 0.2, QStringLiteral("Y")};
    int FrameLeft = 15;
    int FrameTop = 15;
    int FrameRight = 85;
    int FrameBottom = 85;
    bool DrawFrame = true;
    bool operator==(const TPlotFrame&) const = default;
};

// Where a frame lands on an image of a given size. A value: nothing else
// decides where a world point is drawn.
struct TViewport {
    int ImageWidth = 0;
    int ImageHeight = 0;
    int SymbolUnit = 0; // a symbol's half-size per unit of its size
    int PixLeft = 0;
    int PixTop = 0;
    int PixRight = 0;
    int PixBottom = 0;
    double XScale = 0.0; // pixels per world unit
    double YScale = 0.0;
    double XReach = 0.0; // farthest world distance from the axis origin still mapped
    double YReach = 0.0;
    double XMin = 0.0;
    double YMax = 1.0;
    bool XLogarithmic = false;
    bool YLogarithmic = false;
};

// Pix* = nearest(Frame* / 100 * size); Scale = pixel span / world span;
// Reach = 30000 / Scale.
TViewport MakeViewport(const TPlotFrame& frame, int width, int height);
// The frame's rectangle in the canvas's pen and brush, when the frame asks for it.
void DrawViewportFrame(TCanvas& canvas, const TPlotFrame& frame, const TViewport& view);

// px = nearest(XScale * (x - XMin)) + PixLeft; OffPlotPixel when |x - XMin|
// exceeds XReach or is not a number.
int WorldToPixelX(const TViewport& view, double x);
// py = nearest(YScale * (YMax - y)) + PixTop; OffPlotPixel when |YMax - y|
// exceeds YReach or is not a number.
int WorldToPixelY(const TViewport& view, double y);
// x = (px - PixLeft) / XScale + XMin.
double PixelToWorldX(const TViewport& view, int px);
// y = YMax - (py - PixTop) / YScale.
double PixelToWorldY(const TViewport& view, int py);
bool OutsideX(const TViewport& view, int px);
bool OutsideY(const TViewport& view, int py);
// Both maps; true when the pixel lies inside the frame.
bool WorldToPixel(const TViewport& view, int& px, int& py, double x, double y);

// A range-checked result and its error: 0, or -1 (logarithm of a negative
// number), -2 (of zero), -3 (overflow), -4 (underflow). Each call answers
// for itself: the drawing threads share nothing here.
struct TMathResult {
    double Value;
    int Error;
};
TMathResult SafePow10(double x);
TMathResult SafeLog10(double x);

// General format, 5 significant digits, at least 2 exponent digits.
QString FormatTickLabel(double value, const QString& decimalSeparator);
// The same with the user's decimal separator.
QString FormatTickLabel(double value);

void DrawXAxis(TCanvas& canvas, const TViewport& view, const TAxis& axis);
void DrawYAxis(TCanvas& canvas, const TViewport& view, const TAxis& axis);

void DrawSymbol(TCanvas& canvas, const TViewport& view, int x, int y, int kind, int size);
void PlotSymbol(TCanvas& canvas, const TViewport& view, const TSymbolStyle& style, double x, double y);
void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2);

// A copy of the font turned by the escapement (tenths of a degree), or none
// when the font has no face to turn.
std::optional<TFont> CreateRotatedFont(const TFont& font, int escapement, int quality);
// Text turned counter-clockwise by angle degrees about its unturned top-left corner.
void TextOutRotated(TCanvas& canvas, int x, int y, int angle, const QString& text);

// The text in the canvas's font, cut at the right with "…" to fit width
// pixels; empty when not even the ellipsis fits.
QString ElideText(TCanvas& canvas, const QString& text, int width);
