#include "cli/CliRun.h"

#include "base/Errors.h"
#include "base/FileNames.h"
#include "cie/CIERoutines.h"
#include "cie/Colorimetry.h"
#include "cie/Locus.h"
#include "cli/CliXy.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "spectrum/SpectrumChromaticity.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "lumicor-cli: %s\n", qPrintable(msg));
}

void PrintErr(const QString& text)
{
    std::fprintf(stderr, "lumicor-cli: %s\n", qPrintable(text));
}

void PrintFileErr(const QString& file, int line, const QString& detail)
{
    QByteArray text = "lumicor-cli: " + EncodeFileName(file);
    if (line > 0)
        text += ':' + QByteArray::number(line);
    text += ": " + detail.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
}

bool PrintOut(const QByteArray& text)
{
    // Flushed at once: a full disk or a closed pipe shows here, not at exit.
    errno = 0;
    if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) == std::size_t(text.size())
        && std::fflush(stdout) == 0)
        return true;
    const int err = errno != 0 ? errno : EIO;
    PrintErr(QStringLiteral("cannot write to standard output: %1").arg(SystemErrorText(err)));
    return false;
}

QString ErrorMessage(const std::exception& e)
{
    if (const auto* le = dynamic_cast<const ELumicorError*>(&e))
        return le->Message;
    return QString::fromLocal8Bit(e.what());
}

QStringList DecodedArguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << DecodeFileName(QByteArray(argv[i]));
    return args;
}

TObserverPtr LoadTable(const QString& given)
{
    const QString path = given.isEmpty() ? FindCmfFile() : given;
    try {
        // LoadCmf raises "File not found" with the folders it looked in.
        TObserverPtr observer = path.isEmpty() ? LoadCmf() : LoadCmfFrom(path);
        // A table in the working folder replaces the installed one unasked.
        if (given.isEmpty() && IsWorkingFolderTable(path)) {
            const QByteArray text = "lumicor-cli: using table " + EncodeFileName(path) + '\n';
            std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
        }
        return observer;
    } catch (const ECmfValueError& e) {
        PrintFileErr(path, 0, e.Detail);
    } catch (const std::exception& e) {
        if (path.isEmpty())
            PrintErr(ErrorMessage(e));
        else
            PrintFileErr(path, 0, ErrorMessage(e));
    }
    return nullptr;
}

namespace {

// A spectrum file, or standard input for "-", read to its end under the byte cap.
TSpectrumSet ReadXyInput(const QString& file)
{
    if (file != CliStandardStream)
        return ReadSpectrumSet(file);
    QFile in;
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw EInOutError(QStringLiteral("standard input cannot be opened"), EBADF);
    return ReadSpectra(in, file);
}

} // namespace

int RunXy(const TCliCommand& cmd)
{
    // The 1931 table weighs the spectra under its own observer, and gives
    // CCT, Duv and the bin under any.
    const bool needTable = cmd.XyObserver == TObserverId::Cie1931_2 || cmd.XyAll;
    const TObserverPtr table = needTable ? LoadTable(cmd.CmfPath) : nullptr;
    if (needTable && !table)
        return 1;
    const TObserverPtr observer = ObserverOf(cmd.XyObserver, table);
    TXyAllContext context;
    if (cmd.XyAll)
        context = MakeXyAllContext(*table, cmd.XyObserver, cmd.XyWhite);
    TTableWriter writer(cmd.TableFormat, XyColumns(cmd.XyAll), cmd.XyAll && cmd.TableHeader);
    if (!PrintOut(writer.Begin()))
        return 1;
    int status = 0;
    for (const QString& file : cmd.Files) {
        TSpectrumSet set;
        try {
            set = ReadXyInput(file);
        } catch (const ESpectrumFileError& e) {
            PrintFileErr(file, e.Line, e.Detail);
            status = 1;
            continue;
        } catch (const std::exception& e) {
            PrintFileErr(file, 0, ErrorMessage(e));
            status = 1;
            continue;
        }
        // One row per spectrum: FILE, or FILE#NAME when the file holds several.
        for (std::size_t i = 0; i < set.Spectra.size(); ++i) {
            const QString name = SpectrumReference(set, i);
            try {
                const auto [x, y] = SpectrumXY(observer, set, i);
                QStringList cells;
                if (cmd.XyAll) {
                    const auto [x1931, y1931] = observer == table ? std::pair{x, y} : SpectrumXY(table, set, i);
                    cells = XyAllCells(name, {x, y}, {x1931, y1931}, context);
                } else {
                    cells = XyCells(name, x, y);
                }
                // Nothing more is worth computing once the rows cannot be written.
                if (!PrintOut(writer.Row(cells)))
                    return 1;
                // Negative intensities can put a spectrum where no light can be.
                if (!InsideSpectralLocus(*observer, x, y))
                    PrintFileErr(name, 0, QStringLiteral("warning: x, y lies outside the spectral locus"));
            } catch (const ESpectrumFileError& e) {
                PrintFileErr(name, e.Line, e.Detail);
                status = 1;
            } catch (const std::exception& e) {
                PrintFileErr(name, 0, ErrorMessage(e));
                status = 1;
            }
        }
    }
    // The JSON array is closed after failures too, so that what was printed still reads.
    return PrintOut(writer.End()) ? status : 1;
}

int RunWithoutDrawing(const TCliCommand& cmd)
{
    switch (cmd.Command) {
    case TCliCommand::Kind::Help: return PrintOut(CliUsage().toLocal8Bit()) ? 0 : 1;
    case TCliCommand::Kind::Version: return PrintOut(QByteArrayLiteral("lumicor-cli " LUMICOR_VERSION "\n")) ? 0 : 1;
    case TCliCommand::Kind::Xy: return RunXy(cmd);
    case TCliCommand::Kind::Render: break;
    }
    return 2;
}
