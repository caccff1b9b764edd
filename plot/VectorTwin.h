#pragma once
// What a canvas draws on its bitmap, drawn again as vectors on another
// painter (an SVG or PDF page) at the same place. Pixel (x, y) of the bitmap
// is the square from (x, y) to (x + 1, y + 1) on the page, so the canvas's
// rules translate: a one-pixel line covers its start pixel and stops short of
// its end pixel, boxes are exclusive at right and bottom.

#include "plot/Surface.h"

#include <QPainter>

#include <vector>

class TVectorTwin {
public:
    explicit TVectorTwin(QPainter& painter);

    void Line(const TPen& pen, QPoint from, QPoint to);
    void Rectangle(const TPen& pen, const TBrush& brush, int left, int top, int right, int bottom);
    void Ellipse(const TPen& pen, const TBrush& brush, int left, int top, int right, int bottom);
    void Polygon(const TPen& pen, const TBrush& brush, const std::vector<QPoint>& points);
    void Pixel(int x, int y, TColor color);
    // The top-left corner at (x, y), turned by the font's escapement, on the
    // brush's colour while the brush is solid.
    void Text(const TFont& font, const TBrush& brush, int x, int y, const QString& text);

    // A line from pixel centre to pixel centre in one colour, with round ends,
    // as one piece of a polyline drawn at the pen's width.
    void CentreLine(QPointF from, QPointF to, int width, TColor color);

private:
    // The pen for a stroke of the given width; none for a clear pen.
    QPen StrokePen(const TPen& pen, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const;
    QBrush FillBrush(const TBrush& brush) const;

    QPainter& Painter_;
};
