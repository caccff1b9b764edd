/*
 * Tests for the plot document's writer and reader. Scenes built from the SceneCases table are
 * written to a file, read back and compared field by field, by rendered pixels and by the text
 * that a second save gives. The fault tests start from a valid document's JSON object made by
 * Changed, alter one value with SetAt, and expect an EDocumentError whose Key and message name
 * that value's path. Further tests cover number formatting in other locales, awkward Unicode text,
 * refusing to save what would not read back, atomic writes, the size limit, the extension rule and
 * spectra kept with their points. gtest makes a new fixture for each TEST_F, so each test gets its
 * own QTemporaryDir.
 */
#include "document/PlotDocument.h"

#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "draw/Render.h"
#include "scene/DiagramView.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "tests/LocaleUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/PointTestUtil.h"
#include "tests/RenderTestUtil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <bit>
#include <cfloat>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// One scene to round-trip: Name goes into SCOPED_TRACE and Change is applied to a default scene by
// Built.
struct TSceneCase {
    const char* Name;
    std::function<void(TScene&)> Change;
};

// Scenes that between them set every field that a document keeps to a value
// other than its default.
const TSceneCase SceneCases[] = {
    {"defaults", [](TScene&) {}},
    {"every option changed",
     [](TScene& s) {
         // The title mixes quotes, accented letters and a dash so that escaping and UTF-8 are both
         // exercised; YCaption is set empty so that an empty caption must come back empty rather
         // than being replaced.
         TPlotOptions& o = s.Options;
         o.Title = QStringLiteral("Lamps, \"warm\" \u00e9t\u00e9 \u2014 2024");
         o.ShowTitle = true;
         o.TitleColor = RGBColor(1, 2, 3);
         o.XCaption = QStringLiteral("x \u2192");
         o.YCaption = QString();
         o.AxisColor = RGBColor(0x12, 0xAB, 0xEF);
         o.BackColor = clWhite;
         o.PlotColor = RGBColor(0, 0x80, 0x40);
         o.Font.Name = QStringLiteral("DejaVu Serif");
         o.Font.Size = 14;
         o.Font.Bold = false;
         o.Font.Italic = true;
         o.Font.Underline = true;
         o.Font.StrikeOut = true;
         o.Font.Color = RGBColor(0xFE, 0xDC, 0xBA);
         o.HideGrid = true;
         o.LabelMode = 2;
         o.PlanckianLocus = true;
         o.DaylightLocus = true;
         o.WavelengthLabels = true;
         SelectStandard(s, TStandardId::EBU);
         s.Points.Append(MakePoint(0.3127f, 0.329f, QStringLiteral("D65"), 1, clRed, 2, true));
     }},
    {"full colour, PAL-SECAM, labels hidden, the daylight locus alone",
     [](TScene& s) {
         s.Options.FullColor = true;
         s.Options.DaylightLocus = true;
         s.Options.LabelMode = 0;
         s.Options.Font.Size = 4;
         SelectStandard(s, TStandardId::PalSecam);
         s.Points.Append(MakePoint(0.64f, 0.33f, QStringLiteral("R"), 6, clWhite, 8, false));
     }},
    {"gamut only, SMPTE, ten points of every style",
     [](TScene& s) {
         s.Options.GamutOnly = true;
         SelectStandard(s, TStandardId::SMPTE);
         // Point i takes x = odd[i] and y = odd[(i + 3) % 10], so point 0 is (0.1, 0.7347) and
         // point 7 is (0.125, 0.1). The list holds 1/3, 0, -0 and the largest float below 1, which
         // a writer must print with enough digits to give back the same float.
         const float odd[] = {0.1f, 1.0f / 3.0f, 0.0456f, 0.7347f, 0.0f, -0.0f, 0.99999994f, 0.125f, 0.5f, 0.2f};
         // Shape 1 + i % 6 and size 1 + i % 8 run through every value from 1 up, filled
         // alternates, and each colour component stays within 0..255 for i up to 9.
         for (int i = 0; i < MaxCiePoints; ++i)
             s.Points.Append(MakePoint(odd[i], odd[(i + 3) % 10], QStringLiteral("P%1 \u03bb").arg(i), 1 + i % 6,
                                       RGBColor(25 * i, 255 - 20 * i, 7 * i), 1 + i % 8, i % 2 == 0));
     }},
    {"a custom gamut in force",
     [](TScene& s) {
         // SelectCustomGamut puts this gamut in force; the name has a non-ASCII letter, so the
         // gamut's name also goes through the text writer.
         TCustomGamut g;
         g.Name = QStringLiteral("Lab \u00d8 primaries");
         g.Primaries = TColorStd{0.15f, 0.06f, 0.2f, 0.8f, 0.72f, 0.28f, 0.3333f, 0.3333f};
         SelectCustomGamut(s, g);
     }},
    {"Rec.2020, a custom gamut kept but not in force",
     [](TScene& s) {
         // The standard is selected after the custom gamut. The gamut stays in CustomGamut
         // (ExpectSameScene compares it) while StandardId is Rec2020, so a document must keep
         // both.
         TCustomGamut g;
         g.Name = QStringLiteral("Kept");
         g.Primaries = DciP3Std;
         SelectCustomGamut(s, g);
         SelectStandard(s, TStandardId::Rec2020);
     }},
    {"the u'v' diagram, full colour, Planckian locus, a caption of its own",
     [](TScene& s) {
         s.Options.YCaption = QStringLiteral("v\u2032 (1976)");
         // The diagram kind has to be written, because a document without the "diagram" key reads
         // as the xy diagram (ADocumentWithoutADiagramIsTheXyOne).
         SelectDiagram(s, TPlaneKind::Cie1976uv);
         s.Options.FullColor = true;
         s.Options.PlanckianLocus = true;
         s.Points.Append(MakePoint(0.3127f, 0.329f, QStringLiteral("D65"), 1, clRed, 2, true));
     }},
    {"points far off the diagram, long label",
     [](TScene& s) {
         // 3.0e38 is just inside float range (FLT_MAX is about 3.4e38), whereas the refusal cases
         // use 1e39 and -3.5e38, which are outside it. The smallest subnormal and 1e-30 check tiny
         // values, and the 300-character label checks long text.
         s.Points.Append(MakePoint(-3.0e38f, 3.0e38f, QString(300, QLatin1Char('w')), 4, clBlue, 3, true));
         s.Points.Append(MakePoint(std::numeric_limits<float>::denorm_min(), 1e-30f, QString(), 5, clGreen, 1, true));
     }},
};

