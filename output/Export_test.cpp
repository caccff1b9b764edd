/*
 * Tests the export functions: how names get their extension and type, the print layout numbers,
 * and whether each export type writes the plot at the asked size. Each written file must read back
 * equal to the renderer's own pixels and leave the scene at 321 x 123. Failing exports must raise
 * the expected errors without leaving files behind. The ExportTest fixture loads a scene from a
 * data file in the source tree and gives each test a temporary folder through Path. TFileSizeLimit
 * and TSmallDisk make writes fail part-way, after which the tests check that the old file survives
 * and no temporary file remains.
 */
#include "output/Export.h"
#include "output/PrintLayout.h"
#include "tests/LocaleUtil.h"
#include "tests/OutputReaders.h"

#include "base/Errors.h"
#include "document/PlotDocument.h"
#include "draw/Render.h"
#include "scene/Scene.h"
#include "tests/OutputTestUtil.h"
#include "tests/RenderTestUtil.h"
#include "tests/WriteFaultUtil.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace {

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = StartTestScene(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        scene.Width = 321; // the on-screen size, which every export must put back
        scene.Height = 123;
    }
    TScene scene;
    // The export size differs from the scene's size on both sides, so an output at 321 x 123 would
    // show the export size was ignored.
    const TExportSize ExportSize{250, 210};
    // Files go into the QTemporaryDir, which removes them when the fixture is destroyed.
    QString Path(const QString& name) const { return Dir.filePath(name); }

    // The plot as the renderer draws it at the given size.
    QImage Plot(int width, int height) const
    {
        TBitmap bitmap;
        CreateBitmapPlot(SceneAtSize(scene, width, height), bitmap);
        // copy() gives the reference image pixels of its own, detached from the bitmap.
        return bitmap.Image().copy();
    }

    QTemporaryDir Dir;
};

} // namespace

TEST(FixImageExtension, AppendsTheTypesExtensionUnlessTheNameEndsWithIt)
{
    struct Case {
        int Filter;
        const char* Name;
        const char* Fixed;
    };
    // For BmpFilterIndex with "plot.png", the name's format is PNG rather than BMP and ".png"
    // differs from ".bmp", so ".bmp" is appended. For the path through "a.b", the last dot comes
    // after the last slash and ".Emf" matches in any case, so the name stays.
    const Case cases[] = {
        {JpegFilterIndex, "plot", "plot.jpg"},
        {JpegFilterIndex, "plot.JPG", "plot.JPG"},
        {BmpFilterIndex, "plot.png", "plot.png.bmp"},
        {WmfFilterIndex, "plot.emf", "plot.emf.wmf"},
        {EmfFilterIndex, "plot.", "plot..emf"},
        {BmpFilterIndex, "out.d/plot", "out.d/plot.bmp"},
        {EmfFilterIndex, "/home/u/a.b/plot.Emf", "/home/u/a.b/plot.Emf"},
        {WmfFilterIndex, "plot.wmf", "plot.wmf"},
        {0, "plot", "plot"}, // no type, nothing to append
        {PngFilterIndex + 1, "plot.x", "plot.x"},
        {PngFilterIndex, "plot", "plot.png"},
        {SvgFilterIndex, "plot", "plot.svg"},
        {PdfFilterIndex, "plot.PDF", "plot.PDF"},
    };
    for (const Case& c : cases) {
        QString name = QString::fromUtf8(c.Name);
        FixImageExtension(c.Filter, name);
        EXPECT_EQ(name, QString::fromUtf8(c.Fixed)) << c.Filter << " " << c.Name;
    }
}

// A name typed with a type's extension is a file of that type, whichever type
// the dialog showed: "x.png" was written as "x.png.bmp".
TEST(FixImageExtension, ATypedExtensionChoosesTheType)
{
    struct Case {
        int Shown;
        const char* Typed;
        int Type;
        const char* Written;
    };
    const Case cases[] = {
        {BmpFilterIndex, "x.png", PngFilterIndex, "x.png"},
        {JpegFilterIndex, "x.PNG", PngFilterIndex, "x.PNG"},
        {PngFilterIndex, "x.jpeg", JpegFilterIndex, "x.jpeg"},
        {WmfFilterIndex, "x.emf", EmfFilterIndex, "x.emf"},
        {PdfFilterIndex, "x.Svg", SvgFilterIndex, "x.Svg"},
        {BmpFilterIndex, "x.gif", BmpFilterIndex, "x.gif.bmp"}, // no type of ours
        {EmfFilterIndex, "out.png/plot", EmfFilterIndex, "out.png/plot.emf"},
        {PngFilterIndex, "plot", PngFilterIndex, "plot.png"},
    };
    // "x.gif" names none of the types, so the shown BMP type stays and ".bmp" is appended; in
    // "out.png/plot" the dot belongs to a folder, so EMF stays.
    for (const Case& c : cases) {
        QString name = QString::fromUtf8(c.Typed);
        const int type = FilterIndexOfName(c.Shown, name);
        FixImageExtension(type, name);
        EXPECT_EQ(type, c.Type) << c.Typed;
        EXPECT_EQ(name, QString::fromUtf8(c.Written)) << c.Typed;
    }
}

