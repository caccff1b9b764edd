#include "cie/CIERoutines.h"
#include "cie/DataFolder.h"

#include "base/Errors.h"
#include "base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#ifndef LUMICOR_DATA_FROM_BIN
#define LUMICOR_DATA_FROM_BIN ""
#endif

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

constexpr qint64 RecordSize = 16; // int32 wavelength, three floats
constexpr qint64 TableBytes = RecordSize * CmfTableSize;

QString Number(float v)
{
    return QString::number(double(v), 'g', 7);
}

void CheckValues(int wavelength, std::initializer_list<float> values, const QString& path)
{
    for (float v : values) {
        if (!std::isfinite(v))
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is not a finite number").arg(wavelength));
        if (v < NegativeRounding)
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is negative").arg(wavelength));
        if (v > LargestValue)
            throw ECmfValueError(path,
                                 QStringLiteral("the value at %1 nm is %2, above %3")
                                     .arg(wavelength)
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

ECmfValueError::ECmfValueError(const QString& path, const QString& detail)
    : EFileError(QFileInfo(path).fileName() + QStringLiteral(": ") + detail, path, 0, detail)
{
}

namespace {

QString& DataFromProgram()
{
    static QString relative = QStringLiteral(LUMICOR_DATA_FROM_BIN);
    return relative;
}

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
        if (!DataFromProgram().isEmpty())
            folders << QDir::cleanPath(program.absoluteFilePath(DataFromProgram()));
    }
    return folders;
}

} // namespace

void SetDataFolderFromProgram(const QString& relative)
{
    DataFromProgram() = relative;
}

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

TObserverPtr LoadCmf()
{
    const QString path = FindCmfFile();
    if (path.isEmpty())
        throw EInOutError(QStringLiteral("File not found: %1 (looked in %2)")
                              .arg(CmfFileName, CmfSearchFolders().join(QStringLiteral(", "))),
                          ENOENT);
    return LoadCmfFrom(path);
}

TObserverPtr LoadCmfFrom(const QString& path)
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
    std::vector<TCmfValues> values(CmfTableSize);
    for (int i = 0; i < CmfTableSize; ++i) {
        const char* buf = bytes.constData() + qsizetype(i) * RecordSize;
        const std::int32_t wavelength = qFromLittleEndian<std::int32_t>(buf);
        const float x = LittleEndianFloat(buf + 4), y = LittleEndianFloat(buf + 8), z = LittleEndianFloat(buf + 12);
        if (wavelength != CmfFirstWavelength + i)
            throw ECmfValueError(path,
                                 QStringLiteral("record %1 is for %2 nm where %3 nm belongs; the table must have %4")
                                     .arg(i + 1)
                                     .arg(wavelength)
                                     .arg(CmfFirstWavelength + i)
                                     .arg(TableShape()));
        CheckValues(wavelength, {x, y, z}, path);
        // Widened exactly: the values, the locus and every sum are those of the 32-bit table.
        values[std::size_t(i)] = {double(x), double(y), double(z)};
    }
    return std::make_shared<const TObserver>(Cie1931Name, CmfFirstWavelength, 1, values, path);
}
