#include "cli/CliOptions.h"

#include "output/Export.h"
#include "points/ciedata.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

int ParseSide(const QString& text, const QString& whole)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+')) || v < 1 || v > CliMaxSide)
        throw ECliUsage(QStringLiteral("--size: '%1' is not 1 to %2 pixels or WxH")
                            .arg(whole)
                            .arg(CliMaxSide));
    return v;
}

float ParseCoordinate(const QString& text, const QString& whole)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw ECliUsage(QStringLiteral("--point: '%1' is not X,Y[,LABEL] with numbers X and Y")
                            .arg(whole));
    return float(v);
}

TColor ParseColor(const QString& option, const QString& text)
{
    bool ok = text.size() == 7 && text.startsWith(QLatin1Char('#'));
    const uint v = ok ? text.mid(1).toUInt(&ok, 16) : 0;
    for (qsizetype i = 1; ok && i < text.size(); ++i)
        ok = std::isxdigit(static_cast<unsigned char>(text[i].toLatin1()));
    if (!ok)
        throw ECliUsage(QStringLiteral("%1: '%2' is not a colour #RRGGBB").arg(option, text));
    return RGBColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

template <class T>
T Choose(const QString& option, const QString& value,
         std::initializer_list<std::pair<const char*, T>> choices)
{
    QStringList names;
    for (const auto& [name, result] : choices) {
        if (value == QLatin1String(name))
            return result;
        names << QLatin1String(name);
    }
    throw ECliUsage(QStringLiteral("%1: '%2' is not one of %3").arg(option, value, names.join(QLatin1Char('|'))));
}

} // namespace

TCliCommand ParseCommandLine(const QStringList& args)
{
    TCliCommand cmd;
    QStringList positional;
    bool haveCommand = false;
    bool optionsEnded = false;

    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        if (optionsEnded || !arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            if (!optionsEnded && arg == QLatin1String("--")) {
                optionsEnded = true;
                continue;
            }
            if (!haveCommand) {
                if (arg == QLatin1String("xy"))
                    cmd.Command = TCliCommand::Kind::Xy;
                else if (arg == QLatin1String("render"))
                    cmd.Command = TCliCommand::Kind::Render;
                else
                    throw ECliUsage(QStringLiteral("unknown command '%1'").arg(arg));
                haveCommand = true;
            } else {
                positional << arg;
            }
            continue;
        }
        if (arg == QLatin1String("--help"))
            return TCliCommand{TCliCommand::Kind::Help, {}, {}, {}};
        if (arg == QLatin1String("--version"))
            return TCliCommand{TCliCommand::Kind::Version, {}, {}, {}};

        QString value;
        bool inlineValue = false;
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (eq > 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
            inlineValue = true;
        }
        static const QStringList known = {
            QStringLiteral("--cmf"),        QStringLiteral("--size"),       QStringLiteral("--standard"),
            QStringLiteral("--fill"),       QStringLiteral("--labels"),     QStringLiteral("--point"),
            QStringLiteral("--spectrum"),   QStringLiteral("--background"), QStringLiteral("--axis-color"),
            QStringLiteral("--plot-color"), QStringLiteral("--x-caption"),  QStringLiteral("--y-caption"),
        };
        if (!known.contains(arg))
            throw ECliUsage(QStringLiteral("unknown option '%1'").arg(arg));
        if (!inlineValue) {
            if (i + 1 >= args.size())
                throw ECliUsage(QStringLiteral("%1 needs a value").arg(arg));
            value = args[++i];
        }
        if (arg != QLatin1String("--cmf") && haveCommand && cmd.Command == TCliCommand::Kind::Xy)
            throw ECliUsage(QStringLiteral("%1 is an option of render, not of xy").arg(arg));

        TCliRender& r = cmd.Render;
        if (arg == QLatin1String("--cmf")) {
            if (value.isEmpty())
                throw ECliUsage(QStringLiteral("--cmf needs a file name"));
            cmd.CmfPath = value;
        } else if (arg == QLatin1String("--size")) {
            const QStringList parts = value.split(QLatin1Char('x'));
            if (parts.size() == 1) {
                r.Width = r.Height = ParseSide(parts[0], value);
            } else if (parts.size() == 2) {
                r.Width = ParseSide(parts[0], value);
                r.Height = ParseSide(parts[1], value);
            } else {
                ParseSide(QString(), value);
            }
        } else if (arg == QLatin1String("--standard")) {
            r.Standard = Choose<TCliStandard>(arg, value,
                                              {{"ebu", TCliStandard::EBU},
                                               {"ntsc", TCliStandard::NTSC},
                                               {"pal-secam", TCliStandard::PalSecam},
                                               {"smpte", TCliStandard::SMPTE}});
        } else if (arg == QLatin1String("--fill")) {
            r.Fill = Choose<TCliFill>(arg, value,
                                      {{"none", TCliFill::None}, {"full", TCliFill::Full}, {"gamut", TCliFill::Gamut}});
        } else if (arg == QLatin1String("--labels")) {
            r.LabelMode = Choose<int>(arg, value, {{"hide", 0}, {"list", 1}, {"attached", 2}});
        } else if (arg == QLatin1String("--point")) {
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() < 2)
                throw ECliUsage(QStringLiteral("--point: '%1' is not X,Y[,LABEL]").arg(value));
            TCliPoint p;
            p.X = ParseCoordinate(parts[0], value);
            p.Y = ParseCoordinate(parts[1], value);
            p.Label = parts.mid(2).join(QLatin1Char(','));
            r.Points.push_back(p);
        } else if (arg == QLatin1String("--spectrum")) {
            if (value.isEmpty())
                throw ECliUsage(QStringLiteral("--spectrum needs a file name"));
            TCliPoint p;
            p.FromSpectrum = true;
            p.SpectrumFile = value;
            r.Points.push_back(p);
        } else if (arg == QLatin1String("--background")) {
            r.Background = ParseColor(arg, value);
        } else if (arg == QLatin1String("--axis-color")) {
            r.AxisColor = ParseColor(arg, value);
        } else if (arg == QLatin1String("--plot-color")) {
            r.PlotColor = ParseColor(arg, value);
        } else if (arg == QLatin1String("--x-caption")) {
            r.XCaption = value;
        } else if (arg == QLatin1String("--y-caption")) {
            r.YCaption = value;
        }
        if (r.Points.size() > std::size_t(MaxCiePoints))
            throw ECliUsage(QStringLiteral("at most %1 points (--point and --spectrum together)").arg(MaxCiePoints));
    }

    if (!haveCommand)
        throw ECliUsage(QStringLiteral("no command: use xy or render"));
    if (cmd.Command == TCliCommand::Kind::Xy) {
        if (positional.isEmpty())
            throw ECliUsage(QStringLiteral("xy needs at least one spectrum file"));
        cmd.Files = positional;
    } else {
        if (positional.size() != 1)
            throw ECliUsage(positional.isEmpty() ? QStringLiteral("render needs an output file")
                                                 : QStringLiteral("render takes one output file"));
        const std::optional<TImageFormat> format = ImageFormatFromFileName(positional[0]);
        if (!format)
            throw ECliUsage(QStringLiteral("'%1': the output must end in .bmp, .jpg, .jpeg, .wmf, .emf or .png")
                                .arg(positional[0]));
        cmd.Render.Output = positional[0];
        cmd.Render.Format = *format;
    }
    return cmd;
}