TScene Built(const TSceneCase& c)
{
    // The size is 0 x 0 because a document does not keep the scene's size. SetPlotOptions runs
    // after Change so that the drawing state reflects the changed options, as it does in a scene
    // that has just been read.
    TScene s = DefaultScene(0, 0);
    c.Change(s);
    SetPlotOptions(s);
    return s;
}

// Compares every field that a document keeps, the drawing state derived from the options, the
// plane and the frame. It leaves out the scene size and the observer table, which a document does
// not carry.
void ExpectSameScene(const TScene& a, const TScene& b)
{
    const TPlotOptions& o = a.Options;
    const TPlotOptions& p = b.Options;
    EXPECT_EQ(o.Title, p.Title);
    EXPECT_EQ(o.ShowTitle, p.ShowTitle);
    EXPECT_EQ(o.TitleColor, p.TitleColor);
    EXPECT_EQ(o.XCaption, p.XCaption);
    EXPECT_EQ(o.YCaption, p.YCaption);
    EXPECT_EQ(o.AxisColor, p.AxisColor);
    EXPECT_EQ(o.BackColor, p.BackColor);
    EXPECT_EQ(o.PlotColor, p.PlotColor);
    EXPECT_TRUE(o.Font == p.Font);
    EXPECT_EQ(o.HideGrid, p.HideGrid);
    EXPECT_EQ(o.FullColor, p.FullColor);
    EXPECT_EQ(o.GamutOnly, p.GamutOnly);
    EXPECT_EQ(o.LabelMode, p.LabelMode);
    EXPECT_EQ(o.PlanckianLocus, p.PlanckianLocus);
    EXPECT_EQ(o.DaylightLocus, p.DaylightLocus);
    EXPECT_EQ(o.WavelengthLabels, p.WavelengthLabels);
    EXPECT_EQ(a.Standard, b.Standard);
    EXPECT_EQ(a.StandardId, b.StandardId);
    EXPECT_EQ(a.CustomGamut, b.CustomGamut);
    EXPECT_TRUE(a.Drawing.PlotFont == b.Drawing.PlotFont);
    EXPECT_EQ(a.Drawing.AxisLine.Color, b.Drawing.AxisLine.Color);
    EXPECT_EQ(a.Drawing.PlotLine.Color, b.Drawing.PlotLine.Color);
    EXPECT_EQ(a.Drawing.PlotBackColor, b.Drawing.PlotBackColor);
    EXPECT_EQ(a.Plane, b.Plane);
    EXPECT_EQ(a.Frame, b.Frame);
    ASSERT_EQ(a.Points.Count, b.Points.Count);
    // Points are numbered from 1 to Count in List, matching the header's Spectra[i - 1] for point
    // i.
    for (int i = 1; i <= a.Points.Count; ++i) {
        const TCieData& x = a.Points.List[i];
        const TCieData& y = b.Points.List[i];
        SCOPED_TRACE(i);
        // Exactly the same float (JSON has no -0: it comes back as 0, the same coordinate).
        EXPECT_EQ(x.X, y.X);
        EXPECT_EQ(x.Y, y.Y);
        EXPECT_EQ(x.Label, y.Label);
        EXPECT_EQ(x.Shape, y.Shape);
        EXPECT_EQ(x.Color, y.Color);
        EXPECT_EQ(x.Size, y.Size);
        EXPECT_EQ(x.Filled, y.Filled);
    }
}

