#include "base/FileNames.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(FileNames, EveryByteStringComesBackExactly)
{
    const QByteArray names[] = {
        "lamp.csv",
        "caf\xE9.csv", // Latin-1, not UTF-8
        "caf\xC3\xA9.csv", // the same name in UTF-8
        "\xF0\x90\x82\x80 \xE2\x82", // U+10080 (its low half looks like an escape), then a cut sequence
        "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFF", // overlong, surrogate, above U+10FFFF, never valid
        QByteArray("a\0b", 3),
    };
    for (const QByteArray& bytes : names) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(EncodeFileName(DecodeFileName(bytes)), bytes);
    }
    // Qt's own pair loses the byte.
    EXPECT_NE(QFile::encodeName(QFile::decodeName("caf\xE9.csv")), QByteArray("caf\xE9.csv"));
}

TEST(FileNames, ValidUtf8DecodesAsTextAndOtherBytesAsEscapes)
{
    EXPECT_EQ(DecodeFileName("caf\xC3\xA9.csv"), QString::fromUtf8("caf\u00E9.csv"));
    EXPECT_EQ(DecodeFileName("caf\xE9.csv"), QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".csv"));
    EXPECT_EQ(EncodeFileName(QString::fromUtf8("caf\u00E9 \U0001F600.csv")),
              QByteArray("caf\xC3\xA9 \xF0\x9F\x98\x80.csv"));
}

} // namespace
