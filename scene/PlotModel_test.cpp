/*
 * Tests the model's start state, append, marked removal, clearing and observer change. The point
 * labels and each point's spectrum name are checked side by side, so any mismatch between the
 * point list and Spectra shows.
 */
#include "scene/PlotModel.h"

#include "base/Errors.h"
#include "cie/PublishedTables.h"
#include "spectrum/readers/SpectrumSet.h"
#include "spectrum/SpectrumPointText.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

TCieData Labelled(const char* label)
{
    TCieData p = StartCie();
    p.Label = QString::fromLatin1(label);
    return p;
}

TSpectrumRef Spectrum(const char* name)
{
    return std::make_shared<const TLoadedSpectrum>(
        TLoadedSpectrum{QStringLiteral("f.csv"), QString::fromLatin1(name), {{500.0f, 1.0f}}});
}

QStringList Labels(const TPlotModel& m)
{
    QStringList out;
    for (int i = 1; i <= m.Scene.Points.Count; ++i)
        out << m.Scene.Points.List[i].Label;
    return out;
}

// The name of each point's spectrum, "-" for a typed point.
QStringList SpectrumNames(const TPlotModel& m)
{
    QStringList out;
    for (int i = 1; i <= m.Scene.Points.Count; ++i) {
        const TSpectrumRef& s = m.Spectra[std::size_t(i - 1)];
        out << (s ? s->Name : QStringLiteral("-"));
    }
    return out;
}

} // namespace

TEST(PlotModel, StartsWithTheDefaultSceneAndTheStartPoint)
{
    const TPlotModel m = StartModel(400, 300);
    EXPECT_EQ(m.Scene, DefaultScene(400, 300));
    EXPECT_EQ(m.Scene.Points.Count, 0);
    EXPECT_EQ(m.Selection.Current, 0);
    // The export size is 400 by 400 even for a 400 by 300 model.
    EXPECT_EQ(m.Export, (TExportSize{400, 400}));
    const TCieData& next = m.Selection.Next;
    EXPECT_EQ(next.X, 0.31f);
    EXPECT_EQ(next.Y, 0.68f);
    EXPECT_EQ(next.Label, "Sample");
    EXPECT_EQ(next.Shape, 1);
    EXPECT_EQ(next.Color, 0x0000FFu);
    EXPECT_EQ(next.Size, 2);
    EXPECT_TRUE(next.Filled);
    // The options hold their defaults: the start plot is not an all-zero one.
    TPlotOptions defaults;
    SetDefault(defaults);
    EXPECT_EQ(m.Scene.Options, defaults);
}

TEST(PlotModel, AppendCopiesThePointAndMakesItCurrent)
{
    TPlotModel m = StartModel(400, 400);
    TCieData p = Labelled("a");
    AppendPoint(m, p);
    p.Label = QStringLiteral("changed");
    EXPECT_EQ(Labels(m), (QStringList{"a"}));
    EXPECT_EQ(m.Selection.Current, 1);
    AppendPoint(m, Labelled("b"), Spectrum("s"));
    EXPECT_EQ(m.Selection.Current, 2);
    EXPECT_EQ(SpectrumNames(m), (QStringList{"-", "s"}));
}

TEST(PlotModel, FullListRefusesInsteadOfOverrunning)
{
    TPlotModel m = StartModel(400, 400);
    for (int i = 0; i < MaxCiePoints; ++i)
        AppendPoint(m, Labelled("p"));
    EXPECT_TRUE(m.Scene.Points.Full());
    try {
        // The throw comes before the spectrum is stored, so the last slot stays empty and Current
        // stays 10.
        AppendPoint(m, Labelled("eleventh"), Spectrum("x"));
        FAIL() << "appended an eleventh point";
    } catch (const ELumicorError& e) {
        EXPECT_EQ(e.Message, "The point list is full: at most 10 points");
    }
    EXPECT_EQ(m.Scene.Points.Count, MaxCiePoints);
    EXPECT_EQ(m.Selection.Current, MaxCiePoints);
    EXPECT_FALSE(m.Spectra.back());
}

// The spectra go with their points, and the current point stays where it was
// unless it no longer exists.
TEST(PlotModel, RemovalKeepsTheOrderOfTheRestAndTheirSpectra)
{
    TPlotModel m = StartModel(400, 400);
    for (const char* l : {"a", "b", "c", "d", "e"})
        AppendPoint(m, Labelled(l), l[0] == 'b' ? TSpectrumRef{} : Spectrum(l));
    // marks[2] and marks[4] drop b and d; marks[0] is false, so this is not "All".
    RemoveMarkedPoints(m, {false, false, true, false, true, false});
    EXPECT_EQ(Labels(m), (QStringList{"a", "c", "e"}));
    EXPECT_EQ(SpectrumNames(m), (QStringList{"a", "c", "e"}));
    EXPECT_EQ(m.Selection.Current, 3); // was 5
    AppendPoint(m, Labelled("f"));
    EXPECT_EQ(Labels(m), (QStringList{"a", "c", "e", "f"}));
    EXPECT_EQ(SpectrumNames(m), (QStringList{"a", "c", "e", "-"}));
    EXPECT_EQ(m.Selection.Current, 4);

    m.Selection.Current = 2;
    RemoveMarkedPoints(m, {false, true, false, false, false}); // the first goes; the current stays
    EXPECT_EQ(Labels(m), (QStringList{"c", "e", "f"}));
    EXPECT_EQ(SpectrumNames(m), (QStringList{"c", "e", "-"}));
    // min(2, 3) keeps the number 2, which now names e.
    EXPECT_EQ(m.Selection.Current, 2);

    RemoveMarkedPoints(m, {false, true}); // marks shorter than the list keep the rest
    EXPECT_EQ(Labels(m), (QStringList{"e", "f"}));
    RemoveMarkedPoints(m, {false, true, true});
    // Both remaining points go, so Current falls from 2 to min(2, 0) = 0 and every spectrum slot
    // is empty.
    EXPECT_EQ(m.Scene.Points.Count, 0);
    EXPECT_EQ(m.Selection.Current, 0);
    for (const TSpectrumRef& s : m.Spectra)
        EXPECT_FALSE(s);
}

