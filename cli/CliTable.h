#pragma once
// The tables that the tool prints (xy, quality), row by row as they are
// computed, as tab-separated text, CSV or JSON.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

enum class TTableFormat { Tsv, Csv, Json };

struct TTableColumn {
    QString Name;
    // A number column's cells are printed as they are written, an empty cell
    // as JSON's null; other cells are text.
    bool Number = false;
};

// A name's own bytes with tab, CR, LF and backslash escaped, so that each
// line keeps its tab-separated fields.
QByteArray EscapedName(const QString& name);

// TSV: the header names and cells tab-separated, each cell escaped as
// EscapedName escapes it, lines ending in LF. CSV (RFC 4180): comma-separated,
// a cell quoted where it must be, lines ending in CRLF. Text cells in both
// keep the bytes of file names (base/FileNames.h). JSON: an array of objects
// keyed by the header names, one object a line; the bytes of a name that are
// not UTF-8 are escaped as the lone surrogates \udc80 to \udcff, which
// Python's json and os.fsencode turn back into the same bytes.
class TTableWriter {
public:
    // header: whether TSV and CSV begin with the header row (JSON keys every
    // object by it whatever this says).
    TTableWriter(TTableFormat format, std::vector<TTableColumn> columns, bool header);

    // What comes before the first row: the header row, or JSON's "[".
    QByteArray Begin() const;
    // One row, a cell for each column.
    QByteArray Row(const QStringList& cells);
    // What ends the table: JSON's "]".
    QByteArray End() const;

private:
    TTableFormat Format_;
    std::vector<TTableColumn> Columns_;
    bool Header_;
    bool AnyRow_ = false;
};
