#include "spectrum/readers/TableReader.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr TSeparator Separators[] = {TSeparator::Tab, TSeparator::Semicolon, TSeparator::Comma, TSeparator::Blanks};
// Micrometres: every wavelength of the file below this.
constexpr double MicrometreLimit = 10.0;

bool DecimalComma(TSeparator s)
{
    return s != TSeparator::Comma;
}

// At least two fields, all numbers, the first a wavelength.
bool IsNumberRow(const std::vector<QString>& fields, bool decimalComma)
{
    if (fields.size() < 2)
        return false;
    double v = 0;
    if (!ReadWavelengthText(fields[0], decimalComma, v))
        return false;
    return std::all_of(fields.begin() + 1, fields.end(),
                       [&](const QString& f) { return ReadNumberText(f, decimalComma, v) == 0; });
}

// "360", "360nm", "360 [nm]", "Spectral 360", "nm360": a wavelength between
// 100 and 3000 nm, after letters and blanks only.
std::optional<double> WavelengthName(const QString& field)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && !field[i].isDigit()) {
        const QChar c = field[i];
        if (!c.isLetter() && c != u' ' && c != u'_')
            return std::nullopt;
        ++i;
    }
    const qsizetype start = i;
    while (i < n && (field[i].isDigit() || field[i] == u'.'))
        ++i;
    QStringView rest = QStringView(field).sliced(i).trimmed();
    if (!rest.isEmpty() && rest.compare(u"nm", Qt::CaseInsensitive) != 0
        && rest.compare(u"[nm]", Qt::CaseInsensitive) != 0 && rest.compare(u"(nm)", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    double v = 0;
    if (ReadNumberText(QStringView(field).sliced(start, i - start), false, v) != 0 || v < 100 || v > 3000)
        return std::nullopt;
    return v;
}

struct TRun {
    std::size_t First = 0;
    std::vector<double> Wavelengths;
};

// The longest run of fields that name ascending wavelengths.
TRun WavelengthRun(const std::vector<QString>& fields)
{
    TRun best, current;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<double> w = WavelengthName(fields[i]);
        if (w && !current.Wavelengths.empty() && *w > current.Wavelengths.back()) {
            current.Wavelengths.push_back(*w);
        } else {
            current = TRun{i, {}};
            if (w)
                current.Wavelengths.push_back(*w);
        }
        if (current.Wavelengths.size() > best.Wavelengths.size())
            best = current;
    }
    return best;
}

// Fewer named wavelengths are more likely the names of a few columns ("LED 450").
constexpr std::size_t MinWideColumns = 10;

// Reads lines up to the end marker, if there is one.
class TLineSource {
public:
    TLineSource(const TTextLines& text, TTextLines::TCursor cursor, QStringView endMarker)
        : text_(text),
          cursor_(cursor),
          end_(endMarker)
    {
    }
    bool Next(QStringView& line)
    {
        if (done_ || !text_.Next(cursor_, line))
            return false;
        done_ = !end_.isEmpty() && line.trimmed().startsWith(end_, Qt::CaseInsensitive);
        return !done_;
    }
    int Number() const { return cursor_.Number; }
    TTextLines::TCursor Cursor() const { return cursor_; }

private:
    const TTextLines& text_;
    TTextLines::TCursor cursor_;
    QStringView end_;
    bool done_ = false;
};

struct TLayout {
    TSeparator Separator = TSeparator::Comma;
    bool Wide = false;
    TTextLines::TCursor Header; // wide: the position after the header row
    std::vector<QString> HeaderFields;
    TRun Run;
};

// A header of wavelengths alone ("380,390,400", "380nm;390nm;400nm"): at
// least three, ascending, all between 200 and 1100 nm.
std::optional<std::vector<double>> BareWavelengths(const std::vector<QString>& fields, bool decimalComma)
{
    if (fields.size() < 3)
        return std::nullopt;
    std::vector<double> w(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!ReadWavelengthText(fields[i], decimalComma, w[i]) || w[i] < 200 || w[i] > 1100
            || (i > 0 && !(w[i] > w[i - 1])))
            return std::nullopt;
    return w;
}

