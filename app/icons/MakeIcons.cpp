// Draws the program's pictures into PNG files: one 20 x 20 image per index of
// the main window's image list (and a 40 x 40 one for high-density screens),
// the About box's picture around a full-colour diagram drawn by the program
// itself, and the application's icon (48, 128 and 256 pixels, and the same
// shapes as SVG). Run it as `makeicons APPFOLDER`; the files it writes are
// committed, so the build does not run it.

#include "cie/CIERoutines.h"
#include "draw/Render.h"
#include "scene/Scene.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The table of the source tree, whatever the working folder.
const TObserverPtr& Cie1931()
{
    // The function-local static loads the table on the first call only; the About picture and the
    // application icon share it. The path is built from a build-time macro, so it does not depend
    // on the working folder.
    static const TObserverPtr observer = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    return observer;
}

// One palette and one outline for every picture.
const QColor Ink(0x33, 0x3d, 0x4a);
const QColor Paper(0xfc, 0xfc, 0xfa);
const QColor Blue(0x2f, 0x6f, 0xc0);
const QColor LightBlue(0x8c, 0xb8, 0xe8);
const QColor Green(0x2e, 0x9a, 0x52);
const QColor Red(0xd2, 0x3a, 0x34);
const QColor Amber(0xf0, 0xae, 0x3c);
const QColor Grey(0x9a, 0xa3, 0xad);

