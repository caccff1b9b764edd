#pragma once
// The About box: a picture and a close button, shown modelessly.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QPushButton* CloseBtn = nullptr;
};
