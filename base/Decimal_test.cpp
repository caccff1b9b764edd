#include "base/Decimal.h"

#include "tests/LocaleUtil.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

enum TExpect { Reads, NoNumber, TooLarge };

struct TGrammarCase {
    const char* text;
    TDecimalMark mark;
    TExpect expect;
};

constexpr TDecimalMark Point = TDecimalMark::Point;
constexpr TDecimalMark Comma = TDecimalMark::PointOrComma;

const TGrammarCase GrammarCases[] = {
    // What files and scripts have always written.
    {"550", Point, Reads},
    {"-5", Point, Reads},
    {"+5", Point, Reads},
    {".5", Point, Reads},
    {"5.", Point, Reads},
    {"-.5", Point, Reads},
    {"1.5e-3", Point, Reads},
    {"1E3", Point, Reads},
    {"1e+03", Point, Reads},
    {"0.31270000000000000000000000000001", Point, Reads},
    {"3.4028235e38", Point, Reads}, // FLT_MAX as printed with 8 digits
    {"-3.4028235e38", Point, Reads},
    {"1,5", Comma, Reads},
    {",5", Comma, Reads},
    {"1.5", Comma, Reads}, // such files have always taken the point too
    // No number.
    {"", Point, NoNumber},
    {".", Point, NoNumber},
    {"-.", Point, NoNumber},
    {",", Comma, NoNumber},
    {"+", Point, NoNumber},
    {"e5", Point, NoNumber},
    {".e5", Point, NoNumber},
    {"1e", Point, NoNumber},
    {"1e+", Point, NoNumber},
    {"1.2.3", Point, NoNumber},
    {"1,5", Point, NoNumber},
    {"1,5.0", Comma, NoNumber},
    {"--1", Point, NoNumber},
    {"+-1", Point, NoNumber},
    {" 1", Point, NoNumber},
    {"1 ", Point, NoNumber},
    {"nan", Point, NoNumber},
    {"-inf", Point, NoNumber},
    {"infinity", Point, NoNumber},
    {"0x1A", Point, NoNumber},
    {"0x1p3", Point, NoNumber},
    {"1_000", Point, NoNumber},
    {"1d3", Point, NoNumber},
    // Beyond a 32-bit float.
    {"3.5e38", Point, TooLarge},
    {"-1e39", Point, TooLarge},
    {"1e999", Point, TooLarge},
    {"0.00001e400", Point, TooLarge},
    {"1e1000000000000000000000", Point, TooLarge},
    {"3,5e38", Comma, TooLarge},
};

// Qt's own locale-free reading of the same decimal, with '.' for the mark.
double QtReading(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    bool ok = false;
    const double v = QByteArray::fromStdString(text).toDouble(&ok);
    EXPECT_TRUE(ok) << text;
    return v;
}

void CheckGrammar()
{
    for (const TGrammarCase& c : GrammarCases) {
        SCOPED_TRACE(c.text);
        const TDecimal read = ParseDecimal(std::string_view(c.text), c.mark);
        const TDecimal wide = ParseDecimal(QString::fromLatin1(c.text), c.mark);
        EXPECT_EQ(read.Fault, wide.Fault);
        EXPECT_EQ(read.Value, wide.Value);
        switch (c.expect) {
        case Reads:
            ASSERT_TRUE(read);
            EXPECT_EQ(read.Value, QtReading(c.text));
            break;
        case NoNumber: EXPECT_EQ(read.Fault, TDecimalFault::NotANumber); break;
        case TooLarge: EXPECT_EQ(read.Fault, TDecimalFault::TooLarge); break;
        }
    }
}

} // namespace

TEST(Decimal, OneGrammarForEveryNumberTyped)
{
    CheckGrammar();
}

// The C library's decimal comma changes nothing.
TEST(Decimal, TheGrammarIgnoresTheLocale)
{
    LUMICOR_IN_LOCALE(locale, GermanLocale);
    CheckGrammar();
}

TEST(Decimal, TheLargestFloatIsTheLimit)
{
    // The texts that still round to a finite 32-bit float read, the next do not.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    EXPECT_TRUE(IsFloatMagnitude(double(FLT_MAX)));
    EXPECT_TRUE(IsFloatMagnitude(std::nextafter(limit, 0.0)));
    EXPECT_FALSE(IsFloatMagnitude(limit));
    EXPECT_FALSE(IsFloatMagnitude(-limit));
    EXPECT_FALSE(IsFloatMagnitude(std::nan("")));
    // The text goes to a double first: the last double below the limit reads
    // (as FLT_MAX), the limit itself does not, nor a text that rounds to it.
    EXPECT_EQ(float(ParseDecimal(std::string_view("3.4028235677973362e38")).Value), FLT_MAX);
    EXPECT_EQ(ParseDecimal(std::string_view("3.4028235677973366e38")).Fault, TDecimalFault::TooLarge);
    EXPECT_EQ(ParseDecimal(std::string_view("340282356779733661637539395458142568447.9")).Fault,
              TDecimalFault::TooLarge);
    // A sign of its own: -0 stays negative zero, as a file wrote it.
    EXPECT_TRUE(std::signbit(ParseDecimal(std::string_view("-0")).Value));
}

// Below the smallest double is zero with the sign written, where Qt's
// reading reports an underflow.
TEST(Decimal, TooSmallForADoubleIsZero)
{
    for (const char* text : {"1e-400", "-1e-400", "0.0000001e-99999999999", "1000e-330"}) {
        SCOPED_TRACE(text);
        const TDecimal read = ParseDecimal(std::string_view(text));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.Value, 0.0);
        EXPECT_EQ(std::signbit(read.Value), text[0] == '-');
    }
}

TEST(Decimal, AnythingBeyondAsciiIsNoNumber)
{
    // Arabic-Indic digits and a full-width point are digits and points to
    // Unicode, not to a file.
    EXPECT_FALSE(ParseDecimal(QStringView(u"\u0661\u0662")));
    EXPECT_FALSE(ParseDecimal(QStringView(u"1\uFF0E5")));
    EXPECT_FALSE(ParseDecimal(QStringView(u"1\u00A0")));
}
