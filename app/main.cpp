#include "app/MainWindow.h"
#include "base/FileNames.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QApplication>
#include <QScreen>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// --help and --version answered before the GUI application starts, which
// needs a display (and would take "--version" for a document to open).
std::optional<int> AnswerWithoutWindow(int argc, char** argv)
{
    if (argc != 2)
        return std::nullopt;
    const char* text = nullptr;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        text = "Usage: lumicor [FILE]\n"
               "Draws the CIE 1931 chromaticity diagram with colour points and spectra;\n"
               "FILE is a plot document (.lumicor) to open.\n"
               "Qt's own options (-platform NAME, -style NAME, ...) are taken as well.\n"
               "\n"
               "  -h, --help   print this and exit\n"
               "  --version    print the version and exit\n"
               "\n"
               "lumicor-cli computes the same numbers and plots from scripts.\n";
    else if (std::strcmp(argv[1], "--version") == 0)
        text = "lumicor " LUMICOR_VERSION "\n";
    else
        return std::nullopt;
    // A full disk or a closed pipe is a failure, not a silent exit 0.
    const std::size_t size = std::strlen(text);
    return std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv))
        return *status;
    // Past a file size limit (ulimit -f) a write then fails and is reported,
    // and the temporary file is removed, where the signal would kill the
    // program in the middle of a write.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // The program's title names the application to the desktop and captions
    // its error reports; the windows keep their own short captions.
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMICOR_APP_ID));

    const std::unique_ptr<TMainWindow> mainForm = CreateForms();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), mainForm->size());
        frame.moveCenter(screen->availableGeometry().center());
        mainForm->move(frame.topLeft());
    }
    mainForm->show();
    // The one argument: a plot document to open (the desktop's "lumicor %f").
    // Qt has taken its own options out of argv; the name keeps its bytes.
    if (argc > 1)
        Guarded(mainForm.get(), [&] { mainForm->OpenDocumentFile(DecodeFileName(QByteArray(argv[1]))); });
    return app.exec();
}
