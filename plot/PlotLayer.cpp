/*
 * Gives the same plot layer as value types instead of globals. MakeViewport turns a TPlotFrame and
 * an image size into a TViewport that also copies the axis origin and logarithmic flags, so
 * mapping and symbol routines need only the viewport, while the axis routines also take the TAxis
 * the viewport was built from. SafePow10 and SafeLog10 return their error code alongside the value
 * rather than storing it. A viewport does not follow later changes to its frame; build a new one
 * after any change.
 */
#include "plot/PlotLayer.h"

#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// With the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Nearest(double v)
{
    return int(std::nearbyint(v));
}

// Four steps below the largest double, the value the range checks answer with.
const double HugeValue = std::bit_cast<double>(std::uint64_t(0x7FEFFFFFFFFFFFFBull));

} // namespace

// Width 800 and height 600 with frame edges 15 and 85 give PixLeft 120, PixRight 680, PixTop 90
// and PixBottom 510, so a Y axis from 0 to 1 gets 420 pixels per unit.
TViewport MakeViewport(const TPlotFrame& frame, int width, int height)
{
    TViewport v;
    v.ImageWidth = width;
    v.ImageHeight = height;
    v.SymbolUnit = width / 250;
    v.PixLeft = Nearest(frame.FrameLeft / 100.0 * width);
    v.PixTop = Nearest(frame.FrameTop / 100.0 * height);
    v.PixRight = Nearest(frame.FrameRight / 100.0 * width);
    v.PixBottom = Nearest(frame.FrameBottom / 100.0 * height);
    v.XScale = (v.PixRight - v.PixLeft) / (frame.XAxis.Max - frame.XAxis.Min);
    v.YScale = (v.PixBottom - v.PixTop) / (frame.YAxis.Max - frame.YAxis.Min);
    v.XReach = 30000.0 / v.XScale;
    v.YReach = 30000.0 / v.YScale;
    // Copies that make the viewport self-contained for the mapping and symbol routines.
    v.XMin = frame.XAxis.Min;
    v.YMax = frame.YAxis.Max;
    v.XLogarithmic = frame.XAxis.Logarithmic;
    v.YLogarithmic = frame.YAxis.Logarithmic;
    return v;
}

// Reads only the DrawFrame flag from frame; the edges come from v, so pass the frame v was built
// from.
void DrawViewportFrame(TCanvas& canvas, const TPlotFrame& frame, const TViewport& v)
{
    if (frame.DrawFrame)
        canvas.Rectangle(v.PixLeft, v.PixTop, v.PixRight + 1, v.PixBottom + 1);
}

int WorldToPixelX(const TViewport& v, double x)
{
    const double d = x - v.XMin;
    if (!(std::fabs(d) <= v.XReach)) // NaN too: it must never reach an int conversion
        return OffPlotPixel;
    return Nearest(v.XScale * d) + v.PixLeft;
}

int WorldToPixelY(const TViewport& v, double y)
{
    const double d = v.YMax - y;
    if (!(std::fabs(d) <= v.YReach))
        return OffPlotPixel;
    return Nearest(v.YScale * d) + v.PixTop;
}

double PixelToWorldX(const TViewport& v, int px)
{
    return (px - v.PixLeft) / v.XScale + v.XMin;
}

double PixelToWorldY(const TViewport& v, int py)
{
    return v.YMax - (py - v.PixTop) / v.YScale;
}

bool OutsideX(const TViewport& v, int px)
{
    return px < v.PixLeft || px > v.PixRight;
}

bool OutsideY(const TViewport& v, int py)
{
    return py < v.PixTop || py > v.PixBottom;
}

bool WorldToPixel(const TViewport& v, int& px, int& py, double x, double y)
{
    px = WorldToPixelX(v, x);
    py = WorldToPixelY(v, y);
    return !OutsideX(v, px) && !OutsideY(v, py);
}

// Same limits as the global version: -4 answers 0 on underflow and -3 answers HugeValue on
// overflow; callers that want only the number read Value.
TMathResult SafePow10(double x)
{
    const double t = x * 2.302585092994046;
    if (t < -87.33655)
        return {0.0, -4};
    if (t > 88.72283)
        return {HugeValue, -3};
    return {std::exp(t), 0};
}

// Negative input gives code -1 and zero gives -2, both with -HugeValue; NaN passes through with
// code 0.
TMathResult SafeLog10(double x)
{
    if (x < 0)
        return {-HugeValue, -1};
    if (x == 0)
        return {-HugeValue, -2};
    return {std::log(x) * 0.4342944819032518, 0};
}

