/*
 * Tests for the spectrum path: text is read into rows by ReadSpectrumText, CrunchRows turns them
 * into whole-nanometre points, and SpectrumChromaticity sums those against an observer into (x,
 * y). SpectrumFileXY runs the same path from a file name and raises ESpectrumFileError. The
 * helpers Read, XYOf and MessageOf wrap the in-memory path so that each case is one string. The
 * SpectrumTest fixture gives each test its own temporary folder for files. The last test covers
 * the label, plot colour and display text of a point.
 */
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/SpectrumPointText.h"

#include "base/Errors.h"
#include "base/FileNames.h"
#include "cie/CIERoutines.h"
#include "cie/Colorimetry.h"
#include "tests/LocaleUtil.h"
#include "tests/ObserverTestUtil.h"
#include "tests/RawNameUtil.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace {

TSpectrumText Read(const std::string& text)
{
    // The name "s.txt" is what the too-many-rows message quotes, so tests that check that message
    // expect it.
    return ReadSpectrumText(std::string_view(text), QStringLiteral("s.txt"));
}

void WriteFile(const QString& path, const std::string& text)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper leaves only the helper, not the calling test. The QFile closes
    // when f goes out of scope, so the bytes are in the file before anything reopens it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
}

std::string Row(double w, double i)
{
    char buf[64];
    const TCNumbers withPoint;
    // Writes the wavelength with four decimals and the intensity with six significant digits. For
    // example, Row(550, 0.87) gives "550.0000,0.87\n".
    std::snprintf(buf, sizeof buf, "%.4f,%.6g\n", w, i);
    return buf;
}

std::pair<float, float> XYOf(const std::string& text, const TObserver& observer = *Cie1931())
{
    const TSpectrumText t = Read(text);
    // This is EXPECT rather than ASSERT, so a stray message is reported and the rows read before
    // it are still summed.
    EXPECT_TRUE(t.Message.isEmpty()) << t.Message.toStdString();
    return SpectrumChromaticity(observer, CrunchRows(t.Rows));
}

template <class E>
QString MessageOf(const std::string& text, const TObserver& observer = *Cie1931())
{
    // Only E is caught and its Message returned. Any other exception leaves the test. The fallback
    // string makes a missing raise fail EXPECT_EQ with readable text.
    try {
        XYOf(text, observer);
    } catch (const E& e) {
        return e.Message;
    }
    return QStringLiteral("(nothing raised)");
}