// The header is one when the next row has as many fields. A table whose
// first column reads on as ascending wavelengths from the header's first
// fits both readings; the one giving more wavelengths wins.
bool HeadsRowsOfItsWidth(TLineSource source, TSeparator sep, const std::vector<double>& header)
{
    const bool dc = DecimalComma(sep);
    QStringView line;
    std::vector<QString> fields;
    std::size_t rows = 0;
    bool longToo = true;
    double last = header.front();
    while (source.Next(line)) {
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        SplitFields(t, sep, fields);
        DropEmptyTail(fields);
        if (!IsNumberRow(fields, dc)) {
            if (rows == 0 || !HasLetter(t))
                break;
            continue; // a note
        }
        if (rows == 0 && fields.size() != header.size())
            return false;
        double w = 0;
        ReadWavelengthText(fields[0], dc, w);
        longToo = longToo && w > last && w <= 1100;
        last = w;
        ++rows;
    }
    return rows > 0 && !(longToo && rows + 1 >= header.size());
}

// The separator under which a line first reads as a data row or as a header
// that names wavelengths.
std::optional<TLayout> FindLayout(TLineSource source)
{
    QStringView line;
    std::vector<QString> fields;
    while (source.Next(line)) {
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        for (const TSeparator sep : Separators) {
            SplitFields(t, sep, fields);
            std::vector<QString> trimmed = fields;
            DropEmptyTail(trimmed);
            if (const auto header = BareWavelengths(trimmed, DecimalComma(sep));
                header && HeadsRowsOfItsWidth(source, sep, *header))
                return TLayout{sep, true, source.Cursor(), trimmed, TRun{0, *header}};
            if (IsNumberRow(trimmed, DecimalComma(sep)))
                return TLayout{sep, false, {}, {}, {}};
            if (HasLetter(t)) {
                TRun run = WavelengthRun(fields);
                if (run.Wavelengths.size() >= MinWideColumns)
                    return TLayout{sep, true, source.Cursor(), fields, std::move(run)};
            }
        }
    }
    return std::nullopt;
}

// For a text without data: the separator the plain reader would take in
// the first line that could be a row, so that its message is the same.
TSeparator FallbackSeparator(TLineSource source)
{
    QStringView line;
    while (source.Next(line)) {
        const QStringView t = line.trimmed();
        if (!HasLetter(t) && HasDigit(t))
            return t.contains(u',') ? TSeparator::Comma : TSeparator::Blanks;
    }
    return TSeparator::Comma;
}

// A header names columns; "CCT<TAB>4012" is a value of the metadata above
// the table.
bool NamesColumns(const std::vector<QString>& fields, bool decimalComma)
{
    if (fields.size() > 2)
        return true;
    double v = 0;
    return fields.size() == 2 && ReadNumberText(fields[1], decimalComma, v) != 0;
}

QString ColumnName(const std::vector<QString>& names, std::size_t column)
{
    return column < names.size() && !names[column].isEmpty() ? names[column] : QString::number(column + 1);
}

// Too few fields for the table's separator is a fault of the format.
[[noreturn]] void RefuseLine(const QString& fileName, int line, QStringView text, std::size_t fields)
{
    RefuseSpectrumFile(fileName, line,
                       DataErrorMsg(fields < 2 ? DataFormatError : DataCharacterError, text.toString()));
}

void CheckRowCount(const QString& fileName, int line, std::size_t rows)
{
    if (rows >= std::size_t(MaxSpecRows))
        RefuseSpectrumFile(fileName, line, RowLimitDetail());
}

