// Runs the built lumicor-cli and compares what it writes with the program's own drawing.

#include "base/FileNames.h"
#include "cie/CIERoutines.h"
#include "cie/PublishedTables.h"
#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "document/PlotDocument.h"
#include "draw/Render.h"
#include "draw/SpectrumPlot.h"
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "tests/FifoUtil.h"
#include "tests/LocaleUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/OutputReaders.h"
#include "tests/RawNameUtil.h"
#include "tests/WriteFaultUtil.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the command-line tool as a child process in a fresh temporary folder and checks its exit
// status, its standard output and error text, and the files it writes. The expected results come
// from the same library calls made in this process, such as SpectrumFileXY, ReadSpectrumSet,
// RenderScene and CreateBitmapPlot. The CliTool fixture writes three small spectrum files into
// that folder, and each run uses the folder as its working directory, so relative names in
// arguments and messages point there. RunCli starts the tool through QProcess and can run a hook
// in the child. RunCliBytes uses posix_spawn so that arguments can be raw bytes. RunToLimitedFile
// sends standard output to a file whose growth is capped. Tests that render in this process first
// make the fixture folder current, so relative spectrum names resolve as they do for the tool.
// CmfPath is the 1931 table from the source tree, passed with --cmf.
const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

// Result of one tool run; Code stays -1 when the child did not exit normally, for example when it
// crashed.
struct TCliRun {
    int Code = -1;
    QString Out;
    QString Err;
};

// Waits up to 60 seconds and decodes both streams with the local 8-bit codec; inChild, when given,
// runs in the child after the fork and before the tool starts, which is where limits on the child
// belong.
TCliRun RunCli(const QStringList& args, const QString& workDir, const std::function<void()>& inChild = {})
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    if (inChild)
        p.setChildProcessModifier(inChild);
    p.start(QStringLiteral(LUMICOR_CLI), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

// An ASSERT failure inside this void helper returns only from the helper, so the calling test goes
// on with the file missing or empty.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Each test gets its own temporary folder, removed when the fixture is destroyed, which holds
// exactly three fixture files.
class CliTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // green.txt has a header and a single row at 550 nm. lamp.csv uses CRLF line ends and an
        // exponent. broken.txt has a stray '#' on its first line, which gives the parse error that
        // several tests expect.
        WriteText(dir.filePath("green.txt"), "Wavelength,Intensity\n550,1\n");
        WriteText(dir.filePath("lamp.csv"), "450,0.2\r\n550,1.5e-01\r\n650,0.9\r\n");
        WriteText(dir.filePath("broken.txt"), "550 0.8#\n");
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// Six decimals in fixed notation, the form the tool prints x and y in, so expected lines can be
// built from in-process floats.
QString Fixed6(float v)
{
    return QString::number(double(v), 'f', 6);
}

} // namespace

