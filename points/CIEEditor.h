#pragma once
// The point editor. It edits NewCie, or the point of CieList at CurrentCie
// when ModifyMode is set, in place: a choice when it is made, a typed text
// when the focus leaves its field. In modify mode Cancel, Esc and the close
// box put the points back as they were when the dialog opened; in add mode
// NewCie keeps what was applied, as the start of the next Add.

#include "points/ciedata.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TChromaticityPanel;
class TColorBox;

class TCIEEditor : public QDialog {
    Q_OBJECT
public:
    // Also gives the point list and NewCie their start values.
    explicit TCIEEditor(QWidget* parent = nullptr);
    ~TCIEEditor() override;

    // Loads the edited record, sets the "No." counter, runs the dialog, and
    // tells whether OK closed it.
    bool Execute();
    void LoadDataInEditor(const TCieData& record);
    // NewCie, or the point at CurrentCie in modify mode.
    static TCieData& EditedRecord();

    void ColorChoiceChange();
    void ShapeChoiceChange();
    void SizeEditChange();
    void FillBoxClick();
    // A changed, valid text sets the value; an invalid one is refused and the
    // focus goes back to its field. An unchanged text stores nothing, so a
    // value finer than the display keeps its digits.
    void CieXEditExit();
    void CieYEditExit();
    void CieLabelEditExit();
    void NEditChange();

    QLineEdit* CieXEdit = nullptr;
    QLineEdit* CieYEdit = nullptr;
    QLineEdit* CieLabelEdit = nullptr;
    QGroupBox* SymbolBox = nullptr;
    TColorBox* ColorChoice = nullptr;
    QComboBox* ShapeChoice = nullptr;
    QSpinBox* SizeEdit = nullptr;
    QCheckBox* FillBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QSpinBox* NEdit = nullptr;
    // u', v', CCT with Duv, dominant wavelength with purity of the x and y shown.
    TChromaticityPanel* ValuesPanel = nullptr;

    // OK takes the texts still being edited first; a refused number keeps
    // the dialog open with the focus in its field.
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FocusChanged(QWidget* old, QWidget* now);
    // The values of the typed x and y, or of the edited record's where a field
    // was not changed; dashes while a text is no number.
    void ShowTypedValues();
    QMetaObject::Connection FocusConnection_;
    // Applies a number field to a value; false when the text is refused,
    // and the field then says why in its tooltip, shown at once.
    bool ApplyNumber(QLineEdit* edit, float& value);
    void SayNothing(QLineEdit* edit);

    bool Loading_ = false;
    // The points and the current one as the dialog opened in modify mode.
    std::optional<TCiePoints> OpenedPoints_;
    int OpenedCurrent_ = 0;
};