// A fault in one cell of a table of several spectra: the plain reader, which
// reads only the first, must not stand in for the table.
[[noreturn]] void RefuseCell(const QString& fileName, int line, const QString& detail, std::size_t columns)
{
    if (columns > 2) {
        QString message = fileName + u':' + QString::number(line) + QStringLiteral(": ") + detail;
        throw ETableCellError(message, fileName, line, detail);
    }
    RefuseSpectrumFile(fileName, line, detail);
}

TSpectrumSet ReadLong(TLineSource source, const QString& fileName, TSeparator sep)
{
    const bool dc = DecimalComma(sep);
    std::vector<QString> header, fields, names;
    std::size_t columns = 0;
    int headerLine = 0, previousLine = 0;
    std::vector<double> wavelengths;
    std::vector<std::vector<double>> values;
    TWavelengthIndex index;
    QStringView line;
    while (source.Next(line)) {
        const int lineNo = source.Number();
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        const int before = std::exchange(previousLine, lineNo);
        SplitFields(t, sep, fields);
        DropEmptyTail(fields);
        double w = 0;
        if (columns == 0) {
            if (!IsNumberRow(fields, dc)) {
                // Titles, notes and rules before the data; the line just
                // before it may name the columns. A row of nan or inf is none.
                if ((!HasLetter(t) && HasDigit(t))
                    || (!fields.empty() && FieldBeginsAsNumber(fields[0])
                        && std::any_of(fields.begin(), fields.end(), [](const QString& f) { return FieldNotFinite(f); })))
                    RefuseLine(fileName, lineNo, t, fields.size());
                header = fields;
                headerLine = lineNo;
                continue;
            }
            if (headerLine != before || !NamesColumns(header, dc))
                header.clear();
            columns = fields.size();
            values.resize(columns - 1);
            names.assign(columns, QString());
            const std::size_t shift = header.size() + 1 == columns ? 1 : 0; // no title over the wavelengths
            if (header.size() + shift == columns)
                for (std::size_t k = 1; k < columns; ++k)
                    names[k] = header[k - shift];
        } else if (fields.empty() || !ReadWavelengthText(fields[0], dc, w)) {
            // A note or a footer; a line that starts as a number is a bad row.
            if ((HasLetter(t) || t.startsWith(u'#')) && (fields.empty() || !FieldBeginsAsNumber(fields[0])))
                continue;
            RefuseLine(fileName, lineNo, t, fields.size());
        }
        if (fields.size() > columns)
            RefuseSpectrumFile(fileName, lineNo,
                               QStringLiteral("%1 fields where the table has %2").arg(fields.size()).arg(columns));
        CheckRowCount(fileName, lineNo, wavelengths.size());
        ReadWavelengthText(fields[0], dc, w);
        wavelengths.push_back(w);
        for (std::size_t k = 1; k < columns; ++k) {
            if ((k >= fields.size() || fields[k].isEmpty()) && columns > 2)
                RefuseCell(fileName, lineNo, QStringLiteral("no value for %1").arg(ColumnName(names, k)), columns);
            if (k >= fields.size())
                RefuseLine(fileName, lineNo, t, fields.size());
            double v = 0;
            if (const int code = ReadNumberText(fields[k], dc, v))
                RefuseCell(fileName, lineNo, DataErrorMsg(code, t.toString()), columns);
            values[k - 1].push_back(v);
        }
        if (const std::ptrdiff_t earlier = index.Add(float(w)); earlier >= 0)
            for (std::size_t k = 1; k < columns; ++k)
                if (float(values[k - 1][std::size_t(earlier)]) != float(values[k - 1].back()))
                    RefuseCell(fileName, lineNo, RepeatedWavelengthMsg(float(w), t.toString()), columns);
    }

    TSpectrumSet set;
    set.FileName = fileName;
    set.Shape = TSpectrumShape::Table;
    set.LastLine = source.Number();
    const bool micrometres = !wavelengths.empty()
        && std::all_of(wavelengths.begin(), wavelengths.end(), [](double w) { return w < MicrometreLimit; });
    for (std::size_t k = 1; k < columns; ++k) {
        TSpectrum s;
        s.Name = columns > 2 ? ColumnName(names, k) : names[k];
        s.Rows.reserve(wavelengths.size());
        for (std::size_t i = 0; i < wavelengths.size(); ++i)
            s.Rows.push_back(
                TRawPoint{float(micrometres ? wavelengths[i] * 1000.0 : wavelengths[i]), float(values[k - 1][i])});
        set.Spectra.push_back(std::move(s));
    }
    return set;
}

