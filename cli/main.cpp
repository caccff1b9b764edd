// lumicor-cli-render: the whole of lumicor-cli, with the GUI application that
// drawing text needs. lumicor-cli runs xy, --help and --version itself and
// hands it every other command line.

#include "cie/DataFolder.h"
#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "cli/CliRun.h"
#include "document/PlotDocument.h"
#include "output/Export.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include <unistd.h>

namespace {

int RunRender(const TCliCommand& cmd)
{
    // Another observer given needs no 1931 table; a document's may.
    const bool needTable = cmd.Render.Observer.value_or(TObserverId::Cie1931_2) == TObserverId::Cie1931_2;
    const TObserverPtr observer = needTable ? LoadTable(cmd.CmfPath) : nullptr;
    if (needTable && !observer)
        return 1;
    TScene scene;
    std::vector<TSpectrumRef> spectra;
    try {
        // As xy warns of a spectrum outside the locus.
        scene = RenderScene(
            observer, cmd.Render,
            [](const QString& name, bool fromFile) {
                const QString warning = QStringLiteral("warning: x, y lies outside the spectral locus");
                if (fromFile)
                    PrintFileErr(name, 0, warning);
                else
                    PrintErr(name + QStringLiteral(": ") + warning);
            },
            &spectra);
    } catch (const std::exception& e) {
        PrintErr(ErrorMessage(e));
        return 1;
    }
    // Both targets are checked, and both files made complete beside them,
    // before either is put in place: a document that cannot be written
    // leaves the picture that was there. Only a failure of the last rename
    // itself (the folder taken away in between) can leave the new picture
    // with the old document, and it is reported like any other.
    // Standard output takes the picture whole once it is drawn, so that a
    // failure leaves nothing there either.
    const TCliRender& r = cmd.Render;
    const bool toStandardOutput = r.Output == CliStandardStream;
    if (toStandardOutput && isatty(STDOUT_FILENO)) {
        PrintErr(QStringLiteral("standard output is a terminal: redirect it or name an output file"));
        return 1;
    }
    QString failing = r.Output;
    try {
        std::unique_ptr<TNewFile> picture;
        if (!toStandardOutput)
            picture = std::make_unique<TNewFile>(r.Output);
        std::unique_ptr<TNewFile> document;
        if (!r.SaveDocument.isEmpty()) {
            failing = r.SaveDocument;
            document = std::make_unique<TNewFile>(r.SaveDocument);
            if (picture && document->SameTarget(*picture))
                throw ELumicorError(QStringLiteral("the same file as the picture %1").arg(r.Output));
        }
        failing = r.Output;
        QBuffer drawn;
        drawn.open(QIODevice::WriteOnly);
        QIODevice& target = picture ? static_cast<QIODevice&>(*picture) : drawn;
        if (r.Spectra)
            WriteSpectrumPicture(RenderSpectraView(scene, spectra, r), r.Format, target);
        else
            WriteRenderedScene(scene, scene.Width, scene.Height, r.Format, target);
        if (picture)
            picture->Finish();
        if (document) {
            failing = r.SaveDocument;
            // The size drawn is the document's export size, so the program exports the same picture.
            WriteBytes(*document, DocumentJson(scene, scene.Width, scene.Height, spectra));
            document->Finish();
        }
        failing = r.Output;
        if (picture)
            picture->Commit();
        else if (!PrintOut(drawn.data()))
            return 1;
        if (document) {
            failing = r.SaveDocument;
            document->Commit();
        }
    } catch (const std::exception& e) {
        PrintErr(QStringLiteral("%1: %2").arg(failing, ErrorMessage(e)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Past a file size limit (ulimit -f) a write then fails and is reported,
    // and the temporary file is removed, where the signal would kill the
    // program in the middle of a write.
    std::signal(SIGXFSZ, SIG_IGN);
    // Text needs a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SetDataFolderFromProgram(QStringLiteral(LUMICOR_DATA_FROM_PROGRAM));
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMICOR_VERSION));

    // argv is as Qt left it, without its options.
    const QStringList args = DecodedArguments(argc, argv);
    TCliCommand cmd;
    try {
        cmd = ParseCommandLine(args);
    } catch (const ECliUsage& e) {
        // The fault and where to read more; the whole usage would bury the fault.
        PrintErr(e.Message);
        std::fputs("Try 'lumicor-cli --help'.\n", stderr);
        return 2;
    }
    if (cmd.Command == TCliCommand::Kind::Render)
        return RunRender(cmd);
    return RunWithoutDrawing(cmd);
}
