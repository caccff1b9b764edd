#pragma once
// Chooses the plot's font: an installed face, a size within limits, bold and
// italic, and the effects (colour, underline, strike-out), with a sample.

#include "plot/Surface.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TColorBox;

class TFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFontDialog(QWidget* parent = nullptr);

    // The font shown when the dialog opens and, after OK, the one chosen.
    TFont Font;
    int MinFontSize = 4;
    int MaxFontSize = 14;

    // Shows Font, runs the dialog, and on OK takes the choice into Font.
    bool Execute();
    // Shows a font in the controls.
    void LoadFont(const TFont& font);
    // The font that the controls describe.
    TFont ChosenFont() const;

    QComboBox* FaceBox = nullptr;
    QSpinBox* SizeBox = nullptr;
    QCheckBox* BoldBox = nullptr;
    QCheckBox* ItalicBox = nullptr;
    QCheckBox* UnderlineBox = nullptr;
    QCheckBox* StrikeOutBox = nullptr;
    TColorBox* ColorChoice = nullptr;
    QLabel* Sample = nullptr;

private:
    void UpdateSample();
};
