/*
 * Tests reading spectra through the public entry points. The inputs are fixtures of each shape,
 * tables generated from lamp formulas, and short texts that must read to given rows or be refused
 * with a given line and detail. Chromaticities from coarse, irregular and fine grids are checked
 * against the same lamp tabulated at 1 nm. The CGATS grid rules, FILE#NAME lookup, Windows-1252
 * text and the size and row limits each get a test. Refusals are compared as "LINE: detail"
 * strings from RefusalOf, and a device that cannot seek drives the streamed path for oversized
 * input.
 */
#include "spectrum/readers/SpectrumFiles.h"

#include "base/Errors.h"
#include "base/FileNames.h"
#include "cie/CIERoutines.h"

#include "tests/LocaleUtil.h"
#include "tests/ObserverTestUtil.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The macro must expand to a string literal, since it is joined to the path at compile time.
const QString Fixtures = QStringLiteral(LUMICOR_SOURCE_DIR "/spectrum/readers/testdata/");

// The lamps of the fixtures, by the formulas that made them.
double IlluminantA(double w)
{
    // Each lamp is a ratio to its value at 560 nm, so IlluminantA(560) is exactly 100.
    const double c2 = 1.435e7, t = 2848.0;
    return 100.0 * std::pow(560.0 / w, 5) * (std::exp(c2 / (t * 560.0)) - 1.0) / (std::exp(c2 / (t * w)) - 1.0);
}
double Daylight(double w)
{
    // Daylight(560) is 1. Its scale, a factor of 100 below IlluminantA, does not change a
    // chromaticity.
    const double c2 = 1.4388e7, t = 6500.0;
    return std::pow(560.0 / w, 5) * (std::exp(c2 / (t * 560.0)) - 1.0) / (std::exp(c2 / (t * w)) - 1.0);
}

// What linear interpolation makes of the rows 500,1 and 600,3.
double Ramp(double w)
{
    // Ramp(500) is 1 and Ramp(600) is 3.
    return 1.0 + (w - 500.0) / 50.0;
}

// Writes "nm,value" and one row per step from from to to, both included. The 1e-9 slack keeps the
// last row when steps such as 10/3 accumulate just past to. Example: 380 to 780 at 1 nm gives 401
// rows. The format sets the separator, precision and line ending.
std::string Table(double (*lamp)(double), double from, double to, double step, const char* format = "%g,%.6g\n")
{
    std::string text = "nm,value\n";
    char line[64];
    const TCNumbers withPoint;
    for (double w = from; w <= to + 1e-9; w += step) {
        std::snprintf(line, sizeof line, format, w, lamp(w));
        text += line;
    }
    return text;
}

TSpectrumSet Read(const std::string& text, const QString& name = QStringLiteral("s.txt"))
{
    return ReadSpectra(std::string_view(text), name);
}

// A count other than one spectrum fails the test rather than throwing, and spectrum 0 is still
// asked for.
std::pair<float, float> XYOf(const std::string& text)
{
    const TSpectrumSet set = Read(text);
    EXPECT_EQ(set.Spectra.size(), 1u);
    return SpectrumXY(Cie1931(), set, 0);
}

// What reading a text raises: "line: detail".
std::string RefusalOf(const std::string& text)
{
    try {
        Read(text);
    } catch (const ESpectrumFileError& e) {
        EXPECT_EQ(e.FileName, QStringLiteral("s.txt"));
        EXPECT_EQ(e.Message,
                  (e.Line > 0 ? "s.txt:" + QString::number(e.Line) : QStringLiteral("s.txt")) + ": " + e.Detail);
        return std::to_string(e.Line) + ": " + e.Detail.toStdString();
    }
    return "(read)";
}

class SpectrumFiles : public ::testing::Test {
protected:
    QString Write(const char* name, const std::string& text)
    {
        // The folder is removed with the fixture. The path is returned so that tests can build
        // FILE#NAME references from it.
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qint64(text.size()));
        return path;
    }
    QTemporaryDir dir;
};

