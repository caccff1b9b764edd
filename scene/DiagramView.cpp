/*
 * Keeps a table of the two diagram views with their keys, axis ranges and default captions, and
 * looks a view up by plane kind or by key. SetDiagramFrame writes a view's ranges into the scene's
 * frame. SelectDiagram also swaps default captions, then reapplies the options.
 */
#include "scene/DiagramView.h"

#include "scene/Scene.h"

namespace {

struct TViewAxes {
    TPlaneKind Kind;
    const char* Key;
    double XMax, XStep, YMax, YStep;
    const char16_t* XCaption;
    const char16_t* YCaption;
};

// The u'v' diagram's locus lies within 0 <= u' <= 0.63, 0 <= v' <= 0.59.
constexpr TViewAxes Views[] = {
    {TPlaneKind::Cie1931xy, "xy", 0.8, 0.2, 0.9, 0.3, u"CIE X", u"CIE Y"},
    {TPlaneKind::Cie1976uv, "uv", 0.7, 0.1, 0.6, 0.1, u"CIE u\u2032", u"CIE v\u2032"},
};

const TViewAxes& ViewOf(TPlaneKind kind)
{
    for (const TViewAxes& v : Views)
        if (v.Kind == kind)
            return v;
    // A kind not in the table falls back to the xy view.
    return Views[0];
}

} // namespace

QString DiagramKey(TPlaneKind kind)
{
    return QLatin1String(ViewOf(kind).Key);
}

std::optional<TPlaneKind> DiagramOfKey(const QString& key)
{
    // Keys match exactly, so "XY" or " xy" gives nullopt.
    for (const TViewAxes& v : Views)
        if (key == QLatin1String(v.Key))
            return v.Kind;
    return std::nullopt;
}

void SetDiagramFrame(TScene& scene, TPlaneKind kind)
{
    const TViewAxes& v = ViewOf(kind);
    scene.Plane.Kind = kind;
    TPlotFrame& f = scene.Frame;
    f.XAxis.Min = 0.0;
    f.XAxis.Max = v.XMax;
    f.XAxis.Step = v.XStep;
    f.YAxis.Min = 0.0;
    f.YAxis.Max = v.YMax;
    f.YAxis.Step = v.YStep;
}

void SelectDiagram(TScene& scene, TPlaneKind kind)
{
    const TViewAxes& to = ViewOf(kind);
    // Every view is checked, so a caption equal to the target's own default stays as it is, and
    // one typed by hand matches none.
    for (const TViewAxes& from : Views) {
        if (scene.Options.XCaption == QString::fromUtf16(from.XCaption))
            scene.Options.XCaption = QString::fromUtf16(to.XCaption);
        if (scene.Options.YCaption == QString::fromUtf16(from.YCaption))
            scene.Options.YCaption = QString::fromUtf16(to.YCaption);
    }
    // The options are applied last, once the captions and the frame are both in place.
    SetDiagramFrame(scene, kind);
    SetPlotOptions(scene);
}