TEST(FixImageExtension, MetafileKindFollowsTheFinalExtension)
{
    EXPECT_TRUE(IsEnhancedMetafileName(QStringLiteral("plot.emf")));
    EXPECT_TRUE(IsEnhancedMetafileName(QStringLiteral("plot.EMF")));
    // Only the final suffix counts, and a folder name beginning with "e" does not.
    EXPECT_FALSE(IsEnhancedMetafileName(QStringLiteral("plot.emf.wmf")));
    EXPECT_FALSE(IsEnhancedMetafileName(QStringLiteral("e.d/plot.wmf")));
}

TEST(PrintLayout, SideSquareAndMargin)
{
    // Because the variables are constexpr, PrintLayout must work at compile time. The portrait
    // target square starts at the margin, 216, on both axes and is 4320 on a side.
    constexpr TPrintLayout portrait = PrintLayout(4800, 6600, false);
    EXPECT_EQ(portrait.S, 4320);
    EXPECT_EQ(portrait.M, 216);
    EXPECT_EQ(portrait.Target(), QRect(216, 216, 4320, 4320)); // up to, not including, 4536
    // The landscape page is 6600 x 4961, and the expected Side is 4961, its shorter extent.
    constexpr TPrintLayout landscape = PrintLayout(6600, 4961, true);
    EXPECT_EQ(landscape.Side, 4961);
    EXPECT_EQ(landscape.S, 4465);
    EXPECT_EQ(landscape.M, 223);
}

// Every type is rendered once at the export size, reads back to the plot's own
// pixels through an outside reader, and leaves the drawing size as it was.
TEST_F(ExportTest, EachTypeWritesThePlotAtTheExportSize)
{
    const QImage plot = Plot(ExportSize.Width, ExportSize.Height);
    struct Case {
        int Filter;
        TImageFormat Format;
        const char* Name;
    };
    for (const Case& c :
         {Case{BmpFilterIndex, TImageFormat::Bmp, "p.bmp"}, Case{JpegFilterIndex, TImageFormat::Jpeg, "p.jpg"},
          Case{WmfFilterIndex, TImageFormat::Wmf, "p.wmf"}, Case{EmfFilterIndex, TImageFormat::Emf, "p.emf"},
          Case{PngFilterIndex, TImageFormat::Png, "p.png"}}) {
        SCOPED_TRACE(c.Name);
        ExportPlotFile(scene, ExportSize, c.Filter, Path(c.Name));
        EXPECT_EQ(scene.Width, 321);
        EXPECT_EQ(scene.Height, 123);
        std::string why;
        const auto back = ReadBack(c.Format, Path(c.Name), why);
        ASSERT_TRUE(back) << why;
        ASSERT_EQ(back->size(), plot.size());
        const TPixelDiff d = ComparePixels(plot, *back);
        // JPEG is lossy, so it only needs a mean channel difference below 4; each other type must
        // match pixel for pixel.
        if (c.Format == TImageFormat::Jpeg)
            EXPECT_LT(d.MeanChannel, 4.0);
        else
            EXPECT_EQ(d.Pixels, 0);
    }
}

TEST_F(ExportTest, RenderSceneToFileWritesEveryTypeAtTheGivenSize)
{
    // The names mix letter cases and use "JPEG" to check how ImageFormatFromFileName maps them;
    // the size 64 x 48 differs from both the scene's size and ExportSize.
    for (auto [name, format] : {std::pair{"c.bmp", TImageFormat::Bmp}, std::pair{"c.JPEG", TImageFormat::Jpeg},
                                std::pair{"c.wmf", TImageFormat::Wmf}, std::pair{"c.Emf", TImageFormat::Emf},
                                std::pair{"c.png", TImageFormat::Png}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ImageFormatFromFileName(QString::fromUtf8(name)), format);
        RenderSceneToFile(scene, 64, 48, format, Path(name));
        std::string why;
        const auto back = ReadBack(format, Path(name), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->size(), QSize(64, 48));
        EXPECT_EQ(scene.Width, 321);
    }
    EXPECT_EQ(ImageFormatFromFileName(QStringLiteral("c.gif")), std::nullopt);
    // A bare "jpg" has no dot, so it names no format.
    EXPECT_EQ(ImageFormatFromFileName(QStringLiteral("jpg")), std::nullopt);
}

TEST_F(ExportTest, RenderSceneToFileRefusesSizesOutOfRange)
{
    // Each pair has one side at zero, negative or above the limit.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{10001, 10}, std::pair{-5, 10}}) {
        EXPECT_THROW(RenderSceneToFile(scene, w, h, TImageFormat::Bmp, Path("r.bmp")), ELumicorError) << w << "x" << h;
    }
    // None of the refused calls leaves r.bmp behind, and the scene keeps its size.
    EXPECT_FALSE(QFile::exists(Path("r.bmp")));
    EXPECT_EQ(scene.Width, 321);
}