class SpectrumTest : public ::testing::Test {
protected:
    // Joins a Latin-1 name to the fixture's folder, which is new for each test and removed with
    // it.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// One line, and what reading it gives: a row, a message that stops reading,
// or nothing (a header or an empty line).
struct LineCase {
    std::string line;
    // Empty when the line gives no row. The loop also expects Stopped exactly when message is
    // non-empty.
    std::optional<std::pair<float, float>> row;
    QString message; // empty: no message
};

TEST(SpectrumLines, EachLineGivesARowAMessageOrNothing)
{
    const std::pair<float, float> row550{550.0f, 0.87f};
    // The cases show the rule between a header and an error. A line that reads as two numbers is a
    // row, and a field past the second is ignored if it is a number ("12"). Otherwise a Latin
    // letter anywhere makes the line silent ("0.8x", "abc", "1e", "0x10"). Without a letter the
    // line is reported, as with "0.8#" and "# 2009-01-01". The out-of-range cases sit around the
    // float limit of about 3.4e38: 3.4e38 fits, while 1e39 and "1" followed by 40 zeros do not.
    const LineCase cases[] = {
        {"550,0.87", row550, {}},
        {"550 0.87", row550, {}},
        {"550, 0.87", row550, {}},
        {"550,0.87,12", row550, {}},
        {"550 0.87 12", row550, {}},
        {"  550 , 0.87  ", row550, {}},
        {"550;0.87", {}, "Unrecognized data format in \"550;0.87\""},
        {"550\t0.87", {}, "Unrecognized data format in \"550\t0.87\""},
        {"550 0.8x", {}, {}},
        {"550 0.8#", {}, "Unrecognized character found in \"550 0.8#\""},
        {"Wavelength,Intensity", {}, {}},
        {"# measured 2009-01-01", {}, {}},
        {"# 2009-01-01", {}, "Unrecognized character found in \"# 2009-01-01\""},
        {"", {}, {}},
        // A run of blanks is one separator, whatever blanks it holds.
        {"550  0.87", row550, {}},
        {"550 \t 0.87", row550, {}},
        // Exponents are numbers, in either field; other letters make a header.
        {"5.5E2,0.3", std::pair{550.0f, 0.3f}, {}},
        {"380,1.2e-05", std::pair{380.0f, 1.2e-05f}, {}},
        {"380 1.2E+1", std::pair{380.0f, 12.0f}, {}},
        {"380,1.2e-05,abc", {}, {}},
        {"550,1e", {}, {}},
        {"550,e5", {}, {}},
        {"550,0x10", {}, {}},
        // An empty field, a lone point or sign, or a second point is no number.
        {"550,,0.87", {}, "Unrecognized character found in \"550,,0.87\""},
        {",0.5", {}, "Unrecognized character found in \",0.5\""},
        {"550,", {}, "Unrecognized character found in \"550,\""},
        {"550,.", {}, "Unrecognized character found in \"550,.\""},
        {"550,-", {}, "Unrecognized character found in \"550,-\""},
        {"550,1..2", {}, "Unrecognized character found in \"550,1..2\""},
        {"550, ,0.87", {}, "Unrecognized character found in \"550, ,0.87\""},
        {"+550.,-.5", std::pair{550.0f, -0.5f}, {}},
        // Not a letter: Latin-1 text is shown as it is.
        {"\xE9"
         "550,1",
         {},
         QString::fromUtf8("Unrecognized character found in \"\u00E9"
                           "550,1\"")},
        // Numbers beyond a 32-bit float are reported; below it they are zero.
        {"550,1" + std::string(40, '0'), {}, "Number out of range in \"550,1" + QString(40, u'0') + "\""},
        {"550,1e39", {}, "Number out of range in \"550,1e39\""},
        {"550,-1e400", {}, "Number out of range in \"550,-1e400\""},
        {"550,1e-400", std::pair{550.0f, 0.0f}, {}},
        {"550,3.4e38", std::pair{550.0f, 3.4e38f}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each line gets its own line end, so the trailing-line-end path is the one tested. At
        // most one row is expected.
        const TSpectrumText t = Read(c.line + "\n");
        EXPECT_EQ(t.Message, c.message);
        EXPECT_EQ(t.Stopped, !c.message.isEmpty());
        ASSERT_EQ(t.Rows.size(), c.row ? 1u : 0u);
        if (c.row) {
            EXPECT_EQ(t.Rows[0].X, c.row->first);
            EXPECT_EQ(t.Rows[0].Y, c.row->second);
        }
    }
}

TEST(SpectrumLines, GetXYDataAndAlphabetInString)
{
    double x = -1, y = -1;
    // The blanks around both fields are trimmed before the numbers are read.
    EXPECT_EQ(GetXYData(QStringLiteral(" 550.25 , 1.5 "), x, y), 0);
    EXPECT_EQ(x, 550.25);
    EXPECT_EQ(y, 1.5);
    // "550" has no comma or blank between fields, so it is a format error, not a character error.
    EXPECT_EQ(GetXYData(QStringLiteral("550"), x, y), DataFormatError);
    EXPECT_EQ(GetXYData(QStringLiteral("550,a"), x, y), DataCharacterError);
    EXPECT_EQ(GetXYData(QStringLiteral("1e39,1"), x, y), DataRangeError);

    // The exponent's E counts as a letter here, even though the reader accepts "5.5E2,0.3" as a
    // row.
    EXPECT_TRUE(AlphabetInString(QStringLiteral("5.5E2,0.3")));
    EXPECT_TRUE(AlphabetInString(QStringLiteral("z")));
    // '@', '[', '`' and '{' sit just outside A–Z and a–z in ASCII, so this checks both ends of
    // each range.
    EXPECT_FALSE(AlphabetInString(QStringLiteral("# 2009-01-01 [@`{]")));
    EXPECT_FALSE(AlphabetInString(QString::fromUtf8("\u00E9\u00C4")));
}

TEST(SpectrumText, HeadersLineEndsAndEmptyTexts)
{
    // Gives two header lines and an empty CR LF line. The last row ends in a lone CR, which must
    // still close it.
    const TSpectrumText t = Read("Spectrum of lamp 1\r\nnm,counts\r\n\r\n380,0.5\r\n381,0.25\r\n382,1\r");
    EXPECT_FALSE(t.Stopped);
    EXPECT_TRUE(t.Message.isEmpty());
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.Rows[1].X, 381.0f);
    EXPECT_EQ(t.Rows[1].Y, 0.25f);
    EXPECT_EQ(t.Rows[2].Y, 1.0f);

    // An empty text, only line ends, and only header lines all give no rows and no message.
    // Reaching the end without a row is not a stop.
    for (const std::string text : {"", "\n\n", "Wavelength,Intensity\r\n# comment\n"}) {
        const TSpectrumText e = Read(text);
        EXPECT_TRUE(e.Rows.empty());
        EXPECT_FALSE(e.Stopped);
        EXPECT_TRUE(e.Message.isEmpty());
    }
}

// LF, CR LF and a lone CR each end one line; the line where reading
// stopped is counted by them.
TEST(SpectrumText, EveryLineEndCountsOnce)
{
    const struct {
        std::string text;
        std::size_t rows;
        int line;
        QString message;
    } cases[] = {
        {"550,0.87\r551,1\r", 2, 0, {}},
        {"550,1\r\n551,2\n\r552,3\r", 3, 0, {}},
        {"55\r0,1\n", 0, 1, QStringLiteral("Unrecognized data format in \"55\"")},
        {"400,1\r\r\n401;2\n", 1, 3, QStringLiteral("Unrecognized data format in \"401;2\"")},
        {"nm,I\n450,1\r\n\r475,2\r480;12.5\r", 2, 5, QStringLiteral("Unrecognized data format in \"480;12.5\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TSpectrumText t = Read(c.text);
        EXPECT_EQ(t.Rows.size(), c.rows);
        EXPECT_EQ(t.Line, c.line);
        EXPECT_EQ(t.Message, c.message);
    }
}

std::string Utf16(const std::u16string& text, bool littleEndian)
{
    // Prepends the mark FF FE for little-endian or FE FF for big-endian. Each 16-bit unit is then
    // written low byte first or high byte first to match. For example, u'x' (0x78) becomes 78 00
    // in little-endian.
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : text) {
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    }
    return out;
}

// A file is read in pieces of 64 KiB; a line end or a character split
// between two pieces is still one.
TEST(SpectrumText, PiecesOfAStreamReadAsTheWholeText)
{
    // A CR LF split after the first piece, then a bad line 3.
    const std::string eightBit = std::string(65535, 'x') + "\r\n550,1\n550;1\n";
    // UTF-16LE with its mark: a character of two UTF-16 units split likewise.
    const std::string utf16 = Utf16(std::u16string(32764, u'x')
                                        + u"\r\n\U0001F600"
                                          u"550;1\r\n",
                                    true);
    // In the 8-bit text, 65535 'x' plus the CR fill exactly 65536 bytes, so the LF of that CR LF
    // opens the second piece. In the UTF-16 text, the 2-byte mark, 32764 units and CR LF take
    // 65534 bytes. The emoji's two units then cover bytes 65534 to 65537 and straddle the
    // boundary. In both texts the line of x's is a header because it holds letters.
    const struct {
        std::string text;
        int line;
        QString message;
    } cases[] = {
        {eightBit, 3, QStringLiteral("Unrecognized data format in \"550;1\"")},
        {utf16, 2,
         QString::fromUtf8("Unrecognized data format in \"\U0001F600"
                           "550;1\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QByteArray bytes = QByteArray::fromStdString(c.text);
        QBuffer in(&bytes);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The same bytes go through the device overload and, below, the string overload. The two
        // must report the same line and message.
        const TSpectrumText s = ReadSpectrumText(in, QStringLiteral("s.txt"));
        EXPECT_EQ(s.Message, c.message);
        EXPECT_EQ(s.Line, c.line);
        const TSpectrumText t = Read(c.text);
        EXPECT_EQ(t.Message, c.message);
        EXPECT_EQ(t.Line, c.line);
    }
}

// Gives its bytes once, then fails as a disk would.
class TFailingDevice : public QIODevice {
public:
    explicit TFailingDevice(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
        // Opens itself, so a test can pass it straight to ReadSpectrumText.
        open(QIODevice::ReadOnly);
    }
    // Sequential, so QIODevice treats it as a stream with no size to seek in.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // After the first call every read returns -1, which QIODevice reports as a failed read.
        // Bytes beyond the first maxSize would be lost, but the test's text is 12 bytes.
        if (given_)
            return -1;
        given_ = true;
        const qint64 n = std::min(maxSize, qint64(bytes_.size()));
        std::memcpy(data, bytes_.constData(), std::size_t(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    bool given_ = false;
};

TEST(SpectrumText, AReadThatFailsIsAnIOError)
{
    TFailingDevice in("550,1\n551,1\n");
    try {
        ReadSpectrumText(in, QStringLiteral("s.txt"));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // A failed device read surfaces as an EInOutError whose Message is the system reason for
        // EIO, whatever the device reported.
        EXPECT_EQ(e.Message, SystemReason(EIO));
    }
}

// A UTF-8 mark is skipped and UTF-16 is read as text; lines are shown as
// the characters they hold.
TEST(SpectrumText, ByteOrderMarks)
{
    const std::u16string lamp = u"Wavelength,Intensity\r\n550,0.87\r\n600,1\r\n";
    const std::u16string bad = u"550,0.87\n\u00B5"
                               u"600;1\n";
    const QString badMessage = QString::fromUtf8("Unrecognized data format in \"\u00B5"
                                                 "600;1\"");
    // EF BB BF is the UTF-8 mark, and C2 B5 is µ in UTF-8. Without a mark, the byte B5 is read as
    // 8-bit text and gives the same µ, so all the bad cases share one message. "\xEF\xBB" is too
    // short to be the UTF-8 mark, and "\xFE" is too short for a UTF-16 mark. Both are read as
    // 8-bit text (ï», þ) and fail for lack of a separator.
    const struct {
        std::string text;
        std::size_t rows;
        QString message;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "550,0.87\n600,1\n",
         2,
         {}},
        {"\xEF\xBB\xBF"
         "550,0.87\n\xC2\xB5"
         "600;1\n",
         1, badMessage},
        {Utf16(lamp, true), 2, {}},
        {Utf16(lamp, false), 2, {}},
        {Utf16(bad, true), 1, badMessage},
        {Utf16(bad, false), 1, badMessage},
        // Shorter than a mark, or only a mark.
        {"\xEF\xBB\xBF", 0, {}},
        {"\xFF\xFE", 0, {}},
        {"\xEF\xBB", 0, QString::fromUtf8("Unrecognized data format in \"\u00EF\u00BB\"")},
        {"\xFE", 0, QString::fromUtf8("Unrecognized data format in \"\u00FE\"")},
        // Without a mark, bytes are 8-bit text as before.
        {"550,0.87\n\xB5"
         "600;1\n",
         1, badMessage},
    };
    for (const auto& c : cases) {
        // The trace shows the bytes in hex, because several texts are not printable.
        SCOPED_TRACE(QByteArray::fromStdString(c.text).toHex().toStdString());
        const TSpectrumText t = Read(c.text);
        ASSERT_EQ(t.Rows.size(), c.rows);
        EXPECT_EQ(t.Message, c.message);
        // Only the two-row cases hold the lamp values, so only they are checked.
        if (c.rows == 2) {
            EXPECT_EQ(t.Rows[0].X, 550.0f);
            EXPECT_EQ(t.Rows[0].Y, 0.87f);
            EXPECT_EQ(t.Rows[1].X, 600.0f);
        }
    }
}

TEST(SpectrumText, ReadingStopsAtTheFirstBadLineAndKeepsTheRowsBefore)
{
    const TSpectrumText t = Read("400,1\n401,2\n401;3\n402,4\n403;5\n");
    EXPECT_TRUE(t.Stopped);
    EXPECT_FALSE(t.TooManyRows);
    EXPECT_EQ(t.Message, QStringLiteral("Unrecognized data format in \"401;3\""));
    ASSERT_EQ(t.Rows.size(), 2u);
    EXPECT_EQ(t.Rows[1].Y, 2.0f);
}

TEST(SpectrumText, EveryRowIsReadUpToTheLimitAndNoMore)
{
    std::string text;
    // A million rows of six bytes are 6,000,000 bytes. Reserving more avoids regrowing the string
    // in the loop.
    text.reserve(7'000'000);
    for (int i = 0; i < MaxSpecRows; ++i)
        text += "550,1\n";
    const TSpectrumText full = Read(text);
    EXPECT_FALSE(full.Stopped);
    EXPECT_EQ(full.Rows.size(), std::size_t(MaxSpecRows));

    // One row past the limit refuses the whole file. Rows is emptied rather than cut, and Line is
    // that extra row's line, MaxSpecRows + 1.
    text += "551,1\n";
    const TSpectrumText over = Read(text);
    EXPECT_TRUE(over.Stopped);
    EXPECT_TRUE(over.TooManyRows);
    EXPECT_TRUE(over.Rows.empty());
    EXPECT_EQ(over.Message, QStringLiteral("File s.txt has more than 1000000 data rows, the limit of a spectrum file"));
    EXPECT_EQ(over.Line, MaxSpecRows + 1);
}

TEST(SpectrumText, OverlongLines)
{
    const std::string digits(5000, '1');
    // Letters anywhere make a header, even past the part that is kept.
    TSpectrumText t = Read("#" + digits + "x\n550,1\n");
    EXPECT_TRUE(t.Message.isEmpty());
    EXPECT_EQ(t.Rows.size(), 1u);
    // Trailing blanks past it change nothing.
    t = Read("550,1" + std::string(5000, ' ') + "\n");
    EXPECT_EQ(t.Rows.size(), 1u);
    // Anything else is reported, with the start of the line.
    t = Read("550,1 " + digits + "\n");
    EXPECT_TRUE(t.Stopped);
    // The message quotes the line's first 60 characters ("550,1 " is 6 of them, then 54 ones)
    // followed by "...".
    EXPECT_EQ(t.Message, "Unrecognized data format in \"550,1 " + QString(54, u'1') + "...\"");
}

TEST_F(SpectrumTest, FineStepsKeepTheRedEnd)
{
    // Equal intensities at fine steps cover every whole wavelength once,
    // which is equal-energy white (1/3, 1/3) only if the red end is read.
    struct {
        int rows;
        double from, to;
    } cases[] = {{2048, 360.0, 830.0}, {5000, 300.0, 900.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        std::string text = "nm,counts\n";
        for (int i = 0; i < c.rows; ++i)
            text += Row(c.from + (c.to - c.from) * i / (c.rows - 1), 1.0);
        const TSpectrumText t = Read(text);
        EXPECT_EQ(t.Rows.size(), std::size_t(c.rows));
        const std::vector<TSpecPoint> rows = CrunchRows(t.Rows);
        EXPECT_EQ(rows.back().Wavelength, int(c.to));
        const auto [x, y] = SpectrumChromaticity(*Cie1931(), rows);
        EXPECT_NEAR(x, 1.0 / 3.0, 2e-4);
        EXPECT_NEAR(y, 1.0 / 3.0, 2e-4);
    }
}

TEST(SpectrumCrunch, RoundsAndKeepsTheFirstOfARun)
{
    // 550.0 and 550.4 both round to 550, so only the first is kept. 550.6 starts 551. 550.49 goes
    // back to 550, so it is a new run and is kept. The expected values fit adding 0.5 and
    // truncating toward zero: -3.7 becomes -3.2, which gives -3, not -4. ±3e38 are expected at the
    // 32-bit limits.
    const TRawPoint raw[]
        = {{550.0f, 1}, {550.4f, 2}, {550.6f, 3}, {550.49f, 4}, {550.5f, 5}, {-3.7f, 6}, {3e38f, 7}, {-3e38f, 8}};
    const std::vector<TSpecPoint> s = CrunchRows(raw);
    const std::vector<std::pair<int, float>> expected{
        {550, 1}, {551, 3}, {550, 4}, {551, 5}, {-3, 6}, {2147483647, 7}, {-2147483647 - 1, 8}};
    ASSERT_EQ(s.size(), expected.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s[i].Wavelength, expected[i].first) << i;
        EXPECT_EQ(s[i].Intensity, expected[i].second) << i;
    }
}

TEST_F(SpectrumTest, SingleWavelengthsAndTheEndsOfTheRange)
{
    const struct {
        std::string text;
        int wavelength;
    } cases[] = {
        {"550,0.87\n", 550},
        {"359.4,100\n550,1\n", 550},
        {"359.5,1\n", 360},
        {"830.4,1\n", 830},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float lx, ly;
        Cie1931()->LocusXY(c.wavelength, lx, ly);
        const auto [x, y] = XYOf(c.text);
        EXPECT_NEAR(x, lx, 1e-6);
        EXPECT_NEAR(y, ly, 1e-6);
    }
    // 830.5 rounds to 831 and 359.4 to 359. Both fall outside the range, so there is no light.
    EXPECT_EQ(MessageOf<ENoLight>("830.5,1\n359.4,1\n"), NoLightDetail(*Cie1931()));
}

TEST_F(SpectrumTest, ScalingTheIntensitiesChangesNothing)
{
    std::string base, big, small;
    for (int w = 400; w <= 700; w += 7) {
        // The intensities run from 1 to 3.4 in steps of 0.2 as w % 13 varies. The test then scales
        // them by a thousand each way.
        const double i = 1.0 + (w % 13) / 5.0;
        base += Row(w, i);
        big += Row(w, i * 1000.0);
        small += Row(w, i / 1000.0);
    }
    const auto [x, y] = XYOf(base);
    for (const std::string* t : {&big, &small}) {
        const auto [sx, sy] = XYOf(*t);
        EXPECT_NEAR(sx, x, 1e-6);
        EXPECT_NEAR(sy, y, 1e-6);
    }
}

TEST_F(SpectrumTest, IlluminantAMatchesItsPublishedChromaticity)
{
    // CIE illuminant A from its defining formula, 1 nm steps.
    std::string text = "Illuminant A, relative spectral power\n";
    // Planck's law with c2 = 1.435e7 nm·K at 2848 K. The ratio form makes s equal 100 at 560 nm.
    const double c2 = 1.435e7, t = 2848.0;
    for (int w = 360; w <= 830; ++w) {
        const double s
            = 100.0 * std::pow(560.0 / w, 5) * (std::exp(c2 / (t * 560.0)) - 1.0) / (std::exp(c2 / (t * w)) - 1.0);
        text += Row(w, s);
    }
    // The space in the name runs through SpectrumFileXY's file path, not the in-memory reader.
    const QString path = dir.filePath(QStringLiteral("illuminant A.csv"));
    WriteFile(path, text);
    const auto [x, y] = SpectrumFileXY(Cie1931(), path);
    EXPECT_NEAR(x, 0.4476, 2e-4);
    EXPECT_NEAR(y, 0.4074, 2e-4);
}

TEST_F(SpectrumTest, SumsOfZeroHaveNoChromaticity)
{
    const QString zero = QStringLiteral("the spectrum is zero from 360 to 830 nm: no light to compute a colour from");
    EXPECT_EQ(MessageOf<ENoLight>(""), zero);
    EXPECT_EQ(MessageOf<ENoLight>("550,0\n600,0\n"), zero);
    // "1e-400" reads as zero, so this sum is zero too.
    EXPECT_EQ(MessageOf<ENoLight>("550,1e-400\n551,0\n"), zero);

    // A zero sum of values that are not all zero.
    std::vector<TCmfValues> values(471);
    values[0] = {1.0, 0.0, -1.0};
    EXPECT_EQ(MessageOf<ENoLight>("360,1\n", *MakeObserver(values)),
              QStringLiteral("X + Y + Z of the spectrum add up to zero from 360 to 830 nm: it gives no chromaticity"));
    // The range said is the observer's: light below 390 nm is none for a
    // table that starts there.
    EXPECT_EQ(MessageOf<ENoLight>("380,1\n", *Cie1931Part(390, 830, 5)),
              QStringLiteral("the spectrum is zero from 390 to 830 nm: no light to compute a colour from"));
    // Without a table every spectrum sums to zero: that is what is wrong.
    EXPECT_EQ(MessageOf<ENoLight>("550,1\n", *MakeObserver(std::vector<TCmfValues>(471))),
              QStringLiteral("no colour-matching table is loaded (cmf1931.dat): no colour to compute"));
    try {
        // A null observer gives the same message as an all-zero table.
        RequireSpectrumObserver(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const ENoLight& e) {
        EXPECT_EQ(e.Message, QStringLiteral("no colour-matching table is loaded (cmf1931.dat): no colour to compute"));
    }
}

// Float sums overflowed near the float limit and lost digits over many rows;
// the sums are doubles. The oracle: the same rows at a scale floats hold.
TEST_F(SpectrumTest, SumsAreDoubles)
{
    std::string big, unit;
    for (int w = 380; w <= 780; ++w) {
        const double i = 1.0 + (w % 17) / 9.0;
        // i is at most about 2.8, so each row's intensity is below 2.8e37. Over 401 rows, sums in
        // float could pass the float limit of about 3.4e38.
        big += Row(w, i * 1e37);
        unit += Row(w, i);
    }
    const auto [bx, by] = XYOf(big);
    const auto [ux, uy] = XYOf(unit);
    EXPECT_NEAR(bx, ux, 1e-7);
    EXPECT_NEAR(by, uy, 1e-7);
    // Two rows of 3e38 already sum past the float limit. The result must still be a finite point,
    // green enough that y > 0.6.
    const auto [x, y] = XYOf("550,3e38\n551,3e38\n");
    EXPECT_GT(x, 0.0f);
    EXPECT_GT(y, 0.6f);

    // A million rows of one line: the float sum drifted from the line's colour.
    const TSpecPoint one{450, 1.0f};
    const std::vector<TSpecPoint> many(1'000'000, one);
    const auto [mx, my] = SpectrumChromaticity(*Cie1931(), many);
    float lx, ly;
    Cie1931()->LocusXY(450, lx, ly);
    EXPECT_NEAR(mx, lx, 1e-7);
    EXPECT_NEAR(my, ly, 1e-7);

    // A 95 000 K blackbody at 1 nm against Planck's law summed in double:
    // float sums put it 2.6 K high.
    std::vector<TSpecPoint> hot;
    for (int w = 360; w <= 830; ++w)
        hot.push_back({w, float(std::pow(w * 1e-3, -5) / std::expm1(PlanckC2 / (w * 1e-9 * 95000.0)))});
    const auto [hx, hy] = SpectrumChromaticity(*Cie1931(), hot);
    const TPlanckianTable table = BuildPlanckianTable(CmfSamples(*Cie1931()));
    // CctFromXy's Kelvin is dereferenced directly, so the test assumes it finds a temperature for
    // this point.
    EXPECT_NEAR(*CctFromXy(table, hx, hy).Kelvin, 95000.0, 0.5);
}

// What the dialog would show, and the same in parts for "name:line: detail":
// where reading stopped, or the last line it read.
TEST_F(SpectrumTest, SpectrumFileXYRaisesWhatTheDialogWouldShow)
{
    WriteFile(Path("bad.csv"), "nm,I\n500,1\n501;1\n");
    WriteFile(Path("header.csv"), "nm,I\n");
    WriteFile(Path("outside.csv"), "300,1\n359.4,1\n830.5,2\n");
    WriteFile(Path("empty.txt"), "");
    // For this message, Line is where reading stopped, or else the last line read. That is 1 for
    // the lone header and 3 for outside.csv, whose rows round to 300, 359 and 831. With no lines
    // at all it is 0, and the message drops the number and keeps "name: detail".
    const QString noRows = QStringLiteral("no data rows between 360 and 830 nm");
    const struct {
        QString name, message;
        int line;
        QString detail;
    } cases[] = {
        {QString(), QStringLiteral("File  does not exist"), 0, "does not exist"},
        {Path("missing.csv"), "File " + Path("missing.csv") + " does not exist", 0, "does not exist"},
        {dir.path(), "File " + dir.path() + " is a folder", 0, "is a folder"},
        {Path("bad.csv"), Path("bad.csv") + ":3: Unrecognized data format in \"501;1\"", 3,
         "Unrecognized data format in \"501;1\""},
        {Path("header.csv"), Path("header.csv") + ":1: " + noRows, 1, noRows},
        {Path("outside.csv"), Path("outside.csv") + ":3: " + noRows, 3, noRows},
        {Path("empty.txt"), Path("empty.txt") + ": " + noRows, 0, noRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            SpectrumFileXY(Cie1931(), c.name);
            ADD_FAILURE() << "no error";
        } catch (const ESpectrumFileError& e) {
            EXPECT_EQ(e.Message, c.message);
            EXPECT_EQ(e.FileName, c.name);
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(e.Detail, c.detail);
        } catch (const ELumicorError& e) {
            // Any other error caught here fails the case with its own message instead of ending
            // the test.
            ADD_FAILURE() << e.Message.toStdString();
        }
    }
    // Rows that are there but all zero: the file is named, no line is.
    WriteFile(Path("dark.csv"), "550,0\n600,0\n");
    try {
        SpectrumFileXY(Cie1931(), Path("dark.csv"));
        ADD_FAILURE() << "no error";
    } catch (const ESpectrumFileError& e) {
        // The sum is zero although rows were read, so the message names the file with no line
        // number and Line is 0.
        EXPECT_EQ(e.Message, Path("dark.csv") + ": the spectrum is zero from 360 to 830 nm: no light to compute a colour from");
        EXPECT_EQ(e.Line, 0);
    }
}

// Every way in reads it, and its label keeps the bytes.
TEST_F(SpectrumTest, ANameThatIsNotUtf8Opens)
{
    // A single 0xE9 byte is not valid UTF-8, so the name cannot round-trip through UTF-8. The test
    // stops if the file was not written.
    const TRawNameFile file(dir.path(), "caf\xE9.csv", "550,1\n");
    ASSERT_TRUE(file.Written());
    float x550 = 0, y550 = 0;
    Cie1931()->LocusXY(550, x550, y550);
    const auto [x, y] = SpectrumFileXY(Cie1931(), file.Name());
    EXPECT_NEAR(x, x550, 1e-6);
    EXPECT_NEAR(y, y550, 1e-6);

    // The label is the stem "caf\xE9", decoded the same way file names are decoded elsewhere.
    EXPECT_EQ(SpectrumLabel(file.Name()), DecodeFileName("caf\xE9"));
}

TEST(SpectrumPoint, LabelColourAndDisplay)
{
    // Only the last extension is dropped ("lamp.old"). A dot in a folder name does not count, a
    // bare ".csv" leaves an empty label, and a trailing dot is removed.
    EXPECT_EQ(SpectrumLabel(QStringLiteral("/home/u/data/lamp.old.csv")), QStringLiteral("lamp.old"));
    EXPECT_EQ(SpectrumLabel(QStringLiteral("/home/u/v1.2/lamp")), QStringLiteral("lamp"));
    EXPECT_EQ(SpectrumLabel(QStringLiteral("a very long file name.txt")), QStringLiteral("a very long file name"));
    EXPECT_EQ(SpectrumLabel(QStringLiteral("/home/u/.csv")), QString());
    EXPECT_EQ(SpectrumLabel(QStringLiteral("lamp.")), QStringLiteral("lamp"));

    const struct {
        float x, y;
        bool full, gamut;
        TColor color;
    } colours[] = {
        {0.20f, 0.20f, false, false, clBlue},    {0.30f, 0.60f, false, false, clGreen},
        {0.20f, 0.20f, true, false, clBlack},    {0.60f, 0.30f, false, true, clBlack},
        {0.35f, 0.20f, false, false, clBlue}, // the float nearest 0.35 is below it
        {0.30f, 0.35f, false, false, clBlue},    {0.3500001f, 0.20f, false, false, clRed},
        {0.4476f, 0.4074f, false, false, clRed}, // warm white
        {0.64f, 0.33f, false, false, clRed},     {0.45f, 0.45f, false, false, clRed},
        {0.45f, 0.46f, false, false, clGreen}, // yellow-green
    };
    // The cases pin the boundary between blue and red at x = 0.35. 0.35f is stored just below 0.35
    // and stays blue, while 0.3500001f is red. Either flag, full or gamut, gives black whatever
    // the point.
    for (const auto& c : colours)
        EXPECT_EQ(SpectrumPointColor(c.x, c.y, c.full, c.gamut), c.color) << c.x << ", " << c.y;

    const struct {
        float v;
        const char* sep;
        const char* shown;
    } shown[] = {
        {0.3127f, ".", "0.31"}, {0.3290f, ".", "0.33"}, {0.3290f, ",", "0,33"},
        {0.125f, ".", "0.12"},  {-0.5f, ".", "-0.50"},  {12.345f, ".", "12.35"},
    };
    for (const auto& s : shown)
        EXPECT_EQ(FormatChromaticity(s.v, QString::fromLatin1(s.sep)), QString::fromLatin1(s.shown));
}

} // namespace
