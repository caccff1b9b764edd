#pragma once
#include <QFont>

// Every dialog of the program is set in Arial at 13 pixels.
inline QFont DialogFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}
