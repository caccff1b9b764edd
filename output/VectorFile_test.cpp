// SVG and PDF exports drawn by outside renderers (rsvg-convert, pdftoppm) at
// the export size, compared with the BMP export of the same scene: the fill
// and background pixel for pixel away from the lines, and the lines where the
// bitmap has them.

#include "output/VectorFile.h"

#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "draw/Diagram.h"
#include "draw/GamutFill.h"
#include "draw/Render.h"
#include "output/Export.h"
#include "scene/CiePoints.h"
#include "scene/Scene.h"
#include "tests/ObserverTestUtil.h"
#include "tests/OutputReaders.h"
#include "tests/PointTestUtil.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

// One export case: its name for the trace, the scene size, and Change, which edits the default
// scene after Built has set the observer.
struct TVectorCase {
    const char* Name;
    int Width;
    int Height;
    std::function<void(TScene&)> Change;
};

// Every fill mode, every symbol, list and attached labels, a wide pen (800
// pixels), an odd size and a light background.
const TVectorCase Cases[] = {
    {"no fill, list labels, every shape, the loci", 400, 400,
     [](TScene& s) {
         s.Options.PlanckianLocus = true;
         s.Options.DaylightLocus = true;
         s.Options.WavelengthLabels = true;
         // Shapes 1 to 6, one point each, at x from 0.19 to 0.64 and y from 0.27 to 0.62, so no
         // two share a place; every argument after the label varies with shape.
         for (int shape = 1; shape <= 6; ++shape)
             s.Points.Append(MakePoint(0.1f + 0.09f * shape, 0.2f + 0.07f * shape, QStringLiteral("S%1").arg(shape),
                                       shape, RGBColor(40 * shape, 255 - 30 * shape, 128), 1 + shape % 4,
                                       shape % 2 == 1));
     }},
    {"full colour, attached labels, 800", 800, 800,
     [](TScene& s) {
         s.Options.FullColor = true;
         s.Options.LabelMode = 2;
         s.Points.Append(MakePoint(0.3127f, 0.329f, QStringLiteral("D65"), 1, clBlack, 3, true));
         s.Points.Append(MakePoint(0.5f, 0.4f, QStringLiteral("warm"), 6, clWhite, 4, false));
     }},
    {"gamut only, Rec.2020, white background, 333 x 287", 333, 287,
     [](TScene& s) {
         SelectStandard(s, TStandardId::Rec2020);
         s.Options.GamutOnly = true;
         s.Options.BackColor = clWhite;
         s.Options.AxisColor = clBlue;
         SetPlotOptions(s);
         s.Points.Append(MakePoint(0.2f, 0.3f, QStringLiteral("a"), 2, clRed, 2, true));
     }},
};

// The default scene of the case's size with the CIE 1931 observer, set before Change so that the
// case's edits see it.
TScene Built(const TVectorCase& c)
{
    TScene s = DefaultScene(c.Width, c.Height);
    s.Observer = Cie1931();
    c.Change(s);
    return s;
}

// RGB32 gives the BMP, the renderers' images and the bitmaps a single format, so their QRgb values
// compare directly.
QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The bitmap with its fill and nothing over it, and where the finished
// bitmap has lines, texts and symbols: what the drawing put over the fill,
// and the locus's outline.
struct TLines {
    QImage Base;
    std::vector<bool> Mask;
    std::vector<bool> Text; // the letters among them
};

// Draws the outline alone, then the gamut on it (Base), then the whole plot twice, once with the
// font colour changed. A pixel joins Mask where the full plot differs from Base or where the
// outline alone has the locus colour; it joins Text where the two full plots differ, which only
// letters do.
TLines Lines(const TScene& scene)
{
    TBitmap outline(scene.Width, scene.Height);
    DrawBlankOutline(scene, outline);
    const QImage locus = Rgb(outline.Image());
    DrawGamut(scene, outline);
    const std::size_t n = std::size_t(scene.Width) * std::size_t(scene.Height);
    TLines out{Rgb(outline.Image()), std::vector<bool>(n), std::vector<bool>(n)};
    TBitmap plot;
    CreateBitmapPlot(scene, plot);
    const QImage full = Rgb(plot.Image());
    // Only the letters change with the font's colour.
    TScene recoloured = scene;
    // XOR with 0x808080 moves each channel of the font colour by 128, so letter pixels change
    // whatever the font colour was.
    recoloured.Drawing.PlotFont.Color ^= 0x808080;
    TBitmap other;
    CreateBitmapPlot(recoloured, other);
    const QImage otherText = Rgb(other.Image());
    const QRgb locusColor = qRgb(RedOf(LocusColor), GreenOf(LocusColor), BlueOf(LocusColor));
    for (int y = 0; y < scene.Height; ++y)
        for (int x = 0; x < scene.Width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(scene.Width) + std::size_t(x);
            out.Mask[i] = full.pixel(x, y) != out.Base.pixel(x, y) || locus.pixel(x, y) == locusColor;
            out.Text[i] = full.pixel(x, y) != otherText.pixel(x, y);
        }
    return out;
}

