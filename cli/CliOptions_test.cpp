/*
 * Tests ParseCommandLine by turning command lines into TCliCommand values and checking either the
 * fields set or the ECliUsage raised, often down to its exact message. The local Parse helper
 * splits a line at blanks. Cases whose words hold blanks, tabs or are empty build the word list
 * themselves. Two tests also pass the parsed TCliRender to RenderScene, to show that the chosen
 * standard, primaries and observer reach the scene that is drawn.
 */
#include "cli/CliOptions.h"

#include "cli/CliRender.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

namespace {
// Splits at single spaces and drops empty parts, so runs of blanks act as one. An empty line gives
// an empty list, which the bad-line table expects to fail with no command.
TCliCommand Parse(const QString& line)
{
    return ParseCommandLine(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}
} // namespace

TEST(CliOptions, RenderDefaultsAndEveryOption)
{
    // Only a command and an output: every render field keeps its default, and the Diagram and
    // Background optionals stay empty.
    TCliCommand c = Parse("render out.png");
    EXPECT_EQ(c.Command, TCliCommand::Kind::Render);
    EXPECT_EQ(c.Render.Width, 400);
    EXPECT_EQ(c.Render.Height, 400);
    EXPECT_EQ(c.Render.Standard, TCliStandard::NTSC);
    EXPECT_EQ(c.Render.Fill, TCliFill::None);
    EXPECT_EQ(c.Render.LabelMode, 1);
    EXPECT_EQ(c.Render.Format, TImageFormat::Png);
    EXPECT_FALSE(c.Render.Background.has_value());
    EXPECT_FALSE(c.Render.Planckian || c.Render.Daylight || c.Render.WavelengthLabels);
    EXPECT_FALSE(c.Render.Diagram.has_value());
    // Valued options take their value either as the next word or after '='.
    EXPECT_EQ(Parse("render --diagram uv a.png").Render.Diagram, TPlaneKind::Cie1976uv);
    EXPECT_EQ(Parse("render --diagram=xy a.png").Render.Diagram, TPlaneKind::Cie1931xy);

    // Every render option at once. --point, --spectrum and --point keep their order as three
    // points, and the middle one is marked FromSpectrum. The upper-case OUT.JPEG still selects
    // JPEG, and hex colours take either case of digit.
    c = Parse("render --size 300x200 --standard pal-secam --fill=gamut --labels attached "
              "--point 0.3127,0.329,D65 --spectrum lamp.csv --point 0.2,0.3 --background #102030 "
              "--axis-color #FF0000 --plot-color #00ff00 --x-caption x --y-caption=y --cmf my.dat --planckian "
              "--daylight --wavelength-labels OUT.JPEG");
    EXPECT_EQ(c.Render.Width, 300);
    EXPECT_EQ(c.Render.Height, 200);
    EXPECT_EQ(c.Render.Standard, TCliStandard::PalSecam);
    EXPECT_EQ(c.Render.Fill, TCliFill::Gamut);
    EXPECT_EQ(c.Render.LabelMode, 2);
    ASSERT_EQ(c.Render.Points.size(), 3u);
    EXPECT_FLOAT_EQ(c.Render.Points[0].X, 0.3127f);
    EXPECT_EQ(c.Render.Points[0].Label, "D65");
    EXPECT_TRUE(c.Render.Points[1].FromSpectrum);
    EXPECT_EQ(c.Render.Points[1].SpectrumFile, "lamp.csv");
    // A point given without a label gets an empty one.
    EXPECT_EQ(c.Render.Points[2].Label, "");
    EXPECT_EQ(*c.Render.Background, RGBColor(0x10, 0x20, 0x30));
    EXPECT_EQ(*c.Render.AxisColor, clRed);
    EXPECT_EQ(*c.Render.PlotColor, RGBColor(0, 255, 0));
    EXPECT_EQ(*c.Render.XCaption, "x");
    EXPECT_EQ(*c.Render.YCaption, "y");
    EXPECT_EQ(c.CmfPath, "my.dat");
    EXPECT_EQ(c.Render.Format, TImageFormat::Jpeg);
    EXPECT_TRUE(c.Render.Planckian && c.Render.Daylight && c.Render.WavelengthLabels);
    // 10000 is CliMaxSide and still accepted, and one number sets the width. --daylight alone
    // leaves Planckian off.
    EXPECT_EQ(Parse("render --size 10000 a.bmp").Render.Width, 10000);
    EXPECT_TRUE(Parse("render --daylight a.bmp").Render.Daylight);
    EXPECT_FALSE(Parse("render --daylight a.bmp").Render.Planckian);
}

// render --spectra FILE... OUT: the files are spectra after those of --spectrum,
// and the picture is wider than tall unless --size says otherwise.
TEST(CliOptions, SpectraTakeTheFilesBeforeTheOutput)
{
    // With --spectra, the words between the options and the output are spectrum files, appended
    // after --spectrum's. A '#' suffix stays part of the name.
    TCliCommand c = Parse("render --spectra --spectrum first.csv a.csv b.ti3#LED out.svg");
    EXPECT_TRUE(c.Render.Spectra);
    EXPECT_EQ(c.Render.Output, "out.svg");
    EXPECT_EQ(c.Render.Format, TImageFormat::Svg);
    ASSERT_EQ(c.Render.Points.size(), 3u);
    const char* files[] = {"first.csv", "a.csv", "b.ti3#LED"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(c.Render.Points[i].FromSpectrum);
        EXPECT_EQ(c.Render.Points[i].SpectrumFile, QLatin1String(files[i]));
    }
    // Without --size, --spectra switches to 600x400. SizeGiven stays false because the size was
    // not typed.
    EXPECT_EQ(c.Render.Width, CliSpectraWidth);
    EXPECT_EQ(c.Render.Height, CliSpectraHeight);
    EXPECT_EQ(c.Render.SpectrumScale, 0);
    EXPECT_FALSE(c.Render.SizeGiven);

    // A single --size number gives a square, and a typed size wins over the --spectra default even
    // when --size comes first. --spectra with no files at all is accepted.
    c = Parse("render --size 300 --normalise 560 --spectra out.png");
    EXPECT_TRUE(c.Render.Points.empty());
    EXPECT_EQ(c.Render.Width, 300);
    EXPECT_EQ(c.Render.Height, 300);
    EXPECT_EQ(c.Render.SpectrumScale, 1);
    EXPECT_EQ(Parse("render --spectra --normalise absolute out.png").Render.SpectrumScale, 2);
    EXPECT_FALSE(Parse("render out.png").Render.Spectra);
    // Ten in all, as the point list holds.
    EXPECT_NO_THROW(Parse(QString("render --spectra") + QString(" a.csv").repeated(10) + " out.png"));
    EXPECT_THROW(Parse(QString("render --spectra --point 0.3,0.3") + QString(" a.csv").repeated(10) + " out.png"),
                 ECliUsage);
}

TEST(CliOptions, XyTakesFilesAndTheTableOnly)
{
    // The files follow the command, and --cmf fills CmfPath for xy too.
    const TCliCommand c = Parse("xy --cmf t.dat a.txt b.csv");
    EXPECT_EQ(c.Command, TCliCommand::Kind::Xy);
    EXPECT_EQ(c.Files, QStringList({"a.txt", "b.csv"}));
    EXPECT_EQ(c.CmfPath, "t.dat");
    EXPECT_FALSE(c.XyAll);
    EXPECT_EQ(c.XyWhite, TWhitePoint::E);
    const TCliCommand all = Parse("xy --all --white d65 a.txt");
    EXPECT_TRUE(all.XyAll);
    EXPECT_EQ(all.XyWhite, TWhitePoint::D65);
    EXPECT_EQ(all.Files, QStringList({"a.txt"}));
    // Options may come after the files.
    EXPECT_EQ(Parse("xy a.txt --white=e --all").XyWhite, TWhitePoint::E);
    // --help needs no command. --version given after a command still turns the whole line into
    // Version.
    EXPECT_EQ(Parse("--help").Command, TCliCommand::Kind::Help);
    EXPECT_EQ(Parse("render --version").Command, TCliCommand::Kind::Version);
    EXPECT_EQ(c.TableFormat, TTableFormat::Tsv);
    EXPECT_TRUE(c.TableHeader);
}

TEST(CliOptions, TableFormatsAndTheStandardStreams)
{
    // "-" is taken as a file name and stands for standard input.
    const TCliCommand csv = Parse("xy --format csv --no-header --all - a.txt");
    EXPECT_EQ(csv.TableFormat, TTableFormat::Csv);
    EXPECT_FALSE(csv.TableHeader);
    EXPECT_EQ(csv.Files, QStringList({"-", "a.txt"}));
    EXPECT_EQ(Parse("xy --format=json a.txt").TableFormat, TTableFormat::Json);

    // With --type, the output needs no extension, or one of a matching type (plot.BMP with bmp,
    // plot.jpg with jpeg). Unknown extensions such as .tmp are allowed. "-" defaults to PNG.
    const struct {
        const char* line;
        TImageFormat format;
    } outputs[] = {
        {"render -", TImageFormat::Png},
        {"render --type svg -", TImageFormat::Svg},
        {"render --type=jpeg -", TImageFormat::Jpeg},
        {"render --type pdf plot", TImageFormat::Pdf},
        {"render --type emf plot.tmp", TImageFormat::Emf},
        {"render --type bmp plot.BMP", TImageFormat::Bmp},
        {"render --type jpeg plot.jpg", TImageFormat::Jpeg},
        {"render plot.wmf", TImageFormat::Wmf},
    };
    for (const auto& o : outputs) {
        const TCliCommand c = Parse(o.line);
        EXPECT_EQ(c.Render.Format, o.format) << o.line;
        // The output is always the line's last word.
        EXPECT_EQ(c.Render.Output, QString(o.line).section(' ', -1)) << o.line;
    }
}

TEST(CliOptions, WrongOptionsAndValuesAreUsageErrors)
{
    // Each line must raise ECliUsage. --standard names are case-sensitive, and "custom" cannot be
    // named, since Custom comes only from --primaries. --primaries takes six or eight numbers, not
    // five, seven or nine. --cmf is accepted with --observer 1931-2 but rejected with 1964-10 or
    // 2015-2. An error met before --help is still raised.
    const char* bad[] = {
        "",
        "draw out.png",
        "render",
        "render a.png b.png",
        "render out.gif",
        "render --size 0 out.png",
        "render --size 10001 out.png",
        "render --size 20x out.png",
        "render --size 2x3x4 out.png",
        "render --size -5 out.png",
        "render --standard pal out.png",
        "render --fill all out.png",
        "render --labels show out.png",
        "render --point 0.3 out.png",
        "render --point 0.3,abc out.png",
        "render --point 0.3,1e99 out.png",
        "render --background red out.png",
        "render --background #12345 out.png",
        "render --background #12345G out.png",
        "render --frobnicate out.png",
        "render out.png --size",
        "xy",
        "xy --fill full a.txt",
        "xy --cmf= a.txt",
        "xy --observer 1964 a.txt",
        "xy --observer= a.txt",
        "xy --cmf t.dat --observer 1964-10 a.txt",
        "render --observer 2015-2 --cmf t.dat out.png",
        "--help=x",
        "render --fill all --help out.png",
        "render --point 3.5e38,0.3 out.png",
        "render --point 0.3,\t0.3 out.png",
        "render --point 0.3,.3e out.png",
        "render --point .,0.3 out.png",
        "render --point 0.3,e5 out.png",
        "render --primaries 0.64,0.33,0.3,0.6,.,0.06 out.png",
        // Beyond -0.1 ... 1.1, such as a point written with decimal commas.
        "render --point 0,3127,0,329 out.png",
        "render --point 0,3,0,3 out.png",
        "render --point 1.1000001,0.3 out.png",
        "render --point 0.3,-0.10000001 out.png",
        "render --point 0.3,3.4e38 out.png",
        "render --standard sRGB out.png",
        "render --standard custom out.png",
        "render --primaries 0.64,0.33,0.3,0.6,0.15 out.png",
        "render --primaries 0.64,0.33,0.3,0.6,0.15,0.06,0.3127 out.png",
        "render --primaries 0.64,0.33,0.3,0.6,0.15,0.06,0.3127,0.329,0 out.png",
        "render --primaries 0.64,0.33,0.3,0.6,0.15,x out.png",
        "render --primaries 0.64,0.33,0.3,0.6,0.15,1e99 out.png",
        "xy --white d65 a.txt",
        "xy --all --white d50 a.txt",
        "xy --all --white a.txt",
        "xy --all=yes a.txt",
        "xy --planckian a.txt",
        "render --all out.png",
        "render --white e out.png",
        "render --wavelength-labels=1 out.png",
        "render a.csv out.png", // files before the output only with --spectra
        "render --normalise peak out.png",
        "render --spectra --normalise max out.png",
        "render --spectra=1 out.png",
        "render --spectra a.csv b.csv out.gif",
        "xy --spectra a.txt",
    };
    // Leading spaces in a number are accepted, as the points test shows, but a tab, a blank before
    // the comma or a trailing blank are not.
    for (const char* line : bad)
        EXPECT_THROW(Parse(line), ECliUsage) << line;
    // Blanks that a line split at blanks cannot hold.
    for (const char* point : {"0.3 ,0.3", "0.3,0.3 "})
        EXPECT_THROW(ParseCommandLine({"render", "--point", point, "out.png"}), ECliUsage) << point;

    // Eleven points fail and ten pass, so ten is the most --point takes.
    QString eleven = "render";
    for (int i = 0; i < 11; ++i)
        eleven += " --point 0.3,0.3";
    EXPECT_THROW(Parse(eleven + " out.png"), ECliUsage);
    EXPECT_NO_THROW(Parse(QString("render") + QString(" --point 0.3,0.3").repeated(10) + " out.png"));
}

TEST(CliOptions, PointsReadTheirNumbersAsThePointEditorDoes)
{
    // Numbers may carry exponents, a leading '+' or '.', and leading spaces. 1e-99 underflows to
    // 0. "-0" compares equal to 0.0f. The range ends -0.1 and 1.1 are inclusive, and "-1e-1" reads
    // to the same float as -0.1f.
    const struct {
        const char* value;
        float x, y;
    } cases[] = {
        {"31e-2,+.5E0", 0.31f, 0.5f},
        {"  0.3,  -0.05", 0.3f, -0.05f},
        {"1e-99,-0", 0.0f, 0.0f},
        // The ends of the range that --point takes.
        {"-0.1,1.1", -0.1f, 1.1f},
        {"1.1,-1e-1", 1.1f, -0.1f},
    };
    // EXPECT_EQ compares floats exactly, so each text must round to the very float its literal
    // gives.
    for (const auto& c : cases) {
        const TCliCommand cmd = ParseCommandLine({"render", "--point", c.value, "out.png"});
        ASSERT_EQ(cmd.Render.Points.size(), 1u) << c.value;
        EXPECT_EQ(cmd.Render.Points[0].X, c.x) << c.value;
        EXPECT_EQ(cmd.Render.Points[0].Y, c.y) << c.value;
    }
}

// Words that start with a dash are files, negative numbers or values, never
// short options; "--" ends the options; a value may look like an option.
TEST(CliOptions, WordsAreTakenWhereTheyStand)
{
    // Options may precede the command. A single dash never starts an option, so "-a.csv" and "-d"
    // are files. After "--", even "--c.csv" is a file.
    TCliCommand c = Parse("--cmf t.dat xy -a.csv - b.csv -- --c.csv -d");
    EXPECT_EQ(c.Command, TCliCommand::Kind::Xy);
    EXPECT_EQ(c.CmfPath, "t.dat");
    EXPECT_EQ(c.Files, QStringList({"-a.csv", "-", "b.csv", "--c.csv", "-d"}));

    // A valued option takes the next word whatever it looks like: "--help" becomes a caption, and
    // the first "--" is --y-caption's value. Only the second "--" ends the options, leaving
    // "-out.png" as the output. After two numbers, "-L" is a label.
    c = Parse("render --point -0.03,-0.02,-L --point=-0.1,0.4 --x-caption --help --y-caption -- -- -out.png");
    ASSERT_EQ(c.Render.Points.size(), 2u);
    EXPECT_EQ(c.Render.Points[0].X, -0.03f);
    EXPECT_EQ(c.Render.Points[0].Label, "-L");
    EXPECT_EQ(c.Render.Points[1].X, -0.1f);
    EXPECT_EQ(*c.Render.XCaption, "--help");
    EXPECT_EQ(*c.Render.YCaption, "--");
    EXPECT_EQ(c.Render.Output, "-out.png");

    // "--x-caption=" sets an empty caption, which still counts as given, unlike an absent option.
    // A value given as its own word keeps any '='.
    c = ParseCommandLine({"render", "--x-caption=", "--y-caption", "a=b", "out.png"});
    EXPECT_EQ(c.Render.XCaption, QString());
    EXPECT_EQ(c.Render.YCaption, "a=b");

    // Names need not be valid text: main() hands over each invalid byte as a lone surrogate.
    const QChar mark(0xFDD0);
    // A lone surrogate and the noncharacter U+FDD0 pass unchanged into files, captions, spectrum
    // names and the output.
    const QStringList odd
        = {QString(QChar(0xDCE9)) + "-x.csv", mark + QString("-y.csv"), "-" + QString(2, mark), QString(2, mark) + "-"};
    EXPECT_EQ(ParseCommandLine(QStringList{"xy"} + odd).Files, odd);
    for (const QString& name : odd) {
        c = ParseCommandLine(
            {"render", "--x-caption=" + name, "--y-caption", name, "--spectrum=" + name, name + ".png"});
        EXPECT_EQ(c.Render.XCaption, name);
        EXPECT_EQ(c.Render.YCaption, name);
        ASSERT_EQ(c.Render.Points.size(), 1u);
        EXPECT_EQ(c.Render.Points[0].SpectrumFile, name);
        EXPECT_EQ(c.Render.Output, name + ".png");
    }
    // The message quotes the whole word, here "--" plus "-" and two marks, as "---" followed by
    // the marks.
    try {
        ParseCommandLine({"render", "--" + odd[2], "out.png"});
        ADD_FAILURE() << "an unknown option taken";
    } catch (const ECliUsage& e) {
        EXPECT_EQ(e.Message, "unknown option '---" + QString(2, mark) + "'");
    }

    // Words are read in order: --help before a bad --fill wins, and of --version and --help the
    // first one counts.
    EXPECT_EQ(Parse("render --help --fill all").Command, TCliCommand::Kind::Help);
    EXPECT_EQ(Parse("--version --help").Command, TCliCommand::Kind::Version);
}

TEST(CliOptions, UsageMessagesNameWhatIsWrong)
{
    // Each line's exact message. An option that takes no value is reported two ways: "--version=1"
    // as an unknown option, "--planckian=1" as taking no value. --frobnicate=3 is quoted without
    // its "=3". An option of the other command names the command it belongs to.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"render --frobnicate=3 out.png", "unknown option '--frobnicate'"},
        {"render --size 10 --fill", "--fill needs a value"},
        {"xy a.txt --size 10", "--size is an option of render, not of xy"},
        {"draw out.png", "unknown command 'draw'"},
        {"--cmf t.dat", "no command: use xy or render"},
        {"--version=1", "unknown option '--version'"},
        {"render --fill all out.png", "--fill: 'all' is not one of none|full|gamut"},
        {"render --diagram u'v' out.png", "--diagram: 'u'v'' is not one of xy|uv"},
        {"xy --diagram uv a.txt", "--diagram is an option of render, not of xy"},
        {"render --point 0.3,0.3e out.png", "--point: '0.3,0.3e' is not X,Y[,LABEL] with numbers X and Y"},
        {"render --point 0,3127,0,329 out.png",
         "--point: '0,3127,0,329': y = 3127 is outside -0.1 to 1.1, the range of x and y "
         "(decimals take '.', as in 0.3127,0.329)"},
        {"render --point=-1,0.3 out.png",
         "--point: '-1,0.3': x = -1 is outside -0.1 to 1.1, the range of x and y "
         "(decimals take '.', as in 0.3127,0.329)"},
        {"render out.png extra.png", "render takes one output file"},
        {"render --primaries 0.1,0.1,0.2,0.2,0.3,0.3 out.png", "--primaries: The three primaries lie on one line"},
        {"render --primaries 0.64,0.33,0.3,0.6,0.15,0.06,0.1,0.6 out.png",
         "--primaries: The white point must lie inside the triangle of the primaries"},
        {"render --primaries 0.64,0.33,0.3 out.png",
         "--primaries: '0.64,0.33,0.3' is not RX,RY,GX,GY,BX,BY[,WX,WY] with numbers"},
        {"xy --white d65 a.txt", "--white needs --all"},
        {"xy --all --white D65 a.txt", "--white: 'D65' is not one of e|d65"},
        {"render --all out.png", "--all is an option of xy, not of render"},
        {"xy --daylight a.txt", "--daylight is an option of render, not of xy"},
        {"render --planckian=1 out.png", "--planckian takes no value"},
        {"xy --format xml a.txt", "--format: 'xml' is not one of tsv|csv|json"},
        {"xy --format json --no-header a.txt", "--no-header: JSON has no header row to leave out"},
        {"xy a.txt - b.txt -", "standard input ('-') can be read only once"},
        {"render --type gif -", "--type: 'gif' is not one of bmp|jpeg|png|svg|pdf|wmf|emf"},
        {"render --type png out.bmp", "--type: 'out.bmp' ends in the extension of another type"},
        {"render out", "'out': the output must end in .bmp, .jpg, .jpeg, .wmf, .emf, .svg, .pdf or .png, or give --type"},
        {"render --save-document - out.png", "--save-document: standard output ('-') takes only the picture"},
        {"render --format csv out.png", "--format is an option of xy, not of render"},
        {"xy --type png a.txt", "--type is an option of render, not of xy"},
        {"xy --no-header=1 a.txt", "--no-header takes no value"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.line);
            ADD_FAILURE() << c.line << ": no error";
        } catch (const ECliUsage& e) {
            EXPECT_EQ(e.Message.toStdString(), c.message) << c.line;
        }
    }
}

