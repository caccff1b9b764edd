#pragma once
// The "Point Values" window: every point of the plot with its x, y, u', v',
// CCT, Duv, dominant wavelength and purity; Copy puts the table on the
// clipboard as tab-separated text, Save writes it as CSV.

#include "cie/Colorimetry.h"
#include "scene/CiePoints.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;

class TPointValuesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPointValuesDialog(QWidget* parent = nullptr);

    // Shows the points, their values by the observer, and runs the window modally.
    void Execute(const TCiePoints& points, const TObserverPtr& observer);
    // Fills the table from the points shown.
    void LoadTable();
    void SetPoints(const TCiePoints& points, const TObserverPtr& observer)
    {
        Points_ = points;
        Observer_ = observer;
    }

    void WhiteChoiceChange();
    void CopyBtnClick();
    void SaveBtnClick();

    TWhitePoint White() const;

    // Asks for the CSV file to write, or an empty text when the user cancels.
    // The real save dialog unless replaced.
    std::function<QString(QWidget* parent)> SaveDialog;

    QComboBox* WhiteChoice = nullptr;
    QTableWidget* Table = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

private:
    TCiePoints Points_;
    TObserverPtr Observer_;
};

// The save dialog for the CSV: a .csv name, confirmed before replacing a file.
QString SavePointValuesFile(QWidget* parent);
