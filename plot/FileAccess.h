#pragma once
// Files of the core opened by their names, which may hold the escapes of
// DecodeFileName (spectrum/FileNames.h): QFile(name) would look for other
// bytes when a name is not valid UTF-8.

#include <QFile>
#include <QString>

// Opens the named regular file for reading into file, which is not open.
// Returns 0, or the errno of the failure for RaiseIoError: EISDIR for a
// folder, also one that may not be read, and EINVAL for a pipe, socket or
// device, which is refused without waiting for a writer.
int OpenFileForReading(QFile& file, const QString& name);

// True when something of that name is there, a file or not.
bool FileExists(const QString& name);
