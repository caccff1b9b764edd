#include "plot/VectorTwin.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdlib>

namespace {

const QPointF Centre(0.5, 0.5);

bool ThinPen(const TPen& pen)
{
    return pen.Style != TPenStyle::Clear && pen.Width <= 1;
}

// Where a wide stroke's edges fall halfway across pixels, the raster takes
// the pixels to their right and below; the vector moves there by half a pixel.
// onCentres: the stroke runs through pixel centres (x + 0.5), else through
// pixel corners.
QPointF TieShift(const TPen& pen, bool onCentres)
{
    const bool halfway = (pen.Width % 2 == 0) == onCentres;
    return halfway ? QPointF(0.5, 0.5) : QPointF(0, 0);
}

Qt::PenStyle QtStyle(TPenStyle style)
{
    switch (style) {
    case TPenStyle::Dash: return Qt::DashLine;
    case TPenStyle::Dot: return Qt::DotLine;
    case TPenStyle::DashDot: return Qt::DashDotLine;
    case TPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::Clear: return Qt::NoPen;
    case TPenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

} // namespace

TVectorTwin::TVectorTwin(QPainter& painter)
    : Painter_(painter)
{
}

QPen TVectorTwin::StrokePen(const TPen& pen, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const
{
    if (pen.Style == TPenStyle::Clear)
        return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.Color));
    q.setWidthF(std::max(1, pen.Width));
    q.setStyle(QtStyle(pen.Style));
    q.setCapStyle(cap);
    q.setJoinStyle(join);
    return q;
}

QBrush TVectorTwin::FillBrush(const TBrush& brush) const
{
    return brush.Style == TBrushStyle::Solid ? QBrush(ToQColor(brush.Color)) : QBrush(Qt::NoBrush);
}

void TVectorTwin::Line(const TPen& pen, QPoint from, QPoint to)
{
    if (pen.Style == TPenStyle::Clear || from == to)
        return;
    Painter_.setBrush(Qt::NoBrush);
    if (ThinPen(pen)) {
        // Back by half a step of the longer axis: the start pixel is covered
        // whole and the end pixel not at all.
        const QPointF d(to - from);
        const double steps = std::max(std::abs(d.x()), std::abs(d.y()));
        const QPointF back = d / (2.0 * steps);
        Painter_.setPen(StrokePen(pen, Qt::FlatCap, Qt::MiterJoin));
        Painter_.drawLine(QPointF(from) + Centre - back, QPointF(to) + Centre - back);
        return;
    }
    Painter_.setPen(StrokePen(pen, Qt::RoundCap, Qt::RoundJoin));
    const QPointF shift = Centre + TieShift(pen, true);
    Painter_.drawLine(QPointF(from) + shift, QPointF(to) + shift);
}

void TVectorTwin::Rectangle(const TPen& pen, const TBrush& brush, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const QRectF box(left, top, right - left, bottom - top);
    if (ThinPen(pen) && (right - left <= 2 || bottom - top <= 2)) {
        Painter_.fillRect(box, ToQColor(pen.Color));
        return;
    }
    if (pen.Style == TPenStyle::Clear) {
        if (brush.Style == TBrushStyle::Solid)
            Painter_.fillRect(QRectF(left, top, right - left - 1, bottom - top - 1), ToQColor(brush.Color));
        return;
    }
    const QRectF edge(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    if (ThinPen(pen)) {
        if (brush.Style == TBrushStyle::Solid)
            Painter_.fillRect(box, ToQColor(brush.Color));
        Painter_.setBrush(Qt::NoBrush);
        Painter_.setPen(StrokePen(pen, Qt::FlatCap, Qt::MiterJoin));
        Painter_.drawRect(edge);
        return;
    }
    Painter_.setBrush(FillBrush(brush));
    Painter_.setPen(StrokePen(pen, Qt::RoundCap, Qt::RoundJoin));
    Painter_.drawRect(edge.translated(TieShift(pen, true)));
}

void TVectorTwin::Ellipse(const TPen& pen, const TBrush& brush, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (ThinPen(pen) && (right - left <= 2 || bottom - top <= 2)) {
        Painter_.fillRect(QRectF(left, top, right - left, bottom - top), ToQColor(pen.Color));
        return;
    }
    // The outline runs through the centres of the pixels at the box's edges.
    const QRectF edge(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    Painter_.setBrush(FillBrush(brush));
    if (ThinPen(pen)) {
        Painter_.setPen(StrokePen(pen, Qt::FlatCap, Qt::MiterJoin));
        Painter_.drawEllipse(edge);
        return;
    }
    Painter_.setPen(StrokePen(pen, Qt::RoundCap, Qt::RoundJoin));
    Painter_.drawEllipse(edge.translated(TieShift(pen, true)));
}

void TVectorTwin::Polygon(const TPen& pen, const TBrush& brush, const std::vector<QPoint>& points)
{
    if (points.empty())
        return;
    QPolygonF corners;
    for (const QPoint& p : points)
        corners << QPointF(p);
    if (!ThinPen(pen)) {
        Painter_.setBrush(FillBrush(brush));
        Painter_.setPen(StrokePen(pen, Qt::RoundCap, Qt::RoundJoin));
        Painter_.drawPolygon(corners.translated(TieShift(pen, false)));
        return;
    }
    // The inside holds the pixels whose own corner point lies in the polygon,
    // so the polygon through their centres; the outline is each side as a line.
    if (brush.Style == TBrushStyle::Solid) {
        Painter_.setPen(Qt::NoPen);
        Painter_.setBrush(FillBrush(brush));
        Painter_.drawPolygon(corners.translated(Centre));
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        Line(pen, points[i], points[(i + 1) % points.size()]);
}

void TVectorTwin::Pixel(int x, int y, TColor color)
{
    Painter_.fillRect(QRectF(x, y, 1, 1), ToQColor(color));
}

void TVectorTwin::Text(const TFont& font, const TBrush& brush, int x, int y, const QString& text)
{
    // The raster's own metrics, in whole pixels, so the baseline lands where it does there.
    const QFont qf = ToQFont(font);
    const QFontMetrics fm(qf);
    Painter_.save();
    Painter_.translate(x, y);
    if (font.Escapement != 0)
        Painter_.rotate(-font.Escapement / 10.0);
    // The raster's opaque text: the box of the line behind the glyphs.
    if (brush.Style == TBrushStyle::Solid)
        Painter_.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()), ToQColor(brush.Color));
    Painter_.setFont(qf);
    Painter_.setPen(ToQColor(font.Color));
    Painter_.drawText(QPoint(0, fm.ascent()), text);
    Painter_.restore();
}

void TVectorTwin::CentreLine(QPointF from, QPointF to, int width, TColor color)
{
    QPen pen(ToQColor(color));
    pen.setWidthF(std::max(1, width));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    Painter_.setPen(pen);
    Painter_.setBrush(Qt::NoBrush);
    const QPointF shift = Centre + (width % 2 == 0 ? Centre : QPointF(0, 0));
    Painter_.drawLine(from + shift, to + shift);
}
