#pragma once
// The spectrum panel's picture as one value: the spectra of the points that
// came from files, each in its point's colour, on the observer's wavelength
// range, scaled as chosen. It is drawn (draw/SpectrumPlot.h) and exported
// like a scene, and compared the same way.

#include "base/Color.h"
#include "cie/Observer.h"
#include "scene/SpectrumPoint.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

struct TPlotModel;

// Each spectrum to its own peak, to its value at 560 nm, or as read.
enum class TSpectrumScale { Peak, At560, Absolute };

struct TSpectrumCurve {
    TSpectrumRef Spectrum;
    TColor Color = 0;
    QString Label;
    bool Selected = false; // drawn wider, over the others
    bool operator==(const TSpectrumCurve&) const = default;
};

struct TSpectrumView {
    int Width = 0;
    int Height = 0;
    TSpectrumScale Scale = TSpectrumScale::Peak;
    // The wavelengths on x, the observer's (360 to 830 nm for CIE 1931 2°).
    int First = 360;
    int Last = 830;
    TObserverPtr Observer; // the colour band under the axis; none without one
    std::vector<TSpectrumCurve> Curves;
    bool operator==(const TSpectrumView&) const = default;
};

// The points of the model that have a spectrum, in the order of the list,
// the editor's current point selected; x over the observer's range.
TSpectrumView SpectrumViewOf(const TPlotModel& model, int width, int height, TSpectrumScale scale);

// A curve as drawn: (wavelength, relative power) for its rows within
// first..last, in ascending wavelength. Peak divides by the largest value
// there, At560 by the value at 560 nm (straight between the rows around it).
// Empty when there is nothing to divide by: no value above 0, or 560 nm
// outside the rows or 0 there.
std::vector<QPointF> ScaledRows(const TLoadedSpectrum& spectrum, TSpectrumScale scale, int first, int last);

// The value of scaled rows at a wavelength, straight between its rows; none
// outside them.
std::optional<double> ValueAt(const std::vector<QPointF>& rows, double nm);
