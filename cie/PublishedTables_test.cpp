// Every compiled-in table against its CSV file, value by value, and a few
// published values against the tables.
#include "cie/PublishedTables.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Header holds the first line's fields as text; Rows holds every later line as numbers, one vector
// per line, in file order.
struct TCsv {
    std::vector<std::string> Header;
    std::vector<std::vector<double>> Rows;
};

// Reads a table's CSV from the data folder of the source tree. The first line is split on commas
// into the header. Every later field is read with std::from_chars, which takes '.' as the decimal
// point whatever the locale. A field that is not wholly one number fails the test and is kept as
// -1. A file that will not open fails the first expectation and leaves an empty header and no
// rows.
TCsv ReadCsv(const std::string& file)
{
    TCsv csv;
    std::ifstream in(std::string(LUMICOR_SOURCE_DIR "/data/") + file);
    EXPECT_TRUE(in) << file;
    std::string line, field;
    std::getline(in, line);
    for (std::istringstream h(line); std::getline(h, field, ',');)
        csv.Header.push_back(field);
    while (std::getline(in, line)) {
        std::vector<double> row;
        for (std::istringstream r(line); std::getline(r, field, ',');) {
            double v = -1;
            const auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
            // Requiring p at the field's end refuses text such as "1.5x", which from_chars would
            // read in part.
            EXPECT_TRUE(ec == std::errc() && p == field.data() + field.size()) << file << ": " << field;
            row.push_back(v);
        }
        csv.Rows.push_back(row);
    }
    return csv;
}

// Table returns the table under test. Spectral means the CSV's first column holds the wavelengths,
// which are not among the table's Columns. First and Step give the expected nanometre grid, 0 and
// 0 for a table without one. Rows and Columns give the expected shape.
struct TTableCase {
    const TDataTable& (*Table)();
    bool Spectral;
    int First, Step, Rows, Columns;
};

class PublishedTable : public testing::TestWithParam<TTableCase> {};

TEST_P(PublishedTable, HoldsEveryValueOfItsFile)
{
    const TTableCase& c = GetParam();
    const TDataTable& t = c.Table();
    EXPECT_EQ(t.FirstNm, c.First);
    EXPECT_EQ(t.StepNm, c.Step);
    // These are assertions rather than expectations, so a wrong shape stops the test before the
    // loops below index past the table.
    ASSERT_EQ(t.Rows, c.Rows);
    ASSERT_EQ(t.Columns, c.Columns);
    const TCsv csv = ReadCsv(std::string(t.File));
    ASSERT_EQ(int(csv.Rows.size()), t.Rows);
    // The CSV column that matches table column col is col + skip. For D65, with one column, each
    // line has two fields: the wavelength, then the value.
    const int skip = c.Spectral ? 1 : 0;
    ASSERT_EQ(int(csv.Header.size()), t.Columns + skip);
    for (int col = 0; col < t.Columns; ++col)
        EXPECT_EQ(t.Names()[col], csv.Header[col + skip]);
    for (int row = 0; row < t.Rows; ++row) {
        ASSERT_EQ(int(csv.Rows[row].size()), t.Columns + skip);
        if (c.Spectral) {
            // Exact equality, with no tolerance: the table must hold the very double that
            // from_chars reads from the file.
            ASSERT_EQ(t.Wavelength(row), csv.Rows[row][0]) << t.File << " row " << row;
        }
        for (int col = 0; col < t.Columns; ++col)
            ASSERT_EQ(t.At(row, col), csv.Rows[row][col + skip]) << t.File << " row " << row << " column " << col;
    }
}

using namespace PublishedTables;
// Each row count follows from the grid. 360 to 830 nm at 1 nm gives 471 rows; at 5 nm it gives 95.
// 300 + 106·5 = 830 gives the daylight basis 107 rows, and 390 + 440 = 830 gives the 2015
// observers 441.
INSTANTIATE_TEST_SUITE_P(All, PublishedTable,
    testing::Values(TTableCase{Cie1964Observer10, true, 360, 1, 471, 3}, TTableCase{Cie2015Observer2, true, 390, 1, 441, 3},
                    TTableCase{Cie2015Observer10, true, 390, 1, 441, 3}, TTableCase{Cie133TestSamples, true, 360, 5, 95, 14},
                    TTableCase{Ces99At1nm, true, 360, 1, 471, 99}, TTableCase{Ces99At5nm, true, 360, 5, 95, 99},
                    TTableCase{DaylightBasis, true, 300, 5, 107, 3}, TTableCase{AlphaOpicActionSpectra, true, 380, 1, 401, 5},
                    TTableCase{FluorescentF1ToF12, true, 380, 5, 81, 12}, TTableCase{D65, true, 360, 1, 471, 1},
                    TTableCase{Cie224ExampleLed, true, 380, 5, 81, 1}, TTableCase{MacAdamEllipses, false, 0, 0, 25, 8}));

// Values as the publishers print them (CIE 15:2018 tables; ISO/CIE 11664-1 and -2; CIE S 026).
TEST(PublishedTables, AgreeWithPrintedValues)
{
    EXPECT_DOUBLE_EQ(Cie1964Observer10().AtNm(555, 1), 0.99911);      // 10° ȳ near its peak
    EXPECT_DOUBLE_EQ(D65().AtNm(560, 0), 100.0);                       // D65 is 100 at 560 nm
    EXPECT_DOUBLE_EQ(DaylightBasis().AtNm(560, 0), 100.0);             // S0 too
    EXPECT_DOUBLE_EQ(AlphaOpicActionSpectra().AtNm(490, 4), 1.0);      // melanopsin peaks at 490 nm
    EXPECT_DOUBLE_EQ(D65().AtNm(555, 0), 102.023);
    // The test expects exactly 0 at 362 nm, which falls between the 5 nm rows of a grid starting
    // at 360, and at 831 nm, past D65's last row at 830. In neither case does it expect an
    // interpolated or nearest value.
    EXPECT_EQ(Ces99At5nm().AtNm(362, 0), 0.0); // between rows
    EXPECT_EQ(D65().AtNm(831, 0), 0.0);        // past the table
}
} // namespace
