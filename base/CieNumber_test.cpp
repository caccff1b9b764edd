// How the point editor shows and reads a chromaticity, and lumicor-cli reads one.

#include "base/CieNumber.h"
#include "tests/LocaleUtil.h"

#include <gtest/gtest.h>

namespace {

struct TDisplayCase {
    const char* name;
    float value;
    const char* text;
};
const TDisplayCase DisplayCases[] = {
    {"0.3127", 0.3127f, "0.310"},
    {"0.68", 0.68f, "0.680"},
    {"0.0456", 0.0456f, "0.046"},
    {"0.0004", 0.0004f, "0.000"},
    {"0.0005 rounds up", 0.0005f, "0.001"},
    {"tie 0.125 away from zero", 0.125f, "0.130"},
    {"tie 0.0625 away from zero", 0.0625f, "0.063"},
    {"negative tie", -0.125f, "-0.130"},
    {"zero", 0.0f, "0.000"},
    {"tiny negative", -0.0001f, "0.000"},
    {"carry to 10", 9.96f, "10.000"},
    {"12.5", 12.5f, "13.000"},
    {"rounds to 100", 99.6f, "1.0e+02"},
    {"large", 123.4f, "1.2e+02"},
    {"huge", 1.5e30f, "1.5e+30"},
};

} // namespace

TEST(CieNumber, DisplayRoundsToTwoSignificantDigits)
{
    for (const TDisplayCase& c : DisplayCases)
        EXPECT_EQ(CieNumberText(c.value).toStdString(), c.text) << c.name;
}

// The editor writes '.' whatever the C library's locale, even where its
// separator is more than one byte.
TEST(CieNumber, DisplayIgnoresTheLocale)
{
    for (const char* name : {GermanLocale, PashtoLocale}) {
        SCOPED_TRACE(name);
        LUMICOR_IN_LOCALE(locale, name);
        for (const TDisplayCase& c : DisplayCases)
            EXPECT_EQ(CieNumberText(c.value).toStdString(), c.text) << c.name;
        EXPECT_EQ(ReadCieNumber(QStringLiteral("0.3127")), 0.3127f);
    }
}

TEST(CieNumber, ReadingFollowsTheFieldGrammar)
{
    struct Case {
        const char* name;
        const char* text;
        int refused; // 0 read, 1 no number, 2 beyond a float
        float value;
    } cases[] = {
        {"plain", "0.31", 0, 0.31f},
        {"no leading digit", ".31", 0, 0.31f},
        {"exponent", "31e-2", 0, 0.31f},
        {"capital exponent", "1E1", 0, 10.0f},
        {"leading blanks", "   0.31", 0, 0.31f},
        {"plus", "+0.31", 0, 0.31f},
        {"minus", "-0.31", 0, -0.31f},
        {"lone point", ".", 1, 0.0f},
        {"exponent alone", "e5", 1, 0.0f},
        {"sign and point", "-.", 1, 0.0f},
        {"above one", "1.5", 0, 1.5f},
        {"largest float", "3.4e38", 0, 3.4e38f},
        {"too small rounds to zero", "1e-99", 0, 0.0f},
        {"empty", "", 1, 0.0f},
        {"blanks only", "   ", 1, 0.0f},
        {"lone sign", "-", 1, 0.0f},
        {"comma", "0,31", 1, 0.0f},
        {"trailing blank", "0.31 ", 1, 0.0f},
        {"letters", "0.3x", 1, 0.0f},
        {"two points", "0.3.1", 1, 0.0f},
        {"exponent without digits", "1e+", 1, 0.0f},
        {"does not fit a float", "9e99", 2, 0.0f},
        {"negative beyond a float", "-9e99", 2, 0.0f},
        {"just beyond a float", "3.5e38", 2, 0.0f},
        {"beyond a double", "1e999", 2, 0.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> read = ReadCieNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(read.has_value(), c.refused == 0) << c.name;
        if (c.refused == 0 && read) {
            EXPECT_EQ(*read, c.value) << c.name;
        }
        // What the editor tells the user beside a refused field.
        const char* const why[] = {"", "Enter a number between 0 and 1", "Enter a number between -3.4e38 and 3.4e38"};
        EXPECT_EQ(CieNumberRefusal(QString::fromLatin1(c.text)), QString::fromLatin1(why[c.refused])) << c.name;
    }
}
