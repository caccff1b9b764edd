/*
 * Turns the words of the lumicor-cli command line into a TCliCommand for xy, render, help or
 * version, and raises ECliUsage with a message for the user on the first wrong word.
 * ParseCommandLine registers the value and flag option tables with QCommandLineParser and marks
 * single-dash words so they cannot be taken as short options. It then replays the options in the
 * order given through ApplyOption and ApplyFlag, which check each value and fill cmd and
 * cmd.Render. Checks that span several options follow, and they decide the xy files or the render
 * output and its image format. IsToolOption answers from the same option tables, while CliUsage is
 * fixed text.
 */
#include "cli/CliOptions.h"

#include "base/CieNumber.h"
#include "base/ExportTypes.h"
#include "scene/CiePoints.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// toInt with base 10 takes a leading '+', so '+' is refused on its own. Any side from 1 to
// CliMaxSide is accepted. "400" gives 400; "0", "abc" and "+5" throw, quoting the whole --size
// value.
int ParseSide(const QString& text, const QString& whole)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+')) || v < 1 || v > CliMaxSide)
        throw ECliUsage(QStringLiteral("--size: '%1' is not 1 to %2 pixels or WxH").arg(whole).arg(CliMaxSide));
    return v;
}

// As the point editor reads a typed coordinate, within the range that --point
// takes: a chromaticity with room to spare. "0,3127,0,329" (decimal commas)
// would otherwise draw a point at (0, 3127) labelled "0,329".
float ParseCoordinate(const QString& text, const QString& whole, const char* axis)
{
    // ReadCieNumber reads as the point editor does. With "0,3127,0,329", splitting on commas gives
    // y = "3127", which is past CliMaxCoordinate, so the message hints at '.' for decimals.
    const std::optional<float> v = ReadCieNumber(text);
    if (!v)
        throw ECliUsage(QStringLiteral("--point: '%1' is not X,Y[,LABEL] with numbers X and Y").arg(whole));
    if (*v < CliMinCoordinate || *v > CliMaxCoordinate)
        throw ECliUsage(
            QStringLiteral("--point: '%1': %2 = %3 is outside %4 to %5, the range of x and y "
                           "(decimals take '.', as in 0.3127,0.329)")
                .arg(whole, QLatin1String(axis), text.trimmed(), QStringLiteral("-0.1"), QStringLiteral("1.1")));
    return *v;
}

TColor ParseColor(const QString& option, const QString& text)
{
    // The text must be '#' and six hex digits. toUInt reads the digits, and the loop below checks
    // each character as well. For "#203040", v = 0x203040, which gives red 32, green 48 and blue
    // 64.
    bool ok = text.size() == 7 && text.startsWith(QLatin1Char('#'));
    const uint v = ok ? text.mid(1).toUInt(&ok, 16) : 0;
    // The loop starts at 1, past the '#'. toLatin1 gives 0 for a character outside Latin-1, and
    // isxdigit refuses 0. The cast to unsigned char keeps isxdigit's argument in its defined
    // range.
    for (qsizetype i = 1; ok && i < text.size(); ++i)
        ok = std::isxdigit(static_cast<unsigned char>(text[i].toLatin1()));
    if (!ok)
        throw ECliUsage(QStringLiteral("%1: '%2' is not a colour #RRGGBB").arg(option, text));
    return RGBColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

// RX,RY,GX,GY,BX,BY[,WX,WY], each read as the point editor reads a number; D65 when no white is given.
TColorStd ParsePrimaries(const QString& value)
{
    // Exactly 6 or 8 numbers. v starts with the D65 white in its last two places, so with 6 parts
    // the white stays D65.
    const QStringList parts = value.split(QLatin1Char(','));
    const auto wrong = [&] {
        return ECliUsage(QStringLiteral("--primaries: '%1' is not RX,RY,GX,GY,BX,BY[,WX,WY] with numbers").arg(value));
    };
    if (parts.size() != 6 && parts.size() != 8)
        throw wrong();
    float v[8] = {0, 0, 0, 0, 0, 0, D65WhiteX, D65WhiteY};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<float> read = ReadCieNumber(parts[i]);
        if (!read)
            throw wrong();
        v[i] = *read;
    }
    // The braces take TColorStd's field order: blue (v[4], v[5]), green (v[2], v[3]), red (v[0],
    // v[1]), white (v[6], v[7]). CheckGamut's refusal is passed on as a usage error with its own
    // message after "--primaries: ".
    const TColorStd primaries{v[4], v[5], v[2], v[3], v[0], v[1], v[6], v[7]};
    try {
        CheckGamut(primaries);
    } catch (const EGamutError& e) {
        throw ECliUsage(QStringLiteral("--primaries: ") + e.Message);
    }
    return primaries;
}

