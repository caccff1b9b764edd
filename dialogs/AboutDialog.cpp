/*
 * Builds the About box from children placed at fixed positions on a window of fixed size, and
 * fills in the table line each time the box is shown, from Observer, which the caller sets
 * beforehand.
 */
#include "dialogs/AboutDialog.h"

#include "cie/CIERoutines.h"
#include "ui/ChromaticityPanel.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TAboutDialog::TAboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Lumicor"));
    setFixedSize(561, 399);
    setModal(false);

    Picture = new QLabel(this);
    Picture->setGeometry(0, 0, 561, 400);
    Picture->setScaledContents(true);
    Picture->setPixmap(AboutPicture());

    TableLabel = new QLabel(this);
    TableLabel->setObjectName(QStringLiteral("TableLabel"));
    TableLabel->setGeometry(16, 362, 436, 20);
    // The label paints its own background, so its text stands on a plain ground over the picture
    // beneath it.
    TableLabel->setAutoFillBackground(true);

    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setGeometry(464, 360, 75, 25);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::close));
}

void TAboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A table in the working folder replaces the installed one: say which is used.
    const TObserverPtr& observer = Observer;
    // Read on every showing, so a change of Observer between showings appears; a null Observer
    // gives an empty tooltip.
    TableLabel->setText(CmfTableText(observer, TableLabel->fontMetrics(), TableLabel->width()));
    TableLabel->setToolTip(observer ? observer->Path() : QString());
}
