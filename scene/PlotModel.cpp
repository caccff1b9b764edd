/*
 * Edits the main window's model so that the scene's points, their spectra and the selection stay
 * in step. Spectrum i - 1 belongs to point i, and Current is 0 or a valid position.
 */
#include "scene/PlotModel.h"

#include "spectrum/SpectrumPointText.h"

#include <algorithm>

TPlotModel StartModel(int width, int height)
{
    TPlotModel model;
    model.Scene = DefaultScene(width, height);
    return model;
}

void AppendPoint(TPlotModel& model, const TCieData& point, TSpectrumRef spectrum)
{
    TCiePoints& points = model.Scene.Points;
    // Append throws on a full list before anything changes, so Spectra and Current are written
    // only for a point that was added.
    points.Append(point);
    model.Spectra[std::size_t(points.Count - 1)] = std::move(spectrum);
    model.Selection.Current = points.Count;
}

void AppendSpectrum(TPlotModel& model, const TChosenSpectrum& choice)
{
    AppendPoint(model, SpectrumPoint(choice, model.Scene.Options), choice.Spectrum);
}

void RemoveMarkedPoints(TPlotModel& model, const std::vector<bool>& marks)
{
    // The "All" entry overrides any other marks.
    if (!marks.empty() && marks[0]) {
        ClearPoints(model);
        return;
    }
    TCiePoints& points = model.Scene.Points;
    // The spectra go with their points, in the same order.
    std::array<TSpectrumRef, MaxCiePoints> kept{};
    std::size_t k = 0;
    for (int i = 1; i <= points.Count; ++i) {
        // Same keep rule as RemoveMarked, so the kept spectra line up with the kept points; the
        // fresh array leaves the freed tail empty.
        const bool marked = std::size_t(i) < marks.size() && marks[std::size_t(i)];
        if (!marked)
            kept[k++] = model.Spectra[std::size_t(i - 1)];
    }
    points.RemoveMarked(marks);
    model.Spectra = kept;
    // Current 5 with 3 points left becomes 3; a current still in range keeps its number.
    model.Selection.Current = std::min(model.Selection.Current, points.Count);
}

void ClearPoints(TPlotModel& model)
{
    model.Scene.Points.Count = 0;
    model.Spectra = {};
    model.Selection.Current = 0;
}

void SelectObserver(TPlotModel& model, TObserverId id)
{
    // Works on a copy and assigns it only at the end, so a throw from the observer or the sums
    // leaves the model unchanged.
    TScene scene = model.Scene;
    SelectObserver(scene, id, model.Cie1931);
    const TPlotOptions& o = scene.Options;
    for (int i = 1; i <= scene.Points.Count; ++i) {
        const TSpectrumRef& spectrum = model.Spectra[std::size_t(i - 1)];
        if (!spectrum)
            continue;
        TCieData& p = scene.Points.List[i];
        const auto [x, y] = RowsChromaticity(RequireObserver(scene.Observer), spectrum->Rows);
        // A colour is recomputed only if it equals the one its old place gives, so a colour set by
        // hand stays.
        if (p.Color == SpectrumPointColor(p.X, p.Y, o.FullColor, o.GamutOnly))
            p.Color = SpectrumPointColor(x, y, o.FullColor, o.GamutOnly);
        p.X = x;
        p.Y = y;
    }
    model.Scene = scene;
}