// Finds value among the names by exact, case-sensitive match, in list order. When none matches,
// the message lists every name joined by '|'. For example, "--fill Full" gives "--fill: 'Full' is
// not one of none|full|gamut".
template <class T>
T Choose(const QString& option, const QString& value, std::initializer_list<std::pair<const char*, T>> choices)
{
    QStringList names;
    for (const auto& [name, result] : choices) {
        if (value == QLatin1String(name))
            return result;
        names << QLatin1String(name);
    }
    throw ECliUsage(QStringLiteral("%1: '%2' is not one of %3").arg(option, value, names.join(QLatin1Char('|'))));
}

// clang-format off
const char* const ValueOptions[] = {
    "cmf",        "size",       "standard",  "fill",      "labels",    "point", "spectrum", "background",
    "axis-color", "plot-color", "x-caption", "y-caption", "primaries", "white", "document", "save-document",
    "format",     "type",       "observer",   "diagram",
    "normalise",
};
// clang-format on
// Options without a value besides --help and --version.
const char* const FlagOptions[] = {"all", "planckian", "daylight", "wavelength-labels", "no-header", "spectra"};
// The options of xy; every other one but --cmf and --observer belongs to render.
const char* const XyOptions[] = {"cmf", "all", "white", "format", "no-header"};

// Exact match of name against a fixed table, whose length N comes from the array's type.
template <std::size_t N>
bool IsOneOf(const QString& name, const char* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* known) { return name == QLatin1String(known); });
}

