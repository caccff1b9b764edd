#pragma once
// The documents opened or saved last, newest first, kept in the user's
// settings between runs.

#include <QString>
#include <QStringList>

constexpr int MaxRecentFiles = 8;

// The list with the name in front, once, and at most MaxRecentFiles names.
QStringList WithRecentFile(const QStringList& list, const QString& name);

// From the settings (QSettings "Lumicor"/"Lumicor"); names keep every byte of
// the system's name, as DecodeFileName gives them.
QStringList LoadRecentFiles();
void SaveRecentFiles(const QStringList& list);
// Puts the name in front of the stored list and returns the new list.
QStringList AddRecentFile(const QString& name);
// Takes the name out of the stored list and returns the new list.
QStringList RemoveRecentFile(const QString& name);
