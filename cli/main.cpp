// lumicor-cli: the program's chromaticities and plots from the command line.

#include "cie/CIERoutines.h"
#include "cie/Locus.h"
#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "cli/CliXy.h"
#include "document/PlotDocument.h"
#include "output/Export.h"
#include "plot/Errors.h"
#include "spectrum/FileNames.h"
#include "spectrum/SpecToCIE.h"
#include "spectrum/readers/SpectrumFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Qt's start-up chatter about the session (runtime folder, platform) is no
// business of a script reading our standard error.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "lumicor-cli: %s\n", qPrintable(msg));
}

void PrintErr(const QString& text)
{
    std::fprintf(stderr, "lumicor-cli: %s\n", qPrintable(text));
}

QString ErrorMessage(const std::exception& e)
{
    if (const auto* le = dynamic_cast<const ELumicorError*>(&e))
        return le->Message;
    return QString::fromLocal8Bit(e.what());
}

// "lumicor-cli: name: detail", or "name:line: detail", with the name's own bytes.
void PrintFileErr(const QString& file, int line, const QString& detail)
{
    QByteArray text = "lumicor-cli: " + EncodeFileName(file);
    if (line > 0)
        text += ':' + QByteArray::number(line);
    text += ": " + detail.toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
}

// --cmf, else the first cmf1931.dat where the program looks for it.
bool LoadTable(const QString& given)
{
    const QString path = given.isEmpty() ? FindCmfFile() : given;
    try {
        if (path.isEmpty())
            LoadCmf(); // raises "File not found" with the folders it looked in
        else
            LoadCmfFrom(path);
        return true;
    } catch (const ECmfValueError& e) {
        PrintFileErr(path, 0, e.Detail);
    } catch (const std::exception& e) {
        if (path.isEmpty())
            PrintErr(ErrorMessage(e));
        else
            PrintFileErr(path, 0, ErrorMessage(e));
    }
    return false;
}

int RunXy(const TCliCommand& cmd)
{
    if (!LoadTable(cmd.CmfPath))
        return 1;
    TColorimetry colorimetry;
    if (cmd.XyAll) {
        colorimetry = BuildColorimetry(CmfTable);
        const QByteArray header = XyAllHeader();
        std::fwrite(header.constData(), 1, std::size_t(header.size()), stdout);
    }
    int status = 0;
    for (const QString& file : cmd.Files) {
        TSpectrumSet set;
        try {
            set = ReadSpectrumSet(file);
        } catch (const ESpectrumFileError& e) {
            PrintFileErr(file, e.Line, e.Detail);
            status = 1;
            continue;
        } catch (const std::exception& e) {
            PrintFileErr(file, 0, ErrorMessage(e));
            status = 1;
            continue;
        }
        // One line per spectrum: FILE, or FILE#NAME when the file holds several.
        for (std::size_t i = 0; i < set.Spectra.size(); ++i) {
            const QString name = SpectrumReference(set, i);
            try {
                const auto [x, y] = SpectrumXY(set, i);
                // QByteArray::number always writes '.', whatever the locale.
                const QByteArray line = cmd.XyAll ? XyAllRow(name, x, y, colorimetry, cmd.XyWhite)
                                                  : EscapedName(name) + '\t' + QByteArray::number(double(x), 'f', 6)
                        + '\t' + QByteArray::number(double(y), 'f', 6) + '\n';
                std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
                std::fflush(stdout);
                // Negative intensities can put a spectrum where no light can be.
                if (!InsideSpectralLocus(x, y))
                    PrintFileErr(name, 0, QStringLiteral("warning: x, y lies outside the spectral locus"));
            } catch (const ESpectrumFileError& e) {
                PrintFileErr(name, e.Line, e.Detail);
                status = 1;
            } catch (const std::exception& e) {
                PrintFileErr(name, 0, ErrorMessage(e));
                status = 1;
            }
            std::fflush(stdout);
        }
    }
    return status;
}

int RunRender(const TCliCommand& cmd)
{
    if (!LoadTable(cmd.CmfPath))
        return 1;
    TScene scene;
    try {
        scene = RenderScene(cmd.Render);
    } catch (const std::exception& e) {
        PrintErr(ErrorMessage(e));
        return 1;
    }
    try {
        RenderSceneToFile(scene, scene.Width, scene.Height, cmd.Render.Format, cmd.Render.Output);
    } catch (const std::exception& e) {
        PrintErr(QStringLiteral("%1: %2").arg(cmd.Render.Output, ErrorMessage(e)));
        return 1;
    }
    if (cmd.Render.SaveDocument.isEmpty())
        return 0;
    try {
        // The size drawn is the document's export size, so the program exports the same picture.
        WriteDocumentFile(cmd.Render.SaveDocument, scene, scene.Width, scene.Height);
    } catch (const std::exception& e) {
        PrintErr(QStringLiteral("%1: %2").arg(cmd.Render.SaveDocument, ErrorMessage(e)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Text needs a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMICOR_VERSION));

    // Qt's own decoding of argv would turn the bytes of a name that is not
    // UTF-8 into U+FFFD for good; argv is as Qt left it, without its options.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << DecodeFileName(QByteArray(argv[i]));
    TCliCommand cmd;
    try {
        cmd = ParseCommandLine(args);
    } catch (const ECliUsage& e) {
        PrintErr(e.Message);
        std::fputs(qPrintable(CliUsage()), stderr);
        return 2;
    }
    switch (cmd.Command) {
    case TCliCommand::Kind::Help: std::fputs(qPrintable(CliUsage()), stdout); return 0;
    case TCliCommand::Kind::Version: std::printf("lumicor-cli %s\n", LUMICOR_VERSION); return 0;
    case TCliCommand::Kind::Xy: return RunXy(cmd);
    case TCliCommand::Kind::Render: return RunRender(cmd);
    }
    return 2;
}
