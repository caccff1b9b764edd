/*
 * Reads two kinds of instrument export. One is text with a begin marker before its wavelength
 * rows, which is handed to the table reader from that marker. The other is lines that each carry
 * one wavelength in a "spectral data" key, with the value after a comma, semicolon or tab.
 * Consecutive lines of the second kind form blocks, and one block becomes the spectrum.
 */
#include "spectrum/readers/InstrumentReaders.h"

#include "spectrum/readers/TableReader.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& KeyValueRow()
{
    // Captures the wavelength, the separator and the rest of the line. The key may be quoted, and
    // the wavelength may be followed by nm or [nm].
    static const QRegularExpression re(
        QStringLiteral(R"(^"?spectral\s*data\s*(\d+(?:\.\d+)?)\s*(?:\[\s*nm\s*\]|nm)?"?\s*([,;\t])\s*(.*)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

bool IsSpectralDataMarker(QStringView line)
{
    line = line.trimmed();
    return line.startsWith(u">>>>>Begin", Qt::CaseInsensitive)
        && line.endsWith(u"Spectral Data<<<<<", Qt::CaseInsensitive);
}

TSpectrumSet ReadMarkedSpectrum(const TTextLines& text, const QString& fileName)
{
    TTextLines::TCursor cursor;
    QStringView line;
    // Without a marker the cursor ends at the end of the text; RecogniseText picks this reader
    // only after it has seen a marker.
    while (text.Next(cursor, line))
        if (IsSpectralDataMarker(line))
            break;
    // The table reader goes on from the marker's cursor and is given the end marker's prefix.
    TSpectrumSet set = ReadSpectrumTable(text, cursor, fileName, u">>>>>End");
    set.Shape = TSpectrumShape::Marked;
    return set;
}

bool IsKeyValueSpectralRow(QStringView line)
{
    return KeyValueRow().match(line.trimmed()).hasMatch();
}

TSpectrumSet ReadKeyValueSpectrum(const TTextLines& text, const QString& fileName)
{
    std::vector<TRawPoint> best, block;
    TTextLines::TCursor cursor;
    QStringView line;
    std::vector<QString> fields;
    const auto endBlock = [&] {
        // A block replaces the best one when it has at least as many rows, so of equal blocks the
        // last wins. Any line that does not match, blank ones included, ends a block.
        if (!block.empty() && block.size() >= best.size())
            best = std::move(block);
        block.clear();
    };
    while (text.Next(cursor, line)) {
        const QRegularExpressionMatch m = KeyValueRow().match(line.trimmed());
        if (!m.hasMatch()) {
            endBlock();
            continue;
        }
        const QStringView sep = m.capturedView(2);
        const TSeparator separator = sep == u"," ? TSeparator::Comma
            : sep == u";"                        ? TSeparator::Semicolon
                                                 : TSeparator::Tab;
        // Only the first field after the separator is the value; any further fields are not looked
        // at.
        SplitFields(m.capturedView(3), separator, fields);
        double w = 0, v = 0;
        // The regular expression lets only digits with an optional fraction into this capture, so
        // its result code is not checked.
        ReadNumberText(m.capturedView(1), false, w);
        if (fields.empty() || fields[0].isEmpty())
            RefuseSpectrumFile(fileName, cursor.Number, QStringLiteral("no value for %1 nm").arg(m.capturedView(1)));
        if (const int code = ReadNumberText(fields[0], separator != TSeparator::Comma, v))
            RefuseSpectrumFile(fileName, cursor.Number, DataErrorMsg(code, line.trimmed().toString()));
        // The row limit applies to each block, not to the text as a whole.
        if (block.size() >= std::size_t(MaxSpecRows))
            RefuseSpectrumFile(fileName, cursor.Number, RowLimitDetail());
        block.push_back(TRawPoint{float(w), float(v)});
    }
    endBlock();
    TSpectrumSet set;
    set.FileName = fileName;
    set.Shape = TSpectrumShape::KeyValue;
    set.LastLine = cursor.Number;
    if (!best.empty())
        set.Spectra.push_back(TSpectrum{QString(), std::move(best)});
    return set;
}
