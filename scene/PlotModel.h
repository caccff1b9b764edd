#pragma once
// What the main window shows and edits, as one value: the scene, the spectra
// that its points came from, the point editor's selection and the export
// size. The window owns one; dialogs take a part of it and hand back an
// edited copy, and drawing reads only the scene.

#include "base/ExportTypes.h"
#include "scene/CiePoints.h"
#include "scene/Scene.h"
#include "scene/SpectrumPoint.h"

#include <array>
#include <vector>

// The point editor's selection: the point it modifies and the point that the
// next Add starts from.
struct TPointSelection {
    int Current = 0; // 0 with no points, else 1..Count
    TCieData Next = StartCie();
    bool operator==(const TPointSelection&) const = default;
};

struct TPlotModel {
    TScene Scene;
    // The spectrum that point i came from at Spectra[i - 1]; empty for a typed one.
    std::array<TSpectrumRef, MaxCiePoints> Spectra{};
    TPointSelection Selection;
    TExportSize Export;
    // The loaded CIE 1931 2° table: the scene's observer when that is 1931 2°,
    // and the one CCT and Duv are defined with whatever the plot shows.
    TObserverPtr Cie1931;
};

// The model as the program starts and as New leaves it: the default scene at
// the given size, no points, the start point, the start export size.
TPlotModel StartModel(int width, int height);

// Appends a point (and the spectrum it came from, if any) and makes it
// current. Raises ELumicorError when the list is full.
void AppendPoint(TPlotModel& model, const TCieData& point, TSpectrumRef spectrum = {});
// The point of a chosen spectrum, as the spectrum command and a drop add it.
void AppendSpectrum(TPlotModel& model, const TChosenSpectrum& choice);
// marks[i] tells whether point i goes; marks[0] ("All") removes every point.
void RemoveMarkedPoints(TPlotModel& model, const std::vector<bool>& marks);
void ClearPoints(TPlotModel& model);
// Puts an observer in force and moves each point that came from a spectrum to
// the spectrum's chromaticity under it (its colour too, unless chosen by
// hand). Raises as the sums do (a spectrum with no light in the observer's
// range) and then changes nothing.
void SelectObserver(TPlotModel& model, TObserverId id);