// Marks every pixel within by of a marked one, a square of side 2 * by + 1 clipped at the edges:
// by = 2 marks a 5 x 5 block around each.
std::vector<bool> Grown(const std::vector<bool>& mask, int w, int h, int by)
{
    std::vector<bool> out(mask.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                continue;
            for (int dy = -by; dy <= by; ++dy)
                for (int dx = -by; dx <= by; ++dx)
                    if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                        out[std::size_t(y + dy) * std::size_t(w) + std::size_t(x + dx)] = true;
        }
    return out;
}

// The sum of the channel differences, from 0 to 765: black against white gives 765.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Clearly another colour, not an antialiased shade of the same.
constexpr int Visible = 96;

// Each test gets its own temporary directory for the files it writes and reads back.
class VectorExport : public ::testing::Test {
protected:
    QTemporaryDir Dir;
};

} // namespace

TEST_F(VectorExport, DrawnByOutsideRenderersTheyMatchTheBitmapExport)
{
    for (const TVectorCase& c : Cases) {
        for (const TImageFormat format : {TImageFormat::Svg, TImageFormat::Pdf}) {
            const bool svg = format == TImageFormat::Svg;
            SCOPED_TRACE(std::string(c.Name) + (svg ? " (SVG)" : " (PDF)"));
            const TScene scene = Built(c);
            const int w = c.Width;
            const int h = c.Height;
            const QString path = Dir.filePath(svg ? QStringLiteral("plot.svg") : QStringLiteral("plot.pdf"));
            // The same scene is written as the vector file and as BMP at one size, so the two
            // readings can be compared pixel for pixel.
            RenderSceneToFile(scene, w, h, format, path);
            RenderSceneToFile(scene, w, h, TImageFormat::Bmp, Dir.filePath(QStringLiteral("plot.bmp")));

            std::string why;
            const std::optional<QImage> rendered = ReadBack(format, path, why);
            ASSERT_TRUE(rendered) << why;
            const std::optional<QImage> bmp
                = ReadBack(TImageFormat::Bmp, Dir.filePath(QStringLiteral("plot.bmp")), why);
            ASSERT_TRUE(bmp) << why;
            // The outside renderer has to give exactly the export size, or no pixel would line up.
            ASSERT_EQ(rendered->size(), QSize(w, h));
            const QImage vector = Rgb(*rendered);
            const QImage bitmap = Rgb(*bmp);

            const TLines drawn = Lines(scene);
            // Background and fill have to match exactly beyond 2 pixels of any line; byText widens
            // the letters by one pixel, as each renderer shapes them in its own way.
            const std::vector<bool> nearLines = Grown(drawn.Mask, w, h, 2);
            const std::vector<bool> byLines = Grown(drawn.Mask, w, h, 3);
            const std::vector<bool> byText = Grown(drawn.Text, w, h, 1);
            const QImage fillLayer = FillLayer(scene);
            long fillPixels = 0, unequal = 0, stray = 0;
            long linePixels = 0, missed = 0, textPixels = 0, textMissed = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
                    const QRgb v = vector.pixel(x, y);
                    const QRgb b = bitmap.pixel(x, y);
                    if (!nearLines[i]) {
                        // Background and fill: the very pixels of the bitmap.
                        fillPixels += !fillLayer.isNull() && qAlpha(fillLayer.pixel(x, y)) != 0;
                        unequal += v != b;
                    } else if (!byLines[i]) {
                        stray += ChannelDistance(v, b) > Visible;
                    }
                    // A pixel that a line (or a letter) clearly painted: the vector
                    // paints it too, or its neighbour, at least a third as strongly
                    // (a thin slanted line spreads over two pixels there).
                    const int strength = ChannelDistance(b, drawn.Base.pixel(x, y));
                    // Only pixels of Mask painted by more than 192 (2 * Visible) are checked.
                    if (!drawn.Mask[i] || strength <= 2 * Visible)
                        continue;
                    // A match is a pixel of the 3 x 3 block whose vector colour leaves Base by at
                    // least a third of strength and comes nearer to the bitmap's colour than
                    // strength: with a strength of 300, at least 100 from Base and under 300 from
                    // b.
                    bool near = false;
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx)
                            near = vector.valid(x + dx, y + dy)
                                && 3 * ChannelDistance(vector.pixel(x + dx, y + dy), drawn.Base.pixel(x + dx, y + dy))
                                    >= strength
                                && ChannelDistance(vector.pixel(x + dx, y + dy), b) < strength;
                    // Pixels within one pixel of a letter are counted apart from line pixels, and
                    // a tenth of them may miss.
                    if (byText[i]) {
                        ++textPixels;
                        textMissed += !near;
                    } else {
                        ++linePixels;
                        missed += !near;
                    }
                }
            }
            EXPECT_EQ(unequal, 0) << "pixels away from the lines that differ";
            if (scene.Options.FullColor || scene.Options.GamutOnly) {
                // More than a tenth of the picture, 64,000 pixels at 800 x 800.
                EXPECT_GT(fillPixels, long(w) * h / 10) << "the fill was compared";
            }
            EXPECT_EQ(stray, 0) << "lines where the bitmap has none";
            // The missed count only means something when enough line pixels were checked.
            EXPECT_GT(linePixels, 500);
            EXPECT_EQ(missed, 0) << "of " << linePixels << " line pixels";
            // Letters are shaped by each renderer's own font engine, hinted or not.
            EXPECT_GT(textPixels, 200);
            EXPECT_LE(textMissed, textPixels / 10) << "of " << textPixels << " letter pixels";
        }
    }
}

