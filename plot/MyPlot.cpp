/*
 * Keeps one process-wide plot in global variables. The axes and frame percentages describe it,
 * SetViewport turns them into pixel edges, scales and reaches for one image size, and every
 * mapping, axis and symbol routine reads those derived values. Set the axes and frame first, then
 * call SetViewport, then map and draw; an axis changed afterwards leaves the pixel values stale
 * until SetViewport runs again. SafePow10 and SafeLog10 report through LastMathError, which each
 * call overwrites.
 */
#include "plot/MyPlot.h"

#include <QLocale>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

TAxis XAxis;
TAxis YAxis;
int FrameLeft;
int FrameTop;
int FrameRight;
int FrameBottom;
bool DrawFrame;
int LastMathError;

int ImageWidth;
int ImageHeight;
int SymbolUnit;
int PixLeft;
int PixTop;
int PixRight;
int PixBottom;
double XScale;
double YScale;
double XReach;
double YReach;

namespace {

int Nearest(double v) { return int(std::nearbyint(v)); }

// Four steps below the largest double, the value the range checks answer with.
const double HugeValue = std::bit_cast<double>(std::uint64_t(0x7FEFFFFFFFFFFFFBull));

// Its constructor runs during this unit's static initialization, so the globals hold their start
// values without an explicit call.
struct PlotLayerInit {
    PlotLayerInit() { ResetPlotLayer(); }
} const plotLayerInit;

} // namespace

void ResetPlotLayer()
{
    XAxis = TAxis{false, 0.0, 1.0, 0.2, QStringLiteral("X")};
    YAxis = TAxis{false, 0.0, 1.0, 0.2, QStringLiteral("Y")};
    FrameLeft = 15;
    FrameTop = 15;
    FrameRight = 85;
    FrameBottom = 85;
    DrawFrame = true;
    LastMathError = 0;
    ImageWidth = ImageHeight = SymbolUnit = 0;
    PixLeft = PixTop = PixRight = PixBottom = 0;
    XScale = YScale = XReach = YReach = 0.0;
}

void SetViewport(TCanvas& canvas, int width, int height)
{
    ImageWidth = width;
    ImageHeight = height;
    // Integer division: a 1000-pixel-wide image gives 4, and anything narrower than 250 pixels
    // gives 0, shrinking every symbol to about one pixel.
    SymbolUnit = width / 250;
    // With FrameLeft 15, FrameRight 85 and width 800, the edges are 120 and 680, and an axis from
    // 0 to 1 then gets 560 pixels per unit.
    PixLeft = Nearest(FrameLeft / 100.0 * width);
    PixTop = Nearest(FrameTop / 100.0 * height);
    PixRight = Nearest(FrameRight / 100.0 * width);
    PixBottom = Nearest(FrameBottom / 100.0 * height);
    XScale = (PixRight - PixLeft) / (XAxis.Max - XAxis.Min);
    YScale = (PixBottom - PixTop) / (YAxis.Max - YAxis.Min);
    // World distance from the axis origin that spans 30000 pixels, 53.57 units at 560 pixels per
    // unit; WorldToPixelX refuses anything farther.
    XReach = 30000.0 / XScale;
    YReach = 30000.0 / YScale;
    if (DrawFrame)
        canvas.Rectangle(PixLeft, PixTop, PixRight + 1, PixBottom + 1);
}

// Offset from XAxis.Min times the scale plus the left edge: x 0.5 with the numbers above gives 280
// + 120 = 400. Out of reach it answers OffPlotPixel, which OutsideX rejects while PixRight stays
// below 30000.
int WorldToPixelX(double x)
{
    const double d = x - XAxis.Min;
    if (!(std::fabs(d) <= XReach)) // NaN too: it must never reach an int conversion
        return OffPlotPixel;
    return Nearest(XScale * d) + PixLeft;
}

// Measured down from YAxis.Max, so larger values sit higher: y equal to Max lands on PixTop.
int WorldToPixelY(double y)
{
    const double d = YAxis.Max - y;
    if (!(std::fabs(d) <= YReach))
        return OffPlotPixel;
    return Nearest(YScale * d) + PixTop;
}

double PixelToWorldX(int px) { return (px - PixLeft) / XScale + XAxis.Min; }

double PixelToWorldY(int py) { return YAxis.Max - (py - PixTop) / YScale; }

bool OutsideX(int px) { return px < PixLeft || px > PixRight; }

bool OutsideY(int py) { return py < PixTop || py > PixBottom; }

bool WorldToPixel(int& px, int& py, double x, double y)
{
    px = WorldToPixelX(x);
    py = WorldToPixelY(y);
    return !OutsideX(px) && !OutsideY(py);
}

