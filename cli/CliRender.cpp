/*
 * Builds the scene that the render command draws: DocumentScene reads a document's plot at its
 * export size or the size given, or DefaultScene starts one, and RenderScene then applies the
 * observer, diagram, colours, fill, labels, overlays and standard before appending each given
 * point. A list of spectra is kept alongside the points at the same indexes and handed back on
 * request. RenderSpectraView puts such a scene and its spectra into a plot model and draws the
 * spectrum view at the render size.
 */
#include "cli/CliRender.h"

#include "cie/Locus.h"
#include "cie/Standards.h"
#include "document/PlotDocument.h"
#include "scene/DiagramView.h"
#include "scene/PlotModel.h"
#include "scene/SpectrumPoint.h"
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/readers/SpectrumFiles.h"

#include <algorithm>

namespace {

// The document's plot at its export size, or at the size given, and the spectra of its points.
TScene DocumentScene(const TCliRender& r, std::vector<TSpectrumRef>& spectra)
{
    TPlotDocument doc;
    try {
        doc = ReadDocumentFile(r.Document);
    } catch (const EFileError& e) {
        // FILE:LINE where a line is at fault, as the tool names every line it cannot read.
        if (e.Line > 0)
            throw ELumicorError(QStringLiteral("%1:%2: %3").arg(r.Document, QString::number(e.Line), e.Detail));
        throw ELumicorError(QStringLiteral("%1: %2").arg(r.Document, e.Message));
    } catch (const ELumicorError& e) {
        throw ELumicorError(QStringLiteral("%1: %2").arg(r.Document, e.Message));
    }
    // Counts the document's points plus those still to be given, so the limit is refused before
    // any is appended; a document one short of MaxCiePoints with two --point options fails here.
    if (doc.Scene.Points.Count + r.Points.size() > std::size_t(MaxCiePoints))
        throw ELumicorError(QStringLiteral("%1: the document holds %2 points; with those given that is more than %3")
                                .arg(r.Document)
                                .arg(doc.Scene.Points.Count)
                                .arg(MaxCiePoints));
    spectra = doc.Spectra;
    // --size replaces the document's saved export size only when given; otherwise its width and
    // height are kept.
    return SceneAtSize(doc.Scene, r.SizeGiven ? r.Width : doc.ExportWidth, r.SizeGiven ? r.Height : doc.ExportHeight);
}

} // namespace

TScene RenderScene(const TObserverPtr& cie1931, const TCliRender& r, const TOutsideLocus& outsideLocus,
                   std::vector<TSpectrumRef>* spectra)
{
    // Without a document every option counts, given or not; a document keeps
    // what was not given.
    const bool fromDocument = !r.Document.isEmpty();
    std::vector<TSpectrumRef> pointSpectra;
    TScene scene = fromDocument ? DocumentScene(r, pointSpectra) : DefaultScene(r.Width, r.Height);
    // Pads the spectra to one per scene point, empty where none was read, so that each point
    // appended below gets its spectrum at the same index.
    pointSpectra.resize(std::size_t(scene.Points.Count));
    // Must come before the loop, which weighs spectra and tests the locus under the observer
    // selected here.
    SelectObserver(scene, r.Observer.value_or(fromDocument ? scene.ObserverId : TObserverId::Cie1931_2), cie1931);
    const TObserverPtr& observer = scene.Observer;
    TPlotOptions& o = scene.Options;
    // First, so that captions given below override the view's own.
    if (r.Diagram)
        SelectDiagram(scene, *r.Diagram);
    if (r.Background)
        o.BackColor = *r.Background;
    if (r.AxisColor)
        o.AxisColor = *r.AxisColor;
    if (r.PlotColor)
        o.PlotColor = *r.PlotColor;
    if (r.XCaption)
        o.XCaption = *r.XCaption;
    if (r.YCaption)
        o.YCaption = *r.YCaption;
    // A default scene always takes the fill from r, even when not given; a document keeps its own
    // unless the fill was given.
    if (!fromDocument || r.FillGiven) {
        o.FullColor = r.Fill == TCliFill::Full;
        o.GamutOnly = r.Fill == TCliFill::Gamut;
    }
    if (!fromDocument || r.LabelsGiven)
        o.LabelMode = std::uint8_t(r.LabelMode);
    // A switch given turns its overlay on; a document keeps those not given.
    o.PlanckianLocus = r.Planckian || (fromDocument && o.PlanckianLocus);
    o.DaylightLocus = r.Daylight || (fromDocument && o.DaylightLocus);
    o.WavelengthLabels = r.WavelengthLabels || (fromDocument && o.WavelengthLabels);
    SetPlotOptions(scene);
    // Without a document the standard from r always applies; a custom one is built from the given
    // primaries.
    if (!fromDocument || r.StandardGiven) {
        if (r.Standard == TCliStandard::Custom) {
            TCustomGamut own;
            own.Primaries = r.Primaries;
            SelectCustomGamut(scene, own);
        } else {
            SelectStandard(scene, r.Standard);
        }
    }

    for (const TCliPoint& p : r.Points) {
        if (p.FromSpectrum) {
            const TSpectrumChoice choice = ReadSpectrumChoice(p.SpectrumFile);
            const TChosenSpectrum chosen = ChosenSpectrum(observer, choice.Set, choice.Index);
            scene.Points.Append(SpectrumPoint(chosen, o));
            pointSpectra.push_back(chosen.Spectrum);
            // An empty callback skips the locus test altogether; spectrum points are reported by
            // their reference with fromFile true.
            if (outsideLocus && !InsideSpectralLocus(RequireObserver(observer), chosen.X, chosen.Y))
                outsideLocus(SpectrumReference(choice.Set, choice.Index), true);
        } else {
            TCieData point = StartCie();
            point.X = p.X;
            point.Y = p.Y;
            point.Label = p.Label;
            scene.Points.Append(point);
            pointSpectra.emplace_back();
            // Typed points are reported by "--point " and the text as given, with fromFile false.
            if (outsideLocus && !InsideSpectralLocus(RequireObserver(observer), p.X, p.Y))
                outsideLocus(QStringLiteral("--point ") + p.Given, false);
        }
    }
    // Moved out only when the caller asked for the spectra; otherwise they are dropped.
    if (spectra)
        *spectra = std::move(pointSpectra);
    return scene;
}

TSpectrumView RenderSpectraView(const TScene& scene, const std::vector<TSpectrumRef>& spectra, const TCliRender& r)
{
    TPlotModel model;
    model.Scene = scene;
    // Copies no more spectra than the model has slots, so points beyond them get none in the view.
    std::copy_n(spectra.begin(), std::min(spectra.size(), model.Spectra.size()), model.Spectra.begin());
    model.Selection.Current = 0;
    const TSpectrumScale scales[] = {TSpectrumScale::Peak, TSpectrumScale::At560, TSpectrumScale::Absolute};
    // The scale index is clamped to 0..2, so 5 picks Absolute and -1 picks Peak.
    return SpectrumViewOf(model, r.Width, r.Height, scales[std::clamp(r.SpectrumScale, 0, 2)]);
}
