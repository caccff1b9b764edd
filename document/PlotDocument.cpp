/*
 * Converts a plot scene with its points' spectra to and from a versioned JSON document, and reads
 * and writes such documents as files. Writing builds a QJsonObject from small per-part builders
 * (colours as #RRGGBB, enum values by name, floats as their shortest doubles), prints it indented,
 * puts each two-number row on one line, and places the format and version keys first. Before
 * handing the text back, DocumentJson reads it through ReadDocumentJson and compares the rebuilt
 * object with the original, so a plot that would not read back the same is refused. Reading walks
 * the object with TReader, which names each value by its dotted path, so every EDocumentError says
 * where in the file the fault lies.
 */
#include "document/PlotDocument.h"

#include "base/CieNumber.h"
#include "base/FileAccess.h"
#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "output/ImageFile.h"
#include "scene/CiePoints.h"
#include "scene/DiagramView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

namespace {

// Pairs a name written in the file with the integer the scene stores; the tables below are
// searched in order both ways, by NameOf when writing and by TReader::Choice when reading.
struct TNamedValue {
    const char* Name;
    int Value;
};

// A shape number outside this table makes NameOf throw, so such a plot cannot be saved.
const TNamedValue Shapes[] = {{"circle", 1}, {"square", 2}, {"triangle", 3}, {"plus", 4}, {"cross", 5}, {"star", 6}};
// TPlotOptions holds the fill as two bools; OptionsObject folds them into one of these values and
// ReadOptions splits it back.
enum TFill { NoFill, FullFill, GamutFill };
const TNamedValue Fills[] = {{"none", NoFill}, {"full", FullFill}, {"gamut", GamutFill}};
const TNamedValue LabelModes[] = {{"hide", 0}, {"list", 1}, {"attached", 2}};

// The font dialog's range.
constexpr int MinFontSize = 4;
constexpr int MaxFontSize = 14;
// Bounds for a point's symbol size when reading; a saved size outside them fails the read-back
// check in DocumentJson.
constexpr int MinSymbolSize = 1;
constexpr int MaxSymbolSize = 8;
// What the custom gamut dialog lets the user type.
constexpr int MaxGamutName = 30;

// ------------------------------------------------------------ writing

QString ColorText(TColor c)
{
    // Each channel becomes two hex digits, zero-padded and upper case: red 10, green 255, blue 0
    // gives "#0AFF00", the form TReader::Color takes back.
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(c), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(c), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// An unknown value throws rather than writing a name that Choice would refuse on opening; a fill
// of 7 would give "A fill of 7 cannot be saved".
QString NameOf(std::span<const TNamedValue> table, int value, const char* what)
{
    for (const TNamedValue& n : table)
        if (n.Value == value)
            return QLatin1String(n.Name);
    throw ELumicorError(QStringLiteral("A %1 of %2 cannot be saved").arg(QLatin1String(what)).arg(value));
}

// The double with the fewest digits that still reads back as the float, so the
// file says 0.3127 and not 0.3127000033855438.
double ShortestDouble(float f)
{
    // Both ignore the C library's locale, which strtod would follow: in a
    // German locale it stops at the '.' and every coordinate became 0.
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same float, and
    // from_chars reads that text as a double, so 0.3127f becomes 0.3127; if either step fails, the
    // float is widened as it is.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0.0;
    if (ec != std::errc() || std::from_chars(buf, end, d).ec != std::errc())
        return double(f);
    return d;
}

QString StandardKey(TStandardId id)
{
    const std::optional<TNamedStandard> named = NamedStandard(id);
    // A standard without a named entry is written as "custom"; its primaries go separately under
    // "customGamut".
    return named ? QLatin1String(named->Key) : QStringLiteral("custom");
}

QJsonObject XyObject(float x, float y)
{
    return QJsonObject{{QStringLiteral("x"), ShortestDouble(x)}, {QStringLiteral("y"), ShortestDouble(y)}};
}

QJsonObject GamutObject(const TCustomGamut& g)
{
    const TColorStd& s = g.Primaries;
    return QJsonObject{
        {QStringLiteral("name"), g.Name},
        {QStringLiteral("red"), XyObject(s.RedX, s.RedY)},
        {QStringLiteral("green"), XyObject(s.GreenX, s.GreenY)},
        {QStringLiteral("blue"), XyObject(s.BlueX, s.BlueY)},
        {QStringLiteral("white"), XyObject(s.WhiteX, s.WhiteY)},
    };
}

QJsonObject FontObject(const TFont& f)
{
    return QJsonObject{
        {QStringLiteral("family"), f.Name},
        {QStringLiteral("size"), f.Size},
        {QStringLiteral("bold"), f.Bold},
        {QStringLiteral("italic"), f.Italic},
        {QStringLiteral("underline"), f.Underline},
        {QStringLiteral("strikeOut"), f.StrikeOut},
        {QStringLiteral("color"), ColorText(f.Color)},
    };
}

QJsonObject OptionsObject(const TPlotOptions& o)
{
    // FullColor takes precedence when both bools are set, so that pair is written as "full" and
    // reads back with GamutOnly false.
    const int fill = o.FullColor ? FullFill : o.GamutOnly ? GamutFill : NoFill;
    return QJsonObject{
        {QStringLiteral("title"), o.Title},
        {QStringLiteral("showTitle"), o.ShowTitle},
        {QStringLiteral("titleColor"), ColorText(o.TitleColor)},
        {QStringLiteral("xCaption"), o.XCaption},
        {QStringLiteral("yCaption"), o.YCaption},
        {QStringLiteral("axisColor"), ColorText(o.AxisColor)},
        {QStringLiteral("backColor"), ColorText(o.BackColor)},
        {QStringLiteral("plotColor"), ColorText(o.PlotColor)},
        {QStringLiteral("font"), FontObject(o.Font)},
        {QStringLiteral("hideGrid"), o.HideGrid},
        {QStringLiteral("fill"), NameOf(Fills, fill, "fill")},
        {QStringLiteral("labels"), NameOf(LabelModes, o.LabelMode, "label mode")},
        {QStringLiteral("planckianLocus"), o.PlanckianLocus},
        {QStringLiteral("daylightLocus"), o.DaylightLocus},
        {QStringLiteral("wavelengthLabels"), o.WavelengthLabels},
    };
}

// A file name's bytes that are no UTF-8 (U+DC80..U+DCFF, see FileNames.h)
// have no place in JSON text; the name is only told, so they become U+FFFD.
QString ToldText(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // A valid high-low pair is stepped over as a whole; a lone high or any low surrogate left
        // over is replaced in place, so the text keeps its length.
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

QJsonObject SpectrumObject(const TLoadedSpectrum& s)
{
    // Each row is written as a two-value array [X, Y], the [wavelength, value] shape that
    // ReadSpectrum expects.
    QJsonArray rows;
    for (const TRawPoint& row : s.Rows)
        rows.append(QJsonArray{ShortestDouble(row.X), ShortestDouble(row.Y)});
    return QJsonObject{
        {QStringLiteral("file"), ToldText(s.FileName)},
        {QStringLiteral("name"), ToldText(s.Name)},
        {QStringLiteral("rows"), rows},
    };
}

QJsonObject PointObject(const TCieData& p, const TSpectrumRef& spectrum)
{
    QJsonObject o{
        {QStringLiteral("x"), ShortestDouble(p.X)},
        {QStringLiteral("y"), ShortestDouble(p.Y)},
        {QStringLiteral("label"), p.Label},
        {QStringLiteral("shape"), NameOf(Shapes, p.Shape, "shape")},
        {QStringLiteral("color"), ColorText(p.Color)},
        {QStringLiteral("size"), int(p.Size)},
        {QStringLiteral("filled"), p.Filled},
    };
    // A null spectrum writes no "spectrum" key, which ReadPoints reads back as a null spectrum.
    if (spectrum)
        o.insert(QStringLiteral("spectrum"), SpectrumObject(*spectrum));
    return o;
}

// Qt writes each number of a row on a line of its own; a row [w, v] on one
// line keeps a spectrum readable and the file a third of the size. Strings
// hold no raw newline, so this shape is only ever such an array.
QByteArray JoinRows(const QByteArray& text)
{
    // The characters that a number in Qt's JSON output can hold.
    const auto isNumber = [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    // From a '\n', past the indent, to the end of a number; -1 if none is there.
    const auto numberLine = [&](qsizetype at, char end) -> std::pair<qsizetype, qsizetype> {
        if (at >= text.size() || text[at] != '\n')
            return {-1, -1};
        qsizetype i = at + 1;
        while (i < text.size() && text[i] == ' ')
            ++i;
        const qsizetype start = i;
        while (i < text.size() && isNumber(text[i]))
            ++i;
        // A first number must be followed directly by its ','; a second is given '\0', so nothing
        // after it is checked here and the caller looks for the newline and the ']' itself.
        if (i == start || (end != '\0' && (i >= text.size() || text[i] != end)))
            return {-1, -1};
        return {start, i};
    };
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Qt's "[\n            380,\n            0.5\n        ]" becomes "[380, 0.5]"; empty
        // arrays, arrays of other sizes and arrays of objects fail a test below and are copied
        // byte by byte.
        if (text[i] == '[') {
            const auto [s1, e1] = numberLine(i + 1, ',');
            if (s1 >= 0) {
                const auto [s2, e2] = numberLine(e1 + 1, '\0');
                if (s2 >= 0 && e2 < text.size() && text[e2] == '\n') {
                    qsizetype j = e2 + 1;
                    while (j < text.size() && text[j] == ' ')
                        ++j;
                    if (j < text.size() && text[j] == ']') {
                        out += '[';
                        out += text.mid(s1, e1 - s1);
                        out += ", ";
                        out += text.mid(s2, e2 - s2);
                        out += ']';
                        // Resuming after the ']' drops the newlines and indents that the joined
                        // row skipped.
                        i = j + 1;
                        continue;
                    }
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

// ------------------------------------------------------------ reading

// How a value is shown in a message: as the file has it, shortened.
QString Shown(const QJsonValue& v)
{
    // QJsonDocument prints only arrays and objects, so the value is wrapped in an array and mid
    // strips the two brackets; a text longer than 40 characters is cut to 37 plus "...", 40 in
    // all.
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
    text = text.mid(1, text.size() - 2);
    return text.size() > 40 ? text.left(37) + QStringLiteral("...") : text;
}

// One object of the document, known by its place in it.
class TReader {
public:
    // Holds a copy of one object and its path from the root: empty for the root, "options" for a
    // nested object, or "points[3]" for an element of a list.
    TReader(const QJsonObject& object, const QString& path)
        : Object_(object),
          Path_(path)
    {
    }

    const QString& Path() const { return Path_; }

    QString Key(const char* key) const
    {
        // At the root Key("title") is "title"; inside "options.font" Key("size") is
        // "options.font.size".
        return Path_.isEmpty() ? QLatin1String(key) : Path_ + QLatin1Char('.') + QLatin1String(key);
    }

    // A key that is present with a null value still counts, and the typed getter then refuses it
    // for its type.
    bool Has(const char* key) const { return !Object_.value(QLatin1String(key)).isUndefined(); }

    // Every typed getter starts here, so an absent key gives "is missing" and a present one of the
    // wrong type goes to Refuse.
    QJsonValue Need(const char* key) const
    {
        const QJsonValue v = Object_.value(QLatin1String(key));
        if (v.isUndefined())
            throw EDocumentError(Key(key), QStringLiteral("is missing"));
        return v;
    }

    [[noreturn]] void Refuse(const char* key, const QString& why) const
    {
        // The message quotes the value as the file has it: a font size of 20 gives
        // "\"options.font.size\" is 20, not a whole number from 4 to 14".
        throw EDocumentError(Key(key), QStringLiteral("is %1, %2").arg(Shown(Object_.value(QLatin1String(key))), why));
    }

    QString String(const char* key) const
    {
        const QJsonValue v = Need(key);
        if (!v.isString())
            Refuse(key, QStringLiteral("not a text"));
        return v.toString();
    }

    bool Bool(const char* key) const
    {
        const QJsonValue v = Need(key);
        if (!v.isBool())
            Refuse(key, QStringLiteral("not true or false"));
        return v.toBool();
    }

    double Number(const char* key) const
    {
        const QJsonValue v = Need(key);
        if (!v.isDouble())
            Refuse(key, QStringLiteral("not a number"));
        return v.toDouble();
    }

    int Integer(const char* key, int min, int max) const
    {
        const double d = Number(key);
        // A fraction such as 2.5 fails the floor test, and the range test comes before the int
        // conversion, so only values inside min..max are ever converted.
        if (d != std::floor(d) || d < min || d > max)
            Refuse(key, QStringLiteral("not a whole number from %1 to %2").arg(min).arg(max));
        return int(d);
    }

    float Coordinate(const char* key) const
    {
        const double d = Number(key);
        if (!IsCieNumber(d))
            Refuse(key, QStringLiteral("not a coordinate that the point editor takes"));
        return float(d);
    }

    TColor Color(const char* key) const
    {
        const QString text = String(key);
        // Exactly a '#' and six hex digits of either case; toLatin1 turns a character outside
        // Latin-1 into 0, which isxdigit rejects.
        bool ok = text.size() == 7 && text[0] == QLatin1Char('#');
        for (qsizetype i = 1; ok && i < text.size(); ++i)
            ok = std::isxdigit(static_cast<unsigned char>(text[i].toLatin1())) != 0;
        if (!ok)
            Refuse(key, QStringLiteral("not a colour #RRGGBB"));
        // "#0aff00" gives 0x0AFF00, split into red 10, green 255 and blue 0.
        const uint v = text.mid(1).toUInt(nullptr, 16);
        return RGBColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
    }

    int Choice(const char* key, std::span<const TNamedValue> table) const
    {
        // Names are compared case-sensitively; on no match the message lists all the table's
        // names, such as "not one of none, full, gamut", and Refuse never returns, so the function
        // needs no final return.
        const QString text = String(key);
        QStringList names;
        for (const TNamedValue& n : table) {
            if (text == QLatin1String(n.Name))
                return n.Value;
            names << QLatin1String(n.Name);
        }
        Refuse(key, QStringLiteral("not one of %1").arg(names.join(QStringLiteral(", "))));
    }

    TReader Object(const char* key) const
    {
        const QJsonValue v = Need(key);
        if (!v.isObject())
            Refuse(key, QStringLiteral("not an object"));
        // The nested reader's path extends this one's, so faults deep inside name their full path.
        return TReader(v.toObject(), Key(key));
    }

    QJsonArray Array(const char* key) const
    {
        const QJsonValue v = Need(key);
        if (!v.isArray())
            Refuse(key, QStringLiteral("not a list"));
        return v.toArray();
    }

private:
    QJsonObject Object_;
    QString Path_;
};

TFont ReadFont(const TReader& r)
{
    TFont f;
    f.Name = r.String("family");
    // A family of spaces only is refused as well as an empty one.
    if (f.Name.trimmed().isEmpty())
        r.Refuse("family", QStringLiteral("not the name of a font"));
    f.Size = r.Integer("size", MinFontSize, MaxFontSize);
    f.Bold = r.Bool("bold");
    f.Italic = r.Bool("italic");
    f.Underline = r.Bool("underline");
    f.StrikeOut = r.Bool("strikeOut");
    f.Color = r.Color("color");
    return f;
}

void ReadOptions(const TReader& r, TPlotOptions& o)
{
    o.Title = r.String("title");
    o.ShowTitle = r.Bool("showTitle");
    o.TitleColor = r.Color("titleColor");
    o.XCaption = r.String("xCaption");
    o.YCaption = r.String("yCaption");
    o.AxisColor = r.Color("axisColor");
    o.BackColor = r.Color("backColor");
    o.PlotColor = r.Color("plotColor");
    o.Font = ReadFont(r.Object("font"));
    o.HideGrid = r.Bool("hideGrid");
    // The single fill name maps back onto the two bools; Choice has already limited it to the
    // table's values.
    const int fill = r.Choice("fill", Fills);
    o.FullColor = fill == FullFill;
    o.GamutOnly = fill == GamutFill;
    // Choice allows only 0 to 2 here, so the narrowing cast keeps the value.
    o.LabelMode = std::uint8_t(r.Choice("labels", LabelModes));
    o.PlanckianLocus = r.Bool("planckianLocus");
    o.DaylightLocus = r.Bool("daylightLocus");
    o.WavelengthLabels = r.Bool("wavelengthLabels");
}

TCieData ReadPoint(const TReader& r)
{
    TCieData p;
    p.X = r.Coordinate("x");
    p.Y = r.Coordinate("y");
    p.Label = r.String("label");
    // Only the table's values 1 to 6 get past Choice, so the cast to uint8 keeps them.
    p.Shape = std::uint8_t(r.Choice("shape", Shapes));
    p.Color = r.Color("color");
    p.Size = std::uint8_t(r.Integer("size", MinSymbolSize, MaxSymbolSize));
    p.Filled = r.Bool("filled");
    return p;
}

// A 32-bit float, as the readers hold a spectrum's values.
float RowValue(const QJsonValue& v, const QString& key)
{
    // The key comes from the caller, since a row is an array and has no TReader to name its
    // values.
    if (!v.isDouble() || !IsCieNumber(v.toDouble()))
        throw EDocumentError(key, QStringLiteral("is %1, not a finite number").arg(Shown(v)));
    return float(v.toDouble());
}

TSpectrumRef ReadSpectrum(const TReader& r)
{
    TLoadedSpectrum s;
    s.FileName = r.String("file");
    s.Name = r.String("name");
    const QJsonArray rows = r.Array("rows");
    // Both an empty list and one longer than MaxSpecRows are refused before any row is read.
    if (rows.isEmpty() || rows.size() > MaxSpecRows)
        throw EDocumentError(r.Key("rows"),
                             QStringLiteral("holds %1 rows, not 1 to %2").arg(rows.size()).arg(MaxSpecRows));
    s.Rows.reserve(std::size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString key = r.Key("rows") + QStringLiteral("[%1]").arg(i);
        // toArray of a value that is not an array gives an empty array; the test below refuses
        // that as well as rows of other than two values.
        const QJsonArray row = rows[i].toArray();
        if (!rows[i].isArray() || row.size() != 2)
            throw EDocumentError(key, QStringLiteral("is %1, not a row [wavelength, value]").arg(Shown(rows[i])));
        s.Rows.push_back(TRawPoint{RowValue(row[0], key + QStringLiteral("[0]")),
                                   RowValue(row[1], key + QStringLiteral("[1]"))});
    }
    return std::make_shared<const TLoadedSpectrum>(std::move(s));
}

void ReadPoints(const TReader& r, TCiePoints& points, std::vector<TSpectrumRef>& spectra)
{
    const QJsonArray list = r.Array("points");
    // The length limit is checked before any point is read.
    if (list.size() > MaxCiePoints)
        throw EDocumentError(r.Key("points"),
                             QStringLiteral("holds %1 points, more than %2").arg(list.size()).arg(MaxCiePoints));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString key = r.Key("points") + QStringLiteral("[%1]").arg(i);
        if (!list[i].isObject())
            throw EDocumentError(key, QStringLiteral("is %1, not an object").arg(Shown(list[i])));
        // A reader for this point alone, so a fault is named like "points[3].x".
        const TReader point(list[i].toObject(), key);
        // Exactly one spectrum entry is added per point, null where the point has none, so
        // spectra[k] belongs to the k-th point read.
        points.Append(ReadPoint(point));
        // Optional: files of older versions name no spectrum.
        spectra.push_back(list[i].toObject().contains(QStringLiteral("spectrum")) ? ReadSpectrum(point.Object("spectrum"))
                                                                                  : TSpectrumRef{});
    }
}

void ReadXy(const TReader& r, float& x, float& y)
{
    x = r.Coordinate("x");
    y = r.Coordinate("y");
}

// The custom gamut dialog's rules: a name it could show, and primaries that CheckGamut takes.
TCustomGamut ReadGamut(const TReader& r)
{
    TCustomGamut g;
    g.Name = r.String("name");
    // The length counts UTF-16 units, and a name of spaces only counts as empty.
    if (g.Name.trimmed().isEmpty() || g.Name.size() > MaxGamutName)
        r.Refuse("name", QStringLiteral("not a name of 1 to %1 characters").arg(MaxGamutName));
    TColorStd& s = g.Primaries;
    ReadXy(r.Object("red"), s.RedX, s.RedY);
    ReadXy(r.Object("green"), s.GreenX, s.GreenY);
    ReadXy(r.Object("blue"), s.BlueX, s.BlueY);
    ReadXy(r.Object("white"), s.WhiteX, s.WhiteY);
    // A gamut error is raised again as a document error at the gamut's own path, so opening
    // reports it like any other fault of the file.
    try {
        CheckGamut(s);
    } catch (const EGamutError& e) {
        throw EDocumentError(r.Path(), QStringLiteral("cannot serve as a colour standard: %1").arg(e.Message));
    }
    return g;
}

void ReadStandard(const TReader& r, TScene& scene)
{
    // The custom gamut is read and checked even when a named standard is chosen, since every
    // document carries it.
    const QString key = r.String("standard");
    const std::optional<TStandardId> id = StandardOfKey(key);
    if (!id) {
        QStringList keys;
        for (const TNamedStandard& n : NamedStandards())
            keys << QLatin1String(n.Key);
        keys << QStringLiteral("custom");
        r.Refuse("standard", QStringLiteral("not one of %1").arg(keys.join(QStringLiteral(", "))));
    }
    scene.CustomGamut = ReadGamut(r.Object("customGamut"));
    SelectStandard(scene, *id);
}

// Documents from before the u'v' view hold no key: the xy diagram.
void ReadDiagram(const TReader& r, TScene& scene)
{
    // An absent key leaves the diagram that DefaultScene set.
    if (!r.Has("diagram"))
        return;
    const std::optional<TPlaneKind> kind = DiagramOfKey(r.String("diagram"));
    if (!kind)
        r.Refuse("diagram", QStringLiteral("not one of xy, uv"));
    SetDiagramFrame(scene, *kind);
}

// Documents from before the observer was chosen were all 1931 2°. The
// table itself is the reader's to give (SelectObserver).
TObserverId ReadObserver(const TReader& r)
{
    // An absent key gives 1931 2° directly; a present one must name a known observer.
    if (!r.Has("observer"))
        return TObserverId::Cie1931_2;
    const std::optional<TObserverId> id = ObserverFromKey(r.String("observer"));
    if (!id) {
        QStringList keys;
        for (const TObserverId known : ObserverIds())
            keys << ObserverKey(known);
        r.Refuse("observer", QStringLiteral("not one of %1").arg(keys.join(QStringLiteral(", "))));
    }
    return *id;
}

} // namespace

static QString DocumentErrorText(const QString& key, const QString& detail)
{
    // With no key the detail stands alone; otherwise the key is quoted first, as in
    // "\"points[2].size\" is 9, ...".
    return key.isEmpty() ? detail : QStringLiteral("\"%1\" %2").arg(key, detail);
}

// The message names no file: the callers that know it put it first.
EDocumentError::EDocumentError(const QString& key, const QString& detail, int line)
    : EFileError(DocumentErrorText(key, detail), QString(), line, DocumentErrorText(key, detail)),
      Key(key)
{
}

QJsonObject DocumentObject(const TScene& scene, int exportWidth, int exportHeight,
                           std::span<const TSpectrumRef> spectra)
{
    QJsonArray points;
    // Points are indexed from 1 to Count; spectra may be shorter than the list, and points past
    // its end are written without a spectrum.
    for (int i = 1; i <= scene.Points.Count; ++i) {
        const std::size_t k = std::size_t(i - 1);
        points.append(PointObject(scene.Points.List[i], k < spectra.size() ? spectra[k] : TSpectrumRef{}));
    }
    return QJsonObject{
        {QStringLiteral("format"), DocumentFormat},
        {QStringLiteral("version"), DocumentVersion},
        {QStringLiteral("standard"), StandardKey(scene.StandardId)},
        {QStringLiteral("diagram"), DiagramKey(scene.Plane.Kind)},
        {QStringLiteral("observer"), ObserverKey(scene.ObserverId)},
        {QStringLiteral("customGamut"), GamutObject(scene.CustomGamut)},
        {QStringLiteral("options"), OptionsObject(scene.Options)},
        {QStringLiteral("points"), points},
        {QStringLiteral("exportSize"),
         QJsonObject{{QStringLiteral("width"), exportWidth}, {QStringLiteral("height"), exportHeight}}},
    };
}

QByteArray DocumentJson(const TScene& scene, int exportWidth, int exportHeight, std::span<const TSpectrumRef> spectra)
{
    // QJsonObject keeps its keys sorted; the two that say what the file is go
    // first, where a reader of the text looks for them.
    const QJsonObject object = DocumentObject(scene, exportWidth, exportHeight, spectra);
    QJsonObject rest = object;
    rest.remove(QStringLiteral("format"));
    rest.remove(QStringLiteral("version"));
    // The remaining keys are printed indented and their rows joined.
    QByteArray body = JoinRows(QJsonDocument(rest).toJson(QJsonDocument::Indented));
    // Qt's parser drops a U+FEFF that begins a string, taking it for a byte
    // order mark; written as an escape it reads back. Outside strings the
    // text is ASCII, so these bytes are always that character.
    body.replace("\xEF\xBB\xBF", "\\ufeff");
    const QByteArray head = QStringLiteral("{\n    \"format\": \"%1\",\n    \"version\": %2,\n")
                                .arg(DocumentFormat)
                                .arg(DocumentVersion)
                                .toUtf8();
    // The body's first line, its opening "{", is dropped; the head supplies the brace and ends
    // with a comma, so the remaining keys follow it as one object.
    const QByteArray json = head + body.mid(body.indexOf('\n') + 1);

    // A document that opening would refuse or change is never written: read
    // it back as opening does and compare.
    TPlotDocument back;
    try {
        // The saved text goes through exactly the path that opening uses, including its limits on
        // sizes, counts and names.
        back = ReadDocumentJson(json);
    } catch (const EDocumentError& e) {
        // A reading fault becomes an ELumicorError, so the saver's caller sees one kind of error.
        throw ELumicorError(QStringLiteral("The plot cannot be saved as a document: %1").arg(e.Message));
    }
    // The rebuilt object is compared with the one built before printing, so any value that the
    // reader or the scene setters would change makes saving throw.
    if (DocumentObject(back.Scene, back.ExportWidth, back.ExportHeight, back.Spectra) != object)
        throw ELumicorError(QStringLiteral("The plot cannot be saved as a document: it would not read back the same"));
    return json;
}

TPlotDocument ReadDocumentJson(const QByteArray& json)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError)
        throw EDocumentError(QString(),
                             QStringLiteral("The file is not a JSON document (%1 at character %2)")
                                 .arg(parse.errorString())
                                 .arg(parse.offset),
                             int(json.left(parse.offset).count('\n')) + 1);
    if (!doc.isObject())
        throw EDocumentError(QString(), QStringLiteral("The file is not a plot document: it holds no JSON object"));
    const TReader r(doc.object(), QString());

    if (r.String("format") != DocumentFormat)
        r.Refuse("format", QStringLiteral("not \"%1\"").arg(DocumentFormat));
    // A newer version may hold anything, so nothing else of it is read.
    const double version = r.Number("version");
    // A whole number above DocumentVersion gets the "newer" message; a fraction or an older number
    // gets the plain refusal below.
    if (version == std::floor(version) && version > DocumentVersion)
        r.Refuse("version", QStringLiteral("newer than this program reads (%1)").arg(DocumentVersion));
    if (version != DocumentVersion)
        r.Refuse("version", QStringLiteral("not %1").arg(DocumentVersion));

    TPlotDocument out;
    // Values absent from older documents, the diagram here, keep what DefaultScene set; everything
    // else is overwritten below.
    out.Scene = DefaultScene(0, 0);
    ReadDiagram(r, out.Scene);
    ReadStandard(r, out.Scene);
    out.Scene.ObserverId = ReadObserver(r);
    ReadOptions(r.Object("options"), out.Scene.Options);
    // The options are read first and then handed to SetPlotOptions as a whole, before the points
    // are read.
    SetPlotOptions(out.Scene);
    ReadPoints(r, out.Scene.Points, out.Spectra);
    const TReader size = r.Object("exportSize");
    // Both export sides must be whole numbers from MinExportSide to MaxExportSide.
    out.ExportWidth = size.Integer("width", MinExportSide, MaxExportSide);
    out.ExportHeight = size.Integer("height", MinExportSide, MaxExportSide);
    return out;
}

void WriteDocumentFile(const QString& fileName, const TScene& scene, int exportWidth, int exportHeight,
                       std::span<const TSpectrumRef> spectra)
{
    // The text is built and checked in full before the file is touched, so a refused plot leaves
    // any existing file unwritten.
    const QByteArray json = DocumentJson(scene, exportWidth, exportHeight, spectra);
    WriteFileAtomically(fileName, [&](QIODevice& out) { WriteBytes(out, json); });
}

TPlotDocument ReadDocumentFile(const QString& fileName)
{
    QFile file;
    if (const int err = OpenFileForReading(file, fileName))
        RaiseIoError(err);
    // Both size checks throw the same error, with the file name set, since an EDocumentError's
    // message names no file.
    const auto tooLarge = [&] {
        EDocumentError e(QString(), QStringLiteral("The file is larger than %1 MiB, the most that a plot document holds")
                                        .arg(MaxDocumentBytes >> 20));
        e.FileName = fileName;
        return e;
    };
    if (file.size() > MaxDocumentBytes)
        throw tooLarge();
    // A FIFO's size is 0, whatever comes through it.
    const QByteArray json = ReadUpTo(file, MaxDocumentBytes, fileName);
    // The bytes actually read are checked again, since the size above tells nothing about such a
    // stream.
    if (json.size() > MaxDocumentBytes)
        throw tooLarge();
    try {
        return ReadDocumentJson(json);
    } catch (EDocumentError& e) {
        e.FileName = fileName;
        throw;
    }
}

void FixDocumentExtension(QString& fileName)
{
    // FixExtension is given the document extension with its leading dot.
    FixExtension(QLatin1Char('.') + DocumentExtension, fileName);
}
