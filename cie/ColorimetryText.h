#pragma once
// The colorimetric numbers as text: fixed decimals, no digit grouping, the
// given decimal separator, and an empty text where a value is not defined.

#include "cie/Colorimetry.h"

#include <QString>

#include <optional>

// A value that rounds to zero is written without its sign.
QString FixedText(std::optional<double> value, int decimals, const QString& decimalSeparator = QStringLiteral("."));

// One chromaticity's values as the dialogs show them: x, y, u', v' and Duv
// with 4 decimals, CCT in kelvin with none, dominant wavelength in nm with 1
// (negative: complementary), purity with 3.
struct TValueTexts {
    QString X, Y, U, V, Cct, Duv, Dominant, Purity;
};
TValueTexts ValueTexts(const TChromaticityValues& values, const QString& decimalSeparator);