TEST_F(VectorExport, TheFillIsOneLosslessImageBeneathTheVectors)
{
    // A full-colour scene of 300 x 300 pixels with one point.
    TScene scene = DefaultScene(300, 300);
    scene.Observer = Cie1931();
    scene.Options.FullColor = true;
    scene.Points.Append(MakePoint(0.3f, 0.3f, QStringLiteral("p"), 1, clRed, 2, true));

    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    WriteSvgPlot(scene, svg);
    const QByteArray text = svg.data();
    // The fill is a single image, embedded as base64 PNG; the locus and axes add more than 100
    // vector elements.
    EXPECT_EQ(text.count("<image"), 1);
    EXPECT_TRUE(text.contains("data:image/png;base64,"));
    EXPECT_GT(text.count("<polyline") + text.count("<path"), 100) << "the locus and axes as vectors";
    EXPECT_TRUE(text.contains(">CIE X</text>")) << "texts as text";
    const qsizetype image = text.indexOf("<image");
    // The image comes before the first text in the file, and SVG paints in file order, so it lies
    // beneath.
    EXPECT_LT(image, text.indexOf(">CIE X</text>")) << "the image first, beneath";

    // Without a fill there is no image at all.
    scene.Options.FullColor = false;
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    WriteSvgPlot(scene, plain);
    EXPECT_EQ(plain.data().count("<image"), 0);

    // The PDF's image is stored losslessly (no DCT, the JPEG filter).
    scene.Options.FullColor = true;
    const QString pdf = Dir.filePath(QStringLiteral("plot.pdf"));
    RenderSceneToFile(scene, 300, 300, TImageFormat::Pdf, pdf);
    const TToolRun images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.Found)
        << "pdfimages is missing: install the project's test dependencies (tools/install-deps.sh)";
    ASSERT_TRUE(images.Ok) << images.Output.toStdString();
    // The first two lines of pdfimages -list are its header; each line after them is one image.
    const QStringList rows = images.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty()) << images.Output.toStdString();
    for (const QString& row : rows) {
        EXPECT_FALSE(row.contains(QStringLiteral("jpeg"))) << row.toStdString();
        // Each image is 300 x 300, one image pixel per unit of the page.
        EXPECT_TRUE(row.contains(QStringLiteral(" 300   300 "))) << row.toStdString();
    }
    const TToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.Output.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << info.Output.toStdString();
    // One page at PdfDpi, a point per pixel: 300 pixels make a side of 300 points.
    EXPECT_TRUE(info.Output.contains(QStringLiteral("300 x 300 pts"))) << info.Output.toStdString();
}

TEST_F(VectorExport, TheExportTableOffersBothAfterTheFour)
{
    EXPECT_EQ(FilterExtension(SvgFilterIndex), QStringLiteral(".svg"));
    EXPECT_EQ(FilterExtension(PdfFilterIndex), QStringLiteral(".pdf"));
    // SVG and PDF sit after EMF and before PNG in the filter text.
    EXPECT_TRUE(ExportFilter().endsWith(
        QStringLiteral("Enhanced Windows Metafile (*.emf)|*.emf|Scalable Vector Graphics (*.svg)|*.svg|PDF document "
                       "(*.pdf)|*.pdf|PNG file (*.png)|*.png")));
    EXPECT_EQ(ImageFormatFromFileName(QStringLiteral("a.SVG")), TImageFormat::Svg);
    EXPECT_EQ(ImageFormatFromFileName(QStringLiteral("a.pdf")), TImageFormat::Pdf);
    // A raster picture is never written as a vector file.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // A QImage is raster data, so writing it as SVG raises EUnsupportedFileType.
    EXPECT_THROW(WriteImage(QImage(2, 2, QImage::Format_BGR888), TImageFormat::Svg, out), EUnsupportedFileType);
}