TEST(CliOptions, EveryStandardAndAGamutOfOnesOwn)
{
    // Each accepted --standard name with the id and primaries it must yield; "srgb" is another
    // name for Rec709. TColorStd is held by reference, which the named standards outlive.
    const struct {
        const char* name;
        TStandardId id;
        const TColorStd& primaries;
    } cases[] = {
        {"ebu", TStandardId::EBU, EBUStd},
        {"rec709", TStandardId::Rec709, Rec709Std},
        {"srgb", TStandardId::Rec709, Rec709Std},
        {"dci-p3", TStandardId::DciP3, DciP3Std},
        {"display-p3", TStandardId::DisplayP3, DisplayP3Std},
        {"rec2020", TStandardId::Rec2020, Rec2020Std},
        {"adobe-rgb", TStandardId::AdobeRgb, AdobeRgbStd},
    };
    for (const auto& c : cases) {
        const TCliCommand cmd = Parse(QStringLiteral("render --standard %1 out.png").arg(c.name));
        EXPECT_EQ(cmd.Render.Standard, c.id) << c.name;
        // RenderScene must carry the parsed standard through unchanged into the scene.
        const TScene scene = RenderScene(Cie1931(), cmd.Render);
        EXPECT_EQ(scene.StandardId, c.id) << c.name;
        EXPECT_EQ(scene.Standard, c.primaries) << c.name;
    }

    // The white point is D65 unless given; a leading minus is a number, not an option.
    TCliCommand cmd = ParseCommandLine({"render", "--primaries", "0.69,0.3,0.2,0.72,0.14,0.05", "out.png"});
    EXPECT_EQ(cmd.Render.Standard, TStandardId::Custom);
    const TColorStd panel{0.14f, 0.05f, 0.2f, 0.72f, 0.69f, 0.3f, 0.3127f, 0.329f};
    EXPECT_EQ(cmd.Render.Primaries, panel);
    EXPECT_EQ(RenderScene(Cie1931(), cmd.Render).Standard, panel);
    EXPECT_EQ(RenderScene(Cie1931(), cmd.Render).StandardId, TStandardId::Custom);

    // Eight numbers set the white point too, and primaries below zero are accepted.
    cmd = ParseCommandLine({"render", "--primaries", "0.7347,0.2653,0,1,-0.0001,-0.077,0.32168,0.33767", "out.png"});
    const TColorStd beyond{-0.0001f, -0.077f, 0.0f, 1.0f, 0.7347f, 0.2653f, 0.32168f, 0.33767f};
    EXPECT_EQ(cmd.Render.Primaries, beyond);
    cmd = ParseCommandLine({"render", "--primaries=-0.0001,-0.077,0,1,0.7347,0.2653", "out.png"});
    EXPECT_EQ(cmd.Render.Primaries.RedX, -0.0001f);

    // The last of the two counts.
    EXPECT_EQ(Parse("render --primaries 0.69,0.3,0.2,0.72,0.14,0.05 --standard ebu out.png").Render.Standard,
              TStandardId::EBU);
    EXPECT_EQ(Parse("render --standard ebu --primaries 0.69,0.3,0.2,0.72,0.14,0.05 out.png").Render.Standard,
              TStandardId::Custom);
}

