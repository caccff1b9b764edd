#pragma once
// The image size dialog: the export size in two track bars and two edits.

#include "output/Export.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class TImageSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TImageSizeDialog(QWidget* parent = nullptr);

    // Shows the size and runs the dialog modally: "Accept" returns the size
    // set, Cancel, Esc and the close box nothing.
    std::optional<TExportSize> Run(const TExportSize& size);

    // Bars and edits to the size.
    void ShowExportSize(const TExportSize& size);
    // The size that the bars and edits hold now.
    TExportSize Size() const { return Size_; }

    void HtBarChange();
    void WidBarChange();
    void HtEditExit();
    void WidEditExit();

    QLabel* HeightLabel;
    QSlider* HtBar;
    QLineEdit* HtEdit;
    QLabel* WidthLabel;
    QSlider* WidBar;
    QLineEdit* WidEdit;
    QPushButton* AcceptButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads an edit as an integer, limits it to the bar's range and moves the
    // bar; text that is no integer sends the focus back and changes nothing.
    void EditExit(QLineEdit* edit, QSlider* bar, int& size);

    TExportSize Size_;
};
