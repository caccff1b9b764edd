#pragma once
// File names as the system gives them: bytes that need not be valid UTF-8.
// Qt's own decoding turns each invalid byte into U+FFFD and cannot give the
// bytes back; these keep every byte, as Python's "surrogateescape" does.

#include <QByteArray>
#include <QString>

// Valid UTF-8 decoded as usual; each other byte b becomes the lone surrogate U+DC00 + b.
QString DecodeFileName(const QByteArray& bytes);
// The bytes DecodeFileName took, exactly; other text as UTF-8.
QByteArray EncodeFileName(const QString& name);