// ".bmp, .jpg, ... or .pdf": every extension of the export table.
QString OutputExtensions()
{
    // Every extension of ExportTypes, in table order, each with a leading '.'. All but the last
    // are joined with ", ", and the last follows " or ".
    QStringList all;
    for (const TExportType& t : ExportTypes())
        for (const QString& e : t.Extensions)
            all << QLatin1Char('.') + e;
    const QString last = all.takeLast();
    return all.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// --type, else the type that the output's extension names; PNG on standard output.
TImageFormat OutputFormat(const TCliRender& r)
{
    // For standard output there is no file name to read a type from, so --type counts alone and
    // PNG is the default.
    if (r.Output == CliStandardStream)
        return r.Type.value_or(TImageFormat::Png);
    // Neither an extension type nor --type: refused. Both, and different ("plot.bmp --type png"):
    // refused. Otherwise the one given is used, so "plot --type png" gives PNG.
    const std::optional<TImageFormat> named = ImageFormatFromFileName(r.Output);
    if (!named && !r.Type)
        throw ECliUsage(
            QStringLiteral("'%1': the output must end in %2, or give --type").arg(r.Output, OutputExtensions()));
    // A .bmp file holding a PNG would mislead every program that opens it.
    if (named && r.Type && *named != *r.Type)
        throw ECliUsage(QStringLiteral("--type: '%1' ends in the extension of another type").arg(r.Output));
    return r.Type ? *r.Type : *named;
}

bool IsValueOption(const QString& name)
{
    return IsOneOf(name, ValueOptions);
}

// QCommandLineParser takes "-x" for short options, which the tool has none
// of: "-1.csv" is a file and "-0.3,0.2" a point. Such words get a leading
// mark; a mark already in a word is doubled, so that every word, and every
// value after "--option=", comes back as given.
const QChar WordMark(0xFDD0);

// Any mark already in the word is doubled first. A word that starts with one '-' followed by
// something other than '-' gets the mark in front. "-0.3,0.2" is marked; "-" alone (standard input
// or output), "--size" and "x" pass unchanged.
QString Marked(const QString& arg)
{
    QString out = arg;
    out.replace(WordMark, QString(2, WordMark));
    const bool singleDash = arg.size() > 1 && arg[0] == QLatin1Char('-') && arg[1] != QLatin1Char('-');
    return singleDash ? WordMark + out : out;
}

// The front mark is taken off only when a '-' follows it, then doubled marks are halved. A word
// holding the mark followed by "-a" becomes two marks then "-a" after Marked, which does not match
// the front test, and halving gives back the word as typed.
QString Unmarked(const QString& word)
{
    QString out = word.startsWith(WordMark + QLatin1Char('-')) ? word.mid(1) : word;
    return out.replace(QString(2, WordMark), QString(WordMark));
}

// The name has no leading "--". Flags have no Value either.
struct TOptionUse {
    QString Name;
    std::optional<QString> Value; // none: the option ended the line
};

// The parser keeps each option's values apart; this puts them back in the
// order given, so --point and --spectrum keep their places among each other.
std::vector<TOptionUse> OptionsInOrder(const QCommandLineParser& parser)
{
    // optionNames lists each use of an option, repeats included, in the order given. seen counts
    // which use of a name this is, so the n-th use takes the n-th value. With "--point A
    // --spectrum F --point B" the uses come out as (point, A), (spectrum, F), (point, B).
    std::vector<TOptionUse> uses;
    QHash<QString, qsizetype> seen;
    for (const QString& name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        const qsizetype n = seen[name]++;
        uses.push_back({name, n < values.size() ? std::optional<QString>(Unmarked(values[n])) : std::nullopt});
    }
    return uses;
}

// Dispatches on the full name with its "--". A name that matches no branch changes nothing.
// Options are applied in the order given, so for a setting given twice the later value stays.
void ApplyOption(TCliCommand& cmd, const QString& option, const QString& value)
{
    TCliRender& r = cmd.Render;
    if (option == QLatin1String("--cmf")) {
        if (value.isEmpty())
            throw ECliUsage(QStringLiteral("--cmf needs a file name"));
        cmd.CmfPath = value;
    } else if (option == QLatin1String("--size")) {
        // Splits on a lowercase 'x'. "400" gives 400 × 400 and "300x250" gives 300 × 250. "1x2x3"
        // has three parts, and ParseSide on empty text throws with the whole value quoted.
        // "300X250" is one part, which toInt refuses.
        const QStringList parts = value.split(QLatin1Char('x'));
        if (parts.size() == 1) {
            r.Width = r.Height = ParseSide(parts[0], value);
        } else if (parts.size() == 2) {
            r.Width = ParseSide(parts[0], value);
            r.Height = ParseSide(parts[1], value);
        } else {
            ParseSide(QString(), value);
        }
        r.SizeGiven = true;
    } else if (option == QLatin1String("--standard")) {
        // --standard and --primaries both set Standard, so the last of them given counts.
        r.StandardGiven = true;
        r.Standard = Choose<TCliStandard>(option, value,
                                          {{"ebu", TCliStandard::EBU},
                                           {"ntsc", TCliStandard::NTSC},
                                           {"pal-secam", TCliStandard::PalSecam},
                                           {"smpte", TCliStandard::SMPTE},
                                           {"rec709", TCliStandard::Rec709},
                                           {"srgb", TCliStandard::Rec709},
                                           {"dci-p3", TCliStandard::DciP3},
                                           {"display-p3", TCliStandard::DisplayP3},
                                           {"rec2020", TCliStandard::Rec2020},
                                           {"adobe-rgb", TCliStandard::AdobeRgb}});
    } else if (option == QLatin1String("--primaries")) {
        r.Primaries = ParsePrimaries(value);
        r.Standard = TCliStandard::Custom;
        r.StandardGiven = true;
    } else if (option == QLatin1String("--fill")) {
        r.FillGiven = true;
        r.Fill = Choose<TCliFill>(option, value,
                                  {{"none", TCliFill::None}, {"full", TCliFill::Full}, {"gamut", TCliFill::Gamut}});
    } else if (option == QLatin1String("--diagram")) {
        r.Diagram = Choose<TPlaneKind>(option, value, {{"xy", TPlaneKind::Cie1931xy}, {"uv", TPlaneKind::Cie1976uv}});
    } else if (option == QLatin1String("--document") || option == QLatin1String("--save-document")) {
        if (value.isEmpty())
            throw ECliUsage(QStringLiteral("%1 needs a file name").arg(option));
        (option == QLatin1String("--document") ? r.Document : r.SaveDocument) = value;
    } else if (option == QLatin1String("--labels")) {
        r.LabelsGiven = true;
        r.LabelMode = Choose<int>(option, value, {{"hide", 0}, {"list", 1}, {"attached", 2}});
    } else if (option == QLatin1String("--point")) {
        // Anything after the second comma is the label, joined again with commas, so "0.3,0.3,a,b"
        // gets the label "a,b". Given keeps the text as typed.
        const QStringList parts = value.split(QLatin1Char(','));
        if (parts.size() < 2)
            throw ECliUsage(QStringLiteral("--point: '%1' is not X,Y[,LABEL]").arg(value));
        TCliPoint p;
        p.X = ParseCoordinate(parts[0], value, "x");
        p.Y = ParseCoordinate(parts[1], value, "y");
        p.Label = parts.mid(2).join(QLatin1Char(','));
        p.Given = value;
        r.Points.push_back(p);
    } else if (option == QLatin1String("--spectrum")) {
        if (value.isEmpty())
            throw ECliUsage(QStringLiteral("--spectrum needs a file name"));
        TCliPoint p;
        p.FromSpectrum = true;
        p.SpectrumFile = value;
        r.Points.push_back(p);
    } else if (option == QLatin1String("--background")) {
        r.Background = ParseColor(option, value);
    } else if (option == QLatin1String("--axis-color")) {
        r.AxisColor = ParseColor(option, value);
    } else if (option == QLatin1String("--plot-color")) {
        r.PlotColor = ParseColor(option, value);
    } else if (option == QLatin1String("--x-caption")) {
        r.XCaption = value;
    } else if (option == QLatin1String("--y-caption")) {
        r.YCaption = value;
    } else if (option == QLatin1String("--normalise")) {
        r.SpectrumScale = Choose<int>(option, value, {{"peak", 0}, {"560", 1}, {"absolute", 2}});
    } else if (option == QLatin1String("--observer")) {
        // One --observer sets the observer of both commands.
        const std::optional<TObserverId> id = ObserverFromKey(value);
        if (!id) {
            QStringList keys;
            for (const TObserverId known : ObserverIds())
                keys << ObserverKey(known);
            throw ECliUsage(QStringLiteral("--observer: '%1' is not one of %2").arg(value, keys.join(QLatin1Char('|'))));
        }
        cmd.XyObserver = *id;
        r.Observer = *id;
    } else if (option == QLatin1String("--format")) {
        cmd.TableFormat = Choose<TTableFormat>(
            option, value, {{"tsv", TTableFormat::Tsv}, {"csv", TTableFormat::Csv}, {"json", TTableFormat::Json}});
    } else if (option == QLatin1String("--type")) {
        r.Type = Choose<TImageFormat>(option, value,
                                      {{"bmp", TImageFormat::Bmp},
                                       {"jpeg", TImageFormat::Jpeg},
                                       {"png", TImageFormat::Png},
                                       {"svg", TImageFormat::Svg},
                                       {"pdf", TImageFormat::Pdf},
                                       {"wmf", TImageFormat::Wmf},
                                       {"emf", TImageFormat::Emf}});
    } else if (option == QLatin1String("--white")) {
        cmd.XyWhite = Choose<TWhitePoint>(option, value, {{"e", TWhitePoint::E}, {"d65", TWhitePoint::D65}});
    }
    // Checked after every option, so the first point past MaxCiePoints throws at once, whether it
    // came from --point or --spectrum.
    if (r.Points.size() > std::size_t(MaxCiePoints))
        throw ECliUsage(QStringLiteral("at most %1 points (--point and --spectrum together)").arg(MaxCiePoints));
}

void ApplyFlag(TCliCommand& cmd, const QString& name)
{
    if (name == QLatin1String("all"))
        cmd.XyAll = true;
    else if (name == QLatin1String("planckian"))
        cmd.Render.Planckian = true;
    else if (name == QLatin1String("daylight"))
        cmd.Render.Daylight = true;
    else if (name == QLatin1String("wavelength-labels"))
        cmd.Render.WavelengthLabels = true;
    else if (name == QLatin1String("spectra"))
        cmd.Render.Spectra = true;
    else if (name == QLatin1String("no-header"))
        cmd.TableHeader = false;
}

} // namespace

