#pragma once
// Spectrum files: reading (wavelength, intensity) rows, rounding the
// wavelengths to whole nanometres and weighting them with the CIE 1931
// colour-matching functions. No window here: messages go back to the caller.

#include "base/Color.h"
#include "base/Errors.h"
#include "cie/CIERoutines.h"

#include <QIODevice>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct TRawPoint {
    float X = 0.0f; // wavelength, nm
    float Y = 0.0f; // intensity, any unit
};

struct TSpecPoint {
    std::int32_t Wavelength = 0;
    float Intensity = 0.0f;
};

// A file with more data rows than this is refused, so memory stays bounded.
constexpr int MaxSpecRows = 1'000'000;
// Longer lines are not kept whole; without a letter they are reported.
constexpr int MaxSpecLineLength = 4096;

// GetXYData's results besides 0 (a row); DataErrorMsg gives their messages.
constexpr int DataFormatError = 1;
constexpr int DataCharacterError = 2;
constexpr int DataRangeError = 3;

// True when the text holds one of the 26 unaccented Latin letters.
bool AlphabetInString(std::string_view s);
bool AlphabetInString(const QString& s);

// 8-bit text as Windows-1252, the code page of text that is not UTF-8: as
// Latin-1 but for 0x80..0x9F, which hold € „ “ – and the like (the five
// bytes it leaves undefined stay the C1 controls, as Windows maps them).
QString FromWindows1252(std::string_view bytes);
// True when the bytes are valid UTF-8.
bool IsUtf8(std::string_view bytes);

// Reads one line as a row. 0 when it held one, else DataFormatError (no
// comma or space), DataCharacterError (a field is no number) or
// DataRangeError (a number does not fit a 32-bit float).
int GetXYData(std::string_view line, double& x, double& y);
int GetXYData(const QString& line, double& x, double& y);

// nan or inf with or without a sign, as C's printf writes them.
bool NotFinite(std::string_view field);
// A field meant as a number, valid or not: "5", "-5", ".5", "5zz", nan, inf.
bool BeginsAsNumber(std::string_view field);

// The message for a line that cannot be read; line is the trimmed line.
QString DataErrorMsg(int code, const QString& line);
// The message for a row at a wavelength that an earlier row gave another value.
QString RepeatedWavelengthMsg(float wavelength, const QString& line);

// The wavelengths of a spectrum's rows, in the order read, to find one that
// comes again: a second value there is a conflict no reader may settle by
// choosing. Files in order cost one comparison a row.
class TWavelengthIndex {
public:
    // The index of the first earlier row at x, or -1; x then counts as the next row.
    std::ptrdiff_t Add(float x);

private:
    std::vector<float> xs_;
    int direction_ = 0;
    bool hashed_ = false;
    std::unordered_map<float, std::ptrdiff_t> first_;
};

// One field read as the lines above read theirs: 0 with value set,
// DataCharacterError or DataRangeError.
int ReadNumberField(std::string_view field, double& value);

// What one spectrum text gave.
struct TSpectrumText {
    std::vector<TRawPoint> Rows;
    bool Stopped = false; // at a bad line, or refused
    bool TooManyRows = false; // refused: more than MaxSpecRows rows; Rows is empty
    int Line = 0; // where it stopped, counted from 1; 0 when it did not
    QString Message; // to show the user; empty when there is nothing to say
};

// Reads a spectrum text: LF, CR LF or CR line ends; 8-bit text, or UTF-8 or
// UTF-16 text that starts with its byte-order mark. fileName goes into the
// message for a file with too many rows. Raises EInOutError when reading
// from the device fails. The bytes of `start` come before those of the device.
TSpectrumText ReadSpectrumText(QIODevice& in, const QString& fileName, std::string_view start = {});
TSpectrumText ReadSpectrumText(std::string_view text, const QString& fileName);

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

// A spectrum file that gives no chromaticity because of how it reads. Message
// is the dialog's text; Detail tells the same after the file's name and Line,
// the line at fault (0 when no one line is).
class ESpectrumFileError : public EFileError {
    using EFileError::EFileError;
};

// The chromaticity of one spectrum file of any shape (spectrum/readers/):
// "FILE", or "FILE#NAME" for one spectrum of several. Raises
// ESpectrumFileError when the file is missing, a folder or unreadable, fits
// no shape, holds several spectra and none is named, or has no rows within
// the observer's range; EMathError when the sums give no
// chromaticity. The name may hold the escapes of DecodeFileName.
std::pair<float, float> SpectrumFileXY(const TObserverPtr& observer, const QString& reference);

// The label of a point from a spectrum: the file name without folder and extension.
QString SpectrumLabel(const QString& fileName);
// Blue, green or red by where the point lies; black when the diagram is filled.
TColor SpectrumPointColor(float x, float y, bool fullColor, bool gamutOnly);
// Above this y a point with x >= 0.35 is green, else red.
constexpr double SpectrumGreenAbove = 0.45;
// "%4.2f" with the given decimal separator.
QString FormatChromaticity(float v, const QString& decimalSeparator);
