/*
 * Builds a fixed 315 by 95 pixel dialog with two centred labels asking the user to wait while the
 * image file is written. The bold red 27-pixel Arial font and the palette are set on the dialog
 * itself, so both labels take them over.
 */
#include "output/WaitDialogUnit.h"

#include <QLabel>
#include <QVBoxLayout>

// The customize hint plus the title hint leaves a title bar with no close, minimize or maximize
// buttons.
TWaitDialog::TWaitDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Lumicor: Writing Data"));
    setFixedSize(315, 95);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    font.setBold(true);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    setPalette(pal);

    Label1 = new QLabel(QStringLiteral("Please wait!"), this);
    Label2 = new QLabel(QStringLiteral("Writing the image file"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Label2, 0, Qt::AlignHCenter);
}
