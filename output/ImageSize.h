#pragma once
// The image size dialog: the export size in two track bars and two edits.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class TImageSizeForm : public QDialog {
    Q_OBJECT
public:
    explicit TImageSizeForm(QWidget* parent = nullptr);

    // Modal; true when closed with "Accept". The size takes effect at once;
    // Cancel, Esc and the close box put back the size it opened with.
    bool Execute();

    void FormCreate();
    void HtBarChange();
    void WidBarChange();
    void HtEditExit();
    void WidEditExit();

    QLabel* Label1;
    QSlider* HtBar;
    QLineEdit* HtEdit;
    QLabel* Label2;
    QSlider* WidBar;
    QLineEdit* WidEdit;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reads an edit as an integer, limits it to the bar's range and moves the
    // bar; text that is no integer sends the focus back and changes nothing.
    void EditExit(QLineEdit* edit, QSlider* bar, int& size);
    // Shows a size on its bar and edit and makes it the export size.
    void ShowSize(QLineEdit* edit, QSlider* bar, int& size, int value);

    int OpenedWidth_ = 0;
    int OpenedHeight_ = 0;
};