// A scene read from a document has a null Observer (see
// TheObserverIsKeptAndOlderDocumentsMean1931) and size 0 x 0. Both scenes therefore get the same
// size and the CIE 1931 table here before drawing, so that any pixel difference comes from the
// document alone. copy() returns a deep copy that owns its pixels.
QImage Rendered(const TScene& scene, int side)
{
    TBitmap bitmap;
    TScene sized = SceneAtSize(scene, side, side);
    sized.Observer = Cie1931();
    CreateBitmapPlot(sized, bitmap);
    return bitmap.Image().copy();
}

class PlotDocument : public ::testing::Test {
protected:
    // Files from one test stay in that test's directory, which QTemporaryDir removes when the
    // fixture is destroyed.
    QTemporaryDir Dir;
};

// A valid document's object with one change made to it.
QByteArray Changed(const std::function<void(QJsonObject&)>& change)
{
    // The baseline has two points so that fault cases can address both points[0] and points[1].
    TScene s = DefaultScene(0, 0);
    s.Points.Append(MakePoint(0.3f, 0.3f, QStringLiteral("a"), 1, clRed, 2, true));
    s.Points.Append(MakePoint(0.4f, 0.4f, QStringLiteral("b"), 2, clRed, 2, true));
    QJsonObject o = DocumentObject(s, 400, 400);
    change(o);
    return QJsonDocument(o).toJson();
}

// Sets a value at a path of keys ("options", "font", "size"); a number in the
// path is a position in a list.
void SetAt(QJsonObject& root, const QStringList& path, const QJsonValue& value)
{
    // QJsonObject and QJsonArray hold values rather than references, so each level takes a copy of
    // the value at its key, rebuilds it with the change below, and returns the new copy to be
    // stored one level up. For ("points", "1", "size"), the root's "points" array is taken, entry
    // 1's object gets a new "size", and both are written back.
    std::function<QJsonValue(const QJsonValue&, int)> set = [&](const QJsonValue& at, int i) -> QJsonValue {
        if (i == path.size())
            return value;
        bool isIndex = false;
        // A path element that parses as an integer is a list position, so a key cannot be a
        // number.
        const int index = path[i].toInt(&isIndex);
        if (isIndex) {
            QJsonArray a = at.toArray();
            a[index] = set(a[index], i + 1);
            return a;
        }
        QJsonObject o = at.toObject();
        // Removal happens only at the last key of the path; an undefined value at a list position
        // is stored as it is.
        if (i + 1 == path.size() && value.isUndefined())
            o.remove(path[i]);
        else
            o[path[i]] = set(o[path[i]], i + 1);
        return o;
    };
    // Only the rebuilt copy carries the change, so it replaces the caller's object.
    root = set(root, 0).toObject();
}

} // namespace

TEST_F(PlotDocument, ScenesComeBackFieldByFieldAndPixelByPixel)
{
    // Each case is checked four ways: the fields, the export size, a 300 x 300 rendering, and the
    // text of a second save. The unusual size 1234 x 567 shows that width and height are not
    // swapped.
    for (const TSceneCase& c : SceneCases) {
        SCOPED_TRACE(c.Name);
        const TScene scene = Built(c);
        const QString path = Dir.filePath(QStringLiteral("plot.lumicor"));
        WriteDocumentFile(path, scene, 1234, 567);
        const TPlotDocument back = ReadDocumentFile(path);
        ExpectSameScene(scene, back.Scene);
        EXPECT_EQ(back.ExportWidth, 1234);
        EXPECT_EQ(back.ExportHeight, 567);
        EXPECT_EQ(Rendered(back.Scene, 300), Rendered(scene, 300));
        // Saving what was read writes the same text again.
        EXPECT_EQ(DocumentJson(back.Scene, back.ExportWidth, back.ExportHeight), DocumentJson(scene, 1234, 567));
    }
}

