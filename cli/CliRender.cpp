#include "cli/CliRender.h"

#include "app/DrawingState.h"
#include "cie/ColorStd.h"
#include "options/plotoptions.h"
#include "points/ciedata.h"
#include "spectrum/SpecPoint.h"
#include "spectrum/SpecToCIE.h"

namespace {

const TColorStd& StandardOf(TCliStandard s)
{
    switch (s) {
    case TCliStandard::EBU: return EBUStd;
    case TCliStandard::PalSecam: return PalSecamStd;
    case TCliStandard::SMPTE: return SMPTEStd;
    case TCliStandard::NTSC: break;
    }
    return NTSCStd;
}

} // namespace

void ApplyRenderState(const TCliRender& r)
{
    SetStartState();
    SetDefault();
    ResetCieData();
    if (r.Background)
        CurrentOptions.BackColor = *r.Background;
    if (r.AxisColor)
        CurrentOptions.AxisColor = *r.AxisColor;
    if (r.PlotColor)
        CurrentOptions.PlotColor = *r.PlotColor;
    if (r.XCaption)
        CurrentOptions.XCaption = *r.XCaption;
    if (r.YCaption)
        CurrentOptions.YCaption = *r.YCaption;
    CurrentOptions.FullColor = r.Fill == TCliFill::Full;
    CurrentOptions.GamutOnly = r.Fill == TCliFill::Gamut;
    CurrentOptions.LabelMode = std::uint8_t(r.LabelMode);
    SetPlotOptions();
    ColorStd = StandardOf(r.Standard);

    const TCieData startStyle = NewCie;
    for (const TCliPoint& p : r.Points) {
        if (p.FromSpectrum) {
            const auto [x, y] = SpectrumFileXY(p.SpectrumFile);
            AppendSpectrumPoint(x, y, p.SpectrumFile);
        } else {
            NewCie = startStyle;
            NewCie.X = p.X;
            NewCie.Y = p.Y;
            NewCie.Label = p.Label;
            AppendNewCie();
        }
    }
}
