#include "app/mainunit.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's title names the application to the desktop and captions
    // its error reports; the windows keep their own short captions.
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(LUMICOR_APP_ID));

    const std::unique_ptr<TMainForm> mainForm = CreateForms();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), mainForm->size());
        frame.moveCenter(screen->availableGeometry().center());
        mainForm->move(frame.topLeft());
    }
    mainForm->show();
    return app.exec();
}
