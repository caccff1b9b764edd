#pragma once
// The "Spectra to CIE" dialog: pick a spectrum file, calculate its
// chromaticity, and hand back the spectrum chosen to become a point.

#include "scene/SpectrumPoint.h"
#include "spectrum/readers/SpectrumFiles.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TChromaticityPanel;

class TSpectrumDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSpectrumDialog(QWidget* parent = nullptr);

    // Shows the dialog modally and returns the spectrum calculated when it
    // was closed with "Add CIE Point", which stays disabled while the point
    // list is full; nothing otherwise. The observer weighs the spectra.
    std::optional<TChosenSpectrum> Run(const TObserverPtr& observer, bool pointListFull);

    void BrowseBtnClick();
    // Reads the file named in SpecFileEdit, typed, pasted or chosen by Browse.
    void CalBtnClick();
    // A name typed over the one calculated leaves nothing to add until the
    // next calculation.
    void SpecFileEditChange();
    void CancelButtonClick();
    // Another spectrum of the file chosen in the list: its x and y.
    void SpectrumListChange();
    // Shows the result's x and y with six decimals, as lumicor-cli xy prints
    // them, and the locale's decimal separator.
    void UpdateCIE();
    // Names the colour-matching table loaded now.
    void UpdateTableLabel();

    // Asks for a spectrum file and returns its full path, or an empty text
    // when the user cancels. The real file-open dialog unless replaced.
    std::function<QString(QWidget* parent)> OpenDialog;

    QLabel* SpecFileLabel;
    QLineEdit* SpecFileEdit;
    QPushButton* BrowseBtn;
    QLabel* CIEXLabel;
    QLineEdit* CIEXEdit;
    QLabel* CIEYLabel;
    QLineEdit* CIEYEdit;
    QPushButton* CalBtn;
    QPushButton* AddButton;
    QPushButton* CancelButton;
    // Says, while the point list is full, why "Add CIE Point" is disabled.
    QLabel* FullLabel;
    // u', v', CCT with Duv, dominant wavelength with purity, under x and y.
    TChromaticityPanel* ValuesPanel = nullptr;
    // The observer that weighs the spectra: the plot's, as Run was given it.
    TObserverPtr Observer;
    // False while Observer is not the CIE 1931 2°: CCT, Duv and dominant
    // wavelength are defined on 1931 chromaticities alone, so the panel shows none.
    bool Cie1931Values = true;
    // Shown only for a file of several spectra, below the file's name.
    QLabel* SpectrumListLabel;
    QComboBox* SpectrumList;
    // "Colour-matching table: PATH", at the foot, as it is when the dialog opens.
    QLabel* TableLabel;

    // The label of the point that "Add CIE Point" adds: the file's name, or
    // the spectrum's for one of several.
    QString PointLabel() const { return choice_.Label; }
    // The spectrum calculated last, and whether it may be added now.
    const TChosenSpectrum& Result() const { return choice_; }
    bool ResultReady() const { return resultReady_; }
    // The file calculated last, or chosen by Browse since.
    QString FileName() const { return fileName_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Add CIE Point" needs a calculated result and room in the point list.
    void UpdateAddButton();
    // No x and y shown and nothing to add.
    void ClearResult();

    // The list of spectra shown (the dialog grows for it) or hidden.
    void ShowSpectrumList(bool shown);
    void FillSpectrumList();
    // x and y of the spectrum chosen in the list.
    void CalcChosenSpectrum();

    bool resultReady_ = false;
    bool listFull_ = false;
    TSpectrumSet spectra_;
    QString fileName_; // the file calculated, or chosen by Browse
    TChosenSpectrum choice_;
    QString listFile_; // whose spectra the list holds
};

// The filters of the spectrum file-open dialog, the first one preselected.
QStringList SpectrumFileFilters();
// The names of spectrum files that the open dialog shows first ("*.csv" ...),
// which a dropped folder takes.
QStringList SpectrumFilePatterns();
// The file-open dialog itself: existing files only.
QString OpenSpectrumFile(QWidget* parent);