// --observer is both commands'; render with a document keeps the document's
// unless given. Scenes from it carry the observer's table and captions.
TEST(CliOptions, Observers)
{
    // xy defaults to the 1931 2° observer. render leaves Observer empty unless given, so a
    // document can keep its own.
    EXPECT_EQ(Parse("xy a.txt").XyObserver, TObserverId::Cie1931_2);
    EXPECT_EQ(Parse("xy --observer 2015-10 a.txt").XyObserver, TObserverId::Cie2015_10);
    EXPECT_EQ(Parse("xy --observer 1931-2 --cmf t.dat a.txt").CmfPath, "t.dat");
    EXPECT_FALSE(Parse("render out.png").Render.Observer);
    const TCliCommand c = Parse("render --observer=1964-10 out.png");
    EXPECT_EQ(c.Render.Observer, TObserverId::Cie1964_10);

    // With no table passed (nullptr) and 1964-10 given, the scene uses the published 10° table,
    // and the axis captions gain the subscript ₁₀.
    const TScene ten = RenderScene(nullptr, c.Render);
    EXPECT_EQ(ten.ObserverId, TObserverId::Cie1964_10);
    EXPECT_EQ(ten.Observer, PublishedObserver(TObserverId::Cie1964_10));
    EXPECT_EQ(ten.Frame.XAxis.Caption, QStringLiteral("CIE X₁₀"));
    EXPECT_EQ(ten.Frame.YAxis.Caption, QStringLiteral("CIE Y₁₀"));
    // Without --observer, the table passed in is used as it stands, with plain captions.
    const TScene plain = RenderScene(Cie1931(), Parse("render out.png").Render);
    EXPECT_EQ(plain.Observer, Cie1931());
    EXPECT_EQ(plain.Frame.XAxis.Caption, QStringLiteral("CIE X"));
    // A caption given by the user still gets " (2015)" added for the 2015 2° observer.
    EXPECT_EQ(RenderScene(Cie1931(), Parse("render --observer 2015-2 --x-caption x out.png").Render)
                  .Frame.XAxis.Caption,
              QStringLiteral("x (2015)"));
}
