#include "app/mainunit.h"
#include "ui/ErrorReport.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's title names the application to the desktop and captions
    // its error reports; the windows keep their own short captions.
    QApplication::setApplicationName(ApplicationTitle);

    const std::unique_ptr<TMainForm> mainForm = CreateForms();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), mainForm->size());
        frame.moveCenter(screen->availableGeometry().center());
        mainForm->move(frame.topLeft());
    }
    mainForm->show();
    return app.exec();
}
