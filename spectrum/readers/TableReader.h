#pragma once
// Tables of text: a wavelength column and one column per spectrum (tab, ';',
// ',' or blanks between the fields, decimal commas where ',' does not part
// them, "380nm" rows, micrometres), or one spectrum per row under a header
// row that names the wavelengths.

#include "spectrum/readers/SpectrumSet.h"
#include "spectrum/readers/TextLines.h"

// Reads the lines from `from` on, up to a line that starts with endMarker
// (when one is given). Raises ESpectrumFileError with the line at fault; the
// set is not yet finished (FinishSpectrumSet).
TSpectrumSet ReadSpectrumTable(const TTextLines& text, TTextLines::TCursor from, const QString& fileName,
                               QStringView endMarker = {});

// A fault that the plain reader, reading the first two columns, must not
// stand in for: a missing or bad value or a second value at one wavelength
// in a table of several spectra, any fault of a wide table.
class ETableCellError : public ESpectrumFileError {
    using ESpectrumFileError::ESpectrumFileError;
};