// Zero, -0.0 included, is answered before any conversion. Precision 4 in scientific form gives 5
// significant digits, as in 1.2345e+03.
QString FormatTickLabel(double value, const QString& decimalSeparator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    // std::to_chars writes '.' whatever the C library's locale; the user's
    // separator goes in at the end.
    char buf[64];
    // Rounding to 5 significant digits first decides the exponent (99999.7 is 1E05).
    const char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 4).ptr;
    const char* e = std::find(static_cast<const char*>(buf), end, 'e');
    int exponent = 0;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over: e+03 reads
    // as 3, e-07 as -7.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);

    QString text;
    if (exponent >= -4 && exponent < 5) {
        // 0.00012345 has exponent -4, so it gets 8 decimals and prints as 0.00012345.
        end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4 - exponent).ptr;
        // to_chars writes no terminating NUL, so the length comes from end.
        text = QString::fromLatin1(buf, end - buf);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
    } else {
        QString mantissa = QString::fromLatin1(buf, e - buf);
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

QString FormatTickLabel(double value)
{
    return FormatTickLabel(value, QLocale().decimalPoint());
}

namespace {

// Caption size: the label font enlarged by a fifth, restored by the destructor.
struct EnlargedFont {
    // A size of 10 becomes 12 and 12 becomes 14.
    explicit EnlargedFont(TCanvas& c)
        : canvas(c),
          saved(c.Font.Size)
    {
        canvas.Font.Size = saved + Nearest(saved * 0.2);
    }
    ~EnlargedFont() { canvas.Font.Size = saved; }
    TCanvas& canvas;
    int saved;
};

} // namespace

// Ticks are placed through v but counted from axis.Min, Max and Step, so axis must be the one v
// was built from. Tick length is half the height of an M, minor ticks two thirds of that.
void DrawXAxis(TCanvas& c, const TViewport& v, const TAxis& axis)
{
    const int tick = c.TextHeight(QStringLiteral("M")) / 2;
    const int minor = Nearest(0.67 * tick);
    DrawLine(c, v.PixLeft, v.PixBottom, v.PixRight, v.PixBottom);
    // Rounding absorbs float error in the quotient, such as 4.9999999 instead of 5.
    const int n = Nearest((axis.Max - axis.Min) / axis.Step);
    double x = axis.Min;
    QString s;
    for (int i = 0; i <= n; ++i) {
        if (!axis.Logarithmic && std::fabs(x) < 1e-10)
            x = 0.0;
        const int px = WorldToPixelX(v, x);
        DrawLine(c, px, v.PixBottom, px, v.PixBottom + tick);
        s = FormatTickLabel(axis.Logarithmic ? SafePow10(x).Value : x);
        c.TextOut(px - c.TextWidth(s) / 2, v.PixBottom + tick, s);
        if (axis.Logarithmic && i < n) {
            for (int j = 2; j <= 9; ++j) {
                // For the decade at x 1, labelled 10, j 2 puts the minor tick at 1.301, the place
                // of 20.
                const int p = WorldToPixelX(v, x + SafeLog10(j).Value);
                DrawLine(c, p, v.PixBottom, p, v.PixBottom + minor);
            }
        }
        x += axis.Step;
    }
    // The caption sits one label height below the labels, measured on the last label drawn.
    const int h = c.TextHeight(s);
    EnlargedFont big(c);
    if (!axis.Caption.isEmpty()) {
        c.TextOut(v.PixLeft + (v.PixRight - v.PixLeft - c.TextWidth(axis.Caption)) / 2, v.PixBottom + tick + h,
                  axis.Caption);
    }
}

// Mirrors DrawXAxis on the left edge: ticks point left, and labels end at the tick tip, raised by
// half an M height.
void DrawYAxis(TCanvas& c, const TViewport& v, const TAxis& axis)
{
    const int tick = c.TextHeight(QStringLiteral("M")) / 2;
    const int minor = Nearest(0.67 * tick);
    DrawLine(c, v.PixLeft, v.PixTop, v.PixLeft, v.PixBottom);
    const int n = Nearest((axis.Max - axis.Min) / axis.Step);
    double y = axis.Min;
    QString s;
    for (int i = 0; i <= n; ++i) {
        if (!axis.Logarithmic && std::fabs(y) < 1e-10)
            y = 0.0;
        const int py = WorldToPixelY(v, y);
        DrawLine(c, v.PixLeft, py, v.PixLeft - tick, py);
        s = FormatTickLabel(axis.Logarithmic ? SafePow10(y).Value : y);
        c.TextOut(v.PixLeft - tick - c.TextWidth(s), py - tick, s);
        if (axis.Logarithmic && i < n) {
            for (int j = 2; j <= 9; ++j) {
                const int p = WorldToPixelY(v, y + SafeLog10(j).Value);
                DrawLine(c, v.PixLeft, p, v.PixLeft - minor, p);
            }
        }
        y += axis.Step;
    }
    const int h = c.TextHeight(s);
    EnlargedFont big(c);
    if (!axis.Caption.isEmpty()) {
        const int w = c.TextWidth(axis.Caption);
        const int ch = c.TextHeight(axis.Caption);
        TextOutRotated(c, v.PixLeft - tick - h - ch, v.PixBottom - (v.PixBottom - v.PixTop - w) / 2, 90, axis.Caption);
    }
}

// Kinds outside 0 to 9 draw nothing. The box spans r = size times v.SymbolUnit each way, one pixel
// more on the right and bottom; kinds 1 and 2, 3 and 4, and 5 and 6 share a shape and differ only
// in the brush PlotSymbol sets.
void DrawSymbol(TCanvas& c, const TViewport& v, int x, int y, int kind, int size)
{
    if (kind < 0 || kind > 9)
        return;
    const int r = size * v.SymbolUnit;
    const int L = x - r, T = y - r, R = x + r + 1, B = y + r + 1;
    const auto plus = [&] {
        c.MoveTo(x, T);
        c.LineTo(x, B);
        c.MoveTo(L, y);
        c.LineTo(R, y);
    };
    // With centre 10,10 and r 2 the diagonals run from 8,8 to 13,13 and from 8,12 to 13,7.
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
    // Triangle with its base along y + r from L to R and its apex one pixel above T.
    case 6: c.Polygon({QPoint(L, y + r), QPoint(R, y + r), QPoint(x, T - 1)}); break;
    case 7: plus(); break;
    case 8: cross(); break;
    case 9:
        plus();
        cross();
        break;
    }
}

