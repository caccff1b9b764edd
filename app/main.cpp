#include "app/MainWindow.h"
#include "base/FileNames.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QApplication>
#include <QScreen>

#include <csignal>

int main(int argc, char** argv)
{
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
