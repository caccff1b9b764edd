/*
 * Keeps a newest-first list of file names in the user's native QSettings under one key, with at
 * most MaxRecentFiles entries. Each name is stored as the bytes EncodeFileName gives and read back
 * through DecodeFileName. Loading drops empty entries, repeats and anything past the cap.
 * AddRecentFile and RemoveRecentFile each load the stored list, change it and save it, so the
 * settings hold the list between calls.
 */
#include "document/RecentFiles.h"

#include "base/FileNames.h"

#include <QByteArrayList>
#include <QSettings>
#include <QVariant>

namespace {

const QString RecentKey = QStringLiteral("recentFiles");

// A new QSettings for each call, so a path set beforehand with QSettings::setPath for native
// user-scope settings is used.
QSettings Settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumicor"),
                     QStringLiteral("Lumicor"));
}

} // namespace

// The size check comes before appending, so a full list loses its last entry: {"/a","/b","/c"}
// with "/c" gives {"/c","/a","/b"}.
QStringList WithRecentFile(const QStringList& list, const QString& name)
{
    QStringList out{name};
    for (const QString& other : list)
        if (other != name && out.size() < MaxRecentFiles)
            out << other;
    return out;
}

QStringList LoadRecentFiles()
{
    // Kept as bytes: a name that is not UTF-8 would not survive the settings' text.
    QStringList out;
    const QVariantList stored = Settings().value(RecentKey).toList();
    for (const QVariant& v : stored) {
        const QByteArray bytes = v.toByteArray();
        // Empty entries and names that decode to one already taken are skipped, and reading stops
        // adding after MaxRecentFiles.
        if (!bytes.isEmpty() && out.size() < MaxRecentFiles && !out.contains(DecodeFileName(bytes)))
            out << DecodeFileName(bytes);
    }
    return out;
}

void SaveRecentFiles(const QStringList& list)
{
    QVariantList stored;
    for (const QString& name : list)
        stored << EncodeFileName(name);
    QSettings s = Settings();
    s.setValue(RecentKey, stored);
    // Writes the list now, so a later LoadRecentFiles reads it through its own QSettings object.
    s.sync();
}

QStringList AddRecentFile(const QString& name)
{
    const QStringList list = WithRecentFile(LoadRecentFiles(), name);
    SaveRecentFiles(list);
    return list;
}

QStringList RemoveRecentFile(const QString& name)
{
    QStringList list = LoadRecentFiles();
    list.removeAll(name);
    SaveRecentFiles(list);
    return list;
}
