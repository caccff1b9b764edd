#include "cli/CliRender.h"

#include "cie/Standards.h"
#include "spectrum/SpecPoint.h"
#include "spectrum/SpecToCIE.h"
#include "spectrum/readers/SpectrumFiles.h"

TScene RenderScene(const TCliRender& r)
{
    TScene scene = DefaultScene(r.Width, r.Height);
    TPlotOptions& o = scene.Options;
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
    o.FullColor = r.Fill == TCliFill::Full;
    o.GamutOnly = r.Fill == TCliFill::Gamut;
    o.LabelMode = std::uint8_t(r.LabelMode);
    o.PlanckianLocus = r.Planckian;
    o.DaylightLocus = r.Daylight;
    o.WavelengthLabels = r.WavelengthLabels;
    SetPlotOptions(scene);
    if (r.Standard == TCliStandard::Custom) {
        TCustomGamut own;
        own.Primaries = r.Primaries;
        SelectCustomGamut(scene, own);
    } else {
        SelectStandard(scene, r.Standard);
    }

    for (const TCliPoint& p : r.Points) {
        if (p.FromSpectrum) {
            const TSpectrumChoice choice = ReadSpectrumChoice(p.SpectrumFile);
            const auto [x, y] = SpectrumXY(choice.Set, choice.Index);
            scene.Points.Append(SpectrumPoint(x, y, SpectrumPointLabel(choice.Set, choice.Index), o));
        } else {
            TCieData point = StartCie();
            point.X = p.X;
            point.Y = p.Y;
            point.Label = p.Label;
            scene.Points.Append(point);
        }
    }
    return scene;
}
