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

float LittleEndianFloat(const char* p)
{
    return std::bit_cast<float>(qFromLittleEndian<std::uint32_t>(p));
}

// Published values are never negative; this much below zero is rounding.
constexpr float NegativeRounding = -1e-6f;

void CheckValues(const TCmfRecord& r, const QString& path)
{
    for (float v : {r.XBar, r.YBar, r.ZBar}) {
        if (!std::isfinite(v))
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is not a finite number").arg(r.Wavelength));
        if (v < NegativeRounding)
            throw ECmfValueError(path, QStringLiteral("the value at %1 nm is negative").arg(r.Wavelength));
    }
}

} // namespace

void ClearCmf()
{
    CmfTable.fill(TCmfRecord{});
}

ECmfValueError::ECmfValueError(const QString& path, const QString& detail)
    : ELumicorError(QFileInfo(path).fileName() + QStringLiteral(": ") + detail),
      Detail(detail)
{
}

QStringList CmfSearchFolders()
{
    QStringList folders = {QDir::currentPath()};
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        folders << program.path();
        // Found from the program, the installed copy follows it to any prefix,
        // a staging folder or a package's /usr.
        if (!QStringLiteral(LUMICOR_DATA_FROM_BIN).isEmpty())
            folders << QDir::cleanPath(program.absoluteFilePath(QStringLiteral(LUMICOR_DATA_FROM_BIN)));
    }
    folders.removeDuplicates();
    return folders;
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
    // Whole records only, and never more than the table holds; read to the
    // end rather than by the file's size, which a FIFO does not know.
    const QByteArray bytes = ReadUpTo(file, qint64(CmfTableSize * sizeof(TCmfRecord)), path);
    const qint64 records = std::min(qint64(bytes.size()) / qint64(sizeof(TCmfRecord)), qint64(CmfTableSize));
    // A file with a bad value leaves the table as it was.
    auto table = CmfTable;
    for (qint64 i = 0; i < records; ++i) {
        const char* buf = bytes.constData() + i * qint64(sizeof(TCmfRecord));
        TCmfRecord& r = table[std::size_t(i)];
        r.Wavelength = qFromLittleEndian<std::int32_t>(buf);
        r.XBar = LittleEndianFloat(buf + 4);
        r.YBar = LittleEndianFloat(buf + 8);
        r.ZBar = LittleEndianFloat(buf + 12);
        CheckValues(r, path);
    }
    CmfTable = table;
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
