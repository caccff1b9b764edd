#pragma once
// The one family of errors, carrying the texts that the user sees. The GUI
// adds the closing full stop when it reports them. Whatever the program or
// the tool reports is an ELumicorError; a reading fault is an EFileError with
// the file and line, a wrong option of the tool an EUsageError. Parsers may
// keep a status of their own inside and raise one of these at their edge.

#include <QString>
#include <stdexcept>
#include <string>

class ELumicorError : public std::runtime_error {
public:
    explicit ELumicorError(const QString& message)
        : std::runtime_error(message.toStdString()),
          Message(message)
    {
    }
    QString Message;
};

// A file that cannot be read as what it should be: a spectrum file, a
// table, a document. Message is the text the user sees; Detail tells the same
// after FILE:LINE, the line at fault (0 when no one line is). FileName is
// empty where the reader was given text without a name; the caller that
// knows it may fill it in.
class EFileError : public ELumicorError {
public:
    EFileError(const QString& message, const QString& fileName, int line, const QString& detail)
        : ELumicorError(message),
          FileName(fileName),
          Line(line),
          Detail(detail)
    {
    }
    QString FileName;
    int Line = 0;
    QString Detail;
};

// A wrong option or value given to the tool: it prints the message and the
// usage, exit status 2.
class EUsageError : public ELumicorError {
    using ELumicorError::ELumicorError;
};

// Floating-point faults that must never leave a NaN or infinity behind.
class EMathError : public ELumicorError {
    using ELumicorError::ELumicorError;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp()
        : EMathError(QStringLiteral("Invalid floating point operation"))
    {
    }
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide()
        : EMathError(QStringLiteral("Floating point division by zero"))
    {
    }
};

// File open and read failures.
class EInOutError : public ELumicorError {
public:
    EInOutError(const QString& message, int code)
        : ELumicorError(message),
          ErrorCode(code)
    {
    }
    int ErrorCode;
};

// A file type that no writer knows.
class EUnsupportedFileType : public ELumicorError {
public:
    EUnsupportedFileType()
        : ELumicorError(QStringLiteral("Unsupported file type"))
    {
    }
};

// The text of an open or read failure by its errno: "File not found",
// "File access denied", "Is a folder, not a file", "Is a device or socket, not a file",
// else the system's words for it.
[[noreturn]] void RaiseIoError(int err);

// The system's words for an errno, as in "No space left on device".
QString SystemErrorText(int err);

// a / b, raising the error a processor would trap instead of producing inf or NaN.
inline double CheckedDivide(double a, double b)
{
    if (b == 0.0) {
        if (a == 0.0 || a != a)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return a / b;
}