TSpectrumSet ReadWide(TLineSource source, const TLayout& layout, const QString& fileName)
{
    const bool dc = DecimalComma(layout.Separator);
    const std::size_t first = layout.Run.First;
    const std::size_t count = layout.Run.Wavelengths.size();
    TSpectrumSet set;
    set.FileName = fileName;
    set.Shape = TSpectrumShape::Wide;
    std::vector<QString> fields;
    QStringView line;
    while (source.Next(line)) {
        const int lineNo = source.Number();
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        SplitFields(t, layout.Separator, fields);
        if (fields.size() <= first) {
            if (HasLetter(t) || !HasDigit(t))
                continue; // a note or a footer
            RefuseLine(fileName, lineNo, t, fields.size());
        }
        if (set.Spectra.size() >= std::size_t(MaxSpectra))
            RefuseSpectrumFile(fileName, lineNo, SpectrumLimitDetail());
        if (first == 0) {
            // Under a header of wavelengths alone every field is a value.
            if ((HasLetter(t) || t.startsWith(u'#')) && !FieldBeginsAsNumber(fields[0]))
                continue; // a note or a footer
            DropEmptyTail(fields);
            if (fields.size() > count)
                RefuseSpectrumFile(fileName, lineNo,
                                   QStringLiteral("%1 fields where the header has %2").arg(fields.size()).arg(count));
        }
        TSpectrum s;
        s.Name = QString::number(set.Spectra.size() + 1);
        s.Rows.reserve(count);
        for (std::size_t j = 0; j < count; ++j) {
            const std::size_t k = first + j;
            if (k >= fields.size() || fields[k].isEmpty())
                RefuseSpectrumFile(fileName, lineNo,
                                   QStringLiteral("row %1 has no value for %2").arg(s.Name, layout.HeaderFields[k]));
            double v = 0;
            if (const int code = ReadNumberText(fields[k], dc, v))
                RefuseSpectrumFile(fileName, lineNo,
                                   code == DataRangeError ? DataErrorMsg(code, fields[k])
                                                          : QStringLiteral("row %1 has no number for %2: %3")
                                                                .arg(s.Name, layout.HeaderFields[k], fields[k]));
            s.Rows.push_back(TRawPoint{float(layout.Run.Wavelengths[j]), float(v)});
        }
        set.Spectra.push_back(std::move(s));
    }
    set.LastLine = source.Number();
    return set;
}

} // namespace

TSpectrumSet ReadSpectrumTable(const TTextLines& text, TTextLines::TCursor from, const QString& fileName,
                               QStringView endMarker)
{
    const std::optional<TLayout> layout = FindLayout(TLineSource(text, from, endMarker));
    if (!layout) // no line reads as data: read on all the same, for the line at fault
        return ReadLong(TLineSource(text, from, endMarker), fileName,
                        FallbackSeparator(TLineSource(text, from, endMarker)));
    if (layout->Wide) {
        try {
            return ReadWide(TLineSource(text, layout->Header, endMarker), *layout, fileName);
        } catch (const ETableCellError&) {
            throw;
        } catch (const ESpectrumFileError& e) {
            // The plain reader takes a header of bare wavelengths for a row: it cannot stand in.
            throw ETableCellError(e.Message, e.FileName, e.Line, e.Detail);
        }
    }
    return ReadLong(TLineSource(text, from, endMarker), fileName, layout->Separator);
}
