#pragma once
#include "scene/CiePoints.h"
#include "scene/PlotOptions.h"
#include "spectrum/readers/SpectrumSet.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

// A spectrum as it was read, shared by the points made from it and never
// changed: the file it came from, its name there and its rows.
struct TLoadedSpectrum {
    QString FileName;
    QString Name; // may be empty for the only spectrum of its file
    std::vector<TRawPoint> Rows;
};
using TSpectrumRef = std::shared_ptr<const TLoadedSpectrum>;

// One spectrum chosen to become a point: the point's label, the
// chromaticity, and the spectrum itself.
struct TChosenSpectrum {
    QString Label;
    float X = 0.0f;
    float Y = 0.0f;
    TSpectrumRef Spectrum;
};

// Spectrum `index` of a file as a choice, weighted with the observer. Raises as SpectrumXY does.
TChosenSpectrum ChosenSpectrum(const TObserverPtr& observer, const TSpectrumSet& set, std::size_t index);

// The point of a spectrum: its label (SpectrumPointLabel), circle, size 3,
// filled, colour by where it lies and by the options' fill.
TCieData SpectrumPoint(float x, float y, const QString& label, const TPlotOptions& options);
// The one way a chosen spectrum becomes a point: the dialog, a drop and
// lumicor-cli all make theirs here.
TCieData SpectrumPoint(const TChosenSpectrum& choice, const TPlotOptions& options);
