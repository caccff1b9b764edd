/*
 * Tests loading the CIE 1931 table: the shipped data file against the published CSV value by
 * value, the maker tool rebuilding it byte for byte, locus chromaticities, and the exact messages
 * for damaged tables, bad values and paths that cannot be opened. The damage cases write a changed
 * copy of the data file into the fixture's temporary folder and read back the ECmfValueError text
 * through LoadMessage. The working-folder test changes the process's current folder and sets it
 * back after loading.
 */
#include "cie/CIERoutines.h"

#include "base/Errors.h"
#include "tests/RawNameUtil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

// What loading the file says of its values: empty when it loads.
std::string LoadMessage(const QString& path)
{
    // Only ECmfValueError is caught, so an EInOutError or any other exception leaves this helper
    // and fails the test.
    try {
        LoadCmfFrom(path);
        return {};
    } catch (const ECmfValueError& e) {
        // Message carries the file name before the detail, which is why every expected text starts
        // with "cmf1931.dat: ".
        return e.Message.toStdString();
    }
}

// The float nearest a published decimal, whatever the C library's locale.
float FloatOf(const std::string& text)
{
    float v = 0;
    // from_chars does not depend on the locale, unlike stod or strtof; if parsing fails, v keeps
    // its 0.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Read from the source tree by absolute path, not through the search folders.
const QString DataFile = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value; a failed open then yields an empty array and a failing comparison.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // In a void helper, a failed ASSERT returns only from the helper, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class CmfTableTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, removed when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(CmfTableTest, DataFileAgreesWithThePublishedTableValueByValue)
{
    const TObserverPtr observer = LoadCmfFrom(DataFile);
    EXPECT_EQ(observer->Name(), QStringLiteral("CIE 1931 2°"));
    EXPECT_EQ(observer->Path(), DataFile);
    ASSERT_EQ(observer->Records().size(), std::size_t(CmfTableSize));
    std::ifstream csv(LUMICOR_SOURCE_DIR "/data/cie1931_2deg_1nm.csv");
    std::string line;
    std::getline(csv, line); // header
    int i = 0;
    while (std::getline(csv, line)) {
        std::stringstream ss(line);
        std::string wl, x, y, z;
        std::getline(ss, wl, ',');
        std::getline(ss, x, ',');
        std::getline(ss, y, ',');
        std::getline(ss, z, ',');
        // Stops before Records() is indexed past its end if the CSV has more rows than the table.
        ASSERT_LT(i, CmfTableSize);
        const TCmfRecord& r = observer->Records()[std::size_t(i)];
        EXPECT_EQ(r.Wavelength, std::stoi(wl));
        // The file's 32-bit values, widened exactly.
        EXPECT_EQ(r.XBar, double(FloatOf(x))) << wl;
        EXPECT_EQ(r.YBar, double(FloatOf(y))) << wl;
        EXPECT_EQ(r.ZBar, double(FloatOf(z))) << wl;
        EXPECT_GT(r.XBar + r.YBar + r.ZBar, 0.0);
        ++i;
    }
    EXPECT_EQ(i, CmfTableSize);
    EXPECT_EQ(observer->First(), 360);
    EXPECT_EQ(observer->Step(), 1);
    EXPECT_EQ(observer->Last(), 830);
}

TEST_F(CmfTableTest, MakerToolRebuildsTheSameFile)
{
    const QString out = dir.filePath("cmf.dat");
    const std::string cmd = std::string(LUMICOR_TOOLS_DIR "/data/makecmf ") + LUMICOR_SOURCE_DIR
        + "/data/cie1931_2deg_1nm.csv " + out.toStdString();
    // A non-zero status from the shell or the tool stops the test before the comparison.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadAll(out), ReadAll(DataFile));
}

TEST_F(CmfTableTest, LocusOfKnownWavelengths)
{
    const TObserverPtr observer = LoadCmfFrom(DataFile);
    float x = 0, y = 0;
    observer->LocusXY(550, x, y);
    EXPECT_NEAR(x, 0.30160, 1e-4);
    EXPECT_NEAR(y, 0.69231, 1e-4);
    observer->LocusXY(700, x, y);
    EXPECT_NEAR(x, 0.73469, 1e-4);
    EXPECT_NEAR(y, 0.26531, 1e-4);
    // Outside the table there is no chromaticity, not that of a neighbour.
    EXPECT_THROW(observer->LocusXY(359, x, y), EMathError);
    EXPECT_THROW(observer->LocusXY(831, x, y), EMathError);
}

// A table that is not one record for each nanometre from 360 to 830 nm
// would weight every spectrum with the wrong functions: refused by record.
TEST_F(CmfTableTest, DamagedTablesAreRefusedNamingTheRecord)
{
    const QByteArray full = ReadAll(DataFile);
    // 471 × 16 = 7536 bytes, the only size LoadCmfFrom accepts.
    ASSERT_EQ(full.size(), 471 * 16);
    const QString path = dir.filePath("cmf1931.dat");
    const std::string shape = "471 records of 16 bytes, one for each nanometre from 360 to 830 nm";
    // Swaps two 16-byte records; with 100 and 101 (0-based), index 100 then holds 461 nm, reported
    // as record 101 (1-based) where 460 nm belongs.
    const auto swapped = [&](int a, int b) {
        QByteArray bytes = full;
        bytes.replace(a * 16, 16, full.mid(b * 16, 16));
        bytes.replace(b * 16, 16, full.mid(a * 16, 16));
        return bytes;
    };
    // Overwrites only the 4-byte wavelength field of a record, leaving its values in place.
    const auto renumbered = [&](int record, std::int32_t wavelength) {
        QByteArray bytes = full;
        std::memcpy(bytes.data() + record * 16, &wavelength, 4);
        return bytes;
    };
    // Offset (wavelength − 360) × 16 + field × 4, with field 1 to 3 for x̄, ȳ, z̄ (0 would be the
    // wavelength); 550 nm field 1 gives 190 × 16 + 4 = 3044.
    const auto value = [&](int wavelength, int field, float v) {
        QByteArray bytes = full;
        std::memcpy(bytes.data() + (wavelength - 360) * 16 + field * 4, &v, 4);
        return bytes;
    };
    // Sizes in the texts: 10 × 16 + 5 = 165, 470 × 16 = 7520; any longer file reads as "more than
    // 7536 bytes" because at most one byte past the table is read. An empty message means the
    // table must load, as 2.15 and 2.5 itself do.
    struct Case {
        const char* what;
        QByteArray bytes;
        std::string message;
    } cases[] = {
        {"ten records and a piece", full.left(16 * 10 + 5),
         "cmf1931.dat: the table has 165 bytes; it must have " + shape + " (7536 bytes)"},
        {"empty", QByteArray(), "cmf1931.dat: the table has 0 bytes; it must have " + shape + " (7536 bytes)"},
        {"one record short", full.left(16 * 470),
         "cmf1931.dat: the table has 7520 bytes; it must have " + shape + " (7536 bytes)"},
        {"a ragged end", full + QByteArray(8, '\x7f'),
         "cmf1931.dat: the table has more than 7536 bytes; it must have " + shape + " (7536 bytes)"},
        {"three records too many", full + full.left(16 * 3),
         "cmf1931.dat: the table has more than 7536 bytes; it must have " + shape + " (7536 bytes)"},
        {"two rows swapped", swapped(100, 101),
         "cmf1931.dat: record 101 is for 461 nm where 460 nm belongs; the table must have " + shape},
        {"renumbered from 380 nm", renumbered(0, 380),
         "cmf1931.dat: record 1 is for 380 nm where 360 nm belongs; the table must have " + shape},
        {"the last one renumbered", renumbered(470, 831),
         "cmf1931.dat: record 471 is for 831 nm where 830 nm belongs; the table must have " + shape},
        {"1e30", value(550, 1, 1e30f), "cmf1931.dat: the value at 550 nm is 1e+30, above 2.5"},
        {"2.6", value(450, 3, 2.6f), "cmf1931.dat: the value at 450 nm is 2.6, above 2.5"},
        {"2.15 as z-bar of the 10-degree observers", value(450, 3, 2.15f), ""},
        {"2.5 itself", value(450, 3, 2.5f), ""},
    };
    // Every case rewrites the same path, so each load sees only its own bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        EXPECT_EQ(LoadMessage(path), c.message);
    }
}

