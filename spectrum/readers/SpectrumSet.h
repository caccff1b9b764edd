#pragma once
// The spectra of one file, whatever shape it has, and how the chromaticity of
// one is weighted.

#include "spectrum/SpectrumChromaticity.h"

#include <QString>

#include <span>
#include <utility>
#include <vector>

// Which reader took a file.
enum class TSpectrumShape {
    Plain, // comma or blank text that the line reader takes
    Table, // a table of other separators, decimal commas, "380nm" rows ...
    Wide, // one spectrum per row, one column per wavelength
    Marked, // a header block, then the rows after a start marker
    KeyValue, // Key,Value lines with blocks of "Spectral Data 380[nm]" rows
    Tm2714, // IES TM-27 XML
    Cgats, // CGATS text: one spectrum per set
};

struct TSpectrum {
    // Column header, SAMPLE_ID or row number; unique in its file. It may be
    // empty when the file holds only this one.
    QString Name;
    std::vector<TRawPoint> Rows; // wavelength in nm and intensity, as read
};

struct TSpectrumSet {
    QString FileName;
    TSpectrumShape Shape = TSpectrumShape::Plain;
    std::vector<TSpectrum> Spectra; // never empty once read
    int LastLine = 0; // where reading ended
};

// A file of more spectra than this is refused, so memory stays bounded (rows:
// MaxSpecRows; bytes: MaxSpectrumFileBytes).
constexpr int MaxSpectra = 1'000'000;
// The details of a refusal at those limits, naming the limit.
QString RowLimitDetail();
QString SpectrumLimitDetail();

// Raises ESpectrumFileError with the message "file:line: detail" ("file:
// detail" when line is 0).
[[noreturn]] void RefuseSpectrumFile(const QString& fileName, int line, const QString& detail);

// Rows at whole nanometres at one step, ascending or descending (a row that
// repeats the one before aside): weighted as the plain reader always weighted
// them, each row counting once.
bool OnWholeNanometreGrid(std::span<const TRawPoint> rows);

// True when some row may count for a chromaticity: its wavelength rounded to
// a whole nanometre lies within cmf1931.dat's range, 360 to 830 nm.
bool RowsInRange(std::span<const TRawPoint> rows);
// The same within the observer's range.
bool RowsInRange(const TObserver& observer, std::span<const TRawPoint> rows);

// How RowsChromaticity weights a spectrum's rows.
enum class TSpectrumWeighting {
    EachRow, // whole nanometres at 1 or 5 nm, or one wavelength: each row once (CIE 15's sums)
    Bands, // no step wider than 1 nm: each row for the band halfway to its neighbours
    Sprague, // equal steps wider than 1 nm, at least 6 rows: to 1 nm by Sprague (CIE 167)
    Spline, // uneven steps, some wider than 1 nm, at least 6 rows: to 1 nm by a natural cubic spline
    Linear, // 2 to 5 rows, some step wider than 1 nm: to 1 nm linearly
};
TSpectrumWeighting SpectrumWeighting(std::span<const TRawPoint> rows);

// The chromaticity of rows in any order and at any spacing, weighted as
// SpectrumWeighting says. Bands: each row's band is clipped to the observer's
// range and half a step beyond (359.5 .. 830.5 nm for the 1931 table) and
// weighted with the colour-matching values interpolated at its wavelength.
// Sprague, Spline, Linear: the sorted rows are interpolated at every whole
// nanometre from the first row to the last, never beyond, and those at the
// observer's wavelengths are summed. Raises as SpectrumChromaticity does.
std::pair<float, float> RowsChromaticity(const TObserver& observer, std::span<const TRawPoint> rows);

// Spectra without rows left out, names made unique, and the readers' common
// check: some spectrum has rows between 360 and 830 nm, else it raises
// ESpectrumFileError.
void FinishSpectrumSet(TSpectrumSet& set);

// The detail of a refusal for a file without rows between 360 and 830 nm.
QString NoRowsInRangeDetail();
// The same for the observer's range.
QString NoRowsInRangeDetail(const TObserver& observer);