// A point, not the locale's decimal separator: strtod once read "0.3127" as
// 0 in a German locale, so every coordinate was saved as 0 and the file refused.
TEST_F(PlotDocument, NumbersAreWrittenWithAPointInEveryLocale)
{
    // The reference texts are made in the C locale, whose decimal separator is a point. Every
    // later locale must give the same bytes.
    std::vector<QByteArray> inC;
    {
        LUMICOR_IN_LOCALE(inTheCLocale, "C");
        for (const TSceneCase& c : SceneCases)
            inC.push_back(DocumentJson(Built(c), 1234, 567));
    }
    // The gamut's white point and the point share the coordinates 0.3127, 0.329, so each number
    // must appear exactly twice in the file. An "x" is followed by a comma, and a "y" ends its
    // object and is followed by a newline.
    TScene d65 = DefaultScene(0, 0);
    TCustomGamut g;
    g.Primaries.WhiteX = 0.3127f;
    g.Primaries.WhiteY = 0.329f;
    SelectCustomGamut(d65, g);
    d65.Points.Append(MakePoint(0.3127f, 0.329f, QStringLiteral("D65"), 1, clRed, 2, true));
    // Locales whose decimal separator is not a point. Both the writer's text and a read of the
    // written file are checked in each one.
    for (const char* name : {GermanLocale, PashtoLocale}) {
        SCOPED_TRACE(name);
        LUMICOR_IN_LOCALE(locale, name);
        for (std::size_t i = 0; i < std::size(SceneCases); ++i)
            EXPECT_EQ(DocumentJson(Built(SceneCases[i]), 1234, 567), inC[i]) << SceneCases[i].Name;

        const QString path = Dir.filePath(QStringLiteral("d65.lumicor"));
        WriteDocumentFile(path, d65, 400, 400);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        EXPECT_EQ(text.count("\"x\": 0.3127,"), 2) << text.constData();
        EXPECT_EQ(text.count("\"y\": 0.329\n"), 2) << text.constData();
        ExpectSameScene(ReadDocumentFile(path).Scene, d65);
    }
}

// Whatever text a label, a caption, the title or the gamut's name holds comes
// back exactly. Qt's parser drops a U+FEFF that begins a string (a byte order
// mark to it), so a gamut named by that alone was saved and then refused.
TEST_F(PlotDocument, AwkwardTextComesBackExactly)
{
    const QChar bom(0xFEFF);
    const QString texts[] = {
        QString(bom) + QStringLiteral("Lamp"),
        QString(bom),
        QString(2, bom),
        QStringLiteral("a") + bom,
        QString(QChar(0x200B)) + QStringLiteral("x"), // zero-width space
        QString(QChar(0x200D)), // zero-width joiner
        QString(QChar(0x2028)), // line separator
        QString(QChar(0x0301)), // a combining mark with nothing to combine with
        QString(QChar(0)) + QStringLiteral("a"),
        QStringLiteral("\x01\x1f\x7f"),
        QString(QChar(0xFFFE)),
        QString(QChar(0xFDD0)),
        QString(QChar(0xD800)), // half of a surrogate pair
        QString(QChar(0xDC00)) + QStringLiteral("x"),
        QStringLiteral("\"\\/ \u00e9\u20ac"),
    };
    const QString path = Dir.filePath(QStringLiteral("text.lumicor"));
    for (const QString& text : texts) {
        // The text may not print readably, so the trace shows its UTF-8 bytes in hex.
        SCOPED_TRACE(text.toUtf8().toHex(' ').toStdString());
        TScene scene = DefaultScene(0, 0);
        scene.Options.Title = text;
        scene.Options.XCaption = text;
        scene.Options.YCaption = text + text;
        SetPlotOptions(scene);
        TCustomGamut g;
        // trimmed() removes whitespace such as U+2028, which leaves some of these texts blank.
        // Those get a "G" in front, since a blank gamut name is refused both when saving and when
        // reading.
        g.Name = text.trimmed().isEmpty() ? QStringLiteral("G") + text : text; // blank names are refused
        SelectCustomGamut(scene, g);
        scene.Points.Append(MakePoint(0.3f, 0.3f, text, 1, clRed, 2, true));
        WriteDocumentFile(path, scene, 400, 400);
        const TPlotDocument back = ReadDocumentFile(path);
        ExpectSameScene(back.Scene, scene);
        // Beyond equal fields, the second save must produce identical text, so no character is
        // changed on the way through.
        EXPECT_EQ(DocumentJson(back.Scene, 400, 400), DocumentJson(scene, 400, 400));
    }
}

