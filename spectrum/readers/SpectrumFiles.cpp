/*
 * Sends the bytes of a spectrum file to a reader chosen by content. XML goes to the TM-2714
 * reader. Text is tested for CGATS, a spectrometer marker or key-value rows before the plain line
 * reader and the table reader are tried. Text that the plain reader reads whole, with rows in
 * range, keeps exactly those rows; the table reader adds further columns and names only when its
 * first spectrum agrees row for row. Input beyond MaxSpectrumFileBytes is streamed through the
 * plain reader alone. Both ReadSpectra overloads end in FinishSpectrumSet, and FILE#NAME
 * references pick one spectrum of a set for its chromaticity.
 */
#include "spectrum/readers/SpectrumFiles.h"

#include "base/Errors.h"
#include "base/FileAccess.h"
#include "spectrum/SpectrumPointText.h"
#include "spectrum/readers/CgatsReader.h"
#include "spectrum/readers/InstrumentReaders.h"
#include "spectrum/readers/TableReader.h"
#include "spectrum/readers/TextLines.h"
#include "spectrum/readers/Tm2714Reader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

TSpectrumShape RecogniseText(const TTextLines& text)
{
    // CGATS is tested on the whole text first, so a CGATS file with a marker-like line stays
    // CGATS. The line scan returns at the first marker or key-value row, and the cheap prefix
    // tests spare most lines the regular expression.
    if (LooksLikeCgats(text))
        return TSpectrumShape::Cgats;
    TTextLines::TCursor cursor;
    QStringView line;
    while (text.Next(cursor, line)) {
        const QStringView t = line.trimmed();
        if (t.startsWith(u">>>>>") && IsSpectralDataMarker(t))
            return TSpectrumShape::Marked;
        const QStringView word = t.startsWith(u'"') ? t.sliced(1) : t;
        if (word.startsWith(u"spectral", Qt::CaseInsensitive) && IsKeyValueSpectralRow(t))
            return TSpectrumShape::KeyValue;
    }
    return TSpectrumShape::Table;
}

bool SameRows(std::span<const TRawPoint> a, std::span<const TRawPoint> b)
{
    // The lengths must match too, and floats compare exactly, so the table reader's result is used
    // only if it keeps the plain reader's rows unchanged.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TRawPoint& p, const TRawPoint& q) { return p.X == q.X && p.Y == q.Y; });
}

// Text that the plain reader took: its rows stay as they are; the table
// reader adds the spectra of further columns and the names of the header.
TSpectrumSet PlainSet(TSpectrumText&& plain, const TTextLines& text, const QString& fileName)
{
    try {
        // The table reader reads the whole text again from its start.
        TSpectrumSet table = ReadSpectrumTable(text, {}, fileName);
        // A header of bare wavelengths reads to the plain reader as a row.
        if (table.Shape == TSpectrumShape::Wide)
            return table;
        // Only the first spectrum is compared. When it matches, the table's further columns become
        // further spectra, named by its header.
        if (!table.Spectra.empty() && SameRows(table.Spectra[0].Rows, plain.Rows)) {
            table.Shape = TSpectrumShape::Plain;
            return table;
        }
    } catch (const ETableCellError&) {
        throw; // the further columns are faulty, not absent
    } catch (const ESpectrumFileError&) {
        // the plain reader's one spectrum, as ever
    }
    // The fallback is the plain rows as one unnamed spectrum.
    TSpectrumSet set;
    set.FileName = fileName;
    set.Spectra.push_back(TSpectrum{QString(), std::move(plain.Rows)});
    return set;
}

