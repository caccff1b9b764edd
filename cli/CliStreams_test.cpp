// lumicor-cli on standard input and output, and its tables as other readers read them.

#include "tests/RawNameUtil.h"
#include "tests/WriteFaultUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

// The colour matching table from the source tree, given to every run with --cmf.
const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

// Code is -1 when the process did not exit normally, as Run sets it.
struct TStreamRun {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
};

class CliStreams : public ::testing::Test {
protected:
    // lamp.csv holds one spectrum, with a value in exponent form. two.csv has a header and two
    // spectra. empty.txt has zero bytes, so that reading it as standard input fails.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Write("lamp.csv", "450,0.2\n550,1.5e-01\n650,0.9\n");
        Write("two.csv", "nm,warm,cold\n450,0.1,0.9\n550,0.5,0.5\n650,0.9,0.1\n");
        Write("empty.txt", "");
    }
    // An ASSERT here only returns from this helper; the test goes on with whatever was written.
    void Write(const char* name, const QByteArray& text)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray Read(const char* name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The program with the given bytes on a pipe as its standard input, or
    // the named file; standard output into the named file when one is given.
    TStreamRun Run(const QString& program, const QStringList& args, const QByteArray* piped,
                   const char* inputFile = nullptr, const char* outputFile = nullptr,
                   const std::function<void()>& inChild = {}) const
    {
        // The redirections and the child modifier must be set before start. Piped bytes are
        // written after start, then the write channel is closed so the child sees the end of its
        // input; without the close a reader would wait out the 60 s limit.
        QProcess p;
        p.setWorkingDirectory(dir.path());
        if (inputFile)
            p.setStandardInputFile(Path(inputFile));
        if (outputFile)
            p.setStandardOutputFile(Path(outputFile));
        // The modifier runs in the child process before the program is executed, so any limit it
        // sets holds only for the tool.
        if (inChild)
            p.setChildProcessModifier(inChild);
        p.start(program, args);
        if (piped) {
            p.write(*piped);
            p.closeWriteChannel();
        }
        EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
        // A crash or a kill gives -1 rather than an exit code, so such a run never matches an
        // expected status.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
    TStreamRun Tool(const QStringList& args, const QByteArray* piped = nullptr, const char* inputFile = nullptr,
                    const char* outputFile = nullptr) const
    {
        return Run(QStringLiteral(LUMICOR_CLI), args, piped, inputFile, outputFile);
    }

    // The working folder of every run; it is removed with the fixture, so each test starts with
    // only the three SetUp files.
    QTemporaryDir dir;
};

} // namespace

