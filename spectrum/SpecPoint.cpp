/*
 * Builds the plotted point of a spectrum at (x, y): a filled size-3 point of shape 1 with its
 * label, coloured by SpectrumPointColor under the options' fill settings; AppendSpectrumPoint puts
 * it in NewCie using CurrentOptions, then calls AppendNewCie.
 */
#include "spectrum/SpecPoint.h"

#include "scene/CurrentScene.h"
#include "spectrum/SpecToCIE.h"

TCieData SpectrumPoint(float x, float y, const QString& label, const TPlotOptions& options)
{
    TCieData p;
    p.X = x;
    p.Y = y;
    p.Color = SpectrumPointColor(x, y, options.FullColor, options.GamutOnly);
    p.Label = label;
    p.Shape = 1;
    p.Size = 3;
    p.Filled = true;
    return p;
}

void AppendSpectrumPoint(float x, float y, const QString& label)
{
    NewCie = SpectrumPoint(x, y, label, CurrentOptions);
    AppendNewCie();
}
