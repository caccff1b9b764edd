#include "cie/CIERoutines.h"

#include "plot/Errors.h"
#include "plot/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>

#ifndef LUMICOR_DATA_FROM_BIN
#define LUMICOR_DATA_FROM_BIN ""
#endif

std::array<TCmfRecord, CmfTableSize> CmfTable{};

namespace {
QString LoadedPath;
} // namespace

namespace {

float LittleEndianFloat(const char* p)
{
    return std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(p));
}

// Published values are never negative; this much below zero is rounding.
constexpr float NegativeRounding = -1e-6f;
// Above the largest published value (z-bar of the 10-degree observers, about
// 2.15), with room for rounding; 1e30 would make every spectrum one colour.
constexpr float LargestValue = 2.5f;

constexpr qint64 RecordSize = qint64(sizeof(TCmfRecord));
constexpr qint64 TableBytes = RecordSize * CmfTableSize;

QString Number(float v)
{
    return QString::number(double(v), 'g', 7);
}

void CheckValues(const TCmfRecord& r, const QString& path)
{
    for (float v : {r.XBar, r.YBar, r.ZBar}) {
        if (!std::isfinite(v))
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is not a finite number").arg(r.Wavelength));
        if (v < NegativeRounding)
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is negative").arg(r.Wavelength));
        if (v > LargestValue)
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is %2, above %3")
                                           .arg(r.Wavelength)
                                           .arg(Number(v), Number(LargestValue)));
    }
}

QString TableShape()
{
    return QStringLiteral("%1 records of %2 bytes, one for each nanometre from %3 to %4 nm")
        .arg(CmfTableSize)
        .arg(RecordSize)
        .arg(CmfFirstWavelength)
        .arg(CmfFirstWavelength + CmfTableSize - 1);
}

} // namespace

void ClearCmf()
{
    CmfTable.fill(TCmfRecord{});
    LoadedPath.clear();
}

QString LoadedCmfPath()
{
    return LoadedPath;
}

ECmfValueError::ECmfValueError(const QString& path, const QString& detail)
    : EFileError(QFileInfo(path).fileName() + QStringLiteral(": ") + detail, path, 0, detail)
{
}

namespace {

// The program's folder and the installed data folder, where the table that
// belongs to the program lies.
QStringList ProgramFolders()
{
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        folders << program.path();
        // Found from the program, the installed copy follows it to any prefix,
        // a staging folder or a package's /usr.
        if (!QStringLiteral(LUMICOR_DATA_FROM_BIN).isEmpty())
            folders << QDir::cleanPath(program.absoluteFilePath(QStringLiteral(LUMICOR_DATA_FROM_BIN)));
    }
    return folders;
}

} // namespace

QStringList CmfSearchFolders()
{
    QStringList folders = QStringList{QDir::currentPath()} + ProgramFolders();
    folders.removeDuplicates();
    return folders;
}

bool IsWorkingFolderTable(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Canonical, so that a link or "." names the same folder.
    const auto canonical = [](const QString& folder) {
        const QString c = QFileInfo(folder).canonicalFilePath();
        return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
    };
    const QString folder = canonical(QFileInfo(path).absolutePath());
    if (folder != canonical(QDir::currentPath()))
        return false;
    for (const QString& own : ProgramFolders())
        if (folder == canonical(own))
            return false;
    return true;
}

QString FindCmfFile()
{
    for (const QString& folder : CmfSearchFolders()) {
        const QString path = QDir(folder).filePath(CmfFileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void LoadCmf()
{
    const QString path = FindCmfFile();
    if (path.isEmpty())
        throw EInOutError(QStringLiteral("File not found: %1 (looked in %2)")
                              .arg(CmfFileName, CmfSearchFolders().join(QStringLiteral(", "))),
                          ENOENT);
    LoadCmfFrom(path);
}

void LoadCmfFrom(const QString& path)
{
    QFile file;
    if (const int err = OpenFileForReading(file, path))
        RaiseIoError(err);
    // Read to the end (a FIFO has no size), one byte more than a whole table
    // at most, so that a longer file shows.
    const QByteArray bytes = ReadUpTo(file, TableBytes, path);
    // Every record at its own wavelength: a short, long or reordered table
    // would weight spectra with the wrong functions and still look plausible.
    if (bytes.size() != TableBytes) {
        const QString size = bytes.size() > TableBytes
            ? QStringLiteral("more than %1 bytes").arg(TableBytes)
            : QStringLiteral("%1 bytes").arg(bytes.size());
        throw ECmfValueError(path, QStringLiteral("the table has %1; it must have %2 (%3 bytes)")
                                       .arg(size, TableShape())
                                       .arg(TableBytes));
    }
    // A file with a bad record leaves the table as it was.
    auto table = CmfTable;
    for (int i = 0; i < CmfTableSize; ++i) {
        const char* buf = bytes.constData() + qsizetype(i) * RecordSize;
        TCmfRecord& r = table[std::size_t(i)];
        r.Wavelength = qFromLittleEndian<std::int32_t>(buf);
        r.XBar = LittleEndianFloat(buf + 4);
        r.YBar = LittleEndianFloat(buf + 8);
        r.ZBar = LittleEndianFloat(buf + 12);
        if (r.Wavelength != CmfFirstWavelength + i)
            throw ECmfValueError(path, QStringLiteral("record %1 is for %2 nm where %3 nm belongs; the table must have %4")
                                           .arg(i + 1)
                                           .arg(r.Wavelength)
                                           .arg(CmfFirstWavelength + i)
                                           .arg(TableShape()));
        CheckValues(r, path);
    }
    CmfTable = table;
    LoadedPath = path;
}

void RequireCmfTable()
{
    const bool empty = std::all_of(CmfTable.begin(), CmfTable.end(), [](const TCmfRecord& r) {
        return r.XBar == 0.0f && r.YBar == 0.0f && r.ZBar == 0.0f;
    });
    if (empty)
        throw ELumicorError(
            QStringLiteral("No colour-matching table is loaded (%1): the diagram cannot be drawn").arg(CmfFileName));
}

void GetCmf(int wavelength, TCmfRecord& rec)
{
    for (const TCmfRecord& r : CmfTable) {
        if (r.Wavelength == wavelength) {
            rec = r;
            return;
        }
    }
}

void GetLocusXY(int wavelength, float& x, float& y)
{
    TCmfRecord r;
    GetCmf(wavelength, r);
    LocusXYOf(r, x, y);
}

void LocusXYOf(const TCmfRecord& r, float& x, float& y)
{
    const float s = float(double(r.XBar) + double(r.YBar) + double(r.ZBar));
    x = float(CheckedDivide(r.XBar, s));
    y = float(CheckedDivide(r.YBar, s));
}
