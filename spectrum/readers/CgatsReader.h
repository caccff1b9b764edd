#pragma once
// CGATS text (".sp", ".ti3", CGATS.17): keywords, a data format naming the
// fields, and sets of values; each set with spectral fields is one spectrum.

#include "spectrum/readers/SpectrumSet.h"
#include "spectrum/readers/TextLines.h"

// True when the text begins as a CGATS file does or declares a data format.
bool LooksLikeCgats(const TTextLines& text);
// Raises ESpectrumFileError with the line at fault; the set is not yet finished.
TSpectrumSet ReadCgats(const TTextLines& text, const QString& fileName);
