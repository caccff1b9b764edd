#pragma once
// A field that shows a stored number and knows whether the user changed it:
// the point editor and the custom gamut dialog show values rounded to six
// decimals, so a value is taken from the text only when the text differs
// from the one shown, else a finer value would be rounded by merely passing
// through the field.

#include <optional>

class QLineEdit;

// Shows the value (CieNumberText) and remembers it with the text shown.
void ShowNumber(QLineEdit* edit, double value);
// Empties the field: it shows no value.
void ShowNoNumber(QLineEdit* edit);
// True when the field's text is no longer the one shown.
bool NumberChanged(const QLineEdit* edit);
// The value shown while the text is unchanged, else the text as
// ReadCieDouble reads it; none for a text that is no number.
std::optional<double> FieldNumber(const QLineEdit* edit);
// Takes the field's text, once its value is stored, as the one shown.
void TakeNumber(QLineEdit* edit);
