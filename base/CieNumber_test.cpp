// How the point editor shows and reads a chromaticity, and lumicor-cli reads one.

#include "base/CieNumber.h"
#include "tests/LocaleUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the display table: the float given, the exact text CieNumberText must make of it, and
// a name reported when they differ.
struct TDisplayCase {
    const char* name;
    float value;
    const char* text;
};
const TDisplayCase DisplayCases[] = {
    {"the guide's white", 0.3127f, "0.3127"},
    {"trailing zeros go", 0.68f, "0.68"},
    {"six decimals of a finer float", 0.31271234f, "0.312712"},
    {"rounds at the sixth decimal", 0.1234567f, "0.123457"},
    {"small", 0.0456f, "0.0456"},
    {"below the sixth decimal", 4e-7f, "0"},
    {"negative below the sixth decimal", -4e-7f, "0"},
    {"zero", 0.0f, "0"},
    {"whole", 1.0f, "1"},
    {"negative", -0.077f, "-0.077"},
    {"above one", 12.5f, "12.5"},
    {"large, exponent form", 1.5e30f, "1.5e+30"},
    {"largest float", 3.4028235e38f, "3.4028235e+38"},
};

} // namespace

TEST(CieNumber, DisplayShowsUpToSixDecimals)
{
    for (const TDisplayCase& c : DisplayCases)
        EXPECT_EQ(CieNumberText(c.value).toStdString(), c.text) << c.name;
}

// Against the value itself: every chromaticity on a fine grid shows as the
// nearest six-decimal number, with no trailing zero.
TEST(CieNumber, DisplayIsTheValueToSixDecimals)
{
    for (int i = 0; i <= 100000; ++i) {
        // The grid runs from -0.0001 (i = 0) to 100000 * 1.00003e-5 - 0.0001 = 0.99993, so small
        // negatives, zero and nearly all of the unit range are read back.
        const float v = float(i) * 1.00003e-5f - 0.0001f;
        const QString text = CieNumberText(v);
        const std::optional<float> back = ReadCieNumber(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        // Half a unit of the sixth decimal (5e-7) is the rounding in the text; 6e-8 is close to
        // the float spacing just below 1, 2^-24, for the float that the text reads back as.
        EXPECT_LE(std::fabs(double(*back) - double(v)), 5e-7 + 6e-8) << text.toStdString();
        // Only a text with a point must not end in '0': "0" or "10" keep their zeros.
        EXPECT_FALSE(text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0'))) << text.toStdString();
    }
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
        // Reading is checked as well: a comma locale must not stop "0.3127" from reading.
        EXPECT_EQ(ReadCieNumber(QStringLiteral("0.3127")), 0.3127f);
    }
}

TEST(CieNumber, ReadingFollowsTheFieldGrammar)
{
    // Unlike ParseDecimal, ReadCieNumber takes leading blanks ("   0.31") but refuses a trailing
    // one, reads "1e-99" as 0 and refuses "3.5e38" as beyond a float.
    struct Case {
        const char* name;
        const char* text;
        // Also the index into the why table below, where 1 and 2 give the same message.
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
        // Checking read as well keeps a failed has_value expectation from dereferencing an empty
        // optional.
        if (c.refused == 0 && read) {
            EXPECT_EQ(*read, c.value) << c.name;
        }
        // What the editor tells the user beside a refused field.
        const char* const why[] = {"", "Enter a number from -3.4e38 to 3.4e38, such as 0.3127",
                                   "Enter a number from -3.4e38 to 3.4e38, such as 0.3127"};
        // A text that reads gets no message, and both kinds of refusal get the same one.
        EXPECT_EQ(CieNumberRefusal(QString::fromLatin1(c.text)), QString::fromLatin1(why[c.refused])) << c.name;
    }
}
