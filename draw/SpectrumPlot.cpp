/*
 * Draws a spectrum chart with wavelength across and power up, a band of spectral colours under the
 * axis, a grid, tick labels, axis captions and one line per curve. SpectrumFrameOf derives every
 * size from the view: a font from the smaller side, margins in multiples of that font, and the top
 * of the power axis from the highest scaled value. DrawSpectrumView then maps nanometres and power
 * to pixels through the frame's Px, Py and Wavelength. SpectrumImage checks the size, makes a
 * 24-bit picture and draws into it. WavelengthColor gives the band's colour for one wavelength
 * from the observer's table.
 */
#include "draw/SpectrumPlot.h"

#include "base/Errors.h"
#include "base/ExportTypes.h"
#include "cie/ColorStd.h"

#include <QFont>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor Ground(255, 255, 255);
const QColor Ink(0, 0, 0);
const QColor GridInk(220, 220, 220);

// 1, 2, 2.5 or 5 times a power of ten, at least v.
double NiceAbove(double v)
{
    // p is the power of ten at or below v. For v = 0.37, p = 0.1 and the loop returns 0.5. The
    // 1e-12 slack keeps a value already on a step, give or take rounding, from jumping to the next
    // step.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= v * (1.0 - 1e-12))
            return m * p;
    return 10.0 * p;
}

QString Number(double v)
{
    // QString::number ignores the C library's locale.
    return QString::number(v, 'g', 6);
}

QFont PictureFont(double pixels)
{
    QFont f(QStringLiteral("Arial"));
    // Rounded to whole pixels and never below 1.
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    return f;
}

} // namespace

TColor WavelengthColor(const TObserver& observer, double nm)
{
    if (!observer.Covers(nm))
        return clBlack;
    const TCmfValues v = observer.Interpolated(nm);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // Converts the table's values at this wavelength to Rec. 709 red, green and blue.
    XYZtoRGB(Rec709Std, float(v.XBar), float(v.YBar), float(v.ZBar), r, g, b);
    // Spectral colours lie outside every screen's gamut: the primaries that
    // would be negative are left off (keeping the hue nearer than adding
    // white), then the brightest one is full. The ends fade with ȳ (to a
    // tenth of its peak), as the eye sees them.
    r = std::max(r, 0.0f);
    g = std::max(g, 0.0f);
    b = std::max(b, 0.0f);
    const float top = std::max({r, g, b});
    if (!(top > 0.0f))
        return clBlack;
    double peakY = 0.0;
    for (const TCmfRecord& rec : observer.Records())
        peakY = std::max(peakY, rec.YBar);
    // For example, ȳ at 5% of the table's peak gives a fade of 0.5, and anything at 10% or more
    // gives full strength.
    const double fade = peakY > 0.0 ? std::clamp(10.0 * v.YBar / peakY, 0.0, 1.0) : 1.0;
    // Each channel is scaled so the brightest is 1, then raised to 1/2.2. For example, c / top =
    // 0.5 gives 255 * 0.73, which is 186 at full fade.
    const auto channel = [&](float c) { return int(std::lround(255.0 * std::pow(double(c / top), 1.0 / 2.2) * fade)); };
    return RGBColor(channel(r), channel(g), channel(b));
}

TSpectrumFrame SpectrumFrameOf(const TSpectrumView& view)
{
    TSpectrumFrame f;
    f.First = view.First;
    // Keeps the wavelength range at least one nanometre wide, so the frame's mapping has a nonzero
    // span.
    f.Last = std::max(view.Last, view.First + 1);
    // The font is the smaller side over 24, held to 9 to 48 pixels; a 600x400 view gets 16.67.
    f.FontPixels = std::clamp(std::min(view.Width, view.Height) / 24.0, 9.0, 48.0);
    const double em = f.FontPixels;
    // The left margin holds the power labels and the turned caption; the bottom holds the colour
    // band plus three font heights for tick labels and caption. The area keeps at least one pixel
    // each way.
    const double left = 4.2 * em;
    const double band = 0.8 * em;
    const double bottom = band + 3.0 * em;
    f.Area = QRectF(left, em, std::max(1.0, view.Width - left - 1.5 * em), std::max(1.0, view.Height - em - bottom));
    double top = 0.0;
    for (const TSpectrumCurve& c : view.Curves)
        if (c.Spectrum)
            for (const QPointF& p : ScaledRows(*c.Spectrum, view.Scale, view.First, view.Last))
                top = std::max(top, p.y());
    // Peak scaling always tops at 1. Other scales round the highest value up to a nice step, or
    // use 1 when no value is above zero.
    f.Top = view.Scale == TSpectrumScale::Peak || !(top > 0.0) ? 1.0 : NiceAbove(top);
    return f;
}