// What opening would refuse is never written, and the file that was there stays.
TEST_F(PlotDocument, APlotThatWouldNotReadBackIsNotSaved)
{
    // A valid file is written first, so the test can check that the refused saves below leave it
    // untouched.
    const QString path = Dir.filePath(QStringLiteral("plot.lumicor"));
    WriteDocumentFile(path, DefaultScene(0, 0), 400, 400);
    // The expected bytes are the default scene's document text, which is what the first save
    // wrote.
    const QByteArray before = DocumentJson(DefaultScene(0, 0), 400, 400);
    TScene blankName = DefaultScene(0, 0);
    blankName.CustomGamut.Name = QStringLiteral(" \t");
    TScene noFont = DefaultScene(0, 0);
    noFont.Options.Font.Name = QString();
    // A blank gamut name and an empty font family are both refused by the reader (see the
    // customGamut.name and options.font.family cases). Each save must throw before touching the
    // file, with a message that begins with the quoted key.
    for (const TScene& scene : {blankName, noFont}) {
        try {
            WriteDocumentFile(path, scene, 400, 400);
            ADD_FAILURE() << "written";
        } catch (const ELumicorError& e) {
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("The plot cannot be saved as a document: \"")))
                << e.Message.toStdString();
        }
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(PlotDocument, TheTextSaysWhatItIsFirst)
{
    const QByteArray json = DocumentJson(DefaultScene(0, 0), 400, 400);
    // The JSON writer indents by four spaces, and "format" and "version" must be the first two
    // keys, in that order.
    EXPECT_TRUE(json.startsWith("{\n    \"format\": \"lumicor-plot\",\n    \"version\": 1,\n")) << json.constData();
    EXPECT_TRUE(QJsonDocument::fromJson(json).isObject());
    // Colours as #RRGGBB, the default axis colour red.
    EXPECT_TRUE(json.contains("\"axisColor\": \"#FF0000\"")) << json.constData();
}

// The observer is kept by its key; a document from before it was chosen means
// CIE 1931 2°. The table is the reader's to give.
TEST_F(PlotDocument, TheObserverIsKeptAndOlderDocumentsMean1931)
{
    // For each observer the key is written and read back as the same id. Observer stays null, so
    // the caller has to supply the table. The frame's X axis caption, which follows the observer,
    // must match as well.
    for (const TObserverId id : ObserverIds()) {
        TScene scene = DefaultScene(0, 0);
        SelectObserver(scene, id, Cie1931());
        const TPlotDocument back = ReadDocumentJson(DocumentJson(scene, 400, 400));
        EXPECT_EQ(back.Scene.ObserverId, id);
        EXPECT_EQ(back.Scene.Observer, nullptr);
        EXPECT_EQ(back.Scene.Frame.XAxis.Caption, scene.Frame.XAxis.Caption);
        EXPECT_EQ(DocumentObject(scene, 400, 400).value(QStringLiteral("observer")).toString(), ObserverKey(id));
    }
    // The key ends up absent, as in a document written before observers could be chosen. It reads
    // as CIE 1931 2°, with the caption "CIE X".
    const TPlotDocument older = ReadDocumentJson(Changed([](QJsonObject& o) {
        o[QStringLiteral("observer")] = QStringLiteral("2015-10");
        o.remove(QStringLiteral("observer"));
    }));
    EXPECT_EQ(older.Scene.ObserverId, TObserverId::Cie1931_2);
    EXPECT_EQ(older.Scene.Frame.XAxis.Caption, QStringLiteral("CIE X"));
}

TEST_F(PlotDocument, UnknownKeysAreIgnored)
{
    // Unknown keys at the top level, inside options and inside a point must all be skipped without
    // changing what is read: both points come back.
    const TPlotDocument doc = ReadDocumentJson(Changed([](QJsonObject& o) {
        o[QStringLiteral("comment")] = QStringLiteral("from a later program");
        SetAt(o, {QStringLiteral("options"), QStringLiteral("sparkle")}, true);
        SetAt(o, {QStringLiteral("points"), QStringLiteral("1"), QStringLiteral("note")}, 3);
    }));
    EXPECT_EQ(doc.Scene.Points.Count, 2);
    EXPECT_EQ(doc.Scene.Points.List[2].Label, QStringLiteral("b"));
}

// Documents from before the u'v' view: no key, the xy diagram.
TEST_F(PlotDocument, ADocumentWithoutADiagramIsTheXyOne)
{
    TScene uv = DefaultScene(0, 0);
    SelectDiagram(uv, TPlaneKind::Cie1976uv);
    // The u'v' diagram is written as "uv". Once that key is removed, the reader falls back to xy,
    // where the X axis runs to 0.8.
    QJsonObject o = DocumentObject(uv, 400, 400);
    EXPECT_EQ(o.value(QStringLiteral("diagram")).toString(), QStringLiteral("uv"));
    o.remove(QStringLiteral("diagram"));
    const TPlotDocument doc = ReadDocumentJson(QJsonDocument(o).toJson());
    EXPECT_EQ(doc.Scene.Plane.Kind, TPlaneKind::Cie1931xy);
    EXPECT_EQ(doc.Scene.Frame.XAxis.Max, 0.8);
    // The captions are the document's, whichever view they were written for.
    EXPECT_EQ(doc.Scene.Options.XCaption, QStringLiteral("CIE u\u2032"));
}

