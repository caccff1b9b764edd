#pragma once
// The standard observers a plot can be drawn with, by the ids that documents
// and the command line use. The CIE 1931 2° observer is the loaded table
// (cmf1931.dat or --cmf); the others are the published tables compiled in.

#include "cie/Observer.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

enum class TObserverId : std::uint8_t { Cie1931_2, Cie1964_10, Cie2015_2, Cie2015_10 };

// Every id, in the order the menu lists them.
std::span<const TObserverId> ObserverIds();
// "1931-2", "1964-10", "2015-2", "2015-10".
QString ObserverKey(TObserverId id);
std::optional<TObserverId> ObserverFromKey(QStringView key);
// "CIE 1931 2°", "CIE 1964 10°", "CIE 2015 2°", "CIE 2015 10°".
QString ObserverName(TObserverId id);
// True for the 10° observers, whose chromaticities are written x₁₀, y₁₀.
bool IsTenDegree(TObserverId id);
// What an axis caption gains under the observer: "₁₀" for the 10° ones,
// " (2015)" for the CIE 2015 2°, nothing for the 1931 2°.
QString ObserverCaptionSuffix(TObserverId id);

// The compiled-in observer of an id other than 1931 2°, built once:
// CIE 1964 10° (ISO/CIE 11664-1, 360-830 nm), CIE 2015 2° and 10° (CIE
// 170-2:2015, 390-830 nm), all at 1 nm.
TObserverPtr PublishedObserver(TObserverId id);
// The observer of an id: the loaded 1931 table for 1931 2°, else the
// published one.
TObserverPtr ObserverOf(TObserverId id, const TObserverPtr& cie1931);
