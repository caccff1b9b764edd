// lumicor-cli-render: the whole of lumicor-cli, with the GUI application that
// drawing text needs. lumicor-cli runs xy, --help and --version itself and
// hands it every other command line.

#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "cli/CliRun.h"
#include "document/PlotDocument.h"
#include "output/Export.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

int RunRender(const TCliCommand& cmd)
{
    if (!LoadTable(cmd.CmfPath))
        return 1;
    TScene scene;
    try {
        // As xy warns of a spectrum outside the locus.
        scene = RenderScene(cmd.Render, [](const QString& name, bool fromFile) {
            const QString warning = QStringLiteral("warning: x, y lies outside the spectral locus");
            if (fromFile)
                PrintFileErr(name, 0, warning);
            else
                PrintErr(name + QStringLiteral(": ") + warning);
        });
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

    // argv is as Qt left it, without its options.
    const QStringList args = DecodedArguments(argc, argv);
    TCliCommand cmd;
    try {
        cmd = ParseCommandLine(args);
    } catch (const ECliUsage& e) {
        PrintErr(e.Message);
        std::fputs(qPrintable(CliUsage()), stderr);
        return 2;
    }
    if (cmd.Command == TCliCommand::Kind::Render)
        return RunRender(cmd);
    return RunWithoutDrawing(cmd);
}
