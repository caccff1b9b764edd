#pragma once
#include "options/plotoptions.h"
#include "points/ciedata.h"

#include <QString>

// The point of a spectrum file: label from the file name, circle, size 3,
// filled, colour by where it lies and by the options' fill.
TCieData SpectrumPoint(float x, float y, const QString& fileName, const TPlotOptions& options);
// Fills NewCie as the point of a spectrum file on the current scene and appends it.
void AppendSpectrumPoint(float x, float y, const QString& fileName);
