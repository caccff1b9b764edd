#pragma once
// The main window's image list: 16 pictures of 20 x 20 pixels, indices 0 to 15,
// shared by the menus and the dialogs.

#include <QIcon>
#include <QPixmap>

constexpr int MenuImageCount = 16;

// The picture at an index of the image list; a null icon outside 0..15.
QIcon MenuImage(int index);
// The About box's picture, 561 x 400.
QPixmap AboutPicture();
// The application's icon at 48, 128 and 256 pixels.
QIcon ApplicationIcon();
