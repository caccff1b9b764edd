/*
 * Tests the point table on three points: D65's white, a green far above the Planckian locus, and
 * labels that hold a comma, quotes and a tab. The tests check the rows in a comma separator, the
 * tab-separated text, the CSV against the numbers that the command-line tool's XyAllCells gives,
 * and that a failed save keeps the earlier file.
 */
#include "output/PointValues.h"

#include "base/Errors.h"
#include "cli/CliXy.h"
#include "tests/ObserverTestUtil.h"
#include "tests/WriteFaultUtil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class PointValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        colorimetry = BuildColorimetry(*Cie1931());
        Add(0.3127f, 0.329f, "D65");
        // The comma and the quotes make CsvField quote the label and double its inner quotes.
        Add(0.2f, 0.7f, "green, \"far\"");
        // This tab has to become a blank in the tab-separated text.
        Add(0.45f, 0.41f, "tab\there");
    }
    void Add(float x, float y, const char* label)
    {
        TCieData p;
        p.X = x;
        p.Y = y;
        p.Label = QString::fromUtf8(label);
        points.Append(p);
    }
    TColorimetry colorimetry;
    TCiePoints points;
};

} // namespace

TEST_F(PointValues, RowsInTheLocaleSeparatorWithEmptyCellsWhereUndefined)
{
    const std::vector<QStringList> rows = PointValuesRows(points, colorimetry, TWhitePoint::E, QStringLiteral(","));
    ASSERT_EQ(rows.size(), 3u);
    // Relative to white E, with "," as separator: x, y, u' and v' in four decimals, a CCT of 6504
    // K and a Duv of 0,0032.
    EXPECT_EQ(rows[0].mid(0, 7), (QStringList{"D65", "0,3127", "0,3290", "0,1978", "0,4683", "6504", "0,0032"}));
    EXPECT_EQ(rows[1][5], ""); // too far above the Planckian locus for a CCT
    EXPECT_FALSE(rows[1][6].isEmpty());
    for (const QStringList& row : rows)
        EXPECT_EQ(row.size(), PointValuesHeader().size());
    // D65 (0.3127, 0.3290) seen from D65: neither wavelength nor purity.
    const std::vector<QStringList> fromD65
        = PointValuesRows(points, colorimetry, TWhitePoint::D65, QStringLiteral("."));
    // Only dominant wavelength and purity depend on the white; D65's own chromaticity seen from
    // D65 has neither, so both cells are empty.
    EXPECT_NE(fromD65[0][7], rows[0][7]);
    EXPECT_EQ(fromD65[0][7], "");
    EXPECT_EQ(fromD65[0][8], "");
}

TEST_F(PointValues, TabSeparatedTextKeepsEveryLineWhole)
{
    const QString text
        = TabSeparated(PointValuesHeader(), PointValuesRows(points, colorimetry, TWhitePoint::E, QStringLiteral(".")));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5); // header, three rows, and the end of the last line
    EXPECT_EQ(lines[0], PointValuesHeader().join(QLatin1Char('\t')));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].count(QLatin1Char('\t')), 8) << i;
    EXPECT_TRUE(lines[3].startsWith("tab here\t0.4500\t0.4100\t"));
    EXPECT_EQ(lines[4], "");
}

// The CSV holds the numbers exactly as lumicor-cli xy --all prints them.
TEST_F(PointValues, CsvQuotesLabelsAndWritesTheToolsNumbers)
{
    const QByteArray csv = PointValuesCsv(points, colorimetry, TWhitePoint::D65);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "label,x,y,u',v',cct_K,duv,dominant_nm,purity\r");
    // Quoted, with its inner quotes doubled, then x and y in six decimals.
    EXPECT_TRUE(lines[2].startsWith("\"green, \"\"far\"\"\",0.200000,0.700000,"));
    for (int i = 1; i <= 3; ++i) {
        const TCieData& p = points.List[i];
        const TXyAllContext context = MakeXyAllContext(*Cie1931(), TObserverId::Cie1931_2, TWhitePoint::D65);
        const TChromaticity xy{p.X, p.Y};
        // The tool's numbers, without the observer and bin columns after them.
        const QStringList tool = XyAllCells(QStringLiteral("-"), xy, xy, context);
        // Cells 1 to 8 of the tool's row are the numbers; cell 0 is the label "-".
        const QByteArray numbers = tool.mid(1, 8).join(QLatin1Char(',')).toLatin1();
        // Splitting on '\n' leaves each line's '\r' at its end.
        EXPECT_TRUE(lines[i].endsWith(',' + numbers + '\r')) << lines[i].toStdString();
    }
}

TEST_F(PointValues, SavedFileReadsBackAndAFailedSaveLeavesTheOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("points.csv"));
    SavePointValuesCsv(path, points, colorimetry, TWhitePoint::E);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), PointValuesCsv(points, colorimetry, TWhitePoint::E));
    f.close();

    // A FIFO is refused untouched, and so is a write that fills the disk.
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    // A FIFO at the path: the save has to raise EInOutError rather than write into it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(SavePointValuesCsv(fifo, points, colorimetry, TWhitePoint::E), EInOutError);
    {
        // While limit lives, the save of the D65 text, which differs from the saved E text, has to
        // fail.
        TFileSizeLimit limit(16);
        EXPECT_THROW(SavePointValuesCsv(path, points, colorimetry, TWhitePoint::D65), EInOutError);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file still holds the E text, so the failed save left the old file in place.
    EXPECT_EQ(f.readAll(), PointValuesCsv(points, colorimetry, TWhitePoint::E));
}