TEST_F(ExportTest, UnsupportedTypeWritesNothing)
{
    try {
        // PngFilterIndex + 1 is one past the last type, so ExportFormat throws while
        // RenderSceneToFile's arguments are evaluated, before any file is opened, and the folder
        // stays empty.
        ExportPlotFile(scene, ExportSize, PngFilterIndex + 1, Path("u.bmp"));
        FAIL() << "no error";
    } catch (const ELumicorError& e) {
        // The EUnsupportedFileType error is caught here as an ELumicorError.
        EXPECT_EQ(e.Message, QStringLiteral("Unsupported file type"));
    }
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

// The file cannot be made: the error comes out, and the scene keeps its size.
TEST_F(ExportTest, FailedExportLeavesTheScene)
{
    for (int filter :
         {BmpFilterIndex, JpegFilterIndex, WmfFilterIndex, EmfFilterIndex, SvgFilterIndex, PdfFilterIndex,
          PngFilterIndex}) {
        // "missing/folder" does not exist, so creating the file fails for every type, SVG and PDF
        // included, and each failure must come out as EInOutError.
        EXPECT_THROW(ExportPlotFile(scene, ExportSize, filter, Path("missing/folder/p") + FilterExtension(filter)),
                     EInOutError);
        EXPECT_EQ(scene.Width, 321);
        EXPECT_EQ(scene.Height, 123);
    }
}

namespace {

// The vector pictures and the document, each written to path; the error's text, or empty.
struct TWriter {
    const char* Name;
    std::function<void(const TScene&, const QString&)> Write;
};

const std::vector<TWriter>& VectorAndDocumentWriters()
{
    // The list is built once and shared by both loops below; the two picture writers draw at 400 x
    // 300, and the document writer is given the same size.
    static const std::vector<TWriter> writers = {
        {"plot.svg",
         [](const TScene& scene, const QString& p) { RenderSceneToFile(scene, 400, 300, TImageFormat::Svg, p); }},
        {"plot.pdf",
         [](const TScene& scene, const QString& p) { RenderSceneToFile(scene, 400, 300, TImageFormat::Pdf, p); }},
        {"plot.lumicor", [](const TScene& scene, const QString& p) { WriteDocumentFile(p, scene, 400, 300); }},
    };
    return writers;
}

// Returns an empty string when the write succeeds, so a write that unexpectedly passes fails the
// comparison below.
std::string WriteError(const TWriter& writer, const TScene& scene, const QString& path)
{
    try {
        writer.Write(scene, path);
        return {};
    } catch (const EInOutError& e) {
        return e.Message.toStdString();
    }
}

} // namespace

// SVG and PDF (whose writer ignores failed writes) and documents keep the old
// file on a write that fails part-way, and say why; the temporary file goes too.
TEST_F(ExportTest, VectorPicturesAndDocumentsThatCannotBeWrittenKeepTheOldFile)
{
    for (const TWriter& w : VectorAndDocumentWriters()) {
        SCOPED_TRACE(w.Name);
        const QString target = Path(w.Name);
        w.Write(scene, target);
        // The file must exceed 1024 bytes so that the limit of 512 below stops the next write
        // part-way instead of letting it finish.
        ASSERT_GT(QFileInfo(target).size(), 1024) << "too small for the limit below";
        // Known text replaces the file so that, after the failed write, the test can tell whether
        // the old content survived.
        ASSERT_TRUE(WriteAllTo(target, "the file that was there"));
        std::string error;
        {
            // The braces end the limit before the checks and the QFile::remove below run.
            TFileSizeLimit limit(512);
            error = WriteError(w, scene, target);
        }
        // Reaching the limit must report EFBIG, in the message form "Cannot write file "path".
        // reason".
        EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\". %2").arg(target, SystemReason(EFBIG)).toStdString());
        EXPECT_EQ(ReadAll(target), "the file that was there");
        // Hidden files are listed as well, which shows that no temporary file is left next to the
        // target.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{w.Name});
        QFile::remove(target);
    }

    TSmallDisk disk(Path("disk"));
    // Without a mountable small disk the ENOSPC half is skipped, but the EFBIG checks above still
    // count.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    for (const TWriter& w : VectorAndDocumentWriters()) {
        SCOPED_TRACE(w.Name);
        const QString target = disk.Path(w.Name);
        ASSERT_TRUE(WriteAllTo(target, "the file that was there"));
        // Filling the disk makes the next write run out of space, which must give ENOSPC.
        ASSERT_TRUE(disk.Fill("filler"));
        EXPECT_EQ(WriteError(w, scene, target),
                  QStringLiteral("Cannot write file \"%1\". %2").arg(target, SystemReason(ENOSPC)).toStdString());
        EXPECT_EQ(ReadAll(target), "the file that was there");
        EXPECT_EQ(QDir(disk.Path(".")).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", w.Name}));
        // Removing the filler and the target frees the disk for the next writer.
        QFile::remove(disk.Path("filler"));
        QFile::remove(target);
    }
}
