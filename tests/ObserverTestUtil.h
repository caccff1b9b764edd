#pragma once
// The CIE 1931 observer of the source tree, loaded once for a test program,
// and observers made by hand.

#include "cie/CIERoutines.h"
#include "cie/Observer.h"

#include <QString>

#include <memory>
#include <vector>

inline const QString Cie1931Path = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

inline const TObserverPtr& Cie1931()
{
    static const TObserverPtr observer = LoadCmfFrom(Cie1931Path);
    return observer;
}

// The 1931 observer's values, to change one and make another observer.
inline std::vector<TCmfValues> Cie1931Values()
{
    std::vector<TCmfValues> values;
    for (const TCmfRecord& r : Cie1931()->Records())
        values.push_back({r.XBar, r.YBar, r.ZBar});
    return values;
}

inline TObserverPtr MakeObserver(const std::vector<TCmfValues>& values, int first = 360, int step = 1)
{
    return std::make_shared<const TObserver>(QStringLiteral("made by hand"), first, step, values);
}

// The 1931 observer's records from first to last at the given step, under
// another name: a table of another range or grid with known values.
inline TObserverPtr Cie1931Part(int first, int last, int step)
{
    std::vector<TCmfValues> values;
    for (int nm = first; nm <= last; nm += step) {
        const TCmfRecord* r = Cie1931()->At(nm);
        values.push_back({r->XBar, r->YBar, r->ZBar});
    }
    return std::make_shared<const TObserver>(QStringLiteral("1931 from %1 nm by %2 nm").arg(first).arg(step), first,
                                             step, values);
}