// Logarithms follow the viewport's flags, so values of 0 or below map off the plot and are
// skipped.
void PlotSymbol(TCanvas& c, const TViewport& v, const TSymbolStyle& style, double x, double y)
{
    if (v.XLogarithmic)
        x = SafeLog10(x).Value;
    if (v.YLogarithmic)
        y = SafeLog10(y).Value;
    int px = 0, py = 0;
    if (!WorldToPixel(v, px, py, x, y))
        return;
    const TColor penColor = c.Pen.Color;
    const TColor brushColor = c.Brush.Color;
    const TBrushStyle brushStyle = c.Brush.Style;
    c.Pen.Color = style.Color;
    c.Brush.Color = style.Color;
    const int k = style.Kind;
    // Kinds 0, 1, 3 and 5 are filled; the others are outlines, or lines in the pen colour.
    c.Brush.Style = (k == 0 || k == 1 || k == 3 || k == 5) ? TBrushStyle::Solid : TBrushStyle::Clear;
    DrawSymbol(c, v, px, py, style.Kind, style.Size);
    c.Pen.Color = penColor;
    c.Brush.Color = brushColor;
    c.Brush.Style = brushStyle;
}

void DrawLine(TCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Copies the font with the new escapement and quality; an empty face name yields nothing.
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
    // Degrees become tenths; when no rotated font exists nothing is drawn, otherwise the font is
    // put back afterwards.
    const std::optional<TFont> turned = CreateRotatedFont(c.Font, angle * 10, 2);
    if (!turned)
        return;
    const TFont saved = c.Font;
    c.Font = *turned;
    c.TextOut(x, y, text);
    c.Font = saved;
}

// A width of 0 or less gives an empty string. Otherwise Qt cuts the text with a trailing ellipsis
// to the width measured in the canvas font, and the canvas's own TextWidth confirms the fit.
QString ElideText(TCanvas& c, const QString& text, int width)
{
    if (width <= 0)
        return {};
    const QString cut = QFontMetrics(ToQFont(c.Font)).elidedText(text, Qt::ElideRight, width);
    // Qt gives the ellipsis alone even where it does not fit either.
    return c.TextWidth(cut) <= width ? cut : QString();
}