// Round caps and joins keep line ends and corners soft; the default width of 1 unit becomes 2
// pixels when the painter is scaled for the @2x pictures.
QPen Outline(qreal width = 1.0)
{
    return QPen(Ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet with its top-right corner cut off by fold units, then draws the folded-over
// triangle's edges on top.
void Page(QPainter& p, QRectF r)
{
    const qreal fold = 4;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Outline());
    p.setBrush(Paper);
    p.drawPath(path);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    // The corner path is open, so it is drawn without a brush; a fill would shade the triangle
    // over the filled page.
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
}

// A small plot: two axes and a chromaticity point.
void PlotPoint(QPainter& p)
{
    p.setPen(Outline());
    // Half-unit coordinates put 1-unit lines on pixel centres, so they stay sharp at scale 1.
    p.drawLine(QPointF(2.5, 2.5), QPointF(2.5, 15.5));
    p.drawLine(QPointF(2.5, 15.5), QPointF(15.5, 15.5));
    p.setBrush(Red);
    p.drawEllipse(QPointF(8.5, 8.5), 3.5, 3.5);
}

// A round badge at the bottom right that says what a command does to the point.
void Badge(QPainter& p, const QColor& fill)
{
    // The Paper-coloured ring separates the badge from the plot beneath it; centred at 14.5 with
    // radius 5, the badge ends at 19.5, inside the 20-unit image.
    p.setPen(QPen(Paper, 1.2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(14.5, 14.5), 5, 5);
}

void BadgeSign(QPainter& p, bool plus)
{
    // Flat caps keep the bar exactly from 12 to 17, which is 5 units centred on 14.5; the plus
    // adds a vertical bar of the same size.
    p.setPen(QPen(Paper, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 14.5), QPointF(17, 14.5));
    if (plus)
        p.drawLine(QPointF(14.5, 12), QPointF(14.5, 17));
}

void Letter(QPainter& p, const QColor& fill, const QString& text)
{
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
    // If this family is not installed, QFont falls back to the closest match, so the glyph can
    // differ between machines.
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Paper);
    // The text box is centred at (10, 10.5), half a unit below the circle's centre.
    p.drawText(QRectF(1, 1.5, 18, 18), Qt::AlignCenter, text);
}

void SpectrumCurve(QPainter& p, QRectF area)
{
    // The gradient runs horizontally across the area, from violet on the left to red on the right,
    // so colour follows wavelength along the curve.
    QLinearGradient g(area.left(), 0, area.right(), 0);
    g.setColorAt(0.0, QColor(0x6a, 0x3d, 0xc8));
    g.setColorAt(0.3, QColor(0x2f, 0x6f, 0xc0));
    g.setColorAt(0.5, QColor(0x2e, 0x9a, 0x52));
    g.setColorAt(0.7, QColor(0xe8, 0xc0, 0x20));
    g.setColorAt(1.0, QColor(0xd2, 0x3a, 0x34));
    QPainterPath curve;
    curve.moveTo(area.left(), area.bottom());
    // Two cubic segments rise from the bottom left to the top centre and fall to the bottom right;
    // their control points differ, so the peak is not symmetric.
    curve.cubicTo(area.left() + area.width() * 0.3, area.bottom(), area.left() + area.width() * 0.3, area.top(),
                  area.center().x(), area.top());
    curve.cubicTo(area.left() + area.width() * 0.75, area.top(), area.left() + area.width() * 0.7, area.bottom(),
                  area.right(), area.bottom());
    p.setPen(QPen(QBrush(g), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

// Both Pictures and Names must hold this many entries, and the index is the position in the main
// window's image list.
constexpr int PictureCount = 16;

// Each entry draws on a 20 × 20 unit square; Write scales the painter for larger images.
const std::function<void(QPainter&)> Pictures[PictureCount] = {
    // 0 copy image: two pages, the front one holding a picture
    [](QPainter& p) {
        Page(p, QRectF(2.5, 1.5, 10, 12));
        Page(p, QRectF(6.5, 5.5, 11, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(LightBlue);
        p.drawRect(QRectF(8.5, 9.5, 7, 7));
        p.setBrush(Green);
        QPolygonF hill({QPointF(8.5, 16.5), QPointF(11.5, 12), QPointF(15.5, 16.5)});
        p.drawPolygon(hill);
        p.setBrush(Amber);
        p.drawEllipse(QPointF(13.8, 11.2), 1.3, 1.3);
    },
    // 1 save: a disk
    [](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(Blue);
        QPainterPath body;
        body.moveTo(2.5, 2.5);
        body.lineTo(15.5, 2.5);
        body.lineTo(17.5, 4.5);
        body.lineTo(17.5, 17.5);
        body.lineTo(2.5, 17.5);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(Grey);
        p.drawRect(QRectF(5.5, 11.5, 9, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        p.drawRect(QRectF(11, 3.5, 2, 4));
    },
    // 2 remove a point
    [](QPainter& p) {
        PlotPoint(p);
        Badge(p, Red);
        BadgeSign(p, false);
    },
    // 3 print: a printer with a sheet
    [](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 1.5, 9, 6));
        p.setBrush(Grey);
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        p.setBrush(Paper);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
        p.drawLine(QPointF(7.5, 15.5), QPointF(12.5, 15.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawEllipse(QPointF(15.5, 10), 1, 1);
    },
    // 4 view spectra: a spectrum on a chart
    [](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 2.5, 17, 15));
        SpectrumCurve(p, QRectF(3.5, 5.5, 13, 10));
    },
    // 5 spectra: a spectrum file
    [](QPainter& p) {
        Page(p, QRectF(3.5, 1.5, 13, 17));
        SpectrumCurve(p, QRectF(5.5, 6.5, 9, 9));
    },
    // 6 exit: a door and the way out
    [](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(QColor(0xb8, 0x7a, 0x48));
        p.drawRect(QRectF(2.5, 1.5, 9, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(Amber);
        p.drawEllipse(QPointF(9.3, 10.5), 1, 1);
        p.setPen(QPen(Green, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 10), QPointF(18, 10));
        p.drawLine(QPointF(15.5, 7.2), QPointF(18.2, 10));
        p.drawLine(QPointF(15.5, 12.8), QPointF(18.2, 10));
    },
    // 7 new: a blank page with a spark
    [](QPainter& p) {
        Page(p, QRectF(3.5, 1.5, 13, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(Amber);
        QPolygonF star;
        for (int i = 0; i < 8; ++i) {
            const qreal r = (i % 2) ? 1.4 : 4.2;
            // Eight vertices, 45° apart, alternate between radius 4.2 and radius 1.4 to make a
            // four-pointed star. For example, i = 0 gives the tip (14.5, 10.3) straight above the
            // centre.
            const qreal a = i * 3.14159265 / 4;
            // Subtracting the cosine makes angle 0 point up, because y grows downward.
            star << QPointF(14.5 + r * std::sin(a), 14.5 - r * std::cos(a));
        }
        p.drawPolygon(star);
    },
    // 8 open: a folder
    [](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(QColor(0xd8, 0x92, 0x28));
        QPainterPath back;
        back.moveTo(1.5, 4.5);
        back.lineTo(7.5, 4.5);
        back.lineTo(9.5, 6.5);
        back.lineTo(16.5, 6.5);
        back.lineTo(16.5, 16.5);
        back.lineTo(1.5, 16.5);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(Amber);
        QPolygonF front({QPointF(1.5, 16.5), QPointF(4.5, 9.5), QPointF(18.5, 9.5), QPointF(15.5, 16.5)});
        p.drawPolygon(front);
    },
    // 9 reset: a turning arrow
    [](QPainter& p) {
        p.setPen(QPen(Blue, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree; the arc starts at 100° and sweeps 290°
        // counter-clockwise, which leaves a 70° gap near the top where the arrowhead sits.
        p.drawArc(QRectF(3.5, 3.5, 13, 13), 100 * 16, 290 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        QPolygonF head({QPointF(7.0, 0.8), QPointF(12.8, 3.6), QPointF(7.4, 7.4)});
        p.drawPolygon(head);
    },
    // 10 export: a page sent on
    [](QPainter& p) {
        Page(p, QRectF(1.5, 1.5, 12, 17));
        p.setPen(QPen(Green, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(7.5, 10.5), QPointF(17.5, 10.5));
        p.drawLine(QPointF(14.5, 7.3), QPointF(17.7, 10.5));
        p.drawLine(QPointF(14.5, 13.7), QPointF(17.7, 10.5));
    },
    // 11 add a point
    [](QPainter& p) {
        PlotPoint(p);
        Badge(p, Green);
        BadgeSign(p, true);
    },
    // 12 about
    [](QPainter& p) { Letter(p, Blue, QStringLiteral("i")); },
    // 13 help
    [](QPainter& p) { Letter(p, Green, QStringLiteral("?")); },
    // 14 modify a point: a pencil over it
    [](QPainter& p) {
        PlotPoint(p);
        // save and restore keep the translation and rotation from reaching later drawing on the
        // same painter.
        p.save();
        // The pencil is drawn upright in its own coordinates, with the body from −6.5 to 2.5 and
        // the tip reaching 6, then turned 45° about (14, 13).
        p.translate(14, 13);
        p.rotate(45);
        p.setPen(Outline(0.9));
        p.setBrush(Amber);
        p.drawRect(QRectF(-1.8, -6.5, 3.6, 9));
        p.setBrush(QColor(0xf2, 0xd2, 0xa9));
        QPolygonF tip({QPointF(-1.8, 2.5), QPointF(1.8, 2.5), QPointF(0, 6)});
        p.drawPolygon(tip);
        p.restore();
    },
    // 15 point values: a table of numbers beside a point
    [](QPainter& p) {
        p.setPen(Outline());
        p.setBrush(Paper);
        p.drawRect(QRectF(1.5, 2.5, 17, 15));
        p.setBrush(LightBlue);
        p.drawRect(QRectF(1.5, 2.5, 17, 4));
        p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 17.5));
        p.setPen(QPen(Grey, 1.2, Qt::SolidLine, Qt::FlatCap));
        for (const qreal y : {9.5, 12.5, 15.5})
            p.drawLine(QPointF(9.5, y), QPointF(16.5, y));
        p.setPen(Qt::NoPen);
        p.setBrush(Red);
        p.drawEllipse(QPointF(4.5, 9.5), 1.6, 1.6);
        p.setBrush(Green);
        p.drawEllipse(QPointF(4.5, 14), 1.6, 1.6);
    },
};

// Same order as Pictures; each name becomes the PNG file name.
const char* const Names[PictureCount] = {
    "copy-image", "save",  "remove-point", "print",     "view-spectra", "spectra", "exit",         "new",
    "open",       "reset", "export",       "add-point", "about",        "help",    "modify-point", "point-values",
};

bool Write(const QString& folder, int index, int scale)
{
    // A premultiplied ARGB image filled with transparent gives the pictures a clear background.
    QImage image(20 * scale, 20 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling after the painter starts lets the same 20-unit drawing fill a 40 × 40 image when
    // scale is 2.
    p.scale(scale, scale);
    Pictures[index](p);
    p.end();
    QString name = QStringLiteral("%1/%2").arg(folder, QLatin1String(Names[index]));
    if (scale > 1)
        name += QStringLiteral("@%1x").arg(scale);
    return image.save(name + QStringLiteral(".png"));
}

bool WriteAboutPicture(const QString& file)
{
    const QSize size(561, 400);
    // An opaque format; the fillRect below covers every pixel before anything else is drawn.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(image.rect(), QColor(0x14, 0x1b, 0x24));

    // The diagram as the program draws it, in full colour on the same dark ground.
    TScene scene = DefaultScene(360, 360);
    scene.Observer = Cie1931();
    scene.Options.FullColor = true;
    scene.Options.AxisColor = RGBColor(0x8a, 0x96, 0xa6);
    scene.Options.BackColor = RGBColor(0x14, 0x1b, 0x24);
    scene.Options.Font.Color = RGBColor(0xb8, 0xc2, 0xd0);
    scene.Options.Font.Bold = false;
    SetPlotOptions(scene);
    {
        // The block frees the plot bitmap as soon as its image has been copied onto the picture.
        TBitmap plot;
        CreateBitmapPlot(scene, plot);
        p.drawImage(QPoint(14, 20), plot.Image());
    }

    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xf2, 0xf4, 0xf7));
    p.drawText(QRectF(386, 70, 170, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumicor"));

    QFont body(QStringLiteral("Liberation Sans"));
    body.setPixelSize(14);
    p.setFont(body);
    p.setPen(QColor(0xb8, 0xc2, 0xd0));
    p.drawText(QRectF(386, 128, 165, 120), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("CIE 1931 X, Y coordinate calculation\n\nChromaticity diagram, colour points and "
                              "the chromaticity of measured spectra."));
    body.setPixelSize(12);
    p.setFont(body);
    p.setPen(QColor(0x7d, 0x8a, 0x9b));
    p.drawText(QRectF(386, 300, 165, 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Version 0.1"));

    // Uses the same stops as SpectrumCurve; the gradient spans x from 386 to 546, matching the
    // 160-wide rule drawn under the title.
    QLinearGradient rainbow(386, 0, 546, 0);
    rainbow.setColorAt(0.0, QColor(0x6a, 0x3d, 0xc8));
    rainbow.setColorAt(0.3, QColor(0x2f, 0x6f, 0xc0));
    rainbow.setColorAt(0.5, QColor(0x2e, 0x9a, 0x52));
    rainbow.setColorAt(0.7, QColor(0xe8, 0xc0, 0x20));
    rainbow.setColorAt(1.0, QColor(0xd2, 0x3a, 0x34));
    p.fillRect(QRectF(386, 124, 160, 3), rainbow);
    p.end();
    return image.save(file);
}

// The application's icon: a chromaticity diagram on a chart, in the menu
// pictures' palette and outline, on 64 x 64 units. The PNGs and the SVG are
// made from these same shapes, so every size looks alike.
struct TGradientStop {
    // Position along the gradient, from 0 to 1.
    qreal At;
    QColor Color;
};

struct TIconFill {
    bool Radial = false;
    QPointF From; // a radial fill's centre
    QPointF To; // a radial fill's edge
    std::vector<TGradientStop> Stops;
};

struct TAppIcon {
    QRectF Tile = QRectF(4, 4, 56, 56);
    qreal TileRadius = 7;
    qreal Line = 2; // the menu pictures' one-pixel outline at 20 units
    // Each fill paints this same polygon in turn, and the outline is drawn over all of them.
    QPolygonF Locus;
    QPolygonF Gamut;
    QPolygonF Axes;
    QPointF Point;
    qreal PointRadius = 3.5;
    std::vector<TIconFill> Fills;
};

// Maps chromaticity to icon units with y flipped. For example, (0.3127, 0.329) becomes (29.42,
// 37.21), and the axes' corner at (11, 53) lies two units left of x = 0.
QPointF IconXY(double x, double y)
{
    return QPointF(13 + x * 52.5, 53 - y * 48);
}

TAppIcon MakeAppIcon()
{
    TAppIcon icon;
    // Samples from 380 to 700 nm in 5 nm steps, 65 samples before thinning.
    for (int nm = 380; nm <= 700; nm += 5) {
        float x = 0.0f;
        float y = 0.0f;
        Cie1931()->LocusXY(nm, x, y);
        // The ends crowd together; a point closer than this cannot be seen.
        const QPointF at = IconXY(x, y);
        // The first sample is always kept; each later one is kept only if it lies at least 0.4
        // units from the last kept point. The closed polygon joins the two ends with a straight
        // edge.
        if (icon.Locus.isEmpty() || QLineF(icon.Locus.back(), at).length() >= 0.4)
            icon.Locus << at;
    }
    // The NTSC primaries, as the program's first plot shows them.
    icon.Gamut << IconXY(0.67, 0.33) << IconXY(0.21, 0.71) << IconXY(0.14, 0.08);
    icon.Axes << QPointF(11, 9) << QPointF(11, 53) << QPointF(55, 53);
    icon.Point = IconXY(0.3127, 0.329);
    const QColor violet(0x6a, 0x3d, 0xc8);
    QColor clearRed = Red;
    // A transparent red makes the second layer fade from nothing at its start to full red at its
    // end, over the first layer.
    clearRed.setAlpha(0);
    QColor white = Qt::white;
    QColor clearWhite = Qt::white;
    white.setAlpha(220);
    clearWhite.setAlpha(0);
    // Three layers are painted in this order onto the locus: a violet-blue-green linear gradient,
    // a red fade, and a white radial glow whose radius is the From–To distance, 0.22 × 48 = 10.56
    // units.
    icon.Fills = {
        {false, IconXY(0.17, 0.0), IconXY(0.1, 0.7), {{0.0, violet}, {0.35, Blue}, {1.0, Green}}},
        {false, IconXY(0.36, 0.36), IconXY(0.64, 0.33), {{0.0, clearRed}, {1.0, Red}}},
        {true, IconXY(0.31, 0.33), IconXY(0.31, 0.55), {{0.0, white}, {1.0, clearWhite}}},
    };
    return icon;
}

void PaintAppIcon(QPainter& p, const TAppIcon& icon)
{
    p.setPen(Outline(icon.Line));
    p.setBrush(Paper);
    p.drawRoundedRect(icon.Tile, icon.TileRadius, icon.TileRadius);
    p.setPen(Qt::NoPen);
    for (const TIconFill& fill : icon.Fills) {
        // The gradient is assigned first and given its stops afterwards, so the stops land on
        // whichever kind the fill asks for.
        QGradient gradient;
        if (fill.Radial)
            gradient = QRadialGradient(fill.From, QLineF(fill.From, fill.To).length());
        else
            gradient = QLinearGradient(fill.From, fill.To);
        for (const TGradientStop& stop : fill.Stops)
            gradient.setColorAt(stop.At, stop.Color);
        p.setBrush(gradient);
        // Every layer fills the same polygon, so later layers show over earlier ones only where
        // their colours are not transparent.
        p.drawPolygon(icon.Locus);
    }
    p.setBrush(Qt::NoBrush);
    // The gamut is drawn thinner and before the locus outline, so the locus line lies on top where
    // they cross.
    p.setPen(Outline(icon.Line * 0.75));
    p.drawPolygon(icon.Gamut);
    p.setPen(Outline(icon.Line));
    p.drawPolygon(icon.Locus);
    p.drawPolyline(icon.Axes);
    p.setBrush(Red);
    p.drawEllipse(icon.Point, icon.PointRadius, icon.PointRadius);
}

QString SvgNumber(qreal v)
{
    // Two decimals, then a trailing run of zeros and the dot before it is stripped: 3.50 becomes
    // "3.5" and 4.00 becomes "4". The 'f' format always writes a dot, so zeros of the integer
    // part, as in 100.00, are never removed.
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString SvgPoints(const QPolygonF& polygon)
{
    QStringList points;
    for (const QPointF& pt : polygon)
        points << SvgNumber(pt.x()) + QLatin1Char(',') + SvgNumber(pt.y());
    return points.join(QLatin1Char(' '));
}

QString SvgStops(const TIconFill& fill)
{
    QString out;
    for (const TGradientStop& stop : fill.Stops)
        out += QStringLiteral("      <stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>\n")
                   .arg(SvgNumber(stop.At), stop.Color.name(QColor::HexRgb), SvgNumber(stop.Color.alphaF()));
    return out;
}

QString AppIconSvg(const TAppIcon& icon)
{
    const QString ink = Ink.name(QColor::HexRgb);
    const QString stroke = QStringLiteral("stroke=\"%1\" stroke-linecap=\"round\" stroke-linejoin=\"round\"").arg(ink);
    QString defs;
    QString fills;
    // One gradient definition and one polygon per fill, with ids fill0, fill1 and so on, in the
    // order PaintAppIcon paints them, so the layering matches the PNGs.
    for (std::size_t i = 0; i < icon.Fills.size(); ++i) {
        const TIconFill& f = icon.Fills[i];
        const QString id = QStringLiteral("fill%1").arg(i);
        if (f.Radial)
            defs += QStringLiteral("    <radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" cy=\"%3\" "
                                   "r=\"%4\">\n%5    </radialGradient>\n")
                        .arg(id, SvgNumber(f.From.x()), SvgNumber(f.From.y()), SvgNumber(QLineF(f.From, f.To).length()),
                             SvgStops(f));
        else
            defs += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" "
                                   "x2=\"%4\" y2=\"%5\">\n%6    </linearGradient>\n")
                        .arg(id, SvgNumber(f.From.x()), SvgNumber(f.From.y()), SvgNumber(f.To.x()), SvgNumber(f.To.y()),
                             SvgStops(f));
        fills += QStringLiteral("  <polygon points=\"%1\" fill=\"url(#%2)\"/>\n").arg(SvgPoints(icon.Locus), id);
    }
    const QRectF& t = icon.Tile;
    // Elements follow PaintAppIcon's order: tile, fills, gamut, locus, axes and point, so later
    // shapes cover earlier ones in the same way.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
               "  <defs>\n%1  </defs>\n")
               .arg(defs)
        + QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\" "
                         "stroke-width=\"%7\" %8/>\n")
              .arg(SvgNumber(t.x()), SvgNumber(t.y()), SvgNumber(t.width()), SvgNumber(t.height()),
                   SvgNumber(icon.TileRadius), Paper.name(QColor::HexRgb), SvgNumber(icon.Line), stroke)
        + fills
        + QStringLiteral("  <polygon points=\"%1\" fill=\"none\" stroke-width=\"%2\" %3/>\n")
              .arg(SvgPoints(icon.Gamut), SvgNumber(icon.Line * 0.75), stroke)
        + QStringLiteral("  <polygon points=\"%1\" fill=\"none\" stroke-width=\"%2\" %3/>\n")
              .arg(SvgPoints(icon.Locus), SvgNumber(icon.Line), stroke)
        + QStringLiteral("  <polyline points=\"%1\" fill=\"none\" stroke-width=\"%2\" %3/>\n")
              .arg(SvgPoints(icon.Axes), SvgNumber(icon.Line), stroke)
        + QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke-width=\"%5\" %6/>\n")
              .arg(SvgNumber(icon.Point.x()), SvgNumber(icon.Point.y()), SvgNumber(icon.PointRadius),
                   Red.name(QColor::HexRgb), SvgNumber(icon.Line), stroke)
        + QStringLiteral("</svg>\n");
}

bool WriteAppIcon(const QString& folder)
{
    const TAppIcon icon = MakeAppIcon();
    // The 64-unit drawing is scaled to each size; for example, the 2-unit line becomes 1.5 pixels
    // at 48.
    for (const int size : {48, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 64.0, size / 64.0);
        PaintAppIcon(p, icon);
        p.end();
        // Stops at the first size that cannot be saved; larger sizes are then not written.
        if (!image.save(QStringLiteral("%1/lumicor-%2.png").arg(folder).arg(size)))
            return false;
    }
    QFile svg(folder + QStringLiteral("/lumicor.svg"));
    // Short-circuits in order: open, write (which returns −1 on error), then flush; the QFile
    // destructor closes the file.
    return svg.open(QIODevice::WriteOnly) && svg.write(AppIconSvg(icon).toUtf8()) >= 0 && svg.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the tool runs without a display, but keeps any
    // platform already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicons APPFOLDER\n");
        // Exit code 2 means wrong usage, and 1 means a file could not be written.
        return 2;
    }
    const QString appFolder = QString::fromLocal8Bit(argv[1]);
    const QString folder = appFolder + QStringLiteral("/icons");
    // The result of mkpath is not checked; a folder that cannot be made shows up as a failed write
    // below.
    QDir().mkpath(folder);
    // Writes both scales for each index and stops at the first picture that fails.
    for (int i = 0; i < PictureCount; ++i)
        if (!Write(folder, i, 1) || !Write(folder, i, 2)) {
            std::fprintf(stderr, "makeicons: cannot write picture %d\n", i);
            return 1;
        }
    if (!WriteAboutPicture(appFolder + QStringLiteral("/about-picture.png"))) {
        std::fprintf(stderr, "makeicons: cannot write the About picture\n");
        return 1;
    }
    if (!WriteAppIcon(folder)) {
        std::fprintf(stderr, "makeicons: cannot write the application icon\n");
        return 1;
    }
    return 0;
}
