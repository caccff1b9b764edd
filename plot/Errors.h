#pragma once
// Errors of the core, carrying the texts that the user sees. The GUI adds the
// closing full stop when it reports them.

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
