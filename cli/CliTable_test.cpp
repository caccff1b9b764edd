/*
 * Checks TTableWriter byte for byte in each format. Whole builds a table with a text column "name"
 * and a number column "n", and joins Begin, every Row and End.
 */
#include "cli/CliTable.h"

#include "base/FileNames.h"

#include <gtest/gtest.h>

namespace {

QByteArray Whole(TTableFormat format, bool header, const std::vector<QStringList>& rows)
{
    TTableWriter table(format, {{QStringLiteral("name"), false}, {QStringLiteral("n"), true}}, header);
    QByteArray out = table.Begin();
    for (const QStringList& row : rows)
        out += table.Row(row);
    return out + table.End();
}

} // namespace

// Names that hold each format's separators, quotes, line ends, a control
// character and a byte that is not UTF-8; a number cell left empty.
TEST(CliTable, EachFormatKeepsEveryCellApart)
{
    // The first row has a tab and a backslash. The second has a comma, quotes, a newline, control
    // byte 0x01 and an empty number. The third has é and a raw 0xff byte in its decoded name form.
    const std::vector<QStringList> rows = {
        {QStringLiteral("a\tb\\c"), QStringLiteral("0.5")},
        {QStringLiteral("x,\"y\"\nz\x01"), QString()},
        {QStringLiteral("caf\u00e9 ") + DecodeFileName("\xff"), QStringLiteral("-1.0")},
    };
    // TSV escapes only tab, LF and backslash; 0x01 and 0xff stay raw, and é is its UTF-8 bytes C3
    // A9.
    EXPECT_EQ(Whole(TTableFormat::Tsv, true, rows),
              QByteArray("name\tn\n"
                         "a\\tb\\\\c\t0.5\n"
                         "x,\"y\"\\nz\x01\t\n"
                         "caf\xc3\xa9 \xff\t-1.0\n"));
    // Only the second row's name is quoted, with its quotes doubled; the tab and backslash of the
    // first stay plain.
    EXPECT_EQ(Whole(TTableFormat::Csv, true, rows),
              QByteArray("name,n\r\n"
                         "a\tb\\c,0.5\r\n"
                         "\"x,\"\"y\"\"\nz\x01\",\r\n"
                         "caf\xc3\xa9 \xff,-1.0\r\n"));
    EXPECT_EQ(Whole(TTableFormat::Json, true, rows),
              QByteArray("[\n"
                         "{\"name\": \"a\\tb\\\\c\", \"n\": 0.5},\n"
                         "{\"name\": \"x,\\\"y\\\"\\nz\\u0001\", \"n\": null},\n"
                         "{\"name\": \"caf\xc3\xa9 \\udcff\", \"n\": -1.0}\n"
                         "]\n"));
}

TEST(CliTable, WithoutHeaderOrRows)
{
    const std::vector<QStringList> one = {{QStringLiteral("a"), QStringLiteral("1")}};
    EXPECT_EQ(Whole(TTableFormat::Tsv, false, one), "a\t1\n");
    EXPECT_EQ(Whole(TTableFormat::Csv, false, one), "a,1\r\n");
    // JSON keys every object whether a header row is asked for or not.
    EXPECT_EQ(Whole(TTableFormat::Json, false, one), "[\n{\"name\": \"a\", \"n\": 1}\n]\n");
    // With no rows, JSON is "[]\n", TSV with a header is the header alone, and CSV without one is
    // empty.
    EXPECT_EQ(Whole(TTableFormat::Json, true, {}), "[]\n");
    EXPECT_EQ(Whole(TTableFormat::Tsv, true, {}), "name\tn\n");
    EXPECT_EQ(Whole(TTableFormat::Csv, false, {}), "");
}