QString CliUsage()
{
    return QStringLiteral(
        "Usage: lumicor-cli xy [--cmf PATH] FILE...\n"
        "       lumicor-cli render [OPTIONS] OUTPUT\n"
        "       lumicor-cli --help | --version\n"
        "\n"
        "xy      prints FILE<TAB>x<TAB>y for each spectrum file (CIE 1931 chromaticity).\n"
        "render  writes the chromaticity diagram to OUTPUT (.bmp, .jpg, .jpeg, .wmf, .emf, .png).\n"
        "\n"
        "Options of render:\n"
        "  --size N | WxH           image size, 1 to 10000 pixels a side (default 400x400)\n"
        "  --standard ebu|ntsc|pal-secam|smpte   colour standard (default ntsc)\n"
        "  --fill none|full|gamut   colour fill of the diagram (default none)\n"
        "  --labels hide|list|attached           point labels (default list)\n"
        "  --point X,Y[,LABEL]      a point (circle, red, size 2, filled); repeatable\n"
        "  --spectrum FILE          a point from a spectrum file; repeatable\n"
        "                           (at most 10 points in all)\n"
        "  --background #RRGGBB     background colour\n"
        "  --axis-color #RRGGBB     colour of the axes, ticks and frame\n"
        "  --plot-color #RRGGBB     colour of the gamut triangle\n"
        "  --x-caption TEXT         caption of the x axis\n"
        "  --y-caption TEXT         caption of the y axis\n"
        "Options of both:\n"
        "  --cmf PATH               colour-matching file (default: cmf1931.dat in the\n"
        "                           working directory, else the installed copy)\n");
}