TSpectrumSet ReadText(std::string_view bytes, const QString& fileName)
{
    const TTextLines text(bytes);
    switch (RecogniseText(text)) {
    case TSpectrumShape::Cgats: return ReadCgats(text, fileName);
    case TSpectrumShape::Marked: return ReadMarkedSpectrum(text, fileName);
    case TSpectrumShape::KeyValue: return ReadKeyValueSpectrum(text, fileName);
    default: break;
    }
    // The plain reader works on the raw bytes, not on the split lines.
    TSpectrumText plain = ReadSpectrumText(bytes, fileName);
    // A stopped read, or rows outside the range, send the text on. A NUL byte then refuses it at
    // the NUL's line; otherwise the table reader reads it or raises its own refusal.
    if (!plain.Stopped && RowsInRange(plain.Rows))
        return PlainSet(std::move(plain), text, fileName);
    if (const int nul = text.NulLine())
        RefuseSpectrumFile(fileName, nul, QStringLiteral("not a text file"));
    return ReadSpectrumTable(text, {}, fileName);
}

TSpectrumSet PlainOnly(TSpectrumText&& plain, const QString& fileName)
{
    // Only the plain reader's result exists here, so its stop is refused together with the size
    // limit in MiB; the shift by 20 turns 64 MiB into 64.
    if (plain.TooManyRows)
        RefuseSpectrumFile(fileName, plain.Line, RowLimitDetail());
    if (plain.Stopped)
        RefuseSpectrumFile(fileName, plain.Line,
                           plain.Message
                               + QStringLiteral("; a file larger than %1 MiB is read only as comma or blank "
                                                "separated rows")
                                     .arg(MaxSpectrumFileBytes >> 20));
    TSpectrumSet set;
    set.FileName = fileName;
    set.Spectra.push_back(TSpectrum{QString(), std::move(plain.Rows)});
    return set;
}

QString NameList(const TSpectrumSet& set)
{
    constexpr std::size_t shown = 5;
    QStringList names;
    for (std::size_t i = 0; i < set.Spectra.size() && i < shown; ++i)
        names << set.Spectra[i].Name;
    // Example: seven spectra show the first five names followed by ", …".
    QString list = names.join(QStringLiteral(", "));
    if (set.Spectra.size() > shown)
        list += QStringLiteral(", …");
    return list;
}

} // namespace

TSpectrumSet ReadSpectra(std::string_view bytes, const QString& fileName)
{
    // FinishSpectrumSet runs on the result of every reader, so each shape leaves here finished the
    // same way.
    TSpectrumSet set = LooksLikeXml(bytes) ? ReadTm2714(bytes, fileName) : ReadText(bytes, fileName);
    FinishSpectrumSet(set);
    return set;
}

TSpectrumSet ReadSpectra(QIODevice& in, const QString& fileName)
{
    QByteArray bytes;
    constexpr qint64 piece = 1 << 20;
    // Reading goes on while no more than the limit is held, so up to one 1 MiB piece more can be
    // read. A pipe of 64 MiB of newlines plus "550,1\n" stops six bytes over the limit. A device
    // of exactly the limit reads on to n == 0 and is not over it.
    while (bytes.size() <= MaxSpectrumFileBytes) {
        const qsizetype old = bytes.size();
        // The array grows by a piece before each read and shrinks to the bytes actually read.
        bytes.resize(old + piece);
        const qint64 n = in.read(bytes.data() + old, piece);
        if (n < 0)
            RaiseIoError(EIO);
        bytes.resize(old + qsizetype(n));
        if (n == 0)
            break;
    }
    if (bytes.size() > MaxSpectrumFileBytes) {
        // A pipe cannot be read again: what was read goes first.
        const bool again = !in.isSequential() && in.seek(0);
        if (again)
            bytes.clear();
        TSpectrumSet set = PlainOnly(
            ReadSpectrumText(in, fileName, std::string_view(bytes.constData(), std::size_t(bytes.size()))), fileName);
        FinishSpectrumSet(set);
        return set;
    }
    return ReadSpectra(std::string_view(bytes.constData(), std::size_t(bytes.size())), fileName);
}

