#pragma once
// The chromaticity of a spectrum: its rows rounded to whole nanometres and
// weighted with an observer's colour-matching functions.

#include "base/Errors.h"
#include "cie/Observer.h"
#include "spectrum/SpectrumText.h"

#include <QString>

#include <span>
#include <utility>
#include <vector>

// Wavelengths rounded to whole nanometres; of consecutive rows with the same
// whole wavelength only the first stays.
std::vector<TSpecPoint> CrunchRows(std::span<const TRawPoint> rows);

// Chromaticity of the rows at the observer's wavelengths, summed in doubles
// (CIE 15:2018, 7.1: X = sum of S(lambda) x̄(lambda) over the table's grid;
// a row between its records counts nothing). Raises ENoLight when the sums
// are zero or add up to zero, EInvalidOp when one is NaN, and a "Floating
// point overflow" EMathError when they are infinite.
std::pair<float, float> SpectrumChromaticity(const TObserver& observer, std::span<const TSpecPoint> rows);

// x and y of the three sums over the observer's range; raises as
// SpectrumChromaticity does.
std::pair<float, float> ChromaticityOfSums(const TObserver& observer, double sx, double sy, double sz);

// A spectrum that gives no chromaticity: zero over the observer's range (or
// no table loaded to weight it with), or X + Y + Z summing to zero. The
// message names no file; the callers that know it add it.
class ENoLight : public EMathError {
public:
    explicit ENoLight(const QString& detail);
};
// "the spectrum is zero from 360 to 830 nm: no light to compute a colour from",
// with the observer's range.
QString NoLightDetail(const TObserver& observer);
// The same when no colour-matching table is loaded.
QString NoTableDetail();
// The observer held; raises ENoLight(NoTableDetail()) when there is none or
// it is all zero.
const TObserver& RequireSpectrumObserver(const TObserverPtr& observer);

// The chromaticity of one spectrum file of any shape (spectrum/readers/):
// "FILE", or "FILE#NAME" for one spectrum of several. Raises
// ESpectrumFileError when the file is missing, a folder or unreadable, fits
// no shape, holds several spectra and none is named, or has no rows within
// the observer's range; EMathError when the sums give no
// chromaticity. The name may hold the escapes of DecodeFileName.
std::pair<float, float> SpectrumFileXY(const TObserverPtr& observer, const QString& reference);
