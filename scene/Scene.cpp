/*
 * Builds and changes a scene value: its start state, the standard and custom gamut in force, the
 * observer, and the drawing state taken from the options. SetPlotOptions is the only step here
 * that turns options into line styles, background, font and captions. It must run again after the
 * options or the observer change, and SelectObserver and DefaultScene call it for that.
 * SceneAtSize, SceneViewport and ChromaticityPixel place the scene on pixels.
 */
#include "scene/Scene.h"

void SetStartState(TScene& scene)
{
    SelectStandard(scene, TStandardId::NTSC);

    TPlotFrame& f = scene.Frame;
    f.XAxis.Logarithmic = false;
    f.XAxis.Caption = QStringLiteral("CIE X");
    f.YAxis.Logarithmic = false;
    f.YAxis.Caption = QStringLiteral("CIE Y");

    TDrawingState& d = scene.Drawing;
    d.AxisLine = TLineStyle{1, TPenStyle::Solid, clRed};
    d.PlotLine = d.AxisLine;
    d.PlotBackColor = clBlack;

    f.FrameLeft = 15;
    f.FrameTop = 10;
    f.FrameRight = 90;
    f.FrameBottom = 85;
    f.DrawFrame = true;

    f.XAxis.Min = 0.0;
    f.XAxis.Max = 0.8;
    f.XAxis.Step = 0.2;
    f.YAxis.Min = 0.0;
    f.YAxis.Max = 0.9;
    f.YAxis.Step = 0.3;

    d.PlotFont = TFont{};
    d.PlotFont.Name = QStringLiteral("Arial");
    d.PlotFont.Size = 8;
    d.PlotFont.Bold = true;
    d.PlotFont.Color = clRed;

    d.PrimaryMarker.Kind = 1;
    d.PrimaryMarker.Size = 2;
}

void SelectStandard(TScene& scene, TStandardId id)
{
    const std::optional<TNamedStandard> named = NamedStandard(id);
    // When NamedStandard has none for the id, the scene's own gamut goes in force and the id is
    // stored as Custom, whatever id was asked for.
    scene.Standard = named ? *named->Primaries : scene.CustomGamut.Primaries;
    scene.StandardId = named ? id : TStandardId::Custom;
}

void SelectCustomGamut(TScene& scene, const TCustomGamut& gamut)
{
    // The check comes before any assignment, so a raise leaves the scene unchanged.
    CheckGamut(gamut.Primaries);
    scene.CustomGamut = gamut;
    SelectStandard(scene, TStandardId::Custom);
}

void SetPlotOptions(TScene& scene)
{
    const TPlotOptions& o = scene.Options;
    TDrawingState& d = scene.Drawing;
    // Width and style are always reset to 1 and Solid; only the colours come from the options.
    d.AxisLine = TLineStyle{1, TPenStyle::Solid, o.AxisColor};
    d.PlotLine = TLineStyle{1, TPenStyle::Solid, o.PlotColor};
    d.PlotBackColor = o.BackColor;
    d.PlotFont = o.Font;
    // The captions are rebuilt from the options each time, so no earlier observer's suffix stays
    // behind.
    scene.Frame.XAxis.Caption = o.XCaption + ObserverCaptionSuffix(scene.ObserverId);
    scene.Frame.YAxis.Caption = o.YCaption + ObserverCaptionSuffix(scene.ObserverId);
}

TObserverPtr ColorimetryObserver(const TScene& scene)
{
    // Any other observer id gives none, even when a table is loaded.
    return scene.ObserverId == TObserverId::Cie1931_2 ? scene.Observer : nullptr;
}

void SelectObserver(TScene& scene, TObserverId id, const TObserverPtr& cie1931)
{
    scene.Observer = ObserverOf(id, cie1931);
    // The id is stored before SetPlotOptions, which reads it for the caption suffix.
    scene.ObserverId = id;
    SetPlotOptions(scene);
}

TScene DefaultScene(int width, int height)
{
    TScene s;
    s.Width = width;
    s.Height = height;
    SetStartState(s);
    // The defaults must come before SetPlotOptions, which would otherwise copy a fresh record's
    // zero colours and blank font into the drawing state.
    SetDefault(s.Options);
    SetPlotOptions(s);
    return s;
}

TScene SceneAtSize(const TScene& scene, int width, int height)
{
    TScene s = scene;
    s.Width = width;
    s.Height = height;
    return s;
}

TViewport SceneViewport(const TScene& scene)
{
    return MakeViewport(scene.Frame, scene.Width, scene.Height);
}

QPoint ChromaticityPixel(const TScene& scene, const TViewport& view, TChromaticity c)
{
    // The plane turns the chromaticity into world coordinates, and the viewport turns those into
    // pixels.
    const TPlanePoint world = scene.Plane.ToWorld(c);
    return QPoint(WorldToPixelX(view, world.X), WorldToPixelY(view, world.Y));
}
