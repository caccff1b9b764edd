/*
 * Keeps the text last shown and the value behind it as dynamic properties on the QLineEdit.
 * ShowNumber, ShowNoNumber and TakeNumber set both properties. NumberChanged compares the current
 * text with the stored text, and FieldNumber returns the stored value while the two still match. A
 * field never passed through these functions counts as changed.
 */
#include "ui/NumberField.h"

#include "base/CieNumber.h"

#include <QLineEdit>
#include <QVariant>

namespace {

constexpr const char* ShownText = "lumicorShownText";
constexpr const char* ShownValue = "lumicorShownValue";

void Remember(QLineEdit* edit, const QVariant& value)
{
    edit->setProperty(ShownText, edit->text());
    edit->setProperty(ShownValue, value);
    edit->setModified(false);
}

} // namespace

void ShowNumber(QLineEdit* edit, double value)
{
    edit->setText(CieNumberText(value));
    Remember(edit, value);
}

void ShowNoNumber(QLineEdit* edit)
{
    edit->clear();
    Remember(edit, QVariant());
}

bool NumberChanged(const QLineEdit* edit)
{
    const QVariant shown = edit->property(ShownText);
    // A field that has no stored text yet counts as changed.
    return !shown.isValid() || edit->text() != shown.toString();
}

std::optional<double> FieldNumber(const QLineEdit* edit)
{
    const QVariant shown = edit->property(ShownValue);
    // An unchanged field that was emptied by ShowNoNumber holds no value, so its text is read
    // instead.
    if (!NumberChanged(edit) && shown.isValid())
        return shown.toDouble();
    return ReadCieDouble(edit->text());
}

void TakeNumber(QLineEdit* edit)
{
    const std::optional<double> read = ReadCieDouble(edit->text());
    Remember(edit, read ? QVariant(*read) : QVariant());
}