TCliCommand ParseCommandLine(const QStringList& args)
{
    QCommandLineParser parser;
    // Value options take a value named "value". --help, --version and the flags take none.
    for (const char* name : ValueOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    parser.addOption(QCommandLineOption(QStringLiteral("help")));
    parser.addOption(QCommandLineOption(QStringLiteral("version")));
    for (const char* name : FlagOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name)));
    // QCommandLineParser treats the first word as the program's name, so one is put in front of
    // the marked words.
    QStringList marked{QStringLiteral("lumicor-cli")};
    for (const QString& arg : args)
        marked << Marked(arg);
    // parse returns false on an unknown option, on a value option that ends the line, or on
    // "=value" given to a flag.
    const bool parsed = parser.parse(marked);

    // Unknown options are reported first, with the first one named. Unmarked gives back a name as
    // typed if it held the mark.
    if (!parser.unknownOptionNames().isEmpty())
        throw ECliUsage(
            QStringLiteral("unknown option '--%1'").arg(Unmarked(parser.unknownOptionNames().constFirst())));
    const std::vector<TOptionUse> uses = OptionsInOrder(parser);
    // Only the last word can be an option without its value.
    const bool valueMissing = !uses.empty() && !uses.back().Value && IsValueOption(uses.back().Name);
    // The parse failed with no missing value, so a flag was given "=value". Named flags are looked
    // for first, then --help= and --version=. Failing both, the message names --help.
    if (!parsed && !valueMissing) {
        // The parser's one other fault: a value given to an option without one.
        for (const char* flag : FlagOptions) {
            const QString given = QLatin1String("--") + QLatin1String(flag);
            if (std::any_of(args.begin(), args.end(), [&](const QString& arg) { return arg.startsWith(given + '='); }))
                throw ECliUsage(QStringLiteral("%1 takes no value").arg(given));
        }
        const auto given = std::find_if(args.begin(), args.end(), [](const QString& arg) {
            return arg.startsWith(QLatin1String("--help=")) || arg.startsWith(QLatin1String("--version="));
        });
        const QString flag = given != args.end() ? given->section(QLatin1Char('='), 0, 0) : QStringLiteral("--help");
        throw ECliUsage(QStringLiteral("unknown option '%1'").arg(flag));
    }

    TCliCommand cmd;
    QStringList positional;
    for (const QString& arg : parser.positionalArguments())
        positional << Unmarked(arg);
    // The first positional word is the command. Any later words are files, or the render output.
    const bool haveCommand = !positional.isEmpty();
    if (haveCommand) {
        const QString word = positional.takeFirst();
        if (word == QLatin1String("xy"))
            cmd.Command = TCliCommand::Kind::Xy;
        else if (word == QLatin1String("render"))
            cmd.Command = TCliCommand::Kind::Render;
        else
            throw ECliUsage(QStringLiteral("unknown command '%1'").arg(word));
    }

    // In the order given, so the first of --help, --version and a bad value wins.
    bool whiteGiven = false;
    bool normaliseGiven = false;
    for (const TOptionUse& use : uses) {
        // --help or --version ends the parse at once and drops everything applied so far. An
        // earlier option with a bad value has already thrown, so the first of these in the line
        // wins.
        if (use.Name == QLatin1String("help") || use.Name == QLatin1String("version")) {
            TCliCommand only;
            only.Command = use.Name == QLatin1String("help") ? TCliCommand::Kind::Help : TCliCommand::Kind::Version;
            return only;
        }
        const QString option = QLatin1String("--") + use.Name;
        const bool flag = IsOneOf(use.Name, FlagOptions);
        if (!flag && !use.Value)
            throw ECliUsage(QStringLiteral("%1 needs a value").arg(option));
        // Options are checked against the command only when a command is given, and --cmf and
        // --observer belong to both. With no command, the options are still applied and "no
        // command" is raised after the loop.
        if (haveCommand && use.Name != QLatin1String("cmf") && use.Name != QLatin1String("observer")) {
            const bool ofXy = IsOneOf(use.Name, XyOptions);
            if (cmd.Command == TCliCommand::Kind::Xy && !ofXy)
                throw ECliUsage(QStringLiteral("%1 is an option of render, not of xy").arg(option));
            if (cmd.Command == TCliCommand::Kind::Render && ofXy)
                throw ECliUsage(QStringLiteral("%1 is an option of xy, not of render").arg(option));
        }
        // These two are remembered only for the checks after the loop, which need to know whether
        // they were given at all.
        whiteGiven = whiteGiven || use.Name == QLatin1String("white");
        normaliseGiven = normaliseGiven || use.Name == QLatin1String("normalise");
        if (flag)
            ApplyFlag(cmd, use.Name);
        else
            ApplyOption(cmd, option, *use.Value);
    }

    if (!haveCommand)
        throw ECliUsage(QStringLiteral("no command: use xy or render"));
    // Checked after the loop, so --cmf and a non-1931 --observer are refused in either order.
    if (!cmd.CmfPath.isEmpty() && cmd.XyObserver != TObserverId::Cie1931_2)
        throw ECliUsage(QStringLiteral("--cmf replaces the CIE 1931 2° table only; it cannot go with --observer %1")
                            .arg(ObserverKey(cmd.XyObserver)));
    if (cmd.Command == TCliCommand::Kind::Xy) {
        if (positional.isEmpty())
            throw ECliUsage(QStringLiteral("xy needs at least one spectrum file"));
        // --white only chooses the white point of the --all columns.
        if (whiteGiven && !cmd.XyAll)
            throw ECliUsage(QStringLiteral("--white needs --all"));
        if (!cmd.TableHeader && cmd.TableFormat == TTableFormat::Json)
            throw ECliUsage(QStringLiteral("--no-header: JSON has no header row to leave out"));
        // A second reading would find it at its end and pass for an empty file.
        if (positional.count(CliStandardStream) > 1)
            throw ECliUsage(QStringLiteral("standard input ('-') can be read only once"));
        // Every positional word after the command is a spectrum file, kept in order.
        cmd.Files = positional;
    } else {
        TCliRender& spectra = cmd.Render;
        // --normalise only scales the spectra that --spectra draws.
        if (normaliseGiven && !spectra.Spectra)
            throw ECliUsage(QStringLiteral("--normalise needs --spectra"));
        // render --spectra FILE... OUT: each file before the output is a spectrum, as --spectrum gives one.
        if (spectra.Spectra && positional.size() > 1) {
            for (const QString& file : positional.mid(0, positional.size() - 1)) {
                if (file.isEmpty())
                    throw ECliUsage(QStringLiteral("--spectra: an empty file name"));
                TCliPoint p;
                p.FromSpectrum = true;
                p.SpectrumFile = file;
                spectra.Points.push_back(p);
            }
            // Only the output is left, for the check below.
            positional = positional.mid(positional.size() - 1);
            // The limit is checked again here, since ApplyOption counted only the points given by
            // options.
            if (spectra.Points.size() > std::size_t(MaxCiePoints))
                throw ECliUsage(
                    QStringLiteral("at most %1 points (--point, --spectrum and the files together)").arg(MaxCiePoints));
        }
        // --spectra has its own default size, which an explicit --size overrides.
        if (spectra.Spectra && !spectra.SizeGiven) {
            spectra.Width = CliSpectraWidth;
            spectra.Height = CliSpectraHeight;
        }
        // Exactly one word must be left for the output.
        if (positional.size() != 1)
            throw ECliUsage(positional.isEmpty() ? QStringLiteral("render needs an output file")
                                                 : QStringLiteral("render takes one output file"));
        cmd.Render.Output = positional[0];
        // Output must be set first, since OutputFormat reads its file name.
        cmd.Render.Format = OutputFormat(cmd.Render);
        const TCliRender& r = cmd.Render;
        const auto inDocument = [](int side) { return side >= MinExportSide && side <= MaxExportSide; };
        // A document cannot go to standard output.
        if (r.SaveDocument == CliStandardStream)
            throw ECliUsage(QStringLiteral("--save-document: standard output ('-') takes only the picture"));
        // The side range is checked only for a --size given. With --size 100 and --save-document
        // this throws, so neither file is written.
        if (!r.SaveDocument.isEmpty() && r.SizeGiven && !(inDocument(r.Width) && inDocument(r.Height)))
            throw ECliUsage(QStringLiteral("--save-document: a document keeps a size of %1 to %2 pixels a side")
                                .arg(MinExportSide)
                                .arg(MaxExportSide));
    }
    return cmd;
}

