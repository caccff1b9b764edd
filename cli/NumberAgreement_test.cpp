// Every place where a person types a number or a file holds one reads it by
// the one grammar (base/Decimal.h): a text that one of them takes, all take
// as the same float, and one that one refuses, all refuse.

#include "base/CieNumber.h"
#include "base/Decimal.h"
#include "cli/CliOptions.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "spectrum/readers/TextLines.h"
#include "spectrum/SpectrumChromaticity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// y values of a chromaticity and of a spectrum row alike. No comma: it parts
// the fields of --point and of a plain row (base/Decimal_test.cpp has it).
const char* const Texts[] = {
    "0.3", ".3", "3.", "+0.3", "-0.05", "3e-1", "3E-1", "0.30000000000000000001", "1e-400", "-0",
    ".", "", "-", "e5", ".e1", "0.3e", "0.3.1", "nan", "inf", "0x1", "3e39", "1e99999",
};

// --point's value with y = text, as the tool reads it; nullopt when refused.
std::optional<float> ToolReading(const std::string& text)
{
    try {
        const TCliCommand c = ParseCommandLine({"render", QString::fromStdString("--point=0.3," + text), "out.png"});
        return c.Render.Points.at(0).Y;
    } catch (const ECliUsage&) {
        return std::nullopt;
    }
}

// The intensity of a one-row plain spectrum "550,text"; nullopt when refused.
std::optional<float> PlainRowReading(const std::string& text)
{
    const TSpectrumText t = ReadSpectrumText(std::string_view("550," + text + "\n"), QStringLiteral("s.txt"));
    if (t.Stopped || t.Rows.size() != 1)
        return std::nullopt;
    return t.Rows[0].Y;
}

// The same row in a semicolon table with decimal commas, the comma being the mark.
std::optional<float> CommaTableReading(std::string text)
{
    for (char& c : text)
        if (c == '.')
            c = ',';
    double v = 0;
    if (ReadNumberText(QString::fromStdString(text), true, v) != 0)
        return std::nullopt;
    return float(v);
}

} // namespace

TEST(NumberAgreement, EditorToolAndReadersReadAlike)
{
    for (const char* text : Texts) {
        SCOPED_TRACE(text);
        const TDecimal grammar = ParseDecimal(std::string_view(text));
        const std::optional<float> expected = grammar ? std::optional<float>(float(grammar.Value)) : std::nullopt;
        EXPECT_EQ(ReadCieNumber(QString::fromLatin1(text)), expected) << "the point editor";
        EXPECT_EQ(PlainRowReading(text), expected) << "a plain spectrum row";
        EXPECT_EQ(CommaTableReading(text), expected) << "a table with decimal commas";
        // --point takes only chromaticities with a margin, and no comma.
        const bool inRange = expected && *expected >= CliMinCoordinate && *expected <= CliMaxCoordinate;
        EXPECT_EQ(ToolReading(text), inRange ? expected : std::nullopt) << "--point";
    }
}

// Files keep what they always read: a row of every form that a writer uses.
TEST(NumberAgreement, SpectrumRowsReadAsBefore)
{
    const std::string text = "nm,value\n"
                             "500,.5\n"
                             "501,5.\n"
                             "502,+2.5e-1\n"
                             "503,-0.0\n"
                             "504,1E2\n"
                             "505,1e-400\n";
    const TSpectrumSet set = ReadSpectra(std::string_view(text), QStringLiteral("s.txt"));
    ASSERT_EQ(set.Spectra.size(), 1u);
    const std::vector<TRawPoint>& rows = set.Spectra[0].Rows;
    ASSERT_EQ(rows.size(), 6u);
    const float want[] = {0.5f, 5.0f, 0.25f, -0.0f, 100.0f, 0.0f};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].X, 500.0f + float(i));
        EXPECT_EQ(rows[i].Y, want[i]) << i;
    }
}
