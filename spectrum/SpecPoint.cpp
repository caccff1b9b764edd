#include "spectrum/SpecPoint.h"

#include "options/plotoptions.h"
#include "points/ciedata.h"
#include "spectrum/SpecToCIE.h"

void AppendSpectrumPoint(float x, float y, const QString& fileName)
{
    NewCie.X = x;
    NewCie.Y = y;
    NewCie.Color = SpectrumPointColor(x, y, CurrentOptions.FullColor, CurrentOptions.GamutOnly);
    NewCie.Label = SpectrumLabel(fileName);
    NewCie.Shape = 1;
    NewCie.Size = 3;
    NewCie.Filled = true;
    AppendNewCie();
}
