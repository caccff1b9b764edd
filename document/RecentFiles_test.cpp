/*
 * Checks the list rule on plain lists, then the stored list in settings redirected to a temporary
 * directory, including a name with a byte that is not UTF-8 surviving the round trip.
 */
#include "document/RecentFiles.h"

#include "base/FileNames.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

QStringList Names(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("/plots/%1.lumicor").arg(i);
    return out;
}

} // namespace

TEST(RecentFiles, NewestFirstOnceAndAtMostEight)
{
    EXPECT_EQ(WithRecentFile({}, "/a"), QStringList{"/a"});
    EXPECT_EQ(WithRecentFile({"/a", "/b", "/c"}, "/c"), (QStringList{"/c", "/a", "/b"}));
    const QStringList full = Names(MaxRecentFiles);
    const QStringList added = WithRecentFile(full, "/new");
    ASSERT_EQ(added.size(), MaxRecentFiles);
    EXPECT_EQ(added.front(), "/new");
    // With names 0 to 7, adding "/new" keeps "/new" and names 0 to 6, so the last entry is
    // full[6].
    EXPECT_EQ(added.back(), full[MaxRecentFiles - 2]); // the oldest went
}

TEST(RecentFiles, KeptInTheSettingsWithEveryByteOfTheirNames)
{
    QTemporaryDir dir;
    // Points QSettings's native user-scope path at the temporary directory before any read or
    // write.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // Starts from an empty stored list, whatever an earlier run left.
    SaveRecentFiles({});
    EXPECT_TRUE(LoadRecentFiles().isEmpty());

    // A name whose bytes are not valid UTF-8, decoded the way file names are.
    const QString latin1 = DecodeFileName(QByteArray("/plots/caf\xe9.lumicor"));
    AddRecentFile("/plots/one.lumicor");
    AddRecentFile(latin1);
    EXPECT_EQ(LoadRecentFiles(), (QStringList{latin1, "/plots/one.lumicor"}));
    // Encoding the loaded name must give back the original bytes exactly.
    EXPECT_EQ(EncodeFileName(LoadRecentFiles().front()), QByteArray("/plots/caf\xe9.lumicor"));

    EXPECT_EQ(RemoveRecentFile(latin1), QStringList{"/plots/one.lumicor"});
    EXPECT_EQ(LoadRecentFiles(), QStringList{"/plots/one.lumicor"});
}
