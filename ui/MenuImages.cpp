#include "ui/MenuImages.h"

#include <QString>

// The resources live in a static library, so they are registered by hand.
// (Not in a namespace: the macro declares a global function.)
static void RegisterImages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(lumicor);
        return true;
    }();
    (void)registered;
}

QIcon MenuImage(int index)
{
    static const char* const names[MenuImageCount] = {
        "copy-image", "save",  "remove-point", "print",     "view-spectra", "spectra", "exit",         "new",
        "open",       "reset", "export",       "add-point", "about",        "help",    "modify-point", "point-values",
    };
    if (index < 0 || index >= MenuImageCount)
        return {};
    RegisterImages();
    return QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(names[index])));
}

QPixmap AboutPicture()
{
    RegisterImages();
    return QPixmap(QStringLiteral(":/about/picture.png"));
}

QIcon ApplicationIcon()
{
    RegisterImages();
    QIcon icon;
    for (const int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/app/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}
