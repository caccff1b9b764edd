#pragma once
#include "options/plotoptions.h"
#include "points/ciedata.h"

#include <QString>

// The point of a spectrum: its label (SpectrumPointLabel), circle, size 3,
// filled, colour by where it lies and by the options' fill.
TCieData SpectrumPoint(float x, float y, const QString& label, const TPlotOptions& options);
// Fills NewCie as the point of a spectrum on the current scene and appends it.
void AppendSpectrumPoint(float x, float y, const QString& label);
