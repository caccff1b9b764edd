/*
 * Builds an observer from colour-matching values at equal steps, stamping record i with the
 * wavelength first + step·i. Lookups then work on that grid: an exact record only on a grid
 * wavelength, straight-line interpolation clamped to the end records, and the locus chromaticity
 * of one record. Free helpers compare shared observers by value and refuse a missing or all-zero
 * observer with one fixed message.
 */
#include "cie/Observer.h"

#include "base/Errors.h"
#include "cie/CIERoutines.h"

#include <algorithm>
#include <cmath>

TObserver::TObserver(QString name, int first, int step, const std::vector<TCmfValues>& values, QString path)
    : Name_(std::move(name)),
      First_(first),
      Step_(step),
      Path_(std::move(path))
{
    if (values.empty())
        throw ELumicorError(QStringLiteral("The observer %1 has no colour-matching values").arg(Name_));
    // Refusing a step below 1 keeps the modulo in At and the division in Interpolated away from
    // zero.
    if (step < 1)
        throw ELumicorError(
            QStringLiteral("The observer %1 has a step of %2 nm; it must be 1 nm or more").arg(Name_).arg(step));
    Records_.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        Records_.push_back({first + step * int(i), values[i].XBar, values[i].YBar, values[i].ZBar});
}

const TCmfRecord* TObserver::At(int nm) const
{
    // Example with First 390 and Step 5: 392 leaves remainder 2 and gets no record, while 395 maps
    // to index 1.
    if (nm < First_ || nm > Last() || (nm - First_) % Step_ != 0)
        return nullptr;
    return &Records_[std::size_t((nm - First_) / Step_)];
}

TCmfValues TObserver::Interpolated(double nm) const
{
    const double at = std::clamp((nm - First_) / Step_, 0.0, double(Records_.size() - 1));
    // lo is capped at size - 2 so that lo + 1 exists. At the last wavelength, lo is size - 2 and t
    // = 1, which returns the last record's values exactly. With a single record, lo and the next
    // index are both 0 and t is 0.
    const std::size_t lo = std::min(std::size_t(std::floor(at)), Records_.size() > 1 ? Records_.size() - 2 : 0);
    const TCmfRecord& a = Records_[lo];
    const TCmfRecord& b = Records_[std::min(lo + 1, Records_.size() - 1)];
    // Example with First 390 and Step 5: 552 nm gives at = 32.4 and lo = 32 (550 nm), so t = 0.4
    // and the result is 0.6 of 550 plus 0.4 of 555.
    const double t = at - double(lo);
    return {a.XBar + (b.XBar - a.XBar) * t, a.YBar + (b.YBar - a.YBar) * t, a.ZBar + (b.ZBar - a.ZBar) * t};
}

void TObserver::LocusXY(int nm, float& x, float& y) const
{
    const TCmfRecord* r = At(nm);
    if (!r)
        throw EMathError(QStringLiteral("The observer %1 has no value at %2 nm (it has %3 to %4 nm in steps of %5 nm)")
                             .arg(Name_)
                             .arg(nm)
                             .arg(First_)
                             .arg(Last())
                             .arg(Step_));
    LocusXYOf(*r, x, y);
}

bool TObserver::IsZero() const
{
    return std::all_of(Records_.begin(), Records_.end(),
                       [](const TCmfRecord& r) { return r.XBar == 0.0 && r.YBar == 0.0 && r.ZBar == 0.0; });
}

void LocusXYOf(const TCmfRecord& r, float& x, float& y)
{
    // The sum rounded to 32 bits first, as the 32-bit table always was: the
    // locus's pixels stay where they were.
    const float s = float(r.XBar + r.YBar + r.ZBar);
    x = float(CheckedDivide(r.XBar, s));
    y = float(CheckedDivide(r.YBar, s));
}

bool SameObserver(const TObserverPtr& a, const TObserverPtr& b)
{
    // Pointer equality covers two nulls and a shared object; otherwise both pointers must be set
    // and their values equal.
    return a == b || (a && b && *a == *b);
}

QString NoObserverMessage()
{
    return QStringLiteral("No colour-matching table is loaded (%1): the diagram cannot be drawn").arg(CmfFileName);
}

const TObserver& RequireObserver(const TObserverPtr& observer)
{
    // An all-zero table is refused here as well, since every locus point would be 0 / 0.
    if (!observer || observer->IsZero())
        throw ELumicorError(NoObserverMessage());
    return *observer;
}
