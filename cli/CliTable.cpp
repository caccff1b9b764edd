/*
 * Turns rows of cells into tab-separated text, CSV or JSON. A caller concatenates Begin, one Row
 * for each row, then End. Row is the only non-const step: it sets AnyRow_, which tells JSON
 * whether to put ",\n" before an object and End whether to break the line before "]". Text cells
 * become file-name bytes again through EncodeFileName (TSV and CSV) or are escaped by JsonString.
 */
#include "cli/CliTable.h"

#include "base/CsvField.h"
#include "base/FileNames.h"

#include <cassert>

namespace {

QByteArray JsonString(const QString& text)
{
    QByteArray out = "\"";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool lone = QChar::isSurrogate(c)
            && !(QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate());
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c < 0x20 || lone) {
            out += "\\u" + QByteArray::number(c, 16).rightJustified(4, '0');
        } else if (QChar::isHighSurrogate(c)) {
            // A valid pair is converted as one character, since its high half alone has no UTF-8
            // form; ++i then skips the low half.
            out += QString(text.constData() + i, 2).toUtf8();
            ++i;
        } else {
            out += QString(QChar(c)).toUtf8();
        }
    }
    return out + '"';
}

} // namespace

// EscapedName works on the name's own bytes, so bytes that are not UTF-8 pass unchanged. Doubling
// the backslash keeps the escapes reversible: a, tab, b, backslash, c becomes a\tb\\c.
QByteArray EscapedName(const QString& name)
{
    QByteArray out;
    for (const char c : EncodeFileName(name)) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

TTableWriter::TTableWriter(TTableFormat format, std::vector<TTableColumn> columns, bool header)
    : Format_(format),
      Columns_(std::move(columns)),
      Header_(header)
{
}

QByteArray TTableWriter::Begin() const
{
    // JSON opens with "[" whatever Header_ says, because its keys come from the columns.
    if (Format_ == TTableFormat::Json)
        return "[";
    if (!Header_)
        return {};
    QStringList names;
    for (const TTableColumn& c : Columns_)
        names << c.Name;
    // The header is a row like any other.
    return TTableWriter(Format_, Columns_, false).Row(names);
}

QByteArray TTableWriter::Row(const QStringList& cells)
{
    // The cell count must equal the column count; only the assert in debug builds checks it.
    assert(std::size_t(cells.size()) == Columns_.size());
    QByteArray out;
    switch (Format_) {
    case TTableFormat::Tsv:
        for (qsizetype i = 0; i < cells.size(); ++i)
            out += (i > 0 ? "\t" : "") + EscapedName(cells[i]);
        out += '\n';
        break;
    case TTableFormat::Csv:
        for (qsizetype i = 0; i < cells.size(); ++i)
            out += (i > 0 ? "," : "") + CsvField(EncodeFileName(cells[i]));
        out += "\r\n";
        break;
    case TTableFormat::Json:
        out += AnyRow_ ? ",\n{" : "\n{";
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const TTableColumn& column = Columns_[std::size_t(i)];
            out += (i > 0 ? ", " : "") + JsonString(column.Name) + ": ";
            if (!column.Number)
                out += JsonString(cells[i]);
            else
                out += cells[i].isEmpty() ? QByteArray("null") : cells[i].toLatin1();
        }
        out += '}';
        break;
    }
    AnyRow_ = true;
    return out;
}

QByteArray TTableWriter::End() const
{
    if (Format_ != TTableFormat::Json)
        return {};
    // A table with no rows ends as "[]\n"; otherwise the last object is followed by "\n]\n".
    return AnyRow_ ? "\n]\n" : "]\n";
}
