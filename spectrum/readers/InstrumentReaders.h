#pragma once
// Text exports of spectrometers and handheld meters.

#include "spectrum/readers/SpectrumSet.h"
#include "spectrum/readers/TextLines.h"

// ">>>>>Begin Spectral Data<<<<<" or ">>>>>Begin Processed Spectral Data<<<<<".
bool IsSpectralDataMarker(QStringView line);
// A header block, the marker, then wavelength and value rows up to an end
// marker or the end of the text.
TSpectrumSet ReadMarkedSpectrum(const TTextLines& text, const QString& fileName);

// "Spectral Data 380[nm],0.0012": a row of a Key,Value export.
bool IsKeyValueSpectralRow(QStringView line);
// Key,Value lines and blocks of such rows; the block of the most rows (the
// finest; the last of equals) is the spectrum.
TSpectrumSet ReadKeyValueSpectrum(const TTextLines& text, const QString& fileName);
