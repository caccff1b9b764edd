#pragma once
// IES TM-27 spectral data XML (".spdx"): one spectrum per
// SpectralDistribution, one SpectralData element per wavelength.

#include "spectrum/readers/SpectrumSet.h"

#include <string_view>

// True when the text, after a byte-order mark and blanks, begins with '<'.
bool LooksLikeXml(std::string_view bytes);
// Any namespace, or none. Raises ESpectrumFileError with the line at fault;
// the set is not yet finished.
TSpectrumSet ReadTm2714(std::string_view bytes, const QString& fileName);