TEST_F(CmfTableTest, OpenFailuresCarryTheirTexts)
{
    try {
        LoadCmfFrom(dir.filePath("missing.dat"));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message, "File not found");
    }

    // A folder in place of the file is refused in words.
    QDir(dir.path()).mkdir("folder.dat");
    try {
        LoadCmfFrom(dir.filePath("folder.dat"));
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message, "Is a folder, not a file");
    }
}

TEST_F(CmfTableTest, ANameThatIsNotUtf8Loads)
{
    const TRawNameFile file(dir.path(), "cmf\xE9.dat", ReadAll(DataFile));
    ASSERT_TRUE(file.Written());
    // The observer must keep the name as given and equal the one loaded from the data file.
    const TObserverPtr observer = LoadCmfFrom(file.Name());
    EXPECT_EQ(observer->Path(), file.Name());
    EXPECT_EQ(*observer, *LoadCmfFrom(DataFile));
}

// A value that would draw a wrong locus is refused by name; rounding noise
// below zero is not a fault.
TEST_F(CmfTableTest, BadValuesAreRefusedAtLoad)
{
    const QByteArray full = ReadAll(DataFile);
    const QString path = dir.filePath("cmf1931.dat");
    struct Case {
        int wavelength;
        int field; // 1 x, 2 y, 3 z
        float value;
        const char* message; // empty: accepted
    } cases[] = {
        {550, 2, std::numeric_limits<float>::quiet_NaN(), "cmf1931.dat: the value at 550 nm is not a finite number"},
        {400, 1, std::numeric_limits<float>::infinity(), "cmf1931.dat: the value at 400 nm is not a finite number"},
        {600, 3, -0.01f, "cmf1931.dat: the value at 600 nm is negative"},
        {830, 3, -1e-9f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wavelength);
        QByteArray bytes = full;
        // Same layout as the value lambda above: 16-byte records from 360 nm, 4 bytes per field.
        const qsizetype at = qsizetype(c.wavelength - 360) * 16 + c.field * 4;
        std::memcpy(bytes.data() + at, &c.value, 4);
        WriteFile(path, bytes);
        EXPECT_EQ(LoadMessage(path), c.message);
    }
}

