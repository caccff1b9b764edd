// lumicor-cli with plot documents: drawn as the program exports them, options
// over a document, and the scene drawn saved as one.

#include "cie/CIERoutines.h"
#include "cie/Standards.h"
#include "cli/CliOptions.h"
#include "document/PlotDocument.h"
#include "draw/Render.h"
#include "output/Export.h"
#include "scene/CiePoints.h"
#include "tests/LocaleUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/OutputReaders.h"
#include "tests/PointTestUtil.h"
#include "tests/WriteFaultUtil.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Every run is given this table, so the tool never falls back to a cmf1931.dat in the temporary
// working directory or to an installed copy.
const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

// Code stays -1 when the tool did not exit normally. Err is the tool's standard error, decoded as
// local 8-bit text.
struct TRun {
    int Code = -1;
    QString Err;
};

// locale: LC_ALL for the tool, else this process's environment.
TRun RenderWith(const QStringList& args, const QString& workDir, const char* locale = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    // With no locale, the child inherits this process's environment unchanged. Otherwise LC_ALL
    // alone is added over it.
    if (locale) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QLatin1String(locale));
        p.setProcessEnvironment(env);
    }
    // Every run is "render --cmf <table>" followed by the test's own arguments.
    p.start(QStringLiteral(LUMICOR_CLI), QStringList{"render", "--cmf", CmfPath} + args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// A plot as the program may hold it: a custom gamut, gamut fill, attached labels.
TScene ProgramScene()
{
    TScene s = DefaultScene(0, 0);
    TCustomGamut own;
    own.Name = QStringLiteral("Panel");
    // The fields go blue (0.15, 0.05), green (0.2, 0.75), red (0.7, 0.29), then white (0.31,
    // 0.32).
    own.Primaries = TColorStd{0.15f, 0.05f, 0.2f, 0.75f, 0.7f, 0.29f, 0.31f, 0.32f};
    SelectCustomGamut(s, own);
    s.Options.GamutOnly = true;
    s.Options.LabelMode = 2;
    s.Options.AxisColor = RGBColor(0, 200, 255);
    s.Options.DaylightLocus = true;
    // The tests call SetPlotOptions after each change to Options and before the scene is saved or
    // drawn.
    SetPlotOptions(s);
    s.Points.Append(MakePoint(0.45f, 0.41f, QStringLiteral("lamp"), 1, clWhite));
    s.Points.Append(MakePoint(0.2f, 0.6f, QStringLiteral("led"), 6, clBlue));
    return s;
}

// The picture as the program's export writes it at its export size.
QImage ProgramExport(TScene scene, int width, int height, const QString& path)
{
    scene.Observer = Cie1931(); // the program's, not part of the document
    // The scene is drawn to a BMP file at the given size and read back, so the reference goes
    // through the same file format as the tool's output.
    RenderSceneToFile(scene, width, height, TImageFormat::Bmp, path);
    std::string why;
    const std::optional<QImage> back = ReadBack(TImageFormat::Bmp, path, why);
    EXPECT_TRUE(back) << why;
    // Both sides are converted to RGB32, so QImage equality compares pixels in one format. A
    // failed read gives a null image, which equals no real picture.
    return back ? back->convertToFormat(QImage::Format_RGB32) : QImage();
}

QImage Read(const QString& path, TImageFormat format)
{
    std::string why;
    const std::optional<QImage> back = ReadBack(format, path, why);
    EXPECT_TRUE(back) << path.toStdString() << ": " << why;
    return back ? back->convertToFormat(QImage::Format_RGB32) : QImage();
}

// The reference for PNG outputs: drawn in memory at the scene's own size, with no file in between.
QImage Drawn(TScene scene)
{
    scene.Observer = Cie1931();
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    return bitmap.Image().convertToFormat(QImage::Format_RGB32);
}

class CliDocument : public ::testing::Test {
protected:
    // Each test starts from plot.lumicor, written with an export size of 321 × 287, in its own
    // temporary directory.
    void SetUp() override { WriteDocumentFile(Path("plot.lumicor"), ProgramScene(), 321, 287); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(CliDocument, DrawsADocumentAsTheProgramExportsIt)
{
    // The document and output names are relative, and RenderWith runs the tool in dir, so they
    // resolve there.
    const TRun run = RenderWith({"--document", "plot.lumicor", "tool.bmp"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const QImage tool = Read(Path("tool.bmp"), TImageFormat::Bmp);
    // No --size was given, so the picture takes the document's export size.
    EXPECT_EQ(tool.size(), QSize(321, 287));
    EXPECT_EQ(tool, ProgramExport(ReadDocumentFile(Path("plot.lumicor")).Scene, 321, 287, Path("program.bmp")));
}

TEST_F(CliDocument, OptionsGivenOverrideTheDocumentAndPointsAddToIt)
{
    // Each option given replaces the document's value for it. --fill full turns gamut fill off,
    // --labels hide gives LabelMode 0, and --planckian adds to the daylight locus already on. The
    // new point is appended to the document's points.
    const TRun run = RenderWith({"--document", "plot.lumicor", "--size", "260x240", "--fill", "full", "--labels",
                                 "hide", "--point", "0.3,0.3,new", "--x-caption", "u", "--planckian", "over.png"},
                                dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();

    // The expected scene is built the same way: the document's scene at the size given, with the
    // same option changes.
    TScene want = SceneAtSize(ProgramScene(), 260, 240);
    want.Options.GamutOnly = false;
    want.Options.FullColor = true;
    want.Options.LabelMode = 0;
    want.Options.XCaption = QStringLiteral("u");
    want.Options.PlanckianLocus = true; // and the document's daylight locus stays
    SetPlotOptions(want);
    want.Points.Append(MakePoint(0.3f, 0.3f, QStringLiteral("new"), 1, clRed));
    EXPECT_EQ(Read(Path("over.png"), TImageFormat::Png), Drawn(want));

    // What is not given stays the document's: here the standard.
    const TRun standard = RenderWith({"--document", "plot.lumicor", "--standard", "ebu", "ebu.png"}, dir.path());
    ASSERT_EQ(standard.Code, 0) << standard.Err.toStdString();
    TScene ebu = SceneAtSize(ProgramScene(), 321, 287);
    SelectStandard(ebu, TStandardId::EBU);
    EXPECT_EQ(Read(Path("ebu.png"), TImageFormat::Png), Drawn(ebu));
}

TEST_F(CliDocument, SavesTheSceneItDrew)
{
    // --diagram uv must make the saved document hold the u′v′ plane and its caption. The size
    // drawn becomes the document's export size.
    const QStringList options = {"--size",    "300x250", "--standard",   "smpte",   "--fill",    "gamut", "--point",
                                 "0.3,0.6,P", "--background", "#203040", "--diagram", "uv"};
    TRun run = RenderWith(options + QStringList{"--save-document", "saved.lumicor", "first.bmp"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const TPlotDocument saved = ReadDocumentFile(Path("saved.lumicor"));
    EXPECT_EQ(saved.ExportWidth, 300);
    EXPECT_EQ(saved.ExportHeight, 250);
    EXPECT_EQ(saved.Scene.StandardId, TStandardId::SMPTE);
    EXPECT_EQ(saved.Scene.Plane.Kind, TPlaneKind::Cie1976uv);
    // The test expects "CIE u′", with the prime, as the x caption that --diagram uv sets when no
    // --x-caption is given.
    EXPECT_EQ(saved.Scene.Frame.XAxis.Caption, QStringLiteral("CIE u\u2032"));
    EXPECT_EQ(saved.Scene.Options.BackColor, RGBColor(0x20, 0x30, 0x40));
    ASSERT_EQ(saved.Scene.Points.Count, 1);
    const QImage first = Read(Path("first.bmp"), TImageFormat::Bmp);
    // The program's export of the saved scene must match the tool's picture pixel for pixel.
    EXPECT_EQ(ProgramExport(saved.Scene, saved.ExportWidth, saved.ExportHeight, Path("program.bmp")), first);

    // Drawn again from the document saved, and saved again: the same picture and text.
    run = RenderWith({"--document", "saved.lumicor", "--save-document", "again.lumicor", "second.bmp"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(Read(Path("second.bmp"), TImageFormat::Bmp), first);
    // Drawing from the saved document and saving it again must give the same picture and the same
    // bytes, so one read and write changes nothing.
    EXPECT_EQ(ReadAll(Path("again.lumicor")), ReadAll(Path("saved.lumicor")));
}

// The document saved is the same byte for byte in every locale: in one with
// a decimal comma strtod once made every coordinate 0, exit 0, and the file
// was then refused.
TEST_F(CliDocument, SavesTheSameDocumentInEveryLocale)
{
    const QStringList options = {"--document", "plot.lumicor", "--point", "0.3127,0.329,D65", "--save-document"};
    TRun run = RenderWith(options + QStringList{"c.lumicor", "c.png"}, dir.path(), "C.UTF-8");
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const QByteArray inC = ReadAll(Path("c.lumicor"));
    // The coordinate must appear as text with a '.' decimal point, so the writer does not follow
    // the C library's locale.
    EXPECT_TRUE(inC.contains("\"x\": 0.3127,")) << inC.constData();
    EXPECT_EQ(ReadDocumentFile(Path("c.lumicor")).Scene.Points.List[3].X, 0.3127f);
    // Every other locale's document is compared byte for byte with the one written in C.UTF-8.
    for (const char* locale : {GermanLocale, PashtoLocale}) {
        SCOPED_TRACE(locale);
        // GTEST_SKIP returns from the test, so a missing locale also skips every locale after it
        // in the list.
        if (!LocaleInstalled(locale))
            GTEST_SKIP() << "the locale " << locale << " is not installed";
        run = RenderWith(options + QStringList{"other.lumicor", "other.png"}, dir.path(), locale);
        ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
        EXPECT_EQ(ReadAll(Path("other.lumicor")), inC);
    }
}

TEST_F(CliDocument, RefusalsExitWithTheirStatusAndWriteNothing)
{
    // A document newer than the tool reads: the same object with "version" set to 2.
    QJsonObject bad = DocumentObject(ProgramScene(), 400, 400);
    bad[QStringLiteral("version")] = 2;
    WriteAllTo(Path("newer.lumicor"), QJsonDocument(bad).toJson());
    TScene ten = DefaultScene(0, 0);
    // The document is filled to MaxCiePoints, so one more --point goes past the limit.
    for (int i = 0; i < MaxCiePoints; ++i)
        ten.Points.Append(StartCie());
    WriteDocumentFile(Path("ten.lumicor"), ten, 400, 400);
    // The fault is on the file's second line, so the message names broken.lumicor:2.
    ASSERT_TRUE(WriteAllTo(Path("broken.lumicor"), "{\n    \"format\": \"lumicor-plot\" x\n}\n"));

    struct Case {
        QStringList Args;
        int Code;
        const char* Says;
    };
    const Case cases[] = {
        {{"--document", "newer.lumicor", "out.png"}, 1, "newer.lumicor: \"version\" is 2, newer than"},
        {{"--document", "missing.lumicor", "out.png"}, 1, "missing.lumicor: File not found"},
        {{"--document", "broken.lumicor", "out.png"}, 1, "broken.lumicor:2: The file is not a JSON document"},
        {{"--document", "ten.lumicor", "--point", "0.3,0.3", "out.png"}, 1, "more than 10"},
        {{"--size", "100", "--save-document", "small.lumicor", "out.png"}, 2, "--save-document: a document keeps"},
        {{"--save-document", "no/such/folder/x.lumicor", "out.png"}, 1, "no/such/folder/x.lumicor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const TRun run = RenderWith(c.Args, dir.path());
        EXPECT_EQ(run.Code, c.Code);
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Says))) << run.Err.toStdString();
        // Every target is checked before any is written.
        EXPECT_FALSE(QFile::exists(Path("out.png")));
    }
    EXPECT_FALSE(QFile::exists(Path("small.lumicor")));
}

// A document that cannot be saved (a folder, a FIFO, the picture itself, a
// full disk) stops the render before either file is put in place: the old
// picture stays and the message names the document.
TEST_F(CliDocument, ADocumentThatCannotBeSavedLeavesThePictureAsItWas)
{
    const QByteArray old = "the plot that was there";
    // Three targets that cannot take a document: a folder, a FIFO, and the picture file itself
    // reached by another path. Beside them is an old picture that must survive.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lumicor"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fifo.lumicor")).constData(), 0600), 0);
    ASSERT_TRUE(WriteAllTo(Path("plot.png"), old));
    // The directory listing, hidden and system entries included, is taken first, so any file left
    // behind by a failed run shows up as a change.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    const struct {
        const char* Document;
        const char* Says;
    } cases[] = {
        {"folder.lumicor", "lumicor-cli: folder.lumicor: \"folder.lumicor\" is a folder\n"},
        {"fifo.lumicor", "lumicor-cli: fifo.lumicor: \"fifo.lumicor\" is not a regular file\n"},
        {"./plot.png", "lumicor-cli: ./plot.png: the same file as the picture plot.png\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Document);
        // A size of 200 is inside the document's range, so the command line is accepted and the
        // refusal comes from checking where the document goes.
        const TRun run = RenderWith({"--size", "200", "--save-document", c.Document, "plot.png"}, dir.path());
        EXPECT_EQ(run.Code, 1);
        EXPECT_EQ(run.Err.toStdString(), c.Says);
        EXPECT_EQ(ReadAll(Path("plot.png")), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
    }

    TSmallDisk disk(Path("disk"));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    ASSERT_TRUE(disk.Fill("filler"));
    const TRun run
        = RenderWith({"--size", "200", "--save-document", "disk/plot.lumicor", "plot.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    // The message names the document and carries the system's text for ENOSPC.
    EXPECT_EQ(run.Err.toStdString(),
              QStringLiteral("lumicor-cli: disk/plot.lumicor: Cannot write file \"disk/plot.lumicor\". %1\n")
                  .arg(SystemReason(ENOSPC))
                  .toStdString());
    EXPECT_EQ(ReadAll(Path("plot.png")), old);
    // Only the filler is left on the disk: no partial document and no temporary file.
    EXPECT_EQ(QDir(disk.Path(".")).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
}
