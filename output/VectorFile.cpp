#include "output/VectorFile.h"

#include "base/Errors.h"
#include "cie/ColorStd.h"
#include "draw/Diagram.h"
#include "draw/GamutFill.h"
#include "draw/Render.h"
#include "plot/PlotLayer.h"
#include "plot/VectorTwin.h"
#include "scene/Scene.h"

#include <QBuffer>
#include <QPageSize>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// Longest piece of the locus drawn in one colour: the outline's colour
// follows the chromaticity under it, pixel by pixel in the bitmap.
constexpr double LocusPieceLength = 3.0;

// Poppler's renderer takes the far edges of an image on a PDF page one pixel
// further than they lie and then resamples it; drawn a thousandth of a pixel
// short, the fill keeps one image pixel per pixel of the page there too.
constexpr double FillShrink = 1e-3;

bool HasFill(const TScene& scene)
{
    return scene.Options.FullColor || scene.Options.GamutOnly;
}

bool IsColor(const std::uint8_t* px, TColor c)
{
    return px[0] == BlueOf(c) && px[1] == GreenOf(c) && px[2] == RedOf(c);
}

// Draws the diagram up to its fill on the bitmap and returns what the fill
// painted; null when the scene has none.
QImage DrawUpToFill(const TScene& scene, TBitmap& bitmap)
{
    const int w = scene.Width;
    const int h = scene.Height;
    DrawBlankOutline(scene, bitmap);
    if (!HasFill(scene)) {
        DrawGamut(scene, bitmap);
        return {};
    }
    std::vector<bool> outline(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bitmap.ConstScanLine(y);
        for (int x = 0; x < w; ++x)
            outline[std::size_t(y) * std::size_t(w) + std::size_t(x)] = IsColor(row + 3 * x, LocusColor);
    }
    DrawGamut(scene, bitmap);
    bitmap.Image(); // the rows as they stand
    QImage layer(w, h, QImage::Format_ARGB32);
    if (layer.isNull())
        throw ELumicorError(QStringLiteral("Not enough memory for a fill of %1 x %2 pixels").arg(w).arg(h));
    const TColor back = scene.Drawing.PlotBackColor;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bitmap.ConstScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* px = row + 3 * x;
            const bool painted = !outline[std::size_t(y) * std::size_t(w) + std::size_t(x)] && !IsColor(px, back);
            out[x] = painted ? qRgb(px[2], px[1], px[0]) : qRgba(0, 0, 0, 0);
        }
    }
    return layer;
}

// The display colour that the fill gives the chromaticity of pixel (c, row).
TColor OutlineColor(const TScene& scene, const TViewport& view, int c, int row)
{
    const std::optional<TChromaticity> at
        = scene.Plane.ToChromaticity({PixelToWorldX(view, c), PixelToWorldY(view, row)});
    const float x = float(at ? at->X : NAN);
    const float y = float(at ? at->Y : NAN);
    float R, G, B;
    XYZtoRGB(scene.Standard, x, y, float(1.0 - x - y), R, G, B);
    std::uint8_t r, g, b;
    ScreenRGB(R, G, B, r, g, b);
    return RGBColor(r, g, b);
}

// The locus and purple line, in short pieces, each in the colour that the
// bitmap's outline has where the piece's middle lies.
void DrawLocus(const TScene& scene, TVectorTwin& twin)
{
    const TViewport view = SceneViewport(scene);
    const int width = scene.Width / 400 + scene.Drawing.PlotLine.Width;
    const std::vector<QPoint> at = LocusPixels(scene);
    for (std::size_t i = 0; i < at.size(); ++i) {
        const QPointF from(at[i]);
        const QPointF to(at[(i + 1) % at.size()]);
        const QPointF d = to - from;
        const int pieces = std::max(1, int(std::ceil(std::hypot(d.x(), d.y()) / LocusPieceLength)));
        for (int k = 0; k < pieces; ++k) {
            const QPointF a = from + d * (double(k) / pieces);
            const QPointF b = from + d * (double(k + 1) / pieces);
            const QPointF mid = (a + b) / 2.0;
            const int c = int(std::lround(mid.x()));
            const int row = int(std::lround(mid.y()));
            twin.CentreLine(a, b, width, OutlineColor(scene, view, c, row));
        }
    }
}

// Takes the twin off the canvas however the drawing ends.
class TTwinOnCanvas {
public:
    TTwinOnCanvas(TCanvas& canvas, TVectorTwin& twin)
        : Canvas_(canvas)
    {
        Canvas_.SetVectorTwin(&twin);
    }
    ~TTwinOnCanvas() { Canvas_.SetVectorTwin(nullptr); }
    TTwinOnCanvas(const TTwinOnCanvas&) = delete;
    TTwinOnCanvas& operator=(const TTwinOnCanvas&) = delete;

private:
    TCanvas& Canvas_;
};

void CheckPictureSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw ELumicorError(QStringLiteral("There is no picture to write"));
}

void CheckSize(const TScene& scene)
{
    CheckPictureSize(scene.Width, scene.Height);
}

void Paint(QPaintDevice& device, const std::function<void(QPainter&)>& draw)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ELumicorError(QStringLiteral("The vector picture could not be started"));
    // The PDF engine would otherwise store a colourful fill as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    try {
        draw(painter);
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end())
        throw ELumicorError(QStringLiteral("The vector picture could not be finished"));
}

void WriteSvgPicture(int width, int height, const std::function<void(QPainter&)>& draw, QIODevice& out)
{
    CheckPictureSize(width, height);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setResolution(MetafileDpi);
    svg.setTitle(MetafileTitle);
    svg.setDescription(MetafileCreator);
    Paint(svg, draw);
    // Qt states the size in millimetres, which readers turn back into pixels
    // rounded up (500 pixels come back as 501); in pixels it is exact.
    QByteArray bytes = buffer.data();
    static const QRegularExpression size(QStringLiteral(R"(width="[0-9.]+mm" height="[0-9.]+mm")"));
    const QRegularExpressionMatch m = size.match(QString::fromLatin1(bytes.left(512)));
    if (m.hasMatch())
        bytes.replace(m.capturedStart(), m.capturedLength(),
                      QStringLiteral(R"(width="%1" height="%2")").arg(width).arg(height).toLatin1());
    WriteBytes(out, bytes);
}

void WritePdfPicture(int width, int height, const std::function<void(QPainter&)>& draw, QIODevice& out)
{
    CheckPictureSize(width, height);
    QPdfWriter pdf(&out);
    // One page of exactly the plot, a point per pixel: Qt keeps a page's size
    // in whole points, which 96 pixels per inch would round for most sizes.
    pdf.setResolution(PdfDpi);
    pdf.setTitle(MetafileTitle);
    pdf.setCreator(MetafileCreator);
    if (!pdf.setPageSize(QPageSize(QSize(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch))
        || !pdf.setPageMargins(QMarginsF(0, 0, 0, 0)))
        throw ELumicorError(QStringLiteral("A PDF page of %1 x %2 pixels cannot be made").arg(width).arg(height));
    // QPdfWriter does not look at what its writes return: a file written
    // through WriteFileAtomically keeps the first failure and raises it.
    Paint(pdf, draw);
}

} // namespace

bool IsVectorFormat(TImageFormat format)
{
    return format == TImageFormat::Svg || format == TImageFormat::Pdf;
}

QImage FillLayer(const TScene& scene)
{
    CheckSize(scene);
    TBitmap bitmap(scene.Width, scene.Height);
    return DrawUpToFill(scene, bitmap);
}

void DrawVectorPlot(const TScene& scene, QPainter& painter)
{
    CheckSize(scene);
    // The bitmap is drawn alongside: the fill needs its rows, and the canvas
    // state (font, pens) that the drawing leaves for the next step.
    TBitmap bitmap(scene.Width, scene.Height);
    const QImage fill = DrawUpToFill(scene, bitmap);

    painter.fillRect(QRectF(0, 0, scene.Width, scene.Height), ToQColor(scene.Drawing.PlotBackColor));
    if (!fill.isNull()) {
        const bool pdf = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
        const double shrink = pdf ? FillShrink : 0.0;
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(fill.size()) - QSizeF(shrink, shrink)), fill);
    }
    TVectorTwin twin(painter);
    DrawLocus(scene, twin);
    const TTwinOnCanvas on(bitmap.Canvas(), twin);
    DrawPlotAboveFill(scene, bitmap);
    bitmap.Canvas().Flush();
}

void WriteSvgPlot(const TScene& scene, QIODevice& out)
{
    WriteSvgPicture(
        scene.Width, scene.Height, [&](QPainter& p) { DrawVectorPlot(scene, p); }, out);
}

void WritePdfPlot(const TScene& scene, QIODevice& out)
{
    WritePdfPicture(
        scene.Width, scene.Height, [&](QPainter& p) { DrawVectorPlot(scene, p); }, out);
}

void WriteVectorPlot(const TScene& scene, TImageFormat format, QIODevice& out)
{
    switch (format) {
    case TImageFormat::Svg: WriteSvgPlot(scene, out); return;
    case TImageFormat::Pdf: WritePdfPlot(scene, out); return;
    default: throw EUnsupportedFileType();
    }
}

void WriteVectorPicture(int width, int height, TImageFormat format, const std::function<void(QPainter&)>& draw,
                        QIODevice& out)
{
    switch (format) {
    case TImageFormat::Svg: WriteSvgPicture(width, height, draw, out); return;
    case TImageFormat::Pdf: WritePdfPicture(width, height, draw, out); return;
    default: throw EUnsupportedFileType();
    }
}
