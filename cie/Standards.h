#pragma once
// Which colour standard a plot uses: the named ones in menu order, the user's
// own gamut and its checks, and the matrix from a standard's primaries to XYZ.

#include "base/Errors.h"
#include "cie/ColorStd.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Every standard that the program offers, in menu order.
enum class TStandardId : std::uint8_t {
    EBU,
    NTSC,
    PalSecam,
    SMPTE,
    Rec709,
    DciP3,
    DisplayP3,
    Rec2020,
    AdobeRgb,
    Custom
};

struct TNamedStandard {
    TStandardId Id;
    const char* Name; // as the menu shows it
    const char* Key; // one word that stays the same, for files and the command line
    const TColorStd* Primaries;
};

// The named standards, every one but Custom, in menu order.
std::span<const TNamedStandard> NamedStandards();
// The named standard of an id; nullopt for Custom.
std::optional<TNamedStandard> NamedStandard(TStandardId id);
// The id whose key this is ("custom" included); nullopt for any other word.
std::optional<TStandardId> StandardOfKey(const QString& key);

// The D65 white point, as the display gamuts give it.
constexpr float D65WhiteX = 0.3127f;
constexpr float D65WhiteY = 0.3290f;

// A gamut of the user's own: its name and its primaries and white point.
struct TCustomGamut {
    QString Name = QStringLiteral("Custom");
    TColorStd Primaries = Rec709Std; // a valid gamut with a D65 white to start from
    bool operator==(const TCustomGamut&) const = default;
};

// A gamut that cannot serve as a colour standard, with the reason in the user's words.
class EGamutError : public ELumicorError {
    using ELumicorError::ELumicorError;
};

// Raises EGamutError when the primaries lie on one line, or when the white
// point is not inside their triangle or has no y above 0.
void CheckGamut(const TColorStd& s);

// Rows X, Y, Z by columns R, G, B.
using TMatrix3 = std::array<std::array<double, 3>, 3>;
// The matrix from linear R, G, B to X, Y, Z that takes R = G = B = 1 to the
// white point at Y = 1 (the normalised primary matrix). Raises EGamutError
// for a gamut that CheckGamut refuses.
TMatrix3 RgbToXyzMatrix(const TColorStd& s);
