#pragma once
#include <QString>

// Fills NewCie as the point of a spectrum file (label from the file name,
// circle, size 3, filled, colour by where it lies) and appends it.
void AppendSpectrumPoint(float x, float y, const QString& fileName);
