/*
 * Builds the spectrum panel's value from a plot model and turns each stored spectrum into the rows
 * that a curve is drawn from. SpectrumViewOf pairs the scene's points with the model's spectra by
 * position. ScaledRows filters, sorts, deduplicates and scales one spectrum, and uses ValueAt,
 * which interpolates within such rows, for the 560 nm divisor.
 */
#include "scene/SpectrumView.h"

#include "scene/PlotModel.h"

#include <algorithm>

TSpectrumView SpectrumViewOf(const TPlotModel& model, int width, int height, TSpectrumScale scale)
{
    TSpectrumView view;
    view.Width = width;
    view.Height = height;
    view.Scale = scale;
    // Without an observer, the range keeps its 360 to 830 default and the view has no colour band.
    if (model.Scene.Observer) {
        view.First = model.Scene.Observer->First();
        view.Last = model.Scene.Observer->Last();
        view.Observer = model.Scene.Observer;
    }
    const TCiePoints& points = model.Scene.Points;
    for (int i = 1; i <= points.Count; ++i) {
        // Spectra counts from 0 while the point list counts from 1, so point i pairs with
        // Spectra[i - 1], and Spectra must hold at least Count entries; Selection.Current also
        // counts from 1.
        const TSpectrumRef& s = model.Spectra[std::size_t(i - 1)];
        if (s)
            view.Curves.push_back(
                TSpectrumCurve{s, points.List[i].Color, points.List[i].Label, i == model.Selection.Current});
    }
    return view;
}

std::optional<double> ValueAt(const std::vector<QPointF>& rows, double nm)
{
    const auto after
        = std::lower_bound(rows.begin(), rows.end(), nm, [](const QPointF& p, double w) { return p.x() < w; });
    // The rows must be in ascending wavelength; lower_bound gives the first row at or past nm, and
    // a wavelength past the last row has none.
    if (after == rows.end())
        return std::nullopt;
    if (after->x() == nm)
        return after->y();
    // A wavelength below the first row lands on begin without matching it, and there is no row to
    // its left.
    if (after == rows.begin())
        return std::nullopt;
    const QPointF& a = *(after - 1);
    const QPointF& b = *after;
    // Rows 500→1 and 510→3 give 1 + 2 × 5 / 10 = 2 at 505.
    return a.y() + (b.y() - a.y()) * (nm - a.x()) / (b.x() - a.x());
}

std::vector<QPointF> ScaledRows(const TLoadedSpectrum& spectrum, TSpectrumScale scale, int first, int last)
{
    // Files may list wavelengths downwards; a repeated wavelength keeps its first row.
    std::vector<QPointF> rows;
    for (const TRawPoint& r : spectrum.Rows)
        if (r.X >= float(first) && r.X <= float(last))
            rows.emplace_back(double(r.X), double(r.Y));
    // The stable sort keeps file order among equal wavelengths, so unique keeps the row read
    // first: of 550→2 and 550→7, the 2 stays.
    std::stable_sort(rows.begin(), rows.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    rows.erase(std::unique(rows.begin(), rows.end(), [](const QPointF& a, const QPointF& b) { return a.x() == b.x(); }),
               rows.end());
    double divisor = 1.0;
    if (scale == TSpectrumScale::Peak) {
        // Starting from 0, a spectrum with no value above 0 leaves the divisor at 0, and so no
        // rows come back.
        divisor = 0.0;
        for (const QPointF& p : rows)
            divisor = std::max(divisor, p.y());
    } else if (scale == TSpectrumScale::At560) {
        // 560 nm outside the rows gives 0, which also yields no rows.
        divisor = ValueAt(rows, 560.0).value_or(0.0);
    }
    if (!(divisor > 0.0))
        return {};
    // Absolute keeps the divisor at 1 and skips the division.
    if (divisor != 1.0)
        for (QPointF& p : rows)
            p.setY(p.y() / divisor);
    return rows;
}
