/*
 * Builds the small fixed-size window that asks the user to wait while an image file is written,
 * with two centred labels in large bold red text.
 */
#include "dialogs/WaitDialog.h"

#include <QLabel>
#include <QVBoxLayout>

TWaitDialog::TWaitDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Lumicor: Writing Data"));
    setFixedSize(315, 95);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    font.setBold(true);
    // The font and palette are set on the dialog itself, so both labels created below inherit
    // them.
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    setPalette(pal);

    WaitLabel = new QLabel(QStringLiteral("Please wait!"), this);
    WhatLabel = new QLabel(QStringLiteral("Writing the image file"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WaitLabel, 0, Qt::AlignHCenter);
    layout->addWidget(WhatLabel, 0, Qt::AlignHCenter);
}
