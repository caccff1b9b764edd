// Arbitrary bytes as TM-27 XML, straight to its reader: refused with a line
// or read into finite rows, never a crash or a hang.

#include "base/Errors.h"
#include "spectrum/readers/Tm2714Reader.h"
#include "spectrum/SpectrumChromaticity.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const TSpectrumSet set = ReadTm2714(text, QStringLiteral("fuzz.spdx"));
        Check(set.Shape == TSpectrumShape::Tm2714);
        for (const TSpectrum& s : set.Spectra)
            for (const TRawPoint& r : s.Rows)
                Check(std::isfinite(r.X) && std::isfinite(r.Y));
    } catch (const ESpectrumFileError& e) {
        Check(!e.Detail.isEmpty() && e.Line >= 0);
    }
    return 0;
}
