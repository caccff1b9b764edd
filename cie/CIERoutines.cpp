#include "cie/CIERoutines.h"

#include "plot/Errors.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

std::array<TCmfRecord, CmfTableSize> CmfTable{};

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::uint32_t LittleEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
           | (std::uint32_t(p[3]) << 24);
}

float LittleEndianFloat(const unsigned char* p)
{
    const std::uint32_t bits = LittleEndian32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

void ClearCmf() { CmfTable.fill(TCmfRecord{}); }

void LoadCmf() { LoadCmfFrom(CmfFileName); }

void LoadCmfFrom(const QString& path)
{
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!f)
        RaiseIoError(errno);
    if (std::fseek(f.get(), 0, SEEK_END) != 0)
        RaiseIoError(errno);
    const long size = std::ftell(f.get());
    if (size < 0)
        RaiseIoError(errno);
    std::rewind(f.get());
    // Whole records only, and never more than the table holds.
    long records = size / long(sizeof(TCmfRecord));
    if (records > CmfTableSize)
        records = CmfTableSize;
    for (long i = 0; i < records; ++i) {
        unsigned char buf[16];
        errno = 0;
        if (std::fread(buf, 1, sizeof buf, f.get()) != sizeof buf)
            RaiseIoError(errno != 0 ? errno : EIO);
        TCmfRecord& r = CmfTable[std::size_t(i)];
        r.Wavelength = std::int32_t(LittleEndian32(buf));
        r.XBar = LittleEndianFloat(buf + 4);
        r.YBar = LittleEndianFloat(buf + 8);
        r.ZBar = LittleEndianFloat(buf + 12);
    }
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
    const float s = float(double(r.XBar) + double(r.YBar) + double(r.ZBar));
    x = float(CheckedDivide(r.XBar, s));
    y = float(CheckedDivide(r.YBar, s));
}
