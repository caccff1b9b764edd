#pragma once
// Spectrum text: (wavelength, intensity) rows read from any text encoding and
// line end, with the messages for lines that cannot be read. No window here:
// messages go back to the caller.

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

// A spectrum file that gives no chromaticity because of how it reads. Message
// is the dialog's text; Detail tells the same after the file's name and Line,
// the line at fault (0 when no one line is).
class ESpectrumFileError : public EFileError {
    using EFileError::EFileError;
};
