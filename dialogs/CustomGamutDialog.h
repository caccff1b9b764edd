#pragma once
// The dialog for a gamut of the user's own: its name, three primaries and
// white point. It edits a copy: OK hands back a gamut that has passed
// CheckGamut, Cancel changes nothing.

#include "cie/Standards.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

class TCustomGamutDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCustomGamutDialog(QWidget* parent = nullptr);

    // Shows the gamut and runs the dialog modally: OK returns the new one,
    // Cancel nothing.
    std::optional<TCustomGamut> Run(const TCustomGamut& gamut);
    void LoadGamut(const TCustomGamut& gamut);
    // The fields as a gamut: a field still showing its value gives that
    // value, a changed one the number typed. Raises EGamutError, with the focus on the field,
    // for an empty name or a text that is no number, and for a gamut that
    // CheckGamut refuses.
    TCustomGamut ReadGamut() const;

    // Reads and checks the fields; closes the dialog only when all is well.
    void OKBtnClick();
    void D65BtnClick();
    void accept() override;

    QLineEdit* NameEdit = nullptr;
    QLineEdit* RedXEdit = nullptr;
    QLineEdit* RedYEdit = nullptr;
    QLineEdit* GreenXEdit = nullptr;
    QLineEdit* GreenYEdit = nullptr;
    QLineEdit* BlueXEdit = nullptr;
    QLineEdit* BlueYEdit = nullptr;
    QLineEdit* WhiteXEdit = nullptr;
    QLineEdit* WhiteYEdit = nullptr;
    QPushButton* D65Btn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    TCustomGamut Result_;
};
