/*
 * Turns spectrum rows into a chromaticity. CrunchRows rounds the rows to whole nanometres and
 * produces the TSpecPoint rows that SpectrumChromaticity weights with the observer's records.
 * ChromaticityOfSums then checks the three sums and raises before any division can yield NaN or
 * infinity.
 */
#include "spectrum/SpectrumChromaticity.h"


#include "base/Decimal.h"
#include "base/Errors.h"
#include "base/FileAccess.h"
#include "cie/CIERoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>


std::vector<TSpecPoint> CrunchRows(std::span<const TRawPoint> rows)
{
    std::vector<TSpecPoint> out;
    // Each input row gives at most one output row.
    out.reserve(rows.size());
    for (const TRawPoint& r : rows) {
        // Half up, then toward zero: 550.5 gives 551, -3.7 gives -3. Out of
        // the 32-bit range (never within 360..830) it saturates.
        const double w = std::trunc(double(r.X) + 0.5);
        std::int32_t wl;
        // A NaN wavelength takes the lowest int32 value, the same as a hugely negative one.
        if (std::isnan(w) || w < double(std::numeric_limits<std::int32_t>::min()))
            wl = std::numeric_limits<std::int32_t>::min();
        else if (w > double(std::numeric_limits<std::int32_t>::max()))
            wl = std::numeric_limits<std::int32_t>::max();
        else
            wl = std::int32_t(w);
        // Only consecutive repeats are dropped, and the first intensity is kept: 550.2, 550.4,
        // 551.3 give 550 and 551. A later 550 after 551 is kept and summed again.
        if (out.empty() || out.back().Wavelength != wl)
            out.push_back(TSpecPoint{wl, r.Y});
    }
    return out;
}

std::pair<float, float> SpectrumChromaticity(const TObserver& observer, std::span<const TSpecPoint> rows)
{
    // In double: float sums of a million rows lose digits (2.6 K at 95 000 K)
    // and overflow for intensities near the float limit.
    double sx = 0.0, sy = 0.0, sz = 0.0;
    for (const TSpecPoint& p : rows) {
        // Rows with no record in the observer's table are skipped and add nothing to the sums.
        const TCmfRecord* c = observer.At(p.Wavelength);
        if (!c)
            continue;
        sx += double(p.Intensity) * c->XBar;
        sy += double(p.Intensity) * c->YBar;
        sz += double(p.Intensity) * c->ZBar;
    }
    return ChromaticityOfSums(observer, sx, sy, sz);
}

ENoLight::ENoLight(const QString& detail)
    : EMathError(detail)
{
}

std::pair<float, float> ChromaticityOfSums(const TObserver& observer, double sx, double sy, double sz)
{
    // NaN must be caught first, since the !isfinite(s) test below would otherwise report it as
    // overflow.
    if (std::isnan(sx) || std::isnan(sy) || std::isnan(sz))
        throw EInvalidOp();
    if (sx == 0.0 && sy == 0.0 && sz == 0.0)
        throw ENoLight(observer.IsZero() ? NoTableDetail() : NoLightDetail(observer));
    const double s = sx + sy + sz;
    // The sum can overflow even when each part is finite, for example three sums near 1e308.
    if (std::isinf(sx) || std::isinf(sy) || std::isinf(sz) || !std::isfinite(s))
        throw EMathError(QStringLiteral("Floating point overflow"));
    // Nonzero sums can cancel when intensities are negative, for example sx = 1, sy = -1, sz = 0.
    if (s == 0.0)
        throw ENoLight(QStringLiteral("X + Y + Z of the spectrum add up to zero from %1 to %2 nm: "
                                      "it gives no chromaticity")
                           .arg(observer.First())
                           .arg(observer.Last()));
    const float x = float(sx / s);
    const float y = float(sy / s);
    // The doubles are finite, but a tiny s can push the ratio past the float range: sx = 1, sy =
    // -1, sz = 1e-45 gives x near 1e45.
    if (!std::isfinite(x) || !std::isfinite(y))
        throw EMathError(QStringLiteral("Floating point overflow"));
    return {x, y};
}

QString NoLightDetail(const TObserver& observer)
{
    return QStringLiteral("the spectrum is zero from %1 to %2 nm: no light to compute a colour from")
        .arg(observer.First())
        .arg(observer.Last());
}

QString NoTableDetail()
{
    return QStringLiteral("no colour-matching table is loaded (%1): no colour to compute").arg(CmfFileName);
}

const TObserver& RequireSpectrumObserver(const TObserverPtr& observer)
{
    if (!observer || observer->IsZero())
        throw ENoLight(NoTableDetail());
    return *observer;
}
