// How the point editor shows and reads a chromaticity, and lumicor-cli reads one.

#include "points/CieNumber.h"

#include <gtest/gtest.h>

// Values are rounded to two significant digits and written with three decimals, so 0.3127 becomes
// 0.31 and then "0.310", and 0.0456 becomes "0.046". Ties go away from zero (0.125 gives "0.130").
// 9.96 carries to "10.000", but 99.6 rounds to 100 and switches to exponent form, "1.0e+02".
// -0.0001 shows as "0.000" without a sign.
TEST(CieNumber, DisplayRoundsToTwoSignificantDigits)
{
    struct Case {
        const char* name;
        float value;
        const char* text;
    } cases[] = {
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
    for (const Case& c : cases)
        EXPECT_EQ(CieNumberText(c.value).toStdString(), c.text) << c.name;
}

// Leading blanks, a sign, digits on either side of an optional point and an exponent are accepted.
// Trailing blanks, commas and an empty text are refused, as is any value beyond the float range.
// 1e-99 underflows to 0 and is still accepted, and "." reads as 0.
TEST(CieNumber, ReadingFollowsTheFieldGrammar)
{
    struct Case {
        const char* name;
        const char* text;
        bool valid;
        float value;
    } cases[] = {
        {"plain", "0.31", true, 0.31f},
        {"no leading digit", ".31", true, 0.31f},
        {"exponent", "31e-2", true, 0.31f},
        {"capital exponent", "1E1", true, 10.0f},
        {"leading blanks", "   0.31", true, 0.31f},
        {"plus", "+0.31", true, 0.31f},
        {"minus", "-0.31", true, -0.31f},
        {"lone point", ".", true, 0.0f},
        {"above one", "1.5", true, 1.5f},
        {"largest float", "3.4e38", true, 3.4e38f},
        {"too small rounds to zero", "1e-99", true, 0.0f},
        {"empty", "", false, 0.0f},
        {"blanks only", "   ", false, 0.0f},
        {"lone sign", "-", false, 0.0f},
        {"comma", "0,31", false, 0.0f},
        {"trailing blank", "0.31 ", false, 0.0f},
        {"letters", "0.3x", false, 0.0f},
        {"two points", "0.3.1", false, 0.0f},
        {"exponent without digits", "1e+", false, 0.0f},
        {"does not fit a float", "9e99", false, 0.0f},
        {"negative beyond a float", "-9e99", false, 0.0f},
        {"just beyond a float", "3.5e38", false, 0.0f},
        {"beyond a double", "1e999", false, 0.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> read = ReadCieNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(read.has_value(), c.valid) << c.name;
        // The value is compared only when both the case and the reading say valid.
        if (c.valid && read) {
            EXPECT_EQ(*read, c.value) << c.name;
        }
    }
}
