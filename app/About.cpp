/*
 * Builds the fixed-size, modeless About dialog: a label that scales the about picture over the
 * whole dialog, and a default Close button whose click closes the dialog through GuardedSlot.
 */
#include "app/About.h"

#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Lumicor"));
    setFixedSize(561, 399);
    setModal(false);

    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 561, 400);
    Image1->setScaledContents(true);
    Image1->setPixmap(AboutPicture());

    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setGeometry(464, 360, 75, 25);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::close));
}
