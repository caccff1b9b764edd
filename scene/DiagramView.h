#pragma once
// Which diagram the scene shows: the CIE 1931 (x, y) or the CIE 1976 UCS
// (u', v') view, with the axes that fit it. Documents and the tool name the
// views by key.

#include "cie/ChromaticityPlane.h"

#include <QString>

#include <optional>

struct TScene;

// "xy" and "uv".
QString DiagramKey(TPlaneKind kind);
std::optional<TPlaneKind> DiagramOfKey(const QString& key);

// Puts the plane in force with its axes: x 0 to 0.8 by 0.2, y 0 to 0.9 by
// 0.3 (the start state's); u' 0 to 0.7, v' 0 to 0.6, both by 0.1. The
// captions are left as they are.
void SetDiagramFrame(TScene& scene, TPlaneKind kind);
// The same, and a caption that is the other view's default ("CIE X" and
// "CIE Y", "CIE u′" and "CIE v′") becomes this view's; one the user wrote
// stays.
void SelectDiagram(TScene& scene, TPlaneKind kind);