TEST_F(CmfTableTest, LoadCmfReadsFromTheWorkingDirectory)
{
    const QString old = QDir::currentPath();
    // The empty temporary folder is first in the search order, so the first load fails and must
    // list the working folder first.
    QDir::setCurrent(dir.path());
    try {
        LoadCmf();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        // Names the file and every folder it looked in, the working one first.
        EXPECT_TRUE(e.Message.startsWith(
            QStringLiteral("File not found: cmf1931.dat (looked in %1, ").arg(QDir::currentPath())))
            << e.Message.toStdString();
        // The program's folder must appear among the folders searched as well.
        EXPECT_TRUE(e.Message.contains(QCoreApplication::applicationDirPath())) << e.Message.toStdString();
    }
    // With a copy in the working folder, that copy is found first.
    QFile::copy(DataFile, dir.filePath("cmf1931.dat"));
    TObserverPtr observer;
    EXPECT_NO_THROW(observer = LoadCmf());
    QDir::setCurrent(old);
    ASSERT_TRUE(observer);
    // Canonical paths are compared so that a link in the temporary folder's path does not make
    // equal files look different.
    EXPECT_EQ(QFileInfo(observer->Path()).canonicalFilePath(),
              QFileInfo(dir.filePath("cmf1931.dat")).canonicalFilePath());
    // Index 100 is 360 + 100 = 460 nm, a check that the records were read in order.
    EXPECT_EQ(observer->Records()[100].Wavelength, 460);
}
