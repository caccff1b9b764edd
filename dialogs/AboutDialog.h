#pragma once
// The About box: a picture, the colour-matching table in use and a close
// button, shown modelessly.

#include "cie/Observer.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget* parent = nullptr);

    QLabel* Picture = nullptr;
    // "Colour-matching table: PATH", as it is when the box is shown.
    QLabel* TableLabel = nullptr;
    QPushButton* CloseBtn = nullptr;
    // The table the plot uses, named when the box is shown.
    TObserverPtr Observer;

protected:
    void showEvent(QShowEvent* event) override;
};