// Computes 10 to the x as exp(x ln 10). Below t -87.33655 (x about -37.93) it answers 0 with error
// -4; above 88.72283 (x about 38.53) it answers HugeValue with error -3; otherwise error 0. x 2
// gives t 4.605 and 100.
double SafePow10(double x)
{
    LastMathError = 0;
    const double t = x * 2.302585092994046;
    if (t < -87.33655) {
        LastMathError = -4;
        return 0.0;
    }
    if (t > 88.72283) {
        LastMathError = -3;
        return HugeValue;
    }
    return std::exp(t);
}

// log10 as ln x times 1/ln 10. Negative input gives error -1 and zero gives -2, both answering
// -HugeValue, which maps off the plot; NaN fails both tests and comes back as NaN with error 0.
double SafeLog10(double x)
{
    LastMathError = 0;
    if (x < 0) {
        LastMathError = -1;
        return -HugeValue;
    }
    if (x == 0) {
        LastMathError = -2;
        return -HugeValue;
    }
    return std::log(x) * 0.4342944819032518;
}

QString FormatTickLabel(double value, const QString& decimalSeparator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    char buf[64];
    // Rounding to 5 significant digits first decides the exponent (99999.7 is 1E05).
    std::snprintf(buf, sizeof buf, "%.4e", value);
    // Scientific output of a finite value always holds an 'e', so e is never null; atoi reads the
    // signed exponent, +05 as 5 and -07 as -7.
    const char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    // Only a true zero, -0.0 included, reads back as zero here, and it prints as plain 0.
    if (std::strtod(buf, nullptr) == 0.0)
        return QStringLiteral("0");

    QString text;
    // Fixed form for exponents -4 to 4 with 4 - exponent decimals, always 5 significant digits:
    // 0.2 prints as 0.20000 and trims to 0.2, while 12345.6 prints as 12346 with no point, so
    // 10000 keeps its zeros.
    if (exponent >= -4 && exponent < 5) {
        std::snprintf(buf, sizeof buf, "%.*f", 4 - exponent, value);
        text = QString::fromLatin1(buf);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    } else {
        // buf still holds the scientific text, since only the fixed branch overwrites it:
        // 1.2300e-07 becomes 1.23E-07, and 1e100 becomes 1E100.
        QString mantissa = QString::fromLatin1(buf, int(e - buf));
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
        text = mantissa + QLatin1Char('E') + (exponent < 0 ? QStringLiteral("-") : QString())
               + QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

QString FormatTickLabel(double value) { return FormatTickLabel(value, QLocale().decimalPoint()); }

namespace {

// Caption size: the label font enlarged by a fifth, restored by the destructor.
struct EnlargedFont {
    explicit EnlargedFont(TCanvas& c) : canvas(c), saved(c.Font.Size)
    {
        canvas.Font.Size = saved + Nearest(saved * 0.2);
    }
    ~EnlargedFont() { canvas.Font.Size = saved; }
    TCanvas& canvas;
    int saved;
};

} // namespace

// Major ticks hang below the bottom edge, one per Step from Min: 0 to 1 by 0.2 gives n 5 and six
// labelled ticks. On a logarithmic axis the values are decades, labels show 10 to the x, and minor
// ticks at log10 of 2 to 9 fill every decade but the last.
void DrawXAxis(TCanvas& c)
{
    const int tick = c.TextHeight(QStringLiteral("M")) / 2;
    const int minor = Nearest(0.67 * tick);
    DrawLine(c, PixLeft, PixBottom, PixRight, PixBottom);
    const int n = Nearest((XAxis.Max - XAxis.Min) / XAxis.Step);
    double x = XAxis.Min;
    QString s;
    for (int i = 0; i <= n; ++i) {
        // Repeated adding can leave a tiny residue where 0 is meant, which would print in E
        // notation; snapping keeps the label 0.
        if (!XAxis.Logarithmic && std::fabs(x) < 1e-10)
            x = 0.0;
        const int px = WorldToPixelX(x);
        DrawLine(c, px, PixBottom, px, PixBottom + tick);
        s = FormatTickLabel(XAxis.Logarithmic ? SafePow10(x) : x);
        c.TextOut(px - c.TextWidth(s) / 2, PixBottom + tick, s);
        if (XAxis.Logarithmic && i < n) {
            for (int j = 2; j <= 9; ++j) {
                const int p = WorldToPixelX(x + SafeLog10(j));
                DrawLine(c, p, PixBottom, p, PixBottom + minor);
            }
        }
        x += XAxis.Step;
    }
    const int h = c.TextHeight(s);
    EnlargedFont big(c);
    if (!XAxis.Caption.isEmpty()) {
        c.TextOut(PixLeft + (PixRight - PixLeft - c.TextWidth(XAxis.Caption)) / 2,
                  PixBottom + tick + h, XAxis.Caption);
    }
}

void DrawYAxis(TCanvas& c)
{
    const int tick = c.TextHeight(QStringLiteral("M")) / 2;
    const int minor = Nearest(0.67 * tick);
    DrawLine(c, PixLeft, PixTop, PixLeft, PixBottom);
    const int n = Nearest((YAxis.Max - YAxis.Min) / YAxis.Step);
    double y = YAxis.Min;
    QString s;
    for (int i = 0; i <= n; ++i) {
        if (!YAxis.Logarithmic && std::fabs(y) < 1e-10)
            y = 0.0;
        const int py = WorldToPixelY(y);
        DrawLine(c, PixLeft, py, PixLeft - tick, py);
        s = FormatTickLabel(YAxis.Logarithmic ? SafePow10(y) : y);
        c.TextOut(PixLeft - tick - c.TextWidth(s), py - tick, s);
        if (YAxis.Logarithmic && i < n) {
            for (int j = 2; j <= 9; ++j) {
                const int p = WorldToPixelY(y + SafeLog10(j));
                DrawLine(c, PixLeft, p, PixLeft - minor, p);
            }
        }
        y += YAxis.Step;
    }
    const int h = c.TextHeight(s);
    EnlargedFont big(c);
    if (!YAxis.Caption.isEmpty()) {
        const int w = c.TextWidth(YAxis.Caption);
        const int ch = c.TextHeight(YAxis.Caption);
        // Turned 90 degrees, the caption runs upward from its start point, so starting half its
        // width below the frame's middle centres it; it stands left of the labels by the label
        // height plus its own height.
        TextOutRotated(c, PixLeft - tick - h - ch, PixBottom - (PixBottom - PixTop - w) / 2, 90,
                       YAxis.Caption);
    }
}

void DrawSymbol(TCanvas& c, int x, int y, int kind, int size)
{
    if (kind < 0 || kind > 9)
        return;
    const int r = size * SymbolUnit;
    const int L = x - r, T = y - r, R = x + r + 1, B = y + r + 1;
    const auto plus = [&] {
        c.MoveTo(x, T);
        c.LineTo(x, B);
        c.MoveTo(L, y);
        c.LineTo(R, y);
    };
    const auto cross = [&] {
        c.MoveTo(L, T);
        c.LineTo(R, B);
        c.MoveTo(L, B - 1);
        c.LineTo(R, T - 1);
    };
    switch (kind) {
    case 0: c.SetPixel(x, y, c.Brush.Color); break;
    case 1:
    case 2: c.Ellipse(L, T, R, B); break;
    case 3:
    case 4: c.Rectangle(L, T, R, B); break;
    case 5:
    case 6: c.Polygon({QPoint(L, y + r), QPoint(R, y + r), QPoint(x, T - 1)}); break;
    case 7: plus(); break;
    case 8: cross(); break;
    case 9:
        plus();
        cross();
        break;
    }
}

// Takes data values, not decades: on a logarithmic axis a value of 0 or below becomes -HugeValue,
// maps off the plot and is skipped. Pen and brush are restored afterwards.
void PlotSymbol(TCanvas& c, const TSymbolStyle& style, double x, double y)
{
    if (XAxis.Logarithmic)
        x = SafeLog10(x);
    if (YAxis.Logarithmic)
        y = SafeLog10(y);
    int px = 0, py = 0;
    if (!WorldToPixel(px, py, x, y))
        return;
    const TColor penColor = c.Pen.Color;
    const TColor brushColor = c.Brush.Color;
    const TBrushStyle brushStyle = c.Brush.Style;
    c.Pen.Color = style.Color;
    c.Brush.Color = style.Color;
    const int k = style.Kind;
    c.Brush.Style = (k == 0 || k == 1 || k == 3 || k == 5) ? TBrushStyle::Solid : TBrushStyle::Clear;
    DrawSymbol(c, px, py, style.Kind, style.Size);
    c.Pen.Color = penColor;
    c.Brush.Color = brushColor;
    c.Brush.Style = brushStyle;
}

void DrawLine(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

std::optional<TFont> CreateRotatedFont(const TFont& font, int escapement, int quality)
{
    if (font.Name.isEmpty())
        return std::nullopt;
    TFont turned = font;
    turned.Escapement = escapement;
    turned.Quality = quality;
    return turned;
}

void TextOutRotated(TCanvas& c, int x, int y, int angle, const QString& text)
{
    const std::optional<TFont> turned = CreateRotatedFont(c.Font, angle * 10, 2);
    if (!turned)
        return;
    const TFont saved = c.Font;
    c.Font = *turned;
    c.TextOut(x, y, text);
    c.Font = saved;
}
