#pragma once
// The point editor. It edits a copy of the next point to add, or in modify
// mode of the points, the one shown chosen by its "No." counter: a choice
// when it is made, a typed text when the focus leaves its field. OK hands
// the copy back; Cancel, Esc and the close box hand back nothing.

#include "cie/ChromaticityPlane.h"
#include "cie/Observer.h"
#include "scene/CiePoints.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TChromaticityPanel;
class TColorBox;

// What the editor edits.
struct TPointEdit {
    bool Modify = false;
    TCieData Next = StartCie(); // the point to add (add mode)
    TCiePoints Points; // the plot's points (modify mode)
    int Current = 0; // the point shown in modify mode, 1..Points.Count
    TObserverPtr Observer; // the plot's, for the values shown under the fields
    // The diagram's plane: the fields take and show x, y or u', v'.
    TPlaneKind Plane = TPlaneKind::Cie1931xy;
    bool operator==(const TPointEdit&) const = default;
};

class TPointEditor : public QDialog {
    Q_OBJECT
public:
    explicit TPointEditor(QWidget* parent = nullptr);
    ~TPointEditor() override;

    // Loads the value and sets the caption and the "No." counter.
    void Load(const TPointEdit& edit);
    // Loads the value, runs the dialog modally and returns the edited value
    // on OK, nothing otherwise.
    std::optional<TPointEdit> Run(const TPointEdit& edit);
    // The value as edited so far.
    TPointEdit& Edit() { return Edit_; }
    void LoadDataInEditor(const TCieData& record);
    // The next point, or the point shown in modify mode.
    TCieData& EditedRecord();

    void ColorChoiceChange();
    void ShapeChoiceChange();
    void SizeEditChange();
    void FillBoxClick();
    // A changed, valid text sets the value; an invalid one is refused and the
    // focus goes back to its field. A text that is still the one shown stores
    // nothing, so a value finer than six decimals keeps its digits. In the
    // u'v' view a changed u' or v' sets x and y, with the other coordinate
    // as the stored point has it.
    void CieXEditExit();
    void CieYEditExit();
    void CieLabelEditExit();
    void NEditChange();

    QLineEdit* CieXEdit = nullptr;
    QLineEdit* CieYEdit = nullptr;
    QLineEdit* CieLabelEdit = nullptr;
    QLabel* CieXCaption = nullptr;
    QLabel* CieYCaption = nullptr;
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

private:
    void FocusChanged(QWidget* old, QWidget* now);
    // The values of the typed x and y, or of the edited record's where a field
    // was not changed; dashes while a text is no number.
    void ShowTypedValues();
    QMetaObject::Connection FocusConnection_;
    // Applies a number field to the edited record; false when the text is
    // refused, and the field then says why in its tooltip, shown at once.
    bool ApplyNumber(QLineEdit* edit);
    void Refuse(QLineEdit* edit, const QString& why);
    // The coordinates in the editor's plane: a field's typed value where it
    // was changed, else the record's. None while a text is no number.
    std::optional<TPlanePoint> TypedWorld();
    void SayNothing(QLineEdit* edit);

    bool Loading_ = false;
    TPointEdit Edit_;
};
