#pragma once
// The plot options dialog. Every control edits its field of the options it
// was given at once; OK hands them back, Cancel, Esc and the close box hand
// back nothing.

#include "scene/PlotOptions.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TColorBox;
class TFontDialog;

class TOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDialog(QWidget* parent = nullptr);

    // Shows the options, runs the dialog modally and returns the options as
    // edited on OK, nothing otherwise.
    std::optional<TPlotOptions> Run(const TPlotOptions& options);
    // The controls from the options being edited.
    void LoadForm();
    // The options being edited, as the controls have made them so far.
    TPlotOptions& Options() { return Options_; }
    void TitleEditChange();
    void XCaptionEditChange();
    void YCaptionEditChange();
    void AxisColorBoxChange();
    void PlotColorBoxChange();
    void TitleColorBoxChange();
    void BackColorBoxChange();
    void TitleShowHide(QObject* sender);
    void FullColorChecked();
    void GamutBoxChecked();
    void FontButtonClick();
    void GridGroupClick();
    void LabelGroupClick();
    void ResetBtnClick();
    void PlanckianBoxClick();
    void DaylightBoxClick();
    void WavelengthBoxClick();

    QGroupBox* TitleGroup = nullptr;
    QLineEdit* TitleEdit = nullptr;
    TColorBox* TitleColorBox = nullptr;
    QRadioButton* ShowTitleButton = nullptr;
    QRadioButton* HideTitleButton = nullptr;
    QLabel* FontLabel = nullptr;
    QPushButton* FontButton = nullptr;
    QGroupBox* GridGroup = nullptr;
    QButtonGroup* GridButtons = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* ResetBtn = nullptr;
    QGroupBox* ColorGroup = nullptr;
    TColorBox* AxisColorBox = nullptr;
    TColorBox* BackColorBox = nullptr;
    TColorBox* PlotColorBox = nullptr;
    QCheckBox* FullColorBox = nullptr;
    QCheckBox* GamutBox = nullptr;
    QGroupBox* LabelGroup = nullptr;
    QButtonGroup* LabelButtons = nullptr;
    QGroupBox* CaptionGroup = nullptr;
    QLineEdit* XCaptionEdit = nullptr;
    QLineEdit* YCaptionEdit = nullptr;
    TFontDialog* FontDialog = nullptr;
    QGroupBox* LociGroup = nullptr;
    QCheckBox* PlanckianBox = nullptr;
    QCheckBox* DaylightBox = nullptr;
    QCheckBox* WavelengthBox = nullptr;

private:
    void ShowFontLabel();

    TPlotOptions Options_;
};
