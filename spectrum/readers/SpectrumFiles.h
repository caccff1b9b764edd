#pragma once
// The one way in for spectrum files: the shape is recognised from the content
// and the file handed to its reader. The dialog, lumicor-cli and anything
// else that reads spectra go through here.

#include "spectrum/readers/SpectrumSet.h"

#include <QIODevice>
#include <QString>

#include <cstddef>
#include <string_view>
#include <utility>

// Larger files are read only as plain text, streamed, as they always were.
constexpr qint64 MaxSpectrumFileBytes = qint64(64) << 20;

// Every spectrum the bytes hold. Text that the plain line reader reads whole
// and with rows between 360 and 830 nm keeps exactly its rows; several
// columns of it are several spectra. Raises ESpectrumFileError.
TSpectrumSet ReadSpectra(std::string_view bytes, const QString& fileName);
// The same from a device; EInOutError when reading fails.
TSpectrumSet ReadSpectra(QIODevice& in, const QString& fileName);
// The same from the named file: "File NAME does not exist", "is a folder",
// "cannot be opened" as ESpectrumFileError with line 0.
TSpectrumSet ReadSpectrumSet(const QString& fileName);

// The name of one spectrum: "FILE" when the file holds only it, else "FILE#NAME".
QString SpectrumReference(const TSpectrumSet& set, std::size_t index);
// A point's label: the file name without folder and extension when the file
// holds one spectrum, else the spectrum's name.
QString SpectrumPointLabel(const TSpectrumSet& set, std::size_t index);
// x and y of one spectrum. Raises ESpectrumFileError, named by its
// reference, when there is no observer (NoTableDetail) or the spectrum has no
// rows within its range, and EMathError as SpectrumChromaticity does.
std::pair<float, float> SpectrumXY(const TObserverPtr& observer, const TSpectrumSet& set, std::size_t index);

// A spectrum named as "FILE" or "FILE#NAME"; a name holding '#' is first
// taken as a whole file name. FILE alone picks a file's only spectrum.
struct TSpectrumChoice {
    TSpectrumSet Set;
    std::size_t Index = 0;
};
TSpectrumChoice ReadSpectrumChoice(const QString& reference);
