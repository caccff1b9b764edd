/*
 * Decodes a file's bytes into one QString and hands it out line by line through a cursor the
 * caller keeps, so several readers can scan the same text from their own positions. Next returns
 * views into that string, so a line stays valid only while its TTextLines lives. The free
 * functions split a line into fields and read numbers and wavelengths from them, as the table
 * reader does: SplitFields, then DropEmptyTail, then ReadNumberText or ReadWavelengthText.
 */
#include "spectrum/readers/TextLines.h"

#include "base/Decimal.h"
#include "spectrum/SpectrumChromaticity.h"

#include <QStringDecoder>

#include <string>

TTextLines::TTextLines(std::string_view bytes)
{
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        text_ = QString::fromUtf8(view.sliced(3));
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        QStringDecoder decoder(bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text_ = decoder.decode(view.sliced(2));
    } else {
        // Stateless, an incomplete sequence at the end of the bytes counts as an error rather than
        // waiting for more input; any error makes the whole file Windows-1252.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text_ = decoder.decode(view);
        if (decoder.hasError())
            text_ = FromWindows1252(bytes);
    }
}

bool TTextLines::Next(TCursor& cursor, QStringView& line) const
{
    const qsizetype size = text_.size();
    if (cursor.Pos >= size)
        return false;
    const QChar* data = text_.constData();
    qsizetype end = cursor.Pos;
    while (end < size && data[end] != u'\n' && data[end] != u'\r')
        ++end;
    line = QStringView(data + cursor.Pos, end - cursor.Pos);
    // CR LF is one line end; a lone CR or LF is one too. For "a\r\nb" the first line is "a", end
    // moves from 1 to 2, and Pos becomes 3.
    if (end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n')
        ++end;
    // A final line without an end leaves Pos at size + 1; a text ending in a line end leaves Pos
    // at size. Either way the next call returns false, so no empty last line is reported.
    cursor.Pos = end + 1;
    ++cursor.Number;
    return true;
}

int TTextLines::NulLine() const
{
    const qsizetype nul = text_.indexOf(QChar(0));
    if (nul < 0)
        return 0;
    TCursor c;
    QStringView line;
    while (Next(c, line))
        if (c.Pos > nul)
            return c.Number;
    return c.Number;
}

namespace {

bool IsBlank(QChar c)
{
    // Control characters count as blanks as well as every Unicode space.
    return c.unicode() <= 32 || c.isSpace();
}

QString Unquoted(QStringView field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.front() == u'"' && field.back() == u'"') {
        QString s = field.sliced(1, field.size() - 2).toString();
        s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return s.trimmed();
    }
    return field.toString();
}

} // namespace

void SplitFields(QStringView line, TSeparator separator, std::vector<QString>& fields)
{
    fields.clear();
    const QChar sep = separator == TSeparator::Tab ? u'\t' : separator == TSeparator::Semicolon ? u';' : u',';
    const bool blanks = separator == TSeparator::Blanks;
    qsizetype i = 0;
    const qsizetype n = line.size();
    if (blanks)
        while (i < n && IsBlank(line[i]))
            ++i;
    // Letting i reach n gives a separator at the end an empty last field: "380;1,5;" splits into
    // "380", "1,5" and "".
    while (i <= n) {
        const qsizetype start = i;
        bool quoted = false;
        // A separator between double quotes does not part fields.
        for (; i < n; ++i) {
            const QChar c = line[i];
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && (blanks ? IsBlank(c) : c == sep))
                break;
        }
        fields.push_back(Unquoted(line.sliced(start, i - start)));
        if (i >= n)
            break;
        ++i;
        // Blanks: a run of blanks parts only once, and blanks at the end add no empty field.
        if (blanks) {
            while (i < n && IsBlank(line[i]))
                ++i;
            if (i >= n)
                break;
        }
    }
}

void DropEmptyTail(std::vector<QString>& fields)
{
    while (!fields.empty() && fields.back().isEmpty())
        fields.pop_back();
}

bool HasLetter(QStringView text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

bool HasDigit(QStringView text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

int ReadNumberText(QStringView field, bool decimalComma, double& value)
{
    const TDecimal read = ParseDecimal(field, decimalComma ? TDecimalMark::PointOrComma : TDecimalMark::Point);
    switch (read.Fault) {
    case TDecimalFault::None: value = read.Value; return 0;
    case TDecimalFault::TooLarge: return DataRangeError;
    case TDecimalFault::NotANumber: break;
    }
    return DataCharacterError;
}

bool FieldNotFinite(QStringView field)
{
    // No spelling of infinity or nan is longer than nine characters, so a longer field is never
    // converted.
    if (field.size() > 9) // "-infinity"
        return false;
    const QByteArray a = field.toLatin1();
    return NotFinite(std::string_view(a.constData(), std::size_t(a.size())));
}

bool FieldBeginsAsNumber(QStringView field)
{
    if (FieldNotFinite(field))
        return true;
    // A sign, a point and a digit tell it; "inf" here is the start of a word.
    const QByteArray a = field.left(3).toLatin1();
    const std::string_view start(a.constData(), std::size_t(a.size()));
    return BeginsAsNumber(start) && !NotFinite(start);
}

bool ReadWavelengthText(QStringView field, bool decimalComma, double& value)
{
    QStringView number = field;
    if (number.endsWith(u"[nm]", Qt::CaseInsensitive))
        number.chop(4);
    else if (number.endsWith(u"nm", Qt::CaseInsensitive))
        number.chop(2);
    return ReadNumberText(number.trimmed(), decimalComma, value) == 0;
}
