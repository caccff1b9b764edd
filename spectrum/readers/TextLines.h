#pragma once
// The text of a spectrum file as lines, and the fields and numbers of a line,
// for the readers of the shapes that the plain reader does not take.

#include <QString>
#include <QStringView>

#include <string_view>
#include <vector>

class TTextLines {
public:
    // UTF-8 or UTF-16 text with its byte-order mark; without one, UTF-8 where
    // the bytes are valid UTF-8, else Windows-1252.
    explicit TTextLines(std::string_view bytes);

    // Where the next line starts, and the number of the line before it.
    struct TCursor {
        qsizetype Pos = 0;
        int Number = 0;
    };
    // The next line without its end (LF, CR LF or a lone CR), and false at
    // the end of the text. Afterwards cursor.Number is the line's number.
    bool Next(TCursor& cursor, QStringView& line) const;

    // The number of the first line that holds a NUL, 0 when none does: such
    // a file is no text.
    int NulLine() const;
    const QString& Text() const { return text_; }

private:
    QString text_;
};

enum class TSeparator { Tab, Semicolon, Comma, Blanks };

// The fields of a line, each trimmed, double quotes around one removed ("" in
// them stands for one). Blanks: a run of spaces and tabs parts two fields.
void SplitFields(QStringView line, TSeparator separator, std::vector<QString>& fields);
// Empty fields at the end of a line are no columns ("380;1,5;").
void DropEmptyTail(std::vector<QString>& fields);

// A letter of any script, so that a header in any language is one.
bool HasLetter(QStringView text);
bool HasDigit(QStringView text);

// A number as the plain reader reads one (ReadNumberField); with
// decimalComma a ',' stands for the point. 0, DataCharacterError or DataRangeError.
int ReadNumberText(QStringView field, bool decimalComma, double& value);
// NotFinite and BeginsAsNumber of a field in any script.
bool FieldNotFinite(QStringView field);
bool FieldBeginsAsNumber(QStringView field);
// A wavelength: a number, perhaps followed by "nm" or "[nm]".
bool ReadWavelengthText(QStringView field, bool decimalComma, double& value);
