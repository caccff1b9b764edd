// The tool's two programs: lumicor-cli runs what draws nothing without the GUI
// libraries and hands the rest to lumicor-cli-render beside it, so that either
// program answers every command line alike.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <optional>
#include <ostream>

#include <elf.h>

namespace {

const QString CmfPath = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");
const QString Tool = QStringLiteral(LUMICOR_CLI);
const QString Drawer = QStringLiteral(LUMICOR_CLI_RENDER);

struct TRun {
    int Code = -1;
    QByteArray Out;
    QByteArray Err;
    bool operator==(const TRun&) const = default;
};

void PrintTo(const TRun& run, std::ostream* os)
{
    *os << "exit " << run.Code << ", out '" << run.Out.toStdString() << "', err '" << run.Err.toStdString() << "'";
}

TRun RunProgram(const QString& program, const QStringList& args, const QString& workDir,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.setProcessEnvironment(env);
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

template <class T>
std::optional<T> At(const QByteArray& bytes, std::uint64_t offset)
{
    T value;
    if (offset > std::uint64_t(bytes.size()) || bytes.size() - offset < sizeof value)
        return std::nullopt;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// The libraries that a 64-bit ELF program names for the dynamic loader to load
// (DT_NEEDED), in its own order; none when the file is not such a program.
std::optional<QStringList> NeededLibraries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray elf = file.readAll();
    const auto header = At<Elf64_Ehdr>(elf, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    std::vector<Elf64_Phdr> loads;
    std::optional<Elf64_Phdr> dynamic;
    for (int i = 0; i < header->e_phnum; ++i) {
        const auto ph = At<Elf64_Phdr>(elf, header->e_phoff + std::uint64_t(i) * header->e_phentsize);
        if (!ph)
            return std::nullopt;
        if (ph->p_type == PT_LOAD)
            loads.push_back(*ph);
        else if (ph->p_type == PT_DYNAMIC)
            dynamic = *ph;
    }
    if (!dynamic)
        return std::nullopt;
    std::vector<std::uint64_t> names;
    std::optional<std::uint64_t> strtab;
    for (std::uint64_t at = dynamic->p_offset;; at += sizeof(Elf64_Dyn)) {
        const auto entry = At<Elf64_Dyn>(elf, at);
        if (!entry)
            return std::nullopt;
        if (entry->d_tag == DT_NULL)
            break;
        if (entry->d_tag == DT_NEEDED)
            names.push_back(entry->d_un.d_val);
        else if (entry->d_tag == DT_STRTAB)
            strtab = entry->d_un.d_ptr;
    }
    // The string table is given by its address once loaded; its place in the file is that of its segment.
    std::optional<std::uint64_t> strings;
    for (const Elf64_Phdr& load : loads)
        if (strtab && *strtab >= load.p_vaddr && *strtab < load.p_vaddr + load.p_filesz)
            strings = *strtab - load.p_vaddr + load.p_offset;
    if (!strings)
        return std::nullopt;
    QStringList needed;
    for (const std::uint64_t name : names) {
        if (*strings + name >= std::uint64_t(elf.size()))
            return std::nullopt;
        needed << QString::fromLatin1(elf.constData() + *strings + name);
    }
    return needed;
}

class CliPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Write("green.txt", "Wavelength,Intensity\n550,1\n");
        Write("lamp.csv", "450,0.2\r\n550,1.5e-01\r\n650,0.9\r\n");
        Write("broken.txt", "550 0.8#\n");
    }
    void Write(const char* name, const QByteArray& text)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

// The GUI libraries, the image and compression libraries and the GUI
// application would be most of the run time of xy.
TEST_F(CliPrograms, OnlyTheDrawingProgramLoadsTheGuiLibraries)
{
    const std::optional<QStringList> tool = NeededLibraries(Tool);
    ASSERT_TRUE(tool.has_value());
    EXPECT_TRUE(tool->contains("libQt6Core.so.6")) << tool->join(' ').toStdString();
    for (const char* gui : {"libQt6Gui", "libQt6Svg", "libQt6Widgets", "libjpeg", "libz.", "libhwy"})
        EXPECT_TRUE(tool->filter(QLatin1String(gui)).isEmpty()) << gui << " in " << tool->join(' ').toStdString();

    const std::optional<QStringList> drawer = NeededLibraries(Drawer);
    ASSERT_TRUE(drawer.has_value());
    EXPECT_FALSE(drawer->filter(QStringLiteral("libQt6Gui")).isEmpty()) << drawer->join(' ').toStdString();
}

// Whichever program runs a command line, it prints the same and exits alike:
// the commands that lumicor-cli runs itself, and those that it hands over,
// among them words that Qt's GUI application takes as its own options.
TEST_F(CliPrograms, BothProgramsAnswerEveryCommandLineAlike)
{
    const QStringList lines[] = {
        {"--help"},
        {"--version"},
        {"xy", "--cmf", CmfPath, "green.txt", "broken.txt", "lamp.csv", "missing.txt"},
        {"xy", "--all", "--white=d65", "--cmf", CmfPath, "lamp.csv"},
        {"xy", "green.txt"}, // the table beside the programs
        {"xy", "--cmf", "none.dat", "green.txt"},
        {"xy"},
        {"xy", "--size", "5", "green.txt"},
        {"frobnicate"},
        {"xy", "-platform", "offscreen", "--cmf", CmfPath, "green.txt"},
        {"xy", "--cmf", CmfPath, "-reverse", "lamp.csv"},
        {"--version", "--platformtheme", "none"},
        {"render", "--fill", "all", "out.png"},
    };
    for (const QStringList& args : lines) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun direct = RunProgram(Drawer, args, dir.path());
        EXPECT_EQ(RunProgram(Tool, args, dir.path()), direct);
        EXPECT_FALSE(direct.Out.isEmpty() && direct.Err.isEmpty());
    }
    // Qt took its options away before the tool read the line.
    const TRun qt = RunProgram(Tool, {"xy", "-platform", "offscreen", "--cmf", CmfPath, "green.txt"}, dir.path());
    EXPECT_EQ(qt.Code, 0) << qt.Err.toStdString();
    EXPECT_TRUE(qt.Out.startsWith("green.txt\t")) << qt.Out.toStdString();
}

// render through lumicor-cli, started from another folder and through a link
// of its own, draws; lumicor-cli alone cannot, says why, and never takes a
// lumicor-cli-render from PATH instead of the one beside itself.
TEST_F(CliPrograms, RenderIsHandedToTheProgramBesideTheTool)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("links"));
    ASSERT_TRUE(QFile::link(Tool, Path("links/lumicor-cli")));
    TRun run
        = RunProgram(Path("links/lumicor-cli"), {"render", "--cmf", CmfPath, "--size", "60", "plot.png"}, dir.path());
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    QFile plot(Path("plot.png"));
    ASSERT_TRUE(plot.open(QIODevice::ReadOnly));
    EXPECT_EQ(plot.read(8), QByteArray("\x89PNG\r\n\x1A\n"));

    ASSERT_TRUE(QDir(dir.path()).mkpath("alone"));
    ASSERT_TRUE(QFile::copy(Tool, Path("alone/lumicor-cli")));
    const QString alone = QFileInfo(Path("alone")).canonicalFilePath();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", QFileInfo(Drawer).absolutePath() + ':' + env.value("PATH"));
    run = RunProgram(Path("alone/lumicor-cli"), {"render", "--cmf", CmfPath, "alone.png"}, dir.path(), env);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err.toStdString(),
              QStringLiteral("lumicor-cli: cannot run %1/../libexec/lumicor/lumicor-cli-render: No such file or directory\n")
                  .arg(alone)
                  .toStdString());
    EXPECT_TRUE(run.Out.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("alone.png")));

    // A usage error is the drawing program's to tell, too; what draws nothing needs no other program.
    run = RunProgram(Path("alone/lumicor-cli"), {"render"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.startsWith("lumicor-cli: cannot run ")) << run.Err.toStdString();
    const QStringList ownLines[] = {
        {"--help"},
        {"--version"},
        {"xy", "--cmf", CmfPath, "green.txt"},
        {"xy", "--all", "--white=d65", "--cmf=" + CmfPath, "green.txt"},
    };
    for (const QStringList& args : ownLines) {
        SCOPED_TRACE(args.join(' ').toStdString());
        run = RunProgram(Path("alone/lumicor-cli"), args, dir.path());
        EXPECT_EQ(run, RunProgram(Drawer, args, dir.path()));
        EXPECT_EQ(run.Code, 0);
    }

    // Installed, the helper lies in ../libexec/lumicor.
    ASSERT_TRUE(QDir(dir.path()).mkpath("libexec/lumicor"));
    ASSERT_TRUE(QFile::link(Drawer, Path("libexec/lumicor/lumicor-cli-render")));
    run = RunProgram(Path("alone/lumicor-cli"), {"render", "--cmf", CmfPath, "--size", "60", "alone.png"}, dir.path());
    EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("alone.png")));

    // A file of that name beside it that cannot run is told with the system's reason.
    QFile notAProgram(Path("alone/lumicor-cli-render"));
    ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly));
    notAProgram.close();
    run = RunProgram(Path("alone/lumicor-cli"), {"render", "--cmf", CmfPath, "alone.png"}, dir.path());
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(
        run.Err.toStdString(),
        QStringLiteral("lumicor-cli: cannot run %1/lumicor-cli-render: Permission denied\n").arg(alone).toStdString());
}