TEST(PlotModel, AllAndClearEmptyTheListAndForgetTheSpectra)
{
    for (const bool useAll : {true, false}) {
        TPlotModel m = StartModel(400, 400);
        AppendPoint(m, Labelled("a"), Spectrum("a"));
        AppendPoint(m, Labelled("b"));
        if (useAll)
            RemoveMarkedPoints(m, {true, false, false});
        else
            ClearPoints(m);
        EXPECT_EQ(m.Scene.Points.Count, 0);
        EXPECT_EQ(m.Selection.Current, 0);
        // After either path the new point takes position 1, and its spectrum slot is empty.
        AppendPoint(m, Labelled("c"));
        EXPECT_EQ(Labels(m), (QStringList{"c"}));
        EXPECT_EQ(SpectrumNames(m), (QStringList{"-"}));
    }
}

// Another observer moves the points that came from spectra to its own
// chromaticity (and their colour, which follows where they lie), leaves typed
// points, and going back gives the first place bit for bit. A spectrum with
// no light in the observer's range changes nothing.
TEST(PlotModel, AnotherObserverMovesThePointsFromSpectra)
{
    std::vector<TRawPoint> d65Rows;
    const TDataTable& d65 = PublishedTables::D65();
    for (int i = 0; i < d65.Rows; ++i)
        d65Rows.push_back({float(d65.Wavelength(i)), float(d65.At(i, 0))});
    TPlotModel model = StartModel(300, 300);
    model.Cie1931 = Cie1931();
    // The scene is put on the 1931 2° observer first, so before holds the places the final step
    // must return to.
    SelectObserver(model.Scene, TObserverId::Cie1931_2, model.Cie1931);
    TChosenSpectrum choice;
    choice.Label = QStringLiteral("D65");
    std::tie(choice.X, choice.Y) = RowsChromaticity(*Cie1931(), d65Rows);
    choice.Spectrum = std::make_shared<const TLoadedSpectrum>(TLoadedSpectrum{QStringLiteral("d65.csv"), {}, d65Rows});
    AppendSpectrum(model, choice);
    AppendPoint(model, Labelled("typed"));
    const TPlotModel before = model;

    SelectObserver(model, TObserverId::Cie1964_10);
    EXPECT_EQ(model.Scene.ObserverId, TObserverId::Cie1964_10);
    EXPECT_EQ(model.Scene.Observer, PublishedObserver(TObserverId::Cie1964_10));
    const TCieData& moved = model.Scene.Points.List[1];
    // The moved place is checked to within 5e-5, and its colour must be the one that place gives.
    EXPECT_NEAR(moved.X, 0.31382, 5e-5);
    EXPECT_NEAR(moved.Y, 0.33100, 5e-5);
    EXPECT_EQ(moved.Color, SpectrumPointColor(moved.X, moved.Y, false, false));
    // The typed point has no spectrum and stays exactly as it was.
    EXPECT_EQ(model.Scene.Points.List[2], before.Scene.Points.List[2]);
    EXPECT_EQ(model.Scene.Frame.XAxis.Caption, QStringLiteral("CIE X₁₀"));

    SelectObserver(model, TObserverId::Cie1931_2);
    // Going back recomputes from the same rows with the same table, so the scene equals the saved
    // one exactly, colours included.
    EXPECT_TRUE(model.Scene == before.Scene);

    // A spectrum below 390 nm has no light for the CIE 2015 observers.
    TChosenSpectrum uv = choice;
    uv.Spectrum = std::make_shared<const TLoadedSpectrum>(
        TLoadedSpectrum{QStringLiteral("uv.csv"), {}, {{370.0f, 1.0f}, {380.0f, 1.0f}}});
    std::tie(uv.X, uv.Y) = RowsChromaticity(*Cie1931(), uv.Spectrum->Rows);
    AppendSpectrum(model, uv);
    const TScene kept = model.Scene;
    // The throw leaves the scene as it was, the new point included.
    EXPECT_THROW(SelectObserver(model, TObserverId::Cie2015_2), ELumicorError);
    EXPECT_TRUE(model.Scene == kept);
}
