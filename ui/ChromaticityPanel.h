#pragma once
// The numbers beside x and y, read-only: u', v', CCT with Duv, and dominant
// wavelength with purity, in the locale's decimal separator. The spectrum
// dialog and the point editor show one each.

#include "cie/ChromaticityPlane.h"
#include "cie/Colorimetry.h"

#include <QWidget>

#include <optional>

class QFontMetrics;
class QLabel;

// "Colour-matching table: PATH" (or "none loaded"), the path that the
// observer came from shortened in the middle to fit width pixels, for the
// dialogs that say which table is used.
QString CmfTableText(const TObserverPtr& observer, const QFontMetrics& metrics, int width);

// The colorimetry of the observer (nothing for none); built again only when
// the observer differs from the last call's.
const TColorimetry& LoadedColorimetry(const TObserverPtr& observer);

class TChromaticityPanel : public QWidget {
    Q_OBJECT
public:
    explicit TChromaticityPanel(QWidget* parent = nullptr);

    // The values of a chromaticity; a dash for each one that is not defined,
    // and for all of them without a chromaticity.
    void ShowValues(std::optional<TChromaticity> xy);

    // Dominant wavelength and purity are measured from this white.
    TWhitePoint White = TWhitePoint::E;
    // The colour-matching functions of CCT, Duv and dominant wavelength.
    TObserverPtr Observer;
    // Where the chromaticity was typed: the first row shows the other
    // coordinates (x, y beside typed u', v').
    void SetPlane(TPlaneKind plane);

    QLabel* UCaption = nullptr;
    QLabel* VCaption = nullptr;

    QLabel* UValue = nullptr;
    QLabel* VValue = nullptr;
    QLabel* CctValue = nullptr;
    QLabel* DuvValue = nullptr;
    QLabel* DominantValue = nullptr;
    QLabel* PurityValue = nullptr;
    // Says that a chromaticity lies outside the spectral locus; empty within.
    QLabel* LocusNote = nullptr;

private:
    TPlaneKind Plane_ = TPlaneKind::Cie1931xy;
};