TSpectrumSet ReadSpectrumSet(const QString& fileName)
{
    QFile file;
    QString detail;
    // OpenFileForReading returns 0 or an errno value. ENOTDIR, where part of the path is not a
    // folder, counts as not existing.
    switch (const int err = OpenFileForReading(file, fileName)) {
    case 0: return ReadSpectra(file, fileName);
    case ENOENT:
    case ENOTDIR: detail = QStringLiteral("does not exist"); break;
    case EISDIR: detail = QStringLiteral("is a folder"); break;
    case ENODEV: detail = QStringLiteral("is a device or socket, not a file"); break;
    default: detail = QStringLiteral("cannot be opened: %1").arg(SystemErrorText(err)); break;
    }
    throw ESpectrumFileError(QStringLiteral("File %1 %2").arg(fileName, detail), fileName, 0, detail);
}

QString SpectrumReference(const TSpectrumSet& set, std::size_t index)
{
    // index is read only when there are several spectra.
    return set.Spectra.size() == 1 ? set.FileName : set.FileName + u'#' + set.Spectra[index].Name;
}

QString SpectrumPointLabel(const TSpectrumSet& set, std::size_t index)
{
    return set.Spectra.size() == 1 ? SpectrumLabel(set.FileName) : set.Spectra[index].Name;
}

std::pair<float, float> SpectrumXY(const TObserverPtr& observer, const TSpectrumSet& set, std::size_t index)
{
    const std::vector<TRawPoint>& rows = set.Spectra[index].Rows;
    try {
        const TObserver& o = RequireSpectrumObserver(observer);
        if (!RowsInRange(o, rows))
            RefuseSpectrumFile(SpectrumReference(set, index), set.LastLine, NoRowsInRangeDetail(o));
        return RowsChromaticity(o, rows);
    } catch (const ENoLight& e) {
        RefuseSpectrumFile(SpectrumReference(set, index), 0, e.Message);
    }
}

TSpectrumChoice ReadSpectrumChoice(const QString& reference)
{
    QString file = reference, name;
    bool named = false;
    // A reference that is an existing file is taken whole, so odd#1.csv reads as it stands.
    // Otherwise each '#' from the left is tried, and the first prefix that exists is the file: for
    // leds.csv#LED #2 that is leds.csv, with the name "LED #2". When no prefix exists, the whole
    // reference goes to ReadSpectrumSet and is refused as not existing.
    if (!FileExists(reference)) {
        for (qsizetype hash = reference.indexOf(u'#'); hash >= 0; hash = reference.indexOf(u'#', hash + 1)) {
            if (FileExists(reference.left(hash))) {
                file = reference.left(hash);
                name = reference.mid(hash + 1);
                named = true;
                break;
            }
        }
    }
    TSpectrumChoice choice{ReadSpectrumSet(file), 0};
    const std::vector<TSpectrum>& spectra = choice.Set.Spectra;
    // A named reference takes the first spectrum of exactly that name. An unnamed one is accepted
    // only for a file of one spectrum; otherwise it is refused with up to five of the names.
    if (named) {
        const auto it
            = std::find_if(spectra.begin(), spectra.end(), [&](const TSpectrum& s) { return s.Name == name; });
        if (it == spectra.end())
            RefuseSpectrumFile(
                file, 0, QStringLiteral("no spectrum named \"%1\"; the file holds %2").arg(name, NameList(choice.Set)));
        choice.Index = std::size_t(it - spectra.begin());
    } else if (spectra.size() > 1) {
        RefuseSpectrumFile(file, 0,
                           QStringLiteral("holds %1 spectra (%2): name one as %3#NAME")
                               .arg(spectra.size())
                               .arg(NameList(choice.Set), QFileInfo(file).fileName()));
    }
    return choice;
}

std::pair<float, float> SpectrumFileXY(const TObserverPtr& observer, const QString& reference)
{
    const TSpectrumChoice choice = ReadSpectrumChoice(reference);
    return SpectrumXY(observer, choice.Set, choice.Index);
}
