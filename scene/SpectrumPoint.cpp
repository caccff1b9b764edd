/*
 * Turns one spectrum of a loaded set into a chosen spectrum, and turns a chosen spectrum or a bare
 * chromaticity into a plot point. The chromaticity comes from SpectrumXY with the given observer,
 * the label from SpectrumPointLabel, and the point's colour from the options' fill settings.
 */
#include "scene/SpectrumPoint.h"

#include "spectrum/readers/SpectrumFiles.h"
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/SpectrumPointText.h"

TChosenSpectrum ChosenSpectrum(const TObserverPtr& observer, const TSpectrumSet& set, std::size_t index)
{
    // If SpectrumXY has not raised already, at() raises std::out_of_range for an index past the
    // set's spectra.
    const auto [x, y] = SpectrumXY(observer, set, index);
    const TSpectrum& s = set.Spectra.at(index);
    TChosenSpectrum choice;
    choice.Label = SpectrumPointLabel(set, index);
    choice.X = x;
    choice.Y = y;
    // The file name, spectrum name and rows are copied into one shared constant record that every
    // point made from this choice can hold.
    choice.Spectrum = std::make_shared<const TLoadedSpectrum>(TLoadedSpectrum{set.FileName, s.Name, s.Rows});
    return choice;
}

TCieData SpectrumPoint(float x, float y, const QString& label, const TPlotOptions& options)
{
    TCieData p;
    p.X = x;
    p.Y = y;
    // The colour is fixed when the point is made, from its position and the options' FullColor and
    // GamutOnly.
    p.Color = SpectrumPointColor(x, y, options.FullColor, options.GamutOnly);
    p.Label = label;
    p.Shape = 1;
    p.Size = 3;
    p.Filled = true;
    return p;
}

TCieData SpectrumPoint(const TChosenSpectrum& choice, const TPlotOptions& options)
{
    return SpectrumPoint(choice.X, choice.Y, choice.Label, options);
}