bool IsToolOption(const QString& word)
{
    // Only "--name" and "--name=value" count. A single-dash word never does.
    if (!word.startsWith(QLatin1String("--")))
        return false;
    const QString name = word.mid(2).section(QLatin1Char('='), 0, 0);
    return IsOneOf(name, ValueOptions) || IsOneOf(name, FlagOptions) || name == QLatin1String("help")
        || name == QLatin1String("version");
}

QString CliUsage()
{
    // The text is fixed, not built from the option tables, so an option added to the tables must
    // be described here as well.
    return QStringLiteral(
        "Usage: lumicor-cli xy [--cmf PATH | --observer ID] [--all [--white e|d65]]\n"
        "                      [--format tsv|csv|json] [--no-header] FILE...\n"
        "       lumicor-cli render [OPTIONS] OUTPUT\n"
        "       lumicor-cli render --spectra [OPTIONS] [FILE[#NAME]...] OUTPUT\n"
        "       lumicor-cli --help | --version\n"
        "\n"
        "xy      prints FILE<TAB>x<TAB>y for each spectrum file (CIE 1931 chromaticity);\n"
        "        FILE#NAME<TAB>x<TAB>y for each spectrum of a file that holds several.\n"
        "        A tab, newline, carriage return or backslash in FILE is printed as \\t, \\n, \\r, \\\\.\n"
        "        --all: a header row, then FILE, x, y, u', v', CCT (K), Duv, dominant\n"
        "        wavelength (nm, negative: complementary) and purity; an empty field\n"
        "        where a value is not defined. --white e|d65: the white point of\n"
        "        dominant wavelength and purity (default e, equal energy). The last\n"
        "        columns: the observer of x, y, u', v' and the ANSI C78.377 bin (the\n"
        "        nominal CCT of the quadrangle it falls in, or empty). CCT, Duv,\n"
        "        dominant wavelength, purity and the bin are of CIE 1931 2° always.\n"
        "        --format tsv|csv|json: tab-separated (default), CSV, or a JSON array\n"
        "        of objects keyed by the header names. --no-header: no header row.\n"
        "        FILE '-' reads standard input, named '-'.\n"
        "render  writes the chromaticity diagram to OUTPUT (.bmp, .jpg, .jpeg, .wmf, .emf, .png,\n"
        "        or as vectors .svg, .pdf), or to standard output for '-'.\n"
        "        --spectra: the spectra of the points instead (each FILE given, --spectrum,\n"
        "        a document's), each in its point's colour, over wavelength (default 600x400).\n"
        "\n"
        "Options of render:\n"
        "  --type bmp|jpeg|png|svg|pdf|wmf|emf   type of OUTPUT (default: from its\n"
        "                           extension; png for '-')\n"
        "  --size N | WxH           image size, 1 to 10000 pixels a side (default 400x400)\n"
        "  --standard NAME          colour standard: ebu, ntsc (default), pal-secam, smpte,\n"
        "                           rec709 (or srgb), dci-p3, display-p3, rec2020, adobe-rgb\n"
        "  --primaries RX,RY,GX,GY,BX,BY[,WX,WY]  a gamut of your own: x,y of the red,\n"
        "                           green and blue primaries and of the white point (D65\n"
        "                           if left out); the last of --standard and --primaries counts\n"
        "  --fill none|full|gamut   colour fill of the diagram (default none)\n"
        "  --diagram xy|uv          the CIE 1931 (x, y) diagram (default) or the CIE 1976\n"
        "                           UCS (u', v') diagram\n"
        "  --labels hide|list|attached           point labels (default list)\n"
        "  --point X,Y[,LABEL]      a point (circle, red, size 2, filled); x and y from\n"
        "                           -0.1 to 1.1 with '.' for decimals; repeatable\n"
        "  --spectrum FILE[#NAME]   a point from a spectrum file (NAME: one of several); repeatable\n"
        "                           (at most 10 points in all)\n"
        "  --background #RRGGBB     background colour\n"
        "  --axis-color #RRGGBB     colour of the axes, ticks and frame\n"
        "  --plot-color #RRGGBB     colour of the gamut triangle\n"
        "  --x-caption TEXT         caption of the x axis\n"
        "  --y-caption TEXT         caption of the y axis\n"
        "  --planckian              the Planckian locus with isotemperature lines\n"
        "  --daylight               the daylight locus, 4000 to 25 000 K\n"
        "  --wavelength-labels      ticks and labels along the spectral locus\n"
        "  --document FILE          start from a plot document (.lumicor) instead of the\n"
        "                           start state, at its export size unless --size is given;\n"
        "                           the options given override it, and --point and\n"
        "                           --spectrum add to its points\n"
        "  --normalise peak|560|absolute  with --spectra: each spectrum to its peak\n"
        "                           (default), to its value at 560 nm, or as read\n"
        "  --save-document FILE     also write the plot drawn as a document, with the\n"
        "                           size drawn as its export size (200 to 2200 a side)\n"
        "Options of both:\n"
        "  --cmf PATH               colour-matching file (default: cmf1931.dat in the\n"
        "                           working directory, else the installed copy)\n"
        "  --observer 1931-2|1964-10|2015-2|2015-10\n"
        "                           the observer of x, y, the locus and the points from\n"
        "                           spectra: CIE 1931 2° (default, the table of --cmf),\n"
        "                           CIE 1964 10°, CIE 2015 2° or 10° (CIE 170-2); render\n"
        "                           with --document: the document's unless given\n");
}
