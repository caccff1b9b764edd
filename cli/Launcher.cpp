// lumicor-cli: the program's chromaticities and plots from the command line.
// xy, --help and --version run here on QtCore alone: loading the GUI libraries
// and starting a GUI application would be most of their run time. Every other
// command line goes unchanged to lumicor-cli-render (beside this program in a
// build, in libexec/lumicor once installed), so that drawing, usage errors and
// Qt's own options behave as they always did.

#include "cli/CliOptions.h"
#include "cli/CliRun.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

// A command that draws nothing, parsed from the line as given; none for render,
// for a line that does not parse, and for a line with a word that the GUI
// application could take as one of Qt's options ("-platform", "--reverse"),
// which it removes before the tool reads the line.
std::optional<TCliCommand> CommandWithoutDrawing(int argc, char** argv)
{
    const QStringList args = DecodedArguments(argc, argv);
    for (const QString& arg : args)
        if (arg.size() > 1 && arg.startsWith(QLatin1Char('-')) && !IsToolOption(arg))
            return std::nullopt;
    try {
        TCliCommand cmd = ParseCommandLine(args);
        if (cmd.Command != TCliCommand::Kind::Render)
            return cmd;
    } catch (const ECliUsage&) {
    }
    return std::nullopt;
}

void PrintCannotRun(const std::string& path, int error)
{
    const QByteArray text
        = "lumicor-cli: cannot run " + QByteArray::fromStdString(path) + ": " + std::strerror(error) + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
}

// This program's own file, whatever folder it was started from or through.
std::optional<std::string> OwnPath()
{
    for (std::size_t size = 256;; size *= 2) {
        std::string path(size, '\0');
        const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            return std::nullopt;
        if (std::size_t(n) < path.size()) {
            path.resize(std::size_t(n));
            return path;
        }
    }
}

// Replaces this process with lumicor-cli-render from this program's folder
// (a build) or the installed helpers' folder found from it, never one found
// on PATH; returns only when it cannot.
int HandOver(char** argv)
{
    const std::optional<std::string> self = OwnPath();
    if (!self) {
        PrintCannotRun("lumicor-cli-render", errno);
        return 1;
    }
    const std::string folder = self->substr(0, self->rfind('/') + 1);
    const std::string beside = folder + "lumicor-cli-render";
    const std::string installed = folder + LUMICOR_RENDER_FROM_BIN "/lumicor-cli-render";
    execv(beside.c_str(), argv);
    if (errno != ENOENT) {
        PrintCannotRun(beside, errno);
        return 1;
    }
    execv(installed.c_str(), argv);
    PrintCannotRun(installed, errno);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file size limit (ulimit -f) a write then fails and is reported,
    // and the temporary file is removed, where the signal would kill the
    // program in the middle of a write.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<TCliCommand> cmd = CommandWithoutDrawing(argc, argv);
    if (!cmd)
        return HandOver(argv);
    qInstallMessageHandler(QuietQtMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMICOR_VERSION));
    return RunWithoutDrawing(*cmd);
}
