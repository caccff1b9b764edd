#pragma once
// The plot options dialog. Every control edits its field of CurrentOptions at
// once; OK only tells the caller to apply the options to the drawing. Cancel,
// Esc and the close box put CurrentOptions back as it was when the dialog
// opened.

#include "options/plotoptions.h"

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

class TPOptions : public QDialog {
    Q_OBJECT
public:
    // Runs FormCreate, which puts the defaults into CurrentOptions.
    explicit TPOptions(QWidget* parent = nullptr);

    // Loads CurrentOptions, runs the dialog, and tells whether OK closed it.
    bool Execute();
    void LoadForm();

    void FormCreate();
    void Edit1Change();
    void LabeledEdit1Change();
    void LabeledEdit2Change();
    void ColorBox1Change();
    void ColorBox2Change();
    void ColorBox3Change();
    void ColorBox4Change();
    void TitleShowHide(QObject* sender);
    void FullColorChecked();
    void GamutBoxChecked();
    void Button1Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void ResetBtnClick();
    void PlanckianBoxClick();
    void DaylightBoxClick();
    void WavelengthBoxClick();

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    TColorBox* ColorBox3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* FontLabel = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* GridButtons = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* ResetBtn = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TColorBox* ColorBox1 = nullptr;
    TColorBox* ColorBox4 = nullptr;
    TColorBox* ColorBox2 = nullptr;
    QCheckBox* FullColorBox = nullptr;
    QCheckBox* GamutBox = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QButtonGroup* LabelButtons = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLineEdit* LabeledEdit1 = nullptr;
    QLineEdit* LabeledEdit2 = nullptr;
    TFontDialog* FontDialog1 = nullptr;
    QGroupBox* LociGroup = nullptr;
    QCheckBox* PlanckianBox = nullptr;
    QCheckBox* DaylightBox = nullptr;
    QCheckBox* WavelengthBox = nullptr;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowFontLabel();

    std::optional<TPlotOptions> Opened_;
};