TEST_F(PlotDocument, RefusesAFaultNamingItsKey)
{
    // A key path is written with dots between object keys and [n] for a list position, for example
    // "points[1].spectrum.rows[1]". Rows are addressed as [row][column].
    struct Case {
        QStringList Path; // where the value goes
        QJsonValue Value; // undefined: the key is removed
        const char* Key; // what the message names
    };
    const QString tooMany = QStringLiteral("points");
    // One entry over MaxCiePoints. The error must name "points" as a whole rather than any entry.
    QJsonArray eleven;
    for (int i = 0; i < MaxCiePoints + 1; ++i)
        eleven.append(DocumentObject(DefaultScene(0, 0), 400, 400)); // contents never reached
    // Ranges are shown by pairs around the limits. Font sizes 4 and 14 appear in the scene cases,
    // while 15 and 8.5 are refused; point sizes run from 1 to 8, so 0 and 9 are refused; export
    // widths of 199 and heights of 2201 are refused. "1" and 0.5 are refused as versions because
    // the value must be the integer 1.
    const Case cases[] = {
        {{"format"}, QJsonValue::Undefined, "format"},
        {{"format"}, "lumicor-image", "format"},
        {{"version"}, 2, "version"},
        {{"version"}, "1", "version"},
        {{"version"}, 0.5, "version"},
        {{"standard"}, "pal", "standard"},
        {{"diagram"}, "lab", "diagram"},
        {{"diagram"}, 1, "diagram"},
        {{"customGamut"}, QJsonValue::Undefined, "customGamut"},
        {{"customGamut", "name"}, "", "customGamut.name"},
        {{"customGamut", "name"}, QString(31, QLatin1Char('n')), "customGamut.name"},
        {{"customGamut", "white", "y"}, QJsonValue::Undefined, "customGamut.white.y"},
        {{"customGamut", "red", "x"}, 1e39, "customGamut.red.x"},
        // On the line from green to blue: no triangle.
        {{"customGamut", "red"}, QJsonObject{{"x", 0.225}, {"y", 0.33}}, "customGamut"},
        {{"customGamut", "white"}, QJsonObject{{"x", 0.9}, {"y", 0.05}}, "customGamut"},
        {{"options"}, QJsonValue::Undefined, "options"},
        {{"options"}, QJsonArray{}, "options"},
        {{"options", "axisColor"}, "#12345", "options.axisColor"},
        {{"options", "backColor"}, "#GG0000", "options.backColor"},
        {{"options", "titleColor"}, 255, "options.titleColor"},
        {{"options", "plotColor"}, QJsonValue::Undefined, "options.plotColor"},
        {{"options", "fill"}, "both", "options.fill"},
        {{"observer"}, "1964", "observer"},
        {{"observer"}, 10, "observer"},
        {{"options", "labels"}, 1, "options.labels"},
        {{"options", "hideGrid"}, "false", "options.hideGrid"},
        {{"options", "planckianLocus"}, QJsonValue::Undefined, "options.planckianLocus"},
        {{"options", "wavelengthLabels"}, 1, "options.wavelengthLabels"},
        {{"options", "xCaption"}, QJsonValue::Null, "options.xCaption"},
        {{"options", "font", "size"}, 15, "options.font.size"},
        {{"options", "font", "size"}, 8.5, "options.font.size"},
        {{"options", "font", "family"}, " ", "options.font.family"},
        {{"options", "font", "bold"}, QJsonValue::Undefined, "options.font.bold"},
        {{"points", "1", "x"}, 1e39, "points[1].x"},
        {{"points", "0", "y"}, -3.5e38, "points[0].y"},
        {{"points", "0", "y"}, "0.3", "points[0].y"},
        {{"points", "1", "size"}, 9, "points[1].size"},
        {{"points", "1", "size"}, 0, "points[1].size"},
        {{"points", "0", "shape"}, "hexagon", "points[0].shape"},
        {{"points", "0", "color"}, "red", "points[0].color"},
        {{"points", "0", "label"}, QJsonValue::Undefined, "points[0].label"},
        {{"points", "1"}, 7, "points[1]"},
        {{"points"}, eleven, "points"},
        {{"points", "0", "spectrum"}, "lamp.csv", "points[0].spectrum"},
        {{"points", "0", "spectrum"}, QJsonObject{{"name", ""}, {"rows", QJsonArray{QJsonArray{500, 1}}}},
         "points[0].spectrum.file"},
        {{"points", "0", "spectrum"}, QJsonObject{{"file", "a.csv"}, {"name", ""}}, "points[0].spectrum.rows"},
        {{"points", "0", "spectrum"}, QJsonObject{{"file", "a.csv"}, {"name", ""}, {"rows", QJsonArray{}}},
         "points[0].spectrum.rows"},
        {{"points", "1", "spectrum"},
         QJsonObject{{"file", "a.csv"}, {"name", ""}, {"rows", QJsonArray{QJsonArray{500, 1}, QJsonArray{501}}}},
         "points[1].spectrum.rows[1]"},
        {{"points", "0", "spectrum"},
         QJsonObject{{"file", "a.csv"}, {"name", ""}, {"rows", QJsonArray{QJsonArray{500, "1"}}}},
         "points[0].spectrum.rows[0][1]"},
        {{"points", "0", "spectrum"},
         QJsonObject{{"file", "a.csv"}, {"name", ""}, {"rows", QJsonArray{QJsonArray{1e39, 1}}}},
         "points[0].spectrum.rows[0][0]"},
        {{"exportSize", "width"}, 199, "exportSize.width"},
        {{"exportSize", "height"}, 2201, "exportSize.height"},
        {{"exportSize"}, QJsonValue::Undefined, "exportSize"},
    };
    // Every case must throw EDocumentError whose Key equals the expected path and whose message
    // begins with that path in quotes, followed by a space.
    for (const Case& c : cases) {
        const QByteArray json = Changed([&](QJsonObject& o) { SetAt(o, c.Path, c.Value); });
        SCOPED_TRACE(c.Key);
        try {
            ReadDocumentJson(json);
            ADD_FAILURE() << "read without complaint";
        } catch (const EDocumentError& e) {
            EXPECT_EQ(e.Key, QLatin1String(c.Key));
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("\"%1\" ").arg(QLatin1String(c.Key))))
                << e.Message.toStdString();
        }
    }
}