// Every shape of the same lamps at its own grid gives the chromaticity of a
// 1 nm table of them.
TEST_F(SpectrumFiles, EachShapeGivesTheChromaticityOfA1nmTable)
{
    // Both references are 1 nm tables read as plain text. Each fixture spectrum must come within
    // 2e-4 of its reference in x and y, and a dimmed lamp must keep lamp A's chromaticity. The
    // list one, a single empty name, stands for the shapes that give one unnamed spectrum.
    const std::pair<float, float> lampA = XYOf(Table(IlluminantA, 380, 780, 1));
    const std::pair<float, float> daylight = XYOf(Table(Daylight, 380, 780, 1));
    const QStringList one{QString()};
    const struct {
        const char* file;
        TSpectrumShape shape;
        QStringList names;
        std::size_t rows; // of the first spectrum
        std::vector<std::pair<QString, std::pair<float, float>>> expected;
    } cases[] = {
        {"a-semicolon.csv",
         TSpectrumShape::Table,
         {QString::fromUtf8("Bestrahlungsstärke [W/(m²·nm)]")},
         81,
         {{QString::fromUtf8("Bestrahlungsstärke [W/(m²·nm)]"), lampA}}},
        {"b-columns.txt",
         TSpectrumShape::Table,
         {"Lamp A", "Daylight 6500 K", "Lamp A dimmed"},
         41,
         {{"Lamp A", lampA}, {"Daylight 6500 K", daylight}, {"Lamp A dimmed", lampA}}},
        {"c-spectrometer.txt", TSpectrumShape::Marked, one, 1544, {{QString(), lampA}}},
        {"d-handheld.csv", TSpectrumShape::KeyValue, one, 401, {{QString(), lampA}}},
        {"e-handheld.xls", TSpectrumShape::Table, one, 401, {{QString(), lampA}}},
        {"f-tm2714.spdx", TSpectrumShape::Tm2714, {"1"}, 81, {{"1", lampA}}},
        {"g-cgats.ti3",
         TSpectrumShape::Cgats,
         {"lampA", "daylight", "lampA-dim"},
         41,
         {{"lampA", lampA}, {"daylight", daylight}, {"lampA-dim", lampA}}},
        {"h-wide.csv", TSpectrumShape::Wide, {"1", "2", "3"}, 81, {{"1", lampA}, {"2", daylight}, {"3", lampA}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TSpectrumSet set = ReadSpectrumSet(Fixtures + QString::fromLatin1(c.file));
        EXPECT_EQ(set.Shape, c.shape);
        QStringList names;
        for (const TSpectrum& s : set.Spectra)
            names << s.Name;
        EXPECT_EQ(names, c.names);
        ASSERT_FALSE(set.Spectra.empty());
        EXPECT_EQ(set.Spectra[0].Rows.size(), c.rows);
        for (const auto& [name, xy] : c.expected) {
            SCOPED_TRACE(name.toStdString());
            // indexOf gives -1 for a missing name, which as size_t is huge and fails ASSERT_LT.
            const auto i = std::size_t(names.indexOf(name));
            ASSERT_LT(i, set.Spectra.size());
            const auto [x, y] = SpectrumXY(Cie1931(), set, i);
            EXPECT_NEAR(x, xy.first, 2e-4);
            EXPECT_NEAR(y, xy.second, 2e-4);
        }
    }
}

// Comma or blank text that the line reader takes keeps its rows and its
// sums to the last bit; further columns are further spectra.
TEST_F(SpectrumFiles, PlainTextKeepsItsRowsAndSums)
{
    // 401 rows from 780 down to 380 nm, with values written by std::to_string.
    std::string descending = "nm,value\n";
    const TCNumbers withPoint;
    for (int w = 780; w >= 380; --w)
        descending += std::to_string(w) + ',' + std::to_string(IlluminantA(w)) + '\n';
    // The cases are: 360 to 830 nm at 1 nm; 5 nm steps, blank-separated with CRLF; a title, header
    // and blank line before three rows; the descending list; a row repeated with the same value,
    // which is kept and weighs as Linear; one row; and 0.37 nm steps from 400.25, which weigh as
    // Bands.
    const struct {
        std::string text;
        TSpectrumWeighting weighting; // EachRow: the sums of the rows as read
    } cases[] = {
        {Table(IlluminantA, 360, 830, 1), TSpectrumWeighting::EachRow},
        {Table(IlluminantA, 380, 780, 5, "%g %.6g\r\n"), TSpectrumWeighting::EachRow},
        {"Spectrum of lamp 1\nnm,counts\n\n450,0.2\n550,1.5e-01\n650,0.9\n", TSpectrumWeighting::Linear},
        {descending, TSpectrumWeighting::EachRow},
        {"450,0.2\n550,1\n550,1\n650,0.9\n", TSpectrumWeighting::Linear},
        {"550,1\n", TSpectrumWeighting::EachRow},
        {Table(IlluminantA, 400.25, 700, 0.37), TSpectrumWeighting::Bands},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const TSpectrumText plain = ReadSpectrumText(std::string_view(c.text), QStringLiteral("s.txt"));
        const TSpectrumSet set = Read(c.text);
        EXPECT_EQ(set.Shape, TSpectrumShape::Plain);
        ASSERT_EQ(set.Spectra.size(), 1u);
        // The set must hold the plain reader's rows bit for bit and in the same order, including
        // the repeated 550 row and the descending order.
        ASSERT_EQ(set.Spectra[0].Rows.size(), plain.Rows.size());
        for (std::size_t i = 0; i < plain.Rows.size(); ++i) {
            EXPECT_EQ(set.Spectra[0].Rows[i].X, plain.Rows[i].X);
            EXPECT_EQ(set.Spectra[0].Rows[i].Y, plain.Rows[i].Y);
        }
        EXPECT_EQ(SpectrumWeighting(plain.Rows), c.weighting);
        if (c.weighting == TSpectrumWeighting::EachRow) {
            // For EachRow weighting the chromaticity must equal, not just approach, the sum over
            // the crunched rows.
            EXPECT_EQ(SpectrumXY(Cie1931(), set, 0), SpectrumChromaticity(*Cie1931(), CrunchRows(plain.Rows)));
        }
    }

    // Two value columns under a header become two spectra named by it. Each must give exactly the
    // chromaticity of its column read alone.
    const TSpectrumSet columns = Read("nm,LED 2700K,LED 4000K\n450,0.2,0.5\n550,1,1\n650,0.9,0.4\n");
    EXPECT_EQ(columns.Shape, TSpectrumShape::Plain);
    ASSERT_EQ(columns.Spectra.size(), 2u);
    EXPECT_EQ(columns.Spectra[0].Name, QStringLiteral("LED 2700K"));
    EXPECT_EQ(columns.Spectra[1].Name, QStringLiteral("LED 4000K"));
    EXPECT_EQ(SpectrumXY(Cie1931(), columns, 0), XYOf("450,0.2\n550,1\n650,0.9\n"));
    EXPECT_EQ(SpectrumXY(Cie1931(), columns, 1), XYOf("450,0.5\n550,1\n650,0.4\n"));
}

// Grids that the whole-nanometre sum would get wrong: steps coarser than
// 1 nm other than 5 nm, irregular steps and steps finer than a nanometre.
// The oracle is the same lamp's formula at 1 nm (CIE 15:2018 7.2.1.1: a
// coarser spectrum is interpolated to the 1 nm functions, by Sprague's
// method of CIE 167:2005 where the steps are equal). Summed at 20 nm
// illuminant A came out 2.8e-4 high in x.
TEST_F(SpectrumFiles, CoarseAndIrregularGridsGiveTheir1nmResult)
{
    const std::string header = "nm,value\n";
    // Strips the "nm,value" header so that two tables join into one text.
    const auto rows = [&](const std::string& table) { return table.substr(header.size()); };
    // 2 nm steps from 380 to 498, then 5 nm steps from 500 to 780, so the step changes between 498
    // and 500.
    const auto mixed = [&](double (*lamp)(double)) {
        return Table(lamp, 380, 498, 2) + rows(Table(lamp, 500, 780, 5));
    };
    // Tolerances against the 1 nm table: 2e-5 for 10 and 20 nm steps; 1e-5 for 2 nm, mixed and
    // 3.33 nm grids; 2e-4 for 0.33 nm steps. Written to two decimals, the 3.33 nm wavelengths run
    // 380, 383.33, 386.67, so the steps alternate between 3.33 and 3.34. The two-row case must
    // follow Ramp within 1e-6.
    const struct {
        const char* what;
        std::string text;
        TSpectrumWeighting weighting;
        std::string reference; // at 1 nm
        double within;
    } cases[] = {
        {"A at 10 nm", Table(IlluminantA, 380, 780, 10), TSpectrumWeighting::Sprague, Table(IlluminantA, 380, 780, 1),
         2e-5},
        {"A at 20 nm", Table(IlluminantA, 380, 780, 20), TSpectrumWeighting::Sprague, Table(IlluminantA, 380, 780, 1),
         2e-5},
        {"6500 K at 10 nm", Table(Daylight, 380, 780, 10), TSpectrumWeighting::Sprague, Table(Daylight, 380, 780, 1),
         2e-5},
        {"6500 K at 20 nm", Table(Daylight, 380, 780, 20), TSpectrumWeighting::Sprague, Table(Daylight, 380, 780, 1),
         2e-5},
        {"A at 2 nm, then 5 nm", mixed(IlluminantA), TSpectrumWeighting::Spline, Table(IlluminantA, 380, 780, 1), 1e-5},
        {"6500 K at 2 nm, then 5 nm", mixed(Daylight), TSpectrumWeighting::Spline, Table(Daylight, 380, 780, 1), 1e-5},
        {"A at 3.33 nm, written to two decimals", Table(IlluminantA, 380, 780, 10.0 / 3, "%.2f,%.6g\n"),
         TSpectrumWeighting::Spline, Table(IlluminantA, 380, 780, 1), 1e-5},
        {"A at 2 nm", Table(IlluminantA, 380, 780, 2), TSpectrumWeighting::Sprague, Table(IlluminantA, 380, 780, 1),
         1e-5},
        {"A at 0.33 nm", Table(IlluminantA, 380.112, 780, 0.33, "%.3f\t%.6g\n"), TSpectrumWeighting::Bands,
         Table(IlluminantA, 380, 780, 1), 2e-4},
        {"a line from two rows", "500,1\n600,3\n", TSpectrumWeighting::Linear, Table(Ramp, 500, 600, 1), 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpectrumSet set = Read(c.text);
        ASSERT_EQ(set.Spectra.size(), 1u);
        EXPECT_EQ(SpectrumWeighting(set.Spectra[0].Rows), c.weighting);
        const auto [x, y] = SpectrumXY(Cie1931(), set, 0);
        const auto [rx, ry] = XYOf(c.reference);
        EXPECT_NEAR(x, rx, c.within);
        EXPECT_NEAR(y, ry, c.within);
    }
    // Unsorted rows are the same spectrum.
    const auto sorted = XYOf("nm\tI\n450\t0.2\n550.5\t1\n650\t0.9\n");
    // Moving the 550.5 row to the end must give the identical chromaticity.
    EXPECT_EQ(XYOf("nm\tI\n650\t0.9\n450\t0.2\n550.5\t1\n"), sorted);
    const auto ascending = XYOf(Table(IlluminantA, 380, 780, 10));
    // These rows are written by std::to_string, with six decimals, where Table writes six
    // significant digits. The values differ in rounding, so the comparison allows 1e-6.
    std::string descending = header;
    const TCNumbers withPoint;
    for (int w = 780; w >= 380; w -= 10)
        descending += std::to_string(w) + ',' + std::to_string(IlluminantA(w)) + '\n';
    const auto [dx, dy] = XYOf(descending);
    EXPECT_NEAR(dx, ascending.first, 1e-6);
    EXPECT_NEAR(dy, ascending.second, 1e-6);
}

// D65's table is not smooth between its 10 nm values: CIE 15 defines it
// linear there, so Sprague on every tenth row comes within 7e-5, where the
// 10 nm sum was 1.1e-4 off in y. Its 1 nm sums give the published
// (0.31272, 0.32903) of CIE 15:2018.
TEST_F(SpectrumFiles, D65At10nmComesNearIts1nmTable)
{
    QFile file(QStringLiteral(LUMICOR_SOURCE_DIR "/spectrum/testdata/cie-d65-1nm.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string all = file.readAll().toStdString();
    std::string tenth;
    std::size_t start = 0;
    // Keeps the header, by position, and every row whose leading integer, read by std::stoi, is a
    // multiple of 10. A last line without a newline is taken whole, because substr stops at the
    // end of the string.
    while (start < all.size()) {
        const std::size_t end = all.find('\n', start);
        const std::string line = all.substr(start, end - start + 1);
        if (start == 0 || std::stoi(line) % 10 == 0)
            tenth += line;
        start = end == std::string::npos ? all.size() : end + 1;
    }
    const auto [x1, y1] = XYOf(all);
    EXPECT_NEAR(x1, 0.31272, 1e-5);
    EXPECT_NEAR(y1, 0.32903, 1e-5);
    const TSpectrumSet set = Read(tenth);
    // 48 rows at 10 nm, which must weigh as Sprague and come within 7e-5 of the 1 nm result.
    ASSERT_EQ(set.Spectra[0].Rows.size(), 48u);
    EXPECT_EQ(SpectrumWeighting(set.Spectra[0].Rows), TSpectrumWeighting::Sprague);
    const auto [x, y] = SpectrumXY(Cie1931(), set, 0);
    EXPECT_NEAR(x, x1, 7e-5);
    EXPECT_NEAR(y, y1, 7e-5);
}

// The variants of a plain table, each read to the same first and last rows.
TEST_F(SpectrumFiles, TableVariants)
{
    // Every variant must give 380 nm first and 385 nm last, and only the first value is checked.
    // Decimal commas, exponents and quoted fields are covered, as are "nm" after the number and a
    // trailing separator. Micrometres become nanometres: 0,380 under a um header and a bare 0.38
    // both give 380. Note lines between rows are passed over for comma and tab rows alike.
    const struct {
        std::string text;
        float firstNm, firstValue, lastNm;
    } cases[] = {
        {"nm\tI\n380\t0.5\n385\t1.25\n", 380, 0.5f, 385},
        {"wavelength_nm;radiance\r\n380;1,25E-03\r\n385;1,31E-03\r\n", 380, 1.25e-3f, 385},
        {"\xEF\xBB\xBFnm,I\n380,0.5\n385,1.25\n", 380, 0.5f, 385},
        {"\xD0\x94\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xB0,\xD0\xAD\n380,0.5\n385,1.25\n", 380, 0.5f, 385}, // "Длина,Э"
        {"\xE6\xB3\xA2\xE9\x95\xB7\t\xE5\xBC\xB7\xE5\xBA\xA6\n380\t0,5\n385\t1,25\n", 380, 0.5f, 385}, // "波長 強度"
        {"um;E\n0,380;0,5\n0,385;1,25\n", 380, 0.5f, 385},
        {"0.38 0.5\n0.385 1.25\n", 380, 0.5f, 385},
        {"Model\tX\n380nm\t0.5\n385nm\t1.25\n", 380, 0.5f, 385},
        {"\"nm\",\"I\"\n\"380\",\"0.5\"\n\"385\",\"1.25\"\n", 380, 0.5f, 385},
        {"380 0,5\n385 1,25\n", 380, 0.5f, 385},
        {"380;0,5;\n385;1,25;\n", 380, 0.5f, 385},
        // Notes and comments among the rows.
        {"380,0.5\nNote: lamp warm\n# 2009-01-01\n385,1.25\n", 380, 0.5f, 385},
        {"380\t0.5\nNote: lamp warm\n# 2009-01-01\n385\t1.25\n", 380, 0.5f, 385},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TSpectrumSet set = Read(c.text);
        ASSERT_EQ(set.Spectra.size(), 1u);
        const std::vector<TRawPoint>& rows = set.Spectra[0].Rows;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_FLOAT_EQ(rows[0].X, c.firstNm);
        EXPECT_FLOAT_EQ(rows[0].Y, c.firstValue);
        EXPECT_FLOAT_EQ(rows[1].X, c.lastNm);
    }
}

// The variants of the other shapes: each spectrum's name and rows.
TEST_F(SpectrumFiles, ShapeVariants)
{
    // Every row must match exactly as a float. CGATS: the norm of 2 halves each value (6 becomes
    // 3), LAB_L is not spectral, and the second set of the same name is expected as "Patch one
    // (2)". Key-value: the 3-row block wins over the later 2-row block. Marked: "500,25" and "1,5"
    // read as 500.25 and 1.5, the negative value is kept, and the row after the end marker is not
    // read.
    const struct {
        std::string text;
        TSpectrumShape shape;
        std::vector<std::pair<QString, std::vector<std::pair<float, float>>>> spectra;
    } cases[] = {
        // XML without a namespace, two distributions.
        {"<?xml version=\"1.0\"?>\n<IESTM2714><Header><Description>x</Description></Header>\n"
         "<SpectralDistribution><SpectralData wavelength=\"500\">1</SpectralData>\n"
         "<SpectralData wavelength=\"510.5\"> 2.5 </SpectralData></SpectralDistribution>\n"
         "<SpectralDistribution><SpectralData wavelength=\"600\">3</SpectralData></SpectralDistribution>\n"
         "</IESTM2714>\n",
         TSpectrumShape::Tm2714,
         {{"1", {{500, 1}, {510.5f, 2.5f}}}, {"2", {{600, 3}}}}},
        // CGATS.17: quoted names, fields named nm500, the grid from the names, values divided by the norm.
        {"CGATS.17\nSPECTRAL_NORM \"2\"\nBEGIN_DATA_FORMAT\nSAMPLE_NAME nm500 nm600 LAB_L\nEND_DATA_FORMAT\n"
         "NUMBER_OF_SETS 2\nBEGIN_DATA\n\"Patch one\" 1 2 50\n\"Patch one\" 4 6 50\nEND_DATA\n",
         TSpectrumShape::Cgats,
         {{"Patch one", {{500, 0.5f}, {600, 1}}}, {"Patch one (2)", {{500, 2}, {600, 3}}}}},
        // Key,Value: the block of the most rows, wherever it stands.
        {"Title,X\nSpectral Data 500[nm],1\nSpectral Data 501[nm],2\nSpectral Data 502[nm],3\n\n"
         "Spectral Data 500[nm],7\nSpectral Data 505[nm],8\n",
         TSpectrumShape::KeyValue,
         {{QString(), {{500, 1}, {501, 2}, {502, 3}}}}},
        // The spectrometer's rows with decimal commas, up to the end marker.
        {"Integration Time (sec): 1,0\n>>>>>Begin Processed Spectral Data<<<<<\n500,25\t1,5\n500,6\t-2\n"
         ">>>>>End Processed Spectral Data<<<<<\n600\t1\n",
         TSpectrumShape::Marked,
         {{QString(), {{500.25f, 1.5f}, {500.6f, -2}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TSpectrumSet set = Read(c.text);
        EXPECT_EQ(set.Shape, c.shape);
        ASSERT_EQ(set.Spectra.size(), c.spectra.size());
        for (std::size_t i = 0; i < c.spectra.size(); ++i) {
            EXPECT_EQ(set.Spectra[i].Name, c.spectra[i].first);
            const std::vector<TRawPoint>& rows = set.Spectra[i].Rows;
            ASSERT_EQ(rows.size(), c.spectra[i].second.size());
            for (std::size_t k = 0; k < rows.size(); ++k) {
                EXPECT_EQ(rows[k].X, c.spectra[i].second[k].first);
                EXPECT_EQ(rows[k].Y, c.spectra[i].second[k].second);
            }
        }
    }
}

// A CGATS file of one set at the given field names, with a header grid when
// bands is not 0.
std::string Cgats(const std::vector<double>& names, int bands, double start, double end)
{
    std::string text = "CGATS.17\n";
    char line[96];
    const TCNumbers withPoint;
    if (bands != 0) {
        std::snprintf(line, sizeof line, "SPECTRAL_BANDS \"%d\"\nSPECTRAL_START_NM \"%f\"\nSPECTRAL_END_NM \"%f\"\n",
                      bands, start, end);
        text += line;
    }
    text += "BEGIN_DATA_FORMAT\nSAMPLE_ID";
    // Names are rounded to whole nanometres while values come from the exact wavelengths, e.g.
    // SPEC_383 for 383.33 nm.
    for (const double w : names)
        text += " SPEC_" + std::to_string(int(std::lround(w)));
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\nlamp";
    for (const double w : names) {
        std::snprintf(line, sizeof line, " %.6g", IlluminantA(w));
        text += line;
    }
    return text + "\nEND_DATA\n";
}

// count must be at least 2. Grid(380, 780, 41) gives 380, 390, …, 780.
std::vector<double> Grid(double from, double to, int count)
{
    std::vector<double> g;
    for (int i = 0; i < count; ++i)
        g.push_back(from + (to - from) * i / (count - 1));
    return g;
}

// The header's grid where the field names are it rounded; else the names when
// they are evenly spaced; else a refusal naming both.
TEST_F(SpectrumFiles, CgatsGridFromHeaderOrFieldNames)
{
    // 80 names 5 nm apart from 355 to 750. Under a header of 380 to 750 nm the first name is 25 nm
    // off, so the names stand and must match the 5 nm table exactly.
    const std::vector<double> names355 = Grid(355, 750, 80);
    const std::pair<float, float> lampA355 = XYOf(Table(IlluminantA, 355, 750, 5));
    // Header 380 to 750 nm over fields named 355 to 750 nm: the names are the grid.
    EXPECT_EQ(XYOf(Cgats(names355, 80, 380, 750)), lampA355);
    EXPECT_EQ(XYOf(Cgats(names355, 80, 355, 750)), lampA355);

    // 3.33 nm written rounded in the names: the header's exact wavelengths.
    const std::vector<double> third = Grid(380, 730, 106);
    // 106 names from 380 to 730 nm are 350/105 nm apart. The rounded names lie within half a
    // nanometre of the header's grid, so Rows[1].X takes the exact 383.33.
    const TSpectrumSet set = Read(Cgats(third, 106, 380, 730));
    ASSERT_EQ(set.Spectra.size(), 1u);
    EXPECT_FLOAT_EQ(set.Spectra[0].Rows[1].X, 380.0f + 350.0f / 105.0f);

    // Neither fits: uneven names under a header of another range.
    std::vector<double> uneven = Grid(380, 780, 41);
    uneven[20] = 583;
    EXPECT_EQ(RefusalOf(Cgats(uneven, 41, 380, 700)),
              "7: the spectral fields SPEC_380 to SPEC_780 are not evenly spaced and do not fit the header's "
              "grid of 41 bands from 380 to 700 nm");
    // Without a header, uneven names stand as they are.
    EXPECT_EQ(Read(Cgats(uneven, 0, 0, 0)).Spectra[0].Rows[20].X, 583.0f);
}

TEST_F(SpectrumFiles, RefusalsSayWhatAndWhere)
{
    const std::string wide = "Date,Time," + [] {
        std::string h;
        for (int w = 380; w <= 440; w += 5)
            h += std::to_string(w) + "nm,";
        return h;
    }() + "\n";
    const std::string row = "2025/01/06,10:00,1,2,3,4,5,6,7,8,9,10,11,12,13\n";
    const std::string gap = "2025/01/06,10:01,1,2,3,,5,6,7,8,9,10,11,12,13\n";
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        {"", "0: no data rows between 360 and 830 nm"},
        {"Just some words\nand more words\n", "2: no data rows between 360 and 830 nm"},
        {"nm;I\n300;1\n900;1\n", "3: no data rows between 360 and 830 nm"},
        {"# 2009-01-01\n550,1\n", "1: Unrecognized data format in \"# 2009-01-01\""},
        {"# 2009-01-01\n", "1: Unrecognized character found in \"# 2009-01-01\""},
        {"nm,I\n500,1\n501;1\n", "3: Unrecognized data format in \"501;1\""},
        {"nm\tI\n500\t1\n501\t1\n502\t1\t7\n", "4: 3 fields where the table has 2"},
        {std::string("header\n\x01\x02\0\x7f\n", 12), "2: not a text file"},
        {"nm\tA\tB\n380\t1\t2\n385\t1\t\n", "3: no value for B"},
        {"nm;I\n380;1\n385;\n", "3: Unrecognized data format in \"385;\""},
        {wide + row + gap, "3: row 2 has no value for 395nm"},
        {wide + row + "2025/01/06,10:01,1,2,3,x,5,6,7,8,9,10,11,12,13\n", "3: row 2 has no number for 395nm: x"},
        {"SPECT\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSPEC_500 SPEC_600\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\n"
         "BEGIN_DATA\n0.1 0.2\nEND_DATA\n",
         "9: NUMBER_OF_SETS is 2 but the data holds 1 sets"},
        {"CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nSPEC_500 SPEC_600\nEND_DATA_FORMAT\n",
         "5: NUMBER_OF_FIELDS is 3 but the data format names 2 fields"},
        {"CTI3\nBEGIN_DATA_FORMAT\nSPEC_500 SPEC_600\nEND_DATA_FORMAT\nBEGIN_DATA\n0.1 0.2 0.3\nEND_DATA\n",
         "7: 3 values are no whole number of sets of 2 fields"},
        {"CTI3\nBEGIN_DATA_FORMAT\nSPEC_500 SPEC_600\nEND_DATA_FORMAT\nBEGIN_DATA\n0.1 0.2\n", "6: no END_DATA"},
        {"CTI3\nBEGIN_DATA_FORMAT\nSAMPLE_ID XYZ_X\nEND_DATA_FORMAT\nBEGIN_DATA\n1 0.2\nEND_DATA\n",
         "7: no data rows between 360 and 830 nm"},
        {"CTI3\nBEGIN_DATA_FORMAT\nSPEC_500 SPEC_600\nEND_DATA_FORMAT\nBEGIN_DATA\n0.1 n/a\nEND_DATA\n",
         "6: SPEC_600 of set 1 is no number: n/a"},
        {"<?xml version=\"1.0\"?>\n<IESTM2714>\n<SpectralDistribution>\n<SpectralData "
         "wavelength=\"500\">1</Spectral>\n",
         "4: not well-formed XML: Opening and ending tag mismatch."},
        {"<?xml version=\"1.0\"?>\n<html><body/></html>\n", "2: the root element is html, not IESTM2714"},
        {"<IESTM2714><SpectralDistribution>\n<SpectralData wavelength=\"5OO\">1</SpectralData>\n",
         "2: the wavelength 5OO is no number"},
        {"Integration Time (sec): 1.0\n>>>>>Begin Spectral Data<<<<<\n380.1\t1\n380.4\t1 1\n",
         "4: Unrecognized character found in \"380.4\t1 1\""},
        {"Title,X\nSpectral Data 380[nm],0.1\nSpectral Data 381[nm],abc\n",
         "3: Unrecognized character found in \"Spectral Data 381[nm],abc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RefusalOf(c.text), c.refusal);
    }
}

// Once data began, a line that starts as a number is a row: never passed
// over as a note, whatever the separator. Nor is a value of nan or inf, a
// second column with a gap, or a second value at one wavelength.
TEST_F(SpectrumFiles, NoRowIsDroppedOrChosen)
{
    // A wavelength repeated with another value is refused at the repeat, whether the rows are
    // adjacent, unsorted or apart. Under ';', "380,5" is 380.5 nm, so only the later "380;2"
    // conflicts with "380;1". nan and inf are refused in any case.
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        {"550,1\n560,zz\n570,1\n", "2: Unrecognized character found in \"560,zz\""},
        {"550 1\n560 zz\n570 1\n", "2: Unrecognized character found in \"560 zz\""},
        {"550;1\n560;zz\n570;1\n", "2: Unrecognized character found in \"560;zz\""},
        {"nm,I\n550,1\n560zz,1\n", "3: Unrecognized character found in \"560zz,1\""},
        {"nm,I\n550,1\n.5e,1\n", "3: Unrecognized character found in \".5e,1\""},
        {"550,1\n560,nan\n570,1\n", "2: Unrecognized character found in \"560,nan\""},
        {"550,1\n-inf,1\n", "2: Unrecognized character found in \"-inf,1\""},
        {"nm,I\n550,NaN\n560,1\n", "2: Unrecognized character found in \"550,NaN\""},
        {"nm\tI\n550\tinf\n560\t1\n", "2: Unrecognized character found in \"550\tinf\""},
        {"nm,A,B\n380,1,2\n385,1,\n390,1,3\n", "3: no value for B"},
        {"nm,A,B\n380,1,2\n385,1,x\n390,1,3\n", "3: Unrecognized character found in \"385,1,x\""},
        {"450,0.2\n550,1\n550,7\n650,0.9\n", "3: 550 nm is given twice with different values (\"550,7\")"},
        {"600 1\n550 2\n600 3\n", "3: 600 nm is given twice with different values (\"600 3\")"},
        {"nm;I\n380;1\n385;1\n380,5;2\n380;2\n", "5: 380 nm is given twice with different values (\"380;2\")"},
        {"nm,A,B\n380,1,2\n385,1,2\n380,1,3\n", "4: 380 nm is given twice with different values (\"380,1,3\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RefusalOf(c.text), c.refusal);
    }
}

// One spectrum per row under a header of the wavelengths alone, with or
// without units; a table whose first row only looks like one stays a table.
TEST_F(SpectrumFiles, HeaderOfBareWavelengths)
{
    // 41 wavelengths from 380 to 780 nm at 10 nm: once comma-separated, once tab-separated with "
    // nm" after each, and one row of lamp A values.
    std::string header, lamp, units;
    char field[32];
    const TCNumbers withPoint;
    for (int w = 380; w <= 780; w += 10) {
        header += (w > 380 ? "," : "") + std::to_string(w);
        units += (w > 380 ? "\t" : "") + std::to_string(w) + " nm";
        std::snprintf(field, sizeof field, "%s%.6g", w > 380 ? "," : "", IlluminantA(w));
        lamp += field;
    }
    const std::pair<float, float> lampA = XYOf(Table(IlluminantA, 380, 780, 10));
    std::string tabbed = lamp;
    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
    // Both texts must read as Wide, with the first row named "1", 41 rows, and exactly the
    // chromaticity of the 10 nm plain table.
    for (const std::string& text : {header + "\n" + lamp + "\n" + lamp + "\n", units + "\n" + tabbed + "\n"}) {
        SCOPED_TRACE(text.substr(0, 30));
        const TSpectrumSet set = Read(text);
        EXPECT_EQ(set.Shape, TSpectrumShape::Wide);
        ASSERT_GE(set.Spectra.size(), 1u);
        EXPECT_EQ(set.Spectra[0].Name, QStringLiteral("1"));
        EXPECT_EQ(set.Spectra[0].Rows.size(), 41u);
        EXPECT_EQ(SpectrumXY(Cie1931(), set, 0), lampA);
    }
    // Three wavelengths over one row with decimal commas make one spectrum, the same as the three
    // plain rows.
    const TSpectrumSet three = Read("450;550;650\n0,2;1;0,9\n");
    ASSERT_EQ(three.Spectra.size(), 1u);
    EXPECT_EQ(SpectrumXY(Cie1931(), three, 0), XYOf("450,0.2\n550,1\n650,0.9\n"));
    EXPECT_EQ(RefusalOf(header + "\n" + lamp + "\n" + lamp + ",7\n"), "3: 42 fields where the header has 41");

    // Counts of 200 to 1100 in a table: its first column reads on as wavelengths.
    const TSpectrumSet table = Read("400,450,500\n410,460,520\n420,470,530\n430,480,540\n");
    // The first column 400 to 430 reads as wavelengths, so the top row is data as well: Plain, 2
    // spectra of 4 rows.
    EXPECT_EQ(table.Shape, TSpectrumShape::Plain);
    ASSERT_EQ(table.Spectra.size(), 2u);
    EXPECT_EQ(table.Spectra[0].Rows.size(), 4u);
}

// Text that is not UTF-8 is Windows-1252: „Büro“ – €, in names as in messages.
TEST_F(SpectrumFiles, EightBitTextIsWindows1252)
{
    const QString buero = QString::fromUtf8("Leuchtstoff \u201EB\u00FCro\u201C");
    const QString euro = QString::fromUtf8("Preis \u20AC \u2013 \u0081");
    // The literal is split after \x84 because a hex escape would otherwise take the following B as
    // one of its digits.
    const QString path = Write("cp1252.csv", "nm;Leuchtstoff \x84" "B\xFCro\x93;Preis \x80 \x96 \x81\n450;1;2\n550;1;2\n");
    // Naming the first column by its decoded name must pick index 0, and the second column's name
    // must decode the same way.
    const TSpectrumChoice choice = ReadSpectrumChoice(path + u'#' + buero);
    EXPECT_EQ(choice.Index, 0u);
    EXPECT_EQ(choice.Set.Spectra[1].Name, euro);

    // The plain reader's message must quote the failing line decoded the same way.
    const TSpectrumText text = ReadSpectrumText(std::string_view("550,1\n\x80 5;1\n"), QStringLiteral("s.txt"));
    EXPECT_EQ(text.Message, QString::fromUtf8("Unrecognized character found in \"\u20AC 5;1\""));

    // XML without a declared encoding.
    const TSpectrumSet xml = Read("<IESTM2714><Header><Description>B\xFCro \x84x\x93</Description></Header>\n"
                                  "<SpectralDistribution><SpectralData wavelength=\"550\">1</SpectralData>"
                                  "</SpectralDistribution></IESTM2714>\n");
    // Text that declares no encoding must still read to one spectrum.
    EXPECT_EQ(xml.Spectra.size(), 1u);
}

// A device that cannot seek, as a pipe.
class TPipe : public QIODevice {
public:
    explicit TPipe(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    // Being sequential makes ReadSpectra skip the seek and stream the bytes it has already read.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 n) override
    {
        // n is cut to the bytes left, so the end of the data reads as 0, which ReadSpectra takes
        // as the end of input.
        n = std::min(n, qint64(bytes_.size()) - at_);
        std::memcpy(data, bytes_.constData() + at_, std::size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
};

// Each limit says which it is and its value; a pipe beyond the byte limit
// reads as a file does.
TEST_F(SpectrumFiles, LimitsAreNamed)
{
    // MaxSpecRows + 1 rows of "550,1" are refused at the first row past the limit, whose line
    // number is MaxSpecRows + 1.
    std::string many;
    for (int i = 0; i <= MaxSpecRows; ++i)
        many += "550,1\n";
    EXPECT_EQ(RefusalOf(many), "1000001: more than 1000000 data rows, the limit of a spectrum file");

    // 64 MiB of blank lines and then one row. ReadSpectra reads one piece past the limit, cannot
    // rewind, and passes what it read to the streaming reader, which must find the single row.
    QByteArray large(MaxSpectrumFileBytes, '\n');
    large += "550,1\n";
    TPipe pipe(large);
    ASSERT_TRUE(pipe.open(QIODevice::ReadOnly));
    const TSpectrumSet set = ReadSpectra(pipe, QStringLiteral("big.txt"));
    ASSERT_EQ(set.Spectra.size(), 1u);
    EXPECT_EQ(set.Spectra[0].Rows.size(), 1u);

    large.prepend("550;1\n");
    QBuffer file(&large);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    try {
        ReadSpectra(file, QStringLiteral("big.txt"));
        ADD_FAILURE() << "read";
    } catch (const ESpectrumFileError& e) {
        EXPECT_EQ(e.Message, QStringLiteral("big.txt:1: Unrecognized data format in \"550;1\"; a file larger than 64 "
                                            "MiB is read only as comma or blank separated rows"));
    }
}

// Each spectrum of a file by its name; a name that holds '#' still reads.
TEST_F(SpectrumFiles, SeveralSpectraAreNamed)
{
    // Column names that hold '#', a file whose own name holds '#', and a base name with a dot in
    // it.
    const QString leds = Write("leds.csv", "nm,LED #1,LED #2\n450,1,0.1\n550,0.5,1\n650,0.1,0.2\n");
    const QString odd = Write("odd#1.csv", "550,1\n");
    const QString single = Write("lamp.old.csv", "nm,radiance\n550,1\n600,1\n");

    // leds.csv exists at the first '#', so "LED #2" is the name, which is the second column, index
    // 1.
    const TSpectrumChoice second = ReadSpectrumChoice(leds + "#LED #2");
    EXPECT_EQ(second.Index, 1u);
    EXPECT_EQ(SpectrumReference(second.Set, 1), leds + "#LED #2");
    EXPECT_EQ(SpectrumPointLabel(second.Set, 1), QStringLiteral("LED #2"));
    EXPECT_EQ(SpectrumFileXY(Cie1931(), leds + "#LED #2"), XYOf("450,0.1\n550,1\n650,0.2\n"));

    const TSpectrumChoice alone = ReadSpectrumChoice(single);
    EXPECT_EQ(SpectrumReference(alone.Set, 0), single);
    // The label drops the folder and only the last extension.
    EXPECT_EQ(SpectrumPointLabel(alone.Set, 0), QStringLiteral("lamp.old"));
    // A one-spectrum file named with its one column name still resolves, to index 0.
    EXPECT_EQ(ReadSpectrumChoice(single + "#radiance").Index, 0u);
    EXPECT_EQ(ReadSpectrumChoice(odd).Set.FileName, odd);

    // No name for a file of two spectra; a name the file lacks; and a missing file whose reference
    // holds '#', refused as a whole as not existing.
    const struct {
        QString reference;
        QString detail;
    } refusals[] = {
        {leds, "holds 2 spectra (LED #1, LED #2): name one as leds.csv#NAME"},
        {leds + "#LED 3", "no spectrum named \"LED 3\"; the file holds LED #1, LED #2"},
        {dir.filePath("none.csv#1"), "does not exist"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.reference.toStdString());
        try {
            SpectrumFileXY(Cie1931(), r.reference);
            ADD_FAILURE() << "read";
        } catch (const ESpectrumFileError& e) {
            EXPECT_EQ(e.Detail, r.detail);
        }
    }
}

// A device is read as the same bytes; a file too large for the other readers
// is still read as plain text, as it always was.
TEST_F(SpectrumFiles, DevicesAndLargeFiles)
{
    // The CGATS fixture read through a buffer must give the same three chromaticities as its bytes
    // read directly.
    QFile fixture(Fixtures + "g-cgats.ti3");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    QBuffer in(&bytes);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const TSpectrumSet fromDevice = ReadSpectra(in, QStringLiteral("g.ti3"));
    const TSpectrumSet fromBytes = ReadSpectra(std::string_view(bytes.constData(), std::size_t(bytes.size())), "g.ti3");
    ASSERT_EQ(fromDevice.Spectra.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(SpectrumXY(Cie1931(), fromDevice, i), SpectrumXY(Cie1931(), fromBytes, i));

    // A seekable buffer past the limit is rewound and read whole by the plain reader, to one row
    // of Plain shape.
    QByteArray large(MaxSpectrumFileBytes, '\n');
    large += "550,1\n";
    QBuffer big(&large);
    ASSERT_TRUE(big.open(QIODevice::ReadOnly));
    const TSpectrumSet set = ReadSpectra(big, QStringLiteral("big.txt"));
    EXPECT_EQ(set.Shape, TSpectrumShape::Plain);
    ASSERT_EQ(set.Spectra.size(), 1u);
    EXPECT_EQ(set.Spectra[0].Rows.size(), 1u);
}

} // namespace