// "-" is standard input, whatever it is (a file, a pipe), named "-" as a
// file's name would be; a process substitution is a pipe by a name of its own.
TEST_F(CliStreams, XyReadsStandardInputAndPipesByName)
{
    // These first two runs give the reference listings under the files' own names.
    const QStringList xy = {"xy", "--cmf", CmfPath};
    const QByteArray lamp = Tool(xy + QStringList{"lamp.csv"}).Out;
    // mid(8) drops the 8 bytes of "lamp.csv" and keeps the tab and the numbers, so "-" plus that
    // remainder is the line expected from standard input.
    ASSERT_TRUE(lamp.startsWith("lamp.csv\t")) << lamp.toStdString();
    const QByteArray two = Tool(xy + QStringList{"--all", "two.csv"}).Out;
    // With --all, two.csv gives the header plus one line for each of its two spectra.
    ASSERT_EQ(two.count('\n'), 3) << two.toStdString();

    // Here standard input is the file lamp.csv, not a pipe.
    TStreamRun run = Tool(xy + QStringList{"-"}, nullptr, "lamp.csv");
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "-" + lamp.mid(8));

    const QByteArray twoText = Read("two.csv");
    run = Tool(xy + QStringList{"--all", "-"}, &twoText);
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // Spectra of a file are named FILE#column, so the pipe's rows must read "-#warm" and "-#cold".
    EXPECT_EQ(run.Out, QByteArray(two).replace("two.csv#", "-#"));

    // Among other files, in its place.
    run = Tool(xy + QStringList{"lamp.csv", "-", "lamp.csv"}, nullptr, "lamp.csv");
    EXPECT_EQ(run.Out, lamp + "-" + lamp.mid(8) + lamp);

    // An empty standard input fails with status 1, an error naming "-", and nothing on standard
    // output.
    run = Tool(xy + QStringList{"-"}, nullptr, "empty.txt");
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.startsWith("lumicor-cli: -: ")) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());

    const QString shell = QStandardPaths::findExecutable(QStringLiteral("bash"));
    // GTEST_SKIP returns from the test, so only the process-substitution check below is skipped.
    if (shell.isEmpty())
        GTEST_SKIP() << "no bash for a process substitution";
    // With bash -c, the words after the script become $0 and $1, here the tool and the table.
    // <(cat lamp.csv) reaches the tool as a /dev/fd/N path that is a pipe.
    run = Run(shell, {"-c", R"("$0" xy --cmf "$1" <(cat lamp.csv))", QStringLiteral(LUMICOR_CLI), CmfPath}, nullptr);
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/dev/fd/[0-9]+\t"))
                    .match(QString::fromLatin1(run.Out))
                    .hasMatch())
        << run.Out.toStdString();
    // From the tab on, the line matches the one for lamp.csv itself.
    EXPECT_EQ(run.Out.mid(run.Out.indexOf('\t')), lamp.mid(8));
}