TEST_F(PlotDocument, RefusesTextThatIsNoDocument)
{
    // Empty text, cut-off JSON, an array, a bare string and an empty object must all be refused.
    // The empty object is valid JSON but lacks every required key.
    for (const char* text : {"", "{\"format\": \"lumicor-plot\",", "[1, 2]", "\"lumicor-plot\"", "{}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadDocumentJson(QByteArray(text)), EDocumentError);
    }
}

// A file error like any reader's: the file, and the line where the text stops being JSON.
TEST_F(PlotDocument, ABrokenDocumentNamesItsFileAndLine)
{
    const QString name = Dir.filePath(QStringLiteral("broken.lumicor"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\n    \"format\": \"lumicor-plot\",\n    \"version\": 1 x\n}\n");
    f.close();
    try {
        ReadDocumentFile(name);
        ADD_FAILURE() << "read without complaint";
    } catch (const EFileError& e) {
        EXPECT_NE(dynamic_cast<const EDocumentError*>(&e), nullptr);
        EXPECT_EQ(e.FileName, name);
        EXPECT_EQ(e.Line, 3);
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("The file is not a JSON document"))) << e.Message.toStdString();
    }
}

TEST_F(PlotDocument, FilesThatCannotBeReadAreRefused)
{
    // A missing file and a folder cannot be read at all, so they raise EInOutError.
    EXPECT_THROW(ReadDocumentFile(Dir.filePath(QStringLiteral("missing.lumicor"))), EInOutError);
    EXPECT_THROW(ReadDocumentFile(Dir.path()), EInOutError);

    const QString big = Dir.filePath(QStringLiteral("big.lumicor"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file one byte over MaxDocumentBytes is readable but is refused as no document, as
    // EDocumentError rather than EInOutError.
    ASSERT_TRUE(f.resize(MaxDocumentBytes + 1));
    f.close();
    EXPECT_THROW(ReadDocumentFile(big), EDocumentError);
}

TEST_F(PlotDocument, AFailedWriteKeepsTheFileThatWasThere)
{
    const QString path = Dir.filePath(QStringLiteral("plot.lumicor"));
    WriteDocumentFile(path, DefaultScene(0, 0), 400, 400);
    const QByteArray before = DocumentJson(DefaultScene(0, 0), 400, 400);
    // A folder where the temporary file would go cannot be written.
    const QString inFolder = Dir.filePath(QStringLiteral("no/such/folder/plot.lumicor"));
    // The write fails because the folder does not exist. The earlier file at another path in the
    // same directory must keep its bytes.
    EXPECT_THROW(WriteDocumentFile(inFolder, DefaultScene(0, 0), 400, 400), EInOutError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(FixDocumentExtension, AppendsTheExtensionAsAnExportDoes)
{
    struct Case {
        const char* Name;
        const char* Fixed;
    };
    // The check ignores letter case, a different extension is kept and added to, and a dot in a
    // folder name does not count as an extension.
    const Case cases[] = {
        {"plot", "plot.lumicor"},
        {"plot.LUMICOR", "plot.LUMICOR"},
        {"plot.json", "plot.json.lumicor"},
        {"out.d/plot", "out.d/plot.lumicor"},
    };
    for (const Case& c : cases) {
        QString name = QString::fromUtf8(c.Name);
        FixDocumentExtension(name);
        EXPECT_EQ(name, QString::fromUtf8(c.Fixed));
    }
}

// A point keeps the spectrum it came from, rows and all, so a document opened
// where the file is not still has it; typed points and older files have none.
TEST_F(PlotDocument, SpectraComeBackRowByRow)
{
    const TObserverPtr observer = Cie1931();
    const TSpectrumSet d65File = ReadSpectrumSet(QStringLiteral(LUMICOR_SOURCE_DIR "/spectrum/testdata/cie-d65-1nm.csv"));
    // The set's first spectrum, together with the chromaticity it weighs to under this observer,
    // gives d65.X and d65.Y for the checks below.
    const TChosenSpectrum d65 = ChosenSpectrum(observer, d65File, 0);
    // Values a float holds that a careless writer loses; a name whose bytes
    // are no UTF-8 (DecodeFileName's U+DC80..) is told with U+FFFD.
    const auto odd = std::make_shared<const TLoadedSpectrum>(TLoadedSpectrum{
        QStringLiteral("/m/lamp") + QChar(0xDCE9) + QStringLiteral(".csv"),
        QStringLiteral("LED \u03bb 4000K"),
        {{379.5f, 1.0f / 3.0f}, {380.0f, FLT_MAX}, {381.0f, -FLT_TRUE_MIN}, {832.25f, 1e-30f}}});
    TScene scene = DefaultScene(0, 0);
    // SpectrumPoint makes a point from the chosen spectrum with the scene's options, so its
    // coordinates are d65.X and d65.Y.
    scene.Points.Append(SpectrumPoint(d65, scene.Options));
    scene.Points.Append(MakePoint(0.3f, 0.3f, QStringLiteral("typed"), 1, clRed, 2, true));
    scene.Points.Append(MakePoint(0.4f, 0.4f, QStringLiteral("odd"), 1, clRed, 2, true));
    // Point 1 has D65, point 2 is typed and gets an empty reference, and point 3 has the odd
    // spectrum.
    const std::vector<TSpectrumRef> spectra{d65.Spectrum, {}, odd};

    const QString path = Dir.filePath(QStringLiteral("spectra.lumicor"));
    WriteDocumentFile(path, scene, 400, 400, spectra);
    const TPlotDocument back = ReadDocumentFile(path);
    ExpectSameScene(back.Scene, scene);
    ASSERT_EQ(back.Spectra.size(), 3u);
    ASSERT_TRUE(back.Spectra[0] && back.Spectra[2]);
    EXPECT_FALSE(back.Spectra[1]);
    for (const std::size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        const std::vector<TRawPoint>& a = spectra[i]->Rows;
        const std::vector<TRawPoint>& b = back.Spectra[i]->Rows;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            // Comparing bit patterns catches a sign or a subnormal that comes back changed, which
            // a float comparison could let through.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a[k].X), std::bit_cast<std::uint32_t>(b[k].X)) << k;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(a[k].Y), std::bit_cast<std::uint32_t>(b[k].Y)) << k;
        }
        EXPECT_EQ(back.Spectra[i]->Name, spectra[i]->Name);
    }
    EXPECT_EQ(back.Spectra[0]->FileName, d65File.FileName);
    // The unpaired U+DCE9 in the file name is written as U+FFFD, so the name that comes back
    // differs from the one saved.
    EXPECT_EQ(back.Spectra[2]->FileName, QStringLiteral("/m/lamp\ufffd.csv"));
    // The rows read back weigh to D65's published chromaticity (CIE 15:2018, Table 11.3: 0.31272, 0.32903).
    const auto [x, y] = RowsChromaticity(*observer, back.Spectra[0]->Rows);
    EXPECT_NEAR(x, 0.31272, 5e-5);
    EXPECT_NEAR(y, 0.32903, 5e-5);
    EXPECT_EQ(x, d65.X);
    EXPECT_EQ(y, d65.Y);

    // One row a line; read and saved again, the same text.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Each row is written as a short array on its own line, indented 20 spaces. The float 1/3 is
    // written as 0.33333334, which reads back as the same float.
    EXPECT_TRUE(text.contains("\n                    [560, 100]")) << text.left(3000).constData();
    EXPECT_TRUE(text.contains("[379.5, 0.33333334],\n")) << text.right(3000).constData();
    // Saving the document that was read, spectra included, gives the file's text byte for byte.
    EXPECT_EQ(DocumentJson(back.Scene, 400, 400, back.Spectra), text);

    // A document without the key (as every older one) opens with typed points only.
    const TPlotDocument old = ReadDocumentJson(Changed([](QJsonObject&) {}));
    EXPECT_EQ(old.Spectra, (std::vector<TSpectrumRef>(2)));
}
