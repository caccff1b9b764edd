/*
 * Maps each observer id to its key, display name and axis-caption suffix through a fixed entry
 * table, and parses keys back to ids. The three compiled-in observers are built together from
 * their published tables on the first request and shared afterwards. The 1931 2° id is never built
 * here: ObserverOf returns the caller's loaded table for it, and PublishedObserver throws for it.
 */
#include "cie/Observers.h"

#include "base/Errors.h"
#include "cie/CIERoutines.h"
#include "cie/PublishedTables.h"

#include <array>
#include <mutex>

namespace {

struct TObserverEntry {
    TObserverId Id;
    const char* Key;
    const char* Name;
};

constexpr TObserverEntry Entries[] = {
    {TObserverId::Cie1931_2, "1931-2", "CIE 1931 2°"},
    {TObserverId::Cie1964_10, "1964-10", "CIE 1964 10°"},
    {TObserverId::Cie2015_2, "2015-2", "CIE 2015 2°"},
    {TObserverId::Cie2015_10, "2015-10", "CIE 2015 10°"},
};

// Kept apart from Entries to give the listing order; the returned span views this static array, so
// it stays valid for the whole program.
constexpr std::array<TObserverId, 4> Ids = {TObserverId::Cie1931_2, TObserverId::Cie1964_10, TObserverId::Cie2015_2,
                                            TObserverId::Cie2015_10};

const TObserverEntry& Entry(TObserverId id)
{
    for (const TObserverEntry& e : Entries)
        if (e.Id == id)
            return e;
    // An id value outside the listed enumerators falls back to the first entry.
    return Entries[0];
}

TObserverPtr FromTable(TObserverId id, const TDataTable& table)
{
    std::vector<TCmfValues> values;
    values.reserve(std::size_t(table.Rows));
    for (int row = 0; row < table.Rows; ++row)
        values.push_back({table.At(row, 0), table.At(row, 1), table.At(row, 2)});
    // The table's FirstNm and StepNm become the observer's grid; the constructor throws for a
    // table with no rows or a step below 1.
    return std::make_shared<const TObserver>(ObserverName(id), table.FirstNm, table.StepNm, values);
}

} // namespace

std::span<const TObserverId> ObserverIds()
{
    return Ids;
}

QString ObserverKey(TObserverId id)
{
    return QLatin1String(Entry(id).Key);
}

std::optional<TObserverId> ObserverFromKey(QStringView key)
{
    // Only an exact, case-sensitive match of the whole key is accepted, so "1964-10 " with a
    // trailing space gives none.
    for (const TObserverEntry& e : Entries)
        if (key == QLatin1String(e.Key))
            return e.Id;
    return std::nullopt;
}

QString ObserverName(TObserverId id)
{
    return id == TObserverId::Cie1931_2 ? Cie1931Name : QString::fromUtf8(Entry(id).Name);
}

bool IsTenDegree(TObserverId id)
{
    return id == TObserverId::Cie1964_10 || id == TObserverId::Cie2015_10;
}

QString ObserverCaptionSuffix(TObserverId id)
{
    switch (id) {
    case TObserverId::Cie1931_2: break;
    case TObserverId::Cie1964_10: return QStringLiteral("₁₀");
    case TObserverId::Cie2015_2: return QStringLiteral(" (2015)");
    case TObserverId::Cie2015_10: return QStringLiteral("₁₀ (2015)");
    }
    return {};
}

TObserverPtr PublishedObserver(TObserverId id)
{
    // Built at first use: a scene or a sum of the 1931 observer needs none of them.
    static std::once_flag once;
    static TObserverPtr built[3];
    // All three observers are built in one pass; concurrent first callers wait until it finishes,
    // and later calls skip it.
    std::call_once(once, [] {
        built[0] = FromTable(TObserverId::Cie1964_10, PublishedTables::Cie1964Observer10());
        built[1] = FromTable(TObserverId::Cie2015_2, PublishedTables::Cie2015Observer2());
        built[2] = FromTable(TObserverId::Cie2015_10, PublishedTables::Cie2015Observer10());
    });
    switch (id) {
    case TObserverId::Cie1931_2: break;
    case TObserverId::Cie1964_10: return built[0];
    case TObserverId::Cie2015_2: return built[1];
    case TObserverId::Cie2015_10: return built[2];
    }
    // Reached for Cie1931_2 and for any value outside the four enumerators.
    throw ELumicorError(QStringLiteral("The CIE 1931 2° observer is the loaded table (%1), not a compiled-in one")
                            .arg(CmfFileName));
}

TObserverPtr ObserverOf(TObserverId id, const TObserverPtr& cie1931)
{
    return id == TObserverId::Cie1931_2 ? cie1931 : PublishedObserver(id);
}
