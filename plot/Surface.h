#pragma once
// The drawing surface: a 24-bit bitmap with direct row access and a canvas with
// a Windows-style pen, brush and font. Shapes are never antialiased, a line
// paints its start point and not its end point whichever way it runs, boxes
// are exclusive at right and bottom, and font sizes are points at 96 pixels
// per inch whatever the screen.

#include "base/Color.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

enum class TPenStyle : std::uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };
enum class TBrushStyle : std::uint8_t { Solid = 0, Clear = 1 };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
};

struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8; // points; 0 or less asks for the surface's default height
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;
    int Charset = 1;
    int Escapement = 0; // tenths of a degree, counter-clockwise
    int Quality = 0;

    bool operator==(const TFont&) const = default;
};

// Pixel height of a font of the given size in points at 96 pixels per inch.
int FontPixelHeight(int points);
QFont ToQFont(const TFont& font);
TFont FromQFont(const QFont& font, TColor color);

class TBitmap;
class TVectorTwin;

// Columns First..Last of one row.
struct TSpan {
    int First = 0;
    int Last = -1;
    bool operator==(const TSpan&) const = default;
};

// The pixels that lines painted, row by row: each row's runs of painted
// columns, left to right, none touching the next.
class TPaintedRows {
public:
    TPaintedRows() = default;
    // Rows 0..height - 1 of the given pixels, in any order, repeats allowed.
    TPaintedRows(int height, std::vector<QPoint> pixels);
    // From a mask of the given rows: nonzero bytes are painted.
    TPaintedRows(const QImage& mask, int top, int bottom, int left, int right);
    // Row y's runs are spans[starts[y] .. starts[y + 1]); starts has a row more.
    TPaintedRows(std::vector<std::size_t> starts, std::vector<TSpan> spans)
        : Starts_(std::move(starts)),
          Spans_(std::move(spans))
    {
    }

    int Height() const { return int(Starts_.empty() ? 0 : Starts_.size() - 1); }
    std::span<const TSpan> Row(int y) const
    {
        return {Spans_.data() + Starts_[std::size_t(y)], Spans_.data() + Starts_[std::size_t(y) + 1]};
    }

private:
    std::vector<std::size_t> Starts_; // row y's runs are Spans_[Starts_[y] .. Starts_[y + 1])
    std::vector<TSpan> Spans_;
};

// Runs draw where QPainter's raster engine fills everything itself: as a task
// of Qt's global thread pool, from which it never hands work on. Elsewhere it
// splits each fill of many rows (a long line, large text) among the pool's
// threads and waits for them, which costs more than the fill, the more so on
// a busy machine. The caller waits; draw's exceptions reach it. The bitmaps
// that draw paints should end their painting (TCanvas::Flush) before it returns.
void DrawUndivided(const std::function<void()>& draw);

// Runs job(1, 2) on a free thread of Qt's pool beside job(0, 2) here, and
// waits for both; job(0, 1) alone when split is false or no thread is free.
// The first error of the part run here, else of the other, reaches the caller.
void InTwoParts(bool split, const std::function<void(int part, int parts)>& job);

class TCanvas {
public:
    explicit TCanvas(TBitmap& owner);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    QPoint PenPos;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The same pixels as MoveTo and LineTo for each line in turn; the pen
    // ends at the last line's end. With painted, also the pixels it painted
    // on the bitmap, as the rasteriser chose them.
    void Lines(const std::vector<QLine>& lines, TPaintedRows* painted = nullptr);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const std::vector<QPoint>& points);
    void SetPixel(int x, int y, TColor color);
    TColor Pixel(int x, int y);
    // Top-left corner at (x, y); opaque on the brush colour while the brush is solid.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);

    // Ends the painter so that the bitmap's bytes can be touched directly.
    void Flush();

    // While set, every shape and text drawn is drawn on the twin as well, as
    // vectors (plot/VectorTwin.h); drawing straight into the rows is not.
    void SetVectorTwin(TVectorTwin* twin) { Twin_ = twin; }

    // While boxes is given, each drawing call adds to it a box that holds
    // every pixel the call may change; null stops it.
    void TrackTouched(std::vector<QRect>* boxes) { Touched_ = boxes; }

private:
    QPainter& Painter();
    // A one-pixel line by our own rasteriser: QPainter picks its pixels by the
    // line's direction, so a line drawn leftward or upward would paint its end
    // point and skip its start.
    void ThinLine(QPoint from, QPoint to, std::vector<QPoint>* painted = nullptr);
    // What a wide pen's lines paint, rasterised as Lines strokes them.
    TPaintedRows WidePainted(const std::vector<QLine>& lines, bool together) const;
    bool ThinPen() const { return Pen.Style != TPenStyle::Clear && Pen.Width <= 1; }
    void ApplyPen(QPainter& p) const;
    void ApplyBrush(QPainter& p) const;

    // A box around the pixels of a shape or line with the pen, widened by
    // more than half the pen's width.
    void Touch(QRect box, bool withPen);

    TBitmap& Owner_;
    std::unique_ptr<QPainter> Painter_;
    TVectorTwin* Twin_ = nullptr;
    std::vector<QRect>* Touched_ = nullptr;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Raises ELumicorError when the image cannot be allocated.
    void SetSize(int width, int height);
    int Width() const { return Image_.width(); }
    int Height() const { return Image_.height(); }

    // Bytes blue, green, red; rows top first, each padded to 4 bytes.
    std::uint8_t* ScanLine(int row);
    const std::uint8_t* ConstScanLine(int row) const { return Image_.constScanLine(row); }
    qsizetype BytesPerLine() const { return Image_.bytesPerLine(); }

    TCanvas& Canvas() { return *Canvas_; }
    // The pixels as they stand, with any pending drawing finished.
    const QImage& Image();

private:
    friend class TCanvas;
    QImage Image_;
    std::unique_ptr<TCanvas> Canvas_;
};
