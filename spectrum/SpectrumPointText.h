#pragma once
// How a point made from a spectrum is labelled, coloured and shown.

#include "base/Color.h"

#include <QString>

// The label of a point from a spectrum: the file name without folder and extension.
QString SpectrumLabel(const QString& fileName);
// Blue, green or red by where the point lies; black when the diagram is filled.
TColor SpectrumPointColor(float x, float y, bool fullColor, bool gamutOnly);
// Above this y a point with x >= 0.35 is green, else red.
constexpr double SpectrumGreenAbove = 0.45;
// "%4.2f" with the given decimal separator.
QString FormatChromaticity(float v, const QString& decimalSeparator);