TEST_F(CliTool, XyPrintsEveryReadableFileAndReportsTheOthers)
{
    // The arguments mix two readable files, one unparsable file and one missing file; any failed
    // input makes the exit status 1 while the readable ones still print.
    const TCliRun run
        = RunCli({"xy", "--cmf", CmfPath, "green.txt", "broken.txt", "lamp.csv", "missing.txt"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    const auto [gx, gy] = SpectrumFileXY(Cie1931(), Path("green.txt"));
    const auto [lx, ly] = SpectrumFileXY(Cie1931(), Path("lamp.csv"));
    // Only the two readable files appear, in argument order, one tab-separated line each.
    EXPECT_EQ(
        run.Out,
        QStringLiteral("green.txt\t%1\t%2\nlamp.csv\t%3\t%4\n").arg(Fixed6(gx), Fixed6(gy), Fixed6(lx), Fixed6(ly)));
    float x550 = 0, y550 = 0;
    // A spectrum with a single line at 550 nm must land on the spectral locus at 550 nm, within
    // 1e-6.
    Cie1931()->LocusXY(550, x550, y550);
    EXPECT_NEAR(gx, x550, 1e-6);
    EXPECT_TRUE(run.Err.contains("broken.txt:1: Unrecognized character found in \"550 0.8#\""))
        << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("missing.txt")) << run.Err.toStdString();

    // With no bad input the status is 0 and standard error stays empty.
    const TCliRun ok = RunCli({"xy", "--cmf", CmfPath, "green.txt"}, dir.path());
    EXPECT_EQ(ok.Code, 0);
    EXPECT_TRUE(ok.Err.isEmpty());
}

TEST_F(CliTool, RenderWritesEveryFormatAsTheProgramDrawsIt)
{
    // Options shared by every format: a 150x120 picture, a point, a spectrum from lamp.csv and a
    // dark background. Only the gamut option and the output name change per run.
    const QStringList common = {"--size",  "150x120",   "--fill",     "gamut",    "--labels",     "attached",
                                "--point", "0.3,0.6,P", "--spectrum", "lamp.csv", "--background", "#202020"};
    // SMPTE primaries for three formats, Rec. 2020 for EMF, and explicit primaries for PNG, one of
    // which has a negative y (-0.077).
    const std::pair<const char*, QStringList> runs[] = {
        {"plot.bmp", {"--standard", "smpte"}},
        {"plot.jpg", {"--standard", "smpte"}},
        {"plot.wmf", {"--standard", "smpte"}},
        {"plot.emf", {"--standard", "rec2020"}},
        {"plot.png", {"--primaries", "0.7347,0.2653,0,1,0.0001,-0.077,0.32168,0.33767"}},
    };
    for (const auto& [name, standard] : runs) {
        SCOPED_TRACE(name);
        const QStringList options = common + standard;
        // The tool writes into the fixture folder using the relative output name.
        const TCliRun run = RunCli(QStringList({"render", "--cmf", CmfPath}) + options + QStringList{name}, dir.path());
        ASSERT_EQ(run.Code, 0) << run.Err.toStdString();

        // The same state in this process, drawn by DrawPlot.
        const TCliCommand cmd = ParseCommandLine(QStringList({"render"}) + options + QStringList{Path(name)});
        // RenderScene reads "lamp.csv" by its relative name, so the fixture folder must be
        // current, as it is for the tool.
        QDir::setCurrent(dir.path());
        TBitmap expected;
        CreateBitmapPlot(RenderScene(Cie1931(), cmd.Render), expected);
        // Both images are converted to RGB32 so that pixels compare whatever format each side was
        // loaded in.
        const QImage want = expected.Image().convertToFormat(QImage::Format_RGB32);

        std::string why;
        // ReadBack turns the written file back into an image for the parsed format, or fills why
        // when it cannot.
        const std::optional<QImage> got = ReadBack(cmd.Render.Format, Path(name), why);
        ASSERT_TRUE(got.has_value()) << why;
        const QImage have = got->convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(have.size(), QSize(150, 120));
        // Sum of absolute channel differences over all 150 × 120 pixels.
        double diff = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 150; ++x) {
                const QRgb a = have.pixel(x, y), b = want.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        if (cmd.Render.Format == TImageFormat::Jpeg)
            EXPECT_LT(diff / (150 * 120 * 3), 10.0); // lossy, and a small plot is nearly all edges
        else
            EXPECT_EQ(diff, 0.0);
    }
}

TEST_F(CliTool, ErrorsExitWithTheirStatusAndLeaveNoFile)
{
    // An unknown --fill value is a usage error: status 2, the message names the option, and it
    // ends with the help hint.
    TCliRun run = RunCli({"render", "--fill", "all", "out.png"}, dir.path());
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("lumicor-cli: --fill: 'all'")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.endsWith("\nTry 'lumicor-cli --help'.\n")) << run.Err.toStdString();

    // The white point 0.9,0.3 lies outside the triangle of the three primaries, which is also a
    // usage error with status 2.
    run = RunCli({"render", "--cmf", CmfPath, "--primaries", "0.64,0.33,0.3,0.6,0.15,0.06,0.9,0.3", "out.png"},
                 dir.path());
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("lumicor-cli: --primaries: The white point must lie inside"))
        << run.Err.toStdString();

    // A missing table, a bad spectrum and a missing output folder are runtime errors with status
    // 1, unlike the usage errors above.
    run = RunCli({"render", "--cmf", Path("none.dat"), "out.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("none.dat: File not found")) << run.Err.toStdString();

    run = RunCli({"render", "--cmf", CmfPath, "--spectrum", "broken.txt", "out.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("Unrecognized character found")) << run.Err.toStdString();

    run = RunCli({"render", "--cmf", CmfPath, "no/such/folder/out.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("no/such/folder/out.png")) << run.Err.toStdString();

    // None of the five failed runs may leave out.png behind.
    EXPECT_FALSE(QFile::exists(Path("out.png")));
    // Three files means only the fixtures written in SetUp are left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3); // only the fixtures

    run = RunCli({"--version"}, dir.path());
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(run.Out.startsWith("lumicor-cli ")) << run.Out.toStdString();
    run = RunCli({"--help"}, dir.path());
    EXPECT_EQ(run.Code, 0);
    EXPECT_TRUE(run.Out.contains("render [OPTIONS] OUTPUT"));
}

// A write that fails, however small the file, exits 1 with the system's reason
// and leaves the old file; nothing else (such as libpng's own line) reaches
// standard error.
TEST_F(CliTool, RenderThatCannotWriteKeepsTheOldFile)
{
    const QByteArray old = "the plot that was there";
    // Caps the child's file size at 512 bytes, so writing past that fails with EFBIG, the reason
    // the expected message names.
    const auto limited = [] { TFileSizeLimit::ApplyInChild(512); };
    // The default PNG and a BMP that fit Qt's write buffer, and a PNG that does not.
    for (auto [size, name] : {std::pair{"73", "plot.png"}, std::pair{"73", "plot.bmp"}, std::pair{"800", "big.png"}}) {
        SCOPED_TRACE(name);
        WriteText(Path(name), old);
        const TCliRun run = RunCli({"render", "--cmf", CmfPath, "--size", size, name}, dir.path(), limited);
        EXPECT_EQ(run.Code, 1);
        const QString want
            = QStringLiteral("lumicor-cli: %1: Cannot write file \"%1\". %2\n").arg(name, SystemReason(EFBIG));
        EXPECT_EQ(run.Err.toStdString(), want.toStdString());
        // The earlier content must survive the failed write byte for byte.
        EXPECT_EQ(ReadAll(Path(name)), old);
        // No temporary file left beside it, as a process killed mid-write would leave.
        EXPECT_EQ(QDir(dir.path())
                      .entryList({QStringLiteral(".*.png*"), QStringLiteral(".*.bmp*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }

    // Output to a FIFO must be refused without touching it.
    ASSERT_EQ(mkfifo(qPrintable(Path("pipe.png")), 0600), 0);
    const TCliRun run = RunCli({"render", "--cmf", CmfPath, "pipe.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err.toStdString(), "lumicor-cli: pipe.png: \"pipe.png\" is not a regular file\n");
    struct stat st { };
    // lstat checks the entry itself, so the test fails if the FIFO was replaced by a regular file.
    ASSERT_EQ(lstat(qPrintable(Path("pipe.png")), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CliTool, RenderOnAFullDiskKeepsTheOldFile)
{
    // Runs only where a small file system can be mounted at "disk" inside the fixture folder;
    // otherwise the test is skipped with the reason.
    TSmallDisk disk(Path("disk"));
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const QByteArray old = "the plot that was there";
    WriteText(disk.Path("plot.bmp"), old);
    // Fills the remaining space, so the new BMP cannot be stored and the write fails with ENOSPC.
    ASSERT_TRUE(disk.Fill("filler"));
    const TCliRun run = RunCli({"render", "--cmf", CmfPath, "--size", "73", "disk/plot.bmp"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err.toStdString(),
              QStringLiteral("lumicor-cli: disk/plot.bmp: Cannot write file \"disk/plot.bmp\". %1\n")
                  .arg(SystemReason(ENOSPC))
                  .toStdString());
    EXPECT_EQ(ReadAll(disk.Path("plot.bmp")), old);
    // Only the filler and the untouched old file remain; no temporary file is left on the full
    // disk.
    EXPECT_EQ(QDir(disk.Path(".")).entryList(QDir::Files), (QStringList{"filler", "plot.bmp"}));
}

TEST_F(CliTool, FindsTheTableInTheWorkingDirectory)
{
    // No --cmf is given, so the tool must find cmf1931.dat in its working folder.
    QFile::copy(CmfPath, Path("cmf1931.dat"));
    const TCliRun run = RunCli({"xy", "green.txt"}, dir.path());
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
}

// A table with a bad value stops the tool before it writes anything.
TEST_F(CliTool, RefusesATableWithABadValue)
{
    QFile table(CmfPath);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    QByteArray bytes = table.readAll();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The byte offset is (550 − 360) × 16 + 8 = 3048, which assumes 16-byte rows starting at 360
    // nm; a NaN there is the value the tool must reject at 550 nm.
    std::memcpy(bytes.data() + (550 - 360) * 16 + 8, &nan, 4);
    WriteText(Path("cmf1931.dat"), bytes);

    // Neither command gets --cmf, so both take the damaged copy from the working folder.
    TCliRun run = RunCli({"render", "out.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    // The message names the table by its full path inside the fixture folder.
    EXPECT_EQ(run.Err.trimmed(),
              QStringLiteral("lumicor-cli: %1: the value at 550 nm is not a finite number")
                  .arg(QDir(dir.path()).filePath("cmf1931.dat")));
    EXPECT_FALSE(QFile::exists(Path("out.png")));
    // The same bad table also stops xy before any line is printed.
    run = RunCli({"xy", "green.txt"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Out.isEmpty());
}

namespace {

// Like TCliRun, but both streams are kept as raw bytes, so names that are not valid text can be
// compared exactly.
struct TCliBytes {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

// The tool run with its arguments as bytes: QProcess takes them only as text
// and cannot pass a name that is not UTF-8.
TCliBytes RunCliBytes(const std::vector<QByteArray>& args, const QString& workDir)
{
    // Output and error go to files in a temporary folder of their own. That folder lives until the
    // function returns, after both files have been read back.
    QTemporaryDir outDir;
    const QByteArray outPath = QFile::encodeName(outDir.filePath("out"));
    const QByteArray errPath = QFile::encodeName(outDir.filePath("err"));
    const QByteArray cwd = QFile::encodeName(workDir);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File descriptors 1 and 2 of the child are opened on these files before the tool starts.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The _np call is a non-portable glibc extension; it sets the child's working folder, as
    // QProcess does in RunCli.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
    const QByteArray tool = QByteArrayLiteral(LUMICOR_CLI);
    // argv needs char pointers; the bytes stay alive in tool and args until the child has been
    // waited for.
    std::vector<char*> argv{const_cast<char*>(tool.constData())};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    TCliBytes run;
    pid_t pid = 0;
    // The child inherits this process's environment. If spawning fails, or the child does not exit
    // normally, Code stays -1.
    if (posix_spawn(&pid, tool.constData(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.Code = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    QFile out(QFile::decodeName(outPath)), err(QFile::decodeName(errPath));
    if (out.open(QIODevice::ReadOnly))
        run.Out = out.readAll();
    if (err.open(QIODevice::ReadOnly))
        run.Err = err.readAll();
    return run;
}

// One xy output line as bytes: the name as shown, a tab, x and y to six decimals, then a newline.
QByteArray XyLine(const QByteArray& shown, std::pair<float, float> xy)
{
    return shown + '\t' + QByteArray::number(double(xy.first), 'f', 6) + '\t'
        + QByteArray::number(double(xy.second), 'f', 6) + '\n';
}

} // namespace

// Each fault is told with the file's name as given and, for a bad line, its
// number; every file that reads gives one line of three fields, whatever its
// name or line ends.
TEST_F(CliTool, XySaysWhatIsWrongWithEachFileAndWhere)
{
    QByteArray lamp = "Wavelength,Intensity\n";
    for (int w = 430; w <= 475; w += 5)
        lamp += QByteArray::number(w) + ",1\n";
    WriteText(Path("lamp3.csv"), lamp + "480;12.5\n485,1\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("spectra"));
    WriteText(Path("uv.csv"), "nm,I\n300,1\n900,1\n");
    WriteText(Path("dark.csv"), "550,0\n600,0\n");
    // Bare CR line ends must read like the LF version written next, whose result is the expected
    // one.
    WriteText(Path("cr.csv"), "550,0.87\r551,1\r");
    WriteText(Path("lf.csv"), "550,0.87\n551,1\n");
    // A little-endian UTF-16 byte order mark followed by the text "550,1\n" in 12 bytes; it must
    // give the same result as green.txt.
    WriteText(Path("utf16.csv"),
              QByteArray("\xFF\xFE")
                  + QByteArray("5\0"
                               "5\0"
                               "0\0"
                               ",\0"
                               "1\0"
                               "\n\0",
                               12));
    // Three awkward names: one with a byte that is not UTF-8, one with tab, newline and CR, and
    // one with a backslash.
    const QByteArray odd[] = {"caf\xE9.csv", "a\tb\nc\r.csv", "back\\slash.csv"};
    for (const QByteArray& name : odd) {
        // Created with fopen on the raw bytes, since a QString path would be re-encoded.
        FILE* f = std::fopen((QFile::encodeName(dir.path()) + '/' + name).constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("600,1\n", f);
        std::fclose(f);
    }

    // The arguments are given as bytes, so the odd names reach the tool unchanged.
    const TCliBytes run = RunCliBytes({"xy", "--cmf", QFile::encodeName(CmfPath), "lamp3.csv", "none.csv", "spectra",
                                       "uv.csv", "dark.csv", "cr.csv", "utf16.csv", odd[0], odd[1], odd[2]},
                                      dir.path());
    for (const QByteArray& name : odd)
        std::remove((QFile::encodeName(dir.path()) + '/' + name).constData()); // QTemporaryDir cannot name the first
    EXPECT_EQ(run.Code, 1);
    // Errors appear in argument order, one per file, naming a missing file and a folder in words.
    // The odd names are absent here because they all read.
    EXPECT_EQ(run.Err.toStdString(),
              "lumicor-cli: lamp3.csv:12: Unrecognized data format in \"480;12.5\"\n"
              "lumicor-cli: none.csv: does not exist\n"
              "lumicor-cli: spectra: is a folder\n"
              "lumicor-cli: uv.csv:3: no data rows between 360 and 830 nm\n"
              "lumicor-cli: dark.csv: the spectrum is zero from 360 to 830 nm: no light to compute a colour from\n");
    // six.csv has the same content as the three odd files and provides their expected result.
    WriteText(Path("six.csv"), "600,1\n");
    const std::pair<float, float> lf = SpectrumFileXY(Cie1931(), Path("lf.csv")),
                                  six = SpectrumFileXY(Cie1931(), Path("six.csv"));
    // In the output, control characters in a name appear as backslash escapes and a backslash is
    // doubled, so every line keeps three fields. The non-UTF-8 byte is printed as it is.
    EXPECT_EQ(run.Out.toStdString(),
              (XyLine("cr.csv", lf) + XyLine("utf16.csv", SpectrumFileXY(Cie1931(), Path("green.txt")))
               + XyLine("caf\xE9.csv", six) + XyLine("a\\tb\\nc\\r.csv", six) + XyLine("back\\\\slash.csv", six))
                  .toStdString());
}

// A table whose name is not UTF-8 is read by --cmf, and named with its own
// bytes when there is none.
TEST_F(CliTool, CmfNamesThatAreNotUtf8)
{
    QFile data(CmfPath);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    // Written under a name that is not UTF-8, which QString could not hold; the tool gets the same
    // bytes with --cmf.
    const TRawNameFile table(dir.path(), "cmf\xE9.dat", data.readAll());
    ASSERT_TRUE(table.Written());
    TCliBytes run = RunCliBytes({"xy", "--cmf", "cmf\xE9.dat", "green.txt"}, dir.path());
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, XyLine("green.txt", SpectrumFileXY(Cie1931(), Path("green.txt"))));

    // For a missing table, the message repeats the raw bytes of the name.
    run = RunCliBytes({"xy", "--cmf", "none\xE9.dat", "green.txt"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, QByteArray("lumicor-cli: none\xE9.dat: File not found\n"));
    EXPECT_TRUE(run.Out.isEmpty());
}

// Negative intensities are read as they are; a result where no light can be
// is still printed, with a warning that leaves the exit status alone.
TEST_F(CliTool, XyWarnsOfAPointOutsideTheSpectralLocus)
{
    // A negative value at 550 nm pulls y below zero, which lies outside any real colour.
    WriteText(Path("neg.csv"), "450,1\n650,1\n550,-0.8\n");
    // The small negative row in noise.csv leaves its point inside the locus, so it draws no
    // warning.
    WriteText(Path("noise.csv"), "450,1\n550,1\n650,1\n500,-0.02\n");
    const TCliRun run = RunCli({"xy", "--cmf", CmfPath, "neg.csv", "noise.csv", "green.txt"}, dir.path());
    // The warning leaves the exit status at 0, and all three lines are printed.
    EXPECT_EQ(run.Code, 0);
    const auto [nx, ny] = SpectrumFileXY(Cie1931(), Path("neg.csv"));
    EXPECT_LT(ny, 0.0f);
    EXPECT_TRUE(run.Out.startsWith(QStringLiteral("neg.csv\t%1\t%2\nnoise.csv\t").arg(Fixed6(nx), Fixed6(ny))))
        << run.Out.toStdString();
    EXPECT_EQ(run.Out.count(QLatin1Char('\n')), 3);
    EXPECT_EQ(run.Err, QStringLiteral("lumicor-cli: neg.csv: warning: x, y lies outside the spectral locus\n"));
}

// --point takes x and y from -0.1 to 1.1, so decimal commas ("0,3127,0,329")
// no longer draw a point at (0, 3127) labelled "0,329". A point outside the
// spectral locus is drawn with the warning that xy gives, as is a spectrum.
TEST_F(CliTool, RenderRefusesPointsBeyondTheRangeAndWarnsOutsideTheLocus)
{
    // With decimal commas this parses as x = 0, y = 3127 and a label, and y is out of range, which
    // is a usage error with status 2.
    TCliRun run = RunCli({"render", "--cmf", CmfPath, "--point", "0,3127,0,329", "out.png"}, dir.path());
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.startsWith("lumicor-cli: --point: '0,3127,0,329': y = 3127 is outside -0.1 to 1.1"))
        << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.png")));

    WriteText(Path("neg.csv"), "450,1\n650,1\n550,-0.8\n");
    // The far point, neg.csv and the point at the edge of the allowed range each lie outside the
    // locus. The white point and lamp.csv do not.
    run = RunCli({"render", "--cmf", CmfPath, "--point", "0.8,0.8,far", "--point", "0.3127,0.329", "--spectrum",
                  "neg.csv", "--spectrum", "lamp.csv", "--point", "-0.1,1.1", "out.png"},
                 dir.path());
    EXPECT_EQ(run.Code, 0);
    // Warnings come in the order of the arguments, whether they come from points or spectra.
    EXPECT_EQ(run.Err,
              QStringLiteral("lumicor-cli: --point 0.8,0.8,far: warning: x, y lies outside the spectral locus\n"
                             "lumicor-cli: neg.csv: warning: x, y lies outside the spectral locus\n"
                             "lumicor-cli: --point -0.1,1.1: warning: x, y lies outside the spectral locus\n"));
    EXPECT_TRUE(QFile::exists(Path("out.png")));
}

// --all: a header, then one row of nine fields per spectrum that reads; a
// file that does not read is told as before.
TEST_F(CliTool, XyAllPrintsEveryNumberOfEachSpectrum)
{
    // Planck's law at 2856 K for each nm from 360 to 830. The first factor uses wavelengths in µm,
    // the exponent uses metres with c2 = 1.4388e-2 m·K, and the overall scale does not change the
    // chromaticity.
    QByteArray planck;
    for (int nm = 360; nm <= 830; ++nm)
        planck += QByteArray::number(nm) + ','
            + QByteArray::number(1.0 / (std::pow(nm * 1e-3, 5) * std::expm1(1.4388e-2 / (nm * 1e-9 * 2856.0))), 'g', 9)
            + '\n';
    WriteText(Path("a.csv"), planck);
    const TCliRun run
        = RunCli({"xy", "--all", "--cmf", CmfPath, "green.txt", "broken.txt", "a.csv", "lamp.csv"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("broken.txt")) << run.Err.toStdString();
    const QStringList lines = run.Out.split(QLatin1Char('\n'));
    // Five pieces: the header, three rows (broken.txt gives none), and the empty piece after the
    // final newline.
    ASSERT_EQ(lines.size(), 5) << run.Out.toStdString();
    // The header has eleven tab-separated fields, from the file name to the ANSI bin.
    EXPECT_EQ(lines[0], "file\tx\ty\tu'\tv'\tcct_K\tduv\tdominant_nm\tpurity\tobserver\tansi_bin");
    EXPECT_EQ(lines[4], "");

    const QStringList green = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(green.size(), 11);
    const auto [gx, gy] = SpectrumFileXY(Cie1931(), Path("green.txt"));
    EXPECT_EQ(green.mid(0, 3), (QStringList{"green.txt", Fixed6(gx), Fixed6(gy)}));
    // The CCT field is empty, and the dominant wavelength and the purity of the single 550 nm line
    // are exact.
    EXPECT_EQ(green[5], ""); // far from the Planckian locus
    EXPECT_EQ(green[7], "550.0");
    EXPECT_EQ(green[8], "1.0000");
    EXPECT_EQ(green.mid(9), (QStringList{"1931-2", ""}));

    const QStringList a = lines[2].split(QLatin1Char('\t'));
    ASSERT_EQ(a.size(), 11);
    EXPECT_NEAR(a[5].toDouble(), 2856.0, 0.5);
    // CCT has one decimal, Duv has five, and purity has four. Duv is 0.00000 because the source
    // lies on the Planckian locus.
    EXPECT_EQ(a[5].section('.', 1).size(), 1);
    EXPECT_EQ(a[6], "0.00000");
    EXPECT_EQ(a[8].section('.', 1).size(), 4);
    EXPECT_EQ(a[10], "2700"); // illuminant A, 2856 K on the locus: inside 2725 ± 145 K

    // The white point moves the dominant wavelength and purity, nothing else.
    const TCliRun d65 = RunCli({"xy", "--all", "--white", "d65", "--cmf", CmfPath, "lamp.csv"}, dir.path());
    EXPECT_EQ(d65.Code, 0);
    const QStringList e = lines[3].split(QLatin1Char('\t'));
    const QStringList fromD65 = d65.Out.section(QLatin1Char('\n'), 1, 1).split(QLatin1Char('\t'));
    ASSERT_EQ(fromD65.size(), 11);
    // File, x, y, u', v', CCT and Duv match the earlier run, while dominant wavelength and purity
    // differ.
    EXPECT_EQ(fromD65.mid(0, 7), e.mid(0, 7));
    EXPECT_NE(fromD65[7], e[7]);
    EXPECT_NE(fromD65[8], e[8]);
}

// The loci switches reach the picture: the tool draws what the program draws
// with the same options, and that differs from the plain plot.
TEST_F(CliTool, RenderDrawsTheLociThatItIsAskedFor)
{
    // Three switches that each add to the drawing.
    const QStringList loci = {"--planckian", "--daylight", "--wavelength-labels"};
    const TCliRun run = RunCli(
        QStringList({"render", "--cmf", CmfPath, "--size", "500"}) + loci + QStringList{"loci.png"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const TCliCommand cmd = ParseCommandLine(QStringList({"render", "--size", "500"}) + loci + QStringList{"x.png"});
    const TScene scene = RenderScene(Cie1931(), cmd.Render);
    // The parsed scene must carry all three switches.
    EXPECT_TRUE(scene.Options.PlanckianLocus && scene.Options.DaylightLocus && scene.Options.WavelengthLabels);
    TBitmap expected, plain;
    CreateBitmapPlot(scene, expected);
    // A 500 × 500 default scene with the same observer, used to prove that the switches change the
    // picture.
    TScene plainScene = DefaultScene(500, 500);
    plainScene.Observer = Cie1931();
    CreateBitmapPlot(plainScene, plain);
    const QImage want = expected.Image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(Path("loci.png")).convertToFormat(QImage::Format_RGB32), want);
    EXPECT_NE(plain.Image().convertToFormat(QImage::Format_RGB32), want);
}

// A file of several spectra gives a line for each, named FILE#NAME; a
// spectrum without chromaticity is told by that name. render takes one by
// its name and labels the point with it, and refuses to guess.
TEST_F(CliTool, SeveralSpectraInOneFile)
{
    // Two named columns separated by tabs, so each spectrum gets its own name.
    WriteText(Path("leds.txt"), "nm\tLED warm\tLED cold\n450\t0.2\t1\n550\t1\t0.6\n650\t0.9\t0.2\n");
    // The "off" column is all zero; it is reported while "on" still prints, and the exit status
    // becomes 1.
    WriteText(Path("pair.csv"), "nm,on,off\n550,1,0\n600,1,0\n");
    const TSpectrumSet leds = ReadSpectrumSet(Path("leds.txt"));
    const TSpectrumSet pair = ReadSpectrumSet(Path("pair.csv"));
    TCliRun run = RunCli({"xy", "--cmf", CmfPath, "leds.txt", "green.txt", "pair.csv"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    // Lines are named FILE#NAME in column order, with plain files in between in argument order.
    EXPECT_EQ(run.Out.toStdString(),
              (XyLine("leds.txt#LED warm", SpectrumXY(Cie1931(), leds, 0))
               + XyLine("leds.txt#LED cold", SpectrumXY(Cie1931(), leds, 1))
               + XyLine("green.txt", SpectrumFileXY(Cie1931(), Path("green.txt")))
               + XyLine("pair.csv#on", SpectrumXY(Cie1931(), pair, 0)))
                  .toStdString());
    EXPECT_EQ(
        run.Err,
        QStringLiteral("lumicor-cli: pair.csv#off: the spectrum is zero from 360 to 830 nm: no light to compute a "
                       "colour from\n"));

    // A single spectrum picked by name from a file that holds several.
    run = RunCli({"render", "--cmf", CmfPath, "--spectrum", "leds.txt#LED cold", "one.png"}, dir.path());
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // Makes the relative leds.txt resolve in this process as it does for the tool.
    QDir::setCurrent(dir.path());
    const TScene scene
        = RenderScene(Cie1931(), ParseCommandLine({"render", "--spectrum", "leds.txt#LED cold", "x.png"}).Render);
    // The scene holds one point, which must carry the spectrum's name as its label and its
    // computed chromaticity.
    ASSERT_EQ(scene.Points.Count, 1);
    EXPECT_EQ(scene.Points.List[1].Label, QStringLiteral("LED cold"));
    EXPECT_EQ(std::pair(scene.Points.List[1].X, scene.Points.List[1].Y), SpectrumXY(Cie1931(), leds, 1));

    // Without a name the tool refuses the file, lists the names it holds, and writes no picture.
    run = RunCli({"render", "--cmf", CmfPath, "--spectrum", "leds.txt", "two.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(
        run.Err,
        QStringLiteral("lumicor-cli: leds.txt: holds 2 spectra (LED warm, LED cold): name one as leds.txt#NAME\n"));
    EXPECT_FALSE(QFile::exists(Path("two.png")));
}

// Another observer moves x, y, u', v' to its own chromaticity and says so;
// CCT, Duv, dominant wavelength and the bin stay those of CIE 1931 2°. It
// takes no --cmf, which is a 1931 table.
TEST_F(CliTool, XyWithAnotherObserver)
{
    // D65 from the published table, written as CSV with nine significant digits.
    QByteArray d65;
    const TDataTable& table = PublishedTables::D65();
    for (int i = 0; i < table.Rows; ++i)
        d65 += QByteArray::number(table.Wavelength(i)) + ',' + QByteArray::number(table.At(i, 0), 'g', 9) + '\n';
    WriteText(Path("d65.csv"), d65);
    const TCliRun plain = RunCli({"xy", "--all", "--cmf", CmfPath, "d65.csv"}, dir.path());
    // --observer 1964-10 together with --cmf is a usage error, status 2.
    const TCliRun ten = RunCli({"xy", "--all", "--observer", "1964-10", "--cmf", CmfPath, "d65.csv"}, dir.path());
    EXPECT_EQ(ten.Code, 2);
    EXPECT_TRUE(ten.Err.contains("--cmf")) << ten.Err.toStdString();
    // The 1931 table by the search, here from the working folder.
    ASSERT_TRUE(QFile::copy(CmfPath, Path("cmf1931.dat")));
    const TCliRun all = RunCli({"xy", "--all", "--observer", "1964-10", "d65.csv"}, dir.path());
    ASSERT_EQ(all.Code, 0) << all.Err.toStdString();
    const QStringList p = plain.Out.section(QLatin1Char('\n'), 1, 1).split(QLatin1Char('\t'));
    const QStringList t = all.Out.section(QLatin1Char('\n'), 1, 1).split(QLatin1Char('\t'));
    ASSERT_EQ(p.size(), 11);
    ASSERT_EQ(t.size(), 11);
    // CIE 15:2018: D65 lies at (0.31272, 0.32903) for 2°, (0.31382, 0.33100) for 10°.
    EXPECT_NEAR(p[1].toDouble(), 0.31272, 5e-5);
    EXPECT_NEAR(t[1].toDouble(), 0.31382, 5e-5);
    EXPECT_NEAR(t[2].toDouble(), 0.33100, 5e-5);
    EXPECT_NE(t[3], p[3]);
    // Fields 5 to 8 (CCT, Duv, dominant wavelength and purity) are the same for both observers,
    // while u' moves.
    EXPECT_EQ(t.mid(5, 4), p.mid(5, 4));
    EXPECT_EQ(p.mid(9), (QStringList{"1931-2", "6500"}));
    EXPECT_EQ(t.mid(9), (QStringList{"1964-10", "6500"}));
    // Without --all no 1931 table is needed at all.
    QFile::remove(Path("cmf1931.dat"));
    // After the table is removed, plain xy with the 2015 observer must still run and print D65's
    // x.
    const TCliRun bare = RunCli({"xy", "--observer", "2015-10", "d65.csv"}, dir.path());
    EXPECT_EQ(bare.Code, 0) << bare.Err.toStdString();
    EXPECT_TRUE(bare.Out.startsWith("d65.csv\t0.31")) << bare.Out.toStdString();
}

// --all gives each spectrum of a file its own row, named as xy names it.
TEST_F(CliTool, XyAllNamesEachSpectrumOfAFile)
{
    WriteText(Path("leds.txt"), "nm\tLED warm\tLED cold\n450\t0.2\t1\n550\t1\t0.6\n650\t0.9\t0.2\n");
    const TCliRun plain = RunCli({"xy", "--cmf", CmfPath, "leds.txt"}, dir.path());
    const TCliRun all = RunCli({"xy", "--all", "--cmf", CmfPath, "leds.txt"}, dir.path());
    EXPECT_EQ(all.Code, 0) << all.Err.toStdString();
    // Empty pieces are dropped, so the counts are the plain lines, and the header plus the rows
    // with --all.
    const QStringList plainLines = plain.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList allLines = all.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(plainLines.size(), 2);
    ASSERT_EQ(allLines.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QStringList fields = allLines[i + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 11);
        // The first three fields of each --all row must equal the plain xy line for the same
        // spectrum.
        EXPECT_EQ(fields.mid(0, 3).join(QLatin1Char('\t')), plainLines[i]);
    }
    EXPECT_TRUE(allLines[1].startsWith(QStringLiteral("leds.txt#LED warm\t")));
}

// A picture and a document named by bytes that are not UTF-8 are written
// under those bytes, never over the file that Qt's decoding would name.
TEST_F(CliTool, RenderWritesTheExactBytesOfItsNames)
{
    const TRawNameFile other(dir.path(), "\xEF\xBF\xBD.bmp", "another file");
    ASSERT_TRUE(other.Written());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // Full raw paths of the expected picture and document; neither name is valid UTF-8.
    const QByteArray picture = folder + "\xFF.bmp", document = folder + "\xFE.lumicor";
    const TCliBytes run = RunCliBytes(
        {"render", "--cmf", CmfPath.toUtf8(), "--size", "200", "--save-document", "\xFE.lumicor", "\xFF.bmp"},
        dir.path());
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    struct stat st { };
    // The picture exists under its exact bytes.
    EXPECT_EQ(::stat(picture.constData(), &st), 0);
    // A 24-bit BMP: 14 bytes of file header, 40 bytes of info header, and 200 rows of 200 × 3 =
    // 600 bytes with no padding, which is 120054 bytes.
    EXPECT_EQ(st.st_size, 14 + 40 + 200 * 600);
    // The document reads back through its raw name and keeps the export width of 200.
    EXPECT_EQ(ReadDocumentFile(DecodeFileName(document)).ExportWidth, 200);
    // The file that Qt's decoding of the names would reach is still the other one, unchanged.
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("\uFFFD.bmp"))), "another file");
    ::unlink(picture.constData());
    ::unlink(document.constData());
}

namespace {

// The program run with standard output on a file of the test's own that may
// not grow beyond limit bytes, as on a full disk.
TCliRun RunToLimitedFile(const QString& program, const QStringList& args, const QString& workDir,
                         const QString& outFile, rlim_t limit)
{
    // Standard output goes to outFile, so Out is left empty and only standard error is captured.
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setStandardOutputFile(outFile);
    // The child may not grow any file beyond limit bytes, including the output file.
    p.setChildProcessModifier([limit] { TFileSizeLimit::ApplyInChild(limit); });
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString(),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

// Standard output that cannot take what is written is an error in every
// command of both programs, never a short listing with exit status 0.
TEST_F(CliTool, StandardOutputThatFailsIsAnError)
{
    // 300 copies of green.txt make 300 lines of about 28 bytes each, far more than the 1000-byte
    // cap.
    QStringList many = {"xy", "--cmf", CmfPath};
    for (int i = 0; i < 300; ++i)
        many << "green.txt";
    const QString out = Path("out.txt");
    const struct {
        QStringList Args;
        rlim_t Limit;
    } cases[]
        = {{many, 1000}, {{"xy", "--all", "--cmf", CmfPath, "green.txt"}, 20}, {{"--help"}, 100}, {{"--version"}, 5}};
    // Both programs are run with the same four cases.
    for (const QString& program : {QStringLiteral(LUMICOR_CLI), QStringLiteral(LUMICOR_CLI_RENDER)})
        for (const auto& c : cases) {
            SCOPED_TRACE((program + ' ' + c.Args.first()).toStdString());
            const TCliRun run = RunToLimitedFile(program, c.Args, dir.path(), out, c.Limit);
            EXPECT_EQ(run.Code, 1);
            EXPECT_EQ(run.Err.toStdString(),
                      QStringLiteral("lumicor-cli: cannot write to standard output: %1\n")
                          .arg(SystemReason(EFBIG))
                          .toStdString());
            // Output fills the file exactly up to the cap before the failure is reported.
            EXPECT_EQ(QFileInfo(out).size(), qint64(c.Limit));
        }
    // With room enough, the same lines all arrive.
    const TCliRun run = RunToLimitedFile(QStringLiteral(LUMICOR_CLI), many, dir.path(), out, 1 << 20);
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadAll(out).count('\n'), 300);
}

// Inputs may be FIFOs, read to their end; a folder is refused in words.
TEST_F(CliTool, InputsFromFifosAndFoldersGivenAsInputs)
{
    const QByteArray fifo = QFile::encodeName(Path("fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    {
        // Each block has its own writer, so the next block starts a fresh one on the same FIFO.
        const TFifoWriter writer(fifo, "Wavelength,Intensity\n550,1\n");
        const TCliRun run = RunCli({"xy", "--cmf", CmfPath, "fifo"}, dir.path());
        EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
        // The FIFO holds the same text as green.txt, so its line must match green.txt's result
        // under the name "fifo".
        EXPECT_EQ(run.Out,
                  QStringLiteral("fifo\t%1\t%2\n")
                      .arg(Fixed6(SpectrumFileXY(Cie1931(), Path("green.txt")).first),
                           Fixed6(SpectrumFileXY(Cie1931(), Path("green.txt")).second)));
    }
    {
        const TFifoWriter writer(fifo, ReadAll(CmfPath));
        // The table itself is read from the FIFO through --cmf.
        const TCliRun run = RunCli({"xy", "--cmf", "fifo", "green.txt"}, dir.path());
        EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Out.startsWith("green.txt\t")) << run.Out.toStdString();
    }
    {
        // A default scene saved with a 290 × 280 export size; rendering the document from the FIFO
        // must keep that size.
        WriteDocumentFile(Path("plot.lumicor"), DefaultScene(0, 0), 290, 280);
        const TFifoWriter writer(fifo, ReadAll(Path("plot.lumicor")));
        const TCliRun run = RunCli({"render", "--cmf", CmfPath, "--document", "fifo", "plot.bmp"}, dir.path());
        EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
        EXPECT_EQ(QImage(Path("plot.bmp")).size(), QSize(290, 280));
    }
    // A folder with a document's extension, refused both as --document and as --cmf.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lumicor"));
    const struct {
        QStringList Args;
        const char* Says;
    } folders[] = {
        {{"render", "--cmf", CmfPath, "--document", "folder.lumicor", "out.png"},
         "lumicor-cli: folder.lumicor: Is a folder, not a file\n"},
        {{"xy", "--cmf", "folder.lumicor", "green.txt"}, "lumicor-cli: folder.lumicor: Is a folder, not a file\n"},
    };
    for (const auto& c : folders) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const TCliRun run = RunCli(c.Args, dir.path());
        EXPECT_EQ(run.Code, 1);
        EXPECT_EQ(run.Err.toStdString(), c.Says);
        EXPECT_FALSE(QFile::exists(Path("out.png")));
    }
}

// render --spectra draws what the program's panel draws, from files and from a
// document whose spectrum files have gone.
TEST_F(CliTool, SpectraDrawTheSpectraOfFilesAndDocuments)
{
    // --spectra with absolute normalisation; the two files are positional spectra.
    const QStringList options = {"--spectra", "--normalise", "absolute", "lamp.csv", "green.txt"};
    TCliRun run = RunCli(QStringList({"render", "--cmf", CmfPath}) + options + QStringList{"spectra.png"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const TCliCommand cmd = ParseCommandLine(QStringList({"render"}) + options + QStringList{Path("spectra.png")});
    QDir::setCurrent(dir.path());
    std::vector<TSpectrumRef> spectra;
    // Passing the vector asks RenderScene for the spectra it read, which the panel view is built
    // from.
    const TScene scene = RenderScene(Cie1931(), cmd.Render, {}, &spectra);
    const TSpectrumView view = RenderSpectraView(scene, spectra, cmd.Render);
    ASSERT_EQ(view.Curves.size(), 2u);
    const QImage want = SpectrumImage(view).convertToFormat(QImage::Format_RGB32);
    const QImage have = QImage(Path("spectra.png")).convertToFormat(QImage::Format_RGB32);
    // 600 × 400 is the size of the spectra picture here, where no --size is given.
    ASSERT_EQ(have.size(), QSize(600, 400));
    EXPECT_EQ(have, want);
    // As read, lamp.csv runs from 0.15 at 550 nm to 0.9 at 650 on an axis to 1: at 600 nm
    // the line lies at 0.525, in the lamp point's colour.
    const TSpectrumFrame f = SpectrumFrameOf(view);
    EXPECT_EQ(f.Top, 1.0);
    const QColor lamp = ToQColor(scene.Points.List[1].Color);
    bool found = false;
    // Searches two pixels either side to allow for antialiasing and rounding of the x position.
    for (int dx = -2; dx <= 2; ++dx)
        found = found || have.pixelColor(int(f.Px(600)) + dx, int(f.Py(0.525))) == lamp;
    EXPECT_TRUE(found);
    // Lower on the same column, at 0.3, the lamp colour must not appear.
    EXPECT_NE(have.pixelColor(int(f.Px(600)), int(f.Py(0.3))), lamp);

    // The document keeps the rows: with lamp.csv gone the picture is the same.
    run = RunCli({"render", "--cmf", CmfPath, "--spectra", "--spectrum", "lamp.csv", "--save-document", "lamp.lumicor",
                  "before.png"},
                 dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    ASSERT_TRUE(QFile::remove(Path("lamp.csv")));
    run = RunCli({"render", "--cmf", CmfPath, "--spectra", "--document", "lamp.lumicor", "after.png"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    QFile before(Path("before.png")), after(Path("after.png"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
    // The PNG rendered from the document must be byte-identical to the one rendered from the file.
    EXPECT_EQ(before.readAll(), after.readAll());

    // Vectors in SVG, with its text as text.
    run = RunCli({"render", "--cmf", CmfPath, "--spectra", "--document", "lamp.lumicor", "spectra.svg"}, dir.path());
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    QFile svg(Path("spectra.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    // The SVG holds paths for vectors, the axis title as text, and the 600 × 400 size.
    EXPECT_TRUE(text.contains("<path")) << text.left(400).constData();
    EXPECT_TRUE(text.contains("Wavelength (nm)"));
    EXPECT_TRUE(text.contains("width=\"600\" height=\"400\""));

    // A spectrum that cannot be read: exit 1, no picture.
    run = RunCli({"render", "--cmf", CmfPath, "--spectra", "broken.txt", "broken.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.contains("broken.txt")) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("broken.png")));
}