// "-" as the output is standard output, which takes the same bytes as a file
// of that type; nothing else is written to the folder.
TEST_F(CliStreams, RenderWritesThePictureToStandardOutput)
{
    const QStringList render = {"render", "--cmf", CmfPath, "--size", "90x70", "--spectrum", "lamp.csv"};
    const struct {
        QStringList Type;
        const char* File;
    } cases[] = {{{}, "plot.png"}, {{"--type", "svg"}, "plot.svg"}, {{"--type", "bmp"}, "plot.bmp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TStreamRun run = Tool(render + QStringList{QString::fromLatin1(c.File)});
        ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
        // Standard output goes to the file "out", which is rewritten in each case.
        run = Tool(render + c.Type + QStringList{"-"}, nullptr, nullptr, "out");
        EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        EXPECT_FALSE(Read("out").isEmpty());
        EXPECT_EQ(Read("out"), Read(c.File));
    }
    // That is three inputs, three pictures and "out". Hidden files are counted too, so a leftover
    // temporary file or a file named "-" would change the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3 + 3 + 1);

    // Standard output that cannot take the picture is an error.
    const TStreamRun full = Run(QStringLiteral(LUMICOR_CLI), render + QStringList{"-"}, nullptr, nullptr, "out",
                                [] { TFileSizeLimit::ApplyInChild(100); });
    EXPECT_EQ(full.Code, 1);
    EXPECT_EQ(full.Err.toStdString(),
              std::string("lumicor-cli: cannot write to standard output: ") + std::strerror(EFBIG) + "\n");
}

// A usage error is the fault in one line and where to read more, from both programs.
TEST_F(CliStreams, AUsageErrorIsOneLineAndAPointerToHelp)
{
    // Both programs print the same usage error, naming lumicor-cli.
    for (const QString& program : {QStringLiteral(LUMICOR_CLI), QStringLiteral(LUMICOR_CLI_RENDER)}) {
        SCOPED_TRACE(program.toStdString());
        // Each case is a usage error that must give status 2: a --fill value the parser rejects,
        // and xy with no file.
        for (const QStringList& args : {QStringList{"render", "--fill", "all", "out.png"}, QStringList{"xy"}}) {
            const TStreamRun run = Run(program, args, nullptr);
            EXPECT_EQ(run.Code, 2);
            EXPECT_TRUE(run.Out.isEmpty());
            const QList<QByteArray> lines = run.Err.split('\n');
            // Two lines, each ending in LF, split into three parts, the last of them empty.
            ASSERT_EQ(lines.size(), 3) << run.Err.toStdString();
            EXPECT_TRUE(lines[0].startsWith("lumicor-cli: ")) << lines[0].toStdString();
            EXPECT_EQ(lines[1], "Try 'lumicor-cli --help'.");
        }
    }
}

// Python's csv and json modules read back the names and numbers that the
// tab-separated listing holds, for names with each format's own separators,
// quotes, a line end and a byte that is not UTF-8.
TEST_F(CliStreams, CsvAndJsonReadBackAsTheTabSeparatedListing)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    const QByteArray spectrum = Read("lamp.csv");
    // The name's bytes are not UTF-8 and hold a comma, quotes and a newline. Written() reports
    // whether the file system took such a name.
    const TRawNameFile odd(dir.path(), "\xff,\"odd\"\nname.csv", spectrum);
    ASSERT_TRUE(odd.Written());
    Write("tab\there.csv", spectrum);
    // The script runs xy three times with --format tsv, csv and json on the same four files. It
    // decodes the output with surrogateescape, so bytes that are not UTF-8 survive. It undoes the
    // TSV name escapes and checks that every format has the same keys and cells, number columns
    // compared as floats with empty as None. Last it prints the row count and each name as bytes.
    const char* script = R"PY(
import csv, io, json, subprocess, sys
tool, cmf = sys.argv[1:3]
files = [b'lamp.csv', b'two.csv', b'\xff,"odd"\nname.csv', b'tab\there.csv']
def run(fmt):
    args = [tool, 'xy', '--cmf', cmf, '--all', '--white', 'd65', '--format', fmt] + files
    return subprocess.run(args, capture_output=True, check=True).stdout.decode('utf-8', 'surrogateescape')
def unescape(s):
    out, i = [], 0
    while i < len(s):
        if s[i] == '\\':
            out.append({'t': '\t', 'n': '\n', 'r': '\r', '\\': '\\'}[s[i + 1]]); i += 2
        else:
            out.append(s[i]); i += 1
    return ''.join(out)
tsv = [line.split('\t') for line in run('tsv').split('\n')[:-1]]
tsv = [tsv[0]] + [[unescape(r[0])] + r[1:] for r in tsv[1:]]
rows = list(csv.reader(io.StringIO(run('csv'), newline='')))
objects = json.loads(run('json'))
keys = list(objects[0].keys())
assert keys == tsv[0] == rows[0], (keys, tsv[0], rows[0])
number = lambda v: None if v in ('', None) else float(v)
text = (keys[0], 'observer')
cells = lambda r: [v if k in text else number(v) for k, v in zip(keys, r)]
want = [cells(r) for r in tsv[1:]]
assert [cells(r) for r in rows[1:]] == want, rows
assert [cells([o[k] for k in keys]) for o in objects] == want, objects
assert all(isinstance(o[k], (float, int, type(None))) for o in objects for k in keys if k not in text)
assert all(o['observer'] == '1931-2' for o in objects), objects
print(len(want), '\n'.join(repr(r[0].encode('utf-8', 'surrogateescape')) for r in want))
)PY";
    // After -c, sys.argv[0] is "-c", so the tool and the table are sys.argv[1:3].
    const TStreamRun run
        = Run(python, {"-c", QString::fromLatin1(script), QStringLiteral(LUMICOR_CLI), CmfPath}, nullptr);
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    // Five rows: lamp, the two spectra of two.csv, the odd name with its 0xff byte and newline,
    // and the name with a tab.
    EXPECT_EQ(run.Out.toStdString(),
              "5 b'lamp.csv'\nb'two.csv#warm'\nb'two.csv#cold'\nb'\\xff,\"odd\"\\nname.csv'\nb'tab\\there.csv'\n");
}
