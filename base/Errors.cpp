/*
 * Maps an errno to an EInOutError with the text the user sees. Common open failures get fixed
 * texts, and any other errno gets the system's words from qt_error_string. The errno is kept in
 * ErrorCode.
 */
#include "base/Errors.h"

#include <cerrno>

void RaiseIoError(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: throw EInOutError(QStringLiteral("File not found"), err);
    case EACCES:
    case EPERM: throw EInOutError(QStringLiteral("File access denied"), err);
    case EISDIR: throw EInOutError(QStringLiteral("Is a folder, not a file"), err);
    case ENODEV: throw EInOutError(QStringLiteral("Is a device or socket, not a file"), err);
    default: throw EInOutError(SystemErrorText(err), err);
    }
}

QString SystemErrorText(int err)
{
    return qt_error_string(err);
}