// A cmf1931.dat in the working folder stands in for the installed table:
// each program says so once, whichever of them loads it, and only then.
TEST_F(CliPrograms, ATableFromTheWorkingFolderIsNamedOnce)
{
    ASSERT_TRUE(QFile::copy(CmfPath, Path("cmf1931.dat")));
    const QByteArray named
        = "lumicor-cli: using table " + QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath()) + "/cmf1931.dat\n";
    const QStringList lines[] = {
        {"xy", "green.txt"},
        {"xy", "--all", "green.txt"},
        {"render", "--size", "60", "plot.png"},
    };
    for (const QString& program : {Tool, Drawer}) {
        for (const QStringList& args : lines) {
            SCOPED_TRACE((program + ' ' + args.join(' ')).toStdString());
            const TRun run = RunProgram(program, args, dir.path());
            EXPECT_EQ(run.Code, 0);
            EXPECT_EQ(run.Err.toStdString(), named.toStdString());
        }
    }
    // Not for a table named with --cmf, even that one, nor for the program's own.
    const QString programFolder = QFileInfo(Tool).absolutePath();
    const struct {
        QStringList args;
        QString workDir;
    } quiet[] = {
        {{"xy", "--cmf", Path("cmf1931.dat"), "green.txt"}, dir.path()},
        {{"xy", "--cmf", "cmf1931.dat", "green.txt"}, dir.path()},
        {{"xy", Path("green.txt")}, programFolder},
        {{"render", "--size", "60", Path("quiet.png")}, programFolder},
    };
    for (const auto& q : quiet) {
        SCOPED_TRACE(q.args.join(' ').toStdString());
        const TRun run = RunProgram(Tool, q.args, q.workDir);
        EXPECT_EQ(run.Code, 0);
        EXPECT_EQ(run.Err.toStdString(), "");
    }
}