void DrawSpectrumView(const TSpectrumView& view, QPainter& painter)
{
    const TSpectrumFrame f = SpectrumFrameOf(view);
    const QRectF& a = f.Area;
    const double em = f.FontPixels;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, view.Width, view.Height), Ground);
    painter.setFont(PictureFont(em));

    // The visible spectrum under the axis, a column per pixel.
    if (view.Observer) {
        const double band = 0.8 * em;
        // Each column takes the colour at its centre, x + 0.5; the first column is cut to start at
        // the frame's left edge.
        for (int x = int(std::floor(a.left())); x < int(std::ceil(a.right())); ++x) {
            const double nm = f.Wavelength(x + 0.5);
            painter.fillRect(QRectF(std::max(double(x), a.left()), a.bottom(), 1.0, band),
                             ToQColor(WavelengthColor(*view.Observer, nm)));
        }
    }

    // Grid and ticks: every 50 nm with a label every 100, five steps of power.
    const double tick = 0.4 * em;
    const double textBelow = a.bottom() + 0.8 * em + 0.2 * em;
    painter.setPen(QPen(GridInk, 1.0));
    // Starts at the first multiple of 50 at or above First: First = 380 gives 400.
    for (int nm = (view.First + 49) / 50 * 50; nm <= f.Last; nm += 50)
        painter.drawLine(QPointF(f.Px(nm), a.top()), QPointF(f.Px(nm), a.bottom()));
    // Five lines at fifths of Top; i starts at 1 because 0 lies on the frame's bottom edge.
    for (int i = 1; i <= 5; ++i)
        painter.drawLine(QPointF(a.left(), f.Py(f.Top * i / 5)), QPointF(a.right(), f.Py(f.Top * i / 5)));
    painter.setPen(QPen(Ink, std::max(1.0, em / 12)));
    painter.drawRect(a);
    for (int nm = (view.First + 49) / 50 * 50; nm <= f.Last; nm += 50) {
        painter.drawLine(QPointF(f.Px(nm), a.bottom()), QPointF(f.Px(nm), a.bottom() - tick));
        // Only every second tick, the hundreds, gets a number, in a box four font heights wide
        // centred on it.
        if (nm % 100 == 0)
            painter.drawText(QRectF(f.Px(nm) - 2 * em, textBelow, 4 * em, 1.2 * em), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(nm));
    }
    for (int i = 0; i <= 5; ++i) {
        const double y = f.Py(f.Top * i / 5);
        painter.drawLine(QPointF(a.left(), y), QPointF(a.left() + tick, y));
        // Power labels run from 0 to Top in fifths, each right-aligned 0.3 font heights left of
        // the frame.
        painter.drawText(QRectF(0, y - 0.6 * em, a.left() - 0.3 * em, 1.2 * em), Qt::AlignRight | Qt::AlignVCenter,
                         Number(f.Top * i / 5));
    }
    painter.drawText(QRectF(a.left(), textBelow + 1.2 * em, a.width(), 1.3 * em), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Wavelength (nm)"));
    painter.save();
    // Turning about a point at the left edge and the frame's middle height makes the caption read
    // upward; the box from -height/2 centres it on the frame.
    painter.translate(0.2 * em, a.center().y());
    painter.rotate(-90);
    const QString power = view.Scale == TSpectrumScale::Peak ? QStringLiteral("Relative power (peak = 1)")
        : view.Scale == TSpectrumScale::At560                ? QStringLiteral("Relative power (560 nm = 1)")
                                                             : QStringLiteral("Power (as read)");
    painter.drawText(QRectF(-a.height() / 2, 0, a.height(), 1.3 * em), Qt::AlignHCenter | Qt::AlignTop, power);
    painter.restore();

    // The curves, the selected one last and wider; values past the top or
    // below 0 are cut at the frame.
    painter.setClipRect(a);
    const double width = std::max(1.0, em / 8);
    // Unselected curves go first and selected ones after, so the selected curve is drawn on top.
    std::vector<const TSpectrumCurve*> order;
    for (const TSpectrumCurve& c : view.Curves)
        if (c.Spectrum && !c.Selected)
            order.push_back(&c);
    for (const TSpectrumCurve& c : view.Curves)
        if (c.Spectrum && c.Selected)
            order.push_back(&c);
    for (const TSpectrumCurve* c : order) {
        const std::vector<QPointF> rows = ScaledRows(*c->Spectrum, view.Scale, view.First, view.Last);
        if (rows.empty())
            continue;
        QPainterPath path;
        path.moveTo(f.Px(rows[0].x()), f.Py(rows[0].y()));
        for (std::size_t i = 1; i < rows.size(); ++i)
            path.lineTo(f.Px(rows[i].x()), f.Py(rows[i].y()));
        painter.setPen(
            QPen(ToQColor(c->Color), c->Selected ? 2.5 * width : width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A single row makes a path with no segment, so it is drawn as a dot with the round-capped
        // pen.
        if (rows.size() == 1)
            painter.drawPoint(path.currentPosition());
        else
            painter.drawPath(path);
    }
    painter.setClipping(false);
    // A view whose curves all lack a spectrum still counts as having curves and shows no message.
    if (view.Curves.empty()) {
        painter.setPen(Ink);
        painter.drawText(a, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("No point came from a spectrum file"));
    }
    painter.restore();
}

QImage SpectrumImage(const TSpectrumView& view)
{
    // Both sides are checked before any memory is taken for the picture.
    if (view.Width < 1 || view.Height < 1 || view.Width > MaxRenderSide || view.Height > MaxRenderSide)
        throw ELumicorError(QStringLiteral("A picture of %1 x %2 pixels cannot be drawn: each side must be 1 to %3")
                                .arg(view.Width)
                                .arg(view.Height)
                                .arg(MaxRenderSide));
    QImage image(view.Width, view.Height, QImage::Format_BGR888);
    // QImage is null when it could not get the memory.
    if (image.isNull())
        throw ELumicorError(
            QStringLiteral("Not enough memory for a picture of %1 x %2 pixels").arg(view.Width).arg(view.Height));
    QPainter painter(&image);
    DrawSpectrumView(view, painter);
    // Ends the painting before the picture is returned.
    painter.end();
    return image;
}
